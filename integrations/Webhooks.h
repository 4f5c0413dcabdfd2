#pragma once
// TConexao: the web-hook client. JSON calls to an API of KORVA_MAT.INTEGRACAO_API matched by
// name, each written into KORVA_MAT.INTEGRACAO_LOG under its resource: inside the caller's
// transaction when one is open on the main connection (the row stands or falls with the
// caller's work), else on a connection of its own, committed at once; a key's earlier
// pending calls point to the newest, which carries the pending state. The
// API's user and password go into the authorisation header only: no log row, result or
// error holds them.
#include <memory>
#include <string>

#include "integrations/Json.h"
#include "platform/db/Database.h"
#include "platform/net/Http.h"

namespace integrations {

class TConexao {
public:
    explicit TConexao(net::OpcoesHttp opcoes = {});
    ~TConexao();

    // The main connection while it holds a transaction, else the client's own.
    db::Database& Conexao();

    // A resource of that name under an API whose name contains `api` (case aside) and whose
    // address is set.
    bool RecursoHabilitado(const std::string& api, const std::string& nomeRecurso);
    // The resource's path; the name itself without one.
    std::string RetornaNomeServico(const std::string& api, const std::string& nomeRecurso);
    // "delete" for "D", "insert" for "I", "update" for anything else.
    static std::string RetornaOperacao(const std::string& operacao);
    static json::Valor RetornaHeadJson(const std::string& documento, const std::string& operacao,
                                       const std::string& idIntegracao);
    static std::string RetornaJsonErro(const std::string& mensagem);

    // The call: `operacao` "I" POST, "U" PUT, "D" DELETE (with the body), anything else
    // sends nothing; `metodoLog` names the log word; `chave` is the log key. An answer with
    // "status" and "message" ("mensagem" taken for it) is logged; with `jsonRetorno` "N"
    // its status "OK" gives "OK", another raises its message. An HTTP error answer is
    // logged and returned (403 without a body as "403 : Permissão negada"), never raised.
    // Any other failure is logged (10061 for a refused connection, else 404) and raised.
    std::string RequestJson(const std::string& api, const std::string& operacao, const std::string& servico,
                            const std::string& chave, const json::Valor& corpo, int& status,
                            const std::string& metodoLog, const std::string& jsonRetorno);

    static constexpr long kTempoLimiteSegundos = 30;

private:
    void GravaLogIntegracao(const std::string& api, const std::string& servico, const std::string& letra, int status,
                            const std::string& chave, const std::string& enviado, const std::string& retorno,
                            const std::string& falha);

    net::OpcoesHttp opcoes_;
    std::unique_ptr<db::Database> conexao_;
};

}  // namespace integrations
