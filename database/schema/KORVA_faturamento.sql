-- KORVA, as company access is decided: the companies a database user may work in.
-- A user without rows here may work in every company.

CREATE TABLE KORVA.USUARIO_EMPRESA (
  USERNAME       VARCHAR2(30) NOT NULL,
  CODIGO_EMPRESA NUMBER(10) NOT NULL,
  CONSTRAINT PK_USUARIO_EMPRESA PRIMARY KEY (USERNAME, CODIGO_EMPRESA)
);
