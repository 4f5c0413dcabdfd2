/*
 * Puts the integrations' checkout client behind the CheckoutCartao interface and gives the order
 * form its card steps. On a close, GeraSuperLinkCartao saves pending edits, reads the order's
 * billing species and, for the checkout species, has the service delete a pending link and create
 * a new one, each through a client from the factory. The other methods only read: one refuses a
 * reopen once the order has a card status, one shows or hides the payment panel, and the button
 * opens the order's history.
 */
#include "orders/cartao/LinkPagamentoCartao.h"

#include <memory>

#include "integrations/CheckoutCielo.h"
#include "orders/cartao/LinkPagamentoCartao.sql.h"
#include "orders/pedido/U_DigitacaoPedidoDetalhe.h"
#include "orders/cartao/U_HistoricoTransacaoPagamento.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "shell/GlobalSessao.h"

namespace pedidos {

namespace {

// The client returns its status while the interface hands it back through a parameter; each
// override only bridges that difference.
class CheckoutCielo : public CheckoutCartao {
public:
    void CriarLinkPagamento(const std::string& id, std::string& json, std::string& status) override {
        status = checkout_.CriarLinkPagamento(id, json);
    }
    void ConsultarPagamentoIDLink(const std::string& id, std::string& json, std::string& status) override {
        status = checkout_.ConsultarPagamentoIDLink(id, json);
    }
    void CancelarTransacao(const std::string& id, std::string& json, std::string& status) override {
        status = checkout_.CancelarTransacao(id, json);
    }
    void ExcluirLinkPagamento(const std::string& id, std::string& json, std::string& status) override {
        status = checkout_.ExcluirLinkPagamento(id, json);
    }
    std::string getCamposJsonString(const std::string& json, const std::string& campo) override {
        return integrations::TCieloCheckout::getCamposJsonString(json, campo);
    }

private:
    integrations::TCieloCheckout checkout_;
};

}  // namespace

std::unique_ptr<CheckoutCartao> NovoCheckoutCielo() { return std::make_unique<CheckoutCielo>(); }

}  // namespace pedidos

bool TF_DigitacaoPedidoDetalhe::GeraSuperLinkCartao() {
    // The checkout reads the order on its own connection: it must find it saved.
    if (MainTable->State() == db::DataSetState::Insert || MainTable->State() == db::DataSetState::Edit) {
        Grava();
        // Back to edit mode even when the record came in as an insert, so the form goes on editing
        // the row just saved.
        MainTable->Edit();
    }
    const std::int64_t pedido = MainTable->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger();
    auto q = NovaQuery(LinkPagamentoCartao_sql::Q_EspecieCobranca);
    q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
    q->Open();
    // True here means that no link is needed and the close may go on: no species row, a type other
    // than CT, or a card species with another integration.
    if (q->IsEmpty() || q->FieldByName("TIPO")->AsString() != "CT" || q->FieldByName("TIPO_INTEGRACAO_API")->AsInteger() != 1)
        return true;
    const bool linkPendente =
        !q->FieldByName("ID_LINK")->AsString().empty() && q->FieldByName("CARTAO_SITUACAO")->AsString() == "P";
    try {
        auto& fabrica = pedidos::FabricaCheckoutCartao();
        // Thrown inside the try, so this text gets the same prefix as the service's own errors.
        if (!fabrica) throw core::Exception("O serviço de pagamento com cartão não está disponível nesta versão.");
        const std::string id = std::to_string(pedido);
        std::string json, status;
        // A link left pending by an earlier close attempt goes first, so the customer never
        // holds two live links for one order (the amount may have changed since).
        if (linkPendente) {
            // The client lives only for this statement. A failed delete throws before
            // CriarLinkPagamento is reached.
            fabrica()->ExcluirLinkPagamento(id, json, status);
            if (status != "OK") throw core::Exception(status);
        }
        fabrica()->CriarLinkPagamento(id, json, status);
        if (status != "OK") throw core::Exception(status);
    } catch (const core::EAbort&) {
        // An abort passes on unchanged, without the prefix; this handler has to stand before the
        // general one.
        throw;
    } catch (const std::exception& e) {
        throw core::Exception(std::string("Erro ao comunicar com a Cielo \r") + e.what());
    }
    return true;
}

std::string TF_DigitacaoPedidoDetalhe::RecusaReaberturaCartao() {
    auto q = NovaQuery(LinkPagamentoCartao_sql::Q_EspecieCobranca);
    q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(MainTable->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger());
    q->Open();
    // Any card status refuses, not only the pending P, and the species' integration is not looked
    // at. An empty result lets the reopen go on.
    if (!q->IsEmpty() && q->FieldByName("TIPO")->AsString() == "CT" && !q->FieldByName("CARTAO_SITUACAO")->AsString().empty())
        return "Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui Pagamento por meio de "
               "Cartão de Crédito, porque já foi enviado Requisição de Pré-Autorização para a Operadora do Cartão!";
    return {};
}

void TF_DigitacaoPedidoDetalhe::ExibeSituacaoPagamento() {
    bool cartao = false;
    // The species comes from the form's current record, so a choice not yet saved counts too. With
    // no open table or no species the panel is hidden.
    if (MainTable && MainTable->Active() && !MainTable->FieldByName("ID_ESPECIE_COBRANCA")->IsNull()) {
        auto q = NovaQuery(LinkPagamentoCartao_sql::TipoEspecie);
        q->ParamByName("ID_ESPECIE_COBRANCA")->SetAsInteger(MainTable->FieldByName("ID_ESPECIE_COBRANCA")->AsInteger());
        q->Open();
        cartao = !q->IsEmpty() && q->FieldByName("TIPO")->AsString() == "CT";
    }
    pnlSituacaoPagamento->SetVisible(cartao);
    AjustaPainelSituacao();
}

void TF_DigitacaoPedidoDetalhe::btnSituacaoPagamentoClick(ui::Component*) {
    std::unique_ptr<TF_HistoricoTransacaoPagamento> historico(new TF_HistoricoTransacaoPagamento(this));
    // FormShow reads this key, so it must be set before ShowModal.
    historico->SetSequencialPedido(MainTable->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger());
    historico->ShowModal();
}
