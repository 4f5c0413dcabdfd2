// The taxpayer lookup against a loopback document-manager server: what each answer
// gives, the request as it goes on the wire (TLS verified, credentials only in the
// authorisation header), the one-day cache, and failures that never raise.
#include <gtest/gtest.h>

#include <filesystem>

#include "integrations/ConsultaCadastro.h"
#include "platform/db/Routines.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/db/Linhas.h"
#include "testing/fake_edoc/FakeEdoc.h"

namespace {

const char* const kSenha = "s&nha:Secreta";

std::string Cad(const std::string& corpo) { return "<infCad>" + corpo + "</infCad>"; }
std::string Resposta(const std::string& cstat, const std::string& cads, const std::string& motivo = "Consulta cadastro com uma ocorrência") {
    return "<retConsCad><infCons><cStat>" + cstat + "</cStat><xMotivo>" + motivo + "</xMotivo>" + cads +
           "</infCons></retConsCad>";
}

class ConsultaCadastroTest : public ::testing::Test {
protected:
    explicit ConsultaCadastroTest(bool tls = true) : f(Opcoes(tls)) {
        t.Database().Session().SetCompany(db::Value(1));
        testing_db::Empresa(t, 1, "FRIG", {{"CGC", "12345678000195"}});
        testing_db::ParametrosNFe(t, 1, {f.Host(), f.Porta(), "Sul", "admin", kSenha});
        net::OpcoesHttp o;
        if (tls) o.arquivoAutoridades = f.ArquivoCertificado();
        consulta = std::make_unique<integrations::ConsultaCadastro>(o);
    }
    static fake_edoc::Opcoes Opcoes(bool tls) {
        fake_edoc::Opcoes o;
        o.tls = tls;
        o.pasta = std::filesystem::temp_directory_path();
        return o;
    }
    void Responde(const std::string& corpo, int status = 200) { f.Roteiro("/ManagerAPIWeb/nfe/conscad", corpo, status); }
    size_t Pedidos() const { return f.Requisicoes().size(); }

    testing_db::TestDatabase t;
    fake_edoc::FakeEdoc f;
    std::unique_ptr<integrations::ConsultaCadastro> consulta;
};

TEST_F(ConsultaCadastroTest, EachAnswerGivesItsResultAndRecord) {
    t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 7}, {"CGC", "11.222.333/0001-81"}, {"INSCRICAO_ESTADUAL", "123.456"}});
    t.Insert("KORVA_FIN.CIDADE", {{"CODIGO_CIDADE", 1}, {"NOME", "Chapecó"}, {"CODIGO_MUNICIPIO_IBGE", 4204202}, {"UF", "SC"}});
    const std::string ender = "<ender><xLgr>Rua A &amp; B</xLgr><xCpl>Sala 2</xCpl><nro>10</nro><xBairro>Centro</xBairro>"
                              "<cMun>4204202</cMun><CEP>89801-000</CEP></ender>";
    struct Caso {
        const char* nome;
        std::string resposta;
        int resultado;
        std::string situacao, nomeCad, ie, cidade, cep, endereco;
    };
    const std::vector<Caso> casos = {
        {"habilitado", Resposta("111", Cad("<IE>1</IE><UF>SC</UF><cSit>1</cSit><xNome>Frigo &amp; Cia</xNome>" + ender)), 0,
         "1", "Frigo & Cia", "1", "Chapecó", "89801-000", "Rua A & B, Sala 2"},
        {"nao habilitado", Resposta("111", Cad("<IE>1</IE><UF>SC</UF><cSit>2</cSit><xNome>X</xNome><ender><xMun>Lages</xMun></ender>")),
         1, "2", "X", "1", "Lages", "", ""},
        {"nao contribuinte", Resposta("259", ""), -1, "", "", "", "", "", ""},
        {"varios: para no habilitado",
         Resposta("112", Cad("<IE>9</IE><UF>SC</UF><cSit>0</cSit><xNome>Um</xNome>") +
                             Cad("<IE>8</IE><UF>SC</UF><cSit>1</cSit><xNome>Dois</xNome>" + ender) +
                             Cad("<IE>7</IE><UF>SC</UF><cSit>0</cSit><xNome>Tres</xNome>")),
         0, "1", "Dois", "8", "Chapecó", "89801-000", "Rua A & B, Sala 2"},
        {"varios: para na inscricao do cliente",
         Resposta("112", Cad("<IE>9</IE><cSit>0</cSit><xNome>Um</xNome>") + Cad("<IE>123456</IE><cSit>4</cSit><xNome>Dois</xNome>") +
                             Cad("<IE>7</IE><cSit>1</cSit><xNome>Tres</xNome>")),
         1, "4", "Dois", "123456", "", "", ""},
        {"varios: nenhum para, vale o ultimo",
         Resposta("112", Cad("<IE>9</IE><cSit>0</cSit><xNome>Um</xNome>") + Cad("<IE>5</IE><cSit>3</cSit><xNome>Dois</xNome>")), 1,
         "3", "Dois", "5", "", "", ""},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::string cnpj = "11222333000181";
        Responde(c.resposta);
        // Each case asks for another state, so none is answered from the cache.
        const std::string uf = "U" + std::to_string(n++);
        EXPECT_EQ(consulta->ConsultaCNPJ(1, cnpj, uf), c.resultado);
        const auto& x = consulta->XMLCadastro;
        EXPECT_EQ(x.XML, c.resposta);
        EXPECT_EQ(x.SituacaoCadastro, c.situacao);
        EXPECT_EQ(x.Nome, c.nomeCad);
        EXPECT_EQ(x.IE, c.ie);
        EXPECT_EQ(x.Cidade, c.cidade);
        EXPECT_EQ(x.CEP, c.cep);
        EXPECT_EQ(x.Endereco, c.endereco);
    }
}

TEST_F(ConsultaCadastroTest, TheRequestGoesOverVerifiedTlsWithItsHeaders) {
    Responde(Resposta("111", Cad("<cSit>1</cSit>")));
    EXPECT_EQ(consulta->ConsultaCNPJ(1, "11222333000181", "SC"), 0);
    ASSERT_EQ(Pedidos(), 1u);
    const auto r = f.Requisicoes()[0];
    EXPECT_TRUE(r.tls);
    EXPECT_EQ(r.metodo, "GET");
    EXPECT_EQ(r.caminho, "/ManagerAPIWeb/nfe/conscad");
    EXPECT_EQ(r.consulta, "grupo=Sul&cnpj=12345678000195&CNPJConsCad=11222333000181&UF=SC");
    EXPECT_EQ(r.cabecalhos.at("encode"), "true");
    EXPECT_EQ(r.cabecalhos.at("cnpj"), "12345678000195");
    EXPECT_EQ(r.cabecalhos.at("grupo"), "Sul");
    // "admin:s&nha:Secreta" in base 64.
    EXPECT_EQ(r.cabecalhos.at("authorization"), "Basic YWRtaW46cyZuaGE6U2VjcmV0YQ==");

    // A client that does not trust the server's certificate gets no answer, and says so
    // without the password.
    integrations::ConsultaCadastro semConfianca;
    EXPECT_EQ(semConfianca.ConsultaCNPJ(1, "99888777000166", "SC"), -1);
    EXPECT_FALSE(semConfianca.XMLCadastro.MotivoRetorno.empty());
    EXPECT_EQ(semConfianca.XMLCadastro.MotivoRetorno.find("Secreta"), std::string::npos);
    EXPECT_EQ(Pedidos(), 1u);
}

TEST_F(ConsultaCadastroTest, AnAnswerIsKeptOneDay) {
    const std::string ok = Resposta("111", Cad("<cSit>1</cSit>"));
    struct Caso {
        const char* nome;
        const char* guardado;  // the cached XML; null: no row
        double horas;          // its age
        bool pergunta;
    };
    const std::vector<Caso> casos = {
        {"sem cache", nullptr, 0, true},
        {"23 horas", "<cStat>111</cStat><infCad><cSit>1</cSit></infCad>", 23, false},
        {"25 horas", "<cStat>111</cStat><infCad><cSit>1</cSit></infCad>", 25, true},
        {"sem cStat", "<xMotivo>nada</xMotivo>", 1, true},
        {"cStat vazio", "<cStat></cStat>", 1, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Exec("DELETE FROM KORVA.CACHE_CADASTRO");
        f.LimpaRequisicoes();
        if (c.guardado)
            t.Exec("INSERT INTO KORVA.CACHE_CADASTRO (CNPJ, UF, XML, DATA) VALUES ('11222333000181', 'SC', '" +
                   std::string(c.guardado) + "', SYSDATE - " + std::to_string(c.horas) + " / 24)");
        if (c.pergunta) Responde(ok);
        EXPECT_EQ(consulta->ConsultaCNPJ(1, "11222333000181", "SC"), 0);
        EXPECT_EQ(Pedidos(), c.pergunta ? 1u : 0u);
        // What was asked replaces the row; what was kept stays.
        EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA.CACHE_CADASTRO").Integer(), 1);
        EXPECT_EQ(t.Scalar("SELECT XML FROM KORVA.CACHE_CADASTRO").Text(), c.pergunta ? ok : std::string(c.guardado));
        // The second lookup of the day asks nobody.
        f.LimpaRequisicoes();
        EXPECT_EQ(consulta->ConsultaCNPJ(1, "11222333000181", "SC"), 0);
        EXPECT_EQ(Pedidos(), 0u);
    }
}

// The session's company asks with its own manager settings and its own CNPJ, whatever the
// other companies hold.
TEST_F(ConsultaCadastroTest, TheSessionsCompanyAsksWithItsOwnSettings) {
    testing_db::Empresa(t, 2, "OUTR", {{"CGC", "99888777000166"}});
    testing_db::ParametrosNFe(t, 2, {f.Host(), f.Porta(), "Norte", "outro", kSenha});
    t.Database().Session().SetCompany(db::Value(2));
    Responde(Resposta("111", Cad("<cSit>1</cSit>")));
    EXPECT_EQ(consulta->ConsultaCNPJ(2, "11222333000181", "SC"), 0);
    ASSERT_EQ(Pedidos(), 1u);
    const auto r = f.Requisicoes()[0];
    EXPECT_EQ(r.consulta, "grupo=Norte&cnpj=99888777000166&CNPJConsCad=11222333000181&UF=SC");
    EXPECT_EQ(r.cabecalhos.at("cnpj"), "99888777000166");
}

// A new answer replaces only its own CNPJ and state's row, and clears the rows older than
// two days; another taxpayer's or another state's recent row stays.
TEST_F(ConsultaCadastroTest, ANewAnswerReplacesItsOwnRowAndClearsOnlyOldOnes) {
    const std::string ok = Resposta("111", Cad("<cSit>1</cSit>"));
    const std::string guardado = "<cStat>111</cStat><infCad><cSit>1</cSit></infCad>";
    t.Exec("DELETE FROM KORVA.CACHE_CADASTRO");
    auto guarda = [&](const char* cnpj, const char* uf, const char* idade) {
        t.Exec("INSERT INTO KORVA.CACHE_CADASTRO (CNPJ, UF, XML, DATA) VALUES ('" + std::string(cnpj) + "', '" + uf +
               "', '" + guardado + "', " + idade + ")");
    };
    guarda("11222333000181", "SC", "SYSDATE - 30 / 24");  // its own, past a day: asked again
    guarda("11222333000181", "PR", "SYSDATE - 1 / 24");   // same taxpayer, another state
    guarda("99888777000166", "SC", "SYSDATE - 1 / 24");   // another taxpayer, same state
    guarda("55444333000122", "RS", "SYSDATE - 3");        // anyone's, three days old
    Responde(ok);
    EXPECT_EQ(consulta->ConsultaCNPJ(1, "11222333000181", "SC"), 0);
    EXPECT_EQ(Pedidos(), 1u);
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) || ' ' || SUM(CASE WHEN XML = '" + ok + "' THEN 1 ELSE 0 END) "
                       "FROM KORVA.CACHE_CADASTRO").Text(),
              "3 1");
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA.CACHE_CADASTRO WHERE CNPJ = '55444333000122'").Integer(), 0);
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA.CACHE_CADASTRO WHERE CNPJ = '11222333000181' AND UF = 'PR'").Integer(), 1);
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA.CACHE_CADASTRO WHERE CNPJ = '99888777000166' AND UF = 'SC'").Integer(), 1);
}

TEST_F(ConsultaCadastroTest, OnlyShortAnswersWithAStatusAreKept) {
    const std::string base = Resposta("111", Cad("<cSit>1</cSit><xNome></xNome>"));
    std::string longa = Resposta("111", Cad("<cSit>1</cSit><xNome>" + std::string(4001 - base.size(), 'A') + "</xNome>"));
    ASSERT_EQ(longa.size(), 4001u);
    std::string limite = longa.substr(0, 0) + Resposta("111", Cad("<cSit>1</cSit><xNome>" + std::string(4000 - base.size(), 'A') + "</xNome>"));
    struct Caso {
        const char* nome;
        std::string resposta;
        int resultado;
        bool guarda;
    } casos[] = {{"4001", longa, 0, false},
                 {"4000", limite, 0, true},
                 {"sem cStat", "<retConsCad>nada</retConsCad>", -1, false},
                 {"excecao com cStat", "EXCEPTION|<cStat>999</cStat>Falha;Interna", -1, false}};
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::string uf = "E" + std::to_string(n++);
        Responde(c.resposta);
        EXPECT_EQ(consulta->ConsultaCNPJ(1, "11222333000181", uf), c.resultado);
        EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA.CACHE_CADASTRO WHERE UF = '" + uf + "'").Integer(), c.guarda ? 1 : 0);
    }
    // The server's exception is shown without its markers.
    EXPECT_EQ(consulta->XMLCadastro.MotivoRetorno, "<cStat>999</cStat>FalhaInterna");
    EXPECT_EQ(consulta->XMLCadastro.SituacaoRetorno, "");
}

TEST_F(ConsultaCadastroTest, FailuresAnswerMinusOneAndCacheNothing) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        std::string motivo;  // part of the reason
    };
    const std::vector<Caso> casos = {
        {"conexao fechada", [&] { f.Falhar("/ManagerAPIWeb/nfe/conscad", fake_edoc::Falha::FechaConexao); }, "127.0.0.1"},
        {"erro 500", [&] { f.Falhar("/ManagerAPIWeb/nfe/conscad", fake_edoc::Falha::Erro500); }, "500"},
        {"404 do servidor", [&] { Responde("<html>nao</html>", 404); }, "404"},
        {"excecao do servidor", [&] { Responde("EXCEPTION|Falha interna;"); }, "Falha interna"},
        // A 200 that is no registration answer: its bytes are not the authority's answer.
        {"bytes aleatorios", [&] { Responde(std::string("\x8b\x00\x17<cStat>111</cStat>\xff", 22)); },
         "sem uma resposta de consulta de cadastro"},
        {"envelope DOCTYPE", [&] {
             Responde("<!DOCTYPE r [<!ENTITY e \"x\">]>" + Resposta("111", Cad("<cSit>1</cSit>")));
         }, "sem uma resposta de consulta de cadastro"},
        {"pagina html com 200", [&] { Responde("<html><body><cStat>111</cStat></body></html>"); },
         "sem uma resposta de consulta de cadastro"},
        {"sem cStat", [&] { Responde("<retConsCad>nada</retConsCad>"); }, "sem uma resposta de consulta de cadastro"},
        {"sem parametros", [&] { t.Exec("DELETE FROM KORVA_NFE.PARAMETROS"); }, "Parametros NFE não configurado para a empresa"},
    };
    // A conclusive answer is no failure of the lookup, whatever its result.
    Responde(Resposta("259", "", "CNPJ não cadastrado"));
    EXPECT_EQ(consulta->ConsultaCNPJ(1, "11222333000181", "SC"), -1);
    EXPECT_FALSE(consulta->FalhaComunicacao);
    t.Exec("DELETE FROM KORVA.CACHE_CADASTRO");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        EXPECT_EQ(consulta->ConsultaCNPJ(1, "11222333000181", "SC"), -1);
        // Never an answer: the caller counts the customer as not consulted.
        EXPECT_TRUE(consulta->FalhaComunicacao);
        EXPECT_NE(consulta->XMLCadastro.MotivoRetorno.find(c.motivo), std::string::npos) << consulta->XMLCadastro.MotivoRetorno;
        EXPECT_EQ(consulta->XMLCadastro.MotivoRetorno.find("Secreta"), std::string::npos);
        EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA.CACHE_CADASTRO").Integer(), 0);
        EXPECT_EQ(consulta->XMLCadastro.XML.find("cStat"), std::string::npos) << "nothing kept as the answer";
    }
}

// Each class of status the authority answers with: a registration (one or several) or
// "not a taxpayer" answers the question and is kept a day; a refusal or failure of the
// query (service down, misuse, a rejected request, an uncatalogued error) answers nothing,
// is never kept and leaves the customer not consulted, its status and reason shown.
TEST_F(ConsultaCadastroTest, OnlyAnAnswerToTheQuestionCountsOrIsKept) {
    struct Caso {
        const char* status;
        int resultado;
        bool naoConsultado;
    } casos[] = {
        {"111", 0, false}, {"112", 0, false},                     // registrations
        {"259", -1, false}, {"261", -1, false}, {"264", -1, false},  // no taxpayer in the state
        {"108", -1, true}, {"109", -1, true},                     // service stopped
        {"656", -1, true},                                        // misuse
        {"215", -1, true}, {"252", -1, true}, {"258", -1, true},  // the request rejected
        {"262", -1, true}, {"265", -1, true}, {"280", -1, true},
        {"999", -1, true},                                        // uncatalogued
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.status);
        const std::string uf = std::string("Q") + static_cast<char>('A' + n++);
        const std::string resposta = Resposta(c.status, Cad("<IE>1</IE><cSit>1</cSit>"), std::string("Motivo ") + c.status);
        Responde(resposta);
        EXPECT_EQ(consulta->ConsultaCNPJ(1, "11222333000181", uf), c.resultado);
        EXPECT_EQ(consulta->FalhaComunicacao, c.naoConsultado);
        EXPECT_EQ(consulta->XMLCadastro.SituacaoRetorno, c.status);
        EXPECT_EQ(consulta->XMLCadastro.MotivoRetorno, std::string("Motivo ") + c.status);
        EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA.CACHE_CADASTRO WHERE UF = '" + uf + "'").Integer(),
                  c.naoConsultado ? 0 : 1);
        // Asked again: a kept answer needs no request, a refusal is asked for again.
        if (c.naoConsultado) Responde(resposta);
        const size_t antes = Pedidos();
        EXPECT_EQ(consulta->ConsultaCNPJ(1, "11222333000181", uf), c.resultado);
        EXPECT_EQ(Pedidos() - antes, c.naoConsultado ? 1u : 0u);
    }
    // A refusal kept by an earlier version is no answer either.
    t.Exec("INSERT INTO KORVA.CACHE_CADASTRO (CNPJ, UF, XML, DATA) VALUES ('11222333000181', 'MS', '" +
           Resposta("999", "", "Rejeicao: Erro nao catalogado") + "', SYSDATE)");
    Responde(Resposta("111", Cad("<cSit>1</cSit>")));
    const size_t antes = Pedidos();
    EXPECT_EQ(consulta->ConsultaCNPJ(1, "11222333000181", "MS"), 0);
    EXPECT_EQ(Pedidos() - antes, 1u);
}

class ConsultaCadastroHttp : public ConsultaCadastroTest {
protected:
    ConsultaCadastroHttp() : ConsultaCadastroTest(false) {}
};

TEST_F(ConsultaCadastroHttp, ABareHostIsSpokenToInPlainHttp) {
    Responde(Resposta("111", Cad("<cSit>1</cSit>")));
    EXPECT_EQ(consulta->ConsultaCNPJ(1, "11222333000181", "SC"), 0);
    ASSERT_EQ(Pedidos(), 1u);
    EXPECT_FALSE(f.Requisicoes()[0].tls);
}

TEST(ConsultaCadastroTexto, TagsAndEntities) {
    struct Caso {
        const char *tag, *xml, *valor;
    } casos[] = {{"a", "<a>1</a><a>2</a>", "1"}, {"a", "<a>1", ""}, {"a", "1</a>", ""}, {"a", "</a><a>", ""},
                 {"cStat", "<x><cStat>111</cStat></x>", "111"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.xml);
        EXPECT_EQ(integrations::GetValueTag(c.tag, c.xml), c.valor);
    }
    EXPECT_EQ(integrations::DecodificaEntidades("A &amp; B &lt;C&gt; &#233; &quot;&apos; &x; &"), "A & B <C> é \"' &x; &");
    EXPECT_TRUE(integrations::FindString("EXC", "xEXCy"));
    EXPECT_FALSE(integrations::FindString("exc", "xEXCy"));
}

}  // namespace

namespace {

// The loopback server answers the lookup itself for the right user and password.
TEST(ConsultaCadastroServidor, TheFakeServerAnswersAnEnabledRegistrationToItsUser) {
    testing_db::TestDatabase t;
    t.Database().Session().SetCompany(db::Value(1));
    fake_edoc::Opcoes o;
    o.credenciais = fake_edoc::Credenciais{"12345678000195", "Sul", "admin", "certa"};
    fake_edoc::FakeEdoc f(o);
    testing_db::Empresa(t, 1, "FRIG", {{"CGC", "12345678000195"}});
    struct Caso {
        const char* senha;
        int resultado;
        const char* nome;
    } casos[] = {{"certa", 0, "CONTRIBUINTE 11222333000181"}, {"errada", -1, ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.senha);
        t.Exec("DELETE FROM KORVA_NFE.PARAMETROS");
        t.Exec("DELETE FROM KORVA.CACHE_CADASTRO");
        testing_db::ParametrosNFe(t, 1, {f.Host(), f.Porta(), "Sul", "admin", c.senha});
        integrations::ConsultaCadastro consulta;
        EXPECT_EQ(consulta.ConsultaCNPJ(1, "11222333000181", "MS"), c.resultado);
        EXPECT_EQ(consulta.XMLCadastro.Nome, c.nome);
    }
}

}  // namespace
