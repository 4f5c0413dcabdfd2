// Preloaded into korvahost by the end-to-end test, so a whole process (the host,
// the module's own copy of the clock, Qt) sees the day the demo database was made
// for: the wall clock starts at KORVA_FIXED_CLOCK (seconds since 1970, UTC) and runs
// on from there. Monotonic clocks, which the timers use, are left alone.
#include <dlfcn.h>
#include <time.h>

#include <cstdlib>

namespace {

using ClockGettime = int (*)(clockid_t, timespec*);

ClockGettime Real() {
    static const auto real = reinterpret_cast<ClockGettime>(dlsym(RTLD_NEXT, "clock_gettime"));
    return real;
}

time_t Offset() {
    static const time_t offset = [] {
        const char* pinned = std::getenv("KORVA_FIXED_CLOCK");
        timespec now{};
        if (!pinned || Real()(CLOCK_REALTIME, &now) != 0) return time_t(0);
        return time_t(std::strtoll(pinned, nullptr, 10) - now.tv_sec);
    }();
    return offset;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int clock_gettime(clockid_t id, timespec* ts) {
    const int rc = Real()(id, ts);
    if (rc == 0 && (id == CLOCK_REALTIME || id == CLOCK_REALTIME_COARSE)) ts->tv_sec += Offset();
    return rc;
}
