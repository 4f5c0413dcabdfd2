// The release of orders the customer check left unconsulted needs the right and a login.
#include <gtest/gtest.h>

#include "integrations/U_ExpedicaoNovoConsultaClienteSefaz.h"
#include "integrations/U_FaturamentoConsultaClienteSefaz.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"
#include "shell/forms/U_Login_Confirmacao.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

// GoogleTest builds a new fixture for each test, so employee rows and scripted dialogs don't carry
// over from one test to the next.
class Integracoes : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    uitest::Robot robot;
};

TEST_F(Integracoes, ReleasingUnconsultedOrdersNeedsTheRightAndALogin) {
    t.Database().Session().SetUser("ANA");
    // The stored name is lower case while the session user is "ANA"; the later successful release
    // depends on the two matching regardless of case.
    t.Insert("KORVA_RH.FUNCIONARIO",
             {{"CODIGO_FUNCIONARIO", 1}, {"USERNAME", "ana"}, {"LIBERA_PEDIDO_SEM_SINTEGRA", 0}});
    auto* f = ui::CreateForm<TF_FaturamentoConsultaClienteSefaz>(ui::Application, F_FaturamentoConsultaClienteSefaz);

    // Expected before the call, because the warning appears while the call runs. No login is
    // scripted yet: the refusal comes first.
    robot.ExpectMessage(ui::mtWarning, "Usuário sem permissão para Liberar Romaneio");
    EXPECT_FALSE(f->validarPedidosSemConsulta());

    // This update has no WHERE, so it must run before BETO is inserted, or he would gain the right
    // too.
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
        // Plays the user at the login: sets the outcome the form reads afterwards, then closes it.
        robot.OnModal("TF_ExpedicaoLogin", [&](ui::Form& j) {
            EXPECT_EQ(j.Caption(), "Login");
            static_cast<TF_ExpedicaoLogin&>(j).Conectou = c.conecta;
            static_cast<TF_ExpedicaoLogin&>(j).Current_User = c.quem;
            j.Close();
        });
        // An unconfirmed login, as in the second case, returns false without a warning; only a
        // connected "beto" gets one.
        if (c.conecta && !c.libera) robot.ExpectMessage(ui::mtWarning, "Usuário sem permissão para Liberar Romaneio");
        EXPECT_EQ(f->validarPedidosSemConsulta(), c.libera);
    }
}

// Before the expedition's release a user without the right stops the caller's action.
TEST_F(Integracoes, TheExpeditionReleaseStopsWithoutTheRight) {
    auto* f = new TF_ExpedicaoNovoConsultaClienteSefaz(ui::Application);
    // No employee row exists here, so a missing user counts as one without the right.
    t.Database().Session().SetUser("ANA");
    robot.ExpectMessage(ui::mtWarning, "Usuário sem permissão para Liberar Romaneio");
    EXPECT_THROW(f->validarPedidosSemConsulta(), core::EAbort);
    delete f;
}

}  // namespace
