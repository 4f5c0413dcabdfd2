// The renderer on the offscreen platform: what the model says is on the screen,
// and what the user does reaches the model the way it does headless.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/db/MemoryTable.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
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

using qt_test::Add;

QWidget* W(const Control& c) { return ui_qt::Current()->WidgetFor(c); }

class RendererTest : public qt_test::FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        NewForm("F_Teste", 400, 300)->SetCaption("Teste");
    }
};

// The first thing a window relies on: an exit handler that refuses keeps the
// focus, in the model and on the screen, and the typed text stays.
TEST_F(RendererTest, RefusedExitPutsTheFocusBack) {
    auto* code = Add<Edit>(form, form, "edtCodigo", 8, 8, 120, 21);
    auto* other = Add<Edit>(form, form, "edtOutro", 8, 40, 120, 21);
    auto* ok = Add<Button>(form, form, "B_OK", 8, 80, 75, 25);
    int exits = 0, clicks = 0;
    std::string refusal = "abort";
    code->OnExit = [&](Component*) {
        ++exits;
        if (refusal == "abort") core::Abort();
        if (refusal == "raise") throw core::Exception("Código inválido");
    };
    ok->OnClick = [&](Component*) { ++clicks; };
    ShowAndActivate();
    ASSERT_EQ(form->ActiveControl(), code);
    QTest::keyClicks(W(*code), "12");
    EXPECT_EQ(code->Text(), "12");

    struct Case {
        const char* how;      // how the user tries to leave
        const char* refusal;  // what the exit handler does
        std::size_t errors;   // messages shown so far
    };
    const Case cases[] = {
        {"tab", "abort", 0},          {"focus", "abort", 0},        {"click-edit", "raise", 1},
        {"click-button", "abort", 1}, {"click-button", "raise", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.how) + " / " + c.refusal);
        refusal = c.refusal;
        const int before = exits;
        const std::string how = c.how;
        if (how == "tab") QTest::keyClick(W(*code), Qt::Key_Tab);
        else if (how == "focus") W(*other)->setFocus(Qt::MouseFocusReason);
        else if (how == "click-edit") QTest::mouseClick(W(*other), Qt::LeftButton);
        else QTest::mouseClick(W(*ok), Qt::LeftButton);
        Pump();
        EXPECT_EQ(exits, before + 1);  // one exit per attempt, never a second error
        EXPECT_EQ(form->ActiveControl(), code);
        EXPECT_EQ(QApplication::focusWidget(), W(*code));
        EXPECT_EQ(code->Text(), "12");
        EXPECT_EQ(static_cast<QLineEdit*>(W(*code))->text(), "12");
        EXPECT_EQ(errors.size(), c.errors);
        EXPECT_EQ(clicks, 0);  // a refused focus move swallows the click
    }

    refusal = "none";
    QTest::mouseClick(W(*ok), Qt::LeftButton);
    Pump();
    EXPECT_EQ(form->ActiveControl(), ok);
    EXPECT_EQ(QApplication::focusWidget(), W(*ok));
    EXPECT_EQ(clicks, 1);
}

TEST_F(RendererTest, ModelPropertiesReachTheWidgets) {
    auto* top = Add<Panel>(form, form, "Panel_Top", 0, 0, 10, 37);
    top->SetAlign(TAlign::alTop);
    auto* client = Add<Panel>(form, form, "Panel_Client", 0, 0, 10, 10);
    client->SetAlign(TAlign::alClient);
    auto* label = Add<Label>(form, client, "Label1", 8, 8, 80, 13);
    auto* edit = Add<Edit>(form, client, "Edit1", 8, 24, 100, 21);
    auto* button = Add<Button>(form, top, "B_Sair", 4, 4, 67, 29);
    ShowAndActivate();

    auto* ql = static_cast<QLabel*>(W(*label));
    auto* qe = static_cast<QLineEdit*>(W(*edit));
    auto* qb = static_cast<QPushButton*>(W(*button));
    EXPECT_EQ(W(*form)->windowTitle(), "Teste");
    EXPECT_EQ(W(*top)->geometry(), QRect(0, 0, 400, 37));
    EXPECT_EQ(W(*client)->geometry(), QRect(0, 37, 400, 263));
    EXPECT_EQ(client->Height(), 263);  // laid-out bounds go back to the model

    label->SetCaption("&Código");
    button->SetCaption("&Sair");
    edit->SetText("abc");
    edit->SetReadOnly(true);
    button->SetEnabled(false);
    label->SetFontStyle(fsBold);
    label->SetFontColor(clRed);
    edit->SetHint("Código do cliente");
    edit->SetBounds(10, 30, 150, 21);
    EXPECT_EQ(ql->text(), "Código");  // no focus control: the & is not shown
    // Lines end at CR LF or at a CR alone, as the classic labels draw them.
    label->SetCaption("um\r\ndois\rtrês");
    EXPECT_EQ(ql->text(), "um\ndois\ntrês");
    label->SetCaption("&Código");
    EXPECT_EQ(qb->text(), "&Sair");
    EXPECT_EQ(qe->text(), "abc");
    EXPECT_TRUE(qe->isReadOnly());
    EXPECT_FALSE(qb->isEnabled());
    EXPECT_TRUE(ql->font().bold());
    EXPECT_EQ(ql->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // Disabled, a coloured caption takes the style's grey, as a disabled one should look.
    button->SetFontColor(clNavy);
    EXPECT_EQ(qb->palette().color(QPalette::Active, QPalette::ButtonText), QColor(0, 0, 128));
    EXPECT_NE(qb->palette().color(QPalette::Disabled, QPalette::ButtonText), QColor(0, 0, 128));
    EXPECT_EQ(qe->toolTip(), "Código do cliente");
    EXPECT_EQ(qe->geometry(), QRect(10, 30, 150, 21));
    // An edit made white and then read-only grey shows grey; back to the window colour, the
    // desktop's edit background.
    const QPalette app = QApplication::palette(qe);
    edit->SetColor(clWhite);
    EXPECT_EQ(qe->palette().color(QPalette::Base), QColor(255, 255, 255));
    edit->SetColor(clMenu);
    EXPECT_EQ(qe->palette().color(QPalette::Base), app.color(QPalette::Window));
    edit->SetColor(clWindow);
    EXPECT_EQ(qe->palette().color(QPalette::Base), app.color(QPalette::Base));

    top->SetVisible(false);
    EXPECT_FALSE(W(*top)->isVisible());
    EXPECT_EQ(W(*client)->geometry(), QRect(0, 0, 400, 300));

    // The user resizes the window: the model hears it and OnResize runs.
    int resized = 0;
    form->OnResize = [&](Component*) { ++resized; };
    W(*form)->resize(500, 320);
    Pump();
    EXPECT_EQ(form->Width(), 500);
    EXPECT_EQ(form->Height(), 320);
    EXPECT_GE(resized, 1);
    EXPECT_EQ(client->Width(), 500);

    // A control added to a shown form appears.
    auto* late = Add<CheckBox>(form, client, "CheckBox1", 8, 60, 120, 17);
    late->SetCaption("Liberado");
    ASSERT_NE(W(*late), nullptr);
    EXPECT_TRUE(W(*late)->isVisible());
    EXPECT_EQ(static_cast<QCheckBox*>(W(*late))->text(), "Liberado");
}

TEST_F(RendererTest, UserInputGoesThroughTheModel) {
    auto* edit = Add<Edit>(form, form, "Edit1", 8, 8, 100, 21);
    auto* check = Add<CheckBox>(form, form, "CheckBox1", 8, 40, 100, 17);
    check->SetCaption("Liberado");
    auto* combo = Add<ComboBox>(form, form, "ComboBox1", 8, 70, 100, 21);
    combo->SetStyle(TComboBoxStyle::csDropDownList);
    combo->Items().Add("Aberto");
    combo->Items().Add("Fechado");
    combo->Items().Add("Cancelado");
    combo->SetItemEnabled(2, false);
    edit->SetCharCase(TCharCase::ecUpperCase);
    std::vector<std::string> events;
    edit->OnChange = [&](Component*) { events.push_back("change " + edit->Text()); };
    edit->OnKeyPress = [&](Component*, Char& k) {
        if (k == U'x') k = 0;  // a handler that refuses a key
    };
    check->OnClick = [&](Component*) { events.push_back(check->Checked() ? "checked" : "unchecked"); };
    combo->OnCloseUp = [&](Component*) { events.push_back("closeup " + std::to_string(combo->ItemIndex())); };
    ShowAndActivate();

    QTest::keyClicks(W(*edit), "axb");
    EXPECT_EQ(edit->Text(), "AB");
    EXPECT_EQ(static_cast<QLineEdit*>(W(*edit))->text(), "AB");
    QTest::keyClick(W(*edit), Qt::Key_Backspace);
    EXPECT_EQ(edit->Text(), "A");

    QTest::mouseClick(W(*check), Qt::LeftButton);
    Pump();
    EXPECT_TRUE(check->Checked());
    EXPECT_TRUE(static_cast<QCheckBox*>(W(*check))->isChecked());
    EXPECT_EQ(form->ActiveControl(), check);

    auto* qc = static_cast<QComboBox*>(W(*combo));
    emit qc->activated(1);
    EXPECT_EQ(combo->ItemIndex(), 1);
    emit qc->activated(2);  // a greyed entry is refused
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(qc->currentIndex(), 1);

    const std::vector<std::string> expected = {"change A", "change AB", "change A",
                                               "checked",  "closeup 1", "closeup 1"};
    EXPECT_EQ(events, expected);
}

TEST_F(RendererTest, KeysFollowTheModel) {
    auto* edit = Add<Edit>(form, form, "Edit1", 8, 8, 100, 21);
    auto* next = Add<Edit>(form, form, "Edit2", 8, 40, 100, 21);
    auto* cancel = Add<Button>(form, form, "B_Cancela", 8, 70, 75, 25);
    cancel->SetCancel(true);
    auto* menu = new PopupMenu(form);
    auto* item = new MenuItem(form);
    item->SetCaption("Pesquisa");
    item->SetShortCut(ShortCut(VK_F3, 0));
    menu->Add(item);
    edit->SetPopupMenu(menu);
    std::vector<std::string> seen;
    item->OnClick = [&](Component*) { seen.push_back("menu F3"); };
    cancel->OnClick = [&](Component*) { seen.push_back("cancel"); };
    form->SetKeyPreview(true);
    form->OnKeyDown = [&](Component*, Word& k, ShiftState) { seen.push_back("form " + std::to_string(k)); };
    ShowAndActivate();

    QTest::keyClick(W(*edit), Qt::Key_F3);  // the edit's menu takes it first
    QTest::keyClick(W(*edit), Qt::Key_F5);  // nobody's shortcut: the form previews it
    QTest::keyClick(W(*edit), Qt::Key_Escape);
    QTest::keyClick(W(*edit), Qt::Key_Tab);
    Pump();
    const std::vector<std::string> expected = {"menu F3", "form 116", "cancel"};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(form->ActiveControl(), next);
    EXPECT_EQ(QApplication::focusWidget(), W(*next));
    EXPECT_TRUE(W(*form)->isVisible());  // Esc is the model's, not the dialog's
}

TEST_F(RendererTest, ModalFormClosedByATimer) {
    auto* timer = new Timer(form);
    timer->SetEnabled(false);
    timer->SetInterval(30);
    int ticks = 0;
    timer->OnTimer = [&](Component*) {
        if (++ticks >= 2) form->SetModalResult(mrOk);
    };
    bool asked = false;
    form->OnCloseQuery = [&](Component*, bool& can) {
        can = asked;  // the first close is refused, the window stays
        asked = true;
    };
    form->OnShow = [&](Component*) { timer->SetEnabled(true); };
    const TModalResult r = form->ShowModal();
    EXPECT_EQ(r, mrOk);
    EXPECT_GE(ticks, 3);
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(W(*form)->isVisible());
}

TEST_F(RendererTest, ModalButtonAndCloseBox) {
    auto* ok = Add<Button>(form, form, "B_OK", 8, 8, 75, 25);
    ok->SetModalResult(mrOk);
    struct Case {
        const char* action;
        TModalResult expected;
    };
    for (const Case& c : {Case{"button", mrOk}, Case{"close box", mrCancel}, Case{"reject", mrCancel}}) {
        SCOPED_TRACE(c.action);
        const std::string action = c.action;
        QTimer::singleShot(20, [&] {
            QWidget* w = W(*form);
            if (action == "button") QTest::mouseClick(W(*ok), Qt::LeftButton);
            else if (action == "close box") w->close();
            else QMetaObject::invokeMethod(w, "reject");
        });
        EXPECT_EQ(form->ShowModal(), c.expected);
    }
}

TEST_F(RendererTest, ScreenshotOfAShownForm) {
    auto* label = Add<Label>(form, form, "Label1", 20, 20, 200, 20);
    label->SetCaption("Faturamento de Saída");
    label->SetFontStyle(fsBold);
    auto* panel = Add<Panel>(form, form, "Panel1", 0, 0, 10, 40);
    panel->SetAlign(TAlign::alBottom);
    panel->SetColor(clNavy);
    QTemporaryDir dir;
    const std::string path = QDir(dir.path()).filePath("form.png").toStdString();
    EXPECT_FALSE(ui_qt::SaveScreenshot(*form, path));  // not shown yet
    form->Show();
    Pump();
    EXPECT_EQ(W(*form)->objectName(), "F_Teste");  // named after its widgets were built
    ASSERT_TRUE(ui_qt::SaveScreenshot(*form, path));
    QImage img(QString::fromStdString(path));
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.width(), 400);
    EXPECT_EQ(img.height(), 300);
    EXPECT_EQ(img.pixelColor(200, 280), QColor(0, 0, 128));  // the navy panel at the bottom
    int dark = 0;                                            // the label's text
    for (int y = 20; y < 40; ++y)
        for (int x = 20; x < 220; ++x)
            if (img.pixelColor(x, y).lightness() < 100) ++dark;
    EXPECT_GT(dark, 20);
}

// A window class whose OnCreate reads what the screen made of its aligned panel:
// the widgets exist once the form is whole, before OnCreate.
class TF_Alinhado : public Form {
public:
    explicit TF_Alinhado(Component* owner) : Form(owner) {
        SetName("F_Alinhado");
        SetBounds(0, 0, 300, 200);
        Panel1 = new Panel(this);
        Panel1->SetParent(this);
        Panel1->SetAlign(TAlign::alClient);
        OnCreate = [this](Component*) { widthInCreate = Panel1->Width(); };
    }
    Panel* Panel1;
    int widthInCreate = -1;
};

TEST_F(RendererTest, WidgetsExistOnceTheFormIsWhole) {
    auto* f = CreateForm<TF_Alinhado>(nullptr);
    EXPECT_NE(W(*f), nullptr);
    EXPECT_NE(W(*f->Panel1), nullptr);
    EXPECT_EQ(f->widthInCreate, 300);
    // A form made without CreateForm gets its widgets at its first show.
    auto* bare = new Form(nullptr);
    EXPECT_EQ(W(*bare), nullptr);
    bare->Show();
    EXPECT_NE(W(*bare), nullptr);
    delete bare;
    delete f;
    Pump();
}

TEST_F(RendererTest, FlatButtonsHaveNoFrameUntilPointedAt) {
    auto* flat = Add<SpeedButton>(form, form, "B_Sair", 0, 0, 70, 26);
    flat->SetFlat(true);
    auto* raised = Add<SpeedButton>(form, form, "B_Outro", 80, 0, 70, 26);
    auto* bar = Add<ToolBar>(form, form, "ToolBar1", 0, 40, 300, 30);
    auto* tool = Add<ToolButton>(form, bar, "ToolButton1", 0, 0, 23, 22);
    ShowAndActivate();
    EXPECT_TRUE(static_cast<QToolButton*>(W(*flat))->autoRaise());
    EXPECT_FALSE(static_cast<QToolButton*>(W(*raised))->autoRaise());
    EXPECT_TRUE(static_cast<QToolButton*>(W(*tool))->autoRaise());
    raised->SetFlat(true);
    EXPECT_TRUE(static_cast<QToolButton*>(W(*raised))->autoRaise());
}

// a string grid highlighted one cell only and drew its title row as data.
TEST_F(RendererTest, StringGridShowsItsTitleRowAndSelectsWholeRows) {
    auto* sg = Add<StringGrid>(form, form, "lvAnexos", 8, 8, 300, 150);
    sg->SetColCount(2);
    sg->SetRowCount(4);
    sg->SetFixedCols(0);
    sg->SetRowSelect(true);
    const char* cells[4][2] = {{"Arquivo", "Tamanho"}, {"a.pdf", "1 Kb"}, {"b.pdf", "2 Kb"}, {"c.pdf", "3 Kb"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 2; ++c) sg->SetCells(c, r, cells[r][c]);
    int clicks = 0;
    sg->OnClick = [&](Component*) { ++clicks; };
    ShowAndActivate();
    auto* t = static_cast<QTableWidget*>(W(*sg));
    ASSERT_EQ(t->rowCount(), 3);  // the title row is the header
    EXPECT_TRUE(t->horizontalHeader()->isVisible());
    EXPECT_EQ(t->horizontalHeaderItem(1)->text(), "Tamanho");
    EXPECT_EQ(t->item(0, 0)->text(), "a.pdf");
    auto lit = [&](int row) {
        std::string out;
        for (int c = 0; c < 2; ++c) out += t->item(row, c)->background() == t->palette().highlight() ? 'X' : '.';
        return out;
    };
    EXPECT_EQ(lit(0), "XX");
    EXPECT_EQ(lit(1), "..");

    // A click on a cell moves the model's row, and the whole row lights up.
    const QRect cell = t->visualRect(t->model()->index(2, 1));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cell.center());
    Pump();
    EXPECT_EQ(sg->Row(), 3);
    EXPECT_EQ(sg->Col(), 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(lit(0), "..");
    EXPECT_EQ(lit(2), "XX");

    // Without row selection only the current cell.
    sg->SetRowSelect(false);
    EXPECT_EQ(lit(2), ".X");
}

// the lookup combo was drawn as an empty frame.
TEST_F(RendererTest, LookupComboShowsItsListAndTheUsersChoiceReachesTheModel) {
    auto* empresas = form->Own(std::make_unique<db::MemoryTable>(), "Q_Empresa");
    empresas->AddFieldDef("CODIGO_EMPRESA", db::FieldType::Integer);
    empresas->AddFieldDef("RAZAO_SOCIAL", db::FieldType::String, 40);
    empresas->Open();
    for (auto [c, n] : {std::pair{1, "FRIGORIFICO SUL"}, {2, "FRIGORIFICO NORTE"}, {3, "ENTREPOSTO"}})
        empresas->AppendRecord({c, n});
    empresas->First();
    int scrolls = 0;
    empresas->AfterScroll = [&](db::DataSet*) { ++scrolls; };
    auto* ds = form->Own(std::make_unique<db::DataSource>(empresas), "DS_Empresa");
    auto* combo = Add<DBLookupComboBox>(form, form, "combo_empresas", 8, 8, 300, 23);
    combo->SetListSource(ds);
    combo->SetKeyField("CODIGO_EMPRESA");
    combo->SetListField("RAZAO_SOCIAL");
    combo->SetKeyValue(db::Value(2));
    int closeUps = 0;
    combo->OnCloseUp = [&](Component*) { ++closeUps; };
    ShowAndActivate();
    auto* q = static_cast<QComboBox*>(W(*combo));
    ASSERT_EQ(q->count(), 3);
    EXPECT_EQ(q->currentText(), "FRIGORIFICO NORTE");
    scrolls = 0;
    combo->SetEnabled(false);  // a redraw reads the list where it lies
    combo->SetEnabled(true);
    EXPECT_EQ(scrolls, 0);
    emit q->activated(2);  // the user picks the third entry
    Pump();
    EXPECT_EQ(combo->KeyValue().Integer(), 3);
    EXPECT_EQ(closeUps, 1);
    EXPECT_EQ(q->currentText(), "ENTREPOSTO");
}

}  // namespace

// A maximized window has the screen's free area as soon as it shows, before any event
// runs (a scripted session runs none): its aligned controls and its code see that size.
TEST_F(RendererTest, AMaximizedFormTakesTheScreenAtOnce) {
    auto* panel = Add<Panel>(form, form, "Panel1", 0, 0, 10, 40);
    panel->SetAlign(TAlign::alClient);
    form->SetWindowState(TWindowState::wsMaximized);
    form->Show();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_GT(area.width(), 400);
    EXPECT_EQ(form->Width(), area.width());
    EXPECT_EQ(form->Height(), area.height());
    EXPECT_EQ(W(*form)->width(), area.width());
    EXPECT_EQ(panel->Width(), area.width());
}
