#pragma once
// Day-number date-times, as the classic run-time library kept them.
//
// A TDateTime is a double: the integer part counts days from 1899-12-30 and the
// fraction is the time of day. Before 1899-12-30 the integer part is the (negative)
// day and the time is the absolute value of the fraction: -1.25 is 1899-12-29 06:00.
// Invalid encodes raise EConvertError. Now()/Date()/Time() read a process-wide clock
// that tests pin with ScopedClock.

#include <cstdint>
#include <functional>

namespace core {

using TDateTime = double;

inline constexpr double HoursPerDay = 24;
inline constexpr double MinsPerDay = 24 * 60;
inline constexpr double SecsPerDay = 24 * 60 * 60;
inline constexpr std::int64_t MSecsPerDay = 24LL * 60 * 60 * 1000;

// Calendar
bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);

// Encoding and decoding
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& result);
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int min, int sec, int msec = 0);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec = 0);
void DecodeDate(TDateTime dt, int& year, int& month, int& day);
void DecodeTime(TDateTime dt, int& hour, int& min, int& sec, int& msec);
void DecodeDateTime(TDateTime dt, int& year, int& month, int& day, int& hour, int& min, int& sec, int& msec);
// A day number and a time fraction joined with the classic sign rule.
TDateTime ComposeDateTime(TDateTime date, TDateTime time);

// Parts
int DayOfWeek(TDateTime dt);  // 1 = Sunday .. 7 = Saturday
int YearOf(TDateTime dt);
int MonthOf(TDateTime dt);
int DayOf(TDateTime dt);
int HourOf(TDateTime dt);
int MinuteOf(TDateTime dt);
int SecondOf(TDateTime dt);
int MilliSecondOf(TDateTime dt);

// Arithmetic
TDateTime IncMonth(TDateTime dt, int months = 1);  // clamps to the month's end
TDateTime IncYear(TDateTime dt, int years = 1);
TDateTime IncDay(TDateTime dt, int days = 1);
TDateTime IncHour(TDateTime dt, std::int64_t hours = 1);
TDateTime IncMinute(TDateTime dt, std::int64_t minutes = 1);
TDateTime IncSecond(TDateTime dt, std::int64_t seconds = 1);
TDateTime DateOf(TDateTime dt);  // midnight of the day
TDateTime TimeOf(TDateTime dt);  // time of day, 0 <= t < 1
TDateTime StartOfTheDay(TDateTime dt);
TDateTime EndOfTheDay(TDateTime dt);  // 23:59:59.999
TDateTime StartOfTheMonth(TDateTime dt);
TDateTime EndOfTheMonth(TDateTime dt);  // last day, 23:59:59.999

// Spans on the real time line (correct across the negative day numbers too).
std::int64_t DateTimeToMilliseconds(TDateTime dt);
TDateTime MillisecondsToDateTime(std::int64_t ms);
std::int64_t MilliSecondsBetween(TDateTime a, TDateTime b);
std::int64_t SecondsBetween(TDateTime a, TDateTime b);
std::int64_t MinutesBetween(TDateTime a, TDateTime b);
std::int64_t HoursBetween(TDateTime a, TDateTime b);
std::int64_t DaysBetween(TDateTime a, TDateTime b);

// Clock
using Clock = std::function<TDateTime()>;
TDateTime Now();
TDateTime Date();
TDateTime Time();
TDateTime SystemNow();       // local system time, millisecond precision
void SetClock(Clock clock);  // an empty function restores the system clock

// Pins the clock for a scope (tests), restoring the previous one afterwards.
class ScopedClock {
public:
    explicit ScopedClock(Clock clock);
    explicit ScopedClock(TDateTime fixed);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    Clock previous_;
};

}  // namespace core
