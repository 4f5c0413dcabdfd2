// Pass "concatenation". || skips NULL operands and gives NULL when nothing is left; a DATE
// operand is text in the session's date format. The chain around each || is
// rebuilt left to right, so "a + b || c" concatenates the sum.
#include "platform/db/sql/translate/Passes.h"
#include "platform/db/sql/translate/Types.h"

#include "platform/core/Text.h"

namespace db::sql::translate {

namespace {

Tokens Concatenated(const Tokens& t, size_t from, size_t to, ScopeIndex& scopes, Context& c) {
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
        // Operands of the chain at its own level and the operator in front of each.
        std::vector<std::pair<size_t, size_t>> operands;
        std::vector<std::string> ops;
        size_t a = start;
        for (size_t k = start; k < end;) {
            size_t te = TermEnd(t, k);
            if (te >= end) break;
            const Token& op = t[te];
            if (op.IsOp("+") || op.IsOp("-") || op.IsOp("||")) {
                operands.emplace_back(a, te);
                ops.push_back(op.text);
                a = te + 1;
            }
            k = te + 1;
        }
        operands.emplace_back(a, end);
        // A "||" the chain does not take has an operand missing: rewriting would not end.
        if (std::find(ops.begin(), ops.end(), "||") == ops.end())
            throw Ora(936, "missing expression", std::string(c.source), t[i].pos);
        const Scope& scope = scopes.At(t, i);
        auto piece = [&](size_t a, size_t e) {
            Tokens p = Concatenated(t, a, e, scopes, c);
            if (!p.empty()) p[0].before = " ";
            return p;
        };
        auto asText = [&](Tokens p, FieldType type) {
            if (WrapBindAsText(p, 0, p.size(), c.out)) return p;
            if (!IsDate(type)) return p;
            Tokens w{W("ORA_TO_CHAR_DATE", ""), O("(")};
            p[0].before = "";
            w.insert(w.end(), p.begin(), p.end());
            w.push_back(O(")"));
            return w;
        };
        Tokens acc = piece(operands[0].first, operands[0].second);
        acc[0].before = "";
        bool concatOpen = false;  // acc is ORA_CONCAT( ... without its ")"
        for (size_t n = 1; n < operands.size(); ++n) {
            Tokens next = piece(operands[n].first, operands[n].second);
            FieldType nextType = ExprType(t, operands[n].first, operands[n].second, scope, c.catalog);
            if (ops[n - 1] == "||") {
                if (!concatOpen) {
                    FieldType accType = ExprType(t, start, operands[n - 1].second, scope, c.catalog);
                    Tokens call{W("ORA_CONCAT", ""), O("(")};
                    Tokens first = asText(acc, accType);
                    call.insert(call.end(), first.begin(), first.end());
                    acc = std::move(call);
                    concatOpen = true;
                }
                acc.push_back(O(","));
                Tokens arg = asText(next, nextType);
                acc.insert(acc.end(), arg.begin(), arg.end());
            } else {
                if (concatOpen) acc.push_back(O(")"));
                concatOpen = false;
                acc.push_back(O(ops[n - 1], " "));
                acc.insert(acc.end(), next.begin(), next.end());
            }
        }
        if (concatOpen) acc.push_back(O(")"));
        acc[0].before = t[start].before;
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
    ScopeIndex scopes(t, c.catalog);
    t = Concatenated(t, 0, t.size(), scopes, c);
}

}  // namespace db::sql::translate
