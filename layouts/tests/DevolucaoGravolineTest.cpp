// Gravoline's return invoice: its cells, the continued form's header, the forms of 17, 18
// and 35 lines with a tax remark taking a line, the references block and when a return is
// marked printed.
#include <memory>

#include "layouts/nota_devolucao/Gravoline.h"
#include "layouts/tests/DevolucaoFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"

namespace layouts_testes {
namespace {

// Prints returns on this form for the tests below. They read the result with Em, which takes a
// row, a first column, a width and, past the first form, a page index. Em yields the blanks inside
// a row's text but nothing past its end, so a field on an empty row compares equal to an empty
// string.
class DevolucaoGravoline : public DevolucoesFixture {
protected:
    const print::PrintDocument& ImprimeGravoline(const std::vector<int>& devolucoes) {
        return Imprime(ImprimeNotaDevolucaoGravoline, devolucoes);
    }
    // Gives the products one shared fiscal classification; the UPDATE has no WHERE, so it reaches
    // each of them. The references block from row 53 depends on it: with the classification rows
    // deleted, that block stays blank.
    void Classificacao() {
        t.Insert("KORVA_FIS.CLASSIFICACAO_FISCAL", {{"ID_CLASSIFICACAO_FISCAL", 991}, {"CODIGO_NCM", "02013000"},
                                                    {"CODIGO_CLASSIFICACAO", "A"}});
        t.Exec("UPDATE KORVA_MAT.PRODUTO SET ID_CLASSIFICACAO_FISCAL = 991");
    }
};

TEST_F(DevolucaoGravoline, TheFormPrintsTheReturnAtItsCells) {
    Classificacao();
    // Both invoices named here get 2 volumes, and row 51 expects 2 + 2 = 4: the volumes are added
    // over the invoices returned.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET QUANTIDADE_VOLUMES = 2 WHERE SEQUENCIAL_NOTA_SAIDA IN (1, 3)");
    t.Exec("UPDATE KORVA_VEN.DEVOLUCAO_CLIENTE SET OBSERVACAO = 'CAIXAS AMASSADAS' WHERE ID_DEVOLUCAO_CLIENTE = 101");
    const print::PrintDocument& d = ImprimeGravoline({kDevolucaoColvera});
    ASSERT_EQ(d.pages.size(), 1u);
    Goldens("devolucao_gravoline", d);
    EXPECT_TRUE(impressao.Policy().SetupsAsked().empty()) << "no set-up";
    EXPECT_EQ(Em(d, 2, 109, 1) + "|" + Em(d, 3, 124, 6) + "|" + Em(d, 62, 124, 6), "X|3301|3301");
    EXPECT_EQ(Em(d, 7, 2, 25) + "|" + Em(d, 7, 47, 4), "DEVOLUÇÃO DE VENDA DE PRO|1202");
    EXPECT_EQ(Em(d, 10, 2, 22) + "|" + Em(d, 10, 90, 18) + "|" + Em(d, 10, 125, 10),
              "AÇOUGUE BOA CARNE LTDA|11.222.333/0001-81|12/03/2024")
        << "the company name; the document stored with its punctuation placed from its digits";
    EXPECT_EQ(Em(d, 12, 125, 10) + "|" + Em(d, 14, 126, 8), "13/03/2024|" + core::FormatDateTime("hh:nn:ss", agora));
    // Products by code (as stored, right-aligned), each its units times its price (2 x 19,90; 1 x 32,49).
    EXPECT_EQ(Em(d, 21, 1, 8) + "|" + Em(d, 21, 10, 24) + "|" + Em(d, 21, 62, 1) + "|" + Em(d, 21, 84, 10) + "|" +
                  Em(d, 21, 95, 10) + "|" + Em(d, 21, 115, 11),
              "    0101|PICANHA BOVINA RESFRIADA|A|     2,000|     19,90|      39,80");
    EXPECT_EQ(Em(d, 22, 115, 11), "      32,49");
    EXPECT_EQ(core::Trim(Linha(d, 23)), "") << "no discount or remark rows";
    EXPECT_EQ(Em(d, 36, 30, 16), "CAIXAS AMASSADAS");
    // The totals are not added up from the lines printed above: those make 39,80 + 32,49 = 72,29,
    // while 207,58 and 202,58 are expected here.
    EXPECT_EQ(Em(d, 42, 114, 21) + "|" + Em(d, 42, 72, 4) + "|" + Em(d, 44, 114, 21),
              "               207,58|0,00|               202,58");
    EXPECT_EQ(Em(d, 47, 2, 30) + "|" + Em(d, 47, 81, 1) + "|" + Em(d, 47, 107, 18),
              "TRANSPORTES RIO BRILHANTE LTDA|1|33.444.555/0001-66");
    EXPECT_EQ(Em(d, 51, 4, 1) + "|" + Em(d, 51, 21, 6) + "|" + Em(d, 51, 103, 9) + "|" + Em(d, 51, 126, 9),
              "4|CAIXAS|    9,875|    8,375");
    EXPECT_EQ(Em(d, 53, 23, 30), "ENTRADA DEVOLUCAO REFERENTE A:");
    EXPECT_EQ(Em(d, 54, 23, 17), "NOTA FISCAL Nro. ");
    // Estado gives the return's situation and its number, with a dash where it has none; Sequencia
    // gives the company's series. This form records no number, so only the situation moves, from G
    // to I.
    EXPECT_EQ(Estado(kDevolucaoColvera) + ", " + Sequencia(4), "I -, 500") << "marked printed, nothing else";
}

TEST_F(DevolucaoGravoline, TheRateAndTheNumberPrintAsTheFormAsks) {
    // At most the last six digits are printed, so 1234567 loses its leading 1; a shorter number is
    // not filled with zeros.
    EXPECT_EQ(layouts::devolucao::gravoline::TextoNumero(3301), "3301");
    EXPECT_EQ(layouts::devolucao::gravoline::TextoNumero(1234567), "234567");
    // The field has five columns: the rate right-aligned in four, then the sign. A null rate must
    // leave the four blank and not read as 0, which is a rate of its own here.
    for (auto [aliquota, texto] : {std::pair{"NULL", "    %"}, std::pair{"0", "   0%"}, std::pair{"12", "  12%"}}) {
        SCOPED_TRACE(aliquota);
        t.Exec(std::string("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET ALIQUOTA = ") + aliquota);
        const print::PrintDocument& d = ImprimeGravoline({kDevolucaoColvera});
        EXPECT_EQ(Em(d, 21, 132, 5), texto);
    }
    // Without classification rows the references block is left out, but the return still prints
    // and is still marked.
    t.Exec("DELETE FROM KORVA_FIS.CLASSIFICACAO_FISCAL");
    const print::PrintDocument& d = ImprimeGravoline({kDevolucaoColvera});
    EXPECT_EQ(core::Trim(Linha(d, 53)), "") << "no classification: no references";
    EXPECT_EQ(Estado(kDevolucaoColvera), "I -");
}

TEST_F(DevolucaoGravoline, ALongReturnGoesOnOverFormsOf17Lines) {
    // The counts in linhas add up to itens + comObservacao, since a remark takes a line of its
    // own. With 17 lines the return ends on the first form; an 18th fills it, and a form with 0
    // lines, for the totals alone, must follow. Further forms lose a line to the amount brought,
    // so 35 gives 18 + 17 + 0. Nine items with remarks make 18 lines and go on the same way.
    struct Caso {
        int itens, comObservacao;  // items, of them with a tax remark
        std::vector<int> linhas;   // lines on each form
    } casos[] = {{17, 0, {17}}, {18, 0, {18, 0}}, {35, 0, {18, 17, 0}}, {9, 9, {18, 0}}, {10, 0, {10}}};
    int id = 960;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.itens) + "/" + std::to_string(c.comObservacao));
        ++id;
        // There is no WHERE, so the items share one setting: comObservacao serves as a yes or no
        // from here on, and only 0 or the full item count fits the arithmetic below.
        t.Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = " +
               std::string(c.comObservacao ? "'BASE REDUZIDA'" : "NULL"));
        DevolucaoDeItens(id, 4, 8000 + id, c.itens);
        const print::PrintDocument& d = ImprimeGravoline({id});
        const int folhas = static_cast<int>(c.linhas.size());
        ASSERT_EQ(static_cast<int>(d.pages.size()), folhas);
        if (c.itens == 35) Goldens("devolucao_gravoline_transporte", d);
        // Counts lines, not items. Dividing by passo turns them back into items of 10,00 each:
        // nine items with remarks are 18 lines, 18 / 2 = 9, so 90,00 is carried.
        int feitos = 0;
        for (int pagina = 0; pagina < folhas; ++pagina) {
            SCOPED_TRACE(pagina);
            const int n = c.linhas[static_cast<std::size_t>(pagina)];
            const int passo = c.comObservacao ? 2 : 1;
            const bool continua = pagina + 1 < folhas;
            const int primeira = pagina == 0 || !n ? 21 : 22;  // a further form: the amount brought on 21
            // feitos has not taken in this form yet, so it still gives the amount brought: the 18
            // lines before the second of three forms make 180,00.
            if (pagina > 0 && n) {
                EXPECT_EQ(core::Trim(Em(d, 21, 10, 40, pagina)),
                          "DE TRANSPORTE .....  " + core::FormatFloat("###,###,##0.00", 10.0 * feitos / passo));
            }
            if (n) {
                // The last item starts passo rows before the end of the block, with its remark on
                // the row after. For 18 lines of items and remarks from row 21 that is rows 37 and
                // 38. The second form of the 35 case also ends on 22 + 17 - 1 = 38, which leaves
                // row 39 for the amount carried.
                EXPECT_EQ(Em(d, primeira + n - passo, 115, 11, pagina), "      10,00");
                if (c.comObservacao) {
                    EXPECT_EQ(Em(d, primeira + n - 1, 15, 13, pagina), "BASE REDUZIDA");
                }
            }
            feitos += n;
            if (continua) {
                EXPECT_EQ(core::Trim(Em(d, 39, 28, 40, pagina)),
                          "A TRANSPORTAR....    " + core::FormatFloat("##,###,##0.00", 10.0 * feitos / passo));
                // A form that goes on has asterisks in place of its totals and weights; the two
                // fields joined here give six and seven of them.
                EXPECT_EQ(Em(d, 42, 14, 6, pagina) + Em(d, 51, 127, 7, pagina), "*************");
                // A form that goes on has the number at its foot on row 63. The last form leaves
                // that row empty; on the one-form return of the first test the number stands on
                // row 62.
                EXPECT_EQ(Em(d, 63, 124, 4, pagina), std::to_string(8000 + id).substr(0, 4));
            } else {
                EXPECT_EQ(Em(d, 42, 72, 4, pagina), "0,00") << "the totals on the last form";
                EXPECT_EQ(core::Trim(Em(d, 63, 120, 15, pagina)), "");
            }
            EXPECT_EQ(Em(d, 3, 124, 4, pagina), std::to_string(8000 + id)) << "the header on every form";
            if (pagina > 0) {
                // Characters 1-5, "-", 6-8 of the postcode as stored ("79000-000").
                EXPECT_EQ(Em(d, 12, 104, 9, pagina), "79000--00");
            }
        }
    }
}

// Marked printed once the job printed, unless its entry note is cancelled; a failed
// delivery marks nothing.
TEST_F(DevolucaoGravoline, OnlyAPrintedJobMarksAReturnNotCancelled) {
    struct Caso {
        const char* nota;
        bool entrega;
        const char* estado;
    } casos[] = {{"", true, "I -"}, {"I", true, "I -"}, {"C", true, "G -"}, {"", false, "G -"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.nota) + (c.entrega ? "" : " falha"));
        t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO = " + (*c.nota ? "'" + std::string(c.nota) + "'" : std::string("NULL")) +
               " WHERE SEQUENCIAL_NOTA_ENTRADA = 101");
        // The case before may have left the return marked, which would hide a missing mark in this
        // one.
        t.Exec("UPDATE KORVA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'G' WHERE ID_DEVOLUCAO_CLIENTE = 101");
        job.SetSink(c.entrega ? nullptr : std::make_shared<Desligada>());
        if (c.entrega) {
            ImprimeGravoline({kDevolucaoColvera});
        } else {
            // The form is called without Imprime here, so the return has to be selected first.
            Chave0({kDevolucaoColvera});
            EXPECT_THROW(ImprimeNotaDevolucaoGravoline(&dono, &job), core::Exception);
        }
        EXPECT_EQ(Estado(kDevolucaoColvera), c.estado);
    }
    job.SetSink(nullptr);
}

TEST_F(DevolucaoGravoline, FiveInvoicesListFourInEntryNumberOrder) {
    Classificacao();
    for (int i = 0; i < 4; ++i)
        t.Insert("KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA", {{"ID_DEVOLUCAO_CLIENTE_NOTA", 1300 + i}, {"ID_DEVOLUCAO_CLIENTE", 101},
                                                      {"SEQUENCIAL_NOTA_ENTRADA", 101}, {"SEQUENCIAL_NOTA_SAIDA", kNotaPessoa}});
    // The keys are given in the opposite order to the one expected, so the order on paper cannot
    // come from the selection.
    const print::PrintDocument& d = ImprimeGravoline({kDevolucaoSenvara, kDevolucaoColvera});
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(Em(d, 3, 124, 4, 0) + "|" + Em(d, 3, 124, 4, 1), "3301|7701") << "by entry number";
    // The references have four rows, 54 to 57. Row 58 has to stay empty: a fifth invoice is
    // dropped, not written further down.
    for (int l = 54; l <= 57; ++l) EXPECT_EQ(Em(d, l, 23, 16, 0), "NOTA FISCAL Nro.") << l;
    EXPECT_EQ(Em(d, 58, 23, 16, 0), "");
}

}  // namespace
}  // namespace layouts_testes
