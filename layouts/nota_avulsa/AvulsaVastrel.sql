-- The statements of the vastrel group's standalone forms (vastrel, pomvel, grindel): the
-- customer as the group names it, the lines with their product's remark and its material's
-- batch control, the instalments, the ISS and the withheld taxes, and the recording of a
-- printed invoice.

-- The entity's name alone; with a rural property its address (after its name on vastrel's
-- form) and its state registration stand for the customer's.
-- @Q_ClienteVastrel
SELECT E.NOME NOME_CLIENTE,
       CASE WHEN NS.ID_PROPRIEDADE_RURAL IS NULL THEN E.ENDERECO || ' ' || E.NUMERO
            ELSE PR.NOME || '-' || PR.ENDERECO END ENDERECO_VASTREL,
       CASE WHEN NS.ID_PROPRIEDADE_RURAL IS NULL THEN E.ENDERECO || ' ' || E.NUMERO
            ELSE PR.ENDERECO END ENDERECO_PROPRIEDADE,
       CASE WHEN NS.ID_PROPRIEDADE_RURAL IS NULL THEN DECODE(E.UF, 'EX', NULL, E.RG_INSCRICAO)
            ELSE PR.INSCRICAO_ESTADUAL END INSCRICAO_ESTADUAL_CLIENTE
  FROM KORVA_MAT.NOTA_SAIDA NS
  JOIN KORVA_VEN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
  LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE
  LEFT JOIN KORVA_AGR.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = NS.ID_PROPRIEDADE_RURAL
 WHERE NS.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida

-- The invoice's lines as typed, each with its own unit and kind: a line of unit '0' is billed
-- by value alone (no quantity, no unit price). The product's remark and whether its material
-- is kept by batch and expiry ('S').
-- @Q_ItensVastrel
SELECT NS.SEQUENCIAL_ITEM_NOTA_SERVICO, NS.CODIGO_PRODUTO, NS.DESCRICAO, NS.TIPO, NVL(NS.PESO, 0) PESO,
       NVL(NS.VALOR_TOTAL, 0) VALOR_TOTAL, NVL(NS.ALIQUOTA_INSS, 0) INSS, NVL(NS.ALIQUOTA_IRRF, 0) IRRF,
       NVL(NS.ALIQUOTA_IPI, 0) IPI, NVL(NS.ALIQUOTA_ICMS, 0) ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA,
       NS.UNIDADE CODIGO_UNIDADE_MEDIDA,
       DECODE(NS.UNIDADE, '0', 0, NVL(NS.QUANTIDADE, 0)) QUANTIDADE,
       CASE WHEN NS.UNIDADE <> '0' THEN NVL(NS.VALOR_UNITARIO, 0) ELSE 0 END VALOR_UNITARIO,
       P.OBSERVACAO, M.UTILIZA_LOTE_VALIDADE, L.DESCRICAO NOME_LINHA
  FROM KORVA_MAT.ITEM_NOTA_SERVICO NS
  LEFT JOIN KORVA_MAT.PRODUTO P ON P.CODIGO_PRODUTO = NS.CODIGO_PRODUTO
  LEFT JOIN KORVA_MAT.V_MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL
  LEFT JOIN KORVA_VEN.LINHA L ON L.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA
 WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA
 ORDER BY NS.SEQUENCIAL_ITEM_NOTA_SERVICO

-- The instalments by due date; with :renomeia 1 each under the name the recording gives it
-- (the invoice's number and the old name from its first '-'), else as stored.
-- @Q_TitulosVastrel
SELECT CASE WHEN CAST(:renomeia AS NUMBER) = 1 AND KORVA.POS(T.NUMERO_TITULO, '-') IS NOT NULL
            THEN CAST(:nota AS VARCHAR2(20)) || SUBSTR(T.NUMERO_TITULO, KORVA.POS(T.NUMERO_TITULO, '-'))
            ELSE T.NUMERO_TITULO END NUMERO_TITULO,
       TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY') DATA_VENCIMENTO, NVL(T.VALOR, 0) VALOR
  FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R
  JOIN KORVA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
 WHERE R.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida
 ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO

-- The ISS of the invoice's taxes (grindel's totals): its first row.
-- @Q_IssGrindel
SELECT NVL(BASE_CALCULO, 0) BASE_CALCULO, NVL(IMPOSTO_DEBITADO, 0) IMPOSTO_DEBITADO
  FROM KORVA_FIS.TRIBUTACAO_SAIDA
 WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida
   AND TIPO_IMPOSTO = 11
 ORDER BY ID_TRIBUTACAO_SAIDA

-- Pomvel's ISS box: each line's total at its ISS rate.
-- @Q_IssPomvel
SELECT ROUND(NVL(SUM(NVL(VALOR_TOTAL, 0) * NVL(ALIQUOTA_ISSQN_NFE, 0) / 100), 0), 2) VALOR_ISS
  FROM KORVA_MAT.ITEM_NOTA_SERVICO
 WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida

-- The taxes withheld on the invoice (all but ICMS, IPI and ISS), by kind and rate.
-- @Q_RetidosPomvel
SELECT I.DESCRICAO, NVL(T.ALIQUOTA, 0) ALIQUOTA, NVL(SUM(T.IMPOSTO_DEBITADO), 0) IMPOSTO_DEBITADO
  FROM KORVA_FIS.TRIBUTACAO_SAIDA T
  JOIN KORVA_FIS.TIPO_IMPOSTO I ON I.CODIGO_TIPO_IMPOSTO = T.TIPO_IMPOSTO
 WHERE T.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida
   AND T.TIPO_IMPOSTO NOT IN (1, 2, 11)
 GROUP BY I.DESCRICAO, T.ALIQUOTA
 ORDER BY I.DESCRICAO, 2

-- The invoice's situation as it stands, read again under the sequence's lock when it is
-- recorded: another station may have printed it meanwhile.
-- @SituacaoVastrel
SELECT NVL(SITUACAO, '-') SITUACAO, NOTA_SAIDA
  FROM KORVA_MAT.NOTA_SAIDA
 WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida

-- A printed invoice: printed under its number, with the customer's state.
-- @GravaNumeroVastrel
UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'I', UF = :uf, NOTA_SAIDA = :nota
 WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida

-- Under form control a printed invoice keeps its number: only printed.
-- @GravaSituacaoVastrel
UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'I'
 WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida
