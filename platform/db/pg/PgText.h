#pragma once
// The PostgreSQL engine's work on texts, apart from the server: session-private table
// names, what a CREATE makes, column types and the server's errors in Oracle's words,
// and dates and numbers as the server writes and reads them. (The statements themselves
// are the translator's: sql::TranslateForPostgres.)
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/db/Engine.h"

namespace db::pg {

// Each session-private table named with its schema ("KORVA.CLAUSULA_IN") in a statement
// for the server, outside literals, quoted names and comments, turned to this session's
// own (pg_temp.CLAUSULA_IN): the server keeps temporary tables apart from the schemas.
std::string LocalTables(std::string_view text, const std::set<std::string>& privateTables);

// The object a CREATE makes: its schema and "SCHEMA.NAME" (upper case), and whether it
// is a session-private table (CREATE GLOBAL TEMPORARY TABLE). Empty for other statements.
struct DdlObject {
    std::string schema;
    std::string object;
    bool privateTable = false;
};
DdlObject ObjectOf(std::string_view oracleDdl);

// A column's type as the server writes it (format_type: "character varying(40)",
// "numeric(15,2)", "timestamp(0) without time zone") in the schema files' words
// ("VARCHAR2(40)", "NUMBER(15,2)", "DATE"), for the translator's catalogue.
std::string OracleType(std::string_view serverType);

// The server's error ("23505", its message and the fields it names) as Oracle's.
struct ServerError {
    std::string sqlstate;
    std::string message;
    std::string detail;
    std::string schema, table, column, constraint;
};
EngineError OraFromServer(const ServerError& e, const std::string& oracleSql);

// Day numbers (1899-12-30 = 0) and the server's "YYYY-MM-DD HH24:MI:SS" (ISO DateStyle).
std::string TimestampText(double dayNumber);
std::optional<double> ParseTimestamp(std::string_view text);

// A number as a bind's text: its 15 significant digits, never a binary double's tail.
std::string NumberText(double value);

}  // namespace db::pg
