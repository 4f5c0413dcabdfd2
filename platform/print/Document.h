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
    int lines = 66;
    int columns = 80;
    TTamanhoQteLPP lpp = TTamanhoQteLPP::Seis;  // spacing at the top of the page
    TFonteTamanhoPadrao pitch = TFonteTamanhoPadrao::S10cpp;
    std::vector<PrintOp> ops;  // in the order they were placed

    // Last row that holds text, at least the page length.
    int RowCount() const;
    // Line spacing in effect for a row (spacing changes recorded on the page).
    TTamanhoQteLPP SpacingAt(int row) const;
};

struct PrintDocument {
    std::string title;
    int copies = 1;
    TAcentuacao accents = TAcentuacao::Transliterate;
    TModeloImpressora model = TModeloImpressora::Epson;
    std::vector<PrintPage> pages;

    bool Empty() const;  // no page holds any text
};

}  // namespace print
