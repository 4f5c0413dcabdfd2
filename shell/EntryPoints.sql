-- The boleto printing routine a bank names.
-- @RotinaBoletoDoBanco
SELECT PROCEDURE_IMPRIME_BOLETO FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :BANCO
