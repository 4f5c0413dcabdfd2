-- Whether the company checks a hand-typed NF-e key at the tax authority before the invoice
-- is saved (a missing row or NULL: it does not).
-- @ConsultaChaveSefazAtiva
SELECT /*PRG #1754*/ NVL(P.CONSULTA_CHAVE_ACESSO_SEFAZ, 0) AS CONSULTA_CHAVE_ACESSO_SEFAZ
  FROM KORVA_MAT.NOTA_ENTRADA_PARAMETROS P
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA
