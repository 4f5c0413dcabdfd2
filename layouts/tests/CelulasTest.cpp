// The outgoing-invoice forms cell by cell on a note the invoice run made (an item with its
// own discount, no freight type, a seal) and on the same note with its note discounts:
// each case is a (row, column, text) of the form's own map, checked on the job's text
// pages, so a field that moves or a figure that is wrong fails by its name.
#include <optional>

#include "layouts/nota_saida/Belmira.h"
#include "layouts/nota_saida/Dunesca.h"
#include "layouts/nota_saida/Lotavia.h"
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
enum class Formulario {
    Quarvio, Colvera, Senvara, Continuo, Dornela, Olvena, Pradalva, Sarvona, Nelpora, NelporaNorte, Lotavia, LotaviaNovo,
    Belmira, Belmirast, Dunesca, Varenha, Pelunda
};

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
        case Formulario::Lotavia: return "lotavia";
        case Formulario::LotaviaNovo: return "lotavia novo";
        case Formulario::Belmira: return "belmira";
        case Formulario::Belmirast: return "belmirast";
        case Formulario::Dunesca: return "dunesca";
        case Formulario::Varenha: return "varenha";
        case Formulario::Pelunda: return "pelunda";
    }
    return "";
}

// The forms run by the kit's run on the window's list, by their own layout.
std::optional<layouts::TLayoutNota> LayoutDoKit(Formulario f) {
    using layouts::continuo::Forma;
    using Q = layouts::quarvio::Forma;
    switch (f) {
        case Formulario::Quarvio: return layouts::quarvio::Layout(Q::Quarvio);
        case Formulario::Colvera: return layouts::quarvio::Layout(Q::Colvera);
        case Formulario::Senvara: return layouts::quarvio::Layout(Q::Senvara);
        case Formulario::Continuo: return layouts::continuo::Layout(Forma::Continuo);
        case Formulario::Dornela: return layouts::continuo::Layout(Forma::Dornela);
        case Formulario::Olvena: return layouts::continuo::Layout(Forma::Olvena);
        case Formulario::Pradalva: return layouts::pradalva::Layout();
        case Formulario::Dunesca: return layouts::dunesca::Layout(layouts::dunesca::Firma::Dunesca);
        case Formulario::Varenha: return layouts::dunesca::Layout(layouts::dunesca::Firma::Varenha);
        case Formulario::Pelunda: return layouts::dunesca::Layout(layouts::dunesca::Firma::Pelunda);
        default: return std::nullopt;
    }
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
        if (const auto l = LayoutDoKit(f)) layouts::ImprimeNotas(Janela(static_cast<int>(nota)), *l, r);
        switch (f) {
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
            case Formulario::Belmira:
            case Formulario::Belmirast:
                // A sale's port, and the company's series the recording needs.
                t.Exec("DELETE FROM KORVA_VEN.TIPO_FATURAMENTO WHERE ID_TIPO_FATURAMENTO = 3");
                t.Insert("KORVA_VEN.TIPO_FATURAMENTO", {{"ID_TIPO_FATURAMENTO", 3}, {"PORTA_IMPRESSORA", "LPT2"}});
                t.Exec("UPDATE KORVA_VEN.PARAMETROS SET SERIE = NVL(SERIE, '1')");
                layouts::belmira::Imprime(f == Formulario::Belmira ? layouts::belmira::Forma::Belmira
                                                                   : layouts::belmira::Forma::Belmirast,
                                          Janela(static_cast<int>(nota)));
                break;
            case Formulario::Lotavia:
            case Formulario::LotaviaNovo:
                layouts::lotavia::Imprime({std::to_string(nota), 0, 0, &job, {}}, f == Formulario::LotaviaNovo);
                break;
            default:
                break;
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
            // The text pages drop a row's trailing blanks: the form's blank columns are blanks.
            const std::string linha = Linha(d, c.linha) + std::string(200, ' ');
            EXPECT_EQ(core::Copy(linha, c.coluna, static_cast<int>(core::Length(c.texto))), c.texto) << linha;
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
                      // Lotavia prints the price net of the discount too: 66,26 less 10 %.
                      {Formulario::Lotavia, 19, 107, "     59,63"},
                      {Formulario::Lotavia, 19, 122, "   1.908,29"},
                      {Formulario::LotaviaNovo, 19, 96, "     59,63"},
                      {Formulario::LotaviaNovo, 19, 111, "   1.908,29"},
                      {Formulario::Belmira, 20, 120, "  1.908,29"},
                      {Formulario::Belmira, 21, 120, "    276,17"},
                      {Formulario::Belmirast, 25, 145, "  1.908,29"},
                      {Formulario::Dunesca, 35, 145, "  1.908,29"},
                      {Formulario::Varenha, 32, 145, "  1.908,29"},
                      {Formulario::Pelunda, 34, 143, "  1.908,29"},
                  });
}

TEST_F(Celulas, TheFreightPayerIsOneOnlyWhenTheIssuerPays) {
    // The run writes no freight type: the note prints "2", as it does for 'F'; 'C' is "1".
    const std::int64_t nota = NotaDoFaturamento();
    const std::vector<std::pair<Formulario, std::pair<int, int>>> campos = {
        {Formulario::Quarvio, {63, 95}},  {Formulario::Colvera, {48, 89}},  {Formulario::Senvara, {45, 89}},
        {Formulario::Continuo, {63, 99}}, {Formulario::Dornela, {60, 92}},  {Formulario::Olvena, {58, 99}},
        {Formulario::Pradalva, {46, 73}}, {Formulario::Sarvona, {47, 94}},  {Formulario::Nelpora, {46, 56}},
        {Formulario::NelporaNorte, {45, 55}}, {Formulario::Belmira, {44, 99}},  {Formulario::Belmirast, {47, 99}},
        {Formulario::Dunesca, {68, 99}},      {Formulario::Varenha, {65, 102}}, {Formulario::Pelunda, {67, 99}},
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

TEST_F(Celulas, TheNotesDiscountsAndTheSealPrintAsTheirOwnRows) {
    // After the two products: the promotional 5 % (109,22) and the granted 2 % (43,69) in
    // the total column, the special one left out, then the load's seal without an amount,
    // then the order's delivery place.
    const std::int64_t nota = NotaComDescontos();
    const std::string pr = "DESCONTO PROMOCIONAL.....:  5.00%", co = "DESCONTO CONCEDIDO.......:  2.00%",
                      lacre = "NUMERO DO LACRE..........:  L661906";
    Confere(nota, {
                      {Formulario::Quarvio, 35, 11, pr},
                      {Formulario::Quarvio, 35, 135, "    109,22"},
                      {Formulario::Quarvio, 36, 11, co},
                      {Formulario::Quarvio, 36, 135, "     43,69"},
                      {Formulario::Quarvio, 37, 11, lacre + "   "},
                      {Formulario::Quarvio, 37, 135, "          "},
                      {Formulario::Quarvio, 38, 11, "ENTREGA NO ENDERECO ABAIXO, NAO NO CADASTRO"},
                      {Formulario::Quarvio, 39, 11, "Local de Entrega: ACOUGUE BOA CARNE LTDA Endereco: AV. DOS FRIGORIFICOS 1500"},
                      {Formulario::Quarvio, 40, 11, "Bairro: DISTRITO INDUSTRIAL Cidade: CAMPO GRANDE Cep: 79100-000 UF: MS"},
                      {Formulario::Colvera, 24, 16, pr},
                      {Formulario::Colvera, 24, 122, "    109,22"},
                      {Formulario::Senvara, 24, 16, co},
                      {Formulario::Senvara, 24, 122, "     43,69"},
                      {Formulario::Continuo, 30, 14, pr},
                      {Formulario::Continuo, 30, 140, "    109,22"},
                      {Formulario::Continuo, 31, 14, co},
                      {Formulario::Continuo, 31, 140, "     43,69"},
                      {Formulario::Continuo, 32, 14, lacre},
                      {Formulario::Dornela, 30, 10, pr},
                      {Formulario::Dornela, 30, 140, "    109,22"},
                      {Formulario::Dornela, 32, 10, lacre},
                      {Formulario::Olvena, 29, 14, pr},
                      {Formulario::Olvena, 30, 140, "     43,69"},
                      {Formulario::Olvena, 31, 14, lacre},
                      {Formulario::Pradalva, 24, 9, pr},
                      {Formulario::Pradalva, 24, 135, "    109,22"},
                      {Formulario::Pradalva, 26, 9, lacre},
                      {Formulario::Sarvona, 21, 14, pr},
                      {Formulario::Sarvona, 21, 126, "    109,22"},
                      {Formulario::Sarvona, 22, 14, co},
                      {Formulario::Sarvona, 23, 14, lacre},
                      {Formulario::Belmira, 22, 12, pr},
                      {Formulario::Belmira, 22, 120, "    109,22"},
                      {Formulario::Belmira, 23, 12, co},
                      {Formulario::Belmira, 23, 120, "     43,69"},
                      {Formulario::Belmira, 24, 12, lacre},
                      // Belmirast's text rows keep their total at 120.
                      {Formulario::Belmirast, 27, 12, pr},
                      {Formulario::Belmirast, 27, 120, "    109,22"},
                      {Formulario::Belmirast, 29, 12, lacre},
                      {Formulario::Dunesca, 37, 20, pr},
                      {Formulario::Dunesca, 37, 145, "    109,22"},
                      {Formulario::Dunesca, 38, 20, co},
                      {Formulario::Dunesca, 38, 145, "     43,69"},
                      {Formulario::Dunesca, 39, 20, lacre},
                      {Formulario::Varenha, 34, 20, pr},
                      {Formulario::Varenha, 35, 145, "     43,69"},
                      {Formulario::Pelunda, 36, 20, pr},
                      {Formulario::Pelunda, 36, 145, "    109,22"},
                      {Formulario::Pelunda, 38, 20, lacre},
                  });
    // The outgoing note's rows agree with the return of it: both leave the special one out.
    const std::string todo = print::RenderPlainText(Imprime(Formulario::Quarvio, nota));
    EXPECT_EQ(todo.find("1.00%"), std::string::npos);
    EXPECT_EQ(todo.find("21,84"), std::string::npos);
}

TEST_F(Celulas, LotaviaNamesEachDiscountByItsKindAndPrintsTheCarriersNumber) {
    const std::int64_t nota = NotaComDescontos();
    // The special discount prints on this form; its kind has a name of its own, as does the
    // exchange discount.
    t.Insert("KORVA_MAT.NOTA_SAIDA_DESCONTO", {{"ID_NOTA_SAIDA_DESCONTO", 904}, {"SEQUENCIAL_NOTA_SAIDA", nota},
                                               {"TIPO", "TR"}, {"PERCENTUAL", 1}, {"VALOR", 3.1}});
    for (Formulario f : {Formulario::Lotavia, Formulario::LotaviaNovo})
        Confere(nota, {
                          {f, 21, 33, "DESCONTO PROMOCIONAL "},
                          {f, 21, 101, "     109,22"},
                          {f, 22, 33, "DESCONTO CONCEDIDO "},
                          {f, 22, 101, "      43,69"},
                          {f, 23, 33, "DESCONTO ESPECIAL "},
                          {f, 23, 101, "      21,84"},
                          {f, 24, 33, "DESCONTO PROMOCIONAL ** "},
                          {f, 24, 101, "       3,10"},
                          {f, 48, 24, "RUA DO PORTO 45"},
                      });
}

TEST_F(Celulas, TheSuframaAndWaivedIcmsRowsCarryTheirValues) {
    // The SUFRAMA customer's note (two products and the load's seal before them): the ICMS
    // discount only while the registration holds, the waived ICMS and the PIS and Cofins
    // discounts always, each with its value in the total column.
    const struct {
        int id;
        const char* tipo;
        double percentual, valor;
    } descontos[] = {{911, "SF", 7, 36.53}, {912, "IC", 0, 12.4}, {913, "SP", 1.65, 8.61}, {914, "SC", 7.6, 39.66}};
    for (int nota : {kNotaSuframa, kNotaVencida})
        for (const auto& d : descontos)
            t.Insert("KORVA_MAT.NOTA_SAIDA_DESCONTO", {{"ID_NOTA_SAIDA_DESCONTO", d.id + 10 * (nota == kNotaVencida)},
                                                       {"SEQUENCIAL_NOTA_SAIDA", nota}, {"TIPO", d.tipo},
                                                       {"PERCENTUAL", d.percentual}, {"VALOR", d.valor}});
    Confere(kNotaSuframa, {
                              {Formulario::Quarvio, 35, 11, "NUMERO DO LACRE..........:  L-778"},
                              {Formulario::Quarvio, 36, 11, "Desconto Referente ICMS Suframa "},
                              {Formulario::Quarvio, 36, 135, "     36,53"},
                              {Formulario::Quarvio, 37, 11, "ICMS DISPENSADO "},
                              {Formulario::Quarvio, 37, 135, "     12,40"},
                              {Formulario::Quarvio, 38, 11, "Desconto Referente PIS Suframa: 1,65% "},
                              {Formulario::Quarvio, 38, 135, "      8,61"},
                              {Formulario::Quarvio, 39, 11, "Desconto Referente Cofins Suframa: 7,60% "},
                              {Formulario::Quarvio, 39, 135, "     39,66"},
                              {Formulario::Continuo, 31, 11, "Desconto Referente ICMS Suframa "},
                              {Formulario::Continuo, 31, 140, "     36,53"},
                          });
    // Expired the day before the issue: no ICMS discount row, the others move up.
    Confere(kNotaVencida, {
                              {Formulario::Quarvio, 36, 11, "ICMS DISPENSADO "},
                              {Formulario::Quarvio, 39, 11, "        "},
                          });
}

TEST_F(Celulas, TheDeliveryPlaceSealAndSuframaRowsAreTheNotesOwn) {
    // Another company's delivery remark, and the complete note's order without a place.
    const std::int64_t nota = NotaDoFaturamento();
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET OBSERVACAO_LOCAL_ENTREGA = 'REMARK OF ANOTHER COMPANY' WHERE CODIGO_EMPRESA = 4");
    // After the two products and the seal: the own company's remark, then the place.
    Confere(nota, {{Formulario::Quarvio, 36, 11, "ENTREGA NO ENDERECO ABAIXO, NAO NO CADASTRO"},
                   {Formulario::Quarvio, 37, 11, "Local de Entrega: "}});
    const std::string completa = print::RenderPlainText(Imprime(Formulario::Quarvio, kNotaCompleta));
    EXPECT_EQ(completa.find("Local de Entrega"), std::string::npos);
    EXPECT_EQ(completa.find("ENTREGA NO ENDERECO"), std::string::npos);
    // Without the company's remark the place's rows come first; a seal of "0" is none.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET OBSERVACAO_LOCAL_ENTREGA = NULL WHERE CODIGO_EMPRESA = 1");
    t.Exec("UPDATE KORVA_VEN.ROMANEIO SET NUMERO_LACRE = '0' WHERE SEQUENCIAL_ROMANEIO = 5");
    Confere(nota, {{Formulario::Quarvio, 35, 11, "Local de Entrega: "}});
    // A SUFRAMA discount of a category that does not validate the registration is no row,
    // whatever another category says.
    t.Insert("KORVA_MAT.NOTA_SAIDA_DESCONTO", {{"ID_NOTA_SAIDA_DESCONTO", 921}, {"SEQUENCIAL_NOTA_SAIDA", kNotaSuframa},
                                               {"TIPO", "SF"}, {"PERCENTUAL", 7}, {"VALOR", 36.53}});
    t.Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET VALIDA_SUFRAMA = 0 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 3");
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 8}, {"DESCRICAO", "ZONA FRANCA"}, {"VALIDA_SUFRAMA", 1}});
    EXPECT_EQ(print::RenderPlainText(Imprime(Formulario::Quarvio, kNotaSuframa)).find("Suframa"), std::string::npos);
}

TEST_F(Celulas, NelporaNamesTheCustomerAloneInTheHeaderWithItsCodeOnTheStub) {
    const std::int64_t nota = NotaDoFaturamento();
    Confere(nota, {
                      {Formulario::Nelpora, 11, 2, "AÇOUGUE BOA CARNE LTDA "},
                      {Formulario::Nelpora, 64, 20, "10 - AÇOUGUE BOA CARNE LTDA"},
                      {Formulario::Nelpora, 48, 48, "CORUMBA"},
                      {Formulario::NelporaNorte, 10, 2, "AÇOUGUE BOA CARNE LTDA "},
                      {Formulario::NelporaNorte, 63, 20, "10 - AÇOUGUE BOA CARNE LTDA"},
                      {Formulario::NelporaNorte, 47, 47, " CORUMBA"},
                  });
}

}  // namespace
}  // namespace layouts_testes
