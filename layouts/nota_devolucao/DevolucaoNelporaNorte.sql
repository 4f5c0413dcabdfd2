-- The statements of nelpora north's return form.

-- The ICMS credited on the return's entry note, one line per distinct nature, base, rate,
-- credit and the first 20 characters of its remarks.
-- @Q_CreditoIcmsNelporaNorte
SELECT DISTINCT CODIGO_NATUREZA_OPERACAO,
       BASE_CALCULO,
       ALIQUOTA,
       IMPOSTO_CREDITADO,
       SUBSTR(OBSERVACOES, 1, 20) OBSERVACAO
  FROM KORVA_MAT.TRIBUTACAO_ENTRADA
 WHERE SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada
   AND TIPO_IMPOSTO = 1
   AND CODIGO_TIPO_TRIBUTACAO = 3
 ORDER BY 1, 2
