#include "platform/ui/Grids.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"

namespace ui {

// ---- columns --------------------------------------------------------------------------------

GridColumn::GridColumn(DBGrid& grid, std::string fieldName)
    : Component(&grid), grid_(grid), fieldName_(std::move(fieldName)) {}

const char* GridColumn::ClassName() const {
    return dynamic_cast<const GridTableView*>(&grid_) || dynamic_cast<const GridBandedTableView*>(&grid_)
               ? "TcxGridDBColumn"
               : "TColumn";
}

void GridColumn::SetFieldName(std::string f) {
    fieldName_ = std::move(f);
    grid_.Changed(Prop::Columns);
}

db::Field* GridColumn::Field() const {
    db::DataSet* ds = grid_.DataSet();
    return ds && ds->Active() ? ds->FindField(fieldName_) : nullptr;
}

void GridColumn::SetCaption(std::string c) {
    caption_ = std::move(c);
    grid_.Changed(Prop::Columns);
}

void GridColumn::SetWidth(int w) {
    width_ = w;
    grid_.Changed(Prop::Columns);
}

void GridColumn::SetVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    grid_.Changed(Prop::Columns);
}

void GridColumn::SetCheckValues(std::string checked, std::string unchecked) {
    editor_ = ColumnEditor::Check;
    valueChecked_ = std::move(checked);
    valueUnchecked_ = std::move(unchecked);
}

int GridColumn::Index() const {
    auto& v = grid_.columns_;
    return int(std::find(v.begin(), v.end(), this) - v.begin());
}

void GridColumn::SetFooter(FooterKind k, std::string format) {
    footer_ = k;
    footerFormat_ = std::move(format);
    grid_.showFooter_ = grid_.showFooter_ || k != FooterKind::None;
    grid_.Changed(Prop::Footer);
}

// ---- grid -----------------------------------------------------------------------------------

DBGrid::DBGrid(Component* owner) : WinControl(owner) { SetColor(clWindow); }

DBGrid::~DBGrid() { db::DataLink::SetDataSource(nullptr); }

void DBGrid::SetDataSource(db::DataSource* ds) {
    db::DataLink::SetDataSource(ds);
    Changed(Prop::Rows);
}

GridColumn* DBGrid::AddColumn(const std::string& fieldName, const std::string& caption) {
    auto* c = new GridColumn(*this, fieldName);
    c->SetCaption(caption.empty() ? fieldName : caption);
    columns_.push_back(c);
    c->AddFreeNotification([this](Component* gone) { std::erase(columns_, static_cast<GridColumn*>(gone)); });
    Changed(Prop::Columns);
    return c;
}

GridColumn* DBGrid::ColumnByField(std::string_view fieldName) const {
    for (GridColumn* c : columns_)
        if (Component::SameName(c->FieldName(), fieldName)) return c;
    return nullptr;
}

void DBGrid::BuildDefaultColumns() {
    db::DataSet* ds = DataSet();
    if (!ds || !ds->Active() || !columns_.empty()) return;
    for (int i = 0; i < ds->FieldCount(); ++i)
        if (ds->Fields(i)->Visible()) AddColumn(ds->Fields(i)->FieldName(), ds->Fields(i)->DisplayLabel());
}

std::vector<GridColumn*> DBGrid::VisibleColumns() const {
    std::vector<GridColumn*> out;
    for (GridColumn* c : columns_)
        if (c->Visible()) out.push_back(c);
    return out;
}

void DBGrid::SetSelectedIndex(int i) {
    int n = int(VisibleColumns().size());
    if (n == 0) return;
    i = std::clamp(i, 0, n - 1);
    if (i == selectedIndex_) return;
    GridColumn* old = FocusedColumn();
    selectedIndex_ = i;
    if (OnColExit && old) OnColExit(this, old);
    Changed(Prop::Selection);
}

GridColumn* DBGrid::FocusedColumn() const {
    auto v = VisibleColumns();
    if (v.empty()) return nullptr;
    return v[size_t(std::clamp(selectedIndex_, 0, int(v.size()) - 1))];
}

// ---- rows --------------------------------------------------------------------------------------

bool DBGrid::Passes() const {
    for (auto& [col, accept] : filters_) {
        db::Field* f = col->Field();
        if (!accept(f ? f->DisplayText() : std::string())) return false;
    }
    return true;
}

template <class F>
void DBGrid::ForEachShown(F f) const {
    db::DataSet* ds = DataSet();
    if (!ds || !ds->Active()) return;
    auto* self = const_cast<DBGrid*>(this);
    const db::Bookmark keep = ds->GetBookmark();
    self->walking_ = true;
    ds->DisableControls();
    auto restore = [&] {
        if (keep && ds->BookmarkValid(keep)) ds->GotoBookmark(keep);
        ds->EnableControls();
        self->walking_ = false;
    };
    try {
        for (ds->First(); !ds->Eof(); ds->Next())
            if (Passes() && !f(ds->GetBookmark())) break;
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void DBGrid::SetColumnFilter(GridColumn* column, std::function<bool(const std::string&)> accept) {
    std::erase_if(filters_, [&](auto& p) { return p.first == column; });
    if (accept) filters_.emplace_back(column, std::move(accept));
    Changed(Prop::Rows);
}

void DBGrid::SetColumnFilterValue(GridColumn* column, const std::string& displayText) {
    SetColumnFilter(column, [displayText](const std::string& t) { return t == displayText; });
}

void DBGrid::ClearFilters() {
    filters_.clear();
    Changed(Prop::Rows);
}

std::vector<db::Bookmark> DBGrid::DisplayRows() const {
    std::vector<db::Bookmark> out;
    ForEachShown([&](db::Bookmark b) {
        out.push_back(b);
        return true;
    });
    return out;
}

void DBGrid::GotoRow(int row) {
    auto rows = DisplayRows();
    if (row < 0 || row >= int(rows.size()))
        throw core::EListError("Grid row out of range (" + std::to_string(row) + ")");
    DataSet()->GotoBookmark(rows[size_t(row)]);
}

int DBGrid::FocusedRow() const {
    db::DataSet* ds = DataSet();
    if (!ds || !ds->Active()) return -1;
    auto rows = DisplayRows();
    auto it = std::find(rows.begin(), rows.end(), ds->GetBookmark());
    return it == rows.end() ? -1 : int(it - rows.begin());
}

std::string DBGrid::CellText(int row, GridColumn* column) const {
    std::string out;
    int i = 0;
    ForEachShown([&](db::Bookmark) {
        if (i++ != row) return true;
        if (db::Field* f = column->Field()) out = f->DisplayText();
        return false;
    });
    return out;
}

CellStyle DBGrid::RowStyle(int row, GridColumn* column) const {
    CellStyle style;
    if (!OnCustomDrawCell) return style;
    int i = 0;
    ForEachShown([&](db::Bookmark) {
        if (i++ != row) return true;
        OnCustomDrawCell(const_cast<DBGrid*>(this), column, style);
        return false;
    });
    return style;
}

std::vector<std::vector<std::string>> DBGrid::ExportRows() const {
    std::vector<std::vector<std::string>> out;
    auto cols = VisibleColumns();
    std::vector<std::string> header;
    for (GridColumn* c : cols) header.push_back(c->Caption());
    out.push_back(std::move(header));
    ForEachShown([&](db::Bookmark) {
        std::vector<std::string> line;
        for (GridColumn* c : cols) {
            db::Field* f = c->Field();
            line.push_back(f ? f->DisplayText() : std::string());
        }
        out.push_back(std::move(line));
        return true;
    });
    return out;
}

// ---- footers ------------------------------------------------------------------------------------

std::optional<double> DBGrid::FooterValue(GridColumn* column) const {
    if (column->Footer() == FooterKind::None) return std::nullopt;
    double sum = 0, mn = 0, mx = 0;
    int count = 0, valued = 0;
    ForEachShown([&](db::Bookmark) {
        ++count;
        db::Field* f = column->Field();
        if (f && !f->IsNull()) {
            double v = f->AsFloat();
            if (valued == 0) mn = mx = v;
            mn = std::min(mn, v);
            mx = std::max(mx, v);
            sum += v;
            ++valued;
        }
        return true;
    });
    switch (column->Footer()) {
        case FooterKind::Count: return double(count);
        case FooterKind::Sum: return sum;
        case FooterKind::Min: return valued ? std::optional<double>(mn) : std::nullopt;
        case FooterKind::Max: return valued ? std::optional<double>(mx) : std::nullopt;
        case FooterKind::Average: return valued ? std::optional<double>(sum / valued) : std::nullopt;
        case FooterKind::None: break;
    }
    return std::nullopt;
}

std::string DBGrid::FooterText(GridColumn* column) const {
    auto v = FooterValue(column);
    std::string text;
    if (v) text = column->FooterFormat().empty() ? core::FloatToStr(*v) : core::FormatFloat(column->FooterFormat(), *v);
    if (column->OnGetFooterText) column->OnGetFooterText(column, text);
    return text;
}

// ---- selection -------------------------------------------------------------------------------------

bool DBGrid::RowSelected(db::Bookmark b) const {
    return std::find(selected_.begin(), selected_.end(), b) != selected_.end();
}

void DBGrid::SelectRow(db::Bookmark b, bool selected) {
    std::erase(selected_, b);
    if (selected) selected_.push_back(b);  // kept in selection order
    Changed(Prop::Selection);
}

void DBGrid::ClearSelection() {
    selected_.clear();
    Changed(Prop::Selection);
}

// ---- user actions -----------------------------------------------------------------------------------

void DBGrid::UserClickTitle(GridColumn* column) {
    if (OnTitleClick) OnTitleClick(this, column);
}

void DBGrid::UserClickCell(int row, GridColumn* column, ShiftState shift) {
    GotoRow(row);
    auto vis = VisibleColumns();
    auto it = std::find(vis.begin(), vis.end(), column);
    if (it != vis.end()) SetSelectedIndex(int(it - vis.begin()));
    if (multiSelect_) {
        db::Bookmark b = DataSet()->GetBookmark();
        if (shift & ssCtrl) SelectRow(b, !RowSelected(b));
        else {
            selected_.clear();
            SelectRow(b, true);
        }
    }
    if (OnCellClick) OnCellClick(this, column);
}

void DBGrid::UserDblClickCell(int row, GridColumn* column) {
    UserClickCell(row, column);
    DoDblClick();
}

void DBGrid::UserToggleCheck(int row, GridColumn* column) {
    if (readOnly_ || column->ReadOnly() || column->Editor() != ColumnEditor::Check) return;
    GotoRow(row);
    db::DataSet* ds = DataSet();
    db::Field* f = column->Field();
    if (!f || !ds->CanModify()) return;
    const bool checked = f->AsString() == column->ValueChecked();
    if (ds->State() != db::DataSetState::Edit && ds->State() != db::DataSetState::Insert) ds->Edit();
    f->SetAsString(checked ? column->ValueUnchecked() : column->ValueChecked());
    ds->Post();  // a selection tick is never left pending
    if (OnEditValueChanged) OnEditValueChanged(this, column);
}

void DBGrid::UserEditCell(int row, GridColumn* column, const std::string& text) {
    if (readOnly_ || column->ReadOnly()) return;
    GotoRow(row);
    db::DataSet* ds = DataSet();
    db::Field* f = column->Field();
    if (!f || !ds->CanModify()) return;
    std::string value = text, errorText;
    bool error = false;
    if (column->OnValidate) column->OnValidate(column, value, errorText, error);
    if (error) throw core::Exception(errorText.empty() ? "Invalid value" : errorText);
    if (ds->State() != db::DataSetState::Edit && ds->State() != db::DataSetState::Insert) ds->Edit();
    f->SetText(value);
    if (OnEditValueChanged) OnEditValueChanged(this, column);
}

void DBGrid::UserButtonClick(int row, GridColumn* column) {
    GotoRow(row);
    if (column->OnButtonClick) column->OnButtonClick(column);
}

void DBGrid::DefaultKeyDown(Word& key, ShiftState) {
    db::DataSet* ds = DataSet();
    if (!ds || !ds->Active()) return;
    auto rows = DisplayRows();
    int r = FocusedRow();
    if (key == VK_DOWN && r + 1 < int(rows.size())) ds->GotoBookmark(rows[size_t(r + 1)]);
    else if (key == VK_UP && r > 0) ds->GotoBookmark(rows[size_t(r - 1)]);
    else if (key == VK_RIGHT) SetSelectedIndex(selectedIndex_ + 1);
    else if (key == VK_LEFT) SetSelectedIndex(selectedIndex_ - 1);
}

void DBGrid::DataSetScrolled() {
    if (walking_) return;
    db::DataSet* ds = DataSet();
    db::Bookmark b = ds ? ds->GetBookmark() : 0;
    Changed(Prop::FocusedRow);
    if (b != lastFocused_) {
        lastFocused_ = b;
        if (OnFocusedRecordChanged) OnFocusedRecordChanged(this);
    }
}

void DBGrid::DataSetChanged() {
    if (walking_) return;
    Changed(Prop::Rows);
}

void DBGrid::ActiveChanged() {
    if (db::DataSet* ds = DataSet(); !ds || !ds->Active()) selected_.clear();
    Changed(Prop::Rows);
}

}  // namespace ui
