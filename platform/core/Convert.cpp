// Text <-> number and date conversions with the classic messages.
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace core {
namespace {

// Without the cast, bytes from 0x80 up (UTF-8 letters) could be negative and count as blanks. Tabs
// and other control characters do count.
bool Blank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view TrimView(std::string_view s) {
    while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
    return s;
}

[[noreturn]] void Invalid(std::string_view s, const char* what) {
    throw EConvertError("'" + std::string(s) + "' is not a valid " + what);
}

// Decimal or "$"/"0x" hex; `hexMax` is the widest hex pattern (wraps as classic).
bool ParseInteger(std::string_view s, std::int64_t lo, std::int64_t hi, std::uint64_t hexMax, std::int64_t& out) {
    while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
    bool negative = false;
    // The sign is taken off by hand so that it can stand before a hex prefix, as in "-$10". A
    // second sign fails below, because from_chars accepts none for an unsigned target.
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    if (!s.empty() && s.front() == '$') {
        base = 16;
        s.remove_prefix(1);
    } else if (s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    if (s.empty()) return false;
    std::uint64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
    // The whole rest must be digits of the base: "12a" and "12 " stop early and fail, so trailing
    // blanks are refused although leading ones were skipped.
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    if (base == 16) {
        // With the 32-bit limit "$FFFFFFFF" becomes -1 and "$100000000" is refused; the 64-bit
        // limit reads them as 4294967295 and 4294967296.
        if (magnitude > hexMax) return false;
        // A full-width hex pattern is a two's complement bit pattern.
        std::int64_t v = hexMax == std::numeric_limits<std::uint32_t>::max()
                             ? static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude))
                             : static_cast<std::int64_t>(magnitude);
        out = negative ? -v : v;
        return !(negative && v == std::numeric_limits<std::int64_t>::min());
    }
    // Negating the smallest int64 would overflow, so one is added before the negation and again
    // after it: lo = -2147483648 gives 2147483647 + 1.
    const std::uint64_t limit = negative ? static_cast<std::uint64_t>(-(lo + 1)) + 1 : static_cast<std::uint64_t>(hi);
    if (magnitude > limit) return false;
    // Subtracting in unsigned arithmetic turns a magnitude of 2^63 into the smallest int64 without
    // signed overflow.
    out = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

// [sign] digits [sep digits] [e [sign] digits], at least one mantissa digit.
// The power of ten of a plain decimal text's first significant digit ("1e400": 400,
// "0.001e-5": -8); far below zero when it has none.
long long Magnitude(const std::string& text) {
    long long magnitude = 0, decimals = 0;
    bool found = false, point = false;
    size_t i = 0;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        const char c = text[i];
        if (c == '.') {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') continue;
        // Zeros after the point count too, so "0.001" meets its first significant digit with
        // decimals at 3 and gets -3.
        if (point) ++decimals;
        if (!found) {
            if (c == '0') continue;
            found = true;
            magnitude = point ? -decimals : 0;
        } else if (!point) {
            ++magnitude;
        }
    }
    // Negative enough to read as an underflow, so a mantissa of zeros gives zero whatever its
    // exponent.
    if (!found) return std::numeric_limits<long long>::min() / 2;
    // strtoll saturates an exponent of many digits; bounded, the sum cannot overflow and
    // stays far past any double's range either way.
    constexpr long long kLimite = 1'000'000'000'000LL;
    if (i < text.size())
        magnitude += std::clamp(std::strtoll(text.c_str() + i + 1, nullptr, 10), -kLimite, kLimite);
    return magnitude;
}

// Rewrites the text with '.' as its point, because from_chars knows no other, and checks the
// grammar on the way. Blanks at both ends are allowed, thousands separators are not, and `out`
// changes only on success.
bool ParseFloat(std::string_view s, char decimalSeparator, double& out) {
    s = TrimView(s);
    std::string text;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) text += s[i++];
    int digits = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(s[i]))) {
            text += s[i];
            ++digits;
        } else if (s[i] == decimalSeparator && !point) {
            text += '.';
            point = true;
        } else {
            break;
        }
    }
    // Digits on one side of the point are enough: with a comma separator ",5" and "5," pass, ","
    // and "-" do not. Words such as "INF" fail here as well.
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        text += s[i++];
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) text += s[i++];
        const std::size_t expStart = i;
        for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) text += s[i];
        if (i == expStart) return false;
    }
    if (i != s.size()) return false;
    // from_chars rejects a leading '+', so it is stepped over; a '-' stays. text[0] exists because
    // at least one digit was found.
    const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
    double value = 0;
    const auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone either way: the text's own magnitude tells an
        // overflow (no number) from an underflow (zero).
        if (Magnitude(text) > 0) return false;
        // "1e-400" ends up here and yields 0, while "1e400" has just returned false.
        value = 0;
    } else if (ec != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    out = value;
    return true;
}

// ---- dates -----------------------------------------------------------------

class Scanner {
public:
    // Keeps a view, so the scanned text must outlive the scanner. The reading methods skip blanks
    // first, which makes "1 / 2 / 2024" scan like "1/2/2024".
    explicit Scanner(std::string_view s) : s_(s) {}

    void SkipBlanks() {
        while (pos_ < s_.size() && Blank(s_[pos_])) ++pos_;
    }
    bool AtEnd() {
        SkipBlanks();
        return pos_ == s_.size();
    }
    // A mismatch consumes nothing but blanks, so callers can probe for an optional separator and
    // carry on.
    bool Char(char c) {
        SkipBlanks();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // Digits as a number; `length` gets how many were read.
    bool Number(int& value, int& length) {
        SkipBlanks();
        value = 0;
        length = 0;
        while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
            // Nine digits fit an int (999999999); a tenth might not, so it fails the read.
            if (length == 9) return false;
            value = value * 10 + (s_[pos_++] - '0');
            ++length;
        }
        return length > 0;
    }
    // An AM/PM marker: 1 = am, 2 = pm, 0 = none.
    int AmPm(const FormatSettings& fs) {
        SkipBlanks();
        const std::string_view rest = s_.substr(pos_);
        auto match = [&](std::string_view word) {
            // An empty marker would match at any position, so it is passed over and the built-in
            // words decide.
            if (word.empty() || rest.size() < word.size()) return false;
            for (std::size_t k = 0; k < word.size(); ++k)
                if (std::tolower(static_cast<unsigned char>(rest[k])) !=
                    std::tolower(static_cast<unsigned char>(word[k])))
                    return false;
            pos_ += word.size();
            return true;
        };
        // Longer words come first: if "a" were tried before "am", the "m" would be left over and
        // the caller's AtEnd test would fail.
        const std::string_view words[][2] = {{fs.TimeAMString, fs.TimePMString}, {"am", "pm"}, {"a", "p"}};
        for (const auto& pair : words) {
            if (match(pair[0])) return 1;
            if (match(pair[1])) return 2;
        }
        return 0;
    }

private:
    std::string_view s_;
    std::size_t pos_ = 0;
};

enum class DateOrder { DMY, MDY, YMD };

// The first y, m or d decides, in upper or lower case: "yyyy-mm-dd" gives YMD, "MM/dd/yyyy" gives
// MDY. Later letters are not looked at, and a format with none of the three counts as DMY.
DateOrder OrderOf(std::string_view format) {
    for (char c : format) {
        switch (std::tolower(static_cast<unsigned char>(c))) {
            case 'y': return DateOrder::YMD;
            case 'm': return DateOrder::MDY;
            case 'd': return DateOrder::DMY;
            default: break;
        }
    }
    return DateOrder::DMY;
}

// Reads two or three numbers joined by the date separator and stops behind them, so that a time
// can follow. Whether the day exists is left to TryEncodeDate.
bool ScanDate(Scanner& in, const FormatSettings& fs, TDateTime& out) {
    int n[3] = {0, 0, 0}, len[3] = {0, 0, 0};
    if (!in.Number(n[0], len[0]) || !in.Char(fs.DateSeparator) || !in.Number(n[1], len[1])) return false;
    const bool hasYear = in.Char(fs.DateSeparator);
    if (hasYear && !in.Number(n[2], len[2])) return false;
    const DateOrder order = OrderOf(fs.ShortDateFormat);
    int y, m, d, yLen;
    if (!hasYear) {
        // Without a year, YMD reads "3/15" as MDY does: month 3, day 15.
        const bool dayFirst = order == DateOrder::DMY;
        d = dayFirst ? n[0] : n[1];
        m = dayFirst ? n[1] : n[0];
        // Date() goes through the installed clock, so a fixed clock fixes this year too. The
        // length of 4 keeps the century step below from touching it.
        y = YearOf(Date());
        yLen = 4;
    } else {
        static constexpr int kIndex[][3] = {{2, 1, 0}, {2, 0, 1}, {0, 1, 2}};  // y, m, d per order
        // The enum value picks the row, so DateOrder and kIndex must keep the same sequence. MDY
        // takes {2, 0, 1}: "12/31/2024" gives y = n[2], m = n[0], d = n[1].
        const auto& idx = kIndex[static_cast<int>(order)];
        y = n[idx[0]], m = n[idx[1]], d = n[idx[2]], yLen = len[idx[0]];
    }
    // The typed length decides, not the value: "0024" stays year 24, while "24" gets a century.
    // With a window of 50, 49 becomes 2049 and 50 becomes 1950.
    if (yLen <= 2) y += y < fs.TwoDigitYearWindow ? 2000 : 1900;
    return TryEncodeDate(y, m, d, out);
}

// Minutes, seconds and a fraction are optional, but each needs the one before it. Apart from the
// 12-hour test below, ranges are left to TryEncodeTime.
bool ScanTime(Scanner& in, const FormatSettings& fs, TDateTime& out) {
    int h = 0, n = 0, s = 0, ms = 0, len = 0;
    if (!in.Number(h, len)) return false;
    const bool hasMinutes = in.Char(fs.TimeSeparator);
    if (hasMinutes) {
        if (!in.Number(n, len)) return false;
        if (in.Char(fs.TimeSeparator)) {
            if (!in.Number(s, len)) return false;
            if (in.Char(fs.DecimalSeparator) || in.Char('.')) {
                if (!in.Number(ms, len)) return false;
                // Scales by the digits read, leading zeros included: "5" gives 500, "05" gives 50
                // and "123456" is cut to 123.
                for (; len < 3; ++len) ms *= 10;  // a fraction of the second
                for (; len > 3; --len) ms /= 10;
            }
        }
    }
    const int marker = in.AmPm(fs);
    // A bare "3" is no time, but "3 pm" is.
    if (!hasMinutes && marker == 0) return false;
    if (marker != 0) {
        if (h > 12) return false;
        // On the 12-hour clock 12 comes before 1: 12 am is hour 0, 12 pm stays 12 and 3 pm becomes
        // 15.
        if (marker == 1 && h == 12) h = 0;
        if (marker == 2 && h < 12) h += 12;
    }
    return TryEncodeTime(h, n, s, ms, out);
}

}  // namespace

// ---- to text -------------------------------------------------------------------

std::string IntToStr(std::int64_t value) { return std::to_string(value); }

std::string FloatToStr(double value) { return FloatToStr(value, Settings()); }

std::string FloatToStr(double value, const FormatSettings& fs) {
    // These names are for output: ParseFloat wants a digit and will not read them back.
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    // The record reads as 0.digits times ten to the exponent: 123.45 has digits "12345" and
    // exponent 3.
    const detail::DecimalRec r = detail::FromDouble(value, 15);
    if (r.IsZero()) return "0";
    std::string out = r.negative ? "-" : "";
    const int size = static_cast<int>(r.digits.size());
    // Fixed notation covers exponents -3 to 15: 0.00012 (digits "12", exponent -3) still prints in
    // full, 0.000012 turns into 1.2E-5. The printed exponent is one lower because one digit moves
    // in front of the point.
    if (r.exponent > 15 || r.exponent < -3) {  // 1E20, 1,5E-7
        out += r.digits[0];
        if (size > 1) out += fs.DecimalSeparator + r.digits.substr(1);
        return out + "E" + std::to_string(r.exponent - 1);
    }
    if (r.exponent <= 0) return out + "0" + fs.DecimalSeparator + std::string(-r.exponent, '0') + r.digits;
    // Digits "15" with exponent 4 lack two places and become "1500".
    if (size <= r.exponent) return out + r.digits + std::string(r.exponent - size, '0');
    return out + r.digits.substr(0, r.exponent) + fs.DecimalSeparator + r.digits.substr(r.exponent);
}

std::string CurrToStr(Currency value) { return value.ToString(); }
std::string CurrToStr(Currency value, const FormatSettings& fs) { return value.ToString(fs); }

std::string DateToStr(TDateTime dt) { return DateToStr(dt, Settings()); }
std::string DateToStr(TDateTime dt, const FormatSettings& fs) { return FormatDateTime("ddddd", dt, fs); }
std::string TimeToStr(TDateTime dt) { return TimeToStr(dt, Settings()); }
std::string TimeToStr(TDateTime dt, const FormatSettings& fs) { return FormatDateTime("tt", dt, fs); }
std::string DateTimeToStr(TDateTime dt) { return DateTimeToStr(dt, Settings()); }
std::string DateTimeToStr(TDateTime dt, const FormatSettings& fs) { return FormatDateTime("c", dt, fs); }

// ---- integers ------------------------------------------------------------------

bool TryStrToInt(std::string_view s, int& value) {
    std::int64_t v;
    if (!ParseInteger(s, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                      std::numeric_limits<std::uint32_t>::max(), v))
        return false;
    // Still needed after ParseInteger: "-$80000000" negates a wrapped hex pattern to 2147483648,
    // which is one too many for an int.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    value = static_cast<int>(v);
    return true;
}

bool TryStrToInt64(std::string_view s, std::int64_t& value) {
    return ParseInteger(s, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                        std::numeric_limits<std::uint64_t>::max(), value);
}

int StrToInt(std::string_view s) {
    int v;
    // Invalid does not return, so v has been set by the time it is returned.
    if (!TryStrToInt(s, v)) Invalid(s, "integer value");
    return v;
}

std::int64_t StrToInt64(std::string_view s) {
    std::int64_t v;
    if (!TryStrToInt64(s, v)) Invalid(s, "integer value");
    return v;
}

int StrToIntDef(std::string_view s, int fallback) {
    int v;
    return TryStrToInt(s, v) ? v : fallback;
}

std::int64_t StrToInt64Def(std::string_view s, std::int64_t fallback) {
    std::int64_t v;
    return TryStrToInt64(s, v) ? v : fallback;
}

// Also accepts a whole number written with a fraction of zeros: with a comma separator "12,00" and
// "12," give 12, while "12,50" and ",0" fail.
bool TryStrToWhole(std::string_view s, std::int64_t& value) {
    if (TryStrToInt64(s, value)) return true;
    const std::size_t separador = s.find(Settings().DecimalSeparator);
    if (separador == std::string_view::npos || separador == 0) return false;
    std::string_view resto = s.substr(separador + 1);
    while (!resto.empty() && std::isspace(static_cast<unsigned char>(resto.back()))) resto.remove_suffix(1);
    for (char c : resto)
        if (c != '0') return false;
    // The front part goes through the integer parser again, so its sign and hex rules hold here
    // too, and a blank before the separator is refused.
    return TryStrToInt64(s.substr(0, separador), value);
}

// ---- floats and currency ----------------------------------------------------------

bool TryStrToFloat(std::string_view s, double& value) { return TryStrToFloat(s, value, Settings()); }
bool TryStrToFloat(std::string_view s, double& value, const FormatSettings& fs) {
    return ParseFloat(s, fs.DecimalSeparator, value);
}
double StrToFloat(std::string_view s) { return StrToFloat(s, Settings()); }
double StrToFloat(std::string_view s, const FormatSettings& fs) {
    double v;
    if (!TryStrToFloat(s, v, fs)) Invalid(s, "floating point value");
    return v;
}
double StrToFloatDef(std::string_view s, double fallback) { return StrToFloatDef(s, fallback, Settings()); }
double StrToFloatDef(std::string_view s, double fallback, const FormatSettings& fs) {
    double v;
    return TryStrToFloat(s, v, fs) ? v : fallback;
}

bool TryStrToCurr(std::string_view s, Currency& value) { return TryStrToCurr(s, value, Settings()); }
bool TryStrToCurr(std::string_view s, Currency& value, const FormatSettings& fs) {
    // The text reaches the fixed-point parser without passing through a double, so no binary
    // rounding comes in between.
    return Currency::TryParse(s, fs.DecimalSeparator, value);
}
Currency StrToCurr(std::string_view s) { return StrToCurr(s, Settings()); }
Currency StrToCurr(std::string_view s, const FormatSettings& fs) {
    Currency v;
    if (!TryStrToCurr(s, v, fs)) Invalid(s, "floating point value");
    return v;
}
Currency StrToCurrDef(std::string_view s, Currency fallback) {
    Currency v;
    return TryStrToCurr(s, v) ? v : fallback;
}

// ---- dates and times ----------------------------------------------------------------

bool TryStrToDate(std::string_view s, TDateTime& value) { return TryStrToDate(s, value, Settings()); }
// AtEnd rejects leftovers, so a date followed by a time fails here. The result goes through a
// local, leaving `value` as it was on failure.
bool TryStrToDate(std::string_view s, TDateTime& value, const FormatSettings& fs) {
    Scanner in(s);
    TDateTime d;
    if (!ScanDate(in, fs, d) || !in.AtEnd()) return false;
    value = d;
    return true;
}

bool TryStrToTime(std::string_view s, TDateTime& value) { return TryStrToTime(s, value, Settings()); }
bool TryStrToTime(std::string_view s, TDateTime& value, const FormatSettings& fs) {
    Scanner in(s);
    TDateTime t;
    if (!ScanTime(in, fs, t) || !in.AtEnd()) return false;
    value = t;
    return true;
}

bool TryStrToDateTime(std::string_view s, TDateTime& value) { return TryStrToDateTime(s, value, Settings()); }
bool TryStrToDateTime(std::string_view s, TDateTime& value, const FormatSettings& fs) {
    Scanner in(s);
    // t starts at zero because a date alone skips ScanTime and means midnight.
    TDateTime d, t = 0;
    if (ScanDate(in, fs, d) && (in.AtEnd() || (ScanTime(in, fs, t) && in.AtEnd()))) {
        value = ComposeDateTime(d, t);
        return true;
    }
    // The retry starts again from the beginning of the text, as `in` has already moved: with '/'
    // between dates, "10:30" loses its 10 to ScanDate before the missing separator shows.
    return TryStrToTime(s, value, fs);  // a time alone is a date-time on day zero
}

TDateTime StrToDate(std::string_view s) { return StrToDate(s, Settings()); }
TDateTime StrToDate(std::string_view s, const FormatSettings& fs) {
    TDateTime v;
    if (!TryStrToDate(s, v, fs)) Invalid(s, "date");
    return v;
}
TDateTime StrToTime(std::string_view s) { return StrToTime(s, Settings()); }
TDateTime StrToTime(std::string_view s, const FormatSettings& fs) {
    TDateTime v;
    if (!TryStrToTime(s, v, fs)) Invalid(s, "time");
    return v;
}
TDateTime StrToDateTime(std::string_view s) { return StrToDateTime(s, Settings()); }
TDateTime StrToDateTime(std::string_view s, const FormatSettings& fs) {
    TDateTime v;
    if (!TryStrToDateTime(s, v, fs)) Invalid(s, "date and time");
    return v;
}
TDateTime StrToDateDef(std::string_view s, TDateTime fallback) {
    TDateTime v;
    return TryStrToDate(s, v) ? v : fallback;
}

}  // namespace core
