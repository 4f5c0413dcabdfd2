// Pass "listagg". LISTAGG(x [, sep]) WITHIN GROUP (ORDER BY k [ASC|DESC] [NULLS FIRST|LAST], ...)
// joins a group's values in the order of its keys, skipping NULLs; nothing left is NULL.
// A value is joined as its text (a number as Oracle writes it, a date in the session's
// format). SQLite 3.40 takes no ORDER BY inside an aggregate, so there the keys travel as
// arguments of the engine's own aggregate `ORA_LISTAGG(TO_CHAR(x), sep, how, k, ...)`, which
// sorts what it collected in its last step (`how`: 1 descending, 2 NULLs first). The server
// has the ordered aggregate itself: `string_agg(korva_ora.ora_text(x), sep ORDER BY ...)`,
// whose text `korva_ora.listagg_text` holds to VARCHAR2's 4000 characters (ORA-01489).
// Not taken: DISTINCT inside (callers select distinct values in a subquery), ON OVERFLOW,
// and the analytic form with OVER.
#include "platform/db/sql/translate/Passes.h"
#include "platform/db/sql/translate/Types.h"

#include "platform/core/Text.h"

namespace db::sql::translate {

namespace {

struct OrderKey {
    Range expr;
    int how = 0;  // bit 1 descending, bit 2 NULLs first
    Range asWritten;
};

// Where a word should have stood: the next token written in the statement (the
// result-column-names pass before this one may have put an alias there).
int WrittenAt(const Tokens& t, size_t k, const Context& c) {
    while (k < t.size() && t[k].pos < 0 && !IsEnd(t[k])) ++k;
    return k < t.size() && t[k].pos >= 0 ? t[k].pos : static_cast<int>(c.source.size());
}

void ListAggCalls(Tokens& t, Context& c, bool server) {
    // Innermost last-to-first, so a LISTAGG inside another's argument is already rewritten.
    for (size_t i = t.size(); i-- > 0;) {
        if (!t[i].IsWord("LISTAGG") || !t[i + 1].IsOp("(") || (i > 0 && t[i - 1].IsOp("."))) continue;
        if (t[i + 2].IsWord("ALL")) t.erase(t.begin() + i + 2);  // every value: what LISTAGG does anyway
        if (t[i + 2].IsWord("DISTINCT") || t[i + 2].IsWord("UNIQUE"))
            Untranslatable(c.source, t[i + 2].pos,
                           std::string(kNotSupported) + "LISTAGG " + core::UpperCase(t[i + 2].text));
        size_t close = MatchParen(t, i + 1);
        if (close == std::string::npos) continue;
        auto args = Split(t, i + 2, close, ",");
        if (args.empty() || args.size() > 2 || args[0].first == args[0].second)
            throw Ora(909, "invalid number of arguments", std::string(c.source), t[i].pos);
        size_t w = close + 1;
        if (!t[w].IsWord("WITHIN"))
            throw Ora(2000, "missing WITHIN keyword", std::string(c.source), WrittenAt(t, w, c));
        if (!t[w + 1].IsWord("GROUP")) throw Ora(2000, "missing GROUP keyword", std::string(c.source), t[w + 1].pos);
        size_t open = w + 2;
        if (!t[open].IsOp("(")) throw Ora(906, "missing left parenthesis", std::string(c.source), t[open].pos);
        if (!t[open + 1].IsWord("ORDER") || !t[open + 2].IsWord("BY"))
            throw Ora(30491, "missing ORDER BY clause", std::string(c.source), t[open + 1].pos);
        size_t end = MatchParen(t, open);
        if (end == std::string::npos) continue;
        if (t[end + 1].IsWord("OVER"))
            Untranslatable(c.source, t[end + 1].pos, std::string(kNotSupported) + "LISTAGG OVER");
        std::vector<OrderKey> keys;
        for (auto [a, e] : Split(t, open + 3, end, ",")) {
            OrderKey k{{a, e}, 0, {a, e}};
            if (e > a && (t[e - 1].IsWord("FIRST") || t[e - 1].IsWord("LAST")) && e - a >= 3 &&
                t[e - 2].IsWord("NULLS")) {
                if (t[e - 1].IsWord("FIRST")) k.how |= 2;
                e -= 2;
            } else {
                k.how = -1;  // NULLs placed by the direction: last ascending, first descending
            }
            bool desc = false;
            if (e > a && (t[e - 1].IsWord("ASC") || t[e - 1].IsWord("DESC"))) {
                desc = t[e - 1].IsWord("DESC");
                --e;
            }
            if (k.how < 0) k.how = desc ? 2 : 0;
            if (desc) k.how |= 1;
            if (e == a) throw Ora(936, "missing expression", std::string(c.source), t[a].pos);
            k.expr = {a, e};
            keys.push_back(k);
        }
        if (keys.empty()) throw Ora(936, "missing expression", std::string(c.source), t[end].pos);

        auto put = [](Tokens& out, Tokens part) {
            if (!part.empty()) part.front().before = "";
            out.insert(out.end(), part.begin(), part.end());
        };
        Tokens value = Slice(t, args[0].first, args[0].second);
        Tokens sep = args.size() > 1 ? Slice(t, args[1].first, args[1].second) : Tokens{W("NULL", "")};
        Tokens out;
        if (server) {
            out = {W("KORVA_ORA", t[i].before), O("."), W("LISTAGG_TEXT", ""), O("("), W("STRING_AGG", ""), O("("),
                   W("KORVA_ORA", ""),          O("."), W("ORA_TEXT", ""),     O("(")};
            put(out, value);
            out.insert(out.end(), {O(")"), O(","), O("(", " ")});
            put(out, sep);
            out.insert(out.end(), {O(")"), W("ORDER"), W("BY")});
            for (size_t n = 0; n < keys.size(); ++n) {
                if (n) out.push_back(O(","));
                Tokens key = Slice(t, keys[n].asWritten.first, keys[n].asWritten.second);
                key.front().before = " ";
                out.insert(out.end(), key.begin(), key.end());
            }
            out.insert(out.end(), {O(")"), O(")")});
        } else {
            out = {W("ORA_LISTAGG", t[i].before), O("("), W("TO_CHAR", ""), O("(")};
            put(out, value);
            out.insert(out.end(), {O(")"), O(","), O("(", " ")});
            put(out, sep);
            out.push_back(O(")"));
            for (const OrderKey& k : keys) {
                out.insert(out.end(), {O(","), N(std::to_string(k.how)), O(","), O("(", " ")});
                put(out, Slice(t, k.expr.first, k.expr.second));
                out.push_back(O(")"));
            }
            out.push_back(O(")"));
        }
        t.erase(t.begin() + i, t.begin() + end + 1);
        t.insert(t.begin() + i, out.begin(), out.end());
    }
}

}  // namespace

void ListAgg(Tokens& t, Context& c) { ListAggCalls(t, c, false); }
void PgListAgg(Tokens& t, Context& c) { ListAggCalls(t, c, true); }

}  // namespace db::sql::translate
