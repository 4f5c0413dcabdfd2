#pragma once
// A data grid of the model as a QTableView. The view never reads the dataset while
// it paints: the rows shown (group rows, data rows, group footers) are taken in
// one walk after the data changed, when the event loop is back, and painted from
// that copy. The focused row follows the dataset's current row, the row being
// edited is read straight from its fields, and everything the user does (clicks,
// ticks, typed values, title clicks, group toggles, columns dragged into and out of
// the group-by box, clicks on detail rows) goes to the model's grid.
//
// A line of the grid is one table row, except that a record of a banded view whose
// columns lie on several rows takes a block of that many table rows, each column
// spanning its place in the block; the table's columns are then the slots between
// the column edges of each band, and the titles are painted in a strip of their own.

#include <QAbstractTableModel>
#include <QFrame>
#include <QPointer>
#include <QStyledItemDelegate>

#include <memory>
#include <string>
#include <vector>

#include "platform/db/DataSource.h"
#include "platform/ui/Grids.h"

class QTableView;

namespace ui_qt {

class GridWidget;

// What a data line shows, per shown column: read when the line is first painted (or
// edited), not for every row of the list, since a long list would hold a text per cell.
struct GridCells {
    std::vector<QString> cells;
    std::vector<ui::CellStyle> styles;
    std::vector<ui::ColumnEditor> editors;
    std::vector<QString> hints;  // empty when the view has no hint handler
    std::vector<char> checked;
};

// One line of the grid as drawn.
struct GridLine {
    enum Kind { Data, Group, GroupFooter, Detail };
    Kind kind = Data;
    int level = 0;
    db::Bookmark bookmark = 0;
    int dataIndex = -1;  // data rows: the model's display-row index
    std::string groupKey;
    bool expanded = false;
    QString text;                // group rows
    std::vector<QString> cells;  // group footers, per shown column (data rows: GridCells)
    bool master = false;  // data rows of a view with detail levels (expander shown)
    // Detail lines: the detail view under an expanded master row, painted as a small
    // table of its own (the captions, then one row per detail record).
    std::vector<std::vector<QString>> detail;
    std::vector<int> detailWidths;
    std::vector<Qt::Alignment> detailAligns;
    ui::DBGrid* detailView = nullptr;
    std::vector<db::Bookmark> detailRows;  // the record of each detail row (after the captions)
    std::vector<ui::GridColumn*> detailColumns;
};

class GridItemModel : public QAbstractTableModel {
public:
    explicit GridItemModel(GridWidget& owner) : owner_(owner) {}
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void Reset() {
        beginResetModel();
        endResetModel();
    }
    // The table rows of one line.
    void LineChanged(int line);

private:
    GridWidget& owner_;
};

// In-place editors by the cell's editor kind; the typed value goes to the model's grid.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(GridWidget& owner) : owner_(owner) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    GridWidget& owner_;
};

class GridWidget : public QFrame {
public:
    // Where a shown column sits in a record's block: its first table row in the block and
    // its first slot (table column), and how many of each it spans.
    struct Place {
        int row = 0, slot = 0, rowSpan = 1, slotSpan = 1;
        bool operator==(const Place&) const = default;
    };

    explicit GridWidget(ui::DBGrid& grid);
    ~GridWidget() override;

    ui::DBGrid* Grid() const { return grid_; }
    QTableView* View() const { return view_; }
    // The control is going away: nothing of it may be touched any more.
    void Detach();

    // A property of the grid changed.
    void Sync(ui::Prop prop);
    // Takes the rows again now if they changed (before a screenshot, in tests).
    void Flush();
    // Something it shows changed elsewhere (a detail view's rows): take the rows again.
    void Invalidate() { Schedule(); }
    // A key went through the model's key path while the grid had the focus.
    void AfterKey(ui::Word key, ui::ShiftState shift, ui::Char ch);

    // What the painting and the editors read.
    const std::vector<GridLine>& Lines() const { return lines_; }
    // The cells of a data line, read now if they were not (empty for other lines).
    const GridCells& Cells(int line) const;
    // Shown columns; the table has SlotCount() columns and TableRows() rows.
    int ColumnCount() const { return int(captions_.size()); }
    int SlotCount() const { return int(slotWidths_.size()); }
    int TableRows() const { return int(lineOfRow_.size()); }
    // Table rows per record: more than one when a band lays its columns on several rows.
    int BlockRows() const { return blockRows_; }
    const Place& ColumnPlace(int col) const { return places_[size_t(col)]; }
    // The line a table row belongs to, and the shown column in a table cell (-1: none).
    int LineOfRow(int row) const;
    int ColumnAt(int row, int slot) const;
    // The column whose title stands over a table column, with or without rows.
    int TitleColumn(int slot) const {
        return slot >= 0 && slot < SlotCount() && !cellColumn_.empty() ? cellColumn_[0][size_t(slot)] : -1;
    }
    // The table cell where a column of a line starts (-1: the line's first cell).
    QModelIndex IndexOf(int line, int col) const;
    // Where the user sees a column's title, in this widget's coordinates (the header
    // section, or its place in the title strip of a multi-row view).
    QRect TitleRect(int col) const;
    // The button of the place-th grouping column in the group-by box, in this widget's
    // coordinates.
    QRect GroupButtonRect(int place) const;
    // A cell of the small table under an expanded master row, in the table's viewport
    // coordinates: record 0 is the captions, 1 on the detail records.
    QRect DetailCellRect(int line, int record, int col) const;
    // A detail record drawn highlighted: the detail view's current record once the user
    // went into the detail view, and its selected records.
    bool DetailRecordHighlighted(const GridLine& line, size_t record) const;
    // The current record or the selection of a detail view shown here changed.
    void DetailMoved();
    const QString& Caption(int col) const { return captions_[size_t(col)]; }
    Qt::Alignment ColumnAlignment(int col) const { return aligns_[size_t(col)]; }
    Qt::Alignment HeaderAlignment(int col) const { return headerAligns_[size_t(col)]; }
    const ui::CellStyle& HeaderStyle() const { return header_; }
    bool LineHighlighted(int line) const;
    bool OwnSelectionColours(int line, size_t col) const;
    bool CanEdit(int line, int col) const;
    // The live column behind a shown column (null when it went away).
    ui::GridColumn* Column(int col) const;
    // Texts of the footer strip, per shown column.
    const std::vector<QString>& FooterTexts() const { return footers_; }
    bool FooterShown() const;
    // The group-by box above a table view (the grouped columns' captions).
    bool GroupByBoxShown() const;
    // Detail levels: one follows the master through its data source; one shows this view.
    bool FollowsMaster() const;
    bool ShowsDetailOf(const ui::DBGrid* view) const;
    // Where the expander of a master row ends, from the first column's left edge.
    int ExpanderWidth() const;
    // Bands as drawn: caption and the first and last slot (table column) under each.
    struct BandSpan {
        QString caption;
        int first, last;
        bool operator==(const BandSpan&) const = default;
    };
    const std::vector<BandSpan>& Bands() const { return bands_; }

    // The user's actions, each one action of the model.
    void CommitEdit(int line, int col, const std::string& text);
    void ButtonClicked(int line, int col);
    QString TakePendingText();
    bool EditorOpen() const;
    // A memo cell with a pop-up (its whole text at the column's pop-up width), and the one open.
    bool PopupCell(int line, int col) const;
    void OpenPopup(int line, int col);
    QWidget* Popup() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Link : public db::DataLink {
    public:
        explicit Link(GridWidget& w) : w_(w) {}
        void RecordChanged(db::Field* field) override;
        void DataSetChanged() override {}
        void DataSetScrolled() override {}
        void EditingChanged() override;
        void ActiveChanged() override;

    private:
        GridWidget& w_;
        db::DataSetState last_ = db::DataSetState::Inactive;
    };

    // What the columns and bands make of the table's columns and rows.
    struct Layout {
        std::vector<ui::GridColumn*> columns;
        std::vector<QString> captions;
        std::vector<Qt::Alignment> aligns, headerAligns;
        ui::CellStyle header;  // the view's header colours
        std::vector<BandSpan> bands;
        std::vector<Place> places;
        std::vector<int> slotWidths;
        int blockRows = 1;
    };
    // A column (or a grouped column's button) pressed, perhaps being dragged.
    struct Drag {
        ui::GridColumn* column = nullptr;
        bool fromBox = false;
        QPoint start;
        bool moving = false;
    };

    void Schedule();
    void Rebuild();
    void ShowLines();
    void RelayoutColumns();
    bool FillDetail(GridLine& line);
    void PaintGroupByBox(QPainter& p);
    void PaintTitles(QPainter& p);
    Layout ComputeLayout() const;
    void ApplyLayout(Layout layout);
    void RebuildColumns() { ApplyLayout(ComputeLayout()); }
    void MapRows();
    int SlotX(int slot) const;
    QRect PlaceRect(int col, int rowHeight) const;
    int TitleRowHeight() const;
    bool LiveColumn(ui::GridColumn* c) const;
    bool TitleMouse(QWidget* source, QEvent* event);
    void Drop(const Drag& drag, QPoint at);
    void DetailClick(int line, QPoint pos, bool doubleClick, ui::ShiftState shift);
    void ReadRow(const GridLine& line, GridCells& into) const;
    // The slot of a line's cells, made (empty) if there was none.
    GridCells& CellSlot(int line) const;
    void RefreshCurrentRow();
    void SyncFocusedRow();
    std::vector<db::Bookmark> DrawnSelected() const;
    void SyncDrawnSelected();
    // False while the grid or a component owning it is being freed: the form's handlers
    // are members of a class already destroyed, and Qt still moves the focus as it closes.
    bool OwnersLive() const;
    void SyncHeader();
    void UpdateStrips();
    bool HandleMouse(QEvent* event, bool doubleClick);
    bool EditorKey(QObject* editor, QEvent* event);
    void StartEdit(int line, int col, const QString& initial);
    int LineOfBookmark(db::Bookmark b) const;

    ui::DBGrid* grid_;
    QTableView* view_;
    GridItemModel model_;
    GridDelegate delegate_;
    QWidget* groupBox_;
    QWidget* bandStrip_;
    QWidget* titleStrip_;
    QWidget* footerStrip_;
    QWidget* dragLabel_;
    Link link_;

    std::vector<ui::GridColumn*> columns_;
    std::vector<QString> captions_;
    std::vector<Qt::Alignment> aligns_, headerAligns_;
    ui::CellStyle header_;
    std::vector<GridLine> lines_;
    // The cells read so far, per line; dropped when the rows are taken again, and all of
    // them when more than kCellLines were read (a walk over a long list).
    static constexpr size_t kCellLines = 2048;
    static constexpr size_t kReadAhead =
        128;  // lines read as the rows are taken, at the top and around the current one
    mutable std::vector<std::unique_ptr<GridCells>> cells_;
    mutable size_t cellsRead_ = 0;
    std::vector<QString> footers_;
    std::vector<BandSpan> bands_;
    std::vector<Place> places_;
    std::vector<int> slotWidths_;
    int blockRows_ = 1;
    std::vector<std::vector<int>> cellColumn_;  // [row in the block][slot] -> shown column
    std::vector<int> lineOfRow_, firstRow_;
    std::vector<db::Bookmark> drawnSelected_;  // rows drawn selected at their last read
    ui::DBGrid* activeDetail_ = nullptr;       // the detail view the user last clicked into
    Drag drag_;
    bool swallowTitleClick_ = false;
    QString pendingText_;
    QPointer<QWidget> popup_;  // the open memo pop-up (it deletes itself as it closes)
    bool dirty_ = false, scheduled_ = false, rebuilding_ = false, syncing_ = false;
};

}  // namespace ui_qt
