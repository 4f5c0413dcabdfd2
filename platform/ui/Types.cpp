/*
 * Converts shortcuts to and from text, typed characters to key codes, and UTF-8 to and from code
 * points. A shortcut packs the key code in its low byte and the modifiers in its top bits;
 * ShortCut and ShortCutToKey pack and unpack it, while TextToShortCut and ShortCutToText share the
 * kKeyNames table. The functions keep no state between calls. Input without a match gives scNone,
 * an empty string or 0 instead of an exception.
 */
#include "platform/ui/Types.h"

#include <cctype>

namespace ui {

namespace {
// One row of kKeyNames, whose order matters: parsing accepts any row, but ShortCutToText prints
// the first one with the key. VK_DELETE therefore prints as "Del", although "Delete" parses too.
struct KeyName {
    Word key;
    const char* name;
};
// The names shortcuts are written with, in both the English and the short forms.
constexpr KeyName kKeyNames[] = {
    {VK_BACK, "BkSp"},     {VK_TAB, "Tab"},       {VK_RETURN, "Enter"},  {VK_ESCAPE, "Esc"},    {VK_SPACE, "Space"},
    {VK_PRIOR, "PgUp"},    {VK_NEXT, "PgDn"},     {VK_END, "End"},       {VK_HOME, "Home"},     {VK_LEFT, "Left"},
    {VK_UP, "Up"},         {VK_RIGHT, "Right"},   {VK_DOWN, "Down"},     {VK_INSERT, "Ins"},    {VK_DELETE, "Del"},
    {VK_INSERT, "Insert"}, {VK_DELETE, "Delete"}, {VK_ESCAPE, "Escape"}, {VK_RETURN, "Return"},
};

bool Same(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

TShortCut ShortCut(Word key, ShiftState shift) {
    // A key above 0xFF would spill into the modifier bits, so it is refused instead of cut.
    if (key & 0xFF00) return scNone;
    TShortCut sc = key;
    if (shift & ssShift) sc |= scShift;
    if (shift & ssCtrl) sc |= scCtrl;
    if (shift & ssAlt) sc |= scAlt;
    return sc;
}

// Only Shift, Ctrl and Alt come back, because a shortcut has no room for the other shift flags.
void ShortCutToKey(TShortCut sc, Word& key, ShiftState& shift) {
    key = sc & 0xFF;
    shift = 0;
    if (sc & scShift) shift |= ssShift;
    if (sc & scCtrl) shift |= ssCtrl;
    if (sc & scAlt) shift |= ssAlt;
}

TShortCut TextToShortCut(std::string_view text) {
    TShortCut mods = 0;
    for (;;) {
        auto plus = text.find('+');
        // A '+' at the very end is no separator. "Ctrl+" leaves the loop whole and matches no
        // name, so it gives scNone.
        if (plus == std::string_view::npos || plus + 1 == text.size()) break;
        auto mod = text.substr(0, plus);
        if (Same(mod, "Ctrl")) mods |= scCtrl;
        else if (Same(mod, "Shift")) mods |= scShift;
        else if (Same(mod, "Alt")) mods |= scAlt;
        else return scNone;
        text.remove_prefix(plus + 1);
    }
    if (text.size() == 1) {
        // Letter key codes are the upper-case characters, so "Ctrl+s" and "Ctrl+S" give the same
        // shortcut.
        char c = char(std::toupper(static_cast<unsigned char>(text[0])));
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return TShortCut(mods | Word(c));
        return scNone;
    }
    // Three characters leave room for F and two digits. "F9" gives n = 9 and 112 + 9 - 1 = 120,
    // which is VK_F9; "F" alone leaves n at 0 and is refused.
    if ((text[0] == 'F' || text[0] == 'f') && text.size() <= 3) {
        int n = 0;
        for (char c : text.substr(1)) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return scNone;
            n = n * 10 + (c - '0');
        }
        if (n >= 1 && n <= 12) return TShortCut(mods | Word(VK_F1 + n - 1));
        return scNone;
    }
    for (auto& k : kKeyNames)
        if (Same(text, k.name)) return TShortCut(mods | k.key);
    return scNone;
}

std::string ShortCutToText(TShortCut sc) {
    if (sc == scNone) return {};
    // Modifiers are written in a fixed order, whatever order they were parsed in: "Ctrl+Shift+S"
    // comes back as "Shift+Ctrl+S".
    std::string out;
    if (sc & scShift) out += "Shift+";
    if (sc & scCtrl) out += "Ctrl+";
    if (sc & scAlt) out += "Alt+";
    Word key = sc & 0xFF;
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return out + char(key);
    if (key >= VK_F1 && key <= VK_F12) return out + "F" + std::to_string(key - VK_F1 + 1);
    for (auto& k : kKeyNames)
        if (k.key == key) return out + k.name;
    // A key without a name gives empty text, dropping any modifiers already collected.
    return {};
}

Word CharToVirtualKey(Char ch) {
    if (ch >= U'a' && ch <= U'z') return Word(ch - 32);
    if ((ch >= U'A' && ch <= U'Z') || (ch >= U'0' && ch <= U'9')) return Word(ch);
    switch (ch) {
        case 13: return VK_RETURN;
        case 27: return VK_ESCAPE;
        case 8: return VK_BACK;
        case 9: return VK_TAB;
        case U' ': return VK_SPACE;
        case U',': return 188;
        case U'-': return 189;
        case U'.': return 190;
        default: return 0;
    }
}

std::u32string ToUtf32(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        int extra;
        // The top bits of the lead byte tell how many bytes follow: 110 means one, 1110 two and
        // 11110 three. The mask keeps the remaining bits as the start of the code point.
        if (c < 0x80) {
            cp = c;
            extra = 0;
        } else if ((c >> 5) == 6) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c >> 4) == 14) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c >> 3) == 30) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out += char32_t(c);
            ++i;
            continue;
        }  // stray byte: kept as Latin-1
        bool ok = true;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + size_t(k) >= s.size()) {
                ok = false;
                break;
            }
            unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((cc >> 6) != 2) {
                ok = false;
                break;
            }
            // Each following byte adds six bits. For C3 A9 the lead leaves 3, and 3 << 6 | 0x29
            // gives 0xE9, "é".
            cp = (cp << 6) | (cc & 0x3F);
        }
        // A cut or broken sequence yields its lead byte alone and advances by one, so the bytes
        // after it are read afresh: C3 41 gives U+00C3 and then 'A'.
        if (!ok) {
            out += char32_t(c);
            ++i;
            continue;
        }
        out += cp;
        i += size_t(extra) + 1;
    }
    return out;
}

// The limits are what 7, 11 and 16 bits can hold. U+20AC falls in the three-byte range and becomes
// E2 82 AC.
std::string ToUtf8(Char cp) {
    std::string out;
    if (cp < 0x80) out += char(cp);
    else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
    return out;
}

// Does not restore bytes that ToUtf32 kept as Latin-1: a stray C3 became U+00C3 and is written as
// C3 83.
std::string ToUtf8(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (Char c : s) out += ToUtf8(c);
    return out;
}

}  // namespace ui
