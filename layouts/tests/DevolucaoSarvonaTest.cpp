// The sarvona return invoice: its cells and stub, the print dialog, a long return over
// further forms with its sheets counted, what a reprint writes, the carrier's document.
#include "layouts/nota_devolucao/Sarvona.h"
#include "layouts/tests/DevolucaoFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"

namespace layouts_testes {
namespace {

class DevolucaoSarvona : public DevolucoesFixture {
protected:
    // The dialog is accepted anew for each run; a run without an answer registered would meet a
    // dialog the test had not foreseen.
    const print::PrintDocument& ImprimeSarvona(const std::vector<int>& devolucoes) {
        robot.ExpectPrintSetup(true);
        return Imprime(ImprimeNotaDevolucaoSarvona, devolucoes);
    }
};

TEST_F(DevolucaoSarvona, TheFormPrintsTheReturnAtItsCellsWithItsStub) {
    const print::PrintDocument& d = ImprimeSarvona({kDevolucaoColvera});
    ASSERT_EQ(d.pages.size(), 1u);
    Goldens("devolucao_sarvona", d);
    EXPECT_TRUE(impressao.Policy().SetupsAsked().size() <= 1u) << "no set-up of its own";
    EXPECT_EQ(Em(d, 3, 119, 2), "XX");
    EXPECT_EQ(Em(d, 3, 144, 6), "003301");
    EXPECT_EQ(Em(d, 8, 56, 4), "1202");
    EXPECT_EQ(Em(d, 11, 1, 28), "510 - ACOUGUE BOA CARNE LTDA");
    EXPECT_EQ(Em(d, 11, 104, 18), "11.222.333/0001-81");
    EXPECT_EQ(Em(d, 11, 146, 10), "12/03/2024");
    EXPECT_EQ(Em(d, 13, 146, 10), "13/03/2024");
    // A product by the kilo: its quantity in the description, its weight twice.
    EXPECT_EQ(Em(d, 19, 2, 7), "    101");
    // The 002 after the dash is the quantity 2, moved into the description because both quantity
    // columns of a kilo product carry the weight.
    EXPECT_EQ(Em(d, 19, 14, 30), "PICANHA BOVINA RESFRIADA - 002");
    EXPECT_EQ(Em(d, 19, 55, 12), "       5,125");
    EXPECT_EQ(Em(d, 19, 77, 3) + "|" + Em(d, 19, 85, 2), "041|KG");
    EXPECT_EQ(Em(d, 19, 91, 12), "       5,125");
    EXPECT_EQ(Em(d, 19, 106, 10) + "|" + Em(d, 19, 126, 10) + "|" + Em(d, 19, 140, 3), "     19,90|    101,99|0,0");
    EXPECT_EQ(Em(d, 20, 126, 10), "    105,59");
    EXPECT_EQ(Em(d, 21, 14, 34), "DESCONTO PROMOCIONAL.....:  10.00%");
    EXPECT_EQ(Em(d, 21, 126, 10), "      5,00");
    EXPECT_EQ(core::Trim(Linha(d, 22)), "") << "no remark rows on this form";
    EXPECT_EQ(Em(d, 42, 12, 6) + "|" + Em(d, 42, 44, 5) + "|" + Em(d, 42, 80, 4) + "|" + Em(d, 42, 110, 4) + "|" +
                  Em(d, 42, 138, 6),
              "207,58|24,91|0,00|0,00|207,58");
    EXPECT_EQ(Em(d, 44, 12, 4) + "|" + Em(d, 44, 44, 4) + "|" + Em(d, 44, 80, 4) + "|" + Em(d, 44, 110, 4) + "|" +
                  Em(d, 44, 138, 6),
              "0,00|0,00|1,50|1,25|202,58");
    EXPECT_EQ(Em(d, 47, 1, 30) + "|" + Em(d, 47, 94, 1) + "|" + Em(d, 47, 128, 18),
              "TRANSPORTES RIO BRILHANTE LTDA|1|33.444.555/0001-66");
    EXPECT_EQ(Em(d, 49, 1, 18) + "|" + Em(d, 49, 82, 8) + "|" + Em(d, 49, 120, 2) + "|" + Em(d, 49, 128, 9),
              "AV. DAS NACOES 900|DOURADOS|MS|283334445");
    // The weights are rounded to two decimals here: 9,875 to 9,88 and 8,375 to 8,38, where other
    // forms keep three.
    EXPECT_EQ(Em(d, 51, 5, 1) + "|" + Em(d, 51, 20, 6) + "|" + Em(d, 51, 116, 4) + "|" + Em(d, 51, 142, 4),
              "3|CAIXAS|9,88|8,38");
    EXPECT_EQ(Em(d, 54, 23, 30), "ENTRADA DEVOLUCAO REFERENTE A:");
    EXPECT_EQ(core::Trim(Linha(d, 55)), "NOTA FISCAL Nro. 3 EMITIDA EM: 13/03/2024");
    EXPECT_EQ(core::Trim(Linha(d, 56)), "NOTA FISCAL Nro. 1 EMITIDA EM: 13/03/2024");
    EXPECT_EQ(core::Trim(Linha(d, 59)), "") << "one sheet: no sheet line";
    // The stub repeats the customer, the total of row 44 and the number, so these have to agree
    // with the body above.
    EXPECT_EQ(Em(d, 63, 40, 37), "Cliente: 510 - ACOUGUE BOA CARNE LTDA");
    EXPECT_EQ(Em(d, 63, 105, 19), "Valor Total: 202,58");
    EXPECT_EQ(Em(d, 63, 144, 6), "003301");
    EXPECT_EQ(Estado(kDevolucaoColvera) + ", " + Sequencia(4), "I 3301, 3301");
}

TEST_F(DevolucaoSarvona, ALongReturnGoesOnOverFormsCountingItsSheets) {
    // The first form holds 17 items on rows 19 to 35. A further one gives row 19 to the amount
    // brought forward and holds 16, on rows 20 to 35. So 17 items need one sheet, 18 need two and
    // 34 need three, as 17 + 16 + 1.
    struct Caso {
        int itens;
        std::vector<int> linhas;  // item rows on each form
    } casos[] = {{17, {17}}, {18, {17, 1}}, {34, {17, 16, 1}}};
    int id = 840;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.itens);
        ++id;
        DevolucaoDeItens(id, 4, 8000 + id, c.itens);
        const print::PrintDocument& d = ImprimeSarvona({id});
        const int folhas = static_cast<int>(c.linhas.size());
        ASSERT_EQ(static_cast<int>(d.pages.size()), folhas);
        if (c.itens == 18) Goldens("devolucao_sarvona_transporte", d);
        // Counts the items on the sheets already passed. Every item is worth 10,00, so the amount
        // brought forward is ten times this: for 34 items, 170,00 on the second sheet and 330,00
        // on the third.
        int feitos = 0;
        for (int pagina = 0; pagina < folhas; ++pagina) {
            SCOPED_TRACE(pagina);
            const bool continua = pagina + 1 < folhas;
            const int primeira = pagina == 0 ? 19 : 20;  // a further form opens with the amount brought
            const int n = c.linhas[static_cast<std::size_t>(pagina)];
            if (pagina > 0) {
                EXPECT_EQ(core::Trim(Em(d, 19, 10, 40, pagina)),
                          "DE TRANSPORTE .....  " + core::FormatFloat("###,##0.00", 10.0 * feitos));
            }
            EXPECT_EQ(Em(d, primeira + n - 1, 126, 10, pagina), "     10,00");
            // The row right after the last item carries the running total including this sheet,
            // 170,00 after the first 17. On the last sheet that row must be empty.
            EXPECT_EQ(core::Trim(Em(d, primeira + n, 1, 60, pagina)), continua ? "A TRANSPORTAR....    " +
                      core::FormatFloat("##,###,##0.00", 10.0 * (feitos + n)) : "");
            // Added only after both checks: the amount brought in excludes this sheet's items and
            // the amount carried on includes them.
            feitos += n;
            if (folhas > 1) {
                EXPECT_EQ(core::Trim(Linha(d, 59, pagina)),
                          "Folha 0" + std::to_string(pagina + 1) + " / 0" + std::to_string(folhas) +
                              (continua ? " - Continua..." : ""));
            } else {
                EXPECT_EQ(core::Trim(Linha(d, 59, pagina)), "");
            }
            // Sheets that continue have this heading and asterisks in place of the totals; the
            // last sheet must have neither, so the comparison works in both directions.
            EXPECT_EQ(Em(d, 39, 12, 8, pagina) == "EMISSAO ", continua);
            EXPECT_EQ(Em(d, 42, 12, 6, pagina) == "******", continua);
            EXPECT_EQ(Em(d, 11, pagina == 0 ? 146 : 148, 10, pagina), "12/03/2024") << "a further form's issue date at 148";
            EXPECT_EQ(Em(d, 63, 144, 6, pagina), "00" + std::to_string(8000 + id)) << "the stub on every form";
        }
    }
}

TEST_F(DevolucaoSarvona, ACancelledDialogOpensNoJobAndAReprintWritesNothing) {
    // The cancelled run comes first, while the sink is still empty and the return unprinted, so
    // any trace of it would be visible.
    Chave0({kDevolucaoColvera});
    robot.ExpectPrintSetup(false);
    ImprimeNotaDevolucaoSarvona(&dono, &job);
    EXPECT_TRUE(impressao.Sink().Documents().empty());
    EXPECT_FALSE(job.Aberto());
    EXPECT_EQ(Estado(kDevolucaoColvera), "G -");
    // Printed, then printed again after the series moved on: the reprint leaves it.
    ImprimeSarvona({kDevolucaoColvera});
    // 3400 is higher than the return's 3301, so a reprint that wrote the series again would show
    // by pulling it back.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 3400 WHERE CODIGO_EMPRESA = 4");
    ImprimeSarvona({kDevolucaoColvera});
    EXPECT_EQ(impressao.Sink().Documents().size(), 2u);
    EXPECT_EQ(Estado(kDevolucaoColvera) + ", " + Sequencia(4), "I 3301, 3400");
    // A return whose entry note is cancelled prints and writes nothing.
    t.Exec("UPDATE KORVA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'G', NUMERO_NOTA_ENTRADA = NULL WHERE ID_DEVOLUCAO_CLIENTE = 101");
    // The return is at G again, as before a first printing, so the note's C is what keeps the run
    // from recording.
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_ENTRADA = 101");
    ImprimeSarvona({kDevolucaoColvera});
    EXPECT_EQ(Estado(kDevolucaoColvera) + ", " + Sequencia(4), "G -, 3400");
}

TEST_F(DevolucaoSarvona, TheRemarkTakesThreeRowsOf152AndFourInvoicesAreListed) {
    // 3 x 152 = 456 characters fill the three rows and 44 more are left over. A letter for each
    // part shows where a cut falls.
    t.Exec("UPDATE KORVA_VEN.DEVOLUCAO_CLIENTE SET OBSERVACAO = '" + std::string(152, 'A') + std::string(152, 'B') +
           std::string(152, 'C') + std::string(44, 'D') + "' WHERE ID_DEVOLUCAO_CLIENTE = 101");
    // With the two the return already has, this makes six references. The added ones name the same
    // outgoing note, so four printed rows also show that repeated invoices are not merged into
    // one.
    for (int i = 0; i < 4; ++i)
        t.Insert("KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA", {{"ID_DEVOLUCAO_CLIENTE_NOTA", 1013 + i}, {"ID_DEVOLUCAO_CLIENTE", 101},
                                                      {"SEQUENCIAL_NOTA_ENTRADA", 101}, {"SEQUENCIAL_NOTA_SAIDA", kNotaPessoa}});
    const print::PrintDocument& d = ImprimeSarvona({kDevolucaoColvera});
    EXPECT_EQ(core::Trim(Linha(d, 37)), std::string(152, 'A'));
    EXPECT_EQ(core::Trim(Linha(d, 38)), std::string(152, 'B'));
    EXPECT_EQ(core::Trim(Linha(d, 39)), std::string(152, 'C'));
    EXPECT_EQ(print::RenderPlainText(d).find("DDDD"), std::string::npos) << "past 456 characters nothing";
    for (int l = 55; l <= 58; ++l) EXPECT_EQ(Em(d, l, 23, 16), "NOTA FISCAL Nro.") << l;
    EXPECT_EQ(core::Trim(Linha(d, 59)), "") << "six invoices: the first four";
}

TEST(DevolucaoSarvonaTransportadora, TheCarriersDocumentByItsKind) {
    // Kind J with 14 digits and kind F with 11 get their mask, and a value already masked comes
    // out unchanged. Text without digits, or with no kind given, is returned as stored, so odd
    // data in the carrier's record does not stop a run.
    struct Caso {
        const char* tipo, *cgc, *impresso;
    } casos[] = {
        {"J", ".", "."},
        {"J", "33444555000166", "33.444.555/0001-66"},
        {"J", "33.444.555/0001-66", "33.444.555/0001-66"},
        {"F", "12345678901", "123.456.789-01"},
        {"J", "ISENTO", "ISENTO"},  // no digit: as stored, never a failure mid-run
        {"", "33-444", "33-444"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(layouts::devolucao::sarvona::DocumentoTransportadora(c.tipo, c.cgc), c.impresso) << c.tipo << c.cgc;
}

}  // namespace
}  // namespace layouts_testes
