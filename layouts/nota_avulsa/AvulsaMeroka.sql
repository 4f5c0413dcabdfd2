-- The statements of meroka's standalone invoice.

-- What the company prints: the exit mark (1 or 3) and the IPI columns (1); the freight as
-- a transport service (a base rate and 1).
-- @Q_ParametrosMeroka
SELECT NVL(P.IMPRIME_TIPO_NOTA, 0) IMPRIME_TIPO_NOTA, NVL(P.IMPRIME_IPI_NOTA, 0) IMPRIME_IPI_NOTA,
       NVL(P.PERCENTUAL_BASE, 0) PERCENTUAL_BASE, NVL(P.IMPRIME_FRETE_NOTA, 0) IMPRIME_FRETE_NOTA
  FROM KORVA_VEN.PARAMETROS P
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA

-- The ICMS base of a company-6 invoice whose ICMS is above zero (no row otherwise).
-- @Q_BaseIcmsMeroka
SELECT X.BASE_CALCULO
  FROM (SELECT SUM(T.BASE_CALCULO) BASE_CALCULO, SUM(T.IMPOSTO_DEBITADO) IMPOSTO_DEBITADO
          FROM KORVA_MAT.NOTA_SAIDA N
          JOIN KORVA_FIS.TRIBUTACAO_SAIDA T ON T.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA
         WHERE T.TIPO_IMPOSTO = 1
           AND N.CODIGO_EMPRESA = 6
           AND N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida) X
 WHERE X.IMPOSTO_DEBITADO > 0

-- Recording a printed invoice under the number it printed with.
-- @GravaNotaMeroka
UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'I', NOTA_SAIDA = :nota
 WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida
