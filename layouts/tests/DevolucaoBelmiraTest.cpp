// The belmira group's return invoices: belmira's and tessaro's cells, the routing of a
// company-6 return to tessaro's form, the 13-row carry-over with its sheet marks, the print
// dialog and the four referenced invoices.
#include "layouts/nota_devolucao/Belmira.h"
#include "layouts/tests/DevolucaoFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"

namespace layouts_testes {
namespace {

using layouts::devolucao::belmira::FormaBelmira;

// Runs belmira's and tessaro's entry points through one helper; belmirast's tests call Imprime
// directly and queue the dialog's answer themselves. Positions in the tests are row, column and
// width, counted from 1, while the optional last argument of Em is the page counted from 0, so 1
// there means the second form.
class DevolucaoBelmira : public DevolucoesFixture {
protected:
    const print::PrintDocument& ImprimeForma(FormaBelmira forma, const std::vector<int>& devolucoes) {
        // The answer has to be queued before the run, since the setup dialog comes up while the
        // entry point is working. A test that prints several times needs one answer for each run.
        robot.ExpectPrintSetup(true);
        return Imprime(forma == FormaBelmira::Belmira ? ImprimeNotaDevolucaoBelmira : ImprimeNotaDevolucaoBelmiraTessaro,
                       devolucoes);
    }
};

TEST_F(DevolucaoBelmira, BelmirasFormPrintsTheReturnAtItsCells) {
    const print::PrintDocument& d = ImprimeForma(FormaBelmira::Belmira, {kDevolucaoColvera});
    ASSERT_EQ(d.pages.size(), 1u);
    Goldens("devolucao_belmira", d);
    EXPECT_TRUE(impressao.Policy().SetupsAsked().size() <= 1u);
    EXPECT_EQ(Em(d, 4, 123, 2) + "|" + Em(d, 4, 144, 6), "XX|003301");
    EXPECT_EQ(Em(d, 9, 49, 4) + "|" + Em(d, 12, 2, 28) + "|" + Em(d, 12, 104, 18) + "|" + Em(d, 12, 148, 10),
              "1202|510 - ACOUGUE BOA CARNE LTDA|11.222.333/0001-81|12/03/2024");
    // Products by code, the discount, then the invoice's remark from column 2.
    EXPECT_EQ(Em(d, 20, 2, 7) + "|" + Em(d, 20, 55, 12) + "|" + Em(d, 20, 75, 3) + "|" + Em(d, 20, 81, 2) + "|" +
                  Em(d, 20, 87, 7) + "|" + Em(d, 20, 100, 10) + "|" + Em(d, 20, 120, 10) + "|" + Em(d, 20, 136, 3),
              "    101|       5,125|041|KG|    002|     19,90|    101,99|0,0");
    EXPECT_EQ(Em(d, 21, 120, 10), "    105,59");
    EXPECT_EQ(Em(d, 22, 12, 34) + "|" + Em(d, 22, 120, 10), "DESCONTO PROMOCIONAL.....:  10.00%|      5,00");
    EXPECT_EQ(Em(d, 23, 2, 19) + "|" + Em(d, 24, 2, 19), "ENTREGAR PELA MANHA|PORTARIA 2 - DOCA 4");
    // 207,58 is the sum of the two item rows, 101,99 + 105,59. The discount of 5,00 is taken off
    // only in the last figure, 202,58.
    EXPECT_EQ(Em(d, 39, 12, 6) + "|" + Em(d, 39, 138, 6) + "|" + Em(d, 41, 12, 4) + "|" + Em(d, 41, 138, 6),
              "207,58|207,58|0,00|202,58");
    EXPECT_EQ(Em(d, 44, 2, 30) + "|" + Em(d, 44, 98, 1) + "|" + Em(d, 44, 128, 18),
              "TRANSPORTES RIO BRILHANTE LTDA|1|33.444.555/0001-66");
    EXPECT_EQ(Em(d, 48, 12, 1) + "|" + Em(d, 48, 20, 6) + "|" + Em(d, 48, 50, 7) + "|" + Em(d, 48, 96, 9) + "|" +
                  Em(d, 48, 118, 9),
              "3|CAIXAS|BELMIRA|    9,875|    8,375");
    EXPECT_EQ(Em(d, 53, 23, 30), "ENTRADA DEVOLUCAO REFERENTE A:");
    EXPECT_EQ(core::Trim(Em(d, 54, 23, 60)), "NOTA FISCAL Nro. 3 EMITIDA EM: 13/03/2024");
    EXPECT_EQ(core::Trim(Linha(d, 56)), "") << "one sheet: no mark";
    EXPECT_EQ(Em(d, 62, 144, 6), "003301");
    EXPECT_EQ(Estado(kDevolucaoColvera) + ", " + Sequencia(4), "I 3301, 3301");
}

TEST_F(DevolucaoBelmira, TessarosFormHasItsOwnPlacesAndTheIpi) {
    // The tax has to be on the item of the referenced invoice before the run. The printed 1,99 is
    // this stored value and not a calculation from the row: 5 % of 101,99 would give 5,10.
    t.Exec("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET ALIQUOTA_IPI_NFE = 5, VALOR_IPI_NFE = 1.99 "
           "WHERE SEQUENCIAL_NOTA_SAIDA = 3 AND SEQUENCIAL_PRODUTO = 1");
    const print::PrintDocument& d = ImprimeForma(FormaBelmira::Tessaro, {kDevolucaoColvera});
    Goldens("devolucao_belmira_tessaro", d);
    EXPECT_EQ(Em(d, 4, 108, 2) + "|" + Em(d, 12, 5, 28) + "|" + Em(d, 12, 105, 18),
              "XX|510 - ACOUGUE BOA CARNE LTDA|11.222.333/0001-81");
    EXPECT_EQ(Em(d, 20, 6, 7) + "|" + Em(d, 20, 67, 3) + "|" + Em(d, 20, 82, 7) + "|" + Em(d, 20, 112, 10) + "|" +
                  Em(d, 20, 135, 1) + "|" + Em(d, 20, 142, 1) + "|" + Em(d, 20, 150, 4),
              "    101|041|    002|    101,99|0|5|1,99");
    // Columns 62 to 66 are where belmira's form ends its right-aligned 5,125, so blanks here show
    // that the weight was left out and not merely moved by a few columns.
    EXPECT_EQ(core::Trim(Em(d, 20, 62, 5)), "") << "no weight column";
    EXPECT_EQ(Em(d, 48, 12, 1) + "|" + Em(d, 48, 21, 6) + "|" + Em(d, 48, 52, 7), "3|CAIXAS|BELMIRA");
    EXPECT_EQ(Em(d, 62, 142, 6), "003301");
}

// The company that decides the route comes from the invoice the return refers to, so each case
// sets it on invoice 2. Company 0 stands for a return with no invoice at all, which stays on
// belmira's form. A new return for each case keeps the earlier runs out of the result.
TEST_F(DevolucaoBelmira, ACompany6ReturnUnderTheCursorSendsTheWholeRunToTessaro) {
    struct Caso {
        int empresa;
        bool tessaro;
    } casos[] = {{6, true}, {1, false}, {0, false}};
    int id = 950;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.empresa);
        ++id;
        Devolucao(id, 1, 9000 + id, 10, "I", c.empresa ? std::vector<int>{kNotaPessoa} : std::vector<int>{});
        if (c.empresa) t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = " + std::to_string(c.empresa) +
                              " WHERE SEQUENCIAL_NOTA_SAIDA = 2");
        Chave0({id, kDevolucaoSenvara});
        // Two returns are selected, but only the one under the cursor was given the case's
        // company. The other must follow it to the same form, hence the two pages expected below.
        dono.Atual(id);
        robot.ExpectPrintSetup(true);
        if (c.tessaro) {
            // Once tessaro's form has printed the whole selection, the abort ends belmira's own
            // run. The document is therefore already in the sink when the exception arrives, and
            // the checks below can read it.
            EXPECT_THROW(ImprimeNotaDevolucaoBelmira(&dono, &job), core::EAbort);
        } else {
            ImprimeNotaDevolucaoBelmira(&dono, &job);
        }
        const print::PrintDocument& d = impressao.Sink().Documents().back();
        ASSERT_EQ(d.pages.size(), 2u) << "the whole selection on the one form";
        // The XX mark stands in column 108 on tessaro's form and 123 on belmira's, so the pair of
        // checks tells which form was printed.
        EXPECT_EQ(Em(d, 4, 108, 2) == "XX", c.tessaro);
        EXPECT_EQ(Em(d, 4, 123, 2) == "XX", !c.tessaro);
    }
}

// The first form breaks after its 14th item and a further one after its 13th, even when no item is
// left. So 14 items give a second form without items, and 27 items (14 + 13) a third, while 26 end
// on the second with 12.
TEST_F(DevolucaoBelmira, ALongReturnGoesOnOverFormsOf13Rows) {
    struct Caso {
        int itens;
        std::vector<int> linhas;  // item rows on each form
    } casos[] = {{13, {13}}, {14, {14, 0}}, {27, {14, 13, 0}}, {26, {14, 12}}};
    int id = 960;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.itens);
        ++id;
        DevolucaoDeItens(id, 4, 8000 + id, c.itens);
        const print::PrintDocument& d = ImprimeForma(FormaBelmira::Belmira, {id});
        const int folhas = static_cast<int>(c.linhas.size());
        ASSERT_EQ(static_cast<int>(d.pages.size()), folhas);
        if (c.itens == 14) Goldens("devolucao_belmira_transporte", d);
        // Items printed so far, at 10,00 each. Read before the page's own items are added it gives
        // the amount brought forward, and afterwards the amount carried: with 27 items the second
        // form brings 140,00 and carries 270,00.
        int feitos = 0;
        for (int pagina = 0; pagina < folhas; ++pagina) {
            SCOPED_TRACE(pagina);
            const int n = c.linhas[static_cast<std::size_t>(pagina)];
            const bool continua = pagina + 1 < folhas;
            const int primeira = pagina == 0 ? 20 : (n ? 22 : 21);  // a further form: the amount brought on 21
            if (pagina > 0 && n) {
                EXPECT_EQ(core::Trim(Em(d, 21, 10, 40, pagina)),
                          "DE TRANSPORTE .....  " + core::FormatFloat("###,##0.00", 10.0 * feitos));
            }
            if (n) {
                EXPECT_EQ(Em(d, primeira + n - 1, 120, 10, pagina), "     10,00");
            }
            feitos += n;
            if (continua) {
                // The carried amount takes the row right after the last item: row 34 on the first
                // form (20 + 14) and row 35 on a full further one (22 + 13).
                EXPECT_EQ(core::Trim(Em(d, primeira + n, 28, 40, pagina)),
                          "A TRANSPORTAR....    " + core::FormatFloat("##,###,##0.00", 10.0 * feitos));
                EXPECT_EQ(Em(d, 36, 12, 8, pagina), "EMISSAO ");
                EXPECT_EQ(Em(d, 39, 12, 6, pagina), "******");
            } else {
                EXPECT_EQ(Em(d, 39, 12, 6, pagina), "0,00  ") << "the totals on the last form";
            }
            // The mark gives the number of sheets from the first one on, so the count must be
            // known before that sheet is finished. A return on a single sheet has no mark.
            EXPECT_EQ(core::Trim(Em(d, 56, 2, 40, pagina)),
                      folhas == 1 ? "" : "Folha 0" + std::to_string(pagina + 1) + " / 0" + std::to_string(folhas) +
                                             (continua ? " - Continua..." : ""));
            // One number serves all the sheets of a return. The two zeros fill it to six digits,
            // since 8000 + id has four.
            EXPECT_EQ(Em(d, 62, 144, 6, pagina), "00" + std::to_string(8000 + id));
        }
    }
}

// Cancelling must leave the return in G and without a number, which is what lets the second half
// print the same return.
TEST_F(DevolucaoBelmira, ACancelledDialogPrintsNothingAndFourInvoicesAreListed) {
    Chave0({kDevolucaoColvera});
    dono.Atual(kDevolucaoImpressa);
    robot.ExpectPrintSetup(false);
    ImprimeNotaDevolucaoBelmira(&dono, &job);
    EXPECT_TRUE(impressao.Sink().Documents().empty());
    EXPECT_EQ(Estado(kDevolucaoColvera), "G -");
    // The three added links name the same pair of notes, yet each takes a line of its own:
    // repeated links are not merged before the limit of four is applied.
    for (int i = 0; i < 3; ++i)
        t.Insert("KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA", {{"ID_DEVOLUCAO_CLIENTE_NOTA", 1300 + i}, {"ID_DEVOLUCAO_CLIENTE", 101},
                                                      {"SEQUENCIAL_NOTA_ENTRADA", 101}, {"SEQUENCIAL_NOTA_SAIDA", kNotaPessoa}});
    const print::PrintDocument& d = ImprimeForma(FormaBelmira::Belmira, {kDevolucaoColvera});
    for (int l = 54; l <= 57; ++l) EXPECT_EQ(Em(d, l, 23, 16), "NOTA FISCAL Nro.") << l;
    EXPECT_EQ(Em(d, 58, 23, 16), "") << "five invoices: the first four";
}

// Without the control, the number is one more than the higher of the series and the sequence. The
// series stands at 125, so a sequence of 100 gives 126 and one of 700 gives 701. With the control
// on, 3301 follows from neither. In all three cases the sequence ends at the number printed.
TEST_F(DevolucaoBelmira, BelmirastNumbersFromTheSeriesWhenTheInstallationDoesNotControlTheForms) {
    // Company 4's series 6: entry notes up to 120, outgoing invoices up to 125; its sequence at 500.
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET SERIE = '6', NOTA_ENTRADA = 120 WHERE SEQUENCIAL_NOTA_ENTRADA = 102");
    // The entry note must belong to company 4 to count in its series. Its 120 is below the
    // outgoing 125, so the expected 126 also shows that outgoing invoices are taken into account.
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET CODIGO_EMPRESA = 4 WHERE SEQUENCIAL_NOTA_ENTRADA = 102");
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SERIE = '6', ESPECIE = 'NF', NOTA_SAIDA = 125 WHERE SEQUENCIAL_NOTA_SAIDA = 3");
    struct Caso {
        const char* controla;
        int sequencia;
        const char* impresso, *estado, *sequenciaDepois;
    } casos[] = {
        {"0", 100, "000126", "I 126", "126"},  // the series is ahead of the sequence
        {"0", 700, "000701", "I 701", "701"},  // the sequence is ahead of the series
        {"1", 100, "003301", "I 3301", "3301"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.controla) + " " + std::to_string(c.sequencia));
        t.Exec("UPDATE KORVA.CONFIG_KORVA SET CONTROLA_FORMULARIO = " + std::string(c.controla));
        // Each case prints the same return, so the state and number left by the case before are
        // cleared first.
        t.Exec("UPDATE KORVA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'G', NUMERO_NOTA_ENTRADA = NULL WHERE ID_DEVOLUCAO_CLIENTE = 101");
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = " + std::to_string(c.sequencia) +
               " WHERE CODIGO_EMPRESA = 4");
        robot.ExpectPrintSetup(true);
        const print::PrintDocument& d = Imprime(ImprimeNotaDevolucaoBelmirast, {kDevolucaoColvera});
        EXPECT_EQ(Em(d, 4, 144, 6) + "|" + Em(d, 63, 144, 6), std::string(c.impresso) + "|" + c.impresso);
        EXPECT_EQ(Estado(kDevolucaoColvera), c.estado);
        EXPECT_EQ(Sequencia(4), c.sequenciaDepois);
    }
    EXPECT_EQ(Em(impressao.Sink().Documents().back(), 8, 102, 2), "XX");
    EXPECT_EQ(Em(impressao.Sink().Documents().back(), 25, 72, 12), "       5,125") << "the first item on row 25";
}

// The first form holds 14 items, so the 15th goes over alone. Belmirast's rows differ from
// belmira's: the totals are on row 42 and the sheet mark on row 52, against 39 and 56.
TEST_F(DevolucaoBelmira, BelmirastsFirstFormCarriesOnRow39WithTheAuthorisationBelowIt) {
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET CONTROLA_FORMULARIO = 1");
    DevolucaoDeItens(975, 4, 9750, 15);
    robot.ExpectPrintSetup(true);
    const print::PrintDocument& d = Imprime(ImprimeNotaDevolucaoBelmirast, {975});
    ASSERT_EQ(d.pages.size(), 2u);
    Goldens("devolucao_belmirast_transporte", d);
    EXPECT_EQ(Em(d, 38, 145, 10), "     10,00") << "rows 25 to 38";
    EXPECT_EQ(core::Trim(Em(d, 39, 28, 40)), "A TRANSPORTAR....    140,00");
    EXPECT_EQ(Em(d, 40, 12, 56), "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
    EXPECT_EQ(core::Trim(Em(d, 52, 2, 40)), "Folha 01 / 02 - Continua...");
    EXPECT_EQ(core::Trim(Em(d, 22, 10, 40, 1)), "DE TRANSPORTE .....  140,00") << "a further form from row 22";
    // The brought-forward line takes row 22, which puts the 15th item on row 23.
    EXPECT_EQ(Em(d, 23, 145, 10, 1), "     10,00");
    EXPECT_EQ(Em(d, 42, 12, 6, 1), "0,00  ") << "the totals on the last form";
    EXPECT_EQ(core::Trim(Em(d, 52, 2, 40, 1)), "Folha 02 / 02");
}

}  // namespace
}  // namespace layouts_testes
