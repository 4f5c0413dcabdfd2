#pragma once
// Oracle SQL and PL/SQL text as tokens. Whitespace and comments travel with the
// token that follows them, so "/*PRG#4407*/" tags and "/* Clausula WHERE */"
// markers come out of the generator where they went in.
#include <string>
#include <string_view>
#include <vector>

namespace db::sql {

enum class Tok {
    Word,    // identifier or keyword, as written
    Quoted,  // "identifier", text without the quotes
    String,  // 'literal', text without the quotes, '' undoubled
    Number,
    Bind,  // :NAME or :1, text is the upper-case name without the colon
    Op,    // punctuation and operators: ( ) , . ; + - * / || = <> != ^= < > <= >= := % @ (+)
    End,
};

struct Token {
    Tok kind = Tok::End;
    std::string text;
    std::string before;  // whitespace and comments in front of the token, verbatim
    int pos = 0;         // offset of the token in the original text

    bool Is(Tok k) const { return kind == k; }
    bool IsOp(std::string_view op) const { return kind == Tok::Op && text == op; }
    // Case-insensitive keyword test on a plain word.
    bool IsWord(std::string_view word) const;
};

using Tokens = std::vector<Token>;

// Splits the text; the last token is always End (carrying trailing comments).
// "::" stands for a literal colon and "::=" for ":=", as the system writes them
// in texts that also go through parameter scanning. Throws EngineError (ORA-01756
// / ORA-00911) with the position on an unterminated literal or a stray character.
Tokens Tokenize(std::string_view sql);

// Writes tokens back as text: quoted forms restored, "before" text kept.
std::string Generate(const Tokens& tokens, size_t from = 0, size_t to = std::string::npos);

}  // namespace db::sql
