-- The destination company typed on the form.
-- @BuscaEmpresa
SELECT CODIGO_EMPRESA, RAZAO_SOCIAL
  FROM KORVA_FIS.EMPRESA
 WHERE CODIGO_EMPRESA = :CodEmpresa

-- The companies the destination is searched among.
-- @PesquisaEmpresa
SELECT CODIGO_EMPRESA "Código Empresa", RAZAO_SOCIAL "Razão Social" FROM KORVA_FIS.EMPRESA
