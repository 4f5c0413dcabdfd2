/*
 * Checks the two dealings with the card checkout around a send: the payment is looked up before it
 * and captured after it. A double of the checkout records the order numbers it is asked about and
 * answers with a text, where "OK" accepts and the other texts used here refuse. The lookup returns
 * the ids of refused notes and leaves their situation alone, while a refused capture hands the
 * note to the voltar callback. A second note, paid by boleto, must not reach the checkout at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edoc/integrations/Cartao.h"
#include "testing/db/DatabaseFixture.h"

namespace {

namespace si = edoc::integracoes;

class Checkout : public si::ServicoCartao {
public:
    std::string ConsultarPagamento(std::int64_t pedido) override {
        chamadas.push_back("consulta " + std::to_string(static_cast<int>(pedido)));
        return consulta;
    }
    std::string CapturarTransacao(std::int64_t pedido) override {
        chamadas.push_back("captura " + std::to_string(static_cast<int>(pedido)));
        return captura;
    }
    std::string consulta = "OK", captura = "OK";
    std::vector<std::string> chamadas;
};

// Note 1 (R$ 1.530,25) of order 11 paid by card through the checkout, note 2 of order 12
// by boleto; order 11's pre-authorisation read back as paid for R$ 1.530,25.
struct CenarioCartao {
    // Both notes get the same situation and value, so what separates them is the species of their
    // order: order 11 has type CT with TIPO_INTEGRACAO_API 1, order 12 has type CO.
    explicit CenarioCartao(const std::string& situacao) {
        t.InsertRows("KORVA_FIN.ESPECIE_COBRANCA", {{{"ID_ESPECIE_COBRANCA", 1}, {"TIPO", "CT"}, {"TIPO_INTEGRACAO_API", 1}},
                                                    {{"ID_ESPECIE_COBRANCA", 2}, {"TIPO", "CO"}}});
        for (int n = 1; n <= 2; ++n) {
            t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 10 + n}, {"ID_ESPECIE_COBRANCA", n}});
            t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", n},
                                               {"ESPECIE", "NFE"},
                                               {"NUMERO_DOCUMENTO", 500 + n},
                                               {"SITUACAO", situacao},
                                               {"VALOR_TOTAL", 1530.25}});
            t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", n}, {"ID_NOTA_FISCAL", n}, {"SEQUENCIAL_PEDIDO", 10 + n}});
        }
        // The far-off end of validity keeps this row in force whatever day the tests run; the
        // expired case has to overwrite it.
        t.Insert("KORVA_VEN.HISTORICO_TRANSACAO_CARTAO", {{"ID_HISTORICO_TRANSACAO_CARTAO", 1},
                                                          {"SEQUENCIAL_PEDIDO", 11},
                                                          {"OPERACAO", "F"},
                                                          {"DATA", "10/12/2026 09:00"},
                                                          {"STATUS", 2},
                                                          {"VALOR", 1530.25},
                                                          {"VIGENCIA_AUTORIZACAO", "31/12/2999"}});
    }
    testing_db::TestDatabase t;
    Checkout checkout;
    std::vector<std::string> vermelhas;
    std::vector<std::int64_t> voltaram;
    // Both callbacks capture this, so a scenario must not be copied: the copy's callbacks would
    // still write to the lists of the first one.
    si::Log log = [this](const std::string& s, ui::TColor c) {
        if (c == ui::clRed) vermelhas.push_back(s);
    };
    si::VoltarProcessamento voltar = [this](std::int64_t id) { voltaram.push_back(id); };
};

// The check before the send: the newest pre-authorisation read back must be in force,
// paid or authorised, and cover the note; a refused note is answered and keeps its
// situation.
TEST(VendasCartao, PaymentCheckBeforeTheSend) {
    // The limit is exact: 1530.25 authorised covers a note of 1530.25, and 1530.24 does not. The
    // newest row wins even when it is worse, so the cancelled row of 11/12/2026 overrides the paid
    // one of 10/12/2026. In the last case the stored row is still good and the checkout's answer
    // alone refuses the note; its text goes to the log unchanged.
    const struct {
        const char* caso;
        const char* preparo;
        const char* consulta;
        // Doubles as the flag of the case: when empty, neither a red line nor a refused note is
        // expected.
        const char* recusa;
    } casos[] = {
        {"paid and covering", "", "OK", ""},
        {"authorised and covering exactly", "UPDATE KORVA_VEN.HISTORICO_TRANSACAO_CARTAO SET STATUS = 7", "OK", ""},
        {"denied", "UPDATE KORVA_VEN.HISTORICO_TRANSACAO_CARTAO SET STATUS = 3", "OK",
         "A Pré Autorização do Cartão de Crédito do Pedido 11 está com status (Negado)"},
        {"a newer row decides",
         "INSERT INTO KORVA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, OPERACAO,"
         " DATA, STATUS, VALOR, VIGENCIA_AUTORIZACAO) VALUES (2, 11, 'F', TO_DATE('11/12/2026','DD/MM/YYYY'), 5, 1530.25,"
         " TO_DATE('31/12/2999','DD/MM/YYYY'))",
         "OK", "A Pré Autorização do Cartão de Crédito do Pedido 11 está com status (Cancelado)"},
        {"expired",
         "UPDATE KORVA_VEN.HISTORICO_TRANSACAO_CARTAO SET VIGENCIA_AUTORIZACAO = TO_DATE('01/01/2000','DD/MM/YYYY')",
         "OK", "A Pré Autorização do Cartão de Crédito do Pedido 11 expirou!"},
        {"a cent short", "UPDATE KORVA_VEN.HISTORICO_TRANSACAO_CARTAO SET VALOR = 1530.24", "OK",
         "O Valor da Nota Fiscal (1.530,25) ultrapassa o valor Pré Autorizado no Cartão de Crédito (1.530,24)"},
        {"the checkout does not know the order", "", "Order Number Link não gerado para o pedido, Verifique.",
         "Order Number Link não gerado para o pedido, Verifique."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        CenarioCartao c("D");
        if (*caso.preparo) c.t.Exec(caso.preparo);
        c.checkout.consulta = caso.consulta;
        const auto recusadas = si::ConsultarVendasCartao(c.t.Database(), {1, 2}, c.checkout, c.log);
        // One lookup for order 11 and none for order 12; the recorded number is the order's, not
        // the note's.
        EXPECT_EQ(c.checkout.chamadas, (std::vector<std::string>{"consulta 11"}));
        EXPECT_EQ(c.vermelhas, *caso.recusa ? std::vector<std::string>{caso.recusa} : std::vector<std::string>{});
        EXPECT_EQ(recusadas, *caso.recusa ? std::vector<std::int64_t>{1} : std::vector<std::int64_t>{});
        EXPECT_EQ(c.t.Scalar("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1"), db::Value("D"));
    }
}

// After the answers only authorised card notes are captured; a refused capture puts the
// note back in processing.
TEST(VendasCartao, CaptureAfterTheAnswers) {
    // With both notes authorised, the one capture is for order 11, as order 12 is not a card sale.
    // For notes in processing the checkout is not called, so its ready "OK" has no effect. The
    // refused capture must send back 1, the id of the note and not of the order.
    const struct {
        const char* caso;
        const char* situacao;
        const char* captura;
        std::vector<std::string> chamadas;
        std::vector<std::int64_t> voltaram;
    } casos[] = {
        {"authorised", "A", "OK", {"captura 11"}, {}},
        {"still in processing", "P", "OK", {}, {}},
        {"refused by the checkout", "A",
         "O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de Crédito, Verifique.",
         {"captura 11"}, {1}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        CenarioCartao c(caso.situacao);
        c.checkout.captura = caso.captura;
        si::CapturarVendasCartao(c.t.Database(), {1, 2}, c.checkout, c.voltar, c.log);
        EXPECT_EQ(c.checkout.chamadas, caso.chamadas);
        EXPECT_EQ(c.voltaram, caso.voltaram);
    }
}

}  // namespace
