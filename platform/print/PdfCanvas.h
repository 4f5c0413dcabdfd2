#pragma once
// A thin drawing surface over libhpdf, in points with the origin at the top
// left of the page (as forms are measured). Texts are UTF-8 and drawn in the
// PDF base fonts with WinAnsi encoding, which covers Portuguese.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Font.h"

namespace print {

using PdfFont = core::Font;

class PdfCanvas {
public:
    PdfCanvas();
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
    double TextWidth(std::string_view text, const PdfFont& font) const;
    void Line(double x1, double y1, double x2, double y2, double width = 0.5);
    void Rect(double x, double y, double w, double h, double width = 0.5);
    void FillRect(double x, double y, double w, double h, double gray = 0);
    // PNG or JPEG bytes, stretched to the box; false when the bytes are neither.
    bool Image(double x, double y, double w, double h, const std::string& bytes);

    std::string Bytes();
    void SaveTo(const std::string& path);

    struct Impl;  // libhpdf state, kept out of this header

private:
    std::unique_ptr<Impl> impl_;
    int pages_ = 0;
    double width_ = 0, height_ = 0;
};

constexpr double MmToPt(double mm) { return mm * 72.0 / 25.4; }

}  // namespace print
