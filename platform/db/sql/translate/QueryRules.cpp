// Pass "query-rules". What Oracle refuses when it parses a query, SQLite runs and
// answers something: a grouped query selecting a column that is neither grouped
// nor aggregated (SQLite takes it from any row of the group; Oracle ORA-00937
// without GROUP BY, ORA-00979 with it), a CASE whose results are of different
// types (ORA-00932: Oracle does not convert them) and a set operation whose branches
// put a number and a text in one column (ORA-01790). A statement that fails on the
// server fails here too. Only what the translator can type is judged: a bind, a
// column it cannot find or an expression of unknown type is let through.
#include "platform/db/sql/translate/Passes.h"
#include "platform/db/sql/translate/Types.h"

#include <deque>
#include <optional>

#include "platform/core/Text.h"

namespace db::sql::translate {

namespace {

enum class Family { None, Number, Text, Date };

const char* FamilyName(Family f) {
    switch (f) {
        case Family::Number: return "NUMBER";
        case Family::Text: return "CHAR";
        case Family::Date: return "DATE";
        case Family::None: break;
    }
    return "-";
}

bool Arithmetic(const Tokens& t, size_t a, size_t e) {
    int depth = 0;
    for (size_t i = a; i < e; ++i) {
        if (t[i].IsOp("(")) ++depth;
        else if (t[i].IsOp(")")) --depth;
        else if (depth == 0 && i > a && EndsOperand(t[i - 1]) &&
                 (t[i].IsOp("+") || t[i].IsOp("-") || t[i].IsOp("*") || t[i].IsOp("/")))
            return true;
    }
    return false;
}

// The family of an expression's value, None when the translator cannot tell for sure.
Family FamilyOf(const Tokens& t, size_t a, size_t e, const Scope& scope, const Catalog& cat) {
    if (a >= e || (e == a + 1 && t[a].IsWord("NULL"))) return Family::None;
    FieldType f = ExprType(t, a, e, scope, cat);
    switch (f) {
        case FieldType::Integer:
        case FieldType::Float:
        case FieldType::Currency: return Family::Number;
        case FieldType::Date:
        case FieldType::DateTime: return Family::Date;
        case FieldType::String:
        case FieldType::Memo:
            // Text in arithmetic is a number (converted), which the typing does not follow.
            return Arithmetic(t, a, e) ? Family::None : Family::Text;
        default: return Family::None;
    }
}

// The family of an operand the translator is sure of: a literal, a column, a conversion
// (TO_DATE, TO_CHAR, TO_NUMBER) or a date function of a sure date. Where a refusal rests
// on a guess (a bind's TRUNC is typed a number) it would refuse what Oracle runs.
Family SureFamily(const Tokens& t, size_t a, size_t e, const Scope& scope, const Catalog& cat) {
    while (e > a + 2 && t[a].IsOp("(") && MatchParen(t, a) == e - 1) ++a, --e;
    if (a >= e) return Family::None;
    if (e == a + 1 && (t[a].kind == Tok::Number || t[a].kind == Tok::String)) return FamilyOf(t, a, e, scope, cat);
    if (IsPlainColumn(t, a, e)) return FamilyOf(t, a, e, scope, cat);
    if (!IsName(t[a]) || !t[a + 1].IsOp("(") || MatchParen(t, a + 1) != e - 1) return Family::None;
    if (t[a].IsWord("TO_DATE")) return Family::Date;
    if (t[a].IsWord("TO_CHAR")) return Family::Text;
    if (t[a].IsWord("TO_NUMBER")) return Family::Number;
    if (t[a].IsWord("TRUNC") || t[a].IsWord("ROUND") || t[a].IsWord("ADD_MONTHS") || t[a].IsWord("LAST_DAY")) {
        auto args = Split(t, a + 2, e - 1, ",");
        if (!args.empty() && SureFamily(t, args[0].first, args[0].second, scope, cat) == Family::Date) return Family::Date;
    }
    return Family::None;
}

[[noreturn]] void Inconsistent(Family expected, Family got, const Tokens& t, size_t at, Context& c) {
    throw Ora(932, std::string("inconsistent datatypes: expected ") + FamilyName(expected) + " got " + FamilyName(got),
              std::string(c.source), t[at].pos);
}

// Numbers meet neither text in a simple CASE nor dates anywhere: Oracle converts neither.
bool Clash(Family a, Family b, bool text) {
    auto one = [&](Family x, Family y) {
        return x == Family::Number && (y == Family::Date || (text && y == Family::Text));
    };
    return one(a, b) || one(b, a);
}

// CASE ... END at `at`: every THEN and ELSE result of one family; a simple CASE's WHEN
// values of its expression's family as far as numbers go.
void CheckCase(const Tokens& t, size_t at, const Scope& scope, Context& c) {
    size_t end = MatchCaseEnd(t, at);
    if (end == std::string::npos) return;
    Family first = Family::None;
    int depth = 0;
    size_t from = 0;
    bool simple = !t[at + 1].IsWord("WHEN");
    Family base = Family::None;
    size_t whenAt = 0;
    for (size_t i = at + 1; i <= end; ++i) {
        const Token& k = t[i];
        if (simple && depth == 0 && k.IsWord("WHEN")) {
            if (!whenAt) base = SureFamily(t, at + 1, i, scope, c.catalog);
            whenAt = i;
        }
        if (simple && whenAt && depth == 0 && k.IsWord("THEN")) {
            Family f = SureFamily(t, whenAt + 1, i, scope, c.catalog);
            if (Clash(base, f, true)) Inconsistent(base, f, t, whenAt + 1, c);
        }
        bool stop = depth == 0 && (k.IsWord("WHEN") || k.IsWord("ELSE") || i == end);
        if (stop && from) {
            Family f = FamilyOf(t, from, i, scope, c.catalog);
            if (first == Family::None) first = f;
            else if (f != Family::None && f != first)
                throw Ora(
                    932, std::string("inconsistent datatypes: expected ") + FamilyName(first) + " got " + FamilyName(f),
                    std::string(c.source), t[from].pos);
            from = 0;
        }
        if (depth == 0 && (k.IsWord("THEN") || k.IsWord("ELSE"))) from = i + 1;
        if (k.IsOp("(") || k.IsWord("CASE")) ++depth;
        else if (k.IsOp(")") || k.IsWord("END")) --depth;
    }
}

// COALESCE converts nothing: its arguments of one family (ORA-00932). NVL makes text of a
// number or a date, and a number or a date of text, but never a date of a number nor a
// number of a date.
void CheckCoalesce(const Tokens& t, size_t at, const Scope& scope, Context& c) {
    size_t close = MatchParen(t, at + 1);
    if (close == std::string::npos) return;
    bool nvl = t[at].IsWord("NVL");
    Family first = Family::None;
    for (auto [a, e] : Split(t, at + 2, close, ",")) {
        Family f = SureFamily(t, a, e, scope, c.catalog);
        if (first == Family::None) {
            first = f;
            if (nvl) continue;
        }
        bool clash = f != Family::None && f != first &&
                     (!nvl || (first == Family::Date && f == Family::Number) ||
                      (first == Family::Number && f == Family::Date));
        if (clash)
            throw Ora(932, std::string("inconsistent datatypes: expected ") + FamilyName(first) + " got " + FamilyName(f),
                      std::string(c.source), t[a].pos);
        if (nvl) return;
    }
}

// NEXTVAL and CURRVAL belong to a row the statement writes or selects: in a WHERE, a
// HAVING or a subquery they are ORA-02287 (read as written, or as the names pass made them).
bool IsSequenceReference(const Tokens& t, size_t i) {
    if ((t[i].IsWord("NEXTVAL") || t[i].IsWord("CURRVAL")) && i > 0 && t[i - 1].IsOp(".")) return true;
    return (t[i].IsWord("ORA_NEXTVAL") || t[i].IsWord("ORA_CURRVAL")) && t[i + 1].IsOp("(");
}

void CheckSequences(const Tokens& t, size_t select, Context& c) {
    Block b = ScanBlock(t, select);
    auto refuse = [&](size_t a, size_t e) {
        for (size_t i = a; i < e; ++i)
            if (IsSequenceReference(t, i))
                throw Ora(2287, "sequence number not allowed here", std::string(c.source),
                          t[i].pos >= 0 ? t[i].pos : t[select].pos);
    };
    if (b.where) refuse(b.where, ClauseEnd(b, b.where));
    if (b.having) refuse(b.having, ClauseEnd(b, b.having));
    if (select > 0 && t[select - 1].IsOp("(")) refuse(select, b.end);
}

// The first branch of a set operation at `select`: each later branch's columns of the
// same family, position by position.
// The scopes, worked out when a rule needs them: most statements need none or a few,
// found one by one; past a handful the index of every block pays.
struct LazyScopes {
    const Tokens& t;
    const Catalog& cat;
    std::optional<ScopeIndex> index;
    std::deque<Scope> few;
    const Scope& At(size_t pos) {
        if (index) return index->At(t, pos);
        if (few.size() < 4) return few.emplace_back(ScopeAt(t, pos, cat));
        index.emplace(t, cat);
        return index->At(t, pos);
    }
};

// A date compared with a number (ORA-00932): Oracle converts neither.
void CheckComparison(const Tokens& t, size_t i, LazyScopes& scopes, Context& c) {
    size_t ls = ChainStart(t, i - 1), re = ChainEnd(t, i + 1);
    const Scope& scope = scopes.At(i);
    Family l = SureFamily(t, ls, i, scope, c.catalog), r = SureFamily(t, i + 1, re, scope, c.catalog);
    if (Clash(l, r, false)) Inconsistent(l, r, t, i + 1, c);
}

void CheckSetOperation(const Tokens& t, size_t select, LazyScopes& scopes, Context& c) {
    std::vector<Family> columns;
    for (size_t s = select;;) {
        Block b = ScanBlock(t, s);
        Ranges items = SelectItems(t, b);
        const Scope& scope = scopes.At(s);
        for (size_t n = 0; n < items.size(); ++n) {
            size_t a = items[n].first, e = WithoutAlias(t, items[n].first, items[n].second);
            if (a < e && t[e - 1].IsOp("*")) return;  // columns the list does not show
            Family f = FamilyOf(t, a, e, scope, c.catalog);
            if (s != select && n >= columns.size())
                throw Ora(1789, "query block has incorrect number of result columns", std::string(c.source), t[a].pos);
            if (n >= columns.size()) columns.push_back(f);
            else if (columns[n] == Family::None) columns[n] = f;
            else if (f != Family::None && f != columns[n])
                throw Ora(1790, "expression must have same datatype as corresponding expression", std::string(c.source),
                          t[a].pos);
        }
        if (s != select && items.size() < columns.size())
            throw Ora(1789, "query block has incorrect number of result columns", std::string(c.source), t[s].pos);
        if (!IsSetOp(t[b.end])) return;
        s = b.end + 1;
        if (t[s].IsWord("ALL")) ++s;
        while (t[s].IsOp("(")) ++s;
        if (!t[s].IsWord("SELECT")) return;
    }
}

// Words that are no column in a select list.
bool IsKeyword(const Token& k) {
    if (IsReservedWord(k)) return true;
    for (const char* w : {"CASE", "END", "NULL", "ASC", "DESC", "NULLS", "FIRST", "LAST", "DATE", "TIMESTAMP",
                          "INTERVAL", "OVER", "PARTITION", "TRUE", "FALSE"})
        if (k.IsWord(w)) return true;
    return false;
}

bool SameTokens(const Tokens& t, size_t a, size_t e, size_t at) {
    for (size_t i = a; i < e; ++i)
        if (t[at + (i - a)].kind != t[i].kind || !core::SameText(t[at + (i - a)].text, t[i].text)) return false;
    return true;
}

struct Grouped {
    const Tokens& t;
    Ranges groups;     // the GROUP BY expressions
    const Scope& own;  // the block's own FROM items
    const Catalog& cat;

    // Whether Q.COL / COL names a column of the block's own FROM items.
    bool OwnColumn(size_t a, size_t e) const {
        std::string column = UpperName(t[e - 1]);
        std::vector<std::string> parts;
        for (size_t i = a; i + 1 < e; i += 2) parts.push_back(UpperName(t[i]));
        auto inView = [&](const ColumnList& cols) {
            for (auto& [n, f] : cols)
                if (n == column) return true;
            return false;
        };
        if (!parts.empty()) {
            std::string q = TableKey(parts);
            if (auto v = own.views.find(q); v != own.views.end()) return inView(v->second);
            auto it = own.tables.find(q);
            return it != own.tables.end() && !cat.ColumnType(it->second, column).empty();
        }
        for (auto& [q, table] : own.tables)
            if (!cat.ColumnType(table, column).empty()) return true;
        for (auto& [q, cols] : own.views)
            if (inView(cols)) return true;
        return false;
    }

    // A column [a, e) is grouped when a GROUP BY term names it (qualified or not).
    bool GroupedColumn(size_t a, size_t e) const {
        std::string column = UpperName(t[e - 1]);
        for (auto [ga, ge] : groups) {
            if (!IsPlainColumn(t, ga, ge) || UpperName(t[ge - 1]) != column) continue;
            if (ge - ga == 1 || e - a == 1 || (ge - ga == e - a && SameTokens(t, ga, ge, a))) return true;
        }
        return false;
    }

    // The first column of [a, e) that is neither grouped nor inside an aggregate; npos when none.
    size_t Loose(size_t a, size_t e) const {
        for (size_t i = a; i < e;) {
            const Token& k = t[i];
            if (k.IsOp("(") && (t[i + 1].IsWord("SELECT") || t[i + 1].IsWord("WITH"))) {
                i = MatchParen(t, i) + 1;
                continue;
            }
            if (IsAggregateName(k) && t[i + 1].IsOp("(")) {
                i = MatchParen(t, i + 1) + 1;
                if (t[i].IsWord("OVER") && t[i + 1].IsOp("(")) i = MatchParen(t, i + 1) + 1;
                continue;
            }
            if (k.IsWord("OVER") && t[i + 1].IsOp("(")) {
                i = MatchParen(t, i + 1) + 1;
                continue;
            }
            bool matched = false;
            for (auto [ga, ge] : groups)
                if (ge > ga && i + (ge - ga) <= e && SameTokens(t, ga, ge, i)) {
                    i += ge - ga;
                    matched = true;
                    break;
                }
            if (matched) continue;
            if (k.IsWord("AS") && IsName(t[i + 1])) {  // CAST(x AS type)
                i += 2;
                continue;
            }
            if (IsName(k) && !IsKeyword(k) && !t[i + 1].IsOp("(") && !(i > a && t[i - 1].IsOp("."))) {
                size_t ce = i + 1;
                while (t[ce].IsOp(".") && IsName(t[ce + 1])) ce += 2;
                if (OwnColumn(i, ce) && !GroupedColumn(i, ce)) return i;
                i = ce;
                continue;
            }
            ++i;
        }
        return std::string::npos;
    }
};

bool Aggregates(const Tokens& t, size_t a, size_t e) {
    for (size_t i = a; i < e; ++i) {
        if (t[i].IsOp("(") && (t[i + 1].IsWord("SELECT") || t[i + 1].IsWord("WITH"))) {
            i = MatchParen(t, i);
            continue;
        }
        if (IsAggregateName(t[i]) && t[i + 1].IsOp("(")) {
            size_t close = MatchParen(t, i + 1);
            if (!t[close + 1].IsWord("OVER")) return true;
            i = close;
        }
    }
    return false;
}

// A window function filters nothing (ORA-30483), an aggregate in a WHERE is ORA-00934. A
// subquery's WHERE may hold an aggregate of the outer query's columns only (MAX(P.ID) of a
// correlated block), which is the outer block's group function; one naming a column of the
// block's own FROM items, or none (COUNT(*)), is the block's own.
void CheckWhere(const Tokens& t, size_t select, LazyScopes& scopes, Context& c) {
    Block b = ScanBlock(t, select);
    if (!b.where) return;
    size_t end = ClauseEnd(b, b.where);
    for (size_t i = b.where + 1; i < end; ++i) {
        if (t[i].IsOp("(") && (t[i + 1].IsWord("SELECT") || t[i + 1].IsWord("WITH"))) {
            i = MatchParen(t, i);
            continue;
        }
        if (t[i].IsWord("OVER") && t[i + 1].IsOp("(") && t[i].pos >= 0)
            throw Ora(30483, "window  functions are not allowed here", std::string(c.source), t[i].pos);
    }
    if (!Aggregates(t, b.where + 1, end)) return;
    auto refuse = [&] { throw Ora(934, "group function is not allowed here", std::string(c.source), t[b.where].pos); };
    if (!(select > 0 && t[select - 1].IsOp("("))) refuse();
    Scope own;
    own.ctes = scopes.At(select).ctes;
    AddFromItems(t, b, own, c.catalog);
    Grouped g{t, {}, own, c.catalog};
    for (size_t i = b.where + 1; i < end; ++i) {
        if (t[i].IsOp("(") && (t[i + 1].IsWord("SELECT") || t[i + 1].IsWord("WITH"))) {
            i = MatchParen(t, i);
            continue;
        }
        if (!IsAggregateName(t[i]) || !t[i + 1].IsOp("(")) continue;
        size_t close = MatchParen(t, i + 1);
        if (t[close + 1].IsWord("OVER")) {
            i = close;
            continue;
        }
        bool outer = false;
        for (size_t k = i + 2; k < close;) {
            if (t[k].IsOp("(") && (t[k + 1].IsWord("SELECT") || t[k + 1].IsWord("WITH"))) {
                k = MatchParen(t, k) + 1;
                continue;
            }
            if (IsName(t[k]) && !IsKeyword(t[k]) && !t[k + 1].IsOp("(") && !t[k - 1].IsOp(".")) {
                size_t ce = k + 1;
                while (t[ce].IsOp(".") && IsName(t[ce + 1])) ce += 2;
                if (g.OwnColumn(k, ce)) refuse();
                outer = true;
                k = ce;
                continue;
            }
            ++k;
        }
        if (!outer) refuse();
        i = close;
    }
}

void CheckGrouping(const Tokens& t, size_t select, LazyScopes& scopes, Context& c) {
    Block b = ScanBlock(t, select);
    Ranges items = SelectItems(t, b);
    size_t listEnd = b.from ? b.from : b.end;
    bool aggregates = Aggregates(t, SelectListStart(t, select), listEnd) ||
                      (b.having && Aggregates(t, b.having + 1, ClauseEnd(b, b.having)));
    if (!b.group && !aggregates) return;
    Scope own;
    own.ctes = scopes.At(select).ctes;
    AddFromItems(t, b, own, c.catalog);
    Grouped g{t, {}, own, c.catalog};
    // ROLLUP (a, b) and CUBE (a, b) group by a and b; GROUPING SETS is not judged.
    if (b.group)
        for (auto [a, e] : Split(t, b.group + 2, ClauseEnd(b, b.group), ",")) {
            if (t[a].IsWord("GROUPING")) return;
            if ((t[a].IsWord("ROLLUP") || t[a].IsWord("CUBE")) && t[a + 1].IsOp("(") && MatchParen(t, a + 1) == e - 1) {
                for (auto inner : Split(t, a + 2, e - 1, ",")) g.groups.push_back(inner);
                continue;
            }
            g.groups.emplace_back(a, e);
        }
    // GROUP BY names columns, not the select list's aliases (Oracle: ORA-00904).
    for (auto [ga, ge] : g.groups) {
        if (ge != ga + 1 || !IsName(t[ga]) || IsKeyword(t[ga]) || g.OwnColumn(ga, ge)) continue;
        for (auto [ia, ie] : items)
            if (HasAlias(t, ia, ie) && UpperName(t[ie - 1]) == UpperName(t[ga]))
                throw Ora(904, "\"" + UpperName(t[ga]) + "\": invalid identifier", std::string(c.source), t[ga].pos);
    }
    auto fail = [&](size_t at) {
        if (b.group) throw Ora(979, "not a GROUP BY expression", std::string(c.source), t[at].pos);
        throw Ora(937, "not a single-group group function", std::string(c.source), t[at].pos);
    };
    for (auto [a, e] : items) {
        size_t to = WithoutAlias(t, a, e);
        if (a < to && t[to - 1].IsOp("*")) fail(a);
        if (size_t at = g.Loose(a, to); at != std::string::npos) fail(at);
    }
    if (b.having)
        if (size_t at = g.Loose(b.having + 1, ClauseEnd(b, b.having)); at != std::string::npos) fail(at);
    if (!b.order || b.compound) return;
    for (auto [a, e] : Split(t, b.order + 2, ClauseEnd(b, b.order), ",")) {
        while (e > a && (t[e - 1].IsWord("ASC") || t[e - 1].IsWord("DESC") || t[e - 1].IsWord("FIRST") ||
                         t[e - 1].IsWord("LAST") || t[e - 1].IsWord("NULLS")))
            --e;
        // A position or a select item's alias names a column of the result.
        if (e == a + 1 && (t[a].kind == Tok::Number || IsName(t[a]))) {
            bool alias = t[a].kind == Tok::Number;
            for (auto [ia, ie] : items)
                if (HasAlias(t, ia, ie) && UpperName(t[ie - 1]) == UpperName(t[a])) alias = true;
            if (alias) continue;
        }
        if (size_t at = g.Loose(a, e); at != std::string::npos) fail(at);
    }
}

}  // namespace

void QueryRules(Tokens& t, Context& c) {
    LazyScopes scopes{t, c.catalog, std::nullopt, {}};
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i].IsWord("CASE")) CheckCase(t, i, scopes.At(i), c);
        if (IsComparison(t[i]) && i > 0) CheckComparison(t, i, scopes, c);
        if ((t[i].IsWord("COALESCE") || t[i].IsWord("NVL")) && t[i + 1].IsOp("(") && !(i > 0 && t[i - 1].IsOp(".")))
            CheckCoalesce(t, i, scopes.At(i), c);
        if (!t[i].IsWord("SELECT")) continue;
        CheckSequences(t, i, c);
        CheckWhere(t, i, scopes, c);
        CheckGrouping(t, i, scopes, c);
        // The first branch of a set operation checks the chain.
        bool first = !(i > 0 && (IsSetOp(t[i - 1]) || (t[i - 1].IsWord("ALL") && i > 1 && IsSetOp(t[i - 2]))));
        if (first && ScanBlock(t, i).compound) CheckSetOperation(t, i, scopes, c);
    }
}

}  // namespace db::sql::translate
