// Tomazela ostinga's standalone invoice: its cells on the fixture's invoices, the amount in
// words and the instalments, the body of 32 lines a form carried over, and the recording
// once the job printed.
#include "layouts/nota_avulsa/Tomazela.h"
#include "layouts/tests/AvulsaFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "shell/GlobalTexto.h"

namespace layouts_testes {
namespace {

class AvulsaTomazela : public FormaAvulsa {
protected:
    const print::PrintDocument& Imprime(const std::vector<int>& notas) {
        return Roda(&ImprimeNotaAvulsaTomazelaOstinga, notas);
    }
};

TEST_F(AvulsaTomazela, TheFormPrintsItsCellsAndRecordsItsInvoicesOnceTheyPrinted) {
    const print::PrintDocument& d = Imprime({kAvulsaColvera, kAvulsaEstrangeira});
    ASSERT_EQ(impressao.Sink().Documents().size(), 1u);
    // Both invoices fit on one form, so page 0 is the first one's and page 1 the foreign
    // customer's; the calls below that give no page read page 0.
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(impressao.Policy().SetupsAsked().size(), 1u);
    Goldens("avulsa_tomazela", d);
    EXPECT_EQ(Em(d, 3, 107, 2) + "|" + Em(d, 3, 147, 6) + "|" + Em(d, 83, 147, 6), "XX|004101|004101");
    // Column 41 comes out blank: the description is cut after 40 characters, in the middle of a
    // word.
    EXPECT_EQ(Em(d, 9, 1, 41) + "|" + Em(d, 9, 62, 5), "VENDA DE PRODUÇÃO DO ESTABELECIMENTO FRI |5.101");
    EXPECT_EQ(Em(d, 12, 1, 28) + "|" + Em(d, 12, 112, 18) + "|" + Em(d, 12, 142, 10),
              "510 - ACOUGUE BOA CARNE LTDA|11.222.333/0001-81|13/03/2024");
    EXPECT_EQ(Em(d, 16, 107, 12) + "|" + Em(d, 16, 142, 8), "110042490114|10:00:00") << "the server's time";
    EXPECT_EQ(core::TrimRight(Em(d, 19, 17, 80)), "SEISCENTOS E SETENTA E UM REAIS E OITENTA E QUATRO CENTAVOS");
    // Rows 18 and 20 hold the first and third of three instalments. They have to add up to the
    // invoice: 671,84 less 223,95 and 223,94 leaves 223,95 for the second.
    EXPECT_EQ(Em(d, 18, 107, 6) + "|" + Em(d, 18, 130, 10) + "|" + Em(d, 18, 149, 10) + "|" + Em(d, 20, 149, 10),
              "4101-1|12/04/2024|    223,95|    223,94");
    // By hand: 12,345 kg x 19,90 = 245,67 at 12 % ICMS, from row 24.
    EXPECT_EQ(Em(d, 24, 1, 8) + "|" + Em(d, 24, 10, 24) + "|" + Em(d, 24, 66, 1) + "|" + Em(d, 24, 73, 3) + "|" +
                  Em(d, 24, 79, 2) + "|" + Em(d, 24, 85, 8),
              "    0101|PICANHA BOVINA RESFRIADA|A|000|KG|0012,345");
    EXPECT_EQ(Em(d, 24, 104, 10) + "|" + Em(d, 24, 136, 10) + "|" + Em(d, 24, 150, 4) + "|" + Em(d, 24, 157, 3),
              "   19,9000|    245,67|12,0|0,0");
    EXPECT_EQ(Em(d, 25, 10, 31), "ALCATRA BOVINA EMBALADA A VACUO");
    // The service of 168 characters in pieces of 45, each a body line.
    EXPECT_EQ(Em(d, 26, 10, 45), "SERVICO DE DESOSSA, TOALETE E PORCIONAMENTO D");
    // Three full pieces take 3 x 45 = 135 characters on rows 26 to 28 and leave 168 - 135 = 33 for
    // row 29.
    EXPECT_EQ(Em(d, 29, 10, 33), "NTO EM CAIXAS DE PAPELAO ONDULADO") << "the last 33";
    EXPECT_EQ(core::TrimRight(Linha(d, 30)), "      ENTREGAR PELA MANHÃ PORTARIA 2 - DOCA 4");
    EXPECT_EQ(Em(d, 31, 11, 52), "BASE DE CALCULO REDUZIDA CONFORME DECRETO 9.999/2024");
    EXPECT_EQ(Em(d, 32, 11, 81), "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 35,00");
    // 521,84 and the service's 150,00 make 671,84, so the freight of 35,00 named in the clause on
    // row 32 is in neither the box nor the total.
    EXPECT_EQ(Em(d, 59, 82, 4) + "|" + Em(d, 59, 150, 6) + "|" + Em(d, 61, 17, 4) + "|" + Em(d, 61, 150, 6),
              "0,00|521,84|0,00|671,84")
        << "CIF: no freight in the box";
    EXPECT_EQ(Em(d, 64, 3, 9) + "|" + Em(d, 64, 101, 1) + "|" + Em(d, 68, 5, 2) + "|" + Em(d, 68, 123, 10),
              "O PROPRIO|1|18|     22,85");
    EXPECT_EQ(core::TrimRight(Em(d, 71, 3, 80)), "MERCADORIA PRODUZIDA POR QUARVIO COLVERA SIF");
    EXPECT_EQ(Em(d, 72, 3, 70) + "|" + core::Trim(Linha(d, 73)),
              "PEDIDO 7201 DO CLIENTE - CONFERIR OS LACRES NA ENTREGA. MERCADORIA INS|PECIONADA.");
    EXPECT_EQ(Em(d, 83, 35, 37) + "|" + Em(d, 83, 100, 19), "Cliente: 510 - ACOUGUE BOA CARNE LTDA|Valor Total: 671,84");
    // The foreign customer's: the literal document and "ISENTO", FOB freight in the box.
    EXPECT_EQ(Em(d, 12, 112, 18, 1) + "|" + Em(d, 16, 107, 6, 1) + "|" + Em(d, 61, 17, 5, 1),
              "00.000.000/0000-00|ISENTO|20,00");
    EXPECT_EQ(Em(d, 64, 107, 7, 1) + "|" + core::Trim(Linha(d, 27, 1)), "HTR4B56|") << "no freight line";
    // Both invoices stood at G before the run; the recording after the print turns them to I.
    EXPECT_EQ(Estado(kAvulsaColvera) + Estado(kAvulsaEstrangeira), "II");
    // The instalments take the invoice's number as their prefix, and the company's series is moved
    // from the fixture's 500 up to 4102.
    EXPECT_EQ(TitulosDe(kAvulsaColvera) + " " + Sequencia(4), "4101-1,4101-2,4101-3 4102");
}

TEST_F(AvulsaTomazela, ThirtyTwoBodyLinesAFormThenTheAmountGoesOn) {
    struct Caso {
        int itens;
        int descricaoLonga;  // the item (from 1) described in 50 characters, 0: none
        int paginas;
        const char* carregado;  // on row 56 of the first form
        const char* linha25;    // the second form's row 25 from column 10
        const char* linha55;    // the first form's last body row from column 10
    } casos[] = {
        {32, 0, 1, "", "", "PICANHA"},
        {33, 0, 2, "320,00", "PICANHA", "PICANHA"},
        // The item's second piece breaks: the amount carried includes it.
        {32, 32, 2, "320,00", "XXXXX", "PICANHA"},
        // The 31st item's second piece fills the form; the 32nd opens the next, not carried.
        {32, 31, 2, "310,00", "PICANHA", "XXXXX"},
    };
    int seq = 700;
    // Body rows run from 24 to 55. With item 32 in two pieces, its first stands on row 55 and the
    // second opens the next form, with all 32 x 10,00 = 320,00 carried. With item 31 in two
    // pieces, they fill rows 54 and 55, so 31 x 10,00 = 310,00 is carried and item 32 waits.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.itens) + " " + std::to_string(c.descricaoLonga));
        ++seq;
        Avulsa(seq, 4, 4000 + seq, c.itens);
        // RPAD fills exactly one piece of 45, so XXXXX becomes a second one. Item keys count from
        // the invoice's key times 100: item 32 of invoice 703 is 70331.
        if (c.descricaoLonga)
            t.Exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = RPAD('PICANHA', 45, ' ') || 'XXXXX' "
                   "WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = " + std::to_string(seq * 100 + c.descricaoLonga - 1));
        const print::PrintDocument& d = Imprime({seq});
        ASSERT_EQ(static_cast<int>(d.pages.size()), c.paginas);
        EXPECT_EQ(Em(d, 55, 10, static_cast<int>(std::string(c.linha55).size()), 0), c.linha55);
        if (c.paginas == 1) {
            // A form filled to its last row is no reason to carry over: 32 lines leave row 56
            // empty.
            EXPECT_EQ(core::Trim(Linha(d, 56, 0)), "");
            continue;
        }
        EXPECT_EQ(core::TrimRight(Em(d, 56, 10, 60, 0)), std::string("A TRANSPORTAR....           ") + c.carregado);
        // The totals of a form that goes on are masked by asterisks, eight in each of the two
        // boxes read here; the sums stand on the last form.
        EXPECT_EQ(Em(d, 59, 17, 8, 0) + Em(d, 68, 150, 8, 0), std::string(16, '*'));
        EXPECT_EQ(Em(d, 83, 147, 6, 0) + Em(d, 3, 147, 6, 1) + Em(d, 83, 147, 6, 1), "00" + std::to_string(4000 + seq) +
                                                                                      "00" + std::to_string(4000 + seq) +
                                                                                      "00" + std::to_string(4000 + seq))
            << "both number boxes on both forms";
        EXPECT_EQ(core::TrimRight(Em(d, 24, 10, 60, 1)), std::string("DE TRANSPORTE....           ") + c.carregado);
        // The amount brought takes the first body row, so the body goes on from row 25.
        EXPECT_EQ(Em(d, 25, 10, static_cast<int>(std::string(c.linha25).size()), 1), c.linha25);
        EXPECT_EQ(core::Trim(Em(d, 18, 100, 60, 1)), "") << "no amount in words nor instalments again";
        // The last form totals the whole invoice, not its own lines: 33 items give 330,00 although
        // one item stands here.
        EXPECT_EQ(core::Trim(Em(d, 61, 150, 10, 1)), core::FormatFloat("0", 10.0 * c.itens) + ",00");
    }
}

TEST_F(AvulsaTomazela, SevenInstalmentsAndTheAmountInWordsInPiecesOf80) {
    // An invoice without body lines, so that row 24 (also the first body row) shows the seventh.
    Avulsa(710, 4, 4710, 0);
    std::vector<std::pair<std::string, double>> titulos;
    // Eight instalments against seven rows: number k prints on row 17 + k, so the seventh is on
    // row 24 and an eighth would land on row 25, which has to stay blank.
    for (int k = 1; k <= 8; ++k) titulos.push_back({"710-" + std::to_string(k), 10.0 * k});
    TrocaTitulos(710, titulos);
    const print::PrintDocument& d = Imprime({710});
    for (int k = 1; k <= 7; ++k) {
        // The box shows the invoice's 4710 before the order, not the 710 under which the
        // instalment is stored.
        EXPECT_EQ(Em(d, 17 + k, 107, 6) + "|" + Em(d, 17 + k, 149, 10), "4710-" + std::to_string(k) + "|" +
                                                                            AlinhaDireita(std::to_string(10 * k) + ",00", 10))
            << k;
    }
    EXPECT_EQ(core::Trim(Em(d, 25, 100, 60)), "") << "no eighth";
    struct Caso {
        double valor;
        std::vector<std::string> pedacos;
    } casos[] = {
        {3, {"TRES REAIS"}},
        {1234567.89, {"UM MILHAO DUZENTOS E TRINTA E QUATRO MIL QUINHENTOS E SESSENTA E SETE REAIS E OI",
                      "TENTA E NOVE CENTAVOS"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        // Comparing whole vectors also fixes the count of pieces: the text is cut after exactly 80
        // characters, inside OITENTA, and a short one is not padded.
        EXPECT_EQ(layouts::avulsa::tomazela::Extenso(c.valor), c.pedacos);
    }
    EXPECT_EQ(layouts::avulsa::tomazela::Extenso(777777777777.77).size(), 3u) << "as many pieces as the text takes";
}

}  // namespace
}  // namespace layouts_testes
