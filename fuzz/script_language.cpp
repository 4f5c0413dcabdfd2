// The scripted sessions' language (host/scripts/*.korva, the demo's tour): any text is
// parsed into steps and the errors found before running, never a crash or an exception.
#include <cstddef>
#include <cstdint>
#include <string>

#include "testing/robot/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    robot::ParseScript(text);
    return 0;
}
