#pragma once
// How the point of sale's statements are opened and read, alike in the SAT and the NFC-e service.
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace edoc::nfce {

// A query on `base` with the statement's lines, not yet open.
inline std::unique_ptr<db::Query> Nova(db::Database& base, const std::vector<std::string>& sql) {
    auto q = std::make_unique<db::Query>(&base);
    for (const std::string& l : sql) q->SQL().Add(l);
    return q;
}

// The field's text; a null field reads as "".
inline std::string Campo(const db::DataSet& q, const char* nome) {
    const db::Field* f = q.FieldByName(nome);
    return f && !f->IsNull() ? f->AsString() : std::string();
}

}  // namespace edoc::nfce
