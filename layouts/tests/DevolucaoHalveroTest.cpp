// The halvero return invoice: its cells, 11 rows a form with the amount carried and the
// sheets marked, the three referenced invoices and the tax remarks below the totals.
#include "layouts/nota_devolucao/Halvero.h"
#include "layouts/tests/DevolucaoFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"

namespace layouts_testes {
namespace {

// Prints returns on a form that asks for a print set-up first. The robot's answer has to be queued
// before the run, once for each print, which is why the tests go through ImprimeHalvero.
class DevolucaoHalvero : public DevolucoesFixture {
protected:
    const print::PrintDocument& ImprimeHalvero(const std::vector<int>& devolucoes) {
        robot.ExpectPrintSetup(true);
        return Imprime(ImprimeNotaDevolucaoHalvero, devolucoes);
    }
};

TEST_F(DevolucaoHalvero, TheFormPrintsTheReturnAtItsCells) {
    // A remark of 150 characters is put in place although none may print. Row 63 must stay blank
    // because the ICMS base and the products total are equal, not for lack of a remark.
    t.Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = '" + std::string(70, 'A') + std::string(70, 'B') +
           std::string(10, 'C') + "' WHERE ID_ITEM_GRUPO_ICMS = 2");
    const print::PrintDocument& d = ImprimeHalvero({kDevolucaoColvera});
    ASSERT_EQ(d.pages.size(), 1u);
    Goldens("devolucao_halvero", d);
    EXPECT_EQ(impressao.Policy().SetupsAsked().size(), 1u);
    // This form fills the number with zeros to six places, at the head and again at the foot on
    // row 69.
    EXPECT_EQ(Em(d, 6, 61, 2) + "|" + Em(d, 6, 70, 6) + "|" + Em(d, 69, 71, 6), "XX|003301|003301");
    EXPECT_EQ(Em(d, 11, 28, 5), "1.202");
    EXPECT_EQ(Em(d, 14, 2, 28) + "|" + Em(d, 14, 53, 18) + "|" + Em(d, 18, 53, 12),
              "510 - ACOUGUE BOA CARNE LTDA|11.222.333/0001-81|110042490114");
    // By hand: 5,125 kg x 19,90 = 101,99; a product in kilos shows its quantity in the text.
    EXPECT_EQ(Em(d, 25, 2, 5) + "|" + Em(d, 25, 8, 26) + "|" + Em(d, 25, 36, 1) + "|" + Em(d, 25, 40, 3) + "|" +
                  Em(d, 25, 44, 1),
              "  101|PICANHA BOVINA RESFR - 002|A|041|K");
    EXPECT_EQ(Em(d, 25, 65, 10) + "|" + Em(d, 25, 76, 1), "    101,99|0");
    EXPECT_EQ(Em(d, 26, 65, 10), "    105,59");
    // The discount takes a row of its own below the products. The amounts tie up: 101,99 + 105,59
    // = 207,58, and less 5,00 that is the 202,58 of row 49.
    EXPECT_EQ(Em(d, 27, 8, 34) + "|" + Em(d, 27, 65, 10), "DESCONTO PROMOCIONAL.....:  10.00%|      5,00");
    EXPECT_EQ(Em(d, 47, 3, 10) + "|" + Em(d, 47, 70, 10) + "|" + Em(d, 49, 70, 10), "    207,58|    207,58|    202,58");
    EXPECT_EQ(Em(d, 52, 2, 30) + "|" + Em(d, 52, 50, 1) + "|" + Em(d, 52, 65, 18),
              "TRANSPORTES RIO BRILHANTE LTDA|1|33.444.555/0001-66");
    EXPECT_EQ(Em(d, 59, 2, 30), "ENTRADA DEVOLUCAO REFERENTE A:");
    EXPECT_EQ(core::Trim(Linha(d, 60)), "NOTA FISCAL Nro. 3 EMITIDA EM: 13/03/2024");
    // The ICMS base (207,58) equals the products: no tax remarks.
    EXPECT_EQ(core::Trim(Linha(d, 63)), "");
    // Unlike a form that only marks the return, this one records the printed number on it and
    // moves the company's series to the same 3301.
    EXPECT_EQ(Estado(kDevolucaoColvera) + ", " + Sequencia(4), "I 3301, 3301");
}

TEST_F(DevolucaoHalvero, ATaxRemarkPrintsInRowsOf70WhenTheBaseIsNotTheProducts) {
    // Raising the products total to 300 makes it differ from the ICMS base of 207,58. That is the
    // one condition changed from the test above, and it lets the remark print.
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 300 WHERE SEQUENCIAL_NOTA_ENTRADA = 101");
    t.Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = '" + std::string(70, 'A') + std::string(70, 'B') +
           std::string(10, 'C') + "' WHERE ID_ITEM_GRUPO_ICMS = 2");
    const print::PrintDocument& d = ImprimeHalvero({kDevolucaoColvera});
    // The first item's invoice (the colvera note, its customer's line 2); after two invoices
    // the remarks start on row 63 and stop above the sheet mark's row.
    EXPECT_EQ(core::Trim(Linha(d, 63)), std::string(70, 'A'));
    EXPECT_EQ(core::Trim(Linha(d, 64)), std::string(70, 'B'));
    // The 150 characters split into 70, 70 and 10. Row 65 is kept free even here, where a single
    // form has no sheet mark.
    EXPECT_EQ(core::Trim(Linha(d, 65)), "") << "the third slice would stand on the sheet mark's row";
}

TEST_F(DevolucaoHalvero, ElevenRowsAFormWithTheAmountCarriedAndTheSheetsMarked) {
    // Eleven items fill a form exactly without opening another, and 22 make two forms, not three:
    // a full last form still has room for the totals, so no form of totals alone follows it.
    struct Caso {
        int itens;
        std::vector<int> linhas;
    } casos[] = {{11, {11}}, {12, {11, 1}}, {22, {11, 11}}};
    int id = 970;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.itens);
        ++id;
        DevolucaoDeItens(id, 4, 8000 + id, c.itens);
        const print::PrintDocument& d = ImprimeHalvero({id});
        const int folhas = static_cast<int>(c.linhas.size());
        ASSERT_EQ(static_cast<int>(d.pages.size()), folhas);
        int feitos = 0;
        for (int pagina = 0; pagina < folhas; ++pagina) {
            SCOPED_TRACE(pagina);
            const int n = c.linhas[static_cast<std::size_t>(pagina)];
            // Row 25 of a further form holds the amount brought, so its items begin one row lower.
            const int primeira = pagina == 0 ? 25 : 26;
            if (pagina > 0) {
                EXPECT_EQ(Em(d, 25, 8, 13, pagina), "DE TRANSPORTE");
            }
            EXPECT_EQ(Em(d, primeira + n - 1, 65, 10, pagina), "     10,00");
            feitos += n;
            const bool continua = pagina + 1 < folhas;
            if (continua) {
                EXPECT_EQ(Em(d, primeira + n, 8, 13, pagina), "A TRANSPORTAR");
                // feitos already counts this form's items: 11 x 10,00 = 110,00, padded on the left
                // with three blanks to nine places.
                EXPECT_EQ(Em(d, primeira + n, 66, 9, pagina),
                          layouts::PreencheEsquerdaKit(core::FormatFloat("##,###,##0.00", 10.0 * feitos), 9));
                EXPECT_EQ(Em(d, 37, 8, 8, pagina), "EMISSAO ");
                // The totals field is masked while the return goes on to another form.
                EXPECT_EQ(Em(d, 47, 2, 10, pagina), std::string(10, '*'));
            } else {
                EXPECT_EQ(core::Trim(Linha(d, primeira + n, pagina)), "") << "nothing carried from the last form";
            }
            // The conditional covers the whole sum on its right, so a single form expects nothing
            // at all. The first of two gives "Folha 01 / 02 - Continua...", the second "Folha 02 /
            // 02". The literal 0 before each count holds up to nine forms.
            EXPECT_EQ(core::Trim(Em(d, 65, 13, 40, pagina)),
                      folhas == 1 ? "" : "Folha 0" + std::to_string(pagina + 1) + " / 0" + std::to_string(folhas) +
                                             (continua ? " - Continua..." : ""));
            EXPECT_EQ(Em(d, 69, 71, 6, pagina), "00" + std::to_string(8000 + id)) << "the footer on every form";
        }
    }
}

}  // namespace
}  // namespace layouts_testes
