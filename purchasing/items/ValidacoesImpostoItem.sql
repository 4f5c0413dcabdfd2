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
