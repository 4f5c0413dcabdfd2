#pragma once
// Everything the engine knows about one SQL function, in one table
// (`SqlFunctions()`, in Functions.cpp): what is registered on a connection, the
// type its result column reports, how the translator treats its arguments, and
// whether a user's free filter may call it. Aggregates and the SQLite built-ins
// the system's SQL uses (MAX, COUNT, LENGTH, COALESCE...) are there without a body;
// SUM and AVG are the engine's own aggregates, which add amounts as exact decimals.
#include <span>
#include <string_view>

#include "platform/db/Value.h"

struct sqlite3_context;
struct sqlite3_value;

namespace db::sql {

// How the type of the result column follows from the arguments.
enum class ResultRule {
    Fixed,          // always `type`
    FirstArg,       // the first argument's type, else the second's, else `type`
    SecondArg,      // the second argument's (NVL2)
    DecodeResults,  // the first typed result argument of a DECODE
    DayOrNumber,    // TRUNC/ROUND: a Date of a date, else the first argument's type, else `type`
    DateOfDate,     // ADD_MONTHS/LAST_DAY: Date of a Date, else DateTime
};

enum SqlFunctionFlag : unsigned {
    kDeterministic = 1,  // may sit in a CHECK constraint (registered innocuous)
    kTakesText = 2,      // a date given as the first argument is text in the session's date format
    kHandsOn = 4,        // returns one of its result arguments as it stands (NVL(:A, 0) is :A)
    kFreeFilter = 8,     // a user's free filter may call it: a plain value function
};

using SqlFunctionBody = void (*)(sqlite3_context*, int, sqlite3_value**);

// The callbacks of an aggregate the engine defines itself (also usable as a window
// function: `value` and `inverse` serve a moving frame).
struct SqlAggregate {
    void (*step)(sqlite3_context*, int, sqlite3_value**);
    void (*final)(sqlite3_context*);
    void (*value)(sqlite3_context*);
    void (*inverse)(sqlite3_context*, int, sqlite3_value**);
};

struct SqlFunction {
    const char* name;
    int minArgs, maxArgs;  // -1: any number
    SqlFunctionBody body;  // null: SQLite's own
    unsigned flags;
    ResultRule result;
    FieldType type;
    const SqlAggregate* aggregate = nullptr;  // an aggregate of our own (SUM, AVG: exact decimals)

    bool Has(SqlFunctionFlag f) const { return (flags & f) != 0; }
    // Whether argument n (0-based) of a call with `count` arguments may be the result.
    bool IsResultArg(size_t n, size_t count) const {
        switch (result) {
            case ResultRule::SecondArg: return n > 0;
            case ResultRule::DecodeResults: return (n >= 2 && n % 2 == 0) || (n + 1 == count && n > 0);
            default: return true;
        }
    }
};

std::span<const SqlFunction> SqlFunctions();
// By upper-case name; null when the engine does not know it.
const SqlFunction* FindSqlFunction(std::string_view upperName);

}  // namespace db::sql
