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

class RegistroPedido : public ::testing::Test {
public:
    testing_db::TestDatabase t;
    uitest::Robot robot;
    std::string usuario;
    devolucao::TContextoDevolucao contexto = devolucao_teste::Devolucao("R");
    std::unique_ptr<devolucao::TPedidoDevolucao> r;

    void SetUp() override {
        robot.SetNow(core::EncodeDate(2024, 3, 13) + core::EncodeTime(10, 0, 0));
        t.Database().Session().SetCompany(db::Value(1));
        usuario = core::UpperCase(core::Trim(t.Scalar("SELECT USER FROM DUAL").Text()));
        devolucao_teste::Cadastros(t, usuario);
        r = std::make_unique<devolucao::TPedidoDevolucao>(nullptr, contexto);
        r->editor.filtroDigitacao = "R";
        r->editor.confirma = [](const std::string&) { return true; };
        LimpaClausulaIn(0);
    }
    // A new order of client 10 by agent 5, filled as the editor leaves it.
    db::Query& Novo() {
        r->Abre(50);
        r->Q_Pedido->Insert();
        db::Query& q = *r->Q_Pedido;
        q.FieldByName("CODIGO_CLIENTE")->SetAsInteger(10);
        q.FieldByName("CODIGO_REPRESENTANTE")->SetAsInteger(5);
        q.FieldByName("SEQUENCIAL_TABELA_PRECO")->SetAsInteger(2);
        q.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->SetAsInteger(3);
        q.FieldByName("ID_ESPECIE_COBRANCA")->SetAsInteger(7);
        return q;
    }
    std::optional<devolucao::TRecusa> Checa(db::Query& q) { return devolucao::ChecaPedido(q, r->editor, true); }
    std::int64_t N(const std::string& sql) { return t.Scalar(sql).Integer(); }
};

TEST_F(RegistroPedido, NovoPedidoTemOsPadroesDaEmpresaDaDevolucao) {
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET CONTROLA_NUMERACAO_PEDIDO = 1");
    db::Query& q = Novo();
    EXPECT_EQ(r->pedido, q.FieldByName("SEQUENCIAL_PEDIDO")->AsInteger());
    EXPECT_GT(r->pedido, 0);
    EXPECT_EQ(q.FieldByName("NUMERO_PEDIDO")->AsString(), std::to_string(r->pedido));
    EXPECT_EQ(q.FieldByName("CODIGO_EMPRESA")->AsInteger(), 1);
    EXPECT_EQ(q.FieldByName("MERCADO")->AsString(), "I");
    EXPECT_EQ(q.FieldByName("SITUACAO")->AsString(), "A");
    EXPECT_EQ(q.FieldByName("ORDEM_CARREGAMENTO")->AsInteger(), 0);
    EXPECT_EQ(core::Trim(q.FieldByName("USUARIO_DIGITACAO")->AsString()), usuario);
    EXPECT_DOUBLE_EQ(q.FieldByName("DATA_EMISSAO")->AsFloat(), core::EncodeDate(2024, 3, 13));
    // Numbers controlled: the occurrence row is written at once.
    EXPECT_EQ(r->v_controla_numeracao_pedido, 1);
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
    q.ApplyUpdates();
    q.CommitUpdates();
    const std::string chave = std::to_string(r->pedido);
    EXPECT_EQ(t.Scalar("SELECT PEDIDO_CLIENTE || ' ' || FORMA_PEDIDO || ' ' || SEQUENCIAL_REGIAO_VENDA || ' ' || "
                       "DESCONTO_ESPECIAL FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + chave).Text(),
              "S/N N 4 0");
    q.Edit();
    q.Post();
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO = " + chave), 2);
}

TEST_F(RegistroPedido, RegiaoDoPedidoFicaEEquipeSaiForaDoFiltroE) {
    db::Query& q = Novo();
    q.FieldByName("SEQUENCIAL_REGIAO_VENDA")->SetAsInteger(6);
    q.FieldByName("ID_EQUIPE_VENDA")->SetAsInteger(3);
    q.FieldByName("ID_SECAO_COMERCIAL")->SetAsInteger(9);  // the client has no sections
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
    const char* nome;
    std::function<void(testing_db::TestDatabase&, db::Query&)> prepara;
    const char* mensagem;
};

class RecusaPostagem : public RegistroPedido, public ::testing::WithParamInterface<CasoRecusa> {};

TEST_P(RecusaPostagem, NaoPassa) {
    db::Query& q = Novo();
    GetParam().prepara(t, q);
    const auto recusa = Checa(q);
    ASSERT_TRUE(recusa);
    EXPECT_EQ(recusa->mensagem, GetParam().mensagem);
    q.Cancel();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RecusaPostagem,
    ::testing::Values(
        CasoRecusa{"bloqueado",
                   [](testing_db::TestDatabase& t, db::Query&) {
                       t.Insert("KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE", {{"ID_HISTORICO_BLOQUEIO", 1}, {"CODIGO_CLIENTE", 10},
                                                                         {"DATA", "01/03/2024"}, {"TIPO", "L"}});
                       t.Insert("KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE", {{"ID_HISTORICO_BLOQUEIO", 2}, {"CODIGO_CLIENTE", 10},
                                                                         {"DATA", "05/03/2024"}, {"TIPO", "B"}});
                   },
                   "Não é possível realizar esta operação com um Cliente Bloqueado!"},
        CasoRecusa{"outro_agente",
                   [](testing_db::TestDatabase& t, db::Query&) {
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
        CasoRecusa{"especie",
                   [](testing_db::TestDatabase& t, db::Query&) { t.Exec("DELETE FROM KORVA_FIN.ESPECIE_COBRANCA_REPRES"); },
                   "Essa Espécie de Pagamento não é desse Representante!"},
        CasoRecusa{"secao",
                   [](testing_db::TestDatabase& t, db::Query& q) {
                       t.Insert("KORVA_VEN.SECAO_COMERCIAL_CLIENTE", {{"CODIGO_CLIENTE", 10}, {"ID_SECAO_COMERCIAL", 8}});
                       q.FieldByName("ID_SECAO_COMERCIAL")->SetAsInteger(9);
                   },
                   "Seção inválida para o cliente informado !"}),
    [](const ::testing::TestParamInfo<CasoRecusa>& i) { return std::string(i.param.nome); });

TEST_F(RegistroPedido, EquipeDoUsuarioNoFiltroE) {
    r->editor.filtroDigitacao = "E";
    db::Query& q = Novo();
    const std::string sem = "O usuário \"" + usuario + "\" não possui permissão de cadastro de pedidos\r"
                            "em nenhuma Equipe de Venda. Complemente o cadastro de Equipe de Vendas por usuários.";
    ASSERT_TRUE(Checa(q));
    EXPECT_EQ(Checa(q)->mensagem, sem);
    t.Insert("KORVA_VEN.EQUIPE_VENDA", {{"ID_EQUIPE_VENDA", 3}, {"CODIGO_EQUIPE_VENDA", 30}, {"DESCRICAO", "SERRA"}});
    t.Insert("KORVA_VEN.EQUIPE_VENDA_USUARIO", {{"ID_EQUIPE_VENDA", 3}, {"USERNAME", usuario}});
    EXPECT_FALSE(Checa(q));  // exactly one: it is taken
    EXPECT_EQ(q.FieldByName("ID_EQUIPE_VENDA")->AsInteger(), 3);
    EXPECT_EQ(q.FieldByName("DESCRICAO_EQUIPE_VENDA")->AsString(), "SERRA");
    t.Insert("KORVA_VEN.EQUIPE_VENDA", {{"ID_EQUIPE_VENDA", 4}, {"CODIGO_EQUIPE_VENDA", 40}, {"DESCRICAO", "LITORAL"}});
    t.Insert("KORVA_VEN.EQUIPE_VENDA_USUARIO", {{"ID_EQUIPE_VENDA", 4}, {"USERNAME", usuario}});
    q.FieldByName("CODIGO_EQUIPE_VENDA")->SetAsInteger(40);
    EXPECT_FALSE(Checa(q));
    EXPECT_EQ(q.FieldByName("ID_EQUIPE_VENDA")->AsInteger(), 4);
    q.FieldByName("CODIGO_EQUIPE_VENDA")->SetAsInteger(50);
    ASSERT_TRUE(Checa(q));
    EXPECT_EQ(Checa(q)->foco, "dbEquipeVenda");
    q.FieldByName("CODIGO_EQUIPE_VENDA")->Clear();
    ASSERT_TRUE(Checa(q));
    EXPECT_EQ(Checa(q)->mensagem, "O usuário \"" + usuario + "\" possui permissão de cadastro de pedidos \r"
                                  "em várias Equipes de Vendas. Informe a Equipe de Vendas para continuar.");
    q.Cancel();
}

TEST_F(RegistroPedido, PedidoDoClienteNoMesmoDiaPergunta) {
    devolucao_teste::PedidoGravado(t, 70);
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET DATA_EMISSAO = TO_DATE('13/03/2024 10:00', 'DD/MM/YYYY HH24:MI') "
           "WHERE SEQUENCIAL_PEDIDO = 70");
    db::Query& q = Novo();
    std::string perguntou;
    r->editor.confirma = [&](const std::string& p) {
        perguntou = p;
        return false;
    };
    EXPECT_THROW(Checa(q), core::EAbort);
    EXPECT_EQ(perguntou, "Já existe pedido para este Cliente nesta mesma data! Deseja continuar?");
    // An existing order being changed is not asked about.
    perguntou.clear();
    EXPECT_FALSE(devolucao::ChecaPedido(q, r->editor, false));
    EXPECT_TRUE(perguntou.empty());
    q.Cancel();
}

}  // namespace
