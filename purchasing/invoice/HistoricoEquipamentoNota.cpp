/*
 * Keeps the rows of Q_HistoricoEquip tied to the invoice positioned in the header dataset, whose
 * key is read afresh at each use. The buttons hand that dataset to Editor for adding, changing and
 * deleting, while the dataset hooks fill a new row's keys and refuse an asset the invoice has no
 * entry for. Adding first saves the header through the callback in contexto_.
 */
#include "purchasing/invoice/HistoricoEquipamentoNota.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/invoice/HistoricoEquipamentoNota.sql.h"
#include "purchasing/invoice/LinhasSql.h"
#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_Historico_Equipamento_Novo.h"
#include "shell/GlobalSessao.h"

THistoricoEquipamentoNota::THistoricoEquipamentoNota(ui::Component* dono, ui::WinControl* pagina,
                                                     TContextoHistoricoEquipamentoNota contexto)
    : contexto_(std::move(contexto)) {
    CriaComponentes(this, dono, pagina);
    compras::CarregaSql(Upd_HistoricoEquip->InsertSQL(), HistoricoEquipamentoNota_sql::Upd_HistoricoEquip_InsertSQL);
    compras::CarregaSql(Upd_HistoricoEquip->ModifySQL(), HistoricoEquipamentoNota_sql::Upd_HistoricoEquip_ModifySQL);
    compras::CarregaSql(Upd_HistoricoEquip->DeleteSQL(), HistoricoEquipamentoNota_sql::Upd_HistoricoEquip_DeleteSQL);
    Editor = new TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo(dono, contexto_.cabecalho);
}

THistoricoEquipamentoNota::~THistoricoEquipamentoNota() = default;

std::int64_t THistoricoEquipamentoNota::Chave() const {
    return contexto_.cabecalho->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsInteger();
}

void THistoricoEquipamentoNota::Abre() {
    Q_HistoricoEquip->Close();
    Q_HistoricoEquip->ParamByName("sequencial_nota_entrada")->SetAsInteger(Chave());
    Q_HistoricoEquip->Open();
}

// Links the new row to the invoice and draws its own number from the sequence before the user
// fills in anything.
void THistoricoEquipamentoNota::Q_HistoricoEquipAfterInsert(db::DataSet* DataSet) {
    DataSet->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(Chave());
    DataSet->FieldByName("ID_HISTORICO_NOTA_EQUIPAMENTO")
        ->SetAsInteger(ProximaSequencia("KORVA_MAT.SQ_HISTORICO_NOTA_EQUIPAMENTO"));
}

// The asset is looked up on every post, edits included, so a changed asset is tested like a new
// one. An empty result aborts and the row stays unposted.
void THistoricoEquipamentoNota::Q_HistoricoEquipBeforePost(db::DataSet* DataSet) {
    const db::Field* bem = DataSet->FieldByName("ID_BEM");
    auto q = NovaQuery(HistoricoEquipamentoNota_sql::BemDaNota);
    q->ParamByName("sequencial_nota_entrada")->SetAsInteger(Chave());
    // A null asset must reach the query as null, not as some number.
    if (bem->IsNull()) q->ParamByName("id_bem")->Clear();
    else q->ParamByName("id_bem")->SetAsInteger(bem->AsInteger());
    q->Open();
    if (q->IsEmpty()) {
        ui::MessageDlg("Bem Inválido! Não existe lançamentos para o mesmo nesta nota !", ui::mtInformation, {ui::mbOK});
        if (Editor->DBEdit4->CanFocus()) Editor->DBEdit4->SetFocus();
        core::Abort();
    }
    // OBSERVACAO is derived at each post: a text of 55 characters leaves its first 40 there, one
    // of 12 is copied whole, and null clears it.
    const db::Field* notas = DataSet->FieldByName("OBSERVACOES");
    if (notas->IsNull()) DataSet->FieldByName("OBSERVACAO")->Clear();
    else DataSet->FieldByName("OBSERVACAO")->SetAsString(notas->AsString().substr(0, 40));
}

void THistoricoEquipamentoNota::b_AdicionaHistoricoClick(ui::Component*) {
    if (!b_AdicionaHistorico->Enabled()) return;
    const db::DataSetState s = contexto_.cabecalho->State();
    if (s != db::DataSetState::Edit && s != db::DataSetState::Insert) contexto_.cabecalho->Edit();
    if (contexto_.gravaCabecalho) contexto_.gravaCabecalho();
    // The save may end the header's edit state, so it is asked for again before the editor opens.
    contexto_.cabecalho->Edit();
    Q_HistoricoEquip->ParamByName("sequencial_nota_entrada")->SetAsInteger(Chave());
    if (!Q_HistoricoEquip->Active()) Q_HistoricoEquip->Open();
    Editor->NovoRegistro(Q_HistoricoEquip);
}

void THistoricoEquipamentoNota::b_ModificaHistClick(ui::Component*) {
    if (!b_ModificaHist->Enabled() || !Q_HistoricoEquip->Active() || Q_HistoricoEquip->IsEmpty()) return;
    Editor->AlteraRegistro(Q_HistoricoEquip);
    // Closing and reopening reloads the rows once the editor returns.
    Q_HistoricoEquip->Close();
    Q_HistoricoEquip->Open();
}

void THistoricoEquipamentoNota::b_ExcluiHistoricoClick(ui::Component*) {
    if (!b_ExcluiHistorico->Enabled() || !Q_HistoricoEquip->Active() || Q_HistoricoEquip->IsEmpty()) return;
    Editor->ExcluiRegistro(Q_HistoricoEquip);
}

void THistoricoEquipamentoNota::view_HistoricoEquipDblClick(ui::Component*) {
    if (b_ModificaHist->Enabled()) b_ModificaHistClick(b_ModificaHist);
}
