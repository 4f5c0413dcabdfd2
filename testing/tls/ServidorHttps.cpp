/*
 * Serves HTTP/1.1 on the loopback address, with or without TLS, from one background thread. Each
 * accepted connection goes through the optional handshake, the bounded read of one request, the
 * handler and the write, and is then closed before the next is accepted, so a slow answer delays
 * the clients behind it. The handler runs on that background thread, and whatever it shares with
 * the test needs its own synchronisation.
 */
#include "testing/tls/ServidorHttps.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "testing/tls/ServidorTls.h"

namespace testing_tls {

namespace {

const char* Razao(int status) {
    switch (status) {
        case 200: return "OK";
        case 201: return "Created";
        case 204: return "No Content";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 404: return "Not Found";
        case 413: return "Payload Too Large";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

std::string Minusculas(std::string s) {
    // std::tolower is undefined for negative values, which a plain char above 127 may have, hence
    // the cast to unsigned char.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// Bytes are pushed into v and taken out six bits at a time, n counting the bits not yet written.
// After the loop 0, 2 or 4 remain, filled up with zeros on the right: "Ma" leaves 0001, which
// becomes 000100, and the result is "TWE=".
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

std::string Pedido::Cabecalho(const std::string& nome) const {
    // Le stores the names in lower case, so `nome` must be lower case too. An absent header and an
    // empty one both give an empty string.
    auto it = cabecalhos.find(nome);
    return it == cabecalhos.end() ? std::string() : it->second;
}

// Shared by the owner and the server thread. All but `parar` is set before the thread starts and
// released after it is joined, so only that flag has to be atomic.
struct ServidorHttps::Estado {
    Atende atende;
    int fd = -1;
    int porta = 0;
    std::filesystem::path certificado;
    SSL_CTX* ctx = nullptr;
    std::atomic<bool> parar{false};
    std::thread thread;

    // False when the request could not be read whole; `grande` when it passed a limit.
    bool Le(SSL* ssl, int cfd, Pedido& p, bool& grande) {
        std::string buffer;
        auto le = [&] {
            pollfd pf{cfd, POLLIN, 0};
            // Bytes OpenSSL has already decrypted no longer show on the socket, so polling for
            // them could wait in vain; a TLS record may hold more than one 8192-byte read. The
            // five seconds apply to each read, not to the whole request.
            if ((!ssl || SSL_pending(ssl) == 0) && ::poll(&pf, 1, 5000) <= 0) return false;
            char b[8192];
            const int n = ssl ? SSL_read(ssl, b, sizeof b) : int(::recv(cfd, b, sizeof b, 0));
            if (n <= 0) return false;
            buffer.append(b, std::size_t(n));
            return true;
        };
        std::size_t fim;
        while ((fim = buffer.find("\r\n\r\n")) == std::string::npos) {
            // The assignment is also the result, so this returns true with `p` still unfilled.
            // Atende1 therefore looks at `grande` first and answers without calling the handler.
            if (buffer.size() > kLimiteCabecalho) return grande = true;
            if (!le()) return false;
        }
        const std::string cabecalho = buffer.substr(0, fim);
        buffer.erase(0, fim + 4);
        const auto primeira = cabecalho.find("\r\n");
        const std::string linha = cabecalho.substr(0, primeira);
        const auto e1 = linha.find(' ');
        if (e1 == std::string::npos) return false;
        p.metodo = linha.substr(0, e1);
        const auto e2 = linha.find(' ', e1 + 1);
        p.alvo = linha.substr(e1 + 1, e2 == std::string::npos ? std::string::npos : e2 - e1 - 1);
        std::size_t i = primeira == std::string::npos ? cabecalho.size() : primeira + 2;
        while (i < cabecalho.size()) {
            const auto j = cabecalho.find("\r\n", i);
            const std::string l = cabecalho.substr(i, j == std::string::npos ? std::string::npos : j - i);
            // Only the first colon separates, so "X: a:b" is stored as x with the value "a:b". A
            // repeated name keeps its last value.
            const auto dois = l.find(':');
            if (dois != std::string::npos) {
                std::string valor = l.substr(dois + 1);
                while (!valor.empty() && valor.front() == ' ') valor.erase(0, 1);
                p.cabecalhos[Minusculas(l.substr(0, dois))] = valor;
            }
            if (j == std::string::npos) break;
            i = j + 2;
        }
        std::size_t tamanho = 0;
        const std::string declarado = p.Cabecalho("content-length");
        if (!declarado.empty()) {
            char* resto = nullptr;
            const unsigned long long n = std::strtoull(declarado.c_str(), &resto, 10);
            // Text without digits or with anything after them, such as "12x", ends the connection
            // unanswered. A number too large for the type comes back as its maximum and is caught
            // by the limit below, before any more of the body is read.
            if (resto == declarado.c_str() || *resto != '\0') return false;
            if (n > kLimiteCorpo) return grande = true;
            tamanho = std::size_t(n);
        }
        while (buffer.size() < tamanho && le()) {
        }
        if (buffer.size() < tamanho) return false;
        p.corpo = buffer.substr(0, tamanho);
        return true;
    }

    void Atende1(int cfd) {
        SSL* ssl = nullptr;
        if (ctx) {
            ssl = SSL_new(ctx);
            SSL_set_fd(ssl, cfd);
        }
        if (!ssl || SSL_accept(ssl) > 0) {
            Pedido p;
            bool grande = false;
            const bool lido = Le(ssl, cfd, p, grande);
            if (lido || grande) {
                Resposta r = grande ? Resposta{413, R"({"error":[{"mensagem":"Requisição grande demais"}]})"} : atende(p);
                // A client that gave up has closed its end: writing to it must not end the process.
                if (r.falha != Falha::Nenhuma) ::signal(SIGPIPE, SIG_IGN);
                if (r.falha == Falha::Demora) std::this_thread::sleep_for(std::chrono::seconds(r.segundos));
                std::string http = "HTTP/1.1 " + std::to_string(r.status) + " " + Razao(r.status) +
                                   "\r\nContent-Type: " + r.tipo + "\r\nContent-Length: " +
                                   std::to_string(r.corpo.size()) + "\r\nConnection: close\r\n\r\n" + r.corpo;
                if (r.falha == Falha::Fecha) http.clear();
                // Content-Length was computed from the full body, so the client waits for bytes
                // that never come: of 9 bytes, 9 / 2 = 4 are cut and 5 sent. A body of one byte or
                // none loses nothing.
                if (r.falha == Falha::Trunca) http.resize(http.size() - r.corpo.size() / 2);
                if (r.falha == Falha::FechaNoCabecalho) http = "HTTP/1.1 200 OK\r\nContent-Ty";
                std::size_t feito = 0;
                while (feito < http.size()) {
                    const int n = ssl ? SSL_write(ssl, http.data() + feito, int(http.size() - feito))
                                      : int(::send(cfd, http.data() + feito, http.size() - feito, MSG_NOSIGNAL));
                    if (n <= 0) break;
                    feito += std::size_t(n);
                }
            }
            if (ssl) SSL_shutdown(ssl);
        }
        if (ssl) SSL_free(ssl);
        ::close(cfd);
    }

    void Serve() {
        while (!parar) {
            pollfd pf{fd, POLLIN, 0};
            // The short wait lets the loop see `parar` within about 50 ms when no client comes.
            if (::poll(&pf, 1, 50) <= 0) continue;
            const int c = ::accept(fd, nullptr, nullptr);
            if (c >= 0) Atende1(c);
        }
    }
};

ServidorHttps::ServidorHttps(const std::filesystem::path& pasta, const std::string& prefixo, Atende atende, bool tls)
    : e_(std::make_unique<Estado>()) {
    e_->atende = std::move(atende);
    e_->fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int um = 1;
    ::setsockopt(e_->fd, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
    // The port stays zero, so the system picks a free one, and getsockname below tells which. It
    // must be known before the certificate file is named.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(e_->fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(e_->fd);
        throw std::runtime_error(prefixo + ": no port");
    }
    socklen_t n = sizeof a;
    ::getsockname(e_->fd, reinterpret_cast<sockaddr*>(&a), &n);
    e_->porta = ntohs(a.sin_port);
    if (tls) {
        e_->certificado = pasta / (prefixo + "-" + std::to_string(::getpid()) + "-" + std::to_string(e_->porta) + ".pem");
        e_->ctx = ServidorAutoassinado(e_->certificado);
    }
    ::listen(e_->fd, 8);
    // Started last, because Serve uses the socket and the context at once. Clients that connect
    // earlier wait in the listen queue.
    e_->thread = std::thread([this] { e_->Serve(); });
}

ServidorHttps::~ServidorHttps() {
    e_->parar = true;
    // The join waits for a request in progress, handler and delay included; only then may the
    // socket and context go.
    e_->thread.join();
    ::close(e_->fd);
    if (e_->ctx) SSL_CTX_free(e_->ctx);
    std::error_code ec;
    if (!e_->certificado.empty()) std::filesystem::remove(e_->certificado, ec);
}

int ServidorHttps::Porta() const { return e_->porta; }
std::string ServidorHttps::ArquivoCertificado() const { return e_->certificado.string(); }

}  // namespace testing_tls
