// The translator: any text a caller hands the engine becomes SQLite text or an ORA
// error, in bounded time.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto engine = fuzz::OpenEngine();
    try {
        engine->Translate(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const core::Exception&) {}
    return 0;
}
