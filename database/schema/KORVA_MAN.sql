-- KORVA_MAN: industrial maintenance, as far as a purchase item's cost share names it: the
-- plant's objects kept as fixed assets and the service orders opened on them.

-- An object of the plant under maintenance; ID_BEM the fixed asset (KORVA_FIS.BEM) it is.
CREATE TABLE KORVA_MAN.OBJETO_INDUSTRIA (
  ID_OBJETO_INDUSTRIA NUMBER(10) NOT NULL,
  ID_BEM              NUMBER(10),
  DESCRICAO           VARCHAR2(100),
  CONSTRAINT PK_OBJETO_INDUSTRIA PRIMARY KEY (ID_OBJETO_INDUSTRIA)
);

-- A maintenance service order; open while DATA_ENCERRAMENTO is empty.
CREATE TABLE KORVA_MAN.ORDEM_SERVICO (
  SEQUENCIAL_ORDEM_SERVICO NUMBER(10) NOT NULL,
  DESCRICAO_ORDEM_SERVICO  VARCHAR2(255),
  DATA_ABERTURA            DATE,
  DATA_ENCERRAMENTO        DATE,
  CONSTRAINT PK_MAN_ORDEM_SERVICO PRIMARY KEY (SEQUENCIAL_ORDEM_SERVICO)
);
