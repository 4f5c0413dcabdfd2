-- KORVA_GER: shared registers of the finance side: the accounts (empenhos) titles are
-- booked to, their groups, and the cost objects.

-- Groups of accounts; TIPO 'R' revenue, 'I' non-operating, others for expenses.
CREATE TABLE KORVA_GER.GRUPO_EMPENHO (
  CODIGO_GRUPO_EMPENHO NUMBER(10) NOT NULL,
  DESCRICAO            VARCHAR2(100),
  TIPO                 VARCHAR2(1),
  CONSTRAINT PK_GRUPO_EMPENHO PRIMARY KEY (CODIGO_GRUPO_EMPENHO)
);

-- An account a title is booked to; the finance module sees only the financial ones.
CREATE TABLE KORVA_GER.EMPENHO (
  CODIGO_EMPENHO          NUMBER(10) NOT NULL,
  DESCRICAO               VARCHAR2(100),
  CODIGO_GRUPO_EMPENHO    NUMBER(10),
  ATIVO                   NUMBER(1) DEFAULT 1,
  TIPO_EMPENHO_FINANCEIRO NUMBER(1) DEFAULT 1,
  CONSTRAINT PK_EMPENHO PRIMARY KEY (CODIGO_EMPENHO)
);

CREATE TABLE KORVA_GER.OBJETO_CUSTO (
  CODIGO_OBJETO_CUSTO NUMBER(10) NOT NULL,
  DESCRICAO           VARCHAR2(100),
  ATIVO               NUMBER(1) DEFAULT 1,
  CONSTRAINT PK_OBJETO_CUSTO PRIMARY KEY (CODIGO_OBJETO_CUSTO)
);
