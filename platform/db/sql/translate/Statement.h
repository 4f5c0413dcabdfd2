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

// Past a WITH clause at i ("WITH a AS (...), b (x, y) AS (...)"): the main query's
// first token. i itself when it is no WITH.
size_t SkipWith(const Tokens& t, size_t i);
// A query whose columns are its select items one by one: t[select] is SELECT, no set
// operator and no star. `values` takes each item, its alias left out.
bool PlainQuery(const Tokens& t, size_t select, Ranges& values);

// The query of "WITH "ORA$ROWS" (...) AS (query)" at `with`, which the row-sources pass
// makes: its branches' items (aliases left out), one list per branch. Empty for any other token.
std::vector<Ranges> RowsQueryBranches(const Tokens& t, size_t with);

// UPDATE table SET column = value, ...: each value with the column it goes into; for
// "(a, b) = (SELECT x, y ...)" x goes into a and y into b (the row-sources pass has
// made that query a plain one). Read by the passes that give a value its column's type.
struct Assignment {
    size_t column;  // the column's token
    Range value;
};
struct UpdateShape {
    std::string table;
    std::vector<Assignment> assignments;
    std::vector<size_t> rowsQuery;  // for each assignment: where its "(a, b) = (query)" query starts, else 0
    std::vector<Range> rows;        // each "(a, b) = (query)": [its "(", one past the query's ")")
    std::vector<Range> unread;      // SET items of neither shape
};

// Empty when the statement is no UPDATE of a named table or has no SET.
std::optional<UpdateShape> ReadUpdate(const Tokens& t);

// The rows of "VALUES (a, b), (c, d)" at `values`, each split at its commas, and one past them.
std::vector<Ranges> ValuesRows(const Tokens& t, size_t values, size_t& end);

// INSERT INTO table [alias] [(columns)] VALUES (values) | query: each value with the
// column it goes into. Read by the passes that give a value its column's type.
struct InsertShape {
    std::string table;
    std::vector<std::string> columns;  // the listed ones, or the table's own in order
    // [a, e) of each value, an alias of a query's item left out; VALUES of several rows
    // (SQLite's "VALUES (1, 2), (3, 4)", which fixtures write) one row after the other,
    // value n going into columns[n % columns.size()].
    Ranges values;
    size_t source = 0;    // where the rows come from: VALUES, or the query's first token
    size_t valuesAt = 0;  // VALUES, or the query's main SELECT
};

// The table, the columns and where the rows come from, whatever the rows' shape; empty
// when the statement is no INSERT INTO.
std::optional<InsertShape> ReadInsertTarget(const Tokens& t, const Catalog& catalog);
// Also the values: empty when the rows are neither VALUES nor a plain query (the
// row-sources pass makes every query one) or the counts differ.
std::optional<InsertShape> ReadInsert(const Tokens& t, const Catalog& catalog);

}  // namespace db::sql::translate
