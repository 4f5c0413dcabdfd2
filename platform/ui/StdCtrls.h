#pragma once
// The standard controls: labels, edits, memos, buttons, check boxes, radio
// buttons and groups, combo and list boxes, and the coloured log.
//
// Setting a check box's Checked or a radio group's ItemIndex from code fires OnClick,
// as the classic controls did; windows rely on it ("the handler runs when the box is
// ticked by the preferences"). Setting a combo's ItemIndex from code fires nothing.

#include <string>
#include <vector>

#include "platform/core/StringList.h"
#include "platform/ui/Control.h"
#include "platform/ui/Mask.h"

namespace ui {

class Form;

class Label : public Control {
public:
    explicit Label(Component* owner) : Control(owner) { SetColor(clBtnFace); }
    const char* ClassName() const override { return "TLabel"; }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v) {
        wordWrap_ = v;
        Changed(Prop::Other);
    }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a) {
        alignment_ = a;
        Changed(Prop::Other);
    }
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool v) { autoSize_ = v; }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v) { transparent_ = v; }
    WinControl* FocusControl() const { return focusControl_; }
    void SetFocusControl(WinControl* c) { focusControl_ = c; }

private:
    bool wordWrap_ = false, autoSize_ = true, transparent_ = false;
    TAlignment alignment_ = TAlignment::taLeftJustify;
    WinControl* focusControl_ = nullptr;
};

// ---- edits ------------------------------------------------------------------------

class CustomEdit : public WinControl {
public:
    explicit CustomEdit(Component* owner);
    const char* ClassName() const override { return "TCustomEdit"; }

    void SetText(std::string value) override;
    bool ReadOnly() const { return readOnly_; }
    virtual void SetReadOnly(bool v);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int v) {
        maxLength_ = v;
        Changed(Prop::MaxLength);
    }
    TCharCase CharCase() const { return charCase_; }
    void SetCharCase(TCharCase c);
    Char PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(Char c) {
        passwordChar_ = c;
        Changed(Prop::PasswordChar);
    }
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool v) { autoSelect_ = v; }
    bool Modified() const { return modified_; }
    void SetModified(bool v) { modified_ = v; }

    // Caret and selection, counted in characters.
    int SelStart() const { return selStart_; }
    void SetSelStart(int v);
    int SelLength() const { return selLength_; }
    void SetSelLength(int v);
    std::string SelText() const;
    void SetSelText(const std::string& text);  // replaces the selection, as typing does
    void SelectAll();
    void Clear() { SetText({}); }
    int TextLength() const;

    NotifyEvent OnChange;

    void DoEnter() override;
    void DefaultKeyDown(Word& key, ShiftState shift) override;
    void DefaultKeyPress(Char& key) override;
    // What the control shows (a password edit shows its mask character, a masked
    // edit every position of its mask).
    std::string DisplayText() const;
    // What a renderer paints while the edit has no focus, and how it is aligned:
    // edits that show a formatted value (the numeric edit) override them.
    virtual std::string PaintText() const { return DisplayText(); }
    virtual TAlignment Alignment() const { return TAlignment::taLeftJustify; }

    // ---- edit masks ---------------------------------------------------------------------
    // With a mask, Text is what the field receives and EditText what is shown;
    // caret and selection count positions of EditText.
    bool IsMasked() const { return !mask_.Empty(); }
    const ui::Mask& ActiveMask() const { return mask_; }
    std::string EditText() const;
    // Raises EDBEditError (caret on the first missing position) when a masked text
    // the user changed is incomplete. Leaving the edit runs it before OnExit.
    void ValidateEdit();
    // Esc in a changed masked edit: back to the text it had when the focus came in.
    virtual void Reset();
    bool WantsEscape() const override { return IsMasked() && Modified(); }
    void DoExit() override;

protected:
    // Applies a mask (empty: none), keeping the current Text.
    void ApplyMask(std::string_view editMask);
    // Sets the text from the program's side: no OnChange, not modified.
    bool LoadText(const std::string& value);
    virtual void Change();
    std::string ApplyCase(const std::string& s) const;
    // The text changed by the user's keys (not by code): data-aware edits hook here.
    virtual void UserEdited() {}
    virtual bool CanUserEdit() const { return !readOnly_; }

private:
    bool readOnly_ = false, modified_ = false, autoSelect_ = true;
    int maxLength_ = 0;
    TCharCase charCase_ = TCharCase::ecNormal;
    Char passwordChar_ = 0;
    int selStart_ = 0, selLength_ = 0;
    ui::Mask mask_;
    std::u32string editText_;     // masked: every position of the mask
    std::u32string enteredText_;  // masked: as it was when the focus came in
    void MaskedKeyPress(Char key);
    void MaskedClear(int from, int count);
    void MaskedCommit();
};

class Edit : public CustomEdit {
public:
    using CustomEdit::CustomEdit;
    const char* ClassName() const override { return "TEdit"; }
};

// Edit with a mask: typing fills the mask's positions, characters of the wrong
// kind are refused, and an incomplete text cannot be left.
class MaskEdit : public CustomEdit {
public:
    using CustomEdit::CustomEdit;
    const char* ClassName() const override { return "TMaskEdit"; }
    const std::string& EditMask() const { return editMask_; }
    void SetEditMask(std::string m) {
        editMask_ = std::move(m);
        ApplyMask(editMask_);
    }

private:
    std::string editMask_;
};

// Lines of a memo, list or combo box: the run-time library's text list.
using Strings = core::StringList;

class Memo : public CustomEdit {
public:
    explicit Memo(Component* owner);
    const char* ClassName() const override { return "TMemo"; }
    // Lines are a view of Text: changing one changes the other.
    Strings& Lines();
    void SetText(std::string value) override;
    bool WantReturns() const { return wantReturns_; }
    void SetWantReturns(bool v) { wantReturns_ = v; }
    bool WantTabs() const { return wantTabs_; }
    void SetWantTabs(bool v) { wantTabs_ = v; }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v) { wordWrap_ = v; }
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle s) { scrollBars_ = s; }

    bool WantsReturn() const override { return wantReturns_; }
    bool WantsTab() const override { return wantTabs_; }
    bool WantsArrows() const override { return true; }
    void DefaultKeyPress(Char& key) override;

private:
    void SyncLines();
    Strings lines_;
    bool syncing_ = false;
    bool wantReturns_ = true, wantTabs_ = false, wordWrap_ = true;
    TScrollStyle scrollBars_ = TScrollStyle::ssNone;
};

// A read-only log of coloured, styled lines (progress windows).
class RichEdit : public Memo {
public:
    explicit RichEdit(Component* owner) : Memo(owner) { SetReadOnly(true); }
    const char* ClassName() const override { return "TRichEdit"; }
    struct Line {
        std::string text;
        TColor color;
        FontStyles style;
    };
    void AppendLine(const std::string& text, TColor color = clWindowText, FontStyles style = 0);
    void ClearLog();
    const std::vector<Line>& LogLines() const { return log_; }

private:
    std::vector<Line> log_;
};

// ---- buttons ------------------------------------------------------------------------

class Button : public WinControl {
public:
    explicit Button(Component* owner) : WinControl(owner) {}
    const char* ClassName() const override { return "TButton"; }
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult r) { modalResult_ = r; }
    bool Default() const { return default_; }
    void SetDefault(bool v) { default_ = v; }
    bool Cancel() const { return cancel_; }
    void SetCancel(bool v) { cancel_ = v; }
    // Sets the form's modal result (when the button has one), then OnClick.
    void Click() override;
    void DefaultKeyPress(Char& key) override;

private:
    TModalResult modalResult_ = mrNone;
    bool default_ = false, cancel_ = false;
};

class BitBtn : public Button {
public:
    using Button::Button;
    const char* ClassName() const override { return "TBitBtn"; }
    const std::string& Glyph() const { return glyph_; }
    void SetGlyph(std::string g) {
        glyph_ = std::move(g);
        Changed(Prop::Glyph);
    }

private:
    std::string glyph_;
};

// A flat button that never takes the focus (tool bars).
class SpeedButton : public Control {
public:
    explicit SpeedButton(Component* owner) : Control(owner) {}
    const char* ClassName() const override { return "TSpeedButton"; }
    bool Flat() const { return flat_; }
    void SetFlat(bool v) {
        flat_ = v;
        Changed(Prop::Style);
    }
    bool Down() const { return down_; }
    void SetDown(bool v) {
        down_ = v;
        Changed(Prop::Checked);
    }
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int g) { groupIndex_ = g; }
    const std::string& Glyph() const { return glyph_; }
    void SetGlyph(std::string g) {
        glyph_ = std::move(g);
        Changed(Prop::Glyph);
    }

private:
    bool flat_ = false, down_ = false;
    int groupIndex_ = 0;
    std::string glyph_;
};

// ---- choices ---------------------------------------------------------------------------

enum class TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class CheckBox : public WinControl {
public:
    explicit CheckBox(Component* owner) : WinControl(owner) {}
    const char* ClassName() const override { return "TCheckBox"; }
    bool Checked() const { return state_ == TCheckBoxState::cbChecked; }
    void SetChecked(bool v) { SetState(v ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked); }
    TCheckBoxState State() const { return state_; }
    virtual void SetState(TCheckBoxState s);
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool v) { allowGrayed_ = v; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) {
        readOnly_ = v;
        Changed(Prop::ReadOnly);
    }
    // The user's toggle (space or a click).
    virtual void Toggle();
    // Third-party boxes report value changes here too.
    NotifyEvent OnPropertiesChange;
    NotifyEvent OnEditValueChanged;
    void DefaultKeyPress(Char& key) override;

protected:
    virtual void StateChanged();

private:
    TCheckBoxState state_ = TCheckBoxState::cbUnchecked;
    bool allowGrayed_ = false, readOnly_ = false;
};

class RadioButton : public WinControl {
public:
    explicit RadioButton(Component* owner) : WinControl(owner) {}
    const char* ClassName() const override { return "TRadioButton"; }
    bool Checked() const { return checked_; }
    // Checking one unchecks its siblings; OnClick runs when it becomes checked.
    void SetChecked(bool v);
    void DefaultKeyPress(Char& key) override;

private:
    bool checked_ = false;
};

class RadioGroup : public WinControl {
public:
    explicit RadioGroup(Component* owner);
    const char* ClassName() const override { return "TRadioGroup"; }
    Strings& Items() { return items_; }
    int ItemIndex() const { return itemIndex_; }
    virtual void SetItemIndex(int i);
    int Columns() const { return columns_; }
    void SetColumns(int c) {
        columns_ = c;
        Changed(Prop::Columns);
    }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) {
        readOnly_ = v;
        Changed(Prop::ReadOnly);
    }
    // The user picks an entry (ignored when read-only).
    virtual void UserSelect(int i);
    NotifyEvent OnPropertiesChange;
    NotifyEvent OnEditValueChanged;
    // Holds one inner window per entry in the classic control.
    int HelperChildCount() const override { return items_.Count(); }

protected:
    virtual void IndexChanged();

private:
    Strings items_;
    int itemIndex_ = -1;
    int columns_ = 1;
    bool readOnly_ = false;
};

enum class TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed };

class ComboBox : public CustomEdit {
public:
    explicit ComboBox(Component* owner);
    const char* ClassName() const override { return "TComboBox"; }
    Strings& Items() { return items_; }
    int ItemIndex() const { return itemIndex_; }
    // From code: no events.
    void SetItemIndex(int i);
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle s) {
        style_ = s;
        Changed(Prop::Style);
    }
    bool Sorted() const { return sorted_; }
    void SetSorted(bool v);
    int DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int n) { dropDownCount_ = n; }
    // Entries shown greyed and refused (owner-drawn combos).
    bool ItemEnabled(int i) const;
    void SetItemEnabled(int i, bool enabled);
    bool DroppedDown() const { return droppedDown_; }

    // The user's choice from the list: OnChange, OnSelect, OnClick, then OnCloseUp.
    // A disabled entry is refused (the list closes, nothing changes).
    virtual void UserSelect(int i);
    void DropDown();
    void CloseUp();

    NotifyEvent OnSelect;
    NotifyEvent OnCloseUp;
    NotifyEvent OnDropDown;
    NotifyEvent OnPropertiesChange;
    NotifyEvent OnEditValueChanged;

    bool WantsArrows() const override { return true; }
    void DefaultKeyDown(Word& key, ShiftState shift) override;
    void DefaultKeyPress(Char& key) override;

protected:
    bool CanUserEdit() const override;

private:
    Strings items_;
    std::vector<int> disabled_;
    int itemIndex_ = -1;
    TComboBoxStyle style_ = TComboBoxStyle::csDropDown;
    bool sorted_ = false, droppedDown_ = false;
    int dropDownCount_ = 8;
};

class ListBox : public WinControl {
public:
    explicit ListBox(Component* owner);
    const char* ClassName() const override { return "TListBox"; }
    Strings& Items() { return items_; }
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int i);
    bool Sorted() const { return sorted_; }
    void SetSorted(bool v);
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool v) { multiSelect_ = v; }
    bool Selected(int i) const;
    void SetSelected(int i, bool v);
    int SelCount() const;
    // The user clicks an entry (OnClick).
    virtual void UserSelect(int i);

    bool WantsArrows() const override { return true; }

private:
    Strings items_;
    std::vector<bool> selected_;
    int itemIndex_ = -1;
    bool sorted_ = false, multiSelect_ = false;
};

}  // namespace ui
