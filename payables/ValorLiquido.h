#pragma once
// A payable title's net value as of a day: its value less a rebate, with the fine and the
// daily interest once it is late (a due date on the weekend is not late on the Monday),
// a fixed interest, less a discount until its date or a daily discount before the first
// due date, plus the boleto fee. The editor writes it into VALOR_LIQUIDO.
#include <optional>

#include "platform/core/DateTime.h"

namespace titulos {

struct TValoresTitulo {
    std::optional<core::TDateTime> baixa;               // DATA_BAIXA: a settled title is worth 0
    std::optional<core::TDateTime> vencimentoOriginal;  // DATA_VENCIMENTO_ORIGINAL
    std::optional<core::TDateTime> dataDesconto;        // DATA_DESCONTO
    double valor = 0;
    double abatimento = 0;
    double multa = 0;
    double moraDiaria = 0;
    double valorJuros = 0;
    double desconto = 0;
    bool descontoPercentual = false;  // DESC_TIPO_DESCONTO "%"
    double descontoDiario = 0;
    double taxaBoleto = 0;
};

// Keeps every decimal the formula gives (free of binary noise). A title without a first
// due date is never late: no fine, no interest, no daily discount.
double ValorLiquidoCalculado(const TValoresTitulo& v, core::TDateTime hoje);

}  // namespace titulos
