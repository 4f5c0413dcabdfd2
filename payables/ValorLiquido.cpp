/*
 * Computes a title's net value from plain numbers and dates, with times cut off so that only whole
 * days count.
 */
#include "payables/ValorLiquido.h"

#include "platform/core/Decimal.h"

namespace titulos {

double ValorLiquidoCalculado(const TValoresTitulo& v, core::TDateTime hoje) {
    if (v.baixa) return 0;
    const core::TDateTime dia = core::DateOf(hoje);
    const double base = v.abatimento > 0 ? v.valor - v.abatimento : v.valor;
    double multa = 0, juros = 0, descontoDiario = 0;
    if (v.vencimentoOriginal) {
        const core::TDateTime original = core::DateOf(*v.vencimentoOriginal);
        core::TDateTime d = original;
        // Due on the weekend just gone: paying on the Monday is on time.
        if (core::DayOfWeek(dia) == 2) {
            // DayOfWeek gives 2 for Monday. A Saturday due date paid on Monday moves two days and
            // is not late; paid on Tuesday nothing moves and three days of interest run.
            if (d == dia - 2) d += 2;
            else if (d == dia - 1) d += 1;
        }
        if (dia > d && v.multa > 0) multa = v.multa;
        if (dia > d && v.moraDiaria > 0) juros = (dia - d) * v.moraDiaria;
        if (dia < original && v.descontoDiario > 0) descontoDiario = v.descontoDiario * (original - dia);
    }
    const double fixo = v.valorJuros > 0 ? v.valorJuros : 0;
    double desconto = 0;
    // The discount day itself still counts, and a percentage applies to the full value, not to the
    // value after the rebate.
    if (v.dataDesconto && dia <= core::DateOf(*v.dataDesconto) && v.desconto > 0)
        desconto = v.descontoPercentual ? v.desconto / 100 * v.valor : v.desconto;
    double total = core::DecimalValue(base + multa + juros + fixo);
    // With a rebate only one discount applies, the dated one first. Value 1000, rebate 100,
    // discount 50 and daily discount 20 in total give 850; without the rebate both count and give
    // 930.
    if (v.abatimento <= 0) total -= desconto + descontoDiario;
    else if (desconto > 0) total -= desconto;
    else total -= descontoDiario;
    return core::DecimalValue(total + v.taxaBoleto);
}

}  // namespace titulos
