// The sarvona standalone invoice: its cells on the fixture's invoices, the body of 17 lines
// a form carried over, the body remark's rows, the blocks below the totals, the owner's
// print dialog and the recording once the job printed.
#include "layouts/nota_avulsa/Sarvona.h"
#include "layouts/tests/AvulsaFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"

namespace layouts_testes {
namespace {

// Fixture of the Sarvona tests. The print function asks the owner's print dialog before it opens a
// job, so each run needs an answer waiting in the robot. Imprime supplies a confirming one and
// then runs the form over the selected invoices; a test that wants the dialog refused, or the
// printer failing, registers its own answer and calls Roda itself.
class AvulsaSarvona : public FormaAvulsa {
protected:
    const print::PrintDocument& Imprime(const std::vector<int>& notas) {
        // Registered before the run because the dialog comes up inside it.
        robot.ExpectPrintSetup(true);
        return Roda(&ImprimeNotaAvulsaSarvona, notas);
    }
};

// Two invoices go through one run: page 0 is Colvera's invoice, page 1 the foreign customer's. The
// cells are read first and the database last, since titles, situation and sequence change only
// through the recording.
TEST_F(AvulsaSarvona, TheFormPrintsItsCellsAndRecordsItsInvoicesOnceTheyPrinted) {
    // The carrier is a company: its document formatted as one.
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 950}, {"CODIGO_ENTIDADE", 950}, {"NOME", "RIO BRILHANTE"},
                                    {"TIPO_ENTIDADE", "J"}});
    // Links the carrier to the company entity and gives it bare digits, so the punctuation read on
    // page 1 can only come from the formatting: 33444555000166 becomes 33.444.555/0001-66.
    t.Exec("UPDATE KORVA_VEN.TRANSPORTADORA SET ID_ENTIDADE = 950, CGC = '33444555000166' WHERE SEQUENCIAL_TRANSPORTADORA = 1");
    const print::PrintDocument& d = Imprime({kAvulsaColvera, kAvulsaEstrangeira});
    ASSERT_EQ(impressao.Sink().Documents().size(), 1u);
    // An ASSERT, because the checks below index page 1 and must not run without it.
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(impressao.Policy().SetupsAsked().size(), 1u) << "the set-up after Abrir";
    Goldens("avulsa_sarvona", d);
    EXPECT_EQ(Em(d, 3, 103, 2) + "|" + Em(d, 3, 144, 6) + "|" + Em(d, 8, 56, 5), "XX|004101|5.101");
    // Asks for 41 cells to show the cut: 40 characters of the text and then a blank. Accented
    // letters count as one cell each.
    EXPECT_EQ(Em(d, 8, 1, 41), "VENDA DE PRODUÇÃO DO ESTABELECIMENTO FRI ");
    EXPECT_EQ(Em(d, 11, 1, 28) + "|" + Em(d, 11, 104, 18) + "|" + Em(d, 11, 146, 10),
              "510 - ACOUGUE BOA CARNE LTDA|11.222.333/0001-81|13/03/2024");
    EXPECT_EQ(Em(d, 13, 1, 21) + "|" + Em(d, 13, 80, 6) + "|" + Em(d, 13, 124, 9) + "|" + Em(d, 15, 106, 12),
              "RUA DAS PALMEIRAS 120|CENTRO|79000-000|110042490114");
    // By hand: 12,345 kg x 19,90 = 245,67; a line by the kilo shows its quantity and weight.
    EXPECT_EQ(Em(d, 19, 2, 7) + "|" + Em(d, 19, 14, 24) + "|" + Em(d, 19, 58, 7) + "|" + Em(d, 19, 70, 1) + "|" +
                  Em(d, 19, 77, 3) + "|" + Em(d, 19, 85, 2),
              "   0101|PICANHA BOVINA RESFRIADA|012,345|A|000|KG");
    // The amounts are right aligned in their cells, hence the leading blanks: a change of mask or
    // width moves them and fails here.
    EXPECT_EQ(Em(d, 19, 91, 12) + "|" + Em(d, 19, 106, 10) + "|" + Em(d, 19, 126, 10) + "|" + Em(d, 19, 140, 4) + "|" +
                  Em(d, 19, 146, 3) + "|" + Em(d, 19, 150, 8),
              "      12,345|   19,9000|    245,67|12,0|0,0|    0,00");
    EXPECT_EQ(Em(d, 20, 14, 31), "ALCATRA BOVINA EMBALADA A VACUO");
    EXPECT_EQ(core::Trim(Linha(d, 21)), "") << "a line without product code takes its row and prints nothing";
    // The body remark after the items, a row for each of its lines.
    EXPECT_EQ(core::Trim(Linha(d, 22)) + "|" + core::Trim(Linha(d, 23)), "ENTREGAR PELA MANHÃ|PORTARIA 2 - DOCA 4");
    EXPECT_EQ(core::Trim(Linha(d, 24)), "");
    // Row 37 is the first row below the body and its carry-over row, 19 to 35 and 36, so this
    // remark keeps its place however few goods there are.
    EXPECT_EQ(core::Trim(Linha(d, 37)), "BASE DE CALCULO REDUZIDA CONFORME DECRETO 9.999/2024");
    // The 35,00 has its own box but is not added: goods of 245,67 + 276,17 = 521,84 and the
    // service's 150,00 already make 671,84.
    EXPECT_EQ(Em(d, 42, 80, 4) + "|" + Em(d, 42, 138, 6) + "|" + Em(d, 44, 12, 5) + "|" + Em(d, 44, 138, 6),
              "0,00|521,84|35,00|671,84");
    EXPECT_EQ(Em(d, 47, 1, 9) + "|" + Em(d, 47, 94, 1) + "|" + Em(d, 51, 5, 2) + "|" + Em(d, 51, 116, 6),
              "O PROPRIO|1|18|22,845");
    EXPECT_EQ(Em(d, 54, 2, 70), "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
    // 12 % of 521,84 is 62,6208, printed as 62,62.
    EXPECT_EQ(core::TrimRight(Em(d, 55, 2, 70)), "   5101        521,84 ICMS NORMAL                     62,62     12,00");
    // The text has 80 characters, so its final full stop falls alone on the second row.
    EXPECT_EQ(Em(d, 56, 1, 79) + "|" + core::Trim(Linha(d, 57)),
              "PEDIDO 7201 DO CLIENTE - CONFERIR OS LACRES NA ENTREGA. MERCADORIA INSPECIONADA|.")
        << "the additional remarks in 79 from the row after the breakdown";
    EXPECT_EQ(Em(d, 59, 1, 10), "A-02013000");
    EXPECT_EQ(Em(d, 63, 40, 28) + "|" + Em(d, 63, 105, 19) + "|" + Em(d, 63, 144, 6),
              "510 - ACOUGUE BOA CARNE LTDA|Valor Total: 671,84|004101");
    // The foreign customer's: the literal document, "ISENTO", the carrier's formatted CNPJ.
    EXPECT_EQ(Em(d, 11, 104, 18, 1) + "|" + Em(d, 15, 106, 6, 1), "00.000.000/0000-00|ISENTO");
    EXPECT_EQ(Em(d, 47, 1, 30, 1) + "|" + Em(d, 47, 102, 7, 1) + "|" + Em(d, 47, 128, 18, 1),
              "TRANSPORTES RIO BRILHANTE LTDA|HTR4B56|33.444.555/0001-66");
    EXPECT_EQ(Em(d, 19, 58, 7, 1) + "|" + Em(d, 19, 94, 7, 1) + "|" + Em(d, 19, 91, 3, 1), "       |    004|   ")
        << "a line by the box: its quantity in the other column, no weight";
    EXPECT_EQ(Estado(kAvulsaColvera) + Estado(kAvulsaEstrangeira), "II");
    // The titles keep what follows the '-' and take the invoice's number before it: 201-1 becomes
    // 4101-1. The sequence ends at 4102, the last number of the run.
    EXPECT_EQ(TitulosDe(kAvulsaColvera) + " " + Sequencia(4), "4101-1,4101-2,4101-3 4102");
}

// Only the individual's carrier prints here. The company carrier stays in the tables so that a
// lookup that picks the wrong entity would punctuate these 11 digits as a company's.
TEST_F(AvulsaSarvona, TheCarriersDocumentByTheKindOfItsOwnEntity) {
    // Two carriers of two kinds, each on an invoice: each is formatted by its own entity's kind.
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 950}, {"CODIGO_ENTIDADE", 950}, {"NOME", "RIO BRILHANTE"},
                                    {"TIPO_ENTIDADE", "J"}});
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 951}, {"CODIGO_ENTIDADE", 951}, {"NOME", "JOSE CARRETEIRO"},
                                    {"TIPO_ENTIDADE", "F"}});
    t.Exec("UPDATE KORVA_VEN.TRANSPORTADORA SET ID_ENTIDADE = 950, CGC = '33444555000166' WHERE SEQUENCIAL_TRANSPORTADORA = 1");
    t.Exec("UPDATE KORVA_VEN.TRANSPORTADORA SET ID_ENTIDADE = 951, CGC = '12345678909' WHERE SEQUENCIAL_TRANSPORTADORA = 2");
    // The invoice has to change carrier before the run, as the form reads the carrier through it.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_TRANSPORTADORA = 2 WHERE SEQUENCIAL_NOTA_SAIDA = 203");
    const print::PrintDocument& d = Imprime({kAvulsaSenvara});
    EXPECT_EQ(Em(d, 47, 128, 14), "123.456.789-09");
}

// The body has rows 19 to 35, which is 17 lines. Each later form gives row 19 to the amount
// brought forward and keeps 16: 17 + 16 = 33 lines fill two forms, and the 34th opens a third.
TEST_F(AvulsaSarvona, SeventeenBodyLinesAFormAndSixteenOnTheFormsAfter) {
    struct Caso {
        int itens, paginas;
    } casos[] = {{17, 1}, {18, 2}, {33, 2}, {34, 3}};
    int seq = 600;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.itens);
        ++seq;
        // Each case gets an invoice of its own, 601 to 604, because printing records it. Every
        // item is worth 10,00, so an amount divided by ten tells how many lines it covers.
        Avulsa(seq, 4, 4000 + seq, c.itens);
        const print::PrintDocument& d = Imprime({seq});
        ASSERT_EQ(static_cast<int>(d.pages.size()), c.paginas);
        EXPECT_EQ(Em(d, 35, 14, 7, 0), "PICANHA") << "the first form's last body row";
        EXPECT_EQ(Estado(seq), "I");
        const std::string total = core::FormatFloat("0", 10.0 * c.itens) + ",00";
        if (c.paginas == 1) {
            EXPECT_EQ(core::Trim(Em(d, 36, 1, 60, 0)), "");
            EXPECT_EQ(core::Trim(Em(d, 44, 138, 10, 0)), total);
            // A single form has no carry-over row and no page 1 to read.
            continue;
        }
        // The amount carried is that of the lines printed so far, 17 x 10,00, and not the
        // invoice's total, which is already 180,00 with 18 items.
        EXPECT_EQ(Em(d, 36, 28, 27, 0), "A TRANSPORTAR....    170,00");
        // Six and seven cells of two totals boxes, filled with asterisks on a form that goes on.
        EXPECT_EQ(Em(d, 42, 12, 6, 0) + Em(d, 51, 142, 7, 0), "*************");
        EXPECT_EQ(Em(d, 63, 105, 13 + static_cast<int>(total.size()), 0), "Valor Total: " + total)
            << "the invoice's whole total on a form that goes on";
        // Pads the four-digit number to the six cells of the header: 4602 becomes 004602.
        EXPECT_EQ(Em(d, 3, 144, 6, 1), std::to_string(4000 + seq).insert(0, 2, '0')) << "the header again";
        EXPECT_EQ(Em(d, 19, 10, 27, 1) + "|" + Em(d, 20, 14, 7, 1), "DE TRANSPORTE .....  170,00|PICANHA");
        const int ultima = c.paginas - 1;
        EXPECT_EQ(core::Trim(Em(d, 44, 138, 10, ultima)), total);
        if (c.paginas == 3) {
            // The amount accumulates over the forms: 170,00 + 16 x 10,00 = 330,00.
            EXPECT_EQ(Em(d, 35, 14, 7, 1) + "|" + Em(d, 36, 28, 27, 1), "PICANHA|A TRANSPORTAR....    330,00");
            EXPECT_EQ(Em(d, 19, 10, 27, 2) + "|" + Em(d, 20, 14, 7, 2), "DE TRANSPORTE .....  330,00|PICANHA");
        }
    }
}

// Both remarks are cut into pieces of fixed length first, and only then is a piece broken at its
// line breaks. CR and LF count as two characters of the piece.
TEST_F(AvulsaSarvona, TheBodyRemarksAndTheTaxRemarksTakeTheirRows) {
    // A body remark of 300 characters: three rows of 130, 130 and 40, with a line break in
    // the first; a tax remark of 400 in rows of 152.
    const std::string a(100, 'A'), b(50, 'B'), c(148, 'C');  // 300 with the line break
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = '" + a + "' || CHR(13) || CHR(10) || '" + b + c +
           "' WHERE SEQUENCIAL_NOTA_SAIDA = 201");
    t.Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = RPAD('X', 400, 'Y') WHERE ID_ITEM_GRUPO_ICMS = 1");
    const print::PrintDocument& d = Imprime({kAvulsaColvera});
    // Rows 19 and 20 the goods, 21 the service without product code; the remark's rows of
    // 1-130, 131-260 and 261-300, the first broken at its line break.
    EXPECT_EQ(core::Trim(Linha(d, 22)), a);
    // The first piece is 100 A, the two characters of the break and 28 B: 130 in all, printed on
    // two rows.
    EXPECT_EQ(core::Trim(Linha(d, 23)), std::string(28, 'B'));
    // The second piece starts at the 29th B: 22 B + 108 C = 130.
    EXPECT_EQ(core::Trim(Linha(d, 24)), std::string(22, 'B') + std::string(108, 'C'));
    EXPECT_EQ(core::Trim(Linha(d, 25)), std::string(40, 'C'));
    EXPECT_EQ(core::Trim(Linha(d, 26)), "");
    EXPECT_EQ(core::Trim(Linha(d, 37)), "X" + std::string(151, 'Y'));
    EXPECT_EQ(core::Trim(Linha(d, 38)), std::string(152, 'Y'));
    EXPECT_EQ(core::Trim(Linha(d, 39)), std::string(96, 'Y')) << "152, 152 and 96";
    EXPECT_EQ(core::Trim(Linha(d, 40)), "");
}

// A piece of 130 characters holds 44 of these lines, far more than the 17 rows of a body, so the
// carry-over has to be able to stop in the middle of a piece and resume there on the next form.
TEST_F(AvulsaSarvona, ARemarkOfManyLinesGoesOnOverAsManyFormsAsItTakes) {
    // One goods line and a remark of 100 short lines in three rows: more forms than rows.
    Avulsa(650, 4, 4650, 1);
    // Each '#' becomes L, CR and LF: 100 x 3 = 300 characters.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = REPLACE(RPAD('#', 100, '#'), '#', 'L' || CHR(13) || CHR(10)) "
           "WHERE SEQUENCIAL_NOTA_SAIDA = 650");
    // Confirms the remark was stored at full length; otherwise the count at the end would mean
    // nothing.
    ASSERT_EQ(Texto("SELECT LENGTH(OBSERVACOES_CORPO) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 650"), "300");
    const print::PrintDocument& d = Imprime({650});
    // One goods line and 100 remark lines need 101 body rows: six forms hold 17 + 5 x 16 = 97, so
    // seven is the least.
    ASSERT_GE(d.pages.size(), 7u);
    int impressas = 0;
    for (std::size_t pg = 0; pg < d.pages.size(); ++pg) {
        for (int l = 19; l <= 35; ++l)
            if (Em(d, l, 1, 2, static_cast<int>(pg)) == "L") impressas++;
        // Row 36 belongs to the carry-over and those below it to the tax remark: a remark line
        // there has overrun the body.
        for (int l = 36; l <= 40; ++l) EXPECT_NE(Em(d, l, 1, 2, static_cast<int>(pg)), "L") << pg << " " << l;
        if (pg + 1 < d.pages.size()) {
            EXPECT_EQ(Em(d, 36, 28, 13, static_cast<int>(pg)), "A TRANSPORTAR") << pg;
        }
    }
    EXPECT_EQ(impressas, 100) << "every line once, within the body rows";
}

TEST_F(AvulsaSarvona, AnUnconfirmedPrintDialogOpensNothingAndAPrintedInvoiceChangesNothing) {
    // Refused, so the run returns without an exception and without opening the job; Imprime would
    // have confirmed.
    robot.ExpectPrintSetup(false);
    Roda(&ImprimeNotaAvulsaSarvona, {kAvulsaColvera});
    EXPECT_FALSE(job.Aberto());
    EXPECT_TRUE(impressao.Sink().Documents().empty());
    EXPECT_TRUE(impressao.Policy().SetupsAsked().empty());
    EXPECT_EQ(Estado(kAvulsaColvera), "G");
    // A job that did not print records nothing; a printed invoice prints again as it was.
    job.SetSink(std::make_shared<Desligada>());
    robot.ExpectPrintSetup(true);
    EXPECT_THROW(Roda(&ImprimeNotaAvulsaSarvona, {kAvulsaColvera}), core::Exception);
    // Takes the failing printer away before the reprint below.
    job.SetSink(nullptr);
    EXPECT_EQ(Estado(kAvulsaColvera) + " " + TitulosDe(kAvulsaColvera) + " " + Sequencia(4), "G 201-1,201-2,201-3 500");
    EXPECT_EQ(Em(Imprime({kAvulsaImpressa}), 3, 144, 6), "007050");
    // Recording again would have moved company 5's sequence from 700 to 7050.
    EXPECT_EQ(TitulosDe(kAvulsaImpressa) + " " + Sequencia(5), "7050-1 700");
}

}  // namespace
}  // namespace layouts_testes
