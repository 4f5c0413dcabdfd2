// Belmirast's return invoice: its cells, the number its series '6' gives with the form
// control at 0 when another workstation holds the next, a failed delivery or a printed
// return, and the 13-row carry-over over one, two and three forms.
#include <memory>

#include "layouts/nota_devolucao/Belmira.h"
#include "layouts/tests/DevolucaoFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"

namespace layouts_testes {
namespace {

class DevolucaoBelmirast : public DevolucoesFixture {
protected:
    const print::PrintDocument& ImprimeBelmirast(const std::vector<int>& devolucoes) {
        robot.ExpectPrintSetup(true);
        return Imprime(ImprimeNotaDevolucaoBelmirast, devolucoes);
    }
    void Controla(int valor) { t.Exec("UPDATE KORVA.CONFIG_KORVA SET CONTROLA_FORMULARIO = " + std::to_string(valor)); }
    // The highest number of series '6' among company 4's entry notes and outgoing invoices.
    void Serie6(int entrada, int saida) {
        t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET SERIE = '6', NOTA_ENTRADA = " + std::to_string(entrada) +
               " WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(kDevolucaoImpressa));
        t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET CODIGO_EMPRESA = 4 WHERE SEQUENCIAL_NOTA_ENTRADA = " +
               std::to_string(kDevolucaoImpressa));
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SERIE = '6', ESPECIE = 'NF', NOTA_SAIDA = " + std::to_string(saida) +
               " WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(kNotaSenvara));
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 4 WHERE SEQUENCIAL_NOTA_SAIDA = " +
               std::to_string(kNotaSenvara));
    }
};

TEST_F(DevolucaoBelmirast, TheFormPrintsTheReturnAtItsCells) {
    Controla(1);
    const print::PrintDocument& d = ImprimeBelmirast({kDevolucaoColvera});
    ASSERT_EQ(d.pages.size(), 1u);
    Goldens("devolucao_belmirast", d);
    EXPECT_TRUE(impressao.Policy().SetupsAsked().empty()) << "no set-up";
    EXPECT_EQ(Em(d, 4, 144, 6) + "|" + Em(d, 8, 102, 2), "003301|XX");
    EXPECT_EQ(Em(d, 14, 49, 4) + "|" + Em(d, 17, 2, 28) + "|" + Em(d, 17, 104, 18) + "|" + Em(d, 17, 148, 10),
              "1202|510 - ACOUGUE BOA CARNE LTDA|11.222.333/0001-81|12/03/2024");
    EXPECT_EQ(Em(d, 19, 148, 10), "13/03/2024");
    // Products by code from row 25, the discount, then the invoice's remark from column 2.
    EXPECT_EQ(Em(d, 25, 2, 7) + "|" + Em(d, 25, 12, 24) + "|" + Em(d, 25, 72, 12) + "|" + Em(d, 25, 88, 3) + "|" +
                  Em(d, 25, 94, 2) + "|" + Em(d, 25, 99, 7) + "|" + Em(d, 25, 119, 10) + "|" + Em(d, 25, 145, 10) +
                  "|" + Em(d, 25, 156, 3),
              "    101|PICANHA BOVINA RESFRIADA|       5,125|041|KG|    002|     19,90|    101,99|0,0");
    EXPECT_EQ(Em(d, 26, 145, 10), "    105,59");
    EXPECT_EQ(Em(d, 27, 12, 34) + "|" + Em(d, 27, 120, 10), "DESCONTO PROMOCIONAL.....:  10.00%|      5,00");
    EXPECT_EQ(Em(d, 28, 2, 19) + "|" + Em(d, 29, 2, 19), "ENTREGAR PELA MANHA|PORTARIA 2 - DOCA 4");
    EXPECT_EQ(Em(d, 42, 12, 6) + "|" + Em(d, 42, 80, 4) + "|" + Em(d, 42, 138, 6) + "|" + Em(d, 44, 12, 4) + "|" +
                  Em(d, 44, 80, 4) + "|" + Em(d, 44, 110, 4) + "|" + Em(d, 44, 138, 6),
              "207,58|0,00|207,58|0,00|1,50|1,25|202,58");
    EXPECT_EQ(Em(d, 47, 2, 30) + "|" + Em(d, 47, 98, 1) + "|" + Em(d, 47, 128, 18),
              "TRANSPORTES RIO BRILHANTE LTDA|1|33.444.555/0001-66");
    EXPECT_EQ(Em(d, 51, 12, 1) + "|" + Em(d, 51, 20, 6) + "|" + Em(d, 51, 50, 7), "3|CAIXAS|BELMIRA");
    EXPECT_EQ(Em(d, 53, 23, 30), "ENTRADA DEVOLUCAO REFERENTE A:");
    EXPECT_EQ(core::Trim(Em(d, 54, 23, 60)), "NOTA FISCAL Nro. 3 EMITIDA EM: 13/03/2024");
    EXPECT_EQ(core::Trim(Linha(d, 52)), "") << "one sheet: no mark";
    EXPECT_EQ(Em(d, 63, 144, 6), "003301");
    EXPECT_EQ(Estado(kDevolucaoColvera) + ", " + Sequencia(4), "I 3301, 3301");
}

// With the form control at 0 a return not yet printed takes one more than the series '6'
// (never a number the sequence already holds for another workstation); the series moves
// to it only when the job printed.
TEST_F(DevolucaoBelmirast, TheSeriesGivesTheNumberWithTheFormControlAt0) {
    struct Caso {
        int controla;
        const char* devolucao;  // the return's state
        int entrada, saida, sequencia;
        bool entrega;
        const char* impresso, *estado, *depois;
    } casos[] = {
        {0, "G", 120, 125, 100, true, "000126", "I 126", "126"},
        {0, "G", 125, 120, 100, true, "000126", "I 126", "126"},
        {0, "G", 120, 125, 126, true, "000127", "I 127", "127"},  // 126 drawn elsewhere, not yet recorded
        {0, "G", 0, 0, 500, true, "000501", "I 501", "501"},      // no series '6': the sequence's next
        {0, "I", 120, 125, 100, true, "003301", "I 3301", "3301"},  // printed: its own (recorded by the entry note's state)
        {1, "G", 120, 125, 100, true, "003301", "I 3301", "3301"},
        {0, "G", 120, 125, 100, false, nullptr, "G -", "100"},  // failed delivery: the number goes back
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.controla) + c.devolucao + " " + std::to_string(c.entrada) + "/" +
                     std::to_string(c.saida) + " seq " + std::to_string(c.sequencia) + (c.entrega ? "" : " falha"));
        Controla(c.controla);
        if (c.entrada) Serie6(c.entrada, c.saida);
        t.Exec("UPDATE KORVA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = '" + std::string(c.devolucao) +
               "', NUMERO_NOTA_ENTRADA = " + (*c.devolucao == 'I' ? "3301" : "NULL") + " WHERE ID_DEVOLUCAO_CLIENTE = 101");
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = " + std::to_string(c.sequencia) +
               " WHERE CODIGO_EMPRESA = 4");
        job.SetSink(c.entrega ? nullptr : std::make_shared<Desligada>());
        if (!c.entrega) {
            robot.ExpectPrintSetup(true);
            Chave0({kDevolucaoColvera});
            EXPECT_THROW(ImprimeNotaDevolucaoBelmirast(&dono, &job), core::Exception);
        } else {
            const print::PrintDocument& d = ImprimeBelmirast({kDevolucaoColvera});
            EXPECT_EQ(Em(d, 4, 144, 6) + "|" + Em(d, 63, 144, 6), std::string(c.impresso) + "|" + c.impresso);
        }
        EXPECT_EQ(Estado(kDevolucaoColvera), c.estado);
        EXPECT_EQ(Sequencia(4), c.depois);
    }
    job.SetSink(nullptr);
}

TEST_F(DevolucaoBelmirast, ALongReturnGoesOnOverFormsOf13Rows) {
    Controla(1);
    struct Caso {
        int itens;
        std::vector<int> linhas;  // item rows on each form
    } casos[] = {{13, {13}}, {14, {14, 0}}, {27, {14, 13, 0}}, {26, {14, 12}}};
    int id = 960;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.itens);
        ++id;
        DevolucaoDeItens(id, 4, 8000 + id, c.itens);
        const print::PrintDocument& d = ImprimeBelmirast({id});
        const int folhas = static_cast<int>(c.linhas.size());
        ASSERT_EQ(static_cast<int>(d.pages.size()), folhas);
        int feitos = 0;
        for (int pagina = 0; pagina < folhas; ++pagina) {
            SCOPED_TRACE(pagina);
            const int n = c.linhas[static_cast<std::size_t>(pagina)];
            const bool continua = pagina + 1 < folhas;
            const int primeira = pagina == 0 ? 25 : (n ? 23 : 22);  // a further form: the amount brought on 22
            if (pagina > 0 && n) {
                EXPECT_EQ(core::Trim(Em(d, 22, 10, 40, pagina)),
                          "DE TRANSPORTE .....  " + core::FormatFloat("###,##0.00", 10.0 * feitos));
            }
            if (n) {
                EXPECT_EQ(Em(d, primeira + n - 1, 145, 10, pagina), "     10,00");
            }
            feitos += n;
            if (continua) {
                // The first form's amount carried (row 39) over the authorisation line.
                const std::string carregado = "A TRANSPORTAR....    " + core::FormatFloat("##,###,##0.00", 10.0 * feitos);
                EXPECT_EQ(Em(d, primeira + n, 28, core::Length(carregado), pagina), carregado);
                EXPECT_EQ(primeira + n, pagina == 0 ? 39 : 36);
                EXPECT_EQ(Em(d, 42, 12, 6, pagina) + Em(d, 44, 138, 6, pagina) + Em(d, 51, 142, 7, pagina),
                          "************" "*******");
            } else {
                EXPECT_EQ(Em(d, 42, 80, 4, pagina), "0,00") << "the totals on the last form";
            }
            EXPECT_EQ(core::Trim(Em(d, 52, 2, 40, pagina)),
                      folhas == 1 ? "" : "Folha 0" + std::to_string(pagina + 1) + " / 0" + std::to_string(folhas) +
                                             (continua ? " - Continua..." : ""));
            EXPECT_EQ(Em(d, 63, 144, 6, pagina), "00" + std::to_string(8000 + id));
            EXPECT_EQ(Em(d, 4, 144, 6, pagina), "00" + std::to_string(8000 + id)) << "the header on every form";
        }
    }
}

TEST_F(DevolucaoBelmirast, ACancelledDialogPrintsNothing) {
    Chave0({kDevolucaoColvera});
    robot.ExpectPrintSetup(false);
    ImprimeNotaDevolucaoBelmirast(&dono, &job);
    EXPECT_TRUE(impressao.Sink().Documents().empty());
    EXPECT_EQ(Estado(kDevolucaoColvera) + ", " + Sequencia(4), "G -, 500");
}

}  // namespace
}  // namespace layouts_testes
