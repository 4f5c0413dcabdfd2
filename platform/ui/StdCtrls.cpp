/*
 * Turns keys and program calls into changes of a control's stored value, then reports them through
 * Changed and, on some paths, event handlers. An unmasked edit works on text_ alone; a masked one
 * works on editText_, which holds every mask position, and derives text_ from it with Strip.
 * CustomEdit's key handlers check CanUserEdit before altering text and call UserEdited afterwards,
 * so subclasses can tell typing from code. Memo, combo, radio group and list box also own a string
 * list whose OnChange hook keeps the text, index or selection flags in step with the entries.
 */
#include "platform/ui/StdCtrls.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

namespace ui {

// ---- CustomEdit ------------------------------------------------------------------------

CustomEdit::CustomEdit(Component* owner) : WinControl(owner) { SetColor(clWindow); }

void CustomEdit::SetText(std::string value) {
    if (IsMasked()) {
        const std::string before = text_;
        LoadText(value);
        if (text_ != before) Change();
        return;
    }
    // The case conversion comes before the comparison, so setting "abc" on an upper-case edit that
    // already holds "ABC" fires nothing.
    value = ApplyCase(value);
    if (value == text_) return;
    text_ = std::move(value);
    const int len = TextLength();
    // Caret first, then selection, since the second limit depends on the first: caret 5 with 3
    // selected in a new text of 6 characters becomes caret 5 with 1 selected. Both must fit before
    // the notifications, because a handler may call SelText, where substr throws on a start past
    // the end.
    if (selStart_ > len) selStart_ = len;
    if (selStart_ + selLength_ > len) selLength_ = len - selStart_;
    Changed(Prop::Text);
    Change();
}

void CustomEdit::Change() {
    if (OnChange) OnChange(this);
}

// Works on UTF-32 so that one element is one character. Letter pairs lie 32 apart: á (0xE1)
// becomes Á (0xC1). The division sign 0xF7 and the multiplication sign 0xD7 sit inside the letter
// ranges and are skipped. The number of characters never changes, so caret positions stay valid.
std::string CustomEdit::ApplyCase(const std::string& s) const {
    if (charCase_ == TCharCase::ecNormal) return s;
    std::u32string u = ToUtf32(s);
    for (Char& c : u) {
        // ASCII and the Latin-1 letters the language uses (á..þ vs Á..Þ).
        if (charCase_ == TCharCase::ecUpperCase) {
            if (c >= U'a' && c <= U'z') c -= 32;
            else if (c >= 0xE0 && c <= 0xFE && c != 0xF7) c -= 32;
        } else {
            if (c >= U'A' && c <= U'Z') c += 32;
            else if (c >= 0xC0 && c <= 0xDE && c != 0xD7) c += 32;
        }
    }
    return ToUtf8(u);
}

void CustomEdit::SetReadOnly(bool v) {
    if (v == readOnly_) return;
    readOnly_ = v;
    Changed(Prop::ReadOnly);
}

// Running the present text through SetText again converts it at once, and OnChange fires if that
// alters it. Going back to ecNormal does not bring the earlier letters back, as only the converted
// text is stored.
void CustomEdit::SetCharCase(TCharCase c) {
    charCase_ = c;
    Changed(Prop::CharCase);
    SetText(text_);
}

// Counts characters, not UTF-8 bytes: "á" takes two bytes in text_ but counts as 1. Under a mask
// the length is fixed, with literals and blanks included.
int CustomEdit::TextLength() const { return IsMasked() ? mask_.Length() : int(ToUtf32(text_).size()); }

bool CustomEdit::LoadText(const std::string& value) {
    if (!IsMasked()) {
        std::string v = ApplyCase(value);
        if (v == text_) return false;
        text_ = std::move(v);
        const int len = TextLength();
        selStart_ = std::min(selStart_, len);
        selLength_ = std::min(selLength_, len - selStart_);
        Changed(Prop::Text);
        return true;
    }
    std::u32string edit = mask_.Format(value);
    // Cleared before the early return, so loading the very value already shown still ends the
    // user's edit and ValidateEdit no longer objects to it.
    modified_ = false;
    // text_ is compared as well because it can be assigned without editText_, as
    // ComboBox::SetItemIndex does. No caret clamping is needed on this path, since the mask fixes
    // the length.
    if (edit == editText_ && mask_.Strip(edit) == text_) return false;
    editText_ = std::move(edit);
    text_ = mask_.Strip(editText_);
    Changed(Prop::Text);
    return true;
}

void CustomEdit::ApplyMask(std::string_view editMask) {
    // The copy is needed because text_ is emptied before being refilled. The selection goes back
    // to 0 because positions in plain text and positions in a mask do not correspond. Change is
    // not called here, even if the new mask makes Strip return a different text.
    const std::string keep = text_;
    mask_ = ui::Mask(editMask);
    editText_.clear();
    text_.clear();
    selStart_ = selLength_ = 0;
    if (IsMasked()) {
        editText_ = mask_.Format(keep);
        text_ = mask_.Strip(editText_);
    } else {
        text_ = keep;
    }
    Changed(Prop::EditMask);
    Changed(Prop::Text);
}

std::string CustomEdit::EditText() const { return IsMasked() ? ToUtf8(editText_) : text_; }

void CustomEdit::ValidateEdit() {
    // Only the user's own changes are checked, so an incomplete value loaded by the program does
    // not hold the focus.
    if (!IsMasked() || !modified_) return;
    int pos = 0;
    if (mask_.Validate(editText_, pos)) return;
    selStart_ = pos;
    selLength_ = 0;
    Changed(Prop::Selection);
    throw EDBEditError();
}

void CustomEdit::Reset() {
    if (!IsMasked() || !modified_) return;
    // With no snapshot from DoEnter, the edit falls back to the empty mask. modified_ is cleared
    // before MaskedCommit, so an OnChange handler run from there already sees Modified as false.
    editText_ = enteredText_.empty() ? mask_.BlankText() : enteredText_;
    modified_ = false;
    MaskedCommit();
}

void CustomEdit::DoExit() {
    // An exception from here skips the base call, so WinControl's exit handling does not run for
    // an incomplete text.
    ValidateEdit();
    WinControl::DoExit();
}

// Puts the edit text's Text in place after a user's change.
void CustomEdit::MaskedCommit() {
    std::string t = mask_.Strip(editText_);
    // Compared before text_ is overwritten. Changed is sent either way, as editText_ may look
    // different while the stripped text is equal; OnChange is only for a different Text.
    const bool changed = t != text_;
    text_ = std::move(t);
    Changed(Prop::Text);
    if (changed) Change();
}

// Overwrites with blanks instead of erasing, so later characters never shift and literals stay in
// place. A count reaching past the mask is cut off at its end.
void CustomEdit::MaskedClear(int from, int count) {
    for (int p = from; p < from + count && p < mask_.Length(); ++p)
        if (!mask_.IsLiteral(p)) editText_[size_t(p)] = mask_.Blank();
}

// A typed character is tried in turn as the literal at the caret, as input for the next editable
// position, as the separator just passed, and as a literal further ahead. If none fits, it beeps
// and changes nothing.
void CustomEdit::MaskedKeyPress(Char key) {
    const int len = mask_.Length();
    if (key == 8) {  // Backspace
        if (!CanUserEdit()) return;
        if (selLength_ > 0) {
            MaskedClear(selStart_, selLength_);
        } else {
            // Steps back over literals to the nearest editable position; a negative result means
            // there is nothing to the left to delete.
            int p = mask_.PriorEditable(selStart_);
            if (p < 0) return;
            editText_[size_t(p)] = mask_.Blank();
            selStart_ = p;
        }
        selLength_ = 0;
        modified_ = true;
        MaskedCommit();
        UserEdited();
        return;
    }
    if (key < 32) return;
    if (!CanUserEdit()) return;
    int pos = selStart_;
    // Typing the literal that stands at the caret steps over it.
    if (selLength_ == 0 && pos < len && mask_.IsLiteral(pos) && editText_[size_t(pos)] == key) {
        selStart_ = pos + 1;
        Changed(Prop::Selection);
        return;
    }
    const int p = mask_.NextEditable(pos);
    // What gets stored is the character Accept returns, not the raw key; zero means the key is
    // refused.
    const Char c = mask_.Accept(p, key);
    if (!c) {
        // The separator the caret has just stepped over is taken as typed.
        if (pos > 0 && mask_.IsLiteral(pos - 1) && editText_[size_t(pos - 1)] == key) return;
        // One typed where it is not due jumps to where it stands ahead, leaving the
        // optional positions before it blank ("123." in "9999999\.99").
        for (int q = pos; q < len; ++q)
            if (mask_.IsLiteral(q) && editText_[size_t(q)] == key) {
                // In the example mask, after 1, 2, 3 the caret is at 3 and the point stands at
                // position 7, so typing the point moves the caret to 8, the first decimal.
                selStart_ = q + 1;
                selLength_ = 0;
                Changed(Prop::Selection);
                return;
            }
        Application->Desktop().Beep();
        return;
    }
    // Done only once the key is accepted, so a refused key leaves the selection intact. It must
    // precede the store, or it could blank the new character again.
    if (selLength_ > 0) MaskedClear(selStart_, selLength_);
    editText_[size_t(p)] = c;
    // The caret jumps over literals by itself: with a separator at position 2, a digit typed at 1
    // moves it to 3. That is why a separator typed right afterwards is taken silently above.
    selStart_ = std::min(mask_.NextEditable(p + 1), len);
    selLength_ = 0;
    modified_ = true;
    MaskedCommit();
    UserEdited();
}

// Always drops the selection, so a caller selecting a range has to set the start first and the
// length second.
void CustomEdit::SetSelStart(int v) {
    selStart_ = std::clamp(v, 0, TextLength());
    selLength_ = 0;
    Changed(Prop::Selection);
}

void CustomEdit::SetSelLength(int v) {
    selLength_ = std::clamp(v, 0, TextLength() - selStart_);
    Changed(Prop::Selection);
}

std::string CustomEdit::SelText() const {
    std::u32string u = IsMasked() ? editText_ : ToUtf32(text_);
    return ToUtf8(u.substr(size_t(selStart_), size_t(selLength_)));
}

void CustomEdit::SetSelText(const std::string& text) {
    if (IsMasked()) {
        // As if typed: the selection clears, then each character finds its place.
        MaskedClear(selStart_, selLength_);
        selLength_ = 0;
        for (Char c : ToUtf32(text)) {
            // A character the mask refuses is dropped without moving the caret, and the next one
            // is tried at the same position.
            const int p = mask_.NextEditable(selStart_);
            if (Char a = mask_.Accept(p, c)) {
                editText_[size_t(p)] = a;
                selStart_ = std::min(mask_.NextEditable(p + 1), mask_.Length());
            }
        }
        MaskedCommit();
        return;
    }
    std::u32string u = ToUtf32(text_);
    std::u32string ins = ToUtf32(ApplyCase(text));
    u.erase(size_t(selStart_), size_t(selLength_));
    // Only the inserted part is shortened, never the text around it. With a limit of 5, "bc"
    // selected in "abcd" and "wxyz" inserted, "ad" remains, "wxy" fits, and the result is "awxyd"
    // with the caret at 4. The max with 0 covers a text already over the limit, where a negative
    // size would turn into a huge one.
    if (maxLength_ > 0 && int(u.size() + ins.size()) > maxLength_)
        ins.resize(size_t(std::max(0, maxLength_ - int(u.size()))));
    u.insert(size_t(selStart_), ins);
    const int caret = selStart_ + int(ins.size());
    selLength_ = 0;
    // This call is virtual, so a memo refreshes its lines here. SetText merely clamps the old
    // caret, hence the caret is put in place afterwards.
    SetText(ToUtf8(u));
    selStart_ = caret;
    selLength_ = 0;
}

void CustomEdit::SelectAll() {
    selStart_ = 0;
    selLength_ = TextLength();
    Changed(Prop::Selection);
}

void CustomEdit::DoEnter() {
    if (IsMasked()) enteredText_ = editText_;
    if (autoSelect_) SelectAll();
    WinControl::DoEnter();
}

std::string CustomEdit::DisplayText() const {
    if (IsMasked()) return ToUtf8(editText_);
    if (!passwordChar_) return text_;
    std::string out;
    // One mark per character, not per byte, so caret positions match what is shown.
    for (int i = 0, n = TextLength(); i < n; ++i) out += ToUtf8(passwordChar_);
    return out;
}

void CustomEdit::DefaultKeyDown(Word& key, ShiftState shift) {
    const int len = TextLength();
    switch (key) {
        case VK_LEFT: SetSelStart(std::max(0, selStart_ - 1)); break;
        // With a selection, Right goes to its end without a further step: caret 2 with 3 selected
        // gives 5, while caret 2 with none gives 3.
        case VK_RIGHT: SetSelStart(std::min(len, selStart_ + selLength_ + (selLength_ ? 0 : 1))); break;
        case VK_HOME: SetSelStart(0); break;
        case VK_END: SetSelStart(len); break;
        case VK_ESCAPE:
            if (IsMasked() && modified_) {
                Reset();
                // Zeroed only when something was reset, which tells the caller that this Esc has
                // been used up.
                key = 0;
            }
            break;
        case VK_DELETE:
            if (!CanUserEdit()) break;
            if (IsMasked()) {
                if (selLength_ > 0) MaskedClear(selStart_, selLength_);
                else if (int p = mask_.NextEditable(selStart_); p < len) editText_[size_t(p)] = mask_.Blank();
                selLength_ = 0;
                modified_ = true;
                MaskedCommit();
                UserEdited();
                break;
            }
            // Without a selection, the character after the caret is selected and removed by the
            // shared path; at the end of the text nothing happens.
            if (selLength_ == 0 && selStart_ < len) selLength_ = 1;
            if (selLength_ > 0) {
                SetSelText({});
                modified_ = true;
                UserEdited();
            }
            break;
        default: break;
    }
    (void)shift;
}

void CustomEdit::DefaultKeyPress(Char& key) {
    if (key == 0) return;
    if (IsMasked()) {
        MaskedKeyPress(key);
        return;
    }
    if (key == 8) {  // Backspace
        if (!CanUserEdit()) return;
        // Widens an empty selection one character to the left, so the deletion itself is the same
        // as for selected text.
        if (selLength_ == 0 && selStart_ > 0) {
            --selStart_;
            selLength_ = 1;
        }
        if (selLength_ > 0) {
            SetSelText({});
            modified_ = true;
            UserEdited();
        }
        return;
    }
    if (key < 32) return;  // other control characters type nothing
    if (!CanUserEdit()) return;
    // Selected characters count as free room, since typing replaces them: a full edit still
    // accepts a key when at least one is selected. A limit of 0 means none.
    if (maxLength_ > 0 && TextLength() - selLength_ >= maxLength_) return;
    SetSelText(ToUtf8(key));
    modified_ = true;
    UserEdited();
}

// ---- Memo -----------------------------------------------------------------------------------

Memo::Memo(Component* owner) : CustomEdit(owner) {
    // Carries changes made through Lines() into the text. syncing_ stops the two directions from
    // triggering each other. The list's text ends each line with a break, so "a" and "b" arrive as
    // "a\r\nb\r\n" and are stored as "a\r\nb".
    lines_.OnChange = [this](core::StringList&) {
        if (syncing_) return;
        std::string t = lines_.Text();
        if (t.size() >= 2) t.resize(t.size() - 2);  // no line break after the last line
        syncing_ = true;
        CustomEdit::SetText(t);
        syncing_ = false;
    };
}

Strings& Memo::Lines() { return lines_; }

void Memo::SetText(std::string value) {
    CustomEdit::SetText(std::move(value));
    if (!syncing_) SyncLines();
}

void Memo::SyncLines() {
    // Without the flag, filling the list would fire its OnChange and write the rebuilt text back
    // over the one just set.
    syncing_ = true;
    lines_.SetText(text_);
    syncing_ = false;
}

void Memo::DefaultKeyPress(Char& key) {
    // Handled before the base class, which discards every key below 32 other than Backspace. The
    // break is two characters, so the caret advances by 2.
    if (key == 13) {
        if (!wantReturns_ || ReadOnly()) return;
        SetSelText("\r\n");
        SetModified(true);
        UserEdited();
        return;
    }
    CustomEdit::DefaultKeyPress(key);
}

void RichEdit::AppendLine(const std::string& text, TColor color, FontStyles style) {
    // Logged first, because adding the line updates the memo's text and can run OnChange, whose
    // handler then finds the entry in LogLines. Read-only stops the user's keys, not this.
    log_.push_back({text, color, style});
    Lines().Add(text);
}

void RichEdit::ClearLog() {
    log_.clear();
    Lines().Clear();
}

// ---- buttons ---------------------------------------------------------------------------------

void Button::Click() {
    // Set before the click handler runs, so the handler can still replace the form's result.
    if (modalResult_ != mrNone)
        if (Form* f = ParentForm()) f->SetModalResult(modalResult_);
    WinControl::Click();
}

void Button::DefaultKeyPress(Char& key) {
    if (key == U' ') Click();
}

// ---- check box ---------------------------------------------------------------------------------

void CheckBox::SetState(TCheckBoxState s) {
    // Also ends recursion when a handler sets the state it has just been told about.
    if (s == state_) return;
    state_ = s;
    Changed(Prop::Checked);
    StateChanged();
}

void CheckBox::StateChanged() {
    if (OnPropertiesChange) OnPropertiesChange(this);
    if (OnEditValueChanged) OnEditValueChanged(this);
    Click();
}

// Read-only blocks the user here, while SetState from code still works. With allowGrayed_ the
// cycle is unchecked, grayed, checked, unchecked; a grayed box moves on to checked even when
// graying is not allowed.
void CheckBox::Toggle() {
    if (readOnly_) return;
    switch (state_) {
        case TCheckBoxState::cbUnchecked:
            SetState(allowGrayed_ ? TCheckBoxState::cbGrayed : TCheckBoxState::cbChecked);
            break;
        case TCheckBoxState::cbGrayed: SetState(TCheckBoxState::cbChecked); break;
        case TCheckBoxState::cbChecked: SetState(TCheckBoxState::cbUnchecked); break;
    }
}

void CheckBox::DefaultKeyPress(Char& key) {
    if (key == U' ') Toggle();
}

// ---- radio -------------------------------------------------------------------------------------

void RadioButton::SetChecked(bool v) {
    if (v == checked_) return;
    checked_ = v;
    Changed(Prop::Checked);
    // Unchecking ends here, with no click and no look at the siblings. When B is checked while A
    // was, A's nested call stops at this line, so only B's OnClick runs.
    if (!v) return;
    if (WinControl* p = Parent())
        for (Control* c : p->ChildControls())
            if (auto* r = dynamic_cast<RadioButton*>(c); r && r != this) r->SetChecked(false);
    Click();
}

void RadioButton::DefaultKeyPress(Char& key) {
    if (key == U' ') SetChecked(true);
}

RadioGroup::RadioGroup(Component* owner) : WinControl(owner) {
    SetTabStop(true);
    items_.OnChange = [this](core::StringList&) {
        // If the list shrinks to 2 entries while index 2 is chosen, the choice is dropped.
        // IndexChanged is not called, so no value event fires.
        if (itemIndex_ >= items_.Count()) itemIndex_ = -1;
        Changed(Prop::Items);
    };
}

void RadioGroup::SetItemIndex(int i) {
    // Out-of-range values mean "none" instead of an error. This comes before the comparison, so a
    // bad index on a group without a choice fires nothing.
    if (i < -1 || i >= items_.Count()) i = -1;
    if (i == itemIndex_) return;
    itemIndex_ = i;
    Changed(Prop::ItemIndex);
    IndexChanged();
}

void RadioGroup::IndexChanged() {
    if (OnPropertiesChange) OnPropertiesChange(this);
    if (OnEditValueChanged) OnEditValueChanged(this);
    Click();
}

void RadioGroup::UserSelect(int i) {
    if (readOnly_) return;
    SetItemIndex(i);
}

// ---- combo ----------------------------------------------------------------------------------------

ComboBox::ComboBox(Component* owner) : CustomEdit(owner) {
    items_.OnChange = [this](core::StringList&) {
        if (itemIndex_ >= items_.Count()) itemIndex_ = -1;
        Changed(Prop::Items);
    };
}

void ComboBox::SetItemIndex(int i) {
    if (i < -1 || i >= items_.Count()) i = -1;
    itemIndex_ = i;
    Changed(Prop::ItemIndex);
    // The text always follows the index, and -1 empties it. text_ is assigned directly because
    // SetText would fire OnChange.
    std::string t = i >= 0 ? items_[i] : std::string();
    if (t != text_) {
        text_ = t;  // code changes fire no OnChange
        Changed(Prop::Text);
    }
}

void ComboBox::SetSorted(bool v) {
    sorted_ = v;
    if (v) {
        // Sorting moves entries, so the choice is remembered by its text: with "b", "a" and index
        // 0, the index is 1 afterwards.
        std::string cur = itemIndex_ >= 0 ? items_[itemIndex_] : std::string();
        items_.Sort();
        if (!cur.empty()) itemIndex_ = items_.IndexOf(cur);
    }
}

bool ComboBox::ItemEnabled(int i) const { return std::find(disabled_.begin(), disabled_.end(), i) == disabled_.end(); }

void ComboBox::SetItemEnabled(int i, bool enabled) {
    // Removing first keeps each index in the list at most once, however often an entry is
    // disabled.
    std::erase(disabled_, i);
    if (!enabled) disabled_.push_back(i);
    Changed(Prop::Items);
}

void ComboBox::UserSelect(int i) {
    if (i < 0 || i >= items_.Count()) return;
    if (!ItemEnabled(i)) {
        CloseUp();
        return;
    }
    // SetItemIndex is silent, so the events of a user's choice are fired here. Picking the current
    // entry again only closes the list.
    if (i != itemIndex_) {
        SetItemIndex(i);
        Change();
        if (OnPropertiesChange) OnPropertiesChange(this);
        if (OnEditValueChanged) OnEditValueChanged(this);
        UserEdited();
        if (OnSelect) OnSelect(this);
        Click();
    }
    CloseUp();
}

void ComboBox::DropDown() {
    droppedDown_ = true;
    if (OnDropDown) OnDropDown(this);
}

void ComboBox::CloseUp() {
    droppedDown_ = false;
    if (OnCloseUp) OnCloseUp(this);
}

// Refusing edits for the list-only styles also turns off Backspace and Delete in the base class
// and sends typed letters to the search in DefaultKeyPress.
bool ComboBox::CanUserEdit() const {
    return !ReadOnly() && style_ != TComboBoxStyle::csDropDownList && style_ != TComboBoxStyle::csOwnerDrawFixed;
}

void ComboBox::DefaultKeyDown(Word& key, ShiftState shift) {
    if (key == VK_DOWN || key == VK_UP) {
        if (ReadOnly()) return;
        // Disabled entries are skipped: with entry 1 disabled, Down goes from 0 to 2. Running off
        // either end leaves the choice as it was.
        int i = itemIndex_ + (key == VK_DOWN ? 1 : -1);
        while (i >= 0 && i < items_.Count() && !ItemEnabled(i)) i += key == VK_DOWN ? 1 : -1;
        if (i >= 0 && i < items_.Count() && i != itemIndex_) {
            SetItemIndex(i);
            Change();
            UserEdited();
            if (OnSelect) OnSelect(this);
            Click();
        }
        return;
    }
    CustomEdit::DefaultKeyDown(key, shift);
}

void ComboBox::DefaultKeyPress(Char& key) {
    if (CanUserEdit()) {
        CustomEdit::DefaultKeyPress(key);
        // Assigned directly, since SetItemIndex with -1 would wipe out what the user has just
        // typed when it matches no entry.
        itemIndex_ = items_.IndexOf(text_);
        return;
    }
    // A drop-down list jumps to the next entry starting with the typed letter.
    if (key < 32 || ReadOnly()) return;
    std::string k = ToUtf8(key);
    for (int n = 1; n <= items_.Count(); ++n) {
        // Starts after the current entry and wraps round, reaching the current one last: with 5
        // entries and index 3 the order is 4, 0, 1, 2, 3. An index of -1 starts at 0, and an empty
        // list never gets to the modulo.
        int i = (itemIndex_ + n) % items_.Count();
        if (ItemEnabled(i) && Component::SameName(items_[i].substr(0, k.size()), k)) {
            SetItemIndex(i);
            Change();
            UserEdited();
            if (OnSelect) OnSelect(this);
            Click();
            break;
        }
    }
}

// ---- list box ------------------------------------------------------------------------------------

ListBox::ListBox(Component* owner) : WinControl(owner) {
    SetColor(clWindow);
    items_.OnChange = [this](core::StringList&) {
        // Flags belong to positions, so any change of the entries clears them all; select after
        // filling the list. This also keeps the flags as long as the list, which SetItemIndex
        // relies on when it writes by index.
        selected_.assign(size_t(items_.Count()), false);
        if (itemIndex_ >= items_.Count()) itemIndex_ = -1;
        Changed(Prop::Items);
    };
}

void ListBox::SetItemIndex(int i) {
    if (i < -1 || i >= items_.Count()) i = -1;
    itemIndex_ = i;
    // In single selection the new entry replaces the old one, and -1 clears everything. With
    // multiSelect_ the entry is added and the other flags stay.
    if (!multiSelect_) selected_.assign(size_t(items_.Count()), false);
    if (i >= 0) selected_[size_t(i)] = true;
    Changed(Prop::ItemIndex);
}

void ListBox::SetSorted(bool v) {
    sorted_ = v;
    if (v) items_.Sort();
}

bool ListBox::Selected(int i) const { return i >= 0 && i < int(selected_.size()) && selected_[size_t(i)]; }

void ListBox::SetSelected(int i, bool v) {
    // Unlike Selected, which answers false for a bad index, setting one raises an error.
    // itemIndex_ is not moved.
    if (i < 0 || i >= int(selected_.size()))
        throw core::EListError("List index out of bounds (" + std::to_string(i) + ")");
    selected_[size_t(i)] = v;
    Changed(Prop::Selection);
}

int ListBox::SelCount() const { return int(std::count(selected_.begin(), selected_.end(), true)); }

void ListBox::UserSelect(int i) {
    // Click runs even when the entry was already current, unlike in the combo box.
    SetItemIndex(i);
    Click();
}

}  // namespace ui
