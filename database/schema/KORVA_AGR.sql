-- Agribusiness: the customers' rural properties, where goods are delivered.
CREATE TABLE KORVA_AGR.PROPRIEDADE_RURAL (
  ID_PROPRIEDADE_RURAL NUMBER(10) NOT NULL,
  CODIGO_CLIENTE       NUMBER(10),
  NOME                 VARCHAR2(100),
  ENDERECO             VARCHAR2(100),
  NUMERO               VARCHAR2(10),
  CEP                  VARCHAR2(9),
  CIDADE               VARCHAR2(60),
  UF                   VARCHAR2(2),
  -- The itinerary to the property.
  COMPLEMENTO          VARCHAR2(200),
  -- The property's state registration, country and phone (the NF-e's recipient of an AGRI company).
  INSCRICAO_ESTADUAL   VARCHAR2(20),
  CODIGO_PAIS          NUMBER(4),
  FONE                 VARCHAR2(20),
  -- The district, the producer's registration and CNPJ the incoming-note layouts print for it.
  BAIRRO               VARCHAR2(60),
  INSCRICAO_PRODUTOR   VARCHAR2(20),
  CNPJ                 VARCHAR2(18),
  -- The owner as the cooperative register keeps him: the entity his customer rows share.
  ID_ENTIDADE          NUMBER(10),
  -- The farm's land-tax number (NIRF) and rural environmental register (CAR), which the
  -- traceability export names.
  NIRF                 VARCHAR2(20),
  NUMERO_CAR           VARCHAR2(60),
  CONSTRAINT PK_PROPRIEDADE_RURAL PRIMARY KEY (ID_PROPRIEDADE_RURAL)
);

-- Agronomic prescriptions (receituários): the agronomists who sign them, with their
-- professional registration (CREA), endorsement and address.
CREATE TABLE KORVA_AGR.AGRONOMO (
  ID_AGRONOMO NUMBER(10) NOT NULL,
  NOME        VARCHAR2(100),
  CPF         VARCHAR2(14),
  CREA        VARCHAR2(20),
  VISTO       VARCHAR2(20),
  ENDERECO    VARCHAR2(100),
  BAIRRO      VARCHAR2(60),
  CIDADE      VARCHAR2(60),
  UF          VARCHAR2(2),
  CONSTRAINT PK_AGRONOMO PRIMARY KEY (ID_AGRONOMO)
);

-- An agronomist's technical-responsibility records (ART); only an open one (ENCERRADO 0)
-- signs new prescriptions, which are numbered within it.
CREATE TABLE KORVA_AGR.AGRONOMO_ART (
  ID_AGRONOMO_ART NUMBER(10) NOT NULL,
  ID_AGRONOMO     NUMBER(10) NOT NULL,
  NUMERO_ART      NUMBER(15),
  ENCERRADO       NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_AGRONOMO_ART PRIMARY KEY (ID_AGRONOMO_ART)
);

CREATE TABLE KORVA_AGR.CULTURA (
  ID_CULTURA NUMBER(10) NOT NULL,
  DESCRICAO  VARCHAR2(60),
  CONSTRAINT PK_CULTURA PRIMARY KEY (ID_CULTURA)
);

-- The pests a prescription treats (its diagnosis is the common name).
CREATE TABLE KORVA_AGR.PRAGA (
  ID_PRAGA         NUMBER(10) NOT NULL,
  NOME_COMUM       VARCHAR2(100),
  NOME_CIENTIFICO  VARCHAR2(100),
  CONSTRAINT PK_PRAGA PRIMARY KEY (ID_PRAGA)
);

CREATE TABLE KORVA_AGR.MODALIDADE_APLICACAO (
  ID_MODALIDADE_APLICACAO NUMBER(10) NOT NULL,
  DESCRICAO               VARCHAR2(60),
  CONSTRAINT PK_MODALIDADE_APLICACAO PRIMARY KEY (ID_MODALIDADE_APLICACAO)
);

-- What a product (of box quantity 1, in its material's unit) is prescribed for on one
-- crop against one pest: the dose per area unit (KORVA_MAT.UNIDADE_MEDIDA), the number
-- of applications and the texts the prescription prints.
CREATE TABLE KORVA_AGR.RECEITUARIO (
  ID_RECEITUARIO          NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO      NUMBER(10) NOT NULL,
  ID_CULTURA              NUMBER(10) NOT NULL,
  ID_PRAGA                NUMBER(10),
  ID_MODALIDADE_APLICACAO NUMBER(10),
  DOSE                    NUMBER(15,4),
  UNIDADE_DOSE            VARCHAR2(6),
  UNIDADE_MEDIDA_AREA     VARCHAR2(3),
  NUMERO_APLICACAO        NUMBER(3),
  FORMULACAO              VARCHAR2(100),
  CONCENTRACAO            VARCHAR2(100),
  EPOCA_APLICACAO         VARCHAR2(100),
  INTERVALO_SEGURANCA     VARCHAR2(60),
  MANEJO                  VARCHAR2(4000),
  RECOMENDACAO            VARCHAR2(4000),
  CONSTRAINT PK_RECEITUARIO PRIMARY KEY (ID_RECEITUARIO)
);

-- A prescription issued for an invoiced item, signed under an agronomist's ART with the
-- ART's next number.
CREATE TABLE KORVA_AGR.EMISSAO_RECEITUARIO (
  ID_EMISSAO_RECEITUARIO NUMBER(10) NOT NULL,
  ID_RECEITUARIO         NUMBER(10) NOT NULL,
  ID_ITEM_SAIDA_PRODUTO  NUMBER(10) NOT NULL,
  ID_AGRONOMO_ART        NUMBER(10) NOT NULL,
  NUMERO_RECEITA         NUMBER(10),
  DATA_EMISSAO           DATE,
  CONSTRAINT PK_EMISSAO_RECEITUARIO PRIMARY KEY (ID_EMISSAO_RECEITUARIO)
);
CREATE INDEX KORVA_AGR.IX_EMISSAO_RECEITUARIO_ITEM ON KORVA_AGR.EMISSAO_RECEITUARIO (ID_ITEM_SAIDA_PRODUTO);
CREATE SEQUENCE KORVA_AGR.SQ_EMISSAO_RECEITUARIO START WITH 1 INCREMENT BY 1;
