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
    // A kind no document answers to is the caller's fault, never reported as sent.
    EXPECT_EQ(r.Post_Reclassificacao("40", "I", "", "N"), "Tipo de reclassificação desconhecido: \"N\" (esperado FAT, NF, OP ou EP).");
}

// Runs the statements of a fixture, one per line.
void ExecutaTodos(testing_db::TestDatabase& t, const std::vector<std::string>& comandos) {
    for (const std::string& c : comandos) t.Exec(c);
}

// The body the fake received last, from "dados" on.
std::string DadosEnviados(const fake_webhook::FakeWebhook& f) {
    const std::string corpo = f.Chamadas().back().corpo;
    const auto p = corpo.find("\"dados\":");
    return p == std::string::npos ? corpo : corpo.substr(p);
}

// A purchase invoice whose received products are children of compositions bought on it:
// each received item goes from the highest parent on the invoice to its own product,
// counted by the parent's whole composition, by 1, or by its quantity. Receptions of the
// same number under another series or supplier are not the invoice's.
TEST_F(Webhooks, TheReclassificationOfAPurchaseInvoiceGoesFromTheBoughtParentToTheReceivedChild) {
    ExecutaTodos(t, {
        "INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ID_ENTIDADE, "
        "DATA_ENTRADA) VALUES (77, 2, 5512, '1', 900, TO_DATE('05/02/2024 14:20', 'DD/MM/YYYY HH24:MI'))",
        // Invoice 78 has receptions of its number under another series and another supplier only;
        // invoice 79's received product has a parent, but not one bought on it.
        "INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ID_ENTIDADE) "
        "VALUES (78, 2, 6600, '1', 900)",
        "INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ID_ENTIDADE) "
        "VALUES (79, 2, 7700, '1', 900)",
    });
    // Half carcass 100 (its lots are its children's: 101 and 102, one each), forequarter pack
    // 200 (four 201 per piece), 250 and 300; 201 counts by shipped quantity, 202 does not.
    struct Produto {
        int produto, romaneio, apuracao;
    } produtos[] = {{100, 1, 0}, {101, 0, 0}, {102, 0, 0}, {200, 0, 0}, {201, 0, 1},
                    {202, 0, 0}, {250, 0, 0}, {260, 0, 0}, {300, 0, 0}, {999, 0, 1}};
    for (const Produto& p : produtos)
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", p.produto},
                                       {"CODIGO_MATERIAL", 8000 + p.produto},
                                       {"ROMANEIO_COMPOSICAO", p.romaneio},
                                       {"APURACAO_QUANTIDADE_EXPEDIDA", p.apuracao}});
    ExecutaTodos(t, {
        "INSERT INTO KORVA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (100, 101, 1)",
        "INSERT INTO KORVA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (100, 102, 1)",
        "INSERT INTO KORVA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (200, 201, 4)",
        "INSERT INTO KORVA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (200, 202, 1)",
        "INSERT INTO KORVA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (250, 202, 1)",
        "INSERT INTO KORVA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (300, 201, 1)",
        // 260 names itself: nothing to reclassify.
        "INSERT INTO KORVA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (260, 260, 1)",
        // Bought on 77: 100, 200, 250 and 260 (300 is not); on 78: 100 and 300; on 79: 250.
        "INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL) VALUES (1, 77, 8100)",
        "INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL) VALUES (2, 77, 8200)",
        "INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL) VALUES (3, 77, 8250)",
        "INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL) VALUES (4, 78, 8100)",
        "INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL) VALUES (6, 78, 8300)",
        "INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL) VALUES (7, 77, 8260)",
        "INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL) VALUES (5, 79, 8250)",
    });
    struct Recepcao {
        int id, numero;
        const char* serie;
        int entidade;
    } recepcoes[] = {{1, 5512, "1", 900}, {2, 5512, "2", 900}, {3, 5512, "1", 901},
                     {4, 6600, "2", 900}, {5, 6600, "1", 901}, {6, 7700, "1", 900}};
    for (const Recepcao& r : recepcoes)
        t.Insert("KORVA_VEN.RECEPCAO_PRODUTO", {{"ID_RECEPCAO_PRODUTO", r.id},
                                                {"NUMERO_NOTA_ENTRADA", r.numero},
                                                {"SERIE", r.serie},
                                                {"ID_ENTIDADE", r.entidade}});
    struct Recebido {
        int id, recepcao, produto, almoxarifado;
        const char *quantidade, *peso;
    } recebidos[] = {
        {1, 1, 101, 4, "NULL", "50.500"}, {2, 1, 102, 4, "3", "49.250"},   // by the composition: 2 each
        {3, 1, 201, 4, "3", "10.000"},    {4, 1, 201, 4, "0", "12.125"},   // 3, then 1 without a quantity
        {5, 1, 202, 5, "5", "7.000"},                                      // from 250, the highest; 1
        {6, 1, 999, 4, "1", "3.000"},     {12, 1, 260, 4, "1", "2.000"},    // of no composition, of itself
        {7, 2, 101, 4, "1", "1000.000"},  {8, 3, 101, 4, "1", "2000.000"},  // another series, supplier
        {9, 4, 101, 4, "1", "1.000"},     {10, 5, 101, 4, "1", "1.000"},    {11, 6, 201, 4, "1", "1.000"}};
    for (const Recebido& i : recebidos)
        t.Exec("INSERT INTO KORVA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, "
               "SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, QUANTIDADE, PESO) VALUES (" +
               std::to_string(i.id) + ", " + std::to_string(i.recepcao) + ", " + std::to_string(i.produto) + ", " +
               std::to_string(i.almoxarifado) + ", " + i.quantidade + ", " + i.peso + ")");

    TReclassificacao r(Opcoes());
    EXPECT_EQ(r.Post_Reclassificacao({.AId_Reclassificacao = "77", .AOperacao = "I", .ATipoReclassificacao = "NF", .AJsonRetorno = "N"}),
              "OK");
    ASSERT_EQ(f.Chamadas().size(), 1u);
    const std::string cabeca = R"({"documento":"Reclassificacao","operacao":"insert","id_integracao":77,"dados")";
    EXPECT_EQ(f.Chamadas()[0].corpo.substr(0, cabeca.size()), cabeca);
    EXPECT_EQ(DadosEnviados(f),
              R"("dados":{"codigo_empresa":2,"data":"2024-02-05 14:20:00","documento":"NE77","itens":[)"
              R"({"codigo_produto_origem":100,"codigo_almoxarifado_origem":4,"id_endereco_origem":" ",)"
              R"("codigo_produto_destino":101,"codigo_almoxarifado_destino":4,"id_endereco_destino":" ","quantidade":2,)"
              R"("peso":50.5},)"
              R"({"codigo_produto_origem":100,"codigo_almoxarifado_origem":4,"id_endereco_origem":" ",)"
              R"("codigo_produto_destino":102,"codigo_almoxarifado_destino":4,"id_endereco_destino":" ","quantidade":2,)"
              R"("peso":49.25},)"
              R"({"codigo_produto_origem":200,"codigo_almoxarifado_origem":4,"id_endereco_origem":" ",)"
              R"("codigo_produto_destino":201,"codigo_almoxarifado_destino":4,"id_endereco_destino":" ","quantidade":4,)"
              R"("peso":22.125},)"
              R"({"codigo_produto_origem":250,"codigo_almoxarifado_origem":5,"id_endereco_origem":" ",)"
              R"("codigo_produto_destino":202,"codigo_almoxarifado_destino":5,"id_endereco_destino":" ","quantidade":1,)"
              R"("peso":7}]}})");
    EXPECT_EQ(Texto(t.Scalar("SELECT IDENTIFICADOR || '/' || CHAVE FROM KORVA_MAT.INTEGRACAO_LOG")), "INCLUSÃO/77");
    // Nothing of 78's or 79's is the invoice's to reclassify.
    for (const char* nota : {"78", "79"}) {
        SCOPED_TRACE(nota);
        EXPECT_EQ(r.Post_Reclassificacao({.AId_Reclassificacao = nota, .AOperacao = "I", .ATipoReclassificacao = "NF", .AJsonRetorno = "N"}),
                  "OK");
    }
    EXPECT_EQ(f.Chamadas().size(), 1u);
}

// A reclassification production table: each order's product taken from the batches put
// into its items, the batches' warehouse that of their place's chamber; an item of the
// order's own product, a batch of a product that is no fiscal item and a table of another
// kind are not sent.
TEST_F(Webhooks, TheReclassificationOfAProductionTableGoesFromTheOrdersProductToItsItems) {
    ExecutaTodos(t, {
        "INSERT INTO KORVA_FIS.TIPO_ITEM_EFD (ID_TIPO_ITEM_EFD) VALUES (4)",
        "INSERT INTO KORVA_MAT.CAMARA (ID_CAMARA, CODIGO_ALMOXARIFADO) VALUES (1, 3)",
        "INSERT INTO KORVA_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, ID_CAMARA) VALUES (10, 1)",
    });
    // Products 400 and 412 are fiscal items (EFD type 4), 413 has no type, 414 an unknown one.
    for (const auto& [produto, tipo] : std::vector<std::pair<int, db::Value>>{{400, 4}, {412, 4}, {413, {}}, {414, 9}})
    {
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", produto}, {"CODIGO_MATERIAL", 9000 + produto}});
        t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", 9000 + produto}, {"ID_TIPO_ITEM_EFD", tipo}});
    }
    // Table 60 is a reclassification; 61 is the same under another kind; 62's only item is
    // of its order's own product; 63's only batch is of a product that is no fiscal item.
    struct Tabela {
        int id;
        const char* operacao;
    } tabelas[] = {{60, "C"}, {61, "P"}, {62, "C"}, {63, "C"}};
    for (const Tabela& tb : tabelas)
        t.Insert("KORVA_PCP.TABELA_PCP", {{"ID_TABELA_PCP", tb.id},
                                          {"CODIGO_EMPRESA", 1},
                                          {"OPERACAO", tb.operacao},
                                          {"DATA_CRIACAO", "20/03/2024 10:15"}});
    struct Ordem {
        int id, tabela, produto;
    } ordens[] = {{600, 60, 400}, {601, 60, 410}, {610, 61, 400}, {620, 62, 400}, {630, 63, 400}};
    for (const Ordem& o : ordens)
        t.Insert("KORVA_PCP.ORDEM_PRODUCAO", {{"ID_ORDEM_PRODUCAO", o.id}, {"ID_TABELA_PCP", o.tabela}, {"SEQUENCIAL_PRODUTO", o.produto}});
    struct Item {
        int id, ordem, produto;
    } itens[] = {{6000, 600, 401}, {6001, 600, 400}, {6002, 601, 411}, {6100, 610, 401}, {6200, 620, 400}, {6300, 630, 401}};
    for (const Item& i : itens)
        t.Insert("KORVA_PCP.ITEM_TABELA_PCP", {{"ID_ITEM_TABELA_PCP", i.id}, {"ID_ORDEM_PRODUCAO", i.ordem}, {"SEQUENCIAL_PRODUTO", i.produto}});
    struct Lote {
        int id, item, produto;
        const char *endereco, *peso;
    } lotes[] = {{1, 6000, 400, "10", "20.500"}, {2, 6000, 400, "10", "19.750"},
                 {3, 6001, 400, "10", "18.000"},                                  // the order's own product
                 {4, 6002, 412, "NULL", "17.250"},                                // no place: no warehouse
                 {5, 6002, 413, "10", "16.000"},  {6, 6002, 414, "10", "15.000"},  // no fiscal item
                 {7, 6100, 400, "10", "14.000"},  {8, 6200, 400, "10", "13.000"},
                 {9, 6300, 413, "10", "12.000"}};
    for (const Lote& l : lotes)
        t.Exec("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_TABELA_PCP, SEQUENCIAL_PRODUTO, "
               "ID_ENDERECO_ALMOXARIFADO, PESO_LIQUIDO) VALUES (" +
               std::to_string(l.id) + ", " + std::to_string(l.item) + ", " + std::to_string(l.produto) + ", " + l.endereco +
               ", " + l.peso + ")");

    TReclassificacao r(Opcoes());
    EXPECT_EQ(r.Post_Reclassificacao({.AId_Reclassificacao = "60", .AOperacao = "U", .ATipoReclassificacao = "OP", .AJsonRetorno = "N"}),
              "OK");
    ASSERT_EQ(f.Chamadas().size(), 1u);
    EXPECT_EQ(f.Chamadas()[0].metodo, "POST");
    EXPECT_EQ(DadosEnviados(f),
              R"("dados":{"codigo_empresa":1,"data":"2024-03-20 10:15:00","documento":"OP60","itens":[)"
              R"({"codigo_produto_origem":400,"codigo_almoxarifado_origem":3,"id_endereco_origem":" ",)"
              R"("codigo_produto_destino":401,"codigo_almoxarifado_destino":3,"id_endereco_destino":" ","quantidade":2,)"
              R"("peso":40.25},)"
              R"({"codigo_produto_origem":410,"codigo_almoxarifado_origem":null,"id_endereco_origem":" ",)"
              R"("codigo_produto_destino":411,"codigo_almoxarifado_destino":null,"id_endereco_destino":" ","quantidade":1,)"
              R"("peso":17.25}]}})");
    EXPECT_EQ(Texto(t.Scalar("SELECT IDENTIFICADOR FROM KORVA_MAT.INTEGRACAO_LOG")), "ALTERAÇÃO");
    for (const char* tabela : {"61", "62", "63"}) {
        SCOPED_TRACE(tabela);
        EXPECT_EQ(r.Post_Reclassificacao({.AId_Reclassificacao = tabela, .AOperacao = "I", .ATipoReclassificacao = "OP", .AJsonRetorno = "N"}),
                  "OK");
    }
    EXPECT_EQ(f.Chamadas().size(), 1u);
}

// A boning table: its orders' weighings of composed products whose stock left as a
// reclassification of that weighing and table go from each child of the composition to the
// order's product. Each weighing of table 71 (and the extra ones of 70) misses one of those
// conditions.
TEST_F(Webhooks, TheReclassificationOfABoningTableGoesFromTheChildrenToTheOrdersProduct) {
    ExecutaTodos(t, {
        "INSERT INTO KORVA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (510, 501, 1)",
        "INSERT INTO KORVA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (510, 502, 1)",
        "INSERT INTO KORVA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (520, 500, 1)",
    });
    for (int tabela : {70, 71})
        t.Insert("KORVA_PCP.TABELA_PCP", {{"ID_TABELA_PCP", tabela}, {"CODIGO_EMPRESA", 1}, {"DATA_CRIACAO", "21/03/2024 06:00"}});
    t.Insert("KORVA_PCP.ORDEM_PRODUCAO", {{"ID_ORDEM_PRODUCAO", 700}, {"ID_TABELA_PCP", 70}, {"SEQUENCIAL_PRODUTO", 500}});
    t.Insert("KORVA_PCP.ORDEM_PRODUCAO", {{"ID_ORDEM_PRODUCAO", 710}, {"ID_TABELA_PCP", 71}, {"SEQUENCIAL_PRODUTO", 500}});
    struct Pesagem {
        int produto;
        const char* peso;
        const char *tipo, *operacao, *quantidade, *pesoSaida;
        int tabelaSaida;  // 0: the weighing's own table
    };
    const std::vector<Pesagem> enviadas = {{510, "30.500", "R", "S", "1", "30.500", 0}, {510, "29.500", "R", "S", "1", "29.500", 0}};
    const std::vector<Pesagem> recusadas = {
        {520, "10.000", "R", "S", "1", "10.000", 0},  // its child is the order's product
        {530, "5.000", "R", "S", "1", "5.000", 0},    // of no composition
        {510, "8.000", "R", "E", "1", "8.000", 0},    // an entry
        {510, "7.000", "N", "S", "1", "7.000", 0},    // not a reclassification
        {510, "6.000", "R", "S", "0", "6.000", 0},    // no quantity left
        {510, "4.000", "R", "S", "1", "0", 0},        // no weight left
        {510, "3.000", "R", "S", "1", "3.000", -1},   // the other table's exit
    };
    int id = 0;
    auto pesa = [&](int ordem, int tabela, const Pesagem& p) {
        ++id;
        const int saida = p.tabelaSaida == 0 ? tabela : (tabela == 70 ? 71 : 70);
        t.Exec("INSERT INTO KORVA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_ORDEM_PRODUCAO, SEQUENCIAL_PRODUTO, PESO) "
               "VALUES (" + std::to_string(id) + ", " + std::to_string(ordem) + ", " + std::to_string(p.produto) + ", " + p.peso + ")");
        t.Exec(std::string("INSERT INTO KORVA_VEN.CONTA_CORRENTE_PRODUTO (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_PRODUTO, "
                           "TIPO_CLASSIFICACAO, OPERACAO, QUANTIDADE, PESO, CODIGO_ALMOXARIFADO, ID_PESAGEM_DESOSSA, "
                           "ID_TABELA_PCP) VALUES (") +
               std::to_string(id) + ", " + std::to_string(p.produto) + ", '" + p.tipo + "', '" + p.operacao + "', " +
               p.quantidade + ", " + p.pesoSaida + ", 6, " + std::to_string(id) + ", " + std::to_string(saida) + ")");
    };
    for (const Pesagem& p : enviadas) pesa(700, 70, p);
    for (const Pesagem& p : recusadas) {
        pesa(700, 70, p);
        pesa(710, 71, p);
    }

    TReclassificacao r(Opcoes());
    EXPECT_EQ(r.Post_Reclassificacao({.AId_Reclassificacao = "70", .AOperacao = "I", .ATipoReclassificacao = "EP", .AJsonRetorno = "N"}),
              "OK");
    ASSERT_EQ(f.Chamadas().size(), 1u);
    EXPECT_EQ(DadosEnviados(f),
              R"("dados":{"codigo_empresa":1,"data":"2024-03-21 06:00:00","documento":"EP70","itens":[)"
              R"({"codigo_produto_origem":501,"codigo_almoxarifado_origem":6,"id_endereco_origem":" ",)"
              R"("codigo_produto_destino":500,"codigo_almoxarifado_destino":6,"id_endereco_destino":" ","quantidade":2,)"
              R"("peso":60},)"
              R"({"codigo_produto_origem":502,"codigo_almoxarifado_origem":6,"id_endereco_origem":" ",)"
              R"("codigo_produto_destino":500,"codigo_almoxarifado_destino":6,"id_endereco_destino":" ","quantidade":2,)"
              R"("peso":60}]}})");
    EXPECT_EQ(r.Post_Reclassificacao({.AId_Reclassificacao = "71", .AOperacao = "I", .ATipoReclassificacao = "EP", .AJsonRetorno = "N"}),
              "OK");
    EXPECT_EQ(f.Chamadas().size(), 1u);
}

}  // namespace
