-- KORVA_RH, as the login confirmations' callers read it: the rights an employee may
-- hold to consent to an operation.

ALTER TABLE KORVA_RH.FUNCIONARIO ADD PERMITE_CLIENTE_DEV_ROMANEIO NUMBER;
ALTER TABLE KORVA_RH.FUNCIONARIO ADD ENCERRAR_ITEM_EXPEDICAO NUMBER;
ALTER TABLE KORVA_RH.FUNCIONARIO ADD LIBERAR_EXPEDICAO NUMBER;
-- The entity that holds an employee's e-mail addresses (the notification senders).
ALTER TABLE KORVA_RH.FUNCIONARIO ADD ID_ENTIDADE NUMBER(10);
