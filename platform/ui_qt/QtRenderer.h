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

#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/ui/Renderer.h"
#include "platform/ui/Types.h"

class QDialog;
class QEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace db {
class Field;
}

namespace ui {
class Control;
class WinControl;
class PopupMenu;
class CustomDateEdit;
class CustomEdit;
class DBCtrlGrid;
class Label;
class Memo;
class PageControl;
class TabSheet;
}  // namespace ui

namespace ui_qt {

class FormWindow;

// One control class on the screen: how its widget is made, set from the model and
// wired to the model. Every class the renderer meets has exactly one, in one table.
struct Binding {
    std::string className;  // the C++ class, for messages
    // Classes made outside the model derive from it and render as it (windows, edits).
    bool open = false;
    bool (*isA)(const ui::Control&) = nullptr;
    std::function<QWidget*(ui::Control&)> create;
    // The class's own state, after the properties every control has.
    std::function<void(ui::Control&, QWidget*)> sync;
    // What the user does there, to the model; empty: nothing.
    std::function<void(ui::Control&, QWidget*)> connect;
    // Enabled; empty: the widget's own.
    std::function<void(ui::Control&, QWidget*)> enable;
    // Color; empty: the control's colour as the widget's background.
    std::function<void(ui::Control&, QWidget*)> color;
    // Where the widgets of child controls go; empty: the widget itself.
    std::function<QWidget*(QWidget*)> childHost;
    // Data-aware classes: the field the control shows.
    std::function<db::Field*(ui::Control&)> field;
};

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

    // The binding of a control: its class's own or, for a class made outside the
    // model, that of the one open class it derives from. Raises naming the class
    // when there is neither.
    const Binding& BindingFor(const ui::Control& control) const;
    // The binding registered for exactly this class (null when none).
    const Binding* FindBinding(std::type_index cls) const;
    std::vector<std::type_index> BoundClasses() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QWidget> widget;
    };

    QWidget* Realize(ui::Control& control);
    QWidget* HostFor(const ui::Control& container) const;
    void Attach(ui::Control& control, QWidget* widget);
    void PlaceInParent(ui::Control& control, QWidget* widget);
    void Forget(const ui::Control& control);
    void SyncAll(ui::Control& control);
    void SyncCommon(ui::Control& control, QWidget* widget, ui::Prop prop);
    void SyncState(ui::Control& control, QWidget* widget);
    void SyncGeometry(ui::Control& control, QWidget* widget);
    void Relayout(ui::WinControl& container);
    void Resync(ui::Control* control);
    // A user action on a control's widget: to the model, then the widget from the model.
    void Act(ui::Control& control, QWidget* widget, const std::function<void()>& action);
    void ScheduleModalCheck(ui::Form& form);
    void RestoreFocus(ui::Form& form);

    bool InGridEditor(const QObject* object) const;
    void ShowCalendar(ui::CustomDateEdit& edit, QWidget* under);
    bool HandleKey(ui::Control& control, QWidget* widget, QEvent* event);
    bool HandleFocusIn(ui::Control& control);
    bool HandleMousePress(ui::Control& control, QEvent* event);
    bool HandleContextMenu(ui::Control& control, QEvent* event);
    void TypeCommitted(ui::Control& control, const QString& text);

    // ---- the bindings (one per control class) ----
    void RegisterBindings();
    template <class T>
    void Bind(Binding binding, bool open = false);
    template <class... T>
    void BindEach(const Binding& binding);
    void SyncTabSheet(ui::TabSheet& sheet, QWidget* page);
    void SyncPageControl(ui::PageControl& pages, QTabWidget* tabs);
    void SyncLabel(ui::Label& label, QLabel* widget);
    void ConnectLineEdit(ui::CustomEdit& edit, QLineEdit* line);
    void ConnectMemo(ui::Memo& memo, QPlainTextEdit* text);
    void ConnectPageControl(ui::PageControl& pages, QTabWidget* tabs);
    QWidget* CreateControlGrid(ui::DBCtrlGrid& grid);

    friend class FormWindow;
    std::unordered_map<std::type_index, Binding> bindings_;
    // Classes resolved to an open base's binding, remembered.
    mutable std::unordered_map<std::type_index, const Binding*> resolved_;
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
