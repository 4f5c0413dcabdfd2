-- The key lists the integrations fill for their own statements (KORVA.CLAUSULA_IN).

-- @EsvaziaChave
DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = :CHAVE

-- @InsereChave
INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (:CHAVE, :NUMERO)
