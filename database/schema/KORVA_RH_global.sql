-- KORVA_RH, as the global library reads it: the database user of an employee and
-- whether they may issue CT-e.

ALTER TABLE KORVA_RH.FUNCIONARIO ADD USERNAME VARCHAR2;
ALTER TABLE KORVA_RH.FUNCIONARIO ADD CTE_PERMITIR_FATURAR NUMBER;
