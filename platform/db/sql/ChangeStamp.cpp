// The embedded engine's change stamp: what tells a caller holding rows read on this
// connection whether the database and the session still are as they were then.
#include <cstring>
#include <functional>
#include <string>

#include "platform/db/sql/SqliteEngineImpl.h"

namespace db::sql {

namespace {

void AddValue(std::string& out, const Value& v) {
    if (v.IsNull()) out += 'N';
    else if (v.IsInteger()) out += 'I' + std::to_string(v.Integer());
    else if (v.IsFloat()) {
        const double d = v.Float();
        std::uint64_t bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        out += 'F' + std::to_string(bits);
    }
    else if (v.IsText()) out += 'T' + std::to_string(v.Text().size()) + ':' + v.Text();
    else out += 'B' + std::string(v.Bytes().begin(), v.Bytes().end());
    out += '\x1f';
}

// Everything of the session a statement could read (the user, the company, the NLS
// settings, the packages' variables), as one hash.
std::uint64_t SessionHash(const SessionState& s, const SessionData& d) {
    std::string text = s.User() + '\x1f' + std::to_string(s.Uid()) + '\x1f';
    AddValue(text, s.Company());
    text += s.Replication() ? '1' : '0';
    const NlsSettings& nls = s.Nls();
    text += nls.dateFormat + '\x1f' + nls.decimalSeparator + nls.groupSeparator + nls.dateLanguage + '\x1f' +
            nls.timeZone + '\x1f';
    for (auto& [name, value] : d.vars) {
        text += name + '=';
        AddValue(text, value);
    }
    return std::hash<std::string>{}(text);
}

}  // namespace

// Unknown inside a transaction: what it read may still be rolled back without SQLite
// counting a change. Outside one, SQLite counts every row this connection writes
// (total changes, temporary tables included, also rows later rolled back) and every
// commit of any other connection to the file (data_version); the connection's own count
// adds what SQLite does not see.
ChangeStamp SqliteEngine::Stamp() {
    ChangeStamp stamp;
    if (inTransaction_ || depth_ > 0 || !sqlite3_get_autocommit(db_) || !host_.connection) return stamp;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA main.data_version", -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return stamp;
    }
    const bool read = sqlite3_step(st) == SQLITE_ROW;
    const std::uint64_t dataVersion = read ? std::uint64_t(sqlite3_column_int64(st, 0)) : 0;
    sqlite3_finalize(st);
    if (!read) return stamp;
    const ConnectionState& c = *host_.connection;
    stamp.parts = {c.serial,
                   dataVersion,
                   std::uint64_t(sqlite3_total_changes64(db_)),
                   c.changes,
                   registry_->Version(),
                   SessionHash(session_, c.session)};
    stamp.known = true;
    return stamp;
}

}  // namespace db::sql
