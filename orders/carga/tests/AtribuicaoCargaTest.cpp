// Load assignment through the order list's "Gerar Romaneio": the orders offered, new and
// chosen load lists with their loading positions, marchant orders, removals, moving an
// order, the release, and an order another session linked first.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "orders/lista/U_DigitacaoPedido.h"
#include "orders/lista/U_Janelas.h"
#include "orders/carga/U_Adiciona_Pedido_Romaneio.h"
#include "orders/carga/U_DigitacaoPedidoSelecionaRomaneio.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"
#include "shell/GlobalSessao.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

// The fixed day the tests run on. Due dates, the age of load lists and the texts 13/03/2024 and
// 12/03/2024 in the expectations count from it.
core::TDateTime Hoje() { return core::EncodeDate(2024, 3, 13); }

// Fixture with one company, two customers, two representatives and one product. A test adds its
// orders with Pedido, changes rights or parameters by direct SQL, then drives the window through
// NaCarga and compares the links stored in the database with Vinculos. Settings the order list
// hands over must be written before NaCarga, because it opens that list itself.
class AtribuicaoCarga : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    uitest::Robot robot;
    std::string usuario;
    // Item keys run on in the order of the Pedido calls and do not depend on the order's key. The
    // test with lots relies on this: its first three orders own items 1, 2 and 3.
    int proximoItem = 1;

    void SetUp() override {
        robot.SetNow(Hoje() + core::EncodeTime(10, 0, 0));
        // The database's own user name, because the windows work as that user: new load lists
        // carry it in USUARIO_VISTO, and the employee row with the rights must match it.
        usuario = t.Scalar("SELECT USER FROM DUAL").Text();
        t.Database().Session().SetCompany(db::Value(1));
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO UM"}});
        // The plain window's starting point: filter R selects the region statement, and with
        // UTILIZA_ORDEM_ENTREGA at 0 a release keeps the loading order. FRETE_PADRAO 9 comes back
        // as the freight modality of a new load list.
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1},
                                          {"FILTRO_DIGITACAO_PEDIDO", "R"},
                                          {"UTILIZA_ORDEM_ENTREGA", 0},
                                          {"FRETE_PADRAO", 9}});
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 1},
                                          {"USERNAME", usuario},
                                          {"VISUALIZAR_PEDIDOS", 1},
                                          {"PERMITE_GERAR_ROM_TELA_PEDIDO", 1}});
        t.Insert("KORVA.CONFIG_KORVA", {{"GERAR_ROMANEIO_PEDIDO", 1}});
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 50}, {"FANTASIA", "MERCADO CINCO"}});
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 60}, {"FANTASIA", "MARCHANT SEIS"}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 5}, {"ID_ENTIDADE", 50}, {"RAZAO_SOCIAL", "MERCADO CINCO LTDA"}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 6}, {"ID_ENTIDADE", 60}, {"RAZAO_SOCIAL", "MARCHANT SEIS ME"}});
        t.Insert("KORVA_FIN.TIPO_COMISSAO", {{"ID_TIPO_COMISSAO", 1}, {"COMPOSICAO", "S"}});
        t.Insert("KORVA_FIN.TIPO_COMISSAO", {{"ID_TIPO_COMISSAO", 2}, {"COMPOSICAO", "R"}});
        // Entity 30 belongs to neither customer and the commission type is S, so orders of
        // representative 3, the default in Pedido, do not count as marchant orders.
        t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 3}, {"ID_ENTIDADE", 30}, {"ID_TIPO_COMISSAO", 1}});
        // The marchant: a pass-through agent buying for itself.
        t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 4}, {"ID_ENTIDADE", 60}, {"ID_TIPO_COMISSAO", 2}});
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 1}, {"DESCRICAO", "COSTELA"}, {"PESO_BRUTO", 2.5}, {"UNIDADE", "CX"}});
        // Cost object 77 reaches a load list through the category of its orders. The test with a
        // loading order adds a second category to make two orders disagree.
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"CODIGO_OBJETO_CUSTO", 77},
                                                {"CONSULTA_SIT_CLIENTE_SEFAZ", 0}});
    }

    // A closed approved order of today with one item: 10 boxes (25 kg) or 12.5 kg.
    void Pedido(int seq, int cliente = 5, int representante = 3, const char* situacao = "A", int fechado = 1) {
        // The number shown in the grids is 1000 plus the key, so order 2 reads 1002 there while
        // the database expectations and several messages name it 2.
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", seq},
                                      {"NUMERO_PEDIDO", 1000 + seq},
                                      {"CODIGO_EMPRESA", 1},
                                      {"CODIGO_CLIENTE", cliente},
                                      {"CODIGO_REPRESENTANTE", representante},
                                      {"SEQUENCIAL_CATEGORIA_PEDIDO", 1},
                                      {"SEQUENCIAL_REGIAO_VENDA", 2},
                                      {"SITUACAO", situacao},
                                      {"FECHADO", fechado},
                                      {"SITUACAO_SINTEGRA", "H"},
                                      {"DATA_EMISSAO", Hoje()},
                                      {"DATA_ENTREGA", Hoje() + 1}});
        // Even keys are sold by weight and odd ones by the box, so a few consecutive orders cover
        // both ways of working out weight and value. Order 2 weighs 12.5 kg as typed; order 1
        // weighs 10 boxes times 2.5 kg, or 25 kg.
        const bool porPeso = seq % 2 == 0;
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", proximoItem++},
                                           {"SEQUENCIAL_PEDIDO", seq},
                                           {"SEQUENCIAL_PRODUTO", 1},
                                           {"TIPO_UNIDADE_MEDIDA", porPeso ? "P" : "U"},
                                           {"QUANTIDADE", porPeso ? 12.5 : 10.0},
                                           {"QUANTIDADE_EXPEDIDO", 0.0},
                                           {"VALOR_UNITARIO", 20.0}});
    }

    // The list window is held in a global and outlives the test body, so it is freed here, while
    // the fixture's database and robot still exist.
    void TearDown() override { ui::FreeAndNil(F_DigitacaoPedido); }

    // Opens the list on today's orders and runs the script inside the load-assignment window.
    void NaCarga(const std::function<void(TF_AdicionaPedidoRomaneio&)>& script,
                 const char* classe = "TF_AdicionaPedidoRomaneio") {
        ui::CreateForm<TF_DigitacaoPedido>(ui::Application, F_DigitacaoPedido);
        F_DigitacaoPedido->Show();
        F_DigitacaoPedido->Pesquisa();
        // A cancelled order in focus turns the command off.
        ui::DBGrid& lista = *F_DigitacaoPedido->view_Pedido;
        // The focus goes to order 1001, so a test that uses NaCarga needs an order 1 that is not
        // cancelled; without it the focus stays where the search left it.
        for (int i = 0; i < lista.RowCount(); ++i)
            if (lista.CellText(i, lista.ColumnByField("NUMERO_PEDIDO")) == "1001") lista.GotoRow(i);
        bool aberta = false;
        // The script is registered before the click because the window is modal: the click returns
        // only once the window has closed. A script therefore has to end by closing it.
        robot.OnModal(classe, [&](ui::Form& w) {
            aberta = true;
            // The variant derives from the plain window, so one script type serves both; the class
            // name passed in decides which of the two is expected.
            script(static_cast<TF_AdicionaPedidoRomaneio&>(w));
        });
        robot.Click(*F_DigitacaoPedido->B_Carregamento);
        // Without this check a window that never opened, or one of another class, would skip the
        // script and its expectations, and the test would pass unnoticed.
        EXPECT_TRUE(aberta);
    }

    // Order keys of a grid's rows, in display order.
    static std::string Pedidos(ui::DBGrid& g) {
        // The text gathered is NUMERO_PEDIDO as displayed, so the result shows both which orders
        // are in the grid and how they are sorted.
        std::string s;
        for (int i = 0; i < g.RowCount(); ++i)
            s += (s.empty() ? "" : " ") + g.CellText(i, g.ColumnByField("NUMERO_PEDIDO"));
        return s;
    }

    void Seleciona(TF_AdicionaPedidoRomaneio& w, ui::DBGrid& g, const std::vector<std::string>& numeros) {
        (void)w;
        // Ctrl-clicks add to what is already selected, so rows left from an earlier step would
        // join the batch if they were not cleared.
        g.ClearSelection();
        // Rows are clicked from top to bottom whatever the order of the numbers asked for. A
        // number that is not in the grid is skipped in silence, so the expectations that follow
        // have to catch it.
        for (int i = 0; i < g.RowCount(); ++i)
            for (const std::string& n : numeros)
                if (g.CellText(i, g.ColumnByField("NUMERO_PEDIDO")) == n) robot.ClickCell(g, i, g.Columns(0), ui::ssCtrl);
    }

    // "pedido:romaneio:ordem" of every order, by key.
    std::string Vinculos() {
        // An order without a load list or position reads "1:-:0"; order 3 second in load list 700
        // reads "3:700:2". A missing position and a stored 0 look the same here.
        return Coluna("SELECT SEQUENCIAL_PEDIDO || ':' || NVL(TO_CHAR(SEQUENCIAL_ROMANEIO), '-') || ':' || "
                      "NVL(ORDEM_CARREGAMENTO, 0) V FROM KORVA_VEN.PEDIDO ORDER BY SEQUENCIAL_PEDIDO");
    }

    // The first column of every row, joined by spaces.
    static std::string Coluna(const std::string& sql) {
        // A statement without rows gives an empty string, which the marchant cases use to say that
        // nothing was linked.
        std::string s;
        auto q = NovaQuery({sql});
        q->Open();
        for (q->First(); !q->Eof(); q->Next()) s += (s.empty() ? "" : " ") + q->Fields(0)->AsString();
        return s;
    }
};

// The whole life of a load list in the plain window: made from two orders, extended by a third,
// reordered, and released with the delivery order turned on.
TEST_F(AtribuicaoCarga, NewLoadListTakesTheOrdersNumbersThemAndIsReleased) {
    Pedido(1);
    Pedido(2);
    Pedido(3);
    Pedido(4, 5, 3, "E");     // still waiting for approval
    Pedido(5, 5, 3, "A", 0);  // not closed
    Pedido(6, 5, 3, "C");     // cancelled
    // Set before the window opens; it is what makes the release at the end turn the loading
    // positions around.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_ORDEM_ENTREGA = 1");
    NaCarga([&](TF_AdicionaPedidoRomaneio& w) {
        // Orders 4, 5 and 6 each miss one condition, being unapproved, open and cancelled in turn,
        // so each exclusion is tested by itself.
        EXPECT_EQ(Pedidos(*w.DBGrid1), "1001 1002 1003");
        EXPECT_FALSE(w.b_enviar->Enabled());
        robot.ExpectMessage("Selecione o(s) pedido(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !");
        robot.Click(*w.b_Adiciona);
        // Asked for in reverse on purpose: order 2 still gets position 1 and order 3 position 2.
        Seleciona(w, *w.DBGrid1, {"1003", "1002"});
        robot.Click(*w.b_Adiciona);
        ASSERT_FALSE(w.sequencial_romaneio.empty());
        // The number is assigned when the load list is made, so it is read from the window and
        // built into the expected texts.
        const std::string rom = w.sequencial_romaneio;
        EXPECT_EQ(w.gbRomaneio->Caption(), " Romaneio Número - " + rom);
        EXPECT_EQ(Pedidos(*w.DBGrid1), "1001");
        EXPECT_EQ(Pedidos(*w.DBGrid2), "1002 1003");
        EXPECT_EQ(Vinculos(), "1:-:0 2:" + rom + ":1 3:" + rom + ":2 4:-:0 5:-:0 6:-:0");
        // By weight 12.5 kg at 20.00; 10 boxes (not sold by the kilo) at 20.00 each.
        EXPECT_EQ(w.DBGrid2->CellText(0, w.DBGrid2->ColumnByField("VALOR_TOTAL")), "250,00");
        EXPECT_EQ(w.DBGrid2->CellText(1, w.DBGrid2->ColumnByField("VALOR_TOTAL")), "200,00");
        // 12.5 kg by weight plus 10 boxes of 2.5 kg.
        EXPECT_EQ(w.lblPesoRomaneio->Caption(), "37,500 KG");
        EXPECT_EQ(w.lblQtdePedidos->Caption(), "2");
        // While an unreleased load list is on display the exit button is off and the release is
        // on; after the release both are the other way round.
        EXPECT_FALSE(w.B_Sair->Enabled());
        EXPECT_TRUE(w.b_enviar->Enabled());
        // The header is filled from several places: 77 from the orders' category, 9 from the
        // company's parameters, 2 from the orders' sales region. DATA_SAIDA is today, the 13th,
        // and not the orders' delivery date, the 14th.
        EXPECT_EQ(t.Scalar("SELECT CODIGO_EMPRESA || ':' || USUARIO_VISTO || ':' || CODIGO_OBJETO_CUSTO || ':' || "
                           "CODIGO_MODALIDADE_FRETE || ':' || SEQUENCIAL_REGIAO_VENDA || ':' || EXPEDIDO || ':' || "
                           "TO_CHAR(DATA_SAIDA, 'DD/MM/YYYY') FROM KORVA_VEN.ROMANEIO")
                      .Text(),
                  "1:" + usuario + ":77:9:2:0:13/03/2024");
        // Linking also stamps each order with who added it and when; the two orders of this batch
        // are the only ones stamped so far.
        EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE USUARIO_INCLUSAO_ROMANEIO = USER "
                           "AND DATA_INCLUSAO_ROMANEIO IS NOT NULL")
                      .Integer(),
                  2);
        // ">>" into the load list on display: after its highest position.
        robot.Click(*w.b_Adiciona_Todos);
        // Order 1 comes first by number yet gets position 3, because the orders already in the
        // load list keep positions 1 and 2.
        EXPECT_EQ(Vinculos(), "1:" + rom + ":3 2:" + rom + ":1 3:" + rom + ":2 4:-:0 5:-:0 6:-:0");
        // Nothing is left on offer, since orders 4 to 6 never qualified, and the button goes off
        // with the last row.
        EXPECT_FALSE(w.b_Adiciona->Enabled());
        // Up and down: the first cannot go up, the last cannot go down.
        w.Q_Pedido_Romaneio->First();
        EXPECT_FALSE(w.b_Sobe->Enabled());
        w.Q_Pedido_Romaneio->Last();
        EXPECT_FALSE(w.b_Desce->Enabled());
        EXPECT_TRUE(w.b_Sobe->Enabled());
        robot.Click(*w.b_Sobe);
        // Order 1 at position 3 changes places with order 3 at position 2.
        EXPECT_EQ(Pedidos(*w.DBGrid2), "1002 1001 1003");
        // The focus follows the moved order rather than staying on the row, so repeated clicks
        // carry the same order further.
        EXPECT_EQ(w.Q_Pedido_Romaneio->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger(), 1);
        // Released with the delivery order: the last loaded is delivered first.
        w.Edit1->SetText("DOCA 3");
        robot.Click(*w.b_enviar);
        // With three orders the new position is 4 minus the old one: order 2 goes from 1 to 3,
        // order 1 stays at 2 and order 3 goes from 3 to 1.
        EXPECT_EQ(Vinculos(), "1:" + rom + ":2 2:" + rom + ":3 3:" + rom + ":1 4:-:0 5:-:0 6:-:0");
        EXPECT_EQ(t.Scalar("SELECT EXPEDIDO || ':' || OBSERVACOES FROM KORVA_VEN.ROMANEIO").Text(), "1:DOCA 3");
        EXPECT_TRUE(w.B_Sair->Enabled());
        EXPECT_FALSE(w.b_enviar->Enabled());
        EXPECT_FALSE(w.b_Romaneio->Visible());
        EXPECT_EQ(w.gbRomaneio->Caption(), "Romaneio");
        // No question is expected here, because after the release no load list is on display.
        w.Close();
    });
}

// A company without its sales parameters releases nothing: the box says so and the load list
// keeps its positions and stays to be sent.
TEST_F(AtribuicaoCarga, WithoutTheCompanysParametersTheLoadListIsNotReleased) {
    Pedido(1);
    Pedido(2);
    NaCarga([&](TF_AdicionaPedidoRomaneio& w) {
        robot.Click(*w.b_Adiciona_Todos);
        const std::string rom = w.sequencial_romaneio;
        ASSERT_FALSE(rom.empty());
        const std::string antes = Vinculos();
        // The row goes only after the load list exists, since opening the list and the window
        // needs it. The release reads the parameters at the click, so it notices the loss.
        t.Exec("DELETE FROM KORVA_VEN.PARAMETROS");
        robot.ExpectMessage(
            ui::mtWarning,
            "É necessário configurar o tipo da ordem do romaneio \nno programa de parâmetros de vendas. ");
        robot.Click(*w.b_enviar);
        // Comparing the positions as well shows that the check runs before any renumbering, not
        // halfway through the release.
        EXPECT_EQ(Vinculos(), antes);
        EXPECT_EQ(t.Scalar("SELECT EXPEDIDO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + rom).Integer(), 0);
        EXPECT_TRUE(w.b_enviar->Enabled());
        // The same load list goes out on the next click without reopening the window: the refusal
        // left it on display and ready.
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"UTILIZA_ORDEM_ENTREGA", 0}});
        robot.Click(*w.b_enviar);
        EXPECT_EQ(t.Scalar("SELECT EXPEDIDO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + rom).Integer(), 1);
        w.Close();
    });
}

// The release step alone: the load list sent with its remarks; asked to, its orders' loading
// order turned around first; another load list and its orders as they were.
TEST_F(AtribuicaoCarga, TheReleaseStepSendsItsLoadListAndTurnsItsOrdersWhenAsked) {
    // Two load lists stand side by side, so a statement that forgot to restrict itself to one of
    // them would show in the other.
    for (int r : {40, 41})
        t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", r}, {"CODIGO_EMPRESA", 1}, {"EXPEDIDO", 0}});
    for (int p : {1, 2, 3, 4, 5}) Pedido(p);
    // Position equals key for orders 1 to 3, which makes the turned result easy to read: 1, 2, 3
    // must become 3, 2, 1.
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 40, ORDEM_CARREGAMENTO = SEQUENCIAL_PEDIDO WHERE "
           "SEQUENCIAL_PEDIDO <= 3");
    // Orders 4 and 5 get positions 1 and 2, overlapping those in load list 40, so matching by
    // position alone would touch them too.
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 41, ORDEM_CARREGAMENTO = SEQUENCIAL_PEDIDO - 3 WHERE "
           "SEQUENCIAL_PEDIDO > 3");
    // The step is static and needs no window, so its effect on the database is tested without the
    // checks the button makes first.
    TF_AdicionaPedidoRomaneio::ExpedeRomaneio(40, "Doca 2", true);
    EXPECT_EQ(Vinculos(), "1:40:3 2:40:2 3:40:1 4:41:1 5:41:2");
    EXPECT_EQ(Coluna("SELECT SEQUENCIAL_ROMANEIO || ':' || EXPEDIDO || ':' || NVL(OBSERVACOES, '-') FROM "
                     "KORVA_VEN.ROMANEIO ORDER BY 1"),
              "40:1:Doca 2 41:0:-");
    TF_AdicionaPedidoRomaneio::ExpedeRomaneio(41, "", false);
    // The same text as after the first release: load list 41 was not asked to turn, and load list
    // 40 must not be turned a second time.
    EXPECT_EQ(Vinculos(), "1:40:3 2:40:2 3:40:1 4:41:1 5:41:2");
    EXPECT_EQ(t.Scalar("SELECT EXPEDIDO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 41").Integer(), 1);
}

TEST_F(AtribuicaoCarga, AnOrderAnotherSessionLinkedFirstStaysInItsLoadList) {
    Pedido(1);
    Pedido(2);
    // The other clerk's load list. Its number is fixed so that it can be told apart from the one
    // the window makes.
    t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 900}, {"CODIGO_EMPRESA", 1}, {"USUARIO_VISTO", "OUTRO"}});
    NaCarga([&](TF_AdicionaPedidoRomaneio& w) {
        EXPECT_EQ(Pedidos(*w.DBGrid1), "1001 1002");
        // Another clerk takes order 2 while this list is on screen.
        t.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 900, ORDEM_CARREGAMENTO = 4 WHERE SEQUENCIAL_PEDIDO = 2");
        // The grid still shows order 2 as free, so both are selected; only the database knows that
        // it has been taken.
        Seleciona(w, *w.DBGrid1, {"1001", "1002"});
        robot.ExpectMessageContaining("1002 já foram incluídos em outro romaneio");
        robot.Click(*w.b_Adiciona);
        const std::string rom = w.sequencial_romaneio;
        // One lost order does not stop the batch: order 1 is linked at position 1, and order 2
        // keeps both its load list and its position 4.
        EXPECT_EQ(Vinculos(), "1:" + rom + ":1 2:900:4");
        robot.ExpectMessage("Deseja enviar o romaneio gerado para expedição ?", ui::mrNo);
        w.Close();
    });
    // Answering No empties the load list this window made, and deletes it.
    EXPECT_EQ(Vinculos(), "1:-:0 2:900:4");
    // The one left is load list 900, which this window did not make.
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO").Integer(), 1);
}

TEST_F(AtribuicaoCarga, MarchantOrdersGoAloneIntoALoadList) {
    // One pass of the loop: what is selected, the message expected, or nullptr for none, and the
    // orders linked afterwards.
    struct Caso {
        const char* nome;
        std::vector<std::string> selecionados;
        const char* mensagem;
        const char* noRomaneio;  // orders linked, "" none
    } casos[] = {
        {"one marchant order alone", {"1011"}, nullptr, "11"},
        {"two marchant orders alone", {"1011", "1012"},
         " É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant ! ", ""},
        {"marchant with others", {"1001", "1011"},
         " É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant! Os pedidos: 11, não serão "
         "incluidos no romaneio!",
         "1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Items go before orders and orders before load lists, since each row refers to one in the
        // next table.
        t.Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO");
        t.Exec("DELETE FROM KORVA_VEN.PEDIDO");
        t.Exec("DELETE FROM KORVA_VEN.ROMANEIO");
        // NaCarga creates the list window anew, so the one from the previous pass has to be freed
        // first.
        ui::FreeAndNil(F_DigitacaoPedido);
        Pedido(1);
        // Customer 6 and representative 4 share entity 60 and the commission type is R, which
        // together make this a marchant order; order 1 keeps the ordinary pair.
        Pedido(11, 6, 4);
        Pedido(12, 6, 4);
        NaCarga([&](TF_AdicionaPedidoRomaneio& w) {
            Seleciona(w, *w.DBGrid1, c.selecionados);
            if (c.mensagem) robot.ExpectMessage(c.mensagem);
            robot.Click(*w.b_Adiciona);
            const std::string ligados =
                Coluna("SELECT SEQUENCIAL_PEDIDO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO IS NOT NULL ORDER BY 1");
            // In the mixed case the marchant order is left out and the rest goes in, so only order
            // 1 is linked; two marchant orders together link nothing at all.
            EXPECT_EQ(ligados, c.noRomaneio);
            // The closing question comes only with a load list on display. When nothing was linked
            // none was left there, so no message may be expected.
            if (!ligados.empty()) {
                // A load list holding a marchant order takes nothing more.
                if (std::string(c.noRomaneio) == "11") {
                    robot.ExpectMessage("O Romaneio já possui um representante Marchant. Crie um novo Romaneio!! ");
                    Seleciona(w, *w.DBGrid1, {"1001"});
                    robot.Click(*w.b_Adiciona);
                }
                robot.ExpectMessage("Deseja enviar o romaneio gerado para expedição ?", ui::mrNo);
            }
            w.Close();
        });
    }
}

// Removal in four steps: a batch refused for one invoiced order, a partial removal, the emptying
// of the user's own load list, and the emptying of someone else's.
TEST_F(AtribuicaoCarga, RemovingRefusesInvoicedOrdersAndOnlyTheOwnEmptyLoadListIsDeleted) {
    Pedido(1);
    Pedido(2);
    Pedido(3);
    NaCarga([&](TF_AdicionaPedidoRomaneio& w) {
        robot.Click(*w.b_Adiciona_Todos);
        const std::string rom = w.sequencial_romaneio;
        EXPECT_EQ(Vinculos(), "1:" + rom + ":1 2:" + rom + ":2 3:" + rom + ":3");
        t.Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 3");
        // Closed and opened again so that the rows on display carry the status just written behind
        // the window's back.
        w.Q_Pedido_Romaneio->Close();
        w.Q_Pedido_Romaneio->Open();
        Seleciona(w, *w.DBGrid2, {"1001", "1003"});
        robot.ExpectMessage("Operação não Permitida! O Pedido (3), está Faturado!");
        robot.Click(*w.b_Remove);
        // One invoiced order refuses the whole batch: order 1, selected with it and free to leave,
        // stays as well.
        EXPECT_EQ(Vinculos(), "1:" + rom + ":1 2:" + rom + ":2 3:" + rom + ":3");
        // The others leave and the rest is numbered again.
        t.Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 3");
        w.Q_Pedido_Romaneio->Close();
        w.Q_Pedido_Romaneio->Open();
        Seleciona(w, *w.DBGrid2, {"1001"});
        robot.Click(*w.b_Remove);
        // The gap closes from the front: order 2 moves from position 2 to 1 and order 3 from 3 to
        // 2, while order 1 loses both load list and position.
        EXPECT_EQ(Vinculos(), "1:-:0 2:" + rom + ":1 3:" + rom + ":2");
        EXPECT_EQ(Pedidos(*w.DBGrid1), "1001");
        robot.Click(*w.b_Remove_Todos);
        EXPECT_EQ(Vinculos(), "1:-:0 2:-:0 3:-:0");
        // The load list goes with its last order, because the window's own user made it.
        EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO").Integer(), 0);
        EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0").Integer(), 0);
        EXPECT_TRUE(w.B_Sair->Enabled());
        // Another user's load list stays, empty.
        t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 900}, {"CODIGO_EMPRESA", 1}, {"USUARIO_VISTO", "OUTRO"},
                                        {"EXPEDIDO", 0}});
        // The link is written directly because the window would only add orders to a load list of
        // its own making or choosing.
        t.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 900, ORDEM_CARREGAMENTO = 1 WHERE SEQUENCIAL_PEDIDO = 1");
        w.MostraRomaneio(900);
        robot.Click(*w.b_Remove_Todos);
        // USUARIO_VISTO holds OUTRO and not the current user, and that is what keeps the emptied
        // load list from being deleted.
        EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 900").Integer(), 1);
        w.Close();
    });
}

TEST_F(AtribuicaoCarga, ChosenLoadListAppendsAfterItsHighestPosition) {
    Pedido(1);
    Pedido(2);
    Pedido(3);
    // The right to add to existing load lists; with it the window shows the button and asks
    // whether to make a new one.
    t.Exec("UPDATE KORVA_RH.FUNCIONARIO SET ALTERAR_PEDIDOS = 1");
    t.Insert("KORVA_FIN.REGIAO_VENDA", {{"CODIGO_REGIAO_VENDA", 2}, {"DESCRICAO", "NORTE"}});
    // Ties the clerk to sales region 2, the region of both load lists, as the company's filter R
    // offers load lists by region.
    t.Insert("KORVA_FIN.REGIAO_USUARIO", {{"CODIGO_REGIAO_VENDA", 2}, {"USUARIO", usuario}});
    t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 700}, {"CODIGO_EMPRESA", 1}, {"USUARIO_VISTO", usuario},
                                    {"SEQUENCIAL_REGIAO_VENDA", 2}, {"DATA", Hoje()}, {"EXPEDIDO", 0}});
    // Same owner, region and state as load list 700 but dated 91 days back, so its age is what
    // keeps it from being offered.
    t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 701}, {"CODIGO_EMPRESA", 1}, {"USUARIO_VISTO", usuario},
                                    {"SEQUENCIAL_REGIAO_VENDA", 2}, {"DATA", Hoje() - 91}, {"EXPEDIDO", 0}});
    // A single order at position 3 separates the two ways of counting: after the highest position
    // the next is 4, after the number of orders it would be 2.
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 700, ORDEM_CARREGAMENTO = 3 WHERE SEQUENCIAL_PEDIDO = 1");
    NaCarga([&](TF_AdicionaPedidoRomaneio& w) {
        EXPECT_TRUE(w.b_Romaneio->Visible());
        // Cancelled (also by the close box), nothing is linked.
        robot.ExpectMessage("Deseja gerar um novo romaneio? ", ui::mrNo);
        // Closing the window directly leaves cancela at its initial 1, which counts the same as
        // the cancel button.
        robot.OnModal("TF_DigitacaoPedidoSelecionaRomaneio", [&](ui::Form& d) { d.Close(); });
        Seleciona(w, *w.DBGrid1, {"1002"});
        robot.Click(*w.b_Adiciona);
        EXPECT_TRUE(w.sequencial_romaneio.empty());
        // Saying No to a new load list and then cancelling the choice leaves orders 2 and 3 free,
        // and no load list is put on display.
        EXPECT_EQ(Vinculos(), "1:700:3 2:-:0 3:-:0");
        // Too old to be offered, then the open one.
        robot.ExpectMessage("Deseja gerar um novo romaneio? ", ui::mrNo);
        robot.OnModal("TF_DigitacaoPedidoSelecionaRomaneio", [&](ui::Form& f) {
            auto& d = static_cast<TF_DigitacaoPedidoSelecionaRomaneio&>(f);
            // The refusal keeps the window open, so the next number can be typed into the same
            // field.
            d.NumEdit1->SetValue(701);
            robot.ExpectMessage("Atenção! Romaneio não encontrado.");
            robot.Click(*d.B_Sair);
            // Enter confirms the typed number.
            d.NumEdit1->SetValue(700);
            robot.Press(*d.NumEdit1, ui::VK_RETURN);
        });
        Seleciona(w, *w.DBGrid1, {"1002", "1003"});
        robot.Click(*w.b_Adiciona);
        EXPECT_EQ(w.sequencial_romaneio, "700");
        // The highest position was 3, so orders 2 and 3 continue with 4 and 5.
        EXPECT_EQ(Vinculos(), "1:700:3 2:700:4 3:700:5");
        // Still load lists 700 and 701: choosing an existing one must not create another on the
        // side.
        EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO").Integer(), 2);
        robot.ExpectMessage("Deseja enviar o romaneio gerado para expedição ?", ui::mrYes);
        w.Close();
    });
    // Answering Yes while closing runs the same release as the button, so the flag is checked
    // after the window has gone.
    EXPECT_EQ(t.Scalar("SELECT EXPEDIDO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 700").Integer(), 1);
}

// Each check is switched on and provoked in turn: the overdue customer when adding, the freight
// modality at release, and the routing service when a load list is shown.
TEST_F(AtribuicaoCarga, ChecksOfTheListAndTheRoutingServiceStopTheirStep) {
    Pedido(1);
    Pedido(2);
    // Customer 6 with the ordinary representative 3: this order is held back by its overdue title
    // and not by the marchant rule.
    Pedido(3, 6);
    // Order 1 keeps no modality of its own, so orders 1 and 2 differ once they share a load list.
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET CODIGO_MODALIDADE_FRETE = 1 WHERE SEQUENCIAL_PEDIDO = 2");
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET VALIDAR_TIPO_FRETE_ROMANEIO = 1, VALIDA_CLIENTE_DEV_ROMANEIO = 1, "
           "LAYOUT_EXPORTACAO_DADOS = 3");
    // Customer 6 owes a boleto due yesterday.
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 1}, {"DESCRICAO", "BOLETO"}, {"TIPO", "CO"}});
    // Due one day before the fixed today, which gives the 12/03/2024 expected in the question.
    t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 1}, {"CODIGO_CLIENTE", 6},
                                          {"CODIGO_EMPRESA_LOCAL", 1}, {"ID_ESPECIE_COBRANCA", 1},
                                          {"NUMERO_TITULO", "77"}, {"DATA_VENCIMENTO", Hoje() - 1}, {"VALOR", 90.0}});
    t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 900}, {"CODIGO_EMPRESA", 1}, {"USUARIO_VISTO", usuario},
                                    {"EXPEDIDO", 0}});
    // The mark of the routing service hangs on the order, so whichever load list holds order 1
    // counts as already sent.
    t.Insert("KORVA_VEN.PEDIDO_INTEGRACAO", {{"ID_PEDIDO_INTEGRACAO", 1}, {"SEQUENCIAL_PEDIDO", 1},
                                             {"SITUACAO_INTEGRACAO", "E"}});
    NaCarga([&](TF_AdicionaPedidoRomaneio& w) {
        // The overdue customer refused at the question stays on offer; the others go in.
        robot.ExpectMessageContaining("possui título vencido desde 12/03/2024", ui::mrNo);
        robot.Click(*w.b_Adiciona_Todos);
        const std::string rom = w.sequencial_romaneio;
        // Positions are given after the refusal, so orders 1 and 2 take 1 and 2 without a gap for
        // order 3.
        EXPECT_EQ(Vinculos(), "1:" + rom + ":1 2:" + rom + ":2 3:-:0");
        EXPECT_EQ(Pedidos(*w.DBGrid1), "1003");
        // Two freight modalities: nothing is released.
        robot.ExpectMessageContaining("Modalidades de Frete diferentes");
        robot.Click(*w.b_enviar);
        EXPECT_EQ(t.Scalar("SELECT EXPEDIDO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + rom).Integer(), 0);
        // A stopped release leaves the load list on display and the button on, so it can be tried
        // again once the freight is put right.
        EXPECT_TRUE(w.b_enviar->Enabled());
        // A load list already sent to the routing service, without the right to change it.
        robot.ExpectMessageContaining("Atenção! Usuário sem permissão para alterar a carga de um romaneio que já foi "
                                      "integrado no Pathfind! Verifique!");
        // Moving order 1 takes its integration mark along, and this turns load list 900 into one
        // already sent.
        t.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 900 WHERE SEQUENCIAL_PEDIDO = 1");
        EXPECT_THROW(w.MostraRomaneio(900), core::EAbort);
        // The check comes before the switch: after the abort the window still shows its former
        // load list.
        EXPECT_EQ(w.sequencial_romaneio, rom);
        // The right is looked up at each attempt, so the same call passes without reopening the
        // window.
        t.Exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_ALTERAR_ROM_INTEGRADO = 1");
        w.MostraRomaneio(900);
        EXPECT_EQ(w.sequencial_romaneio, "900");
        robot.ExpectMessage("Deseja enviar o romaneio gerado para expedição ?", ui::mrNo);
        w.Close();
    });
}

// The variant's own rules: wider offer, one cost object per load list, positions by addition, no
// closing with a load list on display, and removal blocked by lots.
TEST_F(AtribuicaoCarga, WithLoadingOrderEachAdditionSharesOnePositionAndOneCostObject) {
    Pedido(1);
    Pedido(2, 5, 3, "E", 0);  // neither approved nor closed: offered all the same
    Pedido(3);
    Pedido(4);
    Pedido(5, 5, 3, "C");
    Pedido(6);
    // A second category with cost object 88, given to order 6 below, sets that order against the
    // 77 of the others.
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 2}, {"CODIGO_OBJETO_CUSTO", 88}});
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 2 WHERE SEQUENCIAL_PEDIDO = 6");
    // The first parameter makes the list open the variant. The second is on only to show at the
    // end that the variant does not turn the positions.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_ORDEM_CARREGAMENTO = 1, UTILIZA_ORDEM_ENTREGA = 1");
    NaCarga(
        [&](TF_AdicionaPedidoRomaneio& w) {
            // Only the cancelled order 5 is missing. Order 6 is offered despite its other cost
            // object, which is checked when it is added.
            EXPECT_EQ(Pedidos(*w.DBGrid1), "1001 1002 1003 1004 1006");
            // A new load list of one addition is numbered by order number.
            Seleciona(w, *w.DBGrid1, {"1003", "1001", "1002"});
            robot.Click(*w.b_Adiciona);
            const std::string rom = w.sequencial_romaneio;
            EXPECT_EQ(Vinculos(), "1:" + rom + ":1 2:" + rom + ":2 3:" + rom + ":3 4:-:0 5:-:0 6:-:0");
            // Another cost object stops the whole batch.
            Seleciona(w, *w.DBGrid1, {"1004", "1006"});
            robot.ExpectMessage("A categoria do pedido (6) não possui o mesmo objeto de custo do romaneio!");
            robot.Click(*w.b_Adiciona);
            // Order 4 matches the load list's cost object but stays out too, because the batch is
            // checked as a whole before anything is linked.
            EXPECT_EQ(Vinculos(), "1:" + rom + ":1 2:" + rom + ":2 3:" + rom + ":3 4:-:0 5:-:0 6:-:0");
            // Into the load list on display: the number of orders it then holds.
            Seleciona(w, *w.DBGrid1, {"1004"});
            robot.Click(*w.b_Adiciona);
            // Three orders are already there, and with order 4 the load list holds four, so that
            // is its position.
            EXPECT_EQ(Vinculos(), "1:" + rom + ":1 2:" + rom + ":2 3:" + rom + ":3 4:" + rom + ":4 5:-:0 6:-:0");
            // No closing while a load list is on display.
            w.Close();
            // The close request is refused without a question, unlike in the plain window, which
            // asks whether to release.
            EXPECT_TRUE(w.Visible());
            // "<<" takes out only the orders without lots, and the window lets the list go.
            t.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE", {{"ID_ITEM_PEDIDO_LOTE", 1}, {"SEQUENCIAL_ITEM_PEDIDO", 1}});
            t.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE", {{"ID_ITEM_PEDIDO_LOTE", 2}, {"SEQUENCIAL_ITEM_PEDIDO", 2}});
            t.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE", {{"ID_ITEM_PEDIDO_LOTE", 3}, {"SEQUENCIAL_ITEM_PEDIDO", 3}});
            w.Q_Pedido_Romaneio->Close();
            w.Q_Pedido_Romaneio->Open();
            w.Q_Pedido_Romaneio->First();
            // The button follows the order in focus: order 1 has a lot, so it is off until the
            // focus moves to order 4, which has none.
            EXPECT_FALSE(w.b_Remove_Todos->Enabled());
            w.Q_Pedido_Romaneio->Locate("SEQUENCIAL_PEDIDO", db::Value(4));
            robot.Click(*w.b_Remove_Todos);
            EXPECT_EQ(Vinculos(), "1:" + rom + ":1 2:" + rom + ":2 3:" + rom + ":3 4:-:0 5:-:0 6:-:0");
            // The display is cleared even though the load list still holds orders 1 to 3, so it
            // has to be shown again before the release.
            EXPECT_TRUE(w.sequencial_romaneio.empty());
            w.MostraRomaneio(std::stod(rom));
            // Released as loaded, whatever the delivery order says.
            robot.Click(*w.b_enviar);
            // The plain window would have turned these into 3, 2, 1 with the same delivery-order
            // parameter.
            EXPECT_EQ(Vinculos(), "1:" + rom + ":1 2:" + rom + ":2 3:" + rom + ":3 4:-:0 5:-:0 6:-:0");
            EXPECT_EQ(t.Scalar("SELECT EXPEDIDO FROM KORVA_VEN.ROMANEIO").Integer(), 1);
            // Closing works now, because the release took the load list off the display.
            w.Close();
        },
        "TF_AdicionaPedidoRomaneioCarregamento");
}

// A column title sorts the load list too, in the variant with a loading order only; the
// positions stay as stored, and a move keeps the chosen order.
TEST_F(AtribuicaoCarga, WithLoadingOrderTheLoadListSortsOnAColumnTitle) {
    for (int p = 1; p <= 3; ++p) Pedido(p);
    // Values 200, 100 and 150: by value the list reads 1002 1003 1001.
    for (auto [p, preco] : {std::pair{1, 20.0}, {2, 10.0}, {3, 15.0}})
        t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = " + std::to_string(preco) +
               " WHERE SEQUENCIAL_PEDIDO = " + std::to_string(p));
    // The steps both windows share: load the three orders, click the value title, and compare the
    // grid with the order given for that window.
    auto carrega = [&](TF_AdicionaPedidoRomaneio& w, const char* depois) {
        Seleciona(w, *w.DBGrid1, {"1001", "1002", "1003"});
        robot.Click(*w.b_Adiciona);
        ASSERT_EQ(Pedidos(*w.DBGrid2), "1001 1002 1003");
        robot.ClickTitle(*w.DBGrid2, w.DBGrid2->ColumnByField("VALOR_TOTAL"));
        EXPECT_EQ(Pedidos(*w.DBGrid2), depois);
    };
    NaCarga([&](TF_AdicionaPedidoRomaneio& w) {
        // In the plain window the click changes nothing: the load list stays in loading order.
        carrega(w, "1001 1002 1003");
        robot.ExpectMessage(ui::mtConfirmation, "Deseja enviar o romaneio gerado para expedição ?", ui::mrNo);
        w.Close();
    });
    // The list decides at opening which window it uses, so it is freed here and created again with
    // the new parameter.
    ui::FreeAndNil(F_DigitacaoPedido);
    // Puts the three orders back on offer for the second half, whatever the first one left linked.
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL, ORDEM_CARREGAMENTO = NULL");
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_ORDEM_CARREGAMENTO = 1");
    NaCarga(
        [&](TF_AdicionaPedidoRomaneio& w) {
            carrega(w, "1002 1003 1001");
            const std::string rom = w.sequencial_romaneio;
            // Sorting is for display only: the stored positions still follow the order numbers.
            EXPECT_EQ(Vinculos(), "1:" + rom + ":1 2:" + rom + ":2 3:" + rom + ":3");
            // 1003, second by value, moves up a position: before 1002.
            ASSERT_TRUE(w.Q_Pedido_Romaneio->Locate("SEQUENCIAL_PEDIDO", db::Value(3)));
            robot.Click(*w.b_Sobe);
            // Orders 3 and 2 exchange their stored positions 3 and 2; order 1, last on display,
            // keeps position 1.
            EXPECT_EQ(Vinculos(), "1:" + rom + ":1 2:" + rom + ":3 3:" + rom + ":2");
            // The reload after the move sorts by value again, so the grid looks unchanged although
            // the positions have moved.
            EXPECT_EQ(Pedidos(*w.DBGrid2), "1002 1003 1001");
            // The release has to come before closing, because the variant stays open while a load
            // list is on display.
            robot.Click(*w.b_enviar);
            w.Close();
        },
        "TF_AdicionaPedidoRomaneioCarregamento");
}

}  // namespace
