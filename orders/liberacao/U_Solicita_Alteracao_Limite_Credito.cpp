/*
 * Keeps the credit-limit requests of a date range in one data set and gives each new one its
 * starting values. The constructor loads the statements, hooks the data set's events and creates
 * the editor, which works on this same data set. Showing the form binds the period before the base
 * form's show runs. Changes are cached, so a posted request reaches the database when the updates
 * are applied.
 */
#include "orders/liberacao/U_Solicita_Alteracao_Limite_Credito.h"

#include "orders/liberacao/U_Solicita_Alteracao_Limite_Credito.sql.h"
#include "orders/liberacao/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"
#include "platform/core/DateTime.h"
#include "platform/db/Field.h"
#include "shell/GlobalSessao.h"

TF_Solicita_Alteracao_Limite_Credito* F_Solicita_Alteracao_Limite_Credito = nullptr;

namespace sql = U_Solicita_Alteracao_Limite_Credito_sql;

namespace {

void Linhas(core::StringList& destino, const std::vector<std::string>& linhas) {
    for (const std::string& l : linhas) destino.Add(l);
}

}  // namespace

TF_Solicita_Alteracao_Limite_Credito::TF_Solicita_Alteracao_Limite_Credito(ui::Component* AOwner)
    : TF_EntryGrid5(AOwner) {
    CriaComponentes(this);
    Grid = DBGrid1;
    Linhas(MainTable->SQL(), sql::MainTable);
    Linhas(UPD_MainTable->InsertSQL(), sql::UPD_MainTable_InsertSQL);
    Linhas(UPD_MainTable->ModifySQL(), sql::UPD_MainTable_ModifySQL);
    Linhas(UPD_MainTable->DeleteSQL(), sql::UPD_MainTable_DeleteSQL);
    // With cached updates a post stays in memory; ApplyUpdates sends it through the statements
    // loaded above.
    MainTable->SetCachedUpdates(true);
    MainTable->AfterInsert = [this](db::DataSet* d) { MainTableAfterInsert(d); };
    MainTable->AfterOpen = [this](db::DataSet* d) { MainTableAfterOpenSolicitacao(d); };
    OnShow = [this](ui::Component* s) { FormShow(s); };
    // The editor goes with the list, so a request's editor never outlives it.
    detalhe_ = new TF_Solicita_Alteracao_Limite_Credito_Detalhe(this, this);
    // DateOf drops the time, so both boxes start at today's midnight; FormShow adds a day to the
    // end, making 13/03 run up to 14/03 00:00.
    const double hoje = core::DateOf(core::Now());
    DataInicio->SetDate(hoje);
    DataFinal->SetDate(hoje);
}

TF_Solicita_Alteracao_Limite_Credito::~TF_Solicita_Alteracao_Limite_Credito() = default;

void TF_Solicita_Alteracao_Limite_Credito::FormShow(ui::Component* Sender) {
    // Every customer's requests of the period in the date boxes.
    MainTable->Close();
    MainTable->ParamByName("codigo_cliente")->SetAsInteger(0);
    MainTable->ParamByName("DATA_INICIO")->SetAsDateTime(DataInicio->Date());
    // The last day counts whole.
    MainTable->ParamByName("DATA_FINAL")->SetAsDateTime(DataFinal->Date() + 1);
    TF_EntryGrid5::FormShow(Sender);
}

void TF_Solicita_Alteracao_Limite_Credito::MainTableAfterInsert(db::DataSet* d) {
    // The key is taken at insert, so the record has it before the post; a cancelled request leaves
    // a gap in the sequence.
    d->FieldByName("ID_LIMITE_SOLICITACAO")->SetAsInteger(ProximaSequencia("KORVA_FIN.SQ_LIMITE_SOLICITACAO"));
    d->FieldByName("DATA")->SetAsDateTime(DataHoraServidor());
    d->FieldByName("USUARIO")->SetAsString(UsuarioAtual());
    d->FieldByName("SITUACAO")->SetAsString("P");
    d->FieldByName("INFO_SITUACAO")->SetAsString("Pendente");
    // Code and text go in pairs; the editor's DadosCliente path replaces both.
    d->FieldByName("ORIGEM")->SetAsString("MA");
    d->FieldByName("ORIGEM_SOLICITACAO")->SetAsString("Manual");
}

// Takes the data set's AfterOpen slot, so it must call the base handler itself.
void TF_Solicita_Alteracao_Limite_Credito::MainTableAfterOpenSolicitacao(db::DataSet* d) {
    d->FieldByName("VALOR_SOLICITADO")->SetDisplayFormat("###,###,##0.00");
    d->FieldByName("VALOR_APROVADO")->SetDisplayFormat("###,###,##0.00");
    MainTableAfterOpen(d);
}
