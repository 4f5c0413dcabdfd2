#pragma once
// The value the global library's lookups answer with, as the system's code reads it:
// a value that knows its kind (empty, Null, integer, float, money, date, Boolean,
// text), converts on demand and says so when it cannot (Null is not a number).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Value.h"

enum TVarType {
    varEmpty,
    varNull,
    varSmallint,
    varInteger,
    varSingle,
    varDouble,
    varCurrency,
    varDate,
    varOleStr,
    varBoolean,
    varByte,
    varInt64,
    varString,
    varUString,
};

// "Could not convert variant of type (Null) into type (Integer)".
class EVariantTypeCastError : public core::EConvertError {
public:
    using core::EConvertError::EConvertError;
};

class Variant {
public:
    Variant() = default;  // empty (unassigned)
    Variant(int v) : type_(varInteger), value_(std::int64_t{v}) {}
    // Whole numbers that fit 32 bits are Integer, as the system's integer fields were.
    Variant(std::int64_t v) : type_(v >= INT32_MIN && v <= INT32_MAX ? varInteger : varInt64), value_(v) {}
    Variant(double v) : type_(varDouble), value_(v) {}
    Variant(bool v) : type_(varBoolean), value_(std::int64_t{v ? 1 : 0}) {}
    Variant(core::Currency v) : type_(varCurrency), value_(v.ToDouble()), raw_(v.Raw()) {}
    Variant(std::string v) : type_(varUString), value_(std::move(v)) {}
    Variant(const char* v) : type_(varUString), value_(std::string(v)) {}

    static Variant Null();
    static Variant Date(core::TDateTime v);
    // A given kind over a plain value (varSmallint, varByte, varSingle, varString...).
    static Variant Typed(TVarType type, db::Value value);
    // A column value with the kind its field type gives it.
    static Variant FromValue(const db::Value& value, db::FieldType type);

    TVarType VarType() const { return type_; }
    bool IsNull() const { return type_ == varNull; }
    bool IsEmpty() const { return type_ == varEmpty; }
    bool IsNumeric() const;
    bool IsText() const { return type_ == varString || type_ == varUString || type_ == varOleStr; }

    // Null and empty give "" as VarToStr did; numbers and dates by the format settings.
    std::string AsString() const;
    std::int64_t AsInteger() const;
    double AsFloat() const;
    core::Currency AsCurrency() const;
    core::TDateTime AsDateTime() const;
    bool AsBoolean() const;
    // The plain value to bind or store (Null and empty give a null value).
    db::Value ToValue() const;

    // Null equals only Null; numbers compare as numbers, everything else as text.
    friend bool operator==(const Variant& a, const Variant& b);

private:
    [[noreturn]] void CastError(const char* to) const;
    TVarType type_ = varEmpty;
    db::Value value_;
    std::int64_t raw_ = 0;  // exact money of varCurrency
};

std::string VarTypeName(TVarType t);
inline bool VarIsNull(const Variant& v) { return v.IsNull(); }
inline bool VarIsEmpty(const Variant& v) { return v.IsEmpty(); }
inline std::string VarToStr(const Variant& v) { return v.AsString(); }
