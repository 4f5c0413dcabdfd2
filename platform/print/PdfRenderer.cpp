#include "platform/print/PdfRenderer.h"

#include <algorithm>
#include <vector>

#include "platform/print/Charset.h"
#include "platform/print/PdfCanvas.h"

namespace print {

namespace {

constexpr double kCourierAdvance = 0.6;  // glyph width of Courier, in ems

// Top of each row, in points; the spacing may change down the page. One pass
// over the page's spacing changes, not one search per row.
std::vector<double> RowTops(const PrintPage& page, int rows) {
    std::vector<TTamanhoQteLPP> spacing(static_cast<std::size_t>(rows) + 1, page.lpp);
    std::vector<int> from(spacing.size(), 0);
    for (const PrintOp& op : page.ops)
        if (op.kind == PrintOp::Kind::Spacing)
            for (int r = std::max(op.row, 0); r <= rows; ++r)
                if (op.row >= from[static_cast<std::size_t>(r)]) {
                    spacing[static_cast<std::size_t>(r)] = op.lpp;
                    from[static_cast<std::size_t>(r)] = op.row;
                }
    std::vector<double> tops(static_cast<std::size_t>(rows) + 2, 0.0);
    for (int r = 1; r <= rows; ++r)
        tops[static_cast<std::size_t>(r) + 1] =
            tops[static_cast<std::size_t>(r)] + 72.0 / LinesPerInch(spacing[static_cast<std::size_t>(r)]);
    return tops;
}

struct Span {
    double from, to;
};

void RenderPage(const PrintPage& page, PdfCanvas& pdf) {
    int rows = page.RowCount();
    std::vector<double> tops = RowTops(page, rows);
    double width = std::max(page.columns, 1) * 72.0 / CharsPerInch(page.pitch);
    // The form keeps its height whatever spacing its rows used.
    double height = std::max(page.FormHeight() * 72.0, tops[static_cast<std::size_t>(rows) + 1]);
    pdf.AddPage(width, std::max(height, 72.0 / 8));
    std::vector<std::vector<Span>> drawn(static_cast<std::size_t>(rows) + 1);  // what each row holds so far
    for (const PrintOp& op : page.ops) {
        if (op.kind != PrintOp::Kind::Text || op.text.empty() || op.row < 1 || op.col < 1) continue;
        std::u32string text = DecodeUtf8(op.text);
        for (char32_t& c : text)
            if (c < 0x20 || c == 0x7F) c = U' ';
        auto row = static_cast<std::size_t>(op.row);
        double lineHeight = tops[row + 1] - tops[row];
        double cell = 72.0 / PitchOf(op.fonts, op.pitch);
        PdfFont font;
        font.family = PdfFont::Family::Courier;
        font.bold = op.fonts & negrito;
        font.italic = op.fonts & italico;
        font.size = lineHeight * 0.9;
        double hscale = 100.0 * cell / (kCourierAdvance * font.size);
        double x = (op.col - 1) * 72.0 / CharsPerInch(op.pitch);
        double top = tops[row] + lineHeight * 0.05;
        double right = x + cell * static_cast<double>(text.size());
        // Cover what earlier text left under this one: last write wins, as on
        // screen. Most placements cover nothing, and skip the extra drawing.
        bool covers = false;
        for (const Span& s : drawn[row])
            if (s.from < right - 1e-6 && x < s.to - 1e-6) covers = true;
        if (covers) pdf.FillRect(x, tops[row], right - x, lineHeight, 1.0);
        drawn[row].push_back({x, right});
        pdf.Text(x, top, text, font, hscale);
        if (op.fonts & sublinhado) {
            double y = top + font.size * 0.9;
            pdf.Line(x, y, right, y, 0.4);
        }
    }
}

}  // namespace

std::string RenderPdf(const PrintDocument& document) {
    PdfCanvas pdf;
    for (int copy = 0; copy < std::max(document.copies, 1); ++copy)
        for (const PrintPage& page : document.pages) RenderPage(page, pdf);
    return pdf.Bytes();
}

}  // namespace print
