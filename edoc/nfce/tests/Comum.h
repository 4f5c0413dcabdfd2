#pragma once
// What the point-of-sale tests read alike: a value of the engine as text.
#include <string>

#include "platform/core/Format.h"
#include "platform/db/Value.h"

namespace nfce_tests {

// Null as "", numbers as the platform writes them.
inline std::string TextoDoValor(const db::Value& v) {
    if (v.IsNull()) return {};
    if (v.IsInteger()) return std::to_string(v.Integer());
    if (v.IsFloat()) return core::FloatToStr(v.Float());
    return v.Text();
}

}  // namespace nfce_tests
