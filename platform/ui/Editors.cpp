/*
 * Keeps a typed value beside the text of an edit box and moves between the two. Typing marks the
 * editor dirty; Commit parses the text through TakeText, offers the result to ValueCommitted,
 * where bound editors write their field, and then reports a change by comparing ValueKey before
 * and after. Setters and field reads go the other way: they store the value and call ShowValue,
 * which replaces the text and clears the dirty mark, so pending typing is lost. The date and
 * number editors supply parsing, formatting and rounding, and the button edits at the end only
 * route clicks and a shortcut key to a handler.
 */
#include "platform/ui/Editors.h"

#include <cmath>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"
#include "platform/ui/Application.h"

namespace ui {

namespace {
// Strips any of the given characters from both ends; a string made only of them comes back empty.
std::string Trim(std::string s, const char* chars = " ") {
    const auto b = s.find_first_not_of(chars);
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(chars);
    return s.substr(b, e - b + 1);
}
}  // namespace

// ---- ValueEdit ----------------------------------------------------------------------------

ValueEdit::ValueEdit(Component* owner) : CustomEdit(owner) {}

// Replaces the text with the focused or unfocused form of the value. Dirty is cleared last, so the
// editor ends clean whatever loading the text or Change did.
void ValueEdit::ShowValue(bool focused) {
    showing_ = true;
    if (LoadText(focused ? EditingText() : ShownText())) CustomEdit::Change();
    showing_ = false;
    dirty_ = false;
}

void ValueEdit::UserEdited() {
    dirty_ = true;
    if (OnPropertiesChange) OnPropertiesChange(this);
}

void ValueEdit::Invalid(const std::string& text) const { RefuseNumber(text, TypedCaption()); }

// Does nothing unless the user has typed. The order matters: the old key is taken before TakeText
// overwrites the value, and dirty is cleared only after ValueCommitted returns, so an exception
// from either step leaves the typed text pending for another try.
void ValueEdit::Commit() {
    if (!dirty_) return;
    const std::string before = ValueKey();
    if (!TakeText(Text())) Invalid(Trim(Text()));
    ValueCommitted();  // a field that refuses keeps the editor dirty, and the focus
    dirty_ = false;
    ValueSet(before, true);
}

// Keys are compared instead of raw values, so an editor going from empty to zero counts as
// changed.
void ValueEdit::ValueSet(const std::string& before, bool) {
    if (ValueKey() != before && OnEditValueChanged) OnEditValueChanged(this);
}

void ValueEdit::DoEnter() {
    // Text still pending from a refused commit is kept on re-entry instead of being replaced by
    // the last value.
    if (!dirty_) ShowValue(true);
    CustomEdit::DoEnter();
}

void ValueEdit::DoExit() {
    // Commit comes first because it throws on bad text; the base exit and the switch to the
    // unfocused form are then not reached. The display is redone last so that it includes whatever
    // the exit handler set.
    Commit();
    CustomEdit::DoExit();
    ShowValue(false);
}

// ---- dates -----------------------------------------------------------------------------------

CustomDateEdit::CustomDateEdit(Component* owner) : ValueEdit(owner) { ApplyKindMask(); }

// In these masks the 1 keeps the separators in Text() and the final blank is the filler for
// untyped positions. An untouched editor therefore still has text, which Parse has to recognise as
// empty.
void CustomDateEdit::ApplyKindMask() {
    switch (kind_) {
        case TDateEditKind::Date: ApplyMask("!99/99/9999;1; "); break;
        case TDateEditKind::DateTime: ApplyMask("!99/99/9999 99:99:99;1; "); break;
        case TDateEditKind::Time: ApplyMask("!99:99;1; "); break;
    }
    ShowValue(Focused());
}

void CustomDateEdit::SetKind(TDateEditKind k) {
    if (k == kind_) return;
    kind_ = k;
    // The part the new kind does not hold is dropped for good: 45000.75 becomes 45000 as a date or
    // 0.75 as a time, and switching back does not restore the rest.
    value_ = Normalize(value_);
    ApplyKindMask();
    Changed(Prop::Kind);
}

core::TDateTime CustomDateEdit::Normalize(core::TDateTime d) const {
    switch (kind_) {
        case TDateEditKind::Date: return std::floor(d);
        case TDateEditKind::Time: return d - std::floor(d);
        case TDateEditKind::DateTime: break;
    }
    return d;
}

// Returns true for blank text as well, with empty set and value 0, so callers must look at both
// results. On false the value is not to be used.
bool CustomDateEdit::Parse(const std::string& text, core::TDateTime& value, bool& empty) const {
    // The closing 0 ends the array as a C string, which the search in Trim needs.
    const char seps[] = {' ', core::Settings().DateSeparator, core::Settings().TimeSeparator, 0};
    const std::string t = Trim(text, seps);
    empty = t.empty();
    if (empty) {
        value = 0;
        return true;
    }
    // A date-time typed without its time is the day at midnight.
    const std::string s = Trim(text, " ");
    // Unfilled trailing time positions are cut off: "05/03/2024   :  :  " becomes "05/03/2024",
    // which the date-only attempt below accepts.
    std::string cut = s;
    while (!cut.empty() && (cut.back() == ' ' || cut.back() == core::Settings().TimeSeparator)) cut.pop_back();
    bool ok = false;
    switch (kind_) {
        case TDateEditKind::Date: ok = core::TryStrToDate(cut, value); break;
        case TDateEditKind::Time: ok = core::TryStrToTime(cut, value); break;
        case TDateEditKind::DateTime: ok = core::TryStrToDateTime(cut, value) || core::TryStrToDate(cut, value); break;
    }
    if (ok) value = Normalize(value);
    return ok;
}

bool CustomDateEdit::TakeText(const std::string& text) {
    // Parsed into locals so that refused text leaves the stored value and empty flag as they were.
    core::TDateTime v = 0;
    bool empty = false;
    if (!Parse(text, v, empty)) return false;
    value_ = v;
    empty_ = empty;
    return true;
}

void CustomDateEdit::Invalid(const std::string& text) const {
    if (kind_ == TDateEditKind::Time) RefuseTime(text, TypedCaption());
    RefuseDate(text, TypedCaption());
}

std::string CustomDateEdit::EditingText() const {
    if (empty_) return {};
    switch (kind_) {
        case TDateEditKind::Date: return core::FormatDateTime("dd/mm/yyyy", value_);
        case TDateEditKind::Time: return core::FormatDateTime("hh:nn", value_);
        case TDateEditKind::DateTime: break;
    }
    return core::FormatDateTime("dd/mm/yyyy hh:nn:ss", value_);
}

// Empty gets a key no number can produce, keeping it apart from day 0. Six decimals of a day are
// about 0.09 seconds, fine enough to notice a change of one second.
std::string CustomDateEdit::ValueKey() const { return empty_ ? std::string("-") : std::to_string(value_); }

// During typing the text counts as soon as it parses; half-typed text falls back to the last value
// taken. Empty reads as 0, so IsEmpty is needed to tell it from a real 0.
core::TDateTime CustomDateEdit::Date() const {
    if (Dirty()) {
        core::TDateTime v = 0;
        bool empty = false;
        if (Parse(Text(), v, empty)) return v;
    }
    return empty_ ? 0 : value_;
}

bool CustomDateEdit::IsEmpty() const {
    if (Dirty()) {
        core::TDateTime v = 0;
        bool empty = false;
        if (Parse(Text(), v, empty)) return empty;
    }
    return empty_;
}

// Set from code, the value does not pass through ValueCommitted, so a bound field is not written
// here. Both events run only if the key changed.
void CustomDateEdit::SetDate(core::TDateTime d) {
    const std::string before = ValueKey();
    value_ = Normalize(d);
    empty_ = false;
    ShowValue(Focused());
    if (ValueKey() != before && OnPropertiesChange) OnPropertiesChange(this);
    ValueSet(before, false);
}

void CustomDateEdit::Clear() {
    const std::string before = ValueKey();
    value_ = 0;
    empty_ = true;
    ShowValue(Focused());
    if (ValueKey() != before && OnPropertiesChange) OnPropertiesChange(this);
    ValueSet(before, false);
}

void CustomDateEdit::UserPickDate(core::TDateTime d) {
    if (!CanUserEdit()) {
        if (OnCloseUp) OnCloseUp(this);
        return;
    }
    const std::string before = ValueKey();
    const core::TDateTime keep = value_;
    const bool keepEmpty = empty_;
    value_ = Normalize(d);
    empty_ = false;
    try {
        // The field is written before the new day is shown. If it refuses, the old value and empty
        // flag are restored and the exception goes on, so neither the change events nor OnCloseUp
        // run.
        ValueCommitted();
    } catch (...) {
        value_ = keep;
        empty_ = keepEmpty;
        throw;
    }
    ShowValue(Focused());
    if (OnPropertiesChange) OnPropertiesChange(this);
    ValueSet(before, true);
    if (OnCloseUp) OnCloseUp(this);
}

// No field and a null field both read as empty. The method raises no value-changed event itself,
// since scrolling to another record is not an edit.
void CustomDateEdit::ReadField(db::Field* f) {
    empty_ = !f || f->IsNull();
    value_ = empty_ ? 0 : Normalize(f->AsDateTime());
    ShowValue(Focused());
}

void CustomDateEdit::WriteField(db::Field& f) const {
    if (empty_) f.Clear();
    else f.SetAsDateTime(value_);
}

// ---- numbers ----------------------------------------------------------------------------------

CustomNumberEdit::CustomNumberEdit(Component* owner) : ValueEdit(owner) { ShowValue(false); }

// While typing, the number is returned as typed, before limits and rounding apply. Blank is 0, and
// text that does not parse, such as a lone minus, gives the last value taken.
double CustomNumberEdit::Value() const {
    if (Dirty()) {
        double v = 0;
        std::string t = Trim(Text());
        if (t.empty()) return 0;
        if (core::TryStrToFloat(t, v)) return v;
    }
    return empty_ ? 0 : value_;
}

// Whole numbers are read without passing through a double. Anything else is rounded with halves
// away from zero, so 12.5 gives 13.
std::int64_t CustomNumberEdit::AsInteger() const {
    if (Dirty()) {
        std::int64_t i = 0;
        if (core::TryStrToInt64(Trim(Text()), i)) return i;
    } else if (whole_ && !empty_) {
        return *whole_;
    }
    return std::llround(Value());
}

namespace {

// A whole number past this is not exact in a double.
constexpr std::int64_t kExatoEmDouble = std::int64_t{1} << 53;

bool Inteiro(db::FieldType t) { return t == db::FieldType::Integer; }

}  // namespace

void CustomNumberEdit::SetAsInteger(std::int64_t v) {
    const std::string before = ValueKey();
    value_ = Limit(static_cast<double>(v));
    empty_ = false;
    // An out-of-range number must not survive in whole_: with limits 0 to 100, setting 250 stores
    // 100 in both value_ and whole_.
    const bool dentro = !(max_ > min_) || (static_cast<double>(v) >= min_ && static_cast<double>(v) <= max_);
    whole_ = dentro ? v : std::llround(value_);
    ShowValue(Focused());
    if (ValueKey() != before && OnPropertiesChange) OnPropertiesChange(this);
    ValueSet(before, false);
}

// Clamps only when the maximum exceeds the minimum, so the initial 0 and 0 mean no limits.
// Rounding follows: with two decimals 1.234 becomes 1.23.
double CustomNumberEdit::Limit(double v) const {
    if (max_ > min_) v = std::min(std::max(v, min_), max_);
    return core::SimpleRoundTo(v, -decimals_);
}

void CustomNumberEdit::SetValue(double v) {
    const std::string before = ValueKey();
    value_ = Limit(v);
    empty_ = false;
    // A value set as a double has no exact whole number behind it; a leftover one would win in
    // ValueKey and in the text.
    whole_.reset();
    ShowValue(Focused());
    if (ValueKey() != before && OnPropertiesChange) OnPropertiesChange(this);
    ValueSet(before, false);
}

void CustomNumberEdit::SetDecimalPlaces(int d) {
    // A negative count is treated as 0, the whole-number mode.
    decimals_ = std::max(0, d);
    value_ = Limit(value_);
    ShowValue(Focused());
}

void CustomNumberEdit::SetDisplayFormat(std::string f) {
    displayFormat_ = std::move(f);
    ShowValue(Focused());
}

void CustomNumberEdit::SetZeroEmpty(bool v) {
    zeroEmpty_ = v;
    ShowValue(Focused());
}

bool CustomNumberEdit::TakeText(const std::string& text) {
    const std::string t = Trim(text);
    if (t.empty()) {
        value_ = 0;
        empty_ = true;
        whole_.reset();
        return true;
    }
    std::int64_t i = 0;
    double v = 0;
    // The integer parse is tried first because a double would lose the last digits of a long
    // number.
    const bool inteiro = core::TryStrToInt64(t, i);
    if (inteiro) v = static_cast<double>(i);
    else if (!core::TryStrToFloat(t, v)) return false;
    value_ = Limit(v);
    empty_ = false;
    // The exact number is kept only if Limit left it alone. With a maximum of 100, typing 250
    // stores 100 and drops whole_.
    if (inteiro && value_ == v) whole_ = i;
    else whole_.reset();
    return true;
}

std::string CustomNumberEdit::EditingText() const {
    if (empty_ || (zeroEmpty_ && value_ == 0)) return {};
    if (whole_) return std::to_string(*whole_);
    return core::FloatToStr(value_);
}

std::string CustomNumberEdit::ShownText() const {
    if (empty_ || (zeroEmpty_ && value_ == 0)) return {};
    // The test is strict because 2^53 itself is still exact in a double and can be formatted.
    if (whole_ && (*whole_ > kExatoEmDouble || *whole_ < -kExatoEmDouble)) return std::to_string(*whole_);
    return displayFormat_.empty() ? core::FloatToStr(value_) : core::FormatFloat(displayFormat_, value_);
}

std::string CustomNumberEdit::ValueKey() const {
    if (empty_) return "-";
    // Using the exact digits lets 9007199254740992 and 9007199254740993 count as different,
    // although both are the same double.
    return whole_ ? std::to_string(*whole_) : core::FloatToStr(value_);
}

void CustomNumberEdit::DefaultKeyPress(Char& key) {
    // Control characters such as backspace go straight to the base editor, past the filter.
    if (key < 32) {
        CustomEdit::DefaultKeyPress(key);
        return;
    }
    const char dec = core::Settings().DecimalSeparator;
    // Either point or comma types the configured separator. It is then accepted once per text, and
    // only when decimals are allowed.
    if (key == U'.' || key == U',') key = Char(dec);
    const bool digit = key >= U'0' && key <= U'9';
    const bool sign = key == U'-' && SelStart() == 0;
    const bool point = key == Char(dec) && decimals_ > 0 && Text().find(dec) == std::string::npos;
    if (!digit && !sign && !point) {
        if (!ReadOnly()) Application->Desktop().Beep();
        // Zeroing the key swallows it.
        key = 0;
        return;
    }
    CustomEdit::DefaultKeyPress(key);
}

void CustomNumberEdit::ReadField(db::Field* f) {
    empty_ = !f || f->IsNull();
    whole_.reset();
    // An integer field is read as an integer to keep all its digits. Neither branch applies Limit,
    // so the stored number is shown even when it lies outside the limits.
    if (!empty_ && Inteiro(f->DataType())) {
        whole_ = f->AsInteger();
        value_ = static_cast<double>(*whole_);
    } else {
        value_ = empty_ ? 0 : f->AsFloat();
    }
    ShowValue(Focused());
}

void CustomNumberEdit::CheckFits(const db::Field& f) const {
    // During Commit the editor is still dirty, so the check receives the text as the user typed
    // it; otherwise it gets the key of the value.
    if (!empty_) CheckTypedNumber(f, value_, Dirty() ? Trim(Text()) : ValueKey(), TypedCaption());
}

void CustomNumberEdit::WriteField(db::Field& f) const {
    if (empty_) f.Clear();
    else if (whole_ && (decimals_ == 0 || Inteiro(f.DataType()))) f.SetAsInteger(*whole_);
    else if (decimals_ == 0) f.SetAsInteger(std::llround(value_));
    else f.SetAsFloat(value_);
}

CxCalcEdit::CxCalcEdit(Component* owner) : CustomNumberEdit(owner) {
    // With no format the unfocused text is the plain number, and ten decimals keep a result such
    // as 1/3 as 0.3333333333.
    SetDisplayFormat("");
    SetDecimalPlaces(10);
}

void CxCalcEdit::UserCalculated(double v) {
    if (CanUserEdit()) {
        const std::string before = ValueKey();
        value_ = Limit(v);
        empty_ = false;
        ValueCommitted();
        ShowValue(Focused());
        if (OnPropertiesChange) OnPropertiesChange(this);
        ValueSet(before, true);
    }
    // Runs even when the editor may not be changed, because the calculator has closed either way;
    // an exception from ValueCommitted skips it.
    if (OnCloseUp) OnCloseUp(this);
}

// ---- spin -------------------------------------------------------------------------------------

SpinEdit::SpinEdit(Component* owner) : CustomNumberEdit(owner) {
    SetDecimalPlaces(0);
    SetDisplayFormat("0");
}

void SpinEdit::UserStep(bool up) {
    if (!CanUserEdit()) return;
    // Pending typing is taken first so the step starts from it; text that is no number raises here
    // and no step is made.
    Commit();
    const std::string before = ValueKey();
    value_ = Limit(value_ + (up ? increment_ : -increment_));
    empty_ = false;
    ValueCommitted();
    ShowValue(Focused());
    if (OnPropertiesChange) OnPropertiesChange(this);
    ValueSet(before, true);
}

void SpinEdit::DefaultKeyDown(Word& key, ShiftState shift) {
    if (key == VK_UP || key == VK_DOWN) {
        UserStep(key == VK_UP);
        // The arrow is consumed even when the editor cannot be changed.
        key = 0;
        return;
    }
    CustomNumberEdit::DefaultKeyDown(key, shift);
}

// ---- button edits -------------------------------------------------------------------------------

void ButtonEdit::UserButtonClick(int buttonIndex) {
    // The click key ends up here too, so hiding or disabling the button also turns off its
    // shortcut.
    if (!buttonVisible_ || !buttonEnabled_ || !Enabled()) return;
    if (OnButtonClick) OnButtonClick(this, buttonIndex);
}

void ButtonEdit::DefaultKeyDown(Word& key, ShiftState shift) {
    if (ShortCut(key, shift) == clickKey_) {
        // Cleared before the handler runs, so the key stays consumed even if the click is refused
        // or the handler throws.
        key = 0;
        UserButtonClick(0);
        return;
    }
    CustomEdit::DefaultKeyDown(key, shift);
}

void DBButtonEdit::UserButtonClick(int buttonIndex) {
    // This variant has no separate button state; only the control's own Enabled stops the click.
    if (!Enabled()) return;
    if (OnButtonClick) OnButtonClick(this, buttonIndex);
}

void DBButtonEdit::DefaultKeyDown(Word& key, ShiftState shift) {
    if (ShortCut(key, shift) == clickKey_) {
        key = 0;
        UserButtonClick(0);
        return;
    }
    DBEdit::DefaultKeyDown(key, shift);
}

}  // namespace ui
