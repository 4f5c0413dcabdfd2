-- The company's billing date, for a guide without a typed issue date. The company is
-- bound, never written into the statement.
-- @DataFaturamento
SELECT Korva_ven.pkg_nota_saida.data_faturamento(:CODIGO_EMPRESA) Data_Faturamento
  FROM dual
