-- The lookup searches in its caller's statement; this one is what Exemplo shows.
-- @EXEMPLO
SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA
