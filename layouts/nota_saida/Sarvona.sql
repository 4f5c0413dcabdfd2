-- The statements of sarvona's form (the notes, items, remarks and summary are the kit's):
-- the export block's contract number and order remark, the note company's series and the
-- recording of a printed note.

-- @NumeroContrato
SELECT /*PRG#7592*/ KORVA_PCP.NUMERO_CONTRATO(N.SEQUENCIAL_NOTA_SAIDA) NUMERO_CONTRATO
  FROM KORVA_MAT.NOTA_SAIDA N
 WHERE N.SEQUENCIAL_NOTA_SAIDA = :seq_nota_saida

-- @ObservacaoPedido
SELECT /*PRG#7592*/ REPLACE(OBSERVACAO_NOTA, CHR(13), '') OBSERVACAO
  FROM KORVA_VEN.PEDIDO
 WHERE SEQUENCIAL_PEDIDO = :sequencial

-- The series a printed note takes: "1" when the company does not control its numbering.
-- @Serie
SELECT /*PRG#7592*/ NVL(CONTROLA_NUMERACAO_NOTA, 0) CONTROLA_NUMERACAO_NOTA, SERIE
  FROM KORVA_VEN.PARAMETROS
 WHERE CODIGO_EMPRESA = :empresa

-- @GravaNota
UPDATE KORVA_MAT.NOTA_SAIDA /*PRG#7592*/
   SET SITUACAO = 'I', SERIE = :serie
 WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida

-- The order's print date, on every print (a reprint too).
-- @GravaPedido
UPDATE KORVA_VEN.PEDIDO /*PRG#7592*/
   SET DATA_IMPRESSAO_NOTA = SYSDATE
 WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido
