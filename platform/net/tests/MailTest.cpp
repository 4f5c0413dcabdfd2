// Mail over SMTP against a loopback server: what reaches the server, TLS always, the
// certificate checked, and the limits on addresses and header texts.
#include <gtest/gtest.h>

#include <string>

#include "platform/net/Mail.h"
#include "platform/net/tests/ServidorFalho.h"
#include "platform/net/tests/SmtpSink.h"
#include "testing/files/TempDir.h"

namespace {

using smtp_test::Modo;
using smtp_test::SmtpSink;

struct MailTest : ::testing::Test {
    testing_files::TempDir dir{"korva_mail"};

    // Sends one fixed message, so a test varies only what it checks. The callers pair ssl 1 with
    // Modo::TlsDireto and 0 with the modes that greet in plain text. The body holds a lone
    // carriage return, which the delivery test expects to arrive as a full CRLF.
    void Envia(SmtpSink& sink, int ssl, const std::string& assunto, const std::string& para, int autentica = 1) {
        net::Enviar("127.0.0.1", 110, "faturamento@frig.com.br", 1, 0, "text/plain", ssl, autentica,
                    "Linha um\rLinha dois", "", assunto, para, "", "faturamento@frig.com.br", "s3nh4-secreta",
                    "faturamento@frig.com.br", sink.Porta(), "127.0.0.1", "s3nh4-secreta");
    }
    void SetUp() override { net::DefineOpcoesSmtp({"", 10}); }
    // SetUp replaces the options for the next MailTest; this reset is for tests outside the
    // fixture, which would otherwise run with the last certificate path and time-out.
    void TearDown() override { net::DefineOpcoesSmtp({}); }
};

TEST_F(MailTest, DeliversOverTlsWithTheRecipientsSubjectAndBody) {
    for (Modo modo : {Modo::TlsDireto, Modo::StartTls}) {
        SCOPED_TRACE(modo == Modo::TlsDireto ? "smtps" : "starttls");
        SmtpSink sink(modo, dir.path);
        // The sink must exist first: its constructor sets the certificate path and makes the
        // certificate that the client is told to trust here.
        net::DefineOpcoesSmtp({sink.ArquivoCertificado(), 10});
        Envia(sink, modo == Modo::TlsDireto ? 1 : 0, "Liberação\r\nBcc: x@y.com Romaneio 7", "a@x.com; b@y.com;");
        // The sink stores a session on its own thread after the connection ends, which may be
        // later than the return of Envia, so the test waits for one.
        auto s = sink.Sessoes(1);
        ASSERT_EQ(s.size(), 1u);
        EXPECT_TRUE(s[0].tls);
        EXPECT_TRUE(s[0].autenticou);
        // The length is given because the text begins with a zero byte, where a plain C string
        // would end: 1 + 23 for the user + 1 + 13 for the password = 38.
        EXPECT_EQ(s[0].usuarioSenha, std::string("\0faturamento@frig.com.br\0s3nh4-secreta", 38));
        EXPECT_EQ(s[0].de, "<faturamento@frig.com.br>");
        EXPECT_EQ(s[0].para, (std::vector<std::string>{"<a@x.com>", "<b@y.com>"}));
        // The line break is gone, so no header can be smuggled in.
        EXPECT_NE(s[0].dados.find("Subject: =?UTF-8?B?"), std::string::npos);
        EXPECT_EQ(s[0].dados.find("\r\nBcc:"), std::string::npos);
        EXPECT_NE(s[0].dados.find("To: a@x.com, b@y.com\r\n"), std::string::npos);
        EXPECT_NE(s[0].dados.find("\r\n\r\nLinha um\r\nLinha dois\r\n"), std::string::npos);
    }
}

TEST_F(MailTest, AServerWithoutTlsIsRefusedBeforeAnyLogin) {
    SmtpSink sink(Modo::SemTls, dir.path);
    try {
        Envia(sink, 0, "Assunto", "a@x.com;");
        FAIL() << "sent without TLS";
    } catch (const net::EMail& e) {
        EXPECT_EQ(e.Message(), "O servidor de e-mail não oferece conexão segura (TLS). A mensagem não foi enviada.");
        EXPECT_EQ(e.Message().find("s3nh4"), std::string::npos);
    }
    auto s = sink.Sessoes(1);
    ASSERT_EQ(s.size(), 1u);
    // rfind with position 0 matches only at the start of the line, so a result other than 0 means
    // the command is not the one named. Neither the login nor the sender may go out in plain text.
    for (auto& c : s[0].comandos) {
        EXPECT_NE(c.rfind("AUTH", 0), 0u) << c;
        EXPECT_NE(c.rfind("MAIL", 0), 0u) << c;
    }
    EXPECT_FALSE(s[0].autenticou);
    EXPECT_TRUE(s[0].dados.empty());
}

TEST_F(MailTest, AnUntrustedCertificateIsRefused) {
    SmtpSink sink(Modo::TlsDireto, dir.path);  // its certificate is not given as trusted
    try {
        Envia(sink, 1, "Assunto", "a@x.com;");
        FAIL() << "sent to an unverified server";
    } catch (const net::EMail& e) {
        EXPECT_EQ(e.Message(), "O certificado do servidor de e-mail não foi reconhecido. A mensagem não foi enviada.");
    }
    auto s = sink.Sessoes(1);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_FALSE(s[0].autenticou);
}

TEST_F(MailTest, WithoutAuthenticationNoLoginIsSent) {
    SmtpSink sink(Modo::TlsDireto, dir.path);
    net::DefineOpcoesSmtp({sink.ArquivoCertificado(), 10});
    // The sink offers AUTH PLAIN in its EHLO answer whatever the mode, so a missing login here is
    // the client's choice, made from the final 0.
    Envia(sink, 1, "Assunto", "a@x.com;", 0);
    auto s = sink.Sessoes(1);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_FALSE(s[0].autenticou);
    EXPECT_EQ(s[0].para, (std::vector<std::string>{"<a@x.com>"}));
}

TEST(Enderecos, JoinedWholeWithinTheLimit) {
    std::string a40(36, 'a');
    a40 += "@x.c";  // 40 bytes, 41 with its ';'
    // The limit counts the semicolon after each address. With 41 bytes an entry, six come to 246
    // and fit in 255, while a seventh would make 287, so the last case expects six. The first case
    // also expects blanks and line breaks trimmed from the ends and an empty entry skipped.
    struct Caso {
        std::vector<std::string> enderecos;
        std::size_t limite;
        std::string esperado;
    } casos[] = {
        {{"a@x.com", " b@y.com ", "", "c@z.com\r\n"}, 255, "a@x.com;b@y.com;c@z.com;"},
        {{"a@x.com", "b@y.com"}, 16, "a@x.com;b@y.com;"},  // exactly at the limit
        {{"a@x.com", "b@y.com"}, 15, "a@x.com;"},          // one byte short: the second is left out whole
        {{a40, a40, a40, a40, a40, a40, a40},
         255,
         a40 + ";" + a40 + ";" + a40 + ";" + a40 + ";" + a40 + ";" + a40 + ";"},
    };
    for (auto& c : casos) {
        SCOPED_TRACE(c.esperado);
        EXPECT_EQ(net::JuntaEnderecos(c.enderecos, c.limite), c.esperado);
    }
    EXPECT_EQ(net::SemQuebras("a\r\nb\rc\nd"), "abcd");
}

TEST_F(MailTest, MissingServerOrRecipientsAreSaidBeforeConnecting) {
    EXPECT_THROW(net::Enviar("", 0, "f@x.com", 1, 0, "text/plain", 1, 1, "c", "", "s", "a@x.com;", "", "u", "p",
                             "f@x.com", 465, "", ""),
                 net::EMail);
    EXPECT_THROW(net::Enviar("127.0.0.1", 0, "f@x.com", 1, 0, "text/plain", 1, 1, "c", "", "s", " ; ", "", "u", "p",
                             "f@x.com", 465, "", ""),
                 net::EMail);
}

// Servers that misbehave before any TLS: the mail is not sent and the clerk reads why,
// in words of ours; an endless answer does not grow without bound.
TEST_F(MailTest, ServersThatMisbehave) {
    using namespace std::chrono_literals;
    // A server that accepts the connection but stays silent until the time-out gets this text; one
    // that closes or answers badly gets the next.
    const std::string conectar = "Não foi possível conectar ao servidor de e-mail. A mensagem não foi enviada.";
    const std::string resposta =
        "O servidor de e-mail deu uma resposta interrompida, ilegível ou grande demais. A mensagem não foi enviada.";
    // Each Falha speaks first, as no request would come before an SMTP greeting. The two endless
    // cases differ in shape: the first is a single line of filler that never ends, the second
    // whole continuation lines, repeated up to 256 MB.
    struct Caso {
        const char* o_que;
        net_test::Falha falha;
        std::string mensagem;
    } casos[] = {
        {"silent past the time-out", {"", 4s, 0, true}, conectar},
        {"closed before a greeting", {"", 0ms, 0, true}, resposta},
        {"a garbage greeting", {"lixo\r\n", 0ms, 0, true}, resposta},
        {"a greeting without end", {"220 ", 0ms, 256u << 20, true}, resposta},
        {"endless lines of a greeting", {"", 0ms, 256u << 20, true, "220-linha sem fim\r\n"}, resposta},
    };
    // One second is well under the 4 s of the silent case and keeps the run short.
    net::DefineOpcoesSmtp({"", 1});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.o_que);
        net_test::ServidorFalho servidor(c.falha);
        try {
            net::Enviar("127.0.0.1", 110, "faturamento@frig.com.br", 1, 0, "text/plain", 0, 1, "corpo", "", "Assunto",
                        "a@x.com;", "", "faturamento@frig.com.br", "s3nh4-secreta", "faturamento@frig.com.br", servidor.Porta(),
                        "127.0.0.1", "s3nh4-secreta");
            ADD_FAILURE() << "sent";
        } catch (const net::EMail& e) {
            EXPECT_EQ(e.Message(), c.mensagem);
        }
    }
}

}  // namespace
