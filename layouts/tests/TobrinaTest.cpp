// Tobrina's form on the fixture's notes: its cells and golden, the typed item list with its
// tax remarks, the preview every note goes through (recorded only once printed from it, a
// note printed before never written), the forms a long list takes and the SUFRAMA and
// foreign customers.
#include "layouts/nota_saida/Tobrina.h"
#include "layouts/tests/NotasFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/print/TextRenderer.h"

namespace layouts_testes {
namespace {

// Works like the tests of a directly printed form, except that each note passes through a preview.
// A document reaches the sink only if the fixture's policy presses print there.
class Tobrina : public NotasFixture {
protected:
    void SetUp() override {
        NotasFixture::SetUp();
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 4000 + SEQUENCIAL_NOTA_SAIDA");
        // Without this the preview closes unprinted and Executa returns an empty list, so it is
        // the default here and the test about closing a preview turns it off itself.
        impressao.Policy().SetPressPrintInPreview(true);
    }
    std::vector<print::PrintDocument> Executa(const std::vector<int>& notas) {
        Chave0(notas);
        const std::size_t antes = impressao.Sink().Documents().size();
        // The window is built for the first note only; the full selection goes in through Chave0
        // just above. The number returned is kept in a member because Executa already returns the
        // documents.
        ultimoNumero = layouts::tobrina::Imprime(Janela(notas.front()));
        const auto& d = impressao.Sink().Documents();
        return {d.begin() + static_cast<std::ptrdiff_t>(antes), d.end()};
    }
    std::string Estado(int nota) {
        return Texto("SELECT SITUACAO || ' ' || NOTA_SAIDA || ' ' || NVL(SERIE, '-') FROM KORVA_MAT.NOTA_SAIDA "
                     "WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota));
    }
    std::int64_t ultimoNumero = 0;
};

TEST_F(Tobrina, EachNoteInItsOwnJobWithItsTypedListOnTheFormsCells) {
    Devolucoes();  // the products' ICMS group, whose remark the list carries
    // Has to follow Devolucoes, which sets up the group row: an UPDATE that matches no row
    // succeeds silently, and the remark would simply be absent from the list.
    t.Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = 'ICMS DIFERIDO CONF. DECRETO 1234' WHERE ID_ITEM_GRUPO_ICMS = 1");
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = 1 WHERE SEQUENCIAL_PEDIDO = 1");
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET NOME_FANTASIA = 'BOA CARNE' WHERE CODIGO_CLIENTE = 10");
    const std::vector<print::PrintDocument> d = Executa({1, 2});
    ASSERT_EQ(d.size(), 2u) << "one job a note";
    EXPECT_EQ(impressao.Policy().PreviewsShown().size(), 2u);
    EXPECT_EQ(ultimoNumero, 4002);
    Goldens("tobrina", d[0]);
    EXPECT_EQ(Estado(1) + "," + Estado(2), "I 4001 1,I 4002 1");
    // Row, column and the exact text, leading spaces included, so alignment is tested along with
    // the value. The three titles in the table add up to the note: 202,45 + 202,45 + 202,44 =
    // 607,34, the last one absorbing the odd cent.
    struct Celula {
        int linha, coluna;
        std::string texto;
    } celulas[] = {
        {4, 110, "XX"},
        {4, 155, "004001"},
        {11, 62, "5.101"},
        {15, 2, "10 - AÇOUGUE BOA CARNE LTDA"},
        {15, 110, "11.222.333/0001-81"},
        {15, 151, "13/03/2024"},
        {17, 90, "CENTRO"},
        {20, 103, "SP"},
        {20, 115, "110042490114"},
        {20, 152, "10:00:00"},
        // Two titles a row from 25: value, then due date.
        {25, 52, "    202,45"},
        {25, 90, "12/04/2024"},
        {25, 120, "    202,45"},
        {25, 149, "13/05/2024"},
        {26, 52, "    202,44"},
        {26, 90, "12/06/2024"},
        // Products from row 32: 12,345 kg x 19,90; then the seal, the body remark, the tax remark.
        {32, 1, "  101"},
        {32, 11, "PICANHA BOVINA RESFRIADA"},
        {32, 69, "      12,345"},
        {32, 87, "A"},
        {32, 93, "000"},
        {32, 100, "KG"},
        {32, 103, "       3,000"},
        {32, 122, "    19,90"},
        {32, 145, "    245,67"},
        {32, 160, "12"},
        {34, 145, "     60,00"},
        {35, 11, "NUMERO DO LACRE..........:  L-778"},
        {36, 2, "ENTREGAR PELA MANHÃ PORTARIA 2 - DOCA 4"},
        {37, 2, "ICMS DIFERIDO CONF. DECRETO 1234"},
        {60, 3, "    581,84"},
        {60, 40, "     69,82"},
        {60, 145, "    581,84"},
        {63, 3, "     25,50"},
        {63, 145, "    607,34"},
        {67, 2, "O PROPRIO"},
        {67, 89, "1"},
        {72, 6, "18"},
        {72, 30, "CAIXAS"},
        {72, 50, "QUARVIO"},
        {72, 150, "     24,85"},
        {77, 2, "A-02013000"},
        {78, 2, "B-16010000"},
        {90, 80, "BOA CARNE"},
        {90, 132, "ABC1D23"},
        {90, 151, "004001"},
    };
    for (const Celula& c : celulas) {
        SCOPED_TRACE(std::to_string(c.linha) + "," + std::to_string(c.coluna));
        // The width comes from core::Length and not from size(), since accented letters such as
        // those in AÇOUGUE can take more than one byte while filling one cell.
        EXPECT_EQ(Em(d[0], c.linha, c.coluna, core::Length(c.texto)), c.texto);
    }
    EXPECT_EQ(core::Trim(Em(d[0], 72, 90, 10)), "") << "the gross weight only abroad";
    EXPECT_EQ(core::Trim(Em(d[0], 89, 153, 7)), "") << "one form: no page line";
}

TEST_F(Tobrina, ANoteIsRecordedOnlyWhenPrintedFromItsPreviewAndAPrintedOneNever) {
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = 1, SERIE = '2' WHERE CODIGO_EMPRESA = 1");
    struct Caso {
        const char* nome;
        bool imprime;
        const char* estado;
    } casos[] = {{"fechada", false, "G 4001 -"}, {"impressa", true, "I 4001 2"}};
    // The order of the cases matters: the closed preview has to find the note still at G, and the
    // printed one after it moves the note to I.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        impressao.Policy().SetPressPrintInPreview(c.imprime);
        EXPECT_EQ(Executa({1}).size(), c.imprime ? 1u : 0u);
        EXPECT_EQ(Estado(1), c.estado);
    }
    // Printed before: printed again without any write, the order's print date untouched.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SERIE = '9' WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET DATA_IMPRESSAO_NOTA = NULL WHERE SEQUENCIAL_PEDIDO = 1");
    EXPECT_EQ(Executa({1}).size(), 1u);
    EXPECT_EQ(Estado(1), "I 4001 9");
    EXPECT_EQ(Texto("SELECT DATA_IMPRESSAO_NOTA FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1"), "");
}

TEST_F(Tobrina, TwentyRowsAFormTheListCarriedOverWithItsPageLine) {
    // linhas counts the rows of the list with the seal included, so the note is built with one
    // product fewer: 20 rows are 19 products and the seal, on rows 32 to 51.
    struct Caso {
        int linhas;
        std::size_t paginas;
    } casos[] = {{20, 1}, {21, 2}, {40, 3}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linhas);
        // The load's seal is the list's last row.
        NotaDeItens(kNotaCheia, c.linhas - 1);
        const std::vector<print::PrintDocument> docs = Executa({kNotaCheia});
        ASSERT_EQ(docs.size(), 1u);
        const print::PrintDocument& d = docs[0];
        ASSERT_EQ(d.pages.size(), c.paginas);
        const int ultima = static_cast<int>(c.paginas) - 1;
        // The total stands on the last form only, at 10,00 a product: 190,00 for 20 rows, 200,00
        // for 21 and 390,00 for 40.
        EXPECT_EQ(core::Trim(Em(d, 63, 145, 10, ultima)), std::to_string(10 * (c.linhas - 1)) + ",00");
        if (c.paginas == 1) {
            EXPECT_EQ(Em(d, 51, 11, 15), "NUMERO DO LACRE");
            EXPECT_EQ(core::Trim(Em(d, 89, 153, 7)), "");
            continue;
        }
        EXPECT_EQ(Em(d, 51, 145, 10), "     10,00");
        EXPECT_EQ(Em(d, 52, 8, 56), "A TRANSPORTAR" + std::string(43, '.'));
        // The first form carries 20 products x 10,00, since the seal comes last in the list and
        // has not been reached yet.
        EXPECT_EQ(Em(d, 52, 66, 9), "   200,00");
        EXPECT_EQ(Em(d, 60, 3, 10), std::string(10, '*'));
        EXPECT_EQ(Em(d, 89, 153, 7), "01 / 02");
        EXPECT_EQ(Em(d, 90, 151, 6), "000007");
        EXPECT_EQ(Em(d, 32, 8, 56, 1), "DE TRANSPORTE" + std::string(43, '.'));
        EXPECT_EQ(Em(d, 32, 65, 10, 1), "    200,00");
        EXPECT_EQ(Em(d, 89, 153, 7, ultima), "02 / 02");
        if (c.linhas == 21) {
            EXPECT_EQ(Em(d, 33, 11, 15, 1), "NUMERO DO LACRE");
            EXPECT_EQ(Em(d, 78, 2, 10, 1), "A-02013000") << "one row lower on a longer note";
        } else {
            // Exactly 40 rows: the second form (twenty rows under the amount brought) breaks
            // too, the third carries the header and totals alone.
            EXPECT_EQ(Em(d, 52, 11, 15, 1), "NUMERO DO LACRE");
            // Under the amount brought on row 32 the second form holds 19 more products on rows 33
            // to 51 and the seal on 52. The carried amount is therefore 39 x 10,00 and sits one
            // row lower than on the first form.
            EXPECT_EQ(Em(d, 53, 66, 9, 1), "   390,00");
            EXPECT_EQ(Em(d, 89, 153, 7, 1), "02 / 02");
            EXPECT_EQ(core::Trim(Linha(d, 32, 2)), "");
            EXPECT_EQ(Em(d, 15, 2, 5, 2), "10 - ");
        }
        // Puts the notes back to not printed, so that the next case goes through the same
        // recording path as this one.
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G'");
    }
}

TEST_F(Tobrina, ASupramaCustomerHasNoRateAForeignOneTheZeroDocument) {
    // The tax number is emptied as well, so the zeros expected in its place can come only from the
    // customer's type. Note 2 belongs to this customer and shows the foreign form; note 5 is the
    // SUFRAMA one.
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET TIPO_PESSOA = 'E', CGC = NULL WHERE CODIGO_CLIENTE = 11");
    const std::vector<print::PrintDocument> d = Executa({2, 5});
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(Em(d[0], 15, 110, 18), "00.000.000/0000-00");
    EXPECT_EQ(Em(d[0], 20, 115, 6), "ISENTO");
    // The foreign customer keeps the rate, which makes its absence on the other note the effect of
    // SUFRAMA and not of the changed customer.
    EXPECT_EQ(Em(d[0], 32, 160, 2), "12");
    EXPECT_EQ(core::Trim(Em(d[0], 72, 90, 10)), ",00") << "the gross weight of 0 in \"###.00\"";
    EXPECT_EQ(core::Trim(Em(d[1], 32, 160, 2)), "") << "SUFRAMA valid on the issue date: no rate";
}

}  // namespace
}  // namespace layouts_testes
