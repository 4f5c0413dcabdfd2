#include "testing/ui/Robot.h"

#include <gtest/gtest.h>

namespace uitest {

Robot::~Robot() {
    for (const std::string& unmet : Unmet()) ADD_FAILURE() << unmet;
}

// Recorded too, so a script played through the robot stops at the step that failed.
void Robot::Fail(const std::string& message) {
    robot::Driver::Fail(message);
    ADD_FAILURE() << message;
}

}  // namespace uitest
