// The quarvio continuous forms and their plant variants: the goldens of the complete note,
// and the carry-over of a long note onto further forms (where the line limit falls, the
// carried and brought-forward amounts, the starred fields of a form that continues).
#include "layouts/nota_saida/Quarvio.h"
#include "layouts/nota_saida/QuarvioContinuo.h"
#include "layouts/tests/NotasFixture.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/print/EscPRenderer.h"
#include "platform/print/PdfRenderer.h"
#include "platform/print/TextRenderer.h"
#include "platform/print/tests/GoldenFile.h"
#include "platform/print/tests/PdfInspect.h"

namespace layouts_testes {
namespace {

// Named apart from the quarvio forms' own, which other files of this program use.
using FormaContinua = layouts::continuo::Forma;
using layouts::continuo::Layout;

class Continuo : public NotasFixture {
protected:
    print::PrintDocument Imprime(FormaContinua forma, int nota) {
        Chave0({nota});
        layouts::TResultadoRodada r;
        layouts::ImprimeNotas(Janela(nota), Layout(forma), r);
        extenso = r.extenso;
        return impressao.Sink().Documents().back();
    }
    static std::string Em(const print::PrintDocument& d, int pagina, int linha, int coluna, int n) {
        std::vector<std::string> rows = print::PageRows(d.pages.at(static_cast<std::size_t>(pagina - 1)));
        return core::Copy(rows.at(static_cast<std::size_t>(linha - 1)), coluna, n);
    }
    std::string extenso;
};

TEST_F(Continuo, TheCompleteNoteOnEachFormMatchesItsGoldens) {
    const struct {
        FormaContinua forma;
        const char* nome;
        int linhaNumero, colunaNumero;
        int linhaTotal;  // the totals row with the note's value
    } formas[] = {{FormaContinua::Continuo, "continuo", 4, 147, 59}, {FormaContinua::Dornela, "dornela", 1, 147, 56},
                  {FormaContinua::Olvena, "olvena", 3, 145, 54}};
    std::int64_t numero = 1235;
    for (const auto& f : formas) {
        SCOPED_TRACE(f.nome);
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 1");
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '1' || SUBSTR(NUMERO_TITULO, INSTR(NUMERO_TITULO, '-')) "
               "WHERE SEQUENCIAL_TITULO_RECEBER <= 3");
        const print::PrintDocument d = Imprime(f.forma, kNotaCompleta);
        ASSERT_EQ(d.pages.size(), 1u);
        Goldens(f.nome, d);
        EXPECT_EQ(Em(d, 1, f.linhaNumero, f.colunaNumero, 6), core::FormatFloat("000000", numero));
        EXPECT_EQ(Em(d, 1, f.linhaTotal, 145, 6), "607,34");
        EXPECT_EQ(Texto("SELECT SITUACAO || NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1"),
                  "I" + core::FormatFloat("0", numero));
        numero += 1;
    }
}

TEST_F(Continuo, ALongNoteGoesOnOverFurtherFormsWithTheAmountCarried) {
    // Each product is 1 kg at 10,00; the load's seal line closes the item area.
    const struct {
        FormaContinua forma;
        int produtos;
        std::size_t formas;
        int linhaTransportar, linhaDeTransporte, linhaTotaisMarca;
    } casos[] = {
        {FormaContinua::Continuo, 24, 1, 0, 0, 57},   // 25 lines fit
        {FormaContinua::Continuo, 25, 2, 53, 28, 57}, // the 26th line goes over
        {FormaContinua::Continuo, 48, 2, 53, 28, 57}, // 49 lines: the second form takes lines 26 to 49
        {FormaContinua::Continuo, 49, 3, 53, 28, 57}, // the 50th starts a third form
        {FormaContinua::Dornela, 23, 1, 0, 0, 53},
        {FormaContinua::Dornela, 24, 2, 52, 28, 53},
        {FormaContinua::Olvena, 24, 1, 0, 0, 52},
        {FormaContinua::Olvena, 25, 2, 52, 27, 52},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.forma)) + " " + std::to_string(c.produtos));
        NotaDeItens(kNotaCheia, c.produtos);
        const print::PrintDocument d = Imprime(c.forma, kNotaCheia);
        ASSERT_EQ(d.pages.size(), c.formas);
        if (c.formas == 1) continue;
        // The first form carries the products before the break: the limit's lines are all
        // products (the seal comes last), 10,00 each.
        const int limite = c.forma == FormaContinua::Dornela ? 24 : 25;
        const std::string transportado = core::FormatFloat("0", 10.0 * limite) + ",00";
        // On olvena the carried line shares row 52 with the totals, whose marks come after it.
        EXPECT_EQ(Em(d, 1, c.linhaTransportar, 10, 28 + 6),
                  (c.forma == FormaContinua::Olvena ? "A TRANSPO********           " : "A TRANSPORTAR....           ") + transportado);
        EXPECT_EQ(Em(d, 2, c.linhaDeTransporte, 10, 28 + 6), "DE TRANSPORTE....           " + transportado);
        EXPECT_EQ(Em(d, 1, c.linhaTotaisMarca, 145, 8), "********") << "the form that continues is starred";
        EXPECT_NE(Em(d, c.formas, c.linhaTotaisMarca, 145, 8), "********");
        // The header repeats with the note's one number on every form.
        const int linhaNumero = c.forma == FormaContinua::Dornela ? 1 : c.forma == FormaContinua::Olvena ? 3 : 4;
        const int colunaNumero = c.forma == FormaContinua::Olvena ? 145 : 147;
        for (std::size_t pagina = 2; pagina <= c.formas; ++pagina)
            EXPECT_EQ(Em(d, static_cast<int>(pagina), linhaNumero, colunaNumero, 6), Em(d, 1, linhaNumero, colunaNumero, 6));
    }
}

TEST_F(Continuo, AFreightOfACompanyOfMatoGrossoDoSulPrintsItsIcms) {
    // The note under the cursor is of company 5, in "MS"; company 1 is elsewhere. The
    // freight of 25,50 at the price's 12 % is 3,06 of ICMS.
    t.Exec("UPDATE KORVA_FIS.EMPRESA SET UF = DECODE(CODIGO_EMPRESA, 5, 'MS', 'SP')");
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET FRETE = 25.5 WHERE SEQUENCIAL_NOTA_SAIDA = 4");
    t.Insert("KORVA_PEC.PRECO_FRETE", {{"ID_PRECO_FRETE", 2}, {"CODIGO_EMPRESA", 5}, {"CIDADE", "CAMPO GRANDE"},
                                       {"TIPO_FRETE", "1"}, {"ALIQUOTA_FRETE", 12}});
    const print::PrintDocument d = Imprime(FormaContinua::Continuo, kNotaSenvara);
    const std::string todo = print::RenderPlainText(d);
    // The form's columns put the value over the label's colon.
    EXPECT_NE(todo.find("Base Cálculo FRETE:    25,50   Valor ICMS Frete     3,06 Aliq: 12,00"), std::string::npos) << todo;
    EXPECT_EQ(todo.find("CLAUSULA CIF"), std::string::npos);
    // Olvena prints the CIF text whatever the state.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 4");
    EXPECT_NE(print::RenderPlainText(Imprime(FormaContinua::Olvena, kNotaSenvara)).find("CLAUSULA CIF"), std::string::npos);
}

TEST_F(Continuo, ThePlantsOfCompaniesFourAndFiveTakeTheRun) {
    const auto l = Layout(FormaContinua::Olvena);
    ASSERT_EQ(l.rotas.size(), 2u);
    EXPECT_EQ(l.rotas[0].second, &ImprimeNotaSaidaQuarvioColvera);
    EXPECT_EQ(l.rotas[1].second, &ImprimeNotaSaidaQuarvioSenvara);
}

}  // namespace
}  // namespace layouts_testes
