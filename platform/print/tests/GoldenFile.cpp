#include "platform/print/tests/GoldenFile.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace print::testing {

std::string CompareWithGolden(const std::string& folder, const std::string& name, const std::string& actual) {
    std::string path = folder + "/" + name;
    const char* update = std::getenv("UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        std::ofstream out(path, std::ios::binary);
        out << actual;
        return out ? "" : "cannot write " + path;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return "missing golden file " + path + " (run with UPDATE_GOLDEN=1)";
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string expected = buffer.str();
    if (expected == actual) return "";
    std::size_t i = 0;
    while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) ++i;
    std::size_t line = 1;
    for (std::size_t k = 0; k < i; ++k)
        if (expected[k] == '\n') ++line;
    return name + " differs at byte " + std::to_string(i) + " (line " + std::to_string(line) + "); expected size " +
           std::to_string(expected.size()) + ", actual " + std::to_string(actual.size());
}

}  // namespace print::testing
