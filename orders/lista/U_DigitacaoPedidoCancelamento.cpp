#include "orders/lista/U_DigitacaoPedidoCancelamento.h"

#include <memory>

#include "orders/cartao/CheckoutCartao.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"

TF_DigitacaoPedidoCancelamento* F_DigitacaoPedidoCancelamento = nullptr;

namespace pedidos {
FabricaCheckout& FabricaCheckoutCartao() {
    static FabricaCheckout fabrica = NovoCheckoutCielo;
    return fabrica;
}
}  // namespace pedidos

namespace {

// One step of the card service on a client of its own; any failure (the service's
// exception, or no service at all) comes back with the step's name.
template <class F>
void PassoCartao(const std::string& prefixo, F passo) {
    try {
        auto& fabrica = pedidos::FabricaCheckoutCartao();
        if (!fabrica) throw core::Exception("O serviço de pagamento com cartão não está disponível nesta versão.");
        std::unique_ptr<pedidos::CheckoutCartao> cliente = fabrica();
        passo(*cliente);
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        throw core::Exception(prefixo + "\r" + e.what());
    }
}

}  // namespace

TF_DigitacaoPedidoCancelamento::TF_DigitacaoPedidoCancelamento(ui::Component* AOwner, std::int64_t pedido)
    : TF_Single_Form5(AOwner), SequencialPedido(pedido) {
    CriaComponentes(this);
}

void TF_DigitacaoPedidoCancelamento::FormShow(ui::Component*) {
    B_Confirmar->SetLeft(0);  // first on the tool bar, then Sair
    Q_Motivo->Close();
    Q_Motivo->Open();
    cmbMotivo->SetKeyValue(db::Value(0));
}

bool TF_DigitacaoPedidoCancelamento::TrataCartao() {
    Q_Pedido->Close();
    Q_Pedido->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(SequencialPedido);
    Q_Pedido->Open();
    if (Q_Pedido->FieldByName("TIPO")->AsString() != "CT") return true;
    if (Q_Pedido->FieldByName("TIPO_INTEGRACAO_API")->AsInteger() != 1) return false;
    if (Q_Pedido->FieldByName("ID_LINK")->AsString().empty()) return true;
    const std::string id = std::to_string(SequencialPedido);
    std::string numero = Q_Pedido->FieldByName("ORDER_NUMBER_LINK")->AsString();
    if (numero.empty()) {
        PassoCartao("Erro cancelamento Cielo (ConsultarPagamentoIDLink) ", [&](pedidos::CheckoutCartao& c) {
            std::string json, status;
            c.ConsultarPagamentoIDLink(id, json, status);
            if (status == "OK") numero = c.getCamposJsonString(json, "orderNumber");
        });
    }
    // What the service answers to these two does not stop the cancel; a void not confirmed
    // is told to the user, for the payment is still held on the customer's card.
    AvisoCartao.clear();
    if (!numero.empty()) {
        PassoCartao("Erro cancelamento Cielo (CancelarTransacao) ", [&](pedidos::CheckoutCartao& c) {
            std::string json, status;
            c.CancelarTransacao(id, json, status);
            if (status != "OK")
                AvisoCartao = "Atenção! O pedido " + Q_Pedido->FieldByName("NUMERO_PEDIDO")->AsString() +
                              " foi cancelado, mas o cancelamento da transação " + numero +
                              " do cartão não foi confirmado pela Cielo. A transação continua autorizada e precisa "
                              "ser cancelada junto à Cielo.\r" +
                              status;
        });
    }
    PassoCartao("Erro cancelamento Cielo(ExcluirLinkPagamento) ", [&](pedidos::CheckoutCartao& c) {
        std::string json, status;
        c.ExcluirLinkPagamento(id, json, status);
    });
    return true;
}

void TF_DigitacaoPedidoCancelamento::Cancela(std::int64_t motivo) {
    auto q = NovaQuery(U_DigitacaoPedidoCancelamento_sql::Cancelar);
    q->ParamByName("sequencial_pedido")->SetAsInteger(SequencialPedido);
    q->ParamByName("data")->SetAsDateTime(DataHoraServidor());
    q->ParamByName("sequencial_motivo")->SetAsInteger(motivo);
    q->ExecSQL();
}

void TF_DigitacaoPedidoCancelamento::B_ConfirmarClick(ui::Component*) {
    const db::Value& v = cmbMotivo->KeyValue();
    const std::int64_t motivo = v.IsInteger() ? v.Integer() : v.IsFloat() ? static_cast<std::int64_t>(v.Float()) : 0;
    if (motivo == 0) {
        ui::MessageDlg("É Necessário Informar o Motivo de Cancelamento!", ui::mtWarning, {ui::mbOK});
        core::Abort();
    }
    if (TrataCartao()) {
        Cancela(motivo);
        if (!AvisoCartao.empty()) ui::MessageDlg(AvisoCartao, ui::mtWarning, {ui::mbOK});
    }
    // A card order the checkout cannot undo stays as it was: the user is told so, rather
    // than seeing the dialog close as if it were cancelled.
    else
        ui::MessageDlg("O pedido não foi cancelado: a espécie de cobrança de cartão deste pedido não é integrada ao "
                       "Checkout Cielo.",
                       ui::mtWarning, {ui::mbOK});
    Close();
}
