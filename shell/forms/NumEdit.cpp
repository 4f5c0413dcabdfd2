/*
 * Holds a number with the edit's text as its only store: Value and AsInteger parse that text on
 * each call, and the setters write it back without thousands separators. DoEnter puts the text in
 * plain form, DefaultKeyPress filters the typing and DoExit checks the range before the focus may
 * go. The separator is read from the settings at each use, so it must not change under a standing
 * text: "12,50" read with "." as separator gives 1250.
 */
#include "shell/forms/NumEdit.h"

#include <cstdlib>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

namespace {

// Two decimals with thousands give "#,##0.00", none without give "0". The mask's comma and point
// are placeholders, not the characters shown.
std::string Mascara(int decimais, bool milhares) {
    std::string m = milhares ? "#,##0" : "0";
    if (decimais > 0) m += "." + std::string(size_t(decimais), '0');
    return m;
}

}  // namespace

TNumEdit::TNumEdit(ui::Component* AOwner) : ui::CustomEdit(AOwner) {
    SetColor(ui::clWindow);
    SetWidth(121);
    SetHeight(21);
}

void TNumEdit::SetAlignment(ui::TAlignment v) {
    if (v == alignment_) return;
    alignment_ = v;
    if (Focused()) SelectAll();
    Changed(ui::Prop::Other);
}

void TNumEdit::SetDecimals(int v) {
    decimals_ = v < 0 ? 0 : v;
    SetValue(Value());
}

void TNumEdit::SetShowSeparator(bool v) {
    if (v == showSeparator_) return;
    showSeparator_ = v;
    Changed(ui::Prop::Value);
}

// Digits and the first decimal separator count; a leading "-" makes it negative.
double TNumEdit::Value() const {
    const std::string& t = Text();
    // A text equal to the control's own name counts as no number, so digits within the name are
    // not read as a value.
    if (!Name().empty() && t == Name()) return 0;
    const char ds = core::Settings().DecimalSeparator;
    std::string acc = "0";
    bool separador = false;
    for (char c : t) {
        // Other characters are skipped: with "," as separator, "-1.234,50" collects "01234.50" and
        // yields -1234.5.
        if (c >= '0' && c <= '9') acc += c;
        else if (c == ds && !separador) {
            acc += '.';
            separador = true;
        }
    }
    double v = std::strtod(acc.c_str(), nullptr);
    if (acc != "0" && !t.empty() && t[0] == '-') v = -v;
    return v;
}

std::int64_t TNumEdit::AsInteger() const {
    const std::string& t = Text();
    if (!Name().empty() && t == Name()) return 0;
    const char ds = core::Settings().DecimalSeparator;
    std::int64_t v = 0;
    for (char c : t) {
        // Cuts rather than rounds: "7,99" gives 7.
        if (c == ds) break;
        if (c < '0' || c > '9') continue;
        // Tested before multiplying, because signed overflow is undefined; a number too long stops
        // at the limit of its sign.
        if (v > (INT64_MAX - (c - '0')) / 10) return t[0] == '-' ? INT64_MIN : INT64_MAX;
        v = v * 10 + (c - '0');
    }
    return !t.empty() && t[0] == '-' ? -v : v;
}

void TNumEdit::SetAsInteger(std::int64_t v) {
    std::string t = std::to_string(v);
    // Zeros are appended as text, so 42 with two decimals becomes "42,00" without a double.
    if (decimals_ > 0) t += std::string(1, core::Settings().DecimalSeparator) + std::string(size_t(decimals_), '0');
    SetText(t);
    if (Focused()) SelectAll();
    Changed(ui::Prop::Value);
}

std::string TNumEdit::Fixed(double v) const { return core::FormatFloat(Mascara(decimals_, false), v); }

void TNumEdit::SetValue(double v) {
    SetText(Fixed(v));
    if (Focused()) SelectAll();
    Changed(ui::Prop::Value);
}

std::string TNumEdit::FormattedText() const {
    if (decimals_ > 0) return core::FormatFloat(Mascara(decimals_, showSeparator_), Value());
    // Whole numbers never pass through a double: a long key shows every digit.
    const std::int64_t v = AsInteger();
    // Negated as unsigned, since INT64_MIN has no positive counterpart in int64_t.
    std::string d = std::to_string(v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v));
    // Works from the right so earlier positions stay valid: 1234567 gets a separator at 4, then at
    // 1. Stopping above 0 keeps "123" from starting with one.
    if (showSeparator_)
        for (int i = int(d.size()) - 3; i > 0; i -= 3) d.insert(size_t(i), 1, core::Settings().ThousandSeparator);
    return v < 0 ? "-" + d : d;
}

std::string TNumEdit::PaintText() const { return Focused() ? Text() : FormattedText(); }

bool TNumEdit::InRange(double v) const {
    // One limit other than 0 turns on both: a maximum of 10 with the minimum left at 0 refuses -1.
    if (maxValue_ == 0 && minValue_ == 0) return true;
    return minValue_ <= v && v <= maxValue_;
}

void TNumEdit::DoEnter() {
    // Without decimals the integer route is taken, so a long key keeps its digits on entering.
    SetText(decimals_ > 0 ? Fixed(Value()) : std::to_string(AsInteger()));
    ui::CustomEdit::DoEnter();
    SelectAll();
}

void TNumEdit::DoExit() {
    if (!InRange(Value())) {
        if (OnOutOfRange) OnOutOfRange(this);
        else ui::Beep();
        SelectAll();
        // Raises, so neither the change notice nor the inherited exit below runs.
        core::Abort();  // the focus stays here
    }
    Changed(ui::Prop::Value);
    ui::CustomEdit::DoExit();
}

void TNumEdit::DefaultKeyPress(ui::Char& key) {
    const char ds = core::Settings().DecimalSeparator;
    auto recusa = [&] {
        ui::Beep();
        key = 0;
    };
    // 1. only a number's characters
    if (key == U',' || key == U'.') key = ui::Char(ds);
    const bool clipboard = key == 3 || key == 22 || key == 24;
    const bool permitido = (key >= U'0' && key <= U'9') || key == U'-' || key == ui::Char(ds) || key == 8 || clipboard;
    if (!permitido) return recusa();
    // A digit put before the "-" would lose the sign, as only the first character is tested for
    // it.
    if (Value() < 0 && SelStart() == 0 && SelLength() == 0 && key != U'-') return recusa();
    if (key == ui::Char(ds) && decimals_ == 0) return recusa();
    if (clipboard) return ui::CustomEdit::DefaultKeyPress(key);

    std::string t = Text();
    const int len = int(t.size());
    // Also true for an empty text, where both lengths are 0; a "-" can therefore start a new
    // number.
    const bool tudo = SelLength() == len;
    const int caret = SelStart();

    // 2. the minus key toggles the sign
    if (key == U'-') {
        if (tudo) return ui::CustomEdit::DefaultKeyPress(key);
        // The caret moves with its digit: "12" with the caret at 1 becomes "-12" with it at 2. At
        // zero the key is swallowed and the text stays.
        const double v = Value();
        if (v > 0) {
            SetText("-" + t);
            SetSelStart(caret + 1);
        } else if (v < 0) {
            SetText(t.substr(1));
            SetSelStart(caret > 0 ? caret - 1 : 0);
        }
        key = 0;
        return;
    }

    // 3. a second separator jumps behind the first
    const size_t sep = t.find(ds);
    if (key == ui::Char(ds)) {
        if (sep != std::string::npos && !tudo) {
            SetSelStart(int(sep) + 1);
            SetSelLength(0);
            key = 0;
            return;
        }
        // Cuts what would exceed the decimals: "123456", caret at 2 and two decimals, shrinks to
        // "1234", and the separator then makes "12,34".
        if (!tudo && caret + decimals_ < len) {
            SetText(t.substr(0, size_t(caret + decimals_)));
            SetSelStart(caret);
        }
        return ui::CustomEdit::DefaultKeyPress(key);
    }

    // 4. the decimals are complete
    if (sep != std::string::npos && caret > int(sep) && SelLength() == 0 && len - int(sep) - 1 >= decimals_) {
        // A digit typed among full decimals pushes out the last one: "1,23" with the caret at 2
        // and key 9 becomes "1,92". At the end of the text there is nothing to push out, so only
        // backspace passes.
        if (caret < len) {
            SetText(t.substr(0, t.size() - 1));
            SetSelStart(caret);
        } else if (key != 8) {
            return recusa();
        }
    }
    ui::CustomEdit::DefaultKeyPress(key);
}
