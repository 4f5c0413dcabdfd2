// Printing and viewing of CT-e against the loopback fake of the document-manager server
// (which CT-e go to the server, the printer request, the key lists of the rest) and the
// DACTE conference and manual CT-e reports read back as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "edoc/print/ConferenciaDacte.h"
#include "edoc/print/ImpressaoEdoc.h"
#include "platform/print/PrintPolicy.h"
#include "platform/print/tests/PdfInspect.h"
#include "platform/db/Field.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/fake_edoc/FakeEdoc.h"
#include "testing/ui/Robot.h"

namespace {

namespace imp = edoc::impressao;
namespace fs = std::filesystem;
using V = db::Value;

// Builds a 44-character access key: 24 fixed characters, "1", the number padded to nine digits,
// "1", "0000", the last four padded digits and a constant "5". For n = 12 the number part is
// 000000012 and the tail 0012, so keys differ only by number. n must fit in nine digits; a longer
// one makes 9 - numero.size() wrap and the string constructor throw.
std::string Chave(int n) {
    std::string numero = std::to_string(n);
    numero = std::string(9 - numero.size(), '0') + numero;
    return "502612112223330001445700" + std::string("1") + numero + "1" + "0000" + numero.substr(5) + "5";
}

// Id and number are the same n, so a test can compare the ids of the key lists and the text
// numbers of the not-printed list with one figure. The defaults mean normal emission and not
// manual.
imp::DocumentoCTe CTe(int n, const std::string& situacao, int forma = 1, int manual = 0) {
    imp::DocumentoCTe c;
    c.id = n;
    c.numero = std::to_string(n);
    c.situacao = situacao;
    c.chave = Chave(n);
    c.formaEmissao = forma;
    c.documentoManual = manual;
    return c;
}

TEST(ImpressaoCTeRegras, WhichCTeGoToTheServer) {
    // Each case gives the expected answer for both rules, because printing and previewing do not
    // accept the same CT-e: form 7 passes the first and fails the second.
    struct Caso {
        const char* nome;
        imp::DocumentoCTe c;
        bool impressora, pdf;
    } casos[] = {
        {"authorised", CTe(1, "A"), true, true},
        {"cancelled", CTe(1, "C"), true, true},
        {"in entry, normal", CTe(1, "D"), false, false},
        {"processing, FS-DA", CTe(1, "P", 5), true, true},
        // Any contingency form prints; only FS-DA is downloaded for the preview.
        {"processing, SVC-RS", CTe(1, "P", 7), true, false},
        {"denied, normal", CTe(1, "G"), false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(imp::CTeVaiParaImpressora(c.c), c.impressora);
        EXPECT_EQ(imp::CTeVaiParaPdf(c.c), c.pdf);
    }
    // The whole request is compared as one string, so the order of the parameters and their case
    // (Url here, url in the PDF request) are part of what is checked.
    EXPECT_EQ(imp::PedidoImpressoraCTe("K"),
              "/ManagerAPIWeb/cte/imprime?ChaveNota=K&Url=2&Impressora=&ModoImpressao=impressora&quantidade=1");
    EXPECT_EQ(imp::PedidoPdfCTe("K"), "/ManagerAPIWeb/cte/imprime?ChaveNota=K&url=1");
}

// Connects a real manager to the fake server, so the tests check the requests that arrive there as
// well as the results returned.
class ImpressaoCTe : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    uitest::Robot robot;
    fake_edoc::FakeEdoc fake;
    edoc::TManagerEdoc manager;
    std::vector<std::pair<std::string, ui::TColor>> linhas;

    void SetUp() override {
        edoc::ParametrosManager p;
        // Host and port come from the running fake, so configuration has to happen after it is
        // constructed, which the member order ensures.
        p.edoc_host = fake.Host();
        p.edoc_porta = std::to_string(fake.Porta());
        p.edoc_grupo = "G";
        p.edoc_usuario = "u";
        p.edoc_senha = "s";
        p.edoc_delimitador = "|";
        p.cnpj = "11222333000144";
        manager.configurarConexaoManager(p);
        // Only keys 1 to 3 exist on the server. The tests give other numbers to the CT-e that must
        // not be sent.
        for (int n : {1, 2, 3}) {
            fake_edoc::Documento d;
            d.chave = Chave(n);
            fake.DefineDocumento(d);
        }
    }
    imp::TImpressaoCTe Impressora() {
        imp::TImpressaoCTe i(manager);
        // The lambda captures the fixture, not the local object, so it stays valid after the
        // return by value and collects the lines of every printer made in the test.
        i.log = [this](const std::string& texto, ui::TColor cor) { linhas.push_back({texto, cor}); };
        return i;
    }
    // Reads a key list straight from the table. The ORDER BY gives a fixed order, so the result
    // can be compared with a literal vector.
    std::vector<std::int64_t> NaChave(int k) {
        std::vector<std::int64_t> r;
        auto q = NovaQuery({"SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = " + std::to_string(k) + " ORDER BY NUMERO"});
        q->Open();
        for (; !q->Eof(); q->Next()) r.push_back(q->FieldByName("NUMERO")->AsInteger());
        return r;
    }
    std::vector<fake_edoc::Requisicao> Pedidos() {
        std::vector<fake_edoc::Requisicao> v;
        // Filtering on the path keeps other traffic, such as the PDF downloads, out of the counts.
        for (const auto& r : fake.Requisicoes())
            if (r.caminho == "/ManagerAPIWeb/cte/imprime") v.push_back(r);
        return v;
    }
};

// The server prints what may go, always on its default printer; the others are listed.
TEST_F(ImpressaoCTe, PrinterRequestsAndTheNotPrintedList) {
    auto i = Impressora();
    // Authorised 1 and contingency 2 may go; 9 (in entry) and 8 (denied), both in normal emission,
    // may not. Mixing them shows that a refused CT-e does not stop the ones after it.
    imp::Resultado r = i.imprimir({CTe(1, "A"), CTe(9, "D"), CTe(2, "P", 7), CTe(8, "G")});
    EXPECT_TRUE(r.impresso);
    EXPECT_EQ(r.naoImpressos, (std::vector<std::string>{"9", "8"}));
    const auto pedidos = Pedidos();
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[0].Parametro("ChaveNota"), Chave(1));
    EXPECT_EQ(pedidos[0].Parametro("Impressora"), "");
    EXPECT_EQ(pedidos[1].Parametro("ChaveNota"), Chave(2));
}

// A reply the check rejects stops the run: the CT-e after it are not printed.
TEST_F(ImpressaoCTe, ARejectedPrinterReplyStopsTheRun) {
    fake.Roteiro("/ManagerAPIWeb/cte/imprime", "ERRO|EspdManCTeException|Impressora indisponível");
    auto i = Impressora();
    EXPECT_THROW(i.imprimir({CTe(1, "A"), CTe(2, "A")}), std::exception);
    // One request in all: the first CT-e was asked for and got the error, and the second was never
    // sent.
    EXPECT_EQ(Pedidos().size(), 1u);
}

// The preview downloads what may go and merges it into the "Dactes" file; a manual CT-e
// not authorised goes to key list 25 only, the others to key list 5.
TEST_F(ImpressaoCTe, PreviewMergesTheDactesAndListsTheRest) {
    print::ScopedHeadlessPrinting impressao;
    auto i = Impressora();
    // A fixed clock makes the merged file's name predictable: day, month, year, then time, so
    // 13/03/2026 10:00:00 gives 13032026100000.
    i.agora = [] { return core::EncodeDateTime(2026, 3, 13, 10, 0, 0, 0); };
    // Numbers 2, 3 and 1 are downloadable, 3 because processing with form 5 passes the preview
    // rule. 7 is manual and 6 is not, and neither is authorised, so each lands in a different key
    // list.
    imp::Resultado r = i.visualizar({CTe(2, "A"), CTe(7, "D", 1, 1), CTe(3, "P", 5), CTe(6, "D"), CTe(1, "C")});
    EXPECT_EQ(r.arquivos.size(), 3u);
    EXPECT_EQ(fs::path(r.arquivoUnido).filename(), "Dactes13032026100000.pdf");
    std::vector<std::string> paginas;
    // The fake's pages start with "DANFE " and the key, for a CT-e too, so the first text tells
    // which document a page came from.
    for (const auto& p : print::testing::InspectPdfFile(r.arquivoUnido)) paginas.push_back(p.texts.at(0));
    // The order 2, 3, 1 is that of the selection; sorting by number would fail here.
    EXPECT_EQ(paginas, (std::vector<std::string>{"DANFE " + Chave(2), "DANFE " + Chave(3), "DANFE " + Chave(1)}));
    EXPECT_EQ(NaChave(5), (std::vector<std::int64_t>{6}));
    EXPECT_EQ(NaChave(25), (std::vector<std::int64_t>{7}));
    EXPECT_EQ(i.Manuais(), (std::vector<std::int64_t>{7}));
}

// Three CT-e in entry: 11 and 12 with drivers for the conference, 13 without one.
class ConferenciaDacte : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    uitest::Robot robot;

    void SetUp() override {
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", V(1)}, {"RAZAO_SOCIAL", V("TRANSPORTES PANTANAL")}});
        t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", V(70)}, {"DESCRICAO", V("FRETE PESO")}});
        t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", V(71)}, {"DESCRICAO", V("PEDAGIO")}});
        t.Insert("KORVA_FIS.CTE_COMPONENTE_TRANSPORTE", {{"ID_COMPONENTE_TRANSPORTE", V(1)}, {"CODIGO_MATERIAL", V(70)}});
        t.Insert("KORVA_FIS.CTE_COMPONENTE_TRANSPORTE", {{"ID_COMPONENTE_TRANSPORTE", V(2)}, {"CODIGO_MATERIAL", V(71)}});
        for (int id : {11, 12, 13}) {
            // Document numbers are 500 + id, so a page showing 511 proves the number was printed
            // and not the id. TIPO_SERVICO 1 and TOMADOR_PAPEL 0 are the codes behind
            // "Subcontratação" and "Remetente" on the page.
            t.Insert("KORVA_FIS.CTE", {{"ID_CTE", V(id)},
                                      {"CODIGO_EMPRESA", V(1)},
                                      {"SITUACAO", V("D")},
                                      {"NUMERO_DOCUMENTO", V(500 + id)},
                                      {"SERIE", V("1")},
                                      {"CHAVE_ACESSO", V(Chave(500 + id))},
                                      {"TIPO_CTE", V(0)},
                                      {"TIPO_SERVICO", V(1)},
                                      {"TOMADOR_PAPEL", V(0)},
                                      {"REMETENTE_RAZAO_SOCIAL", V("FRIGORIFICO SUL")},
                                      {"REMETENTE_CNPJ", V("12345678000195")},
                                      {"EMITENTE_RAZAO_SOCIAL", V("TRANSPORTES PANTANAL")},
                                      {"VALOR_PRESTACAO_SERVICO_TOTAL", V(1850.40)},
                                      {"MRODO_LOTACAO", V(1)}});
            if (id != 13)
                t.Insert("KORVA_FIS.CTE_MOTORISTA",
                         {{"ID_CTE_MOTORISTA", V(id)}, {"ID_CTE", V(id)}, {"NOME", V("JOAO DA SILVA")}, {"CPF", V("12345678909")}});
        }
        // CT-e 11: 2,000 kg and components worth 100.00 (80.00 + 20.00): the rate is 50.00.
        t.Insert("KORVA_FIS.CTE_SERVICO_COMPONENTE",
                 {{"ID_CTE_SERVICO_COMPONENTE", V(1)}, {"ID_CTE", V(11)}, {"ID_COMPONENTE_TRANSPORTE", V(1)}, {"VALOR", V(80.0)}});
        t.Insert("KORVA_FIS.CTE_SERVICO_COMPONENTE",
                 {{"ID_CTE_SERVICO_COMPONENTE", V(2)}, {"ID_CTE", V(11)}, {"ID_COMPONENTE_TRANSPORTE", V(2)}, {"VALOR", V(20.0)}});
        // The two cargo rows share unit and measure type and must be added: 1200.5 + 799.5 = 2000
        // kg, and 100.00 / 2 tonnes = 50.00. The first row alone would give about 83.30, so the
        // rate check also catches a missed row.
        t.Insert("KORVA_FIS.CTE_CARGA", {{"ID_CTE_CARGA", V(1)}, {"ID_CTE", V(11)}, {"CODIGO_UNIDADE_MEDIDA", V("01")},
                                         {"TIPO_MEDIDA", V("PESO BRUTO")}, {"QUANTIDADE", V(1200.5)}});
        t.Insert("KORVA_FIS.CTE_CARGA", {{"ID_CTE_CARGA", V(2)}, {"ID_CTE", V(11)}, {"CODIGO_UNIDADE_MEDIDA", V("01")},
                                         {"TIPO_MEDIDA", V("PESO BRUTO")}, {"QUANTIDADE", V(799.5)}});
        // Only CT-e 12 has insurance, which lets the test see whether it leaks onto the page of
        // 11.
        t.Insert("KORVA_FIS.CTE_SEGURO", {{"ID_CTE_SEGURO", V(1)}, {"ID_CTE", V(12)}, {"NOME_SEGURADORA", V("SEGURADORA ALFA")},
                                          {"RESPONSAVEL_SEGURO", V(4)}});
        // One document has an access key and the next only series and number, to cover both ways
        // of printing a line. The NF number 000012345 is read from inside the key, characters 26
        // to 34.
        t.Insert("KORVA_FIS.CTE_DOCUMENTO", {{"ID_CTE_DOCUMENTO", V(1)}, {"ID_CTE", V(11)},
                                             {"NFE_CHAVE_ACESSO", V("50260312345678000195550010000123451000012345")}});
        t.Insert("KORVA_FIS.CTE_DOCUMENTO", {{"ID_CTE_DOCUMENTO", V(2)}, {"ID_CTE", V(11)}, {"SERIE", V("2")},
                                             {"NUMERO", V("4471")}});
        t.Insert("KORVA_FIS.CTE_VEICULO", {{"ID_CTE_VEICULO", V(1)}, {"ID_CTE", V(11)}, {"PLACA_VEICULO", V("ABC1D23")},
                                           {"TIPO_RODADO", V("03")}, {"UF", V("MS")}});
        t.Insert("KORVA_FIS.CTE_VEICULO", {{"ID_CTE_VEICULO", V(2)}, {"ID_CTE", V(11)}, {"PLACA_VEICULO", V("XYZ9K88")},
                                           {"TIPO_RODADO", V("00")}, {"UF", V("MS")}});
    }
    // Every call prepares the report again, so the page labels advance again unless ZeraPaginas is
    // called first.
    std::vector<std::vector<std::string>> Paginas(print::report::Report& r) {
        std::vector<std::vector<std::string>> v;
        for (const auto& p : r.Prepare()) v.push_back(p.Texts());
        return v;
    }
    // Matches a whole text, not a part of one: "511" is not found inside a longer key, and
    // trailing spaces count.
    static bool Tem(const std::vector<std::string>& textos, const std::string& t) {
        return std::find(textos.begin(), textos.end(), t) != textos.end();
    }
};

// The rate row, the documents line by line, the vehicles, and the page labels that run
// on through one preview and start again in the next.
TEST_F(ConferenciaDacte, PagesOfTheConference) {
    // The key list is the report's input, so it must be cleared and filled before Abre.
    LimpaClausulaIn(5);
    for (int id : {11, 12, 13}) InsereClausulaIn(5, Variant(id));
    imp::TConferenciaDacte c;
    c.ZeraPaginas();
    ASSERT_TRUE(c.Abre(false));
    auto paginas = Paginas(c.Relatorio());
    ASSERT_EQ(paginas.size(), 2u);  // 13 has no driver
    const auto& p1 = paginas[0];
    EXPECT_TRUE(Tem(p1, "DACTE"));
    EXPECT_TRUE(Tem(p1, "1/1"));
    EXPECT_TRUE(Tem(p1, "511"));
    EXPECT_TRUE(Tem(p1, "TARIFA"));
    EXPECT_TRUE(Tem(p1, "50,00") || Tem(p1, "50.00"));
    EXPECT_TRUE(Tem(p1, "FRETE PESO"));
    EXPECT_TRUE(Tem(p1, "CHAVE: 50260312345678000195550010000123451000012345 NF 000012345"));
    EXPECT_TRUE(Tem(p1, "2/4471"));
    EXPECT_TRUE(Tem(p1, "Subcontratação"));
    EXPECT_TRUE(Tem(p1, "SIM"));
    EXPECT_TRUE(Tem(p1, "Remetente"));
    EXPECT_TRUE(Tem(p1, "1200,5000"));  // the first cargo row, four decimals with a comma
    EXPECT_TRUE(Tem(p1, "Tração"));
    EXPECT_TRUE(Tem(p1, "Reboque"));
    // Each CT-e shows its own insurance, not the first one found in the run.
    EXPECT_FALSE(Tem(p1, "SEGURADORA ALFA"));
    EXPECT_TRUE(Tem(paginas[1], "SEGURADORA ALFA"));
    EXPECT_TRUE(Tem(paginas[1], "1/2"));
    // Without this reset the second rendering would continue after "1/2" instead of starting again
    // at "1/1".
    c.ZeraPaginas();
    EXPECT_TRUE(Tem(Paginas(c.Relatorio())[0], "1/1"));
}

// A manual CT-e appears only in the manual report, laid out as a paper freight bill.
TEST_F(ConferenciaDacte, ManualReportOfKeyListTwentyFive) {
    // Both lists are cleared so that list 5 is surely empty and Abre(false) has nothing to open.
    // The fixture marks no CT-e as manual; being in list 25 is what puts 12 in this report.
    LimpaClausulaIn(5);
    LimpaClausulaIn(25);
    InsereClausulaIn(25, Variant(12));
    imp::TConferenciaDacte c;
    EXPECT_FALSE(c.Abre(false));
    ASSERT_TRUE(c.Abre(true));
    auto paginas = Paginas(c.Relatorio());
    ASSERT_EQ(paginas.size(), 1u);
    // The trailing space belongs to the expected text, since Tem compares whole strings.
    EXPECT_TRUE(Tem(paginas[0], "Conhecimento Transporte "));
    EXPECT_TRUE(Tem(paginas[0], "RODOVIÁRIO"));
    EXPECT_TRUE(Tem(paginas[0], "512"));
    EXPECT_FALSE(Tem(paginas[0], "DACTE"));
}

// The PDF the user sees carries the same texts.
TEST_F(ConferenciaDacte, PdfReadBack) {
    LimpaClausulaIn(5);
    InsereClausulaIn(5, Variant(11));
    imp::TConferenciaDacte c;
    ASSERT_TRUE(c.Abre(false));
    const auto paginas = print::testing::InspectPdf(c.Relatorio().ToPdf());
    ASSERT_EQ(paginas.size(), 1u);
    std::string tudo;
    // The newline keeps neighbouring texts apart, so a phrase is found only if it lies within a
    // single text of the PDF.
    for (const auto& t : paginas[0].texts) tudo += t + "\n";
    EXPECT_NE(tudo.find("Documento para Conferência"), std::string::npos) << tudo;
    EXPECT_NE(tudo.find("TARIFA"), std::string::npos);
    EXPECT_NE(tudo.find("JOAO DA SILVA"), std::string::npos);
}

}  // namespace
