/*
 * Converts between calendar fields and a TDateTime, a double whose whole part counts days from
 * 1899-12-30 and whose fraction is the time of day. Decoding goes through ToStamp, which refuses
 * values outside the calendar, rounds to whole milliseconds and splits day from time. Before day
 * zero the fraction still runs forwards through the day, so -1.25 is 06:00 on day -1; arithmetic
 * that may reach there uses a linear millisecond count. The current time comes from a replaceable
 * clock, shared by the process and guarded by a mutex.
 */
#include "platform/core/DateTime.h"

#include "platform/core/Exceptions.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>
#include <utility>

namespace core {
namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years start in March here, so January and February belong to the year before and a leap day
    // falls at the very end.
    y -= m <= 2;
    // Shifting negative years makes the division round down, which keeps yoe within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the year is 1969, era 4, yoe 369 and doy 306, so doe is 135080 and 4 * 146097
    // + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out of doe before dividing by 365, so the last day of a leap year does
    // not spill into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts from March: 0 is March, 9 is December, 10 and 11 are January and February, for
    // which the next line adds the year back.
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

const std::int64_t kEpochOffset = DaysFromCivil(1899, 12, 30);  // day 0 in Unix days

// The classic time stamp: whole day (towards zero) and milliseconds of the day.
struct Stamp {
    // Signed, while msOfDay is not negative: -1.25 gives day -1 and 21600000 ms. -0.25 gives day
    // 0, the same stamp as 0.25.
    std::int64_t day;
    std::int64_t msOfDay;
};

// The day numbers of 0001-01-01 and 9999-12-31, the dates an encode accepts: a value
// outside them (or not a number) has no calendar date, and its milliseconds would
// not fit the arithmetic below.
constexpr double kFirstDay = -693593, kLastDay = 2958465;

Stamp ToStamp(TDateTime dt) {
    // Written as a negated "inside" test so that NaN, which fails both comparisons, is refused
    // too. The extra day at each end leaves room for times on the first and last dates.
    if (!(dt > kFirstDay - 1 && dt < kLastDay + 1))
        throw EConvertError("Date out of the supported range: " + std::to_string(dt));
    // Rounding before the split lets a value a hair below midnight carry into the next day, so
    // date and time cannot disagree.
    const auto total = static_cast<std::int64_t>(std::llround(dt * static_cast<double>(MSecsPerDay)));
    return {total / MSecsPerDay, (total < 0 ? -total : total) % MSecsPerDay};
}

std::mutex clockMutex;
Clock& CurrentClock() {
    // A function-local static is built on first use, so the clock can be set or read during static
    // initialisation. Callers must hold clockMutex.
    static Clock clock;
    return clock;
}

}  // namespace

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInAMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) throw EConvertError("Invalid month: " + std::to_string(month));
    return days[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

bool TryEncodeDate(int year, int month, int day, TDateTime& result) {
    // The month is tested before DaysInAMonth is called, because that throws on a bad month and
    // this function must return false.
    if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
    if (day < 1 || day > DaysInAMonth(year, month)) return false;
    result = static_cast<double>(DaysFromCivil(year, month, day) - kEpochOffset);
    return true;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& result) {
    if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999) return false;
    result = static_cast<double>(((hour * 60LL + min) * 60 + sec) * 1000 + msec) / MSecsPerDay;
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime r;
    if (!TryEncodeDate(year, month, day, r)) throw EConvertError("Invalid argument to date encode");
    return r;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
    TDateTime r;
    if (!TryEncodeTime(hour, min, sec, msec, r)) throw EConvertError("Invalid argument to time encode");
    return r;
}

TDateTime ComposeDateTime(TDateTime date, TDateTime time) {
    const double day = std::trunc(date);
    const double t = std::fabs(time - std::trunc(time));
    // Before day zero the time is subtracted, as the fraction is read by its size: day -1 at 06:00
    // is -1 - 0.25 = -1.25.
    return day < 0 ? day - t : day + t;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec) {
    return ComposeDateTime(EncodeDate(year, month, day), EncodeTime(hour, min, sec, msec));
}

void DecodeDate(TDateTime dt, int& year, int& month, int& day) {
    CivilFromDays(ToStamp(dt).day + kEpochOffset, year, month, day);
}

void DecodeTime(TDateTime dt, int& hour, int& min, int& sec, int& msec) {
    std::int64_t ms = ToStamp(dt).msOfDay;
    msec = static_cast<int>(ms % 1000);
    ms /= 1000;
    sec = static_cast<int>(ms % 60);
    ms /= 60;
    min = static_cast<int>(ms % 60);
    hour = static_cast<int>(ms / 60);
}

void DecodeDateTime(TDateTime dt, int& year, int& month, int& day, int& hour, int& min, int& sec, int& msec) {
    DecodeDate(dt, year, month, day);
    DecodeTime(dt, hour, min, sec, msec);
}

int DayOfWeek(TDateTime dt) {
    const std::int64_t d = ToStamp(dt).day + 6;  // day 0 was a Saturday
    // Gives 1 for Sunday to 7 for Saturday. Adding 7 corrects the negative remainder of early
    // dates: day -7 gives -1, then 6, then 7, a Saturday.
    return static_cast<int>(((d % 7) + 7) % 7) + 1;
}

int YearOf(TDateTime dt) {
    int y, m, d;
    DecodeDate(dt, y, m, d);
    return y;
}
int MonthOf(TDateTime dt) {
    int y, m, d;
    DecodeDate(dt, y, m, d);
    return m;
}
int DayOf(TDateTime dt) {
    int y, m, d;
    DecodeDate(dt, y, m, d);
    return d;
}
int HourOf(TDateTime dt) {
    int h, n, s, z;
    DecodeTime(dt, h, n, s, z);
    return h;
}
int MinuteOf(TDateTime dt) {
    int h, n, s, z;
    DecodeTime(dt, h, n, s, z);
    return n;
}
int SecondOf(TDateTime dt) {
    int h, n, s, z;
    DecodeTime(dt, h, n, s, z);
    return s;
}
int MilliSecondOf(TDateTime dt) {
    int h, n, s, z;
    DecodeTime(dt, h, n, s, z);
    return z;
}

TDateTime IncMonth(TDateTime dt, int months) {
    int y, m, d;
    DecodeDate(dt, y, m, d);
    // Counts months from year 0. 2024-01-31 plus one month gives 24289, which splits into year
    // 2024 and month 2, and the day is then cut to 29.
    const std::int64_t total = y * 12LL + (m - 1) + months;
    // Year 1 starts at 12. Testing here also means that the division and remainder below see a
    // positive number.
    if (total < 12 || total >= 10000 * 12LL) throw EConvertError("Date out of the supported range");
    y = static_cast<int>(total / 12);
    m = static_cast<int>(total % 12 + 1);
    if (d > DaysInAMonth(y, m)) d = DaysInAMonth(y, m);
    return ComposeDateTime(EncodeDate(y, m, d), TimeOf(dt));
}

TDateTime IncYear(TDateTime dt, int years) {
    // Bounded first so that years * 12 cannot overflow an int.
    if (years > 10000 || years < -10000) throw EConvertError("Date out of the supported range");
    return IncMonth(dt, years * 12);
}
TDateTime IncDay(TDateTime dt, int days) {
    // Plain addition is right only while both ends are on or after day zero. From -1.25 (06:00),
    // adding 2 directly would give 0.75, or 18:00; the millisecond route gives 1.25 and keeps
    // 06:00.
    if (dt >= 0 && dt + days >= 0) return dt + days;  // the common case, exactly as classic
    return MillisecondsToDateTime(DateTimeToMilliseconds(dt) + days * MSecsPerDay);
}

namespace {
// dt moved by count steps of `unit` milliseconds; a count that leaves the calendar
// is refused before it can overflow.
TDateTime IncBy(TDateTime dt, std::int64_t count, std::int64_t unit) {
    // The length of the calendar in steps of `unit`, with two days to spare; a count within it
    // keeps count * unit far inside an int64.
    const std::int64_t span = static_cast<std::int64_t>(kLastDay - kFirstDay + 2) * MSecsPerDay / unit;
    if (count > span || count < -span) throw EConvertError("Date out of the supported range");
    return MillisecondsToDateTime(DateTimeToMilliseconds(dt) + count * unit);
}
}  // namespace

TDateTime IncHour(TDateTime dt, std::int64_t hours) { return IncBy(dt, hours, 3600000); }
TDateTime IncMinute(TDateTime dt, std::int64_t minutes) { return IncBy(dt, minutes, 60000); }
TDateTime IncSecond(TDateTime dt, std::int64_t seconds) { return IncBy(dt, seconds, 1000); }

TDateTime DateOf(TDateTime dt) { return static_cast<double>(ToStamp(dt).day); }
TDateTime TimeOf(TDateTime dt) { return static_cast<double>(ToStamp(dt).msOfDay) / MSecsPerDay; }
TDateTime StartOfTheDay(TDateTime dt) { return DateOf(dt); }
TDateTime EndOfTheDay(TDateTime dt) { return ComposeDateTime(DateOf(dt), EncodeTime(23, 59, 59, 999)); }

TDateTime StartOfTheMonth(TDateTime dt) {
    int y, m, d;
    DecodeDate(dt, y, m, d);
    return EncodeDate(y, m, 1);
}

TDateTime EndOfTheMonth(TDateTime dt) {
    int y, m, d;
    DecodeDate(dt, y, m, d);
    return EncodeDateTime(y, m, DaysInAMonth(y, m), 23, 59, 59, 999);
}

std::int64_t DateTimeToMilliseconds(TDateTime dt) {
    // Position on the time line: a negative day still runs forwards through its hours.
    const Stamp s = ToStamp(dt);
    // -1.25 becomes -86400000 + 21600000 = -64800000, so differences and sums are plain integer
    // arithmetic across day zero.
    return s.day * MSecsPerDay + s.msOfDay;
}

TDateTime MillisecondsToDateTime(std::int64_t ms) {
    std::int64_t day = ms / MSecsPerDay;
    std::int64_t rest = ms % MSecsPerDay;
    // -64800000 divides to day 0 with rest -64800000; the correction gives day -1 and 21600000,
    // which is -1.25 again.
    if (rest < 0) {  // floor to the day the instant belongs to
        day -= 1;
        rest += MSecsPerDay;
    }
    return ComposeDateTime(static_cast<double>(day), static_cast<double>(rest) / MSecsPerDay);
}

std::int64_t MilliSecondsBetween(TDateTime a, TDateTime b) {
    const std::int64_t d = DateTimeToMilliseconds(a) - DateTimeToMilliseconds(b);
    return d < 0 ? -d : d;
}
// Whole elapsed units, cut off rather than rounded: 1999 ms is 1 second. The order of the
// arguments does not matter.
std::int64_t SecondsBetween(TDateTime a, TDateTime b) { return MilliSecondsBetween(a, b) / 1000; }
std::int64_t MinutesBetween(TDateTime a, TDateTime b) { return MilliSecondsBetween(a, b) / 60000; }
std::int64_t HoursBetween(TDateTime a, TDateTime b) { return MilliSecondsBetween(a, b) / 3600000; }
std::int64_t DaysBetween(TDateTime a, TDateTime b) { return MilliSecondsBetween(a, b) / MSecsPerDay; }

TDateTime SystemNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count();
    const std::time_t secs = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&secs, &local);
    // The tm fields count years from 1900 and months from 0. A leap second may show as 60, which
    // EncodeTime would refuse, hence the cap at 59.
    return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          local.tm_sec > 59 ? 59 : local.tm_sec, static_cast<int>(ms % 1000));
}

TDateTime Now() {
    Clock clock;
    {
        std::lock_guard lock(clockMutex);
        // The clock is copied under the lock but called after its release, so a clock that itself
        // calls Now() or SetClock() does not deadlock.
        clock = CurrentClock();
    }
    return clock ? clock() : SystemNow();
}

// Date() and Time() read the clock separately, so a pair of calls can straddle midnight; take both
// parts from a single Now() when they must match.
TDateTime Date() { return DateOf(Now()); }
TDateTime Time() { return TimeOf(Now()); }

// An empty clock brings the system time back, as Now() tests for one.
void SetClock(Clock clock) {
    std::lock_guard lock(clockMutex);
    CurrentClock() = std::move(clock);
}

ScopedClock::ScopedClock(Clock clock) {
    std::lock_guard lock(clockMutex);
    // Swapping under a single lock leaves no gap between saving and replacing. Nested scopes must
    // end in reverse order, or an inner clock would be put back after its scope.
    previous_ = std::exchange(CurrentClock(), std::move(clock));
}

ScopedClock::ScopedClock(TDateTime fixed) : ScopedClock(Clock([fixed] { return fixed; })) {}

ScopedClock::~ScopedClock() {
    std::lock_guard lock(clockMutex);
    CurrentClock() = std::move(previous_);
}

}  // namespace core
