// Value editors, masks, selection keys, pop-up menus and timers on the offscreen
// platform: the widget shows what the model says, and its buttons are the model's.
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/core/DateTime.h"
#include "platform/ui/Application.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui_qt/QtRenderer.h"
#include "platform/ui_qt/QtUi.h"
#include "platform/ui_qt/tests/QtFormTest.h"
#include "platform/ui_qt/tests/QtTestSupport.h"

namespace {

using namespace ui;

using qt_test::Pump;

// The form goes to the constructor and is also set as the parent, and the tests keep the plain
// pointer without deleting it. Each control is 21 high, so the tops used here (8, 40, 72, 104)
// leave gaps and a mouse click lands on one control.
template <class T>
T* Add(Form* f, const char* name, int top) {
    auto* c = new T(f);
    c->SetName(name);
    c->SetParent(f);
    c->SetBounds(8, top, 140, 21);
    return c;
}

// qobject_cast gives null when the control's widget is not a QLineEdit. Most callers use the
// result unchecked, so pass only controls drawn as a line edit.
QLineEdit* Line(const Control& c) { return qobject_cast<QLineEdit*>(ui_qt::Current()->WidgetFor(c)); }

// The role is the QAction's object name, searched among the line edit's children. Null means no
// line edit or no action of that name.
QAction* Button(const Control& c, const char* role) {
    QLineEdit* le = Line(c);
    return le ? le->findChild<QAction*>(QLatin1String(role)) : nullptr;
}

class EditorsTest : public qt_test::FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        NewForm("F_Editores", 300, 300);
        first = Add<Edit>(form, "edtPrimeiro", 8);
    }
    Edit* first = nullptr;
};

TEST_F(EditorsTest, ButtonsInsideTheEditorsAreTheModelsButtons) {
    auto* busca = Add<ButtonEdit>(form, "edtBusca", 40);
    auto* spin = Add<SpinEdit>(form, "edtQtde", 72);
    spin->SetDecimalPlaces(0);
    spin->SetMinValue(0);
    spin->SetMaxValue(3);
    auto* data = Add<CxDateEdit>(form, "edtData", 104);
    int searches = 0;
    busca->OnButtonClick = [&](Component*, int) { ++searches; };
    ShowAndActivate();

    ASSERT_NE(Button(*busca, "button"), nullptr);
    Button(*busca, "button")->trigger();
    Pump();
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(form->ActiveControl(), busca);  // the button takes the focus to its edit first
    busca->SetButtonVisible(false);
    // Hiding keeps the action in place: the lookup must still find it, with its visible flag off.
    EXPECT_FALSE(Button(*busca, "button")->isVisible());

    // The spin buttons step within the limits.
    for (int i = 0; i < 5; ++i) Button(*spin, "up")->trigger();
    // Five steps up stop at the maximum of 3, so one step down gives 2. Without the limit, five up
    // and one down from 0 would give 4.
    Button(*spin, "down")->trigger();
    Pump();
    EXPECT_EQ(spin->Value(), 2);
    EXPECT_EQ(form->ActiveControl(), spin);

    // A day picked in the calendar is the date edit's value.
    Button(*data, "calendar")->trigger();
    Pump();
    auto* cal = Line(*data)->findChild<QCalendarWidget*>(QStringLiteral("calendar"));
    ASSERT_NE(cal, nullptr);
    // Emitting the signal stands in for a click on the day, so the test needs no cell position
    // inside the calendar.
    emit cal->clicked(QDate(2024, 3, 15));
    Pump();
    EXPECT_EQ(data->Date(), core::EncodeDate(2024, 3, 15));
    EXPECT_TRUE(errors.empty());
}

TEST_F(EditorsTest, NumbersMasksAndPasswordsShowAsTheModelSays) {
    auto* valor = Add<CurrencyEdit>(form, "edtValor", 40);
    auto* cnpj = Add<MaskEdit>(form, "edtData", 72);
    // Digit places of both kinds show as the blank character while empty and the slashes stay,
    // hence "__/__/____" below.
    cnpj->SetEditMask("!99/99/0000;1;_");
    auto* senha = Add<Edit>(form, "edtSenha", 104);
    senha->SetPasswordChar(U'*');
    senha->SetText("segredo");
    valor->SetValue(1234.5);
    ShowAndActivate();
    EXPECT_EQ(Line(*valor)->text(), "1.234,50");
    // Alignment is a set of flags that may hold a vertical part too, so the bit is tested rather
    // than the whole value compared.
    EXPECT_TRUE(Line(*valor)->alignment() & Qt::AlignRight);
    EXPECT_EQ(Line(*cnpj)->text(), "__/__/____");
    EXPECT_EQ(Line(*senha)->echoMode(), QLineEdit::Password);
    // Focused, the number edit shows the plain number to type over.
    QTest::mouseClick(Line(*valor), Qt::LeftButton);
    Pump();
    EXPECT_EQ(form->ActiveControl(), valor);
    EXPECT_EQ(Line(*valor)->text(), QString::fromStdString(valor->Text()));
    QTest::keyClicks(Line(*cnpj), "");  // nothing typed: the mask stays as it was
    EXPECT_EQ(Line(*cnpj)->text(), "__/__/____");
}

TEST_F(EditorsTest, ShiftWithCaretKeysSelectsInTheModelToo) {
    ShowAndActivate();
    first->SetFocus();
    first->SetText("abcdef");
    QLineEdit* le = Line(*first);
    // Each step starts from the state the one before left, so their order matters. selStart is the
    // left end of the selection, not the caret: Shift+Left from 6 gives start 5, length 1. A plain
    // Right then drops the selection at its right end, 6.
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int selStart, selLength;
        const char* selected;
    } steps[] = {
        {Qt::Key_End, {}, 6, 0, ""},
        {Qt::Key_Left, Qt::ShiftModifier, 5, 1, "f"},
        {Qt::Key_Left, Qt::ShiftModifier, 4, 2, "ef"},
        {Qt::Key_Home, Qt::ShiftModifier, 0, 6, "abcdef"},
        {Qt::Key_Right, {}, 6, 0, ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(int(s.key));
        QTest::keyClick(le, s.key, s.mods);
        Pump();
        EXPECT_EQ(first->SelStart(), s.selStart);
        EXPECT_EQ(first->SelLength(), s.selLength);
        EXPECT_EQ(le->selectedText(), s.selected);
    }
    // Typing replaces the selection the keys made.
    QTest::keyClick(le, Qt::Key_Left, Qt::ShiftModifier);
    // The caret stood at 6, so Shift+Left has selected "f" and the x takes its place.
    QTest::keyClick(le, Qt::Key_X);
    Pump();
    EXPECT_EQ(first->Text(), "abcdex");
}

TEST_F(EditorsTest, PopupMenuShowsItsItemsAndRunsTheChosenOne) {
    auto* menu = new PopupMenu(form);
    auto* item = new MenuItem(form);
    item->SetCaption("&Localizar");
    item->SetShortCut(ShortCut(VK_F3, 0));
    auto* off = new MenuItem(form);
    off->SetCaption("Excluir");
    off->SetEnabled(false);
    menu->Add(item);
    menu->Add(off);
    Component* clickedFrom = nullptr;
    item->OnClick = [&](Component*) { clickedFrom = menu->PopupComponent(); };
    first->SetPopupMenu(menu);
    ShowAndActivate();
    QStringList shown;
    // Starts as true so that the check below also fails if the disabled item is missing from the
    // menu.
    bool offEnabled = true;
    // Queued before the event is sent: a menu that runs its own event loop holds sendEvent until
    // it closes, and a timer can still fire inside that loop to read the menu and choose an item.
    QTimer::singleShot(0, [&] {
        auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // A failed ASSERT leaves just this lambda; the list then stays empty and the comparison
        // after Pump fails as well.
        ASSERT_NE(m, nullptr);
        for (QAction* a : m->actions()) {
            shown << a->text();
            if (a->text() == "Excluir") offEnabled = a->isEnabled();
        }
        m->setActiveAction(m->actions().first());
        QTest::keyClick(m, Qt::Key_Return);
    });
    QContextMenuEvent e(QContextMenuEvent::Keyboard, QPoint(2, 2), Line(*first)->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(Line(*first), &e);
    Pump();
    // QMenu takes the text after the tab as the shortcut column.
    EXPECT_EQ(shown, (QStringList{"&Localizar\tF3", "Excluir"}));
    EXPECT_FALSE(offEnabled);
    EXPECT_EQ(clickedFrom, first);
}

// A timer started while the module ran headless moves to the event loop when the
// renderer is installed, and back to the virtual clock when it is taken away.
TEST(QtTimersMove, TimersStartedBeforeInstallRunOnTheEventLoop) {
    ui_qt::Uninstall();
    Form* f = CreateForm<Form>(nullptr);
    auto* timer = new Timer(f);
    timer->SetInterval(10);
    int ticks = 0;
    timer->OnTimer = [&](Component*) { ++ticks; };
    // Nothing here enables the timer, yet it already counts as active; the exact count also shows
    // that no other timer is on this clock.
    ASSERT_EQ(Application->DefaultTimers().ActiveCount(), 1);
    ASSERT_TRUE(ui_qt::Install());
    EXPECT_EQ(Application->DefaultTimers().ActiveCount(), 0);
    // Waits in real time, up to two seconds; two ticks show that the timer repeats after the move.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 2000));
    ui_qt::Uninstall();
    EXPECT_EQ(Application->DefaultTimers().ActiveCount(), 1);
    // How many ticks the event loop gave depends on real time, so the virtual clock is checked by
    // difference: advancing by one interval, 10, adds exactly one.
    const int before = ticks;
    Application->DefaultTimers().Advance(10);
    EXPECT_EQ(ticks, before + 1);
    FreeAndNil(f);
    // Puts the renderer back for tests that run later in the same process.
    ASSERT_TRUE(ui_qt::Install());
}

}  // namespace
