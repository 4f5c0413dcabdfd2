#include "platform/core/Format.h"

#include <gtest/gtest.h>

namespace core {
namespace {

struct MaskCase {
    const char* mask;
    double value;
    const char* expected;
};

void Check(const MaskCase& c) {
    SCOPED_TRACE(std::string("mask \"") + c.mask + "\" value " + std::to_string(c.value));
    EXPECT_EQ(FormatFloat(c.mask, c.value), c.expected);
}

TEST(FormatFloat, BrazilianSeparators) {
    ScopedFormatSettings brazil(BrazilianSettings());
    const MaskCase cases[] = {
        {"###,###,##0.00", 1234.5, "1.234,50"},
        {"###,###,##0.00", -1234.5, "-1.234,50"},
        {"###,###,##0.00", 0, "0,00"},
        {"###,###,##0.00", 1234567.891, "1.234.567,89"},
        {"#,##0.00", 123456789012.345, "123.456.789.012,35"},
        {"#,##0", 1234567, "1.234.567"},
        {"#,##0", 999, "999"},
        {"#,##0", 1200, "1.200"},
        {"###,###,##0.00", 12.5, "12,50"},
        {"###,###,##0.00", 1000, "1.000,00"},
        {"#,##0.00", 999.995, "1.000,00"},
        {"0.00", -999.995, "-1000,00"},
        {"00#.###", 12.5, "012,5"},
        {"00#.###", 1.23456, "001,235"},
        {"000000", 123, "000123"},
        {"0", 1234567890123, "1234567890123"},
        {"0.00", 1e20, "100000000000000000000,00"},
        {"#.##", 0.5, ",5"},
        {"#.##", 1, "1"},
        {"#.##", 0, ""},
        {"0.000", 0.012, "0,012"},
        {"#.###", 0.012, ",012"},
        {".00", 12.5, "12,50"},  // the integer digits at the first placeholder
        {"0.0#", 1.5, "1,5"},
        {"0.0#", 1.256, "1,26"},
        {"0.0#", 1, "1,0"},
    };
    for (const auto& c : cases) Check(c);
}

TEST(FormatFloat, RoundsHalfAwayOnFifteenDigits) {
    ScopedFormatSettings brazil(BrazilianSettings());
    const MaskCase cases[] = {
        {"0.00", 1.005, "1,01"}, {"0.00", 0.125, "0,13"}, {"0.00", 2.675, "2,68"},       {"0.00", 0.005, "0,01"},
        {"0.00", 0.015, "0,02"}, {"0.00", 0.025, "0,03"}, {"0.000", 1.0005, "1,001"},    {"0", 2.5, "3"},
        {"0", -2.5, "-3"},       {"0", 0.4, "0"},         {"0.00", -1.005, "-1,01"},     {"0.0", 0.05, "0,1"},
        {"0.00", 1.195, "1,20"}, {"0.0", 2.04, "2,0"},    {"#,##0.00", -0.995, "-1,00"},
    };
    for (const auto& c : cases) Check(c);
}

TEST(FormatFloat, SectionsAndNegativeZero) {
    ScopedFormatSettings brazil(BrazilianSettings());
    const MaskCase cases[] = {
        {"0.00", -0.001, "0,00"},  // never "-0,00"
        {"0.00;(0.00)", -5, "(5,00)"},
        {"0.00;(0.00)", 5, "5,00"},
        {"0.00;(0.00)", -0.001, "0,00"},  // rounds to zero: no sign, no parentheses
        {"0.00;;'zero'", 0, "zero"},
        {"0.00;;'zero'", -3, "-3,00"},    // empty negative section: positive with '-'
        {"0.00;;'zero'", 0.001, "zero"},  // rounds to zero: the zero section
        {"0.00;(0.00);'-'", 0, "-"},
        {"0.00;(0.00);'-'", -0.004, "-"},
        {"#,##0.00;#,##0.00-", -1234.5, "1.234,50-"},
    };
    for (const auto& c : cases) Check(c);
}

TEST(FormatFloat, Literals) {
    ScopedFormatSettings brazil(BrazilianSettings());
    const MaskCase cases[] = {
        {"R$ #,##0.00", 1234.5, "R$ 1.234,50"},
        {"R$ #,##0.00", -1234.5, "-R$ 1.234,50"},
        {"'Total: '0.0", 3.14159, "Total: 3,1"},
        {"\"kg\" 0.000", 2.5, "kg 2,500"},
        {"0.00 'kg'", 2.5, "2,50 kg"},
        {"0.00 '#;0'", 2.5, "2,50 #;0"},  // quoted specials and ';' stay literal
        {"0%", 15, "15%"},
        {"'Total da nota: 'R$ #,##0.00' (em reais, com os impostos)'", 1234567.5,
         "Total da nota: R$ 1.234.567,50 (em reais, com os impostos)"},
        {"'Total da nota: 'R$ #,##0.00' (em reais, com os impostos)'", -0.5,
         "-Total da nota: R$ 0,50 (em reais, com os impostos)"},
    };
    for (const auto& c : cases) Check(c);
}

TEST(FormatFloat, Scientific) {
    ScopedFormatSettings brazil(BrazilianSettings());
    const MaskCase cases[] = {
        {"0.00E+00", 12345.678, "1,23E+04"}, {"0.00E-00", 0.00012345, "1,23E-04"},
        {"0.00E-00", 12345.678, "1,23E04"},  {"0.0E+0", 0, "0,0E+0"},
        {"0.00E+00", 9.999, "1,00E+01"},     {"0.0E+000", 1234, "1,2E+003"},
    };
    for (const auto& c : cases) Check(c);
}

TEST(FormatFloat, PointSeparators) {
    ScopedFormatSettings point('.', ',');
    const MaskCase cases[] = {
        {"###,###,##0.00", 1234.5, "1,234.50"},
        {"0.00", 1.005, "1.01"},
        {"#,##0.00;(#,##0.00)", -1234567.5, "(1,234,567.50)"},
    };
    for (const auto& c : cases) Check(c);
}

TEST(FormatFloat, ExplicitSettingsAndSpecialValues) {
    FormatSettings fs;
    fs.DecimalSeparator = '.';
    fs.ThousandSeparator = ' ';
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5, fs), "1 234.50");
    EXPECT_EQ(FormatFloat("0.00", std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(FormatFloat("0.00", -std::numeric_limits<double>::infinity()), "-INF");
    ScopedFormatSettings brazil(BrazilianSettings());
    EXPECT_EQ(FormatFloat("", 1.5), "1,5");
}

TEST(FormatCurr, UsesExactDigits) {
    ScopedFormatSettings brazil(BrazilianSettings());
    EXPECT_EQ(FormatCurr("#,##0.00", Currency(1234.565)), "1.234,57");
    EXPECT_EQ(FormatCurr("#,##0.00", Currency::FromRaw(-40)), "0,00");
    EXPECT_EQ(FormatCurr("#,##0.00;(#,##0.00)", Currency(-5)), "(5,00)");
    EXPECT_EQ(FormatCurr("#,##0.0000", Currency::FromRaw(9223372036854775807)), "922.337.203.685.477,5807");
    EXPECT_EQ(FormatCurr("", Currency(2.5)), "2,5");
}

}  // namespace
}  // namespace core
