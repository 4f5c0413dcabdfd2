/*
 * One layout field is edited here, and its name is checked against the payment-modality columns
 * that banco supplies. The same column set feeds the search, so a picked name comes from the list
 * that typed names are checked against.
 */
#include "payables/banks/U_Config_Boleto.h"

#include <string>

#include "payables/banks/RegrasBanco.h"
#include "platform/core/Text.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"

TF_Config_Boleto::TF_Config_Boleto(ui::Component* AOwner, db::Query* campos) : TF_DetailGrid2(AOwner) {
    CriaComponentes(this);
    DS_ConfigBoleto->SetDataSet(campos);
    FirstTabField = edtCampo;
}

void TF_Config_Boleto::edtCampoExit(ui::Component*) {
    if (!MainTable || !MainTable->Active()) return;
    const std::string nome = edtCampo->Text();
    // An empty name is left without a message, so the user can move through the form.
    if (nome.empty()) return;
    if (!banco::ColunaDaModalidade(nome)) {
        // Only the message: the save refuses the row.
        ui::MessageDlg("Nome de Campo Inválido!", ui::mtError, {ui::mbOK}, 0);
        return;
    }
    db::Field* descricao = MainTable->FieldByName("DESCRICAO");
    // Only a new row with an empty description is filled in; an existing text is kept.
    if (MainTable->State() == db::DataSetState::Insert && (descricao->IsNull() || descricao->AsString().empty()))
        descricao->SetAsString(nome);
}

void TF_Config_Boleto::edtCampoKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == 114) btnPesquisaCampoClick(btnPesquisaCampo);
}

void TF_Config_Boleto::btnPesquisaCampoClick(ui::Component*) {
    edtCampo->SetFocus();
    // The columns come from the table itself; each is an identifier the database gave.
    std::string sql;
    // The search takes a statement, so the list is turned into one. Columns A and B give two
    // one-row SELECTs with UNION ALL between them, and the first gets no separator.
    for (const std::string& c : banco::ColunasDaModalidade())
        sql += (sql.empty() ? "" : "\nUNION ALL\n") + std::string("SELECT /*PRG# 3496*/ '") + c +
               "' \"Nome do Campo\" FROM DUAL";
    if (sql.empty()) return;
    const Variant v = banco::Pesquisa(sql, 1, false);
    if (v.IsNull() || v.IsEmpty()) return;
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    MainTable->FieldByName("NOME_CAMPO")->SetAsString(v.AsString());
}
