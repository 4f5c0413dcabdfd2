/*
 * Describes columns and gives typed access to the dataset's values. A Field holds no value itself:
 * reads ask the dataset by index and convert on the way out, and typed writes go through SetValue,
 * which converts to the field's type before handing the value to the dataset. Text and DisplayText
 * add masks and event handlers on top of the same reads.
 */
#include "platform/db/Field.h"

#include <cctype>
#include <cmath>

#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/DataSet.h"

namespace db {

namespace {

// Copies byte for byte, with no character set conversion.
std::string BytesToText(const Blob& b) { return std::string(b.begin(), b.end()); }

}  // namespace

FieldDef& FieldDefs::Add(std::string name, FieldType type, int size, bool required) {
    // A string column declared without a size gets 20 characters; other types keep 0.
    if (type == FieldType::String && size == 0) size = 20;
    defs_.push_back(FieldDef{std::move(name), type, size, required, FieldKind::Data});
    return defs_.back();
}

FieldDef& FieldDefs::AddCalculated(std::string name, FieldType type, int size) {
    if (type == FieldType::String && size == 0) size = 20;
    defs_.push_back(FieldDef{std::move(name), type, size, false, FieldKind::Calculated});
    return defs_.back();
}

const FieldDef* FieldDefs::Find(std::string_view name) const {
    // Case is ignored, and with duplicate names the first one added wins.
    for (auto& d : defs_)
        if (core::SameText(d.name, name)) return &d;
    return nullptr;
}

Field::Field(db::DataSet* dataSet, const FieldDef& def, int index)
    : dataSet_(dataSet), name_(def.name), type_(def.type), kind_(def.kind), size_(def.size), precision_(def.precision),
      scale_(def.scale), index_(index), required_(def.required) {
    // A calculated field starts with its provider flags cleared.
    if (kind_ == FieldKind::Calculated) providerFlags_ = 0;
}

bool Field::IsNumeric() const {
    return type_ == FieldType::Integer || type_ == FieldType::Float || type_ == FieldType::Currency;
}

void Field::SetOriginTable(std::string table, std::string column) {
    originTable_ = std::move(table);
    originColumn_ = std::move(column);
    // Table "S.T" with column "C" gives "S.T.C"; without a table the origin is just "C".
    origin_ = originTable_.empty() ? originColumn_ : originTable_ + "." + originColumn_;
}

db::Value Field::Value() const { return dataSet_->FieldValue(index_); }

bool Field::IsNull() const { return dataSet_->FieldValue(index_).IsNull(); }

db::Value Field::OldValue() const { return dataSet_->FieldOldValue(index_); }

bool Field::Modified() const { return dataSet_->FieldModified(index_); }
void Field::SetModified(bool v) { dataSet_->SetFieldModified(index_, v); }

void Field::SetVisible(bool v) {
    // Setting the same value again must not send listeners another change event.
    if (visible_ == v) return;
    visible_ = v;
    dataSet_->DataEventNotify(DataEvent::DataSetChange);
}

// An explicit width wins, then a string's declared size, then 10: a string of size 40 without a
// set width shows 40 wide.
int Field::DisplayWidth() const {
    if (displayWidth_ > 0) return displayWidth_;
    if (type_ == FieldType::String && size_ > 0) return size_;
    return 10;
}

void Field::SetDisplayFormat(std::string v) {
    displayFormat_ = std::move(v);
    dataSet_->DataEventNotify(DataEvent::DataSetChange);
}

// Stores the value converted to the field's kind, so that a text typed into a
// numeric or date field is read as the number or date it stands for.
void Field::SetValue(const db::Value& v) {
    db::Value stored = v;
    if (v.IsText()) {
        const std::string& t = v.Text();
        // Empty text is stored as null for every field type, as Oracle treats an empty string.
        if (t.empty()) {
            stored = db::Value();
        } else {
            switch (type_) {
                case FieldType::Integer: stored = db::Value(core::StrToInt64(t)); break;
                case FieldType::Float:
                case FieldType::Currency: stored = db::Value(core::StrToFloat(t)); break;
                // A date field keeps whole days only, so any time of day is cut off.
                case FieldType::Date: stored = db::Value(std::floor(core::StrToDate(t))); break;
                case FieldType::DateTime: stored = db::Value(core::StrToDateTime(t)); break;
                case FieldType::Blob: stored = db::Value(Blob(t.begin(), t.end())); break;
                case FieldType::Boolean: {
                    // Only the first letter counts, in either case: "Sim", "yes" and "1" store 1,
                    // and any other text stores 0 without an error.
                    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
                    stored = db::Value(std::int64_t{c == 'T' || c == 'Y' || c == 'S' || c == '1'});
                    break;
                }
                default: break;
            }
        }
    } else if (v.IsNumber()) {
        switch (type_) {
            case FieldType::Integer:
            case FieldType::Boolean:
                // Floats are rounded to the nearest whole number here, not truncated: 2.7 becomes
                // 3.
                if (v.IsFloat()) stored = db::Value(core::Round(v.Float()));
                break;
            case FieldType::String:
            case FieldType::Memo:
                stored = db::Value(v.IsInteger() ? core::IntToStr(v.Integer()) : core::FloatToStr(v.Float()));
                break;
            case FieldType::Float:
            case FieldType::Currency:
            case FieldType::Date:
            case FieldType::DateTime:
                // Widened so that these fields store numbers as floats even when given an integer.
                if (v.IsInteger()) stored = db::Value(static_cast<double>(v.Integer()));
                break;
            default: break;
        }
    } else if (v.IsBlob() && (type_ == FieldType::String || type_ == FieldType::Memo)) {
        // Bytes put into a text field become its text, and no bytes become null, matching the rule
        // for empty text above.
        stored = v.Bytes().empty() ? db::Value() : db::Value(BytesToText(v.Bytes()));
    }
    // Reached only after conversion succeeded, so a text that fails to parse leaves the row as it
    // was.
    dataSet_->SetFieldValue(*this, std::move(stored));
}

std::string Field::AsString() const {
    const db::Value& v = dataSet_->FieldValue(index_);
    if (v.IsNull()) return {};
    if (v.IsText()) return v.Text();
    if (v.IsBlob()) return BytesToText(v.Bytes());
    // Integers in date fields skip this branch, or a whole day would print as its day number
    // instead of a date.
    if (v.IsInteger() && !IsDateTime()) {
        if (type_ == FieldType::Boolean) return v.Integer() ? "True" : "False";
        return core::IntToStr(v.Integer());
    }
    // A whole day (TRUNC(d)) comes from the engine as an integer day number.
    double d = v.IsInteger() ? static_cast<double>(v.Integer()) : v.Float();
    // Only floats and whole days of date fields get here; an integer held in a currency or float
    // field was already printed plainly above.
    switch (type_) {
        case FieldType::Date: return core::DateToStr(d);
        case FieldType::DateTime: return core::DateTimeToStr(d);
        case FieldType::Integer: return core::IntToStr(core::Round(d));
        case FieldType::Currency: return core::CurrToStr(core::Currency(d));
        default: return core::FloatToStr(d);
    }
}

void Field::SetAsString(const std::string& v) { SetValue(db::Value(v)); }

// Null reads as 0, as in the other numeric getters, so a caller that must tell null from zero asks
// IsNull first. Floats are rounded and anything else is parsed from its text.
std::int64_t Field::AsInteger() const {
    const db::Value& v = dataSet_->FieldValue(index_);
    if (v.IsNull()) return 0;
    if (v.IsInteger()) return v.Integer();
    if (v.IsFloat()) return core::Round(v.Float());
    return core::StrToInt64(AsString());
}

void Field::SetAsInteger(std::int64_t v) { SetValue(db::Value(v)); }

double Field::AsFloat() const {
    const db::Value& v = dataSet_->FieldValue(index_);
    if (v.IsNull()) return 0;
    if (v.IsFloat()) return v.Float();
    if (v.IsInteger()) return static_cast<double>(v.Integer());
    // Text in a date field is parsed as a date and returned as its day number, not read as a
    // decimal.
    if (IsDateTime()) return core::StrToDateTime(AsString());
    return core::StrToFloat(AsString());
}

void Field::SetAsFloat(double v) { SetValue(db::Value(v)); }

core::Currency Field::AsCurrency() const {
    const db::Value& v = dataSet_->FieldValue(index_);
    if (v.IsNull()) return core::Currency();
    // An integer converts directly, without a detour through floating point.
    if (v.IsInteger()) return core::Currency(v.Integer());
    if (v.IsFloat()) return core::Currency(v.Float());
    return core::StrToCurr(AsString());
}

void Field::SetAsCurrency(core::Currency v) { SetValue(db::Value(v.ToDouble())); }

core::TDateTime Field::AsDateTime() const {
    const db::Value& v = dataSet_->FieldValue(index_);
    if (v.IsNull()) return 0;
    // Numbers are taken as days, with the time of day as the fraction: 45000.75 is 18:00 on day
    // 45000.
    if (v.IsNumber()) return v.IsFloat() ? v.Float() : static_cast<double>(v.Integer());
    return core::StrToDateTime(AsString());
}

void Field::SetAsDateTime(core::TDateTime v) {
    // Text fields get the formatted date and time; passing the number on would make SetValue store
    // its digits.
    if (type_ == FieldType::String || type_ == FieldType::Memo) {
        SetValue(db::Value(core::DateTimeToStr(v)));
        return;
    }
    // For a date field 45000.75 is stored as 45000.
    SetValue(db::Value(type_ == FieldType::Date ? std::floor(v) : v));
}

bool Field::AsBoolean() const {
    const db::Value& v = dataSet_->FieldValue(index_);
    if (v.IsNull()) return false;
    if (v.IsInteger()) return v.Integer() != 0;
    if (v.IsFloat()) return v.Float() != 0;
    std::string s = AsString();
    char c = s.empty() ? 0 : static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    if (c == 'T' || c == 'Y' || c == 'S') return true;
    if (c == 'F' || c == 'N') return false;
    // Unlike SetValue, reading is strict: text with another first letter, or empty text, raises an
    // error instead of giving false.
    throw core::EConvertError("'" + s + "' is not a valid boolean value");
}

void Field::SetAsBoolean(bool v) {
    // The words are read back by AsBoolean through their first letter.
    if (type_ == FieldType::String) SetValue(db::Value(v ? "True" : "False"));
    else SetValue(db::Value(std::int64_t{v ? 1 : 0}));
}

Blob Field::AsBytes() const {
    const db::Value& v = dataSet_->FieldValue(index_);
    if (v.IsBlob()) return v.Bytes();
    // Values that are not blobs give the bytes of their text form, and null gives none.
    std::string s = AsString();
    return Blob(s.begin(), s.end());
}

// An empty blob is stored as null, so the two cannot be told apart afterwards.
void Field::SetAsBytes(const Blob& v) { SetValue(v.empty() ? db::Value() : db::Value(v)); }

// The value passed in decides only the null case; everything after it is read from the current row
// through the As getters. Callers must therefore pass the field's current value, as Text and
// DisplayText do.
std::string Field::FormatValue(const db::Value& v, bool display) const {
    if (v.IsNull()) return {};
    const std::string& mask = display ? displayFormat_ : (editFormat_.empty() ? std::string() : editFormat_);
    // Masks apply to date and numeric fields; for other types a mask is ignored and the plain text
    // is used.
    if (!mask.empty()) {
        if (IsDateTime()) return core::FormatDateTime(mask, AsDateTime());
        if (IsNumeric()) return core::FormatFloat(mask, AsFloat());
    }
    if (type_ == FieldType::Blob && display) return "(BLOB)";
    return AsString();
}

std::string Field::Text() const {
    std::string t;
    // A handler replaces the formatting entirely and also runs for null values; text it leaves
    // untouched comes out empty. The flag tells it whether the text is for editing (false) or
    // display (true).
    if (OnGetText) {
        OnGetText(const_cast<Field*>(this), t, false);
        return t;
    }
    return FormatValue(Value(), false);
}

std::string Field::DisplayText() const {
    std::string t;
    if (OnGetText) {
        OnGetText(const_cast<Field*>(this), t, true);
        return t;
    }
    return FormatValue(Value(), true);
}

void Field::SetText(const std::string& v) {
    // The handler takes over completely: nothing is stored unless it does so itself.
    if (OnSetText) {
        OnSetText(this, v);
        return;
    }
    // Empty input skips the clean-up and is stored as null. With ',' as the separator, "1,234" is
    // stored as 1234.
    if (IsNumeric() && !v.empty()) {
        // Thousands separators typed or shown by a display mask are not part of the number.
        std::string clean;
        for (char c : v)
            if (c != core::Settings().ThousandSeparator) clean += c;
        SetAsString(clean);
        return;
    }
    SetAsString(v);
}

}  // namespace db
