#pragma once
// Joins the pages of several PDF files, in the order given, into one file; tells a PDF
// from bytes that only claim to be one.
#include <string>
#include <vector>

namespace print {

// The bytes open with "%PDF-" and read as a PDF of at least one page (a service's answer of
// random bytes, XML or an error page is none).
bool IsReadablePdf(const std::string& bytes);

// The output may be one of the inputs: it is written beside and moved into place.
// A missing or unreadable input raises PrintError naming it.
void MergePdfs(const std::vector<std::string>& inputs, const std::string& output);

}  // namespace print
