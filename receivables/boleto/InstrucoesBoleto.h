#pragma once
// The printed instructions of a laser slip as both slip makers fill them: the account's or
// bank's remark (after a blank line, but for the correspondent 320), the species, then what
// the company's billing method prints (CALCULO_FATURAMENTO): METODO_B the protest, the
// issuer's CNPJ and the customer/agent and invoice; METODO_E, without a remark, the fine, the
// protest and that a payment order does not settle the slip (Banco Mercantil 453 its own two
// lines, the correspondent 320 none), as an invoice; METODO_H on bank 107 the daily mora and
// the BBM pledge, as an invoice. The builder takes values; the callers read them from their
// rows.
#include <cstdint>
#include <string>

#include "receivables/boleto/gbTitulo.h"

namespace boleto {

struct TInstrucoesBoleto {
    std::string metodo;          // the company's CALCULO_FATURAMENTO
    std::int64_t banco = 0;      // the title's bank
    std::string correspondente;  // the correspondent bank's code, "" when none
    std::string observacao;      // the remark as printed, "" when none
    std::string especie;         // the portfolio's species (DM, DMI)
    double valor = 0;            // the title's value
    // The fine in percent as a number (METODO_H's daily mora is value × fine), and as the
    // METODO_E line prints it: the invoiced notes' laser slip the column's text as read ("" when
    // null), the boleto generation the number (FloatToStr, "0" when null).
    double multa = 0;
    std::string multaImpressa;
    bool empresaLocalUm = false;  // the title's local company is 1 (METODO_B prints only there)
    std::string cgcCedente;       // the issuer's CNPJ as read
    std::string clienteRepresentante, notaSaida;

    // The rows where the boleto generation (TF_eDocImpressaoBoleto) and the invoiced notes'
    // laser slip differ; the laser slip sets none of them.
    // The generation's value option 2 (the value alone): no fine line (METODO_E) nor mora
    // line (METODO_H).
    bool semMultaNemMora = false;
    // The generation's METODO_E: nothing for Banco do Brasil (1), and the payment-order line
    // before the protest's (the laser slip: fine, protest, payment order).
    bool metodoESemBancoDoBrasil = false;
    bool ordemAntesDoProtesto = false;
    // The generation's remark spoke of the protest days (its <dias protesto>): METODO_E leaves
    // its own protest line out.
    bool protestoNaObservacao = false;
};

// Replaces the component's instructions; the species only where the title or the method
// gives one (what it does not set stays from the slip before).
void MontaInstrucoesBoleto(TgbTitulo& g, const TInstrucoesBoleto& d);

}  // namespace boleto
