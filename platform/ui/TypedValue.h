#pragma once
// What the clerk types into a data-bound control, checked before it reaches its field: the
// one place a typed text becomes a field's value, so that every data-bound edit refuses the
// same way, in the clerk's words and naming the field, and a value refused is never written.
// A date that does not exist, a number that is not one (or is no finite number), a number
// wider than the column's NUMBER(p,s) or a key past a whole number's range are refused here
// instead of by the run-time library's conversion or by the database at the save.
#include <string>

#include "platform/core/Exceptions.h"

namespace db {
class Field;
}

namespace ui {

class Control;

// A typed value refused; the message is the clerk's, the field named.
class ETypedValue : public core::EConvertError {
public:
    using core::EConvertError::EConvertError;
};

// The field as the clerk knows it: its display label when one was given, else the caption of
// the label that names the control (its focus control, or the label just above it or just
// before it on the same panel), else the field's name.
std::string FieldCaption(const db::Field& field, const Control* control);

// The refusals; `caption` (when not empty) names the field: "Data inválida: 31/02/2024
// (campo Vencimento)". A number refused is "Valor inválido: abc", or "O valor
// 99999999999999999999 é maior do que o campo aceita" when it is a number too wide.
[[noreturn]] void RefuseDate(const std::string& typed, const std::string& caption);
[[noreturn]] void RefuseTime(const std::string& typed, const std::string& caption);
[[noreturn]] void RefuseNumber(const std::string& typed, const std::string& caption);

// Checks the typed text for the field's type (nothing written when refused).
void CheckTypedText(const db::Field& field, const std::string& typed, const std::string& caption);
// Checks, then writes through Field::SetText (the window's own OnSetText, thousands
// separators, an empty text clearing the field); a conversion the window's own handler
// refuses is refused in the same words.
void WriteTypedText(db::Field& field, const std::string& typed, const std::string& caption);
// A number an editor parsed itself, checked against the column before it is written.
void CheckTypedNumber(const db::Field& field, double value, const std::string& typed, const std::string& caption);

}  // namespace ui
