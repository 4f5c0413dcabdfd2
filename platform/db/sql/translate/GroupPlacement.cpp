// Step "group-placement", after the result types are read: a join grouped by the
// columns of one table reached through its row key is summed by the key first.
//
//   SELECT PR.NOME, COUNT(*), SUM(I.VALOR) FROM ITEM I, PEDIDO P, PRODUTO PR
//   WHERE P.ID = I.ID_PEDIDO AND PR.ID = I.ID_PRODUTO GROUP BY PR.NOME
//
// becomes
//
//   SELECT PR.NOME, SUM(Q."A1"), ORA_SUM_MERGE(Q."A2") FROM
//     (SELECT I.ID_PRODUTO AS "K", COUNT(*) AS "A1", ORA_SUM_STATE(I.VALOR) AS "A2"
//      FROM ITEM I, PEDIDO P WHERE P.ID = I.ID_PEDIDO GROUP BY I.ID_PRODUTO) Q,
//     PRODUTO PR WHERE PR.ID = Q."K" GROUP BY PR.NOME
//
// SQLite sorts a grouped join's rows by the group's columns and looks the grouping
// table up once per row; summed by the key first it looks it up once per key and
// groups by an integer. Each row of the others meets at most one row of the grouping
// table (the key is unique), so every group is the same set of rows either way; a
// count is the sum of the parts' counts, and a SUM or AVG goes across as its exact
// state (ORA_SUM_STATE, then ORA_SUM_MERGE / ORA_AVG_MERGE), so the answer is the one
// SUM or AVG gives, bit for bit. Only a plain shape is taken: every column qualified,
// no subquery, DISTINCT, HAVING, window, LIMIT or call with a state of its own, binds
// only in conditions, the grouping table met only in the key's equality, and SUM and
// AVG only of a NUMBER column of at most 15 digits (whose values are all exact
// decimals, so no part's sum is ever approximate). Anything else is left as it is.
#include <optional>

#include "platform/db/sql/FunctionTable.h"
#include "platform/db/sql/translate/Passes.h"
#include "platform/db/sql/translate/Statement.h"

#include "platform/core/Text.h"

namespace db::sql::translate {

namespace {

struct Source {
    size_t a, e;        // the FROM item
    std::string alias;  // upper case
    std::string table;  // catalogue key
};

// NUMBER(p) or NUMBER(p,s) with p <= 15.
bool ShortNumber(const std::string& declared) {
    std::string d = core::UpperCase(declared);
    if (d.rfind("NUMBER(", 0) != 0) return false;
    size_t i = 7, p = 0;
    while (i < d.size() && d[i] >= '0' && d[i] <= '9') p = p * 10 + static_cast<size_t>(d[i++] - '0');
    return i > 7 && p >= 1 && p <= 15 && i < d.size() && (d[i] == ')' || d[i] == ',');
}

bool NumberedParam(const Token& k) {
    if (!IsBindParam(k) || k.text.size() < 2) return false;
    for (size_t i = 1; i < k.text.size(); ++i)
        if (k.text[i] < '0' || k.text[i] > '9') return false;
    return true;
}

// A call a moved condition may make: the same answer for the same arguments, with
// no state of its own (the conversions of binds and text are the session's).
bool PlainCall(const Token& k) {
    static const char* conversions[] = {"ORA_IMPLICIT_NUMBER", "ORA_IMPLICIT_DATE", "ORA_IMPLICIT_TEXT",
                                        "ORA_BIND_TEXT",       "ORA_NUMBER_OPERAND", "ORA_SYSDATE"};
    if (k.kind != Tok::Word) return false;
    const SqlFunction* f = FindSqlFunction(core::UpperCase(k.text));
    if (f && f->Has(kDeterministic)) return true;
    for (auto name : conversions)
        if (k.IsWord(name)) return true;
    return false;
}

bool Qualified(const Tokens& t, size_t a, size_t e) { return e - a == 3 && IsName(t[a]) && t[a + 1].IsOp(".") && IsName(t[a + 2]); }

struct Query {
    const Tokens& t;
    const Catalog& cat;
    std::vector<Source> sources;

    const Source* SourceOf(const std::string& alias) const {
        for (auto& s : sources)
            if (s.alias == alias) return &s;
        return nullptr;
    }

    // Every name in [a, e) is a known qualifier, a column after one, a pure function
    // or a keyword of a plain condition; `aliases` gets the qualifiers met.
    bool PlainNames(size_t a, size_t e, std::vector<std::string>& aliases) const {
        static const char* words[] = {"AND", "OR",   "NOT",  "IS",   "NULL", "IN",   "LIKE",  "ESCAPE",
                                      "AS",  "ASC",  "DESC", "NULLS", "FIRST", "LAST", "CASE", "WHEN",
                                      "THEN", "ELSE", "END", "BETWEEN"};
        for (size_t i = a; i < e; ++i) {
            const Token& k = t[i];
            if (!IsName(k)) continue;
            if (t[i + 1].IsOp(".")) {
                if (!SourceOf(UpperName(k))) return false;
                aliases.push_back(UpperName(k));
                continue;
            }
            if (i > a && t[i - 1].IsOp(".")) continue;
            if (t[i + 1].IsOp("(")) {
                if (!PlainCall(k)) return false;
                continue;
            }
            bool keyword = false;
            for (auto w : words) keyword = keyword || k.IsWord(w);
            if (!keyword) return false;
        }
        return true;
    }
};

struct Aggregate {
    size_t a, e;      // the item's expression
    size_t aliasAt;   // its alias' first token (AS or the name)
    enum { Count, CountColumn, Sum, Avg } kind;
};

}  // namespace

void PlaceGroups(Tokens& t, Context& c) {
    if (!t[0].IsWord("SELECT")) return;
    Block b = ScanBlock(t, 0);
    if (b.compound || !b.from || !b.group || b.having || !IsEnd(t[b.end])) return;
    for (size_t i = 1; i < b.end; ++i) {
        const Token& k = t[i];
        if (k.IsWord("SELECT") || k.IsWord("DISTINCT") || k.IsWord("UNIQUE") || k.IsWord("OVER") ||
            k.IsWord("LIMIT") || k.IsWord("OFFSET") || k.IsWord("JOIN") || k.IsWord("ROLLUP") ||
            k.IsWord("CUBE") || k.IsWord("GROUPING") || k.kind == Tok::Bind)
            return;
        // A bind is a numbered parameter (?n), the same wherever it stands, and only a
        // condition may hold one: the select list's binds type its columns.
        if (IsBindParam(k) && (!NumberedParam(k) || !b.where || i < b.where || i >= ClauseEnd(b, b.where))) return;
    }
    Query q{t, c.catalog, {}};
    // FROM: tables, each with its qualifier.
    for (auto [a, e] : Split(t, b.from + 1, ClauseEnd(b, b.from), ",")) {
        if (a >= e || !IsName(t[a])) return;
        size_t n = e - a;
        size_t aliasAt = n == 2 ? a + 1 : n == 3 && t[a + 1].IsWord("AS") ? a + 2 : 0;
        if (!aliasAt || !IsName(t[aliasAt]) || IsReservedWord(t[aliasAt])) return;
        std::string table = UpperName(t[a]);
        if (table.find('.') == std::string::npos || c.catalog.Columns(table).empty()) return;
        std::string alias = UpperName(t[aliasAt]);
        if (q.SourceOf(alias)) return;
        q.sources.push_back({a, e, alias, table});
    }
    if (q.sources.size() < 2) return;
    // GROUP BY: columns of one table that has a row key.
    const size_t groupEnd = ClauseEnd(b, b.group + 1);
    auto groups = Split(t, b.group + 2, groupEnd, ",");
    std::string grouping;
    for (auto [a, e] : groups) {
        if (!Qualified(t, a, e)) return;
        std::string alias = UpperName(t[a]);
        if (!grouping.empty() && alias != grouping) return;
        grouping = alias;
    }
    const Source* r = q.SourceOf(grouping);
    if (!r) return;
    const std::string key = c.catalog.RowKey(r->table);
    if (key.empty()) return;
    auto isGroupColumn = [&](size_t a, size_t e) {
        if (!Qualified(t, a, e) || UpperName(t[a]) != grouping) return false;
        for (auto [ga, ge] : groups)
            if (UpperName(t[ga + 2]) == UpperName(t[a + 2])) return true;
        return false;
    };
    // WHERE: one conjunct joins the grouping table by its key; no other names it.
    std::optional<std::pair<size_t, size_t>> other;  // the other side's qualified column
    Ranges conjuncts;
    if (b.where) {
        for (auto [a, e] : Split(t, b.where + 1, ClauseEnd(b, b.where), "AND")) {
            std::vector<std::string> aliases;
            if (a >= e || !q.PlainNames(a, e, aliases)) return;
            bool namesGrouping = false;
            for (auto& al : aliases) namesGrouping = namesGrouping || al == grouping;
            if (!namesGrouping) {
                conjuncts.emplace_back(a, e);
                continue;
            }
            if (other || e - a != 7 || !t[a + 3].IsOp("=")) return;
            size_t mine = UpperName(t[a]) == grouping ? a : a + 4, theirs = mine == a ? a + 4 : a;
            if (!Qualified(t, mine, mine + 3) || !Qualified(t, theirs, theirs + 3)) return;
            if (UpperName(t[mine]) != grouping || UpperName(t[mine + 2]) != key || UpperName(t[theirs]) == grouping)
                return;
            other = std::make_pair(theirs, theirs + 3);
        }
    }
    if (!other) return;
    // The select list: the group's columns, and counts and sums of the others' columns.
    std::vector<Aggregate> aggregates;
    for (auto [a, e] : SelectItems(t, b)) {
        size_t x = WithoutAlias(t, a, e);
        if (isGroupColumn(a, x)) continue;
        if (x == e || x - a < 4 || t[a].kind != Tok::Word || !t[a + 1].IsOp("(") || !t[x - 1].IsOp(")")) return;
        Aggregate g{a, x, x, Aggregate::Count};
        if (t[a].IsWord("COUNT") && x - a == 4 && t[a + 2].IsOp("*")) {
            g.kind = Aggregate::Count;
        } else if ((t[a].IsWord("COUNT") || t[a].IsWord("SUM") || t[a].IsWord("AVG")) && x - a == 6 &&
                   Qualified(t, a + 2, a + 5)) {
            const Source* s = q.SourceOf(UpperName(t[a + 2]));
            if (!s || s == r) return;
            g.kind = t[a].IsWord("SUM") ? Aggregate::Sum : t[a].IsWord("AVG") ? Aggregate::Avg : Aggregate::CountColumn;
            if (g.kind != Aggregate::CountColumn && !ShortNumber(c.catalog.ColumnType(s->table, UpperName(t[a + 4]))))
                return;
        } else {
            return;
        }
        aggregates.push_back(g);
    }
    if (aggregates.empty()) return;
    // ORDER BY: the group's columns or positions.
    if (b.order) {
        for (auto [a, e] : Split(t, b.order + 2, b.end, ",")) {
            size_t x = e;
            if (x - a >= 2 && t[x - 2].IsWord("NULLS") && (t[x - 1].IsWord("FIRST") || t[x - 1].IsWord("LAST"))) x -= 2;
            if (x - a >= 1 && (t[x - 1].IsWord("ASC") || t[x - 1].IsWord("DESC"))) x -= 1;
            if (!(x - a == 1 && t[a].kind == Tok::Number) && !isGroupColumn(a, x)) return;
        }
    }

    // The statement again, the parts summed first.
    const std::string part = "ORA$PART";
    Tokens out;
    auto add = [&](size_t a, size_t e) { out.insert(out.end(), t.begin() + a, t.begin() + e); };
    auto partColumn = [&](const std::string& name) {
        out.push_back(Q(part));
        out.push_back(O("."));
        out.push_back(Q(name, ""));
    };
    out.push_back(t[0]);
    size_t at = 1, n = 0;
    for (auto& g : aggregates) {
        add(at, g.a);
        std::string name = "A" + std::to_string(++n);
        const char* merge = g.kind == Aggregate::Sum ? "ORA_SUM_MERGE" : g.kind == Aggregate::Avg ? "ORA_AVG_MERGE" : "SUM";
        out.push_back(W(merge, t[g.a].before));
        out.push_back(O("("));
        partColumn(name);
        out.push_back(O(")"));
        at = g.e;
    }
    add(at, b.from);
    out.push_back(W("FROM"));
    out.push_back(O("(", " "));
    out.push_back(W("SELECT", ""));
    add(other->first, other->second);
    out.push_back(W("AS"));
    out.push_back(Q("K"));
    n = 0;
    for (auto& g : aggregates) {
        out.push_back(O(","));
        if (g.kind == Aggregate::Sum || g.kind == Aggregate::Avg) {
            out.push_back(W("ORA_SUM_STATE"));
            add(g.a + 1, g.e);
        } else {
            add(g.a, g.e);
        }
        out.push_back(W("AS"));
        out.push_back(Q("A" + std::to_string(++n)));
    }
    out.push_back(W("FROM"));
    bool first = true;
    for (auto& s : q.sources) {
        if (&s == r) continue;
        if (!first) out.push_back(O(","));
        add(s.a, s.e);
        first = false;
    }
    if (!conjuncts.empty()) {
        out.push_back(W("WHERE"));
        for (size_t i = 0; i < conjuncts.size(); ++i) {
            if (i) out.push_back(W("AND"));
            add(conjuncts[i].first, conjuncts[i].second);
        }
    }
    out.push_back(W("GROUP"));
    out.push_back(W("BY"));
    add(other->first, other->second);
    out.push_back(O(")"));
    out.push_back(Q(part));
    out.push_back(O(","));
    add(r->a, r->e);
    out.push_back(W("WHERE"));
    out.push_back(t[r->e - 1]);
    out.back().before = " ";
    out.push_back(O("."));
    out.push_back(Q(key, ""));
    out.push_back(O("=", " "));
    partColumn("K");
    add(b.group, t.size());
    // Tokens moved next to others they did not follow keep a blank between words.
    auto wordLike = [](const Token& k) { return IsName(k) || k.kind == Tok::Number || k.kind == Tok::String; };
    for (size_t i = 1; i < out.size(); ++i)
        if (out[i].before.empty() && wordLike(out[i]) && wordLike(out[i - 1])) out[i].before = " ";
    t = std::move(out);
}

}  // namespace db::sql::translate
