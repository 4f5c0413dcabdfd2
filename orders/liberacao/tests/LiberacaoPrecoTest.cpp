// Price releases and credit requests from the order form: a release made from an item (the
// editor filled from the order and locked), its save against the user's bands, the table's
// price by condition and quantity band, 'UN' tables, a saved release changed, the price the
// item then takes, and a credit-limit request.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "orders/pedido/ContextoDaLista.h"
#include "orders/lista/U_DigitacaoPedido.h"
#include "orders/pedido/U_DigitacaoPedidoDetalhe.h"
#include "orders/itens/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/liberacao/LiberacaoPreco.h"
#include "orders/liberacao/U_LiberacaoPreco.h"
#include "orders/liberacao/U_LiberacaoPrecoDetalhe.h"
#include "orders/liberacao/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

// Checks the band rule alone, with no form or database: the bands, the previous and the released
// price and the user's right go in, and the verdict, the out-of-band mark and the message come
// out.
TEST(FaixasLiberacao, OPrimeiroQueContemDecideAlemDelesODireito) {
    using liberacao::Faixa;
    // The two bands share the end 5, so an exact 5% fits both and the first one settles it.
    const std::vector<Faixa> percentuais{{0, 5, "P"}, {5, 10, "P"}};
    const std::vector<Faixa> ateCinco{{0, 5, "P"}};
    const std::vector<Faixa> valor{{0, 2, "V"}};
    struct Caso {
        const char* nome;
        std::vector<Faixa> faixas;
        double anterior, liberado;
        bool direito;
        bool permitida, fora;
        std::string mensagem;
    };
    // The reduction is worked out from the two prices. From 100 to 93 it is 7%, outside 0-5 but
    // inside 5-10; from 40 to 38 it is 2.00 in money, exactly the top of the 0-2 band. The right
    // turns a refusal into a permission with the mark set, and a user without bands gets a message
    // with no figure in it.
    const std::vector<Caso> casos{
        {"5% exatos cabem na primeira (pontas incluídas)", percentuais, 100, 95, false, true, false, ""},
        {"7% cabem na segunda", percentuais, 100, 93, false, true, false, ""},
        // 5.004% is read as 5.00 before the comparison.
        {"arredondado a duas casas antes de comparar", ateCinco, 100, 94.996, false, true, false, ""},
        {"7% além da única faixa, sem direito", ateCinco, 100, 93, false, false, false,
         "Usuário não tem permissão de liberação de preço de 7%"},
        {"7% além da única faixa, com direito", ateCinco, 100, 93, true, true, true, ""},
        // A money band names the released price, not the reduction.
        {"R$ 2,50 além da faixa de valor", valor, 100, 97.5, false, false, false,
         "Usuário não tem permissão de liberação de preço de R$ 97,5000"},
        {"R$ 2,00 dentro da faixa de valor", valor, 40, 38, false, true, false, ""},
        {"sem faixas e sem direito", {}, 40, 39.99, false, false, false,
         "Usuário não tem permissão para liberação de preço."},
        {"sem faixas com direito", {}, 40, 10, true, true, true, ""},
    };
    for (const Caso& c : casos) {
        // Names the failing case in the output, since all of them share the same three checks.
        SCOPED_TRACE(c.nome);
        const auto r = liberacao::AvaliaFaixas(c.faixas, c.anterior, c.liberado, c.direito);
        EXPECT_EQ(r.permitida, c.permitida);
        EXPECT_EQ(r.foraAlcada, c.fora);
        EXPECT_EQ(r.mensagem, c.mensagem);
    }
}

// Company 1; agent 3 (entity 300) and customer 5 (entity 500) of situation 1, which allows
// condition 7 ("30D"); price table 20 ('CA', lists condition 7) with product 1010 at 40.00 a
// kilo (cost 28.00); an open order 1 of 13/03/2024 with item 11: 10 kg of 1010 at 38.00.
// The user's bands: 0-5% and 5-10%; no right beyond them.
class Liberacao : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the database outlives the robot; the forms are
    // freed earlier, in TearDown.
    testing_db::TestDatabase t;
    uitest::Robot robot;
    TF_DigitacaoPedidoDetalhe* d = nullptr;
    std::string usuario;

    void SetUp() override {
        t.Database().Session().SetCompany(db::Value(1));
        // The clock is fixed at 13/03/2024 10:00, so the dates stored by the forms can be compared
        // exactly.
        robot.SetNow(core::EncodeDate(2024, 3, 13) + core::EncodeTime(10, 0, 0));
        // The employee row and the bands are tied to the user of the database connection, so its
        // name is read rather than written in the test.
        usuario = t.Scalar("SELECT USER FROM DUAL").Text();
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO UM"}});
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"FILTRO_DIGITACAO_PEDIDO", "R"},
                                          {"FILTRO_CATEGORIA_PEDIDO", 0}});
        t.Insert("KORVA.CONFIG_KORVA", {{"CODIGO_PAIS_EMPRESA", 1058}});
        // The right to go beyond the bands is not set here; the test that needs it turns it on
        // later.
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 1}, {"USERNAME", usuario},
                                          {"VISUALIZAR_PEDIDOS", 1}, {"VISUALIZAR_REGIOES", 1}});
        // Key 30, entity code 300 and representative code 3 are different on purpose of checking:
        // a form that mixes them up fails. The customer has 50, 500 and 5 in the same way.
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 30}, {"CODIGO_ENTIDADE", 300}, {"NOME", "AGENTE TRES"},
                                        {"FANTASIA", "AGENTE TRES"}});
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 50}, {"CODIGO_ENTIDADE", 500}, {"NOME", "MERCADO CINCO"},
                                        {"FANTASIA", "MERCADO CINCO"}});
        t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 3}, {"ID_ENTIDADE", 30}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 5}, {"ID_ENTIDADE", 50}, {"RAZAO_SOCIAL", "MERCADO CINCO LTDA"},
                                       {"NOME_FANTASIA", "MERCADO CINCO"}, {"CGC", "11222333000181"},
                                       {"TIPO_PESSOA", "J"}, {"SEQUENCIAL_SITUACAO_CLIENTE", 1},
                                       {"SEQUENCIAL_REGIAO_VENDA", 1}});
        t.Insert("KORVA_FIN.CLIENTE_REPRESENTANTE", {{"CODIGO_CLIENTE", 5}, {"CODIGO_REPRESENTANTE", 3}});
        t.Insert("KORVA_FIN.REGIAO_VENDA", {{"CODIGO_REGIAO_VENDA", 1}, {"DESCRICAO", "CAPITAL"}});
        t.Insert("KORVA_FIN.REGIAO_REPRESENTANTE", {{"CODIGO_REGIAO_VENDA", 1}, {"CODIGO_REPRESENTANTE", 3}});
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 10}, {"DESCRICAO", "VENDA"}, {"ATIVA", 1}});
        t.Insert("KORVA_VEN.TABELA_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 20}, {"DESCRICAO", "TABELA SUL"},
                                            {"CODIGO_EMPRESA", 1}, {"TIPO_PRECO", "CA"}});
        t.Insert("KORVA_VEN.TABELA_PRECO_REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 3}, {"SEQUENCIAL_TABELA_PRECO", 20}});
        t.Insert("KORVA_FIN.CLIENTE_TABELA_PRECO", {{"CODIGO_CLIENTE", 5}, {"SEQUENCIAL_TABELA_PRECO", 20}});
        t.Insert("KORVA_VEN.CONDICAO_PAGAMENTO",
                 {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 7}, {"CODIGO_CONDICAO_PAGAMENTO", "30D"}, {"DESCRICAO", "30 DIAS"}});
        // Condition 7 is linked twice, to the table here and to the customer's situation just
        // below. Tests that need a condition missing from the table remove or leave out only this
        // first link.
        t.Insert("KORVA_VEN.TABELA_PRECO_CONDICAO", {{"SEQUENCIAL_TABELA_PRECO", 20}, {"SEQUENCIAL_CONDICAO_PAGAMENTO", 7}});
        t.Insert("KORVA_FIN.CONDICAO_SITUACAO",
                 {{"SEQUENCIAL_SITUACAO_CLIENTE", 1}, {"SEQUENCIAL_CONDICAO_PAGAMENTO", 7}, {"PRINCIPAL", 1}});
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 1}, {"DESCRICAO", "BOLETO"}, {"TIPO", "BO"}});
        t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", 101}, {"SEQUENCIAL_PRODUTO", 101}, {"TIPO_MATERIAL", "M"}});
        // The product's key is 101 while the code users type is the text "1010"; the rows that
        // refer to the product hold the key.
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 101}, {"CODIGO_PRODUTO", "1010"},
                                       {"DESCRICAO", "PICANHA"}, {"CODIGO_MATERIAL", 101}, {"SEQUENCIAL_LINHA", 1},
                                       {"TIPO_UNIDADE_EXPEDICAO", "P"}, {"UNIDADE", "KG"}, {"PESO_LIQUIDO", 1.2},
                                       {"QUANTIDADE_CAIXA", 1}});
        // These two figures are what a release is expected to record as the previous price and the
        // previous cost.
        t.Insert("KORVA_VEN.ITEM_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 20}, {"SEQUENCIAL_PRODUTO", 101},
                                          {"VALOR", 40.0}, {"PRECO_CUSTO", 28.0}});
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 1}, {"NUMERO_PEDIDO", 1001}, {"CODIGO_EMPRESA", 1},
                                      {"CODIGO_CLIENTE", 5}, {"CODIGO_REPRESENTANTE", 3}, {"ID_ESPECIE_COBRANCA", 1},
                                      {"SEQUENCIAL_CATEGORIA_PEDIDO", 10}, {"SEQUENCIAL_TABELA_PRECO", 20},
                                      {"SEQUENCIAL_CONDICAO_PAGAMENTO", 7}, {"SEQUENCIAL_REGIAO_VENDA", 1},
                                      {"SITUACAO", "E"}, {"FECHADO", 0}, {"VALOR_TOTAL", 380},
                                      {"DATA_EMISSAO", core::EncodeDate(2024, 3, 13)}});
        // The item's 38.00 is below the table's 40.00, a 5% reduction, which the user's first band
        // still covers. Releases made from this item are later found by its key, 11.
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 11}, {"SEQUENCIAL_PEDIDO", 1},
                                           {"SEQUENCIAL_PRODUTO", 101}, {"QUANTIDADE", 10}, {"QUANTIDADE_ORIGINAL", 10},
                                           {"VALOR_UNITARIO", 38.0}, {"TIPO_UNIDADE_MEDIDA", "P"}});
        // Each band needs two rows, the band itself and its link to the user; together they allow
        // a reduction from 0 to 10%.
        for (auto [id, minimo, maximo] : {std::tuple{1, 0, 5}, {2, 5, 10}}) {
            t.Insert("KORVA_VEN.FAIXA_LIBERACAO_PRECO", {{"ID_FAIXA_LIBERACAO_PRECO", id}, {"PERCENTUAL_MINIMO", minimo},
                                                         {"PERCENTUAL_MAXIMO", maximo}, {"TIPO_FAIXA", "P"}});
            t.Insert("KORVA_VEN.FAIXA_LIBERACAO_PRECO_USER", {{"ID_FAIXA_LIBERACAO_PRECO", id}, {"USUARIO", usuario}});
        }
    }

    // The order form was created with the list form as its owner and works on the list's data set,
    // so it goes first. FreeAndNil also clears the global pointer, ready for the next test.
    void TearDown() override {
        delete d;
        ui::FreeAndNil(F_DigitacaoPedido);
    }

    // The order form on order 1, its items open.
    TF_DigitacaoPedidoDetalhe& Formulario() {
        // The list has to be shown and searched first, because the order form takes its context
        // and its current order from it. The data set is handed over before the items are
        // prepared.
        ui::CreateForm<TF_DigitacaoPedido>(ui::Application, F_DigitacaoPedido);
        F_DigitacaoPedido->Show();
        F_DigitacaoPedido->Pesquisa();
        d = new TF_DigitacaoPedidoDetalhe(F_DigitacaoPedido, pedidos::ContextoDaLista(*F_DigitacaoPedido, TF_DigitacaoPedidoDetalhe::ContextoDaEmpresa(1, false)));
        d->MainTable = F_DigitacaoPedido->MainTable;
        d->PreparaItens();
        return *d;
    }

    // Reads one number whether the database returns it as an integer or a float. NULL and a
    // missing value both come back as 0, so an expected 0 does not tell them apart; tests that
    // care about NULL read the scalar themselves.
    double Valor(const std::string& sql) {
        db::Value v = t.Scalar(sql);
        if (v.IsNull()) return 0;
        return v.IsInteger() ? static_cast<double>(v.Integer()) : v.Float();
    }
    // Meant for a single release on item 11, as the scalar takes one value.
    double Liberacao_(const std::string& coluna) {
        return Valor("SELECT " + coluna + " FROM KORVA_VEN.LIBERACAO_PRECO WHERE SEQUENCIAL_ITEM_PEDIDO = 11");
    }

    // Sets the item's price as typed in the order and releases it from the order form; `tela`
    // looks at the editor and saves or leaves it.
    void LiberaDoItem(double preco, const std::function<void(TF_LiberacaoPrecoDetalhe&)>& tela) {
        // The price is written straight to the table, past the form, so the items must be opened
        // again before the release is made. std::to_string writes 38.5 as 38.500000.
        t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = " + std::to_string(preco) +
               " WHERE SEQUENCIAL_ITEM_PEDIDO = 11");
        d->Itens()->Abre(1);
        // The handler is registered before the click because the click does not return until the
        // modal editor has closed. The cast to a reference throws if some other form turns up.
        robot.OnModal("TF_LiberacaoPrecoDetalhe",
                      [&](ui::Form& f) { tela(dynamic_cast<TF_LiberacaoPrecoDetalhe&>(f)); });
        d->btnLiberarPrecoVendaClick(d->btnLiberarPrecoVenda);
    }
};

// Follows one release from the order item to the stored row: first what the editor shows and
// locks, then, after the save, what the database holds.
TEST_F(Liberacao, DoItemOEditorVemPreenchidoETravadoEGravaDentroDaFaixa) {
    Formulario();
    LiberaDoItem(38, [&](TF_LiberacaoPrecoDetalhe& e) {
        db::Query* q = e.MainTable;
        // The order holds the representative's code 3 and the customer's code 5; the editor must
        // show the entity codes 300 and 500 beside them.
        EXPECT_EQ(q->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE")->AsInteger(), 300);
        EXPECT_EQ(q->FieldByName("CODIGO_REPRESENTANTE")->AsInteger(), 3);
        EXPECT_EQ(q->FieldByName("CODIGO_ENTIDADE_CLIENTE")->AsInteger(), 500);
        EXPECT_EQ(q->FieldByName("CODIGO_CLIENTE")->AsInteger(), 5);
        EXPECT_EQ(q->FieldByName("NUMERO_TABELA")->AsInteger(), 20);
        EXPECT_EQ(q->FieldByName("CODIGO_CONDICAO_PAGAMENTO")->AsString(), "30D");
        EXPECT_EQ(q->FieldByName("PRODUTO")->AsString(), "PICANHA");
        // The previous price is the table's 40, the released one the item's own 38; mixing up the
        // two sources would show here.
        EXPECT_DOUBLE_EQ(q->FieldByName("PRECO_ANTERIOR")->AsFloat(), 40);
        EXPECT_DOUBLE_EQ(q->FieldByName("PRECO_LIBERADO")->AsFloat(), 38);
        // Who, what and from when are the order's: only the price and the flags are open.
        for (ui::Control* c : std::initializer_list<ui::Control*>{e.DBEdit3, e.DBEdit1, e.DBEdit5, e.DBEdit6, e.DBEdit2,
                                                                  e.DBEdit9, e.DBDateEdit1, e.SpeedButton1, e.B_Novo})
            EXPECT_FALSE(c->Enabled()) << c->Name();
        EXPECT_TRUE(e.DBEdit4->Enabled());
        EXPECT_TRUE(e.DBChk_VendaLiberada->Enabled());
        robot.Click(*e.B_Grava);
    });
    // Read back by SQL rather than from the data set, which proves that the cached record was
    // really applied.
    EXPECT_DOUBLE_EQ(Liberacao_("PRECO_ANTERIOR"), 40);
    EXPECT_DOUBLE_EQ(Liberacao_("PRECO_LIBERADO"), 38);
    EXPECT_DOUBLE_EQ(Liberacao_("PRECO_CUSTO_ANTERIOR"), 28);
    EXPECT_DOUBLE_EQ(Liberacao_("CODIGO_CLIENTE"), 5);
    EXPECT_DOUBLE_EQ(Liberacao_("CODIGO_REPRESENTANTE"), 3);
    EXPECT_DOUBLE_EQ(Liberacao_("SEQUENCIAL_CONDICAO_PAGAMENTO"), 7);
    EXPECT_DOUBLE_EQ(Liberacao_("CODIGO_EMPRESA"), 1);
    // 38 under 40 is 5%, inside the first band, so the release is not marked as beyond the user's
    // bands.
    EXPECT_DOUBLE_EQ(Liberacao_("LIBERADO_PRECO_FORA_ALCADA"), 0);
    EXPECT_EQ(t.Scalar("SELECT TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') FROM KORVA_VEN.LIBERACAO_PRECO").Text(),
              "13/03/2024");
    EXPECT_EQ(t.Scalar("SELECT USUARIO FROM KORVA_VEN.LIBERACAO_PRECO").Text(), usuario);
    // Zero means the editor announced to the robot really opened; otherwise the checks inside the
    // handler would have been skipped unnoticed.
    EXPECT_EQ(robot.PendingExpectations(), 0);
}

TEST_F(Liberacao, OItemPassaATerOPrecoLiberadoParaEle) {
    Formulario();
    // 38.50 under 40.00 is 3.75%, inside the first band, so it is saved without a warning. It also
    // differs from the item's usual 38 and from the table's 40, so the price read below can only
    // come from this release.
    LiberaDoItem(38.5, [&](TF_LiberacaoPrecoDetalhe& e) { robot.Click(*e.B_Grava); });
    // The item's price band (what the item window prices with) gives the release made for
    // this very item.
    const db::Value liberado = t.Scalar(
        "SELECT PRECO_LIBERADO FROM TABLE(KORVA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(20, 101, 1, 5, 7, "
        "TO_DATE('13/03/2024','DD/MM/YYYY'), 1, 1, 3, 1, NULL, 10, 0, 11, 0))");
    // The value may arrive as an integer or a float, and both are brought to double before
    // comparing.
    EXPECT_DOUBLE_EQ(liberado.IsInteger() ? double(liberado.Integer()) : liberado.Float(), 38.5);
}

TEST_F(Liberacao, ForaDasFaixasAvisaAntesRecusaSemDireitoEGravaMarcadaComDireito) {
    Formulario();
    // 30.00 under 40.00 is 25%: beyond both bands.
    robot.ExpectMessage(ui::mtWarning, "Usuário não tem permissão de liberação de preço de 25%");
    // The same text is expected twice: once as the early warning of the editor and once from the
    // refused save.
    robot.ExpectMessage(ui::mtWarning, "Usuário não tem permissão de liberação de preço de 25%");
    LiberaDoItem(30, [&](TF_LiberacaoPrecoDetalhe& e) {
        robot.Click(*e.B_Grava);
        // A refused save leaves the new record in Insert, still open to correction, so the test
        // cancels it before leaving the editor.
        EXPECT_EQ(e.MainTable->State(), db::DataSetState::Insert);
        e.MainTable->Cancel();
        robot.Click(*e.B_Sair);
    });
    // Neither the refused attempt nor the cancelled record may leave a row behind.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.LIBERACAO_PRECO"), 0);
    EXPECT_EQ(robot.PendingExpectations(), 0);

    // With the right turned on, the same 25% is accepted. No message is announced this time, and
    // the stored row must carry the out-of-band mark.
    t.Exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_PREC_FORA_FX_LIBERACAO = 1");
    LiberaDoItem(30, [&](TF_LiberacaoPrecoDetalhe& e) { robot.Click(*e.B_Grava); });
    EXPECT_DOUBLE_EQ(Liberacao_("PRECO_LIBERADO"), 30);
    EXPECT_DOUBLE_EQ(Liberacao_("LIBERADO_PRECO_FORA_ALCADA"), 1);
}

TEST_F(Liberacao, UmaLiberacaoGravadaEAbertaDeNovoSoMudaPrecoEMarcas) {
    Formulario();
    // The first release sets the scene: previous price 40, released price 38, tied to item 11.
    LiberaDoItem(38, [&](TF_LiberacaoPrecoDetalhe& e) { robot.Click(*e.B_Grava); });
    // An assertion that stops the test, since without the saved release the second part would
    // check a new one.
    ASSERT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.LIBERACAO_PRECO"), 1);
    // Someone changed the table's price meanwhile: the saved release keeps its previous price
    // and the item's new price replaces the released one.
    t.Exec("UPDATE KORVA_VEN.ITEM_PRECO SET VALOR = 41");
    LiberaDoItem(37, [&](TF_LiberacaoPrecoDetalhe& e) {
        // Edit instead of Insert shows that the item's existing release was found and reopened,
        // not duplicated.
        EXPECT_EQ(e.MainTable->State(), db::DataSetState::Edit);
        EXPECT_DOUBLE_EQ(e.MainTable->FieldByName("PRECO_LIBERADO")->AsFloat(), 37);
        EXPECT_FALSE(e.DBEdit2->Enabled());
        robot.Click(*e.B_Grava);
    });
    // Still one row: the second save changed the first release.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.LIBERACAO_PRECO"), 1);
    EXPECT_DOUBLE_EQ(Liberacao_("PRECO_LIBERADO"), 37);
    // 37 is 7.5% under 40 and about 9.8% under the new 41, within the second band either way. Only
    // this stored 40 shows that the previous price was kept.
    EXPECT_DOUBLE_EQ(Liberacao_("PRECO_ANTERIOR"), 40);
}

// A remaining mix quantity above zero stops the release with an error. No editor is announced to
// the robot, as the refusal comes before one opens.
TEST_F(Liberacao, RestanteDoMixImpedeALiberacao) {
    Formulario();
    // The 2 is set on the order in memory and is not posted; the button reads it from the form's
    // data set.
    d->MainTable->Edit();
    d->MainTable->FieldByName("RESTANTE_MIX_PRODUTO")->SetAsFloat(2);
    robot.ExpectMessage(ui::mtError,
                        "Não é permitido lançar Liberação de Preço enquanto a quantidade restante for maior que zero");
    d->btnLiberarPrecoVendaClick(d->btnLiberarPrecoVenda);
    EXPECT_EQ(robot.PendingExpectations(), 0);
}

// The list's save rules on releases typed straight into its data set.
class RegrasLiberacao : public Liberacao {
protected:
    // The list is used without its window, so its rules on post can be tested apart from the
    // editor's early checks and locks.
    std::unique_ptr<TF_LiberacaoPreco> lista;

    // The base set-up comes first, because the list searches the rows it inserts; the company is
    // chosen before that search.
    void SetUp() override {
        Liberacao::SetUp();
        lista.reset(new TF_LiberacaoPreco(ui::Application));
        lista->SelecionaEmpresa(1);
        lista->B_LocalizaClick(lista->B_Localiza);
    }
    void TearDown() override {
        // The list is freed while the database of the base fixture still exists, and before the
        // other forms go.
        lista.reset();
        Liberacao::TearDown();
    }
    // A new release of 1010 on table 20 for customer 5 by agent 3, posted and applied.
    void Grava(double liberado, double quantidade = 0, double condicao = 7, double anteriorMostrado = 0) {
        // A zero argument means the field is not set at all: no quantity, no condition, or no
        // previous price shown. Condition 7 is used unless the caller says otherwise.
        db::Query* q = lista->MainTable;
        q->Insert();
        // Stands for a previous price left on screen by the editor; the save is expected to
        // replace it with the table's own.
        if (anteriorMostrado) q->FieldByName("PRECO_ANTERIOR")->SetAsFloat(anteriorMostrado);
        for (auto [campo, valor] : {std::pair{"CODIGO_CLIENTE", 5.0}, {"CODIGO_ENTIDADE_CLIENTE", 500.0},
                                    {"CODIGO_REPRESENTANTE", 3.0}, {"CODIGO_ENTIDADE_REPRESENTANTE", 300.0},
                                    {"SEQUENCIAL_TABELA_PRECO", 20.0}, {"NUMERO_TABELA", 20.0},
                                    {"SEQUENCIAL_PRODUTO", 101.0}, {"PRECO_LIBERADO", liberado}})
            q->FieldByName(campo)->SetAsFloat(valor);
        if (condicao) q->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->SetAsInteger(condicao);
        if (quantidade) q->FieldByName("PESO_MINIMO_LIBERACAO")->SetAsFloat(quantidade);
        // What the table exit sets from the table chosen.
        q->FieldByName("VARIACAO_UNIDADE_VENDIDA")->SetAsFloat(
            Valor("SELECT NVL(VARIACAO_UNIDADE_VENDIDA, 0) FROM KORVA_VEN.TABELA_PRECO WHERE SEQUENCIAL_TABELA_PRECO = 20"));
        // The post runs the list's save rules; a refusal shows its message and aborts. Catching
        // only EAbort lets a database error fail the test, and the cancel takes the data set out
        // of Insert so that the next call starts from a clean state.
        try {
            q->Post();
            // Sends the cached release to the database; CommitUpdates then clears the cache, so a
            // later call does not send it again.
            q->ApplyUpdates();
            q->CommitUpdates();
        } catch (const core::EAbort&) {
            q->Cancel();
        }
    }
    // The highest key is the newest release, which matters in tests that save several. With no
    // release at all it gives 0.
    double Ultima(const std::string& coluna) {
        return Valor("SELECT " + coluna + " FROM KORVA_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = "
                     "(SELECT MAX(ID_LIBERACAO_PRECO) FROM KORVA_VEN.LIBERACAO_PRECO)");
    }
};

TEST_F(RegrasLiberacao, OPrecoAnteriorEODaPropriaTabelaMesmoQueOEditorMostreOutro) {
    // The editor showed 30 as the previous price (another table's): judged against it,
    // nothing would be below the table; against its own table's 40.00 it is 25%.
    robot.ExpectMessage(ui::mtWarning, "Usuário não tem permissão de liberação de preço de 25%");
    // The last argument puts 30 as the price shown, equal to the released one. A rule that trusted
    // it would see no reduction and save the row; the right answer is 10 off 40, which is 25%.
    Grava(30, 0, 7, 30);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.LIBERACAO_PRECO"), 0);
    // No previous price is given here, so the stored 40 and 28 must come from the table's own
    // item. 39 is 2.5% below and passes.
    Grava(39);
    EXPECT_DOUBLE_EQ(Ultima("PRECO_ANTERIOR"), 40);
    EXPECT_DOUBLE_EQ(Ultima("PRECO_CUSTO_ANTERIOR"), 28);
    EXPECT_EQ(robot.PendingExpectations(), 0);
}

TEST_F(RegrasLiberacao, TabelaUNLimpaACondicaoEOutraExigeACondicaoDaSituacao) {
    // 'CA' without the condition listed: refused.
    t.Exec("DELETE FROM KORVA_VEN.TABELA_PRECO_CONDICAO");
    robot.ExpectMessage(ui::mtWarning, "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !");
    // Released at the table's own 40, there is no reduction to judge, so the refusal can only come
    // from the condition.
    Grava(40);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.LIBERACAO_PRECO"), 0);
    // 'UN': any condition is cleared, whatever was chosen.
    t.Exec("UPDATE KORVA_VEN.TABELA_PRECO SET TIPO_PRECO = 'UN'");
    // The same call as before now succeeds; just the table's type has changed, and the condition
    // is still not listed for it.
    Grava(40);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.LIBERACAO_PRECO"), 1);
    // The scalar is tested directly, as Valor would turn NULL into 0. The release was typed with
    // condition 7, so an empty column proves that the save cleared it.
    EXPECT_TRUE(t.Scalar("SELECT SEQUENCIAL_CONDICAO_PAGAMENTO FROM KORVA_VEN.LIBERACAO_PRECO").IsNull());
    EXPECT_EQ(robot.PendingExpectations(), 0);
}

TEST_F(RegrasLiberacao, TabelaPorQuantidadeExigeAQuantidadeETomaOPrecoDaFaixa) {
    // Bands up to 10 and 20 and an open third: each adds its amount to the price.
    t.Exec("UPDATE KORVA_VEN.TABELA_PRECO SET VARIACAO_UNIDADE_VENDIDA = 1");
    // The fields set both the limits of the bands and the amount each adds to the 40.00; a
    // negative amount lowers it.
    t.Exec("UPDATE KORVA_VEN.ITEM_PRECO SET FAIXA1 = 10, FAIXA2 = 20, VLR_DESCONTO_FAIXA = 1.5, "
           "VLR_DESCONTO_FAIXA2 = -0.5, VLR_DESCONTO_FAIXA3 = -2");
    robot.ExpectMessage(ui::mtError,
                        "A Tabela de Preço informada exige que seja informado a Quantidade Prevista. Por favor verifique.");
    // No quantity is given, so the save cannot choose a band and must refuse.
    Grava(45);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.LIBERACAO_PRECO"), 0);
    // The one message is checked off before the loop, whose saves are expected to pass in silence.
    EXPECT_EQ(robot.PendingExpectations(), 0);
    // Quantity 25 stays in band 2: the band after an empty limit has no upper end.
    for (auto [quantidade, anterior] : {std::pair{5.0, 41.5}, {15.0, 39.5}, {25.0, 39.5}}) {
        SCOPED_TRACE(quantidade);
        // 45 is above the price of every band used here, so the user's bands never come into play
        // and only the previous price is at stake.
        Grava(45, quantidade);
        // Quantity 5 is within the first limit of 10 and gives 40 + 1.5 = 41.5; quantity 15 is
        // past it but under 20 and gives 40 - 0.5 = 39.5.
        EXPECT_DOUBLE_EQ(Ultima("PRECO_ANTERIOR"), anterior);
        EXPECT_DOUBLE_EQ(Ultima("PESO_MINIMO_LIBERACAO"), quantidade);
    }
}

TEST_F(RegrasLiberacao, ACondicaoSomaSeuAcrescimoETiraSeuLimiteDeDesconto) {
    // +2.5% rounded to one decimal (1.0) and -1.25% (0.5): 40 + 1 - 0.5.
    t.Exec("UPDATE KORVA_VEN.TABELA_PRECO_CONDICAO SET ACRESCIMO = 2.5, LIMITE_DESCONTO = 1.25, PRECISAO = 1");
    // 41 is above the resulting 40.50, so there is no reduction to refuse and the test sees just
    // the adjusted previous price.
    Grava(41);
    EXPECT_DOUBLE_EQ(Ultima("PRECO_ANTERIOR"), 40.5);
}

// Goes from the order form's button through the editor to the stored row: the origin and the
// customer come from the order, the other starting values from the request list.
TEST_F(Liberacao, SolicitacaoDeCreditoDoPedidoFicaPendenteComOrigemPD) {
    Formulario();
    robot.OnModal("TF_Solicita_Alteracao_Limite_Credito_Detalhe", [&](ui::Form& f) {
        auto& e = dynamic_cast<TF_Solicita_Alteracao_Limite_Credito_Detalhe&>(f);
        // The text is looked up from the code "PD" when the editor is shown, replacing the
        // "Manual" that the list gives to new records.
        EXPECT_EQ(e.DBT_Origem->Caption(), "Pedido Desktop");
        EXPECT_EQ(e.DBT_Situacao->Caption(), "Pendente");
        EXPECT_EQ(e.DBT_Situacao->Font().Color, ui::clRed);
        // Nobody typed the customer's code, so this name shows that the editor ran the customer
        // look-up on its own.
        EXPECT_EQ(e.DBT_RazaoSocial->Caption(), "MERCADO CINCO LTDA");
        // The customer is of person type "J", which also selects the company labels.
        EXPECT_EQ(e.lblCNPJ->Caption(), "CNPJ ");
        EXPECT_FALSE(e.DBT_Rede1->Visible());  // no head office
        // The customer is the order's, so its box must be locked; only the request itself is left
        // to fill in.
        EXPECT_FALSE(e.DBE_Codigo->Enabled());
        robot.Replace(*e.DBE_LimiteSolicitado, "15000");
        robot.Replace(*e.DBM_Motivo, "AUMENTO DE COMPRAS");
        robot.Click(*e.B_Grava);
    });
    d->B_SolicitaCreditoClick(d->B_SolicitaCredito);
    // Exactly one row: the save has applied the request, and has not sent it twice.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_FIN.LIMITE_SOLICITACAO"), 1);
    // The customer's own code, 5, not its entity code, 500.
    EXPECT_EQ(Valor("SELECT CODIGO_CLIENTE FROM KORVA_FIN.LIMITE_SOLICITACAO"), 5);
    EXPECT_EQ(Valor("SELECT VALOR_SOLICITADO FROM KORVA_FIN.LIMITE_SOLICITACAO"), 15000);
    // One string checks four columns: "P" for the pending situation, "PD" for the origin, then the
    // user and the reason typed.
    EXPECT_EQ(t.Scalar("SELECT SITUACAO || ORIGEM || USUARIO || MOTIVO FROM KORVA_FIN.LIMITE_SOLICITACAO").Text(),
              "PPD" + usuario + "AUMENTO DE COMPRAS");
    // The request takes the server's time, which the robot's fixed clock decides here; seconds are
    // left out of the comparison.
    EXPECT_EQ(t.Scalar("SELECT TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI') FROM KORVA_FIN.LIMITE_SOLICITACAO").Text(),
              "13/03/2024 10:00");
}

// The editor's searches list what the codes they are bound to allow: every representative by
// its trade name; the customers of the release's representative (all of them without one);
// its tables (of the company only when tables are kept per company); the conditions of the
// customer's situation the table takes; the table's products.
TEST_F(RegrasLiberacao, AsPesquisasDoEditorListamOQueSeusCodigosPermitem) {
    // Agent 4 (entity 400) with its customer 6 (entity 600), its table 21 of company 2 with
    // product 2020, and condition 8 of customer 5's situation that table 20 does not list.
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 40}, {"CODIGO_ENTIDADE", 400}, {"NOME", "AGENTE QUATRO"},
                                    {"FANTASIA", "QUATRO"}});
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 60}, {"CODIGO_ENTIDADE", 600}, {"NOME", "EMPORIO SEIS"},
                                    {"FANTASIA", "EMPORIO SEIS"}});
    t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 4}, {"ID_ENTIDADE", 40}});
    t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 6}, {"ID_ENTIDADE", 60}, {"RAZAO_SOCIAL", "EMPORIO SEIS LTDA"},
                                   {"NOME_FANTASIA", "EMPORIO SEIS"}, {"CGC", "22333444000155"}});
    t.Insert("KORVA_FIN.CLIENTE_REPRESENTANTE", {{"CODIGO_CLIENTE", 6}, {"CODIGO_REPRESENTANTE", 4}});
    t.Insert("KORVA_VEN.TABELA_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 21}, {"DESCRICAO", "TABELA NORTE"},
                                        {"CODIGO_EMPRESA", 2}, {"TIPO_PRECO", "UN"}, {"CANCELADO", 0}});
    t.Insert("KORVA_VEN.TABELA_PRECO_REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 4}, {"SEQUENCIAL_TABELA_PRECO", 21}});
    // Table 21 is linked to agent 3 as well, so company is what separates it from table 20 once
    // tables are kept per company.
    t.Insert("KORVA_VEN.TABELA_PRECO_REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 3}, {"SEQUENCIAL_TABELA_PRECO", 21}});
    // The base set-up leaves CANCELADO empty on table 20; with 0 on both, the two tables do not
    // differ in this column.
    t.Exec("UPDATE KORVA_VEN.TABELA_PRECO SET CANCELADO = 0 WHERE SEQUENCIAL_TABELA_PRECO = 20");
    // Product 2020 is priced only in table 21 and 1010 only in table 20, so the product search
    // shows which table it was bound to.
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 202}, {"CODIGO_PRODUTO", "2020"}, {"DESCRICAO", "LINGUICA"}});
    t.Insert("KORVA_VEN.ITEM_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 21}, {"SEQUENCIAL_PRODUTO", 202}, {"VALOR", 20.0}});
    t.Insert("KORVA_VEN.CONDICAO_PAGAMENTO",
             {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 8}, {"CODIGO_CONDICAO_PAGAMENTO", "60D"}, {"DESCRICAO", "60 DIAS"}});
    // Condition 8 belongs to the customer's situation but is not linked to table 20; a search that
    // ignored the table would list "60 DIAS" too.
    t.Insert("KORVA_FIN.CONDICAO_SITUACAO", {{"SEQUENCIAL_SITUACAO_CLIENTE", 1}, {"SEQUENCIAL_CONDICAO_PAGAMENTO", 8}});
    using Linhas = std::vector<std::string>;
    // The rows a search button lists (its title row first), each as "a|b|..."; left cancelled.
    // A statement without an order of its own is compared sorted.
    auto listadas = [&](ui::Control& botao, bool ordena = true) {
        Linhas linhas;
        // Filled by reference while the click below waits on the dialog, so the rows are complete
        // when the click returns.
        robot.OnModal("TF_PesquisaGlobal5", [&](ui::Form& p) {
            for (const auto& l : robot.Get<ui::DBGrid>(p, "DBGrid1").ExportRows()) {
                std::string texto;
                for (const auto& c : l) texto += (texto.empty() ? "" : "|") + c;
                linhas.push_back(texto);
            }
            // Cancelling brings no value back, so the release's codes change only where a test
            // step sets them.
            robot.Click(robot.Get(p, "B_Cancela"));
        });
        robot.Click(botao);
        // The first row holds the column titles and stays in place; the guard covers an empty
        // list, where begin() + 1 would be out of range.
        if (ordena && !linhas.empty()) std::sort(linhas.begin() + 1, linhas.end());
        return linhas;
    };
    // Opens the list's editor on a new release, runs the steps inside it and throws the record
    // away, so the searches can be tried without saving anything.
    auto editor = [&](const std::function<void(TF_LiberacaoPrecoDetalhe&)>& passos) {
        robot.OnModal("TF_LiberacaoPrecoDetalhe", [&](ui::Form& f) {
            auto& e = dynamic_cast<TF_LiberacaoPrecoDetalhe&>(f);
            passos(e);
            // Cancelled before leaving, so the editor closes with no pending record.
            e.MainTable->Cancel();
            robot.Click(*e.B_Sair);
        });
        lista->Detalhe()->NovoRegistro(lista->MainTable);
    };
    editor([&](TF_LiberacaoPrecoDetalhe& e) {
        // Every representative appears, also before one is chosen on the release.
        EXPECT_EQ(listadas(*e.SpeedButton2), (Linhas{"Código|Nome Fantasia", "300|AGENTE TRES", "400|QUATRO"}));
        EXPECT_EQ(listadas(*e.SpeedButton8, false), (Linhas{"Código|Fantasia|Razão Social|CNPJ",
                                                  "600|EMPORIO SEIS|EMPORIO SEIS LTDA|22333444000155",
                                                  "500|MERCADO CINCO|MERCADO CINCO LTDA|11222333000181"}));
        // Set on the field itself, not typed, so the codes the searches are bound to change
        // without the edit's exit rules running.
        e.MainTable->FieldByName("CODIGO_REPRESENTANTE")->SetAsInteger(3);
        EXPECT_EQ(listadas(*e.SpeedButton8, false),
                  (Linhas{"Código|Fantasia|Razão Social|CNPJ", "500|MERCADO CINCO|MERCADO CINCO LTDA|11222333000181"}));
        // Tables are not kept per company yet, so table 21 of company 2 is listed for agent 3
        // beside table 20.
        EXPECT_EQ(listadas(*e.SpeedButton3), (Linhas{"Número Tabela|Descrição", "20|TABELA SUL", "21|TABELA NORTE"}));
        // The condition search needs both the customer, for its situation, and the table, so the
        // two are set before it is opened.
        e.MainTable->FieldByName("CODIGO_CLIENTE")->SetAsInteger(5);
        e.MainTable->FieldByName("SEQUENCIAL_TABELA_PRECO")->SetAsInteger(20);
        EXPECT_EQ(listadas(*e.SpeedButton4), (Linhas{"Descrição|Código", "30 DIAS|30D"}));
        EXPECT_EQ(listadas(*e.SpeedButton1), (Linhas{"Código|Descrição", "1010|PICANHA"}));
        // Changing just the table swaps the whole product list, from 1010 to 2020.
        e.MainTable->FieldByName("SEQUENCIAL_TABELA_PRECO")->SetAsInteger(21);
        EXPECT_EQ(listadas(*e.SpeedButton1), (Linhas{"Código|Descrição", "2020|LINGUICA"}));
    });
    // Tables kept per company: only the representative's tables of the release's company.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET TABELA_PRECO_DESCENTRALIZADA = 1");
    // The list is searched again after the parameter changes, before the next editor is opened.
    lista->B_LocalizaClick(lista->B_Localiza);
    editor([&](TF_LiberacaoPrecoDetalhe& e) {
        e.MainTable->FieldByName("CODIGO_REPRESENTANTE")->SetAsInteger(3);
        // The agent is the same as before and still linked to both tables; table 21 drops out
        // because it belongs to company 2 and the release to company 1.
        EXPECT_EQ(listadas(*e.SpeedButton3), (Linhas{"Número Tabela|Descrição", "20|TABELA SUL"}));
    });
}

}  // namespace
