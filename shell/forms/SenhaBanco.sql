-- The stored hash of a database user's password.
-- @SENHA_HASH
SELECT SENHA_HASH FROM KORVA.USUARIO_BANCO WHERE USERNAME = :USUARIO
