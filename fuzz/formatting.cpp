// Numbers and dates through masks: the classic FormatFloat/FormatCurr/FormatDateTime
// and Oracle's TO_CHAR/TO_NUMBER/TO_DATE models. A mask a user or a layout file
// writes is text like any other: a bad one is an error, never a crash.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/db/Routines.h"
#include "platform/db/sql/OracleFormat.h"

namespace {
// Day numbers of the years 1 to 9999, the dates the system can hold.
constexpr double kFirstDay = -693593, kLastDay = 2958465.99999;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const int what = in.ConsumeIntegralInRange(0, 7);
    const double number = in.ConsumeBool()
                              ? in.ConsumeFloatingPoint<double>()
                              : double(in.ConsumeIntegralInRange<std::int64_t>(-1000000000, 1000000000)) / 100;
    const double day = in.ConsumeFloatingPointInRange(kFirstDay, kLastDay);
    const std::string mask = in.ConsumeRandomLengthString(80);
    const std::string text = in.ConsumeRandomLengthString(80);
    const db::NlsSettings nls;
    try {
        switch (what) {
            case 0: core::FormatFloat(mask, number); break;
            case 1: core::FormatCurr(mask, core::Currency::FromRaw(in.ConsumeIntegral<std::int64_t>())); break;
            case 2: core::FormatDateTime(mask, day); break;
            case 3: db::sql::NumberToChar(number, mask, nls); break;
            case 4: db::sql::DateToChar(day, mask, nls); break;
            case 5: db::sql::CharToNumber(text, mask, nls); break;
            case 6: db::sql::CharToDate(text, mask, nls, 46000.5); break;
            default: {
                double parsed = 0;
                core::TryStrToFloat(text, parsed);
                core::FloatToStr(number);
                core::Currency c;
                core::TryStrToCurr(text, c);
                break;
            }
        }
    } catch (const core::Exception&) {}
    return 0;
}
