/*
 * Sends a JSON document to a web hook whose address and credentials are read from the database,
 * and records the call and its answer in the integration log. RequestJson drives the work: it
 * reads the API's row, picks the HTTP verb, sends, checks the shape of the answer and passes the
 * outcome to GravaLogIntegracao. Both get their connection from Conexao on each use, so a call
 * made inside a caller's transaction logs there too. The other methods look up a resource or build
 * the small JSON pieces that callers put in their bodies and errors.
 */
#include "integrations/Webhooks.h"
#include "integrations/Webhooks.sql.h"

#include <algorithm>

#include "integrations/ConsultaCadastro.h"
#include "integrations/LogIntegracao.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Services.h"

namespace integrations {

namespace {

// Only the first letter counts, and an empty text is read as a blank so that it reaches the
// default. On nullptr RequestJson skips the HTTP step; its answer then stays empty, fails the test
// for status and message, and ends as a logged 404 and an exception.
const char* Metodo(const std::string& letra) {
    switch (letra.empty() ? ' ' : letra[0]) {
        case 'I': return "POST";
        case 'U': return "PUT";
        case 'D': return "DELETE";
        default: return nullptr;  // a query or a patch: the web hooks take none
    }
}

// A failure whose answer, when there was one, is what the caller gets back.
struct FalhaChamada {
    std::string texto;
};

}  // namespace

// A certificate file given by the caller wins; the installation's setting is read only when none
// was given.
TConexao::TConexao(net::OpcoesHttp opcoes) : opcoes_(std::move(opcoes)) {
    if (opcoes_.arquivoAutoridades.empty()) {
        ui::FileSettings instalacao;
        opcoes_.arquivoAutoridades = core::Trim(instalacao.ReadString("Webhooks", "Certificado"));
    }
    opcoes_.tempoConexaoSegundos = std::min<long>(opcoes_.tempoConexaoSegundos, kTempoLimiteSegundos);
    // The total limit is at most kTempoLimiteSegundos: 45 becomes 30 and 10 stays 10. Zero or less
    // has its own branch because the minimum would let it through unchanged; it becomes 30.
    opcoes_.tempoLimiteSegundos =
        opcoes_.tempoLimiteSegundos > 0 ? std::min<long>(opcoes_.tempoLimiteSegundos, kTempoLimiteSegundos) : kTempoLimiteSegundos;
}

TConexao::~TConexao() = default;

db::Database& TConexao::Conexao() {
    db::Database* principal = db::Database::Find("Data_Base");
    if (!principal) throw core::Exception("Não foi possível conectar ao banco de dados.");
    // A caller's open transaction holds the database file, which has one writer: the call
    // and its log row go in that transaction, kept or undone with the caller's work.
    if (principal->InTransaction()) return *principal;
    // Opened at the first use outside a transaction and kept for the object's life, so later calls
    // reuse it.
    if (!conexao_) conexao_ = principal->OpenSecondConnection();
    return *conexao_;
}

bool TConexao::RecursoHabilitado(const std::string& api, const std::string& nomeRecurso) {
    auto q = Comando(Conexao(), Webhooks_sql::RecursoHabilitado);
    q->ParamByName("API")->SetAsString(api);
    q->ParamByName("RECURSO")->SetAsString(nomeRecurso);
    q->Open();
    return q->FieldByName("N")->AsInteger() > 0;
}

std::string TConexao::RetornaNomeServico(const std::string& api, const std::string& nomeRecurso) {
    auto q = Comando(Conexao(), Webhooks_sql::NomeServico);
    q->ParamByName("API")->SetAsString(api);
    q->ParamByName("RECURSO")->SetAsString(nomeRecurso);
    q->Open();
    // The name stands in for a missing row only; a row with a blank STORED_PROCEDURE gives that
    // blank back.
    return q->IsEmpty() ? nomeRecurso : q->FieldByName("STORED_PROCEDURE")->AsString();
}

std::string TConexao::RetornaOperacao(const std::string& operacao) {
    // A prefix test, case-sensitive: "D" and "DELETE" both give "delete", while "d" falls through
    // to "update".
    if (operacao.rfind('D', 0) == 0) return "delete";
    if (operacao.rfind('I', 0) == 0) return "insert";
    return "update";
}

json::Valor TConexao::RetornaHeadJson(const std::string& documento, const std::string& operacao,
                                      const std::string& idIntegracao) {
    std::string numero = core::Trim(idIntegracao);
    // The id is written as a JSON number, so text that is not all digits must not get through: "
    // 812 " goes as 812, while "", "-5" and "12a" go as 0.
    if (numero.empty() || numero.find_first_not_of("0123456789") != std::string::npos) numero = "0";
    json::Valor r = json::Valor::Objeto();
    r.Com("documento", json::Valor::Texto(documento))
        .Com("operacao", json::Valor::Texto(operacao))
        .Com("id_integracao", json::Valor::Numero(numero));
    return r;
}

// Has the same status and message members that RequestJson asks of an answer, so a caller can read
// a local failure and a remote one alike. The code is 404 whatever the cause.
std::string TConexao::RetornaJsonErro(const std::string& mensagem) {
    return json::Valor::Objeto()
        .Com("errorCode", json::Valor::Texto("404"))
        .Com("status", json::Valor::Texto("Erro"))
        .Com("message", json::Valor::Texto(mensagem))
        .Serializa();
}

std::string TConexao::RequestJson(const std::string& api, const std::string& operacao, const std::string& servico,
                                  const std::string& chave, const json::Valor& corpo, int& status,
                                  const std::string& metodoLog, const std::string& jsonRetorno) {
    const std::string enviado = corpo.Serializa();
    status = 0;
    std::string url, usuario, senha;
    {
        auto a = Comando(Conexao(), Webhooks_sql::Api);
        a->ParamByName("API")->SetAsString(api);
        a->Open();
        if (!a->IsEmpty()) {
            url = core::Trim(a->FieldByName("URL")->AsString());
            usuario = core::Trim(a->FieldByName("USUARIO")->AsString());
            senha = core::Trim(a->FieldByName("SENHA")->AsString());
        }
    }
    // Leaves before the try block: no log row is written, nothing is raised and `status` stays 0,
    // so the returned JSON is the caller's only sign of the failure.
    if (url.empty()) return RetornaJsonErro("URL API não informado.");
    while (!url.empty() && url.back() == '/') url.pop_back();
    // The slashes are stripped from a copy, because GravaLogIntegracao finds the resource by
    // `servico` as it was given.
    std::string caminho = servico;
    while (!caminho.empty() && caminho.front() == '/') caminho.erase(0, 1);

    std::string bruto;  // the answer kept for the caller when the call fails after it
    try {
        std::string resposta;
        if (const char* metodo = Metodo(operacao)) {
            net::ClienteHttp http(opcoes_);
            http.DefineCabecalhos({"Content-Type: application/json; charset=UTF-8",
                                   "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8",
                                   "Authorization: Basic " + Base64(usuario + ":" + senha)});
            net::RespostaHttp r;
            try {
                r = http.Envia(metodo, url + "/" + caminho, enviado);
            } catch (const net::EHttp& e) {
                // Set before the rethrow so that the outer handler can tell a refused connection
                // from the other transport failures, which it logs as 404.
                status = e.Motivo() == net::MotivoHttp::Recusada ? kConexaoRecusada : 0;
                throw;
            }
            status = static_cast<int>(r.status);
            if (status >= 300) {
                // An error answer goes back as it came, logged, without raising.
                std::string retorno = r.corpo;
                // Only a blank 403 gets a substitute body; another error status with an empty body
                // returns that empty text.
                if (status == 403 && core::Trim(retorno).empty()) retorno = RetornaJsonErro("403 : Permissão negada");
                GravaLogIntegracao(api, servico, metodoLog, status, chave, enviado, retorno, {});
                return retorno;
            }
            resposta = r.corpo;
        }
        // Ten is the length of the word with its two quotes. Only the first occurrence is renamed,
        // and before `bruto` is set, so the log and the caller both see "message".
        if (const auto p = resposta.find("\"mensagem\""); p != std::string::npos) resposta.replace(p, 10, "\"message\"");
        bruto = resposta;
        // A text search, not a parse: the two words need only occur somewhere in the answer.
        if (resposta.find("status") == std::string::npos || resposta.find("message") == std::string::npos)
            throw core::Exception("Atenção Json fora do padrão esperado pelo Brivalto ERP! Campos esperados: status e message, "
                                  "por favor verifique!");
        GravaLogIntegracao(api, servico, metodoLog, status, chave, enviado, resposta, {});
        // With another `jsonRetorno` the caller gets the raw answer and has to judge its status
        // itself.
        if (jsonRetorno != "N") return resposta;
        json::Valor lido;
        try {
            lido = json::Le(resposta);
        } catch (const std::exception&) {
            return resposta;
        }
        const json::Valor* s = lido.EhObjeto() ? lido.Membro("status") : nullptr;
        if (!s) return resposta;
        // The answer is already logged here. Raising its message leads to the handler below, which
        // writes a second row for the call with 404, the answer as return and the message as
        // failure.
        if (s->ComoTexto() != "OK") {
            const json::Valor* m = lido.Membro("message");
            throw core::Exception(m ? m->ComoTexto() : resposta);
        }
        return "OK";
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        const std::string falha = e.what();
        const int registrado = status == kConexaoRecusada ? kConexaoRecusada : 404;
        // When an answer arrived it is logged whole and the failure text goes beside it; otherwise
        // the error JSON stands in for the answer and also serves as the message.
        GravaLogIntegracao(api, servico, metodoLog, registrado, chave, enviado, bruto.empty() ? RetornaJsonErro(falha) : bruto,
                           bruto.empty() ? std::string() : falha);
        // Replaces even a 200 from the server, so after the exception the caller's `status` agrees
        // with the logged row.
        status = registrado;
        throw core::Exception(falha);
    }
}

void TConexao::GravaLogIntegracao(const std::string& api, const std::string& servico, const std::string& letra,
                                  int status, const std::string& chave, const std::string& enviado,
                                  const std::string& retorno, const std::string& falha) {
    db::Database& banco = Conexao();
    auto r = Comando(banco, Webhooks_sql::RecursoDoServico);
    r->ParamByName("API")->SetAsString(api);
    r->ParamByName("SERVICO")->SetAsString(servico);
    r->Open();
    // A service without a registered resource has nothing to hang the row on, so the call goes
    // unlogged and without an error.
    if (r->IsEmpty()) return;
    const std::int64_t recurso = r->FieldByName("ID_INTEGRACAO_RECURSO")->AsInteger();
    auto s = Comando(banco, Webhooks_sql::ProximoLog);
    try {
        // Whatever makes this first read fail is reported as a missing sequence.
        s->Open();
    } catch (const std::exception&) {
        throw core::Exception("Sequence KORVA_MAT.SQ_INTEGRACAO_LOG não existe!");
    }
    const std::int64_t id = s->FieldByName("ID")->AsInteger();
    const SituacaoLog sit = Situacao(status);
    const std::string palavra = PalavraLog(letra);
    // Resolving the older rows, inserting the new one and updating the resource go together, so
    // older calls are not left pointing to a row that was never written.
    db::Transaction t(banco);
    auto conta = Comando(banco, Webhooks_sql::Pendentes);
    auto resolve = Comando(banco, Webhooks_sql::ResolvePendentes);
    for (db::Query* q : {conta.get(), resolve.get()}) {
        q->ParamByName("RECURSO")->SetAsInteger(recurso);
        q->ParamByName("IDENTIFICADOR")->SetAsString(palavra);
        q->ParamByName("CHAVE")->SetAsString(chave);
        q->ParamByName("ID")->SetAsInteger(id);
    }
    conta->Open();
    // Must be read before `resolve` runs, since that statement changes the very rows counted here.
    const bool haviaPendentes = conta->FieldByName("N")->AsInteger() > 0;
    resolve->ExecSQL();
    auto i = Comando(banco, Webhooks_sql::InsereLog);
    i->ParamByName("ID")->SetAsInteger(id);
    i->ParamByName("RECURSO")->SetAsInteger(recurso);
    i->ParamByName("IDENTIFICADOR")->SetAsString(palavra);
    i->ParamByName("CHAVE")->SetAsString(chave);
    i->ParamByName("SITUACAO")->SetAsString(sit.situacao);
    i->ParamByName("ENVIO")->SetAsMemo(enviado);
    i->ParamByName("RETORNO")->SetAsMemo(retorno);
    i->ParamByName("MENSAGEM")->SetAsMemo(falha.empty() ? retorno : falha);
    i->ParamByName("RESOLVE")->SetAsInteger(sit.resolve);
    i->ExecSQL();
    // The resource's message is touched only when the key had no earlier pending call.
    if (!haviaPendentes) {
        auto p = Comando(banco, Webhooks_sql::PonteiroRecurso);
        p->ParamByName("MENSAGEM")->SetAsString(sit.mensagem);
        p->ParamByName("RECURSO")->SetAsInteger(recurso);
        p->ExecSQL();
    }
    t.Commit();
}

}  // namespace integrations
