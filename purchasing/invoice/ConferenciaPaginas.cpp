// The conference page's own pages (ConferenciaPaginas.h).
#include "purchasing/invoice/ConferenciaPaginas.h"

#include <exception>

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Grids.h"
#include "platform/ui/StdCtrls.h"
#include "purchasing/invoice/U_Nota_Entrada_Detalhe_Novo.sql.h"
#include "shell/GlobalControles.h"
#include "shell/GlobalSessao.h"

namespace {

// Closing first makes the Open a fresh read under the given invoice number, so no rows of the
// invoice shown before stay in the list.
void ReabreDaNota(db::Query* q, std::int64_t nota) {
    q->Close();
    q->ParamByName("sequencial_nota_entrada")->SetAsInteger(nota);
    q->Open();
}

}  // namespace

// The context is kept by value, but its pointers and callbacks still refer to the form's objects,
// which have to live as long as this object is in use.
TConferenciaPaginas::TConferenciaPaginas(TContextoConferenciaPaginas contexto) : c_(std::move(contexto)) {}

db::Field* TConferenciaPaginas::Campo(const char* nome) const { return c_.cabecalho->FieldByName(nome); }

// Only the invoice number is set here. The statement's other parameter, the console flag, is
// filled by Q_CompraBeforeOpen, which has to run before the query opens.
void TConferenciaPaginas::ReabreDivergenciasCompra() {
    ReabreDaNota(c_.Q_Compra, Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
}

// The conference tab shows the console's pages only where the company works with it.
void TConferenciaPaginas::MostraPaginasConsole() {
    // A callback that was not given counts as a company without the console, and so does a value
    // other than 1.
    const bool console = c_.consoleDivergencia && c_.consoleDivergencia() == 1;
    c_.tbsDivergenciaCompra->SetTabVisible(console);
    c_.tbsDivergenciaResolvida->SetTabVisible(console);
}

// The setting goes to the query as it is, not reduced to yes or no, and 0 stands in when there is
// no callback.
void TConferenciaPaginas::Q_CompraBeforeOpen(db::DataSet*) {
    const int console = c_.consoleDivergencia ? c_.consoleDivergencia() : 0;
    c_.Q_Compra->ParamByName("console")->SetAsInteger(console);
}

// The page shown decides what is read: each console page reads its own list when it is entered, so
// changes made meanwhile appear without reopening the invoice.
void TConferenciaPaginas::pgcConferenciaChange(ui::Component*) {
    ui::TabSheet* pagina = c_.pgcConferencia->ActivePage();
    // The filter of the page left behind is dropped before the new page is known, so the other
    // pages see the rows in every situation.
    c_.Q_Compra->SetFiltered(false);
    const bool console = c_.consoleDivergencia && c_.consoleDivergencia() == 1;
    if (pagina == c_.tbsDivergenciaCompra) {
        // What the clerk may still send to the console: the divergences of an invoice not yet
        // closed, cancelled or denied.
        c_.Q_Compra->SetFilter("SITUACAO = 'P'");
        c_.Q_Compra->SetFiltered(true);
        // Without the console this is the button's final state. With it, the branch further down
        // decides again by what the console's list holds.
        c_.b_EnviarAnalise->SetEnabled(true);
    }
    // The two console lists are not opened beyond this point for a company without the console.
    if (!console) return;
    const std::int64_t nota = Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger();
    if (pagina == c_.tbsDivergenciaNota) {
        c_.Q_Compra->SetFiltered(false);
        ReabreDivergenciasCompra();
    } else if (pagina == c_.tbsDivergenciaCompra) {
        ReabreDaNota(c_.Q_DivergenciaCompra, nota);
        // The list has to be open before this test. An empty one disables the button, since there
        // is nothing to send or to take back.
        c_.b_EnviarAnalise->SetEnabled(!c_.Q_DivergenciaCompra->IsEmpty());
        // An invoice awaiting the console's analysis can only be taken back.
        c_.b_EnviarAnalise->SetCaption(Campo("SITUACAO")->AsString() == "O" ? "Desfazer Envio" : "Enviar para Análise");
    } else if (pagina == c_.tbsDivergenciaResolvida) {
        ReabreDaNota(c_.Q_ItensOcorencias, nota);
        // The columns are fitted after the read because their widths depend on the rows just
        // loaded.
        c_.view_ItensOcorrencias->ApplyBestFit();
        c_.view_ItensOcorrencias->FullExpand();
    }
}

// One handler serves two grids, so the sender tells which query holds the row. The fields are read
// from that query's current record, so the colour is right only while the grid keeps the query on
// the row it is drawing.
void TConferenciaPaginas::view_ConferenciaCustomDrawCell(ui::Component* Sender, ui::GridColumn*, ui::CellStyle& Style) {
    auto* grade = static_cast<ui::DBGrid*>(Sender);
    db::DataSet* dados = grade == c_.cxGridDBTableView1 ? static_cast<db::DataSet*>(c_.Q_DivergenciaCompra)
                                                        : static_cast<db::DataSet*>(c_.Q_Compra);
    Style.fontColor = dados->FieldByName("TIPO")->AsString() == "O" ? ui::clRed : ui::clBlack;
    // The selection is tested last so that its white text replaces the red of a mandatory
    // divergence, which would be hard to read on the dark blue.
    if (grade->RowDrawnSelected(dados->GetBookmark())) {
        Style.fontColor = ui::clWhite;
        Style.color = ui::RGB(10, 36, 106);
    }
}

// The materials are read before their products because the products' AfterOpen handler expands the
// rows of the materials' grid. In the opposite order it would work on the former invoice's
// materials.
void TConferenciaPaginas::ReabreRecepcaoFisica() {
    c_.Q_DivergenciaRecepcaoFisica->Close();
    c_.Q_DivergenciaRecepcaoFisica->ParamByName("P_SEQUENCIAL_NOTA_ENTRADA")
        ->SetAsInteger(Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
    c_.Q_DivergenciaRecepcaoFisica->Open();
    c_.Q_DivergenciaRecepcaoFisicaDet->Close();
    c_.Q_DivergenciaRecepcaoFisicaDet->ParamByName("p_sequencial_nota")
        ->SetAsInteger(Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
    c_.Q_DivergenciaRecepcaoFisicaDet->Open();
}

void TConferenciaPaginas::Q_DivergenciaRecepcaoFisicaDetAfterOpen(db::DataSet*) {
    // FindField lets a column missing from the query be passed over, where FieldByName would be
    // expected to fail.
    auto formato = [this](std::initializer_list<const char*> campos, const char* f) {
        for (const char* c : campos)
            if (db::Field* x = c_.Q_DivergenciaRecepcaoFisicaDet->FindField(c)) x->SetDisplayFormat(f);
    };
    formato({"PESO_NOTA", "PESO_RECEPCAO", "PESO_REFATURAMENTO", "PESO_DEVOLUCAO", "PESO_COMPLEMENTO",
             "QTDE_AJUSTE_ENTRADA", "QTDE_AJUSTE_SAIDA"},
            "#,###,###,##0.000");
    formato({"QTDE_NOTA", "QTDE_RECEPCAO", "QTDE_DEVOLUCAO", "QTDE_COMPLEMENTO"}, "#,###,###,##0.00");
    formato({"QTDE_REFATURAMENTO"}, "#,###,###,##0");
    // Every material opened on its products; one that cannot open leaves the others open.
    if (c_.view_RecepcaoFisica->RowCount() > 0) c_.view_RecepcaoFisica->GotoRow(0);
    // The row count is asked again on each pass, so the loop follows the grid if expanding a row
    // changes it.
    for (int linha = 0; linha < c_.view_RecepcaoFisica->RowCount(); ++linha) {
        // With the materials closed or no products at all there is nothing to expand.
        if (!c_.Q_DivergenciaRecepcaoFisica->Active() || c_.Q_DivergenciaRecepcaoFisicaDet->IsEmpty()) break;
        try {
            c_.view_RecepcaoFisica->SetMasterRowExpanded(linha, true);
        } catch (const std::exception&) {
        }
    }
    // Back to the first row, so that the clerk starts at the top of the list.
    if (c_.view_RecepcaoFisica->RowCount() > 0) c_.view_RecepcaoFisica->GotoRow(0);
}

// This asks the database with a query of its own, so the answer does not depend on the reception
// lists being open or on their filters.
bool TConferenciaPaginas::existemItensCompostos() {
    auto q = NovaQuery(U_Nota_Entrada_Detalhe_Novo_sql::Q_ItensCompostos);
    q->ParamByName("sequencial_nota_entrada")->SetAsInteger(Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
    q->Open();
    return !q->IsEmpty();
}

void TConferenciaPaginas::Q_DivergenciaRecepcaoFisicaAfterOpen(db::DataSet*) {
    auto formato = [this](std::initializer_list<const char*> campos, const char* f) {
        for (const char* c : campos)
            if (db::Field* x = c_.Q_DivergenciaRecepcaoFisica->FindField(c)) x->SetDisplayFormat(f);
    };
    // Weights have four decimals here against three at the products' level, so a difference of
    // 0.0004 is still visible instead of showing as zero.
    formato({"PESO_NOTA", "PESO_RECEPCAO", "PESO_REFATURAMENTO", "PESO_NF_DEVOLUCAO", "PESO_NF_COMPLEMENTO",
             "AJUSTE_ENTRADA", "AJUSTE_SAIDA", "DIFERENCA_PESO"},
            "#,###,###,##0.0000");
    formato({"PESO_SAIDA"}, "#,###,###,##0.000");
    formato({"QTDE_NOTA", "QTDE_RECEPCAO", "QTDE_REFATURAMENTO", "QTDE_NF_DEVOLUCAO", "QTDE_NF_COMPLEMENTO",
             "DIFERENCA_QTDE", "QUANTIDADE_SAIDA", "AJUSTE_SAIDA_PC", "AJUSTE_ENTRADA_PC"},
            "#,###,###,##0.00");
    // The fit comes after the formats so that the widths are taken from the text as it will be
    // shown.
    c_.view_RecepcaoFisica->ApplyBestFit();
}

void TConferenciaPaginas::view_RecepcaoFisicaCustomDrawCell(ui::Component*, ui::GridColumn* Column,
                                                            ui::CellStyle& Style) {
    if (Column != c_.RecepcaoFisicaDBDifPeso) return;
    db::Field* diferenca = c_.Q_DivergenciaRecepcaoFisica->FieldByName("DIFERENCA_PESO");
    // A null difference is not a shortage: -0.5 is drawn red and bold, while 0, 0.5 and null stay
    // black and plain.
    const bool falta = !diferenca->IsNull() && diferenca->AsFloat() < 0;
    Style.fontColor = falta ? ui::clRed : ui::clBlack;
    Style.fontStyle = falta ? ui::FontStyles(ui::fsBold) : ui::FontStyles(0);
    if (c_.view_RecepcaoFisica->RowDrawnSelected(c_.Q_DivergenciaRecepcaoFisica->GetBookmark())) {
        Style.fontColor = ui::clWhite;
        Style.fontStyle = 0;
        Style.color = ui::RGB(10, 36, 106);
    }
}

void TConferenciaPaginas::ArrumaRecepcaoFisica() {
    // Bands are found by their caption, so these texts must match the grid's captions to the
    // letter. A caption that is not found changes nothing.
    auto banda = [this](const char* titulo, bool visivel) {
        for (int i = 0; i < c_.view_RecepcaoFisica->BandCount(); ++i)
            if (c_.view_RecepcaoFisica->BandCaption(i) == titulo) c_.view_RecepcaoFisica->Bands(i)->SetVisible(visivel);
    };
    const bool devolucao = c_.devolucao && c_.devolucao();
    banda("NF Saída", devolucao);
    banda("NF Compl.", !devolucao);
    banda("NF Dev.", !devolucao);
    c_.RecepcaoFisicaDBQtdeSaida->SetVisible(devolucao);
    c_.RecepcaoFisicaDBPesoSaida->SetVisible(devolucao);
    for (ui::GridColumn* c : {c_.RecepcaoFisicaDBQtdeCompl, c_.RecepcaoFisicaDBPesoCompl, c_.RecepcaoFisicaDBQtdeDev,
                              c_.RecepcaoFisicaDBPesoDev})
        c->SetVisible(!devolucao);
    // A return's product column takes the tolerance's room.
    if (devolucao) {
        c_.RecepcaoFisicaDBProduto->SetWidth(c_.RecepcaoFisicaDBProduto->Width() +
                                             c_.RecepcaoFisicaDBTolerancia->Width());
        // The tolerance leaves its band as well as being hidden; the other branch puts it back in
        // band 0.
        c_.RecepcaoFisicaDBTolerancia->SetBandIndex(-1);
        c_.RecepcaoFisicaDBTolerancia->SetVisible(false);
    } else {
        // The designed width is asked for because the current one may still include the
        // tolerance's: a column of 200 widened by 60 for a return goes from 260 back to 200.
        c_.RecepcaoFisicaDBProduto->SetWidth(c_.larguraColunaProduto());
        c_.RecepcaoFisicaDBTolerancia->SetBandIndex(0);
        c_.RecepcaoFisicaDBTolerancia->SetVisible(true);
    }
}
