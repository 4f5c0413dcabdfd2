/*
 * Turns UTF-8 text given as string views into new strings, positions or comparison results,
 * keeping no state between calls. Case-blind work goes through two templates that take the case
 * mapping as a parameter: one builds a folded copy, the other compares two texts without building
 * any. Functions that count in characters convert to byte offsets on the way in, do the search or
 * cut on bytes, and convert back on the way out. Prefix, suffix, quoting and splitting functions
 * stay on bytes throughout.
 */
#include "platform/core/Text.h"

#include <algorithm>

namespace core {
namespace {

// The cast matters where char is signed: bytes from 0x80 up would be negative there, count as
// blanks, and Trim would eat accented letters.
bool Blank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Case mapping for ASCII and Latin-1 letters; byte lengths never change, so
// positions found in a folded copy are positions in the original.
char32_t ToUpper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    // 0xF7 is the division sign, which sits among the letters but has no case.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    // The capital of 0xFF lies outside Latin-1. Subtracting 32 would give 0xDF, a different
    // letter. Both 0xFF and 0x178 take two bytes in UTF-8.
    if (c == 0xFF) return 0x178;
    return c;
}

char32_t ToLower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    // Mirrors ToUpper: 0xD7 is the multiplication sign, and the range stops before 0xDF, which has
    // no capital here.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x178) return 0xFF;
    return c;
}

template <typename Map>
std::string MapCase(std::string_view s, Map map) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t pos = 0; pos < s.size();) {
        const auto c = static_cast<unsigned char>(s[pos]);
        if (c < 0x80) {  // ASCII maps to ASCII: one byte, no decoding needed
            out += static_cast<char>(map(c));
            ++pos;
            continue;
        }
        const std::size_t start = pos;
        const char32_t cp = DecodeCodePoint(s, pos);
        const char32_t mapped = map(cp);
        if (mapped == cp) out.append(s.substr(start, pos - start));  // keeps even malformed bytes
        else AppendCodePoint(out, mapped);
    }
    return out;
}

// Each text has its own index because the characters being compared may differ in byte length. The
// first differing mapped code point decides the result.
template <typename Map>
int Compare(std::string_view a, std::string_view b, Map map) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[j]);
        if (ca < 0x80 && cb < 0x80) {  // ASCII: no decoding needed
            const char32_t x = map(ca), y = map(cb);
            if (x != y) return x < y ? -1 : 1;
            ++i, ++j;
            continue;
        }
        const char32_t x = map(DecodeCodePoint(a, i)), y = map(DecodeCodePoint(b, j));
        if (x != y) return x < y ? -1 : 1;
    }
    // One text is a prefix of the other, and the shorter sorts first: "ab" against "abc" gives -1.
    if (i < a.size()) return 1;
    return j < b.size() ? -1 : 0;
}

char32_t Same(char32_t c) { return c; }

std::string Hex(std::uint64_t value, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    // Digits come out lowest first and are reversed at the end, so the padding zeros are appended:
    // 255 with 4 digits goes "FF", "FF00", "00FF". The do loop makes zero yield "0" rather than
    // nothing.
    do {
        out += kDigits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    if (static_cast<int>(out.size()) < digits) out.append(digits - out.size(), '0');
    std::reverse(out.begin(), out.end());
    return out;
}

}  // namespace

std::string Trim(std::string_view s) { return TrimRight(TrimLeft(s)); }

std::string TrimLeft(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && Blank(s[i])) ++i;
    return std::string(s.substr(i));
}

std::string TrimRight(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && Blank(s[n - 1])) --n;
    return std::string(s.substr(0, n));
}

std::string UpperCase(std::string_view s) { return MapCase(s, ToUpper); }
std::string LowerCase(std::string_view s) { return MapCase(s, ToLower); }
int CompareStr(std::string_view a, std::string_view b) { return Compare(a, b, Same); }
// Folding to lower case also fixes the order against the signs between 'Z' and 'a': '_' (0x5F)
// sorts before every letter.
int CompareText(std::string_view a, std::string_view b) { return Compare(a, b, ToLower); }
bool SameText(std::string_view a, std::string_view b) { return CompareText(a, b) == 0; }

int Length(std::string_view s) { return static_cast<int>(CodePointCount(s)); }

int Pos(std::string_view sub, std::string_view s, int offset) {
    if (sub.empty() || offset < 1) return 0;
    // An offset past the end becomes s.size(), where a non-empty sub can't be found, so the result
    // is 0.
    const std::size_t start = ByteOffsetOf(s, offset - 1);
    const std::size_t found = s.find(sub, start);
    if (found == std::string_view::npos) return 0;
    // Counts the characters before the match: "b" in "áb" is found at byte 2, one character
    // precedes it, and the result is 2.
    return static_cast<int>(CodePointCount(s.substr(0, found))) + 1;
}

std::string Copy(std::string_view s, int index, int count) {
    if (index < 1) index = 1;
    if (count <= 0) return {};
    // Both offsets are capped at the text's size, so substr can't throw. Copy("ação", 2, 2) begins
    // at byte 1 and takes 4 bytes, giving "çã".
    const std::size_t begin = ByteOffsetOf(s, index - 1);
    const std::string_view rest = s.substr(begin);
    return std::string(rest.substr(0, ByteOffsetOf(rest, count)));
}

std::string LeftStr(std::string_view s, int count) { return Copy(s, 1, count); }

std::string RightStr(std::string_view s, int count) {
    const int length = Length(s);
    return count >= length ? std::string(s) : Copy(s, length - count + 1, count);
}

std::string StringReplace(std::string_view s, std::string_view oldPattern, std::string_view newPattern,
                          ReplaceFlags flags) {
    // An empty pattern would match at the same place forever under rfReplaceAll.
    if (oldPattern.empty()) return std::string(s);
    const bool ignoreCase = flags & rfIgnoreCase;
    const std::string foldedText = ignoreCase ? UpperCase(s) : std::string();
    const std::string foldedPattern = ignoreCase ? UpperCase(oldPattern) : std::string();
    const std::string_view text = ignoreCase ? std::string_view(foldedText) : s;
    const std::string_view pattern = ignoreCase ? std::string_view(foldedPattern) : oldPattern;
    std::string out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t found = text.find(pattern, from);
        if (found == std::string_view::npos) break;
        // Matches are found in the folded copy but the text is taken from s, so untouched parts
        // keep their case. This needs folding to preserve byte offsets.
        out.append(s.substr(from, found - from));
        out.append(newPattern);
        // Continues after the match, so inserted text isn't searched again: "aaa" with "aa"
        // replaced by "b" gives "ba".
        from = found + pattern.size();
        if (!(flags & rfReplaceAll)) break;
    }
    out.append(s.substr(from));
    return out;
}

std::string StringOfChar(char ch, int count) { return count > 0 ? std::string(count, ch) : std::string(); }
std::string StringOfChar(std::string_view ch, int count) { return DupeString(ch, count); }

std::string DupeString(std::string_view s, int count) {
    std::string out;
    // A negative count would turn into a huge unsigned size in the multiplication.
    if (count > 0) out.reserve(s.size() * count);
    for (int i = 0; i < count; ++i) out.append(s);
    return out;
}

std::string QuotedStr(std::string_view s, char quote) {
    std::string out(1, quote);
    for (char c : s) {
        out += c;
        if (c == quote) out += quote;
    }
    out += quote;
    return out;
}

std::string DequotedStr(std::string_view s, char quote) {
    if (s.size() < 2 || s.front() != quote || s.back() != quote) return std::string(s);
    std::string out;
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        out += s[i];
        // Skips the second quote of a doubled pair. The i + 2 test keeps the closing quote from
        // being taken as that second one.
        if (s[i] == quote && i + 2 < s.size() && s[i + 1] == quote) ++i;
    }
    return out;
}

std::string IntToHex(std::int64_t value, int digits) { return Hex(static_cast<std::uint64_t>(value), digits); }
// Going through 32 bits first stops sign extension: -1 gives 8 F digits, not 16.
std::string IntToHex(int value, int digits) { return Hex(static_cast<std::uint32_t>(value), digits); }
std::string IntToHex(unsigned value, int digits) { return Hex(value, digits); }
std::string IntToHex(std::uint64_t value, int digits) { return Hex(value, digits); }

bool StartsText(std::string_view sub, std::string_view text) {
    // Cutting text to sub's byte length works for case-blind matching because both cases of a
    // letter take the same number of bytes.
    return sub.size() <= text.size() && SameText(sub, text.substr(0, sub.size()));
}
bool EndsText(std::string_view sub, std::string_view text) {
    return sub.size() <= text.size() && SameText(sub, text.substr(text.size() - sub.size()));
}
bool ContainsText(std::string_view text, std::string_view sub) {
    // An empty sub counts as contained, whereas Pos returns 0 for it.
    return UpperCase(text).find(UpperCase(sub)) != std::string::npos;
}
bool StartsStr(std::string_view sub, std::string_view text) { return text.starts_with(sub); }
bool EndsStr(std::string_view sub, std::string_view text) { return text.ends_with(sub); }
bool ContainsStr(std::string_view text, std::string_view sub) { return text.find(sub) != std::string_view::npos; }

std::vector<std::string> SplitString(std::string_view s, std::string_view delimiters) {
    std::vector<std::string> out;
    if (s.empty()) return out;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= s.size(); ++i) {
        // The end of the text acts as a last delimiter and is tested first, so s[i] isn't read
        // there. "a,,b" gives "a", "", "b", and "a," gives "a", "".
        if (i == s.size() || delimiters.find(s[i]) != std::string_view::npos) {
            out.emplace_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

}  // namespace core
