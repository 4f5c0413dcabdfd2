#pragma once
// The tribute and payment-code fields of the modality window: the INSS payment code of the
// tribute pages (Itaú, Bradesco CNAB 240, Sofisa, Banrisul, Sicoob, and HSBC's account page),
// the Unibanco GPS code and document type chosen from SQL_TipoDocUnb, and the Citibank branch
// chosen from and shown by SQL_FilialCitiBank.
#include <string_view>

#include "payables/modality/RegrasModalidade.h"

namespace modalidade {

// The INSS payment-code edits: which are, and leaving one (`hsbc`: the account page's edit,
// which shows no message and keeps the key of a code that is not found).
bool EditCodigoInss(std::string_view edit);
void SaidaCodigoInss(TAlvoRegras& a, bool hsbc);

// The Citibank branch's label follows CODIGO_FILIAL (empty for a code not in the list).
void SaidaFilialCitiBank(TAlvoRegras& a);

}  // namespace modalidade
