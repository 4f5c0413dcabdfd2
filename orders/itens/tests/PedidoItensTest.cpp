// Order items through the order form and the item window: items of both measure types
// priced from the band, the save rules in their order, what a save and a delete write,
// the payment condition's lock and a failing distribution row that takes the item with it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "orders/itens/PedidoItens.h"
#include "orders/lista/U_DigitacaoPedido.h"
#include "orders/pedido/U_DigitacaoPedidoDetalhe.h"
#include "orders/itens/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/itens/tests/PedidoItensFixture.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

// The order and products of PedidoItensFixture.h.
class ItensPedido : public pedidos_teste::PedidoItensFixture {
protected:
    // Reads the header as it is being edited, not the stored row; Valor on KORVA_VEN.PEDIDO gives
    // the stored one. Needs Formulario to have run, since d is null before.
    double TotalCabecalho() { return d->MainTable->FieldByName("VALOR_TOTAL")->AsFloat(); }

    // Types a product and a quantity in the item window and saves; `antes` looks at the
    // window once the quantity is left.
    void DigitaItem(const std::string& produto, const std::string& quantidade,
                    const std::function<void(TF_DigitacaoPedidoDetalheProduto&)>& antes = {},
                    const std::string& preco = {}) {
        // Registered before Adiciona, which opens the window and stays inside it until it closes.
        // The lambda refers to this method's parameters, so it has to run within this call.
        robot.OnModal("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& f) {
            auto& j = dynamic_cast<TF_DigitacaoPedidoDetalheProduto&>(f);
            robot.Replace(*j.Codigo_Produto, produto);
            // Leaving the product field makes the window look the product up, so the quantity is
            // typed with price and measure type already in place.
            robot.TryFocus(*j.DBEdit2);
            robot.Replace(*j.DBEdit2, quantidade);
            // Moving on to another control takes the typed quantity into the record and works out
            // the total; without it `antes` would look at the old figures.
            robot.TryFocus(*j.chkFormaExpedicao);
            // An empty `preco` keeps the price the band gave. A typed one needs its own focus
            // change to be taken in.
            if (!preco.empty()) {
                robot.Replace(*j.DBEdit3, preco);
                robot.TryFocus(*j.chkFormaExpedicao);
            }
            if (antes) antes(j);
            // A save that passes the rules closes the window, so no exit click follows. An item
            // that is refused needs a handler of its own that leaves through B_Sair.
            robot.Click(*j.B_Grava);
        });
        d->Itens()->Adiciona();
    }
};

// The three products run on one form, one after the other, so the checks after the loop see an
// order that holds all three items.
TEST_F(ItensPedido, ItensDosDoisTiposDeMedidaComPrecoMediaETotal) {
    struct Caso {
        const char* produto;
        const char* quantidade;
        const char* tipo;          // stored measure type
        double preco;              // from the band
        std::string descricao;     // the price label
        // For a product sold by weight the label gives an estimated number of pieces, 12.345 / 1.2
        // = 10.29, shown as 10. For one sold by unit it gives the kilos of a piece: 2,500 for the
        // product priced per kilo and 0,000 for the one priced per box.
        std::string descMedia, media;
        double total;              // worked out by hand
        double pesoMedioEstoque;   // stored: the weight of a piece the item was priced with
    };
    // Figures typed or shown on the window are text with a decimal comma; those read from fields
    // are numbers.
    const std::vector<Caso> casos{
        // The minimum price stands for the table: 12.345 kg at 38.00 is 469.11; about 10
        // pieces of 1.2 kg.
        {"1010", "12,345", "P", 38, "", "Unidade Média :", "10", 469.11, 1.2},
        // 7 boxes at 87.50, priced per box.
        {"2020", "7", "U", 87.5, "", "Peso Médio :", "0,000", 612.5, 5},
        // 9 pieces of 2.5 kg at the promotion 19.99 a kilo: 9 × 2.5 × 19.99.
        {"3030", "9", "U", 19.99, "(*Preço Promocional*) - Valor Tabela: 21,3333", "Peso Médio :", "2,500", 449.78, 2.5},
    };
    auto& f = Formulario();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.produto);
        // The checks run inside the window, before Grava, and so cover what the clerk sees; the
        // queries after it cover what was stored.
        DigitaItem(c.produto, c.quantidade, [&](TF_DigitacaoPedidoDetalheProduto& j) {
            EXPECT_DOUBLE_EQ(j.MainTable->FieldByName("VALOR_UNITARIO")->AsFloat(), c.preco);
            EXPECT_EQ(j.lb_descricao_preco->Caption(), c.descricao);
            EXPECT_EQ(j.lbDescMedia->Caption(), c.descMedia);
            EXPECT_EQ(j.lbMedia->Caption(), c.media);
            EXPECT_DOUBLE_EQ(j.MainTable->FieldByName("VALOR_TOTAL")->AsFloat(), c.total);
        });
        const std::string onde = " FROM KORVA_VEN.ITEM_PEDIDO I JOIN KORVA_MAT.PRODUTO P ON P.SEQUENCIAL_PRODUTO = "
                                 "I.SEQUENCIAL_PRODUTO WHERE P.CODIGO_PRODUTO = '" + std::string(c.produto) + "'";
        EXPECT_EQ(t.Scalar("SELECT I.TIPO_UNIDADE_MEDIDA" + onde).Text(), c.tipo);
        EXPECT_DOUBLE_EQ(Valor("SELECT I.VALOR_UNITARIO" + onde), c.preco);
        // The box product shows an average of 0,000 on the window but still stores its 5 kg here.
        EXPECT_DOUBLE_EQ(Valor("SELECT NVL(I.PESO_MEDIO_ESTOQUE, 0)" + onde), c.pesoMedioEstoque);
        // On a new item the original quantity is the ordered one.
        EXPECT_DOUBLE_EQ(Valor("SELECT I.QUANTIDADE_ORIGINAL" + onde), Valor("SELECT I.QUANTIDADE" + onde));
        // The item's value went on the header being edited; the next item starts on the
        // header as stored.
        EXPECT_DOUBLE_EQ(TotalCabecalho(), c.total);
        // Drops the header edit that carries this item's value. Without it the second case would
        // read 469.11 + 612.50 rather than 612.50 alone.
        f.MainTable->Cancel();
    }
    // The grid's row of the box product shows "UN" and the order's total on every row.
    ASSERT_TRUE(f.Itens()->Q_Item_Pedido->Locate("CODIGO_PRODUTO", db::Value(std::string("2020"))));
    // The grid translates the measure type: the same item was read from the table as "U" above.
    EXPECT_EQ(f.Itens()->Q_Item_Pedido->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString(), "UN");
    // 469.11 + 612.50 + 449.78 = 1531.39, summed from the stored items, as each header edit was
    // cancelled.
    EXPECT_DOUBLE_EQ(f.Itens()->Q_Item_Pedido->FieldByName("VALOR_TOTAL_GERAL_PEDIDO")->AsFloat(), 1531.39);
    // Order weight: 12.345 kg + 7 boxes of 5 kg + 9 pieces of 2.5 kg.
    EXPECT_NEAR(f.Itens()->Q_Peso->FieldByName("PESO_BRUTO")->AsFloat(), 12.345 + 35 + 22.5, 1e-9);
}

TEST_F(ItensPedido, CadaItemGuardaOCreditoQueOClienteTinhaAoSerGravado) {
    // Credit 5000; another open order of the customer holds 300 of it.
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET LIMITE_CREDITO = 5000 WHERE CODIGO_CLIENTE = 5");
    // Order 2 holds 3 × 100 = 300 of the credit through its item 900. It needs no price table or
    // condition, because it is never opened on the form.
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 2}, {"NUMERO_PEDIDO", 1002}, {"CODIGO_EMPRESA", 1},
                                  {"CODIGO_CLIENTE", 5}, {"SITUACAO", "A"}});
    t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 900}, {"SEQUENCIAL_PEDIDO", 2},
                                       {"SEQUENCIAL_PRODUTO", 202}, {"QUANTIDADE", 3}, {"VALOR_UNITARIO", 100}});
    auto& f = Formulario();
    DigitaItem("2020", "7");
    // Takes back the 612.50 that the first item put on the header being edited.
    f.MainTable->Cancel();
    // The limit raised before the next item: that item keeps the new figure.
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET LIMITE_CREDITO = 6000 WHERE CODIGO_CLIENTE = 5");
    DigitaItem("1010", "10");
    const std::string sql = "SELECT I.LIMITE_CREDITO_CLIENTE FROM KORVA_VEN.ITEM_PEDIDO I JOIN KORVA_MAT.PRODUTO P "
                            "ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO WHERE I.SEQUENCIAL_PEDIDO = 1 AND "
                            "P.CODIGO_PRODUTO = ";
    // 4700, although the limit is 6000 by the time this is read: the figure belongs to the moment
    // of the save.
    EXPECT_DOUBLE_EQ(Valor(sql + "'2020'"), 5000 - 300);
    // 5700. The 612.50 of the first item is not taken off, so the order being typed does not count
    // against its own customer's credit here.
    EXPECT_DOUBLE_EQ(Valor(sql + "'1010'"), 6000 - 300);
}

// The refusal seen through the window: the message, where the cursor lands, the header total and
// the empty item table. The same rule is run without a window in RegraDoItem.
TEST_F(ItensPedido, PrecoAbaixoDoMinimoRecusadoENadaGravadoNemSomadoAoPedido) {
    // A table whose prices the clerk types.
    t.Exec("UPDATE KORVA_VEN.TIPO_TABELA SET PERMITIR_ALTERAR_PRECO = 1");
    // Turns on the check against the table's minimum price; the case "abaixo do mínimo" needs the
    // same setting.
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET UTILIZA_TABELA_PRECO = 1");
    Formulario();
    // Expected before the window opens, since the message comes up while Adiciona is still
    // running.
    robot.ExpectMessage(ui::mtWarning, "Valor unitário não pode ser menor que 38,0000 !");
    robot.OnModal("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& f) {
        auto& j = dynamic_cast<TF_DigitacaoPedidoDetalheProduto&>(f);
        robot.Replace(*j.Codigo_Produto, "1010");
        robot.TryFocus(*j.DBEdit3);
        // One ten-thousandth under the minimum of 38. Rounded to cents it would be 38,00 and pass,
        // so the comparison has to keep four decimals.
        robot.Replace(*j.DBEdit3, "37,9999");
        robot.TryFocus(*j.DBEdit2);
        robot.Replace(*j.DBEdit2, "10");
        robot.TryFocus(*j.chkFormaExpedicao);
        robot.Click(*j.B_Grava);
        EXPECT_EQ(j.ActiveControl(), j.DBEdit3) << "the cursor goes to the price";
        // Until the refusal the header would have carried about 380.00 for 10 kg; a value left
        // there would go into the order's total without an item.
        EXPECT_DOUBLE_EQ(TotalCabecalho(), 0) << "the refused value is given back";
        // The refused save leaves the window open. The handler has to close it, or Adiciona would
        // not return.
        robot.Click(*j.B_Sair);
    });
    d->Itens()->Adiciona();
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO"), 0);
}

// 4040 does have a price on table 20, so the empty price at the end comes from the refused line
// and not from a missing price.
TEST_F(ItensPedido, ProdutoForaDasLinhasDoAgenteDeixaAJanelaSemProdutoESemPreco) {
    Formulario();
    // The window shows the two sentences parted by \r, while the rule called directly in
    // RegraDoItem gives the same text with \n.
    robot.ExpectMessage(ui::mtWarning, "Este produto pertence a uma linha que não está liberada para o agente.\r"
                                       "Verifique as preferências do cadastro do agente.");
    robot.OnModal("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& f) {
        auto& j = dynamic_cast<TF_DigitacaoPedidoDetalheProduto&>(f);
        robot.Replace(*j.Codigo_Produto, "4040");
        // The refusal comes on leaving the product field, before any quantity or save.
        robot.TryFocus(*j.DBEdit2);
        EXPECT_EQ(j.MainTable->FieldByName("CODIGO_PRODUTO")->AsString(), "");
        // Null and not 0: the product is cleared before a price is put on the item.
        EXPECT_TRUE(j.MainTable->FieldByName("VALOR_UNITARIO")->IsNull());
        robot.Click(*j.B_Sair);
    });
    d->Itens()->Adiciona();
}

// The lock follows the presence of items: it is checked on the empty order, after the first item
// and after the last one is deleted.
TEST_F(ItensPedido, PrimeiroItemTravaACondicaoEExcluirOUltimoDestrava) {
    auto& f = Formulario();
    EXPECT_TRUE(f.DBEdit6->Enabled());
    DigitaItem("2020", "3");
    // DBEdit6 is the payment condition. It opens again below once no item is left.
    EXPECT_FALSE(f.DBEdit6->Enabled());
    EXPECT_FALSE(f.DBEdit4->Enabled()) << "with items the customer is fixed";
    f.MainTable->Cancel();
    // Its export data and distribution row go with it.
    const double item = Valor("SELECT MAX(SEQUENCIAL_ITEM_PEDIDO) FROM KORVA_VEN.ITEM_PEDIDO");
    // Each table gets one row for this item and one for item 999, so that a delete reaching too
    // far shows as a count of 0 and one that does nothing as a count of 2.
    t.Insert("KORVA_VEN.ITEM_PEDIDO_EXPORTACAO", {{"ID_ITEM_PEDIDO_EXPORTACAO", 1}, {"SEQUENCIAL_ITEM_PEDIDO", item}});
    t.Insert("KORVA_VEN.ITEM_PEDIDO_EXPORTACAO", {{"ID_ITEM_PEDIDO_EXPORTACAO", 2}, {"SEQUENCIAL_ITEM_PEDIDO", 999}});
    t.Insert("KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE", {{"ID_PEDIDO_DISTRIBUICAO_REDE", 1}, {"SEQUENCIAL_ITEM_PEDIDO", item}});
    t.Insert("KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE", {{"ID_PEDIDO_DISTRIBUICAO_REDE", 2}, {"SEQUENCIAL_ITEM_PEDIDO", 999}});
    // Reads the items of order 1 again, so that Exclui has the stored item as its current row.
    f.Itens()->Abre(1);
    // The answer is queued before Exclui asks; with mrYes the delete goes on.
    robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
    f.Itens()->Exclui();
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO"), 0);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO"), 1) << "another item's export data stays";
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE"), 1) << "another item's row stays";
    EXPECT_TRUE(f.DBEdit6->Enabled());
    EXPECT_DOUBLE_EQ(Valor("SELECT VALOR_TOTAL FROM KORVA_VEN.PEDIDO"), 0) << "the header saved without the item";
}

// Two sources are possible for a new item's stores: an item of the same order, which is to be
// copied, and one of another order, which is not.
TEST_F(ItensPedido, DistribuicaoDaRedeCopiaAsLojasDeOutroItem) {
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET DISTRIBUICAO_REDE = 1");
    // Another order's item with its stores: not this order's.
    t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 900}, {"SEQUENCIAL_PEDIDO", 2}});
    // Store 81 is the marker: if it turned up on an item of order 1, the copy would have looked
    // beyond its own order.
    t.Insert("KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE",
             {{"ID_PEDIDO_DISTRIBUICAO_REDE", 900}, {"SEQUENCIAL_ITEM_PEDIDO", 900}, {"CODIGO_CLIENTE_1", 81}});
    auto& f = Formulario();
    DigitaItem("2020", "3");
    f.MainTable->Cancel();
    // The first item of the order: a row with every store empty.
    const std::string deste = " FROM KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO <> 900";
    EXPECT_EQ(Valor("SELECT COUNT(*)" + deste), 1);
    // COUNT of a column skips nulls, so one row with a count of 0 means the row exists and its
    // first store is empty.
    EXPECT_EQ(Valor("SELECT COUNT(CODIGO_CLIENTE_1)" + deste), 0);
    // Fills the first store and store 50 of the first item's row. A copy that stopped short of
    // column 50 would fail the last check.
    t.Exec("UPDATE KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE SET CODIGO_CLIENTE_1 = 71, CODIGO_CLIENTE_50 = 72 "
           "WHERE SEQUENCIAL_ITEM_PEDIDO <> 900");
    DigitaItem("1010", "10");
    f.MainTable->Cancel();
    // Two rows: the one edited above and its copy for the second item.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE CODIGO_CLIENTE_1 = 71 "
                    "AND CODIGO_CLIENTE_50 = 72"),
              2);
}

// An item save writes several things: the item, the credit history and the distribution row. When
// the last of them fails, the earlier ones must go too, and the window must give the header back
// its total.
TEST_F(ItensPedido, ComCreditoReplicadoUmaDistribuicaoQueFalhaNaoDeixaOItem) {
    // Brings the credit refresh into the save, so there is work done before the failure that has
    // to be undone.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_LIMITE_CREDITO_RPL = 1");
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET DISTRIBUICAO_REDE = 1");
    // The distribution row's next key is taken: its block fails after the credit refresh.
    const double ocupa = Valor("SELECT KORVA_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL FROM DUAL");
    // The query above used up one number, so the save draws the next. If it returned 7, this row
    // holds 8, and the save's own insert of 8 breaks the primary key.
    t.Insert("KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE", {{"ID_PEDIDO_DISTRIBUICAO_REDE", ocupa + 1}, {"SEQUENCIAL_ITEM_PEDIDO", 999}});
    auto& f = Formulario();
    // Counted after the form is open, so history written by opening it would not be mistaken for
    // history left by the failed save.
    const double historicos = Valor("SELECT COUNT(*) FROM KORVA_VEN.HISTORICO_LIMITE_CREDITO_RPL");
    robot.OnModal("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& w) {
        auto& j = dynamic_cast<TF_DigitacaoPedidoDetalheProduto&>(w);
        robot.Replace(*j.Codigo_Produto, "2020");
        robot.TryFocus(*j.DBEdit2);
        robot.Replace(*j.DBEdit2, "3");
        robot.TryFocus(*j.chkFormaExpedicao);
        // The database's own error text reaches the clerk. It is expected here, just before the
        // click that raises it.
        robot.ExpectMessage(ui::mtError, "ORA-00001: unique constraint (KORVA_VEN.PK_PEDIDO_DISTRIBUICAO_REDE) violated");
        robot.Click(*j.B_Grava);
        // 3 boxes at 87.50 had put 262.50 on the header; the failure comes after the rules, so
        // this takes a different way back than a refused rule.
        EXPECT_DOUBLE_EQ(TotalCabecalho(), 0) << "the value the rules added is given back";
        robot.Click(*j.B_Sair);
    });
    f.Itens()->Adiciona();
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO"), 0);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.HISTORICO_LIMITE_CREDITO_RPL"), historicos)
        << "the credit refresh inside the save went back with it";
    // With no item stored, the payment condition must not be left locked.
    EXPECT_TRUE(f.DBEdit6->Enabled());
}

// ---- the save rules, one refusal per case --------------------------------------------------

struct CasoRegra {
    // Names the case in a failure report, through PrintTo.
    const char* nome;
    // Run in order, against the rows SetUp wrote. Empty when the typed values alone bring the
    // refusal.
    std::vector<std::string> prepara;  // statements run before the save
    // Text as a clerk would type it, with a decimal comma: "37,99".
    std::string produto, quantidade, preco;
    // The number the refusal carries. Comparing it as well as the message shows that the expected
    // rule spoke and not an earlier one.
    int passo;
    std::string mensagem;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoRegra. Without it a failing case would be printed as raw bytes.
void PrintTo(const CasoRegra& c, std::ostream* os) { *os << c.nome; }

class RegraDoItem : public ItensPedido, public ::testing::WithParamInterface<CasoRegra> {};

// Calls AplicaRegrasItem on a filled item record without opening the item window, so focus changes
// play no part. Each case has to end in ERecusaItem; another kind of exception is not caught here
// and fails the test.
TEST_P(RegraDoItem, RecusaNoSeuPassoComSuaMensagem) {
    const CasoRegra& c = GetParam();
    // Runs before the form opens and before the configuration is read below, so both see the
    // changed rows.
    for (const std::string& s : c.prepara) t.Exec(s);
    auto& f = Formulario();
    // A stored item of order 1 for the rules that look at the order's other items.
    db::Query& q = *f.Itens()->Q_Item_Pedido;
    q.Insert();
    q.FieldByName("CODIGO_PRODUTO")->SetAsString(c.produto);
    // Knows two products: a code other than "1010" gets the key and measure type of 2020. A case
    // for a third product needs these two lines extended.
    q.FieldByName("SEQUENCIAL_PRODUTO")->SetAsInteger(c.produto == "1010" ? 101 : 202);
    q.FieldByName("TIPO_UNIDADE_MEDIDA")->SetAsString(c.produto == "1010" ? "P" : "U");
    q.FieldByName("QUANTIDADE")->SetAsString(c.quantidade);
    q.FieldByName("VALOR_UNITARIO")->SetAsString(c.preco);
    // A fixed total, not price times quantity. It gives the rules a value to add to the header,
    // which the last check wants back.
    q.FieldByName("VALOR_TOTAL")->SetAsFloat(100);
    // A copy, so the replaced credit check does not reach the context the form works with.
    pedidos::ContextoItens contexto = f.Itens()->Contexto().regras;
    // Stands in for the credit calculation: it reports the limit as exceeded in the case for step
    // 18 and as kept in the others, so no case needs credit data.
    contexto.ultrapassouLimiteCredito = [&c](bool, double) { return c.passo == 18; };
    pedidos::JanelaItem janela;
    // What the window would have shown as the average, as text and as a number; the two agree.
    janela.textoMedia = "3";
    janela.mediaQuantidade = 3;
    pedidos::EstadoItens estado;
    // Read afresh after `prepara`, for company 1, so the limits and switches a case sets are in
    // it.
    const pedidos::ConfiguracaoItens config = pedidos::ConfiguracaoItens::Le(1);
    const double antes = TotalCabecalho();
    try {
        pedidos::AplicaRegrasItem(q, contexto, janela, estado, config);
        // Records the failure without leaving the test, so the total is still checked and the
        // record still cancelled.
        ADD_FAILURE() << "no refusal";
    } catch (const pedidos::ERecusaItem& e) {
        EXPECT_EQ(e.passo, c.passo);
        EXPECT_EQ(e.mensagem, c.mensagem);
    }
    // Holds for refusals of early steps, where nothing was added yet, and of late ones, where the
    // rules must take the value back.
    EXPECT_DOUBLE_EQ(TotalCabecalho(), antes) << "a refusal leaves the header's total as it was";
    q.Cancel();
}

// In rising step order. The first refusal ends the run, so a row must satisfy the rules before its
// own: the quantity is 1 unless quantity is the point. In "limite de itens" the limit is 1 and
// item 900 is already stored, so the new item is the second and is refused. In "abaixo do mínimo"
// 37,99 stands against the minimum of 38. In "preço zerado" the price is above zero, but 0,00004
// comes to 0,0000 at four decimals. "itens por nota" leaves LIMITE_ITENS_PEDIDO alone, so that
// step 4 does not refuse first.
const std::vector<CasoRegra> kRegras{
    {"limite de itens", {"UPDATE KORVA.CONFIG_KORVA SET LIMITE_ITENS_PEDIDO = 1",
                         "INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (900, 1)"},
     "2020", "1", "90", 4, "Quantidade de itens maior que a quantidade permitida."},
    {"quantidade zero", {}, "2020", "0", "90", 7, "Valor inválido para o campo quantidade.\nValor informado: 0"},
    {"linha do agente", {"DELETE FROM KORVA_VEN.LINHA_REPRESENTANTE"}, "2020", "1", "90", 8,
     "Este produto pertence a uma linha que não está liberada para o agente.\n"
     "Verifique as preferências do cadastro do agente."},
    {"sem peso líquido", {"UPDATE KORVA_MAT.PRODUTO SET PESO_LIQUIDO = 0 WHERE SEQUENCIAL_PRODUTO = 202"}, "2020", "1",
     "90", 10, "Produto sem Peso Líquido Cadastrado!"},
    {"venda não liberada", {"UPDATE KORVA_VEN.ITEM_PRECO SET VENDA_LIBERADA = 0 WHERE SEQUENCIAL_PRODUTO = 202"}, "2020",
     "1", "90", 13, "Este produto não está liberado na tabela de preço ! "},
    {"abaixo do mínimo", {"UPDATE KORVA.CONFIG_KORVA SET UTILIZA_TABELA_PRECO = 1"}, "1010", "1", "37,99", 15,
     "Valor unitário não pode ser menor que 38,0000 !"},
    {"limite de crédito", {}, "2020", "1", "90", 18, "Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"},
    {"preço zerado", {"UPDATE KORVA_VEN.PARAMETROS SET ITEM_PEDIDO_ABAIXO_TABELA = 1"}, "2020", "1", "0,00004", 25,
     "O item está com o valor unitário zerado. Verifique!"},
    {"pedido faturado", {"UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'F'"}, "2020", "1", "90", 32,
     "Alteração não permitida! O Pedido já foi faturado!"},
    {"itens por nota", {"UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = 5860, TOTAL_ITENS_NOTA = 1",
                        "INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (900, 1)"},
     "2020", "1", "90", 33, "Este pedido excedeu o total de 1 itens! Por favor, gere um novo pedido! "},
};

// The number in the test name is the place in the list, counted from 0, not the step: passo0 is
// the case of step 4. The readable name comes from PrintTo.
INSTANTIATE_TEST_SUITE_P(Item, RegraDoItem, ::testing::ValuesIn(kRegras),
                         [](const ::testing::TestParamInfo<CasoRegra>& i) { return "passo" + std::to_string(i.index); });

}  // namespace

namespace {

// Two refused quantities leave the product on the window: the third, valid one saves, for
// each way of selling.
TEST_F(ItensPedido, DuasQuantidadesRecusadasDeixamOProdutoEATerceiraGrava) {
    Formulario();
    // One product by weight, one per box and one by piece priced per kilo, typed on the same open
    // form.
    for (const char* produto : {"1010", "2020", "3030"}) {
        SCOPED_TRACE(produto);
        // Both warnings are expected in the order the handler types the quantities, 0 and then -5.
        robot.ExpectMessage(ui::mtWarning, "Valor inválido para o campo quantidade.\nValor informado: 0");
        robot.ExpectMessage(ui::mtWarning, "Valor inválido para o campo quantidade.\nValor informado: -5");
        robot.OnModal("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& f) {
            auto& j = dynamic_cast<TF_DigitacaoPedidoDetalheProduto&>(f);
            robot.Replace(*j.Codigo_Produto, produto);
            for (const char* quantidade : {"0", "-5", "10"}) {
                SCOPED_TRACE(quantidade);
                // After a refusal the handler types the next quantity into the same window,
                // without choosing the product again.
                robot.TryFocus(*j.DBEdit2);
                robot.Replace(*j.DBEdit2, quantidade);
                // Saved from the quantity, as the clerk does.
                robot.Click(*j.B_Grava);
                // Checked after the refusals only: the save of 10 closes the window, so there is
                // nothing left to look at on it.
                if (std::string(quantidade) != "10") {
                    EXPECT_EQ(j.MainTable->FieldByName("CODIGO_PRODUTO")->AsString(), produto);
                    // A count of 0 over the whole table, which relies on the previous product's
                    // item having been deleted at the end of its round.
                    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO"), 0);
                }
            }
        });
        d->Itens()->Adiciona();
        // Both refusals were really shown; a quantity accepted without its warning would leave one
        // unmet.
        EXPECT_TRUE(robot.Unmet().empty());
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO I JOIN KORVA_MAT.PRODUTO P ON P.SEQUENCIAL_PRODUTO = "
                        "I.SEQUENCIAL_PRODUTO WHERE P.CODIGO_PRODUTO = '" + std::string(produto) + "' AND I.QUANTIDADE = 10"),
                  1);
        // Deletes straight in the table and then drops the header edit, so the next product starts
        // with no items and the stored total.
        t.Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO");
        d->MainTable->Cancel();
    }
}

}  // namespace

namespace {

// The quantity to invoice follows the ordered quantity while the item has no weighed
// boxes (the workbench lists a load list and the invoice run takes an item by it); once
// boxes are weighed for it, a change of the order keeps what the weighing gave. Both item
// updates, the plain one and the one of a company that lets item commissions change.
class QuantidadeAFaturar : public ItensPedido, public ::testing::WithParamInterface<int> {};

// The parameter is the value of ALTERA_COMISSAO_ITEM_PEDIDO, which picks the update statement.
// Both have to treat the quantity to invoice alike: 7, 9 and 10 follow the order, and 11 does not.
TEST_P(QuantidadeAFaturar, SegueAQuantidadeAteHaverCaixasPesadas) {
    // Set before the form opens, so the form works with the chosen update from the start.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET ALTERA_COMISSAO_ITEM_PEDIDO = " + std::to_string(GetParam()));
    auto& f = Formulario();
    DigitaItem("2020", "7");
    const std::string item = " FROM KORVA_VEN.ITEM_PEDIDO I JOIN KORVA_MAT.PRODUTO P ON P.SEQUENCIAL_PRODUTO = "
                             "I.SEQUENCIAL_PRODUTO WHERE P.CODIGO_PRODUTO = '2020'";
    EXPECT_DOUBLE_EQ(Valor("SELECT I.QUANTIDADE_FATURAR" + item), 7);
    // Changes the quantity of the stored item through the window. An ASSERT that fails in here
    // leaves the lambda and not the test, so the checks after the call still run.
    auto altera = [&](const char* quantidade) {
        // Altera works on the grid's current row, so the cursor is put on the item first.
        ASSERT_TRUE(f.Itens()->Q_Item_Pedido->Locate("CODIGO_PRODUTO", db::Value(std::string("2020"))));
        robot.OnModal("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& janela) {
            auto& j = dynamic_cast<TF_DigitacaoPedidoDetalheProduto&>(janela);
            robot.TryFocus(*j.DBEdit2);
            robot.Replace(*j.DBEdit2, quantidade);
            robot.TryFocus(*j.chkFormaExpedicao);
            robot.Click(*j.B_Grava);
        });
        f.Itens()->Altera();
    };
    altera("9");
    EXPECT_DOUBLE_EQ(Valor("SELECT I.QUANTIDADE" + item), 9);
    EXPECT_DOUBLE_EQ(Valor("SELECT I.QUANTIDADE_FATURAR" + item), 9);
    // Two boxes weighed for it: the weighing's figure stays through a change of the order.
    // A box of another item changes nothing of this one.
    const std::string chave = std::to_string(static_cast<long long>(Valor("SELECT I.SEQUENCIAL_ITEM_PEDIDO" + item)));
    // The box belongs to key `chave` + 1000, so it must not count as weighed for this item: the
    // change to 10 still carries over. It would fail if the update asked whether there are boxes
    // at all.
    t.Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO, QUANTIDADE) "
           "VALUES (1, " + chave + " + 1000, 4.5, 4)");
    altera("10");
    EXPECT_DOUBLE_EQ(Valor("SELECT I.QUANTIDADE_FATURAR" + item), 10);
    // The same box data under this item's own key; from here on the item counts as weighed.
    t.Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO, QUANTIDADE) "
           "VALUES (2, " + chave + ", 4.5, 4)");
    // Written after the change to 10, which would have overwritten it. 8 differs from both the old
    // quantity and the coming 11, so the last check can tell which one was kept.
    t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_FATURAR = 8 WHERE SEQUENCIAL_ITEM_PEDIDO = " + chave);
    // The ordered quantity moves to 11 while the quantity to invoice stays at 8.
    altera("11");
    EXPECT_DOUBLE_EQ(Valor("SELECT I.QUANTIDADE" + item), 11);
    EXPECT_DOUBLE_EQ(Valor("SELECT I.QUANTIDADE_FATURAR" + item), 8);
    EXPECT_TRUE(robot.Unmet().empty());
}

INSTANTIATE_TEST_SUITE_P(Atualizacao, QuantidadeAFaturar, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return i.param ? std::string("comComissao") : std::string("simples");
                         });

}  // namespace

namespace {

// Each way a clerk types an item saves it once, with what was typed, and "Grava" after a
// price leaves no blank item behind: its own focus change saves the item and opens the next
// one, and that save is the one asked for.
class CaminhosDaDigitacao : public ItensPedido {
protected:
    void SetUp() override {
        // Comes first: the updates below change rows that the base SetUp inserts.
        ItensPedido::SetUp();
        // A table whose prices the clerk types, down to the minimum.
        t.Exec("UPDATE KORVA_VEN.TIPO_TABELA SET PERMITIR_ALTERAR_PRECO = 1");
        t.Exec("UPDATE KORVA.CONFIG_KORVA SET UTILIZA_TABELA_PRECO = 1");
        // With the minimum of 38 for product 1010, the typed 41,95 lies inside the allowed range,
        // while 37,99 falls below it.
        t.Exec("UPDATE KORVA_VEN.ITEM_PRECO SET PRECO_MAXIMO = 50");
    }
};

TEST_F(CaminhosDaDigitacao, CadaCaminhoGravaOItemUmaVezComOQueFoiDigitado) {
    using Janela = TF_DigitacaoPedidoDetalheProduto;
    // One way of typing an item: the steps in the window, the warnings they bring and how the
    // window is left. All of them end in the same stored item, 10 at 41.95, so the checks after
    // the window are shared.
    struct Caminho {
        const char* nome;
        std::function<void(uitest::Robot&, Janela&)> digita;
        std::vector<std::string> mensagens;
        // Read before the runner's own click on B_Sair, so it tells a window closed by the save
        // from one that had to be left.
        bool fechou;  // the window closed by the road itself
        // Product key the stored item must have: 202 is the product 2020, and the road that needs
        // a minimum price sets 101.
        int produto = 202;
    };
    // Leaves the cursor in the quantity, with the product looked up.
    auto produto = [](uitest::Robot& r, Janela& j) {
        r.Replace(*j.Codigo_Produto, "2020");
        r.TryFocus(*j.DBEdit2);
    };
    const std::vector<Caminho> caminhos{
        {"preço digitado e Grava",
         [&](uitest::Robot& r, Janela& j) {
             produto(r, j);
             r.Replace(*j.DBEdit2, "10");
             r.TryFocus(*j.DBEdit3);
             r.Replace(*j.DBEdit3, "41,95");
             // Grava is clicked with the cursor still in the price, so the focus change and the
             // click both ask for a save; one item must come of it.
             r.Click(*j.B_Grava);
         },
         {},
         true},
        {"quantidade recusada e corrigida",
         [&](uitest::Robot& r, Janela& j) {
             produto(r, j);
             r.Replace(*j.DBEdit2, "0");
             r.TryFocus(*j.DBEdit3);
             r.Replace(*j.DBEdit3, "41,95");
             // The quantity 0 is refused here and not on leaving its field, so the price could be
             // typed in between.
             r.Click(*j.B_Grava);
             EXPECT_EQ(j.MainTable->FieldByName("CODIGO_PRODUTO")->AsString(), "2020") << "the item stays on the window";
             r.TryFocus(*j.DBEdit2);
             r.Replace(*j.DBEdit2, "10");
             // Saved from the quantity this time. The price typed before the refusal must have
             // stayed, since the item is checked at 41.95 afterwards.
             r.Click(*j.B_Grava);
         },
         {"Valor inválido para o campo quantidade.\nValor informado: 0"},
         true},
        {"quantidade recusada e corrigida, Grava do preço",
         [&](uitest::Robot& r, Janela& j) {
             produto(r, j);
             r.Replace(*j.DBEdit2, "0");
             r.TryFocus(*j.DBEdit3);
             r.Replace(*j.DBEdit3, "41,95");
             r.Click(*j.B_Grava);
             r.TryFocus(*j.DBEdit2);
             r.Replace(*j.DBEdit2, "10");
             // Differs from the road above in going back through the price before Grava, so the
             // save starts from leaving the price after an earlier refusal.
             r.TryFocus(*j.DBEdit3);
             r.Click(*j.B_Grava);
         },
         {"Valor inválido para o campo quantidade.\nValor informado: 0"},
         true},
        {"preço abaixo do mínimo recusado no Grava e corrigido",
         [&](uitest::Robot& r, Janela& j) {
             r.Replace(*j.Codigo_Produto, "1010");
             r.TryFocus(*j.DBEdit2);
             r.Replace(*j.DBEdit2, "10");
             r.TryFocus(*j.DBEdit3);
             r.Replace(*j.DBEdit3, "37,99");
             r.Click(*j.B_Grava);
             EXPECT_EQ(j.MainTable->FieldByName("CODIGO_PRODUTO")->AsString(), "1010") << "the item stays on the window";
             EXPECT_EQ(j.ActiveControl(), j.DBEdit3) << "the cursor goes to the price";
             // No focus call first: the refusal has already put the cursor in the price.
             r.Replace(*j.DBEdit3, "41,95");
             r.Click(*j.B_Grava);
         },
         {"Valor unitário não pode ser menor que 38,0000 !"},
         true,
         101},
        {"Enter em cada campo",
         [&](uitest::Robot& r, Janela& j) {
             r.Replace(*j.Codigo_Produto, "2020");
             // Enter acts on the control that has the cursor and moves it on: product, quantity,
             // price. No mouse or focus call is used up to the save.
             r.Press(ui::VK_RETURN);
             r.Replace(*j.DBEdit2, "10");
             r.Press(ui::VK_RETURN);
             EXPECT_EQ(j.ActiveControl(), j.DBEdit3);
             r.Replace(*j.DBEdit3, "41,95");
             // Enter on the price is the save itself. The window stays open with a new blank item,
             // which is why this road goes on to leave it.
             r.Press(ui::VK_RETURN);
             // Saved; the next item is blank, and Enter on its empty product leaves.
             EXPECT_TRUE(j.MainTable->FieldByName("CODIGO_PRODUTO")->AsString().empty());
             r.Focus(*j.Codigo_Produto);
             r.Press(ui::VK_RETURN);
         },
         {},
         true},
    };
    auto& f = Formulario();
    for (const Caminho& c : caminhos) {
        SCOPED_TRACE(c.nome);
        // Queued before the window opens, as the warnings come up while Adiciona is running.
        for (const std::string& m : c.mensagens) robot.ExpectMessage(ui::mtWarning, m);
        bool fechou = false;
        robot.OnModal("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& w) {
            c.digita(robot, dynamic_cast<Janela&>(w));
            fechou = w.ModalResult() != ui::mrNone;
            // A window still open would keep Adiciona from returning, so it is left here; `fechou`
            // already holds what the road did.
            if (!fechou) robot.Click(*dynamic_cast<Janela&>(w).B_Sair);
        });
        f.Itens()->Adiciona();
        EXPECT_TRUE(robot.Unmet().empty());
        // Unmet warnings of one road must not be taken for those of the next.
        robot.ForgetExpectations();
        EXPECT_EQ(fechou, c.fechou);
        // Counts the whole table: a blank item saved beside the right one would make it 2.
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO"), 1);
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = " +
                        std::to_string(c.produto) + " AND QUANTIDADE = 10 AND VALOR_UNITARIO = 41.95"),
                  1);
        // 10 × 41.95 = 419.50, per box for 2020 and per kilo for 1010. An item added twice to the
        // header would show 839.00 even with one row stored.
        EXPECT_DOUBLE_EQ(TotalCabecalho(), 419.5);
        t.Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO");
        d->MainTable->Cancel();
        // The rows were deleted behind the grid's back, so it reads the now empty order again
        // before the next road.
        f.Itens()->Abre(1);
    }
}

}  // namespace
