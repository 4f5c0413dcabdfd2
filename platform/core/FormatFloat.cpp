// FormatFloat / FormatCurr: the classic number masks, over decimal digits.
#include "platform/core/Decimal.h"
#include "platform/core/Format.h"

#include <array>
#include <cmath>
#include <cstring>
#include <utility>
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
};

Layout Scan(std::string_view s) {
    Layout l;
    int decimalIndex = -1, first = 32767, last = 0;
    for (std::size_t i = 0; i < s.size();) {
        const char c = s[i];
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
    return l;
}

// Writes the digits into the section's placeholders (the classic ApplyFormat).
class Writer {
public:
    Writer(const Layout& l, const DecimalRec& r, const FormatSettings& fs) : l_(l), r_(r), fs_(fs) {
        if (l.scientific) {
            place_ = l.decimalIndex;
            exponent_ = r.IsZero() ? 0 : r.exponent - l.decimalIndex;
        } else {
            delta_ = r.exponent - l.decimalIndex;
            place_ = delta_ > 0 ? r.exponent : l.decimalIndex;
        }
    }

    std::string Run(std::string_view s, bool sign) {
        if (sign) out_ += '-';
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
                out_.append(s.substr(i + 1, textEnd - i - 1));
                i = end;
            } else if (IsExponentAt(s, i)) {
                int zeros = 0;
                const char letter = c, signChar = s[i + 1];
                for (i += 2; i < s.size() && s[i] == '0'; ++i) zeros += zeros < 4;
                PutExponent(letter, signChar, zeros);
            } else {
                out_ += c;
                ++i;
            }
        }
        return std::move(out_);
    }

private:
    void WriteDigit(char d) {
        if (place_ == 0) out_ += fs_.DecimalSeparator;
        out_ += d;
        --place_;
        if (l_.thousands && place_ > 1 && place_ % 3 == 0) out_ += fs_.ThousandSeparator;
    }

    void AddDigit() {
        if (next_ < r_.digits.size()) {
            WriteDigit(r_.digits[next_++]);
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
        out_ += letter;
        if (exponent_ < 0) out_ += '-';
        else if (signChar == '+') out_ += '+';
        std::string digits = std::to_string(exponent_ < 0 ? -exponent_ : exponent_);
        if (static_cast<int>(digits.size()) < zeros) digits.insert(0, zeros - digits.size(), '0');
        out_ += digits;
    }

    const Layout& l_;
    const DecimalRec& r_;
    const FormatSettings& fs_;
    std::string out_;
    std::size_t next_ = 0;
    int place_ = 0, delta_ = 0, exponent_ = 0;
};

void Round(DecimalRec& r, const Layout& l) {
    if (l.scientific) {
        detail::RoundToPrecision(r, std::max(l.digitCount, 1));
    } else {
        detail::RoundToDecimals(r, l.digitCount - l.decimalIndex);
    }
}

// A mask's sections, each with its layout: what FormatDecimal reads of the mask before
// the value. A layout prints a few masks (an amount's, a weight's) a hundred times a page:
// the last masks of the thread are kept, by their text (short ones only; plain bytes, so
// nothing of the thread is left to destroy when it ends).
struct MaskPlan {
    SectionList list;
    std::array<Layout, 3> layouts;
};

MaskPlan PlanOf(std::string_view mask) {
    MaskPlan plan;
    plan.list = Sections(mask);
    for (std::size_t i = 0; i < plan.list.size; ++i) plan.layouts[i] = Scan(plan.list.at[i]);
    return plan;
}

struct KeptPlan {
    char text[40];
    std::size_t size = sizeof text + 1;  // none
    std::array<std::pair<std::size_t, std::size_t>, 3> at;  // each section's offset and length
    std::size_t sections = 0;
    std::array<Layout, 3> layouts;
};

MaskPlan KeptPlanOf(std::string_view mask) {
    thread_local std::array<KeptPlan, 8> kept;
    if (mask.size() > sizeof(KeptPlan::text)) return PlanOf(mask);
    const std::size_t slot =
        (mask.size() * 31 + static_cast<unsigned char>(mask.front()) * 7 + static_cast<unsigned char>(mask.back())) %
        kept.size();
    KeptPlan& k = kept[slot];
    MaskPlan plan;
    if (k.size == mask.size() && std::memcmp(k.text, mask.data(), mask.size()) == 0) {
        plan.list.size = k.sections;
        for (std::size_t i = 0; i < k.sections; ++i) plan.list.at[i] = mask.substr(k.at[i].first, k.at[i].second);
        plan.layouts = k.layouts;
        return plan;
    }
    plan = PlanOf(mask);
    std::memcpy(k.text, mask.data(), mask.size());
    k.size = mask.size();
    k.sections = plan.list.size;
    for (std::size_t i = 0; i < plan.list.size; ++i)
        k.at[i] = {static_cast<std::size_t>(plan.list.at[i].data() - mask.data()), plan.list.at[i].size()};
    k.layouts = plan.layouts;
    return plan;
}

std::string FormatDecimal(std::string_view mask, DecimalRec value, const FormatSettings& fs) {
    const MaskPlan plan = KeptPlanOf(mask);
    const auto& sections = plan.list.at;
    auto pick = [&](int i) { return i < static_cast<int>(plan.list.size) && !sections[i].empty() ? i : 0; };
    int section = pick(value.IsZero() ? 2 : value.negative ? 1 : 0);
    Layout layout = plan.layouts[static_cast<std::size_t>(section)];
    Round(value, layout);
    if (value.IsZero()) {  // rounded to zero: the zero section, never "-0"
        value.negative = false;
        if (section != pick(2)) {
            section = pick(2);
            layout = plan.layouts[static_cast<std::size_t>(section)];
        }
    }
    return Writer(layout, value, fs).Run(sections[section], value.negative && section == 0);
}

}  // namespace

std::string FormatFloat(std::string_view mask, double value) { return FormatFloat(mask, value, Settings()); }

std::string FormatFloat(std::string_view mask, double value, const FormatSettings& fs) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    if (mask.empty()) return FloatToStr(value, fs);
    // Below 10^15 the digits of a value with at most eight decimals (amounts, weights) are
    // taken without rendering the double: the same 15 digits (DecimalDigitsOf).
    return FormatDecimal(mask, std::fabs(value) < 1e15 ? DecimalDigitsOf(value) : detail::FromDouble(value, 15), fs);
}

std::string FormatCurr(std::string_view mask, Currency value) { return FormatCurr(mask, value, Settings()); }

std::string FormatCurr(std::string_view mask, Currency value, const FormatSettings& fs) {
    if (mask.empty()) return value.ToString(fs);
    const std::int64_t raw = value.Raw();
    const std::uint64_t magnitude = raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : raw;
    return FormatDecimal(mask, detail::FromScaled(magnitude, raw < 0, 4), fs);
}

}  // namespace core
