#include "shell/dialogs/C_PesquisaGlobal2.h"

#include "platform/ui/Application.h"
#include "shell/dialogs/DialogFrame.h"
#include "shell/forms/FormFrame.h"
#include "shell/forms/TitleSort.h"

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

using forms::Make;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(ui::Component* AOwner) : ui::Form(AOwner) {
    SetName("F_PesquisaGlobal2");
    SetCaption("Pesquisa ");
    SetBounds(0, 0, 540, 438);
    SetPosition(ui::TPosition::poScreenCenter);
    SetKeyPreview(true);

    auto t = dialogs::BarraPesquisa(this);
    Panel_ToolBar = t.painel;
    ToolBar1 = t.barra;
    B_OK = t.B_OK;
    B_Cancela = t.B_Cancela;
    ToolButton1 = t.divisor;
    B_Tabela = forms::ToolBarButton(this, "B_Tabela", ToolBar1, "&Tabela", "", 70);
    B_Tabela->SetVisible(false);

    Panel1 = Make<ui::Panel>(this, "Panel1", this);
    Panel1->SetAlign(ui::TAlign::alTop);
    Panel1->SetHeight(54);
    B_Pesquisa = Make<ui::SpeedButton>(this, "B_Pesquisa", Panel1);
    B_Pesquisa->SetCaption("&Pesquisar");
    B_Pesquisa->SetBounds(440, 4, 90, 22);
    ComboBox1 = Make<ui::ComboBox>(this, "ComboBox1", Panel1);
    ComboBox1->SetStyle(ui::TComboBoxStyle::csDropDownList);
    ComboBox1->SetBounds(6, 4, 150, 21);
    ComboBox2 = Make<ui::ComboBox>(this, "ComboBox2", Panel1);
    ComboBox2->SetStyle(ui::TComboBoxStyle::csDropDownList);
    ComboBox2->SetBounds(160, 4, 90, 21);
    for (auto& o : dialogs::OperadoresPesquisa2()) ComboBox2->Items().Add(o);
    Word_Search = Make<ui::Edit>(this, "Word_Search", Panel1);
    Word_Search->SetBounds(254, 4, 180, 21);
    RadioMinuscula = Make<ui::RadioButton>(this, "RadioMinuscula", Panel1);
    RadioMinuscula->SetCaption("Mi&núsculas");
    RadioMinuscula->SetBounds(6, 30, 90, 17);
    RadioMaiuscula = Make<ui::RadioButton>(this, "RadioMaiuscula", Panel1);
    RadioMaiuscula->SetCaption("&Maiúsculas");
    RadioMaiuscula->SetBounds(100, 30, 90, 17);
    RadioMaiuscula->SetChecked(true);
    RadioIdentico = Make<ui::RadioButton>(this, "RadioIdentico", Panel1);
    RadioIdentico->SetCaption("&Idêntico");
    RadioIdentico->SetBounds(194, 30, 90, 17);

    Query = Own(dialogs::NovaQueryPesquisa(), "Query");
    DataSource1 = Own(std::make_unique<db::DataSource>(Query), "DataSource1");
    DBGrid1 = dialogs::GradePesquisa(this, DataSource1);

    PopupMenu1 = forms::Popup(this, "PopupMenu1");
    Pesquisar1 = forms::MenuItem(this, PopupMenu1, "Pesquisar1", "&Pesquisar", "F3");
    OK1 = forms::MenuItem(this, PopupMenu1, "OK1", "OK", "Enter");
    Cancela1 = forms::MenuItem(this, PopupMenu1, "Cancela1", "Cancela", "Esc");
    SetPopupMenu(PopupMenu1);
    DBGrid1->SetPopupMenu(PopupMenu1);
    PopupMenu2 = forms::Popup(this, "PopupMenu2");
    Localizar1 = forms::MenuItem(this, PopupMenu2, "Localizar1", "&Localizar", "Enter");
    Panel1->SetPopupMenu(PopupMenu2);

    B_OK->OnClick = [this](ui::Component* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](ui::Component* s) { B_CancelaClick(s); };
    B_Pesquisa->OnClick = [this](ui::Component* s) { B_PesquisaClick(s); };
    DBGrid1->OnDblClick = [this](ui::Component* s) { DBGrid1DblClick(s); };
    DBGrid1->OnKeyDown = [this](ui::Component* s, ui::Word& k, ui::ShiftState sh) { DBGrid1KeyDown(s, k, sh); };
    DBGrid1->OnTitleClick = [this](ui::Component*, ui::GridColumn* c) { DBGrid1TitleClick(c); };
    OK1->OnClick = [this](ui::Component* s) { OK1Click(s); };
    Cancela1->OnClick = [this](ui::Component* s) { Cancela1Click(s); };
    Pesquisar1->OnClick = [this](ui::Component* s) { Pesquisar1Click(s); };
    Localizar1->OnClick = [this](ui::Component* s) { Localizar1Click(s); };
    Word_Search->OnKeyDown = [this](ui::Component* s, ui::Word& k, ui::ShiftState sh) { Word_SearchKeyDown(s, k, sh); };
    OnShow = [this](ui::Component* s) { FormShow(s); };
    Query->AfterOpen = [this](db::DataSet*) { dialogs::RefazColunas(*DBGrid1); };
}

dialogs::RegraCaixa TF_PesquisaGlobal2::Regra() const {
    if (RadioMinuscula->Checked()) return dialogs::RegraCaixa::Minusculas;
    if (RadioIdentico->Checked()) return dialogs::RegraCaixa::Identico;
    return dialogs::RegraCaixa::Maiusculas;
}

Variant TF_PesquisaGlobal2::Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                 pgStyle Style) {
    struct Fecha {
        db::Query* q;
        ~Fecha() { q->Close(); }
    } fecha{Query};
    Query->Close();
    dialogs::MontaTextoPesquisa(Query->SQL(), SQL);
    Query->Open();
    const bool palavra = Style == pgWordSearch;
    B_Pesquisa->SetVisible(palavra);
    Panel1->SetVisible(palavra);
    Pesquisar1->SetEnabled(palavra);
    if (palavra) {
        dialogs::PreencheCampos(*ComboBox1, *Query);
        ComboBox1->SetItemIndex(DefaultField - 1);
        ComboBox2->SetItemIndex(DefaultOperator - 1);
    }
    if (ShowModal() != ui::mrOk) return Variant::Null();
    return dialogs::ValorDoCampo(*Query, ResultField);
}

void TF_PesquisaGlobal2::B_PesquisaClick(ui::Component*) {
    ui::WaitCursor wait;
    dialogs::AplicaPesquisa(*Query, ComboBox1->Text(), ComboBox2->Text(), Regra(), Word_Search->Text());
}

void TF_PesquisaGlobal2::B_OKClick(ui::Component*) { SetModalResult(ui::mrOk); }
void TF_PesquisaGlobal2::B_CancelaClick(ui::Component*) { SetModalResult(ui::mrCancel); }
void TF_PesquisaGlobal2::DBGrid1DblClick(ui::Component*) { B_OK->Click(); }
void TF_PesquisaGlobal2::DBGrid1KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_RETURN) B_OK->Click();
}
void TF_PesquisaGlobal2::DBGrid1TitleClick(ui::GridColumn* Column) { forms::CliqueTituloConsulta(Column); }
void TF_PesquisaGlobal2::OK1Click(ui::Component*) { B_OK->Click(); }
void TF_PesquisaGlobal2::Cancela1Click(ui::Component*) { B_Cancela->Click(); }
void TF_PesquisaGlobal2::Pesquisar1Click(ui::Component*) { B_Pesquisa->Click(); }
void TF_PesquisaGlobal2::Localizar1Click(ui::Component*) {
    B_Pesquisa->Click();
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}
void TF_PesquisaGlobal2::Word_SearchKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_RETURN) B_Pesquisa->Click();
}
void TF_PesquisaGlobal2::FormShow(ui::Component*) {
    if (Word_Search->CanFocus()) Word_Search->SetFocus();
}
