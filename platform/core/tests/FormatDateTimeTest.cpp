#include "platform/core/Format.h"

#include <gtest/gtest.h>

namespace core {
namespace {

struct DateMaskCase {
    const char* mask;
    const char* expected;
};

class FormatDateTimeTest : public testing::Test {
protected:
    ScopedFormatSettings brazil_{BrazilianSettings()};
    const TDateTime dt_ = EncodeDateTime(2024, 3, 5, 14, 7, 9, 45);  // a Tuesday
};

TEST_F(FormatDateTimeTest, Masks) {
    const DateMaskCase cases[] = {
        {"dd/mm/yyyy", "05/03/2024"},
        {"d/m/yy", "5/3/24"},
        {"ddd", "ter"},
        {"dddd", "terça-feira"},
        {"mmm", "mar"},
        {"mmmm", "março"},
        {"hh:nn:ss", "14:07:09"},
        {"hh:mm", "14:07"},  // m after h is minutes
        {"hh'h'mm", "14h07"},
        {"h:n:s", "14:7:9"},
        {"zzz", "045"},
        {"z", "45"},
        {"hh:nn am/pm", "02:07 pm"},
        {"h AM/PM", "2 PM"},
        {"h a/p", "2 p"},
        {"hh ampm", "02 PM"},
        {"ddddd", "05/03/2024"},
        {"dddddd", "terça-feira, 5 de março de 2024"},
        {"c", "05/03/2024 14:07:09"},
        {"", "05/03/2024 14:07:09"},
        {"t", "14:07"},
        {"tt", "14:07:09"},
        {"'Hoje é' dddd", "Hoje é terça-feira"},
        {"\"dia\" d", "dia 5"},
        {"yyyymmdd", "20240305"},
        {"yyyy-mm-dd hh:nn", "2024-03-05 14:07"},
        {"dd/mmm/yyyy", "05/mar/2024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(FormatDateTime(c.mask, dt_), c.expected);
    }
}

TEST_F(FormatDateTimeTest, SeparatorsComeFromTheSettings) {
    Settings().DateSeparator = '-';
    Settings().TimeSeparator = '.';
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", dt_), "05-03-2024 14.07");
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", dt_, BrazilianSettings()), "05/03/2024 14:07");
}

TEST_F(FormatDateTimeTest, EdgeValues) {
    const TDateTime midnight = EncodeDate(2024, 3, 5);
    EXPECT_EQ(FormatDateTime("c", midnight), "05/03/2024");
    EXPECT_EQ(DateTimeToStr(midnight), "05/03/2024");
    EXPECT_EQ(FormatDateTime("h am/pm", midnight + EncodeTime(0, 30, 0)), "12 am");
    EXPECT_EQ(FormatDateTime("h am/pm", midnight + EncodeTime(12, 0, 0)), "12 pm");
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", -1.25), "29/12/1899 06:00");
    EXPECT_EQ(FormatDateTime("dddd dd/mm/yyyy", 0), "sábado 30/12/1899");
    EXPECT_EQ(DateToStr(dt_), "05/03/2024");
    EXPECT_EQ(TimeToStr(dt_), "14:07:09");
    EXPECT_EQ(DateTimeToStr(dt_), "05/03/2024 14:07:09");
}

TEST_F(FormatDateTimeTest, AllMonthAndDayNames) {
    const char* months[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                            "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(FormatDateTime("mmmm", EncodeDate(2024, m, 1)), months[m - 1]);
    }
    const char* days[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
    for (int d = 0; d < 7; ++d) {  // 2024-03-03 was a Sunday
        SCOPED_TRACE(d);
        EXPECT_EQ(FormatDateTime("ddd", EncodeDate(2024, 3, 3 + d)), days[d]);
    }
}

}  // namespace
}  // namespace core
