// Freight letters: which letters print (never the company's own fleet, never a CT-e not
// authorised in normal emission), the issue record of a first print and of a valid
// reprint, the draft mark, the reprint question's list, the CIOT texts and the heading;
// the CT-e documents dialog's boxes and run; the trip's fuel orders.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "edoc/reports/AbastecimentoViagem.h"
#include "edoc/reports/CartaFrete.h"
#include "edoc/reports/U_eDocImpressaoDocumentos.h"
#include "edoc/reports/tests/Comum.h"
#include "platform/core/DateTime.h"
#include "platform/print/PrintPolicy.h"
#include "platform/print/tests/PdfInspect.h"
#include "platform/ui/Application.h"
#include "platform/ui/StdCtrls.h"
#include "shell/GlobalListas.h"
#include "shell/Variant.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

// Counts text pieces equal to the whole of texto. A longer piece that merely contains it does not
// count, so the expected numbers below are exact.
int Conta(const std::vector<print::testing::PdfPageInfo>& paginas, const std::string& texto) {
    int n = 0;
    for (const auto& p : paginas) n += int(std::count(p.texts.begin(), p.texts.end(), texto));
    return n;
}

// The inputs are 13 digits padded with zeros. A number made only of zeros keeps one, and an empty
// list gives an empty text.
TEST(ListaCartasFrete, DropsLeadingZerosAndJoinsWithCommaAndBlank) {
    EXPECT_EQ(ListaCartasFrete({"0000000100012", "0000000100015", "0000000100020"}), "100012, 100015, 100020");
    EXPECT_EQ(ListaCartasFrete({"0000000000000"}), "0");
    EXPECT_EQ(ListaCartasFrete({}), "");
}

// Gives each test a database with one company, one employee, two carriers and one trip, plus a
// printer that keeps its PDFs. The tests add CT-es with CTe(), select them with Seleciona() and
// read the result from the PDF pages and the issue table.
class CartaFrete : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    uitest::Robot robot;
    reports_tests::ImpressoraPdf impressora;
    std::string usuario;

    void SetUp() override {
        // The database user ties the tests to the session: it is the employee's USERNAME, the
        // holder of the reprint right and the name expected in the issue records.
        usuario = t.Scalar("SELECT TRIM(USER) FROM DUAL").Text();
        t.Insert("KORVA_FIS.EMPRESA",
                 {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO SUL LTDA"}, {"CGC", "12.345.678/0001-95"}});
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 7}, {"NOME", "JOANA EXPEDICAO"}, {"USERNAME", usuario}});
        // A third-party carrier and the company's own fleet.
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 500}, {"CODIGO_ENTIDADE", 500}, {"NOME", "TRANSPORTES RIO VERDE"},
                                        {"CPF_CNPJ", "98.765.432/0001-10"}, {"CIDADE", "DOURADOS"}, {"UF", "MS"}});
        // Own fleet is told by the tax number: these are the digits of the company's
        // 12.345.678/0001-95, written here without punctuation.
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 501}, {"CODIGO_ENTIDADE", 501}, {"NOME", "FROTA PROPRIA"},
                                        {"CPF_CNPJ", "12345678000195"}});
        // Every CT-e made by CTe() starts on this trip, so its 33.00 INSS and 12.50 income tax
        // enter the balance unless a test moves the CT-e elsewhere.
        t.Insert("KORVA_FIS.CTE_VIAGEM", {{"ID_CTE_VIAGEM", 70}, {"CODIGO_EMPRESA", 1}, {"SUBCONTRATACAO", 1},
                                          {"VALOR_INSS", 33.0}, {"VALOR_IRRF", 12.5}});
    }

    // Creates a CT-e with its link to trip 70 and its freight letter. The advance is 800.00 and
    // the letter's total 2150.00; tests that need other values update the rows afterwards. An
    // empty ciot is stored as null.
    void CTe(int id, int numero, const std::string& situacao, int forma, int subcontratado, const std::string& ciot = "") {
        t.Insert("KORVA_FIS.CTE", {{"ID_CTE", id},
                                   {"CODIGO_EMPRESA", 1},
                                   {"SERIE", "1"},
                                   {"NUMERO_DOCUMENTO", numero},
                                   {"SITUACAO", situacao},
                                   {"FORMA_EMISSAO", forma},
                                   {"TIPO_CTE", 0},
                                   {"EMITENTE_RAZAO_SOCIAL", "FRIGORIFICO SUL LTDA"},
                                   {"EMITENTE_CNPJ", "12345678000195"},
                                   {"TOMADOR_PAPEL", 3},
                                   {"TOMADOR_RAZAO_SOCIAL", "MERCADO BOM PRECO LTDA"},
                                   {"PRODUTO_PREDOMINANTE", "CARNE BOVINA"},
                                   {"VALOR_TOTAL_CARGA", 48210.37},
                                   {"SUBCONTRATADO_ADIANTAMENTO", 800.0},
                                   {"REGISTRO_CIOT", ciot.empty() ? db::Value() : db::Value(ciot)}});
        t.Insert("KORVA_FIS.CTE_VIAGEM_PEDIDO", {{"ID_CTE", id}, {"SEQUENCIAL_NOTA_SAIDA", 9000 + id}, {"ID_CTE_VIAGEM", 70}});
        // The letter's key is the CT-e's id plus 100: CT-e 1 has letter 101, the number that
        // Emissoes() takes.
        t.Insert("KORVA_FIS.CTE_CARTA_FRETE", {{"SEQUENCIAL_CARTA_FRETE", 100 + id},
                                               {"ID_CTE", id},
                                               {"CODIGO_SUBCONTRATADO", subcontratado},
                                               {"VALOR_FRETE", 2150.0},
                                               {"TOTAL_SUBCONTRATACAO", 2150.0}});
    }

    // Replaces key list 1, the selection the letter print reads. Without the clearing, CT-es of an
    // earlier case would print again.
    void Seleciona(const std::vector<int>& ids) {
        LimpaClausulaIn(1);
        for (int id : ids) InsereClausulaIn(1, Variant(double(id)));
    }

    // Counts the issue records of one letter, given by its own key and not by the CT-e's id.
    int Emissoes(int carta) {
        return reports_tests::Inteiro(
            t.Scalar("SELECT COUNT(*) FROM KORVA_FIS.CTE_CARTA_FRETE_EMISSAO WHERE SEQUENCIAL_CARTA_FRETE = " +
                     std::to_string(carta)));
    }

    // Builds print options that record warnings and questions in the caller's vectors. The options
    // keep only pointers, so the vectors must outlive the call that uses them. The question always
    // gets the same prepared answer.
    TOpcoesCartaFrete Opcoes(std::vector<std::string>* avisos, std::vector<std::string>* perguntas = nullptr,
                             TRespostaReimpressao resposta = {}) {
        TOpcoesCartaFrete o;
        o.imprimir = true;
        o.sink = &impressora;
        o.aviso = [avisos](const std::string& s) { avisos->push_back(s); };
        // Without a vector for questions, any question is a test failure; this is how a case
        // states that none may be asked.
        o.pergunta = [perguntas, resposta](const std::string& s) {
            if (perguntas) perguntas->push_back(s);
            else ADD_FAILURE() << "pergunta inesperada: " << s;
            return resposta;
        };
        return o;
    }
};

// Puts four CT-es in one selection, of which only 1 and 4 may print. The pages, the warning and
// the issue records must agree on that.
TEST_F(CartaFrete, FirstPrintRecordsEachNewLetterOnceAndSkipsOwnFleetAndUnauthorised) {
    CTe(1, 12, "A", 1, 500);
    CTe(2, 13, "A", 1, 501);  // the company's own fleet
    CTe(3, 14, "D", 1, 500);  // not authorised, normal emission
    CTe(4, 15, "D", 5, 500);  // in contingency: its letter may print
    // Two drivers: the letter has two rows but is one issue.
    t.Insert("KORVA_FIS.CTE_MOTORISTA", {{"ID_CTE_MOTORISTA", 1}, {"ID_CTE", 1}, {"NOME", "JOSE DA SILVA"}, {"CPF", "11122233344"}});
    // The driver rows carry bare CPF digits while the entities below write them with punctuation,
    // so the two have to be matched by their digits.
    t.Insert("KORVA_FIS.CTE_MOTORISTA", {{"ID_CTE_MOTORISTA", 2}, {"ID_CTE", 1}, {"NOME", "PEDRO SOUZA"}, {"CPF", "55566677788"}});
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 510}, {"CODIGO_ENTIDADE", 510}, {"NOME", "JOSE DA SILVA"},
                                    {"CPF_CNPJ", "111.222.333-44"}});
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 511}, {"CODIGO_ENTIDADE", 511}, {"NOME", "PEDRO SOUZA"},
                                    {"CPF_CNPJ", "555.666.777-88"}});
    // Another employee of no entity, and the first driver's record.
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 8}, {"NOME", "SEM ENTIDADE"}, {"NUMERO_CNH", "99999999999"}});
    // The licence hangs on a chain: the driver's CPF leads to entity 510, and ID_ENTIDADE leads
    // from there to this employee. The second driver's entity 511 has no employee.
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 9}, {"NOME", "JOSE DA SILVA"}, {"ID_ENTIDADE", 510},
                                      {"NUMERO_CNH", "04512345678"}, {"VALIDADE_CNH", core::EncodeDate(2027, 6, 30)},
                                      {"NUMERO_PIS", "12345678919"}});
    Seleciona({1, 2, 3, 4});
    std::vector<std::string> avisos;
    // The result is true although one CT-e was refused, because the others still print.
    ASSERT_TRUE(ImprimeCartaFreteSelecao(Opcoes(&avisos)));
    // Only the unauthorised CT-e is warned about; the own-fleet CT-e 13 is left out silently.
    EXPECT_EQ(avisos, (std::vector<std::string>{"O CT-e 14 Não esta com situação Autorizada! Por favor Verifique."}));
    ASSERT_EQ(impressora.pdfs.size(), 1u);
    const auto paginas = print::testing::InspectPdf(impressora.pdfs[0]);
    ASSERT_EQ(paginas.size(), 3u);  // CT-e 1 twice (two drivers), CT-e 4 once
    // A4, three copies on each page.
    EXPECT_NEAR(paginas[0].width, 595.3, 1);
    EXPECT_NEAR(paginas[0].height, 841.9, 1);
    // The title is found once on the page, while the driver's name below is found once in each of
    // the three copies.
    EXPECT_EQ(Conta({paginas[0]}, "CARTA FRETE"), 1);
    EXPECT_EQ(Conta({paginas[0]}, "JOSE DA SILVA"), 3);
    EXPECT_EQ(Conta({paginas[1]}, "PEDRO SOUZA"), 3);
    EXPECT_EQ(Conta(paginas, "FROTA PROPRIA"), 0);
    // A first print is the valid one and carries no draft mark.
    EXPECT_EQ(Conta(paginas, "Sem Valor"), 0);
    // The balance: 2150.00 - 800.00 advance - 33.00 INSS - 12.50 IRRF.
    EXPECT_EQ(Conta({paginas[0]}, "1.304,50"), 3);
    // The employee is found through the USERNAME stored in SetUp.
    EXPECT_EQ(Conta({paginas[0]}, "JOANA EXPEDICAO"), 3);
    // The first driver's licence, its expiry and PIS, from his employee record (his entity's);
    // the second has no record and none of them.
    EXPECT_EQ(Conta({paginas[0]}, "04512345678"), 3);
    EXPECT_EQ(Conta({paginas[0]}, "30/06/2027"), 3);
    EXPECT_EQ(Conta({paginas[0]}, "12345678919"), 3);
    EXPECT_EQ(Conta({paginas[1]}, "04512345678"), 0);
    EXPECT_EQ(Conta({paginas[1]}, "12345678919"), 0);
    struct Caso {
        int carta, emissoes;
    };
    // Letter 101 fills two pages but counts as one issue. Letters 102 and 103 did not print and
    // must have no record.
    for (const Caso& c : std::vector<Caso>{{101, 1}, {102, 0}, {103, 0}, {104, 1}}) {
        SCOPED_TRACE(c.carta);
        EXPECT_EQ(Emissoes(c.carta), c.emissoes);
    }
    // The issue record names the database user, not the employee.
    EXPECT_EQ(t.Scalar("SELECT MAX(USUARIO_EMISSAO) FROM KORVA_FIS.CTE_CARTA_FRETE_EMISSAO").Text(), usuario);
}

// Runs the same two letters through four combinations of right and answer. Each case checks the
// question, the printed copies, the draft mark and whether a new issue is recorded.
TEST_F(CartaFrete, AReprintFollowsTheRightAndTheDraftMode) {
    CTe(1, 100012, "A", 1, 500);
    CTe(2, 100015, "A", 1, 500);
    // One issue record for each letter makes both count as printed before.
    t.Insert("KORVA_FIS.CTE_CARTA_FRETE_EMISSAO", {{"ID_CTE_CARTA_FRETE_EMISSAO", 900}, {"SEQUENCIAL_CARTA_FRETE", 101}});
    t.Insert("KORVA_FIS.CTE_CARTA_FRETE_EMISSAO", {{"ID_CTE_CARTA_FRETE_EMISSAO", 901}, {"SEQUENCIAL_CARTA_FRETE", 102}});
    struct Caso {
        const char* nome;
        bool direito;
        TRespostaReimpressao resposta;
        bool pergunta, impresso, semValor;
        int novasEmissoes;
    };
    // Without the right nothing is asked, and the letters print marked as drafts with no new
    // issue. With it the answer decides: no prints nothing even with the draft flag set, yes with
    // draft prints marked copies, and only yes without draft adds an issue.
    const std::vector<Caso> casos = {
        {"sem direito", false, {}, false, true, true, 0},
        {"não", true, {false, true}, true, false, false, 0},
        {"sim, rascunho", true, {true, true}, true, true, true, 0},
        {"sim, sem rascunho", true, {true, false}, true, true, false, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The right is the presence of a row for the user. The table is emptied in each case
        // because the database is shared by the whole loop.
        t.Exec("DELETE FROM KORVA_FIS.PARAMETROS_USUARIO_2VIA");
        if (c.direito) t.Insert("KORVA_FIS.PARAMETROS_USUARIO_2VIA", {{"USUARIO", usuario}});
        impressora.pdfs.clear();
        // Issues add up over the loop, so each case is measured against its own starting count.
        const int antes101 = Emissoes(101), antes102 = Emissoes(102);
        Seleciona({1, 2});
        std::vector<std::string> avisos, perguntas;
        // The vector for questions is passed only when the user has the right, so a question in
        // the first case fails the test.
        ImprimeCartaFreteSelecao(Opcoes(&avisos, c.direito ? &perguntas : nullptr, c.resposta));
        EXPECT_TRUE(avisos.empty());
        // One question covers both letters. It lists 1100012 for CT-e number 100012, with a 1 in
        // front, and not the letter's key 101.
        if (c.pergunta) {
            EXPECT_EQ(perguntas, (std::vector<std::string>{"Carta Frete  Nº [1100012, 1100015] já impressa.\r"
                                                           "Deseja reimprimir?"}));
        }
        ASSERT_EQ(impressora.pdfs.size(), c.impresso ? 1u : 0u);
        if (c.impresso) {
            const auto paginas = print::testing::InspectPdf(impressora.pdfs[0]);
            // Neither CT-e has a driver row, so each letter takes one page. Two pages of three
            // copies give the 6 draft marks expected below.
            EXPECT_EQ(paginas.size(), 2u);
            EXPECT_EQ(Conta(paginas, "Sem Valor"), c.semValor ? 6 : 0);
        }
        // Both letters must change alike: either each gets one new issue or neither does.
        EXPECT_EQ(Emissoes(101) - antes101, c.novasEmissoes);
        EXPECT_EQ(Emissoes(102) - antes102, c.novasEmissoes);
    }
}

// Crosses two switches, a CIOT on the CT-e and the company's parameter that removes the heading,
// and counts which titles and texts remain on the page.
TEST_F(CartaFrete, TheCiotMakesATransportContractAndDecidesTheHeading) {
    struct Caso {
        const char* nome;
        std::string ciot;
        int retirar;
        int titulo, contrato, rodoviario, emitente;
    };
    // Without a CIOT the title is CARTA FRETE, and removing the heading takes away both the title
    // and the company's name. With a CIOT the title is CONTRATO DE TRANSPORTES; removing the
    // heading drops that line only, while RODOVIÁRIO DE BENS and the three company names stay.
    const std::vector<Caso> casos = {
        {"sem CIOT", "", 0, 1, 0, 0, 3},
        {"com CIOT", "123456789012", 0, 0, 1, 1, 3},
        {"sem CIOT, cabeçalho retirado", "", 1, 0, 0, 0, 0},
        {"com CIOT, cabeçalho retirado", "123456789012", 1, 0, 0, 1, 3},
    };
    int id = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++id;
        // The company's parameter row is replaced in each case, so the setting of the previous
        // case does not remain.
        t.Exec("DELETE FROM KORVA_VEN.PARAMETROS");
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"RETIRAR_CABECALHO_CARTA_FRETE", c.retirar}});
        // Each case gets a new CT-e and so a letter never printed before. Reusing one would make
        // it a reprint, which changes what is asked and printed.
        CTe(id, 20 + id, "A", 1, 500, c.ciot);
        Seleciona({id});
        impressora.pdfs.clear();
        std::vector<std::string> avisos;
        ImprimeCartaFreteSelecao(Opcoes(&avisos));
        ASSERT_EQ(impressora.pdfs.size(), 1u);
        const auto paginas = print::testing::InspectPdf(impressora.pdfs[0]);
        EXPECT_EQ(Conta(paginas, "CARTA FRETE"), c.titulo);
        EXPECT_EQ(Conta(paginas, "CONTRATO DE TRANSPORTES"), c.contrato);
        EXPECT_EQ(Conta(paginas, "RODOVIÁRIO DE BENS"), c.rodoviario);
        EXPECT_EQ(Conta(paginas, "FRIGORIFICO SUL LTDA"), c.emitente);
        // The registration stands on all three copies. The notice below appears once, and only
        // without a CIOT; the heading parameter affects neither.
        EXPECT_EQ(Conta(paginas, "REGISTRO NO CIOT: 123456789012"), c.ciot.empty() ? 0 : 3);
        EXPECT_EQ(Conta(paginas, "NÃO VALE PARA RECEBIMENTO DE FRETE"), c.ciot.empty() ? 1 : 0);
    }
}

TEST_F(CartaFrete, ANoSelectionIsTold) {
    // Empties the key list, so the function finds nothing selected. It must warn, return false and
    // print nothing.
    Seleciona({});
    std::vector<std::string> avisos;
    EXPECT_FALSE(ImprimeCartaFreteSelecao(Opcoes(&avisos)));
    EXPECT_EQ(avisos, (std::vector<std::string>{"Nenhum Documento Selecionado para ser Impresso!"}));
    EXPECT_TRUE(impressora.pdfs.empty());
}

// "Saldo a Receber" is the letter's total less the trip order's insurance, toll, INSS,
// SEST/SENAT and income tax and the advance paid; the letter's "other deductions" are shown
// on their own line and do not enter it. Each row but the first leaves one term alone, so a
// term left out of the balance turns its row red.
TEST_F(CartaFrete, TheBalanceTakesEveryDeductionAndTheAdvance) {
    struct Caso {
        const char* nome;
        // The first five amounts belong to the trip, the advance to the CT-e and the other
        // deductions to the letter, so each case writes to three tables.
        double seguro, pedagio, inss, sestSenat, irrf, adiantamento, outros;
        const char* saldo;  // worked out by hand from 2.150,00
        // Zero turns the check round: the text in saldo must then not appear at all.
        int vias = 3;       // copies that show it
    };
    const std::vector<Caso> casos = {
        // 2150.00 - 41.27 - 86.40 - 33.00 - 4.95 - 12.50 - 800.00 = 1171.88
        {"todos", 41.27, 86.40, 33.00, 4.95, 12.50, 800.00, 57.30, "1.171,88"},
        {"seguro", 41.27, 0, 0, 0, 0, 0, 0, "2.108,73"},
        {"pedágio", 0, 86.40, 0, 0, 0, 0, 0, "2.063,60"},
        {"INSS", 0, 0, 33.00, 0, 0, 0, 0, "2.117,00"},
        {"SEST/SENAT", 0, 0, 0, 4.95, 0, 0, 0, "2.145,05"},
        {"IRRF", 0, 0, 0, 0, 12.50, 0, 0, "2.137,50"},
        {"adiantamento", 0, 0, 0, 0, 0, 800.00, 0, "1.350,00"},
        // The balance stays the total (printed beside it), never 2150.00 - 57.30.
        {"outros descontos", 0, 0, 0, 0, 0, 0, 57.30, "2.092,70", 0},
    };
    int id = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++id;
        // Each case has its own trip, 201 for the first, so its deductions touch no other letter.
        const int viagem = 200 + id;
        t.Insert("KORVA_FIS.CTE_VIAGEM", {{"ID_CTE_VIAGEM", viagem}, {"CODIGO_EMPRESA", 1}, {"SUBCONTRATACAO", 1},
                                          {"VALOR_SEGURO", c.seguro}, {"VALOR_PEDAGIO", c.pedagio},
                                          {"VALOR_INSS", c.inss}, {"VALOR_SISTSENAT", c.sestSenat},
                                          {"VALOR_IRRF", c.irrf}});
        CTe(id, 300 + id, "A", 1, 500);
        // CTe() links the new CT-e to trip 70. If it stayed there, that trip's 33.00 and 12.50
        // would be taken off instead of the case's own amounts.
        t.Exec("UPDATE KORVA_FIS.CTE_VIAGEM_PEDIDO SET ID_CTE_VIAGEM = " + std::to_string(viagem) +
               " WHERE ID_CTE = " + std::to_string(id));
        // Overwrites the 800.00 that CTe() stored; otherwise the advance would lower every
        // balance. std::to_string writes six decimals, so 800.0 becomes 800.000000 in the
        // statement.
        t.Exec("UPDATE KORVA_FIS.CTE SET SUBCONTRATADO_ADIANTAMENTO = " + std::to_string(c.adiantamento) +
               " WHERE ID_CTE = " + std::to_string(id));
        t.Exec("UPDATE KORVA_FIS.CTE_CARTA_FRETE SET OUTROS_DESCONTOS = " + std::to_string(c.outros) +
               " WHERE ID_CTE = " + std::to_string(id));
        Seleciona({id});
        impressora.pdfs.clear();
        std::vector<std::string> avisos;
        ASSERT_TRUE(ImprimeCartaFreteSelecao(Opcoes(&avisos)));
        ASSERT_EQ(impressora.pdfs.size(), 1u);
        const auto paginas = print::testing::InspectPdf(impressora.pdfs[0]);
        // One CT-e without driver rows gives a single page, which makes the count below a count of
        // copies.
        ASSERT_EQ(paginas.size(), 1u);
        // For the last case the count must be 0: 2.092,70 is 2150.00 less 57.30, the balance that
        // would show if other deductions were taken off.
        EXPECT_EQ(Conta(paginas, c.saldo), c.vias) << "Saldo a Receber em cada via";
    }
}

// Adds what the dialog needs to offer contracts and declarations: two document models the user may
// see, and the rows that assign one to each purpose.
class DocumentosCTe : public CartaFrete {
protected:
    void SetUp() override {
        // Has to run first, since it fills usuario, which the next line stores.
        CartaFrete::SetUp();
        // The user reaches the models through group 1 and folder 10; both models below lie in that
        // folder.
        t.Insert("KORVA.GRUPO_DOCUMENTO_USUARIO", {{"ID_GRUPO_DOCUMENTO", 1}, {"USUARIO", usuario}});
        t.Insert("KORVA.GRUPO_DOCUMENTO_PASTA", {{"ID_GRUPO_DOCUMENTO_PASTA", 10}, {"ID_GRUPO_DOCUMENTO", 1}});
        t.Insert("KORVA.MODELO_DOCUMENTO", {{"ID_MODELO_DOCUMENTO", 1}, {"DESCRICAO", "CONTRATO"}, {"TIPO", "R"},
                                            {"ID_GRUPO_DOCUMENTO_PASTA", 10}});
        t.Insert("KORVA.MODELO_DOCUMENTO", {{"ID_MODELO_DOCUMENTO", 2}, {"DESCRICAO", "DECLARACAO"}, {"TIPO", "R"},
                                            {"ID_GRUPO_DOCUMENTO_PASTA", 10}});
        // Makes model 1 the company's contract. The next row makes model 2 a document of entity
        // 600, so a declaration needs that entity as the CT-e's recipient.
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"ID_MODELO_DOCUMENTO_CONTRATO", 1}});
        t.Insert("KORVA_VEN.DOCUMENTOS_TRANSPORTADORA",
                 {{"CODIGO_EMPRESA", 1}, {"ID_ENTIDADE", 600}, {"ID_MODELO_DOCUMENTO", 2}});
    }

    // Makes entity 600 the recipient. It is an update, so the CT-e must already exist; for an
    // unknown id it would change nothing.
    void Destinatario(int id_cte) {
        t.Exec("UPDATE KORVA_FIS.CTE SET DESTINATARIO_ID_ENTIDADE = 600 WHERE ID_CTE = " + std::to_string(id_cte));
    }

    // Replaces key list 16, which the dialog reads, while Seleciona() fills list 1 for the direct
    // letter print.
    void Chave16(const std::vector<int>& ids) {
        LimpaClausulaIn(16);
        for (int id : ids) InsereClausulaIn(16, Variant(double(id)));
    }
};

// Opens the dialog once per selection and compares the four boxes with what that CT-e has to
// offer. Nothing is run.
TEST_F(DocumentosCTe, TheBoxesOfferWhatTheSelectionHas) {
    CTe(1, 12, "A", 1, 500);
    CTe(2, 13, "A", 1, 501);  // own fleet: neither contract nor letter
    CTe(3, 14, "A", 1, 500);  // replaced by CT-e 4: no declaration
    // CT-e 4 exists only to name CT-e 3 as replaced; it is never selected itself.
    t.Insert("KORVA_FIS.CTE", {{"ID_CTE", 4}, {"CODIGO_EMPRESA", 1}, {"ID_CTE_SUBSTITUIDO", 3}, {"TIPO_CTE", 3}});
    // All three get the same recipient, so the declaration missing for CT-e 3 can only come from
    // its replacement.
    for (int id : {1, 2, 3}) Destinatario(id);
    // The fuel order belongs to trip 70, which the three CT-es share, so the fuel box is expected
    // in every case.
    t.Insert("KORVA_FIS.CTE_VIAGEM_ABASTECIMENTO",
             {{"ID_CTE_VIAGEM_ABASTECIMENTO", 1}, {"ID_CTE_VIAGEM", 70}, {"CODIGO_ORDEM_ABASTECIMENTO", 5001}, {"QUANTIDADE", 300}});
    struct Caso {
        const char* nome;
        std::vector<int> ctes;
        bool carta, abastecimento, contrato, declaracao;
    };
    const std::vector<Caso> casos = {
        {"terceiro", {1}, true, true, true, true},
        {"frota própria", {2}, false, true, false, true},
        {"substituído", {3}, true, true, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Chave16(c.ctes);
        std::unique_ptr<TF_eDocImpressaoDocumentos> d(new TF_eDocImpressaoDocumentos(ui::Application, {}));
        // Registered before ShowModal, which does not return until the window closes; the checks
        // run inside it, after the boxes have been set.
        robot.OnModal("TF_eDocImpressaoDocumentos", [&](ui::Form& f) {
            auto& w = static_cast<TF_eDocImpressaoDocumentos&>(f);
            EXPECT_EQ(w.chkCartaFrete->Checked(), c.carta);
            // A kind without documents must be disabled as well as unchecked, so the user cannot
            // ask for it.
            EXPECT_EQ(w.chkCartaFrete->Enabled(), c.carta);
            EXPECT_EQ(w.chkAbastecimento->Checked(), c.abastecimento);
            EXPECT_EQ(w.chkContrato->Checked(), c.contrato);
            EXPECT_EQ(w.chkDeclaracao->Checked(), c.declaracao);
            f.Close();
        });
        d->ShowModal();
    }
}

// Checks the order of the run's tests and calls: no box stops it, then an unauthorised CT-e, and
// only after both do the letter and fuel functions run.
TEST_F(DocumentosCTe, TheRunStopsAtAnUnauthorisedCTeAndRunsOnlyWhatIsChecked) {
    CTe(1, 12, "A", 1, 500);
    CTe(2, 13, "D", 1, 500);
    t.Insert("KORVA_FIS.CTE_VIAGEM_ABASTECIMENTO",
             {{"ID_CTE_VIAGEM_ABASTECIMENTO", 1}, {"ID_CTE_VIAGEM", 70}, {"CODIGO_ORDEM_ABASTECIMENTO", 5001}, {"QUANTIDADE", 300}});
    // The two context functions only log their calls here. They hold a reference to this vector,
    // so clearing it in each case is enough to reuse the context.
    std::vector<std::string> chamadas;
    TContextoImpressaoDocumentos contexto{
        [&](bool imprimir) { chamadas.push_back(std::string("carta ") + (imprimir ? "imprime" : "visualiza")); },
        [&](bool imprimir) { chamadas.push_back(std::string("abastecimento ") + (imprimir ? "imprime" : "visualiza")); },
        &impressora};
    struct Caso {
        const char* nome;
        std::vector<int> ctes;
        bool carta, abastecimento;
        bool imprime;
        std::string mensagem;
        std::vector<std::string> esperadas;
    };
    // In the first case the authorised CT-e 12 does not help: CT-e 13 stops the run before any
    // call. The second case uses View, so the fuel function must receive false. The last has no
    // box checked, so only the warning appears.
    const std::vector<Caso> casos = {
        {"segundo não autorizado", {1, 2}, true, true, true,
         "O CT-e 13 Não esta com situação Autorizada! Por favor Verifique.", {}},
        {"só abastecimento", {1}, false, true, false, "Processo Concluído!", {"abastecimento visualiza"}},
        {"carta e abastecimento", {1}, true, true, true, "Processo Concluído!", {"carta imprime", "abastecimento imprime"}},
        {"nada marcado", {1}, false, false, true, "É Necessário Informar um Tipo de Documento!", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        chamadas.clear();
        Chave16(c.ctes);
        std::unique_ptr<TF_eDocImpressaoDocumentos> d(new TF_eDocImpressaoDocumentos(ui::Application, contexto));
        robot.OnModal("TF_eDocImpressaoDocumentos", [&](ui::Form& f) {
            auto& w = static_cast<TF_eDocImpressaoDocumentos&>(f);
            // The boxes are set after the window has filled them, which replaces its own choice.
            // Contract and declaration stay off so that no document model runs.
            w.chkCartaFrete->SetChecked(c.carta);
            w.chkAbastecimento->SetChecked(c.abastecimento);
            w.chkContrato->SetChecked(false);
            w.chkDeclaracao->SetChecked(false);
            // The expected message is announced before the click, because it opens while the click
            // is still being handled.
            robot.ExpectMessage(c.mensagem);
            robot.Click(c.imprime ? *w.B_Imprime : *w.B_Visualiza);
            f.Close();
        });
        d->ShowModal();
        // Compares the order too: the letter comes before the fuel report.
        EXPECT_EQ(chamadas, c.esperadas);
    }
}

// Prints a real contract model for two CT-es and reads the number in each PDF, which shows that
// key list 17 held one CT-e at a time.
TEST_F(DocumentosCTe, TheContractPrintsOncePerCTeFoundThroughKeyList17) {
    // A minimal template with one field in a detail band. Its pipeline RBpp_CTE is the prefix
    // RBpp_ plus the name CTE of the query inserted below.
    const std::string modelo = "KORVA-MODELO 1\nrelatorio nome=CONTRATO pipeline=RBpp_CTE\nbanda detalhe altura=6\n"
                               "  campo x=0 y=0 largura=40 altura=5 campo=NUMERO_DOCUMENTO\n";
    // Replaces the model from SetUp, which has no template. The id stays 1, so the company's
    // contract parameter still points to it.
    t.Exec("DELETE FROM KORVA.MODELO_DOCUMENTO WHERE ID_MODELO_DOCUMENTO = 1");
    t.Insert("KORVA.MODELO_DOCUMENTO", {{"ID_MODELO_DOCUMENTO", 1}, {"DESCRICAO", "CONTRATO"}, {"TIPO", "R"},
                                        {"MODELO", db::Blob(modelo.begin(), modelo.end())},
                                        {"ID_GRUPO_DOCUMENTO_PASTA", 10}});
    // The query returns every CT-e in list 17. If the list kept both, the second PDF would hold
    // two numbers.
    t.Insert("KORVA.MODELO_DOCUMENTO_QUERY",
             {{"ID_MODELO_DOCUMENTO_QUERY", 100}, {"ID_MODELO_DOCUMENTO", 1}, {"NOME", "CTE"},
              {"COMANDO_SQL", "SELECT C.NUMERO_DOCUMENTO FROM KORVA_FIS.CTE C WHERE C.ID_CTE IN "
                              "(SELECT K.NUMERO FROM KORVA.CLAUSULA_IN K WHERE K.CHAVE = 17)"},
              {"PESQUISA", 0}});
    CTe(1, 12, "A", 1, 500);
    CTe(3, 14, "A", 1, 500);
    Chave16({1, 3});
    // Only the sink is given; the letter and fuel functions stay empty because their boxes are
    // switched off.
    std::unique_ptr<TF_eDocImpressaoDocumentos> d(new TF_eDocImpressaoDocumentos(ui::Application, {{}, {}, &impressora}));
    robot.OnModal("TF_eDocImpressaoDocumentos", [&](ui::Form& f) {
        auto& w = static_cast<TF_eDocImpressaoDocumentos&>(f);
        // The box must come checked from the dialog itself, so this also shows that the contract
        // was found for the selection.
        ASSERT_TRUE(w.chkContrato->Checked());
        w.chkCartaFrete->SetChecked(false);
        w.chkAbastecimento->SetChecked(false);
        w.chkDeclaracao->SetChecked(false);
        robot.ExpectMessage("Processo Concluído!");
        robot.Click(*w.B_Imprime);
        f.Close();
    });
    d->ShowModal();
    // One PDF for each CT-e, in the order 12 and 14. Comparing the complete list of texts also
    // rules out a second row on either page.
    ASSERT_EQ(impressora.pdfs.size(), 2u);
    EXPECT_EQ(print::testing::InspectPdf(impressora.pdfs[0])[0].texts, (std::vector<std::string>{"12"}));
    EXPECT_EQ(print::testing::InspectPdf(impressora.pdfs[1])[0].texts, (std::vector<std::string>{"14"}));
}

// Gives one trip five fuel orders, three of them excluded for different reasons, and expects only
// 5001 and 5005 in the report.
TEST_F(CartaFrete, TheFuelOrdersLeaveOutCancelledAndInvoicedOnes) {
    CTe(1, 12, "A", 1, 500);
    // The driver with key 2 is inserted first, so the expected PRIMEIRO cannot come from the order
    // of insertion.
    t.Insert("KORVA_FIS.CTE_VIAGEM_MOTORISTA", {{"ID_CTE_VIAGEM_MOTORISTA", 2}, {"ID_CTE_VIAGEM", 70}, {"NOME", "SEGUNDO"}});
    t.Insert("KORVA_FIS.CTE_VIAGEM_MOTORISTA", {{"ID_CTE_VIAGEM_MOTORISTA", 1}, {"ID_CTE_VIAGEM", 70}, {"NOME", "PRIMEIRO"}});
    struct Ordem {
        int codigo, completar;
        const char* fora;  // what takes the order out of the report
    };
    // Each excluded order has a single reason: a cancellation date, a cancelling user or an entry
    // note. Any one of them must be enough alone. 5005 stays in but asks for a full tank.
    const std::vector<Ordem> ordens = {
        {5001, 0, ""},
        {5002, 0, "DATA_CANCELAMENTO = SYSDATE"},
        {5003, 0, "USUARIO_CANCELAMENTO = 'ANA'"},
        {5004, 0, "SEQUENCIAL_NOTA_ENTRADA = 77"},
        {5005, 1, ""},
    };
    int id = 0;
    for (const Ordem& o : ordens) {
        t.Insert("KORVA_FIS.CTE_VIAGEM_ABASTECIMENTO", {{"ID_CTE_VIAGEM_ABASTECIMENTO", ++id},
                                                        {"ID_CTE_VIAGEM", 70},
                                                        {"CODIGO_ORDEM_ABASTECIMENTO", o.codigo},
                                                        {"QUANTIDADE", 250.5},
                                                        {"COMPLETAR_TANQUE", o.completar}});
        // An empty reason leaves the order as inserted; otherwise the text becomes the SET part of
        // the update.
        if (*o.fora)
            t.Exec(std::string("UPDATE KORVA_FIS.CTE_VIAGEM_ABASTECIMENTO SET ") + o.fora +
                   " WHERE ID_CTE_VIAGEM_ABASTECIMENTO = " + std::to_string(id));
    }
    // The fuel report takes its CT-es from key list 5, here CT-e 1, which leads to trip 70.
    LimpaClausulaIn(5);
    InsereClausulaIn(5, Variant(1.0));
    ASSERT_TRUE(ImprimeAbastecimentoViagem(true, &impressora));
    ASSERT_EQ(impressora.pdfs.size(), 1u);
    const auto paginas = print::testing::InspectPdf(impressora.pdfs[0]);
    EXPECT_EQ(Conta(paginas, "5001"), 1);
    EXPECT_EQ(Conta(paginas, "5005"), 1);
    for (const char* fora : {"5002", "5003", "5004"}) EXPECT_EQ(Conta(paginas, fora), 0) << fora;
    // Both remaining orders store 250.5, yet the quantity appears once: order 5005 shows COMPLETAR
    // O TANQUE in its place.
    EXPECT_EQ(Conta(paginas, "250,5 LITROS"), 1);
    EXPECT_EQ(Conta(paginas, "COMPLETAR O TANQUE"), 1);
    // Two orders are printed and each names the trip's first driver.
    EXPECT_EQ(Conta(paginas, "Motorista: PRIMEIRO"), 2);

    // A selection without fuel orders: the warning and nothing printed.
    impressora.pdfs.clear();
    LimpaClausulaIn(5);
    // The message opens inside the call below, so it has to be expected beforehand.
    robot.ExpectMessage("Não foi Encontrado Dados para a Impressão!");
    EXPECT_FALSE(ImprimeAbastecimentoViagem(true, &impressora));
    EXPECT_TRUE(impressora.pdfs.empty());
}

}  // namespace
