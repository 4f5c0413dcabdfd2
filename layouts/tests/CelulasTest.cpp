// The outgoing-invoice forms cell by cell on a note the invoice run made (an item with its
// own discount, no freight type, a seal) and on the same note with its note discounts:
// each case is a (row, column, text) of the form's own map, checked on the job's text
// pages, so a field that moves or a figure that is wrong fails by its name.
#include "layouts/nota_saida/Nelpora.h"
#include "layouts/nota_saida/Pradalva.h"
#include "layouts/nota_saida/Quarvio.h"
#include "layouts/nota_saida/QuarvioContinuo.h"
#include "layouts/nota_saida/Sarvona.h"
#include "layouts/tests/NotasFixture.h"
#include "platform/core/Text.h"
#include "platform/print/TextRenderer.h"

namespace layouts_testes {
namespace {

// The forms the cases name.
enum class Formulario { Quarvio, Colvera, Senvara, Continuo, Dornela, Olvena, Pradalva, Sarvona, Nelpora, NelporaNorte };

const char* Nome(Formulario f) {
    switch (f) {
        case Formulario::Quarvio: return "quarvio";
        case Formulario::Colvera: return "colvera";
        case Formulario::Senvara: return "senvara";
        case Formulario::Continuo: return "continuo";
        case Formulario::Dornela: return "dornela";
        case Formulario::Olvena: return "olvena";
        case Formulario::Pradalva: return "pradalva";
        case Formulario::Sarvona: return "sarvona";
        case Formulario::Nelpora: return "nelpora";
        case Formulario::NelporaNorte: return "nelpora norte";
    }
    return "";
}

// A cell of a form: `texto` from `coluna` on row `linha` of the note's first page.
struct Celula {
    Formulario forma;
    int linha, coluna;
    std::string texto;
};

class Celulas : public NotasFixture {
protected:
    // The note printed alone on the form; its delivered job.
    print::PrintDocument Imprime(Formulario f, std::int64_t nota) {
        Chave0({static_cast<int>(nota)});
        const std::size_t antes = impressao.Sink().Documents().size();
        layouts::TResultadoRodada r;
        switch (f) {
            case Formulario::Quarvio:
                layouts::ImprimeNotas(Janela(static_cast<int>(nota)), layouts::quarvio::Layout(layouts::quarvio::Forma::Quarvio), r);
                break;
            case Formulario::Colvera:
                layouts::ImprimeNotas(Janela(static_cast<int>(nota)), layouts::quarvio::Layout(layouts::quarvio::Forma::Colvera), r);
                break;
            case Formulario::Senvara:
                layouts::ImprimeNotas(Janela(static_cast<int>(nota)), layouts::quarvio::Layout(layouts::quarvio::Forma::Senvara), r);
                break;
            case Formulario::Continuo:
                layouts::ImprimeNotas(Janela(static_cast<int>(nota)),
                                      layouts::continuo::Layout(layouts::continuo::Forma::Continuo), r);
                break;
            case Formulario::Dornela:
                layouts::ImprimeNotas(Janela(static_cast<int>(nota)),
                                      layouts::continuo::Layout(layouts::continuo::Forma::Dornela), r);
                break;
            case Formulario::Olvena:
                layouts::ImprimeNotas(Janela(static_cast<int>(nota)),
                                      layouts::continuo::Layout(layouts::continuo::Forma::Olvena), r);
                break;
            case Formulario::Pradalva:
                layouts::ImprimeNotas(Janela(static_cast<int>(nota)), layouts::pradalva::Layout(), r);
                break;
            case Formulario::Sarvona: {
                layouts::sarvona::TRodada s;
                s.job = &job;
                s.dialogo = [] { return true; };
                layouts::sarvona::Imprime(s);
                break;
            }
            case Formulario::Nelpora:
            case Formulario::NelporaNorte: {
                layouts::nelpora::TRodada n;
                n.job = &job;
                n.dialogo = [] { return true; };
                layouts::nelpora::Imprime(n, f == Formulario::NelporaNorte);
                break;
            }
        }
        const auto& docs = impressao.Sink().Documents();
        EXPECT_EQ(docs.size(), antes + 1) << Nome(f);
        // Printed again on the next form: the note goes back to generated.
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota));
        return docs.back();
    }
    void Confere(std::int64_t nota, const std::vector<Celula>& celulas) {
        for (const Celula& c : celulas) {
            SCOPED_TRACE(std::string(Nome(c.forma)) + " row " + std::to_string(c.linha) + " column " +
                         std::to_string(c.coluna));
            const print::PrintDocument d = Imprime(c.forma, nota);
            EXPECT_EQ(Em(d, c.linha, c.coluna, static_cast<int>(core::Length(c.texto))), c.texto)
                << Linha(d, c.linha);
        }
    }
};

TEST_F(Celulas, AnItemsDiscountComesOffItsTotalOnEveryForm) {
    // 32 kg x 66,26 = 2.120,32, less 10 %: 1.908,288 -> 1.908,29 (the run's own figure for
    // the note); the alcatra next to it, 8,5 kg x 32,49 = 276,165 -> 276,17, has none. The
    // product of code 0101 is the body's first row.
    const std::int64_t nota = NotaDoFaturamento();
    ASSERT_EQ(Texto("SELECT TO_CHAR(TOTAL_PRODUTOS, 'FM99990.00') FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                    std::to_string(nota)),
              "2184.46");
    Confere(nota, {
                      {Formulario::Quarvio, 33, 135, "  1.908,29"},
                      {Formulario::Quarvio, 34, 135, "    276,17"},
                      {Formulario::Colvera, 22, 122, "  1.908,29"},
                      {Formulario::Senvara, 21, 118, "  1.908,29"},
                      {Formulario::Continuo, 28, 140, "  1.908,29"},
                      {Formulario::Dornela, 28, 110, "  1.908,29"},
                      {Formulario::Olvena, 27, 140, "  1.908,29"},
                      {Formulario::Pradalva, 22, 127, "  1.908,29"},
                      {Formulario::Sarvona, 19, 126, "  1.908,29"},
                  });
}

TEST_F(Celulas, TheFreightPayerIsOneOnlyWhenTheIssuerPays) {
    // The run writes no freight type: the note prints "2", as it does for 'F'; 'C' is "1".
    const std::int64_t nota = NotaDoFaturamento();
    const std::vector<std::pair<Formulario, std::pair<int, int>>> campos = {
        {Formulario::Quarvio, {63, 95}},  {Formulario::Colvera, {48, 89}},  {Formulario::Senvara, {45, 89}},
        {Formulario::Continuo, {63, 99}}, {Formulario::Dornela, {60, 92}},  {Formulario::Olvena, {58, 99}},
        {Formulario::Pradalva, {46, 73}}, {Formulario::Sarvona, {47, 94}},  {Formulario::Nelpora, {46, 56}},
        {Formulario::NelporaNorte, {45, 55}},
    };
    for (const char* tipo : {"NULL", "'F'", "'S'", "'C'"}) {
        SCOPED_TRACE(tipo);
        t.Exec(std::string("UPDATE KORVA_MAT.NOTA_SAIDA SET TIPO_FRETE = ") + tipo +
               " WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota));
        std::vector<Celula> celulas;
        for (const auto& [forma, pos] : campos)
            celulas.push_back({forma, pos.first, pos.second, std::string(tipo) == "'C'" ? "1" : "2"});
        Confere(nota, celulas);
    }
}

}  // namespace
}  // namespace layouts_testes
