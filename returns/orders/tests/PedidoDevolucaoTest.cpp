// The return order's record: the defaults of a new order and the checks before a post,
// through the record the wizard owns.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "returns/orders/PedidoDevolucao.h"
#include "returns/orders/tests/Devolucao.h"
#include "shell/GlobalListas.h"
#include "platform/db/Routines.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

// Holds a seeded database and the record under test. Members are destroyed in reverse order of
// declaration, so r goes first, while the context, the robot and the database it was set up with
// still exist. Keep r last when adding members.
class RegistroPedido : public ::testing::Test {
public:
    testing_db::TestDatabase t;
    uitest::Robot robot;
    std::string usuario;
    devolucao::TContextoDevolucao contexto = devolucao_teste::Devolucao("R");
    // A pointer, because the record is built in SetUp after the company and the master rows are in
    // place, not together with the fixture.
    std::unique_ptr<devolucao::TPedidoDevolucao> r;

    void SetUp() override {
        // The clock is fixed at 13 March 2024, 10:00. The default issue date and the search for
        // another order on the same day are both checked against this day.
        robot.SetNow(core::EncodeDate(2024, 3, 13) + core::EncodeTime(10, 0, 0));
        t.Database().Session().SetCompany(db::Value(1));
        // Trimmed and in upper case, since it is compared with the user name in the record and in
        // the messages, and is written to the rows that link users to regions and teams.
        usuario = core::UpperCase(core::Trim(t.Scalar("SELECT USER FROM DUAL").Text()));
        devolucao_teste::Cadastros(t, usuario);
        r = std::make_unique<devolucao::TPedidoDevolucao>(nullptr, contexto);
        r->editor.filtroDigitacao = "R";
        // Questions are answered yes by default, so a test that is not about a question is not
        // stopped by one.
        r->editor.confirma = [](const std::string&) { return true; };
        // Posting writes the order's number under key 0, and one test counts those rows, so the
        // key starts empty.
        LimpaClausulaIn(0);
    }
    // A new order of client 10 by agent 5, filled as the editor leaves it.
    db::Query& Novo() {
        r->Abre(50);
        r->Q_Pedido->Insert();
        db::Query& q = *r->Q_Pedido;
        // These values agree with the master rows, so the order passes the checks as it stands,
        // and each case below breaks or changes just what it is about. The region is left out on
        // purpose: the check fills it from the client.
        q.FieldByName("CODIGO_CLIENTE")->SetAsInteger(10);
        q.FieldByName("CODIGO_REPRESENTANTE")->SetAsInteger(5);
        q.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(1);
        q.FieldByName("SEQUENCIAL_TABELA_PRECO")->SetAsInteger(2);
        q.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->SetAsInteger(3);
        q.FieldByName("ID_ESPECIE_COBRANCA")->SetAsInteger(7);
        return q;
    }
    // Runs the checks as for a new order, which is what the last argument says. An empty result
    // means the order passes. The call can also change the record, filling in or clearing the
    // region, the sales team and the section.
    std::optional<devolucao::TRecusa> Checa(db::Query& q) { return devolucao::ChecaPedido(q, r->editor, true); }
    std::int64_t N(const std::string& sql) { return t.Scalar(sql).Integer(); }
};

TEST_F(RegistroPedido, NovoPedidoTemOsPadroesDaEmpresaDaDevolucao) {
    // Set before Novo, whose insert gives the order its number and writes the occurrence row.
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET CONTROLA_NUMERACAO_PEDIDO = 1");
    db::Query& q = Novo();
    EXPECT_EQ(r->pedido, q.FieldByName("SEQUENCIAL_PEDIDO")->AsInteger());
    EXPECT_GT(r->pedido, 0);
    // With no number typed, the order's number is its own key as text.
    EXPECT_EQ(q.FieldByName("NUMERO_PEDIDO")->AsString(), std::to_string(r->pedido));
    EXPECT_EQ(q.FieldByName("CODIGO_EMPRESA")->AsInteger(), 1);
    EXPECT_EQ(q.FieldByName("MERCADO")->AsString(), "I");
    EXPECT_EQ(q.FieldByName("SITUACAO")->AsString(), "A");
    EXPECT_EQ(q.FieldByName("ORDEM_CARREGAMENTO")->AsInteger(), 0);
    EXPECT_EQ(core::Trim(q.FieldByName("USUARIO_DIGITACAO")->AsString()), usuario);
    // The clock stands at 10:00, but the issue date holds the day alone.
    EXPECT_DOUBLE_EQ(q.FieldByName("DATA_EMISSAO")->AsFloat(), core::EncodeDate(2024, 3, 13));
    // Numbers controlled: the occurrence row is written at once.
    EXPECT_EQ(r->v_controla_numeracao_pedido, 1);
    // Nothing has been posted at this point, so the row comes from the insert itself and not from
    // saving the order.
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.OCORRENCIA_PEDIDO WHERE SEQUENCIAL_PEDIDO = " + std::to_string(r->pedido) +
                " AND CODIGO_EMPRESA = 1 AND STATUS_PEDIDO = 0"),
              1);
    // The company's own sequence is taken when it names one.
    t.Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, SQ_PEDIDO) VALUES (2, 'KORVA_VEN.SQ_ROMANEIO')");
    q.Cancel();
}

TEST_F(RegistroPedido, PostagemGravaEPoeNaChaveZeroCadaVez) {
    db::Query& q = Novo();
    q.Post();
    // Post leaves the change in the query's cache, ApplyUpdates sends it to the database and
    // CommitUpdates then clears the cache. The SELECT below would not find the order without
    // ApplyUpdates.
    q.ApplyUpdates();
    q.CommitUpdates();
    const std::string chave = std::to_string(r->pedido);
    // None of these four columns was filled by Novo. Posting supplies them: "S/N" for the client's
    // order number, "N" for the form, region 4 from the client and a discount of 0.
    EXPECT_EQ(t.Scalar("SELECT PEDIDO_CLIENTE || ' ' || FORMA_PEDIDO || ' ' || SEQUENCIAL_REGIAO_VENDA || ' ' || "
                       "DESCONTO_ESPECIAL FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + chave).Text(),
              "S/N N 4 0");
    q.Edit();
    q.Post();
    // One row from the first post and one from the second, which was never applied: the row is
    // written by Post itself, with no check for one already there.
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO = " + chave), 2);
}

TEST_F(RegistroPedido, RegiaoDoPedidoFicaEEquipeSaiForaDoFiltroE) {
    // Region 6 is linked to both the agent and the user, so it is valid for this order although
    // the client's own region is 4.
    t.Insert("KORVA_FIN.REGIAO_REPRESENTANTE", {{"CODIGO_REGIAO_VENDA", 6}, {"CODIGO_REPRESENTANTE", 5}});
    t.Insert("KORVA_FIN.REGIAO_USUARIO", {{"CODIGO_REGIAO_VENDA", 6}, {"USUARIO", usuario}});
    db::Query& q = Novo();
    q.FieldByName("SEQUENCIAL_REGIAO_VENDA")->SetAsInteger(6);
    q.FieldByName("ID_EQUIPE_VENDA")->SetAsInteger(3);
    q.FieldByName("ID_SECAO_COMERCIAL")->SetAsInteger(9);  // the client has no sections
    // With the filter at "R" the team is not used, so the check clears it instead of refusing the
    // order. The section is cleared as well.
    EXPECT_FALSE(Checa(q));
    EXPECT_EQ(q.FieldByName("SEQUENCIAL_REGIAO_VENDA")->AsInteger(), 6);
    EXPECT_TRUE(q.FieldByName("ID_EQUIPE_VENDA")->IsNull());
    EXPECT_TRUE(q.FieldByName("ID_SECAO_COMERCIAL")->IsNull());
    // A region of 0 takes the client's.
    q.FieldByName("SEQUENCIAL_REGIAO_VENDA")->SetAsInteger(0);
    EXPECT_FALSE(Checa(q));
    EXPECT_EQ(q.FieldByName("SEQUENCIAL_REGIAO_VENDA")->AsInteger(), 4);
}

// Each refusal on a fixture of its own: the preparation and the message.
struct CasoRecusa {
    // Becomes the end of the test's name, so it must be unique in the list and made of letters,
    // digits and underscores. The test body also compares it with "especie_do_cliente".
    const char* nome;
    // Runs after the order is filled and before the check, so it can change the tables, the order
    // or both.
    std::function<void(testing_db::TestDatabase&, db::Query&)> prepara;
    // Compared in full, so the carriage returns, the blanks at the ends and the single or double
    // exclamation marks all count.
    const char* mensagem;
    // What the editor says, when it matters.
    std::function<void(devolucao::TEditorPedido&)> editor = {};
};

// The company's category filter.
void Filtro(testing_db::TestDatabase& t, int filtro) {
    // There is no WHERE, so the parameters of every company get the filter.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = " + std::to_string(filtro));
}

// The fixture already derives from Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class RecusaPostagem : public RegistroPedido, public ::testing::WithParamInterface<CasoRecusa> {};

TEST_P(RecusaPostagem, NaoPassa) {
    // One case needs the species checked against the client's list, the others against the
    // agent's. The switch goes by the case's name, so renaming that case here or in the list alone
    // would run it under the wrong rule.
    r->editor.especiePagamentoCliente = std::string(GetParam().nome) == "especie_do_cliente" ? 1 : 0;
    db::Query& q = Novo();
    GetParam().prepara(t, q);
    // Most cases leave this function empty, and calling an empty std::function throws.
    if (GetParam().editor) GetParam().editor(r->editor);
    const auto recusa = Checa(q);
    // An ASSERT, because the next line reads the refusal and there must be one.
    ASSERT_TRUE(recusa);
    EXPECT_EQ(recusa->mensagem, GetParam().mensagem);
    q.Cancel();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RecusaPostagem,
    ::testing::Values(
        CasoRecusa{"bloqueado",
                   [](testing_db::TestDatabase& t, db::Query&) {
                       // The release of 1 March comes before the block of 5 March, so client 10
                       // ends up blocked. The later release belongs to client 11 and would hide
                       // the block if the search did not keep to the order's client.
                       t.Insert("KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE", {{"ID_HISTORICO_BLOQUEIO", 1}, {"CODIGO_CLIENTE", 10},
                                                                         {"DATA", "01/03/2024"}, {"TIPO", "L"}});
                       t.Insert("KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE", {{"ID_HISTORICO_BLOQUEIO", 2}, {"CODIGO_CLIENTE", 10},
                                                                         {"DATA", "05/03/2024"}, {"TIPO", "B"}});
                       // Another client's later release is not this client's.
                       t.Insert("KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE", {{"ID_HISTORICO_BLOQUEIO", 3}, {"CODIGO_CLIENTE", 11},
                                                                         {"DATA", "07/03/2024"}, {"TIPO", "L"}});
                   },
                   "Não é possível realizar esta operação com um Cliente Bloqueado!"},
        CasoRecusa{"outro_agente",
                   [](testing_db::TestDatabase& t, db::Query&) {
                       // Takes away the client's links to agents, so agent 5 no longer serves
                       // client 10.
                       t.Exec("DELETE FROM KORVA_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = 10");
                   },
                   "Esse Cliente não é desse Representante!"},
        CasoRecusa{"sem_regiao",
                   [](testing_db::TestDatabase&, db::Query& q) { q.FieldByName("CODIGO_CLIENTE")->SetAsInteger(11); },
                   " Este cliente não tem uma região de venda cadastrada.\r"
                   " Cadastre uma região para o cliente ou informe uma região \r"
                   " na tela de seleção de pedidos."},
        CasoRecusa{"condicao",
                   [](testing_db::TestDatabase&, db::Query& q) {
                       q.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->SetAsInteger(4);
                   },
                   "Esta Condição de Pagamento não é autorizada para este Cliente!"},
        CasoRecusa{"especie_do_cliente",
                   [](testing_db::TestDatabase& t, db::Query&) {
                       // Client 10 accepts species 8 while the order has 7. Species 7 is listed
                       // for client 11, so a check that ignored the client would let the order
                       // through.
                       t.Insert("KORVA_FIN.ESPECIE_COBRANCA_CLIENTE", {{"CODIGO_CLIENTE", 10}, {"ID_ESPECIE_COBRANCA", 8}});
                       t.Insert("KORVA_FIN.ESPECIE_COBRANCA_CLIENTE", {{"CODIGO_CLIENTE", 11}, {"ID_ESPECIE_COBRANCA", 7}});
                   },
                   "Essa Espécie de Pagamento não é autorizada para este Cliente!"},
        CasoRecusa{"especie",
                   [](testing_db::TestDatabase& t, db::Query&) { t.Exec("DELETE FROM KORVA_FIN.ESPECIE_COBRANCA_REPRES"); },
                   "Essa Espécie de Pagamento não é desse Representante!"},
        CasoRecusa{"secao",
                   [](testing_db::TestDatabase& t, db::Query& q) {
                       // The client has section 8 and the order names 9. A client with sections
                       // gets a refusal, whereas for one with none the check just clears the
                       // field, as the region test above shows.
                       t.Insert("KORVA_VEN.SECAO_COMERCIAL_CLIENTE", {{"CODIGO_CLIENTE", 10}, {"ID_SECAO_COMERCIAL", 8}});
                       q.FieldByName("ID_SECAO_COMERCIAL")->SetAsInteger(9);
                   },
                   "Seção inválida para o cliente informado !"},
        CasoRecusa{"categoria_de_outra_empresa",
                   [](testing_db::TestDatabase& t, db::Query& q) {
                       // The company has another category of its own.
                       t.Insert("KORVA_VEN.CATEGORIA_PEDIDO_EMPRESA", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"CODIGO_EMPRESA", 1}});
                       q.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(2);
                   },
                   "Esta não é uma Categoria válida para o Agente, ou não permitida para a Empresa do Pedido!"},
        CasoRecusa{"categoria_sem_agente",
                   [](testing_db::TestDatabase& t, db::Query&) {
                       // The agent loses category 1 and the client gains it. The filter is left as
                       // the fixture sets it, where the agent's link is what counts, so the
                       // client's does not help.
                       t.Exec("DELETE FROM KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
                       t.Insert("KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"CODIGO_CLIENTE", 10}});
                   },
                   "Esta não é uma Categoria válida para o Agente, ou não permitida para a Empresa do Pedido!"},
        CasoRecusa{"categoria_sem_cliente",
                   [](testing_db::TestDatabase& t, db::Query&) {
                       // Filter 1 goes by the client. Each row below matches half of the pair:
                       // category 1 with another client, and client 10 with another category. Both
                       // halves must match in a single row.
                       Filtro(t, 1);
                       t.Insert("KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"CODIGO_CLIENTE", 11}});
                       t.Insert("KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 2}, {"CODIGO_CLIENTE", 10}});
                   },
                   "Esta não é uma Categoria válida para o Cliente, ou não permitida para a Empresa do Pedido!!"},
        CasoRecusa{"categoria_de_nenhum",
                   [](testing_db::TestDatabase& t, db::Query&) {
                       // Filter 2 accepts the agent's link or the client's. Agent 5 loses all its
                       // categories, category 1 is given to agent 6 instead, and the client has no
                       // link to it, so neither side matches.
                       Filtro(t, 2);
                       t.Exec("DELETE FROM KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 5");
                       t.Insert("KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE",
                                {{"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"CODIGO_REPRESENTANTE", 6}});
                   },
                   "Esta não é uma Categoria válida para o Agente/Cliente, ou não permitida para a Empresa do Pedido!!"},
        CasoRecusa{"categoria_de_ambos_de_outra_empresa",
                   [](testing_db::TestDatabase& t, db::Query& q) {
                       // The client is linked to category 2, which would be enough for filter 3,
                       // so the refusal comes from the company's side. A link to the client does
                       // not open a category to the company.
                       Filtro(t, 3);
                       t.Insert("KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 2}, {"CODIGO_CLIENTE", 10}});
                       q.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(2);
                   },
                   "Esta não é uma Categoria válida para o Agente/Cliente, ou não permitida para a Empresa do Pedido!!"},
        CasoRecusa{"tabela_de_outro_agente",
                   [](testing_db::TestDatabase& t, db::Query&) {
                       // All the links go to agent 6, then agent 5 gets table 3 while the order
                       // keeps table 2. Having some table is not enough: it has to be the one in
                       // the order. The editor's flag turns this check on.
                       t.Exec("UPDATE KORVA_VEN.TABELA_PRECO_REPRESENTANTE SET CODIGO_REPRESENTANTE = 6");
                       // The agent has another table.
                       t.Insert("KORVA_VEN.TABELA_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 3}, {"DESCRICAO", "TABELA LITORAL"}});
                       t.Insert("KORVA_VEN.TABELA_PRECO_REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 5}, {"SEQUENCIAL_TABELA_PRECO", 3}});
                   },
                   "Essa Tabela de Preço não pertence a este Representante!",
                   [](devolucao::TEditorPedido& e) { e.tabelaPrecoHabilitada = true; }},
        CasoRecusa{"tabela_de_outra_empresa",
                   [](testing_db::TestDatabase& t, db::Query&) {
                       // With decentralised tables the table's company has to match the order's.
                       // Table 2 now belongs to company 2 and the order to company 1, though the
                       // agent's link to it is untouched.
                       t.Exec("UPDATE KORVA_VEN.PARAMETROS SET TABELA_PRECO_DESCENTRALIZADA = 1");
                       t.Exec("UPDATE KORVA_VEN.TABELA_PRECO SET CODIGO_EMPRESA = 2");
                   },
                   "Essa Tabela de Preço não pertence a este Representante!",
                   [](devolucao::TEditorPedido& e) { e.tabelaPrecoHabilitada = true; }},
        CasoRecusa{"agente_fora_da_regiao",
                   [](testing_db::TestDatabase& t, db::Query&) {
                       // The order takes region 4 from the client, but agent 5 now serves region 6
                       // and region 4 has agent 6. Setting visualizarPedidos to 1 lifts the check
                       // on the user's region, so the refusal can only come from the agent's.
                       t.Exec("UPDATE KORVA_FIN.REGIAO_REPRESENTANTE SET CODIGO_REGIAO_VENDA = 6");
                       t.Insert("KORVA_FIN.REGIAO_REPRESENTANTE", {{"CODIGO_REGIAO_VENDA", 4}, {"CODIGO_REPRESENTANTE", 6}});
                   },
                   "Este não é um agente válido! ",
                   [](devolucao::TEditorPedido& e) { e.visualizarPedidos = 1; }},
        CasoRecusa{"regiao_de_outro_usuario",
                   [](testing_db::TestDatabase& t, db::Query&) {
                       // The agent still serves region 4, but the user is linked to region 6
                       // alone. The message is the same as in the case above, although here it is
                       // the user's region that fails.
                       t.Exec("UPDATE KORVA_FIN.REGIAO_USUARIO SET USUARIO = 'OUTRO_USUARIO'");
                       // The clerk's region is another.
                       t.Insert("KORVA_FIN.REGIAO_USUARIO",
                                {{"CODIGO_REGIAO_VENDA", 6}, {"USUARIO", core::Trim(t.Scalar("SELECT USER FROM DUAL").Text())}});
                   },
                   "Este não é um agente válido! "}),
    [](const ::testing::TestParamInfo<CasoRecusa>& i) { return std::string(i.param.nome); });

// What passes the category, table and region checks: each case a fixture of its own.
struct CasoPassa {
    const char* nome;
    // Takes the editor too, so a case can set its flags here and needs no second function as the
    // refusals do.
    std::function<void(testing_db::TestDatabase&, db::Query&, devolucao::TEditorPedido&)> prepara;
};

class PassaPostagem : public RegistroPedido, public ::testing::WithParamInterface<CasoPassa> {};

TEST_P(PassaPostagem, Passa) {
    db::Query& q = Novo();
    GetParam().prepara(t, q, r->editor);
    const auto recusa = Checa(q);
    // The message after << is evaluated only when the expectation fails, which is when there is a
    // refusal to read; on a pass the empty result is not touched.
    EXPECT_FALSE(recusa) << recusa->mensagem;
    q.Cancel();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PassaPostagem,
    ::testing::Values(
        CasoPassa{"categoria_aberta_a_empresa",
                  [](testing_db::TestDatabase& t, db::Query& q, devolucao::TEditorPedido&) {
                      // Opens category 2 to company 1. The same category is refused in
                      // "categoria_de_outra_empresa", where the company's row names category 1.
                      t.Insert("KORVA_VEN.CATEGORIA_PEDIDO_EMPRESA", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 2}, {"CODIGO_EMPRESA", 1}});
                      q.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(2);
                  }},
        CasoPassa{"categoria_do_cliente",
                  [](testing_db::TestDatabase& t, db::Query&, devolucao::TEditorPedido&) {
                      Filtro(t, 1);
                      // With all the agents' links gone, the order can pass only by the client's
                      // row.
                      t.Exec("DELETE FROM KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE");
                      t.Insert("KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"CODIGO_CLIENTE", 10}});
                  }},
        CasoPassa{"categoria_do_agente_em_ambos",
                  [](testing_db::TestDatabase& t, db::Query&, devolucao::TEditorPedido&) { Filtro(t, 2); }},
        CasoPassa{"categoria_do_cliente_em_ambos",
                  [](testing_db::TestDatabase& t, db::Query&, devolucao::TEditorPedido&) {
                      // The agents' links are removed here too, so the client's link is enough by
                      // itself under filter 3. The case before it is the other half: under filter
                      // 2 the agent's link is enough.
                      Filtro(t, 3);
                      t.Exec("DELETE FROM KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE");
                      t.Insert("KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"CODIGO_CLIENTE", 10}});
                  }},
        CasoPassa{"tabela_do_agente_e_da_empresa",
                  [](testing_db::TestDatabase& t, db::Query&, devolucao::TEditorPedido& e) {
                      // The stricter rule is on and the table's company is left as it was, so
                      // table 2 meets both conditions, the agent's link and the company.
                      t.Exec("UPDATE KORVA_VEN.PARAMETROS SET TABELA_PRECO_DESCENTRALIZADA = 1");
                      e.tabelaPrecoHabilitada = true;
                  }},
        CasoPassa{"tabela_de_outra_empresa_sem_descentralizar",
                  [](testing_db::TestDatabase& t, db::Query&, devolucao::TEditorPedido& e) {
                      // The table moves to company 2, but the decentralised setting is not turned
                      // on, so its company is not looked at. With the setting on, the same table
                      // is refused.
                      t.Exec("UPDATE KORVA_VEN.TABELA_PRECO SET CODIGO_EMPRESA = 2");
                      e.tabelaPrecoHabilitada = true;
                  }},
        CasoPassa{"tabela_do_cliente_nao_se_confere",
                  [](testing_db::TestDatabase& t, db::Query&, devolucao::TEditorPedido&) {
                      // No agent has a table any more, and the order still passes because the case
                      // leaves tabelaPrecoHabilitada alone. The check depends on that flag.
                      t.Exec("DELETE FROM KORVA_VEN.TABELA_PRECO_REPRESENTANTE");
                  }},
        CasoPassa{"regiao_de_outro_usuario_quem_ve_todos",
                  [](testing_db::TestDatabase& t, db::Query&, devolucao::TEditorPedido& e) {
                      t.Exec("UPDATE KORVA_FIN.REGIAO_USUARIO SET USUARIO = 'OUTRO_USUARIO'");
                      // With 1 the user sees all orders and the link between user and region is
                      // not required. Without it the same UPDATE ends in a refusal.
                      e.visualizarPedidos = 1;
                  }},
        CasoPassa{"agente_fora_da_regiao_no_filtro_E",
                  [](testing_db::TestDatabase& t, db::Query&, devolucao::TEditorPedido& e) {
                      // Under the filter "E" the team stands in for the region: no agent has a
                      // region here, yet the order passes. The user needs a team for that, and as
                      // there is just one the check takes it.
                      t.Exec("DELETE FROM KORVA_FIN.REGIAO_REPRESENTANTE");
                      t.Insert("KORVA_VEN.EQUIPE_VENDA", {{"ID_EQUIPE_VENDA", 3}, {"CODIGO_EQUIPE_VENDA", 30}});
                      t.Insert("KORVA_VEN.EQUIPE_VENDA_USUARIO",
                               {{"ID_EQUIPE_VENDA", 3}, {"USERNAME", core::Trim(t.Scalar("SELECT USER FROM DUAL").Text())}});
                      e.filtroDigitacao = "E";
                  }}),
    [](const ::testing::TestParamInfo<CasoPassa>& i) { return std::string(i.param.nome); });

TEST_F(RegistroPedido, FiltroDeCategoriaDesconhecidoNaoGrava) {
    Filtro(t, 4);
    db::Query& q = Novo();
    // A filter outside the known values raises an exception instead of returning a refusal, so the
    // order is not taken for a valid one.
    EXPECT_THROW(Checa(q), core::Exception);
    q.Cancel();
}

TEST_F(RegistroPedido, EquipeDoUsuarioNoFiltroE) {
    // Novo leaves the editor's settings alone, so the filter still holds when the checks run.
    r->editor.filtroDigitacao = "E";
    db::Query& q = Novo();
    const std::string sem = "O usuário \"" + usuario + "\" não possui permissão de cadastro de pedidos\r"
                            "em nenhuma Equipe de Venda. Complemente o cadastro de Equipe de Vendas por usuários.";
    // Checa can be repeated on the same record: each call reads the tables again, so rows inserted
    // between calls change the answer.
    ASSERT_TRUE(Checa(q));
    EXPECT_EQ(Checa(q)->mensagem, sem);
    t.Insert("KORVA_VEN.EQUIPE_VENDA", {{"ID_EQUIPE_VENDA", 3}, {"CODIGO_EQUIPE_VENDA", 30}, {"DESCRICAO", "SERRA"}});
    t.Insert("KORVA_VEN.EQUIPE_VENDA_USUARIO", {{"ID_EQUIPE_VENDA", 3}, {"USERNAME", usuario}});
    // Another user's team is not the user's.
    t.Insert("KORVA_VEN.EQUIPE_VENDA", {{"ID_EQUIPE_VENDA", 5}, {"CODIGO_EQUIPE_VENDA", 50}, {"DESCRICAO", "CAMPANHA"}});
    t.Insert("KORVA_VEN.EQUIPE_VENDA_USUARIO", {{"ID_EQUIPE_VENDA", 5}, {"USERNAME", "OUTRO_USUARIO"}});
    EXPECT_FALSE(Checa(q));  // exactly one: it is taken
    // The check writes the team it found into the order, with its description, although no team
    // was typed.
    EXPECT_EQ(q.FieldByName("ID_EQUIPE_VENDA")->AsInteger(), 3);
    EXPECT_EQ(q.FieldByName("DESCRICAO_EQUIPE_VENDA")->AsString(), "SERRA");
    t.Insert("KORVA_VEN.EQUIPE_VENDA", {{"ID_EQUIPE_VENDA", 4}, {"CODIGO_EQUIPE_VENDA", 40}, {"DESCRICAO", "LITORAL"}});
    t.Insert("KORVA_VEN.EQUIPE_VENDA_USUARIO", {{"ID_EQUIPE_VENDA", 4}, {"USERNAME", usuario}});
    // The user now has teams 3 and 4, so the code typed decides. Code 40 is looked up and gives
    // key 4, replacing the 3 left by the earlier check.
    q.FieldByName("CODIGO_EQUIPE_VENDA")->SetAsInteger(40);
    EXPECT_FALSE(Checa(q));
    EXPECT_EQ(q.FieldByName("ID_EQUIPE_VENDA")->AsInteger(), 4);
    q.FieldByName("CODIGO_EQUIPE_VENDA")->SetAsInteger(50);
    ASSERT_TRUE(Checa(q));
    // Team 50 exists but belongs to another user, so it is refused, and the refusal names the
    // control to be given the focus.
    EXPECT_EQ(Checa(q)->foco, "dbEquipeVenda");
    // With no code and two teams there is no single one to take, so the user is asked to choose.
    // With one team the same empty field was filled in.
    q.FieldByName("CODIGO_EQUIPE_VENDA")->Clear();
    ASSERT_TRUE(Checa(q));
    EXPECT_EQ(Checa(q)->mensagem, "O usuário \"" + usuario + "\" possui permissão de cadastro de pedidos \r"
                                  "em várias Equipes de Vendas. Informe a Equipe de Vendas para continuar.");
    q.Cancel();
}

TEST_F(RegistroPedido, PedidoDoClienteNoMesmoDiaPergunta) {
    // Another order of client 10, moved to the day of the fixed clock. Its time of 10:00 shows
    // that the search goes by day, since the new order's date has no time.
    devolucao_teste::PedidoGravado(t, 70);
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET DATA_EMISSAO = TO_DATE('13/03/2024 10:00', 'DD/MM/YYYY HH24:MI') "
           "WHERE SEQUENCIAL_PEDIDO = 70");
    db::Query& q = Novo();
    std::string perguntou;
    // Keeps the question and answers no, in place of the yes from SetUp.
    r->editor.confirma = [&](const std::string& p) {
        perguntou = p;
        return false;
    };
    // Answering no raises EAbort instead of returning a refusal: the user has just decided, so
    // there is no message left to show.
    EXPECT_THROW(Checa(q), core::EAbort);
    EXPECT_EQ(perguntou, "Já existe pedido para este Cliente nesta mesma data! Deseja continuar?");
    // An existing order being changed is not asked about.
    perguntou.clear();
    // The callback would still say no, so passing with an empty text shows that the question was
    // never asked.
    EXPECT_FALSE(devolucao::ChecaPedido(q, r->editor, false));
    EXPECT_TRUE(perguntou.empty());
    q.Cancel();
}

TEST_F(RegistroPedido, ClienteLiberadoDepoisDoBloqueioPassa) {
    // The same history as in the "bloqueado" case with the types swapped: blocked on 1 March and
    // released on 5 March. The latest entry decides, so the client is free.
    t.Insert("KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE",
             {{"ID_HISTORICO_BLOQUEIO", 1}, {"CODIGO_CLIENTE", 10}, {"DATA", "01/03/2024"}, {"TIPO", "B"}});
    t.Insert("KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE",
             {{"ID_HISTORICO_BLOQUEIO", 2}, {"CODIGO_CLIENTE", 10}, {"DATA", "05/03/2024"}, {"TIPO", "L"}});
    // Another client blocked on the day this one was released.
    t.Insert("KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE",
             {{"ID_HISTORICO_BLOQUEIO", 3}, {"CODIGO_CLIENTE", 11}, {"DATA", "05/03/2024"}, {"TIPO", "B"}});
    db::Query& q = Novo();
    EXPECT_FALSE(Checa(q));
    q.Cancel();
}

TEST_F(RegistroPedido, LeOPedidoComSuasDescricoesETotais) {
    // Second rows of every master the order names, so that each join picks its own.
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 2}, {"RAZAO_SOCIAL", "FILIAL LITORAL LTDA"}});
    t.Insert("KORVA_VEN.TABELA_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 3}, {"DESCRICAO", "TABELA LITORAL"}});
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 8}, {"DESCRICAO", "CARTEIRA"}, {"TIPO", "CA"}});
    // Runs before the agent's row for species 8 is inserted below. The UPDATE goes by agent alone
    // and would also have changed that row's 999 to 300, leaving the two minimums impossible to
    // tell apart.
    t.Exec("UPDATE KORVA_FIN.ESPECIE_COBRANCA_REPRES SET PEDIDO_MINIMO = 300 WHERE CODIGO_REPRESENTANTE = 5");
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA_REPRES", {{"CODIGO_REPRESENTANTE", 6}, {"ID_ESPECIE_COBRANCA", 7},
                                                   {"PEDIDO_MINIMO", 900}});
    t.Insert("KORVA_VEN.SECAO_COMERCIAL", {{"ID_SECAO_COMERCIAL", 8}, {"DESCRICAO", "ACOUGUES"}});
    t.Insert("KORVA_VEN.SECAO_COMERCIAL", {{"ID_SECAO_COMERCIAL", 9}, {"DESCRICAO", "MERCADOS"}});
    t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 300}, {"CODIGO_EMPRESA", 1}, {"NUMERO_LACRE", "LACRE-A"}});
    t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 301}, {"CODIGO_EMPRESA", 1}, {"NUMERO_LACRE", "LACRE-B"}});
    devolucao_teste::PedidoGravado(t, 80);
    // Gives order 80 a category, a load list and a section, so that those joins have a row to
    // find. The load list is also what makes its condition "EXPEDIDO".
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 1, SEQUENCIAL_ROMANEIO = 300, "
           "ID_SECAO_COMERCIAL = 8 WHERE SEQUENCIAL_PEDIDO = 80");
    devolucao::AdicionaItens(80, devolucao_teste::Devolucao("D"));
    // Order 81 of the other client, agent, company, table, category, species, region,
    // load list and section, invoiced; order 82 cancelled.
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 81}, {"NUMERO_PEDIDO", "81"}, {"CODIGO_EMPRESA", 2},
                                  {"CODIGO_CLIENTE", 11}, {"CODIGO_REPRESENTANTE", 6}, {"SEQUENCIAL_TABELA_PRECO", 3},
                                  {"SEQUENCIAL_CONDICAO_PAGAMENTO", 4}, {"ID_ESPECIE_COBRANCA", 8},
                                  {"SEQUENCIAL_CATEGORIA_PEDIDO", 2}, {"SEQUENCIAL_REGIAO_VENDA", 6},
                                  {"SEQUENCIAL_ROMANEIO", 301}, {"ID_SECAO_COMERCIAL", 9}, {"SITUACAO", "A"},
                                  {"DATA_EMISSAO", "12/03/2024 15:30"}});
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 7001}, {"SEQUENCIAL_PEDIDO", 81}});
    devolucao::AdicionaItens(81, devolucao_teste::Devolucao("D"));  // its items are its own
    // The agent's minimum of another species is not this order's.
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA_REPRES", {{"CODIGO_REPRESENTANTE", 5}, {"ID_ESPECIE_COBRANCA", 8},
                                                   {"PEDIDO_MINIMO", 999}});
    // Order 83 of a sales team, neither shipped nor invoiced; another team exists.
    t.Insert("KORVA_VEN.EQUIPE_VENDA", {{"ID_EQUIPE_VENDA", 3}, {"CODIGO_EQUIPE_VENDA", 30}, {"DESCRICAO", "SERRA"}});
    t.Insert("KORVA_VEN.EQUIPE_VENDA", {{"ID_EQUIPE_VENDA", 4}, {"CODIGO_EQUIPE_VENDA", 40}, {"DESCRICAO", "LITORAL"}});
    devolucao_teste::PedidoGravado(t, 83);
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET ID_EQUIPE_VENDA = 3 WHERE SEQUENCIAL_PEDIDO = 83");
    devolucao_teste::PedidoGravado(t, 82);
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'C' WHERE SEQUENCIAL_PEDIDO = 82");
    r->Abre(80);
    // A reference to the query the record owns. It stays good through the later calls to Abre,
    // which reload the same query with another order.
    db::Query& q = *r->Q_Pedido;
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("TOTAL_PEDIDO")->AsInteger(), 1);
    // SITUACAO_PEDIDO is "C" because the total of 371.25 reaches the agent's minimum of 300.
    // CONDICAO_PEDIDO is "EXPEDIDO" because the order is on a load list and has no invoice.
    const struct {
        const char* campo;
        const char* valor;
    } textos[] = {
        {"RAZAO_SOCIAL", "FRIGORIFICO SERRANO LTDA"}, {"NOME_FANTASIA_CLIENTE", "BOM CORTE"},
        {"RAZAO_SOCIAL_CLIENTE", "ACOUGUE BOM CORTE LTDA"}, {"CGC_CLIENTE", "11.222.333/0001-81"},
        {"NOME_FANTASIA_REPRESENTANTE", "JOAO"}, {"RAZAO_SOCIAL_REPRESENTANTE", "JOAO REPRESENTACOES"},
        {"DESCRICAO_SITUACAO_CLIENTE", "NORMAL"}, {"DESCRICAO_TABELA_PRECO", "TABELA SERRA"},
        {"DESCRICAO_CONDICAO_PAGAMENTO", "28 DIAS"}, {"DESCRICAO_CATEGORIA", "VENDA"},
        {"DESCRICAO_ESPECIE_COBRANCA", "BOLETO"}, {"REGIAO_VENDA", "SERRA GAUCHA"}, {"NUMERO_LACRE", "LACRE-A"},
        {"DESCRICAO_SECAO_COMERCIAL", "ACOUGUES"}, {"SITUACAO_PEDIDO", "C"}, {"CONDICAO_PEDIDO", "EXPEDIDO"},
    };
    for (const auto& c : textos) EXPECT_EQ(q.FieldByName(c.campo)->AsString(), c.valor) << c.campo;
    // The entity has a code of its own, 510 for client 10 and 505 for agent 5, so a join that
    // mixed up the two codes would show here.
    EXPECT_EQ(q.FieldByName("CODIGO_ENTIDADE_CLIENTE")->AsInteger(), 510);
    EXPECT_EQ(q.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE")->AsInteger(), 505);
    EXPECT_EQ(q.FieldByName("CODIGO_CONDICAO_PAGAMENTO")->AsInteger(), 28);
    // 12.5 kg × 18.90 and 3 boxes of 5 kg × 9.00; weight 12.5 + 15.
    EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_TOTAL")->AsFloat(), 371.25);
    EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_TOTAL_GERAL")->AsFloat(), 371.25);
    EXPECT_EQ(q.FieldByName("VALOR_TOTAL")->DisplayText(), "371,25");
    EXPECT_DOUBLE_EQ(q.FieldByName("PESO")->AsFloat(), 27.5);
    // The minimum is found by agent and species together: 900 is agent 6 with species 7, and 999
    // is agent 5 with species 8.
    EXPECT_DOUBLE_EQ(q.FieldByName("PEDIDO_MINIMO")->AsFloat(), 300);
    EXPECT_EQ(q.FieldByName("QUANTIA_ITENS")->AsInteger(), 2);
    EXPECT_EQ(q.FieldByName("NOTA_SAIDA")->AsInteger(), 0);
    EXPECT_DOUBLE_EQ(q.FieldByName("EMISSAO")->AsFloat(), core::EncodeDate(2024, 3, 13));
    // Below the agent's minimum the order is incomplete; invoiced shows as such.
    t.Exec("UPDATE KORVA_FIN.ESPECIE_COBRANCA_REPRES SET PEDIDO_MINIMO = 400 WHERE CODIGO_REPRESENTANTE = 5");
    // The order has to be opened again, because the minimum and the situation are worked out when
    // it is read. Now 371.25 is below 400.
    r->Abre(80);
    EXPECT_EQ(q.FieldByName("SITUACAO_PEDIDO")->AsString(), "E");
    r->Abre(81);
    ASSERT_EQ(q.RecordCount(), 1);
    // Order 81 is also on a load list, so the invoice takes precedence over "EXPEDIDO".
    EXPECT_EQ(q.FieldByName("CONDICAO_PEDIDO")->AsString(), "FATURADO");
    // Its agent sets no minimum for its species: complete with its items.
    EXPECT_EQ(q.FieldByName("SITUACAO_PEDIDO")->AsString(), "C");
    EXPECT_DOUBLE_EQ(q.FieldByName("PEDIDO_MINIMO")->AsFloat(), 0);
    // Stored as 12 March at 15:30; EMISSAO keeps the day and drops the time.
    EXPECT_DOUBLE_EQ(q.FieldByName("EMISSAO")->AsFloat(), core::EncodeDate(2024, 3, 12));
    EXPECT_EQ(q.FieldByName("NUMERO_LACRE")->AsString(), "LACRE-B");
    r->Abre(82);
    EXPECT_EQ(q.RecordCount(), 0);  // cancelled
    r->Abre(83);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("CONDICAO_PEDIDO")->AsString(), "ABERTO");
    EXPECT_EQ(q.FieldByName("DESCRICAO_EQUIPE_VENDA")->AsString(), "SERRA");
    // An order without items is still returned, with its total and weight reading as 0.
    EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_TOTAL")->AsFloat(), 0);
    EXPECT_DOUBLE_EQ(q.FieldByName("PESO")->AsFloat(), 0);
    // Changed and deleted by its own key only.
    r->Abre(80);
    q.Edit();
    q.FieldByName("OBSERVACAO")->SetAsString("REENTREGAR NA SEGUNDA");
    // Cleared on purpose: Post fills an empty client order number with "S/N" on a change too, not
    // just on a new order.
    q.FieldByName("PEDIDO_CLIENTE")->Clear();
    q.Post();
    q.ApplyUpdates();
    q.CommitUpdates();
    EXPECT_EQ(t.Scalar("SELECT OBSERVACAO || ' ' || PEDIDO_CLIENTE FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 80").Text(),
              "REENTREGAR NA SEGUNDA S/N");
    // The UPDATE must reach the row of order 80 alone, so the text must not turn up in order 81.
    EXPECT_TRUE(t.Scalar("SELECT OBSERVACAO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 81").IsNull());
    // The items are removed directly in the table and the order is opened again, so the delete
    // below deals with the order's own row.
    t.Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 80");
    r->Abre(80);
    q.Delete();
    q.ApplyUpdates();
    q.CommitUpdates();
    // Order 81 is the one left. A result of 0 would mean the delete reached beyond its key, and 2
    // that it was never applied.
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO IN (80, 81)"), 1);
}

}  // namespace
