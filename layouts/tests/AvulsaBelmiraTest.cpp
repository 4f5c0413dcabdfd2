// The belmira group's standalone invoices: each form's cells on the fixture's invoices, the
// body carried over further forms with its running total, belmira's text lines, tessaro's
// due dates, the route of company 6 and the recording once the job printed.
#include "layouts/nota_avulsa/Belmira.h"
#include "layouts/tests/AvulsaFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"

namespace layouts_testes {
namespace {

using Entrada = void (*)(ui::Component*, print::TRDprint*);

// Fixture for the three entry points of the group, which share the signature Entrada and so can be
// handed to one helper. The base class supplies the invoices, the database t, the robot and the
// print job; this class adds a number sequence for company 6 and a helper that confirms the
// set-up.
class AvulsaBelmira : public FormaAvulsa {
protected:
    void SetUp() override {
        FormaAvulsa::SetUp();
        // Inserted after the base SetUp, so that company 6, whose selections go to tessaro's form,
        // has a sequence row when its invoices are recorded.
        t.Insert("KORVA_MAT.NOTA_SAIDA_SEQUENCIA", {{"CODIGO_EMPRESA", 6}, {"SEQUENCIA_NOTA", 600}});
    }
    // The answer to the set-up is queued before the run because the run is what consumes it. The
    // result is a reference, so finish the checks on one document before printing the next.
    const print::PrintDocument& Imprime(Entrada entrada, const std::vector<int>& notas) {
        robot.ExpectPrintSetup(true);
        return Roda(entrada, notas);
    }
};

// Cells are read as Em(document, row, column, width, page), pages counted from 0 and page 0 when
// left out. A read returns blanks too, so an expected string fixes the alignment as well as the
// text.
TEST_F(AvulsaBelmira, BelmirasFormPrintsItsCellsAndRecordsItsInvoicesOnceTheyPrinted) {
    const print::PrintDocument& d = Imprime(&ImprimeNotaAvulsaBelmira, {kAvulsaColvera, kAvulsaEstrangeira});
    ASSERT_EQ(impressao.Sink().Documents().size(), 1u);
    // Two invoices in one job, one page each: page 0 is the first selected, page 1 the foreign
    // customer's.
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(impressao.Policy().SetupsAsked().size(), 1u) << "belmira asks the set-up after Abrir";
    Goldens("avulsa_belmira", d);
    EXPECT_EQ(Em(d, 4, 106, 2) + "|" + Em(d, 4, 144, 6) + "|" + Em(d, 9, 49, 5), "XX|004101|5.101");
    // The read is one column wider than the text: 40 characters of the description print and the
    // 41st column stays blank, which proves the cut. Accented letters count as one column.
    EXPECT_EQ(Em(d, 9, 2, 41), "VENDA DE PRODUÇÃO DO ESTABELECIMENTO FRI ");
    EXPECT_EQ(Em(d, 12, 2, 28) + "|" + Em(d, 12, 104, 18) + "|" + Em(d, 12, 148, 10),
              "510 - ACOUGUE BOA CARNE LTDA|11.222.333/0001-81|13/03/2024");
    EXPECT_EQ(Em(d, 14, 4, 21) + "|" + Em(d, 14, 90, 6) + "|" + Em(d, 14, 124, 9) + "|" + Em(d, 16, 106, 12),
              "RUA DAS PALMEIRAS 120|CENTRO|79000-000|110042490114");
    // By hand: 12,345 kg x 19,90 = 245,67.
    EXPECT_EQ(Em(d, 20, 2, 7) + "|" + Em(d, 20, 12, 24) + "|" + Em(d, 20, 70, 1) + "|" + Em(d, 20, 75, 3) + "|" +
                  Em(d, 20, 81, 2) + "|" + Em(d, 20, 87, 7),
              "   0101|PICANHA BOVINA RESFRIADA|A|000|KG|012,345");
    // Price and total are right-aligned in ten columns, the price with four decimals and the total
    // with two, so the leading blanks are part of the check.
    EXPECT_EQ(Em(d, 20, 100, 10) + "|" + Em(d, 20, 120, 10) + "|" + Em(d, 20, 136, 4) + "|" + Em(d, 20, 142, 3) + "|" +
                  Em(d, 20, 150, 8),
              "   19,9000|    245,67|12,0|0,0|    0,00");
    EXPECT_EQ(Em(d, 21, 12, 31), "ALCATRA BOVINA EMBALADA A VACUO");
    // The service is a text line: its description in rows of 140, no figures.
    EXPECT_EQ(Em(d, 22, 1, 11) + "|" + core::Trim(Linha(d, 22)),
              "           |SERVICO DE DESOSSA, TOALETE E PORCIONAMENTO DE CORTES BOVINOS RESFRIADOS, COM EMBALAGEM A "
              "VACUO, ETIQUETAGEM INDIVIDUAL E ACONDICIONAMENTO E");
    // The cut at 140 falls inside a word: EM leaves its E on row 22 and its M here. The
    // description is split by character count, not at spaces.
    EXPECT_EQ(core::Trim(Linha(d, 23)), "M CAIXAS DE PAPELAO ONDULADO");
    // Row 32 is the row right under the last body row, the same one that takes the amount carried
    // when the form goes on.
    EXPECT_EQ(Em(d, 32, 6, 52), "BASE DE CALCULO REDUZIDA CONFORME DECRETO 9.999/2024");
    EXPECT_EQ(Em(d, 35, 2, 39), "ENTREGAR PELA MANHÃ PORTARIA 2 - DOCA 4");
    EXPECT_EQ(Em(d, 39, 80, 4) + "|" + Em(d, 39, 110, 4) + "|" + Em(d, 39, 138, 6) + "|" + Em(d, 41, 12, 5) + "|" +
                  Em(d, 41, 44, 4) + "|" + Em(d, 41, 138, 6),
              "0,00|0,00|521,84|35,00|0,00|671,84");
    EXPECT_EQ(Em(d, 44, 2, 9) + "|" + Em(d, 44, 98, 1) + "|" + Em(d, 48, 12, 2) + "|" + Em(d, 48, 20, 6) + "|" +
                  Em(d, 48, 116, 6) + "|" + Em(d, 48, 142, 6),
              "O PROPRIO|1|18|CAIXAS|22,845|20,845");
    EXPECT_EQ(Em(d, 50, 2, 70), "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
    // The tax follows from the base and rate beside it: 521,84 x 12% = 62,6208, printed as 62,62.
    // Only the right side is trimmed, so the indentation of the code still counts.
    EXPECT_EQ(core::TrimRight(Em(d, 51, 2, 70)), "   5101        521,84 ICMS NORMAL                     62,62     12,00");
    // The additional data from row 53 after a summary with rows, in pieces of 70.
    EXPECT_EQ(Em(d, 53, 2, 70) + "|" + core::Trim(Em(d, 54, 2, 70)),
              "PEDIDO 7201 DO CLIENTE - CONFERIR OS LACRES NA ENTREGA. MERCADORIA INS|PECIONADA.");
    EXPECT_EQ(Em(d, 57, 2, 10), "A-02013000");
    EXPECT_EQ(Em(d, 61, 30, 37) + "|" + Em(d, 61, 95, 19) + "|" + Em(d, 62, 142, 6),
              "Cliente: 510 - ACOUGUE BOA CARNE LTDA|Valor Total: 671,84|004101");
    // The foreign customer's: the literal document, "ISENTO", the carrier, a line of unit '0'
    // a text line.
    EXPECT_EQ(Em(d, 12, 104, 18, 1) + "|" + Em(d, 16, 106, 6, 1), "00.000.000/0000-00|ISENTO");
    EXPECT_EQ(Em(d, 44, 2, 30, 1) + "|" + Em(d, 44, 102, 7, 1) + "|" + Em(d, 44, 98, 1, 1),
              "TRANSPORTES RIO BRILHANTE LTDA|HTR4B56|2");
    // The quantity here is a whole number, 004 after blanks, where the KG line on page 0 shows
    // 012,345. The blank stretch from column 70 on row 21 shows that the text line has no figures.
    EXPECT_EQ(Em(d, 20, 87, 7, 1) + "|" + Em(d, 20, 120, 10, 1) + "|" + core::Trim(Em(d, 21, 70, 80, 1)),
              "    004|     60,00|");
    EXPECT_EQ(Estado(kAvulsaColvera) + Estado(kAvulsaEstrangeira), "II");
    // Recording renames the titles from the invoice's key to its number, 201-1 becoming 4101-1.
    // The sequence of company 4 ends at 4102, the higher of the two numbers, and not at 500 plus
    // two.
    EXPECT_EQ(TitulosDe(kAvulsaColvera) + " " + Sequencia(4), "4101-1,4101-2,4101-3 4102");
}

TEST_F(AvulsaBelmira, TessarosAndBelmirastsFormsPrintTheirCells) {
    const print::PrintDocument& d = Imprime(&ImprimeNotaAvulsaBelmiraTessaro, {kAvulsaColvera});
    EXPECT_TRUE(impressao.Policy().SetupsAsked().empty()) << "tessaro asks no set-up";
    Goldens("avulsa_belmira_tessaro", d);
    EXPECT_EQ(Em(d, 4, 108, 2) + "|" + Em(d, 9, 50, 5) + "|" + Em(d, 12, 5, 28) + "|" + Em(d, 12, 105, 18) + "|" +
                  Em(d, 16, 96, 2),
              "XX|5.101|510 - ACOUGUE BOA CARNE LTDA|11.222.333/0001-81|SP");
    // Tessaro writes the rates without decimals, 12 and 0, where belmira's form writes 12,0 and
    // 0,0. The widths read take in the following blank to show that no comma comes after.
    EXPECT_EQ(Em(d, 20, 6, 7) + "|" + Em(d, 20, 22, 24) + "|" + Em(d, 20, 63, 1) + "|" + Em(d, 20, 82, 7) + "|" +
                  Em(d, 20, 97, 10) + "|" + Em(d, 20, 112, 10) + "|" + Em(d, 20, 135, 3) + "|" + Em(d, 20, 142, 2) +
                  "|" + Em(d, 20, 150, 4),
              "   0101|PICANHA BOVINA RESFRIADA|A|012,345|   19,9000|    245,67|12 |0 |0,00");
    // The service's description in pieces of 40 (a continuation is a body line).
    EXPECT_EQ(Em(d, 22, 22, 40) + "|" + Em(d, 23, 22, 40), "SERVICO DE DESOSSA, TOALETE E PORCIONAME|NTO DE CORTES BOVINOS RESFRIADOS, COM EM");
    // Items past row 22: the ICMS remark at row 35, column 6, where the body remark (35, 4)
    // then prints over all but its tail.
    EXPECT_EQ(Em(d, 35, 4, 54), "ENTREGAR PELA MANHÃ PORTARIA 2 - DOCA 4RETO 9.999/2024");
    EXPECT_EQ(Em(d, 44, 4, 9) + "|" + Em(d, 48, 118, 6) + "|" + Em(d, 51, 3, 8), "O PROPRIO|22,845|Nat. Op.");
    EXPECT_EQ(Em(d, 54, 3, 70), "PEDIDO 7201 DO CLIENTE - CONFERIR OS LACRES NA ENTREGA. MERCADORIA INS");
    EXPECT_EQ(core::Trim(Em(d, 56, 5, 60)), "Data Vencimento: 12/04/2024");
    EXPECT_EQ(Em(d, 57, 3, 10) + "|" + Em(d, 62, 31, 37) + "|" + Em(d, 62, 96, 19) + "|" + Em(d, 62, 142, 6),
              "A-02013000|Cliente: 510 - ACOUGUE BOA CARNE LTDA|Valor Total: 671,84|004101");

    // The checks on d all stand above this second run. The same invoice, already recorded by
    // tessaro's run, keeps its number 004101 on this form.
    const print::PrintDocument& s = Imprime(&ImprimeNotaAvulsaBelmirast, {kAvulsaColvera});
    Goldens("avulsa_belmirast", s);
    EXPECT_EQ(Em(s, 8, 102, 2) + "|" + Em(s, 14, 49, 5) + "|" + Em(s, 17, 2, 28) + "|" + Em(s, 19, 79, 6),
              "XX|5.101|510 - ACOUGUE BOA CARNE LTDA|CENTRO");
    // Belmirast's body starts at row 24, four rows below the other two forms, and its totals at 42
    // instead of 39.
    EXPECT_EQ(Em(s, 24, 2, 7) + "|" + Em(s, 24, 83, 1) + "|" + Em(s, 24, 99, 7) + "|" + Em(s, 24, 119, 10) + "|" +
                  Em(s, 24, 145, 10) + "|" + Em(s, 24, 156, 4),
              "   0101|A|012,345|   19,9000|    245,67|12,0");
    EXPECT_EQ(Em(s, 35, 6, 52) + "|" + Em(s, 38, 2, 8), "BASE DE CALCULO REDUZIDA CONFORME DECRETO 9.999/2024|ENTREGAR");
    EXPECT_EQ(Em(s, 42, 138, 6) + "|" + Em(s, 44, 138, 6) + "|" + Em(s, 47, 2, 9) + "|" + Em(s, 51, 116, 6),
              "521,84|671,84|O PROPRIO|22,845");
    EXPECT_EQ(Em(s, 53, 2, 8) + "|" + Em(s, 59, 2, 6) + "|" + Em(s, 60, 2, 10), "Nat. Op.|PEDIDO|A-02013000");
    EXPECT_EQ(Em(s, 64, 30, 37) + "|" + Em(s, 64, 95, 19) + "|" + Em(s, 63, 144, 6),
              "Cliente: 510 - ACOUGUE BOA CARNE LTDA|Valor Total: 671,84|004101");
}

// Each form is tried at its capacity and one item beyond: tessaro holds 13 (rows 20 to 32),
// belmira 12 (20 to 31), belmirast 10 (24 to 33). A further form gives one line to the amount
// brought, so three forms need 25 items on tessaro (13 + 12 fills two) and 24 on belmira (12 + 11
// + 1).
TEST_F(AvulsaBelmira, ABodyLongerThanAFormGoesOnWithItsRunningTotal) {
    struct Caso {
        Entrada entrada;
        int itens, paginas;
        int ultimaLinha;  // of the first form's items
        int linhaTrazida;  // the amount brought's row on a further form
        // Column of the product code, seven wide on all three forms.
        int codigo;
        layouts::TPos xx;  // the exit mark, to tell the forms apart
        layouts::TPos numero;  // the footer's number
        // Row of the product total; the invoice total is two rows below it, 39 and 41 or 42 and
        // 44.
        int linhaTotais;
    } casos[] = {
        {&ImprimeNotaAvulsaBelmiraTessaro, 13, 1, 32, 20, 6, {4, 108}, {62, 142}, 39},
        {&ImprimeNotaAvulsaBelmiraTessaro, 14, 2, 32, 20, 6, {4, 108}, {62, 142}, 39},
        {&ImprimeNotaAvulsaBelmiraTessaro, 25, 3, 32, 20, 6, {4, 108}, {62, 142}, 39},
        {&ImprimeNotaAvulsaBelmira, 12, 1, 31, 21, 2, {4, 106}, {62, 142}, 39},
        {&ImprimeNotaAvulsaBelmira, 13, 2, 31, 21, 2, {4, 106}, {62, 142}, 39},
        {&ImprimeNotaAvulsaBelmira, 24, 3, 31, 21, 2, {4, 106}, {62, 142}, 39},
        {&ImprimeNotaAvulsaBelmirast, 10, 1, 33, 25, 2, {8, 102}, {63, 144}, 42},
        {&ImprimeNotaAvulsaBelmirast, 11, 2, 33, 25, 2, {8, 102}, {63, 144}, 42},
    };
    // Each case takes its own key, 601 to 608, and number, 6601 to 6608, so an invoice recorded by
    // one case is not reprinted by the next.
    int seq = 600;
    for (const Caso& c : casos) {
        ++seq;
        SCOPED_TRACE(std::to_string(c.itens) + " on the form with XX at " + std::to_string(c.xx.coluna));
        // Belmira's own form for company 7 (6 goes to tessaro's).
        Avulsa(seq, c.entrada == &ImprimeNotaAvulsaBelmira ? 7 : 6, 6000 + seq, c.itens);
        const print::PrintDocument& d = Imprime(c.entrada, {seq});
        // An assertion that stops the test, since the checks below read pages by index.
        ASSERT_EQ(static_cast<int>(d.pages.size()), c.paginas);
        // Two zeros make up the six digits printed; this holds while the numbers have four digits.
        const std::string numero = "00" + std::to_string(6000 + seq);
        // The first body row is derived from the last: 31 - 11 = 20 for belmira, 33 - 9 = 24 for
        // belmirast, 32 - 12 = 20 for tessaro.
        const int primeira = c.ultimaLinha - (c.entrada == &ImprimeNotaAvulsaBelmira ? 11 : c.entrada == &ImprimeNotaAvulsaBelmirast ? 9 : 12);
        // The generated items all carry code 0101, so this shows that the first and last rows are
        // filled, not which item is there. The running totals tell how many were printed.
        EXPECT_EQ(Em(d, primeira, c.codigo, 7, 0) + "|" + Em(d, c.ultimaLinha, c.codigo, 7, 0), "   0101|   0101");
        // Each generated item is worth 10,00, so 25 items give 250,00. The string has no thousands
        // separator and would stop matching from 100 items on.
        const std::string total = core::FormatFloat("0", 10.0 * c.itens) + ",00";
        const int capacidade = c.ultimaLinha - primeira + 1;
        const std::string carregado = core::FormatFloat("0", 10.0 * capacidade) + ",00";
        // An invoice that fits exactly must not carry over: the row under its last item stays
        // blank and the real total prints on the only form.
        if (c.paginas == 1) {
            EXPECT_EQ(core::Trim(Em(d, c.ultimaLinha + 1, 1, 60, 0)), "");
            EXPECT_EQ(Em(d, c.linhaTotais + 2, 138, static_cast<int>(total.size()), 0), total);
            EXPECT_EQ(Estado(seq), "I");
            continue;
        }
        // The caption takes 21 columns, blanks included, and the amount follows it directly; hence
        // the width of 21 plus the amount's length.
        EXPECT_EQ(Em(d, c.ultimaLinha + 1, 28, 21 + static_cast<int>(carregado.size()), 0),
                  "A TRANSPORTAR....    " + carregado);
        // A form that goes on prints asterisks in place of its totals, so that no partial sum can
        // be taken for the invoice's.
        EXPECT_EQ(Em(d, c.linhaTotais, 12, 6, 0) + Em(d, c.linhaTotais + 2, 138, 6, 0), "************");
        EXPECT_EQ(Em(d, c.numero.linha, c.numero.coluna, 6, 0), numero) << "the number on a form that goes on";
        // The exit mark moves from form to form, but the header's number is at row 4, column 144
        // on all three.
        EXPECT_EQ(Em(d, c.xx.linha, c.xx.coluna, 2, 1) + Em(d, 4, 144, 6, 1), "XX" + numero) << "the header again";
        // The amount brought repeats the amount carried, and the items resume on the very next
        // row.
        EXPECT_EQ(Em(d, c.linhaTrazida, 10, 21 + static_cast<int>(carregado.size()), 1) + "|" +
                      Em(d, c.linhaTrazida + 1, c.codigo, 7, 1),
                  "DE TRANSPORTE .....  " + carregado + "|   0101");
        const int ultima = c.paginas - 1;
        EXPECT_EQ(Em(d, c.linhaTotais + 2, 138, static_cast<int>(total.size()), ultima), total);
        if (c.paginas == 3) {
            // The second form holds one line less; tessaro's 25th fills it, so the third form
            // holds the amount brought alone.
            const std::string segundo = core::FormatFloat("0", 10.0 * (2 * capacidade - 1)) + ",00";
            // Carried after both forms: 2 x 13 - 1 = 25 lines, 250,00, on tessaro and 23 lines,
            // 230,00, on belmira. The row is 33 for both, 20 + 13 and 21 + 12; for belmira that is
            // one lower than on the first form, as its amount brought sits at row 21 and not 20.
            EXPECT_EQ(Em(d, c.linhaTrazida + capacidade, 28, 27, 1), "A TRANSPORTAR....    " + segundo);
            EXPECT_EQ(Em(d, c.linhaTrazida, 10, 27, 2) + "|" + core::Trim(Em(d, c.linhaTrazida + 1, 1, 10, 2)),
                      "DE TRANSPORTE .....  " + segundo + "|" + (c.itens > 2 * capacidade - 1 ? "0101" : ""));
        }
        EXPECT_EQ(Estado(seq), "I");
    }
}

// The 12th item starts at row 31, so its second line would land on row 32, the form's last. The
// form closes early instead, and the amount carried takes row 32 rather than 33.
TEST_F(AvulsaBelmira, AContinuationLineThatWouldFillAFormMovesToTheNext) {
    // Tessaro, 13 items of which the 12th has a description of two lines.
    Avulsa(610, 6, 6610, 13);
    // Item keys are the invoice's key times 100 plus a position counted from 0, so 61011 is the
    // 12th. The 40 D's fill one description piece exactly, which makes CONTINUA the whole of the
    // second.
    t.Exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = RPAD('D', 40, 'D') || 'CONTINUA' "
           "WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 61011");
    const print::PrintDocument& d = Imprime(&ImprimeNotaAvulsaBelmiraTessaro, {610});
    ASSERT_EQ(d.pages.size(), 2u);
    // The split item counts in full on the form that holds its first line: 12 x 10,00 = 120,00 is
    // carried although its description goes on overleaf.
    EXPECT_EQ(Em(d, 31, 22, 40, 0) + "|" + Em(d, 32, 28, 27, 0), std::string(40, 'D') + "|A TRANSPORTAR....    120,00");
    EXPECT_EQ(Em(d, 20, 10, 27, 1) + "|" + Em(d, 21, 22, 8, 1) + "|" + Em(d, 22, 22, 7, 1),
              "DE TRANSPORTE .....  120,00|CONTINUA|PICANHA");
}

TEST_F(AvulsaBelmira, BelmirasTextLinesPrintTheirDescriptionAndAddNothingToTheTotal) {
    // Belmira, 13 lines: the first of quantity 0, the second a service, the third of 250
    // characters; the carried total counts the product lines alone.
    Avulsa(611, 7, 6611, 13);
    // Keys 61100, 61101 and 61102 are the first three items, each turned into a text line by a
    // different condition: no quantity, type S, and a description too long for a row.
    t.Exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET QUANTIDADE = 0 WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 61100");
    t.Exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET TIPO = 'S' WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 61101");
    t.Exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = RPAD('L', 250, 'M') WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 61102");
    const print::PrintDocument& d = Imprime(&ImprimeNotaAvulsaBelmira, {611});
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(Em(d, 20, 2, 7) + "|" + Em(d, 20, 12, 7) + "|" + core::Trim(Em(d, 20, 50, 110)), "   0101|PICANHA|");
    EXPECT_EQ(core::Trim(Em(d, 21, 50, 110)), "") << "a service prints no figures";
    EXPECT_EQ(core::Trim(Em(d, 22, 12, 141)), "L" + std::string(139, 'M'));
    // The rest of the 250 characters: 250 - 140 = 110, all M, since the single L opened the row
    // above.
    EXPECT_EQ(core::Trim(Em(d, 23, 12, 141)), std::string(110, 'M'));
    // 14 body lines: 12 on the first form (rows 20 to 31), the eight products on it carried.
    EXPECT_EQ(Em(d, 31, 12, 7) + "|" + Em(d, 32, 28, 26), "PICANHA|A TRANSPORTAR....    80,00");
    // Rows 20 and 21 took the first two items, 22 and 23 the long description, 24 to 31 items 4 to
    // 11. Those eight make 80,00, and items 12 and 13 are left for this form.
    EXPECT_EQ(Em(d, 21, 10, 26, 1) + "|" + Em(d, 22, 12, 7, 1) + "|" + Em(d, 23, 12, 7, 1),
              "DE TRANSPORTE .....  80,00|PICANHA|PICANHA");
}

// The cases run in order on one database, so each preparation stays in force for those after it.
// The last deletes all the invoice's title links and therefore does not depend on the date changed
// before.
TEST_F(AvulsaBelmira, TessarosDueDatesOnOneLine) {
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* esperado;
    } casos[] = {
        {"three dates, the first title first", nullptr, "Data Vencimento: 12/04/2024"},
        {"two titles on the first date",
         "UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = TO_DATE('12/04/2024', 'DD/MM/YYYY') "
         "WHERE SEQUENCIAL_TITULO_RECEBER = 2012",
         "Data Vencimento:  / 12/04/2024 / 12/06/2024"},
        {"no titles", "DELETE FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 201",
         "Data Vencimento:"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.preparo) t.Exec(c.preparo);
        // Marked as printed before each run, so that the run is a reprint and leaves titles and
        // sequence as they were.
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 201");
        // Only trailing blanks are trimmed. The blank and slash ahead of the first date in the
        // second case are part of the expected text.
        EXPECT_EQ(core::TrimRight(Em(Imprime(&ImprimeNotaAvulsaBelmiraTessaro, {kAvulsaColvera}), 56, 5, 60)), c.esperado);
    }
}

// The highest company in the selection decides, not the first or the presence of 6: 6 alone and 5
// with 6 go to tessaro, 6 with 7 and 4 alone stay with belmira.
TEST_F(AvulsaBelmira, BelmiraHandsASelectionWhoseHighestCompanyIsSixToTessarosForm) {
    Avulsa(620, 6, 6620, 1);
    Avulsa(621, 7, 7621, 1);
    struct Caso {
        std::vector<int> notas;
        bool tessaro;
    } casos[] = {{{620}, true}, {{620, 621}, false}, {{kAvulsaSenvara, 620}, true}, {{kAvulsaColvera}, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.notas.size());
        // The sink keeps the documents of earlier cases, so each case measures the increase.
        const std::size_t antes = impressao.Sink().Documents().size();
        robot.ExpectPrintSetup(true);
        Chave0(c.notas);
        // The abort comes after tessaro's form has printed, so the document is there to be checked
        // although the call throws.
        if (c.tessaro) EXPECT_THROW(ImprimeNotaAvulsaBelmira(&dono, &job), core::EAbort) << "silent after the branch";
        else ImprimeNotaAvulsaBelmira(&dono, &job);
        ASSERT_EQ(impressao.Sink().Documents().size(), antes + 1) << "one job for the run";
        const print::PrintDocument& d = job.Documento();
        EXPECT_EQ(d.pages.size(), c.notas.size());
        // The exit mark's column tells which form was used on every page: 108 for tessaro, 106 for
        // belmira.
        for (std::size_t k = 0; k < c.notas.size(); ++k)
            EXPECT_EQ(Em(d, 4, c.tessaro ? 108 : 106, 2, static_cast<int>(k)), "XX");
    }
}

TEST_F(AvulsaBelmira, NothingIsRecordedUnlessTheJobPrinted) {
    // An unconfirmed dialog opens nothing.
    robot.ExpectPrintSetup(false);
    Roda(&ImprimeNotaAvulsaBelmira, {kAvulsaColvera});
    EXPECT_FALSE(job.Aberto());
    EXPECT_TRUE(impressao.Sink().Documents().empty());
    EXPECT_TRUE(impressao.Policy().SetupsAsked().empty());
    // A job that did not reach its printer records nothing.
    for (Entrada e : {&ImprimeNotaAvulsaBelmira, &ImprimeNotaAvulsaBelmirast, &ImprimeNotaAvulsaBelmiraTessaro}) {
        // This sink makes the run throw. It is taken off again after each attempt so the next
        // starts from the normal one.
        job.SetSink(std::make_shared<Desligada>());
        robot.ExpectPrintSetup(true);
        EXPECT_THROW(Roda(e, {kAvulsaColvera}), core::Exception);
        job.SetSink(nullptr);
        // Still G, titles still under the key 201, sequence still 500. The three forms can share
        // one invoice only because a failed run leaves it unrecorded.
        EXPECT_EQ(Estado(kAvulsaColvera) + " " + TitulosDe(kAvulsaColvera) + " " + Sequencia(4),
                  "G 201-1,201-2,201-3 500");
    }
    // A printed invoice prints again and changes nothing.
    EXPECT_EQ(Em(Imprime(&ImprimeNotaAvulsaBelmirast, {kAvulsaImpressa}), 4, 144, 6), "007050");
    // The sequence of company 5 stays at 700 although the reprinted number is 7050: a reprint does
    // not touch it.
    EXPECT_EQ(Estado(kAvulsaImpressa) + " " + TitulosDe(kAvulsaImpressa) + " " + Sequencia(5), "I 7050-1 700");
    // Tessaro's run records as the others.
    Imprime(&ImprimeNotaAvulsaBelmiraTessaro, {kAvulsaColvera, kAvulsaSenvara});
    // Each company's sequence takes the number of its own invoice, 4101 for company 4 and 7101 for
    // company 5, though both were printed in one job.
    EXPECT_EQ(Estado(kAvulsaColvera) + Estado(kAvulsaSenvara) + " " + TitulosDe(kAvulsaColvera) + " " + Sequencia(4) +
                  " " + Sequencia(5),
              "II 4101-1,4101-2,4101-3 4101 7101");
}

}  // namespace
}  // namespace layouts_testes
