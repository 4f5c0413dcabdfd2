// Pass "blank-padded-literals". Two text literals compare as CHAR values, blank-padded:
// 'a ' = 'a' holds in Oracle (a VARCHAR2 column's 'a ' does not equal 'a', and stays as
// it is). Trailing blanks of both literals go, which compares them as the padding would.
#include "platform/db/sql/translate/Passes.h"

namespace db::sql::translate {

void BlankPaddedLiterals(Tokens& t, Context&) {
    for (size_t i = 1; i + 1 < t.size(); ++i) {
        if (!IsComparison(t[i]) || t[i - 1].kind != Tok::String || t[i + 1].kind != Tok::String) continue;
        // Literals alone on both sides: not a term of || or of a function's argument list.
        if (i >= 2 && (IsChainOp(t[i - 2]) || t[i - 2].IsOp("."))) continue;
        if (IsChainOp(t[i + 2])) continue;
        for (Token* k : {&t[i - 1], &t[i + 1]}) k->text.erase(k->text.find_last_not_of(' ') + 1);
    }
}

}  // namespace db::sql::translate
