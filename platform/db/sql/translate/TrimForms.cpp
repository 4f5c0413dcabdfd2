// Pass "trim-forms". Oracle's TRIM([LEADING | TRAILING | BOTH] [c] FROM s) takes the
// character c (a blank when left out) from the start, the end or both ends of s; that
// is LTRIM(s, c), RTRIM(s, c) or both of them, whose set is then one character. A
// literal c of another length is ORA-30001, as on Oracle. TRIM(s) stays as it is.
#include "platform/db/sql/translate/Passes.h"

namespace db::sql::translate {

namespace {

size_t Characters(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// The FROM of TRIM(... FROM s) at the call's own depth, or npos.
size_t FromAt(const Tokens& t, size_t open, size_t close) {
    int depth = 0;
    for (size_t j = open + 1; j < close; ++j) {
        if (t[j].IsOp("(")) ++depth;
        else if (t[j].IsOp(")")) --depth;
        else if (depth == 0 && t[j].IsWord("FROM")) return j;
    }
    return std::string::npos;
}

// The set of TRIM(... set FROM s) at `i`, its tokens; empty for TRIM(s).
Tokens TrimSet(const Tokens& t, size_t i) {
    size_t open = i + 1, close = MatchParen(t, open);
    if (close == std::string::npos) return {};
    size_t from = FromAt(t, open, close);
    if (from == std::string::npos) return {};
    size_t a = open + 1;
    if (t[a].IsWord("LEADING") || t[a].IsWord("TRAILING") || t[a].IsWord("BOTH")) ++a;
    return Tokens(t.begin() + a, t.begin() + from);
}

}  // namespace

void TrimSets(Tokens& t, Context& c) {
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (!t[i].IsWord("TRIM") || !t[i + 1].IsOp("(") || (i > 0 && t[i - 1].IsOp("."))) continue;
        Tokens set = TrimSet(t, i);
        if (set.size() == 1 && set[0].kind == Tok::String && Characters(set[0].text) != 1)
            throw Ora(30001, "trim set should have only one character", std::string(c.source), set[0].pos);
    }
}

void TrimForms(Tokens& t, Context& c) {
    // From the end, so that a TRIM inside another's operand is rewritten first and
    // the positions before it stay where they are.
    for (size_t i = t.size(); i-- > 0;) {
        if (!t[i].IsWord("TRIM") || !t[i + 1].IsOp("(") || (i > 0 && t[i - 1].IsOp("."))) continue;
        size_t open = i + 1, close = MatchParen(t, open);
        if (close == std::string::npos) continue;
        size_t from = FromAt(t, open, close);
        if (from == std::string::npos) continue;
        size_t a = open + 1;
        bool left = true, right = true;
        if (t[a].IsWord("LEADING")) right = false, ++a;
        else if (t[a].IsWord("TRAILING")) left = false, ++a;
        else if (t[a].IsWord("BOTH")) ++a;
        Tokens set(t.begin() + a, t.begin() + from);
        if (set.empty()) set = {S(" ", "")};
        if (set.size() == 1 && set[0].kind == Tok::String && Characters(set[0].text) != 1)
            throw Ora(30001, "trim set should have only one character", std::string(c.source), set[0].pos);
        Tokens operand(t.begin() + from + 1, t.begin() + close);
        if (operand.empty()) throw Ora(936, "missing expression", std::string(c.source), t[close].pos);
        set[0].before = " ";
        auto call = [&](const char* name, Tokens inner) {
            Tokens out{W(name, ""), O("(")};
            out.insert(out.end(), inner.begin(), inner.end());
            out.push_back(O(","));
            out.insert(out.end(), set.begin(), set.end());
            out.push_back(O(")"));
            return out;
        };
        Tokens with = left && right ? call("LTRIM", call("RTRIM", operand)) : call(left ? "LTRIM" : "RTRIM", operand);
        with[0].before = t[i].before;
        t.erase(t.begin() + i, t.begin() + close + 1);
        t.insert(t.begin() + i, with.begin(), with.end());
    }
}

}  // namespace db::sql::translate
