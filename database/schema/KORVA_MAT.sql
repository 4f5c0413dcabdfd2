-- KORVA_MAT: materials and fiscal documents: natures of operation, purchase and
-- outgoing invoices, returns of outgoing invoices, suppliers, products, and the
-- configured outside integrations.

CREATE TABLE KORVA_MAT.NATUREZA_OPERACAO (
  CODIGO_NATUREZA_OPERACAO NUMBER(10) NOT NULL,
  DESCRICAO                VARCHAR2(100),
  TIPO_NATUREZA            VARCHAR2(2),
  OPERACAO_ST_DIEF         VARCHAR2(10),
  OPERACAO_ST_DIEF_SEM     VARCHAR2(10),
  -- Name, direction (E in, S out) and whether it sends goods to form an export lot.
  NOME                     VARCHAR2(100),
  OPERACAO                 VARCHAR2(1),
  REMESSA_FORMACAO_LOTE    NUMBER(1),
  -- The IPI situation an entry of this nature takes unless the clerk says otherwise.
  CST_PADRAO_IPI           VARCHAR2(3),
  CONSTRAINT PK_NATUREZA_OPERACAO PRIMARY KEY (CODIGO_NATUREZA_OPERACAO)
);

-- Purchase invoices (also a load list's return entry note).
CREATE TABLE KORVA_MAT.NOTA_ENTRADA (
  SEQUENCIAL_NOTA_ENTRADA NUMBER(10) NOT NULL,
  CODIGO_EMPRESA          NUMBER(10),
  TOTAL_PRODUTOS          NUMBER(15,2),
  VALOR_SERVICO           NUMBER(15,2),
  DESCONTO_NOTA           NUMBER(15,2),
  DESPESAS_ACESSORIAS     NUMBER(15,2),
  CODIGO_INDICE           NUMBER(4),
  NOTA_ENTRADA            NUMBER(10),
  DATA_EMISSAO            DATE,
  CODIGO_FORNECEDOR       NUMBER(10),
  -- A note the company issues itself: series, entry day, the supplier's or customer's entity, entry category, totals, transport and remarks.
  SERIE                   VARCHAR2(3),
  DATA_ENTRADA            DATE,
  ID_ENTIDADE             NUMBER(10),
  SEQUENCIAL_CATEGORIA_ENTRADA NUMBER(10),
  DESCONTOS               NUMBER(15,2),
  FRETE                   NUMBER(15,2),
  VALOR_TOTAL             NUMBER(15,2),
  SEQUENCIAL_TRANSPORTADORA NUMBER(10),
  PLACA_VEICULO           VARCHAR2(10),
  UF_PLACA                VARCHAR2(2),
  ESPECIE_VOLUMES         VARCHAR2(30),
  PESO_LIQUIDO            NUMBER(15,3),
  PESO_BRUTO              NUMBER(15,3),
  OBSERVACOES             VARCHAR2(2000),
  OBSERVACOES_ADICIONAIS  VARCHAR2(2000),
  TIPO_FRETE              VARCHAR2(1),
  -- The NF-e of the note (KORVA_NFE.NOTA_FISCAL).
  ID_NOTA_FISCAL          NUMBER(10),
  -- The CT-e freight letter the note pays the subcontracted carrier for.
  SEQUENCIAL_CARTA_FRETE  NUMBER(10),
  -- A return note's credit voucher was already spent (1).
  VOUCHER_UTILIZADO       NUMBER(1) DEFAULT 0,
  -- 'F' closed, 'C' cancelled; the customer of a return or claim note, its species.
  SITUACAO                VARCHAR2(1),
  CODIGO_CLIENTE          NUMBER(10),
  ESPECIE                 VARCHAR2(5),
  -- The purchase-invoice entry's header: origin ('M' typed, 'D' own return, 'R', 'A'), checked
  -- flag, divergence write-off, cost references, the invoice it complements, access key,
  -- reception, transport, model, stamp, contract, energy, freight towns and import marks.
  NOTA_SAIDA                   NUMBER(10),
  ORIGEM                       VARCHAR2(1),
  CONFERIDA                    VARCHAR2(1),
  VALOR_IPI                    NUMBER(15,2),
  SUBSTITUICAO_ICMS            NUMBER(15,2),
  VALOR_IMPOSTO_IMPORTACAO     NUMBER(15,2),
  USUARIO_BAIXA_DIVERGENCIA    VARCHAR2(30),
  DATA_BAIXA_DIVERGENCIA       DATE,
  JUSTIFICATIVA_BAIXA_DIVERGEN VARCHAR2(500),
  CODIGO_OBJETO_CUSTO          NUMBER(10),
  CODIGO_EMPENHO               VARCHAR2(30),
  DOCUMENTO                    NUMBER(10),
  NUMERO_COMPLEMENTO           NUMBER(10),
  NOTA_COMPLEMENTO             NUMBER(10),
  SERIE_COMPLEMENTO            VARCHAR2(3),
  ID_PROPRIEDADE_RURAL         NUMBER(10),
  UF_DESTINO                   VARCHAR2(2),
  CODIGO_FUNCIONARIO           NUMBER(10),
  CHAVE_ACESSO_NFE             VARCHAR2(44),
  ID_BOLETIM_OCORRENCIA_DEV    NUMBER(10),
  ID_RECEPCAO_PRODUTO          NUMBER(10),
  ID_MODALIDADE_TRANSPORTE     NUMBER(10),
  ID_CONTA_CORRENTE_AGENTE     NUMBER(10),
  ID_CONTA_CORRENTE_ENTIDADE   NUMBER(10),
  ID_ORDEM_COMPRA_ANIMAL       NUMBER(10),
  ID_MODELO_DOCUMENTO_EFD      NUMBER(10),
  QUANTIDADE_VOLUMES           NUMBER(15,3),
  ID_CONTROLE_TIMBRADO         NUMBER(10),
  DATA_VALIDADE                DATE,
  FORMA_PAGAMENTO              VARCHAR2(1),
  TIPO_DOCUMENTOS_RELACIONADOS VARCHAR2(2),
  RATEIO_MANUAL                NUMBER(1) DEFAULT 0,
  ID_CONTRATO                  NUMBER(10),
  SEQUENCIAL_TITULO_PAGAR      NUMBER(10),
  VENCIMENTO_PARCELA           DATE,
  CODIGO_TIPO_LIGACAO          NUMBER(10),
  CODIGO_GRUPO_TENSAO          NUMBER(10),
  ORIGEM_FRETE                 NUMBER(10),
  DESTINO_FRETE                NUMBER(10),
  REGRA_FINANCEIRA_DEVOLUCAO   VARCHAR2(1),
  FORMA_CALCULO_DIFAL          VARCHAR2(1),
  -- The entry's password (KORVA_MAT.SQ_SENHA_NOTA), a return's credit voucher, whether it
  -- came from a supplier's XML (1) or from the accounting API (the API's key).
  SENHA                        NUMBER(10),
  VOUCHER                      NUMBER(1) DEFAULT 0,
  IMPORTADA                    NUMBER(1) DEFAULT 0,
  IMPORTACAO_BRIVALTO_API      NUMBER(10),
  -- The buyer's SUFRAMA registration and its validity, and 1 for a public body: they decide
  -- the relieved ICMS of the items.
  SUFRAMA                      VARCHAR2(20),
  DATA_VALIDADE_SUFRAMA        DATE,
  ORGAO_PUBLICO                NUMBER(1) DEFAULT 0,
  -- When the invoice was first written (a reopen looks at inventories counted after it).
  DATA_CRIACAO                 DATE,
  -- The supplier's XML an import wrote the invoice from (only a short one; longer ones stay
  -- with the received document).
  ARQUIVO_XML                  CLOB,
  -- The situation an invoice had when it was handed to the purchasing console ('O').
  SITUACAO_ANTERIOR            VARCHAR2(1),
  CONSTRAINT PK_NOTA_ENTRADA PRIMARY KEY (SEQUENCIAL_NOTA_ENTRADA)
);
CREATE SEQUENCE KORVA_MAT.SQ_NOTA_ENTRADA START WITH 1 INCREMENT BY 1;
CREATE INDEX KORVA_MAT.IX_NOTA_ENTRADA_EMPRESA_DATA ON KORVA_MAT.NOTA_ENTRADA (CODIGO_EMPRESA, DATA_ENTRADA);
CREATE INDEX KORVA_MAT.IX_NOTA_ENTRADA_CHAVE ON KORVA_MAT.NOTA_ENTRADA (CHAVE_ACESSO_NFE);
CREATE INDEX KORVA_MAT.IX_NOTA_ENTRADA_NUMERO ON KORVA_MAT.NOTA_ENTRADA (CODIGO_EMPRESA, NOTA_ENTRADA, SERIE);
CREATE SEQUENCE KORVA_MAT.SQ_SENHA_NOTA START WITH 1 INCREMENT BY 1;

-- What the validation of a purchase invoice found: TIPO 'O' a mandatory divergence, 'A' a
-- warning; SITUACAO 'R' once resolved. VALOR_A is what the invoice says, VALOR_B what it
-- was compared with.
CREATE TABLE KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA (
  ID_NOTA_ENTRADA_DIVERGENCIA NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA     NUMBER(10) NOT NULL,
  SEQUENCIAL_ITEM_ENTRADA     NUMBER(10),
  TIPO                        VARCHAR2(1),
  -- What was compared: 'NO' invoice and purchase order, 'NF' invoice and stock, 'RF' the physical reception.
  TIPO_DIVERGENCIA            VARCHAR2(2),
  SITUACAO                    VARCHAR2(1) DEFAULT 'P',
  DESCRICAO                   VARCHAR2(1000),
  VALOR_A                     NUMBER(15,3),
  VALOR_B                     NUMBER(15,3),
  DATA                        DATE,
  CONSTRAINT PK_NOTA_ENTRADA_DIVERGENCIA PRIMARY KEY (ID_NOTA_ENTRADA_DIVERGENCIA)
);
CREATE SEQUENCE KORVA_MAT.SQ_NOTA_ENTRADA_DIVERGENCIA START WITH 1 INCREMENT BY 1;
CREATE INDEX KORVA_MAT.IX_NOTA_ENTRADA_DIVERGENCIA ON KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA (SEQUENCIAL_NOTA_ENTRADA);

-- The kinds of divergence between a supplier's XML and what the tax authority holds of the
-- document (the tax authority's own codes and texts).
CREATE TABLE KORVA_MAT.DIVERGENCIAS_SEFAZ (
  CODIGO_DIVERGENCIA NUMBER(10) NOT NULL,
  DESCRICAO          VARCHAR2(200) NOT NULL,
  CONSTRAINT PK_DIVERGENCIAS_SEFAZ PRIMARY KEY (CODIGO_DIVERGENCIA)
);

-- Each divergence found in a supplier's XML at its import, by company and day: the document
-- (number, series, key, issuer), the kind of divergence and what was found.
CREATE TABLE KORVA_MAT.DIVERGENCIA_XML (
  ID_DIVERGENCIA_XML    NUMBER(10) NOT NULL,
  CODIGO_EMPRESA        NUMBER(10) NOT NULL,
  DATA_IMPORTACAO       DATE NOT NULL,
  CHAVE_ACESSO          VARCHAR2(44),
  NUMERO_NOTA           NUMBER(10),
  SERIE                 VARCHAR2(3),
  CNPJ_EMITENTE         VARCHAR2(14),
  RAZAO_SOCIAL_EMITENTE VARCHAR2(100),
  CODIGO_DIVERGENCIA    NUMBER(10),
  OBSERVACAO            VARCHAR2(400),
  CONSTRAINT PK_DIVERGENCIA_XML PRIMARY KEY (ID_DIVERGENCIA_XML)
);
CREATE INDEX KORVA_MAT.IX_DIVERGENCIA_XML_EMPRESA ON KORVA_MAT.DIVERGENCIA_XML (CODIGO_EMPRESA, DATA_IMPORTACAO);

-- Requests to write an invoice's warnings off through the workflow: 'P' pending, 'A'
-- approved, 'R' rejected, 'V' endorsed; the approver's justification.
CREATE TABLE KORVA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW (
  ID_APROVACAO_DIVERG_WORKFLOW NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA      NUMBER(10) NOT NULL,
  DATA                         DATE,
  USUARIO                      VARCHAR2(30),
  SITUACAO                     VARCHAR2(1) DEFAULT 'P',
  JUSTIFICATIVA                VARCHAR2(500),
  CONSTRAINT PK_APROVACAO_DIVERG_WORKFLOW PRIMARY KEY (ID_APROVACAO_DIVERG_WORKFLOW)
);
CREATE SEQUENCE KORVA_MAT.SQ_APROVACAO_DIVERG_WORKFLOW START WITH 1 INCREMENT BY 1;

-- An invoice's occurrences and the divergences each takes up (those are not listed again).
CREATE TABLE KORVA_MAT.NOTA_ENTRADA_OCORRENCIA (
  ID_NOTA_ENTRADA_OCORRENCIA NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA    NUMBER(10) NOT NULL,
  DESCRICAO                  VARCHAR2(500),
  -- Where the purchasing console is with it: 'P' pending, 'A' awaiting approval, 'R' resolved.
  SITUACAO                   VARCHAR2(1) DEFAULT 'P',
  CONSTRAINT PK_NOTA_ENTRADA_OCORRENCIA PRIMARY KEY (ID_NOTA_ENTRADA_OCORRENCIA)
);
CREATE TABLE KORVA_MAT.NOTA_ENTRADA_OCORR_ITEM (
  ID_NOTA_ENTRADA_OCORR_ITEM  NUMBER(10) NOT NULL,
  ID_NOTA_ENTRADA_OCORRENCIA  NUMBER(10) NOT NULL,
  ID_NOTA_ENTRADA_DIVERGENCIA NUMBER(10),
  -- How the divergence is resolved (KORVA_MAT.OCORRENCIAS_COMPRAS) and where that stands:
  -- 'P' pending, 'N' awaiting approval, 'A' approved, 'R' refused.
  ID_OCORRENCIAS_COMPRAS      NUMBER(10),
  SITUACAO                    VARCHAR2(1) DEFAULT 'P',
  JUSTIFICATIVA               VARCHAR2(500),
  USUARIO_CRIACAO             VARCHAR2(30),
  DATA_CRIACAO                DATE,
  USUARIO_APROVACAO           VARCHAR2(30),
  DATA_APROVACAO              DATE,
  CONSTRAINT PK_NOTA_ENTRADA_OCORR_ITEM PRIMARY KEY (ID_NOTA_ENTRADA_OCORR_ITEM)
);
-- The purchasing console's ways of resolving a divergence.
CREATE TABLE KORVA_MAT.OCORRENCIAS_COMPRAS (
  ID_OCORRENCIAS_COMPRAS  NUMBER(10) NOT NULL,
  DESCRICAO               VARCHAR2(200),
  NECESSITA_JUSTIFICATIVA NUMBER(1) DEFAULT 0,
  NECESSITA_APROVACAO     NUMBER(1),
  OPERACAO                VARCHAR2(1),
  CONSTRAINT PK_OCORRENCIAS_COMPRAS PRIMARY KEY (ID_OCORRENCIAS_COMPRAS)
);

-- The payable titles an invoice's due dates made.
CREATE TABLE KORVA_MAT.VENCIMENTOS_NOTA (
  SEQUENCIAL_NOTA_ENTRADA NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_PAGAR NUMBER(10) NOT NULL,
  -- The supplier of the invoice and the part of the title's value the invoice took.
  CODIGO_FORNECEDOR       NUMBER(10),
  VALOR_PAGO              NUMBER(15,2),
  CONSTRAINT PK_VENCIMENTOS_NOTA PRIMARY KEY (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR)
);

-- Files attached to a purchase invoice, kept whole: NOME_ARQUIVO is the plain file name.
CREATE TABLE KORVA_MAT.NOTA_ENTRADA_ANEXOS (
  ID_NOTA_ENTRADA_ANEXOS  NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA NUMBER(10) NOT NULL,
  DESCRICAO               VARCHAR2(250),
  NOME_ARQUIVO            VARCHAR2(250),
  ARQUIVO                 BLOB,
  CONSTRAINT PK_NOTA_ENTRADA_ANEXOS PRIMARY KEY (ID_NOTA_ENTRADA_ANEXOS)
);
CREATE SEQUENCE KORVA_MAT.SQ_NOTA_ENTRADA_ANEXOS START WITH 1 INCREMENT BY 1;
CREATE INDEX KORVA_MAT.IX_NOTA_ENTRADA_ANEXOS ON KORVA_MAT.NOTA_ENTRADA_ANEXOS (SEQUENCIAL_NOTA_ENTRADA);

-- The documents a purchase invoice relates to, one row each. TIPO: 'E' purchase invoice,
-- 'S' outgoing invoice, 'R' producer invoice with its cattle reception, 'P' producer invoice
-- typed by hand (its NP_ columns), 'C' CT-e, 'I' a document of an imported invoice that was
-- not found (MODELO to CHAVE_ACESSO as the document named it). VALOR_RATEIO: the invoice's
-- value given to this document under manual apportionment.
CREATE TABLE KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS (
  ID_NOTA_ENTRADA_DOCUMENTOS     NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA        NUMBER(10) NOT NULL,
  TIPO                           VARCHAR2(1),
  NOTA_ENTRADA_RELACIONADA       NUMBER(10),
  NOTA_SAIDA_RELACIONADA         NUMBER(10),
  SEQUENCIAL_ROMANEIO            NUMBER(10),
  ID_NOTA_FISCAL_PRODUTOR        NUMBER(10),
  ID_RECEBIMENTO_GADO            NUMBER(10),
  ID_CTE                         NUMBER(10),
  VALOR_RATEIO                   NUMBER(15,2),
  NP_MODELO_DOCUMENTO_FISCAL     NUMBER(10),
  NP_ESPECIE                     VARCHAR2(5),
  NP_CHAVE_ACESSO                VARCHAR2(44),
  NP_NUMERO_NOTA_FISCAL_PRODUTOR NUMBER(10),
  NP_SERIE                       VARCHAR2(3),
  NP_ID_PROPRIEDADE_RURAL        NUMBER(10),
  NP_ID_ENTIDADE                 NUMBER(10),
  NP_DATA_EMISSAO                DATE,
  MODELO                         VARCHAR2(5),
  SERIE                          VARCHAR2(3),
  NUMERO_DOCUMENTO               NUMBER(10),
  DATA_EMISSAO                   DATE,
  CHAVE_ACESSO                   VARCHAR2(44),
  CONSTRAINT PK_NOTA_ENTRADA_DOCUMENTOS PRIMARY KEY (ID_NOTA_ENTRADA_DOCUMENTOS)
);
CREATE SEQUENCE KORVA_MAT.SQ_NOTA_ENTRADA_DOCUMENTOS START WITH 1 INCREMENT BY 1;
CREATE INDEX KORVA_MAT.IX_NOTA_ENTRADA_DOCUMENTOS ON KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS (SEQUENCIAL_NOTA_ENTRADA);

-- The cattle purchase orders a purchase invoice pays (several per invoice; an order may be
-- on more than one invoice).
CREATE TABLE KORVA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO (
  ID_NOTA_ENTRADA_ORD_COMP_GADO NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA       NUMBER(10) NOT NULL,
  ID_ORDEM_COMPRA_GADO          NUMBER(10) NOT NULL,
  CONSTRAINT PK_NOTA_ENTRADA_ORD_COMP_GADO PRIMARY KEY (ID_NOTA_ENTRADA_ORD_COMP_GADO)
);
CREATE SEQUENCE KORVA_MAT.SQ_NOTA_ENTRADA_ORD_COMP_GADO START WITH 1 INCREMENT BY 1;
CREATE INDEX KORVA_MAT.IX_NOTA_ENTRADA_ORD_COMP_GADO ON KORVA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO (SEQUENCIAL_NOTA_ENTRADA);

-- The split of a purchase invoice's value over commitments, cost objects and ledger accounts:
-- 'M' rows typed on the invoice, 'A' rows written by the items' distribution.
CREATE TABLE KORVA_MAT.NOTA_ENTRADA_CUSTO (
  ID_NOTA_ENTRADA_CUSTO   NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA NUMBER(10) NOT NULL,
  CODIGO_EMPENHO          NUMBER(10),
  CODIGO_OBJETO_CUSTO     NUMBER(10),
  CODIGO_CONTA_CONTABIL   NUMBER(10),
  VALOR                   NUMBER(15,2),
  ORIGEM                  VARCHAR2(1) DEFAULT 'M',
  CONSTRAINT PK_NOTA_ENTRADA_CUSTO PRIMARY KEY (ID_NOTA_ENTRADA_CUSTO)
);
CREATE SEQUENCE KORVA_MAT.SQ_NOTA_ENTRADA_CUSTO START WITH 1 INCREMENT BY 1;
CREATE INDEX KORVA_MAT.IX_NOTA_ENTRADA_CUSTO ON KORVA_MAT.NOTA_ENTRADA_CUSTO (SEQUENCIAL_NOTA_ENTRADA);

-- The ledger account (CODIGO_CONTA_CONTABIL) a company books the stock expenses of a
-- material group to.
CREATE TABLE KORVA_MAT.GRUPO_CONTA_CONTABIL (
  CODIGO_EMPRESA        NUMBER(10) NOT NULL,
  CODIGO_GRUPO          NUMBER(10) NOT NULL,
  CONTA_DESPESA_ESTOQUE NUMBER(10),
  CONSTRAINT PK_GRUPO_CONTA_CONTABIL PRIMARY KEY (CODIGO_EMPRESA, CODIGO_GRUPO)
);

-- What the purchase-invoice entry takes from a company: the mask of the invoice number
-- (country 5860), whether an invoice may deliver several purchase orders, and whether the
-- divergence console (the analysis situations O and L) is in use.
CREATE TABLE KORVA_MAT.NOTA_ENTRADA_PARAMETROS (
  CODIGO_EMPRESA               NUMBER(10) NOT NULL,
  MASCARA_NUMERO_DOCUMENTO     VARCHAR2(30),
  PERMITE_VARIAS_ORDENS_COMPRA NUMBER(1) DEFAULT 0,
  UTILIZA_CONSOLE_DIVERGENCIA  NUMBER(1) DEFAULT 0,
  -- How warnings are written off: 0 directly with a justification, else through the workflow.
  FORMA_BAIXAR_DIVERGENCIA     NUMBER(1) DEFAULT 0,
  -- Above 0: a hand-typed NF-e key is checked at the XML store before the invoice is saved.
  CONSULTA_CHAVE_ACESSO_SEFAZ  NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_NOTA_ENTRADA_PARAMETROS PRIMARY KEY (CODIGO_EMPRESA)
);

-- The users (database user names) allowed an entry category that uses user permission.
CREATE TABLE KORVA_MAT.CATEGORIA_ENTRADA_USUARIO (
  SEQUENCIAL_CATEGORIA_ENTRADA NUMBER(10) NOT NULL,
  USUARIO                      VARCHAR2(30) NOT NULL,
  CONSTRAINT PK_CATEGORIA_ENTRADA_USUARIO PRIMARY KEY (SEQUENCIAL_CATEGORIA_ENTRADA, USUARIO)
);

-- A purchase order of a company to a supplier: its document number (NUMERO_ORDEM, what the
-- clerk types), the purchase process it came from, its account, money index and totals. An
-- order is open for delivery while sent (ENVIADA 1), approved ('S') and not written off by
-- hand (DATA_BAIXA); ID_INTEGRACAO is its id in the buying portal.
CREATE TABLE KORVA_MAT.ORDEM_COMPRA (
  ANO_ORDEM_COMPRA       NUMBER(4) NOT NULL,
  NUMERO_ORDEM_COMPRA    NUMBER(10) NOT NULL,
  NUMERO_ORDEM           VARCHAR2(20),
  CODIGO_EMPRESA         NUMBER(10),
  CODIGO_FORNECEDOR      NUMBER(10),
  DATA_EMISSAO           DATE,
  DATA_PREVISAO_ENTREGA  DATE,
  ANO_PROCESSO_COMPRA    NUMBER(4),
  NUMERO_PROCESSO_COMPRA NUMBER(10),
  CODIGO_EMPENHO         NUMBER(10),
  CODIGO_INDICE          NUMBER(10),
  VALOR_TOTAL            NUMBER(15,2),
  VALOR_DESCONTOS        NUMBER(15,2),
  IPI                    NUMBER(15,2),
  VALOR_ACRESCIMOS       NUMBER(15,2),
  ENVIADA                NUMBER(1) DEFAULT 0,
  APROVADO               VARCHAR2(1) DEFAULT 'N',
  DATA_BAIXA             DATE,
  ID_INTEGRACAO          VARCHAR2(30),
  -- 1 for a direct order: its items' costs are split by their own cost rows
  -- (ITEM_COMPRA_CUSTO), not by the purchase requests'.
  DIRETA                 NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_ORDEM_COMPRA PRIMARY KEY (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA)
);
CREATE INDEX KORVA_MAT.IX_ORDEM_COMPRA_NUMERO ON KORVA_MAT.ORDEM_COMPRA (NUMERO_ORDEM);

-- The instalments an order is paid in, by days after delivery
-- (KORVA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO reads them as "30/60/90 DIAS").
CREATE TABLE KORVA_MAT.ORDEM_COMPRA_FORMA_PAGAMENTO (
  ANO_ORDEM_COMPRA    NUMBER(4) NOT NULL,
  NUMERO_ORDEM_COMPRA NUMBER(10) NOT NULL,
  PARCELA             NUMBER(3) NOT NULL,
  DIAS                NUMBER(5),
  CONSTRAINT PK_ORDEM_COMPRA_FORMA_PAGAMENT PRIMARY KEY (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, PARCELA)
);

-- The purchase processes (requests gathered for quotation) orders come from.
CREATE TABLE KORVA_MAT.PROCESSO_COMPRA (
  ANO_PROCESSO_COMPRA    NUMBER(4) NOT NULL,
  NUMERO_PROCESSO_COMPRA NUMBER(10) NOT NULL,
  CODIGO_EMPRESA         NUMBER(10),
  DATA_PROCESSO          DATE,
  CONSTRAINT PK_PROCESSO_COMPRA PRIMARY KEY (ANO_PROCESSO_COMPRA, NUMERO_PROCESSO_COMPRA)
);

-- A purchase request: who asked, for which company and when, the purchase process that
-- gathered it for quotation, the order item it was bought for, the material, TIPO 2 for a
-- direct purchase, the expense account (a commitment of KORVA_GER.EMPENHO), cost object and
-- warehouse the requester charged (KORVA_MAT.F_EMPENHO_SOLICITACAO reads the account for an
-- order of the process), and SEQUENCIAL_ORDEM_SERVICO the maintenance order
-- (KORVA_MAN.ORDEM_SERVICO) a request was made for.
CREATE TABLE KORVA_MAT.SOLICITACAO_COMPRA (
  ID_SOLICITACAO_COMPRA    NUMBER(10) NOT NULL,
  ANO_PROCESSO_COMPRA      NUMBER(4),
  NUMERO_PROCESSO_COMPRA   NUMBER(10),
  CODIGO_EMPRESA           NUMBER(10),
  USUARIO                  VARCHAR2(30),
  DATA_SOLICITACAO         DATE,
  ID_ITEM_COMPRA           NUMBER(10),
  CODIGO_MATERIAL          NUMBER(10),
  TIPO                     NUMBER(2),
  CODIGO_EMPENHO           NUMBER(10),
  CODIGO_OBJETO_CUSTO      NUMBER(10),
  CODIGO_ALMOXARIFADO      NUMBER(10),
  SEQUENCIAL_ORDEM_SERVICO NUMBER(10),
  CONSTRAINT PK_SOLICITACAO_COMPRA PRIMARY KEY (ID_SOLICITACAO_COMPRA)
);
CREATE SEQUENCE KORVA_MAT.SQ_SOLICITACAO_COMPRA START WITH 1 INCREMENT BY 1;

-- A process's quotation, the suppliers that answered it with their payment condition (1 in
-- VENCEDORA for the one the order went to), and the payment conditions offered.
CREATE TABLE KORVA_MAT.COTACAO_COMPRA (
  ID_COTACAO_COMPRA      NUMBER(10) NOT NULL,
  ANO_PROCESSO_COMPRA    NUMBER(4),
  NUMERO_PROCESSO_COMPRA NUMBER(10),
  CONSTRAINT PK_COTACAO_COMPRA PRIMARY KEY (ID_COTACAO_COMPRA)
);
CREATE SEQUENCE KORVA_MAT.SQ_COTACAO_COMPRA START WITH 1 INCREMENT BY 1;
CREATE TABLE KORVA_MAT.COTACAO_COMPRA_FORNECEDOR (
  ID_COTACAO_COMPRA_FORNECEDOR NUMBER(10) NOT NULL,
  ID_COTACAO_COMPRA            NUMBER(10) NOT NULL,
  CODIGO_FORNECEDOR            NUMBER(10),
  VENCEDORA                    NUMBER(1) DEFAULT 0,
  ID_CONDICAO_PAGAMENTO_COMPRA NUMBER(10),
  CONSTRAINT PK_COTACAO_COMPRA_FORNECEDOR PRIMARY KEY (ID_COTACAO_COMPRA_FORNECEDOR)
);
CREATE SEQUENCE KORVA_MAT.SQ_COTACAO_COMPRA_FORNECEDOR START WITH 1 INCREMENT BY 1;
CREATE TABLE KORVA_MAT.CONDICAO_PAGAMENTO_COMPRA (
  ID_CONDICAO_PAGAMENTO_COMPRA NUMBER(10) NOT NULL,
  DESCRICAO                    VARCHAR2(100),
  CONSTRAINT PK_CONDICAO_PAGAMENTO_COMPRA PRIMARY KEY (ID_CONDICAO_PAGAMENTO_COMPRA)
);
CREATE SEQUENCE KORVA_MAT.SQ_CONDICAO_PAGAMENTO_COMPRA START WITH 1 INCREMENT BY 1;

-- The payment forms of purchases (days after delivery) and the ones a purchase process
-- agreed with each supplier; a delivered order's terms suggest its invoice's due date.
CREATE TABLE KORVA_MAT.FORMA_PAGAMENTO (
  CODIGO_FORMA_PAGAMENTO NUMBER(10) NOT NULL,
  DESCRICAO              VARCHAR2(60),
  DIAS                   NUMBER(5),
  CONSTRAINT PK_FORMA_PAGAMENTO PRIMARY KEY (CODIGO_FORMA_PAGAMENTO)
);
CREATE TABLE KORVA_MAT.PAGAMENTO_COMPRA (
  ANO_PROCESSO_COMPRA    NUMBER(4) NOT NULL,
  NUMERO_PROCESSO_COMPRA NUMBER(10) NOT NULL,
  CODIGO_FORNECEDOR      NUMBER(10) NOT NULL,
  CODIGO_FORMA_PAGAMENTO NUMBER(10) NOT NULL,
  CONSTRAINT PK_PAGAMENTO_COMPRA PRIMARY KEY (ANO_PROCESSO_COMPRA, NUMERO_PROCESSO_COMPRA, CODIGO_FORNECEDOR,
                                              CODIGO_FORMA_PAGAMENTO)
);

-- The purchase invoices whose freight a freight invoice (SEQUENCIAL_NOTA_FRETE) carries.
CREATE TABLE KORVA_MAT.FRETE_NOTA_ENTRADA (
  SEQUENCIAL_FRETE_NOTA_ENTRADA NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_FRETE         NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA       NUMBER(10) NOT NULL,
  CONSTRAINT PK_FRETE_NOTA_ENTRADA PRIMARY KEY (SEQUENCIAL_FRETE_NOTA_ENTRADA)
);
CREATE INDEX KORVA_MAT.IX_FRETE_NOTA_ENTRADA_FRETE ON KORVA_MAT.FRETE_NOTA_ENTRADA (SEQUENCIAL_NOTA_FRETE);
CREATE SEQUENCE KORVA_MAT.SQ_FRETE_NOTA_ENTRADA START WITH 1 INCREMENT BY 1;

-- Notes about the fixed assets (KORVA_FIS.BEM) a purchase invoice's item costs were charged to.
CREATE TABLE KORVA_MAT.HISTORICO_NOTA_EQUIPAMENTO (
  ID_HISTORICO_NOTA_EQUIPAMENTO NUMBER(10) NOT NULL,
  ID_BEM                        NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA       NUMBER(10) NOT NULL,
  OBSERVACOES                   VARCHAR2(512),
  CONSTRAINT PK_HISTORICO_NOTA_EQUIPAMENTO PRIMARY KEY (ID_HISTORICO_NOTA_EQUIPAMENTO)
);
CREATE INDEX KORVA_MAT.IX_HISTORICO_NOTA_EQUIP_NOTA ON KORVA_MAT.HISTORICO_NOTA_EQUIPAMENTO (SEQUENCIAL_NOTA_ENTRADA);
CREATE SEQUENCE KORVA_MAT.SQ_HISTORICO_NOTA_EQUIPAMENTO START WITH 1 INCREMENT BY 1;

-- The split of a purchase invoice's value, as expenses, over commercial invoices of the
-- sales side (KORVA_VEN.INVOICE).
CREATE TABLE KORVA_MAT.NOTA_ENTRADA_INVOICE (
  ID_NOTA_ENTRADA_INVOICE NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA NUMBER(10) NOT NULL,
  ID_INVOICE              NUMBER(10),
  VALOR                   NUMBER(15,2),
  CONSTRAINT PK_NOTA_ENTRADA_INVOICE PRIMARY KEY (ID_NOTA_ENTRADA_INVOICE)
);
CREATE INDEX KORVA_MAT.IX_NOTA_ENTRADA_INVOICE_NOTA ON KORVA_MAT.NOTA_ENTRADA_INVOICE (SEQUENCIAL_NOTA_ENTRADA);
CREATE SEQUENCE KORVA_MAT.SQ_NOTA_ENTRADA_INVOICE START WITH 1 INCREMENT BY 1;

-- The purchase orders a purchase invoice delivers.
CREATE TABLE KORVA_MAT.ORDEM_COMPRA_ENTREGUE (
  SEQUENCIAL_NOTA_ENTRADA NUMBER(10) NOT NULL,
  ANO_ORDEM_COMPRA        NUMBER(4) NOT NULL,
  NUMERO_ORDEM_COMPRA     NUMBER(10) NOT NULL,
  DATA_EMISSAO            DATE,
  CONSTRAINT PK_ORDEM_COMPRA_ENTREGUE PRIMARY KEY (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA)
);

-- The delivered orders with the order's own data.
CREATE VIEW KORVA_MAT.V_ORDEM_COMPRA_ENTREGUE AS
SELECT E.SEQUENCIAL_NOTA_ENTRADA, E.ANO_ORDEM_COMPRA, E.NUMERO_ORDEM_COMPRA, O.NUMERO_ORDEM,
       O.DATA_EMISSAO, O.VALOR_TOTAL, O.CODIGO_EMPENHO, O.CODIGO_FORNECEDOR, O.CODIGO_EMPRESA,
       O.ANO_PROCESSO_COMPRA, O.NUMERO_PROCESSO_COMPRA
  FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE E
  LEFT JOIN KORVA_MAT.ORDEM_COMPRA O
    ON O.ANO_ORDEM_COMPRA = E.ANO_ORDEM_COMPRA AND O.NUMERO_ORDEM_COMPRA = E.NUMERO_ORDEM_COMPRA;

-- A material's average cost in a company from a day on (KORVA_MAT.CUSTO_MEDIO reads the
-- latest row up to the day it is asked for).
CREATE TABLE KORVA_MAT.CUSTO_MEDIO_MATERIAL (
  CODIGO_MATERIAL NUMBER(10) NOT NULL,
  CODIGO_EMPRESA  NUMBER(10) NOT NULL,
  DATA            DATE NOT NULL,
  CUSTO_MEDIO     NUMBER(15,4),
  CONSTRAINT PK_CUSTO_MEDIO_MATERIAL PRIMARY KEY (CODIGO_MATERIAL, CODIGO_EMPRESA, DATA)
);

-- How a purchase order is approved: 'E' by the users of a special approval level, 'N' by
-- those of a normal one (KORVA_MAT.TIPO_ALCADA and KORVA_MAT.SEQUENCIAL_ALCADA read it).
CREATE TABLE KORVA_MAT.ORDEM_COMPRA_ALCADA (
  ANO_ORDEM_COMPRA    NUMBER(4) NOT NULL,
  NUMERO_ORDEM_COMPRA NUMBER(10) NOT NULL,
  TIPO_ALCADA         VARCHAR2(1),
  SEQUENCIAL_ALCADA   NUMBER(10),
  CONSTRAINT PK_ORDEM_COMPRA_ALCADA PRIMARY KEY (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA)
);

-- The users who may approve at a normal and at a special approval level.
CREATE TABLE KORVA_MAT.USUARIO_ALCADA (
  SEQUENCIAL_ALCADA NUMBER(10) NOT NULL,
  USUARIO           VARCHAR2(30) NOT NULL,
  CONSTRAINT PK_USUARIO_ALCADA PRIMARY KEY (SEQUENCIAL_ALCADA, USUARIO)
);
CREATE TABLE KORVA_MAT.USUARIO_ALCADA_ESPECIAL (
  SEQUENCIAL_ALCADA NUMBER(10) NOT NULL,
  USUARIO           VARCHAR2(30) NOT NULL,
  CONSTRAINT PK_USUARIO_ALCADA_ESPECIAL PRIMARY KEY (SEQUENCIAL_ALCADA, USUARIO)
);

-- A purchase order's items and the user who bought each.
CREATE TABLE KORVA_MAT.ITEM_COMPRA (
  ANO_ORDEM_COMPRA       NUMBER(4) NOT NULL,
  NUMERO_ORDEM_COMPRA    NUMBER(10) NOT NULL,
  SEQUENCIAL_ITEM_COMPRA NUMBER(10) NOT NULL,
  CODIGO_MATERIAL        NUMBER(10),
  QUANTIDADE             NUMBER(15,3),
  USUARIO                VARCHAR2(30),
  -- What has arrived of it so far, its price and total, and 1 once approved: an approved
  -- item with something still to arrive keeps its order open.
  QUANTIDADE_RECEBIDA    NUMBER(15,3) DEFAULT 0,
  VALOR_UNITARIO         NUMBER(15,4),
  VALOR_TOTAL            NUMBER(15,2),
  APROVADO               NUMBER(1) DEFAULT 0,
  -- The item's own key, which its purchase requests and cost rows name.
  ID_ITEM_COMPRA         NUMBER(10),
  -- The purchase unit, and what the order adds to or takes from the goods: freight, ST and
  -- IPI, the discount and the addition, each in the money of the order.
  CODIGO_UNIDADE_MEDIDA  VARCHAR2(3),
  FRETE                  NUMBER(15,2),
  VALOR_ICMS_ST          NUMBER(15,2),
  VALOR_IPI              NUMBER(15,2),
  DESCONTO_VALOR         NUMBER(15,2),
  ACRESCIMO_VALOR        NUMBER(15,2),
  -- A direct order's item: 'A' for direct application, 'E' into stock.
  TIPO_APLICACAO         VARCHAR2(1),
  CONSTRAINT PK_ITEM_COMPRA PRIMARY KEY (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, SEQUENCIAL_ITEM_COMPRA)
);
CREATE INDEX KORVA_MAT.IX_ITEM_COMPRA_ID ON KORVA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA);

CREATE INDEX KORVA_MAT.IX_SOLICITACAO_COMPRA_ITEM ON KORVA_MAT.SOLICITACAO_COMPRA (ID_ITEM_COMPRA);

-- How a direct order's item is split over accounts and cost objects.
CREATE TABLE KORVA_MAT.ITEM_COMPRA_CUSTO (
  ID_ITEM_COMPRA_CUSTO NUMBER(10) NOT NULL,
  ID_ITEM_COMPRA       NUMBER(10) NOT NULL,
  CODIGO_EMPENHO       NUMBER(10),
  CODIGO_OBJETO_CUSTO  NUMBER(10),
  VALOR                NUMBER(15,2),
  CONSTRAINT PK_ITEM_COMPRA_CUSTO PRIMARY KEY (ID_ITEM_COMPRA_CUSTO)
);
CREATE INDEX KORVA_MAT.IX_ITEM_COMPRA_CUSTO_ITEM ON KORVA_MAT.ITEM_COMPRA_CUSTO (ID_ITEM_COMPRA);
CREATE SEQUENCE KORVA_MAT.SQ_ITEM_COMPRA_CUSTO START WITH 1 INCREMENT BY 1;

CREATE INDEX KORVA_MAT.IX_SOLICITACAO_COMPRA_PROCESSO ON KORVA_MAT.SOLICITACAO_COMPRA (ANO_PROCESSO_COMPRA,
                                                                                        NUMERO_PROCESSO_COMPRA);

-- The components of a purchase invoice's composed item: the component's material and the
-- stock account (CONTA_CORRENTE_ESTOQUE.SEQUENCIAL_MATERIAL) it enters.
CREATE TABLE KORVA_MAT.ITEM_ENTRADA_COMPOSTO (
  ID_ITEM_ENTRADA_COMPOSTO NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA  NUMBER(10) NOT NULL,
  SEQUENCIAL_ITEM_ENTRADA  NUMBER(10) NOT NULL,
  CODIGO_MATERIAL          NUMBER(10),
  SEQUENCIAL_ESTOQUE       NUMBER(10),
  QUANTIDADE               NUMBER(15,3),
  CONSTRAINT PK_ITEM_ENTRADA_COMPOSTO PRIMARY KEY (ID_ITEM_ENTRADA_COMPOSTO)
);

-- A material's stock account in a company's warehouse.
CREATE TABLE KORVA_MAT.CONTA_CORRENTE_ESTOQUE (
  SEQUENCIAL_MATERIAL NUMBER(10) NOT NULL,
  CODIGO_MATERIAL     NUMBER(10),
  CODIGO_EMPRESA      NUMBER(10),
  CONSTRAINT PK_CONTA_CORRENTE_ESTOQUE PRIMARY KEY (SEQUENCIAL_MATERIAL)
);

-- An item's DESCONTO_NOTA and DESPESAS_ACESSORIAS are its shares of the invoice's.
CREATE TABLE KORVA_MAT.ITEM_ENTRADA (
  SEQUENCIAL_ITEM_ENTRADA NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA NUMBER(10) NOT NULL,
  VALOR_TOTAL             NUMBER(15,2),
  DESCONTO_NOTA           NUMBER(15,2),
  DESPESAS_ACESSORIAS     NUMBER(15,2),
  -- The material and the ICMS-ST retained before on its purchase.
  CODIGO_MATERIAL             NUMBER(10),
  -- The warehouse the item enters (0: none) and the quantity counted at reception.
  CODIGO_ALMOXARIFADO         NUMBER(10),
  QUANTIDADE_CONFERIDA        NUMBER(15,3),
  QUANTIDADE                  NUMBER(15,3),
  VALOR_ICMS_ST_RETIDO        NUMBER(15,2),
  BASE_CALCULO_ICMS_ST_RETIDO NUMBER(15,2),
  -- What the company's own NF-e of the entry says of the item: its text, operation, unit, price, units and taxes.
  DETALHES                      VARCHAR2(500),
  CODIGO_NATUREZA_OPERACAO      NUMBER(10),
  UNIDADE_ENTRADA               VARCHAR2(6),
  VALOR_UNITARIO                NUMBER(15,4),
  QUANTIDADE_UND                NUMBER(15,3),
  CODIGO_SITUACAO_TRIBUTARIA    VARCHAR2(3),
  MODALIDADE_ICMS               NUMBER(1),
  BASE_CALCULO_ICMS             NUMBER(15,2),
  ALIQUOTA_ICMS_NFE             NUMBER(7,2),
  VALOR_ICMS_NFE                NUMBER(15,2),
  REDUCAO_ICMS                  NUMBER(7,2),
  ALIQUOTA_REDUCAO_ICMS_ST      NUMBER(7,2),
  BASE_CALCULO_ICMS_ST          NUMBER(15,2),
  ALIQUOTA_ICMS_ST              NUMBER(7,2),
  VALOR_ICMS_ST                 NUMBER(15,2),
  SITUACAO_TRIBUTARIA_IPI       VARCHAR2(3),
  BASE_CALCULO_IPI              NUMBER(15,2),
  ALIQUOTA_IPI_NFE              NUMBER(7,2),
  VALOR_IPI_NFE                 NUMBER(15,2),
  SITUACAO_TRIBUTARIA_PIS       VARCHAR2(3),
  BASE_CALCULO_PIS              NUMBER(15,2),
  ALIQUOTA_PERCENTUAL_PIS       NUMBER(7,2),
  VALOR_PIS_NFE                 NUMBER(15,2),
  SITUACAO_TRIBUTARIA_COFINS    VARCHAR2(3),
  BASE_CALCULO_COFINS           NUMBER(15,2),
  ALIQUOTA_PERCENTUAL_COFINS    NUMBER(7,2),
  VALOR_COFINS_NFE              NUMBER(15,2),
  -- The item as the item form types it: purchase quantity and unit, price as invoiced, its
  -- discount, goods value, IPI and freight; the unit cost (VALOR_UNITARIO) comes from them.
  CODIGO_EMPRESA                NUMBER(10),
  CODIGO_UNIDADE_MEDIDA         VARCHAR2(3),
  QUANTIDADE_CONVERSAO          NUMBER(15,4),
  QUANTIDADE_CAIXA              NUMBER(15,2),
  VALOR_UNITARIO_ITEM           NUMBER(18,7),
  PERCENTUAL_DESCONTO_ITEM      NUMBER(7,2),
  VALOR_DESCONTO_ITEM           NUMBER(15,2),
  VALOR_MERCADORIA              NUMBER(15,2),
  VALOR_IPI                     NUMBER(15,2),
  VALOR_FRETE                   NUMBER(15,2),
  -- Copies of the header's totals taken when the unit cost was last worked out.
  TOTAL_PRODUTOS_NOTA           NUMBER(15,2),
  DESCONTOS_NOTA                NUMBER(15,2),
  DESPESAS_ACESSORIAS_NOTA      NUMBER(15,2),
  FRETE_NOTA                    NUMBER(15,2),
  -- Rates in percent and what the company recovers as credit (1).
  ICMS                          NUMBER(7,2),
  IPI                           NUMBER(7,2),
  CREDITA_ICMS                  NUMBER(1),
  CREDITA_IPI                   NUMBER(1),
  CREDITA_PIS                   NUMBER(1),
  CREDITA_COFINS                NUMBER(1),
  CREDITA_ICMS_ST               NUMBER(1),
  CREDITA_DIFERENCIAL_ALIQUOTA  NUMBER(1),
  -- The entry-tax rules the item's taxes came from.
  ID_PARAMETRO_IMP_ENT_ICMS     NUMBER(10),
  ID_PARAMETRO_IMP_ENT_IPI      NUMBER(10),
  ID_PARAMETRO_IMP_ENT_PISCOFINS NUMBER(10),
  ICMS_DIFERIDO                 NUMBER(7,4),
  DIFERENCIAL_ALIQUOTA          NUMBER(7,2),
  BASE_DIFERENCIAL_ALIQUOTA     NUMBER(15,2),
  VALOR_DIFERENCIAL_ALIQUOTA    NUMBER(15,2),
  ALIQUOTA_ESTADO_ORIGEM        NUMBER(7,2),
  ALIQUOTA_ICMS_INTERNO         NUMBER(7,2),
  FORMATO_ICMS_ST_RETIDO        NUMBER(1),
  ALIQUOTA_ICMS_ST_RETIDO       NUMBER(7,2),
  ALIQUOTA_RED_ICMS_ST_RETIDO   NUMBER(7,2),
  CODIGO_BASE_CREDITO           NUMBER(3),
  CODIGO_TIPO_CREDITO           NUMBER(3),
  ALIQUOTA_PIS                  NUMBER(7,4),
  ALIQUOTA_COFINS               NUMBER(7,4),
  CREDITO_PRESUMIDO_PIS_COFINS  NUMBER(7,2),
  VALOR_ICMS_DESTACADO_NFE      NUMBER(15,2),
  ALIQUOTA_DESONERACAO          NUMBER(7,2),
  VALOR_DESONERACAO             NUMBER(15,2),
  VALOR_ISS                     NUMBER(15,2),
  ALIQUOTA_ISS                  NUMBER(7,2),
  BASE_CALCULO_ISS              NUMBER(15,2),
  BASE_CALCULO_IMPORTACAO       NUMBER(15,2),
  VALOR_IMPOSTO_IMPORTACAO      NUMBER(15,2),
  DESPESAS_ADUANEIRAS           NUMBER(15,2),
  IOF                           NUMBER(15,2),
  IMPORT_VALOR_ADICIONAL_RENOV  NUMBER(15,2),
  TPVIA_TRANSPORTE_INTERMEDIARIO NUMBER(2),
  IMPORT_TIPO_INTERMEDIADOR     NUMBER(1),
  -- The entity that imported on the company's behalf (on its account and order, or by order).
  IMPORT_ID_ENTIDADE_INTER      NUMBER(10),
  -- The import declaration (TIPO_DI 0 DI, 1 simplified), its clearance place and the exporter.
  NUMERO_DI                     VARCHAR2(15),
  DATA_REGISTRO_DI              DATE,
  UF_DESEMBARACO                VARCHAR2(2),
  LOCAL_DESEMBARACO             VARCHAR2(60),
  DATA_DESEMBARACO              DATE,
  CODIGO_FORNECEDOR_EXPORTADOR  NUMBER(10),
  ID_ENTIDADE_EXPORTADOR        NUMBER(10),
  TIPO_DI                       NUMBER(1),
  -- Manual overrides of the computed taxes (1: typed by the user).
  TRIBUTACAO_ALTERADA_MANUAL    NUMBER(1),
  LIBERADO_VALOR_ICMS_NFE1      NUMBER(1),
  LIBERADO_VALOR_IPI_NFE1       NUMBER(1),
  LIBERADO_VALOR_PIS_NFE1       NUMBER(1),
  LIBERADO_VALOR_COFINS_NFE1    NUMBER(1),
  LIBERADO_VALOR_ISS1           NUMBER(1),
  LIBERA_RETENCAO_PRINCIPAL     NUMBER(1),
  LIBERA_RETENCAO_ADICIONAL     NUMBER(1),
  LIBERA_BASE_DIF_ALIQUOTA      NUMBER(1),
  LIBERA_VALOR_DESONERACAO1     NUMBER(1),
  PREV_POSSUI_CONTRIBUICAO      NUMBER(1),
  IMPRIME_OBS_LIVROS            NUMBER(1),
  -- The supplier's ICMS as its document states it, printed in the fiscal books' remark.
  IMPRIME_OBS_CST_ICMS_NOTA     VARCHAR2(3),
  IMPRIME_OBS_ALIQUOTA_ICMS     NUMBER(7,2),
  IMPRIME_OBS_ALIQUOTA_REDUCAO  NUMBER(7,2),
  IMPRIME_OBS_BASE_CALCULO_ICMS NUMBER(15,2),
  IMPRIME_OBS_VALOR_ICMS        NUMBER(15,2),
  NAO_CONSIDERA_DESCONTO        NUMBER(1),
  -- What the material gave the item.
  ID_CLASSIFICACAO_FISCAL       NUMBER(10),
  CODIGO_NCM                    VARCHAR2(10),
  DESTACA_IPI_BASE_CALCULO_ICMS NUMBER(1),
  CODIGO_MATERIAL_FORNECEDOR    VARCHAR2(60),
  APLICACAO_DIRETA              NUMBER(1),
  UTILIZA_LOTE_VALIDADE         VARCHAR2(1),
  UTILIZACAO                    VARCHAR2(1),
  NOTA_REMESSA                  NUMBER(10),
  -- The outgoing storage remittance (KORVA_MAT.NOTA_SAIDA) the item settles.
  SEQUENCIAL_NOTA_SAIDA         NUMBER(10),
  -- The IVA "inciso" and "casilla" of the item (country 5860).
  IVA_INCISO                    VARCHAR2(10),
  IVA_CAIXA                     VARCHAR2(10),
  -- The item's fixed asset and its CIAP credit.
  CODIGO_BEM                    NUMBER(10),
  CODIGO_BEM_INICIAL            NUMBER(10),
  ID_BEM                        NUMBER(10),
  DESCRICAO_BEM                 VARCHAR2(100),
  COMPLEMENTO_BEM               VARCHAR2(255),
  ID_CATEGORIA_BEM              NUMBER(10),
  ID_MARCA_BEM                  NUMBER(10),
  CODIGO_MARCA_BEM              NUMBER(10),
  ID_MODELO_BEM                 NUMBER(10),
  CODIGO_MODELO_BEM             NUMBER(10),
  CODIGO_OBJETO_CUSTO_BEM       NUMBER(10),
  ID_LOCAL_BEM                  NUMBER(10),
  RESPONSAVEL_BEM               VARCHAR2(100),
  OBSERVACAO_LOCAL_BEM          VARCHAR2(255),
  ID_AGREGADO                   NUMBER(10),
  CODIGO_AGREGADO               NUMBER(10),
  NUMERO_SERIE_BEM              VARCHAR2(60),
  -- The DIEF operation of the item's CFOP (ICMS ST), proposed when the CFOP changes.
  OPERACAO_ST_DIEF              VARCHAR2(10),
  CALCULAR_DEPRECIACAO          NUMBER(1),
  VALOR_BASE_DEPRECIACAO_BEM    NUMBER(15,2),
  VIDA_UTIL_BEM                 NUMBER(5),
  TAXA_DEPRECIACAO_BEM          NUMBER(7,2),
  VALOR_DEPRECIACAO_ACUMULADA   NUMBER(15,2),
  GERAR_CIAP_BEM                NUMBER(1),
  VALOR_BASE_CIAP_BEM           NUMBER(15,3),
  VALOR_ORIGINAL_CIAP_BEM       NUMBER(15,2),
  NUMERO_PARCELA_CIAP_BEM       NUMBER(2),
  -- The taxation kind of the item's ICMS situation when its taxes were last worked out, the
  -- item's own PIS/COFINS base deductions (when it is an exception to the company's) and the
  -- poverty-fund share of its DIFAL.
  CODIGO_TIPO_TRIBUTACAO        NUMBER(1),
  POSSUI_EXCECAO_BASE_PIS_COFINS NUMBER(1) DEFAULT 0,
  DEDUZ_ICMS_BASE_PIS           NUMBER(1) DEFAULT 0,
  DEDUZ_ICMS_BASE_COFINS        NUMBER(1) DEFAULT 0,
  DEDUZ_FECP_BASE_PIS           NUMBER(1) DEFAULT 0,
  DEDUZ_FECP_BASE_COFINS        NUMBER(1) DEFAULT 0,
  -- The item's share of the invoice's accessory expenses, kept beside DESPESAS_ACESSORIAS.
  ACRESCIMO_NOTA                 NUMBER(15,2),
  DIFAL_VALOR_COMBATE_POBREZA   NUMBER(15,2),
  -- The DIFAL of an interstate item: how it is worked out ('U' on the goods value, else inside
  -- the destination rate), the destination's base and rates, the sharing between the start
  -- and end states and the poverty-fund percentage.
  FORMA_CALCULO_DIFAL           VARCHAR2(1),
  DIFAL_BASE_ICMS_DESTINO       NUMBER(15,2),
  DIFAL_ALIQUOTA_ICMS_DESTINO   NUMBER(7,2),
  DIFAL_PERCENTUAL_PARTILHA     NUMBER(7,2),
  DIFAL_ALIQUOTA_REDUCAO_DESTINO NUMBER(7,2),
  DIFAL_ALIQUOTA_INTERESTADUAL  NUMBER(7,2),
  DIFAL_VALOR_ICMS_INICIO       NUMBER(15,2),
  DIFAL_VALOR_ICMS_DESTINO      NUMBER(15,2),
  DIFAL_PERCENTUAL_POBREZA      NUMBER(7,2),
  -- The reason and adjustment code of the relieved ICMS, and 1 when a resolution of the tax
  -- authority grants the relief.
  MOTIVO_DESONERACAO_ICMS       NUMBER(2),
  COD_AJUSTE_ICMS_DESONERADO    VARCHAR2(10),
  POSSUI_RESOLUCAO_ICMS_SEFAZ   NUMBER(1) DEFAULT 0,
  -- The social-security retention of a service (EFD-REINF): its tax type and service
  -- classification, the principal retention (base x rate, less what subcontractors withheld
  -- and what processes suspend), the additional one for special retirement after 15, 20 and
  -- 25 years, and the totals.
  CODIGO_TIPO_IMPOSTO           NUMBER(4),
  CODIGO_TIPO_SERVICO           NUMBER(10),
  PREV_BASE_CALCULO             NUMBER(15,2),
  PREV_ALIQUOTA                 NUMBER(7,2),
  PREV_RETENCAO_PRINCIPAL       NUMBER(15,2),
  PREV_RETENCAO_SUBCONTRATADO   NUMBER(15,2),
  PREV_VALOR_PROCESSO_PRINCIPAL NUMBER(15,2),
  PREV_TOTAL_PRINCIPAL          NUMBER(15,2),
  PREV_BASE_15_ANOS             NUMBER(15,2),
  PREV_BASE_20_ANOS             NUMBER(15,2),
  PREV_BASE_25_ANOS             NUMBER(15,2),
  PREV_ALIQUOTA_15_ANOS         NUMBER(7,2),
  PREV_ALIQUOTA_20_ANOS         NUMBER(7,2),
  PREV_ALIQUOTA_25_ANOS         NUMBER(7,2),
  PREV_RETENCAO_ADICIONAL       NUMBER(15,2),
  PREV_VALOR_PROCESSO_ADICIONAL NUMBER(15,2),
  PREV_TOTAL_ADICIONAL          NUMBER(15,2),
  PREV_TOTAL_GERAL              NUMBER(15,2),
  CONSTRAINT PK_ITEM_ENTRADA PRIMARY KEY (SEQUENCIAL_ITEM_ENTRADA)
);
CREATE SEQUENCE KORVA_MAT.SQ_ITEM_ENTRADA START WITH 1 INCREMENT BY 1;

-- The suspension processes that left part of an item's social-security retention unwithheld:
-- TIPO 'P' principal, 'A' additional, with the value each left.
CREATE TABLE KORVA_MAT.ITEM_ENTRADA_PROCESSO (
  ID_ITEM_ENTRADA_PROCESSO    NUMBER(10) NOT NULL,
  SEQUENCIAL_ITEM_ENTRADA     NUMBER(10) NOT NULL,
  ID_REINF_PROCESSO_SUSPENSAO NUMBER(10),
  TIPO                        VARCHAR2(1),
  VALOR                       NUMBER(15,2),
  CONSTRAINT PK_ITEM_ENTRADA_PROCESSO PRIMARY KEY (ID_ITEM_ENTRADA_PROCESSO)
);
CREATE INDEX KORVA_MAT.IX_ITEM_ENTRADA_PROCESSO_ITEM ON KORVA_MAT.ITEM_ENTRADA_PROCESSO (SEQUENCIAL_ITEM_ENTRADA);
CREATE SEQUENCE KORVA_MAT.SQ_ITEM_ENTRADA_PROCESSO START WITH 1 INCREMENT BY 1;

-- The batches a purchase item is received in: one product (packing) of the material, its
-- quantity in the product's unit, expiry date, the maker's batch number and quality fields.
CREATE TABLE KORVA_MAT.LOTE_VALIDADE (
  ID_LOTE_VALIDADE          NUMBER(10) NOT NULL,
  SEQUENCIAL_ITEM_ENTRADA   NUMBER(10),
  SEQUENCIAL_PRODUTO        NUMBER(10),
  QUANTIDADE                NUMBER(15,3),
  DATA_VALIDADE             DATE,
  NUMERO_LOTE_FABRICA       VARCHAR2(30),
  DOCUMENTO                 VARCHAR2(30),
  REFERENCIA                VARCHAR2(30),
  REFERENCIA2               VARCHAR2(30),
  ID_ITEM_COMPRA            NUMBER(10),
  ID_DEVOLUCAO_CLIENTE_ITEM NUMBER(10),
  ETIQUETA_IMPRESSA         NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_LOTE_VALIDADE PRIMARY KEY (ID_LOTE_VALIDADE)
);
CREATE INDEX KORVA_MAT.IX_LOTE_VALIDADE_ITEM ON KORVA_MAT.LOTE_VALIDADE (SEQUENCIAL_ITEM_ENTRADA);
CREATE SEQUENCE KORVA_MAT.SQ_LOTE_VALIDADE START WITH 1 INCREMENT BY 1;

-- A batch taken over by another purchase item (a transfer), with the quantity it took.
CREATE TABLE KORVA_MAT.LOTE_VALIDADE_TRANSFERENCIA (
  ID_LOTE_VALIDADE        NUMBER(10) NOT NULL,
  SEQUENCIAL_ITEM_ENTRADA NUMBER(10) NOT NULL,
  QUANTIDADE              NUMBER(15,3),
  CONSTRAINT PK_LOTE_VALIDADE_TRANSFERENCIA PRIMARY KEY (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA)
);

-- An incoming note's tax rows: type 1 ICMS, 2 IPI, 3 PIS, 4 COFINS, with the tax credited.
CREATE TABLE KORVA_MAT.TRIBUTACAO_ENTRADA (
  ID_TRIBUTACAO_ENTRADA   NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA NUMBER(10) NOT NULL,
  TIPO_IMPOSTO            NUMBER(2),
  IMPOSTO_CREDITADO       NUMBER(15,2),
  -- Taxation kind (4 "Diferença") and, on a DIFAL row, its rate difference.
  CODIGO_TIPO_TRIBUTACAO  NUMBER(1),
  DIFERENCIAL_ALIQUOTA    NUMBER(7,4),
  -- The line's nature of operation, base, rate and computed tax; ORIGEM 'A' for lines made
  -- from the items (made again on every change), 'M' for lines typed by hand.
  CODIGO_NATUREZA_OPERACAO NUMBER(10),
  BASE_CALCULO            NUMBER(15,2),
  ALIQUOTA                NUMBER(7,4),
  IMPOSTO_CALCULADO       NUMBER(15,2),
  ORIGEM                  VARCHAR2(1),
  -- A typed line's remark, ICMS base reduction, base line and corresponding ICMS rate; an
  -- other tax's highlight (0 for a tax withheld at source), its withholding code and whether
  -- its value was typed by hand.
  OBSERVACOES             VARCHAR2(500),
  REDUCAO_BASE_ICMS       NUMBER(7,4),
  ID_TRIBUTACAO_BASE      NUMBER(10),
  ALIQUOTA_ICMS_CORRESP   NUMBER(7,4),
  DESTACADO               NUMBER(1) DEFAULT 1,
  ID_TIPO_RETENCAO_IRRF   NUMBER(10),
  LIBERADO_IMPOSTO_CREDITADO NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_TRIBUTACAO_ENTRADA PRIMARY KEY (ID_TRIBUTACAO_ENTRADA)
);
CREATE SEQUENCE KORVA_MAT.SQ_TRIBUTACAO_ENTRADA START WITH 1 INCREMENT BY 1;
-- The tax lines under the names the invoice form's tax page reads them by.
CREATE VIEW KORVA_MAT.V_TRIBUTACAO_ENTRADA AS
  SELECT T.ID_TRIBUTACAO_ENTRADA SEQUENCIAL_TRIBUTACAO_ENTRADA, T.SEQUENCIAL_NOTA_ENTRADA,
         T.TIPO_IMPOSTO CODIGO_TIPO_IMPOSTO, T.CODIGO_TIPO_TRIBUTACAO, T.CODIGO_NATUREZA_OPERACAO,
         T.BASE_CALCULO, T.ALIQUOTA, T.IMPOSTO_CALCULADO, T.IMPOSTO_CREDITADO, T.ORIGEM, T.OBSERVACOES,
         T.REDUCAO_BASE_ICMS, T.ID_TRIBUTACAO_BASE, T.ALIQUOTA_ICMS_CORRESP, T.DESTACADO,
         T.ID_TIPO_RETENCAO_IRRF, T.LIBERADO_IMPOSTO_CREDITADO, T.DIFERENCIAL_ALIQUOTA
    FROM KORVA_MAT.TRIBUTACAO_ENTRADA T;

-- What hangs on a purchase item and goes with it: its import additions, its fixed assets
-- with their CIAP instalments, and the stock adjustments of its physical reception.
CREATE TABLE KORVA_MAT.ITEM_ENTRADA_ADICAO (
  ID_ITEM_ENTRADA_ADICAO  NUMBER(10) NOT NULL,
  SEQUENCIAL_ITEM_ENTRADA NUMBER(10) NOT NULL,
  NUMERO_ADICAO           NUMBER(5),
  -- The maker: the entity of a supplier (KORVA_MAT.FORNECEDOR.ID_ENTIDADE).
  CODIGO_FABRICANTE       NUMBER(10),
  DESCONTO                NUMBER(15,2),
  CONSTRAINT PK_ITEM_ENTRADA_ADICAO PRIMARY KEY (ID_ITEM_ENTRADA_ADICAO)
);
CREATE SEQUENCE KORVA_MAT.SQ_ITEM_ENTRADA_ADICAO START WITH 1 INCREMENT BY 1;
CREATE TABLE KORVA_MAT.ITEM_ENTRADA_BEM (
  ID_ITEM_ENTRADA_BEM     NUMBER(10) NOT NULL,
  SEQUENCIAL_ITEM_ENTRADA NUMBER(10) NOT NULL,
  ID_BEM                  NUMBER(10),
  NUMERO_SERIE            VARCHAR2(60),
  NUMERO_PLACA_REGISTRO   VARCHAR2(60),
  CONSTRAINT PK_ITEM_ENTRADA_BEM PRIMARY KEY (ID_ITEM_ENTRADA_BEM)
);
CREATE INDEX KORVA_MAT.IX_ITEM_ENTRADA_BEM_ITEM ON KORVA_MAT.ITEM_ENTRADA_BEM (SEQUENCIAL_ITEM_ENTRADA);
CREATE SEQUENCE KORVA_MAT.SQ_ITEM_ENTRADA_BEM START WITH 1 INCREMENT BY 1;
-- The monthly instalments an asset's ICMS is credited in (CIAP), to the fourth decimal.
CREATE TABLE KORVA_MAT.ITEM_ENTRADA_BEM_CIAP (
  ID_ITEM_ENTRADA_BEM_CIAP NUMBER(10) NOT NULL,
  SEQUENCIAL_ITEM_ENTRADA  NUMBER(10) NOT NULL,
  NUMERO_PARCELA           NUMBER(3),
  VALOR                    NUMBER(15,4),
  CONSTRAINT PK_ITEM_ENTRADA_BEM_CIAP PRIMARY KEY (ID_ITEM_ENTRADA_BEM_CIAP)
);
CREATE INDEX KORVA_MAT.IX_ITEM_ENTRADA_BEM_CIAP_ITEM ON KORVA_MAT.ITEM_ENTRADA_BEM_CIAP (SEQUENCIAL_ITEM_ENTRADA);
CREATE SEQUENCE KORVA_MAT.SQ_ITEM_ENTRADA_BEM_CIAP START WITH 1 INCREMENT BY 1;
CREATE TABLE KORVA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE (
  ID_CONTA_CORRENTE_ESTOQUE_AJUSTE NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA          NUMBER(10) NOT NULL,
  CODIGO_MATERIAL                  NUMBER(10),
  QUANTIDADE                       NUMBER(15,3),
  -- 'E' an entry adjustment (takes from what the invoice brought in), 'S' an exit one.
  OPERACAO                         VARCHAR2(1),
  CONSTRAINT PK_CONTA_CORRENTE_ESTOQUE_AJUSTE PRIMARY KEY (ID_CONTA_CORRENTE_ESTOQUE_AJUSTE)
);

-- Entry categories, with the fiscal document model their notes take.
CREATE TABLE KORVA_MAT.CATEGORIA_ENTRADA (
  SEQUENCIAL_CATEGORIA_ENTRADA NUMBER(10) NOT NULL,
  DESCRICAO                    VARCHAR2(60),
  ID_MODELO_DOCUMENTO_EFD      NUMBER(10),
  CONSTRAINT PK_CATEGORIA_ENTRADA PRIMARY KEY (SEQUENCIAL_CATEGORIA_ENTRADA)
);

CREATE TABLE KORVA_MAT.NOTA_SAIDA (
  SEQUENCIAL_NOTA_SAIDA         NUMBER(10) NOT NULL,
  NOTA_SAIDA                    NUMBER(10),
  CODIGO_EMPRESA                NUMBER(10),
  SEQUENCIAL_ROMANEIO           NUMBER(10),
  ID_NOTA_FISCAL                NUMBER(10),
  SITUACAO                      VARCHAR2(1),
  ORIGEM                        VARCHAR2(1),
  DATA_SAIDA                    DATE,
  -- The order behind the invoice.
  SEQUENCIAL_PEDIDO             NUMBER(10),
  SQ_PEDIDO_REMESSA_CONTA_ORDEM NUMBER(10),
  SERIE                         VARCHAR2(3),
  VALOR_TOTAL                   NUMBER(15,2),
  -- The order an advance invoice was used for; Null while it is free.
  SEQUENCIAL_PEDIDO_FATURADO    NUMBER(10),
  -- Customer, carrier, the rural property delivered to, gross weight.
  CODIGO_CLIENTE                NUMBER(10),
  SEQUENCIAL_TRANSPORTADORA     NUMBER(10),
  ID_PROPRIEDADE_RURAL          NUMBER(10),
  PESO_BRUTO                    NUMBER(15,3),
  -- The freight's ICMS the carrier collects (the paper forms' note under the carrier).
  VALOR_ICMS_FRETE              NUMBER(15,2),
  -- Written by the hand-made invoices; TRIBUTACAO completes the totals.
  ESPECIE                       VARCHAR2(5),
  DATA_EMISSAO                  DATE,
  TOTAL_PRODUTOS                NUMBER(15,2),
  QUANTIDADE_VOLUMES            NUMBER(10),
  PESO_LIQUIDO                  NUMBER(15,3),
  FRETE                         NUMBER(15,2),
  ESPECIE_VOLUMES               VARCHAR2(30),
  MARCA                         VARCHAR2(30),
  TIPO_FRETE                    VARCHAR2(1),
  SEQUENCIAL_CATEGORIA_PEDIDO   NUMBER(10),
  -- Remarks, totals and fiscal seal written into the NF-e import text.
  OBSERVACOES                   VARCHAR2(2000),
  OBSERVACOES_CORPO             VARCHAR2(2000),
  OBSERVACOES_ADICIONAIS        VARCHAR2(2000),
  DESCONTO_VALOR                NUMBER(15,2),
  DESPESAS_ACESSORIAS           NUMBER(15,2),
  VALOR_IPI                     NUMBER(15,2),
  SELO_FISCAL                   VARCHAR2(30),
  -- The municipality's code of the service a service invoice (NFS-e) bills.
  CODIGO_ATIVIDADE_SERVICO      VARCHAR2(20),
  -- The fiscal seal's number, check digit and series, typed in the invoiced-note list.
  SELO_FISCAL_NUMERO            VARCHAR2(10),
  SELO_FISCAL_DIGITO            VARCHAR2(2),
  SELO_FISCAL_SERIE             VARCHAR2(5),
  -- The reason a note was cancelled, typed in its cancellation.
  OBSERVACOES_LIVROS_FISCAIS    VARCHAR2(2000),
  -- The freight rate (percent) and the payment condition the note's titles follow.
  ALIQUOTA_FRETE                NUMBER(7,2),
  SEQUENCIAL_CONDICAO_PAGAMENTO NUMBER(10),
  -- The charge species of the titles (KORVA_FIN.ESPECIE_COBRANCA) and the customer's state
  -- as the invoice was printed under its number.
  ID_ESPECIE_COBRANCA           NUMBER(10),
  UF                            VARCHAR2(2),
  CONSTRAINT PK_NOTA_SAIDA PRIMARY KEY (SEQUENCIAL_NOTA_SAIDA)
);
-- The workbench counts an order's invoices, tests its orders for returns and reads a load
-- list's last invoice date and CT-e for every listed row: the indexes carry what those
-- reads need, so the rows are not read. An order's invoices are those of its remittance
-- or, without one, its own: SQLite spares the row read of such an OR only when both
-- halves search one and the same covering index, so IX_NOTA_SAIDA_REMESSA serves both
-- and IX_NOTA_SAIDA_PEDIDO leaves out the remittance (which would make it an equal choice).
CREATE INDEX KORVA_MAT.IX_NOTA_SAIDA_PEDIDO ON KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_PEDIDO, ORIGEM, SITUACAO, SEQUENCIAL_NOTA_SAIDA);
CREATE INDEX KORVA_MAT.IX_NOTA_SAIDA_REMESSA ON KORVA_MAT.NOTA_SAIDA (SQ_PEDIDO_REMESSA_CONTA_ORDEM, SEQUENCIAL_PEDIDO, ORIGEM, SITUACAO);
CREATE INDEX KORVA_MAT.IX_NOTA_SAIDA_ROMANEIO ON KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_ROMANEIO, DATA_SAIDA, SEQUENCIAL_NOTA_SAIDA);

-- The last form number a company printed on paper: the next print suggests the one after.
CREATE TABLE KORVA_MAT.NOTA_SAIDA_SEQUENCIA (
  CODIGO_EMPRESA NUMBER(10) NOT NULL,
  SEQUENCIA_NOTA NUMBER(10),
  CONSTRAINT PK_NOTA_SAIDA_SEQUENCIA PRIMARY KEY (CODIGO_EMPRESA)
);

-- The signed delivery stub of an invoice, once it came back: its number.
CREATE TABLE KORVA_MAT.NOTA_SAIDA_CANHOTO (
  SEQUENCIAL_NOTA_SAIDA NUMBER(10) NOT NULL,
  NUMERO_CANHOTO        VARCHAR2(20),
  DATA_RECEBIMENTO      DATE,
  CONSTRAINT PK_NOTA_SAIDA_CANHOTO PRIMARY KEY (SEQUENCIAL_NOTA_SAIDA)
);
CREATE INDEX KORVA_MAT.IX_NOTA_SAIDA_NUMERO ON KORVA_MAT.NOTA_SAIDA (CODIGO_EMPRESA, NOTA_SAIDA);

-- The services a service invoice (NFS-e) bills: what the RPS is written from. Rates in
-- percent; PIS and COFINS on their own bases, CSLL, IRRF and INSS on the item's total.
CREATE TABLE KORVA_MAT.ITEM_NOTA_SERVICO (
  SEQUENCIAL_ITEM_NOTA_SERVICO NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_SAIDA        NUMBER(10) NOT NULL,
  DESCRICAO                    VARCHAR2(2000),
  QUANTIDADE                   NUMBER(15,4),
  VALOR_UNITARIO               NUMBER(15,4),
  VALOR_TOTAL                  NUMBER(15,2),
  CODIGO_NATUREZA_OPERACAO     VARCHAR2(10),
  BASE_PIS                     NUMBER(15,2),
  ALIQUOTA_PIS                 NUMBER(7,4),
  BASE_COFINS                  NUMBER(15,2),
  ALIQUOTA_COFINS              NUMBER(7,4),
  ALIQUOTA_CSLL                NUMBER(7,4),
  ALIQUOTA_IRRF                NUMBER(7,4),
  ALIQUOTA_INSS                NUMBER(7,4),
  ALIQUOTA_ISSQN_NFE           NUMBER(7,4),
  -- The product, unit and weight a hand-typed invoice's certificate and guide print.
  CODIGO_PRODUTO               VARCHAR2(20),
  UNIDADE                      VARCHAR2(3),
  PESO                         NUMBER(15,3),
  -- What a hand-typed invoice's form prints of a line: 'P' goods or 'S' a service, its
  -- ICMS and IPI rates (percent), its IPI amount and tax situation.
  TIPO                         VARCHAR2(1),
  ALIQUOTA_ICMS                NUMBER(7,4),
  ALIQUOTA_IPI                 NUMBER(7,4),
  VALOR_IPI                    NUMBER(15,2),
  CODIGO_SITUACAO_TRIBUTARIA   VARCHAR2(3),
  CONSTRAINT PK_ITEM_NOTA_SERVICO PRIMARY KEY (SEQUENCIAL_ITEM_NOTA_SERVICO)
);
CREATE INDEX KORVA_MAT.IX_ITEM_NOTA_SERVICO_NOTA ON KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_NOTA_SAIDA);

-- The NF-e texts generated for outgoing invoices.
CREATE TABLE KORVA_MAT.ARQUIVO_TEXTO_NFE (
  ID_ARQUIVO_TEXTO_NFE  NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_SAIDA NUMBER(10) NOT NULL,
  -- The note's import text, when and by whom it was last written.
  NFE                   CLOB,
  DATA_CRIACAO          DATE,
  USUARIO_CRIACAO       VARCHAR2(30),
  CONSTRAINT PK_ARQUIVO_TEXTO_NFE PRIMARY KEY (ID_ARQUIVO_TEXTO_NFE)
);
CREATE SEQUENCE KORVA_MAT.SQ_ARQUIVO_TEXTO_NFE START WITH 1 INCREMENT BY 1;

-- The NF-e import texts of incoming notes the company issues itself, one row per note.
CREATE TABLE KORVA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA (
  SEQUENCIAL_NOTA_ENTRADA NUMBER(10) NOT NULL,
  NFE                     CLOB,
  DATA_CRIACAO            DATE,
  USUARIO_CRIACAO         VARCHAR2(30),
  CONSTRAINT PK_ARQUIVO_TEXTO_NFE_ENTRADA PRIMARY KEY (SEQUENCIAL_NOTA_ENTRADA)
);
CREATE INDEX KORVA_MAT.IX_ARQUIVO_TEXTO_NFE_NOTA ON KORVA_MAT.ARQUIVO_TEXTO_NFE (SEQUENCIAL_NOTA_SAIDA);

-- An outside API: its base address and credentials (basic user and password; the bearer
-- token with its expiry, renewed by the client). Never copied into a log.
CREATE TABLE KORVA_MAT.INTEGRACAO_API (
  ID_INTEGRACAO_API NUMBER(10) NOT NULL,
  NOME              VARCHAR2(100),
  URL               VARCHAR2(500),
  USUARIO           VARCHAR2(200),
  SENHA             VARCHAR2(200),
  TOKEN             VARCHAR2(4000),
  -- The operator code some providers ask at login beside user and password.
  DOMINIO           VARCHAR2(100),
  VALIDADE_TOKEN    DATE,
  CONSTRAINT PK_INTEGRACAO_API PRIMARY KEY (ID_INTEGRACAO_API)
);

-- The operations of an API by name; STORED_PROCEDURE is the operation's path on it.
CREATE TABLE KORVA_MAT.INTEGRACAO_RECURSO (
  ID_INTEGRACAO_RECURSO NUMBER(10) NOT NULL,
  ID_INTEGRACAO_API     NUMBER(10) NOT NULL,
  NOME_RECURSO          VARCHAR2(100),
  STORED_PROCEDURE      VARCHAR2(500),
  FREQUENCIA            NUMBER(10),
  ID_JOB                NUMBER(10),
  PONTEIRO_INTEGRACAO   VARCHAR2(30),
  ULTIMA_MENSAGEM       VARCHAR2(200),
  RESOLVE_AUTOMATICO    NUMBER(1),
  CONSTRAINT PK_INTEGRACAO_RECURSO PRIMARY KEY (ID_INTEGRACAO_RECURSO)
);

-- One row per call of an outside API: what went and what came back (never a credential).
CREATE TABLE KORVA_MAT.INTEGRACAO_LOG (
  ID_INTEGRACAO_LOG       NUMBER(10) NOT NULL,
  ID_INTEGRACAO_RECURSO   NUMBER(10),
  TIMESTAMP_LOG           VARCHAR2(30),
  IDENTIFICADOR           VARCHAR2(200),
  CHAVE                   VARCHAR2(100),
  SITUACAO                VARCHAR2(100),
  JSON_ENVIO              CLOB,
  JSON_RETORNO            CLOB,
  MENSAGEM_RETORNO        CLOB,
  RESOLVE_INTEGRACAO      NUMBER(1),
  ID_RESOLVE_INTEGRACAO   NUMBER(10),
  CAMPO1                  VARCHAR2(200),
  DATA_CRIACAO_LOG        DATE,
  CONSTRAINT PK_INTEGRACAO_LOG PRIMARY KEY (ID_INTEGRACAO_LOG)
);
CREATE INDEX KORVA_MAT.IX_INTEGRACAO_LOG_RECURSO ON KORVA_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_RECURSO, CHAVE);
CREATE SEQUENCE KORVA_MAT.SQ_INTEGRACAO_LOG START WITH 1 INCREMENT BY 1;

-- Returns of outgoing invoices.
CREATE TABLE KORVA_MAT.NOTA_DEVOLUCAO (
  SEQUENCIAL_NOTA_DEVOLUCAO NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_SAIDA     NUMBER(10) NOT NULL,
  DATA                      DATE,
  CONSTRAINT PK_NOTA_DEVOLUCAO PRIMARY KEY (SEQUENCIAL_NOTA_DEVOLUCAO)
);
CREATE INDEX KORVA_MAT.IX_NOTA_DEVOLUCAO_SAIDA ON KORVA_MAT.NOTA_DEVOLUCAO (SEQUENCIAL_NOTA_SAIDA);

-- A return note abating a payable title: the title's direct write-off it became.
CREATE TABLE KORVA_MAT.NOTA_DEVOLUCAO_ABATIMENTO (
  ID_NOTA_DEVOLUCAO_ABATIMENTO NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_DEVOLUCAO    NUMBER(10) NOT NULL,
  ID_PAGAMENTO_FATURA          NUMBER(10) NOT NULL,
  CONSTRAINT PK_NOTA_DEVOLUCAO_ABATIMENTO PRIMARY KEY (ID_NOTA_DEVOLUCAO_ABATIMENTO)
);
CREATE INDEX KORVA_MAT.IX_NOTA_DEV_ABAT_PAGAMENTO ON KORVA_MAT.NOTA_DEVOLUCAO_ABATIMENTO (ID_PAGAMENTO_FATURA);

-- The entry notes a return to the supplier (its outgoing note in NOTA_DEVOLUCAO) gives back.
CREATE TABLE KORVA_MAT.ENTRADA_NOTA_DEVOLUCAO (
  ID_ENTRADA_NOTA_DEVOLUCAO NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_DEVOLUCAO NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA   NUMBER(10) NOT NULL,
  CONSTRAINT PK_ENTRADA_NOTA_DEVOLUCAO PRIMARY KEY (ID_ENTRADA_NOTA_DEVOLUCAO),
  CONSTRAINT FK_ENTRADA_NOTA_DEVOLUCAO FOREIGN KEY (SEQUENCIAL_NOTA_DEVOLUCAO)
    REFERENCES KORVA_MAT.NOTA_DEVOLUCAO (SEQUENCIAL_NOTA_DEVOLUCAO)
);
CREATE INDEX KORVA_MAT.IX_ENTRADA_NOTA_DEVOLUCAO ON KORVA_MAT.ENTRADA_NOTA_DEVOLUCAO (SEQUENCIAL_NOTA_DEVOLUCAO);

CREATE TABLE KORVA_MAT.FORNECEDOR (
  CODIGO_FORNECEDOR NUMBER(10) NOT NULL,
  ID_ENTIDADE       NUMBER(10),
  RAZAO_SOCIAL      VARCHAR2(100),
  -- Its CNPJ (CPF), trade name, 'A' active or 'I' inactive, 1 blocked for operations, 'J'
  -- or 'F', how its DIFAL is worked out, its establishment's nature, and the registered
  -- bank account the payables read.
  CGC                      VARCHAR2(18),
  NOME_FANTASIA            VARCHAR2(60),
  SITUACAO                 VARCHAR2(1) DEFAULT 'A',
  BLOQUEADO                NUMBER(1) DEFAULT 0,
  TIPO_PESSOA              VARCHAR2(1),
  FORMA_CALCULO_DIFAL      VARCHAR2(1),
  NATUREZA_ESTABELECIMENTO NUMBER(2),
  -- The supplier's tax framework for the entry-tax rules (1 consumer, 2 Simples Nacional).
  ENQUADRAMENTO            NUMBER(2),
  CODIGO_BANCO             NUMBER(10),
  CODIGO_AGENCIA           VARCHAR2(10),
  DIGITO_AGENCIA           VARCHAR2(2),
  CONTA_CORRENTE           VARCHAR2(20),
  DIGITO_CONTA_CORRENTE    VARCHAR2(2),
  -- '1' current, '2' savings account; the PIX key type ('01' phone ... '04' random) and key.
  TIPO_CONTA               VARCHAR2(2),
  TIPO_CHAVE               VARCHAR2(2),
  CHAVE_PIX                VARCHAR2(100),
  -- 1: a court injunction takes the ICMS out of the PIS/COFINS bases of its invoices.
  LIMINAR_EXCLUIR_ICMS_BASE_PIS NUMBER(1) DEFAULT 0,
  -- 1: the supplier contributes to social security on its gross revenue (CPRB).
  PREVIDENCIA_SOBRE_RECEITA_BRU NUMBER(1) DEFAULT 0,
  -- The CNPJ of its head office (a branch supplier's family).
  CGC_MATRIZ               VARCHAR2(18),
  -- The expense account (commitment) its purchase invoices' titles take by default.
  CODIGO_EMPENHO           NUMBER(10),
  CONSTRAINT PK_FORNECEDOR PRIMARY KEY (CODIGO_FORNECEDOR)
);

CREATE TABLE KORVA_MAT.PRODUTO (
  SEQUENCIAL_PRODUTO NUMBER(10) NOT NULL,
  CODIGO_PRODUTO     VARCHAR2(20),
  DESCRICAO          VARCHAR2(100),
  -- The product's id at the route planner (Ravex) and the unit it is registered there in.
  ID_INTEGRACAO_RAVEX NUMBER(10),
  UNIDADE_MEDIDA_INDEA VARCHAR2(6),
  -- Registered gross weight of a piece; 1: a composed product's lots are its children's.
  PESO_BRUTO         NUMBER(15,3),
  ROMANEIO_COMPOSICAO NUMBER(1) DEFAULT 0,
  UNIDADE            VARCHAR2(3),
  TIPO_CLASSIFICACAO VARCHAR2(3),
  -- Units per box and whether a quantity converts by dividing ('E') or multiplying.
  QUANTIDADE_CAIXA         NUMBER(15,3),
  METODO_CONVERSAO_UNIDADE VARCHAR2(1),
  EMBALAGEM                VARCHAR2(30),
  -- 1: PIS/COFINS by substitution (its purchases take no automatic cost discount).
  SUBSTITUICAO_PIS_COFINS  NUMBER(1) DEFAULT 0,
  CODIGO_MATERIAL          NUMBER(10),
  SEQUENCIAL_GRUPO_ICMS    NUMBER(10),
  PESO_LIQUIDO             NUMBER(15,3),
  CODIGO_UNIDADE_PESO VARCHAR2(3),
  TARA_PRODUCAO      NUMBER(15,3),
  -- Weight of one inner pack and packs per box: with the box's packaging and the production
  -- tare they make a box's tare in the freight's gross weight.
  EMBALAGEM_INDIVIDUAL NUMBER(15,3),
  -- The collective package's weight, part of a batch's tare.
  EMBALAGEM_COLETIVA           NUMBER(15,3),
  -- The product's own bar code, when it has no EAN-13 of the company.
  CODIGO_BARRA                 VARCHAR2(20),
  QUANTIDADE_EMBALAGEM NUMBER(15,3),
  -- 0: an item bought in another unit weighs its boxes (or its quantity) at PESO_LIQUIDO.
  APURACAO_QUANTIDADE_EXPEDIDA NUMBER(1),
  INF_PESO_BRUTO_FECHA_ROMANEIO NUMBER(1) DEFAULT 0,
  -- Its packaging (KORVA_VEN.EMBALAGEM), whose weight a box adds.
  ID_EMBALAGEM       NUMBER(10),
  ID_CLASSIFICACAO_FISCAL NUMBER(10),
  MARCA                    VARCHAR2(30),
  -- 'P' produced here (its EANs inside the company's homologated ranges), 'M' bought in.
  NATUREZA                 VARCHAR2(1),
  -- The product's names on invoices at home and abroad.
  DESCRICAO_FATURAMENTO          VARCHAR2(120),
  DESCRICAO_EXPORTACAO           VARCHAR2(120),
  -- On sanitary certificates and transit guides: the name, the kind of volume, and 1 when
  -- the product is edible.
  DESCRICAO_CERTIFICADO          VARCHAR2(120),
  ESPECIE_VOLUME                 VARCHAR2(30),
  COMESTIVEL                     NUMBER(1),
  -- Order entry: the product line, how it is sold ('U' units, 'P' weight), its default
  -- shipping mode ('L' reader, 'B' without), whether it may load the day's production.
  SEQUENCIAL_LINHA               NUMBER(10),
  TIPO_UNIDADE_EXPEDICAO         VARCHAR2(1),
  -- The product's remark on return invoices (the return form prints it under the item).
  OBSERVACAO                     VARCHAR2(400),
  FORMA_EXPEDICAO_PADRAO         VARCHAR2(1),
  PERMITE_CARREGAR_PRODUCAO_DIA  NUMBER(1) DEFAULT 0,
  -- Stock reservations: a main product (1) may be reserved once its boxes spent
  -- TEMPO_INCUBACAO hours since they were made; a box counts its lot's quantity when the
  -- product moves by lot ('L'), else one.
  PRINCIPAL                      NUMBER(1) DEFAULT 1,
  TEMPO_INCUBACAO                NUMBER(5),
  FORMA_MOVIMENTACAO             VARCHAR2(1),
  -- Its PIS and COFINS situation on a sale (KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS).
  CODIGO_SITUACAO_PIS_COFINS     NUMBER(2),
  -- How it is kept cold (KORVA_VEN.TIPO_CONSERVACAO).
  ID_TIPO_CONSERVACAO            NUMBER(10),
  CONSTRAINT PK_PRODUTO PRIMARY KEY (SEQUENCIAL_PRODUTO)
);

CREATE TABLE KORVA_MAT.UNIDADE_MEDIDA (
  UNIDADE   VARCHAR2(3) NOT NULL,
  DESCRICAO VARCHAR2(60),
  CONSTRAINT PK_UNIDADE_MEDIDA PRIMARY KEY (UNIDADE)
);

-- The materials behind products, with their EFD item type.
CREATE TABLE KORVA_MAT.MATERIAL (
  CODIGO_MATERIAL    NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO NUMBER(10),
  DESCRICAO          VARCHAR2(100),
  ID_TIPO_ITEM_EFD   NUMBER(10),
  -- 'M' goods; the bar code is a GTIN unless its pattern is 'UI' (internal).
  TIPO_MATERIAL       VARCHAR2(1),
  CODIGO_BARRA        VARCHAR2(20),
  PADRAO_CODIGO_BARRA VARCHAR2(2),
  -- The material's name and fiscal classification.
  NOME                    VARCHAR2(120),
  ID_CLASSIFICACAO_FISCAL NUMBER(10),
  -- The material's group (KORVA_MAT.GRUPO).
  CODIGO_GRUPO            NUMBER(10),
  -- Its stock unit, its situation ('B' blocked, 'D' released), its default warehouse, and
  -- whether it goes straight to use, is kept by batch ('S') and shows IPI in the ICMS base.
  CODIGO_UNIDADE_MEDIDA   VARCHAR2(3),
  SITUACAO                VARCHAR2(1) DEFAULT 'D',
  CODIGO_ALMOXARIFADO     NUMBER(10),
  APLICACAO_DIRETA        NUMBER(1) DEFAULT 0,
  UTILIZA_LOTE_VALIDADE   VARCHAR2(1) DEFAULT 'N',
  DESTACA_IPI_BASE_CALCULO_ICMS NUMBER(1) DEFAULT 0,
  -- Where the company's country taxes by IVA (5860): the nature of operation, "rubro" (its
  -- tax situation), "inciso", "casilla" and rate a purchase item of the material takes.
  IVA_CODIGO_CFOP         NUMBER(10),
  IVA_RUBRO               VARCHAR2(3),
  IVA_INCISO              VARCHAR2(10),
  IVA_CAIXA               VARCHAR2(10),
  IVA_ALIQUOTA            NUMBER(7,4),
  -- The material's family within its group.
  CODIGO_FAMILIA          NUMBER(10),
  CONSTRAINT PK_MATERIAL PRIMARY KEY (CODIGO_MATERIAL)
);

-- The groups of materials. A direct application of the group's materials is charged to its
-- own account (CODIGO_EMPENHO), else to one its list (GRUPO_OBJETO_EMPENHO) names, or to any
-- consumption account when PERMITE_TODAS_CONTAS_CONSUMO is 1.
CREATE TABLE KORVA_MAT.GRUPO (
  CODIGO_GRUPO                 NUMBER(10) NOT NULL,
  NOME                         VARCHAR2(100),
  CODIGO_EMPENHO               NUMBER(10),
  PERMITE_TODAS_CONTAS_CONSUMO NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_GRUPO PRIMARY KEY (CODIGO_GRUPO)
);

-- The accounts a group without an account of its own may charge its direct applications to.
CREATE TABLE KORVA_MAT.GRUPO_OBJETO_EMPENHO (
  CODIGO_GRUPO   NUMBER(10) NOT NULL,
  CODIGO_EMPENHO NUMBER(10) NOT NULL,
  CONSTRAINT PK_GRUPO_OBJETO_EMPENHO PRIMARY KEY (CODIGO_GRUPO, CODIGO_EMPENHO)
);
CREATE INDEX KORVA_MAT.IX_MATERIAL_PRODUTO ON KORVA_MAT.MATERIAL (SEQUENCIAL_PRODUTO);

-- A material's blocks and releases ('B' blocked); the latest row counts.
CREATE TABLE KORVA_MAT.HISTORICO_BLOQUEIO_MATERIAL (
  ID_HISTORICO_BLOQUEIO NUMBER(10) NOT NULL,
  CODIGO_MATERIAL       NUMBER(10),
  DATA                  DATE,
  TIPO                  VARCHAR2(1),
  CONSTRAINT PK_HISTORICO_BLOQUEIO_MATERIAL PRIMARY KEY (ID_HISTORICO_BLOQUEIO)
);

-- The units a material may also be counted in.
CREATE TABLE KORVA_MAT.CONVERSAO_UNIDADE (
  CODIGO_MATERIAL          NUMBER(10) NOT NULL,
  UNIDADE_MEDIDA_CONVERSAO VARCHAR2(3) NOT NULL,
  FATOR                    NUMBER(15,6),
  -- 1: the unit the material is bought in.
  UNIDADE_COMPRA           NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_CONVERSAO_UNIDADE PRIMARY KEY (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO)
);
-- The materials as the standalone forms read them: whether a material is kept by batch and
-- expiry ('S').
CREATE VIEW KORVA_MAT.V_MATERIAL AS
SELECT M.CODIGO_MATERIAL, M.DESCRICAO, M.NOME, M.CODIGO_UNIDADE_MEDIDA, M.UTILIZA_LOTE_VALIDADE
  FROM KORVA_MAT.MATERIAL M;

-- The factor of a material's unit conversion under the name the imports read.
CREATE VIEW KORVA_MAT.V_CONVERSAO_UNIDADE AS
SELECT C.CODIGO_MATERIAL, C.UNIDADE_MEDIDA_CONVERSAO, C.FATOR FATOR_CONVERSAO, C.UNIDADE_COMPRA
  FROM KORVA_MAT.CONVERSAO_UNIDADE C;

-- Stock lots of a material in a company's warehouse: boxes (or pieces) and their net
-- weight, produced on a day; RESERVADO 1 holds a lot for an order.
CREATE TABLE KORVA_MAT.ESTOQUE_LOTE (
  ID_ESTOQUE_LOTE     NUMBER(10) NOT NULL,
  CODIGO_EMPRESA      NUMBER(10),
  CODIGO_ALMOXARIFADO NUMBER(10),
  CODIGO_MATERIAL     NUMBER(10),
  DATA_PRODUCAO       DATE,
  QUANTIDADE          NUMBER(15,3),
  PESO                NUMBER(15,3),
  RESERVADO           NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_ESTOQUE_LOTE PRIMARY KEY (ID_ESTOQUE_LOTE)
);
CREATE INDEX KORVA_MAT.IX_ESTOQUE_LOTE_MATERIAL ON KORVA_MAT.ESTOQUE_LOTE (CODIGO_MATERIAL, CODIGO_EMPRESA);

-- The EAN ranges the GS1 granted: CONTRATO followed by the item number, zero-padded to
-- PADRAO digits in all (the item number takes 1 to 6 of them).
CREATE TABLE KORVA_MAT.EAN_HOMOLOGADO (
  ID_EAN_HOMOLOGADO NUMBER(10) NOT NULL,
  CONTRATO          VARCHAR2(12) NOT NULL,
  PRODUTO_INICIAL   NUMBER(10) NOT NULL,
  PRODUTO_FINAL     NUMBER(10) NOT NULL,
  PADRAO            NUMBER(2) NOT NULL,
  CONSTRAINT PK_EAN_HOMOLOGADO PRIMARY KEY (ID_EAN_HOMOLOGADO)
);

-- States and their region codes (CODIGO_REGIAO_UF, the destination of ICMS group items).
CREATE TABLE KORVA_MAT.ESTADO (
  UF               VARCHAR2(2) NOT NULL,
  NOME             VARCHAR2(60),
  CODIGO_REGIAO_UF NUMBER(10),
  -- The state's offset from UTC ("-04:00"), which a CT-e cancellation sends.
  FUSO_HORARIO     VARCHAR2(6),
  -- The state's code at the tax authority (the first two digits of an access key).
  CODIGO_ORGAO_SEFAZ NUMBER(2),
  CONSTRAINT PK_ESTADO PRIMARY KEY (UF)
);
CREATE SEQUENCE KORVA_MAT.SQ_NOTA_SAIDA START WITH 1 INCREMENT BY 1;

-- Discounts granted on an outgoing invoice.
CREATE TABLE KORVA_MAT.NOTA_SAIDA_DESCONTO (
  ID_NOTA_SAIDA_DESCONTO NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_SAIDA  NUMBER(10) NOT NULL,
  VALOR                  NUMBER(15,2),
  -- PR promotional, ES special, CO granted, TR exchange, SF Suframa, IC ICMS waived.
  TIPO                   VARCHAR2(2),
  PERCENTUAL             NUMBER(7,2),
  CONSTRAINT PK_NOTA_SAIDA_DESCONTO PRIMARY KEY (ID_NOTA_SAIDA_DESCONTO)
);

-- The categories of entry notes: whether they move stock ('S'/'N') and the movement
-- type that reverses one.
CREATE TABLE KORVA_MAT.CATEGORIA_NOTA_ENTRADA (
  NUMERO_CATEGORIA                 NUMBER(10) NOT NULL,
  DESCRICAO                        VARCHAR2(100),
  ATUALIZA_ESTOQUE                 VARCHAR2(1) DEFAULT 'S',
  CODIGO_TIPO_MOVIMENTACAO_ESTORNO NUMBER(10),
  -- 1: a customer's return note of this category may back an order for missing products.
  SOLICITAR_BOLETIM_OCORRENCIA     NUMBER(1),
  -- The purchase-invoice entry's switches: a return (1), active, user permission, the
  -- own-issue print of a return, stock movement on entry ('S'), a complement category,
  -- reception asked and physical reception, freight, payable title required, the
  -- document model, purchase orders not issued after the invoice, cattle orders.
  DEVOLUCAO                     NUMBER(1) DEFAULT 0,
  ATIVA                         NUMBER(1) DEFAULT 1,
  UTILIZA_PERMISSAO_USUARIO     NUMBER(1) DEFAULT 0,
  IMPRIME_NOTA_DEVOLUCAO        NUMBER(1) DEFAULT 0,
  ATUALIZA_ESTOQUE_ENTRADA      VARCHAR2(1) DEFAULT 'S',
  NOTA_COMPLEMENTO              NUMBER(1) DEFAULT 0,
  -- 1: a service category; 1: a CT-e from the company's own state may take an interstate
  -- nature where the state is an exception of the category.
  SERVICOS                      NUMBER(1) DEFAULT 0,
  PERMITIR_TRANSP_INTERESTADUAL NUMBER(1) DEFAULT 0,
  SOLICITA_NUMERO_RECEPCAO      NUMBER(1) DEFAULT 0,
  POSSUI_RECEPCAO_FISICA        NUMBER(1) DEFAULT 0,
  EH_FRETE                      NUMBER(1) DEFAULT 0,
  -- The account (commitment) and cost object an imported freight document's value goes to.
  EMPENHO_FRETE                 NUMBER(10),
  OBJETO_CUSTO_FRETE            NUMBER(10),
  OBRIGATORIO_TITULO_PAGAR      NUMBER(1) DEFAULT 0,
  ID_MODELO_DOCUMENTO_EFD       NUMBER(10),
  VALIDAR_EMISSAO_ORDEM_COMPRA  NUMBER(1) DEFAULT 0,
  EXIGE_ORDEM_COMPRA_ANIMAIS    NUMBER(1) DEFAULT 0,
  EXIGE_OS_MNT_APLICACAO_DIRETA NUMBER(1) DEFAULT 0,
  -- Which service order such a share names: 'M' industrial maintenance, 'F' the fleet's.
  TIPO_OS_APLICACAO_DIRETA      VARCHAR2(1),
  IMPORTACAO                    NUMBER(1) DEFAULT 0,
  CONTABILIZAR                  NUMBER(1) DEFAULT 0,
  LIVRO_FISCAL                  NUMBER(1) DEFAULT 0,
  CREDITO_CIAP                  NUMBER(1) DEFAULT 0,
  REGISTRO_88_GRF               NUMBER(1) DEFAULT 0,
  REALIZAR_APONTAMENTO_RET_REM  NUMBER(1) DEFAULT 0,
  -- 1: a rural producer's NF-e, whose series lie in 920 to 969.
  NFE_PRODUTOR_RURAL            NUMBER(1) DEFAULT 0,
  -- The species (KORVA_FIN.ESPECIE_TITULO) of the payable titles of a note of this category.
  SEQUENCIAL_ESPECIE_TITULO        NUMBER(10),
  -- What the invoice form shows and sets for the category: ICMS transfer, NF-e reversal,
  -- stock, the tax page's groups, EFD C100, box quantities, the auxiliary stock quantity,
  -- the commission checks, fuel orders, expense contracts, a fixed-asset ICMS credit (values
  -- locked at 0), asset history, export invoices, CAT 108 imports, related documents (and
  -- whether they are typed by hand), material reception, purchase order required (null:
  -- the form keeps its own), and the freight type and transport modality a CT-e takes.
  NOTA_TRANSFERENCIA_ICMS       NUMBER(1) DEFAULT 0,
  NFE_ESTORNO                   NUMBER(1) DEFAULT 0,
  ESTOQUE                       NUMBER(1) DEFAULT 0,
  INCLUIR_ESC_PIS_COFINS        NUMBER(1) DEFAULT 0,
  CONTA_DEBITO                  NUMBER(1) DEFAULT 0,
  EFD_REGISTROC100              NUMBER(1) DEFAULT 0,
  UTILIZA_QUANTIDADE_CAIXA      NUMBER(1) DEFAULT 0,
  INFORMAR_QTDE_AUX_MOV_ESTOQUE NUMBER(1) DEFAULT 0,
  VALIDA_COMISSAO               NUMBER(1) DEFAULT 0,
  VALIDA_COMISSAO_COMPRA        NUMBER(1) DEFAULT 0,
  VALIDA_FECHAMENTO_FRETE_COMPRA NUMBER(1) DEFAULT 0,
  EXIGE_ORDEM_ABASTECIMENTO     NUMBER(1) DEFAULT 0,
  CONTRATO_DESPESA              NUMBER(1) DEFAULT 0,
  CREDITO_ICMS_ATIVO_PERMANENTE NUMBER(1) DEFAULT 0,
  INFORMAR_EQUIPAMENTO_ITEM     NUMBER(1) DEFAULT 0,
  UTILIZA_INVOICE               NUMBER(1) DEFAULT 0,
  -- What a new item of the category credits (null ICMS credits, IPI does not), whether its
  -- items need a cost distribution and whether ICMS ST is refunded (no ST checks then).
  CREDITA_ICMS                  NUMBER(1),
  CREDITA_IPI                   NUMBER(1),
  CREDITA_DIFERENCIAL_ALIQUOTA  NUMBER(1) DEFAULT 0,
  OBJETO_CUSTO_ITEM_NOTA_ENTRADA NUMBER(1) DEFAULT 0,
  RESSARCIMENTO_ST              NUMBER(1) DEFAULT 0,
  CONTROLE_PATRIMONIAL          NUMBER(1) DEFAULT 0,
  OPERACAO_CONTROLE_PATRIMONIAL VARCHAR2(1),
  POSSUI_REGIME_ESPECIAL        NUMBER(1) DEFAULT 0,
  PORTARIA_CAT108_2013          NUMBER(1) DEFAULT 0,
  RELACIONAR_DOCUMENTOS         NUMBER(1) DEFAULT 0,
  PERMITIR_DIGITACAO_MANUAL     NUMBER(1) DEFAULT 0,
  POSSUI_RECEPCAO_MATERIAL      NUMBER(1) DEFAULT 0,
  OBRIGATORIO_ORDEM_COMPRA      NUMBER(1),
  TIPO_FRETE                    VARCHAR2(1),
  ID_MODALIDADE_TRANSPORTE      NUMBER(10),
  CONSTRAINT PK_CATEGORIA_NOTA_ENTRADA PRIMARY KEY (NUMERO_CATEGORIA)
);

-- Transport modalities of a purchase invoice's carriage (road, water, pipeline...): the code
-- the clerk types and whether the carriage goes by a vehicle with a plate.
CREATE TABLE KORVA_MAT.MODALIDADE_TRANSPORTE (
  ID_MODALIDADE_TRANSPORTE     NUMBER(10) NOT NULL,
  CODIGO_MODALIDADE_TRANSPORTE VARCHAR2(10),
  DESCRICAO_MODALIDADE_TRANSP  VARCHAR2(100),
  UTILIZA_PLACA                NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_MODALIDADE_TRANSPORTE PRIMARY KEY (ID_MODALIDADE_TRANSPORTE)
);

-- A company's materials parameters: the species of a payable title whose note's category names none.
-- The EFD adjustment codes of an entry category per state and purpose ('ID': relieved ICMS).
CREATE TABLE KORVA_MAT.CATEGORIA_AJUSTES_EFD (
  ID_CATEGORIA_AJUSTES_EFD     NUMBER(10) NOT NULL,
  SEQUENCIAL_CATEGORIA_ENTRADA NUMBER(10),
  UF                           VARCHAR2(2),
  FINALIDADE                   VARCHAR2(2),
  CODIGO_AJUSTE                VARCHAR2(10),
  ID_HISTORICO_ICMS            NUMBER(10),
  CONSTRAINT PK_CATEGORIA_AJUSTES_EFD PRIMARY KEY (ID_CATEGORIA_AJUSTES_EFD)
);
CREATE SEQUENCE KORVA_MAT.SQ_CATEGORIA_AJUSTES_EFD START WITH 1 INCREMENT BY 1;

CREATE TABLE KORVA_MAT.PARAMETRO_MATERIAIS (
  CODIGO_EMPRESA             NUMBER(10) NOT NULL,
  SEQUENCIAL_ESPECIE_DEFAULT NUMBER(10),
  -- A cost discount a new purchase item takes, in percent, when DESCONTO_AUTOMATICO_CUSTO is 1;
  -- 1 in GERAR_TITULO_PAGAR_DIFAL: the DIFAL taxes of the invoices make payable titles.
  DESCONTO_AUTOMATICO_CUSTO  NUMBER(1) DEFAULT 0,
  PERCENTUAL_DESCONTO_CUSTO  NUMBER(7,2),
  GERAR_TITULO_PAGAR_DIFAL   NUMBER(1) DEFAULT 0,
  -- 1: an item with a differential rate gets "DIF (+)" ticked by itself.
  MARCAR_AUTO_NOTA_ENTRADA_DIFAL NUMBER(1) DEFAULT 0,
  -- 1: writing off an invoice's divergences needs another user's login.
  PERMITE_BAIXAR_DIVERGENCIA_NE NUMBER(1) DEFAULT 0,
  -- 1: the payable titles of an invoice are numbered with their instalment ("5001/2").
  COMPLEMENTO_TITULO            NUMBER(1) DEFAULT 0,
  -- The connection type and voltage group an energy invoice of the company starts with.
  CODIGO_TIPO_LIGACAO           NUMBER(10),
  CODIGO_GRUPO_TENSAO           NUMBER(10),
  -- 1: the discount of a delivered purchase order goes on to the invoice.
  CONSIDERA_DESC_OC_NE          NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_PARAMETRO_MATERIAIS PRIMARY KEY (CODIGO_EMPRESA)
);

-- The users of a company who may confirm the write-off of an invoice's divergences.
CREATE TABLE KORVA_MAT.USUARIO_BAIXA_DIVERGENCIA (
  CODIGO_EMPRESA NUMBER(10) NOT NULL,
  USUARIO        VARCHAR2(30) NOT NULL,
  CONSTRAINT PK_USUARIO_BAIXA_DIVERGENCIA PRIMARY KEY (CODIGO_EMPRESA, USUARIO)
);

-- Invoice numbers taken out of the sequence: ranges of NF-e and NFS-e voided at the tax
-- authority, one row per range granted with the authority's protocol (INDICADOR_OPERACAO
-- 0 incoming, 1 outgoing), or a one-number range reserved for an order (SEQUENCIAL_PEDIDO set).
CREATE TABLE KORVA_MAT.INUTILIZACAO_NFE (
  ID_INUTILIZACAO_NFE NUMBER(10) NOT NULL,
  SERIE               VARCHAR2(3),
  NUMERO_INICIAL      NUMBER(10),
  NUMERO_FINAL        NUMBER(10),
  DATA_CRIACAO        DATE,
  USUARIO_CRIACAO     VARCHAR2(30),
  MOTIVO              VARCHAR2(500),
  CODIGO_EMPRESA      NUMBER(10),
  NUMERO_PROTOCOLO    VARCHAR2(30),
  INDICADOR_OPERACAO  NUMBER(1),
  SEQUENCIAL_PEDIDO   NUMBER(10),
  CONSTRAINT PK_INUTILIZACAO_NFE PRIMARY KEY (ID_INUTILIZACAO_NFE)
);
CREATE SEQUENCE KORVA_MAT.SQ_INUTILIZACAO_NFE START WITH 1 INCREMENT BY 1;

-- Warehouses; ID_ENTIDADE_RELACIONADA is the third party whose stock a "T" warehouse keeps.
CREATE TABLE KORVA_MAT.ALMOXARIFADO (
  CODIGO_ALMOXARIFADO     NUMBER(10) NOT NULL,
  DESCRICAO               VARCHAR2(100),
  TIPO_ALMOXARIFADO       VARCHAR2(1),
  ID_ENTIDADE_RELACIONADA NUMBER(10),
  -- The company whose parameters name its separation chamber.
  CODIGO_EMPRESA          NUMBER(10),
  CONSTRAINT PK_ALMOXARIFADO PRIMARY KEY (CODIGO_ALMOXARIFADO)
);
CREATE VIEW KORVA_MAT.V_ALMOXARIFADO AS
SELECT A.CODIGO_ALMOXARIFADO, A.DESCRICAO, A.TIPO_ALMOXARIFADO,
       DECODE(A.TIPO_ALMOXARIFADO, 'T', 'Estoque de Terceiro', 'P', 'Próprio') DESCRICAO_TIPO,
       A.ID_ENTIDADE_RELACIONADA, A.CODIGO_EMPRESA, A.DESCRICAO NOME
  FROM KORVA_MAT.ALMOXARIFADO A;

-- The warehouses a material is kept in ('1' active).
CREATE TABLE KORVA_MAT.ESTOQUE (
  CODIGO_MATERIAL     NUMBER(10) NOT NULL,
  CODIGO_ALMOXARIFADO NUMBER(10) NOT NULL,
  ATIVO               VARCHAR2(1) DEFAULT '1',
  CONSTRAINT PK_ESTOQUE PRIMARY KEY (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO)
);

-- An invoice item's cost distribution over cost objects, by invoice, material and warehouse.
CREATE TABLE KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (
  ID_OBJETO_CUSTO_ITEM_ENTRADA NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA      NUMBER(10) NOT NULL,
  CODIGO_MATERIAL              NUMBER(10),
  CODIGO_ALMOXARIFADO          NUMBER(10),
  CODIGO_OBJETO_CUSTO          NUMBER(10),
  VALOR                        NUMBER(15,2),
  QUANTIDADE_OS_MANUTENCAO     NUMBER(15,4),
  CODIGO_EMPENHO               NUMBER(10),
  ID_BEM                       NUMBER(10),
  QUANTIDADE_COMBUSTIVEL       NUMBER(15,3),
  KM_ATUAL                     NUMBER(10),
  NUM_OS_MANUTENCAO_INDUSTRIAL NUMBER(10),
  NUM_OS_FROTAS                NUMBER(10),
  CONSTRAINT PK_OBJETO_CUSTO_ITEM_ENTRADA PRIMARY KEY (ID_OBJETO_CUSTO_ITEM_ENTRADA)
);
CREATE INDEX KORVA_MAT.IX_OBJETO_CUSTO_ITEM_ENTRADA ON KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL);
CREATE SEQUENCE KORVA_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA START WITH 1 INCREMENT BY 1;

-- What the supplier-XML import learned per entry category: the company's nature of operation
-- for a supplier's CFOP, and its ICMS, IPI and PIS/COFINS situations for the supplier's.
CREATE TABLE KORVA_MAT.DEPARA_NATUREZA_OPERACAO (
  ID_DEPARA_NATUREZA_OPERACAO   NUMBER(10),
  SEQUENCIAL_CATEGORIA_ENTRADA  NUMBER(10) NOT NULL,
  CODIGO_NATUREZA_OPERACAO_DE   NUMBER(10) NOT NULL,
  CODIGO_NATUREZA_OPERACAO_PARA NUMBER(10),
  CONSTRAINT PK_DEPARA_NATUREZA_OPERACAO PRIMARY KEY (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_NATUREZA_OPERACAO_DE)
);
CREATE TABLE KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA (
  ID_DEPARA_ST                 NUMBER(10),
  SEQUENCIAL_CATEGORIA_ENTRADA NUMBER(10) NOT NULL,
  CODIGO_ST_DE                 VARCHAR2(4) NOT NULL,
  CODIGO_ST_PARA               VARCHAR2(3),
  CONSTRAINT PK_DEPARA_SITUACAO_TRIBUTARIA PRIMARY KEY (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_ST_DE)
);
CREATE TABLE KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI (
  ID_DEPARA_ST_IPI             NUMBER(10),
  SEQUENCIAL_CATEGORIA_ENTRADA NUMBER(10) NOT NULL,
  CODIGO_SITUACAO_IPI_DE       VARCHAR2(3) NOT NULL,
  CODIGO_SITUACAO_IPI_PARA     VARCHAR2(3),
  CONSTRAINT PK_DEPARA_SIT_TRIB_IPI PRIMARY KEY (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_SITUACAO_IPI_DE)
);
CREATE TABLE KORVA_MAT.DEPARA_ST_PIS_COFINS (
  ID_DEPARA_ST_PIS_COFINS      NUMBER(10),
  SEQUENCIAL_CATEGORIA_ENTRADA NUMBER(10) NOT NULL,
  CODIGO_ST_PIS_COFINS_DE      VARCHAR2(3) NOT NULL,
  CODIGO_ST_PIS_COFINS_PARA    NUMBER(2),
  CONSTRAINT PK_DEPARA_ST_PIS_COFINS PRIMARY KEY (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_ST_PIS_COFINS_DE)
);
CREATE SEQUENCE KORVA_MAT.SQ_DEPARA_NATUREZA_OPERACAO START WITH 1 INCREMENT BY 1;
CREATE SEQUENCE KORVA_MAT.SQ_DEPARA_SITUACAO_TRIBUTARIA START WITH 1 INCREMENT BY 1;
CREATE SEQUENCE KORVA_MAT.SQ_DEPARA_ST_IPI START WITH 1 INCREMENT BY 1;
CREATE SEQUENCE KORVA_MAT.SQ_DEPARA_ST_PIS_COFINS START WITH 1 INCREMENT BY 1;
-- A CT-e price component's material, unit and tax codes per entry category; the component's
-- name is stored upper-cased.
CREATE TABLE KORVA_MAT.PARAMETRO_IMPORT_XML_CTE (
  ID_PARAMETRO_IMPORT_XML_CTE  NUMBER(10) NOT NULL,
  SEQUENCIAL_CATEGORIA_ENTRADA NUMBER(10),
  MATERIAL_DESCRICAO_DE        VARCHAR2(60),
  CODIGO_MATERIAL              NUMBER(10),
  UNIDADE_MEDIDA               VARCHAR2(3),
  CST_ICMS                     VARCHAR2(3),
  ALIQUOTA_ICMS                NUMBER(7,4),
  CST_IPI                      VARCHAR2(3),
  ALIQUOTA_IPI                 NUMBER(7,4),
  CST_PIS_COFINS               NUMBER(2),
  ALIQUOTA_PIS                 NUMBER(7,4),
  ALIQUOTA_COFINS              NUMBER(7,4),
  CONSTRAINT PK_PARAMETRO_IMPORT_XML_CTE PRIMARY KEY (ID_PARAMETRO_IMPORT_XML_CTE)
);
CREATE SEQUENCE KORVA_MAT.SQ_PARAMETRO_IMPORT_XML_CTE START WITH 1 INCREMENT BY 1;
-- States where a category that allows interstate transport takes any entry nature for a CT-e.
CREATE TABLE KORVA_MAT.CATEGORIA_EXCECAO_UF_CFOP (
  UF                           VARCHAR2(2) NOT NULL,
  SEQUENCIAL_CATEGORIA_ENTRADA NUMBER(10) NOT NULL,
  CONSTRAINT PK_CATEGORIA_EXCECAO_UF_CFOP PRIMARY KEY (UF, SEQUENCIAL_CATEGORIA_ENTRADA)
);

-- A supplier's own code of a material, with the material's name and unit when an import
-- learned it. The oldest import window links a CT-e's components too, which have no code,
-- and keeps a code's digits only, so two codes of a supplier may be learned alike.
CREATE TABLE KORVA_MAT.MATERIAL_FORNECEDOR (
  SEQUENCIAL_MATERIAL_FORNECEDOR NUMBER(10),
  CODIGO_FORNECEDOR          NUMBER(10) NOT NULL,
  CODIGO_MATERIAL_FORNECEDOR VARCHAR2(60),
  CODIGO_MATERIAL            NUMBER(10) NOT NULL,
  DESCRICAO                  VARCHAR2(100),
  CODIGO_UNIDADE_MEDIDA      VARCHAR2(3)
);
CREATE INDEX KORVA_MAT.IX_MATERIAL_FORNECEDOR_CODIGO ON KORVA_MAT.MATERIAL_FORNECEDOR (CODIGO_FORNECEDOR, CODIGO_MATERIAL_FORNECEDOR);
CREATE SEQUENCE KORVA_MAT.SQ_MATERIAL_FORNECEDOR START WITH 1 INCREMENT BY 1;

-- The remark and rate a nature of operation prints for a tax type and taxation kind (no
-- company: every company).
CREATE TABLE KORVA_MAT.OBSERVACAO_IMPOSTO (
  ID_OBSERVACAO_IMPOSTO        NUMBER(10) NOT NULL,
  SEQUENCIAL_NATUREZA_OPERACAO NUMBER(10),
  CODIGO_TIPO_IMPOSTO          NUMBER(2),
  CODIGO_TIPO_TRIBUTACAO       NUMBER(2),
  CODIGO_EMPRESA               NUMBER(10),
  OBSERVACAO                   VARCHAR2(500),
  ALIQUOTA                     NUMBER(7,4),
  CONSTRAINT PK_OBSERVACAO_IMPOSTO PRIMARY KEY (ID_OBSERVACAO_IMPOSTO)
);

-- The cold chambers of a warehouse; NAO_DISPONIVEL_VENDA 1: its stock is not for sale.
CREATE TABLE KORVA_MAT.CAMARA (
  ID_CAMARA            NUMBER(10) NOT NULL,
  CODIGO_ALMOXARIFADO  NUMBER(10),
  DESCRICAO            VARCHAR2(60),
  NAO_DISPONIVEL_VENDA NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_CAMARA PRIMARY KEY (ID_CAMARA)
);

-- The places (street, rack, level) inside a chamber where pallets and boxes stand.
CREATE TABLE KORVA_MAT.ENDERECO_ALMOXARIFADO (
  ID_ENDERECO_ALMOXARIFADO NUMBER(10) NOT NULL,
  ID_CAMARA                NUMBER(10),
  DESCRICAO                VARCHAR2(60),
  CONSTRAINT PK_ENDERECO_ALMOXARIFADO PRIMARY KEY (ID_ENDERECO_ALMOXARIFADO)
);

-- What the printed ('I') outgoing service notes exported of an incoming note's material
-- (indirect export).
CREATE TABLE KORVA_MAT.ITEM_NOTA_EXPORTACAO (
  ID_ITEM_NOTA_EXPORTACAO NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_SAIDA   NUMBER(10),
  SEQUENCIAL_NOTA_ENTRADA NUMBER(10),
  CODIGO_MATERIAL         NUMBER(10),
  QUANTIDADE_EXPORTADA    NUMBER(15,3),
  CONSTRAINT PK_MAT_ITEM_NOTA_EXPORTACAO PRIMARY KEY (ID_ITEM_NOTA_EXPORTACAO)
);
