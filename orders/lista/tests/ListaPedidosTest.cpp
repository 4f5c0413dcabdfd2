// The order list: its query's situations and values, the search, the periods, the
// situation boxes, key 2, and the cancel, move and load-list commands.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "orders/cartao/CheckoutCartao.h"
#include "orders/lista/U_DigitacaoPedido.h"
#include "orders/tests/TelaQt.h"
#include "orders/lista/U_DigitacaoPedidoCancelamento.h"
#include "orders/lista/U_DigitacaoPedidoMover.h"
#include "orders/lista/U_Janelas.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"
#include "shell/forms/U_Login_Confirmacao.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

// A Wednesday; made when asked, never before the date library is ready.
core::TDateTime Hoje() { return core::EncodeDate(2024, 3, 13); }

// Shared ground for the list tests: SetUp writes two companies, customers 5 and 6, agent 3, a
// boleto species and two products, and each test adds its own orders with Pedido before opening
// the window with Abre. The test then searches, reads the rows with Linhas or Locate, and checks
// the tables through t.
class ListaPedidos : public ::testing::Test {
protected:
    // Declared before the robot, so it is destroyed after it; the window itself is already gone by
    // then, freed in TearDown.
    testing_db::TestDatabase t;
    uitest::Robot robot;
    std::string usuario;
    // Runs on through all orders of a test, so item keys stay unique even when a test deletes its
    // orders and writes new ones.
    int proximoItem = 1;

    void SetUp() override {
        // Fixes the clock at 10:00 of the default issue date: orders written with no date fall in
        // the period listed at opening, and the cancel test can compare the cancel time exactly.
        robot.SetNow(Hoje() + core::EncodeTime(10, 0, 0));
        // The rights rows are keyed by user name, so they must carry the name of the connected
        // session and not a made-up one.
        usuario = t.Scalar("SELECT USER FROM DUAL").Text();
        t.Database().Session().SetCompany(db::Value(1));
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO UM"}});
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 2}, {"RAZAO_SOCIAL", "FRIGORIFICO DOIS"}});
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"TIPO_NOME_CLIENTE", "R"}});
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 1},
                                          {"USERNAME", usuario},
                                          {"VISUALIZAR_PEDIDOS", 1},
                                          {"CANCELAR_PEDIDO", 1},
                                          {"PERMITE_GERAR_ROM_TELA_PEDIDO", 1}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 5},
                                       {"RAZAO_SOCIAL", "MERCADO CINCO LTDA"},
                                       {"NOME_FANTASIA", "MERCADO CINCO"},
                                       {"CGC", "12.345.678/0001-90"}});
        // The apostrophe in the name and the punctuated number serve the search tests, and
        // customer 6 gives them a second customer to tell apart from 5.
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 6}, {"RAZAO_SOCIAL", "D'AVILA CARNES"}, {"CGC", "98.765.432/0001-10"}});
        t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 3}, {"NOME", "AGENTE TRES"}});
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 1}, {"DESCRICAO", "BOLETO"}, {"TIPO", "BO"}});
        // The agent's minimum order for boletos.
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA_REPRES",
                 {{"CODIGO_REPRESENTANTE", 3}, {"ID_ESPECIE_COBRANCA", 1}, {"PEDIDO_MINIMO", 100.0}});
        // 2.5 kg a box lets weight be turned into units: 10.005 kg are 4.002 units. Product 2
        // below weighs 0, the case where that division has no meaning.
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 1}, {"CODIGO_PRODUTO", "101"}, {"DESCRICAO", "COSTELA"},
                                       {"PESO_LIQUIDO", 2.5}, {"UNIDADE", "CX"}});
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 2}, {"CODIGO_PRODUTO", "102"}, {"DESCRICAO", "PICANHA"},
                                       {"PESO_LIQUIDO", 0.0}, {"UNIDADE", "KG"}});
    }

    // The defaults make one item worth 10 x 20 = 200, above the agent's minimum of 100; with
    // quantidade = 1 it is worth 20 and falls below. In the tests {{}} therefore means one default
    // item, while {} means no items at all.
    struct Item {
        int produto = 1;
        const char* tipo = "P";  // 'U' by unit
        double quantidade = 10;
        double valor = 20;
        int expedido = 0;
        double quantidadeExpedida = 0;
        double peso = 0;
    };

    // Writes one order and its items straight into the tables, bypassing the save rules. The order
    // number is 1000 + seq, so key 3 is listed as 1003; Locate uses the key, Linhas prints the
    // number.
    void Pedido(int seq, const char* situacao, int fechado, std::vector<Item> itens, core::TDateTime emissao = Hoje(),
                int empresa = 1, int cliente = 5) {
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", seq},
                                      {"NUMERO_PEDIDO", 1000 + seq},
                                      {"CODIGO_EMPRESA", empresa},
                                      {"CODIGO_CLIENTE", cliente},
                                      {"CODIGO_REPRESENTANTE", 3},
                                      {"ID_ESPECIE_COBRANCA", 1},
                                      {"SITUACAO", situacao},
                                      {"FECHADO", fechado},
                                      {"SITUACAO_SINTEGRA", "H"},
                                      {"DATA_EMISSAO", emissao}});
        for (const Item& i : itens)
            t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", proximoItem++},
                                               {"SEQUENCIAL_PEDIDO", seq},
                                               {"SEQUENCIAL_PRODUTO", i.produto},
                                               {"TIPO_UNIDADE_MEDIDA", i.tipo},
                                               {"QUANTIDADE", i.quantidade},
                                               {"VALOR_UNITARIO", i.valor},
                                               {"EXPEDIDO", i.expedido},
                                               {"QUANTIDADE_EXPEDIDO", i.quantidadeExpedida},
                                               {"QUANTIDADE_PESO", i.peso}});
    }

    TF_DigitacaoPedido* Abre() {
        // CreateForm stores the window in the global that TearDown frees, so a test that frees it
        // earlier has to leave the global null.
        ui::CreateForm<TF_DigitacaoPedido>(ui::Application, F_DigitacaoPedido);
        F_DigitacaoPedido->Show();
        return F_DigitacaoPedido;
    }

    // The pointer may already be null here: the card test does not open the list, and the price
    // release test frees its windows itself.
    void TearDown() override { ui::FreeAndNil(F_DigitacaoPedido); }

    // "numero:situação" of each listed order, in list order.
    static std::string Linhas(TF_DigitacaoPedido& f) {
        // Walks the query and not the grid, so a filter set on a grid column does not shorten the
        // result. The cursor ends on the first row, so a test that needs a certain current order
        // must locate it afterwards.
        std::string s;
        db::Query* q = f.MainTable;
        for (q->First(); !q->Eof(); q->Next())
            s += (s.empty() ? "" : " ") + q->FieldByName("NUMERO_PEDIDO")->AsString() + ":" +
                 q->FieldByName("SITUACAO_PED")->AsString();
        q->First();
        return s;
    }

    int ChaveDois() { return static_cast<int>(t.Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 2").Integer()); }
};

// Every case becomes one order, and a single search lists them all, so the cases also show that
// one order's items do not leak into another's situation. The minimum is seen with state E: 200
// against 100 gives Pendente, 20 against 100 gives Incompleto.
TEST_F(ListaPedidos, DerivesEachOrdersSituationFromItsStateItemsAndMinimum) {
    struct Caso {
        const char* nome;
        const char* situacao;
        int fechado;
        std::vector<Item> itens;
        const char* esperado;
        // Receives the order's key after the order is written, for changes that Pedido has no
        // parameter for.
        std::function<void(int)> prepara;
    } casos[] = {
        {"closed A, nothing expedited", "A", 1, {{}}, "Aprovado", nullptr},
        {"closed A, every item expedited", "A", 1, {{.expedido = 1, .peso = 10}}, "Expedido", nullptr},
        {"closed A, some weight expedited", "A", 1, {{.peso = 4}, {}}, "Em Expedição", nullptr},
        {"open A", "A", 0, {{}}, "Incompleto", nullptr},
        {"closed E above the minimum", "E", 1, {{}}, "Pendente", nullptr},
        {"closed E below the minimum", "E", 1, {{.quantidade = 1}}, "Incompleto", nullptr},
        // One payment species for the customer: the minimum does not apply.
        {"closed E below the minimum, one-species customer", "E", 1, {{.quantidade = 1}}, "Pendente",
         [this](int) {
             // The row belongs to customer 6 alone, so the case before it, with the same item but
             // customer 5, still meets the minimum.
             t.Insert("KORVA_FIN.ESPECIE_COBRANCA_CLIENTE", {{"CODIGO_CLIENTE", 6}, {"ID_ESPECIE_COBRANCA", 1}});
         }},
        {"closed A whose taxpayer lookup failed", "A", 1, {{}}, "Incompleto",
         [this](int p) { t.Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO_SINTEGRA = 'N' WHERE SEQUENCIAL_PEDIDO = " +
                                std::to_string(p)); }},
        {"closed A without items", "A", 1, {}, "Incompleto", nullptr},
        {"cancelled", "C", 1, {{}}, "Cancelado", nullptr},
        {"invoiced", "F", 1, {{}}, "Faturado", nullptr},
        {"rejected", "R", 1, {{}}, "Reprovado", nullptr},
    };
    int seq = 1;
    std::string esperado;
    for (Caso& c : casos) {
        // The customer is picked by the words "one-species" in the case name: renaming that case
        // would give it customer 5 and change its expected situation.
        Pedido(seq, c.situacao, c.fechado, c.itens, Hoje(), 1, std::string(c.nome).find("one-species") != std::string::npos ? 6 : 5);
        if (c.prepara) c.prepara(seq);
        ++seq;
    }
    auto* f = Abre();
    f->Pesquisa();
    for (int i = int(std::size(casos)); i >= 1; --i) {
        SCOPED_TRACE(casos[i - 1].nome);
        // Stops the test when the order is not listed, since the next read would otherwise take
        // the situation of whatever row is current. Key i belongs to casos[i - 1].
        ASSERT_TRUE(f->MainTable->Locate("SEQUENCIAL_PEDIDO", db::Value(i)));
        EXPECT_EQ(f->MainTable->FieldByName("SITUACAO_PED")->AsString(), casos[i - 1].esperado);
    }
    // Key 10 is the cancelled case, by its place in the table above; a case added before it would
    // shift this number.
    ASSERT_TRUE(f->MainTable->Locate("SEQUENCIAL_PEDIDO", db::Value(10)));
    EXPECT_EQ(f->MainTable->FieldByName("CONDICAO_PEDIDO")->AsString(), "CANCELADO");
    EXPECT_EQ(f->MainTable->FieldByName("SITUACAO_PEDIDO")->AsString(), "CA");
}

// The same three items are stored in two orders, one without a sales team and one in a team of the
// user. The first is expected rounded item by item and the second unrounded, so the totals differ
// by 0.0003335.
TEST_F(ListaPedidos, ValuesWeightsAndRemainingMixUnitsPerBranch) {
    // By unit: 3 boxes at 2.5 kg; by weight: 10.005 kg at 3.3333 (33.35 after rounding);
    // a weight item of a product without weight (its remaining mix counts no unit).
    Pedido(1, "A", 1,
           {{.produto = 1, .tipo = "U", .quantidade = 3, .valor = 7},
            {.produto = 1, .tipo = "P", .quantidade = 10.005, .valor = 3.3333},
            {.produto = 2, .tipo = "P", .quantidade = 4, .valor = 1}});
    // The planned quantity the remaining mix is counted down from: 20 - 3 - 4.002 leaves 12.998.
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET QUANTIDADE_PREVISTA = 20 WHERE SEQUENCIAL_PEDIDO = 1");
    // The same items in a sales team of the user: summed unrounded.
    Pedido(2, "A", 1,
           {{.produto = 1, .tipo = "U", .quantidade = 3, .valor = 7},
            {.produto = 1, .tipo = "P", .quantidade = 10.005, .valor = 3.3333},
            {.produto = 2, .tipo = "P", .quantidade = 4, .valor = 1}});
    // Key 1 and code 7 differ on purpose of the check below, which expects the code and would fail
    // if the key were listed.
    t.Insert("KORVA_VEN.EQUIPE_VENDA", {{"ID_EQUIPE_VENDA", 1}, {"CODIGO_EQUIPE_VENDA", 7}, {"DESCRICAO", "EQUIPE SETE"}});
    t.Insert("KORVA_VEN.EQUIPE_VENDA_USUARIO", {{"ID_EQUIPE_VENDA", 1}, {"USERNAME", usuario}, {"VISUALIZA_PEDIDO_EQUIPE", 1}});
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET ID_EQUIPE_VENDA = 1 WHERE SEQUENCIAL_PEDIDO = 2");
    auto* f = Abre();
    f->Pesquisa();
    // Both orders are in the list, so the cursor has to be put on the one being checked.
    ASSERT_TRUE(f->MainTable->Locate("SEQUENCIAL_PEDIDO", db::Value(1)));
    // 21.00 + 33.35 (33.3496665 rounded) + 4.00
    EXPECT_DOUBLE_EQ(f->MainTable->FieldByName("VALOR_TOTAL")->AsFloat(), 58.35);
    // Boxes count with the product's weight and weight items as typed: 7.5 + 10.005 + 4 = 21.505.
    EXPECT_DOUBLE_EQ(f->MainTable->FieldByName("PESO")->AsFloat(), 3 * 2.5 + 10.005 + 4);
    // 20 - (3 units + 10.005 / 2.5 units + 0 for the weightless product)
    EXPECT_NEAR(f->MainTable->FieldByName("RESTANTE_MIX_PRODUTO")->AsFloat(), 20 - 3 - 4.002, 1e-9);
    ASSERT_TRUE(f->MainTable->Locate("SEQUENCIAL_PEDIDO", db::Value(2)));
    EXPECT_EQ(f->MainTable->FieldByName("CODIGO_EQUIPE_VENDA")->AsInteger(), 7);
    // The tolerance of 1e-9 is far below the 0.0003335 that rounding would add, so 58.35 would
    // fail here.
    EXPECT_NEAR(f->MainTable->FieldByName("VALOR_TOTAL")->AsFloat(), 21 + 33.3496665 + 4, 1e-9);
}

// Three orders that differ only in region and team are searched while the user's rights shrink.
// The window stays open throughout, so each search must apply the rights as they stand in the
// tables at that moment.
TEST_F(ListaPedidos, VisibilityFollowsTheUsersRowRegionsAndTeams) {
    Pedido(1, "A", 1, {{}});
    Pedido(2, "A", 1, {{}});
    // Order 1 keeps no region, which makes it the one to disappear once the user is limited to
    // region 4.
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_REGIAO_VENDA = 4 WHERE SEQUENCIAL_PEDIDO = 2");
    Pedido(3, "A", 1, {{}});
    // The user belongs to team 9 but without the right to see the team's orders, and order 3 is
    // marked as typed by someone else, so neither way leads to it.
    t.Insert("KORVA_VEN.EQUIPE_VENDA_USUARIO", {{"ID_EQUIPE_VENDA", 9}, {"USERNAME", usuario}, {"VISUALIZA_PEDIDO_EQUIPE", 0}});
    t.Insert("KORVA_VEN.EQUIPE_VENDA", {{"ID_EQUIPE_VENDA", 9}, {"CODIGO_EQUIPE_VENDA", 9}, {"DESCRICAO", "NOVE"}});
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET ID_EQUIPE_VENDA = 9, USUARIO_DIGITACAO = 'OUTRO' WHERE SEQUENCIAL_PEDIDO = 3");
    auto* f = Abre();
    f->Pesquisa();
    EXPECT_EQ(Linhas(*f), "1002:Aprovado 1001:Aprovado");  // the team's order was typed by another
    // Only the regions of the user.
    t.Exec("UPDATE KORVA_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = 0");
    // With the general right at 0, this region row is what still lets order 2 through.
    t.Insert("KORVA_FIN.REGIAO_USUARIO", {{"CODIGO_REGIAO_VENDA", 4}, {"USUARIO", usuario}});
    f->Pesquisa();
    EXPECT_EQ(Linhas(*f), "1002:Aprovado");
    // Without an employee row nothing is seen.
    t.Exec("DELETE FROM KORVA_RH.FUNCIONARIO");
    f->Pesquisa();
    EXPECT_EQ(Linhas(*f), "");
}

// Checks which orders each field and operator find, and that the searched value is bound as a
// parameter instead of being written into the statement.
TEST_F(ListaPedidos, SearchesBindTheirValues) {
    Pedido(1, "A", 1, {{}}, core::IncDay(Hoje(), -40));  // out of the period
    Pedido(2, "C", 1, {{}});
    Pedido(3, "A", 1, {{}}, Hoje(), 1, 6);
    // All three orders get category 4, so "above 3" matches them all by value. Order 1001 is still
    // not expected, because a category search keeps the period, unlike the search by number.
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 4");
    auto* f = Abre();
    struct Caso {
        const char* nome;
        // Positions in the combos, which follow the enums: field 0 is NumeroPedido, 1 Categoria, 3
        // Cliente and 4 CnpjCpf; operator 0 is Contendo, 1 Iniciado, 3 Igual and 6 Maior.
        int campo, operador;
        const char* texto;
        const char* esperado;
    } casos[] = {
        // A number found with "=" whatever its date and state.
        {"number, old", 0, 3, "1001", "1001:Aprovado"},
        {"number, cancelled", 0, 3, "1002", "1002:Cancelado"},
        {"number starting", 0, 1, "1002", "1002:Cancelado"},
        {"quote in the text", 4, 0, "D'AVILA", ""},
        {"CNPJ as typed", 4, 3, "98.765.432/0001-10", "1003:Aprovado"},
        {"CNPJ without its punctuation", 4, 3, "98765432000110", ""},
        {"customer", 3, 3, "6", "1003:Aprovado"},
        {"category above", 1, 6, "3", "1003:Aprovado 1002:Cancelado"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The field is chosen first, so that anything its change handler does to the other
        // controls happens before the operator and the text are set.
        robot.Select(*f->ComboCampo, c.campo);
        f->ComboOperador->SetItemIndex(c.operador);
        f->Word_Search->SetText(c.texto);
        f->Pesquisa();
        EXPECT_EQ(Linhas(*f), c.esperado);
        // Short values such as "6" could stand in the statement for other reasons, so only longer
        // texts are looked for.
        if (std::string(c.texto).size() > 3) {
            EXPECT_EQ(f->MainTable->SQL().Text().find(c.texto), std::string::npos) << "the value went into the text";
        }
    }
    // A team code is reduced to its digits and compared as a number.
    std::optional<pedidos::Pesquisa> equipe =
        pedidos::MontaPesquisa(pedidos::Campo::EquipeVenda, pedidos::Operador::Igual, " E-07 ");
    // The optional is empty when there is no search, and reading through it then would be
    // undefined, so the test stops here in that case.
    ASSERT_TRUE(equipe);
    EXPECT_TRUE(equipe->numerica);
    EXPECT_EQ(equipe->valorNumero, 7);
    EXPECT_EQ(equipe->texto, " AND CODIGO_EQUIPE_VENDA = :PESQUISA");
    // A code that is not a number fails the search.
    robot.Select(*f->ComboCampo, 3);
    f->Word_Search->SetText("ABC");
    // Customer codes are numeric, so "ABC" cannot be bound. Pesquisa is called directly and not by
    // a click, which lets the exception reach the test.
    EXPECT_THROW(f->Pesquisa(), core::EConvertError);
}

// Needs no database or window, since Periodo works only from its arguments. The dates sit on the
// edges where a period is easily off by one: a Sunday belongs to the week begun on Monday the
// 11th, and January's last month lies in the previous year.
TEST(ListaPedidosPeriodo, PeriodsAtWeekMonthAndYearEdges) {
    using core::EncodeDate;
    struct Caso {
        const char* nome;
        core::TDateTime hoje;
        int item;
        // Both ends are whole days, and the end is the last day itself: "this month" seen from 13
        // March ends on the 13th, not on the 31st.
        core::TDateTime inicio, fim;
    } casos[] = {
        {"today", EncodeDate(2024, 3, 13), 0, EncodeDate(2024, 3, 13), EncodeDate(2024, 3, 13)},
        {"yesterday across the year", EncodeDate(2024, 1, 1), 1, EncodeDate(2023, 12, 31), EncodeDate(2023, 12, 31)},
        {"this week on a Sunday", EncodeDate(2024, 3, 17), 2, EncodeDate(2024, 3, 11), EncodeDate(2024, 3, 17)},
        {"this week on a Monday", EncodeDate(2024, 3, 11), 2, EncodeDate(2024, 3, 11), EncodeDate(2024, 3, 11)},
        {"last week on a Monday", EncodeDate(2024, 3, 11), 3, EncodeDate(2024, 3, 4), EncodeDate(2024, 3, 10)},
        {"this month", EncodeDate(2024, 3, 13), 4, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 13)},
        {"last month in January", EncodeDate(2024, 1, 15), 5, EncodeDate(2023, 12, 1), EncodeDate(2023, 12, 31)},
        {"last month in March of a leap year", EncodeDate(2024, 3, 1), 5, EncodeDate(2024, 2, 1),
         EncodeDate(2024, 2, 29)},
        {"chosen", EncodeDate(2024, 3, 13), 6, EncodeDate(2024, 2, 2), EncodeDate(2024, 2, 9)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The added fractions are times of day, 18:00 on the server date and noon on the first
        // edit, and must be dropped from the result. The two edits are passed for every item, so
        // the fixed periods also prove that they ignore them; only item 6 expects 2 and 9
        // February.
        auto [inicio, fim] =
            pedidos::Periodo(c.item, c.hoje + 0.75, EncodeDate(2024, 2, 2) + 0.5, EncodeDate(2024, 2, 9));
        EXPECT_DOUBLE_EQ(inicio, c.inicio);
        EXPECT_DOUBLE_EQ(fim, c.fim);
    }
}

// Three orders in three situations tell apart no filter, a real filter and all boxes ticked. No
// box and all eight boxes must give the same full list.
TEST_F(ListaPedidos, SituationBoxesNoneMeansAll) {
    Pedido(1, "A", 1, {{}});
    Pedido(2, "C", 1, {{}});
    Pedido(3, "A", 0, {{}});
    auto* f = Abre();
    f->Pesquisa();
    EXPECT_EQ(Linhas(*f), "1003:Incompleto 1002:Cancelado 1001:Aprovado");
    // The boxes start ticked, so one click on the box for all of them clears the eight.
    robot.Click(*f->cbSituacoes);  // unticks all eight
    EXPECT_FALSE(f->cbAprovados->Checked());
    f->Pesquisa();
    EXPECT_EQ(Linhas(*f), "1003:Incompleto 1002:Cancelado 1001:Aprovado");
    // From none ticked, these two clicks leave exactly two situations, and the approved order
    // drops out.
    robot.Click(*f->cbCancelados);
    robot.Click(*f->cbIncompletos);
    f->Pesquisa();
    EXPECT_EQ(Linhas(*f), "1003:Incompleto 1002:Cancelado");
    // Five more make seven ticked. The box for all must stay off until the eighth, cbReprovados,
    // is clicked.
    for (ui::CheckBox* cb : {f->cbPendentes, f->cbExpedidos, f->cbEmExpedicao, f->cbAprovados, f->cbFaturados})
        robot.Click(*cb);
    EXPECT_FALSE(f->cbSituacoes->Checked());
    robot.Click(*f->cbReprovados);
    EXPECT_TRUE(f->cbSituacoes->Checked());  // all eight again
    f->Pesquisa();
    EXPECT_EQ(Linhas(*f), "1003:Incompleto 1002:Cancelado 1001:Aprovado");
}

// Follows the order keys written under key 2 of KORVA.CLAUSULA_IN: a search writes the orders it
// found, and opening the load assignment writes them again with only the rows the grid shows.
TEST_F(ListaPedidos, KeyTwoHoldsTheListAndLoadListsGetOnlyTheRowsShown) {
    Pedido(1, "A", 1, {{}});
    Pedido(2, "A", 1, {{}}, Hoje(), 1, 6);
    Pedido(3, "A", 1, {{}});
    // The update covers a configuration row that is already there and the insert covers an empty
    // table, so the setting is on in both cases before the window opens.
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET GERAR_ROMANEIO_PEDIDO = 1");
    t.Insert("KORVA.CONFIG_KORVA", {{"GERAR_ROMANEIO_PEDIDO", 1}});
    auto* f = Abre();
    EXPECT_TRUE(f->B_Carregamento->Visible());
    robot.Select(*f->ComboCampo, 3);
    f->Word_Search->SetText("5");
    f->Pesquisa();
    EXPECT_EQ(ChaveDois(), 2);
    // With two rows among orders 1, 2 and 3, a sum of 4 can only come from the different keys 1
    // and 3, so count and sum together identify them.
    EXPECT_EQ(t.Scalar("SELECT SUM(NUMERO) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 2").Integer(), 1 + 3);
    // A header filter on the customer column: the hand-over takes the rows shown only.
    f->Word_Search->SetText("");
    f->Pesquisa();
    EXPECT_EQ(ChaveDois(), 3);
    // The column is found by its field name, so the test does not depend on the column order of
    // the grid.
    ui::GridColumn* cliente = nullptr;
    for (int i = 0; i < f->view_Pedido->ColumnCount(); ++i)
        if (f->view_Pedido->Columns(i)->FieldName() == "CODIGO_CLIENTE") cliente = f->view_Pedido->Columns(i);
    ASSERT_NE(cliente, nullptr);
    // This filter works in the grid alone: the query still holds three orders, and key 2 keeps
    // three rows until the button is clicked.
    f->view_Pedido->SetColumnFilterValue(cliente, "5");
    bool aberta = false;
    // The handler is registered before the click because ShowModal returns only when the window
    // closes. The class name given here is what makes the cast inside it valid.
    robot.OnModal("TF_AdicionaPedidoRomaneio", [&](ui::Form& w) {
        auto& carga = static_cast<TF_AdicionaPedidoRomaneio&>(w);
        // The marker in both statements must have been replaced before the window is shown, or it
        // would offer orders outside key 2.
        EXPECT_NE(carga.Q_PedidosRegiao->SQL().Text().find(pedidos::kExisteNaChave2), std::string::npos);
        EXPECT_NE(carga.Q_PedidosEquipe->SQL().Text().find(pedidos::kExisteNaChave2), std::string::npos);
        EXPECT_EQ(ChaveDois(), 2);
        EXPECT_EQ(t.Scalar("SELECT SUM(NUMERO) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 2").Integer(), 1 + 3);
        aberta = true;
        w.Close();
    });
    robot.Click(*f->B_Carregamento);
    // The checks inside the handler run only if the window opens, so this flag catches a click
    // that opens nothing.
    EXPECT_TRUE(aberta);
    // Without the right nothing is handed over.
    t.Exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_GERAR_ROM_TELA_PEDIDO = 0");
    robot.ExpectMessage("Atenção! Usuário sem permissão para gerar romaneio! Verifique!");
    robot.Click(*f->B_Carregamento);
}

// With no order ticked, printing takes the current row; with ticks it takes the ticked ones. Both
// are read from key 2 while the print window is open.
TEST_F(ListaPedidos, PrintingWithoutTicksHandsTheCurrentOrder) {
    Pedido(1, "A", 1, {{}});
    Pedido(2, "A", 1, {{}});
    auto* f = Abre();
    f->Pesquisa();
    // The list shows order 2 first, so moving to order 1 tells the current order apart from the
    // first one.
    f->MainTable->Locate("SEQUENCIAL_PEDIDO", db::Value(1));
    robot.OnModal("TF_DigitacaoPedidoParametroRelatorio", [&](ui::Form& w) {
        // A maximum of 1 and a count of 1 together mean that key 2 holds order 1 and nothing else.
        EXPECT_EQ(t.Scalar("SELECT MAX(NUMERO) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 2").Integer(), 1);
        EXPECT_EQ(ChaveDois(), 1);
        w.Close();
    });
    robot.Click(*f->B_Print);
    // Ticked orders, and the tick never reaches the database.
    robot.Click(*f->b_SelecionarTodos);
    EXPECT_FALSE(f->vSelecao);
    robot.OnModal("TF_DigitacaoPedidoParametroRelatorio", [&](ui::Form& w) {
        EXPECT_EQ(ChaveDois(), 2);
        w.Close();
    });
    robot.Click(*f->B_Print);
    f->Pesquisa();
    // The search reads the rows again from the database, so a stored tick would come back as 1.
    EXPECT_EQ(f->MainTable->FieldByName("SELECIONA")->AsInteger(), 0);
}

// Takes one order through each outcome: refused for a returns bulletin, refused for an invoice,
// and cancelled with a reason. After each refusal the state is read from the table, so a write
// followed by a message would be noticed.
TEST_F(ListaPedidos, CancelWritesThroughThePackageAndRefusalsWriteNothing) {
    // Reason 1 exists in the table but must not be offered to the user, as the check of the
    // combo's items shows.
    t.Insert("KORVA_VEN.MOTIVO_CANCELAMENTO", {{"SEQUENCIAL_MOTIVO_CANCELAMENTO", 1}, {"DESCRICAO", "SISTEMA"}});
    t.Insert("KORVA_VEN.MOTIVO_CANCELAMENTO", {{"SEQUENCIAL_MOTIVO_CANCELAMENTO", 2}, {"DESCRICAO", "DESISTENCIA"}});
    Pedido(1, "A", 1, {{}});
    Pedido(2, "A", 1, {{}});
    t.Insert("KORVA_VEN.BOLETIM_PEDIDO_REFATURADO", {{"ID_BOLETIM_OCORRENCIA_DEV", 77}, {"SEQUENCIAL_PEDIDO", 2}});
    Pedido(3, "F", 1, {{}});
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 1}, {"SEQUENCIAL_PEDIDO", 3}, {"SITUACAO", "I"}});
    // Reads the stored state and not the list's row, which changes only when the list is loaded
    // again.
    auto situacao = [&](int p) {
        return t.Scalar("SELECT SITUACAO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + std::to_string(p)).Text();
    };
    auto* f = Abre();
    f->Pesquisa();

    // Linked to a returns bulletin: refused before any dialog.
    f->MainTable->Locate("SEQUENCIAL_PEDIDO", db::Value(2));
    robot.ExpectMessage("Deseja cancelar o pedido selecionado ?", ui::mrYes);
    // The message names the order by its key, 2, and not by its number, 1002.
    robot.ExpectMessage("Não é possivel Cancelar o Pedido 2, ele esta vinculado ao Boletim de Ocorrencia 77");
    robot.Click(*f->B_Cancela);
    EXPECT_EQ(situacao(2), "A");

    // Invoiced with a live invoice.
    f->MainTable->Locate("SEQUENCIAL_PEDIDO", db::Value(3));
    robot.ExpectMessage("Deseja cancelar o pedido selecionado ?", ui::mrYes);
    robot.ExpectMessage("É necessário cancelar a(s) nota(s) referente(s) a este pedido! ");
    robot.Click(*f->B_Cancela);
    EXPECT_EQ(situacao(3), "F");

    // The blank reason keeps the dialog open; a reason cancels.
    f->MainTable->Locate("SEQUENCIAL_PEDIDO", db::Value(1));
    robot.ExpectMessage("Deseja cancelar o pedido selecionado ?", ui::mrYes);
    robot.OnModal("TF_DigitacaoPedidoCancelamento", [&](ui::Form& w) {
        auto& d = static_cast<TF_DigitacaoPedidoCancelamento&>(w);
        EXPECT_EQ(d.cmbMotivo->ListItems(), (std::vector<std::string>{" ", "DESISTENCIA"}));
        // The dialog opens on the blank reason with key 0, so the first click on confirm is
        // refused. The abort leaves the handler before Close, which is why the window is still
        // visible and the order still A.
        robot.ExpectMessage("É Necessário Informar o Motivo de Cancelamento!");
        robot.Click(*d.B_Confirmar);
        EXPECT_TRUE(w.Visible());
        EXPECT_EQ(situacao(1), "A");
        // Once a reason is chosen the same button cancels and closes the dialog, so the handler
        // needs no Close of its own.
        d.cmbMotivo->SetKeyValue(db::Value(2));
        robot.Click(*d.B_Confirmar);
    });
    robot.Click(*f->B_Cancela);
    EXPECT_EQ(situacao(1), "C");
    EXPECT_EQ(t.Scalar("SELECT SEQUENCIAL_MOTIVO_CANCELAMENTO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1").Integer(), 2);
    EXPECT_EQ(t.Scalar("SELECT USUARIO_CANCELAMENTO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1").Text(), usuario);
    // The cancel takes the server's date and time, which follows the clock fixed in SetUp: 10:00
    // on 13 March.
    EXPECT_DOUBLE_EQ(t.Scalar("SELECT DATA_CANCELAMENTO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1").Float(),
                     Hoje() + core::EncodeTime(10, 0, 0));
    // The list came back on that order, now cancelled: cancel is off.
    EXPECT_EQ(f->MainTable->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger(), 1);
    EXPECT_EQ(f->MainTable->FieldByName("SITUACAO_PED")->AsString(), "Cancelado");
}

// The card service as the cancel sees it: what it was asked, in order.
struct CheckoutDeTeste : pedidos::CheckoutCartao {
    // Points to the test's own list because every card step asks the factory for a new client and
    // drops it afterwards; a list held by the client would be lost with it.
    std::vector<std::string>* chamadas;
    explicit CheckoutDeTeste(std::vector<std::string>* c) : chamadas(c) {}
    void CriarLinkPagamento(const std::string& id, std::string&, std::string& status) override {
        chamadas->push_back("cria " + id);
        status = "OK";
    }
    void ConsultarPagamentoIDLink(const std::string& id, std::string& json, std::string& status) override {
        chamadas->push_back("consulta " + id);
        // Gives the order number that the cancel needs before it can void the transaction.
        json = "{\"orderNumber\":\"ABC\"}";
        status = "OK";
    }
    void CancelarTransacao(const std::string& id, std::string&, std::string& status) override {
        chamadas->push_back("cancela " + id);
        // The void is refused on purpose: the cancel must still go on to delete the payment link.
        status = "recusado";
    }
    void ExcluirLinkPagamento(const std::string& id, std::string&, std::string& status) override {
        chamadas->push_back("exclui " + id);
        status = "OK";
    }
    std::string getCamposJsonString(const std::string& json, const std::string& campo) override {
        // Only checks that the field name occurs in the text and does not parse it, which is
        // enough for the one answer given above.
        return json.find(campo) != std::string::npos ? "ABC" : "";
    }
};

// Calls TrataCartao on its own, without showing the dialog, and checks both its answer and the
// exact order of the calls to the service.
TEST_F(ListaPedidos, CardOrdersDecideTheCancelFromTheirSpeciesAndLink) {
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 2}, {"TIPO", "CT"}, {"TIPO_INTEGRACAO_API", 1}});
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 3}, {"TIPO", "CT"}, {"TIPO_INTEGRACAO_API", 2}});
    std::vector<std::string> chamadas;
    // The factory is one shared object for the whole program, and this replaces the real service.
    // The lambda refers to the local chamadas, so it must be removed before the test ends.
    pedidos::FabricaCheckoutCartao() = [&] { return std::make_unique<CheckoutDeTeste>(&chamadas); };
    struct Caso {
        const char* nome;
        int especie;
        const char* link;
        bool cancela;
        // Empty means the service must not be asked at all, either because the species is not
        // integrated or because there is no link to undo.
        std::vector<std::string> chamadas;
    } casos[] = {
        {"other integration type", 3, "L1", false, {}},
        {"card without a link", 2, nullptr, true, {}},
        {"card with a link", 2, "L1", true, {"consulta 1", "cancela 1", "exclui 1"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case uses key 1 again, so the order of the previous case has to go first.
        t.Exec("DELETE FROM KORVA_VEN.PEDIDO");
        Pedido(1, "A", 1, {{}});
        // Only the link is set and the order number of the payment stays empty, so the cancel has
        // to ask the service for it: that is the leading "consulta 1".
        t.Exec("UPDATE KORVA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = " + std::to_string(c.especie) +
               (c.link ? std::string(", ID_LINK = '") + c.link + "'" : std::string()));
        chamadas.clear();
        std::unique_ptr<TF_DigitacaoPedidoCancelamento> d(new TF_DigitacaoPedidoCancelamento(ui::Application, 1));
        // With a link the answer is true although the void was refused, for that refusal produces
        // a warning and does not stop the cancel.
        EXPECT_EQ(d->TrataCartao(), c.cancela);
        EXPECT_EQ(chamadas, c.chamadas);
    }
    // An empty factory makes the first card step fail by itself. The order left by the last case
    // has a link and no order number, so that step is the query of the payment.
    pedidos::FabricaCheckoutCartao() = nullptr;
    // Without the service a card order with a link is not cancelled, and says why.
    std::unique_ptr<TF_DigitacaoPedidoCancelamento> d(new TF_DigitacaoPedidoCancelamento(ui::Application, 1));
    try {
        d->TrataCartao();
        // Reached only when nothing was raised; without it the test would pass silently.
        ADD_FAILURE() << "expected the step's error";
    } catch (const core::Exception& e) {
        // Searching backwards from position 0 matches only at the start, so this tests the prefix.
        // The text after the carriage return is the cause and is left open.
        EXPECT_EQ(std::string(e.what()).rfind("Erro cancelamento Cielo (ConsultarPagamentoIDLink) \r", 0), 0u);
    }
}

// Orders 1 to 3 each have one obstacle: still open, cancelled, or already on load list 44. Order 4
// has none and is moved, which cancels it in company 1 and creates a copy in company 2.
TEST_F(ListaPedidos, MoveRefusesOpenCancelledAndLoadedOrdersAndMovesAClosedOne) {
    Pedido(1, "A", 0, {{}});
    Pedido(2, "C", 1, {{}});
    Pedido(3, "A", 1, {{}});
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 44 WHERE SEQUENCIAL_PEDIDO = 3");
    // The two different quantities make the copied items recognisable in the check further down.
    Pedido(4, "A", 1, {{.quantidade = 12}, {.quantidade = 3}});
    auto pedidos = [&] { return t.Scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO").Integer(); };
    auto* f = Abre();
    f->Pesquisa();
    struct Caso {
        int pedido;
        const char* mensagem;
    } recusas[] = {
        {1, "Atenção! Não é possível mover este pedido pois o mesmo encontra-se aberto! Por favor verifique."},
        {2, "Atenção! Não é possível mover este pedido pois o mesmo encontra-se cancelado! Por favor verifique."},
        {3, "Atenção! Não é possível mover este pedido pois o mesmo já foi adicionado no Romaneio 44! Por favor "
            "verifique."},
    };
    for (const Caso& c : recusas) {
        SCOPED_TRACE(c.pedido);
        f->MainTable->Locate("SEQUENCIAL_PEDIDO", db::Value(c.pedido));
        robot.ExpectMessage(c.mensagem);
        robot.Click(*f->B_MoverPedido);
        // A move adds an order, so four orders after the refusal mean that nothing was copied.
        EXPECT_EQ(pedidos(), 4);
    }
    f->MainTable->Locate("SEQUENCIAL_PEDIDO", db::Value(4));
    robot.OnModal("TF_DigitacaoPedidoMover", [&](ui::Form& w) {
        auto& m = static_cast<TF_DigitacaoPedidoMover&>(w);
        EXPECT_EQ(m.txtPedido->Caption(), "1004");
        // The origin company is left out of the combo, so company 2 is the only item and is
        // already selected when the button is clicked.
        EXPECT_EQ(m.ComboEmpresa->ListItems(), (std::vector<std::string>{"( 02) FRIGORIFICO DOIS"}));
        robot.ExpectMessage("O Pedido 1004 será cancelado na Empresa 1 e será movido para a Empresa 2. Confirma a "
                            "operação?",
                            ui::mrYes);
        robot.Click(*m.B_Confirmar);
    });
    robot.Click(*f->B_MoverPedido);
    EXPECT_EQ(t.Scalar("SELECT SITUACAO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 4").Text(), "C");
    // The copy is found by the key of its origin order, and it must arrive closed and approved, as
    // the original was.
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE CODIGO_EMPRESA = 2 AND SEQUENCIAL_PEDIDO_ORIGEM = 4 "
                       "AND SITUACAO = 'A' AND FECHADO = 1")
                  .Integer(),
              1);
    // Both items must follow the order into company 2 with their quantities of 12 and 3.
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PEDIDO P WHERE "
                       "P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO AND P.CODIGO_EMPRESA = 2 AND I.QUANTIDADE IN (12, 3)")
                  .Integer(),
              2);
    // The copies' items take their keys from the item editor's sequence: its next one is free.
    const std::int64_t proximo = t.Scalar("SELECT KORVA_VEN.SQ_ITEM_PEDIDO.NEXTVAL FROM DUAL").Integer();
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO >= " +
                       std::to_string(proximo))
                  .Integer(),
              0);
    // The moved order stays listed until the next search.
    EXPECT_EQ(f->MainTable->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger(), 4);
    EXPECT_EQ(f->MainTable->FieldByName("SITUACAO_PED")->AsString(), "Aprovado");
}

TEST_F(ListaPedidos, MoveWithoutADestinationIsRefused) {
    // This row limits the user to company 1, the order's own, so no destination is left. The
    // previous test has no such row and is offered company 2.
    t.Insert("KORVA.USUARIO_EMPRESA", {{"USERNAME", usuario}, {"CODIGO_EMPRESA", 1}});
    Pedido(1, "A", 1, {{}});
    auto* f = Abre();
    f->Pesquisa();
    robot.OnModal("TF_DigitacaoPedidoMover", [&](ui::Form& w) {
        auto& m = static_cast<TF_DigitacaoPedidoMover&>(w);
        EXPECT_TRUE(m.ComboEmpresa->ListItems().empty());
        robot.ExpectMessage("Nenhuma empresa de destino disponível para mover o pedido.");
        robot.Click(*m.B_Confirmar);
        // The refusal aborts the click before Close, so the window stays open and the test has to
        // close it for ShowModal to return.
        w.Close();
    });
    robot.Click(*f->B_MoverPedido);
    // Still one order and still in state A: neither a copy was made nor the original cancelled.
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO").Integer(), 1);
    EXPECT_EQ(t.Scalar("SELECT SITUACAO FROM KORVA_VEN.PEDIDO").Text(), "A");
}

// Adding the order of a customer in debt to a load list needs a second user who has the right to
// allow it. The test goes through no debt, a refused question and a confirmed one, and checks
// whose name is kept.
TEST_F(ListaPedidos, AnOverdueCustomerConfirmedBySecondUserRecordsThatUser) {
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET VALIDA_CLIENTE_DEV_ROMANEIO = 1");
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 8}, {"TIPO", "CO"}});
    // Due on 3 March, ten days before the fixed date, and in company 1 only, so the same customer
    // is free of debt in company 2.
    t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 1},
                                          {"CODIGO_CLIENTE", 5},
                                          {"CODIGO_EMPRESA_LOCAL", 1},
                                          {"ID_ESPECIE_COBRANCA", 8},
                                          {"NUMERO_TITULO", "T1"},
                                          {"VALOR", 50.0},
                                          {"DATA_VENCIMENTO", "03/03/2024"}});
    t.Insert("KORVA_RH.FUNCIONARIO",
             {{"CODIGO_FUNCIONARIO", 2}, {"USERNAME", "GERENTE"}, {"PERMITE_CLIENTE_DEV_ROMANEIO", 1}});
    auto* f = Abre();
    // No overdue debt in company 2: the typing user accepts it.
    EXPECT_TRUE(f->validaClienteInadimplenteRomaneio(5, 2));
    // With no debt there is no question, and the user of the session is recorded as the one who
    // included the order.
    EXPECT_EQ(f->usuarioInclusaoRomaneio, usuario);
    const std::string pergunta = "O cliente \"5 - MERCADO CINCO LTDA\" possui título vencido desde 03/03/2024. "
                                 "Confirma a inclusão deste pedido no Romaneio?";
    // Answering no ends the check at once with false, before any second login is asked for.
    robot.ExpectMessage(pergunta, ui::mrNo);
    EXPECT_FALSE(f->validaClienteInadimplenteRomaneio(5, 1));
    robot.ExpectMessage(pergunta, ui::mrYes);
    robot.OnModal("TF_Login_Confirmacao", [&](ui::Form& w) {
        auto& l = static_cast<TF_Login_Confirmacao&>(w);
        l.Usuario->SetText("GERENTE");
        // Sets the result of the login directly, so no real connection for GERENTE is needed.
        l.conectou = true;
        l.current_user = "GERENTE";
        w.Close();
    });
    EXPECT_TRUE(f->validaClienteInadimplenteRomaneio(5, 1));
    EXPECT_EQ(f->usuarioInclusaoRomaneio, "GERENTE");
}

// One load list may hold orders of a single freight modality only. The check looks at the orders
// already on the list, so a list with none passes.
TEST_F(ListaPedidos, FreightModalitiesOfALoadList) {
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET VALIDAR_TIPO_FRETE_ROMANEIO = 1");
    Pedido(1, "A", 1, {{}});
    Pedido(2, "A", 1, {{}});
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 7, CODIGO_MODALIDADE_FRETE = 0");
    auto* f = Abre();
    EXPECT_TRUE(f->ValidaTipoFretePedidoRomaneio(7));
    EXPECT_TRUE(f->ValidaTipoFretePedidoRomaneio(8));  // no orders
    // List 7 now holds modalities 0 and 1, and the check must warn and return false.
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET CODIGO_MODALIDADE_FRETE = 1 WHERE SEQUENCIAL_PEDIDO = 2");
    robot.ExpectMessage("Atenção!\rNão podem ser misturados em um mesmo Romaneio pedidos com Modalidades de Frete "
                        "diferentes. Verifique!");
    EXPECT_FALSE(f->ValidaTipoFretePedidoRomaneio(7));
}

}  // namespace

namespace {

// "Somente Pedidos aguardando liberação": for a user who releases prices, only the orders
// with an item priced below its table; the box is not offered to anyone else.
TEST_F(ListaPedidos, SomenteOsPedidosAguardandoLiberacaoDePreco) {
    // Table 20 prices product 1 at 20.00 and product 2 at 50.00. The orders lie below, at and
    // above those prices, so the filter must keep order 1 alone; its second item, exactly at 50,
    // does not matter.
    t.Insert("KORVA_VEN.TABELA_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 20}, {"DESCRICAO", "TABELA SUL"}, {"CODIGO_EMPRESA", 1}});
    t.Insert("KORVA_VEN.ITEM_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 20}, {"SEQUENCIAL_PRODUTO", 1}, {"VALOR", 20.0}});
    t.Insert("KORVA_VEN.ITEM_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 20}, {"SEQUENCIAL_PRODUTO", 2}, {"VALOR", 50.0}});
    Pedido(1, "A", 1, {{.produto = 1, .valor = 19.99}, {.produto = 2, .valor = 50}});  // a rib below its 20.00
    Pedido(2, "A", 1, {{.produto = 1, .valor = 20}});                                  // at the table
    Pedido(3, "A", 1, {{.produto = 2, .valor = 55}});                                  // above it
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_TABELA_PRECO = 20");
    pedidos_teste::TelaQt qt;
    // The same orders are listed first for a user who may release prices and then for one who may
    // not.
    for (int libera : {1, 0}) {
        SCOPED_TRACE(libera);
        t.Exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_LIBERAR_PRECO_VENDA = " + std::to_string(libera));
        auto* f = Abre();
        // The panel with the box is shown only to the user who has the right.
        EXPECT_EQ(f->pnlLiberacao->Visible(), libera == 1);
        f->Pesquisa();
        EXPECT_EQ(Linhas(*f), "1003:Aprovado 1002:Aprovado 1001:Aprovado");
        f->cb_somente_aguardando_liberacao->SetChecked(true);
        f->Pesquisa();
        // Without the right the filter must have no effect even when the box is ticked from code,
        // so the full list is expected.
        EXPECT_EQ(Linhas(*f), libera == 1 ? "1001:Aprovado" : "1003:Aprovado 1002:Aprovado 1001:Aprovado");
        if (libera == 1) qt.Foto(*f, "pedidos-aguardando-liberacao.png");
        f->cb_somente_aguardando_liberacao->SetChecked(false);
        f->Pesquisa();
        EXPECT_EQ(Linhas(*f), "1003:Aprovado 1002:Aprovado 1001:Aprovado");
        // Closes the window so that the next pass opens a new one under the changed right; the
        // global is left null for Abre and TearDown.
        ui::FreeAndNil(F_DigitacaoPedido);
    }
}

}  // namespace
