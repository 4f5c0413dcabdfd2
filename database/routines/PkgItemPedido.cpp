// Stand-ins of the routines an order item is priced and checked with: the price band of
// a product on a table for a customer (PPL_TABELA_PRECO), the table's reference price,
// the agent's commission, the average weight of the stock lots, and the three stock
// balances the item window shows.
#include <string>
#include <vector>

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"

namespace database {

using FT = db::FieldType;
using builders::QueryFunction;
using builders::QueryTableFunction;

namespace {

db::ColumnInfo Numero(const char* nome) { return db::ColumnInfo{nome, FT::Float}; }
// A key or a table's number: a whole number.
db::ColumnInfo Inteiro(const char* nome) { return db::ColumnInfo{nome, FT::Integer}; }

}  // namespace

void RegisterPkgItemPedido(db::RoutineRegistry& registry) {
    // The price band of a product on a table for an order: whether it sells there, its
    // table, minimum and maximum prices, the promotion, the customer's agreement, the
    // released price (one released for this very item first, else the customer's
    // release of the product valid on the date), the campaign's floor and the base
    // table's price. A product missing from the table gives one row that does not sell.
    // Weight and predicted quantity do not change the band here.
    std::vector<db::RoutineParam> params;
    for (const char* nome :
         {"P_SEQ_TABELA_PRECO", "P_SEQ_PRODUTO", "P_CODIGO_EMPRESA", "P_CODIGO_CLIENTE", "P_SEQ_CONDICAO_PAGAMENTO"})
        params.push_back({nome, FT::Integer});
    params.push_back({"P_DATA", FT::DateTime});
    for (const char* nome : {"P_SEQUENCIAL_LINHA", "P_SEQUENCIAL_REGIAO_VENDA", "P_CODIGO_REPRESENTANTE",
                             "P_SEQ_ESPECIE_COBRANCA", "P_ID_SECAO_COMERCIAL", "P_PESO", "P_QUANTIDADE_PREVISTA",
                             "P_SEQUENCIAL_ITEM_PEDIDO", "P_ID_CAMPANHA_FIFO"}) {
        // Keys and codes are whole numbers; the weight and the predicted quantity are not.
        const std::string n = nome;
        params.push_back({nome, n == "P_PESO" || n == "P_QUANTIDADE_PREVISTA" ? FT::Float : FT::Integer});
    }
    registry.Register(QueryTableFunction(
        "KORVA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO", params,
        {Numero("VENDA_LIBERADA"), Numero("PRECO_FIFO"), Numero("PRECO_TABELA"), Numero("PRECO_MINIMO"),
         Numero("PRECO_MINIMO_TABELA"), Numero("PRECO_MAXIMO"), Numero("PRECO_LIBERADO"), Numero("PRECO_ACORDO"),
         Numero("PRECO_PROMOCAO"), Numero("PRECO_BASE"), Inteiro("TABELA_PRECO_BASE"), Inteiro("NUMERO_TABELA_BASE"),
         Inteiro("SEQUENCIAL_PRODUTO_BASE"), Numero("PESO_MINIMO_NEGOCIADO")},
        "SELECT CASE WHEN IP.SEQUENCIAL_PRODUTO IS NULL THEN 0 ELSE NVL(IP.VENDA_LIBERADA, 1) END VENDA_LIBERADA, "
        "NVL((SELECT CI.PRECO_FIFO FROM KORVA_VEN.CAMPANHA_FIFO_ITEM CI WHERE CI.ID_CAMPANHA_FIFO = :P_ID_CAMPANHA_FIFO "
        "AND CI.SEQUENCIAL_PRODUTO = :P_SEQ_PRODUTO), 0) PRECO_FIFO, "
        "NVL(IP.VALOR, 0) PRECO_TABELA, NVL(IP.PRECO_MINIMO, 0) PRECO_MINIMO, "
        "NVL(IP.PRECO_MINIMO_TABELA, NVL(IP.VALOR, 0)) PRECO_MINIMO_TABELA, NVL(IP.PRECO_MAXIMO, 0) PRECO_MAXIMO, "
        "NVL((SELECT MAX(L.PRECO_LIBERADO) FROM KORVA_VEN.LIBERACAO_PRECO L "
        "WHERE L.SEQUENCIAL_ITEM_PEDIDO = :P_SEQUENCIAL_ITEM_PEDIDO AND L.SEQUENCIAL_PRODUTO = :P_SEQ_PRODUTO), "
        "NVL((SELECT MAX(L.PRECO_LIBERADO) FROM KORVA_VEN.LIBERACAO_PRECO L "
        "WHERE L.CODIGO_CLIENTE = :P_CODIGO_CLIENTE AND L.SEQUENCIAL_PRODUTO = :P_SEQ_PRODUTO "
        "AND L.SEQUENCIAL_ITEM_PEDIDO IS NULL "
        "AND NVL(L.SEQUENCIAL_TABELA_PRECO, :P_SEQ_TABELA_PRECO) = :P_SEQ_TABELA_PRECO "
        "AND TRUNC(:P_DATA) BETWEEN NVL(L.DATA_VENCIMENTO, TRUNC(:P_DATA)) "
        "AND NVL(L.DATA_VENCIMENTO_FINAL, NVL(L.DATA_VENCIMENTO, TRUNC(:P_DATA)))), 0)) "
        "PRECO_LIBERADO, "
        "NVL((SELECT A.PRECO_ACORDO FROM KORVA_VEN.ACORDO_PRECO_CLIENTE A WHERE A.CODIGO_CLIENTE = :P_CODIGO_CLIENTE "
        "AND A.SEQUENCIAL_PRODUTO = :P_SEQ_PRODUTO), 0) PRECO_ACORDO, "
        "NVL(IP.PRECO_PROMOCAO, 0) PRECO_PROMOCAO, NVL(IB.VALOR, 0) PRECO_BASE, NVL(T.SEQUENCIAL_TABELA_BASE, 0) "
        "TABELA_PRECO_BASE, NVL(T.SEQUENCIAL_TABELA_BASE, 0) NUMERO_TABELA_BASE, IB.SEQUENCIAL_PRODUTO "
        "SEQUENCIAL_PRODUTO_BASE, NVL(IP.PESO_MINIMO_NEGOCIADO, 0) PESO_MINIMO_NEGOCIADO "
        "FROM DUAL "
        "LEFT JOIN KORVA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = :P_SEQ_TABELA_PRECO "
        "LEFT JOIN KORVA_VEN.ITEM_PRECO IP ON IP.SEQUENCIAL_TABELA_PRECO = :P_SEQ_TABELA_PRECO "
        "AND IP.SEQUENCIAL_PRODUTO = :P_SEQ_PRODUTO "
        "LEFT JOIN KORVA_VEN.ITEM_PRECO IB ON IB.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_BASE "
        "AND IB.SEQUENCIAL_PRODUTO = :P_SEQ_PRODUTO"));

    // The table's price of the product (what a commission composed over the table reads).
    registry.Register(QueryFunction(
        "KORVA_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA", FT::Float,
        {{"P_SEQ_TABELA_PRECO", FT::Integer},
         {"P_SEQ_PRODUTO", FT::Integer},
         {"P_SEQUENCIAL_LINHA", FT::Integer},
         {"P_SEQ_CONDICAO_PAGAMENTO", FT::Integer},
         {"P_CODIGO_CLIENTE", FT::Integer},
         {"P_SEQUENCIAL_REGIAO_VENDA", FT::Integer}},
        "SELECT MAX(VALOR) FROM KORVA_VEN.ITEM_PRECO WHERE SEQUENCIAL_TABELA_PRECO = :P_SEQ_TABELA_PRECO "
        "AND SEQUENCIAL_PRODUTO = :P_SEQ_PRODUTO"));

    // The commission percent of an item: the order's agent's, null when the agent has none.
    registry.Register(QueryFunction(
        "KORVA_VEN.PKG_PEDIDO.COMISSAO", FT::Float,
        {{"P_SEQUENCIAL_PEDIDO", FT::Integer}, {"P_SEQUENCIAL_PRODUTO", FT::Integer}, {"P_SEQ_TABELA_PRECO", FT::Integer}},
        "SELECT MAX(R.PERCENTUAL_COMISSAO) FROM KORVA_VEN.PEDIDO P, KORVA_FIN.REPRESENTANTE R "
        "WHERE P.SEQUENCIAL_PEDIDO = :P_SEQUENCIAL_PEDIDO AND R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE"));

    // The average net weight of one unit of the product's stock lots in the company (and
    // warehouse, 0 for any) produced up to the date; null without lots.
    registry.Register(QueryFunction(
        "KORVA_VEN.PKG_ITEM_PEDIDO.PESO_MEDIO", FT::Float,
        {{"P_SEQUENCIAL_PRODUTO", FT::Integer},
         {"P_CODIGO_EMPRESA", FT::Integer},
         {"P_DATA", FT::DateTime},
         {"P_CODIGO_ALMOXARIFADO", FT::Integer}},
        "SELECT ROUND(SUM(E.PESO) / NULLIF(SUM(E.QUANTIDADE), 0), 3) FROM KORVA_MAT.ESTOQUE_LOTE E, "
        "KORVA_MAT.PRODUTO P WHERE P.SEQUENCIAL_PRODUTO = :P_SEQUENCIAL_PRODUTO "
        "AND E.CODIGO_MATERIAL = P.CODIGO_MATERIAL AND E.CODIGO_EMPRESA = :P_CODIGO_EMPRESA "
        "AND (NVL(:P_CODIGO_ALMOXARIFADO, 0) = 0 OR E.CODIGO_ALMOXARIFADO = :P_CODIGO_ALMOXARIFADO) "
        "AND E.DATA_PRODUCAO <= :P_DATA"));

    // The sales quota of a product: under a campaign what it offers less what orders
    // already took under it; without one the boxes of the company's free lots.
    registry.Register(QueryFunction(
        "KORVA_VEN.PKG_DISPONIBILIDADE_PRODUTO.ESTOQUE_DISPONIVEL_COTA", FT::Float,
        {{"P_CODIGO_EMPRESA", FT::Integer},
         {"P_SEQUENCIAL_PRODUTO", FT::Integer},
         {"P_SEQUENCIAL_REGIAO_VENDA", FT::Integer},
         {"P_SEQUENCIAL_SETOR_VENDA", FT::Integer},
         {"P_DATA", FT::DateTime},
         {"P_ID_CAMPANHA_FIFO", FT::Integer}},
        "SELECT CASE WHEN NVL(:P_ID_CAMPANHA_FIFO, 0) > 0 THEN "
        "NVL((SELECT CI.QUANTIDADE FROM KORVA_VEN.CAMPANHA_FIFO_ITEM CI WHERE CI.ID_CAMPANHA_FIFO = :P_ID_CAMPANHA_FIFO "
        "AND CI.SEQUENCIAL_PRODUTO = :P_SEQUENCIAL_PRODUTO), 0) - "
        "NVL((SELECT SUM(I.QUANTIDADE) FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PEDIDO PE "
        "WHERE I.ID_CAMPANHA_FIFO = :P_ID_CAMPANHA_FIFO AND I.SEQUENCIAL_PRODUTO = :P_SEQUENCIAL_PRODUTO "
        "AND PE.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO AND NVL(PE.SITUACAO, ' ') <> 'C' "
        "AND NVL(I.ROTULO, ' ') <> 'CANCELADO'), 0) "
        "ELSE NVL((SELECT SUM(E.QUANTIDADE) FROM KORVA_MAT.ESTOQUE_LOTE E, KORVA_MAT.PRODUTO P "
        "WHERE P.SEQUENCIAL_PRODUTO = :P_SEQUENCIAL_PRODUTO AND E.CODIGO_MATERIAL = P.CODIGO_MATERIAL "
        "AND E.CODIGO_EMPRESA = :P_CODIGO_EMPRESA AND NVL(E.RESERVADO, 0) = 0), 0) END FROM DUAL"));

    // The production balance of a material: the boxes and weight of the company's free
    // lots in the warehouse (0 for any) produced up to the shipping date.
    registry.Register(QueryTableFunction(
        "KORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL",
        {{"P_CODIGO_EMPRESA", FT::Integer},
         {"P_CODIGO_ALMOXARIFADO", FT::Integer},
         {"P_CODIGO_MATERIAL", FT::Integer},
         {"P_DATA", FT::DateTime},
         {"P_DATA_EMBARQUE", FT::DateTime}},
        {Numero("QTDE_DISPONIVEL_PRODUCAO"), Numero("PESO_DISPONIVEL_PRODUCAO")},
        "SELECT NVL(SUM(E.QUANTIDADE), 0), NVL(SUM(E.PESO), 0) FROM KORVA_MAT.ESTOQUE_LOTE E "
        "WHERE E.CODIGO_MATERIAL = :P_CODIGO_MATERIAL AND E.CODIGO_EMPRESA = :P_CODIGO_EMPRESA "
        "AND (NVL(:P_CODIGO_ALMOXARIFADO, 0) = 0 OR E.CODIGO_ALMOXARIFADO = :P_CODIGO_ALMOXARIFADO) "
        "AND NVL(E.RESERVADO, 0) = 0 AND E.DATA_PRODUCAO <= NVL(:P_DATA_EMBARQUE, :P_DATA)"));
    // The commercial balance: the free lots of the warehouse (every company) less what
    // open orders still ask of the product (units, or kilos for items sold by weight).
    registry.Register(QueryTableFunction(
        "KORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_COMERCIAL_DISPONIVEL",
        {{"P_CODIGO_ALMOXARIFADO", FT::Integer},
         {"P_CODIGO_MATERIAL", FT::Integer},
         {"P_DATA", FT::DateTime},
         {"P_DATA_EMBARQUE", FT::DateTime}},
        {Numero("QUANTIDADE_DISPONIVEL"), Numero("PESO_DISPONIVEL")},
        "SELECT NVL((SELECT SUM(E.QUANTIDADE) FROM KORVA_MAT.ESTOQUE_LOTE E WHERE E.CODIGO_MATERIAL = :P_CODIGO_MATERIAL "
        "AND (NVL(:P_CODIGO_ALMOXARIFADO, 0) = 0 OR E.CODIGO_ALMOXARIFADO = :P_CODIGO_ALMOXARIFADO) "
        "AND NVL(E.RESERVADO, 0) = 0), 0) - NVL((SELECT SUM(I.QUANTIDADE) FROM KORVA_VEN.ITEM_PEDIDO I, "
        "KORVA_VEN.PEDIDO PE, KORVA_MAT.PRODUTO P WHERE P.CODIGO_MATERIAL = :P_CODIGO_MATERIAL "
        "AND I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND I.TIPO_UNIDADE_MEDIDA = 'U' AND NVL(I.EXPEDIDO, 0) = 0 "
        "AND NVL(I.ROTULO, ' ') <> 'CANCELADO' AND PE.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO "
        "AND NVL(PE.SITUACAO, ' ') NOT IN ('C', 'F')), 0), "
        "NVL((SELECT SUM(E.PESO) FROM KORVA_MAT.ESTOQUE_LOTE E WHERE E.CODIGO_MATERIAL = :P_CODIGO_MATERIAL "
        "AND (NVL(:P_CODIGO_ALMOXARIFADO, 0) = 0 OR E.CODIGO_ALMOXARIFADO = :P_CODIGO_ALMOXARIFADO) "
        "AND NVL(E.RESERVADO, 0) = 0), 0) - NVL((SELECT SUM(I.QUANTIDADE) FROM KORVA_VEN.ITEM_PEDIDO I, "
        "KORVA_VEN.PEDIDO PE, KORVA_MAT.PRODUTO P WHERE P.CODIGO_MATERIAL = :P_CODIGO_MATERIAL "
        "AND I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND I.TIPO_UNIDADE_MEDIDA = 'P' AND NVL(I.EXPEDIDO, 0) = 0 "
        "AND NVL(I.ROTULO, ' ') <> 'CANCELADO' AND PE.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO "
        "AND NVL(PE.SITUACAO, ' ') NOT IN ('C', 'F')), 0) FROM DUAL"));
}

}  // namespace database
