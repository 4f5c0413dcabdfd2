#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"

#include <gtest/gtest.h>

#include <cmath>

namespace core {
namespace {

template <typename F>
std::string ErrorOf(F&& f) {
    try {
        f();
    } catch (const EConvertError& e) {
        return e.Message();
    }
    return "(no error)";
}

TEST(Convert, Integers) {
    const struct {
        const char* text;
        int value;
    } good[] = {{"123", 123}, {" 42", 42},  {"-7", -7},        {"+8", 8},
                {"$FF", 255}, {"0x1A", 26}, {"$FFFFFFFF", -1}, {"-2147483648", -2147483648}};
    for (const auto& c : good) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrToInt(c.text), c.value);
    }
    const char* bad[] = {"", "12a", "1.5", "12 ", "2147483648", "$", "- 1", "abc", "$1FFFFFFFF"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        int v;
        EXPECT_FALSE(TryStrToInt(text, v));
        EXPECT_EQ(ErrorOf([&] { StrToInt(text); }), "'" + std::string(text) + "' is not a valid integer value");
    }
    EXPECT_EQ(StrToInt64("9223372036854775807"), 9223372036854775807LL);
    EXPECT_EQ(StrToInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
    EXPECT_EQ(StrToIntDef("x", 5), 5);
    EXPECT_EQ(StrToIntDef("12", 5), 12);
    EXPECT_EQ(IntToStr(-1234567890123), "-1234567890123");
}

TEST(Convert, FloatsWithBrazilianSeparators) {
    ScopedFormatSettings brazil(BrazilianSettings());
    const struct {
        const char* text;
        double value;
    } good[] = {{"1234,56", 1234.56}, {" -0,5 ", -0.5}, {"1,5E3", 1500}, {",5", 0.5},
                {"10", 10},           {"+2,", 2},       {"1e-2", 0.01}};
    for (const auto& c : good) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(StrToFloat(c.text), c.value);
    }
    // A number past a double's range is none ("1e400" was read as 0); one too
    // small for it is zero.
    const char* bad[] = {"1.234,56", "1.5", "", "abc", "1,2,3", "1e", "1 000", "1e400", "-1e400", "999e306",
                         "0,01e311", "223e202444444444444444444444444444444"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ErrorOf([&] { StrToFloat(text); }),
                  "'" + std::string(text) + "' is not a valid floating point value");
    }
    EXPECT_DOUBLE_EQ(StrToFloatDef("x", 2.5), 2.5);
    for (const char* tiny : {"1e-400", "0,001e-400", "-5e-999", "0,5e-99999999999999999999999"}) {
        SCOPED_TRACE(tiny);
        EXPECT_EQ(StrToFloat(tiny), 0);
    }
}

TEST(Convert, FloatsWithPointSeparators) {
    ScopedFormatSettings point('.', ',');
    EXPECT_DOUBLE_EQ(StrToFloat("1.5"), 1.5);
    EXPECT_THROW(StrToFloat("1,5"), EConvertError);
    EXPECT_EQ(FloatToStr(1.5), "1.5");
    EXPECT_EQ(StrToCurr("12.3456").Raw(), 123456);
    EXPECT_DOUBLE_EQ(StrToFloat("1,5", BrazilianSettings()), 1.5);
}

TEST(Convert, ScopedSettingsRestore) {
    ScopedFormatSettings brazil(BrazilianSettings());
    {
        ScopedFormatSettings point('.', ',');
        EXPECT_EQ(Settings().DecimalSeparator, '.');
    }
    EXPECT_EQ(Settings().DecimalSeparator, ',');
    EXPECT_EQ(Settings().ThousandSeparator, '.');
}

TEST(Convert, FloatToStrLikeClassic) {
    ScopedFormatSettings brazil(BrazilianSettings());
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1.5, "1,5"},
        {0.1 + 0.2, "0,3"},
        {1e20, "1E20"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {0.0001, "0,0001"},
        {0.00001, "1E-5"},
        {-2.5e-7, "-2,5E-7"},
        {100, "100"},
        {0, "0"},
        {1.0 / 3, "0,333333333333333"},
        {-1234.5, "-1234,5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FloatToStr(c.value), c.text);
    }
}

TEST(Convert, Currency) {
    ScopedFormatSettings brazil(BrazilianSettings());
    EXPECT_EQ(StrToCurr("1234,5678").Raw(), 12345678);
    EXPECT_EQ(StrToCurr("0,00005").Raw(), 0);  // half to even
    EXPECT_EQ(StrToCurr("0,00015").Raw(), 2);
    EXPECT_EQ(StrToCurr(" -12,5 ").Raw(), -125000);
    EXPECT_EQ(ErrorOf([] { StrToCurr("12.5"); }), "'12.5' is not a valid floating point value");
    EXPECT_EQ(CurrToStr(Currency(12.5)), "12,5");
}

TEST(Convert, Dates) {
    ScopedFormatSettings brazil(BrazilianSettings());
    ScopedClock clock(EncodeDateTime(2023, 7, 1, 9, 0, 0));
    const struct {
        const char* text;
        int y, m, d;
    } good[] = {
        {"05/03/2024", 2024, 3, 5},   {"5/3/24", 2024, 3, 5},      {"5/3/99", 1999, 3, 5},
        {"5/3/49", 2049, 3, 5},       {"5/3/50", 1950, 3, 5},      {"05/03", 2023, 3, 5},
        {" 05/03/2024 ", 2024, 3, 5}, {"29/02/2024", 2024, 2, 29}, {"1/1/0001", 1, 1, 1},
    };
    for (const auto& c : good) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrToDate(c.text), EncodeDate(c.y, c.m, c.d));
    }
    const char* bad[] = {"31/02/2024", "2024-03-05", "", "05/03/2024 x", "29/02/2023", "a/b/c"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ErrorOf([&] { StrToDate(text); }), "'" + std::string(text) + "' is not a valid date");
    }
    EXPECT_EQ(StrToDateDef("x", 1), 1);
}

TEST(Convert, DateOrderFollowsShortDateFormat) {
    ScopedFormatSettings saved;
    Settings().ShortDateFormat = "mm/dd/yyyy";
    EXPECT_EQ(StrToDate("03/05/2024"), EncodeDate(2024, 3, 5));
    Settings().ShortDateFormat = "yyyy-mm-dd";
    Settings().DateSeparator = '-';
    EXPECT_EQ(StrToDate("2024-03-05"), EncodeDate(2024, 3, 5));
    EXPECT_EQ(DateToStr(EncodeDate(2024, 3, 5)), "2024-03-05");
}

TEST(Convert, Times) {
    ScopedFormatSettings brazil(BrazilianSettings());
    const struct {
        const char* text;
        int h, n, s, z;
    } good[] = {
        {"14:07", 14, 7, 0, 0},     {"14:07:09", 14, 7, 9, 0},      {"2:07 PM", 14, 7, 0, 0}, {"12:00 AM", 0, 0, 0, 0},
        {"12:30 pm", 12, 30, 0, 0}, {"14:07:09,045", 14, 7, 9, 45}, {"3 PM", 15, 0, 0, 0},
    };
    for (const auto& c : good) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(StrToTime(c.text), EncodeTime(c.h, c.n, c.s, c.z));
    }
    const char* bad[] = {"25:00", "10", "10:61", "13:00 PM", "x"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ErrorOf([&] { StrToTime(text); }), "'" + std::string(text) + "' is not a valid time");
    }
}

TEST(Convert, DateTimes) {
    ScopedFormatSettings brazil(BrazilianSettings());
    EXPECT_DOUBLE_EQ(StrToDateTime("05/03/2024 14:07:09"), EncodeDateTime(2024, 3, 5, 14, 7, 9));
    EXPECT_EQ(StrToDateTime("05/03/2024"), EncodeDate(2024, 3, 5));
    EXPECT_DOUBLE_EQ(StrToDateTime("14:30"), EncodeTime(14, 30, 0));
    EXPECT_DOUBLE_EQ(StrToDateTime("29/12/1899 06:00"), -1.25);
    EXPECT_EQ(ErrorOf([] { StrToDateTime("x"); }), "'x' is not a valid date and time");
    const TDateTime dt = EncodeDateTime(2024, 3, 5, 14, 7, 9);
    EXPECT_DOUBLE_EQ(StrToDateTime(DateTimeToStr(dt)), dt);
}

// A key typed in a number editor: every digit kept, a fraction refused.
TEST(Convert, WholeNumbersAsANumberEditorShowsThem) {
    ScopedFormatSettings brazil(BrazilianSettings());
    const struct {
        const char* texto;
        bool inteiro;
        std::int64_t valor;
    } casos[] = {
        {"1235", true, 1235},
        {"1235,00", true, 1235},
        {"1235,", true, 1235},
        {" -7,0 ", true, -7},
        {"9007199254740993,00", true, 9007199254740993},  // past 2^53: no double holds it
        {"1235,50", false, 0},
        {",00", false, 0},
        {"12a,00", false, 0},
        {"", false, 0},
    };
    for (const auto& c : casos) {
        std::int64_t v = 0;
        EXPECT_EQ(TryStrToWhole(c.texto, v), c.inteiro) << c.texto;
        if (c.inteiro) {
            EXPECT_EQ(v, c.valor) << c.texto;
        }
    }
}

}  // namespace
}  // namespace core
