// Where a supplier document comes from: the layout version that picks its window, the
// manager's answers and connection (against the loopback fake), the refusals before a window
// is shown, the folder search and the move to the backup folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/net/Http.h"
#include "purchasing/xmlimport/FonteXml.h"
#include "purchasing/xmlimport/FonteXml.sql.h"
#include "shell/GlobalSessao.h"
#include "testing/fake_edoc/FakeEdoc.h"
#include "testing/supplier_xml/BaseImportacao.h"
#include "testing/supplier_xml/DocumentosTeste.h"

namespace {

using namespace xmlimport;
namespace fs = std::filesystem;

// Turns the outcome of a call into one string, so a single EXPECT_EQ covers both the exact error
// text and the absence of an error. "(nada)" stands for a call that returned normally. Only types
// derived from std::exception are caught; anything else escapes and fails the test.
std::string Mensagem(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(nada)";
}

// Binary mode keeps the bytes exactly as given, and an existing file of the same name is replaced.
// The stream closes on return, so the text is on disk before the code under test opens it.
void Grava(const fs::path& p, const std::string& texto) {
    std::ofstream f(p, std::ios::binary);
    f << texto;
}

// A file that cannot be opened reads as an empty string, so comparing the result with non-empty
// text also fails when the file is missing.
std::string Le(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST(FonteXml, VersionPicksTheWindow) {
    const struct {
        const char* texto;
        const char* versao;
    } nfe[] = {
        {"<nfeProc versao=\"2.00\"><NFe><infNFe versao=\"2.00\"/></NFe></nfeProc>", "2.00"},
        // the 2.00 attribute wins whatever else the text holds
        {"<nfeProc versao=\"4.00\"><x versao=\"2.00\"/></nfeProc>", "2.00"},
        {"<nfeProc versao=\"3.10\"/>", "3.10"},
        // 3.10 with 4.00 is 4.00
        {"<nfeProc versao=\"3.10\"><NFe><infNFe versao=\"4.00\"/></NFe></nfeProc>", "4.00"},
        {"<nfeProc versao='4.00'/>", ""},
        {"", ""},
    };
    // The NF-e version is recognised from the double-quoted attribute text: the single-quoted 4.00
    // and the empty document both give an empty string instead of an error.
    for (const auto& c : nfe) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(RetornaVersao(Especie::NFe, c.texto), c.versao);
    }
    EXPECT_EQ(RetornaVersao(Especie::CTe, xmlimport_teste::Fixture("cte104_tres_documentos.xml")), "1.04");
    EXPECT_EQ(RetornaVersao(Especie::CTe, xmlimport_teste::Fixture("cte200_duas_nfe.xml")), "2.00");
    EXPECT_EQ(RetornaVersao(Especie::CTe, xmlimport_teste::Fixture("cte400.xml")), "4.00");
    // An unclosed CT-e element raises EDocumentoFornecedor even though its version attribute is
    // readable, unlike the NF-e cases above, where unrecognised text just gives an empty version.
    EXPECT_THROW(RetornaVersao(Especie::CTe, "<cteProc versao=\"1.04\">"), EDocumentoFornecedor);

    EXPECT_EQ(JanelaDaVersaoNFe("2.00"), JanelaXml::Antiga);
    EXPECT_EQ(JanelaDaVersaoNFe("2.0"), JanelaXml::Antiga);
    EXPECT_EQ(JanelaDaVersaoNFe("3.10"), JanelaXml::V2);
    EXPECT_EQ(JanelaDaVersaoNFe("4.00"), JanelaXml::V3);
    // An NF-e version outside the known ones has no window at all, so callers must check the
    // optional before using it. Neighbours such as 3.00 and 4.01 are not rounded to 3.10 or 4.00.
    for (const char* v : {"", "1.10", "3.00", "4.01"}) EXPECT_FALSE(JanelaDaVersaoNFe(v).has_value()) << v;
    EXPECT_EQ(JanelaDaVersaoCTe("1.04"), JanelaXml::Antiga);
    EXPECT_EQ(JanelaDaVersaoCTe("2.00"), JanelaXml::V2);
    EXPECT_EQ(JanelaDaVersaoCTe("2.0"), JanelaXml::V2);
    // An empty CT-e version still gets a window, V2, whereas an empty NF-e version gets none.
    EXPECT_EQ(JanelaDaVersaoCTe(""), JanelaXml::V2);
    EXPECT_EQ(JanelaDaVersaoCTe("3.00"), JanelaXml::V3);
    EXPECT_EQ(JanelaDaVersaoCTe("4.00"), JanelaXml::V3);
}

TEST(FonteXml, ManagerErrorAnswersAreRaisedWithoutTheirFirstTwoFields) {
    const struct {
        const char *texto, *delimitador, *mensagem;
    } casos[] = {
        {"<nfeProc versao=\"4.00\"/>", "|", "(nada)"},
        {"EXCEPTION,EspdManNFeException,Chave inválida", "|", "Chave inválida"},
        {"EXCEPTION|EspdManNFeException|Chave inválida, verifique", "|", "Chave inválida, verifique"},
        {"exception;EspdX;Servidor ocupado", ";", "Servidor ocupado"},
        {"ERRO,EspdManException", ",", "EspdManException"},
        {"Sem campos: EXCEPTION", "|", "Sem campos: EXCEPTION"},
        // nothing after the two fields: the answer as it came, never an empty error
        {"EXCEPTION,EspdManException,", "|", "EXCEPTION,EspdManException,"},
    };
    // The separator found in the answer matters as well as the configured one: with "|"
    // configured, "EXCEPTION,EspdManNFeException,Chave inválida" still loses its two comma fields.
    // When the answer itself uses "|", the comma in "Chave inválida, verifique" belongs to the
    // message and stays. The error word is matched in either case and also away from the start, as
    // "Sem campos: EXCEPTION" shows; that text has no fields to drop and is raised whole.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(Mensagem([&] { VerificaRetornoGerenciador(c.texto, c.delimitador); }), c.mensagem);
    }
    // This exception name in the second field replaces the manager's own message with a list of
    // steps for the clerk. Only the beginning and the end of that list are compared, with "\r" as
    // its line break.
    const std::string naoEncontrada =
        Mensagem([] { VerificaRetornoGerenciador("ERRO|EspdManNFeHandleNotFoundException|Nota não encontrada", "|"); });
    EXPECT_TRUE(naoEncontrada.starts_with("Nota Fiscal não encontrada! \rPor favor, verifique estes passos:\r\r1) "))
        << naoEncontrada;
    EXPECT_TRUE(naoEncontrada.ends_with("4) Importe novamente na pasta do edoc.\r5) Tente novamente.")) << naoEncontrada;

    // The extension is added only when missing, and the check ignores case, so "cte_4580.XML" does
    // not become "cte_4580.XML.xml".
    EXPECT_EQ(ComExtensaoXml("/srv/xml/cte_4580"), "/srv/xml/cte_4580.xml");
    EXPECT_EQ(ComExtensaoXml("/srv/xml/cte_4580.XML"), "/srv/xml/cte_4580.XML");
}

class FonteXmlBase : public ::testing::Test, protected xmlimport_teste::BaseImportacao {
protected:
    void SetUp() override { Cadastros(); }
    // Inserts the settings row of company 1, leaving out the column named in faltando. With the
    // default empty name no column matches, so the row is complete.
    void Parametros(const std::string& host, int porta, const char* faltando = "") {
        testing_db::Row r{{"CODIGO_EMPRESA", 1}};
        const std::pair<const char*, std::string> valores[] = {
            {"XML_HOST", host},       {"XML_PORTA", std::to_string(porta)}, {"XML_GRUPO", "MATRIZ"},
            {"XML_USUARIO", "fiscal"}, {"XML_SENHA", "s3nh4"},               {"EDOC_DELIMITADOR", "|"}};
        for (const auto& [coluna, valor] : valores)
            if (std::string(coluna) != faltando) r.push_back({coluna, valor});
        t.Insert("KORVA_NFE.PARAMETROS", r);
    }
};

TEST_F(FonteXmlBase, MissingSettingsAreReportedInOrder) {
    const struct {
        const char *falta, *mensagem;
    } casos[] = {
        {"XML_HOST", "Atenção! Host não configurado!"},       {"XML_PORTA", "Atenção! Porta não configurada!"},
        {"XML_GRUPO", "Atenção! Grupo não configurado!"},     {"XML_USUARIO", "Atenção! Usuario não configurado!"},
        {"XML_SENHA", "Atenção! Senha não configurada!"},     {"EDOC_DELIMITADOR", "Atenção! Delimitador não configurado!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.falta);
        // The previous case's row must go first, otherwise company 1 would have two settings rows
        // and the missing column could be supplied by the older one.
        t.Exec("DELETE FROM KORVA_NFE.PARAMETROS");
        Parametros("edoc.exemplo", 8080, c.falta);
        const std::string m = Mensagem([] { ConexaoXmlDaEmpresa(1); });
        EXPECT_EQ(m, c.mensagem);
        // The password is present in every case but the one that omits it, so this checks that a
        // configuration error does not carry it along.
        EXPECT_EQ(m.find("s3nh4"), std::string::npos);
    }
    // Company 2 has no settings row. That counts as every setting missing, and the first one
    // checked, the host, is the one reported.
    EXPECT_EQ(Mensagem([] { ConexaoXmlDaEmpresa(2); }), "Atenção! Host não configurado!");
    // Each company's settings with its own CNPJ.
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 2}, {"CGC", "04.567.812/0001-74"}, {"UF", "SP"}});
    // With two companies registered, the query must still return one row for company 1. A join
    // that did not tie the settings to their own company would pair the row with both CNPJs and
    // return two.
    auto q = NovaQuery(FonteXml_sql::Q_ParametrosEDoc);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(1);
    q->Open();
    EXPECT_EQ(q->RecordCount(), 1);
    t.Exec("DELETE FROM KORVA_NFE.PARAMETROS");
    Parametros("https://edoc.exemplo", 8443);
    const ConexaoXml c = ConexaoXmlDaEmpresa(1);
    EXPECT_EQ(c.serverURL, "https://edoc.exemplo:8443");
    EXPECT_EQ(c.cnpj, "03456789000188");
    EXPECT_EQ(c.ambiente, "1");
}

TEST_F(FonteXmlBase, KeyIsFetchedWithBasicAuthenticationAndEncoded) {
    fake_edoc::Opcoes o;
    // These credentials have to equal the values Parametros writes and the registered company's
    // CNPJ, because the connection below is built from the database and not from this object.
    o.credenciais = fake_edoc::Credenciais{"03456789000188", "MATRIZ", "fiscal", "s3nh4"};
    // Two seconds is longer than the one-second limit set at the end of the test, so the delayed
    // answer is sure to time out.
    o.segundosDemora = 2;
    fake_edoc::FakeEdoc servidor(o);
    const std::string chave = "35240302711845000110550010000678901765432103";
    servidor.DefineXmlFornecedor(chave, "<nfeProc versao=\"2.00\">|a|</nfeProc>");
    Parametros(servidor.Host(), servidor.Porta());
    const ConexaoXml conexao = ConexaoXmlDaEmpresa(1);
    net::ClienteHttp cliente;
    ConfiguraClienteXml(cliente, conexao);

    // "|" leaves the text; the typed key goes trimmed.
    EXPECT_EQ(BuscaXmlPorChave(cliente, conexao, " " + chave + " "), "<nfeProc versao=\"2.00\">a</nfeProc>");
    const auto r = servidor.Requisicoes().back();
    EXPECT_EQ(r.caminho, "/ManagerAPIWeb/nfe/xml");
    EXPECT_EQ(r.consulta, "ChaveNota=" + chave + "&encode=true&grupo=MATRIZ&cnpj=03456789000188");
    EXPECT_EQ(r.cabecalhos.at("grupo"), "MATRIZ");
    EXPECT_EQ(r.cabecalhos.at("cnpj"), "03456789000188");

    // What the clerk types goes as one encoded value, never as more of the query.
    servidor.LimpaRequisicoes();
    // The manager refuses it as a key that is not 44 digits.
    EXPECT_EQ(Mensagem([&] { BuscaXmlPorChave(cliente, conexao, "1&grupo=OUTRO"); }),
              "Chave de acesso inválida: 1&grupo=OUTRO");
    // The typed "&" and "=" arrive as %26 and %3D, inside ChaveNota. Left raw, they would add a
    // second grupo parameter ahead of the configured one.
    EXPECT_EQ(servidor.Requisicoes().back().consulta,
              "ChaveNota=1%26grupo%3DOUTRO&encode=true&grupo=MATRIZ&cnpj=03456789000188");
    EXPECT_EQ(servidor.Requisicoes().back().Parametro("grupo"), "MATRIZ");

    // A wrong password is the server's refusal, and the password shows nowhere.
    ConexaoXml errada = conexao;
    // The change is made on a copy and used with a second client, so the first client and its
    // connection keep the right password for the slow-answer check below.
    errada.senha = "outra";
    net::ClienteHttp outro;
    ConfiguraClienteXml(outro, errada);
    const std::string recusa = Mensagem([&] { BuscaXmlPorChave(outro, errada, chave); });
    EXPECT_EQ(recusa, "Usuário, senha ou grupo inválidos.");

    // A slow answer ends with the time-out message.
    servidor.Falhar("/ManagerAPIWeb/nfe/xml", fake_edoc::Falha::Demora);
    // The limit is lowered only now, on a client already configured, so the earlier requests ran
    // with their normal limit.
    cliente.Opcoes().tempoLimiteSegundos = 1;
    const std::string lenta = Mensagem([&] { BuscaXmlPorChave(cliente, conexao, chave); });
    EXPECT_EQ(lenta, "O servidor de documentos (http://127.0.0.1:" + std::to_string(servidor.Porta()) +
                         ") não respondeu a tempo. Tente novamente em alguns instantes.");
}

// RecusaNFe returns an empty optional when the document may be imported, otherwise the text to
// show. The first call has a matching recipient and no stored invoice, so nothing is refused; the
// later ones change one condition at a time.
TEST_F(FonteXmlBase, DuplicateKeyAndAnotherRecipientAreRefused) {
    const std::string chave = "35240302711845000110550010000678901765432103";
    EXPECT_EQ(RecusaNFe(1, chave, "1", "03456789000188"), std::nullopt);
    // Another recipient only counts in production.
    EXPECT_EQ(RecusaNFe(1, chave, "1", "04567812000174"), std::string(kDestinatarioDiferente));
    EXPECT_EQ(RecusaNFe(1, chave, "2", "04567812000174"), std::nullopt);
    t.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", 7}, {"CODIGO_EMPRESA", 1}, {"NOTA_ENTRADA", 67890},
                                        {"DATA_ENTRADA", core::EncodeDate(2024, 3, 18)}, {"CHAVE_ACESSO_NFE", chave}});
    // The recipient matches here, which leaves the stored key as the only possible reason for
    // refusal. The text names the existing invoice by its number, 67890, and its entry date in
    // day/month/year order.
    EXPECT_EQ(RecusaNFe(1, chave, "2", "03456789000188"),
              std::string(kChaveDuplicada) + "\r\rDocumento: 67890\rData de Entrada: 18/03/2024");
    // Another company's invoice with that key is not this one's.
    EXPECT_EQ(RecusaNFe(2, chave, "2", "03456789000188"), std::nullopt);

    // A registered issuer gives its supplier code. An unknown eleven-digit number and an empty one
    // both give 0, so 0 must be treated as "no supplier".
    EXPECT_EQ(FornecedorDoEmitente("02711845000110"), 10);
    EXPECT_EQ(FornecedorDoEmitente("12345678909"), 0);
    EXPECT_EQ(FornecedorDoEmitente(""), 0);
}

class FonteXmlPasta : public ::testing::Test {
protected:
    // The process id and the test name make the folder unique, so tests running in parallel do not
    // remove each other's files.
    fs::path raiz = fs::temp_directory_path() / ("fonte_xml_" + std::to_string(::getpid()) + "_" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers of an interrupted run are cleared first. Only "entrada" is created: the backup
    // folder does not exist yet, so the search must cope with that and the move must create it.
    void SetUp() override {
        fs::remove_all(raiz);
        fs::create_directories(raiz / "entrada");
    }
    void TearDown() override { fs::remove_all(raiz); }
};

TEST_F(FonteXmlPasta, LastMatchingFileByNameIsTaken) {
    const std::string chave = "50240301543298000149570010000045801246813599";
    Grava(raiz / "entrada" / ("a_" + chave + ".xml"), "primeiro");
    Grava(raiz / "entrada" / ("b_" + chave + ".XML"), "segundo");
    Grava(raiz / "entrada" / (chave + ".txt"), "texto");
    Grava(raiz / "entrada" / "c_outra.xml", "outra");
    fs::create_directories(raiz / "entrada" / ("d_" + chave + ".xml"));  // a folder is not a file
    // Two files qualify, and "b_" sorts after "a_", so "segundo" is returned; the upper-case
    // extension counts too. The .txt file and "c_outra.xml" each fail one condition, and the "d_"
    // folder would win by name if folders were not skipped.
    const auto achado = ProcuraXmlNaPasta(raiz / "entrada", raiz / "backup", chave);
    ASSERT_TRUE(achado);
    EXPECT_EQ(achado->nome, "b_" + chave + ".XML");
    EXPECT_EQ(achado->texto, "segundo");
    // No match is an ordinary empty result, while a source folder that does not exist is an error,
    // so the caller can tell the two apart.
    EXPECT_FALSE(ProcuraXmlNaPasta(raiz / "entrada", raiz / "backup", "99999"));
    EXPECT_THROW(ProcuraXmlNaPasta(raiz / "nao_existe", raiz / "backup", chave), core::Exception);
}

TEST_F(FonteXmlPasta, BackupIsWholeBeforeTheSourceGoes) {
    Grava(raiz / "entrada" / "cte.xml", "<cteProc/>");
    XmlDaPasta x{raiz / "entrada", raiz / "backup" / "2024", "cte.xml", "<cteProc/>"};
    MoveXml(x);
    EXPECT_EQ(Le(raiz / "backup" / "2024" / "cte.xml"), "<cteProc/>");
    EXPECT_FALSE(fs::exists(raiz / "entrada" / "cte.xml"));
    // The backup exists here as well, but a missing source ends the call quietly; the refusal to
    // overwrite applies only while there is still a source to move.
    MoveXml(x);  // gone already: nothing to do

    // A backup already there is never overwritten, and the source stays.
    Grava(raiz / "entrada" / "cte.xml", "<cteProc versao=\"1.04\"/>");
    EXPECT_THROW(MoveXml(x), core::Exception);
    EXPECT_EQ(Le(raiz / "backup" / "2024" / "cte.xml"), "<cteProc/>");
    EXPECT_TRUE(fs::exists(raiz / "entrada" / "cte.xml"));

    // A backup that cannot be written keeps the source.
    Grava(raiz / "arquivo", "");
    // The backup path is a regular file, so no folder can be made there and the write must fail.
    // The source left by the refused move above serves again, and its text must be unchanged
    // afterwards.
    XmlDaPasta semBackup{raiz / "entrada", raiz / "arquivo", "cte.xml", "<cteProc versao=\"1.04\"/>"};
    EXPECT_THROW(MoveXml(semBackup), core::Exception);
    EXPECT_EQ(Le(raiz / "entrada" / "cte.xml"), "<cteProc versao=\"1.04\"/>");
}

TEST(FonteXml, PreferencesAreTheClerksOwn) {
    // A preference that was never saved reads as empty text, not as an error.
    EXPECT_EQ(CarregaPreferenciaXml("caminhoNuncaGravado"), "");
    SalvaPreferenciaXml("caminho", "/srv/xml/entrada");
    SalvaPreferenciaXml("caminhoBackup", "/srv/xml/backup");
    // Both values are read after both saves, which shows that "caminhoBackup" does not replace
    // "caminho" although one name begins with the other.
    EXPECT_EQ(CarregaPreferenciaXml("caminho"), "/srv/xml/entrada");
    EXPECT_EQ(CarregaPreferenciaXml("caminhoBackup"), "/srv/xml/backup");
}

}  // namespace
