#include "shell/dialogs/JanelaPesquisa.h"

#include "shell/dialogs/DialogFrame.h"
#include "shell/forms/FormFrame.h"

namespace dialogs {

void JanelaPesquisa::MontaJanela(const char* nome, int largura, int altura) {
    SetName(nome);
    SetCaption("Pesquisa ");
    SetBounds(0, 0, largura, altura);
    SetPosition(ui::TPosition::poScreenCenter);
}

ui::ToolBar* JanelaPesquisa::MontaBarra(const char* nomeBarra) {
    auto t = BarraPesquisa(this, nomeBarra);
    Panel_ToolBar = t.painel;
    B_OK = t.B_OK;
    B_Cancela = t.B_Cancela;
    ToolButton1 = t.divisor;
    return t.barra;
}

void JanelaPesquisa::MontaBotaoTabela(ui::ToolBar* barra) {
    B_Tabela = forms::ToolBarButton(this, "B_Tabela", barra, "&Tabela", "", 70);
    B_Tabela->SetVisible(false);
}

void JanelaPesquisa::MontaPainel() {
    Panel1 = ui::Make<ui::Panel>(this, "Panel1", this);
    Panel1->SetAlign(ui::TAlign::alTop);
    Panel1->SetHeight(54);
}

void JanelaPesquisa::MontaConsulta() {
    Query = NovaQueryPesquisa(this, "Query");
    DataSource1 = Own(std::make_unique<db::DataSource>(Query), "DataSource1");
}

ui::MenuItem* JanelaPesquisa::MontaMenus(const char* legendaPesquisar, const char* nomeItem2,
                                         const char* legendaItem2) {
    PopupMenu1 = forms::Popup(this, "PopupMenu1");
    Pesquisar1 = forms::MenuItem(this, PopupMenu1, "Pesquisar1", legendaPesquisar, "F3");
    OK1 = forms::MenuItem(this, PopupMenu1, "OK1", "OK", "Enter");
    Cancela1 = forms::MenuItem(this, PopupMenu1, "Cancela1", "Cancela", "Esc");
    SetPopupMenu(PopupMenu1);
    PopupMenu2 = forms::Popup(this, "PopupMenu2");
    return forms::MenuItem(this, PopupMenu2, nomeItem2, legendaItem2, "Enter");
}

void JanelaPesquisa::LigaOkCancela() {
    B_OK->OnClick = [this](ui::Component* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](ui::Component* s) { B_CancelaClick(s); };
    OK1->OnClick = [this](ui::Component* s) { OK1Click(s); };
    Cancela1->OnClick = [this](ui::Component* s) { Cancela1Click(s); };
}

void JanelaPesquisa::B_OKClick(ui::Component*) { SetModalResult(ui::mrOk); }
void JanelaPesquisa::B_CancelaClick(ui::Component*) { SetModalResult(ui::mrCancel); }
void JanelaPesquisa::OK1Click(ui::Component*) { B_OK->Click(); }
void JanelaPesquisa::Cancela1Click(ui::Component*) { B_Cancela->Click(); }

void JanelaPesquisaSql::MontaCombos(const std::vector<std::string>& operadores) {
    ComboBox1 = ui::Make<ui::ComboBox>(this, "ComboBox1", Panel1, {6, 4, 150, 21});
    ComboBox1->SetStyle(ui::TComboBoxStyle::csDropDownList);
    ComboBox2 = ui::Make<ui::ComboBox>(this, "ComboBox2", Panel1, {160, 4, 90, 21});
    ComboBox2->SetStyle(ui::TComboBoxStyle::csDropDownList);
    for (auto& o : operadores) ComboBox2->Items().Add(o);
}

void JanelaPesquisaSql::MontaBotaoCaixa(RegraCaixa regra, int esquerda) {
    struct Botao {
        ui::RadioButton* JanelaPesquisaSql::*membro;
        const char* nome;
        const char* legenda;
    };
    static const Botao botoes[] = {
        {&JanelaPesquisaSql::RadioMaiuscula, "RadioMaiuscula", "&Maiúsculas"},
        {&JanelaPesquisaSql::RadioMinuscula, "RadioMinuscula", "Mi&núsculas"},
        {&JanelaPesquisaSql::RadioIdentico, "RadioIdentico", "&Idêntico"},
    };
    const Botao& b = botoes[int(regra)];
    auto* r = ui::Make<ui::RadioButton>(this, b.nome, Panel1, b.legenda, {esquerda, 30, 90, 17});
    if (regra == RegraCaixa::Maiusculas) r->SetChecked(true);
    this->*b.membro = r;
}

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
