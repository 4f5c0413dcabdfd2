// The tobrina return invoice: its cells, the preview it opens in and what only a printed
// job writes, 15 rows a form with the amount carried and the forms marked, the foreign
// customer's texts; and the carry lines whose amount has a column of its own.
#include "layouts/kit/Transporte.h"
#include "layouts/nota_devolucao/Tobrina.h"
#include "layouts/tests/DevolucaoFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"

namespace layouts_testes {
namespace {

// An amount as the form right-aligns it.
std::string PreencheEsquerdaKitTeste(double valor, int largura, const char* mascara = "###,###,##0.00") {
    // The mask is applied first and the text is then padded on the left to the width: 150 with the
    // default mask in 10 gives four blanks and "150,00".
    return layouts::PreencheEsquerdaKit(core::FormatFloat(mascara, valor), largura);
}

// The shared fixture brings the database, the job and the cell readers; this class adds only the
// choice between a preview that is printed and one that is just shown.
class DevolucaoTobrina : public DevolucoesFixture {
protected:
    // The policy is set on each call, so a run that only showed its preview does not carry over to
    // the next one.
    const print::PrintDocument& ImprimeTobrina(const std::vector<int>& devolucoes, bool imprimeDaPrevia = true) {
        impressao.Policy().SetPressPrintInPreview(imprimeDaPrevia);
        return Imprime(ImprimeNotaDevolucaoTobrina, devolucoes);
    }
};

TEST_F(DevolucaoTobrina, TheFormPrintsTheReturnAtItsCells) {
    const print::PrintDocument& d = ImprimeTobrina({kDevolucaoColvera});
    ASSERT_EQ(d.pages.size(), 1u);
    Goldens("devolucao_tobrina", d);
    EXPECT_EQ(impressao.Policy().PreviewsShown().size(), 1u);
    EXPECT_EQ(Em(d, 4, 125, 2) + "|" + Em(d, 4, 155, 6) + "|" + Em(d, 90, 151, 6), "XX|003301|003301");
    EXPECT_EQ(Em(d, 11, 62, 5), "1.202");
    EXPECT_EQ(Em(d, 15, 2, 28) + "|" + Em(d, 15, 110, 18) + "|" + Em(d, 20, 115, 12),
              "510 - ACOUGUE BOA CARNE LTDA|11.222.333/0001-81|110042490114");
    // By hand: 5,125 kg x 19,90 = 101,99 (no order item: the product's kilo).
    EXPECT_EQ(Em(d, 32, 1, 5) + "|" + Em(d, 32, 11, 24) + "|" + Em(d, 32, 69, 12) + "|" + Em(d, 32, 87, 1) + "|" +
                  Em(d, 32, 93, 3) + "|" + Em(d, 32, 100, 2) + "|" + Em(d, 32, 103, 12) + "|" + Em(d, 32, 122, 9) + "|" +
                  Em(d, 32, 145, 10) + "|" + Em(d, 32, 160, 1),
              "  101|PICANHA BOVINA RESFRIADA|       5,125|A|041|KG|       2,000|    19,90|    101,99|0");
    EXPECT_EQ(Em(d, 33, 145, 10), "    105,59");
    EXPECT_EQ(Em(d, 34, 11, 34) + "|" + Em(d, 34, 145, 10), "DESCONTO PROMOCIONAL.....:  10.00%|      5,00");
    // The two product rows, 101,99 + 105,59, make the 207,58 here; less the 5,00 of row 34 that is
    // the 202,58 at the end of row 63.
    EXPECT_EQ(Em(d, 60, 3, 10) + "|" + Em(d, 60, 40, 10) + "|" + Em(d, 60, 145, 10), "    207,58|     24,91|    207,58");
    EXPECT_EQ(Em(d, 63, 3, 10) + "|" + Em(d, 63, 40, 10) + "|" + Em(d, 63, 110, 10) + "|" + Em(d, 63, 145, 10),
              "      0,00|      1,50|      1,25|    202,58");
    EXPECT_EQ(Em(d, 67, 2, 30) + "|" + Em(d, 67, 89, 1) + "|" + Em(d, 67, 105, 7) + "|" + Em(d, 67, 135, 18),
              "TRANSPORTES RIO BRILHANTE LTDA|1|HTR4B56|33.444.555/0001-66");
    EXPECT_EQ(Em(d, 72, 6, 1) + "|" + Em(d, 72, 30, 6) + "|" + Em(d, 72, 150, 10), "3|CAIXAS|      8,38");
    EXPECT_EQ(core::Trim(Em(d, 72, 90, 10)), "") << "the gross weight only for a foreign customer";
    EXPECT_EQ(Em(d, 50, 2, 30), "ENTRADA DEVOLUCAO REFERENTE A:");
    EXPECT_EQ(core::Trim(Em(d, 51, 2, 60)), "NOTA FISCAL Nro. 3 EMITIDA EM: 13/03/2024");
    EXPECT_EQ(core::Trim(Em(d, 89, 140, 20)), "") << "one form: no mark";
    EXPECT_EQ(Estado(kDevolucaoColvera) + ", " + Sequencia(4), "I 3301, 3301");
}

TEST_F(DevolucaoTobrina, OnlyAJobPrintedFromThePreviewWrites) {
    ImprimeTobrina({kDevolucaoColvera}, false);
    EXPECT_EQ(Estado(kDevolucaoColvera), "G -") << "shown, not printed";
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_ENTRADA = 101");
    ImprimeTobrina({kDevolucaoColvera});
    EXPECT_EQ(Estado(kDevolucaoColvera), "G -") << "its entry note printed already";
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 101");
    // Nothing differs from the run before but the entry note's cleared state, so that state alone
    // held the recording back.
    ImprimeTobrina({kDevolucaoColvera});
    EXPECT_EQ(Estado(kDevolucaoColvera), "I 3301");
}

TEST_F(DevolucaoTobrina, FifteenRowsAFormWithTheAmountCarriedAndTheFormsMarked) {
    struct Caso {
        int itens;
        // Products expected on each form. At 15 and 30 the last form is exactly full, and no empty
        // form may follow it.
        std::vector<int> linhas;
    } casos[] = {{15, {15}}, {16, {15, 1}}, {30, {15, 15}}};
    int id = 980;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.itens);
        ++id;
        // The id also gives the number, so that each case has its own: 981 prints as 008981 on row
        // 90.
        DevolucaoDeItens(id, 4, 8000 + id, c.itens);
        const print::PrintDocument& d = ImprimeTobrina({id});
        const int folhas = static_cast<int>(c.linhas.size());
        ASSERT_EQ(static_cast<int>(d.pages.size()), folhas);
        if (c.itens == 16) Goldens("devolucao_tobrina_transporte", d);
        // Products on the forms already checked: read before the addition below it gives the
        // amount brought, after it the amount carried.
        int feitos = 0;
        for (int pagina = 0; pagina < folhas; ++pagina) {
            SCOPED_TRACE(pagina);
            const int n = c.linhas[static_cast<std::size_t>(pagina)];
            // A further form gives up its row 32 to the amount brought, so its products start one
            // row lower.
            const int primeira = pagina == 0 ? 32 : 33;
            if (pagina > 0) {
                EXPECT_EQ(Em(d, 32, 8, 56, pagina), "DE TRANSPORTE" + std::string(43, '.'));
                EXPECT_EQ(Em(d, 32, 65, 10, pagina), PreencheEsquerdaKitTeste(10.0 * feitos, 10));
            }
            EXPECT_EQ(Em(d, primeira + n - 1, 145, 10, pagina), "     10,00");
            feitos += n;
            const bool continua = pagina + 1 < folhas;
            if (continua) {
                EXPECT_EQ(Em(d, primeira + n, 8, 56, pagina), "A TRANSPORTAR" + std::string(43, '.'));
                // The carried amount has 9 cells from column 66 and the brought one 10 from 65, so
                // both end on column 74; after 15 products of 10,00 each reads 150,00.
                EXPECT_EQ(Em(d, primeira + n, 66, 9, pagina), PreencheEsquerdaKitTeste(10.0 * feitos, 9, "##,###,##0.00"));
                // The totals wait for the last form; a form that carries on fills the field with
                // asterisks.
                EXPECT_EQ(Em(d, 60, 3, 10, pagina), std::string(10, '*'));
            } else {
                EXPECT_EQ(core::Trim(Linha(d, primeira + n, pagina)), "") << "the last form carries nothing";
            }
            EXPECT_EQ(core::Trim(Em(d, 89, 150, 10, pagina)),
                      folhas == 1 ? "" : "0" + std::to_string(pagina + 1) + " / 0" + std::to_string(folhas));
            EXPECT_EQ(Em(d, 90, 151, 6, pagina), "00" + std::to_string(8000 + id));
        }
    }
}

TEST_F(DevolucaoTobrina, AForeignCustomerPrintsNoDocumentButItsGrossWeight) {
    Devolucao(991, 1, 9911, 12, "G", {kNotaPessoa});
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET PESO_BRUTO = 12.5 WHERE SEQUENCIAL_NOTA_ENTRADA = 991");
    const print::PrintDocument& d = ImprimeTobrina({991});
    EXPECT_EQ(Em(d, 15, 110, 18) + "|" + Em(d, 20, 115, 6), "00.000.000/0000-00|ISENTO");
    EXPECT_EQ(Em(d, 72, 90, 10), "     12,50");
    EXPECT_EQ(layouts::devolucao::tobrina::NaturezaTobrina(" 5202 "), "5.202");
}

// No fixture here: the carry rule is tried straight on a print job, without a form or a database.
TEST(TransporteColunaPropria, TheAmountPrintsRightAlignedAtItsOwnColumn) {
    layouts::TRegraTransporte r;
    r.porPagina = 2;
    // Both amount fields end on column 38, 30 + 9 - 1 and 29 + 10 - 1, so the two amounts stand in
    // line although their widths differ.
    r.aTransportar = {.coluna = 8, .texto = "A TRANSPORTAR", .mascara = "##,###,##0.00", .colunaValor = 30, .largura = 9};
    r.deTransporte = {.coluna = 8, .texto = "DE TRANSPORTE", .mascara = "###,##0.00", .colunaValor = 29, .largura = 10};
    print::TRDprint j;
    j.SetTamanhoQteLinhas(66);
    j.SetTamanhoQteColunas(80);
    j.Abrir();
    layouts::TTransportador t(r, 3, &j);
    t.Conta(1, 1234.5);
    // Both calls return true here and print on the row passed to them, which the cells below
    // confirm.
    EXPECT_TRUE(t.Carrega(10));
    EXPECT_TRUE(t.Traz(11));
    // By hand: the text on 8 to 20; "1.234,50" right-aligned in 9 from 30 and in 10 from 29.
    EXPECT_EQ(Em(j.Documento(), 10, 8, 31), "A TRANSPORTAR" + std::string(10, ' ') + "1.234,50");
    EXPECT_EQ(Em(j.Documento(), 11, 8, 31), "DE TRANSPORTE" + std::string(10, ' ') + "1.234,50");
    // The document is read while the job is open; the job is then dropped rather than delivered.
    j.Descarta();
}

}  // namespace
}  // namespace layouts_testes
