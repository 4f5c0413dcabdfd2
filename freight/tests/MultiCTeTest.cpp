// The transport-management window's least form: a modal shell of the load list given.
#include <gtest/gtest.h>

#include "freight/U_MultiCTe.h"
#include "platform/ui/Application.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

TEST(MultiCTe, ShowsModallyTheLoadListItWasGiven) {
    testing_db::TestDatabase t;
    uitest::Robot robot;
    auto* f = ui::CreateForm<TF_MultiCTe>(ui::Application, F_MultiCTe);
    f->SetSequencialRomaneio(77);
    EXPECT_EQ(f->SequencialRomaneio(), 77);
    bool mostrada = false;
    robot.OnModal("TF_MultiCTe", [&](ui::Form& j) {
        EXPECT_EQ(j.Caption(), "Multi CTe");
        EXPECT_EQ(f->lblRomaneio->Caption(), "Romaneio 77");
        mostrada = true;
        j.Close();
    });
    f->ShowModal();
    EXPECT_TRUE(mostrada);
    ui::FreeAndNil(F_MultiCTe);
}

}  // namespace
