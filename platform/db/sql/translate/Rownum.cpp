// Pass "rownum". Oracle numbers a block's rows as it finds them, before ORDER BY:
// "ROWNUM = 1 / <= n / < n" takes the first rows found (a LIMIT), and ROWNUM as a
// value numbers the rows in the order they are found.
#include <algorithm>

#include "platform/db/sql/translate/Passes.h"
#include "platform/db/sql/translate/Statement.h"

#include "platform/core/Text.h"

namespace db::sql::translate {

namespace {

// The rewrite cuts the block at its clauses: they must stand in the order SQL has them.
void CheckClauseOrder(const Tokens& t, const Block& b, Context& c) {
    for (auto [early, late] : {std::pair{b.from, b.where}, {b.where, b.order}, {b.from, b.order}})
        if (early && late && early > late)
            throw Ora(933, "SQL command not properly ended", std::string(c.source), t[late].pos);
}

bool NamesRownum(const Tokens& t, Range r) {
    for (size_t i = r.first; i < r.second; ++i)
        if (t[i].IsWord("ROWNUM")) return true;
    return false;
}

// "ROWNUM <= n OR x" is no limit: the OR would end up inside the LIMIT.
void RejectOr(const Tokens& t, Range r, Context& c) {
    for (size_t i = r.first, depth = 0; i < r.second; ++i) {
        if (t[i].IsOp("(")) ++depth;
        else if (t[i].IsOp(")")) --depth;
        else if (depth == 0 && t[i].IsWord("OR")) Untranslatable(c.source, t[i].pos, "ROWNUM with OR");
    }
}

// "n >= ROWNUM" is "ROWNUM <= n" (and "n = ROWNUM", "n > ROWNUM" alike): rewritten in
// place, in as many tokens.
void PutRownumFirst(Tokens& t, Range r) {
    auto [a, e] = r;
    if (!t[e - 1].IsWord("ROWNUM") || e - a < 3 || t[a].IsWord("ROWNUM")) return;
    static const std::pair<const char*, const char*> mirror[] = {{"=", "="}, {">=", "<="}, {">", "<"}};
    for (auto [from, to] : mirror) {
        if (!t[e - 2].IsOp(from)) continue;
        Tokens cond{t[e - 1], O(to, " ")};
        cond[0].before = t[a].before;
        auto value = Slice(t, a, e - 2);
        if (!value.empty()) value[0].before = " ";
        cond.insert(cond.end(), value.begin(), value.end());
        std::move(cond.begin(), cond.end(), t.begin() + a);
        return;
    }
}

// The LIMIT of "ROWNUM = 1 / <= n / < n" at [a, e). ROWNUM = n finds no row for any n
// but 1: the first row is numbered 1 and fails.
Tokens RownumLimit(const Tokens& t, Range r, Context& c) {
    auto [a, e] = r;
    bool limits =
        t[a].IsWord("ROWNUM") && e - a >= 3 && (t[a + 1].IsOp("=") || t[a + 1].IsOp("<=") || t[a + 1].IsOp("<"));
    if (!limits) Untranslatable(c.source, t[a].pos, "this ROWNUM condition");
    Tokens limit = Slice(t, a + 2, e);
    if (t[a + 1].IsOp("=")) {
        if (limit.size() != 1 || limit[0].kind != Tok::Number)
            Untranslatable(c.source, t[a].pos, "ROWNUM = expression");
        if (limit[0].text != "1") limit = {N("0")};
    } else if (t[a + 1].IsOp("<")) {
        limit.insert(limit.begin(), O("(", " "));
        limit.push_back(O(")"));
        limit.push_back(O("-", " "));
        limit.push_back(N("1"));
    }
    limit[0].before = " ";
    return limit;
}

void Replace(Tokens& t, Range r, const Tokens& with) {
    t.erase(t.begin() + r.first, t.begin() + r.second);
    t.insert(t.begin() + r.first, with.begin(), with.end());
}

// Grouped and DISTINCT blocks number their rows before grouping.
bool IsGrouped(const Tokens& t, const Block& b) {
    if (b.group != 0 || t[b.select + 1].IsWord("DISTINCT") || t[b.select + 1].IsWord("UNIQUE")) return true;
    for (size_t i = b.select; i < (b.from ? b.from : b.end); ++i)
        if (IsAggregateName(t[i]) && t[i + 1].IsOp("(")) return true;
    return false;
}

// ", Q.ROWID" for every table of the block's FROM.
Tokens RowidsOfFrom(const Tokens& t, const Block& b) {
    Tokens rowids;
    for (auto [fa, fe] : Split(t, b.from + 1, ClauseEnd(b, b.from), ",")) {
        for (size_t k = fa; k < fe; ++k) {
            bool start = k == fa || t[k - 1].IsWord("JOIN");
            if (!start) continue;
            size_t ke = k;
            while (ke < fe && !t[ke].IsWord("ON") && !t[ke].IsWord("LEFT") && !t[ke].IsWord("JOIN") &&
                   !t[ke].IsWord("INNER"))
                ++ke;
            FromItem it = DescribeFromItem(t, k, ke);
            if (it.names.empty()) continue;
            const std::string& q = it.names.front();
            rowids.push_back(O(","));
            if (auto dot = q.find('.'); dot != std::string::npos) {
                // SCHEMA.TABLE written without an alias: named by its parts.
                rowids.push_back(W(q.substr(0, dot), " "));
                rowids.push_back(O("."));
                rowids.push_back(W(q.substr(dot + 1), ""));
            } else {
                rowids.push_back(W(q));
            }
            rowids.push_back(O("."));
            rowids.push_back(W("ROWID", ""));
        }
    }
    return rowids;
}

// On a grouped block the first n rows that pass the rest of the WHERE go on to the
// grouping: the condition becomes "CASE WHEN (the others) THEN ORA_ROWNUM_LE(n, id,
// rowids) ELSE 0 END", tied to every table of the FROM so it runs on joined rows only.
void LimitBeforeGrouping(Tokens& t, const Block& b, const Ranges& conj, size_t n, const Tokens& limit) {
    auto [a, e] = conj[n];
    Tokens cond{W("CASE", t[a].before), W("WHEN"), O("(", " ")};
    bool any = false;
    for (size_t m = 0; m < conj.size(); ++m) {
        if (m == n) continue;
        if (any) cond.push_back(W("AND"));
        auto part = Slice(t, conj[m].first, conj[m].second);
        cond.push_back(O("(", " "));
        cond.insert(cond.end(), part.begin(), part.end());
        cond.push_back(O(")"));
        any = true;
    }
    if (!any) cond.push_back(N("1", ""));
    for (Token k : {O(")"), W("THEN"), W("ORA_ROWNUM_LE"), O("(")}) cond.push_back(std::move(k));
    cond.insert(cond.end(), limit.begin(), limit.end());
    cond.push_back(O(","));
    cond.push_back(N(std::to_string(a)));
    Tokens rowids = RowidsOfFrom(t, b);
    cond.insert(cond.end(), rowids.begin(), rowids.end());
    for (Token k : {O(")"), W("ELSE"), N("0"), W("END")}) cond.push_back(std::move(k));
    // The CASE holds the others, so a condition with a subquery moves into it rather
    // than being copied: nested blocks limited this way would double at each level.
    // The rest also stays in the WHERE, where an index may serve it.
    auto hasQuery = [&](Range r) {
        for (size_t i = r.first; i < r.second; ++i)
            if (t[i].IsWord("SELECT")) return true;
        return false;
    };
    Tokens where;
    for (size_t m = 0; m < conj.size(); ++m) {
        if (m == n || hasQuery(conj[m])) continue;
        auto part = Slice(t, conj[m].first, conj[m].second);
        where.insert(where.end(), part.begin(), part.end());
        where.push_back(W("AND"));
    }
    if (!where.empty()) where.front().before = t[conj.front().first].before;
    where.insert(where.end(), cond.begin(), cond.end());
    Replace(t, {conj.front().first, conj.back().second}, where);
}

// The tokens the ROWNUM condition takes when it goes: its AND, or the whole WHERE.
Range ConditionWithItsAnd(const Block& b, const Ranges& conj, size_t n) {
    auto [a, e] = conj[n];
    if (n > 0) return {conj[n - 1].second, e};       // the AND before
    if (conj.size() > 1) return {a, conj[1].first};  // the AND after
    return {b.where, e};                             // the whole WHERE
}

// The block's ORDER BY as the outer query reads it: only the result's column names
// are visible there, so qualifiers go.
Tokens OrderByOutside(const Tokens& t, const Block& b) {
    if (!b.order) return {};
    Tokens order = Slice(t, b.order, b.end);
    for (size_t i = 2; i + 1 < order.size(); ++i)
        if (order[i].IsOp(".") && IsName(order[i - 1])) {
            std::string before = order[i - 1].before;
            order.erase(order.begin() + i - 1, order.begin() + i + 1);
            order[i - 1].before = before;
            --i;
        }
    return order;
}

// The select list's names as the outer query sees them ("" for an unnamed
// expression); `star` when the list has a star.
std::vector<std::string> ShownNames(const Tokens& t, const Block& b, size_t listEnd, bool& star) {
    std::vector<std::string> names;
    star = false;
    for (auto [ia, ie] : Split(t, SelectListStart(t, b.select), listEnd, ",")) {
        if (ia >= ie || t[ie - 1].IsOp("*")) star = true;
        else if (HasAlias(t, ia, ie) || IsPlainColumn(t, ia, ie)) names.push_back(UpperName(t[ie - 1]));
        else names.push_back("");
    }
    return names;
}

// One past an ORDER BY item's expression: ASC, DESC and NULLS FIRST/LAST left out.
size_t SortExpressionEnd(const Tokens& t, size_t oa, size_t oe) {
    while (oe > oa && (t[oe - 1].IsWord("ASC") || t[oe - 1].IsWord("DESC") || t[oe - 1].IsWord("FIRST") ||
                       t[oe - 1].IsWord("LAST") || t[oe - 1].IsWord("NULLS")))
        --oe;
    return oe;
}

// ORDER BY terms the select list does not show travel out of the limited query as
// hidden columns "ORA$ORDERn", and the outer query lists the shown columns by name.
// An unnamed expression in the list (only in an inner query) keeps the sort as written.
void CarrySortTerms(const Tokens& t, const Block& b, size_t listEnd, Tokens& inner, Tokens& outerList,
                    Tokens& orderBy) {
    bool star;
    std::vector<std::string> names = ShownNames(t, b, listEnd, star);
    Tokens hidden;
    Tokens newOrder{orderBy[0], orderBy[1]};
    auto items = Split(t, b.order + 2, b.end, ",");
    for (size_t n = 0; n < items.size(); ++n) {
        auto [oa, oe] = items[n];
        size_t ee = SortExpressionEnd(t, oa, oe);
        if (n) newOrder.push_back(O(","));
        Tokens expr = Slice(t, oa, ee), rest = Slice(t, ee, oe);
        std::string last = ee > oa && IsName(t[ee - 1]) ? UpperName(t[ee - 1]) : std::string();
        bool shown = (ee == oa + 1 && t[oa].kind == Tok::Number) ||
                     (IsPlainColumn(t, oa, ee) && std::find(names.begin(), names.end(), last) != names.end());
        if (shown || star) {
            Tokens name = ee == oa + 1 || !IsPlainColumn(t, oa, ee) ? expr : Tokens{t[ee - 1]};
            if (!name.empty()) name[0].before = " ";
            newOrder.insert(newOrder.end(), name.begin(), name.end());
        } else {
            std::string h = "ORA$ORDER" + std::to_string(n + 1);
            hidden.push_back(O(","));
            if (!expr.empty()) expr[0].before = " ";
            hidden.insert(hidden.end(), expr.begin(), expr.end());
            hidden.push_back(W("AS"));
            hidden.push_back(Q(h));
            newOrder.push_back(Q(h));
        }
        newOrder.insert(newOrder.end(), rest.begin(), rest.end());
    }
    bool named = std::find(names.begin(), names.end(), std::string()) == names.end();
    if (hidden.empty() || star || !named) return;
    size_t at = b.from ? b.from - b.select : inner.size();
    inner.insert(inner.begin() + at, hidden.begin(), hidden.end());
    outerList.clear();
    for (size_t n = 0; n < names.size(); ++n) {
        if (n) outerList.push_back(O(","));
        outerList.push_back(Q(names[n]));
    }
    orderBy = std::move(newOrder);
}

// The block without its ROWNUM condition, limited: "... LIMIT n". With an ORDER BY (or
// in a compound query) the limited query goes inside "SELECT * FROM (... LIMIT n
// OFFSET 0) ORDER BY ...": the first rows found are taken, then sorted.
void LimitBlock(Tokens& t, const Block& b, const Ranges& conj, size_t n, const Tokens& limit) {
    Range gone = ConditionWithItsAnd(b, conj, n);
    Tokens orderBy = OrderByOutside(t, b);
    size_t end = b.order ? b.order : b.end;
    Tokens inner = Slice(t, b.select, end);
    inner.erase(inner.begin() + (gone.first - b.select), inner.begin() + (gone.second - b.select));
    Tokens rebuilt;
    if (b.order || b.compound) {
        Tokens outerList{O("*", " ")};
        if (b.order && !b.compound) CarrySortTerms(t, b, b.from ? b.from : end, inner, outerList, orderBy);
        rebuilt = {W("SELECT", t[b.select].before)};
        rebuilt.insert(rebuilt.end(), outerList.begin(), outerList.end());
        rebuilt.push_back(W("FROM"));
        rebuilt.push_back(O("(", " "));
        inner[0].before = "";
        rebuilt.insert(rebuilt.end(), inner.begin(), inner.end());
        rebuilt.push_back(W("LIMIT"));
        rebuilt.insert(rebuilt.end(), limit.begin(), limit.end());
        // OFFSET keeps SQLite from flattening the limit into the sorted query.
        rebuilt.push_back(W("OFFSET"));
        rebuilt.push_back(N("0"));
        rebuilt.push_back(O(")"));
        rebuilt.insert(rebuilt.end(), orderBy.begin(), orderBy.end());
    } else {
        rebuilt = std::move(inner);
        rebuilt.push_back(W("LIMIT"));
        rebuilt.insert(rebuilt.end(), limit.begin(), limit.end());
    }
    Replace(t, {b.select, b.end}, rebuilt);
}

// One ROWNUM condition per block: the first of its WHERE's conditions that names ROWNUM.
void RownumInBlock(Tokens& t, size_t select, Context& c) {
    Block b = ScanBlock(t, select);
    if (!b.where) return;
    CheckClauseOrder(t, b, c);
    Ranges conj = Split(t, b.where + 1, ClauseEnd(b, b.where), "AND");
    size_t n = 0;
    while (n < conj.size() && !NamesRownum(t, conj[n])) ++n;
    if (n == conj.size()) return;
    RejectOr(t, conj[n], c);
    PutRownumFirst(t, conj[n]);
    Tokens limit = RownumLimit(t, conj[n], c);
    if (IsGrouped(t, b)) LimitBeforeGrouping(t, b, conj, n, limit);
    else LimitBlock(t, b, conj, n, limit);
}

// Where an UPDATE's or DELETE's WHERE stands, and its table's tokens.
struct DmlParts {
    size_t where = 0, tableFrom = 1, tableEnd = 0;
};

DmlParts ReadDml(const Tokens& t, Context& c) {
    DmlParts d;
    int depth = 0;
    for (size_t i = 1; i < t.size() && !IsEnd(t[i]); ++i) {
        if (t[i].IsOp("(")) ++depth;
        else if (t[i].IsOp(")")) --depth;
        else if (depth == 0 && t[i].IsWord("SET") && !d.tableEnd) d.tableEnd = i;
        else if (depth == 0 && t[i].IsWord("WHERE")) {
            d.where = i;
            break;
        }
    }
    if (!d.where) return d;
    if (t[0].IsWord("UPDATE") && !d.tableEnd)
        throw Ora(971, "missing SET keyword", std::string(c.source), t[d.where].pos);
    if (t[0].IsWord("DELETE")) {
        if (t[1].IsWord("FROM")) d.tableFrom = 2;
        d.tableEnd = d.where;
    }
    return d;
}

// UPDATE / DELETE ... WHERE ROWNUM <= n: the first n rows the rest of the WHERE finds,
// "ROWID IN (SELECT ROWID FROM table WHERE (the others) LIMIT n)".
void RownumInDml(Tokens& t, Context& c) {
    DmlParts d = ReadDml(t, c);
    if (!d.where) return;
    size_t whereEnd = d.where;
    while (!IsEnd(t[whereEnd])) ++whereEnd;
    auto conj = Split(t, d.where + 1, whereEnd, "AND");
    size_t n = 0;
    while (n < conj.size() && (!t[conj[n].first].IsWord("ROWNUM") || conj[n].second - conj[n].first < 3)) ++n;
    if (n == conj.size()) return;
    auto [a, e] = conj[n];
    Tokens limit = RownumLimit(t, conj[n], c);
    Tokens sub{W("ROWID", t[a].before), W("IN"), O("(", " "), W("SELECT", ""), W("ROWID"), W("FROM")};
    Tokens table = Slice(t, d.tableFrom, d.tableEnd);
    if (!table.empty()) table[0].before = " ";
    sub.insert(sub.end(), table.begin(), table.end());
    bool any = false;
    for (size_t m = 0; m < conj.size(); ++m) {
        if (m == n) continue;
        sub.push_back(W(any ? "AND" : "WHERE"));
        sub.push_back(O("(", " "));
        auto part = Slice(t, conj[m].first, conj[m].second);
        sub.insert(sub.end(), part.begin(), part.end());
        sub.push_back(O(")"));
        any = true;
    }
    sub.push_back(W("LIMIT"));
    sub.insert(sub.end(), limit.begin(), limit.end());
    sub.push_back(O(")"));
    Replace(t, {a, e}, sub);
}

// Whether ROWNUM at i numbers rows by the per-statement counter: inside an aggregate's
// arguments the rows are numbered before grouping, and in UPDATE / DELETE as they are
// changed. Elsewhere a window function numbers them.
bool CountedRownum(const Tokens& t, size_t i) {
    bool inAggregate = false;
    int depth = 0;
    for (size_t j = i; j-- > 0;) {
        if (t[j].IsOp(")")) {
            ++depth;
        } else if (t[j].IsOp("(")) {
            if (depth > 0) {
                --depth;
                continue;
            }
            if (j > 0 && IsAggregateName(t[j - 1])) inAggregate = true;
            if (j > 0 && t[j - 1].IsWord("SELECT")) return inAggregate;
        } else if (depth == 0 && t[j].IsWord("SELECT")) {
            return inAggregate;
        }
    }
    return true;  // in no SELECT
}

// What is left is ROWNUM as a value.
void RownumValues(Tokens& t) {
    for (size_t i = 0; i < t.size(); ++i) {
        if (!t[i].IsWord("ROWNUM") || (i > 0 && t[i - 1].IsOp("."))) continue;
        std::string before = t[i].before;
        if (CountedRownum(t, i)) {
            t[i] = W("ORA_ROWNUM", before);
            t.insert(t.begin() + i + 1, {O("("), O(")")});
        } else {
            t[i] = W("ROW_NUMBER", before);
            t.insert(t.begin() + i + 1, {O("("), O(")"), W("OVER"), O("(", " "), O(")")});
        }
    }
}

}  // namespace

void Rownum(Tokens& t, Context& c) {
    if (t[0].IsWord("UPDATE") || t[0].IsWord("DELETE")) RownumInDml(t, c);
    auto sel = SelectPositions(t);
    for (size_t n = sel.size(); n-- > 0;) RownumInBlock(t, sel[n], c);
    RownumValues(t);
}

}  // namespace db::sql::translate
