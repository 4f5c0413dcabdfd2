// The contracts the windows lean on: exit protocol, key dispatch, Enter navigation,
// modal runs, dialogs, error routing and timers, all driven through the robot.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "testing/ui/Robot.h"

namespace {

using namespace ui;

// A small window: two edits on a panel, a third edit, a button, the form's menu
// with Esc, a panel menu with Enter.
class TF_Teste : public Form {
public:
    // Builds the controls first and the menus after them, because each menu is attached to the
    // form or the panel it serves. That place decides how far its shortcuts reach.
    explicit TF_Teste(Component* owner) : Form(owner) {
        SetName("F_Teste");
        SetCaption("Teste");
        // Lets the form's own key handlers see keys pressed in a focused child, which the tests
        // with OnKeyDown and OnKeyPress on the form rely on.
        SetKeyPreview(true);
        Panel1 = Make<Panel>("Panel1", this);
        edtCodigo = Make<Edit>("edtCodigo", Panel1);
        edtNome = Make<Edit>("edtNome", Panel1);
        edtObs = Make<Edit>("edtObs", this);
        B_OK = Make<Button>("B_OK", this);
        B_Sair = Make<SpeedButton>("B_Sair", this);
        PopupMenu3 = new PopupMenu(this);
        PopupMenu3->SetName("PopupMenu3");
        Sair1 = Item(PopupMenu3, "Sair1", "&Sair", "Esc");
        SetPopupMenu(PopupMenu3);
        PopupMenu2 = new PopupMenu(this);
        // Enter is a shortcut only of the panel's menu, so it works from edtCodigo and edtNome but
        // not from edtObs, whose parent is the form.
        Localizar1 = Item(PopupMenu2, "Localizar1", "&Localizar", "Enter");
        Panel1->SetPopupMenu(PopupMenu2);
        // The menu entry clicks the button instead of closing by itself, so Esc and the button
        // share one path: log, then Close.
        Sair1->OnClick = [this](Component*) { B_Sair->Click(); };
        B_Sair->OnClick = [this](Component*) {
            log.push_back("B_SairClick");
            Close();
        };
        Localizar1->OnClick = [this](Component*) { log.push_back("Localizar1Click"); };
    }
    const char* ClassName() const override { return "TF_Teste"; }

    template <class T>
    T* Make(const char* name, WinControl* parent) {
        // The form is the owner whatever the parent is, so an edit shown on Panel1 still belongs
        // to the form.
        auto* c = new T(this);
        c->SetName(name);
        c->SetParent(parent);
        return c;
    }
    // Adds the entry to the menu and returns it, so that the caller can set OnClick. The shortcut
    // is given as text such as "Esc" or "F9" and converted here.
    MenuItem* Item(PopupMenu* m, const char* name, const char* caption, const char* sc) {
        auto* i = new MenuItem(this);
        i->SetName(name);
        i->SetCaption(caption);
        i->SetShortCut(TextToShortCut(sc));
        m->Add(i);
        return i;
    }

    Panel* Panel1;
    Edit *edtCodigo, *edtNome, *edtObs;
    Button* B_OK;
    SpeedButton* B_Sair;
    PopupMenu *PopupMenu3, *PopupMenu2;
    MenuItem *Sair1, *Localizar1;
    // Handlers append here in the order they run, so a test can check both which ones ran and in
    // what order.
    std::vector<std::string> log;
};

// Filled by CreateForm in SetUp, so it points to the window of the test that is running.
TF_Teste* F_Teste = nullptr;

// Gives each test a visible TF_Teste and a list of the errors that reached the application's
// handler.
struct UiTest : ::testing::Test {
    uitest::Robot robot;
    std::vector<std::string> errors;
    void SetUp() override {
        Application->OnException = [this](Component*, const std::exception& e) { errors.push_back(e.what()); };
        CreateForm<TF_Teste>(Application, F_Teste);
        F_Teste->Show();
    }
};

TEST_F(UiTest, ExitProtocolKeepsTheFocusWhenTheHandlerRefuses) {
    // Three ways to refuse an exit. A plain abort shows nothing, an exception reaches the error
    // handler once, and ShowAndAbort shows its message itself and then aborts, so the handler
    // again gets nothing.
    struct Case {
        const char* name;
        std::function<void()> refuse;
        size_t errorsShown;
    } cases[] = {
        {"silent abort", [] { core::Abort(); }, 0},
        {"error", [] { throw core::Exception("Código inexistente!"); }, 1},
        {"message then abort", [] { core::ShowAndAbort("Código inexistente!"); }, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        auto& f = *F_Teste;
        robot.Focus(*f.edtCodigo);
        int exits = 0;
        f.edtCodigo->OnExit = [&](Component*) {
            ++exits;
            c.refuse();
        };
        // The dialog opens inside the exit handler, so its answer must be waiting before the focus
        // is moved. The second attempt below needs an expectation of its own.
        if (std::string(c.name) == "message then abort") robot.ExpectMessage(mtWarning, "Código inexistente!");
        robot.Replace(*f.edtCodigo, "999");
        EXPECT_FALSE(robot.TryFocus(*f.edtNome));
        EXPECT_EQ(f.ActiveControl(), f.edtCodigo);
        EXPECT_EQ(f.edtCodigo->Text(), "999");
        // Exactly one run for one attempt: a second would show the user the same message twice.
        EXPECT_EQ(exits, 1);
        EXPECT_EQ(errors.size(), c.errorsShown);
        // Clearing the active control runs the same exit and is refused the same way.
        if (std::string(c.name) == "message then abort") robot.ExpectMessage(mtWarning, "Código inexistente!");
        input::Run(&f, [&] { f.SetActiveControl(nullptr); });
        EXPECT_EQ(f.ActiveControl(), f.edtCodigo);
        EXPECT_EQ(exits, 2);
        // The handler refuses each exit and refers to exits and c, which end with this round, so
        // it is removed before the focus moves on.
        f.edtCodigo->OnExit = nullptr;
        robot.Focus(*f.edtNome);
        EXPECT_EQ(f.ActiveControl(), f.edtNome);
    }
}

TEST_F(UiTest, ExitHandlerThatMovesTheFocusWins) {
    auto& f = *F_Teste;
    robot.Focus(*f.edtCodigo);
    std::vector<std::string> entered;
    f.edtObs->OnEnter = [&](Component*) { entered.push_back("edtObs"); };
    f.edtNome->OnEnter = [&](Component*) { entered.push_back("edtNome"); };
    // Moves the focus itself while the exit to edtNome is still under way. The inner move wins:
    // TryFocus reports false, and edtNome gets no OnEnter at all.
    f.edtCodigo->OnExit = [&](Component*) { f.edtObs->SetFocus(); };
    EXPECT_FALSE(robot.TryFocus(*f.edtNome));
    EXPECT_EQ(f.ActiveControl(), f.edtObs);
    EXPECT_EQ(entered, std::vector<std::string>{"edtObs"});
}

TEST_F(UiTest, ShortcutsResolveFromTheFocusedControlOutwardsBeforeKeyEvents) {
    auto& f = *F_Teste;
    // Logs the same keys the menus use, so a key handled twice would leave a second entry in the
    // log.
    f.OnKeyDown = [&](Component*, Word& key, ShiftState) {
        if (key == VK_F9) f.log.push_back("FormKeyDown F9");
        if (key == VK_RETURN) f.log.push_back("FormKeyDown Enter");
    };
    // Put in the form's menu, not the panel's. From edtCodigo the search finds no F9 on the panel
    // and goes on to the form.
    auto* refresh = f.Item(f.PopupMenu3, "ExecutaConsulta1", "Executa Consulta", "F9");
    refresh->OnClick = [&](Component*) { f.log.push_back("ExecutaConsulta1Click"); };
    struct Case {
        Control* focus;
        Word key;
        std::vector<std::string> expected;
    } cases[] = {
        // Enter inside the panel is the panel menu's; outside it reaches the key events.
        {f.edtCodigo, VK_RETURN, {"Localizar1Click"}},
        {f.edtObs, VK_RETURN, {"FormKeyDown Enter"}},
        // F9 is both a shortcut and a FormKeyDown key: the shortcut runs, once.
        {f.edtCodigo, VK_F9, {"ExecutaConsulta1Click"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.focus->Name() + " " + std::to_string(c.key));
        f.log.clear();
        robot.Press(*c.focus, c.key);
        EXPECT_EQ(f.log, c.expected);
    }
    // A disabled entry gives its key back to the key events.
    f.log.clear();
    // F9 had run the shortcut before; disabled, the same key from the same edit reaches OnKeyDown
    // instead.
    refresh->SetEnabled(false);
    robot.Press(*f.edtCodigo, VK_F9);
    EXPECT_EQ(f.log, std::vector<std::string>{"FormKeyDown F9"});
    // Esc anywhere closes the window through the Sair button.
    robot.Press(*f.edtObs, VK_ESCAPE);
    EXPECT_FALSE(f.Visible());
}

TEST_F(UiTest, EnterMovesThroughTabOrderSkippingWhatCannotTakeTheFocus) {
    auto& f = *F_Teste;
    f.OnKeyPress = [&](Component*, Char& key) {
        if (key != 13) return;
        // Zero marks the key as used, so the Enter that moves the focus is not handled again by
        // the edit.
        key = 0;
        // Goes forward and stops only at controls that are tab stops.
        f.SelectNext(f.ActiveControl(), true, true);
    };
    // Shortcuts come before key events, so with Enter still on the panel's menu OnKeyPress would
    // not see it in edtCodigo.
    f.PopupMenu2->Items().Items(0)->SetShortCut(scNone);  // let Enter through the panel
    f.edtObs->SetTabOrder(0);                             // before the panel now
    // The setups add up: edtNome stays disabled when the panel is hidden later. The order is
    // edtObs, the panel with edtCodigo and edtNome, then B_OK; with edtNome off, edtCodigo leads
    // to B_OK, and with the panel hidden edtObs leads there directly. B_Sair is not a stop, so
    // B_OK wraps to edtObs.
    struct Case {
        std::function<void()> setup;
        Control* from;
        Control* to;
    } cases[] = {
        {[] {}, f.edtObs, f.edtCodigo},
        {[] {}, f.edtCodigo, f.edtNome},
        {[&] { f.edtNome->SetEnabled(false); }, f.edtCodigo, f.B_OK},
        {[&] { f.Panel1->SetVisible(false); }, f.edtObs, f.B_OK},
        {[] {}, f.B_OK, f.edtObs},  // wraps around
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.from->Name());
        c.setup();
        robot.Focus(*c.from);
        if (c.from == f.B_OK) {
            // A focused button takes Enter itself; Tab moves on.
            robot.Press(VK_TAB);
        } else {
            robot.Press(VK_RETURN);
        }
        EXPECT_EQ(f.ActiveControl(), c.to);
    }
}

TEST_F(UiTest, TypingGoesThroughKeyPressAndRespectsTheEditRules) {
    auto& f = *F_Teste;
    f.edtCodigo->SetCharCase(TCharCase::ecUpperCase);
    f.edtCodigo->SetMaxLength(5);
    int changes = 0;
    f.edtCodigo->OnChange = [&](Component*) { ++changes; };
    // Compares with a small x although the edit turns text into capitals: the handler sees the key
    // before the case is changed.
    f.edtCodigo->OnKeyPress = [](Component*, Char& k) {
        if (k == U'x') k = 0;  // the handler swallows it
    };
    // The x is swallowed, then a, ç, o, u and g fill the five places and the "!" finds no room.
    // That makes five changes, and Ç counts as one character, not as its bytes.
    robot.Type(*f.edtCodigo, "açxoug!");
    EXPECT_EQ(f.edtCodigo->Text(), "AÇOUG");
    EXPECT_EQ(changes, 5);
    robot.Press(VK_BACK);
    EXPECT_EQ(f.edtCodigo->Text(), "AÇOU");
    f.edtCodigo->SetReadOnly(true);
    robot.Type(*f.edtCodigo, "Z");
    EXPECT_EQ(f.edtCodigo->Text(), "AÇOU");
}

// A dialog with OK/Cancel that closes through the modal result.
class TF_Dialogo : public Form {
public:
    explicit TF_Dialogo(Component* owner) : Form(owner) {
        SetName("F_Dialogo");
        SetCaption("Filter");
        edtValor = new Edit(this);
        edtValor->SetName("edtValor");
        edtValor->SetParent(this);
        B_OK = new Button(this);
        B_OK->SetName("B_OK");
        B_OK->SetParent(this);
        // Clearing the active control first makes the edit run its exit while the dialog is still
        // open; only then is the result set that ends the modal run.
        B_OK->OnClick = [this](Component*) {
            SetActiveControl(nullptr);
            SetModalResult(mrOk);
        };
        // Both flags are read when the form closes, not when it is built, so a test can change
        // them in between.
        OnCloseQuery = [this](Component*, bool& can) { can = allowClose; };
        OnClose = [this](Component*, TCloseAction& a) {
            // When the flag is off the action keeps the value it came with, and the form outlives
            // the close.
            if (freeOnClose) a = TCloseAction::caFree;
        };
    }
    const char* ClassName() const override { return "TF_Dialogo"; }
    Edit* edtValor;
    Button* B_OK;
    bool allowClose = true, freeOnClose = false;
};

TEST_F(UiTest, ModalRunsReturnTheScriptedResult) {
    // Each script ends the modal run in its own way: through the OK button, through Close, which
    // gives mrCancel, or by setting the result directly.
    struct Case {
        const char* name;
        std::function<void(uitest::Robot&, TF_Dialogo&)> script;
        TModalResult expected;
        std::string value;
    } cases[] = {
        {"OK after typing",
         [](uitest::Robot& r, TF_Dialogo& d) {
             r.Type(*d.edtValor, "12");
             r.Click(*d.B_OK);
         },
         mrOk, "12"},
        {"Esc-less close is Cancel", [](uitest::Robot&, TF_Dialogo& d) { d.Close(); }, mrCancel, ""},
        {"result only", [](uitest::Robot&, TF_Dialogo& d) { d.SetModalResult(mrYes); }, mrYes, ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TF_Dialogo* d = CreateForm<TF_Dialogo>(F_Teste);
        // Registered by class name ahead of ShowModal, which does not return until the dialog has
        // closed; the script runs within that call.
        robot.OnModal("TF_Dialogo", [&](Form& f) { c.script(robot, static_cast<TF_Dialogo&>(f)); });
        TModalResult r = mrNone;
        robot.Click(*F_Teste->B_OK);  // any action: the modal run happens inside it
        F_Teste->B_OK->OnClick = nullptr;
        r = d->ShowModal();
        EXPECT_EQ(r, c.expected);
        EXPECT_EQ(d->edtValor->Text(), c.value);
        EXPECT_FALSE(d->Visible());
        EXPECT_EQ(Application->ActiveForm(), F_Teste);  // the caller is active again
        // The dialog was only hidden by closing, so it is still there for the checks above and has
        // to be freed here.
        Free(d);
    }
}

TEST_F(UiTest, CloseQueryRefusalKeepsTheModalFormOpenUntilTheNextScript) {
    TF_Dialogo* d = CreateForm<TF_Dialogo>(F_Teste);
    d->allowClose = false;
    // One script goes by the form's name and the next by its class name, and they run in this
    // order. This one asks to close while allowClose is still false.
    robot.OnModal("F_Dialogo", [](Form& f) { f.SetModalResult(mrOk); });
    robot.OnModal("TF_Dialogo", [&](Form& f) {
        EXPECT_TRUE(f.Visible());
        // The refused close has put the result back to mrNone; a leftover mrOk would end the modal
        // run again.
        EXPECT_EQ(f.ModalResult(), mrNone);
        // The flags change before the result is set, so this second close passes the query and
        // asks for caFree.
        d->allowClose = true;
        d->freeOnClose = true;
        f.SetModalResult(mrCancel);
    });
    TF_Dialogo* var = d;
    // Has var set to null when the form is destroyed. That makes the moment of release visible
    // without touching d, which is no longer valid by then.
    d->ClearOnFree(var);
    EXPECT_EQ(d->ShowModal(), mrCancel);
    EXPECT_NE(var, nullptr);  // caFree releases after the action, not inside it
    // Does what the release put off, and var turns null only here.
    Application->FreeReleased();
    EXPECT_EQ(var, nullptr);
}

TEST_F(UiTest, UnscriptedModalFormAndUnexpectedDialogFailTheTest) {
    TF_Dialogo* d = CreateForm<TF_Dialogo>(F_Teste);
    // EXPECT_NONFATAL_FAILURE passes only if the statement itself records a failure with this
    // text, so the robot's own complaint is what is being tested.
    EXPECT_NONFATAL_FAILURE(d->ShowModal(), "Unscripted modal form TF_Dialogo");
    EXPECT_NONFATAL_FAILURE(MessageDlg("Apagar?", mtConfirmation, mbYesNo), "Unexpected dialog");
    Free(d);
}

TEST_F(UiTest, MessageDialogsReturnTheClassicCodes) {
    // The answers are the numeric Windows codes: 1 for OK, 2 for Cancel, 6 for Yes and 7 for No.
    // Each case pairs one with a button set that offers it.
    struct Case {
        TMsgDlgButtons buttons;
        int answer;
    } cases[] = {{{mbOK}, 1}, {mbOKCancel, 2}, {mbYesNo, 6}, {mbYesNo, 7}, {mbYesNoCancel, 2}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.answer);
        robot.ExpectMessage(mtConfirmation, "Deseja excluir registro?", c.answer);
        EXPECT_EQ(MessageDlg("Deseja excluir registro?", mtConfirmation, c.buttons), c.answer);
    }
    // MessageBox goes through the same dialog path, so its flags must come out as dialog terms:
    // the warning icon as mtWarning, and the second default button of a Yes/No box as mbNo.
    robot.ExpectMessage("Fornecedor bloqueado", IDNO);
    EXPECT_EQ(Application->MessageBox("Fornecedor bloqueado", "Atenção", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2),
              IDNO);
    EXPECT_EQ(robot.Messages().back().defaultButton, mbNo);
    EXPECT_EQ(robot.Messages().back().caption, "Atenção");
    EXPECT_EQ(robot.Messages().back().type, mtWarning);
    robot.ExpectInput("Período", std::string("01/2024"));
    EXPECT_EQ(InputBox("Expressao", "Período", ""), "01/2024");
    // No value stands for a cancelled input, and InputBox then returns the default it was given,
    // "x".
    robot.ExpectInput("Período", std::nullopt);
    EXPECT_EQ(InputBox("Expressao", "Período", "x"), "x");
}

// Records the rollback the dispatcher asks for.
struct FakeTransactions : TransactionMonitor {
    // Set by the test bodies to play the part of code that begins a transaction.
    bool open = false;
    int rollbacks = 0;
    bool InTransaction() override { return open; }
    // Closes the transaction as well as counting, so a repeated rollback is told apart from one.
    void Rollback() override {
        open = false;
        ++rollbacks;
    }
};

TEST_F(UiTest, DispatcherRoutesAbortSilentlyAndErrorsToTheHandlerRollingBackTheAction) {
    FakeTransactions tx;
    Application->SetTransactionMonitor(&tx);
    // What counts is whether the transaction was open before the action. One opened inside the
    // body is rolled back when the body fails, by abort or by error; one opened before stays with
    // whoever began it; and success leaves it open, with no rollback.
    struct Case {
        const char* name;
        bool alreadyOpen;
        std::function<void()> body;
        size_t errorsShown;
        int rollbacks;
    } cases[] = {
        {"abort inside own transaction", false,
         [&] {
             tx.open = true;
             core::Abort();
         },
         0, 1},
        {"error inside own transaction", false,
         [&] {
             tx.open = true;
             // A standard exception, not one of the core kind, to show that it takes the same
             // route.
             throw std::runtime_error("ORA-00001");
         },
         1, 1},
        {"error in a transaction opened before", true, [] { throw core::Exception("x"); }, 1, 0},
        {"success leaves the transaction alone", false, [&] { tx.open = true; }, 0, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        // Must be set before the click, since this is the state in which the action starts.
        tx.open = c.alreadyOpen;
        tx.rollbacks = 0;
        F_Teste->B_OK->OnClick = [&](Component*) { c.body(); };
        robot.Click(*F_Teste->B_OK);
        EXPECT_EQ(errors.size(), c.errorsShown);
        EXPECT_EQ(tx.rollbacks, c.rollbacks);
    }
    // Without a handler the error is shown as an error box.
    Application->OnException = nullptr;
    F_Teste->B_OK->OnClick = [](Component*) { throw core::Exception("Falhou"); };
    // With no handler the error text itself becomes the dialog, so it is scripted like any other
    // message.
    robot.ExpectMessage(mtError, "Falhou");
    robot.Click(*F_Teste->B_OK);
}

TEST_F(UiTest, TimersFireOnlyWhenTheClockAdvances) {
    auto* Timer1 = new Timer(F_Teste);
    Timer1->SetEnabled(false);
    Timer1->SetInterval(60000);
    int ticks = 0;
    Timer1->OnTimer = [&](Component*) {
        ++ticks;
        // The error comes on the second tick only, so the ticks after it show whether the timer
        // goes on.
        if (ticks == 2) throw core::Exception("falha no timer");
    };
    robot.Advance(120000);
    EXPECT_EQ(ticks, 0);  // disabled
    Timer1->SetEnabled(true);
    // The 120000 ms that passed while disabled do not count: the interval starts when the timer is
    // enabled, and one millisecond is still missing here.
    robot.Advance(59999);
    EXPECT_EQ(ticks, 0);
    robot.Advance(1);
    EXPECT_EQ(ticks, 1);
    // 180000 / 60000 gives ticks 2, 3 and 4 within one call, and tick 2 is the one that throws.
    robot.Advance(180000);  // three more intervals; the error in one does not stop the timer
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(errors, std::vector<std::string>{"falha no timer"});
    Free(Timer1);
    // A whole interval after the timer was freed, and the count stays at 4.
    robot.Advance(60000);
    EXPECT_EQ(ticks, 4);
}

TEST_F(UiTest, CheckBoxAndRadioGroupFireOnClickFromCodeComboDoesNot) {
    auto* cb = new CheckBox(F_Teste);
    cb->SetParent(F_Teste);
    auto* rg = new RadioGroup(F_Teste);
    rg->SetParent(F_Teste);
    rg->Items().SetText("P\nU");
    auto* combo = new ComboBox(F_Teste);
    combo->SetParent(F_Teste);
    combo->Items().SetText("Hoje\nOntem");
    std::vector<std::string> log;
    cb->OnClick = [&](Component*) { log.push_back("cb"); };
    rg->OnClick = [&](Component*) { log.push_back("rg"); };
    combo->OnChange = [&](Component*) { log.push_back("combo change"); };
    combo->OnCloseUp = [&](Component*) { log.push_back("combo closeup"); };
    // These three changes are made from code. The check box and the radio group report them as
    // clicks, while the combo raises neither of its events.
    cb->SetChecked(true);
    rg->SetItemIndex(1);
    combo->SetItemIndex(1);
    EXPECT_EQ(log, (std::vector<std::string>{"cb", "rg"}));
    log.clear();
    // The box was checked above, so this click clears it.
    robot.Click(*cb);
    // Chosen by the user, the combo raises both events, the change first and the close of the list
    // after it.
    robot.Select(*combo, 0);
    EXPECT_FALSE(cb->Checked());
    EXPECT_EQ(combo->Text(), "Hoje");
    EXPECT_EQ(log, (std::vector<std::string>{"cb", "combo change", "combo closeup"}));
}

TEST_F(UiTest, ControlsOnAnInactivePageCannotTakeTheFocus) {
    auto* pc = new PageControl(F_Teste);
    pc->SetParent(F_Teste);
    auto* tab1 = new TabSheet(F_Teste);
    tab1->SetPageControl(pc);
    auto* tab2 = new TabSheet(F_Teste);
    tab2->SetPageControl(pc);
    auto* e2 = new Edit(F_Teste);
    e2->SetParent(tab2);
    // The first sheet added is the active one, so tab2 and the edit on it start out of reach.
    EXPECT_EQ(pc->ActivePage(), tab1);
    EXPECT_FALSE(e2->CanFocus());
    int changes = 0;
    pc->OnChange = [&](Component*) { ++changes; };
    // A change of page by the user raises OnChange once and opens the edit to the focus.
    robot.SelectPage(*pc, *tab2);
    EXPECT_TRUE(e2->CanFocus());
    EXPECT_EQ(changes, 1);
    // Hiding the tab of the active page cannot leave it active, so the control falls back to tab1.
    tab2->SetTabVisible(false);
    EXPECT_EQ(pc->ActivePage(), tab1);
}

}  // namespace
