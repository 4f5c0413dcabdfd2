// A statement of the folder's .sql files with its binds given by name in one list: the
// write steps that run without a window prepare, open and execute their statements so.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "shell/GlobalSessao.h"

namespace compras::vinculos {

// A bind: an empty value is NULL of the given type.
struct Bind {
    const char* nome;
    db::Value valor;
    db::FieldType tipo = db::FieldType::Float;
};

// The values the binds are given most: a key and a text.
inline db::Value Chave(std::int64_t n) { return db::Value(n); }
inline db::Value Texto(const std::string& s) { return db::Value(s); }

inline std::unique_ptr<db::Query> Prepara(const std::vector<std::string>& texto, const std::vector<Bind>& binds) {
    auto q = NovaQuery(texto);
    for (const Bind& b : binds) {
        db::Param* p = q->ParamByName(b.nome);
        if (b.valor.IsNull()) {
            p->SetDataType(b.tipo);
            p->SetValue(db::Value());
        } else if (b.valor.IsText()) {
            p->SetAsString(b.valor.Text());
        } else if (b.tipo == db::FieldType::DateTime && b.valor.IsFloat()) {
            p->SetAsDateTime(b.valor.Float());
        } else if (b.valor.IsInteger()) {
            p->SetAsInteger(b.valor.Integer());
        } else {
            p->SetValue(b.valor);
        }
    }
    return q;
}

inline std::unique_ptr<db::Query> Abre(const std::vector<std::string>& texto, const std::vector<Bind>& binds) {
    auto q = Prepara(texto, binds);
    q->Open();
    return q;
}

inline void Executa(const std::vector<std::string>& texto, const std::vector<Bind>& binds) {
    Prepara(texto, binds)->ExecSQL();
}

}  // namespace compras::vinculos
