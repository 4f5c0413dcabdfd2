/*
 * Edits the expedition criteria of an order item, each one a production date range, a validity
 * date range or a lot. The item window's add and change buttons save the item, read its stored
 * units and then open a short-lived dialog on the shared Q_CriterioExpedicao. The dialog checks
 * that the dates or the lot are filled; the before-post handler then clears the fields of the
 * other kinds and compares the summed criteria with the item's units. The buttons pass it
 * quantidade_pedido, situacao_alteracao and peso_anterior, so these must be set before the dialog
 * opens.
 */
#include "orders/itens/U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"

#include <cmath>
#include <memory>
#include <utility>

#include "orders/itens/PrecoItem.h"
#include "orders/itens/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/itens/U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.sql.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"

TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao* F_DigitacaoPedidoDetalheProdutoCriterioExpedicao = nullptr;

namespace {

namespace sql = U_DigitacaoPedidoDetalheProdutoCriterioExpedicao_sql;

// Runs a one-parameter statement for an item and takes the first column of its first row. An item
// without a row counts as 0.
double Numero(const std::vector<std::string>& texto, double item) {
    auto q = NovaQuery(texto);
    q->ParamByName("SEQUENCIAL_ITEM_PEDIDO")->SetAsInteger(item);
    q->Open();
    return q->IsEmpty() ? 0 : q->Fields(0)->AsFloat();
}

// Abort leaves by exception, so callers need no return after a failed check. The focus has to move
// before it.
void Informa(const std::string& texto, ui::WinControl* foco) {
    ui::MessageDlg(texto, ui::mtInformation, {ui::mbOK});
    if (foco && foco->CanFocus()) foco->SetFocus();
    core::Abort();
}

}  // namespace

TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(
    ui::Component* AOwner, std::function<bool()> porData)
    : TF_DetailGrid5(AOwner), porData_(std::move(porData)) {
    CriaComponentes(this);
    TF_DetailGrid5::FormCreate(this);
    FirstTabField = edtDataInicial;
    // Assigned after the base FormCreate, so the save button runs the checks here and reaches the
    // base save only through them.
    B_Grava->OnClick = [this](ui::Component* s) { B_GravaCriterioClick(s); };
    F_DigitacaoPedidoDetalheProdutoCriterioExpedicao = this;
}

TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::~TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao() {
    // Another dialog may have taken the global since, so it is cleared only while it still points
    // to this one.
    if (F_DigitacaoPedidoDetalheProdutoCriterioExpedicao == this) F_DigitacaoPedidoDetalheProdutoCriterioExpedicao = nullptr;
}

TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao* TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::Exemplo(
    ui::Component* AOwner) {
    return new TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(AOwner, [] { return true; });
}

// The panel shown here also decides which check B_GravaCriterioClick makes: dates with pnlData,
// lot number with pnlLote.
void TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::FormShow(ui::Component* Sender) {
    DS_Criterio->SetDataSet(MainTable);
    TF_DetailGrid5::FormShow(Sender);
    if (MainTable && MainTable->State() == db::DataSetState::Insert) {
        // The whole part of the date is today at midnight: 45000.75 becomes 45000. A new lot
        // criterion gets these dates too, and the before-post handler clears them again.
        const double hoje = std::floor(core::Now());
        MainTable->FieldByName("DATA_INICIAL")->SetAsDateTime(hoje);
        MainTable->FieldByName("DATA_FINAL")->SetAsDateTime(hoje);
    }
    const bool porData = porData_ && porData_();
    pnlData->SetVisible(porData);
    pnlLote->SetVisible(!porData);
}

void TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::B_GravaCriterioClick(ui::Component* Sender) {
    if (MainTable && MainTable->Editing()) {
        if (pnlData->Visible()) {
            db::Field* inicial = MainTable->FieldByName("DATA_INICIAL");
            db::Field* final_ = MainTable->FieldByName("DATA_FINAL");
            if (inicial->IsNull()) Informa("Data Inicial Deve Ser Preenchida.", edtDataInicial);
            if (final_->IsNull()) Informa("Data Final Deve Ser Preenchida.", edtDataFinal);
            // Equal dates pass, so a range of a single day can be saved.
            if (final_->AsDateTime() < inicial->AsDateTime())
                Informa("Data Inicial Deve Ser Menor Que a Data Final", edtDataInicial);
        } else if (pnlLote->Visible() && core::Trim(MainTable->FieldByName("NUMERO_LOTE")->AsString()).empty()) {
            Informa("Número do Lote dev ser Preenchido.", edtNumeroLote);
        }
    }
    TF_DetailGrid5::B_GravaClick(Sender);
}

namespace pedidos {

db::Query* CriaQ_CriterioExpedicao(ui::Component* dono) {
    db::Query* q = NovaQuery(dono, "Q_CriterioExpedicao", sql::Q_CriterioExpedicao);
    q->SetCachedUpdates(true);
    auto* upd = NovaAtualizacao(dono, "UPD_CriterioExpedicao", q);
    for (const std::string& l : sql::UPD_CriterioExpedicao_InsertSQL) upd->InsertSQL().Add(l);
    for (const std::string& l : sql::UPD_CriterioExpedicao_ModifySQL) upd->ModifySQL().Add(l);
    for (const std::string& l : sql::UPD_CriterioExpedicao_DeleteSQL) upd->DeleteSQL().Add(l);
    return q;
}

// An item not stored yet gives 0, which as a limit would refuse any positive quantity. That is why
// the item is saved before this is read.
double QuantidadeUnidadesItem(std::int64_t sequencialItemPedido) { return Numero(sql::Q_Peso, sequencialItemPedido); }

double QuantidadeCriterios(std::int64_t sequencialItemPedido) { return Numero(sql::Q_SomaCriterio, sequencialItemPedido); }

}  // namespace pedidos

// ---- the item window's criteria tab --------------------------------------------------------

namespace {

// The dialog lives for one action and goes with it, also on an error.
struct DialogoCriterio {
    std::unique_ptr<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao> d;
    // The item window's radio buttons are read when the dialog is shown, not when it is built.
    explicit DialogoCriterio(TF_DigitacaoPedidoDetalheProduto* item)
        : d(new TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(
              item, [item] { return item->rbDataProducao->Checked() || item->rbDataValidade->Checked(); })) {}
};

}  // namespace

// Reloads the list for the current item, and with it the state of the kind buttons. Without an
// item table the parameter is 0.
void TF_DigitacaoPedidoDetalheProduto::AbreCriterios() {
    Q_CriterioExpedicao->Close();
    Q_CriterioExpedicao->ParamByName("SEQUENCIAL_ITEM_PEDIDO")
        ->SetAsInteger(MainTable ? MainTable->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger() : 0);
    Q_CriterioExpedicao->Open();
    AjustaTipoCriterio();
}

// The kind can be chosen only while the item has no criteria. After the first one the buttons are
// locked and follow the stored letter, so the criteria of an item stay of one kind. With an empty
// list the user's choice is left as it is.
void TF_DigitacaoPedidoDetalheProduto::AjustaTipoCriterio() {
    const bool vazio = !Q_CriterioExpedicao->Active() || Q_CriterioExpedicao->IsEmpty();
    rbDataProducao->SetEnabled(vazio);
    rbDataValidade->SetEnabled(vazio);
    if (!vazio) {
        const std::string criterio = Q_CriterioExpedicao->FieldByName("CRITERIO")->AsString();
        // Both unchecked means a lot criterion.
        rbDataProducao->SetChecked(criterio == "P");
        rbDataValidade->SetChecked(criterio == "V");
        if (criterio != "P" && criterio != "V") {
            rbDataProducao->SetChecked(false);
            rbDataValidade->SetChecked(false);
        }
    }
    ColunasCriterio();
}

void TF_DigitacaoPedidoDetalheProduto::ColunasCriterio() {
    const bool porData = rbDataProducao->Checked() || rbDataValidade->Checked();
    colDataInicial->SetVisible(porData);
    colDataFinal->SetVisible(porData);
    colQuantidadeCriterio->SetVisible(!porData);
}

void TF_DigitacaoPedidoDetalheProduto::rbCriterioClick(ui::Component*) { ColunasCriterio(); }

// The unit limit is read from the database, so pending changes to the item must be stored first.
// If the save left the item in browse state, it goes back to edit and the user can carry on
// typing. An error in Grava stops the criterion action as well.
void TF_DigitacaoPedidoDetalheProduto::GravaItemAntesDoCriterio() {
    if (!Editando()) return;
    Grava();
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
}

void TF_DigitacaoPedidoDetalheProduto::B_AdicionaClick(ui::Component*) {
    if (MainTable->FieldByName("ID_CAMPANHA_FIFO")->AsInteger() != 0) {
        ui::MessageDlg("Para a campanha FIFO o critério de Expedição será incluido automaticamente!", ui::mtWarning,
                       {ui::mbYes});
        core::Abort();
    }
    DialogoCriterio dialogo(this);
    try {
        GravaItemAntesDoCriterio();
        // Marks an add, so that the before-post handler does not subtract a peso_anterior left by
        // an earlier change.
        situacao_alteracao = 0;
        quantidade_pedido = pedidos::QuantidadeUnidadesItem(MainTable->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger());
        dialogo.d->NovoRegistro(Q_CriterioExpedicao);
    } catch (...) {
        // The list is reloaded on failure too, so the grid and the kind buttons show what is
        // stored; the error then goes on to the caller.
        AbreCriterios();
        throw;
    }
    AbreCriterios();
}

void TF_DigitacaoPedidoDetalheProduto::B_AlteraClick(ui::Component*) {
    if (!Q_CriterioExpedicao->Active() || Q_CriterioExpedicao->IsEmpty()) return;
    if (Q_CriterioExpedicao->FieldByName("AUTOMATICO")->AsFloat() == 1) {
        ui::MessageDlg("Critério de Expedição incluido automaticamente, não será possível Alterar !", ui::mtWarning,
                       {ui::mbYes});
        core::Abort();
    }
    DialogoCriterio dialogo(this);
    GravaItemAntesDoCriterio();
    // Taken before the dialog opens, because the user overwrites this same field there.
    peso_anterior = pedidos::arredondaCasas(0, Q_CriterioExpedicao->FieldByName("QUANTIDADE")->AsFloat());
    situacao_alteracao = 1;
    quantidade_pedido = pedidos::QuantidadeUnidadesItem(MainTable->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger());
    dialogo.d->AlteraRegistro(Q_CriterioExpedicao);
}

void TF_DigitacaoPedidoDetalheProduto::B_ExcluiClick(ui::Component*) {
    if (!Q_CriterioExpedicao->Active() || Q_CriterioExpedicao->IsEmpty()) return;
    if (Q_CriterioExpedicao->FieldByName("AUTOMATICO")->AsFloat() == 1) {
        ui::MessageDlg("Critério de Expedição incluido automaticamente, não será possível Excluir !", ui::mtWarning,
                       {ui::mbYes});
        core::Abort();
    }
    DialogoCriterio dialogo(this);
    try {
        dialogo.d->ExcluiRegistro(Q_CriterioExpedicao, true, 0);
    } catch (...) {
        AbreCriterios();
        throw;
    }
    // Reloading after the last criterion is gone unlocks the kind buttons again.
    AbreCriterios();
}

// Gives the new row its key and ties it to the current item before the user fills in the rest.
void TF_DigitacaoPedidoDetalheProduto::Q_CriterioExpedicaoAfterInsert(db::DataSet* DataSet) {
    DataSet->FieldByName("ID_CRITERIO_EXPEDICAO")->SetAsInteger(ProximaSequencia("Korva_Ven.SQ_Criterio_Expedicao"));
    DataSet->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->SetAsInteger(MainTable->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger());
}

void TF_DigitacaoPedidoDetalheProduto::Q_CriterioExpedicaoBeforePost(db::DataSet* DataSet) {
    DataSet->FieldByName("USUARIO_CRIACAO")->SetAsString(UsuarioAtual());
    const bool producao = rbDataProducao->Checked(), validade = rbDataValidade->Checked();
    // A criterion keeps either dates or a lot number. What was typed or preset for the other kind
    // is dropped, and the letter stored below is what AjustaTipoCriterio later reads back.
    if (producao || validade) DataSet->FieldByName("NUMERO_LOTE")->Clear();
    else {
        DataSet->FieldByName("DATA_INICIAL")->Clear();
        DataSet->FieldByName("DATA_FINAL")->Clear();
    }
    DataSet->FieldByName("CRITERIO")->SetAsString(producao ? "P" : (validade ? "V" : "L"));
    // Units only: the criteria of an item may not ask for more units than it has.
    if (MainTable->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString() != "U" &&
        MainTable->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString() != "UN")
        return;
    double s = pedidos::QuantidadeCriterios(MainTable->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger());
    // The stored sum still holds the old quantity of the row being changed. With criteria of 30
    // and 20 on an item of 60 units, changing 20 to 40 gives 50 - 20 + 40 = 70 and is refused;
    // changing it to 30 gives exactly 60 and passes.
    if (situacao_alteracao == 1) s -= peso_anterior;
    s += DataSet->FieldByName("QUANTIDADE")->AsFloat();
    if (s > quantidade_pedido) {
        ui::MessageDlg("Quantidade do critério(" + core::FloatToStr(s) +
                           ") deve ser menor ou igual a quantidade do Pedido(" + core::FloatToStr(quantidade_pedido) +
                           ")!!\r\n\r\nObs: Aqui é considerado a quantidade da composição do produto.",
                       ui::mtWarning, {ui::mbOK});
        core::Abort();
    }
}
