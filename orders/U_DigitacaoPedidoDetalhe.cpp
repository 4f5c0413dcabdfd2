#include "orders/U_DigitacaoPedidoDetalhe.h"


TF_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe(ui::Component* AOwner) : TF_Single_Form(AOwner) {
    CriaComponentes(this);
}

void TF_DigitacaoPedidoDetalhe::FormShow(ui::Component*) {
    DS_MainTable->SetDataSet(MainTable);
    B_Novo->SetEnabled(!FEdicaoDoRomaneio);
}
