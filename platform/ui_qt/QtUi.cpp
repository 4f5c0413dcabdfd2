/*
 * Switches the application object between its default services and the Qt ones, and takes
 * screenshots of shown forms. Install builds one Installation, hands its parts to the application
 * and moves running timers onto QTimer; Uninstall undoes this in an order that leaves no pointer
 * to a destroyed service. SaveScreenshot works through the installed renderer and fails when there
 * is none.
 */
#include "platform/ui_qt/QtUi.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <memory>

#include "platform/ui/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui_qt/Convert.h"
#include "platform/ui_qt/QtRenderer.h"
#include "platform/ui_qt/QtServices.h"

namespace ui_qt {

namespace {

// Owns what the application and the renderer hook point to by raw pointer. Members are destroyed
// in reverse order, so modal, which refers to the renderer, goes before it.
struct Installation {
    std::unique_ptr<QtRenderer> renderer;
    QtDialogs dialogs;
    QtClipboard clipboard;
    QtShell shell;
    QtDesktop desktop;
    std::unique_ptr<QtTimers> timers;
    std::unique_ptr<QtModalRunner> modal;
};

std::unique_ptr<Installation> g_installed;

// Every enabled timer the application's components hold (forms, data modules).
void CollectTimers(ui::Component& c, std::vector<ui::Timer*>& out) {
    // Walks the ownership tree depth first. Disabled timers and those without a positive interval
    // are passed over, as they are not ticking.
    for (int i = 0; i < c.ComponentCount(); ++i) {
        ui::Component* k = c.Components(i);
        if (auto* t = dynamic_cast<ui::Timer*>(k); t && t->Enabled() && t->Interval() > 0) out.push_back(t);
        CollectTimers(*k, out);
    }
}

}  // namespace

bool Install() {
    if (g_installed) return true;
    // Widgets need a full QApplication; with none, or just a core application, nothing has been
    // changed yet.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    auto in = std::make_unique<Installation>();
    in->renderer = std::make_unique<QtRenderer>();
    in->timers = std::make_unique<QtTimers>();
    in->modal = std::make_unique<QtModalRunner>(*in->renderer);
    ui::Application->SetDialogs(&in->dialogs);
    ui::Application->SetClipboard(&in->clipboard);
    ui::Application->SetShell(&in->shell);
    ui::Application->SetDesktop(&in->desktop);
    ui::Application->SetTimers(in->timers.get());
    ui::Application->SetModalRunner(in->modal.get());
    ui::SetRenderer(in->renderer.get());
    // Timers started before (a data module's, at load) leave the virtual clock for the real one.
    std::vector<ui::Timer*> running;
    CollectTimers(*ui::Application, running);
    // Forms owned by the application were reached by the walk above; those with another owner are
    // walked here.
    for (ui::Form* f : ui::Application->Forms())
        if (f->Owner() != ui::Application) CollectTimers(*f, running);
    // A form owned by another form can be reached twice, so duplicates are removed before the
    // timers are moved.
    std::sort(running.begin(), running.end());
    running.erase(std::unique(running.begin(), running.end()), running.end());
    for (ui::Timer* t : running) {
        // Stopped on the old clock before it starts on the new one, so a timer does not tick on
        // both.
        ui::Application->DefaultTimers().Stop(*t);
        in->timers->Start(*t);
    }
    // Moving the pointer leaves the Installation where it is, so the addresses handed out above
    // stay valid.
    g_installed = std::move(in);
    return true;
}

void Uninstall() {
    if (!g_installed) return;
    // The model stops reporting to the renderer before anything it uses is taken down.
    ui::SetRenderer(nullptr);
    // Running timers go on, on the virtual clock, as they would have headless.
    for (ui::Timer* t : g_installed->timers->Running()) {
        g_installed->timers->Stop(*t);
        ui::Application->DefaultTimers().Start(*t);
    }
    ui::Application->SetDialogs(nullptr);
    ui::Application->SetClipboard(nullptr);
    ui::Application->SetShell(nullptr);
    ui::Application->SetDesktop(nullptr);
    ui::Application->SetTimers(nullptr);
    ui::Application->SetModalRunner(nullptr);
    // Comes last, because the application held pointers into this object until the calls above.
    g_installed.reset();
}

bool Installed() { return g_installed != nullptr; }

bool SaveScreenshot(ui::Form& form, const std::string& path) {
    QtRenderer* r = Current();
    QWidget* w = r ? r->WidgetFor(form) : nullptr;
    if (!w || !w->isVisible()) return false;
    // Changed grid rows are taken over first, so the picture shows current data.
    r->FlushGrids();
    // An open pop-up of the window (a memo cell's, say) is drawn over it where it stands.
    QPixmap shot = w->grab();
    QPoint origin = w->mapToGlobal(QPoint(0, 0));  // the shot's top left on the screen
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top == w || !top->isVisible() || top->windowType() != Qt::Popup) continue;
        bool ours = false;
        // Climbs the parents to keep just the pop-ups that belong to this window.
        for (QWidget* p = top->parentWidget(); p && !ours; p = p->parentWidget()) ours = p == w;
        if (!ours) continue;
        const QRect at(top->mapToGlobal(QPoint(0, 0)) - origin, top->size());
        const QRect all = QRect(QPoint(0, 0), shot.size()).united(at);
        // The picture grows when a pop-up sticks out. With a 400x300 shot and a 100x100 pop-up at
        // (-20, 250), it becomes 420x350, the old shot is drawn at (20, 0), the origin moves 20
        // left and the pop-up lands at (0, 250).
        if (all != QRect(QPoint(0, 0), shot.size())) {
            QPixmap bigger(all.size());
            bigger.fill(Qt::white);
            QPainter(&bigger).drawPixmap(-all.topLeft(), shot);
            shot = bigger;
            origin += all.topLeft();
        }
        QPainter(&shot).drawPixmap(at.topLeft() - all.topLeft(), top->grab());
    }
    return shot.save(Q(path), "PNG");
}

}  // namespace ui_qt
