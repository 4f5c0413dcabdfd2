// The PostgreSQL target. The server already has most of Oracle's meaning: schemas
// (KORVA_VEN.PEDIDO stays as written), outer-join syntax, NULLs sorting last, exact
// numeric, MERGE, native sequences, and orafce's functions (TO_DATE, ADD_MONTHS,
// INSTR...). What it lacks is either rewritten here (binds, sequences, DECODE, NVL2,
// ROWNUM limits, pseudo-columns, DDL types) or supplied by the support schema
// `korva_ora`, whose operators and functions come before PostgreSQL's own in the
// session's search path ('||' skipping NULLs, date arithmetic in days, decimal
// division of whole numbers, ROUND of a double as a decimal).
#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/db/sql/translate/Passes.h"
#include "platform/db/sql/translate/Statement.h"
#include "platform/db/sql/translate/Types.h"

#include "platform/core/Text.h"
#include "platform/db/sql/FunctionTable.h"
#include "platform/db/sql/Translator.h"

namespace db::sql::translate {

namespace {

bool IsCallOf(const Tokens& t, size_t i, std::string_view name) {
    return t[i].IsWord(name) && t[i + 1].IsOp("(") && (i == 0 || !t[i - 1].IsOp("."));
}

// The block executor's locals and the statement's binds: numbered "$n" parameters.
// A function's own parameters keep their places.
Token PgParam(Context& c, const std::string& name, std::string before, int pos) {
    int n = 0;
    if (const auto* own = c.options.parameters) {
        for (size_t i = 0; i < own->size(); ++i)
            if ((*own)[i] == name) n = static_cast<int>(i + 1);
        if (!n) Untranslatable(c.source, pos, "bind :" + name + " is no parameter of the function");
    } else {
        n = ParamIndex(c.out, name);
    }
    return Token{Tok::Op, "$" + std::to_string(n), std::move(before), -1};
}

// A block local (a record's field "REG.COL"): its parameter, with the type it was declared with.
Token PgLocal(Context& c, const std::string& name, std::string before, int pos) {
    if (const auto* types = c.options.localTypes) {
        auto it = types->find(name);
        if (it != types->end()) c.out.localTypes["$" + name] = it->second;
    }
    return PgParam(c, "$" + name, std::move(before), pos);
}

// Same refusals as the embedded engine, except MERGE, which the server runs itself.
void PgRejectUnsupported(Tokens& t, Context& c) {
    RejectDatabaseLinks(t, c.source);
    for (size_t i = 0; i < t.size(); ++i) {
        const Token& k = t[i];
        bool function = (i + 1 < t.size() && t[i + 1].IsOp("(") && (i == 0 || !t[i - 1].IsOp("."))) &&
                        (k.IsWord("EXTRACT") || k.IsWord("WM_CONCAT") ||
                         (k.kind == Tok::Word && core::UpperCase(k.text).rfind("REGEXP_", 0) == 0));
        std::string construct;
        if (k.IsWord("CONNECT") && t[i + 1].IsWord("BY")) construct = "CONNECT BY";
        else if (k.IsWord("FOR") && t[i + 1].IsWord("UPDATE")) construct = "FOR UPDATE";
        else if ((k.IsWord("RETURNING") && i > 0) || function) construct = core::UpperCase(k.text);
        // INSERT ALL / INSERT FIRST: the server has no such statement.
        else if (i == 0 && k.IsWord("INSERT") && (t[1].IsWord("ALL") || t[1].IsWord("FIRST")))
            construct = "INSERT " + core::UpperCase(t[1].text);
        if (!construct.empty()) Untranslatable(c.source, k.pos, kNotSupported + construct);
    }
}

// A ROWNUM condition of a block's WHERE that limits it to its first n rows: the
// AND-term [a, e) and n. Oracle counts rows as they are found, before ORDER BY.
struct RownumLimit {
    size_t a = 0, e = 0;
    Tokens count;  // how many rows: a number, a bind or an expression of them
};

// The rows' count of "ROWNUM <= x", "ROWNUM < x", "ROWNUM = 1", "x >= ROWNUM", "x > ROWNUM",
// x holding no column (numbers, binds, arithmetic).
std::optional<RownumLimit> ReadLimit(const Tokens& t, Range term) {
    auto [a, e] = term;
    if (e - a < 3) return std::nullopt;
    bool left = t[a].IsWord("ROWNUM"), right = t[e - 1].IsWord("ROWNUM");
    if (left == right) return std::nullopt;
    size_t op = left ? a + 1 : e - 2;
    size_t xa = left ? a + 2 : a, xe = left ? e : e - 2;
    for (size_t i = xa; i < xe; ++i)
        if (IsName(t[i])) return std::nullopt;
    Tokens x;
    for (size_t i = xa; i < xe; ++i) {
        // A bind alone is a LIMIT's bigint; in arithmetic the server cannot tell its type.
        if (xe - xa > 1 && (t[i].kind == Tok::Bind || IsBindParam(t[i]))) {
            Token bind = t[i];
            const std::string before = bind.before;
            bind.before = "";
            x.insert(x.end(), {W("CAST", before), O("(", ""), bind, W("AS"), W("NUMERIC"), O(")", "")});
        } else {
            x.push_back(t[i]);
        }
    }
    x.front().before = "";
    Tokens count{O("(")};
    count.insert(count.end(), x.begin(), x.end());
    count.push_back(O(")"));
    auto minusOne = [&] {
        count.push_back(O("-", " "));
        count.push_back(N("1"));
    };
    const std::string& o = t[op].text;
    if (t[op].kind != Tok::Op) return std::nullopt;
    if ((left && o == "<=") || (right && o == ">=")) return RownumLimit{a, e, count};
    if ((left && o == "<") || (right && o == ">")) {
        minusOne();
        return RownumLimit{a, e, count};
    }
    if (o == "=" && xe - xa == 1 && t[xa].kind == Tok::Number)
        return RownumLimit{a, e, Tokens{N(t[xa].text == "1" ? "1" : "0", "")}};
    return std::nullopt;
}

std::optional<std::int64_t> WholeNumber(const Token& k) {
    if (k.kind != Tok::Number) return std::nullopt;
    std::int64_t v = 0;
    const char* end = k.text.data() + k.text.size();
    auto [p, ec] = std::from_chars(k.text.data(), end, v);
    if (ec != std::errc() || p != end) return std::nullopt;
    return v;
}

// PostgreSQL 15 wants a name for every subquery in a FROM; Oracle does not.
void PgSubqueryAliases(Tokens& t, Context&) {
    int n = 0;
    for (size_t s = t.size(); s-- > 0;) {
        if (!t[s].IsWord("SELECT")) continue;
        Block b = ScanBlock(t, s);
        if (!b.from) continue;
        auto items = FromItems(t, b);
        for (size_t k = items.size(); k-- > 0;) {
            const FromItem& item = items[k];
            if (!t[item.a].IsOp("(")) continue;
            size_t close = MatchParen(t, item.a);
            if (close == std::string::npos) continue;
            const Token& after = t[close + 1];
            bool named = after.kind == Tok::Quoted ||
                         (after.kind == Tok::Word && !IsReservedWord(after) && !after.IsWord("LIMIT") &&
                          !after.IsWord("LEFT") && !after.IsWord("JOIN") && !after.IsWord("INNER") &&
                          !after.IsWord("CROSS") && !after.IsWord("FULL") && !after.IsWord("RIGHT") &&
                          !after.IsWord("EXCEPT") && !after.IsWord("INTERSECT") && !after.IsWord("MINUS"));
            if (named) continue;
            t.insert(t.begin() + close + 1, Q("KORVA$V" + std::to_string(++n)));
        }
    }
}

// FROM A, B LEFT JOIN C ON (C.X = A.X): the server binds a JOIN tighter than a comma, so
// C's condition could not see A; in a FROM list that has a JOIN the commas become CROSS JOINs,
// which chain from the left as the comma list did.
void PgCommaJoins(Tokens& t, Context&) {
    for (size_t s = t.size(); s-- > 0;) {
        if (!t[s].IsWord("SELECT")) continue;
        Block b = ScanBlock(t, s);
        if (!b.from) continue;
        const size_t end = ClauseEnd(b, b.from);
        std::vector<size_t> commas;
        bool join = false;
        int depth = 0;
        for (size_t i = b.from + 1; i < end; ++i) {
            if (t[i].IsOp("(")) ++depth;
            else if (t[i].IsOp(")")) --depth;
            else if (depth == 0 && t[i].IsOp(",")) commas.push_back(i);
            else if (depth == 0 && t[i].IsWord("JOIN")) join = true;
        }
        if (!join) continue;
        for (size_t k = commas.size(); k-- > 0;) {
            t[commas[k]] = W("CROSS");
            t.insert(t.begin() + commas[k] + 1, W("JOIN"));
        }
    }
}

// UPDATE T [A] SET A.COL = ...: the server names a SET column without its table.
void PgSetColumns(Tokens& t, Context&) {
    if (!t[0].IsWord("UPDATE")) return;
    int depth = 0;
    bool inSet = false;
    for (size_t i = 1; i < t.size() && !IsEnd(t[i]); ++i) {
        if (t[i].IsOp("(")) ++depth;
        else if (t[i].IsOp(")")) --depth;
        if (depth) continue;
        if (t[i].IsWord("SET")) inSet = true;
        else if (t[i].IsWord("WHERE")) break;
        if (!inSet || !(t[i].IsWord("SET") || t[i].IsOp(","))) continue;
        // The column after SET or a ",": drop every qualifier in front of its last part.
        size_t c = i + 1, last = c;
        while (IsName(t[last]) && t[last + 1].IsOp(".") && IsName(t[last + 2])) last += 2;
        if (last > c) {
            t[last].before = t[c].before;
            t.erase(t.begin() + c, t.begin() + last);
        }
    }
}

bool Aggregates(const Tokens& t, const Block& b) {
    int depth = 0;
    for (size_t i = b.select + 1; i < (b.from ? b.from : b.end); ++i) {
        if (t[i].IsOp("(")) ++depth;
        else if (t[i].IsOp(")")) --depth;
        else if (depth == 0 && IsAggregateName(t[i]) && t[i + 1].IsOp("(")) return true;
    }
    return false;
}

// "WHERE ... AND ROWNUM <= n" → "... LIMIT n". A block that sorts, groups or is
// DISTINCT limits the rows found first: its FROM and WHERE become a limited inline
// view of the rows' own columns ("SELECT * ... LIMIT n"), read under the names the
// block gave its tables. ROWNUM as a value numbers the rows as they come out.
// UPDATE / DELETE ... WHERE rest AND ROWNUM <= n: the first n rows the rest finds are
// the ones written, "WHERE ctid IN (SELECT ctid FROM T a WHERE rest LIMIT n)".
void PgRownumWrite(Tokens& t) {
    bool update = t[0].IsWord("UPDATE"), del = t[0].IsWord("DELETE");
    if (!update && !del) return;
    size_t name = del && t[1].IsWord("FROM") ? 2 : 1;
    size_t where = 0, end = t.size() - 1;
    int depth = 0;
    for (size_t i = name; i < t.size(); ++i) {
        if (t[i].IsOp("(")) ++depth;
        else if (t[i].IsOp(")")) --depth;
        else if (depth == 0 && t[i].IsWord("WHERE") && !where) where = i;
        if (IsEnd(t[i])) {
            end = i;
            break;
        }
    }
    if (!where) return;
    auto terms = Split(t, where + 1, end, "AND");
    std::optional<RownumLimit> limit;
    for (auto& term : terms)
        if (auto l = ReadLimit(t, term)) limit = l;
    if (!limit) return;
    // The table and its alias: "T [A]" up to SET or WHERE.
    size_t tableEnd = name;
    while (tableEnd < where && !t[tableEnd].IsWord("SET")) ++tableEnd;
    size_t from = limit->a, to = limit->e;
    if (to < end && t[to].IsWord("AND")) ++to;
    else if (from > where + 1 && t[from - 1].IsWord("AND")) --from;
    Tokens inner{W("CTID"), W("IN"), O("(", " "), W("SELECT", ""), W("CTID"), W("FROM")};
    for (size_t i = name; i < tableEnd; ++i) inner.push_back(t[i]);
    if (!(from == where + 1 && to == end)) {
        inner.push_back(W("WHERE"));
        for (size_t i = where + 1; i < end; ++i)
            if (i < from || i >= to) inner.push_back(t[i]);
    }
    inner.insert(inner.end(), {W("LIMIT"), W("GREATEST"), O("(")});
    inner.insert(inner.end(), limit->count.begin(), limit->count.end());
    inner.insert(inner.end(), {O(","), N("0"), O(")"), O(")")});
    t.erase(t.begin() + where + 1, t.begin() + end);
    t.insert(t.begin() + where + 1, inner.begin(), inner.end());
}

// MAX(ROWNUM) ... GROUP BY: the server numbers no rows inside an aggregate. The block's one
// table is read through "(SELECT *, ROW_NUMBER() OVER () AS "korva$rn" FROM T a WHERE ...) a",
// which numbers the rows its WHERE finds before they are grouped, as Oracle does, and
// ROWNUM there reads that number.
void PgRownumInAggregates(Tokens& t, Context& c) {
    for (size_t s = t.size(); s-- > 0;) {
        if (!t[s].IsWord("SELECT")) continue;
        Block b = ScanBlock(t, s);
        if (!b.from) continue;
        // This block's ROWNUM (not a subquery's) within an aggregate's parentheses.
        std::vector<size_t> found;
        std::vector<bool> open;
        for (size_t i = s + 1; i < b.end; ++i) {
            if (t[i].IsOp("(") && t[i + 1].IsWord("SELECT")) {
                size_t close = MatchParen(t, i);
                if (close == std::string::npos) break;
                i = close;
            } else if (t[i].IsOp("(")) {
                open.push_back(i > 0 && IsAggregateName(t[i - 1]));
            } else if (t[i].IsOp(")") && !open.empty()) {
                open.pop_back();
            } else if (t[i].IsWord("ROWNUM") && !t[i - 1].IsOp(".") &&
                       std::find(open.begin(), open.end(), true) != open.end()) {
                found.push_back(i);
            }
        }
        if (found.empty()) continue;
        auto items = FromItems(t, b);
        if (items.size() != 1 || items[0].names.empty())
            Untranslatable(c.source, t[found[0]].pos, "ROWNUM inside an aggregate of a block of several tables");
        std::string alias = items[0].names.front();
        for (size_t k = found.size(); k-- > 0;) {
            size_t i = found[k];
            Tokens number{W(alias, t[i].before), O("."), Q("korva$rn")};
            t.erase(t.begin() + i);
            t.insert(t.begin() + i, number.begin(), number.end());
        }
        b = ScanBlock(t, s);
        size_t fromEnd = ClauseEnd(b, b.from), whereEnd = b.where ? ClauseEnd(b, b.where) : fromEnd;
        Tokens inner{O("(", " "), W("SELECT", ""), O("*", " "), O(",", ""), W("ROW_NUMBER"), O("(", ""), O(")", ""),
                     W("OVER"), O("("), O(")", ""), W("AS"), Q("korva$rn"), W("FROM")};
        for (size_t i = b.from + 1; i < whereEnd; ++i) inner.push_back(t[i]);
        inner.push_back(O(")"));
        inner.push_back(W(alias));
        Tokens rebuilt(t.begin(), t.begin() + b.from + 1);
        rebuilt.insert(rebuilt.end(), inner.begin(), inner.end());
        rebuilt.insert(rebuilt.end(), t.begin() + whereEnd, t.end());
        t = std::move(rebuilt);
    }
}

void PgRownum(Tokens& t, Context& c) {
    bool any = false;
    for (auto& k : t) any = any || k.IsWord("ROWNUM");
    if (!any) return;
    PgRownumWrite(t);
    for (size_t s = t.size(); s-- > 0;) {
        if (!t[s].IsWord("SELECT")) continue;
        Block b = ScanBlock(t, s);
        if (!b.where) continue;
        size_t whereEnd = ClauseEnd(b, b.where);
        auto terms = Split(t, b.where + 1, whereEnd, "AND");
        std::optional<RownumLimit> limit;
        for (auto& term : terms)
            if (auto l = ReadLimit(t, term)) limit = l;
        if (!limit) continue;
        // A LIMIT counts the rows that come out; a block that sorts, groups, aggregates
        // or is DISTINCT must count the rows it finds instead.
        bool sorts = b.order || b.group || Aggregates(t, b) || t[s + 1].IsWord("DISTINCT") || t[s + 1].IsWord("UNIQUE");
        if (sorts) {
            auto items = FromItems(t, b);
            if (items.size() != 1 || items[0].names.empty())
                Untranslatable(c.source, t[limit->a].pos, "ROWNUM limit of a sorted block of several tables");
        }
        // The term and the AND that joins it go; a WHERE left empty goes too.
        size_t from = limit->a, to = limit->e;
        if (to < whereEnd && t[to].IsWord("AND")) ++to;
        else if (from > b.where + 1 && t[from - 1].IsWord("AND")) --from;
        if (from == b.where + 1 && to == whereEnd) from = b.where;
        Tokens limitTokens{W("LIMIT"), W("GREATEST"), O("(")};
        limitTokens.insert(limitTokens.end(), limit->count.begin(), limit->count.end());
        limitTokens.insert(limitTokens.end(), {O(","), N("0"), O(")")});
        if (!sorts) {
            // A branch of UNION and the like takes its LIMIT inside parentheses.
            if (b.compound) limitTokens.push_back(O(")"));
            t.insert(t.begin() + b.end, limitTokens.begin(), limitTokens.end());
            t.erase(t.begin() + from, t.begin() + to);
            if (b.compound) {
                t.insert(t.begin() + s, O("(", t[s].before));
                t[s + 1].before = "";
            }
            continue;
        }
        // One table (or view) T [alias]: "FROM (SELECT * FROM T alias WHERE rest LIMIT n) alias",
        // the whole WHERE inside, where it picks the rows before they are limited.
        size_t fromEnd = ClauseEnd(b, b.from);
        std::string alias = FromItems(t, b)[0].names.front();
        Tokens inner{O("("), W("SELECT", ""), O("*", " "), W("FROM")};
        for (size_t i = b.from + 1; i < fromEnd; ++i) inner.push_back(t[i]);
        for (size_t i = b.where; i < whereEnd; ++i)
            if (i < from || i >= to) inner.push_back(t[i]);
        inner.insert(inner.end(), limitTokens.begin(), limitTokens.end());
        inner.push_back(O(")"));
        inner.push_back(W(alias));
        inner[0].before = " ";
        Tokens rebuilt(t.begin(), t.begin() + b.from + 1);
        rebuilt.insert(rebuilt.end(), inner.begin(), inner.end());
        rebuilt.insert(rebuilt.end(), t.begin() + whereEnd, t.end());
        t = std::move(rebuilt);
    }
    PgRownumInAggregates(t, c);
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].IsWord("ROWNUM") && (i == 0 || !t[i - 1].IsOp("."))) {
            Tokens value{W("ROW_NUMBER", t[i].before), O("("), O(")"), W("OVER"), O("("), O(")")};
            t.erase(t.begin() + i);
            t.insert(t.begin() + i, value.begin(), value.end());
        }
}

// DECODE(x, a1, r1, ..., [default]) → CASE WHEN x IS NOT DISTINCT FROM a1 THEN r1 ...
// (DECODE finds NULL equal to NULL). Innermost calls first, so every argument is final.
void PgDecode(Tokens& t, Context&) {
    for (size_t i = t.size(); i-- > 0;) {
        bool decode = IsCallOf(t, i, "DECODE"), nvl2 = IsCallOf(t, i, "NVL2");
        if (!decode && !nvl2) continue;
        size_t close = MatchParen(t, i + 1);
        auto args = Split(t, i + 2, close, ",");
        auto paren = [&](Range r) {
            Tokens v{O("(", " ")};
            auto s = Slice(t, r.first, r.second);
            if (!s.empty()) s.front().before = "";
            v.insert(v.end(), s.begin(), s.end());
            v.push_back(O(")"));
            return v;
        };
        Tokens out{W("CASE", t[i].before)};
        auto add = [&](Tokens v) { out.insert(out.end(), v.begin(), v.end()); };
        if (nvl2) {
            if (args.size() != 3) continue;  // the server reports the wrong count
            add({W("WHEN")});
            add(paren(args[0]));
            add({W("IS"), W("NOT"), W("NULL"), W("THEN")});
            add(paren(args[1]));
            add({W("ELSE")});
            add(paren(args[2]));
        } else {
            if (args.size() < 3) continue;
            size_t n = 1;
            for (; n + 1 < args.size(); n += 2) {
                add({W("WHEN")});
                add(paren(args[0]));
                add({W("IS"), W("NOT"), W("DISTINCT"), W("FROM")});
                add(paren(args[n]));
                add({W("THEN")});
                add(paren(args[n + 1]));
            }
            if (n < args.size()) {
                add({W("ELSE")});
                add(paren(args[n]));
            }
        }
        add({W("END")});
        t.erase(t.begin() + i, t.begin() + close + 1);
        t.insert(t.begin() + i, out.begin(), out.end());
    }
}

// Oracle has no empty text: a TRIM, LTRIM or RTRIM that leaves nothing is NULL, so
// "TRIM(x) IS NOT NULL" leaves blank texts out on the server too.
void PgTrimIsNull(Tokens& t, Context&) {
    for (size_t i = t.size(); i-- > 0;) {
        if (!IsCallOf(t, i, "TRIM") && !IsCallOf(t, i, "LTRIM") && !IsCallOf(t, i, "RTRIM")) continue;
        size_t close = MatchParen(t, i + 1);
        if (close == std::string::npos) continue;
        t.insert(t.begin() + close + 1, {O(","), S("", " "), O(")")});
        t.insert(t.begin() + i, {W("NULLIF", t[i].before), O("(")});
        t[i + 2].before = "";
    }
}

// Oracle converts by the types the schema gives, where the server refuses or writes its
// own text: a number or date written into a VARCHAR2 column is stored as the session's
// text ("1234,5", "05/03/2024"), not the server's ("1234.50", "2024-03-05 00:00:00");
// NVL's second argument takes the first one's type, DECODE its first result's; SUM and AVG
// of text add its numbers; LIKE matches a date's or a number's text.
// Runs while the names are Oracle's, so the catalogue types them.
void PgTypedConversions(Tokens& t, Context& c) {
    ScopeIndex scopes(t, c.catalog);
    Edits edits;
    auto fn = [](const char* name) { return Tokens{W(name, ""), O("(")}; };
    // A value of a VARCHAR2 column: anything that is not already text, a bind included
    // (a number bind comes as a number), goes through ORA_TEXT, which leaves text as it is.
    auto number = [](FieldType f) {
        return f == FieldType::Integer || f == FieldType::Float || f == FieldType::Currency;
    };
    // Text into a NUMBER or DATE column is read by the session's NLS ('1234,5', '05/03/2024').
    auto fromText = [&](size_t a, size_t e, FieldType ft, const Scope& scope) {
        bool bind = e == a + 1 && t[a].kind == Tok::Bind;
        if (!bind && ExprType(t, a, e, scope, c.catalog) != FieldType::String) return;
        edits.Wrap(a, e, fn(IsDate(ft) ? "KORVA_ORA.IMPLICIT_DATE" : "KORVA_ORA.IMPLICIT_NUMBER"), {O(")")});
    };
    // A value written is converted by its column's type alone.
    std::set<std::pair<size_t, size_t>> values;
    auto written = [&](size_t a, size_t e, FieldType ft, const Scope& scope) {
        values.insert({a, e});
        if (a < e && (number(ft) || IsDate(ft))) return fromText(a, e, ft, scope);
        if (ft != FieldType::String || a >= e) return;
        if (e == a + 1 && (t[a].kind == Tok::String || t[a].IsWord("NULL") || t[a].IsWord("DEFAULT"))) return;
        if (e != a + 1 || t[a].kind != Tok::Bind) {
            FieldType vt = ExprType(t, a, e, scope, c.catalog);
            if (vt == FieldType::String || vt == FieldType::Memo || vt == FieldType::Unknown) return;
        }
        edits.Wrap(a, e, fn("KORVA_ORA.ORA_TEXT"), {O(")")});
    };
    if (auto insert = ReadInsert(t, c.catalog)) {
        const Scope& scope = scopes.At(t, insert->valuesAt);
        for (size_t n = 0; n < insert->values.size(); ++n) {
            auto [a, e] = insert->values[n];
            written(a, e, DeclaredType(c.catalog.ColumnType(insert->table, insert->columns[n % insert->columns.size()])),
                    scope);
        }
    }
    if (auto update = ReadUpdate(t))
        for (auto& set : update->assignments) {
            if (update->rowsQuery.size() && update->rowsQuery[&set - update->assignments.data()]) continue;
            written(set.value.first, set.value.second,
                    DeclaredType(c.catalog.ColumnType(update->table, UpperName(t[set.column]))),
                    scopes.At(t, set.value.first));
        }
    for (size_t i = 1; i + 1 < t.size(); ++i) {
        // x [NOT] LIKE pattern: a date or a number is matched by its text.
        if (t[i].IsWord("LIKE")) {
            size_t le = t[i - 1].IsWord("NOT") ? i - 1 : i;
            size_t ls = ChainStart(t, le - 1);
            FieldType x = ExprType(t, ls, le, scopes.At(t, i), c.catalog);
            if (number(x) || IsDate(x)) edits.Wrap(ls, le, fn("KORVA_ORA.ORA_TEXT"), {O(")")});
            continue;
        }
        // A text literal compared with a NUMBER or a DATE is read by the session's NLS, as
        // Oracle converts it ('1,5', '15/03/2024'; '15/13/2024' is ORA-01843): the server
        // would read it as its own literal. IN lists and BETWEEN bounds alike.
        {
            auto literalMeets = [&](size_t a, size_t e, FieldType other) {
                if (e != a + 1 || t[a].kind != Tok::String || !(number(other) || IsDate(other))) return;
                edits.Wrap(a, e, fn(IsDate(other) ? "KORVA_ORA.IMPLICIT_DATE" : "KORVA_ORA.IMPLICIT_NUMBER"), {O(")")});
            };
            auto typeOf = [&](size_t a, size_t e) { return ExprType(t, a, e, scopes.At(t, i), c.catalog); };
            if (IsComparison(t[i])) {
                size_t ls = ChainStart(t, i - 1), re = ChainEnd(t, i + 1);
                literalMeets(ls, i, typeOf(i + 1, re));
                literalMeets(i + 1, re, typeOf(ls, i));
                continue;
            }
            if (t[i].IsWord("BETWEEN") || (t[i].IsWord("IN") && t[i + 1].IsOp("(") && !t[i + 2].IsWord("SELECT"))) {
                size_t le = t[i - 1].IsWord("NOT") ? i - 1 : i;
                FieldType x = typeOf(ChainStart(t, le - 1), le);
                if (t[i].IsWord("IN")) {
                    for (auto [a, e] : Split(t, i + 2, MatchParen(t, i + 1), ",")) literalMeets(a, e, x);
                } else {
                    size_t lo = ChainEnd(t, i + 1);
                    literalMeets(i + 1, lo, x);
                    if (t[lo].IsWord("AND")) literalMeets(lo + 1, ChainEnd(t, lo + 1), x);
                }
                continue;
            }
        }
        // Text added to or taken from a date is a number of days ('30'), as Oracle reads it.
        if ((t[i].IsOp("+") || t[i].IsOp("-")) && EndsOperand(t[i - 1])) {
            size_t ls = TermStart(t, i - 1), re = TermEnd(t, i + 1);
            const Scope& scope = scopes.At(t, i);
            FieldType left = ExprType(t, ls, i, scope, c.catalog), right = ExprType(t, i + 1, re, scope, c.catalog);
            if (IsDate(left) && right == FieldType::String)
                edits.Wrap(i + 1, re, fn("KORVA_ORA.TO_NUMBER"), {O(")")});
            else if (t[i].IsOp("+") && IsDate(right) && left == FieldType::String)
                edits.Wrap(ls, i, fn("KORVA_ORA.TO_NUMBER"), {O(")")});
            continue;
        }
        // Text where a date is wanted is read by the session's date format, as Oracle reads
        // it: CAST(text AS DATE) and the date functions' date arguments.
        if (IsCallOf(t, i, "CAST")) {
            size_t close = MatchParen(t, i + 1);
            if (close != std::string::npos && close > i + 4 && t[close - 1].IsWord("DATE") &&
                t[close - 2].IsWord("AS") && ExprType(t, i + 2, close - 2, scopes.At(t, i), c.catalog) == FieldType::String)
                edits.Wrap(i + 2, close - 2, fn("KORVA_ORA.IMPLICIT_DATE"), {O(")")});
            continue;
        }
        if (int dates = IsCallOf(t, i, "MONTHS_BETWEEN") ? 2
                        : IsCallOf(t, i, "ADD_MONTHS") || IsCallOf(t, i, "LAST_DAY") || IsCallOf(t, i, "NEXT_DAY") ? 1
                                                                                                       : 0) {
            size_t close = MatchParen(t, i + 1);
            if (close == std::string::npos) continue;
            auto args = Split(t, i + 2, close, ",");
            for (size_t n = 0; n < args.size() && n < static_cast<size_t>(dates); ++n)
                if (ExprType(t, args[n].first, args[n].second, scopes.At(t, i), c.catalog) == FieldType::String)
                    edits.Wrap(args[n].first, args[n].second, fn("KORVA_ORA.IMPLICIT_DATE"), {O(")")});
            continue;
        }
        bool nvl = IsCallOf(t, i, "NVL"), sum = IsCallOf(t, i, "SUM") || IsCallOf(t, i, "AVG");
        bool decode = IsCallOf(t, i, "DECODE"), nvl2 = IsCallOf(t, i, "NVL2"), toDate = IsCallOf(t, i, "TO_DATE");
        if (!nvl && !sum && !decode && !nvl2 && !toDate) continue;
        size_t close = MatchParen(t, i + 1);
        if (close == std::string::npos) continue;
        auto args = Split(t, i + 2, close, ",");
        const Scope& scope = scopes.At(t, i);
        auto type = [&](Range r) { return ExprType(t, r.first, r.second, scope, c.catalog); };
        // The other results of DECODE and NVL2 take the first one's type, as Oracle converts them.
        auto toFirst = [&](FieldType first, Range r) {
            FieldType other = type(r);
            if (first == FieldType::String && (number(other) || IsDate(other)))
                edits.Wrap(r.first, r.second, fn("KORVA_ORA.ORA_TEXT"), {O(")")});
            else if (number(first) && other == FieldType::String)
                edits.Wrap(r.first, r.second, fn("KORVA_ORA.TO_NUMBER"), {O(")")});
            else if (IsDate(first) && other == FieldType::String)
                edits.Wrap(r.first, r.second, fn("KORVA_ORA.TO_DATE"), {O(")")});
        };
        if (toDate) {
            // A number given to TO_DATE is its text (TO_DATE(15032024, 'DDMMYYYY')).
            if (!args.empty() && number(type(args[0]))) edits.Wrap(args[0].first, args[0].second, fn("KORVA_ORA.ORA_TEXT"), {O(")")});
            continue;
        }
        // DECODE compares its expression and search values in the first search value's type:
        // DECODE(v, '2,5', ...) reads the text as a number by the session's NLS.
        if (decode && args.size() >= 3) {
            FieldType search = type(args[1]);
            toFirst(search, args[0]);
            for (size_t n = 3; n + 1 < args.size(); n += 2) toFirst(search, args[n]);
        }
        if (values.count({i, close + 1})) continue;
        if (nvl2 && args.size() == 3) toFirst(type(args[1]), args[2]);
        if (decode && args.size() > 3 && !(args[2].second == args[2].first + 1 && t[args[2].first].IsWord("NULL"))) {
            FieldType first = type(args[2]);
            for (size_t n = 4; n < args.size(); n += 2) toFirst(first, args[n]);
            if (args.size() % 2 == 0) toFirst(first, args.back());
        }
        // DECODE is typed by its first result: a NULL there makes its numbers VARCHAR2 (its
        // dates stay dates, as on the embedded engine).
        if (decode && !values.count({i, close + 1}) && args.size() > 3 && args[2].second == args[2].first + 1 && t[args[2].first].IsWord("NULL") &&
            number(ExprType(t, i, close + 1, scope, c.catalog)))
            edits.Wrap(i, close + 1, fn("KORVA_ORA.ORA_TEXT"), {O(")")});
        if (sum && args.size() == 1) {
            size_t a = args[0].first;
            if (t[a].IsWord("DISTINCT") || t[a].IsWord("ALL")) ++a;
            if (a < args[0].second && type({a, args[0].second}) == FieldType::String)
                edits.Wrap(a, args[0].second, fn("KORVA_ORA.TO_NUMBER"), {O(")")});
        } else if (nvl && args.size() == 2) {
            FieldType first = type(args[0]), second = type(args[1]);
            auto [a, e] = args[1];
            if (first == FieldType::String && (number(second) || IsDate(second)))
                edits.Wrap(a, e, fn("KORVA_ORA.ORA_TEXT"), {O(")")});
            else if (number(first) && second == FieldType::String)
                edits.Wrap(a, e, fn("KORVA_ORA.TO_NUMBER"), {O(")")});
            else if (IsDate(first) && second == FieldType::String)
                edits.Wrap(a, e, fn("KORVA_ORA.TO_DATE"), {O(")")});
        }
    }
    edits.Apply(t);
}

// A routine with only a C++ body called with binds, locals, literals or NULL for
// arguments (or none) becomes a value the engine works out before the statement
// (Translation::calls); its last token, or 0 when the call is not of that kind
// (a column for an argument: the server would need the routine itself).
size_t ClientCall(const Tokens& t, size_t name, bool call, const std::string& full, Context& c) {
    if (c.options.parameters) return 0;  // the text of a function of the server
    auto routine = c.catalog.Declaration(full);
    if (!routine || routine->kind != RoutineKind::Function || !routine->query.empty() || !routine->body) return 0;
    Translation::ClientCall out;
    out.routine = full;
    size_t end = name;
    if (call) {
        end = MatchParen(t, name + 1);
        if (end == std::string::npos) return 0;
        size_t i = name + 2;
        while (i < end) {
            Translation::ClientCall::Arg a;
            bool minus = t[i].IsOp("-");
            if (minus) ++i;
            const Token& k = t[i];
            std::string local = k.kind == Tok::Word ? core::UpperCase(k.text) : std::string();
            if (k.kind == Tok::Bind && !minus) {
                a.bind = k.text;
            } else if (k.kind == Tok::Number) {
                std::string n = (minus ? "-" : "") + k.text;
                std::int64_t whole = 0;
                auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), whole);
                if (ec == std::errc() && p == n.data() + n.size()) a.value = Value(whole);
                else a.value = Value(std::strtod(n.c_str(), nullptr));
            } else if (k.kind == Tok::String && !minus) {
                a.value = Value(k.text);
            } else if (k.IsWord("NULL") && !minus) {
            } else if (!minus && c.options.records && c.options.records->count(local) && t[i + 1].IsOp(".") &&
                       t[i + 2].kind == Tok::Word) {
                a.bind = "$" + local + "." + core::UpperCase(t[i + 2].text);
                i += 2;
            } else if (!minus && c.options.locals && c.options.locals->count(local) &&
                       !IsColumnInScope(t, i, local, c.catalog)) {
                a.bind = "$" + local;
            } else {
                return 0;
            }
            out.args.push_back(std::move(a));
            ++i;
            if (t[i].IsOp(",") && i + 1 < end) ++i;
            else if (i != end) return 0;
        }
    }
    out.param = "#CALL" + std::to_string(c.out.calls.size() + 1);
    c.out.calls.push_back(std::move(out));
    return end;
}

const char* ClientCallType(FieldType t) {
    switch (t) {
        case FieldType::String:
        case FieldType::Memo: return "TEXT";
        case FieldType::Date:
        case FieldType::DateTime: return "TIMESTAMP(0)";
        case FieldType::Blob: return "BYTEA";
        default: return "NUMERIC";
    }
}

constexpr std::pair<const char*, const char*> kPgPseudo[] = {
    {"SYSDATE", "KORVA_ORA.SYSDATE"},      {"SYSTIMESTAMP", "KORVA_ORA.SYSDATE"},
    {"CURRENT_DATE", "KORVA_ORA.SYSDATE"}, {"USER", "KORVA_ORA.ORA_USER"},
    {"UID", "KORVA_ORA.ORA_UID"},          {"SESSIONTIMEZONE", "KORVA_ORA.SESSIONTIMEZONE"},
};

// Binds, sequences, pseudo-columns, routines, NVL and MINUS. Schema-qualified names
// stay as written: the KORVA schemas are the server's own.
void PgNames(Tokens& t, Context& c) {
    std::set<std::string> nextvals, withNext = NextvalSequences(t);
    Tokens out;
    out.reserve(t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        Token& k = t[i];
        // A bind or local only tested for NULL gives the server no type to read it by:
        // as text it has one (a VARCHAR2 local goes untyped, as its text may be a number).
        auto push = [&](Token param, size_t last) {
            if (!(t[last + 1].IsWord("IS") && (t[last + 2].IsWord("NULL") ||
                                                (t[last + 2].IsWord("NOT") && t[last + 3].IsWord("NULL"))))) {
                out.push_back(std::move(param));
                return;
            }
            std::string before = param.before;
            param.before = "";
            out.insert(out.end(), {W("CAST", before), O("(", ""), param, W("AS"), W("TEXT"), O(")", "")});
        };
        if (k.kind == Tok::Bind) {
            push(PgParam(c, k.text, k.before, k.pos), i);
            continue;
        }
        if (k.IsOp("^=") || k.IsOp("!=")) {
            k.text = "<>";
            out.push_back(k);
            continue;
        }
        if (!IsName(k) || (i > 0 && t[i - 1].IsOp(".")) || (i > 0 && t[i - 1].IsWord("AS"))) {
            // CAST(x AS NUMBER(p)): orafce brings VARCHAR2 but the server has no NUMBER.
            if (i > 0 && t[i - 1].IsWord("AS") && k.IsWord("NUMBER")) k.text = "NUMERIC";
            // CAST(x AS DATE): Oracle's DATE keeps the time of day, the server's date would not.
            if (i > 0 && t[i - 1].IsWord("AS") && k.IsWord("DATE") && t[i + 1].IsOp(")")) {
                out.insert(out.end(), {W("TIMESTAMP", k.before), O("("), N("0", ""), O(")")});
                continue;
            }
            out.push_back(k);
            continue;
        }
        std::vector<std::string> parts;
        size_t j = i;
        for (;;) {
            parts.push_back(UpperName(t[j]));
            if (t[j + 1].IsOp(".") && IsName(t[j + 2])) j += 2;
            else break;
        }
        bool call = t[j + 1].IsOp("(");
        const std::string& last = parts.back();
        if (parts.size() >= 2 && (last == "NEXTVAL" || last == "CURRVAL")) {
            std::string seq = TableKey(std::vector<std::string>(parts.begin(), parts.end() - 1));
            // A row takes one number however often it names the sequence (NextvalSequences).
            bool next = (last == "NEXTVAL" || withNext.count(seq)) && nextvals.insert(seq).second;
            out.push_back(W(next ? "NEXTVAL" : "CURRVAL", k.before));
            out.push_back(O("("));
            out.push_back(S(seq, ""));
            out.push_back(O(")"));
            i = j;
            continue;
        }
        // ROWID is the row's address: the server's CTID, named ROWID as a select item.
        if (last == "ROWID" && !call) {
            for (size_t n = i; n < j; ++n) out.push_back(t[n]);
            out.push_back(W("CTID", t[j].before));
            bool item = (i > 0 && (t[i - 1].IsWord("SELECT") || t[i - 1].IsOp(","))) &&
                        (t[j + 1].IsOp(",") || t[j + 1].IsWord("FROM"));
            if (item) {
                out.push_back(W("AS"));
                out.push_back(W("ROWID"));
            }
            i = j;
            continue;
        }
        std::string full = TableKey(parts);
        if (parts.size() > 1 && c.catalog.IsRoutine(full)) {
            c.out.routines.push_back(full);
            if (size_t end = ClientCall(t, j, call, full, c)) {
                out.push_back(W("CAST", k.before));
                out.push_back(O("("));
                out.push_back(PgParam(c, c.out.calls.back().param, "", k.pos));
                out.push_back(W("AS"));
                out.push_back(W(ClientCallType(c.catalog.RoutineResult(full))));
                out.push_back(O(")"));
                i = end;
                continue;
            }
            out.push_back(W(PostgresRoutineName(full), k.before));
            if (!call) {
                out.push_back(O("("));
                out.push_back(O(")"));
            }
            i = j;
            continue;
        }
        // SCHEMA.PACKAGE.FUNCTION(...) that no routine answers to, as on the embedded engine.
        if (parts.size() == 3 && call && IsSchemaName(parts[0]) && !c.catalog.IsTableFunction(full))
            Untranslatable(c.source, k.pos, "unknown routine " + full);
        if (const auto* records = c.options.records;
            records && parts.size() == 2 && records->count(parts[0]) && !call) {
            push(PgLocal(c, parts[0] + "." + parts[1], k.before, k.pos), j);
            i = j;
            continue;
        }
        if (parts.size() == 2 && IsSchemaName(parts[0]) && parts[1] == "DUAL") {
            out.push_back(W("DUAL", k.before));
            i = j;
            continue;
        }
        if (parts.size() == 1 && k.kind == Tok::Word) {
            const auto* locals = c.options.locals;
            if (locals && locals->count(last) && !call && !IsColumnInScope(t, i, last, c.catalog)) {
                push(PgLocal(c, last, k.before, k.pos), i);
                continue;
            }
            bool pseudo = false;
            for (auto& [name, fn] : kPgPseudo)
                if (!call && last == name) {
                    out.push_back(W(fn, k.before));
                    out.push_back(O("("));
                    out.push_back(O(")"));
                    pseudo = true;
                }
            if (pseudo) continue;
            if (last == "MINUS") k.text = "EXCEPT";
            else if (last == "NVL" && call) k.text = "COALESCE";
            // The server's GREATEST and LEAST skip NULLs; Oracle's are NULL (a pass's own
            // GREATEST, a LIMIT's, stays the server's).
            else if ((last == "GREATEST" || last == "LEAST") && call && k.pos >= 0)
                k.text = "KORVA_ORA." + last;
        }
        for (size_t n = i; n <= j; ++n) out.push_back(t[n]);
        i = j;
    }
    t = std::move(out);
}

// TABLE(pkg.f(args)) → the server's set-returning function f(args), which the routine's
// one query became (PostgresFunctionSql). Runs after "names", so the arguments' binds and
// calls are already the server's.
void PgTableFunctions(Tokens& t, Context& c) {
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (!t[i].IsWord("TABLE") || !t[i + 1].IsOp("(")) continue;
        size_t j = i + 2;
        std::vector<std::string> parts;
        while (IsName(t[j])) {
            parts.push_back(UpperName(t[j]));
            if (t[j + 1].IsOp(".")) j += 2;
            else break;
        }
        std::string name = TableKey(parts);
        if (parts.empty() || !c.catalog.IsTableFunction(name)) continue;
        c.out.routines.push_back(name);
        size_t close = MatchParen(t, i + 1);
        Tokens call{W(PostgresRoutineName(name), t[i].before)};
        if (t[j + 1].IsOp("(")) {
            auto args = Slice(t, j + 1, MatchParen(t, j + 1) + 1);
            call.insert(call.end(), args.begin(), args.end());
        } else {
            call.push_back(O("("));
            call.push_back(O(")"));
        }
        t.erase(t.begin() + i, t.begin() + close + 1);
        t.insert(t.begin() + i, call.begin(), call.end());
    }
}

// "NOME" is the column NOME to Oracle, whose unquoted names are upper case; the server's
// are lower case, so a quoted name with no lower-case letter is written in lower case.
// Names another case was given on purpose ("Código") stay as they are.
void PgQuotedNames(Tokens& t, Context&) {
    for (Token& k : t) {
        if (k.kind != Tok::Quoted || k.text.empty()) continue;
        bool upper = true;
        for (unsigned char ch : k.text)
            if (ch >= 0x80 || std::islower(ch)) upper = false;
        if (upper) k.text = core::LowerCase(k.text);
    }
}

// The server's spellings of Oracle column types.
void PgColumnTypes(Tokens& t, size_t from, size_t to) {
    for (size_t i = to; i-- > from;) {
        Token& k = t[i];
        if (k.kind != Tok::Word || (i > 0 && t[i - 1].IsOp("."))) continue;
        std::string u = core::UpperCase(k.text);
        bool sized = t[i + 1].IsOp("(");
        if (u == "VARCHAR2" || u == "NVARCHAR2") {
            k.text = "VARCHAR";
            // VARCHAR2(5 CHAR) / (5 BYTE): lengths count characters here.
            if (sized && (t[i + 3].IsWord("CHAR") || t[i + 3].IsWord("BYTE"))) t.erase(t.begin() + i + 3);
        } else if (u == "NUMBER") {
            k.text = "NUMERIC";
            if (sized && t[i + 2].IsOp("*")) {  // NUMBER(*, 0)
                size_t close = MatchParen(t, i + 1);
                if (close != std::string::npos && t[i + 3].IsOp(",")) {
                    t[i + 2] = N("38", "");
                } else if (close != std::string::npos) {
                    t.erase(t.begin() + i + 1, t.begin() + close + 1);
                }
            }
        } else if (u == "DATE" && !sized && t[i + 1].kind != Tok::String) {
            k.text = "TIMESTAMP(0)";
        } else if (u == "CLOB" || u == "NCLOB" || (u == "LONG" && !t[i + 1].IsWord("RAW"))) {
            k.text = "TEXT";
        } else if (u == "BLOB" || u == "RAW" || (u == "LONG" && t[i + 1].IsWord("RAW"))) {
            if (u == "LONG") t.erase(t.begin() + i + 1);
            k.text = "BYTEA";
            if (u == "RAW" && sized) t.erase(t.begin() + i + 1, t.begin() + MatchParen(t, i + 1) + 1);
        }
    }
}

// Storage clauses Oracle's DDL carries and the server has no use for.
void PgDropPhysical(Tokens& t, size_t from) {
    for (size_t i = from; i < t.size() && !IsEnd(t[i]);) {
        const Token& k = t[i];
        size_t drop = 0;
        if (k.IsWord("TABLESPACE")) drop = 2;
        else if (k.IsWord("STORAGE") && t[i + 1].IsOp("(")) drop = MatchParen(t, i + 1) + 1 - i;
        else if (k.IsWord("PCTFREE") || k.IsWord("PCTUSED") || k.IsWord("INITRANS") || k.IsWord("MAXTRANS")) drop = 2;
        else if (k.IsWord("USING") && t[i + 1].IsWord("INDEX")) drop = 2;
        else if (k.IsWord("LOGGING") || k.IsWord("NOLOGGING") || k.IsWord("ENABLE") || k.IsWord("NOVALIDATE") ||
                 k.IsWord("COMPUTE") || k.IsWord("NOCOMPRESS") || k.IsWord("NOPARALLEL") || k.IsWord("MONITORING"))
            drop = k.IsWord("COMPUTE") ? 2 : 1;
        if (drop) t.erase(t.begin() + i, t.begin() + i + drop);
        else ++i;
    }
}

// CREATE SEQUENCE options: NOCACHE, NOORDER and a limit past 64 bits mean nothing here.
void PgSequenceOptions(Tokens& t, size_t from) {
    for (size_t i = from; i < t.size() && !IsEnd(t[i]);) {
        const Token& k = t[i];
        if (k.IsWord("NOCACHE") || k.IsWord("NOORDER") || k.IsWord("ORDER")) {
            t.erase(t.begin() + i);
        } else if (k.IsWord("NOCYCLE") || k.IsWord("NOMAXVALUE") || k.IsWord("NOMINVALUE")) {
            std::string rest = core::UpperCase(k.text).substr(2);
            t[i].text = "NO";
            t.insert(t.begin() + i + 1, W(rest));
            i += 2;
        } else if ((k.IsWord("MAXVALUE") || k.IsWord("MINVALUE")) && t[i + 1].kind == Tok::Number &&
                   !WholeNumber(t[i + 1])) {
            t.erase(t.begin() + i, t.begin() + i + 2);
        } else {
            ++i;
        }
    }
}

// The server's unique index holds any number of keys with a NULL in them; Oracle's leaves
// out only a key that is all NULL. Beside a unique key of several plain columns, a unique
// index of its partly NULL keys where NULLs meet as one value, "<key>$NULOS" (the error
// names the key). `index` the twin's name as the server wants it, `table` qualified,
// [open, close] the column list's parentheses. Empty when the key is one column or an
// expression.
std::string PgPartlyNullKeys(const std::string& index, const std::string& table, const Tokens& t, size_t open,
                             size_t close) {
    auto cols = Split(t, open + 1, close, ",");
    if (cols.size() < 2) return {};
    std::string list, someNull, someValue;
    for (auto [a, e] : cols) {
        if (e != a + 1 || !IsName(t[a])) return {};
        std::string col = t[a].kind == Tok::Quoted ? "\"" + t[a].text + "\"" : core::UpperCase(t[a].text);
        list += (list.empty() ? "" : ", ") + col;
        someNull += (someNull.empty() ? "" : " OR ") + col + " IS NULL";
        someValue += (someValue.empty() ? "" : " OR ") + col + " IS NOT NULL";
    }
    return ";\nCREATE UNIQUE INDEX " + index + "$NULOS ON " + table + " (" + list + ") NULLS NOT DISTINCT WHERE (" +
           someNull + ") AND (" + someValue + ")";
}

// The names of [a, e) as written, parts joined by '.'.
std::string WrittenName(const Tokens& t, size_t a, size_t e) {
    std::string out;
    for (size_t k = a; k < e; ++k) out += t[k].kind == Tok::Quoted ? "\"" + t[k].text + "\"" : t[k].text;
    return out;
}

// The twins of the unique keys of several columns a statement makes, and DROP INDEX's.
std::string PgUniqueTwins(const Tokens& t, size_t i, bool create) {
    auto nameEnd = [&](size_t k) {
        while (IsName(t[k]) && t[k + 1].IsOp(".") && IsName(t[k + 2])) k += 2;
        return IsName(t[k]) ? k + 1 : k;
    };
    if (t[0].IsWord("DROP") && t[1].IsWord("INDEX")) {
        size_t e = nameEnd(2);
        return e > 2 ? ";\nDROP INDEX IF EXISTS " + WrittenName(t, 2, e) + "$NULOS" : std::string();
    }
    if (!create) return {};
    if (t[i].IsWord("UNIQUE") && t[i + 1].IsWord("INDEX")) {
        size_t n = i + 2, ne = nameEnd(n);
        if (ne != n + 1 || !t[ne].IsWord("ON")) return {};
        size_t te = nameEnd(ne + 1);
        if (!t[te].IsOp("(")) return {};
        return PgPartlyNullKeys(WrittenName(t, n, ne), WrittenName(t, ne + 1, te), t, te, MatchParen(t, te));
    }
    if (!t[i].IsWord("TABLE")) return {};
    size_t te = nameEnd(i + 1);
    if (!t[te].IsOp("(")) return {};
    std::string table = WrittenName(t, i + 1, te), twins;
    for (auto [a, e] : Split(t, te + 1, MatchParen(t, te), ","))
        if (t[a].IsWord("CONSTRAINT") && IsName(t[a + 1]) && t[a + 2].IsWord("UNIQUE") && t[a + 3].IsOp("("))
            twins += PgPartlyNullKeys(WrittenName(t, a + 1, a + 2), table, t, a + 3, MatchParen(t, a + 3));
    return twins;
}

Translation PgDdl(Tokens& t, Context& c) {
    Translation out;
    out.kind = StatementKind::Ddl;
    size_t i = 1;
    bool create = t[0].IsWord("CREATE");
    if (create && t[1].IsWord("OR") && t[2].IsWord("REPLACE")) i = 3;
    if (create && t[i].IsWord("GLOBAL") && t[i + 1].IsWord("TEMPORARY")) {
        // A session's own rows: ON COMMIT PRESERVE ROWS is the server's default spelling too.
        out.kind = StatementKind::TempTable;
        t.erase(t.begin() + i);
    }
    if (create && t[i].IsWord("SEQUENCE")) {
        CheckSequence(t, i + 1, c);
        PgSequenceOptions(t, i + 1);
    }
    if (t[0].IsWord("DROP") && t[1].IsWord("SEQUENCE")) out.kind = StatementKind::Sequence;
    if (create && t[i].IsWord("SEQUENCE")) out.kind = StatementKind::Sequence;
    // An index lives in its table's schema: the server takes no schema before its name.
    if (create && (t[i].IsWord("INDEX") || (t[i].IsWord("UNIQUE") && t[i + 1].IsWord("INDEX")))) {
        size_t n = t[i].IsWord("UNIQUE") ? i + 2 : i + 1;
        if (IsName(t[n]) && t[n + 1].IsOp(".")) {
            t[n + 2].before = t[n].before;
            t.erase(t.begin() + n, t.begin() + n + 2);
        }
    }
    std::string twins = PgUniqueTwins(t, i, create);
    bool table = (create || t[0].IsWord("ALTER")) &&
                 (t[i].IsWord("TABLE") || (t[i].IsWord("TEMPORARY") && t[i + 1].IsWord("TABLE")));
    // CREATE TABLE ... AS query: the query is translated like any query, and its columns
    // named and refused as the embedded engine names and refuses them.
    Tokens query;
    if (create && t[i].IsWord("TABLE")) {
        size_t as = i + 1;
        while (IsName(t[as]) && t[as + 1].IsOp(".") && IsName(t[as + 2])) as += 2;
        ++as;
        std::vector<std::string> names;
        if (t[as].IsOp("(") && t[MatchParen(t, as) + 1].IsWord("AS")) {
            size_t close = MatchParen(t, as);
            for (size_t k = as + 1; k < close; ++k)
                if (IsName(t[k])) names.push_back(UpperName(t[k]));
            as = close + 1;
        }
        if (t[as].IsWord("AS")) {
            query.assign(t.begin() + static_cast<std::ptrdiff_t>(as + 1), t.end());
            QueryTableColumns(query, names, c);
            t.erase(t.begin() + static_cast<std::ptrdiff_t>(as + 1), t.end());
            for (int n = 0; n < 4; ++n) t.push_back(Token{Tok::End, "", "", -1});
        }
    }
    bool view = create && (t[i].IsWord("VIEW") || (t[i].IsWord("FORCE") && t[i + 1].IsWord("VIEW")));
    if (create && t[i].IsWord("FORCE")) t.erase(t.begin() + i);
    if (table) PgColumnTypes(t, i, t.size());
    // ALTER TABLE T ADD (A ..., B ...) / MODIFY (...): one ADD / ALTER per column.
    if (table && t[0].IsWord("ALTER")) {
        for (size_t k = i; k < t.size(); ++k) {
            if (!(t[k].IsWord("ADD") && t[k + 1].IsOp("("))) continue;
            size_t close = MatchParen(t, k + 1);
            if (close == std::string::npos) break;
            auto columns = Split(t, k + 2, close, ",");
            Tokens rebuilt;
            for (size_t n = 0; n < columns.size(); ++n) {
                if (n) rebuilt.push_back(O(","));
                rebuilt.push_back(W("ADD", n ? " " : t[k].before));
                Tokens col = Slice(t, columns[n].first, columns[n].second);
                col.front().before = " ";
                rebuilt.insert(rebuilt.end(), col.begin(), col.end());
            }
            t.erase(t.begin() + k, t.begin() + close + 1);
            t.insert(t.begin() + k, rebuilt.begin(), rebuilt.end());
            break;
        }
    }
    PgDropPhysical(t, i);
    if (view) {
        // The view's query is translated like any query.
        size_t as = i;
        while (as < t.size() && !t[as].IsWord("AS")) ++as;
        if (as < t.size()) {
            Tokens query(t.begin() + as + 1, t.end());
            for (const NamedPass& p : Passes(Target::Postgres)) p.pass(query, c);
            if (!c.out.params.empty()) Untranslatable(c.source, -1, "bind variable in a view");
            t.erase(t.begin() + as + 1, t.end());
            t.insert(t.end(), query.begin(), query.end());
        }
    } else {
        PgNames(t, c);  // DEFAULT SYSDATE, sequences in defaults
    }
    if (!query.empty()) {
        for (const NamedPass& p : Passes(Target::Postgres)) p.pass(query, c);
        if (!c.out.params.empty())
            throw Ora(1027, "bind variables not allowed for data definition operations", std::string(c.source), -1);
        while (!t.empty() && t.back().kind == Tok::End) t.pop_back();
        t.insert(t.end(), query.begin(), query.end());
    }
    out.text = Generate(t);
    // A session's own table keeps the server's rule (its DDL is made again per session).
    if (out.kind == StatementKind::Ddl) out.text += twins;
    out.params = c.out.params;
    return out;
}

// A function of the engine's table called with more or fewer arguments than it takes is
// ORA-00909, as the embedded engine reports it; the server would look for another
// function of that name (ORA-00904) or run a form of its own (NVL(a) is orafce's).
void PgArgumentCounts(Tokens& t, Context& c) {
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i].kind != Tok::Word || !t[i + 1].IsOp("(") || (i > 0 && t[i - 1].IsOp("."))) continue;
        const SqlFunction* f = FindSqlFunction(core::UpperCase(t[i].text));
        if (!f || f->minArgs < 0) continue;
        size_t close = MatchParen(t, i + 1);
        if (close == std::string::npos) continue;
        int count = close == i + 2 ? 0 : static_cast<int>(Split(t, i + 2, close, ",").size());
        if (count < f->minArgs || (f->maxArgs >= 0 && count > f->maxArgs))
            throw Ora(909, "invalid number of arguments", std::string(c.source), t[i].pos);
    }
}

// INSERT INTO T VALUES (...) of more or fewer values than T's columns is ORA-00913 /
// ORA-00947, as the embedded engine counts them; the server fills missing ones with
// their defaults.
void PgInsertCounts(Tokens& t, Context& c) {
    auto insert = ReadInsertTarget(t, c.catalog);
    if (!insert || insert->columns.empty() || !t[insert->source].IsWord("VALUES")) return;
    for (size_t open = insert->source + 1; t[open].IsOp("(");) {
        size_t close = MatchParen(t, open);
        if (close == std::string::npos) return;
        size_t values = close == open + 1 ? 0 : Split(t, open + 1, close, ",").size();
        if (values > insert->columns.size()) throw Ora(913, "too many values", std::string(c.source), t[open].pos);
        if (values < insert->columns.size()) throw Ora(947, "not enough values", std::string(c.source), t[open].pos);
        if (!t[close + 1].IsOp(",")) return;
        open = close + 2;
    }
}

constexpr NamedPass kPostgresPasses[] = {
    {"reject-unsupported", PgRejectUnsupported},  // constructs with no stand-in fail loudly
    {"argument-counts", PgArgumentCounts},        // the engine's functions take their own counts (ORA-00909)
    {"insert-counts", PgInsertCounts},            // VALUES as many as the columns (ORA-00913 / 00947)
    {"empty-string-is-null", EmptyStringIsNull},  // '' is NULL in Oracle
    {"blank-padded-literals", BlankPaddedLiterals},  // 'a ' = 'a': literals compare blank-padded
    {"result-column-names", NameResultColumns},   // unaliased expressions are named by their text
    {"listagg", PgListAgg},                       // LISTAGG → string_agg(... ORDER BY ...)
    {"outer-joins", OuterJoins},                  // (+) → LEFT JOIN
    {"comma-joins", PgCommaJoins},                // A, B LEFT JOIN C → A CROSS JOIN B LEFT JOIN C
    {"query-rules", QueryRules},                  // what Oracle refuses: loose columns, mixed types
    {"rownum", PgRownum},                         // ROWNUM filters → LIMIT, values → row numbers
    {"typed-conversions", PgTypedConversions},    // text columns store Oracle's text; NVL, SUM by type
    {"names", PgNames},                           // binds, sequences, pseudo-columns, routines, NVL
    {"table-functions", PgTableFunctions},        // TABLE(f(x)) → the server's set-returning f(x)
    {"set-columns", PgSetColumns},                // UPDATE ... SET A.COL → SET COL
    {"subquery-aliases", PgSubqueryAliases},      // every FROM subquery gets a name
    {"decode", PgDecode},  // DECODE and NVL2 → CASE (last: its IS NOT DISTINCT FROM reads as a FROM)
    {"trim-sets", TrimSets},         // TRIM(LEADING 'ab' FROM x): ORA-30001, the server would run it
    {"trim-is-null", PgTrimIsNull},  // TRIM(x) → NULLIF(TRIM(x), ''): no empty text
    {"quoted-names", PgQuotedNames},  // "NOME" → "nome": the server's names are lower case
};

}  // namespace

std::span<const NamedPass> Passes(Target target) {
    if (target == Target::Postgres) return kPostgresPasses;
    return Passes();
}

Translation TranslatePostgres(Tokens& t, Context& c) {
    const Token& k = t[0];
    if (k.IsWord("CREATE") || k.IsWord("DROP") || k.IsWord("ALTER") || k.IsWord("TRUNCATE") || k.IsWord("COMMENT") ||
        k.IsWord("GRANT") || k.IsWord("REVOKE")) {
        PgRejectUnsupported(t, c);
        EmptyStringIsNull(t, c);
        return PgDdl(t, c);
    }
    Translation& out = c.out;
    if (k.IsWord("SELECT") || k.IsWord("WITH") || k.IsOp("(")) out.kind = StatementKind::Query;
    else if (k.IsWord("INSERT") || k.IsWord("UPDATE") || k.IsWord("DELETE") || k.IsWord("MERGE"))
        out.kind = StatementKind::Dml;
    else Untranslatable(c.source, k.pos, "statement not supported: " + core::UpperCase(k.text));
    // DELETE T WHERE ...: the server wants FROM.
    if (k.IsWord("DELETE") && !t[1].IsWord("FROM")) t.insert(t.begin() + 1, W("FROM"));
    for (const NamedPass& p : Passes(Target::Postgres)) p.pass(t, c);
    out.text = Generate(t);
    return out;
}

}  // namespace db::sql::translate

namespace db::sql {

std::string PostgresRoutineName(std::string_view upperName) {
    auto dot = upperName.find('.');
    if (dot == std::string_view::npos) return "\"" + std::string(upperName) + "\"";
    return std::string(upperName.substr(0, dot)) + ".\"" + std::string(upperName.substr(dot + 1)) + "\"";
}

namespace {

const char* PgType(FieldType t) {
    switch (t) {
        case FieldType::String:
        case FieldType::Memo: return "text";
        case FieldType::Date:
        case FieldType::DateTime: return "timestamp";
        case FieldType::Blob: return "bytea";
        default: return "numeric";
    }
}

}  // namespace

std::string PostgresFunctionSql(const Routine& routine, const Catalog& catalog) {
    if (routine.query.empty()) return {};
    std::vector<std::string> names;
    std::string args;
    for (auto& p : routine.params) {
        names.push_back(core::UpperCase(p.name));
        args += std::string(args.empty() ? "" : ", ") + PgType(p.type);
    }
    TranslateOptions options;
    options.target = Target::Postgres;
    options.parameters = &names;
    Translation t = Translate(routine.query, catalog, options);
    if (t.kind != StatementKind::Query) Untranslatable(routine.query, 0, "a function's text is one query");
    if (routine.kind == RoutineKind::TableFunction) {
        std::string columns;
        for (auto& col : routine.columns)
            columns += std::string(columns.empty() ? "" : ", ") + core::UpperCase(col.name) + " " + PgType(col.type);
        return "CREATE OR REPLACE FUNCTION " + PostgresRoutineName(core::UpperCase(routine.name)) + "(" + args +
               ") RETURNS TABLE (" + columns + ") LANGUAGE sql STABLE AS $korva$ " + t.text + " $korva$";
    }
    std::string type = PgType(routine.result);
    std::string body = type == std::string("text") ? "SELECT NULLIF((" + t.text + "), '')" : t.text;
    // The text is read when the function runs, under the caller's search path: the
    // support schema and orafce come first there, as for every translated statement.
    return "CREATE OR REPLACE FUNCTION " + PostgresRoutineName(core::UpperCase(routine.name)) + "(" + args +
           ") RETURNS " + type + " LANGUAGE sql STABLE AS $korva$ " + body + " $korva$";
}

}  // namespace db::sql
