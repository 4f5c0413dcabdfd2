-- The changing actions of the invoiced-note list: release for reprinting, remarks,
-- cancellation, undo and delete of a note. Each action's caller holds one
-- transaction around its statements.

-- Only printed notes go back to "generated", numbered 1000 above their print: a cancelled
-- or denied note selected with them stays as it is.
-- @LiberaNotas
UPDATE /*PRG#4492*/ KORVA_MAT.NOTA_SAIDA
   SET NOTA_SAIDA = NOTA_SAIDA + 1000, SITUACAO = 'G'
 WHERE SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)
   AND SITUACAO = 'I'

-- What the remarks dialog reads of a selected note before it writes.
-- @NotaObservacao
SELECT /*PRG#6320*/ SITUACAO, OBSERVACOES_CORPO
  FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA

-- @AtualizaObservacao
UPDATE /*PRG#6320*/ KORVA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = :OBSERVACOES_CORPO
 WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA

-- @MotivoCancelamento
BEGIN
 Update /*PRG# 4497*/ korva_mat.nota_saida SET Observacoes_Livros_Fiscais = :mensagem
  WHERE sequencial_nota_saida = :sequencial;
END;

-- @CancelarNotaSaida
BEGIN /*PRG# 4497*/
 KORVA_VEN.PKG_PEDIDO.CANCELAR_NOTA_SAIDA(:SEQUENCIAL_PEDIDO, :SEQUENCIAL_NOTA_SAIDA, :REIMPRIMIR_NOTA);
END;

-- The batches of a distributed or marchant load that the note's items took are free
-- again (after a cancellation, or the delete of the note).
-- @LiberaLotesNota
UPDATE /*PRG# 4497*/ KORVA_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO = NULL
 WHERE DISTRIBUIDO = 1
   AND ID_ITEM_SAIDA_PRODUTO IN (SELECT I.ID_ITEM_SAIDA_PRODUTO FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I
                                  WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA)

-- The order's notes that are not cancelled.
-- @Q_Nota
SELECT /*PRG# 4497*/ SEQUENCIAL_NOTA_SAIDA FROM korva_mat.nota_saida
 WHERE sequencial_pedido = :sequencial_pedido AND situacao <> 'C'

-- @CancelaPedido
BEGIN /*PRG# 4497*/
 Update korva_ven.pedido SET situacao = 'C', reimprimir_nota = :parametro
  WHERE sequencial_pedido = :sequencial;
END;

-- @DesfazerFaturamento
BEGIN
 KORVA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(:seq_romaneio, :sequencial_pedido);
END;

-- What a delete must not lose, read before anything goes: the note's order, its NF-e and
-- whether the company sends NF-e, and the first of its titles already received.
-- @SituacaoExclusao
SELECT /*PRG#4492*/ N.NOTA_SAIDA, N.SEQUENCIAL_PEDIDO, NVL(F.NUMERO_DOCUMENTO, N.NOTA_SAIDA) NUMERO_NFE,
       NVL(F.SITUACAO, 'D') SITUACAO_NFE, NVL(P.UTILIZA_NFE, 0) UTILIZA_NFE,
       (SELECT MIN(T.NUMERO_TITULO) FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R
         WHERE T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
           AND R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA
           AND (T.DATA_BAIXA IS NOT NULL OR NVL(T.VALOR_RECEBIDO, 0) <> 0)) TITULO_RECEBIDO
  FROM KORVA_MAT.NOTA_SAIDA N
  LEFT JOIN KORVA_NFE.NOTA_FISCAL F ON F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL
  LEFT JOIN KORVA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA
 WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA

-- A deleted note's NF-e in typing (or, without NF-e, its printed paper note) is cancelled:
-- the document manager no longer offers it for sending.
-- @CancelaNFeExcluida
UPDATE /*PRG#4492*/ KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'C', DATA_CANCELAMENTO = SYSDATE
 WHERE ID_NOTA_FISCAL = (SELECT N.ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_SAIDA N
                          WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA)
   AND NVL(SITUACAO, 'D') IN ('D', 'A')

-- An invoiced order left without a valid note is open again, as undoing its invoicing leaves it.
-- @ReabrePedidoSemNota
UPDATE /*PRG#4492*/ KORVA_VEN.PEDIDO SET SITUACAO = 'A', DATA_FATURAMENTO = NULL
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND SITUACAO = 'F'
   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_SAIDA N
                    WHERE N.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND NVL(N.SITUACAO, 'G') NOT IN ('C', 'R'))

-- The delete of a FRIG or SOAP note first takes its loaded rows and its receivable titles.
-- @ExcluiItemRomaneio
DELETE /*PRG#4492*/ FROM KORVA_VEN.ITEM_ROMANEIO
 WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA

-- @ExcluiTitulosNota
DELETE /*PRG#4492*/ FROM KORVA_FIN.TITULO_RECEBER
 WHERE SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER
                                       FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R
                                      WHERE R.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA)

-- @ExcluiRelacionamentoNota
DELETE /*PRG#4492*/ FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER
 WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA

-- The note goes with its items and their weighed boxes: a note key can be handed out again,
-- and a new note under it would take them for its own.
-- @ExcluiCaixasNota
DELETE /*PRG#4492*/ FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE
 WHERE ID_ITEM_SAIDA_PRODUTO IN (SELECT I.ID_ITEM_SAIDA_PRODUTO FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I
                                  WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA)

-- @ExcluiItensNota
DELETE /*PRG#4492*/ FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA

-- @ExcluiNota
DELETE /*PRG#4492*/ FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA

-- A note saved without a number is taken back whole: its items' weighed boxes and the
-- order batches given to them, its items and the note; a numbered note is left alone.
-- @ExcluiLotesSemNumero
DELETE /*PRG#4492*/ FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE
 WHERE ID_ITEM_SAIDA_PRODUTO IN (SELECT I.ID_ITEM_SAIDA_PRODUTO
                                   FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_MAT.NOTA_SAIDA N
                                  WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA
                                    AND N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA
                                    AND N.NOTA_SAIDA IS NULL)

-- @LiberaLotesSemNumero
UPDATE /*PRG#4492*/ KORVA_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO = NULL
 WHERE ID_ITEM_SAIDA_PRODUTO IN (SELECT I.ID_ITEM_SAIDA_PRODUTO
                                   FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_MAT.NOTA_SAIDA N
                                  WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA
                                    AND N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA
                                    AND N.NOTA_SAIDA IS NULL)

-- @ExcluiItensSemNumero
DELETE /*PRG#4492*/ FROM KORVA_VEN.ITEM_SAIDA_PRODUTO
 WHERE SEQUENCIAL_NOTA_SAIDA IN (SELECT N.SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA N
                                  WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA
                                    AND N.NOTA_SAIDA IS NULL)

-- @ExcluiNotaSemNumero
DELETE /*PRG#4492*/ FROM KORVA_MAT.NOTA_SAIDA
 WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND NOTA_SAIDA IS NULL

-- The next number of a hand-added FRIG or SOAP note: above every note of its series.
-- @ProximoNumeroSerie
SELECT /*PRG#4492*/ NVL(MAX(NOTA_SAIDA), 0) + 1 NUMERO FROM KORVA_MAT.NOTA_SAIDA WHERE SERIE = :SERIE

-- The kind of collection of the note's order.
-- @TipoCobrancaPedido
SELECT /*PRG#4492*/ E.TIPO FROM KORVA_VEN.PEDIDO P
  JOIN KORVA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA
 WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO

-- Another printed note already carries the fiscal seal.
-- @SeloImpresso
SELECT /*PRG#4492*/ COUNT(*) QUANTIDADE FROM KORVA_MAT.NOTA_SAIDA
 WHERE SITUACAO = 'I' AND SELO_FISCAL LIKE :SELO_FISCAL AND SEQUENCIAL_NOTA_SAIDA <> :SEQUENCIAL_NOTA_SAIDA

-- @PedidoNoRomaneio
SELECT /*PRG#4492*/ COUNT(*) QUANTIDADE FROM KORVA_VEN.PEDIDO
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO

-- A live note of the load list without a freight bill.
-- @Q_VerificaFreteCTRC
SELECT /*PRG#4492*/ COUNT(*) QUANTIDADE FROM KORVA_MAT.NOTA_SAIDA N
 WHERE N.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND NVL(N.SITUACAO, 'G') NOT IN ('C', 'R')
   AND NOT EXISTS (SELECT 1 FROM KORVA_PEC.FRETE_CTRC F WHERE F.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)

-- The order's representative, with a commission of composition "R", is the customer itself.
-- @RepresentanteEOCliente
SELECT /*PRG#4492*/ COUNT(*) N
  FROM KORVA_VEN.PEDIDO P, KORVA_FIN.REPRESENTANTE R, KORVA_FIN.TIPO_COMISSAO T, KORVA_VEN.CLIENTE C
 WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
   AND R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE
   AND T.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO
   AND T.COMPOSICAO = 'R'
   AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE
   AND R.ID_ENTIDADE = C.ID_ENTIDADE
