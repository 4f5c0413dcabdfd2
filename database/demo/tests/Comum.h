#pragma once
// What the demo's tests read the same way: one value of a statement as text.
#include <string>

#include "database/demo/DemoSql.h"
#include "platform/core/Decimal.h"
#include "platform/db/Engine.h"

namespace demo_tests {

// The first column of the first row: a text as it is, a number plainly (core::DecimalText),
// null (or no row) as `nulo`.
inline std::string Um(db::Engine& e, const std::string& sql, const char* nulo = "-") {
    const db::Value v = demo::Escalar(e, sql);
    return v.IsNull() ? nulo : v.IsText() ? v.Text() : core::DecimalText(demo::Numero(v));
}

}  // namespace demo_tests
