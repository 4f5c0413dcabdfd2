/*
 * Shows the remarks of one document and saves the memo's text to every document of the selection.
 * B_GravaClick calls gravaObservacoes, which picks the writer by the TIPO of the open query; the
 * writer asks when several rows are selected and leaves the updates to GravaNaSelecao. The two
 * datasets are borrowed, so the caller must keep them alive until the dialog is gone.
 */
#include "edoc/window/U_eDocObservacao.h"

#include "edoc/window/U_eDocObservacao.sql.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"

TF_eDocObservacao* F_eDocObservacao = nullptr;

TF_eDocObservacao::TF_eDocObservacao(ui::Component* AOwner, db::Query* observacoes, db::DataSet* selecao)
    : TF_Single_Form5(AOwner), observacoes_(observacoes), selecao_(selecao) {
    CriaComponentes(this);
    DS_Observacoes->SetDataSet(observacoes_);
}

void TF_eDocObservacao::FormShow(ui::Component*) {
    bool cancelada = false;
    if (selecao_ && selecao_->Active() && !selecao_->IsEmpty()) {
        // Only the first row decides: "C" there makes the memo read-only, whatever the situation
        // of the others.
        selecao_->First();
        cancelada = selecao_->FieldByName("SITUACAO")->AsString() == "C";
    }
    // A manifest's remarks have no writer: they are shown, never taken as edited.
    const bool semGravacao = observacoes_ && observacoes_->Active() && !observacoes_->IsEmpty() &&
                             observacoes_->FieldByName("TIPO")->AsString() == "mdf";
    DBMemo1->SetReadOnly(cancelada || semGravacao);
    if (DBMemo1->CanFocus()) DBMemo1->SetFocus();
    // Puts the caret after the existing text, so typing adds to the remarks.
    DBMemo1->SetSelStart(int(DBMemo1->Text().size()));
}

void TF_eDocObservacao::B_GravaClick(ui::Component*) {
    // The dialog closes whether or not the save went through: its message said why.
    struct Fecha {
        TF_eDocObservacao& f;
        ~Fecha() { f.Close(); }
    } fecha{*this};
    gravaObservacoes();
}

void TF_eDocObservacao::gravaObservacoes() {
    if (!observacoes_ || !observacoes_->Active() || observacoes_->IsEmpty()) return;
    const std::string tipo = observacoes_->FieldByName("TIPO")->AsString();
    // "ne" and "ns" share one writer and differ only in the statement it runs, for entry or exit
    // notes.
    if (tipo == "ne") gravarObservacao(false);
    else if (tipo == "ns") gravarObservacao(true);
    else if (tipo == "ct") gravarObservacaoCTe();
    // Remarks of other documents (a manifest's) have no writer: they are never put into notes.
}

// chave names both the field read from the selection and the parameter filled in the statement, so
// the two must match, as ID_CTE does for a CT-e. The selection is left past its last row.
void TF_eDocObservacao::GravaNaSelecao(const std::vector<std::string>& sql, db::DataSet& selecao, const char* chave,
                                       const std::string& texto) {
    auto q = NovaQuery(sql);
    db::Transaction t(*q->Database());
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        q->ParamByName("OBSERVACOES")->SetAsString(texto);
        q->ParamByName(chave)->SetAsInteger(selecao.FieldByName(chave)->AsInteger());
        q->ExecSQL();
    }
    // Reached only when every update went through; an exception on any row skips it and goes to
    // the caller.
    t.Commit();
}

// The same text on every selected CT-e (the selection's ID_CTE), one question when there
// are several.
void TF_eDocObservacao::gravarObservacaoCTe() {
    if (!selecao_ || !selecao_->Active()) return;
    // Going to the last row makes the dataset fetch everything, so that RecordCount below covers
    // the whole selection and not just the rows read so far.
    selecao_->Last();
    selecao_->First();
    if (selecao_->RecordCount() > 1 &&
        ui::MessageDlgCaption("Atenção",
                              "Atenção! Existe mais de uma CTe selecionada. Esta observação será aplicada em todas "
                              "CTe´s selecionadas.\rCofirma a operação?",
                              ui::mtWarning, {ui::mbYes, ui::mbNo}, ui::mbNo) != ui::mrYes)
        return;
    const std::string texto = DBMemo1->Text();
    try {
        GravaNaSelecao(U_eDocObservacao_sql::GravaObservacaoCTe, *selecao_, "ID_CTE", texto);
    } catch (const std::exception& e) {
        ui::MessageDlg(std::string("Problemas ao gravar Observações!\r") + e.what(), ui::mtError, {ui::mbOK});
    }
}

void TF_eDocObservacao::gravarObservacao(bool saida) {
    if (!selecao_ || !selecao_->Active()) return;
    // Fetches all rows before they are counted, as for the CT-e.
    selecao_->Last();
    selecao_->First();
    if (selecao_->RecordCount() > 1 &&
        ui::MessageDlgCaption("Atenção",
                              "Atenção! Existe mais de uma NFe selecionada. Esta observação será aplicada em todas "
                              "NFe´s selecionadas.\rCofirma a operação?",
                              ui::mtWarning, {ui::mbYes, ui::mbNo}, ui::mbNo) != ui::mrYes)
        return;
    const std::string texto = DBMemo1->Text();
    try {
        GravaNaSelecao(
            saida ? U_eDocObservacao_sql::GravaObservacaoSaida : U_eDocObservacao_sql::GravaObservacaoEntrada,
            *selecao_, "ID_NOTA_FISCAL", texto);
    } catch (const std::exception& e) {
        ui::MessageDlg(std::string("Problemas ao gravar Observações!\r") + e.what(), ui::mtError, {ui::mbOK});
    }
}
