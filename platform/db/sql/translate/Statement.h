#pragma once
// The statement's structure as the passes read it: its query blocks and their
// clauses, the items of a FROM, the table a DML statement writes and the columns
// and values of an INSERT. Positions are token indexes into the list as it stands.
#include <optional>
#include <string>
#include <vector>

#include "platform/db/sql/translate/Common.h"

namespace db::sql::translate {

// A query block: a SELECT and the positions of its clauses at its own depth.
struct Block {
    size_t select = 0, from = 0, where = 0, group = 0, having = 0, order = 0, end = 0;
    bool compound = false;  // a set operator follows or precedes at the same depth
};

bool IsSetOp(const Token& t);
Block ScanBlock(const Tokens& t, size_t select);
// End of the clause starting at `at` (the next clause keyword or the block end).
size_t ClauseEnd(const Block& b, size_t at);
std::vector<size_t> SelectPositions(const Tokens& t);
// The first token of the select list (past DISTINCT, ALL and, when `unique`, UNIQUE).
size_t SelectListStart(const Tokens& t, size_t select, bool unique = true);
// The select list's items, [list start, FROM or the block's end) split at its commas.
Ranges SelectItems(const Tokens& t, const Block& b, bool unique = true);

// A select item [from, to) that ends in an alias ("x AS a", "x a").
bool HasAlias(const Tokens& t, size_t from, size_t to);
// One past an item's expression: its alias (and AS) left out.
size_t WithoutAlias(const Tokens& t, size_t from, size_t to);
// NAME, Q.NAME, S.T.NAME or Q.*.
bool IsPlainColumn(const Tokens& t, size_t from, size_t to);

struct FromItem {
    size_t a, e;
    std::vector<std::string> names;  // upper-case names that qualify its columns
    std::string table;               // catalog key when it is a plain table
};

FromItem DescribeFromItem(const Tokens& t, size_t a, size_t e);
// The FROM items of a block in order; items may be "A LEFT JOIN B ON ...".
std::vector<FromItem> FromItems(const Tokens& t, const Block& b);
// The item a qualifier names, -1 when none.
int ItemFor(const std::vector<FromItem>& items, const std::string& name);

// The table a statement writes, from its name tokens at i (folded or not); i moves past them.
std::string WrittenTable(const Tokens& t, size_t& i);
// The target table of an UPDATE, DELETE or INSERT.
std::string DmlTable(const Tokens& t);

// UPDATE table SET column = value, ...: each value with the column it goes into
// ("(a, b) = (SELECT ...)" names no one column and is left out). Read once, by the
// passes that give a value its column's type.
struct Assignment {
    size_t column;  // the column's token; "=" follows it
    Range value;
};
struct UpdateShape {
    std::string table;
    std::vector<Assignment> assignments;
};

// Empty when the statement is no UPDATE of a named table or has no SET.
std::optional<UpdateShape> ReadUpdate(const Tokens& t);

// INSERT INTO table [alias] [(columns)] VALUES (values) | query: each value with the
// column it goes into. Read once, by the passes that give a value its column's type.
struct InsertShape {
    std::string table;
    std::vector<std::string> columns;  // the listed ones, or the table's own in order
    Ranges values;                     // [a, e) of each value, an alias of a query's item left out
    size_t valuesAt = 0;               // VALUES, or the query's SELECT
    bool queryInParentheses = false;   // "INSERT INTO T (SELECT ...)": no column list
};

// Empty when the statement is no INSERT, its query is compound or the counts differ.
std::optional<InsertShape> ReadInsert(const Tokens& t, const Catalog& catalog);

}  // namespace db::sql::translate
