#pragma once
// The order windows as real windows (offscreen Qt), driven by a robot that keeps the Qt
// widgets; each picture goes to KORVA_TELAS=DIR when set, to be looked at, else to the
// test's folder. A picture of one flat colour means the controls never reached the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/ui_qt/QtUi.h"
#include "platform/ui_qt/tests/QtTestSupport.h"
#include "testing/robot/Driver.h"

namespace pedidos_teste {

class TelaQt {
public:
    TelaQt() : app_(argc_, argv_) {
        EXPECT_TRUE(ui_qt::Install());
        robo = std::make_unique<robot::Driver>(robot::Driver::Render::Keep);
    }
    ~TelaQt() {
        robo.reset();
        // The widgets of the windows freed go before the application does.
        qt_test::Pump();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui_qt::Uninstall();
    }
    void Foto(ui::Form& f, const std::string& nome) {
        qt_test::Pump();
        const char* pasta = std::getenv("KORVA_TELAS");
        const std::string png = pasta ? std::string(pasta) + "/" + nome : nome;
        ASSERT_TRUE(ui_qt::SaveScreenshot(f, png)) << png;
        QImage img(QString::fromStdString(png));
        int diferentes = 0;
        for (int y = 0; y < img.height(); y += 3)
            for (int x = 0; x < img.width(); x += 3)
                if (img.pixel(x, y) != img.pixel(0, 0)) ++diferentes;
        EXPECT_GT(diferentes, 50) << png << " shows nothing";
    }
    std::unique_ptr<robot::Driver> robo;

private:
    int argc_ = 1;
    char nome_[6] = "telas";
    char* argv_[2] = {nome_, nullptr};
    QApplication app_;
};

}  // namespace pedidos_teste
