// The least forms of the integrations: the customer consultation reports what needs
// consulting as not consulted, releasing it needs the right and a login, the web-hook
// client never reports a notice it did not send, the trip monitoring is a modal shell.
#include <gtest/gtest.h>

#include "integrations/U_ExpedicaoNovoConsultaClienteSefaz.h"
#include "integrations/U_FaturamentoConsultaClienteSefaz.h"
#include "platform/core/Exceptions.h"
#include "integrations/U_Reclassificacao.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"
#include "shell/forms/U_Login_Confirmacao.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

class Integracoes : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    uitest::Robot robot;
};

TEST_F(Integracoes, TheOrdersWhoseCategoryAsksForTheConsultationAreNotConsulted) {
    // Categories: 1 asks, 2 does not, 3 leaves it empty (asks).
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"CONSULTA_SIT_CLIENTE_SEFAZ", 1}});
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 2}, {"CONSULTA_SIT_CLIENTE_SEFAZ", 0}});
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 3}});
    struct Pedido {
        int seq, romaneio;
        db::Value categoria;
    } pedidos[] = {{1, 10, db::Value(1)}, {2, 10, db::Value(2)}, {3, 10, db::Value(3)},
                   {4, 10, db::Value()},  {5, 11, db::Value(2)}, {6, 12, db::Value(1)}};
    for (const Pedido& p : pedidos)
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", p.seq},
                                      {"SEQUENCIAL_ROMANEIO", p.romaneio},
                                      {"SEQUENCIAL_CATEGORIA_PEDIDO", p.categoria}});
    struct Caso {
        double romaneio, naoConsultados;
    } casos[] = {{10, 3}, {11, 0}, {12, 1}, {99, 0}};
    auto* f = ui::CreateForm<TF_FaturamentoConsultaClienteSefaz>(ui::Application, F_FaturamentoConsultaClienteSefaz);
    EXPECT_EQ(f->Caption(), "Consulta Cliente Sefaz");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.romaneio);
        f->bloqueado = true;
        f->sMsg = "antes";
        f->gerenciaConsultaClienteSefaz(c.romaneio);
        EXPECT_EQ(f->romaneioConsulta, c.romaneio);
        EXPECT_EQ(f->qtdeNaoConsultado, c.naoConsultados);
        EXPECT_FALSE(f->bloqueado);
        EXPECT_EQ(f->sMsg, "");
    }
    EXPECT_TRUE(robot.FormsShown().empty());  // nothing to show without a consultation
}

TEST_F(Integracoes, ReleasingUnconsultedOrdersNeedsTheRightAndALogin) {
    t.Database().Session().SetUser("ANA");
    t.Insert("KORVA_RH.FUNCIONARIO",
             {{"CODIGO_FUNCIONARIO", 1}, {"USERNAME", "ana"}, {"LIBERA_PEDIDO_SEM_SINTEGRA", 0}});
    auto* f = ui::CreateForm<TF_FaturamentoConsultaClienteSefaz>(ui::Application, F_FaturamentoConsultaClienteSefaz);

    robot.ExpectMessage(ui::mtWarning, "Usuário sem permissão para Liberar Romaneio");
    EXPECT_FALSE(f->validarPedidosSemConsulta());

    t.Exec("UPDATE KORVA_RH.FUNCIONARIO SET LIBERA_PEDIDO_SEM_SINTEGRA = 1");
    t.Insert("KORVA_RH.FUNCIONARIO",
             {{"CODIGO_FUNCIONARIO", 2}, {"USERNAME", "BETO"}, {"LIBERA_PEDIDO_SEM_SINTEGRA", 0}});
    // The confirming user needs the right as well.
    struct Caso {
        bool conecta;
        const char* quem;
        bool libera;
    } casos[] = {{true, "ana", true}, {false, "ana", false}, {true, "beto", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.quem) + (c.conecta ? " connected" : " not connected"));
        robot.OnModal("TF_ExpedicaoLogin", [&](ui::Form& j) {
            EXPECT_EQ(j.Caption(), "Login");
            static_cast<TF_ExpedicaoLogin&>(j).Conectou = c.conecta;
            static_cast<TF_ExpedicaoLogin&>(j).Current_User = c.quem;
            j.Close();
        });
        if (c.conecta && !c.libera) robot.ExpectMessage(ui::mtWarning, "Usuário sem permissão para Liberar Romaneio");
        EXPECT_EQ(f->validarPedidosSemConsulta(), c.libera);
    }
}

// Before the expedition's release the window is shown only when some order's category
// asks for the consultation; a user without the right stops the caller's action.
TEST_F(Integracoes, TheExpeditionConsultationShowsOnlyWhenAskedAndStopsWithoutTheRight) {
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"CONSULTA_SIT_CLIENTE_SEFAZ", 0}});
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 2}});
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 1}, {"SEQUENCIAL_ROMANEIO", 10}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 1}});
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 2}, {"SEQUENCIAL_ROMANEIO", 11}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 1}});
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 3}, {"SEQUENCIAL_ROMANEIO", 11}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 2}});
    auto* f = new TF_ExpedicaoNovoConsultaClienteSefaz(ui::Application);
    f->gerenciaConsultaClienteSefaz(10);
    EXPECT_EQ(f->qtdeNaoConsultado, 0);
    EXPECT_TRUE(robot.FormsShown().empty());
    robot.OnModal("TF_ExpedicaoNovoConsultaClienteSefaz", [&](ui::Form& j) {
        EXPECT_EQ(j.Caption(), "Consulta Cliente Sefaz");
        j.Close();
    });
    f->gerenciaConsultaClienteSefaz(11);
    EXPECT_EQ(f->romaneioConsulta, 11);
    EXPECT_EQ(f->qtdeNaoConsultado, 1);
    EXPECT_FALSE(f->bloqueado);

    t.Database().Session().SetUser("ANA");
    robot.ExpectMessage(ui::mtWarning, "Usuário sem permissão para Liberar Romaneio");
    EXPECT_THROW(f->validarPedidosSemConsulta(), core::EAbort);
    delete f;
}

TEST_F(Integracoes, TheReclassificationNoticeIsNeverReportedAsSent) {
    TReclassificacao r;
    std::string resposta = r.Post_Reclassificacao("1234", "I", "N", "FAT");
    EXPECT_NE(resposta, "OK");
    EXPECT_EQ(resposta,
              "O envio da reclassificação do romaneio 1234 ao WebHooks ainda não está disponível nesta instalação.");
    // A purchase invoice's post, its arguments by name: the answer names the invoice.
    resposta = r.Post_Reclassificacao(
        {.AId_Reclassificacao = "77", .AOperacao = "I", .ATipoReclassificacao = "NF", .AJsonRetorno = "N"});
    EXPECT_EQ(resposta,
              "O envio da reclassificação da nota de entrada 77 ao WebHooks ainda não está disponível nesta instalação.");
}

}  // namespace
