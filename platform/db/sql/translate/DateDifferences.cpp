// Pass "date-differences". Date minus date is a number of days in whole seconds, as
// Oracle keeps dates, so TRUNC((d2 - d1) * 1440) gives whole minutes.
#include "platform/db/sql/translate/Passes.h"
#include "platform/db/sql/translate/Types.h"

#include "platform/core/Text.h"

namespace db::sql::translate {

void DateDifferences(Tokens& t, Context& c) {
    ScopesWhenAsked scopes(t, c.catalog);
    Edits edits;
    for (size_t i = 1; i + 1 < t.size(); ++i) {
        if (!t[i].IsOp("-") || !EndsOperand(t[i - 1])) continue;
        size_t ls = TermStart(t, i - 1), re = TermEnd(t, i + 1);
        if (ls > 0 && (t[ls - 1].IsOp("-") || t[ls - 1].IsOp("*") || t[ls - 1].IsOp("/"))) continue;
        if (t[re].IsOp("*") || t[re].IsOp("/")) continue;
        const Scope& scope = scopes.At(t, i);
        if (!IsDate(ExprType(t, ls, i, scope, c.catalog)) || !IsDate(ExprType(t, i + 1, re, scope, c.catalog)))
            continue;
        edits.Wrap(ls, re, {O("(", ""), W("ROUND", ""), O("("), O("(")},
                   {O(")"), O("*", " "), N("86400"), O(")"), O("/", " "), N("86400.0"), O(")")});
        i = re - 1;
    }
    edits.Apply(t);
}

}  // namespace db::sql::translate
