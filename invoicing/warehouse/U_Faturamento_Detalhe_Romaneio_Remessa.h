#pragma once
// TF_Faturamento_Detalhe_Romaneio_Remessa ("Detalhes Pedidos Remessa Armazenagem"): the
// boxes of a load list's orders, by order and product, with their weights; opened by
// "&Detalhes" of the closing window's "Expedição Armazém" once a return file is in
// without inconsistencies.
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Grids.h"
#include "shell/forms/C_Form5.h"

class TF_Faturamento_Detalhe_Romaneio_Remessa : public TF_Single_Form5 {
public:
    explicit TF_Faturamento_Detalhe_Romaneio_Remessa(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Faturamento_Detalhe_Romaneio_Remessa"; }

    db::Query* Q_Item_Pedido_Lote;  // parameter SEQUENCIAL_ROMANEIO; the caller opens it
    db::DataSource* DS_Item_Pedido_Lote;
    ui::GridTableView* grdItemPedidoLote;
    ui::GridColumn *colPedido, *colProduto, *colQuantidade, *colPeso;
    ui::Panel* pnlTotais;
    ui::DBText *DBTPesoTotal, *DBTQuantidadeUnidade, *DBTMediaPesoUnidade;

    void FormShow(ui::Component* Sender);
    void Q_Item_Pedido_LoteAfterOpen(db::DataSet* DataSet);
};
