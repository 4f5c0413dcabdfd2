#pragma once
// Edit masks as the classic mask edit understood them: "99.999.999/9999-99;0;_"
// is the mask, then whether the literals are saved in the text ("0": no, the
// default "1": yes), then the character shown for a blank position.
//
// Mask characters: 0 digit, 9 optional digit, # optional digit or sign, L letter,
// l optional letter, A letter or digit, a optional letter or digit, C any
// character, c optional any character; > upper-cases and < lower-cases what
// follows (<> stops it), \ takes the next character literally, _ is a literal
// blank, / and : are the date and time separators, ! is accepted and ignored.
// Everything else is a literal that typing skips.
//
// The edit text (what the control shows) holds every position; Text is the edit
// text with blanks as spaces, without the literals when they are not saved (so an
// empty date edit's Text is "  /  /    ", which windows compare against).

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/ui/Types.h"

namespace ui {

class Mask {
public:
    Mask() = default;
    explicit Mask(std::string_view editMask);

    bool Empty() const { return slots_.empty(); }
    bool SaveLiterals() const { return saveLiterals_; }
    Char Blank() const { return blank_; }
    int Length() const { return int(slots_.size()); }
    bool IsLiteral(int pos) const { return slots_.at(size_t(pos)).kind == Kind::Literal; }
    bool Required(int pos) const;
    // The character as it goes in at that position (case folded), or 0 when refused.
    Char Accept(int pos, Char c) const;
    // The first editable position at or after `pos` (Length() when none).
    int NextEditable(int pos) const;
    // The last editable position before `pos` (-1 when none).
    int PriorEditable(int pos) const;

    // The edit text of nothing typed: literals in place, blanks elsewhere.
    std::u32string BlankText() const;
    // Text (as Strip gives it, or as a field holds it) laid into the edit text.
    std::u32string Format(std::string_view text) const;
    // The edit text as the field receives it.
    std::string Strip(const std::u32string& editText) const;
    // False with the first blank required position when something is missing.
    bool Validate(const std::u32string& editText, int& pos) const;
    // Nothing typed in any editable position.
    bool IsBlank(const std::u32string& editText) const;

private:
    enum class Kind { Literal, Digit, DigitOrSign, Letter, Alnum, Any };
    enum class Case { Keep, Upper, Lower };
    struct Slot {
        Kind kind;
        bool required;
        Case fold;
        Char literal;
    };
    std::vector<Slot> slots_;
    bool saveLiterals_ = true;
    Char blank_ = U'_';
};

// A masked text left incomplete; the classic message, which the error window knows.
class EDBEditError : public core::Exception {
public:
    EDBEditError() : core::Exception("Invalid input value.  Use escape key to abandon changes") {}
};

}  // namespace ui
