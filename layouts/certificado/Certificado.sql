-- Whether the note's products are edible, by the note's number: the first distinct answer
-- decides between a form's edible and inedible pages. Items without a registered product
-- do not count. The layouts put their program tag after the first word.
-- @Comestivel
SELECT DISTINCT NVL(PROD.COMESTIVEL, 0) COMESTIVEL
  FROM KORVA_MAT.NOTA_SAIDA NOTA
     , KORVA_MAT.ITEM_NOTA_SERVICO ITEM
     , KORVA_MAT.PRODUTO PROD
 WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA
   AND ITEM.CODIGO_PRODUTO        = PROD.CODIGO_PRODUTO
   AND NOTA.NOTA_SAIDA            = :NOTA_SAIDA
