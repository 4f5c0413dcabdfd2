// The shape every pass relies on, checked before any of them runs: parentheses
// that match, nesting within a limit (the passes recurse into parentheses and
// CASE), both operands of "||", a select list before FROM, and a name after each
// qualifier's "."; in a SQL statement also no "..", no (+) in an IN, no empty IN list.
// The list also ends in a few End tokens, so that looking a few tokens ahead
// from the last one reads End instead of past the list.
#include "platform/db/sql/translate/Passes.h"
#include "platform/db/sql/translate/Statement.h"

namespace db::sql::translate {

namespace {
constexpr size_t kEndPadding = 4;
}  // namespace

void PadEnd(Tokens& t) {
    int pos = t.empty() ? 0 : t.back().pos;
    size_t ends = 0;
    while (ends < t.size() && t[t.size() - 1 - ends].kind == Tok::End) ++ends;
    for (; ends < kEndPadding; ++ends) t.push_back(Token{Tok::End, "", "", pos});
}

void CheckShape(const Tokens& t, std::string_view source) {
    std::vector<size_t> open;
    size_t cases = 0;
    auto deeper = [&](const Token& k) {
        if (open.size() + cases > kMaxNesting)
            Untranslatable(source, k.pos, "expression nested deeper than " + std::to_string(kMaxNesting) + " levels");
    };
    for (size_t i = 0; i < t.size(); ++i) {
        const Token& k = t[i];
        if (k.IsOp("(")) {
            open.push_back(i);
            deeper(k);
        } else if (k.IsOp(")")) {
            if (open.empty()) throw Ora(933, "SQL command not properly ended", std::string(source), k.pos);
            open.pop_back();
        } else if (k.IsWord("CASE")) {
            ++cases;
            deeper(k);
        } else if (k.IsWord("END") && cases > 0) {
            --cases;
        } else if (k.IsOp("||")) {
            bool left = i > 0 && EndsOperand(t[i - 1]) && !t[i - 1].IsOp("*");
            bool right = i + 1 < t.size() && StartsOperand(t[i + 1]);
            if (!left || !right) throw Ora(936, "missing expression", std::string(source), k.pos);
        } else if (k.IsWord("FROM") && i > 0 &&
                   (t[i - 1].IsWord("SELECT") || t[i - 1].IsWord("DISTINCT") || t[i - 1].IsOp(","))) {
            // A select list that is empty or ends in a comma.
            throw Ora(936, "missing expression", std::string(source), k.pos);
        } else if (k.IsOp(".") && i > 0 && IsName(t[i - 1])) {
            const Token& next = t[i + 1];
            if (!((IsName(next) && !IsReservedWord(next)) || next.IsOp("*")))
                throw Ora(1747, "invalid user.table.column, table.column, or column name", std::string(source), k.pos);
        }
    }
    if (!open.empty()) throw Ora(907, "missing right parenthesis", std::string(source), t[open.back()].pos);
}

void CheckSqlShape(const Tokens& t, std::string_view source) {
    // Parentheses open after IN, so that a (+) inside an IN list is found.
    std::vector<bool> inList;
    // Per parenthesis level, whether a query began there: a second SELECT at the same
    // level follows a set operator, or the text holds two statements run together
    // (which the ROWNUM rewrite would copy into each other without end).
    std::vector<bool> query{false};
    auto isIn = [&](size_t i) { return t[i].IsWord("IN"); };
    for (size_t i = 0; i < t.size(); ++i) {
        const Token& k = t[i];
        if (k.IsWord("SELECT")) {
            bool afterSetOp = i > 0 && (IsSetOp(t[i - 1]) || ((t[i - 1].IsWord("ALL") || t[i - 1].IsWord("DISTINCT")) &&
                                                              i > 1 && IsSetOp(t[i - 2])));
            if (query.back() && !afterSetOp)
                throw Ora(933, "SQL command not properly ended", std::string(source), k.pos);
            query.back() = true;
        } else if (k.IsOp("(")) {
            query.push_back(false);
        } else if (k.IsOp(")") && query.size() > 1) {
            query.pop_back();
        }
        if (k.IsOp("(")) {
            bool list = i > 0 && isIn(i - 1);
            // IN () is a list without an expression.
            if (list && t[i + 1].IsOp(")")) throw Ora(936, "missing expression", std::string(source), t[i + 1].pos);
            // A subquery's own joins are its business.
            inList.push_back(!t[i + 1].IsWord("SELECT") && (list || (!inList.empty() && inList.back())));
        } else if (k.IsOp(")")) {
            if (!inList.empty()) inList.pop_back();
        } else if (k.IsOp("..")) {
            // Only a block's FOR loop has a range; in SQL it is a qualifier without its name.
            throw Ora(1747, "invalid user.table.column, table.column, or column name", std::string(source), k.pos);
        } else if (k.IsOp("(+)")) {
            bool beforeIn = isIn(i + 1) || (t[i + 1].IsWord("NOT") && isIn(i + 2));
            if (beforeIn || (!inList.empty() && inList.back()))
                throw Ora(1719, "outer join operator (+) not allowed in operand of OR or IN", std::string(source),
                          k.pos);
        }
    }
}

}  // namespace db::sql::translate
