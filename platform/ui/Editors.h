#pragma once
// Value editors: date/time, currency, calculator, spin and button edits, plain and
// data-aware, under the class names the windows compare ("TcxDateEdit",
// "TcxDBCalcEdit", "TCurrencyEdit"...).
//
// A value editor keeps a typed value beside its text. Focused it shows the text to
// edit; the value is taken from the text when the focus leaves (before OnExit), and
// a text that is not a value keeps the focus there. OnPropertiesChange runs on every
// change the user makes, OnEditValueChanged once the value itself has changed.
// The data-aware variants read the field on scroll and write it on leaving.

#include <functional>
#include <optional>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace ui {

class ValueEdit : public CustomEdit {
public:
    explicit ValueEdit(Component* owner);

    // Takes the value from the text now (what leaving the editor does).
    void Commit();
    // The text differs from the value shown last.
    bool Dirty() const { return dirty_; }

    NotifyEvent OnPropertiesChange;
    NotifyEvent OnEditValueChanged;

    void DoEnter() override;
    void DoExit() override;

protected:
    // Parse the text into the value; false when it is no value of this kind.
    virtual bool TakeText(const std::string& text) = 0;
    // The error raised for a text that is no value, in the clerk's words (TypedValue.h).
    [[noreturn]] virtual void Invalid(const std::string& text) const;
    // The field a refusal names: none here; the data-aware variants name theirs.
    virtual std::string TypedCaption() const { return {}; }
    // The value taken checked against the field it is about to be written to.
    virtual void CheckFits(const db::Field&) const {}
    // Text of the value: while editing and when shown unfocused.
    virtual std::string EditingText() const = 0;
    virtual std::string ShownText() const { return EditingText(); }
    // Compared before and after a commit to know if the value changed.
    virtual std::string ValueKey() const = 0;
    // The data-aware variants write the field here.
    virtual void ValueCommitted() {}
    // Shows the value in its focused or unfocused form.
    void ShowValue(bool focused);
    // The value was set (from code, a field or a pick); fires EditValueChanged when it changed.
    void ValueSet(const std::string& before, bool userChange);

    void UserEdited() override;

private:
    bool dirty_ = false;
    bool showing_ = false;
};

// ---- dates and times -----------------------------------------------------------------

enum class TDateEditKind { Date, DateTime, Time };

// The date, date-time or hours:minutes edit. Empty is a value too: Date() is 0
// and Text() the empty mask ("  /  /    "), as the windows test it.
class CustomDateEdit : public ValueEdit {
public:
    explicit CustomDateEdit(Component* owner);

    TDateEditKind Kind() const { return kind_; }
    void SetKind(TDateEditKind k);
    // The value; while the user is typing, the text as far as it is a date.
    core::TDateTime Date() const;
    void SetDate(core::TDateTime d);
    core::TDateTime Time() const { return Date(); }
    void SetTime(core::TDateTime t) { SetDate(t); }
    bool IsEmpty() const;
    void Clear();

    // The user picks a day from the calendar: the value changes at once, then OnCloseUp.
    void UserPickDate(core::TDateTime d);
    NotifyEvent OnCloseUp;

protected:
    bool TakeText(const std::string& text) override;
    [[noreturn]] void Invalid(const std::string& text) const override;
    std::string EditingText() const override;
    std::string ValueKey() const override;
    bool Parse(const std::string& text, core::TDateTime& value, bool& empty) const;
    // For the data-aware variants.
    void ReadField(db::Field* f);
    void WriteField(db::Field& f) const;

private:
    void ApplyKindMask();
    core::TDateTime Normalize(core::TDateTime d) const;
    TDateEditKind kind_ = TDateEditKind::Date;
    core::TDateTime value_ = 0;
    bool empty_ = true;
};

// ---- numbers ------------------------------------------------------------------------------

// Numbers typed in the decimal separator of the format settings; unfocused the
// value shows in DisplayFormat. DecimalPlaces 0 is the whole-number mode: no
// separator is accepted and the value is rounded on leaving.
class CustomNumberEdit : public ValueEdit {
public:
    explicit CustomNumberEdit(Component* owner);
    // Digits line up on the right, as the classic number editors did.
    TAlignment Alignment() const override { return TAlignment::taRightJustify; }

    double Value() const;
    void SetValue(double v);
    // Keys and form numbers are typed here too: a whole number typed, set by SetAsInteger or
    // read from a whole-number field is kept as that number, so one past 2^53 keeps its last
    // digits (shown unformatted, since a format goes through a double). Any other value is
    // read rounded.
    std::int64_t AsInteger() const;
    void SetAsInteger(std::int64_t v);
    int DecimalPlaces() const { return decimals_; }
    void SetDecimalPlaces(int d);
    const std::string& DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(std::string f);
    // Limits apply when MaxValue > MinValue; a value outside is brought inside on leaving.
    double MinValue() const { return min_; }
    void SetMinValue(double v) { min_ = v; }
    double MaxValue() const { return max_; }
    void SetMaxValue(double v) { max_ = v; }
    bool IsEmpty() const { return empty_; }
    // An empty editor is a value of 0 shown as nothing.
    bool ZeroEmpty() const { return zeroEmpty_; }
    void SetZeroEmpty(bool v);

    void DefaultKeyPress(Char& key) override;

protected:
    bool TakeText(const std::string& text) override;
    std::string EditingText() const override;
    std::string ShownText() const override;
    std::string ValueKey() const override;
    double Limit(double v) const;
    void ReadField(db::Field* f);
    void WriteField(db::Field& f) const;
    void CheckFits(const db::Field& f) const override;

    double value_ = 0;
    bool empty_ = false;
    // Set while the value is this whole number exactly.
    std::optional<std::int64_t> whole_;

private:
    int decimals_ = 2;
    std::string displayFormat_ = ",0.00;-,0.00";
    double min_ = 0, max_ = 0;
    bool zeroEmpty_ = false;
};

class CurrencyEdit : public CustomNumberEdit {
public:
    explicit CurrencyEdit(Component* owner) : CustomNumberEdit(owner) {}
    const char* ClassName() const override { return "TCurrencyEdit"; }
};

class CxCurrencyEdit : public CustomNumberEdit {
public:
    explicit CxCurrencyEdit(Component* owner) : CustomNumberEdit(owner) {}
    const char* ClassName() const override { return "TcxCurrencyEdit"; }
};

// The calculator edit: the same number editor; the pop-up calculator hands its
// result over with UserCalculated.
class CxCalcEdit : public CustomNumberEdit {
public:
    explicit CxCalcEdit(Component* owner);
    const char* ClassName() const override { return "TcxCalcEdit"; }
    void UserCalculated(double v);
    NotifyEvent OnCloseUp;
};

// Whole numbers stepped by Increment with the arrow keys, kept within the limits.
class SpinEdit : public CustomNumberEdit {
public:
    explicit SpinEdit(Component* owner);
    const char* ClassName() const override { return "TSpinEdit"; }
    double Increment() const { return increment_; }
    void SetIncrement(double v) { increment_ = v; }
    // The up or down button (or arrow key).
    void UserStep(bool up);
    bool WantsArrows() const override { return true; }
    void DefaultKeyDown(Word& key, ShiftState shift) override;

private:
    double increment_ = 1;
};

class CxSpinEdit : public SpinEdit {
public:
    using SpinEdit::SpinEdit;
    const char* ClassName() const override { return "TcxSpinEdit"; }
};

// ---- button edit ----------------------------------------------------------------------------

// Text with an ellipsis button. The button, or the click key (Ctrl+Enter unless set,
// F3 in the windows that search), runs OnButtonClick (PropertiesButtonClick).
class ButtonEdit : public CustomEdit {
public:
    explicit ButtonEdit(Component* owner) : CustomEdit(owner) {}
    const char* ClassName() const override { return "TcxButtonEdit"; }
    TShortCut ClickKey() const { return clickKey_; }
    void SetClickKey(TShortCut k) { clickKey_ = k; }
    bool ButtonVisible() const { return buttonVisible_; }
    void SetButtonVisible(bool v) {
        buttonVisible_ = v;
        Changed(Prop::Other);
    }
    bool ButtonEnabled() const { return buttonEnabled_; }
    void SetButtonEnabled(bool v) {
        buttonEnabled_ = v;
        Changed(Prop::Other);
    }
    // The user clicks the button (also on a read-only edit; not when disabled).
    void UserButtonClick(int buttonIndex = 0);
    std::function<void(Component* sender, int buttonIndex)> OnButtonClick;
    void DefaultKeyDown(Word& key, ShiftState shift) override;

private:
    TShortCut clickKey_ = ShortCut(VK_RETURN, ssCtrl);
    bool buttonVisible_ = true, buttonEnabled_ = true;
};

// ---- data-aware variants ----------------------------------------------------------------------

// Binds an editor to a field: reloads on scroll, auto-edits on typing, writes the
// value on leaving (before OnExit). A field that refuses keeps the focus.
template <class Editor>
class DataBound : public DataControl<Editor> {
public:
    explicit DataBound(Component* owner) : DataControl<Editor>(owner) {
        this->link_.OnDataChange = [this] { Reload(); };
        this->link_.OnUpdateData = [this] {
            if (this->Dirty()) this->Commit();
        };
    }
    void SetDataSource(db::DataSource* ds) {
        this->link_.SetDataSource(ds);
        Reload();
    }

protected:
    bool CanUserEdit() const override { return this->StartUserEdit(this->ReadOnly()); }
    void ValueCommitted() override {
        FieldDataLink& link = this->link_;
        db::Field* f = link.Field();
        if (!f) return;
        if (!link.Editing() && !link.Edit()) return;
        this->CheckFits(*f);
        WriteGuard guard(writing_);
        this->WriteField(*f);
    }
    std::string TypedCaption() const override {
        const db::Field* f = this->link_.Field();
        return f ? FieldCaption(*f, this) : std::string();
    }
    void Reload() {
        if (writing_) return;
        this->ReadField(this->link_.Field());
    }
    bool writing_ = false;
};

class DateEdit : public CustomDateEdit {
public:
    using CustomDateEdit::CustomDateEdit;
    const char* ClassName() const override { return "TDateEdit"; }
};

class CxDateEdit : public CustomDateEdit {
public:
    using CustomDateEdit::CustomDateEdit;
    const char* ClassName() const override { return "TcxDateEdit"; }
};

class CxTimeEdit : public CustomDateEdit {
public:
    explicit CxTimeEdit(Component* owner) : CustomDateEdit(owner) { SetKind(TDateEditKind::Time); }
    const char* ClassName() const override { return "TcxTimeEdit"; }
};

class DateTimePicker : public CustomDateEdit {
public:
    using CustomDateEdit::CustomDateEdit;
    const char* ClassName() const override { return "TDateTimePicker"; }
};

class DBDateEdit : public DataBound<CustomDateEdit> {
public:
    using DataBound::DataBound;
    const char* ClassName() const override { return "TDBDateEdit"; }
};

class CxDBDateEdit : public DataBound<CustomDateEdit> {
public:
    using DataBound::DataBound;
    const char* ClassName() const override { return "TcxDBDateEdit"; }
};

class CxDBTimeEdit : public DataBound<CustomDateEdit> {
public:
    explicit CxDBTimeEdit(Component* owner) : DataBound(owner) { SetKind(TDateEditKind::Time); }
    const char* ClassName() const override { return "TcxDBTimeEdit"; }
};

class CxDBCurrencyEdit : public DataBound<CustomNumberEdit> {
public:
    using DataBound::DataBound;
    const char* ClassName() const override { return "TcxDBCurrencyEdit"; }
};

class CxDBCalcEdit : public DataBound<CustomNumberEdit> {
public:
    using DataBound::DataBound;
    const char* ClassName() const override { return "TcxDBCalcEdit"; }
};

class CxDBSpinEdit : public DataBound<SpinEdit> {
public:
    using DataBound::DataBound;
    const char* ClassName() const override { return "TcxDBSpinEdit"; }
};

// A data-aware edit with an ellipsis button (grid columns and forms).
class DBButtonEdit : public DBEdit {
public:
    explicit DBButtonEdit(Component* owner) : DBEdit(owner) {}
    const char* ClassName() const override { return "TcxDBButtonEdit"; }
    TShortCut ClickKey() const { return clickKey_; }
    void SetClickKey(TShortCut k) { clickKey_ = k; }
    void UserButtonClick(int buttonIndex = 0);
    std::function<void(Component* sender, int buttonIndex)> OnButtonClick;
    void DefaultKeyDown(Word& key, ShiftState shift) override;

private:
    TShortCut clickKey_ = ShortCut(VK_RETURN, ssCtrl);
};

}  // namespace ui
