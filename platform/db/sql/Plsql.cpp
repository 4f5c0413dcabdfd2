#include "platform/db/sql/SqliteEngineImpl.h"

namespace db::sql {

ExecResult RunBlock(SqliteEngine&, std::string_view oracle, Binds&) {
  Untranslatable(oracle, 0, "PL/SQL blocks are not supported yet");
}

}  // namespace db::sql
