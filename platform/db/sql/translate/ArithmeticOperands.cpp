// Pass "arithmetic-operands". Text in arithmetic. Oracle turns a text operand of + - *
// / into a number by the session's NLS ('12,5' + 1 is 13.5); SQLite reads the leading
// digits only. Only operands that can hold text are wrapped: binds (with their declared
// type, so a DATE bind keeps its day number), text expressions, and NVL/DECODE-like
// calls that may hand one of those on. Numbers and dates pass unchanged when the
// statement runs, and an operand typed as a date is never touched.
#include "platform/db/sql/translate/Passes.h"
#include "platform/db/sql/translate/Types.h"

#include "platform/core/Text.h"
#include "platform/db/sql/FunctionTable.h"

namespace db::sql::translate {

namespace {

bool IsArithmetic(const Tokens& t, size_t i) {
    const Token& k = t[i];
    if (i == 0 || !(k.IsOp("+") || k.IsOp("-") || k.IsOp("*") || k.IsOp("/"))) return false;
    const Token& p = t[i - 1];
    if (p.IsOp("*") || p.IsWord("LIMIT") || p.IsWord("OFFSET")) return false;
    return EndsOperand(p);
}

bool MayBeText(const Tokens& t, size_t a, size_t e, const Scope& s, const Catalog& cat) {
    if (a >= e) return false;
    if (e == a + 1 && IsBindParam(t[a])) return true;
    FieldType type = ExprType(t, a, e, s, cat);
    if (type == FieldType::String) return true;
    if (IsDate(type) || TermEnd(t, a) != e) return false;
    if (t[a].IsOp("(")) return MayBeText(t, a + 1, e - 1, s, cat);
    if (!IsName(t[a]) || !t[a + 1].IsOp("(")) return false;
    // Calls that return one of their arguments: NVL(:A, 0) is :A when it is set.
    const SqlFunction* f = t[a].kind == Tok::Word ? FindSqlFunction(core::UpperCase(t[a].text)) : nullptr;
    if (!f || !f->Has(kHandsOn) || MatchParen(t, a + 1) != e - 1) return false;
    auto args = Split(t, a + 2, e - 1, ",");
    for (size_t n = 0; n < args.size(); ++n)
        if (f->IsResultArg(n, args.size()) && MayBeText(t, args[n].first, args[n].second, s, cat)) return true;
    return false;
}

// Wraps [a, e) in ORA_NUMBER_OPERAND (once: "a + b + c" meets b twice); a bind gets
// its declared type beside it.
void WrapNumberOperand(const Tokens& t, size_t a, size_t e, Translation& out, Edits& edits) {
    if (edits.Wrapped(a, e)) return;
    Tokens close{O(")")};
    std::string name = e == a + 1 ? BindName(t[a], out) : std::string();
    if (!name.empty() && name[0] != '#') close = {O(","), Param(out, "#" + name, " "), O(")")};
    edits.Wrap(a, e, {W("ORA_NUMBER_OPERAND", ""), O("(")}, std::move(close));
}

}  // namespace

void ArithmeticOperands(Tokens& t, Context& c) {
    ScopesWhenAsked scopes(t, c.catalog);
    Edits edits;
    for (size_t i = 1; i + 1 < t.size(); ++i) {
        if (!IsArithmetic(t, i)) continue;
        const Scope& scope = scopes.At(t, i);
        size_t rs = i + 1;
        while (t[rs].IsOp("-") || t[rs].IsOp("+")) ++rs;
        size_t re = TermEnd(t, rs);
        if (MayBeText(t, rs, re, scope, c.catalog)) WrapNumberOperand(t, rs, re, c.out, edits);
        size_t ls = TermStart(t, i - 1);
        if (MayBeText(t, ls, i, scope, c.catalog)) WrapNumberOperand(t, ls, i, c.out, edits);
    }
    edits.Apply(t);
}

}  // namespace db::sql::translate
