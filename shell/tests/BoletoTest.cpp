#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Exceptions.h"
#include "shell/GlobalBoleto.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

// The installation's key comes from its settings; the tests bring their own.
constexpr const char* kChaveDeTeste = "Tq4!pZ8#rW2$mK6%vB1&xN9*cJ3(hL7)dF5-gS0+yU4=eA8";
const bool chaveConfigurada = (setenv("KORVA_CHAVE_SELO_BOLETO", kChaveDeTeste, 0), true);

TEST(Boleto, ScramblerRoundTrips) {
    const std::string textos[] = {"", "a", "237|1234-5|09|CARTEIRA 09", "Ação ÿ çÇ", std::string(200, 'x')};
    for (const auto& t : textos) {
        SCOPED_TRACE(t);
        std::string e = CriptografaTexto("E", t, "conta42");
        size_t chars = 0;
        for (unsigned char c : t) chars += (c & 0xC0) != 0x80;
        EXPECT_EQ(e.size(), 2 + 2 * chars);
        EXPECT_EQ(e.find_first_not_of("0123456789abcdef"), std::string::npos);
        EXPECT_EQ(CriptografaTexto("D", e, "conta42"), t);
        if (t.size() > 3) { EXPECT_NE(CriptografaTexto("D", e, "conta43"), t); }
    }
    EXPECT_EQ(CriptografaTexto("X", "abc", "k"), "");
    EXPECT_EQ(CriptografaTexto("e", "abc", "k"), "");  // the mode is compared exactly
    EXPECT_THROW(CriptografaTexto("D", "00zz", "k"), core::EConvertError);
}

// A 'ÿ' (255) right after a byte of 255 adds up to 0 modulo 255; it must still read back.
TEST(Boleto, Code255AfterAByteOf255ReadsBack) {
    // The scrambler draws its start: enough runs to meet a 255 before a 'ÿ'.
    for (int vez = 0; vez < 2000; ++vez) {
        const std::string e = CriptografaTexto("E", "ÿÿÿ", "k");
        EXPECT_EQ(CriptografaTexto("D", e, "k"), "ÿÿÿ") << e;
    }
    // The form that failed: start 0xff, 'ÿ' gives (255 + 255) % 255 = 0, xor 'k' (107) = 0x6b.
    EXPECT_EQ(CriptografaTexto("D", "ff6b", "k").substr(0, 2), "ÿ");
}

TEST(Boleto, ScrambledFormIsStable) {
    // Seals written before must still read: start 0x10, key "k" + the fixed key.
    // 'A' (65): ((16 + 65) % 255) ^ 'k' (107) = 81 ^ 107 = 58 = 0x3a.
    EXPECT_EQ(CriptografaTexto("D", "103a", "k"), "A");
    // A deployment key of its own changes the form (and is used in both directions).
    setenv("KORVA_CHAVE_SELO_BOLETO", "OUTRA-CHAVE", 1);
    std::string e = CriptografaTexto("E", "abc", "");
    EXPECT_EQ(CriptografaTexto("D", e, ""), "abc");
    setenv("KORVA_CHAVE_SELO_BOLETO", kChaveDeTeste, 1);
    EXPECT_NE(CriptografaTexto("D", e, ""), "abc");
}

TEST(Boleto, WithoutTheKeySettingNothingIsSealed) {
    unsetenv("KORVA_CHAVE_SELO_BOLETO");
    try {
        CriptografaTexto("E", "abc", "k");
        ADD_FAILURE() << "sealed without a key";
    } catch (const core::Exception& e) {
        EXPECT_STREQ(e.what(), "A chave do selo de boleto não está configurada (KORVA_CHAVE_SELO_BOLETO).");
    }
    setenv("KORVA_CHAVE_SELO_BOLETO", kChaveDeTeste, 1);
}

TEST(Boleto, DivideTexto) {
    EXPECT_EQ(DivideTexto("a;b\r\n;;c", ";"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(DivideTexto("a|b;c", "|;"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(DivideTexto("a;", ";"), (std::vector<std::string>{"a", ""}));
}

class Homologacao : public ::testing::Test {
protected:
    void SetUp() override {
        t.Insert("KORVA_FIN.CONTA_CORRENTE",
                 {{"SEQUENCIAL_CONTA_CORRENTE", 10}, {"NUMERO_CONTA", "12345"}, {"DIGITO", "6"}});
        t.Insert("KORVA_FIN.CONTA_CORRENTE",
                 {{"SEQUENCIAL_CONTA_CORRENTE", 20}, {"NUMERO_CONTA", "777"}, {"DIGITO", "0"}});
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 237}, {"SEQUENCIAL_CONTA_CORRENTE", 20}});
        t.Insert("KORVA_FIN.HOMOLOGACAO_BOLETO", {{"ID_ESPECIE_COBRANCA", 1}, {"SEQUENCIAL_CONTA_CORRENTE", 10}});
        // Title 1: species 1 on account 10 (homologated); title 2: species 2 through the bank's account 20 (not).
        t.InsertRows(
            "KORVA_FIN.TITULO_RECEBER",
            {{{"SEQUENCIAL_TITULO_RECEBER", 1}, {"ID_ESPECIE_COBRANCA", 1}, {"SEQUENCIAL_CONTA_CORRENTE", 10}},
             {{"SEQUENCIAL_TITULO_RECEBER", 2}, {"ID_ESPECIE_COBRANCA", 2}, {"CODIGO_BANCO", 237}},
             {{"SEQUENCIAL_TITULO_RECEBER", 3}, {"ID_ESPECIE_COBRANCA", 3}, {"SEQUENCIAL_CONTA_CORRENTE", 10}}});
        t.InsertRows("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
                     {{{"SEQUENCIAL_TITULO_RECEBER", 1}, {"SEQUENCIAL_NOTA_SAIDA", 100}},
                      {{"SEQUENCIAL_TITULO_RECEBER", 2}, {"SEQUENCIAL_NOTA_SAIDA", 200}},
                      {{"SEQUENCIAL_TITULO_RECEBER", 3}, {"SEQUENCIAL_NOTA_SAIDA", 200}}});
    }
    void Nfe(int situacaoNota, const char* situacao, int forma) {
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", situacaoNota}, {"ID_NOTA_FISCAL", situacaoNota}});
        t.Insert("KORVA_NFE.NOTA_FISCAL",
                 {{"ID_NOTA_FISCAL", situacaoNota}, {"SITUACAO", situacao}, {"FORMA_EMISSAO", forma}});
    }
    testing_db::TestDatabase t;
    uitest::Robot robot;
};

TEST_F(Homologacao, WarnsOnceForAnAccountWithoutHomologation) {
    EXPECT_TRUE(BoletoHomologado("12345-6", true, 1, 10));
    EXPECT_FALSE(BoletoHomologado("12345-6", false, 2, 10));
    robot.ExpectMessage(
        ui::mtWarning,
        "ATENÇÃO: Não está homologada a impressão de boleto para a conta 777-0, espécie de cobrança 00002 e "
        "não será possível a emissão do boleto, por favor, contacte o administrador do sistema!");
    EXPECT_FALSE(BoletoImprimivel("V", 2));
    EXPECT_EQ(robot.Messages().back().caption, ".:: Advertência ::.");
    EXPECT_FALSE(BoletoImprimivel("V", 99));  // no title
}

TEST_F(Homologacao, TheNoteMustBeTransmittedUnlessInContingency) {
    struct Case {
        const char* situacao;
        int forma;
        bool printable;
    };
    const Case cases[] = {{"A", 1, true}, {"D", 1, false}, {"D", 2, true}};
    EXPECT_TRUE(BoletoImprimivel("V", 1));  // no NF-e at all
    Nfe(100, "D", 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.situacao) + std::to_string(c.forma));
        t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = '" + std::string(c.situacao) +
               "', FORMA_EMISSAO = " + std::to_string(c.forma));
        if (!c.printable)
            robot.ExpectMessage(ui::mtWarning, "ATENÇÃO: o boleto só poderá ser impresso após a transmissão da nota !");
        EXPECT_EQ(BoletoImprimivel("V", 1), c.printable);
    }
}

TEST_F(Homologacao, TitlesOnTwoBanksAccountsAreTwoGroups) {
    // Same species, no account of their own: one through bank 1 (account 10,
    // homologated), one through bank 237 (account 20, not): the second is refused.
    t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 1}, {"SEQUENCIAL_CONTA_CORRENTE", 10}});
    t.InsertRows("KORVA_FIN.TITULO_RECEBER",
                 {{{"SEQUENCIAL_TITULO_RECEBER", 4}, {"ID_ESPECIE_COBRANCA", 1}, {"CODIGO_BANCO", 1}},
                  {{"SEQUENCIAL_TITULO_RECEBER", 5}, {"ID_ESPECIE_COBRANCA", 1}, {"CODIGO_BANCO", 237}}});
    t.InsertRows("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
                 {{{"SEQUENCIAL_TITULO_RECEBER", 4}, {"SEQUENCIAL_NOTA_SAIDA", 300}},
                  {{"SEQUENCIAL_TITULO_RECEBER", 5}, {"SEQUENCIAL_NOTA_SAIDA", 300}}});
    robot.ExpectMessageContaining("conta 777-0, espécie de cobrança 00001");
    EXPECT_FALSE(BoletosNotaImprimiveis(300));
}

TEST_F(Homologacao, EveryGroupOfTheInvoiceIsChecked) {
    robot.ExpectMessageContaining("espécie de cobrança 00002");
    robot.ExpectMessageContaining("espécie de cobrança 00003");
    EXPECT_FALSE(BoletosNotaImprimiveis(200));
    EXPECT_TRUE(BoletosNotaImprimiveis(100));
}

}  // namespace
