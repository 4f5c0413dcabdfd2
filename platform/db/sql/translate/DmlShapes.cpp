// Pass "dml-shapes". Oracle lets DELETE go without FROM, takes a DML alias without
// AS and qualifies SET targets ("SET T.X = ..."); SQLite spells all three otherwise.
#include "platform/db/sql/translate/Passes.h"
#include "platform/db/sql/translate/Statement.h"

namespace db::sql::translate {

namespace {

// DELETE [FROM] table [alias] WHERE ...
void DeleteShape(Tokens& t) {
    size_t n = 1;
    if (!t[n].IsWord("FROM")) t.insert(t.begin() + n, W("FROM"));
    n += 1;
    while (t[n + 1].IsOp(".")) n += 2;
    if (IsName(t[n + 1]) && !t[n + 1].IsWord("WHERE") && !t[n + 1].IsWord("AS")) t.insert(t.begin() + n + 1, W("AS"));
}

// UPDATE table [AS] [alias]: the alias gets its AS. Returns where the SET is looked for.
size_t UpdateAlias(Tokens& t) {
    size_t n = 1;
    while (t[n + 1].IsOp(".")) n += 2;
    if (IsName(t[n + 1]) && !t[n + 1].IsWord("SET")) {
        if (!t[n + 1].IsWord("AS")) t.insert(t.begin() + n + 1, W("AS"));
        ++n;
    }
    return n + 1;
}

// SET targets lose their qualifier: "SET T.X = ..." → "SET X = ...".
void UnqualifiedSetTargets(Tokens& t, size_t from, Context& c) {
    size_t set = from;
    while (set < t.size() && !t[set].IsWord("SET")) ++set;
    if (set >= t.size()) Untranslatable(c.source, t[0].pos, "UPDATE without SET");
    int depth = 0;
    bool target = true;
    for (size_t end = set + 1; end < t.size(); ++end) {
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

}  // namespace

void DmlShapes(Tokens& t, Context& c) {
    if (t[0].IsWord("DELETE")) DeleteShape(t);
    else if (t[0].IsWord("UPDATE")) UnqualifiedSetTargets(t, UpdateAlias(t), c);
}

}  // namespace db::sql::translate
