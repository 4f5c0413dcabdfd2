#pragma once
// What a purchase item's tax codes decide, without its window: the four tax tables read for
// the ICMS, IPI and PIS/COFINS codes and the CFOP, and what that opens, closes and zeroes.
// The item form reads the codes, calls `AvaliaSituacao` and applies the decision; its
// calculations of bases and values then follow the kinds read here.
//
//   const TDecisaoTributaria d = AvaliaSituacao(banco, "000", "03", "50", 1102, modo);
//   if (d.aliquotasManuais) ... open DBEdit16 as d.abreReducaoICMS says ...
#include <optional>
#include <string>

namespace db {
class Database;
}  // namespace db

// The tables' word on the item's codes; a code the table lacks reads as all zero.
struct TSituacaoTributaria {
    int tipoIcms = 0;       // CODIGO_TIPO_TRIBUTACAO of the ICMS code (1 taxed)
    int substituicao = 0;   // SUBSTITUICAO_TRIBUTARIA (1: ST with credit)
    int reducao = 0;        // CODIGO_TIPO_REDUCAO (0: no reduced base)
    int diferimento = 0;    // DIFERIMENTO
    int tipoIpi = 0;        // CODIGO_TIPO_TRIBUTACAO of the IPI code (1 taxed)
    int tipoPisCofins = 0;  // CODIGO_TIPO_TRIBUTACAO of the PIS/COFINS code (1 or 3 charged)
    int incideCusto = 0;    // INCIDE_CUSTO_MEDIO of the PIS/COFINS code
    bool foraEstado = false;  // the CFOP's TIPO_NATUREZA is "FE"
    bool operator==(const TSituacaoTributaria&) const = default;
};

// What the item's invoice and category add to the codes.
struct TModoSituacao {
    // The automatic entry taxes give the rates, so the rate edits are left as they are.
    bool impostoAutomatico = false;
    // "090" on an ICMS-transfer or special-regime category: an untaxed ICMS keeps this rate.
    bool especial090 = false;
    double aliquotaDigitada = 0;
};

struct TDecisaoTributaria {
    TSituacaoTributaria situacao{};
    // The rates are typed by hand: the rate edits below follow the codes (the differential
    // one, DBEdit45, stays closed), else none of them is touched.
    bool aliquotasManuais = false;
    bool abreAliquotasInterestaduais = false;  // the internal and origin-state rates
    bool abreReducaoICMS = false;              // DBEdit16
    std::optional<double> aliquotaICMS{};      // ICMS set to this (an untaxed ICMS)
    bool zeraReducaoICMS = false;
    // ST with credit: its own group is open and the withheld one cleared; otherwise the
    // reverse.
    bool icmsSTComCredito = false;
    bool calculaIPI = false;        // else the IPI rate and value are zero
    bool calculaPisCofins = false;  // else the PIS/COFINS rates and values are zero
    bool operator==(const TDecisaoTributaria&) const = default;
};

// The four tables' rows for the codes (a PIS/COFINS code that is no number, or no CFOP,
// reads nothing).
TSituacaoTributaria LeSituacaoTributaria(db::Database& banco, const std::string& cstIcms, const std::string& cstIpi,
                                         const std::string& cstPisCofins, std::optional<double> cfop);
// The decision over what the tables said.
TDecisaoTributaria AvaliaSituacao(const TSituacaoTributaria& situacao, const TModoSituacao& modo);
TDecisaoTributaria AvaliaSituacao(db::Database& banco, const std::string& cstIcms, const std::string& cstIpi,
                                  const std::string& cstPisCofins, std::optional<double> cfop,
                                  const TModoSituacao& modo);
