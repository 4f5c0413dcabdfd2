#pragma once
// Translations shared by statements that differ only in their literals.
//
// A script of INSERTs with literal values, or a window that writes a key into its
// text, hands the engine a new text each time, and translating it costs many times
// what SQLite's own prepare does. Such texts share a shape: the text with each
// literal replaced by its class. Once two texts of a shape have been seen, the
// shape is translated a third time with a unique stand-in for each literal; where
// the stand-ins come out in the SQLite text is the shape's template, and a later
// text of the shape is its template with its own literals put back, as written.
// SQLite still gets the same text a translation would have given it (its plan,
// column names and literal types are the ones it always had).
//
// A literal's class holds everything the translation may decide by: '' (NULL) and
// single-digit numbers stay part of the shape; another text is one character or
// more; another number keeps its digits' layout ("ddd.dd": integer or decimal, its
// length and decimals). A template is kept only when it gives back, text for text,
// the translations of both texts seen and the stand-ins' translation agrees with
// them in everything else (parameters, result types, routines); otherwise the
// shape is translated text by text, as before.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/sql/Translator.h"

namespace db::sql {

// The literals of a statement and the text around them, found by the tokenizer's
// rules. `key` is the text with each literal taken out replaced by its class;
// false when the text has no shape (an unterminated literal or comment, a byte
// the key uses).
struct LiteralScan {
    std::string key;
    std::vector<std::string_view> literals;  // as written: 'it''s', 12.50
};
bool ScanLiterals(std::string_view text, LiteralScan& out);

// Everything but the SQLite text is the same.
bool SameApartFromText(const Translation& a, const Translation& b);

class ShapeCache {
public:
    using Translator = Translation (*)(void* context, std::string_view oracle);
    // The translation of `oracle`: from its shape's template when it has one, else
    // `translate(context, text)`, whose errors pass through unchanged.
    // `literals`, when given, tells whether the text has literals that shape it.
    Translation Translate(std::string_view oracle, Translator translate, void* context, bool* literals = nullptr);
    // Every shape forgets its template (tables or routines changed).
    void Clear() { shapes_.clear(); }
    // Whether the text's shape has its template.
    bool Templated(std::string_view text) const;
    size_t Size() const { return shapes_.size(); }

private:
    struct Shape {
        enum State { Seen, Templated, Refused } state = Seen;
        Translation first;                  // Seen: the first text's translation...
        std::vector<std::string> literals;  // ...and its literals
        Translation base;                   // Templated: all but the text
        std::string fixed;                  // the template's text between the slots
        std::vector<std::pair<size_t, size_t>> slots;  // (end of the fixed part before it, literal)
    };
    bool MakeTemplate(Shape& s, std::string_view oracle, const Translation& current,
                      const std::vector<std::string_view>& literals, Translator translate, void* context);
    static bool Slots(const std::string& out, const std::unordered_map<std::string, size_t>& texts,
                      const std::unordered_map<std::string, size_t>& numbers, Shape& s);
    static std::string Fill(const Shape& s, const std::vector<std::string_view>& literals);

    std::unordered_map<std::string, Shape> shapes_;
    LiteralScan scan_;  // reused: no allocation per statement once warm
};

}  // namespace db::sql
