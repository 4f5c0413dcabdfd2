#pragma once
// Text renderings of a recorded job, for tests, golden files and plain-text output.
#include <string>
#include <vector>

#include "platform/print/Document.h"

namespace print {

// The page as a grid of characters, one cell per column whatever the pitch;
// later text overwrites earlier text. Rows are right-trimmed UTF-8 strings,
// as many as the page length or the last row used, whichever is more.
std::vector<std::string> PageRows(const PrintPage& page);

// Every page's grid with visible limits: each row is padded to the column
// count and followed by "|" (text past the edge shows after it), rows past the
// page length come after a "---- past page length ----" line, and every page
// opens with a "==== page n: L x C, lpi, cpi ====" line.
std::string RenderTextPages(const PrintDocument& document);

// Plain text as a printer without control codes would take it: rows separated
// by new lines, pages by a form feed.
std::string RenderPlainText(const PrintDocument& document);

// One line per operation in the order placed, with fonts and pitch:
//   p1 r12 c40 ImpF[negrito,comp12] "TEXT"
//   p1 r40 LPP 8
std::string RenderOpLog(const PrintDocument& document);

std::string FontNames(TTipoFonte fonts);

}  // namespace print
