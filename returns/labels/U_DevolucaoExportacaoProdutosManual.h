#pragma once
// TF_DevolucaoExportacaoProdutosManual ("Exportação dos Produtos Expedidos - Manual"): the
// clerk types the shipped quantity and weight of each item of an order the goods-return
// wizard made (the orders of key 0 of the key list); each posted row is written at once and
// its quantity to invoice becomes the shipped quantity. The list takes no new rows.
#include "returns/labels/U_DevolucaoExportacaoProdutosManual.form.h"
#include "shell/forms/C_Form.h"

class TF_DevolucaoExportacaoProdutosManual : public TF_Single_Form,
                                             public TF_DevolucaoExportacaoProdutosManual_Componentes {
    friend struct TF_DevolucaoExportacaoProdutosManual_Componentes;

public:
    explicit TF_DevolucaoExportacaoProdutosManual(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_DevolucaoExportacaoProdutosManual"; }

    void FormShow(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void EditPedidoExit(ui::Component* Sender);
    void b_pedidoClick(ui::Component* Sender);

private:
    void GridItensDrawCell(ui::Component* Sender, ui::GridColumn* Column, ui::CellStyle& Style);
    void Q_Item_PedidoAfterPost(db::DataSet* DataSet);
};
