#pragma once
// The recorded print job: each page is the list of operations placed on it.
// Renderers are pure functions of this model.
#include <string>
#include <vector>

#include "platform/print/PrintTypes.h"

namespace print {

struct PrintOp {
    enum class Kind { Text, Spacing };
    Kind kind = Kind::Text;
    int row = 0;       // 1-based
    int col = 0;       // 1-based, counted in the default pitch
    std::string text;  // UTF-8
    TTipoFonte fonts = 0;
    bool withFonts = false;                                   // ImpF rather than Imp
    TFonteTamanhoPadrao pitch = TFonteTamanhoPadrao::S10cpp;  // default pitch when placed
    TTamanhoQteLPP lpp = TTamanhoQteLPP::Seis;                // Spacing: the new spacing from `row` on
};

struct PrintPage {
    int lines = 66;  // the form's length, counted at `formLpp`
    int columns = 80;
    TTamanhoQteLPP lpp = TTamanhoQteLPP::Seis;      // spacing at the top of the page
    TTamanhoQteLPP formLpp = TTamanhoQteLPP::Seis;  // spacing the form's lines are counted in
    TFonteTamanhoPadrao pitch = TFonteTamanhoPadrao::S10cpp;
    std::vector<PrintOp> ops;  // in the order they were placed

    // Last row that holds text, at least the page length.
    int RowCount() const;
    // Line spacing in effect for a row (spacing changes recorded on the page).
    TTamanhoQteLPP SpacingAt(int row) const;
    // The form's height, and where a row ends, in inches from the top of the form.
    double FormHeight() const;
    double RowBottom(int row) const;
};

struct PrintDocument {
    std::string title;
    int copies = 1;
    TAcentuacao accents = TAcentuacao::Transliterate;
    TModeloImpressora model = TModeloImpressora::Epson;
    int codePage = 850;           // the printer's character table the job selects (850, 858 or 1252)
    bool codePageChosen = false;  // the layout chose it; otherwise the installation's setting wins
    std::vector<PrintPage> pages;

    bool Empty() const;  // no page holds any text
};

// Where a row ends on a page at one spacing throughout: its lines added one by one from the
// top, the very sum PrintPage::RowBottom gives such a page, without the additions.
double UniformRowBottom(TTamanhoQteLPP lpp, int row);

}  // namespace print
