#include "purchasing/invoice/editors/U_Consulta_Divergencia_Detalhe_Novo.h"

#include "platform/db/Field.h"

TF_Consulta_Divergencia_Detalhe_Novo* F_Consulta_Divergencia_Detalhe_Novo = nullptr;

TF_Consulta_Divergencia_Detalhe_Novo::TF_Consulta_Divergencia_Detalhe_Novo(ui::Component* AOwner)
    : TF_Single_Form(AOwner) {
    CriaComponentes(this);
}

TF_Consulta_Divergencia_Detalhe_Novo* TF_Consulta_Divergencia_Detalhe_Novo::Exemplo(ui::Component* AOwner) {
    auto* f = ui::CreateForm<TF_Consulta_Divergencia_Detalhe_Novo>(AOwner, F_Consulta_Divergencia_Detalhe_Novo);
    f->Carrega(0);
    return f;
}

void TF_Consulta_Divergencia_Detalhe_Novo::Carrega(std::int64_t sequencial_nota_entrada) {
    Q_Compra->Close();
    Q_Compra->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(sequencial_nota_entrada);
    Q_Compra->Open();
}

void TF_Consulta_Divergencia_Detalhe_Novo::FormShow(ui::Component*) {
    if (grdDivergenciasDBTableView1->CanFocus()) grdDivergenciasDBTableView1->SetFocus();
}

void TF_Consulta_Divergencia_Detalhe_Novo::grdDivergenciasDBTableView1CustomDrawCell(ui::Component*,
                                                                                      ui::GridColumn* Column,
                                                                                      ui::CellStyle& Style) {
    if (grdDivergenciasDBTableView1->RowDrawnSelected(Q_Compra->GetBookmark())) {
        Style.fontColor = ui::clWhite;
        Style.color = ui::RGB(10, 36, 106);
        return;
    }
    Style.fontColor = Q_Compra->FieldByName("TIPO")->AsString() == "O" ? ui::clRed : ui::clBlack;
    // The compared values on light cyan.
    if (Column && (Column->FieldName() == "VALOR_A" || Column->FieldName() == "VALOR_B"))
        Style.color = ui::RGB(196, 255, 255);
}
