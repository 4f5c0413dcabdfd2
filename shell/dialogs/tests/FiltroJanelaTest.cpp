// The criteria filter as a real window (offscreen Qt): every criteria row on its
// panel and the navigator's Insert and Delete buttons on screen. The picture is
// saved next to the test program (screenshots/TF_FiltroGlobal2.png) to be looked at.
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QSet>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/ui/Application.h"
#include "platform/ui_qt/DataWidgets.h"
#include "platform/ui_qt/QtRenderer.h"
#include "platform/ui_qt/QtUi.h"
#include "platform/ui_qt/tests/QtTestSupport.h"
#include "shell/dialogs/C_FiltroGlobal2.h"

namespace {

using namespace ui;

// One QApplication and one ui_qt installation serve the whole suite, because Qt allows a single
// application object per process. With them in place, a form made through ui has real widgets,
// which W() finds from its controls.
class FiltroJanelaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The final 0 keeps a QT_QPA_PLATFORM that is already set, so the test can be run on a
        // visible display. Qt chooses its platform while QApplication is being constructed, so
        // this has to come first.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // QApplication keeps referring to argc and argv for as long as it lives, hence the static
        // storage.
        static int argc = 1;
        static char name[] = "korva_shell_dialogs_tests";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
        ASSERT_TRUE(ui_qt::Install());
    }
    static void TearDownTestSuite() {
        // Uninstalled while the QApplication still exists, in the reverse of the setup order.
        ui_qt::Uninstall();
        delete app_;
        app_ = nullptr;
    }
    static inline QApplication* app_ = nullptr;
};

QWidget* W(const Control& c) { return ui_qt::Current()->WidgetFor(c); }

// Counts the distinct pixel values. A blank area gives 1, while borders and smoothed text give
// many, so the count tells a drawn panel from an empty one without a reference picture.
int Colours(const QImage& img) {
    QSet<QRgb> colours;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) colours.insert(img.pixel(x, y));
    return int(colours.size());
}

TEST_F(FiltroJanelaTest, TwoCriteriaRowsAndTheNavigatorButtonsAreOnScreen) {
    std::vector<std::string> errors;
    Application->OnException = [&](Component*, const std::exception& e) { errors.push_back(e.what()); };
    auto* f = CreateForm<TF_FiltroGlobal2>(Application);
    for (const char* campo : {"SEQUENCIAL_ROMANEIO", "DATA", "SITUACAO"}) f->DBComboBox1->Items().Add(campo);
    struct Linha {
        const char *conector, *campo, *operador, *valor1, *valor2;
    } linhas[] = {{"E", "SEQUENCIAL_ROMANEIO", "ENTRE", "100", "200"}, {"OU", "SITUACAO", "IGUAL", "A", ""}};
    for (const Linha& l : linhas) {
        f->Q_Criterio->Append();
        f->Q_Criterio->FieldByName("CONECTOR")->SetAsString(l.conector);
        f->Q_Criterio->FieldByName("CAMPO")->SetAsString(l.campo);
        // The operator goes in before the values, because a change of OPERADOR in this table can
        // empty VALOR1 and VALOR2.
        f->Q_Criterio->FieldByName("OPERADOR")->SetAsString(l.operador);
        f->Q_Criterio->FieldByName("VALOR1")->SetAsString(l.valor1);
        f->Q_Criterio->FieldByName("VALOR2")->SetAsString(l.valor2);
        f->Q_Criterio->Post();
    }
    // Appending leaves the cursor on the second row. Going back to the first makes it the live
    // one, which the checks for "200" and panel 0 rely on.
    f->Q_Criterio->First();
    f->Show();
    qt_test::Pump();

    // The navigator: Insert and Delete only, both usable on a browsed row.
    auto* nav = dynamic_cast<ui_qt::NavigatorWidget*>(W(*f->DBNavigator1));
    ASSERT_NE(nav, nullptr);
    EXPECT_TRUE(nav->isVisible());
    for (int b = nbFirst; b <= int(nbRefresh); ++b) {
        SCOPED_TRACE(b);
        const bool shown = b == nbInsert || b == nbDelete;
        EXPECT_EQ(nav->Button(TNavigateBtn(b))->isVisible(), shown);
        if (shown) {
            EXPECT_TRUE(nav->Button(TNavigateBtn(b))->isEnabled());
            EXPECT_GT(nav->Button(TNavigateBtn(b))->width(), 20);
        }
    }

    // The rows: the first is the live one, the second a panel of its own below it.
    auto* grid = dynamic_cast<ui_qt::ControlGridWidget*>(W(*f->DBCtrlGrid1));
    ASSERT_NE(grid, nullptr);
    // PanelRecords maps a panel to its record number, counted from 1, with 0 for a panel without a
    // record. Two rows therefore give 1, 2, 0.
    EXPECT_EQ(f->DBCtrlGrid1->PanelRecords()[0], 1);
    EXPECT_EQ(f->DBCtrlGrid1->PanelRecords()[1], 2);
    EXPECT_EQ(f->DBCtrlGrid1->PanelRecords()[2], 0);
    for (Control* c : {static_cast<Control*>(f->DBComboBox3), static_cast<Control*>(f->DBComboBox1),
                       static_cast<Control*>(f->DBComboBox2), static_cast<Control*>(f->DBEdit1),
                       static_cast<Control*>(f->DBEdit2)}) {
        SCOPED_TRACE(c->Name());
        QWidget* w = W(*c);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        // The editing controls exist once and sit on the host, which lies over the panel of the
        // current record.
        EXPECT_EQ(w->parentWidget(), grid->Host());
        EXPECT_TRUE(grid->Host()->rect().contains(w->geometry()));
    }
    EXPECT_EQ(static_cast<QComboBox*>(W(*f->DBComboBox1))->currentText(), "SEQUENCIAL_ROMANEIO");
    EXPECT_EQ(static_cast<QLineEdit*>(W(*f->DBEdit2))->text(), "200");
    EXPECT_EQ(grid->Host()->geometry(), grid->PanelRect(0));

    const QImage shot = W(*f)->grab().toImage();
    // PanelRect is in grid coordinates but the picture is of the whole form, so the panels are
    // shifted by the grid's position. The 2-pixel inset then leaves the panel edges out of the
    // colour count.
    const QPoint origin = grid->mapTo(W(*f), QPoint(0, 0));
    const QImage second = shot.copy(grid->PanelRect(1).translated(origin).adjusted(2, 2, -2, -2));
    const QImage empty = shot.copy(grid->PanelRect(2).translated(origin).adjusted(2, 2, -2, -2));
    EXPECT_GT(Colours(second), 10);  // the second row's boxes and texts
    EXPECT_EQ(Colours(empty), 1);    // no record there

    // The folder follows the test binary and not the working directory. /proc/self/exe exists on
    // Linux.
    const auto dir = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "screenshots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(ui_qt::SaveScreenshot(*f, (dir / "TF_FiltroGlobal2.png").string()));
    Free(f);
    qt_test::Pump();
    // The handler refers to the local errors vector, so it is removed before the test returns, but
    // after the form is freed and the events have run.
    Application->OnException = nullptr;
    // The message is evaluated when the check fails, so front() is not called on an empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
