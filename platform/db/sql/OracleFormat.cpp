/*
 * Converts between Oracle-style text and the doubles that hold numbers and dates, a date being a
 * count of days with the time as its fraction. On the way out, a mask is first parsed into a
 * NumberModel or DateModel, and one writer then walks that model, so a caller can parse once and
 * format many values. On the way in, CharToDate and CharToNumber read the mask directly beside the
 * text. The date arithmetic at the end works on the same day numbers. Bad masks and bad input
 * raise Ora with an Oracle error number, and nothing here keeps state between calls beyond
 * constant tables.
 */
#include "platform/db/sql/OracleFormat.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/core/Text.h"
#include "platform/db/sql/Tokenizer.h"

namespace db::sql {

namespace {

// The noreturn mark matters to callers: TruncDate ends on a call to this with no return value
// after it.
[[noreturn]] void Fail(int code, const char* text) { throw Ora(code, text); }

// Decimal digits of |v| rounded to `places` decimals: integer and fraction parts,
// from the value's 15 significant digits, never a longer binary rendering.
void Digits(double v, int places, std::string& integer, std::string& fraction) {
    // The exponent counts the digits before the decimal point: 1234.5 is digits 12345 with
    // exponent 4. A value below 1 sets no position at or above zero, so its integer part stays
    // empty, which NumberToChar relies on.
    auto rec = core::DecimalDigitsOf(std::fabs(v));
    core::detail::RoundToDecimals(rec, places);
    integer.clear();
    fraction.assign(places, '0');
    const int size = static_cast<int>(rec.digits.size());
    for (int k = 0; k < size; ++k) {
        const int position = rec.exponent - 1 - k;  // 0: units, -1: first decimal
        if (position >= 0) {
            // The first digit has the highest position, so it fixes the length once. The zeros put
            // in then stand for places the record has no digits for: 1200, held as 12 with
            // exponent 4, starts as 0000 and ends as 1200.
            if (integer.empty()) integer.assign(position + 1, '0');
            integer[integer.size() - 1 - position] = rec.digits[k];
        } else if (-position <= places) {
            fraction[-position - 1] = rec.digits[k];
        }
    }
}

// Digits' answer without the digits' record, for a value that is a whole number of
// units, tenths, ... up to `places` decimals (an amount as stored): the first such
// scale is the one core::DecimalDigitsOf finds, and rounding it to `places` changes
// nothing. False for any other value, which takes Digits.
bool ScaledDigits(double v, int places, std::string& integer, std::string& fraction) {
    static constexpr double kScales[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    static constexpr std::uint64_t kUnits[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    const double magnitude = std::fabs(v);
    // The negated comparison also turns away NaN, which fails every comparison. More than 8 places
    // would run past the two tables, and zero is left to Digits.
    if (places > 8 || !(magnitude < 1e15) || magnitude == 0) return false;
    for (int s = 0; s <= places; ++s) {
        const double m = magnitude * kScales[s];
        if (m >= 1e15) return false;
        const double r = std::round(m);
        // Dividing back is the test, not whether the product is whole: 0.29 * 100 gives
        // 28.999999999999996, which rounds to 29, and 29 / 100 is again exactly the double 0.29.
        if (r / kScales[s] != magnitude) continue;
        const auto whole = static_cast<std::uint64_t>(r);
        const std::uint64_t units = whole / kUnits[s];
        // Brings the remainder from scale s to the full number of places: 1234.5 at two places
        // matches at s = 1 with whole 12345, giving units 1234 and rest 5 * 10 = 50.
        std::uint64_t rest = (whole % kUnits[s]) * kUnits[places - s];
        integer.clear();
        if (units) {
            char buf[24];
            auto end = std::to_chars(buf, buf + sizeof buf, units).ptr;
            integer.assign(buf, end);
        }
        fraction.assign(places, '0');
        // Fills from the right over zeros already there, so the loop can stop once rest is used
        // up: 0.05 has rest 5 and leaves "05".
        for (int k = places - 1; k >= 0 && rest; --k, rest /= 10) fraction[k] = static_cast<char>('0' + rest % 10);
        return true;
    }
    return false;
}

}  // namespace

// Upper-cases ASCII in place. The first byte outside ASCII hands the whole original mask to
// core::UpperCase instead, so the part already changed in the copy is dropped.
std::string UpperMask(std::string_view mask) {
    std::string out(mask);
    for (char& c : out) {
        if (static_cast<unsigned char>(c) >= 0x80) return core::UpperCase(mask);
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

// Only a zero directly before the separator is removed, so "-0,5" becomes "-,5" while a plain "0"
// stays as it is.
std::string NumberToText(double v, const NlsSettings& nls) {
    std::string s = core::DecimalText(v, nls.decimalSeparator);
    // Oracle writes no leading zero: 0.5 is ",5".
    if (s.size() > 1 && s[0] == '0' && s[1] == nls.decimalSeparator) s.erase(0, 1);
    else if (s.size() > 2 && s[0] == '-' && s[1] == '0' && s[2] == nls.decimalSeparator) s.erase(1, 1);
    return s;
}

// Checks the mask and splits it at its first D or point. "FM999G990D00" sets fm and leaves
// "999G990D00", with dec 7, integer pattern "999G990", fraction pattern "00", 6 slots and
// firstZero 6. Without a decimal character dec is npos and the whole mask is the integer pattern.
// A second decimal character lands in the fraction pattern and is refused there.
NumberModel ParseNumberModel(std::string_view maskIn) {
    NumberModel m;
    m.mask = UpperMask(maskIn);
    if (m.mask.rfind("FM", 0) == 0) {
        m.fm = true;
        m.mask.erase(0, 2);
    }
    m.dec = m.mask.find_first_of("D.");
    m.intPat = m.mask.substr(0, m.dec);
    m.fracPat = m.dec == std::string::npos ? "" : m.mask.substr(m.dec + 1);
    for (char c : m.intPat)
        if (c != '9' && c != '0' && c != 'G' && c != ',') Fail(1481, "invalid number format model");
    for (char c : m.fracPat)
        if (c != '9' && c != '0') Fail(1481, "invalid number format model");
    // Counts digit positions only. Group separators take room in the output but hold no digit, so
    // they must not count towards what fits.
    for (char c : m.intPat) m.slots += (c == '9' || c == '0');
    m.firstZero = m.intPat.find('0');
    return m;
}

std::string NumberToChar(double value, std::string_view mask, const NlsSettings& nls) {
    return NumberToChar(value, ParseNumberModel(mask), nls);
}

std::string NumberToChar(double value, const NumberModel& model, const NlsSettings& nls) {
    std::string out;
    NumberToChar(value, model, nls, out);
    return out;
}

// Replaces what out held, unlike AppendDateToChar, which adds to it. With comma as decimal and
// point as group separator, 1234.5 under "999G990D00" fills the integer pattern as "  1.234",
// takes ",50" after it and one blank in front for the sign: "   1.234,50".
void NumberToChar(double value, const NumberModel& model, const NlsSettings& nls, std::string& out) {
    const std::string& mask = model.mask;
    const bool fm = model.fm;
    const size_t dec = model.dec;
    const std::string& intPat = model.intPat;
    const std::string& fracPat = model.fracPat;
    int places = static_cast<int>(fracPat.size());
    std::string integer, fraction;
    if (!ScaledDigits(value, places, integer, fraction)) Digits(value, places, integer, fraction);
    // The sign is decided on the rounded digits, so -0.001 at two places is written without a
    // minus.
    bool negative = value < 0 && (!integer.empty() || fraction.find_first_not_of('0') != std::string::npos);
    const int slots = model.slots;
    const size_t firstZero = model.firstZero;
    // Zero with no decimals still shows one digit.
    if (integer.empty() && places == 0) integer.push_back('0');
    // This test comes after rounding, which can add a digit: 9.6 under "9" rounds to 10 and gives
    // "##". The length is the mask's plus one for the sign, with FM not counted.
    if (static_cast<int>(integer.size()) > slots) {
        out.assign(mask.size() + 1, '#');
        return;
    }
    // The integer part is written from its last position to its first, in place.
    out.assign(intPat.size(), ' ');
    int digit = static_cast<int>(integer.size()) - 1;
    for (int p = static_cast<int>(intPat.size()) - 1; p >= 0; --p) {
        char c = intPat[p];
        // From the first 0 of the mask rightwards, positions without a digit are written as zeros;
        // to the left of it they stay blank.
        bool forced = firstZero != std::string::npos && static_cast<size_t>(p) >= firstZero;
        if (c == '9' || c == '0') {
            if (digit >= 0) out[p] = integer[digit--];
            else if (forced) out[p] = '0';
        } else {
            // A separator is written only if a digit or a forced zero stands somewhere to its
            // left. Otherwise it stays blank, so 12 under "9G999" does not start with a separator.
            bool more = digit >= 0 || (firstZero != std::string::npos && static_cast<size_t>(p) > firstZero);
            if (more) out[p] = c == 'G' ? nls.groupSeparator : ',';
        }
    }
    if (dec != std::string::npos) {
        // D follows the session's separator, while a point in the mask is always a point.
        out += mask[dec] == 'D' ? nls.decimalSeparator : '.';
        size_t n = fraction.size();
        // FM drops the zeros of trailing 9 positions.
        if (fm)
            while (n > 0 && fracPat[n - 1] == '9' && fraction[n - 1] == '0') --n;
        // The separator has already been added, so it stays even when FM drops every decimal: 5
        // under "FM9D99" is "5,".
        out.append(fraction, 0, n);
    }
    size_t lead = out.find_first_not_of(' ');
    if (lead == std::string::npos) lead = out.size();
    // The minus takes the blank just before the first character written. If the number fills the
    // pattern there is no such blank, and the string grows by one instead.
    if (negative) {
        if (lead == 0) out.insert(out.begin(), '-');
        else out[lead - 1] = '-';
    }
    if (fm) {
        size_t l = out.find_first_not_of(' ');
        if (l == std::string::npos) out.clear();
        else out.erase(0, l);
        return;
    }
    // Keeps the width at the mask's plus one. A negative number that filled the pattern has
    // already grown for its minus, so -5 under "9" is "-5" and 5 is " 5".
    if (!negative || lead != 0) out.insert(out.begin(), ' ');
}

namespace {

// These names are UTF-8, and their accented letters take two bytes each, the first being 0xC3.
// Cased and the abbreviation code in AppendDateToChar depend on that, and on the names being in
// upper case.
const char* kMonthsPt[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                           "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
const char* kMonthsEn[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                           "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
// Sunday comes first because core::DayOfWeek counts from 1 at Sunday; each lookup subtracts one.
const char* kDaysPt[] = {"DOMINGO",      "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA",
                         "QUINTA-FEIRA", "SEXTA-FEIRA",   "SÁBADO"};
const char* kDaysEn[] = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};

// Called for every date turned into text: no copy of the language name.
bool ContainsWord(std::string_view text, std::string_view upperWord) {
    // Adding to i rather than subtracting the lengths keeps the unsigned arithmetic from wrapping
    // when the text is shorter than the word. The word may stand anywhere, even inside a longer
    // one.
    for (size_t i = 0; i + upperWord.size() <= text.size(); ++i)
        if (core::SameText(text.substr(i, upperWord.size()), upperWord)) return true;
    return false;
}

// Any language that names neither word, an empty one included, gets the Portuguese names.
bool English(std::string_view language) {
    return ContainsWord(language, "AMERICAN") || ContainsWord(language, "ENGLISH");
}

// Counts the bytes that do not continue a character: "MARÇO" is six bytes but five characters.
size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Upper-case name in the case the mask element is written: MONTH, Month, month.
std::string Cased(std::string upper, std::string_view element) {
    // Two leading capitals keep the name as it is, one gives a capital and then lower case, none
    // gives all lower case. The element must not be empty, since its first character is read
    // unconditionally.
    bool allUpper = std::isupper(static_cast<unsigned char>(element[0])) && element.size() > 1 &&
                    std::isupper(static_cast<unsigned char>(element[1]));
    bool capital = std::isupper(static_cast<unsigned char>(element[0]));
    if (allUpper) return upper;
    // Lower-casing ASCII and the two-byte Latin-1 letters used in the names.
    std::string out;
    for (size_t i = 0; i < upper.size(); ++i) {
        unsigned char c = upper[i];
        if (c == 0xC3 && i + 1 < upper.size()) {
            out += static_cast<char>(c);
            unsigned char d = upper[++i];
            // Setting bit 0x20 of the second byte lower-cases these letters: Ç is C3 87 and ç is
            // C3 A7. After the increment, i is 1 only if the accented letter opens the name, the
            // one place where it may stay a capital.
            out += static_cast<char>((i == 1 && capital) ? d : (d | 0x20));
            continue;
        }
        out += static_cast<char>((i == 0 && capital) ? c : std::tolower(c));
    }
    return out;
}

struct Element {
    const char* name;
};
// Longest first, so "HH24" wins over "HH" and "MONTH" over "MON"/"MM".
const char* kElements[] = {"YYYY", "RRRR", "HH24", "HH12", "MONTH", "MON", "DAY", "DDD", "DY", "YY", "RR",
                           "MM",   "DD",   "HH",   "MI",   "SS",    "AM",  "PM",  "FM",  "Q",  "D",  "Y"};

// Read for every character of a mask on every row: the elements are ASCII upper
// case, so a letter matches when it equals the element's or its lower case.
const char* MatchElement(std::string_view mask, size_t i) {
    // The first entry that matches wins, so a new element must go before any shorter one it starts
    // with. Digits already have bit 0x20 set, so the lower-case test changes nothing for them. The
    // pointer returned is the table's own literal, which a DateModel can keep after the mask is
    // gone.
    for (const char* e : kElements) {
        size_t n = 0;
        while (e[n] && i + n < mask.size() && (mask[i + n] == e[n] || mask[i + n] == (e[n] | 0x20))) ++n;
        if (!e[n]) return e;
    }
    return nullptr;
}

std::string Pad(int v, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*d", width, v);
    return buf;
}

// v zero-padded to width (no padding with width 0) appended to out; the date
// elements' numbers are never negative but for years before 1, which take Pad's way.
void AppendNumber(std::string& out, int v, int width) {
    // In Pad the sign counts towards the width: -5 at width 4 is "-005".
    if (v < 0) {
        out += width ? Pad(v, width) : std::to_string(v);
        return;
    }
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    (void)ec;
    for (int n = static_cast<int>(end - buf); n < width; ++n) out += '0';
    out.append(buf, end);
}

// What DateToChar writes for an element, decided once when the mask is read.
DateModel::Kind KindOf(std::string_view el) {
    using K = DateModel::Kind;
    // Each name in kElements needs an entry here. One left out would fall through to Text, and
    // AppendDateToChar writes nothing for an element of that kind. RRRR shares YYYY's kind because
    // the two differ only when text is read.
    static const std::pair<const char*, K> kinds[] = {
        {"FM", K::Fm},         {"YYYY", K::Year4},    {"RRRR", K::Year4},      {"YY", K::Year2},
        {"RR", K::Year2},      {"Y", K::Year1},       {"MM", K::Month},        {"DD", K::Day},
        {"DDD", K::DayOfYear}, {"HH24", K::Hour24},   {"HH", K::Hour12},       {"HH12", K::Hour12},
        {"MI", K::Minute},     {"SS", K::Second},     {"AM", K::Meridian},     {"PM", K::Meridian},
        {"Q", K::Quarter},     {"D", K::DayOfWeek},   {"MONTH", K::MonthName}, {"MON", K::MonthAbbrev},
        {"DAY", K::DayName},   {"DY", K::DayAbbrev}};
    for (const auto& [name, kind] : kinds)
        if (el == name) return kind;
    return K::Text;
}

}  // namespace

// Cuts the mask into elements and literals. A literal has a null element, and "DD/MM/YYYY" gives
// five items: DD, "/", MM, "/", YYYY.
DateModel ParseDateModel(std::string_view mask) {
    DateModel m;
    for (size_t i = 0; i < mask.size();) {
        if (mask[i] == '"') {
            size_t e = mask.find('"', i + 1);
            if (e == std::string_view::npos) Fail(1861, "literal does not match format string");
            m.items.push_back({nullptr, std::string(mask.substr(i + 1, e - i - 1))});
            i = e + 1;
            continue;
        }
        const char* e = MatchElement(mask, i);
        if (!e) {
            char c = mask[i];
            if (std::isalnum(static_cast<unsigned char>(c))) Fail(1821, "date format not recognized");
            // Punctuation joins the literal before it, quoted ones included, so a run of it
            // becomes one item.
            if (!m.items.empty() && !m.items.back().element) m.items.back().text += c;
            else m.items.push_back({nullptr, std::string(1, c)});
            ++i;
            continue;
        }
        size_t n = std::char_traits<char>::length(e);
        // The text is kept as the mask wrote it, since Cased takes the letter case of a month's or
        // day's name from it.
        m.items.push_back({e, std::string(mask.substr(i, n)), KindOf(e)});
        i += n;
    }
    return m;
}

std::string DateToChar(double day, std::string_view mask, const NlsSettings& nls, std::string_view language) {
    if (mask.empty()) mask = nls.dateFormat;
    return DateToChar(day, ParseDateModel(mask), nls, language);
}

std::string DateToChar(double day, const DateModel& model, const NlsSettings& nls, std::string_view language) {
    std::string out;
    AppendDateToChar(out, day, model, nls, language);
    return out;
}

void AppendDateToChar(std::string& out, double day, const DateModel& model, const NlsSettings& nls,
                      std::string_view language) {
    if (language.empty()) language = nls.dateLanguage;
    // Only a month's or a day's name asks which language: the test reads the name's words.
    int english = -1;
    auto en = [&] {
        if (english < 0) english = English(language);
        return english == 1;
    };
    int y, mo, d, h, mi, s, ms;
    // Oracle DATE has whole seconds.
    double rounded = std::floor(day * 86400.0 + 0.5) / 86400.0;
    // Decoding the rounded value lets the carry reach every field: 23:59:59.6 is written as
    // 00:00:00 of the next day. The day of the year and the weekday below use the same value for
    // that reason.
    core::DecodeDateTime(rounded, y, mo, d, h, mi, s, ms);
    bool fm = false;
    for (const auto& item : model.items) {
        if (!item.element) {
            out += item.text;
            continue;
        }
        std::string_view written = item.text;
        auto num = [&](int v, int width) { AppendNumber(out, v, fm ? 0 : width); };
        using K = DateModel::Kind;
        switch (item.kind) {
            // FM is a switch: it acts on the items after it, and a second FM brings the padding
            // back.
            case K::Fm: fm = !fm; break;
            case K::Year4: num(y, 4); break;
            // The two-digit year skips num, so it keeps its leading zero even under FM.
            case K::Year2: AppendNumber(out, y % 100, 2); break;
            case K::Year1: AppendNumber(out, y % 10, 0); break;
            case K::Month: num(mo, 2); break;
            case K::Day: num(d, 2); break;
            case K::DayOfYear: {
                // The day number of 1 January is taken away and one added, so 1 February gives 31
                // + 1 = 32.
                int doy = static_cast<int>(std::floor(rounded) - core::EncodeDate(y, 1, 1)) + 1;
                num(doy, 3);
                break;
            }
            case K::Hour24: num(h, 2); break;
            // Midnight and noon both show as 12, and 13 shows as 1.
            case K::Hour12: num(h % 12 == 0 ? 12 : h % 12, 2); break;
            case K::Minute: num(mi, 2); break;
            case K::Second: num(s, 2); break;
            // The hour decides, whichever of AM and PM the mask wrote.
            case K::Meridian: out += h < 12 ? "AM" : "PM"; break;
            case K::Quarter: out += std::to_string((mo - 1) / 3 + 1); break;
            case K::DayOfWeek: out += std::to_string(core::DayOfWeek(rounded)); break;
            case K::MonthName:
            case K::MonthAbbrev: {
                std::string name = en() ? kMonthsEn[mo - 1] : kMonthsPt[mo - 1];
                if (item.kind == K::MonthAbbrev) {
                    // First three letters (bytes of the accented "MARÇO" kept whole).
                    size_t n = 0, chars = 0;
                    while (n < name.size() && chars < 3) {
                        n += (static_cast<unsigned char>(name[n]) >= 0xC0) ? 2 : 1;
                        ++chars;
                    }
                    name = name.substr(0, n);
                } else if (!fm) {
                    // Nine is the length of the longest month names, FEVEREIRO and SEPTEMBER. The
                    // count is in characters, so "MARÇO" gets four blanks although it is six bytes
                    // long.
                    size_t width = 9;
                    while (Utf8Length(name) < width) name += ' ';
                }
                out += Cased(name, written);
                break;
            }
            case K::DayName:
            case K::DayAbbrev: {
                int dow = core::DayOfWeek(rounded) - 1;
                std::string name = en() ? kDaysEn[dow] : kDaysPt[dow];
                if (item.kind == K::DayAbbrev) name = name.substr(0, 3);
                out += Cased(name, written);
                break;
            }
            case K::Text: break;
        }
    }
}

// Walks the mask with i and the text with p, gathers the fields, and checks them only at the end,
// when all are known. Raises an Oracle error on the first mismatch.
double CharToDate(std::string_view text, std::string_view mask, const NlsSettings& nls, double now) {
    bool defaulted = mask.empty();
    if (defaulted) mask = nls.dateFormat;
    int cy, cm, cd;
    core::DecodeDate(now, cy, cm, cd);
    // What the text leaves out keeps these values: "15/03" under "DD/MM/YYYY" takes the year of
    // now, and a month alone means its first day at midnight.
    int y = cy, mo = cm, d = 1, h = 0, mi = 0, s = 0;
    bool pm = false, twelve = false;
    size_t p = 0;
    auto skipBlanks = [&] {
        while (p < text.size() && text[p] == ' ') ++p;
    };
    // Reads at most maxDigits digits and stops early at anything else, so both "5/3/2024" and the
    // unseparated "15032024" can be read.
    auto number = [&](size_t maxDigits) -> int {
        skipBlanks();
        size_t start = p;
        bool neg = false;
        if (p < text.size() && (text[p] == '-' || text[p] == '+')) neg = text[p++] == '-';
        while (p < text.size() && p - start < maxDigits + neg && std::isdigit(static_cast<unsigned char>(text[p]))) ++p;
        if (p == start) Fail(1858, "a non-numeric character was found where a numeric was expected");
        int v = std::atoi(std::string(text.substr(start, p - start)).c_str());
        return neg ? -v : v;
    };
    size_t i = 0;
    for (; i < mask.size();) {
        skipBlanks();
        if (p >= text.size()) break;  // Oracle lets trailing elements go missing
        if (mask[i] == '"') {
            size_t e = mask.find('"', i + 1);
            // Unclosed, as TO_CHAR refuses it: its length would wrap the text's position.
            if (e == std::string_view::npos) Fail(1861, "literal does not match format string");
            // Quoted text must match exactly, letter case and blanks included.
            size_t n = e - i - 1;
            if (text.substr(p, n) != mask.substr(i + 1, n)) Fail(1861, "literal does not match format string");
            p += n;
            i = e + 1;
            continue;
        }
        const char* e = MatchElement(mask, i);
        if (!e) {
            char c = mask[i++];
            // A blank in the mask asks for nothing, since blanks in the text are skipped at the
            // top of each round. Punctuation may be missing from the text too: "15032024" fits
            // "DD/MM/YYYY", as nothing is consumed when a digit stands there.
            if (c == ' ') continue;
            // Any punctuation in the text matches punctuation in the mask.
            if (p < text.size() && !std::isalnum(static_cast<unsigned char>(text[p]))) ++p;
            else if (std::isalnum(static_cast<unsigned char>(c))) Fail(1821, "date format not recognized");
            continue;
        }
        std::string el = e;
        i += el.size();
        if (el == "FM") continue;
        if (el == "YYYY" || el == "RRRR") {
            size_t start = p;
            y = number(4);
            // One or two digits under RRRR get a fixed century, whatever the current year: 49 is
            // 2049 and 50 is 1950.
            if (el == "RRRR" && p - start <= 2) y += y < 50 ? 2000 : 1900;
        } else if (el == "YY") {
            y = cy / 100 * 100 + number(2);
        } else if (el == "RR") {
            int v = number(2);
            // RR picks the century from the half the current year lies in. In 2024, 49 is 2049 and
            // 50 is 1950; in 2060, 10 is 2110 and 70 is 2070.
            int century = cy / 100 * 100;
            int cyy = cy % 100;
            if (v < 50) y = cyy < 50 ? century + v : century + 100 + v;
            else y = cyy < 50 ? century - 100 + v : century + v;
        } else if (el == "MM") mo = number(2);
        else if (el == "DD") d = number(2);
        else if (el == "HH24") h = number(2);
        else if (el == "HH" || el == "HH12") {
            h = number(2);
            // The conversion waits until the whole mask is read, because AM or PM may come before
            // or after the hour.
            twelve = true;
        } else if (el == "MI") mi = number(2);
        else if (el == "SS") s = number(2);
        else if (el == "AM" || el == "PM") {
            pm = core::SameText(text.substr(p, 2), "PM");
            p += 2;
        } else if (el == "MON" || el == "MONTH") {
            bool found = false;
            // Names in both languages are tried whatever the session's language is. MON compares
            // three bytes and moves past those, while MONTH needs the full name.
            for (int m = 0; m < 12 && !found; ++m)
                for (const char* name : {kMonthsPt[m], kMonthsEn[m]}) {
                    std::string n = name;
                    size_t len = el == "MON" ? 3 : n.size();
                    if (core::SameText(text.substr(p, len), n.substr(0, len))) {
                        mo = m + 1;
                        p += len;
                        found = true;
                        break;
                    }
                }
            if (!found) Fail(1843, "not a valid month");
        } else {
            // DAY, DY, DDD, D, Q and Y end here: MatchElement knows them, but they are only for
            // writing dates.
            Fail(1821, "date format not recognized");
        }
    }
    skipBlanks();
    // Text is left over. The retry below passes a mask that is not empty, so defaulted is false
    // the second time and it cannot recurse again. With a session format of "DD/MM/YYYY",
    // "15/03/2024 10:20:00" is read this way.
    if (p < text.size()) {
        // A date-time text given where the session format has only the date.
        if (defaulted && mask.find("HH") == std::string_view::npos)
            return CharToDate(text, std::string(mask) + " HH24:MI:SS", nls, now);
        Fail(1830, "date format picture ends before converting entire input string");
    }
    if (twelve) {
        // The range is checked before the modulo, which would otherwise turn 13 into 1. Then 12 AM
        // becomes 0 and 12 PM stays 12.
        if (h < 1 || h > 12) Fail(1849, "hour must be between 1 and 12");
        h = h % 12 + (pm ? 12 : 0);
    }
    // Month and year are checked before the day, because DaysInAMonth below is asked with both.
    if (mo < 1 || mo > 12) Fail(1843, "not a valid month");
    if (y < 1 || y > 9999) Fail(1841, "(full) year must be between -4713 and +9999, and not be 0");
    // A day no month has (0, 32) is ORA-01847; one this month lacks (31/04, 29/02/2023) ORA-01839.
    if (d < 1 || d > 31) Fail(1847, "day of month must be between 1 and last day of month");
    if (d > core::DaysInAMonth(y, mo)) Fail(1839, "date not valid for month specified");
    if (h < 0 || h > 23) Fail(1850, "hour must be between 0 and 23");
    if (mi < 0 || mi > 59) Fail(1851, "minutes must be between 0 and 59");
    if (s < 0 || s > 59) Fail(1852, "seconds must be between 0 and 59");
    double date = core::EncodeDate(y, mo, d);
    double time = (h * 3600 + mi * 60 + s) / 86400.0;
    return date >= 0 ? date + time : date - time;
}

// Rewrites the text into the form strtod reads, with no group separators and a point for the
// decimals, then holds it against the mask's places. With comma as decimal and point as group
// separator, "1.234,5" under "9G999D9" becomes "1234.5".
double CharToNumber(std::string_view textIn, std::string_view maskIn, const NlsSettings& nls) {
    std::string text;
    char decimal = nls.decimalSeparator;
    // Zero means that no grouping is allowed: without G or a comma in the mask, a group separator
    // in the text is refused.
    char group = 0;
    if (!maskIn.empty()) {
        std::string mask = core::UpperCase(maskIn);
        if (mask.find('.') != std::string::npos) decimal = '.';
        if (mask.find(',') != std::string::npos) group = ',';
        if (mask.find('G') != std::string::npos) group = nls.groupSeparator;
    }
    size_t a = textIn.find_first_not_of(' '), b = textIn.find_last_not_of(' ');
    if (a == std::string_view::npos) Fail(1722, "invalid number");
    for (size_t i = a; i <= b; ++i) {
        char c = textIn[i];
        if (group && c == group) continue;
        if (c == decimal) text += '.';
        else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == 'e' || c == 'E') text += c;
        else Fail(1722, "invalid number");
    }
    // A model of digits holds no more digits than it has places, before and after its
    // decimal character: TO_NUMBER('12345,6', '999D9') is ORA-01722.
    if (!maskIn.empty()) {
        std::string m = UpperMask(maskIn);
        if (m.rfind("FM", 0) == 0) m.erase(0, 2);
        // The places are counted only if the mask is made of digits, separators and decimal
        // characters; one with anything else in it skips this check.
        if (!m.empty() && m.find_first_not_of("90GD,.") == std::string::npos) {
            size_t d = m.find_first_of("D.");
            auto places = [](std::string_view part) {
                return static_cast<size_t>(std::count_if(part.begin(), part.end(), [](char c) { return c == '9' || c == '0'; }));
            };
            std::string_view mv(m), digits(text);
            // The sign takes no place of the mask, so it is removed before counting.
            size_t sign = digits.find_first_not_of("+-");
            if (sign != std::string_view::npos) digits.remove_prefix(sign);
            size_t point = digits.find('.');
            size_t before = point == std::string_view::npos ? digits.size() : point;
            size_t after = point == std::string_view::npos ? 0 : digits.size() - point - 1;
            if (before > places(mv.substr(0, d)) || after > (d == std::string::npos ? 0 : places(mv.substr(d + 1))))
                Fail(1722, "invalid number");
        }
    }
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // The filter above lets signs and exponent letters through at any position. Text such as "1-2"
    // or "1e" is caught here, as strtod stops before the end.
    if (text.empty() || *end != '\0') Fail(1722, "invalid number");
    return v;
}

// Accepts blanks around an optional sign and digits, within the range of a signed 64-bit integer.
// When it returns false, out is left untouched.
bool WholeNumberText(std::string_view text, std::int64_t& out) {
    size_t a = text.find_first_not_of(' '), b = text.find_last_not_of(' ');
    if (a == std::string_view::npos) return false;
    std::string_view t = text.substr(a, b - a + 1);
    bool negative = t[0] == '-';
    if (t[0] == '-' || t[0] == '+') t.remove_prefix(1);
    if (t.empty() || t.find_first_not_of("0123456789") != std::string_view::npos) return false;
    std::uint64_t magnitude = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), magnitude);
    if (ec != std::errc() || end != t.data() + t.size()) return false;
    // The negative side reaches one further, to 2^63. Negating as unsigned and converting
    // afterwards gives the lowest value without a signed overflow.
    const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
    if (magnitude > limit) return false;
    out = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

double TruncDate(double day, std::string_view unitIn, bool round) {
    std::string unit = core::UpperCase(unitIn);
    int y, mo, d, h, mi, s, ms;
    core::DecodeDateTime(day, y, mo, d, h, mi, s, ms);
    if (unit.empty() || unit == "DD" || unit == "DDD" || unit == "J") {
        double base = std::floor(day);
        // Noon is the turning point: a fraction of 0.5 already rounds to the next day.
        return round && day - base >= 0.5 ? base + 1 : base;
    }
    if (unit == "MM" || unit == "MON" || unit == "MONTH" || unit == "RM") {
        double start = core::EncodeDate(y, mo, 1);
        // Rounding goes up from the 16th whatever the month's length, and for years from July.
        if (round && d >= 16) return AddMonths(start, 1);
        return start;
    }
    if (unit == "YYYY" || unit == "YEAR" || unit == "YY" || unit == "Y" || unit == "RRRR" || unit == "RR") {
        if (round && mo >= 7) return core::EncodeDate(y + 1, 1, 1);
        return core::EncodeDate(y, 1, 1);
    }
    // Integer division finds the quarter's first month: August gives 7 / 3 * 3 + 1 = 7.
    if (unit == "Q") return core::EncodeDate(y, (mo - 1) / 3 * 3 + 1, 1);
    if (unit == "HH" || unit == "HH24") return std::floor(day) + h / 24.0 + ((round && mi >= 30) ? 1 / 24.0 : 0);
    if (unit == "MI") return std::floor(day) + (h * 60 + mi) / 1440.0;
    // Goes back to the Sunday that starts the week; a Sunday stays where it is.
    if (unit == "D" || unit == "DY" || unit == "DAY") return std::floor(day) - (core::DayOfWeek(day) - 1);
    Fail(1898, "too many precision specifiers");
}

double NextDay(double day, std::string_view name, const NlsSettings& nls) {
    // The name's abbreviation (its first three letters) decides; what follows is ignored.
    std::string n = core::UpperCase(std::string(name));
    // For a name of blanks the search gives npos, which erases everything; the empty string
    // matches no day and ends in ORA-01846.
    n.erase(0, n.find_first_not_of(' '));
    bool english = English(nls.dateLanguage);
    const char** days = english ? kDaysEn : kDaysPt;
    for (int d = 0; d < 7; ++d) {
        std::string abbrev(days[d]);
        abbrev.resize(abbrev.compare(0, 3, "SÁB") == 0 ? 4 : 3);  // Á is two bytes
        // The unaccented "SAB" is taken as well when the names are Portuguese.
        if (n.rfind(abbrev, 0) == 0 || (!english && d == 6 && n.rfind("SAB", 0) == 0)) {
            // The result is always later than day: from a Wednesday, Monday is (1 - 3 + 7) % 7 = 5
            // days ahead, and Wednesday itself is 7. Whole days are added, so the time of day is
            // kept.
            int ahead = (d - (core::DayOfWeek(day) - 1) + 7) % 7;
            return day + (ahead == 0 ? 7 : ahead);
        }
    }
    throw Ora(1846, "not a valid day of the week");
}

// The fraction added back keeps the time of day, as in AddMonths.
double LastDay(double day) {
    int y, mo, d;
    core::DecodeDate(day, y, mo, d);
    return core::EncodeDate(y, mo, core::DaysInAMonth(y, mo)) + (day - std::floor(day));
}

double AddMonths(double day, int months) {
    int y, mo, d;
    core::DecodeDate(day, y, mo, d);
    // The last day of a month maps to the last day of the target month, so 28 February 2023 plus
    // one month is 31 March. Other days are only cut to fit: 30 January 2023 plus one is 28
    // February.
    bool lastOfMonth = d == core::DaysInAMonth(y, mo);
    // Counting months from zero lets one division carry into the year: November 2023 plus 3 is
    // 24289, which is 2024 * 12 + 1, or February 2024.
    int total = y * 12 + (mo - 1) + months;
    int ny = total / 12, nm = total % 12 + 1;
    int nd = lastOfMonth ? core::DaysInAMonth(ny, nm) : std::min(d, core::DaysInAMonth(ny, nm));
    return core::EncodeDate(ny, nm, nd) + (day - std::floor(day));
}

}  // namespace db::sql
