// Pass "dml-shapes". DML shapes SQLite spells differently.
#include "platform/db/sql/translate/Passes.h"
#include "platform/db/sql/translate/Types.h"

#include "platform/core/Text.h"

namespace db::sql::translate {

void DmlShapes(Tokens& t, Context& c) {
    size_t i = 0;
    if (t[i].IsWord("DELETE")) {
        // DELETE [FROM] table [alias] WHERE ...: Oracle lets FROM go and takes the alias bare.
        size_t n = i + 1;
        if (!t[n].IsWord("FROM")) t.insert(t.begin() + n, W("FROM"));
        n += 1;
        while (t[n + 1].IsOp(".")) n += 2;
        if (IsName(t[n + 1]) && !t[n + 1].IsWord("WHERE") && !t[n + 1].IsWord("AS"))
            t.insert(t.begin() + n + 1, W("AS"));
        return;
    }
    if (t[i].IsWord("UPDATE")) {
        size_t n = i + 1;
        while (t[n + 1].IsOp(".")) n += 2;
        std::vector<std::string> qualifiers;
        qualifiers.push_back(UpperName(t[n]));
        if (IsName(t[n + 1]) && !t[n + 1].IsWord("SET")) {
            if (t[n + 1].IsWord("AS")) {
                ++n;
            } else {
                t.insert(t.begin() + n + 1, W("AS"));
                ++n;
            }
            qualifiers.push_back(core::UpperCase(t[n + 1].text));
        }
        // SET targets lose their qualifier: "SET T.X = ..." → "SET X = ...".
        size_t set = n + 1;
        while (set < t.size() && !t[set].IsWord("SET")) ++set;
        if (set >= t.size()) Untranslatable(c.source, t[0].pos, "UPDATE without SET");
        size_t end = set + 1;
        int depth = 0;
        bool target = true;
        for (; end < t.size(); ++end) {
            if (t[end].IsOp("(")) ++depth;
            else if (t[end].IsOp(")")) --depth;
            else if (depth == 0 && (t[end].IsWord("WHERE") || IsEnd(t[end]))) break;
            if (depth == 0 && t[end].IsOp(",")) {
                target = true;
                continue;
            }
            if (target && depth == 0 && IsName(t[end])) {
                size_t k = end;
                while (t[k + 1].IsOp(".") && IsName(t[k + 2])) k += 2;
                if (k > end) {
                    std::string before = t[end].before;
                    t.erase(t.begin() + end, t.begin() + k);
                    t[end].before = before;
                }
                target = false;
            } else if (target && t[end].IsOp("(")) {
                target = false;  // (a, b) = (select ...)
            }
        }
    }
}

}  // namespace db::sql::translate
