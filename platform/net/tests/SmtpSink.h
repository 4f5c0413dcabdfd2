/*
 * Plays the server side of a mail dialogue and keeps what each client said, so a test can check it
 * afterwards. The constructor makes the certificate, takes a free port and starts the thread; from
 * there Serve accepts, Atende answers command by command through Conexao, and SobeTls turns the
 * same connection to TLS when the mode or the client asks. The finished Sessao goes into a list
 * under a mutex, where Sessoes waits for it, so a session shows up only after its connection has
 * ended.
 */
#pragma once
// A loopback SMTP server for tests: one thread, one connection at a time, the
// dialogue a mail client needs (EHLO, STARTTLS, AUTH, MAIL, RCPT, DATA, QUIT) and a
// record of what it was told. Its certificate is made at start for 127.0.0.1 and
// written to `ArquivoCertificado()`, which a client trusts as its CA file.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "testing/tls/ServidorTls.h"

namespace smtp_test {

enum class Modo {
    TlsDireto,  // TLS from the first byte (smtps)
    StartTls,   // plain greeting, STARTTLS offered
    SemTls,     // plain only: STARTTLS is not offered
};

// What one session delivered.
struct Sessao {
    std::vector<std::string> comandos;  // every line the client sent (AUTH lines as "AUTH ...")
    bool tls = false;
    // Set by an AUTH command whatever it carries: the credentials are recorded, not checked.
    bool autenticou = false;
    std::string usuarioSenha;  // the decoded AUTH PLAIN answer, "\0user\0password"
    std::string de;
    std::vector<std::string> para;
    // Headers and body as they came, each line ended by CRLF, without the closing dot line.
    std::string dados;
};

class SmtpSink {
public:
    SmtpSink(Modo modo, const std::filesystem::path& pasta) : modo_(modo) {
        FazCertificado(pasta);
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int um = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
        // The port stays 0, so the system picks a free one; getsockname below reads it back.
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
    ~SmtpSink() {
        // An idle thread sees the flag within about 50 ms; one inside a session ends that session
        // first. Only after the join may the socket and the TLS context go, since the thread uses
        // both.
        parar_ = true;
        thread_.join();
        ::close(fd_);
        SSL_CTX_free(ctx_);
    }

    int Porta() const { return porta_; }
    std::string ArquivoCertificado() const { return cert_.string(); }
    // The sessions ended so far, after waiting (at most 5 s) until there are `ao_menos`.
    std::vector<Sessao> Sessoes(std::size_t ao_menos = 0) const {
        for (int i = 0; i < 500; ++i) {
            {
                std::lock_guard<std::mutex> g(m_);
                if (sessoes_.size() >= ao_menos) return sessoes_;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Time is up: the caller gets what there is, perhaps fewer than asked, so it must check
        // the size.
        std::lock_guard<std::mutex> g(m_);
        return sessoes_;
    }

private:
    struct Conexao {
        int fd;
        SSL* ssl = nullptr;
        std::string buffer;
        bool Escreve(const std::string& s) {
            if (ssl) return SSL_write(ssl, s.data(), int(s.size())) > 0;
            return ::write(fd, s.data(), s.size()) == ssize_t(s.size());
        }
        // Gives one line without its CRLF; bytes read past it stay in the buffer for the next
        // call. False means the client closed, failed or sent nothing for 5 s.
        bool Linha(std::string& out) {
            for (;;) {
                auto p = buffer.find("\r\n");
                if (p != std::string::npos) {
                    out = buffer.substr(0, p);
                    buffer.erase(0, p + 2);
                    return true;
                }
                pollfd pf{fd, POLLIN, 0};
                // OpenSSL may already hold decrypted bytes that poll cannot see on the socket;
                // polling then could wait 5 s for data that has arrived.
                if (!ssl || SSL_pending(ssl) == 0)
                    if (::poll(&pf, 1, 5000) <= 0) return false;
                char b[4096];
                int n = ssl ? SSL_read(ssl, b, sizeof b) : int(::read(fd, b, sizeof b));
                if (n <= 0) return false;
                buffer.append(b, std::size_t(n));
            }
        }
    };

    void FazCertificado(const std::filesystem::path& pasta) {
        cert_ = pasta / "smtp-sink.pem";
        ctx_ = testing_tls::ServidorAutoassinado(cert_);
    }

    static std::string DecodificaBase64(const std::string& s) {
        std::string out(s.size(), '\0');
        int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(s.data()), int(s.size()));
        if (n < 0) return {};
        // EVP_DecodeBlock counts the padding as decoded zero bytes: "YQ==" gives n = 3, and taking
        // off 2 for its equals signs leaves the single byte "a".
        std::size_t pad = 0;
        for (auto it = s.rbegin(); it != s.rend() && *it == '='; ++it) ++pad;
        out.resize(std::size_t(n) - pad);
        return out;
    }

    bool SobeTls(Conexao& c, Sessao& s) {
        // Stored in the connection before the handshake, so Atende frees it even when SSL_accept
        // fails.
        c.ssl = SSL_new(ctx_);
        SSL_set_fd(c.ssl, c.fd);
        if (SSL_accept(c.ssl) <= 0) return false;
        s.tls = true;
        return true;
    }

    void Atende(int fd) {
        Conexao c{fd, nullptr, {}};
        Sessao s;
        bool ok = modo_ != Modo::TlsDireto || SobeTls(c, s);
        if (ok) c.Escreve("220 sink ESMTP\r\n");
        std::string linha;
        while (ok && c.Linha(linha)) {
            std::string cmd = linha.substr(0, linha.find(' '));
            for (auto& ch : cmd) ch = char(toupper(ch));
            // "AUTH PLAIN abc" is kept as "AUTH PLAIN": the credentials stay out of the command
            // list.
            s.comandos.push_back(cmd == "AUTH" ? "AUTH " + linha.substr(5, linha.find(' ', 5) - 5) : linha);
            if (cmd == "EHLO" || cmd == "HELO") {
                std::string r = "250-sink\r\n";
                // A client that says EHLO again once encrypted is no longer offered STARTTLS.
                if (modo_ == Modo::StartTls && !s.tls) r += "250-STARTTLS\r\n";
                r += "250 AUTH PLAIN\r\n";
                c.Escreve(r);
            } else if (cmd == "STARTTLS" && modo_ == Modo::StartTls && !s.tls) {
                c.Escreve("220 go ahead\r\n");
                ok = SobeTls(c, s);
            } else if (cmd == "AUTH") {
                // 11 is the length of "AUTH PLAIN ". A client may send its credentials on that
                // line, or wait for the 334 prompt and send them on the next one.
                std::string resto = linha.size() > 11 ? linha.substr(11) : "";
                if (resto.empty()) {
                    c.Escreve("334 \r\n");
                    if (!c.Linha(resto)) break;
                }
                s.usuarioSenha = DecodificaBase64(resto);
                s.autenticou = true;
                c.Escreve("235 ok\r\n");
            } else if (cmd == "MAIL") {
                s.de = linha.substr(10);
                c.Escreve("250 ok\r\n");
            } else if (cmd == "RCPT") {
                s.para.push_back(linha.substr(8));
                c.Escreve("250 ok\r\n");
            } else if (cmd == "DATA") {
                c.Escreve("354 go\r\n");
                std::string l;
                while (c.Linha(l) && l != ".") s.dados += l + "\r\n";
                c.Escreve("250 queued\r\n");
            } else if (cmd == "QUIT") {
                c.Escreve("221 bye\r\n");
                break;
            } else {
                c.Escreve("250 ok\r\n");
            }
        }
        // SSL_free leaves the descriptor open, since SSL_set_fd does not hand over its ownership,
        // so it is closed apart.
        if (c.ssl) {
            SSL_shutdown(c.ssl);
            SSL_free(c.ssl);
        }
        ::close(fd);
        std::lock_guard<std::mutex> g(m_);
        sessoes_.push_back(std::move(s));
    }

    void Serve() {
        while (!parar_) {
            pollfd pf{fd_, POLLIN, 0};
            if (::poll(&pf, 1, 50) <= 0) continue;
            int c = ::accept(fd_, nullptr, nullptr);
            // Served on this same thread, so a second client waits in the listen queue until the
            // first is done.
            if (c >= 0) Atende(c);
        }
    }

    Modo modo_;
    int fd_ = -1;
    int porta_ = 0;
    std::filesystem::path cert_;
    SSL_CTX* ctx_ = nullptr;
    std::atomic<bool> parar_{false};
    std::thread thread_;
    mutable std::mutex m_;
    std::vector<Sessao> sessoes_;
};

}  // namespace smtp_test
