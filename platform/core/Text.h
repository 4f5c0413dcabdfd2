#pragma once
// The classic string routines over UTF-8 text. Positions and lengths count code
// points and are 1-based where the classic ones were (Pos, Copy); case mapping
// covers ASCII and the Latin-1 letters (á à â ã ä é ê í ó ô õ ú ü ç ñ ...).

#include "platform/core/Utf8.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Blanks and control characters (<= ' ') at either end.
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
int CompareStr(std::string_view a, std::string_view b);   // <0, 0, >0 by code point
int CompareText(std::string_view a, std::string_view b);  // the same, ignoring case
bool SameText(std::string_view a, std::string_view b);
// The classic Ansi names: here the same as the plain ones.
inline std::string AnsiUpperCase(std::string_view s) { return UpperCase(s); }
inline std::string AnsiLowerCase(std::string_view s) { return LowerCase(s); }
inline bool AnsiSameText(std::string_view a, std::string_view b) { return SameText(a, b); }
inline int AnsiCompareText(std::string_view a, std::string_view b) { return CompareText(a, b); }

int Length(std::string_view s);  // code points
// 1-based code-point position of `sub` in `s` from `offset`; 0 when absent.
int Pos(std::string_view sub, std::string_view s, int offset = 1);
// `count` code points from 1-based `index` (index <= 0 counts as 1; past the end gives "").
std::string Copy(std::string_view s, int index, int count);
std::string LeftStr(std::string_view s, int count);
std::string RightStr(std::string_view s, int count);

enum class ReplaceFlags : unsigned { None = 0, ReplaceAll = 1, IgnoreCase = 2 };
constexpr ReplaceFlags operator|(ReplaceFlags a, ReplaceFlags b) {
    return static_cast<ReplaceFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool operator&(ReplaceFlags a, ReplaceFlags b) {
    return (static_cast<unsigned>(a) & static_cast<unsigned>(b)) != 0;
}
inline constexpr ReplaceFlags rfReplaceAll = ReplaceFlags::ReplaceAll;
inline constexpr ReplaceFlags rfIgnoreCase = ReplaceFlags::IgnoreCase;

std::string StringReplace(std::string_view s, std::string_view oldPattern, std::string_view newPattern,
                          ReplaceFlags flags = ReplaceFlags::None);

std::string StringOfChar(char ch, int count);
std::string StringOfChar(std::string_view ch, int count);  // one UTF-8 character
std::string DupeString(std::string_view s, int count);
std::string QuotedStr(std::string_view s, char quote = '\'');  // doubles the quotes inside
// Takes a quoted string apart ("'it''s'" -> "it's"); text that is not quoted is returned as is.
std::string DequotedStr(std::string_view s, char quote = '\'');

// Uppercase hex with at least `digits` digits; negative values show their bit pattern
// at the width of their type, as classic.
std::string IntToHex(std::int64_t value, int digits = 0);
std::string IntToHex(int value, int digits = 0);
std::string IntToHex(unsigned value, int digits = 0);
std::string IntToHex(std::uint64_t value, int digits = 0);

// Classic argument orders: StartsText(sub, text), EndsText(sub, text), ContainsText(text, sub).
bool StartsText(std::string_view sub, std::string_view text);
bool EndsText(std::string_view sub, std::string_view text);
bool ContainsText(std::string_view text, std::string_view sub);
bool StartsStr(std::string_view sub, std::string_view text);
bool EndsStr(std::string_view sub, std::string_view text);
bool ContainsStr(std::string_view text, std::string_view sub);

// Splits on any of the delimiter characters, keeping empty pieces ("" gives none).
std::vector<std::string> SplitString(std::string_view s, std::string_view delimiters);

}  // namespace core
