#pragma once
// A drawing surface that writes a PDF, in points with the origin at the top
// left of the page (as forms are measured). Texts are UTF-8 and drawn in the
// PDF base fonts with WinAnsi encoding, which covers Portuguese.
//
// Each page is compressed and written out when the next one starts, so a long
// document holds one page at a time: in memory (`Bytes()`), or in a file that
// appears whole when `Commit()` renames it over its final name.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Font.h"

namespace print {

using PdfFont = core::Font;

// Width of `text` (UTF-8) in `font`, in points, from the base font's own widths.
double TextWidthPt(std::string_view text, const PdfFont& font);

class PdfCanvas {
public:
    PdfCanvas();
    // Written page by page beside `path` and renamed over it by Commit(); without
    // a Commit (an error on the way) `path` is left as it was.
    explicit PdfCanvas(const std::string& path);
    ~PdfCanvas();
    PdfCanvas(const PdfCanvas&) = delete;
    PdfCanvas& operator=(const PdfCanvas&) = delete;

    void AddPage(double widthPt, double heightPt);
    int PageCount() const { return pages_; }
    double PageWidth() const { return width_; }
    double PageHeight() const { return height_; }

    // `top` is the top of the text line; the baseline sits at 80% of the size.
    // `hscale` stretches glyphs horizontally (100 = natural width).
    void Text(double x, double top, std::string_view text, const PdfFont& font, double hscale = 100, double gray = 0);
    void Text(double x, double top, std::u32string_view text, const PdfFont& font, double hscale = 100,
              double gray = 0);
    double TextWidth(std::string_view text, const PdfFont& font) const { return TextWidthPt(text, font); }
    void Line(double x1, double y1, double x2, double y2, double width = 0.5);
    void Rect(double x, double y, double w, double h, double width = 0.5);
    void FillRect(double x, double y, double w, double h, double gray = 0);
    // PNG or JPEG bytes, stretched to the box; false when the bytes are neither.
    // The same bytes on many pages are stored once.
    bool Image(double x, double y, double w, double h, const std::string& bytes);

    // What only the end of the document knows (the page count) is drawn later:
    // Later() marks the current page, and the drawing calls between
    // BeginLater(mark) and EndLater() land on that page, in its coordinates.
    int Later();
    void BeginLater(int mark);
    void EndLater();

    // Ends the document and hands over its bytes (a canvas made without a path).
    std::string Bytes();
    // Ends the document and renames it over its path (a canvas made with one).
    void Commit();
    void SaveTo(const std::string& path);

    struct Impl;  // the writer's state, kept out of this header

private:
    std::unique_ptr<Impl> impl_;
    int pages_ = 0;
    double width_ = 0, height_ = 0;
};

constexpr double MmToPt(double mm) { return mm * 72.0 / 25.4; }

}  // namespace print
