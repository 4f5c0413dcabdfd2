#pragma once
// Compares output with a file in a golden folder. UPDATE_GOLDEN=1 rewrites the
// file instead; read the diff before committing it. Any test program may compile
// GoldenFile.cpp and name its own folder (its tests/golden).
#include <string>

namespace print::testing {

// Empty when equal (or rewritten), else a message naming the first difference.
std::string CompareWithGolden(const std::string& folder, const std::string& name, const std::string& actual);

#ifdef KORVA_PRINT_GOLDEN_DIR
// The print library's own folder.
inline std::string CompareWithGolden(const std::string& name, const std::string& actual) {
    return CompareWithGolden(KORVA_PRINT_GOLDEN_DIR, name, actual);
}
#endif

}  // namespace print::testing
