/*
 * Keeps a separate statement text for each kind of row change, and scans a text left to right to
 * tell whether it holds anything to run.
 */
#include "platform/db/UpdateSQL.h"

#include <cctype>

namespace db {

UpdateSQL::UpdateSQL()
    : modify_(std::make_unique<core::StringList>()), insert_(std::make_unique<core::StringList>()),
      delete_(std::make_unique<core::StringList>()) {}

UpdateSQL::~UpdateSQL() = default;

core::StringList& UpdateSQL::SQL(UpdateKind kind) {
    switch (kind) {
        case UpdateKind::Modify: return *modify_;
        case UpdateKind::Insert: return *insert_;
        default: return *delete_;
    }
}

bool IsEmptyStatement(std::string_view sql) {
    size_t i = 0;
    while (i < sql.size()) {
        if (std::isspace(static_cast<unsigned char>(sql[i])) || sql[i] == ';') {
            ++i;
            continue;
        }
        if (sql.compare(i, 2, "/*") == 0) {
            size_t e = sql.find("*/", i + 2);
            if (e == std::string_view::npos) return true;
            i = e + 2;
            continue;
        }
        if (sql.compare(i, 2, "--") == 0) {
            size_t e = sql.find('\n', i);
            if (e == std::string_view::npos) return true;
            i = e + 1;
            continue;
        }
        return false;
    }
    return true;
}

}  // namespace db
