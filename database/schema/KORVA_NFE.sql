-- KORVA_NFE: electronic fiscal documents, with what the trip monitoring has received
-- of each fiscal note and of its items.

CREATE TABLE KORVA_NFE.NOTA_FISCAL (
  ID_NOTA_FISCAL              NUMBER(10) NOT NULL,
  CHAVE_ACESSO                VARCHAR2(44),
  SITUACAO                    VARCHAR2(1),
  FORMA_EMISSAO               NUMBER(2) DEFAULT 1,
  MODELO                      VARCHAR2(2) DEFAULT '55',
  ID_INTEGRACAO_MONITORAMENTO NUMBER(10),
  CODIGO_EMPRESA              NUMBER(10),
  NUMERO                      NUMBER(10),
  SERIE                       VARCHAR2(3),
  VALOR_TOTAL                 NUMBER(15,2),
  CONSTRAINT PK_NOTA_FISCAL PRIMARY KEY (ID_NOTA_FISCAL)
);

CREATE TABLE KORVA_NFE.ITEM_NOTA (
  ID_ITEM_NOTA                NUMBER(10) NOT NULL,
  ID_NOTA_FISCAL              NUMBER(10) NOT NULL,
  ID_INTEGRACAO_MONITORAMENTO NUMBER(10),
  -- The item's nature of operation, material, quantity and unit.
  CFOP                        NUMBER(10),
  CODIGO_MATERIAL             NUMBER(10),
  QUANTIDADE                  NUMBER(15,3),
  UNIDADE_MEDIDA              VARCHAR2(6),
  CONSTRAINT PK_ITEM_NOTA PRIMARY KEY (ID_ITEM_NOTA)
);
CREATE INDEX KORVA_NFE.IX_ITEM_NOTA_NOTA ON KORVA_NFE.ITEM_NOTA (ID_NOTA_FISCAL);
