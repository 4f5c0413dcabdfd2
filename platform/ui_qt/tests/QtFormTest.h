#pragma once
// The fixture of the windowed tests that build one form of their own: errors of the
// dispatched actions collected in `errors`, the form freed and its widgets gone after
// each test.
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui_qt/QtRenderer.h"
#include "platform/ui_qt/tests/QtTestSupport.h"

namespace qt_test {

class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Application->OnException = [this](ui::Component*, const std::exception& e) { errors.push_back(e.what()); };
    }
    void TearDown() override {
        if (form) ui::FreeAndNil(form);
        Pump();
        ui::Application->OnException = nullptr;
    }
    ui::Form* NewForm(const char* name, int width, int height) {
        form = ui::CreateForm<ui::Form>(nullptr);
        form->SetName(name);
        form->SetBounds(0, 0, width, height);
        return form;
    }
    // The form shown and made the active window, as a user's click would find it.
    void ShowAndActivate() {
        form->Show();
        QWidget* w = ui_qt::Current()->WidgetFor(*form);
        ASSERT_NE(w, nullptr);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        Pump();
    }

    ui::Form* form = nullptr;
    std::vector<std::string> errors;
};

}  // namespace qt_test
