#pragma once
// A printer file: a text composed as the printer's own bytes (a single-byte code page, CR
// LF, ESC/P codes within its lines, pages of a fixed number of lines without form feeds).
// A printer or a device takes the bytes unchanged; whatever shows pages (a PDF folder, a
// text file, a test) reads them back into the job's pages.
#include <string>
#include <string_view>

#include "platform/print/Document.h"

namespace print {

// The form the file's lines are laid on.
struct PrinterFileForm {
    int lines = 66;  // lines a page takes; a form feed also ends one
    int columns = 80;
    TFonteTamanhoPadrao pitch = TFonteTamanhoPadrao::S10cpp;
    TTamanhoQteLPP lpp = TTamanhoQteLPP::Seis;
    std::string title{};
};

// The file's pages: each line's text from its first column (the CP1252 bytes as UTF-8),
// the codes it holds taking no column: ESC 0 and ESC 2 (1/8 and 1/6 inch from that line
// on), ESC G / ESC E and ESC H / ESC F (bold on and off), SI or ESC SI (condensed on), DC2
// or ESC DC2 (condensed off). Another ESC sequence is passed over with its one byte; other
// control bytes take nothing.
PrintDocument ReadPrinterFile(std::string_view bytes, const PrinterFileForm& form);

}  // namespace print
