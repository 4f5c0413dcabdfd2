#include "integrations/CheckoutCielo.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>

#include "integrations/CheckoutCielo.sql.h"
#include "integrations/ConsultaCadastro.h"
#include "integrations/LogIntegracao.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Text.h"
#include "platform/core/Utf8.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Services.h"

namespace integrations {

namespace {

std::string Maiusculas(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string Apara(const std::string& s) { return core::Trim(s); }

// The first n characters (never half a UTF-8 one).
std::string Esquerda(const std::string& s, size_t n) {
    return core::IsValidUtf8(s) ? s.substr(0, core::ByteOffsetOf(s, n)) : s.substr(0, n);
}
size_t Caracteres(const std::string& s) { return core::IsValidUtf8(s) ? core::CodePointCount(s) : s.size(); }

const char* Metodo(const std::string& letra) {
    const char c = letra.empty() ? ' ' : letra[0];
    switch (c) {
        case 'I': return "POST";
        case 'U': return "PUT";
        case 'G': return "GET";
        case 'D': return "DELETE";
        default: return "PATCH";
    }
}

// Local time as the API writes it: ISO 8601 with milliseconds and a final "Z".
std::string AgoraIso() { return core::FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss.zzz\"Z\"", core::Now()); }

// "2026-12-20T10:30:00..." read as a local date-time; false when it is not one.
bool LeIso(const std::string& s, core::TDateTime& r) {
    if (s.size() < 19 || s[4] != '-' || s[7] != '-' || (s[10] != 'T' && s[10] != ' ') || s[13] != ':' || s[16] != ':')
        return false;
    auto n = [&](size_t a, size_t k) {
        int v = 0;
        for (size_t i = a; i < a + k; ++i) {
            if (!std::isdigit(static_cast<unsigned char>(s[i]))) return -1;
            v = v * 10 + (s[i] - '0');
        }
        return v;
    };
    const int ano = n(0, 4), mes = n(5, 2), dia = n(8, 2), h = n(11, 2), m = n(14, 2), seg = n(17, 2);
    if (ano < 0 || mes < 0 || dia < 0 || h < 0 || m < 0 || seg < 0) return false;
    core::TDateTime d = 0, t = 0;
    if (!core::TryEncodeDate(ano, mes, dia, d) || !core::TryEncodeTime(h, m, seg, 0, t)) return false;
    r = d + t;
    return true;
}

// An amount in currency units as the API's whole cents.
std::string Centavos(double valor) { return core::DecimalText(core::RoundDecimal(core::DecimalValue(valor * 100), 0)); }

// The API's cents text as a number; a text that is not whole cents reads 0.
double NumeroCentavos(const std::string& s) {
    if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }) || s.size() > 15)
        return 0;
    return std::strtod(s.c_str(), nullptr);
}

// Member of an object by exact name, as text; empty when missing.
std::string Texto(const json::Valor& v, const char* nome) {
    const json::Valor* m = v.Membro(nome);
    return m ? m->ComoTexto() : std::string();
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The JSON client.

TBrivaltoCheckoutConn::TBrivaltoCheckoutConn(net::OpcoesHttp opcoes) : opcoes_(std::move(opcoes)) {
    // The user waits on each call: bounded, whatever the settings say.
    opcoes_.tempoConexaoSegundos = std::min<long>(opcoes_.tempoConexaoSegundos, TCieloCheckout::kTempoLimiteSegundos);
    opcoes_.tempoLimiteSegundos = opcoes_.tempoLimiteSegundos > 0
                                      ? std::min<long>(opcoes_.tempoLimiteSegundos, TCieloCheckout::kTempoLimiteSegundos)
                                      : TCieloCheckout::kTempoLimiteSegundos;
}

TBrivaltoCheckoutConn::~TBrivaltoCheckoutConn() = default;

db::Database& TBrivaltoCheckoutConn::Conexao() {
    if (!conexao_) {
        // The shared data module's connection ("Data_Base"), with its server, user and session.
        db::Database* principal = db::Database::Find("Data_Base");
        if (!principal) throw core::Exception("Não foi possível conectar ao banco de dados.");
        try {
            conexao_ = principal->OpenSecondConnection();
        } catch (const std::exception& e) {
            throw core::Exception(std::string("Não foi possível conectar ao banco de dados.\r") + e.what());
        }
    }
    return *conexao_;
}

bool TBrivaltoCheckoutConn::RecursoHabilitado(const std::string& idApi, const std::string& nomeRecurso) {
    auto q = Comando(Conexao(), CheckoutCielo_sql::Recurso);
    q->ParamByName("ID_API")->SetAsInteger(std::atoll(idApi.c_str()));
    q->ParamByName("RECURSO")->SetAsString(nomeRecurso);
    q->Open();
    return !q->IsEmpty() && !Apara(q->FieldByName("URL")->AsString()).empty();
}

std::string TBrivaltoCheckoutConn::RetornaNomeServico(const std::string& idApi, const std::string& nomeRecurso) {
    auto q = Comando(Conexao(), CheckoutCielo_sql::Recurso);
    q->ParamByName("ID_API")->SetAsInteger(std::atoll(idApi.c_str()));
    q->ParamByName("RECURSO")->SetAsString(nomeRecurso);
    q->Open();
    return q->IsEmpty() ? nomeRecurso : q->FieldByName("STORED_PROCEDURE")->AsString();
}

std::string TBrivaltoCheckoutConn::RetornaJsonErro(const std::string& mensagem) {
    return json::Valor::Objeto()
        .Com("errorCode", json::Valor::Texto("404"))
        .Com("status", json::Valor::Texto("Erro"))
        .Com("message", json::Valor::Texto(mensagem))
        .Serializa();
}

std::string TBrivaltoCheckoutConn::RetornaJsonLinkExpirado() {
    const std::string agora = AgoraIso();
    json::Valor pagamento = json::Valor::Objeto();
    pagamento.Com("$id", json::Valor::Texto("3"))
        .Com("price", json::Valor::Texto("0"))
        .Com("numberOfPayments", json::Valor::Texto("1"))
        .Com("createdDate", json::Valor::Texto(agora))
        .Com("status", json::Valor::Texto("EXPIRED"));
    json::Valor pedido = json::Valor::Objeto();
    pedido.Com("$id", json::Valor::Texto("2"))
        .Com("orderNumber", json::Valor::Texto(""))
        .Com("createdDate", json::Valor::Texto(agora))
        .Com("payment", std::move(pagamento));
    json::Valor pedidos = json::Valor::Lista();
    pedidos.Adiciona(std::move(pedido));
    return json::Valor::Objeto()
        .Com("$id", json::Valor::Texto("1"))
        .Com("productId", json::Valor::Texto(""))
        .Com("createdDate", json::Valor::Texto(agora))
        .Com("orders", std::move(pedidos))
        .Serializa();
}

std::string TBrivaltoCheckoutConn::RequestJson(const std::string& idApi, const std::string& operacao,
                                               const std::string& servico, const std::string& recurso,
                                               const std::string& chave, const json::Valor& corpo,
                                               const std::string& parametro, int& status, std::string& jsonRetorno,
                                               const std::string& metodoLog, TAutenticacao autenticacao,
                                               bool verificaVigencia, bool dataVigente,
                                               const std::function<std::string(const std::string&)>& confereRetorno) {
    jsonRetorno.clear();
    status = 0;
    const std::string enviado = corpo.Serializa();
    std::string falha;
    try {
        auto api = Comando(Conexao(), CheckoutCielo_sql::Api);
        api->ParamByName("ID_API")->SetAsInteger(std::atoll(idApi.c_str()));
        api->Open();
        std::string url = api->IsEmpty() ? std::string() : Apara(api->FieldByName("URL")->AsString());
        if (url.empty()) {
            status = 500;
            jsonRetorno = RetornaJsonErro("URL API não informado.");
            throw core::Exception("URL API não informado.");
        }
        while (!url.empty() && url.back() == '/') url.pop_back();
        std::string caminho = servico;
        while (!caminho.empty() && caminho.front() == '/') caminho.erase(0, 1);
        std::string endereco = url + "/" + caminho;
        if (!parametro.empty()) endereco += "/" + parametro;

        std::vector<std::string> cabecalhos{"Content-Type: application/json", "Accept: application/json"};
        if (autenticacao == TAutenticacao::BASIC)
            cabecalhos.push_back("Authorization: Basic " + Base64(Apara(api->FieldByName("USUARIO")->AsString()) + ":" +
                                                                 Apara(api->FieldByName("SENHA")->AsString())));
        else
            cabecalhos.push_back("Authorization: Bearer " + Apara(api->FieldByName("TOKEN")->AsString()));
        net::ClienteHttp http(opcoes_);
        http.DefineCabecalhos(std::move(cabecalhos));
        net::RespostaHttp resposta;
        try {
            resposta = http.Envia(Metodo(operacao), endereco, enviado);
        } catch (const net::EHttp& e) {
            // The text names the address and the reason, never a header.
            const std::string motivo = e.what();
            status = e.Motivo() == net::MotivoHttp::Recusada ? kConexaoRecusada : 0;
            throw core::Exception("Erro ao executar " + motivo);
        }
        jsonRetorno = resposta.corpo;
        status = static_cast<int>(resposta.status);
        if (status > 299) {
            if (verificaVigencia && resposta.corpo.empty() && status == 404 && !dataVigente)
                jsonRetorno = RetornaJsonLinkExpirado();
            else
                throw core::Exception("Erro ao executar " + resposta.corpo);
        } else if (core::Trim(resposta.corpo).empty()) {
            // Only a deletion may answer nothing; a dropped answer is not a success.
            if (operacao != "D") throw core::Exception("Retorno da API vazio. Por favor verifique.");
        } else {
            try {
                (void)json::Le(resposta.corpo);
            } catch (const std::exception&) {
                throw core::Exception("Retorno da API ilegível. Por favor verifique.");
            }
        }
        if (confereRetorno && status <= 299)
            if (const std::string recusa = confereRetorno(jsonRetorno); !recusa.empty()) throw core::Exception(recusa);
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        falha = e.what();
    }
    if (falha.empty()) {
        GravaLogIntegracao(idApi, recurso, metodoLog, status, chave, enviado, jsonRetorno, false);
        return "OK";
    }
    const std::string erro = RetornaJsonErro(falha);
    if (jsonRetorno.empty()) jsonRetorno = erro;
    GravaLogIntegracao(idApi, recurso, metodoLog, status, chave, enviado, erro, true);
    return erro;
}

void TBrivaltoCheckoutConn::GravaLogIntegracao(const std::string& idApi, const std::string& recurso,
                                               const std::string& letra, int status, const std::string& chave,
                                               const std::string& enviado, const std::string& retorno,
                                               bool falhou) {
    if (recurso.empty()) return;
    // A log that cannot be written never changes the call's outcome.
    try {
        auto r = Comando(Conexao(), CheckoutCielo_sql::Recurso);
        r->ParamByName("ID_API")->SetAsInteger(std::atoll(idApi.c_str()));
        r->ParamByName("RECURSO")->SetAsString(recurso);
        r->Open();
        if (r->IsEmpty()) return;
        const std::int64_t idRecurso = r->FieldByName("ID_INTEGRACAO_RECURSO")->AsInteger();
        auto s = Comando(Conexao(), CheckoutCielo_sql::ProximoLog);
        s->Open();
        const std::int64_t id = s->FieldByName("ID")->AsInteger();
        // A call that failed with a 2xx status (an answer unreadable or refused) is pending.
        const SituacaoLog sit = falhou && status >= 200 && status <= 299 ? Situacao(0) : Situacao(status);
        db::Transaction t(Conexao());
        auto i = Comando(Conexao(), CheckoutCielo_sql::InsereLog);
        i->ParamByName("ID")->SetAsInteger(id);
        i->ParamByName("RECURSO")->SetAsInteger(idRecurso);
        i->ParamByName("IDENTIFICADOR")->SetAsString(PalavraLog(letra));
        i->ParamByName("CHAVE")->SetAsString(chave);
        i->ParamByName("SITUACAO")->SetAsString(sit.situacao);
        i->ParamByName("RESOLVE")->SetAsInteger(sit.resolve);
        i->ExecSQL();
        auto x = Comando(Conexao(), CheckoutCielo_sql::TextosLog);
        x->ParamByName("ENVIO")->SetAsMemo(enviado);
        x->ParamByName("RETORNO")->SetAsMemo(retorno);
        x->ParamByName("MENSAGEM")->SetAsMemo(retorno);
        x->ParamByName("ID")->SetAsInteger(id);
        x->ExecSQL();
        auto p = Comando(Conexao(), CheckoutCielo_sql::PonteiroRecurso);
        p->ParamByName("MENSAGEM")->SetAsString(sit.mensagem);
        p->ParamByName("RECURSO")->SetAsInteger(idRecurso);
        p->ExecSQL();
        t.Commit();
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception&) {
    }
}

// ---------------------------------------------------------------------------------------
// The payment links.

struct TCieloCheckout::Pedido {
    std::string numero, sequencial, idLink, orderNumber, situacao, cartaoSituacao, idApi;
    int tipoIntegracao = 0;
    double valorTotal = 0, valorEnviado = 0, valorTotalNota = 0, peso = 0;
};

TCieloCheckout::TCieloCheckout(net::OpcoesHttp opcoes) : opcoes_(std::move(opcoes)) {
    if (opcoes_.arquivoAutoridades.empty()) {
        // A checkout behind a private authority names its certificate file; else the system's.
        ui::FileSettings instalacao;
        opcoes_.arquivoAutoridades = core::Trim(instalacao.ReadString("Checkout", "Certificado"));
    }
}

std::string TCieloCheckout::getCamposJsonString(const std::string& json, const std::string& campo) {
    return json::CampoTexto(json, campo);
}

int TCieloCheckout::StatusPagamento(const std::string& texto) {
    const std::string t = Maiusculas(core::Trim(texto));
    if (t == "PENDENTE" || t == "PENDING") return 1;
    if (t == "PAGO" || t == "PAID") return 2;
    if (t == "NEGADO" || t == "DENIED") return 3;
    if (t == "EXPIRADO" || t == "EXPIRED") return 4;
    if (t == "CANCELADO" || t == "CANCELED" || t == "ANULADO" || t == "VOIDED") return 5;
    if (t == "NÃO FINALIZADO" || t == "NãO FINALIZADO" || t == "NOT FINISHED") return 6;
    if (t == "AUTORIZADO" || t == "AUTHORIZED") return 7;
    if (t == "CHARGEBACK") return 8;
    return 0;
}

std::string TCieloCheckout::LinhaProduto(const std::string& descricao, double pesoKg, double valor) {
    std::string d = Esquerda(descricao, 20);
    d += std::string(static_cast<size_t>(std::max(0, 20 - static_cast<int>(Caracteres(d)))), ' ');
    const core::FormatSettings& fs = core::Settings();
    return d + " - " + core::FormatFloat("#,##0.000", pesoKg) + "(KG) - " + fs.CurrencyString + " " +
           core::FormatFloat("#,##0.00", valor) + "|";
}

void TCieloCheckout::ValidarToken(TBrivaltoCheckoutConn& conn, const std::string& idApi) {
    auto q = Comando(conn.Conexao(), CheckoutCielo_sql::TokenVigente);
    q->ParamByName("ID_API")->SetAsInteger(std::atoll(idApi.c_str()));
    q->Open();
    if (!q->IsEmpty() && q->FieldByName("VIGENTE")->AsInteger() == 1) return;
    try {
        int status = 0;
        std::string retorno, resultado = "Falha ao gerar o Token de Autenticação.";
        if (conn.RecursoHabilitado(idApi, "Token"))
            resultado = conn.RequestJson(idApi, "I", conn.RetornaNomeServico(idApi, "Token"), "", "", json::Valor::Objeto(),
                                         "", status, retorno, "I", TAutenticacao::BASIC, false, true);
        if (resultado != "OK" || status < 200 || status > 299)
            throw core::Exception("Falha ao gerar o Token de Autenticação.");
        const json::Valor r = json::Le(retorno);
        const std::string token = Texto(r, "access_token");
        if (token.empty()) throw core::Exception("Falha ao gerar o Token de Autenticação.");
        const double segundos = std::atof(Texto(r, "expires_in").c_str());
        auto g = Comando(conn.Conexao(), CheckoutCielo_sql::GravaToken);
        g->ParamByName("TOKEN")->SetAsString(token);
        g->ParamByName("SEGUNDOS")->SetAsFloat(segundos);
        g->ParamByName("ID_API")->SetAsInteger(std::atoll(idApi.c_str()));
        g->ExecSQL();
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception&) {
        throw core::Exception("Falha ao gerar novo token.");
    }
}

std::string TCieloCheckout::CriarLinkPagamento(const std::string& idPedido, std::string& jsonRetorno) {
    return Executa(Operacao::Criar, idPedido, jsonRetorno);
}
std::string TCieloCheckout::ExcluirLinkPagamento(const std::string& idPedido, std::string& jsonRetorno) {
    return Executa(Operacao::Excluir, idPedido, jsonRetorno);
}
std::string TCieloCheckout::ConsultarPagamentoIDLink(const std::string& idPedido, std::string& jsonRetorno) {
    return Executa(Operacao::ConsultarPorLink, idPedido, jsonRetorno);
}
std::string TCieloCheckout::CancelarTransacao(const std::string& idPedido, std::string& jsonRetorno) {
    return Executa(Operacao::Cancelar, idPedido, jsonRetorno);
}
std::string TCieloCheckout::AtualizarLinkPagamento(const std::string& idPedido, std::string& jsonRetorno) {
    return Executa(Operacao::Atualizar, idPedido, jsonRetorno);
}
std::string TCieloCheckout::ConsultarLinkPagamento(const std::string& idPedido, std::string& jsonRetorno) {
    return Executa(Operacao::ConsultarLink, idPedido, jsonRetorno);
}
std::string TCieloCheckout::CapturarTransacao(const std::string& idPedido, std::string& jsonRetorno) {
    return Executa(Operacao::Capturar, idPedido, jsonRetorno);
}
std::string TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber(const std::string& idPedido, std::string& jsonRetorno) {
    return Executa(Operacao::ConsultarPorNumero, idPedido, jsonRetorno);
}

std::string TCieloCheckout::Executa(Operacao op, const std::string& idPedido, std::string& jsonRetorno) {
    jsonRetorno.clear();
    try {
        TBrivaltoCheckoutConn conn(opcoes_);
        db::Database& banco = conn.Conexao();
        char* fim = nullptr;
        std::int64_t chave = std::strtoll(idPedido.c_str(), &fim, 10);
        if (idPedido.empty() || (fim && *fim)) chave = 0;

        auto q = Comando(banco, CheckoutCielo_sql::Pedido);
        q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(chave);
        q->Open();
        if (q->IsEmpty()) return "Pedido não foi encontrado, Verifique.";
        Pedido p;
        p.numero = q->FieldByName("NUMERO_PEDIDO")->AsString();
        p.sequencial = q->FieldByName("SEQUENCIAL_PEDIDO")->AsString();
        p.idLink = core::Trim(q->FieldByName("ID_LINK")->AsString());
        p.orderNumber = core::Trim(q->FieldByName("ORDER_NUMBER_LINK")->AsString());
        p.situacao = q->FieldByName("SITUACAO")->AsString();
        p.cartaoSituacao = q->FieldByName("CARTAO_SITUACAO")->AsString();
        p.tipoIntegracao = static_cast<int>(q->FieldByName("TIPO_INTEGRACAO_API")->AsInteger());
        p.idApi = q->FieldByName("ID_INTEGRACAO_API")->AsString();
        p.valorTotal = q->FieldByName("VALOR_TOTAL")->AsFloat();
        p.valorEnviado = q->FieldByName("VALOR_ENVIADO")->AsFloat();
        p.valorTotalNota = q->FieldByName("VALOR_TITULOS")->IsNull() ? p.valorEnviado : q->FieldByName("VALOR_TITULOS")->AsFloat();
        p.peso = q->FieldByName("PESO")->AsFloat();
        q->Close();
        if (p.tipoIntegracao != 1) return "Espécie de Cobrança não configurada para Checkout Cielo, Verifique.";

        const char* recurso = "";
        std::string letra, parametro;
        json::Valor corpo = json::Valor::Objeto();
        bool verificaVigencia = false, dataVigente = true;
        // The link's body; an update sends it without showDescription.
        auto corpoLink = [&](bool criacao) {
            std::string descricao;
            auto itens = Comando(banco, CheckoutCielo_sql::ItensPedido);
            itens->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(chave);
            for (itens->Open(); !itens->Eof(); itens->Next())
                descricao += LinhaProduto(itens->FieldByName("DESCRICAO")->AsString(),
                                          itens->FieldByName("PESO_ITEM")->AsFloat(),
                                          itens->FieldByName("VALOR_ITEM")->AsFloat());
            descricao = Esquerda(descricao, 512);
            corpo.Com("Type", json::Valor::Texto("Asset"))
                .Com("name", json::Valor::Texto("Pedido (" + p.numero + ")"))
                .Com("description", json::Valor::Texto(descricao));
            if (criacao) corpo.Com("showDescription", json::Valor::Texto("true"));
            corpo.Com("price", json::Valor::Texto(Centavos(p.valorTotal)))
                .Com("weight", json::Valor::Texto(core::DecimalText(core::RoundDecimal(core::DecimalValue(p.peso * 1000), 0))))
                .Com("shipping", json::Valor::Objeto().Com("type", json::Valor::Texto("Free")))
                .Com("SoftDescriptor", json::Valor::Texto("Pedido" + p.numero));
        };
        // Capture and void take the invoiced amount, never more than was authorised.
        auto confereValor = [&p]() -> std::string {
            if (core::RoundDecimal(p.valorEnviado, 2) < core::RoundDecimal(p.valorTotalNota, 2))
                return "O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de Crédito, "
                       "Verifique.";
            return {};
        };
        auto comValor = [&p](std::string caminho) {
            if (core::RoundDecimal(p.valorEnviado, 2) != core::RoundDecimal(p.valorTotalNota, 2))
                caminho += "?amount=" + Centavos(p.valorTotalNota);
            return caminho;
        };
        switch (op) {
            case Operacao::Criar:
                recurso = "CriarLinkPagamento";
                letra = "I";
                corpoLink(true);
                break;
            case Operacao::Atualizar:
                if (p.idLink.empty()) return "ID Link Checkout Cielo não localizado, Verifique.";
                recurso = "AtualizarLinkPagamento";
                letra = "U";
                parametro = p.idLink;
                corpoLink(false);
                break;
            case Operacao::ConsultarLink:
                if (p.idLink.empty()) return "ID Link Checkout Cielo não localizado, Verifique.";
                recurso = "ConsultarLinkPagamento";
                letra = "G";
                parametro = p.idLink;
                break;
            case Operacao::ConsultarPorNumero:
                if (p.orderNumber.empty()) return "Order Number Link não gerado para o pedido, Verifique.";
                recurso = "ConsultarPagamentoCheckoutOrderNumber";
                letra = "G";
                parametro = p.orderNumber;
                break;
            case Operacao::Capturar:
                // The capture names the checkout's order, as the void does.
                if (p.orderNumber.empty()) return "Order Number Link não gerado para o pedido, Verifique.";
                if (const std::string recusa = confereValor(); !recusa.empty()) return recusa;
                recurso = "CapturarTransacao";
                letra = "U";
                parametro = comValor(p.orderNumber + "/capture");
                break;
            case Operacao::Excluir:
                if (p.idLink.empty()) return "ID Link Checkout Cielo não localizado, Verifique.";
                recurso = "ExcluirLinkPagamento";
                letra = "D";
                parametro = p.idLink;
                break;
            case Operacao::ConsultarPorLink: {
                if (p.idLink.empty()) return "ID Link Checkout Cielo não localizado, Verifique.";
                recurso = "ConsultarPagamentoIDLink";
                letra = "G";
                parametro = p.idLink + "/payments";
                auto v = Comando(banco, CheckoutCielo_sql::VigenciaAutorizacao);
                v->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(chave);
                v->Open();
                verificaVigencia = true;
                dataVigente = !v->IsEmpty() && v->FieldByName("VIGENTE")->AsInteger() == 1;
                break;
            }
            case Operacao::Cancelar:
                if (p.cartaoSituacao == "C") return "A Transação já está cancelado no sistema Cielo, Verifique.";
                // The void names the checkout's order: without it there is nothing to void.
                if (p.orderNumber.empty()) return "Order Number Link não gerado para o pedido, Verifique.";
                if (const std::string recusa = confereValor(); !recusa.empty()) return recusa;
                recurso = "CancelarTransacao";
                letra = "U";
                parametro = comValor(p.orderNumber + "/void");
                break;
        }

        if (conn.RecursoHabilitado(p.idApi, recurso)) {
            ValidarToken(conn, p.idApi);
            int status = 0;
            std::function<std::string(const std::string&)> confere;
            // A void is done only when the acquirer says which status the payment took.
            if (op == Operacao::Cancelar || op == Operacao::Capturar)
                confere = [&p, op](const std::string& retorno) {
                    const int s = std::atoi(Texto(json::Le(retorno), "status").c_str());
                    if (s >= 1 && s <= 8) return std::string();
                    return std::string(op == Operacao::Cancelar ? "A Cielo não confirmou o cancelamento da transação "
                                                                : "A Cielo não confirmou a captura da transação ") +
                           p.orderNumber + ".";
                };
            const std::string r = conn.RequestJson(p.idApi, letra, conn.RetornaNomeServico(p.idApi, recurso), recurso,
                                                   idPedido, corpo, parametro, status, jsonRetorno, letra,
                                                   TAutenticacao::OAUTH2, verificaVigencia, dataVigente, confere);
            if (r != "OK") {
                // The error's own text, not its envelope.
                const std::string erro = json::CampoTexto(r, "message");
                // A void that failed leaves the payment authorised: the history says so.
                if (op == Operacao::Cancelar) {
                    db::Transaction t(banco);
                    auto h = Comando(banco, CheckoutCielo_sql::HistoricoCancelamentoFalhou);
                    h->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(chave);
                    h->ParamByName("CENTAVOS")->SetAsFloat(NumeroCentavos(Centavos(p.valorTotalNota)));
                    h->ExecSQL();
                    t.Commit();
                }
                return erro;
            }
        }
        if (op != Operacao::Excluir && core::Trim(jsonRetorno).empty())
            return "Retorno da API vazio. Por favor verifique.";

        db::Transaction t(banco);
        auto historico = [&](const char* operacao, double centavos, int status, const std::string& link,
                             const core::TDateTime* vigencia, const core::TDateTime* evento,
                             const std::string& bandeira = {}, const std::string& autorizacao = {}) {
            auto h = Comando(banco, CheckoutCielo_sql::Historico);
            h->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(chave);
            h->ParamByName("OPERACAO")->SetAsString(operacao);
            db::Param* ev = h->ParamByName("DATA_EVENTO");
            ev->SetDataType(db::FieldType::DateTime);
            if (evento) ev->SetAsDateTime(*evento);
            else ev->Clear();
            db::Param* vg = h->ParamByName("VIGENCIA");
            vg->SetDataType(db::FieldType::DateTime);
            if (vigencia) vg->SetAsDateTime(*vigencia);
            else vg->Clear();
            db::Param* c = h->ParamByName("CENTAVOS");
            c->SetDataType(db::FieldType::Float);
            if (centavos >= 0) c->SetAsFloat(centavos);
            else c->Clear();
            h->ParamByName("STATUS")->SetAsInteger(status);
            h->ParamByName("LINK")->SetAsString(link);
            h->ParamByName("BANDEIRA")->SetAsString(bandeira);
            h->ParamByName("CODIGO_AUTORIZACAO")->SetAsString(autorizacao);
            h->ExecSQL();
        };
        switch (op) {
            case Operacao::Criar:
            case Operacao::Atualizar:
            case Operacao::ConsultarLink: {
                const json::Valor r = json::Le(jsonRetorno);
                const std::string id = Texto(r, "id"), url = Texto(r, "shortUrl");
                if (id.empty()) throw core::Exception("Retorno da API sem o link de pagamento. Por favor verifique.");
                core::TDateTime expira = 0;
                if (!LeIso(Texto(r, "expirationDate"), expira)) expira = core::Now() + 15;  // 360 hours
                auto u = Comando(banco, CheckoutCielo_sql::LinkCriado);
                u->ParamByName("ID_LINK")->SetAsString(id);
                u->ParamByName("URL_LINK")->SetAsString(url);
                u->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(chave);
                u->ExecSQL();
                historico("A", NumeroCentavos(Texto(r, "price")), 1, url, &expira, nullptr);
                auto n = Comando(banco, CheckoutCielo_sql::NotificaLink);
                n->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(chave);
                n->ExecSQL();
                break;
            }
            case Operacao::Excluir: {
                auto u = Comando(banco, CheckoutCielo_sql::LinkExcluido);
                u->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(chave);
                u->ExecSQL();
                historico("C", -1, 5, "", nullptr, nullptr);
                break;
            }
            case Operacao::Capturar: {
                const int status = std::atoi(Texto(json::Le(jsonRetorno), "status").c_str());
                const char* recusa = status == 1 || status == 6 ? "Transação em processamento"
                                     : status == 3              ? "Transação não autorizada"
                                     : status == 4              ? "Transação expirada"
                                     : status == 5              ? "Transação cancelada pelo logista"
                                     : status == 8              ? "Transação cancelada pelo cliente"
                                                                : nullptr;
                if (recusa) throw core::Exception(std::string("Erro ao capturar a transação: ") + recusa);
                auto u = Comando(banco, CheckoutCielo_sql::SituacaoCartao);
                u->ParamByName("CARTAO_SITUACAO")->SetAsString("A");
                u->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(chave);
                u->ExecSQL();
                historico("V", NumeroCentavos(Centavos(p.valorTotalNota)), status, "", nullptr, nullptr);
                break;
            }
            case Operacao::ConsultarPorNumero: {
                const json::Valor r = json::Le(jsonRetorno);
                static const json::Valor vazio = json::Valor::Objeto();
                const json::Valor* pagamento = r.Membro("payment");
                if (!pagamento) pagamento = &vazio;
                std::string preco = "0";
                if (const json::Valor* carrinho = r.Membro("cart"))
                    if (const json::Valor* itens = carrinho->Membro("items"); itens && itens->EhLista() && !itens->Elementos().empty())
                        if (const std::string v = Texto(itens->Elementos().front(), "unitPrice"); !v.empty()) preco = v;
                const int codigo = StatusPagamento(Texto(*pagamento, "status"));
                const char *cartao = nullptr, *operacao = nullptr;
                if (codigo == 3) cartao = "R", operacao = "C";
                else if (codigo == 4 || codigo == 5 || codigo == 8) cartao = "C", operacao = "C";
                else if (codigo == 2 || codigo == 7) cartao = "A", operacao = "F";
                if (!cartao) break;
                auto u = Comando(banco, CheckoutCielo_sql::SituacaoCartao);
                u->ParamByName("CARTAO_SITUACAO")->SetAsString(cartao);
                u->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(chave);
                u->ExecSQL();
                core::TDateTime evento = 0, fim = 0;
                const bool temEvento = LeIso(Texto(*pagamento, "createdDate"), evento);
                const bool temFim = LeIso(Texto(*pagamento, "finishedDate"), fim);
                const core::TDateTime vigencia = (temFim ? fim : core::Now()) + 15;  // 360 hours
                historico(operacao, NumeroCentavos(preco), codigo, "", &vigencia, temEvento ? &evento : nullptr,
                          Texto(*pagamento, "brand"), Texto(*pagamento, "authorizationCode"));
                break;
            }
            case Operacao::Cancelar: {
                const json::Valor r = json::Le(jsonRetorno);
                const int status = std::atoi(Texto(r, "status").c_str());
                if (status >= 1 && status <= 8) {
                    auto u = Comando(banco, CheckoutCielo_sql::SituacaoCartao);
                    u->ParamByName("CARTAO_SITUACAO")->SetAsString("C");
                    u->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(chave);
                    u->ExecSQL();
                    historico("C", NumeroCentavos(Centavos(p.valorTotalNota)), status, "", nullptr, nullptr);
                }
                break;
            }
            case Operacao::ConsultarPorLink: {
                const json::Valor r = json::Le(jsonRetorno);
                const json::Valor* pedidos = r.Membro("orders");
                if (!pedidos || !pedidos->EhLista() || pedidos->Elementos().empty()) break;
                const json::Valor& primeiro = pedidos->Elementos().front();
                const json::Valor* pagamento = primeiro.Membro("payment");
                static const json::Valor vazio = json::Valor::Objeto();
                if (!pagamento) pagamento = &vazio;
                const int codigo = StatusPagamento(Texto(*pagamento, "status"));
                const char *situacao = nullptr, *cartao = nullptr, *operacao = nullptr;
                if (codigo == 3) situacao = "C", cartao = "R", operacao = "C";
                else if (codigo == 4 || codigo == 5 || codigo == 8) situacao = "C", cartao = "C", operacao = "C";
                else if (codigo == 2 || codigo == 7) situacao = "A", cartao = "A", operacao = "P";
                if (!situacao) break;
                auto u = Comando(banco, CheckoutCielo_sql::PagamentoPorLink);
                u->ParamByName("ORDER_NUMBER")->SetAsString(Texto(primeiro, "orderNumber"));
                u->ParamByName("SITUACAO")->SetAsString(situacao);
                u->ParamByName("CARTAO_SITUACAO")->SetAsString(cartao);
                u->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(chave);
                u->ExecSQL();
                core::TDateTime evento = 0;
                const bool temEvento = LeIso(Texto(*pagamento, "createdDate"), evento);
                const core::TDateTime vigencia = core::Now() + 15;
                historico(operacao, NumeroCentavos(Texto(*pagamento, "price")), codigo, "", &vigencia,
                          temEvento ? &evento : nullptr);
                break;
            }
        }
        t.Commit();
        return "OK";
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    }
}

}  // namespace integrations
