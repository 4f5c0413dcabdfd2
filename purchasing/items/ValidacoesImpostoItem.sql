-- What the item's tax checks read: the category's ST refund, the ICMS, IPI and PIS/COFINS
-- situations, the CFOP's operation, the credit types and bases a CFOP allows, the supplier's
-- person kind, and the DIFAL calculators of the item package.
-- @Q_CategoriaRessarcimento
select /*PRG #1757*/ nvl(c.ressarcimento_st,0) ressarcimento_st
  from korva_mat.categoria_nota_entrada c
 where c.numero_categoria = :categoria

-- @Q_SituacaoICMS
SELECT /*PRG #1757*/ NVL(S.CODIGO_TIPO_TRIBUTACAO,0) CODIGO_TIPO_TRIBUTACAO, NVL(S.DIFERIMENTO,0) DIFERIMENTO
  FROM KORVA_FIS.SITUACAO_TRIBUTARIA S
 WHERE S.CODIGO_SITUACAO_TRIBUTARIA = :codigo

-- @Q_SituacaoIPI
SELECT /*PRG #1757*/ S.OPERACAO, NVL(S.CODIGO_TIPO_TRIBUTACAO,0) CODIGO_TIPO_TRIBUTACAO,
       NVL(S.TRIBUTADO_ALIQUOTA_ZERO,0) TRIBUTADO_ALIQUOTA_ZERO
  FROM KORVA_FIS.SITUACAO_TRIBUTARIA_IPI S
 WHERE S.CODIGO_SITUACAO_IPI = :codigo

-- @Q_SituacaoPisCofins
SELECT /*PRG #1757*/ S.OPERACAO, NVL(S.CODIGO_TIPO_TRIBUTACAO,0) CODIGO_TIPO_TRIBUTACAO,
       NVL(S.TRIBUTADO_ALIQUOTA_ZERO,0) TRIBUTADO_ALIQUOTA_ZERO
  FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S
 WHERE S.CODIGO_SITUACAO_PIS_COFINS = :codigo

-- @Q_CFOPEntrada
select /*PRG #1757*/ n.codigo_natureza_operacao, n.operacao
  from korva_mat.natureza_operacao n
 where n.codigo_natureza_operacao = :cfop

-- @Q_TipoCredito
SELECT /*PRG #1757*/ t.codigo_credito "Código", t.descricao "Descrição"
  FROM korva_fis.tipo_credito_pis_cofins t
  JOIN korva_fis.tipo_credito_cfop tc ON t.codigo_credito = tc.codigo_tipo_credito
 WHERE tc.codigo_natureza_operacao = :cfop
   AND t.codigo_credito = :codigo

-- @Q_BaseCredito
SELECT /*PRG #1757*/ t.codigo_credito "Código", t.descricao "Descrição"
  FROM korva_fis.base_credito_pis_cofins t
  JOIN korva_fis.base_credito_cfop tc ON t.codigo_credito = tc.codigo_base_credito
 WHERE tc.codigo_natureza_operacao = :cfop
   AND t.codigo_credito = :codigo

-- @Q_PessoaFisica
select /*PRG #1757*/ e.tipo_entidade, nvl(s.permite_pessoa_fisica,1) permite_pessoa_fisica
  from korva_ven.entidade e, korva_mat.fornecedor f, korva_fis.situacao_tributaria_pis_cofins s
 where f.id_entidade = e.id_entidade
   and f.codigo_fornecedor = :fornecedor
   and s.codigo_situacao_pis_cofins = :codigo

-- @Q_DiferencaAliquotas
SELECT /*PRG #1757*/ ABS(NVL(CAST(:ALIQUOTA_ICMS AS NUMBER),0) - NVL(CAST(:ALIQUOTA_ICMS_ORIGEM AS NUMBER),0)) DIFERENCIAL_ALIQUOTA
  FROM DUAL

-- @Q_BaseDiferencialAliquota
select /*PRG #1757*/ korva_mat.pkg_item_entrada.calcula_base_dif_aliquota(CAST(:p_forma_calculo_difal AS VARCHAR2(1)),
       CAST(:p_valor_mercadoria AS NUMBER), CAST(:p_diferencial_aliquota AS NUMBER), CAST(:p_aliquota_estado_origem AS NUMBER),
       CAST(:p_aliquota_icms_interno AS NUMBER), CAST(:p_libera_base_dif_aliquota AS NUMBER),
       CAST(:p_base_diferencial_aliquota AS NUMBER)) base
  from dual

-- @Q_ValorDiferencialAliquota
select /*PRG #1757*/ korva_mat.pkg_item_entrada.calcula_valor_dif_aliquota(CAST(:p_forma_calculo_difal AS VARCHAR2(1)),
       CAST(:p_valor_mercadoria AS NUMBER), CAST(:p_base_diferencial_aliquota AS NUMBER), CAST(:p_diferencial_aliquota AS NUMBER),
       CAST(:p_aliquota_icms_interno AS NUMBER), CAST(:p_aliquota_estado_origem AS NUMBER)) valor
  from dual

-- How the item's DIFAL is worked out: the entry ICMS rules first (while the automatic entry
-- taxes are on), the more specific of nature, framework and classification the better; a
-- rule's key left 0 matches any item, an item's key 0 matches any rule; then the fiscal
-- classification's exception, then the supplier's form. Among rules of one rank the lowest
-- id wins, so the choice does not depend on the engine.
-- @Q_FormaCalculoDifal
SELECT /*PRG #1757*/ P.DIFAL_FORMA_CALCULO FORMA,
       CASE WHEN NVL(P.NATUREZA_ESTABELECIMENTO,0) <> 0 AND NVL(P.ENQUADRAMENTO_ESTABELECIMENTO,0) <> 0
                 AND NVL(P.ID_CLASSIFICACAO_FISCAL,0) <> 0 THEN 0
            WHEN NVL(P.NATUREZA_ESTABELECIMENTO,0) <> 0 AND NVL(P.ENQUADRAMENTO_ESTABELECIMENTO,0) <> 0 THEN 1
            WHEN NVL(P.NATUREZA_ESTABELECIMENTO,0) <> 0 AND NVL(P.ID_CLASSIFICACAO_FISCAL,0) <> 0 THEN 2
            WHEN NVL(P.ENQUADRAMENTO_ESTABELECIMENTO,0) <> 0 AND NVL(P.ID_CLASSIFICACAO_FISCAL,0) <> 0 THEN 3
            WHEN NVL(P.NATUREZA_ESTABELECIMENTO,0) <> 0 THEN 4
            WHEN NVL(P.ID_CLASSIFICACAO_FISCAL,0) <> 0 THEN 5
            WHEN NVL(P.ENQUADRAMENTO_ESTABELECIMENTO,0) <> 0 THEN 6
            ELSE 7 END PRIORIDADE,
       P.ID_PARAMETRO_IMP_ENT_ICMS DESEMPATE
  FROM KORVA_FIS.PARAMETRO_IMP_ENT_ICMS P
 WHERE CAST(:imposto_entrada_auto AS VARCHAR2(1)) = 'S'
   AND P.UF_ORIGEM = :uf_origem
   AND P.UF_DESTINO = :uf_destino
   AND P.SEQUENCIAL_CATEGORIA_ENTRADA = :categoria
   AND (P.DATA_INICIAL IS NULL OR TRUNC(P.DATA_INICIAL) <= TRUNC(CAST(:data_entrada AS DATE)))
   AND (P.DATA_FINAL IS NULL OR TRUNC(P.DATA_FINAL) >= TRUNC(CAST(:data_entrada AS DATE)))
   AND (NVL(P.NATUREZA_ESTABELECIMENTO,0) = 0 OR CAST(:natureza AS NUMBER) = 0
        OR P.NATUREZA_ESTABELECIMENTO = CAST(:natureza AS NUMBER))
   AND (NVL(P.ENQUADRAMENTO_ESTABELECIMENTO,0) = 0 OR CAST(:enquadramento AS NUMBER) = 0
        OR P.ENQUADRAMENTO_ESTABELECIMENTO = CAST(:enquadramento AS NUMBER))
   AND (NVL(P.ID_CLASSIFICACAO_FISCAL,0) = 0 OR CAST(:classificacao AS NUMBER) = 0
        OR P.ID_CLASSIFICACAO_FISCAL = CAST(:classificacao AS NUMBER))
   AND (NVL(P.CODIGO_NATUREZA_OPERACAO,0) = 0 OR CAST(:cfop AS NUMBER) = 0
        OR P.CODIGO_NATUREZA_OPERACAO = CAST(:cfop AS NUMBER))
   AND (NVL(P.CODIGO_SITUACAO_TRIBUTARIA,'0') = '0' OR CAST(:situacao AS VARCHAR2(3)) = '0'
        OR P.CODIGO_SITUACAO_TRIBUTARIA = CAST(:situacao AS VARCHAR2(3)))
UNION ALL
SELECT C.FORMA_CALCULO_DIFAL FORMA, 9 PRIORIDADE, 0 DESEMPATE
  FROM KORVA_MAT.MATERIAL M, KORVA_FIS.CLASSIFICACAO_FISCAL C
 WHERE C.ID_CLASSIFICACAO_FISCAL = M.ID_CLASSIFICACAO_FISCAL
   AND M.CODIGO_MATERIAL = :material
   AND NVL(C.POSSUI_EXCECAO_REGRA_DIFAL,0) = 1
UNION ALL
SELECT F.FORMA_CALCULO_DIFAL FORMA, 10 PRIORIDADE, 0 DESEMPATE
  FROM KORVA_MAT.FORNECEDOR F
 WHERE F.CODIGO_FORNECEDOR = :fornecedor
 ORDER BY 2, 3
