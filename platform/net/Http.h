#pragma once
// A small HTTP client on libcurl: GET and POST of text, one connection setting per
// client (extra header lines, time limits, the CA file), verified TLS for "https://"
// addresses. It never runs verbose and never puts a header line into an error text:
// the document manager's cookie carries a user and a password.
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"

namespace net {

// The request did not get an answer (no connection, time limit, TLS refused). The text
// names the server and libcurl's reason, never a header or a request body.
class EHttp : public core::Exception {
public:
    using core::Exception::Exception;
};

struct OpcoesHttp {
    std::string arquivoAutoridades;  // empty: the system's trust store
    long tempoConexaoSegundos = 15;
    long tempoLimiteSegundos = 180;  // the whole request; 0 means none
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

    // Any status comes back as an answer; only a request without answer raises EHttp.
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

}  // namespace net
