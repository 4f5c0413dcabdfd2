// Delivery receipts and the stub list: chunks of 13 lines printed twice, totals and titles
// on the last chunk only, which notes qualify, the dialog's choice, and key list 13.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "edoc/reports/Comprovantes.h"
#include "edoc/reports/U_eDoc_Impressao_Comprovantes.h"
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

// Stands in for the printer and keeps what each report delivers in memory. Both vectors grow by
// one entry per DeliverPdf call, so pdfs[i] belongs to titulos[i] until a test clears one of them.
struct ImpressoraComprovantes : print::PrintSink {
    std::vector<std::string> pdfs, titulos;
    // Reports must arrive as finished PDFs; one sent as a print::PrintDocument fails the running
    // test here instead of going unnoticed.
    void Deliver(const print::PrintDocument&, const Target&) override { ADD_FAILURE() << "not a report"; }
    void DeliverPdf(const std::string& pdf, const std::string& titulo, const Target&) override {
        pdfs.push_back(pdf);
        titulos.push_back(titulo);
    }
};

// Compares whole text runs, not substrings: "4" does not match "4,100" and "CORTE 1" does not
// match "CORTE 14". A sentence the PDF may split over several runs has to be joined first and
// searched with find.
bool Tem(const std::vector<std::string>& textos, const std::string& t) {
    for (const std::string& s : textos)
        if (s == t) return true;
    return false;
}

class Comprovantes : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so pdfs and titulos start out empty
    // and one test's deliveries cannot reach the next.
    testing_db::TestDatabase t;
    uitest::Robot robot;
    ImpressoraComprovantes impressora;

    // The baseline is company 1 with the payment receipt switched on. The other switches are left
    // out of this row, and a test that needs one updates the same row before it prints.
    void SetUp() override {
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO SUL LTDA"}});
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"IMPRIME_RECIBO_PGTO_ENTREGA", 1}});
    }

    // A note of `itens` lines; line i weighs 10.125 * i kg at 21.90 (the totals the
    // database keeps).
    void Nota(int id, int numero, int itens, const std::string& situacao = "A", int romaneio = 7) {
        // The note's own VALOR_TOTAL is a flat 100.00 whatever its lines add up to. The stubs show
        // this figure while the receipt totals come from the lines, so a report that took its
        // total from the wrong place would show.
        t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", id},
                                           {"CODIGO_EMPRESA", 1},
                                           {"NUMERO_DOCUMENTO", numero},
                                           {"SERIE", "1"},
                                           {"ESPECIE", "NFE"},
                                           {"SITUACAO", situacao},
                                           {"CHAVE_ACESSO", "5024031234567800019555001000000" + std::to_string(numero) + "10000000"},
                                           {"NOME_DEST", "MERCADO BOM PRECO LTDA"},
                                           {"CPF_CNPJ_DEST", "12.345.678/0001-95"},
                                           {"VALOR_TOTAL", 100.0}});
        // The order's key is the note's key plus 500. Keeping the two ranges apart lets the tests
        // tell whether key list 13 holds orders (501) or notes (1).
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", id},
                                          {"ID_NOTA_FISCAL", id},
                                          {"SEQUENCIAL_ROMANEIO", romaneio},
                                          {"SEQUENCIAL_PEDIDO", id + 500},
                                          {"CODIGO_CLIENTE", 9}});
        // The printed order number differs again from its key: note 1 has order key 501 and order
        // number 9001, the number expected on the stubs.
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", id + 500}, {"NUMERO_PEDIDO", 9000 + id}});
        for (int i = 1; i <= itens; ++i) {
            const double peso = 10.125 * i;
            char total[32];
            // The value starts from whole cents, not from peso * 21.9, because a product that ends
            // on half a cent may sit just below it in binary and round down.
            std::snprintf(total, sizeof total, "%.2f", double(Centavos(i)) / 100);
            t.Insert("KORVA_NFE.ITEM_NOTA", {{"ID_ITEM_NOTA", id * 100 + i},
                                             {"ID_NOTA_FISCAL", id},
                                             {"NUMERO_ITEM", i},
                                             {"CODIGO_PRODUTO", std::to_string(1000 + i)},
                                             {"DESCRICAO", "CORTE " + std::to_string(i)},
                                             {"UNIDADE_MEDIDA", "KG"},
                                             {"QUANTIDADE", peso},
                                             {"VALOR_UNITARIO", 21.9},
                                             {"VALOR_TOTAL", std::stod(total)}});
        }
    }

    // Line i's value in cents: 10125 * i thousandths of a kilo at 2190 cents, half up.
    static long long Centavos(int i) { return (10125LL * i * 2190 + 500) / 1000; }

    // QuebrasComprovante and imprimeComprovante take no note ids; the notes reach them through key
    // list 1. The list is emptied first so that an earlier selection does not add its notes to
    // this one, and this must run before either call.
    void Seleciona(const std::vector<int>& ids) {
        LimpaClausulaIn(1);
        for (int id : ids) InsereClausulaIn(1, Variant(double(id)));
    }
};

TEST_F(Comprovantes, ANoteOf27LinesGivesThreeChunksPrintedTwice) {
    Nota(1, 1235, 27);
    // The title is tied to the note through the relation row, by the key of the NOTA_SAIDA and not
    // by the note's number. Without that second insert there would be nothing to link "1235/1" to
    // this receipt.
    t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 70}, {"NUMERO_TITULO", "1235/1"}, {"VALOR", 321.45}});
    t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 70}, {"SEQUENCIAL_NOTA_SAIDA", 1}});
    Seleciona({1});
    const auto quebras = QuebrasComprovante(13);
    // 27 lines at 13 to a chunk fill two chunks and leave one line over, which takes a third.
    ASSERT_EQ(quebras.size(), 3u);
    struct Esperado {
        int quebra, inicio, fim;
    };
    // The ranges are cut in full steps of 13 and not trimmed to the note: the last runs to 39
    // although the lines end at 27.
    const std::vector<Esperado> esperadas = {{1, 1, 13}, {2, 14, 26}, {3, 27, 39}};
    for (std::size_t i = 0; i < esperadas.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(quebras[i].quebra, esperadas[i].quebra);
        // Each chunk carries the number of the last one, which is what lets a page print "Pag.
        // 1/3" and decide whether the totals belong on it.
        EXPECT_EQ(quebras[i].quebraFinal, 3);
        EXPECT_EQ(quebras[i].inicio, esperadas[i].inicio);
        EXPECT_EQ(quebras[i].fim, esperadas[i].fim);
    }

    imprimeComprovante(13, false, &impressora);
    ASSERT_EQ(impressora.pdfs.size(), 1u);
    const auto paginas = print::testing::InspectPdf(impressora.pdfs[0]);
    // Three chunks in two copies each make six pages, all inside a single delivered PDF.
    ASSERT_EQ(paginas.size(), 6u);
    // Worked out apart from the report: the sum of the 27 line totals.
    long long soma = 0;
    for (int i = 1; i <= 27; ++i) soma += Centavos(i);
    // Each line rounded to the cent before the sum: 83.816,81.
    char geral[32];
    // Builds the Brazilian form from cents: 8381681 gives 83, then 816, then 81. The thousands
    // group is written unconditionally, so this pattern suits totals from 1.000,00 to 999.999,99.
    std::snprintf(geral, sizeof geral, "%lld.%03lld,%02lld", soma / 100000, soma / 100 % 1000, soma % 100);
    const std::string valorGeral = geral;
    for (int p = 0; p < 6; ++p) {
        SCOPED_TRACE(p + 1);
        const auto& textos = paginas[p].texts;
        // The two copies of a chunk lie next to each other: page indexes 0 and 1 are chunk 1, 2
        // and 3 chunk 2, 4 and 5 chunk 3. An even index is therefore a first copy.
        const int quebra = p / 2 + 1;
        EXPECT_TRUE(Tem(textos, p % 2 == 0 ? "1a. Via" : "2a. Via"));
        EXPECT_TRUE(Tem(textos, "Pag. " + std::to_string(quebra) + "/3"));
        EXPECT_TRUE(Tem(textos, "RECIBO"));
        // The chunk's own lines: the first and last of its range.
        EXPECT_TRUE(Tem(textos, "CORTE " + std::to_string(esperadas[quebra - 1].inicio)));
        EXPECT_EQ(Tem(textos, "CORTE 14"), quebra == 2);
        const bool ultima = quebra == 3;
        EXPECT_EQ(Tem(textos, "Valor Geral:"), ultima);
        EXPECT_EQ(Tem(textos, valorGeral), ultima);
        EXPECT_EQ(Tem(textos, "27"), ultima);  // the item count of the totals
        // The row of dots appears on the chunks that are not the last, the reverse of the totals.
        EXPECT_EQ(Tem(textos, "..............."), !ultima);
        EXPECT_EQ(Tem(textos, "1235/1"), ultima);
    }
    // Key list 13 collected the receipts' order.
    EXPECT_EQ(reports_tests::Inteiro(t.Scalar("SELECT COUNT(DISTINCT NUMERO) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 13")),
              1);
    // 501 is the key Nota derives for the order of note 1 (1 + 500); a list filled with note keys
    // would give 1 here.
    EXPECT_EQ(reports_tests::Inteiro(t.Scalar("SELECT MIN(NUMERO) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 13")), 501);
}

// The lines of an invoiced note: by the kilo, the pieces of the invoice item (1 when it has
// none) and the note's kilos; by the box, the boxes and the invoice item's kilos; every line's
// value with its ICMS-ST. The payment receipt is for the total, with thousands points, and
// prints only for a company that collects on delivery.
TEST_F(Comprovantes, TheLinesFollowTheUnitAndThePaymentReceiptIsForTheTotal) {
    // The recipient's name here lacks the "LTDA" that the customer's record has, so the sentence
    // checked further down shows which of the two the receipt used.
    t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 3}, {"CODIGO_EMPRESA", 1}, {"NUMERO_DOCUMENTO", 1240},
                                       {"SERIE", "1"}, {"ESPECIE", "NFE"}, {"SITUACAO", "A"}, {"ORIGEM", "F"},
                                       {"NOME_DEST", "MERCADO BOM PRECO"}, {"VALOR_TOTAL", 35612.33}});
    // The receipt names the customer as registered.
    t.Insert("KORVA_VEN.CLIENTE",
             {{"CODIGO_CLIENTE", 9}, {"RAZAO_SOCIAL", "MERCADO BOM PRECO LTDA"}, {"CGC", "12.345.678/0001-95"}});
    t.Insert("KORVA_MAT.NOTA_SAIDA",
             {{"SEQUENCIAL_NOTA_SAIDA", 3}, {"ID_NOTA_FISCAL", 3}, {"SEQUENCIAL_PEDIDO", 503}, {"CODIGO_CLIENTE", 9}});
    t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO",
             {{"ID_ITEM_SAIDA_PRODUTO", 31}, {"SEQUENCIAL_NOTA_SAIDA", 3}, {"QUANTIDADE", 12}, {"PESO", 1523.45}});
    t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO",
             {{"ID_ITEM_SAIDA_PRODUTO", 33}, {"SEQUENCIAL_NOTA_SAIDA", 3}, {"QUANTIDADE", 4}, {"PESO", 96.3}});
    struct Linha {
        int item;
        db::Value origem;
        const char* unidade;
        double quantidade, unitario;
        db::Value st;
    };
    // An empty db::Value stands for null, both for a line without an invoice item and for one
    // without ICMS-ST. No VALOR_TOTAL is stored for these lines, so the expected values have to
    // come from quantity, unit price and tax.
    for (const Linha& l : std::vector<Linha>{{1, 31, "KG", 1523.45, 21.9, db::Value()},
                                             {2, db::Value(), "KG", 87.125, 18.4, 45.67},
                                             {3, 33, "CX", 4, 150, db::Value()}})
        t.Insert("KORVA_NFE.ITEM_NOTA", {{"ID_ITEM_NOTA", 300 + l.item}, {"ID_NOTA_FISCAL", 3}, {"NUMERO_ITEM", l.item},
                                         {"ID_ITEM_ORIGEM", l.origem}, {"CODIGO_PRODUTO", std::to_string(2000 + l.item)},
                                         {"DESCRICAO", "PRODUTO " + std::to_string(l.item)}, {"UNIDADE_MEDIDA", l.unidade},
                                         {"QUANTIDADE", l.quantidade}, {"VALOR_UNITARIO", l.unitario},
                                         {"VALOR_ICMS_ST", l.st}});
    Seleciona({3});
    imprimeComprovante(13, false, &impressora);
    ASSERT_EQ(impressora.pdfs.size(), 1u);
    auto paginas = print::testing::InspectPdf(impressora.pdfs[0]);
    ASSERT_EQ(paginas.size(), 2u);
    const auto& textos = paginas[0].texts;
    // 1523.450 kg x 21.90 = 33363.555 -> 33.363,56; 87.125 kg x 18.40 = 1603.10, + 45.67 ST = 1648.77;
    // 4 boxes x 150.00 = 600.00; 35.612,33 in all; 12 + 1 + 4 pieces, 1706.875 kg.
    for (const char* esperado : {"12", "1.523,450", "33.363,56", "1", "87,125", "45,67", "1.648,77", "4", "96,300",
                                 "600,00", "17", "1.706,875", "35.612,33", "RECIBO", "NFE 1240 - FRIGORIFICO SUL LTDA"})
        EXPECT_TRUE(Tem(textos, esperado)) << esperado;
    EXPECT_FALSE(Tem(textos, "1.603,10"));  // the ST is in the line's value
    std::string corrido;
    // The sentence may be broken into several text runs where it wraps, so the runs are joined
    // with spaces before searching.
    for (const std::string& s : textos) corrido += s + " ";
    EXPECT_NE(corrido.find("Recebemos de MERCADO BOM PRECO LTDA (12.345.678/0001-95) a importância de R$ 35.612,33"),
              std::string::npos)
        << corrido;

    // A company that does not collect on delivery prints no receipt at the foot.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_RECIBO_PGTO_ENTREGA = 0");
    // Key list 1 still holds note 3, so no new selection is needed; the second print is appended
    // to the sink as pdfs[1].
    imprimeComprovante(13, false, &impressora);
    ASSERT_EQ(impressora.pdfs.size(), 2u);
    paginas = print::testing::InspectPdf(impressora.pdfs[1]);
    ASSERT_EQ(paginas.size(), 2u);
    for (const auto& p : paginas) {
        EXPECT_FALSE(Tem(p.texts, "RECIBO"));
        for (const std::string& s : p.texts) EXPECT_EQ(s.find("Recebemos de"), std::string::npos) << s;
        EXPECT_TRUE(Tem(p.texts, "35.612,33"));  // the total still prints
    }
}

// A barbecue kit of 10,5 kg at 30,00 with 12,34 of ICMS-ST, its boxes 4,5 kg of picanha
// (2 boxes) and 6 kg of fraldinha (3 boxes), beside a plain line of 87,125 kg at 18,40.
struct Kit {
    // The constructor does all the work by inserting the rows; the object keeps no state, and the
    // tests that create one never read it afterwards.
    explicit Kit(testing_db::TestDatabase& t) {
        t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 4}, {"CODIGO_EMPRESA", 1}, {"NUMERO_DOCUMENTO", 1250},
                                           {"SERIE", "1"}, {"ESPECIE", "NFE"}, {"SITUACAO", "A"}, {"ORIGEM", "F"},
                                           {"NOME_DEST", "CHURRASCARIA GAUCHA LTDA"}, {"CPF_CNPJ_DEST", "12.345.678/0001-95"}});
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 4}, {"ID_NOTA_FISCAL", 4}, {"SEQUENCIAL_PEDIDO", 504}});
        t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", 41}, {"SEQUENCIAL_NOTA_SAIDA", 4},
                                                  {"SEQUENCIAL_PRODUTO", 50}, {"QUANTIDADE", 1}, {"PESO", 10.5}});
        t.InsertRows("KORVA_MAT.PRODUTO", {{{"SEQUENCIAL_PRODUTO", 50}, {"CODIGO_PRODUTO", "5000"}, {"DESCRICAO", "KIT CHURRASCO"}, {"UNIDADE", "KG"}},
                                           {{"SEQUENCIAL_PRODUTO", 60}, {"CODIGO_PRODUTO", "6000"}, {"DESCRICAO", "PICANHA"}, {"UNIDADE", "KG"}},
                                           {{"SEQUENCIAL_PRODUTO", 61}, {"CODIGO_PRODUTO", "6100"}, {"DESCRICAO", "FRALDINHA"}, {"UNIDADE", "KG"}}});
        // The composition says one of each component, but the kilos and box counts expected on the
        // receipt come from the packed boxes below.
        t.InsertRows("KORVA_VEN.COMPOSICAO", {{{"SEQUENCIAL_PRODUTO", 50}, {"SEQUENCIAL_PRODUTO_FILHO", 60}, {"QUANTIDADE", 1}},
                                              {{"SEQUENCIAL_PRODUTO", 50}, {"SEQUENCIAL_PRODUTO_FILHO", 61}, {"QUANTIDADE", 1}}});
        // The box weights add up to the kit's: 2.1 + 2.4 = 4.5 and 1.9 + 2.0 + 2.1 = 6.0, together
        // 10.5. If they did not, the components at the kit's price would no longer add up to the
        // kit line.
        const struct {
            int id, produto;
            double peso;
        } caixas[] = {{1, 60, 2.1}, {2, 60, 2.4}, {3, 61, 1.9}, {4, 61, 2.0}, {5, 61, 2.1}};
        for (const auto& c : caixas)
            t.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE", {{"ID_ITEM_PEDIDO_LOTE", c.id}, {"SEQUENCIAL_ITEM_PEDIDO", 5041},
                                                    {"SEQUENCIAL_PRODUTO", c.produto}, {"PESO", c.peso}, {"QUANTIDADE", 1},
                                                    {"ID_ITEM_SAIDA_PRODUTO", 41}});
        t.InsertRows("KORVA_NFE.ITEM_NOTA", {{{"ID_ITEM_NOTA", 401}, {"ID_NOTA_FISCAL", 4}, {"NUMERO_ITEM", 1},
                                              {"ID_ITEM_ORIGEM", 41}, {"CODIGO_PRODUTO", "5000"}, {"DESCRICAO", "KIT CHURRASCO"},
                                              {"UNIDADE_MEDIDA", "KG"}, {"QUANTIDADE", 10.5}, {"VALOR_UNITARIO", 30},
                                              {"VALOR_ICMS_ST", 12.34}},
                                             {{"ID_ITEM_NOTA", 402}, {"ID_NOTA_FISCAL", 4}, {"NUMERO_ITEM", 2},
                                              {"CODIGO_PRODUTO", "2002"}, {"DESCRICAO", "COSTELA"}, {"UNIDADE_MEDIDA", "KG"},
                                              {"QUANTIDADE", 87.125}, {"VALOR_UNITARIO", 18.4}}});
    }
};

// Joins the runs in the order the PDF yields them, so a test can search for text that spans runs
// or compare the positions of two texts.
std::string Corrido(const std::vector<std::string>& textos) {
    std::string s;
    for (const std::string& t : textos) s += t + " ";
    return s;
}

// A company that shows composite products by their components prints the kit as its
// picanha and fraldinha at the kit's price (the ST once, on the first), so the receipt still
// adds up to the note; another prints the kit line as it stands.
TEST_F(Comprovantes, CompositeProductsShowTheirComponentsWhereTheCompanyAsks) {
    Kit kit(t);
    Seleciona({4});
    const struct {
        int exibe;
        std::vector<const char*> presentes, ausentes;
    } casos[] = {
        // 4,5 x 30 + 12,34 = 147,34; 6 x 30 = 180,00; 87,125 x 18,40 = 1.603,10; 1.930,44 in all.
        {1, {"PICANHA", "FRALDINHA", "4,500", "6,000", "147,34", "180,00", "1.603,10", "1.930,44", "3"},
         {"KIT CHURRASCO", "327,34"}},
        // 10,5 x 30 + 12,34 = 327,34; the same 1.930,44.
        {0, {"KIT CHURRASCO", "10,500", "327,34", "1.603,10", "1.930,44", "2"}, {"PICANHA", "FRALDINHA"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.exibe);
        // The setting changes between two prints in the same process, so the report has to read it
        // on each call; a value kept from the first pass would fail the second.
        t.Exec("UPDATE KORVA_VEN.PARAMETROS SET EXIBE_PROD_PAI_COMPOSICAO = " + std::to_string(c.exibe));
        // Emptied so that index 0 is this pass's PDF. The titles are left to grow, as this test
        // does not read them.
        impressora.pdfs.clear();
        imprimeComprovante(13, false, &impressora);
        ASSERT_EQ(impressora.pdfs.size(), 1u);
        const auto paginas = print::testing::InspectPdf(impressora.pdfs[0]);
        ASSERT_EQ(paginas.size(), 2u);
        const auto& textos = paginas[0].texts;
        for (const char* e : c.presentes) EXPECT_TRUE(Tem(textos, e)) << e;
        for (const char* e : c.ausentes) EXPECT_FALSE(Tem(textos, e)) << e;
        EXPECT_NE(Corrido(textos).find("a importância de R$ 1.930,44"), std::string::npos);
    }
}

// The components are the receipt's lines: a note of 13 lines whose kit opens into two needs
// a second chunk, or its last line would never print.
TEST_F(Comprovantes, ComponentLinesCountInTheChunks) {
    Kit kit(t);
    for (int i = 3; i <= 13; ++i)
        t.Insert("KORVA_NFE.ITEM_NOTA", {{"ID_ITEM_NOTA", 400 + i}, {"ID_NOTA_FISCAL", 4}, {"NUMERO_ITEM", i},
                                         {"CODIGO_PRODUTO", std::to_string(3000 + i)}, {"DESCRICAO", "CORTE " + std::to_string(i)},
                                         {"UNIDADE_MEDIDA", "KG"}, {"QUANTIDADE", 10}, {"VALOR_UNITARIO", 20}});
    Seleciona({4});
    // With the kit printed as one line the note just fits. Opened into two components it has 14
    // lines, and the same call must then return two chunks.
    EXPECT_EQ(QuebrasComprovante(13).size(), 1u);
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET EXIBE_PROD_PAI_COMPOSICAO = 1");
    const auto quebras = QuebrasComprovante(13);
    ASSERT_EQ(quebras.size(), 2u);
    EXPECT_EQ(quebras[1].quebraFinal, 2);
    imprimeComprovante(13, false, &impressora);
    ASSERT_EQ(impressora.pdfs.size(), 1u);
    const auto paginas = print::testing::InspectPdf(impressora.pdfs[0]);
    ASSERT_EQ(paginas.size(), 4u);
    EXPECT_TRUE(Tem(paginas[2].texts, "CORTE 13"));
}

// For a company that prints traceability, the slaughter records behind the receipts' boxes
// follow the receipts on pages of their own: per animal and product, by customer and
// slaughter sequence, the kilos at the order line's price.
TEST_F(Comprovantes, TraceabilityFollowsTheReceiptsWhereTheCompanyAsks) {
    Kit kit(t);
    // Kit records only the order's key, 504. The traceability page also needs the order, its
    // customer and the order line's price, so those rows are added here.
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 504}, {"CODIGO_EMPRESA", 1}, {"CODIGO_CLIENTE", 9}});
    t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 9}, {"RAZAO_SOCIAL", "CHURRASCARIA GAUCHA LTDA"}});
    t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 5041}, {"SEQUENCIAL_PEDIDO", 504},
                                       {"SEQUENCIAL_PRODUTO", 50}, {"VALOR_UNITARIO", 30}});
    // The sequences run against the keys: key 1 is sequence 117 and key 2 is 112. Sorting by key
    // would put 117 first and fail the order check below.
    t.InsertRows("KORVA_PEC.ABATE", {{{"ID_ABATE", 1}, {"SEQUENCIA_ABATE", 117}, {"ESPECIE", "BOVINO"},
                                      {"DATA_ABATE", core::EncodeDate(2026, 12, 10)}},
                                     {{"ID_ABATE", 2}, {"SEQUENCIA_ABATE", 112}, {"ESPECIE", "BOVINO"},
                                      {"DATA_ABATE", core::EncodeDate(2026, 12, 10)}}});
    // Picanha boxes 1 and 2 and fraldinha box 3 from animal 117, fraldinha boxes 4 and 5 from 112.
    for (const auto& [lote, abate] : std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 2}})
        t.Insert("KORVA_PCP.LOTE_ENTRADA", {{"ID_LOTE_ENTRADA", lote}, {"ID_ITEM_PEDIDO_LOTE", lote}, {"ID_ABATE", abate}});
    Seleciona({4});
    for (int imprime : {0, 1}) {
        SCOPED_TRACE(imprime);
        t.Exec("UPDATE KORVA_VEN.PARAMETROS SET IMP_RASTREAB_COMPROV_ENTREGA = " + std::to_string(imprime));
        // Printing collects orders in key list 13, so it is emptied before each pass; the second
        // pass then works from what its own receipts collect.
        t.Exec("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 13");
        impressora.pdfs.clear();
        imprimeComprovante(13, false, &impressora);
        ASSERT_EQ(impressora.pdfs.size(), 1u);
        const auto paginas = print::testing::InspectPdf(impressora.pdfs[0]);
        // The traceability page comes once, after both copies of the receipt: three pages, not
        // four.
        ASSERT_EQ(paginas.size(), imprime ? 3u : 2u);
        if (!imprime) continue;
        const auto& textos = paginas[2].texts;
        EXPECT_TRUE(Tem(textos, "RASTREABILIDADE"));
        EXPECT_TRUE(Tem(textos, "CHURRASCARIA GAUCHA LTDA"));
        EXPECT_FALSE(Tem(textos, "RECIBO"));
        // 112: fraldinha 2,0 + 2,1 = 4,1 kg x 30 = 123,00; 117: fraldinha 1,9 kg = 57,00 and
        // picanha 4,5 kg = 135,00.
        const std::string corrido = Corrido(textos);
        const auto a112 = corrido.find("112"), a117 = corrido.find("117");
        // These checks must stop the test. npos is the largest possible position, so a missing 117
        // would otherwise satisfy the comparison that follows.
        ASSERT_NE(a112, std::string::npos);
        ASSERT_NE(a117, std::string::npos);
        EXPECT_LT(a112, a117);
        for (const char* e : {"4,100", "123,00", "1,900", "57,00", "4,500", "135,00", "10/12/2026", "BOVINO"})
            EXPECT_TRUE(Tem(textos, e)) << e;
    }
}

TEST_F(Comprovantes, OnlyAuthorisedCancelledContingencyOrNonFiscalNotesPrint) {
    // Just note 1 exists in the database. Notes 2 and 3 of the last case live in the list passed
    // in, which is enough for the dialog's check to name them.
    Nota(1, 1235, 2);
    struct Caso {
        const char* nome;
        std::vector<TNotaComprovante> notas;
        std::string aviso;  // empty: the dialog opens
    };
    // Status "D" alone is refused, but passes with 5 in the fourth field or true in the fifth. In
    // the last case one note is authorised, yet the two others keep the dialog from opening for
    // the whole selection, and the warning names just those two.
    const std::vector<Caso> casos = {
        {"nenhuma", {}, "Nenhum Documento Selecionado para Impressão do Comprovante!"},
        {"autorizada", {{1, "1235", "A", 1, false}}, ""},
        {"cancelada", {{1, "1235", "C", 1, false}}, ""},
        {"contingência", {{1, "1235", "D", 5, false}}, ""},
        {"sem validade fiscal", {{1, "1235", "D", 1, true}}, ""},
        {"duas em digitação",
         {{1, "1235", "A", 1, false}, {2, "1236", "D", 1, false}, {3, "1238", "P", 1, false}},
         "Os Documentos 1236, 1238 não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        int dialogos = 0;
        // The handler has to be in place before the call, because a modal dialog does not return
        // control until it is closed. It leaves through B_Sair, so nothing is printed.
        robot.OnModal("TF_eDoc_Impressao_Comprovantes", [&](ui::Form& f) {
            ++dialogos;
            robot.Click(robot.Get<ui::Control>(f, "B_Sair"));
        });
        if (!c.aviso.empty()) robot.ExpectMessage(ui::mtWarning, c.aviso);
        ImprimeComprovantes(ui::Application, c.notas, &impressora);
        EXPECT_EQ(dialogos, c.aviso.empty() ? 1 : 0);
        // The handler holds a reference to dialogos, which ends with this pass. Dropping it also
        // keeps an unused handler or expected message from carrying over into the next case.
        robot.ForgetExpectations();
    }
    EXPECT_TRUE(impressora.pdfs.empty());
}

TEST_F(Comprovantes, BothBoxesPrintTheStubsAfterTheReceipts) {
    // The two notes get different romaneios, 7 and 8, so the stub list has to show both numbers.
    Nota(1, 1235, 3, "A", 7);
    Nota(2, 1236, 1, "A", 8);
    Seleciona({1, 2});
    robot.OnModal("TF_eDoc_Impressao_Comprovantes", [&](ui::Form& f) {
        auto& d = static_cast<TF_eDoc_Impressao_Comprovantes&>(f);
        EXPECT_TRUE(d.cbxComprovanteEntrega->Checked());
        EXPECT_TRUE(d.cbxRelacaoCanhotos->Checked());
        // Both boxes start checked, so one click on each clears them and brings up the warning
        // about having chosen nothing.
        robot.Click(*d.cbxComprovanteEntrega);
        robot.Click(*d.cbxRelacaoCanhotos);
        robot.ExpectMessage(ui::mtWarning, "Não foi selecionado uma opção para impressão!");
        robot.Click(*d.B_Imprime);
        // mrNone means the dialog is still open after the warning, so the user can correct the
        // choice; the same dialog then prints once both boxes are checked again.
        EXPECT_EQ(f.ModalResult(), ui::mrNone);
        robot.Click(*d.cbxComprovanteEntrega);
        robot.Click(*d.cbxRelacaoCanhotos);
        robot.Click(*d.B_Imprime);
    });
    ImprimeComprovantes(ui::Application, {{1, "1235", "A", 1, false}, {2, "1236", "A", 1, false}}, &impressora);
    // One click on B_Imprime makes two separate deliveries, and comparing the whole vector fixes
    // both their number and their order.
    ASSERT_EQ(impressora.titulos, (std::vector<std::string>{"Comprovante de Entrega", "Relação de Canhotos"}));
    // Key list 13 holds the notes now, no longer the orders.
    EXPECT_EQ(reports_tests::Inteiro(
                  t.Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 13 AND NUMERO IN (1, 2)")),
              2);
    // Together with the count above, this shows that the list holds exactly keys 1 and 2: orders
    // 501 and 502 left over from the receipts would raise the total to 4.
    EXPECT_EQ(reports_tests::Inteiro(t.Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 13")), 2);
    const auto canhotos = print::testing::InspectPdf(impressora.pdfs[1]);
    // The stubs of both notes share one page, unlike the receipts, which print in two copies.
    ASSERT_EQ(canhotos.size(), 1u);
    const auto& textos = canhotos[0].texts;
    // 9001 and 9002 are the order numbers Nota builds from ids 1 and 2, and 100,00 is the stored
    // total of the note, not the sum of its lines.
    for (const char* esperado : {"Romaneio:", "7", "8", "NF-e", "SÉRIE : 1", "No. 1235", "No. 1236",
                                 "DATA DE RECEBIMENTO", "IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR", "PEDIDO:", "9001", "9002",
                                 "R$", "100,00"})
        EXPECT_TRUE(Tem(textos, esperado)) << esperado;
}

}  // namespace
