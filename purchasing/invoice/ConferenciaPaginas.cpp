// The conference page's own pages: the invoice's divergences, the ones handed to the
// purchasing console and not resolved yet, and what the console resolved. The console's two
// lists are read only where the company works with it; their rows come from the validation and
// the console, never from this window.
#include "platform/db/Field.h"
#include "platform/ui/Grids.h"
#include "purchasing/invoice/U_Nota_Entrada_Detalhe_Novo.h"
#include "shell/GlobalControles.h"

namespace {

void Reabre(db::Query* q, std::int64_t nota) {
    q->Close();
    q->ParamByName("sequencial_nota_entrada")->SetAsInteger(nota);
    q->Open();
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::ReabreDivergenciasCompra() {
    Reabre(Q_Compra, Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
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
        Reabre(Q_DivergenciaCompra, nota);
        b_EnviarAnalise->SetEnabled(!Q_DivergenciaCompra->IsEmpty());
        // An invoice awaiting the console's analysis can only be taken back.
        b_EnviarAnalise->SetCaption(Campo("SITUACAO")->AsString() == "O" ? "Desfazer Envio" : "Enviar para Análise");
    } else if (pagina == tbsDivergenciaResolvida) {
        Reabre(Q_ItensOcorencias, nota);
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
