#include "korvamod/C_PesquisaGlobalXE.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "shell/dialogs/DialogFrame.h"
#include "shell/forms/TitleSort.h"

TF_PesquisaGlobalXE* F_PesquisaGlobalXE = nullptr;

TF_PesquisaGlobalXE::TF_PesquisaGlobalXE(ui::Component* AOwner) : dialogs::JanelaPesquisaSql(AOwner) {
    CriaComponentes(this);
    for (auto& o : dialogs::OperadoresPesquisa5()) ComboBox2->Items().Add(o);
}

void TF_PesquisaGlobalXE::Open(const std::string& SQL, int ResultField, Variant& Result, const std::string& OrderField,
                               pgStyle Style, int DefaultOperator, int DefaultField) {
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
        for (int i = ComboBox1->Items().Count() - 1; i >= 0; --i)
            if (core::UpperCase(ComboBox1->Items()[i]) == "ROWID") {
                const std::string escolhido = ComboBox1->Text();
                ComboBox1->Items().Delete(i);
                ComboBox1->SetItemIndex(ComboBox1->Items().IndexOf(escolhido));
                break;
            }
        ComboBox2->SetItemIndex(DefaultOperator - 1);
        SetTag(1);
    } else {
        B_Localiza->SetVisible(false);
        Panel1->SetVisible(false);
        Pesquisar1->SetEnabled(false);
        SetTag(0);
    }
    Result = ShowModal() == ui::mrOk ? dialogs::ValorDoCampo(*Query, ResultField) : Variant::Null();
}

void TF_PesquisaGlobalXE::B_LocalizaClick(ui::Component*) {
    {
        ui::WaitCursor wait;
        dialogs::AplicaPesquisa(*Query, ComboBox1->Text(), ComboBox2->Text(), Regra(), core::Trim(Word_Search->Text()));
    }
    if (Query->IsEmpty()) return;
    if (Query->RecordCount() == 1) {
        B_OK->Click();
        return;
    }
    // Several rows: back to the first, and the dialog stays open.
    Query->First();
    core::Abort();
}

void TF_PesquisaGlobalXE::DBGrid1TitleClick(ui::Component*, ui::GridColumn* Column) {
    if (!Column) return;
    ui::WaitCursor wait;
    core::StringList& sql = Query->SQL();
    int marcador = -1;
    for (int i = 0; i < sql.Count(); ++i)
        if (sql[i].find("/* Clausula ORDER BY */") != std::string::npos) marcador = i;
    if (marcador < 0) return;
    while (sql.Count() > marcador) sql.Delete(sql.Count() - 1);
    sql.Add("/* Clausula ORDER BY */");
    sql.Add("ORDER BY " + forms::CampoEntreAspas(Column->FieldName()));
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobalXE::QueryAfterOpen(db::DataSet*) {
    dialogs::RefazColunas(*DBGrid1);
    for (int i = 0; i < DBGrid1->ColumnCount(); ++i)
        if (core::UpperCase(DBGrid1->Columns(i)->FieldName()) == "ROWID") DBGrid1->Columns(i)->SetVisible(false);
}

void TF_PesquisaGlobalXE::FormShow(ui::Component*) { dialogs::FocoInicial(Tag() == 1, *Word_Search, *DBGrid1); }
void TF_PesquisaGlobalXE::DBGrid1DblClick(ui::Component*) { B_OK->Click(); }
void TF_PesquisaGlobalXE::Pesquisar1Click(ui::Component*) { B_Localiza->Click(); }
void TF_PesquisaGlobalXE::Localizar1Click(ui::Component*) {
    B_Localiza->Click();
    if (Visible() && DBGrid1->CanFocus()) DBGrid1->SetFocus();
}
void TF_PesquisaGlobalXE::Word_SearchKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_RETURN) B_Localiza->Click();
}
void TF_PesquisaGlobalXE::Word_SearchChange(ui::Component*) { B_Localiza->SetEnabled(!Word_Search->Text().empty()); }
