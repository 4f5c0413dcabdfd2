// What order items are priced and checked with, added by SQL after the draws (no draw of
// its own, so the rows the seed gave stay as they were): the products' lines, how each is
// sold (by weight, or by the unit) and the weight of one piece; the agents' lines; the two
// price tables' bands (table, minimum, maximum) from what the drawn orders sold at, the
// wholesale table's prices fixed; a promotion, a released price and an agreement; a FIFO
// campaign on the ribs; the frigorífico's cold store with lots whose weights differ from
// piece to piece, read for the average weight.
#include <string>

#include "database/demo/DemoDatabase.h"
#include "database/demo/DemoSql.h"
#include "platform/core/DateTime.h"

namespace demo {

void ItensPedido(db::Engine& e, core::TDateTime today) {
    const double hoje = core::DateOf(today);
    // Lines by the code's first two digits; kilo products go by weight through the reader.
    Executa(e, "UPDATE KORVA_MAT.PRODUTO SET SEQUENCIAL_LINHA = TO_NUMBER(SUBSTR(CODIGO_PRODUTO, 1, 2)), "
               "TIPO_UNIDADE_EXPEDICAO = DECODE(UNIDADE, 'KG', 'P', 'U'), "
               "FORMA_EXPEDICAO_PADRAO = DECODE(UNIDADE, 'KG', 'L', 'B') WHERE SEQUENCIAL_LINHA IS NULL");
    // The registered weight of one piece (a quarter, a cut in its vacuum pack, a bundle, a bag).
    Executa(e, "UPDATE KORVA_MAT.PRODUTO SET PESO_LIQUIDO = DECODE(CODIGO_PRODUTO, '0101', 118.5, '0102', 54.2, "
               "'0103', 63.8, '0201', 1.35, '0202', 4.2, '0203', 3.85, '0204', 1.15, '0301', 9.6, '0401', 6.1, "
               "'0402', 3.4, '5001', 1.0, '5002', 25.0, '5003', 1.0, '5004', 50.0, '7001', 60.0, '7002', 60.0, "
               "'7003', 1000.0, 1.0) WHERE PESO_LIQUIDO IS NULL");
    Executa(e, "INSERT INTO KORVA_VEN.LINHA_REPRESENTANTE (CODIGO_REPRESENTANTE, SEQUENCIAL_LINHA, DESCONTO) "
               "SELECT R.CODIGO_REPRESENTANTE, L.SEQUENCIAL_LINHA, 0 FROM KORVA_FIN.REPRESENTANTE R, "
               "(SELECT DISTINCT SEQUENCIAL_LINHA FROM KORVA_MAT.PRODUTO WHERE SEQUENCIAL_LINHA IS NOT NULL) L");
    // The bands: the retail table 8% over the average the drawn orders sold at, the
    // wholesale one at it; minimum and maximum around them.
    Executa(e, "INSERT INTO KORVA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, VALOR, PRECO_MINIMO, "
               "PRECO_MINIMO_TABELA, PRECO_MAXIMO, VENDA_LIBERADA) "
               "SELECT T.SEQUENCIAL_TABELA_PRECO, P.SEQUENCIAL_PRODUTO, "
               "ROUND(M.PRECO * DECODE(T.SEQUENCIAL_TABELA_PRECO, 1, 1.08, 1), 2), "
               "ROUND(M.PRECO * DECODE(T.SEQUENCIAL_TABELA_PRECO, 1, 0.97, 0.93), 2), "
               "ROUND(M.PRECO * DECODE(T.SEQUENCIAL_TABELA_PRECO, 1, 0.97, 0.93), 2), "
               "ROUND(M.PRECO * DECODE(T.SEQUENCIAL_TABELA_PRECO, 1, 1.35, 1.2), 2), 1 "
               "FROM KORVA_VEN.TABELA_PRECO T, KORVA_MAT.PRODUTO P, "
               "(SELECT I.SEQUENCIAL_PRODUTO, AVG(I.VALOR_UNITARIO) PRECO FROM KORVA_VEN.ITEM_PEDIDO I "
               "WHERE I.VALOR_UNITARIO > 1 GROUP BY I.SEQUENCIAL_PRODUTO) M "
               "WHERE M.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND T.SEQUENCIAL_TABELA_PRECO IN (1, 2)");
    Executa(e, "INSERT INTO KORVA_VEN.TIPO_TABELA (ID_TIPO_TABELA, DESCRICAO, PERMITIR_ALTERAR_PRECO) "
               "VALUES (1, 'PRECO FIXO', 0)");
    Executa(e, "INSERT INTO KORVA_VEN.TIPO_TABELA (ID_TIPO_TABELA, DESCRICAO, PERMITIR_ALTERAR_PRECO) "
               "VALUES (2, 'PRECO NEGOCIADO', 1)");
    Executa(e, "UPDATE KORVA_VEN.TABELA_PRECO SET ID_TIPO_TABELA = DECODE(SEQUENCIAL_TABELA_PRECO, 2, 1, 2) "
               "WHERE SEQUENCIAL_TABELA_PRECO IN (1, 2)");
    // The picanha on promotion in the retail table.
    Executa(e, "UPDATE KORVA_VEN.ITEM_PRECO SET PRECO_PROMOCAO = ROUND(VALOR * 0.9, 2) WHERE SEQUENCIAL_TABELA_PRECO = 1 "
               "AND SEQUENCIAL_PRODUTO = (SELECT SEQUENCIAL_PRODUTO FROM KORVA_MAT.PRODUTO WHERE CODIGO_PRODUTO = '0201')");
    // Customer 10 has the contrafilé agreed at the wholesale price and a released price for
    // the alcatra below the retail minimum, valid this month.
    Executa(e, "INSERT INTO KORVA_VEN.ACORDO_PRECO_CLIENTE (CODIGO_CLIENTE, SEQUENCIAL_PRODUTO, PRECO_ACORDO) "
               "SELECT 10, I.SEQUENCIAL_PRODUTO, I.VALOR FROM KORVA_VEN.ITEM_PRECO I, KORVA_MAT.PRODUTO P "
               "WHERE I.SEQUENCIAL_TABELA_PRECO = 2 AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
               "AND P.CODIGO_PRODUTO = '0202' AND EXISTS (SELECT 1 FROM KORVA_VEN.CLIENTE WHERE CODIGO_CLIENTE = 10)");
    db::Binds dias{{"D", db::FieldType::DateTime, db::ParamDir::In, db::Value(hoje)}};
    Executa(e, "INSERT INTO KORVA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_CLIENTE, SEQUENCIAL_PRODUTO, "
               "SEQUENCIAL_TABELA_PRECO, CODIGO_EMPRESA, PRECO_ANTERIOR, PRECO_LIBERADO, DATA_VENCIMENTO, "
               "DATA_VENCIMENTO_FINAL, VENDA_LIBERADA, USUARIO) "
               "SELECT 1, 10, I.SEQUENCIAL_PRODUTO, 1, 1, I.VALOR, ROUND(I.PRECO_MINIMO * 0.96, 2), :D - 10, :D + 20, 1, "
               "'KORVA' "
               "FROM KORVA_VEN.ITEM_PRECO I, KORVA_MAT.PRODUTO P WHERE I.SEQUENCIAL_TABELA_PRECO = 1 "
               "AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND P.CODIGO_PRODUTO = '0203'",
            dias);
    // A FIFO campaign of the frigorífico on the frozen ribs: 400 kg at a floor of 85% of the
    // retail price, sold by every agent on the retail table.
    Executa(e, "INSERT INTO KORVA_VEN.CAMPANHA_FIFO (ID_CAMPANHA_FIFO, DESCRICAO, CODIGO_EMPRESA, DATA_VIGENCIA_INICIAL, "
               "DATA_VIGENCIA_FINAL) VALUES (1, 'QUEIMA COSTELA CONGELADA', 1, :D - 7, :D + 23)",
            dias);
    Executa(e, "INSERT INTO KORVA_VEN.CAMPANHA_FIFO_ITEM (ID_CAMPANHA_FIFO, SEQUENCIAL_PRODUTO, PRECO_FIFO, QUANTIDADE) "
               "SELECT 1, I.SEQUENCIAL_PRODUTO, ROUND(I.VALOR * 0.85, 2), 400 FROM KORVA_VEN.ITEM_PRECO I, "
               "KORVA_MAT.PRODUTO P WHERE I.SEQUENCIAL_TABELA_PRECO = 1 AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
               "AND P.CODIGO_PRODUTO = '0301'");
    Executa(e, "INSERT INTO KORVA_VEN.CAMPANHA_FIFO_REPRESENTANTE (ID_CAMPANHA_FIFO, ID_ENTIDADE) "
               "SELECT DISTINCT 1, ID_ENTIDADE FROM KORVA_FIN.REPRESENTANTE WHERE ID_ENTIDADE IS NOT NULL");
    Executa(e, "INSERT INTO KORVA_VEN.CAMPANHA_FIFO_TABELA_PRECO (ID_CAMPANHA_FIFO, SEQUENCIAL_TABELA_PRECO) VALUES (1, 1)");
    // The cold store and its lots: eight per kilo product of the frigorífico, produced over the
    // last eight days, each lot's pieces weighing a little more or less than the registered
    // weight (by the lot's number, no draw).
    Executa(e, "INSERT INTO KORVA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, DESCRICAO, TIPO_ALMOXARIFADO) "
               "SELECT 1, 'CAMARA FRIA 1', 'P' FROM DUAL WHERE NOT EXISTS "
               "(SELECT 1 FROM KORVA_MAT.ALMOXARIFADO WHERE CODIGO_ALMOXARIFADO = 1)");
    Executa(e, "UPDATE KORVA_VEN.PARAMETROS SET ALMOXARIFADO_PADRAO = 1, UTILIZA_ESTOQUE_RESERVADO = 1 "
               "WHERE CODIGO_EMPRESA = 1");
    Executa(e, "UPDATE KORVA.CONFIG_KORVA SET UTILIZA_TABELA_PRECO = 1, VERSAO_ESTOQUE_COMERCIAL = 1");
    Executa(e, "INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, SEQUENCIAL_PRODUTO, DESCRICAO, TIPO_MATERIAL) "
               "SELECT P.SEQUENCIAL_PRODUTO, P.SEQUENCIAL_PRODUTO, P.DESCRICAO, 'M' FROM KORVA_MAT.PRODUTO P "
               "WHERE P.CODIGO_MATERIAL IS NULL AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.MATERIAL M "
               "WHERE M.CODIGO_MATERIAL = P.SEQUENCIAL_PRODUTO)");
    Executa(e, "UPDATE KORVA_MAT.PRODUTO SET CODIGO_MATERIAL = SEQUENCIAL_PRODUTO WHERE CODIGO_MATERIAL IS NULL");
    for (int lote = 1; lote <= 8; ++lote) {
        const std::string n = std::to_string(lote);
        db::Binds b{{"D", db::FieldType::DateTime, db::ParamDir::In, db::Value(hoje - lote)}};
        Executa(e, "INSERT INTO KORVA_MAT.ESTOQUE_LOTE (ID_ESTOQUE_LOTE, CODIGO_EMPRESA, CODIGO_ALMOXARIFADO, "
                   "CODIGO_MATERIAL, DATA_PRODUCAO, QUANTIDADE, PESO, RESERVADO) "
                   "SELECT P.SEQUENCIAL_PRODUTO * 100 + " + n + ", 1, 1, P.CODIGO_MATERIAL, :D, "
                   "10 + MOD(P.SEQUENCIAL_PRODUTO * 7 + " + n + " * 3, 25), "
                   "ROUND((10 + MOD(P.SEQUENCIAL_PRODUTO * 7 + " + n + " * 3, 25)) * P.PESO_LIQUIDO * "
                   "(0.96 + MOD(P.SEQUENCIAL_PRODUTO + " + n + " * 5, 9) / 100), 3), " + (lote == 8 ? "1" : "0") +
                   " FROM KORVA_MAT.PRODUTO P WHERE P.UNIDADE = 'KG' AND SUBSTR(P.CODIGO_PRODUTO, 1, 1) = '0'",
                b);
    }
    // Today's sales allocation of the frigorífico's free stock (kilos) to the sales regions,
    // a quarter each to the capital and the north, a fifth each to the south and greater São
    // Paulo, the rest to the centre-west, which gets no ribs (only 40 kg moved to it later);
    // sold is what today's orders of the region ask, so some shares are oversold.
    Executa(e, "INSERT INTO KORVA_VEN.DISPONIBILIDADE_VENDA (ID_DISPONIBILIDADE_VENDA, CODIGO_EMPRESA, DATA) "
               "VALUES (1, 1, :D)",
            dias);
    Executa(e, "INSERT INTO KORVA_VEN.DISPONIBILIDADE_PRODUTO (ID_DISPONIBILIDADE_PRODUTO, ID_DISPONIBILIDADE_VENDA, "
               "SEQUENCIAL_PRODUTO) SELECT P.SEQUENCIAL_PRODUTO, 1, P.SEQUENCIAL_PRODUTO FROM KORVA_MAT.PRODUTO P "
               "WHERE EXISTS (SELECT 1 FROM KORVA_MAT.ESTOQUE_LOTE E WHERE E.CODIGO_MATERIAL = P.CODIGO_MATERIAL "
               "AND E.CODIGO_EMPRESA = 1)");
    Executa(e, "INSERT INTO KORVA_VEN.DISPONIBILIDADE_REGIAO (ID_DISPONIBILIDADE_PRODUTO, SEQUENCIAL_REGIAO_VENDA, "
               "QUANTIDADE_INICIAL, QUANTIDADE_REALOCADA, VENDIDO) "
               "SELECT DP.ID_DISPONIBILIDADE_PRODUTO, R.CODIGO_REGIAO_VENDA, "
               "CASE WHEN R.CODIGO_REGIAO_VENDA = 5 AND P.CODIGO_PRODUTO = '0301' THEN 0 ELSE "
               "ROUND((SELECT SUM(E.PESO) FROM KORVA_MAT.ESTOQUE_LOTE E WHERE E.CODIGO_MATERIAL = P.CODIGO_MATERIAL "
               "AND E.CODIGO_EMPRESA = 1 AND NVL(E.RESERVADO, 0) = 0) * DECODE(R.CODIGO_REGIAO_VENDA, 1, 0.25, 2, 0.25, "
               "3, 0.2, 4, 0.2, 0.1), 0) END, "
               "CASE WHEN R.CODIGO_REGIAO_VENDA = 5 AND P.CODIGO_PRODUTO = '0301' THEN 40 ELSE 0 END, "
               "NVL((SELECT SUM(I.QUANTIDADE) FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PEDIDO PE "
               "WHERE I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND PE.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO "
               "AND PE.CODIGO_EMPRESA = 1 AND PE.SEQUENCIAL_REGIAO_VENDA = R.CODIGO_REGIAO_VENDA AND PE.SITUACAO <> 'C' "
               "AND TRUNC(PE.DATA_EMISSAO) = :D), 0) "
               "FROM KORVA_VEN.DISPONIBILIDADE_PRODUTO DP, KORVA_MAT.PRODUTO P, KORVA_FIN.REGIAO_VENDA R "
               "WHERE P.SEQUENCIAL_PRODUTO = DP.SEQUENCIAL_PRODUTO",
            dias);
    // The drawn items took their keys by hand: a new item's key comes after them.
    const double maior = Numero(Escalar(e, "SELECT NVL(MAX(SEQUENCIAL_ITEM_PEDIDO), 0) FROM KORVA_VEN.ITEM_PEDIDO"));
    while (Numero(Escalar(e, "SELECT KORVA_VEN.SQ_ITEM_PEDIDO.NEXTVAL FROM DUAL")) < maior) {
    }
    // What a release reads of the tables: the cost of each price (about 70% of it, to the
    // centavo), and the clerk's release bands: up to 5% and from there to 10% below the
    // table, or at most R$ 2,00 a kilo; without the right to go beyond them.
    Executa(e, "UPDATE KORVA_VEN.ITEM_PRECO SET PRECO_CUSTO = ROUND(VALOR * 0.7, 2) WHERE PRECO_CUSTO IS NULL");
    Executa(e, "INSERT INTO KORVA_VEN.FAIXA_LIBERACAO_PRECO (ID_FAIXA_LIBERACAO_PRECO, PERCENTUAL_MINIMO, "
               "PERCENTUAL_MAXIMO, TIPO_FAIXA) VALUES (1, 0, 5, 'P')");
    Executa(e, "INSERT INTO KORVA_VEN.FAIXA_LIBERACAO_PRECO (ID_FAIXA_LIBERACAO_PRECO, PERCENTUAL_MINIMO, "
               "PERCENTUAL_MAXIMO, TIPO_FAIXA) VALUES (2, 5, 10, 'P')");
    Executa(e, "INSERT INTO KORVA_VEN.FAIXA_LIBERACAO_PRECO (ID_FAIXA_LIBERACAO_PRECO, PERCENTUAL_MINIMO, "
               "PERCENTUAL_MAXIMO, TIPO_FAIXA) VALUES (3, 0, 2, 'V')");
    Executa(e, "INSERT INTO KORVA_VEN.FAIXA_LIBERACAO_PRECO_USER (ID_FAIXA_LIBERACAO_PRECO, USUARIO) "
               "SELECT ID_FAIXA_LIBERACAO_PRECO, '" + std::string(kUsuarioVendas) + "' FROM KORVA_VEN.FAIXA_LIBERACAO_PRECO "
               "WHERE ID_FAIXA_LIBERACAO_PRECO IN (1, 2)");
    Executa(e, "INSERT INTO KORVA_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, DESCRICAO) "
               "SELECT DISTINCT SEQUENCIAL_SITUACAO_CLIENTE, 'CREDITO LIBERADO' "
               "FROM KORVA_VEN.CLIENTE WHERE SEQUENCIAL_SITUACAO_CLIENTE IS NOT NULL");
}

}  // namespace demo
