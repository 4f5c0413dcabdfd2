#pragma once
// The demo of the given options, written once per test program and handed to each test as
// its own copy: every test of these files reads the same small demo, and writing it is most
// of their time (seconds each under the sanitizers). A test that checks the writing itself
// (the same seed gives the same rows) writes its own instead.
#include <memory>

#include "database/demo/DemoDatabase.h"
#include "platform/db/Engine.h"

namespace demo_tests {

std::unique_ptr<db::Engine> DemoCopiado(const demo::Options& options);

}  // namespace demo_tests
