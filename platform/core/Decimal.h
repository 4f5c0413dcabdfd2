#pragma once
// A number as decimal digits, the way the classic run-time library rounded and
// formatted it and the way Oracle's NUMBER holds it. `core::detail` is shared by
// Format, Rounding and Currency; the `core::` functions at the end are the public
// face: the database engine, the amount in words and field display use them.

#include <cstdint>
#include <string>

namespace core::detail {

// value = (negative ? -1 : 1) * 0.digits * 10^exponent; digits has no leading or
// trailing zeros, and is empty for zero.
struct DecimalRec {
    std::string digits;
    int exponent = 0;
    bool negative = false;

    bool IsZero() const { return digits.empty(); }
};

enum class RoundMode { HalfAwayFromZero, HalfEven, TowardZero };

// A finite double taken to `precision` significant digits (correctly rounded).
DecimalRec FromDouble(double value, int precision = 15);
// magnitude * 10^-scale, exactly.
DecimalRec FromScaled(std::uint64_t magnitude, bool negative, int scale);
// The same value's digits written into `out` (room for 20: 2^64 has 20) in DecimalRec's
// form, without its leading or trailing zeros: returns how many, and sets `exponent` (0 for zero).
int ScaledDigits(std::uint64_t magnitude, int scale, char* out, int& exponent);

// Keeps `decimals` digits after the point (negative: rounds to tens, hundreds...).
void RoundToDecimals(DecimalRec& rec, int decimals, RoundMode mode = RoundMode::HalfAwayFromZero);
// Keeps `precision` significant digits.
void RoundToPrecision(DecimalRec& rec, int precision, RoundMode mode = RoundMode::HalfAwayFromZero);
// The rounding of both, on the first `size` digits of a buffer in DecimalRec's form (no
// trailing zeros): keeps the first `keep`, in place; returns how many are left, trailing
// zeros dropped (0 for zero, with `exponent` 0). The formatting rounds in its own buffer.
int RoundDigits(char* digits, int size, int keep, int& exponent, RoundMode mode);

// A magnitude that is the double nearest some r / 10^scale, r of at most 15 digits and
// scale at most 8 (amounts and weights as stored, zero as 0 / 1): r and the least such
// scale. Then r, without its trailing zeros, is the magnitude's 15 significant digits.
bool ScaledDecimal(double magnitude, std::uint64_t& r, int& scale);

double ToDouble(const DecimalRec& rec);

}  // namespace core::detail

namespace core {

// The decimal digits of a number as it was typed: its 15 significant digits,
// correctly rounded from the double (a double holds any 15-digit decimal exactly,
// so 2.675 is 2.675 and 48.9 * 147.95 is 7234.755, not their binary noise). Whole
// numbers of 16 digits or more keep their own digits. value = ±0.digits × 10^exponent.
using DecimalDigits = detail::DecimalRec;
DecimalDigits DecimalDigitsOf(double value);

// The double nearest those 15 digits: arithmetic noise gone (0.1 + 0.2 is 0.3).
double DecimalValue(double value);
// Rounds (halves away from zero) or truncates to `places` decimals on those digits;
// negative places round to tens, hundreds... As Oracle's ROUND/TRUNC of a NUMBER.
double RoundDecimal(double value, int places);
double TruncDecimal(double value, int places);
// Those digits as plain text with `separator`: "1234.5", "-0.05", "100"; no exponent.
std::string DecimalText(double value, char separator = '.');

}  // namespace core
