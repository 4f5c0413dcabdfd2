#include "platform/core/Decimal.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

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

// Keeps the first `keep` digits, rounding on the rest.
void RoundAt(DecimalRec& rec, int keep, RoundMode mode) {
    const int size = static_cast<int>(rec.digits.size());
    if (rec.IsZero() || keep >= size) return;
    if (keep < 0) {
        rec.digits.clear();
        rec.exponent = 0;
        return;
    }
    const char next = rec.digits[keep];
    bool up = next > '5' || (next == '5' && keep + 1 < size);  // trailing zeros were stripped
    if (next == '5' && keep + 1 == size) {                     // an exact tie
        up = mode == RoundMode::HalfAwayFromZero || (keep > 0 && (rec.digits[keep - 1] - '0') % 2 == 1);
    }
    rec.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && rec.digits[i] == '9') rec.digits[i--] = '0';
        if (i < 0) {
            rec.digits.insert(rec.digits.begin(), '1');
            rec.exponent += 1;
        } else {
            rec.digits[i] += 1;
        }
    }
    Normalize(rec);
}

}  // namespace

DecimalRec FromDouble(double value, int precision) {
    DecimalRec rec;
    rec.negative = value < 0;
    if (value == 0) return rec;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, value < 0 ? -value : value);
    // buf = "d.ddddde+XX"
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') rec.digits += *p;
    rec.exponent = std::atoi(p + 1) + 1;
    Normalize(rec);
    return rec;
}

DecimalRec FromScaled(std::uint64_t magnitude, bool negative, int scale) {
    DecimalRec rec;
    rec.negative = negative;
    if (magnitude == 0) return rec;
    rec.digits = std::to_string(magnitude);
    rec.exponent = static_cast<int>(rec.digits.size()) - scale;
    Normalize(rec);
    return rec;
}

void RoundToDecimals(DecimalRec& rec, int decimals, RoundMode mode) {
    if (!rec.IsZero()) RoundAt(rec, rec.exponent + decimals, mode);
}

void RoundToPrecision(DecimalRec& rec, int precision, RoundMode mode) { RoundAt(rec, precision, mode); }

double ToDouble(const DecimalRec& rec) {
    if (rec.IsZero()) return 0.0;
    const std::string text = "0." + rec.digits + "e" + std::to_string(rec.exponent);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return rec.negative ? -value : value;
}

}  // namespace core::detail
