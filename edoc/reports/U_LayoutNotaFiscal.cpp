/*
 * Keeps the list of note layouts and passes every change of a row to one detail form. The
 * constructor loads the select and the three update statements into the dataset and its update
 * object, then wires the buttons. New, Change and Delete each hand MainTable to the detail form,
 * so both forms work on the same current row. Showing the window reads the list afresh.
 */
#include "edoc/reports/U_LayoutNotaFiscal.h"

#include "edoc/reports/U_LayoutNotaFiscal.sql.h"
#include "edoc/reports/U_LayoutNotaFiscalDetalhe.h"
#include "platform/db/Field.h"
#include "platform/print/PaperForms.h"
#include "shell/GlobalSessao.h"

TF_LayoutNotaFiscal* F_LayoutNotaFiscal = nullptr;

namespace {

// Appends without clearing, so a second call on the same list would add the statement twice.
void Linhas(core::StringList& destino, const std::vector<std::string>& linhas) {
    for (const std::string& l : linhas) destino.Add(l);
}

}  // namespace

TF_LayoutNotaFiscal::TF_LayoutNotaFiscal(ui::Component* AOwner) : TF_EntryGrid5(AOwner) {
    // Comes first, because the lines below use the components it creates.
    CriaComponentes(this);
    Grid = GridLayouts;
    Linhas(MainTable->SQL(), U_LayoutNotaFiscal_sql::MainTable);
    Linhas(UPD_MainTable->InsertSQL(), U_LayoutNotaFiscal_sql::UPD_MainTable_InsertSQL);
    Linhas(UPD_MainTable->ModifySQL(), U_LayoutNotaFiscal_sql::UPD_MainTable_ModifySQL);
    Linhas(UPD_MainTable->DeleteSQL(), U_LayoutNotaFiscal_sql::UPD_MainTable_DeleteSQL);
    MainTable->SetCachedUpdates(true);
    // The key is filled as soon as a row is inserted, so the new row carries its number before it
    // is saved.
    MainTable->AfterInsert = [this](db::DataSet*) {
        MainTable->FieldByName("ID_LAYOUT_NOTA_FISCAL")->SetAsInteger(ProximaSequencia("KORVA_FIS.SQ_LAYOUT_NOTA_FISCAL"));
    };
    B_Pesquisa_Principal->SetVisible(false);
    B_Localiza->SetVisible(false);
    B_Print->SetVisible(false);
    B_Filtro->SetVisible(false);
    B_Novo->OnClick = [this](ui::Component* s) { B_NovoClick(s); };
    B_Altera->OnClick = [this](ui::Component* s) { B_AlteraClick(s); };
    B_Exclui->OnClick = [this](ui::Component* s) { B_ExcluiClick(s); };
    OnShow = [this](ui::Component* s) { FormShow(s); };
    // One detail form serves all three commands; their handlers use the pointer without testing
    // it.
    detalhe_ = new TF_LayoutNotaFiscalDetalhe(this);
}

TF_LayoutNotaFiscal::~TF_LayoutNotaFiscal() = default;

void TF_LayoutNotaFiscal::FormShow(ui::Component* Sender) {
    MainTable->Close();
    MainTable->Open();
    TF_EntryGrid5::FormShow(Sender);
}

void TF_LayoutNotaFiscal::B_NovoClick(ui::Component*) { detalhe_->NovoRegistro(MainTable); }

void TF_LayoutNotaFiscal::B_AlteraClick(ui::Component*) {
    // With the list closed or empty there is no current row to change, so the click does nothing.
    if (!MainTable->Active() || MainTable->IsEmpty()) return;
    detalhe_->AlteraRegistro(MainTable);
}

void TF_LayoutNotaFiscal::B_ExcluiClick(ui::Component*) {
    if (!MainTable->Active() || MainTable->IsEmpty()) return;
    detalhe_->ExcluiRegistro(MainTable);
}

void TF_LayoutNotaFiscal::GridLayoutsDblClick(ui::Component* Sender) { B_AlteraClick(Sender); }

// Takes whole centimetres: 18 by 18 is passed on as 180.0 by 180.0. It uses no state of the list.
void TF_LayoutNotaFiscal::SetCustomForm(const std::string& FormName, int width, int height,
                                        const std::string& impressora) {
    // Centimetres, as the callers give them; the spooler's size is in millimetres.
    print::SetPaperForm(impressora, {FormName, width * 10.0, height * 10.0});
}
