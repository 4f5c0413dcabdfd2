#include "platform/ui/DBCtrls.h"

#include "platform/core/Exceptions.h"

namespace ui {

// ---- link -----------------------------------------------------------------------------------

void FieldDataLink::SetFieldName(std::string name) {
    fieldName_ = std::move(name);
    Resolve();
    if (OnDataChange) OnDataChange();
}

void FieldDataLink::Resolve() {
    db::DataSet* ds = DataSet();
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

DBEdit::DBEdit(Component* owner) : CustomEdit(owner), link_(*this) {
    link_.OnDataChange = [this] { Reload(); };
    link_.OnUpdateData = [this] { UpdateRecord(); };
}

void DBEdit::SetDataSource(db::DataSource* ds) {
    link_.SetDataSource(ds);
    Reload();
}

void DBEdit::SetDataField(std::string name) { link_.SetFieldName(std::move(name)); }

void DBEdit::SyncMask() {
    db::Field* f = link_.Field();
    std::string m = f ? f->EditMask() : std::string();
    if (m == fieldMask_) return;
    fieldMask_ = std::move(m);
    ApplyMask(fieldMask_);
}

void DBEdit::Reset() {
    if (!IsMasked() || !Modified()) return;
    pending_ = false;
    db::Field* f = link_.Field();
    LoadText(f ? f->AsString() : std::string());
    SelectAll();
}

void DBEdit::Reload() {
    if (writing_) return;
    pending_ = false;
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

bool DBEdit::CanUserEdit() const {
    if (ReadOnly() || !link_.CanModify()) return false;
    return const_cast<FieldDataLink&>(link_).Edit();
}

void DBEdit::UpdateRecord() {
    if (!pending_ || writing_) return;
    db::Field* f = link_.Field();
    if (!f) return;
    ValidateEdit();
    writing_ = true;
    try {
        // Nothing typed in a mask clears the field rather than storing its punctuation.
        if (IsMasked() && ActiveMask().IsBlank(ToUtf32(EditText()))) f->Clear();
        else f->SetText(text_);
    } catch (...) {
        writing_ = false;
        throw;  // the typed text stays; the focus stays with it
    }
    writing_ = false;
    pending_ = false;
}

void DBEdit::DoEnter() {
    SyncMask();
    if (!pending_ && !IsMasked()) {
        if (db::Field* f = link_.Field()) {
            text_ = f->Text();
            Changed(Prop::Text);
        }
    }
    CustomEdit::DoEnter();
}

void DBEdit::DoExit() {
    UpdateRecord();
    CustomEdit::DoExit();
    if (db::Field* f = link_.Field(); f && !pending_ && !IsMasked()) {
        text_ = f->DisplayText();
        Changed(Prop::Text);
    }
}

// ---- DBMemo ---------------------------------------------------------------------------------

DBMemo::DBMemo(Component* owner) : Memo(owner), link_(*this) {
    link_.OnDataChange = [this] { Reload(); };
    link_.OnUpdateData = [this] { UpdateRecord(); };
}

void DBMemo::Reload() {
    if (writing_) return;
    pending_ = false;
    db::Field* f = link_.Field();
    Memo::SetText(f ? f->AsString() : std::string());
}

bool DBMemo::CanUserEdit() const {
    if (ReadOnly() || !link_.CanModify()) return false;
    return const_cast<FieldDataLink&>(link_).Edit();
}

void DBMemo::UpdateRecord() {
    if (!pending_ || writing_ || !link_.Field()) return;
    writing_ = true;
    try {
        link_.Field()->SetAsString(text_);
    } catch (...) {
        writing_ = false;
        throw;
    }
    writing_ = false;
    pending_ = false;
}

void DBMemo::DoExit() {
    UpdateRecord();
    Memo::DoExit();
}

// ---- DBCheckBox --------------------------------------------------------------------------------

DBCheckBox::DBCheckBox(Component* owner) : CheckBox(owner), link_(*this) {
    link_.OnDataChange = [this] { Reload(); };
}

void DBCheckBox::Reload() {
    if (loading_) return;
    db::Field* f = link_.Field();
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
    if (ReadOnly() || !link_.CanModify() || !link_.Edit()) return;
    const bool nowChecked = State() != TCheckBoxState::cbChecked;
    loading_ = true;
    try {
        link_.Field()->SetAsString(nowChecked ? valueChecked_ : valueUnchecked_);
    } catch (...) {
        loading_ = false;
        throw;
    }
    loading_ = false;
    CheckBox::SetState(nowChecked ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked);
}

// ---- DBRadioGroup ---------------------------------------------------------------------------------

DBRadioGroup::DBRadioGroup(Component* owner) : RadioGroup(owner), link_(*this) {
    link_.OnDataChange = [this] { Reload(); };
    values_.OnChange = [this](core::StringList&) { Reload(); };
}

std::string DBRadioGroup::Value() const {
    int i = ItemIndex();
    if (i < 0) return {};
    if (i < values_.Count()) return values_[i];
    return const_cast<DBRadioGroup*>(this)->Items()[i];
}

void DBRadioGroup::Reload() {
    if (loading_) return;
    db::Field* f = link_.Field();
    int index = -1;
    if (f && !f->IsNull()) {
        std::string v = f->AsString();
        for (int i = 0; i < Items().Count(); ++i) {
            std::string candidate = i < values_.Count() ? values_[i] : Items()[i];
            if (candidate == v) {
                index = i;
                break;
            }
        }
    }
    loading_ = true;
    auto click = OnClick;
    OnClick = nullptr;
    try {
        RadioGroup::SetItemIndex(index);
    } catch (...) {
        OnClick = click;
        loading_ = false;
        throw;
    }
    OnClick = click;
    loading_ = false;
}

void DBRadioGroup::UserSelect(int i) {
    if (ReadOnly() || !link_.CanModify() || !link_.Edit()) return;
    std::string v = i < values_.Count() ? values_[i] : Items()[i];
    loading_ = true;
    try {
        link_.Field()->SetAsString(v);
    } catch (...) {
        loading_ = false;
        throw;
    }
    loading_ = false;
    RadioGroup::SetItemIndex(i);
}

// ---- DBComboBox -------------------------------------------------------------------------------------

DBComboBox::DBComboBox(Component* owner) : ComboBox(owner), link_(*this) {
    link_.OnDataChange = [this] { Reload(); };
    link_.OnUpdateData = [this] {
        if (!pending_ || writing_ || !link_.Field()) return;
        writing_ = true;
        try {
            link_.Field()->SetAsString(text_);
        } catch (...) {
            writing_ = false;
            throw;
        }
        writing_ = false;
        pending_ = false;
    };
}

void DBComboBox::Reload() {
    if (writing_) return;
    pending_ = false;
    db::Field* f = link_.Field();
    std::string v = f ? f->AsString() : std::string();
    int i = Items().IndexOf(v);
    SetItemIndex(i);
    if (i < 0 && v != text_) {
        text_ = v;
        Changed(Prop::Text);
    }
}

bool DBComboBox::CanUserEdit() const {
    if (ReadOnly() || !link_.CanModify()) return false;
    if (!const_cast<FieldDataLink&>(link_).Edit()) return false;
    return ComboBox::CanUserEdit();
}

void DBComboBox::UserSelect(int i) {
    if (ReadOnly() || !link_.CanModify() || !link_.Edit()) {
        CloseUp();
        return;
    }
    ComboBox::UserSelect(i);
}

void DBComboBox::DoExit() {
    if (link_.OnUpdateData) link_.OnUpdateData();
    ComboBox::DoExit();
}

// ---- DBLookupComboBox ---------------------------------------------------------------------------------

DBLookupComboBox::DBLookupComboBox(Component* owner) : WinControl(owner), link_(*this) {
    SetColor(clWindow);
    link_.OnDataChange = [this] { Reload(); };
}

void DBLookupComboBox::Reload() {
    db::Field* f = link_.Field();
    if (f) SetKeyValue(f->Value());
}

void DBLookupComboBox::SetKeyValue(const db::Value& v) {
    keyValue_ = v;
    db::DataSet* list = listSource_ ? listSource_->DataSet() : nullptr;
    std::string text;
    if (list && list->Active() && !v.IsNull() && !keyField_.empty() && list->Locate(keyField_, v)) {
        if (db::Field* lf = list->FindField(listField_)) text = lf->DisplayText();
    }
    if (text != text_) {
        text_ = text;
        Changed(Prop::Text);
    }
    Changed(Prop::Value);
}

std::vector<std::string> DBLookupComboBox::ListItems() const {
    std::vector<std::string> out;
    db::DataSet* list = listSource_ ? listSource_->DataSet() : nullptr;
    if (!list || !list->Active()) return out;
    db::Field* lf = list->FindField(listField_);
    if (!lf) return out;
    db::Bookmark b = list->GetBookmark();
    list->DisableControls();
    try {
        for (list->First(); !list->Eof(); list->Next()) out.push_back(lf->DisplayText());
    } catch (...) {
        list->EnableControls();
        throw;
    }
    if (b) list->GotoBookmark(b);
    list->EnableControls();
    return out;
}

void DBLookupComboBox::UserSelect(int i) {
    db::DataSet* list = listSource_ ? listSource_->DataSet() : nullptr;
    if (readOnly_ || !list || !list->Active()) return;
    list->First();
    list->MoveBy(i);
    db::Field* kf = list->FieldByName(keyField_);
    db::Value key = kf->Value();
    if (db::Field* f = link_.Field()) {
        if (!link_.CanModify() || !link_.Edit()) return;
        f->SetValue(key);
    }
    SetKeyValue(key);
    if (OnChange) OnChange(this);
    if (OnCloseUp) OnCloseUp(this);
}

// ---- DBText ------------------------------------------------------------------------------------------

DBText::DBText(Component* owner) : Label(owner), link_(*this) {
    link_.OnDataChange = [this] {
        db::Field* f = link_.Field();
        SetCaption(f ? f->DisplayText() : std::string());
    };
}

}  // namespace ui
