#pragma once
// Umbrella header for translated code that leans on the whole run-time library.

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/StringList.h"
#include "platform/core/Text.h"
#include "platform/core/Utf8.h"
