-- KORVA: the installation's own tables: session hand-over, configuration, key lists,
-- audit log, user preferences, database users and the companies they may work in,
-- e-mail notifications, and the DUAL some statements name with its schema.

-- The version of the schema files that made the database: one row, written by the
-- loader after the last file; programs refuse a database of another version.
CREATE TABLE KORVA.VERSAO_ESQUEMA (
  VERSAO NUMBER(6) NOT NULL
);

CREATE TABLE KORVA.KORVA_SESSION (
  NAME    VARCHAR2(100) NOT NULL,
  C_VALUE VARCHAR2(2000),
  N_VALUE NUMBER
);

-- Every configuration column the system reads.
CREATE TABLE KORVA.CONFIG_KORVA (
  ATIVA_LOG_AUDITORIA           NUMBER(1),
  -- The invoicing method ("METODO_A" to "METODO_H" ...), compared as text.
  CALCULO_FATURAMENTO           VARCHAR2(20),
  FATURAMENTO_MANUAL            NUMBER(1),
  FORMA_FATURAMENTO             VARCHAR2(2),
  MASCARA_CNPJ                  VARCHAR2(30),
  MOEDA_NACIONAL                NUMBER(4),
  UTILIZA_REPLICACAO_DADOS      NUMBER(1),
  VALIDAR_CNPJ_CPF              NUMBER(1),
  APROVACAO_PAGAMENTO           NUMBER,
  ATIVA_NOTA_ENTRADA_UNIFICADA  NUMBER,
  -- How a title's daily interest and fine come from its species: "METODO_C" takes the
  -- interest as the species states it and the fine as a percentage of the value; anything
  -- else the other way round. Texts, as the installation names its methods.
  CALCULO_MORA                  VARCHAR2(20),
  CALCULO_MULTA                 VARCHAR2(20),
  CODIGO_COOPERATIVA            NUMBER,
  CODIGO_PAIS_EMPRESA           NUMBER,
  -- 1: a carrier's freight invoices get their payable titles from its instalment plan.
  UTILIZA_FECHAMENTO_FIN_FRETE  NUMBER(1) DEFAULT 0,
  COMPRA_GRADE                  NUMBER,
  CONTA_CORRENTE_TITULO_RECEBER NUMBER,
  CONTROLA_FORMULARIO           NUMBER,
  -- 'O': the invoice forms print the titles' original due dates.
  IMPRESSAO_VENCIMENTO_FAT      VARCHAR2(1),
  CONTROLA_LUCRO_PERDA          NUMBER,
  -- From this day on, purchase invoices carry the cost distribution their titles follow.
  DATA_SISTEMA_CUSTO_NE         DATE,
  DOCUMENTO_NOTA_ENTRADA        NUMBER,
  EXPORTACAO_FRETE              NUMBER,
  FILTRA_AGENTE_TITULO_RECEBER  NUMBER,
  GERA_DOC_SEQUENCIAL_BANCARIO  NUMBER,
  GERAR_ITEM_ENTRADA            NUMBER,
  GERAR_ROMANEIO_PEDIDO         NUMBER,
  GERAR_TITULO_FRETE_CTRC       NUMBER,
  IMPRIME_CERTIFICADO_INSPECAO  VARCHAR2(100),
  -- The freight-bill layout's entry point (family ctrc); empty: the built-in layout.
  IMPRIME_CTRC                  VARCHAR2(100),
  IMPRIME_DUPLICATA             VARCHAR2(100),
  IMPRIME_GUIA_TRANSITO         VARCHAR2(100),
  IMPRIME_NOTA_ENTRADA          NUMBER,
  IMPRIME_NOTA_SAIDA            VARCHAR2(100),
  IMPRIME_RECIBO_PAGAR          NUMBER,
  INICIO_NOVA_DEV_FINANCEIRA    DATE,
  INSERE_TITULO_AUTOMATICO_NF   NUMBER,
  LIMITE_ITENS_PEDIDO           NUMBER,
  METODO_EXPEDICAO              NUMBER,
  MOEDA_ESTRANGEIRA1            NUMBER,
  MOEDA_ESTRANGEIRA2            NUMBER,
  MULTI_TABELA_APP_PEDIDO       NUMBER,
  PLANO_CONTAS_UNIFICADO        NUMBER,
  RECIBO_TITULO_PAGAR           NUMBER,
  TABELA_PAUTA                  NUMBER,
  TOTAL_ITENS_NOTA              NUMBER,
  UTILIZA_ACADEMICO             NUMBER,
  UTILIZA_EMPRESA_LOCAL         NUMBER,
  -- 1: a receivable title may name an issuer (a customer other than the payer).
  UTILIZA_EMITENTE_TITULO       NUMBER,
  UTILIZA_LEITOR_CHEQUE         NUMBER,
  UTILIZA_LIBERACAO_ROMANEIO    NUMBER,
  UTILIZA_MATERIAL_FORNECEDOR   NUMBER,
  UTILIZA_OBJETO_CUSTO_ENTRADA  NUMBER,
  UTILIZA_PEDIDO_BALCAO         NUMBER,
  UTILIZA_PEDIDO_PLATAFORMA     NUMBER,
  UTILIZA_TABELA_PRECO          NUMBER,
  VALIDA_SITUACAO_NE_FECHAMENTO NUMBER,
  VALOR_UNITARIO_TABELA_PRECO   NUMBER,
  -- The cash payment condition a price table of cash prices ('CA', 'CO') is checked with.
  CONDICAO_PAGAMENTO_VISTA      NUMBER(10),
  VERSAO_CONTROLE_ESTOQUE       NUMBER,
  CONTROLA_NUMERACAO_PEDIDO     NUMBER,
  VISUALIZA_NUMERO_COMPLEMENTO  NUMBER,
  -- The job (KORVA_RH.FUNCIONARIO.CODIGO_FUNCAO) of the employees who drive the trucks.
  CODIGO_FUNCAO_MOTORISTA       NUMBER(10),
  -- Commissions kept per order; which stock the commercial panel reads (1 production, 2 commercial).
  UTILIZA_COMISSAO_PEDIDO       NUMBER,
  VERSAO_ESTOQUE_COMERCIAL      NUMBER,
  -- 1 when the NF-e texts carry the items' IPI.
  RECUPERA_IPI                  NUMBER(1),
  -- Not 0: the order items' export tab never shows.
  UTILIZA_EXPORTACAO            NUMBER,
  -- The display mask of a natural person's CPF; 1 when payments are kept in foreign accounts.
  MASCARA_CPF                   VARCHAR2(30),
  CONTA_MOEDA_INTERNACIONAL     NUMBER,
  -- The day from which purchase items take their taxes from the entry-tax rules (null: never).
  INICIO_IMPOSTO_ENTRADA_AUTO   DATE,
  -- When purchase closings (commission and freight) started being paid by purchase
  -- invoices: older closings are never offered to one.
  INI_FECHAMENTO_COMISSAO_COMPRA DATE,
  -- When sales-commission closings started being paid by purchase invoices: older closings
  -- are never offered to one.
  INICIO_FECHAMENTO_COMISSAO    DATE,
  -- From this day purchase orders are settled when their invoice is closed; invoices entered
  -- before it (or with none set) settle their orders as they are written.
  INICIO_BAIXA_OC_FECHAMENTO    DATE
);

CREATE GLOBAL TEMPORARY TABLE KORVA.CLAUSULA_IN (
  CHAVE    NUMBER(10) NOT NULL,
  NUMERO   NUMBER,
  DATA     DATE,
  CARACTER VARCHAR2(4000)
) ON COMMIT PRESERVE ROWS;

-- The audit log.
CREATE TABLE KORVA.LOG_KORVA (
  USUARIO        VARCHAR2(30),
  DATA           DATE,
  TELA           VARCHAR2(100),
  ACAO           VARCHAR2(100),
  OBSERVACAO     VARCHAR2(2000),
  FORM           VARCHAR2,
  ACTION         VARCHAR2,
  CAMPO          VARCHAR2,
  VALOR_ANTERIOR VARCHAR2,
  VALOR_ATUAL    VARCHAR2
);

CREATE TABLE KORVA.PARAMETERS (
  NAME VARCHAR2(100)
);

-- The companies a database user may work in. A user without rows here may work in
-- every company.
CREATE TABLE KORVA.USUARIO_EMPRESA (
  USERNAME       VARCHAR2(30) NOT NULL,
  CODIGO_EMPRESA NUMBER(10) NOT NULL,
  CONSTRAINT PK_USUARIO_EMPRESA PRIMARY KEY (USERNAME, CODIGO_EMPRESA)
);

-- The database users and their salted password hashes
-- ("pbkdf2-sha256$iterations$salt$hash", hex), never the password.
CREATE TABLE KORVA.USUARIO_BANCO (
  USERNAME   VARCHAR2(30) NOT NULL,
  SENHA_HASH VARCHAR2(200) NOT NULL,
  CONSTRAINT PK_USUARIO_BANCO PRIMARY KEY (USERNAME)
);

-- E-mail notifications: the window writes them, marked as not sent, and a sending
-- service outside the system reads and sends them.
CREATE TABLE KORVA.PROCESSO_NOTIFICACAO (
  ID_PROCESSO_NOTIFICACAO NUMBER(10) NOT NULL,
  DESCRICAO               VARCHAR2(100),
  REMETENTE_DEFAULT       VARCHAR2(200),
  CONSTRAINT PK_PROCESSO_NOTIFICACAO PRIMARY KEY (ID_PROCESSO_NOTIFICACAO)
);

CREATE TABLE KORVA.AUTO_TEXTO (
  ID_AUTO_TEXTO           NUMBER(10) NOT NULL,
  ASSUNTO                 VARCHAR2(200),
  MENSAGEM                VARCHAR2(4000),
  ID_PROCESSO_NOTIFICACAO NUMBER(10),
  CONSTRAINT PK_AUTO_TEXTO PRIMARY KEY (ID_AUTO_TEXTO),
  CONSTRAINT FK_AUTO_TEXTO_PROCESSO FOREIGN KEY (ID_PROCESSO_NOTIFICACAO)
    REFERENCES KORVA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO)
);

CREATE TABLE KORVA.NOTIFICACAO (
  ID_NOTIFICACAO          NUMBER(10) NOT NULL,
  ID_PROCESSO_NOTIFICACAO NUMBER(10),
  DATA_CRIACAO            DATE,
  USUARIO_CRIACAO         VARCHAR2(30),
  TIPO                    VARCHAR2(1),
  REMETENTE               VARCHAR2(200),
  DESTINATARIO            VARCHAR2(4000),
  ASSUNTO                 VARCHAR2(500),
  MENSAGEM                CLOB,
  ENVIADO                 NUMBER(1) DEFAULT 0,
  TABELA                  VARCHAR2(100),
  CHAVE                   VARCHAR2(100),
  CODIGO_EMPRESA          NUMBER(10),
  CONSTRAINT PK_NOTIFICACAO PRIMARY KEY (ID_NOTIFICACAO)
);
CREATE SEQUENCE KORVA.SQ_NOTIFICACAO START WITH 1 INCREMENT BY 1;

CREATE TABLE KORVA.NOTIFICACAO_ANEXO (
  ID_NOTIFICACAO_ANEXO NUMBER(10) NOT NULL,
  ID_NOTIFICACAO       NUMBER(10) NOT NULL,
  ANEXO                BLOB,
  NOME_ARQUIVO         VARCHAR2(260),
  CONSTRAINT PK_NOTIFICACAO_ANEXO PRIMARY KEY (ID_NOTIFICACAO_ANEXO),
  CONSTRAINT FK_NOTIFICACAO_ANEXO FOREIGN KEY (ID_NOTIFICACAO)
    REFERENCES KORVA.NOTIFICACAO (ID_NOTIFICACAO)
);
CREATE SEQUENCE KORVA.SQ_NOTIFICACAO_ANEXO START WITH 1 INCREMENT BY 1;

-- One row per user and window, keyed by its sequence id, as the preference routines
-- write it.
CREATE TABLE KORVA.PREFERENCIA_USUARIO (
  ID_PREFERENCIA_USUARIO NUMBER(10) NOT NULL,
  USERNAME               VARCHAR2(30) NOT NULL,
  FORM                   VARCHAR2(100) NOT NULL,
  PREFERENCIA            BLOB,
  CONSTRAINT PK_PREFERENCIA_USUARIO PRIMARY KEY (ID_PREFERENCIA_USUARIO),
  CONSTRAINT UK_PREFERENCIA_USUARIO UNIQUE (USERNAME, FORM)
);
CREATE SEQUENCE KORVA.SQ_PREFERENCIA_USUARIO START WITH 1 INCREMENT BY 1;

-- Some statements name DUAL with its schema.
CREATE VIEW KORVA.DUAL AS SELECT 'X' DUMMY FROM DUAL;

-- The companies the session's user may work in (KORVA.USUARIO_EMPRESA; a user listed
-- nowhere there works in every company).
CREATE VIEW KORVA.EMPRESAS_PERMITIDAS AS
SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL
  FROM KORVA_FIS.EMPRESA E
 WHERE NOT EXISTS (SELECT 1 FROM KORVA.USUARIO_EMPRESA U WHERE UPPER(U.USERNAME) = UPPER(USER))
    OR EXISTS (SELECT 1 FROM KORVA.USUARIO_EMPRESA U
                WHERE UPPER(U.USERNAME) = UPPER(USER) AND U.CODIGO_EMPRESA = E.CODIGO_EMPRESA);
-- A user's choice of the document-manager server's printer, one row per user entity.
CREATE TABLE KORVA.USUARIO_PREFERENCIAS (
  ID_USUARIO_PREFERENCIAS NUMBER(10) NOT NULL,
  -- 1 prints through the chosen server printer.
  UTILIZA_IMPRESSAO_EDOC  NUMBER(1) DEFAULT 0,
  IMPRESSORA              VARCHAR2(200),
  ID_ENTIDADE             NUMBER(10),
  CONSTRAINT PK_USUARIO_PREFERENCIAS PRIMARY KEY (ID_USUARIO_PREFERENCIAS)
);
CREATE SEQUENCE KORVA.SQ_USUARIO_PREFERENCIAS START WITH 1 INCREMENT BY 1;

-- Document models kept by the users: TIPO R a report template (MODELO holds its text,
-- docs/templates.md), D a word-processor file (MODELO holds the .docx/.odt bytes and
-- NOME_ARQUIVO its name). A user sees a model when its folder belongs to one of the user's
-- document groups.
CREATE TABLE KORVA.MODELO_DOCUMENTO (
  ID_MODELO_DOCUMENTO       NUMBER(10) NOT NULL,
  DESCRICAO                 VARCHAR2(100),
  TIPO                      VARCHAR2(1),
  MODELO                    BLOB,
  NOME_ARQUIVO              VARCHAR2(200),
  ID_GRUPO_DOCUMENTO_PASTA  NUMBER(10),
  CONSTRAINT PK_MODELO_DOCUMENTO PRIMARY KEY (ID_MODELO_DOCUMENTO)
);

CREATE TABLE KORVA.GRUPO_DOCUMENTO_PASTA (
  ID_GRUPO_DOCUMENTO_PASTA NUMBER(10) NOT NULL,
  ID_GRUPO_DOCUMENTO       NUMBER(10),
  CONSTRAINT PK_GRUPO_DOCUMENTO_PASTA PRIMARY KEY (ID_GRUPO_DOCUMENTO_PASTA)
);

CREATE TABLE KORVA.GRUPO_DOCUMENTO_USUARIO (
  ID_GRUPO_DOCUMENTO NUMBER(10) NOT NULL,
  USUARIO            VARCHAR2(30) NOT NULL,
  CONSTRAINT PK_GRUPO_DOCUMENTO_USUARIO PRIMARY KEY (ID_GRUPO_DOCUMENTO, USUARIO)
);

-- The inputs of a model: NOME is the bind variable and the input's name; TIPO "Caracter",
-- "Numérico", "Data" or "Lista de Valores" (lines into KORVA.CLAUSULA_IN under ORDEM).
CREATE TABLE KORVA.MODELO_DOCUMENTO_PARAMETRO (
  ID_MODELO_DOCUMENTO        NUMBER(10) NOT NULL,
  NOME                       VARCHAR2(30) NOT NULL,
  LABEL                      VARCHAR2(60),
  TIPO                       VARCHAR2(30),
  TAMANHO                    NUMBER(5),
  ORDEM                      NUMBER(5),
  VALOR_DEFAULT              VARCHAR2(200),
  PESQUISA_DESCRICAO         NUMBER(1),
  PARAMETRO_INTERNO          NUMBER(1),
  ID_MODELO_DOCUMENTO_QUERY  NUMBER(10),
  CONSTRAINT PK_MODELO_DOCUMENTO_PARAMETRO PRIMARY KEY (ID_MODELO_DOCUMENTO, NOME)
);

-- The queries of a model; a data query (PESQUISA 0) is the pipeline "RBpp_" + NOME.
CREATE TABLE KORVA.MODELO_DOCUMENTO_QUERY (
  ID_MODELO_DOCUMENTO_QUERY NUMBER(10) NOT NULL,
  ID_MODELO_DOCUMENTO       NUMBER(10) NOT NULL,
  NOME                      VARCHAR2(30) NOT NULL,
  COMANDO_SQL               VARCHAR2(4000),
  ID_QUERY_MASTER           NUMBER(10),
  PESQUISA                  NUMBER(1),
  CONSTRAINT PK_MODELO_DOCUMENTO_QUERY PRIMARY KEY (ID_MODELO_DOCUMENTO_QUERY)
);

-- The tax authority's answer on a registration, kept one day (the taxpayer lookup reads
-- rows written in the last 24 hours); at most one row per CNPJ and state.
-- The group's units (plants) by company, and the name of the database link another
-- unit's slaughter records are read through (a name the installation maps to a connection).
CREATE TABLE KORVA.UNIDADE (
  ID_UNIDADE     NUMBER(10) NOT NULL,
  CODIGO_EMPRESA NUMBER(10),
  DESCRICAO      VARCHAR2(100),
  DBLINK         VARCHAR2(60),
  CONSTRAINT PK_UNIDADE PRIMARY KEY (ID_UNIDADE)
);
CREATE SEQUENCE KORVA.SQ_UNIDADE START WITH 1 INCREMENT BY 1;

CREATE TABLE KORVA.CACHE_CADASTRO (
  CNPJ VARCHAR2(20) NOT NULL,
  UF   VARCHAR2(2) NOT NULL,
  XML  VARCHAR2(4000),
  DATA DATE,
  CONSTRAINT PK_CACHE_CADASTRO PRIMARY KEY (CNPJ, UF)
);
