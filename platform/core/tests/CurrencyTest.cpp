#include "platform/core/Currency.h"

#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"

#include <gtest/gtest.h>

#include <limits>

namespace core {
namespace {

TEST(Currency, FromDoubleRoundsHalfEvenAtFourDecimals) {
    const struct {
        double value;
        std::int64_t raw;
    } cases[] = {
        {1.5, 15000},     {0.00005, 0},   {0.00015, 2},
        {0.00025, 2},     {-0.00015, -2}, {0.1, 1000},
        {1.23456, 12346}, {-7, -70000},   {922337203685477.0, 9223372036854770000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Currency(c.value).Raw(), c.raw);
    }
}

TEST(Currency, ExactArithmetic) {
    EXPECT_EQ(Currency(0.1) + Currency(0.2), Currency(0.3));
    EXPECT_EQ(Currency(5) - Currency(7.25), Currency(-2.25));
    EXPECT_EQ(-Currency(3), Currency(-3));
    EXPECT_EQ(Currency(2) * 3, Currency(6));
    EXPECT_EQ(3 * Currency(2), Currency(6));
    EXPECT_EQ(Currency(1.2345) * Currency(2), Currency(2.469));
    EXPECT_EQ((Currency::FromRaw(1) * Currency::FromRaw(5000)).Raw(), 0);  // 0.00005 -> even
    EXPECT_EQ((Currency::FromRaw(3) * Currency::FromRaw(5000)).Raw(), 2);  // 0.00015 -> even
    EXPECT_EQ(Currency(10) / Currency(3), Currency(3.3333));
    EXPECT_EQ(Currency(2) / Currency(3), Currency(0.6667));
    EXPECT_EQ(Currency(-2) / Currency(3), Currency(-0.6667));
    EXPECT_EQ(Currency(10) / 3, Currency(3.3333));
    EXPECT_EQ((Currency::FromRaw(5) / 2).Raw(), 2);
    EXPECT_EQ((Currency::FromRaw(7) / 2).Raw(), 4);
    Currency total;
    for (int i = 0; i < 10; ++i) total += Currency(0.1);
    EXPECT_EQ(total, Currency(1));
    EXPECT_DOUBLE_EQ(Currency(12.3456).ToDouble(), 12.3456);
}

TEST(Currency, Comparisons) {
    EXPECT_LT(Currency(1), Currency(1.0001));
    EXPECT_GT(Currency(-1), Currency(-2));
    EXPECT_EQ(Currency(1), Currency(1.0));
    EXPECT_NE(Currency(1), Currency(1.0001));
}

TEST(Currency, CentsRoundingHalfEvenVersusHalfUp) {
    const struct {
        const char* text;
        const char* halfEven;
        const char* halfUp;
    } cases[] = {
        {"0.005", "0", "0.01"},   {"0.015", "0.02", "0.02"},    {"0.025", "0.02", "0.03"},
        {"-0.005", "0", "-0.01"}, {"-0.015", "-0.02", "-0.02"}, {"1.0051", "1.01", "1.01"},
        {"0.0049", "0", "0"},     {"2.675", "2.68", "2.68"},    {"2.665", "2.66", "2.67"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Currency value, even, up;
        ASSERT_TRUE(Currency::TryParse(c.text, '.', value));
        ASSERT_TRUE(Currency::TryParse(c.halfEven, '.', even));
        ASSERT_TRUE(Currency::TryParse(c.halfUp, '.', up));
        EXPECT_EQ(value.RoundToCentsHalfEven(), even);
        EXPECT_EQ(value.RoundToCentsHalfUp(), up);
    }
}

TEST(Currency, OverflowAndDivisionByZeroRaise) {
    const Currency max = Currency::FromRaw(std::numeric_limits<std::int64_t>::max());
    const Currency min = Currency::FromRaw(std::numeric_limits<std::int64_t>::min());
    EXPECT_THROW(max + Currency::FromRaw(1), EOverflow);
    EXPECT_THROW(min - Currency::FromRaw(1), EOverflow);
    EXPECT_THROW(-min, EOverflow);
    EXPECT_THROW(Currency(1e15), EOverflow);
    EXPECT_THROW(Currency{std::numeric_limits<double>::infinity()}, EOverflow);
    EXPECT_THROW(Currency(922337203685477) * Currency(10), EOverflow);
    EXPECT_THROW(max * 2, EOverflow);
    EXPECT_THROW(Currency(1) / Currency(), EZeroDivide);
    EXPECT_THROW(Currency(1) / 0, EZeroDivide);
    EXPECT_THROW(Currency(std::int64_t{1} << 60), EOverflow);
    static_assert(std::is_base_of_v<Exception, EOverflow>);
}

TEST(Currency, Text) {
    ScopedFormatSettings brazil(BrazilianSettings());
    EXPECT_EQ(Currency(1234.5).ToString(), "1234,5");
    EXPECT_EQ(Currency(-0.25).ToString(), "-0,25");
    EXPECT_EQ(Currency(3).ToString(), "3");
    EXPECT_EQ(Currency::FromRaw(std::numeric_limits<std::int64_t>::min()).ToString(), "-922337203685477,5808");
    EXPECT_EQ(Currency("12,34"), Currency(12.34));
    EXPECT_THROW(Currency("abc"), EConvertError);
    FormatSettings point;
    point.DecimalSeparator = '.';
    EXPECT_EQ(Currency(1234.5).ToString(point), "1234.5");
    Currency parsed;
    EXPECT_TRUE(Currency::TryParse("1.5e2", '.', parsed));
    EXPECT_EQ(parsed, Currency(150));
    EXPECT_FALSE(Currency::TryParse("99999999999999999999", '.', parsed));
    EXPECT_FALSE(Currency::TryParse("", '.', parsed));
}

}  // namespace
}  // namespace core
