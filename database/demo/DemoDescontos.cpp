// The soap works' first load list of an earlier month still waiting with one approved order,
// invoiced on paper forms with the discounts a form prints: the order's glicerine of the
// lower price carries a 10 % discount, which its invoice item takes as the invoice run
// writes one (valued by the kilos, the count to invoice where nothing was weighed), and the
// note a promotional discount of 5 % of its products, which its total and its one title
// lose; the load list gets its seal, and the company's paper-form sequence stands at the
// note's number, as at every company's highest. The note is generated, not printed. Its and
// its items' keys follow the tables' largest, as the run's, its title's a free one below the
// largest; the sequences are drawn past them after; the soap works' next number is one no
// session takes.
#include <cstdint>
#include <string>
#include <vector>

#include "database/demo/DemoSql.h"

namespace demo {

// Made last, before the sequences are drawn past the keys, so no other part of the demo
// takes other keys or numbers for it.
void NotaComDescontos(db::Engine& e) {
    const std::int64_t romaneio = Chave64(Escalar(
        e, "SELECT MIN(R.SEQUENCIAL_ROMANEIO) FROM KORVA_VEN.ROMANEIO R WHERE R.CODIGO_EMPRESA = 2 AND R.SITUACAO = 'A' "
           "AND R.DATA < (SELECT TRUNC(MAX(X.DATA), 'MM') FROM KORVA_VEN.ROMANEIO X) "
           "AND (SELECT COUNT(*) FROM KORVA_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) = 1 "
           "AND EXISTS (SELECT 1 FROM KORVA_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO "
           "AND P.SITUACAO = 'A') "
           "AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)"));
    if (romaneio == 0) return;
    const std::string r = N(romaneio);
    const std::string p = N(Chave64(Escalar(e, "SELECT SEQUENCIAL_PEDIDO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = " + r)));
    const std::string n = N(Chave64(Escalar(e, "SELECT MAX(SEQUENCIAL_NOTA_SAIDA) + 1 FROM KORVA_MAT.NOTA_SAIDA")));
    const std::string item = N(Chave64(Escalar(e, "SELECT MAX(ID_ITEM_SAIDA_PRODUTO) + 1 FROM KORVA_VEN.ITEM_SAIDA_PRODUTO")));
    const std::int64_t numero =
        Chave64(Escalar(e, "SELECT NVL(MAX(NOTA_SAIDA), 0) + 1 FROM KORVA_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = 2"));
    // The discounted item: the order's cheaper glicerine.
    Executa(e, "UPDATE KORVA_VEN.ITEM_PEDIDO SET DESCONTO = 10 WHERE SEQUENCIAL_ITEM_PEDIDO = (SELECT MIN(I.SEQUENCIAL_ITEM_PEDIDO) "
               "FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_MAT.PRODUTO PR WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
               "AND PR.CODIGO_PRODUTO = '5004' AND I.SEQUENCIAL_PEDIDO = " + p + " AND I.VALOR_UNITARIO = (SELECT "
               "MIN(J.VALOR_UNITARIO) FROM KORVA_VEN.ITEM_PEDIDO J WHERE J.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO "
               "AND J.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO))");
    const std::string valor = "ROUND(NVL(I.QUANTIDADE_PESO, I.QUANTIDADE_FATURAR) * I.VALOR_UNITARIO * "
                              "(1 - NVL(I.DESCONTO, 0) / 100), 2)";
    Executa(e, "UPDATE KORVA_VEN.ROMANEIO SET NUMERO_LACRE = 'L661906', SITUACAO = 'F' WHERE SEQUENCIAL_ROMANEIO = " + r);
    Executa(e, "INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SERIE, CODIGO_EMPRESA, "
               "SEQUENCIAL_ROMANEIO, SITUACAO, ORIGEM, DATA_SAIDA, DATA_EMISSAO, SEQUENCIAL_PEDIDO, TOTAL_PRODUTOS, "
               "VALOR_TOTAL, PESO_LIQUIDO, PESO_BRUTO, CODIGO_CLIENTE, SEQUENCIAL_TRANSPORTADORA, "
               "SEQUENCIAL_CATEGORIA_PEDIDO) SELECT " + n + ", " + N(numero) + ", NULL, P.CODIGO_EMPRESA, "
               "R.SEQUENCIAL_ROMANEIO, 'G', 'A', R.DATA, TRUNC(R.DATA), P.SEQUENCIAL_PEDIDO, "
               "(SELECT SUM(" + valor + ") FROM KORVA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO), 0, "
               "(SELECT SUM(NVL(I.QUANTIDADE_PESO, I.QUANTIDADE_FATURAR)) FROM KORVA_VEN.ITEM_PEDIDO I "
               "WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO), (SELECT SUM(NVL(I.QUANTIDADE_PESO_BRUTO, "
               "NVL(I.QUANTIDADE_PESO, I.QUANTIDADE_FATURAR))) FROM KORVA_VEN.ITEM_PEDIDO I "
               "WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO), P.CODIGO_CLIENTE, R.SEQUENCIAL_TRANSPORTADORA, "
               "P.SEQUENCIAL_CATEGORIA_PEDIDO FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ROMANEIO R "
               "WHERE R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO AND P.SEQUENCIAL_PEDIDO = " + p);
    // The invoice items as the run writes them: the count and the kilos at the item's price
    // and discount, valued by the kilos.
    Executa(e, "INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
               "SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, PESO, DESCONTO, "
               "CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, CODIGO_UNIDADE_MEDIDA, ALIQUOTA_ICMS_NFE) "
               "SELECT " + item + " + (SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO J WHERE J.SEQUENCIAL_PEDIDO = "
               "I.SEQUENCIAL_PEDIDO AND J.SEQUENCIAL_ITEM_PEDIDO < I.SEQUENCIAL_ITEM_PEDIDO), " + n +
                   ", I.SEQUENCIAL_PRODUTO, I.QUANTIDADE_FATURAR, I.VALOR_UNITARIO, 'P', "
                   "NVL(I.QUANTIDADE_PESO, I.QUANTIDADE_FATURAR), I.DESCONTO, '000', 5101, 'KG', 12 "
                   "FROM KORVA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = " + p);
    // Their situation, operation and rate as the taxation gives every item of the demo: its
    // product's ICMS group row for the order's category and the customer's region.
    const std::string grupo =
        "FROM KORVA_VEN.ITEM_GRUPO_ICMS G, KORVA_MAT.PRODUTO PR, KORVA_VEN.PEDIDO P, KORVA_VEN.CLIENTE C, "
        "KORVA_MAT.ESTADO E WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND G.SEQUENCIAL_GRUPO_ICMS = "
        "PR.SEQUENCIAL_GRUPO_ICMS AND P.SEQUENCIAL_PEDIDO = " + p + " AND G.SEQUENCIAL_CATEGORIA_PEDIDO = "
        "P.SEQUENCIAL_CATEGORIA_PEDIDO AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE AND E.UF = C.UF "
        "AND G.DESTINO = E.CODIGO_REGIAO_UF";
    Executa(e, "UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO I SET CODIGO_SITUACAO_TRIBUTARIA = NVL((SELECT "
               "MAX(G.CODIGO_SITUACAO_TRIBUTARIA) " + grupo + "), CODIGO_SITUACAO_TRIBUTARIA), "
               "CODIGO_NATUREZA_OPERACAO = (SELECT MAX(G.CODIGO_NATUREZA_OPERACAO) " + grupo + "), "
               "ALIQUOTA_ICMS_NFE = NVL((SELECT MAX(G.ALIQUOTA) " + grupo + "), ALIQUOTA_ICMS_NFE) "
               "WHERE I.SEQUENCIAL_NOTA_SAIDA = " + n);
    Executa(e, "INSERT INTO KORVA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, "
               "PERCENTUAL, VALOR) SELECT (SELECT NVL(MAX(ID_NOTA_SAIDA_DESCONTO), 0) + 1 FROM "
               "KORVA_MAT.NOTA_SAIDA_DESCONTO), " + n + ", 'PR', 5, ROUND(TOTAL_PRODUTOS * 5 / 100, 2) "
               "FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + n);
    // The note's discount on its row as the run's taxation writes it, and its total less it.
    Executa(e, "UPDATE KORVA_MAT.NOTA_SAIDA SET DESCONTO_VALOR = (SELECT SUM(D.VALOR) FROM KORVA_MAT.NOTA_SAIDA_DESCONTO D "
               "WHERE D.SEQUENCIAL_NOTA_SAIDA = " + n + ") WHERE SEQUENCIAL_NOTA_SAIDA = " + n);
    Executa(e, "UPDATE KORVA_MAT.NOTA_SAIDA SET VALOR_TOTAL = TOTAL_PRODUTOS - DESCONTO_VALOR WHERE SEQUENCIAL_NOTA_SAIDA = " + n);
    Executa(e, "UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'F', DATA_FATURAMENTO = (SELECT R.DATA FROM KORVA_VEN.ROMANEIO R "
               "WHERE R.SEQUENCIAL_ROMANEIO = " + r + ") WHERE SEQUENCIAL_PEDIDO = " + p);
    // Its one title, due in 28 days, named after the note.
    const std::string t = N(ChavesLivres(e, "KORVA_FIN.TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER", 1)[0]);
    Executa(e, "INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_EMPRESA, "
               "CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, "
               "ORIGEM, MANUAL, SITUACAO_APROVACAO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, USUARIO_CRIACAO, "
               "DATA_CRIACAO, SITUACAO) SELECT " + t + ", '" + N(numero) + "-1', N.CODIGO_EMPRESA, N.CODIGO_EMPRESA, "
               "N.CODIGO_CLIENTE, P.ID_ESPECIE_COBRANCA, 1, NVL((SELECT X.CODIGO_EMPENHO FROM KORVA_FIN.ESPECIE_COBRANCA X "
               "WHERE X.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA), 1001), 'F', 0, 'A', N.VALOR_TOTAL, N.DATA_EMISSAO, "
               "N.DATA_EMISSAO + 28, N.DATA_EMISSAO + 28, 'DEMO', N.DATA_EMISSAO, 'A' FROM KORVA_MAT.NOTA_SAIDA N, "
               "KORVA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO AND N.SEQUENCIAL_NOTA_SAIDA = " + n);
    Executa(e, "INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
               "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (" + t + ", " + n + ", " + p + ")");
    Executa(e, "UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = " + N(numero) + " WHERE CODIGO_EMPRESA = 2");
}

}  // namespace demo
