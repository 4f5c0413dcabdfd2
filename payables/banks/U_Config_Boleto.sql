-- The field editor: the columns of the payment-modality record, the only names a layout may
-- fill (read from the table itself, which both engines answer alike).
-- @ColunasModalidade
SELECT /*PRG# 3496*/ * FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE 1 = 0
