/*
 * Accepts TLS connections on a loopback port and passes each to a callback as an open SSL session.
 * The callback runs on the server's thread and talks through LeMais and EscreveTudo, while Serve
 * keeps ownership of the session and frees it afterwards. The destructor has to wait for a running
 * callback to return.
 */
#include "testing/tls/ServidorLoopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "testing/tls/ServidorTls.h"

namespace testing_tls {

ServidorLoopback::ServidorLoopback(const std::filesystem::path& pasta, const std::string& nome, Atendimento atende)
    : atende_(std::move(atende)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int um = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd_);
        throw std::runtime_error(nome + ": no port");
    }
    socklen_t n = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
    porta_ = ntohs(a.sin_port);
    certificado_ = pasta / (nome + "-" + std::to_string(::getpid()) + "-" + std::to_string(porta_) + ".pem");
    ctx_ = ServidorAutoassinado(certificado_);
    ::listen(fd_, 8);
    // Last step: the thread reads the socket, context and callback set above.
    thread_ = std::thread([this] { Serve(); });
}

ServidorLoopback::~ServidorLoopback() {
    parar_ = true;
    thread_.join();
    ::close(fd_);
    if (ctx_) SSL_CTX_free(ctx_);
    std::error_code ec;
    std::filesystem::remove(certificado_, ec);
}

void ServidorLoopback::Serve() {
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    // The mask belongs to this thread alone, so the test's other threads keep their own handling
    // of SIGPIPE.
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    while (!parar_) {
        pollfd pf{fd_, POLLIN, 0};
        if (::poll(&pf, 1, 50) <= 0) continue;
        const int c = ::accept(fd_, nullptr, nullptr);
        if (c < 0) continue;
        SSL* ssl = SSL_new(ctx_);
        SSL_set_fd(ssl, c);
        // A client that fails the handshake never reaches the callback, but its session and socket
        // are still released.
        if (SSL_accept(ssl) > 0) {
            atende_(ssl);
            SSL_shutdown(ssl);
        }
        SSL_free(ssl);
        ::close(c);
    }
}

bool LeMais(SSL* ssl, std::string& buffer, int esperaMs) {
    pollfd pf{SSL_get_fd(ssl), POLLIN, 0};
    // Decrypted bytes held by OpenSSL are invisible to poll, so they are checked first.
    if (SSL_pending(ssl) == 0 && ::poll(&pf, 1, esperaMs) <= 0) return false;
    char b[16384];
    const int n = SSL_read(ssl, b, sizeof b);
    if (n <= 0) return false;
    buffer.append(b, std::size_t(n));
    return true;
}

void EscreveTudo(SSL* ssl, const std::string& dados) {
    std::size_t feito = 0;
    while (feito < dados.size()) {
        const int n = SSL_write(ssl, dados.data() + feito, int(dados.size() - feito));
        // Gives up silently; the caller is not told that part was unsent.
        if (n <= 0) break;
        feito += std::size_t(n);
    }
}

}  // namespace testing_tls
