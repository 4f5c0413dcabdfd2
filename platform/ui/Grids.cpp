/*
 * Presents a dataset as filtered, sorted and grouped rows, and turns user actions into dataset
 * moves and edits. Rows builds the display order once and caches it; texts, styles, footers and
 * exports then read single records through db::RecordReader, which leaves the dataset where it
 * stands. Columns read whatever record their field points at, so callers first place the fields,
 * by ForEachShown or OnRow for reading and by GotoRow for user actions. Dataset notifications drop
 * the cached order and footers, except while an edit is pending. Row numbers count displayed rows,
 * whereas selection and expanded masters are kept by bookmark.
 */
#include "platform/ui/Grids.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Value.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Renderer.h"

namespace ui {

namespace {

// Joins the texts of the group levels into one key, so "BR" over "Rio" becomes BR, this character,
// Rio. The separator keeps the paths "A","BC" and "AB","C" apart. ViewRows, FullExpand and
// GroupFooterValue must build keys the same way, or expansion and footers no longer match.
const char kKeySep = '\x1f';

}  // namespace

// ---- columns --------------------------------------------------------------------------------

GridColumn::GridColumn(DBGrid& grid, std::string fieldName)
    : Component(&grid), grid_(grid), fieldName_(std::move(fieldName)) {}

const char* GridColumn::ClassName() const {
    // The reported class name follows the kind of grid the column sits in, not the column itself.
    return dynamic_cast<const GridTableView*>(&grid_) || dynamic_cast<const GridBandedTableView*>(&grid_)
               ? "TcxGridDBColumn"
               : "TColumn";
}

void GridColumn::SetFieldName(std::string f) {
    fieldName_ = std::move(f);
    // Filters, sort keys and footers were computed from the old field, so the cached order goes
    // before the repaint is announced.
    grid_.InvalidateRows();
    grid_.Changed(Prop::Columns);
}

db::Field* GridColumn::Field() const {
    db::DataSet* ds = grid_.DataSet();
    // Null while there is no open dataset, so users of the result test it first. The lookup by
    // name is repeated on each call, which lets a column outlive a close and reopen.
    return ds && ds->Active() ? ds->FindField(fieldName_) : nullptr;
}

TAlignment GridColumn::Alignment() const {
    // An alignment set by code wins. Otherwise it follows the field: left while the dataset is
    // closed, right once it is open and the field is numeric.
    if (alignment_) return *alignment_;
    db::Field* f = Field();
    return f && f->IsNumeric() ? TAlignment::taRightJustify : TAlignment::taLeftJustify;
}

void GridColumn::SetAlignment(TAlignment a) {
    alignment_ = a;
    grid_.Changed(Prop::Columns);
}

void GridColumn::SetEditor(ColumnEditor e) {
    editor_ = e;
    grid_.Changed(Prop::Style);
}

void GridColumn::SetPopupWidth(int w) {
    popupWidth_ = std::max(0, w);
    grid_.Changed(Prop::Style);
}

void GridColumn::SetPopupScrollBars(TScrollStyle s) {
    popupScrollBars_ = s;
    grid_.Changed(Prop::Style);
}

void GridColumn::SetListSource(db::DataSource* list) {
    listLink_.SetDataSource(list);
    // Giving a column a list makes it a lookup column, whatever editor it had before.
    editor_ = ColumnEditor::Lookup;
    grid_.RowsChanged();
}

void GridColumn::SetKeyFieldNames(std::string f) {
    keyField_ = std::move(f);
    grid_.RowsChanged();
}

void GridColumn::SetListFieldNames(std::string f) {
    listField_ = std::move(f);
    grid_.RowsChanged();
}

// A lookup column shows texts from its list, and filters and group headers use those texts, so a
// change in the list counts as a change of the grid's rows.
void GridColumn::ListChanged() { grid_.RowsChanged(); }
void GridColumn::ListLink::ActiveChanged() { column.ListChanged(); }
void GridColumn::ListLink::DataSetChanged() { column.ListChanged(); }

std::vector<std::string> GridColumn::ListItems() const {
    std::vector<std::string> out;
    for (ListRow& r : ReadListRows(ListSource(), keyField_, listField_)) out.push_back(std::move(r.text));
    return out;
}

std::string GridColumn::DisplayText() const {
    db::Field* f = Field();
    // Reads the record the fields stand on at this moment; to get the text of another row, call it
    // inside OnRow or ForEachShown.
    if (!f) return {};
    if (editor_ != ColumnEditor::Lookup) return f->DisplayText();
    const db::Value key = f->Value();
    // The list is read again for each text, so its length adds to the cost of every lookup cell. A
    // key the list does not hold shows as empty text.
    for (ListRow& r : ReadListRows(ListSource(), keyField_, listField_))
        if (SameListKey(r.key, key)) return std::move(r.text);
    return {};
}

bool GridColumn::ListKey(const std::string& text, db::Value& key) const {
    // When two list rows share a text the first one's key is taken. On failure key is left as it
    // was.
    for (ListRow& r : ReadListRows(ListSource(), keyField_, listField_))
        if (r.text == text) {
            key = std::move(r.key);
            return true;
        }
    return false;
}

void GridColumn::SetHeaderAlignment(TAlignment a) {
    headerAlignment_ = a;
    grid_.Changed(Prop::Columns);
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

void GridColumn::SetGroupIndex(int g) {
    groupIndex_ = g;
    grid_.RowsChanged();
}

void GridColumn::SetSortOrder(TSortOrder o) {
    sortOrder_ = o;
    // A column that joins the sort goes last: with columns at sort indexes 0 and 1 it gets 2. One
    // that already has an index keeps it, so switching between ascending and descending does not
    // change its rank.
    if (o != TSortOrder::soNone && sortIndex_ < 0) {
        int next = 0;
        for (GridColumn* c : grid_.columns_)
            if (c != this && c->sortOrder_ != TSortOrder::soNone) next = std::max(next, c->sortIndex_ + 1);
        sortIndex_ = next;
    }
    // Forgetting the index makes the column join at the end if it is sorted again.
    if (o == TSortOrder::soNone) sortIndex_ = -1;
    grid_.RowsChanged();
}

void GridColumn::SetSortIndex(int i) {
    sortIndex_ = i;
    grid_.RowsChanged();
}

void GridColumn::SetBandIndex(int b) {
    bandIndex_ = b;
    grid_.Changed(Prop::Bands);
}

void GridColumn::SetColIndex(int c) {
    colIndex_ = c;
    grid_.Changed(Prop::Bands);
}

void GridColumn::SetRowIndex(int r) {
    rowIndex_ = r;
    grid_.Changed(Prop::Bands);
}

void GridColumn::SetGroupFooter(FooterKind k, std::string format) {
    groupFooter_ = k;
    groupFooterFormat_ = std::move(format);
    grid_.Changed(Prop::Footer);
}

void GridColumn::ApplyBestFit() {
    int w = grid_.TextWidth(caption_);
    if (editor_ == ColumnEditor::Check) w = std::max(w, 20);
    // Measures just the rows that pass the filters, in every group whether expanded or not. It
    // reads all of them, so the cost grows with the dataset.
    grid_.ForEachShown([&](db::Bookmark) {
        if (Field()) w = std::max(w, grid_.TextWidth(DisplayText()));
        return true;
    });
    if (footer_ != FooterKind::None) w = std::max(w, grid_.TextWidth(grid_.FooterText(this)));
    SetWidth(w);
}

void GridColumn::SetCheckValues(std::string checked, std::string unchecked) {
    editor_ = ColumnEditor::Check;
    valueChecked_ = std::move(checked);
    valueUnchecked_ = std::move(unchecked);
}

int GridColumn::Index() const {
    auto& v = grid_.columns_;
    // A column that is not in the grid yields the column count, not -1.
    return int(std::find(v.begin(), v.end(), this) - v.begin());
}

void GridColumn::SetFooter(FooterKind k, std::string format) {
    footer_ = k;
    footerFormat_ = std::move(format);
    // Adding a footer turns the footer row on; setting FooterKind::None does not turn it off
    // again.
    grid_.showFooter_ = grid_.showFooter_ || k != FooterKind::None;
    grid_.Changed(Prop::Footer);
}

// ---- grid -----------------------------------------------------------------------------------

DBGrid::DBGrid(Component* owner) : WinControl(owner) { SetColor(clWindow); }

DBGrid::~DBGrid() {
    // The link is cut first so that no dataset notification reaches a half-destroyed grid. The
    // qualified call bypasses DBGrid::SetDataSource and its RowsChanged.
    db::DataLink::SetDataSource(nullptr);
    // The free notifications of columns and levels take them out of columns_ and
    // levels_, which must still exist then: the owner would free them only after
    // this grid's members are gone.
    while (!levels_.empty()) Free(levels_.back());
    while (!columns_.empty()) Free(columns_.back());
}

void DBGrid::SetDataSource(db::DataSource* ds) {
    db::DataLink::SetDataSource(ds);
    RowsChanged();
}

GridColumn* DBGrid::AddColumn(const std::string& fieldName, std::optional<std::string> caption) {
    auto* c = new GridColumn(*this, fieldName);
    // Only a missing caption falls back to the field name; an empty one given by the caller stays
    // empty.
    c->SetCaption(caption ? std::move(*caption) : fieldName);
    columns_.push_back(c);
    // The destructor's loop relies on this removal: it frees the last column until columns_ is
    // empty and would not end if entries stayed. The pointer is only compared here, as the column
    // is already going away.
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
    // Fills a grid without columns only, so columns made by code are kept and a second call adds
    // nothing.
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
    // The index counts visible columns, not all columns. Out-of-range values stop at the nearest
    // end, which lets key handling ask for one step further without checking.
    i = std::clamp(i, 0, n - 1);
    if (i == selectedIndex_) return;
    // Fetched before the index changes, since OnColExit must be given the column being left.
    GridColumn* old = FocusedColumn();
    selectedIndex_ = i;
    if (OnColExit && old) OnColExit(this, old);
    Changed(Prop::Selection);
}

GridColumn* DBGrid::FocusedColumn() const {
    auto v = VisibleColumns();
    if (v.empty()) return nullptr;
    // Hiding columns does not adjust selectedIndex_, so it may point past the end; the last
    // visible column is then taken.
    return v[size_t(std::clamp(selectedIndex_, 0, int(v.size()) - 1))];
}

// ---- rows --------------------------------------------------------------------------------------

bool DBGrid::Passes() const {
    // Every filter must accept, and each judges the displayed text, so a lookup column is filtered
    // by its list text and not by the stored key.
    for (auto& [col, accept] : filters_)
        if (!accept(col->DisplayText())) return false;
    return true;
}

bool DBGrid::Ordered() const {
    for (GridColumn* c : columns_)
        if (c->GroupIndex() >= 0 || c->SortOrder() != TSortOrder::soNone) return true;
    return false;
}

std::vector<DBGrid::OrderedRow> DBGrid::CollectRows(const std::vector<GridColumn*>& groupCols,
                                                    const std::vector<GridColumn*>& sortCols) const {
    std::vector<OrderedRow> rows;
    db::DataSet* ds = DataSet();
    const int n = ds->RecordCount();
    for (int i = 0; i < n; ++i) {
        // Points the fields at record i for the rest of this pass; Passes, Value and DisplayText
        // below all depend on it.
        db::RecordReader reader(*ds, i);
        if (!Passes()) continue;
        OrderedRow r{ds->RecordBookmark(i), {}, {}};
        for (GridColumn* c : groupCols) {
            db::Field* f = c->Field();
            // Group keys come first and sort keys after, the order in which Rows fills its
            // descending flags. A missing field still adds an empty value, so the positions stay
            // matched.
            r.keys.push_back(f ? f->Value() : db::Value());
            // Sorting uses the values, but groups are split and keyed by their texts.
            r.groups.push_back(c->DisplayText());
        }
        for (GridColumn* c : sortCols) {
            db::Field* f = c->Field();
            r.keys.push_back(f ? f->Value() : db::Value());
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

bool DBGrid::Editing() const {
    db::DataSet* ds = DataSet();
    return ds && ds->Editing();
}

void DBGrid::InvalidateRows() {
    rowsValid_ = false;
    // Footers are totals over the cached rows and go stale together with them.
    footers_.clear();
}

// The display order is kept until the dataset or the view's order changes, so a
// renderer asking for one cell after another does not read the whole dataset each
// time. Rows are read where they lie (db::RecordReader): the dataset never moves for
// the grid's own reading, so windows' scroll handlers see only the user's moves and a
// pending edit stays pending. An edit keeps the order it started with until its post.
const std::vector<DBGrid::OrderedRow>& DBGrid::Rows() const {
    db::DataSet* ds = DataSet();
    if (!ds || !ds->Active()) {
        rows_.clear();
        // Left invalid so that the first call after the dataset opens builds the order.
        rowsValid_ = false;
        return rows_;
    }
    if (rowsValid_) return rows_;
    auto groupCols = GroupingColumns();
    std::vector<GridColumn*> sortCols;
    // A grouped column is already a leading key; its sort order serves only as the direction of
    // its group level.
    for (GridColumn* c : columns_)
        if (c->SortOrder() != TSortOrder::soNone && c->GroupIndex() < 0) sortCols.push_back(c);
    std::stable_sort(sortCols.begin(), sortCols.end(),
                     [](GridColumn* a, GridColumn* b) { return a->SortIndex() < b->SortIndex(); });
    std::vector<bool> descending;
    // Anything but soDescending sorts ascending, so a column that is grouped without a sort order
    // is ascending too.
    for (GridColumn* c : groupCols) descending.push_back(c->SortOrder() == TSortOrder::soDescending);
    for (GridColumn* c : sortCols) descending.push_back(c->SortOrder() == TSortOrder::soDescending);

    std::vector<OrderedRow> rows = CollectRows(groupCols, sortCols);
    if (!descending.empty())
        std::stable_sort(rows.begin(), rows.end(), [&](const OrderedRow& a, const OrderedRow& b) {
            // The first differing key decides. Grouped by city and sorted by amount descending,
            // (Rio, 5), (Bahia, 2), (Rio, 9) becomes (Bahia, 2), (Rio, 9), (Rio, 5). Rows equal in
            // all keys keep the dataset's order, because the sort is stable.
            for (size_t i = 0; i < descending.size(); ++i) {
                int c = db::CompareValues(a.keys[i], b.keys[i]);
                if (c != 0) return descending[i] ? c > 0 : c < 0;
            }
            return false;
        });
    rows_ = std::move(rows);
    // Set once the rows are complete; an exception while collecting them leaves the cache invalid,
    // and the next call tries again.
    rowsValid_ = true;
    return rows_;
}

// Runs f for each row shown, in display order, with the fields reading that row.
template <class F>
void DBGrid::ForEachShown(F f) const {
    db::DataSet* ds = DataSet();
    if (!ds || !ds->Active()) return;
    // A copy, because f runs column and handler code that may have the cache rebuilt during the
    // loop.
    const std::vector<OrderedRow> order = Rows();
    for (auto& r : order) {
        const int index = ds->RecordIndex(r.bookmark);
        if (index < 0) continue;  // gone while the controls were held
        db::RecordReader reader(*ds, index);
        // f returns false to stop early.
        if (!f(r.bookmark)) break;
    }
}

// Runs f with the fields reading the n-th row shown; false when there is no such row.
template <class F>
bool DBGrid::OnRow(int row, F f) const {
    db::DataSet* ds = DataSet();
    if (!ds || !ds->Active()) return false;
    // The row number is a position in the filtered and sorted order, not a record number.
    const auto& rows = Rows();
    if (row < 0 || row >= int(rows.size())) return false;
    return ReadRecord(rows[size_t(row)].bookmark, f);
}

bool DBGrid::ReadRecord(db::Bookmark bookmark, const std::function<void()>& f) const {
    db::DataSet* ds = DataSet();
    if (!ds || !ds->Active()) return false;
    const int index = ds->RecordIndex(bookmark);
    if (index < 0) return false;
    // The fields now read that row, GetBookmark included: the focused one is kept aside.
    const bool outer = !focusedWhileReading_;
    // Only the outermost read stores the bookmark. In a nested read GetBookmark already names the
    // row being read, not the focused one.
    if (outer) focusedWhileReading_ = ds->GetBookmark();
    // Clears the stored bookmark on every way out, also when f throws. It is declared before the
    // reader and therefore destroyed after it, so the bookmark stays available until the reader
    // has finished.
    struct Restore {
        std::optional<db::Bookmark>& v;
        bool outer;
        ~Restore() {
            if (outer) v.reset();
        }
    } restore{focusedWhileReading_, outer};
    db::RecordReader reader(*ds, index);
    f();
    return true;
}

bool DBGrid::RowDrawnSelected(db::Bookmark b) const {
    if (multiSelect_ && RowSelected(b)) return true;
    if (!Focused()) return false;
    db::DataSet* ds = DataSet();
    if (!ds || !ds->Active() || ds->IsEmpty()) return false;
    // Drawing handlers run inside ReadRecord, where GetBookmark would match whatever row is being
    // drawn and each row would look focused. The bookmark kept aside gives the true focused row.
    return b == (focusedWhileReading_ ? *focusedWhileReading_ : ds->GetBookmark());
}

// The user's row: the dataset moves (and its scroll events run) only when it is
// not already there, as a click on the current row moves nothing.
void DBGrid::MoveTo(db::Bookmark bookmark) {
    db::DataSet* ds = DataSet();
    // During an insert the move is made even if the bookmarks are equal.
    if (ds->GetBookmark() == bookmark && ds->State() != db::DataSetState::Insert) return;
    ds->GotoBookmark(bookmark);
}

void DBGrid::SetColumnFilter(GridColumn* column, std::function<bool(const std::string&)> accept) {
    // A column has at most one filter: a new one replaces the old, and an empty function just
    // removes it.
    std::erase_if(filters_, [&](auto& p) { return p.first == column; });
    if (accept) filters_.emplace_back(column, std::move(accept));
    RowsChanged();
}

void DBGrid::SetColumnFilterValue(GridColumn* column, const std::string& displayText) {
    SetColumnFilter(column, [displayText](const std::string& t) { return t == displayText; });
}

std::vector<std::string> DBGrid::ColumnFilterValues(GridColumn* column) const {
    // The set makes the values distinct and sorted. They come from the rows shown now, so filters
    // already in force narrow the list, and an empty text is an entry like any other.
    std::set<std::string> textos;
    const int n = RowCount();
    for (int r = 0; r < n; ++r) textos.insert(CellText(r, column));
    return {textos.begin(), textos.end()};
}

bool DBGrid::ColumnFiltered(GridColumn* column) const {
    return std::any_of(filters_.begin(), filters_.end(), [&](auto& p) { return p.first == column; });
}

void DBGrid::ClearFilters() {
    filters_.clear();
    RowsChanged();
}

std::vector<db::Bookmark> DBGrid::DisplayRows() const {
    std::vector<db::Bookmark> out;
    for (auto& r : Rows()) out.push_back(r.bookmark);
    return out;
}

int DBGrid::RowCount() const { return int(Rows().size()); }

void DBGrid::GotoRow(int row) {
    auto rows = DisplayRows();
    // Most user actions begin with this call and rely on it to reject a bad row before they touch
    // any field.
    if (row < 0 || row >= int(rows.size()))
        throw core::EListError("Grid row out of range (" + std::to_string(row) + ")");
    MoveTo(rows[size_t(row)]);
}

int DBGrid::FocusedRow() const {
    db::DataSet* ds = DataSet();
    if (!ds || !ds->Active()) return -1;
    auto rows = DisplayRows();
    auto it = std::find(rows.begin(), rows.end(), ds->GetBookmark());
    // Also -1 when the dataset's current record is filtered out of the view.
    return it == rows.end() ? -1 : int(it - rows.begin());
}

std::string DBGrid::CellText(int row, GridColumn* column) const {
    std::string out;
    // For a row that does not exist the lambda is not run and the text stays empty.
    OnRow(row, [&] { out = column->DisplayText(); });
    return out;
}

CellStyle DBGrid::RowStyle(int row, GridColumn* column) const {
    CellStyle style;
    // Rows count from 1 in the view's odd/even styles.
    style.color = row % 2 == 0 ? oddColor_ : evenColor_;
    if (!OnCustomDrawCell) return style;
    // The handler starts from the row's odd or even colour and may change the style, with the
    // fields reading that row. The focused record does not move while cells are drawn.
    OnRow(row, [&] { OnCustomDrawCell(const_cast<DBGrid*>(this), column, style); });
    return style;
}

ColumnEditor DBGrid::CellEditor(int row, GridColumn* column) const {
    ColumnEditor editor = column->Editor();
    if (!OnGetProperties) return editor;
    // The column's own editor is the default; the event may choose another for this row, so two
    // rows of one column can have different editors.
    OnRow(row, [&] { OnGetProperties(const_cast<DBGrid*>(this), column, editor); });
    return editor;
}

std::string DBGrid::CellHint(int row, GridColumn* column) const {
    std::string hint;
    if (!OnGetCellHint) return hint;
    OnRow(row, [&] { OnGetCellHint(const_cast<DBGrid*>(this), column, hint); });
    return hint;
}

// ---- grouping ----------------------------------------------------------------------------------

std::vector<GridColumn*> DBGrid::GroupingColumns() const {
    std::vector<GridColumn*> out;
    for (GridColumn* c : columns_)
        if (c->GroupIndex() >= 0) out.push_back(c);
    // Columns with the same group index keep the order they have in the grid.
    std::stable_sort(out.begin(), out.end(),
                     [](GridColumn* a, GridColumn* b) { return a->GroupIndex() < b->GroupIndex(); });
    return out;
}

std::vector<ViewRow> DBGrid::ViewRows() const {
    std::vector<ViewRow> out;
    auto groupCols = GroupingColumns();
    const auto& rows = Rows();
    const int levels = int(groupCols.size());
    std::vector<std::string> path;  // group texts of the row before
    for (size_t i = 0; i < rows.size(); ++i) {
        // With everything expanded and two levels, (BR, Bahia) opens two headers, (BR, Rio) only
        // the Rio header as level 0 is unchanged, and (PT, Porto) two again.
        const auto& r = rows[i];
        // The first level whose text differs from the row before opens new groups.
        int first = 0;
        if (i > 0)
            while (first < levels && r.groups[size_t(first)] == path[size_t(first)]) ++first;
        std::string key;
        bool shown = true;
        for (int l = 0; l < levels; ++l) {
            if (l > 0) key += kKeySep;
            key += r.groups[size_t(l)];
            // Levels from the first difference inward get a header, but only while all groups
            // around them are expanded.
            if (l >= first && shown) {
                ViewRow g;
                g.group = true;
                g.level = l;
                // A header has no record of its own and carries the bookmark of the first row in
                // its group.
                g.bookmark = r.bookmark;
                g.groupColumn = groupCols[size_t(l)];
                g.groupText = r.groups[size_t(l)];
                g.groupKey = key;
                g.expanded = GroupExpanded(key);
                out.push_back(g);
            }
            // Updated after the header was added, so a collapsed group still shows its own header
            // and hides just what lies below.
            shown = shown && GroupExpanded(key);
        }
        // Remembered for hidden rows too; otherwise the next row of a collapsed group would be
        // compared with an older path and could open its header twice.
        path = r.groups;
        if (!shown) continue;
        ViewRow d;
        d.level = levels;
        d.bookmark = r.bookmark;
        d.expanded = expandedMasters_.count(r.bookmark) > 0;
        // The position in Rows, which is the row number CellText and GotoRow expect; the index in
        // this list differs as soon as there are headers.
        d.dataIndex = int(i);
        out.push_back(d);
    }
    return out;
}

void DBGrid::SetGroupExpanded(const std::string& groupKey, bool expanded) {
    // Repeating the current state raises neither a repaint nor an event.
    if (expanded == GroupExpanded(groupKey)) return;
    if (expanded) expanded_.insert(groupKey);
    else expanded_.erase(groupKey);
    Changed(Prop::Expanded);
    if (expanded && OnGroupRowExpanded) OnGroupRowExpanded(this, groupKey);
    if (!expanded && OnGroupRowCollapsed) OnGroupRowCollapsed(this, groupKey);
}

void DBGrid::UserGroupColumn(GridColumn* column, int place) {
    auto grouped = GroupingColumns();
    // Taken out before the insertion, so place counts among the other columns. With A, B, C
    // grouped, moving A to place 2 gives B, C, A; a place beyond the end means last.
    std::erase(grouped, column);
    if (place >= 0) grouped.insert(grouped.begin() + std::min(place, int(grouped.size())), column);
    else column->SetGroupIndex(-1);
    // Renumbers from 0, which also closes the gap left by an ungrouped column. Unchanged columns
    // are skipped because each SetGroupIndex reports a change of rows.
    for (size_t i = 0; i < grouped.size(); ++i)
        if (grouped[i]->GroupIndex() != int(i)) grouped[i]->SetGroupIndex(int(i));
}

void DBGrid::FullExpand() {
    auto groupCols = GroupingColumns();
    const auto& rows = Rows();
    for (auto& r : rows) {
        // Each prefix of the row's path is a group key, so all levels open. Keys go straight into
        // the set: there is one repaint at the end and no OnGroupRowExpanded per group.
        std::string key;
        for (size_t l = 0; l < groupCols.size(); ++l) {
            if (l > 0) key += kKeySep;
            key += r.groups[l];
            expanded_.insert(key);
        }
        bool anyLevel = false;
        for (GridLevel* lv : levels_) anyLevel = anyLevel || lv->Visible();
        // Master rows are marked expanded only if some detail level is visible.
        if (anyLevel) expandedMasters_.insert(r.bookmark);
    }
    Changed(Prop::Expanded);
}

void DBGrid::FullCollapse() {
    expanded_.clear();
    expandedMasters_.clear();
    Changed(Prop::Expanded);
}

std::optional<double> DBGrid::GroupFooterValue(const std::string& groupKey, GridColumn* column) const {
    if (column->GroupFooter() == FooterKind::None) return std::nullopt;
    auto groupCols = GroupingColumns();
    const auto& rows = Rows();
    std::vector<int> members;
    for (size_t i = 0; i < rows.size(); ++i) {
        std::string key;
        for (size_t l = 0; l < groupCols.size(); ++l) {
            if (l > 0) key += kKeySep;
            key += rows[i].groups[l];
            // A row belongs to the group if any prefix of its path equals the key, so the footer
            // of an outer group covers the rows of all its inner groups.
            if (key == groupKey) {
                members.push_back(int(i));
                break;
            }
        }
    }
    double sum = 0, mn = 0, mx = 0;
    int valued = 0;
    for (int m : members)
        OnRow(m, [&] {
            db::Field* f = column->Field();
            if (!f || f->IsNull()) return;
            double v = f->AsFloat();
            // The first value seeds both limits; starting from 0 would give a wrong minimum for
            // all-positive values.
            if (valued == 0) mn = mx = v;
            mn = std::min(mn, v);
            mx = std::max(mx, v);
            sum += v;
            ++valued;
        });
    switch (column->GroupFooter()) {
        // Count takes every row of the group, while the average divides by rows with a value: 10,
        // null and 20 give count 3, sum 30 and average 15. With no values at all the sum is 0, and
        // minimum, maximum and average have no result.
        case FooterKind::Count: return double(members.size());
        case FooterKind::Sum: return sum;
        case FooterKind::Min: return valued ? std::optional<double>(mn) : std::nullopt;
        case FooterKind::Max: return valued ? std::optional<double>(mx) : std::nullopt;
        case FooterKind::Average: return valued ? std::optional<double>(sum / valued) : std::nullopt;
        case FooterKind::None: break;
    }
    return std::nullopt;
}

std::string DBGrid::GroupFooterText(const std::string& groupKey, GridColumn* column) const {
    auto v = GroupFooterValue(groupKey, column);
    std::string text;
    if (v)
        text = column->GroupFooterFormat().empty() ? core::FloatToStr(*v)
                                                   : core::FormatFloat(column->GroupFooterFormat(), *v);
    // Runs even when there is no value, so the handler can supply a text of its own.
    if (column->OnGetGroupFooterText) column->OnGetGroupFooterText(column, text);
    return text;
}

std::string DBGrid::GroupRowText(const ViewRow& row) {
    if (!row.group || !row.groupColumn) return {};
    return row.groupColumn->Caption() + " : " + row.groupText;
}

// ---- detail levels -----------------------------------------------------------------------------

GridLevel::GridLevel(DBGrid& master, DBGrid* view, std::string masterKeys, std::string detailKeys)
    : Component(&master), master_(master), view_(view), masterKeys_(std::move(masterKeys)),
      detailKeys_(std::move(detailKeys)) {
    // The detail view belongs to the window, which may free it before this level.
    if (view_) viewWatch_ = view_->AddFreeNotification([this](Component*) { view_ = nullptr; });
}

GridLevel::~GridLevel() {
    // Without this the view, if it lives longer, would later call back into a level that no longer
    // exists.
    if (view_) view_->RemoveFreeNotification(viewWatch_);
}

void GridLevel::SetVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    master_.Changed(Prop::Expanded);
}

GridLevel* DBGrid::AddDetailLevel(DBGrid* detailView, std::string masterKeyFields, std::string detailKeyFields) {
    auto* level = new GridLevel(*this, detailView, std::move(masterKeyFields), std::move(detailKeyFields));
    levels_.push_back(level);
    // Keeps levels_ free of dead pointers and lets the destructor's loop end, as for the columns.
    level->AddFreeNotification([this](Component* gone) { std::erase(levels_, static_cast<GridLevel*>(gone)); });
    Changed(Prop::Expanded);
    return level;
}

bool DBGrid::MasterRowExpanded(int row) const {
    auto rows = DisplayRows();
    return row >= 0 && row < int(rows.size()) && expandedMasters_.count(rows[size_t(row)]) > 0;
}

void DBGrid::SetMasterRowExpanded(int row, bool expanded) {
    auto rows = DisplayRows();
    if (row < 0 || row >= int(rows.size()))
        throw core::EListError("Grid row out of range (" + std::to_string(row) + ")");
    const db::Bookmark b = rows[size_t(row)];
    if (expanded == (expandedMasters_.count(b) > 0)) return;
    if (expanded) {
        // The master becomes the current record before OnDetailExpanding, so handlers can read it
        // or open its details. A handler that refuses leaves the focus on this row.
        MoveTo(b);
        bool allow = true;
        if (OnDetailExpanding) OnDetailExpanding(this, row, allow);
        if (!allow) return;
        expandedMasters_.insert(b);
        Changed(Prop::Expanded);
        if (OnDetailExpanded) OnDetailExpanded(this, row);
    } else {
        expandedMasters_.erase(b);
        Changed(Prop::Expanded);
        if (OnDetailCollapsed) OnDetailCollapsed(this, row);
    }
}

std::vector<db::Bookmark> DBGrid::DetailRows(int masterRow, GridLevel* level) {
    std::vector<db::Bookmark> out;
    if (!level || !level->GridView() || !level->Visible()) return out;
    DBGrid* view = level->GridView();
    // Master and detail key names are matched by position: "A;B" with "X;Y" asks for X equal to A
    // and Y equal to B.
    const auto masterKeys = core::SplitString(level->MasterKeyFieldNames(), ";");
    const auto detailKeys = core::SplitString(level->DetailKeyFieldNames(), ";");
    std::vector<db::Value> want;
    auto readKeys = [&] {
        for (auto& k : masterKeys)
            if (!k.empty()) want.push_back(DataSet()->FieldByName(k)->Value());
    };
    // A level without master key names takes the other way below, which moves the master dataset
    // and so runs its scroll events.
    bool keyed = false;
    for (auto& k : masterKeys) keyed = keyed || !k.empty();
    if (keyed) {
        // The detail rows are found by key: the master is read where it lies.
        if (!OnRow(masterRow, readKeys))
            throw core::EListError("Grid row out of range (" + std::to_string(masterRow) + ")");
    } else {
        // A detail query that follows the master holds only the current master's rows.
        GotoRow(masterRow);
    }
    // Goes through the detail view's own order and filters, so a row hidden there is not returned
    // either.
    view->ForEachShown([&](db::Bookmark b) {
        bool match = true;
        size_t i = 0;
        for (auto& k : detailKeys) {
            // Detail keys without a master value are ignored. With no keys at all every shown row
            // matches, as the detail query has already done the selection.
            if (k.empty() || i >= want.size()) continue;
            if (db::CompareValues(view->DataSet()->FieldByName(k)->Value(), want[i++]) != 0) match = false;
        }
        if (match) out.push_back(b);
        return true;
    });
    return out;
}

// ---- best fit ------------------------------------------------------------------------------------

int DBGrid::TextWidth(const std::string& text) const {
    if (Renderer* r = CurrentRenderer()) {
        int w = r->TextWidth(Font(), text);
        // A negative width means the renderer cannot measure, and the estimate below is used.
        if (w >= 0) return w + 12;
    }
    // Headless: the average width of the font's characters, and the cell's margins.
    const int avg = std::max(1, Font().Size * 3 / 4 + ((Font().Style & fsBold) ? 1 : 0));
    // Characters are counted, not UTF-8 bytes, so accented letters weigh the same as others.
    // "Total" in bold size 8 gives 5 * (6 + 1) + 12 = 47.
    return int(ToUtf32(text).size()) * avg + 12;
}

void DBGrid::ApplyBestFit() {
    for (GridColumn* c : VisibleColumns()) c->ApplyBestFit();
}

std::vector<std::vector<std::string>> DBGrid::ExportRows() const {
    std::vector<std::vector<std::string>> out;
    auto cols = VisibleColumns();
    std::vector<std::string> header;
    for (GridColumn* c : cols) header.push_back(c->Caption());
    // The captions form the first line, so the result has one line more than there are rows shown
    // and is not empty even for a closed dataset.
    out.push_back(std::move(header));
    ForEachShown([&](db::Bookmark) {
        std::vector<std::string> line;
        for (GridColumn* c : cols) line.push_back(c->DisplayText());
        out.push_back(std::move(line));
        return true;
    });
    return out;
}

// ---- footers ------------------------------------------------------------------------------------

std::optional<double> DBGrid::FooterValue(GridColumn* column) const {
    if (column->Footer() == FooterKind::None) return std::nullopt;
    // While a row is being edited the footer shows what it showed before; the post
    // brings it up to date.
    if (Editing())
        if (auto it = footers_.find(column); it != footers_.end()) return it->second;
    Rows();  // a stale order is dropped before the cache is trusted
    // Rows may have found the dataset closed and marked the order invalid; a total cached earlier
    // is then not used.
    if (auto it = footers_.find(column); it != footers_.end() && rowsValid_) return it->second;
    double sum = 0, mn = 0, mx = 0;
    int count = 0, valued = 0;
    ForEachShown([&](db::Bookmark) {
        // Counts all rows shown, with or without a value; valued counts only those that take part
        // in minimum, maximum and average.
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
    std::optional<double> result;
    switch (column->Footer()) {
        case FooterKind::Count: result = double(count); break;
        case FooterKind::Sum: result = sum; break;
        case FooterKind::Min:
            if (valued) result = mn;
            break;
        case FooterKind::Max:
            if (valued) result = mx;
            break;
        case FooterKind::Average:
            if (valued) result = sum / valued;
            break;
        case FooterKind::None: break;
    }
    // An absent result is stored as well, so a column without values is not totalled again at each
    // repaint.
    footers_[column] = result;
    return result;
}

std::string DBGrid::FooterText(GridColumn* column) const {
    auto v = FooterValue(column);
    std::string text;
    if (v) text = column->FooterFormat().empty() ? core::FloatToStr(*v) : core::FormatFloat(column->FooterFormat(), *v);
    // The handler sees the formatted text, or an empty one if there is no value, and may replace
    // it.
    if (column->OnGetFooterText) column->OnGetFooterText(column, text);
    return text;
}

// ---- selection -------------------------------------------------------------------------------------

bool DBGrid::RowSelected(db::Bookmark b) const { return selectedSet_.count(b) != 0; }

void DBGrid::SelectRow(db::Bookmark b, bool selected) {
    // selected_ holds the order and selectedSet_ answers lookups, so both must change together.
    // Removing first avoids duplicates and moves a row that is selected again to the end.
    if (selectedSet_.erase(b)) std::erase(selected_, b);
    if (selected) {
        selected_.push_back(b);  // kept in selection order
        selectedSet_.insert(b);
    }
    Changed(Prop::Selection);
}

void DBGrid::ClearSelection() {
    selected_.clear();
    selectedSet_.clear();
    Changed(Prop::Selection);
}

// ---- user actions -----------------------------------------------------------------------------------

void DBGrid::UserClickTitle(GridColumn* column) {
    if (OnTitleClick) OnTitleClick(this, column);
}

void DBGrid::UserClickCell(int row, GridColumn* column, ShiftState shift) {
    // The record moves before anything else: the selection, OnCellClick and the hyperlink below
    // all read the current record.
    GotoRow(row);
    auto vis = VisibleColumns();
    auto it = std::find(vis.begin(), vis.end(), column);
    if (it != vis.end()) SetSelectedIndex(int(it - vis.begin()));
    if (multiSelect_) {
        db::Bookmark b = DataSet()->GetBookmark();
        const auto shown = DisplayRows();
        // The anchor is a bookmark and is looked up in today's order, so it survives a new sort.
        // If its row is no longer shown, the click is handled as one without Shift.
        const auto from = std::find(shown.begin(), shown.end(), anchor_);
        const auto to = std::find(shown.begin(), shown.end(), b);
        if ((shift & ssShift) && from != shown.end() && to != shown.end()) {
            // Shift selects every row from the last plain click to here (Ctrl keeps the others).
            if (!(shift & ssCtrl)) {
                selected_.clear();
                selectedSet_.clear();
            }
            const int step = from <= to ? 1 : -1;
            // Walks from the anchor to the clicked row, both included: anchor at row 5 and a click
            // on row 2 select 5, 4, 3, 2. The anchor stays, so another Shift click starts from row
            // 5 again.
            for (auto it = from;; it += step) {
                if (selectedSet_.erase(*it)) std::erase(selected_, *it);
                selected_.push_back(*it);
                selectedSet_.insert(*it);
                if (it == to) break;
            }
            Changed(Prop::Selection);
        } else {
            // A click without Shift sets the start of the next range, also when Ctrl only toggles
            // the row.
            anchor_ = b;
            if (shift & ssCtrl) SelectRow(b, !RowSelected(b));
            else {
                selected_.clear();
                selectedSet_.clear();
                SelectRow(b, true);
            }
        }
    }
    if (OnCellClick) OnCellClick(this, column);
    // A hyperlink cell opens what it names with its program.
    if (CellEditor(row, column) == ColumnEditor::Hyperlink)
        if (db::Field* f = column->Field(); f && !f->IsNull() && !f->AsString().empty()) ShellOpen(f->AsString());
}

void DBGrid::UserEditKeyDown(int row, GridColumn* column, Word& key, ShiftState shift) {
    // The handler reads the record being typed in, so that record must be current first.
    GotoRow(row);
    if (OnEditKeyDown) OnEditKeyDown(this, column, key, shift);
}

void DBGrid::UserDblClickCell(int row, GridColumn* column) {
    UserClickCell(row, column);
    DoDblClick();
}

void DBGrid::UserToggleCheck(int row, GridColumn* column) {
    if (readOnly_ || !allowEditing_ || column->ReadOnly() || CellEditor(row, column) != ColumnEditor::Check) return;
    GotoRow(row);
    db::DataSet* ds = DataSet();
    db::Field* f = column->Field();
    if (!f || !ds->CanModify()) return;
    // Any text other than the checked value counts as unchecked, an empty field included, so its
    // first toggle ticks it.
    const bool checked = f->AsString() == column->ValueChecked();
    // An edit or insert already under way is continued, and the post below then saves its other
    // changes too.
    if (ds->State() != db::DataSetState::Edit && ds->State() != db::DataSetState::Insert) ds->Edit();
    f->SetAsString(checked ? column->ValueUnchecked() : column->ValueChecked());
    ds->Post();  // a selection tick is never left pending
    if (OnEditValueChanged) OnEditValueChanged(this, column);
}

void DBGrid::UserEditCell(int row, GridColumn* column, const std::string& text) {
    if (readOnly_ || !allowEditing_ || column->ReadOnly()) return;
    GotoRow(row);
    db::DataSet* ds = DataSet();
    db::Field* f = column->Field();
    if (!f || !ds->CanModify()) return;
    if (OnInitEdit) OnInitEdit(this, column);
    std::string value = text, errorText;
    bool blank = false;
    // A lookup cell takes one of its list's texts and stores that row's key.
    std::optional<db::Value> key;
    if (column->Editor() == ColumnEditor::Lookup) {
        db::Value k;
        // Text that matches no list row exactly is refused before the record enters edit mode.
        if (!column->ListKey(text, k)) throw core::Exception("'" + text + "' não está na lista de " + column->Caption() + ".");
        key = std::move(k);
    } else if (!f->EditMask().empty()) {
        // The in-place editor takes the field's mask like any data-aware edit.
        Mask mask(f->EditMask());
        std::u32string edit = mask.Format(text);
        int pos = 0;
        // A mask with nothing filled in means the user emptied the cell; it skips the mask's
        // validation and clears the field later.
        blank = mask.IsBlank(edit);
        if (!blank && !mask.Validate(edit, pos)) throw EDBEditError();
        value = blank ? std::string() : mask.Strip(edit);
    }
    bool error = false;
    // The value goes by reference, so a handler can correct the typed text as well as refuse it.
    if (column->OnValidate) column->OnValidate(column, value, errorText, error);
    if (error) throw core::Exception(errorText.empty() ? "Invalid value" : errorText);
    // Editing starts after all checks, so a refused value does not put an idle dataset into edit
    // mode.
    if (ds->State() != db::DataSetState::Edit && ds->State() != db::DataSetState::Insert) ds->Edit();
    if (OnEditChanged) OnEditChanged(this, column);
    if (key) f->SetValue(*key);
    else if (blank) f->Clear();
    else WriteTypedText(*f, value, core::Trim(column->Caption()).empty() ? FieldCaption(*f, nullptr) : column->Caption());
    // The change stays pending in the dataset; unlike UserToggleCheck, nothing is posted here.
    if (OnEditValueChanged) OnEditValueChanged(this, column);
}

void DBGrid::UserButtonClick(int row, GridColumn* column) {
    GotoRow(row);
    if (column->OnButtonClick) column->OnButtonClick(column);
}

std::optional<CellPopup> DBGrid::UserOpenPopup(int row, GridColumn* column) {
    // The row is tested here so that a bad one gives no popup instead of the exception from
    // GotoRow. A popup width of 0 turns the popup off.
    if (!column || column->PopupWidth() <= 0 || row < 0 || row >= RowCount() ||
        CellEditor(row, column) != ColumnEditor::Memo)
        return std::nullopt;
    GotoRow(row);
    db::DataSet* ds = DataSet();
    db::Field* f = column->Field();
    if (!f || !ds) return std::nullopt;
    CellPopup p;
    p.text = f->Text();
    p.width = column->PopupWidth();
    p.scrollBars = column->PopupScrollBars();
    // A cell that cannot be edited still opens, for reading only.
    p.readOnly = readOnly_ || !allowEditing_ || column->ReadOnly() || !ds->CanModify();
    return p;
}

void DBGrid::DefaultKeyDown(Word& key, ShiftState shift) {
    db::DataSet* ds = DataSet();
    if (!ds || !ds->Active()) return;
    const bool modifiable = !readOnly_ && ds->CanModify();
    if (key == VK_DELETE && (shift & ssCtrl) && modifiable && allowDeleting_ && !ds->IsEmpty()) {
        // Without confirmation the record is deleted at once; otherwise only a cancel answer keeps
        // it.
        if (!confirmDelete_ || MessageDlg("Delete record?", mtConfirmation, {mbOK, mbCancel}) != mrCancel) ds->Delete();
        return;
    }
    if (key == VK_INSERT && shift == 0 && modifiable && allowInserting_) {
        ds->Insert();
        return;
    }
    auto rows = DisplayRows();
    // If the focused record is filtered out this is -1: Down then goes to the first row shown, and
    // Up does nothing.
    int r = FocusedRow();
    if (key == VK_DOWN && r + 1 < int(rows.size())) MoveTo(rows[size_t(r + 1)]);
    else if (key == VK_UP && r > 0) MoveTo(rows[size_t(r - 1)]);
    else if (key == VK_RIGHT) SetSelectedIndex(selectedIndex_ + 1);
    else if (key == VK_LEFT) SetSelectedIndex(selectedIndex_ - 1);
    else if ((key == VK_RETURN && nextCellOnEnter_) || (key == VK_TAB && cellOnTab_)) {
        // The next cell: the next column, from the last one the first of the next row.
        const bool back = key == VK_TAB && (shift & ssShift);
        const int n = int(VisibleColumns().size());
        // With three columns, Enter in the last cell of row 4 goes to the first cell of row 5, and
        // Shift+Tab from there goes back. At the first or last cell of the grid the position
        // stays.
        if (!back && selectedIndex_ + 1 < n) SetSelectedIndex(selectedIndex_ + 1);
        else if (back && selectedIndex_ > 0) SetSelectedIndex(selectedIndex_ - 1);
        else if (!back && r + 1 < int(rows.size())) {
            MoveTo(rows[size_t(r + 1)]);
            SetSelectedIndex(0);
        } else if (back && r > 0) {
            MoveTo(rows[size_t(r - 1)]);
            SetSelectedIndex(n - 1);
        }
    }
}

void DBGrid::DataSetScrolled() {
    db::DataSet* ds = DataSet();
    db::Bookmark b = ds ? ds->GetBookmark() : 0;
    Changed(Prop::FocusedRow);
    // A scroll notice that ends on the same record repaints the focus but does not raise
    // OnFocusedRecordChanged.
    if (b != lastFocused_) {
        lastFocused_ = b;
        if (OnFocusedRecordChanged) OnFocusedRecordChanged(this);
    }
}

void DBGrid::DataSetChanged() {
    // Starting an edit changes no order; the post or the cancel that ends it does.
    if (Editing()) {
        Changed(Prop::Rows);
        return;
    }
    RowsChanged();
}

// A field changed in the row being edited; the order and footers follow at the post.
void DBGrid::RecordChanged(db::Field*) {
    if (Editing()) return;
    RowsChanged();
}

void DBGrid::ActiveChanged() {
    InvalidateRows();
    // A reopened view starts collapsed, as the windows that expand after a reload expect.
    if (db::DataSet* ds = DataSet(); !ds || !ds->Active()) {
        // Bookmarks and group keys belong to the data that was just closed, so they are dropped
        // here; column filters stay in force for the next opening.
        selected_.clear();
        selectedSet_.clear();
        expanded_.clear();
        expandedMasters_.clear();
    }
    Changed(Prop::Rows);
}

}  // namespace ui

namespace ui {

// ---- bands --------------------------------------------------------------------------------------

GridBand::GridBand(DBGrid& view, std::string caption) : Component(&view), view_(view), caption_(std::move(caption)) {}

void GridBand::SetCaption(std::string c) {
    caption_ = std::move(c);
    view_.Changed(Prop::Bands);
}

void GridBand::SetVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    view_.Changed(Prop::Bands);
}

void GridBand::SetWidth(int w) {
    width_ = w;
    view_.Changed(Prop::Bands);
}

int GridBand::Width() const {
    // A width set by code wins; otherwise the band is as wide as its visible columns need.
    if (width_ > 0) return width_;
    auto* banded = dynamic_cast<GridBandedTableView*>(&view_);
    if (!banded) return 0;
    for (int i = 0; i < banded->BandCount(); ++i)
        if (banded->Bands(i) == this) {
            // Columns on several rows share the width: the widest row counts.
            std::map<int, int> rows;
            // Widths are added up per row: columns of 50 and 70 on row 0 and one of 80 on row 1
            // make a band of 120.
            for (GridColumn* c : banded->BandColumns(i)) rows[c->RowIndex()] += c->Width();
            int w = 0;
            for (auto& [r, rw] : rows) w = std::max(w, rw);
            return w;
        }
    return 0;
}

GridBandedTableView::~GridBandedTableView() {
    // As the columns and levels of the grid: freed while bands_ still exists.
    while (!bands_.empty()) Free(bands_.back());
}

int GridBandedTableView::AddBand(std::string caption) {
    auto* band = new GridBand(*this, std::move(caption));
    bands_.push_back(band);
    band->AddFreeNotification([this](Component* gone) { std::erase(bands_, static_cast<GridBand*>(gone)); });
    Changed(Prop::Bands);
    // This position is what a column's band index refers to. Freeing an earlier band shifts those
    // after it.
    return int(bands_.size()) - 1;
}

std::vector<GridColumn*> GridBandedTableView::BandColumns(int band) const {
    std::vector<GridColumn*> out;
    for (int i = 0; i < ColumnCount(); ++i)
        if (Columns(i)->Visible() && Columns(i)->BandIndex() == band) out.push_back(Columns(i));
    // Columns without a place keep the order they were added in.
    std::stable_sort(out.begin(), out.end(), [](GridColumn* a, GridColumn* b) {
        if (a->RowIndex() != b->RowIndex()) return a->RowIndex() < b->RowIndex();
        const int ca = a->ColIndex() < 0 ? 1 << 20 : a->ColIndex();
        const int cb = b->ColIndex() < 0 ? 1 << 20 : b->ColIndex();
        return ca < cb;
    });
    return out;
}

std::vector<GridColumn*> GridBandedTableView::VisibleColumns() const {
    if (bands_.empty()) return DBGrid::VisibleColumns();
    std::vector<GridColumn*> out;
    for (int b = 0; b < BandCount(); ++b) {
        // Columns of a hidden band, or with a band index that matches no band, drop out here, and
        // with them from navigation, best fit and export.
        if (!bands_[size_t(b)]->Visible()) continue;
        auto cols = BandColumns(b);
        out.insert(out.end(), cols.begin(), cols.end());
    }
    return out;
}

std::vector<GridBandedTableView::BandHeader> GridBandedTableView::BandLayout() const {
    std::vector<BandHeader> out;
    for (int b = 0; b < BandCount(); ++b)
        if (bands_[size_t(b)]->Visible())
            out.push_back({bands_[size_t(b)], bands_[size_t(b)]->Width(), BandColumns(b)});
    return out;
}

GridColumn* MakeColumn(DBGrid& grid, const std::string& name, const std::string& field, const std::string& caption,
                       int width, bool visible) {
    GridColumn* c = grid.AddColumn(field, caption);
    c->SetName(name);
    c->SetWidth(width);
    c->SetVisible(visible);
    // Columns made here refuse UserEditCell and UserToggleCheck until code clears the flag.
    c->SetReadOnly(true);
    return c;
}

}  // namespace ui
