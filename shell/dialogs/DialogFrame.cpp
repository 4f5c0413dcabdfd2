#include "shell/dialogs/DialogFrame.h"

#include "shell/GlobalSessao.h"
#include "shell/forms/FormFrame.h"

namespace dialogs {

BarraOkCancela BarraPesquisa(ui::Form* form, const char* nomeBarra) {
    BarraOkCancela b{};
    b.painel = ui::Make<ui::Panel>(form, "Panel_ToolBar", form);
    b.painel->SetAlign(ui::TAlign::alTop);
    b.painel->SetHeight(34);
    b.painel->SetColor(ui::clWhite);
    b.painel->SetBevelOuter(ui::Panel::TBevelCut::bvNone);
    b.barra = ui::Make<ui::ToolBar>(form, nomeBarra, b.painel);
    b.barra->SetAlign(ui::TAlign::alClient);
    b.barra->SetColor(ui::clWhite);
    b.barra->SetButtonWidth(70);
    b.barra->SetButtonHeight(26);
    b.B_OK = forms::ToolBarButton(form, "B_OK", b.barra, "&OK", "", 70);
    b.B_Cancela = forms::ToolBarButton(form, "B_Cancela", b.barra, "&Cancela", "", 70);
    b.divisor = forms::ToolBarDivider(form, "ToolButton1", b.barra);
    return b;
}

db::Query* NovaQueryPesquisa(ui::Component* dono, const std::string& nome) {
    db::Query* q = NovaQuery(dono, nome);
    q->SetAutoCalcFields(false);
    return q;
}

ui::DBGrid* GradePesquisa(ui::Form* form, db::DataSource* fonte) {
    auto* g = ui::Make<ui::DBGrid>(form, "DBGrid1", form);
    g->SetAlign(ui::TAlign::alClient);
    g->SetReadOnly(true);
    g->SetColor(ui::clWindow);
    g->SetDataSource(fonte);
    return g;
}

void PreencheCampos(ui::ComboBox& combo, const db::DataSet& dados) {
    combo.Items().Clear();
    for (int i = 0; i < dados.FieldCount(); ++i) combo.Items().Add(dados.Fields(i)->FieldName());
}

Variant ValorDoCampo(const db::DataSet& dados, int campo) {
    if (!dados.Active() || dados.IsEmpty() || campo < 1 || campo > dados.FieldCount()) return Variant::Null();
    db::Field* f = dados.Fields(campo - 1);
    return Variant::FromValue(f->Value(), f->DataType());
}

}  // namespace dialogs
