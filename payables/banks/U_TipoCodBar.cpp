/*
 * Ties the bank's type list, a query the caller passes in, to a second query with the fields of
 * the current type. The constructor hangs the rules on the events of both queries, so they run at
 * insert and post whichever button led there. IdTipo joins the two: it feeds the field query's
 * parameter and the key written to a new field. Adding or changing a field saves a type still
 * being edited, runs the field editor and reloads the grid.
 */
#include "payables/banks/U_TipoCodBar.h"

#include <string>
#include <vector>

#include "payables/banks/RegrasBanco.h"
#include "payables/banks/U_Config_Boleto.h"
#include "payables/banks/U_Config_Boleto.sql.h"
#include "payables/banks/U_TipoCodBar.sql.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal.h"

TF_TipoCodBar::TF_TipoCodBar(ui::Component* AOwner, db::Query* tipos) : TF_DetailGrid2(AOwner) {
    CriaComponentes(this);
    namespace sql = U_TipoCodBar_sql;
    DS_TipoCodBar->SetDataSet(tipos);
    FirstTabField = edtDescricao;
    OnShow = [this](ui::Component* s) { FormShow(s); };
    UPD_ConfigBoleto->InsertSQL().SetText(banco::Sql(sql::UPD_ConfigBoleto_InsertSQL));
    UPD_ConfigBoleto->ModifySQL().SetText(banco::Sql(sql::UPD_ConfigBoleto_ModifySQL));
    UPD_ConfigBoleto->DeleteSQL().SetText(banco::Sql(sql::UPD_ConfigBoleto_DeleteSQL));
    // Exemplo passes no query, and then there is nothing to guard.
    if (tipos)
        tipos->BeforePost = [this](db::DataSet* d) {
            auto q = NovaQuery(U_TipoCodBar_sql::OutroTipoPadrao);
            q->ParamByName("CODIGO_BANCO")->SetAsInteger(d->FieldByName("CODIGO_BANCO")->AsInteger());
            q->ParamByName("ID_TIPO_CODBAR")->SetAsInteger(d->FieldByName("ID_TIPO_CODBAR")->AsInteger());
            q->Open();
            // The count refuses the post only while the box is ticked, so an unticked type is
            // saved although the bank already has a default.
            if (q->FieldByName("QUANTIDADE")->AsInteger() > 0 && chkPadrao->Checked()) {
                ui::MessageDlgCaption(".:: Informação ::.",
                                      "Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este Banco.",
                                      ui::mtInformation, {ui::mbOK}, ui::mbOK);
                core::Abort();
            }
            if (chkPadrao->Checked()) d->FieldByName("CODIGO_BARRA_PADRAO")->SetAsInteger(1);
        };
    // A new field: its key, the type, the barcode kind and the next place in its layout.
    Q_ConfigBoleto->AfterInsert = [this](db::DataSet* d) {
        d->FieldByName("SEQUENCIAL_CONFIG_BOLETO")->SetAsInteger(ProximaSequencia("KORVA_FIN.SQ_CONFIG_BOLETO"));
        d->FieldByName("ID_TIPO_CODBAR")->SetAsInteger(IdTipo());
        d->FieldByName("TIPO")->SetAsInteger(0);
        // The next place is counted within the kind: fields of TIPO 0 at 1, 2 and 5 give 6, even
        // when a field of TIPO 1 is at 7.
        auto q = NovaQuery(U_TipoCodBar_sql::ProximaOrdem);
        q->ParamByName("ID_TIPO_CODBAR")->SetAsInteger(IdTipo());
        q->Open();
        d->FieldByName("ORDEM")->SetAsInteger(q->FieldByName("ORDEM")->AsInteger());
    };
    Q_ConfigBoleto->BeforePost = [](db::DataSet* d) {
        // A null name is checked as an empty string.
        const db::Field* nome = d->FieldByName("NOME_CAMPO");
        if (!banco::ColunaDaModalidade(nome->IsNull() ? std::string() : nome->AsString())) {
            ui::MessageDlg("Nome de Campo Inválido!", ui::mtError, {ui::mbOK}, 0);
            core::Abort();
        }
    };
    campo_ = new TF_Config_Boleto(this, Q_ConfigBoleto);
}

// Gives 0 when the list is absent or closed or its key is null, so callers need no check of their
// own.
std::int64_t TF_TipoCodBar::IdTipo() const {
    if (!MainTable || !MainTable->Active()) return 0;
    const db::Field* f = MainTable->FieldByName("ID_TIPO_CODBAR");
    return f->IsNull() ? 0 : f->AsInteger();
}

void TF_TipoCodBar::AbreCampos() {
    Q_ConfigBoleto->Close();
    Q_ConfigBoleto->ParamByName("ID_TIPO_CODBAR")->SetAsInteger(IdTipo());
    Q_ConfigBoleto->Open();
    if (!Q_ConfigBoleto->IsEmpty()) grdCampos->FullExpand();
}

void TF_TipoCodBar::FormShow(ui::Component* Sender) {
    TF_DetailGrid2::FormShow(Sender);
    AbreCampos();
}

void TF_TipoCodBar::ChamaCadastroConfigBoleto(ui::Component* Sender) {
    if (Sender == btnExclui) {
        if (!Q_ConfigBoleto->Active() || Q_ConfigBoleto->IsEmpty()) return;
        campo_->ExcluiRegistro(Q_ConfigBoleto);
        // Only a browsing list is moved to edit; one already inserting or editing keeps its state.
        if (MainTable && MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
        return;
    }
    // A new type is saved first, so that it exists before its fields.
    if (banco::Editando(MainTable)) {
        Grava();
        if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    }
    if (Sender == btnModifica && (!Q_ConfigBoleto->Active() || Q_ConfigBoleto->IsEmpty())) return;
    // The reload loses the cursor, so the current field's key is kept first. After an addition the
    // cursor therefore returns to the field that was current before it; 0 means there was none.
    const std::int64_t atual = Q_ConfigBoleto->Active() && !Q_ConfigBoleto->IsEmpty()
                                   ? Q_ConfigBoleto->FieldByName("SEQUENCIAL_CONFIG_BOLETO")->AsInteger()
                                   : 0;
    if (Sender == btnAdiciona) campo_->NovoRegistro(Q_ConfigBoleto);
    else campo_->AlteraRegistro(Q_ConfigBoleto);
    AbreCampos();
    if (atual) Q_ConfigBoleto->Locate("SEQUENCIAL_CONFIG_BOLETO", db::Value(atual));
}
