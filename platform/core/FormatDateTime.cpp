// FormatDateTime: the classic date/time masks with Portuguese names.
#include "platform/core/Format.h"

#include <cctype>

namespace core {
namespace {

struct Parts {
    int year, month, day, hour, minute, second, msec, dayOfWeek;
    bool midnight;
};

struct Context {
    const Parts& p;
    const FormatSettings& fs;
    std::string& out;
};

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool StartsNoCase(std::string_view s, std::size_t i, std::string_view token) {
    if (s.size() - i < token.size()) return false;
    for (std::size_t k = 0; k < token.size(); ++k)
        if (Lower(s[i + k]) != token[k]) return false;
    return true;
}

void Number(std::string& out, int value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
    out += digits;
}

void Append(Context& c, std::string_view mask, int depth);

// A letter token repeated `count` times; 12-hour clock when asked for.
using TokenFn = void (*)(Context&, int count, int depth, bool twelveHour);

void DayToken(Context& c, int n, int depth, bool) {
    switch (n) {
        case 1:
        case 2: Number(c.out, c.p.day, n); break;
        case 3: c.out += c.fs.ShortDayNames[c.p.dayOfWeek - 1]; break;
        case 4: c.out += c.fs.LongDayNames[c.p.dayOfWeek - 1]; break;
        case 5: Append(c, c.fs.ShortDateFormat, depth + 1); break;
        default: Append(c, c.fs.LongDateFormat, depth + 1); break;
    }
}

void MonthToken(Context& c, int n, int, bool) {
    if (n <= 2) Number(c.out, c.p.month, n);
    else c.out += (n == 3 ? c.fs.ShortMonthNames : c.fs.LongMonthNames)[c.p.month - 1];
}

void YearToken(Context& c, int n, int, bool) {
    if (n <= 2) Number(c.out, c.p.year % 100, 2);
    else Number(c.out, c.p.year, 4);
}

void HourToken(Context& c, int n, int, bool twelveHour) {
    int h = c.p.hour;
    if (twelveHour) h = h % 12 == 0 ? 12 : h % 12;
    Number(c.out, h, n >= 2 ? 2 : 1);
}

void MinuteToken(Context& c, int n, int, bool) { Number(c.out, c.p.minute, n >= 2 ? 2 : 1); }
void SecondToken(Context& c, int n, int, bool) { Number(c.out, c.p.second, n >= 2 ? 2 : 1); }
void MsecToken(Context& c, int n, int, bool) { Number(c.out, c.p.msec, n <= 2 ? 1 : 3); }

void TimeToken(Context& c, int n, int depth, bool) {
    Append(c, n == 1 ? c.fs.ShortTimeFormat : c.fs.LongTimeFormat, depth + 1);
}

void CombinedToken(Context& c, int, int depth, bool) {
    Append(c, c.fs.ShortDateFormat, depth + 1);
    if (!c.p.midnight) {
        c.out += ' ';
        Append(c, c.fs.LongTimeFormat, depth + 1);
    }
}

struct Token {
    char letter;
    TokenFn fn;
};

constexpr Token kTokens[] = {
    {'d', DayToken},    {'m', MonthToken}, {'y', YearToken}, {'h', HourToken},     {'n', MinuteToken},
    {'s', SecondToken}, {'z', MsecToken},  {'t', TimeToken}, {'c', CombinedToken},
};

TokenFn FindToken(char letter) {
    for (const auto& t : kTokens)
        if (t.letter == letter) return t.fn;
    return nullptr;
}

// The classic look-ahead: an am/pm marker before the next 'h' makes the hour 12-hour.
bool TwelveHourAhead(std::string_view s, std::size_t i) {
    char quote = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (Lower(c) == 'h') {
            return false;
        } else if (Lower(c) == 'a') {
            return StartsNoCase(s, i, "am/pm") || StartsNoCase(s, i, "a/p") || StartsNoCase(s, i, "ampm");
        }
    }
    return false;
}

// am/pm, a/p and ampm markers; returns the characters consumed (0 when none).
std::size_t AmPm(Context& c, std::string_view s, std::size_t i) {
    const bool pm = c.p.hour >= 12;
    if (StartsNoCase(s, i, "am/pm")) {
        c.out.append(s.substr(i + (pm ? 3 : 0), 2));  // keeps the mask's case
        return 5;
    }
    if (StartsNoCase(s, i, "a/p")) {
        c.out += s[i + (pm ? 2 : 0)];
        return 3;
    }
    if (StartsNoCase(s, i, "ampm")) {
        c.out += pm ? c.fs.TimePMString : c.fs.TimeAMString;
        return 4;
    }
    return 0;
}

void Append(Context& c, std::string_view s, int depth) {
    if (depth > 2) return;  // formats that name each other stop here, as classic
    char last = 0;
    for (std::size_t i = 0; i < s.size();) {
        const char ch = s[i];
        if (ch == '"' || ch == '\'') {
            const auto close = s.find(ch, i + 1);
            const auto end = close == std::string_view::npos ? s.size() : close;
            c.out.append(s.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        if (ch == '/' || ch == ':') {
            c.out += ch == '/' ? c.fs.DateSeparator : c.fs.TimeSeparator;
            ++i;
            continue;
        }
        char letter = Lower(ch);
        if (letter == 'a') {
            if (const std::size_t used = AmPm(c, s, i)) {
                i += used;
                last = 'a';
                continue;
            }
        }
        const TokenFn fn = FindToken(letter);
        if (!fn) {
            c.out += ch;
            if (std::isalpha(static_cast<unsigned char>(ch))) last = letter;
            ++i;
            continue;
        }
        int count = 0;
        while (i < s.size() && Lower(s[i]) == letter) ++i, ++count;
        if (letter == 'm' && last == 'h') letter = 'n';  // m after h is minutes
        const bool twelve = letter == 'h' && TwelveHourAhead(s, i);
        (letter == 'n' ? MinuteToken : fn)(c, count, depth, twelve);
        last = letter;
    }
}

}  // namespace

std::string FormatDateTime(std::string_view mask, TDateTime dt) { return FormatDateTime(mask, dt, Settings()); }

std::string FormatDateTime(std::string_view mask, TDateTime dt, const FormatSettings& fs) {
    Parts p{};
    DecodeDateTime(dt, p.year, p.month, p.day, p.hour, p.minute, p.second, p.msec);
    p.dayOfWeek = DayOfWeek(dt);
    p.midnight = p.hour == 0 && p.minute == 0 && p.second == 0 && p.msec == 0;
    std::string out;
    Context c{p, fs, out};
    Append(c, mask.empty() ? std::string_view("c") : mask, 0);
    return out;
}

}  // namespace core
