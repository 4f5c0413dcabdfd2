// The item window's own keys and searches, the order form's minimum-price column and
// negotiated quantity, and the item's tabs: expedition criteria against the item's units
// (compositions counted), the export quantity check, and the pallet and box reservations.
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
#include "orders/tests/TelaQt.h"
#include "orders/itens/U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"
#include "orders/reservas/U_DigitacaoPedidoDetalheReservaPallet.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"
#include "platform/ui/Grids.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"
#include "shell/dialogs/tests/PesquisaLiberada.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

// The rows a grid shows, without its title row.
std::vector<std::vector<std::string>> Linhas(const ui::DBGrid& grade) {
    // ExportRows() puts the title row first, so removing it makes the result zero-based on data,
    // like the argument of GotoRow. In a list of 1010, 2020, 3030, 4040, both index 2 and
    // GotoRow(2) mean 3030.
    auto linhas = grade.ExportRows();
    // Erasing begin() of an empty vector is undefined behaviour, so an export that brings no rows
    // at all is returned as it came.
    if (!linhas.empty()) linhas.erase(linhas.begin());
    return linhas;
}

// The order of the items' tests (PedidoItensFixture.h): company 1, agent 3, customer 5, table
// 20, order 1 of 13/03/2024; products 1010 (kilos, minimum 38), 2020 (boxes), 3030 (pieces
// priced per kilo).
class AbasItem : public pedidos_teste::PedidoItensFixture {
protected:
    // An item of order 1 stored as typed: product key, measure type, quantity, unit price.
    std::int64_t Item(std::int64_t seq, std::int64_t produto, const char* tipo, double quantidade, double preco) {
        // The row goes straight to the table, past the window's checks. Quantity and original
        // quantity start equal, as do price and table price. The tests here call this before
        // Formulario(), because AbreItem later looks the row up in the form's own query.
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", seq},
                                           {"SEQUENCIAL_PEDIDO", 1},
                                           {"SEQUENCIAL_PRODUTO", produto},
                                           {"TIPO_UNIDADE_MEDIDA", tipo},
                                           {"MODO_EMBARQUE", "B"},
                                           {"QUANTIDADE", quantidade},
                                           {"QUANTIDADE_ORIGINAL", quantidade},
                                           {"VALOR_UNITARIO", preco},
                                           {"VALOR_UNITARIO_TABELA", preco}});
        return seq;
    }
    // The item window on stored item `seq`, the script run on it.
    void AbreItem(std::int64_t seq, const std::function<void(TF_DigitacaoPedidoDetalheProduto&)>& script) {
        // Altera() works on the query's current row, so the cursor must be on the wanted item
        // first. A failed ASSERT leaves this helper only: the script does not run, and the calling
        // test goes on with its next statement.
        ASSERT_TRUE(d->Itens()->Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(seq)));
        // The script is registered before Altera() because the window opens inside that call. The
        // reference form of dynamic_cast throws std::bad_cast if the form is of another class, so
        // a wrong window cannot pass unnoticed.
        robot.OnModal("TF_DigitacaoPedidoDetalheProduto",
                      [&](ui::Form& f) { script(dynamic_cast<TF_DigitacaoPedidoDetalheProduto&>(f)); });
        // Callers read the database as soon as this returns, so a script has to end by leaving the
        // window, through B_Sair or a B_Grava that closes it.
        d->Itens()->Altera();
    }
};

// The window is opened twice on one order form: first to follow the focus from field to field on
// Enter, then to press Enter with no product typed. The count at the end covers both openings.
TEST_F(AbasItem, EnterPassaPeloGrupoDeOpcoesEProdutoVazioFechaAJanela) {
    // The shipping mode locked for this user: the measure type is the only group in the way.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET BLOQUEIA_FORMA_EXPEDICAO = 1");
    // The form is built after the parameter is changed, so the locked shipping mode is already in
    // the database when the form reads its settings.
    Formulario();
    robot.OnModal("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& f) {
        auto& j = dynamic_cast<TF_DigitacaoPedidoDetalheProduto&>(f);
        robot.Replace(*j.Codigo_Produto, "2020");
        robot.Press(ui::VK_RETURN);
        EXPECT_EQ(j.ActiveControl(), j.DBEdit2) << "the measure type's group is passed over";
        robot.Replace(*j.DBEdit2, "3");
        robot.Press(ui::VK_RETURN);
        EXPECT_EQ(j.ActiveControl(), j.DBEdit3) << "the hidden re-invoicing units are passed over";
        // The window is left with a product and a quantity typed but not saved. The final count of
        // 0 also proves that this abandoned entry wrote no item.
        robot.Click(*j.B_Sair);
    });
    d->Itens()->Adiciona();
    // The flag lives outside the script so that it can be checked after Adiciona() returns. If the
    // window never opened, it would stay false and the test would fail instead of passing with
    // nothing checked.
    bool fechou = false;
    robot.OnModal("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& f) {
        auto& j = dynamic_cast<TF_DigitacaoPedidoDetalheProduto&>(f);
        robot.Focus(*j.Codigo_Produto);
        robot.Press(ui::VK_RETURN);
        // The modal result is read inside the script, right after Enter, while the window still
        // exists. The script has no B_Sair click, so the key press alone must end the window.
        fechou = j.ModalResult() != ui::mrNone;
    });
    d->Itens()->Adiciona();
    EXPECT_TRUE(fechou) << "Enter on an empty product leaves the window";
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO"), 0);
}

// The rule under test has several filters, and the data holds one decoy for each: company,
// customer, product, a blank code and the current order. Removing a filter from the lookup would
// bring up a different code from the expected one.
TEST_F(AbasItem, ClienteQuePedeSeusCodigosRecebeOCodigoQueDeuAoProdutoNoPedidoMaisRecente) {
    // Customer 5 coded product 2020 "CLI-77" on order 2 and "CLI-88" on the later order 3
    // (which also coded the picanha); the newer order 5 left it blank; another company's
    // order 4 and another customer's order 6 do not count, nor does the current order 1,
    // the only one to have coded the rib.
    t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 6}, {"RAZAO_SOCIAL", "OUTRO CLIENTE"}});
    // The first element names std::tuple so that the list's type can be deduced; the others are
    // plain braces converted to it. The fields are order, company and customer, and the order
    // number is 1000 plus the key, so order 3 is number 1003.
    for (auto [pedido, empresa, cliente] : {std::tuple{2, 1, 5}, {3, 1, 5}, {4, 2, 5}, {5, 1, 5}, {6, 1, 6}})
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", pedido}, {"NUMERO_PEDIDO", 1000 + pedido},
                                      {"CODIGO_EMPRESA", empresa}, {"CODIGO_CLIENTE", cliente}, {"SITUACAO", "F"}});
    // Product key 202 is code 2020. For it, order 5 has the highest key but a blank code, stored
    // as null because *codigo tests the first character, so order 3's CLI-88 is the answer. Item
    // 906 lies on that same order with a higher key, so a lookup that ignored the product could
    // return PICANHA-X.
    for (auto [pedido, item, produto, codigo] :
         {std::tuple{2, 901, 202, "CLI-77"}, {3, 902, 202, "CLI-88"}, {3, 906, 101, "PICANHA-X"}, {4, 903, 202, "OUTRA"},
          {5, 904, 202, ""}, {6, 907, 202, "ALHEIO"}, {1, 905, 303, "SO-ESTE"}})
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", item}, {"SEQUENCIAL_PEDIDO", pedido},
                                           {"SEQUENCIAL_PRODUTO", produto}, {"QUANTIDADE", 1}, {"VALOR_UNITARIO", 87.5},
                                           {"CODIGO_PRODUTO_CLIENTE", *codigo ? db::Value(std::string(codigo))
                                                                              : db::Value()}});
    // With the setting at 0 the code stays empty even for 2020, which has one. With it at 1, 2020
    // gets CLI-88, while 3030 gets nothing because its one code is on order 1, the order being
    // typed.
    struct Caso {
        int exige;
        const char* produto;
        const char* esperado;
    } casos[] = {{0, "2020", ""}, {1, "2020", "CLI-88"}, {1, "3030", ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.exige) + " " + c.produto);
        Formulario();
        // Set on the form after it is built and before the item window opens, so the case's value
        // replaces whatever the form loaded and is the one the window sees.
        d->vExigeInfPedidoCompraXML = c.exige;
        bool aberta = false;
        robot.OnModal("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& f) {
            auto& j = dynamic_cast<TF_DigitacaoPedidoDetalheProduto&>(f);
            aberta = true;
            EXPECT_EQ(j.pnlProdutoCliente->Visible(), c.exige == 1);
            robot.Replace(*j.Codigo_Produto, c.produto);
            // Moving the focus to the quantity leaves the product field, which runs the product's
            // entry. The customer's code has to be in the row by then, before anything is saved.
            robot.TryFocus(*j.DBEdit2);
            EXPECT_EQ(j.MainTable->FieldByName("CODIGO_PRODUTO_CLIENTE")->AsString(), c.esperado);
            robot.Click(*j.B_Sair);
        });
        d->Itens()->Adiciona();
        // The expectations above sit in a script that runs only if the window opens. Without this
        // check a window that never appeared would count as a success.
        EXPECT_TRUE(aberta);
        // Each case needs a form built anew, so the old one is taken down here: d first, then the
        // global form. Setting d to null keeps the fixture from holding a pointer to a deleted
        // object.
        delete d;
        d = nullptr;
        ui::FreeAndNil(F_DigitacaoPedido);
    }
}

TEST_F(AbasItem, BuscasDoProdutoEDaUnidadeDeFaturamentoPorF3) {
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET HABILITA_CRITERIO_FATURAMENTO = 1");
    // PC is the unit chosen at the end, and its description PECA is asserted there, so the unit
    // itself must exist and not just its conversions.
    t.Insert("KORVA_MAT.UNIDADE_MEDIDA", {{"UNIDADE", "PC"}, {"DESCRICAO", "PECA"}});
    // Product 3030 converts to pieces and boxes, 2020 to boxes and kilos.
    for (auto [material, unidade] : {std::tuple{303, "PC"}, {303, "CX"}, {202, "CX"}, {202, "KG"}})
        t.Insert("KORVA_MAT.CONVERSAO_UNIDADE", {{"CODIGO_MATERIAL", material}, {"UNIDADE_MEDIDA_CONVERSAO", unidade},
                                                 {"FATOR", 1.0}});
    Formulario();
    robot.OnModal("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& f) {
        auto& j = dynamic_cast<TF_DigitacaoPedidoDetalheProduto&>(f);
        robot.Replace(*j.Codigo_Produto, "2020");
        robot.TryFocus(*j.DBEdit2);
        robot.Replace(*j.DBEdit2, "3");
        robot.TryFocus(*j.chkFormaExpedicao);
        robot.SelectPage(*j.PageControl1, *j.TabCriterioFaturamento);
        // This search starts from the billing product and lists 4040 too. The search on the item's
        // own product field leaves 4040 out, because its line is not the agent's; the two lists
        // must not be made the same.
        robot.OnModal("TF_PesquisaGlobal5", [&](ui::Form& p) {
            auto& grade = robot.Get<ui::DBGrid>(p, "DBGrid1");
            std::vector<std::string> codigos;
            for (const auto& linha : Linhas(grade)) codigos.push_back(linha.at(1));
            EXPECT_EQ(codigos, (std::vector<std::string>{"1010", "2020", "3030", "4040"})) << "every product";
            // Rows count from zero, so row 2 is the third code, 3030. It differs from the item's
            // own 2020, and the unit search below depends on that difference.
            grade.GotoRow(2);
            robot.Click(robot.Get(p, "B_OK"));
        });
        robot.Press(*j.DBEdit4, ui::VK_F3);
        EXPECT_EQ(j.MainTable->FieldByName("CODIGO_PRODUTO_FATURAMENTO")->AsString(), "3030");
        EXPECT_EQ(j.MainTable->FieldByName("NOME_PRODUTO_FATURAMENTO")->AsString(), "PRODUTO 3030") << "its exit ran";
        // The units must follow the billing product and not the item's: 3030 converts to CX and
        // PC, while 2020 would give CX and KG. The list comes sorted by unit although PC was
        // inserted first, so row 1 is PC.
        robot.OnModal("TF_PesquisaGlobal5", [&](ui::Form& p) {
            auto& grade = robot.Get<ui::DBGrid>(p, "DBGrid1");
            std::vector<std::string> unidades;
            for (const auto& linha : Linhas(grade)) unidades.push_back(linha.at(1));
            EXPECT_EQ(unidades, (std::vector<std::string>{"CX", "PC"})) << "the billing product's conversions";
            grade.GotoRow(1);
            robot.Click(robot.Get(p, "B_OK"));
        });
        robot.Press(*j.DBEdit6, ui::VK_F3);
        EXPECT_EQ(j.MainTable->FieldByName("UNIDADE_MEDIDA_FATURAMENTO")->AsString(), "PC");
        EXPECT_EQ(j.MainTable->FieldByName("DESC_UNIDADE_MEDIDA_FAT")->AsString(), "PECA");
        robot.Click(*j.B_Sair);
    });
    d->Itens()->Adiciona();
}

// One stored item shows the descriptions as read by the order's query; a new item then gets them
// through the two searches. The same script goes on to the refusal of an inactive market and to
// switching the sales order off.
TEST_F(AbasItem, OrdemDeVendaEMercadoDestinoPorF3ComSuasDescricoes) {
    t.Exec("UPDATE KORVA_RH.FUNCIONARIO SET VISUALIZA_CRITERIO_EXPEDICAO = 1, PERMITE_DESATIVAR_VALIDACAO = 1");
    // The classification has to be set before 3030 is typed, because the window decides by the
    // product whether the market field shows, and the script asserts that it does.
    t.Exec("UPDATE KORVA_MAT.PRODUTO SET TIPO_CLASSIFICACAO = 'CCO' WHERE CODIGO_PRODUTO = '3030'");
    // Sales orders 70 and 71 cover the rib, 72 only the sausage box.
    for (auto [ordem, descricao, produto] :
         {std::tuple{70, "CONTRATO REDE SUL", 303}, {71, "CONTRATO EXPORTACAO", 303}, {72, "CONTRATO CAIXAS", 202}}) {
        // A sales order needs its header and at least one item line, since the search goes by the
        // product on the lines. Order 72 has a line for 202 alone and so must not appear for 3030.
        t.Insert("KORVA_VEN.ORDEM_VENDA", {{"ID_ORDEM_VENDA", ordem}, {"DESCRICAO", descricao}});
        t.Insert("KORVA_VEN.ORDEM_VENDA_ITEM", {{"ID_ORDEM_VENDA", ordem}, {"SEQUENCIAL_PRODUTO", produto}});
    }
    // The last field is the active flag. RUSSIA, with 0, has two uses: it must be missing from the
    // search list, and typing its key 3 must be refused.
    for (auto [id, descricao, sigla, ativo] :
         {std::tuple{1, "UNIAO EUROPEIA", "UE", 1}, {2, "CHINA", "CN", 1}, {3, "RUSSIA", "RU", 0}})
        t.Insert("KORVA_PEC.DESTINO_ABATE", {{"ID_DESTINO_ABATE", id}, {"DESCRICAO", descricao}, {"SIGLA", sigla},
                                             {"ATIVO", ativo}});
    // A stored item shipped against order 71 to China shows both descriptions.
    t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 9001}, {"SEQUENCIAL_PEDIDO", 1}, {"SEQUENCIAL_PRODUTO", 303},
                                       {"TIPO_UNIDADE_MEDIDA", "U"}, {"QUANTIDADE", 2}, {"VALOR_UNITARIO", 21.3333},
                                       {"ID_ORDEM_VENDA", 71}, {"ID_DESTINO_ABATE", 2}});
    Formulario();
    // No window is open yet. The descriptions come with the item query itself, which joins them to
    // the stored keys 71 and 2.
    EXPECT_EQ(d->Itens()->Q_Item_Pedido->FieldByName("DESC_ORDEM_VENDA")->AsString(), "CONTRATO EXPORTACAO");
    EXPECT_EQ(d->Itens()->Q_Item_Pedido->FieldByName("DESCRICAO_DESTINO_ABATE")->AsString(), "CHINA");
    robot.OnModal("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& f) {
        auto& j = dynamic_cast<TF_DigitacaoPedidoDetalheProduto&>(f);
        robot.Replace(*j.Codigo_Produto, "3030");
        robot.TryFocus(*j.DBEdit2);
        robot.Replace(*j.DBEdit2, "4");
        robot.TryFocus(*j.chkFormaExpedicao);
        EXPECT_TRUE(j.dbedtDestinoAbate->Visible()) << "a carcass product goes to a market";
        robot.SelectPage(*j.PageControl1, *j.TabCriterioExpedicao);
        robot.OnModal("TF_PesquisaGlobal5", [&](ui::Form& p) {
            auto& grade = robot.Get<ui::DBGrid>(p, "DBGrid1");
            std::vector<std::string> ordens;
            for (const auto& linha : Linhas(grade)) ordens.push_back(linha.at(0));
            EXPECT_EQ(ordens, (std::vector<std::string>{"70", "71"})) << "the orders that cover the product";
            // The orders are listed by key, 70 and then 71, so row 1 picks 71.
            grade.GotoRow(1);
            robot.Click(robot.Get(p, "B_OK"));
        });
        robot.Press(*j.DBEdit9, ui::VK_F3);
        EXPECT_EQ(j.MainTable->FieldByName("ID_ORDEM_VENDA")->AsInteger(), 71);
        EXPECT_EQ(j.MainTable->FieldByName("DESC_ORDEM_VENDA")->AsString(), "CONTRATO EXPORTACAO");
        robot.OnModal("TF_PesquisaGlobal5", [&](ui::Form& p) {
            auto& grade = robot.Get<ui::DBGrid>(p, "DBGrid1");
            std::vector<std::string> destinos;
            for (const auto& linha : Linhas(grade)) destinos.push_back(linha.at(2));
            EXPECT_EQ(destinos, (std::vector<std::string>{"CN", "UE"})) << "the active ones";
            // The list is not in key order: CN (key 2) comes before UE (key 1). Row 1 is therefore
            // UE, and the key expected below is 1.
            grade.GotoRow(1);
            robot.Click(robot.Get(p, "B_OK"));
        });
        robot.Press(*j.dbedtDestinoAbate, ui::VK_F3);
        EXPECT_EQ(j.MainTable->FieldByName("ID_DESTINO_ABATE")->AsInteger(), 1);
        EXPECT_EQ(j.MainTable->FieldByName("DESCRICAO_DESTINO_ABATE")->AsString(), "UNIAO EUROPEIA");
        // An inactive market typed in is refused and cleared.
        robot.ExpectMessage(ui::mtWarning, "Destino Abate não cadastrado ou inativo!");
        // The warning is raised when the focus leaves the field, so it is announced to the robot
        // before the typing and the focus change. Key 1 from the search is still in the row at
        // this point, and the refusal must clear it, not restore it.
        robot.Replace(*j.dbedtDestinoAbate, "3");
        robot.TryFocus(*j.DBEdit9);
        EXPECT_TRUE(j.MainTable->FieldByName("ID_DESTINO_ABATE")->IsNull());
        EXPECT_TRUE(j.MainTable->FieldByName("DESCRICAO_DESTINO_ABATE")->IsNull());
        // Without the sales order's check the item names none.
        robot.Click(*j.DBCheckBox2);
        // The row held 71 from the search above. Switching the check off has to empty the key as
        // well as disable the field and its search button, or the item would be stored against an
        // order nobody sees.
        EXPECT_TRUE(j.MainTable->FieldByName("ID_ORDEM_VENDA")->IsNull());
        EXPECT_FALSE(j.DBEdit9->Enabled());
        EXPECT_FALSE(j.b_OrdemVenda->Enabled());
        robot.Click(*j.B_Sair);
    });
    d->Itens()->Adiciona();
}

// The new item's window is checked for the order's total and pictured half filled, through the Qt
// screen and not the fixture's usual robot.
TEST_F(AbasItem, TelaDoItemNovoComOTotalDoPedido) {
    // 7 boxes at 87.50 and 12.345 kg at 38.00 already ordered: 612.50 + 469.11.
    Item(1, 202, "U", 7, 87.5);
    Item(2, 101, "P", 12.345, 38);
    Formulario();
    pedidos_teste::TelaQt qt;
    // This driver takes the place of the fixture's robot for the whole test. A script registered
    // on the other one would not answer the windows driven here.
    robot::Driver& r = *qt.robo;
    bool aberta = false;
    r.OnModal("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& f) {
        auto& j = dynamic_cast<TF_DigitacaoPedidoDetalheProduto&>(f);
        aberta = true;
        // The display text is compared, not the number, so the format counts too: a point for
        // thousands, a comma for decimals and two places. The total includes the stored items and
        // not the one being typed.
        EXPECT_EQ(j.MainTable->FieldByName("VALOR_TOTAL_GERAL_PEDIDO")->DisplayText(), "1.081,61");
        r.Replace(*j.Codigo_Produto, "3030");
        r.TryFocus(*j.DBEdit2);
        r.Replace(*j.DBEdit2, "9");
        r.TryFocus(*j.chkFormaExpedicao);
        qt.Foto(f, "pedido-item.png");
        r.ForgetExpectations();
        r.Click(*j.B_Sair);
    });
    d->Itens()->Adiciona();
    EXPECT_TRUE(aberta);
    // The driver keeps its failures in a list of its own, so they have to be turned into a test
    // failure here, with the first one as the message.
    EXPECT_TRUE(r.Failures().empty()) << (r.Failures().empty() ? "" : r.Failures().front());
}

// The F3 search on the product field must offer what the agent may sell, and choosing a row must
// do the same as typing the code.
TEST_F(AbasItem, BuscaDeProdutoListaAsLinhasDoAgenteNaTabelaEExecutaAEntrada) {
    Formulario();
    robot.OnModal("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& f) {
        auto& j = dynamic_cast<TF_DigitacaoPedidoDetalheProduto&>(f);
        robot.OnModal("TF_PesquisaGlobal5", [&](ui::Form& p) {
            auto& grade = robot.Get<ui::DBGrid>(p, "DBGrid1");
            std::vector<std::string> codigos;
            for (const auto& linha : Linhas(grade)) codigos.push_back(linha.at(1));
            // 4040's line is not the agent's.
            EXPECT_EQ(codigos, (std::vector<std::string>{"1010", "2020", "3030"}));
            // Row 1 is 2020, counting from zero. Nothing moves the focus after the choice, so the
            // name and the price 87.50 checked below must come from the search running the
            // product's entry by itself.
            grade.GotoRow(1);
            robot.Click(robot.Get(p, "B_OK"));
        });
        robot.Press(*j.Codigo_Produto, ui::VK_F3);
        EXPECT_EQ(j.MainTable->FieldByName("CODIGO_PRODUTO")->AsString(), "2020");
        EXPECT_EQ(j.MainTable->FieldByName("NOME")->AsString(), "PRODUTO 2020") << "the product entry ran";
        EXPECT_DOUBLE_EQ(j.MainTable->FieldByName("VALOR_UNITARIO")->AsFloat(), 87.5);
        robot.Click(*j.B_Sair);
    });
    d->Itens()->Adiciona();
}

// The minimum price is worked out for display when the form is asked for it. The cases compare an
// open order with a closed one, and neither may leave changes waiting in the item query.
TEST_F(AbasItem, PrecoMinimoNaGradeSoDoPedidoAbertoESemGravarNada) {
    Item(1, 101, "P", 10, 39.9);
    Item(2, 202, "U", 3, 87.5);
    struct Caso {
        const char* nome;
        int fechado;
        std::vector<std::string> minimos;
    } casos[] = {
        {"aberto", 0, {"38,0000", "0,0000"}},
        // A closed order keeps what the grid showed when it was read.
        {"fechado", 1, {"0,0000", "0,0000"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // There is no WHERE, so the flag changes on every order in the table. It is written before
        // the form is built, because the form has to read the order as open or closed.
        t.Exec("UPDATE KORVA_VEN.PEDIDO SET FECHADO = " + std::to_string(c.fechado));
        auto& f = Formulario();
        // The column must be visible before its position is looked up among the visible ones.
        // Hidden, it would not be found, the index would end up equal to the number of columns,
        // and at() below would throw.
        f.Itens()->colPrecoMinimo->SetVisible(true);
        f.AtualizaPrecoMinimoGrid();
        auto& grade = *f.Itens()->cxGridItensDBTV;
        const auto colunas = grade.VisibleColumns();
        size_t coluna = 0;
        while (coluna < colunas.size() && colunas[coluna] != f.Itens()->colPrecoMinimo) ++coluna;
        std::vector<std::string> minimos;
        // The index among the visible columns is also the position in the exported row. For the
        // open order, product 1010 shows its minimum of 38 and 2020, which has none, shows 0.
        for (const auto& linha : Linhas(grade)) minimos.push_back(linha.at(coluna));
        EXPECT_EQ(minimos, c.minimos);
        // The item query caches its updates, so a price written as a normal edit would be sent to
        // the database with the next save. Filling the column must leave the rows unmodified.
        EXPECT_FALSE(f.Itens()->Q_Item_Pedido->UpdatesPending()) << "display only";
        delete d;
        d = nullptr;
        ui::FreeAndNil(F_DigitacaoPedido);
    }
}

// The remaining quantity is the planned one less what the items already add up to, here 3 + 4 = 7.
// A plan of 10 leaves 3; a plan of 5 would give -2 and is shown as 0.
TEST_F(AbasItem, QuantidadePrevistaDaORestanteDoMix) {
    Item(1, 202, "U", 3, 87.5);
    Item(2, 202, "U", 4, 87.5);
    auto& f = Formulario();
    F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto = true;
    struct Caso {
        double prevista, restante;
    } casos[] = {{10, 3}, {5, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.prevista);
        // The second case finds the table still in edit mode from the first, so Edit() is called
        // only from browse.
        if (f.MainTable->State() == db::DataSetState::Browse) f.MainTable->Edit();
        f.MainTable->FieldByName("QUANTIDADE_PREVISTA")->SetAsFloat(c.prevista);
        // The exit handler is called directly, since setting the field by code does not move any
        // focus and so would not run it.
        f.edtQuantidadePrevistaExit(f.edtQuantidadePrevista);
        EXPECT_DOUBLE_EQ(f.MainTable->FieldByName("RESTANTE_MIX_PRODUTO")->AsFloat(), c.restante);
    }
}
// A criterion's quantity is checked together with the others of the item, against the item's
// units. For a kit, the units are those of its parts: 5 kits of 1 + 1 make 10.
TEST_F(AbasItem, CriteriosNaoPassamDasUnidadesDoItemContandoAComposicao) {
    t.Exec("UPDATE KORVA_RH.FUNCIONARIO SET VISUALIZA_CRITERIO_EXPEDICAO = 1");
    // 5050, a kit of one 1010 and one 2020: 5 kits are 10 units.
    t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", 505}, {"SEQUENCIAL_PRODUTO", 505}, {"TIPO_MATERIAL", "M"}});
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 505}, {"CODIGO_PRODUTO", "5050"}, {"DESCRICAO", "KIT"},
                                   {"CODIGO_MATERIAL", 505}, {"SEQUENCIAL_LINHA", 1}, {"TIPO_UNIDADE_EXPEDICAO", "U"},
                                   {"UNIDADE", "CX"}, {"PESO_LIQUIDO", 6.2}, {"QUANTIDADE_CAIXA", 1.0}});
    t.Insert("KORVA_VEN.ITEM_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 20}, {"SEQUENCIAL_PRODUTO", 505}, {"VALOR", 50.0}});
    for (int filho : {101, 202})
        t.Insert("KORVA_VEN.COMPOSICAO", {{"SEQUENCIAL_PRODUTO", 505}, {"SEQUENCIAL_PRODUTO_FILHO", filho},
                                          {"QUANTIDADE", 1}});
    Item(1, 505, "U", 5, 50);
    // This item is sold by weight ("P"), so the limit in units does not apply to it. Its case adds
    // 500 to the stored 6 and must be accepted.
    Item(2, 101, "P", 10, 39.9);
    // Both refused cases reach the same total, so they share one text: 6 stored plus 5 added is
    // 11, and 6 changed to 11 is also 11, since the old value must not be counted on top of the
    // new one.
    const std::string excesso = "Quantidade do critério(11) deve ser menor ou igual a quantidade do Pedido(10)!!\r\n\r\n"
                                "Obs: Aqui é considerado a quantidade da composição do produto.";
    struct Caso {
        const char* nome;
        double item;
        bool altera;             // change the stored 6 instead of adding
        const char* quantidade;
        std::string recusa;      // empty: stored
    } casos[] = {
        {"4 somam 10", 1, false, "4", ""},
        {"5 somam 11", 1, false, "5", excesso},
        {"os 6 passam a 10", 1, true, "10", ""},
        {"os 6 passam a 11", 1, true, "11", excesso},
        {"quilos sem limite", 2, false, "500", ""},
    };
    // One form serves all the cases here, unlike in the tests that rebuild it. The criteria are
    // replaced between openings, so the item window has to read them again when it opens.
    Formulario();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // An accepted case leaves its criteria stored, so the table is emptied to give the next
        // case exactly one criterion of 6.
        t.Exec("DELETE FROM KORVA_VEN.CRITERIO_EXPEDICAO");
        t.Insert("KORVA_VEN.CRITERIO_EXPEDICAO", {{"ID_CRITERIO_EXPEDICAO", 900}, {"SEQUENCIAL_ITEM_PEDIDO", c.item},
                                                  {"QUANTIDADE", 6}, {"CRITERIO", "P"},
                                                  {"DATA_INICIAL", core::EncodeDate(2024, 3, 1)},
                                                  {"DATA_FINAL", core::EncodeDate(2024, 3, 10)}});
        AbreItem(c.item, [&](TF_DigitacaoPedidoDetalheProduto& j) {
            robot.SelectPage(*j.PageControl1, *j.TabCriterioExpedicao);
            EXPECT_FALSE(j.rbDataProducao->Enabled()) << "the stored criteria fix the kind";
            robot.OnModal("TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao", [&](ui::Form& f) {
                auto& dlg = dynamic_cast<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao&>(f);
                EXPECT_TRUE(dlg.pnlData->Visible());
                robot.Replace(*dlg.edtQuantidade, c.quantidade);
                // The expected message is announced before the click that raises it. An accepted
                // case announces none, so a wrong refusal would have no answer waiting.
                if (!c.recusa.empty()) robot.ExpectMessage(ui::mtWarning, c.recusa);
                robot.Click(*dlg.B_Grava);
                // An accepted save closes the dialog, and no control of it may be touched after
                // that. A refused one leaves it open with the typed quantity, so the exit asks
                // about saving and is answered no.
                if (c.recusa.empty()) return;
                robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
                robot.Click(*dlg.B_Sair);
            });
            robot.Click(c.altera ? *j.B_Altera : *j.B_Adiciona);
            robot.Click(*j.B_Sair);
        });
        // The sum shows what was stored: a refusal keeps 6, a change replaces it (10), an addition
        // adds to it (6 + 4 = 10, or 506 for the kilos).
        const double esperado = c.recusa.empty() ? (c.altera ? std::stod(c.quantidade) : 6 + std::stod(c.quantidade)) : 6;
        EXPECT_DOUBLE_EQ(Valor("SELECT SUM(QUANTIDADE) FROM KORVA_VEN.CRITERIO_EXPEDICAO"), esperado);
        // The lowest and the highest kind joined give PP only if no row has another kind. An added
        // criterion must therefore take the kind of the stored one.
        EXPECT_EQ(t.Scalar("SELECT MIN(CRITERIO) || MAX(CRITERIO) FROM KORVA_VEN.CRITERIO_EXPEDICAO").Text(), "PP");
    }
}

// The notes of an export item must add up to its quantity before the window saves or closes. The
// check belongs to orders still open and to a category marked for indirect export.
TEST_F(AbasItem, ExportacaoIndiretaSoGravaEFechaComAQuantidadeDoItem) {
    t.Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = 'EXP', VENDA_EXPORTACAO_INDIRETA = 1");
    Item(1, 101, "P", 100, 39.9);
    // The message is built from fixed pieces around menor or maior, with the exported total and
    // the ordered quantity at the end. With notes of 60 and 50 it says maior, 110 against 100.
    const std::string texto = "Atenção! Na aba exportação, a quantidade informada que será exportada está ";
    const std::string fim = " que a quantidade do item do Pedido! Quantidade exportada:";
    // The total is compared to the gram: 60 + 39.9995 = 99.9995 rounds to 100.000 and passes. An
    // item without notes counts as 0 and is refused. A closed order passes with 60 of 100, as it
    // is not checked.
    struct Caso {
        const char* nome;
        std::vector<double> notas;
        int fechado;
        std::string recusa;  // empty: saved
    } casos[] = {
        {"60 e 40", {60, 40}, 0, ""},
        {"60 e 39,9995 arredondam a 100", {60, 39.9995}, 0, ""},
        {"só 60", {60}, 0, texto + "menor" + fim + "60, Quantidade do pedido:100.  Por Favor verifique!"},
        {"60 e 50", {60, 50}, 0, texto + "maior" + fim + "110, Quantidade do pedido:100.  Por Favor verifique!"},
        {"nenhuma", {}, 0, texto + "menor" + fim + "0, Quantidade do pedido:100.  Por Favor verifique!"},
        {"pedido fechado não confere", {60}, 1, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO");
        t.Exec("UPDATE KORVA_VEN.PEDIDO SET FECHADO = " + std::to_string(c.fechado));
        // The keys can start again at 1 because the table was emptied for this case.
        int id = 1;
        for (double q : c.notas)
            t.Insert("KORVA_VEN.ITEM_PEDIDO_EXPORTACAO",
                     {{"ID_ITEM_PEDIDO_EXPORTACAO", id++}, {"SEQUENCIAL_ITEM_PEDIDO", 1}, {"QUANTIDADE_EXPORTADA", q},
                      {"NUMERO_RE", "RE1"}});
        Formulario();
        AbreItem(1, [&](TF_DigitacaoPedidoDetalheProduto& j) {
            EXPECT_TRUE(j.gbNotaReferenciada->Visible());
            // An accepted case leaves at once with no message announced, so the exit itself must
            // run the check and find nothing to refuse.
            if (c.recusa.empty()) {
                robot.Click(*j.B_Sair);
                return;
            }
            // Neither saved nor closed until the notes add up to the item.
            robot.ExpectMessage(ui::mtError, c.recusa);
            robot.Click(*j.B_Grava);
            robot.ExpectMessage(ui::mtError, c.recusa);
            robot.Click(*j.B_Sair);
            // The refused exit leaves the item window unfinished, so another script is registered
            // to end it. It swaps the notes for a single one of 100, directly in the table, and
            // the exit then passes because the check adds up stored rows.
            robot.OnModal("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& f) {
                t.Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO");
                t.Insert("KORVA_VEN.ITEM_PEDIDO_EXPORTACAO", {{"ID_ITEM_PEDIDO_EXPORTACAO", 9},
                                                              {"SEQUENCIAL_ITEM_PEDIDO", 1},
                                                              {"QUANTIDADE_EXPORTADA", 100},
                                                              {"NUMERO_RE", "RE1"}});
                robot.Click(robot.Get(f, "B_Sair"));
            });
        });
        delete d;
        d = nullptr;
        ui::FreeAndNil(F_DigitacaoPedido);
    }
}

// Reserving pallets fills what the item still lacks and stops there; reserving boxes has no such
// limit. The test follows one item of 10 boxes through both dialogs and then reads the stored
// reservations.
TEST_F(AbasItem, PalletsReservadosAteCobrirOItemEPesquisaPeloNumero) {
    t.Exec("UPDATE KORVA_RH.FUNCIONARIO SET VISUALIZA_CRITERIO_EXPEDICAO = 1");
    t.Exec("UPDATE KORVA_MAT.PRODUTO SET FORMA_MOVIMENTACAO = 'L'");
    t.Insert("KORVA_MAT.ALMOXARIFADO", {{"CODIGO_ALMOXARIFADO", 1}, {"DESCRICAO", "FRIGORIFICADOS"}, {"CODIGO_EMPRESA", 1}});
    t.Insert("KORVA_MAT.CAMARA", {{"ID_CAMARA", 1}, {"CODIGO_ALMOXARIFADO", 1}, {"DESCRICAO", "CAMARA 1"}});
    // The separation chamber's pallet is not for sale.
    t.Insert("KORVA_MAT.CAMARA", {{"ID_CAMARA", 2}, {"CODIGO_ALMOXARIFADO", 1}, {"DESCRICAO", "SEPARACAO"}});
    // The search leaves out the chamber named in this parameter. Pallet 14 and its 9 boxes lie
    // there and would otherwise head the list with the oldest date.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET ID_CAMARA_SEPARACAO = 2");
    // pallet, chamber, address, day of March, boxes of the lots
    struct Pallet {
        int id, camara;
        const char* endereco;
        int dia;
        std::vector<double> caixas;
    } pallets[] = {{11, 1, "RUA A", 1, {3}}, {12, 1, "RUA B", 2, {5, 1}}, {13, 1, "RUA C", 3, {2}}, {14, 2, "DOCA", 1, {9}}};
    // Braced lists are evaluated left to right, so the lot's key takes the old value and the box
    // number the increased one: lot 1 is box CX2. The keys run 1 on pallet 11, 2 and 3 on pallet
    // 12, 4 on pallet 13 and 5 on pallet 14.
    int lote = 1;
    for (const Pallet& p : pallets) {
        // Pallet and address share one key, so the address row has to be inserted before the
        // pallet that names it.
        t.Insert("KORVA_MAT.ENDERECO_ALMOXARIFADO",
                 {{"ID_ENDERECO_ALMOXARIFADO", p.id}, {"ID_CAMARA", p.camara}, {"DESCRICAO", p.endereco}});
        t.Insert("KORVA_PCP.PALLET", {{"ID_PALLET", p.id}, {"SITUACAO", "C"}, {"ID_ENDERECO_ALMOXARIFADO", p.id}});
        for (double q : p.caixas)
            t.Insert("KORVA_PCP.LOTE_ENTRADA", {{"ID_LOTE_ENTRADA", lote++}, {"NUMERO_CAIXA", "CX" + std::to_string(lote)},
                                                {"SEQUENCIAL_PRODUTO", 202}, {"ID_PALLET", p.id},
                                                {"DATA_PRODUCAO", core::EncodeDate(2024, 3, p.dia)},
                                                {"DATA_VALIDADE", core::EncodeDate(2024, 6, p.dia)}, {"QUANTIDADE", q}});
    }
    // Pallet 12's box of 1 is another item's: the pallet shows without it.
    t.Insert("KORVA_VEN.ITEM_RESERVA_CAIXA", {{"SEQUENCIAL_ITEM_PEDIDO", 999}, {"ID_LOTE_ENTRADA", 3}});
    Item(1, 202, "U", 10, 87.5);
    // These 4 boxes are already reserved on a pallet that has no row of its own, so pallet 99
    // counts in the totals but cannot appear in the dialog's list.
    t.Insert("KORVA_VEN.ITEM_RESERVA_PALLET", {{"SEQUENCIAL_ITEM_PEDIDO", 1}, {"ID_PALLET", 99}, {"QUANTIDADE_RESERVADA", 4}});
    Formulario();
    AbreItem(1, [&](TF_DigitacaoPedidoDetalheProduto& j) {
        robot.SelectPage(*j.PageControl1, *j.TabCriterioExpedicao);
        // 10 ordered less 4 reserved leaves 6. Captions are compared as text, so the leading zero
        // is part of the expectation.
        EXPECT_EQ(j.lblFaltamReservaValor->Caption(), "06");
        robot.OnModal("TF_DigitacaoPedidoDetalheReservaPallet", [&](ui::Form& f) {
            auto& dlg = dynamic_cast<TF_DigitacaoPedidoDetalheReservaPallet&>(f);
            // The grid is read again at each call, so the same helper serves before and after a
            // search. It joins column 1, the pallet, and column 6, its free boxes: 12/5 means 5 of
            // the 6 on pallet 12.
            auto pallets = [&] {
                std::vector<std::string> v;
                for (const auto& linha : Linhas(*dlg.cxGridPalletDBTV)) v.push_back(linha.at(1) + "/" + linha.at(6));
                return v;
            };
            EXPECT_EQ(pallets(), (std::vector<std::string>{"11/3", "12/5", "13/2"}));
            // The pattern is bound: a quote finds nothing and breaks nothing.
            for (auto [texto, esperado] : {std::pair<const char*, std::vector<std::string>>{"12", {"12/5"}},
                                           {"' OR '1' = '1", {}},
                                           {"", {"11/3", "12/5", "13/2"}}}) {
                robot.Replace(*dlg.edtPesquisa, texto);
                robot.Press(ui::VK_RETURN);
                EXPECT_EQ(pallets(), esperado) << texto;
            }
            // The last search was for an empty text, which brings the three pallets back. Together
            // they have 3 + 5 + 2 = 10 boxes for the 6 still missing, so the dialog must cut the
            // reservation short.
            robot.Click(*dlg.btnSelecionarTodos);
            robot.ExpectMessage(ui::mtConfirmation, "Deseja incluir os Pallet's selecionados na reserva?", ui::mrYes);
            robot.Click(*dlg.B_Grava);
        });
        robot.Click(*j.btnAdicionaPallet);
        EXPECT_EQ(j.lblFaltamReservaValor->Caption(), "0");
        // The total is the 4 from before plus 3 from pallet 11 and 3 from pallet 12.
        EXPECT_EQ(j.lblTotalItemReservaValor->Caption(), "10");
        // Boxes have no limit: the one box left (pallet 13's) goes over the item's 10.
        robot.OnModal("TF_DigitacaoPedidoDetalheReservaCaixa", [&](ui::Form& f) {
            // Lots 1 and 2 are on the pallets just reserved, lot 3 belongs to item 999 and lot 5
            // is in the separation chamber. That leaves lot 4.
            EXPECT_EQ(Linhas(robot.Get<ui::DBGrid>(f, "cxGridCaixaDBTV")).size(), 1u);
            robot.Click(robot.Get(f, "btnSelecionarTodos"));
            robot.ExpectMessage(ui::mtConfirmation, "Deseja incluir as Caixas selecionados na reserva?", ui::mrYes);
            robot.Click(robot.Get(f, "B_Grava"));
        });
        robot.Click(*j.btnAdicionaCaixa);
        // The item was already covered, so the extra box must leave the missing count at 0 and not
        // turn it negative.
        EXPECT_EQ(j.lblFaltamReservaValor->Caption(), "0");
        EXPECT_EQ(Linhas(*j.cxGridReservaCaixaDBTV).size(), 1u);
        robot.Click(*j.B_Sair);
    });
    // 4 reserved before: pallet 11 for its 3, pallet 12 for the 3 left of its 5, 13 not reached.
    EXPECT_EQ(t.Scalar("SELECT LISTAGG(ID_PALLET || ':' || QUANTIDADE_RESERVADA, ',') WITHIN GROUP (ORDER BY "
                       "ID_ITEM_RESERVA_PALLET) FROM KORVA_VEN.ITEM_RESERVA_PALLET WHERE SEQUENCIAL_ITEM_PEDIDO = 1")
                  .Text(),
              "99:4,11:3,12:3");
    // COUNT(DISTINCT) skips nulls and repeats, so 3 means that the row inserted above without a
    // key and the two made by the dialog all got keys of their own.
    EXPECT_EQ(Valor("SELECT COUNT(DISTINCT ID_ITEM_RESERVA_PALLET) FROM KORVA_VEN.ITEM_RESERVA_PALLET"), 3)
        << "the keys come from the database";
}

// A note is offered for its purchased quantity less what printed service notes and other orders'
// items have taken. Choosing it copies the note and its material to the export row.
TEST_F(AbasItem, BuscaDeNotasListaSoAsQueAindaTemSaldoEASaidaCopiaANota) {
    t.Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = 'EXP', VENDA_EXPORTACAO_INDIRETA = 1");
    t.Insert("KORVA_MAT.FORNECEDOR", {{"CODIGO_FORNECEDOR", 7}, {"RAZAO_SOCIAL", "FRIGO SETE"}});
    // The two service notes differ in their situation: quantities on note 1 reduce a purchase's
    // balance and those on note 2 do not. Were the 50 of note 2 counted, purchase 501 would have
    // 100 - 30 - 50 - 20 = 0 and drop out of the list.
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 1}, {"SITUACAO", "I"}});
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 2}, {"SITUACAO", "D"}});
    // note, number, operation, bought, exported by printed and by unprinted service notes
    struct Nota {
        int seq, numero, natureza;
        double compra, impresso, naoImpresso;
    } notas[] = {
        {1, 501, 1501, 100, 30, 50},  // 70 left: listed
        {2, 502, 2501, 40, 40, 0},    // all exported: not listed
        {3, 503, 5102, 90, 0, 0},     // not an export purchase
    };
    for (const Nota& n : notas) {
        t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", n.seq}});
        t.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", n.seq}, {"NOTA_ENTRADA", n.numero},
                                            {"SERIE", "1"}, {"ESPECIE", "NFE"}, {"CODIGO_FORNECEDOR", 7},
                                            {"ID_NOTA_FISCAL", n.seq},
                                            {"DATA_ENTRADA", core::EncodeDate(2024, 3, 1)}});
        t.Insert("KORVA_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_ITEM_ENTRADA", n.seq}, {"SEQUENCIAL_NOTA_ENTRADA", n.seq},
                                            {"CODIGO_MATERIAL", 101}, {"QUANTIDADE", n.compra},
                                            {"CODIGO_NATUREZA_OPERACAO", n.natureza}});
        // The keys come from the note's, ten apart: 11 and 12 for the first note, 21 and 22 for
        // the second, 31 and 32 for the third, so they cannot clash.
        t.Insert("KORVA_MAT.ITEM_NOTA_EXPORTACAO", {{"ID_ITEM_NOTA_EXPORTACAO", n.seq * 10 + 1},
                                                    {"SEQUENCIAL_NOTA_SAIDA", 1}, {"SEQUENCIAL_NOTA_ENTRADA", n.seq},
                                                    {"CODIGO_MATERIAL", 101}, {"QUANTIDADE_EXPORTADA", n.impresso}});
        t.Insert("KORVA_MAT.ITEM_NOTA_EXPORTACAO", {{"ID_ITEM_NOTA_EXPORTACAO", n.seq * 10 + 2},
                                                    {"SEQUENCIAL_NOTA_SAIDA", 2}, {"SEQUENCIAL_NOTA_ENTRADA", n.seq},
                                                    {"CODIGO_MATERIAL", 101}, {"QUANTIDADE_EXPORTADA", n.naoImpresso}});
    }
    // Another order's item takes 20 of note 1.
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 2}, {"CODIGO_EMPRESA", 1}, {"SITUACAO", "E"}});
    // The row taking the 20 must belong to an item of another order that exists, hence order 2 and
    // its item 90 before the export row.
    t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 90}, {"SEQUENCIAL_PEDIDO", 2}});
    t.Insert("KORVA_VEN.ITEM_PEDIDO_EXPORTACAO", {{"ID_ITEM_PEDIDO_EXPORTACAO", 90}, {"SEQUENCIAL_ITEM_PEDIDO", 90},
                                                  {"SEQUENCIAL_NOTA_ENTRADA", 1}, {"CODIGO_MATERIAL", 101},
                                                  {"QUANTIDADE_EXPORTADA", 20}, {"NUMERO_RE", "RE9"}});
    // The item's 50 kilos equal the balance left on note 501, so a single export row can use the
    // note up and satisfy the check on the item's total.
    Item(1, 101, "P", 50, 39.9);
    Formulario();
    AbreItem(1, [&](TF_DigitacaoPedidoDetalheProduto& j) {
        robot.SelectPage(*j.PageControl1, *j.TabExportacao);
        robot.OnModal("TF_DigitacaoPedidoDetalheProdutoExportacao", [&](ui::Form& f) {
            // The search opens from inside the export dialog, so its script is registered there,
            // before F3 is pressed.
            robot.OnModal("TF_PesquisaGlobal5", [&](ui::Form& p) {
                auto& grade = robot.Get<ui::DBGrid>(p, "DBGrid1");
                const auto linhas = Linhas(grade);
                // A failed ASSERT leaves this script at once, which keeps linhas[0] below from
                // reading a row that is not there.
                ASSERT_EQ(linhas.size(), 1u);
                EXPECT_EQ(linhas[0].at(4), "501");
                EXPECT_EQ(linhas[0].back(), "50") << "100 less 30 printed and 20 of another order";
                robot.Click(robot.Get(p, "B_OK"));
            });
            robot.Press(robot.Get(f, "edtNotaEntrada"), ui::VK_F3);
            // The supplier's caption is filled by the note field's exit, so seeing it right after
            // the search proves that the choice ran that exit.
            EXPECT_EQ(robot.Get<ui::Control>(f, "DBTFornecedor").Caption(), "7 - FRIGO SETE");
            robot.Replace(robot.Get(f, "edtNumeroRE"), "2024/77");
            robot.Replace(robot.Get(f, "edtQuantidadeExportada"), "50");
            robot.Click(robot.Get(f, "B_Grava"));
        });
        robot.Click(*j.btnIncluiNota);
        // The dialog's save puts the row in the item window's data set, which caches its updates;
        // the row reaches the table with this save. 50 exported against 50 ordered lets it
        // through.
        robot.Click(*j.B_Grava);
    });
    // The note's key and the material 101 were never typed: they must have come from the chosen
    // note. The number and the quantity are the ones entered in the dialog.
    EXPECT_EQ(t.Scalar("SELECT SEQUENCIAL_NOTA_ENTRADA || '/' || CODIGO_MATERIAL || '/' || NUMERO_RE || '/' || "
                       "QUANTIDADE_EXPORTADA FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE SEQUENCIAL_ITEM_PEDIDO = 1")
                  .Text(),
              "1/101/2024/77/50");
}

// The dialog asks for a range of dates or for a lot, depending on the kind checked on the item
// window. Each refusal must store nothing, and each accepted case one complete criterion.
TEST_F(AbasItem, DialogoDoCriterioPedeDatasEmOrdemOuOLote) {
    t.Exec("UPDATE KORVA_RH.FUNCIONARIO SET VISUALIZA_CRITERIO_EXPEDICAO = 1");
    Item(1, 101, "P", 10, 39.9);
    struct Caso {
        const char* nome;
        bool lote;  // neither date kind checked
        const char *inicial, *final_, *numeroLote;
        std::string recusa;
        const char* gravado;  // CRITERIO/lot/dates as stored
    } casos[] = {
        {"sem data inicial", false, "", "10/03/2024", "", "Data Inicial Deve Ser Preenchida.", ""},
        {"sem data final", false, "10/03/2024", "", "", "Data Final Deve Ser Preenchida.", ""},
        {"final antes da inicial", false, "10/03/2024", "09/03/2024", "", "Data Inicial Deve Ser Menor Que a Data Final",
         ""},
        {"datas iguais", false, "10/03/2024", "10/03/2024", "", "", "P//10/03/2024-10/03/2024"},
        {"lote vazio", true, "", "", "  ", "Número do Lote dev ser Preenchido.", ""},
        {"lote", true, "", "", "L-77", "", "L/L-77/-"},
    };
    Formulario();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Stored criteria lock the choice of kind, so the table must be empty before the window
        // opens or the lot cases could not uncheck the date kinds.
        t.Exec("DELETE FROM KORVA_VEN.CRITERIO_EXPEDICAO");
        AbreItem(1, [&](TF_DigitacaoPedidoDetalheProduto& j) {
            robot.SelectPage(*j.PageControl1, *j.TabCriterioExpedicao);
            if (c.lote) {
                // With neither kind of date checked the criterion is by lot. Both are cleared
                // because either one left on would show the date panel instead.
                j.rbDataProducao->SetChecked(false);
                j.rbDataValidade->SetChecked(false);
            }
            robot.OnModal("TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao", [&](ui::Form& f) {
                auto& dlg = dynamic_cast<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao&>(f);
                EXPECT_EQ(dlg.pnlData->Visible(), !c.lote);
                if (c.lote) robot.Replace(*dlg.edtNumeroLote, c.numeroLote);
                else {
                    // Both dates are typed even when the case leaves one empty, so a value the
                    // dialog might start with cannot hide the refusal.
                    robot.Replace(*dlg.edtDataInicial, c.inicial);
                    robot.Replace(*dlg.edtDataFinal, c.final_);
                }
                robot.Replace(*dlg.edtQuantidade, "4");
                if (!c.recusa.empty()) robot.ExpectMessage(ui::mtInformation, c.recusa);
                robot.Click(*dlg.B_Grava);
                if (c.recusa.empty()) return;
                robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
                robot.Click(*dlg.B_Sair);
            });
            robot.Click(*j.B_Adiciona);
            robot.Click(*j.B_Sair);
        });
        // MAX over an empty table still returns one row, holding null, which the comparison below
        // reads as an empty text. Null parts join as nothing, hence P// with no lot number and
        // L/L-77/- with no dates.
        const db::Value gravado = t.Scalar("SELECT MAX(CRITERIO || '/' || NUMERO_LOTE || '/' || TO_CHAR(DATA_INICIAL, "
                                           "'DD/MM/YYYY') || '-' || TO_CHAR(DATA_FINAL, 'DD/MM/YYYY')) FROM "
                                           "KORVA_VEN.CRITERIO_EXPEDICAO");
        EXPECT_EQ(gravado.IsNull() ? std::string() : gravado.Text(), c.gravado);
    }
}

// The product search makes the shared dialog again once the one it showed was freed elsewhere.
TEST_F(AbasItem, APesquisaDoProdutoDepoisDeLiberadoODialogoFazOutro) {
    Formulario();
    robot.OnModal("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& f) {
        auto& j = dynamic_cast<TF_DigitacaoPedidoDetalheProduto&>(f);
        // The helper receives the shared pointer, the class it should hold and the search as a
        // call, so it can free the dialog and start the search when it needs to. The click handler
        // is called directly, with no focus or key involved.
        dialogs_teste::PesquisaDepoisDeLiberada(robot, F_PesquisaGlobal5, "TF_PesquisaGlobal5",
                                                [&] { j.B_ProdutoClick(j.B_Produto); });
        robot.Click(*j.B_Sair);
    });
    d->Itens()->Adiciona();
}

}  // namespace
