/*
 * Works out an item's IPI, PIS, COFINS and ISS figures from plain values, touching no dataset. The
 * bases come first; the PIS and COFINS values are a separate call, so the caller can change those
 * bases in between. Only figures asked for are set, apart from the forced zeros when a tax is not
 * charged.
 */
#include "purchasing/items/BasesImpostoItem.h"

#include "platform/core/Decimal.h"

namespace {
// The rate is a percentage: 7.6 over 1000 gives 76.00.
double Imposto(double aliquota, double base) { return core::RoundDecimal(aliquota * base / 100, 2); }
}  // namespace

TBasesImpostoItem CalculaBasesImpostoItem(const TFigurasImpostoItem& f, const TAtualizaImpostoItem& a, bool calculaIpi) {
    TBasesImpostoItem r;
    const double descontoIpiIss = f.semDesconto ? 0 : f.descontoNota;
    double baseIpi = f.baseIpi;
    if (calculaIpi) {
        if (a.baseIpi) r.baseIpi = baseIpi = f.mercadoria + f.despesas - descontoIpiIss + f.frete;
        // Uses the base just computed, or the item's stored one when no new base was asked for.
        // Goods 1000, expenses 50, discount 30 and freight 20 make 1040; at 10% the IPI is 104.00.
        if (a.valorIpi) r.valorIpi = Imposto(f.aliquotaIpi, baseIpi);
    } else {
        r.aliquotaIpi = 0;
        if (a.baseIpi) r.baseIpi = f.despesas + f.mercadoria - descontoIpiIss + f.valorIpi + f.frete;
        if (a.valorIpi) r.valorIpi = 0;
    }
    // PIS and COFINS take the invoice's discount whatever the box says.
    if (a.basePisCofins && !f.notaComplemento)
        r.basePis = r.baseCofins = f.despesas + f.mercadoria - f.descontoNota + f.frete;
    double baseIss = f.baseIss;
    if (a.baseIss) r.baseIss = baseIss = f.despesas + f.mercadoria - descontoIpiIss;
    if (a.valorIss) r.valorIss = Imposto(f.aliquotaIss, baseIss);
    return r;
}

TPisCofinsItem CalculaPisCofinsItem(double basePis, double baseCofins, double aliquotaPis, double aliquotaCofins,
                                    bool icmsDestacado, bool calculaPisCofins, const TAtualizaImpostoItem& a) {
    TPisCofinsItem r;
    if (!calculaPisCofins) {
        r.zera = true;
        return r;
    }
    if (a.valorPis) r.valorPis = Imposto(aliquotaPis, basePis);
    if (a.valorCofins) {
        if (!icmsDestacado) r.baseCofins = baseCofins = basePis;
        r.valorCofins = Imposto(aliquotaCofins, baseCofins);
    }
    return r;
}
