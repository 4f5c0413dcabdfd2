// The registered boletos' account: the frigorífico's second Bradesco account (agency 902),
// whose boletos the boleto-registration service registers and renders ("PM", print layout 1),
// its check digit worked out by Bradesco's rule. It collects no demo title: a run sends the
// titles it makes for it.
#include <cstdint>
#include <string>
#include <vector>

#include "database/demo/DemoDatabase.h"
#include "database/demo/DemoSql.h"

namespace demo {

void BoletoRegistrado(db::Engine& e) {
    const std::vector<std::int64_t> conta = ChavesLivres(e, "KORVA_FIN.CONTA_CORRENTE", "SEQUENCIAL_CONTA_CORRENTE", 1);
    const std::string numero = "13579";
    Executa(e,
            "INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, DIGITO, NOME, "
            "SEQUENCIAL_AGENCIA, CODIGO_EMPRESA, ATIVA, TIPO_REMESSA, TIPO_IMPRESSAO_PLUGBOLETO, ACEITE_COBRANCA, "
            "NOSSO_NUMERO_INI, NOSSO_NUMERO_FIM, NOME_CEDENTE) "
            "VALUES (:K, 237, :N, :D, 'COBRANCA REGISTRADA BRADESCO', 902, 1, 'S', 'PM', 1, 'N', 1, 99999999999, "
            "'FRIGORIFICO DEMO S.A.')",
            {BindNumero("K", double(conta[0])), BindTexto("N", numero), BindTexto("D", DigitoBradesco(numero))});
}

}  // namespace demo
