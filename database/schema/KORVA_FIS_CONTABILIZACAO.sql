-- KORVA_FIS: what the online accounting posting could not post. Filled and emptied
-- by KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL while the error window lists them.

CREATE TABLE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO (
  CODIGO_EMPRESA  NUMBER(10),
  DATA            DATE,
  CHAVE           VARCHAR2(100),
  ESPECIE         VARCHAR2(30),
  DOCUMENTO       VARCHAR2(60),
  DESCRICAO_ERRO  CLOB
);
