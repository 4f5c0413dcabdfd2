#pragma once
// Oracle statement text → the SQLite text that has its meaning on our engine.
// Stages: tokenize (comments kept) → classify → named rewrite passes → generate.
// What cannot be translated raises EngineError with the position in the Oracle text.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Engine.h"
#include "platform/db/Routines.h"
#include "platform/db/sql/Tokenizer.h"

namespace db::sql {

// What name resolution and result typing need to know about the database.
class Catalog {
public:
    virtual ~Catalog() = default;
    virtual bool IsRoutine(std::string_view upperName) const = 0;
    virtual bool IsTableFunction(std::string_view upperName) const = 0;
    virtual FieldType RoutineResult(std::string_view upperName) const = 0;
    // Declared type ("VARCHAR2(40)", "DATE") of TABLE.COLUMN (upper case, "SCHEMA.TABLE"); empty when unknown.
    virtual std::string ColumnType(std::string_view table, std::string_view column) const = 0;
    // A routine's declaration (parameter names, defaults): calls with named arguments
    // are put in declaration order. Null when unknown.
    virtual std::shared_ptr<const Routine> Declaration(std::string_view upperName) const {
        (void)upperName;
        return nullptr;
    }
    // The table's column names in declaration order (upper case); empty when unknown.
    virtual std::vector<std::string> Columns(std::string_view table) const {
        (void)table;
        return {};
    }
    // The single-column integer key the table keeps as SQLite's row key (upper case);
    // empty when it has none. Its written values are checked before SQLite sees them.
    virtual std::string RowKey(std::string_view table) const {
        (void)table;
        return {};
    }
};

enum class StatementKind {
    Query,      // SELECT / WITH
    Dml,        // INSERT, UPDATE, DELETE
    Ddl,        // CREATE / DROP / ALTER of tables, views, indexes
    Sequence,   // CREATE / DROP SEQUENCE: kept in the engine's sequence table
    TempTable,  // CREATE GLOBAL TEMPORARY TABLE: recreated on every connection
    Block,      // BEGIN / DECLARE ... END
    LockTable,  // LOCK TABLE ... IN ... MODE
    Commit,
    Rollback,
    NoOp,     // SET ROLE, and the like: accepted, no effect
    Session,  // ALTER SESSION SET NLS_...: the session's own settings
};

struct Translation {
    StatementKind kind = StatementKind::Query;
    std::string text;                    // SQLite text (Query, Dml, Ddl, TempTable)
    std::vector<std::string> params;     // name of ?1, ?2, ...: bind names; "$NAME" for block locals
    std::vector<FieldType> columnTypes;  // per result column, Unknown where the engine must look
    // Per result column typed by a bind's declared type when the statement runs:
    // "=NAME" the bind's type, "-NAME" a date minus the bind (days when it is a date).
    std::vector<std::string> columnBinds;
    std::vector<std::string> after;     // further SQLite statements run after text (DDL side tables)
    std::vector<std::string> routines;  // routine names the text calls
    std::vector<std::string> tables;    // LOCK TABLE targets, DDL object name
    // Sequence DDL
    std::string sequence;
    std::int64_t start = 1, increment = 1;
    std::optional<std::int64_t> maxValue, minValue;  // none: past any number handed out
    bool cycle = false;
    bool drop = false;
    // ALTER SESSION SET name = 'value'
    std::vector<std::pair<std::string, std::string>> settings;
    // PostgreSQL: calls of routine stand-ins that have only a C++ body, with binds,
    // block locals and literals for arguments. The server cannot call them, so the
    // engine runs each before the statement and sends its value as parameter `param`.
    struct ClientCall {
        std::string routine;  // upper case
        std::string param;
        struct Arg {
            std::string bind;  // a bind's name ("$NAME" for a local), or empty: `value`
            Value value;
        };
        std::vector<Arg> args;
    };
    std::vector<ClientCall> calls;
    // PostgreSQL: the declared type of each block local among `params` that has one
    // (its value is sent as that type: a date's day number as a timestamp).
    std::map<std::string, FieldType> localTypes;
};

// The engine a translation is for: it decides the spellings the passes emit and which
// passes run. SQLite's text emulates Oracle with the engine's own ORA_ functions;
// PostgreSQL's leans on the server (orafce, native sequences and MERGE) and on the
// support functions `PostgresSupportSql()` creates.
enum class Target { Sqlite, Postgres };

struct TranslateOptions {
    Target target = Target::Sqlite;
    // Names that are PL/SQL locals in the enclosing block; they become binds "$NAME".
    // A record field REG.COL becomes "$REG.COL".
    const std::set<std::string>* locals = nullptr;
    const std::set<std::string>* records = nullptr;
    // The declared type of the locals that have one (NUMBER, VARCHAR2, DATE...): such a
    // local reads as an expression of that type, so Oracle's implicit conversions apply.
    const std::map<std::string, FieldType>* localTypes = nullptr;
    // PostgreSQL: binds named here are the n-th of these ($n), a function's own parameters.
    const std::vector<std::string>* parameters = nullptr;
};

// One whole statement (no trailing ';' needed; one is accepted).
Translation Translate(std::string_view oracle, const Catalog& catalog, const TranslateOptions& options = {});
// The same, over tokens already cut out of a block (End-terminated).
Translation TranslateTokens(Tokens tokens, std::string_view source, const Catalog& catalog,
                            const TranslateOptions& options = {});

// Oracle text for PostgreSQL: binds become $1, $2... named by `params` in that order
// (a name given twice is one parameter). Queries, DML and DDL carry `text`; so do
// sequence DDL (native sequences), temporary tables and LOCK TABLE (kind as for SQLite).
// Blocks are left to the block executor (kind Block, no text).
Translation TranslateForPostgres(std::string_view oracle, const Catalog& catalog);
// The statements that prepare a PostgreSQL database for translated text, run once per
// database and safe to run again: orafce, the KORVA schemas and the support schema
// `korva_ora` (functions and operators). Each element is one statement.
const std::vector<std::string>& PostgresSupportSql();
// The statement that makes a routine written as one query (`Routine::query`) a SQL
// function of the server under `PostgresRoutineName`, its parameters in order; a text
// result is never '' (NULL, as in Oracle). Empty for a routine without a query.
std::string PostgresFunctionSql(const Routine& routine, const Catalog& catalog);
// The server's name of a routine stand-in: "S.PKG.F" → S."PKG.F", "S.F" → S."F", so
// package members live in their schema under their Oracle name.
std::string PostgresRoutineName(std::string_view upperName);
// The search path a session sets so the support schema and orafce's Oracle spellings
// come before PostgreSQL's own.
inline constexpr const char* kPostgresSearchPath = "korva_ora, oracle, pg_catalog, public";

// "KORVA_VEN" and the other KORVA* schemas that fold into the single database.
// The field type of a declared column type (VARCHAR2(40), NUMBER(15,2), DATE);
// `info`, when given, takes the size, precision and scale.
FieldType DeclaredType(std::string_view declared, ColumnInfo* info = nullptr);

bool IsSchemaName(std::string_view word);
// "KORVA_VEN.ROMANEIO" for table names written with or without the schema.
std::string TableKey(const std::vector<std::string>& parts);

// How deep parentheses and CASE may nest in a statement, and blocks in a block:
// deeper text is refused with an error long before the stack would run out
// (SQLite's own parser gives up at about this depth too).
inline constexpr size_t kMaxNesting = 100;

// Matching parenthesis (or CASE/END) helpers over tokens.
size_t MatchParen(const Tokens& t, size_t open);

// There is no second database: a name@LINK (tables, sequences, routines) is ORA-02019.
void RejectDatabaseLinks(const Tokens& t, std::string_view source);

[[noreturn]] void Untranslatable(std::string_view source, int position, const std::string& why);

// The Oracle error of a statement the engine could not parse, reported at the token `near`
// (as the engine's text spells it): a name, number or text right after a whole operand is
// words left over, ORA-00933 (ORA-00923 in a select list, which wants its FROM); anything
// else ORA-00900 with the engine's `message`.
EngineError SyntaxError(std::string_view oracle, std::string_view near, const std::string& message);

// How a construct the engine does not emulate is refused (ORA-06550), before its name.
inline constexpr const char* kNotSupported = "construct not supported by the embedded engine: ";

}  // namespace db::sql
