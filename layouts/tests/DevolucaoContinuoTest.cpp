// The quarvio continuous return forms (dornela, olvena): their cells, the carry-over of a
// long return with its last row kept with the remarks, the referenced invoices, and the
// routing of the run by the current return's company.
#include "layouts/nota_devolucao/Continuo.h"
#include "layouts/tests/DevolucaoFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"

namespace layouts_testes {
namespace {

using layouts::devolucao::continuo::FormaContinua;

class DevolucaoContinuo : public DevolucoesFixture {
protected:
    const print::PrintDocument& ImprimeContinuo(FormaContinua forma, const std::vector<int>& devolucoes) {
        return Imprime(forma == FormaContinua::Dornela ? ImprimeNotaDevolucaoQuarvioDornela
                                                       : ImprimeNotaDevolucaoQuarvioOlvena,
                       devolucoes);
    }
    // Where each form puts what the tests read.
    struct TLugares {
        FormaContinua forma;
        const char* nome;
        int primeira, limite;        // the first body row; body lines a form holds
        int continuacao;             // the "DE TRANSPORTE" row of a further form
        int colunaTotal, colunaObservacao;
        int rotulo, ultimaReferencia;
        int linhaTotais;
    };
    static constexpr TLugares kLugares[] = {
        {FormaContinua::Dornela, "dornela", 28, 24, 28, 110, 10, 68, 77, 53},
        {FormaContinua::Olvena, "olvena", 27, 25, 27, 140, 11, 64, 77, 52},
    };
};

TEST_F(DevolucaoContinuo, EachFormPrintsTheReturnAtItsCells) {
    for (const TLugares& f : kLugares) {
        SCOPED_TRACE(f.nome);
        t.Exec("UPDATE KORVA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'G', NUMERO_NOTA_ENTRADA = NULL WHERE ID_DEVOLUCAO_CLIENTE = 101");
        const print::PrintDocument& d = ImprimeContinuo(f.forma, {kDevolucaoColvera});
        ASSERT_EQ(d.pages.size(), 1u);
        Goldens(std::string("devolucao_") + f.nome, d);
        // By description: the alcatra, the discount, the picanha, then the invoice's remark.
        const int l = f.primeira;
        EXPECT_EQ(Em(d, l, f.colunaTotal, 10), "    105,59");
        EXPECT_EQ(core::Trim(Linha(d, l + 1)).substr(0, 34), "DESCONTO PROMOCIONAL.....:  10.00%");
        EXPECT_EQ(Em(d, l + 2, f.colunaTotal, 10), "    101,99");
        EXPECT_EQ(Em(d, l + 3, 8, 19) + "|" + Em(d, l + 4, 8, 19), "ENTREGAR PELA MANHA|PORTARIA 2 - DOCA 4");
        EXPECT_EQ(Em(d, l + 5, f.colunaObservacao, 37), "DEVOLUÇÃO POR AVARIA CAIXAS AMASSADAS");
        EXPECT_EQ(Em(d, f.linhaTotais, f.forma == FormaContinua::Dornela ? 18 : 19, 6), "207,58");
        EXPECT_EQ(Em(d, f.rotulo, 3, 30), "ENTRADA DEVOLUCAO REFERENTE A:");
        EXPECT_EQ(core::Trim(Linha(d, f.rotulo + 1)), "NOTA FISCAL Nro. 3 EMITIDA EM: 13/03/2024");
        EXPECT_EQ(Estado(kDevolucaoColvera), "I 3301");
    }
}

TEST_F(DevolucaoContinuo, TheDornelaFormsFieldsAndNumbers) {
    const print::PrintDocument& d = ImprimeContinuo(FormaContinua::Dornela, {kDevolucaoColvera});
    EXPECT_EQ(Em(d, 3, 112, 2), "XX");
    EXPECT_EQ(Em(d, 1, 147, 6) + "|" + Em(d, 81, 147, 6), "003301|003301");
    EXPECT_EQ(Em(d, 9, 48, 4) + "|" + Em(d, 13, 3, 28) + "|" + Em(d, 13, 104, 18) + "|" + Em(d, 13, 150, 10),
              "1202|510 - ACOUGUE BOA CARNE LTDA|11.222.333/0001-81|12/03/2024");
    EXPECT_EQ(Em(d, 16, 3, 21) + "|" + Em(d, 19, 95, 2) + "|" + Em(d, 19, 103, 12), "RUA DAS PALMEIRAS 120|SP|110042490114");
    EXPECT_EQ(Em(d, 30, 1, 7) + "|" + Em(d, 30, 53, 8) + "|" + Em(d, 30, 64, 1) + "|" + Em(d, 30, 70, 3) + "|" +
                  Em(d, 30, 75, 2) + "|" + Em(d, 30, 79, 10) + "|" + Em(d, 30, 88, 10) + "|" + Em(d, 30, 132, 3),
              "    101|     002|A|041|KG|     5,12 |     19,90|0,0")
        << "the price's first blank over the weight's last place";
    EXPECT_EQ(Em(d, 29, 135, 10), "      5,00");
    EXPECT_EQ(Em(d, 56, 19, 4) + "|" + Em(d, 56, 45, 4) + "|" + Em(d, 56, 80, 4) + "|" + Em(d, 56, 110, 4) + "|" +
                  Em(d, 56, 145, 6),
              "0,00|0,00|1,50|1,25|202,58");
    EXPECT_EQ(Em(d, 60, 3, 30) + "|" + Em(d, 60, 92, 1) + "|" + Em(d, 60, 133, 18),
              "TRANSPORTES RIO BRILHANTE LTDA|1|33.444.555/0001-66");
    EXPECT_EQ(Em(d, 65, 11, 1) + "|" + Em(d, 65, 23, 6) + "|" + Em(d, 65, 117, 9) + "|" + Em(d, 65, 145, 9),
              "3|CAIXAS|    9,875|    8,375");
}

TEST_F(DevolucaoContinuo, TheOlvenaFormsFieldsAndNumbers) {
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET FRETE = 12.5 WHERE SEQUENCIAL_NOTA_ENTRADA = 101");
    const print::PrintDocument& d = ImprimeContinuo(FormaContinua::Olvena, {kDevolucaoColvera});
    EXPECT_EQ(Em(d, 2, 115, 2), "XX");
    EXPECT_EQ(Em(d, 3, 147, 6) + "|" + Em(d, 83, 147, 6) + "|" + Em(d, 69, 108, 6), "003301|003301|003301");
    EXPECT_EQ(Em(d, 9, 55, 4) + "|" + Em(d, 12, 3, 28) + "|" + Em(d, 12, 104, 18) + "|" + Em(d, 12, 150, 10),
              "1202|510 - ACOUGUE BOA CARNE LTDA|11.222.333/0001-81|12/03/2024");
    EXPECT_EQ(Em(d, 14, 3, 21) + "|" + Em(d, 16, 93, 2) + "|" + Em(d, 16, 103, 12), "RUA DAS PALMEIRAS 120|SP|110042490114");
    EXPECT_EQ(Em(d, 29, 2, 7) + "|" + Em(d, 29, 61, 8) + "|" + Em(d, 29, 71, 1) + "|" + Em(d, 29, 79, 3) + "|" +
                  Em(d, 29, 89, 2) + "|" + Em(d, 29, 100, 10) + "|" + Em(d, 29, 120, 10) + "|" + Em(d, 29, 153, 3),
              "    101|     002|A|041|KG|     5,125|     19,90|0,0");
    EXPECT_EQ(Em(d, 28, 135, 10), "      5,00");
    EXPECT_EQ(Em(d, 54, 19, 5) + "|" + Em(d, 54, 50, 4) + "|" + Em(d, 54, 85, 4) + "|" + Em(d, 54, 115, 4) + "|" +
                  Em(d, 54, 145, 6),
              "12,50|0,00|1,50|1,25|202,58")
        << "the freight box shows the entry note's freight";
    EXPECT_EQ(Em(d, 58, 3, 30) + "|" + Em(d, 58, 99, 1) + "|" + Em(d, 58, 133, 18),
              "TRANSPORTES RIO BRILHANTE LTDA|1|33.444.555/0001-66");
    EXPECT_EQ(Em(d, 62, 11, 1) + "|" + Em(d, 62, 23, 6) + "|" + Em(d, 62, 125, 9) + "|" + Em(d, 62, 149, 9),
              "3|CAIXAS|    9,875|    8,375");
}

TEST_F(DevolucaoContinuo, AFullFormCarriesTheTotalAndTheLastRowGoesOverWithTheRemarks) {
    for (const TLugares& f : kLugares) {
        SCOPED_TRACE(f.nome);
        struct Caso {
            int itens, pedacos;  // rows; 141-character pieces of the entry note's remarks
            int naPrimeira;      // rows on the first form (all: one form)
        } casos[] = {
            {f.limite, 0, f.limite},
            {f.limite + 1, 0, f.limite},
            {f.limite - 4, 5, f.limite - 5},  // the last row with its five pieces would pass the limit
            {f.limite - 5, 5, f.limite - 5},  // they fit
        };
        int id = f.forma == FormaContinua::Dornela ? 860 : 880;
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::to_string(c.itens) + " + " + std::to_string(c.pedacos));
            ++id;
            DevolucaoDeItens(id, 1, 8000 + id, c.itens);
            Observacao(id, std::string(static_cast<std::size_t>(141 * c.pedacos), 'O'));
            const print::PrintDocument& d = ImprimeContinuo(f.forma, {id});
            const bool quebra = c.naPrimeira < c.itens;
            ASSERT_EQ(d.pages.size(), quebra ? 2u : 1u);
            if (c.itens == f.limite + 1) Goldens(std::string("devolucao_") + f.nome + "_transporte", d);
            EXPECT_EQ(Em(d, f.primeira + c.naPrimeira - 1, f.colunaTotal, 10), "     10,00");
            const std::string carregado = core::FormatFloat("##,###,##0.00", 10.0 * c.naPrimeira);
            if (quebra) {
                // By hand: the rows of the first form at 10,00 each.
                const int l = f.primeira + c.naPrimeira;
                // On a full olvena form the line stands on the first totals row, under its stars.
                const std::string transportar = "A TRANSPORTAR....           " + carregado;
                if (l == f.linhaTotais) EXPECT_EQ(Em(d, l, 10, 9), transportar.substr(0, 9));
                else EXPECT_EQ(core::Trim(Em(d, l, 10, 60)), transportar);
                EXPECT_EQ(Em(d, f.linhaTotais, 145, 8), "********");
                EXPECT_EQ(core::Trim(Em(d, f.continuacao, 10, 60, 1)), "DE TRANSPORTE....           " + carregado);
                EXPECT_EQ(Em(d, f.continuacao + 1, f.colunaTotal, 10, 1), "     10,00") << "the row that broke";
                EXPECT_EQ(Em(d, f.linhaTotais, 145, 8, 1) == "********", false) << "the last form's totals";
                if (c.pedacos) {
                    EXPECT_EQ(Em(d, f.continuacao + 2, f.colunaObservacao, 3, 1), "OOO");
                }
            } else if (c.pedacos) {
                EXPECT_EQ(Em(d, f.primeira + c.itens, f.colunaObservacao, 3), "OOO");
            }
        }
    }
}

TEST_F(DevolucaoContinuo, TheReferencedInvoicesStopAtRow77) {
    for (int i = 0; i < 14; ++i)
        t.Insert("KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA", {{"ID_DEVOLUCAO_CLIENTE_NOTA", 1100 + i}, {"ID_DEVOLUCAO_CLIENTE", 101},
                                                      {"SEQUENCIAL_NOTA_ENTRADA", 101}, {"SEQUENCIAL_NOTA_SAIDA", kNotaPessoa}});
    for (const TLugares& f : kLugares) {
        SCOPED_TRACE(f.nome);
        const print::PrintDocument& d = ImprimeContinuo(f.forma, {kDevolucaoColvera});
        for (int l = f.rotulo + 1; l <= f.ultimaReferencia; ++l) EXPECT_EQ(Em(d, l, 3, 16), "NOTA FISCAL Nro.") << l;
        EXPECT_EQ(Em(d, f.ultimaReferencia + 1, 3, 16), "") << "nine on dornela, thirteen on olvena";
    }
}

TEST_F(DevolucaoContinuo, TheCurrentReturnsCompanyRoutesTheRunAndAnUnreadableOneIsSaid) {
    for (const TLugares& f : kLugares) {
        SCOPED_TRACE(f.nome);
        struct Caso {
            int empresa;
            int linhaXX, colunaXX;  // the form that printed
            bool aborta;
        } casos[] = {{4, 3, 100, true}, {5, 2, 85, true}, {1, 0, 0, false}};
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.empresa);
            t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = " + std::to_string(c.empresa) +
                   " WHERE SEQUENCIAL_NOTA_SAIDA = 2");
            Chave0({kDevolucaoImpressa, kDevolucaoSenvara});
            dono.Atual(kDevolucaoImpressa);
            const auto entrada = f.forma == FormaContinua::Dornela ? ImprimeNotaDevolucaoQuarvioDornela
                                                                   : ImprimeNotaDevolucaoQuarvioOlvena;
            if (c.aborta) {
                EXPECT_THROW(entrada(&dono, &job), core::EAbort);
            } else {
                entrada(&dono, &job);
            }
            const print::PrintDocument& d = impressao.Sink().Documents().back();
            ASSERT_EQ(d.pages.size(), 2u);
            if (c.linhaXX) {
                EXPECT_EQ(Em(d, c.linhaXX, c.colunaXX, 2), "XX");
            } else {
                EXPECT_EQ(Em(d, f.forma == FormaContinua::Dornela ? 3 : 2, f.forma == FormaContinua::Dornela ? 112 : 115, 2),
                          "XX");
            }
        }
        // The company cannot be read: the warning, and this form prints the run.
        robot.ExpectMessage("Nota Fiscal não encontrada para impressão.");
        Chave0({kDevolucaoImpressa});
        layouts::devolucao::continuo::ImprimeRoteada(
            layouts::devolucao::LeJanela(&dono, &job), f.forma,
            [](std::int64_t) -> std::int64_t { throw core::Exception("ORA-03113: end-of-file on communication channel"); });
        const print::PrintDocument& d = impressao.Sink().Documents().back();
        EXPECT_EQ(d.pages.size(), 1u);
        EXPECT_EQ(Em(d, f.forma == FormaContinua::Dornela ? 3 : 2, f.forma == FormaContinua::Dornela ? 112 : 115, 2), "XX");
    }
}

}  // namespace
}  // namespace layouts_testes
