// The card checkout against a loopback checkout API: a link made and recorded, a refusal's
// text, the void and deletion of a cancelled order, the checks before any call, and no
// credential in anything the client writes or answers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "integrations/tests/TextoValor.h"
#include "integrations/CheckoutCielo.h"
#include "integrations/ConsultaCadastro.h"
#include "integrations/Json.h"
#include "platform/core/Decimal.h"
#include "platform/core/Text.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/db/Linhas.h"
#include "testing/fake_checkout/FakeCheckout.h"

namespace {

using integrations::TCieloCheckout;

// The fixture stores this pair in the API row, the link test expects it Base64-joined in the Basic
// header, and the credential test searches every collected text for it. Neither value may
// therefore occur in ordinary order data.
const char* const kUsuario = "cliente-checkout";
const char* const kSenha = "s3gr3do-do-cliente";

// Each test gets its own server and database. The clients are built from HTTP options alone, with
// no handle to the database, so a test hands them state through rows and reads their effects back
// from rows.
class CheckoutCieloTest : public ::testing::Test {
protected:
    CheckoutCieloTest() : t(testing_db::Storage::File) {
        // This address ends in a slash and the CriarLinkPagamento path below begins with one, yet
        // the path recorded by the server is expected as plain "products". Other paths have no
        // leading slash, so both ways of joining are exercised.
        t.Insert("KORVA_MAT.INTEGRACAO_API", {{"ID_INTEGRACAO_API", 1},
                                              {"NOME", "Cielo Checkout"},
                                              {"URL", f.Endereco() + "/"},
                                              {"USUARIO", kUsuario},
                                              {"SENHA", kSenha}});
        int id = 0;
        // The first element is spelt as std::pair to give the list a type to deduce; the bare
        // braces after it convert to that same pair. The service path of each operation is kept in
        // the STORED_PROCEDURE column.
        for (auto [nome, caminho] : {std::pair{"Token", "token"}, {"CriarLinkPagamento", "/products"},
                                     {"ExcluirLinkPagamento", "products"}, {"ConsultarPagamentoIDLink", "products"},
                                     {"CancelarTransacao", "orders"}, {"CapturarTransacao", "orders"},
                                     {"AtualizarLinkPagamento", "products"}, {"ConsultarLinkPagamento", "products"},
                                     {"ConsultarPagamentoCheckoutOrderNumber", "orders"}})
            t.Insert("KORVA_MAT.INTEGRACAO_RECURSO", {{"ID_INTEGRACAO_RECURSO", ++id},
                                                      {"ID_INTEGRACAO_API", 1},
                                                      {"NOME_RECURSO", nome},
                                                      {"STORED_PROCEDURE", caminho}});
        // Species 5 is the one the checkout accepts. Its 10 % addition enters every price expected
        // for order 100: 1227.75 becomes 1350.53.
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 5}, {"TIPO", "CT"}, {"TIPO_INTEGRACAO_API", 1},
                                                {"ID_INTEGRACAO_API", 1}, {"PREC_ACRESC_PRE_AUTORIZADO", 10}});
        // Species 6 differs in TIPO_INTEGRACAO_API, 2 instead of 1, and that is enough for
        // CriarLinkPagamento to refuse its orders. ChecksBeforeAnyCall uses it for order 101.
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 6}, {"TIPO", "CT"}, {"TIPO_INTEGRACAO_API", 2},
                                                {"ID_INTEGRACAO_API", 1}});
        // The payment notice finds its recipient through this chain: order 100 has client 7,
        // client 7 has entity 70, and entity 70 has the e-mail address.
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 70}});
        t.Insert("KORVA_VEN.ENTIDADE_EMAIL", {{"ID_ENTIDADE_EMAIL", 1}, {"ID_ENTIDADE", 70}, {"EMAIL", "compras@cliente.com.br"}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 7}, {"ID_ENTIDADE", 70}});
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 1}, {"DESCRICAO", "PICANHA BOVINA RESFRIADA"}, {"UNIDADE", "KG"}});
        // The net weight of 2.5 differs from the 2.25 stock average on the order item. Twelve
        // boxes would weigh 30 kg by the first and 27 kg by the second, so the expected 27,000(KG)
        // shows which one is used.
        t.Insert("KORVA_MAT.PRODUTO",
                 {{"SEQUENCIAL_PRODUTO", 2}, {"DESCRICAO", "LINGUICA TOSCANA"}, {"UNIDADE", "CX"}, {"CODIGO_UNIDADE_PESO", "KG"},
                  {"PESO_LIQUIDO", 2.5}});
        // A weighed item (250.5 kg at 3.50) and a unit item priced by its stock average
        // (12 boxes of 2.25 kg at 13.00 a kilo).
        testing_db::Pedido(t, 100, {{"NUMERO_PEDIDO", 4711}, {"CODIGO_CLIENTE", 7}, {"ID_ESPECIE_COBRANCA", 5}},
                           {{{"SEQUENCIAL_ITEM_PEDIDO", 1}, {"SEQUENCIAL_PRODUTO", 1}, {"QUANTIDADE", 250.5},
                             {"TIPO_UNIDADE_MEDIDA", "P"}, {"VALOR_UNITARIO", 3.5}},
                            {{"SEQUENCIAL_ITEM_PEDIDO", 2}, {"SEQUENCIAL_PRODUTO", 2}, {"QUANTIDADE", 12},
                             {"TIPO_UNIDADE_MEDIDA", "U"}, {"PESO_MEDIO_ESTOQUE", 2.25}, {"VALOR_UNITARIO", 13}}});
    }

    // The loopback server's certificate is given as the authority file, which lets the client
    // accept its TLS connection. UntrustedServerIsRefusedBeforeAnythingIsSent leaves these options
    // out and gets no request through.
    net::OpcoesHttp Opcoes() const {
        net::OpcoesHttp o;
        o.arquivoAutoridades = f.ArquivoCertificado();
        return o;
    }
    // Makes the link with a client that lives for this one call, so a later client can know the
    // link and the token only from the database. The answer's JSON is dropped and the result text
    // returned, "OK" on success.
    std::string Cria() {
        std::string json;
        return TCieloCheckout(Opcoes()).CriarLinkPagamento("100", json);
    }
    // The argument is pasted into the SELECT, so it can be an expression over several columns as
    // well as a single name. A null vanishes in a concatenation, which is why callers wrap
    // nullable columns in NVL with a dash.
    std::string Pedido(const char* coluna) {
        return Texto(t.Scalar(std::string("SELECT ") + coluna + " FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 100"));
    }
    // "OPERACAO/STATUS/VALOR" (decimal comma) of each history row, oldest first.
    std::string Historico() {
        // TO_CHAR drops trailing zeros, so 1541.10 reads "1541,1" and 1500.00 reads "1500". A row
        // without an amount ends in its slash, as in "C/5/", and no rows at all give an empty
        // text.
        return Texto(t.Scalar("SELECT LISTAGG(OPERACAO || '/' || STATUS || '/' || TO_CHAR(VALOR), ' ') WITHIN GROUP "
                              "(ORDER BY ID_HISTORICO_TRANSACAO_CARTAO) FROM KORVA_VEN.HISTORICO_TRANSACAO_CARTAO "
                              "WHERE SEQUENCIAL_PEDIDO = 100"));
    }

    // Members are built in this order and destroyed in reverse, so the server object exists before
    // the database and outlives it. The constructor body needs both, as it writes the server's
    // address into the API row.
    fake_checkout::FakeCheckout f;
    testing_db::TestDatabase t;
};

TEST_F(CheckoutCieloTest, LinkMadeIsStoredOnTheOrderWithItsHistoryAndNotice) {
    std::string json;
    ASSERT_EQ(TCieloCheckout(Opcoes()).CriarLinkPagamento("100", json), "OK");

    const auto chamadas = f.Chamadas();
    // One token request and one link request. A repeated or missing renewal changes this count,
    // and the indexes below depend on it.
    ASSERT_EQ(chamadas.size(), 2u);
    EXPECT_EQ(chamadas[0].caminho, "token");
    EXPECT_EQ(chamadas[0].autorizacao, "Basic " + integrations::Base64(std::string(kUsuario) + ":" + kSenha));
    EXPECT_EQ(chamadas[1].metodo, "POST");
    EXPECT_EQ(chamadas[1].caminho, "products");
    EXPECT_EQ(chamadas[1].autorizacao, "Bearer tok-1");
    const integrations::json::Valor corpo = integrations::json::Le(chamadas[1].corpo);
    EXPECT_EQ(corpo.Membro("name")->ComoTexto(), "Pedido (4711)");
    // 876.75 + 351.00 = 1227.75, plus the species' 10 %: 1350.525, to the cent 1350.53.
    EXPECT_EQ(corpo.Membro("price")->ComoTexto(), "135053");
    // 250.5 kg + 12 x 2.25 kg = 277.5 kg, in grams.
    EXPECT_EQ(corpo.Membro("weight")->ComoTexto(), "277500");
    EXPECT_EQ(corpo.Membro("SoftDescriptor")->ComoTexto(), "Pedido4711");
    EXPECT_EQ(corpo.Membro("shipping")->Membro("type")->ComoTexto(), "Free");
    // Descriptions are cut or padded to 20 characters: the first loses "IADA" and the second gains
    // four blanks. Amounts are quantity times price before the species' addition, 250.5 x 3.50 =
    // 876.75 and 27 x 13.00 = 351.00, and each item closes with a bar.
    EXPECT_EQ(corpo.Membro("description")->ComoTexto(),
              "PICANHA BOVINA RESFR - 250,500(KG) - R$ 876,75|LINGUICA TOSCANA     - 27,000(KG) - R$ 351,00|");

    // The stored columns are compared with the very answer handed back in json, so the test does
    // not depend on the identifier the server makes up.
    EXPECT_EQ(Pedido("ID_LINK"), TCieloCheckout::getCamposJsonString(json, "id"));
    EXPECT_EQ(Pedido("URL_LINK"), TCieloCheckout::getCamposJsonString(json, "shortUrl"));
    // Two one-letter states read together: SITUACAO goes from A to E and CARTAO_SITUACAO from null
    // to P.
    EXPECT_EQ(Pedido("SITUACAO || CARTAO_SITUACAO"), "EP");
    // Operation A with status 1, and the same 1350.53 that went out as 135053 cents.
    EXPECT_EQ(Historico(), "A/1/1350,53");
    EXPECT_EQ(Texto(t.Scalar("SELECT TO_CHAR(VIGENCIA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI') FROM "
                             "KORVA_VEN.HISTORICO_TRANSACAO_CARTAO")),
              "30/12/2026 23:59");
    EXPECT_EQ(Texto(t.Scalar("SELECT DESTINATARIO || ' ' || MENSAGEM FROM KORVA.NOTIFICACAO")),
              "compras@cliente.com.br; Para pagar o pedido 4711 com cartão de crédito acesse: " + Pedido("URL_LINK"));
    // CHAVE holds the order's sequential key, 100, and not the number 4711 shown to the customer.
    EXPECT_EQ(Texto(t.Scalar("SELECT IDENTIFICADOR || '/' || SITUACAO || '/' || CHAVE FROM KORVA_MAT.INTEGRACAO_LOG")),
              "INCLUSÃO/Integração Concluida/100");
    EXPECT_EQ(Texto(t.Scalar("SELECT ULTIMA_MENSAGEM FROM KORVA_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = "
                             "'CriarLinkPagamento'")),
              "Integração OK");

    // The token holds for the next call: no second renewal.
    ASSERT_EQ(TCieloCheckout(Opcoes()).ExcluirLinkPagamento("100", json), "OK");
    // Token, link and deletion make three; another renewal would make four. The deletion runs in a
    // new client object, so the token it reuses comes from the API row.
    EXPECT_EQ(f.Chamadas().size(), 3u);
}

TEST_F(CheckoutCieloTest, RefusedLinkGivesTheServiceTextAndChangesNothing) {
    f.DefineResposta("POST", "products", {400, R"({"message":"O preço deve ser maior que zero."})"});
    const std::string r = Cria();
    // The result is a fixed prefix followed by the service's body as received, without picking the
    // message out of it.
    EXPECT_EQ(r, R"(Erro ao executar {"message":"O preço deve ser maior que zero."})");
    // "--A" reads as no link, no card state, and the order's SITUACAO still at its starting A.
    EXPECT_EQ(Pedido("NVL(ID_LINK, '-') || NVL(CARTAO_SITUACAO, '-') || SITUACAO"), "--A");
    EXPECT_EQ(Historico(), "");
    EXPECT_EQ(Texto(t.Scalar("SELECT COUNT(*) FROM KORVA.NOTIFICACAO")), "0");
    EXPECT_EQ(Texto(t.Scalar("SELECT SITUACAO FROM KORVA_MAT.INTEGRACAO_LOG")), "Integração Pendente (Cliente)");
}

TEST_F(CheckoutCieloTest, CancelledOrderIsVoidedAndItsLinkDeleted) {
    ASSERT_EQ(Cria(), "OK");
    const std::string link = Pedido("ID_LINK");
    // The payment is registered under the link's identifier, so ConsultarPagamentoIDLink has to
    // find it through ID_LINK. It is the source of the order number that the void needs later.
    f.DefinePagamentos(link, R"({"$id":"1","orders":[{"$id":"2","orderNumber":"ab12cd34","createdDate":"2026-12-18T09:15:00",)"
                             R"("payment":{"$id":"3","price":135053,"status":"Authorized"}}]})");
    TCieloCheckout c(Opcoes());
    std::string json;
    ASSERT_EQ(c.ConsultarPagamentoIDLink("100", json), "OK");
    // The field is asked for in capitals while the answer spells it orderNumber: the lookup
    // ignores case.
    EXPECT_EQ(TCieloCheckout::getCamposJsonString(json, "ORDERNUMBER"), "ab12cd34");
    EXPECT_EQ(Pedido("ORDER_NUMBER_LINK || '/' || SITUACAO || CARTAO_SITUACAO"), "ab12cd34/AA");

    ASSERT_EQ(c.CancelarTransacao("100", json), "OK");
    ASSERT_EQ(c.ExcluirLinkPagamento("100", json), "OK");
    const auto chamadas = f.Chamadas();
    // The void is addressed by the stored order number and the deletion by the link's identifier.
    // They must be the last two calls, in that order, with nothing in between.
    EXPECT_EQ(chamadas[chamadas.size() - 2].metodo + " " + chamadas[chamadas.size() - 2].caminho, "PUT orders/ab12cd34/void");
    EXPECT_EQ(chamadas.back().metodo + " " + chamadas.back().caminho, "DELETE products/" + link);
    EXPECT_TRUE(f.LinksAtivos().empty());
    EXPECT_EQ(Pedido("NVL(ID_LINK, '-') || NVL(URL_LINK, '-') || CARTAO_SITUACAO"), "--C");
    // Four steps, four rows: link made, payment read as authorised, void confirmed, link deleted.
    // The deletion's row carries no amount.
    EXPECT_EQ(Historico(), "A/1/1350,53 P/7/1350,53 C/5/1350,53 C/5/");
    // A void already done is not asked for again.
    EXPECT_EQ(c.CancelarTransacao("100", json), "A Transação já está cancelado no sistema Cielo, Verifique.");
}

// What a payment read back by link writes, by the acquirer's status; a void answered
// without a known status writes nothing.
TEST_F(CheckoutCieloTest, PaymentByLinkAndVoidWriteOnlyForKnownStatuses) {
    struct Caso {
        const char* nome;
        std::string resposta;  // empty: 404 without body
        const char* vigencia;  // of the link's pre-authorisation
        const char* pedido;    // ORDER_NUMBER_LINK/SITUACAO/CARTAO_SITUACAO after
        const char* historico;
    };
    // The common start of the answers; each case appends its status and the closing brackets. The
    // price is given as text and counts cents, so "100" appears in the history as 1.
    const std::string pedido = R"({"orders":[{"orderNumber":"n9","payment":{"price":"100","status":")";
    // A pending payment stores nothing, not even its order number n9. "PAID" in capitals is still
    // recognised. In the last case the link is gone and its validity is past, so the order is
    // closed as C/C with a row of amount 0, and the query still answers "OK".
    const std::vector<Caso> casos = {
        {"pendente", pedido + R"(Pending"}}]})", "31/12/2099", "-/E/P", "A/1/1350,53"},
        {"sem pedidos", R"({"orders":[]})", "31/12/2099", "-/E/P", "A/1/1350,53"},
        {"negado", pedido + R"(Denied"}}]})", "31/12/2099", "n9/C/R", "A/1/1350,53 C/3/1"},
        {"pago", pedido + R"(PAID"}}]})", "31/12/2099", "n9/A/A", "A/1/1350,53 P/2/1"},
        {"link vencido sem resposta", "", "01/01/2020", "-/C/C", "A/1/1350,53 C/4/0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // All cases share order 100, so its history and card columns are put back before each new
        // link. Otherwise the rows of one case would show up in the expected history of the next.
        t.Exec("DELETE FROM KORVA_VEN.HISTORICO_TRANSACAO_CARTAO");
        t.Exec("UPDATE KORVA_VEN.PEDIDO SET ID_LINK = NULL, ORDER_NUMBER_LINK = NULL, SITUACAO = 'A', CARTAO_SITUACAO = NULL");
        ASSERT_EQ(Cria(), "OK");
        // This has to follow Cria, which writes the row being dated. It is the only history row at
        // that moment, so no filter is needed.
        t.Exec(std::string("UPDATE KORVA_VEN.HISTORICO_TRANSACAO_CARTAO SET VIGENCIA_AUTORIZACAO = TO_DATE('") + c.vigencia +
               "', 'DD/MM/YYYY')");
        const std::string link = Pedido("ID_LINK");
        if (c.resposta.empty()) f.DefineResposta("GET", "products/" + link, {404, ""});
        else f.DefinePagamentos(link, c.resposta);
        std::string json;
        EXPECT_EQ(TCieloCheckout(Opcoes()).ConsultarPagamentoIDLink("100", json), "OK");
        EXPECT_EQ(Pedido("NVL(ORDER_NUMBER_LINK, '-') || '/' || SITUACAO || '/' || CARTAO_SITUACAO"), c.pedido);
        EXPECT_EQ(Historico(), c.historico);
    }
    // A void the acquirer answers without a status it knows is not a void: the order stays
    // authorised, and its history says the cancellation left it so.
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET ORDER_NUMBER_LINK = 'n9', CARTAO_SITUACAO = 'A'");
    f.DefineResposta("PUT", "orders", {200, R"({"status":0})"});
    std::string json;
    EXPECT_EQ(TCieloCheckout(Opcoes()).CancelarTransacao("100", json),
              "A Cielo não confirmou o cancelamento da transação n9.");
    EXPECT_EQ(Pedido("CARTAO_SITUACAO"), "A");
    // The first two rows are left from the loop's last case. Only C/7/0 belongs to this void.
    EXPECT_EQ(Historico(), "A/1/1350,53 C/4/0 C/7/0");
}

// A void that goes wrong on the wire or comes back unreadable is a failure with its text:
// the payment stays authorised (also once the link is deleted), the history records the
// cancellation that left it authorised (status 7), and the call's log row is never a
// finished integration.
TEST_F(CheckoutCieloTest, FailedVoidIsReportedRecordedAndLeavesThePaymentToVoid) {
    using fake_checkout::Falha;
    using fake_checkout::Resposta;
    struct Caso {
        const char* nome;
        Resposta resposta;
    };
    // This body would confirm a void if it arrived whole and in time, so in the cases that use it
    // the transport fault alone causes the failure.
    const std::string valido = R"({"status":5})";
    // The garbage and huge cases come with HTTP status 200. A successful status code is therefore
    // not enough to count as a void; the body must be readable and carry a known status.
    const std::vector<Caso> casos = {
        {"time-out", {200, valido, Falha::Demora, 3}},
        {"status 500", {500, R"({"message":"Internal error"})"}},
        {"garbage", {200, "<html><body>Bad gateway</body></html>"}},
        {"truncated", {200, R"({"status":5,"paymentStatus":"Voided","motivo":"cancelado pelo lojista"})", Falha::Trunca}},
        {"huge", {200, std::string(6 * 1024 * 1024, 'x')}},
        {"closed", {200, valido, Falha::Fecha}},
        {"closed inside the headers", {200, valido, Falha::FechaNoCabecalho}},
    };
    ASSERT_EQ(Cria(), "OK");
    const std::string link = Pedido("ID_LINK");
    net::OpcoesHttp opcoes = Opcoes();
    // One second is shorter than the delay of 3 in the time-out case. With a longer limit the
    // valid body could arrive and confirm the void.
    opcoes.tempoLimiteSegundos = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts again from an authorised payment with an order number, so that
        // CancelarTransacao has something to void.
        t.Exec("UPDATE KORVA_VEN.PEDIDO SET ORDER_NUMBER_LINK = 'ab12cd34', CARTAO_SITUACAO = 'A'");
        t.Exec("DELETE FROM KORVA_MAT.INTEGRACAO_LOG");
        // The A row is kept because the link is made once, before the loop; its 1350,53 opens each
        // expected history.
        t.Exec("DELETE FROM KORVA_VEN.HISTORICO_TRANSACAO_CARTAO WHERE OPERACAO <> 'A'");
        f.DefineResposta("PUT", "orders", c.resposta);
        std::string json;
        const std::string r = TCieloCheckout(opcoes).CancelarTransacao("100", json);
        EXPECT_NE(r, "OK");
        EXPECT_FALSE(core::Trim(r).empty());
        EXPECT_EQ(Pedido("CARTAO_SITUACAO"), "A");
        // The failed void still leaves a trace: a C row with status 7 and the amount that remains
        // authorised.
        EXPECT_EQ(Historico(), "A/1/1350,53 C/7/1350,53");
        const std::string situacao = Texto(t.Scalar("SELECT SITUACAO FROM KORVA_MAT.INTEGRACAO_LOG"));
        // An empty text would pass the next comparison too, so the log row is first required to
        // hold a situation.
        EXPECT_FALSE(situacao.empty());
        EXPECT_NE(situacao, "Integração Concluida");
    }
    // The link goes, as the order's cancellation goes on; the payment is still to be voided.
    f.DefineResposta("PUT", "orders", {200, R"({"status":5})"});
    std::string json;
    ASSERT_EQ(TCieloCheckout(Opcoes()).ExcluirLinkPagamento("100", json), "OK");
    // Reads as no link, card state A, order number kept. The number is what a later void needs for
    // its path, and the state must not become C as it does after a confirmed void.
    EXPECT_EQ(Pedido("NVL(ID_LINK, '-') || CARTAO_SITUACAO || ORDER_NUMBER_LINK"), "-Aab12cd34");
    (void)link;
}

TEST_F(CheckoutCieloTest, ChecksBeforeAnyCall) {
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 101}, {"NUMERO_PEDIDO", 4712}, {"ID_ESPECIE_COBRANCA", 6}});
    // 1400 is above the 1350.53 that order 100 comes to with its addition, so CancelarTransacao
    // must stop at the amount.
    t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 1}, {"VALOR", 1400}});
    t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 1}, {"SEQUENCIAL_PEDIDO", 100}});
    // The order number gives the void a transaction to act on, so its case turns on the amount.
    // ID_LINK stays null for the two cases that need a missing link.
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET ORDER_NUMBER_LINK = 'ab12' WHERE SEQUENCIAL_PEDIDO = 100");
    struct Caso {
        const char* nome;
        std::string pedido;
        // The operations share one signature, so a pointer to member lets each row of the table
        // choose the one it calls.
        std::string (TCieloCheckout::*operacao)(const std::string&, std::string&);
        const char* resultado;
    };
    const std::vector<Caso> casos = {
        {"sem pedido", "999", &TCieloCheckout::CriarLinkPagamento, "Pedido não foi encontrado, Verifique."},
        {"chave que não é número", "x1", &TCieloCheckout::CriarLinkPagamento, "Pedido não foi encontrado, Verifique."},
        {"espécie sem checkout", "101", &TCieloCheckout::CriarLinkPagamento,
         "Espécie de Cobrança não configurada para Checkout Cielo, Verifique."},
        {"excluir sem link", "100", &TCieloCheckout::ExcluirLinkPagamento, "ID Link Checkout Cielo não localizado, Verifique."},
        {"consultar sem link", "100", &TCieloCheckout::ConsultarPagamentoIDLink,
         "ID Link Checkout Cielo não localizado, Verifique."},
        {"nota acima do enviado", "100", &TCieloCheckout::CancelarTransacao,
         "O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de Crédito, Verifique."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TCieloCheckout checkout(Opcoes());
        std::string json;
        // The parentheses are required: a call binds tighter than the .* operator.
        EXPECT_EQ((checkout.*c.operacao)(c.pedido, json), c.resultado);
    }
    // Not even a token was requested, so these checks come before the renewal as well.
    EXPECT_TRUE(f.Chamadas().empty());

    // Without the resource nothing is sent, and a link without an answer is no link.
    t.Exec("DELETE FROM KORVA_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = 'CriarLinkPagamento'");
    // With no resource row there is no path to call, and the empty answer becomes this text
    // instead of "OK".
    EXPECT_EQ(Cria(), "Retorno da API vazio. Por favor verifique.");
    EXPECT_TRUE(f.Chamadas().empty());
}

// The capture takes the invoiced amount (the receivable titles of the order) in whole
// cents, the whole authorisation when the invoice is worth it, and never more.
TEST_F(CheckoutCieloTest, CaptureTakesTheInvoicedAmountInWholeCents) {
    struct Caso {
        const char* nome;
        std::vector<const char*> titulos;  // values of the order's titles
        long long autorizado;              // at the checkout, in cents
        std::string resultado;
        const char* caminho;  // of the capture; "" when none is sent
        const char* historico;
        long long capturado;
    };
    // 1000.00 + 234.56 gives amount=123456, while titles worth exactly 1500.00 send no amount. One
    // cent more, 1500.01, is stopped locally. In the last case the order's record allows 1500.00
    // but the server authorised 1000.00, so the call goes out and is refused there. A captured
    // value of -1 goes with the cases where nothing is captured.
    const std::vector<Caso> casos = {
        {"parte da autorizacao", {"1000.00", "234.56"}, 150000, "OK", "orders/ord-1/capture?amount=123456", "A/7/1500 V/2/1234,56",
         123456},
        {"toda a autorizacao", {"1500.00"}, 150000, "OK", "orders/ord-1/capture", "A/7/1500 V/2/1500", 150000},
        {"sem titulos: o enviado", {}, 150000, "OK", "orders/ord-1/capture", "A/7/1500 V/2/1500", 150000},
        {"acima do enviado", {"1500.01"}, 150000,
         "O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de Crédito, Verifique.", "",
         "A/7/1500", -1},
        {"acima do autorizado na Cielo", {"1234.56"}, 100000,
         "Erro ao executar {\"message\":\"Amount exceeds the authorized amount\"}", "orders/ord-1/capture?amount=123456",
         "A/7/1500", -1},
    };
    // The counter runs on across the cases because only the links between titles and orders are
    // deleted; the titles stay, and their keys must not repeat.
    int titulo = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Exec("DELETE FROM KORVA_VEN.HISTORICO_TRANSACAO_CARTAO");
        t.Exec("DELETE FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER");
        t.Exec("UPDATE KORVA_VEN.PEDIDO SET ORDER_NUMBER_LINK = 'ord-1', CARTAO_SITUACAO = 'A'");
        // The authorised amount is set to 1500.00, apart from the 1350.53 the order's items would
        // give. The case without titles captures 150000 cents, which shows that this row is the
        // source.
        t.Exec("INSERT INTO KORVA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, "
               "OPERACAO, VALOR, STATUS) VALUES (KORVA_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, 100, 'A', 1500.00, 7)");
        for (const char* v : c.titulos) {
            ++titulo;
            // The value is written into the statement as a decimal literal, so it reaches the
            // column without passing through a binary floating-point number.
            t.Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR) VALUES (" + std::to_string(titulo) +
                   ", " + v + ")");
            t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", titulo}, {"SEQUENCIAL_PEDIDO", 100}});
        }
        // A new server for each case starts with no calls and nothing captured, so one case cannot
        // satisfy the next one's expectations.
        fake_checkout::FakeCheckout checkout;
        // Clearing the validity forces a renewal; otherwise the token issued by the previous
        // case's server would be sent to this one.
        t.Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET URL = '" + checkout.Endereco() + "', VALIDADE_TOKEN = NULL");
        checkout.DefineAutorizacao("ord-1", c.autorizado);
        net::OpcoesHttp o;
        o.arquivoAutoridades = checkout.ArquivoCertificado();
        std::string json;
        const std::string r = TCieloCheckout(o).CapturarTransacao("100", json);
        // rfind from position 0 tests for a prefix: the refusal passed on from the service may
        // carry more text after the part expected here.
        EXPECT_TRUE(r.rfind(c.resultado, 0) == 0) << r;
        const auto chamadas = checkout.Chamadas();
        // The capture must be the last call, after the token request. When no path is expected the
        // list has to be empty, which rules out a token request too.
        EXPECT_EQ(chamadas.empty() ? "" : chamadas.back().metodo + " " + chamadas.back().caminho,
                  *c.caminho ? std::string("PUT ") + c.caminho : std::string());
        EXPECT_EQ(Historico(), c.historico);
        EXPECT_EQ(checkout.Capturado("ord-1"), c.capturado);
        // A capture does not change the card state; it is told from a mere authorisation by its V
        // row in the history.
        EXPECT_EQ(Pedido("CARTAO_SITUACAO"), "A");
        ++titulo;
    }
    // A capture the acquirer answers with a refusing status writes nothing.
    t.Exec("DELETE FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER");
    // The loop left the API row pointing at its last server, so the address goes back to the
    // fixture's own and the token is renewed there.
    t.Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET URL = '" + f.Endereco() + "', VALIDADE_TOKEN = NULL");
    f.DefineResposta("PUT", "orders", {200, R"({"status":3})"});
    std::string json;
    EXPECT_EQ(TCieloCheckout(Opcoes()).CapturarTransacao("100", json), "Erro ao capturar a transação: Transação não autorizada");
    // Only the authorisation row inserted by the last case remains. HTTP status 200 with status 3
    // in the body adds no V row.
    EXPECT_EQ(Historico(), "A/7/1500");
}

// The link updated with the order as it is now, read back, and the payment read by the
// checkout's order number with its brand and authorisation code.
TEST_F(CheckoutCieloTest, LinkUpdateAndQueriesRegisterWhatTheyRead) {
    ASSERT_EQ(Cria(), "OK");
    const std::string link = Pedido("ID_LINK");
    // Changed behind the client's back, so the new price can only come from reading the items
    // again at the update.
    t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE = 300 WHERE SEQUENCIAL_ITEM_PEDIDO = 1");
    TCieloCheckout c(Opcoes());
    std::string json;
    ASSERT_EQ(c.AtualizarLinkPagamento("100", json), "OK");
    auto chamada = f.Chamadas().back();
    EXPECT_EQ(chamada.metodo + " " + chamada.caminho, "PUT products/" + link);
    const integrations::json::Valor corpo = integrations::json::Le(chamada.corpo);
    // Membro gives a null pointer for an absent key: the update's body must leave this field out.
    EXPECT_EQ(corpo.Membro("showDescription"), nullptr);
    // 300 x 3.50 + 351.00 = 1401.00, plus 10 %: 1541.10.
    EXPECT_EQ(corpo.Membro("price")->ComoTexto(), "154110");
    ASSERT_EQ(c.ConsultarLinkPagamento("100", json), "OK");
    chamada = f.Chamadas().back();
    EXPECT_EQ(chamada.metodo + " " + chamada.caminho, "GET products/" + link);
    // Making, updating and reading the link each add an A/1 row, the last two with the new price.
    EXPECT_EQ(Historico(), "A/1/1350,53 A/1/1541,1 A/1/1541,1");

    // A link the checkout no longer knows.
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET ID_LINK = 'desconhecido'");
    // The server's empty body follows the usual prefix, so the text ends in a blank.
    EXPECT_EQ(c.ConsultarLinkPagamento("100", json), "Erro ao executar ");
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET ID_LINK = NULL");
    EXPECT_EQ(c.AtualizarLinkPagamento("100", json), "ID Link Checkout Cielo não localizado, Verifique.");

    EXPECT_EQ(c.ConsultarPagamentoCheckoutOrderNumber("100", json), "Order Number Link não gerado para o pedido, Verifique.");
    // Starting from P makes the change to A below attributable to the query.
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET ORDER_NUMBER_LINK = 'ord-7', CARTAO_SITUACAO = 'P'");
    f.DefineAutorizacao("ord-7", 154110);
    ASSERT_EQ(c.ConsultarPagamentoCheckoutOrderNumber("100", json), "OK");
    EXPECT_EQ(f.Chamadas().back().caminho, "orders/ord-7");
    EXPECT_EQ(Pedido("CARTAO_SITUACAO"), "A");
    // The highest key picks the row this query wrote, since the earlier link operations left rows
    // of their own. The 154110 cents authorised above appear as 1541,1.
    EXPECT_EQ(Texto(t.Scalar("SELECT OPERACAO || '/' || STATUS || '/' || TO_CHAR(VALOR) || '/' || BANDEIRA || '/' || "
                             "CODIGO_AUTORIZACAO || '/' || TO_CHAR(DATA_EVENTO, 'DD/MM/YYYY HH24:MI') || '/' || "
                             "TO_CHAR(VIGENCIA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI') FROM KORVA_VEN.HISTORICO_TRANSACAO_CARTAO "
                             "WHERE ID_HISTORICO_TRANSACAO_CARTAO = (SELECT MAX(ID_HISTORICO_TRANSACAO_CARTAO) FROM "
                             "KORVA_VEN.HISTORICO_TRANSACAO_CARTAO)")),
              "F/7/1541,1/Visa/012345/13/03/2024 09:30/28/03/2024 09:31");
}

// An expired token is renewed once, before the call, and the call goes with the new one.
TEST_F(CheckoutCieloTest, AnExpiredTokenIsRenewedOnceBeforeTheCall) {
    // SYSDATE - 1 is one day ago, so a token is present but past its validity.
    t.Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET TOKEN = 'velho', VALIDADE_TOKEN = SYSDATE - 1");
    ASSERT_EQ(Cria(), "OK");
    const auto chamadas = f.Chamadas();
    ASSERT_EQ(chamadas.size(), 2u);
    EXPECT_EQ(chamadas[0].caminho, "token");
    EXPECT_EQ(chamadas[1].autorizacao, "Bearer tok-1");
    // The new token replaces the old one in the row, where the next client object picks it up.
    EXPECT_EQ(Texto(t.Scalar("SELECT TOKEN FROM KORVA_MAT.INTEGRACAO_API")), "tok-1");
    // Still valid: the next call reuses it.
    std::string json;
    ASSERT_EQ(TCieloCheckout(Opcoes()).ConsultarLinkPagamento("100", json), "OK");
    EXPECT_EQ(f.Chamadas().size(), 3u);
}

TEST_F(CheckoutCieloTest, TokenRenewalFailsWithoutTheRightCredentials) {
    t.Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET SENHA = 'outra'");
    EXPECT_EQ(Cria(), "Falha ao gerar novo token.");
    // The refused token request is the only call: without a token the link request is not
    // attempted.
    ASSERT_EQ(f.Chamadas().size(), 1u);
    EXPECT_EQ(f.Chamadas()[0].caminho, "token");
    EXPECT_EQ(Pedido("NVL(ID_LINK, '-')"), "-");
}

TEST_F(CheckoutCieloTest, UntrustedServerIsRefusedBeforeAnythingIsSent) {
    // Points the settings at a file the test does not create, so that the machine's own
    // configuration cannot supply an authority that would make the connection succeed.
    const std::string semConfiguracao = (std::filesystem::temp_directory_path() / "sem-configuracao.ini").string();
    ::setenv("KORVA_SETTINGS", semConfiguracao.c_str(), 1);
    std::string json;
    const std::string r = TCieloCheckout().CriarLinkPagamento("100", json);
    ::unsetenv("KORVA_SETTINGS");
    EXPECT_EQ(r, "Falha ao gerar novo token.");
    // The same text also answers a wrong password, so the empty call list is what tells the cases
    // apart: the connection ended before any request, and its Basic header, was received.
    EXPECT_TRUE(f.Chamadas().empty());
    EXPECT_EQ(Pedido("NVL(ID_LINK, '-')"), "-");
}

TEST_F(CheckoutCieloTest, NoCredentialInLogsOrAnswers) {
    std::vector<std::string> textos;
    std::string json;
    TCieloCheckout c(Opcoes());
    textos.push_back(c.CriarLinkPagamento("100", json));
    textos.push_back(json);
    // A failing deletion makes the client log and return an error text as well, so the search
    // covers both outcomes.
    f.DefineResposta("DELETE", "products", {500, R"({"message":"indisponível"})"});
    textos.push_back(c.ExcluirLinkPagamento("100", json));
    textos.push_back(json);
    textos.push_back(Texto(t.Scalar("SELECT LISTAGG(TIMESTAMP_LOG || IDENTIFICADOR || CHAVE || SITUACAO || "
                                    "TO_CHAR(JSON_ENVIO) || TO_CHAR(JSON_RETORNO) || TO_CHAR(MENSAGEM_RETORNO), '|') "
                                    "WITHIN GROUP (ORDER BY ID_INTEGRACAO_LOG) FROM KORVA_MAT.INTEGRACAO_LOG")));
    // Shows that the log was really collected, error text included. Without this the search below
    // could pass on an empty string.
    ASSERT_NE(textos.back().find("indisponível"), std::string::npos);
    const std::string token = Texto(t.Scalar("SELECT TOKEN FROM KORVA_MAT.INTEGRACAO_API"));
    // An empty text is found in every string, so an empty token would make the search fail for the
    // wrong reason.
    ASSERT_FALSE(token.empty());
    // The encoded pair is searched for as well, because the Basic header would carry the
    // credentials in that form and the plain texts would not match it.
    for (const std::string& segredo : {std::string(kSenha), std::string(kUsuario), token,
                                       integrations::Base64(std::string(kUsuario) + ":" + kSenha)})
        for (const std::string& texto : textos) {
            SCOPED_TRACE(texto);
            EXPECT_EQ(texto.find(segredo), std::string::npos);
        }
}

TEST(Json, FieldLookupWalksObjectsAndFirstListElement) {
    const std::string resposta =
        R"({"$id":"1","productId":"p","orders":[{"orderNumber":"n1","payment":{"status":"Paid","price":1200}},)"
        R"({"orderNumber":"n2"}],"link":{"shortUrl":"https://x/\u00e9\"a"},"ok":true,"nada":null})";
    struct Caso {
        const char* texto;
        const char* campo;
        const char* valor;
    };
    // The first match in document order wins, going into nested values first: {"a":{"b":1},"b":2}
    // gives 1. A list at the root, a null, an absent field and malformed text all give an empty
    // string instead of an exception. The surrogate pair is joined into one four-byte UTF-8
    // character.
    const std::vector<Caso> casos = {
        {resposta.c_str(), "orderNumber", "n1"},
        {resposta.c_str(), "STATUS", "Paid"},
        {resposta.c_str(), "price", "1200"},
        {resposta.c_str(), "shortUrl", "https://x/\xC3\xA9\"a"},
        {resposta.c_str(), "ok", "true"},
        {resposta.c_str(), "nada", ""},
        {resposta.c_str(), "ausente", ""},
        {R"({"a":{"b":1},"b":2})", "b", "1"},
        {R"([{"a":1}])", "a", ""},
        {R"({"a":1)", "a", ""},
        {R"({"a":1} x)", "a", ""},
        {R"({"a":"\ud83d\ude00"})", "a", "\xF0\x9F\x98\x80"},
        {"", "a", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(TCieloCheckout::getCamposJsonString(c.texto, c.campo), c.valor);
    }
    // What it writes, it reads back.
    const std::string escrito =
        integrations::json::Valor::Objeto().Com("t", integrations::json::Valor::Texto("a\"b\\c\n\x01 é")).Serializa();
    EXPECT_EQ(escrito, "{\"t\":\"a\\\"b\\\\c\\n\\u0001 é\"}");
    EXPECT_EQ(integrations::json::CampoTexto(escrito, "t"), "a\"b\\c\n\x01 é");
    // Deep nesting has to end in EJson and not exhaust the stack. Le throws on bad text, whereas
    // getCamposJsonString above answers with an empty string.
    EXPECT_THROW(integrations::json::Le(std::string(1000, '[')), integrations::json::EJson);
}

}  // namespace
