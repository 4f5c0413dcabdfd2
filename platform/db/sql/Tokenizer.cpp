#include "platform/db/sql/Tokenizer.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Text.h"
#include "platform/db/Engine.h"

namespace db::sql {

// The translator asks this of nearly every token, many times over. Case folding keeps
// each letter's byte length (ASCII and Latin-1), so a text of another length is never an
// ASCII keyword; only a word with other characters takes the full comparison.
bool Token::IsWord(std::string_view word) const {
    if (kind != Tok::Word) return false;
    auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    if (text.size() != word.size() && std::all_of(word.begin(), word.end(), ascii)) return false;
    return core::SameText(text, word);
}

namespace {

bool IdentStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
bool IdentPart(unsigned char c) { return std::isalnum(c) || c == '_' || c == '$' || c == '#' || c >= 0x80; }

}  // namespace

Tokens Tokenize(std::string_view s) {
    Tokens out;
    std::string before;
    size_t i = 0;
    const size_t n = s.size();
    auto push = [&](Tok kind, std::string text, size_t pos) {
        out.push_back(Token{kind, std::move(text), std::move(before), static_cast<int>(pos)});
        before.clear();
    };
    while (i < n) {
        unsigned char c = s[i];
        if (std::isspace(c)) {
            before += static_cast<char>(c);
            ++i;
            continue;
        }
        if (c == '-' && i + 1 < n && s[i + 1] == '-') {
            // A line comment ends at the line break; keep the break with it.
            size_t e = s.find('\n', i);
            if (e == std::string_view::npos) e = n;
            before.append(s.substr(i, e - i));
            // Kept as a block comment so joining lines later cannot swallow code.
            std::string text(s.substr(i + 2, e - i - 2));
            if (text.find("*/") == std::string::npos) {
                before.resize(before.size() - (e - i));
                before += "/*" + text + "*/";
            }
            i = e;
            continue;
        }
        if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            size_t e = s.find("*/", i + 2);
            if (e == std::string_view::npos)
                throw Ora(1742, "comment not terminated properly", std::string(s), static_cast<int>(i));
            before.append(s.substr(i, e + 2 - i));
            i = e + 2;
            continue;
        }
        size_t start = i;
        if (c == '\'') {
            std::string text;
            ++i;
            for (;;) {
                if (i >= n)
                    throw Ora(1756, "quoted string not properly terminated", std::string(s), static_cast<int>(start));
                if (s[i] == '\'') {
                    if (i + 1 < n && s[i + 1] == '\'') {
                        text += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += s[i++];
            }
            push(Tok::String, std::move(text), start);
            continue;
        }
        if (c == '"') {
            size_t e = s.find('"', i + 1);
            if (e == std::string_view::npos)
                throw Ora(1740, "missing double quote in identifier", std::string(s), static_cast<int>(start));
            push(Tok::Quoted, std::string(s.substr(i + 1, e - i - 1)), start);
            i = e + 1;
            continue;
        }
        if (std::isdigit(c) || (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            while (i < n && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
            if (i < n && s[i] == '.' && !(i + 1 < n && s[i + 1] == '.')) {
                ++i;
                while (i < n && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
            }
            if (i < n && (s[i] == 'e' || s[i] == 'E')) {
                size_t j = i + 1;
                if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
                if (j < n && std::isdigit(static_cast<unsigned char>(s[j]))) {
                    i = j;
                    while (i < n && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
                }
            }
            push(Tok::Number, std::string(s.substr(start, i - start)), start);
            continue;
        }
        if (IdentStart(c)) {
            while (i < n && IdentPart(static_cast<unsigned char>(s[i]))) ++i;
            push(Tok::Word, std::string(s.substr(start, i - start)), start);
            continue;
        }
        if (c == ':') {
            if (i + 2 < n && s[i + 1] == ':' && s[i + 2] == '=') {
                push(Tok::Op, ":=", start);
                i += 3;
                continue;
            }
            if (i + 1 < n && s[i + 1] == ':') {
                push(Tok::Op, ":", start);
                i += 2;
                continue;
            }
            if (i + 1 < n && s[i + 1] == '=') {
                push(Tok::Op, ":=", start);
                i += 2;
                continue;
            }
            if (i + 1 < n && IdentPart(static_cast<unsigned char>(s[i + 1]))) {
                ++i;
                while (i < n && IdentPart(static_cast<unsigned char>(s[i]))) ++i;
                push(Tok::Bind, core::UpperCase(s.substr(start + 1, i - start - 1)), start);
                continue;
            }
            push(Tok::Op, ":", start);
            ++i;
            continue;
        }
        // (+) is one token, whatever blanks it holds.
        if (c == '(') {
            size_t j = i + 1;
            while (j < n && std::isspace(static_cast<unsigned char>(s[j]))) ++j;
            if (j < n && s[j] == '+') {
                size_t k = j + 1;
                while (k < n && std::isspace(static_cast<unsigned char>(s[k]))) ++k;
                if (k < n && s[k] == ')') {
                    push(Tok::Op, "(+)", start);
                    i = k + 1;
                    continue;
                }
            }
        }
        static const char* two[] = {"||", "<>", "!=", "^=", "<=", ">=", "=>", ".."};
        bool matched = false;
        for (const char* op : two) {
            if (i + 1 < n && s[i] == op[0] && s[i + 1] == op[1]) {
                push(Tok::Op, op, start);
                i += 2;
                matched = true;
                break;
            }
        }
        if (matched) continue;
        if (std::string_view("(),.;+-*/=<>%@").find(static_cast<char>(c)) != std::string_view::npos) {
            push(Tok::Op, std::string(1, static_cast<char>(c)), start);
            ++i;
            continue;
        }
        throw Ora(911, "invalid character", std::string(s), static_cast<int>(start));
    }
    push(Tok::End, "", n);
    return out;
}

namespace {

// A literal or a quoted name, its quote doubled inside.
void AppendQuoted(std::string& out, const std::string& text, char quote) {
    out += quote;
    for (char c : text) {
        if (c == quote) out += quote;
        out += c;
    }
    out += quote;
}

}  // namespace

std::string Generate(const Tokens& t, size_t from, size_t to) {
    std::string out;
    if (to > t.size()) to = t.size();
    for (size_t i = from; i < to; ++i) {
        const Token& k = t[i];
        out += k.before;
        switch (k.kind) {
            case Tok::String: AppendQuoted(out, k.text, '\''); break;
            // Only a heading made of an expression's text holds a '"' (a mask's "de").
            case Tok::Quoted: AppendQuoted(out, k.text, '"'); break;
            case Tok::Bind: out += ':' + k.text; break;
            default: out += k.text;
        }
    }
    return out;
}

}  // namespace db::sql
