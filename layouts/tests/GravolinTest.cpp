// Gravolin's form on the fixture's notes: its cells and golden, the number it prints with and
// without form control (recorded only once the job printed), the forms a long line list
// takes and the selection the window hands over.
#include "layouts/nota_saida/Gravolin.h"
#include "layouts/tests/NotasFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/print/TextRenderer.h"

namespace layouts_testes {
namespace {

using layouts::gravolin::Imprime;
using layouts::gravolin::TRodada;

// Runs Imprime on the fixture's notes and checks three things: the cells of the printed pages, the
// state left in the database and the number returned to the window. Rodada packs the selection,
// the form-control switch and the first number together with the fixture's job, so a sink set on
// that job governs the next Imprime. Ultimo reads the latest document of the sink and needs one
// printed before it; Estado reads back a note's status, number and series, with '-' for a null
// series.
class Gravolin : public NotasFixture {
protected:
    TRodada Rodada(const std::string& clausula, double controla = 0, std::int64_t inicial = 0) {
        return {clausula, controla, inicial, &job};
    }
    std::string Estado(int nota) {
        return Texto("SELECT SITUACAO || ' ' || NOTA_SAIDA || ' ' || NVL(SERIE, '-') FROM KORVA_MAT.NOTA_SAIDA "
                     "WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota));
    }
    const print::PrintDocument& Ultimo() { return impressao.Sink().Documents().back(); }
};

TEST_F(Gravolin, TheSelectionPrintsInOneJobUnderItsOwnNumbersOnTheFormsCells) {
    // Moves the numbers away from the keys, 4001 for note 1, so a cell shows which of the two was
    // printed.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 4000 + SEQUENCIAL_NOTA_SAIDA");
    // Without its rate the second item still prints the percent sign, in column 136, where the 12%
    // of the row above also ends.
    t.Exec("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET ALIQUOTA_ICMS_NFE = NULL WHERE ID_ITEM_SAIDA_PRODUTO = 2");
    // The selection names note 2 first, yet 4001 comes out on the first page and 4002 on the
    // second; the result is the last number printed.
    EXPECT_EQ(Imprime(Rodada("2,1")), 4002);
    ASSERT_EQ(impressao.Sink().Documents().size(), 1u);
    const print::PrintDocument& d = Ultimo();
    ASSERT_EQ(d.pages.size(), 2u);
    Goldens("gravolin", d);
    // Printed only: the stored numbers and the sequence do not move.
    EXPECT_EQ(Estado(1) + "," + Estado(2), "I 4001 -,I 4002 -");
    EXPECT_EQ(Texto("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1"), "1234");
    struct Celula {
        int linha, coluna;
        std::string texto;
    } celulas[] = {
        {2, 90, "XX"},
        {3, 124, "4001"},
        {7, 47, "5101"},
        {10, 2, "AÇOUGUE BOA CARNE LTDA"},
        {10, 90, "11.222.333/0001-81"},
        {10, 125, "13/03/2024"},
        {12, 2, "RUA DAS PALMEIRAS 120"},
        {12, 65, "CENTRO"},
        {12, 104, "79000-000"},
        {14, 84, "SP"},
        {14, 90, "110042490114"},
        {14, 126, "10:00:00"},
        // Two titles a row from 17 under the number they carry.
        {17, 2, "4001-1"},
        {17, 24, "12/04/2024"},
        {17, 44, "               202,45"},
        {17, 66, "4001-2"},
        {18, 2, "4001-3"},
        {18, 44, "               202,44"},
        {21, 1, "    0101"},
        {21, 10, "PICANHA BOVINA RESFRIADA"},
        {21, 62, "02013000"},
        {21, 67, "000"},
        {21, 74, "KG"},
        {21, 84, "  3,00"},
        {21, 95, "       19,90"},
        {21, 119, "        245,67"},
        {21, 134, "12%"},
        {22, 119, "        276,17"},
        {22, 136, "%"},
        {23, 119, "         60,00"},
        // The note's remark: its own row left empty, the text on the next.
        {25, 15, "PEDIDO SUJEITO A CONFERÊNCIA NA ENTREGA."},
        {42, 10, "         581,84"},
        {42, 35, "          69,82"},
        {42, 72, "0,00"},
        {42, 114, "               581,84"},
        {44, 10, "          25,50"},
        {44, 114, "               607,34"},
        {47, 2, "O PROPRIO"},
        {47, 81, "1"},
        {47, 85, "ABC1D23"},
        {47, 107, "../-"},
        {51, 4, "18"},
        {51, 21, "CAIXAS"},
        {51, 103, "   27,845"},
        {63, 124, "4001"},
    };
    // Each cell is read at the length of its expected text, so leading blanks count and whatever
    // follows is not looked at. The amounts agree with each other: 245,67 + 276,17 + 60,00 =
    // 581,84, plus 25,50 gives 607,34, which the instalments split as 202,45 + 202,45 + 202,44.
    for (const Celula& c : celulas) {
        SCOPED_TRACE(std::to_string(c.linha) + "," + std::to_string(c.coluna));
        EXPECT_EQ(Em(d, c.linha, c.coluna, core::Length(c.texto)), c.texto);
    }
    EXPECT_EQ(core::Trim(Linha(d, 24)), "");
    // The last argument is the page counted from 0, so 1 is the second note's form.
    EXPECT_EQ(Em(d, 10, 90, 14, 1), "123.456.789-09");
    EXPECT_EQ(Em(d, 63, 124, 4, 1), "4002");
}

TEST_F(Gravolin, UnderFormControlTheTypedNumberMovesOnByTwoAndOnlyOnceTheJobPrinted) {
    struct Caso {
        const char* nome;
        double controla;
        bool entregue;
        const char* estados;
        const char* numeros;
        std::int64_t janela;
    } casos[] = {
        {"formulario, entregue", 1, true, "I 1 U,I 2 U,I 5 U", "500,502,504", 506},
        {"formulario, recusada", 1, false, "G 1 -,G 2 -,G 5 -", "", 0},
        {"proprio, entregue", 0, true, "I 1 -,I 2 -,I 5 -", "1,2,5", 5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A delivered round leaves 'I' and perhaps a series behind, so each case starts again from
        // 'G' and null.
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G', SERIE = NULL");
        auto desligada = std::make_shared<Desligada>();
        job.SetSink(c.entregue ? nullptr : desligada);
        const std::size_t antes = impressao.Sink().Documents().size();
        if (c.entregue) {
            // Under control three forms from 500 take 500, 502 and 504, and 506 comes back as the
            // next to use. Without control the 500 is ignored and the last note's own number, 5,
            // comes back.
            EXPECT_EQ(Imprime(Rodada("1,2,5", c.controla, 500)), c.janela);
        } else {
            EXPECT_THROW(Imprime(Rodada("1,2,5", c.controla, 500)), core::Exception);
        }
        job.SetSink(nullptr);
        // The stored number stays 1, 2 or 5 even when 500 and on were printed; form control shows
        // in the row only as series U.
        EXPECT_EQ(Estado(1) + "," + Estado(2) + "," + Estado(5), c.estados);
        EXPECT_EQ(Estado(3), "G 3 -") << "a note outside the selection";
        // The refused case ends here, so its empty numbers and its 0 are never compared.
        if (!c.entregue) continue;
        ASSERT_EQ(impressao.Sink().Documents().size(), antes + 1);
        const print::PrintDocument& d = Ultimo();
        std::string numeros;
        for (int p = 0; p < 3; ++p) numeros += (p ? "," : "") + core::Trim(Em(d, 3, 124, 6, p));
        EXPECT_EQ(numeros, c.numeros);
    }
    // Only the last six digits are kept, and a shorter number is not padded.
    EXPECT_EQ(layouts::gravolin::NumeroImpresso(1234567), "234567");
    EXPECT_EQ(layouts::gravolin::NumeroImpresso(500), "500");
}

TEST_F(Gravolin, EighteenLinesAFormSeventeenUnderTheAmountBrought) {
    struct Caso {
        int itens;
        std::size_t paginas;
    } casos[] = {{18, 1}, {19, 2}, {35, 2}, {36, 3}};
    // Item lines fill rows 21 to 38, 18 in all. A later form gives row 21 to the amount brought,
    // leaving 17: 35 items fit two forms (18 + 17) and the 36th opens a third.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.itens);
        NotaDeItens(kNotaCheia, c.itens);
        Imprime(Rodada("7"));
        const print::PrintDocument& d = Ultimo();
        ASSERT_EQ(d.pages.size(), c.paginas);
        const int ultima = static_cast<int>(c.paginas) - 1;
        // Each item is worth 10,00, so 19 items total 190,00, and the total stands on the last
        // form; the earlier ones carry asterisks in their totals.
        EXPECT_EQ(core::Trim(Em(d, 44, 114, 21, ultima)), std::to_string(10 * c.itens) + ",00");
        if (c.paginas == 1) {
            EXPECT_EQ(print::RenderPlainText(d).find("A TRANSPORTAR"), std::string::npos);
            continue;
        }
        EXPECT_EQ(Em(d, 38, 119, 14), "         10,00");
        EXPECT_EQ(Em(d, 39, 28, 27), "A TRANSPORTAR....    180,00");
        EXPECT_EQ(Em(d, 42, 14, 6), "******");
        EXPECT_EQ(Em(d, 51, 127, 7), std::string(7, '*'));
        EXPECT_EQ(Em(d, 63, 124, 1), "7");
        EXPECT_EQ(Em(d, 21, 10, 27, 1), "DE TRANSPORTE .....  180,00");
        EXPECT_EQ(Em(d, 22, 119, 14, 1), "         10,00");
        EXPECT_EQ(core::Trim(Em(d, 17, 2, 30, 1)), "") << "the instalments only on the first form";
        if (c.paginas == 3) {
            EXPECT_EQ(Em(d, 38, 119, 14, 1), "         10,00");
            // The amount carried is cumulative: 180,00 from the first form plus 17 lines of 10,00.
            EXPECT_EQ(Em(d, 39, 28, 27, 1), "A TRANSPORTAR....    350,00");
        }
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G'");
    }
}

TEST_F(Gravolin, EachNoteOnceWithItsOwnLoadAndCarrier) {
    // This test ties no note to the second load, so its plate must not show up, nor may a second
    // row of loads or carriers print a note twice.
    t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 2}, {"CODIGO_EMPRESA", 1}, {"SITUACAO", "F"}, {"PLACA_VEICULO", "ZZZ9Z99"}});
    t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 2}, {"RAZAO_SOCIAL", "FRIO NORTE"},
                                          {"CGC", "22.222.222/0001-22"}});
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_TRANSPORTADORA = 2 WHERE SEQUENCIAL_NOTA_SAIDA = 2");
    Imprime(Rodada("1,2"));
    const print::PrintDocument& d = Ultimo();
    ASSERT_EQ(d.pages.size(), 2u) << "each note once";
    EXPECT_EQ(Em(d, 47, 2, 9), "O PROPRIO");
    EXPECT_EQ(Em(d, 47, 85, 7), "ABC1D23");
    EXPECT_EQ(Em(d, 47, 2, 10, 1), "FRIO NORTE");
    // With a document number the mask fills all 18 columns; the carrier without one printed just
    // "../-" here in the first test.
    EXPECT_EQ(Em(d, 47, 107, 18, 1), "22.222.222/0001-22");
}

TEST_F(Gravolin, AnEmptySelectionPrintsNothingAndOnlyAListOfNumbersReachesTheQuery) {
    // With nothing selected the typed number comes back as it was, 77 and not 79, even under form
    // control.
    EXPECT_EQ(Imprime(Rodada("", 1, 77)), 77);
    EXPECT_TRUE(impressao.Sink().Documents().empty());
    // The message has to be announced before the call that raises it. The clause is refused whole,
    // although it begins with a valid number, so note 1 is neither printed nor marked.
    robot.ExpectMessage("A seleção de notas não é uma lista de números: 1;DELETE");
    EXPECT_THROW(Imprime(Rodada("1;DELETE")), core::EAbort);
    EXPECT_TRUE(impressao.Sink().Documents().empty());
    EXPECT_EQ(Estado(kNotaCompleta), "G 1 -");
}

}  // namespace
}  // namespace layouts_testes
