-- The statements of the standalone forms whose items go on over further forms under a
-- number drawn when they print (nelpora, its north plant, fendrix).

-- The customer as these forms name it: the entity's name alone; the rural property's
-- description and district, where the invoice has one, for fendrix's address lines.
-- @Q_ClienteTransportada
SELECT E.NOME NOME_ENTIDADE,
       NVL(PR.DESCRICAO, E.ENDERECO || ' ' || E.NUMERO) ENDERECO_PROPRIEDADE,
       NVL(PR.BAIRRO, E.BAIRRO) BAIRRO_PROPRIEDADE
  FROM KORVA_MAT.NOTA_SAIDA NS
  JOIN KORVA_VEN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
  JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE
  LEFT JOIN KORVA_COOP.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = NS.ID_PROPRIEDADE_RURAL
 WHERE NS.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida

-- The state registration as the database formats it.
-- @Q_InscricaoTransportada
SELECT KORVA.FORMATA_RG_INSCRICAO(:inscricao, :tipo_pessoa, :uf) INSCRICAO_ESTADUAL_CLIENTE
  FROM DUAL

-- The invoice's lines as typed, each with its own unit: a line of unit '0' is billed by
-- value alone (no quantity, no unit price).
-- @Q_ItensTransportada
SELECT CODIGO_PRODUTO, DESCRICAO, NVL(PESO, 0) PESO, NVL(VALOR_TOTAL, 0) VALOR_TOTAL,
       NVL(ALIQUOTA_ICMS, 0) ICMS, CODIGO_SITUACAO_TRIBUTARIA, UNIDADE CODIGO_UNIDADE_MEDIDA,
       DECODE(UNIDADE, '0', 0, NVL(QUANTIDADE, 0)) QUANTIDADE,
       CASE WHEN UNIDADE <> '0' THEN NVL(VALOR_UNITARIO, 0) ELSE 0 END VALOR_UNITARIO
  FROM KORVA_MAT.ITEM_NOTA_SERVICO
 WHERE SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA
 ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO

-- A printed invoice takes the number it printed under.
-- @GravaNumeroTransportada
UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'I', NOTA_SAIDA = :nota
 WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida
