#pragma once
// A query of the integrations on the connection they are handed: its text is one
// statement of their query files (ArquivoExpedicao.sql, Boletos.sql, ...).
#include <cstdint>
#include <string>
#include <vector>

#include "edoc/integrations/ListasChave.sql.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace edoc::integracoes {

// A fragment added to the text: a variant's condition, or the tail of a text built around
// a list.
inline void Acrescenta(db::Query& q, const std::vector<std::string>& linhas) {
    for (const std::string& linha : linhas) q.SQL().Add(linha);
}

inline void Texto(db::Query& q, const std::vector<std::string>& linhas) {
    q.SQL().Clear();
    Acrescenta(q, linhas);
}

inline void EsvaziaChave(db::Database& banco, int chave) {
    db::Query q(&banco);
    Texto(q, ListasChave_sql::EsvaziaChave);
    q.ParamByName("CHAVE")->SetAsInteger(chave);
    q.ExecSQL();
}

inline void InsereChave(db::Database& banco, int chave, std::int64_t numero) {
    db::Query q(&banco);
    Texto(q, ListasChave_sql::InsereChave);
    q.ParamByName("CHAVE")->SetAsInteger(chave);
    q.ParamByName("NUMERO")->SetAsInteger(numero);
    q.ExecSQL();
}

}  // namespace edoc::integracoes
