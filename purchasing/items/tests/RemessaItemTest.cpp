// The outgoing storage remittance an item settles: the search lists the printed storage
// remittances to the supplier's own entity that hold the item's material, each note once;
// the typed number is checked against them and keeps the note's key.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "platform/ui/Grids.h"
#include "purchasing/items/RemessaItem.h"
#include "purchasing/items/tests/BaseItens.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

namespace {

class RemessaItem : public ::testing::Test, protected compras_teste::BaseItens {
protected:
    RemessaItem() {
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 61}, {"DESCRICAO", "REMESSA PARA ARMAZEM"},
                                                {"REMESSA_ARMAZENAGEM", 1}});
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 62}, {"DESCRICAO", "VENDA"},
                                                {"REMESSA_ARMAZENAGEM", 0}});
        // Customer 30 is supplier 10's own entity (a cold store that also sells to the plant).
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 30}, {"ID_ENTIDADE", 100}, {"RAZAO_SOCIAL", "FRIGOSUL"},
                                       {"CGC", "11222333000181"}});
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 501}, {"CODIGO_PRODUTO", "5010"},
                                       {"DESCRICAO", "CARNE DESOSSADA KG"}, {"CODIGO_MATERIAL", 1001}});
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 503}, {"CODIGO_PRODUTO", "5030"},
                                       {"DESCRICAO", "SEBO BOVINO KG"}, {"CODIGO_MATERIAL", 1002}});
        // 7001 qualifies (two items of the beef); 7002 is a sale; 7003 is not printed; 7004 goes to
        // another customer; 7005 holds only tallow.
        for (auto [seq, numero, situacao, cliente, categoria, dia] :
             {std::tuple{81, 7001, "I", 30, 61, 2}, {82, 7002, "I", 30, 62, 3}, {83, 7003, "A", 30, 61, 4},
              {84, 7004, "I", 10, 61, 5}, {85, 7005, "I", 30, 61, 6}})
            t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", seq}, {"NOTA_SAIDA", numero}, {"SITUACAO", situacao},
                                              {"CODIGO_CLIENTE", cliente}, {"SEQUENCIAL_CATEGORIA_PEDIDO", categoria},
                                              {"CODIGO_EMPRESA", 1}, {"DATA_SAIDA", compras_teste::Dia(dia, 3)}});
        int id = 1;
        for (auto [nota, produto] : {std::pair{81, 501}, {81, 501}, {82, 501}, {83, 501}, {84, 501}, {85, 503}})
            t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", id++}, {"SEQUENCIAL_NOTA_SAIDA", nota},
                                                      {"SEQUENCIAL_PRODUTO", produto}, {"QUANTIDADE", 100}});
        Abre(1);
        NovoItem();
        Material(1001);
    }
};

TEST_F(RemessaItem, OnlyThePrintedStorageRemittancesOfTheSupplierWithTheMaterial) {
    robot.OnModal("TF_PesquisaGlobal2", [&](ui::Form& p) {
        auto& grade = robot.Get<ui::DBGrid>(p, "DBGrid1");
        EXPECT_EQ(grade.RowCount(), 1) << "7001 once";
        robot.Click(robot.Get(p, "B_OK"));
    });
    f->Remessa->btnNotaRemessaClick(f->btnNotaRemessa);
    EXPECT_EQ(Item("NOTA_REMESSA")->AsInteger(), 7001);
    EXPECT_EQ(Item("SEQUENCIAL_NOTA_SAIDA")->AsInteger(), 81);
    // Every other note is refused by its number, and its key cleared.
    for (int numero : {7002, 7003, 7004, 7005, 9999}) {
        SCOPED_TRACE(numero);
        Item("NOTA_REMESSA")->SetAsInteger(numero);
        robot.ExpectMessage(ui::mtInformation, "Atenção! Nota Remessa não localizada. Por favor verifique.");
        EXPECT_TRUE(Aborta([&] { f->Remessa->edtNotaRemessaExit(f->edtNotaRemessa); }));
        EXPECT_TRUE(Item("SEQUENCIAL_NOTA_SAIDA")->IsNull());
        EXPECT_EQ(robot.PendingExpectations(), 0);
    }
    Item("NOTA_REMESSA")->SetAsInteger(7001);
    f->Remessa->edtNotaRemessaExit(f->edtNotaRemessa);
    EXPECT_EQ(Item("SEQUENCIAL_NOTA_SAIDA")->AsInteger(), 81);
    Item("NOTA_REMESSA")->Clear();
    f->Remessa->edtNotaRemessaExit(f->edtNotaRemessa);
    EXPECT_TRUE(Item("SEQUENCIAL_NOTA_SAIDA")->IsNull());
}

}  // namespace
