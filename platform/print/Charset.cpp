#include "platform/print/Charset.h"

#include <array>
#include <utility>

namespace print {

char32_t NextUtf8(std::string_view s, std::size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 0;
    char32_t cp = extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    bool ok = c >= 0x80 && extra > 0 && i + extra <= s.size() - 1;
    for (int k = 1; ok && k <= extra; ++k) {
        unsigned char d = static_cast<unsigned char>(s[i + k]);
        if ((d >> 6) != 2) ok = false;
        else cp = (cp << 6) | (d & 0x3F);
    }
    if (ok) {
        i += static_cast<std::size_t>(extra) + 1;
        return cp;
    }
    ++i;
    return c;  // ASCII, or a Latin-1 byte of an old row
}

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) out.push_back(NextUtf8(s, i));
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::size_t Utf8Length(std::string_view text) { return DecodeUtf8(text).size(); }

namespace {

// Latin-1 letters 0xC0..0xFF without their accents.
constexpr std::string_view kLatin1Ascii =
    "AAAAAAACEEEEIIII"   // C0..CF (C6 AE -> A)
    "DNOOOOOxOUUUUYTs"   // D0..DF
    "aaaaaaaceeeeiiii"   // E0..EF
    "dnooooo/ouuuuyty";  // F0..FF

// CP850 bytes for Latin-1 code points 0xA0..0xFF.
constexpr std::array<unsigned char, 96> kCp850 = {
    0xFF, 0xAD, 0xBD, 0x9C, 0xCF, 0xBE, 0xDD, 0xF5, 0xF9, 0xB8, 0xA6, 0xAE, 0xAA, 0xF0, 0xA9, 0xEE,
    0xF8, 0xF1, 0xFD, 0xFC, 0xEF, 0xE6, 0xF4, 0xFA, 0xF7, 0xFB, 0xA7, 0xAF, 0xAC, 0xAB, 0xF3, 0xA8,
    0xB7, 0xB5, 0xB6, 0xC7, 0x8E, 0x8F, 0x92, 0x80, 0xD4, 0x90, 0xD2, 0xD3, 0xDE, 0xD6, 0xD7, 0xD8,
    0xD1, 0xA5, 0xE3, 0xE0, 0xE2, 0xE5, 0x99, 0x9E, 0x9D, 0xEB, 0xE9, 0xEA, 0x9A, 0xED, 0xE8, 0xE1,
    0x85, 0xA0, 0x83, 0xC6, 0x84, 0x86, 0x91, 0x87, 0x8A, 0x82, 0x88, 0x89, 0x8D, 0xA1, 0x8C, 0x8B,
    0xD0, 0xA4, 0x95, 0xA2, 0x93, 0xE4, 0x94, 0xF6, 0x9B, 0x97, 0xA3, 0x96, 0x81, 0xEC, 0xE7, 0x98};

// Code points that Windows-1252 places in 0x80..0x9F.
constexpr std::array<std::pair<char32_t, unsigned char>, 27> kCp1252High = {
    {{0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86}, {0x2021, 0x87},
     {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C}, {0x017D, 0x8E}, {0x2018, 0x91},
     {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95}, {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98},
     {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B}, {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F}}};

}  // namespace

char AsciiOf(char32_t c) {
    if (c < 0x80) return static_cast<char>(c);
    if (c >= 0xC0 && c <= 0xFF) return kLatin1Ascii[c - 0xC0];
    switch (c) {
        case 0xAA: return 'a';  // ª
        case 0xBA: return 'o';  // º
        case 0xB0: return 'o';  // °
        case 0xA0: return ' ';
        case 0x2018:
        case 0x2019: return '\'';
        case 0x201C:
        case 0x201D: return '"';
        case 0x2013:
        case 0x2014: return '-';
        default: return '?';
    }
}

std::string ToAscii(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) out.push_back(AsciiOf(c));
    return out;
}

std::string ToCp850(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80) out.push_back(static_cast<char>(c));
        else if (c >= 0xA0 && c <= 0xFF) out.push_back(static_cast<char>(kCp850[c - 0xA0]));
        else out.push_back(AsciiOf(c));
    }
    return out;
}

std::string ToCp858(std::u32string_view text) {
    std::string out = ToCp850(text);
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == 0x20AC) out[i] = '\xD5';
    return out;
}

std::string ToLatin1(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) out.push_back(c < 0x80 || (c >= 0xA0 && c <= 0xFF) ? static_cast<char>(c) : AsciiOf(c));
    return out;
}

char Cp1252Of(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (auto [cp, byte] : kCp1252High)
        if (cp == c) return static_cast<char>(byte);
    return AsciiOf(c);
}

std::string ToCp1252(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) out.push_back(Cp1252Of(c));
    return out;
}

}  // namespace print
