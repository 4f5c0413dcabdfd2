#pragma once
// The boleto's typed line turned into its barcode: the typed line carries the barcode's
// digits in another order with three block check digits added; and the due date a
// collection barcode carries.
#include <string>
#include <string_view>

#include "platform/core/DateTime.h"

namespace modalidade {

// Drops the block check digits at positions 10, 21 and 32 and moves the general check digit
// (position 33) behind position 4: a 47-character line gives the 44-digit barcode. A shorter
// text gives what it holds of those positions, never reading beyond its end.
std::string LinhaDigitavelParaCodBar(std::string_view linha);

// Whether a collection barcode of 44 characters carries its due date: the first eight
// characters of its free field (from position 24 for segment "6", else from 20) as year,
// month and day, a valid date not before the title's issue.
bool VencimentoNoCodBar(std::string_view codigo, core::TDateTime emissao);

}  // namespace modalidade
