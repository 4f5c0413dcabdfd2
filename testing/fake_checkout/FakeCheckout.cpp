#include "testing/fake_checkout/FakeCheckout.h"

#include <algorithm>
#include <mutex>
#include <tuple>

namespace fake_checkout {

namespace {

// The value of "campo":"..." in a flat JSON body (the fake's own needs only).
std::string CampoTexto(const std::string& corpo, const std::string& campo) {
    const auto i = corpo.find("\"" + campo + "\"");
    if (i == std::string::npos) return {};
    auto a = corpo.find('"', corpo.find(':', i) + 1);
    if (a == std::string::npos) return {};
    const auto f = corpo.find('"', a + 1);
    return f == std::string::npos ? std::string() : corpo.substr(a + 1, f - a - 1);
}

}  // namespace

struct FakeCheckout::Estado {
    Opcoes opcoes;
    mutable std::mutex m;
    std::vector<Chamada> chamadas;
    std::vector<std::tuple<std::string, std::string, Resposta>> roteiro;
    std::map<std::string, std::string> pagamentos;
    std::vector<std::string> links;
    struct Autorizacao {
        long long centavos = 0, capturado = -1;
    };
    std::map<std::string, Autorizacao> autorizacoes;
    std::map<std::string, std::string> precos;  // a link's price as last sent
    std::string token;
    int sequencia = 0;

    static std::string Link(const std::string& id, const std::string& preco) {
        return R"({"id":")" + id + R"(","shortUrl":"https://cielo.example/)" + id.substr(id.size() - 4) +
               R"(","link":"https://cielo.example/checkout/)" + id + R"(","price":)" + (preco.empty() ? "0" : preco) +
               R"(,"expirationDate":"2026-12-30T23:59:00","type":"Asset"})";
    }

    Resposta Responde(const Chamada& c) {
        for (const auto& [metodo, prefixo, r] : roteiro)
            if (metodo == c.metodo && c.caminho.rfind(prefixo, 0) == 0) return r;
        if (c.metodo == "POST" && c.caminho == "token") {
            if (c.autorizacao != "Basic " + testing_tls::Base64(opcoes.usuario + ":" + opcoes.senha))
                return {401, R"({"error":"invalid_client"})"};
            token = "tok-" + std::to_string(++sequencia);
            return {201, R"({"access_token":")" + token + R"(","token_type":"bearer","expires_in":1200})"};
        }
        if (token.empty() || c.autorizacao != "Bearer " + token) return {401, R"({"message":"Unauthorized"})"};
        if (c.metodo == "POST" && c.caminho == "products") {
            const std::string id = "a1b2c3d4-0000-4000-8000-" + std::to_string(100000000000 + ++sequencia);
            links.push_back(id);
            precos[id] = CampoTexto(c.corpo, "price");
            return {201, R"({"id":")" + id + R"(","shortUrl":"https://cielo.example/)" + std::to_string(sequencia) +
                             R"(","link":"https://cielo.example/checkout/)" + id + R"(","price":)" +
                             CampoTexto(c.corpo, "price") + R"(,"expirationDate":"2026-12-30T23:59:00","type":"Asset"})"};
        }
        const auto barra = c.caminho.find('/');
        const std::string raiz = c.caminho.substr(0, barra);
        const std::string resto = barra == std::string::npos ? std::string() : c.caminho.substr(barra + 1);
        if (raiz == "products" && c.metodo == "DELETE") {
            auto it = std::find(links.begin(), links.end(), resto);
            if (it == links.end()) return {404, ""};
            links.erase(it);
            return {204, ""};
        }
        if (raiz == "products" && c.metodo == "GET" && resto.size() > 9 &&
            resto.compare(resto.size() - 9, 9, "/payments") == 0) {
            const std::string id = resto.substr(0, resto.size() - 9);
            if (auto it = pagamentos.find(id); it != pagamentos.end()) return {200, it->second};
            if (std::find(links.begin(), links.end(), id) == links.end()) return {404, ""};
            return {200, R"({"$id":"1","productId":")" + id + R"(","orders":[]})"};
        }
        if (raiz == "products" && (c.metodo == "PUT" || c.metodo == "GET") && resto.find('/') == std::string::npos) {
            if (std::find(links.begin(), links.end(), resto) == links.end()) return {404, ""};
            if (c.metodo == "PUT") {
                // An update names what a link is: a body without its price is refused.
                const std::string preco = CampoTexto(c.corpo, "price");
                if (preco.empty() || CampoTexto(c.corpo, "name").empty()) return {400, R"({"message":"Invalid product"})"};
                precos[resto] = preco;
            }
            return {200, Link(resto, precos[resto])};
        }
        if (raiz == "orders" && c.metodo == "PUT" && resto.find("/capture") != std::string::npos) {
            const std::string numero = resto.substr(0, resto.find('/'));
            auto it = autorizacoes.find(numero);
            if (it == autorizacoes.end()) return {404, ""};
            long long valor = it->second.centavos;
            if (const auto q = resto.find("?amount="); q != std::string::npos) {
                const std::string v = resto.substr(q + 8);
                if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos)
                    return {400, R"({"message":"Invalid amount"})"};
                valor = std::stoll(v);
            }
            if (it->second.capturado >= 0) return {400, R"({"message":"Transaction already captured"})"};
            if (valor > it->second.centavos) return {400, R"({"message":"Amount exceeds the authorized amount"})"};
            it->second.capturado = valor;
            return {200, R"({"status":2,"returnCode":"6","returnMessage":"Operation Successful"})"};
        }
        if (raiz == "orders" && c.metodo == "GET" && resto.find('/') == std::string::npos) {
            auto it = autorizacoes.find(resto);
            if (it == autorizacoes.end()) return {404, ""};
            const bool capturado = it->second.capturado >= 0;
            return {200, R"({"merchantId":"m-1","orderNumber":")" + resto + R"(","cart":{"items":[{"name":"Pedido","unitPrice":)" +
                             std::to_string(it->second.centavos) +
                             R"(,"quantity":1}]},"payment":{"status":")" + (capturado ? "Paid" : "Authorized") +
                             R"(","createdDate":"2024-03-13T09:30:00","finishedDate":"2024-03-13T09:31:00",)"
                             R"("authorizationCode":"012345","brand":"Visa"}})"};
        }
        if (raiz == "orders" && c.metodo == "PUT" && resto.find("/void") != std::string::npos)
            return {200, R"({"status":5,"returnCode":"9","returnMessage":"Operation Successful"})"};
        return {404, ""};
    }

    std::unique_ptr<testing_tls::ServidorHttps> servidor;
};

FakeCheckout::FakeCheckout(Opcoes opcoes) : e_(std::make_unique<Estado>()) {
    e_->opcoes = std::move(opcoes);
    e_->servidor = std::make_unique<testing_tls::ServidorHttps>(
        e_->opcoes.pasta, "fake-checkout", [this](const testing_tls::Pedido& p) {
            Chamada c;
            c.metodo = p.metodo;
            c.caminho = p.alvo.rfind("/api/", 0) == 0 ? p.alvo.substr(5) : p.alvo;
            c.autorizacao = p.Cabecalho("authorization");
            c.corpo = p.corpo;
            std::lock_guard<std::mutex> g(e_->m);
            e_->chamadas.push_back(c);
            return e_->Responde(c);
        });
}

FakeCheckout::~FakeCheckout() { e_->servidor.reset(); }

std::string FakeCheckout::Endereco() const {
    return "https://127.0.0.1:" + std::to_string(e_->servidor->Porta()) + "/api";
}
std::string FakeCheckout::ArquivoCertificado() const { return e_->servidor->ArquivoCertificado(); }

void FakeCheckout::DefineResposta(const std::string& metodo, const std::string& prefixo, Resposta resposta) {
    std::lock_guard<std::mutex> g(e_->m);
    e_->roteiro.emplace_back(metodo, prefixo, std::move(resposta));
}

void FakeCheckout::AdicionaLink(const std::string& idLink) {
    std::lock_guard<std::mutex> g(e_->m);
    e_->links.push_back(idLink);
}

void FakeCheckout::DefinePagamentos(const std::string& idLink, const std::string& json) {
    std::lock_guard<std::mutex> g(e_->m);
    e_->pagamentos[idLink] = json;
}

void FakeCheckout::DefineAutorizacao(const std::string& orderNumber, long long centavos) {
    std::lock_guard<std::mutex> g(e_->m);
    e_->autorizacoes[orderNumber].centavos = centavos;
}

long long FakeCheckout::Capturado(const std::string& orderNumber) const {
    std::lock_guard<std::mutex> g(e_->m);
    auto it = e_->autorizacoes.find(orderNumber);
    return it == e_->autorizacoes.end() ? -1 : it->second.capturado;
}

std::vector<Chamada> FakeCheckout::Chamadas() const {
    std::lock_guard<std::mutex> g(e_->m);
    return e_->chamadas;
}

std::vector<std::string> FakeCheckout::LinksAtivos() const {
    std::lock_guard<std::mutex> g(e_->m);
    return e_->links;
}

}  // namespace fake_checkout
