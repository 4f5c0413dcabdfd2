#include "shell/dialogs/C_PesquisaGlobal.h"

#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "shell/dialogs/DialogFrame.h"
#include "shell/dialogs/PesquisaComum.h"
#include "shell/forms/TitleSort.h"

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

TF_PesquisaGlobal& PesquisaGlobal() {
    if (!F_PesquisaGlobal) ui::CreateForm<TF_PesquisaGlobal>(ui::Application, F_PesquisaGlobal);
    return *F_PesquisaGlobal;
}

TF_PesquisaGlobal::TF_PesquisaGlobal(ui::Component* AOwner) : dialogs::JanelaPesquisa(AOwner) {
    CriaComponentes(this);
    // The grid's columns are whatever the caller's statement opens.
    Query->AfterOpen = [this](db::DataSet*) { dialogs::RefazColunas(*DBGrid1); };
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() {
    if (F_PesquisaGlobal == this) F_PesquisaGlobal = nullptr;
}

TF_PesquisaGlobal* TF_PesquisaGlobal::Exemplo(ui::Component* AOwner) {
    auto* f = new TF_PesquisaGlobal(AOwner);
    for (const auto& linha : C_PesquisaGlobal_sql::EXEMPLO) f->Query->SQL().Add(linha);
    return f;
}

Variant TF_PesquisaGlobal::Open() {
    dialogs::FechaAoSair fecha(Query);
    if (ShowModal() != ui::mrOk) return Variant::Null();
    Results.clear();
    for (int i = 1; i <= Query->FieldCount(); ++i) Results.push_back(dialogs::ValorDoCampo(*Query, i));
    return dialogs::ValorDoCampo(*Query, ResultField);
}

Variant TF_PesquisaGlobal::Pesquisa(const std::vector<std::string>& sql, int resultado, bool palavras) {
    Query->Close();
    Query->SQL().Clear();
    for (const std::string& l : sql) Query->SQL().Add(l);
    WordSearch = palavras;
    ResultField = resultado;
    return Open();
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
void TF_PesquisaGlobal::DBGrid1TitleClick(ui::Component*, ui::GridColumn* Column) {
    forms::OrdenaGridPesquisa(DBGrid1, Column);
}
void TF_PesquisaGlobal::Pesquisar1Click(ui::Component*) { B_Pesquisa->Click(); }
void TF_PesquisaGlobal::Pesquisar2Click(ui::Component*) {
    B_Pesquisa->Click();
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}
