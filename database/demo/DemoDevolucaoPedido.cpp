// Returns of meat orders waiting for their return order, by SQL alone after the invoiced notes
// (no draw): the frigorífico's first two invoiced orders of more than one item, of two
// customers, came back whole; the first billed by the box or piece ("UN", each at its share of
// the line to the cent), the second by the kilo ("KG"). A re-invoicing price table holds
// their products at the returned prices with a 5 % floor, a promotion on the kilo return's
// last product and, for its customer, a released price on its first product.
#include <string>

#include "database/demo/DemoSql.h"
#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"

namespace demo {

namespace {

// The frigorífico's first invoiced order after `depois` with more than one item, not of
// `outro`'s customer nor of the customer the returns session uses.
std::int64_t PedidoDevolvido(db::Engine& e, std::int64_t depois, std::int64_t outro) {
    return Chave64(Escalar(
        e,
        "SELECT MIN(P.SEQUENCIAL_PEDIDO) FROM KORVA_VEN.PEDIDO P WHERE P.CODIGO_EMPRESA = 1 AND P.SEQUENCIAL_PEDIDO "
        "> " +
            core::DecimalText(double(depois)) +
            " AND EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
            "AND N.ORIGEM = 'A') AND (SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = "
            "P.SEQUENCIAL_PEDIDO) > 1 AND P.CODIGO_CLIENTE NOT IN (SELECT O.CODIGO_CLIENTE FROM KORVA_VEN.PEDIDO O "
            "WHERE O.SEQUENCIAL_PEDIDO IN (2, " +
            core::DecimalText(double(outro)) + "))"));
}

}  // namespace

void DevolucoesPedido(db::Engine& e, core::TDateTime today) {
    const double hoje = core::DateOf(today);
    const std::int64_t un = PedidoDevolvido(e, 0, 0);
    if (un == 0) return;
    const std::int64_t kg = PedidoDevolvido(e, un, un);
    if (kg == 0) return;

    // Billed by the kilo: the kilos at the kilo's price.
    Executa(e,
            "UPDATE KORVA_VEN.ITEM_PEDIDO SET UNIDADE_MEDIDA_FATURAMENTO = 'KG', QUANTIDADE_FATURAMENTO = QUANTIDADE, "
            "VALOR_UNITARIO_FATURAMENTO = VALOR_UNITARIO, VALOR_UNITARIO_TABELA = VALOR_UNITARIO "
            "WHERE SEQUENCIAL_PEDIDO = " +
                core::DecimalText(double(kg)));
    // Billed by the box or piece shipped: the line's value over the count, to the cent.
    Executa(
        e,
        "UPDATE KORVA_VEN.ITEM_PEDIDO SET UNIDADE_MEDIDA_FATURAMENTO = 'UN', "
        "QUANTIDADE_FATURAMENTO = NVL(QUANTIDADE_EXPEDIDO, QUANTIDADE), "
        "VALOR_UNITARIO_FATURAMENTO = ROUND(QUANTIDADE * VALOR_UNITARIO / NVL(QUANTIDADE_EXPEDIDO, QUANTIDADE), 2), "
        "VALOR_UNITARIO_TABELA = VALOR_UNITARIO WHERE SEQUENCIAL_PEDIDO = " +
            core::DecimalText(double(un)));

    const std::vector<std::int64_t> devolucoes = ChavesLivres(e, "KORVA_VEN.DEVOLUCAO_PEDIDO", "ID_DEVOLUCAO_PEDIDO", 2);
    Executa(e, "INSERT INTO KORVA_VEN.DEVOLUCAO_PEDIDO (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO, DATA_DEVOLUCAO) "
               "VALUES (:D, :P, :DATA)",
            {BindChave("D", devolucoes[0]), BindNumero("P", double(un)), BindData("DATA", hoje - 1)});
    Executa(e, "INSERT INTO KORVA_VEN.DEVOLUCAO_PEDIDO (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO, DATA_DEVOLUCAO) "
               "VALUES (:D, :P, :DATA)",
            {BindChave("D", devolucoes[1]), BindNumero("P", double(kg)), BindData("DATA", hoje)});

    // The re-invoicing table (no agent sells on it): each returned product at its returned price.
    const std::int64_t tabela = ChavesLivres(e, "KORVA_VEN.TABELA_PRECO", "SEQUENCIAL_TABELA_PRECO", 1)[0];
    const std::string t = core::DecimalText(double(tabela));
    Executa(e, "INSERT INTO KORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, DESCRICAO, VARIACAO_UNIDADE_VENDIDA, "
               "TIPO_QTDE_NEGOCIADA, CODIGO_EMPRESA, CANCELADO, TIPO_PRECO) VALUES (" + t +
                   ", 'TABELA REFATURAMENTO DEVOLUCOES', 0, 'I', 1, 0, 'UN')");
    Executa(e,
            "INSERT INTO KORVA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, VALOR, PRECO_MINIMO, "
            "PRECO_MINIMO_TABELA, VENDA_LIBERADA, PRECO_CUSTO) SELECT " +
                t +
                ", I.SEQUENCIAL_PRODUTO, MAX(I.VALOR_UNITARIO), ROUND(MAX(I.VALOR_UNITARIO) * 0.95, 2), "
                "ROUND(MAX(I.VALOR_UNITARIO) * 0.95, 2), 1, ROUND(MAX(I.VALOR_UNITARIO) * 0.7, 2) "
                "FROM KORVA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO IN (" +
                core::DecimalText(double(kg)) + ", " + core::DecimalText(double(un)) +
                ") GROUP BY I.SEQUENCIAL_PRODUTO");
    // The promotion: 7 % below the table, below its floor.
    Executa(
        e,
        "UPDATE KORVA_VEN.ITEM_PRECO SET PRECO_PROMOCAO = ROUND(VALOR * 0.93, 2) WHERE SEQUENCIAL_TABELA_PRECO = " + t +
            " AND SEQUENCIAL_PRODUTO = (SELECT I.SEQUENCIAL_PRODUTO FROM KORVA_VEN.ITEM_PEDIDO I WHERE "
            "I.SEQUENCIAL_ITEM_PEDIDO = (SELECT MAX(I2.SEQUENCIAL_ITEM_PEDIDO) FROM KORVA_VEN.ITEM_PEDIDO I2 "
            "WHERE I2.SEQUENCIAL_PEDIDO = " +
            core::DecimalText(double(kg)) + "))");
    // The release: the sales manager let the kilo return's customer have its first product
    // 7 % below the table for two weeks from yesterday.
    const std::int64_t liberacao = ChavesLivres(e, "KORVA_VEN.LIBERACAO_PRECO", "ID_LIBERACAO_PRECO", 1)[0];
    Executa(e,
            "INSERT INTO KORVA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_REPRESENTANTE, "
            "CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO, "
            "DATA_VENCIMENTO, DATA_VENCIMENTO_FINAL, ALTERA_COMISSAO, ALTERA_PRECO_CUSTO, VENDA_LIBERADA, "
            "LIBERADO_PRECO_FORA_ALCADA, REDE, USUARIO) SELECT " +
                core::DecimalText(double(liberacao)) + ", 1, P.CODIGO_REPRESENTANTE, P.CODIGO_CLIENTE, " + t +
                ", IP.SEQUENCIAL_PRODUTO, IP.VALOR, ROUND(IP.VALOR * 0.93, 2), :INI, :FIM, 0, 0, 1, 0, 0, "
                "'GERENTE_VENDAS' FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.ITEM_PRECO IP "
                "WHERE P.SEQUENCIAL_PEDIDO = " +
                core::DecimalText(double(kg)) +
                " AND I.SEQUENCIAL_ITEM_PEDIDO = (SELECT MIN(I2.SEQUENCIAL_ITEM_PEDIDO) FROM KORVA_VEN.ITEM_PEDIDO I2 "
                "WHERE I2.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) AND IP.SEQUENCIAL_TABELA_PRECO = " +
                t + " AND IP.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
            {BindData("INI", hoje - 1), BindData("FIM", hoje + 13)});
}

}  // namespace demo
