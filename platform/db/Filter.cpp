#include "platform/db/Filter.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/DataSet.h"
#include "platform/db/Errors.h"

namespace db {

namespace {

struct Token {
    enum Kind { Name, Number, Text, Op, LParen, RParen, End } kind;
    std::string text;
    size_t pos;
};

std::vector<Token> Tokenize(std::string_view s) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        size_t start = i;
        if (c == '\'') {
            std::string t;
            ++i;
            while (i < s.size()) {
                if (s[i] == '\'') {
                    if (i + 1 < s.size() && s[i + 1] == '\'') {
                        t += '\'';
                        i += 2;
                        continue;
                    }
                    break;
                }
                t += s[i++];
            }
            if (i >= s.size())
                throw EDatabaseError("Filter: unterminated text at position " + std::to_string(start + 1));
            ++i;
            out.push_back({Token::Text, t, start});
        } else if (c == '[' || c == '"') {
            char close = c == '[' ? ']' : '"';
            size_t j = s.find(close, i + 1);
            if (j == std::string_view::npos)
                throw EDatabaseError("Filter: unterminated name at position " + std::to_string(start + 1));
            out.push_back({Token::Name, std::string(s.substr(i + 1, j - i - 1)), start});
            i = j + 1;
        } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                   (c == '-' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            ++i;
            while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.')) ++i;
            out.push_back({Token::Number, std::string(s.substr(start, i - start)), start});
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_' || s[i] == '.')) ++i;
            out.push_back({Token::Name, std::string(s.substr(start, i - start)), start});
        } else if (c == '(') {
            out.push_back({Token::LParen, "(", i++});
        } else if (c == ')') {
            out.push_back({Token::RParen, ")", i++});
        } else if (c == '<' || c == '>' || c == '=' || c == '!') {
            ++i;
            if (i < s.size() && (s[i] == '=' || (c == '<' && s[i] == '>'))) ++i;
            out.push_back({Token::Op, std::string(s.substr(start, i - start)), start});
        } else {
            throw EDatabaseError("Filter: unexpected '" + std::string(1, c) + "' at position " +
                                 std::to_string(start + 1));
        }
    }
    out.push_back({Token::End, "", s.size()});
    return out;
}

struct Operand {
    bool isField = false;
    std::string name;   // field
    db::Value literal;  // Null, number or text
};

db::Value Resolve(const Operand& o, const DataSet& ds) {
    if (!o.isField) return o.literal;
    return ds.FieldByName(o.name)->Value();
}

// -1, 0, 1; 2 when either side is null (no comparison holds).
int Compare(const DataSet& ds, const Operand& lo, const Operand& ro, bool& partial) {
    db::Value a = Resolve(lo, ds), b = Resolve(ro, ds);
    if (a.IsNull() || b.IsNull()) return 2;
    const Field* f = lo.isField ? ds.FieldByName(lo.name) : (ro.isField ? ds.FieldByName(ro.name) : nullptr);
    auto asNumber = [&](const db::Value& v) -> double {
        if (v.IsInteger()) return static_cast<double>(v.Integer());
        if (v.IsFloat()) return v.Float();
        if (f && f->IsDateTime()) return core::StrToDateTime(v.Text());
        std::string t = v.Text();
        double d;
        if (core::TryStrToFloat(t, d)) return d;
        core::FormatSettings dot = core::Settings();
        dot.DecimalSeparator = '.';
        return core::StrToFloat(t, dot);
    };
    if (a.IsNumber() || b.IsNumber()) {
        double x = asNumber(a), y = asNumber(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    std::string x = a.IsText() ? a.Text() : std::string(), y = b.IsText() ? b.Text() : std::string();
    if (!ro.isField && !y.empty() && y.back() == '*') {
        partial = true;
        y.pop_back();
        return x.compare(0, y.size(), y) == 0 ? 0 : (x < y ? -1 : 1);
    }
    int c = x.compare(y);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

class Node : public FilterExpression {};

// "a AND b AND c" is one node with three terms, so a long chain is neither matched
// nor freed by a recursion as deep as the chain.
class Logic : public Node {
public:
    enum Kind { And, Or, Not } kind;
    std::vector<std::shared_ptr<FilterExpression>> terms;
    Logic(Kind k, std::vector<std::shared_ptr<FilterExpression>> t) : kind(k), terms(std::move(t)) {}
    bool Matches(const DataSet& ds) const override {
        switch (kind) {
            case And:
                for (auto& t : terms)
                    if (!t->Matches(ds)) return false;
                return true;
            case Or:
                for (auto& t : terms)
                    if (t->Matches(ds)) return true;
                return false;
            default: return !terms[0]->Matches(ds);
        }
    }
};

// Parentheses and NOTs nest the parser's recursion: deeper text is refused.
constexpr int kMaxFilterNesting = 200;

class Comparison : public Node {
public:
    Operand l, r;
    std::string op;
    bool Matches(const DataSet& ds) const override {
        if (op == "IS NULL") return Resolve(l, ds).IsNull();
        if (op == "IS NOT NULL") return !Resolve(l, ds).IsNull();
        bool partial = false;
        int c = Compare(ds, l, r, partial);
        if (c == 2) return false;
        if (op == "=") return c == 0;
        if (op == "<>" || op == "!=") return c != 0;
        if (op == "<") return c < 0;
        if (op == "<=") return c <= 0;
        if (op == ">") return c > 0;
        return c >= 0;
    }
};

class Parser {
public:
    explicit Parser(std::vector<Token> t) : t_(std::move(t)) {}
    std::shared_ptr<FilterExpression> Parse() {
        auto e = Or();
        if (Peek().kind != Token::End) Fail("unexpected '" + Peek().text + "'");
        return e;
    }

private:
    const Token& Peek() const { return t_[i_]; }
    bool Keyword(const char* k) {
        if (Peek().kind == Token::Name && core::UpperCase(Peek().text) == k) {
            ++i_;
            return true;
        }
        return false;
    }
    [[noreturn]] void Fail(const std::string& what) {
        throw EDatabaseError("Filter: " + what + " at position " + std::to_string(Peek().pos + 1));
    }
    std::shared_ptr<FilterExpression> Or() {
        std::vector<std::shared_ptr<FilterExpression>> terms{And()};
        while (Keyword("OR")) terms.push_back(And());
        return terms.size() == 1 ? terms[0] : std::make_shared<Logic>(Logic::Or, std::move(terms));
    }
    std::shared_ptr<FilterExpression> And() {
        std::vector<std::shared_ptr<FilterExpression>> terms{Unary()};
        while (Keyword("AND")) terms.push_back(Unary());
        return terms.size() == 1 ? terms[0] : std::make_shared<Logic>(Logic::And, std::move(terms));
    }
    std::shared_ptr<FilterExpression> Unary() {
        if (depth_ >= kMaxFilterNesting) Fail("nested deeper than " + std::to_string(kMaxFilterNesting) + " levels");
        struct Level {
            int& d;
            explicit Level(int& depth) : d(depth) { ++d; }
            ~Level() { --d; }
        } level{depth_};
        if (Keyword("NOT")) return std::make_shared<Logic>(Logic::Not, std::vector{Unary()});
        if (Peek().kind == Token::LParen) {
            ++i_;
            auto e = Or();
            if (Peek().kind != Token::RParen) Fail("')' expected");
            ++i_;
            return e;
        }
        auto c = std::make_shared<Comparison>();
        c->l = Term();
        if (Keyword("IS")) {
            bool no = Keyword("NOT");
            if (!Keyword("NULL")) Fail("NULL expected");
            c->op = no ? "IS NOT NULL" : "IS NULL";
            return c;
        }
        if (Peek().kind != Token::Op) Fail("comparison expected");
        c->op = t_[i_++].text;
        c->r = Term();
        return c;
    }
    Operand Term() {
        const Token& t = Peek();
        Operand o;
        switch (t.kind) {
            case Token::Name:
                if (core::UpperCase(t.text) == "NULL") {
                    ++i_;
                    return o;
                }
                o.isField = true;
                o.name = t.text;
                break;
            case Token::Number: o.literal = Number(t.text); break;
            case Token::Text: o.literal = db::Value(t.text); break;
            default: Fail("value expected");
        }
        ++i_;
        return o;
    }
    // A whole number that fits 64 bits, else a finite double; anything else is refused.
    db::Value Number(const std::string& text) {
        const char* end = text.data() + text.size();
        if (text.find('.') == std::string::npos) {
            std::int64_t n = 0;
            auto [p, ec] = std::from_chars(text.data(), end, n);
            if (ec == std::errc() && p == end) return db::Value(n);
        }
        double d = 0;
        auto [p, ec] = std::from_chars(text.data(), end, d);
        if (ec != std::errc() || p != end || !std::isfinite(d)) Fail("invalid number '" + text + "'");
        return db::Value(d);
    }
    std::vector<Token> t_;
    size_t i_ = 0;
    int depth_ = 0;
};

}  // namespace

std::shared_ptr<FilterExpression> FilterExpression::Parse(std::string_view text) {
    bool blank = true;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) blank = false;
    if (blank) return nullptr;
    // A condition written to be appended (" AND IMPRESSO = 0 ") stands on its own here.
    std::vector<Token> tokens = Tokenize(text);
    if (tokens.size() > 1 && tokens[0].kind == Token::Name && core::UpperCase(tokens[0].text) == "AND")
        tokens.erase(tokens.begin());
    return Parser(std::move(tokens)).Parse();
}

}  // namespace db
