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
  NUMERO_DOCUMENTO            NUMBER(10),
  SERIE                       VARCHAR2(3),
  ESPECIE                     VARCHAR2(5) DEFAULT 'NFE',
  VALOR_TOTAL                 NUMBER(15,2),
  -- 1 outgoing, 0 incoming.
  TIPO_DOCUMENTO              NUMBER(1) DEFAULT 1,
  -- Where the note was made: "A" the invoice run of a load list, "FE" a cattle-purchase
  -- entry note, ...; SEQUENCIAL_NOTA is the key of that note in its own table.
  ORIGEM                      VARCHAR2(2),
  SEQUENCIAL_NOTA             NUMBER(10),
  ID_ENTIDADE_DEST            NUMBER(10),
  NOME_DEST                   VARCHAR2(100),
  ID_MODELO_DOCUMENTO_EFD     NUMBER(10),
  DATA_CRIACAO                DATE,
  DATA_EMISSAO                DATE,
  DATA_SAIDA_ENTRADA          DATE,
  USUARIO_CRIACAO             VARCHAR2(30),
  -- What the tax authority answered through the document manager.
  NUMERO_PROTOCOLO            VARCHAR2(20),
  DATA_AUTORIZACAO            DATE,
  NUMERO_PROTOCOLO_CANCELAMENTO VARCHAR2(20),
  DATA_CANCELAMENTO           DATE,
  CONSTRAINT PK_NOTA_FISCAL PRIMARY KEY (ID_NOTA_FISCAL)
);

-- What the document manager shows of a note: the issuer's CNPJ, and whether the note is
-- one to be shown at all (those of the Brazilian installations always are; the others
-- only when VISUALIZAR is 1).
CREATE VIEW KORVA_NFE.VW_NFE2 AS
SELECT N.ID_NOTA_FISCAL, KORVA.SO_NUMERO(E.CGC) CNPJ_EMIT, 1 VISUALIZAR
  FROM KORVA_NFE.NOTA_FISCAL N, KORVA_FIS.EMPRESA E
 WHERE E.CODIGO_EMPRESA = N.CODIGO_EMPRESA;

-- A company's connection to the document-manager server and its e-document settings.
CREATE TABLE KORVA_NFE.PARAMETROS (
  CODIGO_EMPRESA              NUMBER(10) NOT NULL,
  EDOC_HOST                   VARCHAR2(200),
  EDOC_PORTA                  NUMBER(6),
  EDOC_GRUPO                  VARCHAR2(60),
  EDOC_USUARIO                VARCHAR2(60),
  EDOC_SENHA                  VARCHAR2(60),
  EDOC_DELIMITADOR            VARCHAR2(1),
  EDOC_SERIE_SCAN             VARCHAR2(3),
  -- The contingency reasons offered, one a line.
  EDOC_MOTIVOS_CONTINGENCIA   VARCHAR2(4000),
  -- The server's printers, separated by ";"; the first is the server's default.
  IMPRESSORAS_EDOC            VARCHAR2(4000),
  VERSAO_CTE_MODAL            VARCHAR2(10),
  -- How many days before the certificate expires the window starts warning.
  QTD_DIAS_NOTIFICACAO        NUMBER(4) DEFAULT 50,
  ENVIAR_EMAIL_BOLETO         NUMBER(1) DEFAULT 0,
  ID_CSRT_RESP_TECNICO        NUMBER(10),
  ENVIA_HASH_RESP_TECNICO     NUMBER(1) DEFAULT 0,
  ATIVA_CONTROLE_EPEC         NUMBER(1) DEFAULT 0,
  -- Minutes between two runs of the EPEC control.
  CONTROLE_EPEC_INTERVALO     NUMBER(4) DEFAULT 0,
  CONSTRAINT PK_PARAMETROS_NFE PRIMARY KEY (CODIGO_EMPRESA)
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
  -- The unit the tax is reckoned in, when it differs from the unit sold.
  UNIDADE_TRIBUTAVEL          VARCHAR2(6),
  CONSTRAINT PK_ITEM_NOTA PRIMARY KEY (ID_ITEM_NOTA)
);
CREATE INDEX KORVA_NFE.IX_ITEM_NOTA_NOTA ON KORVA_NFE.ITEM_NOTA (ID_NOTA_FISCAL);
