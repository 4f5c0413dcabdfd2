#pragma once
// The recorded job as a monospaced PDF that keeps the form's geometry: a
// character is 72/cpi points wide, a line 72/lpi points high, and the page is
// as wide as its columns and as high as its lines (rows past the length grow it).
#include <string>

#include "platform/print/Document.h"

namespace print {

std::string RenderPdf(const PrintDocument& document);

}  // namespace print
