#include "testing/fake_insurer/FakeInsurer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "testing/tls/ServidorTls.h"

namespace fake_insurer {

namespace {

std::string Latin1ParaUtf8(const std::string& s) {
    std::string r;
    for (unsigned char c : s) {
        if (c < 0x80) {
            r += char(c);
        } else {
            r += char(0xC0 | (c >> 6));
            r += char(0x80 | (c & 0x3F));
        }
    }
    return r;
}

std::string Utf8ParaLatin1(const std::string& s) {
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            r += char(c);
        } else if ((c & 0xE0) == 0xC0 && i + 1 < s.size()) {
            r += char(((c & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F));
            ++i;
        } else {
            r += '?';
        }
    }
    return r;
}

std::string Desescapa(const std::string& s) {
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            for (auto [e, c] : {std::pair{"&amp;", '&'}, std::pair{"&lt;", '<'}, std::pair{"&gt;", '>'},
                                std::pair{"&quot;", '"'}, std::pair{"&apos;", '\''}}) {
                const std::string ent(e);
                if (s.compare(i, ent.size(), ent) == 0) {
                    r += c;
                    i += ent.size() - 1;
                    goto proximo;
                }
            }
        }
        r += s[i];
    proximo:;
    }
    return r;
}

// Where the answer's bare "&#;" goes: it passes the escaping untouched.
constexpr const char* kEntidadeInvalida = "\x01ENTIDADE\x01";

std::string SemEscapaEntidade(std::string s) {
    for (std::size_t p; (p = s.find(kEntidadeInvalida)) != std::string::npos;) s.replace(p, 10, "&#;");
    return s;
}

std::string Escapa(const std::string& s) {
    std::string r;
    for (char c : s) {
        if (c == '<') r += "&lt;";
        else if (c == '>') r += "&gt;";
        else if (c == '&') r += "&amp;";
        else r += c;
    }
    return r;
}

// The text of the first element <nome ...>...</nome>.
std::string Elemento(const std::string& corpo, const std::string& nome) {
    const auto i = corpo.find("<" + nome);
    if (i == std::string::npos) return {};
    const auto abre = corpo.find('>', i);
    const auto fecha = corpo.find("</" + nome + ">", abre);
    if (abre == std::string::npos || fecha == std::string::npos) return {};
    return corpo.substr(abre + 1, fecha - abre - 1);
}

// The CT-e's key: its Id, or in a cancellation event its chCTe.
std::string ChaveDoXml(const std::string& xml) {
    const auto i = xml.find("Id=\"CTe");
    if (i != std::string::npos && xml.size() >= i + 7 + 44) return xml.substr(i + 7, 44);
    const std::string ch = Elemento(xml, "chCTe");
    return ch.size() == 44 ? ch : std::string();
}

}  // namespace

struct FakeInsurer::Estado {
    Opcoes opcoes;
    int fd = -1;
    int porta = 0;
    std::filesystem::path certificado;
    SSL_CTX* ctx = nullptr;
    std::atomic<bool> parar{false};
    std::thread thread;
    mutable std::mutex m;
    std::vector<Chamada> chamadas;
    std::map<std::string, Resposta> respostas;
    long protocolo = 0;
    std::map<std::string, std::string> protocolos;  // one per document, as the insurer keeps it

    void FazCertificado() {
        certificado = opcoes.pasta / ("fake-insurer-" + std::to_string(::getpid()) + "-" + std::to_string(porta) + ".pem");
        ctx = testing_tls::ServidorAutoassinado(certificado);
    }

    std::string Documento(const Chamada& c) {
        const std::string chave = ChaveDoXml(c.xmlCTe);
        Resposta r;
        if (auto it = respostas.find(chave); it != respostas.end()) r = it->second;
        if (c.usuario != opcoes.usuario || c.senha != opcoes.senha || c.codatm != opcoes.codatm)
            r = {Tipo::Erro, "002", "Usuário ou senha inválidos"};
        const std::string numero = chave.size() == 44 ? std::to_string(std::stol(chave.substr(25, 9))) : "";
        const std::string serie = chave.size() == 44 ? std::to_string(std::stol(chave.substr(22, 3))) : "";
        const std::string cnpj = chave.size() == 44 ? chave.substr(6, 14) : "";
        const std::string doc = "<NUMDOC>" + numero + "</NUMDOC><SERIEDOC>" + serie + "</SERIEDOC><FILIALDOC>1</FILIALDOC><CNPJEMISSOR>" +
                                cnpj + "</CNPJEMISSOR>";
        std::string& numeroProtocolo = protocolos[chave];
        if (numeroProtocolo.empty()) numeroProtocolo = std::to_string(3800000000000000 + ++this->protocolo);
        const std::string protocolo = "<PROTOCOLO><DATA>18/12/2026</DATA><HORA>04:10:05</HORA><PROTOCOLONUMERO>" +
                                      numeroProtocolo + "</PROTOCOLONUMERO></PROTOCOLO>";
        switch (r.tipo) {
            case Tipo::Averbado: return "<Retorno><AVERBADO>" + doc + protocolo + "</AVERBADO></Retorno>";
            case Tipo::Teste: return "<Retorno><TESTE>" + doc + protocolo + "</TESTE></Retorno>";
            case Tipo::SemFechamento: return "<Retorno><AVERBADO>" + doc + protocolo + "</AVERBADO>";
            case Tipo::ErroComProtocolo:
                return "<Retorno><ERRO>" + doc + "<ERRODETALHE><CODIGO>001</CODIGO><DESCCOMPLETA>Documento já averbado</DESCCOMPLETA>" +
                       protocolo + "</ERRODETALHE></ERRO></Retorno>";
            case Tipo::EntidadeInvalida:
                return "<Retorno><ERRO>" + doc + "<ERRODETALHE><CODIGO>" + r.codigoErro + "</CODIGO><DESCCOMPLETA>" +
                       r.descricao + kEntidadeInvalida + "</DESCCOMPLETA></ERRODETALHE></ERRO></Retorno>";
            case Tipo::Erro:
                break;
        }
        return "<Retorno><ERRO>" + doc + "<ERRODETALHE><CODIGO>" + r.codigoErro +
               "</CODIGO><VALORENVIADO>412730.55</VALORENVIADO><VALORESPERADO>300000.00</VALORESPERADO>"
               "<LIMITE>300000.00</LIMITE><DESCCOMPLETA>" + r.descricao + "</DESCCOMPLETA></ERRODETALHE></ERRO></Retorno>";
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
                std::size_t tamanho = 0;
                Chamada c;
                std::size_t i = 0;
                while (i < cabecalho.size()) {
                    const auto j = cabecalho.find("\r\n", i);
                    const std::string linha = cabecalho.substr(i, j == std::string::npos ? std::string::npos : j - i);
                    std::string nome = linha.substr(0, linha.find(':'));
                    for (char& ch : nome) ch = char(std::tolower(static_cast<unsigned char>(ch)));
                    const std::string valor = linha.find(": ") == std::string::npos ? "" : linha.substr(linha.find(": ") + 2);
                    if (nome == "content-length") tamanho = std::stoul(valor);
                    if (nome == "soapaction") c.soapAction = valor;
                    if (j == std::string::npos) break;
                    i = j + 2;
                }
                while (buffer.size() < tamanho && le()) {
                }
                c.corpo = buffer.substr(0, tamanho);
                const std::string texto = Latin1ParaUtf8(c.corpo);
                c.usuario = Desescapa(Elemento(texto, "usuario"));
                c.senha = Desescapa(Elemento(texto, "senha"));
                c.codatm = Desescapa(Elemento(texto, "codatm"));
                c.xmlCTe = Desescapa(Elemento(texto, "xmlCTe"));
                std::string resposta;
                {
                    std::lock_guard<std::mutex> g(m);
                    chamadas.push_back(c);
                    resposta = Documento(c);
                }
                const std::string envelope = Utf8ParaLatin1(
                    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><SOAP-ENV:Envelope "
                    "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
                    "<ns1:averbaCTe20Response xmlns:ns1=\"urn:ATMWebSvr\"><Response xsi:type=\"xsd:string\">" +
                    SemEscapaEntidade(Escapa(resposta)) +
                    "</Response></ns1:averbaCTe20Response></SOAP-ENV:Body></SOAP-ENV:Envelope>");
                const std::string http = "HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=ISO-8859-1\r\nContent-Length: " +
                                         std::to_string(envelope.size()) + "\r\nConnection: close\r\n\r\n" + envelope;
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

FakeInsurer::FakeInsurer(Opcoes opcoes) : e_(std::make_unique<Estado>()) {
    e_->opcoes = std::move(opcoes);
    e_->fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int um = 1;
    ::setsockopt(e_->fd, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(e_->fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(e_->fd);
        throw std::runtime_error("fake-insurer: no port");
    }
    socklen_t n = sizeof a;
    ::getsockname(e_->fd, reinterpret_cast<sockaddr*>(&a), &n);
    e_->porta = ntohs(a.sin_port);
    e_->FazCertificado();
    ::listen(e_->fd, 8);
    e_->thread = std::thread([this] { e_->Serve(); });
}

FakeInsurer::~FakeInsurer() {
    e_->parar = true;
    e_->thread.join();
    ::close(e_->fd);
    if (e_->ctx) SSL_CTX_free(e_->ctx);
    std::error_code ec;
    std::filesystem::remove(e_->certificado, ec);
}

std::string FakeInsurer::Endereco() const { return "https://127.0.0.1:" + std::to_string(e_->porta) + "/webservice.php"; }
std::string FakeInsurer::ArquivoCertificado() const { return e_->certificado.string(); }

void FakeInsurer::DefineResposta(const std::string& chave, Resposta resposta) {
    std::lock_guard<std::mutex> g(e_->m);
    e_->respostas[chave] = std::move(resposta);
}

std::vector<Chamada> FakeInsurer::Chamadas() const {
    std::lock_guard<std::mutex> g(e_->m);
    return e_->chamadas;
}

}  // namespace fake_insurer
