#include "database/demo/DemoSql.h"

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
