/*
 * Edits one return reason in place, through the data source handed in by the list that owns the
 * rows. The constructor builds and binds the controls and hooks the two form events. Showing
 * reloads the sector list and decides whether the weight-loss box may change, and a close that
 * goes through releases that list and calls back to the owner.
 */
#include "returns/orders/U_MotivoDevolucaoDetalhe.h"

#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "returns/orders/U_MotivoDevolucao.sql.h"

TF_MotivoDevolucaoDetalhe* F_MotivoDevolucaoDetalhe = nullptr;

TF_MotivoDevolucaoDetalhe::TF_MotivoDevolucaoDetalhe(ui::Component* AOwner, db::DataSource* motivos,
                                                     std::function<void()> fechou)
    : TF_DetailGrid2(AOwner), fechou_(std::move(fechou)) {
    CriaComponentes(this);
    qrySetorOcorrenciaDevolucao->SQL().Clear();
    for (const std::string& l : U_MotivoDevolucao_sql::qrySetorOcorrenciaDevolucao)
        qrySetorOcorrenciaDevolucao->SQL().Add(l);
    txtCodigo->SetDataSource(motivos);
    edtDescricao->SetDataSource(motivos);
    cmbSetor->SetDataSource(motivos);
    for (ui::DBCheckBox* c : {chkQuebraPeso, chkConfirmarMotivo, chkAtivo}) c->SetDataSource(motivos);
    FirstTabField = edtDescricao;
    OnShow = [this](ui::Component* s) { FormShow(s); };
    OnClose = [this](ui::Component* s, ui::TCloseAction& a) { FormClose(s, a); };
}

TF_MotivoDevolucaoDetalhe* TF_MotivoDevolucaoDetalhe::Exemplo(ui::Component* AOwner) {
    // No data source and an empty callback: the controls stay unbound, and FormClose tests the
    // function first because calling an empty one throws.
    return new TF_MotivoDevolucaoDetalhe(AOwner, nullptr, {});
}

void TF_MotivoDevolucaoDetalhe::FormShow(ui::Component* Sender) {
    qrySetorOcorrenciaDevolucao->Close();
    qrySetorOcorrenciaDevolucao->Open();
    // The combo shows the reason's sector once its list is there.
    if (cmbSetor->Field()) cmbSetor->SetKeyValue(cmbSetor->Field()->Value());
    TF_DetailGrid2::FormShow(Sender);
    // A weight loss, once saved, is what the returns of this reason were counted as.
    const bool salvaComQuebra = MainTable && MainTable->State() != db::DataSetState::Insert &&
                                MainTable->FieldByName("QUEBRA_PESO")->AsInteger() == 1;
    // Set on each show with either value, so a lock left by an earlier reason is lifted.
    chkQuebraPeso->SetReadOnly(salvaComQuebra);
}

void TF_MotivoDevolucaoDetalhe::FormClose(ui::Component* Sender, ui::TCloseAction& Action) {
    TF_DetailGrid2::FormClose(Sender, Action);
    // caNone means the form stays open, so the sector list must stay loaded and the owner must not
    // be told yet.
    if (Action == ui::TCloseAction::caNone) return;
    qrySetorOcorrenciaDevolucao->Close();
    if (fechou_) fechou_();
}
