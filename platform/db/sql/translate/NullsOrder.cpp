// Pass "nulls-order". Oracle sorts NULLs as the largest value: last ascending, first descending.
#include "platform/db/sql/translate/Passes.h"
#include "platform/db/sql/translate/Types.h"

#include "platform/core/Text.h"

namespace db::sql::translate {

void NullsOrder(Tokens& t, Context&) {
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (!(t[i].IsWord("ORDER") && t[i + 1].IsWord("BY"))) continue;
        size_t end = i + 2;
        int depth = 0;
        for (; end < t.size(); ++end) {
            if (t[end].IsOp("(")) ++depth;
            else if (t[end].IsOp(")")) {
                if (depth == 0) break;
                --depth;
            } else if (depth == 0 && (IsEnd(t[end]) || t[end].IsWord("LIMIT") || t[end].IsWord("ROWS") ||
                                      t[end].IsWord("RANGE") || t[end].IsWord("OFFSET") || IsSetOp(t[end])))
                break;
        }
        auto items = Split(t, i + 2, end, ",");
        for (size_t n = items.size(); n-- > 0;) {
            auto [a, e] = items[n];
            bool has = false;
            for (size_t k = a; k < e; ++k) has = has || t[k].IsWord("NULLS");
            if (has || a >= e) continue;
            bool desc = t[e - 1].IsWord("DESC");
            t.insert(t.begin() + e, {W("NULLS"), W(desc ? "FIRST" : "LAST")});
        }
    }
}

}  // namespace db::sql::translate
