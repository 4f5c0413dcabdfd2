/*
 * Runs the payment history, settled totals, cancellations and advance titles for the payable title
 * being edited, and shapes the editor's currency panels from the results. Abre is the full reload:
 * it works out the currency rows first, then runs each query with the title's key, and ends by
 * writing the totals. Mostra is the lighter pass, which sets the panels and the zero-rate flag
 * again over data already read. The visibility and position that MoedasDoHistorico gives the rows
 * are read back later by the totals and by the print, so it has to run before both. The AfterOpen
 * handlers only set display formats, which the labels then pick up through DisplayText.
 */
#include "payables/HistoricoTitulo.h"

#include <cstdint>
#include <tuple>
#include <utility>

#include "payables/HistoricoPagamento.h"
#include "payables/HistoricoPagamento.sql.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/db/Query.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Grids.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/U_Preview.h"

namespace {

std::string Texto(const Variant& v) { return v.IsNull() ? std::string() : v.AsString(); }

// The configuration's column as text; empty when there is none.
std::string Configuracao(const char* coluna) {
    // Null and empty are both tested, so a missing setting reaches the callers as plain empty
    // text.
    const Variant v = LeConfiguracao(coluna);
    return v.IsNull() || v.IsEmpty() ? std::string() : v.AsString();
}

// A column of the row as text; empty when null.
std::string Coluna(db::DataSet& q, const char* campo) {
    db::Field* f = q.FieldByName(campo);
    return f->IsNull() ? std::string() : f->AsString();
}

// "##,###,##0.00" and ",0.00" show the same digits; a missing amount shows empty.
void MostraCampo(ui::Label* l, db::DataSet* ds, const char* campo) {
    // A null, closed or empty dataset and a column that FindField does not return all end in a
    // blank caption, so callers may pass a query that has not been opened yet.
    db::Field* f = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(campo) : nullptr;
    l->SetCaption(f ? f->DisplayText() : "");
}

}  // namespace

// The context has been moved into form_, so the loop must take its pointers from form_ and not
// from the parameter. Each statement is cleared before it is filled, which replaces any text the
// query already held.
THistoricoTitulo::THistoricoTitulo(TContextoHistoricoTitulo contexto) : form_(std::move(contexto)) {
    for (auto [q, linhas] : {std::pair{form_.Q_Baixa, &HistoricoPagamento_sql::Q_Baixa},
                             std::pair{form_.Q_Resumo, &HistoricoPagamento_sql::Q_Resumo},
                             std::pair{form_.Q_ConfigKorva, &HistoricoPagamento_sql::Q_ConfigKorva},
                             std::pair{form_.Q_HistoricoCancelamento, &HistoricoPagamento_sql::Q_HistoricoCancelamento},
                             std::pair{form_.Q_HistoricoCancelamentoPagFor, &HistoricoPagamento_sql::Q_HistoricoCancelamentoPagFor},
                             std::pair{form_.Q_TitulosAdiantamento, &HistoricoPagamento_sql::Q_TitulosAdiantamento}}) {
        q->SQL().Clear();
        for (const std::string& l : *linhas) q->SQL().Add(l);
    }
}

// Defined here because the header only forward-declares TRelatorioHistorico, and unique_ptr needs
// the complete type to delete it.
THistoricoTitulo::~THistoricoTitulo() = default;

void THistoricoTitulo::Abre() {
    const std::int64_t chave = T()->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger();
    // Comes before the totals at the end of Abre, which copy the visibility of the foreign rows
    // and the top of the open row set here.
    MoedasDoHistorico();
    // The statement as written, whatever a borrower of the query left in it.
    sql_baixa.clear();
    // The newline after each line keeps the last word of one from running into the first word of
    // the next.
    for (const std::string& l : HistoricoPagamento_sql::Q_Baixa) sql_baixa += l + "\n";
    form_.Q_Baixa->Close();
    form_.Q_Baixa->SQL().SetText(sql_baixa);
    form_.Q_Baixa->ParamByName("SEQUENCIAL")->SetAsInteger(chave);
    // DateOf drops the time of day, so a server time of 14:30 reaches the statement as that day
    // alone.
    form_.Q_Baixa->ParamByName("HOJE")->SetAsDate(core::DateOf(DataHoraServidor()));
    form_.Q_Baixa->Open();
    // This flag also governs the menu: MenuItem6Click does nothing while the button is disabled.
    form_.b_imprimir->SetEnabled(!form_.Q_Baixa->IsEmpty());

    // Opened before Q_Resumo because its row supplies the two currency codes that Q_Resumo takes
    // as parameters.
    form_.Q_ConfigKorva->Close();
    form_.Q_ConfigKorva->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(chave);
    form_.Q_ConfigKorva->Open();
    form_.Q_Resumo->Close();
    form_.Q_Resumo->ParamByName("SEQUENCIAL")->SetAsInteger(chave);
    for (const char* moeda : {"MOEDA_INTERNACIONAL1", "MOEDA_INTERNACIONAL2"}) {
        db::Field* f = form_.Q_ConfigKorva->IsEmpty() ? nullptr : form_.Q_ConfigKorva->FieldByName(moeda);
        // A currency that is not configured clears its parameter to null. Without that, the code
        // bound for the previous title would still be there when Q_Resumo opens.
        if (f && !f->IsNull()) form_.Q_Resumo->ParamByName(moeda)->SetAsInteger(f->AsInteger());
        else form_.Q_Resumo->ParamByName(moeda)->Clear();
    }
    form_.Q_Resumo->Open();

    form_.Q_HistoricoCancelamentoPagFor->Close();
    form_.Q_HistoricoCancelamentoPagFor->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(chave);
    form_.Q_HistoricoCancelamentoPagFor->Open();
    form_.TabSheet7->SetTabVisible(!form_.Q_HistoricoCancelamentoPagFor->IsEmpty());

    form_.Q_TitulosAdiantamento->Close();
    form_.Q_TitulosAdiantamento->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(chave);
    form_.Q_TitulosAdiantamento->Open();
    form_.tabTitulosAdiantamento->SetTabVisible(!form_.Q_TitulosAdiantamento->IsEmpty());
    // The total comes from the row the query stands on right after opening; no rows are added up
    // here.
    form_.lblTotalPagoValor->SetCaption(
        form_.Q_TitulosAdiantamento->IsEmpty() ? "" : form_.Q_TitulosAdiantamento->FieldByName("TOTAL_PAGO")->DisplayText());

    form_.Q_HistoricoCancelamento->Close();
    form_.Q_HistoricoCancelamento->ParamByName("SEQUENCIAL_TITULO")->SetAsInteger(chave);
    form_.Q_HistoricoCancelamento->Open();
    // Forgets the zero rate found for the title shown before, so these totals use COTACAO_HOJE as
    // stored. Mostra decides the flag again for the present title.
    cotacaoZerada_ = false;
    MostraTotaisHistorico();
}

void THistoricoTitulo::Q_BaixaAfterOpen(db::DataSet*) {
    for (const char* c : {"ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "VALOR_BRUTO", "DESCONTO_DIARIO", "VALOR_ABERTO",
                          "VALOR_COTACAO"})
        form_.Q_Baixa->FieldByName(c)->SetDisplayFormat("##,###,##0.00");
    // Copies the format the loop has just given VALOR_ABERTO, so it must stay after the loop.
    form_.Q_Baixa->FieldByName("VALOR_LIQUIDADO")->SetDisplayFormat(form_.Q_Baixa->FieldByName("VALOR_ABERTO")->DisplayFormat());
}

void THistoricoTitulo::Q_ResumoAfterOpen(db::DataSet*) {
    for (const char* c : {"VALOR_LIQUIDADO_N", "VALOR_LIQUIDADO1_E", "VALOR_LIQUIDADO2_E"})
        form_.Q_Resumo->FieldByName(c)->SetDisplayFormat(",0.00");
}

void THistoricoTitulo::Q_HistoricoCancelamentoAfterOpen(db::DataSet*) {
    form_.Q_HistoricoCancelamento->FieldByName("VALOR")->SetDisplayFormat("##,###,##0.00");
}

void THistoricoTitulo::Q_TitulosAdiantamentoAfterOpen(db::DataSet*) {
    for (const char* c : {"VALOR", "VALOR_PAGO", "TOTAL_PAGO"})
        form_.Q_TitulosAdiantamento->FieldByName(c)->SetDisplayFormat(",0.00;-,0.00");
}

void THistoricoTitulo::Mostra(bool emEdicao) {
    PaineisPelaMoeda();
    // Nothing open: no rate of today. A row only browsed keeps its rate; the tab shows 0.
    cotacaoZerada_ = T()->FieldByName("VALOR_ABERTO")->AsFloat() == 0;
    // The flag covers both cases: with VALOR_ABERTO at 0 the two labels show zero whether or not
    // the field is written. It has to be set before MostraTotaisHistorico, which reads it.
    if (cotacaoZerada_ && emEdicao) T()->FieldByName("COTACAO_HOJE")->SetAsFloat(0);
    MostraTotaisHistorico();
}

// The totals of the tab: the title's own amounts, the amounts settled per currency and what
// is open (the history's, or the updated value when nothing was paid).
void THistoricoTitulo::MostraTotaisHistorico() {
    db::Query* t = T();
    MostraCampo(form_.lbValorOriginal, t, "VALOR_TITULO");
    MostraCampo(form_.lbValorAtualizado, t, "VALOR_ATUALIZADO");
    MostraCampo(form_.lbValorNacional, form_.Q_Resumo, "VALOR_LIQUIDADO_N");
    MostraCampo(form_.lbValorEstrangeira1, form_.Q_Resumo, "VALOR_LIQUIDADO1_E");
    MostraCampo(form_.lbValorEstrangeira2, form_.Q_Resumo, "VALOR_LIQUIDADO2_E");
    // With at least one history row the open amount is the one on the row Q_Baixa stands on. With
    // none, the title's updated value stands in for it.
    if (form_.Q_Baixa->Active() && !form_.Q_Baixa->IsEmpty()) MostraCampo(form_.lbValorAberto, form_.Q_Baixa, "VALOR_ABERTO");
    else MostraCampo(form_.lbValorAberto, t, "VALOR_ATUALIZADO");
    MostraCampo(form_.lbCotacaoOriginal, t, "VALOR_CAMBIO");
    MostraCampo(form_.lbCotacaoAtualizado, t, "COTACAO_HOJE");
    MostraCampo(form_.lbCotacaoAberto, t, "COTACAO_HOJE");
    // Overrides the two captions written just above, so it must follow them. A stored rate of
    // 5.1234 on a title with nothing open shows as zero with four decimals.
    if (cotacaoZerada_)
        for (ui::Label* l : {form_.lbCotacaoAtualizado, form_.lbCotacaoAberto}) l->SetCaption(core::FormatFloat(",0.0000", 0));
    MostraCampo(form_.lbDolarOriginal, t, "VALOR_TOTAL");
    MostraCampo(form_.lbDolarAtualizado, t, "VALOR_ATUALIZADO_DOLAR");
    for (ui::Label* l : {form_.lbDolarNacional, form_.lbDolarEstrangeira1, form_.lbDolarEstrangeira2}) MostraCampo(l, t, "VALOR_LIQUIDO_DOLAR");
    MostraCampo(form_.lbDolarAberto, t, "VALOR_ATUALIZADO_DOLAR");
    // The foreign panel's rows follow the national panel's.
    form_.lbDolarEstrangeira1->SetVisible(form_.lbValorEstrangeira1->Visible());
    form_.lbDolarEstrangeira2->SetVisible(form_.lbValorEstrangeira2->Visible());
    // MoedasDoHistorico moves the open row up or down with the number of settled rows; the other
    // panels take the same top so that the row reads straight across.
    form_.lbDolarAberto->SetTop(form_.lbAberto->Top());
    form_.lbCotacaoAberto->SetTop(form_.lbAberto->Top());
}

// Places the panels relative to the caption panel. With its left at 8, a foreign title has the
// national panel from 193 to 602, the rate at 610 and the foreign amounts at 688.
void THistoricoTitulo::AjustaPaineisMoeda(bool estrangeira) {
    form_.pnlLegenda->SetVisible(true);
    form_.pnlNacional->SetVisible(true);
    form_.pnlCotacao->SetVisible(estrangeira);
    form_.pnlEstrangeira->SetVisible(estrangeira);
    const int base = form_.pnlLegenda->Left();
    if (estrangeira) {
        form_.pnlCotacao->SetLeft(base + 602);
        form_.pnlEstrangeira->SetLeft(base + 680);
        form_.pnlNacional->SetLeft(base + 185);
        form_.pnlLegenda->SetLeft(base);
        form_.pnlNacional->SetWidth(409);
    } else {
        // The rate and foreign panels are hidden here, so the national panel widens from 409 to
        // 608 over the room they leave.
        form_.pnlNacional->SetWidth(608);
    }
}

void THistoricoTitulo::PaineisPelaMoeda() {
    // The codes are compared as text. When MOEDA_NACIONAL is not configured, the right side is
    // empty and a title with a currency code counts as foreign.
    const bool estrangeira = T()->FieldByName("CODIGO_INDICE")->AsString() != Configuracao("MOEDA_NACIONAL");
    AjustaPaineisMoeda(estrangeira);
    if (estrangeira)
        form_.lbMoedaEstrangeira->SetCaption(Texto(BuscaValor("KORVA_FIN.INDICE", "CIFRA", "CODIGO_INDICE",
                                                        Variant(T()->FieldByName("CODIGO_INDICE")->AsInteger()))));
}

// The currency symbols of the tab, and which "Liquidado" rows it shows: none of the foreign
// ones when neither the settings nor the title's payments name a foreign currency, the
// settings' first one, or the title's first and second payment currencies.
void THistoricoTitulo::MoedasDoHistorico() {
    // From the designed captions, so that a second reading does not append twice.
    RestauraLegendas();
    auto q = NovaQuery(HistoricoPagamento_sql::CifrasHistorico);
    q->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(T()->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger());
    q->Open();
    auto linhaAberto = [this](int topo) {
        form_.lbAberto->SetTop(topo);
        form_.lbValorAberto->SetTop(topo);
    };
    // Caption and amount are switched together. The visibility left here is also what
    // b_imprimirClick tests to choose the report's layout.
    auto linha = [](ui::Label* legenda, ui::Label* valor, bool visivel) {
        legenda->SetVisible(visivel);
        valor->SetVisible(visivel);
    };
    // Without a row there are no symbols to append: the captions stay as restored, and the open
    // row moves up into the place of the hidden settled row.
    if (q->IsEmpty()) {
        linha(form_.LbEstrangeira1, form_.lbValorEstrangeira1, false);
        linhaAberto(68);
        form_.pnlNacional->SetHeight(83);
        return;
    }
    const std::string nacional = Coluna(*q, "CIFRA_NACIONAL"), estrangeira1 = Coluna(*q, "CIFRA_ESTRANGEIRA1");
    const std::string internacional1 = Coluna(*q, "CIFRA_INTERNACIONAL1"),
                      internacional2 = Coluna(*q, "CIFRA_INTERNACIONAL2");
    const double contaMoeda = q->FieldByName("CONTA_MOEDA_INTERNACIONAL")->AsFloat();
    // With a symbol of R$ the restored "Liquidado" becomes "Liquidado (R$) ".
    form_.LbNacional->SetCaption(form_.LbNacional->Caption() + " (" + nacional + ") ");
    // A first value for the caption: for a foreign title, PaineisPelaMoeda replaces it at once
    // with the symbol looked up by currency code.
    form_.lbMoedaEstrangeira->SetCaption(T()->FieldByName("CIFRA")->AsString());
    PaineisPelaMoeda();
    // Three layouts follow. No symbol and a count of 0 leaves the national row alone; no
    // configured symbol and a count other than 1 adds one foreign row; a configured symbol, or a
    // count of exactly 1, goes to the last branch.
    if (estrangeira1.empty() && contaMoeda == 0 && internacional1.empty() && internacional2.empty()) {
        linha(form_.LbEstrangeira1, form_.lbValorEstrangeira1, false);
        linha(form_.LbEstrangeira2, form_.lbValorEstrangeira2, false);
        linhaAberto(68);
        form_.pnlNacional->SetHeight(83);
    } else if (contaMoeda != 1 && internacional1.empty() && internacional2.empty()) {
        form_.LbEstrangeira1->SetCaption(form_.LbEstrangeira1->Caption() + " (" + estrangeira1 + ") ");
        linha(form_.LbEstrangeira1, form_.lbValorEstrangeira1, true);
        linha(form_.LbEstrangeira2, form_.lbValorEstrangeira2, false);
        linhaAberto(94);
        form_.pnlNacional->SetHeight(110);
    } else {
        form_.lbMoedaEstrangeira->SetCaption(form_.lbMoedaEstrangeira->Caption() + " (" + internacional1 + ") ");
        int mostradas = 0;
        for (auto [legenda, valor, cifra] : {std::tuple{form_.LbEstrangeira1, form_.lbValorEstrangeira1, internacional1},
                                             std::tuple{form_.LbEstrangeira2, form_.lbValorEstrangeira2, internacional2}}) {
            // Each row depends on its own symbol. With US$ first and the second empty, only
            // "Liquidado (US$) " shows, mostradas is 1 and the open row goes to 94.
            if (!cifra.empty()) {
                legenda->SetCaption(legenda->Caption() + " (" + cifra + ") ");
                ++mostradas;
            }
            linha(legenda, valor, !cifra.empty());
        }
        linhaAberto(mostradas > 0 ? 94 : 68);
    }
}

// lbMoedaEstrangeira is not reset here, because MoedasDoHistorico assigns it anew before appending
// to it.
void THistoricoTitulo::RestauraLegendas() {
    form_.LbNacional->SetCaption("Liquidado");
    form_.LbEstrangeira1->SetCaption("Liquidado");
    form_.LbEstrangeira2->SetCaption("Liquidado");
    form_.lbMoedaNacional->SetCaption("Moeda Nacional");
}

// A reversal in red, the payments in black; a selected cell of the focused grid in white.
void THistoricoTitulo::DBGrid1DrawColumnCell(ui::Component*, ui::GridColumn*, ui::CellStyle& Style) {
    // Selection wins over the reversal colour, but only with focus: a selected reversal turns red
    // again once the grid loses it. The test uses Q_Baixa's current row, which must be the one
    // being drawn.
    if (form_.DBGrid1->Focused() && form_.DBGrid1->RowDrawnSelected(form_.Q_Baixa->GetBookmark())) Style.fontColor = ui::clWhite;
    else Style.fontColor = form_.Q_Baixa->FieldByName("ESTORNO")->AsInteger() == 1 ? ui::clRed : ui::clBlack;
}

// The cancellation's user and date on their pale yellow.
void THistoricoTitulo::dbgHistoricoCancelamentoPagForDrawColumnCell(ui::Component*, ui::GridColumn* Column,
                                                                           ui::CellStyle& Style) {
    if (Column && (Column->FieldName() == "USUARIO_CANCELAMENTO" || Column->FieldName() == "DATA_CANCELAMENTO"))
        Style.color = ui::RGB(255, 255, 221);
}

void THistoricoTitulo::b_imprimirClick(ui::Component*) {
    if (form_.Q_Baixa->IsEmpty()) {
        ui::MessageDlg(historico_pagamento::kSemDados, ui::mtInformation, {ui::mbOK});
        return;
    }
    // Built once with these dataset pointers and reused. Later prints show the current title
    // because the rows are read at print time.
    if (!RB_Relatorio) RB_Relatorio = std::make_unique<historico_pagamento::TRelatorioHistorico>(T(), form_.Q_Baixa, form_.Q_Resumo);
    // The national caption is passed as it stands on the tab, symbol included, so this relies on
    // Abre having run for the title.
    if (!form_.LbEstrangeira1->Visible() && !form_.lbValorEstrangeira1->Visible())
        RB_Relatorio->SemMoedaEstrangeira(form_.LbNacional->Caption());
    MostraPreview(&RB_Relatorio->Relatorio());
}

void THistoricoTitulo::MenuItem6Click(ui::Component* Sender) {
    if (form_.b_imprimir->Enabled()) b_imprimirClick(Sender);
}
