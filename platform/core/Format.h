#pragma once
// Number and date formatting, parsing and rounding with the classic masks and messages.
//
// Every function uses the process-wide Settings() unless given a FormatSettings.
// Conversion errors raise EConvertError with the classic texts
// ("'x' is not a valid integer value", ...); the TryXxx variants return false instead.

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "platform/core/FormatSettings.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// Masks: "#,##0.00", "00#.###", "0.00;(0.00);'zero'", "0.00E+00", quoted literals.
std::string FormatFloat(std::string_view mask, double value);
std::string FormatFloat(std::string_view mask, double value, const FormatSettings& fs);
std::string FormatCurr(std::string_view mask, Currency value);
std::string FormatCurr(std::string_view mask, Currency value, const FormatSettings& fs);

// Masks: d dd ddd dddd ddddd dddddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz t tt
// am/pm a/p ampm c / : and quoted literals.
std::string FormatDateTime(std::string_view mask, TDateTime dt);
std::string FormatDateTime(std::string_view mask, TDateTime dt, const FormatSettings& fs);

// To text
std::string IntToStr(std::int64_t value);
std::string FloatToStr(double value);  // 15 significant digits, "1E20" beyond
std::string FloatToStr(double value, const FormatSettings& fs);
std::string CurrToStr(Currency value);
std::string CurrToStr(Currency value, const FormatSettings& fs);
std::string DateToStr(TDateTime dt);
std::string DateToStr(TDateTime dt, const FormatSettings& fs);
std::string TimeToStr(TDateTime dt);
std::string TimeToStr(TDateTime dt, const FormatSettings& fs);
std::string DateTimeToStr(TDateTime dt);  // time left out at midnight
std::string DateTimeToStr(TDateTime dt, const FormatSettings& fs);

// From text: integers accept blanks before, a sign and "$"/"0x" hex.
bool TryStrToInt(std::string_view s, int& value);
bool TryStrToInt64(std::string_view s, std::int64_t& value);
int StrToInt(std::string_view s);
std::int64_t StrToInt64(std::string_view s);
int StrToIntDef(std::string_view s, int fallback);
std::int64_t StrToInt64Def(std::string_view s, std::int64_t fallback);
// A whole number as a number editor shows it: an integer, or one written with the settings'
// decimal separator and only zeros after it ("1235,00"). A fraction is no whole number.
// Read without a double, so a key keeps every digit.
bool TryStrToWhole(std::string_view s, std::int64_t& value);

// Floats accept blanks around, a sign, the settings' decimal separator and an exponent.
bool TryStrToFloat(std::string_view s, double& value);
bool TryStrToFloat(std::string_view s, double& value, const FormatSettings& fs);
double StrToFloat(std::string_view s);
double StrToFloat(std::string_view s, const FormatSettings& fs);
double StrToFloatDef(std::string_view s, double fallback);
double StrToFloatDef(std::string_view s, double fallback, const FormatSettings& fs);
bool TryStrToCurr(std::string_view s, Currency& value);
bool TryStrToCurr(std::string_view s, Currency& value, const FormatSettings& fs);
Currency StrToCurr(std::string_view s);
Currency StrToCurr(std::string_view s, const FormatSettings& fs);
Currency StrToCurrDef(std::string_view s, Currency fallback);

// Dates follow the order of ShortDateFormat; two-digit years below the window are 20xx;
// a missing year is the current one. Times are h:n[:s[.zzz]] with an optional AM/PM.
bool TryStrToDate(std::string_view s, TDateTime& value);
bool TryStrToDate(std::string_view s, TDateTime& value, const FormatSettings& fs);
bool TryStrToTime(std::string_view s, TDateTime& value);
bool TryStrToTime(std::string_view s, TDateTime& value, const FormatSettings& fs);
bool TryStrToDateTime(std::string_view s, TDateTime& value);
bool TryStrToDateTime(std::string_view s, TDateTime& value, const FormatSettings& fs);
TDateTime StrToDate(std::string_view s);
TDateTime StrToDate(std::string_view s, const FormatSettings& fs);
TDateTime StrToTime(std::string_view s);
TDateTime StrToTime(std::string_view s, const FormatSettings& fs);
TDateTime StrToDateTime(std::string_view s);
TDateTime StrToDateTime(std::string_view s, const FormatSettings& fs);
TDateTime StrToDateDef(std::string_view s, TDateTime fallback);

// Rounding. `digits` is the classic power of ten: -2 means two decimals, 2 hundreds.
// Both work on the value's 15 significant decimal digits (as it was typed), so
// SimpleRoundTo(1.005) is 1.01 and RoundTo(1.245, -2) is 1.24.
double RoundTo(double value, int digits);             // half to even (banker's)
double SimpleRoundTo(double value, int digits = -2);  // half away from zero
std::int64_t Round(double value);                     // half to even, as classic
std::int64_t Trunc(double value);
double Frac(double value);
double Int(double value);

}  // namespace core
