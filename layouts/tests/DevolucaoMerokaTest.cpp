// The meroka return invoice: its cells and ICMS lines, the preview it opens in, the number
// the form control setting gives and when it is written, the remark's rows.
#include <memory>

#include "layouts/nota_devolucao/Meroka.h"
#include "layouts/tests/DevolucaoFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"

namespace layouts_testes {
namespace {

// Prints returns on a form that asks for a print set-up and then opens in a preview, from which
// the job is printed or merely looked at. Both answers have to be in place before the run.
class DevolucaoMeroka : public DevolucoesFixture {
protected:
    // Printed from the preview it opens in.
    const print::PrintDocument& ImprimeMeroka(const std::vector<int>& devolucoes, bool imprimeDaPrevia = true) {
        // With false the preview is shown without Print being pressed: the document can still be
        // read, but nothing may be recorded.
        impressao.Policy().SetPressPrintInPreview(imprimeDaPrevia);
        robot.ExpectPrintSetup(true);
        return Imprime(ImprimeNotaDevolucaoMeroka, devolucoes);
    }
};

TEST_F(DevolucaoMeroka, TheFormPrintsTheReturnWithItsIcmsLines) {
    // This entry is what row 58 prints under the heading of row 57: nature 1202, base 207,58, the
    // remark CREDITO, credit 24,91 and rate 12,00. The credit agrees with 207,58 x 0,12 = 24,9096.
    t.Insert("KORVA_MAT.TRIBUTACAO_ENTRADA", {{"ID_TRIBUTACAO_ENTRADA", 1}, {"SEQUENCIAL_NOTA_ENTRADA", 101},
                                              {"TIPO_IMPOSTO", 1}, {"CODIGO_TIPO_TRIBUTACAO", 3},
                                              {"CODIGO_NATUREZA_OPERACAO", 1202}, {"BASE_CALCULO", 207.58},
                                              {"ALIQUOTA", 12}, {"IMPOSTO_CREDITADO", 24.91}, {"OBSERVACOES", "CREDITO"}});
    const print::PrintDocument& d = ImprimeMeroka({kDevolucaoColvera});
    ASSERT_EQ(d.pages.size(), 1u);
    Goldens("devolucao_meroka", d);
    EXPECT_EQ(impressao.Policy().PreviewsShown().size(), 1u) << "shown in the preview first";
    // The same number is expected at the head and at the foot on row 68. Control 0 takes it from
    // the series, 500 + 1, and not the 3301 that control 1 gives.
    EXPECT_EQ(Em(d, 7, 144, 3) + "|" + Em(d, 68, 107, 3), "501|501") << "form control 0: company 4's next";
    EXPECT_EQ(Em(d, 8, 119, 2), "XX");
    EXPECT_EQ(Em(d, 14, 52, 4) + "|" + Em(d, 17, 9, 28) + "|" + Em(d, 17, 115, 18) + "|" + Em(d, 17, 150, 10),
              "1202|510 - ACOUGUE BOA CARNE LTDA|11.222.333/0001-81|12/03/2024");
    // The products only, by item: 5,125 kg x 19,90 = 101,99, no product code.
    EXPECT_EQ(Em(d, 28, 18, 24) + "|" + Em(d, 28, 70, 12) + "|" + Em(d, 28, 91, 3) + "|" + Em(d, 28, 97, 2) + "|" +
                  Em(d, 28, 100, 7) + "|" + Em(d, 28, 108, 10) + "|" + Em(d, 28, 135, 10) + "|" + Em(d, 28, 156, 4),
              "PICANHA BOVINA RESFRIADA|       5,125|041|KG|    002|     19,90|    101,99|0,00");
    EXPECT_EQ(Em(d, 29, 135, 10), "    105,59");
    EXPECT_EQ(core::Trim(Linha(d, 30)), "") << "no discount or remark rows";
    // The two product rows add up to the products total at the end of this row: 101,99 + 105,59 =
    // 207,58.
    EXPECT_EQ(Em(d, 45, 26, 6) + "|" + Em(d, 45, 60, 5) + "|" + Em(d, 45, 148, 6), "207,58|24,91|207,58");
    EXPECT_EQ(Em(d, 47, 26, 4) + "|" + Em(d, 47, 60, 4) + "|" + Em(d, 47, 90, 4) + "|" + Em(d, 47, 120, 4) + "|" +
                  Em(d, 47, 148, 6),
              "0,00|0,00|1,50|1,25|202,58");
    EXPECT_EQ(Em(d, 50, 9, 30) + "|" + Em(d, 50, 92, 1) + "|" + Em(d, 50, 138, 18),
              "TRANSPORTES RIO BRILHANTE LTDA|1|33.444.555/0001-66");
    EXPECT_EQ(Em(d, 54, 20, 1) + "|" + Em(d, 54, 34, 6) + "|" + Em(d, 54, 130, 5) + "|" + Em(d, 54, 152, 5),
              "0|CAIXAS|9,875|8,375");
    EXPECT_EQ(Em(d, 57, 10, 26), "Nat. Op. Base Calculo ICMS");
    EXPECT_EQ(Em(d, 58, 10, 7) + "|" + Em(d, 58, 19, 12) + "|" + Em(d, 58, 32, 22) + "|" + Em(d, 58, 57, 12) + "|" +
                  Em(d, 58, 74, 5),
              "   1202|      207,58|CREDITO               |       24,91|12,00");
    EXPECT_EQ(Estado(kDevolucaoColvera) + ", " + Sequencia(4), "I 501, 501");
}

TEST_F(DevolucaoMeroka, TheFormControlAndTheEntryNoteDecideTheNumberAndOnlyAPrintedJobWrites) {
    struct Caso {
        const char* controla, *nota;
        enum { DaPrevia, SoMostrada, Falha } entrega;
        const char* impresso, *estado, *sequencia;
    } casos[] = {
        {"0", "", Caso::DaPrevia, "501", "I 501", "501"},
        {"0", "C", Caso::DaPrevia, "501", "I 501", "501"},  // a cancelled entry note is marked too
        {"0", "I", Caso::DaPrevia, "3301", "G -", "500"},
        {"1", "", Caso::DaPrevia, "3301", "I 3301", "3301"},
        {"1", "I", Caso::DaPrevia, "3301", "G -", "500"},
        {"0", "", Caso::SoMostrada, "501", "G -", "500"},
        {"0", "", Caso::Falha, nullptr, "G -", "500"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.controla) + "/" + c.nota + " " + std::to_string(c.entrega));
        t.Exec("UPDATE KORVA.CONFIG_KORVA SET CONTROLA_FORMULARIO = " + std::string(c.controla));
        t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO = " + (*c.nota ? "'" + std::string(c.nota) + "'" : std::string("NULL")) +
               " WHERE SEQUENCIAL_NOTA_ENTRADA = 101");
        // The return is put back to G without a number, and the series to 500 below. A 501 or 3301
        // left over from the case before would change what this one draws or finds.
        t.Exec("UPDATE KORVA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'G', NUMERO_NOTA_ENTRADA = NULL WHERE ID_DEVOLUCAO_CLIENTE = 101");
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 500 WHERE CODIGO_EMPRESA = 4");
        job.SetSink(c.entrega == Caso::Falha ? std::make_shared<Desligada>() : nullptr);
        if (c.entrega == Caso::Falha) {
            EXPECT_THROW(ImprimeMeroka({kDevolucaoColvera}), core::Exception);
        } else {
            // The number is checked for a job that was only shown, too: 501 stands in the preview
            // although the series stays at 500.
            const print::PrintDocument& d = ImprimeMeroka({kDevolucaoColvera}, c.entrega == Caso::DaPrevia);
            EXPECT_EQ(core::Trim(Em(d, 7, 144, 8)), c.impresso);
        }
        EXPECT_EQ(Estado(kDevolucaoColvera), c.estado);
        EXPECT_EQ(Sequencia(4), c.sequencia);
    }
    job.SetSink(nullptr);
}

TEST_F(DevolucaoMeroka, ACancelledDialogOpensNoJobAndTheRemarkTakesItsRows) {
    // ImprimeMeroka queues an accepted set-up, so the refusal needs the form called directly, with
    // the return selected beforehand. The set-up comes before the preview: once it is refused, no
    // preview may be shown and the return stays at G.
    Chave0({kDevolucaoColvera});
    robot.ExpectPrintSetup(false);
    ImprimeNotaDevolucaoMeroka(&dono, &job);
    EXPECT_TRUE(impressao.Policy().PreviewsShown().empty());
    EXPECT_EQ(Estado(kDevolucaoColvera), "G -");
    // The first row takes 150 characters and the rest goes on to the next: 151 splits into 150 +
    // 1. Lengths are counted after trimming, which takes off blanks alone because the remark is
    // made of the letter R.
    struct Caso {
        int tamanho, linha41, linha42;
    } casos[] = {{120, 120, 0}, {150, 150, 0}, {151, 150, 1}, {500, 150, 300}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tamanho);
        t.Exec("UPDATE KORVA_VEN.DEVOLUCAO_CLIENTE SET OBSERVACAO = '" +
               std::string(static_cast<std::size_t>(c.tamanho), 'R') + "' WHERE ID_DEVOLUCAO_CLIENTE = 101");
        const print::PrintDocument& d = ImprimeMeroka({kDevolucaoColvera});
        EXPECT_EQ(core::Length(core::Trim(Em(d, 41, 9, 162))), c.linha41);
        // For 500 characters the table gives 300, more than the 162 columns read from column 9.
        // The comparison is capped there and says nothing of what lies beyond.
        EXPECT_EQ(core::Length(core::Trim(Em(d, 42, 9, 162))), std::min(c.linha42, 162));
    }
}

}  // namespace
}  // namespace layouts_testes
