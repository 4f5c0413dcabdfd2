// One QApplication for the whole test binary, on the offscreen platform unless
// the environment names another, with the renderer installed.
#include <QApplication>

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/ui_qt/QtUi.h"

namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "korva_ui_qt_tests";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
        ASSERT_TRUE(ui_qt::Install());
    }
    void TearDown() override {
        ui_qt::Uninstall();
        delete app_;
    }

private:
    QApplication* app_ = nullptr;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
