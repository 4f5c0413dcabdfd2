#include "platform/core/FormatSettings.h"

namespace core {

FormatSettings& Settings() {
    static FormatSettings settings;
    return settings;
}

FormatSettings BrazilianSettings() { return FormatSettings{}; }

ScopedFormatSettings::ScopedFormatSettings() : saved_(Settings()) {}

ScopedFormatSettings::ScopedFormatSettings(char decimalSeparator, char thousandSeparator) : saved_(Settings()) {
    Settings().DecimalSeparator = decimalSeparator;
    Settings().ThousandSeparator = thousandSeparator;
}

ScopedFormatSettings::ScopedFormatSettings(const FormatSettings& settings) : saved_(Settings()) {
    Settings() = settings;
}

ScopedFormatSettings::~ScopedFormatSettings() { Settings() = saved_; }

}  // namespace core
