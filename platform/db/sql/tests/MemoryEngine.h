#pragma once
// The engine the dialect tests run on: a private in-memory database whose stored
// routines are the test's own.
#include <memory>

#include "platform/db/sql/SqliteEngine.h"

namespace sqltest {

inline std::unique_ptr<db::Engine> OpenMemoryEngine(db::RoutineRegistry& routines, db::EngineOptions options = {}) {
    options.routines = &routines;
    return db::OpenSqliteEngine(":memory:", options);
}

}  // namespace sqltest
