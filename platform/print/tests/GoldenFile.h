#pragma once
// Compares output with a file under tests/golden. UPDATE_GOLDEN=1 rewrites the
// file instead; read the diff before committing it.
#include <string>

namespace print::testing {

// Empty when equal (or rewritten), else a message naming the first difference.
std::string CompareWithGolden(const std::string& name, const std::string& actual);

}  // namespace print::testing
