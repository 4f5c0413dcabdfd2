#pragma once
// The small demo of seed 7 for 13/03/2024, which the test run's fixture `korva_demo_cache`
// writes once for the scripted sessions (cmake/SessionDemo.cmake) into the folder named by
// KORVA_DEMO_CACHE: a test that starts from that same demo copies the file instead of
// writing the rows again (tens of seconds under the sanitizers).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testing_files {

// The fixture's demo.db, or empty when there is none of those arguments (run by hand, or a
// folder written with others): the caller then writes its own.
inline std::filesystem::path SessionDemoFile() {
    const char* cache = std::getenv("KORVA_DEMO_CACHE");
    if (!cache || !*cache) return {};
    // The arguments as the fixture keeps them (a CMake list).
    std::ifstream made(std::filesystem::path(cache) / "argumentos");
    std::string args((std::istreambuf_iterator<char>(made)), std::istreambuf_iterator<char>());
    if (args != "--size;small;--seed;7;--today;13/03/2024") return {};
    std::filesystem::path file = std::filesystem::path(cache) / "demo.db";
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) ? file : std::filesystem::path{};
}

}  // namespace testing_files
