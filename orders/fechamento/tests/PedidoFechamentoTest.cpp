// Closing and reopening an order on the order form: every refusal of each, the automatic
// close, the release of an unconsulted order with its login and reason, "&Calcular", and
// the colour of the situation.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "orders/fechamento/PedidoFechamento.h"
#include "orders/pedido/ContextoDaLista.h"
#include "orders/lista/U_DigitacaoPedido.h"
#include "orders/pedido/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_MotivoSintegra.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Errors.h"
#include "platform/db/Routines.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/U_Login_Confirmacao.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

// The match is exact, letter case included: "Pendente" gives RGB(30, 144, 255), while "pendente"
// gives no colour at all, which means the label keeps the one it has. CorSituacao needs neither
// database nor form, so this test runs without the fixture below.
TEST(PedidoFechamento, CorDeCadaSituacao) {
    struct Caso {
        const char* situacao;
        std::optional<ui::TColor> cor;
    } casos[] = {
        {"Pendente", ui::RGB(30, 144, 255)}, {"Incompleto", ui::RGB(255, 0, 0)},
        {"Em Expedição", ui::RGB(60, 179, 113)}, {"Expedido", ui::RGB(0, 128, 0)},
        {"Aprovado", ui::RGB(0, 0, 255)},   {"Cancelado", ui::RGB(140, 0, 140)},
        {"Faturado", ui::RGB(128, 128, 128)}, {"Reprovado", ui::RGB(255, 111, 40)},
        {"", std::nullopt},                  {"pendente", std::nullopt},
    };
    for (const auto& c : casos) {
        // EXPECT_EQ does not stop the loop, so several rows can fail in one run; the trace adds
        // the row's situation to each failure.
        SCOPED_TRACE(c.situacao);
        EXPECT_EQ(pedidos::CorSituacao(c.situacao), c.cor);
    }
}

// One open order (key 1, number 1001) of customer 5 by agent 3 with two weight items of
// product 70: 12.5 kg at 20.00 and 7.25 kg at 31.40 (250.00 + 227.65 = 477.65). The clerk
// may reopen orders; the header's save rules are left to their own tests.
class Fechamento : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the database declared first outlives the robot.
    // The forms are gone before either of them, because TearDown runs ahead of the destructors.
    testing_db::TestDatabase t;
    uitest::Robot robot;
    // Owned by the fixture: Formulario creates it and TearDown deletes it. A test that opens the
    // form more than once must delete it and set it back to nullptr between rounds, or the earlier
    // form leaks or is deleted twice.
    TF_DigitacaoPedidoDetalhe* d = nullptr;

    void SetUp() override {
        t.Database().Session().SetCompany(db::Value(1));
        // The clock stands at 10:00 on 13 March 2024, the same day as the order's issue date, so
        // nothing that compares the two depends on the day the tests run.
        robot.SetNow(core::EncodeDate(2024, 3, 13) + core::EncodeTime(10, 0, 0));
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO UM"}});
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"TIPO_NOME_CLIENTE", "R"}});
        // The user name is read from the connection, so this row belongs to the user running the
        // tests whatever the account is called. Tests take a right away by updating this row.
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 1},
                                          {"USERNAME", t.Scalar("SELECT USER FROM DUAL").Text()},
                                          {"VISUALIZAR_PEDIDOS", 1},
                                          {"PERMITE_REABRIR_PEDIDO", 1},
                                          {"LIBERA_PEDIDO_SEM_SINTEGRA", 1}});
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO",
                 {{"SEQUENCIAL_CATEGORIA_PEDIDO", 10}, {"DESCRICAO", "VENDA"}, {"ATIVA", 1}});
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 50}, {"CODIGO_ENTIDADE", 500}, {"NOME", "MERCADO CINCO"}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 5}, {"ID_ENTIDADE", 50}, {"RAZAO_SOCIAL", "MERCADO CINCO LTDA"}});
        // The order starts on species 1. Species 3 has type 'CT' and is used by the card case of
        // the reopen: a card situation refuses the reopen with species 3 and not with species 1.
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 1}, {"DESCRICAO", "BOLETO"}, {"TIPO", "CO"}});
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 3}, {"DESCRICAO", "CARTAO"}, {"TIPO", "CT"}});
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 70},
                                       {"CODIGO_PRODUTO", "0202"},
                                       {"DESCRICAO", "CONTRAFILE"},
                                       {"UNIDADE", "KG"},
                                       {"PESO_LIQUIDO", 1.0}});
        t.Insert("KORVA_VEN.TABELA_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 20},
                                            {"DESCRICAO", "TABELA SUL"},
                                            {"CODIGO_EMPRESA", 1},
                                            {"TIPO_QTDE_NEGOCIADA", "P"},
                                            {"VARIACAO_UNIDADE_VENDIDA", 0}});
        // SEQUENCIAL_ROMANEIO is not set, so the order starts in no load list. REVALIDAR_PEDIDO is
        // not set either, and for that reason checks made before any close or reopen through the
        // form read it with NVL(..., 0).
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 1},
                                      {"NUMERO_PEDIDO", 1001},
                                      {"CODIGO_EMPRESA", 1},
                                      {"CODIGO_CLIENTE", 5},
                                      {"CODIGO_REPRESENTANTE", 3},
                                      {"ID_ESPECIE_COBRANCA", 1},
                                      {"SEQUENCIAL_CATEGORIA_PEDIDO", 10},
                                      {"SEQUENCIAL_TABELA_PRECO", 20},
                                      {"SITUACAO", "E"},
                                      {"SITUACAO_SINTEGRA", "H"},
                                      {"FECHADO", 0},
                                      {"DATA_EMISSAO", core::EncodeDate(2024, 3, 13)}});
        // Together the two items weigh 12.5 + 7.25 = 19.75 kg, the total that later tests compare
        // with foreseen quantities of 20 and 30.
        Item(11, 12.5, 20.0);
        Item(12, 7.25, 31.4);
    }

    // The detail form goes first because its MainTable is the list form's own table. In tests that
    // open no form `d` is still null, and deleting a null pointer does nothing.
    void TearDown() override {
        delete d;
        ui::FreeAndNil(F_DigitacaoPedido);
    }

    // Writes straight to the table, past the form and its rules, always on order 1 and product 70.
    // That is how a case can hold an item with price 0, and how the loops rebuild the two standard
    // items.
    void Item(int chave, double quantidade, double preco) {
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", chave},
                                           {"SEQUENCIAL_PEDIDO", 1},
                                           {"SEQUENCIAL_PRODUTO", 70},
                                           {"QUANTIDADE", quantidade},
                                           {"VALOR_UNITARIO", preco},
                                           {"TIPO_UNIDADE_MEDIDA", "P"},
                                           {"EXPEDIDO", 0}});
    }

    std::string Texto(const std::string& sql) { return t.Scalar(sql).Text(); }
    // Reads the database row and not the form's dataset, so it shows what was really written. The
    // trailing || '' turns the result into text, and several columns can be joined in one call:
    // "FECHADO || '/' || REVALIDAR_PEDIDO" gives "1/0". In Oracle a null joins as nothing, so
    // callers use NVL where a null has to be visible.
    std::string Pedido(const char* colunas) {
        return Texto(std::string("SELECT ") + colunas + " || '' FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1");
    }

    // The form over the list's row of the order, in edit as a change leaves it.
    TF_DigitacaoPedidoDetalhe& Formulario() {
        // The steps of opening the detail form are called by hand here, with no modal loop, so a
        // test keeps control and can call the form's methods one by one. Tests that need the form
        // as a user opens it click B_Altera on the list instead.
        ui::CreateForm<TF_DigitacaoPedido>(ui::Application, F_DigitacaoPedido);
        F_DigitacaoPedido->Show();
        F_DigitacaoPedido->Pesquisa();
        // The detail form works on the table's current row. One row found means that row is order
        // 1, also in the test that adds a derived order 2.
        EXPECT_EQ(F_DigitacaoPedido->MainTable->RecordCount(), 1);
        // With the header's save rules off, this sparsely filled order can be saved, so a refusal
        // seen in these tests comes from the close itself or from the database.
        F_DigitacaoPedido->validarGravacaoPedido = false;
        d = new TF_DigitacaoPedidoDetalhe(F_DigitacaoPedido, pedidos::ContextoDaLista(*F_DigitacaoPedido, TF_DigitacaoPedidoDetalhe::ContextoDaEmpresa(1, false)));
        // Both forms share one dataset: a field set through f.MainTable is also changed for the
        // list, and the edit started below is the list's edit too.
        d->MainTable = F_DigitacaoPedido->MainTable;
        d->PreparaItens();
        d->ConfiguraAbasCategoria();
        // ValidaFecharAutomatico compares this key with the current row and leaves the order alone
        // when they differ, so it has to hold the key of the order on screen.
        d->pedidoMostrado = 1;
        // Sets the close button's caption from the order as loaded: "&Fechar" for an open one,
        // "&Reabrir" for a closed one. It does not follow later changes by itself; tests that turn
        // on the product-mix flag call it again.
        d->atualizaEstadoFechamento();
        d->MainTable->Edit();
        return *d;
    }

    // One button both closes and reopens, depending on the order's state. Its handler is called
    // directly, so an exception it throws arrives at the test's EXPECT_THROW.
    void Clica(TF_DigitacaoPedidoDetalhe& f) { f.B_FecharPedidoClick(f.B_FecharPedido); }
};

// Each case spoils one thing in an order that could otherwise be closed. The first three are
// refused by the form with a message and an EAbort; the last two pass the form's checks and are
// refused by the database's validation.
TEST_F(Fechamento, FecharValidaNoBancoEFechaORecusadoNaoMudaNada) {
    struct Caso {
        const char* nome;
        // Runs once the form is open, so a case can change either the form's dataset or the table
        // underneath it.
        std::function<void(TF_DigitacaoPedidoDetalhe&)> prepara;
        const char* mensagem;  // empty: the database's validation refuses
    } casos[] = {
        {"remessa sem cliente",
         [](TF_DigitacaoPedidoDetalhe& f) { f.tsRemessa->SetTabVisible(true); },
         "Atenção! É necessário informar o Cliente na aba Remessa por Conta e Ordem. Por favor verifique."},
        {"sem itens",
         [this](TF_DigitacaoPedidoDetalhe&) { t.Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO"); },
         "Atenção! É Necessário informar os itens do pedido."},
        {"quantidade prevista do mix não atingida",
         [](TF_DigitacaoPedidoDetalhe& f) {
             // The foreseen quantity is a matter of product-mix orders, switched on here through
             // the list form. With 20 foreseen and 12.5 + 7.25 = 19.75 ordered, the close stops
             // 0.25 short.
             F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto = true;
             f.MainTable->FieldByName("QUANTIDADE_PREVISTA")->SetAsFloat(20);  // 19.75 ordered
         },
         "Atenção! O Total de itens do Pedido não atingiu a quantidade Prevista! Ajuste a Quantidade Prevista para "
         "realizar o Fechamento do Pedido!"},
        {"item sem preço", [this](TF_DigitacaoPedidoDetalhe&) { Item(13, 1, 0); }, ""},
        {"cliente bloqueado pela consulta",
         [](TF_DigitacaoPedidoDetalhe& f) { f.MainTable->FieldByName("SITUACAO_SINTEGRA")->SetAsString("B"); }, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto& f = Formulario();
        c.prepara(f);
        // A case with a message must show that box and then abort. In the others the database's
        // error has to pass through the click handler as EDatabaseError, not be swallowed or
        // turned into an abort.
        if (*c.mensagem) {
            robot.ExpectMessage(c.mensagem);
            EXPECT_THROW(Clica(f), core::EAbort);
        } else {
            EXPECT_THROW(Clica(f), db::EDatabaseError);
        }
        // Being refused must leave no half-closed state: the row is open, the button still offers
        // the close, and FechandoPedido is false again although the handler was left by an
        // exception.
        EXPECT_EQ(Pedido("FECHADO"), "0");
        EXPECT_EQ(f.B_FecharPedido->Caption(), "&Fechar");
        EXPECT_FALSE(f.FechandoPedido);
        // An expectation left over from this case would otherwise be waiting in the next one and
        // could match the wrong box.
        robot.ForgetExpectations();
        delete d;
        // The next call of Formulario assigns a new form to `d`; after the last case the null
        // keeps TearDown from deleting this one a second time.
        d = nullptr;
        ui::FreeAndNil(F_DigitacaoPedido);
        // One case empties the item table and another adds item 13, so the items are rebuilt from
        // nothing instead of being repaired case by case.
        t.Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO");
        Item(11, 12.5, 20.0);
        Item(12, 7.25, 31.4);
        // The header is saved before the close makes its checks, so a refused case can leave its
        // 'B' or its foreseen 20 in the row. Either would make a later case fail for the wrong
        // reason.
        t.Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO_SINTEGRA = 'H', QUANTIDADE_PREVISTA = NULL");
    }
}


// Follows one order through a full cycle, closed and then reopened by the same button, checking
// the row, the caption, the situation and the locked controls after each click.
TEST_F(Fechamento, FecharGravaOCabecalhoFechaEBloqueiaOFormulario) {
    auto& f = Formulario();
    // A delivery date typed while "Data Entrega" is unticked does not survive the close.
    f.MainTable->FieldByName("DATA_ENTREGA")->SetAsDateTime(core::EncodeDate(2024, 3, 20));
    f.CheckBox1->SetChecked(false);
    // The date is put back after the box is unticked, so the empty column found below is the work
    // of the save within the close and not merely of the click on the box.
    f.MainTable->FieldByName("DATA_ENTREGA")->SetAsDateTime(core::EncodeDate(2024, 3, 20));
    // Typed in the form and not saved by the test: finding "OC-77" in the row afterwards proves
    // that the close saves the header first.
    f.MainTable->FieldByName("PEDIDO_CLIENTE")->SetAsString("OC-77");
    Clica(f);
    // REVALIDAR_PEDIDO is read without NVL, so a real 0 is required here; a null would give
    // "1//OC-77".
    EXPECT_EQ(Pedido("FECHADO || '/' || REVALIDAR_PEDIDO || '/' || PEDIDO_CLIENTE"), "1/0/OC-77");
    EXPECT_EQ(Pedido("NVL(TO_CHAR(DATA_ENTREGA), 'vazia')"), "vazia");
    EXPECT_EQ(f.B_FecharPedido->Caption(), "&Reabrir");
    EXPECT_TRUE(f.B_FecharPedido->Enabled());
    // In these tests exibeMensagem goes together with B_Grava: both off while the order is closed,
    // both on after the reopen, and both on for the closed order whose NF-e was denied.
    EXPECT_FALSE(f.exibeMensagem);
    // Closed and pending: 477.65 of items, no minimum for the species.
    EXPECT_EQ(f.MainTable->FieldByName("SITUACAO_PED")->AsString(), "Pendente");
    EXPECT_EQ(f.txtSituacaoPedido->Color(), ui::RGB(30, 144, 255));
    // Typing, adding items and saving are locked, while leaving and the item grid stay enabled so
    // that a closed order can still be looked through.
    EXPECT_FALSE(f.DBEdit12->Enabled());
    EXPECT_FALSE(f.B_Adiciona->Enabled());
    EXPECT_FALSE(f.B_Grava->Enabled());
    EXPECT_TRUE(f.B_Sair->Enabled());
    EXPECT_TRUE(f.Itens()->cxGridItensDBTV->Enabled());

    // Reopened: what the close locked comes back, the order must be validated again.
    Clica(f);
    EXPECT_EQ(Pedido("FECHADO || '/' || REVALIDAR_PEDIDO"), "0/1");
    EXPECT_EQ(f.B_FecharPedido->Caption(), "&Fechar");
    EXPECT_TRUE(f.exibeMensagem);
    // The items and their total are the same as when the order read "Pendente"; it is the
    // reopening that makes it incomplete again.
    EXPECT_EQ(f.MainTable->FieldByName("SITUACAO_PED")->AsString(), "Incompleto");
    EXPECT_TRUE(f.DBEdit12->Enabled());
    EXPECT_TRUE(f.B_Adiciona->Enabled());
    EXPECT_TRUE(f.B_Grava->Enabled());
    // The form remembers which controls the close disabled, so the reopen gives back those and no
    // others. The list must end up empty, or the next close would start with old entries in it.
    EXPECT_TRUE(f.bloqueadosFechamento.empty());
}

// The boundary of the quantity check: a foreseen quantity equal to the total closes. The stored
// value is a whole number, although the one compared has decimals.
TEST_F(Fechamento, ComMixAPrevistaIgualAoTotalFechaEGuardaAParteInteira) {
    // The total becomes 12.5 + 12.7 = 25.2 kg, a number with a fraction, so the whole part that is
    // stored can be told apart from the value that was set.
    t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE = 12.7 WHERE SEQUENCIAL_ITEM_PEDIDO = 12");
    auto& f = Formulario();
    F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto = true;
    // The total is a field of the items' query, which has to be open on order 1 before it can be
    // read.
    f.Itens()->Abre(1);
    const double total = f.Itens()->Q_Item_Pedido->FieldByName("TOTAL_QUANTIDADE_ITEM")->AsFloat();
    // The total is taken from the query and not typed as 25.2, so both sides of the comparison
    // come from the same double and cannot differ in the last bit.
    f.MainTable->FieldByName("QUANTIDADE_PREVISTA")->SetAsFloat(total);
    Clica(f);
    // The cast cuts 25.2 to 25, so the text expected from the database is "1/25".
    EXPECT_EQ(Pedido("FECHADO || '/' || QUANTIDADE_PREVISTA"), "1/" + std::to_string(static_cast<int>(total)));
}

// Every refusal is met through the button: the form shows the message, aborts, and leaves the
// order closed and unmarked. The precedence between refusals is checked in the test of the steps
// without the form.
TEST_F(Fechamento, ReabrirRecusadoPorDireitoCartaoTransferenciaELacre) {
    struct Caso {
        const char* nome;
        const char* sql;
        const char* mensagem;
    } casos[] = {
        {"sem o direito", "UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_REABRIR_PEDIDO = 0",
         "Atenção! Usuário sem permissão para Reabrir pedido. Verifique!"},
        {"direito não informado", "UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_REABRIR_PEDIDO = NULL",
         "Atenção! Usuário sem permissão para Reabrir pedido. Verifique!"},
        {"cartão com pré-autorização", "UPDATE KORVA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 3, CARTAO_SITUACAO = 'P'",
         "Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui Pagamento por meio de "
         "Cartão de Crédito, porque já foi enviado Requisição de Pré-Autorização para a Operadora do Cartão!"},
        {"gerado por transferência",
         "INSERT INTO KORVA_PCP.ORDEM_TRANSFERENCIA (ID_ORDEM_TRANSFERENCIA, TRANSF_SEQUENCIAL_PEDIDO) VALUES (1, 1)",
         "Operação não permitida! O Pedido 1001 é proveniente de uma transferência e não pode ser alterado nesta "
         "tela."},
        {"romaneio lacrado",
         "INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_VEICULO, NUMERO_LACRE) "
         "VALUES (7, 1, 'ABC1D23', 'L77')",
         "Operação não permitida! O Pedido 1001 já teve seu romaneio encerrado ao receber o lacre."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts closed and pointing at load list 7. That list has no row until the last
        // case inserts it with a seal, so in the others the seal check finds nothing to refuse.
        t.Exec("UPDATE KORVA_VEN.PEDIDO SET FECHADO = 1, SEQUENCIAL_ROMANEIO = 7");
        // Runs before the form is opened, so the form loads the order with the case's change
        // already in it.
        t.Exec(c.sql);
        auto& f = Formulario();
        // The reopen is offered even though it is going to be refused; the reasons are looked at
        // on the click, not when the form opens.
        EXPECT_EQ(f.B_FecharPedido->Caption(), "&Reabrir");
        robot.ExpectMessage(c.mensagem);
        EXPECT_THROW(Clica(f), core::EAbort);
        EXPECT_EQ(Pedido("FECHADO || '/' || NVL(REVALIDAR_PEDIDO, 0)"), "1/0");
        robot.ForgetExpectations();
        delete d;
        d = nullptr;
        ui::FreeAndNil(F_DigitacaoPedido);
        // Whatever a case left behind would also refuse the following ones, so the transfer, the
        // load list, the user's right and the card situation are put back before the next round.
        t.Exec("DELETE FROM KORVA_PCP.ORDEM_TRANSFERENCIA");
        t.Exec("DELETE FROM KORVA_VEN.ROMANEIO");
        t.Exec("DELETE FROM KORVA_RH.FUNCIONARIO");
        // The row is inserted anew without LIBERA_PEDIDO_SEM_SINTEGRA, a right that belongs to the
        // release of unconsulted orders and plays no part in the reopen.
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 1},
                                          {"USERNAME", t.Scalar("SELECT USER FROM DUAL").Text()},
                                          {"VISUALIZAR_PEDIDOS", 1},
                                          {"PERMITE_REABRIR_PEDIDO", 1}});
        t.Exec("UPDATE KORVA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 1, CARTAO_SITUACAO = NULL");
    }
    // A load list with a plate but no seal yet, and a card situation on a species that is
    // not a card: both reopen.
    t.Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_VEICULO, NUMERO_LACRE) "
           "VALUES (7, 1, 'ABC1D23', NULL)");
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET FECHADO = 1, SEQUENCIAL_ROMANEIO = 7, CARTAO_SITUACAO = 'P'");
    auto& f = Formulario();
    Clica(f);
    EXPECT_EQ(Pedido("FECHADO || '/' || REVALIDAR_PEDIDO"), "0/1");
}

// The steps without the form: refusals come back as values, and each write step is one
// transaction that joins its caller's, so a caller's rollback undoes all of it.
TEST_F(Fechamento, PassosSemFormularioRecusamComoValorEEscrevemNumaTransacao) {
    using pedidos::RecusaPedido;
    // The values are remessaVisivel, clienteRemessa and temItens. The second row lacks both
    // customer and items and gets the customer's message, so that check comes first. The last row
    // shows that a missing customer does not matter when there is no remittance.
    struct Caso {
        pedidos::EstadoFechamento estado;
        const char* mensagem;  // nullptr: the close goes on
    } casos[] = {
        {{true, 0, true}, "Atenção! É necessário informar o Cliente na aba Remessa por Conta e Ordem. Por favor verifique."},
        {{true, 0, false}, "Atenção! É necessário informar o Cliente na aba Remessa por Conta e Ordem. Por favor verifique."},
        {{false, 0, false}, "Atenção! É Necessário informar os itens do pedido."},
        {{true, 9, true}, nullptr},
        {{false, 0, true}, nullptr},
    };
    for (const Caso& c : casos) {
        const auto r = pedidos::RecusaFechamento(c.estado);
        ASSERT_EQ(r.has_value(), c.mensagem != nullptr);
        if (r) {
            EXPECT_EQ(r->mensagem, c.mensagem);
            EXPECT_EQ(r->tipo, RecusaPedido::Tipo::Aviso);
        }
    }
    // The items' 19.75 kg against what was foreseen.
    ASSERT_TRUE(pedidos::RecusaQuantidadePrevista(20, 19.75));
    // This refusal is an error box, whereas the two of RecusaFechamento above are warnings; the
    // type is part of what the form shows, so it is checked as well as the message.
    EXPECT_EQ(pedidos::RecusaQuantidadePrevista(20, 19.75)->tipo, RecusaPedido::Tipo::Erro);
    // Reaching the quantity exactly is enough: 19.75 against 19.75 passes, 19.75 against 20 does
    // not.
    EXPECT_FALSE(pedidos::RecusaQuantidadePrevista(19.75, 19.75));

    // The database refuses an order without items, and nothing is written.
    t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PEDIDO = 99");
    // GravaFechamento is called without RecusaFechamento before it, so what refuses here is the
    // database's own validation and not the check made for the form.
    EXPECT_THROW(pedidos::GravaFechamento(t.Database(), 1), db::EDatabaseError);
    EXPECT_EQ(Pedido("FECHADO || '/' || NVL(REVALIDAR_PEDIDO, 0)"), "0/0");
    // The items were moved to order 99 rather than deleted, so one update brings both back as they
    // were.
    t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PEDIDO = 1");
    {
        // The caller's transaction is left without a commit and rolls back at the end of the
        // block. Had GravaFechamento committed on its own, FECHADO would read 1 below.
        db::Transaction chamador(t.Database());
        pedidos::GravaFechamento(t.Database(), 1);
    }
    EXPECT_EQ(Pedido("FECHADO"), "0") << "the close joined the caller's transaction";
    // With no transaction around it, the same call commits its own work and the close stays.
    pedidos::GravaFechamento(t.Database(), 1);
    EXPECT_EQ(Pedido("FECHADO || '/' || NVL(REVALIDAR_PEDIDO, 0)"), "1/0");

    // A sealed load list refuses the reopen; a card refusal handed in comes after the right.
    t.Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_VEICULO, NUMERO_LACRE) "
           "VALUES (7, 1, 'ABC1D23', 'L77')");
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 7");
    // The key 1 finds the order, while the number is passed as text because the message quotes it:
    // "O Pedido 1001". The species is 1, which is not a card, and no card refusal is handed in, so
    // the search goes on to the sealed load list.
    auto r = pedidos::RecusaReabertura(1, 1, "1001", "");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mensagem, "Operação não permitida! O Pedido 1001 já teve seu romaneio encerrado ao receber o lacre.");
    EXPECT_EQ(r->tipo, RecusaPedido::Tipo::Erro);
    // The load list is still sealed, yet the card refusal is what comes back, word for word as it
    // was passed in: the card is looked at before the seal.
    r = pedidos::RecusaReabertura(1, 1, "1001", "CARTAO");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mensagem, "CARTAO");
    // With the right gone as well, three refusals apply at once and the user's right wins. The
    // order shown by these calls is right, card, seal.
    t.Exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_REABRIR_PEDIDO = 0");
    r = pedidos::RecusaReabertura(1, 1, "1001", "CARTAO");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mensagem, "Atenção! Usuário sem permissão para Reabrir pedido. Verifique!");
    EXPECT_EQ(r->tipo, RecusaPedido::Tipo::Aviso);
    t.Exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_REABRIR_PEDIDO = 1");
    t.Exec("DELETE FROM KORVA_VEN.ROMANEIO");
    // The order still points at load list 7, but without a row there is no seal, so nothing
    // refuses.
    EXPECT_FALSE(pedidos::RecusaReabertura(1, 1, "1001", ""));

    // The reopen's unlock and its mark go together, or neither.
    {
        db::Transaction chamador(t.Database());
        // The last argument is false because the order has no derived orders, so the reopen takes
        // the ordinary path: open the order and mark it for validation. The rollback must undo
        // both writes, giving "1/0" and not a mix of the two.
        pedidos::GravaReabertura(t.Database(), 1, false);
    }
    EXPECT_EQ(Pedido("FECHADO || '/' || NVL(REVALIDAR_PEDIDO, 0)"), "1/0");
    pedidos::GravaReabertura(t.Database(), 1, false);
    EXPECT_EQ(Pedido("FECHADO || '/' || NVL(REVALIDAR_PEDIDO, 0)"), "0/1");
}

TEST_F(Fechamento, ReabrirOPaiDeUmaDistribuicaoVoltaAAprovado) {
    // Makes order 1 a store-network parent that is closed and cancelled, with a cancellation date
    // and reason, so that the reopen has all of these to undo.
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET FECHADO = 1, DISTRIBUICAO_REDE = 1, SITUACAO = 'C', "
           "DATA_CANCELAMENTO = DATA_EMISSAO, SEQUENCIAL_MOTIVO_CANCELAMENTO = 2");
    // SEQUENCIAL_PEDIDO_ORIGEM ties order 2 to order 1. A derived order is what sends the reopen
    // down the store-network path instead of the ordinary one.
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 2}, {"NUMERO_PEDIDO", 1002}, {"CODIGO_EMPRESA", 1},
                                  {"SEQUENCIAL_PEDIDO_ORIGEM", 1}, {"SITUACAO", "E"}, {"FECHADO", 1}});
    auto& f = Formulario();
    // A cancelled network parent still offers the reopen.
    EXPECT_TRUE(f.B_FecharPedido->Enabled());
    Clica(f);
    // Approved, open, cancellation date and reason cleared. The final 0 is the difference from an
    // ordinary reopen, which gives "0/1": a network parent is not marked to be validated again.
    EXPECT_EQ(Pedido("SITUACAO || '/' || FECHADO || '/' || NVL(TO_CHAR(DATA_CANCELAMENTO), '-') || '/' || "
                     "NVL(TO_CHAR(SEQUENCIAL_MOTIVO_CANCELAMENTO), '-') || '/' || NVL(REVALIDAR_PEDIDO, 0)"),
              "A/0/-/-/0");
}

// Three conditions are tried in turn: no load list, a load list with another order's key on
// screen, and finally a load list with the order itself on screen, which is the one that closes.
TEST_F(Fechamento, FechamentoAutomaticoSoDoPedidoAbertoNumRomaneio) {
    auto& f = Formulario();
    f.ValidaFecharAutomatico();
    EXPECT_EQ(Pedido("FECHADO"), "0") << "in no load list";
    // Some other process put it in a load list: leaving closes it as the button would.
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 7");
    // The load list was written straight to the table after the form read its row, so the form can
    // learn of it only by asking the database again.
    f.pedidoMostrado = 2;
    f.ValidaFecharAutomatico();
    EXPECT_EQ(Pedido("FECHADO"), "0") << "another row of the list";
    f.pedidoMostrado = 1;
    // The edit begun by Formulario is dropped, so the automatic close is also tried with the table
    // out of edit.
    f.MainTable->Cancel();
    f.ValidaFecharAutomatico();
    EXPECT_EQ(Pedido("FECHADO || '/' || REVALIDAR_PEDIDO"), "1/0");
    EXPECT_EQ(f.B_FecharPedido->Caption(), "&Reabrir");
}

TEST_F(Fechamento, PerguntaAoGravarSoParaPedidoAbertoForaDeRomaneio) {
    auto& f = Formulario();
    // Answering No leaves the order open, and because nothing has changed the same question is
    // asked again on the next call.
    robot.ExpectMessage(ui::mtConfirmation, "Fechar o pedido?", ui::mrNo);
    f.PerguntaFechamento();
    EXPECT_EQ(Pedido("FECHADO"), "0");
    robot.ExpectMessage(ui::mtConfirmation, "Fechar o pedido?", ui::mrYes);
    f.PerguntaFechamento();
    EXPECT_EQ(Pedido("FECHADO"), "1");
    f.PerguntaFechamento();  // closed: nothing asked
    // Nothing pending means that both questions really were shown; without this check a
    // PerguntaFechamento that never asked could go unnoticed.
    EXPECT_EQ(robot.PendingExpectations(), 0);
}

TEST_F(Fechamento, EstadoDoPedidoFechadoFaturadoCanceladoEDerivado) {
    // A closed order whose NF-e was denied: the observation can be corrected and saved.
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET FECHADO = 1");
    // The invoice is found in two steps: the outgoing note 40 names the order, and the NF-e names
    // the note through SEQUENCIAL_NOTA. Its situation 'D' is the denial that lets a closed order
    // be saved again.
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 40}, {"SEQUENCIAL_PEDIDO", 1}, {"CODIGO_EMPRESA", 1}});
    t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 400}, {"ORIGEM", "F"}, {"SEQUENCIAL_NOTA", 40}, {"SITUACAO", "D"}});
    auto& f = Formulario();
    // The controls do not follow the fields by themselves, so this is called again after each
    // change below.
    f.AplicaEstadoPedido();
    EXPECT_TRUE(f.B_Grava->Enabled());
    EXPECT_FALSE(f.memObservacaoPedido->ReadOnly());
    EXPECT_TRUE(f.exibeMensagem);
    // An invoiced order: no close button.
    f.MainTable->FieldByName("CONDICAO_PEDIDO")->SetAsString("FATURADO");
    // The condition was set in the dataset's edit and not saved; AplicaEstadoPedido judges the
    // order as the form holds it.
    f.AplicaEstadoPedido();
    EXPECT_FALSE(f.B_FecharPedido->Enabled());
    // Cancelled: no close button, unless it is a store-network parent.
    f.MainTable->FieldByName("CONDICAO_PEDIDO")->SetAsString("CANCELADO");
    f.AplicaEstadoPedido();
    EXPECT_FALSE(f.B_FecharPedido->Enabled());
    f.MainTable->FieldByName("DISTRIBUICAO_REDE")->SetAsInteger(1);
    f.AplicaEstadoPedido();
    // The same cancelled order gets the button back once it is a network parent, matching the
    // reopen of a cancelled parent tested earlier.
    EXPECT_TRUE(f.B_FecharPedido->Enabled());
    // A derived order: never the close button, but its delivery date.
    f.MainTable->FieldByName("CONDICAO_PEDIDO")->SetAsString("ABERTO");
    f.MainTable->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM")->SetAsInteger(9);
    f.AplicaEstadoPedido();
    // DISTRIBUICAO_REDE is still 1 from the step before, so being derived from another order
    // outweighs being a network parent.
    EXPECT_FALSE(f.B_FecharPedido->Enabled());
    EXPECT_TRUE(f.CheckBox1->Enabled());
}

TEST_F(Fechamento, MotivoExigidoNoOkECancelarSaiSemMotivo) {
    // Shows the reason window and plays `roteiro` inside it, then returns whether it was accepted
    // and the text typed. The script is registered before ShowModal because ShowModal does not
    // return until the window has closed; for the same reason `roteiro` can be captured by
    // reference.
    auto abre = [&](std::function<void(TF_MotivoSintegra&)> roteiro) {
        std::unique_ptr<TF_MotivoSintegra> m(new TF_MotivoSintegra(ui::Application));
        robot.OnModal("TF_MotivoSintegra", [&](ui::Form& w) { roteiro(static_cast<TF_MotivoSintegra&>(w)); });
        m->ShowModal();
        return std::pair{m->ok, m->Motivo()};
    };
    auto r = abre([&](TF_MotivoSintegra& m) {
        robot.ExpectMessage(ui::mtWarning, "Informe um Motivo!");
        // B_Sair is this window's Ok. Without a reason it warns and stays open with `ok` still
        // false; the second click, after a reason is typed, sets `ok` and closes.
        robot.Click(*m.B_Sair);
        EXPECT_TRUE(m.Visible()) << "an empty reason keeps it open";
        EXPECT_FALSE(m.ok);
        robot.Type(*m.Memo1, "CLIENTE REGULAR NA SEFAZ, SITE FORA DO AR");
        robot.Click(*m.B_Sair);
    });
    EXPECT_EQ(r, (std::pair<bool, std::string>{true, "CLIENTE REGULAR NA SEFAZ, SITE FORA DO AR"}));
    // Text is typed before cancelling to show that `ok`, and not the presence of a reason, tells
    // the caller whether to go on.
    r = abre([&](TF_MotivoSintegra& m) {
        robot.Type(*m.Memo1, "QUALQUER");
        robot.Click(*m.B_Cancelar);
    });
    EXPECT_FALSE(r.first);
    r = abre([&](TF_MotivoSintegra& m) {
        robot.Type(*m.Memo1, "PELO ESC");
        robot.Press(ui::VK_ESCAPE);
    });
    EXPECT_TRUE(r.first) << "Esc is the Ok";
}

// The release of an order the consultation could not settle ('N'): the user's right, the
// confirming login and that user's right, then the reason.
TEST_F(Fechamento, HabilitarPedidoNaoConsultado) {
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO_SINTEGRA = 'N'");
    // Two confirming users who differ in the one right: GERENTE may release orders and ESTAGIO may
    // not. The user running the tests has the right too, so the first check passes until the end
    // of the test.
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 2}, {"USERNAME", "GERENTE"}, {"LIBERA_PEDIDO_SEM_SINTEGRA", 1}});
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 3}, {"USERNAME", "ESTAGIO"}, {"LIBERA_PEDIDO_SEM_SINTEGRA", 0}});
    const std::string ocorrencias = "SELECT COUNT(*) || '' FROM KORVA_FIN.OCORRENCIA_CLIENTE";
    auto login = [&](const char* quem) {
        // The script runs later, inside the click, when this lambda has already returned; `quem`
        // is therefore captured by value. The pointer stays good because the callers pass string
        // literals.
        robot.OnModal("TF_Login_Confirmacao", [&, quem](ui::Form& w) {
            auto& l = static_cast<TF_Login_Confirmacao&>(w);
            // Plays the result of the login window without a password. With no name given,
            // conectou stays false, which is how the form sees a login that was cancelled.
            l.conectou = *quem != 0;
            l.current_user = quem;
            w.Close();
        });
    };
    auto motivo = [&](const char* texto) {
        robot.OnModal("TF_MotivoSintegra", [&, texto](ui::Form& w) {
            auto& m = static_cast<TF_MotivoSintegra&>(w);
            if (*texto) {
                robot.Type(*m.Memo1, texto);
                robot.Click(*m.B_Sair);
            } else {
                robot.Click(*m.B_Cancelar);
            }
        });
    };
    auto& f = Formulario();
    // The login and reason windows open inside this call, so their scripts and any expected
    // message must be set up before it.
    auto clica = [&] { f.btnHabilitaPedidoClick(f.btnHabilitaPedido); };

    // The login cancelled: nothing changes.
    login("");
    clica();
    EXPECT_EQ(Pedido("SITUACAO_SINTEGRA"), "N");
    // A confirming user without the right: told so, nothing changes.
    login("ESTAGIO");
    robot.ExpectMessage(ui::mtWarning, "Usuário sem permissão para Habilitar o Pedido");
    // No reason window is prepared here: the refusal comes right after the login, and this time
    // the handler returns normally instead of aborting.
    clica();
    EXPECT_EQ(Pedido("SITUACAO_SINTEGRA"), "N");
    EXPECT_EQ(Texto(ocorrencias), "0");
    // The reason cancelled: the order is still saved, as it was.
    f.MainTable->FieldByName("PEDIDO_CLIENTE")->SetAsString("OC-9");
    login("GERENTE");
    motivo("");
    clica();
    // "OC-9" was only typed in the form, so finding it in the row shows that the order is saved
    // even when the reason is cancelled, while the situation stays 'N'.
    EXPECT_EQ(Pedido("SITUACAO_SINTEGRA || '/' || PEDIDO_CLIENTE"), "N/OC-9");
    EXPECT_EQ(Texto(ocorrencias), "0");
    // With the reason: released by the user, the reason in the customer's occurrences.
    login("GERENTE");
    motivo("CONSULTA INDISPONIVEL");
    clica();
    EXPECT_EQ(Pedido("SITUACAO_SINTEGRA"), "F");
    // The customer is 5 and the history is the reason typed. USUARIO is the user of the
    // connection, not GERENTE, who only confirmed the release.
    EXPECT_EQ(Texto("SELECT CODIGO_CLIENTE || '/' || TIPO_CONSULTA || '/' || TIPO_OCORRENCIA || '/' || HISTORICO || '/' "
                    "|| USUARIO FROM KORVA_FIN.OCORRENCIA_CLIENTE"),
              "5/O/0/CONSULTA INDISPONIVEL/" + t.Scalar("SELECT USER FROM DUAL").Text());
    EXPECT_EQ(f.txtSituacaoConsultaSefaz->Caption(), "HABILITADO PELO USUÁRIO");
    EXPECT_FALSE(f.btnHabilitaPedido->Enabled());
    // The release saves the order and then puts the table back in edit, so the user can go on
    // typing.
    EXPECT_EQ(f.MainTable->State(), db::DataSetState::Edit);
    // Released already: told why, nothing asked.
    f.txtSituacaoConsultaSefaz->SetCaption("HABILITADO PELO USUÁRIO");
    // The message ends with the caption of the situation label, so the two texts have to agree.
    robot.ExpectMessage(ui::mtWarning, "Não é possivel Habilitar o pedido por que o pedido esta com a situação: "
                                       "HABILITADO PELO USUÁRIO");
    clica();
    // The user typing without the right is refused before any login.
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO_SINTEGRA = 'N'");
    // The form has its own copy of the row, so the situation goes back to 'N' both in the table
    // and in the open dataset.
    f.MainTable->FieldByName("SITUACAO_SINTEGRA")->SetAsString("N");
    t.Exec("UPDATE KORVA_RH.FUNCIONARIO SET LIBERA_PEDIDO_SEM_SINTEGRA = 0 WHERE CODIGO_FUNCIONARIO = 1");
    robot.ExpectMessage(ui::mtWarning, "Usuário sem permissão para Habilitar o Pedido");
    // No login is scripted because none may open. Unlike a confirming user without the right, the
    // user at the form is stopped with an abort.
    EXPECT_THROW(clica(), core::EAbort);
    EXPECT_EQ(Texto(ocorrencias), "1");
}

// "&Calcular": each item to the minimum of its price band (a band without a minimum leaves
// the item as it is), after the negotiated quantity is brought to what was ordered.
TEST_F(Fechamento, CalcularLevaOsItensAoPrecoMinimo) {
    // The second item moves to its own product so that the two have different price bands: product
    // 70 has a minimum, and product 71 has a price but no minimum.
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 71}, {"CODIGO_PRODUTO", "0301"}, {"DESCRICAO", "COSTELA"},
                                   {"UNIDADE", "KG"}, {"PESO_LIQUIDO", 1.0}});
    t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = 71 WHERE SEQUENCIAL_ITEM_PEDIDO = 12");
    t.Insert("KORVA_VEN.ITEM_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 20}, {"SEQUENCIAL_PRODUTO", 70}, {"VALOR", 24.0},
                                      {"PRECO_MINIMO", 22.35}, {"PRECO_MINIMO_TABELA", 21.9},
                                      {"PESO_MINIMO_NEGOCIADO", 5.0}});
    t.Insert("KORVA_VEN.ITEM_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 20}, {"SEQUENCIAL_PRODUTO", 71}, {"VALOR", 30.0}});
    // One entry for each item, in the order item:price:table price:minimum:minimum weight, with 0
    // for what is not filled in.
    const std::string itens =
        "SELECT LISTAGG(SEQUENCIAL_ITEM_PEDIDO || ':' || VALOR_UNITARIO || ':' || NVL(VALOR_UNITARIO_TABELA, 0) || ':' || "
        "NVL(VALOR_UNITARIO_MINIMO, 0) || ':' || NVL(PESO_MINIMO_NEGOCIADO, 0), ' ') WITHIN GROUP (ORDER BY "
        "SEQUENCIAL_ITEM_PEDIDO) FROM KORVA_VEN.ITEM_PEDIDO";
    // The decimal comma in "31,4" comes from the number format of the database session, so these
    // texts depend on that setting.
    const std::string antes = "11:20:0:0:0 12:31,4:0:0:0";
    auto& f = Formulario();
    auto clica = [&] { f.btnCalcularClick(f.btnCalcular); };
    // Without the negotiated-quantity group the button is off and does nothing.
    EXPECT_FALSE(f.gbQtdeNegociadaMixProduto->Visible());
    f.btnCalcular->SetEnabled(false);
    // Calling the handler directly gets past the disabled button, so the handler itself has to
    // leave the prices alone.
    clica();
    EXPECT_EQ(Texto(itens), antes);

    F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto = true;
    // The flag alone does not touch the button; the state has to be worked out again before it
    // becomes enabled.
    f.atualizaEstadoFechamento();
    ASSERT_TRUE(f.btnCalcular->Enabled());
    // The negotiated quantity not reached: No changes nothing.
    f.MainTable->FieldByName("QUANTIDADE_PREVISTA")->SetAsFloat(30);
    // What is missing from the foreseen quantity: 30 - 19.75 = 10.25. The test sets it by hand,
    // and a remainder above zero brings up the question.
    f.MainTable->FieldByName("RESTANTE_MIX_PRODUTO")->SetAsFloat(10.25);
    const std::string pergunta =
        "ATENÇÃO! A Quantidade Prevista Negociada não foi atingida. Deseja atualizar a quantidade prevista e "
        "prosseguir?\r(Obs: O Valor Unitário Mínimo será calculado com base na nova quantidade prevista).";
    robot.ExpectMessage(ui::mtConfirmation, pergunta, ui::mrNo);
    EXPECT_THROW(clica(), core::EAbort);
    EXPECT_EQ(Texto(itens), antes);
    // The 30 lived only in the form's edit. After No the row still has no foreseen quantity, so
    // the header was not saved along the way.
    EXPECT_EQ(Pedido("NVL(QUANTIDADE_PREVISTA, 0)"), "0");
    // Yes: the predicted quantity becomes what was ordered, whole (19.75 ordered: 20), and
    // the item with a minimum takes it.
    robot.ExpectMessage(ui::mtConfirmation, pergunta, ui::mrYes);
    clica();
    // 19.75 is rounded and not cut, which would give 19.
    EXPECT_EQ(Pedido("QUANTIDADE_PREVISTA"), "20");
    EXPECT_EQ(f.MainTable->FieldByName("RESTANTE_MIX_PRODUTO")->AsFloat(), 0);
    // Item 11 goes from 20 to its band's minimum of 22.35, with 21.9 as table price, 22.35 as
    // minimum and 5 as minimum weight; the band's ordinary price of 24 is not used. Item 12 keeps
    // 31.4 and its empty columns.
    EXPECT_EQ(Texto(itens), "11:22,35:21,9:22,35:5 12:31,4:0:0:0");
    EXPECT_EQ(f.Itens()->Q_Item_Pedido->RecordCount(), 2) << "the items read again";
}

// The re-pricing's write step alone, as the window hands it the order's terms and items: only
// the item whose band on the order's own table has a minimum is priced (another table's
// minimum for the second product is not its band).
TEST_F(Fechamento, OPrecoMinimoSeGravaSemAJanela) {
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 71}, {"CODIGO_PRODUTO", "0301"}, {"DESCRICAO", "COSTELA"},
                                   {"UNIDADE", "KG"}, {"PESO_LIQUIDO", 1.0}});
    t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = 71 WHERE SEQUENCIAL_ITEM_PEDIDO = 12");
    // A second table gives product 71 a minimum of 28.1. If the band were looked up by product
    // alone, item 12 would be priced from it.
    t.Insert("KORVA_VEN.TABELA_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 21}, {"DESCRICAO", "TABELA NORTE"},
                                        {"CODIGO_EMPRESA", 1}, {"TIPO_QTDE_NEGOCIADA", "P"},
                                        {"VARIACAO_UNIDADE_VENDIDA", 0}});
    t.Insert("KORVA_VEN.ITEM_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 20}, {"SEQUENCIAL_PRODUTO", 70}, {"VALOR", 24.0},
                                      {"PRECO_MINIMO", 22.35}, {"PRECO_MINIMO_TABELA", 21.9},
                                      {"PESO_MINIMO_NEGOCIADO", 5.0}});
    t.Insert("KORVA_VEN.ITEM_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 20}, {"SEQUENCIAL_PRODUTO", 71}, {"VALOR", 30.0}});
    t.Insert("KORVA_VEN.ITEM_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 21}, {"SEQUENCIAL_PRODUTO", 71}, {"VALOR", 30.0},
                                      {"PRECO_MINIMO", 28.1}, {"PRECO_MINIMO_TABELA", 27.0}});
    // Payment condition, sales region and commercial section stay at 0 because the fixture's order
    // has none of them.
    pedidos::TermosPreco termos;
    termos.tabelaPreco = 20;
    termos.empresa = 1;
    termos.cliente = 5;
    termos.representante = 3;
    termos.especieCobranca = 1;
    termos.emissao = core::EncodeDate(2024, 3, 13);
    // Each item is given as item, product, line, FIFO campaign and quantity. The result counts the
    // items priced, not those handed in: two go in and 1 comes back.
    EXPECT_EQ(pedidos::GravaPrecoMinimo(t.Database(), termos, {{11, 70, 0, 0, 12.5}, {12, 71, 0, 0, 7.25}}), 1);
    EXPECT_EQ(Texto("SELECT LISTAGG(SEQUENCIAL_ITEM_PEDIDO || ':' || VALOR_UNITARIO || ':' || "
                    "NVL(VALOR_UNITARIO_TABELA, 0) || ':' || NVL(VALOR_UNITARIO_MINIMO, 0) || ':' || "
                    "NVL(PESO_MINIMO_NEGOCIADO, 0), ' ') WITHIN GROUP (ORDER BY SEQUENCIAL_ITEM_PEDIDO) "
                    "FROM KORVA_VEN.ITEM_PEDIDO"),
              "11:22,35:21,9:22,35:5 12:31,4:0:0:0");
}

// An open order whose load list received its seal may not be changed: "&Calcular" leaves
// its prices and its predicted quantity as they were.
TEST_F(Fechamento, CalcularNaoMudaPedidoDeRomaneioLacrado) {
    t.Insert("KORVA_VEN.ITEM_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 20}, {"SEQUENCIAL_PRODUTO", 70}, {"VALOR", 24.0},
                                      {"PRECO_MINIMO", 22.35}, {"PRECO_MINIMO_TABELA", 21.9},
                                      {"PESO_MINIMO_NEGOCIADO", 5.0}});
    t.Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_VEICULO, NUMERO_LACRE) "
           "VALUES (7, 1, 'ABC1D23', 'L77')");
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 7");
    // Price and minimum are enough here, because a re-pricing would change both for item 11.
    const std::string itens =
        "SELECT LISTAGG(SEQUENCIAL_ITEM_PEDIDO || ':' || VALOR_UNITARIO || ':' || NVL(VALOR_UNITARIO_MINIMO, 0), ' ') "
        "WITHIN GROUP (ORDER BY SEQUENCIAL_ITEM_PEDIDO) FROM KORVA_VEN.ITEM_PEDIDO";
    const std::string antes = Texto(itens);
    auto& f = Formulario();
    // The order is open, so it is the seal alone that makes alterarPedido false. If this did not
    // hold, the unchanged prices below would prove nothing about sealed load lists.
    ASSERT_FALSE(f.alterarPedido());
    F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto = true;
    f.atualizaEstadoFechamento();
    // Enabled by hand, so that the handler is reached and what protects the order is its own check
    // and not the state of the button.
    f.btnCalcular->SetEnabled(true);
    f.MainTable->FieldByName("QUANTIDADE_PREVISTA")->SetAsFloat(30);
    f.MainTable->FieldByName("RESTANTE_MIX_PRODUTO")->SetAsFloat(10.25);
    robot.ExpectMessage(ui::mtConfirmation,
                        "ATENÇÃO! A Quantidade Prevista Negociada não foi atingida. Deseja atualizar a quantidade "
                        "prevista e prosseguir?\r(Obs: O Valor Unitário Mínimo será calculado com base na nova "
                        "quantidade prevista).",
                        ui::mrYes);
    // The question is still asked and answered with Yes, and the handler returns without an abort,
    // yet neither the foreseen quantity nor the prices are written.
    f.btnCalcularClick(f.btnCalcular);
    EXPECT_EQ(Texto(itens), antes);
    EXPECT_EQ(Pedido("NVL(QUANTIDADE_PREVISTA, 0)"), "0");
}

}  // namespace

namespace {

// The controls of `c` still enabled: an edit (a read-only one still takes the focus and
// looks editable), a button, box, group or list; a disabled container takes its children
// with it.
void Editaveis(ui::Control* c, bool paiHabilitado, const std::vector<ui::Control*>& exceto,
               std::vector<std::string>& achados) {
    // An excepted control is left out together with everything inside it, since the walk stops
    // here.
    if (std::find(exceto.begin(), exceto.end(), c) != exceto.end()) return;
    // Passed down as `paiHabilitado`, so a button whose own Enabled is true does not count when it
    // sits in a disabled panel. Visibility is not looked at: a hidden control that is still
    // enabled is listed too.
    const bool habilitado = paiHabilitado && c->Enabled();
    // Labels, panels and other kinds are not reported themselves, but the walk still goes into
    // them further down. A new kind of input control has to be added here, or it will escape the
    // check.
    if (dynamic_cast<ui::CustomEdit*>(c) || dynamic_cast<ui::Button*>(c) || dynamic_cast<ui::SpeedButton*>(c) ||
        dynamic_cast<ui::CheckBox*>(c) || dynamic_cast<ui::RadioButton*>(c) || dynamic_cast<ui::RadioGroup*>(c) ||
        dynamic_cast<ui::DBLookupComboBox*>(c) || dynamic_cast<ui::ListBox*>(c) || dynamic_cast<ui::ToolButton*>(c)) {
        // The name goes into the failure text, so a failing test tells which control was left
        // open.
        if (habilitado) achados.push_back(c->Name());
    }
    if (auto* w = dynamic_cast<ui::WinControl*>(c))
        for (ui::Control* filho : w->ChildControls()) Editaveis(filho, habilitado, exceto, achados);
}

// A closed order: nothing of the header takes a change, its category included; the item
// grid, the payment state, leaving and reopening stay.
TEST_F(Fechamento, PedidoFechadoNaoDeixaMudarNenhumControleDoCabecalho) {
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET FECHADO = 1");
    // Ties species 1 to agent 3, the pair the order uses. The tests that open the form through
    // B_Altera add this row; those that go through Formulario do without it.
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA_REPRES", {{"CODIGO_REPRESENTANTE", 3}, {"ID_ESPECIE_COBRANCA", 1}});
    ui::CreateForm<TF_DigitacaoPedido>(ui::Application, F_DigitacaoPedido);
    F_DigitacaoPedido->Show();
    F_DigitacaoPedido->Pesquisa();
    // Proves that the modal script ran. If the form did not open, none of the checks inside would
    // be made, and the test would pass without looking at anything.
    bool mostrada = false;
    robot.OnModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& janela) {
        // A cast to a reference throws when the window is of another class, so a wrong form fails
        // here at once.
        auto& f = dynamic_cast<TF_DigitacaoPedidoDetalhe&>(janela);
        mostrada = true;
        EXPECT_EQ(f.B_FecharPedido->Caption(), "&Reabrir");
        std::vector<std::string> achados;
        const std::vector<ui::Control*> exceto{f.B_Sair, f.B_FecharPedido, f.btnSituacaoPagamento,
                                               f.Itens()->cxGridItensDBTV};
        for (ui::Control* c : f.ChildControls()) Editaveis(c, true, exceto, achados);
        std::string lista;
        for (const auto& n : achados) lista += n + " ";
        EXPECT_TRUE(achados.empty()) << lista;
        robot.ForgetExpectations();
        // The edit is dropped before closing, so the form does not leave with unsaved changes.
        f.MainTable->Cancel();
        f.Close();
    });
    // The click returns after the modal form has closed, so `mostrada` is already settled on the
    // next line.
    robot.Click(*F_DigitacaoPedido->B_Altera);
    EXPECT_TRUE(mostrada);
}

// The rights that gate the form's requests, each on and off: the price release shown only to
// whom may release prices (and enabled on an open order); the credit request shown where
// the company controls credit and enabled for whom may ask, its hint saying which.
TEST_F(Fechamento, DireitosDosPedidosAOutrasAreas) {
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA_REPRES", {{"CODIGO_REPRESENTANTE", 3}, {"ID_ESPECIE_COBRANCA", 1}});
    const std::string usuario = Texto("SELECT USER FROM DUAL");
    struct Caso {
        // The four rows give each setting both values. {1, 0, 1} has the credit request allowed
        // but hidden, which shows that being visible and being enabled are decided separately.
        int liberarPreco, controleCredito, solicitarCredito;
    } casos[] = {{0, 0, 0}, {1, 1, 0}, {0, 1, 1}, {1, 0, 1}};
    ui::CreateForm<TF_DigitacaoPedido>(ui::Application, F_DigitacaoPedido);
    F_DigitacaoPedido->Show();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.liberarPreco) + std::to_string(c.controleCredito) +
                     std::to_string(c.solicitarCredito));
        t.Exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_LIBERAR_PRECO_VENDA = " + std::to_string(c.liberarPreco));
        t.Exec("UPDATE KORVA_VEN.PARAMETROS SET ATIVAR_CONTROLE_ANALI_CREDITO = " + std::to_string(c.controleCredito));
        // Two rows are inserted in every round, so those of the round before have to go first.
        t.Exec("DELETE FROM KORVA_VEN.PERMISSAO_ANALISE_CREDITO");
        t.Insert("KORVA_VEN.PERMISSAO_ANALISE_CREDITO",
                 {{"CODIGO_EMPRESA", 1}, {"USUARIO", usuario}, {"SOLICITAR_CREDITO", c.solicitarCredito}});
        // Another company's permission is not this one's.
        t.Insert("KORVA_VEN.PERMISSAO_ANALISE_CREDITO",
                 {{"CODIGO_EMPRESA", 2}, {"USUARIO", usuario}, {"SOLICITAR_CREDITO", 1 - c.solicitarCredito}});
        // The form opened below takes its order from the list, which is read again for each
        // combination.
        F_DigitacaoPedido->Pesquisa();
        bool mostrada = false;
        robot.OnModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& janela) {
            auto& f = dynamic_cast<TF_DigitacaoPedidoDetalhe&>(janela);
            mostrada = true;
            EXPECT_EQ(f.btnLiberarPrecoVenda->Visible(), c.liberarPreco == 1);
            // Holds in every round, also when the button is hidden: the right decides whether it
            // is shown, and the open order decides whether it is enabled.
            EXPECT_TRUE(f.btnLiberarPrecoVenda->Enabled());
            EXPECT_EQ(f.btnLiberarPrecoVenda->Hint(), "Liberar Preço de Venda");
            EXPECT_EQ(f.B_SolicitaCredito->Visible(), c.controleCredito == 1);
            EXPECT_EQ(f.B_SolicitaCredito->Enabled(), c.solicitarCredito == 1);
            EXPECT_EQ(f.B_SolicitaCredito->Hint(), c.solicitarCredito == 1
                                                       ? "Criar Solicitação de Crédito"
                                                       : "Você não possui permissão para Solicitar Crédito!");
            // The credit group keeps the request's room only while it is offered; the
            // taxpayer group follows right below.
            EXPECT_EQ(f.gbSituacaoCliente->Height(), c.controleCredito == 1 ? 168 + 35 : 168 + 35 - 26);
            // The customer group is 168 + 35 = 203 high with the request and 177 without it. The
            // group below has to move up by those 26, so its position is checked against the group
            // above and not against a fixed number.
            EXPECT_EQ(f.gbSituacaoSefaz->Top(), f.gbSituacaoCliente->Top() + f.gbSituacaoCliente->Height());
            robot.ForgetExpectations();
            f.MainTable->Cancel();
            f.Close();
        });
        robot.Click(*F_DigitacaoPedido->B_Altera);
        EXPECT_TRUE(mostrada);
    }
}

// A customer whose credit is analysed outside (analysis form 2) shows that analysis's logo
// in place of the credit request and of the head office's refresh; any other shows the
// request as the rights say. The credit row carries the titles' due dates either way.
TEST_F(Fechamento, LogoDaAnaliseDeCreditoNoLugarDaSolicitacao) {
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA_REPRES", {{"CODIGO_REPRESENTANTE", 3}, {"ID_ESPECIE_COBRANCA", 1}});
    const std::string usuario = Texto("SELECT USER FROM DUAL");
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET ATIVAR_CONTROLE_ANALI_CREDITO = 1");
    t.Insert("KORVA_VEN.PERMISSAO_ANALISE_CREDITO", {{"CODIGO_EMPRESA", 1}, {"USUARIO", usuario}, {"SOLICITAR_CREDITO", 1}});
    // The length counts the bytes: 8 of the PNG signature and 4 of "logo". It is no complete
    // image, which is enough because the picture is compared as bytes.
    const std::string png("\x89PNG\r\n\x1a\nlogo", 12);
    t.Insert("KORVA_FIN.TIPO_ANALISE_CREDITO", {{"ID_TIPO_ANALISE_CREDITO", 7},
                                                {"DESCRICAO", "FINANCIADORA"},
                                                {"FORMA_ANALISE_CREDITO", 2},
                                                {"LOGOTIPO", db::Blob(png.begin(), png.end())}});
    t.Insert("KORVA_FIN.TIPO_ANALISE_CREDITO",
             {{"ID_TIPO_ANALISE_CREDITO", 8}, {"DESCRICAO", "PROPRIA"}, {"FORMA_ANALISE_CREDITO", 1}});
    // The analysis type hangs on the entity, not on the customer's code: 50 is the entity of
    // customer 5, and the loop below switches this row between types 7 and 8.
    t.Insert("KORVA_FIN.CLIENTE", {{"ID_ENTIDADE", 50}, {"ID_TIPO_ANALISE_CREDITO", 7}});
    t.Insert("KORVA_VEN.CONDICAO_PAGAMENTO", {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 30}, {"DESCRICAO", "28/56 DIAS"}});
    t.Insert("KORVA_VEN.PARCELA_CONDICAO", {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 30}, {"PARCELA", 1}, {"DIAS", 28}});
    t.Insert("KORVA_VEN.PARCELA_CONDICAO", {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 30}, {"PARCELA", 2}, {"DIAS", 56}});
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_CONDICAO_PAGAMENTO = 30, "
           "DATA_ENTREGA = TO_DATE('15/03/2024', 'DD/MM/YYYY')");
    struct Caso {
        int tipo;
        bool logo;
    } casos[] = {{7, true}, {8, false}};
    ui::CreateForm<TF_DigitacaoPedido>(ui::Application, F_DigitacaoPedido);
    F_DigitacaoPedido->Show();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        t.Exec("UPDATE KORVA_FIN.CLIENTE SET ID_TIPO_ANALISE_CREDITO = " + std::to_string(c.tipo));
        F_DigitacaoPedido->Pesquisa();
        bool mostrada = false;
        robot.OnModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& janela) {
            auto& f = dynamic_cast<TF_DigitacaoPedidoDetalhe&>(janela);
            mostrada = true;
            EXPECT_EQ(f.pnlLogoAnaliseCredito->Visible(), c.logo);
            EXPECT_EQ(f.imgLogoAnaliseCredito->Picture(), c.logo ? png : std::string());
            // The company controls credit and the user may ask for it in both rounds, so it is the
            // outside analysis alone that hides the request.
            EXPECT_EQ(f.B_SolicitaCredito->Visible(), !c.logo);
            EXPECT_FALSE(f.btnAtualizaLimiteCredito->Visible());  // the live limit has nothing to refresh
            EXPECT_FALSE(f.dbObsAtualizacaoLimiteCredito->Visible());
            // With the logo the group loses the 26 of the request and gains 40 for the logo: 217,
            // against 203 without it.
            EXPECT_EQ(f.gbSituacaoCliente->Height(), c.logo ? 168 + 35 - 26 + 40 : 168 + 35);
            EXPECT_EQ(f.pnlLogoAnaliseCredito->Top(), f.pnlVencimentos->Top() + f.pnlVencimentos->Height());
            // The instalments of 28 and 56 days count from the delivery on 15/03/2024, giving
            // 12/04 and 10/05. Counted from the issue on 13/03 they would fall on 10/04 and 08/05.
            EXPECT_EQ(f.Q_Credito_Cliente->FieldByName("vencimentos")->AsString(), "12/04/2024 - 10/05/2024");
            robot.ForgetExpectations();
            f.MainTable->Cancel();
            f.Close();
        });
        robot.Click(*F_DigitacaoPedido->B_Altera);
        EXPECT_TRUE(mostrada);
    }
}

// Closed from the form: the same.
TEST_F(Fechamento, FecharNoFormularioNaoDeixaMudarNenhumControleDoCabecalho) {
    auto& f = Formulario();
    Clica(f);
    // Stops the test if the close did not go through, since the controls of an order that is still
    // open would say nothing about the lock.
    ASSERT_EQ(f.B_FecharPedido->Caption(), "&Reabrir");
    std::vector<std::string> achados;
    const std::vector<ui::Control*> exceto{f.B_Sair, f.B_FecharPedido, f.btnSituacaoPagamento,
                                           f.Itens()->cxGridItensDBTV};
    // The order was open when the form was built, so what is checked here is the lock the close
    // puts on a form already in use, with the same exceptions as for an order opened closed.
    for (ui::Control* c : f.ChildControls()) Editaveis(c, true, exceto, achados);
    std::string lista;
    for (const auto& n : achados) lista += n + " ";
    EXPECT_TRUE(achados.empty()) << lista;
}

}  // namespace
