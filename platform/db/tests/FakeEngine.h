#pragma once
// A stand-in engine for the dataset tests: plain SQLite with Oracle-style column
// types read from the declared types, named binds, and the Oracle transaction rule
// (statements commit on their own unless a transaction was started).
#include <memory>
#include <sqlite3.h>

#include "platform/db/sql/Engine.h"

namespace dbtest {

std::unique_ptr<db::Engine> MakeFakeEngine(sqlite3* handle = nullptr);

}  // namespace dbtest
