-- KORVA_PCP: production planning: the slaughter transfer orders that close load lists
-- by themselves.

CREATE TABLE KORVA_PCP.ORDEM_TRANSFERENCIA (
  ID_ORDEM_TRANSFERENCIA NUMBER(10) NOT NULL,
  CODIGO_EMPRESA         NUMBER(10),
  TRANSF_ROMANEIO        NUMBER(10),
  -- The order the transfer generated (read-only on the order form).
  TRANSF_SEQUENCIAL_PEDIDO NUMBER(10),
  DATA                   DATE,
  CONSTRAINT PK_ORDEM_TRANSFERENCIA PRIMARY KEY (ID_ORDEM_TRANSFERENCIA)
);
CREATE INDEX KORVA_PCP.IX_ORDEM_TRANSFERENCIA_ROM ON KORVA_PCP.ORDEM_TRANSFERENCIA (TRANSF_ROMANEIO);

-- The slaughter-map assessment of a day (SIGSIF) and the lots it counted; closed once
-- FECHAMENTO_DATA is set, SITUACAO 'A' while it is still being assessed.
CREATE TABLE KORVA_PCP.SIGSIF_APURACAO_ABATE (
  ID_SIGSIF_APURACAO_ABATE NUMBER(10) NOT NULL,
  DATA_ABATE               DATE,
  FECHAMENTO_DATA          DATE,
  SITUACAO                 VARCHAR2(1),
  CONSTRAINT PK_SIGSIF_APURACAO_ABATE PRIMARY KEY (ID_SIGSIF_APURACAO_ABATE)
);

CREATE TABLE KORVA_PCP.SIGSIF_APURACAO_ABATE_LOTE (
  ID_SIGSIF_APURACAO_ABATE_LOTE NUMBER(10) NOT NULL,
  ID_SIGSIF_APURACAO_ABATE      NUMBER(10) NOT NULL,
  ID_LOTE_ABATE                 NUMBER(10) NOT NULL,
  CONSTRAINT PK_SIGSIF_APURACAO_ABATE_LOTE PRIMARY KEY (ID_SIGSIF_APURACAO_ABATE_LOTE)
);

-- Pallets of finished goods ('C' closed, 'I' in stock) and where they stand.
CREATE TABLE KORVA_PCP.PALLET (
  ID_PALLET                NUMBER(10) NOT NULL,
  SITUACAO                 VARCHAR2(1),
  ID_ENDERECO_ALMOXARIFADO NUMBER(10),
  CONSTRAINT PK_PALLET PRIMARY KEY (ID_PALLET)
);

-- The boxes made (entry lots): product, pallet, the dates of the label, production and
-- validity, the quantity of the lot, and whether it was shipped or cancelled.
CREATE TABLE KORVA_PCP.LOTE_ENTRADA (
  ID_LOTE_ENTRADA          NUMBER(10) NOT NULL,
  NUMERO_CAIXA             VARCHAR2(20),
  SEQUENCIAL_PRODUTO       NUMBER(10),
  ID_PALLET                NUMBER(10),
  DATA_IMPRESSA            DATE,
  DATA_ETIQUETA            DATE,
  DATA_PRODUCAO            DATE,
  DATA_VALIDADE            DATE,
  EXPEDIDO                 NUMBER(1) DEFAULT 0,
  CANCELADO                NUMBER(1) DEFAULT 0,
  QUANTIDADE               NUMBER(15,3),
  PESO_LIQUIDO             NUMBER(15,3),
  -- The box's whole tare as weighed (0: worked out from the product's packaging).
  TARA_TOTAL               NUMBER(15,3),
  ID_ENDERECO_ALMOXARIFADO NUMBER(10),
  -- Load certificates: the order item's box the lot went out as, the plant's inspection
  -- number it was made under, the line that made it, and the document printed for it
  -- ('G' transit guide, 'C' certificate) with its number.
  ID_ITEM_PEDIDO_LOTE      NUMBER(10),
  CODIGO_SIF               VARCHAR2(10),
  ID_LINHA_PRODUCAO        NUMBER(10),
  TIPO_DOCUMENTO           VARCHAR2(1),
  NUMERO_DOCUMENTO         NUMBER(10),
  -- The slaughter registration of the animal the box was cut from.
  ID_ABATE                 NUMBER(10),
  -- Traceability: the production table the box was made under, the shipping pallet, the
  -- raw material's slaughter date and, for a batch received from another plant, its
  -- reception item.
  ID_TABELA_PCP            NUMBER(10),
  ID_PALLET_EXPEDICAO      NUMBER(10),
  DATA_ABATE               DATE,
  ID_ITEM_RECEPCAO_PRODUTO NUMBER(10),
  -- The production order item the batch was taken into.
  ID_ITEM_TABELA_PCP       NUMBER(10),
  CONSTRAINT PK_LOTE_ENTRADA PRIMARY KEY (ID_LOTE_ENTRADA)
);
CREATE INDEX KORVA_PCP.IX_LOTE_ENTRADA_PRODUTO ON KORVA_PCP.LOTE_ENTRADA (SEQUENCIAL_PRODUTO);
CREATE INDEX KORVA_PCP.IX_LOTE_ENTRADA_PALLET ON KORVA_PCP.LOTE_ENTRADA (ID_PALLET);
CREATE INDEX KORVA_PCP.IX_LOTE_ENTRADA_ITEM_LOTE ON KORVA_PCP.LOTE_ENTRADA (ID_ITEM_PEDIDO_LOTE);

-- The production lines and the inspection number (SIF) of the plant each stands in.
CREATE TABLE KORVA_PCP.LINHA_PRODUCAO (
  ID_LINHA_PRODUCAO NUMBER(10) NOT NULL,
  DESCRICAO         VARCHAR2(60),
  SIF               VARCHAR2(10),
  CONSTRAINT PK_LINHA_PRODUCAO PRIMARY KEY (ID_LINHA_PRODUCAO)
);

-- The plants of the label numbering: the last three characters of a box number name the
-- plant (CODIGO_PLANTA) that made it, and so its inspection number.
CREATE TABLE KORVA_PCP.PARAMETRO_NUMERO_ETIQUETA (
  CODIGO_PLANTA     VARCHAR2(3) NOT NULL,
  DESCRICAO         VARCHAR2(60),
  SIF               VARCHAR2(10),
  CONSTRAINT PK_PARAMETRO_NUMERO_ETIQUETA PRIMARY KEY (CODIGO_PLANTA)
);

-- A workstation's readers, per company: the cheque reader's type ('S' serial, 'L' one that
-- types into the edit) and its serial port settings (any not named keep the port's default).
CREATE TABLE KORVA_PCP.PARAMETRO_BALANCA (
  CODIGO_EMPRESA        NUMBER(10) NOT NULL,
  ESTACAO               VARCHAR2(60) NOT NULL,
  TIPO_LEITOR           VARCHAR2(1),
  PORTA_LEITOR          VARCHAR2(60),
  BITS_SEGUNDOS_LEITOR  NUMBER(10),
  BITS_DADOS_LEITOR     NUMBER(2),
  BITS_PARADA_LEITOR    NUMBER(3,1),
  PARIDADE_LEITOR       VARCHAR2(20),
  CONTROLE_FLUXO_LEITOR VARCHAR2(20),
  CONSTRAINT PK_PARAMETRO_BALANCA PRIMARY KEY (CODIGO_EMPRESA, ESTACAO)
);

-- Production tables (a day's cut of one product family), their production orders with the
-- raw material's slaughter date and plant, and the quarters weighed into them, each of a
-- slaughter registration and side (BANDA 1 or 2).
CREATE TABLE KORVA_PCP.FAMILIA (
  ID_FAMILIA NUMBER(10) NOT NULL,
  DESCRICAO  VARCHAR2(60),
  CONSTRAINT PK_FAMILIA PRIMARY KEY (ID_FAMILIA)
);

CREATE TABLE KORVA_PCP.TABELA_PCP (
  ID_TABELA_PCP NUMBER(10) NOT NULL,
  ID_FAMILIA    NUMBER(10),
  DATA          DATE,
  -- The company, when the table was made, and its kind ('C' a reclassification: stock of
  -- one product taken in as another).
  CODIGO_EMPRESA NUMBER(5),
  DATA_CRIACAO   DATE,
  OPERACAO       VARCHAR2(1),
  CONSTRAINT PK_TABELA_PCP PRIMARY KEY (ID_TABELA_PCP)
);

CREATE TABLE KORVA_PCP.ORDEM_PRODUCAO (
  ID_ORDEM_PRODUCAO NUMBER(10) NOT NULL,
  ID_TABELA_PCP     NUMBER(10) NOT NULL,
  DATA_ABATE        DATE,
  SIF               VARCHAR2(10),
  -- The product the order makes.
  SEQUENCIAL_PRODUTO NUMBER(10),
  CONSTRAINT PK_ORDEM_PRODUCAO PRIMARY KEY (ID_ORDEM_PRODUCAO)
);
CREATE INDEX KORVA_PCP.IX_ORDEM_PRODUCAO_TABELA ON KORVA_PCP.ORDEM_PRODUCAO (ID_TABELA_PCP);

-- The items of a production order: the products it makes, the batches taken into each
-- (KORVA_PCP.LOTE_ENTRADA.ID_ITEM_TABELA_PCP).
CREATE TABLE KORVA_PCP.ITEM_TABELA_PCP (
  ID_ITEM_TABELA_PCP NUMBER(10) NOT NULL,
  ID_ORDEM_PRODUCAO  NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO NUMBER(10),
  CONSTRAINT PK_ITEM_TABELA_PCP PRIMARY KEY (ID_ITEM_TABELA_PCP)
);
CREATE INDEX KORVA_PCP.IX_ITEM_TABELA_PCP_ORDEM ON KORVA_PCP.ITEM_TABELA_PCP (ID_ORDEM_PRODUCAO);

CREATE TABLE KORVA_PCP.QUARTEIO (
  ID_QUARTEIO       NUMBER(10) NOT NULL,
  ID_LOTE_ENTRADA   NUMBER(10) NOT NULL,
  ID_REGISTRO_ABATE NUMBER(10),
  BANDA             NUMBER(1),
  CONSTRAINT PK_QUARTEIO PRIMARY KEY (ID_QUARTEIO)
);
CREATE INDEX KORVA_PCP.IX_QUARTEIO_LOTE ON KORVA_PCP.QUARTEIO (ID_LOTE_ENTRADA);

-- Stock counts of a warehouse (SITUACAO 2 finished), the materials counted in each, and
-- whether the company dates its counts by the stock base day (1) or by the count's end (0).
CREATE TABLE KORVA_PCP.INVENTARIO (
  ID_INVENTARIO       NUMBER(10) NOT NULL,
  CODIGO_ALMOXARIFADO NUMBER(10),
  SITUACAO            NUMBER(1),
  DATA_BASE_ESTOQUE   DATE,
  DATA_FIM_CONTAGEM   DATE,
  CONSTRAINT PK_INVENTARIO PRIMARY KEY (ID_INVENTARIO)
);
CREATE TABLE KORVA_PCP.INVENTARIO_PRODUTO (
  ID_INVENTARIO   NUMBER(10) NOT NULL,
  CODIGO_MATERIAL NUMBER(10) NOT NULL,
  CONSTRAINT PK_INVENTARIO_PRODUTO PRIMARY KEY (ID_INVENTARIO, CODIGO_MATERIAL)
);
CREATE TABLE KORVA_PCP.PARAMETROS (
  CODIGO_EMPRESA                 NUMBER(10) NOT NULL,
  UTILIZA_DATA_BASE_INVENTARIO   NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_PARAMETROS_PCP PRIMARY KEY (CODIGO_EMPRESA)
);
