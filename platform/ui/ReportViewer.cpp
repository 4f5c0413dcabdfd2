/*
 * Holds the pages of a report with the current page, scroll position and zoom, and works out the
 * drawing scale without drawing anything itself. Page numbers run from 1, with 0 meaning no pages.
 * The setters limit their input, store it and call Changed; SetPages and GotoPage also go through
 * PageChanged for the status text and events.
 */
#include "platform/ui/ReportViewer.h"

#include <algorithm>

namespace ui {

ReportViewer::ReportViewer(Component* owner) : WinControl(owner) { SetColor(clGray); }

void ReportViewer::SetPages(std::vector<ReportPage> pages) {
    pages_ = std::move(pages);
    page_ = pages_.empty() ? 0 : 1;
    scrollY_ = scrollX_ = 0;
    Changed(Prop::Rows);
    PageChanged();
}

void ReportViewer::GotoPage(int page) {
    // Needed before the clamp, whose upper limit of 0 would lie below its lower limit of 1.
    if (pages_.empty()) return;
    // With 5 pages, 99 goes to page 5 and 0 to page 1. The events fire even when the page stays
    // the same.
    page_ = std::clamp(page, 1, PageCount());
    scrollY_ = 0;
    Changed(Prop::Value);
    PageChanged();
}

void ReportViewer::PageChanged() {
    // Set before the events so that their handlers read the new status.
    status_ = page_ ? "Página " + std::to_string(page_) + " de " + std::to_string(PageCount()) : "";
    if (OnPageChange) OnPageChange(this);
    if (OnStatusChange) OnStatusChange(this);
}

void ReportViewer::SetScrollY(int increments) {
    // Clamped before the comparison, so scrolling on past the end reports nothing new.
    increments = std::clamp(increments, 0, kScrollIncrements);
    if (increments == scrollY_) return;
    scrollY_ = increments;
    Changed(Prop::Position);
}

void ReportViewer::SetScrollX(int increments) {
    increments = std::clamp(increments, 0, kScrollIncrements);
    if (increments == scrollX_) return;
    scrollX_ = increments;
    Changed(Prop::Position);
}

void ReportViewer::SetZoomSetting(TZoomSetting v) {
    zoomSetting_ = v;
    Changed(Prop::Kind);
}

void ReportViewer::SetZoomPercentage(int percent) {
    zoomPercentage_ = std::max(1, percent);
    // Choosing a percentage also leaves the fit-to-page modes, which would ignore it.
    zoomSetting_ = TZoomSetting::zsPercentage;
    Changed(Prop::Kind);
}

void ReportViewer::SetDeadSpace(int v) {
    deadSpace_ = std::max(0, v);
    Changed(Prop::Style);
}

void ReportViewer::SetPageColor(TColor v) {
    pageColor_ = v;
    Changed(Prop::Style);
}

double ReportViewer::PixelsPerMm(int clientWidth, int clientHeight, double dpi) const {
    const ReportPage a4;
    const ReportPage& page = CurrentPage() ? *CurrentPage() : a4;
    // Dead space is taken off both sides: 1000 pixels with 20 of dead space and a page 200 mm wide
    // give 960 / 200 = 4.8.
    const double across = double(clientWidth - 2 * deadSpace_) / page.width;
    const double down = double(clientHeight - 2 * deadSpace_) / page.height;
    double scale = 0;
    switch (zoomSetting_) {
        case TZoomSetting::zsPageWidth: scale = across; break;
        case TZoomSetting::zsWholePage: scale = std::min(across, down); break;
        // An inch is 25.4 mm: 96 dpi at 50 percent gives about 1.89 pixels per mm.
        case TZoomSetting::zsPercentage: scale = dpi / 25.4 * zoomPercentage_ / 100.0; break;
    }
    // A view squeezed to nothing still draws a speck of page rather than nothing at all.
    return std::max(scale, 0.05);
}

}  // namespace ui
