// Pass "division". "/" divides as decimals: the quotient is the decimal of its
// significant digits, as Oracle's NUMBER keeps a quotient's digits, so 10 / 3 * 3 is
// 9,99... and not the 10 a binary double's rounding gives back; a zero divisor is
// ORA-01476. a * b / c → ORA_QUOTIENT(a * b, c): the left operand is the run of
// * and / before it.
#include "platform/db/sql/translate/Passes.h"
#include "platform/db/sql/translate/Types.h"

#include "platform/core/Text.h"

namespace db::sql::translate {

void Division(Tokens& t, Context&) {
    struct Quotient {
        size_t left, op, end;
    };
    std::vector<Quotient> found;
    for (size_t i = 1; i < t.size(); ++i) {
        // A pass's own division stays a double's: a date difference's seconds over 86400
        // are the days TRUNC((d2 - d1) * 1440) counts whole minutes of.
        if (!t[i].IsOp("/") || t[i].pos < 0) continue;
        size_t left = TermStart(t, i - 1);
        while (left >= 2 && (t[left - 1].IsOp("*") || t[left - 1].IsOp("/"))) left = TermStart(t, left - 2);
        found.push_back({left, i, TermEnd(t, i + 1)});
    }
    if (found.empty()) return;
    Edits edits;
    for (const Quotient& q : found) {
        edits.Wrap(q.left, q.end, {W("ORA_QUOTIENT", ""), O("(")}, {O(")")});
        t[q.op].text = ",";
        t[q.op].before = "";
    }
    edits.Apply(t);
}

}  // namespace db::sql::translate
