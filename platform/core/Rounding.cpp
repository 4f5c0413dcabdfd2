// RoundTo, SimpleRoundTo, Round, Trunc, Frac on the value's decimal digits.
#include "platform/core/Decimal.h"
#include "platform/core/Format.h"

#include <cmath>

namespace core {
namespace {

double RoundOn(double value, int digits, detail::RoundMode mode) {
    if (!std::isfinite(value)) return value;
    auto rec = DecimalDigitsOf(value);
    detail::RoundToDecimals(rec, -digits, mode);
    return detail::ToDouble(rec);
}

}  // namespace

double RoundTo(double value, int digits) { return RoundOn(value, digits, detail::RoundMode::HalfEven); }

double SimpleRoundTo(double value, int digits) { return RoundOn(value, digits, detail::RoundMode::HalfAwayFromZero); }

std::int64_t Round(double value) {
    const double lower = std::floor(value);
    const double diff = value - lower;
    double r = lower;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(lower, 2.0) != 0)) r = lower + 1;
    return static_cast<std::int64_t>(r);
}

std::int64_t Trunc(double value) { return static_cast<std::int64_t>(std::trunc(value)); }
double Frac(double value) { return value - std::trunc(value); }
double Int(double value) { return std::trunc(value); }

}  // namespace core
