/*
 * Compiles a mask string into one slot per shown position, then uses the slots to check typing and
 * to convert between stored text and edit text. Only the constructor builds slots; the other
 * methods are const and use the same index for a slot and its character in the edit text. Format
 * lays stored text into the positions and Strip takes it out again, while Validate and IsBlank
 * judge what has been entered.
 */
#include "platform/ui/Mask.h"

#include "platform/core/FormatSettings.h"

namespace ui {

namespace {

// Sections are split at unescaped ';'.
std::vector<std::string> Sections(std::string_view m) {
    // Starts with one section so that even an empty mask has a sections[0] for the constructor to
    // read.
    std::vector<std::string> out(1);
    for (size_t i = 0; i < m.size(); ++i) {
        // The backslash is kept for the constructor to interpret: "a\;b;0" splits into "a\;b" and
        // "0".
        if (m[i] == '\\' && i + 1 < m.size()) {
            out.back() += m[i];
            out.back() += m[++i];
        } else if (m[i] == ';') {
            out.emplace_back();
        } else {
            out.back() += m[i];
        }
    }
    return out;
}

bool IsDigit(Char c) { return c >= U'0' && c <= U'9'; }
// ASCII and the Latin-1 letters the language writes (ç, ã, é...).
bool IsLetter(Char c) {
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7);
}
// Latin-1 pairs its cases 32 apart: é (0xE9) becomes É (0xC9). 0xF7 is the division sign, and ÿ
// (0xFF) is left alone because its capital lies outside Latin-1.
Char Upper(Char c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    return c;
}
Char Lower(Char c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    return c;
}

}  // namespace

Mask::Mask(std::string_view editMask) {
    auto sections = Sections(editMask);
    // Only the first character counts, and a missing or empty section keeps the default.
    if (sections.size() > 1 && !sections[1].empty()) saveLiterals_ = sections[1][0] != '0';
    if (sections.size() > 2 && !sections[2].empty()) blank_ = ToUtf32(sections[2]).front();
    // Converted before the loop so that an accented literal takes one slot, not one per UTF-8
    // byte.
    const std::u32string m = ToUtf32(sections[0]);
    Case fold = Case::Keep;
    for (size_t i = 0; i < m.size(); ++i) {
        Char c = m[i];
        // fold is captured by reference, so each slot records the case in force when it is added:
        // in ">LL<>LL" the first two slots upper-case and the last two keep the case.
        auto add = [&](Kind k, bool required, Char literal = 0) { slots_.push_back({k, required, fold, literal}); };
        switch (c) {
            case U'!': break;
            case U'>': fold = Case::Upper; break;
            case U'<':
                // Tested before the plain '<', or the '>' of "<>" would be read next and switch to
                // upper case.
                if (i + 1 < m.size() && m[i + 1] == U'>') {
                    ++i;
                    fold = Case::Keep;
                } else {
                    fold = Case::Lower;
                }
                break;
            case U'\\':
                if (i + 1 < m.size()) add(Kind::Literal, false, m[++i]);
                break;
            case U'0': add(Kind::Digit, true); break;
            case U'9': add(Kind::Digit, false); break;
            case U'#': add(Kind::DigitOrSign, false); break;
            case U'L': add(Kind::Letter, true); break;
            case U'l': add(Kind::Letter, false); break;
            case U'A': add(Kind::Alnum, true); break;
            case U'a': add(Kind::Alnum, false); break;
            case U'C': add(Kind::Any, true); break;
            case U'c': add(Kind::Any, false); break;
            case U'_': add(Kind::Literal, false, U' '); break;
            // The separator is read once, here: a later change of the settings does not reach a
            // mask already built.
            case U'/': add(Kind::Literal, false, Char(core::Settings().DateSeparator)); break;
            case U':': add(Kind::Literal, false, Char(core::Settings().TimeSeparator)); break;
            default: add(Kind::Literal, false, c); break;
        }
    }
}

bool Mask::Required(int pos) const {
    // at() throws on a position outside the mask, whereas Accept answers 0 for one.
    const Slot& s = slots_.at(size_t(pos));
    return s.kind != Kind::Literal && s.required;
}

Char Mask::Accept(int pos, Char c) const {
    if (pos < 0 || pos >= Length()) return 0;
    const Slot& s = slots_[size_t(pos)];
    bool ok = false;
    switch (s.kind) {
        case Kind::Literal: return 0;
        case Kind::Digit: ok = IsDigit(c); break;
        case Kind::DigitOrSign: ok = IsDigit(c) || c == U'+' || c == U'-'; break;
        case Kind::Letter: ok = IsLetter(c); break;
        case Kind::Alnum: ok = IsLetter(c) || IsDigit(c); break;
        // Keeps control characters such as Backspace (8) and Enter (13) out of the text.
        case Kind::Any: ok = c >= 32; break;
    }
    if (!ok) return 0;
    if (s.fold == Case::Upper) return Upper(c);
    if (s.fold == Case::Lower) return Lower(c);
    return c;
}

int Mask::NextEditable(int pos) const {
    if (pos < 0) pos = 0;
    while (pos < Length() && IsLiteral(pos)) ++pos;
    return pos;
}

// Looks strictly before pos: in "99/99", 3 gives 1 and 0 gives -1. pos may be at most Length(),
// since IsLiteral throws beyond the last slot.
int Mask::PriorEditable(int pos) const {
    --pos;
    while (pos >= 0 && IsLiteral(pos)) --pos;
    return pos;
}

std::u32string Mask::BlankText() const {
    std::u32string out;
    for (const Slot& s : slots_) out += s.kind == Kind::Literal ? s.literal : blank_;
    return out;
}

// Does not check characters against the slot kind as Accept does, so stored data is shown as it
// is. Short text leaves the remaining positions blank and surplus text is dropped.
std::u32string Mask::Format(std::string_view text) const {
    std::u32string out = BlankText();
    const std::u32string in = ToUtf32(text);
    size_t k = 0;
    for (int pos = 0; pos < Length() && k < in.size(); ++pos) {
        const Slot& s = slots_[size_t(pos)];
        // With '/' as separator, both "1234" and "12/34" come out of "99/99" as "12/34".
        if (s.kind == Kind::Literal) {
            // A text saved with its literals carries them; one saved without does not.
            if (in[k] == s.literal) ++k;
            continue;
        }
        Char c = in[k++];
        // A blank still uses up its position, which keeps the later characters in their columns:
        // "1 34" becomes "1_/34".
        if (c == U' ' || c == blank_) continue;
        if (s.fold == Case::Upper) c = Upper(c);
        else if (s.fold == Case::Lower) c = Lower(c);
        out[size_t(pos)] = c;
    }
    return out;
}

bool Mask::IsBlank(const std::u32string& editText) const {
    for (int pos = 0; pos < Length() && pos < int(editText.size()); ++pos)
        if (!IsLiteral(pos) && editText[size_t(pos)] != blank_ && editText[size_t(pos)] != U' ') return false;
    return true;
}

std::string Mask::Strip(const std::u32string& editText) const {
    std::u32string out;
    for (int pos = 0; pos < Length() && pos < int(editText.size()); ++pos) {
        Char c = editText[size_t(pos)];
        if (IsLiteral(pos)) {
            if (saveLiterals_) out += c;
            continue;
        }
        // Blanks become spaces instead of vanishing, so Format can put the text back: "1_/34" is
        // saved as "1 34" without literals.
        out += c == blank_ ? U' ' : c;
    }
    return ToUtf8(out);
}

bool Mask::Validate(const std::u32string& editText, int& pos) const {
    for (int p = 0; p < Length(); ++p) {
        if (!Required(p)) continue;
        // A text shorter than the mask counts as blank in the missing positions.
        Char c = p < int(editText.size()) ? editText[size_t(p)] : blank_;
        // A space satisfies a required C position but not a digit or letter one, unless the space
        // is itself the blank character. pos is written only on failure.
        if (c == blank_ || (c == U' ' && slots_[size_t(p)].kind != Kind::Any)) {
            pos = p;
            return false;
        }
    }
    return true;
}

}  // namespace ui
