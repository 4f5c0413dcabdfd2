#include "platform/core/Format.h"

#include <gtest/gtest.h>

namespace core {
namespace {

struct RoundCase {
    double value;
    int digits;
    double expected;
};

TEST(Rounding, RoundToIsBankersOnDecimalDigits) {
    const RoundCase cases[] = {
        {1.245, -2, 1.24}, {1.235, -2, 1.24}, {1.2351, -2, 1.24}, {-1.245, -2, -1.24}, {2.5, 0, 2},
        {3.5, 0, 4},       {1250, 2, 1200},   {1350, 2, 1400},    {0.125, -2, 0.12},   {0.135, -2, 0.14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " digits " << c.digits);
        EXPECT_DOUBLE_EQ(RoundTo(c.value, c.digits), c.expected);
    }
}

TEST(Rounding, SimpleRoundToIsHalfAwayFromZero) {
    const RoundCase cases[] = {
        {1.005, -2, 1.01}, {1.245, -2, 1.25}, {-1.245, -2, -1.25}, {2.675, -2, 2.68},     {1234.5, 0, 1235},
        {0.125, -2, 0.13}, {-0.001, -2, 0},   {1250, 2, 1300},     {1.23456, -4, 1.2346},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " digits " << c.digits);
        EXPECT_DOUBLE_EQ(SimpleRoundTo(c.value, c.digits), c.expected);
    }
    EXPECT_DOUBLE_EQ(SimpleRoundTo(2.345), 2.35);  // default: two decimals
}

TEST(Rounding, RoundTruncFrac) {
    const struct {
        double value;
        std::int64_t round, trunc;
    } cases[] = {
        {2.5, 2, 2}, {3.5, 4, 3}, {-2.5, -2, -2}, {-3.5, -4, -3}, {2.4, 2, 2}, {2.6, 3, 2}, {-2.6, -3, -2}, {0.5, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Round(c.value), c.round);
        EXPECT_EQ(Trunc(c.value), c.trunc);
    }
    EXPECT_DOUBLE_EQ(Frac(2.75), 0.75);
    EXPECT_DOUBLE_EQ(Frac(-2.75), -0.75);
    EXPECT_DOUBLE_EQ(Int(-2.75), -2);
}

}  // namespace
}  // namespace core
