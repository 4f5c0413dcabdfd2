#pragma once
// The report viewer's widget: the current page painted as it will print, white on
// the viewer's grey desk with its dead space around it, at the model's zoom. The
// scroll bars follow the model's scroll increments, and scrolling with the mouse
// writes the nearest increment back, so the page box's keys go on from where the
// user left the page.

#include <QAbstractScrollArea>
#include <QRectF>

class QPainter;

namespace ui {
class ReportViewer;
struct ReportPage;
}  // namespace ui

namespace ui_qt {

// Draws a page's items with the painter's origin at the page's top left; the page's
// own background is left to the caller.
void PaintReportPage(QPainter& painter, const ui::ReportPage& page, double pixelsPerMm);

class ReportView : public QAbstractScrollArea {
public:
    explicit ReportView(ui::ReportViewer& viewer);

    // Takes the model's pages, page, zoom and scroll position.
    void Sync();
    // Where the current page lies in the viewport now (empty without pages).
    QRectF PageRect() const;
    double PixelsPerMm() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void UpdateBars();

    ui::ReportViewer& viewer_;
    int syncing_ = 0;  // > 0 while the bars are set from the model
    int writing_ = 0;  // > 0 while the bars' position goes into the model
};

}  // namespace ui_qt
