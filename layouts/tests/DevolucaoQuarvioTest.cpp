// The quarvio return invoice on the firm's own form: its cells and recording, the 20-line
// guard, the referenced invoices, and the routing of the whole run by the company of the
// return under the list's cursor.
#include "layouts/nota_devolucao/QuarvioGeral.h"
#include "layouts/tests/DevolucaoFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"

namespace layouts_testes {
namespace {

class DevolucaoQuarvio : public DevolucoesFixture {
protected:
    // Outgoing notes 301.. of company 1 numbered 60001.., each with an item of product 1.
    std::vector<int> NotasReferidasQuarvio(int n) {
        std::vector<int> notas;
        for (int i = 0; i < n; ++i) {
            const int seq = 301 + i;
            // The day runs from 1 to 9 and starts again, so the leading zero in front of it gives
            // a valid date for any count: i = 8 is 09/03, i = 9 is 01/03.
            t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", seq}, {"NOTA_SAIDA", 60001 + i}, {"CODIGO_EMPRESA", 1},
                                              {"CODIGO_CLIENTE", 10}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"SITUACAO", "I"},
                                              {"DATA_EMISSAO", "0" + std::to_string(1 + i % 9) + "/03/2024"}});
            t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", 3000 + i}, {"SEQUENCIAL_NOTA_SAIDA", seq},
                                                      {"SEQUENCIAL_PRODUTO", 1}, {"QUANTIDADE", 1}, {"PESO", 1}, {"VALOR_UNITARIO", 10}});
            // Callers get the sequentials, 301 onwards, which link a return to its notes; the form
            // prints the note numbers, 60001 onwards.
            notas.push_back(seq);
        }
        return notas;
    }
};

TEST_F(DevolucaoQuarvio, TheFirmsFormPrintsTheReturnAtItsCells) {
    const print::PrintDocument& d = Imprime(ImprimeNotaDevolucaoQuarvio, {kDevolucaoColvera});
    ASSERT_EQ(d.pages.size(), 1u);
    ASSERT_EQ(impressao.Sink().Documents().size(), 1u);
    Goldens("devolucao_quarvio", d);
    // This cell is what tells the firm's own form from the two plant forms: they carry their mark
    // at 3,100 and 2,85, and the routing test below relies on the difference.
    EXPECT_EQ(Em(d, 6, 116, 2), "XX");
    EXPECT_EQ(Em(d, 4, 117, 6), "003301");
    EXPECT_EQ(Em(d, 12, 1, 40), "DEVOLUÇÃO DE VENDA DE PRODUÇÃO DO ESTABE");
    EXPECT_EQ(Em(d, 12, 51, 4), "1202");
    EXPECT_EQ(Em(d, 16, 1, 28), "510 - ACOUGUE BOA CARNE LTDA");
    EXPECT_EQ(Em(d, 16, 96, 18), "11.222.333/0001-81");
    EXPECT_EQ(Em(d, 16, 140, 10), "12/03/2024");
    EXPECT_EQ(Em(d, 19, 140, 10), "13/03/2024");
    // The hour changes from run to run, so only the colon between its parts can be compared.
    EXPECT_EQ(Em(d, 21, 142, 1), ":") << "the server's time";
    // By hand: 5,125 kg x 19,90 = 101,9875 -> 101,99.
    EXPECT_EQ(Em(d, 33, 1, 7), "    101");
    // The two zeros in the picture force leading digits and the # places print only when needed,
    // so 2 becomes 002 with no decimal mark.
    EXPECT_EQ(Em(d, 33, 60, 7), "    002") << "the quantity in \"00#.###\"";
    EXPECT_EQ(Em(d, 33, 69, 1), "A");
    EXPECT_EQ(Em(d, 33, 76, 3), "041");
    EXPECT_EQ(Em(d, 33, 84, 2), "KG");
    EXPECT_EQ(Em(d, 33, 97, 7), "  5,125");
    EXPECT_EQ(Em(d, 33, 113, 10), "     19,90");
    EXPECT_EQ(Em(d, 33, 135, 10), "    101,99");
    EXPECT_EQ(Em(d, 33, 148, 3), "0,0");
    EXPECT_EQ(Em(d, 34, 135, 10), "    105,59");
    EXPECT_EQ(Em(d, 35, 11, 34), "DESCONTO PROMOCIONAL.....:  10.00%");
    // Unlike on the pradalva form, the discount shares column 135 with the item amounts.
    EXPECT_EQ(Em(d, 35, 135, 10), "      5,00");
    EXPECT_EQ(Em(d, 36, 8, 19), "ENTREGAR PELA MANHA");
    EXPECT_EQ(Em(d, 37, 8, 19), "PORTARIA 2 - DOCA 4");
    EXPECT_EQ(core::Trim(Linha(d, 38)), "");
    EXPECT_EQ(Em(d, 39, 11, 37), "DEVOLUÇÃO POR AVARIA CAIXAS AMASSADAS");
    EXPECT_EQ(Em(d, 56, 19, 6) + "|" + Em(d, 56, 50, 5) + "|" + Em(d, 56, 85, 4) + "|" + Em(d, 56, 115, 4) + "|" +
                  Em(d, 56, 145, 6),
              "207,58|24,91|0,00|0,00|207,58");
    EXPECT_EQ(Em(d, 59, 19, 4) + "|" + Em(d, 59, 50, 4) + "|" + Em(d, 59, 85, 4) + "|" + Em(d, 59, 115, 4) + "|" +
                  Em(d, 59, 145, 6),
              "0,00|0,00|1,50|1,25|202,58");
    EXPECT_EQ(Em(d, 63, 2, 30), "TRANSPORTES RIO BRILHANTE LTDA");
    EXPECT_EQ(Em(d, 63, 95, 1), "1");
    EXPECT_EQ(Em(d, 63, 126, 18), "33.444.555/0001-66");
    EXPECT_EQ(Em(d, 65, 2, 18) + "|" + Em(d, 65, 90, 8) + "|" + Em(d, 65, 120, 2) + "|" + Em(d, 65, 126, 9),
              "AV. DAS NACOES 900|DOURADOS|MS|283334445");
    EXPECT_EQ(Em(d, 68, 11, 1) + "|" + Em(d, 68, 20, 6) + "|" + Em(d, 68, 120, 9) + "|" + Em(d, 68, 146, 9),
              "3|CAIXAS|    9,875|    8,375");
    EXPECT_EQ(Em(d, 72, 2, 30), "ENTRADA DEVOLUCAO REFERENTE A:");
    // Invoice 3 comes before invoice 1, so the list is not in number order.
    EXPECT_EQ(core::Trim(Linha(d, 73)), "NOTA FISCAL Nro. 3 EMITIDA EM: 13/03/2024");
    EXPECT_EQ(core::Trim(Linha(d, 74)), "NOTA FISCAL Nro. 1 EMITIDA EM: 13/03/2024");
    EXPECT_EQ(Estado(kDevolucaoColvera), "I 3301");
    EXPECT_EQ(Sequencia(4), "3301");
}

TEST_F(DevolucaoQuarvio, TwentyBodyLinesPassAndTheTwentyFirstDropsTheJob) {
    struct Caso {
        // Each piece counts as one line beside the items: 18 + 2 = 20 passes, 19 + 2 = 21 is
        // dropped. The empty row before the pieces is left out of the count.
        int itens, pedacos;  // item rows; pieces of 141 of the entry note's remarks
        bool passa;
    } casos[] = {{20, 0, true}, {18, 2, true}, {19, 2, false}, {21, 0, false}};
    int id = 700;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.itens) + " + " + std::to_string(c.pedacos));
        ++id;
        DevolucaoDeItens(id, 1, 4000 + id, c.itens);
        // An exact multiple of 141 fills the pieces completely and must not open another one; zero
        // pieces gives an empty remark.
        Observacao(id, std::string(static_cast<std::size_t>(141 * c.pedacos), 'O'));
        const std::size_t antes = impressao.Sink().Documents().size();
        if (c.passa) {
            const print::PrintDocument& d = Imprime(ImprimeNotaDevolucaoQuarvio, {id});
            // Items start on row 33, so the last of 20 is on row 52.
            EXPECT_EQ(Em(d, 32 + c.itens, 135, 10), "     10,00") << "the last item";
            if (c.pedacos) {
                EXPECT_EQ(core::Trim(Linha(d, 33 + c.itens)), "");
                EXPECT_EQ(Em(d, 34 + c.itens, 11, 3) + Em(d, 35 + c.itens, 11, 3), "OOOOOO");
            }
            EXPECT_EQ(Estado(id), "I " + std::to_string(4000 + id));
        } else {
            // The message has to be expected before the call, since it appears during the run and
            // the abort follows it.
            robot.ExpectMessage(ui::mtInformation, "A nota possui mais itens que o permitido!");
            EXPECT_THROW(Imprime(ImprimeNotaDevolucaoQuarvio, {id}), core::EAbort);
            EXPECT_EQ(impressao.Sink().Documents().size(), antes);
            EXPECT_EQ(Estado(id), "G -");
        }
    }
}

TEST_F(DevolucaoQuarvio, AtMostSixReferencedInvoicesAndNoHeadingWithoutThem) {
    // Eight invoices go in so that two are left over: 60001 to 60006 take rows 73 to 78, and the
    // empty row 79 shows that the seventh is dropped without stopping the job.
    Devolucao(801, 1, 5801, 10, "I", NotasReferidasQuarvio(8));
    const print::PrintDocument& d = Imprime(ImprimeNotaDevolucaoQuarvio, {801});
    EXPECT_EQ(Em(d, 72, 2, 30), "ENTRADA DEVOLUCAO REFERENTE A:");
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Em(d, 73 + i, 2, 22), "NOTA FISCAL Nro. " + std::to_string(60001 + i)) << i;
    EXPECT_EQ(core::Trim(Linha(d, 79)), "");
    EXPECT_EQ(Estado(801), "I 5801") << "printed already: nothing written";
    Devolucao(802, 1, 5802, 10, "I", {});
    const print::PrintDocument& v = Imprime(ImprimeNotaDevolucaoQuarvio, {802});
    EXPECT_EQ(core::Trim(Linha(v, 72)), "");
}

TEST_F(DevolucaoQuarvio, TheCurrentReturnsCompanyChoosesTheFormForTheWholeRun) {
    // Company 4 leads to one plant form and 5 to the other. Company 1, or a return that refers to
    // no invoice, stays on the firm's own form, so a missing company is a normal case and not an
    // error.
    struct Caso {
        int empresa;  // of the current return's invoice; 0: it refers to none
        enum { Propria, Colvera, Senvara } forma;
    } casos[] = {{4, Caso::Colvera}, {5, Caso::Senvara}, {1, Caso::Propria}, {0, Caso::Propria}};
    int id = 900;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.empresa);
        ++id;
        Devolucao(id, 1, 9000 + id, 10, "I", c.empresa ? std::vector<int>{kNotaCompleta} : std::vector<int>{});
        // The cases share outgoing note 1 and move it to another company in turn; only the return
        // created in this pass and the senvara one are selected.
        if (c.empresa) t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = " + std::to_string(c.empresa) +
                              " WHERE SEQUENCIAL_NOTA_SAIDA = 1");
        // Two returns are selected but the cursor stands on the new one. The second page must
        // follow the first onto the same form, whatever its own company is.
        Chave0({id, kDevolucaoSenvara});
        dono.Atual(id);
        if (c.forma == Caso::Propria) {
            ImprimeNotaDevolucaoQuarvio(&dono, &job);
        } else {
            // The plant's form has already printed when the abort comes, so its document is in the
            // sink although the call throws.
            EXPECT_THROW(ImprimeNotaDevolucaoQuarvio(&dono, &job), core::EAbort) << "the silent abort after the plant";
        }
        const print::PrintDocument& d = impressao.Sink().Documents().back();
        ASSERT_EQ(d.pages.size(), 2u) << "the whole selection on the one form";
        // Each mark is compared with the expected form both ways, so a mark that appears on the
        // wrong form fails as well as one that is missing.
        EXPECT_EQ(Em(d, 6, 116, 2) == "XX", c.forma == Caso::Propria);
        EXPECT_EQ(Em(d, 3, 100, 2) == "XX", c.forma == Caso::Colvera);
        EXPECT_EQ(Em(d, 2, 85, 2) == "XX", c.forma == Caso::Senvara);
    }
    // The company cannot be read: the error reaches the host, nothing prints.
    const std::size_t antes = impressao.Sink().Documents().size();
    // The company lookup is passed in as a function, which lets the test make it throw without
    // breaking the database. It must run before the job is opened, or a document or an open job
    // would be left behind.
    EXPECT_THROW(layouts::devolucao::quarvio_geral::ImprimeRoteada(
                     layouts::devolucao::LeJanela(&dono, &job),
                     [](std::int64_t) -> std::int64_t { throw core::Exception("ORA-03113: end-of-file on communication channel"); }),
                 core::Exception);
    EXPECT_EQ(impressao.Sink().Documents().size(), antes);
    EXPECT_FALSE(job.Aberto());
}

}  // namespace
}  // namespace layouts_testes
