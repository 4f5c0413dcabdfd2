#include "testing/fake_webhook/FakeWebhook.h"

#include <map>
#include <mutex>
#include <tuple>

namespace fake_webhook {

namespace {

const char* const kBase = "/webhooks/";

bool TemMembro(const std::string& corpo, const std::string& nome) {
    return corpo.find("\"" + nome + "\":") != std::string::npos;
}

}  // namespace

struct FakeWebhook::Estado {
    Opcoes opcoes;
    mutable std::mutex m;
    std::vector<Chamada> chamadas;
    std::vector<std::tuple<std::string, std::string, Resposta>> roteiro;
    std::unique_ptr<testing_tls::ServidorHttps> servidor;

    Resposta Responde(const Chamada& c) {
        if (c.autorizacao != "Basic " + testing_tls::Base64(opcoes.usuario + ":" + opcoes.senha)) return {401, ""};
        // The latest script of the method and path holds.
        for (auto it = roteiro.rbegin(); it != roteiro.rend(); ++it)
            if (std::get<0>(*it) == c.metodo && std::get<1>(*it) == c.caminho) return std::get<2>(*it);
        if (c.tipo.rfind("application/json", 0) != 0) return {415, R"({"status":"Erro","message":"Content-Type"})"};
        if (c.caminho != kReclassificacao) return {404, ""};
        if (c.metodo != "POST") return {405, ""};
        for (const char* m : {"documento", "operacao", "id_integracao", "dados", "itens"})
            if (!TemMembro(c.corpo, m))
                return {400, std::string(R"({"status":"Erro","message":"Campo obrigatório ausente: )") + m + "\"}"};
        return {200, R"({"status":"OK","message":"Reclassificação recebida"})"};
    }
};

FakeWebhook::FakeWebhook(Opcoes opcoes) : e_(std::make_unique<Estado>()) {
    e_->opcoes = std::move(opcoes);
    e_->servidor = std::make_unique<testing_tls::ServidorHttps>(e_->opcoes.pasta, "fake-webhook", [this](const testing_tls::Pedido& p) {
        Chamada c;
        c.metodo = p.metodo;
        c.caminho = p.alvo.rfind(kBase, 0) == 0 ? p.alvo.substr(std::string(kBase).size()) : p.alvo;
        c.autorizacao = p.Cabecalho("authorization");
        c.tipo = p.Cabecalho("content-type");
        c.corpo = p.corpo;
        std::lock_guard<std::mutex> g(e_->m);
        e_->chamadas.push_back(c);
        return e_->Responde(c);
    });
}

FakeWebhook::~FakeWebhook() { e_->servidor.reset(); }

std::string FakeWebhook::Endereco() const {
    return "https://127.0.0.1:" + std::to_string(e_->servidor->Porta()) + "/webhooks";
}
std::string FakeWebhook::ArquivoCertificado() const { return e_->servidor->ArquivoCertificado(); }

void FakeWebhook::DefineResposta(const std::string& metodo, const std::string& caminho, Resposta resposta) {
    std::lock_guard<std::mutex> g(e_->m);
    e_->roteiro.emplace_back(metodo, caminho, std::move(resposta));
}

std::vector<Chamada> FakeWebhook::Chamadas() const {
    std::lock_guard<std::mutex> g(e_->m);
    return e_->chamadas;
}

}  // namespace fake_webhook
