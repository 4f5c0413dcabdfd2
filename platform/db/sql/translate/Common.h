#pragma once
// What every pass uses: the context a translation runs in, tokens made by the
// passes, the boundaries of parentheses, CASE, operands and operator chains, lists
// split at their commas or ANDs, and the insertions a pass makes in one sweep.
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/sql/Translator.h"

namespace db::sql::translate {

struct Context {
    std::string_view source;
    const Catalog& catalog;
    const TranslateOptions& options;
    Translation& out;
};

// Tokens a pass makes: they have no place in the source text (pos -1).
inline Token W(std::string text, std::string before = " ") {
    return Token{Tok::Word, std::move(text), std::move(before), -1};
}
inline Token O(std::string text, std::string before = "") {
    return Token{Tok::Op, std::move(text), std::move(before), -1};
}
inline Token Q(std::string text, std::string before = " ") {
    return Token{Tok::Quoted, std::move(text), std::move(before), -1};
}
inline Token S(std::string text, std::string before = " ") {
    return Token{Tok::String, std::move(text), std::move(before), -1};
}
inline Token N(std::string digits, std::string before = " ") {
    return Token{Tok::Number, std::move(digits), std::move(before), -1};
}

inline bool IsEnd(const Token& t) { return t.kind == Tok::End || t.IsOp(";"); }
inline bool IsName(const Token& t) { return t.kind == Tok::Word || t.kind == Tok::Quoted; }
// A name as the catalogue knows it: words upper case, quoted names as written.
std::string UpperName(const Token& t);

using Range = std::pair<size_t, size_t>;  // tokens [first, second)
using Ranges = std::vector<Range>;

size_t MatchParenBack(const Tokens& t, size_t close);
size_t MatchCaseEnd(const Tokens& t, size_t caseAt);
size_t MatchCaseBack(const Tokens& t, size_t endAt);

// Splits [from, to) at depth-0 occurrences of `sep` (",", or the word AND, which
// skips the AND of a BETWEEN).
Ranges Split(const Tokens& t, size_t from, size_t to, std::string_view sep);
Tokens Slice(const Tokens& t, size_t from, size_t to);

// Operand boundaries. SQLite binds || tighter than * and /, so an operand of
// those is one term: a literal, a (qualified) name, a call with its OVER (...),
// a parenthesised expression or a CASE ... END, with unary signs in front.
size_t TermEnd(const Tokens& t, size_t i);       // one past the term starting at i
size_t TermStart(const Tokens& t, size_t last);  // last = index of the term's last token

// Operator chains. Oracle gives || the precedence of binary + and - (left to
// right), with * and / binding tighter; SQLite binds || tightest of all. A chain
// is the run of terms joined by + - * / || around one operator.
bool IsChainOp(const Token& k);
size_t ChainStart(const Tokens& t, size_t last);  // first token of the chain ending at `last`
size_t ChainEnd(const Tokens& t, size_t first);   // one past the chain starting at `first`

bool IsReservedWord(const Token& k);
bool EndsOperand(const Token& k);  // a following + or - is binary
bool StartsOperand(const Token& k);
bool IsComparison(const Token& k);
bool IsAggregateName(const Token& k);

// The sequences ("S.Q") a statement names NEXTVAL of. Oracle increments a sequence once
// per row for all its references: the row's first one, NEXTVAL or CURRVAL, takes the
// number and the others read it.
std::set<std::string> NextvalSequences(const Tokens& t);

// Binds and block locals become numbered parameters ?n; the same name, the same n.
int ParamIndex(Translation& out, const std::string& name);
Token Param(Translation& out, const std::string& name, std::string before);
bool IsBindParam(const Token& k);
// The bind a parameter token ?n stands for; empty for a block local ("$NAME") and for
// any other token.
std::string BindName(const Token& k, const Translation& out);

// Insertions a pass decides on while it reads the tokens as they stand, all made in
// one sweep when it ends: inserting as it goes would move the rest of the statement
// every time. Of the wraps that start at one token the later decided is the outer
// one and takes the token's leading blanks; those that end at one token close in
// the order they were decided.
class Edits {
public:
    void Wrap(size_t a, size_t e, Tokens prefix, Tokens suffix) {
        Add(a, true, true, std::move(prefix));
        Add(e, false, false, std::move(suffix));
        wrapped_.insert({a, e});
    }
    // Tokens put in front of t[at], which keeps its blanks.
    void Insert(size_t at, Tokens tokens) { Add(at, true, false, std::move(tokens)); }
    bool Wrapped(size_t a, size_t e) const { return wrapped_.count({a, e}) > 0; }

    void Apply(Tokens& t);

private:
    struct Item {
        size_t at;
        bool front;       // in front of t[at] (else: right after t[at - 1])
        bool takeBlanks;  // its first token takes t[at]'s leading blanks
        size_t seq;
        Tokens tokens;
    };
    void Add(size_t at, bool front, bool takeBlanks, Tokens tokens) {
        if (!tokens.empty()) list_.push_back({at, front, takeBlanks, list_.size(), std::move(tokens)});
    }
    std::vector<Item> list_;
    std::set<std::pair<size_t, size_t>> wrapped_;
};

// A bind is typed only when the statement runs: in a text context it goes through
// ORA_BIND_TEXT with its declared type beside it ("#NAME" binds the type), which
// turns a DATE bind into text in the session's date format. Block locals carry no
// declared type and stay as they are.
// With `edits` the wrap waits for the end of the pass; without, it is made in `t`.
bool WrapBindAsText(Tokens& t, size_t a, size_t e, Translation& out, Edits* edits = nullptr);

}  // namespace db::sql::translate
