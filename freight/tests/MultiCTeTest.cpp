// The invoiced-note list's choice of its load list's freight bills.
#include <gtest/gtest.h>

#include "freight/U_GerarFrete.h"
#include "freight/multicte/U_MultiCTe.h"
#include "freight/U_Nota_Faturada_CTRC.h"
#include "platform/ui/Application.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

// "Opções" opens the transport window on its load list and the generation on its notes.
TEST(NotaFaturadaCTRC, OpensTheFreightBillsOfTheLoadListOrTheGenerationOfTheNotes) {
    testing_db::TestDatabase t;
    uitest::Robot robot;
    auto* f = ui::CreateForm<TF_Nota_Faturada_CTRC>(ui::Application, F_Nota_Faturada_CTRC, TContextoCTRC{42, {7, 8, 9}});
    EXPECT_EQ(f->Caption(), "Opções");
    f->Show();
    robot.OnModal("TF_MultiCTe", [&](ui::Form& j) {
        EXPECT_EQ(static_cast<TF_MultiCTe&>(j).SequencialRomaneio(), 42);
        j.Close();
    });
    robot.Click(*f->b_editar);
    robot.OnModal("TF_GerarFrete", [&](ui::Form& j) {
        auto& g = static_cast<TF_GerarFrete&>(j);
        EXPECT_EQ(g.Caption(), "Gerar Frete");
        EXPECT_EQ(g.Notas(), (std::vector<std::int64_t>{7, 8, 9}));
        EXPECT_EQ(g.lblNotas->Caption(), "3 nota(s) selecionada(s)");
        j.Close();
    });
    robot.Click(*f->b_gerar);
    EXPECT_EQ(F_GerarFrete, nullptr);
    EXPECT_EQ(F_MultiCTe, nullptr);
    ui::FreeAndNil(F_Nota_Faturada_CTRC);
}

}  // namespace
