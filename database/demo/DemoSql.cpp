/*
 * Runs the demo's statements on the engine it is handed, reads back single values and keys, and
 * works out check digits for documents and bank numbers. SequenciaAlem reads its sequence through
 * Escalar and Chave64, and ChavesLivres turns the keys of a table into numbers with Chave64 too.
 * No state is kept here between calls, so what must run in order is left to the callers.
 */
#include "database/demo/DemoSql.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "database/routines/CheckDigits.h"
#include "platform/core/Format.h"

namespace demo {

namespace {

// Weights run from the last digit leftwards and start over when they run out: "123" with 2, 3, 4
// gives 3*2 + 2*3 + 1*4 = 16. The text must hold digits only.
int SomaPesos(const std::string& digitos, const std::vector<int>& pesos) {
    int soma = 0;
    for (size_t i = 0; i < digitos.size(); ++i)
        soma += (digitos[digitos.size() - 1 - i] - '0') * pesos[i % pesos.size()];
    return soma;
}

}  // namespace

void Executa(db::Engine& engine, const std::string& sql, db::Binds binds) {
    db::ExecResult r = engine.Execute(sql, binds);
    if (r.rows) r.rows->Next();
}

db::Value Escalar(db::Engine& engine, const std::string& sql, db::Binds binds) {
    db::ExecResult r = engine.Execute(sql, binds);
    if (!r.rows || !r.rows->Next()) return {};
    return r.rows->Get(0);
}

void SequenciaAlem(db::Engine& engine, const std::string& sequencia, std::int64_t maior) {
    // The test itself uses up a value. With maior 800000, drawing 800000 is enough, as the next is
    // 800001.
    if (Chave64(Escalar(engine, "SELECT " + sequencia + ".NEXTVAL FROM DUAL")) >= maior) return;
    // Made again rather than drawn to the number: the returns' keys start at 800001, and
    // drawing there one value at a time was most of the demo's writing.
    Executa(engine, "DROP SEQUENCE " + sequencia);
    Executa(engine, "CREATE SEQUENCE " + sequencia + " START WITH " + std::to_string(maior + 1) + " INCREMENT BY 1");
}

double Numero(const db::Value& v) {
    if (v.IsNull()) return 0;
    return v.IsInteger() ? double(v.Integer()) : v.Float();
}

std::int64_t Chave64(const db::Value& v) {
    if (v.IsInteger()) return v.Integer();
    // A key given as text is read whole; only a fraction goes through a double.
    std::int64_t inteiro = 0;
    if (v.IsText() && core::TryStrToInt64(v.Text(), inteiro)) return inteiro;
    return std::int64_t(std::llround(Numero(v)));
}

// proxima is the lowest key not yet judged, so the rows must come in ascending order: keys 1, 2
// and 5 with n = 4 give 3, 4, 6, 7.
std::vector<std::int64_t> ChavesLivres(db::Engine& engine, const std::string& tabela, const std::string& coluna,
                                       size_t n) {
    db::Binds none;
    db::ExecResult r = engine.Execute("SELECT " + coluna + " FROM " + tabela + " ORDER BY 1", none);
    std::vector<std::int64_t> livres;
    std::int64_t proxima = 1;
    while (livres.size() < n && r.rows && r.rows->Next()) {
        const db::Value& v = r.rows->Get(0);
        const std::int64_t usada = Chave64(v);
        for (; proxima < usada && livres.size() < n; ++proxima) livres.push_back(proxima);
        // max keeps proxima from moving back on a key below 1.
        proxima = std::max(proxima, usada + 1);
    }
    while (livres.size() < n) livres.push_back(proxima++);
    return livres;
}

std::string Cnpj(const std::string& base8, const std::string& branch) {
    std::string d = base8 + branch;
    d += char('0' + database::ReceitaCheckDigit(d, 9));
    // Same call, but d now holds the first digit, which the second one covers.
    d += char('0' + database::ReceitaCheckDigit(d, 9));
    return d;
}

std::string Cpf(const std::string& base9) {
    std::string d = base9;
    d += char('0' + database::ReceitaCheckDigit(d, 0));
    d += char('0' + database::ReceitaCheckDigit(d, 0));
    return d;
}

std::string DigitoBancoBrasil(const std::string& numero) {
    // The remainder, 0 to 10, leaves d from 1 to 11: "123" sums 16, remainder 5, digit 6.
    const int d = 11 - SomaPesos(numero, {2, 3, 4, 5, 6, 7, 8, 9}) % 11;
    return d == 10 ? "X" : d == 11 ? "0" : std::to_string(d);
}

std::string DigitoBradesco(const std::string& numero) {
    const int r = SomaPesos(numero, {2, 3, 4, 5, 6, 7}) % 11;
    return r < 2 ? "0" : std::to_string(11 - r);
}

std::string DigitoItau(const std::string& agencia, const std::string& conta) {
    const std::string d = agencia + conta;
    int soma = 0;
    for (size_t i = 0; i < d.size(); ++i) {
        const int p = (d[i] - '0') * (i % 2 == 0 ? 2 : 1);
        // A product of two figures adds both: 7 * 2 = 14 adds 5.
        soma += p / 10 + p % 10;
    }
    return std::to_string((10 - soma % 10) % 10);
}

}  // namespace demo
