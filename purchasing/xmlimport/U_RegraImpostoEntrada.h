#pragma once
// The automatic entry-tax rules: whether they are on, from which day, and the best ICMS, IPI
// and PIS/COFINS rule of an incoming item. The item form and the supplier-XML imports ask
// them; a lookup never raises.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "shell/Variant.h"

// One rule's columns in select order (element 0 the rule's id); {0} when no rule applies,
// also when the lookup failed.
using TRetornaRegra = std::vector<Variant>;

// True when the installation has a start day for the automatic entry taxes.
bool UtilizaImpostoEntradaAutomatico();
// That day; Null without a settings row, the zero date when the row has none.
Variant InicioImpostoEntradaAutomatico();

TRetornaRegra RetornaRegraICMS(std::int64_t categoria, const std::string& ufOrigem, const std::string& ufDestino,
                               std::int64_t naturezaEstabelecimento, std::int64_t enquadramento,
                               std::int64_t classificacaoFiscal, core::TDateTime dataEntrada);
TRetornaRegra RetornaRegraIPI(std::int64_t categoria, std::int64_t classificacaoFiscal, std::int64_t entidade,
                              core::TDateTime dataEntrada);
TRetornaRegra RetornaRegraPisCofins(std::int64_t categoria, std::int64_t classificacaoFiscal,
                                    std::int64_t enquadramento, std::int64_t entidade, core::TDateTime dataEntrada);

// Element 0 above 0: a rule applies.
inline bool RegraEncontrada(const TRetornaRegra& regra) { return !regra.empty() && regra[0].AsFloat() > 0; }
