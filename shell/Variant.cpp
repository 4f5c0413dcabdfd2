/*
 * Builds tagged values, converts them on demand and compares them. The tag says what kind a value
 * is, while the stored db::Value holds the data, so most conversions test the tag for empty, Null
 * and money first and then go by what is stored. Money is read from the raw integer beside the
 * value, not from its double copy. Conversions that cannot be done end in CastError, which throws.
 */
#include "shell/Variant.h"

#include <cmath>

#include "platform/core/Format.h"
#include "platform/core/Text.h"

Variant Variant::Null() {
    Variant v;
    v.type_ = varNull;
    return v;
}

Variant Variant::Date(core::TDateTime d) {
    Variant v(d);
    v.type_ = varDate;
    return v;
}

// A null value turns into varNull whatever kind was asked for, so the tag and the content agree.
Variant Variant::Typed(TVarType type, db::Value value) {
    Variant v;
    v.type_ = value.IsNull() ? varNull : type;
    v.value_ = std::move(value);
    // Numeric money is rebuilt through the Currency constructor because that is what fills raw_;
    // setting the tag alone would leave raw_ at 0 and the amount would read as zero.
    if (type == varCurrency && v.value_.IsNumber())
        return Variant(core::Currency(v.value_.IsFloat() ? v.value_.Float() : static_cast<double>(v.value_.Integer())));
    return v;
}

// The column's type picks the kind, but the stored value has the last word: text found in an
// integer, date or Boolean column stays text instead of being forced into a number.
Variant Variant::FromValue(const db::Value& value, db::FieldType type) {
    if (value.IsNull()) return Null();
    switch (type) {
        case db::FieldType::Integer:
            // Fractions round half away from zero here, so 2.5 becomes 3, unlike AsInteger, which
            // gives 2 for the same float. The kind stays varInteger even beyond 32 bits.
            return value.IsNumber()
                       ? Typed(varInteger,
                               value.IsInteger() ? value : db::Value(std::int64_t(std::llround(value.Float()))))
                       : Typed(varUString, value);
        case db::FieldType::Float:
            return value.IsInteger() ? Typed(varDouble, db::Value(static_cast<double>(value.Integer())))
                                     : Typed(varDouble, value);
        case db::FieldType::Currency: return Typed(varCurrency, value);
        case db::FieldType::Date:
        case db::FieldType::DateTime:
            return value.IsNumber() ? Date(value.IsFloat() ? value.Float() : static_cast<double>(value.Integer()))
                                    : Typed(varUString, value);
        case db::FieldType::Boolean:
            return value.IsNumber() ? Variant(value.IsInteger() ? value.Integer() != 0 : value.Float() != 0)
                                    : Typed(varUString, value);
        default: break;
    }
    // Other field types are classified by the value itself; blob bytes are copied unchanged into a
    // string.
    if (value.IsInteger()) return Typed(varInt64, value);
    if (value.IsFloat()) return Typed(varDouble, value);
    if (value.IsBlob()) {
        const db::Blob& b = value.Bytes();
        return Variant(std::string(b.begin(), b.end()));
    }
    return Typed(varUString, value);
}

// Dates are left out, so operator== has to add them itself. Booleans count, which makes True equal
// to 1.
bool Variant::IsNumeric() const {
    switch (type_) {
        case varSmallint:
        case varInteger:
        case varSingle:
        case varDouble:
        case varCurrency:
        case varByte:
        case varInt64:
        case varBoolean: return true;
        default: return false;
    }
}

std::string VarTypeName(TVarType t) {
    switch (t) {
        case varEmpty: return "Empty";
        case varNull: return "Null";
        case varSmallint: return "Smallint";
        case varInteger: return "Integer";
        case varSingle: return "Single";
        case varDouble: return "Double";
        case varCurrency: return "Currency";
        case varDate: return "Date";
        case varOleStr: return "OleStr";
        case varBoolean: return "Boolean";
        case varByte: return "Byte";
        case varInt64: return "Int64";
        case varString: return "String";
        case varUString: return "UnicodeString";
    }
    return "Unknown";
}

void Variant::CastError(const char* to) const {
    throw EVariantTypeCastError("Could not convert variant of type (" + VarTypeName(type_) + ") into type (" + to +
                                ")");
}

std::string Variant::AsString() const {
    switch (type_) {
        case varEmpty:
        case varNull: return "";
        case varBoolean: return value_.Integer() ? "True" : "False";
        case varDate: return core::DateTimeToStr(value_.Float());
        case varCurrency: return core::CurrToStr(core::Currency::FromRaw(raw_));
        default: break;
    }
    // The remaining kinds are written by what is stored, so a varByte and a varInt64 holding 7
    // both give "7".
    if (value_.IsInteger()) return core::IntToStr(value_.Integer());
    if (value_.IsFloat()) return core::FloatToStr(value_.Float());
    if (value_.IsText()) return value_.Text();
    return "";
}

// Empty reads as 0 but Null throws; the other numeric conversions fall back on this method and
// share that rule.
double Variant::AsFloat() const {
    if (type_ == varEmpty) return 0;
    if (type_ == varNull) CastError("Double");
    if (type_ == varCurrency) return core::Currency::FromRaw(raw_).ToDouble();
    if (value_.IsInteger()) return static_cast<double>(value_.Integer());
    if (value_.IsFloat()) return value_.Float();
    double d;
    if (value_.IsText() && core::TryStrToFloat(value_.Text(), d)) return d;
    CastError("Double");
}

std::int64_t Variant::AsInteger() const {
    if (type_ == varEmpty) return 0;
    if (type_ == varNull) CastError("Integer");
    if (value_.IsInteger()) return value_.Integer();
    if (value_.IsText()) {
        std::int64_t i;
        // Whole numbers are tried first because a double cannot hold every 64-bit integer exactly;
        // text with a fraction is then parsed as a float and rounded.
        if (core::TryStrToInt64(value_.Text(), i)) return i;
        double d;
        if (core::TryStrToFloat(value_.Text(), d)) return core::Round(d);
        CastError("Integer");
    }
    return core::Round(AsFloat());  // floats round half to even, as the classic conversion
}

core::Currency Variant::AsCurrency() const {
    if (type_ == varCurrency) return core::Currency::FromRaw(raw_);
    if (type_ == varNull) CastError("Currency");
    if (value_.IsText()) {
        core::Currency c;
        if (core::TryStrToCurr(value_.Text(), c)) return c;
        CastError("Currency");
    }
    // Empty reaches this line and becomes zero money through AsFloat.
    return core::Currency(AsFloat());
}

core::TDateTime Variant::AsDateTime() const {
    if (type_ == varNull) CastError("Date");
    if (value_.IsText()) {
        core::TDateTime d;
        if (core::TryStrToDateTime(value_.Text(), d)) return d;
        CastError("Date");
    }
    // A plain number is taken as a date serial, and empty gives 0.
    return AsFloat();
}

bool Variant::AsBoolean() const {
    if (type_ == varNull) CastError("Boolean");
    if (value_.IsText()) {
        const std::string& s = value_.Text();
        if (core::SameText(s, "True")) return true;
        if (core::SameText(s, "False")) return false;
        // Text other than True or False still converts if it parses as a number: "0" is false, "2"
        // is true, and anything else throws.
        double d;
        if (core::TryStrToFloat(s, d)) return d != 0;
        CastError("Boolean");
    }
    return AsFloat() != 0;
}

db::Value Variant::ToValue() const {
    if (type_ == varCurrency) return db::Value(core::Currency::FromRaw(raw_).ToDouble());
    return value_;
}

bool operator==(const Variant& a, const Variant& b) {
    // Null and empty are settled first, since AsFloat would throw on a Null and would make empty
    // equal to 0.
    if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull();
    if (a.IsEmpty() || b.IsEmpty()) return a.IsEmpty() && b.IsEmpty();
    if ((a.IsNumeric() || a.VarType() == varDate) && (b.IsNumeric() || b.VarType() == varDate))
        return a.AsFloat() == b.AsFloat();
    if (a.IsNumeric() && b.IsText()) {
        double d;
        // Text that does not parse makes the two unequal instead of raising a cast error.
        return core::TryStrToFloat(b.AsString(), d) && d == a.AsFloat();
    }
    // Swapping the operands reuses the branch above; the numeric side is then on the left, so the
    // call does not recurse again.
    if (b.IsNumeric() && a.IsText()) return b == a;
    return a.AsString() == b.AsString();
}
