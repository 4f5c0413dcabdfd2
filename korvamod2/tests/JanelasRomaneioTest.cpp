// The windows the workbench opens for its load lists, in the module as the host starts it:
// the shared search dialog of the module picks an advance invoice, the orders of a load
// list go back to the expedition on the host's connection.
#include <string>

#include "invoicing/workbench/U_Faturamento.h"
#include "invoicing/run/U_FaturamentoAntecipadoContainer.h"
#include "invoicing/workbench/U_FaturamentoJanelas.h"
#include "invoicing/workbench/U_Faturamento_Detalhe.h"
#include "korvamod2/HostEntryPoints.h"
#include "korvamod2/tests/ModuloFixture.h"
#include "platform/core/DateTime.h"
#include "platform/db/Routines.h"
#include "platform/ui/Grids.h"
#include "shell/GlobalSessao.h"

namespace {

// Provides one sealed load list with one shipped order for the return to expedition, and two
// advance invoices of the same client for the search. The two sets of data do not mix, because the
// orders behind the advance invoices belong to no load list.
class JanelasRomaneio : public ModuloTeste {
protected:
    core::TDateTime agora = core::EncodeDateTime(2024, 3, 13, 10, 0, 0);

    void SetUp() override {
        ModuloTeste::SetUp();
        robot.SetNow(agora);
        host.Insert("KORVA_FIS.EMPRESA",
                    {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO UM"}, {"RAMO_ATIVIDADE", "FRIG"}});
        host.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"PESQUISA_AUTOMATICA_ROMANEIO", 0}});
        host.Insert("KORVA.CONFIG_KORVA", {{"FORMA_FATURAMENTO", "P"}});
        // The seal is already filled in here, so neither test has to pass through the closing
        // window first.
        host.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 30},
                                           {"CODIGO_EMPRESA", 1},
                                           {"DATA", agora - 0.1},
                                           {"SITUACAO", "A"},
                                           {"PLACA_VEICULO", "ABC1D23"},
                                           {"UF_PLACA", "MS"},
                                           {"NUMERO_LACRE", "L1"}});
        host.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 7}, {"RAZAO_SOCIAL", "CASA DE CARNES SETE"}});
        // The only order on load list 30. It starts with EXPEDIDO at 1, which the second test
        // expects to see turned to 0.
        host.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 1},
                                         {"NUMERO_PEDIDO", 1001},
                                         {"CODIGO_EMPRESA", 1},
                                         {"CODIGO_CLIENTE", 7},
                                         {"SEQUENCIAL_ROMANEIO", 30},
                                         {"SITUACAO", "A"},
                                         {"EXPEDIDO", 1},
                                         {"REENTREGA", 0},
                                         {"ID_ESPECIE_COBRANCA", 1}});
        host.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 1}, {"TIPO", "CO"}});
        host.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 1},
                                              {"SEQUENCIAL_PEDIDO", 1},
                                              {"QUANTIDADE_FATURAR", 10},
                                              {"QUANTIDADE_EXPEDIDO", 10},
                                              {"EXPEDIDO", 1}});
        // Advance invoices of client 7: one old, one recent.
        for (int i : {1, 2}) {
            // Orders 11 and 12 are left without SEQUENCIAL_ROMANEIO, so they do not appear among
            // the orders of load list 30.
            host.Insert(
                "KORVA_VEN.PEDIDO",
                {{"SEQUENCIAL_PEDIDO", 10 + i}, {"CODIGO_EMPRESA", 1}, {"CODIGO_CLIENTE", 7}, {"SITUACAO", "F"}});
            host.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", i}, {"SITUACAO", "A"}, {"FORMA_EMISSAO", 1}});
            // Key and number differ on purpose of the checks: keys 101 and 102, numbers 501 and
            // 502. Counting back from 13 March 2024, 40 days give 2 February for the first note
            // and 2 days give 11 March for the second, so a March period takes in only the second.
            host.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 100 + i},
                                                 {"NOTA_SAIDA", 500 + i},
                                                 {"CODIGO_EMPRESA", 1},
                                                 {"SEQUENCIAL_PEDIDO", 10 + i},
                                                 {"ID_NOTA_FISCAL", i},
                                                 {"SITUACAO", "I"},
                                                 {"DATA_SAIDA", i == 1 ? agora - 40 : agora - 2}});
        }
        // Comes after the last insert and before the entry point, which already opens the
        // workbench on these rows.
        Sincroniza();
        Database1().Session().SetCompany(db::Value(1));
        korvamod2::executa_faturamento(nullptr, false);
        for (const char* c : {"cbAptosFaturar", "cbFaturados", "cbAutorizados"})
            robot.Click(robot.Get(*F_Faturamento, c));
    }
    void TearDown() override {
        // Freed before the base class ends the module, since the workbench's datasets still use
        // the module's connection.
        ui::FreeAndNil(F_Faturamento);
        ModuloTeste::TearDown();
    }
};

TEST_F(JanelasRomaneio, TheModulesSearchDialogOffersTheAdvanceInvoicesOfThePeriod) {
    ASSERT_TRUE(F_Faturamento->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", db::Value(30)));
    // The context carries the load list number 30 and the workbench, so the window needs no
    // further setting before it is shown.
    ui::CreateForm<TF_FaturamentoAntecipadoContainer>(
        F_Faturamento, F_FaturamentoAntecipadoContainer,
        janelas::ContextoFaturamentoAntecipado(*F_Faturamento, 30));
    auto& f = *F_FaturamentoAntecipadoContainer;
    std::string oferecidas;
    robot.OnModal("TF_FaturamentoAntecipadoContainer", [&](ui::Form&) {
        EXPECT_EQ(f.txtEmpresa->Text(), "( 01) FRIGORIFICO UM");
        // The period is set before the search button is clicked, because it decides which invoices
        // the dialog offers.
        f.edtDataInicial->SetDate(core::EncodeDate(2024, 3, 1));
        f.edtDataFinal->SetDate(core::EncodeDate(2024, 3, 13));
        // Registered from within the first window's handler, as the search dialog opens on top of
        // it while it is still modal.
        robot.OnModal("TF_PesquisaGlobal5", [&](ui::Form& p) {
            // The column is found by its caption, so a new column order does not break the test.
            // The rows are gathered into one string with a space after each number, and a second
            // invoice would show up as extra text.
            auto& grade = robot.Get<ui::DBGrid>(p, "DBGrid1");
            for (ui::GridColumn* c : grade.VisibleColumns())
                if (c->Caption() == "Nota Saída")
                    for (int i = 0; i < grade.RowCount(); ++i) oferecidas += grade.CellText(i, c) + " ";
            // Accepts the row the grid stands on. With a single row offered, that can only be
            // invoice 502.
            robot.Click(robot.Get(p, "B_OK"));
        });
        robot.Click(*f.btnNotaFiscal);
        // Confirming closes the window, and its result is the mrOk that ShowModal returns below.
        robot.Click(*f.B_Confirma);
    });
    EXPECT_EQ(f.ShowModal(), ui::mrOk);
    EXPECT_EQ(oferecidas, "502 ") << "only the invoice inside the period";
    // The window keeps the key, 102, for the program and shows the number, 502, to the user.
    // Comparing both catches a mix-up of the two.
    EXPECT_EQ(f.SequencialNotaFiscalAntecipada, 102);
    EXPECT_EQ(f.edtNotaFiscal->Text(), "502");
    // From here on the reference f is dangling, so the checks on the window come before this line.
    ui::FreeAndNil(F_FaturamentoAntecipadoContainer);
}

TEST_F(JanelasRomaneio, AnOrderGoesBackToTheExpeditionOnTheHostsConnection) {
    ui::CreateForm<TF_Faturamento_Detalhe>(F_Faturamento, F_Faturamento_Detalhe);
    auto& f = *F_Faturamento_Detalhe;
    // The parameter takes effect only when the query is opened again, so the dataset is closed,
    // given load list 30 and reopened before the window is shown.
    f.Q_Pedido->Close();
    f.Q_Pedido->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(30);
    f.Q_Pedido->Open();
    robot.OnModal("TF_Faturamento_Detalhe", [&](ui::Form&) {
        // One row confirms that orders 11 and 12 of the same client were left out, and that the
        // click below acts on order 1.
        EXPECT_EQ(f.DBGrid2->RowCount(), 1);
        robot.Click(*f.b_volta_expedicao);
        // Returning the order does not have to close the window, so the handler closes it itself
        // to let ShowModal return.
        f.Close();
    });
    f.ShowModal();
    ui::FreeAndNil(F_Faturamento_Detalhe);
    // Read through host after the window is gone, so the change has to be visible outside the
    // module's dataset.
    EXPECT_EQ(host.Scalar("SELECT EXPEDIDO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1").Integer(), 0);
}

}  // namespace
