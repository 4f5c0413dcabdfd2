#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "testing/ui/Robot.h"

namespace {

TEST(Robot, ReportsWrongTextKindAndUnofferedAnswer) {
    uitest::Robot robot;
    robot.ExpectMessage(ui::mtWarning, "Informe um Cliente !");
    EXPECT_NONFATAL_FAILURE(ui::MessageDlg("Cliente bloqueado!", ui::mtWarning, {ui::mbOK}), "expected \"Informe");
    robot.ExpectMessage(ui::mtWarning, "x");
    EXPECT_NONFATAL_FAILURE(ui::MessageDlg("x", ui::mtError, {ui::mbOK}), "expected warning");
    robot.ExpectMessage("Sair?", ui::mrYes);
    int r = 0;
    EXPECT_NONFATAL_FAILURE(r = ui::MessageDlg("Sair?", ui::mtConfirmation, ui::mbOKCancel), "does not offer");
    EXPECT_EQ(r, ui::mrCancel);  // the cautious answer
}

TEST(Robot, SettingsShellAndClipboardAreRecorded) {
    uitest::Robot robot;
    ui::TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("Software\\Brivalto\\preferencias\\NotaEntradaImportacaoXML", true));
    reg.WriteString("caminho", "/srv/xml");
    EXPECT_EQ(reg.ReadString("caminho"), "/srv/xml");
    EXPECT_FALSE(reg.ValueExists("caminhoBackup"));
    ui::ShellOpen("/tmp/nota.pdf");
    ASSERT_EQ(robot.ShellCalls().size(), 1u);
    EXPECT_EQ(robot.ShellCalls()[0].target, "/tmp/nota.pdf");
    ui::SetClipboardText("3524...");
    EXPECT_EQ(ui::ClipboardText(), "3524...");
    {
        ui::WaitCursor wait;
        EXPECT_EQ(ui::Screen->Cursor(), ui::TCursor::crHourGlass);
    }
    EXPECT_EQ(ui::Screen->Cursor(), ui::TCursor::crDefault);
}

TEST(Robot, UnmetExpectationFailsAtTheEnd) {
    EXPECT_NONFATAL_FAILURE(
        {
            uitest::Robot robot;
            robot.ExpectMessage("nunca");
        },
        "never shown");
}

}  // namespace
