#pragma once
// The data navigator and the control grid as widgets. Both only show what the
// model says (which buttons are there and enabled, which record each panel holds)
// and hand what the user does to the renderer, which takes it to the model.

#include <QFrame>

#include <array>
#include <functional>

#include "platform/ui/DBCtrls.h"

class QScrollBar;
class QToolButton;

namespace db {
class Field;
}

namespace ui_qt {

// A row of buttons, one per navigator button; the visible ones share the width.
// Each button is named after its kind ("nbInsert").
class NavigatorWidget : public QFrame {
public:
    explicit NavigatorWidget(ui::DBNavigator& navigator);
    // Visible and enabled as the model says, for the dataset's state and position.
    void Sync();
    QToolButton* Button(ui::TNavigateBtn button) const { return buttons_[button]; }
    std::function<void(ui::TNavigateBtn)> OnClick;

private:
    ui::DBNavigator& navigator_;
    std::array<QToolButton*, 10> buttons_{};
};

// The control grid: one panel per record the model shows, the scroll bar at the
// right standing for the current record among all. The panel of the current record
// holds the live widgets of the grid's controls (Host()); the others paint what
// those controls show for their records, read where they lie (the dataset never
// moves), or the control itself when it shows no field.
class ControlGridWidget : public QFrame {
public:
    ControlGridWidget(ui::DBCtrlGrid& grid, std::function<db::Field*(ui::Control&)> fieldOf,
                      std::function<QWidget*(const ui::Control&)> widgetOf);
    QWidget* Host() const { return panel_; }
    void Sync();
    QRect PanelRect(int panel) const;
    std::function<void(int panel)> OnPanelClick;
    std::function<void(int record)> OnScroll;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void PaintPanel(QPainter& painter, int panel, int record);

    ui::DBCtrlGrid& grid_;
    std::function<db::Field*(ui::Control&)> fieldOf_;
    std::function<QWidget*(const ui::Control&)> widgetOf_;
    QFrame* panel_;
    QScrollBar* bar_;
    int syncing_ = 0;
};

}  // namespace ui_qt
