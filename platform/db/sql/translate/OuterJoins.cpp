#include "platform/db/sql/translate/Passes.h"
#include "platform/db/sql/translate/Types.h"

#include "platform/core/Text.h"
#include <map>

namespace db::sql::translate {

namespace {

// Pass: (+) outer joins become LEFT JOINs. The (+) side is the optional table;
// its conditions move into the ON of its join, placed after the tables they use.

// Upper-case qualifiers used in [a, e): "X" in X.COL, "S.T" in S.T.COL.
std::set<std::string> Qualifiers(const Tokens& t, size_t a, size_t e) {
    std::set<std::string> q;
    for (size_t i = a; i < e; ++i) {
        if (!IsName(t[i]) || (i > a && t[i - 1].IsOp("."))) continue;
        if (!t[i + 1].IsOp(".")) continue;
        std::vector<std::string> parts;
        size_t j = i;
        while (IsName(t[j])) {
            parts.push_back(UpperName(t[j]));
            if (t[j + 1].IsOp(".")) j += 2;
            else break;
        }
        parts.pop_back();
        for (size_t n = 1; n <= parts.size(); ++n)
            q.insert(TableKey(std::vector<std::string>(parts.begin(), parts.begin() + n)));
        q.insert(TableKey(parts));
    }
    return q;
}

void OuterJoinsInBlock(Tokens& t, size_t select, Context& c) {
    Block b = ScanBlock(t, select);
    if (!b.from || !b.where) return;
    // A WHERE written before its FROM is no query the rewrite below could keep in order.
    if (b.where < b.from) throw Ora(933, "SQL command not properly ended", std::string(c.source), t[b.where].pos);
    size_t whereEnd = ClauseEnd(b, b.where);
    bool any = false;
    for (size_t i = b.where; i < whereEnd; ++i)
        if (t[i].IsOp("(+)")) any = true;
    if (!any) return;
    size_t fromEnd = ClauseEnd(b, b.from);
    for (size_t i = b.from; i < fromEnd; ++i)
        if (t[i].IsWord("JOIN")) Untranslatable(c.source, t[i].pos, "(+) mixed with JOIN syntax");

    std::vector<FromItem> items;
    for (auto [a, e] : Split(t, b.from + 1, fromEnd, ",")) items.push_back(DescribeFromItem(t, a, e));

    auto conj = Split(t, b.where + 1, whereEnd, "AND");
    {
        int depth = 0;
        for (size_t i = b.where + 1; i < whereEnd; ++i) {
            if (t[i].IsOp("(")) ++depth;
            else if (t[i].IsOp(")")) --depth;
            else if (depth == 0 && t[i].IsWord("OR"))
                throw Ora(1719, "outer join operator (+) not allowed in operand of OR or IN", std::string(c.source),
                          t[i].pos);
        }
    }
    std::map<int, std::vector<Tokens>> joinConds;  // optional item -> its conditions
    std::map<int, std::set<int>> needs;            // optional item -> items its conditions use
    std::vector<Tokens> keep;
    for (auto [a, e] : conj) {
        int optional = -1;
        bool marked = false;
        for (size_t i = a; i < e; ++i) {
            if (!t[i].IsOp("(+)")) continue;
            marked = true;
            // The column in front of (+): NAME or Q.NAME or S.T.NAME.
            size_t last = i - 1;
            size_t s = TermStart(t, last);
            std::vector<std::string> parts;
            for (size_t j = s; j <= last; j += 2)
                parts.push_back(UpperName(t[j]));
            int item = -1;
            if (parts.size() >= 2) {
                parts.pop_back();
                item = ItemFor(items, TableKey(parts));
            } else if (!parts.empty()) {
                for (size_t n = 0; n < items.size(); ++n)
                    if (!items[n].table.empty() && !c.catalog.ColumnType(items[n].table, parts[0]).empty())
                        item = static_cast<int>(n);
            }
            if (item < 0) Untranslatable(c.source, t[i].pos, "cannot tell which table (+) makes optional");
            if (optional >= 0 && optional != item)
                throw Ora(1468, "a predicate may reference only one outer-joined table", std::string(c.source),
                          t[i].pos);
            optional = item;
        }
        if (!marked) {
            keep.push_back(Slice(t, a, e));
            continue;
        }
        Tokens cond;
        for (size_t i = a; i < e; ++i)
            if (!t[i].IsOp("(+)")) cond.push_back(t[i]);
        for (auto& q : Qualifiers(t, a, e)) {
            int n = ItemFor(items, q);
            if (n >= 0 && n != optional) needs[optional].insert(n);
        }
        joinConds[optional].push_back(std::move(cond));
    }

    // Required tables first, in the order written; then each optional table once
    // every table its conditions use is in place.
    Tokens rebuilt{t[b.from]};
    std::vector<bool> placed(items.size(), false);
    bool first = true;
    for (size_t n = 0; n < items.size(); ++n) {
        if (joinConds.count(static_cast<int>(n))) continue;
        if (!first) rebuilt.push_back(O(","));
        auto part = Slice(t, items[n].a, items[n].e);
        rebuilt.insert(rebuilt.end(), part.begin(), part.end());
        placed[n] = true;
        first = false;
    }
    for (size_t guard = 0; guard <= items.size(); ++guard) {
        bool progress = false;
        for (auto& [n, conds] : joinConds) {
            if (placed[n]) continue;
            bool ready = true;
            for (int d : needs[n]) ready = ready && placed[d];
            if (!ready) continue;
            if (first) Untranslatable(c.source, t[b.from].pos, "every table of the FROM is outer-joined");
            rebuilt.push_back(W("LEFT"));
            rebuilt.push_back(W("JOIN"));
            auto part = Slice(t, items[n].a, items[n].e);
            if (!part.empty()) part[0].before = " ";
            rebuilt.insert(rebuilt.end(), part.begin(), part.end());
            rebuilt.push_back(W("ON"));
            for (size_t k = 0; k < conds.size(); ++k) {
                if (k) rebuilt.push_back(W("AND"));
                rebuilt.push_back(O("(", " "));
                rebuilt.insert(rebuilt.end(), conds[k].begin(), conds[k].end());
                rebuilt.push_back(O(")"));
            }
            placed[n] = true;
            progress = true;
        }
        if (!progress) break;
    }
    for (auto& [n, conds] : joinConds)
        if (!placed[n]) Untranslatable(c.source, t[b.from].pos, "outer joins (+) form a cycle");
    if (!keep.empty()) {
        rebuilt.push_back(t[b.where]);
        for (size_t k = 0; k < keep.size(); ++k) {
            if (k) rebuilt.push_back(W("AND"));
            rebuilt.insert(rebuilt.end(), keep[k].begin(), keep[k].end());
        }
    }
    t.erase(t.begin() + b.from, t.begin() + whereEnd);
    t.insert(t.begin() + b.from, rebuilt.begin(), rebuilt.end());
}

}  // namespace

void OuterJoins(Tokens& t, Context& c) {
    auto sel = SelectPositions(t);
    for (size_t n = sel.size(); n-- > 0;) OuterJoinsInBlock(t, sel[n], c);
    for (auto& k : t)
        if (k.IsOp("(+)")) Untranslatable(c.source, k.pos, "(+) outside a WHERE condition");
}

}  // namespace db::sql::translate
