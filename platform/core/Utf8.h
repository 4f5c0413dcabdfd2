#pragma once
// UTF-8 helpers: code points in and out, validation, and Latin-1 conversion
// (supplier files arrive in Latin-1; everything inside the system is UTF-8).

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

inline constexpr char32_t ReplacementChar = 0xFFFD;

// Decodes the code point at byte `pos` and advances `pos` past it; a malformed
// sequence yields ReplacementChar and advances one byte.
char32_t DecodeCodePoint(std::string_view s, std::size_t& pos);
void AppendCodePoint(std::string& out, char32_t cp);
std::string EncodeCodePoint(char32_t cp);

bool IsValidUtf8(std::string_view s);
std::size_t CodePointCount(std::string_view s);
// Byte offset of the code point with 0-based index `index` (s.size() when past the end).
std::size_t ByteOffsetOf(std::string_view s, std::size_t index);

std::string Latin1ToUtf8(std::string_view latin1);
// Characters outside Latin-1 become `unmappable`.
std::string Utf8ToLatin1(std::string_view utf8, char unmappable = '?');
// Valid UTF-8 is returned as is; anything else is read as Latin-1 (or Windows-1252's
// Latin-1 subset) and converted.
std::string ToUtf8Guess(std::string_view bytes);

}  // namespace core
