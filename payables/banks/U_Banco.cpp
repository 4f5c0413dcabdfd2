/*
 * The register keeps its query, its grid and one detail editor on the same Q_Banco, so the editor
 * works on the row the list stands on. Defaults for a new bank and the rule run before a post hang
 * on the query itself, so they also apply when the editor inserts or posts. The query opens on the
 * first show, not in the constructor. The button handlers only check permission or an empty list
 * and then pass the work to the editor.
 */
#include "payables/banks/U_Banco.h"

#include <string>
#include <vector>

#include "payables/banks/RegrasBanco.h"
#include "payables/banks/U_Banco.sql.h"
#include "payables/banks/U_Banco_Detalhe.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

TF_Banco* F_Banco = nullptr;

TF_Banco::TF_Banco(ui::Component* AOwner) : TF_EntryGrid2(AOwner) {
    CriaComponentes(this);
    namespace sql = U_Banco_sql;
    Q_Banco->SQL().SetText(banco::Sql(sql::Q_Banco));
    UPD_Banco->InsertSQL().SetText(banco::Sql(sql::UPD_Banco_InsertSQL));
    UPD_Banco->ModifySQL().SetText(banco::Sql(sql::UPD_Banco_ModifySQL));
    UPD_Banco->DeleteSQL().SetText(banco::Sql(sql::UPD_Banco_DeleteSQL));
    Q_Banco->SetCachedUpdates(true);
    Q_Banco->BeforePost = [this](db::DataSet* d) { BeforePost(d); };
    Q_Banco->AfterInsert = [](db::DataSet* d) { banco::PadroesBancoNovo(*d); };
    MainTable = Q_Banco;
    Grid = GridBancos;
    OnShow = [this](ui::Component* s) { FormShow(s); };
    B_Novo->OnClick = [this](ui::Component* s) { B_NovoClick(s); };
    B_Altera->OnClick = [this](ui::Component* s) { B_AlteraClick(s); };
    B_Exclui->OnClick = [this](ui::Component* s) { B_ExcluiClick(s); };
    B_Print->OnClick = [this](ui::Component* s) { B_PrintClick(s); };
    B_Print->SetEnabled(true);
    editor_ = new TF_Banco_Detalhe(this, Q_Banco);
}

TF_Banco::~TF_Banco() = default;

void TF_Banco::FormShow(ui::Component* Sender) {
    TF_EntryGrid2::FormShow(Sender);
    if (!Q_Banco->Active()) Q_Banco->Open();
}

void TF_Banco::BeforePost(db::DataSet* d) { banco::NumeroInicialRemessa(*d); }

void TF_Banco::B_NovoClick(ui::Component*) {
    // The flag is tested here because the button handler is the way into the editor's insert.
    if (NO_Insert) return;
    editor_->NovoRegistro(Q_Banco);
}

void TF_Banco::B_AlteraClick(ui::Component*) {
    // Only an empty list stops this. The editor tests its own NO_Update before its list actions.
    if (Q_Banco->IsEmpty()) return;
    editor_->AlteraRegistro(Q_Banco);
}

void TF_Banco::GridBancosDblClick(ui::Component* Sender) { B_AlteraClick(Sender); }

void TF_Banco::B_ExcluiClick(ui::Component*) {
    if (NO_Delete || Q_Banco->IsEmpty()) return;
    editor_->ExcluiRegistro(Q_Banco);
}

void TF_Banco::B_PrintClick(ui::Component*) { Imprime(2, "Listagem " + Caption()); }
