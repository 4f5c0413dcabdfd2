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
  -- What the TX2 of the note is written from: the key's parts, purpose (1 normal,
  -- 2 complementary, 3 adjustment, 4 return), contingency, totals, transport, volumes.
  NATUREZA_OPERACAO           VARCHAR2(60),
  SENHA_CHAVE_ACESSO          VARCHAR2(8),
  DV_CHAVE_ACESSO             NUMBER(1),
  FINALIDADE_EMISSAO          NUMBER(1) DEFAULT 1,
  -- 'V' a return of value only (no goods go back).
  TIPO_DEVOLUCAO              VARCHAR2(1),
  DATA_CONTINGENCIA           DATE,
  JUSTIFICATIVA_CONTINGENCIA  VARCHAR2(256),
  -- The entry category of an entry note (KORVA_MAT.CATEGORIA_NOTA_ENTRADA).
  NUMERO_CATEGORIA_ENTRADA    NUMBER(10),
  -- The recipient as the note carries it.
  CPF_CNPJ_DEST               VARCHAR2(18),
  IE_DEST                     VARCHAR2(20),
  -- 1 taxpayer, 2 exempt, 9 not a taxpayer.
  INDICADOR_IE_DEST           NUMBER(1),
  CONSUMIDOR_FINAL            NUMBER(1) DEFAULT 0,
  SUFRAMA_DEST                VARCHAR2(20),
  ENDERECO_DEST               VARCHAR2(100),
  NUMERO_DEST                 VARCHAR2(10),
  BAIRRO_DEST                 VARCHAR2(60),
  CODIGO_MUNICIPIO_DEST       NUMBER(7),
  CIDADE_DEST                 VARCHAR2(60),
  UF_DEST                     VARCHAR2(2),
  CEP_DEST                    VARCHAR2(9),
  CODIGO_PAIS_DEST            NUMBER(4),
  PAIS_DEST                   VARCHAR2(60),
  FONE_DEST                   VARCHAR2(20),
  EMAIL_DEST                  VARCHAR2(200),
  VALOR_BASE_ICMS             NUMBER(15,2),
  VALOR_ICMS                  NUMBER(15,2),
  VALOR_FCP                   NUMBER(15,2),
  VALOR_ICMS_DESONERADO       NUMBER(15,2),
  VALOR_BASE_ICMS_ST          NUMBER(15,2),
  VALOR_ICMS_ST               NUMBER(15,2),
  VALOR_FCPST                 NUMBER(15,2),
  VALOR_FCPSTRET              NUMBER(15,2),
  VALOR_ICMS_INTER_UF_DESTINO NUMBER(15,2),
  VALOR_PRODUTOS              NUMBER(15,2),
  VALOR_FRETE                 NUMBER(15,2),
  VALOR_SEGURO                NUMBER(15,2),
  VALOR_DESCONTO              NUMBER(15,2),
  VALOR_II                    NUMBER(15,2),
  VALOR_IPI                   NUMBER(15,2),
  VALOR_PIS                   NUMBER(15,2),
  VALOR_COFINS                NUMBER(15,2),
  VALOR_OUTRAS_DESPESAS       NUMBER(15,2),
  VALOR_TOTAL_TRIBUTOS        NUMBER(15,2),
  -- 0 the sender's, 1 the recipient's, 9 no freight.
  MODALIDADE_FRETE            NUMBER(1) DEFAULT 9,
  CPF_CNPJ_TRANSP             VARCHAR2(18),
  NOME_TRANSP                 VARCHAR2(100),
  IE_TRANSP                   VARCHAR2(20),
  ENDERECO_TRANSP             VARCHAR2(100),
  CIDADE_TRANSP               VARCHAR2(60),
  UF_TRANSP                   VARCHAR2(2),
  PLACA_VEICULO               VARCHAR2(8),
  UF_VEICULO                  VARCHAR2(2),
  RNTC                        VARCHAR2(20),
  PLACA_REBOQUE               VARCHAR2(8),
  QUANTIDADE_VOLUMES          NUMBER(10),
  ESPECIE_VOLUMES             VARCHAR2(60),
  MARCA_VOLUMES               VARCHAR2(60),
  PESO_LIQUIDO                NUMBER(15,3),
  PESO_BRUTO                  NUMBER(15,3),
  NUMERO_LACRE                VARCHAR2(60),
  INFORMACOES_COMPLEMENTARES  VARCHAR2(4000),
  -- Where goods for export leave the country.
  UF_EMBARQUE                 VARCHAR2(2),
  LOCAL_EMBARQUE              VARCHAR2(60),
  -- The payment as the tax authority codes it (01 cash, 03 credit card, ...).
  FORMA_PGTO_SEFAZ            VARCHAR2(2),
  DESC_MEIO_PAGAMENTO_SEFAZ   VARCHAR2(60),
  -- The marketplace the sale went through, when it did (1).
  UTILIZA_INTERMEDIADOR       NUMBER(1),
  -- What was sent and what came back: the TX2 text, the authorised XML, the
  -- cancellation XML, who sent it, why it was cancelled.
  ARQUIVO_TX2                 CLOB,
  ARQUIVO_NFE                 CLOB,
  XML_CANCELAMENTO            CLOB,
  USUARIO_TRANSMISSAO         VARCHAR2(30),
  JUSTIFICATIVA_CANCELAMENTO  VARCHAR2(256),
  MOTIVO_CONTINGENCIA         VARCHAR2(256),
  CONSTRAINT PK_NOTA_FISCAL PRIMARY KEY (ID_NOTA_FISCAL)
);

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
  -- The NF-e layout version ('4.00'; one starting with '3' writes the older layout), the
  -- issuing program's version, and what the issuer's NF-e carries of it beyond the
  -- company's row: trade name, district, town code, tax regime (1 Simples Nacional).
  VERSAO_XML                  VARCHAR2(10) DEFAULT '4.00',
  VERSAO_PROCEDIMENTO         VARCHAR2(20),
  NOME_FANTASIA               VARCHAR2(100),
  BAIRRO                      VARCHAR2(60),
  CODIGO_MUNICIPIO            NUMBER(7),
  CODIGO_REGIME_TRIBUTARIO    NUMBER(1) DEFAULT 3,
  -- The software house answering for the NF-e.
  CNPJ_RESP_TECNICO           VARCHAR2(14),
  CONTATO_RESP_TECNICO        VARCHAR2(60),
  EMAIL_RESP_TECNICO          VARCHAR2(60),
  FONE_RESP_TECNICO           VARCHAR2(14),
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
  -- What the item's TX2 is written from: its place on the note, product, commercial and
  -- taxable units, values and taxes. TAG_ICMS is the origin digit and the two-digit CST
  -- ('020'), or a Simples Nacional code ('101').
  NUMERO_ITEM                 NUMBER(4),
  CODIGO_PRODUTO              VARCHAR2(20),
  DESCRICAO                   VARCHAR2(120),
  REFERENCIA_CLIENTE          VARCHAR2(60),
  EAN                         VARCHAR2(14),
  NCM                         VARCHAR2(8),
  CEST                        VARCHAR2(7),
  CODIGO_BENEFICIO            VARCHAR2(10),
  UNIDADE_COMERCIAL           VARCHAR2(6),
  QUANTIDADE_COMERCIAL        NUMBER(15,4),
  VALOR_UNITARIO              NUMBER(21,10),
  VALOR_TOTAL                 NUMBER(15,2),
  QUANTIDADE_TRIBUTAVEL       NUMBER(15,4),
  VALOR_UNITARIO_TRIBUTAVEL   NUMBER(21,10),
  VALOR_FRETE                 NUMBER(15,2),
  VALOR_SEGURO                NUMBER(15,2),
  VALOR_DESCONTO              NUMBER(15,2),
  VALOR_OUTRAS_DESPESAS       NUMBER(15,2),
  INFORMACOES_ADICIONAIS      VARCHAR2(500),
  TAG_ICMS                    VARCHAR2(3),
  MODALIDADE_BASE_ICMS        NUMBER(1),
  BASE_ICMS                   NUMBER(15,2),
  ALIQUOTA_ICMS               NUMBER(7,4),
  VALOR_ICMS                  NUMBER(15,2),
  ALIQUOTA_FCP                NUMBER(7,4),
  VALOR_FCP                   NUMBER(15,2),
  REDUCAO_BASE_ICMS           NUMBER(7,4),
  MODALIDADE_BASE_ICMS_ST     NUMBER(1),
  MARGEM_ST                   NUMBER(7,4),
  BASE_ICMS_ST                NUMBER(15,2),
  ALIQUOTA_ICMS_ST            NUMBER(7,4),
  VALOR_ICMS_ST               NUMBER(15,2),
  VALOR_ICMS_DESONERADO       NUMBER(15,2),
  MOTIVO_DESONERACAO          NUMBER(2),
  CST_IPI                     VARCHAR2(2),
  ENQUADRAMENTO_IPI           VARCHAR2(3),
  BASE_IPI                    NUMBER(15,2),
  ALIQUOTA_IPI                NUMBER(7,4),
  VALOR_IPI                   NUMBER(15,2),
  CST_PIS                     VARCHAR2(2),
  BASE_PIS                    NUMBER(15,2),
  ALIQUOTA_PIS                NUMBER(7,4),
  VALOR_PIS                   NUMBER(15,2),
  CST_COFINS                  VARCHAR2(2),
  BASE_COFINS                 NUMBER(15,2),
  ALIQUOTA_COFINS             NUMBER(7,4),
  VALOR_COFINS                NUMBER(15,2),
  VALOR_TOTAL_TRIBUTOS        NUMBER(15,2),
  -- The customer's order and its item, the drawback act and export register.
  PEDIDO_CLIENTE              VARCHAR2(30),
  ITEM_PEDIDO_CLIENTE         NUMBER(6),
  NUMERO_DRAWBACK             VARCHAR2(20),
  NUMERO_RE                   VARCHAR2(20),
  CONSTRAINT PK_ITEM_NOTA PRIMARY KEY (ID_ITEM_NOTA)
);
CREATE INDEX KORVA_NFE.IX_ITEM_NOTA_NOTA ON KORVA_NFE.ITEM_NOTA (ID_NOTA_FISCAL);

-- What the document manager shows of a note and what its TX2 is written from: the note,
-- its issuer (the company and its NF-e parameters) and whether the note is one to be shown
-- at all (those of the Brazilian installations always are; the others only when
-- VISUALIZAR is 1). Dates go as the layout writes them.
CREATE VIEW KORVA_NFE.VW_NFE2 AS
SELECT N.*, KORVA.SO_NUMERO(E.CGC) CNPJ_EMIT, 1 VISUALIZAR,
       NVL(N.MODELO, '55') MODELO_DOCUMENTO,
       TO_CHAR(N.DATA_EMISSAO, 'YYYY-MM-DD') || 'T' || TO_CHAR(N.DATA_EMISSAO, 'HH24:MI:SS') || '-03:00' DATA_EMISSAOH,
       TO_CHAR(N.DATA_SAIDA_ENTRADA, 'YYYY-MM-DD') || 'T' || TO_CHAR(N.DATA_SAIDA_ENTRADA, 'HH24:MI:SS') || '-03:00'
         DATA_SAIDA_ENTRADAH,
       E.RAZAO_SOCIAL NOME_EMIT, P.NOME_FANTASIA FANTASIA_EMIT, E.ENDERECO ENDERECO_EMIT, E.NUMERO NUMERO_EMIT,
       P.BAIRRO BAIRRO_EMIT, P.CODIGO_MUNICIPIO CODIGO_MUNICIPIO_EMIT, E.CIDADE CIDADE_EMIT, E.UF UF_EMIT,
       KORVA.SO_NUMERO(E.CEP) CEP_EMIT, E.FONE FONE_EMIT, KORVA.SO_NUMERO(E.INSCRICAO_ESTADUAL) IE_EMIT,
       E.TIPO_PESSOA TIPO_PESSOA_EMIT, P.CODIGO_REGIME_TRIBUTARIO CRT,
       P.CNPJ_RESP_TECNICO, P.CONTATO_RESP_TECNICO, P.EMAIL_RESP_TECNICO, P.FONE_RESP_TECNICO
  FROM KORVA_NFE.NOTA_FISCAL N, KORVA_FIS.EMPRESA E, KORVA_NFE.PARAMETROS P
 WHERE E.CODIGO_EMPRESA = N.CODIGO_EMPRESA
   AND P.CODIGO_EMPRESA(+) = N.CODIGO_EMPRESA;

-- What the items' TX2 is written from: the item and its note.
CREATE VIEW KORVA_NFE.VW_ITEM_NFE2 AS
SELECT I.*, N.CODIGO_EMPRESA, N.TIPO_DEVOLUCAO, N.ORIGEM, N.UF_DEST, N.INDICADOR_IE_DEST,
       (SELECT E.UF FROM KORVA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = N.CODIGO_EMPRESA) UF_EMIT
  FROM KORVA_NFE.ITEM_NOTA I, KORVA_NFE.NOTA_FISCAL N
 WHERE N.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL;

-- The instalments of a note's invoice.
CREATE TABLE KORVA_NFE.NOTA_FISCAL_PARCELA (
  ID_NOTA_FISCAL_PARCELA NUMBER(10) NOT NULL,
  ID_NOTA_FISCAL         NUMBER(10) NOT NULL,
  NUMERO_PARCELA         NUMBER(3),
  DATA_VENCIMENTO        DATE,
  VALOR_PARCELA          NUMBER(15,2),
  VALOR_DESCONTO         NUMBER(15,2),
  CONSTRAINT PK_NOTA_FISCAL_PARCELA PRIMARY KEY (ID_NOTA_FISCAL_PARCELA)
);
CREATE INDEX KORVA_NFE.IX_NOTA_FISCAL_PARCELA ON KORVA_NFE.NOTA_FISCAL_PARCELA (ID_NOTA_FISCAL);

-- A note's invoice, one row per instalment: the invoice's number (the note's), original,
-- discount and net values, and the instalment's own.
CREATE VIEW KORVA_NFE.VW_FATURA2 AS
SELECT P.ID_NOTA_FISCAL, N.NUMERO_DOCUMENTO NUMERO_FATURA, P.NUMERO_PARCELA, P.DATA_VENCIMENTO, P.VALOR_PARCELA,
       (SELECT SUM(X.VALOR_PARCELA) FROM KORVA_NFE.NOTA_FISCAL_PARCELA X
         WHERE X.ID_NOTA_FISCAL = P.ID_NOTA_FISCAL AND X.VALOR_PARCELA > 0) VALOR_ORIGINAL,
       (SELECT SUM(X.VALOR_DESCONTO) FROM KORVA_NFE.NOTA_FISCAL_PARCELA X
         WHERE X.ID_NOTA_FISCAL = P.ID_NOTA_FISCAL AND X.VALOR_PARCELA > 0) VALOR_DESCONTO,
       (SELECT SUM(X.VALOR_PARCELA - NVL(X.VALOR_DESCONTO, 0)) FROM KORVA_NFE.NOTA_FISCAL_PARCELA X
         WHERE X.ID_NOTA_FISCAL = P.ID_NOTA_FISCAL AND X.VALOR_PARCELA > 0) VALOR_LIQUIDO
  FROM KORVA_NFE.NOTA_FISCAL_PARCELA P, KORVA_NFE.NOTA_FISCAL N
 WHERE N.ID_NOTA_FISCAL = P.ID_NOTA_FISCAL;

-- The notes a return note gives back: one of ours (ID_NOTA_REFERENCIADA) or a paper note
-- of model 01 or a producer's (04) by its parts.
CREATE TABLE KORVA_NFE.NOTA_FISCAL_DEVOLUCAO (
  ID_NOTA_FISCAL_DEVOLUCAO NUMBER(10) NOT NULL,
  ID_NOTA_FISCAL           NUMBER(10) NOT NULL,
  ID_NOTA_REFERENCIADA     NUMBER(10),
  MODELO                   VARCHAR2(2),
  UF                       VARCHAR2(2),
  DATA_EMISSAO             DATE,
  CPF_CNPJ                 VARCHAR2(18),
  INSCRICAO_ESTADUAL       VARCHAR2(20),
  SERIE                    VARCHAR2(3),
  NUMERO                   NUMBER(10),
  CONSTRAINT PK_NOTA_FISCAL_DEVOLUCAO PRIMARY KEY (ID_NOTA_FISCAL_DEVOLUCAO)
);

-- Who else may download a note's XML.
CREATE TABLE KORVA_NFE.NOTA_FISCAL_AUTORIZA_XML (
  ID_NOTA_FISCAL_AUTORIZA_XML NUMBER(10) NOT NULL,
  ID_NOTA_FISCAL              NUMBER(10) NOT NULL,
  ID_ENTIDADE                 NUMBER(10) NOT NULL,
  CONSTRAINT PK_NOTA_FISCAL_AUTORIZA_XML PRIMARY KEY (ID_NOTA_FISCAL_AUTORIZA_XML)
);

-- The import declaration of an imported item and its additions.
CREATE TABLE KORVA_NFE.ITEM_NOTA_DI (
  ID_ITEM_NOTA_DI        NUMBER(10) NOT NULL,
  ID_ITEM_NOTA           NUMBER(10) NOT NULL,
  NUMERO_DI              VARCHAR2(15),
  DATA_DESEMBARACO       DATE,
  LOCAL_DESEMBARACO      VARCHAR2(60),
  UF_DESEMBARACO         VARCHAR2(2),
  -- 1 maritime, ...; the merchant-marine fee goes only with maritime transport.
  VIA_TRANSPORTE         NUMBER(2),
  VALOR_AFRMM            NUMBER(15,2),
  -- 1 on its own account, 2 on another's, 3 by order.
  TIPO_INTERMEDIO        NUMBER(1),
  CNPJ_INTERMEDIARIO     VARCHAR2(14),
  UF_INTERMEDIARIO       VARCHAR2(2),
  ID_ENTIDADE_EXPORTADOR NUMBER(10),
  CONSTRAINT PK_ITEM_NOTA_DI PRIMARY KEY (ID_ITEM_NOTA_DI)
);

CREATE TABLE KORVA_NFE.ITEM_NOTA_DI_ADICAO (
  ID_ITEM_NOTA_DI_ADICAO NUMBER(10) NOT NULL,
  ID_ITEM_NOTA_DI        NUMBER(10) NOT NULL,
  NUMERO_ADICAO          NUMBER(3),
  CODIGO_FABRICANTE      VARCHAR2(60),
  VALOR_DESCONTO         NUMBER(15,2),
  NUMERO_DRAWBACK        VARCHAR2(20),
  CONSTRAINT PK_ITEM_NOTA_DI_ADICAO PRIMARY KEY (ID_ITEM_NOTA_DI_ADICAO)
);

-- The notes received for indirect export that an exported item goes out under.
CREATE TABLE KORVA_NFE.ITEM_NOTA_EXPORTACAO (
  ID_ITEM_NOTA_EXPORTACAO NUMBER(10) NOT NULL,
  ID_ITEM_NOTA            NUMBER(10) NOT NULL,
  NUMERO_RE               VARCHAR2(20),
  CHAVE_NFE_RECEBIDA      VARCHAR2(44),
  QUANTIDADE_EXPORTADA    NUMBER(15,4),
  CONSTRAINT PK_ITEM_NOTA_EXPORTACAO PRIMARY KEY (ID_ITEM_NOTA_EXPORTACAO)
);

-- The numbers of the NF-e lots sent to the document manager.
CREATE SEQUENCE KORVA_NFE.SQ_NUMERO_LOTE START WITH 1 INCREMENT BY 1;
