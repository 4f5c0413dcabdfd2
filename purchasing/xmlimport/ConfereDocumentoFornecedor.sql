-- The checks of a supplier document before its import: the company's own CNPJ, and an
-- invoice of the company already entered with the same access key.
-- @Q_CnpjEmpresa
SELECT E.CGC FROM KORVA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA

-- @Q_ConsultaNota
SELECT N.NOTA_ENTRADA, N.DATA_ENTRADA
  FROM KORVA_MAT.NOTA_ENTRADA N
 WHERE N.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND N.CHAVE_ACESSO_NFE = :CHAVE_ACESSO
 ORDER BY N.SEQUENCIAL_NOTA_ENTRADA
