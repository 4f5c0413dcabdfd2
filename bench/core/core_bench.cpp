// Benchmarks of the run-time library's hot paths: masks and name=value lookups.
#include "platform/core/Format.h"
#include "platform/core/StringList.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FormatFloat_Thousands(benchmark::State& state) {
    double value = 1234567.891;
    for (auto _ : state) {
        benchmark::DoNotOptimize(core::FormatFloat("###,###,##0.00", value));
        // The step equals the mask's last decimal place, so each pass formats a different number.
        value += 0.01;
    }
}
BENCHMARK(BM_FormatFloat_Thousands);

void BM_FormatFloat_Sections(benchmark::State& state) {
    double value = -42.125;
    for (auto _ : state) {
        benchmark::DoNotOptimize(core::FormatFloat("#,##0.00;(#,##0.00);'zero'", value));
        // The value climbs from -42.125 in steps of 0.5. The first 85 passes are negative, down to
        // -0.125, and use the parenthesised section; from the 86th, at 0.375, the first section
        // applies.
        value += 0.5;
    }
}
BENCHMARK(BM_FormatFloat_Sections);

void BM_FormatDateTime_Short(benchmark::State& state) {
    core::TDateTime dt = core::EncodeDateTime(2024, 2, 29, 13, 45, 10);
    for (auto _ : state) {
        benchmark::DoNotOptimize(core::FormatDateTime("dd/mm/yyyy hh:nn:ss", dt));
        // A thousandth of a day is 86.4 seconds, so the time of day moves on every pass, and the
        // date after some 427 of them.
        dt += 0.001;
    }
}
BENCHMARK(BM_FormatDateTime_Short);

void BM_FormatDateTime_LongNames(benchmark::State& state) {
    core::TDateTime dt = core::EncodeDate(2024, 3, 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(core::FormatDateTime("dddd, d 'de' mmmm 'de' yyyy", dt));
        // Whole days change the weekday name on every pass and the month name at 1 April, on the
        // 32nd.
        dt += 1;
    }
}
BENCHMARK(BM_FormatDateTime_LongNames);

void BM_StringList_Values(benchmark::State& state) {
    core::StringList list;
    const int n = static_cast<int>(state.range(0));
    // For n = 10 the entries run from PARAM_0=0 to PARAM_9=63.
    for (int i = 0; i < n; ++i) list.Add("PARAM_" + std::to_string(i) + "=" + std::to_string(i * 7));
    const std::string last = "param_" + std::to_string(n - 1);  // case-insensitive, worst case
    for (auto _ : state) benchmark::DoNotOptimize(list.Values(last));
}
BENCHMARK(BM_StringList_Values)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace
