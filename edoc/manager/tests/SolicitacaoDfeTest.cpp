// The DF-e synchronisation request against a loopback server that reads it as the document
// manager does: the path, the identification cookie's values as they come (the company's
// digits, group, user and password), and the one form field "arquivo" decoded once to
// "Documento=dfe". A cookie it does not know is answered with the authentication exception;
// anything else with the manager's own exception for a document it cannot read.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "edoc/manager/ManagerEdoc.h"
#include "platform/net/Http.h"
#include "testing/tls/ServidorLoopback.h"

namespace {

constexpr const char* kCnpj = "12045078000101";
constexpr const char* kGrupo = "MATRIZ";
constexpr const char* kUsuario = "fiscal";
// Encoding would change its + and %: a server that reads the cookie as it comes
// would not know the user.
constexpr const char* kSenha = "p@ss+w0rd%9";

struct Pedido {
    std::string linha;                              // "POST /ManagerAPIWeb/nfe/envia HTTP/1.1"
    std::map<std::string, std::string> cabecalhos;  // names in lower case
    std::string corpo;
};

std::string Decodifica(const std::string& s) {
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            r += ' ';
        } else if (s[i] == '%' && i + 2 < s.size()) {
            r += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            r += s[i];
        }
    }
    return r;
}

class GerenciadorDfe {
public:
    GerenciadorDfe()
        : servidor_(std::filesystem::temp_directory_path(), "gerenciador-dfe", [this](SSL* ssl) { Atende(ssl); }) {}

    int Porta() const { return servidor_.Porta(); }
    std::string Certificado() const { return servidor_.ArquivoCertificado(); }
    void Responde(std::string resposta, int status = 200) {
        std::lock_guard<std::mutex> l(m_);
        resposta_ = std::move(resposta);
        status_ = status;
    }
    std::vector<Pedido> Pedidos() {
        std::lock_guard<std::mutex> l(m_);
        return pedidos_;
    }

private:
    void Atende(SSL* ssl) {
        std::string bruto;
        std::size_t fim = std::string::npos;
        while ((fim = bruto.find("\r\n\r\n")) == std::string::npos)
            if (!testing_tls::LeMais(ssl, bruto)) return;
        Pedido p;
        std::size_t pos = bruto.find("\r\n");
        p.linha = bruto.substr(0, pos);
        for (pos += 2; pos < fim;) {
            const std::size_t nl = bruto.find("\r\n", pos);
            const std::string h = bruto.substr(pos, nl - pos);
            const std::size_t dp = h.find(':');
            std::string nome = h.substr(0, dp);
            for (char& c : nome) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            p.cabecalhos[nome] = h.substr(h.find_first_not_of(' ', dp + 1));
            pos = nl + 2;
        }
        const std::size_t tamanho =
            p.cabecalhos.count("content-length") ? std::stoul(p.cabecalhos["content-length"]) : 0;
        while (bruto.size() < fim + 4 + tamanho)
            if (!testing_tls::LeMais(ssl, bruto)) return;
        p.corpo = bruto.substr(fim + 4, tamanho);

        std::string resposta;
        int status = 200;
        {
            std::lock_guard<std::mutex> l(m_);
            pedidos_.push_back(p);
            resposta = Resposta(p, status);
        }
        testing_tls::EscreveTudo(ssl, "HTTP/1.1 " + std::to_string(status) +
                                          " X\r\nContent-Type: text/html\r\n"
                                          "Content-Length: " +
                                          std::to_string(resposta.size()) + "\r\nConnection: close\r\n\r\n" + resposta);
    }

    // What the manager answers, as it reads the request.
    std::string Resposta(const Pedido& p, int& status) {
        if (p.linha.rfind("POST /ManagerAPIWeb/nfe/envia HTTP/1.", 0) != 0) {
            status = 404;
            return "";
        }
        const std::string esperado = std::string("ManagerAPIWeb=cnpj=") + kCnpj + "&grupo=" + kGrupo +
                                     "&usuario=" + kUsuario + "&senha=" + kSenha + ";";
        auto c = p.cabecalhos.find("cookie");
        if (c == p.cabecalhos.end() || c->second != esperado)
            return "EXCEPTION,EspdAPIWebAuthenticationException,Usuário ou senha inválidos para o grupo informado";
        // One field, "arquivo", whose value decoded once is the DF-e document.
        const std::size_t igual = p.corpo.find('=');
        if (p.corpo.find('&') != std::string::npos || p.corpo.substr(0, igual) != "arquivo" ||
            Decodifica(p.corpo.substr(igual + 1)) != "Documento=dfe")
            return "EXCEPTION,EspdManNFeException,Arquivo não reconhecido";
        status = status_;
        return resposta_;
    }

    std::mutex m_;
    std::vector<Pedido> pedidos_;
    std::string resposta_ = "137|Nenhum documento localizado para o destinatario";
    int status_ = 200;
    testing_tls::ServidorLoopback servidor_;
};

class SolicitacaoDfe : public ::testing::Test {
protected:
    GerenciadorDfe servidor;
    edoc::TManagerEdoc gerenciador;

    void SetUp() override { gerenciador.Cliente().Opcoes().arquivoAutoridades = servidor.Certificado(); }

    edoc::ParametrosManager Parametros(const std::string& senha = kSenha) const {
        edoc::ParametrosManager p;
        p.edoc_host = "https://127.0.0.1";
        p.edoc_porta = std::to_string(servidor.Porta());
        p.edoc_grupo = kGrupo;
        p.edoc_usuario = kUsuario;
        p.edoc_senha = senha;
        p.edoc_delimitador = "|";
        p.cnpj = kCnpj;
        return p;
    }
};

// Each answer of the manager comes back whole; the request is the form component's: the
// password as it is kept, the field encoded once, its own content type, accept and agent.
TEST_F(SolicitacaoDfe, TheRequestIsReadAsTheManagerReadsIt) {
    const char* respostas[] = {"138|Documento(s) localizado(s)", "137|Nenhum documento localizado",
                               "656|Rejeicao: Consumo Indevido"};
    for (const char* r : respostas) {
        SCOPED_TRACE(r);
        servidor.Responde(r);
        EXPECT_EQ(gerenciador.solicitarDFe(Parametros()), r);
    }
    const std::vector<Pedido> pedidos = servidor.Pedidos();
    ASSERT_EQ(pedidos.size(), 3u);
    const Pedido& p = pedidos.back();
    EXPECT_EQ(p.corpo, "arquivo=Documento%3Ddfe");
    EXPECT_EQ(p.cabecalhos.at("content-type"), "*/*");
    EXPECT_EQ(p.cabecalhos.at("accept"), "text/html, */*");
    EXPECT_EQ(p.cabecalhos.at("user-agent"), "Mozilla/3.0 (compatible; Indy Library)");
    // The shared connection keeps its own header lines for the other requests.
    EXPECT_NE(gerenciador.Cliente().Cabecalhos().front().find("senha=p@ss%2Bw0rd%259;"), std::string::npos);
}

// The manager's refusal of a user it does not know is its answer, which the form shows; an
// error status, a server nobody answers on and a value that would end the cookie's line are
// errors in Portuguese that never carry the password.
TEST_F(SolicitacaoDfe, RefusalsAndFailuresAreSaidInPortuguese) {
    EXPECT_EQ(gerenciador.solicitarDFe(Parametros("outra")),
              "EXCEPTION,EspdAPIWebAuthenticationException,Usuário ou senha inválidos para o grupo informado");

    servidor.Responde("falha interna", 500);
    try {
        gerenciador.solicitarDFe(Parametros());
        ADD_FAILURE() << "status 500";
    } catch (const edoc::EManager& e) {
        EXPECT_NE(std::string(e.what()).find("Erro HTTP 500 em https://127.0.0.1:"), std::string::npos) << e.what();
    }

    const std::size_t antes = servidor.Pedidos().size();
    for (const char* senha : {"linha\r\nX-Outro: 1", "tab\tx"}) {
        try {
            gerenciador.solicitarDFe(Parametros(senha));
            ADD_FAILURE() << senha;
        } catch (const edoc::EManager& e) {
            EXPECT_STREQ(e.what(),
                         "Atenção! O campo Senha dos parâmetros do Manager eDoc contém caracteres de controle.");
        }
    }
    EXPECT_EQ(servidor.Pedidos().size(), antes) << "nothing sent";

    // A port nobody listens on: bound and closed again.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    ::close(fd);
    edoc::ParametrosManager fora = Parametros();
    fora.edoc_porta = std::to_string(ntohs(a.sin_port));
    try {
        gerenciador.solicitarDFe(fora);
        ADD_FAILURE() << "unreachable";
    } catch (const net::EHttp& e) {
        EXPECT_EQ(e.Motivo(), net::MotivoHttp::Recusada);
        EXPECT_NE(std::string(e.what()).find("o servidor não aceitou a conexão"), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).find(kSenha), std::string::npos);
    }
}

}  // namespace
