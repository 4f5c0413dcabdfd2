// The quarvio forms on the fixture's notes: each form against its goldens (text pages,
// ESC/P and the PDF's text), and the blocks that change with the customer and the note.
#include <algorithm>
#include <map>

#include "layouts/kit/Blocos.h"
#include "layouts/kit/NotaSaida.sql.h"
#include "layouts/nota_saida/Quarvio.h"
#include "layouts/tests/NotasFixture.h"
#include "platform/core/Text.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/print/EscPRenderer.h"
#include "platform/print/PdfRenderer.h"
#include "platform/print/TextRenderer.h"
#include "platform/print/tests/GoldenFile.h"
#include "platform/print/tests/PdfInspect.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/Variant.h"

namespace layouts_testes {
namespace {

class Quarvio : public NotasFixture {
protected:
    // Prints the notes of key 0 with the form; the delivered documents.
    std::vector<print::PrintDocument> Imprime(layouts::quarvio::Forma forma, const std::vector<int>& notas,
                                              int atual = 0) {
        Chave0(notas);
        layouts::TResultadoRodada r;
        layouts::ImprimeNotas(Janela(atual ? atual : notas.front()), layouts::quarvio::Layout(forma), r);
        extenso = r.extenso;
        return impressao.Sink().Documents();
    }
    // The page's rows (1-based row numbers as the form counts them).
    static std::string Linha(const print::PrintDocument& d, int linha, int pagina = 0) {
        std::vector<std::string> rows = print::PageRows(d.pages.at(static_cast<std::size_t>(pagina)));
        return linha <= static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(linha - 1)] : "";
    }
    static std::string Em(const print::PrintDocument& d, int linha, int coluna, int n) {
        return core::Copy(Linha(d, linha), coluna, n);
    }
    std::string extenso;
};

TEST_F(Quarvio, TheCompleteNoteMatchesItsGoldensAndIsRecordedWithTheNextNumber) {
    auto docs = Imprime(layouts::quarvio::Forma::Quarvio, {kNotaCompleta});
    ASSERT_EQ(docs.size(), 1u);
    const print::PrintDocument& d = docs[0];
    Goldens("quarvio_completa", d);
    // Worked out by hand: 12,345 x 19,90 = 245,6655 -> 245,67; 8,5 x 32,49 = 276,165 ->
    // 276,17; 4 boxes x 15,00 = 60,00; with the freight of 25,50 the note is 607,34.
    EXPECT_EQ(Em(d, 33, 135, 10), "    245,67");
    EXPECT_EQ(Em(d, 34, 135, 10), "    276,17");
    EXPECT_EQ(Em(d, 35, 135, 10), "     60,00");
    EXPECT_EQ(Em(d, 35, 97, 7), "       ") << "billed by the unit: no weight";
    EXPECT_EQ(Em(d, 35, 60, 7), "    004") << "the quantity in \"00#.###\"";
    EXPECT_EQ(Em(d, 59, 145, 6), "607,34");
    EXPECT_EQ(Em(d, 59, 19, 5), "25,50") << "a freight price of type 1 exists for the customer's town";
    EXPECT_NE(Linha(d, 4).find("001235"), std::string::npos);
    // The titles print the number they will carry, and carry it once recorded.
    EXPECT_EQ(Em(d, 25, 101, 6), "1235-1");
    EXPECT_EQ(Em(d, 26, 101, 6), "1235-2");
    EXPECT_EQ(Em(d, 27, 101, 6), "1235-3");
    EXPECT_EQ(Em(d, 27, 145, 10), "    202,44");
    EXPECT_EQ(Texto("SELECT SITUACAO || ' ' || NOTA_SAIDA || ' ' || SERIE || ' ' || ESPECIE FROM KORVA_MAT.NOTA_SAIDA "
                    "WHERE SEQUENCIAL_NOTA_SAIDA = 1"),
              "I 1235 1 NF");
    EXPECT_EQ(Texto("SELECT LISTAGG(NUMERO_TITULO, ',') WITHIN GROUP (ORDER BY SEQUENCIAL_TITULO_RECEBER) "
                    "FROM KORVA_FIN.TITULO_RECEBER"),
              "1235-1,1235-2,1235-3,99-1");
    EXPECT_EQ(Texto("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1"), "1235");
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE DATA_IMPRESSAO_NOTA IS NOT NULL"), "1");
    EXPECT_EQ(extenso.substr(0, 28), "SEISCENTOS E SETE REAIS E TR");
}

TEST_F(Quarvio, ThePlantFormsMatchTheirGoldens) {
    auto colvera = Imprime(layouts::quarvio::Forma::Colvera, {kNotaColvera});
    ASSERT_EQ(colvera.size(), 1u);
    Goldens("colvera", colvera[0]);
    // The load's copy of the product list, weights included (also the box billed by unit).
    EXPECT_EQ(Em(colvera[0], 72, 101, 7), "  12,35");
    EXPECT_EQ(Em(colvera[0], 74, 101, 7), "  20,00");
    EXPECT_NE(Linha(colvera[0], 3).find("000501"), std::string::npos) << "company 4's own sequence";
    auto senvara = Imprime(layouts::quarvio::Forma::Senvara, {kNotaSenvara});
    ASSERT_EQ(senvara.size(), 2u);
    Goldens("senvara", senvara[1]);
    EXPECT_NE(Linha(senvara[1], 2).find("000701"), std::string::npos);
}

TEST_F(Quarvio, TheCustomerDecidesTaxNumberRegistrationAndTheTaxBlocks) {
    struct Caso {
        int nota;
        std::string documento, inscricao;
        bool blocosFiscais;  // tax summary and guideline prices
        bool aliquota;       // ICMS rate of the items
    } casos[] = {
        {kNotaCompleta, "11.222.333/0001-81", "110042490114", true, true},
        {kNotaPessoa, "123.456.789-09", "ISENTO", true, true},
        {kNotaColvera, "00.000.000/0000-00", "ISENTO", false, true},
        {kNotaSenvara, "../-", "", false, true},
        {kNotaSuframa, "44.555.666/0001-99", "", false, false},
        {kNotaVencida, "44.555.666/0002-70", "", true, true},
    };
    t.Insert("KORVA_FIS.TRIBUTACAO_SAIDA", {{"ID_TRIBUTACAO_SAIDA", 2}, {"SEQUENCIAL_NOTA_SAIDA", kNotaVencida}, {"TIPO_IMPOSTO", 1},
                                            {"TIPO_TRIBUTACAO", 1}, {"CODIGO_NATUREZA_OPERACAO", 5101}, {"BASE_CALCULO", 1},
                                            {"ALIQUOTA", 12}, {"IMPOSTO_DEBITADO", 1}});
    std::size_t n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nota);
        auto docs = Imprime(layouts::quarvio::Forma::Quarvio, {c.nota});
        ASSERT_EQ(docs.size(), ++n);
        const print::PrintDocument& d = docs.back();
        EXPECT_EQ(core::Trim(Em(d, 16, 96, 30)), c.documento);
        EXPECT_EQ(core::Trim(Em(d, 21, 96, 30)), c.inscricao);
        EXPECT_EQ(Linha(d, 72).find("Pauta Fiscal:") != std::string::npos, c.blocosFiscais);
        EXPECT_EQ(Em(d, 33, 149, 4) == "12,0", c.aliquota);
        EXPECT_EQ(Linha(d, 73).find("CADASTRO SUFRAMA") != std::string::npos, c.nota == kNotaSuframa);
        // The classification list prints whatever the customer.
        EXPECT_NE(Linha(d, 77).find("A-02013000"), std::string::npos);
    }
}

TEST_F(Quarvio, FreightZeroPrintsNoCifLineAndNoCarrierPrintsOProprio) {
    auto docs = Imprime(layouts::quarvio::Forma::Quarvio, {kNotaPessoa});
    ASSERT_EQ(docs.size(), 1u);
    std::string todo = print::RenderPlainText(docs[0]);
    EXPECT_EQ(todo.find("CLAUSULA CIF"), std::string::npos);
    EXPECT_EQ(Em(docs[0], 63, 2, 9), "O PROPRIO");
    EXPECT_EQ(Em(docs[0], 59, 19, 4), "0,00");
    // The complete note's freight line, with the remark of 300 and more characters in
    // three pieces of 143 before it.
    auto completa = Imprime(layouts::quarvio::Forma::Quarvio, {kNotaCompleta});
    const print::PrintDocument& d = completa.back();
    EXPECT_EQ(Em(d, 37, 11, 19), "ENTREGAR PELA MANHA");
    EXPECT_EQ(Em(d, 38, 11, 19), "PORTARIA 2 - DOCA 4");
    EXPECT_EQ(Em(d, 39, 11, 30), "PEDIDO SUJEITO A CONFERENCIA N");
    EXPECT_EQ(Em(d, 41, 11, 5), "YYYYY");
    EXPECT_EQ(Em(d, 43, 11, 27), "VENDA SOB. CLAUSULA CIF. FR");
}

}  // namespace
}  // namespace layouts_testes

namespace layouts_testes {
namespace {

// Rows beside the note's own that each statement must leave out: another order's titles,
// carrier, load lists with and without a seal, categories, tax rows of other kinds,
// classifications of products not on the note, freight prices of other companies and
// towns, an employee who is not the driver, the notes of key 1.
class Escolhas : public Quarvio {
protected:
    void SetUp() override {
        Quarvio::SetUp();
        t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 1}, {"RAZAO_SOCIAL", "TRANSPORTES UM"}});
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 9}, {"DESCRICAO", "OUTRA"}, {"SERIE_CATEGORIA", "2"}});
        t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 2}, {"CODIGO_EMPRESA", 1}});
        t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 3}, {"CODIGO_EMPRESA", 1}, {"NUMERO_LACRE", "L-999"}});
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = 2, OBSERVACOES = 'OUTRA NOTA' "
               "WHERE SEQUENCIAL_NOTA_SAIDA = 2");
        t.Insert("KORVA_MAT.NOTA_SAIDA_DESCONTO", {{"ID_NOTA_SAIDA_DESCONTO", 5}, {"SEQUENCIAL_NOTA_SAIDA", kNotaPessoa},
                                                   {"TIPO", "CO"}, {"PERCENTUAL", 2}, {"VALOR", 10.44}});
        // A title of another order tied to no note.
        t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 5}, {"NUMERO_TITULO", "77-1"}, {"VALOR", 5}});
        t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 5}, {"SEQUENCIAL_PEDIDO", kNotaPessoa}});
        // The first instalment's kind prints its original due date; another kind does not.
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 1}, {"TIPO", "CO"}, {"IMPRESSAO_VENCIMENTO_FAT", "O"}});
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 2}, {"TIPO", "CA"}});
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 2, DATA_VENCIMENTO_ORIGINAL = TO_DATE('01/01/2024', 'DD/MM/YYYY')");
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 1, DATA_VENCIMENTO_ORIGINAL = TO_DATE('10/04/2024', 'DD/MM/YYYY') "
               "WHERE SEQUENCIAL_TITULO_RECEBER = 1");
        t.Insert("KORVA_FIS.TRIBUTACAO_SAIDA", {{"ID_TRIBUTACAO_SAIDA", 7}, {"SEQUENCIAL_NOTA_SAIDA", kNotaCompleta}, {"TIPO_IMPOSTO", 2},
                                                {"TIPO_TRIBUTACAO", 1}, {"CODIGO_NATUREZA_OPERACAO", 5102}, {"BASE_CALCULO", 1}});
        t.Insert("KORVA_FIS.TRIBUTACAO_SAIDA", {{"ID_TRIBUTACAO_SAIDA", 8}, {"SEQUENCIAL_NOTA_SAIDA", kNotaCompleta}, {"TIPO_IMPOSTO", 1},
                                                {"TIPO_TRIBUTACAO", 2}, {"CODIGO_NATUREZA_OPERACAO", 5103}, {"BASE_CALCULO", 1}});
        t.Insert("KORVA_FIS.CLASSIFICACAO_FISCAL", {{"ID_CLASSIFICACAO_FISCAL", 3}, {"CODIGO_NCM", "99999999"}, {"CODIGO_CLASSIFICACAO", "C"}});
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 4}, {"CODIGO_PRODUTO", "0404"}, {"ID_CLASSIFICACAO_FISCAL", 3}});
        // The driver is an employee inserted after another one.
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 52}, {"NOME", "JOSE DA BOLEIA"}});
        t.Exec("UPDATE KORVA_VEN.ROMANEIO SET CODIGO_MOTORISTA = 52 WHERE SEQUENCIAL_ROMANEIO = 1");
        LimpaClausulaIn(1);
        InsereClausulaIn(1, Variant(std::int64_t(kNotaPessoa)));
    }
};

TEST_F(Escolhas, EachStatementTakesOnlyTheNotesOwnRows) {
    auto docs = Imprime(layouts::quarvio::Forma::Quarvio, {kNotaCompleta});
    ASSERT_EQ(docs.size(), 1u) << "key 1 and the other load lists and categories add no note";
    const print::PrintDocument& d = docs[0];
    const std::string todo = print::RenderPlainText(d);
    EXPECT_EQ(Em(d, 63, 2, 9), "O PROPRIO");
    EXPECT_EQ(todo.find("L-999"), std::string::npos);
    EXPECT_EQ(todo.find("OUTRA NOTA"), std::string::npos);
    EXPECT_EQ(todo.find("DESCONTO"), std::string::npos);
    EXPECT_EQ(todo.find("77-1"), std::string::npos);
    EXPECT_EQ(Em(d, 25, 123, 10), "10/04/2024") << "the kind that prints the original due date";
    EXPECT_EQ(Em(d, 26, 123, 10), "13/05/2024");
    EXPECT_EQ(core::Trim(Em(d, 28, 101, 6)), "");
    EXPECT_EQ(core::Trim(Em(d, 73, 81, 7)), "") << "one summary row: tax 1, taxation 1";
    EXPECT_EQ(todo.find("C-99999999"), std::string::npos);
    EXPECT_NE(Linha(d, 78).find("Motorista: JOSE DA BOLEIA"), std::string::npos);
    // A note of a load list without a seal has no seal line; its own discount prints.
    auto pessoa = Imprime(layouts::quarvio::Forma::Quarvio, {kNotaPessoa});
    const std::string outra = print::RenderPlainText(pessoa.back());
    EXPECT_EQ(outra.find("LACRE"), std::string::npos);
    EXPECT_NE(outra.find("DESCONTO"), std::string::npos);
    EXPECT_NE(outra.find("OUTRA NOTA"), std::string::npos);
}

// The run reads the bodies, instalments, remarks, ICMS rows and drivers of all its notes at
// once: each note still prints only its own.
TEST_F(Escolhas, ANoteOfARunOfTwoPrintsOnlyItsOwnRows) {
    auto docs = Imprime(layouts::quarvio::Forma::Quarvio, {kNotaCompleta, kNotaPessoa});
    ASSERT_EQ(docs.size(), 2u);
    const bool pessoaPrimeiro = print::RenderPlainText(docs[0]).find("DESCONTO") != std::string::npos;
    const print::PrintDocument& completa = docs[pessoaPrimeiro ? 1 : 0];
    const print::PrintDocument& pessoa = docs[pessoaPrimeiro ? 0 : 1];
    const std::string todo = print::RenderPlainText(completa), outra = print::RenderPlainText(pessoa);
    EXPECT_EQ(todo.find("DESCONTO"), std::string::npos);
    EXPECT_EQ(todo.find("OUTRA NOTA"), std::string::npos);
    EXPECT_EQ(todo.find("77-1"), std::string::npos);
    EXPECT_EQ(Em(completa, 25, 123, 10), "10/04/2024");
    EXPECT_EQ(core::Trim(Em(completa, 28, 101, 6)), "") << "the other order's title is the other note's";
    EXPECT_NE(Linha(completa, 78).find("Motorista: JOSE DA BOLEIA"), std::string::npos);
    EXPECT_NE(outra.find("DESCONTO"), std::string::npos);
    EXPECT_NE(outra.find("OUTRA NOTA"), std::string::npos);
    EXPECT_EQ(outra.find("PEDIDO SUJEITO A"), std::string::npos);
    EXPECT_EQ(outra.find("Motorista"), std::string::npos) << "its load has no driver";
    EXPECT_EQ(outra.find("10/04/2024"), std::string::npos);
    // Its order's title tied to no note is one of its instalments, under its number.
    const std::string numero = core::Trim(Em(pessoa, 4, 98, 6));
    EXPECT_NE(outra.find(std::to_string(std::stoll(numero)) + "-1"), std::string::npos) << outra;
}

// The run reads its notes a block at a time, a block when the run reaches it: in blocks of
// one note, of three (a full block, then the rest) or all at once, every note prints the same
// bytes and is recorded under the same number.
TEST_F(Escolhas, ARunReadInBlocksPrintsWhatItPrintsReadWhole) {
    const std::vector<int> notas = {kNotaCompleta, kNotaPessoa, kNotaSuframa, kNotaVencida};
    const std::int64_t sequencia =
        t.Scalar("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").Integer();
    struct TVolta {
        ~TVolta() { layouts::TLeiturasDaRodada::NotasPorBloco(0); }
    } volta;
    std::vector<std::string> inteira;
    for (std::size_t bloco : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
        SCOPED_TRACE("notes a block: " + std::to_string(bloco));
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G'");
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = " + std::to_string(sequencia) +
               " WHERE CODIGO_EMPRESA = 1");
        layouts::TLeiturasDaRodada::NotasPorBloco(bloco);
        const std::size_t antes = impressao.Sink().Documents().size();
        Imprime(layouts::quarvio::Forma::Quarvio, notas);
        const auto& docs = impressao.Sink().Documents();
        ASSERT_EQ(docs.size() - antes, notas.size());
        std::vector<std::string> esta;
        for (std::size_t d = antes; d < docs.size(); ++d) esta.push_back(print::RenderEscP(docs[d]));
        esta.push_back(t.Scalar("SELECT LISTAGG(SEQUENCIAL_NOTA_SAIDA || ':' || NOTA_SAIDA || SITUACAO, ',') "
                                "WITHIN GROUP (ORDER BY SEQUENCIAL_NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA")
                           .Text());
        if (inteira.empty()) inteira = esta;
        else
            for (std::size_t i = 0; i < esta.size(); ++i) EXPECT_EQ(esta[i], inteira[i]) << "document " << i;
    }
    // Each note its own rows: the full block's last note is not the next block's first.
    EXPECT_NE(inteira[2], inteira[3]);
}

// A title of an order tied to no note is renumbered by the first note of the order
// recorded, and the next note's instalment takes its number from that title's first hyphen
// on: under a negative typed number that hyphen is the number's own, as the note's statement
// reads it after the recording.
TEST_F(Escolhas, AfterANegativeNumberTheNextNoteOfTheOrderReadsItsTitlesAgain) {
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 2 WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    Chave0({kNotaCompleta, kNotaPessoa});
    layouts::TResultadoRodada r;
    layouts::ImprimeNotas(Janela(kNotaCompleta, 1, -5), layouts::quarvio::Layout(layouts::quarvio::Forma::Quarvio), r);
    const auto& docs = impressao.Sink().Documents();
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_EQ(t.Scalar("SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 5").Text(),
              "-4-5-1");
    EXPECT_NE(print::RenderPlainText(docs[0]).find("-5-1"), std::string::npos);
    EXPECT_NE(print::RenderPlainText(docs[1]).find("-4-5-1"), std::string::npos) << print::RenderPlainText(docs[1]);
}

TEST_F(Escolhas, ALoadSoldThroughAMarchantPrintsTheShortRemarkOfItsNote) {
    Chave0({kNotaCompleta});
    layouts::TJanelaNotas janela = Janela(kNotaCompleta);
    janela.marchant = true;
    layouts::TResultadoRodada r;
    layouts::ImprimeNotas(janela, layouts::quarvio::Layout(layouts::quarvio::Forma::Quarvio), r);
    const print::PrintDocument& d = impressao.Sink().Documents().back();
    // 145 characters: a piece of 143 and one of 2, and no other note's remark.
    EXPECT_EQ(Em(d, 39, 11, 16), "PEDIDO SUJEITO A");
    EXPECT_EQ(core::Trim(Em(d, 40, 11, 143)), "XX");
    EXPECT_EQ(print::RenderPlainText(d).find("OUTRA NOTA"), std::string::npos);
}

TEST_F(Escolhas, TheFreightPrintsWhereTheCompanyHasAPriceOfTypeOneForTheCustomersTown) {
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_FRETE_NOTA = 0");
    testing_db::Cliente(t, 16, "MS", {{"RAZAO_SOCIAL", "OUTRO"}, {"CIDADE", "DOURADOS"}});
    t.Insert("KORVA_PEC.PRECO_FRETE", {{"ID_PRECO_FRETE", 2}, {"CODIGO_EMPRESA", 1}, {"CIDADE", "DOURADOS"}, {"TIPO_FRETE", "1"}});
    t.Insert("KORVA_PEC.PRECO_FRETE", {{"ID_PRECO_FRETE", 3}, {"CODIGO_EMPRESA", 4}, {"CIDADE", "CAMPO GRANDE"}, {"TIPO_FRETE", "1"}});
    auto docs = Imprime(layouts::quarvio::Forma::Quarvio, {kNotaCompleta});
    EXPECT_EQ(Em(docs.back(), 59, 19, 5), "25,50");
    t.Exec("DELETE FROM KORVA_PEC.PRECO_FRETE WHERE ID_PRECO_FRETE = 1");
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    docs = Imprime(layouts::quarvio::Forma::Quarvio, {kNotaCompleta});
    EXPECT_EQ(Em(docs.back(), 59, 19, 5), "0,00 ") << "prices of another company or town do not count";
}

}  // namespace
}  // namespace layouts_testes

namespace layouts_testes {
namespace {

TEST_F(Quarvio, SenvarasGuidelineListGoesBackToItsHeadingRowForTheNextColumn) {
    // Both weighed products sell below their guideline price: the first entry fills the
    // first list column (row 61), the second opens the next one, 27 columns on, under its
    // own heading on row 60. (The driver's line shares row 61 from column 5: the load goes
    // without one here.)
    t.Exec("UPDATE KORVA_VEN.ITEM_PRECO SET VALOR = 40 WHERE SEQUENCIAL_PRODUTO = 2");
    t.Exec("UPDATE KORVA_VEN.ROMANEIO SET CODIGO_MOTORISTA = NULL");
    auto docs = Imprime(layouts::quarvio::Forma::Senvara, {kNotaPessoa});
    const print::PrintDocument& d = docs.back();
    EXPECT_EQ(Em(d, 59, 5, 13), "Pauta Fiscal:");
    EXPECT_EQ(Em(d, 60, 5, 21), "Produto   Valor Pauta");
    EXPECT_EQ(Em(d, 60, 32, 21), "Produto   Valor Pauta");
    EXPECT_EQ(Em(d, 61, 5, 21), "   0101         21,50");
    EXPECT_EQ(Em(d, 61, 32, 21), "   0202         40,00");
    // Colvera's list takes four entries a column, from row 58 under its heading on row 57.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 2");
    docs = Imprime(layouts::quarvio::Forma::Colvera, {kNotaPessoa});
    EXPECT_EQ(Em(docs.back(), 57, 5, 21), "Produto   Valor Pauta");
    EXPECT_EQ(Em(docs.back(), 58, 5, 21), "   0101         21,50");
    EXPECT_EQ(Em(docs.back(), 59, 5, 21), "   0202         40,00");
}

TEST_F(Quarvio, TheGuidelineListTakesThePricesOfTheInstallationsTableOnly) {
    // Product 2 sells above its price in table 9; another table's higher price is not its.
    t.Insert("KORVA_VEN.ITEM_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 8}, {"SEQUENCIAL_PRODUTO", 2}, {"VALOR", 99.0}});
    t.Exec("UPDATE KORVA_VEN.ROMANEIO SET CODIGO_MOTORISTA = NULL");
    auto docs = Imprime(layouts::quarvio::Forma::Senvara, {kNotaPessoa});
    EXPECT_EQ(Em(docs.back(), 61, 5, 21), "   0101         21,50");
    // No second list column: nothing from column 32 of the heading's row and the entry's.
    EXPECT_EQ(core::Trim(Em(docs.back(), 60, 32, 21)), "");
    EXPECT_EQ(core::Trim(Em(docs.back(), 61, 32, 21)), "");
}

}  // namespace
}  // namespace layouts_testes

namespace layouts_testes {
namespace {

TEST_F(Quarvio, ThePlantFormsHoldFiveAndFourInstalmentsInTwoGroups) {
    for (int i = 1; i <= 6; ++i) {
        t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 100 + i}, {"NUMERO_TITULO", "3-" + std::to_string(i)},
                                              {"VALOR", 96.97}, {"DATA_VENCIMENTO", "1" + std::to_string(i) + "/04/2024"}});
        t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 100 + i}, {"SEQUENCIAL_PEDIDO", kNotaColvera},
                                                             {"SEQUENCIAL_NOTA_SAIDA", kNotaColvera}});
    }
    auto colvera = Imprime(layouts::quarvio::Forma::Colvera, {kNotaColvera});
    const print::PrintDocument& c = colvera.back();
    EXPECT_EQ(Em(c, 17, 12, 5) + " " + Em(c, 17, 79, 5) + " " + Em(c, 18, 12, 5) + " " + Em(c, 18, 79, 5) + " " + Em(c, 19, 79, 5),
              "501-1 501-2 501-3 501-4 501-5");
    EXPECT_EQ(core::Trim(Em(c, 19, 12, 5)), "");
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 3");
    auto senvara = Imprime(layouts::quarvio::Forma::Senvara, {kNotaColvera});
    const print::PrintDocument& s = senvara.back();
    EXPECT_EQ(Em(s, 18, 79, 5), "502-4");
    EXPECT_EQ(core::Trim(Em(s, 19, 79, 5)), "") << "senvara holds four";
}

}  // namespace
}  // namespace layouts_testes

namespace layouts_testes {
namespace {

// The statements that read a block of the run's notes at once, each with the column that
// names a row's note (the drivers' statement: its load list).
struct TLeituraDoBloco {
    const char* nome;
    const std::vector<std::string>* texto;
    const char* chave;
};

const TLeituraDoBloco kLeiturasDoBloco[] = {
    {"ProdutosDaRodada", &NotaSaida_sql::ProdutosDaRodada, "NOTA_DA_RODADA"},
    {"LinhasDaRodada", &NotaSaida_sql::LinhasDaRodada, "NOTA_DA_RODADA"},
    {"ParcelasDaRodada", &NotaSaida_sql::ParcelasDaRodada, "NOTA_DA_RODADA"},
    {"ObservacoesDaRodada", &NotaSaida_sql::ObservacoesDaRodada, "NOTA_DA_RODADA"},
    {"ResumoDaRodada", &NotaSaida_sql::ResumoDaRodada, "NOTA_DA_RODADA"},
    {"PautaDaRodada", &NotaSaida_sql::PautaDaRodada, "NOTA_DA_RODADA"},
    {"ClassificacoesDaRodada", &NotaSaida_sql::ClassificacoesDaRodada, "NOTA_DA_RODADA"},
    {"MotoristasDaRodada", &NotaSaida_sql::MotoristasDaRodada, "SEQUENCIAL_ROMANEIO"},
};

class LeiturasDoBloco : public NotasFixture {
protected:
    // The statement's rows for the block of these notes, each as its note (or load list)
    // and its values; a block is bound one note a bind, as the run binds it.
    std::multimap<std::int64_t, std::string> Le(const TLeituraDoBloco& l, const std::vector<std::int64_t>& bloco,
                                                const char* chave = nullptr) {
        std::string lista;
        for (std::size_t i = 0; i < bloco.size(); ++i) lista += (i ? ", :B" : ":B") + std::to_string(i);
        std::vector<std::string> texto = *l.texto;
        for (std::string& linha : texto)
            for (std::size_t p; (p = linha.find(":NOTAS_DO_BLOCO")) != std::string::npos;) linha.replace(p, 15, lista);
        auto q = NovaQuery(texto);
        for (std::size_t i = 0; i < bloco.size(); ++i) q->ParamByName("B" + std::to_string(i))->SetAsInteger(bloco[i]);
        if (db::Param* tabela = q->Params().FindParam("sequencial_tabela_preco")) tabela->SetAsInteger(9);
        q->Open();
        std::multimap<std::int64_t, std::string> linhas;
        for (; !q->Eof(); q->Next()) {
            std::string valores;
            for (int i = 0; i < q->FieldCount(); ++i) valores += q->Fields(i)->AsString() + "|";
            linhas.emplace(q->FieldByName(chave ? chave : l.chave)->AsInteger(), valores);
        }
        return linhas;
    }
};

// A block's statements answer its notes' rows and none of another note's: the run holds a
// block's reads, not those of every note in the database.
TEST_F(LeiturasDoBloco, EachStatementAnswersOnlyTheBlocksNotes) {
    const std::int64_t faturada = NotaComDescontos();
    // A waived ICMS of another note, which the SUFRAMA rows' branch reads.
    t.Insert("KORVA_MAT.NOTA_SAIDA_DESCONTO", {{"ID_NOTA_SAIDA_DESCONTO", 930}, {"SEQUENCIAL_NOTA_SAIDA", kNotaPessoa},
                                               {"TIPO", "IC"}, {"PERCENTUAL", 12}, {"VALOR", 12.5}});
    const std::vector<std::int64_t> todas = {kNotaCompleta, kNotaPessoa, kNotaColvera, kNotaSenvara,
                                             kNotaSuframa,  kNotaVencida, kNotaCheia,  faturada};
    std::map<std::int64_t, std::int64_t> romaneio;
    for (std::int64_t n : todas)
        romaneio[n] = t.Scalar("SELECT NVL(SEQUENCIAL_ROMANEIO, 0) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                               std::to_string(n)).Integer();
    for (const TLeituraDoBloco& l : kLeiturasDoBloco) {
        SCOPED_TRACE(l.nome);
        const auto inteiro = Le(l, todas);
        const auto chaveDe = [&](std::int64_t n) { return l.chave == std::string("SEQUENCIAL_ROMANEIO") ? romaneio[n] : n; };
        // Some block has another note's rows to leave out, or leaving them in would not show.
        ASSERT_TRUE(std::any_of(todas.begin(), todas.end(), [&](std::int64_t n) {
            return std::any_of(inteiro.begin(), inteiro.end(), [&](const auto& linha) { return linha.first != chaveDe(n); });
        })) << "the fixture shows no other note's rows";
        for (std::int64_t n : todas) {
            SCOPED_TRACE("the block of note " + std::to_string(n));
            const std::int64_t chave = chaveDe(n);
            std::multimap<std::int64_t, std::string> esperadas;
            auto [de, ate] = inteiro.equal_range(chave);
            esperadas.insert(de, ate);
            EXPECT_EQ(Le(l, {n}), esperadas);
        }
    }
}

// Of a block's notes, a note without remarks has no remark row, and the guideline prices are
// the bound table's, of the note's own products.
TEST_F(LeiturasDoBloco, RemarksAndGuidelinePricesAreOnlyTheNotesOwn) {
    const TLeituraDoBloco& observacoes = kLeiturasDoBloco[3];
    const TLeituraDoBloco& pauta = kLeiturasDoBloco[5];
    ASSERT_STREQ(observacoes.nome, "ObservacoesDaRodada");
    ASSERT_STREQ(pauta.nome, "PautaDaRodada");
    EXPECT_EQ(Le(observacoes, {kNotaCheia}).size(), 0u) << "the note has no remarks";
    EXPECT_EQ(Le(observacoes, {kNotaCompleta}).size(), 1u);
    // Another table's price of the same product; the note of 21 items has only product 1.
    t.Insert("KORVA_VEN.ITEM_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 8}, {"SEQUENCIAL_PRODUTO", 1}, {"VALOR", 99.0}});
    const auto precos = Le(pauta, {kNotaCheia}, "SEQUENCIAL_PRODUTO");
    ASSERT_EQ(precos.size(), 1u);
    EXPECT_EQ(precos.begin()->first, 1);
}

// A note's products entered out of the order of their codes, one code twice and a product
// without a code: in a run they come by code as the note's own statement orders them (none
// last), one code's items in the order they were entered, before the note's other rows (its
// discount and its load's seal).
TEST_F(LeiturasDoBloco, ARunsProductsComeInTheOrderOfTheNotesOwnStatement) {
    constexpr int kNota = 8;
    NotaDeItens(kNota, 0);
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 5}, {"DESCRICAO", "MIUDOS SEM CODIGO"}, {"UNIDADE", "KG"}});
    t.Insert("KORVA_MAT.NOTA_SAIDA_DESCONTO", {{"ID_NOTA_SAIDA_DESCONTO", 940}, {"SEQUENCIAL_NOTA_SAIDA", kNota},
                                               {"TIPO", "CO"}, {"PERCENTUAL", 1}, {"VALOR", 1}});
    int id = 8001;
    for (int produto : {3, 5, 1, 3, 2})
        t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", id++}, {"SEQUENCIAL_NOTA_SAIDA", kNota},
                                                  {"SEQUENCIAL_PRODUTO", produto}, {"QUANTIDADE", 1}, {"PESO", id - 8000},
                                                  {"VALOR_UNITARIO", 10}});
    const auto ordem = [](const std::vector<layouts::TLinha>& linhas, bool peso) {
        std::vector<std::string> o;
        for (const layouts::TLinha& l : linhas)
            o.push_back(l.Texto("ORDEM") + ":" + l.Texto("CODIGO_PRODUTO") + (peso ? ":" + l.Texto("PESO_LIQUIDO") : ""));
        return o;
    };
    const std::vector<std::string> esperada = {"1:0101:4", "1:0202:6", "1:0303:2", "1:0303:5", "1::3", "2::0", "3::0"};
    // The note's own statement orders by code only (one code's items in the server's order).
    EXPECT_EQ(ordem(layouts::Itens(kNota), false),
              (std::vector<std::string>{"1:0101", "1:0202", "1:0303", "1:0303", "1:", "2:", "3:"}))
        << "the note's own statement";
    const auto colunas = std::make_shared<const layouts::TLinha::TColunas>(
        layouts::TLinha::TColunas{{"SEQUENCIAL_NOTA_SAIDA", 0}, {"SEQUENCIAL_ROMANEIO", 1}});
    layouts::TLeiturasDaRodada leituras;
    leituras.Notas({layouts::TLinha(colunas, {db::Value(kNotaCompleta), db::Value(1)}),
                    layouts::TLinha(colunas, {db::Value(kNota), db::Value(1)})});
    leituras.Alcanca(1);
    const auto doBloco = leituras.Itens(kNota);
    ASSERT_TRUE(doBloco.has_value());
    EXPECT_EQ(ordem(*doBloco, true), esperada) << "the run's block";
}

}  // namespace
}  // namespace layouts_testes
