// The manager frame against the loopback fake of the server: what goes over the wire,
// the cookie, TLS, and the failures a window must survive.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "edoc/manager/ManagerEdoc.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/fake_edoc/FakeEdoc.h"
#include "testing/fake_edoc/NotaExemplo.h"

namespace {

using fake_edoc_testes::kChave4471;
using fake_edoc_testes::kChave4472;
using fake_edoc_testes::kNota;
using fake_edoc_testes::Nota4472;
using fake_edoc_testes::Troca;

// The password mixes a space with &, =, ;, + and %, which separate or escape values in cookies and
// form bodies, so a value sent raw or encoded twice would not compare equal on the server's side.
const fake_edoc::Credenciais kCredenciais{"12345678000195", "Grupo Sul", "admin@korva", "s&nha=1;x +%"};

// Host and port come from the running fake, so it must be built first. The delimiter must be the
// one its Opcoes got; both default to "|".
edoc::ParametrosManager ParametrosDoFake(const fake_edoc::FakeEdoc& f, const std::string& delimitador = "|") {
    edoc::ParametrosManager p;
    p.edoc_host = f.Host();
    p.edoc_porta = std::to_string(f.Porta());
    p.edoc_grupo = kCredenciais.grupo;
    p.edoc_usuario = kCredenciais.usuario;
    p.edoc_senha = kCredenciais.senha;
    p.edoc_delimitador = delimitador;
    p.cnpj = kCredenciais.cnpj;
    p.cidade = "São Paulo";
    return p;
}

fake_edoc::Opcoes Opcoes(bool tls = false, const std::string& delimitador = "|") {
    fake_edoc::Opcoes o;
    o.tls = tls;
    o.pasta = std::filesystem::temp_directory_path();
    o.delimitador = delimitador;
    o.credenciais = kCredenciais;
    return o;
}

// Builds a 44-digit access key whose keys differ only in the nine-digit note number. Adding
// 1000000000 and dropping the leading 1 pads with zeros: n = 9 gives 1000000009, then "000000009".
// This holds for n from 0 to 999999999.
std::string ChaveServidor(int n) {
    std::string numero = std::to_string(1000000000 + n).substr(1);
    return "352612" + kCredenciais.cnpj + "55" + "001" + numero + "1" + "87654321" + "7";
}

// A port nobody listens on: bound and closed again.
int PortaLivre() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    // sin_port stays 0 from the braces above, which lets the system pick a free port at bind;
    // getsockname is then the only way to learn which one.
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    // Read and written by getsockname: it must hold the size of the buffer on entry.
    socklen_t n = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    ::close(fd);
    return ntohs(a.sin_port);
}

TEST(ManagerServidor, CookieAndRequestsOnTheWire) {
    fake_edoc::FakeEdoc f(Opcoes());
    edoc::TManagerEdoc m;
    m.configurarConexaoManager(ParametrosDoFake(f));
    m.descricaoSituacao = [](const std::string& c) { return c; };

    // The order of these four calls fixes the indexes into rs below: expiry query, mode change,
    // cancellation, e-mail.
    EXPECT_FALSE(m.vencimentoCertificado("nfse").empty());
    m.alterarModoNFe("FS-DA");
    m.cancelarNFe(ChaveServidor(1), "Erro de digitação & valor");  // unknown note: an exception reply, read below
    // A line break in the text cannot add a field (a hidden copy) to the block the server reads.
    m.enviarEmailNFe("cliente@x.com", ChaveServidor(1), "", "", "NF-e", "Segue a nota.\r\nEmailCCo=outro@y.com", "1");
    auto rs = f.Requisicoes();
    // An ASSERT, because the lines below index up to rs[3] and must not run on a shorter list.
    ASSERT_EQ(rs.size(), 4u);
    EXPECT_EQ(rs[3].caminho, "/ManagerAPIWeb/nfe/email");
    EXPECT_EQ(rs[3].Campo("EmailDestinatario"), "cliente@x.com");
    EXPECT_EQ(rs[3].Campo("EmailCCo"), "");
    // The CR LF became one space, so the text after it stays inside Texto and EmailCCo above stays
    // empty.
    EXPECT_EQ(rs[3].Campo("Texto"), "Segue a nota. EmailCCo=outro@y.com");
    EXPECT_EQ(rs[3].Campo("AnexaPDF"), "1");
    // The e-mail request has had its own checks; the loop covers the three that remain, and rs[0]
    // to rs[2] keep their places.
    rs.pop_back();
    for (const auto& r : rs) {
        SCOPED_TRACE(r.caminho);
        // The values arrive whole although they hold "&", "=", ";", "+" and "%".
        EXPECT_TRUE(r.cookieValido);
        EXPECT_EQ(r.cookie.at("senha"), kCredenciais.senha);
        EXPECT_EQ(r.cookie.at("usuario"), kCredenciais.usuario);
        EXPECT_EQ(r.cabecalhos.at("user-agent"), "Mozilla/3.0 (compatible; Indy Library)");
    }
    EXPECT_EQ(rs[0].caminho, "/ManagerAPIWeb/nfse/modo");
    // Compared as raw text, so the parameter order counts as well as the encoding: a space travels
    // as + and the ã of the city as its two UTF-8 bytes, %C3%A3.
    EXPECT_EQ(rs[0].consulta, "GETVENCIMENTOCERTIFICADO&nomecidade=S%C3%A3o+Paulo&Grupo=Grupo+Sul&CNPJ=12345678000195");
    // The mode was given as "FS-DA"; the hyphen is gone on the wire.
    EXPECT_EQ(rs[1].Parametro("Modo"), "FSDA");
    EXPECT_EQ(rs[2].metodo, "POST");
    EXPECT_EQ(rs[2].Campo("ChaveNota"), ChaveServidor(1));
    EXPECT_EQ(rs[2].Campo("Justificativa"), "Erro de digitação & valor");
    EXPECT_EQ(rs[2].Campo("CNPJ"), kCredenciais.cnpj);
    EXPECT_EQ(rs[2].Campo("Grupo"), kCredenciais.grupo);
}

TEST(ManagerServidor, LotSentConsultedAndReadWithEitherDelimiter) {
    // Each pass starts a new fake and a new manager, so no lot or request of one delimiter is left
    // for the next.
    for (const std::string d : {"|", ","}) {
        SCOPED_TRACE(d);
        fake_edoc::FakeEdoc f(Opcoes(false, d));
        edoc::TManagerEdoc m;
        m.configurarConexaoManager(ParametrosDoFake(f, d));
        // The prefix makes the callback's result differ from the bare code, so "sit A" below
        // proves that the description came through it.
        m.descricaoSituacao = [](const std::string& c) { return "sit " + c; };
        // Two complete notes, as the server's authority takes them, with CR LF line ends.
        auto crlf = [](const std::string& t) {
            std::string r;
            // Expects bare LF in the input: "a\nb" becomes "a\r\nb", while a CR already there
            // would be doubled.
            for (char c : t) r += c == '\n' ? std::string("\r\n") : std::string(1, c);
            return r;
        };
        // The lot number here is the one consulted below. The name put into the first note has an
        // accented letter and an ampersand, so the comparison of "arquivo" also covers their
        // encoding.
        const std::string tx2 = "Formato=tx2\r\nNumLote=77\r\n" +
                                crlf(Troca(kNota, "XNOME_C03=", "xNome_C03=Açougue & Cia")) + crlf(Nota4472());
        std::string resposta = m.enviarLoteNFe(tx2);
        // Throws EManager when the reply is an exception reply, which ends the test here instead
        // of at a confusing mismatch later.
        m.validaException(resposta);
        // The lot has not been consulted yet, so the last request is still the sending.
        EXPECT_EQ(f.Requisicoes().back().Campo("arquivo"), tx2);

        std::string consulta = m.consultarLoteNFe("77");
        m.validaException(consulta);
        int lidas = 0;
        std::size_t inicio = 0;
        // One line per note, each ended by CR LF: fim + 2 is the start of the next line, and after
        // the last one it equals the size and ends the loop.
        while (inicio < consulta.size()) {
            std::size_t fim = consulta.find("\r\n", inicio);
            std::string linha = consulta.substr(inicio, fim - inicio);
            inicio = fim + 2;
            TRetornoManager r;
            // Here the line supplies the data and the key is left empty; the call after the loop
            // does the reverse, with a key, true and no line.
            m.interpretarRetornoEnvio(lidas, "", r, false, "Normal", linha);
            EXPECT_EQ(r.situacao, "A");
            EXPECT_EQ(r.descricaoSituacao, "sit A");
            // The answer is expected to list the notes in the order they were sent.
            EXPECT_EQ(r.chaveAcesso, lidas == 0 ? kChave4471 : kChave4472);
            EXPECT_EQ(r.xmlDestinatario.rfind("<nfeProc", 0), 0u);
            EXPECT_TRUE(r.xmlDestinatario.ends_with("</nfeProc>"));
            ++lidas;
        }
        // Without this count an empty answer would pass, since the loop's checks would not run at
        // all.
        EXPECT_EQ(lidas, 2);

        // The consult by key that "Resolve" and the cancellation use.
        TRetornoManager r;
        m.interpretarRetornoEnvio(8, kChave4472, r, true, "Normal", "");
        EXPECT_EQ(r.id_documento, 8);
        EXPECT_EQ(r.situacao, "A");
        // The note number sits at offset 25 of the key, after 6 + 14 + 2 + 3 digits, and is
        // compared as text, leading zeros included.
        EXPECT_EQ(r.numero_documento, kChave4472.substr(25, 9));
    }
}

TEST(ManagerServidor, ExceptionRepliesAndHttpErrors) {
    fake_edoc::FakeEdoc f(Opcoes());
    edoc::TManagerEdoc m;
    m.configurarConexaoManager(ParametrosDoFake(f));
    try {
        m.validaException(m.resolverNFe(ChaveServidor(9)));
        FAIL() << "no error";
    } catch (const edoc::EManager& e) {
        // The exception's name and its text are joined by one space.
        EXPECT_EQ(e.Message(), "EspdManNFeHandleNotFoundException Nota não encontrada: " + ChaveServidor(9));
    }
    // An error status: its exception text when it has one, else the status and the path.
    f.Roteiro("/ManagerAPIWeb/nfe/status", "ERRO|EspdManServerException|Serviço parado", 500);
    EXPECT_THROW(
        {
            try {
                m.statusServicoNFe();
            } catch (const edoc::EManager& e) {
                // EXPECT_THROW checks only the type, so the message is checked inside and the
                // exception thrown again for the outer check.
                EXPECT_EQ(e.Message(), "EspdManServerException Serviço parado");
                throw;
            }
        },
        edoc::EManager);
    f.Falhar("/ManagerAPIWeb/nfe/status", fake_edoc::Falha::Erro500);
    try {
        m.statusServicoNFe();
        FAIL() << "no error";
    } catch (const edoc::EManager& e) {
        EXPECT_EQ(e.Message(), "Erro HTTP 500 em http://127.0.0.1:" + std::to_string(f.Porta()) +
                                   "/ManagerAPIWeb/nfe/status");
    }
    // A Latin-1 answer is read as the text it is.
    f.Roteiro("/ManagerAPIWeb/nfe/status", "AMBIENTE=Produ\xe7\xe3o;MODOATUAL=Normal;");
    // The bytes E7 and E3 of the reply must come back as the two-byte UTF-8 forms of ç and ã.
    EXPECT_EQ(m.statusServicoNFe(), "AMBIENTE=Produção;MODOATUAL=Normal;");
    f.Falhar("*", fake_edoc::Falha::FechaConexao);
    EXPECT_THROW(m.statusServicoNFe(), net::EHttp);
    // A wrong password is refused by the server, as an exception reply.
    auto p = ParametrosDoFake(f);
    p.edoc_senha = "outra";
    m.configurarConexaoManager(p);
    EXPECT_THROW(m.validaException(m.statusServicoNFe()), edoc::EManager);
    // Shows that configuring the same manager again replaces the cookie it sends.
    EXPECT_FALSE(f.Requisicoes().back().cookieValido);
}

TEST(ManagerServidor, CertificateCheck) {
    testing_db::TestDatabase t;
    fake_edoc::FakeEdoc f(Opcoes());
    edoc::TManagerEdoc m;
    m.configurarConexaoManager(ParametrosDoFake(f));
    // Takes the day from the database clock. A negative count works too: -1 gives "SYSDATE + -1",
    // which is yesterday.
    auto dia = [&t](int dias) {
        return t.Scalar("SELECT TO_CHAR(SYSDATE + " + std::to_string(dias) + ", 'DD/MM/YYYY') FROM DUAL").Text() +
               " 23:59:59";
    };
    const int n = 30;
    struct Caso {
        int dias;
        std::string aviso;
    };
    // The cases sit on the edges of the warning period: exactly 30 days left is silent, 29 warns,
    // and today and yesterday have their own texts.
    for (const auto& c : std::vector<Caso>{{n, ""},
                                          {n - 1, "Faltam 29 Dia(s) para vencer o Certificado Digital!"},
                                          {0, "O Certificado Digital Vence Hoje!"},
                                          {-1, "O Certificado Digital expirou!"}}) {
        SCOPED_TRACE(c.dias);
        f.DefineVencimentoCertificado(dia(c.dias) + "\r\n");
        edoc::VencimentoCertificado v = m.verificarVencimentoCertificado("nfe", n);
        EXPECT_EQ(v.erro, std::nullopt);
        // The reply ended in CR LF, which must not reach the date shown.
        EXPECT_EQ(v.dataValidade, dia(c.dias));
        EXPECT_EQ(v.aviso, c.aviso);
        EXPECT_EQ(v.destacar, !c.aviso.empty());
    }
    f.DefineVencimentoCertificado("");
    edoc::VencimentoCertificado v = m.verificarVencimentoCertificado("nfe", n);
    EXPECT_EQ(v.aviso, "Data de Validade do Certificado não encontrada!");
    // A missing date is the one warning here that is not highlighted.
    EXPECT_FALSE(v.destacar);
    f.Roteiro("/ManagerAPIWeb/cte/modo", "ERRO|EspdManCertificadoException|Certificado não cadastrado");
    v = m.verificarVencimentoCertificado("cte", n);
    // An exception reply does not escape from this check as a throw; it comes back in erro behind
    // a fixed prefix.
    EXPECT_EQ(v.erro, std::string(edoc::kErroCertificado) + "EspdManCertificadoException Certificado não cadastrado");
}

TEST(ManagerServidor, UnreachableServerNamesNoSecret) {
    edoc::TManagerEdoc m;
    edoc::ParametrosManager p;
    p.edoc_host = "127.0.0.1";
    p.edoc_porta = std::to_string(PortaLivre());
    p.edoc_grupo = "g";
    p.edoc_usuario = "u";
    p.edoc_senha = "SenhaSecreta";
    p.edoc_delimitador = "|";
    p.cnpj = "1";
    m.configurarConexaoManager(p);
    try {
        m.vencimentoCertificado("nfe");
        FAIL() << "no error";
    } catch (const net::EHttp& e) {
        // The message must still say which host and port failed, so that it is useful without the
        // password or the query, which carries the group and CNPJ.
        EXPECT_NE(e.Message().find("127.0.0.1:" + *p.edoc_porta), std::string::npos) << e.Message();
        EXPECT_EQ(e.Message().find("SenhaSecreta"), std::string::npos);
        EXPECT_EQ(e.Message().find("GETVENCIMENTO"), std::string::npos);
    }
}

TEST(ManagerServidor, HttpsHostIsVerified) {
    fake_edoc::FakeEdoc f(Opcoes(true));
    edoc::TManagerEdoc m;
    m.configurarConexaoManager(ParametrosDoFake(f));
    // Makes sure TLS is really in use, or the refusal below would say nothing about the
    // certificate.
    ASSERT_EQ(m.ServerURL().rfind("https://", 0), 0u);
    // Not trusted by the system's store: refused before any request is read.
    EXPECT_THROW(m.statusServicoNFe(), net::EHttp);
    EXPECT_TRUE(f.Requisicoes().empty());
    // Set on the client of the same manager, without configuring it again; the next request
    // already uses it.
    m.Cliente().Opcoes().arquivoAutoridades = f.ArquivoCertificado();
    EXPECT_NE(m.statusServicoNFe().find("MODOATUAL=Normal"), std::string::npos);
    // Exactly one: the refused attempt left no request behind.
    ASSERT_EQ(f.Requisicoes().size(), 1u);
    EXPECT_TRUE(f.Requisicoes()[0].tls);
    EXPECT_TRUE(f.Requisicoes()[0].cookieValido);
    // The same server named by a bare host is spoken to in plain HTTP, which it refuses.
    auto p = ParametrosDoFake(f);
    // Only the host changes; the port is still the one where the fake speaks TLS.
    p.edoc_host = "127.0.0.1";
    m.configurarConexaoManager(p);
    EXPECT_THROW(m.statusServicoNFe(), core::Exception);
}

}  // namespace
