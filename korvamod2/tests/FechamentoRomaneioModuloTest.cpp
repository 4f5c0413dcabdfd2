// The load-list closing window in the module as the host starts it: the workbench's load
// list is reopened and closed again on the host's connection, and the invoicing tab then
// lists it as fit for invoicing.
#include <string>

#include "invoicing/workbench/U_Faturamento.h"
#include "invoicing/closing/ContextoFechamento.h"
#include "invoicing/closing/U_Faturamento_Detalhe_Romaneio.h"
#include "korvamod2/HostEntryPoints.h"
#include "korvamod2/tests/ModuloFixture.h"
#include "platform/core/DateTime.h"
#include "platform/db/Routines.h"
#include "shell/GlobalSessao.h"

namespace {

// Sets up one open load list, number 30, with one order and one item not yet weighed, then starts
// the workbench through the host's entry point. Rows go in through host and the windows work on
// the module's connection, so what the tests read back through host has really crossed from one
// side to the other.
class FechamentoModulo : public ModuloTeste {
protected:
    core::TDateTime agora = core::EncodeDateTime(2024, 3, 13, 10, 0, 0);

    void SetUp() override {
        ModuloTeste::SetUp();
        // The clock is fixed before any row is built, as the load list's date is counted back from
        // the same moment.
        robot.SetNow(agora);
        host.Insert("KORVA_FIS.PAIS", {{"CODIGO_PAIS", 55}, {"NOME", "BRASIL"}});
        host.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1},
                                          {"RAZAO_SOCIAL", "FRIGORIFICO UM"},
                                          {"RAMO_ATIVIDADE", "FRIG"},
                                          {"CODIGO_PAIS", 55}});
        host.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"PESQUISA_AUTOMATICA_ROMANEIO", 0}});
        host.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 5}, {"RAZAO_SOCIAL", "RODOFRIO"}});
        // Dates are in days, so agora - 0.1 is 2.4 hours earlier, 07:36 on the same day. The row
        // has no NUMERO_LACRE: the seal is what the test types into the closing window.
        host.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 30},
                                           {"CODIGO_EMPRESA", 1},
                                           {"DATA", agora - 0.1},
                                           {"SITUACAO", "A"},
                                           {"PLACA_VEICULO", "ABC1D23"},
                                           {"UF_PLACA", "MS"},
                                           {"SEQUENCIAL_TRANSPORTADORA", 5},
                                           {"CODIGO_MODALIDADE_FRETE", 1}});
        host.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 7}, {"RAZAO_SOCIAL", "CASA DE CARNES SETE"}});
        host.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 1}, {"TIPO", "CO"}});
        // The order is already marked EXPEDIDO while its item below is not. Closing the load list
        // has to bring the item to 1 as well.
        host.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 1},
                                         {"NUMERO_PEDIDO", 1001},
                                         {"CODIGO_EMPRESA", 1},
                                         {"CODIGO_CLIENTE", 7},
                                         {"SEQUENCIAL_ROMANEIO", 30},
                                         {"SITUACAO", "A"},
                                         {"EXPEDIDO", 1},
                                         {"REENTREGA", 0},
                                         {"ID_ESPECIE_COBRANCA", 1}});
        host.Insert(
            "KORVA_MAT.PRODUTO",
            {{"SEQUENCIAL_PRODUTO", 1}, {"CODIGO_PRODUTO", "0123"}, {"DESCRICAO", "PICANHA"}, {"UNIDADE", "KG"}});
        // Twenty units are ordered, with weight and shipped quantity at zero, so the 40 found at
        // the end can only come from the cell typed in the window.
        host.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 1},
                                              {"SEQUENCIAL_PEDIDO", 1},
                                              {"SEQUENCIAL_PRODUTO", 1},
                                              {"MODO_EMBARQUE", "B"},
                                              {"TIPO_UNIDADE_MEDIDA", "P"},
                                              {"QUANTIDADE", 20},
                                              {"QUANTIDADE_ORIGINAL", 20},
                                              {"QUANTIDADE_FATURAR", 20},
                                              {"QUANTIDADE_EXPEDIDO", 0},
                                              {"QUANTIDADE_PESO", 0},
                                              {"VALOR_UNITARIO", 30},
                                              {"EXPEDIDO", 0}});
        // The order matters from here on: the rows are in place, then the session gets its
        // company, and only then does the entry point open the workbench that reads them.
        Sincroniza();
        Database1().Session().SetCompany(db::Value(1));
        korvamod2::executa_faturamento(nullptr, false);
        // The boxes belong to the workbench, so they can be clicked only once executa_faturamento
        // has created F_Faturamento.
        for (const char* c : {"cbAptosFaturar", "cbFaturados", "cbAutorizados"})
            robot.Click(robot.Get(*F_Faturamento, c));
    }
    void TearDown() override {
        // The workbench goes before the base class tears down the module it works on. FreeAndNil
        // also clears the global, so the next test does not start with a dangling pointer.
        ui::FreeAndNil(F_Faturamento);
        ModuloTeste::TearDown();
    }
    // Reads the state as the workbench lists it. TIPO_ROMANEIO is not the stored SITUACAO: the row
    // is inserted with "A", yet is first listed as "P". A load list that is not listed gives
    // "(ausente)" instead of the value of some other row. Locate also leaves the cursor on load
    // list 30.
    std::string Estado() {
        auto* q = F_Faturamento->Q_Romaneio;
        if (!q->Locate("SEQUENCIAL_ROMANEIO", db::Value(30))) return "(ausente)";
        return q->FieldByName("TIPO_ROMANEIO")->AsString();
    }
};

TEST_F(FechamentoModulo, AWeighedAndSealedLoadListIsClosedAndListedAsReady) {
    EXPECT_EQ(Estado(), "P");
    // The closing window gets its context from the workbench, which is how the workbench comes to
    // know the window in JanelaFechamento.
    ui::CreateForm<TF_Faturamento_Detalhe_Romaneio>(F_Faturamento, F_Faturamento_Detalhe_Romaneio,
                                                    ContextoFechamentoRomaneio(*F_Faturamento));
    auto* j = F_Faturamento_Detalhe_Romaneio;
    // Only registers the steps; they run when AlteraRegistro opens the window modally below.
    robot.OnModal("TF_Faturamento_Detalhe_Romaneio", [&](ui::Form&) {
        EXPECT_EQ(F_Faturamento->JanelaFechamento.Form, j);
        auto* itens = j->Q_Item_Pedido;
        // Inside a lambda a fatal assertion leaves only the lambda. The cell edits are then
        // skipped, but the test body goes on after AlteraRegistro.
        ASSERT_EQ(itens->RecordCount(), 1);
        robot.EditCell(*j->grdFamiliaGrupo, 0, j->colQuantidade, "20");
        robot.EditCell(*j->grdFamiliaGrupo, 0, j->colPeso, "40");
        // The two cell edits sit in the dataset's edit buffer until Post, so the row is posted
        // before the load list is closed.
        itens->Post();
        robot.Replace(*j->DBEdit6, "LACRE-9");
        // The answer is queued before the click, because the question comes up while the click is
        // being handled.
        robot.ExpectMessage("Deseja fechar o Romaneio? ", ui::mrYes);
        robot.Click(*j->btnEncerrar);
        // The same button closes and reopens, so its new caption shows that the load list now
        // counts as closed.
        EXPECT_EQ(j->btnEncerrar->Caption(), "&Reabrir Romaneio");
        robot.Click(*j->B_Grava);
    });
    // Works on the record under the cursor of Q_Romaneio, which the Estado call at the top left on
    // load list 30.
    j->AlteraRegistro(F_Faturamento->Q_Romaneio);
    delete j;
    // Deleting the window must also clear the workbench's reference to it, which would otherwise
    // point to freed memory.
    EXPECT_EQ(F_Faturamento->JanelaFechamento.Form, nullptr);
    EXPECT_EQ(host.Scalar("SELECT NUMERO_LACRE FROM KORVA_VEN.ROMANEIO").Text(), "LACRE-9");
    // Joins two columns to check them in one read: "40:1" is the typed weight of 40 and EXPEDIDO
    // raised from 0 to 1.
    EXPECT_EQ(host.Scalar("SELECT QUANTIDADE_PESO || ':' || EXPEDIDO FROM KORVA_VEN.ITEM_PEDIDO").Text(), "40:1");
    // An open dataset keeps the rows it has fetched, so the query is run again before the state is
    // read. The expected change is from "P" to "A".
    F_Faturamento->Q_Romaneio->Close();
    F_Faturamento->Q_Romaneio->Open();
    EXPECT_EQ(Estado(), "A");
}

}  // namespace
