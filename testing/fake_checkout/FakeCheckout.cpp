#include "testing/fake_checkout/FakeCheckout.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "testing/tls/ServidorTls.h"

namespace fake_checkout {

namespace {

std::string Base64(const std::string& s) {
    static const char* const t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string r;
    unsigned v = 0;
    int n = 0;
    for (unsigned char c : s) {
        v = v << 8 | c;
        n += 8;
        while (n >= 6) r += t[(v >> (n -= 6)) & 63];
    }
    if (n) r += t[(v << (6 - n)) & 63];
    while (r.size() % 4) r += '=';
    return r;
}

// The value of "campo":"..." in a flat JSON body (the fake's own needs only).
std::string CampoTexto(const std::string& corpo, const std::string& campo) {
    const auto i = corpo.find("\"" + campo + "\"");
    if (i == std::string::npos) return {};
    auto a = corpo.find('"', corpo.find(':', i) + 1);
    if (a == std::string::npos) return {};
    const auto f = corpo.find('"', a + 1);
    return f == std::string::npos ? std::string() : corpo.substr(a + 1, f - a - 1);
}

const char* Razao(int status) {
    switch (status) {
        case 200: return "OK";
        case 201: return "Created";
        case 204: return "No Content";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 404: return "Not Found";
        default: return "Status";
    }
}

}  // namespace

struct FakeCheckout::Estado {
    Opcoes opcoes;
    int fd = -1;
    int porta = 0;
    std::filesystem::path certificado;
    SSL_CTX* ctx = nullptr;
    std::atomic<bool> parar{false};
    std::thread thread;
    mutable std::mutex m;
    std::vector<Chamada> chamadas;
    std::vector<std::tuple<std::string, std::string, Resposta>> roteiro;
    std::map<std::string, std::string> pagamentos;
    std::vector<std::string> links;
    std::string token;
    int sequencia = 0;

    Resposta Responde(const Chamada& c) {
        for (const auto& [metodo, prefixo, r] : roteiro)
            if (metodo == c.metodo && c.caminho.rfind(prefixo, 0) == 0) return r;
        if (c.metodo == "POST" && c.caminho == "token") {
            if (c.autorizacao != "Basic " + Base64(opcoes.usuario + ":" + opcoes.senha))
                return {401, R"({"error":"invalid_client"})"};
            token = "tok-" + std::to_string(++sequencia);
            return {201, R"({"access_token":")" + token + R"(","token_type":"bearer","expires_in":1200})"};
        }
        if (token.empty() || c.autorizacao != "Bearer " + token) return {401, R"({"message":"Unauthorized"})"};
        if (c.metodo == "POST" && c.caminho == "products") {
            const std::string id = "a1b2c3d4-0000-4000-8000-" + std::to_string(100000000000 + ++sequencia);
            links.push_back(id);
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
        if (raiz == "orders" && c.metodo == "PUT" && resto.find("/void") != std::string::npos)
            return {200, R"({"status":5,"returnCode":"9","returnMessage":"Operation Successful"})"};
        return {404, ""};
    }

    void Atende(int cfd) {
        SSL* ssl = SSL_new(ctx);
        SSL_set_fd(ssl, cfd);
        std::string buffer;
        auto le = [&] {
            pollfd pf{cfd, POLLIN, 0};
            if (SSL_pending(ssl) == 0 && ::poll(&pf, 1, 5000) <= 0) return false;
            char b[8192];
            const int n = SSL_read(ssl, b, sizeof b);
            if (n <= 0) return false;
            buffer.append(b, std::size_t(n));
            return true;
        };
        if (SSL_accept(ssl) > 0) {
            std::size_t fim;
            bool ok = true;
            while ((fim = buffer.find("\r\n\r\n")) == std::string::npos && (ok = le())) {
            }
            if (ok) {
                const std::string cabecalho = buffer.substr(0, fim);
                buffer.erase(0, fim + 4);
                Chamada c;
                std::size_t tamanho = 0;
                const auto primeira = cabecalho.find("\r\n");
                const std::string linha = cabecalho.substr(0, primeira);
                c.metodo = linha.substr(0, linha.find(' '));
                std::string alvo = linha.substr(linha.find(' ') + 1);
                alvo = alvo.substr(0, alvo.find(' '));
                if (alvo.rfind("/api/", 0) == 0) alvo.erase(0, 5);
                c.caminho = alvo;
                std::size_t i = primeira == std::string::npos ? cabecalho.size() : primeira + 2;
                while (i < cabecalho.size()) {
                    const auto j = cabecalho.find("\r\n", i);
                    const std::string l = cabecalho.substr(i, j == std::string::npos ? std::string::npos : j - i);
                    std::string nome = l.substr(0, l.find(':'));
                    for (char& ch : nome) ch = char(std::tolower(static_cast<unsigned char>(ch)));
                    const std::string valor = l.find(": ") == std::string::npos ? "" : l.substr(l.find(": ") + 2);
                    if (nome == "content-length") tamanho = std::stoul(valor);
                    if (nome == "authorization") c.autorizacao = valor;
                    if (j == std::string::npos) break;
                    i = j + 2;
                }
                while (buffer.size() < tamanho && le()) {
                }
                c.corpo = buffer.substr(0, tamanho);
                Resposta r;
                {
                    std::lock_guard<std::mutex> g(m);
                    chamadas.push_back(c);
                    r = Responde(c);
                }
                // A client that gave up has closed its end: writing to it must not end the process.
                if (r.falha != Falha::Nenhuma) ::signal(SIGPIPE, SIG_IGN);
                if (r.falha == Falha::Demora) std::this_thread::sleep_for(std::chrono::seconds(r.segundos));
                std::string http = "HTTP/1.1 " + std::to_string(r.status) + " " + Razao(r.status) +
                                   "\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " +
                                   std::to_string(r.corpo.size()) + "\r\nConnection: close\r\n\r\n" + r.corpo;
                if (r.falha == Falha::Fecha) http.clear();
                if (r.falha == Falha::Trunca) http.resize(http.size() - r.corpo.size() / 2);
                if (r.falha == Falha::FechaNoCabecalho) http = "HTTP/1.1 200 OK\r\nContent-Ty";
                std::size_t feito = 0;
                while (feito < http.size()) {
                    const int n = SSL_write(ssl, http.data() + feito, int(http.size() - feito));
                    if (n <= 0) break;
                    feito += std::size_t(n);
                }
            }
            SSL_shutdown(ssl);
        }
        SSL_free(ssl);
        ::close(cfd);
    }

    void Serve() {
        while (!parar) {
            pollfd pf{fd, POLLIN, 0};
            if (::poll(&pf, 1, 50) <= 0) continue;
            const int c = ::accept(fd, nullptr, nullptr);
            if (c >= 0) Atende(c);
        }
    }
};

FakeCheckout::FakeCheckout(Opcoes opcoes) : e_(std::make_unique<Estado>()) {
    e_->opcoes = std::move(opcoes);
    e_->fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int um = 1;
    ::setsockopt(e_->fd, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(e_->fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(e_->fd);
        throw std::runtime_error("fake-checkout: no port");
    }
    socklen_t n = sizeof a;
    ::getsockname(e_->fd, reinterpret_cast<sockaddr*>(&a), &n);
    e_->porta = ntohs(a.sin_port);
    e_->certificado =
        e_->opcoes.pasta / ("fake-checkout-" + std::to_string(::getpid()) + "-" + std::to_string(e_->porta) + ".pem");
    e_->ctx = testing_tls::ServidorAutoassinado(e_->certificado);
    ::listen(e_->fd, 8);
    e_->thread = std::thread([this] { e_->Serve(); });
}

FakeCheckout::~FakeCheckout() {
    e_->parar = true;
    e_->thread.join();
    ::close(e_->fd);
    if (e_->ctx) SSL_CTX_free(e_->ctx);
    std::error_code ec;
    std::filesystem::remove(e_->certificado, ec);
}

std::string FakeCheckout::Endereco() const { return "https://127.0.0.1:" + std::to_string(e_->porta) + "/api"; }
std::string FakeCheckout::ArquivoCertificado() const { return e_->certificado.string(); }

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

std::vector<Chamada> FakeCheckout::Chamadas() const {
    std::lock_guard<std::mutex> g(e_->m);
    return e_->chamadas;
}

std::vector<std::string> FakeCheckout::LinksAtivos() const {
    std::lock_guard<std::mutex> g(e_->m);
    return e_->links;
}

}  // namespace fake_checkout
