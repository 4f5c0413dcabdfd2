-- The social-security retention of a purchase item: its tax type (an entry type with the
-- REINF retention, of every category or of the invoice's), the supplier's CPRB and the
-- REINF service classification.
-- The tax types the item may take, by code and name: the search and the check of a typed one.
-- @PesquisaTipoImposto
SELECT T.CODIGO_TIPO_IMPOSTO "Código", T.DESCRICAO "Nome"
  FROM KORVA_FIS.TIPO_IMPOSTO T
 WHERE T.ENTRADA = 1
   AND T.REINF_RETENCAO_PREVIDENCIARIA = 1
   AND (NVL(T.PERMITIR_TODAS_CATEGORIAS, 1) = 1
        OR (NVL(T.PERMITIR_TODAS_CATEGORIAS, 1) = 0
            AND EXISTS (SELECT 1 FROM KORVA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA C
                         WHERE C.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO
                           AND C.SEQUENCIAL_CATEGORIA_ENTRADA = :categoria)))
 ORDER BY T.CODIGO_TIPO_IMPOSTO

-- A tax type's name and REINF rates.
-- @Q_TipoImposto
SELECT /*PRG #1757*/ T.DESCRICAO, T.REINF_ALIQUOTA_PRINCIPAL, T.REINF_ALIQUOTA_CPRB, T.REINF_ALIQUOTA_15_ANOS,
       T.REINF_ALIQUOTA_20_ANOS, T.REINF_ALIQUOTA_25_ANOS, NVL(T.PERMITIR_ALIQUOTAS_DIVERSAS, 0) PERMITIR_ALIQUOTAS_DIVERSAS
  FROM KORVA_FIS.TIPO_IMPOSTO T
 WHERE T.CODIGO_TIPO_IMPOSTO = :codigo

-- 1 when the supplier contributes on its gross revenue.
-- @Q_FornecedorCPRB
SELECT /*PRG #1757*/ NVL(F.PREVIDENCIA_SOBRE_RECEITA_BRU, 0) CPRB
  FROM KORVA_MAT.FORNECEDOR F
 WHERE F.CODIGO_FORNECEDOR = :fornecedor

-- @Q_TipoServico
SELECT /*PRG #1757*/ S.DESCRICAO
  FROM KORVA_FIS.V_REINF_CLASSIFICACAO_SERVICOS S
 WHERE S.CODIGO = :codigo

-- @PesquisaTipoServico
SELECT S.CODIGO "Código", S.DESCRICAO "Descrição"
  FROM KORVA_FIS.V_REINF_CLASSIFICACAO_SERVICOS S
 ORDER BY S.CODIGO
