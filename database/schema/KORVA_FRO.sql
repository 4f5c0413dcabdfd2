-- KORVA_FRO: the fleet (vehicles and other equipment).

CREATE TABLE KORVA_FRO.EQUIPAMENTO (
  CODIGO_EQUIPAMENTO NUMBER(10) NOT NULL,
  DESCRICAO          VARCHAR2(100),
  PLACA              VARCHAR2(8),
  UF_PLACA           VARCHAR2(2),
  CAPACIDADE_CARGA   NUMBER(15,3),
  ATIVO_INATIVO      VARCHAR2(1) DEFAULT 'A',
  CODIGO_TIPO        NUMBER(10),
  NUMERO_PLACA       VARCHAR2(8),
  PLACA_CARRETA      VARCHAR2(8),
  -- 'P' own fleet, anything else a third party's.
  CONDICAO_EQUIPAMENTO VARCHAR2(1),
  -- The wheel type as the CT-e codes it (00 to 05), and the vehicle's code at the
  -- trip-monitoring provider.
  TIPO_RODADO            VARCHAR2(2),
  ID_INTEGRACAO_TRAFEGUS NUMBER(10),
  -- Its owner (the carrier or cooperative it runs for) and its id at Ravex.
  CODIGO_PROPRIETARIO    NUMBER(10),
  ID_INTEGRACAO_RAVEX    NUMBER(10),
  -- The fleet's own number of the vehicle and its tare in kg (the route planner's vehicle).
  NUMERO_FROTA           VARCHAR2(20),
  TARA                   NUMBER(15,3),
  -- The body type as the CT-e codes it (01 to 05), and its RNTRC and RENAVAM.
  TIPO_CARROCERIA        VARCHAR2(2),
  RNTRC                  VARCHAR2(20),
  RENAVAM                VARCHAR2(20),
  -- The vehicle's brand as the freight bills print it.
  MARCA                  VARCHAR2(30),
  -- The fixed asset (KORVA_FIS.BEM) the equipment is.
  ID_BEM                 NUMBER(10),
  CONSTRAINT PK_EQUIPAMENTO PRIMARY KEY (CODIGO_EQUIPAMENTO)
);

-- The fleet's service orders on its equipment; open while DATA_ENCERRAMENTO is empty.
CREATE TABLE KORVA_FRO.ORDEM_SERVICO (
  NUMERO_ORDEM_SERVICO NUMBER(10) NOT NULL,
  CODIGO_EQUIPAMENTO   NUMBER(10),
  DATA_ABERTURA        DATE,
  DATA_ENCERRAMENTO    DATE,
  CONSTRAINT PK_FRO_ORDEM_SERVICO PRIMARY KEY (NUMERO_ORDEM_SERVICO)
);

-- Fleet types; a type's truck-scale tolerances replace the company's when both are set.
CREATE TABLE KORVA_FRO.TIPO_FROTA (
  CODIGO_TIPO                NUMBER(10) NOT NULL,
  DESCRICAO                  VARCHAR2(100),
  PESO_MINIMO_FROTA_BALANCAO NUMBER(15,3),
  PESO_MAXIMO_FROTA_BALANCAO NUMBER(15,3),
  -- The load a vehicle of the type carries, in kg.
  CAPACIDADE_KG              NUMBER(15,3),
  -- And its volume in cubic metres.
  CAPACIDADE_M3              NUMBER(15,3),
  ID_INTEGRACAO_RAVEX        NUMBER(10),
  CONSTRAINT PK_TIPO_FROTA PRIMARY KEY (CODIGO_TIPO)
);

-- Who owns a vehicle of the fleet, and its id at Ravex (the trip's carrier and cooperative).
CREATE TABLE KORVA_FRO.PROPRIETARIO (
  CODIGO_PROPRIETARIO NUMBER(10) NOT NULL,
  NOME                VARCHAR2(100),
  CNPJ_CPF            VARCHAR2(18),
  ID_INTEGRACAO_RAVEX NUMBER(10),
  CONSTRAINT PK_PROPRIETARIO PRIMARY KEY (CODIGO_PROPRIETARIO)
);

-- The fleet's settings of a company: the material group and family that are fuel (their
-- distribution shares ask the quantity and the odometer).
CREATE TABLE KORVA_FRO.PARAMETRO_EMPRESA (
  CODIGO_EMPRESA             NUMBER(10) NOT NULL,
  CODIGO_GRUPO_COMBUSTIVEL   NUMBER(10),
  CODIGO_FAMILIA_COMBUSTIVEL NUMBER(10),
  CONSTRAINT PK_PARAMETRO_EMPRESA_FRO PRIMARY KEY (CODIGO_EMPRESA)
);
