#include "database/demo/DemoSql.h"

#include <algorithm>
#include <cmath>

#include "database/routines/CheckDigits.h"

namespace demo {

void Executa(db::Engine& engine, const std::string& sql, db::Binds binds) {
    db::ExecResult r = engine.Execute(sql, binds);
    if (r.rows) r.rows->Next();
}

db::Value Escalar(db::Engine& engine, const std::string& sql, db::Binds binds) {
    db::ExecResult r = engine.Execute(sql, binds);
    if (!r.rows || !r.rows->Next()) return {};
    return r.rows->Get(0);
}

double Numero(const db::Value& v) {
    if (v.IsNull()) return 0;
    return v.IsInteger() ? double(v.Integer()) : v.Float();
}

std::int64_t Chave64(const db::Value& v) { return v.IsInteger() ? v.Integer() : std::int64_t(std::llround(Numero(v))); }

std::vector<std::int64_t> ChavesLivres(db::Engine& engine, const std::string& tabela, const std::string& coluna,
                                       size_t n) {
    db::Binds none;
    db::ExecResult r = engine.Execute("SELECT " + coluna + " FROM " + tabela + " ORDER BY 1", none);
    std::vector<std::int64_t> livres;
    std::int64_t proxima = 1;
    while (livres.size() < n && r.rows && r.rows->Next()) {
        const db::Value& v = r.rows->Get(0);
        const std::int64_t usada = v.IsInteger() ? v.Integer() : std::int64_t(Numero(v));
        for (; proxima < usada && livres.size() < n; ++proxima) livres.push_back(proxima);
        proxima = std::max(proxima, usada + 1);
    }
    while (livres.size() < n) livres.push_back(proxima++);
    return livres;
}

std::string Cnpj(const std::string& base8, const std::string& branch) {
    std::string d = base8 + branch;
    d += char('0' + database::ReceitaCheckDigit(d, 9));
    d += char('0' + database::ReceitaCheckDigit(d, 9));
    return d;
}

std::string Cpf(const std::string& base9) {
    std::string d = base9;
    d += char('0' + database::ReceitaCheckDigit(d, 0));
    d += char('0' + database::ReceitaCheckDigit(d, 0));
    return d;
}

}  // namespace demo
