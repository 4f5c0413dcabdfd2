#include "returns/orders/U_MotivoDevolucao.h"

#include <cmath>

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "returns/orders/PedidoDevolucao.h"
#include "returns/orders/U_MotivoDevolucao.sql.h"
#include "returns/orders/U_MotivoDevolucaoDetalhe.h"
#include "shell/GlobalSessao.h"
#include "shell/forms/FiltroSeams.h"

TF_MotivoDevolucao* F_MotivoDevolucao = nullptr;

namespace {

namespace sql = U_MotivoDevolucao_sql;

using devolucao::Texto;

}  // namespace

TF_MotivoDevolucao::TF_MotivoDevolucao(ui::Component* AOwner) : TF_EntryGrid2(AOwner) {
    CriaComponentes(this);
    UPD_MotivoDevolucao->InsertSQL().SetText(Texto(sql::UPD_MotivoDevolucao_InsertSQL));
    UPD_MotivoDevolucao->ModifySQL().SetText(Texto(sql::UPD_MotivoDevolucao_ModifySQL));
    UPD_MotivoDevolucao->DeleteSQL().SetText(Texto(sql::UPD_MotivoDevolucao_DeleteSQL));
    Q_MotivoDevolucao->SetCachedUpdates(true);
    Q_MotivoDevolucao->BeforePost = [this](db::DataSet* d) { BeforePost(d); };
    MainTable = Q_MotivoDevolucao;
    Grid = GridMotivos;
    OnShow = [this](ui::Component* s) { FormShow(s); };
    B_Novo->OnClick = [this](ui::Component* s) { B_NovoClick(s); };
    B_Altera->OnClick = [this](ui::Component* s) { B_AlteraClick(s); };
    B_Exclui->OnClick = [this](ui::Component* s) { B_ExcluiClick(s); };
    B_Print->OnClick = [this](ui::Component* s) { B_PrintClick(s); };
    B_Print->SetEnabled(true);
    try {
        editor_ = new TF_MotivoDevolucaoDetalhe(this, DS_MotivoDevolucao, [this] {
            Reabre();
            if (GridMotivos->CanFocus()) GridMotivos->SetFocus();
        });
    } catch (...) {
        editor_ = nullptr;  // the list still shows the reasons
    }
}

TF_MotivoDevolucao::~TF_MotivoDevolucao() = default;

void TF_MotivoDevolucao::Reabre() {
    Q_MotivoDevolucao->Close();
    Q_MotivoDevolucao->ParamByName("ATIVO")->SetAsInteger(rdgAtivos->ItemIndex() == 1 ? 0 : 1);
    Q_MotivoDevolucao->Open();
}

void TF_MotivoDevolucao::FormShow(ui::Component* Sender) {
    MainTable = nullptr;  // the base would open it without its situation
    TF_EntryGrid2::FormShow(Sender);
    MainTable = Q_MotivoDevolucao;
    Reabre();
}

void TF_MotivoDevolucao::rdgAtivosClick(ui::Component*) {
    Reabre();
    if (GridMotivos->CanFocus()) GridMotivos->SetFocus();
}

void TF_MotivoDevolucao::BeforePost(db::DataSet* d) {
    d->FieldByName("DESCRICAO_QUEBRA_PESO")
        ->SetAsString(d->FieldByName("QUEBRA_PESO")->AsInteger() != 0 ? "Sim" : "Não");
    d->FieldByName("DESCRICAO_CONFIRMAR")
        ->SetAsString(d->FieldByName("CONFIRMAR_MOTIVO")->AsInteger() != 0 ? "Sim" : "Não");
}

void TF_MotivoDevolucao::B_NovoClick(ui::Component*) {
    if (!editor_ || NO_Insert) return;
    editor_->OnCommit = [](bool) {};
    struct Padrao {
        db::Query* q;
        ~Padrao() { q->AfterInsert = nullptr; }
    } padrao{Q_MotivoDevolucao};
    Q_MotivoDevolucao->AfterInsert = [](db::DataSet* d) {
        d->FieldByName("CODIGO_MOTIVO_DEVOLUCAO_VENDA")
            ->SetAsInteger(std::llround(ProximaSequencia("KORVA_VEN.SQ_MOTIVO_DEVOLUCAO_VENDA")));
        d->FieldByName("QUEBRA_PESO")->SetAsInteger(0);
        d->FieldByName("CONFIRMAR_MOTIVO")->SetAsInteger(1);
        d->FieldByName("ATIVO")->SetAsInteger(1);
        d->FieldByName("DESCRICAO_QUEBRA_PESO")->SetAsString("Não");
        d->FieldByName("DESCRICAO_CONFIRMAR")->SetAsString("Sim");
    };
    editor_->NovoRegistro(Q_MotivoDevolucao);
}

void TF_MotivoDevolucao::B_AlteraClick(ui::Component*) {
    if (!editor_ || Q_MotivoDevolucao->IsEmpty()) return;
    editor_->AlteraRegistro(Q_MotivoDevolucao);
}

void TF_MotivoDevolucao::GridMotivosDblClick(ui::Component* Sender) { B_AlteraClick(Sender); }

void TF_MotivoDevolucao::B_ExcluiClick(ui::Component*) {
    if (!editor_ || NO_Delete || Q_MotivoDevolucao->IsEmpty()) return;
    editor_->ExcluiRegistro(Q_MotivoDevolucao);
}

void TF_MotivoDevolucao::B_PrintClick(ui::Component*) { Imprime(2, "Listagem " + Caption()); }
