#pragma once
// Joins the pages of several PDF files, in the order given, into one file.
#include <string>
#include <vector>

namespace print {

// The output may be one of the inputs: it is written beside and moved into place.
// A missing or unreadable input raises PrintError naming it.
void MergePdfs(const std::vector<std::string>& inputs, const std::string& output);

}  // namespace print
