#pragma once
// Check digits of bank documents (boleto barcodes and typed lines, utility and tax
// lines, bank 237 accounts), the NF-e access-key digit, SHA-1 and the radix-64 text.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

using SHA1Digest = std::array<std::uint8_t, 20>;

// The general check digit (5th) of a 44-digit boleto barcode. A character that is
// not a digit raises EConvertError; a text of another length is not valid.
bool ValidaCodigoBarras(std::string_view codigoBarras);
// The check digits of the three fields of a 47-digit typed line (10th, 21st, 32nd).
bool ValidaLinhaDigitavel(std::string_view linhaDigitavel);
// Weights 2..pesoMaximo from the right; with restoSimples the plain remainder (0..10).
std::string DigitoModulo11(std::string_view numero, int pesoMaximo, bool restoSimples);
// Modulus 10 or 11 over the digits of the text (other characters skipped).
int DigitoModulo10e11(std::string_view numero, int modulo);
// Agency or account check digit for bank 237 (up to 7 digits).
std::string DigitoContaBradesco(std::string_view numero);

// The digest of the text's characters taken one byte each (their low byte).
SHA1Digest SHA1Texto(std::string_view texto);
std::string SHA1Hexa(const SHA1Digest& digest);
// Six bits at a time over "0-9A-Za-z+/" (not Base64), no padding characters.
std::string Codifica64(std::string_view texto);
