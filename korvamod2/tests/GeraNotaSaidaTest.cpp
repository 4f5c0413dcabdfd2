// The hand-made invoices opened from the workbench's "Dis&tribuir" in the module as the
// host starts it: a load list distributed among clients gets a note whose item takes the
// weight of the load list's free boxes of the product, on the host's connection.
#include <string>

#include "invoicing/workbench/U_Faturamento.h"
#include "invoicing/outgoing_note/U_Gera_Nota_Saida.h"
#include "invoicing/outgoing_note/U_Gera_Nota_Saida_Produto.h"
#include "korvamod2/HostEntryPoints.h"
#include "korvamod2/tests/ModuloFixture.h"
#include "platform/core/DateTime.h"
#include "platform/db/Routines.h"
#include "platform/ui/Grids.h"

namespace {

// Prepares a load list of two orders for the same product with two boxes on each, so that the
// window must add up boxes across orders. The workbench is opened at the end of SetUp, with the
// rows and the session's company already in place.
class GeraNotaModulo : public ModuloTeste {
protected:
    core::TDateTime agora = core::EncodeDateTime(2024, 3, 13, 10, 0, 0);

    void SetUp() override {
        ModuloTeste::SetUp();
        robot.SetNow(agora);
        host.Insert("KORVA_FIS.EMPRESA",
                    {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO UM"}, {"RAMO_ATIVIDADE", "FRIG"}});
        host.Insert("KORVA_VEN.PARAMETROS",
                    {{"CODIGO_EMPRESA", 1}, {"PESQUISA_AUTOMATICA_ROMANEIO", 0}, {"DISTRIBUICAO_MARCHANT", "N"}});
        // Pending its seal, distributed among clients: the workbench shows "Dis&tribuir".
        host.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 30},
                                           {"CODIGO_EMPRESA", 1},
                                           {"DATA", agora - 0.1},
                                           {"SITUACAO", "A"},
                                           {"DISTRIBUIR", "C"},
                                           {"PLACA_VEICULO", "ABC1D23"},
                                           {"UF_PLACA", "MS"}});
        host.Insert("KORVA_MAT.ESTADO", {{"UF", "MS"}, {"CODIGO_REGIAO_UF", 1}});
        host.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 70}, {"CODIGO_ENTIDADE", 7}, {"FANTASIA", "CASA SETE"}});
        host.Insert("KORVA_VEN.CLIENTE",
                    {{"CODIGO_CLIENTE", 7}, {"ID_ENTIDADE", 70}, {"RAZAO_SOCIAL", "CASA SETE"}, {"UF", "MS"}});
        host.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"DESCRICAO", "VENDA"}});
        // Tax data is reached through two keys: group 5 is the one the product carries and
        // category 3 the one on both orders. A change to either number must be made on both sides
        // or the item no longer has a matching tax row.
        host.Insert("KORVA_VEN.ITEM_GRUPO_ICMS", {{"ID_ITEM_GRUPO_ICMS", 1},
                                                  {"SEQUENCIAL_GRUPO_ICMS", 5},
                                                  {"SEQUENCIAL_CATEGORIA_PEDIDO", 3},
                                                  {"DESTINO", 1},
                                                  {"CODIGO_SITUACAO_TRIBUTARIA", "000"}});
        host.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 10},
                                          {"CODIGO_PRODUTO", "1010"},
                                          {"DESCRICAO", "TRASEIRO"},
                                          {"UNIDADE", "KG"},
                                          {"SEQUENCIAL_GRUPO_ICMS", 5}});
        host.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 1}, {"TIPO", "CO"}});
        // The product on two orders of the load list, boxes on both.
        for (int p : {1, 2}) {
            // The orders differ only in their keys, 1 and 2, and their numbers, 1001 and 1002.
            // Client, category and load list are the same, so a single note could serve either.
            host.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", p},
                                             {"NUMERO_PEDIDO", 1000 + p},
                                             {"CODIGO_EMPRESA", 1},
                                             {"CODIGO_CLIENTE", 7},
                                             {"SEQUENCIAL_CATEGORIA_PEDIDO", 3},
                                             {"SEQUENCIAL_ROMANEIO", 30},
                                             {"SITUACAO", "A"},
                                             {"EXPEDIDO", 1},
                                             {"REENTREGA", 0},
                                             {"ID_ESPECIE_COBRANCA", 1}});
            // Two boxes per item, agreeing with the two lot rows inserted below for it. Together
            // the orders give the quantity of 4 that the product window is expected to propose.
            host.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", p},
                                                  {"SEQUENCIAL_PEDIDO", p},
                                                  {"SEQUENCIAL_PRODUTO", 10},
                                                  {"QUANTIDADE_FATURAR", 2},
                                                  {"QUANTIDADE_EXPEDIDO", 2},
                                                  {"VALOR_UNITARIO", 20.05},
                                                  {"EXPEDIDO", 1}});
            // The keys p * 10 + l are 11, 12, 21 and 22, unique over both orders. A box weighs
            // 25.3 with 0.3 of packaging, so 25.0 net. DISTRIBUIDO is not set, and the test later
            // counts the boxes that received it.
            for (int l : {1, 2})
                host.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE", {{"ID_ITEM_PEDIDO_LOTE", p * 10 + l},
                                                           {"SEQUENCIAL_ITEM_PEDIDO", p},
                                                           {"SEQUENCIAL_PRODUTO", 10},
                                                           {"PESO", 25.3},
                                                           {"PESO_EMBALAGEM", 0.3}});
        }
        Sincroniza();
        Database1().Session().SetCompany(db::Value(1));
        korvamod2::executa_faturamento(nullptr, false);
    }
    // A number may come back from the database as integer or float, so both are accepted as
    // double. Anything else gives -1, which none of the expected results equals, so a missing
    // value cannot pass as zero.
    double Num(const char* sql) {
        db::Value v = host.Scalar(sql);
        return v.IsInteger() ? double(v.Integer()) : v.IsFloat() ? v.Float() : -1;
    }
    void TearDown() override {
        // The workbench is destroyed while the module's connection still exists; the base class
        // takes the rest down afterwards.
        ui::FreeAndNil(F_Faturamento);
        ModuloTeste::TearDown();
    }
};

TEST_F(GeraNotaModulo, DistribuirBuildsANoteFromTheLoadListsBoxesOnTheHostsConnection) {
    // The button belongs to the current record, so the cursor must be on load list 30 before its
    // visibility is checked or it is clicked.
    ASSERT_TRUE(F_Faturamento->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", db::Value(30)));
    ASSERT_TRUE(F_Faturamento->b_distribuir->Visible());
    // Handlers are nested in the order the windows open: the product window's is registered inside
    // this one, just before the click that opens it.
    robot.OnModal("TF_Gera_Nota_Saida", [&](ui::Form& f) {
        auto& g = static_cast<TF_Gera_Nota_Saida&>(f);
        EXPECT_EQ(g.DBGrid1->RowCount(), 1) << "one row per product on a distribution load list";
        robot.OnModal("TF_Gera_Nota_Saida_Produto", [&](ui::Form& e) {
            auto& ed = static_cast<TF_Gera_Nota_Saida_Produto&>(e);
            robot.Type(*ed.DBEdit1, "1010");
            // Leaving the code field is what makes the window look up product 1010, and the
            // quantity is filled in by the time the focus arrives here.
            robot.Focus(*ed.DBEdit2);
            EXPECT_EQ(ed.DBEdit2->Text(), "4");
            // Three is more than the two boxes of either order and less than the four available.
            // The note therefore has to draw on both orders and leave one box free.
            robot.Replace(*ed.DBEdit2, "3");
            robot.Click(*ed.B_Grava);
        });
        robot.Click(*g.b_executa);
        // One note for two orders: the window stays until the second order has one.
        robot.ExpectMessage(ui::mtConfirmation, "Deseja Sair?", ui::mrYes);
        // Messages are expected in this sequence: the user confirms leaving, and only then is the
        // exit refused because one note stands against two orders.
        robot.ExpectMessage(ui::mtError, "Quantidade de Notas inferior à Quantidade de Pedidos! ");
        robot.Click(*g.B_Sair);
        // The refused exit brings the window up again, so a second handler has to be waiting
        // before this one returns.
        robot.OnModal("TF_Gera_Nota_Saida", [&](ui::Form& f2) {
            // Moving order 2 to load list 31 leaves one order on load list 30, matching the single
            // note. The second attempt to leave then raises the question but no error.
            host.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 31 WHERE SEQUENCIAL_PEDIDO = 2");
            robot.ExpectMessage(ui::mtConfirmation, "Deseja Sair?", ui::mrYes);
            robot.Click(*static_cast<TF_Gera_Nota_Saida&>(f2).B_Sair);
        });
    });
    // The whole exchange above happens inside this click, which returns once the window has
    // finally been left.
    robot.Click(*F_Faturamento->b_distribuir);
    // Three boxes of the load list, wherever their order: 3 x 25.0 kg at 20.05.
    EXPECT_EQ(Num("SELECT PESO FROM KORVA_VEN.ITEM_SAIDA_PRODUTO"), 75.0);
    // Three of the four boxes are marked, so the one not used stays available for another note.
    EXPECT_EQ(Num("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE DISTRIBUIDO = 1"), 3);
    // The value is charged on net weight: 75.0 x 20.05 = 1503.75.
    EXPECT_EQ(Num("SELECT VALOR_TOTAL FROM KORVA_MAT.NOTA_SAIDA"), 1503.75);
    // Gross weight keeps the packaging: 3 x 25.3 = 75.9, against 75.0 net on the item.
    EXPECT_EQ(Num("SELECT PESO_BRUTO FROM KORVA_MAT.NOTA_SAIDA"), 75.9);
}

}  // namespace
