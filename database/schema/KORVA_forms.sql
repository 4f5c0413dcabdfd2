-- KORVA, as the login confirmations read it: the database users and their salted
-- password hashes ("pbkdf2-sha256$iterations$salt$hash", hex), never the password.

CREATE TABLE KORVA.USUARIO_BANCO (
  USERNAME   VARCHAR2(30) NOT NULL,
  SENHA_HASH VARCHAR2(200) NOT NULL,
  CONSTRAINT PK_USUARIO_BANCO PRIMARY KEY (USERNAME)
);
