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
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/sql/Translator.h"

struct sqlite3_stmt;

namespace db::sql {

// A statement's text with the number conversions of its parameters taken out where
// the values bound in a run need none: `ORA_IMPLICIT_NUMBER(?N)` of a value that is no
// text, `ORA_NUMBER_STORE(ORA_IMPLICIT_NUMBER(?N), p, s)` of NULL or a whole number,
// `ORA_ROW_KEY(?N or ORA_IMPLICIT_NUMBER(?N), p, s, ...)` of a whole number under the
// key's precision; a fraction keeps its `ORA_NUMBER_STORE(?N, p, s)`. Each of those calls gives such a value back as it is, so the plain
// text stores what the full one does; a bulk load runs it without a call per column.
struct PlainForm {
    enum Need : char { kNumber, kWhole, kKey };
    struct Param {
        int number;
        Need need;
        std::int64_t limit;  // kKey: the key's values stay under it in magnitude
    };
    bool made = false;
    std::string text;  // empty: nothing to take out
    std::vector<Param> params;
    sqlite3_stmt* idle = nullptr;
    // `first(N)`: the value parameter N has in the first run (nullptr: unknown). A stored
    // number keeps its rounding unless that value is whole, as a column's values are alike.
    void Make(const std::string& full, const std::function<const Value*(int)>& first);
    void Finalize();
};

// An INSERT ... VALUES shape whose literals all stand as values: one SQLite statement
// for every text of the shape, each literal a parameter after the statement's own
// binds. A text is bound as it is; an integer that fits 64 bits as that integer; any
// other number as its text under CAST(... AS REAL), which SQLite reads with the same
// conversion it gives a literal, or, where ReadDecimalAsSqlite can say what that gives,
// as that double (the CAST leaves a double as it is). Nothing in VALUES reads a literal
// otherwise: no plan, no heading, no position.
struct BoundShape {
    enum Kind : char { kText, kInteger, kReal };
    std::string text;         // the SQLite statement with parameters
    Translation base;         // the shape's translation, `text` its text
    std::vector<Kind> kinds;  // per literal
    int firstParam = 0;       // the first literal's parameter number
    bool readsDecimals = false;  // a kReal literal may be bound as ReadDecimalAsSqlite's double
    sqlite3_stmt* idle = nullptr;
    PlainForm plain;
    BoundShape() = default;
    BoundShape(const BoundShape&) = delete;
    BoundShape& operator=(const BoundShape&) = delete;
    ~BoundShape();
};

// A line's literals as its shape's statement binds them, read in place: each a span of the
// line's own copy (`text`) or, a text with a doubled quote, of `unquoted`; an integer also
// as its value. No value is made per literal and SQLite reads each text where it lies.
struct BoundLiterals {
    struct Item {
        BoundShape::Kind kind;
        bool unquoted;  // the span is in `unquoted`
        bool read;      // kReal: `real` is the double SQLite reads the span as
        std::uint32_t at, size;
        union {
            std::int64_t integer;  // kInteger
            double real;           // kReal, read
        };
    };
    std::vector<Item> items;
    std::string text;      // the line
    std::string unquoted;  // its texts with a doubled quote, undoubled
    std::string_view Span(const Item& i) const {
        return std::string_view(i.unquoted ? unquoted : text).substr(i.at, i.size);
    }
    // The literal as a value (for what reads values once, not per row).
    Value ValueOf(size_t k) const;
    void Swap(BoundLiterals& o) noexcept {
        items.swap(o.items);
        text.swap(o.text);
        unquoted.swap(o.unquoted);
    }
};

// A number literal of digits and one point (no exponent, at most 17 digits) as the linked
// SQLite reads it, into `value`: its digits as an integer divided by the power of ten in
// long double and rounded to double, which is what SQLite 3.40's reading does (it is not
// the correctly rounded value: "0.002877" comes out one unit above it). False for another
// literal, or when the linked SQLite reads otherwise (another version, or not so on this
// machine: checked once a process against SQLite itself).
bool ReadDecimalAsSqlite(std::string_view literal, double& value);
bool ReadsDecimalsAsSqlite();  // whether it ever says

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
    // What a text's shape gave besides its translation.
    struct Shaped {
        bool literals = false;               // the text has literals that shape it
        std::shared_ptr<BoundShape> bound;   // its shape's statement with parameters...
        BoundLiterals values;                // ...and this text's literals, read in place
    };
    Translation Translate(std::string_view oracle, Translator translate, void* context, Shaped* shaped = nullptr);
    // A text of an INSERT shape that has its statement: the shape's statement, with this
    // text's literals in `values` (its own copy of the text); nullptr otherwise. No translation is copied and no text
    // filled in (a script of literal INSERTs runs one of these per line). The next
    // Translate of the same text reuses this scan.
    std::shared_ptr<BoundShape> Bound(std::string_view oracle, BoundLiterals& values);
    // The SQLite text a templated shape gives `oracle` (its literals put back), else `otherwise`.
    std::string FilledText(std::string_view oracle, const std::string& otherwise);
    // Every shape forgets its template (tables or routines changed); the statements
    // of its INSERTs are finalized even where a text's entry still holds the shape.
    void Clear();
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
        std::shared_ptr<BoundShape> bound;             // Templated, an INSERT ... VALUES
    };
    static std::shared_ptr<BoundShape> Bind(const Shape& s, const std::vector<std::string_view>& literals);
    static bool Values(const BoundShape& b, std::string_view oracle, const std::vector<std::string_view>& literals,
                       BoundLiterals& out);
    bool MakeTemplate(Shape& s, std::string_view oracle, const Translation& current,
                      const std::vector<std::string_view>& literals, Translator translate, void* context);
    static bool Slots(const std::string& out, const std::unordered_map<std::string, size_t>& texts,
                      const std::unordered_map<std::string, size_t>& numbers, Shape& s);
    static std::string Fill(const Shape& s, const std::vector<std::string_view>& literals);

    // The scan of `oracle` into scan_ (false: the text has no shape); reused when Bound
    // scanned the same text just before.
    bool Scan(std::string_view oracle);
    Shape* Find(const std::string& key);

    std::unordered_map<std::string, Shape> shapes_;
    LiteralScan scan_;  // reused: no allocation per statement once warm
    // The text Bound scanned last, by place and length, valid for the Translate that follows.
    const char* scannedAt_ = nullptr;
    size_t scannedSize_ = 0;
    bool scannedOk_ = false;
    // The shape found last: a script's lines share one, so its key is compared, not hashed.
    std::pair<const std::string, Shape>* lastShape_ = nullptr;
    std::vector<size_t> lastMarks_;  // where its key marks a literal
};

}  // namespace db::sql
