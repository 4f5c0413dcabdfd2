#pragma once
// The automation component filled from a boleto run's current title row: its account (agency
// and account from the agency query, the issuer's code, the e-mail defaults from the
// installation's settings, the images folder of the company's finance parameters) and one
// document (payer, dates, amounts, interest and fine by the installation's methods, the
// remark as the cashier's instructions, the nosso número). Both slip windows fill it so.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "platform/db/Query.h"
#include "receivables/boleto/CobreBemX.h"

namespace boleto {

struct TContextoCobreBemX {
    db::DataSet* titulo;                  // the run's title row
    db::DataSet* parametrosFinanceiro;    // KORVA_FIN.PARAMETROS of the title's company
    db::DataSet* parametros;              // KORVA_VEN.PARAMETROS of the title's company
    db::Query* agencia;                   // reopened on the title's accounts
    std::string calculoMora, calculoMulta;
    std::string nossoNumero;
    // The title's remark with its variables replaced, and whether it spoke of the abatement.
    std::function<std::pair<std::string, int>()> observacao;
};

// Fails with "É necessário informar o caminho das imagens nos Parâmetros Financeiro! " (an
// error box and a silent abort) without an images folder. Returns the logo file's path.
std::string ConfiguraContaCobreBemX(TCobreBemX& o, const TContextoCobreBemX& c);
// Fails with "Nosso Número em branco ou Inválido (...)" for an empty or zero number.
void PreencheDocumentoCobreBemX(TCobreBemX& o, const TContextoCobreBemX& c);
// The bank's own receipt layout for the component; "" when it has none.
std::string HTMLBoletoCobreBemX(std::int64_t codigoBanco);

}  // namespace boleto
