#pragma once
// Character conversions for printers and PDF: texts arrive as UTF-8, printers
// take a single-byte code page or plain ASCII.
#include <string>
#include <string_view>

namespace print {

// Invalid UTF-8 bytes are taken as Latin-1, which is what old rows hold.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
std::size_t Utf8Length(std::string_view text);
// The letter at `at`, moving `at` past it (the step DecodeUtf8 takes).
char32_t NextUtf8(std::string_view text, std::size_t& at);

// Accented letters lose their accents; anything else outside ASCII becomes '?'.
char AsciiOf(char32_t c);
std::string ToAscii(std::u32string_view text);
// IBM code page 850, the dot-matrix printers' Portuguese table.
std::string ToCp850(std::u32string_view text);
// Code page 858: 850 with the euro sign in place of the dotless i.
std::string ToCp858(std::u32string_view text);
// Windows-1252, the PDF base fonts' WinAnsi encoding and "as stored" output.
std::string ToCp1252(std::u32string_view text);
char Cp1252Of(char32_t c);
// ISO 8859-1, the printers' Latin-1 table: what it lacks (0x80..0x9F are control
// codes there) is replaced as for ASCII.
std::string ToLatin1(std::u32string_view text);

}  // namespace print
