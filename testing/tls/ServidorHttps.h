#pragma once
// A loopback HTTPS server for the fakes: one thread accepting on 127.0.0.1, one request per
// connection, the request read with bounded header and body, the answer made by the fake's
// handler and sent whole or spoilt on purpose (late, cut, closed). Made with `tls` false it
// speaks plain HTTP on the same terms (a fake's loopback lane without a certificate).
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace testing_tls {

struct Pedido {
    std::string metodo;
    std::string alvo;  // the path with its query, as sent
    std::map<std::string, std::string> cabecalhos;  // names in lower case
    std::string corpo;
    std::string Cabecalho(const std::string& nomeMinusculo) const;
};

// How an answer goes wrong on the wire (none: sent whole).
enum class Falha {
    Nenhuma,
    Demora,            // waits `segundos` before answering (past a client's time-out)
    Trunca,            // announces the whole body, sends half of it and closes
    Fecha,             // closes without answering
    FechaNoCabecalho,  // sends the status line and part of a header, then closes
};

struct Resposta {
    int status = 200;
    std::string corpo;
    Falha falha = Falha::Nenhuma;
    int segundos = 0;
    std::string tipo = "application/json; charset=utf-8";
};

// A request whose header passes this or whose body passes kLimiteCorpo is answered 413.
inline constexpr std::size_t kLimiteCabecalho = 64 * 1024;
inline constexpr std::size_t kLimiteCorpo = 4 * 1024 * 1024;

// What a client's basic credentials look like ("user:password" in base 64).
std::string Base64(const std::string& s);

class ServidorHttps {
public:
    using Atende = std::function<Resposta(const Pedido&)>;
    // The certificate goes to pasta/<prefixo>-<pid>-<port>.pem and is removed at the end
    // (none is made for plain HTTP).
    ServidorHttps(const std::filesystem::path& pasta, const std::string& prefixo, Atende atende, bool tls = true);
    ~ServidorHttps();
    ServidorHttps(const ServidorHttps&) = delete;
    ServidorHttps& operator=(const ServidorHttps&) = delete;

    int Porta() const;
    std::string ArquivoCertificado() const;

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};

}  // namespace testing_tls
