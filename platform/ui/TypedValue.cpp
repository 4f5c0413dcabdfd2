/*
 * Checks text typed for a data-bound field and writes it, throwing ETypedValue with a Portuguese
 * message when it does not fit. WriteTypedText runs CheckTypedText first and reaches
 * Field::SetText after it has passed. CheckTypedText picks the conversion by field type and hands
 * numbers to CheckTypedNumber, which measures them against the column's precision and scale. The
 * refusal functions all end in Refuse, which adds the caption that a caller can obtain from
 * FieldCaption. Separators are read from core::Settings() on each use, so a change of settings
 * takes effect at the next check.
 */
#include "platform/ui/TypedValue.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/core/Decimal.h"
#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/ui/Control.h"
#include "platform/ui/StdCtrls.h"

namespace ui {

namespace {

// Throws on every path. Callers rely on that to stop: CheckTypedNumber and RefuseNumber go on to
// their next statement without a return.
[[noreturn]] void Refuse(const std::string& text, const std::string& caption) {
    throw ETypedValue(caption.empty() ? text : text + " (campo " + caption + ")");
}

// A caption as the clerk reads it: no accelerator mark, no closing colon.
std::string Clean(const std::string& caption) {
    std::string r;
    for (size_t i = 0; i < caption.size(); ++i) {
        // "&Nome" becomes "Nome". In "P && D" the first mark is kept because another follows it,
        // and the second is dropped, which leaves "P & D".
        if (caption[i] == '&' && i + 1 < caption.size() && caption[i + 1] != '&') continue;
        r += caption[i];
    }
    r = core::Trim(r);
    while (!r.empty() && (r.back() == ':' || r.back() == ' ')) r.pop_back();
    return r;
}

// Bytes from 0x80 up count as letters, so an accented UTF-8 caption passes without being decoded.
// The casts keep negative char values out of isalpha, where they would be undefined behaviour.
bool HasLetter(const std::string& s) {
    for (char c : s)
        if (std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

// The label that names a control on its panel: its focus control, else the nearest label just
// above it starting where it starts, else the nearest just before it on its line.
const Label* LabelOf(const Control& c) {
    const WinControl* panel = c.Parent();
    if (!panel) return nullptr;
    const Label *above = nullptr, *before = nullptr;
    int aboveGap = 0, beforeGap = 0;
    for (int i = 0; i < panel->ControlCount(); ++i) {
        const auto* l = dynamic_cast<const Label*>(panel->Controls(i));
        // A unit beside the edit ("%", "R$") names no field.
        if (!l || !HasLetter(Clean(l->Caption()))) continue;
        // An explicit focus control wins at once, even over a closer label already found by
        // position.
        if (l->FocusControl() == &c) return l;
        const int bottom = l->Top() + l->Height(), right = l->Left() + l->Width();
        // Left edges may differ by 4, and the label may overlap the control by 2 or stand up to 12
        // above it. A label at top 10 with height 15 ends at 25, so for an edit at top 28 the gap
        // is 3 and it qualifies.
        if (std::abs(l->Left() - c.Left()) <= 4 && bottom <= c.Top() + 2 && c.Top() - bottom <= 12) {
            const int gap = c.Top() - bottom;
            // The strict comparison keeps the earlier label in the panel's order when two gaps are
            // equal.
            if (!above || gap < aboveGap) above = l, aboveGap = gap;
        } else if (right <= c.Left() + 2 && c.Left() - right <= 16 && l->Top() < c.Top() + c.Height() &&
                   bottom > c.Top()) {
            const int gap = c.Left() - right;
            if (!before || gap < beforeGap) before = l, beforeGap = gap;
        }
    }
    return above ? above : before;
}

// The text without the thousands separators a display mask shows or the clerk types.
std::string Digits(const std::string& typed) {
    std::string r;
    for (char ch : core::Trim(typed))
        if (ch != core::Settings().ThousandSeparator) r += ch;
    return r;
}

// Written as a number (sign, digits, one decimal separator, an exponent) even when no double
// holds it.
bool NumberShaped(const std::string& t) {
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    int digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(t[i]))) ++digits;
        else if (t[i] == core::Settings().DecimalSeparator && !point) point = true;
        else break;
    }
    // At least one digit must stand before the exponent: with a decimal comma, ",5" passes but ","
    // and "-" do not.
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        const size_t start = i;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
        // An exponent mark needs digits of its own, so "1e" and "1e+" are no numbers.
        if (i == start) return false;
    }
    return i == t.size();
}

// A sign and digits only.
bool WholeShaped(const std::string& t) {
    // Skips one leading sign. Empty text and a lone sign both leave i at the end, and the next
    // line refuses them.
    size_t i = t.empty() || (t[0] != '+' && t[0] != '-') ? 0 : 1;
    if (i == t.size()) return false;
    for (; i < t.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(t[i]))) return false;
    return true;
}

[[noreturn]] void TooLarge(const std::string& typed, const std::string& caption) {
    Refuse("O valor " + core::Trim(typed) + " é maior do que o campo aceita", caption);
}

[[noreturn]] void NotANumber(const std::string& typed, const std::string& caption) {
    Refuse("Valor inválido: " + core::Trim(typed), caption);
}

bool IsDate(db::FieldType t) { return t == db::FieldType::Date || t == db::FieldType::DateTime; }
bool IsNumber(db::FieldType t) {
    return t == db::FieldType::Integer || t == db::FieldType::Float || t == db::FieldType::Currency;
}

}  // namespace

std::string FieldCaption(const db::Field& field, const Control* control) {
    // A display label equal to the field's name counts as not given, and the search moves on to
    // the control's label.
    if (field.DisplayLabel() != field.FieldName()) return Clean(field.DisplayLabel());
    if (control)
        if (const Label* l = LabelOf(*control)) return Clean(l->Caption());
    return field.FieldName();
}

void RefuseDate(const std::string& typed, const std::string& caption) { Refuse("Data inválida: " + typed, caption); }

void RefuseTime(const std::string& typed, const std::string& caption) { Refuse("Hora inválida: " + typed, caption); }

void RefuseNumber(const std::string& typed, const std::string& caption) {
    // Text such as "1e999" is well formed though no double holds it, so it is reported as too
    // large. TooLarge throws, so the line below is reached only by text that is not a number.
    if (NumberShaped(Digits(typed))) TooLarge(typed, caption);
    NotANumber(typed, caption);
}

void CheckTypedNumber(const db::Field& field, double value, const std::string& typed, const std::string& caption) {
    // Must come before the size test: a NaN compares false with any limit and would pass it.
    if (!std::isfinite(value)) RefuseNumber(typed, caption);
    const int precision = field.Precision(), scale = field.Scale();
    // Without a usable precision and scale there is no limit to compute, so any finite value is
    // accepted.
    if (precision <= 0 || scale < 0 || scale > precision) return;
    // NUMBER(p,s) keeps p - s digits before the point once rounded to s places.
    if (std::fabs(core::RoundDecimal(value, scale)) >= std::pow(10.0, precision - scale))
        TooLarge(typed, caption);
}

void CheckTypedText(const db::Field& field, const std::string& typed, const std::string& caption) {
    const std::string t = core::Trim(typed);
    // A field with its own OnSetText may take a format these checks would refuse, so its text goes
    // unchecked here.
    if (t.empty() || field.OnSetText) return;
    const db::FieldType type = field.DataType();
    if (IsNumber(type)) {
        const std::string d = Digits(t);
        double v = 0;
        if (type == db::FieldType::Integer) {
            std::int64_t i = 0;
            if (!core::TryStrToInt64(d, i)) {
                // Digits that fail the 64-bit conversion can only be out of range, hence too
                // large; "12,5" in an integer field is reported as invalid instead.
                if (WholeShaped(d)) TooLarge(t, caption);
                NotANumber(t, caption);
            }
            v = static_cast<double>(i);
        } else if (!core::TryStrToFloat(d, v)) {
            RefuseNumber(t, caption);
        }
        CheckTypedNumber(field, v, t, caption);
    } else if (IsDate(type)) {
        core::TDateTime d = 0;
        // Only a DateTime field gets the second attempt, with a time. The converted value is
        // dropped, since this function only checks.
        const bool ok = core::TryStrToDate(t, d) || (type == db::FieldType::DateTime && core::TryStrToDateTime(t, d));
        if (!ok) RefuseDate(t, caption);
    }
}

void WriteTypedText(db::Field& field, const std::string& typed, const std::string& caption) {
    CheckTypedText(field, typed, caption);
    try {
        // Receives the text as typed, not the trimmed copy that was checked.
        field.SetText(typed);
    } catch (const ETypedValue&) {
        // ETypedValue derives from EConvertError, so this handler must come first, or a refusal
        // already worded would be worded again below.
        throw;
    } catch (const core::EConvertError&) {
        // The window's own conversion, or one the checks above do not foresee.
        if (IsDate(field.DataType())) RefuseDate(core::Trim(typed), caption);
        RefuseNumber(typed, caption);
    }
}

}  // namespace ui
