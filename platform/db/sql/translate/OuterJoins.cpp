// Pass "outer-joins". Oracle's (+) marks the optional side of an outer join: that
// table becomes a LEFT JOIN whose ON holds its marked conditions, placed after the
// tables they use.
#include <map>
#include <set>

#include "platform/db/sql/translate/Passes.h"
#include "platform/db/sql/translate/Statement.h"

#include "platform/core/Text.h"

namespace db::sql::translate {

namespace {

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

bool HasMark(const Tokens& t, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i)
        if (t[i].IsOp("(+)")) return true;
    return false;
}

void RejectJoinSyntax(const Tokens& t, size_t from, size_t to, Context& c) {
    for (size_t i = from; i < to; ++i)
        if (t[i].IsWord("JOIN")) Untranslatable(c.source, t[i].pos, "(+) mixed with JOIN syntax");
}

void RejectOr(const Tokens& t, size_t from, size_t to, Context& c) {
    int depth = 0;
    for (size_t i = from; i < to; ++i) {
        if (t[i].IsOp("(")) ++depth;
        else if (t[i].IsOp(")")) --depth;
        else if (depth == 0 && t[i].IsWord("OR"))
            throw Ora(1719, "outer join operator (+) not allowed in operand of OR or IN", std::string(c.source),
                      t[i].pos);
    }
}

// The FROM item whose column stands in front of the (+) at `mark`: NAME, Q.NAME or
// S.T.NAME; a bare name belongs to the table the catalogue gives that column.
int MarkedItem(const Tokens& t, size_t mark, const std::vector<FromItem>& items, Context& c) {
    size_t last = mark - 1;
    std::vector<std::string> parts;
    for (size_t j = TermStart(t, last); j <= last; j += 2) parts.push_back(UpperName(t[j]));
    int item = -1;
    if (parts.size() >= 2) {
        parts.pop_back();
        item = ItemFor(items, TableKey(parts));
    } else if (!parts.empty()) {
        for (size_t n = 0; n < items.size(); ++n)
            if (!items[n].table.empty() && !c.catalog.ColumnType(items[n].table, parts[0]).empty())
                item = static_cast<int>(n);
    }
    if (item < 0) Untranslatable(c.source, t[mark].pos, "cannot tell which table (+) makes optional");
    return item;
}

// The WHERE's conditions sorted: those marked (+) go to the ON of their optional table,
// the others stay in the WHERE.
struct JoinPlan {
    std::map<int, std::vector<Tokens>> conditions;  // optional item -> its conditions
    std::map<int, std::set<int>> needs;             // optional item -> items its conditions use
    std::vector<Tokens> kept;
};

JoinPlan PlanJoins(const Tokens& t, const Ranges& conj, const std::vector<FromItem>& items, Context& c) {
    JoinPlan plan;
    for (auto [a, e] : conj) {
        if (!HasMark(t, a, e)) {
            plan.kept.push_back(Slice(t, a, e));
            continue;
        }
        int optional = -1;
        for (size_t i = a; i < e; ++i) {
            if (!t[i].IsOp("(+)")) continue;
            int item = MarkedItem(t, i, items, c);
            if (optional >= 0 && optional != item)
                throw Ora(1468, "a predicate may reference only one outer-joined table", std::string(c.source),
                          t[i].pos);
            optional = item;
        }
        Tokens cond;
        for (size_t i = a; i < e; ++i)
            if (!t[i].IsOp("(+)")) cond.push_back(t[i]);
        for (auto& q : Qualifiers(t, a, e)) {
            int n = ItemFor(items, q);
            if (n >= 0 && n != optional) plan.needs[optional].insert(n);
        }
        plan.conditions[optional].push_back(std::move(cond));
    }
    return plan;
}

// "LEFT JOIN item ON (cond) AND (cond)".
void AppendLeftJoin(Tokens& out, const Tokens& t, const FromItem& item, const std::vector<Tokens>& conds) {
    out.push_back(W("LEFT"));
    out.push_back(W("JOIN"));
    auto part = Slice(t, item.a, item.e);
    if (!part.empty()) part[0].before = " ";
    out.insert(out.end(), part.begin(), part.end());
    out.push_back(W("ON"));
    for (size_t k = 0; k < conds.size(); ++k) {
        if (k) out.push_back(W("AND"));
        out.push_back(O("(", " "));
        out.insert(out.end(), conds[k].begin(), conds[k].end());
        out.push_back(O(")"));
    }
}

// The FROM again: required tables first, in the order written; then each optional
// table once every table its conditions use is in place.
Tokens JoinedFrom(const Tokens& t, const Block& b, const std::vector<FromItem>& items, JoinPlan& plan, Context& c) {
    Tokens from{t[b.from]};
    std::vector<bool> placed(items.size(), false);
    bool first = true;
    for (size_t n = 0; n < items.size(); ++n) {
        if (plan.conditions.count(static_cast<int>(n))) continue;
        if (!first) from.push_back(O(","));
        auto part = Slice(t, items[n].a, items[n].e);
        from.insert(from.end(), part.begin(), part.end());
        placed[n] = true;
        first = false;
    }
    for (size_t guard = 0; guard <= items.size(); ++guard) {
        bool progress = false;
        for (auto& [n, conds] : plan.conditions) {
            if (placed[n]) continue;
            bool ready = true;
            for (int d : plan.needs[n]) ready = ready && placed[d];
            if (!ready) continue;
            if (first) Untranslatable(c.source, t[b.from].pos, "every table of the FROM is outer-joined");
            AppendLeftJoin(from, t, items[n], conds);
            placed[n] = true;
            progress = true;
        }
        if (!progress) break;
    }
    for (auto& [n, conds] : plan.conditions)
        if (!placed[n]) Untranslatable(c.source, t[b.from].pos, "outer joins (+) form a cycle");
    return from;
}

void OuterJoinsInBlock(Tokens& t, size_t select, Context& c) {
    Block b = ScanBlock(t, select);
    if (!b.from || !b.where) return;
    // A WHERE written before its FROM is no query the rewrite below could keep in order.
    if (b.where < b.from) throw Ora(933, "SQL command not properly ended", std::string(c.source), t[b.where].pos);
    size_t whereEnd = ClauseEnd(b, b.where);
    if (!HasMark(t, b.where, whereEnd)) return;
    size_t fromEnd = ClauseEnd(b, b.from);
    RejectJoinSyntax(t, b.from, fromEnd, c);
    std::vector<FromItem> items;
    for (auto [a, e] : Split(t, b.from + 1, fromEnd, ",")) items.push_back(DescribeFromItem(t, a, e));
    RejectOr(t, b.where + 1, whereEnd, c);
    JoinPlan plan = PlanJoins(t, Split(t, b.where + 1, whereEnd, "AND"), items, c);
    Tokens rebuilt = JoinedFrom(t, b, items, plan, c);
    if (!plan.kept.empty()) {
        rebuilt.push_back(t[b.where]);
        for (size_t k = 0; k < plan.kept.size(); ++k) {
            if (k) rebuilt.push_back(W("AND"));
            rebuilt.insert(rebuilt.end(), plan.kept[k].begin(), plan.kept[k].end());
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
