#pragma once
// The headless robot for window tests: the robot's core (testing/robot/Driver.h)
// with every failure a GoogleTest failure, and the test's windows freed at its end.
//
//   uitest::Robot robot;
//   robot.OnModal("TF_PesquisaGlobal5", [&](ui::Form& f) {
//       robot.Type(robot.Get<ui::Edit>(f, "Word_Search"), "FRIGO");
//       robot.Click(robot.Get(f, "B_OK"));
//   });
//   robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
//   robot.Click(robot.Get(*F_Cadastro, "B_Exclui"));
//
// A dialog nobody expected, a modal form with no script, an answer the dialog does
// not offer and an expectation left unmet are test failures that quote the text.

#include <string>

#include "testing/robot/Driver.h"

namespace uitest {

class Robot : public robot::Driver {
public:
    Robot() = default;
    ~Robot() override;
    void Fail(const std::string& message) override;
};

}  // namespace uitest
