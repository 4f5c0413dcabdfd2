// FormatFloat / FormatCurr: the classic number masks, over decimal digits.
#include "platform/core/Decimal.h"
#include "platform/core/Format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace core {
namespace {

using detail::DecimalRec;

// The mask's first three ';' sections (what follows a third ';' is never read), quoted
// text left alone; held in place, a field's value formatted without an allocation for them.
struct SectionList {
    std::array<std::string_view, 3> at;
    std::size_t size = 0;
    void Add(std::string_view s) {
        if (size < at.size()) at[size++] = s;
    }
};

SectionList Sections(std::string_view mask) {
    SectionList out;
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i < mask.size() && out.size < out.at.size(); ++i) {
        const char c = mask[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            out.Add(mask.substr(start, i - start));
            start = i + 1;
        }
    }
    out.Add(mask.substr(start));
    return out;
}

// Index just past the quoted literal that starts at i (or the end of the text).
std::size_t SkipQuoted(std::string_view s, std::size_t i) {
    const auto close = s.find(s[i], i + 1);
    return close == std::string_view::npos ? s.size() : close + 1;
}

bool IsExponentAt(std::string_view s, std::size_t i) {
    return (s[i] == 'e' || s[i] == 'E') && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-');
}

// What a section asks for, counted as the classic scanner did.
struct Layout {
    int digitCount = 0;    // '0' and '#' placeholders
    int decimalIndex = 0;  // placeholders before the decimal point
    int firstDigit = 0;    // integer positions that must show a digit
    int lastDigit = 0;     // minus the fraction positions that must show a digit
    bool thousands = false;
    bool scientific = false;
    bool placeholdersOnly = false;  // some '#' or '0', and nothing but them, ',' and '.'
};

Layout Scan(std::string_view s) {
    Layout l;
    int decimalIndex = -1, first = 32767, last = 0;
    bool placeholdersOnly = true;
    for (std::size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (c != '#' && c != '0' && c != ',' && c != '.') placeholdersOnly = false;
        if (c == '"' || c == '\'') {
            i = SkipQuoted(s, i);
            continue;
        }
        if (IsExponentAt(s, i)) {
            l.scientific = true;
            for (i += 2; i < s.size() && s[i] == '0';) ++i;
            continue;
        }
        if (c == ',') l.thousands = true;
        if (c == '.' && decimalIndex < 0) decimalIndex = l.digitCount;
        if (c == '0' && l.digitCount < first) first = l.digitCount;
        if (c == '#' || c == '0') ++l.digitCount;
        if (c == '0') last = l.digitCount;
        ++i;
    }
    l.decimalIndex = decimalIndex < 0 ? l.digitCount : decimalIndex;
    l.lastDigit = std::min(l.decimalIndex - last, 0);
    l.firstDigit = std::max(l.decimalIndex - first, 0);
    l.placeholdersOnly = placeholdersOnly && l.digitCount > 0;
    return l;
}

// A value's digits in place, in DecimalRec's form (value = ±0.digits × 10^exponent, no
// leading or trailing zeros): a 64-bit integer has 20 of them, a double's rendering 15.
struct Digits {
    char at[20];
    int size = 0;
    int exponent = 0;
    bool negative = false;

    bool IsZero() const { return size == 0; }

    static Digits Scaled(std::uint64_t magnitude, bool negative, int scale) {
        Digits d;
        d.negative = negative;
        d.size = detail::ScaledDigits(magnitude, scale, d.at, d.exponent);
        return d;
    }

    static Digits Of(const DecimalRec& r) {
        Digits d;
        d.negative = r.negative;
        d.exponent = r.exponent;
        d.size = static_cast<int>(std::min(r.digits.size(), sizeof d.at));
        std::memcpy(d.at, r.digits.data(), static_cast<std::size_t>(d.size));
        return d;
    }
};

// Writes the digits into the section's placeholders (the classic ApplyFormat), into a
// buffer sized for the section beforehand: at most three characters for each of its own
// (a digit with the decimal and a thousands separator) and for each integer digit beyond
// its placeholders; six in a scientific one (an exponent, from two of them at least, is
// its letter, sign and an int's ten digits at most).
class Writer {
public:
    Writer(const Layout& l, const Digits& r, const FormatSettings& fs) : l_(l), r_(r), fs_(fs) {
        if (l.scientific) {
            place_ = l.decimalIndex;
            exponent_ = r.IsZero() ? 0 : r.exponent - l.decimalIndex;
        } else {
            delta_ = r.exponent - l.decimalIndex;
            place_ = delta_ > 0 ? r.exponent : l.decimalIndex;
        }
    }

    std::string Run(std::string_view s, bool sign) {
        const std::size_t most =
            1 + (l_.scientific ? 6 : 3) * s.size() + 3 * static_cast<std::size_t>(std::max(delta_, 0));
        char small[128];
        std::string large;
        char* const begin = most <= sizeof small ? small : (large.resize(most), large.data());
        out_ = begin;
        if (sign) *out_++ = '-';
        if (l_.placeholdersOnly) {
            PutNumber();
        } else {
            Walk(s);
        }
        const auto length = static_cast<std::size_t>(out_ - begin);
        if (begin == small) return std::string(small, length);
        large.resize(length);
        return large;
    }

private:
    // The section's characters in turn: placeholders, separators, quoted and plain text.
    void Walk(std::string_view s) {
        for (std::size_t i = 0; i < s.size();) {
            const char c = s[i];
            if (c == '#' || c == '0') {
                PutFormatDigit();
                ++i;
            } else if (c == '.' || c == ',') {
                ++i;
            } else if (c == '"' || c == '\'') {
                const std::size_t end = SkipQuoted(s, i);
                const std::size_t textEnd = end > i + 1 && s[end - 1] == c ? end - 1 : end;
                std::memcpy(out_, s.data() + i + 1, textEnd - i - 1);
                out_ += textEnd - i - 1;
                i = end;
            } else if (IsExponentAt(s, i)) {
                int zeros = 0;
                const char letter = c, signChar = s[i + 1];
                for (i += 2; i < s.size() && s[i] == '0'; ++i) zeros += zeros < 4;
                PutExponent(letter, signChar, zeros);
            } else {
                *out_++ = c;
                ++i;
            }
        }
    }

    // A section of placeholders alone comes out as Walk writes it, without the walk: the
    // integer positions the value fills or the mask's first '0' asks for, grouped by the
    // thousands' rule; then the fraction's, as far as the value's digits or the mask's last
    // '0' go (the value is rounded to the fraction's placeholders).
    void PutNumber() {
        const int e = r_.exponent;
        const auto digit = [&](int i) { return i >= 0 && i < r_.size ? r_.at[i] : '0'; };
        for (int p = std::max({e, l_.firstDigit, 0}); p >= 1; --p) {
            *out_++ = digit(e - p);
            if (l_.thousands && p - 1 > 1 && (p - 1) % 3 == 0) *out_++ = fs_.ThousandSeparator;
        }
        const int fraction = std::min(l_.digitCount - l_.decimalIndex, std::max(r_.size - e, -l_.lastDigit));
        if (fraction > 0) *out_++ = fs_.DecimalSeparator;
        for (int j = 0; j < fraction; ++j) *out_++ = digit(e + j);
    }

    void WriteDigit(char d) {
        if (place_ == 0) *out_++ = fs_.DecimalSeparator;
        *out_++ = d;
        --place_;
        if (l_.thousands && place_ > 1 && place_ % 3 == 0) *out_++ = fs_.ThousandSeparator;
    }

    void AddDigit() {
        if (next_ < r_.size) {
            WriteDigit(r_.at[next_++]);
        } else if (place_ <= l_.lastDigit) {
            --place_;
        } else {
            WriteDigit('0');
        }
    }

    void PutFormatDigit() {
        if (delta_ < 0) {
            ++delta_;
            if (place_ <= l_.firstDigit) {
                WriteDigit('0');
            } else {
                --place_;
            }
            return;
        }
        for (; delta_ > 0; --delta_) AddDigit();  // integer digits beyond the placeholders
        AddDigit();
    }

    void PutExponent(char letter, char signChar, int zeros) {
        *out_++ = letter;
        if (exponent_ < 0) *out_++ = '-';
        else if (signChar == '+') *out_++ = '+';
        char digits[12];
        const char* end = std::to_chars(digits, digits + sizeof digits, exponent_ < 0 ? -exponent_ : exponent_).ptr;
        const auto count = static_cast<int>(end - digits);
        for (int pad = count; pad < zeros; ++pad) *out_++ = '0';
        std::memcpy(out_, digits, static_cast<std::size_t>(count));
        out_ += count;
    }

    const Layout& l_;
    const Digits& r_;
    const FormatSettings& fs_;
    char* out_ = nullptr;
    int next_ = 0;
    int place_ = 0, delta_ = 0, exponent_ = 0;
};

void Round(Digits& r, const Layout& l) {
    const int keep = l.scientific ? std::max(l.digitCount, 1) : r.exponent + l.digitCount - l.decimalIndex;
    if (!r.IsZero()) r.size = detail::RoundDigits(r.at, r.size, keep, r.exponent, detail::RoundMode::HalfAwayFromZero);
}

// A mask's sections, each with its layout: what FormatDecimal reads of the mask before
// the value. A layout prints a few masks (an amount's, a weight's) a hundred times a page:
// the last masks of the thread are kept, by their text (short ones only; plain bytes, so
// nothing of the thread is left to destroy when it ends).
struct Section {
    std::size_t offset = 0, length = 0;
    Layout layout;
};

struct MaskPlan {
    std::size_t size = 0;
    std::array<Section, 3> at;
};

MaskPlan PlanOf(std::string_view mask) {
    const SectionList list = Sections(mask);
    MaskPlan plan;
    plan.size = list.size;
    for (std::size_t i = 0; i < list.size; ++i)
        plan.at[i] = {static_cast<std::size_t>(list.at[i].data() - mask.data()), list.at[i].size(), Scan(list.at[i])};
    return plan;
}

struct KeptPlan {
    char text[40];
    std::size_t size = sizeof text + 1;  // none
    MaskPlan plan;
};

// The plan of a mask of 40 characters at most, kept or made now.
const MaskPlan& KeptPlanOf(std::string_view mask) {
    thread_local std::array<KeptPlan, 8> kept;
    const std::size_t slot =
        (mask.size() * 31 + static_cast<unsigned char>(mask.front()) * 7 + static_cast<unsigned char>(mask.back())) %
        kept.size();
    KeptPlan& k = kept[slot];
    if (k.size != mask.size() || std::memcmp(k.text, mask.data(), mask.size()) != 0) {
        k.plan = PlanOf(mask);
        std::memcpy(k.text, mask.data(), mask.size());
        k.size = mask.size();
    }
    return k.plan;
}

std::string FormatWith(const MaskPlan& plan, std::string_view mask, Digits value, const FormatSettings& fs) {
    auto pick = [&](std::size_t i) { return i < plan.size && plan.at[i].length != 0 ? i : 0; };
    std::size_t section = pick(value.IsZero() ? 2 : value.negative ? 1 : 0);
    Round(value, plan.at[section].layout);
    if (value.IsZero()) {  // rounded to zero: the zero section, never "-0"
        value.negative = false;
        section = pick(2);
    }
    const Section& chosen = plan.at[section];
    return Writer(chosen.layout, value, fs)
        .Run(mask.substr(chosen.offset, chosen.length), value.negative && section == 0);
}

std::string FormatDecimal(std::string_view mask, const Digits& value, const FormatSettings& fs) {
    if (mask.size() > sizeof(KeptPlan::text)) return FormatWith(PlanOf(mask), mask, value, fs);
    return FormatWith(KeptPlanOf(mask), mask, value, fs);
}

}  // namespace

std::string FormatFloat(std::string_view mask, double value) { return FormatFloat(mask, value, Settings()); }

std::string FormatFloat(std::string_view mask, double value, const FormatSettings& fs) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    if (mask.empty()) return FloatToStr(value, fs);
    // Below 10^15 the digits of a value with at most eight decimals (amounts, weights) are
    // taken without rendering the double: the same 15 digits (DecimalDigitsOf).
    std::uint64_t r = 0;
    int scale = 0;
    const bool scaled = std::fabs(value) < 1e15 && detail::ScaledDecimal(std::fabs(value), r, scale);
    return FormatDecimal(mask, scaled ? Digits::Scaled(r, value < 0, scale) : Digits::Of(detail::FromDouble(value, 15)),
                         fs);
}

std::string FormatCurr(std::string_view mask, Currency value) { return FormatCurr(mask, value, Settings()); }

std::string FormatCurr(std::string_view mask, Currency value, const FormatSettings& fs) {
    if (mask.empty()) return value.ToString(fs);
    const std::int64_t raw = value.Raw();
    const std::uint64_t magnitude = raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : raw;
    return FormatDecimal(mask, Digits::Scaled(magnitude, raw < 0, 4), fs);
}

}  // namespace core
