/*
 * Undoes the invoicing of orders in a seeded test database and checks what is left behind. The
 * tests build their own CenarioDesfazer, so nothing carries over between them. A selection goes to
 * DesfazerFaturamento together with a callback, and Estado then reads back the order, its note and
 * its ICMS-ST control as one short string. The callback stands for the web hook: it either
 * collects the load list ids in avisos or throws to refuse. The last test leaves the undo aside
 * and checks only the message that VerificaSelecaoFaturamento returns for a selection.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edoc/integrations/Desfazer.h"
#include "platform/core/Exceptions.h"
#include "testing/db/DatabaseFixture.h"

namespace {

using edoc::integracoes::PedidoFaturado;

// Load list 40 with three invoiced orders (1, 2, 3), one note each (11, 12, 13); each
// note used 30 of the 100 ICMS-ST units of incoming note 900's item, so 10 were left.
struct CenarioDesfazer {
    // The outgoing notes get no SITUACAO, so it stays null until an undo writes to it. Fiscal
    // notes 101 to 103 start as "D", the state in which the undo accepts them.
    CenarioDesfazer() {
        t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 40}});
        t.Insert("KORVA_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_ITEM_ENTRADA", 1},
                                            {"SEQUENCIAL_NOTA_ENTRADA", 900},
                                            {"CODIGO_MATERIAL", 77},
                                            {"QUANTIDADE", 100}});
        for (int p = 1; p <= 3; ++p) {
            t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", p}, {"SEQUENCIAL_ROMANEIO", 40}, {"SITUACAO", "F"}});
            t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 100 + p}, {"SITUACAO", "D"}});
            t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 10 + p},
                                              {"NOTA_SAIDA", 500 + p},
                                              {"SEQUENCIAL_ROMANEIO", 40},
                                              {"SEQUENCIAL_PEDIDO", p},
                                              {"ID_NOTA_FISCAL", 100 + p}});
            // The three controls name the same incoming note and material. That shared pair is why
            // undoing one note also changes the units shown as available on the others.
            t.Insert("KORVA_VEN.CONTROLE_ICMSST_RETIDO", {{"ID_CONTROLE_ICMSST_RETIDO", p},
                                                          {"SEQUENCIAL_NOTA_ENTRADA", 900},
                                                          {"CODIGO_MATERIAL", 77},
                                                          {"SEQUENCIAL_NOTA_SAIDA", 10 + p},
                                                          {"UNIDADES_UTILIZADAS", 30},
                                                          {"UNIDADES_DISPONIVEIS", 10}});
        }
    }

    // Gives order status, note status and number of control rows, parted by slashes. An untouched
    // order reads "F/-/1", where NVL turns the null note status into a dash, and an undone one
    // reads "A/C/0". The control is looked up by note 10 + p, so it fits only the orders seeded by
    // the constructor.
    std::string Estado(int p) {
        return t.Scalar("SELECT SITUACAO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + std::to_string(p)).Text() +
               "/" +
               t.Scalar("SELECT NVL(SITUACAO,'-') FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = " +
                        std::to_string(p))
                   .Text() +
               "/" +
               std::to_string(t.Scalar("SELECT COUNT(*) FROM KORVA_VEN.CONTROLE_ICMSST_RETIDO "
                                       "WHERE SEQUENCIAL_NOTA_SAIDA = " +
                                       std::to_string(10 + p))
                                  .Integer());
    }

    // The values are load list, order, outgoing note and the re-delivery flag. The order of the
    // entries matters, since the tests rely on the orders being undone from first to last.
    std::vector<PedidoFaturado> Todos() { return {{40, 1, 11, false}, {40, 2, 12, false}, {40, 3, 13, false}}; }

    testing_db::TestDatabase t;
    // Load list ids in the order in which the callback received them.
    std::vector<std::int64_t> avisos;
};

TEST(Desfazer, AFailingMiddleOrderStopsTheRun) {
    CenarioDesfazer c;
    // Fiscal note 102 belongs to order 2. With status "A" instead of "D" its undo fails, after
    // order 1 has gone through and before order 3 is tried.
    c.t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 102");
    EXPECT_THROW(edoc::integracoes::DesfazerFaturamento(c.t.Database(), c.Todos(),
                                                        [&](double r) { c.avisos.push_back(r); }),
                 std::exception);
    // Order 1 stays undone although the run ended in an exception, so the selection is not one
    // unit that is kept or dropped as a whole.
    EXPECT_EQ(c.Estado(1), "A/C/0");  // undone, its control given back and removed
    EXPECT_EQ(c.Estado(2), "F/-/1");  // rolled back
    EXPECT_EQ(c.Estado(3), "F/-/1");  // never reached
    EXPECT_TRUE(c.avisos.empty());  // the load list is still invoiced
    // What the other two notes left of the item: 100 - 60.
    EXPECT_EQ(c.t.Scalar("SELECT TO_CHAR(UNIDADES_DISPONIVEIS) FROM KORVA_VEN.CONTROLE_ICMSST_RETIDO "
                         "WHERE ID_CONTROLE_ICMSST_RETIDO = 2"),
              db::Value("40"));
}

// The load list's reclassification is deleted once, and only with the order that leaves
// none of its orders invoiced; another load list's selection tells its own.
TEST(Desfazer, TheWebHookHearsOnceWhenTheWholeLoadListIsUndone) {
    CenarioDesfazer c;
    c.t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 41}});
    c.t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 4}, {"SEQUENCIAL_ROMANEIO", 41}, {"SITUACAO", "F"}});
    // Order 5 is not invoiced, so undoing order 4 alone is enough to end the invoicing of load
    // list 41.
    c.t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 5}, {"SEQUENCIAL_ROMANEIO", 41}, {"SITUACAO", "A"}});
    auto avisa = [&](std::int64_t r) { c.avisos.push_back(r); };
    edoc::integracoes::DesfazerFaturamento(c.t.Database(), {{40, 2, 12, false}}, avisa);
    EXPECT_TRUE(c.avisos.empty()) << "one note of three undone";
    // Order 2, undone already, comes again after the last: the delete still goes once.
    edoc::integracoes::DesfazerFaturamento(
        c.t.Database(), {{40, 1, 11, false}, {41, 4, 0, true}, {40, 3, 13, false}, {40, 2, 12, false}}, avisa);
    // Order 1 leaves order 3 invoiced and tells nothing, order 4 ends load list 41, order 3 ends
    // load list 40, and the repeated order 2 adds nothing. Hence 41 comes before 40.
    EXPECT_EQ(c.avisos, (std::vector<std::int64_t>{41, 40}));
    EXPECT_EQ(c.Estado(3), "A/C/0");
}

// The web hook refuses the load list's delete: the order that would have ended its
// invoicing stays invoiced, the ones before it undone.
TEST(Desfazer, TheWebHooksRefusalKeepsTheLastOrder) {
    CenarioDesfazer c;
    // The callback throws whenever it is called, yet orders 1 and 2 go through because the load
    // list still has invoiced orders after them. Only order 3 reaches the callback, and its
    // exception comes out to the caller with its type intact.
    EXPECT_THROW(edoc::integracoes::DesfazerFaturamento(
                     c.t.Database(), c.Todos(), [](std::int64_t) { throw core::Exception("recusado"); }),
                 core::Exception);
    EXPECT_EQ(c.Estado(1), "A/C/0");
    EXPECT_EQ(c.Estado(2), "A/C/0");
    EXPECT_EQ(c.Estado(3), "F/-/1");
}

TEST(Desfazer, ARedeliveryKeepsItsIcmsStControl) {
    CenarioDesfazer c;
    // No callback is needed here: order 2 stays invoiced, so load list 40 is not finished and
    // there is nothing to tell.
    edoc::integracoes::DesfazerFaturamento(c.t.Database(), {{40, 1, 11, true}, {40, 3, 13, false}}, nullptr);
    EXPECT_EQ(c.Estado(1), "A/C/1");
    EXPECT_EQ(c.Estado(2), "F/-/1");
    EXPECT_EQ(c.Estado(3), "A/C/0");
}

TEST(Desfazer, WhichSelectionsMayBeUndone) {
    CenarioDesfazer c;
    // Fiscal note 120 hangs on order 3 through SEQUENCIAL_PEDIDO_FATURADO and has no
    // SEQUENCIAL_PEDIDO. This is what makes it the re-invoiced note of the cases below.
    c.t.Insert("KORVA_MAT.NOTA_SAIDA",
               {{"SEQUENCIAL_NOTA_SAIDA", 20}, {"ID_NOTA_FISCAL", 120}, {"SEQUENCIAL_PEDIDO_FATURADO", 3}});
    using edoc::integracoes::AbaSelecao;
    using edoc::integracoes::LinhaSelecao;
    const std::string recusa = "Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!";
    const struct {
        // A selection row holds status, fiscal note id, the flag for another issuer and the
        // re-delivery flag. An empty expected text means that the selection may be undone.
        const char* caso;
        std::vector<LinhaSelecao> linhas;
        AbaSelecao aba;
        std::string esperado;
    } casos[] = {
        {"typed notes", {{"D", 101, false, false}, {"D", 102, false, false}}, AbaSelecao::NFe, ""},
        {"an authorised note", {{"D", 101, false, false}, {"A", 102, false, false}}, AbaSelecao::NFe, recusa},
        {"an authorised re-delivery", {{"A", 102, false, true}}, AbaSelecao::NFe, ""},
        {"an authorised re-invoiced note", {{"A", 120, false, false}}, AbaSelecao::NFe, ""},
        {"a CT-e of another issuer", {{"A", 0, true, false}}, AbaSelecao::CTe, ""},
        {"an authorised CT-e", {{"A", 0, false, false}}, AbaSelecao::CTe,
         "Somente é permitido Desfazer o faturamento de CTe´s em digitaçao!"},
        {"nothing selected", {}, AbaSelecao::MDFe, "Selecione um MDFe para processeguir!"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        EXPECT_EQ(edoc::integracoes::VerificaSelecaoFaturamento(c.t.Database(), caso.linhas, caso.aba), caso.esperado);
    }
}

}  // namespace
