/*
 * Works out expression structure from a flat token list, with no syntax tree: brackets and CASE
 * ... END are paired by depth counting, terms are built on those pairs, and operator chains on
 * terms. Results are token indexes, so an insertion into the list invalidates the ones behind it,
 * which is why Edits collects insertions and applies them together. The look-ahead tests read the
 * next token without a size check and count on an End token closing the list. Parameters share one
 * piece of state, the params of the Translation, where a name's place gives its number.
 */
#include "platform/db/sql/translate/Common.h"

#include <algorithm>

#include "platform/core/Text.h"

namespace db::sql::translate {

std::string UpperName(const Token& t) { return t.kind == Tok::Word ? core::UpperCase(t.text) : t.text; }

bool IsComparison(const Token& k) {
    return k.IsOp("=") || k.IsOp("<>") || k.IsOp("<") || k.IsOp(">") || k.IsOp("<=") || k.IsOp(">=");
}

size_t MatchParenBack(const Tokens& t, size_t close) {
    int depth = 0;
    // Starting at close + 1 and decrementing in the test visits `close` first and index 0 last
    // without the unsigned index wrapping.
    for (size_t i = close + 1; i-- > 0;) {
        if (t[i].IsOp(")")) ++depth;
        else if (t[i].IsOp("(") && --depth == 0) return i;
    }
    return std::string::npos;
}

size_t MatchCaseEnd(const Tokens& t, size_t caseAt) {
    int depth = 0;
    for (size_t i = caseAt; i < t.size(); ++i) {
        if (t[i].IsWord("CASE")) ++depth;
        else if (t[i].IsWord("END") && --depth == 0) return i;
    }
    return std::string::npos;
}

size_t MatchCaseBack(const Tokens& t, size_t endAt) {
    int depth = 0;
    for (size_t i = endAt + 1; i-- > 0;) {
        if (t[i].IsWord("END")) ++depth;
        else if (t[i].IsWord("CASE") && --depth == 0) return i;
    }
    return std::string::npos;
}

size_t TermEnd(const Tokens& t, size_t i) {
    while (t[i].IsOp("-") || t[i].IsOp("+")) ++i;
    if (t[i].IsWord("CASE")) {
        size_t e = MatchCaseEnd(t, i);
        // An unmatched CASE or parenthesis counts as a term of one token, so the result always
        // lies beyond `i` and callers that loop over terms move forward.
        return e == std::string::npos ? i + 1 : e + 1;
    }
    size_t e;
    if (t[i].IsOp("(")) {
        e = MatchParen(t, i);
        e = e == std::string::npos ? i + 1 : e + 1;
    } else if (IsName(t[i])) {
        e = i + 1;
        while (t[e].IsOp(".") && (IsName(t[e + 1]) || t[e + 1].IsOp("*"))) e += 2;
        if (t[e].IsOp("(")) {
            size_t c = MatchParen(t, e);
            e = c == std::string::npos ? e + 1 : c + 1;
            // For a . b ( x ) OVER ( y ), tokens 0 to 9, the name ends at 3, the call at 6 and the
            // window at 10, which is returned.
            if (t[e].IsWord("OVER") && t[e + 1].IsOp("(")) {
                size_t c2 = MatchParen(t, e + 1);
                e = c2 == std::string::npos ? e + 2 : c2 + 1;
            }
        }
    } else {
        e = i + 1;
    }
    return e;
}

// Signs in front of the term are left out, unlike in TermEnd; ChainStart decides whether they are
// unary.
size_t TermStart(const Tokens& t, size_t last) {
    size_t s;
    if (t[last].IsOp(")")) {
        s = MatchParenBack(t, last);
        if (s == std::string::npos) return last;
        // OVER (...) belongs to the call before it.
        if (s > 0 && t[s - 1].IsWord("OVER") && s > 1 && t[s - 2].IsOp(")")) {
            s = MatchParenBack(t, s - 2);
            if (s == std::string::npos) return last;
        }
        // NVL (a, b) starts at NVL, but in x IN (1, 2) the reserved word IN is no function name
        // and the term starts at the parenthesis.
        if (s > 0 && IsName(t[s - 1]) && !IsReservedWord(t[s - 1])) s = s - 1;
    } else if (t[last].IsWord("END")) {
        s = MatchCaseBack(t, last);
        if (s == std::string::npos) return last;
        return s;
    } else {
        s = last;
    }
    while (s >= 2 && t[s - 1].IsOp(".") && IsName(t[s - 2])) s -= 2;
    return s;
}

std::set<std::string> NextvalSequences(const Tokens& t) {
    std::set<std::string> out;
    for (size_t i = 2; i < t.size(); ++i) {
        if (!t[i].IsWord("NEXTVAL") || !t[i - 1].IsOp(".") || !IsName(t[i - 2])) continue;
        // Names and dots alternate, hence the steps of two: in S.Q.NEXTVAL, with NEXTVAL at 4,
        // `first` goes from 2 to 0 and the parts are S and Q.
        size_t first = i - 2;
        while (first >= 2 && t[first - 1].IsOp(".") && IsName(t[first - 2])) first -= 2;
        std::vector<std::string> parts;
        for (size_t j = first; j < i; j += 2) parts.push_back(UpperName(t[j]));
        out.insert(TableKey(parts));
    }
    return out;
}

Ranges Split(const Tokens& t, size_t from, size_t to, std::string_view sep) {
    std::vector<std::pair<size_t, size_t>> parts;
    int depth = 0;
    size_t start = from;
    bool between = false;
    for (size_t i = from; i < to; ++i) {
        if (t[i].IsOp("(")) ++depth;
        else if (t[i].IsOp(")")) --depth;
        else if (depth == 0) {
            if (t[i].IsWord("BETWEEN")) between = true;
            bool hit = sep == "," ? t[i].IsOp(",") : t[i].IsWord(sep);
            // In a BETWEEN 1 AND 2 AND b, tokens 0 to 6, the AND at 3 only clears the flag and the
            // one at 5 splits, giving [0, 5) and [6, 7).
            if (hit && sep == "AND" && between) {
                between = false;
                continue;
            }
            if (hit) {
                parts.emplace_back(start, i);
                start = i + 1;
            }
        }
    }
    // The last part is added even when empty, so an empty input gives one empty range, not none.
    parts.emplace_back(start, to);
    return parts;
}

Tokens Slice(const Tokens& t, size_t from, size_t to) { return Tokens(t.begin() + from, t.begin() + to); }

int ParamIndex(Translation& out, const std::string& name) {
    for (size_t i = 0; i < out.params.size(); ++i)
        if (out.params[i] == name) return static_cast<int>(i + 1);
    // Names are only appended: moving or removing one would change what the ?n tokens already made
    // refer to.
    out.params.push_back(name);
    return static_cast<int>(out.params.size());
}

Token Param(Translation& out, const std::string& name, std::string before) {
    return Token{Tok::Op, "?" + std::to_string(ParamIndex(out, name)), std::move(before), -1};
}

// END is not in the list on purpose of its callers: EndsOperand takes an unlisted word for an
// operand, so the minus in CASE ... END - 1 is binary.
bool IsReservedWord(const Token& k) {
    static const char* words[] = {"SELECT", "FROM",     "WHERE", "AND",   "OR",      "NOT",    "WHEN",  "THEN",
                                  "ELSE",   "IN",       "IS",    "LIKE",  "BETWEEN", "BY",     "ON",    "SET",
                                  "VALUES", "DISTINCT", "AS",    "CASE",  "RETURN",  "HAVING", "UNION", "ALL",
                                  "EXISTS", "INTO",     "ORDER", "GROUP", "ESCAPE",  "PRIOR",  "ANY",   "SOME"};
    if (k.kind != Tok::Word) return false;
    for (auto w : words)
        if (k.IsWord(w)) return true;
    return false;
}

bool IsBindParam(const Token& k) { return k.kind == Tok::Op && !k.text.empty() && k.text[0] == '?'; }

std::string BindName(const Token& k, const Translation& out) {
    if (!IsBindParam(k) || k.text.size() < 2) return {};
    size_t n = static_cast<size_t>(std::stoul(k.text.substr(1)));
    // Numbers count from 1, so ?2 reads params[1]; zero or a number past the list gives an empty
    // name.
    if (n == 0 || n > out.params.size() || out.params[n - 1][0] == '$') return {};
    return out.params[n - 1];
}

bool WrapBindAsText(Tokens& t, size_t a, size_t e, Translation& out, Edits* edits) {
    // Only a range of exactly one token can be a bare bind; anything longer is left alone, and no
    // type parameter is registered for it.
    const std::string name = e == a + 1 ? BindName(t[a], out) : std::string();
    if (name.empty()) return false;
    Token type = Param(out, "#" + name, " ");
    if (edits) {
        edits->Wrap(a, e, {W("ORA_BIND_TEXT", ""), O("(")}, {O(","), type, O(")")});
        return true;
    }
    std::string before = t[a].before;
    t[a].before = "";
    // The suffix goes in first, while `a` still points at the bind. With X as ?1 and no other
    // parameter the result is ORA_BIND_TEXT(?1, ?2), where ?2 is "#X"; the five added tokens shift
    // everything after the bind.
    t.insert(t.begin() + a + 1, {O(","), type, O(")")});
    t.insert(t.begin() + a, {W("ORA_BIND_TEXT", before), O("(")});
    return true;
}

// A token that can end an operand (so a following + or - is binary).
bool EndsOperand(const Token& k) {
    if (k.kind == Tok::Word) return !IsReservedWord(k);
    return k.kind == Tok::Quoted || k.kind == Tok::String || k.kind == Tok::Number || k.kind == Tok::Bind ||
           IsBindParam(k) || k.IsOp(")") || k.IsOp("*");  // "*" in COUNT(*) never precedes an operator
}

// A token that can begin an operand.
bool StartsOperand(const Token& k) {
    if (k.kind == Tok::Word) return !IsReservedWord(k) || k.IsWord("CASE");
    return k.kind == Tok::Quoted || k.kind == Tok::String || k.kind == Tok::Number || k.kind == Tok::Bind ||
           IsBindParam(k) || k.IsOp("(") || k.IsOp("-") || k.IsOp("+");
}

bool IsChainOp(const Token& k) { return k.IsOp("+") || k.IsOp("-") || k.IsOp("*") || k.IsOp("/") || k.IsOp("||"); }

size_t ChainStart(const Tokens& t, size_t last) {
    size_t s = TermStart(t, last);
    while (s > 0) {
        const Token& p = t[s - 1];
        if (!IsChainOp(p)) break;
        // A sign is unary at the start of the list or after something that cannot end an operand.
        // In x = -a the minus joins the chain and the = ends it; in a + b the plus is binary and
        // the walk goes on from a.
        bool unary = (p.IsOp("+") || p.IsOp("-")) && (s < 2 || !EndsOperand(t[s - 2]));
        if (unary) {
            --s;
            continue;
        }
        if (s < 2) break;
        s = TermStart(t, s - 2);
    }
    return s;
}

size_t ChainEnd(const Tokens& t, size_t first) {
    // An operator with only the End token behind it stays outside the chain.
    size_t e = TermEnd(t, first);
    while (e < t.size() && IsChainOp(t[e]) && t[e + 1].kind != Tok::End) e = TermEnd(t, e + 1);
    return e;
}

bool IsAggregateName(const Token& k) {
    static const char* names[] = {"COUNT", "SUM", "MAX", "MIN", "AVG", "LISTAGG", "ORA_LISTAGG", "STRING_AGG"};
    for (auto n : names)
        if (k.IsWord(n)) return true;
    return false;
}

void Edits::Apply(Tokens& t) {
    if (list_.empty()) return;
    // Wrapping a in f( ) and then a + b in g( ) gives g(f(a) + b): at index 0 the later prefix
    // comes first, while suffixes at one index keep their order.
    std::stable_sort(list_.begin(), list_.end(), [](const Item& x, const Item& y) {
        if (x.at != y.at) return x.at < y.at;
        if (x.front != y.front) return !x.front;  // what closes before what opens
        return x.front ? x.seq > y.seq : x.seq < y.seq;
    });
    size_t added = 0;
    for (auto& item : list_) added += item.tokens.size();
    Tokens out;
    out.reserve(t.size() + added);
    size_t k = 0;
    // Runs one past the last token, because a wrap that ends with the list has its suffix at
    // t.size().
    for (size_t x = 0; x <= t.size(); ++x) {
        for (; k < list_.size() && list_[k].at == x; ++k) {
            Item& item = list_[k];
            // The outermost wrap comes first and takes the blanks, leaving none for the inner
            // ones. tokens[0] exists because Add drops empty insertions.
            if (item.takeBlanks && x < t.size()) {
                item.tokens[0].before = t[x].before;
                t[x].before = "";
            }
            for (auto& tok : item.tokens) out.push_back(std::move(tok));
        }
        if (x < t.size()) out.push_back(std::move(t[x]));
    }
    t = std::move(out);
    // The recorded indexes describe the old list, so both records are emptied before the object is
    // used again.
    list_.clear();
    wrapped_.clear();
}

}  // namespace db::sql::translate
