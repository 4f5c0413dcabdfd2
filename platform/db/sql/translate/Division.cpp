// Pass "division". "/" divides as decimals, and a zero divisor is ORA-01476.
#include "platform/db/sql/translate/Passes.h"
#include "platform/db/sql/translate/Types.h"

#include "platform/core/Text.h"

namespace db::sql::translate {

void Division(Tokens& t, Context&) {
    Edits edits;
    for (size_t i = 0; i < t.size(); ++i) {
        if (!t[i].IsOp("/")) continue;
        size_t end = TermEnd(t, i + 1);
        edits.Insert(i, {O("*", " "), N("1.0")});
        edits.Insert(i + 1, {W("ORA_DIVISOR", " "), O("(")});
        edits.Wrap(end, end, {}, {O(")")});
    }
    edits.Apply(t);
}

}  // namespace db::sql::translate
