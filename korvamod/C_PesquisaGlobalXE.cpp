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
    AbreConsulta(SQL, OrderField, Style == pgWordSearch, *B_Localiza, DefaultField, DefaultOperator);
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

void TF_PesquisaGlobalXE::QueryAfterOpen(db::DataSet*) { dialogs::ColunasDaPesquisa(*DBGrid1); }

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
