#include "shell/dialogs/C_PesquisaGlobal5.h"

#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "shell/dialogs/DialogFrame.h"
#include "shell/forms/FormFrame.h"
#include "shell/forms/TitleSort.h"

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

using forms::Make;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(ui::Component* AOwner) : ui::Form(AOwner) {
    SetName("F_PesquisaGlobal5");
    SetCaption("Pesquisa ");
    SetBounds(0, 0, 540, 438);
    SetPosition(ui::TPosition::poScreenCenter);

    auto t = dialogs::BarraPesquisa(this, "ToolBar2");
    Panel_ToolBar = t.painel;
    ToolBar2 = t.barra;
    B_OK = t.B_OK;
    B_Cancela = t.B_Cancela;
    ToolButton1 = t.divisor;
    B_Localiza = forms::ToolBarButton(this, "B_Localiza", ToolBar2, "&Localizar", "Localiza um registro", 70);
    B_Localiza->SetEnabled(false);
    B_Tabela = forms::ToolBarButton(this, "B_Tabela", ToolBar2, "&Tabela", "", 70);
    B_Tabela->SetVisible(false);

    Panel1 = Make<ui::Panel>(this, "Panel1", this);
    Panel1->SetAlign(ui::TAlign::alTop);
    Panel1->SetHeight(54);
    Word_Search = Make<ui::Edit>(this, "Word_Search", Panel1);
    Word_Search->SetBounds(254, 4, 270, 21);
    ComboBox1 = Make<ui::ComboBox>(this, "ComboBox1", Panel1);
    ComboBox1->SetStyle(ui::TComboBoxStyle::csDropDownList);
    ComboBox1->SetBounds(6, 4, 150, 21);
    ComboBox2 = Make<ui::ComboBox>(this, "ComboBox2", Panel1);
    ComboBox2->SetStyle(ui::TComboBoxStyle::csDropDownList);
    ComboBox2->SetBounds(160, 4, 90, 21);
    for (auto& o : dialogs::OperadoresPesquisa5()) ComboBox2->Items().Add(o);
    RadioMaiuscula = Make<ui::RadioButton>(this, "RadioMaiuscula", Panel1);
    RadioMaiuscula->SetCaption("&Maiúsculas");
    RadioMaiuscula->SetBounds(6, 30, 90, 17);
    RadioMaiuscula->SetChecked(true);
    RadioMinuscula = Make<ui::RadioButton>(this, "RadioMinuscula", Panel1);
    RadioMinuscula->SetCaption("Mi&núsculas");
    RadioMinuscula->SetBounds(100, 30, 90, 17);
    RadioIdentico = Make<ui::RadioButton>(this, "RadioIdentico", Panel1);
    RadioIdentico->SetCaption("&Idêntico");
    RadioIdentico->SetBounds(194, 30, 90, 17);
    // The search box comes first in tab order, as the window's active control.
    Word_Search->SetTabOrder(0);

    Query = Own(dialogs::NovaQueryPesquisa(), "Query");
    DataSource1 = Own(std::make_unique<db::DataSource>(Query), "DataSource1");
    DBGrid1 = dialogs::GradePesquisa(this, DataSource1);

    PopupMenu1 = forms::Popup(this, "PopupMenu1");
    Pesquisar1 = forms::MenuItem(this, PopupMenu1, "Pesquisar1", "&Localizar", "F3");
    OK1 = forms::MenuItem(this, PopupMenu1, "OK1", "OK", "Enter");
    Cancela1 = forms::MenuItem(this, PopupMenu1, "Cancela1", "Cancela", "Esc");
    SetPopupMenu(PopupMenu1);
    DBGrid1->SetPopupMenu(PopupMenu1);
    PopupMenu2 = forms::Popup(this, "PopupMenu2");
    Localizar1 = forms::MenuItem(this, PopupMenu2, "Localizar1", "Localizar", "Enter");
    Word_Search->SetPopupMenu(PopupMenu2);

    B_OK->OnClick = [this](ui::Component* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](ui::Component* s) { B_CancelaClick(s); };
    B_Localiza->OnClick = [this](ui::Component* s) { B_LocalizaClick(s); };
    DBGrid1->OnDblClick = [this](ui::Component* s) { DBGrid1DblClick(s); };
    DBGrid1->OnTitleClick = [this](ui::Component*, ui::GridColumn* c) { DBGrid1TitleClick(c); };
    OK1->OnClick = [this](ui::Component* s) { OK1Click(s); };
    Cancela1->OnClick = [this](ui::Component* s) { Cancela1Click(s); };
    Pesquisar1->OnClick = [this](ui::Component* s) { Pesquisar1Click(s); };
    Localizar1->OnClick = [this](ui::Component* s) { Localizar1Click(s); };
    Word_Search->OnKeyDown = [this](ui::Component* s, ui::Word& k, ui::ShiftState sh) { Word_SearchKeyDown(s, k, sh); };
    Word_Search->OnChange = [this](ui::Component* s) { Word_SearchChange(s); };
    OnShow = [this](ui::Component* s) { FormShow(s); };
    Query->AfterOpen = [this](db::DataSet* d) { QueryAfterOpen(d); };
}

dialogs::RegraCaixa TF_PesquisaGlobal5::Regra() const {
    if (RadioMinuscula->Checked()) return dialogs::RegraCaixa::Minusculas;
    if (RadioIdentico->Checked()) return dialogs::RegraCaixa::Identico;
    return dialogs::RegraCaixa::Maiusculas;
}

Variant TF_PesquisaGlobal5::Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                 pgStyle Style, const std::string& OrderField) {
    struct Fecha {
        db::Query* q;
        ~Fecha() { q->Close(); }
    } fecha{Query};
    Query->Close();
    dialogs::MontaTextoPesquisa(Query->SQL(), SQL);
    if (!core::Trim(OrderField).empty())
        Query->SQL().Add("ORDER BY " + forms::CampoEntreAspas(core::Trim(OrderField)));
    Query->Open();
    if (Style == pgWordSearch) {
        B_Localiza->SetVisible(true);
        Panel1->SetVisible(true);
        Pesquisar1->SetEnabled(true);
        dialogs::PreencheCampos(*ComboBox1, *Query);
        ComboBox1->SetItemIndex(DefaultField - 1);
        // ROWID leaves the list only after the default is chosen, so positions count it.
        for (int i = ComboBox1->Items().Count() - 1; i >= 0; --i)
            if (core::UpperCase(ComboBox1->Items()[i]) == "ROWID") {
                const std::string escolhido = ComboBox1->Text();
                ComboBox1->Items().Delete(i);
                ComboBox1->SetItemIndex(ComboBox1->Items().IndexOf(escolhido));
            }
        ComboBox2->SetItemIndex(DefaultOperator - 1);
        SetTag(1);
    } else {
        B_Localiza->SetVisible(false);
        Panel1->SetVisible(false);
        Pesquisar1->SetEnabled(false);
        SetTag(0);
    }
    if (ShowModal() != ui::mrOk) return Variant::Null();
    return dialogs::ValorDoCampo(*Query, ResultField);
}

void TF_PesquisaGlobal5::B_LocalizaClick(ui::Component*) {
    {
        ui::WaitCursor wait;
        dialogs::AplicaPesquisa(*Query, ComboBox1->Text(), ComboBox2->Text(), Regra(), Word_Search->Text());
    }
    if (Query->IsEmpty()) return;
    Query->First();
    Query->Next();
    if (!Query->Eof()) {
        Query->First();
        return;
    }
    Query->First();
    B_OK->Click();
}

void TF_PesquisaGlobal5::QueryAfterOpen(db::DataSet*) {
    dialogs::RefazColunas(*DBGrid1);
    for (int i = 0; i < DBGrid1->ColumnCount(); ++i)
        if (core::UpperCase(DBGrid1->Columns(i)->FieldName()) == "ROWID") DBGrid1->Columns(i)->SetVisible(false);
}

void TF_PesquisaGlobal5::FormShow(ui::Component*) {
    if (Tag() == 1) {
        if (Word_Search->CanFocus()) {
            Word_Search->SetFocus();
            Word_Search->SelectAll();
        }
    } else if (DBGrid1->CanFocus()) {
        DBGrid1->SetFocus();
    }
}

void TF_PesquisaGlobal5::B_OKClick(ui::Component*) { SetModalResult(ui::mrOk); }
void TF_PesquisaGlobal5::B_CancelaClick(ui::Component*) { SetModalResult(ui::mrCancel); }
void TF_PesquisaGlobal5::DBGrid1DblClick(ui::Component*) { B_OK->Click(); }
void TF_PesquisaGlobal5::DBGrid1TitleClick(ui::GridColumn* Column) { forms::CliqueTituloConsulta(Column); }
void TF_PesquisaGlobal5::OK1Click(ui::Component*) { B_OK->Click(); }
void TF_PesquisaGlobal5::Cancela1Click(ui::Component*) { B_Cancela->Click(); }
void TF_PesquisaGlobal5::Pesquisar1Click(ui::Component*) { B_Localiza->Click(); }
void TF_PesquisaGlobal5::Localizar1Click(ui::Component*) {
    B_Localiza->Click();
    if (Visible() && DBGrid1->CanFocus()) DBGrid1->SetFocus();
}
void TF_PesquisaGlobal5::Word_SearchKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_RETURN) B_Localiza->Click();
}
void TF_PesquisaGlobal5::Word_SearchChange(ui::Component*) { B_Localiza->SetEnabled(!Word_Search->Text().empty()); }
