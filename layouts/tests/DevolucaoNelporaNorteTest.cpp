// The nelpora north return invoice: its cells and ICMS credit lines, the number the form
// control setting gives and when it is written, the print dialog, the remark's rows.
#include <memory>

#include "layouts/nota_devolucao/NelporaNorte.h"
#include "layouts/tests/DevolucaoFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"

namespace layouts_testes {
namespace {

// Adds to the fixture a run that accepts the print dialog, which has to be registered before the
// call because the form raises the dialog while it runs, and a way to seed tax credits.
class DevolucaoNelporaNorte : public DevolucoesFixture {
protected:
    const print::PrintDocument& ImprimeNelpora(const std::vector<int>& devolucoes) {
        robot.ExpectPrintSetup(true);
        return Imprime(ImprimeNotaDevolucaoNelporaNorte, devolucoes);
    }
    // The row hangs on entry note 101, the one behind kDevolucaoColvera. The rate is fixed at 12
    // and the tax is not computed here, so the caller passes a matching amount: 101,99 x 12% =
    // 12,2388, given as 12.24.
    void Credito(int id, int tipoImposto, int tributacao, int natureza, double base, double imposto, const char* obs) {
        t.Insert("KORVA_MAT.TRIBUTACAO_ENTRADA", {{"ID_TRIBUTACAO_ENTRADA", id}, {"SEQUENCIAL_NOTA_ENTRADA", 101},
                                                  {"TIPO_IMPOSTO", tipoImposto}, {"CODIGO_TIPO_TRIBUTACAO", tributacao},
                                                  {"CODIGO_NATUREZA_OPERACAO", natureza}, {"BASE_CALCULO", base},
                                                  {"ALIQUOTA", 12}, {"IMPOSTO_CREDITADO", imposto}, {"OBSERVACOES", obs}});
    }
};

TEST_F(DevolucaoNelporaNorte, TheFormPrintsTheReturnWithItsIcmsCreditLines) {
    // The next two rows each miss this one's filter in a single field, the tax kind or the
    // taxation code, so a query that dropped either condition would print a second credit row.
    Credito(1, 1, 3, 1202, 101.99, 12.24, "CREDITO DA DEVOLUCAO DE VENDA");
    Credito(2, 2, 3, 1202, 50, 6, "OUTRO IMPOSTO");     // not ICMS
    Credito(3, 1, 1, 1202, 40, 4.8, "OUTRA TRIBUTACAO");  // not this kind
    const print::PrintDocument& d = ImprimeNelpora({kDevolucaoColvera});
    ASSERT_EQ(d.pages.size(), 1u);
    Goldens("devolucao_nelpora_norte", d);
    EXPECT_TRUE(impressao.Policy().SetupsAsked().empty()) << "no set-up of its own";
    EXPECT_EQ(Em(d, 2, 101, 2), "XX");
    EXPECT_EQ(Em(d, 2, 145, 3), "501") << "form control 0: company 4's next, its plain digits";
    EXPECT_EQ(Em(d, 7, 51, 4), "1202");
    EXPECT_EQ(Em(d, 10, 2, 28), "510 - ACOUGUE BOA CARNE LTDA");
    EXPECT_EQ(Em(d, 10, 110, 18), "11.222.333/0001-81");
    EXPECT_EQ(Em(d, 10, 145, 10) + "|" + Em(d, 12, 145, 10), "12/03/2024|13/03/2024");
    EXPECT_EQ(Em(d, 12, 2, 21) + "|" + Em(d, 14, 94, 2) + "|" + Em(d, 14, 110, 12), "RUA DAS PALMEIRAS 120|SP|110042490114");
    // By hand: the kilo products by weight, 5,125 x 19,90 = 101,99; no discount rows.
    EXPECT_EQ(Em(d, 22, 2, 7) + "|" + Em(d, 22, 86, 3) + "|" + Em(d, 22, 91, 2) + "|" + Em(d, 22, 97, 7) + "|" +
                  Em(d, 22, 105, 12) + "|" + Em(d, 22, 117, 10) + "|" + Em(d, 22, 138, 10) + "|" + Em(d, 22, 157, 3),
              "    101|041|KG|    002|       5,125|     19,90|    101,99|0,0");
    EXPECT_EQ(Em(d, 23, 138, 10), "    105,59");
    EXPECT_EQ(core::Trim(Linha(d, 24)), "");
    EXPECT_EQ(Em(d, 40, 12, 6) + "|" + Em(d, 40, 44, 5) + "|" + Em(d, 40, 80, 4) + "|" + Em(d, 40, 110, 4) + "|" +
                  Em(d, 40, 138, 6),
              "207,58|24,91|0,00|0,00|207,58");
    // 202,58 is the 207,58 of the row above less a 5,00 discount, although this form prints no row
    // for it; 1,50 and 1,25 stay out of the sum.
    EXPECT_EQ(Em(d, 42, 12, 4) + "|" + Em(d, 42, 44, 4) + "|" + Em(d, 42, 80, 4) + "|" + Em(d, 42, 110, 4) + "|" +
                  Em(d, 42, 138, 6),
              "0,00|0,00|1,50|1,25|202,58");
    EXPECT_EQ(Em(d, 45, 4, 30) + "|" + Em(d, 45, 94, 1) + "|" + Em(d, 45, 128, 18),
              "TRANSPORTES RIO BRILHANTE LTDA|1|33.444.555/0001-66");
    EXPECT_EQ(Em(d, 47, 4, 18) + "|" + Em(d, 47, 82, 8) + "|" + Em(d, 47, 120, 2) + "|" + Em(d, 47, 128, 9),
              "AV. DAS NACOES 900|DOURADOS|MS|283334445");
    EXPECT_EQ(Em(d, 49, 15, 1) + "|" + Em(d, 49, 34, 6) + "|" + Em(d, 49, 116, 5) + "|" + Em(d, 49, 142, 5),
              "0|CAIXAS|9,875|8,375");
    EXPECT_EQ(Em(d, 52, 4, 70), "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
    // The stored remark loses its words DE VENDA here. Uncut, its 29 characters from column 26
    // would reach column 54 and run into the tax amount at 51.
    EXPECT_EQ(Em(d, 53, 4, 7) + "|" + Em(d, 53, 13, 12) + "|" + Em(d, 53, 26, 22) + "|" + Em(d, 53, 51, 12) + "|" +
                  Em(d, 53, 68, 5),
              "   1202|      101,99|CREDITO DA DEVOLUCAO  |       12,24|12,00");
    EXPECT_EQ(core::Trim(Linha(d, 54)), "") << "only ICMS (1) of kind 3";
    EXPECT_EQ(Em(d, 61, 142, 3), "501");
    EXPECT_EQ(Estado(kDevolucaoColvera) + ", " + Sequencia(4), "I 501, 501");
}

TEST_F(DevolucaoNelporaNorte, TheFormControlSettingAndTheEntryNoteDecideTheNumberAndWhatIsWritten) {
    struct Caso {
        const char* controla;  // "" null
        const char* nota;      // the entry note's situation, "" null
        enum { Imprime, Falha, Previa } entrega;
        const char* impresso, *estado;
        const char* sequencia;
    } casos[] = {
        {"0", "", Caso::Imprime, "501", "I 501", "501"},
        {"0", "C", Caso::Imprime, "501", "G -", "500"},  // the number goes back: a reprint takes it again
        {"0", "C", Caso::Imprime, "501", "G -", "500"},
        {"0", "I", Caso::Imprime, "3301", "G -", "500"},
        {"1", "", Caso::Imprime, "3301", "I 3301", "3301"},
        {"1", "C", Caso::Imprime, "3301", "G -", "500"},
        {"", "", Caso::Imprime, "3301", "I 3301", "3301"},
        {"0", "", Caso::Falha, nullptr, "G -", "500"},
        {"0", "", Caso::Previa, "501", "G -", "500"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.controla) + "/" + c.nota + " " + std::to_string(c.entrega));
        t.Exec("UPDATE KORVA.CONFIG_KORVA SET CONTROLA_FORMULARIO = " + (*c.controla ? std::string(c.controla) : "NULL"));
        t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO = " + (*c.nota ? "'" + std::string(c.nota) + "'" : std::string("NULL")) +
               " WHERE SEQUENCIAL_NOTA_ENTRADA = 101");
        // An earlier pass may have left the return at I 501 and the series at 501. Both go back to
        // their start, or the next case would begin from those values and expect the wrong number.
        t.Exec("UPDATE KORVA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'G', NUMERO_NOTA_ENTRADA = NULL WHERE ID_DEVOLUCAO_CLIENTE = 101");
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 500 WHERE CODIGO_EMPRESA = 4");
        job.SetSink(c.entrega == Caso::Falha ? std::make_shared<Desligada>() : nullptr);
        job.OpcoesPreview().SetPreview(c.entrega == Caso::Previa);
        // The failing sink yields no document to read, so impresso is null in this case and must
        // not be compared; the state and series are still checked below.
        if (c.entrega == Caso::Falha) {
            robot.ExpectPrintSetup(true);
            EXPECT_THROW(Imprime(ImprimeNotaDevolucaoNelporaNorte, {kDevolucaoColvera}), core::Exception);
        } else {
            const print::PrintDocument& d = ImprimeNelpora({kDevolucaoColvera});
            EXPECT_EQ(core::Trim(Em(d, 2, 145, 8)), c.impresso);
        }
        EXPECT_EQ(Estado(kDevolucaoColvera), c.estado);
        EXPECT_EQ(Sequencia(4), c.sequencia);
    }
    job.SetSink(nullptr);
    job.OpcoesPreview().SetPreview(false);
}

TEST_F(DevolucaoNelporaNorte, ACancelledDialogOpensNoJobAndWritesNothing) {
    // The selection is set and the form called directly, because Imprime hands back a printed
    // document and a cancelled dialog leaves none.
    Chave0({kDevolucaoColvera});
    robot.ExpectPrintSetup(false);
    ImprimeNotaDevolucaoNelporaNorte(&dono, &job);
    EXPECT_TRUE(impressao.Sink().Documents().empty());
    EXPECT_FALSE(job.Aberto());
    EXPECT_EQ(Estado(kDevolucaoColvera) + ", " + Sequencia(4), "G -, 500");
}

TEST_F(DevolucaoNelporaNorte, TheRemarkTakesOneRowUpTo120AndRowsOf150Beyond) {
    // linha36 and linha37 are the lengths found on those rows. 121 characters still fill one row,
    // so passing 120 does not mean a cut at 120; 151 gives 150 + 1. For 320 the last 20 characters
    // are not looked at.
    struct Caso {
        int tamanho, linha36, linha37;
    } casos[] = {{120, 120, 0}, {121, 121, 0}, {150, 150, 0}, {151, 150, 1}, {320, 150, 150}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tamanho);
        t.Exec("UPDATE KORVA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'I', OBSERVACAO = '" +
               std::string(static_cast<std::size_t>(c.tamanho), 'R') + "' WHERE ID_DEVOLUCAO_CLIENTE = 101");
        const print::PrintDocument& d = ImprimeNelpora({kDevolucaoColvera});
        EXPECT_EQ(core::Length(core::Trim(Em(d, 36, 11, 156))), c.linha36);
        EXPECT_EQ(core::Length(core::Trim(Em(d, 37, 11, 156))), c.linha37);
    }
    // More items than rows above the remark: they run on into it.
    DevolucaoDeItens(851, 4, 8510, 16, "I");
    const print::PrintDocument& d = ImprimeNelpora({851});
    // Items start on row 22, so the 16th lands on 22 + 15 = 37, the second row of the remark.
    EXPECT_EQ(Em(d, 37, 138, 10), "     10,00") << "the 16th item";
}

}  // namespace
}  // namespace layouts_testes
