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
