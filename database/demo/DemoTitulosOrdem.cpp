// What the payable titles of company 1's purchase invoices take from the FRIGOSUL family's
// purchase orders (DemoOrdemCompra.cpp), by SQL after them: the purchase requests the orders'
// items were bought for, with their expense accounts (packaging 3105 for the vacuum bags,
// curing inputs 3110 for the coarse salt), OC-2024-0052's own account 3110, the payment forms
// of purchases and the terms the salt's quoted process agreed (9002, the winner, at 28 days;
// 9003 in cash), and the company's cost object for titles (13, ADMINISTRATIVO).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "database/demo/DemoSql.h"

namespace demo {

void TitulosOrdem(db::Engine& e, double hoje) {
    const db::Value oc51 = Escalar(e, "SELECT MAX(NUMERO_ORDEM_COMPRA) FROM KORVA_MAT.ORDEM_COMPRA WHERE NUMERO_ORDEM = 'OC-2024-0051'");
    const db::Value oc52 = Escalar(e, "SELECT MAX(NUMERO_ORDEM_COMPRA) FROM KORVA_MAT.ORDEM_COMPRA WHERE NUMERO_ORDEM = 'OC-2024-0052'");
    if (oc51.IsNull() || oc52.IsNull()) return;
    for (auto [codigo, nome] : {std::pair{3105, "MATERIAL DE EMBALAGEM"}, {3110, "INSUMOS DE SALGA E CURA"}})
        if (Escalar(e, "SELECT 1 FROM KORVA_GER.EMPENHO WHERE CODIGO_EMPENHO = :C", {BindChave("C", codigo)}).IsNull())
            Executa(e, "INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) "
                       "VALUES (:C, :D, 1, 1)",
                    {BindChave("C", codigo), BindTexto("D", nome)});
    const std::vector<std::int64_t> pedidos = ChavesLivres(e, "KORVA_MAT.SOLICITACAO_COMPRA", "ID_SOLICITACAO_COMPRA", 2);
    // The packing sector asked for the bags, the curing room for the salt.
    const std::pair<const char*, int> solicitacoes[] = {{"EMBALAGEM1", 3105}, {"SALGA1", 3110}};
    for (size_t i = 0; i < 2; ++i)
        Executa(e, "INSERT INTO KORVA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, CODIGO_EMPRESA, USUARIO, "
                   "DATA_SOLICITACAO, CODIGO_EMPENHO) VALUES (:I, 1, :U, :D, :C)",
                {BindChave("I", pedidos[i]), BindTexto("U", solicitacoes[i].first), BindData("D", hoje - 30),
                 BindChave("C", solicitacoes[i].second)});
    const db::Value sal = Escalar(e, "SELECT MIN(CODIGO_MATERIAL) FROM KORVA_MAT.MATERIAL WHERE NOME = 'SAL GROSSO PARA SALGA'");
    Executa(e, "UPDATE KORVA_MAT.ITEM_COMPRA SET ID_SOLICITACAO_COMPRA = CASE WHEN CODIGO_MATERIAL = :S THEN :SAL "
               "ELSE :EMB END WHERE ANO_ORDEM_COMPRA = 2024 AND NUMERO_ORDEM_COMPRA IN (:A, :B)",
            {db::Bind{"S", db::FieldType::Integer, db::ParamDir::In, sal}, BindChave("SAL", pedidos[1]),
             BindChave("EMB", pedidos[0]), db::Bind{"A", db::FieldType::Integer, db::ParamDir::In, oc51},
             db::Bind{"B", db::FieldType::Integer, db::ParamDir::In, oc52}});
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
