// The whole tree at once: every named statement translates and compiles on the reference
// schema, and every window opens headless and shows something on screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <filesystem>
#include <cstdlib>
#include <string>

#include "korvamod2/tests/Catalogo.h"
#include "platform/core/Text.h"
#include "platform/db/Engine.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"
#include "platform/ui_qt/QtUi.h"
#include "platform/ui_qt/tests/QtTestSupport.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/files/TempDir.h"

namespace {

// A failure is recorded per statement and the loop goes on, so one run lists all the statements
// that do not compile, with file and line.
TEST(JanelasTodas, EveryNamedStatementPreparesOnTheSchema) {
    testing_db::TestDatabase t;
    // With an empty catalogue the loop would check nothing and the test would pass.
    ASSERT_FALSE(korva_janelas::Consultas().empty());
    for (const auto& c : korva_janelas::Consultas()) {
        // A fragment is only part of a statement and cannot be compiled alone.
        if (c.fragmento) continue;
        SCOPED_TRACE(std::string(c.arquivo) + ":" + std::to_string(c.linha) + " " + c.nome);
        try {
            t.Database().Engine().Check(c.texto);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// More than one colour: a window whose controls never reached the screen is one flat grey.
bool TemConteudo(const std::string& png) {
    QImage img(QString::fromStdString(png));
    if (img.isNull()) return false;
    const QRgb first = img.pixel(0, 0);
    int diferentes = 0;
    // Samples every third pixel in both directions and stops at the 51st that differs from the top
    // left corner. A few stray pixels are not enough.
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3)
            if (img.pixel(x, y) != first && ++diferentes > 50) return true;
    return false;
}

TEST(JanelasTodas, EveryWindowOpensAndRenders) {
    int argc = 1;
    char nome[] = "janelas";
    char* argv[] = {nome, nullptr};
    // QApplication keeps references to argc and argv, so they are locals that outlive it. It has
    // to exist before any window is created.
    QApplication app(argc, argv);
    ASSERT_TRUE(ui_qt::Install());
    testing_db::TestDatabase t;
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO UM"}});
    t.Database().Session().SetCompany(db::Value(1));
    testing_files::TempDir tmp;
    // KORVA_JANELAS=DIR keeps the pictures, to be looked at.
    const char* guardar = std::getenv("KORVA_JANELAS");
    auto caminho = [&](const std::string& nome) { return guardar ? std::string(guardar) + "/" + nome : tmp / nome; };
    ASSERT_FALSE(korva_janelas::Janelas().empty());
    for (const auto& j : korva_janelas::Janelas()) {
        SCOPED_TRACE(std::string(j.arquivo) + " " + j.classe);
        // Stays null if creation throws, so the cleanup below knows whether there is a window to
        // free, including one that failed only in Show.
        ui::Form* f = nullptr;
        try {
            f = j.cria(ui::Application);
            f->Show();
            // Lets Qt deliver the pending show and paint events; the picture is taken only after
            // that.
            qt_test::Pump();
            const std::string png = caminho(std::string(j.classe) + ".png");
            EXPECT_TRUE(ui_qt::SaveScreenshot(*f, png));
            EXPECT_TRUE(TemConteudo(png)) << "the window shows nothing";
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        if (f) ui::Free(f);
        // Handles events left by the destroyed window before the next one opens.
        qt_test::Pump();
    }
    // Runs while app is still alive, as app is destroyed only at the end of the function.
    ui_qt::Uninstall();
}

}  // namespace
