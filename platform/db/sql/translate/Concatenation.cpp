// Pass "concatenation". || skips NULL operands and gives NULL when nothing is left; a DATE
// operand is text in the session's date format. The chain around each || is
// rebuilt left to right, so "a + b || c" concatenates the sum.
#include <algorithm>

#include "platform/db/sql/translate/Passes.h"
#include "platform/db/sql/translate/Types.h"

#include "platform/core/Text.h"

namespace db::sql::translate {

namespace {

// A chain's operands at its own level and the operator in front of each.
struct ChainParts {
    Ranges operands;
    std::vector<std::string> ops;
};

ChainParts SplitChain(const Tokens& t, size_t start, size_t end) {
    ChainParts chain;
    size_t a = start;
    for (size_t k = start; k < end;) {
        size_t te = TermEnd(t, k);
        if (te >= end) break;
        const Token& op = t[te];
        if (op.IsOp("+") || op.IsOp("-") || op.IsOp("||")) {
            chain.operands.emplace_back(a, te);
            chain.ops.push_back(op.text);
            a = te + 1;
        }
        k = te + 1;
    }
    chain.operands.emplace_back(a, end);
    return chain;
}

Tokens Concatenated(const Tokens& t, size_t from, size_t to, ScopesWhenAsked& scopes, Context& c);

// An operand as text: a bind by its declared type, a date by the session's format.
Tokens AsText(Tokens p, FieldType type, Context& c) {
    if (WrapBindAsText(p, 0, p.size(), c.out)) return p;
    if (!IsDate(type)) return p;
    Tokens w{W("ORA_TO_CHAR_DATE", ""), O("(")};
    p[0].before = "";
    w.insert(w.end(), p.begin(), p.end());
    w.push_back(O(")"));
    return w;
}

// The chain starting at `start` rebuilt left to right: a run joined by || becomes
// ORA_CONCAT(...) of its operands as text, + and - stay between the runs. Each operand
// is rewritten on its own first.
Tokens RebuiltChain(const Tokens& t, size_t start, const ChainParts& chain, ScopesWhenAsked& scopes, const Scope& scope,
                    Context& c) {
    auto piece = [&](Range r) {
        Tokens p = Concatenated(t, r.first, r.second, scopes, c);
        if (!p.empty()) p[0].before = " ";
        return p;
    };
    const Ranges& operands = chain.operands;
    Tokens acc = piece(operands[0]);
    acc[0].before = "";
    bool concatOpen = false;  // acc is ORA_CONCAT( ... without its ")"
    for (size_t n = 1; n < operands.size(); ++n) {
        Tokens next = piece(operands[n]);
        FieldType nextType = ExprType(t, operands[n].first, operands[n].second, scope, c.catalog);
        if (chain.ops[n - 1] == "||") {
            if (!concatOpen) {
                FieldType accType = ExprType(t, start, operands[n - 1].second, scope, c.catalog);
                Tokens call{W("ORA_CONCAT", ""), O("(")};
                Tokens first = AsText(acc, accType, c);
                call.insert(call.end(), first.begin(), first.end());
                acc = std::move(call);
                concatOpen = true;
            }
            acc.push_back(O(","));
            Tokens arg = AsText(next, nextType, c);
            acc.insert(acc.end(), arg.begin(), arg.end());
        } else {
            if (concatOpen) acc.push_back(O(")"));
            concatOpen = false;
            acc.push_back(O(chain.ops[n - 1], " "));
            acc.insert(acc.end(), next.begin(), next.end());
        }
    }
    if (concatOpen) acc.push_back(O(")"));
    acc[0].before = t[start].before;
    return acc;
}

// The tokens of [from, to) with every chain that holds "||" rewritten; an operand
// is rewritten on its own first, so a chain inside it (in parentheses, a CASE) is
// too. Written out in order, each token copied once per level of chains around it.
Tokens Concatenated(const Tokens& t, size_t from, size_t to, ScopesWhenAsked& scopes, Context& c) {
    Tokens out;
    std::vector<size_t> at;  // out.size() when t[from + n] was reached
    at.reserve(to - from);
    for (size_t i = from; i < to;) {
        if (!t[i].IsOp("||")) {
            at.push_back(out.size());
            out.push_back(t[i++]);
            continue;
        }
        size_t start = std::max(ChainStart(t, i - 1), from), end = std::min(ChainEnd(t, i + 1), to);
        ChainParts chain = SplitChain(t, start, end);
        // A "||" the chain does not take has an operand missing: rewriting would not end.
        if (std::find(chain.ops.begin(), chain.ops.end(), "||") == chain.ops.end())
            throw Ora(936, "missing expression", std::string(c.source), t[i].pos);
        Tokens acc = RebuiltChain(t, start, chain, scopes, scopes.At(t, i), c);
        // What was written of the chain's first operand goes: the chain replaces it.
        out.resize(at[start - from]);
        at.resize(start - from);
        for (size_t k = start; k < end; ++k) at.push_back(out.size());
        for (auto& k : acc) out.push_back(std::move(k));
        i = end;
    }
    return out;
}

}  // namespace

void Concatenation(Tokens& t, Context& c) {
    ScopesWhenAsked scopes(t, c.catalog);
    t = Concatenated(t, 0, t.size(), scopes, c);
}

}  // namespace db::sql::translate
