#include "shell/dialogs/JanelaPesquisa.h"

#include "shell/forms/FormFrame.h"

namespace dialogs {

void JanelaPesquisa::B_OKClick(ui::Component*) { SetModalResult(ui::mrOk); }
void JanelaPesquisa::B_CancelaClick(ui::Component*) { SetModalResult(ui::mrCancel); }
void JanelaPesquisa::OK1Click(ui::Component*) { B_OK->Click(); }
void JanelaPesquisa::Cancela1Click(ui::Component*) { B_Cancela->Click(); }

RegraCaixa JanelaPesquisaSql::Regra() const {
    if (RadioMinuscula->Checked()) return RegraCaixa::Minusculas;
    if (RadioIdentico->Checked()) return RegraCaixa::Identico;
    return RegraCaixa::Maiusculas;
}

ui::SpeedButton* BotaoLocaliza(ui::Component* owner, ui::ToolBar* barra) {
    auto* b = forms::ToolBarButton(owner, "B_Localiza", barra, "&Localizar", "Localiza um registro", 70);
    b->SetEnabled(false);
    return b;
}

void FocoInicial(bool comBusca, ui::Edit& busca, ui::Control& grade) {
    if (comBusca) {
        if (busca.CanFocus()) {
            busca.SetFocus();
            busca.SelectAll();
        }
    } else if (grade.CanFocus()) {
        grade.SetFocus();
    }
}

}  // namespace dialogs
