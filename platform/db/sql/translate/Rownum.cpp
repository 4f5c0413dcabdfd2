#include "platform/db/sql/translate/Passes.h"
#include "platform/db/sql/translate/Types.h"

#include "platform/core/Text.h"

namespace db::sql::translate {

namespace {

// Pass: ROWNUM. A "ROWNUM = 1 / <= n / < n" condition takes the first rows the
// query finds (before any ORDER BY, as Oracle numbers them); ROWNUM as a value
// numbers the rows in the order they are found.

void RownumInBlock(Tokens& t, size_t select, Context& c) {
    Block b = ScanBlock(t, select);
    if (!b.where) return;
    // The rewrite cuts the block at its clauses: they must stand in the order SQL has them.
    for (auto [early, late] : {std::pair{b.from, b.where}, {b.where, b.order}, {b.from, b.order}})
        if (early && late && early > late)
            throw Ora(933, "SQL command not properly ended", std::string(c.source), t[late].pos);
    size_t whereEnd = ClauseEnd(b, b.where);
    auto conj = Split(t, b.where + 1, whereEnd, "AND");
    for (size_t n = 0; n < conj.size(); ++n) {
        auto [a, e] = conj[n];
        bool has = false;
        for (size_t i = a; i < e; ++i) has = has || t[i].IsWord("ROWNUM");
        if (!has) continue;
        // "ROWNUM <= n OR x" is no limit: the OR would end up inside the LIMIT.
        for (size_t i = a, depth = 0; i < e; ++i) {
            if (t[i].IsOp("(")) ++depth;
            else if (t[i].IsOp(")")) --depth;
            else if (depth == 0 && t[i].IsWord("OR")) Untranslatable(c.source, t[i].pos, "ROWNUM with OR");
        }
        Tokens limit;
        // "n >= ROWNUM" is "ROWNUM <= n".
        if (t[e - 1].IsWord("ROWNUM") && e - a >= 3 && !t[a].IsWord("ROWNUM")) {
            static const std::pair<const char*, const char*> mirror[] = {{"=", "="}, {">=", "<="}, {">", "<"}};
            for (auto [from, to] : mirror)
                if (t[e - 2].IsOp(from)) {
                    Tokens cond{t[e - 1], O(to, " ")};
                    cond[0].before = t[a].before;
                    auto value = Slice(t, a, e - 2);
                    if (!value.empty()) value[0].before = " ";
                    cond.insert(cond.end(), value.begin(), value.end());
                    t.erase(t.begin() + a, t.begin() + e);
                    t.insert(t.begin() + a, cond.begin(), cond.end());
                    break;
                }
        }
        if (t[a].IsWord("ROWNUM") && e - a >= 3 && (t[a + 1].IsOp("=") || t[a + 1].IsOp("<=") || t[a + 1].IsOp("<"))) {
            limit = Slice(t, a + 2, e);
            if (t[a + 1].IsOp("=")) {
                // ROWNUM = n finds no row for any n but 1: the first row is numbered 1 and fails.
                if (!(limit.size() == 1 && limit[0].kind == Tok::Number && limit[0].text == "1")) {
                    if (limit.size() != 1 || limit[0].kind != Tok::Number)
                        Untranslatable(c.source, t[a].pos, "ROWNUM = expression");
                    limit = {Token{Tok::Number, "0", " ", -1}};
                }
            } else if (t[a + 1].IsOp("<")) {
                limit.insert(limit.begin(), O("(", " "));
                limit.push_back(O(")"));
                limit.push_back(O("-", " "));
                limit.push_back(Token{Tok::Number, "1", " ", -1});
            }
        } else {
            Untranslatable(c.source, t[a].pos, "this ROWNUM condition");
        }
        if (!limit.empty()) limit[0].before = " ";
        // Grouped queries number their rows before grouping: the first n rows that
        // pass the rest of the WHERE go on to the grouping.
        bool grouped = b.group != 0 || t[select + 1].IsWord("DISTINCT") || t[select + 1].IsWord("UNIQUE");
        for (size_t i = select; i < (b.from ? b.from : b.end) && !grouped; ++i)
            if (IsAggregateName(t[i]) && t[i + 1].IsOp("(")) grouped = true;
        if (grouped) {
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
            if (!any) cond.push_back(Token{Tok::Number, "1", "", -1});
            cond.push_back(O(")"));
            cond.push_back(W("THEN"));
            cond.push_back(W("ORA_ROWNUM_LE"));
            cond.push_back(O("("));
            cond.insert(cond.end(), limit.begin(), limit.end());
            cond.push_back(O(","));
            cond.push_back(Token{Tok::Number, std::to_string(a), " ", -1});
            // Tied to every table of the FROM, so it runs on joined rows only.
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
                    cond.push_back(O(","));
                    if (q.find('.') != std::string::npos) {
                        // SCHEMA.TABLE written without an alias: named by its parts.
                        auto dot = q.find('.');
                        cond.push_back(W(q.substr(0, dot), " "));
                        cond.push_back(O("."));
                        cond.push_back(W(q.substr(dot + 1), ""));
                    } else {
                        cond.push_back(Token{Tok::Word, q, " ", -1});
                    }
                    cond.push_back(O("."));
                    cond.push_back(W("ROWID", ""));
                }
            }
            cond.push_back(O(")"));
            cond.push_back(W("ELSE"));
            cond.push_back(Token{Tok::Number, "0", " ", -1});
            cond.push_back(W("END"));
            t.erase(t.begin() + a, t.begin() + e);
            t.insert(t.begin() + a, cond.begin(), cond.end());
            return;
        }
        // Remove the condition (with its AND).
        size_t ra = a, re = e;
        if (n > 0) ra = conj[n - 1].second;            // the AND before
        else if (conj.size() > 1) re = conj[1].first;  // the AND after
        else ra = b.where;                             // the whole WHERE
        Tokens orderPart;
        if (b.order) {
            orderPart = Slice(t, b.order, b.end);
            // Outside the inner query only the result's column names are visible.
            for (size_t i = 2; i + 1 < orderPart.size(); ++i)
                if (orderPart[i].IsOp(".") && IsName(orderPart[i - 1])) {
                    std::string before = orderPart[i - 1].before;
                    orderPart.erase(orderPart.begin() + i - 1, orderPart.begin() + i + 1);
                    orderPart[i - 1].before = before;
                    --i;
                }
        }
        size_t end = b.order ? b.order : b.end;
        Tokens inner = Slice(t, select, end);
        size_t relA = ra - select, relE = re - select;
        inner.erase(inner.begin() + relA, inner.begin() + relE);
        Tokens rebuilt;
        if (b.order || b.compound) {
            // ORDER BY terms the select list does not show are carried out as hidden columns.
            Tokens outerList{O("*", " ")};
            if (b.order && !b.compound) {
                size_t listFrom = select + 1;
                if (t[listFrom].IsWord("DISTINCT") || t[listFrom].IsWord("UNIQUE") || t[listFrom].IsWord("ALL"))
                    ++listFrom;
                std::vector<std::string> names;
                bool star = false;
                for (auto [ia, ie] : Split(t, listFrom, b.from ? b.from : end, ",")) {
                    if (ia >= ie || t[ie - 1].IsOp("*")) star = true;
                    else if (HasAlias(t, ia, ie) || IsPlainColumn(t, ia, ie))
                        names.push_back(t[ie - 1].kind == Tok::Word ? core::UpperCase(t[ie - 1].text) : t[ie - 1].text);
                    else names.push_back("");
                }
                Tokens hidden;
                Tokens newOrder{orderPart[0], orderPart[1]};
                auto orderItems = Split(t, b.order + 2, b.end, ",");
                for (size_t n = 0; n < orderItems.size(); ++n) {
                    auto [oa, oe] = orderItems[n];
                    size_t ee = oe;
                    while (ee > oa &&
                           (t[ee - 1].IsWord("ASC") || t[ee - 1].IsWord("DESC") || t[ee - 1].IsWord("FIRST") ||
                            t[ee - 1].IsWord("LAST") || t[ee - 1].IsWord("NULLS")))
                        --ee;
                    if (n) newOrder.push_back(O(","));
                    Tokens expr = Slice(t, oa, ee), rest = Slice(t, ee, oe);
                    std::string last =
                        ee > oa && IsName(t[ee - 1])
                            ? (t[ee - 1].kind == Tok::Word ? core::UpperCase(t[ee - 1].text) : t[ee - 1].text)
                            : std::string();
                    bool shown =
                        (ee == oa + 1 && t[oa].kind == Tok::Number) ||
                        (IsPlainColumn(t, oa, ee) && std::find(names.begin(), names.end(), last) != names.end());
                    if (shown || star) {
                        // Outside the inner query only the result's names are visible.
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
                // The outer query lists the shown columns by name: an unnamed expression
                // (only in an inner query) keeps the sort as written.
                bool named = std::find(names.begin(), names.end(), std::string()) == names.end();
                if (!hidden.empty() && !star && named) {
                    size_t at = b.from ? b.from - select : inner.size();
                    inner.insert(inner.begin() + at, hidden.begin(), hidden.end());
                    outerList.clear();
                    for (size_t n = 0; n < names.size(); ++n) {
                        if (n) outerList.push_back(O(","));
                        outerList.push_back(Q(names[n]));
                    }
                    orderPart = newOrder;
                }
            }
            rebuilt = {W("SELECT", t[select].before)};
            rebuilt.insert(rebuilt.end(), outerList.begin(), outerList.end());
            rebuilt.push_back(W("FROM"));
            rebuilt.push_back(O("(", " "));
            inner[0].before = "";
            rebuilt.insert(rebuilt.end(), inner.begin(), inner.end());
            rebuilt.push_back(W("LIMIT"));
            rebuilt.insert(rebuilt.end(), limit.begin(), limit.end());
            // OFFSET keeps SQLite from flattening the limit into the sorted query.
            rebuilt.push_back(W("OFFSET"));
            rebuilt.push_back(Token{Tok::Number, "0", " ", -1});
            rebuilt.push_back(O(")"));
            rebuilt.insert(rebuilt.end(), orderPart.begin(), orderPart.end());
        } else {
            rebuilt = inner;
            rebuilt.push_back(W("LIMIT"));
            rebuilt.insert(rebuilt.end(), limit.begin(), limit.end());
        }
        t.erase(t.begin() + select, t.begin() + b.end);
        t.insert(t.begin() + select, rebuilt.begin(), rebuilt.end());
        return;  // one ROWNUM condition per block
    }
}

// UPDATE / DELETE ... WHERE ROWNUM <= n: the first n rows the rest of the WHERE finds.
void RownumInDml(Tokens& t, Context& c) {
    size_t where = 0, tableFrom = 1, tableEnd = 0;
    int depth = 0;
    for (size_t i = 1; i < t.size() && !IsEnd(t[i]); ++i) {
        if (t[i].IsOp("(")) ++depth;
        else if (t[i].IsOp(")")) --depth;
        else if (depth == 0 && t[i].IsWord("SET") && !tableEnd) tableEnd = i;
        else if (depth == 0 && t[i].IsWord("WHERE")) {
            where = i;
            break;
        }
    }
    if (!where) return;
    if (t[0].IsWord("UPDATE") && !tableEnd) throw Ora(971, "missing SET keyword", std::string(c.source), t[where].pos);
    if (t[0].IsWord("DELETE")) {
        if (t[1].IsWord("FROM")) tableFrom = 2;
        tableEnd = where;
    }
    size_t whereEnd = where;
    while (!IsEnd(t[whereEnd])) ++whereEnd;
    auto conj = Split(t, where + 1, whereEnd, "AND");
    for (size_t n = 0; n < conj.size(); ++n) {
        auto [a, e] = conj[n];
        if (!t[a].IsWord("ROWNUM") || e - a < 3) continue;
        Tokens limit = Slice(t, a + 2, e);
        if (t[a + 1].IsOp("=")) {
            if (!(limit.size() == 1 && limit[0].kind == Tok::Number))
                Untranslatable(c.source, t[a].pos, "ROWNUM = expression");
            if (limit[0].text != "1") limit = {Token{Tok::Number, "0", " ", -1}};
        } else if (t[a + 1].IsOp("<")) {
            limit.insert(limit.begin(), O("(", " "));
            limit.push_back(O(")"));
            limit.push_back(O("-", " "));
            limit.push_back(Token{Tok::Number, "1", " ", -1});
        } else if (!t[a + 1].IsOp("<=")) {
            Untranslatable(c.source, t[a].pos, "this ROWNUM condition");
        }
        limit[0].before = " ";
        Tokens sub{W("ROWID", t[a].before), W("IN"), O("(", " "), W("SELECT", ""), W("ROWID"), W("FROM")};
        Tokens table = Slice(t, tableFrom, tableEnd);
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
        t.erase(t.begin() + a, t.begin() + e);
        t.insert(t.begin() + a, sub.begin(), sub.end());
        return;
    }
}

}  // namespace

void Rownum(Tokens& t, Context& c) {
    if (t[0].IsWord("UPDATE") || t[0].IsWord("DELETE")) RownumInDml(t, c);
    auto sel = SelectPositions(t);
    for (size_t n = sel.size(); n-- > 0;) RownumInBlock(t, sel[n], c);
    // What is left is ROWNUM as a value.
    for (size_t i = 0; i < t.size(); ++i) {
        if (!t[i].IsWord("ROWNUM") || (i > 0 && t[i - 1].IsOp("."))) continue;
        // Inside an aggregate's arguments the rows are numbered before grouping.
        bool inAggregate = false, inSelect = false;
        int depth = 0;
        for (size_t j = i; j-- > 0;) {
            if (t[j].IsOp(")")) ++depth;
            else if (t[j].IsOp("(")) {
                if (depth == 0) {
                    if (j > 0 && IsAggregateName(t[j - 1])) inAggregate = true;
                    if (j > 0 && t[j - 1].IsWord("SELECT")) {
                        inSelect = true;
                        break;
                    }
                } else {
                    --depth;
                }
            } else if (depth == 0 && t[j].IsWord("SELECT")) {
                inSelect = true;
                break;
            }
        }
        // In UPDATE / DELETE the rows are numbered as they are changed: the counter.
        if (!inSelect) inAggregate = true;
        std::string before = t[i].before;
        if (inAggregate) {
            t[i] = W("ORA_ROWNUM", before);
            t.insert(t.begin() + i + 1, {O("("), O(")")});
        } else {
            t[i] = W("ROW_NUMBER", before);
            t.insert(t.begin() + i + 1, {O("("), O(")"), W("OVER"), O("(", " "), O(")")});
        }
    }
}

}  // namespace db::sql::translate
