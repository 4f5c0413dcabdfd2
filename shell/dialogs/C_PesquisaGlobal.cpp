#include "shell/dialogs/C_PesquisaGlobal.h"

#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "shell/dialogs/DialogFrame.h"
#include "shell/dialogs/PesquisaComum.h"
#include "shell/forms/FormFrame.h"
#include "shell/forms/TitleSort.h"

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

using ui::Make;

TF_PesquisaGlobal::TF_PesquisaGlobal(ui::Component* AOwner) : dialogs::JanelaPesquisa(AOwner) {
    MontaJanela("F_PesquisaGlobal", 540, 438);
    ToolBar1 = MontaBarra("ToolBar1");
    MontaBotaoTabela(ToolBar1);

    MontaPainel();
    Label1 = Make<ui::Label>(this, "Label1", Panel1, "Modo de Pesquisa:", {6, 32, 100, 13});
    Word_Search = Make<ui::Edit>(this, "Word_Search", Panel1, {6, 4, 420, 21});
    B_Pesquisa = Make<ui::SpeedButton>(this, "B_Pesquisa", Panel1, "&Pesquisar", {432, 3, 96, 23});
    RadioButton1 = Make<ui::RadioButton>(this, "RadioButton1", Panel1, "Conteúdo", {110, 30, 80, 17});
    RadioButton1->SetHint("Considera o conteúdo do campo para executar a pesquisa");
    RadioButton1->SetChecked(true);
    RadioButton2 = Make<ui::RadioButton>(this, "RadioButton2", Panel1, "Iniciado por", {196, 30, 90, 17});
    RadioButton2->SetHint("Considera o início do campo para executar a pesquisa");
    RadioButton3 = Make<ui::RadioButton>(this, "RadioButton3", Panel1, "Finalizado por", {292, 30, 100, 17});
    RadioButton3->SetHint("Considera o final do campo para executar a pesquisa");

    MontaConsulta();
    DBGrid1 = dialogs::GradePesquisa(this, DataSource1);

    Pesquisar2 = MontaMenus("&Pesquisar", "Pesquisar2", "&Localizar");
    DBGrid1->SetPopupMenu(PopupMenu1);
    Panel1->SetPopupMenu(PopupMenu2);

    LigaOkCancela();
    B_Pesquisa->OnClick = [this](ui::Component* s) { B_PesquisaClick(s); };
    DBGrid1->OnDblClick = [this](ui::Component* s) { DBGrid1DblClick(s); };
    DBGrid1->OnTitleClick = [this](ui::Component*, ui::GridColumn* c) { DBGrid1TitleClick(c); };
    Pesquisar1->OnClick = [this](ui::Component* s) { Pesquisar1Click(s); };
    Pesquisar2->OnClick = [this](ui::Component* s) { Pesquisar2Click(s); };
    OnShow = [this](ui::Component* s) { FormShow(s); };
    Query->AfterOpen = [this](db::DataSet*) { dialogs::RefazColunas(*DBGrid1); };
}

Variant TF_PesquisaGlobal::Open() {
    dialogs::FechaAoSair fecha(Query);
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

void TF_PesquisaGlobal::DBGrid1DblClick(ui::Component*) { B_OK->Click(); }
void TF_PesquisaGlobal::DBGrid1TitleClick(ui::GridColumn* Column) { forms::OrdenaGridPesquisa(DBGrid1, Column); }
void TF_PesquisaGlobal::Pesquisar1Click(ui::Component*) { B_Pesquisa->Click(); }
void TF_PesquisaGlobal::Pesquisar2Click(ui::Component*) {
    B_Pesquisa->Click();
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}
