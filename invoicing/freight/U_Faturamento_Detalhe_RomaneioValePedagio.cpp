/*
 * Edits the toll vouchers of a load list in a short-lived dialog over a query that the caller
 * keeps. CriaQ_CteValePedagio builds that query and hangs the rules on its events: formats on
 * open, keys on insert, the check of required fields before a post and the write right after it.
 * The insert, modify and delete functions each run the dialog on the query and then reopen it, so
 * the list shows what the database holds. The load list parameter must be set before an insert,
 * because the new row copies it.
 */
#include "invoicing/freight/U_Faturamento_Detalhe_RomaneioValePedagio.h"

#include <memory>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"

// ComDialogo sets this after the dialog is constructed, so it is still null while the constructor
// and FormCreate run.
TF_Faturamento_Detalhe_RomaneioValePedagio* F_Faturamento_Detalhe_RomaneioValePedagio = nullptr;

namespace {

void Linhas(core::StringList& destino, const std::vector<std::string>& linhas) {
    for (const std::string& l : linhas) destino.Add(l);
}

// The dialog lives in its form variable for the call and goes with it, also on an error.
template <class F>
void ComDialogo(ui::Component* owner, F&& f) {
    auto* d = new TF_Faturamento_Detalhe_RomaneioValePedagio(owner);
    F_Faturamento_Detalhe_RomaneioValePedagio = d;
    struct Libera {
        TF_Faturamento_Detalhe_RomaneioValePedagio* d;
        ~Libera() {
            delete d;
            F_Faturamento_Detalhe_RomaneioValePedagio = nullptr;
        }
    } libera{d};
    f(*d);
}

// Closing first makes Open run the statement again with the parameters set at that moment; the
// current row is not restored.
void Reabre(db::Query* q) {
    q->Close();
    q->Open();
}

}  // namespace

TF_Faturamento_Detalhe_RomaneioValePedagio::TF_Faturamento_Detalhe_RomaneioValePedagio(ui::Component* AOwner)
    : TF_DetailGrid5(AOwner) {
    CriaComponentes(this);
    FormCreate(this);
}

void TF_Faturamento_Detalhe_RomaneioValePedagio::FormCreate(ui::Component* Sender) {
    TF_DetailGrid5::FormCreate(Sender);
    FirstTabField = edtCnpjFornecedor;
}

void TF_Faturamento_Detalhe_RomaneioValePedagio::FormShow(ui::Component* Sender) {
    // The lists first, so the lookups find the voucher's codes when they bind.
    Reabre(Q_ViewTipo);
    Reabre(Q_ViewCombinacaoVeicular);
    DS_CteValePedagio->SetDataSet(MainTable);
    TF_DetailGrid5::FormShow(Sender);
}

db::Query* CriaQ_CteValePedagio(ui::Component* owner, const std::string& mascaraCnpj) {
    namespace sql = U_Faturamento_Detalhe_RomaneioValePedagio_sql;
    db::Query* q = NovaQuery(owner, "Q_CteValePedagio", sql::Q_CteValePedagio);
    auto* upd = NovaAtualizacao(owner, "UPD_CteValePedagio", q);
    Linhas(upd->InsertSQL(), sql::UPD_CteValePedagio_InsertSQL);
    Linhas(upd->ModifySQL(), sql::UPD_CteValePedagio_ModifySQL);
    Linhas(upd->DeleteSQL(), sql::UPD_CteValePedagio_DeleteSQL);
    // The handlers run long after this function has returned, so the mask is captured by copy; a
    // captured reference could dangle by then.
    q->AfterOpen = [q, mascaraCnpj](db::DataSet*) {
        q->FieldByName("FORNECEDOR_CNPJ")->SetEditMask(mascaraCnpj);
        q->FieldByName("RESPONSAVEL_CNPJ")->SetEditMask(mascaraCnpj);
        q->FieldByName("VALOR")->SetDisplayFormat("#,0.00");
    };
    q->AfterInsert = [q](db::DataSet*) {
        q->FieldByName("SEQUENCIAL_ROMANEIO")->SetValue(q->ParamByName("SEQUENCIAL_ROMANEIO")->Value());
        q->FieldByName("ID_ROMANEIO_VALE_PEDAGIO")->SetAsInteger(ProximaSequencia("korva_fis.sq_ROMANEIO_VALE_PEDAGIO"));
    };
    q->BeforePost = [q](db::DataSet*) {
        // Only NULL is refused, so a VALOR of 0 passes. Abort raises an exception, which stops the
        // post before AfterPost can write anything.
        for (const char* campo : {"FORNECEDOR_CNPJ", "NUM_COMPROVANTE", "RESPONSAVEL_CNPJ", "VALOR"})
            if (q->FieldByName(campo)->IsNull()) {
                ui::MessageDlg("Todos os campos são de preenchimento obrigatório", ui::mtError, {ui::mbOK});
                core::Abort();
            }
    };
    q->AfterPost = [q](db::DataSet*) {
        // With cached updates a post reaches only the cache. ApplyUpdates sends the row to the
        // database, and CommitUpdates then clears the cache so that it is not sent again.
        q->ApplyUpdates();
        q->CommitUpdates();
    };
    return q;
}

void InsereValePedagio(ui::Component* owner, db::Query* Q_CteValePedagio) {
    ComDialogo(owner, [&](TF_Faturamento_Detalhe_RomaneioValePedagio& d) { d.NovoRegistro(Q_CteValePedagio); });
    Reabre(Q_CteValePedagio);
}

void AlteraValePedagio(ui::Component* owner, db::Query* Q_CteValePedagio) {
    if (!Q_CteValePedagio->Active() || Q_CteValePedagio->IsEmpty()) return;
    ComDialogo(owner, [&](TF_Faturamento_Detalhe_RomaneioValePedagio& d) { d.AlteraRegistro(Q_CteValePedagio); });
    Reabre(Q_CteValePedagio);
}

void ExcluiValePedagio(ui::Component* owner, db::Query* Q_CteValePedagio) {
    if (!Q_CteValePedagio->Active() || Q_CteValePedagio->IsEmpty()) return;
    ComDialogo(owner, [&](TF_Faturamento_Detalhe_RomaneioValePedagio& d) { d.ExcluiRegistro(Q_CteValePedagio); });
    Reabre(Q_CteValePedagio);
}
