// The bindings: one per control class, in one table (see RegisterBindings).
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Grids.h"
#include "platform/ui/ReportViewer.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui_qt/DataWidgets.h"
#include "platform/ui_qt/GridView.h"
#include "platform/ui_qt/RendererParts.h"
#include "platform/ui_qt/ReportView.h"

namespace ui_qt {

namespace {

// Qt's flags hold both axes, so each case adds vertical centring to the horizontal side. Any value
// other than right or centre goes left. SyncLabel does not use this, since labels are aligned to
// the top.
Qt::Alignment ToQtAlign(ui::TAlignment a) {
    switch (a) {
        case ui::TAlignment::taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
        case ui::TAlignment::taCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
        default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// What an edit paints and how: edits that show something else than their text while
// unfocused (the numeric edit: the formatted value) override PaintText.
Qt::Alignment EditAlignment(const ui::CustomEdit& edit) { return ToQtAlign(edit.Alignment()); }

// A small glyph for the buttons inside value editors.
QIcon GlyphIcon(const QString& glyph) {
    // The glyph is painted into a bitmap with the button text colour of this moment, so an icon
    // already made does not follow a later palette change.
    QPixmap pix(16, 16);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setPen(QApplication::palette().color(QPalette::ButtonText));
    p.drawText(pix.rect(), Qt::AlignCenter, glyph);
    return QIcon(pix);
}

// The role becomes the action's object name, and the sync and connect code finds the action by
// that name. A role changed here must be changed in those lookups too, or the button stays on
// screen without doing anything. The line edit owns the action.
QAction* AddEditButton(QLineEdit* e, const QString& glyph, const char* role) {
    QAction* a = e->addAction(GlyphIcon(glyph), QLineEdit::TrailingPosition);
    a->setObjectName(QLatin1String(role));
    return a;
}

QStringList ToQStrings(const core::StringList& list) {
    QStringList out;
    for (int i = 0; i < list.Count(); ++i) out << Q(list[i]);
    return out;
}

// The first fixed row of a string grid is its title row: the table's own header.
int StringGridHeaderRows(const ui::StringGrid& sg) { return sg.FixedRows() > 0 ? 1 : 0; }

// A string grid as the classic one looked: the first fixed row as the header, other
// fixed cells in the button colour, the current cell (or, with row selection, the
// current row's non-fixed cells) highlighted. The table's own selection is unused.
void SyncStringGrid(ui::StringGrid& sg, QTableWidget* t) {
    // Model rows and table rows differ by hdr. With 10 rows of which 2 are fixed, hdr is 1: model
    // row 0 becomes the header, the table has 9 rows, and model row 1 is table row 0, painted as a
    // fixed cell.
    const int hdr = StringGridHeaderRows(sg);
    const QPalette pal = t->palette();
    t->verticalHeader()->hide();
    t->horizontalHeader()->setVisible(hdr > 0);
    // A grid with a fixed row but no rows at all would give -1 here.
    t->setRowCount(std::max(0, sg.RowCount() - hdr));
    t->setColumnCount(sg.ColCount());
    QStringList titles;
    for (int col = 0; col < sg.ColCount(); ++col) titles << (hdr ? Q(sg.Cells(col, 0)) : QString());
    // Labels go only to columns that already exist, so the column count has to be set before this.
    if (hdr) t->setHorizontalHeaderLabels(titles);
    for (int col = 0; col < sg.ColCount(); ++col) {
        if (t->columnWidth(col) != sg.ColWidths(col)) t->setColumnWidth(col, sg.ColWidths(col));
        for (int row = hdr; row < sg.RowCount(); ++row) {
            QTableWidgetItem* item = t->item(row - hdr, col);
            // A table cell has no item until one is set. The table owns the item, and later passes
            // reuse it.
            if (!item) t->setItem(row - hdr, col, item = new QTableWidgetItem);
            item->setText(Q(sg.Cells(col, row)));
            const bool fixed = row < sg.FixedRows() || col < sg.FixedCols();
            // With the current cell at row 3, column 2, row selection lights every non-fixed cell
            // of row 3; without it only that one cell is lit.
            const bool lit = !fixed && row == sg.Row() && (sg.RowSelect() || col == sg.Col());
            item->setBackground(fixed ? pal.button() : lit ? pal.highlight() : pal.base());
            item->setForeground(fixed ? pal.buttonText() : lit ? pal.highlightedText() : pal.text());
        }
    }
    // When the current row is the header row or lies past the last one there is nothing to scroll
    // to. The column is clamped, so a current column of -1 scrolls to column 0.
    if (sg.Row() >= hdr && sg.Row() - hdr < t->rowCount())
        t->scrollTo(t->model()->index(sg.Row() - hdr, std::clamp(sg.Col(), 0, std::max(0, sg.ColCount() - 1))));
}

}  // namespace

// ---- the bindings ----------------------------------------------------------------------
//
// One binding per control class, in one table keyed by the class. A control is
// looked up by its exact class. Only two classes are open, because code outside
// the model derives from them and the subclass shows exactly as its base: Form
// (every window) and CustomEdit (edits that only change what is typed and what is
// painted, such as the numeric edit; the model's own edit bases, ValueEdit and the
// like, show so too when made). A subclass takes its open base's binding only when
// that base is the one bound class it derives from; any other class without a
// binding of its own (a subclass of Button, a bare WinControl) is an error naming
// the class: a control the screen does not know is never drawn as something else.

namespace {

// __cxa_demangle returns memory from malloc, hence free as the deleter. If it fails, the raw type
// name is returned, so an error message still names something.
std::string Demangled(const std::type_info& t) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(t.name());
}

// A binding written against the class's own type and its widget's type.
template <class T, class W>
Binding Kind(std::function<W*(T&)> create, std::function<void(T&, W*)> sync, std::function<void(T&, W*)> connect = {}) {
    // Turns typed callbacks into the untyped ones the renderer stores. The static_casts are not
    // checked: they hold only if the control really is a T and the widget came from this binding's
    // own create. A binding written for a base class can therefore be registered for the classes
    // derived from it.
    Binding b;
    b.create = [create](ui::Control& c) -> QWidget* { return create(static_cast<T&>(c)); };
    // An empty function leaves the member empty too. Wrapping it would hide that, and the call
    // would throw std::bad_function_call.
    if (sync) b.sync = [sync](ui::Control& c, QWidget* w) { sync(static_cast<T&>(c), static_cast<W*>(w)); };
    if (connect) b.connect = [connect](ui::Control& c, QWidget* w) { connect(static_cast<T&>(c), static_cast<W*>(w)); };
    return b;
}

template <class W>
std::function<W*(ui::Control&)> Plain() {
    return [](ui::Control&) { return new W; };
}

// ---- model -> widget, per kind of widget ----

QLineEdit* NewLineEdit() {
    auto* e = new QLineEdit;
    // Text dragged in or out would change the widget without passing through the model.
    e->setDragEnabled(false);
    e->setAcceptDrops(false);
    return e;
}

void SyncLineEdit(ui::CustomEdit& edit, QLineEdit* le) {
    // The text shown is PaintText, while the caret and selection below are positions in Text.
    const QString text = Q(edit.PaintText());
    // setText moves the caret to the end and drops the selection and the undo history, so an
    // unchanged text is left alone.
    if (le->text() != text) le->setText(text);
    le->setReadOnly(edit.ReadOnly());
    le->setAlignment(EditAlignment(edit));
    if (edit.PasswordChar()) le->setEchoMode(QLineEdit::Password);
    // Positions are counted differently in the model and in Qt, and the difference depends on the
    // text before them. A length cannot be converted alone, so the end is converted and the start
    // subtracted.
    const int start = ModelToQtPos(edit.Text(), edit.SelStart());
    const int len = ModelToQtPos(edit.Text(), edit.SelStart() + edit.SelLength()) - start;
    // The same range keeps its direction (where Shift+arrows go on from).
    const int ws = le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
    const int wl = le->hasSelectedText() ? int(le->selectedText().size()) : 0;
    // setSelection puts the caret at the end of the range. A selection made backwards from 5 to 2
    // has start 2 and length 3; setting it again would move the caret from 2 to 5, and Shift+Left
    // would then shrink it instead of extending it.
    if (ws == start && wl == len) return;
    if (len > 0) le->setSelection(start, len);
    else le->setCursorPosition(start);
}

void SyncEditButton(ui::ButtonEdit& edit, QLineEdit* le) {
    // The action exists only in a line created with the "button" role; any other line is left as
    // it is.
    if (auto* a = le->findChild<QAction*>(QStringLiteral("button"))) {
        a->setVisible(edit.ButtonVisible());
        a->setEnabled(edit.ButtonEnabled());
    }
}

void SyncMemo(ui::Memo& memo, QPlainTextEdit* t) {
    const QString text = ModelToQtText(memo.Text());
    // Compared first because setPlainText resets the caret and the undo history even when the text
    // is the same.
    if (t->toPlainText() != text) t->setPlainText(text);
    t->setReadOnly(memo.ReadOnly());
    QTextCursor cur = t->textCursor();
    const int start = ModelToQtPos(memo.Text(), memo.SelStart());
    const int end = ModelToQtPos(memo.Text(), memo.SelStart() + memo.SelLength());
    // The first call places both ends at start and the second moves only the caret, which makes
    // the selection. With equal positions it is a plain caret.
    cur.setPosition(start);
    cur.setPosition(end, QTextCursor::KeepAnchor);
    t->setTextCursor(cur);
}

void SyncRichEdit(ui::RichEdit& rich, QTextEdit* t) {
    // There are two ways to show the text: without log lines it is plain text, set only when it
    // differs; with them the whole document is built again as HTML on each pass.
    if (rich.LogLines().empty()) {
        if (t->toPlainText() != ModelToQtText(rich.Text())) t->setPlainText(ModelToQtText(rich.Text()));
        return;
    }
    QString html;
    for (const ui::RichEdit::Line& line : rich.LogLines()) {
        // Escaping comes before the tags are added, so a line such as a<b shows as written while
        // the tags below still work. The styles are bits and nest: bold with underline gives
        // <u><b>a&lt;b</b></u>.
        QString s = Q(line.text).toHtmlEscaped();
        if (line.style & ui::fsBold) s = "<b>" + s + "</b>";
        if (line.style & ui::fsItalic) s = "<i>" + s + "</i>";
        if (line.style & ui::fsUnderline) s = "<u>" + s + "</u>";
        if (line.style & ui::fsStrikeOut) s = "<s>" + s + "</s>";
        QColor q;
        // If ToQColor returns false, the line keeps the widget's default text colour.
        if (ToQColor(line.color, q)) s = "<span style=\"color:" + q.name() + "\">" + s + "</span>";
        html += s + "<br>";
    }
    // A log's columns are laid out with blanks: keep every one.
    t->setHtml("<div style=\"white-space:pre\">" + html + "</div>");
    t->moveCursor(QTextCursor::End);  // a log shows its last line
}

void SyncComboBox(ui::ComboBox& combo, QComboBox* cb) {
    const bool editable =
        combo.Style() == ui::TComboBoxStyle::csDropDown || combo.Style() == ui::TComboBoxStyle::csSimple;
    // Switching to editable creates a new line edit inside the combo, so drag and context menu are
    // turned off again each time that happens.
    if (cb->isEditable() != editable) {
        cb->setEditable(editable);
        if (editable) {
            cb->lineEdit()->setDragEnabled(false);
            cb->lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
        }
    }
    const QStringList items = ToQStrings(combo.Items());
    // Items are compared in order, and the list is refilled only on a difference. A refill loses
    // the current index, which is set again below.
    bool same = cb->count() == items.size();
    for (int i = 0; same && i < items.size(); ++i) same = cb->itemText(i) == items[i];
    if (!same) {
        cb->clear();
        cb->addItems(items);
    }
    // Single items can be disabled only through the standard item model, which is what a QComboBox
    // uses by default. With another model this step is skipped.
    if (auto* model = qobject_cast<QStandardItemModel*>(cb->model()))
        for (int i = 0; i < model->rowCount(); ++i)
            if (QStandardItem* item = model->item(i)) item->setEnabled(combo.ItemEnabled(i));
    // An index of -1 shows no item. The combo's connection listens to activated, which Qt emits
    // only for the user's choice, so this call does not come back as an action.
    cb->setCurrentIndex(combo.ItemIndex());
    // Has to follow the index, because setCurrentIndex replaces the text of an editable combo with
    // the item's text.
    if (editable && cb->currentText() != Q(combo.Text())) cb->setEditText(Q(combo.Text()));
}

void SyncLookupCombo(ui::DBLookupComboBox& lookup, LookupCombo* cb) {
    cb->Refill();
    // A combo box has no read-only state of its own, so a read-only lookup is shown disabled.
    cb->setEnabled(lookup.Enabled() && !lookup.ReadOnly());
}

// Builds an empty box. SyncRadioGroup fills it and relies on two things made here: the group named
// "items" and the grid layout installed on the box.
QGroupBox* NewRadioGroup() {
    auto* box = new QGroupBox;
    auto* group = new QButtonGroup(box);
    group->setObjectName(QStringLiteral("items"));
    group->setExclusive(false);  // the model decides which one is checked
    new QGridLayout(box);
    return box;
}

void SyncRadioGroup(ui::RadioGroup& rg, QGroupBox* box) {
    box->setTitle(Q(rg.Caption()));
    auto* group = box->findChild<QButtonGroup*>(QStringLiteral("items"), Qt::FindDirectChildrenOnly);
    auto* grid = static_cast<QGridLayout*>(box->layout());
    const QStringList items = ToQStrings(rg.Items());
    QList<QAbstractButton*> buttons = group->buttons();
    bool same = buttons.size() == items.size();
    for (int i = 0; same && i < items.size(); ++i) same = buttons[i]->text() == items[i];
    if (!same) {
        // The loop runs over a copy of the list, so removing buttons from the group does not
        // disturb it.
        for (QAbstractButton* b : buttons) {
            group->removeButton(b);
            delete b;
        }
        const int cols = std::max(1, rg.Columns());
        // Rows are rounded up and columns are filled from top to bottom. Five items in 2 columns
        // give (5 + 1) / 2 = 3 rows: items 0 to 2 go in the first column, and item 3 lands at row
        // 0, column 1.
        const int rows = int((items.size() + cols - 1) / cols);
        for (int i = 0; i < items.size(); ++i) {
            auto* b = new QRadioButton(items[i], box);
            // Qt makes radio buttons with the same parent exclusive by default. With that on, the
            // checked button could not be cleared for an ItemIndex of -1.
            b->setAutoExclusive(false);
            // The id is the item's index. The check below and the click handler both count on it.
            group->addButton(b, i);
            grid->addWidget(b, i % std::max(1, rows), i / std::max(1, rows));
        }
    }
    // Asks the group again, because the list taken earlier may hold buttons that were just
    // deleted.
    for (QAbstractButton* b : group->buttons()) {
        b->setChecked(group->id(b) == rg.ItemIndex());
        b->setEnabled(!rg.ReadOnly());
    }
}

void SyncListBox(ui::ListBox& list, QListWidget* lw) {
    const QStringList items = ToQStrings(list.Items());
    bool same = lw->count() == items.size();
    for (int i = 0; same && i < items.size(); ++i) same = lw->item(i)->text() == items[i];
    if (!same) {
        lw->clear();
        lw->addItems(items);
    }
    lw->setSelectionMode(list.MultiSelect() ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    for (int i = 0; i < lw->count(); ++i) lw->item(i)->setSelected(list.Selected(i));
    // NoUpdate moves the current row without touching the selection set in the loop above.
    lw->setCurrentRow(list.ItemIndex(), QItemSelectionModel::NoUpdate);
}

QPushButton* NewPushButton() {
    auto* b = new QPushButton;
    b->setAutoDefault(false);  // Enter belongs to the model
    return b;
}

// Buttons keep the & accelerator.
void SyncButtonText(ui::Control& c, QAbstractButton* b) { b->setText(Q(c.Caption())); }

void SyncCheckBox(ui::CheckBox& cb, QCheckBox* q) {
    SyncButtonText(cb, q);
    q->setTristate(cb.AllowGrayed());
    // Setting the state from code does not emit clicked, the signal the click handler listens to,
    // so a sync does not run the model's Click.
    q->setCheckState(cb.State() == ui::TCheckBoxState::cbChecked  ? Qt::Checked
                     : cb.State() == ui::TCheckBoxState::cbGrayed ? Qt::PartiallyChecked
                                                                  : Qt::Unchecked);
}

QRadioButton* NewRadioButton() {
    auto* r = new QRadioButton;
    // Otherwise Qt would uncheck the neighbouring buttons under the same parent on its own. Here
    // each button shows the Checked of its own control.
    r->setAutoExclusive(false);
    return r;
}

void SyncRadioButton(ui::RadioButton& rb, QRadioButton* b) {
    SyncButtonText(rb, b);
    b->setChecked(rb.Checked());
}

QToolButton* NewToolButton() {
    auto* b = new QToolButton;
    b->setFocusPolicy(Qt::NoFocus);  // they never take the focus
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

void SyncSpeedButton(ui::SpeedButton& sb, QToolButton* b) {
    SyncButtonText(sb, b);
    // Qt ignores setChecked on a button that is not checkable, so this comes first. A button with
    // GroupIndex 0 becomes checkable only while it is Down, just to be drawn pressed.
    b->setCheckable(sb.GroupIndex() != 0 || sb.Down());
    b->setChecked(sb.Down());
    b->setAutoRaise(sb.Flat());  // a flat button shows its frame only under the mouse
}

void SyncToolButton(ui::ToolButton& tb, QToolButton* b) {
    SyncButtonText(tb, b);
    // Down is visible only for the check style, since setChecked has no effect on the others.
    b->setCheckable(tb.Style() == ui::TToolButtonStyle::tbsCheck);
    b->setChecked(tb.Down());
    // The parent need not be a tool bar. Without one the button is drawn flat.
    auto* bar = dynamic_cast<ui::ToolBar*>(tb.Parent());
    b->setAutoRaise(!bar || bar->Flat());
    // Runs after SyncButtonText, which would otherwise put the caption back on a separator or
    // divider.
    if (tb.Style() == ui::TToolButtonStyle::tbsSeparator || tb.Style() == ui::TToolButtonStyle::tbsDivider)
        b->setText({});
}

QLabel* NewPanel() {
    auto* l = new QLabel;
    l->setAlignment(Qt::AlignCenter);
    return l;
}

void SyncPanel(ui::Panel& p, QLabel* l) {
    // A QLabel without a buddy draws the & as a character, so the mark is removed here.
    l->setText(StripAccel(Q(p.Caption())));
    l->setAlignment(ToQtAlign(p.Alignment()));
    switch (p.BevelOuter()) {
        case ui::Panel::TBevelCut::bvRaised: l->setFrameStyle(QFrame::Panel | QFrame::Raised); break;
        case ui::Panel::TBevelCut::bvLowered: l->setFrameStyle(QFrame::Panel | QFrame::Sunken); break;
        default: l->setFrameStyle(QFrame::NoFrame); break;
    }
}

QFrame* NewToolBar() {
    auto* f = new QFrame;
    // Without this a child widget does not paint its own background and the palette colour set
    // below would not be seen.
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    p.setColor(QPalette::Window, Qt::white);
    f->setPalette(p);
    return f;
}

QFrame* NewFrame(int style) {
    auto* f = new QFrame;
    f->setFrameStyle(style);
    return f;
}

// The classic shape: its brush inside a one-pixel black pen.
QFrame* NewShape() {
    auto* f = NewFrame(QFrame::Box | QFrame::Plain);
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    // A plain box frame draws its line in the WindowText colour, which makes the palette entry the
    // pen.
    p.setColor(QPalette::WindowText, Qt::black);
    f->setPalette(p);
    return f;
}

void SyncShape(ui::Shape& shape, QFrame* w) {
    QColor q;
    // When ToQColor returns false, the previous background stays.
    if (ToQColor(shape.BrushColor(), q)) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, q);
        w->setPalette(p);
    }
}

void SyncImage(ui::Image& img, QLabel* l) {
    // A picture read from the database comes as its own bytes; anything else is a path.
    const std::string& p = img.Picture();
    // rfind with position 0 can match only at the start, so each test means "begins with". The
    // first bytes alone decide between data and path.
    const bool bytes = p.rfind("\x89PNG", 0) == 0 || p.rfind("\xFF\xD8", 0) == 0 || p.rfind("BM", 0) == 0 ||
                       p.rfind("GIF8", 0) == 0;
    QPixmap pix;
    if (bytes)
        pix.loadFromData(reinterpret_cast<const uchar*>(p.data()), static_cast<uint>(p.size()));
    else
        pix.load(Q(p));
    l->setScaledContents(img.Stretch());
    // After a failed load the pixmap is null, so the label goes blank and does not keep the
    // previous picture.
    l->setPixmap(pix);
}

void SyncProgressBar(ui::ProgressBar& pb, QProgressBar* q) {
    // A maximum below the minimum is raised to it: 10 and 5 give the range 10 to 10. The same
    // limit is used below because std::clamp requires low <= high, and QProgressBar ignores a
    // value outside its range.
    q->setRange(pb.Min(), std::max(pb.Min(), pb.Max()));
    q->setValue(std::clamp(pb.Position(), pb.Min(), std::max(pb.Min(), pb.Max())));
}

// The table only displays. Editing and its own selection are off because SyncStringGrid paints the
// current cell and the press handler reports clicks to the model.
QTableWidget* NewStringGrid() {
    auto* t = new QTableWidget;
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setWordWrap(false);
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 6);
    t->horizontalHeader()->setHighlightSections(false);
    t->horizontalHeader()->setSectionsClickable(false);
    t->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return t;
}

}  // namespace

template <class T>
void QtRenderer::Bind(Binding b, bool open) {
    // Each class gets its own copy of the binding, so the name, the open mark and the type test
    // filled in here belong to T even when several classes share one definition.
    b.className = Demangled(typeid(T));
    b.open = open;
    b.isA = [](const ui::Control& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    // Only a class with a callable Field() gets this member. For the rest it stays empty, and
    // CreateControlGrid reads that as no field.
    if constexpr (requires(T & t) { t.Field(); })
        b.field = [](ui::Control& c) -> db::Field* { return static_cast<T&>(c).Field(); };
    // emplace does not replace an entry: a class bound twice keeps its first binding, and debug
    // builds stop at the assertion. In a release build the assertion vanishes and leaves the
    // variable otherwise unused.
    const bool added = bindings_.emplace(std::type_index(typeid(T)), std::move(b)).second;
    Q_ASSERT(added);
    (void)added;
}

// Binds several classes to copies of one definition. None of them is open, because Bind is called
// without that argument.
template <class... T>
void QtRenderer::BindEach(const Binding& binding) {
    (Bind<T>(binding), ...);
}

// Fills the table that BindingFor reads, so it must run before the first control is looked up. The
// callbacks keep the renderer and the control by reference, so both must outlive the widget. The
// Qt connections use a widget as their context and end with it.
void QtRenderer::RegisterBindings() {
    using namespace ui;
    // Windows and pages.
    Bind<Form>(Kind<Form, FormWindow>([this](Form& f) { return new FormWindow(*this, f); },
                                      [](Form& f, FormWindow* w) { w->setWindowTitle(Q(f.Caption())); }),
               true);
    Bind<TabSheet>(Kind<TabSheet, QWidget>(Plain<QWidget>(), [this](TabSheet& s, QWidget* w) { SyncTabSheet(s, w); }));
    Bind<PageControl>(Kind<PageControl, QTabWidget>(
        [](PageControl&) { return new QTabWidget; }, [this](PageControl& p, QTabWidget* t) { SyncPageControl(p, t); },
        [this](PageControl& p, QTabWidget* t) { ConnectPageControl(p, t); }));

    // Containers and decoration.
    Bind<Panel>(Kind<Panel, QLabel>([](Panel&) { return NewPanel(); }, SyncPanel));
    Bind<GroupBox>(Kind<GroupBox, QGroupBox>([](GroupBox&) { return new QGroupBox; },
                                             [](GroupBox& g, QGroupBox* w) { w->setTitle(Q(g.Caption())); }));
    Bind<ScrollBox>(
        Kind<ScrollBox, QFrame>([](ScrollBox&) { return NewFrame(QFrame::StyledPanel | QFrame::Sunken); }, {}));
    Bind<ToolBar>(Kind<ToolBar, QFrame>([](ToolBar&) { return NewToolBar(); }, {}));
    Bind<Bevel>(Kind<Bevel, QFrame>([](Bevel&) { return NewFrame(QFrame::Box | QFrame::Sunken); }, {}));
    Binding shape = Kind<Shape, QFrame>([](Shape&) { return NewShape(); }, SyncShape);
    shape.color = shape.sync;  // the brush is the shape's colour
    Bind<Shape>(shape);
    Bind<Image>(Kind<Image, QLabel>([](Image&) { return new QLabel; }, SyncImage));
    const Binding label =
        Kind<Label, QLabel>([](Label&) { return new QLabel; }, [this](Label& l, QLabel* w) { SyncLabel(l, w); });
    BindEach<Label, DBText>(label);
    Bind<ProgressBar>(Kind<ProgressBar, QProgressBar>([](ProgressBar&) { return new QProgressBar; }, SyncProgressBar));

    // Edits: the buttons of the value editors sit inside the line, as in the classic editors.
    auto connectLine = [this](CustomEdit& e, QLineEdit* le) { ConnectLineEdit(e, le); };
    const Binding line =
        Kind<CustomEdit, QLineEdit>([](CustomEdit&) { return NewLineEdit(); }, SyncLineEdit, connectLine);
    // Open, so an outside subclass of CustomEdit shows as a plain line. The classes bound next are
    // not open: a subclass of Edit matches both Edit and CustomEdit, and BindingFor refuses it.
    Bind<CustomEdit>(line, true);
    BindEach<Edit, MaskEdit, DBEdit, CurrencyEdit, CxCurrencyEdit, CxCalcEdit, CxDBCurrencyEdit, CxDBCalcEdit>(line);
    Bind<ButtonEdit>(Kind<ButtonEdit, QLineEdit>(
        [](ButtonEdit&) {
            // The action has to exist when the line is connected, because ConnectLineEdit looks
            // for "button" once, at that moment.
            QLineEdit* e = NewLineEdit();
            AddEditButton(e, QStringLiteral("..."), "button");
            return e;
        },
        [](ButtonEdit& e, QLineEdit* le) {
            SyncLineEdit(e, le);
            SyncEditButton(e, le);
        },
        connectLine));
    Bind<DBButtonEdit>(Kind<DBButtonEdit, QLineEdit>(
        [](DBButtonEdit&) {
            QLineEdit* e = NewLineEdit();
            AddEditButton(e, QStringLiteral("..."), "button");
            return e;
        },
        SyncLineEdit, connectLine));
    const Binding date = Kind<CustomDateEdit, QLineEdit>(
        [](CustomDateEdit&) {
            QLineEdit* e = NewLineEdit();
            AddEditButton(e, QStringLiteral("\u25BE"), "calendar");
            return e;
        },
        SyncLineEdit,
        [this](CustomDateEdit& d, QLineEdit* le) {
            // This finds no action named "button" here, so it connects only the caret and the
            // selection. The calendar action is connected separately below.
            ConnectLineEdit(d, le);
            if (auto* a = le->findChild<QAction*>(QStringLiteral("calendar")))
                QObject::connect(a, &QAction::triggered, le, [this, le, &d] { ShowCalendar(d, le); });
        });
    BindEach<DateEdit, CxDateEdit, CxTimeEdit, DateTimePicker, DBDateEdit, CxDBDateEdit, CxDBTimeEdit>(date);
    const Binding spin = Kind<SpinEdit, QLineEdit>(
        [](SpinEdit&) {
            QLineEdit* e = NewLineEdit();
            AddEditButton(e, QStringLiteral("\u25B4"), "up");
            AddEditButton(e, QStringLiteral("\u25BE"), "down");
            return e;
        },
        SyncLineEdit,
        [this](SpinEdit& s, QLineEdit* le) {
            ConnectLineEdit(s, le);
            for (const char* role : {"up", "down"})
                if (auto* a = le->findChild<QAction*>(QLatin1String(role))) {
                    // The first letter of the role decides the direction: "up" gives true and
                    // "down" gives false.
                    const bool up = role[0] == 'u';
                    QObject::connect(a, &QAction::triggered, le, [this, le, &s, up] {
                        Act(s, le, [&] {
                            // An arrow takes the focus first, as a click in the line would. If the
                            // focus is refused, for example because another edit holds on to its
                            // text, the value does not step.
                            if (s.CanFocus() && !s.Focused() && !ui::input::Focus(s)) return;
                            ui::input::Run(&s, [&] { s.UserStep(up); });
                        });
                    });
                }
        });
    BindEach<SpinEdit, CxSpinEdit, CxDBSpinEdit>(spin);
    const Binding memo = Kind<Memo, QPlainTextEdit>([](Memo&) { return new QPlainTextEdit; }, SyncMemo,
                                                    [this](Memo& m, QPlainTextEdit* t) { ConnectMemo(m, t); });
    BindEach<Memo, DBMemo>(memo);
    Bind<RichEdit>(Kind<RichEdit, QTextEdit>(
        [](RichEdit&) {
            auto* t = new QTextEdit;
            // The binding has no connect part, so nothing the user does in this widget goes back
            // to the model. Read-only keeps the two from drifting apart.
            t->setReadOnly(true);
            return t;
        },
        SyncRichEdit));

    // Lists.
    const Binding combo = Kind<ComboBox, QComboBox>(
        [](ComboBox&) {
            auto* cb = new QComboBox;
            // Otherwise Enter in an editable combo would add the typed text as an item, though the
            // list belongs to the model.
            cb->setInsertPolicy(QComboBox::NoInsert);
            return cb;
        },
        SyncComboBox,
        [this](ComboBox& c, QComboBox* cb) {
            // activated is emitted for the user's choice, even when the same item is chosen again,
            // and not for an index set by SyncComboBox.
            QObject::connect(cb, &QComboBox::activated, cb,
                             [this, &c, cb](int i) { Act(c, cb, [&] { ui::input::SelectItem(c, i); }); });
        });
    BindEach<ComboBox, DBComboBox>(combo);
    Bind<DBLookupComboBox>(
        Kind<DBLookupComboBox, LookupCombo>([](DBLookupComboBox& l) { return new LookupCombo(l); }, SyncLookupCombo,
                                            [this](DBLookupComboBox& l, LookupCombo* cb) {
                                                QObject::connect(cb, &QComboBox::activated, cb, [this, &l, cb](int i) {
                                                    Act(l, cb, [&] { ui::input::Run(&l, [&] { l.UserSelect(i); }); });
                                                });
                                            }));
    const Binding radioGroup = Kind<RadioGroup, QGroupBox>(
        [](RadioGroup&) { return NewRadioGroup(); }, SyncRadioGroup,
        [this](RadioGroup& rg, QGroupBox* box) {
            auto* group = box->findChild<QButtonGroup*>(QStringLiteral("items"), Qt::FindDirectChildrenOnly);
            // The connection is on the group and not on the buttons, so it survives when
            // SyncRadioGroup replaces them.
            QObject::connect(group, &QButtonGroup::idClicked, box,
                             [this, &rg, box](int id) { Act(rg, box, [&] { ui::input::SelectItem(rg, id); }); });
        });
    BindEach<RadioGroup, DBRadioGroup>(radioGroup);
    const Binding list = Kind<ListBox, QListWidget>(
        [](ListBox&) { return new QListWidget; }, SyncListBox,
        [this](ListBox& l, QListWidget* lw) {
            // By the time clicked arrives, the widget has already changed its own selection. The
            // resync in Act replaces it with what the model decided.
            QObject::connect(lw, &QListWidget::clicked, lw, [this, &l, lw](const QModelIndex& i) {
                Act(l, lw, [&] { ui::input::SelectItem(l, i.row()); });
            });
        });
    BindEach<ListBox, DBListBox>(list);

    // Buttons: a click is the model's Click.
    auto click = [this](Control& c, QAbstractButton* b) {
        // Serves every kind of button. A check box has already toggled itself when clicked
        // arrives, so if the model keeps its old state, the resync in Act puts the tick back.
        QObject::connect(b, &QAbstractButton::clicked, b, [this, &c, b] { Act(c, b, [&] { ui::input::Click(c); }); });
    };
    const Binding push = Kind<Button, QPushButton>([](Button&) { return NewPushButton(); },
                                                   [](Button& c, QPushButton* b) { SyncButtonText(c, b); }, click);
    BindEach<Button, BitBtn>(push);
    const Binding check = Kind<CheckBox, QCheckBox>([](CheckBox&) { return new QCheckBox; }, SyncCheckBox, click);
    BindEach<CheckBox, DBCheckBox>(check);
    Bind<RadioButton>(
        Kind<RadioButton, QRadioButton>([](RadioButton&) { return NewRadioButton(); }, SyncRadioButton, click));
    Bind<SpeedButton>(
        Kind<SpeedButton, QToolButton>([](SpeedButton&) { return NewToolButton(); }, SyncSpeedButton, click));
    Bind<ToolButton>(Kind<ToolButton, QToolButton>([](ToolButton&) { return NewToolButton(); }, SyncToolButton, click));

    // Grids and the report viewer have widgets of their own.
    const Binding grid = Kind<DBGrid, GridWidget>([](DBGrid& g) { return new GridWidget(g); },
                                                  [](DBGrid&, GridWidget* w) { w->Sync(Prop::Selection); });
    BindEach<DBGrid, GridTableView, GridBandedTableView>(grid);
    Bind<StringGrid>(Kind<StringGrid, QTableWidget>(
        [](StringGrid&) { return NewStringGrid(); }, SyncStringGrid,
        [this](StringGrid& sg, QTableWidget* t) {
            // A click on a cell makes it (and its row) the current one, then OnClick.
            QObject::connect(t, &QTableWidget::cellPressed, t, [this, &sg, t](int row, int col) {
                // Turns the table row back into the model's row: under a header, table row 0 is
                // grid row 1. It must use the same offset as SyncStringGrid.
                const int r = row + StringGridHeaderRows(sg);
                // A press on a fixed cell changes nothing and raises no click.
                if (r < sg.FixedRows() || col < sg.FixedCols()) return;
                Act(sg, t, [&] {
                    ui::input::Run(&sg, [&] {
                        // Column and row are both set before Click, so its handler sees the new
                        // cell.
                        sg.SetCol(col);
                        sg.SetRow(r);
                        sg.Click();
                    });
                });
            });
        }));
    Bind<ReportViewer>(Kind<ReportViewer, ReportView>([](ReportViewer& v) { return new ReportView(v); },
                                                      [](ReportViewer&, ReportView* w) { w->Sync(); }));

    // The data navigator and the control grid.
    Binding navigator = Kind<DBNavigator, NavigatorWidget>(
        [](DBNavigator& n) { return new NavigatorWidget(n); }, [](DBNavigator&, NavigatorWidget* w) { w->Sync(); },
        [this](DBNavigator& n, NavigatorWidget* w) {
            // The navigator reports through a function member and not a Qt signal. The function
            // lives in the widget itself, so the captured pointer is valid whenever it is called.
            w->OnClick = [this, &n, w](TNavigateBtn b) {
                Act(n, w, [&] { ui::input::Run(&n, [&] { n.BtnClick(b); }); });
            };
        });
    // The dataset's state and position reach it as a change of Enabled.
    navigator.enable = [](Control& c, QWidget* w) {
        // A binding with its own enable has to set the enabled state itself before it refreshes
        // the buttons.
        w->setEnabled(c.Enabled());
        static_cast<NavigatorWidget*>(w)->Sync();
    };
    Bind<DBNavigator>(navigator);
    Binding ctrlGrid = Kind<DBCtrlGrid, ControlGridWidget>(
        [this](DBCtrlGrid& g) { return static_cast<ControlGridWidget*>(CreateControlGrid(g)); },
        [](DBCtrlGrid&, ControlGridWidget* w) { w->Sync(); },
        [this](DBCtrlGrid& g, ControlGridWidget* w) {
            w->OnPanelClick = [this, &g, w](int panel) {
                Act(g, w, [&] { ui::input::Run(&g, [&] { g.UserClickPanel(panel); }); });
            };
            w->OnScroll = [this, &g, w](int record) {
                Act(g, w, [&] { ui::input::Run(&g, [&] { g.UserScrollTo(record); }); });
            };
        });
    // Child controls are placed inside this inner widget and not directly in the grid's own;
    // HostFor hands it out.
    ctrlGrid.childHost = [](QWidget* w) { return static_cast<ControlGridWidget*>(w)->Host(); };
    Bind<DBCtrlGrid>(ctrlGrid);
}

// Looks up the exact class and returns null when it has no entry. Base classes are tried only in
// BindingFor.
const Binding* QtRenderer::FindBinding(std::type_index cls) const {
    auto it = bindings_.find(cls);
    return it == bindings_.end() ? nullptr : &it->second;
}

std::vector<std::type_index> QtRenderer::BoundClasses() const {
    std::vector<std::type_index> out;
    for (const auto& [cls, b] : bindings_) out.push_back(cls);
    return out;
}

const Binding& QtRenderer::BindingFor(const ui::Control& c) const {
    // typeid on a reference gives the class the object was made as, not Control.
    const std::type_index cls(typeid(c));
    if (const Binding* own = FindBinding(cls)) return *own;
    // Classes resolved through a base are remembered here as pointers into bindings_, so an entry
    // must not be removed from that table once it has been used.
    if (auto it = resolved_.find(cls); it != resolved_.end()) return *it->second;
    // A class made outside the model: it shows as its base only when that base is
    // open and is the one bound class it derives from.
    const Binding* base = nullptr;
    // Every match is counted and not just the first. A direct subclass of Form matches Form alone
    // and is accepted, while a subclass of Button matches one class that is not open and is
    // refused.
    int bound = 0;
    for (const auto& [k, b] : bindings_)
        if (b.isA(c)) {
            ++bound;
            base = &b;
        }
    if (bound == 1 && base->open) return *resolved_.emplace(cls, base).first->second;
    std::string why = bound == 0   ? "it derives from no bound class"
                      : bound == 1 ? "its base " + base->className + " does not render its subclasses"
                                   : "it derives from a bound class other than an open one";
    // Gives both names, since a subclass that does not override ClassName would otherwise appear
    // under its base's name.
    throw core::Exception("The Qt renderer has no binding for " + std::string(c.ClassName()) + " (" +
                          Demangled(typeid(c)) + "): " + why);
}

// Gives the widget that the container's children go into, or null when the container has no
// widget. A class without a binding makes BindingFor throw.
QWidget* QtRenderer::HostFor(const ui::Control& container) const {
    QWidget* w = WidgetFor(container);
    if (!w) return nullptr;
    const Binding& b = BindingFor(container);
    return b.childHost ? b.childHost(w) : w;
}

// The grid widget receives two lookups in place of the renderer itself: one from a control to its
// field, null for a control without one, and one from a control to its widget.
QWidget* QtRenderer::CreateControlGrid(ui::DBCtrlGrid& g) {
    return new ControlGridWidget(
        g,
        [this](ui::Control& c) -> db::Field* {
            const Binding& b = BindingFor(c);
            return b.field ? b.field(c) : nullptr;
        },
        [this](const ui::Control& c) { return WidgetFor(c); });
}

void QtRenderer::SyncTabSheet(ui::TabSheet& sheet, QWidget* w) {
    // QTabWidget keeps its pages in an inner stacked widget, so the tabs are the page's
    // grandparent. A page not yet inserted has no such grandparent, and its caption and visibility
    // wait for a later sync.
    if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr)) {
        int i = tabs->indexOf(w);
        if (i >= 0) {
            tabs->setTabText(i, Q(sheet.Caption()));
            tabs->setTabVisible(i, sheet.TabVisible());
        }
    }
}

void QtRenderer::SyncPageControl(ui::PageControl& pc, QTabWidget* tabs) {
    // Nothing changes when there is no active page or the page has no widget yet.
    if (ui::TabSheet* a = pc.ActivePage())
        if (QWidget* aw = WidgetFor(*a)) tabs->setCurrentWidget(aw);
}

// The pair is replaced before the single carriage return, so "a\r\nb" gives one line break; in the
// opposite order it would give two.
void QtRenderer::SyncLabel(ui::Label& label, QLabel* l) {
    // A carriage return alone breaks the line too, as the classic labels draw it.
    const QString caption = Q(label.Caption())
                                .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // With a buddy, the & in the caption makes Alt plus the letter move the focus there. Without
    // one, Qt would draw the mark, so it is stripped.
    QWidget* buddy = label.FocusControl() ? WidgetFor(*label.FocusControl()) : nullptr;
    l->setBuddy(buddy);
    l->setText(buddy ? caption : StripAccel(caption));
    l->setWordWrap(label.WordWrap());
    l->setAlignment(label.Alignment() == ui::TAlignment::taRightJustify ? Qt::AlignRight | Qt::AlignTop
                    : label.Alignment() == ui::TAlignment::taCenter     ? Qt::AlignHCenter | Qt::AlignTop
                                                                        : Qt::AlignLeft | Qt::AlignTop);
}

// ---- widgets -> model ---------------------------------------------------------------------

// Every user action goes to the model, then the widget is set from the model.
void QtRenderer::Act(ui::Control& c, QWidget* w, const std::function<void()>& action) {
    // While the renderer is setting widgets from the model, their signals are echoes and not user
    // actions.
    if (syncing_) return;
    // The action may close the window and destroy both the control and its widget. The pointer
    // turns null when the widget dies, and c is used again only if the widget is alive and still
    // registered in owners_.
    QPointer<QWidget> alive(w);
    Guard(&c, action);
    if (alive && owners_.count(alive.data())) Resync(&c);
}

void QtRenderer::ConnectPageControl(ui::PageControl& pc, QTabWidget* tabs) {
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [this, &pc, tabs](int i) {
        if (syncing_) return;
        // When the last tab goes away the index is -1, the page is null, and the handler returns
        // without selecting anything.
        QWidget* page = tabs->widget(i);
        auto* sheet = dynamic_cast<ui::TabSheet*>(page ? ControlFor(page) : nullptr);
        if (!sheet) return;
        // If the model stays on another page, the resync in Act brings the tabs back to its active
        // page.
        Act(pc, tabs, [&] { ui::input::SelectPage(pc, *sheet); });
    });
}

// The caret and the selection the user makes in the widget go into the model.
void QtRenderer::ConnectMemo(ui::Memo& memo, QPlainTextEdit* t) {
    t->setContextMenuPolicy(Qt::NoContextMenu);
    QObject::connect(t, &QPlainTextEdit::cursorPositionChanged, t, [this, &memo, t] {
        // Changes made during a sync are ignored, and so are those of a widget that is not
        // registered to a control.
        if (syncing_ || !owners_.count(t)) return;
        QTextCursor cur = t->textCursor();
        const int a = QtToModelPos(memo.Text(), cur.selectionStart());
        const int b = QtToModelPos(memo.Text(), cur.selectionEnd());
        // Both counters are up while the setters run, so changes they cause are not taken for new
        // user input. They are counters and not flags, so nested passes unwind correctly.
        ++syncing_;
        ++pulling_;
        memo.SetSelStart(a);
        memo.SetSelLength(b - a);
        --pulling_;
        --syncing_;
    });
}

void QtRenderer::ConnectLineEdit(ui::CustomEdit& edit, QLineEdit* le) {
    // The built-in menu offers cut and paste, which would change the text without going through
    // the model.
    le->setContextMenuPolicy(Qt::NoContextMenu);
    auto pull = [this, &edit, le] {
        if (syncing_ || !owners_.count(le)) return;
        // With a selection, the caret may stand at either end, so the start is taken from the
        // selection. Without one the caret is the start and the length is 0.
        int a = le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
        int n = le->hasSelectedText() ? int(le->selectedText().size()) : 0;
        const int ma = QtToModelPos(edit.Text(), a);
        // The end is converted as a position of its own and the length is the difference, as in
        // SyncLineEdit.
        const int mb = QtToModelPos(edit.Text(), a + n);
        ++syncing_;
        ++pulling_;
        edit.SetSelStart(ma);
        edit.SetSelLength(mb - ma);
        --pulling_;
        --syncing_;
    };
    // Both signals are needed: a caret moved without a selection reports only the first, and a
    // selection can change with the caret in place. Running twice does no harm, as it sets the
    // same range.
    QObject::connect(le, &QLineEdit::cursorPositionChanged, le, pull);
    QObject::connect(le, &QLineEdit::selectionChanged, le, pull);
    // Only lines created with a "button" action get this connection; for the others the search
    // returns null.
    if (auto* a = le->findChild<QAction*>(QStringLiteral("button")))
        QObject::connect(a, &QAction::triggered, le,
                         [this, &edit, le] { Act(edit, le, [&] { ui::input::ClickEditButton(edit); }); });
}

}  // namespace ui_qt
