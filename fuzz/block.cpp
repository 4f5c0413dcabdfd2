// The block executor: any anonymous block runs or fails with an ORA error; nothing
// escapes, overflows or hangs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto engine = fuzz::OpenEngine();
    fuzz::Run(*engine, std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
