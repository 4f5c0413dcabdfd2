/*
 * Handles what the search dialogs share: answering OK and Cancel, opening the caller's SQL, and
 * setting up the lists, grid and focus. AbreConsulta wraps the SQL through MontaTextoPesquisa,
 * whose marker lines let a later search swap its condition alone. Regra reads the case rule from
 * the radio buttons, so the form's components must exist before either runs.
 */
#include "shell/dialogs/JanelaPesquisa.h"

#include "platform/core/Text.h"
#include "platform/ui/Grids.h"
#include "shell/dialogs/DialogFrame.h"
#include "shell/forms/FormFrame.h"
#include "shell/forms/TitleSort.h"

namespace dialogs {

void JanelaPesquisa::B_OKClick(ui::Component*) { SetModalResult(ui::mrOk); }
void JanelaPesquisa::B_CancelaClick(ui::Component*) { SetModalResult(ui::mrCancel); }
void JanelaPesquisa::OK1Click(ui::Component*) { B_OK->Click(); }
void JanelaPesquisa::Cancela1Click(ui::Component*) { B_Cancela->Click(); }

RegraCaixa JanelaPesquisaSql::Regra() const {
    if (RadioMinuscula->Checked()) return RegraCaixa::Minusculas;
    if (RadioIdentico->Checked()) return RegraCaixa::Identico;
    // Upper case is the fallback: with neither of the other two buttons checked, the search still
    // has a rule.
    return RegraCaixa::Maiusculas;
}

void JanelaPesquisaSql::AbreConsulta(const std::string& sql, const std::string& campoOrdem, bool porPalavra,
                                     ui::Control& localiza, int campoPadrao, int operadorPadrao) {
    Query->Close();
    MontaTextoPesquisa(Query->SQL(), sql);
    // The order goes after the ORDER BY marker, and TrocaCondicao deletes only up to that marker,
    // so sorting survives a new condition.
    if (!core::Trim(campoOrdem).empty()) Query->SQL().Add("ORDER BY " + forms::CampoEntreAspas(core::Trim(campoOrdem)));
    Query->Open();
    localiza.SetVisible(porPalavra);
    Panel1->SetVisible(porPalavra);
    Pesquisar1->SetEnabled(porPalavra);
    SetTag(porPalavra ? 1 : 0);
    if (!porPalavra) return;
    PreencheCampos(*ComboBox1, *Query);
    // Defaults count from 1: with fields ROWID and NOME, a default of 2 picks index 1, NOME, which
    // moves to index 0 once ROWID is gone.
    ComboBox1->SetItemIndex(campoPadrao - 1);
    // ROWID leaves the list only after the default is chosen, so positions count it.
    for (int i = ComboBox1->Items().Count() - 1; i >= 0; --i)
        if (core::UpperCase(ComboBox1->Items()[i]) == "ROWID") {
            const std::string escolhido = ComboBox1->Text();
            ComboBox1->Items().Delete(i);
            ComboBox1->SetItemIndex(ComboBox1->Items().IndexOf(escolhido));
        }
    ComboBox2->SetItemIndex(operadorPadrao - 1);
}

void ColunasDaPesquisa(ui::DBGrid& grid) {
    RefazColunas(grid);
    // ROWID is hidden, not deleted, because RefazColunas compares column and field counts and
    // would rebuild the grid on the next call.
    for (int i = 0; i < grid.ColumnCount(); ++i)
        if (core::UpperCase(grid.Columns(i)->FieldName()) == "ROWID") grid.Columns(i)->SetVisible(false);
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
