// The marchant distribution in the module as the host starts it: the window reads the
// workbench's load list, the module's search dialog offers the representative's clients,
// and the items land on the host's connection.
#include <string>

#include "invoicing/distribution/U_DistribuicaoMarchant.h"
#include "invoicing/distribution/U_DistribuicaoMarchantDetalhe.h"
#include "invoicing/workbench/U_Faturamento.h"
#include "korvamod2/HostEntryPoints.h"
#include "korvamod2/tests/ModuloFixture.h"
#include "platform/core/DateTime.h"
#include "platform/db/Routines.h"
#include "platform/ui/Grids.h"

namespace {

// Seeds the host's database with one company, one open load list and one order, then starts the
// module and opens the workbench as the host would. The order matters: rows go in first, then the
// module is synchronised, then the session gets its company, and only then is the workbench
// opened. The test builds on that open workbench, walks through the nested modal windows with the
// robot and finally reads the result back through the host's own connection.
class DistribuicaoModulo : public ModuloTeste {
protected:
    // A fixed clock keeps the dates repeatable. The load list is dated 0.1 day earlier, which is 2
    // h 24 min, so 07:36 on the same day.
    core::TDateTime agora = core::EncodeDateTime(2024, 3, 13, 10, 0, 0);

    void SetUp() override {
        ModuloTeste::SetUp();
        robot.SetNow(agora);
        host.Insert("KORVA_FIS.EMPRESA",
                    {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO UM"}, {"RAMO_ATIVIDADE", "FRIG"}});
        host.Insert("KORVA_VEN.PARAMETROS",
                    {{"CODIGO_EMPRESA", 1}, {"PESQUISA_AUTOMATICA_ROMANEIO", 0}, {"DISTRIBUICAO_MARCHANT", "A"}});
        host.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 30},
                                           {"CODIGO_EMPRESA", 1},
                                           {"DATA", agora - 0.1},
                                           {"SITUACAO", "A"},
                                           {"PLACA_VEICULO", "ABC1D23"},
                                           {"UF_PLACA", "MS"},
                                           {"NUMERO_LACRE", "L1"}});
        host.Insert("KORVA_FIN.REPRESENTANTE",
                    {{"CODIGO_REPRESENTANTE", 7}, {"NOME", "JOSE"}, {"NOME_FANTASIA", "MARCHANT SILVA"}});
        // Client 50 is the marchant who placed the order; 51 and 52 are the shops that may receive
        // the goods.
        for (int c : {50, 51, 52}) {
            std::string nome = c == 51 ? "ACOUGUE UM" : c == 52 ? "ACOUGUE DOIS" : "MARCHANT SILVA";
            host.Insert("KORVA_VEN.ENTIDADE",
                        {{"ID_ENTIDADE", c}, {"CODIGO_ENTIDADE", c}, {"NOME", nome + " LTDA"}, {"FANTASIA", nome}});
            host.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", c},
                                              {"ID_ENTIDADE", c},
                                              {"RAZAO_SOCIAL", nome + " LTDA"},
                                              {"NOME_FANTASIA", nome},
                                              {"SEQUENCIAL_SITUACAO_CLIENTE", 1}});
            // Only 51 and 52 are tied to representative 7. Leaving 50 out is what lets the test
            // see that the search offers the representative's clients and not every client.
            if (c != 50)
                host.Insert("KORVA_FIN.CLIENTE_REPRESENTANTE", {{"CODIGO_CLIENTE", c}, {"CODIGO_REPRESENTANTE", 7}});
        }
        host.Insert(
            "KORVA_VEN.CONDICAO_PAGAMENTO",
            {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 1}, {"CODIGO_CONDICAO_PAGAMENTO", "30"}, {"DESCRICAO", "30 DIAS"}});
        // Ties payment condition 1 to situation 1, the situation all three clients are given
        // above.
        host.Insert("KORVA_FIN.CONDICAO_SITUACAO",
                    {{"SEQUENCIAL_SITUACAO_CLIENTE", 1}, {"SEQUENCIAL_CONDICAO_PAGAMENTO", 1}});
        host.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 1},
                                          {"CODIGO_PRODUTO", "100"},
                                          {"DESCRICAO", "CARCACA"},
                                          {"UNIDADE", "PC"},
                                          {"PESO_BRUTO", 100}});
        host.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 1},
                                         {"NUMERO_PEDIDO", 1001},
                                         {"CODIGO_EMPRESA", 1},
                                         {"CODIGO_CLIENTE", 50},
                                         {"CODIGO_REPRESENTANTE", 7},
                                         {"SEQUENCIAL_CONDICAO_PAGAMENTO", 1},
                                         {"SEQUENCIAL_ROMANEIO", 30},
                                         {"SITUACAO", "A"},
                                         {"EXPEDIDO", 1}});
        // Ten pieces at 20 each: the whole quantity is to be distributed, and the 200 checked at
        // the end comes from these two numbers.
        host.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 1},
                                              {"SEQUENCIAL_PEDIDO", 1},
                                              {"SEQUENCIAL_PRODUTO", 1},
                                              {"QUANTIDADE", 10},
                                              {"QUANTIDADE_FATURAR", 10},
                                              {"VALOR_UNITARIO", 20},
                                              {"EXPEDIDO", 1}});
        Sincroniza();
        Database1().Session().SetCompany(db::Value(1));
        // Opened modeless, so the call returns and the workbench stays available to the test body.
        korvamod2::executa_faturamento(nullptr, false);
        for (const char* c : {"cbAptosFaturar", "cbFaturados", "cbAutorizados"})
            robot.Click(robot.Get(*F_Faturamento, c));
    }
    void TearDown() override {
        // The modeless workbench outlives the test body, so it is freed here, before the base
        // fixture takes down what it set up.
        ui::FreeAndNil(F_Faturamento);
        ModuloTeste::TearDown();
    }
};

TEST_F(DistribuicaoModulo, AMarchantChosenInTheModulesSearchGetsItsItemsOnTheHostsConnection) {
    ASSERT_TRUE(F_Faturamento->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", db::Value(30)));
    // The window learns its load list only from this context, which is read from the row the
    // Locate above stopped on, so 30.
    ui::CreateForm<TF_DistribuicaoMarchant>(
        ui::Application, F_DistribuicaoMarchant,
        TContextoDistribuicao{F_Faturamento->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger()});
    auto& f = *F_DistribuicaoMarchant;
    std::string oferecidos;
    // ShowModal does not return until the window closes, so the steps have to be registered
    // beforehand. The same holds inside: each inner handler is set just before the click that
    // opens its window.
    robot.OnModal("TF_DistribuicaoMarchant", [&](ui::Form&) {
        EXPECT_EQ(f.DBText_Pedido->Caption(), "1001");
        robot.OnModal("TF_PesquisaGlobal2", [&](ui::Form& p) {
            auto& grade = robot.Get<ui::DBGrid>(p, "DBGrid1");
            // The offered codes are collected in display order before OK is pressed. No row is
            // selected by hand, so OK takes the row the grid stands on, the first one, client 52.
            for (int i = 0; i < grade.RowCount(); ++i) oferecidos += grade.CellText(i, grade.Columns(0)) + " ";
            robot.Click(robot.Get(p, "B_OK"));
        });
        robot.Click(*f.b_cliente);
        EXPECT_EQ(f.Label_Cliente->Caption(), "ACOUGUE DOIS");
        // 30 is the code of the payment condition, not its key, which is 1. The focus then leaves
        // the field before an item is added.
        robot.Replace(*f.Edit_Condicao, "30");
        robot.Focus(*f.Edit_Distribuicao);
        robot.OnModal("TF_DistribuicaoMarchantDetalhe", [&](ui::Form& d) {
            auto& dd = static_cast<TF_DistribuicaoMarchantDetalhe&>(d);
            // Product code 100 and quantity 10, the order's full amount. No price is typed.
            robot.Replace(*dd.DBEdit1, "100");
            robot.Replace(*dd.DBEdit2, "10");
            robot.Click(*dd.B_Grava);
        });
        robot.Click(*f.b_adiciona);
        EXPECT_EQ(f.DBGrid2->RowCount(), 1);
        robot.Click(*f.B_Sair);  // everything distributed: no question
    });
    f.ShowModal();
    f.Release();
    // ACOUGUE DOIS sorts before ACOUGUE UM, so 52 comes ahead of 51 although it was inserted
    // later.
    EXPECT_EQ(oferecidos, "52 51 ") << "the representative's clients by fantasy name";
    // Brings integer and floating results to one type for comparison. A null or a text becomes -1,
    // which matches neither expected value, so a missing row fails the check.
    auto numero = [&](const char* sql) {
        db::Value v = host.Scalar(sql);
        return v.IsInteger() ? double(v.Integer()) : v.IsFloat() ? v.Float() : -1.0;
    };
    EXPECT_EQ(numero("SELECT CODIGO_CLIENTE FROM KORVA_VEN.DISTRIBUICAO_MARCHANT"), 52);
    // 10 × 20 = 200. The 20 was not entered in the detail window; the order item is the only
    // seeded row that carries it.
    EXPECT_EQ(numero("SELECT QUANTIDADE * VALOR_UNITARIO FROM KORVA_VEN.DISTRIBUICAO_MARCHANT_ITEM"), 200);
}

}  // namespace
