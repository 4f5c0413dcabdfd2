// The web-hook client and the reclassification post against a loopback web-hook API: the
// log's situation by status, earlier pending rows of a key chained to the newest, the
// answer's status read, and the body of a load list's reclassification.
#include <gtest/gtest.h>

#include "integrations/tests/TextoValor.h"
#include "integrations/U_Reclassificacao.h"
#include "integrations/Webhooks.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/fake_webhook/FakeWebhook.h"

namespace {

using integrations::TConexao;
namespace json = integrations::json;

class Webhooks : public ::testing::Test {
protected:
    Webhooks() : t(testing_db::Storage::File) {
        t.Insert("KORVA_MAT.INTEGRACAO_API", {{"ID_INTEGRACAO_API", 7},
                                              {"NOME", "BrivaltoWebhooks"},
                                              {"URL", f.Endereco() + "/"},
                                              {"USUARIO", " webhook-erp "},
                                              {"SENHA", "s3nha-do-webhook"}});
        t.Insert("KORVA_MAT.INTEGRACAO_RECURSO", {{"ID_INTEGRACAO_RECURSO", 70},
                                                  {"ID_INTEGRACAO_API", 7},
                                                  {"NOME_RECURSO", "Reclassificacao"},
                                                  {"STORED_PROCEDURE", "reclassificacao"}});
    }
    net::OpcoesHttp Opcoes() const {
        net::OpcoesHttp o;
        o.arquivoAutoridades = f.ArquivoCertificado();
        return o;
    }
    // "SITUACAO/RESOLVE/ID_RESOLVE" of each log row, oldest first.
    std::string Log() {
        return Texto(t.Scalar("SELECT LISTAGG(SITUACAO || '/' || TO_CHAR(RESOLVE_INTEGRACAO) || '/' || "
                              "NVL(TO_CHAR(ID_RESOLVE_INTEGRACAO), '-'), ' ') WITHIN GROUP (ORDER BY ID_INTEGRACAO_LOG) "
                              "FROM KORVA_MAT.INTEGRACAO_LOG"));
    }
    std::string Post(const std::string& chave, std::string& erro, const std::string& retorno = "N") {
        TConexao c(Opcoes());
        int status = 0;
        erro.clear();
        try {
            return c.RequestJson("BrivaltoWebhooks", "I", "reclassificacao", chave,
                                 json::Valor::Objeto().Com("documento", json::Valor::Texto("x")), status, "I", retorno);
        } catch (const core::Exception& e) {
            erro = e.Message();
            return {};
        }
    }

    fake_webhook::FakeWebhook f;
    testing_db::TestDatabase t;
};

TEST_F(Webhooks, EachStatusIsLoggedWithItsSituation) {
    struct Caso {
        const char* nome;
        fake_webhook::Resposta resposta;
        std::string resultado, erro, situacao;
    };
    const std::vector<Caso> casos = {
        {"200 OK", {200, R"({"status":"OK","mensagem":"recebido"})"}, "OK", "", "Integração Concluida/0"},
        {"200 Erro", {200, R"({"status":"Erro","message":"Produto 9 desconhecido"})"}, "", "Produto 9 desconhecido",
         "Integração Concluida/0 Integração Pendente (Cliente)/1"},
        {"400", {400, R"({"status":"Erro","message":"ruim"})"}, R"({"status":"Erro","message":"ruim"})", "",
         "Integração Pendente (Cliente)/1"},
        {"403 vazio", {403, ""}, TConexao::RetornaJsonErro("403 : Permissão negada"), "", "Integração Pendente (Cliente)/1"},
        {"404", {404, ""}, "", "", "Integração Pendente (Cliente)/1"},
        {"500", {500, "<html>erro</html>"}, "<html>erro</html>", "", "Integração Pendente (Servidor)/1"},
        {"fora do padrao", {200, R"({"ok":true})"}, "",
         "Atenção Json fora do padrão esperado pelo Brivalto ERP! Campos esperados: status e message, por favor verifique!",
         "Integração Pendente (Cliente)/1"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        f.DefineResposta("POST", "reclassificacao", c.resposta);
        std::string erro;
        // Each case its own key: nothing chains.
        EXPECT_EQ(Post("K" + std::to_string(++n), erro), c.resultado);
        EXPECT_EQ(erro, c.erro);
        EXPECT_EQ(Texto(t.Scalar("SELECT LISTAGG(SITUACAO || '/' || TO_CHAR(RESOLVE_INTEGRACAO), ' ') WITHIN GROUP (ORDER BY "
                                 "ID_INTEGRACAO_LOG) FROM KORVA_MAT.INTEGRACAO_LOG WHERE CHAVE = 'K" + std::to_string(n) + "'")),
                  c.situacao);
    }
    // The credentials went in the header only.
    EXPECT_EQ(f.Chamadas().back().autorizacao, "Basic " + testing_tls::Base64("webhook-erp:s3nha-do-webhook"));
    EXPECT_EQ(Texto(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.INTEGRACAO_LOG WHERE JSON_ENVIO LIKE '%s3nha%' OR "
                             "JSON_RETORNO LIKE '%s3nha%' OR MENSAGEM_RETORNO LIKE '%s3nha%'")),
              "0");
}

TEST_F(Webhooks, ARefusedConnectionAndAMissingAddress) {
    t.Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET URL = 'https://127.0.0.1:1'");
    std::string erro;
    EXPECT_EQ(Post("R1", erro), "");
    EXPECT_NE(erro.find("não aceitou a conexão"), std::string::npos) << erro;
    EXPECT_EQ(Log(), "Conexão Recusada (Servidor não está online)/1/-");
    t.Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET URL = NULL");
    EXPECT_EQ(Post("R2", erro), TConexao::RetornaJsonErro("URL API não informado."));
    EXPECT_EQ(Texto(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.INTEGRACAO_LOG")), "1");  // nothing logged
}

// Two failed calls of one key and operation, then a success: each points to the next, and
// none is pending any more.
TEST_F(Webhooks, EarlierPendingCallsOfAKeyChainToTheNewest) {
    std::string erro;
    f.DefineResposta("POST", "reclassificacao", {500, "falha"});
    Post("10", erro);
    Post("10", erro);
    Post("11", erro);  // another key stays pending
    EXPECT_EQ(Log(), "Integração Pendente (Servidor)/0/2 Integração Pendente (Servidor)/1/- Integração Pendente (Servidor)/1/-");
    fake_webhook::FakeWebhook ok;  // a server that accepts
    t.Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET URL = '" + ok.Endereco() + "'");
    net::OpcoesHttp o;
    o.arquivoAutoridades = ok.ArquivoCertificado();
    TConexao c(o);
    int status = 0;
    EXPECT_EQ(c.RequestJson("BrivaltoWebhooks", "I", "reclassificacao", "10",
                            json::Valor::Objeto()
                                .Com("documento", json::Valor::Texto("Reclassificacao"))
                                .Com("operacao", json::Valor::Texto("insert"))
                                .Com("id_integracao", json::Valor::Numero("10"))
                                .Com("dados", json::Valor::Objeto().Com("itens", json::Valor::Lista())),
                            status, "I", "N"),
              "OK");
    EXPECT_EQ(status, 200);
    EXPECT_EQ(Log(),
              "Integração Pendente (Servidor)/0/2 Integração Pendente (Servidor)/0/4 Integração Pendente (Servidor)/1/- "
              "Integração Concluida/0/-");
    // A query sends nothing and is no answer in the expected form.
    EXPECT_THROW(c.RequestJson("BrivaltoWebhooks", "G", "reclassificacao", "12", json::Valor::Objeto(), status, "G", "N"),
                 core::Exception);
    EXPECT_EQ(ok.Chamadas().size(), 1u);
}

// Which resource a call is under: the API's own, by the exact path first, and none for a
// path no resource has; an API named otherwise with resources of the same names counts for
// nothing.
TEST_F(Webhooks, ResourcesAreTheNamedApisOwn) {
    t.Insert("KORVA_MAT.INTEGRACAO_API", {{"ID_INTEGRACAO_API", 8}, {"NOME", "OutraApi"}, {"URL", f.Endereco()}});
    t.Insert("KORVA_MAT.INTEGRACAO_RECURSO",
             {{"ID_INTEGRACAO_RECURSO", 60}, {"ID_INTEGRACAO_API", 8}, {"NOME_RECURSO", "Reclassificacao"}, {"STORED_PROCEDURE", "outra"}});
    t.Insert("KORVA_MAT.INTEGRACAO_RECURSO",
             {{"ID_INTEGRACAO_RECURSO", 61}, {"ID_INTEGRACAO_API", 8}, {"NOME_RECURSO", "Outro"}, {"STORED_PROCEDURE", "reclassificacao"}});
    t.Insert("KORVA_MAT.INTEGRACAO_RECURSO", {{"ID_INTEGRACAO_RECURSO", 69},
                                              {"ID_INTEGRACAO_API", 7},
                                              {"NOME_RECURSO", "ReclassificacaoV2"},
                                              {"STORED_PROCEDURE", "reclassificacao/v2"}});
    TConexao c(Opcoes());
    EXPECT_TRUE(c.RecursoHabilitado("brivalto", "RECLASSIFICACAO"));
    EXPECT_EQ(c.RetornaNomeServico("BrivaltoWebhooks", "Reclassificacao"), "reclassificacao");
    EXPECT_EQ(c.RetornaNomeServico("BrivaltoWebhooks", "Inexistente"), "Inexistente");
    std::string erro;
    Post("20", erro);
    EXPECT_EQ(Texto(t.Scalar("SELECT LISTAGG(TO_CHAR(ID_INTEGRACAO_RECURSO), ' ') WITHIN GROUP (ORDER BY ID_INTEGRACAO_LOG) "
                             "FROM KORVA_MAT.INTEGRACAO_LOG")),
              "70");
    // A path no resource has is not logged.
    int status = 0;
    EXPECT_EQ(c.RequestJson("BrivaltoWebhooks", "I", "desconhecido", "21", json::Valor::Objeto(), status, "I", "N"), "");
    EXPECT_EQ(status, 404);
    EXPECT_EQ(Texto(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.INTEGRACAO_LOG")), "1");
    // Its resource gone, the other API's resource of that name does not make it configured.
    t.Exec("DELETE FROM KORVA_MAT.INTEGRACAO_RECURSO WHERE ID_INTEGRACAO_RECURSO = 70");
    EXPECT_FALSE(c.RecursoHabilitado("BrivaltoWebhooks", "Reclassificacao"));
    // A resource under an API without an address is not configured either.
    t.Exec("UPDATE KORVA_MAT.INTEGRACAO_RECURSO SET ID_INTEGRACAO_API = 7 WHERE ID_INTEGRACAO_RECURSO = 60");
    EXPECT_TRUE(c.RecursoHabilitado("BrivaltoWebhooks", "Reclassificacao"));
    t.Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET URL = NULL WHERE ID_INTEGRACAO_API = 7");
    EXPECT_FALSE(c.RecursoHabilitado("BrivaltoWebhooks", "Reclassificacao"));
}

// Once a key's calls are resolved the next call moves the resource's pointer again; a
// newer pending row (another workstation's call) is left to its own.
TEST_F(Webhooks, ResolvedCallsNoLongerHoldThePointer) {
    std::string erro;
    f.DefineResposta("POST", "reclassificacao", {500, "falha"});
    Post("30", erro);
    f.DefineResposta("POST", "reclassificacao", {200, R"({"status":"OK","message":"ok"})"});
    Post("30", erro);
    t.Exec("UPDATE KORVA_MAT.INTEGRACAO_RECURSO SET ULTIMA_MENSAGEM = 'antes'");
    t.Exec("INSERT INTO KORVA_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, IDENTIFICADOR, CHAVE, "
           "RESOLVE_INTEGRACAO) VALUES (1000, 70, 'INCLUSÃO', '30', 1)");
    Post("30", erro);
    EXPECT_EQ(Texto(t.Scalar("SELECT ULTIMA_MENSAGEM FROM KORVA_MAT.INTEGRACAO_RECURSO")), "Integração OK");
    EXPECT_EQ(Texto(t.Scalar("SELECT TO_CHAR(RESOLVE_INTEGRACAO) || NVL(TO_CHAR(ID_RESOLVE_INTEGRACAO), '-') FROM "
                             "KORVA_MAT.INTEGRACAO_LOG WHERE ID_INTEGRACAO_LOG = 1000")),
              "1-");
}

// A load list whose items were shipped from another product's stock: one object for the
// load list (its earliest order's date), the items of both orders grouped and in order;
// an item shipped as its own product is not sent.
TEST_F(Webhooks, TheReclassificationOfALoadListGoesWithItsItemsInOrder) {
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 1}, {"CODIGO_EMPRESA", 1}, {"SEQUENCIAL_ROMANEIO", 40}});
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 2}, {"CODIGO_EMPRESA", 1}, {"SEQUENCIAL_ROMANEIO", 40}});
    // The earliest order, and load list 41's only one, shipped their products as they are.
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 3}, {"CODIGO_EMPRESA", 2}, {"SEQUENCIAL_ROMANEIO", 40}});
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 4}, {"CODIGO_EMPRESA", 1}, {"SEQUENCIAL_ROMANEIO", 41}});
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET DATA_EMISSAO = TO_DATE('11/03/2024 06:00', 'DD/MM/YYYY HH24:MI') WHERE SEQUENCIAL_PEDIDO IN (3, 4)");
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET DATA_EMISSAO = TO_DATE('12/03/2024 08:30', 'DD/MM/YYYY HH24:MI') WHERE SEQUENCIAL_PEDIDO = 2");
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET DATA_EMISSAO = TO_DATE('13/03/2024 07:00', 'DD/MM/YYYY HH24:MI') WHERE SEQUENCIAL_PEDIDO = 1");
    // Stock accounts: 500 holds product 30 (the destination), 501 product 31.
    t.Insert("KORVA_VEN.CONTA_CORRENTE_PRODUTO", {{"SEQUENCIAL_CONTA_CORRENTE", 500}, {"SEQUENCIAL_PRODUTO", 30}});
    t.Insert("KORVA_VEN.CONTA_CORRENTE_PRODUTO", {{"SEQUENCIAL_CONTA_CORRENTE", 501}, {"SEQUENCIAL_PRODUTO", 31}});
    struct Item {
        int seq, pedido, conta;
    } itens[] = {{11, 1, 500}, {12, 2, 500}, {13, 2, 501}, {14, 3, 501}, {15, 4, 501}};
    for (const Item& i : itens)
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", i.seq},
                                           {"SEQUENCIAL_PEDIDO", i.pedido},
                                           {"SEQ_CONTA_CORRENTE_ENTRADA", i.conta}});
    struct Caixa {
        int id, item, produto, almoxarifado;
        const char* peso;
    } caixas[] = {{1, 11, 20, 3, "12.250"}, {2, 11, 20, 3, "11.900"}, {3, 12, 20, 3, "10.005"},
                  {4, 12, 21, 3, "9.500"},  {5, 13, 31, 3, "8.000"},  // 13's box is its own product
                  {6, 14, 31, 3, "7.000"},  {7, 15, 31, 3, "6.000"}};
    for (const Caixa& c : caixas)
        t.Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, "
               "CODIGO_ALMOXARIFADO, PESO) VALUES (" + std::to_string(c.id) + ", " + std::to_string(c.item) + ", " +
               std::to_string(c.produto) + ", " + std::to_string(c.almoxarifado) + ", " + c.peso + ")");
    TReclassificacao r(Opcoes());
    EXPECT_EQ(r.Post_Reclassificacao("40", "D", "N", "FAT"), "OK");
    ASSERT_EQ(f.Chamadas().size(), 1u);
    const auto chamada = f.Chamadas()[0];
    EXPECT_EQ(chamada.metodo + " " + chamada.caminho, "POST reclassificacao");
    EXPECT_EQ(chamada.corpo,
              R"({"documento":"Reclassificacao","operacao":"delete","id_integracao":40,"dados":{"codigo_empresa":1,)"
              R"("data":"2024-03-12 08:30:00","documento":"ROM40","itens":[)"
              R"({"codigo_produto_origem":20,"codigo_almoxarifado_origem":3,"id_endereco_origem":" ",)"
              R"("codigo_produto_destino":30,"codigo_almoxarifado_destino":3,"id_endereco_destino":" ","quantidade":3,)"
              R"("peso":34.155},)"
              R"({"codigo_produto_origem":21,"codigo_almoxarifado_origem":3,"id_endereco_origem":" ",)"
              R"("codigo_produto_destino":30,"codigo_almoxarifado_destino":3,"id_endereco_destino":" ","quantidade":1,)"
              R"("peso":9.5}]}})");
    // The log word is the caller's letter; the method a POST.
    EXPECT_EQ(Texto(t.Scalar("SELECT IDENTIFICADOR || '/' || CHAVE || '/' || SITUACAO FROM KORVA_MAT.INTEGRACAO_LOG")),
              "EXCLUSÃO/40/Integração Concluida");

    // Nothing to send: a load list without reclassified items, a key that is not a number.
    EXPECT_EQ(r.Post_Reclassificacao("41", "I", "N", "FAT"), "OK");
    EXPECT_EQ(r.Post_Reclassificacao("quarenta", "I", "N", "FAT"), "OK");
    EXPECT_EQ(f.Chamadas().size(), 1u);
    // The API refuses: its message is the result.
    f.DefineResposta("POST", "reclassificacao", {200, R"({"status":"Erro","message":"Almoxarifado 3 inexistente"})"});
    EXPECT_EQ(r.Post_Reclassificacao("40", "I", "N", "FAT"), "Almoxarifado 3 inexistente");
    // Not configured: silently nothing.
    t.Exec("DELETE FROM KORVA_MAT.INTEGRACAO_RECURSO");
    EXPECT_EQ(r.Post_Reclassificacao("40", "I", "N", "FAT"), "OK");
    EXPECT_EQ(f.Chamadas().size(), 2u);
    // A purchase invoice's is not built: never reported as sent.
    EXPECT_EQ(r.Post_Reclassificacao({.AId_Reclassificacao = "77", .AOperacao = "I", .ATipoReclassificacao = "NF", .AJsonRetorno = "N"}),
              "O envio da reclassificação da nota de entrada 77 ao WebHooks ainda não está disponível nesta instalação.");
}

}  // namespace
