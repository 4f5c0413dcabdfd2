#pragma once
// Boleto homologation: whether the bank account and collection species of a title
// were homologated before a boleto is printed, and the reversible text scrambler
// with which receivables seal an account's boleto parameters.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

bool BoletoHomologado(const std::string& contaExibicao, bool avisa, std::int64_t especieCobranca,
                      std::int64_t contaCorrente);
// Shows its own warnings; the mode is not read.
bool BoletoImprimivel(const std::string& modo, std::int64_t tituloReceber);
// Every species and account of the invoice's titles is checked, each failure warned.
bool BoletosNotaImprimiveis(std::int64_t notaSaida);

// Mode "E" scrambles, "D" unscrambles (any other mode gives ""). The key is the
// caller's key followed by the installation's fixed key; seals already stored
// compare only while that fixed key stays the same.
std::string CriptografaTexto(const std::string& modo, std::string_view texto, std::string_view chave);
// The installation's fixed key: the setting KORVA_CHAVE_SELO_BOLETO; without it the
// seal cannot be made or read, and this raises. Never logged nor shown.
std::string ChaveFixaCriptografia();
// Removes CR and LF, then splits at each separator character (empty pieces kept).
std::vector<std::string> DivideTexto(std::string_view texto, std::string_view separadores);
