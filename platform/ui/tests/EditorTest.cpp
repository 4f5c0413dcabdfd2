// Value editors: dates and times, numbers, spin and button edits, plain and data-aware.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/DateTime.h"
#include "platform/db/MemoryTable.h"
#include "platform/ui/Editors.h"
#include "testing/ui/Robot.h"

namespace {

using namespace ui;

// Types into date, number, spin and button editors and checks the value, the text shown and the
// events raised. Most of the work of these editors happens when the focus leaves, so a plain edit
// stands by to take it: a test focuses the editor, types, then moves to that edit and reads the
// result. Several tests run a table of cases through one editor, which is why the old content is
// cleared before each case. The last test repeats the idea with editors bound to a table, where
// leaving also writes the field.
struct EditorTest : ::testing::Test {
    uitest::Robot robot;
    Form* f = nullptr;
    Edit* other = nullptr;
    std::vector<std::string> errors;
    void SetUp() override {
        Application->OnException = [this](Component*, const std::exception& e) { errors.push_back(e.what()); };
        f = CreateForm<Form>(Application);
        other = Add<Edit>("edtOutro");
    }
    template <class T>
    T* Add(const char* name) {
        // The form is given twice, as owner in the constructor and as parent for display, so a
        // test only keeps the pointer.
        auto* c = new T(f);
        c->SetName(name);
        c->SetParent(f);
        return c;
    }
};

TEST_F(EditorTest, DateEditKindsTakeWhatIsTypedAndRefuseWhatIsNoDate) {
    auto* de = Add<CxDateEdit>("DataInicial");
    f->Show();
    // A case with an error text stops before value, shown and IsEmpty are compared, so those
    // entries are mere fillers there.
    struct Case {
        TDateEditKind kind;
        const char* typed;
        core::TDateTime value;
        const char* shown;  // unfocused, after leaving
        const char* error;  // empty: leaves
    } cases[] = {
        {TDateEditKind::Date, "15032024", core::EncodeDate(2024, 3, 15), "15/03/2024", ""},
        {TDateEditKind::Date, "150324", core::EncodeDate(2024, 3, 15), "15/03/2024", ""},  // two-digit year
        {TDateEditKind::Date, "", 0, "  /  /    ", ""},                                    // empty is a value
        {TDateEditKind::Date, "31022024", 0, "", "Data inválida: 31/02/2024"},
        {TDateEditKind::Time, "0830", core::EncodeTime(8, 30, 0), "08:30", ""},
        {TDateEditKind::Time, "2561", 0, "", "Hora inválida: 25:61"},
        {TDateEditKind::DateTime, "01022024", core::EncodeDate(2024, 2, 1), "01/02/2024 00:00:00", ""},
        {TDateEditKind::DateTime, "01022024143000", core::EncodeDateTime(2024, 2, 1, 14, 30, 0), "01/02/2024 14:30:00",
         ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " / " + std::to_string(int(c.kind)));
        errors.clear();
        // Leaves the editor first, so that the change of kind and the Clear happen while it is
        // unfocused and the case starts with a fresh entry.
        robot.Focus(*other);
        de->SetKind(c.kind);
        // One editor serves all the cases, so the value of the case before has to go.
        de->Clear();
        robot.Focus(*de);
        robot.Press(VK_DELETE);
        robot.Type(*de, c.typed);
        // Leaving is what checks the typed digits. 31022024 fills the mask as 31/02/2024, a day
        // that does not exist, and the focus is refused.
        const bool left = robot.TryFocus(*other);
        if (*c.error) {
            EXPECT_FALSE(left);
            // An ASSERT, because errors[0] is read on the next line.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0], c.error);
            robot.Press(VK_ESCAPE);  // abandon: the text it had on entry
            // The entry text was the empty mask, which is accepted, so the editor can be left and
            // the next case is not stuck in it.
            EXPECT_TRUE(robot.TryFocus(*other));
            continue;
        }
        EXPECT_TRUE(left);
        EXPECT_TRUE(errors.empty());
        EXPECT_DOUBLE_EQ(de->Date(), c.value);
        // Only the case with nothing typed may count as empty; a date with the time 00:00:00 is a
        // value.
        EXPECT_EQ(de->IsEmpty(), !*c.typed);
        EXPECT_EQ(de->Text(), c.shown);
    }
}

TEST_F(EditorTest, DateEditEventsAndTheValueReadWhileTyping) {
    auto* de = Add<CxDateEdit>("DataFinal");
    int changes = 0, valueChanges = 0, closeUps = 0;
    // The first event follows each change of the text, the second a change of the value; the
    // counters keep them apart.
    de->OnPropertiesChange = [&](Component*) { ++changes; };
    de->OnEditValueChanged = [&](Component*) { ++valueChanges; };
    de->OnCloseUp = [&](Component*) { ++closeUps; };
    f->Show();
    // The fraction 0.75 stands for 18:00 and is dropped, so the value equals the bare day.
    de->SetDate(core::EncodeDate(2024, 1, 31) + 0.75);  // a date edit keeps the day only
    EXPECT_DOUBLE_EQ(de->Date(), core::EncodeDate(2024, 1, 31));
    EXPECT_EQ(valueChanges, 1);
    robot.Focus(*de);
    robot.Type(*de, "01022024");
    // A speed button reads the value without taking the focus: it sees what is typed.
    EXPECT_DOUBLE_EQ(de->Date(), core::EncodeDate(2024, 2, 1));
    // Eight digits were typed; the separators belong to the mask and add no change of their own.
    EXPECT_EQ(changes, 1 + 8);   // the code change and each key
    EXPECT_EQ(valueChanges, 1);  // the value changes on leaving
    robot.Focus(*other);
    EXPECT_EQ(valueChanges, 2);
    robot.Focus(*de);
    robot.Focus(*other);  // nothing typed: nothing changed
    EXPECT_EQ(valueChanges, 2);
    // A day picked from the calendar counts at once, without leaving the editor: the third value
    // change after the one from code and the one on leaving.
    input::Run(de, [&] { de->UserPickDate(core::EncodeDate(2024, 2, 29)); });
    EXPECT_EQ(valueChanges, 3);
    EXPECT_EQ(closeUps, 1);
    EXPECT_EQ(de->Text(), "29/02/2024");
}

TEST_F(EditorTest, NumberEditsShowTheirFormatAndKeepTheirLimits) {
    auto* ce = Add<CurrencyEdit>("CurrencyEdit1");
    auto* whole = Add<CurrencyEdit>("CurrencyEdit2");
    // The decimal places rule what may be typed, the display format only what is shown, so the
    // whole-number mode sets both.
    whole->SetDecimalPlaces(0);
    whole->SetDisplayFormat("0");
    auto* spin = Add<SpinEdit>("spnLimite");
    spin->SetMinValue(1);
    spin->SetMaxValue(100);
    spin->SetValue(30);
    f->Show();
    // The digits typed are not always the number read. "12a3" loses the letter with one beep and
    // gives 123. In whole-number mode the comma of "341,9" is refused but the 9 still goes in,
    // giving 3419. "1234.567" has too many decimals but is rounded to 1234.57 without a beep.
    struct Case {
        CustomNumberEdit* edit;
        const char* typed;
        double value;
        const char* shown;
        int beeps;
    } cases[] = {
        {ce, "1234,5", 1234.5, "1.234,50", 0},
        {ce, "1234.567", 1234.57, "1.234,57", 0},  // either point is the decimal separator
        {ce, "-12", -12, "-12,00", 0},
        {ce, "12a3", 123, "123,00", 1},
        {ce, "", 0, "", 0},
        {whole, "341,9", 3419, "3419", 1},  // no decimals in the whole-number mode
        {whole, "17", 17, "17", 0},
        {spin, "250", 100, "100", 0},  // kept within the limits on leaving
        {spin, "0", 1, "1", 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.edit->Name()) + " " + c.typed);
        // The robot's beep count runs on through the cases, so each one compares against the count
        // at its start.
        const int beeps = robot.Beeps();
        robot.Focus(*c.edit);
        // Removes the number left by the case before; without it the typed text could be joined to
        // the old one.
        robot.Press(VK_DELETE);
        robot.Type(*c.edit, c.typed);
        // Limits and format are applied on leaving, so value and text are read only after this.
        robot.Focus(*other);
        EXPECT_DOUBLE_EQ(c.edit->Value(), c.value);
        EXPECT_EQ(c.edit->Text(), c.shown);
        EXPECT_EQ(robot.Beeps() - beeps, c.beeps);
    }
    // Focused, the plain number is edited.
    ce->SetValue(1234.5);
    // The thousands separator and the padded decimals, as in 1.234,50, are for display and go away
    // on entry.
    robot.Focus(*ce);
    EXPECT_EQ(ce->Text(), "1234,5");
    // Arrows step the spin edit and stop at the limit.
    spin->SetValue(99);
    // From 99 the first Up gives 100 and the second has no effect.
    robot.Focus(*spin);
    robot.Press(VK_UP);
    robot.Press(VK_UP);
    EXPECT_DOUBLE_EQ(spin->Value(), 100);
    // Read-only types nothing.
    whole->SetReadOnly(true);
    // Read-only holds back the keyboard, not the code, so this still sets the value.
    whole->SetValue(5);
    robot.Type(*whole, "9");
    EXPECT_DOUBLE_EQ(whole->Value(), 5);
}

// A key typed or set whole keeps every digit, also past 2^53, where a double would read
// 9007199254740993 as its neighbour; a value with decimals is still read rounded.
TEST_F(EditorTest, NumberEditsKeepWholeKeysPastADouble) {
    auto* chave = Add<CurrencyEdit>("edtRomaneio");
    // Zero decimals make this edit a whole-number key, the mode in which each digit must survive.
    chave->SetDecimalPlaces(0);
    chave->SetDisplayFormat("0");
    auto* ce = Add<CurrencyEdit>("CurrencyEdit1");
    f->Show();
    robot.Focus(*other);
    // 2^53 is 9007199254740992, and above it a double steps by 2, so this odd number would come
    // back as the one before it.
    const std::int64_t longa = 9007199254740993;
    chave->SetAsInteger(longa);
    EXPECT_EQ(chave->AsInteger(), longa);
    EXPECT_EQ(chave->Text(), "9007199254740993");
    robot.Focus(*chave);
    EXPECT_EQ(chave->Text(), "9007199254740993");
    robot.Press(VK_DELETE);
    robot.Type(*chave, "9007199254740995");
    // Also odd, so a detour through a double would show here as well.
    EXPECT_EQ(chave->AsInteger(), 9007199254740995);  // read while typing
    robot.Focus(*other);
    EXPECT_EQ(chave->AsInteger(), 9007199254740995);
    EXPECT_EQ(chave->Text(), "9007199254740995");
    // Within a double's range the format still shows.
    ce->SetAsInteger(1234);
    EXPECT_EQ(ce->Text(), "1.234,00");
    EXPECT_EQ(ce->AsInteger(), 1234);
    ce->SetValue(12.5);
    // The half is rounded up for the integer reading only; the edit keeps 12,50, as the next check
    // shows.
    EXPECT_EQ(ce->AsInteger(), 13);
    EXPECT_EQ(ce->Text(), "12,50");
}

TEST_F(EditorTest, ButtonEditClicksFromTheButtonAndItsKeyEvenWhenReadOnly) {
    auto* be = Add<ButtonEdit>("edtCfop");
    be->SetReadOnly(true);
    // F3 without modifier keys stands in for the button.
    be->SetClickKey(ShortCut(VK_F3, 0));
    int clicks = 0;
    be->OnButtonClick = [&](Component*, int) { ++clicks; };
    f->Show();
    robot.Focus(*be);
    robot.Press(VK_F3);
    input::Run(be, [&] { be->UserButtonClick(); });
    // One click from the key and one from the button, both while read-only; the flag only stops
    // typing, as the "x" below shows.
    EXPECT_EQ(clicks, 2);
    robot.Type(*be, "x");
    EXPECT_EQ(be->Text(), "");
    // Disabling the button takes its key along, so F3 adds no third click.
    be->SetButtonEnabled(false);
    robot.Press(VK_F3);
    EXPECT_EQ(clicks, 2);
}

// A form with a date, a calculator and a spin editor bound to one table. The first record is
// filled and the second is null throughout, so that moving from one to the other shows how each
// editor treats a missing value.
class TF_Periodo : public Form {
public:
    explicit TF_Periodo(Component* owner) : Form(owner) {
        Q = Own(std::make_unique<db::MemoryTable>(), "Q_Lacre");
        Q->AddFieldDef("DATA_VENCIMENTO", db::FieldType::Date);
        Q->AddFieldDef("VALOR", db::FieldType::Float);
        Q->AddFieldDef("VOLUMES", db::FieldType::Integer);
        Q->Open();
        Q->AppendRecord({core::EncodeDate(2024, 5, 10), 1500.0, 3});
        // An empty Value is a null field, not a zero or an empty date.
        Q->AppendRecord({db::Value(), db::Value(), db::Value()});
        Q->First();
        DS = Own(std::make_unique<db::DataSource>(Q), "DS_Lacre");
        dtVenc = new CxDBDateEdit(this);
        dtVenc->SetName("DBDateEdit2");
        dtVenc->SetParent(this);
        dtVenc->SetDataSource(DS);
        dtVenc->SetDataField("DATA_VENCIMENTO");
        calc = new CxDBCalcEdit(this);
        calc->SetName("cxDBCalcEdit1");
        calc->SetParent(this);
        calc->SetDataSource(DS);
        calc->SetDataField("VALOR");
        spin = new CxDBSpinEdit(this);
        spin->SetName("spnVolumes");
        spin->SetParent(this);
        spin->SetDataSource(DS);
        spin->SetDataField("VOLUMES");
    }
    db::MemoryTable* Q;
    db::DataSource* DS;
    CxDBDateEdit* dtVenc;
    CxDBCalcEdit* calc;
    CxDBSpinEdit* spin;
};

TEST(DataBoundEditorTest, FollowTheRowAndWriteBeforeTheExitHandler) {
    // A plain TEST without the fixture, so the robot and the error list are local and the handler
    // captures them by reference.
    uitest::Robot robot;
    std::vector<std::string> errors;
    Application->OnException = [&](Component*, const std::exception& e) { errors.push_back(e.what()); };
    auto* f = CreateForm<TF_Periodo>(Application);
    f->Show();
    EXPECT_EQ(f->dtVenc->Text(), "10/05/2024");
    EXPECT_DOUBLE_EQ(f->calc->Value(), 1500);
    f->Q->Next();
    EXPECT_EQ(f->dtVenc->Text(), "  /  /    ");  // the empty mask the windows compare
    EXPECT_TRUE(f->dtVenc->IsEmpty());
    // Showing a null row must not count as an edit, or merely scrolling would leave the record
    // changed.
    EXPECT_EQ(f->Q->State(), db::DataSetState::Browse);

    std::string seen;
    // Reads the field, so the date it sees proves that the write comes before the exit handler.
    f->dtVenc->OnExit = [&](Component*) { seen = f->Q->FieldByName("DATA_VENCIMENTO")->AsString(); };
    robot.Focus(*f->dtVenc);
    robot.Type(*f->dtVenc, "20062024");
    EXPECT_EQ(f->Q->State(), db::DataSetState::Edit);  // typing auto-edits
    robot.Focus(*f->calc);
    EXPECT_EQ(seen, "20/06/2024");
    robot.Type(*f->calc, "99,9");
    // Leaving the calculator writes 99,9 to VALOR, and the spin editor gets the focus for the
    // arrow key below.
    robot.Focus(*f->spin);
    EXPECT_DOUBLE_EQ(f->Q->FieldByName("VALOR")->AsFloat(), 99.9);
    // VOLUMES is null here, and one step up gives 1: stepping starts from zero.
    robot.Press(VK_UP);
    EXPECT_EQ(f->Q->FieldByName("VOLUMES")->AsInteger(), 1);

    // Clearing the date empties the field.
    robot.Focus(*f->dtVenc);
    robot.Press(VK_DELETE);
    // The cleared date reaches the field on leaving, and as a null.
    robot.Focus(*f->calc);
    EXPECT_TRUE(f->Q->FieldByName("DATA_VENCIMENTO")->IsNull());
    // Ends the edit begun by typing, so that First moves away from a stored record.
    f->Q->Post();
    f->Q->First();
    EXPECT_EQ(f->dtVenc->Text(), "10/05/2024");
    EXPECT_TRUE(errors.empty());
}

}  // namespace
