-- The statements of quarlen's standalone form: the invoice's own data (the customer's name
-- alone, the payment condition, the goods' total), its discounts, titles and state
-- registration, the ICMS remarks of its order category and the tax remarks of its natures.

-- The customer by the entity's name alone, the payment condition the titles follow and the
-- total of the goods lines.
-- @DadosQuarlen
SELECT E.NOME NOME_CLIENTE, CP.DESCRICAO DESCRICAO_PAGAMENTO,
       (SELECT NVL(SUM(I.VALOR_TOTAL), 0) FROM KORVA_MAT.ITEM_NOTA_SERVICO I
         WHERE I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND I.TIPO = 'P') VALOR_TOTAL_PRODUTO
  FROM KORVA_MAT.NOTA_SAIDA NS
  JOIN KORVA_VEN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
  JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE
  LEFT JOIN KORVA_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = NS.SEQUENCIAL_CONDICAO_PAGAMENTO
 WHERE NS.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida

-- The invoice's discounts after the lines of one kind ('P' goods, 'S' services), when it has
-- lines of that kind: each kind's text, the rate and the amount, each such discount once, in
-- the order they were typed. A kind without text prints none.
-- @DescontosQuarlen
SELECT X.DESCRICAO, X.VALOR_UNITARIO, X.VALOR_TOTAL
  FROM (SELECT DECODE(D.TIPO, 'PR', 'DESCONTO PROMOCIONAL', 'ES', '(#) DESCONTO ESPECIAL', 'CO', 'DESCONTO CONCEDIDO',
                      'TR', 'DESCONTO PROMOCIONAL **') DESCRICAO,
               NVL(D.PERCENTUAL, 0) VALOR_UNITARIO, NVL(D.VALOR, 0) VALOR_TOTAL, D.ID_NOTA_SAIDA_DESCONTO
          FROM KORVA_MAT.NOTA_SAIDA_DESCONTO D
         WHERE D.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida
           AND EXISTS (SELECT 1 FROM KORVA_MAT.ITEM_NOTA_SERVICO I
                        WHERE I.SEQUENCIAL_NOTA_SAIDA = D.SEQUENCIAL_NOTA_SAIDA
                          AND I.TIPO = :tipo)) X
 GROUP BY X.DESCRICAO, X.VALOR_UNITARIO, X.VALOR_TOTAL
 ORDER BY MIN(X.ID_NOTA_SAIDA_DESCONTO)

-- The invoice's titles by due date, then by name; a title of any species.
-- @TitulosQuarlen
SELECT T.NUMERO_TITULO, TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY') DATA_VENCIMENTO, NVL(T.VALOR, 0) VALOR
  FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R
  JOIN KORVA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
 WHERE R.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida
 ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO

-- The state registration as the database formats it.
-- @InscricaoQuarlen
SELECT KORVA.FORMATA_RG_INSCRICAO(:inscricao, :tipo_pessoa, :uf) INSCRICAO_ESTADUAL_CLIENTE
  FROM DUAL

-- The remarks of every ICMS group line of the invoice's order category, whatever its
-- product, region or situation, once an invoice has a line: each text once, in the order
-- its first line was registered.
-- @ObservacoesIcmsQuarlen
SELECT G.OBSERVACAO
  FROM KORVA_MAT.NOTA_SAIDA N
  JOIN KORVA_VEN.ITEM_GRUPO_ICMS G ON G.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO
 WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida
   AND EXISTS (SELECT 1 FROM KORVA_MAT.ITEM_NOTA_SERVICO I WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)
 GROUP BY G.OBSERVACAO
 ORDER BY MIN(G.ID_ITEM_GRUPO_ICMS)

-- The tax remarks of the natures and tax types the invoice's taxes carry, each once.
-- @ObservacoesImpostoQuarlen
SELECT DISTINCT O.SEQUENCIAL_NATUREZA_OPERACAO, O.OBSERVACAO
  FROM KORVA_MAT.OBSERVACAO_IMPOSTO O
 WHERE EXISTS (SELECT 1 FROM KORVA_FIS.TRIBUTACAO_SAIDA T
                WHERE T.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida
                  AND T.CODIGO_NATUREZA_OPERACAO = O.SEQUENCIAL_NATUREZA_OPERACAO
                  AND T.TIPO_IMPOSTO = O.CODIGO_TIPO_IMPOSTO)
 ORDER BY O.SEQUENCIAL_NATUREZA_OPERACAO, O.OBSERVACAO
