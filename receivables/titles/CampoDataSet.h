#pragma once
// A field of the title's data sets as the windows read it: nothing for a missing data set or field.
#include <cstdint>
#include <string>

#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace campo_dataset {

inline std::string Texto(db::DataSet* d, const char* campo) {
    db::Field* f = d ? d->FindField(campo) : nullptr;
    return f ? f->AsString() : std::string();
}

// A null field reads as 0.
inline std::int64_t Inteiro(db::DataSet* d, const char* campo) {
    db::Field* f = d ? d->FindField(campo) : nullptr;
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

}  // namespace campo_dataset
