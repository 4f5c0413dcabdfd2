#pragma once
// ESC/P bytes for Epson-compatible dot-matrix printers.
#include <string>

#include "platform/print/Document.h"

namespace print {

// Per page: page length (ESC C n) at the page's spacing, the default pitch,
// then each row left to right, every piece of text positioned by ESC $ in
// 1/60 inch counted in the default pitch, in its own fonts, and the pitch
// restored after it; CR LF ends a row and FF ends the page. Characters go in
// CP850, plain ASCII or Latin-1 as the document's accent mode asks. The job
// starts with ESC @ and repeats for the number of copies.
std::string RenderEscP(const PrintDocument& document);

}  // namespace print
