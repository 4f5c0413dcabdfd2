#pragma once
// Grids over a data source, in both flavours the windows use: the classic data
// grid (TDBGrid) and the table/banded view (cx-style). Columns are bound to
// fields; the grid adds what a dataset alone does not have: per-column filters
// that restrict the rows shown, footers, multi-row selection by bookmarks, row
// styles from a callback, check columns that post at once, and export of the
// visible rows as display text.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/core/StringList.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/Control.h"

namespace ui {

class DBGrid;
class GridLevel;

enum class TSortOrder { soNone, soAscending, soDescending };

enum class ColumnEditor { Text, Check, Memo, Button, Date, Currency, Combo, Hyperlink, Lookup };
enum class FooterKind { None, Sum, Count, Min, Max, Average };

// What a row-style callback may change; clNone leaves the default.
struct CellStyle {
    TColor color = clNone;  // background
    TColor fontColor = clNone;
    FontStyles fontStyle = 0;
    bool operator==(const CellStyle&) const = default;
};

class GridColumn : public Component {
public:
    GridColumn(DBGrid& grid, std::string fieldName);
    const char* ClassName() const override;
    DBGrid& Grid() const { return grid_; }
    const std::string& FieldName() const { return fieldName_; }
    void SetFieldName(std::string f);
    db::Field* Field() const;
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string c);
    int Width() const { return width_; }
    void SetWidth(int w);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }
    // Without one set, the field's: numbers (counts, values, keys) on the right, the rest
    // on the left.
    TAlignment Alignment() const;
    void SetAlignment(TAlignment a);
    ColumnEditor Editor() const { return editor_; }
    void SetEditor(ColumnEditor e);
    // The choices of a combo editor (the classic column's pick list); the cell still
    // takes a typed text.
    core::StringList& Items() { return items_; }
    const core::StringList& Items() const { return items_; }
    // A key-and-display list (the column's lookup combo): the cell holds the key of a row of
    // the list dataset and shows that row's display field; the drop list offers the list's
    // rows in their order. Giving the list makes the column's editor the lookup.
    db::DataSource* ListSource() const { return listLink_.DataSource(); }
    void SetListSource(db::DataSource* list);
    const std::string& KeyFieldNames() const { return keyField_; }
    void SetKeyFieldNames(std::string f);
    const std::string& ListFieldNames() const { return listField_; }
    void SetListFieldNames(std::string f);
    // The drop list's texts, in the list's order.
    std::vector<std::string> ListItems() const;
    // What the cell shows on the row the fields read: a lookup column's display text of its
    // key ("" for none or a key not in the list), any other column its field's display text.
    std::string DisplayText() const;
    // A memo column with a pop-up width (the blob editor) opens the cell's whole text in a
    // pop-up of that width with those scroll bars instead of editing it in place; a read-only
    // cell opens it too, to be read. 0: the memo edits in the cell.
    int PopupWidth() const { return popupWidth_; }
    void SetPopupWidth(int w);
    TScrollStyle PopupScrollBars() const { return popupScrollBars_; }
    void SetPopupScrollBars(TScrollStyle s);
    // Header: where its caption stands (without one of its own, on the left).
    TAlignment HeaderAlignment() const { return headerAlignment_; }
    void SetHeaderAlignment(TAlignment a);
    // Check columns store these texts ("1"/"0", "S"/"N").
    void SetCheckValues(std::string checked, std::string unchecked);
    const std::string& ValueChecked() const { return valueChecked_; }
    const std::string& ValueUnchecked() const { return valueUnchecked_; }
    int Index() const;
    // Grouping: columns with a group index (0 first) group the rows, in that order.
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int g);
    // Design-time sort: columns with a sort order, by sort index.
    TSortOrder SortOrder() const { return sortOrder_; }
    void SetSortOrder(TSortOrder o);
    int SortIndex() const { return sortIndex_; }
    void SetSortIndex(int i);
    // Banded views: the band the column sits under, and its place there.
    int BandIndex() const { return bandIndex_; }
    void SetBandIndex(int b);
    int ColIndex() const { return colIndex_; }
    void SetColIndex(int c);
    int RowIndex() const { return rowIndex_; }
    void SetRowIndex(int r);
    // Widens or narrows the column to its caption, the texts shown and the footer.
    void ApplyBestFit();

    // Footer summary over the rows shown.
    FooterKind Footer() const { return footer_; }
    void SetFooter(FooterKind k, std::string format = {});
    const std::string& FooterFormat() const { return footerFormat_; }
    std::function<void(GridColumn* sender, std::string& text)> OnGetFooterText;
    // Summary in each group's footer.
    FooterKind GroupFooter() const { return groupFooter_; }
    void SetGroupFooter(FooterKind k, std::string format = {});
    const std::string& GroupFooterFormat() const { return groupFooterFormat_; }
    std::function<void(GridColumn* sender, std::string& text)> OnGetGroupFooterText;
    std::function<void(GridColumn* sender)> OnButtonClick;
    // In-place edit check: may set error (and its text) to refuse the value.
    std::function<void(GridColumn* sender, std::string& displayValue, std::string& errorText, bool& error)> OnValidate;

private:
    // Tells the grid when the list's rows change (its cells' texts with them).
    struct ListLink : db::DataLink {
        explicit ListLink(GridColumn& c) : column(c) {}
        GridColumn& column;
        void ActiveChanged() override;
        void DataSetChanged() override;
        void DataSetScrolled() override {}
    };
    // The list key of a cell's display text (the user's choice); false when none shows it.
    bool ListKey(const std::string& text, db::Value& key) const;
    void ListChanged();
    friend class DBGrid;
    DBGrid& grid_;
    std::string fieldName_, caption_;
    ListLink listLink_{*this};
    std::string keyField_, listField_;
    TAlignment headerAlignment_ = TAlignment::taLeftJustify;
    int width_ = 64, popupWidth_ = 0;
    TScrollStyle popupScrollBars_ = TScrollStyle::ssNone;
    bool visible_ = true, readOnly_ = false;
    std::optional<TAlignment> alignment_;
    ColumnEditor editor_ = ColumnEditor::Text;
    core::StringList items_;
    std::string valueChecked_ = "1", valueUnchecked_ = "0";
    int groupIndex_ = -1, bandIndex_ = 0, colIndex_ = -1, rowIndex_ = 0;
    TSortOrder sortOrder_ = TSortOrder::soNone;
    int sortIndex_ = -1;
    FooterKind footer_ = FooterKind::None, groupFooter_ = FooterKind::None;
    std::string footerFormat_, groupFooterFormat_;
};

// What a memo cell's pop-up shows: the field's whole text, at the column's width with its
// scroll bars; a read-only one only shows it.
struct CellPopup {
    std::string text;
    int width = 0;
    TScrollStyle scrollBars = TScrollStyle::ssNone;
    bool readOnly = true;
};

// One line of the view as shown: a group row or a data row, in display order.
struct ViewRow {
    bool group = false;
    int level = 0;              // nesting depth (data rows sit under the last group)
    db::Bookmark bookmark = 0;  // data rows: the record; group rows: its first record
    GridColumn* groupColumn = nullptr;
    std::string groupText;  // group rows: the grouped column's display text
    std::string groupKey;   // group rows: identifies the group across calls
    bool expanded = false;  // group rows, and data rows with detail levels
    int dataIndex = -1;     // data rows: index among DisplayRows()
};

class DBGrid : public WinControl, private db::DataLink {
public:
    explicit DBGrid(Component* owner);
    ~DBGrid() override;
    const char* ClassName() const override { return "TDBGrid"; }

    db::DataSource* DataSource() const { return db::DataLink::DataSource(); }
    void SetDataSource(db::DataSource* ds);
    db::DataSet* DataSet() const { return db::DataLink::DataSet(); }

    // ---- columns ------------------------------------------------------------------------
    // Without a caption the column shows the field's name; an empty one stays empty.
    GridColumn* AddColumn(const std::string& fieldName, std::optional<std::string> caption = std::nullopt);
    int ColumnCount() const { return int(columns_.size()); }
    GridColumn* Columns(int i) const { return columns_.at(size_t(i)); }
    GridColumn* ColumnByField(std::string_view fieldName) const;
    // Columns for every field when none were declared (the default grid).
    void BuildDefaultColumns();
    // Visible columns in display order (a banded view: band by band).
    virtual std::vector<GridColumn*> VisibleColumns() const;
    int SelectedIndex() const { return selectedIndex_; }  // focused column among visible ones
    void SetSelectedIndex(int i);
    GridColumn* FocusedColumn() const;

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) {
        readOnly_ = v;
        Changed(Prop::ReadOnly);
    }
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool v) { multiSelect_ = v; }
    bool ShowFooter() const { return showFooter_; }
    void SetShowFooter(bool v) { showFooter_ = v; }
    // Enter and Tab move to the next cell (the focused column, then the next row).
    bool GoToNextCellOnEnter() const { return nextCellOnEnter_; }
    void SetGoToNextCellOnEnter(bool v) { nextCellOnEnter_ = v; }
    bool FocusCellOnTab() const { return cellOnTab_; }
    void SetFocusCellOnTab(bool v) { cellOnTab_ = v; }
    // What the user may do to the rows (the data options of the view).
    bool AllowEditing() const { return allowEditing_; }
    void SetAllowEditing(bool v) { allowEditing_ = v; }
    bool AllowInserting() const { return allowInserting_; }
    void SetAllowInserting(bool v) { allowInserting_ = v; }
    bool AllowDeleting() const { return allowDeleting_; }
    void SetAllowDeleting(bool v) { allowDeleting_ = v; }
    // Delete asks "Delete record?" first (Ctrl+Del deletes, Insert inserts).
    bool ConfirmDelete() const { return confirmDelete_; }
    void SetConfirmDelete(bool v) { confirmDelete_ = v; }
    // Header options kept for the renderer.
    bool ShowGroupByBox() const { return groupByBox_; }
    void SetShowGroupByBox(bool v) {
        groupByBox_ = v;
        Changed(Prop::Other);
    }
    bool AllowColumnMoving() const { return columnMoving_; }
    void SetAllowColumnMoving(bool v) { columnMoving_ = v; }
    bool AllowSorting() const { return sorting_; }
    void SetAllowSorting(bool v) { sorting_ = v; }
    // Alternating row backgrounds (clNone: none); the draw callback comes after them.
    TColor ContentOddColor() const { return oddColor_; }
    void SetContentOddColor(TColor c) {
        oddColor_ = c;
        Changed(Prop::Style);
    }
    TColor ContentEvenColor() const { return evenColor_; }
    void SetContentEvenColor(TColor c) {
        evenColor_ = c;
        Changed(Prop::Style);
    }
    // The column headers' colours (the view's header style; clNone leaves the default).
    CellStyle HeaderStyle() const { return headerStyle_; }
    void SetHeaderStyle(CellStyle s) {
        headerStyle_ = s;
        Changed(Prop::Columns);
    }
    bool WantsReturn() const override { return nextCellOnEnter_; }
    bool WantsTab() const override { return cellOnTab_; }
    // Every visible column to its best width.
    void ApplyBestFit();

    // ---- rows shown ---------------------------------------------------------------------------
    // A per-column filter: only rows whose display text passes are shown.
    void SetColumnFilter(GridColumn* column, std::function<bool(const std::string& displayText)> accept);
    void SetColumnFilterValue(GridColumn* column, const std::string& displayText);
    void ClearFilters();
    bool Filtered() const { return !filters_.empty(); }
    // The header filter of a column: the texts it shows on the rows shown, each once and
    // sorted (with the text its filter keeps, when it has one), to choose one from.
    std::vector<std::string> ColumnFilterValues(GridColumn* column) const;
    bool ColumnFiltered(GridColumn* column) const;
    // Bookmarks of the rows shown, in display order: filtered, then sorted by the
    // grouping columns and the sort columns (ties keep the dataset's order).
    std::vector<db::Bookmark> DisplayRows() const;
    int RowCount() const;
    // Moves the dataset to the n-th row shown (the user's move: nothing happens when it
    // is there already). Every other call of the grid reads rows without moving.
    void GotoRow(int row);
    int FocusedRow() const;
    std::string CellText(int row, GridColumn* column) const;
    CellStyle RowStyle(int row, GridColumn* column) const;
    // Header + display texts of the visible columns for the rows shown (export, listings).
    std::vector<std::vector<std::string>> ExportRows() const;
    // Runs f with the fields of the dataset reading the row of that bookmark, where it
    // lies (db::RecordReader): the dataset does not move, no scroll event runs and a
    // pending edit stays pending. What a renderer draws a row with; false when the row
    // is not shown.
    bool ReadRecord(db::Bookmark bookmark, const std::function<void()>& f) const;

    // Per-row editor (OnGetProperties) and cell hint (OnGetCellHint).
    ColumnEditor CellEditor(int row, GridColumn* column) const;
    std::string CellHint(int row, GridColumn* column) const;

    // ---- grouping ---------------------------------------------------------------------------
    std::vector<GridColumn*> GroupingColumns() const;
    // The view's lines: group rows and the data rows of expanded groups (and of no
    // group), in display order. Groups start collapsed and collapse again on reopen.
    std::vector<ViewRow> ViewRows() const;
    bool GroupExpanded(const std::string& groupKey) const { return expanded_.count(groupKey) > 0; }
    void SetGroupExpanded(const std::string& groupKey, bool expanded);
    // Expands every group (and every master row of a view with detail levels).
    void FullExpand();
    void FullCollapse();
    // Group summaries over the group's rows, also those of collapsed subgroups.
    std::optional<double> GroupFooterValue(const std::string& groupKey, GridColumn* column) const;
    std::string GroupFooterText(const std::string& groupKey, GridColumn* column) const;
    // The group row's caption as the view shows it: "Pedido : 123".
    static std::string GroupRowText(const ViewRow& row);
    // The user drags a column into the group-by box, to the place-th grouping level (0
    // first; past the end appends), or out of it (place -1). The other grouping columns
    // keep their order and are numbered again from 0.
    void UserGroupColumn(GridColumn* column, int place);
    std::function<void(Component* sender, const std::string& groupKey)> OnGroupRowExpanded;
    std::function<void(Component* sender, const std::string& groupKey)> OnGroupRowCollapsed;

    // ---- detail levels -----------------------------------------------------------------------
    // A detail view bound to a detail dataset; its rows for a master row are those whose
    // detail key fields equal the master's key fields (all of them when no keys are set,
    // for a detail query that follows the master through its data source).
    GridLevel* AddDetailLevel(DBGrid* detailView, std::string masterKeyFields = {}, std::string detailKeyFields = {});
    int DetailLevelCount() const { return int(levels_.size()); }
    GridLevel* DetailLevels(int i) const { return levels_.at(size_t(i)); }
    bool MasterRowExpanded(int row) const;
    // Expanding moves the master to the row first (a detail query re-opens), then
    // OnDetailExpanding may refuse.
    void SetMasterRowExpanded(int row, bool expanded);
    // The detail view's rows for a master row (the master stays on that row).
    std::vector<db::Bookmark> DetailRows(int masterRow, GridLevel* level);
    std::function<void(Component* sender, int row, bool& allow)> OnDetailExpanding;
    std::function<void(Component* sender, int row)> OnDetailExpanded;
    std::function<void(Component* sender, int row)> OnDetailCollapsed;

    // ---- footers ------------------------------------------------------------------------------
    std::optional<double> FooterValue(GridColumn* column) const;
    std::string FooterText(GridColumn* column) const;

    // ---- selection ------------------------------------------------------------------------------
    const std::vector<db::Bookmark>& SelectedRows() const { return selected_; }
    int SelCount() const { return int(selected_.size()); }
    bool RowSelected(db::Bookmark b) const;
    // As the grid draws the row: selected while the grid has the focus and the row is the
    // focused one, and always the rows of a multi-selection. Draw handlers ask it on the row.
    bool RowDrawnSelected(db::Bookmark b) const;
    void SelectRow(db::Bookmark b, bool selected);
    void ClearSelection();

    // ---- user actions ------------------------------------------------------------------------------
    void UserClickTitle(GridColumn* column);
    void UserClickCell(int row, GridColumn* column, ShiftState shift = 0);
    void UserDblClickCell(int row, GridColumn* column);
    // Ticks a check column: the row is edited and posted at once.
    void UserToggleCheck(int row, GridColumn* column);
    // Types a value into a cell: validate, then the field, then edit-value-changed.
    void UserEditCell(int row, GridColumn* column, const std::string& text);
    void UserButtonClick(int row, GridColumn* column);
    // Opens a memo cell's pop-up (the grid moves to the row first); none when the cell's
    // editor is not a pop-up memo. An editable one's text goes back through UserEditCell.
    std::optional<CellPopup> UserOpenPopup(int row, GridColumn* column);
    // A key in the cell's in-place editor (F3 opens a search in several windows).
    void UserEditKeyDown(int row, GridColumn* column, Word& key, ShiftState shift);

    std::function<void(Component* sender, GridColumn* column)> OnTitleClick;
    std::function<void(Component* sender, GridColumn* column)> OnCellClick;
    std::function<void(Component* sender, GridColumn* column)> OnColExit;
    std::function<void(Component* sender, GridColumn* column)> OnEditValueChanged;
    // In-place editing: the editor opens, its text changes, a key goes to it.
    std::function<void(Component* sender, GridColumn* column)> OnInitEdit;
    std::function<void(Component* sender, GridColumn* column)> OnEditChanged;
    std::function<void(Component* sender, GridColumn* column, Word& key, ShiftState shift)> OnEditKeyDown;
    // Called with the fields reading the row being drawn (the dataset does not move).
    std::function<void(Component* sender, GridColumn* column, CellStyle& style)> OnCustomDrawCell;
    // Called with the fields reading the row: the editor this row's cell uses.
    std::function<void(Component* sender, GridColumn* column, ColumnEditor& editor)> OnGetProperties;
    // Called with the fields reading the row: the hint shown over the cell.
    std::function<void(Component* sender, GridColumn* column, std::string& hint)> OnGetCellHint;
    NotifyEvent OnFocusedRecordChanged;

    bool WantsArrows() const override { return true; }
    void DefaultKeyDown(Word& key, ShiftState shift) override;

private:
    friend class GridColumn;
    void DataSetScrolled() override;
    void DataSetChanged() override;
    void ActiveChanged() override;
    bool Passes() const;
    bool Ordered() const;
    struct OrderedRow {
        db::Bookmark bookmark;
        std::vector<db::Value> keys;
        std::vector<std::string> groups;  // display texts of the grouping columns
    };
    // Reads the shown rows in dataset order, where they lie.
    std::vector<OrderedRow> CollectRows(const std::vector<GridColumn*>& groupCols,
                                        const std::vector<GridColumn*>& sortCols) const;
    const std::vector<OrderedRow>& Rows() const;
    bool Editing() const;
    void InvalidateRows();
    // The order of the rows changed (data, filters, grouping, sorting).
    void RowsChanged() {
        InvalidateRows();
        Changed(Prop::Rows);
    }
    void RecordChanged(db::Field* field) override;
    template <class F>
    void ForEachShown(F f) const;
    template <class F>
    bool OnRow(int row, F f) const;
    void MoveTo(db::Bookmark bookmark);
    int TextWidth(const std::string& text) const;

    std::vector<GridColumn*> columns_;
    std::vector<std::pair<GridColumn*, std::function<bool(const std::string&)>>> filters_;
    std::vector<db::Bookmark> selected_;
    std::unordered_set<db::Bookmark> selectedSet_;  // the same rows, to answer RowSelected at once
    mutable std::optional<db::Bookmark> focusedWhileReading_;
    int selectedIndex_ = 0;
    bool readOnly_ = false, multiSelect_ = false, showFooter_ = false;
    bool nextCellOnEnter_ = false, cellOnTab_ = false;
    bool allowEditing_ = true, allowInserting_ = true, allowDeleting_ = true, confirmDelete_ = true;
    bool groupByBox_ = true, columnMoving_ = true, sorting_ = true;
    TColor oddColor_ = clNone, evenColor_ = clNone;
    CellStyle headerStyle_;
    db::Bookmark lastFocused_ = 0;
    db::Bookmark anchor_ = 0;  // where a Shift+click range starts
    mutable std::vector<OrderedRow> rows_;
    mutable bool rowsValid_ = false;
    mutable std::map<GridColumn*, std::optional<double>> footers_;
    std::set<std::string> expanded_;
    std::set<db::Bookmark> expandedMasters_;
    std::vector<GridLevel*> levels_;
};

// A detail level of a grid: the view shown under each expanded master row.
class GridLevel : public Component {
public:
    GridLevel(DBGrid& master, DBGrid* view, std::string masterKeys, std::string detailKeys);
    ~GridLevel() override;
    const char* ClassName() const override { return "TcxGridLevel"; }
    DBGrid& Master() const { return master_; }
    DBGrid* GridView() const { return view_; }
    const std::string& MasterKeyFieldNames() const { return masterKeys_; }
    const std::string& DetailKeyFieldNames() const { return detailKeys_; }
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string c) { caption_ = std::move(c); }

private:
    DBGrid& master_;
    DBGrid* view_;  // null once the window freed the detail view
    int viewWatch_ = 0;
    std::string masterKeys_, detailKeys_, caption_;
    bool visible_ = true;
};

// The table view of the third-party grid; the same model under its own class name.
class GridTableView : public DBGrid {
public:
    using DBGrid::DBGrid;
    const char* ClassName() const override { return "TcxGridDBTableView"; }
};

// A band of a banded view: a captioned header over its columns.
class GridBand : public Component {
public:
    GridBand(DBGrid& view, std::string caption);
    const char* ClassName() const override { return "TcxGridBand"; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string c);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    // The design width; 0 takes the width of the visible columns under it.
    int Width() const;
    void SetWidth(int w);

private:
    DBGrid& view_;
    std::string caption_;
    bool visible_ = true;
    int width_ = 0;
};

class GridBandedTableView : public DBGrid {
public:
    using DBGrid::DBGrid;
    ~GridBandedTableView() override;
    const char* ClassName() const override { return "TcxGridDBBandedTableView"; }
    int AddBand(std::string caption);
    int BandCount() const { return int(bands_.size()); }
    GridBand* Bands(int i) const { return bands_.at(size_t(i)); }
    const std::string& BandCaption(int i) const { return Bands(i)->Caption(); }
    // Visible columns band by band (hidden bands hide theirs), then by row and column index.
    std::vector<GridColumn*> VisibleColumns() const override;
    // The visible columns under one band, in order.
    std::vector<GridColumn*> BandColumns(int band) const;
    // The header as drawn: each visible band with its caption, width and columns.
    struct BandHeader {
        GridBand* band;
        int width;
        std::vector<GridColumn*> columns;
    };
    std::vector<BandHeader> BandLayout() const;

private:
    std::vector<GridBand*> bands_;
};

// A read-only column in one line, named as the window names it.
GridColumn* MakeColumn(DBGrid& grid, const std::string& name, const std::string& field, const std::string& caption,
                       int width, bool visible = true);

}  // namespace ui
