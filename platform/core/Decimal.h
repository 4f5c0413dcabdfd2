#pragma once
// Internal: a number as decimal digits, the way the classic run-time library
// rounded and formatted it (shared by Format, Rounding and Currency; not a public API).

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

enum class RoundMode { HalfAwayFromZero, HalfEven };

// A finite double taken to `precision` significant digits (correctly rounded).
DecimalRec FromDouble(double value, int precision = 15);
// magnitude * 10^-scale, exactly.
DecimalRec FromScaled(std::uint64_t magnitude, bool negative, int scale);

// Keeps `decimals` digits after the point (negative: rounds to tens, hundreds...).
void RoundToDecimals(DecimalRec& rec, int decimals, RoundMode mode = RoundMode::HalfAwayFromZero);
// Keeps `precision` significant digits.
void RoundToPrecision(DecimalRec& rec, int precision, RoundMode mode = RoundMode::HalfAwayFromZero);

double ToDouble(const DecimalRec& rec);

}  // namespace core::detail
