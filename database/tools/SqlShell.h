#pragma once
// The SQL shell's parts: a script cut into statements and blocks as SQL*Plus cuts it,
// each run through the engine, rows printed as tab-separated text under a header of
// column names and field types, errors reported with their ORA text and the line the
// statement began on, the script going on with the next statement.
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Engine.h"

namespace database::tools {

// One statement or block of a script, without the ';' or '/' that ended it.
struct ScriptStatement {
    std::string text;
    int line = 0;  // where it began, from 1
};

// Cuts a script given line by line: a statement ends at a ';' outside literals, quoted
// names and comments; a block (DECLARE, BEGIN, CREATE PROCEDURE...) only at a line
// holding just '/', which ends a pending statement too. Ready statements are handed
// to `ready` as soon as they end, so an interactive session runs each at once.
class ScriptReader {
public:
    explicit ScriptReader(std::function<void(const ScriptStatement&)> ready) : ready_(std::move(ready)) {}
    void AddLine(std::string_view line);
    // The end of the script: what is pending runs as if it had been ended.
    void Finish();

private:
    void Emit();

    std::function<void(const ScriptStatement&)> ready_;
    std::string pending_;
    int line_ = 0;
    int startLine_ = 0;
    bool started_ = false;
    char quote_ = 0;  // '\'' or '"' while inside one
    bool blockComment_ = false;
    bool lineComment_ = false;
};

// The text a value is printed as: dates by their column type (dd/mm/yyyy, with the
// time for DATE columns that may hold one), numbers with the session's decimal
// separator, tabs, line breaks and backslashes escaped; NULL is empty.
std::string ShellText(const db::Value& value, const db::ColumnInfo& column, char decimalSeparator);
// "String(40)", "Float(15,2)", "Integer(10)", "DateTime"...
std::string ShellType(const db::ColumnInfo& column);

// Runs every statement of the script on the engine: rows to `out`, a DML statement's
// count of rows to `out`, errors to `err`. EXIT or QUIT ends the script. The number
// of statements that failed.
int RunScript(db::Engine& engine, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace database::tools
