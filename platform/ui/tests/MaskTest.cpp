// Edit masks: the mask alone, typing into a mask edit, and data-aware edits that
// take their mask from the field.
#include <gtest/gtest.h>

#include <memory>

#include "platform/db/MemoryTable.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Mask.h"
#include "testing/ui/Robot.h"

namespace {

using namespace ui;

TEST(MaskTest, FormatStripAndValidate) {
    struct Case {
        const char* mask;
        const char* text;      // as set from code
        const char* edit;      // what the control shows
        const char* stripped;  // Text
        bool complete;
    } cases[] = {
        {"99.999.999/9999-99;0;_", "12345678000195", "12.345.678/0001-95", "12345678000195", true},
        {"99.999.999/9999-99;0;_", "", "__.___.___/____-__", "              ", true},  // optional 9s
        {"00.000.000/0000-00;0;_", "1234", "12.34_.___/____-__", "1234          ", false},
        {"LLL 0A00", "abc1d23", "abc 1d23", "abc 1d23", true},
        {"LLL 0A00", "ABC 1D23", "ABC 1D23", "ABC 1D23", true},  // saved with the literal
        {">LLL 0A00", "abc1d23", "ABC 1D23", "ABC 1D23", true},
        {"0000000 0", "12345678", "1234567 8", "1234567 8", true},
        {"0000000 0;0;_", "1234567", "1234567 _", "1234567 ", false},
        {"9999999\\.99", "1234567.89", "1234567.89", "1234567.89", true},
        {"!99/99/9999;1; ", "", "  /  /    ", "  /  /    ", true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " <- " + c.text);
        Mask m(c.mask);
        auto edit = m.Format(c.text);
        EXPECT_EQ(ToUtf8(edit), c.edit);
        EXPECT_EQ(m.Strip(edit), c.stripped);
        int pos = -1;
        EXPECT_EQ(m.Validate(edit, pos), c.complete);
        // What Strip gives lays back into the same edit text.
        EXPECT_EQ(ToUtf8(m.Format(m.Strip(edit))), c.edit);
    }
}

struct MaskEditTest : ::testing::Test {
    uitest::Robot robot;
    Form* f = nullptr;
    MaskEdit* me = nullptr;
    Edit* other = nullptr;
    std::vector<std::string> errors;
    void SetUp() override {
        Application->OnException = [this](Component*, const std::exception& e) { errors.push_back(e.what()); };
        f = CreateForm<Form>(Application);
        me = new MaskEdit(f);
        me->SetName("mePlaca");
        me->SetParent(f);
        other = new Edit(f);
        other->SetName("edtOutro");
        other->SetParent(f);
        f->Show();
    }
};

TEST_F(MaskEditTest, TypingFillsPositionsRefusesWrongKindsAndSkipsLiterals) {
    struct Case {
        const char* mask;
        const char* typed;
        const char* edit;
        const char* text;
        int beeps;
    } cases[] = {
        {"LLL 0A00", "abc1d23", "abc 1d23", "abc 1d23", 0},
        {">LLL 0A00", "ab1c1d23", "ABC 1D23", "ABC 1D23", 1},  // the digit where a letter goes
        {"LLL 0A00", "abc 1d23", "abc 1d23", "abc 1d23", 0},   // typing the literal steps over it
        {"99.999.999/9999-99;0;_", "12345678000195", "12.345.678/0001-95", "12345678000195", 0},
        {"99.999.999/9999-99;0;_", "12.345", "12.345.___/____-__", "12345         ", 0},
        {"0000000 0", "12x345678", "1234567 8", "1234567 8", 1},
        {"0000000 0", "123456789", "1234567 8", "1234567 8", 1},    // no room left
        {"9999999\\.99", "123.45", "123____.45", "123    .45", 0},  // the point jumps ahead
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " typed " + c.typed);
        const int beeps = robot.Beeps();
        robot.Focus(*other);
        me->SetEditMask(c.mask);
        me->SetText("");
        robot.Focus(*me);
        me->SetSelStart(0);
        robot.Type(*me, c.typed);
        EXPECT_EQ(me->EditText(), c.edit);
        EXPECT_EQ(me->DisplayText(), c.edit);
        EXPECT_EQ(me->Text(), c.text);
        EXPECT_EQ(robot.Beeps() - beeps, c.beeps);
        me->SetText("");  // complete or not, leave it clean for the next case
    }
}

TEST_F(MaskEditTest, AnIncompleteTextKeepsTheFocusUntilCompletedOrAbandoned) {
    me->SetEditMask("00.000.000/0000-00;0;_");
    bool exitRan = false;
    me->OnExit = [&](Component*) { exitRan = true; };
    robot.Focus(*me);
    robot.Type(*me, "1234");
    EXPECT_FALSE(robot.TryFocus(*other));
    EXPECT_EQ(f->ActiveControl(), me);
    EXPECT_FALSE(exitRan);  // the check comes before the exit handler
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Invalid input value.  Use escape key to abandon changes");
    EXPECT_EQ(me->SelStart(), 5);  // the caret waits at the first missing digit
    // Backspace clears the last digit and steps back over the literal.
    robot.Press(VK_BACK);
    EXPECT_EQ(me->EditText(), "12.3__.___/____-__");
    // Esc abandons the change: back to what the edit held when entered.
    robot.Press(VK_ESCAPE);
    EXPECT_EQ(me->EditText(), "__.___.___/____-__");
    EXPECT_TRUE(robot.TryFocus(*other));
    EXPECT_TRUE(exitRan);
    // Complete, it leaves.
    robot.Focus(*me);
    robot.Type(*me, "12345678000195");
    EXPECT_TRUE(robot.TryFocus(*other));
    EXPECT_EQ(me->Text(), "12345678000195");
}

class TF_Nota : public Form {
public:
    explicit TF_Nota(Component* owner) : Form(owner) {
        Q = Own(std::make_unique<db::MemoryTable>(), "Q_Nota");
        Q->AddFieldDef("CNPJ", db::FieldType::String, 14);
        Q->AddFieldDef("PLACA", db::FieldType::String, 8);
        Q->Open();
        Q->AppendRecord({"12345678000195", "ABC1234"});
        Q->AppendRecord({db::Value(), db::Value()});
        Q->First();
        DS = Own(std::make_unique<db::DataSource>(Q), "DS_Nota");
        dbeCnpj = Bound("DBEdit1", "CNPJ");
        dbePlaca = Bound("DBEdit14", "PLACA");
    }
    DBEdit* Bound(const char* name, const char* field) {
        auto* e = new DBEdit(this);
        e->SetName(name);
        e->SetParent(this);
        e->SetDataSource(DS);
        e->SetDataField(field);
        return e;
    }
    db::MemoryTable* Q;
    db::DataSource* DS;
    DBEdit *dbeCnpj, *dbePlaca;
};

TEST(DBEditMaskTest, TheFieldsMaskShapesTheEditAndWhatIsWritten) {
    uitest::Robot robot;
    std::vector<std::string> errors;
    Application->OnException = [&](Component*, const std::exception& e) { errors.push_back(e.what()); };
    auto* f = CreateForm<TF_Nota>(Application);
    f->Q->FieldByName("CNPJ")->SetEditMask("99.999.999/9999-99;0;_");
    f->Show();
    // A mask set on the field after the edit was bound applies at the next scroll.
    f->Q->Next();
    f->Q->First();
    EXPECT_EQ(f->dbeCnpj->EditText(), "12.345.678/0001-95");
    EXPECT_EQ(f->dbePlaca->EditText(), "ABC1234");  // no mask yet

    // A window sets the plate mask at run time; the plate is retyped.
    f->Q->FieldByName("PLACA")->SetEditMask("LLL 0A00");
    robot.Focus(*f->dbePlaca);
    EXPECT_EQ(f->dbePlaca->EditText(), "ABC 1234");
    robot.Replace(*f->dbePlaca, "abd2e45");
    robot.Focus(*f->dbeCnpj);
    EXPECT_EQ(f->Q->FieldByName("PLACA")->AsString(), "abd 2e45");

    // Saved without literals: the field gets the digits only.
    robot.Replace(*f->dbeCnpj, "11222333000181");
    robot.Focus(*f->dbePlaca);
    EXPECT_EQ(f->Q->FieldByName("CNPJ")->AsString(), "11222333000181");
    f->Q->Post();

    // Cleared completely, an optional mask empties the field instead of storing blanks.
    robot.Focus(*f->dbeCnpj);
    robot.Press(VK_DELETE);  // the whole text is selected on entry
    EXPECT_EQ(f->dbeCnpj->EditText(), "__.___.___/____-__");
    robot.Focus(*f->dbePlaca);
    EXPECT_TRUE(f->Q->FieldByName("CNPJ")->IsNull());
    EXPECT_TRUE(errors.empty());
}

// Containers get OnEnter/OnExit as the focus crosses their border.
TEST(ContainerFocusTest, EnterAndExitRunForTheContainersTheFocusCrosses) {
    uitest::Robot robot;
    auto* f = CreateForm<Form>(Application);
    std::vector<std::string> log;
    auto track = [&](Control* c) {
        c->OnEnter = [&log, c](Component*) { log.push_back("enter " + c->Name()); };
        c->OnExit = [&log, c](Component*) { log.push_back("exit " + c->Name()); };
    };
    auto* gb = new GroupBox(f);
    gb->SetName("gbPeriodo");
    gb->SetParent(f);
    auto* pnl = new Panel(f);
    pnl->SetName("pnlDatas");
    pnl->SetParent(gb);
    auto* e1 = new Edit(f);
    e1->SetName("edtInicio");
    e1->SetParent(pnl);
    auto* e2 = new Edit(f);
    e2->SetName("edtFim");
    e2->SetParent(gb);
    auto* e3 = new Edit(f);
    e3->SetName("edtCliente");
    e3->SetParent(f);
    for (Control* c : std::initializer_list<Control*>{gb, pnl, e1, e2, e3}) track(c);
    f->Show();  // the first control in tab order is e1, inside both containers
    struct Step {
        Control* to;
        std::vector<std::string> log;
    } steps[] = {
        {e2, {"exit edtInicio", "exit pnlDatas", "enter edtFim"}},
        {e3, {"exit edtFim", "exit gbPeriodo", "enter edtCliente"}},
        {e1, {"exit edtCliente", "enter gbPeriodo", "enter pnlDatas", "enter edtInicio"}},
    };
    EXPECT_EQ(log, (std::vector<std::string>{"enter gbPeriodo", "enter pnlDatas", "enter edtInicio"}));
    for (auto& s : steps) {
        SCOPED_TRACE(s.to->Name());
        log.clear();
        robot.Focus(*s.to);
        EXPECT_EQ(log, s.log);
    }
    // A container that refuses the exit keeps the focus where it was.
    gb->OnExit = [](Component*) { core::Abort(); };
    EXPECT_FALSE(robot.TryFocus(*e3));
    EXPECT_EQ(f->ActiveControl(), e1);
    // Clearing the active control leaves every container.
    gb->OnExit = [&](Component*) { log.push_back("exit gbPeriodo"); };
    log.clear();
    input::Run(f, [&] { f->SetActiveControl(nullptr); });
    EXPECT_EQ(log, (std::vector<std::string>{"exit edtInicio", "exit pnlDatas", "exit gbPeriodo"}));
}

}  // namespace
