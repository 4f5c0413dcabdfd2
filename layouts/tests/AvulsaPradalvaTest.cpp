// The pradalva standalone invoice: its cells on the fixture's invoices, the instalments'
// flowing line, the body at the guard's limit and the recording once the job printed.
#include "layouts/nota_avulsa/Pradalva.h"
#include "layouts/tests/AvulsaFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"

namespace layouts_testes {
namespace {

// This form takes just the notes to print, so the shared Roda is enough and the fixture adds no
// set-up of its own.
class AvulsaPradalva : public FormaAvulsa {
protected:
    const print::PrintDocument& Imprime(const std::vector<int>& notas) { return Roda(&ImprimeNotaAvulsaPradalva, notas); }
};

// The form prints the numbers the invoices already have, 4101 and 4102, and draws none. The
// sequence is brought to the last of them after printing.
TEST_F(AvulsaPradalva, TheFormPrintsItsCellsAndRecordsItsInvoicesOnceTheyPrinted) {
    const print::PrintDocument& d = Imprime({kAvulsaColvera, kAvulsaEstrangeira});
    ASSERT_EQ(impressao.Sink().Documents().size(), 1u) << "one job for the run";
    ASSERT_EQ(d.pages.size(), 2u);
    // The set-up is asked once for the run, not once per invoice.
    EXPECT_EQ(impressao.Policy().SetupsAsked().size(), 1u);
    Goldens("avulsa_pradalva", d);
    EXPECT_EQ(Em(d, 4, 96, 2) + "|" + Em(d, 4, 128, 6), "XX|004101");
    EXPECT_EQ(Em(d, 9, 1, 41), "VENDA DE PRODUÇÃO DO ESTABELECIMENTO FRI ") << "its first 40 characters";
    EXPECT_EQ(Em(d, 9, 52, 5), "5.101");
    EXPECT_EQ(Em(d, 12, 1, 28) + "|" + Em(d, 12, 96, 18) + "|" + Em(d, 12, 138, 10),
              "510 - ACOUGUE BOA CARNE LTDA|11.222.333/0001-81|13/03/2024");
    EXPECT_EQ(Em(d, 14, 138, 10) + "|" + Em(d, 16, 96, 12), "13/03/2024|110042490114");
    // The instalments of 26 characters flow on row 18, ten blanks apart, under their new names.
    EXPECT_EQ(core::TrimRight(Linha(d, 18)), "4101-1  12/04/2024  223,95          4101-2  13/05/2024  223,95"
                                             "          4101-3  12/06/2024  223,94");
    // By hand: 12,345 kg x 19,90 = 245,67 at 12 % ICMS; 8,500 kg x 32,49 = 276,17.
    EXPECT_EQ(Em(d, 22, 1, 5) + "|" + Em(d, 22, 9, 24) + "|" + Em(d, 22, 76, 1) + "|" + Em(d, 22, 84, 3) + "|" +
                  Em(d, 22, 93, 2),
              " 0101|PICANHA BOVINA RESFRIADA|A|000|KG");
    // The quantity is shown with two decimals, but the amount comes from the stored 12,345.
    EXPECT_EQ(Em(d, 22, 97, 6) + "|" + Em(d, 22, 108, 10) + "|" + Em(d, 22, 127, 10) + "|" + Em(d, 22, 145, 4),
              " 12,35|   19,9000|    245,67|12,0");
    EXPECT_EQ(Em(d, 23, 9, 31) + "|" + Em(d, 23, 127, 10), "ALCATRA BOVINA EMBALADA A VÁCUO|    276,17")
        << "the description as stored";
    // The service of 170 characters on its one row, whole: it runs over the columns after it.
    EXPECT_EQ(Em(d, 24, 9, 19), "SERVIÇO DE DESOSSA,");
    // The amount is still readable in its own column, although the description's text passes
    // through there.
    EXPECT_EQ(Em(d, 24, 127, 10), "    150,00");
    EXPECT_EQ(core::Trim(Linha(d, 25)), "ENTREGAR PELA MANHÃ PORTARIA 2 - DOCA 4")
        << "one row an item; the remark on the first free row, lines joined";
    EXPECT_EQ(Em(d, 26, 9, 52), "BASE DE CALCULO REDUZIDA CONFORME DECRETO 9.999/2024");
    // Three items and two remark rows make five body lines, on rows 22 to 26; the blank on 27 then
    // puts the freight sentence on 28.
    EXPECT_EQ(core::Trim(Linha(d, 27)), "") << "a blank row: fewer than 12 body lines";
    EXPECT_EQ(Em(d, 28, 11, 81), "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 35,00");
    // Totals: no substitution, CIF freight not in the box.
    EXPECT_EQ(Em(d, 41, 85, 4) + "|" + Em(d, 41, 115, 4) + "|" + Em(d, 41, 140, 6), "0,00|0,00|521,84");
    EXPECT_EQ(Em(d, 43, 19, 4) + "|" + Em(d, 43, 50, 4) + "|" + Em(d, 43, 140, 6), "0,00|0,00|671,84");
    EXPECT_EQ(Em(d, 46, 2, 9) + "|" + Em(d, 46, 73, 1), "O PROPRIO|1");
    EXPECT_EQ(Em(d, 50, 11, 2) + "|" + Em(d, 50, 20, 6) + "|" + Em(d, 50, 105, 6) + "|" + Em(d, 50, 138, 6),
              "18|CAIXAS|22,845|20,845")
        << "weights with three decimals";
    // The foreign customer's invoice: FOB freight in the box, no freight line, a line of unit '0'.
    EXPECT_EQ(Em(d, 4, 128, 6, 1) + "|" + Em(d, 12, 96, 18, 1) + "|" + Em(d, 16, 96, 6, 1),
              "004102|00.000.000/0000-00|ISENTO");
    EXPECT_EQ(Em(d, 23, 108, 10, 1) + "|" + Em(d, 23, 127, 10, 1), "    0,0000|      5,00");
    EXPECT_EQ(Em(d, 43, 19, 5, 1) + "|" + Em(d, 46, 79, 7, 1), "20,00|HTR4B56");
    // Its two items end on row 23, and FOB freight adds no sentence to the body.
    for (int l = 24; l <= 40; ++l) EXPECT_EQ(core::Trim(Linha(d, l, 1)), "") << l;
    EXPECT_EQ(Estado(kAvulsaColvera) + Estado(kAvulsaEstrangeira), "II");
    EXPECT_EQ(TitulosDe(kAvulsaColvera), "4101-1,4101-2,4101-3");
    EXPECT_EQ(Sequencia(4), "4102") << "the series at the last invoice printed";
}

// The body has 13 rows, 22 to 34, and the CIF sentence counts as one. With 11 items it follows a
// blank row (11 + 1 + 1 = 13), with 12 it follows directly (12 + 1 = 13), so both land on row 34.
// With 13 items it would be the fourteenth line.
TEST_F(AvulsaPradalva, ThirteenBodyLinesPrintAndAFourteenthDropsTheJob) {
    struct Caso {
        int itens;
        bool cif;
        bool passa;
        int linhaFrete;
    } casos[] = {{13, false, true, 0}, {14, false, false, 0}, {11, true, true, 34}, {12, true, true, 34},
                 {13, true, false, 0}};
    int seq = 300;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.itens) + (c.cif ? " + CIF" : ""));
        ++seq;
        Avulsa(seq, 4, 4300 + seq, c.itens);
        if (c.cif)
            t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET TIPO_FRETE = 'C', FRETE = 12.5 WHERE SEQUENCIAL_NOTA_SAIDA = " +
                   std::to_string(seq));
        // A case that passed left invoice 201 printed. It has to be G again for the refused cases
        // to show that it was not recorded.
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 201");
        // The sink keeps the documents of earlier cases, so each case compares with the count
        // before its own run.
        const std::size_t antes = impressao.Sink().Documents().size();
        if (c.passa) {
            // The invoice under test comes second, on page index 1, after one known to print.
            const print::PrintDocument& d = Imprime({kAvulsaColvera, seq});
            EXPECT_EQ(impressao.Sink().Documents().size(), antes + 1);
            EXPECT_EQ(Estado(seq), "I");
            EXPECT_EQ(Em(d, 21 + c.itens, 1, 5, 1), " 0101") << "the last item";
            if (c.linhaFrete) {
                EXPECT_EQ(Em(d, c.linhaFrete, 11, 24, 1), "VENDA SOB. CLAUSULA CIF.");
                // Row 33 is the twelfth body row: an item when there are 12, the blank row when
                // there are 11.
                EXPECT_EQ(core::Trim(Em(d, 33, 9, 7, 1)), c.itens == 11 ? "" : "PICANHA")
                    << "a blank row before the freight line only below 12 lines";
            }
        } else {
            // The message is announced to the robot before the run that brings it up.
            robot.ExpectMessage(ui::mtInformation, "A nota possui mais itens que o permitido!");
            EXPECT_THROW(Imprime({kAvulsaColvera, seq}), core::EAbort);
            EXPECT_EQ(impressao.Sink().Documents().size(), antes) << "the job never reaches paper";
            EXPECT_EQ(Estado(seq) + Estado(kAvulsaColvera), "GG") << "nor the invoice before it in the job";
        }
    }
}

// A text moves to the next row when it would end past column 145. Of the 32-character ones the
// fourth would start in 127 and end in 158. After two of 50, the third starts in 121: 25
// characters end exactly on 145, while 26 would reach 146.
TEST_F(AvulsaPradalva, TheInstalmentsFlowOnToTheNextRowPastColumn145) {
    struct Caso {
        std::vector<std::pair<std::string, double>> titulos;
        std::vector<std::pair<int, int>> lugares;  // row and column of each
    } casos[] = {
        // Texts of 32 characters: three to a row, the fourth on row 19.
        {{{"201-ABCDEFG", 223.95}, {"201-HIJKLMN", 223.95}, {"201-OPQRSTU", 223.95}, {"201-VWXYZAB", 223.95}},
         {{18, 1}, {18, 43}, {18, 85}, {19, 1}}},
        // 50 and 50, then one ending on column 145 stays; one character more moves on.
        {{{"201-" + std::string(25, 'A'), 223.95}, {"201-" + std::string(25, 'B'), 223.95}, {"201-1", 12.34}},
         {{18, 1}, {18, 61}, {18, 121}}},
        {{{"201-" + std::string(25, 'A'), 223.95}, {"201-" + std::string(25, 'B'), 223.95}, {"201-12", 12.34}},
         {{18, 1}, {18, 61}, {19, 1}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulos.back().first);
        // As an invoice already printed it is not recorded again, so the run leaves the titles
        // just put in as they are.
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 201");
        TrocaTitulos(kAvulsaColvera, c.titulos);
        const print::PrintDocument& d = Imprime({kAvulsaColvera});
        for (std::size_t k = 0; k < c.titulos.size(); ++k) {
            // Drops the leading 201 and puts the invoice's number in its place: 201-ABCDEFG is
            // looked for as 4101-ABCDEFG.
            const std::string nome = "4101" + c.titulos[k].first.substr(3);
            EXPECT_EQ(Em(d, c.lugares[k].first, c.lugares[k].second, static_cast<int>(nome.size())), nome) << k;
        }
        // Two rows are enough for every case here, so nothing may reach a third.
        EXPECT_EQ(core::Trim(Linha(d, 20)), "");
    }
}

TEST_F(AvulsaPradalva, APrintedInvoicePrintsAgainAndAJobThatDidNotPrintRecordsNothing) {
    // A value far from 4101, so that recording by any of the runs below would show in the
    // sequence.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 5000 WHERE CODIGO_EMPRESA = 4");
    // Already printed: it prints under its number and nothing is written.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 201");
    EXPECT_EQ(Em(Imprime({kAvulsaColvera}), 4, 128, 6), "004101");
    EXPECT_EQ(TitulosDe(kAvulsaColvera) + " " + Sequencia(4), "201-1,201-2,201-3 5000");
    // A printer that refuses the job, and a job only shown.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 201");
    job.SetSink(std::make_shared<Desligada>());
    EXPECT_THROW(Imprime({kAvulsaColvera}), core::Exception);
    job.SetSink(nullptr);
    job.OpcoesPreview().SetPreview(true);
    Imprime({kAvulsaColvera});
    job.OpcoesPreview().SetPreview(false);
    // Checked once for both runs: neither the refused job nor the one only shown may change the
    // situation, the titles or the sequence.
    EXPECT_EQ(Estado(kAvulsaColvera) + " " + TitulosDe(kAvulsaColvera) + " " + Sequencia(4), "G 201-1,201-2,201-3 5000");
    // A cancelled set-up ends the run before anything is drawn.
    impressao.Policy().CancelNextSetup();
    // Cancelling is reported as EAbort, not as the printer's error above, and the invoice stays as
    // it was.
    EXPECT_THROW(Imprime({kAvulsaColvera}), core::EAbort);
    EXPECT_EQ(Estado(kAvulsaColvera), "G");
    // The cancellation held for one set-up only, so this run prints and records.
    Imprime({kAvulsaColvera});
    EXPECT_EQ(Estado(kAvulsaColvera) + " " + Sequencia(4), "I 4101") << "a lower number sets the series back";
}

}  // namespace
}  // namespace layouts_testes
