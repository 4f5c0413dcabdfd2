// Quintarel's form on the fixture's notes: its cells and golden, the print dialog, the
// numbering (a reprint renumbered; recorded only once the job printed), the remarks' start
// row and their wrap at 61, the billing method's item text and the fiscal summary's three
// shapes.
#include "layouts/nota_saida/Quintarel.h"
#include "layouts/tests/NotasFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/print/TextRenderer.h"

namespace layouts_testes {
namespace {

using layouts::quintarel::TRodada;

class Quintarel : public NotasFixture {
protected:
    std::int64_t Imprime(const std::vector<int>& notas, double controla = 0, std::int64_t inicial = 0,
                         const std::string& metodo = "", bool confirma = true) {
        Chave0(notas);
        return layouts::quintarel::Imprime(TRodada{Janela(notas.front(), controla, inicial), [confirma] { return confirma; }, metodo});
    }
    std::string Estado(int nota) {
        return Texto("SELECT SITUACAO || ' ' || NOTA_SAIDA || ' ' || NVL(SERIE, '-') FROM KORVA_MAT.NOTA_SAIDA "
                     "WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota));
    }
    std::string Sequencia() {
        return Texto("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1");
    }
    const print::PrintDocument& Ultimo() { return impressao.Sink().Documents().back(); }
};

TEST_F(Quintarel, TheNotesOfKeyZeroInOneJobOnTheFormsCells) {
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_SELO_FISCAL = 1 WHERE CODIGO_EMPRESA = 1");
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SELO_FISCAL = 'SF-0042' WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    EXPECT_EQ(Imprime({1, 2}), 1236);
    ASSERT_EQ(impressao.Sink().Documents().size(), 1u);
    const print::PrintDocument& d = Ultimo();
    ASSERT_EQ(d.pages.size(), 2u);
    Goldens("quintarel", d);
    EXPECT_EQ(Estado(1) + "," + Estado(2), "I 1235 1,I 1236 1");
    EXPECT_EQ(Sequencia(), "1236");
    struct Celula {
        int linha, coluna;
        std::string texto;
    } celulas[] = {
        {2, 61, "XX"},
        {2, 88, "001235"},
        {7, 2, "VENDA DE PRODUÇÃO DO ESTABEL"},
        {7, 31, "5101"},
        {10, 2, "AÇOUGUE BOA CARNE LTDA"},
        {10, 62, "11.222.333/0001-81"},
        {10, 86, "13/03/2024"},
        {12, 2, "RUA DAS PALMEIRAS, 120"},
        {12, 53, "CENTRO"},
        {14, 57, "SP"},
        {14, 62, "110042490114"},
        {15, 10, "ESTA NF ACOMPANHA SELO FISCAL N. SF-0042"},
        // As the list keeps them: weight times price; 12,345 x 19,90 = 245,67.
        {23, 1, "  101"},
        {23, 7, "PICANHA BOVINA RESFRIADA"},
        {23, 51, "000"},
        {23, 55, "KG"},
        {23, 57, "    003"},
        {23, 65, " 12,35"},
        {23, 72, "   19,90"},
        {23, 83, "    245,67"},
        {23, 94, "12"},
        // 20 kg x 15,00: the list's text weighs every product.
        {25, 83, "    300,00"},
        // Three products: the body remark from row 34, wrapped.
        {34, 11, "ENTREGAR PELA MANHÃ PORTARIA 2 - DOCA 4"},
        {40, 14, "581,84"},
        {40, 30, "69,82"},
        {40, 55, "0,00"},
        {40, 82, "581,84"},
        {42, 14, "25,50"},
        {42, 30, "0,00"},
        {42, 82, "607,34"},
        {45, 2, "O PROPRIO"},
        {45, 57, "1"},
        {45, 59, "ABC1D23"},
        {49, 10, "18"},
        {49, 20, "DIVERSOS"},
        {49, 67, "27,845"},
        {49, 84, "40,845"},
        {51, 20, "Pedido No. - 7001"},
        {61, 86, "001235"},
        {63, 20, "10 - AÇOUGUE BOA CARNE LTDA"},
        {63, 75, "R$ 607,34"},
    };
    for (const Celula& c : celulas) {
        SCOPED_TRACE(std::to_string(c.linha) + "," + std::to_string(c.coluna));
        EXPECT_EQ(Em(d, c.linha, c.coluna, core::Length(c.texto)), c.texto);
    }
    EXPECT_EQ(Em(d, 10, 62, 14, 1), "123.456.789-09");
    EXPECT_EQ(Em(d, 2, 88, 6, 1), "001236");
}

TEST_F(Quintarel, EveryNoteIsNumberedAReprintTooAndRecordedOnlyOnceTheJobPrinted) {
    struct Caso {
        const char* nome;
        double controla;
        bool entregue;
        const char* estados;
        const char* sequencia;
        std::int64_t janela;
    } casos[] = {
        // The first note printed before under 900 comes last in number order and takes the
        // next number again.
        {"sequencia, entregue", 0, true, "I 1237 1,I 1235 1,I 1236 1", "1237", 1237},
        {"sequencia, recusada", 0, false, "I 900 1,G 2 -,G 5 -", "1234", 0},
        {"formulario, entregue", 1, true, "I 502 1,I 500 1,I 501 1", "1234", 503},
        {"formulario, recusada", 1, false, "I 900 1,G 2 -,G 5 -", "1234", 500},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G', SERIE = NULL, NOTA_SAIDA = SEQUENCIAL_NOTA_SAIDA");
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'I', SERIE = '1', NOTA_SAIDA = 900 WHERE SEQUENCIAL_NOTA_SAIDA = 1");
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1234 WHERE CODIGO_EMPRESA = 1");
        auto desligada = std::make_shared<Desligada>();
        job.SetSink(c.entregue ? nullptr : desligada);
        if (c.entregue) {
            EXPECT_EQ(Imprime({1, 2, 5}, c.controla, 500), c.janela);
        } else {
            EXPECT_THROW(Imprime({1, 2, 5}, c.controla, 500), core::Exception);
        }
        job.SetSink(nullptr);
        EXPECT_EQ(Estado(1) + "," + Estado(2) + "," + Estado(5), c.estados);
        EXPECT_EQ(Sequencia(), c.sequencia);
    }
    // The print dialog not confirmed: nothing printed, nothing written.
    const std::size_t antes = impressao.Sink().Documents().size();
    EXPECT_EQ(Imprime({2}, 0, 77, "", false), 77);
    EXPECT_EQ(impressao.Sink().Documents().size(), antes);
    EXPECT_EQ(Estado(2), "G 2 -");
}

TEST_F(Quintarel, TheRemarksStartByTheItemCountAndWrapAt61) {
    struct Caso {
        int itens, linha;
    } casos[] = {{9, 34}, {10, 33}, {11, 35}, {12, 35}, {13, 36}, {14, 36}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.itens);
        EXPECT_EQ(layouts::quintarel::LinhaObservacoes(c.itens), c.linha);
        // From fourteen items on the remarks print over the last item rows.
        if (c.itens > 13) continue;
        NotaDeItens(kNotaCheia, c.itens);
        // 150 characters without a line break, then a word longer than a line.
        const std::string palavra(70, 'Z');
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = '" + std::string(40, 'A') + " " + std::string(40, 'B') +
               " " + std::string(40, 'C') + " " + std::string(27, 'D') + " " + palavra + "' WHERE SEQUENCIAL_NOTA_SAIDA = 7");
        Imprime({7});
        const print::PrintDocument& d = Ultimo();
        EXPECT_EQ(Em(d, 22 + c.itens, 1, 5), "  101");
        EXPECT_EQ(core::TrimRight(Em(d, c.linha, 11, 80)), std::string(40, 'A'));
        EXPECT_EQ(core::TrimRight(Em(d, c.linha + 1, 11, 80)), std::string(40, 'B'));
        EXPECT_EQ(core::TrimRight(Em(d, c.linha + 2, 11, 80)), std::string(40, 'C')) << "68 characters: broken at the blank";
        EXPECT_EQ(core::TrimRight(Em(d, c.linha + 3, 11, 80)), std::string(27, 'D'));
        if (c.linha + 4 < 40) {
            EXPECT_EQ(core::TrimRight(Em(d, c.linha + 4, 11, 80)), palavra) << "a longer word stays whole";
        }
    }
}

TEST_F(Quintarel, EachCustomerByItsOwnEntitysName) {
    Devolucoes();  // the customers' entities, named without accents
    Imprime({1, 2});
    EXPECT_EQ(Em(Ultimo(), 10, 2, 22), "ACOUGUE BOA CARNE LTDA");
    EXPECT_EQ(Em(Ultimo(), 10, 2, 13, 1), "JOAO DA SILVA");
}

TEST_F(Quintarel, BillingByMethodJTakesTheDiscountAndTheUnit) {
    t.Exec("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET DESCONTO = 10 WHERE SEQUENCIAL_NOTA_SAIDA = 1 AND SEQUENCIAL_PRODUTO = 1");
    struct Caso {
        const char* metodo;
        const char* picanha;
        const char* linguica;
    } casos[] = {{"", "    245,67", "    300,00"}, {"METODO_J", "    221,10", "     60,00"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.metodo);
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G'");
        Imprime({1}, 0, 0, c.metodo);
        // 12,345 x 19,90 less 10 % = 221,0988 -> 221,10; 4 boxes x 15,00.
        EXPECT_EQ(Em(Ultimo(), 23, 83, 10), c.picanha);
        EXPECT_EQ(Em(Ultimo(), 25, 83, 10), c.linguica);
    }
}

TEST_F(Quintarel, TheFiscalSummaryByTheCompanysFreightSettings) {
    struct Caso {
        const char* nome;
        int imprimeFrete;
        double percentual;
        std::vector<std::pair<int, std::string>> linhas;
    } casos[] = {
        {"resumo", 0, 0,
         {{52, " Nat Op Base Calc ICMS  Valor do ICMS Aliq"}, {53, "    5101       581,84          69,82  12,00"}, {54, ""}}},
        // Net of the freight: 581,84 - 25,50; 69,82 - 12 % of 25,50 = 66,76.
        {"resumo sem o frete", 1, 0,
         {{53, "    5101        556,34 ICMS NORMAL                     66,76     12,00"},
          {54, " Base de Cálculo do Frete:           25,50              ICMS Frete:      3,06"}}},
        // Half the freight is the base, 12 % of it retained: 1,53.
        {"substituicao do frete", 1, 50,
         {{52, " SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)"},
          {53, "    VALOR DA PRESTACAO R$               25,50"},
          {54, "    BASE DE CALCULO    R$               12,75"},
          {55, "    ICMS A SER RETIDO  R$                1,53"}}},
        {"nada", 0, 50, {{52, ""}, {53, ""}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G'");
        t.Exec("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_FRETE_NOTA = " + std::to_string(c.imprimeFrete) +
               ", PERCENTUAL_BASE = " + std::to_string(c.percentual) + " WHERE CODIGO_EMPRESA = 1");
        Imprime({1});
        for (const auto& [linha, texto] : c.linhas) EXPECT_EQ(Linha(Ultimo(), linha), texto) << linha;
    }
}

}  // namespace
}  // namespace layouts_testes
