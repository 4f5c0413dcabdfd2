#pragma once
// A small HTTP client on libcurl: GET and POST of text, one connection setting per
// client (extra header lines, time limits, the CA file), verified TLS for "https://"
// addresses. It never runs verbose and never puts a header line into an error text:
// the document manager's cookie carries a user and a password.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"

namespace net {

// The request did not get a whole answer (no connection, time limit, TLS refused, the
// connection closed inside the header lines, an answer larger than the client's cap).
// The text names the server and the reason, never a header or a request body.
// Why a request failed, from libcurl's code, so a caller never reads it out of the text.
enum class MotivoHttp { Outro, Recusada, TempoEsgotado, Tls };

class EHttp : public core::Exception {
public:
    explicit EHttp(std::string mensagem = {}, MotivoHttp motivo = MotivoHttp::Outro, std::string detalhe = {})
        : core::Exception(std::move(mensagem)), motivo_(motivo), detalhe_(std::move(detalhe)) {}
    MotivoHttp Motivo() const { return motivo_; }
    // The transport library's own text of the failure (English), for a call log; never
    // part of the message, which is what the user reads.
    const std::string& Detalhe() const { return detalhe_; }

private:
    MotivoHttp motivo_;
    std::string detalhe_;
};

// Caps on what an answer may hold, so a server that sends without end cannot take the
// workstation's memory: texts (JSON, SOAP, XML) are small, PDFs may be large.
inline constexpr std::size_t kLimiteRespostaTexto = std::size_t(8) << 20;
inline constexpr std::size_t kLimiteRespostaPdf = std::size_t(64) << 20;

struct OpcoesHttp {
    std::string arquivoAutoridades;  // empty: the system's trust store
    long tempoConexaoSegundos = 15;
    long tempoLimiteSegundos = 180;  // the whole request; 0 means none
    // The most an answer body may hold; an answer that declares "application/pdf" may hold
    // up to limiteRespostaPdf. Past it the request is refused with EHttp.
    std::size_t limiteResposta = kLimiteRespostaTexto;
    std::size_t limiteRespostaPdf = kLimiteRespostaPdf;
};

struct RespostaHttp {
    long status = 0;
    std::string corpo;
};

class ClienteHttp {
public:
    ClienteHttp() = default;
    explicit ClienteHttp(OpcoesHttp opcoes) : opcoes_(std::move(opcoes)) {}

    OpcoesHttp& Opcoes() { return opcoes_; }
    const OpcoesHttp& Opcoes() const { return opcoes_; }

    // Header lines sent with every request ("Name: value"); replaces the previous set.
    void DefineCabecalhos(std::vector<std::string> linhas) { cabecalhos_ = std::move(linhas); }
    const std::vector<std::string>& Cabecalhos() const { return cabecalhos_; }

    // Any status comes back as an answer; only a request without a whole answer raises EHttp.
    RespostaHttp Get(const std::string& url) const;
    RespostaHttp Post(const std::string& url, const std::string& corpo) const;
    // Another method ("PUT", "DELETE", "PATCH", ...) with a body; "GET" sends none.
    RespostaHttp Envia(const std::string& metodo, const std::string& url, const std::string& corpo) const;

private:
    RespostaHttp Executa(const std::string& url, const std::string* corpo, const char* metodo = nullptr) const;

    OpcoesHttp opcoes_;
    std::vector<std::string> cabecalhos_;
};

// The address without its query string and credentials, for error texts.
std::string EnderecoSemConsulta(const std::string& url);

// "8 MB", "512 KB": a cap as the user reads it in a message.
std::string TamanhoLegivel(std::size_t bytes);

}  // namespace net
