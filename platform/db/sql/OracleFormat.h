#pragma once
// Oracle's format models: TO_CHAR of numbers and dates, TO_DATE, TO_NUMBER, and
// the text Oracle makes of a number or date when it converts implicitly.
// Failures raise EngineError with Oracle's code (ORA-01722 invalid number, ...).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Routines.h"

namespace db::sql {

std::string NumberToChar(double value, std::string_view mask, const NlsSettings& nls);
// A number model read once (ORA-01481 when it is none), for masks used on many rows.
struct NumberModel {
    std::string mask;  // upper case, without FM
    bool fm = false;
    size_t dec = std::string::npos;  // the D or . in `mask`
    std::string intPat, fracPat;
    int slots = 0;                         // digit places of intPat
    size_t firstZero = std::string::npos;  // the first 0 of intPat
};
NumberModel ParseNumberModel(std::string_view mask);
std::string NumberToChar(double value, const NumberModel& model, const NlsSettings& nls);
// The same text into `out` (a caller's buffer kept from row to row); empty for FM of nothing.
void NumberToChar(double value, const NumberModel& model, const NlsSettings& nls, std::string& out);
// Without a mask: the value's decimal digits (at most 15 significant), NLS decimal
// separator, no leading zero (",5"), never an exponent.
std::string NumberToText(double value, const NlsSettings& nls);
// A format mask in upper case: core::UpperCase, without its code-point walk when
// the mask is ASCII (masks are read for every row).
std::string UpperMask(std::string_view mask);
std::string DateToChar(double day, std::string_view mask, const NlsSettings& nls, std::string_view language = {});
// A date mask read once (ORA-01821, ORA-01861 when it is none), for masks used on many rows.
struct DateModel {
    enum class Kind { Text, Fm, Year4, Year2, Year1, Month, Day, DayOfYear, Hour24, Hour12, Minute, Second,
                      Meridian, Quarter, DayOfWeek, MonthName, MonthAbbrev, DayName, DayAbbrev };
    struct Item {
        const char* element;  // "YYYY", "MI", ...; null for text copied as it stands
        std::string text;     // the element as written (its case), or the text
        Kind kind = Kind::Text;
    };
    std::vector<Item> items;
};
DateModel ParseDateModel(std::string_view mask);
std::string DateToChar(double day, const DateModel& model, const NlsSettings& nls, std::string_view language = {});
// The same text appended to `out` (a caller's buffer kept from row to row).
void AppendDateToChar(std::string& out, double day, const DateModel& model, const NlsSettings& nls,
                      std::string_view language = {});
double CharToDate(std::string_view text, std::string_view mask, const NlsSettings& nls, double now);
double CharToNumber(std::string_view text, std::string_view mask, const NlsSettings& nls);
// A text that is a whole number of 64 bits (blanks around it, a sign, digits only) as
// that integer: a key past 2^53 read through a double would come back another key.
bool WholeNumberText(std::string_view text, std::int64_t& out);

// TRUNC/ROUND of a date to a unit ("DD", "MM", "YYYY", "HH24", "MI", "Q", "D"...).
double TruncDate(double day, std::string_view unit, bool round = false);
// ADD_MONTHS: the last day of a month maps to the last day of the target month.
double AddMonths(double day, int months);
double LastDay(double day);
// NEXT_DAY: the first day after `day` of the named weekday, in the date language (the
// name's first three letters: 'SEG', 'SEGUNDA-FEIRA'; ORA-01846 for no day's name).
double NextDay(double day, std::string_view name, const NlsSettings& nls);

}  // namespace db::sql
