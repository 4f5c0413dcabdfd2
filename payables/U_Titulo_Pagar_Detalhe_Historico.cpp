// The payable-title editor's read-only history tabs: "Histórico Pagamento" with its currency
// panels and print, the cancelled settlements and electronic payments, and the advance
// titles that paid the title.
#include "payables/HistoricoPagamento.h"
#include "payables/HistoricoPagamento.sql.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/U_Preview.h"

namespace {

std::string Texto(const Variant& v) { return v.IsNull() ? std::string() : v.AsString(); }

// The configuration's column as text; empty when there is none.
std::string Configuracao(const char* coluna) {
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
    // A closed or empty dataset, a null pointer and a column the result lacks all end in an empty
    // caption, so callers need no test of their own.
    db::Field* f = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(campo) : nullptr;
    l->SetCaption(f ? f->DisplayText() : "");
}

}  // namespace

// Loads every query of the history tabs for the current title. Each one is closed, given the
// title's key and opened again, so nothing of a previously shown title remains. The currency rows
// are arranged first and the totals drawn last, because the totals read both the query results and
// the row positions and visibility that MoedasDoHistorico leaves.
void TF_Titulo_Pagar_Detalhe::AbreHistorico() {
    const std::int64_t chave = Campo("SEQUENCIAL_TITULO_PAGAR")->AsInteger();
    MoedasDoHistorico();
    // The statement as written, whatever a borrower of the query left in it.
    sql_baixa.clear();
    for (const std::string& l : HistoricoPagamento_sql::Q_Baixa) sql_baixa += l + "\n";
    Q_Baixa->Close();
    Q_Baixa->SQL().SetText(sql_baixa);
    Q_Baixa->ParamByName("SEQUENCIAL")->SetAsInteger(chave);
    // DateOf drops the time, so the statement receives a plain day.
    Q_Baixa->ParamByName("HOJE")->SetAsDate(core::DateOf(DataHoraServidor()));
    Q_Baixa->Open();
    // MenuItem6Click relies on this state as well, so the menu and the button refuse an empty
    // history alike.
    b_imprimir->SetEnabled(!Q_Baixa->IsEmpty());

    // Has to be open before Q_Resumo, whose two currency parameters are taken from its row.
    Q_ConfigKorva->Close();
    Q_ConfigKorva->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(chave);
    Q_ConfigKorva->Open();
    Q_Resumo->Close();
    Q_Resumo->ParamByName("SEQUENCIAL")->SetAsInteger(chave);
    for (const char* moeda : {"MOEDA_INTERNACIONAL1", "MOEDA_INTERNACIONAL2"}) {
        db::Field* f = Q_ConfigKorva->IsEmpty() ? nullptr : Q_ConfigKorva->FieldByName(moeda);
        // With no settings row, or a null currency, the parameter is cleared explicitly; otherwise
        // it would keep the code bound for the title shown before.
        if (f && !f->IsNull()) Q_Resumo->ParamByName(moeda)->SetAsInteger(f->AsInteger());
        else Q_Resumo->ParamByName(moeda)->Clear();
    }
    Q_Resumo->Open();

    Q_HistoricoCancelamentoPagFor->Close();
    Q_HistoricoCancelamentoPagFor->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(chave);
    Q_HistoricoCancelamentoPagFor->Open();
    // Decided again at each load, so a tab hidden for one title comes back for the next one that
    // has rows.
    TabSheet7->SetTabVisible(!Q_HistoricoCancelamentoPagFor->IsEmpty());

    Q_TitulosAdiantamento->Close();
    Q_TitulosAdiantamento->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(chave);
    Q_TitulosAdiantamento->Open();
    tabTitulosAdiantamento->SetTabVisible(!Q_TitulosAdiantamento->IsEmpty());
    // TOTAL_PAGO is a column of the rows themselves, so the row the query stands on after opening
    // is enough. The caption is a copy and does not follow the dataset later.
    lblTotalPagoValor->SetCaption(
        Q_TitulosAdiantamento->IsEmpty() ? "" : Q_TitulosAdiantamento->FieldByName("TOTAL_PAGO")->DisplayText());

    Q_HistoricoCancelamento->Close();
    Q_HistoricoCancelamento->ParamByName("SEQUENCIAL_TITULO")->SetAsInteger(chave);
    Q_HistoricoCancelamento->Open();
    // Must be reset before the totals are drawn: while it is set, MostraTotaisHistorico replaces
    // the quotations with zero.
    cotacaoZerada_ = false;
    MostraTotaisHistorico();
}

// The total labels copy DisplayText, so these formats have to be in place before
// MostraTotaisHistorico runs.
void TF_Titulo_Pagar_Detalhe::Q_BaixaAfterOpen(db::DataSet*) {
    for (const char* c : {"ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "VALOR_BRUTO", "DESCONTO_DIARIO", "VALOR_ABERTO",
                          "VALOR_COTACAO"})
        Q_Baixa->FieldByName(c)->SetDisplayFormat("##,###,##0.00");
    // Borrows the format of VALOR_ABERTO, which the loop above has just set, so it has to stay
    // after the loop.
    Q_Baixa->FieldByName("VALOR_LIQUIDADO")->SetDisplayFormat(Q_Baixa->FieldByName("VALOR_ABERTO")->DisplayFormat());
}

void TF_Titulo_Pagar_Detalhe::Q_ResumoAfterOpen(db::DataSet*) {
    for (const char* c : {"VALOR_LIQUIDADO_N", "VALOR_LIQUIDADO1_E", "VALOR_LIQUIDADO2_E"})
        Q_Resumo->FieldByName(c)->SetDisplayFormat(",0.00");
}

void TF_Titulo_Pagar_Detalhe::Q_HistoricoCancelamentoAfterOpen(db::DataSet*) {
    Q_HistoricoCancelamento->FieldByName("VALOR")->SetDisplayFormat("##,###,##0.00");
}

// The second section formats negatives with a plain leading minus: -1234.5 shows as the grouped
// digits of 1234.50 with "-" in front. AbreHistorico copies TOTAL_PAGO as displayed text right
// after opening, so the format must be set by then.
void TF_Titulo_Pagar_Detalhe::Q_TitulosAdiantamentoAfterOpen(db::DataSet*) {
    for (const char* c : {"VALOR", "VALOR_PAGO", "TOTAL_PAGO"})
        Q_TitulosAdiantamento->FieldByName(c)->SetDisplayFormat(",0.00;-,0.00");
}

// The totals of the tab: the title's own amounts, the amounts settled per currency and what
// is open (the history's, or the updated value when nothing was paid).
void TF_Titulo_Pagar_Detalhe::MostraTotaisHistorico() {
    db::Query* t = T();
    MostraCampo(lbValorOriginal, t, "VALOR_TITULO");
    MostraCampo(lbValorAtualizado, t, "VALOR_ATUALIZADO");
    MostraCampo(lbValorNacional, Q_Resumo, "VALOR_LIQUIDADO_N");
    MostraCampo(lbValorEstrangeira1, Q_Resumo, "VALOR_LIQUIDADO1_E");
    MostraCampo(lbValorEstrangeira2, Q_Resumo, "VALOR_LIQUIDADO2_E");
    // VALOR_ABERTO comes from the row Q_Baixa stands on, which right after AbreHistorico opens it
    // is the first.
    if (Q_Baixa->Active() && !Q_Baixa->IsEmpty()) MostraCampo(lbValorAberto, Q_Baixa, "VALOR_ABERTO");
    else MostraCampo(lbValorAberto, t, "VALOR_ATUALIZADO");
    MostraCampo(lbCotacaoOriginal, t, "VALOR_CAMBIO");
    MostraCampo(lbCotacaoAtualizado, t, "COTACAO_HOJE");
    MostraCampo(lbCotacaoAberto, t, "COTACAO_HOJE");
    // Comes after the two quotation captions are filled, since it overwrites them with a zero of
    // four decimals.
    if (cotacaoZerada_)
        for (ui::Label* l : {lbCotacaoAtualizado, lbCotacaoAberto}) l->SetCaption(core::FormatFloat(",0.0000", 0));
    MostraCampo(lbDolarOriginal, t, "VALOR_TOTAL");
    MostraCampo(lbDolarAtualizado, t, "VALOR_ATUALIZADO_DOLAR");
    for (ui::Label* l : {lbDolarNacional, lbDolarEstrangeira1, lbDolarEstrangeira2}) MostraCampo(l, t, "VALOR_LIQUIDO_DOLAR");
    MostraCampo(lbDolarAberto, t, "VALOR_ATUALIZADO_DOLAR");
    // The foreign panel's rows follow the national panel's.
    lbDolarEstrangeira1->SetVisible(lbValorEstrangeira1->Visible());
    lbDolarEstrangeira2->SetVisible(lbValorEstrangeira2->Visible());
    // lbAberto was placed at 68 or 94 by MoedasDoHistorico, so that method has to run before this
    // one for the panels to line up.
    lbDolarAberto->SetTop(lbAberto->Top());
    lbCotacaoAberto->SetTop(lbAberto->Top());
}

// Places the panels relative to the legend's left edge. With the legend at 10 and a foreign
// currency, the national panel runs from 195 to 604, the quotation starts at 612 and the foreign
// panel at 690.
void TF_Titulo_Pagar_Detalhe::AjustaPaineisMoeda(bool estrangeira) {
    pnlLegenda->SetVisible(true);
    pnlNacional->SetVisible(true);
    pnlCotacao->SetVisible(estrangeira);
    pnlEstrangeira->SetVisible(estrangeira);
    const int base = pnlLegenda->Left();
    if (estrangeira) {
        pnlCotacao->SetLeft(base + 602);
        pnlEstrangeira->SetLeft(base + 680);
        pnlNacional->SetLeft(base + 185);
        pnlLegenda->SetLeft(base);
        pnlNacional->SetWidth(409);
    } else {
        // With the other two panels hidden the national one widens from 409 to 608 to take up
        // their room; its left edge is not touched.
        pnlNacional->SetWidth(608);
    }
}

void TF_Titulo_Pagar_Detalhe::PaineisPelaMoeda() {
    // The codes are compared as text. When the MOEDA_NACIONAL setting is missing, Configuracao
    // gives an empty string and a title with any currency code counts as foreign.
    const bool estrangeira = Campo("CODIGO_INDICE")->AsString() != Configuracao("MOEDA_NACIONAL");
    AjustaPaineisMoeda(estrangeira);
    // Replaces the caption the caller set before; a symbol that is not found leaves it empty
    // through Texto.
    if (estrangeira)
        lbMoedaEstrangeira->SetCaption(Texto(BuscaValor("KORVA_FIN.INDICE", "CIFRA", "CODIGO_INDICE",
                                                        Variant(Campo("CODIGO_INDICE")->AsInteger()))));
}

// The currency symbols of the tab, and which "Liquidado" rows it shows: none of the foreign
// ones when neither the settings nor the title's payments name a foreign currency, the
// settings' first one, or the title's first and second payment currencies.
void TF_Titulo_Pagar_Detalhe::MoedasDoHistorico() {
    // From the designed captions, so that a second reading does not append twice.
    RestauraLegendasHistorico();
    auto q = NovaQuery(HistoricoPagamento_sql::CifrasHistorico);
    q->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(Campo("SEQUENCIAL_TITULO_PAGAR")->AsInteger());
    q->Open();
    // The open amount's legend and value move together, so they stay on one line whichever rows
    // above them are hidden.
    auto linhaAberto = [this](int topo) {
        lbAberto->SetTop(topo);
        lbValorAberto->SetTop(topo);
    };
    auto linha = [](ui::Label* legenda, ui::Label* valor, bool visivel) {
        legenda->SetVisible(visivel);
        valor->SetVisible(visivel);
    };
    // Without a row there are no symbols to append, so the captions stay as just restored and the
    // panels are not rearranged.
    if (q->IsEmpty()) {
        linha(LbEstrangeira1, lbValorEstrangeira1, false);
        linhaAberto(68);
        pnlNacional->SetHeight(83);
        return;
    }
    const std::string nacional = Coluna(*q, "CIFRA_NACIONAL"), estrangeira1 = Coluna(*q, "CIFRA_ESTRANGEIRA1");
    const std::string internacional1 = Coluna(*q, "CIFRA_INTERNACIONAL1"),
                      internacional2 = Coluna(*q, "CIFRA_INTERNACIONAL2");
    const double contaMoeda = q->FieldByName("CONTA_MOEDA_INTERNACIONAL")->AsFloat();
    LbNacional->SetCaption(LbNacional->Caption() + " (" + nacional + ") ");
    lbMoedaEstrangeira->SetCaption(Campo("CIFRA")->AsString());
    // Belongs between the caption above and the branches below: for a foreign title it replaces
    // that caption with the looked-up symbol, and the last branch appends to the result.
    PaineisPelaMoeda();
    // No foreign currency anywhere: the open row moves up to 68 and the panel shrinks to 83 to
    // close the gap.
    if (estrangeira1.empty() && contaMoeda == 0 && internacional1.empty() && internacional2.empty()) {
        linha(LbEstrangeira1, lbValorEstrangeira1, false);
        linha(LbEstrangeira2, lbValorEstrangeira2, false);
        linhaAberto(68);
        pnlNacional->SetHeight(83);
    } else if (contaMoeda != 1 && internacional1.empty() && internacional2.empty()) {
        // Only the settings' symbol is known. With "US$" the caption becomes "Liquidado (US$) ",
        // one foreign row shows, the open row drops from 68 to 94 and the panel grows from 83 to
        // 110.
        LbEstrangeira1->SetCaption(LbEstrangeira1->Caption() + " (" + estrangeira1 + ") ");
        linha(LbEstrangeira1, lbValorEstrangeira1, true);
        linha(LbEstrangeira2, lbValorEstrangeira2, false);
        linhaAberto(94);
        pnlNacional->SetHeight(110);
    } else {
        // Reached when a payment currency has a symbol, or when the count is exactly 1 even though
        // neither has.
        lbMoedaEstrangeira->SetCaption(lbMoedaEstrangeira->Caption() + " (" + internacional1 + ") ");
        int mostradas = 0;
        for (auto [legenda, valor, cifra] : {std::tuple{LbEstrangeira1, lbValorEstrangeira1, internacional1},
                                             std::tuple{LbEstrangeira2, lbValorEstrangeira2, internacional2}}) {
            if (!cifra.empty()) {
                legenda->SetCaption(legenda->Caption() + " (" + cifra + ") ");
                ++mostradas;
            }
            // This visibility is read again elsewhere: MostraTotaisHistorico copies it to the
            // foreign panel's rows and b_imprimirClick uses it to choose the report's form.
            linha(legenda, valor, !cifra.empty());
        }
        linhaAberto(mostradas > 0 ? 94 : 68);
    }
}

// The designed captions, so that the next show appends its symbols to them afresh.
void TF_Titulo_Pagar_Detalhe::RestauraLegendasHistorico() {
    LbNacional->SetCaption("Liquidado");
    LbEstrangeira1->SetCaption("Liquidado");
    LbEstrangeira2->SetCaption("Liquidado");
    lbMoedaNacional->SetCaption("Moeda Nacional");
}

// A reversal in red, the payments in black; a selected cell of the focused grid in white.
void TF_Titulo_Pagar_Detalhe::DBGrid1DrawColumnCell(ui::Component*, ui::GridColumn*, ui::CellStyle& Style) {
    // The bookmark and ESTORNO are both read from Q_Baixa's current record, so the colour is right
    // only while the dataset stands on the row being drawn.
    if (DBGrid1->Focused() && DBGrid1->RowDrawnSelected(Q_Baixa->GetBookmark())) Style.fontColor = ui::clWhite;
    else Style.fontColor = Q_Baixa->FieldByName("ESTORNO")->AsInteger() == 1 ? ui::clRed : ui::clBlack;
}

// The cancellation's user and date on their pale yellow.
void TF_Titulo_Pagar_Detalhe::dbgHistoricoCancelamentoPagForDrawColumnCell(ui::Component*, ui::GridColumn* Column,
                                                                           ui::CellStyle& Style) {
    // Other columns, and a call without a column, keep the style they came with.
    if (Column && (Column->FieldName() == "USUARIO_CANCELAMENTO" || Column->FieldName() == "DATA_CANCELAMENTO"))
        Style.color = ui::RGB(255, 255, 221);
}

void TF_Titulo_Pagar_Detalhe::b_imprimirClick(ui::Component*) {
    if (Q_Baixa->IsEmpty()) {
        ui::MessageDlg(historico_pagamento::kSemDados, ui::mtInformation, {ui::mbOK});
        return;
    }
    // Built at the first print and kept, so later prints reuse the same report over the datasets
    // handed to it then.
    if (!RB_Relatorio) RB_Relatorio = std::make_unique<historico_pagamento::TRelatorioHistorico>(T(), Q_Baixa, Q_Resumo);
    // The row's legend and value are hidden together by MoedasDoHistorico. The report receives the
    // national caption with its symbol already appended, for instance "Liquidado (R$) ".
    if (!LbEstrangeira1->Visible() && !lbValorEstrangeira1->Visible())
        RB_Relatorio->SemMoedaEstrangeira(LbNacional->Caption());
    MostraPreview(&RB_Relatorio->Relatorio());
}

void TF_Titulo_Pagar_Detalhe::MenuItem6Click(ui::Component* Sender) {
    if (b_imprimir->Enabled()) b_imprimirClick(Sender);
}
