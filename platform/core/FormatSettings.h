#pragma once
// The process-wide number and date settings (the classic global format settings).
//
// A plain record: fields are read and written directly, as the classic record was.
// The default is the Brazilian locale (decimal ',', thousands '.', dd/mm/yyyy,
// Portuguese month and day names). Code that reads or writes files in another
// convention switches the settings for a scope with ScopedFormatSettings.

#include <array>
#include <string>

namespace core {

struct FormatSettings {
    char DecimalSeparator = ',';
    char ThousandSeparator = '.';
    char DateSeparator = '/';
    char TimeSeparator = ':';
    std::string ShortDateFormat = "dd/mm/yyyy";
    std::string LongDateFormat = "dddd, d' de 'mmmm' de 'yyyy";
    std::string ShortTimeFormat = "hh:nn";
    std::string LongTimeFormat = "hh:nn:ss";
    std::string TimeAMString = "AM";
    std::string TimePMString = "PM";
    std::string CurrencyString = "R$";
    int CurrencyDecimals = 2;
    int TwoDigitYearWindow = 50;  // two-digit years below this are 20xx, the rest 19xx
    std::array<std::string, 12> ShortMonthNames{"jan", "fev", "mar", "abr", "mai", "jun",
                                                "jul", "ago", "set", "out", "nov", "dez"};
    std::array<std::string, 12> LongMonthNames{"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                               "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
    std::array<std::string, 7> ShortDayNames{"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
    std::array<std::string, 7> LongDayNames{"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                                            "quinta-feira", "sexta-feira",   "sábado"};
};

// The process-wide settings every formatting function uses unless given others.
FormatSettings& Settings();

// The Brazilian defaults, as a fresh value.
FormatSettings BrazilianSettings();

// Saves the process-wide settings and restores them at the end of the scope.
class ScopedFormatSettings {
public:
    ScopedFormatSettings();
    // Also switches the separators for the scope.
    ScopedFormatSettings(char decimalSeparator, char thousandSeparator);
    explicit ScopedFormatSettings(const FormatSettings& settings);
    ~ScopedFormatSettings();
    ScopedFormatSettings(const ScopedFormatSettings&) = delete;
    ScopedFormatSettings& operator=(const ScopedFormatSettings&) = delete;

private:
    FormatSettings saved_;
};

}  // namespace core
