// Pass "implicit-conversions". Oracle converts text to the type of the other
// operand with the session's NLS settings: a text compared with, inserted into or
// assigned to a DATE or NUMBER becomes one (ORA-01722 / ORA-018xx when it cannot),
// and a DATE where text is expected becomes text in the session's date format.
#include "platform/db/sql/translate/Passes.h"
#include "platform/db/sql/translate/Types.h"

#include <charconv>
#include <set>

#include "platform/core/Text.h"
#include "platform/db/sql/FunctionTable.h"

namespace db::sql::translate {

namespace {

enum class Want { None, Date, Number };

Want WantFor(FieldType f) {
    if (IsDate(f)) return Want::Date;
    if (f == FieldType::Integer || f == FieldType::Float || f == FieldType::Currency) return Want::Number;
    return Want::None;
}

// Wraps [a, e) in a conversion to `want` when it is text: a bind (typed only at
// run time) or an expression of text type.
void ConvertOperand(const Tokens& t, size_t a, size_t e, Want want, const Scope& scope, const Catalog& cat,
                    Edits& edits) {
    if (want == Want::None || a >= e) return;
    bool text = (e == a + 1 && (IsBindParam(t[a]) || t[a].kind == Tok::Bind)) ||
                ExprType(t, a, e, scope, cat) == FieldType::String;
    if (!text) return;
    edits.Wrap(a, e, {W(want == Want::Date ? "ORA_IMPLICIT_DATE" : "ORA_IMPLICIT_NUMBER", ""), O("(")}, {O(")")});
}

// Functions that take text first: a date given there is first turned into text.
bool TakesText(const Token& k) {
    if (k.kind != Tok::Word) return false;
    const SqlFunction* f = FindSqlFunction(core::UpperCase(k.text));
    return f && f->Has(kTakesText);
}

void WrapDateAsText(size_t a, size_t e, Edits& edits) {
    edits.Wrap(a, e, {W("ORA_TO_CHAR_DATE", ""), O("(")}, {O(")")});
}

// Wraps [a, e) so that it is text when it goes into a VARCHAR2: a date by the session's
// date format, a number by its numeric characters, a bind by its declared type.
void ConvertToText(const Tokens& t, size_t a, size_t e, const Scope& scope, Context& c, Edits& edits) {
    if (a >= e) return;
    FieldType type = ExprType(t, a, e, scope, c.catalog);
    if (type == FieldType::String || (t[a].IsWord("NULL") && e == a + 1)) return;
    Tokens close{O(")")};
    std::string bind = e == a + 1 ? BindName(t[a], c.out) : std::string();
    if (!bind.empty()) close = {O(","), Param(c.out, "#" + bind, " "), O(")")};
    edits.Wrap(a, e, {W(IsDate(type) ? "ORA_TO_CHAR_DATE" : "ORA_IMPLICIT_TEXT", ""), O("(")}, std::move(close));
}

// A VARCHAR2 operand meeting numbers: Oracle converts the text to a number. Against a
// bind the conversion waits for the bind's declared type.
void TextMeetsNumbers(const Tokens& t, size_t ls, size_t le, const std::vector<std::pair<size_t, size_t>>& others,
                      const Scope& scope, Context& c, Edits& edits) {
    if (ExprType(t, ls, le, scope, c.catalog) != FieldType::String) return;
    std::string bind;
    bool number = false;
    for (auto [a, e] : others) {
        if (WantFor(ExprType(t, a, e, scope, c.catalog)) == Want::Number) number = true;
        else if (e == a + 1 && bind.empty()) bind = BindName(t[a], c.out);
    }
    if (!number && bind.empty()) return;
    Tokens close{O(")")};
    if (!number) close = {O(","), Param(c.out, "#" + bind, " "), O(")")};
    edits.Wrap(ls, le, {W("ORA_IMPLICIT_NUMBER", ""), O("(")}, std::move(close));
}

// A value [a, e) written into a column of type `ft`.
void ConvertWritten(const Tokens& t, size_t a, size_t e, FieldType ft, const Scope& scope, Context& c, Edits& edits) {
    if (ft == FieldType::String) ConvertToText(t, a, e, scope, c, edits);
    else ConvertOperand(t, a, e, WantFor(ft), scope, c.catalog, edits);
}

// Rows read back from the row-sources pass's "ORA$ROWS": a bind is typed only when it
// runs, so the query's column cannot say it is text; the binds of column n convert
// in their own branch.
void ConvertRowsBinds(const Tokens& t, const std::vector<Ranges>& branches, size_t n, FieldType ft, const Scope& scope,
                      Context& c, Edits& edits) {
    for (const Ranges& items : branches)
        if (n < items.size() && items[n].second == items[n].first + 1 && IsBindParam(t[items[n].first]))
            ConvertWritten(t, items[n].first, items[n].second, ft, scope, c, edits);
}

// INSERT: each value takes the type of its column.
void InsertedValues(const Tokens& t, Context& c, ScopeIndex& scopes, Edits& edits) {
    auto insert = ReadInsert(t, c.catalog);
    if (!insert) return;
    const Scope& scope = scopes.At(t, insert->valuesAt);
    auto branches = RowsQueryBranches(t, insert->source);
    for (size_t n = insert->values.size(); n-- > 0;) {
        auto [a, e] = insert->values[n];
        FieldType ft = DeclaredType(c.catalog.ColumnType(insert->table, insert->columns[n % insert->columns.size()]));
        ConvertWritten(t, a, e, ft, scope, c, edits);
        ConvertRowsBinds(t, branches, n, ft, scope, c, edits);
    }
}

// SET column = value: the value takes the column's type.
void ConvertAssigned(const Tokens& t, const Assignment& set, size_t rowsQuery, const std::string& table,
                     const Scope& scope, Context& c, Edits& edits) {
    FieldType ft = DeclaredType(c.catalog.ColumnType(table, UpperName(t[set.column])));
    auto [a, e] = set.value;
    ConvertWritten(t, a, e, ft, scope, c, edits);
    auto branches = rowsQuery ? RowsQueryBranches(t, rowsQuery) : std::vector<Ranges>{};
    if (branches.empty()) return;
    // "(a, b) = (WITH "ORA$ROWS" ...)": the value is "Cn", column n of the rows.
    size_t n = 0;
    const std::string& name = t[a].text;
    if (name.size() < 2 || std::from_chars(name.data() + 1, name.data() + name.size(), n).ec != std::errc() || n == 0)
        return;
    ConvertRowsBinds(t, branches, n - 1, ft, scope, c, edits);
}

bool IsTextFunctionCall(const Tokens& t, size_t i) {
    return (t[i].IsWord("TO_CHAR") || TakesText(t[i])) && t[i + 1].IsOp("(") && !t[i - 1].IsOp(".");
}

// TO_CHAR(date) and text functions of a date use the session's date format.
void DateAsTextArgument(Tokens& t, size_t i, ScopeIndex& scopes, Context& c, Edits& edits) {
    auto args = Split(t, i + 2, MatchParen(t, i + 1), ",");
    bool toChar = t[i].IsWord("TO_CHAR");
    if (toChar && args.size() != 1) return;
    const Scope& scope = scopes.At(t, i);
    if (WrapBindAsText(t, args[0].first, args[0].second, c.out, &edits)) return;
    if (!IsDate(ExprType(t, args[0].first, args[0].second, scope, c.catalog))) return;
    if (toChar) t[i].text = "ORA_TO_CHAR_DATE";
    else WrapDateAsText(args[0].first, args[0].second, edits);
}

// a = b: a text side takes the type of the other; a text column meeting a bind
// converts when the bind is a number.
void ConvertCompared(const Tokens& t, size_t i, const Scope& scope, Context& c, Edits& edits) {
    const Catalog& cat = c.catalog;
    size_t ls = ChainStart(t, i - 1), re = ChainEnd(t, i + 1);
    FieldType lt = ExprType(t, ls, i, scope, cat), rt = ExprType(t, i + 1, re, scope, cat);
    if (WantFor(lt) != Want::None) ConvertOperand(t, i + 1, re, WantFor(lt), scope, cat, edits);
    else if (WantFor(rt) != Want::None) ConvertOperand(t, ls, i, WantFor(rt), scope, cat, edits);
    else if (lt == FieldType::String && re == i + 2 && IsBindParam(t[i + 1]))
        TextMeetsNumbers(t, ls, i, {{i + 1, re}}, scope, c, edits);
    else if (rt == FieldType::String && i == ls + 1 && IsBindParam(t[ls]))
        TextMeetsNumbers(t, i + 1, re, {{ls, i}}, scope, c, edits);
}

// x [NOT] BETWEEN lo AND hi: the bounds take x's type, or x converts.
void ConvertBetween(const Tokens& t, size_t i, const Scope& scope, Context& c, Edits& edits) {
    size_t le = t[i - 1].IsWord("NOT") ? i - 1 : i;
    size_t ls = ChainStart(t, le - 1);
    Want want = WantFor(ExprType(t, ls, le, scope, c.catalog));
    size_t lo = ChainEnd(t, i + 1);
    if (want == Want::None) {
        if (t[lo].IsWord("AND"))
            TextMeetsNumbers(t, ls, le, {{i + 1, lo}, {lo + 1, ChainEnd(t, lo + 1)}}, scope, c, edits);
        return;
    }
    ConvertOperand(t, i + 1, lo, want, scope, c.catalog, edits);
    if (t[lo].IsWord("AND")) ConvertOperand(t, lo + 1, ChainEnd(t, lo + 1), want, scope, c.catalog, edits);
}

// x [NOT] IN (a, b) at `in`, x being [ls, le): the items take x's type, or x converts.
void ConvertInList(const Tokens& t, size_t ls, size_t le, size_t in, const Scope& scope, Context& c, Edits& edits) {
    Want want = WantFor(ExprType(t, ls, le, scope, c.catalog));
    auto items = Split(t, in + 2, MatchParen(t, in + 1), ",");
    if (want == Want::None) return TextMeetsNumbers(t, ls, le, items, scope, c, edits);
    for (size_t n = items.size(); n-- > 0;)
        ConvertOperand(t, items[n].first, items[n].second, want, scope, c.catalog, edits);
}

bool IsNumber(FieldType f) { return WantFor(f) == Want::Number; }

// Calls whose result Oracle types by an argument: DECODE with a NULL first result is
// VARCHAR2, so its numbers sort as text (its dates stay dates here, where Oracle would
// write them by the date format: a DATE column they go back into keeps their time); the
// other results of DECODE and NVL2 take their first result's type, NVL's second argument
// the first one's (NVL(number, 'x') is ORA-01722); a number given to TO_DATE is its text.
// A value written is converted by its column's type alone (`written`).
void TypedCalls(const Tokens& t, size_t i, const Scope& scope, Context& c, Edits& edits,
                const std::set<std::pair<size_t, size_t>>& written) {
    size_t close = MatchParen(t, i + 1);
    if (close == std::string::npos) return;
    auto args = Split(t, i + 2, close, ",");
    auto type = [&](Range r) { return ExprType(t, r.first, r.second, scope, c.catalog); };
    // A result [r] made the type of the call's first result.
    auto toFirst = [&](FieldType first, Range r) {
        FieldType other = type(r);
        if (first == FieldType::String && (IsNumber(other) || IsDate(other)))
            ConvertToText(t, r.first, r.second, scope, c, edits);
        else if ((IsNumber(first) || IsDate(first)) && other == FieldType::String)
            ConvertOperand(t, r.first, r.second, WantFor(first), scope, c.catalog, edits);
    };
    if (t[i].IsWord("TO_DATE")) {
        // A number given to TO_DATE is its text (TO_DATE(15032024, 'DDMMYYYY')).
        if (!args.empty() && IsNumber(type(args[0]))) ConvertToText(t, args[0].first, args[0].second, scope, c, edits);
        return;
    }
    if (t[i].IsWord("DECODE")) {
        if (written.count({i, close + 1}) || args.size() < 4) return;
        if (args[2].second == args[2].first + 1 && t[args[2].first].IsWord("NULL")) {
            if (IsNumber(ExprType(t, i, close + 1, scope, c.catalog)))
                edits.Wrap(i, close + 1, {W("ORA_IMPLICIT_TEXT", ""), O("(")}, {O(")")});
            return;
        }
        FieldType first = type(args[2]);
        for (size_t n = 4; n < args.size(); n += 2) toFirst(first, args[n]);
        if (args.size() % 2 == 0) toFirst(first, args.back());
        return;
    }
    if (t[i].IsWord("NVL2")) {
        if (args.size() == 3 && !written.count({i, close + 1})) toFirst(type(args[1]), args[2]);
        return;
    }
    if (args.size() != 2) return;
    toFirst(type(args[0]), args[1]);
}

// x [NOT] LIKE pattern: a date or a number is matched by its text.
void LikeOperand(const Tokens& t, size_t i, const Scope& scope, Context& c, Edits& edits) {
    size_t le = t[i - 1].IsWord("NOT") ? i - 1 : i;
    size_t ls = ChainStart(t, le - 1);
    FieldType type = ExprType(t, ls, le, scope, c.catalog);
    if (IsDate(type) || IsNumber(type)) ConvertToText(t, ls, le, scope, c, edits);
}

bool IsInList(const Tokens& t, size_t i) {
    return t[i].IsWord("IN") && t[i + 1].IsOp("(") && !t[i + 2].IsWord("SELECT");
}

// CAST(x AS DATE) → ORA_IMPLICIT_DATE(x): text becomes a date by the session's date
// format, as Oracle's CAST reads it; SQLite's CAST would take the text's leading digits
// for a day number ('05/03/2024' a day of 1900). Oracle's date literal DATE 'YYYY-MM-DD'
// becomes TO_DATE('YYYY-MM-DD', 'YYYY-MM-DD').
void CastsToDate(Tokens& t) {
    for (size_t i = 0; i + 1 < t.size(); ++i)
        if (t[i].IsWord("DATE") && t[i + 1].kind == Tok::String && !(i > 0 && t[i - 1].IsOp("."))) {
            t[i].text = "TO_DATE";
            Tokens args{O("("), t[i + 1], O(","), S("YYYY-MM-DD"), O(")")};
            args[1].before = "";
            t.erase(t.begin() + static_cast<std::ptrdiff_t>(i + 1));
            t.insert(t.begin() + static_cast<std::ptrdiff_t>(i + 1), args.begin(), args.end());
        }
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (!t[i].IsWord("CAST") || !t[i + 1].IsOp("(") || (i > 0 && t[i - 1].IsOp("."))) continue;
        size_t close = MatchParen(t, i + 1);
        if (close == std::string::npos || close < i + 5 || !t[close - 1].IsWord("DATE") || !t[close - 2].IsWord("AS"))
            continue;
        t[i].text = "ORA_IMPLICIT_DATE";
        t.erase(t.begin() + static_cast<std::ptrdiff_t>(close - 2), t.begin() + static_cast<std::ptrdiff_t>(close));
    }
}

}  // namespace

void ImplicitConversions(Tokens& t, Context& c) {
    CastsToDate(t);
    ScopeIndex scopes(t, c.catalog);
    Edits edits;
    // The SET list's assignments, by the position of their "=".
    auto update = ReadUpdate(t);
    std::vector<const Assignment*> assigns(t.size(), nullptr);
    std::vector<size_t> rowsQuery(t.size(), 0);
    if (update)
        for (size_t n = 0; n < update->assignments.size(); ++n) {
            assigns[update->assignments[n].column + 1] = &update->assignments[n];
            rowsQuery[update->assignments[n].column + 1] = update->rowsQuery[n];
        }
    std::set<std::pair<size_t, size_t>> written;
    if (update)
        for (auto& set : update->assignments) written.insert(set.value);
    if (auto insert = ReadInsert(t, c.catalog))
        for (auto& v : insert->values) written.insert(v);
    // The "=" of "(a, b) = (query)" compares nothing.
    std::vector<bool> rowAssign(t.size(), false);
    if (update)
        for (auto [a, e] : update->rows) rowAssign[MatchParen(t, a) + 1] = true;
    for (size_t i = 1; i + 1 < t.size(); ++i) {
        const Token& k = t[i];
        // A value is typed where it stands: "(a, b) = (SELECT x, y ...)" reads x in its query.
        if (assigns[i])
            ConvertAssigned(t, *assigns[i], rowsQuery[i], update->table, scopes.At(t, assigns[i]->value.first), c,
                            edits);
        else if (rowAssign[i]) continue;
        else if (IsTextFunctionCall(t, i)) DateAsTextArgument(t, i, scopes, c, edits);
        else if (IsComparison(k)) ConvertCompared(t, i, scopes.At(t, i), c, edits);
        else if (k.IsWord("BETWEEN")) ConvertBetween(t, i, scopes.At(t, i), c, edits);
        else if (k.IsWord("LIKE")) LikeOperand(t, i, scopes.At(t, i), c, edits);
        else if ((k.IsWord("DECODE") || k.IsWord("NVL") || k.IsWord("NVL2") || k.IsWord("TO_DATE")) &&
                 t[i + 1].IsOp("(") && !t[i - 1].IsOp("."))
            TypedCalls(t, i, scopes.At(t, i), c, edits, written);
        else if (IsInList(t, i) && !t[i - 1].IsWord("NOT"))
            ConvertInList(t, ChainStart(t, i - 1), i, i, scopes.At(t, i), c, edits);
    }
    // NOT IN: the same, with the operand before NOT; decided after the others.
    for (size_t i = 2; i + 2 < t.size(); ++i)
        if (IsInList(t, i) && t[i - 1].IsWord("NOT"))
            ConvertInList(t, ChainStart(t, i - 2), i - 1, i, scopes.At(t, i), c, edits);
    InsertedValues(t, c, scopes, edits);
    edits.Apply(t);
}

}  // namespace db::sql::translate
