-- The statements of nelpora's forms (the notes are the kit's): a note's product rows; its
-- net weight; the company's sales parameters; whether the order is collected by a
-- collection-type kind; the firm's CNPJ and state for the slaughter statement; the
-- customer's state registration as the database formats it.

-- The note's products by code; a product sold by the unit is worth its quantity times its
-- price, the others their weight times their price.
-- @Q_Item_Nota_Nelpora
SELECT /*PRG#4492*/ P.CODIGO_PRODUTO,
       SUBSTR(NVL(P.DESCRICAO_FATURAMENTO, P.DESCRICAO), 1, 50) DESCRICAO, I.CODIGO_SITUACAO_TRIBUTARIA,
       NVL(I.CODIGO_UNIDADE_MEDIDA, P.UNIDADE) CODIGO_UNIDADE_MEDIDA, NVL(I.QUANTIDADE, 0) QUANTIDADE,
       NVL(I.PESO, 0) PESO_LIQUIDO, NVL(I.VALOR_UNITARIO, 0) VALOR_UNITARIO,
       ROUND(DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', NVL(I.QUANTIDADE, 0), NVL(I.PESO, 0)) * NVL(I.VALOR_UNITARIO, 0), 2) TOTAL_ITEM,
       NVL(I.ALIQUOTA_ICMS_NFE, 0) ALIQUOTA_ICMS, DECODE(N.TIPO_FRETE, 'F', 2, 'S', 3, 1) TIPO_FRETE
  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I
  JOIN KORVA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA
  JOIN KORVA_MAT.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
 WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida
 ORDER BY P.CODIGO_PRODUTO, I.ID_ITEM_SAIDA_PRODUTO

-- @Q_PesoNota
SELECT /*PRG#4492*/ NVL(SUM(I.PESO), 0) PESO_LIQUIDO
  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I
 WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida

-- @Q_Parametros_Nelpora
SELECT /*PRG#4492*/ NVL(P.IMPRIME_FRETE_NOTA, 0) IMPRIME_FRETE_NOTA, NVL(P.UTILIZA_SELO_FISCAL, 0) UTILIZA_SELO_FISCAL
  FROM KORVA_VEN.PARAMETROS P
 WHERE P.CODIGO_EMPRESA = :codigo_empresa

-- @Q_Cobranca
SELECT /*PRG#4492*/ 1
  FROM KORVA_VEN.PEDIDO P, KORVA_FIN.ESPECIE_COBRANCA E
 WHERE P.SEQUENCIAL_PEDIDO = :sequencial_pedido
   AND P.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA
   AND E.TIPO = 'CO'

-- @Q_Firma
SELECT /*PRG#4492*/ E.UF, KORVA.SO_NUMERO(E.CGC) CGC
  FROM KORVA_FIS.EMPRESA E
 WHERE E.CODIGO_EMPRESA = :codigo_empresa

-- @FormataInscricao
SELECT /*PRG#4492*/ KORVA.FORMATA_RG_INSCRICAO(:inscricao, :tipo_pessoa, :uf) INSCRICAO_ESTADUAL_CLIENTE
  FROM DUAL
