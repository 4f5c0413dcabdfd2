#pragma once
// A value read back from the database as the tests compare it: texts as they are, whole
// numbers without decimals, decimals as their decimal text, null as empty.
#include <string>

#include "platform/core/Decimal.h"
#include "platform/db/Value.h"

inline std::string Texto(const db::Value& v) {
    if (v.IsText()) return v.Text();
    if (v.IsInteger()) return std::to_string(v.Integer());
    return v.IsNull() ? std::string() : core::DecimalText(v.Float());
}
