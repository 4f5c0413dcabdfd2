#pragma once
// The Receita's weighted modulo-11 check digit, shared by the CNPJ/CPF check and the
// demo generator that must produce documents the check accepts.
#include <string>

namespace database {

// `digits` only; weights 2..maxWeight from the right, restarting at 2 (CNPJ: 9), or
// growing without bound when maxWeight is 0 (CPF).
int ReceitaCheckDigit(const std::string& digits, int maxWeight);

}  // namespace database
