/*
 * Attaches the complement and remark edits to the opener's pending source, so they show whichever
 * row is current there. OK asks for the instruction code at that moment, reads its complement kind
 * from the database and checks the typed text against it. A failed check returns early with focus
 * back on the complement. Once the check passes, the texts go into the row and the modal result
 * closes the dialog; nothing here posts or cancels the row.
 */
#include "receivables/instructions/U_Instrucao_Titulo_Detalhe.h"

#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "receivables/instructions/InstrucaoTitulo.h"
#include "receivables/instructions/U_Instrucao_Titulo_Detalhe.sql.h"
#include "shell/GlobalSessao.h"

TF_Instrucao_Titulo_Detalhe* F_Instrucao_Titulo_Detalhe = nullptr;

TF_Instrucao_Titulo_Detalhe::TF_Instrucao_Titulo_Detalhe(ui::Component* AOwner, TContextoInstrucaoDetalhe contexto)
    : TFilter(AOwner), contexto_(std::move(contexto)) {
    CriaComponentes(this);
    DBEdit1->SetDataSource(contexto_.pendentes);
    DBMemo_Observacao->SetDataSource(contexto_.pendentes);
}

TF_Instrucao_Titulo_Detalhe* TF_Instrucao_Titulo_Detalhe::Exemplo(ui::Component* AOwner) {
    return new TF_Instrucao_Titulo_Detalhe(AOwner, {});
}

void TF_Instrucao_Titulo_Detalhe::FormShow(ui::Component*) {
    Edit_Data->SetDate(core::DateOf(DataHoraServidor()));
    Edit_Data->SetEnabled(false);
    if (DBEdit1->Enabled() && DBEdit1->Visible()) DBEdit1->SetFocus();
}

void TF_Instrucao_Titulo_Detalhe::B_OKClick(ui::Component*) {
    // A code that is not found leaves the kind empty. Kinds other than "N" and "D" accept any
    // text.
    auto q = NovaQuery(U_Instrucao_Titulo_Detalhe_sql::Q_Verifica_Tipo_Complemento);
    q->ParamByName("codigo_instrucao_cobranca")->SetAsInteger(contexto_.codigoInstrucao ? contexto_.codigoInstrucao() : 0);
    q->Open();
    const std::string tipo = q->IsEmpty() ? std::string() : q->FieldByName("tipo_complemento")->AsString();
    const std::string texto = core::Trim(DBEdit1->Text());
    if (tipo == "N") {
        const auto valor = instrucoes::LeValor(texto);
        if (!valor) {
            ui::MessageDlg("'" + texto + "' não é um valor numérico válido", ui::mtError, {ui::mbOK});
            DBEdit1->SetFocus();
            return;
        }
        // Zero passes; only amounts below it are refused.
        if (*valor < 0) {
            ui::MessageDlg("Não são permitidos valores negativos!", ui::mtError, {ui::mbOK});
            DBEdit1->SetFocus();
            return;
        }
    } else if (tipo == "D") {
        core::TDateTime d = 0;
        if (!core::TryStrToDate(texto, d)) {
            ui::MessageDlg("Data inválida. Por favor, verifique!", ui::mtError, {ui::mbOK});
            DBEdit1->SetFocus();
            return;
        }
    }
    // The typed texts into the pending row (the buttons take no focus, so no edit has
    // handed its text over yet).
    if (db::DataSet* p = contexto_.pendentes ? contexto_.pendentes->DataSet() : nullptr;
        p && (p->State() == db::DataSetState::Insert || p->State() == db::DataSetState::Edit)) {
        // The fields are written only while the row is being inserted or edited. A read-only or
        // disabled complement keeps the value the row already holds, while the remark is written
        // either way.
        if (!DBEdit1->ReadOnly() && DBEdit1->Enabled()) p->FieldByName("COMPLEMENTO")->SetAsString(DBEdit1->Text());
        p->FieldByName("OBSERVACAO")->SetAsString(DBMemo_Observacao->Text());
    }
    SetModalResult(ui::mrOk);
}

void TF_Instrucao_Titulo_Detalhe::B_CancelaClick(ui::Component*) { SetModalResult(ui::mrCancel); }
