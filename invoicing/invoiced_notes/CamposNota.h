#pragma once
// A field of the list's rows as text or as a whole number; a missing or empty field is
// "" or 0.
#include <cstdint>
#include <string>

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace notas_faturadas {

inline std::string Texto(db::DataSet* d, const char* campo) {
    db::Field* f = d ? d->FindField(campo) : nullptr;
    return f && !f->IsNull() ? f->AsString() : std::string();
}
inline std::int64_t Inteiro(db::DataSet* d, const char* campo) {
    db::Field* f = d ? d->FindField(campo) : nullptr;
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

}  // namespace notas_faturadas
