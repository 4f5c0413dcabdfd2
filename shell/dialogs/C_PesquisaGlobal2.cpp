#include "shell/dialogs/C_PesquisaGlobal2.h"

#include "platform/ui/Application.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/DialogFrame.h"
#include "shell/forms/FormFrame.h"
#include "shell/forms/TitleSort.h"

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

using ui::Make;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(ui::Component* AOwner) : dialogs::JanelaPesquisaSql(AOwner) {
    MontaJanela("F_PesquisaGlobal2", 540, 438);
    SetKeyPreview(true);
    ToolBar1 = MontaBarra("ToolBar1");
    MontaBotaoTabela(ToolBar1);

    MontaPainel();
    B_Pesquisa = Make<ui::SpeedButton>(this, "B_Pesquisa", Panel1, "&Pesquisar", {440, 4, 90, 22});
    MontaCombos(dialogs::OperadoresPesquisa2());
    Word_Search = Make<ui::Edit>(this, "Word_Search", Panel1, {254, 4, 180, 21});
    MontaBotaoCaixa(dialogs::RegraCaixa::Minusculas, 6);
    MontaBotaoCaixa(dialogs::RegraCaixa::Maiusculas, 100);
    MontaBotaoCaixa(dialogs::RegraCaixa::Identico, 194);

    MontaConsulta();
    DBGrid1 = dialogs::GradePesquisa(this, DataSource1);

    Localizar1 = MontaMenus("&Pesquisar", "Localizar1", "&Localizar");
    DBGrid1->SetPopupMenu(PopupMenu1);
    Panel1->SetPopupMenu(PopupMenu2);

    LigaOkCancela();
    B_Pesquisa->OnClick = [this](ui::Component* s) { B_PesquisaClick(s); };
    DBGrid1->OnDblClick = [this](ui::Component* s) { DBGrid1DblClick(s); };
    DBGrid1->OnKeyDown = [this](ui::Component* s, ui::Word& k, ui::ShiftState sh) { DBGrid1KeyDown(s, k, sh); };
    DBGrid1->OnTitleClick = [this](ui::Component*, ui::GridColumn* c) { DBGrid1TitleClick(c); };
    Pesquisar1->OnClick = [this](ui::Component* s) { Pesquisar1Click(s); };
    Localizar1->OnClick = [this](ui::Component* s) { Localizar1Click(s); };
    Word_Search->OnKeyDown = [this](ui::Component* s, ui::Word& k, ui::ShiftState sh) { Word_SearchKeyDown(s, k, sh); };
    OnShow = [this](ui::Component* s) { FormShow(s); };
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
void TF_PesquisaGlobal2::DBGrid1TitleClick(ui::GridColumn* Column) { forms::CliqueTituloConsulta(Column); }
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
