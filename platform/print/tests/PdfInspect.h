#pragma once
// Reads a PDF back through qpdf: page count, page sizes and the text shown.
#include <string>
#include <vector>

namespace print::testing {

struct PdfPageInfo {
    double width = 0, height = 0;    // points
    std::vector<std::string> texts;  // strings shown, in order, as UTF-8
    int images = 0;
};

std::vector<PdfPageInfo> InspectPdf(const std::string& bytes);
std::vector<PdfPageInfo> InspectPdfFile(const std::string& path);
// What `qpdf --check` would complain about: a damaged cross-reference table,
// streams that do not decode, content that does not parse. Empty when sound.
std::vector<std::string> PdfProblems(const std::string& bytes);

}  // namespace print::testing
