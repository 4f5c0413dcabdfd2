#include "platform/ui_qt/QtRenderer.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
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
#include <QPainter>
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

#include <algorithm>
#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Input.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ReportViewer.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui_qt/Convert.h"
#include "platform/ui_qt/GridView.h"
#include "platform/ui_qt/KeyMap.h"
#include "platform/ui_qt/RendererParts.h"
#include "platform/ui_qt/ReportView.h"

namespace ui_qt {

namespace {

QtRenderer* g_current = nullptr;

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

bool IsSelectionKey(const QKeyEvent& e) {
    const auto mods = e.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (mods != Qt::ShiftModifier) return false;
    return e.key() == Qt::Key_Left || e.key() == Qt::Key_Right || e.key() == Qt::Key_Home || e.key() == Qt::Key_End;
}

bool IsMemoNavigation(const ui::Control& c, int qtKey) {
    if (!dynamic_cast<const ui::Memo*>(&c)) return false;
    return qtKey == Qt::Key_Up || qtKey == Qt::Key_Down || qtKey == Qt::Key_PageUp || qtKey == Qt::Key_PageDown;
}

}  // namespace

QtRenderer* Current() { return g_current; }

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

// A system colour is the desktop's own look, so a colour set before does not stick; the
// classic grey behind an edit stays grey, as it tells the user the field is read-only.
void SyncSystemColor(ui::Control& c, QWidget* w) {
    const QPalette app = QApplication::palette(w);
    QPalette p = w->palette();
    for (QPalette::ColorRole r : {QPalette::Window, QPalette::Base, QPalette::Button}) p.setColor(r, app.color(r));
    const bool edit = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                      qobject_cast<QComboBox*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w);
    if (edit && (c.Color() == ui::clMenu || c.Color() == ui::clBtnFace))
        p.setColor(QPalette::Base, app.color(QPalette::Window));
    if (p != w->palette()) w->setPalette(p);
}

void SyncColor(ui::Control& c, QWidget* w) {
    QColor q;
    if (!ToQColor(c.Color(), q)) return SyncSystemColor(c, w);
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
    // The colour holds while the control is enabled; a disabled one keeps the style's grey,
    // so a disabled toolbar button does not look like one the clerk can press.
    QPalette p = w->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) p.setColor(g, r, q);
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
    for (ui::Control* k : take(ui::TAlign::alTop, [](auto*a, auto*b) { return a->Top() < b->Top(); })) {
        place(k, QRect(r.left(), r.top(), r.width(), k->Height()));
        r.setTop(r.top() + k->Height());
    }
    for (ui::Control* k : take(ui::TAlign::alBottom, [](auto*a, auto*b) { return a->Top() > b->Top(); })) {
        place(k, QRect(r.left(), r.bottom() + 1 - k->Height(), r.width(), k->Height()));
        r.setBottom(r.bottom() - k->Height());
    }
    for (ui::Control* k : take(ui::TAlign::alLeft, [](auto*a, auto*b) { return a->Left() < b->Left(); })) {
        place(k, QRect(r.left(), r.top(), k->Width(), r.height()));
        r.setLeft(r.left() + k->Width());
    }
    for (ui::Control* k : take(ui::TAlign::alRight, [](auto*a, auto*b) { return a->Left() > b->Left(); })) {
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
    QPointer<QLineEdit> selLine(selEdit && IsSelectionKey(*ke) ? qobject_cast<QLineEdit*>(WidgetFor(*selEdit))
                                                               : nullptr);
    const int selBefore[2] = {selEdit ? selEdit->SelStart() : 0, selEdit ? selEdit->SelLength() : 0};
    const int caretBefore = selLine ? selLine->cursorPosition() : 0;
    const int anchorBefore = !selLine || !selLine->hasSelectedText()    ? caretBefore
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
            if (edit->SelLength() > 0 && !edit->PasswordChar())
                QGuiApplication::clipboard()->setText(Q(edit->SelText()));
            if (k.key == 'X' && edit->SelLength() > 0) Guard(edit, [&] { ui::input::PressKey(*form, ui::VK_DELETE); });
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
        if (dynamic_cast<const ui::CustomEdit*>(c) && c->ParentForm() == &form)
            edits.push_back(const_cast<ui::Control*>(c));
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
            default: w->move(area.center() - QPoint(form.Width() / 2, form.Height() / 2)); break;
        }
    }
    if (form.WindowState() == ui::TWindowState::wsMaximized) {
        // The window system sizes a maximized window only once its events run, and a
        // scripted session runs none: the model takes the screen's free area now, so its
        // aligned controls, its code and a screenshot see the size the user will.
        const QRect area = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                            : QRect(0, 0, 1920, 1080);
        if (!w->isVisible() && (form.Width() != area.width() || form.Height() != area.height()))
            form.SetBounds(area.x(), area.y(), area.width(), area.height());
        w->setWindowState(Qt::WindowMaximized);
    }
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
