#pragma once
// A loopback HTTP server that misbehaves on purpose: for every connection it reads the
// request, waits if told to, sends the bytes it was given as they are (a cut header, a
// short body, garbage) and, when told, goes on sending filler until the client hangs up.
// Then it closes the connection.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace net_test {

struct Falha {
    std::string bytes;                             // sent right after the request
    std::chrono::milliseconds espera{0};           // before the first byte
    std::size_t enchimento = 0;                    // filler bytes after them (0: none)
    bool falaPrimeiro = false;                     // speaks without reading (as SMTP servers do)
    std::string pedaco = std::string(64 * 1024, 'x');  // what the filler repeats
};

class ServidorFalho {
public:
    explicit ServidorFalho(Falha falha) : falha_(std::move(falha)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int um = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t n = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
        porta_ = ntohs(a.sin_port);
        ::listen(fd_, 4);
        thread_ = std::thread([this] { Serve(); });
    }
    ~ServidorFalho() {
        parar_ = true;
        thread_.join();
        ::close(fd_);
    }
    ServidorFalho(const ServidorFalho&) = delete;
    ServidorFalho& operator=(const ServidorFalho&) = delete;

    int Porta() const { return porta_; }
    std::string Url(const std::string& caminho = "/") const {
        return "http://127.0.0.1:" + std::to_string(porta_) + caminho;
    }

private:
    bool Pronto(int fd, short evento, int ms) const {
        pollfd p{fd, evento, 0};
        return ::poll(&p, 1, ms) > 0 && (p.revents & (evento | POLLHUP | POLLERR));
    }

    void Serve() {
        while (!parar_) {
            if (!Pronto(fd_, POLLIN, 50)) continue;
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            Atende(c);
            ::close(c);
        }
    }

    void Atende(int c) {
        if (!falha_.falaPrimeiro && !LePedido(c)) return;
        for (auto fim = std::chrono::steady_clock::now() + falha_.espera;
             std::chrono::steady_clock::now() < fim && !parar_;)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (!Envia(c, falha_.bytes)) return;
        std::string bloco;
        while (bloco.size() < 64 * 1024) bloco += falha_.pedaco;
        for (std::size_t enviado = 0; enviado < falha_.enchimento && !parar_; enviado += bloco.size())
            if (!Envia(c, bloco)) return;
    }

    bool LePedido(int c) {
        // The request: up to its blank line, and its body by Content-Length.
        std::string pedido;
        char buf[4096];
        while (pedido.find("\r\n\r\n") == std::string::npos && Pronto(c, POLLIN, 2000)) {
            const ssize_t r = ::recv(c, buf, sizeof buf, 0);
            if (r <= 0) return false;
            pedido.append(buf, std::size_t(r));
        }
        const auto fimCabecalho = pedido.find("\r\n\r\n");
        if (fimCabecalho == std::string::npos) return false;
        std::size_t corpo = 0;
        if (auto p = pedido.find("Content-Length: "); p != std::string::npos) corpo = std::stoul(pedido.substr(p + 16));
        std::size_t lido = pedido.size() - (fimCabecalho + 4);
        while (lido < corpo && Pronto(c, POLLIN, 2000)) {
            const ssize_t r = ::recv(c, buf, sizeof buf, 0);
            if (r <= 0) return false;
            lido += std::size_t(r);
        }
        return true;
    }

    bool Envia(int c, const std::string& dados) {
        for (std::size_t feito = 0; feito < dados.size();) {
            if (!Pronto(c, POLLOUT, 2000)) return false;
            const ssize_t w = ::send(c, dados.data() + feito, dados.size() - feito, MSG_NOSIGNAL);
            if (w <= 0) return false;
            feito += std::size_t(w);
        }
        return true;
    }

    Falha falha_;
    int fd_ = -1;
    int porta_ = 0;
    std::atomic<bool> parar_{false};
    std::thread thread_;
};

}  // namespace net_test
