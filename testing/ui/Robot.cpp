#include "testing/ui/Robot.h"

#include <gtest/gtest.h>

namespace uitest {

Robot::~Robot() {
    for (const std::string& unmet : Unmet()) ADD_FAILURE() << unmet;
}

void Robot::Fail(const std::string& message) { ADD_FAILURE() << message; }

}  // namespace uitest
