/*
 * Tests the UI test robot itself: each test makes a robot, drives dialogs, grids, editors or a
 * script through it, and checks both what happened and the failure it reports. Failures that are
 * meant to happen are caught with EXPECT_NONFATAL_FAILURE, which passes only for exactly one
 * non-fatal failure holding the given text. An expected dialog must be announced before the action
 * that shows it, and one still unmet fails when the robot goes out of scope.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/db/MemoryTable.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Make.h"
#include "platform/ui/StdCtrls.h"
#include "testing/robot/Script.h"
#include "testing/ui/Robot.h"

namespace {

TEST(Robot, ReportsWrongTextKindAndUnofferedAnswer) {
    uitest::Robot robot;
    robot.ExpectMessage(ui::mtWarning, "Informe um Cliente !");
    // The kind matches and only the text differs, so the failure must come from the text.
    EXPECT_NONFATAL_FAILURE(ui::MessageDlg("Cliente bloqueado!", ui::mtWarning, {ui::mbOK}), "expected \"Informe");
    robot.ExpectMessage(ui::mtWarning, "x");
    EXPECT_NONFATAL_FAILURE(ui::MessageDlg("x", ui::mtError, {ui::mbOK}), "expected warning");
    robot.ExpectMessage("Sair?", ui::mrYes);
    int r = 0;
    // OK and Cancel are the only buttons, so the prepared mrYes cannot be given. `r` is declared
    // outside the macro to keep the returned answer.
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

// Grid and editor actions run as user actions: the focused control's exit comes
// first, and an error goes to the application's handler, not to the test.
TEST(Robot, GridAndEditorActionsRunAsUserActions) {
    uitest::Robot robot;
    std::vector<std::string> errors;
    ui::Application->OnException = [&](ui::Component*, const std::exception& e) { errors.push_back(e.what()); };
    auto* f = ui::CreateForm<ui::Form>(ui::Application);
    auto* q = f->Own(std::make_unique<db::MemoryTable>(), "Q_Nota");
    q->AddFieldDef("NOTA", db::FieldType::Integer);
    q->AddFieldDef("SELO", db::FieldType::String, 9);
    q->Open();
    q->AppendRecord({101, db::Value()});
    q->AppendRecord({102, db::Value()});
    q->First();
    // Seven digits, a space and one digit make nine characters, the size of SELO: "12345678" is
    // stored as "1234567 8".
    q->FieldByName("SELO")->SetEditMask("0000000 0");
    auto* ds = f->Own(std::make_unique<db::DataSource>(q), "DS_Nota");
    auto* edt = new ui::Edit(f);
    edt->SetParent(f);
    auto* grid = new ui::DBGrid(f);
    grid->SetName("DBGrid1");
    grid->SetParent(f);
    grid->SetDataSource(ds);
    auto* colSelo = grid->AddColumn("SELO", "Selo Fiscal");
    auto* cxData = new ui::CxDateEdit(f);
    cxData->SetParent(f);
    auto* be = new ui::ButtonEdit(f);
    be->SetParent(f);
    int buttons = 0;
    be->OnButtonClick = [&](ui::Component*, int) { ++buttons; };
    f->Show();

    // Rows count from 0, so row 1 is NOTA 102, and the dataset is left standing on it.
    robot.EditCell(*grid, 1, colSelo, "12345678");
    EXPECT_EQ(q->FieldByName("SELO")->AsString(), "1234567 8");
    EXPECT_EQ(f->ActiveControl(), grid);
    robot.EditCell(*grid, 0, colSelo, "123");  // incomplete for the field's mask
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Invalid input value.  Use escape key to abandon changes");

    // A refusing exit keeps the focus: the grid is not touched.
    edt->OnExit = [](ui::Component*) { core::Abort(); };
    robot.Focus(*edt);
    grid->OnTitleClick = [](ui::Component*, ui::GridColumn*) {};
    EXPECT_NONFATAL_FAILURE(robot.ClickCell(*grid, 1, colSelo), "Cannot click a cell");
    // `edt` still has the focus here: with the handler left in place, the actions below would be
    // refused too.
    edt->OnExit = nullptr;

    robot.ClickEditButton(*be);
    EXPECT_EQ(buttons, 1);
    // The arguments are year, month, day; the editor shows day/month/year.
    robot.PickDate(*cxData, core::EncodeDate(2024, 12, 24));
    EXPECT_EQ(cxData->Text(), "24/12/2024");
    EXPECT_EQ(f->ActiveControl(), cxData);
}

// A window test may play a script where it reads better than code: a step that
// fails is a test failure and the run stops there.
TEST(Robot, PlaysAScriptAndStopsAtTheFailingStep) {
    uitest::Robot robot;
    auto* f = ui::CreateForm<ui::Form>(ui::Application);
    f->SetName("F_Cadastro");
    auto* nome = ui::Make<ui::Edit>(f, "edtNome", f, {8, 8, 100, 23});
    auto* status = ui::Make<ui::Label>(f, "lblStatus", f, "", {8, 40, 100, 15});
    auto* gravar = ui::Make<ui::Button>(f, "btnGravar", f, "&Gravar", {8, 60, 80, 26});
    gravar->OnClick = [&](ui::Component*) {
        if (ui::MessageDlg("Gravar?", ui::mtConfirmation, ui::mbYesNo) == ui::mrYes) status->SetCaption("Gravado");
    };
    f->Show();
    // The answer step comes before the click, since the dialog opens while the click is running.
    robot::ScriptOutcome ok = robot::PlayScript(
        robot, "type edtNome Ana\nanswer \"Gravar?\" Sim\nclick btnGravar\nexpect lblStatus Gravado\n", {});
    EXPECT_TRUE(ok.ok);
    // Clears the "Gravado" of the first script, which would otherwise hide whether the second one
    // saved.
    status->SetCaption("");
    robot::ScriptOutcome failed;
    EXPECT_NONFATAL_FAILURE(failed = robot::PlayScript(robot, "click btnGravar\ntype edtNome Bia\n", {}),
                            "Unexpected dialog: confirmation message \"Gravar?\"");
    ASSERT_EQ(failed.errors.size(), 1u);
    // Script lines count from 1.
    EXPECT_EQ(failed.errors[0].line, 1);
    EXPECT_EQ(status->Caption(), "");  // the cautious answer
    EXPECT_EQ(nome->Text(), "Ana");    // the step after the failure never ran
}

}  // namespace
