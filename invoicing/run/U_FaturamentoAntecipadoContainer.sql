-- The advance-invoice candidates of a load list, one line each as the window joins them:
-- the search dialog takes plain text, so the load list's number (and the period's dates)
-- go into the text between the pieces; the look-up of one candidate binds its key or number.
-- Every piece ends exactly where the next begins (trailing blanks included).

-- @PesquisaCampos fragment
SELECT NS.ROWID, NS.NOTA_SAIDA "Nota Saída", NS.DATA_SAIDA "Data Saída" 

-- @LeituraCampos fragment
SELECT /*PRG# 4405*/ NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, NS.NOTA_SAIDA || '-' ||NS.DATA_SAIDA DESCRICAO 

-- @Candidatas fragment
  FROM KORVA_MAT.NOTA_SAIDA NS, KORVA_NFE.NOTA_FISCAL NF, KORVA_VEN.PEDIDO PN  WHERE NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL    AND ((NF.SITUACAO = 'A') OR (NF.SITUACAO = 'D' AND NF.FORMA_EMISSAO <> 1))    AND PN.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO    AND PN.CODIGO_CLIENTE IN (SELECT PR.CODIGO_CLIENTE FROM KORVA_VEN.PEDIDO PR                               WHERE PR.SEQUENCIAL_ROMANEIO = 

-- @CandidatasFim fragment
)    AND NS.SEQUENCIAL_PEDIDO_FATURADO IS NULL    AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.CONTAINER CT                     WHERE CT.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO) 

-- @PeriodoDe fragment
   AND TRUNC(NS.DATA_SAIDA) BETWEEN TO_DATE('

-- @PeriodoAte fragment
', 'DD/MM/YYYY') AND TO_DATE('

-- @PeriodoFim fragment
', 'DD/MM/YYYY') 

-- @Ordem fragment
  ORDER BY NS.DATA_SAIDA DESC

-- @PorChave fragment
   AND NS.SEQUENCIAL_NOTA_SAIDA = :CHAVE

-- @PorNumero fragment
   AND NS.NOTA_SAIDA = :CHAVE
