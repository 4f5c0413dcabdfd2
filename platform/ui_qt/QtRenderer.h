#pragma once
// The renderer proper (Qt inside): mirrors the form model as widgets and feeds
// what the user does back into the model through ui/Input.h. Only this folder,
// its tests and the host include it.
//
// A form's widgets are built when the model says the form is whole (after its
// constructor, before OnCreate), and follow every change after that; controls
// added later get theirs as they are parented. User
// input never changes a widget on its own authority: it goes to the model, and
// the widget is then set from the model again, so a handler that refuses or
// aborts leaves the window exactly as the model says.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <unordered_map>

#include "platform/ui/Renderer.h"
#include "platform/ui/Types.h"

class QDialog;
class QEvent;

namespace ui {
class Control;
class WinControl;
class PopupMenu;
class CustomDateEdit;
}  // namespace ui

namespace ui_qt {

class FormWindow;

class QtRenderer : public QObject, public ui::Renderer {

public:
    QtRenderer();
    ~QtRenderer() override;

    // ui::Renderer
    void ControlCreated(ui::Component&) override {}
    void ControlReady(ui::Control& control) override;
    void ControlDestroyed(ui::Component& control) override;
    void ParentChanged(ui::Control& control) override;
    void PropertyChanged(ui::Component& component, ui::Prop prop) override;
    void PopupRequested(ui::Component& menu, int x, int y) override;
    void FocusChanged(ui::Form& form, ui::Control* focused) override;
    void FormShown(ui::Form& form, bool modal) override;
    void FormHidden(ui::Form& form) override;
    int TextWidth(const ui::TFont& font, const std::string& text) override;

    // The widget of a control (null before its form was first shown).
    QWidget* WidgetFor(const ui::Control& control) const;
    // The control a widget (or one of its inner widgets) stands for, within one window.
    ui::Control* ControlFor(const QObject* object) const;
    // Runs a modal form with QDialog::exec until the model lets it close.
    void RunModal(ui::Form& form);
    // Grids take their rows again now where they changed (before a screenshot).
    void FlushGrids();
    // Drops every widget (uninstall).
    void Clear();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QWidget> widget;
    };

    QWidget* Realize(ui::Control& control);
    QWidget* CreateWidget(ui::Control& control);
    void Attach(ui::Control& control, QWidget* widget);
    void PlaceInParent(ui::Control& control, QWidget* widget);
    void Forget(const ui::Control& control);
    void SyncAll(ui::Control& control);
    void SyncCommon(ui::Control& control, QWidget* widget, ui::Prop prop);
    void SyncState(ui::Control& control, QWidget* widget);
    void SyncGeometry(ui::Control& control, QWidget* widget);
    void Relayout(ui::WinControl& container);
    void Resync(ui::Control* control);
    void ConnectSignals(ui::Control& control, QWidget* widget);
    void ScheduleModalCheck(ui::Form& form);
    void RestoreFocus(ui::Form& form);

    bool InGridEditor(const QObject* object) const;
    void ShowCalendar(ui::CustomDateEdit& edit, QWidget* under);
    bool HandleKey(ui::Control& control, QWidget* widget, QEvent* event);
    bool HandleFocusIn(ui::Control& control);
    bool HandleMousePress(ui::Control& control, QEvent* event);
    bool HandleContextMenu(ui::Control& control, QEvent* event);
    void TypeCommitted(ui::Control& control, const QString& text);

    friend class FormWindow;
    std::unordered_map<const ui::Control*, Entry> widgets_;
    std::unordered_map<const QObject*, ui::Control*> owners_;
    int syncing_ = 0;      // > 0 while the model is mirrored into widgets
    int writingBack_ = 0;  // > 0 while laid-out bounds go back to the model
    int focusBusy_ = 0;    // > 0 while a focus move is decided or undone
    int pulling_ = 0;      // > 0 while the widget's caret and selection go into the model
    int passing_ = 0;      // > 0 while a key the model let through goes to the widget itself
};

// The one renderer of this module (null when not installed).
QtRenderer* Current();

}  // namespace ui_qt
