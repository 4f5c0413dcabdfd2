#pragma once
// The PostgreSQL engine's work on texts, apart from the server: the statement's bind
// marks, the schema files' DDL, the server's errors as Oracle's, and dates and numbers
// as the server writes and reads them.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Engine.h"

namespace db::pg {

// What a statement does, told by its first words.
enum class Kind { Query, Dml, Ddl, Block, LockTable, Commit, Rollback, Session, NoOp, Other };
Kind KindOf(std::string_view sql);

// The statement with its binds as $1, $2... (":NAME" and ":1" outside literals, quoted
// names, comments and dollar quotes; "::" casts left alone), the bind each stands for (a
// name used twice is one parameter), and each session-private table written with its
// schema ("KORVA.CLAUSULA_IN") turned to this session's own (pg_temp.CLAUSULA_IN).
struct Marked {
    std::string text;
    std::vector<std::string> params;  // upper case, without the colon
};
Marked MarkBinds(std::string_view text, const std::set<std::string>& privateTables = {});

// One statement of the schema files in PostgreSQL's words: VARCHAR2(n) is varchar(n) in
// binary order, NUMBER(p,s) numeric(p,s), DATE timestamp(0), CLOB text, BLOB bytea,
// DEFAULT SYSDATE the session's SYSDATE, sequences native, index names without their
// schema; a session-private table becomes the text each session creates for itself.
struct Ddl {
    std::string text;           // what runs (empty for a session-private table)
    std::string schema;         // upper case; the server schema it needs
    std::string object;         // "SCHEMA.NAME", upper case
    bool privateTable = false;  // CREATE GLOBAL TEMPORARY TABLE
    std::string sessionText;    // its CREATE TEMP TABLE, for each session
};
Ddl MapDdl(std::string_view oracleDdl);

// The server's error ("23505", its message and the fields it names) as Oracle's.
struct ServerError {
    std::string sqlstate;
    std::string message;
    std::string detail;
    std::string schema, table, column, constraint;
};
EngineError OraFromServer(const ServerError& e, const std::string& oracleSql, Kind kind);

// Day numbers (1899-12-30 = 0) and the server's "YYYY-MM-DD HH24:MI:SS" (ISO DateStyle).
std::string TimestampText(double dayNumber);
std::optional<double> ParseTimestamp(std::string_view text);

// A number as a bind's text: its 15 significant digits, never a binary double's tail.
std::string NumberText(double value);

}  // namespace db::pg
