#pragma once
// What every part of the demo generator does with its engine: run a statement, read one
// value, and write a CNPJ or CPF with its check digits.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/db/Engine.h"

namespace demo {

// Binds by name: a number, a key, a text and a date.
inline db::Bind BindNumero(const char* nome, double v) {
    return {nome, db::FieldType::Float, db::ParamDir::In, db::Value(v)};
}
// A key (or any whole number that names a row) bound as a whole number: never through a double.
template <class T>
    requires std::is_integral_v<T>
db::Bind BindChave(const char* nome, T v) {
    return {nome, db::FieldType::Integer, db::ParamDir::In, db::Value(static_cast<std::int64_t>(v))};
}
inline db::Bind BindTexto(const char* nome, const std::string& v) {
    return {nome, db::FieldType::String, db::ParamDir::In, db::Value(v)};
}
inline db::Bind BindData(const char* nome, double v) {
    return {nome, db::FieldType::DateTime, db::ParamDir::In, db::Value(v)};
}

// A whole number (a key, a count, a year) as the statements spell it.
inline std::string N(std::int64_t v) { return std::to_string(v); }

// The digits of a text, in order (a CNPJ's or a key's punctuation dropped).
inline std::string Digitos(const std::string& s) {
    std::string d;
    for (char c : s)
        if (c >= '0' && c <= '9') d += c;
    return d;
}

// Runs the statement (its first row is read, so a statement that returns rows runs too).
void Executa(db::Engine& engine, const std::string& sql, db::Binds binds = {});
// The first column of the first row; null when there is no row.
db::Value Escalar(db::Engine& engine, const std::string& sql, db::Binds binds = {});
// A number read from the engine (null as 0).
double Numero(const db::Value& v);
// A key read from the engine (null as 0).
std::int64_t Chave64(const db::Value& v);
// Draws the sequence past `maior` (rows the demo keyed by hand), so the windows' next key
// comes after them: its next value is maior + 1, or the one after its own if it was past.
void SequenciaAlem(db::Engine& engine, const std::string& sequencia, std::int64_t maior);
// A company's CNPJ from its eight-digit root and its branch, as the parties store it: its
// 14 digits (the documents format it with KORVA.FORMATA_CNPJ).
std::string Cnpj(const std::string& base8, const std::string& branch = "0001");
// The first `n` keys of the table's column that no row holds, below its largest where
// there is room (so writers that take one more than the largest, and sequences drawn past
// it, hand out the keys they did before), then above it.
std::vector<std::int64_t> ChavesLivres(db::Engine& engine, const std::string& tabela, const std::string& coluna,
                                       size_t n);
// A person's CPF from its nine first digits: its 11 digits.
std::string Cpf(const std::string& base9);
// The check digit of an agency or account number at Banco do Brasil (modulo 11, weights 2 to 9
// from the right; 10 gives "X", 11 "0") and at Bradesco (weights 2 to 7; remainders 0 and 1
// give "0"), and of an Itaú account over its agency (modulo 10, weights 2 and 1 from the left).
std::string DigitoBancoBrasil(const std::string& numero);
std::string DigitoBradesco(const std::string& numero);
std::string DigitoItau(const std::string& agencia, const std::string& conta);

}  // namespace demo
