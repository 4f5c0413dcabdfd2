// What the payable titles of company 1's purchase invoices take from the FRIGOSUL family's
// purchase orders (DemoOrdemCompra.cpp), by SQL after them: the purchase requests with their
// expense accounts (packaging 3105 for the vacuum bags, in no process; curing inputs 3110 for
// the coarse salt, in OC-2024-0052's process), OC-2024-0052's own account 3110, the payment forms
// of purchases and the terms the salt's quoted process agreed (9002, the winner, at 28 days;
// 9003 in cash), and the company's cost object for titles (13, ADMINISTRATIVO).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "database/demo/DemoSql.h"

namespace demo {

void TitulosOrdem(db::Engine& e, double hoje) {
    if (Escalar(e, "SELECT 1 FROM KORVA_MAT.ORDEM_COMPRA WHERE NUMERO_ORDEM = 'OC-2024-0052'").IsNull()) return;
    for (auto [codigo, nome] : {std::pair{3105, "MATERIAL DE EMBALAGEM"}, {3110, "INSUMOS DE SALGA E CURA"}})
        if (Escalar(e, "SELECT 1 FROM KORVA_GER.EMPENHO WHERE CODIGO_EMPENHO = :C", {BindChave("C", codigo)}).IsNull())
            Executa(e, "INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) "
                       "VALUES (:C, :D, 1, 1)",
                    {BindChave("C", codigo), BindTexto("D", nome)});
    // The curing room's request for salt went to the quoted process OC-2024-0052 came from;
    // the packing sector's request for bags, answered by OC-2024-0051 without a quotation,
    // is in no process.
    const std::vector<std::int64_t> pedidos = ChavesLivres(e, "KORVA_MAT.SOLICITACAO_COMPRA", "ID_SOLICITACAO_COMPRA", 2);
    Executa(e, "INSERT INTO KORVA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, ANO_PROCESSO_COMPRA, "
               "NUMERO_PROCESSO_COMPRA, CODIGO_EMPRESA, USUARIO, DATA_SOLICITACAO, CODIGO_EMPENHO) "
               "SELECT :I, O.ANO_PROCESSO_COMPRA, O.NUMERO_PROCESSO_COMPRA, 1, 'SALGA1', :D, 3110 "
               "FROM KORVA_MAT.ORDEM_COMPRA O WHERE O.NUMERO_ORDEM = 'OC-2024-0052'",
            {BindChave("I", pedidos[0]), BindData("D", hoje - 30)});
    Executa(e, "INSERT INTO KORVA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, CODIGO_EMPRESA, USUARIO, "
               "DATA_SOLICITACAO, CODIGO_EMPENHO) VALUES (:I, 1, 'EMBALAGEM1', :D, 3105)",
            {BindChave("I", pedidos[1]), BindData("D", hoje - 30)});
    Executa(e, "UPDATE KORVA_MAT.ORDEM_COMPRA SET CODIGO_EMPENHO = 3110 WHERE NUMERO_ORDEM = 'OC-2024-0052'");

    const std::vector<std::int64_t> formas = ChavesLivres(e, "KORVA_MAT.FORMA_PAGAMENTO", "CODIGO_FORMA_PAGAMENTO", 2);
    const std::pair<const char*, int> descricoes[] = {{"28 DDL", 28}, {"A VISTA", 0}};
    for (size_t i = 0; i < 2; ++i)
        Executa(e, "INSERT INTO KORVA_MAT.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS) VALUES (:C, :D, :N)",
                {BindChave("C", formas[i]), BindTexto("D", descricoes[i].first), BindChave("N", descricoes[i].second)});
    const int fornecedores[] = {9002, 9003};
    for (size_t i = 0; i < 2; ++i)
        Executa(e, "INSERT INTO KORVA_MAT.PAGAMENTO_COMPRA (ANO_PROCESSO_COMPRA, NUMERO_PROCESSO_COMPRA, "
                   "CODIGO_FORNECEDOR, CODIGO_FORMA_PAGAMENTO) SELECT O.ANO_PROCESSO_COMPRA, O.NUMERO_PROCESSO_COMPRA, "
                   ":F, :P FROM KORVA_MAT.ORDEM_COMPRA O WHERE O.NUMERO_ORDEM = 'OC-2024-0052'",
                {BindChave("F", fornecedores[i]), BindChave("P", formas[i])});
    Executa(e, "UPDATE KORVA_FIS.EMPRESA SET CODIGO_OBJETO_CUSTO = 13 WHERE CODIGO_EMPRESA = 1");
}

}  // namespace demo
