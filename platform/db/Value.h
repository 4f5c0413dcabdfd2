#pragma once
// A database value as datasets, binds and the engine exchange it.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace db {

// What a column or parameter holds, as the dataset layer classifies fields.
enum class FieldType {
    Unknown,
    String,    // VARCHAR2, CHAR
    Integer,   // NUMBER(p) / NUMBER(p,0)
    Float,     // NUMBER, NUMBER(p,s)
    Currency,  // bound as exact money
    Date,      // DATE holding no time of day (the value is still a day number)
    DateTime,  // DATE; day number from 1899-12-30, fraction = time of day
    Boolean,
    Blob,
    Memo,  // CLOB / long text
};

using Blob = std::vector<std::uint8_t>;

// Null, integer, float, text or bytes. Dates travel as Float day numbers; the
// column's or parameter's FieldType says they are dates.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : v_(std::int64_t{v}) {}
    Value(std::int64_t v) : v_(v) {}
    Value(double v) : v_(v) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(Blob v) : v_(std::move(v)) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool IsInteger() const { return std::holds_alternative<std::int64_t>(v_); }
    bool IsFloat() const { return std::holds_alternative<double>(v_); }
    bool IsText() const { return std::holds_alternative<std::string>(v_); }
    bool IsBlob() const { return std::holds_alternative<Blob>(v_); }
    bool IsNumber() const { return IsInteger() || IsFloat(); }

    std::int64_t Integer() const { return std::get<std::int64_t>(v_); }
    double Float() const { return std::get<double>(v_); }
    const std::string& Text() const { return std::get<std::string>(v_); }
    const Blob& Bytes() const { return std::get<Blob>(v_); }

    // A text put in place of what the value held, in the storage of a text it held: a
    // buffer decoding row after row into the same values allocates no string per row.
    void AssignText(const char* text, size_t size) {
        if (auto* t = std::get_if<std::string>(&v_)) t->assign(text, size);
        else v_.emplace<std::string>(text, size);
    }

    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, std::int64_t, double, std::string, Blob> v_;
};

// The order a sort gives two values: NULL first, numbers by value, texts by their bytes,
// numbers before texts (other values tie).
inline int CompareValues(const Value& a, const Value& b) {
    if (a.IsNull() || b.IsNull()) return int(!a.IsNull()) - int(!b.IsNull());
    if (a.IsNumber() && b.IsNumber()) {
        const double x = a.IsInteger() ? double(a.Integer()) : a.Float();
        const double y = b.IsInteger() ? double(b.Integer()) : b.Float();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.IsNumber() != b.IsNumber()) return a.IsNumber() ? -1 : 1;
    if (a.IsText() && b.IsText()) return a.Text().compare(b.Text()) < 0 ? -1 : (a.Text() == b.Text() ? 0 : 1);
    return 0;
}

}  // namespace db
