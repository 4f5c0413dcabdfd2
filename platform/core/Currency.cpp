/*
 * Does money arithmetic on raw_, an integer count of ten-thousandths. Doubles and text are both
 * turned into a decimal record, which is rounded to four decimals and converted to raw_ by one
 * shared helper. Products and quotients are formed in 128 bits, rounded half to even where
 * inexact, and narrowed again with a range check. Results that do not fit raise EOverflow, except
 * in TryParse, which reports them as false.
 */
#include "platform/core/Currency.h"

#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"

#include <cmath>
#include <limits>

namespace core {
namespace {

using Int128 = __int128;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

[[noreturn]] void Overflow() { throw EOverflow("Currency overflow"); }

std::int64_t Checked(Int128 v) {
    if (v > kMax || v < kMin) Overflow();
    return static_cast<std::int64_t>(v);
}

// n / d rounded half to even (d != 0).
Int128 DivideHalfEven(Int128 n, Int128 d) {
    // Division truncates towards zero, so q is at most one step short: 25 / 10 keeps 2, 35 / 10
    // goes from 3 to 4.
    Int128 q = n / d;
    Int128 r = n % d;
    if (r == 0) return q;
    const Int128 twice = 2 * (r < 0 ? -r : r);
    const Int128 absD = d < 0 ? -d : d;
    // The direction comes from the operands, since a quotient of 0 has lost its sign: -7 / 10
    // truncates to 0 and must become -1.
    const bool negative = (n < 0) != (d < 0);
    if (twice > absD || (twice == absD && (q % 2 != 0))) q += negative ? -1 : 1;
    return q;
}

// A decimal record (already rounded to four decimals) as raw ten-thousandths.
std::int64_t RawFromRec(const detail::DecimalRec& rec) {
    if (rec.IsZero()) return 0;
    // 12.5 has digits "125" and exponent 2, so the shift is 2 + 4 - 3 = 3 and the raw value
    // 125000.
    const int shift = rec.exponent + 4 - static_cast<int>(rec.digits.size());
    // The exponent limit keeps the loops below within 128 bits; Checked then does the exact range
    // test. A negative shift would mean more than four decimals.
    if (rec.exponent > 16 || shift < 0) Overflow();
    Int128 v = 0;
    for (char c : rec.digits) v = v * 10 + (c - '0');
    for (int i = 0; i < shift; ++i) v *= 10;
    return Checked(rec.negative ? -v : v);
}

}  // namespace

std::int64_t Currency::FromInteger(std::int64_t units) { return Checked(Int128(units) * Scale); }

Currency::Currency(double value) {
    if (!std::isfinite(value)) Overflow();
    // Going through 15 digits first drops binary noise, so 1.00005 is seen as an exact tie and
    // rounds to 1.0000.
    auto rec = detail::FromDouble(value, 15);
    detail::RoundToDecimals(rec, 4, detail::RoundMode::HalfEven);
    raw_ = RawFromRec(rec);
}

Currency::Currency(std::string_view text) {
    if (!TryParse(text, Settings().DecimalSeparator, *this))
        throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

bool Currency::TryParse(std::string_view text, char decimalSeparator, Currency& result) {
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    detail::DecimalRec rec;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) rec.negative = text[i++] == '-';
    int intDigits = 0, allDigits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            rec.digits += c;
            ++allDigits;
            if (!point) ++intDigits;
        } else if (c == decimalSeparator && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (allDigits == 0) return false;
    int exp10 = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negExp = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negExp = text[i++] == '-';
        if (i == text.size()) return false;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            // Tested before the next digit is added, which caps exp10 at 1009 and keeps it from
            // overflowing.
            if (exp10 > 100) return false;
            exp10 = exp10 * 10 + (text[i] - '0');
        }
        if (negExp) exp10 = -exp10;
    }
    if (i != text.size()) return false;
    rec.exponent = intDigits + exp10;
    // Normalise: strip leading zeros (adjusting the exponent) and trailing zeros.
    const auto first = rec.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        // Sign and exponent do not matter for zero: "-0e50" is plain zero.
        result = Currency();
        return true;
    }
    rec.digits.erase(0, first);
    // "0,05" arrives as digits "005" with exponent 1; dropping two zeros leaves "5" with exponent
    // -1.
    rec.exponent -= static_cast<int>(first);
    rec.digits.erase(rec.digits.find_last_not_of('0') + 1);
    detail::RoundToDecimals(rec, 4, detail::RoundMode::HalfEven);
    try {
        result = FromRaw(RawFromRec(rec));
    } catch (const EOverflow&) {
        return false;
    }
    return true;
}

std::string Currency::ToString() const { return ToString(Settings()); }

std::string Currency::ToString(const FormatSettings& fs) const {
    const bool negative = raw_ < 0;
    // Unsigned negation also works for the smallest raw value, whose positive counterpart does not
    // fit an int64.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(raw_) : raw_;
    std::string text = std::to_string(magnitude / Scale);
    // Adding Scale keeps the leading zeros: 500 becomes 10500, then "0500", and "05" after
    // trimming.
    std::string frac = std::to_string(magnitude % Scale + Scale).substr(1);  // four digits
    frac.erase(frac.find_last_not_of('0') + 1);
    if (!frac.empty()) text += fs.DecimalSeparator + frac;
    return negative ? "-" + text : text;
}

Currency Currency::RoundToCents(bool halfEven) const {
    constexpr std::int64_t step = 100;  // one cent in ten-thousandths
    std::int64_t q = raw_ / step;
    const std::int64_t r = raw_ % step;
    const std::int64_t twice = 2 * (r < 0 ? -r : r);
    // 1.2450 has q = 124 and an exact half: half-even keeps 1.24, the other mode gives 1.25.
    // Negative amounts move away from zero.
    if (twice > step || (twice == step && (!halfEven || q % 2 != 0))) q += raw_ < 0 ? -1 : 1;
    return FromRaw(Checked(Int128(q) * step));
}

Currency Currency::RoundToCentsHalfEven() const { return RoundToCents(true); }
Currency Currency::RoundToCentsHalfUp() const { return RoundToCents(false); }

Currency Currency::operator-() const {
    if (raw_ == kMin) Overflow();
    return FromRaw(-raw_);
}

Currency& Currency::operator+=(Currency other) {
    if (__builtin_add_overflow(raw_, other.raw_, &raw_)) Overflow();
    return *this;
}

Currency& Currency::operator-=(Currency other) {
    if (__builtin_sub_overflow(raw_, other.raw_, &raw_)) Overflow();
    return *this;
}

Currency& Currency::operator*=(Currency other) {
    // Both factors carry the scale, so one is divided out: 1.5 * 2 is 15000 * 20000 / 10000 =
    // 30000.
    raw_ = Checked(DivideHalfEven(Int128(raw_) * other.raw_, Scale));
    return *this;
}

Currency& Currency::operator*=(std::int64_t factor) {
    raw_ = Checked(Int128(raw_) * factor);
    return *this;
}

Currency& Currency::operator/=(Currency other) {
    if (other.raw_ == 0) throw EZeroDivide("Division by zero");
    // Scaling up before the division keeps the four decimals: 1 / 3 is 10000 * 10000 / 30000,
    // giving 3333.
    raw_ = Checked(DivideHalfEven(Int128(raw_) * Scale, other.raw_));
    return *this;
}

Currency& Currency::operator/=(std::int64_t divisor) {
    if (divisor == 0) throw EZeroDivide("Division by zero");
    // The divisor is a plain number, so nothing is rescaled. The check catches the smallest value
    // divided by -1.
    raw_ = Checked(DivideHalfEven(raw_, divisor));
    return *this;
}

}  // namespace core
