#pragma once
// Data-aware controls: each follows the current row of a db::DataSource and
// writes into its field. Typing puts the dataset in edit mode (when the source
// allows auto-edit); an edit hands its text to the field when the focus leaves,
// before OnExit, and a field that refuses the text keeps the focus in the edit.
// Check boxes, radio groups and lookup choices write at once.

#include <string>

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/TypedValue.h"

namespace ui {

class Control;

// The link between one control and one field of a data source.
class FieldDataLink : public db::DataLink {
public:
    explicit FieldDataLink(Control& control) : control_(control) {}
    const std::string& FieldName() const { return fieldName_; }
    void SetFieldName(std::string name);
    db::Field* Field() const { return field_; }
    bool CanModify() const;

    void ActiveChanged() override;
    void RecordChanged(db::Field* field) override;
    void DataSetChanged() override;
    void EditingChanged() override;
    void UpdateData() override;

    std::function<void()> OnDataChange;  // reload the control from the field
    std::function<void()> OnUpdateData;  // write the control's pending value
    std::function<void()> OnEditingChange;

private:
    void Resolve();
    Control& control_;
    std::string fieldName_;
    db::Field* field_ = nullptr;
};

// Sets a flag for the length of a write into the field, also when the write throws:
// the reload that the write itself triggers must not undo what is being written.
class WriteGuard {
public:
    explicit WriteGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~WriteGuard() { flag_ = false; }
    WriteGuard(const WriteGuard&) = delete;
    WriteGuard& operator=(const WriteGuard&) = delete;

private:
    bool& flag_;
};

// A control of kind Base bound to one field: the link and the accessors every
// data-aware control has.
template <class Base>
class DataControl : public Base {
public:
    explicit DataControl(Component* owner) : Base(owner), link_(*this) {}
    db::DataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(db::DataSource* ds) { link_.SetDataSource(ds); }
    const std::string& DataField() const { return link_.FieldName(); }
    void SetDataField(std::string name) { link_.SetFieldName(std::move(name)); }
    db::Field* Field() const { return link_.Field(); }

protected:
    // The user may write now: the control is not read-only, the field can take a
    // value, and the dataset is in edit mode or was put there (auto-edit).
    bool StartUserEdit(bool readOnly) const {
        if (readOnly || !link_.CanModify()) return false;
        return const_cast<FieldDataLink&>(link_).Edit();
    }
    FieldDataLink link_;
};

// A control the user types into: the typed text waits (pending) until the focus
// leaves or the dataset posts, then goes to the field.
template <class Base>
class TextDataControl : public DataControl<Base> {
public:
    using DataControl<Base>::DataControl;

protected:
    bool CanUserEdit() const override { return this->StartUserEdit(this->ReadOnly()); }
    void UserEdited() override { pending_ = true; }
    // The pending text into the field as a string; a field that refuses it keeps
    // the text pending.
    void WritePendingText(const std::string& text) {
        if (!pending_ || writing_ || !this->link_.Field()) return;
        {
            WriteGuard guard(writing_);
            db::Field& f = *this->link_.Field();
            CheckTypedText(f, text, FieldCaption(f, this));
            f.SetAsString(text);
        }
        pending_ = false;
    }
    bool pending_ = false;
    bool writing_ = false;
};

class DBEdit : public TextDataControl<CustomEdit> {
public:
    explicit DBEdit(Component* owner);
    const char* ClassName() const override { return "TDBEdit"; }
    void SetDataSource(db::DataSource* ds);
    // Writes the typed text to the field now (what leaving the edit does); a masked
    // text that is incomplete raises first.
    void UpdateRecord();
    void DoEnter() override;
    void DoExit() override;
    // Esc in a changed masked edit: the field's value comes back.
    void Reset() override;

protected:
    void Reload();
    // The edit mask is the field's, and windows change it at run time.
    void SyncMask();
    std::string fieldMask_;
};

class DBMemo : public TextDataControl<Memo> {
public:
    explicit DBMemo(Component* owner);
    const char* ClassName() const override { return "TDBMemo"; }
    void UpdateRecord() { WritePendingText(text_); }
    void DoExit() override;

private:
    void Reload();
};

class DBCheckBox : public DataControl<CheckBox> {
public:
    explicit DBCheckBox(Component* owner);
    const char* ClassName() const override { return "TDBCheckBox"; }
    const std::string& ValueChecked() const { return valueChecked_; }
    void SetValueChecked(std::string v) {
        valueChecked_ = std::move(v);
        Reload();
    }
    const std::string& ValueUnchecked() const { return valueUnchecked_; }
    void SetValueUnchecked(std::string v) {
        valueUnchecked_ = std::move(v);
        Reload();
    }
    void Toggle() override;

private:
    void Reload();
    std::string valueChecked_ = "True", valueUnchecked_ = "False";
    bool loading_ = false;
};

class DBRadioGroup : public DataControl<RadioGroup> {
public:
    explicit DBRadioGroup(Component* owner);
    const char* ClassName() const override { return "TDBRadioGroup"; }
    // The value stored for each entry (the entry's caption when Values is shorter).
    Strings& Values() { return values_; }
    std::string Value() const;
    void UserSelect(int i) override;

private:
    void Reload();
    Strings values_;
    bool loading_ = false;
};

class DBComboBox : public TextDataControl<ComboBox> {
public:
    explicit DBComboBox(Component* owner);
    const char* ClassName() const override { return "TDBComboBox"; }
    void UserSelect(int i) override;
    void DoExit() override;

protected:
    bool CanUserEdit() const override;

private:
    void Reload();
};

// A choice from a second dataset: the list shows ListField, stores KeyField.
// Setting KeyValue moves the list dataset to that row (its AfterScroll runs).
// A key-and-display list's rows, read where they lie (the list never moves, so its scroll
// events run only for a choice): each row's key and display text, in the list's order.
struct ListRow {
    db::Value key;
    std::string text;
};
std::vector<ListRow> ReadListRows(const db::DataSource* list, const std::string& keyField, const std::string& listField);
// A key as the lists compare it: numbers by value, texts as they are; null matches nothing.
bool SameListKey(const db::Value& a, const db::Value& b);

class DBLookupComboBox : public DataControl<WinControl> {
public:
    explicit DBLookupComboBox(Component* owner);
    const char* ClassName() const override { return "TDBLookupComboBox"; }
    db::DataSource* ListSource() const { return listSource_; }
    void SetListSource(db::DataSource* ds) { listSource_ = ds; }
    const std::string& KeyField() const { return keyField_; }
    void SetKeyField(std::string f) { keyField_ = std::move(f); }
    const std::string& ListField() const { return listField_; }
    void SetListField(std::string f) { listField_ = std::move(f); }
    const db::Value& KeyValue() const { return keyValue_; }
    void SetKeyValue(const db::Value& v);
    // The list texts in list order (what the drop-down shows).
    std::vector<std::string> ListItems() const;
    // The list row holding KeyValue (-1: none).
    int ItemIndex() const;
    // The user's choice of the i-th list row: moves the list, writes the field, OnCloseUp.
    void UserSelect(int i);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) {
        readOnly_ = v;
        Changed(Prop::ReadOnly);
    }
    NotifyEvent OnCloseUp;
    NotifyEvent OnChange;

private:
    void Reload();
    db::DataSource* listSource_ = nullptr;
    std::string keyField_, listField_;
    db::Value keyValue_;
    bool readOnly_ = false;
};

// A list whose chosen entry is the field's value.
class DBListBox : public DataControl<ListBox> {
public:
    explicit DBListBox(Component* owner);
    const char* ClassName() const override { return "TDBListBox"; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) {
        readOnly_ = v;
        Changed(Prop::ReadOnly);
    }
    // Writes the entry to the field (auto-edit), then OnClick.
    void UserSelect(int i) override;

private:
    void Reload();
    bool readOnly_ = false, loading_ = false;
};

enum TNavigateBtn : unsigned {
    nbFirst,
    nbPrior,
    nbNext,
    nbLast,
    nbInsert,
    nbDelete,
    nbEdit,
    nbPost,
    nbCancel,
    nbRefresh
};

// The data navigator: buttons that move, insert, delete, edit, post, cancel and
// refresh the data source's dataset. Deleting asks first unless ConfirmDelete is off.
class DBNavigator : public WinControl, private db::DataLink {
public:
    explicit DBNavigator(Component* owner);
    ~DBNavigator() override;
    const char* ClassName() const override { return "TDBNavigator"; }
    db::DataSource* DataSource() const { return db::DataLink::DataSource(); }
    void SetDataSource(db::DataSource* ds);
    // A bit per TNavigateBtn.
    unsigned VisibleButtons() const { return visible_; }
    void SetVisibleButtons(std::initializer_list<TNavigateBtn> buttons);
    bool ButtonVisible(TNavigateBtn b) const { return visible_ & (1u << b); }
    // As the classic navigator greys them for the dataset's state and position.
    bool ButtonEnabled(TNavigateBtn b) const;
    bool ConfirmDelete() const { return confirmDelete_; }
    void SetConfirmDelete(bool v) { confirmDelete_ = v; }
    // BeforeAction may abort; the action; then OnClick.
    void BtnClick(TNavigateBtn b);
    std::function<void(Component* sender, TNavigateBtn button)> BeforeAction;
    std::function<void(Component* sender, TNavigateBtn button)> OnNavClick;

private:
    void ActiveChanged() override { Changed(Prop::Enabled); }
    void EditingChanged() override { Changed(Prop::Enabled); }
    void DataSetScrolled() override { Changed(Prop::Enabled); }
    // Rows came or went (a delete): Delete and the moves may change.
    void DataSetChanged() override { Changed(Prop::Enabled); }
    unsigned visible_ = 0x3FF;
    bool confirmDelete_ = true;
};

// A repeating panel of data-aware controls, one panel per record. The controls on
// the panel follow the current record, as on the classic one's active panel; a
// click on another panel moves the dataset to the record it shows.
class DBCtrlGrid : public WinControl, private db::DataLink {
public:
    explicit DBCtrlGrid(Component* owner);
    ~DBCtrlGrid() override;
    const char* ClassName() const override { return "TDBCtrlGrid"; }
    db::DataSource* DataSource() const { return db::DataLink::DataSource(); }
    void SetDataSource(db::DataSource* ds);
    int RowCount() const { return rowCount_; }
    void SetRowCount(int n);
    int ColCount() const { return colCount_; }
    void SetColCount(int n) {
        colCount_ = std::max(1, n);
        Changed(Prop::Rows);
    }
    int PanelCount() const { return rowCount_ * colCount_; }
    // The panel showing the current record.
    int PanelIndex() const { return panelIndex_; }
    // The record number (1-based) each panel shows, 0 for an empty panel.
    std::vector<int> PanelRecords() const;
    void UserClickPanel(int panel);
    // The user moved the scroll bar to a record (1-based).
    void UserScrollTo(int record);
    NotifyEvent OnPanelClick;

private:
    void DataSetScrolled() override;
    void DataSetChanged() override { Changed(Prop::Rows); }
    void ActiveChanged() override;
    int rowCount_ = 3, colCount_ = 1, panelIndex_ = 0, firstRecord_ = 1;
};

// Shows a field's display text.
class DBText : public DataControl<Label> {
public:
    explicit DBText(Component* owner);
    const char* ClassName() const override { return "TDBText"; }
};

}  // namespace ui
