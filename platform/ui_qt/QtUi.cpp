#include "platform/ui_qt/QtUi.h"

#include <QApplication>
#include <QPixmap>

#include <memory>

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui_qt/Convert.h"
#include "platform/ui_qt/QtRenderer.h"
#include "platform/ui_qt/QtServices.h"

namespace ui_qt {

namespace {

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

}  // namespace

bool Install() {
    if (g_installed) return true;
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
    g_installed = std::move(in);
    return true;
}

void Uninstall() {
    if (!g_installed) return;
    ui::SetRenderer(nullptr);
    ui::Application->SetDialogs(nullptr);
    ui::Application->SetClipboard(nullptr);
    ui::Application->SetShell(nullptr);
    ui::Application->SetDesktop(nullptr);
    ui::Application->SetTimers(nullptr);
    ui::Application->SetModalRunner(nullptr);
    g_installed.reset();
}

bool Installed() { return g_installed != nullptr; }

bool SaveScreenshot(ui::Form& form, const std::string& path) {
    QtRenderer* r = Current();
    QWidget* w = r ? r->WidgetFor(form) : nullptr;
    if (!w || !w->isVisible()) return false;
    r->FlushGrids();
    return w->grab().save(Q(path), "PNG");
}

}  // namespace ui_qt
