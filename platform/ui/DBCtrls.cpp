/*
 * Ties edits, lists, check boxes, a navigator and a record grid to the current row of a data set.
 * Data comes in through the link's OnDataChange, which for most of the controls runs Reload. Typed
 * text stays pending until UpdateRecord or the exit from the control writes it, while the check
 * box, radio group, list box and lookup box write a choice at once, after StartUserEdit agrees.
 * Where a control raises its writing or loading flag, Reload returns early, so a notice caused by
 * its own write does not disturb it.
 */
#include "platform/ui/DBCtrls.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/ui/Dialogs.h"

namespace ui {

// ---- link -----------------------------------------------------------------------------------

void FieldDataLink::SetFieldName(std::string name) {
    fieldName_ = std::move(name);
    // Resolved before the notice, so the handler already reads the new field.
    Resolve();
    if (OnDataChange) OnDataChange();
}

void FieldDataLink::Resolve() {
    db::DataSet* ds = DataSet();
    // The field is null while the data set is missing or closed or the name is empty, so the
    // handlers below test it before use.
    field_ = ds && ds->Active() && !fieldName_.empty() ? ds->FindField(fieldName_) : nullptr;
}

bool FieldDataLink::CanModify() const {
    db::DataSet* ds = DataSet();
    return field_ && ds && ds->CanModify() && !field_->ReadOnly() && !field_->Calculated();
}

void FieldDataLink::ActiveChanged() {
    Resolve();
    if (OnDataChange) OnDataChange();
}

void FieldDataLink::RecordChanged(db::Field* field) {
    if (!field_) Resolve();
    // A null field stands for the whole record and passes. A given field must be this link's own,
    // so a change in another column does not reload the control and drop its typed text.
    if (field && field != field_) return;
    if (OnDataChange) OnDataChange();
}

void FieldDataLink::DataSetChanged() {
    Resolve();
    if (OnDataChange) OnDataChange();
}

void FieldDataLink::EditingChanged() {
    if (OnEditingChange) OnEditingChange();
}

void FieldDataLink::UpdateData() {
    if (OnUpdateData) OnUpdateData();
}

// ---- DBEdit -----------------------------------------------------------------------------------

DBEdit::DBEdit(Component* owner) : TextDataControl(owner) {
    link_.OnDataChange = [this] { Reload(); };
    link_.OnUpdateData = [this] { UpdateRecord(); };
}

void DBEdit::SetDataSource(db::DataSource* ds) {
    link_.SetDataSource(ds);
    Reload();
}

void DBEdit::SyncMask() {
    db::Field* f = link_.Field();
    std::string m = f ? f->EditMask() : std::string();
    // The mask is applied again when the field's mask differs from the last one taken, not on
    // every reload.
    if (m == fieldMask_) return;
    fieldMask_ = std::move(m);
    ApplyMask(fieldMask_);
}

void DBEdit::Reset() {
    if (!IsMasked() || !Modified()) return;
    // The typed text is being thrown away, so the exit from the control must not write it.
    pending_ = false;
    db::Field* f = link_.Field();
    LoadText(f ? f->AsString() : std::string());
    SelectAll();
}

void DBEdit::Reload() {
    if (writing_) return;
    // A reload gives up text that was typed but not yet stored; the row's value replaces it.
    pending_ = false;
    // Must come before the text is chosen: IsMasked picks the branch below, and LoadText lays the
    // text into the mask.
    SyncMask();
    db::Field* f = link_.Field();
    if (IsMasked()) {
        // A masked edit shows the field's text laid into the mask, focused or not.
        if (LoadText(f ? f->AsString() : std::string())) Change();
        return;
    }
    // Focused it shows the text to edit; otherwise the formatted one.
    std::string t = !f ? std::string() : (Focused() ? f->Text() : f->DisplayText());
    if (t != text_) {
        text_ = t;
        Changed(Prop::Text);
        Change();
    }
}

void DBEdit::UpdateRecord() {
    // With nothing typed there is no write, so tabbing through the edit does not store the
    // formatted display text in the field.
    if (!pending_ || writing_) return;
    db::Field* f = link_.Field();
    if (!f) return;
    ValidateEdit();
    {
        // A refused text stays typed (pending), and the focus stays with it.
        WriteGuard guard(writing_);
        // Nothing typed in a mask clears the field rather than storing its punctuation.
        if (IsMasked() && ActiveMask().IsBlank(ToUtf32(EditText()))) f->Clear();
        else WriteTypedText(*f, text_, FieldCaption(*f, this));
    }
    pending_ = false;
}

void DBEdit::DoEnter() {
    SyncMask();
    // Swaps the display text for the editable one on entry. Text still pending from a refused
    // write is kept as typed, and a masked edit shows the same text in both states.
    if (!pending_ && !IsMasked()) {
        if (db::Field* f = link_.Field()) {
            text_ = f->Text();
            Changed(Prop::Text);
        }
    }
    CustomEdit::DoEnter();
}

void DBEdit::DoExit() {
    // Written before the base exit step, so an exception here skips that step and the return to
    // display text.
    UpdateRecord();
    CustomEdit::DoExit();
    if (db::Field* f = link_.Field(); f && !pending_ && !IsMasked()) {
        text_ = f->DisplayText();
        Changed(Prop::Text);
    }
}

// ---- DBMemo ---------------------------------------------------------------------------------

DBMemo::DBMemo(Component* owner) : TextDataControl(owner) {
    link_.OnDataChange = [this] { Reload(); };
    link_.OnUpdateData = [this] { UpdateRecord(); };
}

void DBMemo::Reload() {
    if (writing_) return;
    pending_ = false;
    db::Field* f = link_.Field();
    // The qualified call bypasses virtual dispatch, so loading a row takes the plain memo's path.
    Memo::SetText(f ? f->AsString() : std::string());
}

void DBMemo::DoExit() {
    UpdateRecord();
    Memo::DoExit();
}

// ---- DBCheckBox --------------------------------------------------------------------------------

DBCheckBox::DBCheckBox(Component* owner) : DataControl(owner) {
    link_.OnDataChange = [this] { Reload(); };
}

void DBCheckBox::Reload() {
    if (loading_) return;
    db::Field* f = link_.Field();
    // With checked value "Y" and unchecked value "N", "y" checks the box, "n" unchecks it, and "X"
    // or a null field leaves it grayed. Having no field at all shows it unchecked.
    TCheckBoxState s = TCheckBoxState::cbGrayed;
    if (f && !f->IsNull()) {
        std::string v = f->AsString();
        if (Component::SameName(v, valueChecked_)) s = TCheckBoxState::cbChecked;
        else if (Component::SameName(v, valueUnchecked_)) s = TCheckBoxState::cbUnchecked;
    } else if (!f) {
        s = TCheckBoxState::cbUnchecked;
    }
    loading_ = true;
    // The box shows the row; no click runs for a scroll.
    if (s != State()) {
        auto click = OnClick;
        auto change = OnPropertiesChange;
        auto edited = OnEditValueChanged;
        OnClick = nullptr;
        OnPropertiesChange = nullptr;
        OnEditValueChanged = nullptr;
        CheckBox::SetState(s);
        OnClick = click;
        OnPropertiesChange = change;
        OnEditValueChanged = edited;
    }
    loading_ = false;
}

void DBCheckBox::Toggle() {
    // Field() is used untested further down, so this relies on StartUserEdit to refuse when there
    // is no field.
    if (!StartUserEdit(ReadOnly())) return;
    // Grayed counts as not checked: a user's toggles go from grayed to checked, then to unchecked
    // and back, without returning to grayed.
    const bool nowChecked = State() != TCheckBoxState::cbChecked;
    {
        // The field is written first, under the guard. An error there leaves the box as it was,
        // and handlers that SetState runs afterwards find the new value in the row.
        WriteGuard guard(loading_);
        link_.Field()->SetAsString(nowChecked ? valueChecked_ : valueUnchecked_);
    }
    CheckBox::SetState(nowChecked ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked);
}

// ---- DBRadioGroup ---------------------------------------------------------------------------------

DBRadioGroup::DBRadioGroup(Component* owner) : DataControl(owner) {
    link_.OnDataChange = [this] { Reload(); };
    // A change in the value list can alter which item stands for the current field value, so the
    // selection is worked out again.
    values_.OnChange = [this](core::StringList&) { Reload(); };
}

std::string DBRadioGroup::Value() const {
    int i = ItemIndex();
    if (i < 0) return {};
    // The value list may be shorter than the items. With items "Small", "Large" and the single
    // value "S", index 0 gives "S" and index 1 falls back to "Large".
    if (i < values_.Count()) return values_[i];
    return const_cast<DBRadioGroup*>(this)->Items()[i];
}

void DBRadioGroup::Reload() {
    if (loading_) return;
    db::Field* f = link_.Field();
    int index = -1;
    if (f && !f->IsNull()) {
        std::string v = f->AsString();
        // Uses the same fallback as Value(). The compare is case-sensitive, the first match wins,
        // and no match leaves nothing selected.
        for (int i = 0; i < Items().Count(); ++i) {
            std::string candidate = i < values_.Count() ? values_[i] : Items()[i];
            if (candidate == v) {
                index = i;
                break;
            }
        }
    }
    WriteGuard guard(loading_);
    auto click = OnClick;
    OnClick = nullptr;
    // The click handler is put back on both paths; without the catch, an error would leave the
    // group deaf to later clicks.
    try {
        RadioGroup::SetItemIndex(index);
    } catch (...) {
        OnClick = click;
        throw;
    }
    OnClick = click;
}

void DBRadioGroup::UserSelect(int i) {
    if (!StartUserEdit(ReadOnly())) return;
    std::string v = i < values_.Count() ? values_[i] : Items()[i];
    {
        WriteGuard guard(loading_);
        link_.Field()->SetAsString(v);
    }
    RadioGroup::SetItemIndex(i);
}

// ---- DBComboBox -------------------------------------------------------------------------------------

DBComboBox::DBComboBox(Component* owner) : TextDataControl(owner) {
    link_.OnDataChange = [this] { Reload(); };
    link_.OnUpdateData = [this] { WritePendingText(text_); };
}

void DBComboBox::Reload() {
    if (writing_) return;
    pending_ = false;
    db::Field* f = link_.Field();
    std::string v = f ? f->AsString() : std::string();
    int i = Items().IndexOf(v);
    SetItemIndex(i);
    // Comes after SetItemIndex, so a field value that is not in the list still shows as text while
    // no item is selected.
    if (i < 0 && v != text_) {
        text_ = v;
        Changed(Prop::Text);
    }
}

// Both bases have a say: the data side and the combo side must each allow the edit.
bool DBComboBox::CanUserEdit() const { return TextDataControl::CanUserEdit() && ComboBox::CanUserEdit(); }

void DBComboBox::UserSelect(int i) {
    if (!StartUserEdit(ReadOnly())) {
        // A refused edit closes the list and leaves the selection alone.
        CloseUp();
        return;
    }
    ComboBox::UserSelect(i);
}

void DBComboBox::DoExit() {
    // Takes the same path the link uses, so pending text is written before the base exit step, and
    // an error skips that step.
    if (link_.OnUpdateData) link_.OnUpdateData();
    ComboBox::DoExit();
}

// ---- DBLookupComboBox ---------------------------------------------------------------------------------

DBLookupComboBox::DBLookupComboBox(Component* owner) : DataControl(owner) {
    SetColor(clWindow);
    link_.OnDataChange = [this] { Reload(); };
}

void DBLookupComboBox::Reload() {
    db::Field* f = link_.Field();
    // Without a field the key stays as it is, so an unbound box keeps the key that code or the
    // user gave it.
    if (f) SetKeyValue(f->Value());
}

void DBLookupComboBox::SetKeyValue(const db::Value& v) {
    keyValue_ = v;
    db::DataSet* list = listSource_ ? listSource_->DataSet() : nullptr;
    std::string text;
    // The text is read from the row Locate finds, so setting a key also moves the list data set. A
    // key that is not found gives an empty text, but keyValue_ still holds it.
    if (list && list->Active() && !v.IsNull() && !keyField_.empty() && list->Locate(keyField_, v)) {
        if (db::Field* lf = list->FindField(listField_)) text = lf->DisplayText();
    }
    if (text != text_) {
        text_ = text;
        Changed(Prop::Text);
    }
    // Sent even when the text is the same, since two different keys can share one text.
    Changed(Prop::Value);
}

std::vector<ListRow> ReadListRows(const db::DataSource* source, const std::string& keyField,
                                  const std::string& listField) {
    std::vector<ListRow> out;
    db::DataSet* list = source ? source->DataSet() : nullptr;
    if (!list || !list->Active() || !list->FindField(listField)) return out;
    db::Field* key = keyField.empty() ? nullptr : list->FindField(keyField);
    for (int i = 0, n = list->RecordCount(); i < n; ++i) {
        // While it lives, the reader makes the field calls below read row i; that is its whole use
        // here, so it must stay inside the loop.
        db::RecordReader reader(*list, i);
        out.push_back({key ? key->Value() : db::Value(), list->FindField(listField)->DisplayText()});
    }
    return out;
}

bool SameListKey(const db::Value& a, const db::Value& b) {
    // Null matches nothing, not even another null, so an empty key selects no row.
    if (a.IsNull() || b.IsNull()) return false;
    // Whole keys exactly: through a double two keys past 2^53 would look alike.
    if (a.IsInteger() && b.IsInteger()) return a.Integer() == b.Integer();
    // Mixed numbers compare as doubles, so integer 5 equals 5.0. The text "5" does not equal the
    // number 5, because the last test needs text on both sides.
    if (a.IsNumber() && b.IsNumber())
        return (a.IsInteger() ? double(a.Integer()) : a.Float()) == (b.IsInteger() ? double(b.Integer()) : b.Float());
    return a.IsText() && b.IsText() && a.Text() == b.Text();
}

std::vector<std::string> DBLookupComboBox::ListItems() const {
    std::vector<std::string> out;
    for (ListRow& r : ReadListRows(listSource_, keyField_, listField_)) out.push_back(std::move(r.text));
    return out;
}

int DBLookupComboBox::ItemIndex() const {
    if (keyField_.empty()) return -1;
    // Reads the whole list on each call and returns the first row with the key, so a caller in a
    // loop should keep the result.
    const std::vector<ListRow> rows = ReadListRows(listSource_, keyField_, listField_);
    for (size_t i = 0; i < rows.size(); ++i)
        if (SameListKey(rows[i].key, keyValue_)) return int(i);
    return -1;
}

void DBLookupComboBox::UserSelect(int i) {
    db::DataSet* list = listSource_ ? listSource_->DataSet() : nullptr;
    if (readOnly_ || !list || !list->Active()) return;
    // Row i is counted from the top, in step with the order ReadListRows gives. The key is then
    // read from the list's current row.
    list->First();
    list->MoveBy(i);
    db::Field* kf = list->FieldByName(keyField_);
    // Copied now, because a reload during the edit would run Locate and could move the list to
    // another row before the key is stored.
    db::Value key = kf->Value();
    // An unbound box skips the write and just takes the key. Read-only was checked above, hence
    // the plain false.
    if (db::Field* f = link_.Field()) {
        if (!StartUserEdit(false)) return;
        f->SetValue(key);
    }
    SetKeyValue(key);
    if (OnChange) OnChange(this);
    if (OnCloseUp) OnCloseUp(this);
}

// ---- DBListBox --------------------------------------------------------------------------------

DBListBox::DBListBox(Component* owner) : DataControl(owner) {
    link_.OnDataChange = [this] { Reload(); };
}

void DBListBox::Reload() {
    if (loading_) return;
    db::Field* f = link_.Field();
    // A null field, a missing field or a value outside the items clears the selection.
    SetItemIndex(f && !f->IsNull() ? Items().IndexOf(f->AsString()) : -1);
}

void DBListBox::UserSelect(int i) {
    if (readOnly_ || i < 0 || i >= Items().Count()) return;
    // Without a field the control works as a plain list box.
    if (db::Field* f = link_.Field()) {
        if (!StartUserEdit(false)) return;
        WriteGuard guard(loading_);
        f->SetAsString(Items()[i]);
    }
    ListBox::UserSelect(i);
}

// ---- DBNavigator ------------------------------------------------------------------------------

DBNavigator::DBNavigator(Component* owner) : WinControl(owner) { SetTabStop(false); }

// Leaves the data source while the object is still a whole navigator, before the base destructors
// run.
DBNavigator::~DBNavigator() { db::DataLink::SetDataSource(nullptr); }

void DBNavigator::SetDataSource(db::DataSource* ds) {
    db::DataLink::SetDataSource(ds);
    Changed(Prop::Enabled);
}

void DBNavigator::SetVisibleButtons(std::initializer_list<TNavigateBtn> buttons) {
    visible_ = 0;
    // This visible_ is the navigator's own button mask, as Control's flag of that name is private.
    // A button with enum value 3 sets bit 8, and naming it twice changes nothing.
    for (TNavigateBtn b : buttons) visible_ |= 1u << b;
    Changed(Prop::Other);
}

bool DBNavigator::ButtonEnabled(TNavigateBtn b) const {
    db::DataSet* ds = DataSet();
    if (!Enabled() || !ds || !ds->Active()) return false;
    const bool editing = ds->Editing();
    const bool canModify = ds->CanModify();
    // Moves and refresh wait until editing ends, while post and cancel need it. Insert stays
    // enabled during an edit, and delete needs at least one row.
    switch (b) {
        case nbFirst:
        case nbPrior: return !editing && !ds->Bof();
        case nbNext:
        case nbLast: return !editing && !ds->Eof();
        case nbInsert: return canModify;
        case nbDelete: return canModify && !ds->IsEmpty();
        case nbEdit: return canModify && !editing;
        case nbPost:
        case nbCancel: return editing;
        case nbRefresh: return !editing;
    }
    return false;
}

void DBNavigator::BtnClick(TNavigateBtn b) {
    db::DataSet* ds = DataSet();
    if (!ds || !ds->Active() || !ButtonVisible(b) || !ButtonEnabled(b)) return;
    // Runs before the data set is touched, so a handler can stop the action by raising.
    if (BeforeAction) BeforeAction(this, b);
    switch (b) {
        case nbFirst: ds->First(); break;
        case nbPrior: ds->Prior(); break;
        case nbNext: ds->Next(); break;
        case nbLast: ds->Last(); break;
        case nbInsert: ds->Insert(); break;
        case nbDelete:
            if (!confirmDelete_ || MessageDlg("Delete record?", mtConfirmation, {mbOK, mbCancel}) != mrCancel)
                ds->Delete();
            break;
        case nbEdit: ds->Edit(); break;
        case nbPost: ds->Post(); break;
        case nbCancel: ds->Cancel(); break;
        case nbRefresh: ds->Refresh(); break;
    }
    // Also runs when the user answered the delete question with Cancel.
    if (OnNavClick) OnNavClick(this, b);
}

// ---- DBCtrlGrid ----------------------------------------------------------------------------------

DBCtrlGrid::DBCtrlGrid(Component* owner) : WinControl(owner) { SetTabStop(false); }

DBCtrlGrid::~DBCtrlGrid() { db::DataLink::SetDataSource(nullptr); }

void DBCtrlGrid::SetDataSource(db::DataSource* ds) {
    db::DataLink::SetDataSource(ds);
    ActiveChanged();
}

void DBCtrlGrid::SetRowCount(int n) {
    rowCount_ = std::max(1, n);
    DataSetScrolled();
}

void DBCtrlGrid::ActiveChanged() {
    // Records count from 1, panels from 0.
    firstRecord_ = 1;
    panelIndex_ = 0;
    DataSetScrolled();
}

// The window of records follows the current one, scrolling as little as it can.
void DBCtrlGrid::DataSetScrolled() {
    db::DataSet* ds = DataSet();
    const int rec = ds && ds->Active() ? ds->RecNo() : 0;
    if (rec > 0) {
        // With three panels starting at record 1, going to record 5 moves the start to 3 and makes
        // panel 2 current; going back to record 2 then moves the start to 2 and makes panel 0
        // current.
        if (rec < firstRecord_) firstRecord_ = rec;
        if (rec >= firstRecord_ + PanelCount()) firstRecord_ = rec - PanelCount() + 1;
        panelIndex_ = rec - firstRecord_;
    } else {
        firstRecord_ = 1;
        panelIndex_ = 0;
    }
    Changed(Prop::FocusedRow);
}

std::vector<int> DBCtrlGrid::PanelRecords() const {
    db::DataSet* ds = DataSet();
    const int count = ds && ds->Active() ? ds->RecordCount() : 0;
    std::vector<int> out;
    // 0 marks a blank panel: four records, three panels and a start at 3 give 3, 4, 0.
    for (int p = 0; p < PanelCount(); ++p) out.push_back(firstRecord_ + p <= count ? firstRecord_ + p : 0);
    return out;
}

void DBCtrlGrid::UserClickPanel(int panel) {
    auto records = PanelRecords();
    // A record number other than 0 needs an active data set, so past this line ds is not null.
    if (panel < 0 || panel >= int(records.size()) || records[size_t(panel)] == 0) return;
    db::DataSet* ds = DataSet();
    // Comes before the move, so an exception here leaves the current record where it was.
    ds->CheckBrowseMode();
    ds->SetRecNo(records[size_t(panel)]);
    if (OnPanelClick) OnPanelClick(this);
}

void DBCtrlGrid::UserScrollTo(int record) {
    db::DataSet* ds = DataSet();
    // Asking for the current record returns early, which leaves an edit in progress on that row
    // untouched.
    if (!ds || !ds->Active() || record < 1 || record > ds->RecordCount() || record == ds->RecNo()) return;
    ds->CheckBrowseMode();
    ds->SetRecNo(record);
}

// ---- DBText ------------------------------------------------------------------------------------------

DBText::DBText(Component* owner) : DataControl(owner) {
    link_.OnDataChange = [this] {
        db::Field* f = link_.Field();
        SetCaption(f ? f->DisplayText() : std::string());
    };
}

}  // namespace ui
