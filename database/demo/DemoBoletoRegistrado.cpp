// The registered boletos' account: the frigorífico's second Bradesco account (agency 902),
// whose boletos the boleto-registration service registers and renders ("PM", print layout 1),
// its check digit worked out by Bradesco's rule, homologated for the Bradesco boleto species;
// the withdrawal-from-bank instruction 9 as company 1's cancellation instruction; and two
// manual titles of customer 2 it collects, each with the withdrawal instruction: BR-0001
// (850,00, nothing received, for a substitute boleto) and BR-0002 (600,00, 200,00 received,
// for a supplementary one). Their first boletos are a session's to issue.
#include <cstdint>
#include <string>
#include <tuple>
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
            {BindChave("K", conta[0]), BindTexto("N", numero), BindTexto("D", DigitoBradesco(numero))});
    Executa(e, "INSERT INTO KORVA_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, HOMOLOGADO) "
               "VALUES (6, :K, 1)",
            {BindChave("K", conta[0])});
    Executa(e, "INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) "
               "VALUES (9, 'PEDIDO DE BAIXA (RETIRADA DO BANCO)')");
    Executa(e, "UPDATE KORVA_VEN.PARAMETROS SET CODIGO_INSTRUCAO_CANCELAMENTO = 9 WHERE CODIGO_EMPRESA = 1");
    const std::vector<std::int64_t> titulos = ChavesLivres(e, "KORVA_FIN.TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER", 2);
    const std::vector<std::int64_t> instrucoes =
        ChavesLivres(e, "KORVA_FIN.INSTRUCAO_TITULO", "SEQUENCIAL_INSTRUCAO_RECEBER", 2);
    const struct {
        const char* numero;
        const char* valor;
    } dados[] = {{"BR-0001", "850"}, {"BR-0002", "600"}};
    for (size_t i = 0; i < 2; ++i) {
        db::Binds b{BindChave("T", titulos[i]), BindTexto("N", dados[i].numero), BindChave("C", conta[0])};
        Executa(e,
                "INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_EMPRESA, "
                "CODIGO_EMPRESA_LOCAL, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, MANUAL, SITUACAO_APROVACAO, "
                "CODIGO_CLIENTE, CODIGO_BANCO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, VALOR, DATA_EMISSAO, "
                "DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, NUMERO_TITULO_BANCO, SITUACAO, USUARIO_CRIACAO) "
                "VALUES (:T, :N, 1, 1, 1001, 1, 'D', 1, 'A', 2, 237, 6, :C, " + std::string(dados[i].valor) +
                    ", TO_DATE('01/03/2024', 'DD/MM/YYYY'), TO_DATE('12/04/2024', 'DD/MM/YYYY'), "
                    "TO_DATE('12/04/2024', 'DD/MM/YYYY'), '" + std::to_string(7000 + i) + "', 'I', 'DEMO')",
                b);
        Executa(e,
                "INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
                "CODIGO_INSTRUCAO_COBRANCA, DATA) VALUES (:I, :T, 9, TO_DATE('05/03/2024', 'DD/MM/YYYY'))",
                {BindChave("I", instrucoes[i]), BindChave("T", titulos[i])});
    }
    const std::vector<std::int64_t> recebimento =
        ChavesLivres(e, "KORVA_FIN.RECEBIMENTO_TITULO_RECEBER", "ID_RECEBIMENTO_TITULO_RECEBER", 1);
    Executa(e,
            "INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO_RECEBER (ID_RECEBIMENTO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
            "DATA_RECEBIMENTO, VALOR) VALUES (:R, :T, TO_DATE('08/03/2024', 'DD/MM/YYYY'), 200)",
            {BindChave("R", recebimento[0]), BindChave("T", titulos[1])});
    // The instruction window draws its keys from this sequence: past the demo's.
    for (const auto& [tabela, coluna, sequencia] :
         {std::tuple<const char*, const char*, const char*>{"KORVA_FIN.INSTRUCAO_TITULO", "SEQUENCIAL_INSTRUCAO_RECEBER",
                                                             "KORVA_FIN.SQ_INSTRUCAO_TITULO"}}) {
        SequenciaAlem(e, sequencia, Chave64(Escalar(e, std::string("SELECT NVL(MAX(") + coluna + "), 0) FROM " + tabela)));
    }
}

}  // namespace demo
