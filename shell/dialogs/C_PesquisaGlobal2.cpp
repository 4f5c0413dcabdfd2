#include "shell/dialogs/C_PesquisaGlobal2.h"

#include "platform/ui/Application.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/DialogFrame.h"
#include "shell/forms/TitleSort.h"

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2& PesquisaGlobal2() {
    if (!F_PesquisaGlobal2) ui::CreateForm<TF_PesquisaGlobal2>(ui::Application, F_PesquisaGlobal2);
    return *F_PesquisaGlobal2;
}

TF_PesquisaGlobal2::TF_PesquisaGlobal2(ui::Component* AOwner) : dialogs::JanelaPesquisaSql(AOwner) {
    CriaComponentes(this);
    for (auto& o : dialogs::OperadoresPesquisa2()) ComboBox2->Items().Add(o);
    // The grid's columns are whatever the caller's statement opens.
    Query->AfterOpen = [this](db::DataSet*) { dialogs::RefazColunas(*DBGrid1); };
}

Variant TF_PesquisaGlobal2::Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                 pgStyle Style) {
    return Open(SQL, {}, ResultField, DefaultField, DefaultOperator, Style);
}

Variant TF_PesquisaGlobal2::Open(const std::string& SQL, const std::vector<std::pair<std::string, Variant>>& Params,
                                 int ResultField, int DefaultField, int DefaultOperator, pgStyle Style) {
    dialogs::FechaAoSair fecha(Query);
    Query->Close();
    dialogs::MontaTextoPesquisa(Query->SQL(), SQL);
    for (const auto& [nome, valor] : Params) AtribuiParametro(Query->ParamByName(nome), valor);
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

void TF_PesquisaGlobal2::DBGrid1DblClick(ui::Component*) { B_OK->Click(); }
void TF_PesquisaGlobal2::DBGrid1KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_RETURN) B_OK->Click();
}
void TF_PesquisaGlobal2::DBGrid1TitleClick(ui::Component*, ui::GridColumn* Column) { forms::CliqueTituloConsulta(Column); }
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
