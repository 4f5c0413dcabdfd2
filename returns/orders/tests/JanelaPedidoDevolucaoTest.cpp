// The return-order editor through the robot, as the wizard opens it: a new order of the
// return, its items from the returned goods, the price check of an item's save, "Grava"
// with its released load list, and leaving with unpriced items or without items.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"
#include "returns/orders/U_DevolucaoDigitacaoPedido.h"
#include "returns/orders/tests/Devolucao.h"
#include "shell/GlobalListas.h"
#include "shell/Variant.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

class JanelaPedidoDevolucao : public ::testing::Test {
public:
    testing_db::TestDatabase t;
    uitest::Robot robot;
    devolucao::TContextoDevolucao contexto;
    std::unique_ptr<devolucao::TPedidoDevolucao> registro;
    TF_DevolucaoDigitacaoPedido* editor = nullptr;

    void SetUp() override {
        robot.SetNow(core::EncodeDate(2024, 3, 13) + core::EncodeTime(10, 0, 0));
        t.Database().Session().SetCompany(db::Value(1));
        devolucao_teste::Cadastros(t, core::UpperCase(core::Trim(t.Scalar("SELECT USER FROM DUAL").Text())));
    }
    // What the wizard does for "Gerar Pedido": key 0 emptied, the returned order read, the
    // editor created over the record and its new order.
    void Abre(const std::string& tipo, bool semFaturamento, std::function<void(TF_DevolucaoDigitacaoPedido&)> roteiro) {
        contexto = devolucao_teste::Devolucao(tipo, semFaturamento);
        registro = std::make_unique<devolucao::TPedidoDevolucao>(nullptr, contexto);
        LimpaClausulaIn(0);
        registro->Abre(50);
        editor = new TF_DevolucaoDigitacaoPedido(ui::Application, *registro, contexto);
        robot.OnModal("TF_DevolucaoDigitacaoPedido", [&, roteiro](ui::Form&) { roteiro(*editor); });
        editor->NovoRegistro(registro->Q_Pedido);
    }
    void Cabecalho(TF_DevolucaoDigitacaoPedido& f) {
        robot.Replace(*f.dbRepresentante, "5");
        robot.Replace(*f.dbCliente, "10");
        robot.Replace(*f.dbCategoria, "1");
        robot.Replace(*f.dbTabelaPreco, "2");
        robot.Replace(*f.dbCondicao, "3");
        robot.Replace(*f.dbEspecie, "7");
        robot.Focus(*f.dbCategoria);
    }
    std::int64_t N(const std::string& sql) { return t.Scalar(sql).Integer(); }
    double D(const std::string& sql) {
        const db::Value v = t.Scalar(sql);
        return v.IsInteger() ? double(v.Integer()) : v.Float();
    }
    std::string Pedido() const { return std::to_string(registro->pedido); }
};

TEST_F(JanelaPedidoDevolucao, ItensUmaVezPrecoAoCentavoEGravaComRomaneio) {
    Abre("R", false, [&](TF_DevolucaoDigitacaoPedido& f) {
        EXPECT_EQ(f.Caption(), "Digitação Pedido");
        EXPECT_TRUE(f.pnlRegiao->Visible());
        EXPECT_FALSE(f.pnlEquipe->Visible());
        EXPECT_FALSE(f.b_Composicao->Enabled());
        EXPECT_FALSE(f.b_devolucao->Visible());
        EXPECT_TRUE(f.colUnidadeFaturamento->Visible());
        EXPECT_EQ(f.txtNumeroPedido->Caption(), Pedido());
        Cabecalho(f);
        // Each code shows what it names.
        EXPECT_EQ(f.txtRepresentante->Caption(), "JOAO");
        EXPECT_EQ(f.txtCliente->Caption(), "BOM CORTE");
        EXPECT_EQ(f.txtTabela->Caption(), "TABELA SERRA");
        EXPECT_EQ(f.txtCondicao->Caption(), "28 DIAS");
        EXPECT_EQ(f.txtEspecie->Caption(), "BOLETO");
        EXPECT_EQ(registro->Q_Pedido->FieldByName("FORMA_PEDIDO")->AsString(), "N");
        robot.Click(*f.b_adiciona);
        EXPECT_FALSE(f.b_adiciona->Enabled());
        EXPECT_TRUE(f.b_Composicao->Enabled());
        ASSERT_EQ(f.Q_Item_Pedido->RecordCount(), 2);
        EXPECT_EQ(f.txtValorTotal->Caption(), "371,25");
        EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO WHERE ID_DEVOLUCAO_PEDIDO = 900 "
                    "AND SEQUENCIAL_PEDIDO = " + Pedido()),
                  1);
        // The rump steak a cent below its minimum is refused with the minimum named.
        ASSERT_TRUE(f.Q_Item_Pedido->Locate("SEQUENCIAL_PRODUTO", db::Value(101)));
        f.Q_Item_Pedido->Edit();
        f.Q_Item_Pedido->FieldByName("VALOR_UNITARIO")->SetAsFloat(18.89);
        robot.ExpectMessage(ui::mtWarning, "Valor unitário não pode ser menor que 18,90 !");
        EXPECT_THROW(f.Q_Item_Pedido->Post(), core::EAbort);
        EXPECT_DOUBLE_EQ(D("SELECT VALOR_UNITARIO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = 101 "
                                  "AND SEQUENCIAL_PEDIDO = " + Pedido()),
                         18.90);
        // At the minimum it is saved at once; a re-invoicing keeps the returned item's table value.
        f.Q_Item_Pedido->FieldByName("VALOR_UNITARIO")->SetAsFloat(18.90);
        f.Q_Item_Pedido->FieldByName("QUANTIDADE")->SetAsFloat(12.0);
        f.Q_Item_Pedido->Post();
        EXPECT_EQ(f.Q_Item_Pedido->FieldByName("SEQUENCIAL_PRODUTO")->AsInteger(), 101);
        EXPECT_DOUBLE_EQ(D("SELECT QUANTIDADE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = 101 "
                                  "AND SEQUENCIAL_PEDIDO = " + Pedido()),
                         12.0);
        EXPECT_DOUBLE_EQ(D("SELECT VALOR_UNITARIO_TABELA FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = 101 "
                                  "AND SEQUENCIAL_PEDIDO = " + Pedido()),
                         21.50);
        EXPECT_EQ(f.txtValorTotal->Caption(), "361,80");  // 12 × 18.90 + 3 × 5 × 9.00
        // The grid takes no new row.
        EXPECT_THROW(f.Q_Item_Pedido->Append(), core::EAbort);
        robot.Click(*f.B_Grava);
    });
    EXPECT_TRUE(editor->efetivado);
    ASSERT_GT(editor->romaneio, 0);
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = " + std::to_string(editor->romaneio) +
                " AND SEQUENCIAL_PEDIDO = " + Pedido()),
              1);
    EXPECT_EQ(t.Scalar("SELECT LIBERADO || ' ' || PLACA_VEICULO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " +
                       std::to_string(editor->romaneio)).Text(),
              "1 IAB1C23");
}

TEST_F(JanelaPedidoDevolucao, SemValorPerguntaUmaVezEExcluiComOVinculo) {
    Abre("D", true, [&](TF_DevolucaoDigitacaoPedido& f) {
        Cabecalho(f);
        robot.Click(*f.b_adiciona);
        ASSERT_EQ(f.Q_Item_Pedido->RecordCount(), 3);
        // No leaves the window open with everything as it was.
        robot.ExpectMessage(ui::mtConfirmation,
                            "Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. "
                            "Deseja continuar?",
                            ui::mrNo);
        // The window stays: the robot plays on in it.
        robot.OnModal("TF_DevolucaoDigitacaoPedido", [&](ui::Form&) {
            EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = " + Pedido()), 3);
            robot.ExpectMessage(ui::mtConfirmation,
                                "Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será "
                                "excluído. Deseja continuar?",
                                ui::mrYes);
            robot.Click(*editor->B_Sair);
        });
        robot.Click(*f.B_Sair);
    });
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + Pedido()), 0);
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = " + Pedido()), 0);
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = " + Pedido()), 0);
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO"), 0);
}

TEST_F(JanelaPedidoDevolucao, SemItensSaiComOVinculoESemRomaneio) {
    Abre("D", false, [&](TF_DevolucaoDigitacaoPedido& f) {
        Cabecalho(f);
        robot.Click(*f.b_adiciona);
        robot.Click(*f.SpeedButton4);
        EXPECT_TRUE(f.b_adiciona->Enabled());
        robot.Click(*f.SpeedButton4);
        EXPECT_EQ(f.Q_Item_Pedido->RecordCount(), 0);
        // "Adiciona Itens" again brings both back, then both go again.
        robot.Click(*f.b_adiciona);
        EXPECT_EQ(f.Q_Item_Pedido->RecordCount(), 2);
        robot.Click(*f.SpeedButton4);
        robot.Click(*f.SpeedButton4);
        robot.Click(*f.B_Sair);
    });
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + Pedido()), 0);
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO"), 0);
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO"), 0);
}

TEST_F(JanelaPedidoDevolucao, RecusaDaPostagemNaoGravaNada) {
    t.Exec("DELETE FROM KORVA_FIN.CLIENTE_REPRESENTANTE");
    Abre("D", false, [&](TF_DevolucaoDigitacaoPedido& f) {
        // Typed before the agent, the client is refused by the post.
        robot.Replace(*f.dbCliente, "10");
        robot.Focus(*f.dbCategoria);  // where leaving the client goes
        robot.Replace(*f.dbRepresentante, "5");
        robot.Replace(*f.dbCategoria, "1");
        robot.Replace(*f.dbTabelaPreco, "2");
        robot.Replace(*f.dbCondicao, "3");
        robot.Replace(*f.dbEspecie, "7");
        robot.Focus(*f.dbCategoria);
        robot.ExpectMessage(ui::mtError, "Esse Cliente não é desse Representante!");
        robot.Click(*f.b_adiciona);
        EXPECT_TRUE(f.b_adiciona->Enabled());
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(*f.B_Sair);
    });
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO"), 0);
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO"), 0);
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO"), 0);
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0"), 0);
}

TEST_F(JanelaPedidoDevolucao, ValorDeTabelaDaComissaoSobreTabela) {
    // Without the price check the table value is the check's minimum, 0, only for an agent
    // whose commission is composed over the table.
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET UTILIZA_TABELA_PRECO = 0");
    const struct {
        int tipo;
        bool zero;
    } casos[] = {{1, false}, {2, true}};
    for (const auto& c : casos) {
        t.Exec("UPDATE KORVA_FIN.REPRESENTANTE SET ID_TIPO_COMISSAO = " + std::to_string(c.tipo) +
               " WHERE CODIGO_REPRESENTANTE = 5");
        Abre("D", false, [&](TF_DevolucaoDigitacaoPedido& f) {
            Cabecalho(f);
            robot.Click(*f.b_adiciona);
            ASSERT_TRUE(f.Q_Item_Pedido->Locate("SEQUENCIAL_PRODUTO", db::Value(101)));
            f.Q_Item_Pedido->Edit();
            f.Q_Item_Pedido->FieldByName("VALOR_UNITARIO")->SetAsFloat(18.00);  // no check: passes
            f.Q_Item_Pedido->Post();
            robot.Click(*f.B_Grava);
        });
        const db::Value v = t.Scalar("SELECT VALOR_UNITARIO_TABELA FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = 101 "
                                     "AND SEQUENCIAL_PEDIDO = " + Pedido());
        EXPECT_EQ(v.IsNull(), !c.zero) << c.tipo;
        delete editor;
        editor = nullptr;
    }
}

TEST_F(JanelaPedidoDevolucao, GravaSemPedidoRestanteNaoCriaRomaneio) {
    // Other orders exist, one of them under another key of the list.
    devolucao_teste::PedidoGravado(t, 70);
    Abre("D", true, [&](TF_DevolucaoDigitacaoPedido& f) {
        InsereClausulaIn(1, Variant(std::int64_t{70}));
        Cabecalho(f);
        robot.Click(*f.b_adiciona);
        robot.ExpectMessage(ui::mtConfirmation,
                            "Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. "
                            "Deseja continuar?",
                            ui::mrYes);
        robot.Click(*f.B_Grava);
    });
    EXPECT_TRUE(editor->efetivado);
    EXPECT_EQ(editor->romaneio, 0);
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO"), 0);
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + Pedido()), 0);
}

TEST_F(JanelaPedidoDevolucao, SaidaDosCodigosRecusaCondicaoEEspecie) {
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 8}, {"DESCRICAO", "CARTEIRA"}, {"TIPO", "CA"}});
    Abre("D", false, [&](TF_DevolucaoDigitacaoPedido& f) {
        robot.Replace(*f.dbRepresentante, "5");
        robot.Replace(*f.dbCliente, "10");
        robot.Focus(*f.dbCategoria);
        // The only condition of the client's situation came with the client.
        EXPECT_EQ(f.txtCondicao->Caption(), "28 DIAS");
        robot.Replace(*f.dbCondicao, "4");  // another situation's condition
        robot.ExpectMessage(ui::mtError, "Esta Condição de Pagamento não é autorizada para este Cliente!");
        EXPECT_FALSE(robot.TryFocus(*f.dbEspecie));
        robot.Replace(*f.dbCondicao, "3");
        robot.Replace(*f.dbEspecie, "8");  // not the agent's
        robot.ExpectMessage(ui::mtError, "Essa Espécie de Pagamento não é desse Representante!");
        EXPECT_FALSE(robot.TryFocus(*f.dbCategoria));
        EXPECT_EQ(f.txtEspecie->Caption(), "");  // a refused species names nothing
        // A client with species of its own is checked against them.
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA_CLIENTE", {{"CODIGO_CLIENTE", 10}, {"ID_ESPECIE_COBRANCA", 8}});
        robot.Replace(*f.dbEspecie, "7");
        robot.Focus(*f.dbCliente);
        robot.Focus(*f.dbCategoria);
        robot.Focus(*f.dbEspecie);
        robot.ExpectMessage(ui::mtError, "Essa Espécie de Pagamento não é autorizada para este Cliente!");
        EXPECT_FALSE(robot.TryFocus(*f.dbCategoria));
        robot.Replace(*f.dbEspecie, "8");
        robot.Focus(*f.dbCategoria);
        // A table that is not the agent's is refused.
        robot.Replace(*f.dbTabelaPreco, "99");
        robot.ExpectMessage(ui::mtError, "Essa Tabela de Preço não pertence a este Representante!");
        EXPECT_FALSE(robot.TryFocus(*f.dbCategoria));
        EXPECT_EQ(f.txtTabela->Caption(), "");
        robot.Replace(*f.dbTabelaPreco, "2");
        robot.Focus(*f.dbCategoria);
        EXPECT_EQ(f.txtTabela->Caption(), "TABELA SERRA");
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(*f.B_Sair);
    });
}

TEST_F(JanelaPedidoDevolucao, ClienteDeOutroAgenteRecusadoAoSair) {
    t.Exec("DELETE FROM KORVA_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 5");
    t.Insert("KORVA_FIN.CLIENTE_REPRESENTANTE", {{"CODIGO_CLIENTE", 11}, {"CODIGO_REPRESENTANTE", 5}});
    Abre("D", false, [&](TF_DevolucaoDigitacaoPedido& f) {
        robot.Replace(*f.dbRepresentante, "5");
        robot.Replace(*f.dbCliente, "10");
        robot.ExpectMessage(ui::mtError, "Esse Cliente não é desse Representante!");
        EXPECT_FALSE(robot.TryFocus(*f.dbTabelaPreco));
        EXPECT_EQ(f.txtCliente->Caption(), "BOM CORTE");
        robot.Replace(*f.dbCliente, "11");
        robot.Focus(*f.dbCategoria);
        EXPECT_EQ(f.txtCliente->Caption(), "PAMPA");
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(*f.B_Sair);
    });
}

TEST_F(JanelaPedidoDevolucao, CadaCodigoMostraOQueNomeia) {
    // Second rows of every master, so that each lookup shows the one its code names.
    const std::string usuario = core::UpperCase(core::Trim(t.Scalar("SELECT USER FROM DUAL").Text()));
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 2}, {"RAZAO_SOCIAL", "FILIAL LITORAL LTDA"}});
    t.Insert("KORVA_VEN.TABELA_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 3}, {"DESCRICAO", "TABELA LITORAL"}});
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 8}, {"DESCRICAO", "CARTEIRA"}, {"TIPO", "CA"}});
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA_REPRES", {{"CODIGO_REPRESENTANTE", 6}, {"ID_ESPECIE_COBRANCA", 8}});
    t.Insert("KORVA_VEN.SECAO_COMERCIAL", {{"ID_SECAO_COMERCIAL", 8}, {"DESCRICAO", "ACOUGUES"}});
    t.Insert("KORVA_VEN.SECAO_COMERCIAL", {{"ID_SECAO_COMERCIAL", 9}, {"DESCRICAO", "MERCADOS"}});
    t.Insert("KORVA_VEN.EQUIPE_VENDA", {{"ID_EQUIPE_VENDA", 3}, {"CODIGO_EQUIPE_VENDA", 30}, {"DESCRICAO", "DE OUTRO"}});
    t.Insert("KORVA_VEN.EQUIPE_VENDA", {{"ID_EQUIPE_VENDA", 4}, {"CODIGO_EQUIPE_VENDA", 40}, {"DESCRICAO", "SERRA"}});
    t.Insert("KORVA_VEN.EQUIPE_VENDA", {{"ID_EQUIPE_VENDA", 5}, {"CODIGO_EQUIPE_VENDA", 50}, {"DESCRICAO", "LITORAL"}});
    t.Insert("KORVA_VEN.EQUIPE_VENDA_USUARIO", {{"ID_EQUIPE_VENDA", 3}, {"USERNAME", "OUTRO_USUARIO"}});
    t.Insert("KORVA_VEN.EQUIPE_VENDA_USUARIO", {{"ID_EQUIPE_VENDA", 4}, {"USERNAME", usuario}});
    t.Insert("KORVA_VEN.EQUIPE_VENDA_USUARIO", {{"ID_EQUIPE_VENDA", 5}, {"USERNAME", usuario}});
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET SEQUENCIAL_SITUACAO_CLIENTE = 2 WHERE CODIGO_CLIENTE = 11");
    t.Insert("KORVA_FIN.CLIENTE_REPRESENTANTE", {{"CODIGO_CLIENTE", 11}, {"CODIGO_REPRESENTANTE", 6}});
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 2}, {"CODIGO_REPRESENTANTE", 6}});
    t.Insert("KORVA_VEN.TABELA_PRECO_REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 6}, {"SEQUENCIAL_TABELA_PRECO", 3}});
    // Client 11 buys as a market (section 9, which sells by table 3); section 8 is not its.
    t.Insert("KORVA_VEN.SECAO_COMERCIAL_CLIENTE",
             {{"CODIGO_CLIENTE", 11}, {"ID_SECAO_COMERCIAL", 9}, {"SEQUENCIAL_TABELA_PRECO", 3}});
    Abre("D", false, [&](TF_DevolucaoDigitacaoPedido& f) {
        db::Query& p = *registro->Q_Pedido;
        const struct {
            ui::DBEdit* edit;
            const char* campo;
            int valor;
            const char* mostrado;  // the field the lookup fills
            const char* texto;
        } casos[] = {
            {f.dbEmpresa, "CODIGO_EMPRESA", 2, "RAZAO_SOCIAL", "FILIAL LITORAL LTDA"},
            {f.dbRegiao, "SEQUENCIAL_REGIAO_VENDA", 6, "REGIAO_VENDA", "LITORAL"},
            {f.dbEquipeVenda, "CODIGO_EQUIPE_VENDA", 50, "DESCRICAO_EQUIPE_VENDA", "LITORAL"},
            {f.dbEquipeVenda, "CODIGO_EQUIPE_VENDA", 30, "DESCRICAO_EQUIPE_VENDA", ""},  // another user's
            {f.dbRepresentante, "CODIGO_REPRESENTANTE", 6, "NOME_FANTASIA_REPRESENTANTE", "MARIA"},
            {f.dbRepresentante, "CODIGO_REPRESENTANTE", 6, "CODIGO_ENTIDADE_REPRESENTANTE", "506"},
            {f.dbCliente, "CODIGO_CLIENTE", 11, "NOME_FANTASIA_CLIENTE", "PAMPA"},
            {f.dbCliente, "CODIGO_CLIENTE", 11, "CODIGO_ENTIDADE_CLIENTE", "511"},
            {f.dbCategoria, "SEQUENCIAL_CATEGORIA_PEDIDO", 2, "DESCRICAO_CATEGORIA", "BONIFICACAO"},
            {f.dbTabelaPreco, "SEQUENCIAL_TABELA_PRECO", 3, "DESCRICAO_TABELA_PRECO", "TABELA LITORAL"},
            {f.dbCondicao, "SEQUENCIAL_CONDICAO_PAGAMENTO", 4, "DESCRICAO_CONDICAO_PAGAMENTO", "60 DIAS"},
            {f.dbEspecie, "ID_ESPECIE_COBRANCA", 8, "DESCRICAO_ESPECIE_COBRANCA", "CARTEIRA"},
            {f.dbSecao, "ID_SECAO_COMERCIAL", 9, "DESCRICAO_SECAO_COMERCIAL", "MERCADOS"},
            {f.dbSecao, "ID_SECAO_COMERCIAL", 9, "DESCRICAO_TABELA_PRECO", "TABELA LITORAL"},
            {f.dbSecao, "ID_SECAO_COMERCIAL", 8, "DESCRICAO_SECAO_COMERCIAL", ""},  // not the client's
        };
        for (const auto& c : casos) {
            p.FieldByName(c.campo)->SetAsInteger(c.valor);
            c.edit->OnExit(c.edit);
            EXPECT_EQ(p.FieldByName(c.mostrado)->AsString(), c.texto) << c.campo << " " << c.valor;
        }
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(*f.B_Sair);
    });
}

}  // namespace
