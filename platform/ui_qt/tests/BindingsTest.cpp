// Every control class of the form model has its own binding and shows something;
// a class the renderer does not know is an error, never an empty frame.
#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTextEdit>
#include <QSet>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <QBuffer>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <typeindex>

#include "platform/core/Exceptions.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryTable.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Input.h"
#include "platform/ui/ReportViewer.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui_qt/DataWidgets.h"
#include "platform/ui_qt/QtRenderer.h"
#include "platform/ui_qt/tests/QtFormTest.h"
#include "platform/ui_qt/tests/QtTestSupport.h"

namespace {

using namespace ui;
using qt_test::Add;
using qt_test::Pump;

// Looks the widget up in the renderer now in use. The result is null for a control that was
// refused, which the test of unbound classes relies on, so other callers assert on it before they
// use it.
QWidget* W(const Control& c) { return ui_qt::Current()->WidgetFor(c); }

// More than one colour in the picture: something was drawn.
bool Drawn(const QImage& img) {
    QSet<QRgb> colours;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // The set is only there to notice a second colour, so the scan stops at the first
            // pixel that differs from the top left one. A picture of one flat colour, or one with
            // no pixels, runs to the end and counts as not drawn.
            colours.insert(img.pixel(x, y));
            if (colours.size() > 1) return true;
        }
    return false;
}

// Gives each test a fresh form with a small open dataset on it. The form is handed the table and
// the data source; the members here are plain pointers to them and must not be deleted.
class BindingsTest : public qt_test::FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        NewForm("F_Classes", 640, 480);
        table = form->Own(std::make_unique<db::MemoryTable>(), "Q_Dados");
        // The order of the fields is the order of the values in AppendRecord below: name, number,
        // date, then the text "True" or "False" that the check box and radio group cases show.
        table->AddFieldDef("NOME", db::FieldType::String, 40);
        table->AddFieldDef("VALOR", db::FieldType::Float);
        table->AddFieldDef("DATA", db::FieldType::Date);
        table->AddFieldDef("ATIVO", db::FieldType::String, 5);
        table->Open();
        table->AppendRecord({"FRIGORIFICO SUL", 1234.5, 46000.0, "True"});
        table->AppendRecord({"CASA DE CARNES", 99.0, 46001.0, "False"});
        // The tests count on starting at the first record: the navigator's first step expects its
        // prior button disabled, and bound controls show the values of FRIGORIFICO SUL.
        table->First();
        ds = form->Own(std::make_unique<db::DataSource>(table), "DS_Dados");
    }

    db::MemoryTable* table = nullptr;
    db::DataSource* ds = nullptr;
};

// For the data-aware classes: puts the control on the form and ties it to one field of the
// fixture's table. The form is both owner and parent, so deleting the form at the end of a case is
// all the cleanup needed.
template <class T>
T* Bound(Form* f, db::DataSource* ds, const char* field, int w = 200, int h = 24) {
    auto* c = Add<T>(f, f, "Controle", 10, 10, w, h);
    c->SetDataSource(ds);
    c->SetDataField(field);
    return c;
}

template <class T>
T* Captioned(Form* f, const char* caption, int w = 200, int h = 24) {
    auto* c = Add<T>(f, f, "Controle", 10, 10, w, h);
    c->SetCaption(caption);
    return c;
}

template <class T>
T* Texted(Form* f, const char* text) {
    auto* c = Add<T>(f, f, "Controle", 10, 10, 200, 24);
    c->SetText(text);
    return c;
}

template <class T>
T* Grid(Form* f, db::DataSource* ds) {
    auto* g = Add<T>(f, f, "Controle", 10, 10, 400, 200);
    // A banded view gets a band before its first column is added. The branch is dropped at compile
    // time for the other grid classes, which therefore need no AddBand of their own.
    if constexpr (std::is_same_v<T, GridBandedTableView>) g->AddBand("Cliente");
    g->SetDataSource(ds);
    g->AddColumn("NOME", "Nome")->SetWidth(200);
    return g;
}

// Two items with the first one selected, so that a combo box has a current text to show and not
// just a list behind its arrow.
template <class T>
T* Listed(Form* f) {
    auto* c = Add<T>(f, f, "Controle", 10, 10, 200, 100);
    c->Items().Add("Frigorífico");
    c->Items().Add("Entreposto");
    c->SetItemIndex(0);
    return c;
}

// One row of the table that the big test runs through: which class is meant, how to make one, and
// where and how to look at it. The last two have defaults, so most rows give only the first two.
struct ClassCase {
    std::type_index cls;
    std::function<Control*(Form*, db::DataSource*)> make;  // the control, with something to show
    // What to look at when the control's own widget is not where it shows (a sheet: its tab).
    std::function<Control*(Control*)> shownBy = [](Control* c) { return c; };
    // Left empty it tests as false and the loop skips it; otherwise it gets the picture of the
    // widget that shownBy chose.
    std::function<void(const QImage&)> check = {};  // more than "something is drawn"
};

// The class is named once, as T, and kept as its type index. The test compares it with the real
// type of what make returns, so a row whose function builds some other class fails instead of
// passing under the wrong name.
template <class T>
ClassCase Case(std::function<Control*(Form*, db::DataSource*)> make) {
    return {typeid(T), std::move(make)};
}

// Every control class of platform/ui that windows make. Control, WinControl and
// the data-aware templates are only bases and have no binding; ValueEdit,
// CustomDateEdit and CustomNumberEdit are edits, shown as CustomEdit when made.
std::vector<ClassCase> AllControlClasses(const std::string& picture) {
    return {
        // Form.h
        Case<Form>([](Form* f, db::DataSource*) {
            // The form under test is the very one the loop made, so it is returned itself; the
            // label gives its client area something to draw.
            Captioned<Label>(f, "Conteúdo");
            return f;
        }),
        // StdCtrls.h
        Case<Label>([](Form* f, db::DataSource*) { return Captioned<Label>(f, "Código"); }),
        Case<CustomEdit>([](Form* f, db::DataSource*) { return Texted<CustomEdit>(f, "livre"); }),
        Case<Edit>([](Form* f, db::DataSource*) { return Texted<Edit>(f, "1042"); }),
        Case<MaskEdit>([](Form* f, db::DataSource*) { return Texted<MaskEdit>(f, "12/05/2026"); }),
        Case<Memo>([](Form* f, db::DataSource*) { return Texted<Memo>(f, "primeira\r\nsegunda"); }),
        Case<RichEdit>([](Form* f, db::DataSource*) { return Texted<RichEdit>(f, "registro"); }),
        Case<Button>([](Form* f, db::DataSource*) { return Captioned<Button>(f, "&OK"); }),
        Case<BitBtn>([](Form* f, db::DataSource*) { return Captioned<BitBtn>(f, "&Cancela"); }),
        Case<SpeedButton>([](Form* f, db::DataSource*) { return Captioned<SpeedButton>(f, "Sair"); }),
        Case<CheckBox>([](Form* f, db::DataSource*) { return Captioned<CheckBox>(f, "Ativo"); }),
        Case<RadioButton>([](Form* f, db::DataSource*) { return Captioned<RadioButton>(f, "Saída"); }),
        Case<RadioGroup>([](Form* f, db::DataSource*) { return Listed<RadioGroup>(f); }),
        Case<ComboBox>([](Form* f, db::DataSource*) { return Listed<ComboBox>(f); }),
        Case<ListBox>([](Form* f, db::DataSource*) { return Listed<ListBox>(f); }),
        // ExtCtrls.h
        Case<Panel>([](Form* f, db::DataSource*) { return Captioned<Panel>(f, "Painel"); }),
        Case<GroupBox>([](Form* f, db::DataSource*) { return Captioned<GroupBox>(f, "Grupo", 200, 80); }),
        Case<ScrollBox>([](Form* f, db::DataSource*) { return Add<ScrollBox>(f, f, "Controle", 10, 10, 200, 80); }),
        Case<Bevel>([](Form* f, db::DataSource*) { return Add<Bevel>(f, f, "Controle", 10, 10, 200, 80); }),
        ClassCase{typeid(Shape),
                  [](Form* f, db::DataSource*) {
                      // The shape is 60 by 60, so the pixel at (30, 30) checked below lies in its
                      // middle, well away from the outline. Only the brush colour can make it red
                      // there.
                      auto* s = Add<Shape>(f, f, "Controle", 10, 10, 60, 60);
                      s->SetBrushColor(clRed);  // after its widget was made
                      return s;
                  },
                  [](Control* c) { return c; },
                  [](const QImage& img) { EXPECT_EQ(img.pixelColor(30, 30), QColor(Qt::red)); }},
        Case<Image>([picture](Form* f, db::DataSource*) {
            // The function keeps its own copy of the path, because it runs only after
            // AllControlClasses has returned.
            auto* i = Add<Image>(f, f, "Controle", 10, 10, 40, 40);
            i->SetPicture(picture);
            return i;
        }),
        ClassCase{typeid(TabSheet),
                  [](Form* f, db::DataSource*) {
                      // The sheet's parent is taken as the place to look, so the picture is of the
                      // whole page control, with the caption "Dados" on its tab. The sheet has no
                      // children, and its own area might well be one flat colour.
                      auto* pc = Add<PageControl>(f, f, "Paginas", 10, 10, 300, 200);
                      auto* sheet = Add<TabSheet>(f, pc, "Controle", 0, 0, 10, 10);
                      sheet->SetPageControl(pc);
                      sheet->SetCaption("Dados");
                      return sheet;
                  },
                  [](Control* c) { return static_cast<TabSheet*>(c)->Parent(); }},
        Case<PageControl>([](Form* f, db::DataSource*) {
            auto* pc = Add<PageControl>(f, f, "Controle", 10, 10, 300, 200);
            auto* sheet = Add<TabSheet>(f, pc, "Pagina", 0, 0, 10, 10);
            sheet->SetPageControl(pc);
            sheet->SetCaption("Geral");
            return pc;
        }),
        Case<ToolBar>([](Form* f, db::DataSource*) {
            auto* bar = Add<ToolBar>(f, f, "Controle", 0, 0, 300, 30);
            Add<ToolButton>(f, bar, "B_Novo", 0, 0, 60, 26)->SetCaption("Novo");
            return bar;
        }),
        Case<ToolButton>([](Form* f, db::DataSource*) { return Captioned<ToolButton>(f, "Imprime", 80, 26); }),
        Case<ProgressBar>([](Form* f, db::DataSource*) {
            auto* p = Add<ProgressBar>(f, f, "Controle", 10, 10, 200, 20);
            p->SetMax(10);
            p->SetPosition(4);
            return p;
        }),
        Case<StringGrid>([](Form* f, db::DataSource*) {
            auto* g = Add<StringGrid>(f, f, "Controle", 10, 10, 300, 120);
            g->SetColCount(2);
            g->SetRowCount(3);
            g->SetCells(0, 0, "Código");
            g->SetCells(0, 1, "1042");
            return g;
        }),
        // Editors.h
        Case<CurrencyEdit>([](Form* f, db::DataSource*) {
            auto* e = Add<CurrencyEdit>(f, f, "Controle", 10, 10, 200, 24);
            e->SetValue(1234.5);
            return e;
        }),
        Case<CxCurrencyEdit>([](Form* f, db::DataSource*) {
            auto* e = Add<CxCurrencyEdit>(f, f, "Controle", 10, 10, 200, 24);
            e->SetValue(10);
            return e;
        }),
        Case<CxCalcEdit>([](Form* f, db::DataSource*) {
            auto* e = Add<CxCalcEdit>(f, f, "Controle", 10, 10, 200, 24);
            e->SetValue(3);
            return e;
        }),
        Case<SpinEdit>([](Form* f, db::DataSource*) { return Add<SpinEdit>(f, f, "Controle", 10, 10, 200, 24); }),
        Case<CxSpinEdit>([](Form* f, db::DataSource*) { return Add<CxSpinEdit>(f, f, "Controle", 10, 10, 200, 24); }),
        Case<ButtonEdit>([](Form* f, db::DataSource*) { return Texted<ButtonEdit>(f, "arquivo.txt"); }),
        Case<DateEdit>([](Form* f, db::DataSource*) { return Add<DateEdit>(f, f, "Controle", 10, 10, 200, 24); }),
        Case<CxDateEdit>([](Form* f, db::DataSource*) { return Add<CxDateEdit>(f, f, "Controle", 10, 10, 200, 24); }),
        Case<CxTimeEdit>([](Form* f, db::DataSource*) { return Add<CxTimeEdit>(f, f, "Controle", 10, 10, 200, 24); }),
        Case<DateTimePicker>(
            [](Form* f, db::DataSource*) { return Add<DateTimePicker>(f, f, "Controle", 10, 10, 200, 24); }),
        Case<DBDateEdit>([](Form* f, db::DataSource* ds) { return Bound<DBDateEdit>(f, ds, "DATA"); }),
        Case<CxDBDateEdit>([](Form* f, db::DataSource* ds) { return Bound<CxDBDateEdit>(f, ds, "DATA"); }),
        Case<CxDBTimeEdit>([](Form* f, db::DataSource* ds) { return Bound<CxDBTimeEdit>(f, ds, "DATA"); }),
        Case<CxDBCurrencyEdit>([](Form* f, db::DataSource* ds) { return Bound<CxDBCurrencyEdit>(f, ds, "VALOR"); }),
        Case<CxDBCalcEdit>([](Form* f, db::DataSource* ds) { return Bound<CxDBCalcEdit>(f, ds, "VALOR"); }),
        Case<CxDBSpinEdit>([](Form* f, db::DataSource* ds) { return Bound<CxDBSpinEdit>(f, ds, "VALOR"); }),
        Case<DBButtonEdit>([](Form* f, db::DataSource* ds) { return Bound<DBButtonEdit>(f, ds, "NOME"); }),
        // DBCtrls.h
        Case<DBEdit>([](Form* f, db::DataSource* ds) { return Bound<DBEdit>(f, ds, "NOME"); }),
        Case<DBMemo>([](Form* f, db::DataSource* ds) { return Bound<DBMemo>(f, ds, "NOME", 200, 60); }),
        Case<DBCheckBox>([](Form* f, db::DataSource* ds) {
            auto* c = Bound<DBCheckBox>(f, ds, "ATIVO");
            c->SetCaption("Ativo");
            return c;
        }),
        Case<DBRadioGroup>([](Form* f, db::DataSource* ds) {
            auto* g = Bound<DBRadioGroup>(f, ds, "ATIVO", 200, 80);
            // The items are spelled exactly as the values stored in ATIVO, so the first record's
            // "True" has an item to match.
            g->Items().Add("True");
            g->Items().Add("False");
            return g;
        }),
        Case<DBComboBox>([](Form* f, db::DataSource* ds) { return Bound<DBComboBox>(f, ds, "NOME"); }),
        Case<DBLookupComboBox>([](Form* f, db::DataSource* ds) {
            // Bound does not fit here: this control is not tied to a field but looks its value up
            // in a list. The same column serves as key and as shown text, and the key given is
            // that of the second record, so the text does not depend on which record is current.
            auto* c = Add<DBLookupComboBox>(f, f, "Controle", 10, 10, 200, 24);
            c->SetListSource(ds);
            c->SetKeyField("NOME");
            c->SetListField("NOME");
            c->SetKeyValue(db::Value("CASA DE CARNES"));
            return c;
        }),
        Case<DBListBox>([](Form* f, db::DataSource* ds) {
            auto* l = Bound<DBListBox>(f, ds, "NOME", 200, 80);
            l->Items().Add("FRIGORIFICO SUL");
            return l;
        }),
        Case<DBNavigator>([](Form* f, db::DataSource* ds) {
            auto* n = Add<DBNavigator>(f, f, "Controle", 10, 10, 240, 25);
            n->SetDataSource(ds);
            return n;
        }),
        Case<DBCtrlGrid>([](Form* f, db::DataSource* ds) {
            auto* g = Add<DBCtrlGrid>(f, f, "Controle", 10, 10, 300, 120);
            g->SetRowCount(2);
            g->SetDataSource(ds);
            // The form owns the edit but the grid is its parent, which is what puts it inside a
            // panel. Two rows are asked for, matching the two records of the fixture.
            auto* e = Add<DBEdit>(f, g, "Nome", 4, 4, 200, 21);
            e->SetDataSource(ds);
            e->SetDataField("NOME");
            return g;
        }),
        Case<DBText>([](Form* f, db::DataSource* ds) { return Bound<DBText>(f, ds, "NOME"); }),
        // Grids.h
        Case<DBGrid>([](Form* f, db::DataSource* ds) { return Grid<DBGrid>(f, ds); }),
        Case<GridTableView>([](Form* f, db::DataSource* ds) { return Grid<GridTableView>(f, ds); }),
        Case<GridBandedTableView>([](Form* f, db::DataSource* ds) { return Grid<GridBandedTableView>(f, ds); }),
        // ReportViewer.h
        Case<ReportViewer>([](Form* f, db::DataSource*) {
            auto* v = Add<ReportViewer>(f, f, "Controle", 10, 10, 300, 300);
            // Positions on a page are millimetres and the font size is in points. At size 14 the
            // letters are 14 * 25.4 / 72 = 4.94 mm high, so PaintReportPage sets the baseline at
            // 10 + 0.8 * 4.94, about 13.95 mm from the top.
            ReportPage page;
            ReportDrawing text;
            text.text = "Romaneio";
            text.x = 10;
            text.y = 10;
            text.font.size = 14;
            page.items.push_back(text);
            v->SetPages({page});
            return v;
        }),
    };
}

// A picture read from the database is its own bytes, not a path: it shows as well.
TEST_F(BindingsTest, AnImageShowsFromItsOwnBytes) {
    QImage dot(8, 8, QImage::Format_RGB32);
    dot.fill(Qt::white);
    // The painter is a temporary that ends with this statement, so it has let go of the image
    // before the image is saved. The green square covers pixels 2 to 5 each way and leaves a white
    // border two pixels wide.
    QPainter(&dot).fillRect(2, 2, 4, 4, Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(dot.save(&buffer, "PNG"));
    auto* f = CreateForm<Form>(nullptr);
    f->SetBounds(0, 0, 100, 100);
    auto* i = Add<Image>(f, f, "Logo", 10, 10, 40, 40);
    // Stretched from 8 to 40 pixels, each dot becomes 5 by 5: green runs from 10 to 29 and white
    // from 0 to 9. That is why (20, 20) and (1, 1) are the points checked, both far from the
    // blurred edge a smooth scaling could give.
    i->SetStretch(true);
    // The length is passed along because PNG data holds zero bytes; built from the pointer alone,
    // the string would end at the first of them.
    i->SetPicture(std::string(png.constData(), static_cast<std::size_t>(png.size())));
    f->Show();
    Pump();
    const QImage img = W(*i)->grab().toImage();
    EXPECT_EQ(img.pixelColor(20, 20), QColor(Qt::darkGreen));
    EXPECT_EQ(img.pixelColor(1, 1), QColor(Qt::white));
    delete f;
    Pump();
}

// A log's table is aligned with blanks in a fixed-pitch face: the blanks stay and the face is
// a fixed-pitch one even where "Courier New" is not installed.
TEST_F(BindingsTest, ALogKeepsItsBlanksInAFixedPitchFace) {
    auto* f = CreateForm<Form>(nullptr);
    f->SetBounds(0, 0, 300, 200);
    auto* r = Add<RichEdit>(f, f, "Log", 0, 0, 300, 200);
    // Works on a copy of the font and sets it back whole, so only the face name changes and the
    // size and style stay as the control had them.
    ui::TFont fonte = r->Font();
    fonte.Name = "Courier New";
    r->SetFont(fonte);
    r->AppendLine("CLIENTE   SITUACAO");
    r->AppendLine("10        A");
    f->Show();
    Pump();
    auto* t = qobject_cast<QTextEdit*>(W(*r));
    ASSERT_NE(t, nullptr);
    // Both runs of blanks must come back at full length. The text ends in a line break because
    // each appended line closes itself, which leaves an empty last paragraph in the widget.
    EXPECT_EQ(t->toPlainText().toStdString(), "CLIENTE   SITUACAO\n10        A\n");
    // QFontInfo describes the font the system really picked, whereas the QFont would only repeat
    // what was asked for.
    EXPECT_TRUE(QFontInfo(t->font()).fixedPitch());
    delete f;
    Pump();
}

// Checks the list and the renderer against each other in both directions: each listed class must
// have a binding and draw, and each bound class must be in the list. A new control class therefore
// needs its binding and its row in AllControlClasses together.
TEST_F(BindingsTest, EveryControlClassHasItsBindingAndShowsSomething) {
    // Must outlive the loop: the directory and the picture in it are removed when this object
    // goes, and the image case reads the file by its path.
    QTemporaryDir dir;
    QImage dot(8, 8, QImage::Format_RGB32);
    dot.fill(Qt::white);
    QPainter(&dot).fillRect(2, 2, 4, 4, Qt::darkGreen);
    const QString picture = QDir(dir.path()).filePath("dot.png");
    ASSERT_TRUE(dot.save(picture));

    // Each picture is kept next to the test program, to be looked at.
    const auto shots = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "screenshots" / "classes";
    std::filesystem::create_directories(shots);
    std::set<std::type_index> listed;
    for (const ClassCase& c : AllControlClasses(picture.toStdString())) {
        listed.insert(c.cls);
        const ui_qt::Binding* own = ui_qt::Current()->FindBinding(c.cls);
        SCOPED_TRACE(own ? own->className : c.cls.name());
        // Only an expectation, so the remaining classes are still tried. The lines that use own,
        // for the trace and for the file name, allow for null.
        EXPECT_NE(own, nullptr);
        auto* f = CreateForm<Form>(nullptr);
        f->SetBounds(0, 0, 480, 360);
        Control* control = c.make(f, ds);
        // The control is seen through its base pointer, but typeid of the object gives its real
        // class. This catches a make function that does not fit its row before its picture is
        // judged.
        ASSERT_EQ(std::type_index(typeid(*control)), c.cls);
        f->Show();
        Pump();
        ui_qt::Current()->FlushGrids();
        QWidget* w = W(*c.shownBy(control));
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        // The widget is rendered into a pixmap with its children, so what covers it on the screen
        // does not matter.
        const QImage img = w->grab().toImage();
        EXPECT_TRUE(Drawn(img));
        if (c.check) c.check(img);
        // The file name is the binding's class name without its first four characters; a shorter
        // name would make substr throw. The picture is saved even when the checks above failed,
        // which is when it is most useful.
        if (own) img.save(QString::fromStdString((shots / (own->className.substr(4) + ".png")).string()));
        delete f;
        Pump();
    }
    // And nothing is bound that the list leaves out.
    for (std::type_index cls : ui_qt::Current()->BoundClasses())
        EXPECT_TRUE(listed.count(cls)) << ui_qt::Current()->FindBinding(cls)->className;
    // The message is built only when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A class of the model's that is only a base, one made outside it, and a subclass of
// a bound class that is not open: each is refused with its name, and nothing of it
// is drawn. Windows and edits made outside the model show as their base.
class TMeuControle : public WinControl {
public:
    using WinControl::WinControl;
    const char* ClassName() const override { return "TMeuControle"; }
};
// Button has a binding, yet this subclass must not borrow it: a class of one's own that looked
// like a plain button would hide that its own drawing is missing.
class TMeuBotao : public Button {
public:
    using Button::Button;
    const char* ClassName() const override { return "TMeuBotao"; }
};
// Has no ClassName of its own, since nothing here looks for its name; it only has to show as its
// base does, in a dialog.
class TMinhaJanela : public Form {
public:
    using Form::Form;
};
class TMeuNumero : public CustomEdit {
public:
    using CustomEdit::CustomEdit;
    const char* ClassName() const override { return "TMeuNumero"; }
};

// Two halves: three controls that must be refused when they get a parent, then a window and an
// edit of unknown classes that must show all the same. In the first half no widget may be left
// behind by the failed attempt.
TEST_F(BindingsTest, AClassWithoutABindingIsAnErrorNamingIt) {
    form->Show();
    Pump();
    struct Refused {
        const char* name;
        std::function<Control*()> make;
    } cases[] = {
        {"TMeuControle", [&] { return new TMeuControle(form); }},
        {"TMeuBotao", [&] { return new TMeuBotao(form); }},
        {"TWinControl", [&] { return new WinControl(form); }},
    };
    for (const Refused& r : cases) {
        SCOPED_TRACE(r.name);
        Control* c = r.make();
        try {
            // Making the control is harmless; it is getting a parent on a form already shown that
            // asks for a widget and must throw. The line after it is reached only if nothing was
            // thrown.
            c->SetParent(form);
            ADD_FAILURE() << "rendered without a binding";
        } catch (const core::Exception& e) {
            EXPECT_NE(std::string(e.what()).find(r.name), std::string::npos) << e.what();
        }
        EXPECT_EQ(W(*c), nullptr);
        // The refused control is still a whole object in the model, so it is deleted here before
        // the next one is made on the same form.
        delete c;
    }

    auto* janela = CreateForm<TMinhaJanela>(nullptr);
    auto* numero = Add<TMeuNumero>(janela, janela, "edtNumero", 8, 8, 120, 21);
    numero->SetText("12,50");
    janela->Show();
    Pump();
    EXPECT_NE(qobject_cast<QDialog*>(W(*janela)), nullptr);
    // The edit is found as a real line edit holding the text set before the window was shown, so
    // the fallback to the base class carries the content too.
    auto* line = qobject_cast<QLineEdit*>(W(*numero));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), "12,50");
    delete janela;
    Pump();
}

// The navigator's buttons are the model's: the visible ones only, enabled for the
// dataset's state, and a click is the model's BtnClick.
TEST_F(BindingsTest, NavigatorButtonsFollowTheDataset) {
    auto* nav = Add<DBNavigator>(form, form, "Nav", 10, 10, 120, 25);
    nav->SetDataSource(ds);
    nav->SetVisibleButtons({nbPrior, nbNext, nbInsert, nbDelete, nbPost, nbCancel});
    // Without a question to answer, a click on delete takes effect at once and the record counts
    // below can be checked right after it.
    nav->SetConfirmDelete(false);
    form->Show();
    Pump();
    auto* w = dynamic_cast<ui_qt::NavigatorWidget*>(W(*nav));
    ASSERT_NE(w, nullptr);
    // A button left out of the visible set still exists as a widget and is merely hidden, so it
    // can be asked for.
    EXPECT_FALSE(w->Button(nbFirst)->isVisible());
    // One digit per button in a fixed order, so a whole state compares as one string: "011100"
    // means next, insert and delete are enabled while prior, post and cancel are not.
    auto states = [&] {
        std::string s;
        for (TNavigateBtn b : {nbPrior, nbNext, nbInsert, nbDelete, nbPost, nbCancel})
            s += w->Button(b)->isEnabled() ? '1' : '0';
        return s;
    };
    // The steps build on one another and cannot be reordered. Next goes to record 2; insert opens
    // a new record that is not counted yet, so the count stays 2; cancel drops it. The two deletes
    // then bring the count to 1 and 0, where only insert is left enabled.
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* enabled;  // prior next insert delete post cancel
        int records;
    } steps[] = {
        {"first row", [] {}, "011100", 2},
        {"next", [&] { w->Button(nbNext)->click(); }, "111100", 2},  // Eof only past the last
        {"insert", [&] { w->Button(nbInsert)->click(); }, "001111", 2},
        {"cancel", [&] { w->Button(nbCancel)->click(); }, "111100", 2},
        {"delete", [&] { w->Button(nbDelete)->click(); }, "011100", 1},
        {"delete the last", [&] { w->Button(nbDelete)->click(); }, "001000", 0},
        {"disabled", [&] { nav->SetEnabled(false); }, "000000", 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        Pump();
        EXPECT_EQ(states(), s.enabled);
        EXPECT_EQ(table->RecordCount(), s.records);
    }
    EXPECT_TRUE(errors.empty());
}

// One panel per record: the current record's panel holds the live controls, a click
// on another panel or on the scroll bar moves the dataset there.
TEST_F(BindingsTest, ControlGridPanelsFollowTheRecords) {
    // With the two from the fixture this makes five records for three panels, so the grid has to
    // scroll to reach the last ones.
    for (const char* nome : {"ENTREPOSTO", "ACOUGUE CENTRAL", "MERCADO NOVO"})
        table->AppendRecord({nome, 1.0, 46002.0, "True"});
    table->First();
    auto* grid = Add<DBCtrlGrid>(form, form, "Grade", 0, 0, 400, 90);
    grid->SetRowCount(3);
    grid->SetDataSource(ds);
    auto* nome = Add<DBEdit>(form, grid, "Nome", 4, 4, 200, 21);
    nome->SetDataSource(ds);
    nome->SetDataField("NOME");
    form->Show();
    Pump();
    auto* w = dynamic_cast<ui_qt::ControlGridWidget*>(W(*grid));
    ASSERT_NE(w, nullptr);
    QWidget* edit = W(*nome);
    // The edit's widget must sit directly in the host, the panel that holds the live controls; the
    // steps below then only need to check where the host is.
    ASSERT_EQ(edit->parentWidget(), w->Host());
    auto* bar = w->findChild<QScrollBar*>(QStringLiteral("records"));
    ASSERT_NE(bar, nullptr);
    // Record numbers count from 1 and panels from 0. With records 1 to 3 in view, a click on panel
    // 2 goes to record 3. Last goes to record 5, which scrolls the view to records 3 to 5 and
    // keeps panel 2. Setting the bar to 1 brings back record 1 in panel 0.
    struct Step {
        const char* what;
        std::function<void()> act;
        int recNo, panel;
    } steps[] = {
        {"first", [] {}, 1, 0},
        {"click the third panel", [&] { w->OnPanelClick(2); }, 3, 2},
        {"last", [&] { table->Last(); }, 5, 2},
        {"scroll bar to the first", [&] { bar->setValue(1); }, 1, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        Pump();
        EXPECT_EQ(table->RecNo(), s.recNo);
        EXPECT_EQ(grid->PanelIndex(), s.panel);
        // The host itself moves to the current record's panel, so one set of controls serves all
        // the records.
        EXPECT_EQ(w->Host()->geometry(), w->PanelRect(s.panel));
        EXPECT_EQ(bar->value(), s.recNo);
        // This is the same widget in each step, taken before the loop, so its text shows that it
        // was refilled from the new current record and not replaced.
        EXPECT_EQ(static_cast<QLineEdit*>(edit)->text(),
                  QString::fromStdString(table->FieldByName("NOME")->AsString()));
    }
    EXPECT_TRUE(errors.empty());
}

}  // namespace
