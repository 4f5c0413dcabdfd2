#pragma once
// What the item's tax switchboard works out again after the ICMS, over values: the IPI, PIS,
// COFINS and ISS bases and values of one item from its goods, freight, IPI and the invoice's
// expenses and discount shares. The form reads the figures from the item and writes back
// what comes set, in this order: IPI, PIS/COFINS bases, (the injunction's deduction),
// PIS/COFINS values, ISS.
#include <optional>

// The item's figures the switchboard reads.
struct TFigurasImpostoItem {
    double mercadoria = 0, frete = 0, valorIpi = 0;  // VALOR_MERCADORIA, VALOR_FRETE, VALOR_IPI
    double despesas = 0, descontoNota = 0;           // the invoice's shares (0 under CIAP credit)
    bool semDesconto = false;                        // NAO_CONSIDERA_DESCONTO: IPI and ISS keep the discount
    bool notaComplemento = false;                    // the category complements another invoice
    double aliquotaIpi = 0, baseIpi = 0;             // IPI, BASE_CALCULO_IPI
    double aliquotaIss = 0, baseIss = 0;             // ALIQUOTA_ISS, BASE_CALCULO_ISS
};

// Which figures the caller asks for again.
struct TAtualizaImpostoItem {
    bool baseIpi = false, valorIpi = false, basePisCofins = false, valorPis = false, valorCofins = false,
         baseIss = false, valorIss = false;
};

// The IPI and ISS and the PIS/COFINS bases before any deduction; unset: the field stays.
struct TBasesImpostoItem {
    std::optional<double> aliquotaIpi{}, baseIpi{}, valorIpi{};
    std::optional<double> basePis{}, baseCofins{};
    std::optional<double> baseIss{}, valorIss{};
    bool operator==(const TBasesImpostoItem&) const = default;
};
// `calculaIpi`: the IPI situation charges it (else the rate and value go to zero and the IPI
// stays in the base).
TBasesImpostoItem CalculaBasesImpostoItem(const TFigurasImpostoItem& f, const TAtualizaImpostoItem& a, bool calculaIpi);

// The PIS and COFINS values over the bases as they stand after the deduction; COFINS takes
// PIS's base unless the supplier's document states an ICMS (`icmsDestacado`). Not charged:
// both rates and values zero.
struct TPisCofinsItem {
    bool zera = false;
    std::optional<double> valorPis{}, baseCofins{}, valorCofins{};
    bool operator==(const TPisCofinsItem&) const = default;
};
TPisCofinsItem CalculaPisCofinsItem(double basePis, double baseCofins, double aliquotaPis, double aliquotaCofins,
                                    bool icmsDestacado, bool calculaPisCofins, const TAtualizaImpostoItem& a);
