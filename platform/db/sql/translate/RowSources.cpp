// Pass "row-sources". Oracle converts every value a statement writes to its column's
// type, whatever the shape of the rows: VALUES, a query, a query with WITH, a UNION of
// queries, SELECT *. The passes that convert (implicit-conversions, number-columns)
// wrap each column's value where it is written, so they need one expression per
// column: a VALUES list, or the items of one plain SELECT. A query of another shape
// is put in a WITH of its own whose columns are named by position and read back by a
// plain SELECT:
//
//   INSERT INTO T (A, B) WITH "ORA$ROWS" ("C1", "C2") AS (query) SELECT "C1", "C2" FROM "ORA$ROWS"
//
// The query's set operators then work on its rows as the query made them, and the
// conversion comes after, as on Oracle (a UNION of 1.001 and 1.002 into NUMBER(15,2)
// is two rows of 1). UPDATE ... SET (A, B) = (query) gets the same treatment inside
// its parentheses. A written statement whose values cannot be read fails here
// rather than storing them unconverted.
#include "platform/db/sql/translate/Passes.h"
#include "platform/db/sql/translate/Types.h"

#include "platform/core/Text.h"

namespace db::sql::translate {

namespace {

// "WITH "ORA$ROWS" ("C1", ... "Cn") AS (" and ") SELECT "C1", ... "Cn" FROM "ORA$ROWS"".
std::pair<Tokens, Tokens> RowsQuery(size_t columns, const std::string& before) {
    Tokens open{W("WITH", before), Q("ORA$ROWS"), O("(", " ")};
    Tokens close{O(")"), W("SELECT")};
    for (size_t n = 1; n <= columns; ++n) {
        std::string name = "C" + std::to_string(n);
        if (n > 1) open.push_back(O(",")), close.push_back(O(","));
        open.push_back(Q(name, n > 1 ? " " : ""));
        close.push_back(Q(name));
    }
    open.insert(open.end(), {O(")"), W("AS"), O("(", " ")});
    close.insert(close.end(), {W("FROM"), Q("ORA$ROWS")});
    return {std::move(open), std::move(close)};
}

[[noreturn]] void WrongCount(size_t values, size_t columns, const Token& at, const Context& c) {
    if (values > columns) throw Ora(913, "too many values", std::string(c.source), at.pos);
    throw Ora(947, "not enough values", std::string(c.source), at.pos);
}

[[noreturn]] void Unreadable(const Token& at, const Context& c, const std::string& what) {
    Untranslatable(c.source, at.pos, "construct not supported by the embedded engine: " + what);
}

// The query [from, to) (to: its end, or its closing parenthesis) gives `columns`
// values: left alone when plain, else put in the positional WITH. Its count is
// checked when the translator can tell it.
void NormalizeQuery(Tokens& t, size_t from, size_t to, size_t columns, Context& c, Edits& edits) {
    Ranges values;
    size_t main = SkipWith(t, from);
    if (PlainQuery(t, main, values) && ScanBlock(t, main).end == to) {
        if (values.size() != columns) WrongCount(values.size(), columns, t[main], c);
        return;
    }
    size_t select = main;
    while (t[select].IsOp("(")) ++select;
    if (!t[select].IsWord("SELECT")) Unreadable(t[from], c, "rows written from this query");
    ColumnList made;
    if (BlockColumns(t, select, ScopeAt(t, select, c.catalog), c.catalog, made) && made.size() != columns)
        WrongCount(made.size(), columns, t[select], c);
    auto [open, close] = RowsQuery(columns, t[from].before);
    t[from].before = " ";
    edits.Insert(from, std::move(open));
    edits.Insert(to, std::move(close));
}

void InsertRows(Tokens& t, Context& c) {
    auto insert = ReadInsertTarget(t, c.catalog);
    if (!insert) {
        // INSERT ALL / INSERT FIRST and the like write rows this engine cannot follow.
        if (t[0].IsWord("INSERT")) Unreadable(t[1], c, "INSERT " + core::UpperCase(t[1].text));
        return;
    }
    // An unknown table or column is SQLite's to report (ORA-00942 / ORA-00904).
    if (insert->columns.empty()) return;
    size_t src = insert->source, end = src;
    while (!IsEnd(t[end])) ++end;
    if (t[src].IsWord("VALUES")) {
        size_t after;
        auto rows = ValuesRows(t, src, after);
        if (rows.empty() || after != end) Unreadable(t[src], c, "VALUES with more after it");
        for (const Ranges& row : rows)
            if (row.size() != insert->columns.size()) WrongCount(row.size(), insert->columns.size(), t[src], c);
        if (!ReadInsert(t, c.catalog)) Unreadable(t[src], c, "VALUES of this shape");
        return;
    }
    // "INSERT INTO T (SELECT ...)": the parentheses around the whole query go.
    if (t[src].IsOp("(") && MatchParen(t, src) == end - 1) {
        t[src + 1].before = t[src].before + t[src + 1].before;
        t.erase(t.begin() + static_cast<std::ptrdiff_t>(end - 1));
        t.erase(t.begin() + static_cast<std::ptrdiff_t>(src));
        end -= 2;
    }
    Edits edits;
    NormalizeQuery(t, src, end, insert->columns.size(), c, edits);
    edits.Apply(t);
    // What the converting passes read must now be there, one value per column.
    if (!ReadInsert(t, c.catalog)) Unreadable(t[src], c, "rows written from this query");
}

void UpdateRows(Tokens& t, Context& c) {
    auto update = ReadUpdate(t);
    if (!update) return;
    if (!update->unread.empty()) Unreadable(t[update->unread[0].first], c, "SET item of this shape");
    Edits edits;
    for (auto [a, e] : update->rows) {
        size_t close = MatchParen(t, a), open = close + 2, end = MatchParen(t, open);
        if (end + 1 != e) Unreadable(t[a], c, "SET (columns) = with more after the query");
        NormalizeQuery(t, open + 1, end, Split(t, a + 1, close, ",").size(), c, edits);
    }
    edits.Apply(t);
}

}  // namespace

void RowSources(Tokens& t, Context& c) {
    if (t[0].IsWord("INSERT")) InsertRows(t, c);
    else if (t[0].IsWord("UPDATE")) UpdateRows(t, c);
}

}  // namespace db::sql::translate
