-- The invoice's divergences handed to the purchasing console for analysis and taken back.

-- A divergence of the invoice the purchasing console has already taken up (resolved or
-- otherwise out of the pending state): the hand-over cannot be taken back then.
-- @Q_DivergenciaResolvida
SELECT 1
  FROM KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA
 WHERE SEQUENCIAL_NOTA_ENTRADA = :SequencialNotaEntrada
   AND SITUACAO <> 'P'

-- The invoice handed to the purchasing console: awaiting analysis, its situation kept.
-- @EnviaAnalise
UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO_ANTERIOR = SITUACAO, SITUACAO = 'O'
 WHERE SEQUENCIAL_NOTA_ENTRADA = :id_nota_entrada

-- The hand-over taken back: the invoice's situation as it was before.
-- @DesfazEnvioAnalise
UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO = SITUACAO_ANTERIOR, SITUACAO_ANTERIOR = NULL
 WHERE SEQUENCIAL_NOTA_ENTRADA = :id_nota_entrada
