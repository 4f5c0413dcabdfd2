/*
 * Lists the boxes of one load list, querying them when the window shows and setting the column
 * formats whenever that query opens.
 */
#include "invoicing/warehouse/U_Faturamento_Detalhe_Romaneio_Remessa.h"

TF_Faturamento_Detalhe_Romaneio_Remessa::TF_Faturamento_Detalhe_Romaneio_Remessa(ui::Component* AOwner,
                                                                                 std::int64_t romaneio)
    : TF_Single_Form5(AOwner), romaneio_(romaneio) {
    CriaComponentes(this);
}

TF_Faturamento_Detalhe_Romaneio_Remessa* TF_Faturamento_Detalhe_Romaneio_Remessa::Exemplo(ui::Component* AOwner) {
    return new TF_Faturamento_Detalhe_Romaneio_Remessa(AOwner, 0);
}

void TF_Faturamento_Detalhe_Romaneio_Remessa::Q_Item_Pedido_LoteAfterOpen(db::DataSet*) {
    Q_Item_Pedido_Lote->FieldByName("PESO")->SetDisplayFormat("0.000");
    Q_Item_Pedido_Lote->FieldByName("QUANTIDADE_UNIDADE")->SetDisplayFormat("0");
    Q_Item_Pedido_Lote->FieldByName("DATA_PRODUCAO")->SetDisplayFormat("dd/mm/yyyy");
    for (const char* c : {"PESO_TOTAL", "MEDIA_PESO_UNIDADE"})
        Q_Item_Pedido_Lote->FieldByName(c)->SetDisplayFormat(",0.000");
}

void TF_Faturamento_Detalhe_Romaneio_Remessa::FormShow(ui::Component*) {
    // Closing first lets the parameter change take effect and makes a second showing read the
    // boxes again.
    Q_Item_Pedido_Lote->Close();
    Q_Item_Pedido_Lote->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneio_);
    Q_Item_Pedido_Lote->Open();
    // Expansion comes after Open, because the grid has no groups to expand until the rows are
    // loaded.
    grdItemPedidoLote->FullExpand();
}
