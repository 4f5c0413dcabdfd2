#pragma once
// Grids over a data source, in both flavours the windows use: the classic data
// grid (TDBGrid) and the table/banded view (cx-style). Columns are bound to
// fields; the grid adds what a dataset alone does not have: per-column filters
// that restrict the rows shown, footers, multi-row selection by bookmarks, row
// styles from a callback, check columns that post at once, and export of the
// visible rows as display text.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/Control.h"

namespace ui {

class DBGrid;

enum class ColumnEditor { Text, Check, Memo, Button, Date, Currency, Combo, Hyperlink };
enum class FooterKind { None, Sum, Count, Min, Max, Average };

// What a row-style callback may change; clNone leaves the default.
struct CellStyle {
    TColor color = clNone;      // background
    TColor fontColor = clNone;
    FontStyles fontStyle = 0;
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
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a) { alignment_ = a; }
    ColumnEditor Editor() const { return editor_; }
    void SetEditor(ColumnEditor e) { editor_ = e; }
    // Check columns store these texts ("1"/"0", "S"/"N").
    void SetCheckValues(std::string checked, std::string unchecked);
    const std::string& ValueChecked() const { return valueChecked_; }
    const std::string& ValueUnchecked() const { return valueUnchecked_; }
    int Index() const;
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int g) { groupIndex_ = g; }
    int BandIndex() const { return bandIndex_; }
    void SetBandIndex(int b) { bandIndex_ = b; }

    // Footer summary over the rows shown.
    FooterKind Footer() const { return footer_; }
    void SetFooter(FooterKind k, std::string format = {});
    const std::string& FooterFormat() const { return footerFormat_; }
    std::function<void(GridColumn* sender, std::string& text)> OnGetFooterText;
    std::function<void(GridColumn* sender)> OnButtonClick;
    // In-place edit check: may set error (and its text) to refuse the value.
    std::function<void(GridColumn* sender, std::string& displayValue, std::string& errorText, bool& error)>
        OnValidate;

private:
    DBGrid& grid_;
    std::string fieldName_, caption_;
    int width_ = 64;
    bool visible_ = true, readOnly_ = false;
    TAlignment alignment_ = TAlignment::taLeftJustify;
    ColumnEditor editor_ = ColumnEditor::Text;
    std::string valueChecked_ = "1", valueUnchecked_ = "0";
    int groupIndex_ = -1, bandIndex_ = 0;
    FooterKind footer_ = FooterKind::None;
    std::string footerFormat_;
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
    GridColumn* AddColumn(const std::string& fieldName, const std::string& caption = {});
    int ColumnCount() const { return int(columns_.size()); }
    GridColumn* Columns(int i) const { return columns_.at(size_t(i)); }
    GridColumn* ColumnByField(std::string_view fieldName) const;
    // Columns for every field when none were declared (the default grid).
    void BuildDefaultColumns();
    std::vector<GridColumn*> VisibleColumns() const;
    int SelectedIndex() const { return selectedIndex_; }  // focused column among visible ones
    void SetSelectedIndex(int i);
    GridColumn* FocusedColumn() const;

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; Changed(Prop::ReadOnly); }
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool v) { multiSelect_ = v; }
    bool ShowFooter() const { return showFooter_; }
    void SetShowFooter(bool v) { showFooter_ = v; }

    // ---- rows shown ---------------------------------------------------------------------------
    // A per-column filter: only rows whose display text passes are shown.
    void SetColumnFilter(GridColumn* column, std::function<bool(const std::string& displayText)> accept);
    void SetColumnFilterValue(GridColumn* column, const std::string& displayText);
    void ClearFilters();
    bool Filtered() const { return !filters_.empty(); }
    // Bookmarks of the rows shown, in display order.
    std::vector<db::Bookmark> DisplayRows() const;
    int RowCount() const { return int(DisplayRows().size()); }
    // Moves the dataset to the n-th row shown.
    void GotoRow(int row);
    int FocusedRow() const;
    std::string CellText(int row, GridColumn* column) const;
    CellStyle RowStyle(int row, GridColumn* column) const;
    // Header + display texts of the visible columns for the rows shown (export, listings).
    std::vector<std::vector<std::string>> ExportRows() const;

    // ---- footers ------------------------------------------------------------------------------
    std::optional<double> FooterValue(GridColumn* column) const;
    std::string FooterText(GridColumn* column) const;

    // ---- selection ------------------------------------------------------------------------------
    const std::vector<db::Bookmark>& SelectedRows() const { return selected_; }
    int SelCount() const { return int(selected_.size()); }
    bool RowSelected(db::Bookmark b) const;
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

    std::function<void(Component* sender, GridColumn* column)> OnTitleClick;
    std::function<void(Component* sender, GridColumn* column)> OnCellClick;
    std::function<void(Component* sender, GridColumn* column)> OnColExit;
    std::function<void(Component* sender, GridColumn* column)> OnEditValueChanged;
    // Called with the dataset on the row being drawn.
    std::function<void(Component* sender, GridColumn* column, CellStyle& style)> OnCustomDrawCell;
    NotifyEvent OnFocusedRecordChanged;

    bool WantsArrows() const override { return true; }
    void DefaultKeyDown(Word& key, ShiftState shift) override;

private:
    friend class GridColumn;
    void DataSetScrolled() override;
    void DataSetChanged() override;
    void ActiveChanged() override;
    bool Passes() const;
    template <class F>
    void ForEachShown(F f) const;

    std::vector<GridColumn*> columns_;
    std::vector<std::pair<GridColumn*, std::function<bool(const std::string&)>>> filters_;
    std::vector<db::Bookmark> selected_;
    int selectedIndex_ = 0;
    bool readOnly_ = false, multiSelect_ = false, showFooter_ = false;
    bool walking_ = false;
    db::Bookmark lastFocused_ = 0;
};

// The table view of the third-party grid; the same model under its own class name.
class GridTableView : public DBGrid {
public:
    using DBGrid::DBGrid;
    const char* ClassName() const override { return "TcxGridDBTableView"; }
};

class GridBandedTableView : public DBGrid {
public:
    using DBGrid::DBGrid;
    const char* ClassName() const override { return "TcxGridDBBandedTableView"; }
    int AddBand(std::string caption) {
        bands_.push_back(std::move(caption));
        return int(bands_.size()) - 1;
    }
    int BandCount() const { return int(bands_.size()); }
    const std::string& BandCaption(int i) const { return bands_.at(size_t(i)); }

private:
    std::vector<std::string> bands_;
};

}  // namespace ui
