#include "platform/ui_qt/QtRenderer.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QPainter>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/core/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Form.h"
#include "platform/ui/Input.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ReportViewer.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui_qt/Convert.h"
#include "platform/ui_qt/DataWidgets.h"
#include "platform/ui_qt/GridView.h"
#include "platform/ui_qt/KeyMap.h"
#include "platform/ui_qt/ReportView.h"

namespace ui_qt {

namespace {

QtRenderer* g_current = nullptr;

// Qt must never see an exception: whatever a model call raises outside the
// dispatcher's own catch (a nested action inside a message box, say) goes to the
// application's handler here.
template <class F>
void Guard(ui::Component* sender, F&& f) {
    try {
        f();
    } catch (const core::EAbort&) {
    } catch (const std::exception& e) {
        ui::Application->HandleException(sender, e);
    } catch (...) {
        ui::Application->HandleException(sender, core::Exception("Unknown error"));
    }
}

Qt::CursorShape ToShape(ui::TCursor c) {
    switch (c) {
        case ui::TCursor::crHourGlass: return Qt::WaitCursor;
        case ui::TCursor::crSQLWait: return Qt::BusyCursor;
        case ui::TCursor::crNo: return Qt::ForbiddenCursor;
        case ui::TCursor::crHandPoint: return Qt::PointingHandCursor;
        case ui::TCursor::crIBeam: return Qt::IBeamCursor;
        default: return Qt::ArrowCursor;
    }
}

Qt::Alignment ToQtAlign(ui::TAlignment a) {
    switch (a) {
        case ui::TAlignment::taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
        case ui::TAlignment::taCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
        default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

bool IsSelectionKey(const QKeyEvent& e) {
    const auto mods = e.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (mods != Qt::ShiftModifier) return false;
    return e.key() == Qt::Key_Left || e.key() == Qt::Key_Right || e.key() == Qt::Key_Home || e.key() == Qt::Key_End;
}

bool IsMemoNavigation(const ui::Control& c, int qtKey) {
    if (!dynamic_cast<const ui::Memo*>(&c)) return false;
    return qtKey == Qt::Key_Up || qtKey == Qt::Key_Down || qtKey == Qt::Key_PageUp ||
           qtKey == Qt::Key_PageDown;
}

// What an edit paints and how: edits that show something else than their text while
// unfocused (the numeric edit: the formatted value) override PaintText.
Qt::Alignment EditAlignment(const ui::CustomEdit& edit) { return ToQtAlign(edit.Alignment()); }

// A small glyph for the buttons inside value editors.
QIcon GlyphIcon(const QString& glyph) {
    QPixmap pix(16, 16);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setPen(QApplication::palette().color(QPalette::ButtonText));
    p.drawText(pix.rect(), Qt::AlignCenter, glyph);
    return QIcon(pix);
}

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
    const int hdr = StringGridHeaderRows(sg);
    const QPalette pal = t->palette();
    t->verticalHeader()->hide();
    t->horizontalHeader()->setVisible(hdr > 0);
    t->setRowCount(std::max(0, sg.RowCount() - hdr));
    t->setColumnCount(sg.ColCount());
    QStringList titles;
    for (int col = 0; col < sg.ColCount(); ++col) titles << (hdr ? Q(sg.Cells(col, 0)) : QString());
    if (hdr) t->setHorizontalHeaderLabels(titles);
    for (int col = 0; col < sg.ColCount(); ++col) {
        if (t->columnWidth(col) != sg.ColWidths(col)) t->setColumnWidth(col, sg.ColWidths(col));
        for (int row = hdr; row < sg.RowCount(); ++row) {
            QTableWidgetItem* item = t->item(row - hdr, col);
            if (!item) t->setItem(row - hdr, col, item = new QTableWidgetItem);
            item->setText(Q(sg.Cells(col, row)));
            const bool fixed = row < sg.FixedRows() || col < sg.FixedCols();
            const bool lit = !fixed && row == sg.Row() && (sg.RowSelect() || col == sg.Col());
            item->setBackground(fixed ? pal.button() : lit ? pal.highlight() : pal.base());
            item->setForeground(fixed ? pal.buttonText() : lit ? pal.highlightedText() : pal.text());
        }
    }
    if (sg.Row() >= hdr && sg.Row() - hdr < t->rowCount())
        t->scrollTo(t->model()->index(sg.Row() - hdr, std::clamp(sg.Col(), 0, std::max(0, sg.ColCount() - 1))));
}

// A lookup combo's list comes from its list dataset, which changes on its own: the
// entries are read again each time the list drops down.
class LookupCombo : public QComboBox {
public:
    explicit LookupCombo(ui::DBLookupComboBox& lookup) : lookup_(&lookup) {}
    void Detach() { lookup_ = nullptr; }
    void Refill() {
        if (!lookup_) return;
        QStringList items;
        for (const std::string& s : lookup_->ListItems()) items << Q(s);
        bool same = count() == items.size();
        for (int i = 0; same && i < items.size(); ++i) same = itemText(i) == items[i];
        if (!same) {
            clear();
            addItems(items);
        }
        setCurrentIndex(lookup_->ItemIndex());
    }
    void showPopup() override {
        Refill();
        QComboBox::showPopup();
    }

private:
    ui::DBLookupComboBox* lookup_;
};

}  // namespace

QtRenderer* Current() { return g_current; }

// ---- the form window ------------------------------------------------------------------

// A form's window. Closing is the model's decision: the close button, Esc and
// reject() only ask the model, and the window goes away when the model hides it.
class FormWindow : public QDialog {
public:
    FormWindow(QtRenderer& renderer, ui::Form& form) : renderer_(renderer), form_(&form) {
        setObjectName(Q(form.Name()));
        setSizeGripEnabled(false);
    }
    ui::Form* ModelForm() const { return form_; }
    void Detach() { form_ = nullptr; }

    // The model let the modal form close: leave exec().
    void FinishModal(int result) {
        closedByModel_ = true;
        allowDone_ = true;
        QDialog::done(result);
        allowDone_ = false;
    }
    bool closedByModel_ = false;
    bool checkPending_ = false;
    bool placed_ = false;

protected:
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        AskClose();
    }
    void reject() override { AskClose(); }
    void done(int r) override {
        if (allowDone_) QDialog::done(r);
        else AskClose();
    }
    void resizeEvent(QResizeEvent* e) override {
        QDialog::resizeEvent(e);
        if (!form_ || renderer_.syncing_) return;
        ui::Form* f = form_;
        const QSize s = size();
        if (s.width() != f->Width() || s.height() != f->Height())
            Guard(f, [&] { ui::input::Run(f, [&] { f->SetBounds(f->Left(), f->Top(), s.width(), s.height()); }); });
        if (form_) renderer_.Relayout(*form_);
    }
    void moveEvent(QMoveEvent* e) override {
        QDialog::moveEvent(e);
        if (!form_ || renderer_.syncing_ || !isVisible()) return;
        ++renderer_.writingBack_;
        form_->SetBounds(x(), y(), form_->Width(), form_->Height());
        --renderer_.writingBack_;
    }

private:
    void AskClose() {
        if (!form_) return;
        ui::Form* f = form_;
        Guard(f, [&] { ui::input::Run(f, [&] { f->Close(); }); });
    }

    QtRenderer& renderer_;
    ui::Form* form_;
    bool allowDone_ = false;
};

// ---- life cycle ---------------------------------------------------------------------

QtRenderer::QtRenderer() {
    g_current = this;
    RegisterBindings();
    qApp->installEventFilter(this);
}

QtRenderer::~QtRenderer() {
    if (qApp) qApp->removeEventFilter(this);
    Clear();
    if (g_current == this) g_current = nullptr;
}

void QtRenderer::Clear() {
    // At uninstall the widgets go now, not later: the classes of a plug-in's
    // widgets leave the process with the library.
    std::vector<QPointer<QWidget>> all;
    for (auto& [c, e] : widgets_) all.push_back(e.widget);
    widgets_.clear();
    owners_.clear();
    for (QPointer<QWidget>& w : all)
        if (w && !w->parentWidget()) delete w.data();
    for (QPointer<QWidget>& w : all)
        if (w) delete w.data();
}

QWidget* QtRenderer::WidgetFor(const ui::Control& control) const {
    auto it = widgets_.find(&control);
    return it == widgets_.end() ? nullptr : it->second.widget.data();
}

ui::Control* QtRenderer::ControlFor(const QObject* object) const {
    for (const QObject* o = object; o; o = o->parent()) {
        auto it = owners_.find(o);
        if (it != owners_.end()) return it->second;
        // Pop-ups of a widget (a combo's list) are windows of their own.
        if (o->isWidgetType() && static_cast<const QWidget*>(o)->isWindow()) return nullptr;
    }
    return nullptr;
}

void QtRenderer::ControlReady(ui::Control& control) {
    if (dynamic_cast<ui::Form*>(&control)) Realize(control);
}

void QtRenderer::ControlDestroyed(ui::Component& component) {
    if (auto* c = dynamic_cast<ui::Control*>(&component)) Forget(*c);
}

void QtRenderer::Forget(const ui::Control& control) {
    auto it = widgets_.find(&control);
    if (it == widgets_.end()) return;
    QPointer<QWidget> w = it->second.widget;
    widgets_.erase(it);
    if (!w) return;
    owners_.erase(w.data());
    if (auto* gw = dynamic_cast<GridWidget*>(w.data())) gw->Detach();
    if (auto* lc = dynamic_cast<LookupCombo*>(w.data())) lc->Detach();
    if (auto* fw = dynamic_cast<FormWindow*>(w.data())) {
        fw->Detach();
        // A modal loop still running on it must end.
        if (fw->isVisible()) fw->FinishModal(0);
    }
    // Widgets of other controls inside it live on; their controls free them.
    for (QObject* child : w->children())
        if (child->isWidgetType() && owners_.count(child)) {
            auto* cw = static_cast<QWidget*>(child);
            cw->hide();
            cw->setParent(nullptr);
        }
    w->hide();
    // Later, never now: the widget may be the one whose signal is running.
    w->deleteLater();
}

void QtRenderer::Attach(ui::Control& control, QWidget* widget) {
    widgets_[&control] = Entry{widget};
    owners_[widget] = &control;
    QObject::connect(widget, &QObject::destroyed, this, [this](QObject* o) { owners_.erase(o); });
}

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

std::string Demangled(const std::type_info& t) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(t.name());
}

// A binding written against the class's own type and its widget's type.
template <class T, class W>
Binding Kind(std::function<W*(T&)> create, std::function<void(T&, W*)> sync,
             std::function<void(T&, W*)> connect = {}) {
    Binding b;
    b.create = [create](ui::Control& c) -> QWidget* { return create(static_cast<T&>(c)); };
    if (sync) b.sync = [sync](ui::Control& c, QWidget* w) { sync(static_cast<T&>(c), static_cast<W*>(w)); };
    if (connect)
        b.connect = [connect](ui::Control& c, QWidget* w) { connect(static_cast<T&>(c), static_cast<W*>(w)); };
    return b;
}

template <class W>
std::function<W*(ui::Control&)> Plain() {
    return [](ui::Control&) { return new W; };
}

// ---- model -> widget, per kind of widget ----

QLineEdit* NewLineEdit() {
    auto* e = new QLineEdit;
    e->setDragEnabled(false);
    e->setAcceptDrops(false);
    return e;
}

void SyncLineEdit(ui::CustomEdit& edit, QLineEdit* le) {
    const QString text = Q(edit.PaintText());
    if (le->text() != text) le->setText(text);
    le->setReadOnly(edit.ReadOnly());
    le->setAlignment(EditAlignment(edit));
    if (edit.PasswordChar()) le->setEchoMode(QLineEdit::Password);
    const int start = ModelToQtPos(edit.Text(), edit.SelStart());
    const int len = ModelToQtPos(edit.Text(), edit.SelStart() + edit.SelLength()) - start;
    // The same range keeps its direction (where Shift+arrows go on from).
    const int ws = le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
    const int wl = le->hasSelectedText() ? int(le->selectedText().size()) : 0;
    if (ws == start && wl == len) return;
    if (len > 0) le->setSelection(start, len);
    else le->setCursorPosition(start);
}

void SyncEditButton(ui::ButtonEdit& edit, QLineEdit* le) {
    if (auto* a = le->findChild<QAction*>(QStringLiteral("button"))) {
        a->setVisible(edit.ButtonVisible());
        a->setEnabled(edit.ButtonEnabled());
    }
}

void SyncMemo(ui::Memo& memo, QPlainTextEdit* t) {
    const QString text = ModelToQtText(memo.Text());
    if (t->toPlainText() != text) t->setPlainText(text);
    t->setReadOnly(memo.ReadOnly());
    QTextCursor cur = t->textCursor();
    const int start = ModelToQtPos(memo.Text(), memo.SelStart());
    const int end = ModelToQtPos(memo.Text(), memo.SelStart() + memo.SelLength());
    cur.setPosition(start);
    cur.setPosition(end, QTextCursor::KeepAnchor);
    t->setTextCursor(cur);
}

void SyncRichEdit(ui::RichEdit& rich, QTextEdit* t) {
    if (rich.LogLines().empty()) {
        if (t->toPlainText() != ModelToQtText(rich.Text())) t->setPlainText(ModelToQtText(rich.Text()));
        return;
    }
    QString html;
    for (const ui::RichEdit::Line& line : rich.LogLines()) {
        QString s = Q(line.text).toHtmlEscaped();
        if (line.style & ui::fsBold) s = "<b>" + s + "</b>";
        if (line.style & ui::fsItalic) s = "<i>" + s + "</i>";
        if (line.style & ui::fsUnderline) s = "<u>" + s + "</u>";
        if (line.style & ui::fsStrikeOut) s = "<s>" + s + "</s>";
        QColor q;
        if (ToQColor(line.color, q)) s = "<span style=\"color:" + q.name() + "\">" + s + "</span>";
        html += s + "<br>";
    }
    t->setHtml(html);
    t->moveCursor(QTextCursor::End);  // a log shows its last line
}

void SyncComboBox(ui::ComboBox& combo, QComboBox* cb) {
    const bool editable = combo.Style() == ui::TComboBoxStyle::csDropDown || combo.Style() == ui::TComboBoxStyle::csSimple;
    if (cb->isEditable() != editable) {
        cb->setEditable(editable);
        if (editable) {
            cb->lineEdit()->setDragEnabled(false);
            cb->lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
        }
    }
    const QStringList items = ToQStrings(combo.Items());
    bool same = cb->count() == items.size();
    for (int i = 0; same && i < items.size(); ++i) same = cb->itemText(i) == items[i];
    if (!same) {
        cb->clear();
        cb->addItems(items);
    }
    if (auto* model = qobject_cast<QStandardItemModel*>(cb->model()))
        for (int i = 0; i < model->rowCount(); ++i)
            if (QStandardItem* item = model->item(i)) item->setEnabled(combo.ItemEnabled(i));
    cb->setCurrentIndex(combo.ItemIndex());
    if (editable && cb->currentText() != Q(combo.Text())) cb->setEditText(Q(combo.Text()));
}

void SyncLookupCombo(ui::DBLookupComboBox& lookup, LookupCombo* cb) {
    cb->Refill();
    cb->setEnabled(lookup.Enabled() && !lookup.ReadOnly());
}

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
        for (QAbstractButton* b : buttons) {
            group->removeButton(b);
            delete b;
        }
        const int cols = std::max(1, rg.Columns());
        const int rows = int((items.size() + cols - 1) / cols);
        for (int i = 0; i < items.size(); ++i) {
            auto* b = new QRadioButton(items[i], box);
            b->setAutoExclusive(false);
            group->addButton(b, i);
            grid->addWidget(b, i % std::max(1, rows), i / std::max(1, rows));
        }
    }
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
    q->setCheckState(cb.State() == ui::TCheckBoxState::cbChecked   ? Qt::Checked
                     : cb.State() == ui::TCheckBoxState::cbGrayed ? Qt::PartiallyChecked
                                                                   : Qt::Unchecked);
}

QRadioButton* NewRadioButton() {
    auto* r = new QRadioButton;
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
    b->setCheckable(sb.GroupIndex() != 0 || sb.Down());
    b->setChecked(sb.Down());
    b->setAutoRaise(sb.Flat());  // a flat button shows its frame only under the mouse
}

void SyncToolButton(ui::ToolButton& tb, QToolButton* b) {
    SyncButtonText(tb, b);
    b->setCheckable(tb.Style() == ui::TToolButtonStyle::tbsCheck);
    b->setChecked(tb.Down());
    auto* bar = dynamic_cast<ui::ToolBar*>(tb.Parent());
    b->setAutoRaise(!bar || bar->Flat());
    if (tb.Style() == ui::TToolButtonStyle::tbsSeparator || tb.Style() == ui::TToolButtonStyle::tbsDivider)
        b->setText({});
}

QLabel* NewPanel() {
    auto* l = new QLabel;
    l->setAlignment(Qt::AlignCenter);
    return l;
}

void SyncPanel(ui::Panel& p, QLabel* l) {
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
    p.setColor(QPalette::WindowText, Qt::black);
    f->setPalette(p);
    return f;
}

void SyncShape(ui::Shape& shape, QFrame* w) {
    QColor q;
    if (ToQColor(shape.BrushColor(), q)) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, q);
        w->setPalette(p);
    }
}

void SyncImage(ui::Image& img, QLabel* l) {
    QPixmap pix(Q(img.Picture()));
    l->setScaledContents(img.Stretch());
    l->setPixmap(pix);
}

void SyncProgressBar(ui::ProgressBar& pb, QProgressBar* q) {
    q->setRange(pb.Min(), std::max(pb.Min(), pb.Max()));
    q->setValue(std::clamp(pb.Position(), pb.Min(), std::max(pb.Min(), pb.Max())));
}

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
    b.className = Demangled(typeid(T));
    b.open = open;
    b.isA = [](const ui::Control& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    if constexpr (requires(T& t) { t.Field(); })
        b.field = [](ui::Control& c) -> db::Field* { return static_cast<T&>(c).Field(); };
    const bool added = bindings_.emplace(std::type_index(typeid(T)), std::move(b)).second;
    Q_ASSERT(added);
    (void)added;
}

template <class... T>
void QtRenderer::BindEach(const Binding& binding) {
    (Bind<T>(binding), ...);
}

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
    Bind<ScrollBox>(Kind<ScrollBox, QFrame>([](ScrollBox&) { return NewFrame(QFrame::StyledPanel | QFrame::Sunken); }, {}));
    Bind<ToolBar>(Kind<ToolBar, QFrame>([](ToolBar&) { return NewToolBar(); }, {}));
    Bind<Bevel>(Kind<Bevel, QFrame>([](Bevel&) { return NewFrame(QFrame::Box | QFrame::Sunken); }, {}));
    Binding shape = Kind<Shape, QFrame>([](Shape&) { return NewShape(); }, SyncShape);
    shape.color = shape.sync;  // the brush is the shape's colour
    Bind<Shape>(shape);
    Bind<Image>(Kind<Image, QLabel>([](Image&) { return new QLabel; }, SyncImage));
    const Binding label = Kind<Label, QLabel>([](Label&) { return new QLabel; },
                                              [this](Label& l, QLabel* w) { SyncLabel(l, w); });
    BindEach<Label, DBText>(label);
    Bind<ProgressBar>(Kind<ProgressBar, QProgressBar>([](ProgressBar&) { return new QProgressBar; }, SyncProgressBar));

    // Edits: the buttons of the value editors sit inside the line, as in the classic editors.
    auto connectLine = [this](CustomEdit& e, QLineEdit* le) { ConnectLineEdit(e, le); };
    const Binding line = Kind<CustomEdit, QLineEdit>([](CustomEdit&) { return NewLineEdit(); }, SyncLineEdit, connectLine);
    Bind<CustomEdit>(line, true);
    BindEach<Edit, MaskEdit, DBEdit, CurrencyEdit, CxCurrencyEdit, CxCalcEdit, CxDBCurrencyEdit, CxDBCalcEdit>(line);
    Bind<ButtonEdit>(Kind<ButtonEdit, QLineEdit>(
        [](ButtonEdit&) {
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
                    const bool up = role[0] == 'u';
                    QObject::connect(a, &QAction::triggered, le, [this, le, &s, up] {
                        Act(s, le, [&] {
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
            t->setReadOnly(true);
            return t;
        },
        SyncRichEdit));

    // Lists.
    const Binding combo = Kind<ComboBox, QComboBox>(
        [](ComboBox&) {
            auto* cb = new QComboBox;
            cb->setInsertPolicy(QComboBox::NoInsert);
            return cb;
        },
        SyncComboBox,
        [this](ComboBox& c, QComboBox* cb) {
            QObject::connect(cb, &QComboBox::activated, cb,
                             [this, &c, cb](int i) { Act(c, cb, [&] { ui::input::SelectItem(c, i); }); });
        });
    BindEach<ComboBox, DBComboBox>(combo);
    Bind<DBLookupComboBox>(Kind<DBLookupComboBox, LookupCombo>(
        [](DBLookupComboBox& l) { return new LookupCombo(l); }, SyncLookupCombo,
        [this](DBLookupComboBox& l, LookupCombo* cb) {
            QObject::connect(cb, &QComboBox::activated, cb, [this, &l, cb](int i) {
                Act(l, cb, [&] { ui::input::Run(&l, [&] { l.UserSelect(i); }); });
            });
        }));
    const Binding radioGroup = Kind<RadioGroup, QGroupBox>(
        [](RadioGroup&) { return NewRadioGroup(); }, SyncRadioGroup, [this](RadioGroup& rg, QGroupBox* box) {
            auto* group = box->findChild<QButtonGroup*>(QStringLiteral("items"), Qt::FindDirectChildrenOnly);
            QObject::connect(group, &QButtonGroup::idClicked, box,
                             [this, &rg, box](int id) { Act(rg, box, [&] { ui::input::SelectItem(rg, id); }); });
        });
    BindEach<RadioGroup, DBRadioGroup>(radioGroup);
    const Binding list = Kind<ListBox, QListWidget>(
        [](ListBox&) { return new QListWidget; }, SyncListBox, [this](ListBox& l, QListWidget* lw) {
            QObject::connect(lw, &QListWidget::clicked, lw, [this, &l, lw](const QModelIndex& i) {
                Act(l, lw, [&] { ui::input::SelectItem(l, i.row()); });
            });
        });
    BindEach<ListBox, DBListBox>(list);

    // Buttons: a click is the model's Click.
    auto click = [this](Control& c, QAbstractButton* b) {
        QObject::connect(b, &QAbstractButton::clicked, b, [this, &c, b] { Act(c, b, [&] { ui::input::Click(c); }); });
    };
    const Binding push = Kind<Button, QPushButton>([](Button&) { return NewPushButton(); },
                                                   [](Button& c, QPushButton* b) { SyncButtonText(c, b); }, click);
    BindEach<Button, BitBtn>(push);
    const Binding check = Kind<CheckBox, QCheckBox>([](CheckBox&) { return new QCheckBox; }, SyncCheckBox, click);
    BindEach<CheckBox, DBCheckBox>(check);
    Bind<RadioButton>(Kind<RadioButton, QRadioButton>([](RadioButton&) { return NewRadioButton(); }, SyncRadioButton, click));
    Bind<SpeedButton>(Kind<SpeedButton, QToolButton>([](SpeedButton&) { return NewToolButton(); }, SyncSpeedButton, click));
    Bind<ToolButton>(Kind<ToolButton, QToolButton>([](ToolButton&) { return NewToolButton(); }, SyncToolButton, click));

    // Grids and the report viewer have widgets of their own.
    const Binding grid = Kind<DBGrid, GridWidget>([](DBGrid& g) { return new GridWidget(g); },
                                                  [](DBGrid&, GridWidget* w) { w->Sync(Prop::Selection); });
    BindEach<DBGrid, GridTableView, GridBandedTableView>(grid);
    Bind<StringGrid>(Kind<StringGrid, QTableWidget>(
        [](StringGrid&) { return NewStringGrid(); }, SyncStringGrid, [this](StringGrid& sg, QTableWidget* t) {
            // A click on a cell makes it (and its row) the current one, then OnClick.
            QObject::connect(t, &QTableWidget::cellPressed, t, [this, &sg, t](int row, int col) {
                const int r = row + StringGridHeaderRows(sg);
                if (r < sg.FixedRows() || col < sg.FixedCols()) return;
                Act(sg, t, [&] {
                    ui::input::Run(&sg, [&] {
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
            w->OnClick = [this, &n, w](TNavigateBtn b) { Act(n, w, [&] { ui::input::Run(&n, [&] { n.BtnClick(b); }); }); };
        });
    // The dataset's state and position reach it as a change of Enabled.
    navigator.enable = [](Control& c, QWidget* w) {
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
    ctrlGrid.childHost = [](QWidget* w) { return static_cast<ControlGridWidget*>(w)->Host(); };
    Bind<DBCtrlGrid>(ctrlGrid);
}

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
    const std::type_index cls(typeid(c));
    if (const Binding* own = FindBinding(cls)) return *own;
    if (auto it = resolved_.find(cls); it != resolved_.end()) return *it->second;
    // A class made outside the model: it shows as its base only when that base is
    // open and is the one bound class it derives from.
    const Binding* base = nullptr;
    int bound = 0;
    for (const auto& [k, b] : bindings_)
        if (b.isA(c)) {
            ++bound;
            base = &b;
        }
    if (bound == 1 && base->open) return *resolved_.emplace(cls, base).first->second;
    std::string why = bound == 0 ? "it derives from no bound class"
                      : bound == 1 ? "its base " + base->className + " does not render its subclasses"
                                   : "it derives from a bound class other than an open one";
    throw core::Exception("The Qt renderer has no binding for " + std::string(c.ClassName()) + " (" + Demangled(typeid(c)) +
                          "): " + why);
}

QWidget* QtRenderer::HostFor(const ui::Control& container) const {
    QWidget* w = WidgetFor(container);
    if (!w) return nullptr;
    const Binding& b = BindingFor(container);
    return b.childHost ? b.childHost(w) : w;
}

QWidget* QtRenderer::CreateControlGrid(ui::DBCtrlGrid& g) {
    return new ControlGridWidget(
        g, [this](ui::Control& c) -> db::Field* {
            const Binding& b = BindingFor(c);
            return b.field ? b.field(c) : nullptr;
        },
        [this](const ui::Control& c) { return WidgetFor(c); });
}

void QtRenderer::SyncTabSheet(ui::TabSheet& sheet, QWidget* w) {
    if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr)) {
        int i = tabs->indexOf(w);
        if (i >= 0) {
            tabs->setTabText(i, Q(sheet.Caption()));
            tabs->setTabVisible(i, sheet.TabVisible());
        }
    }
}

void QtRenderer::SyncPageControl(ui::PageControl& pc, QTabWidget* tabs) {
    if (ui::TabSheet* a = pc.ActivePage())
        if (QWidget* aw = WidgetFor(*a)) tabs->setCurrentWidget(aw);
}

void QtRenderer::SyncLabel(ui::Label& label, QLabel* l) {
    const QString caption = Q(label.Caption());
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
    if (syncing_) return;
    QPointer<QWidget> alive(w);
    Guard(&c, action);
    if (alive && owners_.count(alive.data())) Resync(&c);
}

void QtRenderer::ConnectPageControl(ui::PageControl& pc, QTabWidget* tabs) {
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [this, &pc, tabs](int i) {
        if (syncing_) return;
        QWidget* page = tabs->widget(i);
        auto* sheet = dynamic_cast<ui::TabSheet*>(page ? ControlFor(page) : nullptr);
        if (!sheet) return;
        Act(pc, tabs, [&] { ui::input::SelectPage(pc, *sheet); });
    });
}

// The caret and the selection the user makes in the widget go into the model.
void QtRenderer::ConnectMemo(ui::Memo& memo, QPlainTextEdit* t) {
    t->setContextMenuPolicy(Qt::NoContextMenu);
    QObject::connect(t, &QPlainTextEdit::cursorPositionChanged, t, [this, &memo, t] {
        if (syncing_ || !owners_.count(t)) return;
        QTextCursor cur = t->textCursor();
        const int a = QtToModelPos(memo.Text(), cur.selectionStart());
        const int b = QtToModelPos(memo.Text(), cur.selectionEnd());
        ++syncing_;
        ++pulling_;
        memo.SetSelStart(a);
        memo.SetSelLength(b - a);
        --pulling_;
        --syncing_;
    });
}

void QtRenderer::ConnectLineEdit(ui::CustomEdit& edit, QLineEdit* le) {
    le->setContextMenuPolicy(Qt::NoContextMenu);
    auto pull = [this, &edit, le] {
        if (syncing_ || !owners_.count(le)) return;
        int a = le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
        int n = le->hasSelectedText() ? int(le->selectedText().size()) : 0;
        const int ma = QtToModelPos(edit.Text(), a);
        const int mb = QtToModelPos(edit.Text(), a + n);
        ++syncing_;
        ++pulling_;
        edit.SetSelStart(ma);
        edit.SetSelLength(mb - ma);
        --pulling_;
        --syncing_;
    };
    QObject::connect(le, &QLineEdit::cursorPositionChanged, le, pull);
    QObject::connect(le, &QLineEdit::selectionChanged, le, pull);
    if (auto* a = le->findChild<QAction*>(QStringLiteral("button")))
        QObject::connect(a, &QAction::triggered, le,
                         [this, &edit, le] { Act(edit, le, [&] { ui::input::ClickEditButton(edit); }); });
}


void QtRenderer::PlaceInParent(ui::Control& c, QWidget* w) {
    if (dynamic_cast<ui::Form*>(&c)) return;  // top level
    ui::WinControl* parent = c.Parent();
    QWidget* pw = parent ? HostFor(*parent) : nullptr;
    if (auto* sheet = dynamic_cast<ui::TabSheet*>(&c)) {
        if (auto* tabs = qobject_cast<QTabWidget*>(pw)) {
            int old = tabs->indexOf(w);
            if (old >= 0) tabs->removeTab(old);
            int at = std::clamp(sheet->PageIndex(), 0, tabs->count());
            tabs->insertTab(at, w, Q(sheet->Caption()));
            return;
        }
    }
    if (w->parentWidget() == pw) return;
    if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr)) {
        if (int i = tabs->indexOf(w); i >= 0) tabs->removeTab(i);
    }
    w->setParent(pw);  // hides it; the model's Visible shows it again
}

QWidget* QtRenderer::Realize(ui::Control& c) {
    if (QWidget* w = WidgetFor(c)) return w;
    const Binding& binding = BindingFor(c);
    QWidget* w = binding.create(c);
    if (!c.Name().empty()) w->setObjectName(Q(c.Name()));
    Attach(c, w);
    PlaceInParent(c, w);
    if (binding.connect) binding.connect(c, w);
    ++syncing_;
    SyncAll(c);
    --syncing_;
    if (auto* wc = dynamic_cast<ui::WinControl*>(&c)) {
        for (ui::Control* child : wc->ChildControls()) Realize(*child);
        Relayout(*wc);
    }
    return w;
}

// ---- model -> widgets --------------------------------------------------------------------

void QtRenderer::SyncAll(ui::Control& c) {
    QWidget* w = WidgetFor(c);
    if (!w) return;
    for (ui::Prop p : {ui::Prop::Bounds, ui::Prop::Enabled, ui::Prop::Hint, ui::Prop::Color, ui::Prop::Font,
                       ui::Prop::Cursor, ui::Prop::Visible})
        SyncCommon(c, w, p);
    SyncState(c, w);
}

void QtRenderer::Resync(ui::Control* c) {
    if (!c) return;
    QWidget* w = WidgetFor(*c);
    if (!w) return;
    ++syncing_;
    SyncState(*c, w);
    --syncing_;
}

namespace {

void SyncColor(ui::Control& c, QWidget* w) {
    QColor q;
    if (!ToQColor(c.Color(), q)) return;
    QPalette p = w->palette();
    p.setColor(QPalette::Window, q);
    p.setColor(QPalette::Base, q);
    p.setColor(QPalette::Button, q);
    w->setAutoFillBackground(true);
    w->setPalette(p);
}

// The model's size is the classic one; the look of a form follows it.
void SyncFont(ui::Control& c, QWidget* w) {
    w->setFont(ToQFont(c.Font(), QApplication::font()));
    QColor q;
    if (!ToQColor(c.Font().Color, q)) return;
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, q);
    p.setColor(QPalette::Text, q);
    p.setColor(QPalette::ButtonText, q);
    w->setPalette(p);
}

void SyncCursor(ui::Control& c, QWidget* w) {
    if (c.Cursor() == ui::TCursor::crDefault) w->unsetCursor();
    else w->setCursor(ToShape(c.Cursor()));
}

}  // namespace

// The properties every control has; anything else is the class's own state.
void QtRenderer::SyncCommon(ui::Control& c, QWidget* w, ui::Prop prop) {
    using ui::Prop;
    auto* form = dynamic_cast<ui::Form*>(&c);
    switch (prop) {
        case Prop::Visible:
            if (form || dynamic_cast<ui::TabSheet*>(&c)) break;  // forms show through FormShown
            w->setVisible(c.Visible());
            if (c.Align() != ui::TAlign::alNone && c.Parent()) Relayout(*c.Parent());
            break;
        case Prop::Enabled:
            if (const Binding& b = BindingFor(c); b.enable) b.enable(c, w);
            else w->setEnabled(c.Enabled());
            break;
        case Prop::Bounds:
        case Prop::Align: SyncGeometry(c, w); break;
        case Prop::Hint: w->setToolTip(Q(c.Hint())); break;
        case Prop::Color:
            if (const Binding& b = BindingFor(c); b.color) b.color(c, w);
            else SyncColor(c, w);
            break;
        case Prop::Font: SyncFont(c, w); break;
        case Prop::Cursor: SyncCursor(c, w); break;
        default: SyncState(c, w); break;
    }
}

void QtRenderer::SyncGeometry(ui::Control& c, QWidget* w) {
    if (auto* form = dynamic_cast<ui::Form*>(&c)) {
        if (w->size() != QSize(form->Width(), form->Height())) w->resize(form->Width(), form->Height());
        auto* fw = static_cast<FormWindow*>(w);
        if (fw->placed_ && form->Position() == ui::TPosition::poDesigned && w->pos() != QPoint(c.Left(), c.Top()))
            w->move(c.Left(), c.Top());
        Relayout(*form);
        return;
    }
    if (dynamic_cast<ui::TabSheet*>(&c)) {
        if (auto* wc = dynamic_cast<ui::WinControl*>(&c)) Relayout(*wc);
        return;
    }
    if (c.Align() != ui::TAlign::alNone && c.Parent()) Relayout(*c.Parent());
    else w->setGeometry(c.Left(), c.Top(), std::max(0, c.Width()), std::max(0, c.Height()));
    if (auto* wc = dynamic_cast<ui::WinControl*>(&c)) Relayout(*wc);
}

// Aligned children take the edges in the classic order: top, bottom, left, right,
// then the client; each is written back to the model so code reading Width or
// Height of an aligned panel gets what is on the screen.
void QtRenderer::Relayout(ui::WinControl& container) {
    QWidget* cw = HostFor(container);
    if (!cw) return;
    std::vector<ui::Control*> kids;
    for (ui::Control* k : container.ChildControls())
        if (k->Align() != ui::TAlign::alNone && k->Visible() && WidgetFor(*k)) kids.push_back(k);
    if (kids.empty()) return;
    QRect r = cw->rect();
    if (qobject_cast<QGroupBox*>(cw)) r = cw->contentsRect().adjusted(0, 4, 0, 0);
    if (auto* sheet = dynamic_cast<ui::TabSheet*>(&container); sheet && r.isEmpty())
        r = QRect(0, 0, sheet->Width(), sheet->Height());
    auto place = [&](ui::Control* k, QRect g) {
        if (g.width() < 0) g.setWidth(0);
        if (g.height() < 0) g.setHeight(0);
        QWidget* kw = WidgetFor(*k);
        ++syncing_;
        kw->setGeometry(g);
        --syncing_;
        ++writingBack_;
        k->SetBounds(g.x(), g.y(), g.width(), g.height());
        --writingBack_;
        if (auto* wk = dynamic_cast<ui::WinControl*>(k)) Relayout(*wk);
    };
    auto take = [&](ui::TAlign a, auto less) {
        std::vector<ui::Control*> v;
        for (ui::Control* k : kids)
            if (k->Align() == a) v.push_back(k);
        std::stable_sort(v.begin(), v.end(), less);
        return v;
    };
    for (ui::Control* k : take(ui::TAlign::alTop, [](auto* a, auto* b) { return a->Top() < b->Top(); })) {
        place(k, QRect(r.left(), r.top(), r.width(), k->Height()));
        r.setTop(r.top() + k->Height());
    }
    for (ui::Control* k : take(ui::TAlign::alBottom, [](auto* a, auto* b) { return a->Top() > b->Top(); })) {
        place(k, QRect(r.left(), r.bottom() + 1 - k->Height(), r.width(), k->Height()));
        r.setBottom(r.bottom() - k->Height());
    }
    for (ui::Control* k : take(ui::TAlign::alLeft, [](auto* a, auto* b) { return a->Left() < b->Left(); })) {
        place(k, QRect(r.left(), r.top(), k->Width(), r.height()));
        r.setLeft(r.left() + k->Width());
    }
    for (ui::Control* k : take(ui::TAlign::alRight, [](auto* a, auto* b) { return a->Left() > b->Left(); })) {
        place(k, QRect(r.right() + 1 - k->Width(), r.top(), k->Width(), r.height()));
        r.setRight(r.right() - k->Width());
    }
    for (ui::Control* k : take(ui::TAlign::alClient, [](auto*, auto*) { return false; })) place(k, r);
}

// The properties every control has are set in SyncCommon; the rest is the class's own.
void QtRenderer::SyncState(ui::Control& c, QWidget* w) {
    const Binding& b = BindingFor(c);
    if (b.sync) b.sync(c, w);
}

bool QtRenderer::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::InputMethod:
        case QEvent::FocusIn:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::ContextMenu:
        case QEvent::Wheel:
        case QEvent::Resize: break;
        default: return false;
    }
    // A grid's in-place editor types for itself; its value reaches the model when it closes.
    if (event->type() != QEvent::Resize && InGridEditor(watched)) return false;
    ui::Control* c = ControlFor(watched);
    if (!c) return false;
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: return HandleKey(*c, static_cast<QWidget*>(watched), event);
        case QEvent::InputMethod: {
            auto* im = static_cast<QInputMethodEvent*>(event);
            if (!im->commitString().isEmpty()) TypeCommitted(*c, im->commitString());
            return true;
        }
        case QEvent::FocusIn: return HandleFocusIn(*c);
        case QEvent::MouseButtonPress: return HandleMousePress(*c, event);
        case QEvent::MouseButtonDblClick: {
            if (syncing_) return false;
            if (HandleMousePress(*c, event)) return true;
            if (dynamic_cast<ui::DBGrid*>(c)) return false;  // the grid knows which cell
            ui::Control* cp = c;
            Guard(cp, [&] { ui::input::DblClick(*cp); });
            return false;
        }
        case QEvent::ContextMenu: return HandleContextMenu(*c, event);
        case QEvent::Wheel: return qobject_cast<QComboBox*>(WidgetFor(*c)) != nullptr;
        case QEvent::Resize:
            if (watched == WidgetFor(*c) && !dynamic_cast<ui::Form*>(c))
                if (auto* wc = dynamic_cast<ui::WinControl*>(c)) Relayout(*wc);
            return false;
        default: return false;
    }
}

bool QtRenderer::HandleKey(ui::Control& c, QWidget* widget, QEvent* event) {
    if (passing_) return false;
    auto* ke = static_cast<QKeyEvent*>(event);
    const bool memoNav = IsMemoNavigation(c, ke->key()) && !(ke->modifiers() & Qt::ControlModifier);
    // Key-up runs inside the model's key path already.
    if (event->type() == QEvent::KeyRelease) return !memoNav;
    ui::Form* form = c.ParentForm();
    if (!form) return false;
    const ModelKey k = ToModelKey(*ke);
    if (!k.key && !k.ch) return true;
    // The control's own widget: the one watched may be an inner part of it (a grid's table).
    QPointer<QWidget> alive(WidgetFor(c) ? WidgetFor(c) : widget);
    ui::Control* focused = form->ActiveControl() ? form->ActiveControl() : form;
    // Shift with a caret key extends the selection, which the model's edits do not
    // do: when the key reaches the edit's default action, the line edit does it and
    // the selection goes back to the model.
    auto* selEdit = dynamic_cast<ui::CustomEdit*>(focused);
    QPointer<QLineEdit> selLine(selEdit && IsSelectionKey(*ke) ? qobject_cast<QLineEdit*>(WidgetFor(*selEdit)) : nullptr);
    const int selBefore[2] = {selEdit ? selEdit->SelStart() : 0, selEdit ? selEdit->SelLength() : 0};
    const int caretBefore = selLine ? selLine->cursorPosition() : 0;
    const int anchorBefore = !selLine || !selLine->hasSelectedText() ? caretBefore
                             : selLine->selectionStart() == caretBefore ? selLine->selectionEnd()
                                                                          : selLine->selectionStart();
    Guard(focused, [&] { ui::input::PressKeyChar(*form, k.key, k.shift, k.ch); });
    if (!alive || !owners_.count(alive.data())) return true;
    if (selLine && form->ActiveControl() == selEdit &&
        (selEdit->SelStart() != selBefore[0] || selEdit->SelLength() != selBefore[1])) {
        ++syncing_;
        selLine->setSelection(anchorBefore, caretBefore - anchorBefore);
        --syncing_;
        ++passing_;
        QCoreApplication::sendEvent(selLine, ke);  // the line edit's own selection, pulled into the model
        --passing_;
        return true;
    }
    // Copy and paste: the model knows no clipboard keys; pasting types the text so
    // the key handlers see every character.
    if (auto* edit = dynamic_cast<ui::CustomEdit*>(form->ActiveControl()); edit && (k.shift & ui::ssCtrl)) {
        if (k.key == 'C' || k.key == 'X') {
            if (edit->SelLength() > 0 && !edit->PasswordChar()) QGuiApplication::clipboard()->setText(Q(edit->SelText()));
            if (k.key == 'X' && edit->SelLength() > 0)
                Guard(edit, [&] { ui::input::PressKey(*form, ui::VK_DELETE); });
        } else if (k.key == 'V') {
            TypeCommitted(*edit, QGuiApplication::clipboard()->text().remove(QLatin1Char('\r')));
        }
    }
    if (alive && owners_.count(alive.data())) Resync(form->ActiveControl());
    if (ui::Control* a = form->ActiveControl())
        if (auto* gw = dynamic_cast<GridWidget*>(WidgetFor(*a))) gw->AfterKey(k.key, k.shift, k.ch);
    return !memoNav;
}

void QtRenderer::TypeCommitted(ui::Control& c, const QString& text) {
    ui::Form* form = c.ParentForm();
    if (!form) return;
    for (uint ch : text.toUcs4()) {
        if (ch == '\n') ch = '\r';
        const auto u = ui::Char(ch);
        const ui::ShiftState shift = (u >= U'A' && u <= U'Z') ? ui::ShiftState(ui::ssShift) : 0u;
        Guard(&c, [&] { ui::input::PressKeyChar(*form, ui::CharToVirtualKey(u), shift, u); });
        if (!WidgetFor(c)) return;
    }
    Resync(form->ActiveControl());
}

// Qt has already moved its focus when it tells us; the model decides, and a
// refusal puts the focus back where the model keeps it.
bool QtRenderer::HandleFocusIn(ui::Control& c) {
    if (syncing_ || focusBusy_) return false;
    ui::Form* form = c.ParentForm();
    if (!form || form->ActiveControl() == &c || &c == form) return false;
    // Qt activates windows on its own schedule, also one the model has hidden or
    // disabled meanwhile: such a form has no focus to move, so there is nothing to ask.
    if (!form->Visible() || !form->Enabled()) return false;
    if (!c.CanFocus()) {
        RestoreFocus(*form);
        return false;
    }
    ++focusBusy_;
    bool moved = false;
    Guard(&c, [&] { moved = ui::input::Focus(c); });
    --focusBusy_;
    if (!moved) RestoreFocus(*form);
    return false;
}

bool QtRenderer::HandleMousePress(ui::Control& c, QEvent* event) {
    if (syncing_) return false;
    auto* me = static_cast<QMouseEvent*>(event);
    if (me->button() != Qt::LeftButton) return false;
    ui::Form* form = c.ParentForm();
    if (!form || &c == form || form->ActiveControl() == &c || !c.CanFocus()) return false;
    if (!form->Visible() || !form->Enabled()) return false;
    QWidget* w = WidgetFor(c);
    if (!w || !(w->focusPolicy() & Qt::ClickFocus)) return false;
    // Qt gives the focus before the press arrives; when the model refused it
    // just now, the press must not become a click either.
    if (focusBusy_) return true;
    // Focus first, as a click does: when the focused control refuses to let go,
    // the click never happens.
    ++focusBusy_;
    bool moved = false;
    Guard(&c, [&] { moved = ui::input::Focus(c); });
    --focusBusy_;
    if (!moved) {
        RestoreFocus(*form);
        return true;
    }
    return false;
}

bool QtRenderer::HandleContextMenu(ui::Control& c, QEvent* event) {
    auto* ce = static_cast<QContextMenuEvent*>(event);
    for (ui::Control* p = &c; p; p = p->Parent()) {
        if (ui::PopupMenu* menu = p->GetPopupMenu()) {
            const QPoint at = ce->globalPos();
            ui::Control* sender = &c;
            Guard(sender, [&] {
                ui::input::Run(sender, [&] {
                    menu->SetPopupComponent(sender);
                    menu->Popup(at.x(), at.y());
                });
            });
            return true;
        }
    }
    return true;  // no toolkit menus: they would edit behind the model's back
}

void QtRenderer::RestoreFocus(ui::Form& form) {
    ++focusBusy_;
    ui::Form* fp = &form;
    QPointer<QWidget> fw(WidgetFor(form));
    // After the event that moved Qt's focus is over, or Qt moves it again.
    QTimer::singleShot(0, this, [this, fp, fw] {
        --focusBusy_;
        if (!fw || !owners_.count(fw.data())) return;
        ui::Control* a = fp->ActiveControl();
        QWidget* target = a ? WidgetFor(*a) : nullptr;
        ++syncing_;
        if (target) target->setFocus(Qt::OtherFocusReason);
        else if (QWidget* f = fw->focusWidget()) f->clearFocus();
        --syncing_;
    });
}

// ---- the model's notifications --------------------------------------------------------

void QtRenderer::ParentChanged(ui::Control& c) {
    QWidget* w = WidgetFor(c);
    QWidget* pw = c.Parent() ? WidgetFor(*c.Parent()) : nullptr;
    if (!w) {
        if (pw) Realize(c);
        return;
    }
    if (!pw) {
        w->hide();
        w->setParent(nullptr);
        return;
    }
    PlaceInParent(c, w);
    ++syncing_;
    SyncAll(c);
    --syncing_;
    Relayout(*c.Parent());
}

void QtRenderer::PropertyChanged(ui::Component& component, ui::Prop prop) {
    auto* c = dynamic_cast<ui::Control*>(&component);
    if (!c) return;  // menus are built when they pop up; timers have their own service
    if (prop == ui::Prop::Bounds && writingBack_) return;
    // The selection the widget itself made, on its way into the model.
    if (pulling_ && (prop == ui::Prop::Selection || prop == ui::Prop::Text)) return;
    QWidget* w = WidgetFor(*c);
    if (!w) {
        // A detail view has no widget of its own: its master's grid shows its rows.
        if (auto* view = dynamic_cast<ui::DBGrid*>(c))
            for (auto& [other, e] : widgets_) {
                auto* gw = dynamic_cast<GridWidget*>(e.widget.data());
                if (!gw || !gw->ShowsDetailOf(view)) continue;
                if (prop == ui::Prop::Rows || prop == ui::Prop::Columns) gw->Invalidate();
                else if (prop == ui::Prop::FocusedRow || prop == ui::Prop::Selection) gw->DetailMoved();
            }
        return;
    }
    if (prop == ui::Prop::ModalResult) {
        auto* form = dynamic_cast<ui::Form*>(c);
        if (form && form->Modal() && form->ModalResult() != ui::mrNone) ScheduleModalCheck(*form);
        return;
    }
    if (auto* gw = dynamic_cast<GridWidget*>(w)) {
        switch (prop) {
            case ui::Prop::Columns:
            case ui::Prop::Rows:
            case ui::Prop::FocusedRow:
            case ui::Prop::Selection:
            case ui::Prop::Footer:
            case ui::Prop::Expanded:
            case ui::Prop::Bands:
            case ui::Prop::Style:
            case ui::Prop::Other:
            case ui::Prop::ReadOnly: gw->Sync(prop); return;
            default: break;
        }
    }
    ++syncing_;
    SyncCommon(*c, w, prop);
    --syncing_;
}

void QtRenderer::PopupRequested(ui::Component& component, int x, int y) {
    auto* popup = dynamic_cast<ui::PopupMenu*>(&component);
    if (!popup) return;
    QMenu menu;
    std::function<void(QMenu&, ui::MenuItem&)> fill = [&](QMenu& m, ui::MenuItem& parent) {
        for (int i = 0; i < parent.Count(); ++i) {
            ui::MenuItem* item = parent.Items(i);
            if (!item->Visible()) continue;
            if (item->IsLine()) {
                m.addSeparator();
                continue;
            }
            QString text = Q(item->Caption());
            if (item->ShortCut() != ui::scNone) text += "\t" + Q(ui::ShortCutToText(item->ShortCut()));
            if (item->Count() > 0) {
                QMenu* sub = m.addMenu(text);
                sub->setEnabled(item->Enabled());
                fill(*sub, *item);
                continue;
            }
            QAction* a = m.addAction(text);
            a->setEnabled(item->Enabled());
            a->setCheckable(item->Checked());
            a->setChecked(item->Checked());
            a->setData(QVariant::fromValue<quintptr>(quintptr(item)));
        }
    };
    fill(menu, popup->Items());
    QAction* chosen = menu.exec(QPoint(x, y));
    if (!chosen) return;
    auto* item = reinterpret_cast<ui::MenuItem*>(chosen->data().value<quintptr>());
    // The item is looked up again: a handler of the menu's own may have removed it.
    std::function<bool(ui::MenuItem&)> present = [&](ui::MenuItem& m) {
        for (int i = 0; i < m.Count(); ++i)
            if (m.Items(i) == item || present(*m.Items(i))) return true;
        return false;
    };
    if (!present(popup->Items())) return;
    ui::input::Run(item, [&] { item->Click(); });
}

void QtRenderer::FocusChanged(ui::Form& form, ui::Control* focused) {
    QWidget* fw = WidgetFor(form);
    if (!fw) return;
    // Edits that paint another text without the focus show it as the focus moves.
    std::vector<ui::Control*> edits;
    for (auto& [c, e] : widgets_)
        if (dynamic_cast<const ui::CustomEdit*>(c) && c->ParentForm() == &form) edits.push_back(const_cast<ui::Control*>(c));
    for (ui::Control* e : edits) Resync(e);
    ++syncing_;
    if (QWidget* w = focused ? WidgetFor(*focused) : nullptr) w->setFocus(Qt::OtherFocusReason);
    else if (QWidget* f = fw->focusWidget()) f->clearFocus();
    --syncing_;
}

void QtRenderer::FormShown(ui::Form& form, bool modal) {
    auto* w = static_cast<FormWindow*>(Realize(form));
    // The widgets may be older than the name (a form named after CreateForm).
    if (w->objectName() != Q(form.Name())) w->setObjectName(Q(form.Name()));
    ++syncing_;
    SyncAll(form);
    if (!w->placed_) {
        w->placed_ = true;
        QRect area = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                       : QRect(0, 0, 1920, 1080);
        switch (form.Position()) {
            case ui::TPosition::poDesigned:
            case ui::TPosition::poDefault: w->move(form.Left(), form.Top()); break;
            default:
                w->move(area.center() - QPoint(form.Width() / 2, form.Height() / 2));
                break;
        }
    }
    if (form.WindowState() == ui::TWindowState::wsMaximized) w->setWindowState(Qt::WindowMaximized);
    w->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    w->closedByModel_ = false;
    w->show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) w->raise();  // offscreen has no stacking
    w->activateWindow();
    if (ui::Control* a = form.ActiveControl())
        if (QWidget* aw = WidgetFor(*a)) aw->setFocus(Qt::OtherFocusReason);
    --syncing_;
}

void QtRenderer::FormHidden(ui::Form& form) {
    auto* w = static_cast<FormWindow*>(WidgetFor(form));
    if (!w) return;
    if (w->isVisible()) {
        // A modal loop on it ends with the window.
        if (form.Modal() || w->isModal()) w->FinishModal(form.ModalResult());
        else w->hide();
    }
}

void QtRenderer::ScheduleModalCheck(ui::Form& form) {
    auto* w = dynamic_cast<FormWindow*>(WidgetFor(form));
    if (!w || w->checkPending_) return;
    w->checkPending_ = true;
    QPointer<FormWindow> guard(w);
    // After the action that set the result is over, as the classic modal loop did.
    QTimer::singleShot(0, this, [guard] {
        if (!guard) return;
        guard->checkPending_ = false;
        ui::Form* f = guard->ModelForm();
        if (!f || !f->Modal() || f->ModalResult() == ui::mrNone) return;
        bool closed = false;
        Guard(f, [&] { ui::input::Run(f, [&] { closed = f->CloseModal(); }); });
        if (closed && guard && !guard->closedByModel_) guard->FinishModal(f->ModalResult());
    });
}

void QtRenderer::RunModal(ui::Form& form) {
    auto* w = dynamic_cast<FormWindow*>(Realize(form));
    if (!w) throw core::Exception("The form has no window");
    QPointer<FormWindow> guard(w);
    if (form.ModalResult() != ui::mrNone) ScheduleModalCheck(form);
    w->closedByModel_ = false;
    while (guard && guard->ModelForm() == &form && !guard->closedByModel_ && form.Modal() && form.Visible()) {
        w->exec();
        if (QCoreApplication::closingDown()) break;
    }
    if (guard) guard->closedByModel_ = false;
}

bool QtRenderer::InGridEditor(const QObject* object) const {
    for (const QObject* o = object; o; o = o->parent()) {
        if (o->property("korvaGridEditor").toBool()) return true;
        if (o->isWidgetType() && static_cast<const QWidget*>(o)->isWindow()) return false;
    }
    return false;
}

void QtRenderer::FlushGrids() {
    for (auto& [c, e] : widgets_)
        if (auto* gw = dynamic_cast<GridWidget*>(e.widget.data())) gw->Flush();
}

int QtRenderer::TextWidth(const ui::TFont& font, const std::string& text) {
    return QFontMetrics(ToQFont(font, QApplication::font())).horizontalAdvance(Q(text));
}

// The date edit's calendar: a pop-up under the edit; the day picked is the user's pick.
void QtRenderer::ShowCalendar(ui::CustomDateEdit& edit, QWidget* under) {
    auto* cal = new QCalendarWidget(under);
    cal->setWindowFlags(Qt::Popup);
    cal->setObjectName(QStringLiteral("calendar"));
    cal->setAttribute(Qt::WA_DeleteOnClose);
    const QDate zero(1899, 12, 30);
    if (!edit.IsEmpty()) cal->setSelectedDate(zero.addDays(qint64(edit.Date())));
    ui::CustomDateEdit* e = &edit;
    QPointer<QWidget> owner(under);
    QObject::connect(cal, &QCalendarWidget::clicked, cal, [this, e, owner, cal, zero](QDate d) {
        cal->close();
        if (!owner || !owners_.count(owner.data())) return;
        Guard(e, [&] { ui::input::PickDate(*e, double(zero.daysTo(d))); });
        Resync(e);
    });
    cal->move(under->mapToGlobal(QPoint(0, under->height())));
    cal->show();
}

}  // namespace ui_qt
