#pragma once
// A field read as a number or a key whatever it holds (0 for null or no field), and a
// parameter typed before its value, as the item and tax statements bind theirs.
#include <cstdint>
#include <string>

#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace compras {

inline double NumeroDoCampo(db::Field* f) { return f && !f->IsNull() ? f->AsFloat() : 0; }
// Keys are whole 64-bit numbers: never through a double.
inline std::int64_t ChaveDoCampo(db::Field* f) { return f && !f->IsNull() ? f->AsInteger() : 0; }

inline void ParametroNumero(db::Query* q, const char* nome, double v) {
    q->ParamByName(nome)->SetDataType(db::FieldType::Float);
    q->ParamByName(nome)->SetAsFloat(v);
}
inline void ParametroChave(db::Query* q, const char* nome, std::int64_t v) {
    q->ParamByName(nome)->SetDataType(db::FieldType::Integer);
    q->ParamByName(nome)->SetAsInteger(v);
}
inline void ParametroTexto(db::Query* q, const char* nome, const std::string& v) {
    q->ParamByName(nome)->SetDataType(db::FieldType::String);
    q->ParamByName(nome)->SetAsString(v);
}

}  // namespace compras
