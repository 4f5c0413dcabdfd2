#include "platform/core/Utf8.h"

#include <cstdint>
#include <cstring>

namespace core {
namespace {

bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length and minimum value of a sequence by its lead byte (0 = invalid lead).
struct Lead {
    int length;
    char32_t minimum;
    unsigned char mask;
};

Lead LeadOf(unsigned char c) {
    if (c < 0x80) return {1, 0, 0x7F};
    if ((c & 0xE0) == 0xC0) return {2, 0x80, 0x1F};
    if ((c & 0xF0) == 0xE0) return {3, 0x800, 0x0F};
    if ((c & 0xF8) == 0xF0) return {4, 0x10000, 0x07};
    return {0, 0, 0};
}

}  // namespace

char32_t DecodeCodePoint(std::string_view s, std::size_t& pos) {
    const auto c = static_cast<unsigned char>(s[pos]);
    const Lead lead = LeadOf(c);
    if (lead.length == 0 || pos + lead.length > s.size()) {
        ++pos;
        return ReplacementChar;
    }
    char32_t cp = c & lead.mask;
    for (int k = 1; k < lead.length; ++k) {
        const auto b = static_cast<unsigned char>(s[pos + k]);
        if (!Continuation(b)) {
            ++pos;
            return ReplacementChar;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < lead.minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return ReplacementChar;
    }
    pos += lead.length;
    return cp;
}

void AppendCodePoint(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = ReplacementChar;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string EncodeCodePoint(char32_t cp) {
    std::string out;
    AppendCodePoint(out, cp);
    return out;
}

bool IsValidUtf8(std::string_view s) {
    for (std::size_t pos = 0; pos < s.size();) {
        const std::size_t before = pos;
        if (DecodeCodePoint(s, pos) == ReplacementChar && pos == before + 1 &&
            static_cast<unsigned char>(s[before]) >= 0x80)
            return false;
    }
    return true;
}

namespace {

// The length of the text's leading run of ASCII bytes, eight bytes a step: a field's text
// is mostly ASCII, and each of those bytes is a code point of its own.
std::size_t AsciiPrefix(std::string_view s) {
    std::size_t i = 0;
    for (std::uint64_t eight = 0; i + 8 <= s.size(); i += 8) {
        std::memcpy(&eight, s.data() + i, 8);
        if (eight & 0x8080808080808080u) break;
    }
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
    return i;
}

}  // namespace

// An ASCII byte is one code point of one byte (DecodeCodePoint's first case): a field's
// text, mostly ASCII, is measured without a decoding call a character.
std::size_t CodePointCount(std::string_view s) {
    std::size_t pos = AsciiPrefix(s), n = pos;
    for (; pos < s.size(); ++n) {
        if (static_cast<unsigned char>(s[pos]) < 0x80) ++pos;
        else DecodeCodePoint(s, pos);
    }
    return n;
}

std::size_t ByteOffsetOf(std::string_view s, std::size_t index) {
    if (index >= s.size()) return s.size();  // a code point takes a byte at least
    std::size_t pos = AsciiPrefix(s.substr(0, index));
    for (std::size_t i = pos; i < index && pos < s.size(); ++i) {
        if (static_cast<unsigned char>(s[pos]) < 0x80) ++pos;
        else DecodeCodePoint(s, pos);
    }
    return pos;
}

std::string Latin1ToUtf8(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size() + latin1.size() / 8);
    for (char c : latin1) AppendCodePoint(out, static_cast<unsigned char>(c));
    return out;
}

std::string Utf8ToLatin1(std::string_view utf8, char unmappable) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = DecodeCodePoint(utf8, pos);
        out += cp <= 0xFF ? static_cast<char>(cp) : unmappable;
    }
    return out;
}

std::string ToUtf8Guess(std::string_view bytes) {
    return IsValidUtf8(bytes) ? std::string(bytes) : Latin1ToUtf8(bytes);
}

}  // namespace core
