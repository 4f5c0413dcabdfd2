// The numeric edit: its key rules as one table of key sequences, the value read
// from the text, the range check on exit and what it shows with and without focus.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/FormatSettings.h"
#include "platform/ui/Input.h"
#include "shell/forms/C_Form5.h"
#include "shell/forms/NumEdit.h"
#include "testing/ui/Robot.h"

namespace {

using namespace ui;

// Puts the numeric edit on a small form beside a plain edit, so that focus has somewhere to go,
// since entering and leaving the field drive much of its behaviour. The fixture shows a new form
// for each test under Brazilian settings, where the comma is the decimal separator and the point
// groups thousands. Tests set text or values directly, send keys or move the focus, then compare
// the stored text, the painted text, the selection and the beeps.
class TF_Numeros : public TF_Single_Form5 {
public:
    // Both controls are created with the form as owner, so freeing the form frees them and nothing
    // here deletes them.
    explicit TF_Numeros(Component* owner) : TF_Single_Form5(owner) {
        NumEdit1 = new TNumEdit(this);
        NumEdit1->SetName("NumEdit1");
        NumEdit1->SetParent(this);
        Edit1 = new Edit(this);
        Edit1->SetName("Edit1");
        Edit1->SetParent(this);
    }
    TNumEdit* NumEdit1;
    Edit* Edit1;
};

struct NumEditTest : ::testing::Test {
    // Declared first, so the settings are in force before SetUp builds the form and until after
    // TearDown frees it.
    core::ScopedFormatSettings brasil{core::BrazilianSettings()};
    uitest::Robot robot;
    TF_Numeros* f = nullptr;
    void SetUp() override {
        f = CreateForm<TF_Numeros>(Application);
        f->Show();
    }
    void TearDown() override { Free(f); }
};

TEST_F(NumEditTest, KeySequences) {
    // A key is applied first and the surplus decimals are cut afterwards: 9 typed at caret 2 of
    // "1,25" gives "1,925" and then "1,92", and a comma after the 1 of "12345" gives "1,2345" and
    // then "1,23". A refused key leaves the text alone and beeps once. A caretAfter of -1 means
    // the caret is not checked.
    struct Case {
        const char* name;
        int decimals;
        std::string text;
        int caret, selLength;
        std::string keys;
        std::string expected;
        int beeps;
        int caretAfter = -1;
    } cases[] = {
        {"digits", 2, "", 0, 0, "12", "12", 0},
        {"a point is the comma", 2, "12", 2, 0, ".", "12,", 0},
        {"no separator without decimals", 0, "12", 2, 0, ",", "12", 1},
        {"third decimal at the end refused", 2, "1,25", 4, 0, "3", "1,25", 1},
        {"a decimal in the middle pushes the last out", 2, "1,25", 2, 0, "9", "1,92", 0},
        {"minus makes it negative", 2, "15,00", 2, 0, "-", "-15,00", 0, 3},
        {"minus makes it positive", 2, "-15,00", 3, 0, "-", "15,00", 0, 2},
        {"minus on zero", 2, "0,00", 1, 0, "-", "0,00", 0},
        {"minus replaces a whole selection", 2, "15,00", 0, 5, "-", "-", 0},
        {"second separator jumps behind the first", 2, "1,25", 1, 0, ",", "1,25", 0, 2},
        {"letters refused", 2, "12", 2, 0, "a", "12", 1},
        {"nothing before the minus", 2, "-5", 0, 0, "3", "-5", 1},
        {"a new separator keeps at most the decimals", 2, "12345", 1, 0, ",", "1,23", 0},
        {"backspace at the end of full decimals", 2, "1,25", 4, 0, "\b", "1,2", 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        f->NumEdit1->SetDecimals(c.decimals);
        // Focus comes first because entering the field rewrites and selects its text, which would
        // undo the text, caret and selection set below.
        robot.Focus(*f->NumEdit1);
        f->NumEdit1->SetText(c.text);
        f->NumEdit1->SetSelStart(c.caret);
        f->NumEdit1->SetSelLength(c.selLength);
        // The robot's count runs on across cases, so only the difference belongs to this one.
        const int before = robot.Beeps();
        for (char ch : c.keys) {
            // Backspace goes in as a key press, while the other keys are sent as characters along
            // with their virtual key.
            if (ch == '\b') robot.Press(VK_BACK);
            else input::PressKeyChar(*f, CharToVirtualKey(Char(ch)), 0, Char(ch));
        }
        EXPECT_EQ(f->NumEdit1->Text(), c.expected);
        EXPECT_EQ(robot.Beeps() - before, c.beeps);
        if (c.caretAfter >= 0) { EXPECT_EQ(f->NumEdit1->SelStart(), c.caretAfter); }
    }
}

TEST_F(NumEditTest, ValueReadsDigitsAndTheFirstSeparator) {
    struct Case {
        std::string text;
        // Points and other characters are skipped, and only the first comma counts: "12,5,7" reads
        // as 12,57. Text without digits gives 0.
        double value;
    } cases[] = {{"-1.234,50", -1234.5}, {"abc", 0}, {"", 0}, {"-", 0}, {"12,5,7", 12.57}, {"0,05", 0.05}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        f->NumEdit1->SetText(c.text);
        EXPECT_DOUBLE_EQ(f->NumEdit1->Value(), c.value);
    }
}

TEST_F(NumEditTest, KeysKeepEveryDigit) {
    // 2^53 + 1 has no double: read as one it comes back a unit short.
    f->NumEdit1->SetDecimals(0);
    f->NumEdit1->SetAsInteger(9007199254740993);
    EXPECT_EQ(f->NumEdit1->AsInteger(), 9007199254740993);
    robot.Focus(*f->Edit1);
    EXPECT_EQ(f->NumEdit1->PaintText(), "9.007.199.254.740.993");
    robot.Focus(*f->NumEdit1);
    EXPECT_EQ(f->NumEdit1->Text(), "9007199254740993") << "entering rewrites the text";
    // Decimals are cut and not rounded, so "12,9" gives 12, and a number too large for 64 bits
    // stops at INT64_MAX instead of wrapping.
    struct Case {
        std::string text;
        std::int64_t value;
    } cases[] = {{"-1.234", -1234}, {"12,9", 12}, {"", 0}, {"x", 0}, {"99999999999999999999", INT64_MAX}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        f->NumEdit1->SetText(c.text);
        EXPECT_EQ(f->NumEdit1->AsInteger(), c.value);
    }
}

TEST_F(NumEditTest, RangeCheckOnExit) {
    struct Case {
        const char* name;
        double min, max, value;
        bool leaves;
    } cases[] = {
        {"both zero accept everything", 0, 0, -99, true},
        {"inside", 1, 10, 10, true},
        {"above", 1, 10, 11, false},
        {"min 1 max 0 refuses every value above 0", 1, 0, 5, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The check runs on leaving the field, so the focus has to be in it before the attempt to
        // move away.
        robot.Focus(*f->NumEdit1);
        f->NumEdit1->SetMinValue(c.min);
        f->NumEdit1->SetMaxValue(c.max);
        f->NumEdit1->SetValue(c.value);
        int outOfRange = 0;
        f->NumEdit1->OnOutOfRange = [&](Component* s) {
            EXPECT_EQ(s, f->NumEdit1);
            ++outOfRange;
        };
        EXPECT_EQ(robot.TryFocus(*f->Edit1), c.leaves);
        EXPECT_EQ(outOfRange, c.leaves ? 0 : 1);
        if (!c.leaves) {
            EXPECT_EQ(f->ActiveControl(), f->NumEdit1);
            // After a refusal the whole text is selected, so typing replaces the bad value.
            EXPECT_EQ(f->NumEdit1->SelLength(), int(f->NumEdit1->Text().size()));
            // Without a handler it beeps.
            f->NumEdit1->OnOutOfRange = nullptr;
            const int beeps = robot.Beeps();
            EXPECT_FALSE(robot.TryFocus(*f->Edit1));
            EXPECT_EQ(robot.Beeps(), beeps + 1);
            // The value and both limits go back to zero, or the field would refuse to let go of
            // the focus and the next case would start with it trapped here.
            f->NumEdit1->SetValue(0);
            f->NumEdit1->SetMinValue(0);
            f->NumEdit1->SetMaxValue(0);
        }
        robot.Focus(*f->Edit1);
    }
}

TEST_F(NumEditTest, FocusedShowsThePlainNumberUnfocusedTheFormattedOne) {
    robot.Focus(*f->Edit1);
    f->NumEdit1->SetValue(1234567.5);
    EXPECT_EQ(f->NumEdit1->PaintText(), "1.234.567,50");
    robot.Focus(*f->NumEdit1);
    EXPECT_EQ(f->NumEdit1->PaintText(), "1234567,50");
    // Ten is the length of "1234567,50", the text without grouping that the focused field shows.
    EXPECT_EQ(f->NumEdit1->SelLength(), 10) << "entering selects the whole text";
    robot.Focus(*f->Edit1);
    f->NumEdit1->SetShowSeparator(false);
    EXPECT_EQ(f->NumEdit1->PaintText(), "1234567,50");
    f->NumEdit1->SetDecimals(0);
    // Lowering the decimals rewrites the text at once and rounds it: 1234567,50 becomes 1234568,
    // whereas AsInteger cuts.
    EXPECT_EQ(f->NumEdit1->Text(), "1234568");
}

}  // namespace
