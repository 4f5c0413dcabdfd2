// The conference page's own pages: the invoice's divergences, the ones handed to the
// purchasing console and not resolved yet, and what the console resolved. The console's two
// lists are read only where the company works with it; their rows come from the validation and
// the console, never from this window.
#include <exception>

#include "platform/db/Field.h"
#include "platform/ui/Grids.h"
#include "purchasing/invoice/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchasing/invoice/U_Nota_Entrada_Detalhe_Novo.sql.h"
#include "shell/GlobalControles.h"

namespace {

void ReabreDaNota(db::Query* q, std::int64_t nota) {
    q->Close();
    q->ParamByName("sequencial_nota_entrada")->SetAsInteger(nota);
    q->Open();
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::ReabreDivergenciasCompra() {
    ReabreDaNota(Q_Compra, Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
}

// The conference tab shows the console's pages only where the company works with it.
void TF_Nota_Entrada_Detalhe_Novo::MostraPaginasConsole() {
    const bool console = contexto_.consoleDivergencia && contexto_.consoleDivergencia() == 1;
    tbsDivergenciaCompra->SetTabVisible(console);
    tbsDivergenciaResolvida->SetTabVisible(console);
}

void TF_Nota_Entrada_Detalhe_Novo::Q_CompraBeforeOpen(db::DataSet*) {
    const int console = contexto_.consoleDivergencia ? contexto_.consoleDivergencia() : 0;
    Q_Compra->ParamByName("console")->SetAsInteger(console);
}

void TF_Nota_Entrada_Detalhe_Novo::pgcConferenciaChange(ui::Component*) {
    ui::TabSheet* pagina = pgcConferencia->ActivePage();
    Q_Compra->SetFiltered(false);
    const bool console = contexto_.consoleDivergencia && contexto_.consoleDivergencia() == 1;
    if (pagina == tbsDivergenciaCompra) {
        // What the clerk may still send to the console: the divergences of an invoice not yet
        // closed, cancelled or denied.
        Q_Compra->SetFilter("SITUACAO = 'P'");
        Q_Compra->SetFiltered(true);
        b_EnviarAnalise->SetEnabled(true);
    }
    if (!console) return;
    const std::int64_t nota = Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger();
    if (pagina == tbsDivergenciaNota) {
        Q_Compra->SetFiltered(false);
        ReabreDivergenciasCompra();
    } else if (pagina == tbsDivergenciaCompra) {
        ReabreDaNota(Q_DivergenciaCompra, nota);
        b_EnviarAnalise->SetEnabled(!Q_DivergenciaCompra->IsEmpty());
        // An invoice awaiting the console's analysis can only be taken back.
        b_EnviarAnalise->SetCaption(Campo("SITUACAO")->AsString() == "O" ? "Desfazer Envio" : "Enviar para Análise");
    } else if (pagina == tbsDivergenciaResolvida) {
        ReabreDaNota(Q_ItensOcorencias, nota);
        view_ItensOcorrencias->ApplyBestFit();
        view_ItensOcorrencias->FullExpand();
    }
}

void TF_Nota_Entrada_Detalhe_Novo::view_ConferenciaCustomDrawCell(ui::Component* Sender, ui::GridColumn*,
                                                                   ui::CellStyle& Style) {
    auto* grade = static_cast<ui::DBGrid*>(Sender);
    db::DataSet* dados = grade == cxGridDBTableView1 ? static_cast<db::DataSet*>(Q_DivergenciaCompra)
                                                     : static_cast<db::DataSet*>(Q_Compra);
    Style.fontColor = dados->FieldByName("TIPO")->AsString() == "O" ? ui::clRed : ui::clBlack;
    if (grade->RowDrawnSelected(dados->GetBookmark())) {
        Style.fontColor = ui::clWhite;
        Style.color = ui::RGB(10, 36, 106);
    }
}

void TF_Nota_Entrada_Detalhe_Novo::ReabreRecepcaoFisica() {
    Q_DivergenciaRecepcaoFisica->Close();
    Q_DivergenciaRecepcaoFisica->ParamByName("P_SEQUENCIAL_NOTA_ENTRADA")
        ->SetAsInteger(Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
    Q_DivergenciaRecepcaoFisica->Open();
    Q_DivergenciaRecepcaoFisicaDet->Close();
    Q_DivergenciaRecepcaoFisicaDet->ParamByName("p_sequencial_nota")
        ->SetAsInteger(Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
    Q_DivergenciaRecepcaoFisicaDet->Open();
}

void TF_Nota_Entrada_Detalhe_Novo::Q_DivergenciaRecepcaoFisicaDetAfterOpen(db::DataSet*) {
    auto formato = [this](std::initializer_list<const char*> campos, const char* f) {
        for (const char* c : campos)
            if (db::Field* x = Q_DivergenciaRecepcaoFisicaDet->FindField(c)) x->SetDisplayFormat(f);
    };
    formato({"PESO_NOTA", "PESO_RECEPCAO", "PESO_REFATURAMENTO", "PESO_DEVOLUCAO", "PESO_COMPLEMENTO",
             "QTDE_AJUSTE_ENTRADA", "QTDE_AJUSTE_SAIDA"},
            "#,###,###,##0.000");
    formato({"QTDE_NOTA", "QTDE_RECEPCAO", "QTDE_DEVOLUCAO", "QTDE_COMPLEMENTO"}, "#,###,###,##0.00");
    formato({"QTDE_REFATURAMENTO"}, "#,###,###,##0");
    // Every material opened on its products; one that cannot open leaves the others open.
    if (view_RecepcaoFisica->RowCount() > 0) view_RecepcaoFisica->GotoRow(0);
    for (int linha = 0; linha < view_RecepcaoFisica->RowCount(); ++linha) {
        if (!Q_DivergenciaRecepcaoFisica->Active() || Q_DivergenciaRecepcaoFisicaDet->IsEmpty()) break;
        try {
            view_RecepcaoFisica->SetMasterRowExpanded(linha, true);
        } catch (const std::exception&) {
        }
    }
    if (view_RecepcaoFisica->RowCount() > 0) view_RecepcaoFisica->GotoRow(0);
}

bool TF_Nota_Entrada_Detalhe_Novo::existemItensCompostos() {
    auto q = NovaQuery(U_Nota_Entrada_Detalhe_Novo_sql::Q_ItensCompostos);
    q->ParamByName("sequencial_nota_entrada")->SetAsInteger(Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
    q->Open();
    return !q->IsEmpty();
}

void TF_Nota_Entrada_Detalhe_Novo::Q_DivergenciaRecepcaoFisicaAfterOpen(db::DataSet*) {
    auto formato = [this](std::initializer_list<const char*> campos, const char* f) {
        for (const char* c : campos)
            if (db::Field* x = Q_DivergenciaRecepcaoFisica->FindField(c)) x->SetDisplayFormat(f);
    };
    formato({"PESO_NOTA", "PESO_RECEPCAO", "PESO_REFATURAMENTO", "PESO_NF_DEVOLUCAO", "PESO_NF_COMPLEMENTO",
             "AJUSTE_ENTRADA", "AJUSTE_SAIDA", "DIFERENCA_PESO"},
            "#,###,###,##0.0000");
    formato({"PESO_SAIDA"}, "#,###,###,##0.000");
    formato({"QTDE_NOTA", "QTDE_RECEPCAO", "QTDE_REFATURAMENTO", "QTDE_NF_DEVOLUCAO", "QTDE_NF_COMPLEMENTO",
             "DIFERENCA_QTDE", "QUANTIDADE_SAIDA", "AJUSTE_SAIDA_PC", "AJUSTE_ENTRADA_PC"},
            "#,###,###,##0.00");
    view_RecepcaoFisica->ApplyBestFit();
}

void TF_Nota_Entrada_Detalhe_Novo::view_RecepcaoFisicaCustomDrawCell(ui::Component*, ui::GridColumn* Column,
                                                                     ui::CellStyle& Style) {
    if (Column != RecepcaoFisicaDBDifPeso) return;
    db::Field* diferenca = Q_DivergenciaRecepcaoFisica->FieldByName("DIFERENCA_PESO");
    const bool falta = !diferenca->IsNull() && diferenca->AsFloat() < 0;
    Style.fontColor = falta ? ui::clRed : ui::clBlack;
    Style.fontStyle = falta ? ui::FontStyles(ui::fsBold) : ui::FontStyles(0);
    if (view_RecepcaoFisica->RowDrawnSelected(Q_DivergenciaRecepcaoFisica->GetBookmark())) {
        Style.fontColor = ui::clWhite;
        Style.fontStyle = 0;
        Style.color = ui::RGB(10, 36, 106);
    }
}

void TF_Nota_Entrada_Detalhe_Novo::ArrumaRecepcaoFisica() {
    auto banda = [this](const char* titulo, bool visivel) {
        for (int i = 0; i < view_RecepcaoFisica->BandCount(); ++i)
            if (view_RecepcaoFisica->BandCaption(i) == titulo) view_RecepcaoFisica->Bands(i)->SetVisible(visivel);
    };
    const bool devolucao = solicita_boletim_ocorrencia == 1 && PageControl1->ActivePage() == TabSheetConferencia;
    banda("NF Saída", devolucao);
    banda("NF Compl.", !devolucao);
    banda("NF Dev.", !devolucao);
    RecepcaoFisicaDBQtdeSaida->SetVisible(devolucao);
    RecepcaoFisicaDBPesoSaida->SetVisible(devolucao);
    for (ui::GridColumn* c :
         {RecepcaoFisicaDBQtdeCompl, RecepcaoFisicaDBPesoCompl, RecepcaoFisicaDBQtdeDev, RecepcaoFisicaDBPesoDev})
        c->SetVisible(!devolucao);
    // A return's product column takes the tolerance's room.
    if (devolucao) {
        RecepcaoFisicaDBProduto->SetWidth(RecepcaoFisicaDBProduto->Width() + RecepcaoFisicaDBTolerancia->Width());
        RecepcaoFisicaDBTolerancia->SetBandIndex(-1);
        RecepcaoFisicaDBTolerancia->SetVisible(false);
    } else {
        RecepcaoFisicaDBProduto->SetWidth(v_larguracoluna);
        RecepcaoFisicaDBTolerancia->SetBandIndex(0);
        RecepcaoFisicaDBTolerancia->SetVisible(true);
    }
}
