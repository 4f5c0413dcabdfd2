#pragma once
// ReportViewer: the laid-out pages of a report shown one at a time, at a zoom, on a
// grey desk around the page. The pages are plain drawing lists in millimetres (the
// caller translates its report engine's pages), so the model needs no print library
// and the renderer paints them. The vertical and horizontal scroll positions count
// increments: a page's top to its bottom is ScrollIncrements() steps at any zoom.

#include <string>
#include <vector>

#include "platform/core/Font.h"
#include "platform/ui/Control.h"

namespace ui {

using ReportFont = core::Font;

// One drawing operation, in mm from the page's top left.
struct ReportDrawing {
    enum class Kind { Text, Line, Rect, Fill, Image };
    Kind kind = Kind::Text;
    // A line runs from (x, y) to (x + w, y + h); a text's line starts at y, its
    // baseline at 80% of the font size below.
    double x = 0, y = 0, w = 0, h = 0;
    std::string text;  // Text: UTF-8; Image: PNG or JPEG bytes
    ReportFont font;
    double gray = 0;   // texts and fills: 0 black .. 1 white
    double pen = 0.5;  // lines and frames, in points
};

struct ReportPage {
    double width = 210, height = 297;  // mm
    std::vector<ReportDrawing> items;
};

enum class TZoomSetting { zsPageWidth, zsWholePage, zsPercentage };

class ReportViewer : public WinControl {
public:
    explicit ReportViewer(Component* owner);
    const char* ClassName() const override { return "TReportViewer"; }

    // New pages show the first one from its top.
    void SetPages(std::vector<ReportPage> pages);
    const std::vector<ReportPage>& Pages() const { return pages_; }
    int PageCount() const { return int(pages_.size()); }
    // 1-based; 0 without pages.
    int AbsolutePageNo() const { return page_; }
    // Clamped to the pages there are; shows the page's top.
    void GotoPage(int page);
    const ReportPage* CurrentPage() const { return page_ ? &pages_[size_t(page_ - 1)] : nullptr; }

    static constexpr int kScrollIncrements = 20;
    int ScrollIncrements() const { return kScrollIncrements; }
    int ScrollY() const { return scrollY_; }
    int ScrollX() const { return scrollX_; }
    void SetScrollY(int increments);  // clamped to 0..ScrollIncrements()
    void SetScrollX(int increments);

    TZoomSetting ZoomSetting() const { return zoomSetting_; }
    void SetZoomSetting(TZoomSetting v);
    int ZoomPercentage() const { return zoomPercentage_; }
    // Also switches the zoom setting to the percentage.
    void SetZoomPercentage(int percent);

    // Pixels between the page and the edges of the view.
    int DeadSpace() const { return deadSpace_; }
    void SetDeadSpace(int v);
    TColor PageColor() const { return pageColor_; }
    void SetPageColor(TColor v);

    // "Página n de m" (empty without pages).
    const std::string& Status() const { return status_; }

    // Screen pixels per millimetre of the page for a view of that client size at
    // that resolution (dots per inch).
    double PixelsPerMm(int clientWidth, int clientHeight, double dpi) const;

    NotifyEvent OnPageChange;
    NotifyEvent OnStatusChange;

private:
    void PageChanged();

    std::vector<ReportPage> pages_;
    int page_ = 0;
    int scrollY_ = 0, scrollX_ = 0;
    TZoomSetting zoomSetting_ = TZoomSetting::zsPageWidth;
    int zoomPercentage_ = 100;
    int deadSpace_ = 30;
    TColor pageColor_ = clWindow;
    std::string status_;
};

}  // namespace ui
