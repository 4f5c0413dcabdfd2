#include "shell/dialogs/C_PesquisaGlobal.h"

#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "shell/dialogs/DialogFrame.h"
#include "shell/dialogs/PesquisaComum.h"
#include "shell/forms/FormFrame.h"
#include "shell/forms/TitleSort.h"

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

using forms::Make;

TF_PesquisaGlobal::TF_PesquisaGlobal(ui::Component* AOwner) : ui::Form(AOwner) {
    SetName("F_PesquisaGlobal");
    SetCaption("Pesquisa ");
    SetBounds(0, 0, 540, 438);
    SetPosition(ui::TPosition::poScreenCenter);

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
    Label1 = Make<ui::Label>(this, "Label1", Panel1);
    Label1->SetCaption("Modo de Pesquisa:");
    Label1->SetBounds(6, 32, 100, 13);
    Word_Search = Make<ui::Edit>(this, "Word_Search", Panel1);
    Word_Search->SetBounds(6, 4, 420, 21);
    B_Pesquisa = Make<ui::SpeedButton>(this, "B_Pesquisa", Panel1);
    B_Pesquisa->SetCaption("&Pesquisar");
    B_Pesquisa->SetBounds(432, 3, 96, 23);
    RadioButton1 = Make<ui::RadioButton>(this, "RadioButton1", Panel1);
    RadioButton1->SetCaption("Conteúdo");
    RadioButton1->SetHint("Considera o conteúdo do campo para executar a pesquisa");
    RadioButton1->SetBounds(110, 30, 80, 17);
    RadioButton1->SetChecked(true);
    RadioButton2 = Make<ui::RadioButton>(this, "RadioButton2", Panel1);
    RadioButton2->SetCaption("Iniciado por");
    RadioButton2->SetHint("Considera o início do campo para executar a pesquisa");
    RadioButton2->SetBounds(196, 30, 90, 17);
    RadioButton3 = Make<ui::RadioButton>(this, "RadioButton3", Panel1);
    RadioButton3->SetCaption("Finalizado por");
    RadioButton3->SetHint("Considera o final do campo para executar a pesquisa");
    RadioButton3->SetBounds(292, 30, 100, 17);

    Query = Own(dialogs::NovaQueryPesquisa(), "Query");
    DataSource1 = Own(std::make_unique<db::DataSource>(Query), "DataSource1");
    DBGrid1 = dialogs::GradePesquisa(this, DataSource1);

    PopupMenu1 = forms::Popup(this, "PopupMenu1");
    Pesquisar1 = forms::MenuItem(this, PopupMenu1, "Pesquisar1", "&Pesquisar", "F3");
    OK1 = forms::MenuItem(this, PopupMenu1, "OK1", "OK", "Enter");
    Cancela1 = forms::MenuItem(this, PopupMenu1, "Cancela1", "Cancela", "Esc");
    DBGrid1->SetPopupMenu(PopupMenu1);
    SetPopupMenu(PopupMenu1);
    PopupMenu2 = forms::Popup(this, "PopupMenu2");
    Pesquisar2 = forms::MenuItem(this, PopupMenu2, "Pesquisar2", "&Localizar", "Enter");
    Panel1->SetPopupMenu(PopupMenu2);

    B_OK->OnClick = [this](ui::Component* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](ui::Component* s) { B_CancelaClick(s); };
    B_Pesquisa->OnClick = [this](ui::Component* s) { B_PesquisaClick(s); };
    DBGrid1->OnDblClick = [this](ui::Component* s) { DBGrid1DblClick(s); };
    DBGrid1->OnTitleClick = [this](ui::Component*, ui::GridColumn* c) { DBGrid1TitleClick(c); };
    OK1->OnClick = [this](ui::Component* s) { OK1Click(s); };
    Cancela1->OnClick = [this](ui::Component* s) { Cancela1Click(s); };
    Pesquisar1->OnClick = [this](ui::Component* s) { Pesquisar1Click(s); };
    Pesquisar2->OnClick = [this](ui::Component* s) { Pesquisar2Click(s); };
    OnShow = [this](ui::Component* s) { FormShow(s); };
    Query->AfterOpen = [this](db::DataSet*) { dialogs::RefazColunas(*DBGrid1); };
}

Variant TF_PesquisaGlobal::Open() {
    struct Fecha {
        db::Query* q;
        ~Fecha() { q->Close(); }
    } fecha{Query};
    if (ShowModal() != ui::mrOk) return Variant::Null();
    Results.clear();
    for (int i = 1; i <= Query->FieldCount(); ++i) Results.push_back(dialogs::ValorDoCampo(*Query, i));
    return dialogs::ValorDoCampo(*Query, ResultField);
}

Variant TF_PesquisaGlobal::GetResults(int index) const {
    if (index < 1 || index > int(Results.size())) return Variant::Null();
    return Results[size_t(index - 1)];
}

// The typed text goes into the caller's "WordSearch" parameter as a pattern.
void TF_PesquisaGlobal::PreencheParametro() {
    const std::string texto = core::Trim(core::UpperCase(Word_Search->Text()));
    std::string padrao = "%" + texto + "%";
    if (RadioButton2->Checked()) padrao = texto + "%";
    if (RadioButton3->Checked()) padrao = "%" + texto;
    Query->ParamByName("WordSearch")->SetAsString(padrao);
}

void TF_PesquisaGlobal::FormShow(ui::Component*) {
    Pesquisar1->SetEnabled(WordSearch);
    Word_Search->SetText("");
    Panel1->SetVisible(WordSearch);
    if (WordSearch) {
        if (Word_Search->CanFocus()) Word_Search->SetFocus();
        PreencheParametro();
    } else if (DBGrid1->CanFocus()) {
        DBGrid1->SetFocus();
    }
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobal::B_PesquisaClick(ui::Component*) {
    ui::WaitCursor wait;
    Query->Close();
    PreencheParametro();
    Query->Open();
}

void TF_PesquisaGlobal::B_OKClick(ui::Component*) { SetModalResult(ui::mrOk); }
void TF_PesquisaGlobal::B_CancelaClick(ui::Component*) { SetModalResult(ui::mrCancel); }
void TF_PesquisaGlobal::DBGrid1DblClick(ui::Component*) { B_OK->Click(); }
void TF_PesquisaGlobal::DBGrid1TitleClick(ui::GridColumn* Column) { forms::OrdenaGridPesquisa(DBGrid1, Column); }
void TF_PesquisaGlobal::OK1Click(ui::Component*) { B_OK->Click(); }
void TF_PesquisaGlobal::Cancela1Click(ui::Component*) { B_Cancela->Click(); }
void TF_PesquisaGlobal::Pesquisar1Click(ui::Component*) { B_Pesquisa->Click(); }
void TF_PesquisaGlobal::Pesquisar2Click(ui::Component*) {
    B_Pesquisa->Click();
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}
