#pragma once
// What the TX2 writers of every document read and write alike.
#include <string>

#include "edoc/tx2/TX2.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace edoc::tx2 {

inline constexpr const char* kChaveInvalida = "Atenção! A Chave de acesso não foi gerada corretamente!";

// The field's text; a null or missing field reads as "".
inline std::string Texto(const db::DataSet& q, const char* campo) {
    const db::Field* f = q.FieldByName(campo);
    return f && !f->IsNull() ? f->AsString() : std::string();
}

// Each row of the query as one part "INCLUIRPARTE=<parte>" ... "SALVARPARTE=<parte>".
inline void EscrevePartes(core::StringList& lista, db::Query& q, const std::string& parte) {
    for (q.First(); !q.Eof(); q.Next()) {
        lista.Add("INCLUIRPARTE=" + parte);
        escreverCamposTX2(lista, q);
        lista.Add("SALVARPARTE=" + parte);
    }
}

}  // namespace edoc::tx2
