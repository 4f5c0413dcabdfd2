#pragma once
// A loopback stand-in of the web-hook API, always on TLS with a certificate made at start
// for 127.0.0.1. It takes the client's basic credentials (401 otherwise) and a JSON body
// (415 otherwise); a reclassification posted to its resource must carry "documento",
// "operacao", "id_integracao" and "dados" with its "itens" (400 otherwise) and is answered
// {"status":"OK","message":...}. Scripted answers replace that for a method and path.
// Every request is recorded.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "testing/tls/ServidorHttps.h"

namespace fake_webhook {

using testing_tls::Resposta;

struct Opcoes {
    std::filesystem::path pasta = std::filesystem::temp_directory_path();
    std::string usuario = "webhook-erp";
    std::string senha = "s3nha-do-webhook";
};

struct Chamada {
    std::string metodo, caminho, autorizacao, tipo, corpo;
};

// The path of the reclassifications below the base.
inline constexpr const char* kReclassificacao = "reclassificacao";

class FakeWebhook {
public:
    explicit FakeWebhook(Opcoes opcoes = {});
    ~FakeWebhook();
    FakeWebhook(const FakeWebhook&) = delete;
    FakeWebhook& operator=(const FakeWebhook&) = delete;

    // "https://127.0.0.1:<port>/webhooks".
    std::string Endereco() const;
    std::string ArquivoCertificado() const;
    // Every later request of `metodo` to `caminho` (below the base) answers this.
    void DefineResposta(const std::string& metodo, const std::string& caminho, Resposta resposta);
    std::vector<Chamada> Chamadas() const;

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};

}  // namespace fake_webhook
