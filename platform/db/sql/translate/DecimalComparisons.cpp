// Pass "decimal-comparisons". Arithmetic that is compared compares its decimal value. A
// double sum or product of amounts carries binary noise (0.1 + 0.2 is
// 0.30000000000000004); Oracle's NUMBER has none, so the side of a comparison that
// computes is taken to its 15 significant digits (`ORA_DECIMAL`) and 0.1 + 0.2 = 0.3
// holds (also in BETWEEN and IN lists). Dates are left alone.
#include "platform/db/sql/translate/Passes.h"
#include "platform/db/sql/translate/Types.h"

#include "platform/core/Text.h"

namespace db::sql::translate {

namespace {

bool Computes(const Tokens& t, size_t a, size_t e) {
    for (size_t i = a + 1; i < e; ++i)
        if ((t[i].IsOp("+") || t[i].IsOp("-") || t[i].IsOp("*") || t[i].IsOp("/")) && EndsOperand(t[i - 1]))
            return true;
    return false;
}

// "(a, b)" or "(SELECT x, y ...)": a row of values, no one number.
bool RowValue(const Tokens& t, size_t a, size_t e) {
    if (!t[a].IsOp("(") || MatchParen(t, a) != e - 1) return false;
    size_t select = SkipWith(t, a + 1);
    if (t[select].IsWord("SELECT")) return SelectItems(t, ScanBlock(t, select)).size() > 1;
    return Split(t, a + 1, e - 1, ",").size() > 1;
}

// Wraps [a, e) when it computes.
void DecimalOperand(const Tokens& t, size_t a, size_t e, Edits& edits) {
    if (a >= e || !Computes(t, a, e) || RowValue(t, a, e)) return;
    edits.Wrap(a, e, {W("ORA_DECIMAL", ""), O("(")}, {O(")")});
}

}  // namespace

void DecimalComparisons(Tokens& t, Context& c) {
    ScopesWhenAsked scopes(t, c.catalog);
    Edits edits;
    for (size_t i = 1; i + 1 < t.size(); ++i) {
        bool in = t[i].IsWord("IN") && t[i + 1].IsOp("(") && !t[i + 2].IsWord("SELECT");
        bool between = t[i].IsWord("BETWEEN");
        if (!in && !between && !IsComparison(t[i]) && !t[i].IsOp("!=")) continue;
        size_t le = (in || between) && t[i - 1].IsWord("NOT") ? i - 1 : i;
        if (le == 0) continue;
        // The operands, left first.
        std::vector<std::pair<size_t, size_t>> operands{{ChainStart(t, le - 1), le}};
        if (in) {
            for (auto item : Split(t, i + 2, MatchParen(t, i + 1), ",")) operands.push_back(item);
        } else {
            size_t re = ChainEnd(t, i + 1);
            operands.emplace_back(i + 1, re);
            if (between && t[re].IsWord("AND")) operands.emplace_back(re + 1, ChainEnd(t, re + 1));
        }
        bool computes = false;
        for (auto [a, e] : operands) computes = computes || Computes(t, a, e);
        if (!computes) continue;
        // Day numbers with a time of day are not decimals: date comparisons stay as written.
        const Scope& scope = scopes.At(t, i);
        bool date = false;
        for (auto [a, e] : operands) date = date || IsDate(ExprType(t, a, e, scope, c.catalog));
        if (date) continue;
        for (size_t n = operands.size(); n-- > 1;) DecimalOperand(t, operands[n].first, operands[n].second, edits);
        DecimalOperand(t, operands[0].first, operands[0].second, edits);
    }
    edits.Apply(t);
}

}  // namespace db::sql::translate
