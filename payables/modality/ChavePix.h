#pragma once
// The PIX key fields of the four PIX banks' tabs (Itaú, Bradesco CNAB 240, Sofisa, Banrisul):
// how long a key of each type may be, what a key memo accepts as it is typed (digits only for
// a telephone or a CPF/CNPJ, the "+55" a telephone key starts with) and the checks made when
// it is left. The positions are the key-type choices' (0 "01" Telefone, 1 "02" E-mail,
// 2 "03" CPF/CNPJ, 3 "04" Chave Aleatória, 4 "05" Dados Bancários; -1 none).
#include <optional>
#include <string>

namespace modalidade {

// The key memo's maximum length for the chosen type.
int TamanhoChavePix(int tipo);

// One character typed into a key memo holding `texto`: false when it is dropped. A
// telephone key's lone first digit is turned into "+55" and that digit before the next key
// takes effect (`texto` changes then, with the caret at its end).
bool TeclaChavePix(int tipo, std::string& texto, char32_t tecla);

// The key left in its memo: the refusal's text, or nullopt with `chave` in upper case.
std::optional<std::string> ChecaChavePix(int tipo, std::string& chave);

}  // namespace modalidade
