#pragma once
// The loopback fakes' TLS server: 127.0.0.1 on a port of its own, the self-signed
// certificate made at start (ServidorTls.h), one connection at a time on its own thread,
// each handed to the fake after the handshake. SIGPIPE is blocked in that thread, so a
// client that hung up (its time limit) makes a write fail instead of ending the process.
#include <openssl/ssl.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace testing_tls {

class ServidorLoopback {
public:
    using Atendimento = std::function<void(SSL*)>;

    // The certificate goes to <pasta>/<nome>-<pid>-<port>.pem. Throws when no port is free.
    ServidorLoopback(const std::filesystem::path& pasta, const std::string& nome, Atendimento atende);
    ~ServidorLoopback();
    ServidorLoopback(const ServidorLoopback&) = delete;
    ServidorLoopback& operator=(const ServidorLoopback&) = delete;

    int Porta() const { return porta_; }
    std::string ArquivoCertificado() const { return certificado_.string(); }

private:
    void Serve();

    Atendimento atende_;
    int fd_ = -1;
    int porta_ = 0;
    std::filesystem::path certificado_;
    SSL_CTX* ctx_ = nullptr;
    std::atomic<bool> parar_{false};
    std::thread thread_;
};

// One read of what the client sent, appended to `buffer`; false at its end or after
// `esperaMs` without a byte.
bool LeMais(SSL* ssl, std::string& buffer, int esperaMs = 5000);
// The whole text, as far as the client takes it.
void EscreveTudo(SSL* ssl, const std::string& dados);

}  // namespace testing_tls
