// The boleto generation's least form: nothing is generated and the answer says so.
#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "receivables/U_eDocImpressaoBoleto.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

TEST(Boleto, GeneratesNothingAndAnswersFalse) {
    testing_db::TestDatabase t;
    uitest::Robot robot;
    t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 7}, {"NUMERO", 1}});
    t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 9}, {"NUMERO", 1}});
    auto* f = ui::CreateForm<TF_eDocImpressaoBoleto>(ui::Application, F_eDocImpressaoBoleto);
    EXPECT_EQ(f->Caption(), "Detalhe Nota Faturada");
    f->Faturamento = 1;
    f->Empresa = 1;
    for (TOperacaoBoleto op : {opEnviar, opReenviar, opVisualizar})
        for (bool linha : {true, false}) EXPECT_FALSE(f->GerenciarGeracaoBoleto(op, false, linha));
    // The key lists stay the caller's to empty; no window was shown.
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN"), db::Value(2));
    EXPECT_TRUE(robot.FormsShown().empty());
    ui::FreeAndNil(F_eDocImpressaoBoleto);
}

}  // namespace
