#pragma once
// A window's search after the shared dialog it showed was freed by someone else (the robot
// freeing the windows a test left open, a window that owned it): the module's variable must
// be cleared with the dialog, and the next search must make and show a new one rather than
// reach the freed one.
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/Application.h"
#include "testing/ui/Robot.h"

namespace dialogs_teste {

template <class T>
void PesquisaDepoisDeLiberada(uitest::Robot& robot, T*& variavel, const char* classe,
                              const std::function<void()>& pesquisa) {
    ui::Form* mostrado = nullptr;
    const auto cancela = [&](ui::Form& f) {
        mostrado = &f;
        robot.Click(robot.Get(f, "B_Cancela"));
    };
    robot.OnModal(classe, cancela);
    pesquisa();
    ASSERT_NE(mostrado, nullptr) << "the search showed no dialog";
    ASSERT_EQ(mostrado, static_cast<ui::Form*>(variavel)) << "the search showed the module's dialog";
    ui::Free(mostrado);
    ASSERT_EQ(variavel, nullptr) << "the freed dialog is still the module's";
    mostrado = nullptr;
    robot.OnModal(classe, cancela);
    pesquisa();
    ASSERT_NE(mostrado, nullptr) << "the search after the dialog was freed showed none";
    EXPECT_EQ(mostrado, static_cast<ui::Form*>(variavel));
}

}  // namespace dialogs_teste
