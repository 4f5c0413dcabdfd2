#pragma once
// The card acquirer's checkout (payment links for orders paid by credit card) and the
// JSON client it talks through. Both work on a database connection of their own, so what
// they write (the order's card columns, the card history, the call log) is committed at
// once, whatever the calling window's transaction does afterwards.
//
// The API's address, user, password and bearer token come from KORVA_MAT.INTEGRACAO_API;
// they go into the request's authorisation header only. No log row, result or error text
// carries them; the log keeps the body sent (the order's data) and the answer.
#include <functional>
#include <memory>
#include <string>

#include "integrations/Json.h"
#include "platform/db/Database.h"
#include "platform/net/Http.h"

namespace integrations {

enum class TAutenticacao { BASIC, OAUTH2 };

// The JSON client of the checkout API: one request per call, each written into
// KORVA_MAT.INTEGRACAO_LOG under its resource. It never raises to its caller.
class TBrivaltoCheckoutConn {
public:
    explicit TBrivaltoCheckoutConn(net::OpcoesHttp opcoes);
    ~TBrivaltoCheckoutConn();

    // The connection of its own (opened on first use, beside the shared data module's).
    db::Database& Conexao();

    // A resource of that name (case aside) under the API, whose address is set.
    bool RecursoHabilitado(const std::string& idApi, const std::string& nomeRecurso);
    // The resource's path on the API; the name itself when there is no such resource.
    std::string RetornaNomeServico(const std::string& idApi, const std::string& nomeRecurso);

    // The call: `operacao` "I" POST, "U" PUT, "G" GET, "D" DELETE, any other PATCH; the
    // address is the API's url + "/" + servico (+ "/" + parametro when given). The answer
    // text goes to jsonRetorno and the status to status. "OK", or the error JSON
    // ({"errorCode":"404","status":"Erro","message":...}) when the call failed. With
    // verificaVigencia, a 404 without body for a link whose authorisation no longer holds
    // (!dataVigente) reads as the expired-link answer. A 2xx answer that is not JSON, or an
    // empty one to anything but a deletion, is a failure too, and so is one that
    // `confereRetorno` (given the answer text) refuses with a text: the log then records
    // the failure, never a finished integration.
    std::string RequestJson(const std::string& idApi, const std::string& operacao, const std::string& servico,
                            const std::string& recurso, const std::string& chave, const json::Valor& corpo,
                            const std::string& parametro, int& status, std::string& jsonRetorno,
                            const std::string& metodoLog, TAutenticacao autenticacao, bool verificaVigencia,
                            bool dataVigente,
                            const std::function<std::string(const std::string&)>& confereRetorno = {});

    static std::string RetornaJsonErro(const std::string& mensagem);
    static std::string RetornaJsonLinkExpirado();

private:
    void GravaLogIntegracao(const std::string& idApi, const std::string& recurso, const std::string& letra, int status,
                            const std::string& chave, const std::string& enviado, const std::string& retorno,
                            bool falhou);

    net::OpcoesHttp opcoes_;
    std::unique_ptr<db::Database> conexao_;
};

// The checkout's payment links of an order. Every operation takes the order's key as
// text, leaves the service's answer in jsonRetorno and answers "OK" or the error's text;
// none raises.
class TCieloCheckout {
public:
    // Empty options: the CA file named by [Checkout] Certificado of the installation's
    // settings, else the system's trust store.
    explicit TCieloCheckout(net::OpcoesHttp opcoes = {});

    std::string CriarLinkPagamento(const std::string& idPedido, std::string& jsonRetorno);
    std::string ExcluirLinkPagamento(const std::string& idPedido, std::string& jsonRetorno);
    std::string ConsultarPagamentoIDLink(const std::string& idPedido, std::string& jsonRetorno);
    std::string CancelarTransacao(const std::string& idPedido, std::string& jsonRetorno);
    // The link's name, products, price and weight sent again (PUT of the link).
    std::string AtualizarLinkPagamento(const std::string& idPedido, std::string& jsonRetorno);
    std::string ConsultarLinkPagamento(const std::string& idPedido, std::string& jsonRetorno);
    // The invoiced amount captured of the authorised payment (the whole of it when the
    // invoice is worth what was authorised); refused above it.
    std::string CapturarTransacao(const std::string& idPedido, std::string& jsonRetorno);
    // The payment as the checkout order holds it: status, brand, authorisation code.
    std::string ConsultarPagamentoCheckoutOrderNumber(const std::string& idPedido, std::string& jsonRetorno);

    // The named member's value in the JSON text (json::CampoTexto); empty when unreadable.
    static std::string getCamposJsonString(const std::string& json, const std::string& campo);
    // The acquirer's payment status text as its code (1 pending ... 8 chargeback; 0 other).
    static int StatusPagamento(const std::string& texto);
    // The link's description: per item its first 20 characters of description, weight and
    // value, cut at 512 characters.
    static std::string LinhaProduto(const std::string& descricao, double pesoKg, double valor);

    // Seconds a call may take; the connection gets the same bound.
    static constexpr long kTempoLimiteSegundos = 30;

private:
    struct Pedido;
    enum class Operacao { Criar, Atualizar, ConsultarLink, Excluir, ConsultarPorLink, ConsultarPorNumero, Capturar, Cancelar };
    std::string Executa(Operacao op, const std::string& idPedido, std::string& jsonRetorno);
    void ValidarToken(TBrivaltoCheckoutConn& conn, const std::string& idApi);

    net::OpcoesHttp opcoes_;
};

}  // namespace integrations
