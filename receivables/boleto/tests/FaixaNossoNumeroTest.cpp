// The nosso-número range check: only the account asked about, of the bank asked about, is
// read, so an account of another bank's agency warns nothing and neither does another account.
#include <gtest/gtest.h>

#include "receivables/boleto/FaixaNossoNumero.h"
#include "receivables/boleto/U_MensagemNossoNumero.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

TEST(FaixaNossoNumero, TheAccountMustBeOfTheBanksAgency) {
    testing_db::TestDatabase t;
    uitest::Robot robot;
    for (int banco : {1, 237})
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", banco}, {"NOME", "BANCO " + std::to_string(banco)},
                                     {"TIPO_NUMERACAO_BOLETO", "C"}});
    // Bank 1 has an agency of its own, which the account is not of.
    t.Insert("KORVA_FIN.AGENCIA", {{"SEQUENCIAL_AGENCIA", 4}, {"CODIGO_BANCO", 1}});
    t.Insert("KORVA_FIN.AGENCIA", {{"SEQUENCIAL_AGENCIA", 5}, {"CODIGO_BANCO", 237}});
    t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 7}, {"SEQUENCIAL_AGENCIA", 5},
                                          {"CODIGO_BANCO", 237}, {"NUMERO_CONTA", "12345"}, {"DIGITO", "6"},
                                          {"NOME", "COBRANCA"}, {"NUMERO_BOLETO", 100}, {"NOSSO_NUMERO_INI", 1},
                                          {"NOSSO_NUMERO_FIM", 100}});
    // Another account of the bank, its range still far from the end.
    t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 8}, {"SEQUENCIAL_AGENCIA", 5},
                                          {"CODIGO_BANCO", 237}, {"NUMERO_CONTA", "54321"}, {"DIGITO", "0"},
                                          {"NOME", "OUTRA"}, {"NUMERO_BOLETO", 1}, {"NOSSO_NUMERO_INI", 1},
                                          {"NOSSO_NUMERO_FIM", 100000}, {"QUANTIDADE_RESTA_MSG", 10}});
    EXPECT_FALSE(boleto::AcabouFaixaNN(Variant(237.0), Variant(8.0)));
    EXPECT_TRUE(robot.FormsShown().empty());
    // Asked about bank 1: the account is not its own, nothing is said.
    EXPECT_FALSE(boleto::AcabouFaixaNN(Variant(1.0), Variant(7.0)));
    EXPECT_TRUE(robot.FormsShown().empty());
    // Its own bank: the range is used up.
    std::string texto;
    robot.OnModal("TF_MensagemNossoNumero", [&](ui::Form& f) {
        auto& m = static_cast<TF_MensagemNossoNumero&>(f);
        texto = m.lblMensagem->Caption();
        robot.Click(*m.B_Sair);
    });
    EXPECT_TRUE(boleto::AcabouFaixaNN(Variant(237.0), Variant(7.0)));
    EXPECT_EQ(texto.substr(0, texto.find('\r')), "A faixa de nosso-número da conta corrente 12345-6(COBRANCA) acabou!");
}

}  // namespace
