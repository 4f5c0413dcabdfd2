/*
 * Lets the user tick the stores that share in an order and passes the differences on to
 * pedidos::GravaLojasSelecionadas. FormShow loads the list and counts its ticks, each later change
 * moves qtdeAdicionada up or down or is refused, and confirming compares every row with its
 * earlier state. The count must follow the ticks exactly, because a count of zero makes the save
 * delete the order's distribution rows.
 */
#include "orders/rede/U_DigitacaoPedidoDetalhesRedeLojas.h"

#include "orders/rede/DistribuicaoRede.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Dialogs.h"

TF_DigitacaoPedidoDetalhesRedeLojas* F_DigitacaoPedidoDetalhesRedeLojas = nullptr;

TF_DigitacaoPedidoDetalhesRedeLojas::TF_DigitacaoPedidoDetalhesRedeLojas(ui::Component* AOwner,
                                                                         TContextoRedeLojas contexto)
    : TF_Single_Form5(AOwner), contexto_(contexto) {
    CriaComponentes(this);
}

void TF_DigitacaoPedidoDetalhesRedeLojas::FormShow(ui::Component*) {
    B_Adicionar->SetLeft(0);  // first on the tool bar, then Sair
    Q_RedesLojas->Close();
    Q_RedesLojas->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(contexto_.pedido);
    Q_RedesLojas->Open();
    // Counted from the stored ticks, so a dialog opened with 48 stores has room for two more.
    qtdeAdicionada = 0;
    for (Q_RedesLojas->First(); !Q_RedesLojas->Eof(); Q_RedesLojas->Next())
        if (Q_RedesLojas->FieldByName("SELECIONADO")->AsInteger() == 1) ++qtdeAdicionada;
    Q_RedesLojas->First();
}

void TF_DigitacaoPedidoDetalhesRedeLojas::Recusa(const char* mensagem) {
    ui::MessageDlg(mensagem, ui::mtError, {ui::mbOK});
    Q_RedesLojas->Edit();
    Q_RedesLojas->FieldByName("SELECIONADO")->SetAsInteger(0);
    Q_RedesLojas->Post();
    // The exception leaves the change handler before its increment, so a refused tick is not
    // counted.
    core::Abort();
}

void TF_DigitacaoPedidoDetalhesRedeLojas::cxGridRedesLojasDBTVSELECIONADOPropertiesChange(ui::Component*,
                                                                                        ui::GridColumn* Column) {
    if (Column == nullptr || Column->FieldName() != "SELECIONADO") return;
    if (Q_RedesLojas->FieldByName("SELECIONADO")->AsInteger() == 1) {
        if (Q_RedesLojas->FieldByName("SITUACAO_CLIENTE")->AsString() == "B")
            Recusa("ATENÇÃO! O Cliente está Bloqueado. Por favor verifique.");
        // The count does not include this tick yet: at 49 the test is 50 > 50 and the store is
        // accepted, at 50 it is refused.
        if (qtdeAdicionada + 1 > pedidos::kColunasRede)
            Recusa("ATENÇÃO! É permitido selecionar apenas 50 Lojas para a distribuição. Por favor verifique.");
        ++qtdeAdicionada;
    } else {
        --qtdeAdicionada;
    }
}

void TF_DigitacaoPedidoDetalhesRedeLojas::gravaLojasSelecionadas() {
    pedidos::EscolhaLojas escolha;
    escolha.selecionadas = qtdeAdicionada;
    for (Q_RedesLojas->First(); !Q_RedesLojas->Eof(); Q_RedesLojas->Next()) {
        const bool antes = Q_RedesLojas->FieldByName("OLD_SELECAO")->AsInteger() == 1;
        const bool agora = Q_RedesLojas->FieldByName("SELECIONADO")->AsInteger() == 1;
        const std::int64_t loja = Q_RedesLojas->FieldByName("CODIGO_CLIENTE")->AsInteger();
        // A store ticked and unticked again before confirming goes into neither list.
        if (!antes && agora) escolha.novas.push_back(loja);
        if (antes && !agora) escolha.retiradas.push_back(loja);
    }
    pedidos::GravaLojasSelecionadas(contexto_.pedido, escolha);
}

void TF_DigitacaoPedidoDetalhesRedeLojas::B_AdicionarClick(ui::Component* Sender) {
    // Written before the form closes; if the save throws, the closing call is not reached.
    gravaLojasSelecionadas();
    B_SairClick(Sender);
}

void TF_DigitacaoPedidoDetalhesRedeLojas::cxGridRedesLojasDBTVCustomDrawCell(ui::Component*, ui::GridColumn*,
                                                                             ui::CellStyle& Style) {
    Style.fontColor = Q_RedesLojas->FieldByName("SITUACAO_CLIENTE")->AsString() == "B" ? ui::clRed : ui::clBlack;
    // Applied last, so a blocked store on the selected row is drawn white and not red.
    if (cxGridRedesLojasDBTV->RowDrawnSelected(Q_RedesLojas->GetBookmark())) {
        Style.color = ui::RGB(10, 36, 106);
        Style.fontColor = ui::clWhite;
    }
}
