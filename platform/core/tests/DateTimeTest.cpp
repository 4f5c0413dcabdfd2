#include "platform/core/DateTime.h"

#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace core {
namespace {

struct DayCase {
    int y, m, d;
    double serial;
    int dayOfWeek;
};

TEST(DateTime, EncodesDayNumbersAndWeekdays) {
    const DayCase cases[] = {
        {1899, 12, 30, 0, 7},    {1899, 12, 29, -1, 6},   {1900, 1, 1, 2, 2},
        {2000, 1, 1, 36526, 7},  {2024, 2, 29, 45351, 5}, {2024, 3, 5, 45356, 3},
        {1800, 1, 1, -36522, 4}, {1, 1, 1, -693593, 2},   {9999, 12, 31, 2958465, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.serial);
        EXPECT_EQ(DayOfWeek(c.serial), c.dayOfWeek);
        int y, m, d;
        DecodeDate(c.serial, y, m, d);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(d, c.d);
    }
}

TEST(DateTime, NegativeDayNumbersKeepTheTimeInTheFraction) {
    int y, m, d, h, n, s, z;
    DecodeDateTime(-1.25, y, m, d, h, n, s, z);
    EXPECT_EQ(y, 1899);
    EXPECT_EQ(m, 12);
    EXPECT_EQ(d, 29);
    EXPECT_EQ(h, 6);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(EncodeDateTime(1899, 12, 29, 6, 0, 0), -1.25);
    EXPECT_EQ(EncodeDateTime(1800, 1, 1, 12, 0, 0), -36522.5);
    EXPECT_EQ(DayOfWeek(-1.25), 6);
    EXPECT_EQ(DateOf(-1.25), -1);
    EXPECT_EQ(TimeOf(-1.25), 0.25);
}

TEST(DateTime, EighthOfADayIsThreeHours) {
    EXPECT_EQ(EncodeTime(3, 0, 0, 0), 0.125);
    const TDateTime d = EncodeDate(2024, 3, 5);
    EXPECT_EQ(HoursBetween(d + 0.125, d), 3);
    EXPECT_EQ(MinutesBetween(d + 0.125, d - 0.125), 360);
    // Before 1899-12-30 the time line still runs forwards through each day.
    EXPECT_EQ(HoursBetween(-1.125, -1.0), 3);
    EXPECT_EQ(IncHour(-1.0, 3), -1.125);
    EXPECT_EQ(MinutesBetween(EncodeDateTime(1899, 12, 29, 23, 0, 0), EncodeDateTime(1899, 12, 30, 1, 0, 0)), 120);
    EXPECT_EQ(IncDay(-0.25, 1), 1.25);
    EXPECT_EQ(IncDay(d + 0.125, -2), d - 2 + 0.125);
    EXPECT_EQ(DaysBetween(EncodeDate(2024, 3, 1), EncodeDate(2024, 2, 1)), 29);
}

TEST(DateTime, CalendarRules) {
    const struct {
        int year;
        bool leap;
    } years[] = {{1900, false}, {2000, true}, {2023, false}, {2024, true}, {2100, false}};
    for (const auto& c : years) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(IsLeapYear(c.year), c.leap);
        EXPECT_EQ(DaysInAMonth(c.year, 2), c.leap ? 29 : 28);
    }
    EXPECT_EQ(DaysInAMonth(2023, 4), 30);
    EXPECT_EQ(DaysInAMonth(2023, 12), 31);
}

TEST(DateTime, IncMonthClampsToTheMonthEnd) {
    const struct {
        int y, m, d, months, ey, em, ed;
    } cases[] = {
        {2023, 1, 31, 1, 2023, 2, 28},   {2024, 1, 31, 1, 2024, 2, 29},   {2024, 3, 31, -1, 2024, 2, 29},
        {2023, 12, 31, 2, 2024, 2, 29},  {2024, 5, 31, -12, 2023, 5, 31}, {2024, 2, 29, 12, 2025, 2, 28},
        {2024, 1, 15, -1, 2023, 12, 15}, {2024, 8, 31, 1, 2024, 9, 30},   {2024, 1, 10, 25, 2026, 2, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d << " + " << c.months);
        EXPECT_EQ(IncMonth(EncodeDate(c.y, c.m, c.d), c.months), EncodeDate(c.ey, c.em, c.ed));
    }
    const TDateTime withTime = EncodeDateTime(2024, 1, 31, 10, 30, 0);
    EXPECT_EQ(IncMonth(withTime), EncodeDateTime(2024, 2, 29, 10, 30, 0));
    EXPECT_EQ(IncYear(EncodeDate(2024, 2, 29)), EncodeDate(2025, 2, 28));
}

// Day numbers past years 1..9999 (or no number at all) have no calendar date: an
// error, never an overflowing conversion.
TEST(DateTime, DayNumbersOutsideTheCalendarAreErrors) {
    const TDateTime outside[] = {1e300, -1e300, 2958466.0, -693595.0, std::nan(""), HUGE_VAL};
    for (TDateTime dt : outside) {
        SCOPED_TRACE(dt);
        int y, m, d;
        EXPECT_THROW(DecodeDate(dt, y, m, d), EConvertError);
        EXPECT_THROW(DateTimeToMilliseconds(dt), EConvertError);
        EXPECT_THROW(DayOfWeek(dt), EConvertError);
    }
    EXPECT_EQ(YearOf(EncodeDate(9999, 12, 31) + 0.5), 9999);
    EXPECT_EQ(YearOf(EncodeDate(1, 1, 1)), 1);
    const TDateTime day = EncodeDate(2024, 1, 31);
    EXPECT_THROW(IncMonth(day, 2000000000), EConvertError);
    EXPECT_THROW(IncMonth(day, -2000000000), EConvertError);
    EXPECT_THROW(IncYear(day, 2000000000), EConvertError);
    EXPECT_THROW(IncHour(day, INT64_MAX), EConvertError);
    EXPECT_THROW(IncSecond(day, INT64_MIN), EConvertError);
    EXPECT_EQ(IncMonth(day, 12 * 7975 + 11), EncodeDate(9999, 12, 31));
}

TEST(DateTime, PartsAndMonthEdges) {
    const TDateTime dt = EncodeDateTime(2024, 2, 15, 13, 45, 10, 250);
    EXPECT_EQ(YearOf(dt), 2024);
    EXPECT_EQ(MonthOf(dt), 2);
    EXPECT_EQ(DayOf(dt), 15);
    EXPECT_EQ(HourOf(dt), 13);
    EXPECT_EQ(MinuteOf(dt), 45);
    EXPECT_EQ(SecondOf(dt), 10);
    EXPECT_EQ(MilliSecondOf(dt), 250);
    EXPECT_EQ(StartOfTheDay(dt), EncodeDate(2024, 2, 15));
    EXPECT_EQ(StartOfTheMonth(dt), EncodeDate(2024, 2, 1));
    EXPECT_EQ(EndOfTheMonth(dt), EncodeDateTime(2024, 2, 29, 23, 59, 59, 999));
    EXPECT_EQ(EndOfTheMonth(EncodeDate(2023, 12, 3)), EncodeDateTime(2023, 12, 31, 23, 59, 59, 999));
}

TEST(DateTime, InvalidEncodesRaise) {
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
    EXPECT_THROW(EncodeDate(2024, 13, 1), EConvertError);
    EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(10, 60, 0, 0), EConvertError);
    TDateTime out = 7;
    EXPECT_FALSE(TryEncodeDate(2023, 4, 31, out));
    EXPECT_EQ(out, 7);
}

TEST(DateTime, ClockCanBePinned) {
    const TDateTime pinned = EncodeDateTime(2024, 3, 5, 14, 7, 9);
    {
        ScopedClock clock(pinned);
        EXPECT_EQ(Now(), pinned);
        EXPECT_EQ(Date(), EncodeDate(2024, 3, 5));
        EXPECT_NEAR(Time(), EncodeTime(14, 7, 9, 0), 1e-9);
        {
            ScopedClock inner([] { return 1.5; });
            EXPECT_EQ(Now(), 1.5);
        }
        EXPECT_EQ(Now(), pinned);
    }
    EXPECT_GT(Now(), EncodeDate(2020, 1, 1));  // back on the system clock
}

}  // namespace
}  // namespace core
