// The orders of a load list: the window's components in U_Faturamento_Detalhe.form, its
// statements in U_Faturamento_Detalhe.sql.
#include "invoicing/workbench/U_Faturamento_Detalhe.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"

// Lists the orders of a load list and, where invoicing is per order, lets a shipped one return to
// the expedition. Opening or scrolling Q_Pedido decides again whether the button is enabled, and
// the click updates the order and reads the list again.
TF_Faturamento_Detalhe* F_Faturamento_Detalhe = nullptr;

TF_Faturamento_Detalhe::TF_Faturamento_Detalhe(ui::Component* AOwner, std::optional<std::int64_t> romaneio)
    : TF_Single_Form(AOwner) {
    CriaComponentes(this);
    // Both handlers are set before the query can open below, so the first opening already reaches
    // them.
    Q_Pedido->AfterScroll = [this](db::DataSet* d) { Q_PedidoAfterScroll(d); };
    Q_Pedido->AfterOpen = [this](db::DataSet* d) { Q_PedidoAfterScroll(d); };
    if (romaneio) {
        Q_Pedido->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(*romaneio);
        Q_Pedido->Open();
    }
}

void TF_Faturamento_Detalhe::FormShow(ui::Component*) {
    Variant forma = LeConfiguracao("forma_faturamento");
    v_forma_faturamento = forma.IsNull() ? std::string() : forma.AsString();
    // Visibility is settled before the call below, because that handler returns at once while the
    // button is hidden. A null setting becomes an empty text, which hides it.
    b_volta_expedicao->SetVisible(v_forma_faturamento == "P");
    Q_PedidoAfterScroll(Q_Pedido);
}

// Only an order that was marked as shipped and is not cancelled can go back.
void TF_Faturamento_Detalhe::Q_PedidoAfterScroll(db::DataSet*) {
    if (!b_volta_expedicao->Visible()) return;
    bool pode = Q_Pedido->Active() && !Q_Pedido->IsEmpty() && Q_Pedido->FieldByName("SITUACAO")->AsString() != "C" &&
                Q_Pedido->FieldByName("EXPEDIDO")->AsInteger() != 0;
    b_volta_expedicao->SetEnabled(pode);
}

void TF_Faturamento_Detalhe::b_volta_expedicaoClick(ui::Component*) {
    if (!Q_Pedido->Active() || Q_Pedido->IsEmpty()) return;
    // An order with SITUACAO "F" and EXPEDIDO 1 has the button enabled, yet is refused here: the
    // abort leaves before the update runs.
    if (Q_Pedido->FieldByName("SITUACAO")->AsString() == "F") {
        ui::MessageDlg("ATENÇÃO: É necessário desfazer o faturamento deste pedido antes de voltar para expedição.!",
                       ui::mtInformation, {ui::mbOK});
        core::Abort();
    }
    // The key is copied before the query closes, to find the same order after the reopening.
    db::Value pedido = Q_Pedido->FieldByName("SEQUENCIAL_PEDIDO")->Value();
    Q_ContinuarExpedicao->ParamByName("sequencial_pedido")->SetValue(pedido);
    Q_ContinuarExpedicao->ExecSQL();
    Q_Pedido->Close();
    Q_Pedido->Open();
    Q_Pedido->Locate("SEQUENCIAL_PEDIDO", pedido);
}
