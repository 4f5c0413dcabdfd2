/*
 * Checks the decimal rounding functions, first on small tables of chosen values and then on dense
 * ranges of amounts. The tables feed RoundTo and SimpleRoundTo, whose second argument is a power
 * of ten, so -2 means cents. The scans mostly feed RoundDecimal and TruncDecimal, whose second
 * argument counts decimals, so 2 means cents. A scan counts its mismatches and asserts on the
 * total at the end, so a broken rule prints at most five samples instead of thousands.
 */
#include "platform/core/Decimal.h"
#include "platform/core/Format.h"

#include <gtest/gtest.h>

namespace core {
namespace {

// The last place kept is 10 to the power of digits: -2 keeps cents, 0 whole units and 2 hundreds.
// That is why 1250 with digits 2 becomes 1200 under one rule and 1300 under the other.
struct RoundCase {
    double value;
    int digits;
    double expected;
};

// A tie goes to the even neighbour, so 1.245 and 1.235 both give 1.24, while 1.2351 is past the
// tie and simply goes up. The tie has to be seen on the decimal digits, because a double seldom
// holds such a value exactly.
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

// The double for 1.005 lies slightly below the half, so scaling it by 100 and rounding would give
// 1.00; the decimal reading gives 1.01. EXPECT_DOUBLE_EQ takes -0.0 and 0 as equal, so the row for
// -0.001 does not fix the sign of zero.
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

// Round sends ties to the even integer (2.5 to 2, 3.5 to 4) and Trunc cuts toward zero. Int and
// Frac both keep the sign, so they add up to the value: -2 and -0.75 make -2.75.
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

namespace core {
namespace {

// Scans over every amount of the range, not samples: about 2.6 % of x.xx5 values
// round the wrong way when the digits come from a 16- or 17-digit rendering.
TEST(DecimalDigits, EveryHalfCentRoundsAwayFromZero) {
    int wrong = 0;
    for (int k = 0; k < 100000; ++k) {  // 0.005 ... 999.995
        // The numerator is a whole number that a double holds exactly, so one division yields the
        // double nearest to the half cent. Adding up steps of 0.01 would collect error instead.
        // For k = 0 the pair is 0.005 and 0.01.
        const double value = (10.0 * k + 5) / 1000;
        const double up = (k + 1) / 100.0;
        // The comparison is exact on purpose: the result must be the very double that the cent
        // amount itself has. The formatted texts are compared with each other, so the check does
        // not depend on the decimal separator in the settings.
        if (RoundDecimal(value, 2) != up || RoundDecimal(-value, 2) != -up || SimpleRoundTo(value, -2) != up ||
            FormatFloat("0.00", value, FormatSettings{}) != FormatFloat("0.00", up, FormatSettings{})) {
            if (++wrong <= 5) ADD_FAILURE() << value;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(DecimalDigits, EveryCentTruncatesToItself) {
    int wrong = 0;
    for (int k = 0; k < 100000; ++k) {  // 0.00 ... 999.99
        const double value = k / 100.0;
        // Multiplying by 100 can land just under the whole number: 0.29 * 100 is
        // 28.999999999999996, which a plain cut would turn into 28. The last condition requires
        // the cut to be symmetric around zero.
        if (TruncDecimal(value, 2) != value || TruncDecimal(value * 100, 0) != k ||
            TruncDecimal(-value, 1) != -TruncDecimal(value, 1)) {
            if (++wrong <= 5) ADD_FAILURE() << value;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Quantity (kg, three decimals) times price (cents): the double product carries
// noise; its rounding to cents must be the exact product's, halves up.
TEST(DecimalDigits, ProductsRoundAsTheirExactDecimal) {
    int wrong = 0;
    for (std::int64_t q = 1; q < 200000; q += 347) {
        for (std::int64_t p = 1; p < 100000; p += 97) {
            const std::int64_t exact = q * p;  // units of 1e-5
            // One cent is 1000 of these units, so adding 500 before the integer division rounds
            // halves up. For 48.9 kg at 147.95 the product is 48900 * 14795 = 723475500, which
            // gives 723476 cents, or 7234.76.
            const std::int64_t cents = (exact + 500) / 1000;
            // The counter is raised only on a mismatch, because the && stops before it otherwise.
            if (RoundDecimal((q / 1000.0) * (p / 100.0), 2) != cents / 100.0 && ++wrong <= 5)
                ADD_FAILURE() << q << " * " << p;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(RoundDecimal(48.9 * 147.95, 2), 7234.76);
}

// The value reads as 0.digits times 10 to the exponent: 8.325 is 0.8325 * 10^1 and 0.05 is 0.5 *
// 10^-1. The digits carry no sign and no trailing zeros, and zero has no digits at all.
TEST(DecimalDigits, DigitsValueAndText) {
    const struct {
        double value;
        const char* digits;
        int exponent;
        const char* text;
    } cases[] = {
        {8.325, "8325", 1, "8.325"},
        {0.1 + 0.2, "3", 0, "0.3"},
        {48.9 * 147.95, "7234755", 4, "7234.755"},
        {-0.05, "5", -1, "-0.05"},
        {1200, "12", 4, "1200"},
        {1e20, "1", 21, "100000000000000000000"},
        {1234567890123456.0, "1234567890123456", 16, "1234567890123456"},  // whole: its own digits
        {1.0 / 3, "333333333333333", 0, "0.333333333333333"},
        {0, "", 0, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto d = DecimalDigitsOf(c.value);
        EXPECT_EQ(d.digits, c.digits);
        EXPECT_EQ(d.exponent, c.exponent);
        EXPECT_EQ(DecimalText(c.value), c.text);
    }
    EXPECT_EQ(DecimalText(-1.5, ','), "-1,5");
    EXPECT_EQ(DecimalValue(0.1 + 0.2), 0.3);
    EXPECT_EQ(DecimalValue(3.33 * 3), 9.99);
    EXPECT_EQ(DecimalValue(1.0 / 3), 0.333333333333333);
    // Here a negative count of decimals reaches left of the point, so -2 means hundreds, the
    // opposite sign to RoundTo and SimpleRoundTo.
    EXPECT_EQ(RoundDecimal(1250, -2), 1300);
    EXPECT_EQ(TruncDecimal(1299.99, -2), 1200);
    EXPECT_EQ(TruncDecimal(-4.02 * 100, 0), -402);
}

}  // namespace
}  // namespace core
