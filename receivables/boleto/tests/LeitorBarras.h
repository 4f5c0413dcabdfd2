#pragma once
// A test-only reader of the slips' bar codes: the filled rectangles of a PDF page read back
// as an interleaved 2 of 5 symbol (start, digit pairs, stop), as a scanner reads the bars.
#include <string>

namespace boleto::testing {

// The digits of the first page's bars; "" when they do not make a valid symbol.
std::string LeCodigoBarras(const std::string& pdf);

}  // namespace boleto::testing
