#pragma once
// The check a condition typed by a user passes before a window puts it into a
// query: one boolean condition over the query's own columns, calling only the
// plain value functions the engine's function table allows in a free filter.
// Statement separators, comments, binds, sub-queries, other tables and database
// links are refused, so a typed text can narrow the rows but never change what
// the statement does. The engine reads the text; the caller words the reason.
#include <string>
#include <string_view>
#include <vector>

namespace db {

struct FreeConditionFault {
    enum Kind {
        None,
        Unreadable,  // the engine cannot read or translate it; `text` is the engine's message
        Comment,
        Bind,
        Separator,      // a ';'
        Parentheses,    // unbalanced
        DatabaseLink,   // '@'
        UnknownColumn,  // `text` as written (a quoted name keeps its quotes)
        QualifiedName,  // a quoted name followed by '.'; `text` without quotes
        Function,       // a call of anything else than an allowed function; `text` as written
        Table,          // a qualifier other than the query's alias; `text` as written
    };
    Kind kind = None;
    std::string text;
};

// `columns` are the query's field names; `alias` is the name the wrapped query has.
FreeConditionFault CheckFreeCondition(std::string_view condition, const std::vector<std::string>& columns,
                                      std::string_view alias);

}  // namespace db
