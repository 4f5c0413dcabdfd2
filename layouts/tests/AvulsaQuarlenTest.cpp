// Quarlen's standalone form on the fixture's invoices: its cells and goldens after the
// owner's print dialog, the goods and services areas carried over further forms, the
// discounts, the additional data, and the recording only once the job printed.
#include <functional>
#include <memory>

#include "layouts/nota_avulsa/AvulsaQuarlen.h"
#include "layouts/tests/AvulsaFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/print/TextRenderer.h"

namespace layouts_testes {
namespace {

class AvulsaQuarlen : public FormaAvulsa {
protected:
    void SetUp() override {
        FormaAvulsa::SetUp();
        t.Insert("KORVA_VEN.CONDICAO_PAGAMENTO", {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 7}, {"DESCRICAO", "30/60/90 DIAS"}});
        t.Insert("KORVA_VEN.CONDICAO_PAGAMENTO", {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 8}, {"DESCRICAO", "A VISTA"}});
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_CONDICAO_PAGAMENTO = 7 WHERE SEQUENCIAL_NOTA_SAIDA = 201");
    }
    // The print dialog confirms; the job opens in the preview, printed from it unless told otherwise.
    const print::PrintDocument& Imprime(const std::vector<int>& notas, bool daPrevia = true) {
        robot.ExpectPrintSetup(true);
        impressao.Policy().SetPressPrintInPreview(daPrevia);
        return Roda(&ImprimeNotaAvulsaQuarlen, notas);
    }
    // How often `texto` stands on the document's pages.
    static int Vezes(const print::PrintDocument& d, const std::string& texto) {
        int n = 0;
        for (const auto& p : d.pages)
            for (const std::string& l : print::PageRows(p))
                for (std::size_t i = l.find(texto); i != std::string::npos; i = l.find(texto, i + 1)) n++;
        return n;
    }
    // The fonts of the text placed at (linha, coluna); -1 where nothing was placed.
    static int Fonte(const print::PrintDocument& d, int linha, int coluna, int pagina = 0) {
        for (const print::PrintOp& op : d.pages[static_cast<std::size_t>(pagina)].ops)
            if (op.kind == print::PrintOp::Kind::Text && op.row == linha && op.col == coluna)
                return op.withFonts ? static_cast<int>(op.fonts) : 0;
        return -1;
    }
    // Lines of kind `tipo` on invoice `seq`, one per description, each of `valor`.
    void Linhas(int seq, const char* tipo, const std::vector<std::string>& descricoes, double valor = 10) {
        for (const std::string& d : descricoes)
            t.Insert("KORVA_MAT.ITEM_NOTA_SERVICO", {{"SEQUENCIAL_ITEM_NOTA_SERVICO", seq * 100 + 50 + linhas_++},
                                                     {"SEQUENCIAL_NOTA_SAIDA", seq}, {"TIPO", tipo}, {"DESCRICAO", d},
                                                     {"QUANTIDADE", 1}, {"VALOR_UNITARIO", valor}, {"VALOR_TOTAL", valor},
                                                     {"UNIDADE", "UN"}});
    }
    void Desconto(int id, int nota, const char* tipo, double percentual, double valor) {
        t.Insert("KORVA_MAT.NOTA_SAIDA_DESCONTO", {{"ID_NOTA_SAIDA_DESCONTO", id}, {"SEQUENCIAL_NOTA_SAIDA", nota},
                                                   {"TIPO", tipo}, {"PERCENTUAL", percentual}, {"VALOR", valor}});
    }
    static std::string Texto(int tamanho) {
        std::string s;
        for (int i = 0; i < tamanho; ++i) s += static_cast<char>('A' + i % 26);
        return s;
    }
    using FormaAvulsa::Texto;

private:
    int linhas_ = 0;
};

TEST_F(AvulsaQuarlen, TheFixtureInvoiceMatchesItsCellsAndGoldens) {
    t.Insert("KORVA_MAT.OBSERVACAO_IMPOSTO", {{"ID_OBSERVACAO_IMPOSTO", 1}, {"SEQUENCIAL_NATUREZA_OPERACAO", 5101},
                                              {"CODIGO_TIPO_IMPOSTO", 1}, {"OBSERVACAO", Texto(100)}});
    const print::PrintDocument& d = Imprime({kAvulsaColvera});
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(impressao.Policy().PreviewsShown().size(), 1u) << "the job opens in the preview";
    EXPECT_EQ(d.pages[0].lines * 1000 + d.pages[0].columns, 88166);
    EXPECT_EQ(d.pages[0].pitch, print::TFonteTamanhoPadrao::S12cpp);
    Goldens("avulsa_quarlen", d);
    // The header: number, exit mark, "code-description" in 30, the customer by name alone.
    EXPECT_EQ(Em(d, 3, 86, 6) + "|" + Em(d, 4, 63, 2) + "|" + Em(d, 11, 1, 31) + "|" + Em(d, 11, 33, 4),
              "004101|XX|5101-VENDA DE PRODUÇÃO DO ESTA |5101");
    EXPECT_EQ(Em(d, 14, 1, 24) + "|" + Em(d, 14, 63, 18) + "|" + Em(d, 14, 86, 10), " ACOUGUE BOA CARNE LTDA |11.222.333/0001-81|13/03/2024");
    EXPECT_EQ(Em(d, 16, 2, 21) + "|" + Em(d, 16, 49, 6) + "|" + Em(d, 16, 73, 9) + "|" + Em(d, 16, 86, 10),
              "RUA DAS PALMEIRAS 120|CENTRO|79000-000|13/03/2024");
    EXPECT_EQ(Em(d, 18, 2, 12) + "|" + Em(d, 18, 45, 14) + "|" + Em(d, 18, 59, 2) + "|" + Em(d, 18, 63, 12),
              "CAMPO GRANDE|(67) 3321-0000|SP|110042490114");
    // The payment condition and three titles: due date, then the value right-aligned in 13,
    // the date kept whole.
    EXPECT_EQ(Em(d, 21, 1, 23) + "|" + Em(d, 21, 28, 21) + "|" + Em(d, 22, 28, 21) + "|" + Em(d, 21, 51, 21),
              "Condicao.:30/60/90 DIAS|12/04/2024     223,95|13/05/2024     223,95|12/06/2024     223,94");
    // 12,345 kg at 19,90 is 245,67; the code in six, the description left in 38.
    EXPECT_EQ(Em(d, 26, 1, 6) + "|" + Em(d, 26, 8, 38) + "|" + Em(d, 26, 57, 3) + "|" + Em(d, 26, 62, 2) + "|" +
                  Em(d, 26, 65, 7) + "|" + Em(d, 26, 74, 10) + "|" + Em(d, 26, 84, 10) + "|" + Em(d, 26, 95, 2),
              "   101|PICANHA BOVINA RESFRIADA              |000|KG|012,345|   19,9000|    245,67|12");
    EXPECT_EQ(Em(d, 27, 8, 31) + "|" + Em(d, 27, 65, 7), "ALCATRA BOVINA EMBALADA A VACUO|  008,5");
    // The body remark one row below the goods, its lines joined.
    EXPECT_EQ(core::Trim(Linha(d, 28)) + "|" + Em(d, 29, 7, 39), "|ENTREGAR PELA MANHÃ PORTARIA 2 - DOCA 4");
    // The service of 170 characters: two pieces of 45 in a pass, the rest in the next. The
    // amount begins where the price ends: the price keeps its last digit.
    EXPECT_EQ(Em(d, 42, 5, 45) + "|" + Em(d, 42, 50, 7) + "|" + Em(d, 42, 65, 19),
              "SERVICO DE DESOSSA, TOALETE E PORCIONAMENTO D|    001|  150,0000   150,00");
    EXPECT_EQ(Em(d, 43, 5, 45) + "|" + Em(d, 44, 5, 45) + "|" + core::Trim(Linha(d, 45)) + "|" + core::Trim(Linha(d, 46)),
              "E CORTES BOVINOS RESFRIADOS, COM EMBALAGEM A|VACUO, ETIQUETAGEM INDIVIDUAL E ACONDICIONAME|"
              "NTO EM CAIXAS DE PAPELAO ONDULADO|");
    // ISS and services; the totals, the freight whatever its type; carrier, volumes.
    EXPECT_EQ(Em(d, 48, 84, 10) + "|" + Em(d, 53, 84, 10), "      0,00|    150,00");
    EXPECT_EQ(Em(d, 58, 8, 4) + Em(d, 58, 24, 4) + Em(d, 58, 50, 4) + Em(d, 58, 70, 4) + "|" + Em(d, 58, 82, 6),
              "0,000,000,000,00|521,84");
    EXPECT_EQ(Em(d, 60, 8, 5) + "|" + Em(d, 60, 24, 4) + Em(d, 60, 50, 4) + Em(d, 60, 70, 4) + "|" + Em(d, 60, 82, 6),
              "35,00|0,000,000,00|671,84");
    EXPECT_EQ(Em(d, 63, 4, 9) + "|" + Em(d, 63, 56, 1), "O PROPRIO|1");
    EXPECT_EQ(Em(d, 67, 10, 2) + "|" + Em(d, 67, 20, 6) + "|" + Em(d, 67, 72, 6) + "|" + Em(d, 67, 85, 6),
              "18|CAIXAS|22,845|20,845");
    // The ICMS remark (52 characters) in 12 cpi, pieces of 45; the tax remark from the row
    // below in pieces of 46.
    EXPECT_EQ(Em(d, 70, 7, 45) + "|" + core::Trim(Linha(d, 71)), "BASE DE CALCULO REDUZIDA CONFORME DECRETO 9.9|99/2024");
    EXPECT_EQ(Fonte(d, 70, 7), static_cast<int>(print::comp12));
    const std::string tributo = Texto(100);
    EXPECT_EQ(core::Trim(Linha(d, 72)) + "|" + core::Trim(Linha(d, 73)) + "|" + core::Trim(Linha(d, 74)),
              tributo.substr(0, 46) + "|" + tributo.substr(46, 46) + "|" + tributo.substr(92));
    EXPECT_EQ(Em(d, 72, 7, 1), "A");
    EXPECT_EQ(Em(d, 84, 87, 6), "004101");
    // Recorded: 'I', the titles under the number; the company's series stays.
    EXPECT_EQ(Estado(kAvulsaColvera) + " " + Numero(kAvulsaColvera) + " " + Sequencia(4) + " " + TitulosDe(kAvulsaColvera),
              "I 4101 500 4101-1,4101-2,4101-3");
}

}  // namespace
}  // namespace layouts_testes
