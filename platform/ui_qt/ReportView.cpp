#include "platform/ui_qt/ReportView.h"

#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

#include "platform/ui/ReportViewer.h"
#include "platform/ui_qt/Convert.h"

namespace ui_qt {

namespace {

constexpr double kMmPerPoint = 25.4 / 72.0;

QColor Gray(double gray) {
    const double g = std::clamp(gray, 0.0, 1.0);
    return QColor::fromRgbF(float(g), float(g), float(g));
}

// The PDF base fonts as the desktop has them: its own monospace, sans and serif faces.
QFont ReportQFont(const ui::ReportFont& font, double pixelSize, double dpi) {
    QFont f;
    switch (font.family) {
        case ui::ReportFont::Family::Courier:
            f.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Courier"), QStringLiteral("monospace")});
            f.setStyleHint(QFont::TypeWriter);
            break;
        case ui::ReportFont::Family::Times:
            f.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Times"), QStringLiteral("serif")});
            f.setStyleHint(QFont::Serif);
            break;
        case ui::ReportFont::Family::Helvetica:
            f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Helvetica"), QStringLiteral("sans-serif")});
            f.setStyleHint(QFont::SansSerif);
            break;
    }
    f.setBold(font.bold);
    f.setItalic(font.italic);
    // A point size on the device gives fractional pixel sizes, which small zooms need.
    f.setPointSizeF(std::max(0.1, pixelSize * 72.0 / dpi));
    return f;
}

QPen Pen(double points, double pixelsPerMm) {
    // A hairline stays one pixel wide however far the page is zoomed out.
    QPen pen(Qt::black, std::max(1.0, points * kMmPerPoint * pixelsPerMm));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

}  // namespace

void PaintReportPage(QPainter& p, const ui::ReportPage& page, double s) {
    const double dpi = p.device() ? p.device()->logicalDpiY() : 96.0;
    for (const ui::ReportDrawing& d : page.items) {
        const QRectF box(d.x * s, d.y * s, d.w * s, d.h * s);
        switch (d.kind) {
            case ui::ReportDrawing::Kind::Text: {
                if (d.text.empty()) break;
                const double sizeMm = d.font.size * kMmPerPoint;
                p.setFont(ReportQFont(d.font, sizeMm * s, dpi));
                p.setPen(Gray(d.gray));
                p.drawText(QPointF(d.x * s, (d.y + sizeMm * 0.8) * s), Q(d.text));
                break;
            }
            case ui::ReportDrawing::Kind::Line:
                p.setPen(Pen(d.pen, s));
                p.drawLine(QPointF(d.x * s, d.y * s), QPointF((d.x + d.w) * s, (d.y + d.h) * s));
                break;
            case ui::ReportDrawing::Kind::Rect:
                p.setPen(Pen(d.pen, s));
                p.setBrush(Qt::NoBrush);
                p.drawRect(box);
                break;
            case ui::ReportDrawing::Kind::Fill: p.fillRect(box, Gray(d.gray)); break;
            case ui::ReportDrawing::Kind::Image: {
                // An unreadable picture leaves its box empty, as on paper.
                const QImage image = QImage::fromData(QByteArray::fromRawData(d.text.data(), qsizetype(d.text.size())));
                if (!image.isNull()) p.drawImage(box, image);
                break;
            }
        }
    }
}

ReportView::ReportView(ui::ReportViewer& viewer) : viewer_(viewer) {
    // The page box keeps the focus and its keys; a click on the page must not take it.
    setFocusPolicy(Qt::NoFocus);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // A page-width zoom would otherwise narrow the page for the bar it makes appear.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

double ReportView::PixelsPerMm() const {
    return viewer_.PixelsPerMm(viewport()->width(), viewport()->height(), logicalDpiX());
}

QRectF ReportView::PageRect() const {
    const ui::ReportPage* page = viewer_.CurrentPage();
    if (!page) return {};
    const double s = PixelsPerMm();
    const double w = page->width * s, h = page->height * s;
    const int dead = viewer_.DeadSpace();
    const QScrollBar* hb = horizontalScrollBar();
    // A page narrower than the view sits in its middle.
    const double left = hb->maximum() > 0 ? dead - hb->value() : std::max(double(dead), (viewport()->width() - w) / 2);
    return QRectF(left, dead - verticalScrollBar()->value(), w, h);
}

void ReportView::UpdateBars() {
    const ui::ReportPage* page = viewer_.CurrentPage();
    const double s = PixelsPerMm();
    const int dead = viewer_.DeadSpace();
    // Whole pixels, rounded down, so that a page fitted to the view never overflows it by a fraction.
    const int contentW = page ? int(page->width * s) + 2 * dead : 0;
    const int contentH = page ? int(page->height * s) + 2 * dead : 0;
    const int rangeX = std::max(0, contentW - viewport()->width());
    const int rangeY = std::max(0, contentH - viewport()->height());
    const int steps = viewer_.ScrollIncrements();
    horizontalScrollBar()->setRange(0, rangeX);
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(std::max(1, rangeX / steps));
    verticalScrollBar()->setRange(0, rangeY);
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(std::max(1, rangeY / steps));
}

void ReportView::Sync() {
    if (writing_) {
        viewport()->update();
        return;
    }
    ++syncing_;
    UpdateBars();
    const int steps = viewer_.ScrollIncrements();
    auto place = [steps](QScrollBar* bar, int increments) {
        bar->setValue(int(std::lround(double(bar->maximum()) * increments / steps)));
    };
    place(verticalScrollBar(), viewer_.ScrollY());
    place(horizontalScrollBar(), viewer_.ScrollX());
    --syncing_;
    viewport()->update();
}

void ReportView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    Sync();  // the page-width and whole-page zooms follow the view's size
}

void ReportView::scrollContentsBy(int, int) {
    viewport()->update();
    if (syncing_) return;
    const int steps = viewer_.ScrollIncrements();
    auto increments = [steps](const QScrollBar* bar) {
        return bar->maximum() > 0 ? int(std::lround(double(bar->value()) * steps / bar->maximum())) : 0;
    };
    ++writing_;
    viewer_.SetScrollY(increments(verticalScrollBar()));
    viewer_.SetScrollX(increments(horizontalScrollBar()));
    --writing_;
}

void ReportView::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    QColor desk;
    if (!ToQColor(viewer_.Color(), desk)) desk = palette().color(QPalette::Dark);
    p.fillRect(viewport()->rect(), desk);
    const ui::ReportPage* page = viewer_.CurrentPage();
    if (!page) return;
    const QRectF r = PageRect();
    QColor paper;
    if (!ToQColor(viewer_.PageColor(), paper)) paper = Qt::white;  // the window colour of a classic desktop
    p.fillRect(r.translated(3, 3), QColor(64, 64, 64));            // the page's shadow
    p.fillRect(r, paper);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    p.setClipRect(r);
    p.translate(r.topLeft());
    PaintReportPage(p, *page, PixelsPerMm());
}

}  // namespace ui_qt
