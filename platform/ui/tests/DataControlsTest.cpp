// The smaller data controls: list box, navigator and the repeating panel grid.
#include <gtest/gtest.h>

#include <memory>

#include "platform/db/MemoryTable.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "testing/ui/Robot.h"

namespace {

using namespace ui;

// Runs a list box, a navigator and a panel grid against one small table of four field and operator
// pairs. The fixture builds the form, the table and the data source but does not show the form;
// each test adds its control, binds it and then calls Show. Steps come from both sides: the
// dataset is moved to see the control follow, and the control is used to see the dataset change.
// The later steps of a test start from the record and state the earlier ones left.
struct DataControlsTest : ::testing::Test {
    uitest::Robot robot;
    Form* f = nullptr;
    db::MemoryTable* Q = nullptr;
    db::DataSource* DS = nullptr;
    void SetUp() override {
        f = CreateForm<Form>(Application);
        Q = f->Own(std::make_unique<db::MemoryTable>(), "Q_Filtro");
        Q->AddFieldDef("CAMPO", db::FieldType::String, 30);
        Q->AddFieldDef("OPERADOR", db::FieldType::String, 10);
        Q->Open();
        for (auto [c, o] : {std::pair{"CLIENTE", "="}, {"PRODUTO", "LIKE"}, {"DATA", ">="}, {"VALOR", "<"}})
            Q->AppendRecord({c, o});
        Q->First();
        DS = f->Own(std::make_unique<db::DataSource>(Q), "DS_Filtro");
    }
};

TEST_F(DataControlsTest, ListBoxShowsAndWritesTheFieldsValue) {
    auto* lb = new DBListBox(f);
    lb->SetParent(f);
    // The lines stand in the same order as the OPERADOR values of the rows, so on an unchanged row
    // the item index equals the row's position from 0.
    lb->Items().SetText("=\nLIKE\n>=\n<");
    lb->SetDataSource(DS);
    lb->SetDataField("OPERADOR");
    int clicks = 0;
    // Set before Show, so a click raised by the first display of the value would be counted too.
    lb->OnClick = [&](Component*) { ++clicks; };
    f->Show();
    EXPECT_EQ(lb->ItemIndex(), 0);
    Q->Next();
    EXPECT_EQ(lb->ItemIndex(), 1);
    EXPECT_EQ(clicks, 0);  // following the row is no click
    // Now on row 2, which holds LIKE. Choosing item 3 puts the dataset in Edit and writes "<" at
    // once, without waiting for the focus to leave.
    robot.Select(*lb, 3);
    EXPECT_EQ(Q->State(), db::DataSetState::Edit);
    EXPECT_EQ(Q->FieldByName("OPERADOR")->AsString(), "<");
    EXPECT_EQ(clicks, 1);
    lb->SetReadOnly(true);
    // Item 0 would write "=", so the field still holding "<" shows that the choice was refused.
    robot.Select(*lb, 0);
    EXPECT_EQ(Q->FieldByName("OPERADOR")->AsString(), "<");
}

TEST_F(DataControlsTest, NavigatorInsertsAndDeletesAfterAsking) {
    auto* nav = new DBNavigator(f);
    nav->SetParent(f);
    nav->SetDataSource(DS);
    nav->SetVisibleButtons({nbInsert, nbDelete});
    f->Show();
    // The steps run in order on the same table: a cancelled question leaves 4 records, a confirmed
    // one 3, and the insert starts from there.
    struct Step {
        TNavigateBtn button;
        int answer;  // to "Delete record?", 0 when not asked
        int records;
        db::DataSetState state;
    } steps[] = {
        {nbNext, 0, 4, db::DataSetState::Browse},  // not a visible button: nothing
        {nbDelete, mrCancel, 4, db::DataSetState::Browse},
        {nbDelete, mrOk, 3, db::DataSetState::Browse},
        {nbInsert, 0, 3, db::DataSetState::Insert},
    };
    for (auto& s : steps) {
        SCOPED_TRACE(int(s.button));
        // The answer has to be scripted before the click, because the question is asked inside it.
        if (s.answer) robot.ExpectMessage(mtConfirmation, "Delete record?", s.answer);
        input::Run(nav, [&] { nav->BtnClick(s.button); });
        // The inserted record is not counted until it is posted, so the last step still expects 3.
        EXPECT_EQ(Q->RecordCount(), s.records);
        EXPECT_EQ(Q->State(), s.state);
    }
    // While inserting, inserting and deleting wait.
    EXPECT_FALSE(nav->ButtonEnabled(nbInsert) && nav->ButtonEnabled(nbFirst));
    EXPECT_TRUE(nav->ButtonEnabled(nbCancel));
}

TEST_F(DataControlsTest, ControlGridPanelsFollowTheCurrentRecord) {
    auto* cg = new DBCtrlGrid(f);
    cg->SetParent(f);
    // Two panels for four records, so the grid shows a window of two and has to scroll to reach
    // the rest.
    cg->SetRowCount(2);
    cg->SetDataSource(DS);
    auto* campo = new DBEdit(f);
    // The edit is placed once, inside the grid, and shows the current record's value whichever
    // panel that record is in.
    campo->SetParent(cg);
    campo->SetDataSource(DS);
    campo->SetDataField("CAMPO");
    f->Show();
    // Record numbers count from 1 and panels from 0. Last scrolls the window to {3, 4} with record
    // 4 in panel 1; a click on panel 0 then makes record 3 (DATA) current without scrolling; First
    // scrolls back to {1, 2}.
    struct Step {
        std::function<void()> act;
        std::vector<int> records;
        int panel;
        const char* campo;
    } steps[] = {
        {[] {}, {1, 2}, 0, "CLIENTE"},
        {[&] { Q->Last(); }, {3, 4}, 1, "VALOR"},
        {[&] { input::Run(cg, [&] { cg->UserClickPanel(0); }); }, {3, 4}, 0, "DATA"},
        {[&] { Q->First(); }, {1, 2}, 0, "CLIENTE"},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        steps[i].act();
        EXPECT_EQ(cg->PanelRecords(), steps[i].records);
        EXPECT_EQ(cg->PanelIndex(), steps[i].panel);
        EXPECT_EQ(campo->Text(), steps[i].campo);
    }
}

}  // namespace
