#include "shell/dialogs/C_PesquisaGlobal5.h"

#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "shell/dialogs/DialogFrame.h"
#include "shell/forms/FormFrame.h"
#include "shell/forms/TitleSort.h"

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

using ui::Make;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(ui::Component* AOwner) : dialogs::JanelaPesquisaSql(AOwner) {
    MontaJanela("F_PesquisaGlobal5", 540, 438);
    ToolBar2 = MontaBarra("ToolBar2");
    B_Localiza = dialogs::BotaoLocaliza(this, ToolBar2);
    MontaBotaoTabela(ToolBar2);

    MontaPainel();
    Word_Search = Make<ui::Edit>(this, "Word_Search", Panel1, {254, 4, 270, 21});
    MontaCombos(dialogs::OperadoresPesquisa5());
    MontaBotaoCaixa(dialogs::RegraCaixa::Maiusculas, 6);
    MontaBotaoCaixa(dialogs::RegraCaixa::Minusculas, 100);
    MontaBotaoCaixa(dialogs::RegraCaixa::Identico, 194);
    // The search box comes first in tab order, as the window's active control.
    Word_Search->SetTabOrder(0);

    MontaConsulta();
    DBGrid1 = dialogs::GradePesquisa(this, DataSource1);

    Localizar1 = MontaMenus("&Localizar", "Localizar1", "Localizar");
    DBGrid1->SetPopupMenu(PopupMenu1);
    Word_Search->SetPopupMenu(PopupMenu2);

    LigaOkCancela();
    B_Localiza->OnClick = [this](ui::Component* s) { B_LocalizaClick(s); };
    DBGrid1->OnDblClick = [this](ui::Component* s) { DBGrid1DblClick(s); };
    DBGrid1->OnTitleClick = [this](ui::Component*, ui::GridColumn* c) { DBGrid1TitleClick(c); };
    Pesquisar1->OnClick = [this](ui::Component* s) { Pesquisar1Click(s); };
    Localizar1->OnClick = [this](ui::Component* s) { Localizar1Click(s); };
    Word_Search->OnKeyDown = [this](ui::Component* s, ui::Word& k, ui::ShiftState sh) { Word_SearchKeyDown(s, k, sh); };
    Word_Search->OnChange = [this](ui::Component* s) { Word_SearchChange(s); };
    OnShow = [this](ui::Component* s) { FormShow(s); };
    Query->AfterOpen = [this](db::DataSet* d) { QueryAfterOpen(d); };
}

Variant TF_PesquisaGlobal5::Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                 pgStyle Style, const std::string& OrderField) {
    dialogs::FechaAoSair fecha(Query);
    Query->Close();
    dialogs::MontaTextoPesquisa(Query->SQL(), SQL);
    if (!core::Trim(OrderField).empty()) Query->SQL().Add("ORDER BY " + forms::CampoEntreAspas(core::Trim(OrderField)));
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

void TF_PesquisaGlobal5::FormShow(ui::Component*) { dialogs::FocoInicial(Tag() == 1, *Word_Search, *DBGrid1); }

void TF_PesquisaGlobal5::DBGrid1DblClick(ui::Component*) { B_OK->Click(); }
void TF_PesquisaGlobal5::DBGrid1TitleClick(ui::GridColumn* Column) { forms::CliqueTituloConsulta(Column); }
void TF_PesquisaGlobal5::Pesquisar1Click(ui::Component*) { B_Localiza->Click(); }
void TF_PesquisaGlobal5::Localizar1Click(ui::Component*) {
    B_Localiza->Click();
    if (Visible() && DBGrid1->CanFocus()) DBGrid1->SetFocus();
}
void TF_PesquisaGlobal5::Word_SearchKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_RETURN) B_Localiza->Click();
}
void TF_PesquisaGlobal5::Word_SearchChange(ui::Component*) { B_Localiza->SetEnabled(!Word_Search->Text().empty()); }

Variant PesquisaComCodigos(const std::string& sql, const std::vector<std::pair<std::string, Variant>>& codigos,
                           int resultado, int campo, int operador) {
    if (!F_PesquisaGlobal5) ui::CreateForm<TF_PesquisaGlobal5>(ui::Application, F_PesquisaGlobal5);
    db::Query* q = F_PesquisaGlobal5->Query;
    q->Close();
    q->SQL().Clear();
    q->SQL().Add(sql);
    for (const auto& [nome, valor] : codigos) {
        if (valor.IsNull()) q->ParamByName(nome)->Clear();
        else q->ParamByName(nome)->SetAsFloat(valor.AsFloat());
    }
    return F_PesquisaGlobal5->Open(sql, resultado, campo, operador, pgWordSearch);
}
