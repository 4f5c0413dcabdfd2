// The orders the load-assignment window offers, in both variants: by region or by team,
// with and without the rows the order list hands over, narrowed by delivery dates and to
// the clerk's own orders; whom each counts as a marchant's order, and the value shown.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "orders/carga/U_Adiciona_Pedido_Romaneio.h"
#include "orders/lista/U_Janelas.h"
#include "platform/core/DateTime.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

core::TDateTime Hoje() { return core::EncodeDate(2024, 3, 13); }

struct Pedido {
    int seq;
    int regiao;
    int equipe;  // 0: none
    int emissao, entrega;  // days from today; entrega -99: none
    const char* situacao = "A";
    int fechado = 1;
    const char* usuario = nullptr;  // nullptr: the clerk
    int cliente = 5, representante = 3, produto = 1;
    bool expedidoNulo = false;
    int empresa = 1, especie = 0, romaneio = 0;  // 0: none
    const char* sintegra = "H";
    bool itens = true;
    double expedido = 0;
};

// Region 2 and 3; team 10 (code 7) and 11 (code 8). Order 4 was issued five days ago, 5 is
// neither approved nor closed, 6 has no team, 7 was typed by someone else. 11 is a marchant
// buying for itself; 12 is sold by the marchant's agent to another customer, for another
// day. 13's product is weighed in kilos though counted in boxes; 14's shipped quantity is
// still empty; 15 (region 3, team 11) has shipped 8 of its 10 boxes.
const std::vector<Pedido> kPedidos = {
    {1, 2, 10, 0, 1},
    {2, 3, 11, 0, 1},
    {3, 2, 10, 0, 3},
    {4, 2, 10, -5, 1},
    {5, 2, 10, 0, 1, "E", 0},
    {6, 2, 0, 0, 1},
    {7, 2, 10, 0, 1, "A", 1, "OUTRO"},
    {11, 2, 10, 0, 1, "A", 1, nullptr, 6, 4},
    {12, 2, 10, 0, 2, "A", 1, nullptr, 5, 4},
    {13, 2, 10, 0, 1, "A", 1, nullptr, 5, 3, 2},
    {14, 2, 10, 0, 1, "A", 1, nullptr, 5, 3, 1, true},
    {15, 3, 11, 0, 1, "A", 1, nullptr, 5, 3, 1, false, 1, 0, 0, "H", true, 8},
};

struct Busca {
    bool carregamento = false;
    bool equipe = false;          // the list searches by team, else by region
    std::string codigo = "0";     // the searched team's code or region
    std::vector<int> entregues = {};  // what the list hands over
    int entregaDe = -99, entregaAte = -99;  // the delivery dates filtered, -99 none
    bool meus = false;            // "Visualizar Somente meus Pedidos"
    int dia = 0;                  // the list's period: this day from today
};

struct Oferta {
    std::string pedidos;   // order keys of the offer, in its order
    std::string marchant;  // "11:n 12:n": the marchant orders each of the agent's orders counts
    std::string valores;   // "13:v/t 14:v/t": value and commission type shown for 13 to 16
};

class PedidosOferecidos : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    uitest::Robot robot;
    std::string usuario;

    void SetUp() override {
        robot.SetNow(Hoje() + core::EncodeTime(10, 0, 0));
        usuario = t.Scalar("SELECT USER FROM DUAL").Text();
        t.Database().Session().SetCompany(db::Value(1));
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO UM"}});
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"FILTRO_DIGITACAO_PEDIDO", "R"}});
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 50}, {"FANTASIA", "MERCADO CINCO"}});
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 60}, {"FANTASIA", "MARCHANT SEIS"}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 5}, {"ID_ENTIDADE", 50}, {"RAZAO_SOCIAL", "MERCADO CINCO LTDA"}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 6}, {"ID_ENTIDADE", 60}, {"RAZAO_SOCIAL", "MARCHANT SEIS ME"}});
        t.Insert("KORVA_FIN.TIPO_COMISSAO", {{"ID_TIPO_COMISSAO", 1}, {"COMPOSICAO", "S"}});
        t.Insert("KORVA_FIN.TIPO_COMISSAO", {{"ID_TIPO_COMISSAO", 2}, {"COMPOSICAO", "R"}});
        t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 3}, {"ID_ENTIDADE", 30}, {"ID_TIPO_COMISSAO", 1}});
        t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 4}, {"ID_ENTIDADE", 60}, {"ID_TIPO_COMISSAO", 2}});
        t.Insert("KORVA_VEN.EQUIPE_VENDA", {{"ID_EQUIPE_VENDA", 10}, {"CODIGO_EQUIPE_VENDA", 7}});
        t.Insert("KORVA_VEN.EQUIPE_VENDA", {{"ID_EQUIPE_VENDA", 11}, {"CODIGO_EQUIPE_VENDA", 8}});
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 1}, {"DESCRICAO", "COSTELA"}, {"PESO_BRUTO", 2.5}, {"UNIDADE", "CX"}});
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 2}, {"DESCRICAO", "PICANHA"}, {"PESO_BRUTO", 2.0},
                                       {"UNIDADE", "CX"}, {"CODIGO_UNIDADE_PESO", "KG"}});
        for (const Pedido& p : kPedidos) Insere(p);
    }

    int proximoItem = 1;

    void Insere(const Pedido& p) {
        std::vector<std::pair<std::string, db::Value>> campos = {
            {"SEQUENCIAL_PEDIDO", p.seq},
            {"NUMERO_PEDIDO", 1000 + p.seq},
            {"CODIGO_EMPRESA", p.empresa},
            {"CODIGO_CLIENTE", p.cliente},
            {"CODIGO_REPRESENTANTE", p.representante},
            {"SEQUENCIAL_REGIAO_VENDA", p.regiao},
            {"SITUACAO", p.situacao},
            {"FECHADO", p.fechado},
            {"SITUACAO_SINTEGRA", p.sintegra},
            {"USUARIO_DIGITACAO", p.usuario ? std::string(p.usuario) : usuario},
            {"DATA_EMISSAO", Hoje() + p.emissao}};
        if (p.equipe) campos.push_back({"ID_EQUIPE_VENDA", p.equipe});
        if (p.entrega != -99) campos.push_back({"DATA_ENTREGA", Hoje() + p.entrega});
        if (p.especie) campos.push_back({"ID_ESPECIE_COBRANCA", p.especie});
        if (p.romaneio) campos.push_back({"SEQUENCIAL_ROMANEIO", p.romaneio});
        t.Insert("KORVA_VEN.PEDIDO", campos);
        if (!p.itens) return;
        std::vector<std::pair<std::string, db::Value>> linha = {{"SEQUENCIAL_ITEM_PEDIDO", proximoItem++},
                                                               {"SEQUENCIAL_PEDIDO", p.seq},
                                                               {"SEQUENCIAL_PRODUTO", p.produto},
                                                               {"TIPO_UNIDADE_MEDIDA", "U"},
                                                               {"QUANTIDADE", 10.0},
                                                               {"VALOR_UNITARIO", 20.0}};
        if (!p.expedidoNulo) linha.push_back({"QUANTIDADE_EXPEDIDO", p.expedido});
        t.Insert("KORVA_VEN.ITEM_PEDIDO", linha);
    }

    // Opens the window as the list does, applies the search on screen and reads the offer.
    Oferta Oferecidos(const Busca& b) {
        TContextoAtribuicaoCarga c;
        c.empresa = 1;
        c.data = c.dataFinal = Hoje() + b.dia;
        if (b.equipe) c.eqpVenda = b.codigo;
        else c.regVenda = std::stoi(b.codigo);
        std::unique_ptr<TF_AdicionaPedidoRomaneio> w(b.carregamento
                                                         ? new TF_AdicionaPedidoRomaneioCarregamento(ui::Application, c)
                                                         : new TF_AdicionaPedidoRomaneio(ui::Application, c));
        w->vFiltro_digitacao_pedido = b.equipe ? "E" : "R";
        LimpaClausulaIn(2);
        for (int p : b.entregues) InsereClausulaIn(2, Variant(p));
        if (!b.entregues.empty()) {
            SubstituiNoSQL(w->Q_PedidosRegiao, "/*FILTRO_PEDIDOS*/", pedidos::kExisteNaChave2);
            SubstituiNoSQL(w->Q_PedidosEquipe, "/*FILTRO_PEDIDOS*/", pedidos::kExisteNaChave2);
        }
        Oferta o;
        robot.OnModal(w->ClassName(), [&](ui::Form&) {
            if (b.meus) robot.Click(*w->chkMeusPedidos);
            if (b.entregaDe != -99) {
                robot.Click(*w->CHK_FiltroData);
                robot.PickDate(*w->EDT_DataInicial, Hoje() + b.entregaDe);
                robot.PickDate(*w->EDT_DataFinal, Hoje() + b.entregaAte);
                robot.Click(*w->B_Filtrar);
            }
            ui::DBGrid& g = *w->DBGrid1;
            for (int i = 0; i < g.RowCount(); ++i) {
                const std::string n = g.CellText(i, g.ColumnByField("NUMERO_PEDIDO"));
                o.pedidos += (o.pedidos.empty() ? "" : " ") + n;
                if (n == "1013" || n == "1014" || n == "1015" || n == "1016")
                    o.valores += (o.valores.empty() ? "" : " ") + n.substr(2) + ":" +
                                 g.CellText(i, g.ColumnByField("VALOR_TOTAL")) + "/" +
                                 g.CellText(i, g.ColumnByField("DESCRICAO_COMPOSICAO"));
            }
            for (int p : {11, 12, 21, 22})
                if (w->Q_Pedidos->Locate("SEQUENCIAL_PEDIDO", db::Value(p)))
                    o.marchant += (o.marchant.empty() ? "" : " ") + std::to_string(p) + ":" +
                                  w->Q_Pedidos->FieldByName("QTDE_MARCHANT")->AsString();
            w->Close();
        });
        w->ShowModal();
        LimpaClausulaIn(2);
        return o;
    }
};

TEST_F(PedidosOferecidos, TheOrderListsWindowOffersClosedOrdersOfTheSearch) {
    struct Caso {
        const char* nome;
        Busca busca;
        const char* pedidos;
        const char* marchant;
    } casos[] = {
        // Nothing handed over: the list's period holds.
        {"any region", {}, "1001 1002 1003 1006 1007 1011 1012 1013 1014 1015", "11:1 12:0"},
        {"region 2", {.codigo = "2"}, "1001 1003 1006 1007 1011 1012 1013 1014", "11:1 12:0"},
        {"own orders", {.meus = true}, "1001 1002 1003 1006 1011 1012 1013 1014 1015", "11:1 12:0"},
        // A team's list counts the marchant's orders of every delivery date.
        {"any team", {.equipe = true}, "1001 1002 1003 1007 1011 1012 1013 1014 1015", "11:1 12:1"},
        {"team 8", {.equipe = true, .codigo = "8"}, "1002 1015", ""},
        // Handed over, the rows of the list whatever their date.
        {"handed over", {.entregues = {1, 4, 11, 5}}, "1001 1004 1011", "11:1"},
        {"handed over, team", {.equipe = true, .entregues = {2, 4, 12}}, "1002 1004 1012", "12:1"},
        // The delivery dates: the list's period again, and not its hand-over.
        {"delivery", {.entregues = {1, 4, 11}, .entregaDe = 1, .entregaAte = 1}, "1001 1002 1006 1007 1011 1013 1014 1015",
         "11:1"},
        {"delivery, region 2", {.codigo = "2", .entregaDe = 1, .entregaAte = 2},
         "1001 1006 1007 1011 1012 1013 1014", "11:1 12:0"},
        {"delivery, team", {.equipe = true, .entregaDe = 1, .entregaAte = 2},
         "1001 1002 1007 1011 1012 1013 1014 1015", "11:1 12:0"},
        {"delivery, team 8", {.equipe = true, .codigo = "8", .entregues = {1}, .entregaDe = 1, .entregaAte = 3},
         "1002 1015", ""},
        {"delivery, own orders", {.entregaDe = 3, .entregaAte = 3, .meus = true}, "1003", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Oferta o = Oferecidos(c.busca);
        EXPECT_EQ(o.pedidos, c.pedidos);
        EXPECT_EQ(o.marchant, c.marchant);
    }
}

TEST_F(PedidosOferecidos, TheLoadingOrderWindowOffersEveryOrderOfThePeriodNotCancelled) {
    struct Caso {
        const char* nome;
        Busca busca;
        const char* pedidos;
        const char* marchant;
    } casos[] = {
        // The list's hand-over does not narrow it, the clerk's box is hidden.
        {"any region", {.carregamento = true, .entregues = {1, 4}},
         "1001 1002 1003 1005 1006 1007 1011 1012 1013 1014 1015", "11:1 12:1"},
        {"region 3", {.carregamento = true, .codigo = "3"}, "1002 1015", ""},
        {"any team", {.carregamento = true, .equipe = true}, "1001 1002 1003 1005 1007 1011 1012 1013 1014 1015",
         "11:1 12:1"},
        {"team 8", {.carregamento = true, .equipe = true, .codigo = "8"}, "1002 1015", ""},
        // Neither counts a marchant's orders by delivery date.
        {"delivery", {.carregamento = true, .codigo = "2", .entregaDe = 2, .entregaAte = 3}, "1003 1012", "12:1"},
        {"delivery, team", {.carregamento = true, .equipe = true, .entregaDe = 2, .entregaAte = 2}, "1012", "12:1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Oferta o = Oferecidos(c.busca);
        EXPECT_EQ(o.pedidos, c.pedidos);
        EXPECT_EQ(o.marchant, c.marchant);
    }
}

// The order list's window values a box by its weight when the product is weighed in kilos,
// an item not yet shipped by its quantity and a shipped one by what left; the loading-order window goes by the
// product's own unit, adds nothing for a shipped quantity still empty, and names no
// commission type.
TEST_F(PedidosOferecidos, EachWindowValuesTheOrdersItsOwnWay) {
    EXPECT_EQ(Oferecidos({}).valores, "13:400,00/Padrão 14:200,00/Padrão 15:160,00/Padrão");
    EXPECT_EQ(Oferecidos({.entregaDe = 1, .entregaAte = 1}).valores,
              "13:400,00/Padrão 14:200,00/Padrão 15:160,00/Padrão");
    EXPECT_EQ(Oferecidos({.carregamento = true}).valores, "13:200,00/ 14:/ 15:160,00/");
    EXPECT_EQ(Oferecidos({.carregamento = true, .equipe = true, .entregaDe = 1, .entregaAte = 1}).valores,
              "13:200,00/ 14:/ 15:160,00/");
}

// A product kept in kilos though sold by the unit (16) is valued by its weight in both windows:
// 10 units of 1.5 kg at 20.00.
TEST_F(PedidosOferecidos, AProductKeptInKilosIsValuedByItsWeightInBothWindows) {
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 3}, {"DESCRICAO", "ALCATRA"}, {"PESO_BRUTO", 1.5}, {"UNIDADE", "KG"}});
    Insere({16, 2, 10, 0, 1, "A", 1, nullptr, 5, 3, 3});
    EXPECT_EQ(Oferecidos({}).valores, "13:400,00/Padrão 14:200,00/Padrão 15:160,00/Padrão 16:300,00/Padrão");
    EXPECT_EQ(Oferecidos({.carregamento = true}).valores, "13:200,00/ 14:/ 15:160,00/ 16:300,00/");
}

// Whose orders count as a marchant's, and the agent's minimum order, in both windows: on the
// next day, a marchant (21) and its agent's sale to another customer (22), each counting the
// marchant's orders of its region (21, 28 of team 11) or of its team (21, 29 of region 3),
// among orders that must not count: cancelled (23), in a load list (24), of another company (25), the
// marchant's customer bought through another agent (26), a customer sold by an agent of its
// own entity that is not a pass-through one (27). Agent 3 asks 300.00 for species 1 and the
// marchant's agent 500.00 for species 2: 31 is below it, 32 (species 2 with agent 3) is not
// asked, 33's customer has a single species of its own. 34 was refused by the taxpayer
// lookup, 35 has no items, 36 was reproved, 37 is not closed.
TEST_F(PedidosOferecidos, WhoseOrdersCountAsAMarchantsAndTheAgentsMinimum) {
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 70}, {"FANTASIA", "CASA SETE"}});
    t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 7}, {"ID_ENTIDADE", 70}, {"RAZAO_SOCIAL", "CASA SETE LTDA"}});
    t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 5}, {"ID_ENTIDADE", 50}, {"ID_TIPO_COMISSAO", 1}});
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA_REPRES", {{"CODIGO_REPRESENTANTE", 3}, {"ID_ESPECIE_COBRANCA", 1},
                                                   {"PEDIDO_MINIMO", 300.0}});
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA_REPRES", {{"CODIGO_REPRESENTANTE", 4}, {"ID_ESPECIE_COBRANCA", 2},
                                                   {"PEDIDO_MINIMO", 500.0}});
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA_CLIENTE", {{"CODIGO_CLIENTE", 7}, {"ID_ESPECIE_COBRANCA", 1}});
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA_CLIENTE", {{"CODIGO_CLIENTE", 8}, {"ID_ESPECIE_COBRANCA", 1}});
    t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 900}, {"CODIGO_EMPRESA", 1}});
    for (const Pedido& p : std::vector<Pedido>{
             {.seq = 21, .regiao = 2, .equipe = 10, .emissao = 1, .entrega = 2, .cliente = 6, .representante = 4},
             {.seq = 22, .regiao = 2, .equipe = 10, .emissao = 1, .entrega = 2, .cliente = 5, .representante = 4},
             {.seq = 23, .regiao = 2, .equipe = 10, .emissao = 1, .entrega = 2, .situacao = "C", .cliente = 6,
              .representante = 4},
             {.seq = 24, .regiao = 2, .equipe = 10, .emissao = 1, .entrega = 2, .cliente = 6, .representante = 4,
              .romaneio = 900},
             {.seq = 25, .regiao = 2, .equipe = 10, .emissao = 1, .entrega = 2, .cliente = 6, .representante = 4,
              .empresa = 2},
             {.seq = 26, .regiao = 2, .equipe = 10, .emissao = 1, .entrega = 2, .cliente = 6, .representante = 3},
             {.seq = 27, .regiao = 2, .equipe = 10, .emissao = 1, .entrega = 2, .cliente = 5, .representante = 5},
             {.seq = 28, .regiao = 2, .equipe = 11, .emissao = 1, .entrega = 2, .cliente = 6, .representante = 4},
             {.seq = 29, .regiao = 3, .equipe = 10, .emissao = 1, .entrega = 2, .cliente = 6, .representante = 4},
             {.seq = 31, .regiao = 2, .equipe = 10, .emissao = 1, .entrega = 2, .especie = 1},
             {.seq = 32, .regiao = 2, .equipe = 10, .emissao = 1, .entrega = 2, .especie = 2},
             {.seq = 33, .regiao = 2, .equipe = 10, .emissao = 1, .entrega = 2, .cliente = 7, .especie = 1},
             {.seq = 34, .regiao = 2, .equipe = 10, .emissao = 1, .entrega = 2, .sintegra = "N"},
             {.seq = 35, .regiao = 2, .equipe = 10, .emissao = 1, .entrega = 2, .itens = false},
             {.seq = 36, .regiao = 2, .equipe = 10, .emissao = 1, .entrega = 2, .situacao = "R"},
             {.seq = 37, .regiao = 2, .equipe = 10, .emissao = 1, .entrega = 2, .fechado = 0},
         })
        Insere(p);
    struct Caso {
        const char* nome;
        Busca busca;
        const char* pedidos;
    } casos[] = {
        {"by region", {.dia = 1}, "1021 1022 1026 1027 1028 1029 1032 1033"},
        {"by team", {.equipe = true, .dia = 1}, "1021 1022 1026 1027 1028 1029 1032 1033"},
        {"by delivery", {.entregaDe = 2, .entregaAte = 2, .dia = 1}, "1021 1022 1026 1027 1028 1029 1032 1033"},
        {"loading, by region", {.carregamento = true, .dia = 1}, "1021 1022 1026 1027 1028 1029 1032 1033 1036 1037"},
        {"loading, by team", {.carregamento = true, .equipe = true, .dia = 1}, "1021 1022 1026 1027 1028 1029 1032 1033 1036 1037"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Oferta o = Oferecidos(c.busca);
        EXPECT_EQ(o.pedidos, c.pedidos);
        EXPECT_EQ(o.marchant, "21:2 22:2");
    }
}

}  // namespace
