/*
 * Shows a dataset's navigator buttons and a grid of record panels, both driven by model objects
 * held by reference, which must exist whenever a widget syncs or paints. Sync pulls the model's
 * state into the child widgets; user input goes out only through the callbacks, and the display
 * follows at the next Sync. In the control grid one real panel is moved over the current record's
 * place, while paintEvent draws the other records through the styles of the same live widgets. The
 * child widgets belong to their Qt parents.
 */
#include "platform/ui_qt/DataWidgets.h"

#include <qdrawutil.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyleOption>
#include <QToolButton>

#include <algorithm>

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui_qt/Convert.h"

namespace ui_qt {

namespace {

// Indexed by the button's enum value, as buttons_ is, so the order must follow ui::TNavigateBtn.
constexpr const char* kButtonNames[] = {"nbFirst",  "nbPrior", "nbNext", "nbLast",   "nbInsert",
                                        "nbDelete", "nbEdit",  "nbPost", "nbCancel", "nbRefresh"};

// The classic navigator's glyphs, drawn rather than taken from a font, so they
// look the same on every desktop and offscreen.
QIcon NavigatorGlyph(ui::TNavigateBtn b) {
    QPixmap pix(16, 16);
    // A new pixmap's content is undefined until it is filled.
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = QApplication::palette().color(QPalette::ButtonText);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // The triangle is 6 wide and 10 high, and x is its left edge whichever way it points.
    auto triangle = [&](bool right, qreal x) {
        QPainterPath t;
        if (right) {
            t.moveTo(x, 3);
            t.lineTo(x + 6, 8);
            t.lineTo(x, 13);
        } else {
            t.moveTo(x + 6, 3);
            t.lineTo(x, 8);
            t.lineTo(x + 6, 13);
        }
        t.closeSubpath();
        p.drawPath(t);
    };
    switch (b) {
        case ui::nbFirst:
            p.drawRect(QRectF(3, 3, 2, 10));
            triangle(false, 6);
            break;
        case ui::nbPrior: triangle(false, 5); break;
        case ui::nbNext: triangle(true, 5); break;
        case ui::nbLast:
            triangle(true, 4);
            p.drawRect(QRectF(11, 3, 2, 10));
            break;
        case ui::nbInsert:
            p.drawRect(QRectF(3, 7, 10, 2));
            p.drawRect(QRectF(7, 3, 2, 10));
            break;
        case ui::nbDelete: p.drawRect(QRectF(3, 7, 10, 2)); break;
        case ui::nbEdit: {
            QPainterPath t;
            t.moveTo(3, 11);
            t.lineTo(8, 4);
            t.lineTo(13, 11);
            t.closeSubpath();
            p.drawPath(t);
            break;
        }
        case ui::nbPost:
            p.setPen(QPen(ink, 2));
            p.setBrush(Qt::NoBrush);
            p.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(7, 12), QPointF(13, 4)}));
            break;
        case ui::nbCancel:
            p.setPen(QPen(ink, 2));
            p.drawLine(QPointF(4, 4), QPointF(12, 12));
            p.drawLine(QPointF(12, 4), QPointF(4, 12));
            break;
        case ui::nbRefresh: {
            p.setPen(QPen(ink, 2));
            p.setBrush(Qt::NoBrush);
            // Qt takes arc angles in sixteenths of a degree, counterclockwise from three o'clock.
            // This one runs from 60 to 340 degrees, leaving a gap at the upper right for the
            // arrowhead.
            p.drawArc(QRectF(3, 3, 10, 10), 60 * 16, 280 * 16);
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            QPainterPath t;
            t.moveTo(9, 1);
            t.lineTo(14, 4);
            t.lineTo(9, 7);
            t.closeSubpath();
            p.drawPath(t);
            break;
        }
    }
    return QIcon(pix);
}

}  // namespace

// ---- the navigator ------------------------------------------------------------------------

NavigatorWidget::NavigatorWidget(ui::DBNavigator& navigator) : navigator_(navigator) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < int(buttons_.size()); ++i) {
        const auto kind = ui::TNavigateBtn(i);
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(kButtonNames[i]));
        b->setIcon(NavigatorGlyph(kind));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setFocusPolicy(Qt::NoFocus);  // the focus stays in the record's controls
        // Ignored drops the icon's size hint, so the layout can divide the width among the visible
        // buttons and shrink them freely.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        // OnClick is looked up at the time of the click, so it may be set after construction; kind
        // is copied because the loop variable is gone by then.
        QObject::connect(b, &QToolButton::clicked, this, [this, kind] {
            if (OnClick) OnClick(kind);
        });
        row->addWidget(b);
        buttons_[size_t(i)] = b;
    }
}

void NavigatorWidget::Sync() {
    for (int i = 0; i < int(buttons_.size()); ++i) {
        const auto kind = ui::TNavigateBtn(i);
        buttons_[size_t(i)]->setVisible(navigator_.ButtonVisible(kind));
        buttons_[size_t(i)]->setEnabled(navigator_.ButtonEnabled(kind));
    }
}

// ---- the control grid ---------------------------------------------------------------------

ControlGridWidget::ControlGridWidget(ui::DBCtrlGrid& grid, std::function<db::Field*(ui::Control&)> fieldOf,
                                     std::function<QWidget*(const ui::Control&)> widgetOf)
    : grid_(grid), fieldOf_(std::move(fieldOf)), widgetOf_(std::move(widgetOf)) {
    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("currentPanel"));
    panel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bar_ = new QScrollBar(Qt::Vertical, this);
    bar_->setObjectName(QStringLiteral("records"));
    bar_->setFocusPolicy(Qt::NoFocus);
    // Sync changes the bar's range and value too, which also raises valueChanged. The syncing_
    // test lets only changes made outside Sync reach OnScroll.
    QObject::connect(bar_, &QScrollBar::valueChanged, this, [this](int v) {
        if (!syncing_ && OnScroll) OnScroll(v);
    });
}

// Panels are numbered row by row: with 3 columns, panel 4 is the second in the second row. Sizes
// round down, so 200 pixels over 3 columns give 66 each and leave 2 unused at the right. Painting,
// hit testing and the live panel all use this rectangle and so stay aligned.
QRect ControlGridWidget::PanelRect(int panel) const {
    const QRect area = contentsRect().adjusted(0, 0, -bar_->sizeHint().width(), 0);
    const int cols = std::max(1, grid_.ColCount()), rows = std::max(1, grid_.RowCount());
    const int w = area.width() / cols, h = area.height() / rows;
    return QRect(area.left() + (panel % cols) * w, area.top() + (panel / cols) * h, w, h);
}

void ControlGridWidget::Sync() {
    // A counter rather than a flag, so a nested Sync would not lift the guard of the outer one.
    ++syncing_;
    const QRect area = contentsRect();
    const int barWidth = bar_->sizeHint().width();
    // QRect::right() is the last pixel inside the area, hence the + 1 to end flush with the edge.
    bar_->setGeometry(area.right() + 1 - barWidth, area.top(), barWidth, area.height());
    db::DataSet* ds = grid_.DataSource() ? grid_.DataSource()->DataSet() : nullptr;
    const int count = ds && ds->Active() ? ds->RecordCount() : 0;
    // Record numbers start at 1; without records the range collapses to 0..0. The range is set
    // before the value, which the bar would otherwise clamp to the old limits.
    bar_->setRange(count > 0 ? 1 : 0, std::max(0, count));
    bar_->setPageStep(std::max(1, grid_.PanelCount()));
    bar_->setValue(ds && ds->Active() ? ds->RecNo() : 0);
    bar_->setEnabled(count > grid_.PanelCount());
    panel_->setGeometry(PanelRect(grid_.PanelIndex()));
    --syncing_;
    update();
}

// The bar and the live panel are placed by hand, not by a layout, so each resize has to place them
// again.
void ControlGridWidget::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    Sync();
}

void ControlGridWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        for (int p = 0; p < grid_.PanelCount(); ++p)
            if (PanelRect(p).contains(event->position().toPoint())) {
                if (OnPanelClick) OnPanelClick(p);
                // A press inside a panel ends here even when no callback is set.
                return;
            }
    QFrame::mousePressEvent(event);
}

void ControlGridWidget::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const std::vector<int> records = grid_.PanelRecords();
    // The current record's panel is left to the live widgets, and an entry of zero or less paints
    // nothing.
    for (int p = 0; p < int(records.size()); ++p)
        if (p != grid_.PanelIndex() && records[size_t(p)] > 0) PaintPanel(painter, p, records[size_t(p)]);
}

// Another record's panel: each control drawn as its widget looks, with that record's text.
void ControlGridWidget::PaintPanel(QPainter& painter, int panel, int record) {
    const QRect at = PanelRect(panel);
    qDrawShadePanel(&painter, at, palette(), false, 1);
    db::DataSet* ds = grid_.DataSource() ? grid_.DataSource()->DataSet() : nullptr;
    for (ui::Control* c : grid_.ChildControls()) {
        QWidget* live = widgetOf_(*c);
        if (!c->Visible() || !live) continue;
        // A control's position is relative to its panel, so a control at 10, 5 lies at that offset
        // in each panel.
        const QRect r(at.topLeft() + QPoint(c->Left(), c->Top()), QSize(c->Width(), c->Height()));
        db::Field* field = fieldOf_(*c);
        // With no field or no active dataset only labels are drawn; other controls leave their
        // place blank.
        if (!field || !ds || !ds->Active()) {
            // A caption shows the same on every panel.
            if (auto* label = qobject_cast<QLabel*>(live)) {
                painter.save();
                painter.setFont(label->font());
                painter.setPen(label->palette().color(QPalette::WindowText));
                painter.drawText(r, int(label->alignment()), StripAccel(label->text()));
                painter.restore();
            }
            continue;
        }
        QString text;
        bool checked = false;
        try {
            // Record numbers start at 1 and the reader is given one less, so record 1 reads index
            // 0. Text and tick are copied out while the reader exists; the drawing below works on
            // the copies.
            db::RecordReader reader(*ds, record - 1);
            text = Q(field->DisplayText());
            if (auto* box = dynamic_cast<ui::DBCheckBox*>(c))
                checked = !field->IsNull() && ui::Component::SameName(field->AsString(), box->ValueChecked());
        } catch (const std::exception&) {
            continue;  // the record went away meanwhile; the next sync redraws
        }
        QStyle* style = live->style();
        if (auto* combo = qobject_cast<QComboBox*>(live)) {
            QStyleOptionComboBox o;
            o.initFrom(combo);
            o.rect = r;
            // initFrom copies the live widget's momentary state. Without this, focus or hover in
            // the current panel would show up in all the painted ones.
            o.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
            o.editable = combo->isEditable();
            o.currentText = text;
            style->drawComplexControl(QStyle::CC_ComboBox, &o, &painter, combo);
            style->drawControl(QStyle::CE_ComboBoxLabel, &o, &painter, combo);
        } else if (auto* check = qobject_cast<QCheckBox*>(live)) {
            QStyleOptionButton o;
            o.initFrom(check);
            o.rect = r;
            o.text = check->text();
            o.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
            // initFrom does not carry the tick, which here comes from the painted record, not from
            // the live box.
            o.state |= checked ? QStyle::State_On : QStyle::State_Off;
            style->drawControl(QStyle::CE_CheckBox, &o, &painter, check);
        } else {
            // Only line edits get a frame; any other widget with a field shows just its text.
            if (qobject_cast<QLineEdit*>(live)) {
                QStyleOptionFrame o;
                o.initFrom(live);
                o.rect = r;
                o.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
                o.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, live);
                o.midLineWidth = 0;
                o.state |= QStyle::State_Sunken;
                style->drawPrimitive(QStyle::PE_PanelLineEdit, &o, &painter, live);
            }
            // Font and pen are restored afterwards so that they do not carry over to the next
            // control.
            painter.save();
            painter.setFont(live->font());
            painter.setPen(live->palette().color(QPalette::Text));
            painter.drawText(r.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
            painter.restore();
        }
    }
}

}  // namespace ui_qt
