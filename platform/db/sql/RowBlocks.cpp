// The pool of blocks packed rows are written into (PackedValues.h).
#include <mutex>
#include <vector>

#include "platform/db/PackedValues.h"

namespace db::packed {

namespace {

// What a long list's rows take, so that one read again and again (a window refreshed, a
// list re-opened) finds its pages mapped; beyond that blocks go back to the allocator.
// Under AddressSanitizer every block goes back, so that a row read after its dataset let
// it go is still caught.
constexpr size_t kKept = (32u << 20) / kBlockSize;
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

// Set once the pool is gone: rows dropped by objects destroyed after it (at exit, or
// when the module holding this copy of the engine is unloaded) go straight back to the
// allocator. Constant-initialised, so it is never destroyed itself.
bool poolGone = false;

// A plain object of this file, not a function's static: its destructor runs when the
// module is unloaded, and it pins nothing.
struct Pool {
    std::mutex lock;
    std::vector<std::uint8_t*> free;
    ~Pool() {
        poolGone = true;
        for (std::uint8_t* b : free) delete[] b;
    }
} pool;

}  // namespace

std::uint8_t* TakeBlock() {
    if (!poolGone) {
        std::lock_guard<std::mutex> hold(pool.lock);
        if (!pool.free.empty()) {
            std::uint8_t* b = pool.free.back();
            pool.free.pop_back();
            return b;
        }
    }
    return new std::uint8_t[kBlockSize];
}

void GiveBackBlock(std::uint8_t* block) {
    if (kPooled && !poolGone) {
        std::lock_guard<std::mutex> hold(pool.lock);
        if (pool.free.size() < kKept) {
            if (pool.free.empty()) pool.free.reserve(kKept);
            pool.free.push_back(block);
            return;
        }
    }
    delete[] block;
}

}  // namespace db::packed
