#include "platform/print/Document.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace print {

double LinesPerInch(TTamanhoQteLPP lpp) { return lpp == TTamanhoQteLPP::Oito ? 8.0 : 6.0; }

double CharsPerInch(TFonteTamanhoPadrao pitch) {
    switch (pitch) {
        case TFonteTamanhoPadrao::S05cpp: return 5.0;
        case TFonteTamanhoPadrao::S10cpp: return 10.0;
        case TFonteTamanhoPadrao::S12cpp: return 12.0;
        case TFonteTamanhoPadrao::S17cpp: return 17.0;
        case TFonteTamanhoPadrao::S20cpp: return 20.0;
        case TFonteTamanhoPadrao::S15cpp: return 15.0;
    }
    return 10.0;
}

double PitchOf(TTipoFonte fonts, TFonteTamanhoPadrao defaultPitch) {
    double cpi = CharsPerInch(defaultPitch);
    if (fonts & comp20) cpi = 20.0;
    else if (fonts & comp17) cpi = 17.0;
    else if (fonts & comp15) cpi = 15.0;
    else if (fonts & comp12) cpi = 12.0;
    else if (fonts & normal) cpi = 10.0;
    if (fonts & expandido) cpi /= 2.0;
    return cpi;
}

int PrintPage::RowCount() const {
    int rows = lines;
    for (const PrintOp& op : ops)
        if (op.kind == PrintOp::Kind::Text) rows = std::max(rows, op.row);
    rows = std::max(rows, 0);
    return rows;
}

TTamanhoQteLPP PrintPage::SpacingAt(int row) const {
    TTamanhoQteLPP lpp_now = lpp;
    int from = 0;
    for (const PrintOp& op : ops)
        if (op.kind == PrintOp::Kind::Spacing && op.row <= row && op.row >= from) {
            lpp_now = op.lpp;
            from = op.row;
        }
    return lpp_now;
}

double PrintPage::FormHeight() const { return lines / LinesPerInch(formLpp); }

double PrintPage::RowBottom(int row) const {
    if (row < 1) return 0;
    // A page at one spacing (most forms): the same sum, without the tables below.
    if (std::none_of(ops.begin(), ops.end(), [](const PrintOp& op) { return op.kind == PrintOp::Kind::Spacing; }))
        return UniformRowBottom(lpp, row);
    // One pass over the few spacing changes rather than a search per row.
    std::vector<TTamanhoQteLPP> spacing(static_cast<std::size_t>(row) + 1, lpp);
    std::vector<int> from(spacing.size(), 0);
    for (const PrintOp& op : ops)
        if (op.kind == PrintOp::Kind::Spacing)
            for (int r = std::max(op.row, 1); r <= row; ++r)
                if (op.row >= from[static_cast<std::size_t>(r)]) {
                    spacing[static_cast<std::size_t>(r)] = op.lpp;
                    from[static_cast<std::size_t>(r)] = op.row;
                }
    double bottom = 0;
    for (int r = 1; r <= row; ++r) bottom += 1.0 / LinesPerInch(spacing[static_cast<std::size_t>(r)]);
    return bottom;
}

double UniformRowBottom(TTamanhoQteLPP lpp, int row) {
    if (row < 1) return 0;
    // The sums for the rows a job addresses, added once in the order a page adds them
    // (a product would round differently at 6 lpi); rows further down go on adding.
    constexpr int kKept = 1024;
    using Sums = std::array<double, kKept>;
    static const std::array<Sums, 2> kSums = [] {
        std::array<Sums, 2> sums{};
        for (TTamanhoQteLPP spacing : {TTamanhoQteLPP::Seis, TTamanhoQteLPP::Oito}) {
            Sums& s = sums[spacing == TTamanhoQteLPP::Oito ? 1 : 0];
            const double step = 1.0 / LinesPerInch(spacing);
            double bottom = 0;
            for (int r = 0; r < kKept; ++r) {
                s[static_cast<std::size_t>(r)] = bottom;
                bottom += step;
            }
        }
        return sums;
    }();
    const Sums& sums = kSums[lpp == TTamanhoQteLPP::Oito ? 1 : 0];
    if (row < kKept) return sums[static_cast<std::size_t>(row)];
    const double step = 1.0 / LinesPerInch(lpp);
    double bottom = sums[kKept - 1];
    for (int r = kKept; r <= row; ++r) bottom += step;
    return bottom;
}

bool PrintDocument::Empty() const {
    for (const PrintPage& page : pages)
        for (const PrintOp& op : page.ops)
            if (op.kind == PrintOp::Kind::Text) return false;
    return true;
}

}  // namespace print
