// Pradalva's form on the fixture's notes: its goldens, the instalments flowing across their
// area, the body guard at 13 lines with the CIF freight line's spacing, and the note
// recorded only once its job printed.
#include "layouts/nota_saida/Pradalva.h"
#include "layouts/tests/NotasFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/print/TextRenderer.h"

namespace layouts_testes {
namespace {

class Pradalva : public NotasFixture {
protected:
    const print::PrintDocument& Imprime(const std::vector<int>& notas) {
        Chave0(notas);
        layouts::TResultadoRodada r;
        layouts::ImprimeNotas(Janela(notas.front()), layouts::pradalva::Layout(), r);
        return impressao.Sink().Documents().back();
    }
    std::string Estado(int nota) {
        return Texto("SELECT SITUACAO || ' ' || NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                     std::to_string(nota));
    }
};

TEST_F(Pradalva, TheCompleteNoteMatchesItsGoldens) {
    const print::PrintDocument& d = Imprime({kNotaCompleta});
    Goldens("pradalva", d);
    EXPECT_EQ(Em(d, 4, 128, 6), "001235");
    EXPECT_EQ(Em(d, 12, 96, 18), "11.222.333/0001-81");
    // 12,345 x 19,90 = 245,6655 -> 245,67 right-aligned in 10 at 127; the rate at 145.
    EXPECT_EQ(Em(d, 22, 127, 10), "    245,67");
    EXPECT_EQ(Em(d, 22, 145, 4), "12,0");
    EXPECT_EQ(Em(d, 41, 140, 6), "581,84");
    EXPECT_EQ(Em(d, 43, 140, 6), "607,34");
    EXPECT_EQ(Em(d, 51, 23, 17), "Pedido No. - 7001");
    // "1235-1  12/04/2024  202,45" is 26 long: the next starts 10 further on.
    EXPECT_EQ(Em(d, 18, 1, 26), "1235-1  12/04/2024  202,45");
    EXPECT_EQ(Em(d, 18, 37, 6), "1235-2");
    EXPECT_EQ(Estado(kNotaCompleta), "I 1235");
}

TEST_F(Pradalva, FourInstalmentsOfThirtySixCharactersTakeTwoRows) {
    QuatroParcelas();
    const print::PrintDocument& d = Imprime({kNotaPessoa});
    EXPECT_EQ(Em(d, 18, 1, 36), "1235-A0001  11/04/2024  1.234.567,89");
    EXPECT_EQ(Em(d, 18, 47, 10), "1235-A0002");
    EXPECT_EQ(Em(d, 18, 93, 10), "1235-A0003");
    // 93 + 36 + 10 = 139 and 139 + 36 > 146: the fourth goes to the next row.
    EXPECT_EQ(Em(d, 18, 139, 10), "");
    EXPECT_EQ(Em(d, 19, 1, 10), "1235-A0004");
}

TEST_F(Pradalva, ThirteenBodyLinesPrintAndTheFreightLineKeepsItsSpacing) {
    struct Caso {
        int itens;     // products; the load's seal adds a line
        double frete;
        bool recusa;
        int freteEm;   // the freight line's row, 0 without
    } casos[] = {
        {10, 5, false, 34},  // 11 lines: a blank row after the last item (row 32)
        {11, 5, false, 34},  // 12 lines: right after the last item (row 33)
        {12, 0, false, 0},   // 13 lines
        {13, 0, true, 0},    // 14 lines
        {12, 5, true, 0},    // 13 lines and the freight line
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.itens) + (c.frete > 0 ? " CIF" : ""));
        NotaDeItens(kNotaCheia, c.itens);
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET FRETE = " + std::to_string(static_cast<int>(c.frete)) +
               " WHERE SEQUENCIAL_NOTA_SAIDA = 7");
        const std::size_t antes = impressao.Sink().Documents().size();
        if (c.recusa) {
            robot.ExpectMessage(ui::mtInformation, "A nota possui mais itens que o permitido!");
            Chave0({kNotaCheia});
            layouts::TResultadoRodada r;
            EXPECT_THROW(layouts::ImprimeNotas(Janela(kNotaCheia), layouts::pradalva::Layout(), r), core::EAbort);
            EXPECT_EQ(impressao.Sink().Documents().size(), antes);
            EXPECT_EQ(Estado(kNotaCheia), "G 7");
            continue;
        }
        const print::PrintDocument& d = Imprime({kNotaCheia});
        EXPECT_EQ(Estado(kNotaCheia).substr(0, 1), "I");
        if (c.freteEm) {
            EXPECT_EQ(Em(d, c.freteEm, 11, 24), "VENDA SOB. CLAUSULA CIF.");
            // The row above: blank with fewer than 12 lines, else the load's seal (the last item).
            EXPECT_EQ(Linha(d, c.freteEm - 1).empty(), c.itens < 11) << Linha(d, c.freteEm - 1);
            EXPECT_NE(Linha(d, c.itens == 10 ? 32 : 33).find("NUMERO DO LACRE..........:  L-778"), std::string::npos);
        }
    }
}

TEST_F(Pradalva, ANoteIsRecordedOnlyOnceItsJobPrinted) {
    job.SetSink(std::make_shared<Desligada>());
    Chave0({kNotaCompleta});
    layouts::TResultadoRodada r;
    EXPECT_THROW(layouts::ImprimeNotas(Janela(kNotaCompleta), layouts::pradalva::Layout(), r), core::Exception);
    EXPECT_EQ(Estado(kNotaCompleta), "G 1");
    EXPECT_EQ(Texto("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1"), "1234");
    EXPECT_EQ(Texto("SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1"), "1-1");
}

}  // namespace
}  // namespace layouts_testes
