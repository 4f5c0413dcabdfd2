-- The item form's DIFAL and relieved-ICMS look-ups: the company's parameters, its ICMS
-- benefits and the entry category's adjustment codes.
-- 1 when the company ticks "DIF (+)" by itself on an item with a differential rate.
-- @Q_MarcaAutoDifal
SELECT /*PRG #1757*/ NVL(P.MARCAR_AUTO_NOTA_ENTRADA_DIFAL, 0) MARCAR
  FROM KORVA_MAT.PARAMETRO_MATERIAIS P
 WHERE P.CODIGO_EMPRESA = :empresa

-- The company's benefit for an ICMS situation.
-- @Q_BeneficioICMS
SELECT /*PRG #1757*/ B.CODIGO_BENEFICIO
  FROM KORVA_FIS.EMPRESA_BENEFICIO_ICMS B
 WHERE B.CODIGO_EMPRESA = :empresa
   AND B.CODIGO_SITUACAO_TRIBUTARIA = :situacao

-- The relieved-ICMS adjustment code of the entry category in the company's state; the first
-- one registered when there are several.
-- @Q_AjusteDesoneracao
SELECT /*PRG #1757*/ A.CODIGO_AJUSTE
  FROM KORVA_MAT.CATEGORIA_AJUSTES_EFD A
 WHERE A.UF = :uf
   AND A.FINALIDADE = 'ID'
   AND A.SEQUENCIAL_CATEGORIA_ENTRADA = :categoria
 ORDER BY A.ID_CATEGORIA_AJUSTES_EFD

-- 1 when the company relieves ICMS only under a registered benefit.
-- @Q_ExigeBeneficio
SELECT /*PRG #1757*/ NVL(E.EXIGE_BENEFICIO_FISCAL_ICMS, 0) EXIGE
  FROM KORVA_FIS.EMPRESA E
 WHERE E.CODIGO_EMPRESA = :empresa
