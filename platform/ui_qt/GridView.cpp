#include "platform/ui_qt/GridView.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>

#include "platform/core/Format.h"
#include "platform/ui/Input.h"
#include "platform/ui_qt/Convert.h"
#include "platform/ui_qt/KeyMap.h"

namespace ui_qt {

namespace {

const char* const kEditorMark = "korvaGridEditor";
const char* const kInitialText = "korvaInitialText";
// The empty group-by box's prompt.
const char* const kGroupByBoxText = "Arraste o cabeçalho de uma coluna aqui para agrupar por essa coluna";

// Day numbers count from 1899-12-30, as everywhere in the model.
const QDate kDayZero(1899, 12, 30);

Qt::Alignment ToQtAlign(ui::TAlignment a) {
    switch (a) {
        case ui::TAlignment::taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
        case ui::TAlignment::taCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
        default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

QFont StyledFont(const QFont& base, ui::FontStyles s) {
    QFont f = base;
    f.setBold(s & ui::fsBold);
    f.setItalic(s & ui::fsItalic);
    f.setUnderline(s & ui::fsUnderline);
    f.setStrikeOut(s & ui::fsStrikeOut);
    return f;
}

// A memo cell's pop-up: the whole text, read-only unless the cell may be edited; closed
// other than by Esc, an edited text goes back to the cell.
class MemoPopup : public QFrame {
public:
    MemoPopup(QWidget* parent, const ui::CellPopup& p, std::function<void(const QString&)> commit)
        : QFrame(parent, Qt::Popup), commit_(std::move(commit)) {
        setObjectName(QStringLiteral("cellPopup"));
        setAttribute(Qt::WA_DeleteOnClose);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        text_ = new QPlainTextEdit(this);
        text_->setPlainText(Q(p.text).remove(QLatin1Char('\r')));
        text_->setReadOnly(p.readOnly);
        const bool h = p.scrollBars == ui::TScrollStyle::ssHorizontal || p.scrollBars == ui::TScrollStyle::ssBoth;
        const bool v = p.scrollBars == ui::TScrollStyle::ssVertical || p.scrollBars == ui::TScrollStyle::ssBoth;
        text_->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        text_->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        // With a horizontal bar long lines run on and are scrolled to; without one they wrap.
        text_->setLineWrapMode(h ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        text_->installEventFilter(this);
        initial_ = text_->toPlainText();
        readOnly_ = p.readOnly;
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(1, 1, 1, 1);
        layout->addWidget(text_);
        resize(p.width, kHeight);
    }
    QPlainTextEdit* Text() const { return text_; }
    static constexpr int kHeight = 200;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == text_ && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            cancelled_ = true;
            close();
            return true;
        }
        return QFrame::eventFilter(watched, event);
    }
    void hideEvent(QHideEvent* event) override {
        QFrame::hideEvent(event);
        if (done_) return;
        done_ = true;
        const QString t = text_->toPlainText();
        if (!readOnly_ && !cancelled_ && t != initial_ && commit_) {
            // After the pop-up is gone: the edit may raise and show a message.
            auto commit = commit_;
            QTimer::singleShot(0, parentWidget(), [commit, t] { commit(t); });
        }
    }

private:
    QPlainTextEdit* text_;
    QString initial_;
    std::function<void(const QString&)> commit_;
    bool readOnly_ = true, cancelled_ = false, done_ = false;
};

// A thin strip painted by its owner (band captions above, footers below).
class Strip : public QWidget {
public:
    explicit Strip(std::function<void(QPainter&)> paint) : paint_(std::move(paint)) { setFocusPolicy(Qt::NoFocus); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paint_(p);
    }

private:
    std::function<void(QPainter&)> paint_;
};

int DetailRowHeight(const QFontMetrics& fm) { return fm.height() + 6; }

// A cell of the detail table drawn in a master line's rectangle: indented, one row per
// record under the captions; narrower than its columns, the line squeezes them to fit.
QRect DetailCell(const GridLine& l, const QRect& lineRect, int rowH, size_t record, size_t col) {
    const int room = std::max(1, lineRect.width() - 24);
    int total = 0;
    for (int w : l.detailWidths) total += w;
    auto width = [&](size_t c) { return total > room ? l.detailWidths[c] * room / total : l.detailWidths[c]; };
    int x = lineRect.left() + 20;
    for (size_t c = 0; c < col; ++c) x += width(c);
    return QRect(x, lineRect.top() + 2 + int(record) * rowH, width(col), rowH);
}

QIcon EllipsisIcon() {
    QPixmap pix(16, 16);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setPen(QApplication::palette().color(QPalette::ButtonText));
    p.drawText(pix.rect(), Qt::AlignCenter, QStringLiteral("..."));
    return QIcon(pix);
}

}  // namespace

// ---- the table model: reads the copy, never the dataset ----------------------------------

int GridItemModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : owner_.TableRows(); }

int GridItemModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : owner_.SlotCount(); }

void GridItemModel::LineChanged(int line) {
    const QModelIndex first = owner_.IndexOf(line, -1);
    if (!first.isValid()) return;
    int last = first.row();
    while (last + 1 < rowCount() && owner_.LineOfRow(last + 1) == line) ++last;
    emit dataChanged(index(first.row(), 0), index(last, std::max(0, columnCount() - 1)));
}

QVariant GridItemModel::data(const QModelIndex& index, int role) const {
    const auto& lines = owner_.Lines();
    if (!index.isValid() || index.row() >= owner_.TableRows() || index.column() >= owner_.SlotCount()) return {};
    const int line = owner_.LineOfRow(index.row());
    const GridLine& l = lines[size_t(line)];
    const int col = owner_.ColumnAt(index.row(), index.column());
    const size_t c = size_t(col);
    const QPalette pal = QApplication::palette();
    switch (l.kind) {
        case GridLine::Group:
            if (role == Qt::DisplayRole && index.column() == 0)
                return QString(l.level * 4, QLatin1Char(' ')) +
                       (l.expanded ? QStringLiteral("\u2212 ") : QStringLiteral("+ ")) + l.text;
            if (role == Qt::BackgroundRole) return pal.button();
            return {};
        case GridLine::GroupFooter:
            if (col < 0) return {};
            if (role == Qt::DisplayRole && c < l.cells.size()) return l.cells[c];
            if (role == Qt::TextAlignmentRole) return QVariant::fromValue(owner_.ColumnAlignment(col));
            if (role == Qt::BackgroundRole) return pal.alternateBase();
            return {};
        case GridLine::Detail:
            if (role == Qt::BackgroundRole) return pal.window();
            return {};
        case GridLine::Data: break;
    }
    if (col < 0) return {};
    const GridCells& k = owner_.Cells(line);
    if (c >= k.cells.size()) return {};
    const bool check = k.editors[c] == ui::ColumnEditor::Check;
    const bool lit = owner_.LineHighlighted(line);
    switch (role) {
        case Qt::DisplayRole:
            if (check) return {};
            if (c == 0 && l.master) return (l.expanded ? QStringLiteral("\u2212 ") : QStringLiteral("+ ")) + k.cells[c];
            return k.cells[c];
        case Qt::CheckStateRole:
            if (!check) return {};
            return k.checked[c] ? Qt::Checked : Qt::Unchecked;
        case Qt::TextAlignmentRole: return QVariant::fromValue(owner_.ColumnAlignment(col));
        case Qt::BackgroundRole: {
            QColor q;
            if (lit && !owner_.OwnSelectionColours(line, c)) return pal.highlight();
            if (ToQColor(k.styles[c].color, q)) return QBrush(q);
            return {};
        }
        case Qt::ForegroundRole: {
            // A tick keeps the text colour: the highlighted one would grey it out.
            if (check) return {};
            if (lit && !owner_.OwnSelectionColours(line, c)) return pal.highlightedText();
            QColor q;
            if (ToQColor(k.styles[c].fontColor, q)) return QBrush(q);
            return {};
        }
        case Qt::FontRole:
            if (!k.styles[c].fontStyle) return {};
            return StyledFont(QApplication::font(), k.styles[c].fontStyle);
        case Qt::ToolTipRole:
            if (c >= k.hints.size() || k.hints[c].isEmpty()) return {};
            return k.hints[c];
        default: return {};
    }
}

// A slot's title: the column on the first row of the block there.
QVariant GridItemModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= owner_.SlotCount()) return {};
    const int col = owner_.TitleColumn(section);
    if (col < 0) return {};
    QColor q;
    switch (role) {
        case Qt::DisplayRole: return owner_.Caption(col);
        case Qt::TextAlignmentRole: return QVariant::fromValue(owner_.HeaderAlignment(col) | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            if (ToQColor(owner_.HeaderStyle().color, q)) return QBrush(q);
            return {};
        case Qt::ForegroundRole:
            if (ToQColor(owner_.HeaderStyle().fontColor, q)) return QBrush(q);
            return {};
        case Qt::FontRole:
            if (!owner_.HeaderStyle().fontStyle) return {};
            return StyledFont(QApplication::font(), owner_.HeaderStyle().fontStyle);
        default: return {};
    }
}

Qt::ItemFlags GridItemModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || index.row() >= owner_.TableRows()) return Qt::NoItemFlags;
    const int line = owner_.LineOfRow(index.row());
    const GridLine& l = owner_.Lines()[size_t(line)];
    const int col = owner_.ColumnAt(index.row(), index.column());
    if (l.kind != GridLine::Data || col < 0) return Qt::ItemIsEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const size_t c = size_t(col);
    const GridCells& k = owner_.Cells(line);
    if (c < k.editors.size() && k.editors[c] == ui::ColumnEditor::Check) f |= Qt::ItemIsUserCheckable;
    if (owner_.CanEdit(line, col)) f |= Qt::ItemIsEditable;
    return f;
}

// ---- in-place editors -----------------------------------------------------------------------

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    if (index.row() >= owner_.TableRows()) return nullptr;
    const int line = owner_.LineOfRow(index.row());
    const int col = owner_.ColumnAt(index.row(), index.column());
    if (col < 0) return nullptr;
    const GridCells& k = owner_.Cells(line);
    const size_t c = size_t(col);
    const ui::ColumnEditor kind = c < k.editors.size() ? k.editors[c] : ui::ColumnEditor::Text;
    QWidget* editor = nullptr;
    switch (kind) {
        case ui::ColumnEditor::Check: return nullptr;
        case ui::ColumnEditor::Memo: {
            auto* t = new QPlainTextEdit(parent);
            t->setTabChangesFocus(true);
            editor = t;
            break;
        }
        case ui::ColumnEditor::Combo: {
            // The column's choices; a text of one's own may still be typed.
            auto* cb = new QComboBox(parent);
            cb->setEditable(true);
            cb->setInsertPolicy(QComboBox::NoInsert);
            if (ui::GridColumn* col = owner_.Column(int(c)))
                for (int i = 0; i < col->Items().Count(); ++i) cb->addItem(Q(col->Items()[i]));
            cb->lineEdit()->setAlignment(owner_.ColumnAlignment(int(c)));
            cb->lineEdit()->setProperty(kEditorMark, true);
            cb->lineEdit()->setProperty("korvaLine", line);
            cb->lineEdit()->setProperty("korvaColumn", col);
            cb->lineEdit()->installEventFilter(&owner_);
            editor = cb;
            break;
        }
        case ui::ColumnEditor::Lookup: {
            // Only the list's rows: the cell stores the chosen row's key.
            auto* cb = new QComboBox(parent);
            if (ui::GridColumn* col = owner_.Column(int(c)))
                for (const std::string& t : col->ListItems()) cb->addItem(Q(t));
            editor = cb;
            break;
        }
        case ui::ColumnEditor::Date: {
            auto* d = new QDateEdit(parent);
            d->setCalendarPopup(true);
            d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
            editor = d;
            break;
        }
        default: {
            auto* e = new QLineEdit(parent);
            e->setAlignment(kind == ui::ColumnEditor::Currency ? Qt::AlignRight | Qt::AlignVCenter
                                                               : owner_.ColumnAlignment(int(c)));
            if (kind == ui::ColumnEditor::Button) {
                QAction* button = e->addAction(EllipsisIcon(), QLineEdit::TrailingPosition);
                GridWidget* owner = &owner_;
                auto* self = const_cast<GridDelegate*>(this);
                QObject::connect(button, &QAction::triggered, e, [self, e, owner, line, col] {
                    // What was typed counts first; the button's handler runs once the editor is gone.
                    emit self->commitData(e);
                    emit self->closeEditor(e);
                    QPointer<GridWidget> alive(owner);
                    QTimer::singleShot(0, owner, [alive, line, col] {
                        if (alive) alive->ButtonClicked(line, col);
                    });
                });
            }
            editor = e;
            break;
        }
    }
    editor->setProperty(kEditorMark, true);
    editor->setProperty("korvaLine", line);
    editor->setProperty("korvaColumn", col);
    // Keys in the editor reach the grid's edit-key event first (F3 searches, say).
    editor->installEventFilter(&owner_);
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const auto& lines = owner_.Lines();
    if (index.row() >= owner_.TableRows()) return;
    const int c = owner_.ColumnAt(index.row(), index.column());
    const QString typed = owner_.TakePendingText();
    QString text = typed;
    if (typed.isNull()) {
        // The row being edited is the dataset's current row: its field's edit text.
        ui::GridColumn* col = owner_.Column(c);
        db::Field* f = col ? col->Field() : nullptr;
        const int line = owner_.LineOfRow(index.row());
        const GridLine& l = lines[size_t(line)];
        db::DataSet* ds = owner_.Grid() ? owner_.Grid()->DataSet() : nullptr;
        // A lookup cell starts on its key's text in the list, not on the key.
        if (f && ds && ds->GetBookmark() == l.bookmark)
            text = Q(col->Editor() == ui::ColumnEditor::Lookup ? col->DisplayText() : f->Text());
        else if (const GridCells& k = owner_.Cells(line); c >= 0 && size_t(c) < k.cells.size())
            text = k.cells[size_t(c)];
        editor->setProperty(kInitialText, text);
    }
    if (auto* e = qobject_cast<QLineEdit*>(editor)) {
        e->setText(text);
        if (typed.isNull()) e->selectAll();
    } else if (auto* cb = qobject_cast<QComboBox*>(editor)) {
        cb->setCurrentIndex(cb->findText(text));
        if (cb->isEditable()) {
            cb->setEditText(text);
            if (typed.isNull()) cb->lineEdit()->selectAll();
        }
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(editor)) {
        t->setPlainText(QString(text).remove(QLatin1Char('\r')));
        t->moveCursor(QTextCursor::End);
    } else if (auto* d = qobject_cast<QDateEdit*>(editor)) {
        core::TDateTime v = 0;
        QDate date = QDate::currentDate();
        if (core::TryStrToDate(S(text), v)) date = kDayZero.addDays(qint64(v));
        d->setDate(date);
    }
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
    QString text;
    if (auto* e = qobject_cast<QLineEdit*>(editor)) text = e->text();
    else if (auto* cb = qobject_cast<QComboBox*>(editor)) text = cb->currentText();
    else if (auto* t = qobject_cast<QPlainTextEdit*>(editor))
        text = t->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    else if (auto* d = qobject_cast<QDateEdit*>(editor)) text = Q(core::DateToStr(double(kDayZero.daysTo(d->date()))));
    else return;
    // Leaving an editor untouched changes nothing: the row is not put in edit for it.
    const QVariant initial = editor->property(kInitialText);
    if (initial.isValid() && initial.toString() == text) return;
    owner_.CommitEdit(owner_.LineOfRow(index.row()), owner_.ColumnAt(index.row(), index.column()), S(text));
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto& lines = owner_.Lines();
    if (index.row() >= owner_.TableRows() || lines[size_t(owner_.LineOfRow(index.row()))].kind != GridLine::Detail) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The detail view: its captions, then its rows, indented under the master row.
    const GridLine& l = lines[size_t(owner_.LineOfRow(index.row()))];
    const QPalette& pal = option.palette;
    const int rowH = DetailRowHeight(option.fontMetrics);
    painter->save();
    painter->fillRect(option.rect, pal.window());
    for (size_t r = 0; r < l.detail.size(); ++r) {
        const bool lit = r > 0 && owner_.DetailRecordHighlighted(l, r - 1);
        for (size_t c = 0; c < l.detail[r].size() && c < l.detailWidths.size(); ++c) {
            const QRect cell = DetailCell(l, option.rect, rowH, r, c);
            painter->fillRect(cell, r == 0 ? pal.button() : (lit ? pal.highlight() : pal.base()));
            painter->setPen(pal.color(QPalette::Mid));
            painter->drawRect(cell.adjusted(0, 0, -1, -1));
            painter->setPen(
                pal.color(r == 0 ? QPalette::ButtonText : (lit ? QPalette::HighlightedText : QPalette::Text)));
            const Qt::Alignment a = r == 0 ? Qt::AlignHCenter | Qt::AlignVCenter : l.detailAligns[c];
            const QRect inner = cell.adjusted(3, 0, -3, 0);
            painter->drawText(inner, int(a),
                              option.fontMetrics.elidedText(l.detail[r][c], Qt::ElideRight, inner.width()));
        }
    }
    painter->restore();
}

void GridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const {
    QRect r = option.rect;
    // A memo needs room for a few lines.
    if (qobject_cast<QPlainTextEdit*>(editor)) r.setHeight(std::max(r.height(), r.height() * 4));
    editor->setGeometry(r);
}

// ---- the widget --------------------------------------------------------------------------------

GridWidget::GridWidget(ui::DBGrid& grid)
    : grid_(&grid), view_(new QTableView(this)), model_(*this), delegate_(*this), link_(*this) {
    setFrameStyle(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(view_);
    view_->setModel(&model_);
    view_->setItemDelegate(&delegate_);
    // The model decides which rows are selected and where the focus is; Qt only paints.
    view_->setSelectionMode(QAbstractItemView::NoSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setTabKeyNavigation(false);
    view_->setWordWrap(false);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
    view_->horizontalHeader()->setSectionsClickable(true);
    view_->horizontalHeader()->setHighlightSections(false);
    view_->horizontalHeader()->setStretchLastSection(false);
    view_->viewport()->installEventFilter(this);
    view_->installEventFilter(this);
    QObject::connect(&delegate_, &QAbstractItemDelegate::closeEditor, this, [this] {
        if (dirty_) Schedule();
    });

    bandStrip_ = new Strip([this](QPainter& p) {
        QHeaderView* h = view_->horizontalHeader();
        for (const BandSpan& b : bands_) {
            if (b.first < 0 || b.last >= SlotCount()) continue;
            const int x1 = SlotX(b.first);
            const int x2 = SlotX(b.last) + h->sectionSize(b.last);
            QRect r(x1, 0, x2 - x1 - 1, bandStrip_->height() - 1);
            p.fillRect(r, palette().button());
            p.setPen(palette().color(QPalette::Mid));
            p.drawRect(r);
            p.setPen(palette().color(QPalette::ButtonText));
            p.drawText(r, Qt::AlignCenter, b.caption);
        }
    });
    // Footers stand where their columns do, on as many rows as a record takes.
    footerStrip_ = new Strip([this](QPainter& p) {
        p.fillRect(footerStrip_->rect(), palette().button());
        const int rowH = footerStrip_->height() / std::max(1, blockRows_);
        for (int c = 0; c < ColumnCount() && c < int(footers_.size()); ++c) {
            if (footers_[size_t(c)].isEmpty()) continue;
            const QRect r = PlaceRect(c, rowH).adjusted(3, 2, -3, -2);
            p.setPen(palette().color(QPalette::Mid));
            p.drawRect(r.adjusted(-2, 0, 1, 0));
            p.setPen(palette().color(QPalette::ButtonText));
            p.drawText(r, int(ColumnAlignment(c)), footers_[size_t(c)]);
        }
    });
    titleStrip_ = new Strip([this](QPainter& p) { PaintTitles(p); });
    titleStrip_->setObjectName(QStringLiteral("titleStrip"));
    groupBox_ = new Strip([this](QPainter& p) { PaintGroupByBox(p); });
    groupBox_->setObjectName(QStringLiteral("groupByBox"));
    groupBox_->setFixedHeight(fontMetrics().height() + 16);
    groupBox_->hide();
    const int strip = fontMetrics().height() + 8;
    bandStrip_->setFixedHeight(strip);
    footerStrip_->setFixedHeight(strip);
    bandStrip_->hide();
    titleStrip_->hide();
    footerStrip_->hide();
    // What follows the mouse while a column is dragged.
    auto* label = new QLabel(this);
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    label->setAutoFillBackground(true);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->hide();
    dragLabel_ = label;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(groupBox_);
    layout->addWidget(bandStrip_);
    layout->addWidget(titleStrip_);
    layout->addWidget(view_, 1);
    layout->addWidget(footerStrip_);

    QHeaderView* h = view_->horizontalHeader();
    h->viewport()->installEventFilter(this);
    titleStrip_->installEventFilter(this);
    groupBox_->installEventFilter(this);
    auto repaintStrips = [this] {
        bandStrip_->update();
        titleStrip_->update();
        footerStrip_->update();
    };
    QObject::connect(h, &QHeaderView::sectionResized, this, [this, repaintStrips](int i, int, int size) {
        repaintStrips();
        // A slot of a multi-row view is no column's width.
        if (syncing_ || !grid_ || blockRows_ > 1) return;
        ui::GridColumn* col = Column(i);
        if (!col) return;
        syncing_ = true;
        ui::input::Run(grid_, [&] { col->SetWidth(size); });
        syncing_ = false;
    });
    QObject::connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaintStrips);
    QObject::connect(h, &QHeaderView::sectionClicked, this, [this](int i) {
        // The release of a drag is no click.
        if (!grid_ || swallowTitleClick_) return;
        if (ui::GridColumn* col = Column(TitleColumn(i))) ui::input::ClickTitle(*grid_, col);
    });
    Sync(ui::Prop::Columns);
}

GridWidget::~GridWidget() { link_.SetDataSource(nullptr); }

void GridWidget::Detach() {
    grid_ = nullptr;
    link_.SetDataSource(nullptr);
    columns_.clear();
}

// ---- following the model ------------------------------------------------------------------------

void GridWidget::Sync(ui::Prop prop) {
    if (!grid_ || rebuilding_) return;
    if (link_.DataSource() != grid_->DataSource()) link_.SetDataSource(grid_->DataSource());
    switch (prop) {
        case ui::Prop::FocusedRow:
        case ui::Prop::Selection:
            SyncFocusedRow();
            SyncDrawnSelected();
            view_->viewport()->update();
            // A detail query that follows the master now holds another master's rows.
            if (prop == ui::Prop::FocusedRow && FollowsMaster()) Schedule();
            break;
        case ui::Prop::Columns:
        case ui::Prop::Bands: {
            // Captions and widths need no new rows; another set of columns, or of table
            // cells under them, does.
            Layout next = ComputeLayout();
            if (next.columns == columns_ && next.places == places_ && next.slotWidths.size() == slotWidths_.size() &&
                next.bands == bands_ && !dirty_) {
                ApplyLayout(std::move(next));
                model_.headerDataChanged(Qt::Horizontal, 0, std::max(0, SlotCount() - 1));
                SyncHeader();
                UpdateStrips();
            } else {
                Schedule();
            }
            break;
        }
        case ui::Prop::ReadOnly: break;
        default: Schedule(); break;
    }
}

void GridWidget::Schedule() {
    dirty_ = true;
    if (scheduled_) return;
    scheduled_ = true;
    // Once the event loop is back: the code that changed the data may not be done,
    // and one read after it costs less than one per change.
    QPointer<GridWidget> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self) return;
        self->scheduled_ = false;
        self->Flush();
    });
}

void GridWidget::Flush() {
    // Taking the rows again would close the editor under the user's hands: after it closes.
    if (!grid_ || rebuilding_ || EditorOpen()) return;
    if (dirty_) ui::input::Run(grid_, [this] { Rebuild(); });
    else SyncDrawnSelected();
}

// A caption wider than its column breaks at the blanks nearest its middle, so "Total
// Distribuido" in a narrow column reads whole on two lines instead of cut at both ends.
static QString BreakToFit(const QString& caption, int width, const QFontMetrics& fm) {
    if (caption.contains(QLatin1Char('\n')) || fm.horizontalAdvance(caption) <= width) return caption;
    const int middle = int(caption.size()) / 2;
    int bestStart = -1, bestEnd = -1;
    for (int i = 0; i < int(caption.size());) {
        if (!caption[i].isSpace()) {
            ++i;
            continue;
        }
        int end = i;
        while (end < int(caption.size()) && caption[end].isSpace()) ++end;
        if (i > 0 && end < int(caption.size()) &&
            (bestStart < 0 || std::abs((i + end) / 2 - middle) < std::abs((bestStart + bestEnd) / 2 - middle)))
            bestStart = i, bestEnd = end;
        i = end;
    }
    if (bestStart < 0) return caption;
    return caption.left(bestStart) + QLatin1Char('\n') + caption.mid(bestEnd);
}

// One table column per shown column, unless a band lays its columns on several rows.
// Then each band is cut into slots at every column edge of its rows; the last column of
// a row reaches the band's right edge (the widest row's), and the last row of a band
// with fewer rows than the block reaches its bottom, so every cell belongs to a column.
GridWidget::Layout GridWidget::ComputeLayout() const {
    Layout out;
    out.columns = grid_->VisibleColumns();
    for (ui::GridColumn* c : out.columns) {
        // A caption broken with a carriage return takes two lines in the header.
        QString caption = Q(c->Caption());
        caption.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        out.captions.push_back(caption);
        out.aligns.push_back(ToQtAlign(c->Alignment()));
        out.headerAligns.push_back(ToQtAlign(c->HeaderAlignment()));
    }
    out.header = grid_->HeaderStyle();
    auto at = [&](ui::GridColumn* c) {
        return int(std::find(out.columns.begin(), out.columns.end(), c) - out.columns.begin());
    };
    std::vector<ui::GridBandedTableView::BandHeader> bands;
    if (auto* banded = dynamic_cast<ui::GridBandedTableView*>(grid_)) bands = banded->BandLayout();
    std::erase_if(bands, [](const auto& b) { return b.columns.empty(); });
    // Each band's rows, in order, each row's columns left to right.
    std::vector<std::vector<std::vector<ui::GridColumn*>>> rows(bands.size());
    for (size_t b = 0; b < bands.size(); ++b) {
        for (ui::GridColumn* c : bands[b].columns)
            if (rows[b].empty() || c->RowIndex() != rows[b].back().front()->RowIndex()) rows[b].push_back({c});
            else rows[b].back().push_back(c);
        out.blockRows = std::max(out.blockRows, int(rows[b].size()));
    }
    out.places.resize(out.columns.size());
    if (out.blockRows == 1) {
        for (size_t i = 0; i < out.columns.size(); ++i) {
            out.places[i] = {0, int(i), 1, 1};
            out.slotWidths.push_back(out.columns[i]->Width());
        }
        // A band given a width of its own shares it among its columns in their proportions,
        // the last one taking what the rounding leaves.
        for (const auto& b : bands) {
            long long sum = 0, design = 0;
            for (ui::GridColumn* c : b.columns) {
                sum += std::max(1, c->Width());
                design += c->Width();
            }
            if (b.width <= 0 || design == b.width) continue;
            int given = 0;
            for (size_t k = 0; k < b.columns.size(); ++k) {
                const int share = k + 1 == b.columns.size()
                                      ? b.width - given
                                      : int(std::max(1, b.columns[k]->Width()) * (long long)b.width / sum);
                out.slotWidths[size_t(at(b.columns[k]))] = std::max(1, share);
                given += share;
            }
        }
        for (const auto& b : bands)
            out.bands.push_back({Q(b.band->Caption()), at(b.columns.front()), at(b.columns.back())});
        const QHeaderView* h = view_->horizontalHeader();
        const int margin = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h) + 4;
        for (size_t i = 0; i < out.captions.size(); ++i)
            out.captions[i] = BreakToFit(out.captions[i], out.slotWidths[i] - margin, h->fontMetrics());
        return out;
    }
    for (size_t b = 0; b < bands.size(); ++b) {
        auto width = [](ui::GridColumn* c) { return std::max(1, c->Width()); };
        int bandWidth = 0;
        std::vector<int> edges{0};
        for (const auto& row : rows[b]) {
            int x = 0;
            for (ui::GridColumn* c : row) {
                if (c != row.front()) edges.push_back(x);
                x += width(c);
            }
            bandWidth = std::max(bandWidth, x);
        }
        edges.push_back(bandWidth);
        std::sort(edges.begin(), edges.end());
        edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
        const int first = int(out.slotWidths.size());
        auto slot = [&](int x) { return first + int(std::lower_bound(edges.begin(), edges.end(), x) - edges.begin()); };
        for (size_t r = 0; r < rows[b].size(); ++r) {
            int x = 0;
            for (ui::GridColumn* c : rows[b][r]) {
                const int end = c == rows[b][r].back() ? bandWidth : x + width(c);
                const bool lastRow = r + 1 == rows[b].size();
                out.places[size_t(at(c))] = {int(r), slot(x), lastRow ? out.blockRows - int(r) : 1,
                                             slot(end) - slot(x)};
                x = end;
            }
        }
        for (size_t e = 1; e < edges.size(); ++e) out.slotWidths.push_back(edges[e] - edges[e - 1]);
        out.bands.push_back({Q(bands[b].band->Caption()), first, int(out.slotWidths.size()) - 1});
    }
    return out;
}

void GridWidget::ApplyLayout(Layout layout) {
    columns_ = std::move(layout.columns);
    captions_ = std::move(layout.captions);
    aligns_ = std::move(layout.aligns);
    headerAligns_ = std::move(layout.headerAligns);
    header_ = layout.header;
    bands_ = std::move(layout.bands);
    places_ = std::move(layout.places);
    slotWidths_ = std::move(layout.slotWidths);
    blockRows_ = layout.blockRows;
    cellColumn_.assign(size_t(blockRows_), std::vector<int>(slotWidths_.size(), -1));
    for (size_t c = 0; c < places_.size(); ++c) {
        const Place& p = places_[c];
        for (int r = p.row; r < p.row + p.rowSpan && r < blockRows_; ++r)
            for (int k = p.slot; k < p.slot + p.slotSpan && k < SlotCount(); ++k)
                cellColumn_[size_t(r)][size_t(k)] = int(c);
    }
}

// Data rows and group footers take a block of table rows; group rows and detail tables one.
void GridWidget::MapRows() {
    lineOfRow_.clear();
    firstRow_.clear();
    for (size_t i = 0; i < lines_.size(); ++i) {
        firstRow_.push_back(int(lineOfRow_.size()));
        const bool block = lines_[i].kind == GridLine::Data || lines_[i].kind == GridLine::GroupFooter;
        lineOfRow_.insert(lineOfRow_.end(), size_t(block ? blockRows_ : 1), int(i));
    }
}

int GridWidget::LineOfRow(int row) const { return row >= 0 && row < TableRows() ? lineOfRow_[size_t(row)] : -1; }

int GridWidget::ColumnAt(int row, int slot) const {
    if (row < 0 || row >= TableRows() || slot < 0 || slot >= SlotCount()) return -1;
    const int sub = row - firstRow_[size_t(lineOfRow_[size_t(row)])];
    if (sub < 0 || sub >= blockRows_) return -1;
    return cellColumn_[size_t(sub)][size_t(slot)];
}

QModelIndex GridWidget::IndexOf(int line, int col) const {
    if (line < 0 || line >= int(firstRow_.size())) return {};
    const GridLine& l = lines_[size_t(line)];
    const bool block = l.kind == GridLine::Data || l.kind == GridLine::GroupFooter;
    if (!block || col < 0 || col >= int(places_.size())) return model_.index(firstRow_[size_t(line)], 0);
    const Place& p = places_[size_t(col)];
    return model_.index(firstRow_[size_t(line)] + p.row, p.slot);
}

int GridWidget::SlotX(int slot) const {
    return view_->geometry().x() + view_->viewport()->x() + view_->horizontalHeader()->sectionViewportPosition(slot);
}

// A column's place in a block whose rows are rowHeight high: x in this widget, y from the block's top.
QRect GridWidget::PlaceRect(int col, int rowHeight) const {
    if (col < 0 || col >= int(places_.size())) return {};
    const Place& p = places_[size_t(col)];
    const int last = p.slot + p.slotSpan - 1;
    const int x = SlotX(p.slot);
    return QRect(x, p.row * rowHeight, SlotX(last) + view_->horizontalHeader()->sectionSize(last) - x,
                 p.rowSpan * rowHeight);
}

int GridWidget::TitleRowHeight() const { return fontMetrics().height() + 8; }

QRect GridWidget::TitleRect(int col) const {
    if (col < 0 || col >= ColumnCount()) return {};
    if (blockRows_ > 1) return PlaceRect(col, TitleRowHeight()).translated(0, titleStrip_->y());
    QHeaderView* h = view_->horizontalHeader();
    const int slot = places_[size_t(col)].slot;
    return QRect(SlotX(slot), h->mapTo(this, QPoint(0, 0)).y(), h->sectionSize(slot), h->height());
}

// The titles of a multi-row view, each over its place in the block.
void GridWidget::PaintTitles(QPainter& p) {
    p.fillRect(titleStrip_->rect(), palette().window());
    for (int c = 0; c < ColumnCount(); ++c) {
        const QRect r = PlaceRect(c, TitleRowHeight()).adjusted(0, 0, -1, -1);
        QColor back = palette().color(QPalette::Button), text = palette().color(QPalette::ButtonText);
        ToQColor(header_.color, back);
        ToQColor(header_.fontColor, text);
        p.fillRect(r, back);
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(r);
        p.setPen(text);
        p.drawText(r.adjusted(4, 0, -4, 0), int((headerAligns_[size_t(c)] & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter),
                   fontMetrics().elidedText(captions_[size_t(c)], Qt::ElideRight, r.width() - 8));
    }
}

GridCells& GridWidget::CellSlot(int line) const {
    if (cells_.size() != lines_.size()) cells_.resize(lines_.size());
    std::unique_ptr<GridCells>& slot = cells_[size_t(line)];
    if (!slot) {
        if (cellsRead_ >= kCellLines) {
            for (auto& c : cells_) c.reset();
            cellsRead_ = 0;
        }
        slot = std::make_unique<GridCells>();
        ++cellsRead_;
    }
    return *slot;
}

const GridCells& GridWidget::Cells(int line) const {
    static const GridCells none;
    if (!grid_ || line < 0 || line >= int(lines_.size()) || lines_[size_t(line)].kind != GridLine::Data) return none;
    if (cells_.size() == lines_.size() && cells_[size_t(line)]) return *cells_[size_t(line)];
    // While the form is being freed its handlers belong to a class already destroyed.
    if (!OwnersLive()) return none;
    GridCells& k = CellSlot(line);
    const GridLine& l = lines_[size_t(line)];
    try {
        grid_->ReadRecord(l.bookmark, [&] { ReadRow(l, k); });
    } catch (...) {
        // Painting cannot show a failing draw handler's error: the line keeps what was read.
    }
    return k;
}

void GridWidget::ReadRow(const GridLine& line, GridCells& into) const {
    const size_t n = columns_.size();
    // Rows count from 1 in the odd/even styles; the draw callback paints over them.
    const ui::TColor band = line.dataIndex % 2 == 0 ? grid_->ContentOddColor() : grid_->ContentEvenColor();
    GridCells& k = into;
    k.cells.assign(n, {});
    k.styles.assign(n, {});
    k.editors.assign(n, ui::ColumnEditor::Text);
    // Hints only where the view gives them: a text per cell costs more than most rows' data.
    k.hints.assign(grid_->OnGetCellHint ? n : 0, {});
    k.checked.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        ui::GridColumn* col = columns_[i];
        db::Field* f = col->Field();
        k.cells[i] = f ? Q(col->DisplayText()) : QString();
        ui::ColumnEditor editor = col->Editor();
        if (grid_->OnGetProperties) grid_->OnGetProperties(grid_, col, editor);
        k.editors[i] = editor;
        k.checked[i] = f && f->AsString() == col->ValueChecked();
        k.styles[i].color = band;
        if (grid_->OnCustomDrawCell) grid_->OnCustomDrawCell(grid_, col, k.styles[i]);
        if (grid_->OnGetCellHint) {
            std::string hint;
            grid_->OnGetCellHint(grid_, col, hint);
            k.hints[i] = Q(hint);
        }
    }
}

// One read of the rows shown, each where it lies (the dataset never moves); the
// footers and group summaries are the model's own.
void GridWidget::Rebuild() {
    db::DataSet* ds = grid_->DataSet();
    std::vector<GridLine> lines;
    std::vector<std::unique_ptr<GridCells>> cells;
    std::vector<QString> footers;
    if (ds && ds->Active() && ds->State() != db::DataSetState::Browse) {
        // The rows are taken again after the post; the columns and bands are the view's own
        // and show now (a window that adds columns while a row is being typed).
        RelayoutColumns();
        return;
    }
    dirty_ = false;
    rebuilding_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{rebuilding_};
    RebuildColumns();
    if (ds && ds->Active()) {
        bool groupFooters = false;
        for (ui::GridColumn* c : columns_) groupFooters = groupFooters || c->GroupFooter() != ui::FooterKind::None;
        std::vector<size_t> open;  // expanded groups whose footer is still to come
        auto close = [&](int level) {
            while (!open.empty() && lines[open.back()].level >= level) {
                GridLine footer;
                footer.kind = GridLine::GroupFooter;
                footer.level = lines[open.back()].level;
                footer.groupKey = lines[open.back()].groupKey;
                open.pop_back();
                lines.push_back(std::move(footer));
            }
        };
        bool levels = false;
        for (int i = 0; i < grid_->DetailLevelCount(); ++i) {
            ui::GridLevel* lv = grid_->DetailLevels(i);
            levels = levels || (lv->Visible() && lv->GridView());
        }
        for (const ui::ViewRow& r : grid_->ViewRows()) {
            GridLine l;
            l.level = r.level;
            l.bookmark = r.bookmark;
            if (r.group) {
                close(r.level);
                l.kind = GridLine::Group;
                l.groupKey = r.groupKey;
                l.expanded = r.expanded;
                l.text = Q(ui::DBGrid::GroupRowText(r));
                lines.push_back(std::move(l));
                if (r.expanded && groupFooters) open.push_back(lines.size() - 1);
            } else {
                l.dataIndex = r.dataIndex;
                l.master = levels;
                l.expanded = levels && r.expanded;
                const bool detail = l.expanded;
                lines.push_back(std::move(l));
                if (detail) {
                    GridLine d;
                    d.kind = GridLine::Detail;
                    d.level = r.level;
                    d.bookmark = r.bookmark;
                    d.dataIndex = r.dataIndex;
                    lines.push_back(std::move(d));
                }
            }
        }
        close(0);
        std::erase_if(lines, [&](GridLine& l) { return l.kind == GridLine::Detail && !FillDetail(l); });
        // The lines first shown (the top, and around the current row, where the view will
        // scroll) are read now, so that a failing draw handler fails here as the rows are
        // taken; the others when they are painted. Each row is read where it lies: the
        // dataset stays on its row and no scroll event runs.
        cells.resize(lines.size());
        const db::Bookmark focused = ds->IsEmpty() ? 0 : ds->GetBookmark();
        size_t at = 0;
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].kind == GridLine::Data && lines[i].bookmark == focused) at = i;
        for (size_t i = 0; i < lines.size(); ++i) {
            const bool near = i < kReadAhead || (i + kReadAhead > at && i < at + kReadAhead);
            if (!near || lines[i].kind != GridLine::Data) continue;
            cells[i] = std::make_unique<GridCells>();
            grid_->ReadRecord(lines[i].bookmark, [&] { ReadRow(lines[i], *cells[i]); });
        }
        for (GridLine& l : lines)
            if (l.kind == GridLine::GroupFooter) {
                l.cells.assign(columns_.size(), {});
                for (size_t i = 0; i < columns_.size(); ++i)
                    if (columns_[i]->GroupFooter() != ui::FooterKind::None)
                        l.cells[i] = Q(grid_->GroupFooterText(l.groupKey, columns_[i]));
            }
        if (grid_->ShowFooter())
            for (ui::GridColumn* c : columns_)
                footers.push_back(c->Footer() != ui::FooterKind::None || c->OnGetFooterText ? Q(grid_->FooterText(c))
                                                                                            : QString());
    }
    lines_ = std::move(lines);
    cells_ = std::move(cells);
    cells_.resize(lines_.size());
    cellsRead_ = size_t(std::count_if(cells_.begin(), cells_.end(), [](const auto& c) { return c != nullptr; }));
    footers_ = std::move(footers);
    ShowLines();
}

// Lays the lines taken out on the table: a block of table rows per record, the spans of
// columns over several slots or rows, the header's widths and the strips.
void GridWidget::ShowLines() {
    MapRows();
    syncing_ = true;
    model_.Reset();
    view_->clearSpans();
    const int rowH = view_->verticalHeader()->defaultSectionSize();
    for (int i = 0; i < int(lines_.size()); ++i) {
        const GridLine& l = lines_[size_t(i)];
        const int row = firstRow_[size_t(i)];
        if (l.kind == GridLine::Group || l.kind == GridLine::Detail) {
            if (SlotCount() > 1) view_->setSpan(row, 0, 1, SlotCount());
        } else if (blockRows_ > 1) {
            for (const Place& p : places_)
                if (p.rowSpan > 1 || p.slotSpan > 1) view_->setSpan(row + p.row, p.slot, p.rowSpan, p.slotSpan);
        }
        if (l.kind == GridLine::Detail)
            view_->setRowHeight(row, int(l.detail.size()) * DetailRowHeight(view_->fontMetrics()) + 4);
        else
            for (int r = row; r < row + (blockRows_ > 1 ? blockRows_ : 1); ++r)
                if (view_->rowHeight(r) != rowH) view_->setRowHeight(r, rowH);
    }
    syncing_ = false;
    drawnSelected_ = DrawnSelected();
    SyncHeader();
    SyncFocusedRow();
    UpdateStrips();
}

// Another set of columns, or of table cells under them, over the lines as they were taken:
// the texts kept per column (footers) follow their column, the cells are read again.
void GridWidget::RelayoutColumns() {
    Layout next = ComputeLayout();
    if (next.columns == columns_ && next.captions == captions_ && next.aligns == aligns_ &&
        next.headerAligns == headerAligns_ && next.header == header_ && next.bands == bands_ &&
        next.places == places_ && next.slotWidths == slotWidths_ && next.blockRows == blockRows_)
        return;
    rebuilding_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{rebuilding_};
    const std::vector<ui::GridColumn*> before = columns_;
    ApplyLayout(std::move(next));
    auto follow = [&](const std::vector<QString>& texts) {
        std::vector<QString> out(columns_.size());
        for (size_t i = 0; i < columns_.size(); ++i) {
            const size_t was = size_t(std::find(before.begin(), before.end(), columns_[i]) - before.begin());
            if (was < texts.size()) out[i] = texts[was];
        }
        return out;
    };
    if (!footers_.empty()) footers_ = follow(footers_);
    for (GridLine& l : lines_)
        if (l.kind == GridLine::GroupFooter) l.cells = follow(l.cells);
    for (auto& c : cells_) c.reset();
    cellsRead_ = 0;
    ShowLines();
}

// The detail view's captions and rows under an expanded master row. Keyed levels find
// their rows by the master's keys where the master lies; a level without keys is a
// detail query following the master, which holds the rows of the current master only,
// so the other expanded masters show none rather than the wrong ones.
bool GridWidget::FillDetail(GridLine& line) {
    db::DataSet* ds = grid_->DataSet();
    for (int i = 0; i < grid_->DetailLevelCount(); ++i) {
        ui::GridLevel* level = grid_->DetailLevels(i);
        ui::DBGrid* view = level->GridView();
        if (!level->Visible() || !view || !view->DataSet() || !view->DataSet()->Active()) continue;
        const bool keyed = !level->MasterKeyFieldNames().empty();
        if (!keyed && ds->GetBookmark() != line.bookmark) continue;
        const auto cols = view->VisibleColumns();
        line.detailView = view;
        line.detailColumns = cols;
        std::vector<QString> header;
        for (ui::GridColumn* c : cols) {
            header.push_back(Q(c->Caption()));
            line.detailWidths.push_back(c->Width());
            line.detailAligns.push_back(ToQtAlign(c->Alignment()));
        }
        line.detail.push_back(std::move(header));
        for (db::Bookmark b : grid_->DetailRows(line.dataIndex, level)) {
            line.detailRows.push_back(b);
            std::vector<QString> texts;
            view->ReadRecord(b, [&] {
                for (ui::GridColumn* c : cols) texts.push_back(Q(c->DisplayText()));
            });
            line.detail.push_back(std::move(texts));
        }
        return true;  // one level under a master row, as the windows use them
    }
    return false;
}

void GridWidget::SyncHeader() {
    syncing_ = true;
    QHeaderView* h = view_->horizontalHeader();
    for (int i = 0; i < SlotCount() && i < h->count(); ++i)
        if (h->sectionSize(i) != slotWidths_[size_t(i)]) h->resizeSection(i, slotWidths_[size_t(i)]);
    syncing_ = false;
}

void GridWidget::UpdateStrips() {
    groupBox_->setVisible(GroupByBoxShown());
    groupBox_->update();
    bandStrip_->setVisible(!bands_.empty());
    // Titles on several rows: the strip draws them, the header (one row) hides.
    const bool multi = blockRows_ > 1;
    view_->horizontalHeader()->setVisible(!multi);
    titleStrip_->setVisible(multi);
    if (multi) titleStrip_->setFixedHeight(blockRows_ * TitleRowHeight());
    footerStrip_->setFixedHeight(blockRows_ * (fontMetrics().height() + 8));
    footerStrip_->setVisible(FooterShown());
    titleStrip_->update();
    bandStrip_->update();
    footerStrip_->update();
}

bool GridWidget::FooterShown() const { return grid_ && grid_->ShowFooter(); }

// The classic data grid has no group-by box; the table views show it unless told not to.
bool GridWidget::FollowsMaster() const {
    if (!grid_) return false;
    for (int i = 0; i < grid_->DetailLevelCount(); ++i) {
        ui::GridLevel* lv = grid_->DetailLevels(i);
        if (lv->Visible() && lv->MasterKeyFieldNames().empty()) return true;
    }
    return false;
}

bool GridWidget::ShowsDetailOf(const ui::DBGrid* view) const {
    if (!grid_) return false;
    for (int i = 0; i < grid_->DetailLevelCount(); ++i)
        if (grid_->DetailLevels(i)->GridView() == view) return true;
    return false;
}

bool GridWidget::GroupByBoxShown() const {
    return grid_ && grid_->ShowGroupByBox() && std::string_view(grid_->ClassName()) != "TDBGrid";
}

void GridWidget::PaintGroupByBox(QPainter& p) {
    p.fillRect(groupBox_->rect(), palette().dark());
    if (!grid_) return;
    const auto grouped = grid_->GroupingColumns();
    const QFontMetrics fm = fontMetrics();
    if (grouped.empty()) {
        p.setPen(palette().color(QPalette::BrightText));
        p.drawText(groupBox_->rect().adjusted(8, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8(kGroupByBoxText));
        return;
    }
    for (size_t i = 0; i < grouped.size(); ++i) {
        const QRect r = GroupButtonRect(int(i)).translated(-groupBox_->pos());
        p.fillRect(r, palette().button());
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(r, Qt::AlignCenter, Q(grouped[i]->Caption()));
    }
}

// The grouping columns as header buttons, each a step right of and below the last.
QRect GridWidget::GroupButtonRect(int place) const {
    if (!grid_) return {};
    const auto grouped = grid_->GroupingColumns();
    if (place < 0 || place >= int(grouped.size())) return {};
    const QFontMetrics fm = fontMetrics();
    int x = 8;
    for (int i = 0;; ++i) {
        const QRect r(x, 4 + (i % 2) * 2, fm.horizontalAdvance(Q(grouped[size_t(i)]->Caption())) + 16, fm.height() + 6);
        if (i == place) return r.translated(groupBox_->pos());
        x = r.right() + 10;
    }
}

QRect GridWidget::DetailCellRect(int line, int record, int col) const {
    if (line < 0 || line >= int(lines_.size()) || lines_[size_t(line)].kind != GridLine::Detail) return {};
    const GridLine& l = lines_[size_t(line)];
    if (record < 0 || record >= int(l.detail.size()) || col < 0 || col >= int(l.detailWidths.size())) return {};
    return DetailCell(l, view_->visualRect(IndexOf(line, 0)), DetailRowHeight(view_->fontMetrics()), size_t(record),
                      size_t(col));
}

bool GridWidget::DetailRecordHighlighted(const GridLine& line, size_t record) const {
    ui::DBGrid* view = line.detailView;
    if (!view || record >= line.detailRows.size() || !ShowsDetailOf(view)) return false;
    db::DataSet* ds = view->DataSet();
    if (!ds || !ds->Active()) return false;
    const db::Bookmark b = line.detailRows[record];
    if (view->MultiSelect() && view->RowSelected(b)) return true;
    return activeDetail_ == view && ds->GetBookmark() == b;
}

void GridWidget::DetailMoved() { view_->viewport()->update(); }

bool GridWidget::LiveColumn(ui::GridColumn* c) const {
    if (!grid_ || !c) return false;
    for (int i = 0; i < grid_->ColumnCount(); ++i)
        if (grid_->Columns(i) == c) return true;
    return false;
}

int GridWidget::ExpanderWidth() const { return view_->fontMetrics().horizontalAdvance(QStringLiteral("\u2212 ")) + 6; }

int GridWidget::LineOfBookmark(db::Bookmark b) const {
    if (!b) return -1;
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == GridLine::Data && lines_[i].bookmark == b) return int(i);
    return -1;
}

void GridWidget::SyncFocusedRow() {
    if (!grid_) return;
    db::DataSet* ds = grid_->DataSet();
    if (!ds || !ds->Active() || ColumnCount() == 0) return;
    const int line = LineOfBookmark(ds->GetBookmark());
    if (line < 0) return;
    const int col = std::clamp(grid_->SelectedIndex(), 0, ColumnCount() - 1);
    const QModelIndex idx = IndexOf(line, col);
    syncing_ = true;
    if (view_->currentIndex() != idx) {
        view_->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
        view_->scrollTo(idx);
    }
    syncing_ = false;
}

void GridWidget::RefreshCurrentRow() {
    if (!grid_ || rebuilding_) return;
    db::DataSet* ds = grid_->DataSet();
    if (!ds || !ds->Active() || ds->State() == db::DataSetState::Insert) return;
    const int line = LineOfBookmark(ds->GetBookmark());
    if (line < 0) return;
    try {
        ReadRow(lines_[size_t(line)], CellSlot(line));
    } catch (...) {
        return;  // a style handler that fails now runs again, in the dispatcher, on the next walk
    }
    model_.LineChanged(line);
}

void GridWidget::Link::RecordChanged(db::Field*) { w_.RefreshCurrentRow(); }

void GridWidget::Link::EditingChanged() {
    // A post or a cancel: the rows, their order and the footers may all have changed.
    db::DataSet* ds = DataSet();
    const db::DataSetState now = ds ? ds->State() : db::DataSetState::Inactive;
    const bool wasEditing = last_ == db::DataSetState::Edit || last_ == db::DataSetState::Insert;
    last_ = now;
    if (now == db::DataSetState::Browse && (wasEditing || w_.dirty_)) w_.Schedule();
}

void GridWidget::Link::ActiveChanged() {
    if (w_.grid_) w_.Schedule();
}

bool GridWidget::LineHighlighted(int line) const {
    if (!grid_ || line < 0 || line >= int(lines_.size())) return false;
    const GridLine& l = lines_[size_t(line)];
    if (l.kind != GridLine::Data) return false;
    return std::find(drawnSelected_.begin(), drawnSelected_.end(), l.bookmark) != drawnSelected_.end();
}

// A draw handler that paints a selected row's brush itself gives its text colour too.
bool GridWidget::OwnSelectionColours(int line, size_t col) const {
    const GridCells& k = Cells(line);
    if (!grid_ || col >= k.styles.size()) return false;
    const GridLine& l = lines_[size_t(line)];
    const ui::TColor band = l.dataIndex % 2 == 0 ? grid_->ContentOddColor() : grid_->ContentEvenColor();
    return k.styles[col].color != ui::clNone && k.styles[col].color != band;
}

std::vector<db::Bookmark> GridWidget::DrawnSelected() const {
    std::vector<db::Bookmark> out;
    db::DataSet* ds = grid_ ? grid_->DataSet() : nullptr;
    if (!ds || !ds->Active()) return out;
    if (grid_->MultiSelect()) out = grid_->SelectedRows();
    if (!ds->IsEmpty() && grid_->RowDrawnSelected(ds->GetBookmark()) &&
        std::find(out.begin(), out.end(), ds->GetBookmark()) == out.end())
        out.push_back(ds->GetBookmark());
    return out;
}

// The focus or the selection moved: the rows that look selected now, or no longer, are
// read again, since their draw handler may paint them otherwise.
void GridWidget::SyncDrawnSelected() {
    if (!grid_ || rebuilding_ || dirty_) return;
    std::vector<db::Bookmark> now = DrawnSelected();
    std::vector<db::Bookmark> changed;
    for (db::Bookmark b : now)
        if (std::find(drawnSelected_.begin(), drawnSelected_.end(), b) == drawnSelected_.end()) changed.push_back(b);
    for (db::Bookmark b : drawnSelected_)
        if (std::find(now.begin(), now.end(), b) == now.end()) changed.push_back(b);
    drawnSelected_ = std::move(now);
    db::DataSet* ds = grid_->DataSet();
    for (db::Bookmark b : changed) {
        const int line = LineOfBookmark(b);
        if (line < 0) continue;
        // A line not read yet is read as it is painted.
        const bool read = cells_.size() == lines_.size() && cells_[size_t(line)];
        if (read && grid_->OnCustomDrawCell && ds && ds->State() == db::DataSetState::Browse) {
            try {
                grid_->ReadRecord(b, [&] { ReadRow(lines_[size_t(line)], CellSlot(line)); });
            } catch (...) {
                // a style handler that fails runs again, in the dispatcher, on the next walk
                Schedule();
                return;
            }
        }
        model_.LineChanged(line);
    }
}

ui::GridColumn* GridWidget::Column(int col) const {
    if (!grid_ || col < 0 || col >= int(columns_.size())) return nullptr;
    ui::GridColumn* c = columns_[size_t(col)];
    for (int i = 0; i < grid_->ColumnCount(); ++i)
        if (grid_->Columns(i) == c) return c;
    return nullptr;
}

bool GridWidget::CanEdit(int line, int col) const {
    if (!grid_ || grid_->ReadOnly() || line < 0 || line >= int(lines_.size())) return false;
    const GridLine& l = lines_[size_t(line)];
    const GridCells& k = Cells(line);
    if (l.kind != GridLine::Data || size_t(col) >= k.editors.size() ||
        k.editors[size_t(col)] == ui::ColumnEditor::Check)
        return false;
    ui::GridColumn* c = Column(col);
    db::DataSet* ds = grid_->DataSet();
    return c && !c->ReadOnly() && grid_->AllowEditing() && ds && ds->CanModify();
}

// ---- what the user does --------------------------------------------------------------------------

bool GridWidget::EditorOpen() const {
    for (QObject* o : view_->viewport()->children())
        if (o->isWidgetType() && o->property(kEditorMark).toBool() && static_cast<QWidget*>(o)->isVisible())
            return true;
    return false;
}

QString GridWidget::TakePendingText() {
    QString t = pendingText_;
    pendingText_ = QString();
    return t;
}

bool GridWidget::PopupCell(int line, int col) const {
    if (!grid_ || line < 0 || line >= int(lines_.size()) || lines_[size_t(line)].kind != GridLine::Data) return false;
    const GridCells& k = Cells(line);
    ui::GridColumn* c = Column(col);
    return c && c->PopupWidth() > 0 && size_t(col) < k.editors.size() &&
           k.editors[size_t(col)] == ui::ColumnEditor::Memo;
}

QWidget* GridWidget::Popup() const { return popup_ && popup_->isVisible() ? popup_.data() : nullptr; }

void GridWidget::OpenPopup(int line, int col) {
    if (!PopupCell(line, col)) return;
    const GridLine l = lines_[size_t(line)];
    ui::GridColumn* column = Column(col);
    QPointer<GridWidget> self(this);
    const std::optional<ui::CellPopup> p = ui::input::OpenCellPopup(*grid_, l.dataIndex, column);
    if (!p || !self || !grid_) return;
    Flush();
    const int at = LineOfBookmark(l.bookmark);
    if (at < 0) return;
    const db::Bookmark bookmark = l.bookmark;
    auto* popup = new MemoPopup(this, *p, [self, bookmark, col](const QString& text) {
        if (!self) return;
        const int now = self->LineOfBookmark(bookmark);
        // Line breaks as the in-place memo stores them.
        if (now >= 0) self->CommitEdit(now, col, S(QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n"))));
    });
    // Under the cell, from its left edge; kept on the screen.
    const QRect cell = view_->visualRect(IndexOf(at, col));
    QPoint pos = view_->viewport()->mapToGlobal(cell.bottomLeft());
    if (QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        if (pos.x() + popup->width() > area.right()) pos.setX(std::max(area.left(), area.right() - popup->width()));
        if (pos.y() + popup->height() > area.bottom())
            pos.setY(std::max(area.top(), view_->viewport()->mapToGlobal(cell.topLeft()).y() - popup->height()));
    }
    popup->move(pos);
    popup_ = popup;
    popup->show();
    popup->Text()->setFocus();
}

void GridWidget::StartEdit(int line, int col, const QString& initial) {
    // A pop-up memo opens on its own (also read-only, to be read), not by typing into it.
    if (PopupCell(line, col)) {
        if (initial.isNull()) OpenPopup(line, col);
        return;
    }
    if (!CanEdit(line, col)) return;
    pendingText_ = initial;
    view_->edit(IndexOf(line, col));
}

void GridWidget::CommitEdit(int line, int col, const std::string& text) {
    if (!grid_ || line < 0 || line >= int(lines_.size())) return;
    ui::GridColumn* c = Column(col);
    if (!c) return;
    ui::input::EditCell(*grid_, lines_[size_t(line)].dataIndex, c, text);
    RefreshCurrentRow();
}

void GridWidget::ButtonClicked(int line, int col) {
    if (!grid_ || line < 0 || line >= int(lines_.size())) return;
    if (ui::GridColumn* c = Column(col)) ui::input::ClickCellButton(*grid_, lines_[size_t(line)].dataIndex, c);
}

void GridWidget::AfterKey(ui::Word key, ui::ShiftState shift, ui::Char ch) {
    if (!grid_ || EditorOpen()) return;
    Flush();
    const QModelIndex cur = view_->currentIndex();
    if (!cur.isValid()) return;
    const int line = LineOfRow(cur.row()), col = ColumnAt(cur.row(), cur.column());
    if (line < 0 || col < 0 || lines_[size_t(line)].kind != GridLine::Data) return;
    const GridLine& l = lines_[size_t(line)];
    const GridCells& k = Cells(line);
    if (key == ui::VK_SPACE && !shift && size_t(col) < k.editors.size() &&
        k.editors[size_t(col)] == ui::ColumnEditor::Check) {
        if (ui::GridColumn* c = Column(col)) ui::input::ToggleCheck(*grid_, l.dataIndex, c);
        return;
    }
    if (key == ui::VK_F2 && !shift) StartEdit(line, col, QString());
    // A character typed on a cell starts its editor with that character.
    else if (ch >= 32 && ch != 127 && !(shift & (ui::ssCtrl | ui::ssAlt)))
        StartEdit(line, col, QString::fromUcs4(reinterpret_cast<const char32_t*>(&ch), 1));
}

bool GridWidget::OwnersLive() const {
    if (!grid_) return false;
    for (const ui::Component* c = grid_; c; c = c->Owner())
        if (c->Destroying()) return false;
    return true;
}

bool GridWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->property(kEditorMark).toBool()) return EditorKey(watched, event);
    if (watched == titleStrip_ || watched == groupBox_ || watched == view_->horizontalHeader()->viewport())
        return TitleMouse(static_cast<QWidget*>(watched), event);
    if (watched == view_) {
        if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && OwnersLive())
            SyncDrawnSelected();
        return false;
    }
    if (watched != view_->viewport()) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress: return HandleMouse(event, false);
        case QEvent::MouseButtonDblClick: return HandleMouse(event, true);
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: return true;  // no rubber band, no drag: selection is the model's
        default: return false;
    }
}

bool GridWidget::EditorKey(QObject* editor, QEvent* event) {
    if (!grid_ || !grid_->OnEditKeyDown) return false;
    const ModelKey k = ToModelKey(*static_cast<QKeyEvent*>(event));
    if (!k.key) return false;
    const int line = editor->property("korvaLine").toInt();
    ui::GridColumn* col = Column(editor->property("korvaColumn").toInt());
    if (!col || line < 0 || line >= int(lines_.size())) return false;
    ui::Word key = k.key;
    const int row = lines_[size_t(line)].dataIndex;
    ui::input::Run(grid_, [&] { grid_->UserEditKeyDown(row, col, key, k.shift); });
    return key == 0;  // the handler took the key
}

bool GridWidget::HandleMouse(QEvent* event, bool doubleClick) {
    auto* me = static_cast<QMouseEvent*>(event);
    if (!grid_ || me->button() != Qt::LeftButton) return false;
    Flush();
    const QModelIndex idx = view_->indexAt(me->position().toPoint());
    const int line = LineOfRow(idx.row()), colIndex = ColumnAt(idx.row(), idx.column());
    if (!idx.isValid() || line < 0) return true;
    QPointer<GridWidget> self(this);
    const GridLine l = lines_[size_t(line)];  // a copy: the actions may take the rows again
    if (l.kind == GridLine::Group) {
        if (!doubleClick) ui::input::ExpandGroup(*grid_, l.groupKey, !l.expanded);
        return true;
    }
    if (l.kind == GridLine::Detail) {
        DetailClick(line, me->position().toPoint(), doubleClick, ToShift(me->modifiers()));
        return true;
    }
    if (l.kind != GridLine::Data) return true;
    if (l.master && colIndex == 0 && !doubleClick &&
        me->position().x() - view_->visualRect(idx).left() < ExpanderWidth()) {
        ui::input::ExpandMasterRow(*grid_, l.dataIndex, !l.expanded);
        return true;
    }
    ui::GridColumn* col = Column(colIndex);
    if (!col) return true;
    // The column's editor as the line showed it, before the click may take the rows again.
    const GridCells& k = Cells(line);
    const bool check = size_t(colIndex) < k.editors.size() && k.editors[size_t(colIndex)] == ui::ColumnEditor::Check;
    if (doubleClick) {
        if (ui::input::DblClickCell(*grid_, l.dataIndex, col) && self) activeDetail_ = nullptr;
        return true;
    }
    const bool wasCurrent = view_->currentIndex() == idx;
    const ui::ShiftState shift = ToShift(me->modifiers());
    // Ctrl and Shift ranges are the model's.
    if (!ui::input::ClickCell(*grid_, l.dataIndex, col, shift) || !self || !grid_) return true;
    activeDetail_ = nullptr;
    if (check) ui::input::ToggleCheck(*grid_, l.dataIndex, col);
    else if (wasCurrent && self && grid_) StartEdit(line, colIndex, QString());
    return true;
}

}  // namespace ui_qt

namespace ui_qt {

// A click on the small table under a master row: the grid control takes the focus (the
// focused control's exit may refuse) and the master row becomes the focused one, as when
// the user clicks the master row; then the detail view has the click on its record.
void GridWidget::DetailClick(int line, QPoint pos, bool doubleClick, ui::ShiftState shift) {
    const GridLine l = lines_[size_t(line)];  // a copy: the actions may take the rows again
    ui::DBGrid* view = l.detailView;
    if (!view || !ShowsDetailOf(view)) return;
    int record = -1, col = -1;
    for (int r = 1; r < int(l.detail.size()) && record < 0; ++r)
        for (int c = 0; c < int(l.detailColumns.size()); ++c)
            if (DetailCellRect(line, r, c).contains(pos)) {
                record = r - 1;
                col = c;
                break;
            }
    if (record < 0 || record >= int(l.detailRows.size())) return;
    ui::GridColumn* column = nullptr;
    for (int i = 0; i < view->ColumnCount(); ++i)
        if (view->Columns(i) == l.detailColumns[size_t(col)]) column = view->Columns(i);
    if (!column) return;
    QPointer<GridWidget> self(this);
    if (grid_->CanFocus() && !grid_->Focused() && !ui::input::Focus(*grid_)) return;
    if (!self || !grid_) return;
    ui::input::Run(grid_, [&] { grid_->GotoRow(l.dataIndex); });
    if (!self || !grid_) return;
    const auto rows = view->DisplayRows();
    const auto it = std::find(rows.begin(), rows.end(), l.detailRows[size_t(record)]);
    if (it == rows.end()) return;
    activeDetail_ = view;
    if (doubleClick) ui::input::DblClickCell(*view, int(it - rows.begin()), column);
    else ui::input::ClickCell(*view, int(it - rows.begin()), column, shift);
    if (self) view_->viewport()->update();
}

// Titles and the group-by box: a click on a title is the model's title click; a title
// dragged into the box groups by its column, at the place it is dropped; a grouped
// column's button dragged out of the box ungroups it. The header keeps its own press and
// release (resizing, its click), only a drag is taken from it.
bool GridWidget::TitleMouse(QWidget* source, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return false;
    auto* me = static_cast<QMouseEvent*>(event);
    const bool header = source == view_->horizontalHeader()->viewport();
    if (!grid_) return !header;
    const QPoint at = source->mapTo(this, me->position().toPoint());
    if (type == QEvent::MouseButtonDblClick) return !header;
    if (type == QEvent::MouseButtonPress) {
        drag_ = {};
        swallowTitleClick_ = false;
        // The right button on a title opens the column's header filter: every text the
        // column shows on the rows shown, or all of them again.
        if (me->button() == Qt::RightButton && source != groupBox_) {
            for (int c = 0; c < ColumnCount(); ++c) {
                if (!TitleRect(c).contains(at)) continue;
                ui::GridColumn* col = columns_[size_t(c)];
                QMenu menu(this);
                QAction* todos = menu.addAction(QStringLiteral("(Todos)"));
                todos->setEnabled(grid_->ColumnFiltered(col));
                menu.addSeparator();
                std::vector<std::pair<QAction*, std::string>> opcoes;
                for (const std::string& t : grid_->ColumnFilterValues(col)) {
                    if (opcoes.size() >= 500) break;
                    opcoes.emplace_back(menu.addAction(t.empty() ? QStringLiteral("(Vazios)") : Q(t)), t);
                }
                QPointer<GridWidget> self(this);
                QAction* escolha = menu.exec(me->globalPosition().toPoint());
                if (!self || !grid_ || !escolha) return true;
                if (escolha == todos) ui::input::FilterColumn(*grid_, col, std::nullopt);
                for (auto& [acao, texto] : opcoes)
                    if (acao == escolha) ui::input::FilterColumn(*grid_, col, texto);
                return true;
            }
            return !header;
        }
        if (me->button() != Qt::LeftButton) return !header;
        drag_.start = at;
        if (source == groupBox_) {
            const auto grouped = grid_->GroupingColumns();
            for (int i = 0; i < int(grouped.size()); ++i)
                if (GroupButtonRect(i).contains(at)) {
                    drag_.column = grouped[size_t(i)];
                    drag_.fromBox = true;
                }
            return true;
        }
        for (int c = 0; c < ColumnCount(); ++c) {
            const QRect r = TitleRect(c);
            if (!r.contains(at)) continue;
            // A press on a section's edge resizes it.
            const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, view_->horizontalHeader());
            if (header && (at.x() - r.left() < grip || r.right() - at.x() < grip)) break;
            drag_.column = columns_[size_t(c)];
        }
        return !header;
    }
    if (type == QEvent::MouseMove) {
        if (!drag_.column || !(me->buttons() & Qt::LeftButton)) return !header;
        if (!drag_.moving && (at - drag_.start).manhattanLength() < QApplication::startDragDistance()) return true;
        if (!drag_.moving) {
            if (!LiveColumn(drag_.column)) {
                drag_ = {};
                return true;
            }
            drag_.moving = true;
            static_cast<QLabel*>(dragLabel_)->setText(Q(drag_.column->Caption()));
            dragLabel_->adjustSize();
            dragLabel_->show();
            dragLabel_->raise();
        }
        dragLabel_->move(at - QPoint(dragLabel_->width() / 2, dragLabel_->height() / 2));
        return true;
    }
    if (me->button() != Qt::LeftButton) return !header;
    const Drag d = drag_;
    drag_ = {};
    dragLabel_->hide();
    if (d.moving) {
        swallowTitleClick_ = header;
        Drop(d, at);
    } else if (source == titleStrip_ && LiveColumn(d.column)) {
        ui::input::ClickTitle(*grid_, d.column);
    }
    return !header;
}

void GridWidget::Drop(const Drag& drag, QPoint at) {
    if (!LiveColumn(drag.column)) return;
    ui::GridColumn* col = drag.column;
    if (GroupByBoxShown() && groupBox_->geometry().contains(at)) {
        // Before the first button whose middle lies right of the drop, the dragged one aside.
        const auto grouped = grid_->GroupingColumns();
        int place = 0;
        for (int i = 0; i < int(grouped.size()); ++i)
            if (grouped[size_t(i)] != col && GroupButtonRect(i).center().x() < at.x()) ++place;
        ui::input::Run(grid_, [&] { grid_->UserGroupColumn(col, place); });
    } else if (drag.fromBox) {
        ui::input::Run(grid_, [&] { grid_->UserGroupColumn(col, -1); });
    }
    groupBox_->update();
}

}  // namespace ui_qt
