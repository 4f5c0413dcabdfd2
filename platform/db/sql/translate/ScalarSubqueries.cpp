// Pass "scalar-subqueries". A subquery used as a value returns at most one row:
// Oracle raises ORA-01427 on a second one, where SQLite takes the first it finds. The
// value goes through the aggregate ORA_ONE_ROW, which raises on the second row, so a
// price looked up by a key that is not unique fails instead of picking a row:
//
//   (SELECT P FROM T WHERE K = 1)        -> (SELECT ORA_ONE_ROW(P) FROM T WHERE K = 1)
//   (SELECT P FROM T GROUP BY P)         -> (SELECT ORA_ONE_ROW("ORA$V1") FROM (SELECT P AS "ORA$V1" ...))
//
// A block that aggregates without GROUP BY, or is limited to one row (ROWNUM = 1),
// returns one row at most and stays as written. Grouped, DISTINCT, windowed, limited
// and compound blocks are read as an inline view, so their own rows are counted.
// With no row the aggregate is NULL, as the subquery is. A row of values, "(a, b) =
// (SELECT x, y ...)", is held to one row the same way.
#include "platform/db/sql/translate/Passes.h"
#include "platform/db/sql/translate/Statement.h"

namespace db::sql::translate {

namespace {

bool IsCallName(const Token& k) { return IsName(k) && !IsReservedWord(k); }

// Within a FROM list: the comma's list starts at FROM.
bool InFromList(const Tokens& t, size_t comma) {
    int depth = 0;
    for (size_t i = comma; i-- > 0;) {
        if (t[i].IsOp(")")) ++depth;
        else if (t[i].IsOp("(")) {
            if (depth-- == 0) return false;
        } else if (depth == 0 && t[i].kind == Tok::Word && IsReservedWord(t[i]) && !t[i].IsWord("AS"))
            return t[i].IsWord("FROM");
    }
    return false;
}

// The "(" at `open` starts a subquery whose value is used: not an IN, EXISTS, ANY or
// ALL list, an inline view, a WITH query or a whole statement in parentheses.
bool IsValueSubquery(const Tokens& t, size_t open) {
    size_t p = open;
    // Grouping parentheses: "((SELECT ...))" is read where the outer one stands.
    while (p > 0 && t[p - 1].IsOp("(") && !(p >= 2 && IsCallName(t[p - 2]))) --p;
    if (p == 0) return false;
    const Token& k = t[p - 1];
    if (k.IsOp(",")) return !InFromList(t, p - 1);
    if (k.IsOp("(")) return true;  // an argument of a call
    if (k.kind == Tok::Op) return !k.IsOp(")") && !k.IsOp(".");
    for (const char* w : {"IN", "EXISTS", "ANY", "SOME", "ALL", "FROM", "JOIN", "AS", "UNION", "INTERSECT", "MINUS",
                          "EXCEPT", "INTO", "TABLE", "USING"})
        if (k.IsWord(w)) return false;
    return k.kind == Tok::Word && IsReservedWord(k);
}

// What decides how the block is held to one row: an aggregate without GROUP BY
// returns one row, as does LIMIT 1; GROUP BY, DISTINCT, windows and LIMIT n return many.
struct BlockKind {
    bool aggregate = false, many = false, one = false;
};

BlockKind Kind(const Tokens& t, const Block& b) {
    BlockKind k;
    if (t[b.select + 1].IsWord("DISTINCT") || t[b.select + 1].IsWord("UNIQUE") || b.group) k.many = true;
    if (b.having) k.aggregate = true;
    size_t list = b.from ? b.from : b.end;
    int depth = 0;
    for (size_t i = b.select + 1; i < b.end; ++i) {
        if (t[i].IsOp("(") && (t[i + 1].IsWord("SELECT") || t[i + 1].IsWord("WITH"))) {
            i = MatchParen(t, i);  // a subquery's aggregates are its own
            if (i == std::string::npos) break;
        } else if (t[i].IsOp("(")) {
            ++depth;
        } else if (t[i].IsOp(")")) {
            --depth;
        } else if (t[i].IsWord("OVER")) {
            k.many = true;
        } else if (depth == 0 && t[i].IsWord("LIMIT")) {
            if (t[i + 1].kind == Tok::Number && t[i + 1].text == "1") k.one = true;
            else k.many = true;
        } else if (i < list && IsAggregateName(t[i]) && t[i + 1].IsOp("(")) {
            k.aggregate = true;
        }
    }
    return k;
}

// The first branch's items named "ORA$V1".. so the view around it can read them: an
// alias is renamed where it stands, an item without one gets AS "ORA$Vn".
bool NameItems(Tokens& t, const Ranges& items, Edits& edits) {
    for (auto [a, e] : items)
        if (a >= e || t[e - 1].IsOp("*")) return false;
    for (size_t n = 0; n < items.size(); ++n) {
        auto [a, e] = items[n];
        std::string name = "ORA$V" + std::to_string(n + 1);
        if (WithoutAlias(t, a, e) != e) t[e - 1].kind = Tok::Quoted, t[e - 1].text = name;
        else edits.Insert(e, {W("AS"), Q(name)});
    }
    return true;
}

void HoldToOneRow(Tokens& t, size_t open, Edits& edits) {
    size_t close = MatchParen(t, open);
    size_t select = SkipWith(t, open + 1);
    if (close == std::string::npos || !t[select].IsWord("SELECT")) return;
    Block b = ScanBlock(t, select);
    BlockKind kind = Kind(t, b);
    Ranges items = SelectItems(t, b);
    if (items.empty()) return;
    if (!b.compound && b.end == close && !kind.many && select == open + 1) {
        if (kind.aggregate || kind.one) return;
        auto [a, e] = items[0];
        size_t to = WithoutAlias(t, a, e);
        if (a >= to || t[to - 1].IsOp("*")) return;
        edits.Wrap(a, to, {W("ORA_ONE_ROW"), O("(")}, {O(")")});
        return;
    }
    // Read as an inline view: its items named, the view's first value held to one row.
    if (!NameItems(t, items, edits)) return;
    Tokens head{W("SELECT", t[open + 1].before), W("ORA_ONE_ROW"), O("("), Q("ORA$V1", ""), O(")")};
    for (size_t n = 1; n < items.size(); ++n) head.insert(head.end(), {O(","), Q("ORA$V" + std::to_string(n + 1))});
    head.insert(head.end(), {W("FROM"), O("(", " ")});
    t[open + 1].before = "";
    edits.Insert(open + 1, std::move(head));
    edits.Insert(close, {O(")")});
}

}  // namespace

void ScalarSubqueries(Tokens& t, Context& c) {
    (void)c;
    Edits edits;
    for (size_t i = 0; i + 1 < t.size(); ++i)
        if (t[i].IsOp("(") && (t[i + 1].IsWord("SELECT") || t[i + 1].IsWord("WITH")) && IsValueSubquery(t, i))
            HoldToOneRow(t, i, edits);
    edits.Apply(t);
}

}  // namespace db::sql::translate
