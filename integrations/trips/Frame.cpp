// What every provider call of the trip-monitoring window shares: the running log, the
// integration log and the window's sequences, the checks before a command, the client's
// credentials and the call itself.
#include <ctime>

#include "integrations/CheckoutCielo.h"
#include "integrations/ConsultaCadastro.h"
#include "integrations/trips/Provedores.sql.h"
#include "integrations/trips/U_IntegracaoMonitoramentoViagens.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/core/Utf8.h"
#include "platform/ui/Application.h"

namespace {

namespace json = integrations::json;
namespace sql = U_IntegracaoMonitoramentoViagens_sql;
namespace provedores = Provedores_sql;

const char* const kSemApi =
    "Atenção, API para comunicação com sistema de monitoramento não parametrizada. Verifique nos Parâmetros "
    "Comerciais, aba Sistema Monitoramento";
const char* const kSemPgr =
    "Atenção, Código PGR Padrão para comunicação com sistema de monitoramento não parametrizada. Verifique nos "
    "Parâmetros Comerciais, aba Sistema Monitoramento";
const char* const kSemLogin = "Atenção, recurso login não parametrizado no Console de Integração";

std::string Maiusculas(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

struct Situacao {
    const char* texto;
    int resolve;
};

Situacao SituacaoDe(int status) {
    if (status >= 200 && status <= 299) return {"Integração Concluida", 0};
    if (status >= 300 && status <= 414) return {"Integração Pendente (Cliente)", 1};
    if (status >= 500 && status <= 511) return {"Integração Pendente (Servidor)", 1};
    if (status == 999) return {"Integração Pendente (Falha)", 1};
    return {"ERRO DESCONHECIDO", 1};
}

const char* const kPalavras[] = {"INCLUSÃO", "ALTERAÇÃO", "CONSULTA", "EXCLUSÃO", "PATCH"};

// The sequences the window draws from, by name (case aside).
struct Sequencia {
    const char* nome;
    const std::vector<std::string>* sql;
};
const Sequencia kSequencias[] = {
    {"KORVA_MAT.SQ_INTEGRACAO_LOG", &sql::SequenciaIntegracaoLog},
    {"KORVA_VEN.SQ_RETORNO_ROTEIRIZADOR_INCON", &sql::SequenciaRetornoRoteirizador},
    {"KORVA_VEN.SQ_ROMANEIO", &provedores::SequenciaRomaneio},
    {"KORVA_VEN.SQ_RETORNO_ROTEIRIZADOR", &provedores::SequenciaRetornoRoteirizadorRota},
    {"KORVA_VEN.SQ_RETORNO_ROTEIRIZADOR_PEDIDO", &provedores::SequenciaRetornoRoteirizadorPedido},
    {"KORVA_VEN.SQ_PEDIDO_INTEGRACAO", &provedores::SequenciaPedidoIntegracao},
};

std::string Url(const std::string& s) {
    std::string r;
    static const char* const hex = "0123456789ABCDEF";
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            r += static_cast<char>(c);
        } else {
            r += '%';
            r += hex[c >> 4];
            r += hex[c & 15];
        }
    }
    return r;
}

// The text with every occurrence of a secret blanked.
std::string SemSegredo(std::string texto, const std::string& segredo) {
    if (segredo.size() < 4) return texto;
    return core::StringReplace(texto, segredo, "***", core::rfReplaceAll);
}

}  // namespace

void TF_IntegracaoMonitoramentoViagens::exibirLog(const std::string& texto, ui::TColor cor) {
    if (contexto_.log) {
        contexto_.log(texto, cor);
    } else {
        memoRetorno->AppendLine(texto, cor, cor == ui::clBlack ? ui::FontStyles{0} : ui::FontStyles{ui::fsBold});
    }
    ui::Application->ProcessMessages();
}

std::string TF_IntegracaoMonitoramentoViagens::TextoLog() const {
    std::string r;
    for (const auto& l : memoRetorno->LogLines()) r += (r.empty() ? "" : "\n") + l.text;
    return r;
}

std::string TF_IntegracaoMonitoramentoViagens::getCamposJsonString(const std::string& json,
                                                                   const std::string& value) {
    return integrations::TCieloCheckout::getCamposJsonString(json, value);
}

std::int64_t TF_IntegracaoMonitoramentoViagens::Sequence(const std::string& ANome_Sequence) {
    const std::string nome = core::Trim(ANome_Sequence);
    for (const Sequencia& s : kSequencias) {
        if (Maiusculas(nome) != s.nome) continue;
        try {
            auto q = NovaQuery(*s.sql);
            q->Open();
            return q->FieldByName("SEQUENCIAL")->AsInteger();
        } catch (const std::exception&) {
            break;
        }
    }
    throw core::Exception("Sequence " + nome + " não existe!");
}

void TF_IntegracaoMonitoramentoViagens::AbreRecurso(std::int64_t AIdAPI, const std::string& ARecurso) {
    Q_ParametrosIntegracao->Close();
    Q_ParametrosIntegracao->ParamByName("NOME_RECURSO")->SetAsString(ARecurso);
    Q_ParametrosIntegracao->ParamByName("ID_INTEGRACAO_API")->SetAsInteger(AIdAPI);
    Q_ParametrosIntegracao->Open();
}

void TF_IntegracaoMonitoramentoViagens::RegistraLogIntegracao(const std::string& recurso, int tipo, std::int64_t AIdAPI,
                                                              int status, const std::string& chave,
                                                              const std::string& jsonEnvio,
                                                              const std::string& jsonRetorno,
                                                              const std::string& identificador) {
    std::string ident = identificador;
    if (tipo >= 0 && tipo <= 4) ident = ident.empty() ? kPalavras[tipo] : ident + " " + kPalavras[tipo];
    const Situacao sit = SituacaoDe(status);
    AbreRecurso(AIdAPI, recurso);
    // An unconfigured resource leaves no trace.
    if (Q_ParametrosIntegracao->IsEmpty()) return;
    const std::int64_t idRecurso = Q_ParametrosIntegracao->FieldByName("ID_INTEGRACAO_RECURSO")->AsInteger();
    const std::int64_t id = Sequence("korva_mat.sq_integracao_log");
    const std::string agora = core::FormatDateTime("dd/mm/yyyy hh:nn:ss", core::Now());
    auto i = NovaQuery(sql::InsereLog);
    i->ParamByName("ID_INTEGRACAO_LOG")->SetAsInteger(id);
    i->ParamByName("ID_INTEGRACAO_RECURSO")->SetAsInteger(idRecurso);
    i->ParamByName("TIMESTAMP_LOG")->SetAsString(agora);
    i->ParamByName("IDENTIFICADOR")->SetAsString(ident);
    i->ParamByName("CHAVE")->SetAsString(chave);
    i->ParamByName("SITUACAO")->SetAsString(sit.texto);
    i->ParamByName("JSON_ENVIO")->SetAsMemo(jsonEnvio);
    i->ParamByName("JSON_RETORNO")->SetAsMemo(jsonRetorno);
    const std::string mensagem = core::IsValidUtf8(jsonRetorno)
                                     ? jsonRetorno.substr(0, core::ByteOffsetOf(jsonRetorno, 2000))
                                     : jsonRetorno.substr(0, 2000);
    i->ParamByName("MENSAGEM_RETORNO")->SetAsMemo(mensagem);
    i->ParamByName("RESOLVE_INTEGRACAO")->SetAsInteger(sit.resolve);
    i->ExecSQL();
    auto p = NovaQuery(sql::PonteiroRecurso);
    p->ParamByName("PONTEIRO")->SetAsString(agora);
    p->ParamByName("ID_INTEGRACAO_RECURSO")->SetAsInteger(idRecurso);
    p->ExecSQL();
}

void TF_IntegracaoMonitoramentoViagens::Falha(const std::string& R, const std::string& I, const std::string& M) {
    vStatusCode = 999;
    vRecurso = R;
    vJsonEnvio.clear();
    vIdentificador = I;
    exibirLog(M, ui::clRed);
    vErro = true;
}

void TF_IntegracaoMonitoramentoViagens::FalhaAborta(int status, const std::string& recurso, const std::string& envio,
                                                    const std::string& identificador, const std::string& linha) {
    vStatusCode = status;
    vRecurso = recurso;
    vJsonEnvio = envio;
    vIdentificador = identificador;
    exibirLog(linha, ui::clRed);
    core::Abort();
}

bool TF_IntegracaoMonitoramentoViagens::ValidaParametrizacao(std::int64_t, const std::string& AIntegracao) {
    bool r = true;
    auto falha = [&](const std::string& R, const std::string& I, const std::string& M) {
        Falha(R, I, M);
        r = false;
    };
    AbreRomaneio(Q_ValidaStatusRomaneio);
    const int S = Q_ValidaStatusRomaneio->IsEmpty()
                      ? 0
                      : Estado(Q_ValidaStatusRomaneio->FieldByName("STATUS_MONITORAMENTO")->AsString());
    Layout();
    auto nulo = [&](const char* coluna) {
        return Q_Parametros->IsEmpty() || Q_Parametros->FieldByName(coluna)->IsNull();
    };
    const std::string& cmd = actionButton;
    const std::string numero = Numero();
    if (AIntegracao == "P") {
        if (nulo("ID_API_CARGA_PATHFIND"))
            falha("Parametrização", "API não encontrada", kSemApi);
        else if (S != 3 && cmd == "Cancela")
            falha("Validação Romaneio ", "Viagem não liberada", "Atenção viagem não liberada!");
    } else if (AIntegracao == "T") {
        if (nulo("ID_API_CARGA_TRAFEGUS"))
            falha("Parametrização", "API não encontrada", kSemApi);
        else if (nulo("CODIGO_PGR_PADRAO"))
            falha("Parametrização", "Código PGR Padrão não encontrada", kSemPgr);
        if (S == 1 && cmd == "Envia")
            falha("Validação Romaneio Trafegus", numero, "Atenção Viagem Agendada, utilize a opção resolve!");
        if (S == 3 && cmd == "Cancela") falha("Validação Romaneio Trafegus", numero, "Atenção, Viagem Cancelada");
    } else if (AIntegracao == "X") {
        if (nulo("ID_API_RAVEX")) falha("Parametrização", "API não encontrada", kSemApi);
    }
    if (AIntegracao == "P" || AIntegracao == "T") {
        const bool pathfind = AIntegracao == "P";
        const std::string R = pathfind ? "Validação Romaneio Pathfind" : "Validação Romaneio Trafegus";
        if (S == 0 && cmd == "Resolve") falha(R, numero, "Atenção, viagem não enviada, utilize o botão Envia");
        if (S == 3 && (cmd == "Envia" || cmd == "Resolve"))
            falha(R, numero, pathfind ? "Viagem Liberada" : "Atenção Viagem Cancelada");
        if (S == 2 && cmd == "Envia")
            falha(R, numero, pathfind ? "Viagem em Liberação, utilize a opção Resolve" : "Atenção Viagem Enviada!");
    }
    if (AIntegracao == "P") {
        AbreRomaneio(Q_ValidaRotaIdRomaneio);
        if (!Q_ValidaRotaIdRomaneio->IsEmpty()) {
            falha("Validação Romaneio", "Pedido sem id de monitoramento",
                  "Atenção, pedido " + Q_ValidaRotaIdRomaneio->FieldByName("SEQUENCIAL_PEDIDO")->AsString() +
                      " não possui id de monitoramento informado ");
        } else {
            // No single order is at fault when none has a point of interest: the slot stays empty.
            AbreRomaneio(Q_ValidaRotaMonitoramentoPOI);
            if (Q_ValidaRotaMonitoramentoPOI->IsEmpty())
                falha("Validação Romaneio", "Pedido sem poi de monitoramento",
                      "Atenção, pedido  não possui poi de monitoramento informado ");
        }
    }
    return r;
}

bool TF_IntegracaoMonitoramentoViagens::ConfereRecurso(std::int64_t AIdAPI, const std::string& ARecurso,
                                                       const std::string& rotulo, bool abortar) {
    AbreRecurso(AIdAPI, ARecurso);
    db::Query* q = Q_ParametrosIntegracao;
    std::string identificador, linha;
    if (q->IsEmpty() || q->FieldByName("USUARIO")->AsString().empty() || q->FieldByName("SENHA")->AsString().empty()) {
        identificador = "Autenticação Pendente";
        linha = kSemLogin;
    }
    if (linha.empty() && q->FieldByName("NOME_RECURSO")->AsString() != Maiusculas(ARecurso)) {
        identificador = "Recurso Pendente";
        linha = "Atenção, recurso " + ARecurso + " não parametrizado na API " + core::IntToStr(AIdAPI) +
                ", verifique no console de Integração.";
    }
    if (linha.empty()) return true;
    vStatusCode = 999;
    vRecurso = rotulo;
    vJsonEnvio.clear();
    vIdentificador = identificador;
    exibirLog(linha, ui::clRed);
    if (abortar) core::Abort();
    vErro = true;
    return false;
}

bool TF_IntegracaoMonitoramentoViagens::Autenticacao(std::int64_t AIdAPI, const std::string& ARecurso) {
    bool r = true;
    AbreRecurso(AIdAPI, ARecurso);
    db::Query* q = Q_ParametrosIntegracao;
    const std::string usuario = q->IsEmpty() ? std::string() : q->FieldByName("USUARIO")->AsString();
    const std::string senha = q->IsEmpty() ? std::string() : q->FieldByName("SENHA")->AsString();
    if (usuario.empty() || senha.empty()) {
        Falha("Authenticate", "Autenticação Pendente", kSemLogin);
        r = false;
    }
    if (q->IsEmpty() || q->FieldByName("NOME_RECURSO")->AsString() != Maiusculas(ARecurso)) {
        Falha("Authenticate", "Recurso Pendente",
              "Atenção, recurso " + ARecurso + " não parametrizado na API " + core::IntToStr(AIdAPI) +
                  ", verifique no console de Integração.");
        r = false;
    }
    const std::string layout = Layout();
    if (layout != "P" && layout != "X") {
        // Trafegus takes the API's user and password on every call.
        autorizacao_ = "Basic " + integrations::Base64(usuario + ":" + senha);
        return r;
    }
    Q_ValidaToken->Close();
    Q_ValidaToken->ParamByName("NOME_RECURSO")->SetAsString(ARecurso);
    Q_ValidaToken->ParamByName("ID_INTEGRACAO_API")->SetAsInteger(AIdAPI);
    Q_ValidaToken->Open();
    const std::string guardado = Q_ValidaToken->IsEmpty() ? std::string() : Q_ValidaToken->FieldByName("TOKEN")->AsString();
    const bool vigente = !guardado.empty() && !Q_ValidaToken->FieldByName("VALIDADE_TOKEN")->IsNull() &&
                         core::Now() <= Q_ValidaToken->FieldByName("VALIDADE_TOKEN")->AsDateTime();
    accessToken = vigente ? guardado : std::string();
    if (!vigente) {
        accessToken = guardado;  // a failed request leaves the stored one in use
        const bool ravex = layout == "X";
        const std::string recurso = q->IsEmpty() ? std::string() : q->FieldByName("RECURSO")->AsString();
        const std::int64_t idApi = q->IsEmpty() ? AIdAPI : q->FieldByName("ID_INTEGRACAO_API")->AsInteger();
        std::string corpo, envio;
        if (ravex) {
            corpo = "password=" + Url(senha) + "&username=" + Url(usuario) + "&grant_type=password";
            envio = "{}";  // the credentials travel as form parameters only
        } else {
            const std::string operador = q->IsEmpty() ? std::string() : q->FieldByName("OPERADOR")->AsString();
            corpo = json::Valor::Objeto()
                        .Com("operationCode", json::Valor::Texto(operador))
                        .Com("userCode", json::Valor::Texto(usuario))
                        .Com("uuid", json::Valor::Texto(senha))
                        .Serializa();
            envio = json::Valor::Objeto()
                        .Com("operationCode", json::Valor::Texto(operador))
                        .Com("userCode", json::Valor::Texto(usuario))
                        .Serializa();
        }
        std::string resposta;
        int status = 0;
        try {
            const Resposta a = Chama("POST", recurso, corpo, false,
                                     ravex ? "application/x-www-form-urlencoded" : "application/json", true);
            status = a.status;
            resposta = a.texto;
            const json::Valor* t = a.objeto ? a.objeto->Membro(ravex ? "access_token" : "token") : nullptr;
            if (!t || t->tipo() != json::Valor::Tipo::Texto || t->ComoTexto().empty())
                throw core::Exception("O provedor não devolveu o token.");
            const std::string token = t->ComoTexto();
            resposta = SemSegredo(SemSegredo(resposta, token), senha);
            auto g = NovaQuery(sql::GravaToken);
            g->ParamByName("TOKEN")->SetAsString(token);
            g->ParamByName("VALIDADE")->SetAsDateTime(core::Now() + 120.0 / 1440.0);
            g->ParamByName("ID_INTEGRACAO_API")->SetAsInteger(idApi);
            g->ExecSQL();
            accessToken = token;
            RegistraLogIntegracao(ARecurso, 0, AIdAPI, status, Numero(), envio, resposta, "Atualização Token");
        } catch (const core::EAbort&) {
            throw;
        } catch (const std::exception& e) {
            if (resposta.empty()) resposta = e.what();
            resposta = SemSegredo(resposta, senha);
            vStatusCode = status;
            vRecurso = "Authenticate";
            vJsonEnvio = envio;
            vIdentificador = "Validação Token Pendente";
            exibirLog("Erro ao executar " + resposta, ui::clRed);
            r = false;
            vErro = true;
            RegistraLogIntegracao(ARecurso, 0, AIdAPI, 999, Numero(), envio, resposta, "Atualização Token Falha");
        }
    }
    autorizacao_ = accessToken.empty() ? std::string() : "Bearer " + accessToken;
    return r;
}

int TF_IntegracaoMonitoramentoViagens::Fuso() const {
    if (contexto_.fusoMinutos) return contexto_.fusoMinutos();
    const std::time_t agora = std::time(nullptr);
    std::tm local{};
    localtime_r(&agora, &local);
    return static_cast<int>(local.tm_gmtoff / 60);
}

TF_IntegracaoMonitoramentoViagens::Resposta TF_IntegracaoMonitoramentoViagens::Chama(
    const std::string& metodo, const std::string& url, const std::string& corpo, bool trafegus,
    const std::string& tipo, bool semAutorizacao) {
    ultima_ = {};
    std::vector<std::string> cabecalhos{"Content-Type: " + tipo, "Accept: application/json"};
    if (!semAutorizacao && !autorizacao_.empty()) cabecalhos.push_back("Authorization: " + autorizacao_);
    if (trafegus) {
        if (aplicacaoTrafegus_.empty())
            throw core::Exception(
                "A identificação da aplicação na Trafegus não está configurada ([Monitoramento] AplicacaoTrafegus).");
        cabecalhos.push_back("X-App-Trafegus: " + aplicacaoTrafegus_);
    }
    net::ClienteHttp http(opcoes_);
    http.DefineCabecalhos(std::move(cabecalhos));
    // The client's errors name the address and the reason, never a header.
    const net::RespostaHttp r = http.Envia(metodo, url, metodo == "GET" ? std::string() : corpo);
    ultima_.status = static_cast<int>(r.status);
    ultima_.texto = r.corpo;
    try {
        json::Valor v = json::Le(r.corpo);
        if (v.EhObjeto())
            ultima_.objeto = std::move(v);
        else
            ultima_.naoObjeto = true;
    } catch (const json::EJson&) {
        // Not JSON (an HTML page, nothing): no object.
    }
    return ultima_;
}

std::string TF_IntegracaoMonitoramentoViagens::Codifica(const std::string& valor) { return Url(valor); }
