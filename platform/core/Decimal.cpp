#include "platform/core/Decimal.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace core::detail {
namespace {

void Normalize(DecimalRec& rec) {
    const auto last = rec.digits.find_last_not_of('0');
    rec.digits.erase(last == std::string::npos ? 0 : last + 1);
    const auto first = rec.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        rec.digits.clear();
    } else if (first > 0) {
        rec.digits.erase(0, first);
        rec.exponent -= static_cast<int>(first);
    }
    if (rec.digits.empty()) rec.exponent = 0;
}

// Keeps the first `keep` digits, rounding on the rest (RoundDigits); Normalize drops the
// leading zeros a record read from text may have.
void RoundAt(DecimalRec& rec, int keep, RoundMode mode) {
    const int size = static_cast<int>(rec.digits.size());
    if (rec.IsZero() || keep >= size) return;
    rec.digits.resize(static_cast<std::size_t>(RoundDigits(rec.digits.data(), size, keep, rec.exponent, mode)));
    Normalize(rec);
}

}  // namespace

DecimalRec FromDouble(double value, int precision) {
    DecimalRec rec;
    rec.negative = value < 0;
    if (value == 0) return rec;
    char buf[64];
    const double magnitude = value < 0 ? -value : value;
    // Correctly rounded, "d.ddddde+XX"; precision 0 asks for the shortest text that reads back.
    const auto end =
        precision > 0
            ? std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, precision - 1).ptr
            : std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific).ptr;
    const char* p = buf;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.') rec.digits += *p;
    int exponent = 0;
    if (p < end) {
        const char* q = p + 1;
        if (*q == '+') ++q;
        std::from_chars(q, end, exponent);
    }
    rec.exponent = exponent + 1;
    Normalize(rec);
    return rec;
}

DecimalRec FromScaled(std::uint64_t magnitude, bool negative, int scale) {
    DecimalRec rec;
    rec.negative = negative;
    char buf[20];
    rec.digits.assign(buf, static_cast<std::size_t>(ScaledDigits(magnitude, scale, buf, rec.exponent)));
    return rec;
}

int ScaledDigits(std::uint64_t magnitude, int scale, char* out, int& exponent) {
    exponent = 0;
    if (magnitude == 0) return 0;
    const char* end = std::to_chars(out, out + 20, magnitude).ptr;
    exponent = static_cast<int>(end - out) - scale;
    while (end[-1] == '0') --end;  // the first digit is not 0
    return static_cast<int>(end - out);
}

int RoundDigits(char* digits, int size, int keep, int& exponent, RoundMode mode) {
    if (size == 0 || keep >= size) return size;
    if (keep < 0) {
        exponent = 0;
        return 0;
    }
    const char next = digits[keep];
    bool up = false;
    if (mode != RoundMode::TowardZero) {
        up = next > '5' || (next == '5' && keep + 1 < size);  // trailing zeros were stripped
        if (next == '5' && keep + 1 == size) {                // an exact tie
            up = mode == RoundMode::HalfAwayFromZero || (keep > 0 && (digits[keep - 1] - '0') % 2 == 1);
        }
    }
    int left = keep;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && digits[i] == '9') --i;
        if (i < 0) {  // all nines: a one, a place up
            digits[0] = '1';
            exponent += 1;
            return 1;
        }
        digits[i] += 1;
        left = i + 1;  // the nines after it became zeros
    }
    while (left > 0 && digits[left - 1] == '0') --left;
    if (left == 0) exponent = 0;
    return left;
}

void RoundToDecimals(DecimalRec& rec, int decimals, RoundMode mode) {
    if (!rec.IsZero()) RoundAt(rec, rec.exponent + decimals, mode);
}

void RoundToPrecision(DecimalRec& rec, int precision, RoundMode mode) { RoundAt(rec, precision, mode); }

double ToDouble(const DecimalRec& rec) {
    if (rec.IsZero()) return 0.0;
    const int size = static_cast<int>(rec.digits.size());
    const int scale = size - rec.exponent;  // value = integer digits / 10^scale
    double value = 0;
    if (size <= 15 && scale >= -22 && scale <= 22) {
        // Both operands exact, so one correctly rounded operation gives the nearest double.
        static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        std::int64_t integer = 0;
        for (char c : rec.digits) integer = integer * 10 + (c - '0');
        value =
            scale >= 0 ? static_cast<double>(integer) / kPowers[scale] : static_cast<double>(integer) * kPowers[-scale];
    } else {
        const std::string text = "0." + rec.digits + "e" + std::to_string(rec.exponent);
        std::from_chars(text.data(), text.data() + text.size(), value);
    }
    return rec.negative ? -value : value;
}

}  // namespace core::detail

namespace core {

namespace {

constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Whether the value is already the double of a decimal with `places` decimals and
// at most 15 digits: then its 15 digits are that decimal (a double tells every
// 15-digit decimal apart), and rounding it to those places gives it back. Cheap, so
// amounts that are already what they should be skip the digits.
bool HasPlaces(double value, int places) {
    const double scaled = value * kPowers[places];
    if (!(std::fabs(scaled) < 1e15)) return false;
    return std::nearbyint(scaled) / kPowers[places] == value;
}

}  // namespace

namespace detail {

// A value that is a whole number of units, tenths, ... hundred-millionths is the double
// nearest an integer r of at most 15 digits over 10^s; the 15-digit rendering of such a
// double is r itself, so r's digits are had without the rendering.
bool ScaledDecimal(double magnitude, std::uint64_t& r, int& scale) {
    if (magnitude == 0) {
        r = 0;
        scale = 0;
        return true;
    }
    double power = 1;
    for (int s = 0; s <= 8; ++s, power *= 10) {
        const double m = magnitude * power;
        if (!(m < 1e15)) break;  // NaN too
        // At the right scale m is a hair from r, and m + 0.5 cut is r; at a wrong one the
        // check turns down whatever it gives.
        const auto whole = static_cast<std::uint64_t>(m + 0.5);
        if (static_cast<double>(whole) / power == magnitude) {
            r = whole;
            scale = s;
            return true;
        }
    }
    return false;
}

}  // namespace detail

DecimalDigits DecimalDigitsOf(double value) {
    if (!std::isfinite(value)) return {};
    // Past 15 integer digits a double has no fraction left: its own digits are the number.
    if (std::fabs(value) >= 1e15) return detail::FromDouble(value, 0);
    std::uint64_t r = 0;
    int scale = 0;
    if (detail::ScaledDecimal(std::fabs(value), r, scale)) return detail::FromScaled(r, value < 0, scale);
    return detail::FromDouble(value, 15);
}

double DecimalValue(double value) {
    if (!std::isfinite(value) || value == 0) return value;
    for (int places = 0; places <= 8; ++places)
        if (HasPlaces(value, places)) return value;
    return detail::ToDouble(DecimalDigitsOf(value));
}

namespace {

double RoundOnDigits(double value, int places, detail::RoundMode mode) {
    if (!std::isfinite(value)) return value;
    auto rec = DecimalDigitsOf(value);
    detail::RoundToDecimals(rec, places, mode);
    return detail::ToDouble(rec);
}

}  // namespace

double RoundDecimal(double value, int places) {
    if (places >= 0 && places <= 15 && HasPlaces(value, places)) return value;
    // Far enough from a half that neither the product's rounding nor the value's 15-digit
    // rendering (both within 6e-15 of it, relatively) can move it across: the rounded
    // integer over 10^places is the double nearest the rounded decimal, as the digits give.
    if (places >= 0 && places <= 8 && std::isfinite(value)) {
        const double scale = kPowers[places];
        const double m = std::fabs(value) * scale;
        if (m < 1e12) {
            const double whole = std::floor(m);
            const double frac = m - whole;
            const double r = frac > 0.5 ? whole + 1 : whole;
            if (std::fabs(frac - 0.5) > m * 6e-15 + 1e-300 && r != 0) return (value < 0 ? -r : r) / scale;
        }
    }
    return RoundOnDigits(value, places, detail::RoundMode::HalfAwayFromZero);
}

double TruncDecimal(double value, int places) {
    if (places >= 0 && places <= 15 && HasPlaces(value, places)) return value;
    return RoundOnDigits(value, places, detail::RoundMode::TowardZero);
}

std::string DecimalText(double value, char separator) {
    const auto r = DecimalDigitsOf(value);
    if (r.IsZero()) return "0";
    std::string out = r.negative ? "-" : "";
    const int size = static_cast<int>(r.digits.size());
    if (r.exponent <= 0) return out + "0" + separator + std::string(-r.exponent, '0') + r.digits;
    if (size <= r.exponent) return out + r.digits + std::string(r.exponent - size, '0');
    return out + r.digits.substr(0, r.exponent) + separator + r.digits.substr(r.exponent);
}

}  // namespace core
