// Pass "decode-branches". DECODE and NVL2 work out only the argument they choose, as
// Oracle's do: as SQL functions every argument was worked out first, so the usual guard
// DECODE(q, 0, 0, v / q) divided by zero. They become CASE; DECODE's a simple CASE,
// whose expression is worked out once, over ORA_DECODE_KEY, which matches NULL with
// NULL and compares by the first search value's type (numbers on their decimal digits).
#include "platform/db/sql/translate/Passes.h"

namespace db::sql::translate {

namespace {

bool IsCallAt(const Tokens& t, size_t i, std::string_view name) {
    return t[i].IsWord(name) && t[i + 1].IsOp("(") && (i == 0 || !t[i - 1].IsOp("."));
}

void AddParenthesised(Tokens& out, const Tokens& t, Range r) {
    out.push_back(O("("));
    size_t from = out.size();
    out.insert(out.end(), t.begin() + static_cast<std::ptrdiff_t>(r.first),
               t.begin() + static_cast<std::ptrdiff_t>(r.second));
    if (out.size() > from) out[from].before = "";
    out.push_back(O(")"));
}

// ORA_DECODE_KEY((v), (first))
void AddKey(Tokens& out, const Tokens& t, Range v, Range first) {
    out.push_back(W("ORA_DECODE_KEY"));
    out.push_back(O("("));
    AddParenthesised(out, t, v);
    out.push_back(O(","));
    AddParenthesised(out, t, first);
    out.back().before = "";
    out.push_back(O(")"));
}

}  // namespace

void DecodeBranches(Tokens& t, Context&) {
    // Innermost calls first, so the arguments copied are final.
    for (size_t i = t.size(); i-- > 0;) {
        bool decode = IsCallAt(t, i, "DECODE"), nvl2 = !decode && IsCallAt(t, i, "NVL2");
        if (!decode && !nvl2) continue;
        size_t close = MatchParen(t, i + 1);
        if (close == std::string::npos) continue;
        auto args = Split(t, i + 2, close, ",");
        // A wrong count stays a call, which reports it.
        if (nvl2 ? args.size() != 3 : args.size() < 3) continue;
        Tokens out{W("CASE", t[i].before)};
        if (nvl2) {
            out.push_back(W("WHEN"));
            AddParenthesised(out, t, args[0]);
            out.insert(out.end(), {W("IS"), W("NOT"), W("NULL"), W("THEN")});
            AddParenthesised(out, t, args[1]);
            out.push_back(W("ELSE"));
            AddParenthesised(out, t, args[2]);
        } else {
            AddKey(out, t, args[0], args[1]);
            size_t n = 1;
            for (; n + 1 < args.size(); n += 2) {
                out.push_back(W("WHEN"));
                AddKey(out, t, args[n], args[1]);
                out.push_back(W("THEN"));
                AddParenthesised(out, t, args[n + 1]);
            }
            if (n < args.size()) {
                out.push_back(W("ELSE"));
                AddParenthesised(out, t, args[n]);
            }
        }
        out.push_back(W("END"));
        t.erase(t.begin() + static_cast<std::ptrdiff_t>(i), t.begin() + static_cast<std::ptrdiff_t>(close + 1));
        t.insert(t.begin() + static_cast<std::ptrdiff_t>(i), out.begin(), out.end());
    }
}

}  // namespace db::sql::translate
