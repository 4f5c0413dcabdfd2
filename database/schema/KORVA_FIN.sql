-- KORVA_FIN: finance: bank accounts and agencies, receivable titles, boleto homologation, collection
-- species, sales regions, representatives and their commission types.

CREATE TABLE KORVA_FIN.CONTA_CORRENTE (
  SEQUENCIAL_CONTA_CORRENTE NUMBER(10) NOT NULL,
  CODIGO_BANCO              NUMBER(10),
  NUMERO_CONTA              VARCHAR2(20),
  DIGITO                    VARCHAR2(2),
  -- How the bank registers boletos: 'PM' and 'PA' compute the typed line themselves.
  TIPO_REMESSA              VARCHAR2(2),
  -- The branch that joins the account to its bank, and its own name.
  SEQUENCIAL_AGENCIA        NUMBER(10),
  NOME                      VARCHAR2(100),
  -- The account's slip counter (banks numbering per account) and the nosso-numero
  -- range the bank granted; whether and how many numbers before its end to warn.
  NUMERO_BOLETO             NUMBER(20),
  NOSSO_NUMERO_INI          NUMBER(20),
  NOSSO_NUMERO_FIM          NUMBER(20),
  FLAG_MENSAGEM             NUMBER(1),
  QUANTIDADE_RESTA_MSG      NUMBER(10),
  -- The company that holds the account (a species change offers the local company's).
  CODIGO_EMPRESA            NUMBER(10),
  -- 'S' while the account takes movements (settlements offer only active ones).
  ATIVA                     VARCHAR2(1) DEFAULT 'S',
  -- What the account's slips print: the issuer's name, its code and digit at the bank,
  -- the acceptance ('S'), the company's identification and its code with the bank, the
  -- bank's own field, whether the check digit and the issuer's address print, the CIP,
  -- the account kind, the boleto prefix, the guarantor and the slip remark.
  NOME_CEDENTE              VARCHAR2(100),
  CODIGO_CEDENTE            VARCHAR2(20),
  DIGITO_CEDENTE            VARCHAR2(2),
  ACEITE_COBRANCA           VARCHAR2(1),
  IDENTIFICACAO_EMPRESA_COBRANCA VARCHAR2(30),
  CODIGO_EMPRESA_BANCO      VARCHAR2(20),
  USO_BANCO_COBRANCA        VARCHAR2(20),
  IMPRIME_DIGITO_VERIFICADOR NUMBER(1),
  IMPRIME_ENDERECO_CEDENTE  NUMBER(1),
  CIP                       VARCHAR2(3),
  ID_TIPO_CONTA             NUMBER(2),
  PREFIXO_BOLETO            VARCHAR2(10),
  IMPRIME_SACADOR_AVALISTA  NUMBER(1),
  SACADOR_AVALISTA          VARCHAR2(100),
  OBSERVACAO_BOLETO         VARCHAR2(2000),
  -- The account's own address (printed as the issuer's when IMPRIME_ENDERECO_CEDENTE is 1).
  ENDERECO                  VARCHAR2(100),
  NUMERO                    VARCHAR2(10),
  BAIRRO                    VARCHAR2(60),
  CIDADE                    VARCHAR2(60),
  UF                        VARCHAR2(2),
  CEP                       VARCHAR2(9),
  -- 1: the laser slips of the account go through the boleto automation component.
  UTILIZA_COBREBEMX         NUMBER(1) DEFAULT 0,
  -- Boletos of the account: 1 uses its own remark instead of the bank's, 1 expands the
  -- remark's variables to whole sentences; the payment agreement (banks 246 and 643), the
  -- agency's post, whether the bank's own nosso-número rule applies, who issues the slip
  -- ('B' the bank), whether the receipt shows the typed line, the guarantor's CPF/CNPJ and
  -- the operation code (banks 707 and 224).
  UTILIZA_OBSERVACAO_BOLETO NUMBER(1) DEFAULT 0,
  GERAR_OBS_PADRAO_VARIAVEIS NUMBER(1) DEFAULT 0,
  CODIGO_CONVENIO_PAGAMENTO VARCHAR2(20),
  POSTO_AGENCIA             VARCHAR2(10),
  NOSSO_NUMERO_REGRA_PADRAO NUMBER(1) DEFAULT 0,
  BOLETO_RESPONSABILIDADE   VARCHAR2(1),
  LINHA_DIGITAVEL_RECIB_PAGADOR NUMBER(1),
  CPF_CNPJ_AVALISTA         VARCHAR2(20),
  CODIGO_OPERACAO           VARCHAR2(20),
  -- The correspondent bank's account that collects for this one (banks collecting
  -- through a correspondent).
  SEQ_CONTA_CORRESPONDENTE  NUMBER(10),
  -- The print layout the boleto-registration service renders this account's boletos in.
  TIPO_IMPRESSAO_PLUGBOLETO NUMBER(2),
  CONSTRAINT PK_CONTA_CORRENTE PRIMARY KEY (SEQUENCIAL_CONTA_CORRENTE)
);

CREATE TABLE KORVA_FIN.BANCO (
  CODIGO_BANCO              NUMBER(10) NOT NULL,
  NOME                      VARCHAR2(100),
  SEQUENCIAL_CONTA_CORRENTE NUMBER(10),
  PROCEDURE_IMPRIME_BOLETO  VARCHAR2(100),
  -- 'B' (or null): the slip counter NUMERO_BOLETO is the bank's; 'C': each account's.
  TIPO_NUMERACAO_BOLETO     VARCHAR2(1),
  NUMERO_BOLETO             NUMBER(20),
  -- The bank's payment remittance layout: 'CNAB 240' chooses Bradesco's second modality tab.
  LEIAUTE_PAGFOR            VARCHAR2(30),
  -- The payment place printed on its slips, the issuer's code and digit when the bank
  -- numbers the slips ('B'), which number a slip shows as the document ('P' the order's,
  -- 'N' the note's, else the title's), the slip remark and the component's receipt HTML.
  LOCAL_PAGAMENTO           VARCHAR2(200),
  CODIGO_EMPRESA_BANCO      VARCHAR2(20),
  DIGITO_EMPRESA_BANCO      VARCHAR2(2),
  NUMERO_DOCUMENTO_BOLETO   VARCHAR2(1),
  OBSERVACAO_BOLETO         VARCHAR2(2000),
  HTML_BOLETO_COBREBEMX     VARCHAR2(4000),
  -- The bank register's own columns: identity, and the electronic payment remittance. A bank
  -- pays titles electronically only when REMESSA_PAGAMENTO_ELETRONICO (where its remittance
  -- is written, lower case) is filled: only then may it be a modality line's paying bank.
  HOME_PAGE                 VARCHAR2(100),
  -- 1: the bank collects through a correspondent (its accounts name the correspondent's).
  BANCO_CORRESPONDENTE      NUMBER(1) DEFAULT 0,
  REMESSA_PAGAMENTO_ELETRONICO VARCHAR2(200),
  RETORNO_PAGAMENTO_ELETRONICO VARCHAR2(200),
  CODIGO_ISPB               VARCHAR2(8),
  VERSAO_LEIAUTE_ARQUIVO_PAGFOR VARCHAR2(3),
  DENSIDADE_GRAVACAO_PAGFOR VARCHAR2(5),
  NUMERO_INICIAL_REMESSA_PAGFOR NUMBER(5),
  -- The cheque form the bank's cheques print on.
  QUANTIDADE_CHEQUES        NUMBER(5),
  QUANTIDADE_LINHAS         NUMBER(5),
  LARGURA                   NUMBER(5),
  DIGITO_IMPRESSORA_CHEQUE  NUMBER(5),
  IMPRESSAO_OITAVOS         NUMBER(5),
  -- Where each element prints on the cheque (line and column), and the columns of the second
  -- and third cheque of a sheet.
  LINHA_VALOR               NUMBER(5),
  COLUNA_VALOR              NUMBER(5),
  LINHA_EXTENSO1            NUMBER(5),
  COLUNA_EXTENSO1           NUMBER(5),
  LINHA_EXTENSO2            NUMBER(5),
  COLUNA_EXTENSO2           NUMBER(5),
  LINHA_NOMINAL             NUMBER(5),
  COLUNA_NOMINAL            NUMBER(5),
  LINHA_DATA                NUMBER(5),
  COLUNA_DATA               NUMBER(5),
  LINHA_ANO                 NUMBER(5),
  COLUNA_ANO                NUMBER(5),
  ANO_QUANTIDADE_CASAS      NUMBER(5),
  LINHA_VENCIMENTO          NUMBER(5),
  COLUNA_VENCIMENTO         NUMBER(5),
  DESCRICAO_VENCIMENTO      VARCHAR2(30),
  COLUNA_VALOR_CHEQUE2      NUMBER(5),
  COLUNA_EXTENSO1_CHEQUE2   NUMBER(5),
  COLUNA_EXTENSO2_CHEQUE2   NUMBER(5),
  COLUNA_NOMINAL_CHEQUE2    NUMBER(5),
  COLUNA_DATA_CHEQUE2       NUMBER(5),
  COLUNA_ANO_CHEQUE2        NUMBER(5),
  COLUNA_VALOR_CHEQUE3      NUMBER(5),
  COLUNA_EXTENSO1_CHEQUE3   NUMBER(5),
  COLUNA_EXTENSO2_CHEQUE3   NUMBER(5),
  COLUNA_NOMINAL_CHEQUE3    NUMBER(5),
  COLUNA_DATA_CHEQUE3       NUMBER(5),
  COLUNA_ANO_CHEQUE3        NUMBER(5),
  -- Kept for the rest of the finance system; the register writes them back as read.
  TAXA                      NUMBER(15,4),
  ENDERECO                  VARCHAR2(100),
  CIDADE                    VARCHAR2(60),
  CEP                       VARCHAR2(10),
  SEQUENCIAL_CONTA_GARANTIDA NUMBER(10),
  INCIDE_FLUXO              NUMBER(1),
  SEQUENCIAL_CONTA_COBRANCA NUMBER(10),
  -- Read by the collection side (boleto numbering and its electronic remittance and return
  -- files); the register shows them and never writes them.
  POS_ID_TITULO_CODIGO_BARRA NUMBER(5),
  TAM_ID_TITULO_CODIGO_BARRA NUMBER(5),
  REMESSA_COBRANCA_ELETRONICA VARCHAR2(200),
  RETORNO_COBRANCA_ELETRONICA VARCHAR2(200),
  PREFIXO_REMESSA           VARCHAR2(20),
  EXTENSAO_REMESSA          VARCHAR2(10),
  PREFIXO_RETORNO           VARCHAR2(20),
  EXTENSAO_RETORNO          VARCHAR2(10),
  PREFIXO_BOLETO            VARCHAR2(10),
  VERSAO_LEIAUTE_ARQUIVO    VARCHAR2(3),
  VERSAO_LEIAUTE_LOTE       VARCHAR2(3),
  DENSIDADE_GRAVACAO        VARCHAR2(5),
  CONSTRAINT PK_BANCO PRIMARY KEY (CODIGO_BANCO)
);

-- The financial products a bank offers, and which bank offers which.
CREATE TABLE KORVA_FIN.PRODUTO_FINANCEIRO (
  ID_PRODUTO_FINANCEIRO NUMBER(10) NOT NULL,
  DESCRICAO             VARCHAR2(100),
  CONSTRAINT PK_PRODUTO_FINANCEIRO PRIMARY KEY (ID_PRODUTO_FINANCEIRO)
);
CREATE TABLE KORVA_FIN.BANCO_PRODUTO_FINANCEIRO (
  ID_BANCO_PRODUTO_FINANCEIRO NUMBER(10) NOT NULL,
  ID_PRODUTO_FINANCEIRO       NUMBER(10),
  CODIGO_BANCO                NUMBER(10),
  CONSTRAINT PK_BANCO_PRODUTO_FINANCEIRO PRIMARY KEY (ID_BANCO_PRODUTO_FINANCEIRO)
);
CREATE SEQUENCE KORVA_FIN.SQ_BANCO_PRODUTO_FINANCEIRO START WITH 1 INCREMENT BY 1;

-- A description as a bank's statement shows it, matched whole (FORMA_BUSCA_HIST_BANCARIO 0)
-- or by its start (1), and the company's credit and debit bank histories it stands for when
-- the statement is reconciled.
CREATE TABLE KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO (
  ID_HISTOR_CONCILIACAO_EXTRATO NUMBER(10) NOT NULL,
  CODIGO_BANCO                  NUMBER(10),
  HISTORICO_CORRESPONDENTE      VARCHAR2(100) NOT NULL,
  FORMA_BUSCA_HIST_BANCARIO     NUMBER(1) DEFAULT 0,
  CODIGO_HISTORICO_BANCARIO     NUMBER(10),
  CODIGO_HISTORICO_BANCARIO_DEB NUMBER(10),
  ATUALIZA_EXTRATO              NUMBER(1) DEFAULT 1,
  CONSTRAINT PK_HISTOR_CONCILIACAO_EXTRATO PRIMARY KEY (ID_HISTOR_CONCILIACAO_EXTRATO)
);
CREATE SEQUENCE KORVA_FIN.SQ_HISTOR_CONCILIACAO_EXTRATO START WITH 1 INCREMENT BY 1;

CREATE TABLE KORVA_FIN.AGENCIA (
  SEQUENCIAL_AGENCIA NUMBER(10) NOT NULL,
  CODIGO_BANCO       NUMBER(10),
  CODIGO_AGENCIA     VARCHAR2(10),
  NOME               VARCHAR2(100),
  DIGITO             VARCHAR2(2),
  CONSTRAINT PK_AGENCIA PRIMARY KEY (SEQUENCIAL_AGENCIA)
);

CREATE TABLE KORVA_FIN.TITULO_RECEBER (
  SEQUENCIAL_TITULO_RECEBER NUMBER(10) NOT NULL,
  NUMERO_TITULO             VARCHAR2(30),
  CODIGO_EMPRESA            NUMBER(10),
  CODIGO_BANCO              NUMBER(10),
  ID_ESPECIE_COBRANCA       NUMBER(10),
  SEQUENCIAL_CONTA_CORRENTE NUMBER(10),
  SEQ_CONTA_CORRESPONDENTE  NUMBER(10),
  VALOR                     NUMBER(15,2),
  DATA_VENCIMENTO           DATE,
  SITUACAO                  VARCHAR2(1),
  CODIGO_CLIENTE            NUMBER(10),
  VALOR_ICMSST_ANTECIPADO   NUMBER(15,2),
  LINHA_DIGITAVEL           VARCHAR2(60),
  CODIGO_EMPRESA_LOCAL      NUMBER(10),
  DATA_BAIXA                DATE,
  -- Discount rate, money index, first due date and representative of the title.
  DESCONTO                 NUMBER(7,4),
  CODIGO_INDICE            NUMBER(10),
  DATA_VENCIMENTO_ORIGINAL DATE,
  CODIGO_REPRESENTANTE     NUMBER(10),
  -- The bank's number of the title (nosso número), and the Supplier Pay authorisation
  -- of a title that platform collects.
  NUMERO_TITULO_BANCO       VARCHAR2(30),
  SUPPLIER_CODIGO_AUTORIZACAO VARCHAR2(60),
  -- Where the title came from ('D' miscellaneous, 'P' forecast, 'F' invoicing, 'T' contract,
  -- 'A' advance, 'M' tuition, 'O' conversion); MANUAL is 1 for the miscellaneous ones.
  ORIGEM                    VARCHAR2(1),
  MANUAL                    NUMBER(1) DEFAULT 0,
  -- The note, carrier, load list, bordereau, earlier title and collection it belongs to.
  SEQUENCIAL_COBRANCA       NUMBER(10),
  SEQUENCIAL_NOTA_SAIDA     NUMBER(10),
  SEQUENCIAL_TRANSPORTADORA NUMBER(10),
  SEQUENCIAL_ROMANEIO       NUMBER(10),
  SEQUENCIAL_BORDERO        NUMBER(10),
  SEQUENCIAL_TITULO_ANTERIOR NUMBER(10),
  -- The ledger account (empenho), the title species, the way it was settled and the
  -- cost object.
  CODIGO_EMPENHO            NUMBER(10),
  SEQUENCIAL_ESPECIE_TITULO NUMBER(10),
  CODIGO_TIPO_BAIXA         NUMBER(10),
  CODIGO_OBJETO_CUSTO       NUMBER(10),
  CODIGO_CLIENTE_EMITENTE   NUMBER(10),
  BANCO_CORRESPONDENTE      NUMBER(10),
  DATA_EMISSAO              DATE,
  MULTA                     NUMBER(15,2),
  MORA_DIARIA               NUMBER(15,4),
  DATA_DESCONTO             DATE,
  VALOR_RECEBIDO            NUMBER(15,2),
  JUSTIFICATIVA             VARCHAR2(400),
  USUARIO_BAIXA             VARCHAR2(30),
  COMISSAO                  NUMBER(15,2),
  TERMO_RESPONSABILIDADE    NUMBER(1),
  USUARIO_REABERTURA        VARCHAR2(30),
  DATA_REABERTURA           DATE,
  DATA_COMISSAO             DATE,
  ABATIMENTO                NUMBER(15,2),
  DESPESAS                  NUMBER(15,2),
  NUMERO_COBRANCA           NUMBER(10),
  CODIGO_REPRESENTANTE_BAIXA NUMBER(10),
  SEQUENCIAL_AD             NUMBER(10),
  -- Exchange profit or loss: its day, index and value.
  DATA_LUCRO_PERDA          DATE,
  CODIGO_INDICE_LUCRO_PERDA NUMBER(10),
  VALOR_LUCRO_PERDA         NUMBER(15,2),
  ID_CONTRATO               NUMBER(10),
  OBSERVACAO                VARCHAR2(4000),
  DATA_FECHAMENTO_CAMBIO    DATE,
  VALOR_FECHAMENTO_CAMBIO   NUMBER(15,6),
  VALOR_CAMBIO_FATURAMENTO  NUMBER(15,6),
  -- Approval of a manual title: 'P' pending, 'N' awaiting, 'R' refused, 'A' or null approved.
  SITUACAO_APROVACAO        VARCHAR2(1),
  USUARIO_APROVACAO         VARCHAR2(30),
  DATA_APROVACAO            DATE,
  USUARIO_CRIACAO           VARCHAR2(30),
  DATA_CRIACAO              DATE,
  RETORNADO_CARTEIRA_COBRANCA NUMBER(1),
  -- The typed line of the title's current boleto.
  LINHA_DIGITAVEL_BOLETO    VARCHAR2(60),
  -- The boleto-registration service's id of the title (empty until the service took it)
  -- and the remittance type of the account it was registered through.
  ID_INTEGRACAO_PLUGBOLETO  VARCHAR2(60),
  TIPO_REMESSA              VARCHAR2(2),
  -- The title's trade bill: 'G' generated, 'I' printed.
  SITUACAO_DUPLICATA        VARCHAR2(1),
  CONSTRAINT PK_TITULO_RECEBER PRIMARY KEY (SEQUENCIAL_TITULO_RECEBER)
);
CREATE SEQUENCE KORVA_FIN.SQ_TITULO_RECEBER START WITH 1000 INCREMENT BY 1;

-- The boletos stored for a title, one row per generation: the newest (DATA_CRIACAO) is the
-- title's current boleto. ORIGEM 'A' invoicing, 'M' manual; the PDF, its instruction lines
-- and the whole instruction text.
CREATE TABLE KORVA_FIN.TITULO_RECEBER_BOLETO (
  ID_TITULO_RECEBER_BOLETO  NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_RECEBER NUMBER(10) NOT NULL,
  BOLETO_IMPRESSO           BLOB,
  NOME_ARQUIVO              VARCHAR2(260),
  ORIGEM                    VARCHAR2(1),
  VALOR_BOLETO              NUMBER(15,2),
  JUSTIFICATIVA             VARCHAR2(400),
  LINHA_INSTRUCAO_1         VARCHAR2(70),
  LINHA_INSTRUCAO_2         VARCHAR2(70),
  LINHA_INSTRUCAO_3         VARCHAR2(70),
  LINHA_INSTRUCAO_4         VARCHAR2(70),
  LINHA_INSTRUCAO_5         VARCHAR2(70),
  LINHA_INSTRUCAO_6         VARCHAR2(70),
  LINHA_INSTRUCAO_7         VARCHAR2(70),
  LINHA_INSTRUCAO_8         VARCHAR2(70),
  MENSAGEM_COMPLETA         VARCHAR2(4000),
  USUARIO_CRIACAO           VARCHAR2(30),
  DATA_CRIACAO              DATE,
  CONSTRAINT PK_TITULO_RECEBER_BOLETO PRIMARY KEY (ID_TITULO_RECEBER_BOLETO)
);
CREATE SEQUENCE KORVA_FIN.SQ_TITULO_RECEBER_BOLETO START WITH 1 INCREMENT BY 1;
CREATE INDEX KORVA_FIN.IX_TITULO_RECEBER_BOLETO ON KORVA_FIN.TITULO_RECEBER_BOLETO (SEQUENCIAL_TITULO_RECEBER);

-- A title's credit-bureau (PEFIN) registration item; a boleto made for it is kept here.
CREATE TABLE KORVA_FIN.SERASA_PEFIN_ITEM (
  ID_SERASA_PEFIN_ITEM      NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_RECEBER NUMBER(10),
  BOLETO_IMPRESSO           BLOB,
  NOME_ARQUIVO              VARCHAR2(260),
  LINHA_DIGITAVEL           VARCHAR2(60),
  LINHA_INSTRUCAO_1         VARCHAR2(70),
  LINHA_INSTRUCAO_2         VARCHAR2(70),
  LINHA_INSTRUCAO_3         VARCHAR2(70),
  LINHA_INSTRUCAO_4         VARCHAR2(70),
  LINHA_INSTRUCAO_5         VARCHAR2(70),
  LINHA_INSTRUCAO_6         VARCHAR2(70),
  LINHA_INSTRUCAO_7         VARCHAR2(70),
  LINHA_INSTRUCAO_8         VARCHAR2(70),
  LOCAL_PAGAMENTO           VARCHAR2(70),
  -- The remittance the item goes in, and what kind of communication it is ("B": a boleto
  -- for the titles grouped into it, which KORVA_FIN.SERASA_PEFIN_ITEM_TITULO lists).
  ID_SERASA_PEFIN           NUMBER(10),
  INDICADOR_TIPO_COMUNICADO VARCHAR2(1),
  -- The boleto the debtor is sent: company, dates, value, collection species, number, bank
  -- number and the base date its charges count from.
  CODIGO_EMPRESA            NUMBER(4),
  DATA_EMISSAO              DATE,
  DATA_VENCIMENTO           DATE,
  VALOR_BOLETO              NUMBER(15,2),
  ID_ESPECIE_COBRANCA       NUMBER(10),
  NUMERO_TITULO             VARCHAR2(30),
  NUMERO_TITULO_BANCO       VARCHAR2(30),
  DATA_BASE                 DATE,
  -- The temporary title the boleto is made on while it is being made; null otherwise.
  SEQUENCIAL_TITULO_GERADO  NUMBER(10),
  CONSTRAINT PK_SERASA_PEFIN_ITEM PRIMARY KEY (ID_SERASA_PEFIN_ITEM)
);
CREATE SEQUENCE KORVA_FIN.SQ_SERASA_PEFIN_ITEM START WITH 1 INCREMENT BY 1;

-- A credit-bureau (PEFIN) remittance: its number and when and by whom it was closed.
CREATE TABLE KORVA_FIN.SERASA_PEFIN (
  ID_SERASA_PEFIN    NUMBER(10) NOT NULL,
  CODIGO_EMPRESA     NUMBER(4),
  NUMERO_REMESSA     NUMBER(10),
  DATA_REMESSA       DATE,
  DATA_FECHAMENTO    DATE,
  USUARIO_FECHAMENTO VARCHAR2(30),
  CONSTRAINT PK_SERASA_PEFIN PRIMARY KEY (ID_SERASA_PEFIN)
);
CREATE SEQUENCE KORVA_FIN.SQ_SERASA_PEFIN START WITH 1 INCREMENT BY 1;

-- The receivable titles a credit-bureau item was made for.
CREATE TABLE KORVA_FIN.SERASA_PEFIN_ITEM_TITULO (
  ID_SERASA_PEFIN_ITEM      NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_RECEBER NUMBER(10) NOT NULL,
  CONSTRAINT PK_SERASA_PEFIN_ITEM_TITULO PRIMARY KEY (ID_SERASA_PEFIN_ITEM, SEQUENCIAL_TITULO_RECEBER)
);
CREATE INDEX KORVA_FIN.IX_SERASA_PEFIN_ITEM_TITULO ON KORVA_FIN.SERASA_PEFIN_ITEM_TITULO (SEQUENCIAL_TITULO_RECEBER);

-- Collection parameters of an account (the operation and issuer code some banks ask for).
CREATE TABLE KORVA_FIN.PARAMETROS_COBRANCA (
  SEQUENCIAL_CONTA_CORRENTE NUMBER(10) NOT NULL,
  CODIGO_OPERACAO           VARCHAR2(20),
  CODIGO_CEDENTE            VARCHAR2(20),
  DIGITO_CEDENTE            VARCHAR2(2),
  CONSTRAINT PK_PARAMETROS_COBRANCA PRIMARY KEY (SEQUENCIAL_CONTA_CORRENTE)
);

-- Holidays, of one company or (no company) of all: a due date on one moves to the next
-- business day.
CREATE TABLE KORVA_FIN.FERIADO (
  DATA           DATE NOT NULL,
  CODIGO_EMPRESA NUMBER(10),
  DESCRICAO      VARCHAR2(100)
);
CREATE INDEX KORVA_FIN.IX_FERIADO_DATA ON KORVA_FIN.FERIADO (DATA);

-- Bordereaux: titles handed together to a bank, a factoring (a supplier, by its code) or a
-- coliged company, with the rate and the charges of the negotiation, the account credited and
-- the bank's financial product.
CREATE TABLE KORVA_FIN.BORDERO (
  SEQUENCIAL_BORDERO        NUMBER(10) NOT NULL,
  CODIGO_EMPRESA            NUMBER(10),
  DATA                      DATE,
  DESCRICAO                 VARCHAR2(100),
  NUMERO_BORDERO            NUMBER(10),
  CODIGO_BANCO              NUMBER(10),
  CODIGO_EMPRESA_COLIGADA   NUMBER(10),
  CODIGO_FACTORING          NUMBER(10),
  SEQUENCIAL_CONTA_CORRENTE NUMBER(10),
  ID_PRODUTO_FINANCEIRO     NUMBER(10),
  TAXA                      NUMBER(7,4),
  CUSTO_REGISTRO            NUMBER(12,2),
  VALOR_BRUTO               NUMBER(15,2),
  VALOR_JUROS               NUMBER(15,2),
  VALOR_TARIFA              NUMBER(15,2),
  RECOMPRA                  NUMBER(15,2),
  OUTRAS_TAXAS              NUMBER(15,2),
  VALOR_LIQUIDO             NUMBER(15,2),
  CONSTRAINT PK_BORDERO PRIMARY KEY (SEQUENCIAL_BORDERO)
);

-- The species of a title, receivable or payable (duplicata "DUP", nota promissória, "TIT"...).
CREATE TABLE KORVA_FIN.ESPECIE_TITULO (
  SEQUENCIAL_ESPECIE_TITULO NUMBER(10) NOT NULL,
  CODIGO_ESPECIE            VARCHAR2(10),
  DESCRICAO                 VARCHAR2(100),
  -- 1: a payable title of the species must have its value allocated to costs to the cent.
  OBRIGATORIO_RATEIO_CUSTO_PAGAR NUMBER(1) DEFAULT 0,
  -- 1: its titles go through approval; the approval-level type (KORVA_GER.TIPO_ALCADA) that approves them.
  NECESSITA_APROVACAO       NUMBER(1) DEFAULT 0,
  ID_TIPO_ALCADA            NUMBER(10),
  -- 1: its receivable titles go to the bank in a remittance once their load list is closed.
  REMESSA_BANCARIA          NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_ESPECIE_TITULO PRIMARY KEY (SEQUENCIAL_ESPECIE_TITULO)
);

-- Files attached to a title; the manual title's approval report is one of them.
CREATE TABLE KORVA_FIN.TITULO_RECEBER_ANEXO (
  ID_TITULO_RECEBER_ANEXO   NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_RECEBER NUMBER(10) NOT NULL,
  NOME_RELATORIO            VARCHAR2(200),
  RELATORIO_APROVACAO       BLOB,
  CONSTRAINT PK_TITULO_RECEBER_ANEXO PRIMARY KEY (ID_TITULO_RECEBER_ANEXO)
);
CREATE SEQUENCE KORVA_FIN.SQ_TITULO_RECEBER_ANEXO START WITH 1 INCREMENT BY 1;

-- Why a title of a boleto batch got no boleto, one row per reason; the batch deletes a
-- title's rows before it tries the title again.
CREATE TABLE KORVA_FIN.TITULO_RECEB_INCONSISTENCIA (
  ID_TITULO_RECEB_INCONSISTENCIA NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_RECEBER      NUMBER(10) NOT NULL,
  MENSAGEM                       VARCHAR2(4000),
  CONSTRAINT PK_TITULO_RECEB_INCONSISTENCIA PRIMARY KEY (ID_TITULO_RECEB_INCONSISTENCIA)
);
CREATE SEQUENCE KORVA_FIN.SQ_TITULO_RECEB_INCONSISTENCIA START WITH 1 INCREMENT BY 1;
CREATE INDEX KORVA_FIN.IX_TITULO_RECEB_INCONSIST ON KORVA_FIN.TITULO_RECEB_INCONSISTENCIA (SEQUENCIAL_TITULO_RECEBER);
CREATE INDEX KORVA_FIN.IX_TITULO_RECEBER_ANEXO ON KORVA_FIN.TITULO_RECEBER_ANEXO (SEQUENCIAL_TITULO_RECEBER);

-- The finance parameters of a company, one row each.
CREATE TABLE KORVA_FIN.PARAMETROS (
  CODIGO_EMPRESA           NUMBER(10) NOT NULL,
  ID_PARAMETRO             NUMBER(10),
  OBRIGATORIO_OBJETO_CUSTO NUMBER(1) DEFAULT 0,
  -- The occurrence type that compensates an advance title whole.
  OCORRENCIA_ADIANTAMENTO  NUMBER(10),
  -- 1: manual titles go through approval before they count.
  OBRIG_APROV_RECEBER_MANUAIS NUMBER(1) DEFAULT 0,
  -- Approval of an invoice's payable titles: at its closing (1), and by the user who made them (1).
  APROVA_TITULO_FECHAMENTO_NOTA NUMBER(1) DEFAULT 0,
  PERMITE_APROVACAO_CRIADOR   NUMBER(1) DEFAULT 0,
  -- The company's default collection species (0: titles are dated by movement) and interest.
  CODIGO_ESPECIE_COBRANCA  NUMBER(10),
  JUROS_MORA               NUMBER(7,4),
  -- The payables' collecting place, the right to change titles in approval and the
  -- due-date terms.
  CODIGO_EMPRESA_LOCAL_TIT_PAGAR NUMBER(10),
  ALTERA_TITULO_PAGAR            NUMBER(1) DEFAULT 0,
  DIAS_VENCIMENTO_FUTURO_PAGAR   NUMBER(5),
  DIAS_MINIMO_VENCIMENTO         NUMBER(5),
  -- The highest instruction code the instruction window offers (no limit when null), and
  -- the instructions a goods return gives: partial or integral, by an electronic species
  -- or by deposit, a classification with or without sending, a rebate on another sale.
  CODIGO_INSTRUCAO_COBRANCA      NUMBER(10),
  CODIGO_INSTRUCAO_PARCIAL       NUMBER(10),
  CODIGO_INSTRUCAO_INTEGRAL      NUMBER(10),
  INSTRUCAO_PARCIAL_DEPOSITO     NUMBER(10),
  INSTRUCAO_INTEGRAL_DEPOSITO    NUMBER(10),
  CLASSIFICACAO_COM_ENVIO        NUMBER(10),
  CLASSIFICACAO_SEM_ENVIO        NUMBER(10),
  DEVOLUCAO_OUTRA_VENDA_C_ENVIO  NUMBER(10),
  DEVOLUCAO_OUTRA_VENDA_S_ENVIO  NUMBER(10),
  -- The instruction a bonus return (or the return of a bonus) gives.
  CODIGO_BONIFICACAO             NUMBER(10),
  -- What goes between a title's number and its instalment, and the instalment's format.
  SEPARADOR_SUFIXO_PARCELA       VARCHAR2(1),
  FORMATO_SUFIXO_PARCELA         VARCHAR2(10),
  -- Receipts: the accounting accounts (KORVA_FIS.CONTA_CONTABIL codes) of additions 1 and 2
  -- and discounts 1 and 2; which computed amount goes into which (fine and interest,
  -- early-payment discount and rebate; 1 = yes); whether the receipt-line editor lets the
  -- clerk change each account and each amount; the species of post-dated cheques.
  REC_ACRESCIMO1                 NUMBER(10),
  REC_ACRESCIMO2                 NUMBER(10),
  REC_DESCONTO1                  NUMBER(10),
  REC_DESCONTO2                  NUMBER(10),
  REC_ACRESCIMO1_MULTA           NUMBER(1) DEFAULT 0,
  REC_ACRESCIMO1_MORA            NUMBER(1) DEFAULT 0,
  REC_ACRESCIMO2_MULTA           NUMBER(1) DEFAULT 0,
  REC_ACRESCIMO2_MORA            NUMBER(1) DEFAULT 0,
  REC_DESCONTO1_DESCONTO_ATE     NUMBER(1) DEFAULT 0,
  REC_DESCONTO1_ABATIMENTO       NUMBER(1) DEFAULT 0,
  REC_DESCONTO2_DESCONTO_ATE     NUMBER(1) DEFAULT 0,
  REC_DESCONTO2_ABATIMENTO       NUMBER(1) DEFAULT 0,
  REC_ACRESCIMO1_PERMITE_CONTA   NUMBER(1) DEFAULT 1,
  REC_ACRESCIMO2_PERMITE_CONTA   NUMBER(1) DEFAULT 1,
  REC_DESCONTO1_PERMITE_CONTA    NUMBER(1) DEFAULT 1,
  REC_DESCONTO2_PERMITE_CONTA    NUMBER(1) DEFAULT 1,
  REC_ACRESCIMO1_PERMITE_VALOR   NUMBER(1) DEFAULT 1,
  REC_ACRESCIMO2_PERMITE_VALOR   NUMBER(1) DEFAULT 1,
  REC_DESCONTO1_PERMITE_VALOR    NUMBER(1) DEFAULT 1,
  REC_DESCONTO2_PERMITE_VALOR    NUMBER(1) DEFAULT 1,
  SEQUENCIAL_ESPECIE_CHEQUE      NUMBER(10),
  -- Bank slips: 1 prints them on plain paper (laser) instead of pre-printed forms; 1
  -- prints the delivery receipt; the automation component's image folder.
  IMPRIME_BOLETO_LASER           NUMBER(1),
  IMPRIME_COMPROVANTE_ENTREGA    NUMBER(1),
  CAMINHO_IMAGENS_COBREBEMX      VARCHAR2(200),
  -- 1: the boletos are e-mailed to the customers, with the automatic text named.
  ENVIAR_EMAIL_BOLETO            NUMBER(1) DEFAULT 0,
  ID_AUTO_TEXTO                  NUMBER(10),
  CONSTRAINT PK_FIN_PARAMETROS PRIMARY KEY (CODIGO_EMPRESA)
);

-- Advances paid to suppliers (their payable title) and the receivable titles that refund them.
CREATE TABLE KORVA_FIN.ADIANTAMENTO_FORNECEDOR (
  ID_ADIANTAMENTO_FORNECEDOR NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_PAGAR    NUMBER(10),
  VALOR_ADIANTAMENTO         NUMBER(15,2),
  DATA_CRIACAO               DATE,
  CONSTRAINT PK_ADIANTAMENTO_FORNECEDOR PRIMARY KEY (ID_ADIANTAMENTO_FORNECEDOR)
);

CREATE TABLE KORVA_FIN.ADIANTAMENTO_RESARCIMENTO (
  ID_ADIANTAMENTO_FORNECEDOR NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_RECEBER  NUMBER(10) NOT NULL,
  CONSTRAINT PK_ADIANTAMENTO_RESARCIMENTO PRIMARY KEY (ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_RECEBER)
);

CREATE TABLE KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (
  SEQUENCIAL_TITULO_RECEBER NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_SAIDA     NUMBER(10),
  SEQUENCIAL_PEDIDO         NUMBER(10),
  -- The link's own key (the title editor's links take it from SQ_RELACIONAMENTO_TITULO_RECEB).
  SEQUENCIAL_RELACIONAMENTO NUMBER(10),
  -- The point-of-sale sale the title came from.
  ID_VENDA_PDV              NUMBER(10)
);
-- A point-of-sale sale, as far as its titles' bills read it: the rural property sold to.
CREATE TABLE KORVA_FIN.VENDA_PDV (
  ID_VENDA_PDV         NUMBER(10) NOT NULL,
  ID_PROPRIEDADE_RURAL NUMBER(10),
  CONSTRAINT PK_VENDA_PDV PRIMARY KEY (ID_VENDA_PDV)
);
CREATE INDEX KORVA_FIN.IX_REL_TITULO_RECEBER_NOTA ON KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_NOTA_SAIDA);
CREATE INDEX KORVA_FIN.IX_REL_TITULO_RECEBER_PEDIDO ON KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_PEDIDO);
CREATE SEQUENCE KORVA_FIN.SQ_RELACIONAMENTO_TITULO_RECEB START WITH 1 INCREMENT BY 1;

-- The documents a title is related to, with their numbers: the outgoing note's number and
-- series; an order alone, its key.
CREATE VIEW KORVA_FIN.V_RELACIONAMENTO_TITULO_RECEB AS
SELECT R.SEQUENCIAL_TITULO_RECEBER, R.SEQUENCIAL_NOTA_SAIDA, R.SEQUENCIAL_PEDIDO,
       CASE WHEN NS.SEQUENCIAL_NOTA_SAIDA IS NOT NULL
            THEN NS.NOTA_SAIDA || CASE WHEN NS.SERIE IS NOT NULL THEN '-' || NS.SERIE END
            ELSE 'Pedido ' || R.SEQUENCIAL_PEDIDO END NUMERO_DOCUMENTO
  FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R
  LEFT JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA
 WHERE R.SEQUENCIAL_NOTA_SAIDA IS NOT NULL OR R.SEQUENCIAL_PEDIDO IS NOT NULL;

-- What was received of a title, one row per receipt (cash, bank, offset...): a title
-- partly received has rows whose sum is below its value.
CREATE TABLE KORVA_FIN.RECEBIMENTO_TITULO_RECEBER (
  ID_RECEBIMENTO_TITULO_RECEBER NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_RECEBER     NUMBER(10) NOT NULL,
  DATA_RECEBIMENTO              DATE,
  VALOR                         NUMBER(15,2),
  CONSTRAINT PK_RECEBIMENTO_TITULO_RECEBER PRIMARY KEY (ID_RECEBIMENTO_TITULO_RECEBER)
);
CREATE INDEX KORVA_FIN.IX_RECEBIMENTO_TITULO ON KORVA_FIN.RECEBIMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER);

-- Payable titles: the marchant's share of its distributed orders (its six first columns)
-- and the titles of purchase invoices, goods returns and other expenses that the
-- payables editor keeps. SITUACAO is the marchant distribution's own flag; the approval
-- is SITUACAO_APROVACAO ('N' pending, 'V' vistado, 'A' approved, 'R' not approved).
CREATE TABLE KORVA_FIN.TITULO_PAGAR (
  SEQUENCIAL_TITULO_PAGAR NUMBER(10) NOT NULL,
  NUMERO_TITULO           VARCHAR2(30),
  CODIGO_EMPRESA          NUMBER(10),
  VALOR                   NUMBER(15,2),
  DATA_VENCIMENTO         DATE,
  SITUACAO                VARCHAR2(1),
  CODIGO_EMPRESA_LOCAL    NUMBER(10),
  SEQUENCIAL_ESPECIE_TITULO NUMBER(10),
  NUMERO_TITULO_BANCO     VARCHAR2(30),
  ORIGEM                  VARCHAR2(1),
  DOCUMENTO               VARCHAR2(30),
  OBSERVACAO              VARCHAR2(1024),
  ID_CONTRATO             NUMBER(10),
  ID_CONTRATO_CAMBIO      NUMBER(10),
  SEQUENCIAL_NOTA_ENTRADA NUMBER(10),
  ID_ADIANTAMENTO_FORNECEDOR NUMBER(10),
  SEQUENCIAL_ROMANEIO     NUMBER(10),
  SEQUENCIAL_TRIBUTACAO_ENTRADA NUMBER(10),
  ID_BOLETIM_OCORRENCIA_DEV  NUMBER(10),
  ID_BOLETIM_OCORRENCIA_GNRE NUMBER(10),
  ID_CTE_VIAGEM           NUMBER(10),
  CODIGO_OBJETO_CUSTO     NUMBER(10),
  CODIGO_EMPENHO          NUMBER(10),
  COMPRA_GADO_APROVADA    NUMBER(1),
  CODIGO_FORNECEDOR       NUMBER(10),
  CODIGO_CLIENTE          NUMBER(10),
  CODIGO_FAVORECIDO       NUMBER(10),
  ID_CONTA_CORRENTE_ENTIDADE NUMBER(10),
  RAZAO_SOCIAL_FAVORECIDO VARCHAR2(100),
  TIPO_PESSOA_FAVORECIDO  VARCHAR2(1),
  CNPJ_CPF_FAVORECIDO     VARCHAR2(18),
  CODIGO_BANCO_FORNECEDOR NUMBER(10),
  CODIGO_AGENCIA_FORNECEDOR VARCHAR2(10),
  DIGITO_AGENCIA_FORNECEDOR VARCHAR2(2),
  CONTA_CORRENTE_FORNECEDOR VARCHAR2(20),
  DIGITO_CONTA_FORNECEDOR VARCHAR2(2),
  TIPO_CONTA              VARCHAR2(2),
  DATA_EMISSAO            DATE,
  DATA_VENCIMENTO_ORIGINAL DATE,
  DATA_DESCONTO           DATE,
  DATA_FECHAMENTO_CAMBIO  DATE,
  JUROS_MULTA             NUMBER(15,4),
  MULTA                   NUMBER(15,2),
  JUROS_MORA              NUMBER(15,4),
  MORA_DIARIA             NUMBER(15,2),
  VALOR_JUROS             NUMBER(15,2),
  TAXA_BOLETO             NUMBER(15,2),
  DESCONTO                NUMBER(15,2),
  TIPO_DESCONTO           VARCHAR2(1),
  DESCONTO_DIARIO         NUMBER(15,2),
  ABATIMENTO              NUMBER(15,2),
  DESPESAS                NUMBER(15,2),
  VALOR_CARTEIRA          NUMBER(15,2),
  VALOR_DOCUMENTO         NUMBER(15,2),
  VALOR_FECHAMENTO_CAMBIO NUMBER(15,4),
  CODIGO_INDICE           NUMBER(10),
  CODIGO_BANCO            NUMBER(10),
  MODALIDADE_PAGAMENTO    VARCHAR2(3),
  CAMPO_LIVRE             VARCHAR2(25),
  FATOR_VENCIMENTO        VARCHAR2(4),
  DIGITO_CODIGO_BARRA     VARCHAR2(1),
  NOSSO_NUMERO            VARCHAR2(20),
  CARTEIRA                VARCHAR2(3),
  TIPO_DOCUMENTO          VARCHAR2(2),
  FINALIDADE_DOC          VARCHAR2(2),
  INSTRUCAO               VARCHAR2(40),
  OBSERVACAO_PAGFOR       VARCHAR2(40),
  -- The record number of the title in the outside source it was integrated from.
  NUMERO_REGISTRO_INTEGRACAO NUMBER(10),
  CODIGO_USUARIO          NUMBER(10),
  USUARIO_CRIACAO         VARCHAR2(30),
  DATA_BAIXA              DATE,
  VALOR_PAGO              NUMBER(15,2),
  CODIGO_TIPO_BAIXA       NUMBER(10),
  USUARIO_BAIXA           VARCHAR2(30),
  JUSTIFICATIVA           VARCHAR2(255),
  SITUACAO_APROVACAO      VARCHAR2(1) DEFAULT 'N',
  USUARIO_APROVACAO_PAGTO VARCHAR2(30),
  DATA_APROVACAO_PAGTO    DATE,
  STATUS_PAGFOR           VARCHAR2(2),
  DATA_BAIXA_PAGFOR       DATE,
  PEDIDO_CHEQUE           NUMBER(1) DEFAULT 0,
  FINALIDADE_CHEQUE       VARCHAR2(40),
  FINALIDADE_TITULO       VARCHAR2(40),
  CODIGO_REPRESENTANTE    NUMBER(10),
  ANO_NOSSO_NUMERO        NUMBER(4),
  USUARIO_REDIRECIONAMENTO VARCHAR2(30),
  DATA_REDIRECIONAMENTO   DATE,
  DATA_INTEGRACAO         DATE,
  DATA_ENVIO              DATE,
  DATA_CRIACAO            DATE,
  EXCLUIR_FLUXO_CAIXA     NUMBER(1),
  ID_INTEGRACAO_CONTABIL  NUMBER(10),
  TITULO_ICMS_FRETE       NUMBER(1),
  PAGAMENTO_ANTECIPADO_LIBERADO NUMBER(1),
  CONSTRAINT PK_TITULO_PAGAR PRIMARY KEY (SEQUENCIAL_TITULO_PAGAR)
);
CREATE SEQUENCE KORVA_FIN.SQ_TITULO_PAGAR START WITH 1 INCREMENT BY 1;

-- The approval history of a payable title: TIPO 'V' visto, 'A' approval, 'R' rejection. The
-- collection instructions whose type needs approval keep theirs here too, by
-- SEQUENCIAL_INSTRUCAO_RECEBER, without a payable title.
CREATE TABLE KORVA_FIN.TITULO_PAGAR_APROVACAO (
  ID_TITULO_PAGAR_APROVACAO NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_PAGAR   NUMBER(10),
  TIPO                      VARCHAR2(1),
  USUARIO                   VARCHAR2(30),
  DATA                      DATE,
  SEQUENCIAL_INSTRUCAO_RECEBER NUMBER(10),
  CONSTRAINT PK_TITULO_PAGAR_APROVACAO PRIMARY KEY (ID_TITULO_PAGAR_APROVACAO)
);
CREATE INDEX KORVA_FIN.IX_TITULO_PAGAR_APROVACAO ON KORVA_FIN.TITULO_PAGAR_APROVACAO (SEQUENCIAL_TITULO_PAGAR);
CREATE INDEX KORVA_FIN.IX_TITULO_PAGAR_APROVACAO_INST ON KORVA_FIN.TITULO_PAGAR_APROVACAO (SEQUENCIAL_INSTRUCAO_RECEBER);

-- The users each payable species is granted to (USUARIO: the database user name, upper case).
CREATE TABLE KORVA_FIN.ESPECIE_TITULO_USUARIO (
  ID_ESPECIE_TITULO NUMBER(10) NOT NULL,
  USUARIO           VARCHAR2(30) NOT NULL,
  CONSTRAINT PK_ESPECIE_TITULO_USUARIO PRIMARY KEY (ID_ESPECIE_TITULO, USUARIO)
);

CREATE INDEX KORVA_FIN.IX_PARAMETROS_EMPRESA ON KORVA_FIN.PARAMETROS (CODIGO_EMPRESA);

-- The commitments of a company's parameters, with their own minimum due term.
CREATE TABLE KORVA_FIN.PARAMETROS_EMPENHO (
  ID_PARAMETRO           NUMBER(10) NOT NULL,
  CODIGO_EMPENHO         NUMBER(10) NOT NULL,
  DIAS_MINIMO_VENCIMENTO NUMBER(5),
  CONSTRAINT PK_PARAMETROS_EMPENHO PRIMARY KEY (ID_PARAMETRO, CODIGO_EMPENHO)
);

-- Money indexes (currencies); their daily factors are KORVA_FIN.COTACAO_INDICE.
CREATE TABLE KORVA_FIN.INDICE (
  CODIGO_INDICE NUMBER(10) NOT NULL,
  DESCRICAO     VARCHAR2(60),
  CIFRA         VARCHAR2(5),
  MASCARA       VARCHAR2(30),
  CONSTRAINT PK_INDICE PRIMARY KEY (CODIGO_INDICE)
);

-- The bank accounts an entity registered for paying a favoured party (itself or another).
CREATE TABLE KORVA_FIN.CONTA_CORRENTE_ENTIDADE (
  ID_CONTA_CORRENTE_ENTIDADE NUMBER(10) NOT NULL,
  ID_ENTIDADE                NUMBER(10) NOT NULL,
  ID_ENTIDADE_FAVORECIDO     NUMBER(10) NOT NULL,
  CODIGO_BANCO               NUMBER(10),
  AGENCIA                    VARCHAR2(10),
  DIGITO_AGENCIA             VARCHAR2(2),
  CONTA                      VARCHAR2(20),
  DIGITO_CONTA               VARCHAR2(2),
  TIPO_PESSOA_FAVORECIDO     VARCHAR2(1),
  -- 1 while the account may be paid into (the modality lines read the first active one).
  ATIVA                      NUMBER(1) DEFAULT 1,
  CONSTRAINT PK_CONTA_CORRENTE_ENTIDADE PRIMARY KEY (ID_CONTA_CORRENTE_ENTIDADE)
);
CREATE INDEX KORVA_FIN.IX_CONTA_CORRENTE_ENTIDADE ON KORVA_FIN.CONTA_CORRENTE_ENTIDADE (ID_ENTIDADE, ID_ENTIDADE_FAVORECIDO);

-- Contracts that payable titles of origin 'T' pay, and their types ('FO', 'DP', 'CG'...).
CREATE TABLE KORVA_FIN.TIPO_CONTRATO (
  ID_TIPO_CONTRATO      NUMBER(10) NOT NULL,
  DESCRICAO             VARCHAR2(60),
  TIPO                  VARCHAR2(2),
  CODIGO_FORNECEDOR_TIT NUMBER(10),
  CONSTRAINT PK_TIPO_CONTRATO PRIMARY KEY (ID_TIPO_CONTRATO)
);
CREATE TABLE KORVA_FIN.CONTRATO (
  ID_CONTRATO       NUMBER(10) NOT NULL,
  ID_TIPO_CONTRATO  NUMBER(10),
  CODIGO_EMPRESA    NUMBER(10),
  CODIGO_FORNECEDOR NUMBER(10),
  DATA              DATE,
  DATA_VENCIMENTO   DATE,
  VALOR             NUMBER(15,2),
  DESCRICAO         VARCHAR2(100),
  CONSTRAINT PK_CONTRATO PRIMARY KEY (ID_CONTRATO)
);
-- The exchange contracts of a payable title.
CREATE TABLE KORVA_FIN.CONTRATO_CAMBIO (
  ID_CONTRATO_CAMBIO      NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_PAGAR NUMBER(10),
  VALOR_CAMBIO            NUMBER(15,4),
  CONSTRAINT PK_CONTRATO_CAMBIO PRIMARY KEY (ID_CONTRATO_CAMBIO)
);
CREATE INDEX KORVA_FIN.IX_CONTRATO_CAMBIO_TITULO ON KORVA_FIN.CONTRATO_CAMBIO (SEQUENCIAL_TITULO_PAGAR);

-- The collecting place a user pays a company's purchase-invoice titles from.
CREATE TABLE KORVA_FIN.PARAMETRO_LOCAL_COBRANCA (
  CODIGO_EMPRESA       NUMBER(10) NOT NULL,
  USUARIO              VARCHAR2(30) NOT NULL,
  CODIGO_EMPRESA_LOCAL NUMBER(10),
  CONSTRAINT PK_PARAMETRO_LOCAL_COBRANCA PRIMARY KEY (CODIGO_EMPRESA, USUARIO)
);

-- Occurrences of payable titles and the history of those recorded on a title; a numeric
-- complement of an occurrence that changes the rebate ('N', 'A', 'A', 1) is the rebate.
-- COMPLEMENTO 1: the occurrence takes a complement, of TIPO_COMPLEMENTO 'D' (a date), 'C'
-- (filled from the title's CAMPO_MODIFICACAO: 'U' number, 'R' bank number, 'G' '.'), 'V' none.
CREATE TABLE KORVA_FIN.OCORRENCIA_PAGAR (
  ID_OCORRENCIA_PAGAR NUMBER(10) NOT NULL,
  DESCRICAO         VARCHAR2(60),
  COMPLEMENTO       NUMBER(1) DEFAULT 0,
  TIPO_COMPLEMENTO  VARCHAR2(1),
  CAMPO_MODIFICACAO VARCHAR2(1),
  TIPO_MODIFICACAO  VARCHAR2(1),
  ATUALIZA_TITULO   NUMBER(1),
  CONSTRAINT PK_OCORRENCIA_PAGAR PRIMARY KEY (ID_OCORRENCIA_PAGAR)
);
-- The users an occurrence type is granted to (KORVA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO);
-- a type without rows is open to everyone.
CREATE TABLE KORVA_FIN.OCORRENCIA_PAGAR_USUARIO (
  ID_OCORRENCIA_PAGAR NUMBER(10) NOT NULL,
  USUARIO             VARCHAR2(30) NOT NULL,
  CONSTRAINT PK_OCORRENCIA_PAGAR_USUARIO PRIMARY KEY (ID_OCORRENCIA_PAGAR, USUARIO)
);
-- ORIGEM 'A': generated by a process (with the purchase invoice that generated it).
CREATE TABLE KORVA_FIN.HISTORICO_OCORRENCIA (
  ID_HISTORICO_OCORRENCIA NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_PAGAR NUMBER(10) NOT NULL,
  ID_OCORRENCIA_PAGAR     NUMBER(10),
  DATA                    DATE,
  USUARIO                 VARCHAR2(30),
  COMPLEMENTO             VARCHAR2(60),
  OBSERVACAO              VARCHAR2(1024),
  DATA_CRIACAO            DATE,
  ORIGEM                  VARCHAR2(1),
  SEQUENCIAL_NOTA_ENTRADA NUMBER(10),
  CONSTRAINT PK_HISTORICO_OCORRENCIA PRIMARY KEY (ID_HISTORICO_OCORRENCIA)
);
CREATE SEQUENCE KORVA_FIN.SQ_HISTORICO_OCORRENCIA START WITH 1 INCREMENT BY 1;
-- A logistics occurrence and the title occurrence it registered (deleted only from its own window).
CREATE TABLE KORVA_FIN.OCORRENCIA_LOGISTICA (
  ID_OCORRENCIA_LOGISTICA NUMBER(10) NOT NULL,
  ID_HISTORICO_OCORRENCIA NUMBER(10),
  DATA                    DATE,
  DESCRICAO               VARCHAR2(250),
  CONSTRAINT PK_OCORRENCIA_LOGISTICA PRIMARY KEY (ID_OCORRENCIA_LOGISTICA)
);
CREATE INDEX KORVA_FIN.IX_OCORRENCIA_LOGISTICA_HIST ON KORVA_FIN.OCORRENCIA_LOGISTICA (ID_HISTORICO_OCORRENCIA);

-- The cost allocation of a payable title: shares of its value charged to a commitment (with
-- the unified chart of accounts, a ledger account's number) and a cost object. Shares made
-- in proportion keep four places; the lines add up to the title's value to the cent.
CREATE TABLE KORVA_FIN.CUSTO_TITULO_PAGAR (
  ID_CUSTO_TITULO_PAGAR   NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_PAGAR NUMBER(10) NOT NULL,
  CODIGO_EMPENHO          NUMBER(10),
  CODIGO_OBJETO_CUSTO     NUMBER(10),
  VALOR                   NUMBER(15,4) DEFAULT 0,
  ORIGEM                  VARCHAR2(1),
  OBSERVACAO              VARCHAR2(500),
  ID_HISTORICO            NUMBER(10),
  CONSTRAINT PK_CUSTO_TITULO_PAGAR PRIMARY KEY (ID_CUSTO_TITULO_PAGAR)
);
CREATE SEQUENCE KORVA_FIN.SQ_CUSTO_TITULO_PAGAR START WITH 1 INCREMENT BY 1;
CREATE INDEX KORVA_FIN.IX_CUSTO_TITULO_PAGAR ON KORVA_FIN.CUSTO_TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR);

-- Files attached to a payable title, kept whole: NOME_ARQUIVO is the plain file name.
CREATE TABLE KORVA_FIN.TITULO_PAGAR_ANEXOS (
  ID_TITULO_PAGAR_ANEXOS  NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_PAGAR NUMBER(10) NOT NULL,
  DESCRICAO               VARCHAR2(250),
  NOME_ARQUIVO            VARCHAR2(250),
  ARQUIVO                 BLOB,
  CONSTRAINT PK_TITULO_PAGAR_ANEXOS PRIMARY KEY (ID_TITULO_PAGAR_ANEXOS)
);
CREATE SEQUENCE KORVA_FIN.SQ_TITULO_PAGAR_ANEXOS START WITH 1 INCREMENT BY 1;

-- A conversion of payable titles into others (a foreign-currency title paid in reais, a
-- debt renegotiated), and each origin title with the part of it that went into each
-- destination title.
CREATE TABLE KORVA_FIN.CONVERSAO_TITULO_PAGAR (
  SEQUENCIAL_CONVERSAO NUMBER(10) NOT NULL,
  DATA                 DATE,
  CODIGO_EMPRESA       NUMBER(10),
  CONSTRAINT PK_CONVERSAO_TITULO_PAGAR PRIMARY KEY (SEQUENCIAL_CONVERSAO)
);
CREATE TABLE KORVA_FIN.ITEM_CONVERSAO_PAGAR (
  SEQUENCIAL_CONVERSAO      NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_ORIGEM  NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_DESTINO NUMBER(10) NOT NULL,
  VALOR                     NUMBER(15,2)
);
CREATE INDEX KORVA_FIN.IX_ITEM_CONV_PAGAR_CONVERSAO ON KORVA_FIN.ITEM_CONVERSAO_PAGAR (SEQUENCIAL_CONVERSAO);
CREATE INDEX KORVA_FIN.IX_ITEM_CONV_PAGAR_ORIGEM ON KORVA_FIN.ITEM_CONVERSAO_PAGAR (SEQUENCIAL_TITULO_ORIGEM);
CREATE INDEX KORVA_FIN.IX_ITEM_CONV_PAGAR_DESTINO ON KORVA_FIN.ITEM_CONVERSAO_PAGAR (SEQUENCIAL_TITULO_DESTINO);
CREATE SEQUENCE KORVA_FIN.SQ_CONVERSAO_TITULO_PAGAR START WITH 1 INCREMENT BY 1;
CREATE INDEX KORVA_FIN.IX_HISTORICO_OCORRENCIA_TITULO ON KORVA_FIN.HISTORICO_OCORRENCIA (SEQUENCIAL_TITULO_PAGAR);

-- What was paid of a payable title, in the payment's own currency (CODIGO_INDICE): VALOR
-- is the net amount paid, VALOR_BRUTO the gross amount it settled, with two additions (fine,
-- interest) and two discounts (early payment, rebate); the bank movement that paid it.
CREATE TABLE KORVA_FIN.PAGAMENTO_TITULO (
  ID_PAGAMENTO_TITULO            NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_PAGAR        NUMBER(10) NOT NULL,
  SEQUENCIAL_MOVIMENTO_BANCARIO  NUMBER(10),
  DATA_PAGAMENTO                 DATE,
  VALOR                          NUMBER(15,2),
  CODIGO_INDICE                  NUMBER(10),
  -- The modality line the payment settled; null for a payment made outside the lines.
  ID_TITULO_PAGAR_MODALIDADE     NUMBER(10),
  CODIGO_TIPO_BAIXA              NUMBER(3),
  VALOR_BRUTO                    NUMBER(15,2),
  ACRESCIMO1                     NUMBER(15,2),
  ACRESCIMO2                     NUMBER(15,2),
  DESCONTO1                      NUMBER(15,2),
  DESCONTO2                      NUMBER(15,2),
  VALOR_COTACAO                  NUMBER(15,6),
  OBSERVACAO                     VARCHAR2(512),
  USUARIO                        VARCHAR2(30),
  DATA_CRIACAO                   DATE,
  CONSTRAINT PK_PAGAMENTO_TITULO PRIMARY KEY (ID_PAGAMENTO_TITULO)
);
CREATE INDEX KORVA_FIN.IX_PAGAMENTO_TITULO ON KORVA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_TITULO_PAGAR);

-- Direct write-offs of a payable title (no bank movement), in the title's currency; a return
-- note's abatement is one of them (KORVA_MAT.NOTA_DEVOLUCAO_ABATIMENTO).
CREATE TABLE KORVA_FIN.PAGAMENTO_FATURA (
  ID_PAGAMENTO_FATURA     NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_PAGAR NUMBER(10) NOT NULL,
  CODIGO_TIPO_BAIXA       NUMBER(3),
  DATA                    DATE,
  VALOR_BRUTO             NUMBER(15,2),
  VALOR_LIQUIDO           NUMBER(15,2),
  ACRESCIMO1              NUMBER(15,2),
  ACRESCIMO2              NUMBER(15,2),
  DESCONTO1               NUMBER(15,2),
  DESCONTO2               NUMBER(15,2),
  OBSERVACAO              VARCHAR2(512),
  USUARIO                 VARCHAR2(30),
  DATA_CRIACAO            DATE,
  CONSTRAINT PK_PAGAMENTO_FATURA PRIMARY KEY (ID_PAGAMENTO_FATURA)
);
CREATE SEQUENCE KORVA_FIN.SQ_PAGAMENTO_FATURA START WITH 1 INCREMENT BY 1;
CREATE INDEX KORVA_FIN.IX_PAGAMENTO_FATURA_TITULO ON KORVA_FIN.PAGAMENTO_FATURA (SEQUENCIAL_TITULO_PAGAR);

-- A reversed bank payment: the movement it reversed and the one the reversal made; one
-- ESTORNO_PAGAMENTO_TITULO row per title it gave back, in the payment's currency.
CREATE TABLE KORVA_FIN.ESTORNO_PAGAMENTO (
  ID_ESTORNO_PAGAMENTO   NUMBER(10) NOT NULL,
  ID_MOVIMENTO_ESTORNADO NUMBER(10),
  ID_MOVIMENTO_GERADO    NUMBER(10),
  DATA                   DATE,
  USUARIO_CRIACAO        VARCHAR2(30),
  DATA_CRIACAO           DATE,
  CONSTRAINT PK_ESTORNO_PAGAMENTO PRIMARY KEY (ID_ESTORNO_PAGAMENTO)
);
CREATE SEQUENCE KORVA_FIN.SQ_ESTORNO_PAGAMENTO START WITH 1 INCREMENT BY 1;
CREATE TABLE KORVA_FIN.ESTORNO_PAGAMENTO_TITULO (
  ID_ESTORNO_PAGAMENTO_TITULO NUMBER(10) NOT NULL,
  ID_ESTORNO_PAGAMENTO        NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_PAGAR     NUMBER(10) NOT NULL,
  CODIGO_TIPO_BAIXA           NUMBER(3),
  MOEDA_PAGAMENTO             NUMBER(10),
  VALOR_BRUTO                 NUMBER(15,2),
  VALOR_LIQUIDO               NUMBER(15,2),
  ACRESCIMO1                  NUMBER(15,2),
  ACRESCIMO2                  NUMBER(15,2),
  DESCONTO1                   NUMBER(15,2),
  DESCONTO2                   NUMBER(15,2),
  VALOR_COTACAO               NUMBER(15,6),
  CONSTRAINT PK_ESTORNO_PAGAMENTO_TITULO PRIMARY KEY (ID_ESTORNO_PAGAMENTO_TITULO)
);
CREATE SEQUENCE KORVA_FIN.SQ_ESTORNO_PAGAMENTO_TITULO START WITH 1 INCREMENT BY 1;
CREATE INDEX KORVA_FIN.IX_ESTORNO_PAGAMENTO_TITULO ON KORVA_FIN.ESTORNO_PAGAMENTO_TITULO (SEQUENCIAL_TITULO_PAGAR);

-- Cancelled settlements (TIPO 'P' of a payable title, 'R' of a receivable): ID_DOCUMENTO is
-- the title, DATA the cancelled settlement's day.
CREATE TABLE KORVA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA (
  ID_HISTORICO_CANCELAMENTO NUMBER(10) NOT NULL,
  TIPO                      VARCHAR2(1),
  ID_DOCUMENTO              NUMBER(10),
  DATA                      DATE,
  USUARIO                   VARCHAR2(30),
  VALOR                     NUMBER(15,2),
  DATA_CRIACAO              DATE,
  CONSTRAINT PK_HISTORICO_CANCELAMENTO_LIQ PRIMARY KEY (ID_HISTORICO_CANCELAMENTO)
);
CREATE SEQUENCE KORVA_FIN.SQ_HISTORICO_CANCELAMENTO_LIQ START WITH 1 INCREMENT BY 1;

-- Electronic payment remittances, and the ones cancelled for a title (RETORNO as the bank
-- answered: 'E' sent, 'O' OK, 'R' rejected, 'F' finished).
CREATE TABLE KORVA_FIN.PAGAMENTO_ELETRONICO (
  SEQUENCIAL_PAGAMENTO NUMBER(10) NOT NULL,
  NUMERO_PAGAMENTO     NUMBER(10),
  DATA_PAGAMENTO       DATE,
  CODIGO_BANCO         NUMBER(10),
  CODIGO_EMPRESA       NUMBER(10),
  CONSTRAINT PK_PAGAMENTO_ELETRONICO PRIMARY KEY (SEQUENCIAL_PAGAMENTO)
);
CREATE SEQUENCE KORVA_FIN.SQ_PAGAMENTO_ELETRONICO START WITH 1 INCREMENT BY 1;
CREATE TABLE KORVA_FIN.HISTORICO_CANCELAMENTO_PAGFOR (
  ID_HIST_CANCELAMENTO_PAGFOR      NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_PAGAR          NUMBER(10) NOT NULL,
  SEQUENCIAL_PAGAMENTO             NUMBER(10),
  ID_TITULO_PAGAR_MODALIDADE       NUMBER(10),
  RETORNO                          VARCHAR2(1),
  USUARIO_CANCELAMENTO             VARCHAR2(30),
  DATA_CANCELAMENTO                DATE,
  DATA_BAIXA                       DATE,
  CONSTRAINT PK_HISTORICO_CANCELAMENTO_PF PRIMARY KEY (ID_HIST_CANCELAMENTO_PAGFOR)
);
CREATE SEQUENCE KORVA_FIN.SQ_HISTORICO_CANCELAMENTO_PF START WITH 1 INCREMENT BY 1;

-- What an advance title (SEQUENCIAL_TITULO_ADIANTAMENTO) paid of another title of the supplier.
CREATE TABLE KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO (
  ID_PAGAMENTO_TIT_ADIANT          NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_PAGAR           NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_ADIANTAMENTO    NUMBER(10) NOT NULL,
  CODIGO_FORNECEDOR                 NUMBER(10),
  VALOR_PAGO                        NUMBER(15,2),
  DATA                              DATE,
  CONSTRAINT PK_PAGAMENTO_TIT_COM_ADIANT PRIMARY KEY (ID_PAGAMENTO_TIT_ADIANT)
);
CREATE SEQUENCE KORVA_FIN.SQ_PAGAMENTO_TIT_COM_ADIANT START WITH 1 INCREMENT BY 1;
CREATE INDEX KORVA_FIN.IX_PAG_TIT_ADIANT_TITULO ON KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO (SEQUENCIAL_TITULO_PAGAR);
CREATE INDEX KORVA_FIN.IX_PAG_TIT_ADIANT_ADIANT ON KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO (SEQUENCIAL_TITULO_ADIANTAMENTO);

CREATE TABLE KORVA_FIN.RELACIONAMENTO_TITULO_PAGAR (
  SEQUENCIAL_TITULO_PAGAR NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_SAIDA   NUMBER(10)
);
CREATE INDEX KORVA_FIN.IX_REL_TITULO_PAGAR_NOTA ON KORVA_FIN.RELACIONAMENTO_TITULO_PAGAR (SEQUENCIAL_NOTA_SAIDA);

-- The collection species a current account serves, per company.
CREATE TABLE KORVA_FIN.CONTA_CORRENTE_ESPECIE (
  SEQUENCIAL_CONTA_CORRENTE NUMBER(10) NOT NULL,
  ID_ESPECIE_COBRANCA       NUMBER(10) NOT NULL,
  CODIGO_EMPRESA            NUMBER(10) NOT NULL
);

CREATE TABLE KORVA_FIN.HOMOLOGACAO_BOLETO (
  ID_ESPECIE_COBRANCA       NUMBER(10) NOT NULL,
  SEQUENCIAL_CONTA_CORRENTE NUMBER(10) NOT NULL,
  VERSAO_PATCH              VARCHAR2(20),
  HOMOLOGADO                NUMBER(1),
  CHAVE_BOLETO              VARCHAR2(4000),
  CONSTRAINT PK_HOMOLOGACAO_BOLETO PRIMARY KEY (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE)
);

CREATE TABLE KORVA_FIN.ESPECIE_COBRANCA (
  ID_ESPECIE_COBRANCA NUMBER(10) NOT NULL,
  DESCRICAO           VARCHAR2(100),
  TIPO                VARCHAR2(2),
  -- The smallest instalment, when checked; 1: card payment through the checkout.
  VALIDA_MINIMO_PARCELAS NUMBER(1),
  VALOR_MINIMO_PARCELA   NUMBER(15,2),
  TIPO_INTEGRACAO_API    NUMBER(2),
  -- The outside API a checkout species talks to (KORVA_MAT.INTEGRACAO_API), the percentage
  -- added to the amount pre-authorised on the card, and the text of the link's notice.
  ID_INTEGRACAO_API          NUMBER(10),
  PREC_ACRESC_PRE_AUTORIZADO NUMBER(7,4),
  ID_AUTO_TEXTO_INTEGRACAO   NUMBER(10),
  -- 'O': invoices show the titles' original due dates.
  IMPRESSAO_VENCIMENTO_FAT VARCHAR2(1),
  -- The bank of a bank-collection species ('CO'), its daily interest rate and fine, and 1
  -- when it is collected electronically (remittance files).
  CODIGO_BANCO             NUMBER(10),
  PERCENTUAL_MORA_DIARIA   NUMBER(9,4),
  MULTA                    NUMBER(15,2),
  COBRANCA_ELETRONICA      NUMBER(1),
  -- Slips: below VALOR_MINIMO the form prints the additional fee; the portfolio, the
  -- identifier kind and whether the collection is registered (4 and 1 when null).
  VALOR_MINIMO             NUMBER(15,2),
  TAXA_ADICIONAL           NUMBER(15,2),
  CODIGO_CARTEIRA          NUMBER(10),
  TIPO_IDENTIFICADOR_BOLETO NUMBER(2),
  COBRANCA_REGISTRADA      NUMBER(1),
  -- 1: the invoice run stores its boletos but neither lists nor e-mails them.
  NAO_EMITE_BOLETO_FATURAMENTO NUMBER(1) DEFAULT 0,
  -- The species of title and the ledger item (empenho) of the receivable titles made for a
  -- note under this species of charge (by the invoice run, "Gerar Títulos" and a title added
  -- on the note).
  SEQUENCIAL_ESPECIE_TITULO NUMBER(10),
  CODIGO_EMPENHO            NUMBER(10),
  CONSTRAINT PK_ESPECIE_COBRANCA PRIMARY KEY (ID_ESPECIE_COBRANCA)
);

-- Collection instruction types: what an instruction given on a title orders and changes.
-- CAMPO_MODIFICACAO names the title's field it changes ('I' collection species, 'V' value
-- lowered by the complement as a rebate, 'D' due date set to the complement, others);
-- ATUALIZA_TITULO 1 when it does change the title; TIPO_COMPLEMENTO 'N' amount, 'D' date,
-- 'C' text, 'V' none ("."); GERA_REMESSA 1 when the bank's remittance carries it.
CREATE TABLE KORVA_FIN.INSTRUCAO_COBRANCA (
  CODIGO_INSTRUCAO_COBRANCA NUMBER(10) NOT NULL,
  DESCRICAO                 VARCHAR2(100),
  CAMPO_MODIFICACAO         VARCHAR2(2),
  ATUALIZA_TITULO           NUMBER(1) DEFAULT 0,
  COMPLEMENTO               NUMBER(1) DEFAULT 0,
  TIPO_COMPLEMENTO          VARCHAR2(1),
  GERA_REMESSA              NUMBER(1) DEFAULT 0,
  VISIVEL_TITULO_RECEBER    NUMBER(1) DEFAULT 1,
  NECESSITA_APROVACAO       NUMBER(1) DEFAULT 0,
  -- 'S': the complement of a rebate type ('A') is taken off the rebate instead of added.
  TIPO_MODIFICACAO          VARCHAR2(1),
  CONSTRAINT PK_INSTRUCAO_COBRANCA PRIMARY KEY (CODIGO_INSTRUCAO_COBRANCA)
);

-- How a bank takes an instruction type: NAO_ENVIAR 1 when the bank is not to receive it
-- (the boletos leave it out of the rebate they print).
CREATE TABLE KORVA_FIN.INSTRUCAO_BANCO (
  CODIGO_BANCO              NUMBER(10) NOT NULL,
  CODIGO_INSTRUCAO_COBRANCA NUMBER(10) NOT NULL,
  NAO_ENVIAR                NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_INSTRUCAO_BANCO PRIMARY KEY (CODIGO_BANCO, CODIGO_INSTRUCAO_COBRANCA)
);

-- Who may give an instruction type: a type with no row here is open to every user.
CREATE TABLE KORVA_FIN.INSTRUCAO_COBRANCA_USUARIO (
  CODIGO_INSTRUCAO_COBRANCA NUMBER(10) NOT NULL,
  USERNAME                  VARCHAR2(30) NOT NULL,
  CONSTRAINT PK_INSTRUCAO_COBRANCA_USUARIO PRIMARY KEY (CODIGO_INSTRUCAO_COBRANCA, USERNAME)
);

-- The instructions given to titles. CONTEUDO_ANTERIOR keeps what a title-changing type
-- replaced on the title (its value or due date as text), so deleting it puts that back.
CREATE TABLE KORVA_FIN.INSTRUCAO_TITULO (
  SEQUENCIAL_INSTRUCAO_RECEBER NUMBER(10) NOT NULL,
  CODIGO_INSTRUCAO_COBRANCA    NUMBER(10),
  SEQUENCIAL_TITULO_RECEBER    NUMBER(10),
  DATA                         DATE,
  DATA_CRIACAO                 DATE,
  USUARIO                      NUMBER(10),
  USUARIO_CRIACAO              VARCHAR2(30),
  COMPLEMENTO                  VARCHAR2(30),
  OBSERVACAO                   VARCHAR2(1024),
  SEQ_CONTA_CORRENTE           NUMBER(10),
  SITUACAO_APROVACAO           VARCHAR2(1),
  ID_BOLETIM_OCORRENCIA_DEV    NUMBER(10),
  SEQUENCIAL_REMESSA           NUMBER(10),
  SEQUENCIAL_RETORNO           NUMBER(10),
  CONTEUDO_ANTERIOR            VARCHAR2(30),
  CONSTRAINT PK_INSTRUCAO_TITULO PRIMARY KEY (SEQUENCIAL_INSTRUCAO_RECEBER)
);
CREATE SEQUENCE KORVA_FIN.SQ_INSTRUCAO_TITULO START WITH 1 INCREMENT BY 1;
CREATE INDEX KORVA_FIN.IX_INSTRUCAO_TITULO_TITULO ON KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER);

-- The remittance files sent to the banks and the return files read from them; an
-- instruction sent or answered points at its file by key.
CREATE TABLE KORVA_FIN.REMESSA (
  SEQUENCIAL_REMESSA NUMBER(10) NOT NULL,
  NUMERO_REMESSA     NUMBER(10),
  DATA               DATE,
  CONSTRAINT PK_REMESSA PRIMARY KEY (SEQUENCIAL_REMESSA)
);
CREATE TABLE KORVA_FIN.RETORNO (
  SEQUENCIAL_RETORNO NUMBER(10) NOT NULL,
  DATA               DATE,
  CONSTRAINT PK_RETORNO PRIMARY KEY (SEQUENCIAL_RETORNO)
);

-- A title's remark lines: day, note number, series and value, as typed.
CREATE TABLE KORVA_FIN.TITULO_RECEBER_OBSERVACAO (
  ID_TITULO_RECEBER_OBSERVACAO NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_RECEBER    NUMBER(10),
  OBSERVACAO1                  VARCHAR2(100),
  OBSERVACAO2                  VARCHAR2(100),
  OBSERVACAO3                  VARCHAR2(100),
  OBSERVACAO4                  VARCHAR2(100),
  CONSTRAINT PK_TITULO_RECEBER_OBSERVACAO PRIMARY KEY (ID_TITULO_RECEBER_OBSERVACAO)
);
CREATE SEQUENCE KORVA_FIN.SQ_TITULO_RECEBER_OBSERVACAO START WITH 1 INCREMENT BY 1;
CREATE INDEX KORVA_FIN.IX_TITULO_RECEBER_OBS_TITULO ON KORVA_FIN.TITULO_RECEBER_OBSERVACAO (SEQUENCIAL_TITULO_RECEBER);

-- The collection department's follow-up comments on a title, with the next follow-up day.
CREATE TABLE KORVA_FIN.COMENTARIO_TITULO_RECEBER (
  ID_COMENTARIO_TITULO_RECEBER NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_RECEBER    NUMBER(10),
  COMENTARIO                   VARCHAR2(4000),
  ID_OCORRENCIA_TITULO_RECEBER NUMBER(10),
  DATA_OCORRENCIA              DATE,
  USUARIO                      VARCHAR2(30),
  SEQUENCIAL_CHEQUE_PRE        NUMBER(10),
  DATA_PROX_OCORRENCIA         DATE,
  CONSTRAINT PK_COMENTARIO_TITULO_RECEBER PRIMARY KEY (ID_COMENTARIO_TITULO_RECEBER)
);
CREATE SEQUENCE KORVA_FIN.SQ_COMENTARIO_TITULO_RECEBER START WITH 1 INCREMENT BY 1;
CREATE INDEX KORVA_FIN.IX_COMENTARIO_TITULO ON KORVA_FIN.COMENTARIO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER);

-- Conversions of titles into others: the conversion, and each origin title to each
-- destination title it became.
CREATE TABLE KORVA_FIN.CONVERSAO_TITULO_RECEBER (
  SEQUENCIAL_CONVERSAO NUMBER(10) NOT NULL,
  CODIGO_EMPRESA       NUMBER(10),
  DATA                 DATE,
  USUARIO              VARCHAR2(30),
  CODIGO_CLIENTE       NUMBER(10),
  CONSTRAINT PK_CONVERSAO_TITULO_RECEBER PRIMARY KEY (SEQUENCIAL_CONVERSAO)
);

-- An item is one origin title (SEQUENCIAL_TITULO_ORIGEM, with the write-off type it was
-- converted under) or one destination title.
CREATE TABLE KORVA_FIN.ITEM_CONVERSAO_RECEBER (
  SEQUENCIAL_ITEM_CONVERSAO NUMBER(10),
  SEQUENCIAL_CONVERSAO     NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_ORIGEM NUMBER(10),
  SEQUENCIAL_TITULO_DESTINO NUMBER(10),
  ORIGEM                   VARCHAR2(1),
  TIPO_BAIXA               NUMBER(10)
);
CREATE INDEX KORVA_FIN.IX_ITEM_CONVERSAO_ORIGEM ON KORVA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_TITULO_ORIGEM);
CREATE INDEX KORVA_FIN.IX_ITEM_CONVERSAO_DESTINO ON KORVA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_TITULO_DESTINO);
CREATE INDEX KORVA_FIN.IX_ITEM_CONVERSAO_CONVERSAO ON KORVA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_CONVERSAO);
CREATE SEQUENCE KORVA_FIN.SQ_CONVERSAO_TITULO_RECEBER START WITH 1 INCREMENT BY 1;
CREATE SEQUENCE KORVA_FIN.SQ_ITEM_CONVERSAO_RECEBER START WITH 1 INCREMENT BY 1;

-- Settlements of a title that were cancelled: when, by whom, the settlement's day and value.
CREATE TABLE KORVA_FIN.CANCELAMENTO_BAIXA_RECEBER (
  ID_CANCELAMENTO_BAIXA     NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_RECEBER NUMBER(10),
  DATA_CANCELAMENTO         DATE,
  USUARIO                   VARCHAR2(30),
  DATA_BAIXA                DATE,
  VALOR                     NUMBER(15,2),
  CONSTRAINT PK_CANCELAMENTO_BAIXA_RECEBER PRIMARY KEY (ID_CANCELAMENTO_BAIXA)
);
CREATE VIEW KORVA_FIN.V_CANCELAMENTO_TIT_RECEBER AS
SELECT C.SEQUENCIAL_TITULO_RECEBER, C.DATA_CANCELAMENTO, C.USUARIO, C.DATA_BAIXA, C.VALOR
  FROM KORVA_FIN.CANCELAMENTO_BAIXA_RECEBER C;

-- Collection portfolios, and the one each title is in from a day on (the newest counts).
CREATE TABLE KORVA_FIN.CARTEIRA (
  CODIGO_CARTEIRA NUMBER(10) NOT NULL,
  DESCRICAO       VARCHAR2(100),
  -- What a laser slip prints as the portfolio, the slip's species ("DM", "DMI") and the
  -- collection kind (0 when null).
  CARTEIRA_IMPRESSAO VARCHAR2(10),
  ESPECIE_BOLETO     VARCHAR2(5),
  TIPO_COBRANCA_CARTEIRA NUMBER(1),
  -- Days after the due date before protest (none when 0 or null).
  DIAS_PROTESTO          NUMBER(3),
  CONSTRAINT PK_CARTEIRA PRIMARY KEY (CODIGO_CARTEIRA)
);
CREATE TABLE KORVA_FIN.CARTEIRA_TITULO_RECEBER (
  SEQUENCIAL_TITULO_RECEBER NUMBER(10) NOT NULL,
  CODIGO_CARTEIRA           NUMBER(10) NOT NULL,
  DATA                      DATE
);

-- The card acquirers a card charge species integrates with (its TIPO_INTEGRACAO_API).
CREATE TABLE KORVA_FIN.CREDENCIADORA_CARTAO (
  ID_CREDENCIADORA_CARTAO NUMBER(10) NOT NULL,
  DESCRICAO               VARCHAR2(100),
  CNPJ                    VARCHAR2(14),
  CONSTRAINT PK_CREDENCIADORA_CARTAO PRIMARY KEY (ID_CREDENCIADORA_CARTAO)
);

CREATE TABLE KORVA_FIN.REGIAO_VENDA (
  CODIGO_REGIAO_VENDA NUMBER(10) NOT NULL,
  DESCRICAO           VARCHAR2(100),
  -- The sales sector an order of the region is counted in.
  SEQUENCIAL_SETOR_VENDA NUMBER(10),
  CONSTRAINT PK_REGIAO_VENDA PRIMARY KEY (CODIGO_REGIAO_VENDA)
);

-- The payment species a sales region accepts (a region without rows accepts any).
CREATE TABLE KORVA_FIN.REGIAO_ESPECIE_COBRANCA (
  CODIGO_REGIAO_VENDA NUMBER(10) NOT NULL,
  ID_ESPECIE_COBRANCA NUMBER(10) NOT NULL,
  CONSTRAINT PK_REGIAO_ESPECIE_COBRANCA PRIMARY KEY (CODIGO_REGIAO_VENDA, ID_ESPECIE_COBRANCA)
);

-- The agents that serve a sales region.
CREATE TABLE KORVA_FIN.REGIAO_REPRESENTANTE (
  CODIGO_REGIAO_VENDA  NUMBER(10) NOT NULL,
  CODIGO_REPRESENTANTE NUMBER(10) NOT NULL,
  CONSTRAINT PK_REGIAO_REPRESENTANTE PRIMARY KEY (CODIGO_REGIAO_VENDA, CODIGO_REPRESENTANTE)
);

CREATE TABLE KORVA_FIN.TIPO_COMISSAO (
  ID_TIPO_COMISSAO NUMBER(10) NOT NULL,
  DESCRICAO        VARCHAR2(100),
  COMPOSICAO       VARCHAR2(1),
  CONSTRAINT PK_TIPO_COMISSAO PRIMARY KEY (ID_TIPO_COMISSAO)
);

CREATE TABLE KORVA_FIN.REPRESENTANTE (
  CODIGO_REPRESENTANTE NUMBER(10) NOT NULL,
  -- How the representative is reached: the seller a trip-monitoring provider names.
  FONE                 VARCHAR2(20),
  E_MAIL               VARCHAR2(200),
  ID_ENTIDADE          NUMBER(10),
  NOME                 VARCHAR2(100),
  NOME_FANTASIA        VARCHAR2(100),
  ID_TIPO_COMISSAO     NUMBER(10),
  -- The agent's commission percent on what the orders sell.
  PERCENTUAL_COMISSAO  NUMBER(7,3),
  -- The agent's usual way of selling, the order's FORMA_PEDIDO by default.
  VENDA_PADRAO         VARCHAR2(1),
  -- 'S' and 'G' (supervisor, manager) may enter orders for other agents of their teams.
  TIPO_AGENTE          VARCHAR2(1),
  -- 1: the agent may grant the promotional, the financial (conceded) and the special
  -- discount on its orders.
  DESCONTO_PROMOCIONAL NUMBER(1),
  DESCONTO_CONCEDIDO   NUMBER(1),
  DESCONTO_ESPECIAL    NUMBER(1),
  CONSTRAINT PK_REPRESENTANTE PRIMARY KEY (CODIGO_REPRESENTANTE)
);

-- The kinds of commission an agent's account records.
CREATE TABLE KORVA_FIN.ESPECIE_COMISSAO (
  ID_ESPECIE_COMISSAO NUMBER(10) NOT NULL,
  DESCRICAO           VARCHAR2(100),
  -- 'D' the kinds a return reverses.
  OPERACAO            VARCHAR2(1),
  -- 1: a closing of this kind makes its own payable title, so no purchase invoice pays it.
  GERAR_TITULO        NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_ESPECIE_COMISSAO PRIMARY KEY (ID_ESPECIE_COMISSAO)
);

-- An agent's commission account: one entry per credit ('C') or debit of an order.
CREATE TABLE KORVA_FIN.CONTA_CORRENTE_AGENTE (
  ID_CONTA_CORRENTE_AGENTE NUMBER(10) NOT NULL,
  CODIGO_REPRESENTANTE     NUMBER(10),
  SEQUENCIAL_PEDIDO        NUMBER(10),
  ID_ESPECIE_COMISSAO      NUMBER(10),
  DATA_CRIACAO             DATE,
  DATA_LIBERACAO           DATE,
  OPERACAO                 VARCHAR2(1),
  DOCUMENTO                VARCHAR2(30),
  TITULO_LIBERACAO         VARCHAR2(30),
  VALOR_BASE               NUMBER(15,2),
  ALIQUOTA_COMISSAO        NUMBER(7,4),
  VALOR_COMISSAO           NUMBER(15,2),
  USUARIO                  VARCHAR2(30),
  -- The commission calculation that closed the entry; a closing without one is not paid yet.
  ID_HISTORICO_CALCULO_COMISSAO NUMBER(10),
  CONSTRAINT PK_CONTA_CORRENTE_AGENTE PRIMARY KEY (ID_CONTA_CORRENTE_AGENTE)
);
CREATE INDEX KORVA_FIN.IX_CONTA_CORRENTE_AGENTE_PED ON KORVA_FIN.CONTA_CORRENTE_AGENTE (SEQUENCIAL_PEDIDO);

-- A receivable title's commission entries: those of the orders it is related to, with the
-- order's company and the commission kind. TITULO_LIBERACAO is the payable title that released
-- the entry; status, commission type, instruction and the payable title's dates have no
-- columns here and read empty.
CREATE VIEW KORVA_FIN.V_TITULO_CONTA_CORRENTE_AGENTE AS
SELECT L.SEQUENCIAL_TITULO_RECEBER, A.ID_CONTA_CORRENTE_AGENTE, P.CODIGO_EMPRESA, A.DATA_CRIACAO, A.DATA_LIBERACAO,
       CAST(NULL AS VARCHAR2(30)) STATUS, A.CODIGO_REPRESENTANTE, A.ID_ESPECIE_COMISSAO,
       E.DESCRICAO DESCRICAO_ESPECIE_COMISSAO, A.DOCUMENTO, A.VALOR_BASE, A.ALIQUOTA_COMISSAO, A.VALOR_COMISSAO,
       CAST(NULL AS VARCHAR2(2)) TIPO_COMISSAO, CAST(NULL AS VARCHAR2(100)) DESCRICAO_TIPO_COMISSAO, A.OPERACAO,
       A.SEQUENCIAL_PEDIDO, CAST(NULL AS NUMBER(10)) CODIGO_INSTRUCAO_COBRANCA,
       CAST(NULL AS VARCHAR2(100)) DESCRICAO_INSTRUCAO, A.TITULO_LIBERACAO TITULO_PAGAR,
       CAST(NULL AS DATE) DATA_EMISSAO_TITULO_PAGAR, CAST(NULL AS DATE) DATA_VENCIMENTO_TITULO_PAGAR
  FROM KORVA_FIN.CONTA_CORRENTE_AGENTE A
  JOIN (SELECT DISTINCT R.SEQUENCIAL_TITULO_RECEBER, R.SEQUENCIAL_PEDIDO
          FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R
         WHERE R.SEQUENCIAL_PEDIDO IS NOT NULL) L ON L.SEQUENCIAL_PEDIDO = A.SEQUENCIAL_PEDIDO
  LEFT JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = A.SEQUENCIAL_PEDIDO
  LEFT JOIN KORVA_FIN.ESPECIE_COMISSAO E ON E.ID_ESPECIE_COMISSAO = A.ID_ESPECIE_COMISSAO;

-- Post-dated cheques, their movements (TIPO 2: returned) and the return reasons.
CREATE TABLE KORVA_FIN.CHEQUE_PRE (
  ID_CHEQUE_PRE        NUMBER(10) NOT NULL,
  CODIGO_CLIENTE       NUMBER(10),
  CODIGO_EMPRESA_LOCAL NUMBER(10),
  NUMERO_CHEQUE        NUMBER(10),
  VENCIMENTO           DATE,
  VALOR                NUMBER(15,2),
  DATA_BAIXA           DATE,
  -- The settlement's key of the cheque (the same number as ID_CHEQUE_PRE, from
  -- SQ_CHEQUE_PRE), what it was received for and how, the drawer's bank, agency and
  -- account as the CMC-7 line gives them (CODIGO_BARRA, 30 digits), and its dates.
  SEQUENCIAL_CHEQUE_PRE     NUMBER(10),
  SEQUENCIAL_COBRANCA       NUMBER(10),
  CODIGO_EMPENHO            NUMBER(10),
  CODIGO_TIPO_BAIXA         NUMBER(10),
  CODIGO_BANCO              NUMBER(10),
  CODIGO_AGENCIA            VARCHAR2(10),
  NUMERO_CONTA              VARCHAR2(20),
  TIPO_PESSOA               VARCHAR2(1),
  CPF                       VARCHAR2(18),
  DATA                      DATE,
  VENCIMENTO_ORIGINAL       DATE,
  DATA_DEVOLUCAO            DATE,
  NUMERO_COBRANCA           NUMBER(10) DEFAULT 0,
  ACRESCIMO                 NUMBER(15,2),
  DESCONTO                  NUMBER(15,2),
  CODIGO_EMPRESA            NUMBER(10),
  SEQUENCIAL_AGENCIA        NUMBER(10),
  PORTADOR                  VARCHAR2(60),
  CODIGO_REPRESENTANTE      NUMBER(10),
  SEQUENCIAL_CONTA_CORRENTE NUMBER(10),
  SEQUENCIAL_ESPECIE_TITULO NUMBER(10),
  CODIGO_BARRA              VARCHAR2(40),
  CONSTRAINT PK_CHEQUE_PRE PRIMARY KEY (ID_CHEQUE_PRE)
);
CREATE INDEX KORVA_FIN.IX_CHEQUE_PRE_SEQUENCIAL ON KORVA_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE);
CREATE SEQUENCE KORVA_FIN.SQ_CHEQUE_PRE START WITH 1 INCREMENT BY 1;

CREATE TABLE KORVA_FIN.MOTIVO_DEVOLUCAO (
  ID_MOTIVO_DEVOLUCAO NUMBER(10) NOT NULL,
  DESCRICAO           VARCHAR2(100),
  CONSTRAINT PK_MOTIVO_DEVOLUCAO PRIMARY KEY (ID_MOTIVO_DEVOLUCAO)
);

CREATE TABLE KORVA_FIN.MOVIMENTO_CHEQUE_PRE (
  ID_MOVIMENTO_CHEQUE_PRE NUMBER(10) NOT NULL,
  ID_CHEQUE_PRE           NUMBER(10) NOT NULL,
  TIPO                    NUMBER(2),
  ID_MOTIVO_DEVOLUCAO     NUMBER(10),
  CONSTRAINT PK_MOVIMENTO_CHEQUE_PRE PRIMARY KEY (ID_MOVIMENTO_CHEQUE_PRE)
);

-- The clients a representative serves (a marchant's customers).
-- A customer's own price tables (PADRAO: the one offered first).
CREATE TABLE KORVA_FIN.CLIENTE_TABELA_PRECO (
  CODIGO_CLIENTE          NUMBER(10) NOT NULL,
  SEQUENCIAL_TABELA_PRECO NUMBER(10) NOT NULL,
  PADRAO                  NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_CLIENTE_TABELA_PRECO PRIMARY KEY (CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO)
);

CREATE TABLE KORVA_FIN.CLIENTE_REPRESENTANTE (
  CODIGO_CLIENTE       NUMBER(10) NOT NULL,
  CODIGO_REPRESENTANTE NUMBER(10) NOT NULL,
  -- A link stays live while both are null.
  DATA_EXCLUSAO        DATE,
  USUARIO_EXCLUSAO     VARCHAR2(30),
  CONSTRAINT PK_CLIENTE_REPRESENTANTE PRIMARY KEY (CODIGO_CLIENTE, CODIGO_REPRESENTANTE)
);
CREATE INDEX KORVA_FIN.IX_CLIENTE_REPRESENTANTE_REP ON KORVA_FIN.CLIENTE_REPRESENTANTE (CODIGO_REPRESENTANTE);

-- Blocks ('B') and releases of a client; the latest entry (by DATA, then key) holds.
CREATE TABLE KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (
  ID_HISTORICO_BLOQUEIO NUMBER(10) NOT NULL,
  CODIGO_CLIENTE        NUMBER(10) NOT NULL,
  DATA                  DATE,
  TIPO                  VARCHAR2(1),
  MOTIVO                VARCHAR2(200),
  USUARIO               VARCHAR2(30),
  -- 7: blocked by the tax authority's taxpayer lookup.
  TIPO_MOTIVO           NUMBER(2),
  CONSTRAINT PK_HISTORICO_BLOQUEIO_CLIENTE PRIMARY KEY (ID_HISTORICO_BLOQUEIO)
);
CREATE SEQUENCE KORVA_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE START WITH 1 INCREMENT BY 1;

-- What happened to a customer; "Z" rows keep the taxpayer lookup's registration XML.
CREATE TABLE KORVA_FIN.OCORRENCIA_CLIENTE (
  SEQUENCIAL_OCORRENCIA_CLIENTE NUMBER(10) NOT NULL,
  CODIGO_CLIENTE                NUMBER(10) NOT NULL,
  DATA                          DATE,
  DATA_CRIACAO                  DATE,
  TIPO_CONSULTA                 VARCHAR2(1),
  TIPO_OCORRENCIA               NUMBER(2),
  HISTORICO                     VARCHAR2(200),
  USUARIO                       VARCHAR2(30),
  NOME_ARQUIVO                  VARCHAR2(100),
  ARQUIVO                       CLOB,
  CONSTRAINT PK_OCORRENCIA_CLIENTE PRIMARY KEY (SEQUENCIAL_OCORRENCIA_CLIENTE)
);
CREATE SEQUENCE KORVA_FIN.SQ_OCORRENCIA_CLIENTE START WITH 1 INCREMENT BY 1;
CREATE INDEX KORVA_FIN.IX_HISTORICO_BLOQUEIO_CLIENTE ON KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (CODIGO_CLIENTE);

-- The credit situations of customers (KORVA_VEN.CLIENTE.SEQUENCIAL_SITUACAO_CLIENTE).
CREATE TABLE KORVA_FIN.SITUACAO_CLIENTE (
  SEQUENCIAL_SITUACAO_CLIENTE NUMBER(10) NOT NULL,
  DESCRICAO                   VARCHAR2(60),
  CONSTRAINT PK_SITUACAO_CLIENTE PRIMARY KEY (SEQUENCIAL_SITUACAO_CLIENTE)
);

-- Requests for a change of a customer's credit limit: created pending ('P') with the
-- requested amount, the reason, the requesting user and the origin ('PD' from the order
-- form); the credit evaluation moves them on ('E', 'A', 'C') and fills the rest.
CREATE TABLE KORVA_FIN.LIMITE_SOLICITACAO (
  ID_LIMITE_SOLICITACAO       NUMBER(10) NOT NULL,
  CODIGO_CLIENTE              NUMBER(10) NOT NULL,
  DATA                        DATE,
  USUARIO                     VARCHAR2(30),
  VALOR_SOLICITADO            NUMBER(15,2),
  MOTIVO                      VARCHAR2(128),
  SITUACAO                    VARCHAR2(1) DEFAULT 'P',
  ORIGEM                      VARCHAR2(2),
  DATA_SITUACAO               DATE,
  VALOR_ANTERIOR              NUMBER(15,2),
  VALOR_RECOMENDADO           NUMBER(15,2),
  VALOR_APROVADO              NUMBER(15,2),
  OBSERVACAO                  VARCHAR2(4000),
  SEQUENCIAL_SITUACAO_CLIENTE NUMBER(10),
  SITUACAO_APROVADA           NUMBER(10),
  DATA_APROVACAO              DATE,
  USUARIO_APROVACAO           VARCHAR2(30),
  CONSTRAINT PK_LIMITE_SOLICITACAO PRIMARY KEY (ID_LIMITE_SOLICITACAO)
);
CREATE SEQUENCE KORVA_FIN.SQ_LIMITE_SOLICITACAO START WITH 1 INCREMENT BY 1;

-- The payment conditions a client's credit situation allows.
CREATE TABLE KORVA_FIN.CONDICAO_SITUACAO (
  SEQUENCIAL_SITUACAO_CLIENTE   NUMBER(10) NOT NULL,
  SEQUENCIAL_CONDICAO_PAGAMENTO NUMBER(10) NOT NULL,
  -- Null: every company; PRINCIPAL marks the situation's main condition.
  CODIGO_EMPRESA                NUMBER(10),
  PRINCIPAL                     NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_CONDICAO_SITUACAO PRIMARY KEY (SEQUENCIAL_SITUACAO_CLIENTE, SEQUENCIAL_CONDICAO_PAGAMENTO)
);

-- Postal codes.
CREATE TABLE KORVA_FIN.CEP (
  CEP        VARCHAR2(9) NOT NULL,
  LOGRADOURO VARCHAR2(200),
  -- The city of the postal code.
  CODIGO_CIDADE NUMBER(10),
  BAIRRO        VARCHAR2(100),
  CONSTRAINT PK_CEP PRIMARY KEY (CEP)
);

-- Cities, with the IBGE municipality code of the fiscal documents.
CREATE TABLE KORVA_FIN.CIDADE (
  CODIGO_CIDADE         NUMBER(10) NOT NULL,
  NOME                  VARCHAR2(60),
  UF                    VARCHAR2(2),
  CODIGO_MUNICIPIO_IBGE NUMBER(7),
  -- The town's coordinates (a farm's, for traceability), as text.
  LATITUDE              VARCHAR2(20),
  LONGITUDE             VARCHAR2(20),
  CONSTRAINT PK_CIDADE PRIMARY KEY (CODIGO_CIDADE)
);
-- New cities the postal-code lookup brings in.
CREATE SEQUENCE KORVA_FIN.SQ_CIDADE START WITH 1 INCREMENT BY 1;

-- A customer's delivery places, named by the order.
CREATE TABLE KORVA_FIN.LOCAL_ENTREGA (
  SEQUENCIAL_LOCAL_ENTREGA NUMBER(10) NOT NULL,
  -- The place's own code, the delivery code a trip-monitoring provider gets.
  CODIGO_LOCAL             VARCHAR2(30),
  CODIGO_CLIENTE           NUMBER(10),
  ENDERECO                 VARCHAR2(100),
  NUMERO                   VARCHAR2(10),
  BAIRRO                   VARCHAR2(60),
  CEP                      VARCHAR2(9),
  CIDADE                   VARCHAR2(60),
  UF                       VARCHAR2(2),
  -- Where the place is, for the trip-monitoring provider's map.
  LATITUDE                 VARCHAR2(20),
  LONGITUDE                VARCHAR2(20),
  -- Ravex's ids of the place's state and city.
  ID_UF_RAVEX              NUMBER(10),
  ID_CIDADE_RAVEX          NUMBER(10),
  CONSTRAINT PK_LOCAL_ENTREGA PRIMARY KEY (SEQUENCIAL_LOCAL_ENTREGA)
);

-- The factor of a money index on a day (titles in an index are worth VALOR x factor).
CREATE TABLE KORVA_FIN.COTACAO_INDICE (
  CODIGO_INDICE NUMBER(10) NOT NULL,
  DATA          DATE NOT NULL,
  VALOR         NUMBER(15,6),
  CONSTRAINT PK_COTACAO_INDICE PRIMARY KEY (CODIGO_INDICE, DATA)
);

-- Documents attached to a client; a Sintegra consultation names its order at
-- characters 39 to 46 of OBSERVACAO.
CREATE TABLE KORVA_FIN.ANEXO_CLIENTE (
  ID_ANEXO_CLIENTE NUMBER(10) NOT NULL,
  CODIGO_CLIENTE   NUMBER(10) NOT NULL,
  OBSERVACAO       VARCHAR2(400),
  CONSTRAINT PK_ANEXO_CLIENTE PRIMARY KEY (ID_ANEXO_CLIENTE)
);

-- The sales regions each user sees.
CREATE TABLE KORVA_FIN.REGIAO_USUARIO (
  CODIGO_REGIAO_VENDA NUMBER(10) NOT NULL,
  USUARIO             VARCHAR2(30) NOT NULL,
  CONSTRAINT PK_REGIAO_USUARIO PRIMARY KEY (CODIGO_REGIAO_VENDA, USUARIO)
);

-- An agent's minimum order value per payment species.
CREATE TABLE KORVA_FIN.ESPECIE_COBRANCA_REPRES (
  CODIGO_REPRESENTANTE NUMBER(10) NOT NULL,
  ID_ESPECIE_COBRANCA  NUMBER(10) NOT NULL,
  PEDIDO_MINIMO        NUMBER(15,2),
  CONSTRAINT PK_ESPECIE_COBRANCA_REPRES PRIMARY KEY (CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA)
);

-- The payment species a customer may pay with.
CREATE TABLE KORVA_FIN.ESPECIE_COBRANCA_CLIENTE (
  CODIGO_CLIENTE      NUMBER(10) NOT NULL,
  ID_ESPECIE_COBRANCA NUMBER(10) NOT NULL,
  PADRAO              NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_ESPECIE_COBRANCA_CLIENTE PRIMARY KEY (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA)
);

-- A customer entity's financial preferences: whether its expedition file goes by e-mail,
-- and in which layout (KORVA_VEN.LAYOUT_ARQUIVO_EXP_REC).
CREATE TABLE KORVA_FIN.CLIENTE (
  ID_ENTIDADE                    NUMBER(10) NOT NULL,
  ENVIAR_ARQUIVO_EXPEDICAO_EMAIL NUMBER(1) DEFAULT 0,
  ID_LAYOUT_ARQUIVO_EXP_REC      NUMBER(10),
  -- Its shipments are exported to the meat-traceability service.
  ATIVO_SAFE_TRACE               NUMBER(1) DEFAULT 0,
  -- How the customer's credit is analysed (form 2: Supplier Pay finances it).
  ID_TIPO_ANALISE_CREDITO        NUMBER(10),
  -- The customer's type (KORVA_FIN.TIPO_CLIENTE) and its point of reference at Ravex.
  SEQUENCIAL_TIPO_CLIENTE        NUMBER(10),
  ID_INTEGRACAO_RAVEX            NUMBER(10),
  -- Ravex's ids of the customer's state and city, and whom Ravex's planners call there.
  ID_UF_RAVEX                    NUMBER(10),
  ID_CIDADE_RAVEX                NUMBER(10),
  CONTATO                        VARCHAR2(60),
  -- 1: the client buys as final consumer.
  CONSUMIDOR_FINAL               NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_CLIENTE PRIMARY KEY (ID_ENTIDADE)
);

-- Kinds of customer; at Ravex each is a reference group.
CREATE TABLE KORVA_FIN.TIPO_CLIENTE (
  SEQUENCIAL_TIPO_CLIENTE NUMBER(10) NOT NULL,
  DESCRICAO               VARCHAR2(60),
  ID_INTEGRACAO_RAVEX     NUMBER(10),
  CONSTRAINT PK_TIPO_CLIENTE PRIMARY KEY (SEQUENCIAL_TIPO_CLIENTE)
);

-- The kinds of credit analysis; FORMA_ANALISE_CREDITO 2 is Supplier Pay, whose invoicing
-- of FS-DA notes goes with the send when SUPPLIER_ENVIO_NFE_FSDA is 1.
CREATE TABLE KORVA_FIN.TIPO_ANALISE_CREDITO (
  ID_TIPO_ANALISE_CREDITO NUMBER(10) NOT NULL,
  DESCRICAO               VARCHAR2(60),
  FORMA_ANALISE_CREDITO   NUMBER(2),
  SUPPLIER_ENVIO_NFE_FSDA NUMBER(1) DEFAULT 0,
  -- Shown on the order form of a customer analysed this way.
  LOGOTIPO                BLOB,
  CONSTRAINT PK_TIPO_ANALISE_CREDITO PRIMARY KEY (ID_TIPO_ANALISE_CREDITO)
);

-- The payment modalities of a payable title: which bank pays how much, under which CNAB 240
-- payment form and clearing house, with the account, boleto, tribute or PIX data it needs.
CREATE TABLE KORVA_FIN.TITULO_PAGAR_MODALIDADE (
  ID_TITULO_PAGAR_MODALIDADE NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_PAGAR    NUMBER(10) NOT NULL,
  VALOR                      NUMBER(15,2),
  CODIGO_BANCO_MODALIDADE    NUMBER(10),
  CODIGO_EMPRESA_LOCAL       NUMBER(10),
  MODALIDADE_PAGAMENTO       VARCHAR2(3),
  DESCRICAO_MODALIDADE       VARCHAR2(100),
  INDICATIVO_FORMA_PAGAMENTO VARCHAR2(2),
  RAZAO_SOCIAL_FAVORECIDO    VARCHAR2(100),
  TIPO_PESSOA_FAVORECIDO     VARCHAR2(1),
  CNPJ_CPF_FAVORECIDO        VARCHAR2(18),
  CODIGO_BANCO_FORNECEDOR    NUMBER(10),
  CODIGO_AGENCIA_FORNECEDOR  VARCHAR2(10),
  DIGITO_AGENCIA_FORNECEDOR  VARCHAR2(2),
  CONTA_CORRENTE_FORNECEDOR  VARCHAR2(20),
  DIGITO_CONTA_FORNECEDOR    VARCHAR2(2),
  TIPO_CONTA                 VARCHAR2(2),
  CODIGO_COMPENSACAO         VARCHAR2(3),
  FINALIDADE_DOC             VARCHAR2(2),
  FINALIDADE_TED             VARCHAR2(5),
  COMP_TIPO_SERVICO          VARCHAR2(5),
  CAMPO_LIVRE                VARCHAR2(25),
  TIPO_DOCUMENTO             VARCHAR2(3),
  INSTRUCAO                  VARCHAR2(40),
  HORA_CONSULTA_SALDO        DATE,
  CODIGO_FILIAL              VARCHAR2(3),
  CODIGO_BARRA_BOLETO        VARCHAR2(44),
  LINHA_DIGITAVEL_BOLETO     VARCHAR2(48),
  ID_TIPO_CODBAR             NUMBER(10),
  CODIGO_BANCO               NUMBER(10),
  CARTEIRA                   VARCHAR2(3),
  NOSSO_NUMERO               VARCHAR2(20),
  FATOR_VENCIMENTO           VARCHAR2(4),
  VALOR_DOCUMENTO            NUMBER(15,2),
  DIGITO_CODIGO_BARRA        VARCHAR2(1),
  MOEDA                      VARCHAR2(1),
  CODIGO_INDICE              NUMBER(10),
  DATA_VENCIMENTO_BOLETO     DATE,
  DATA_PAGAMENTO_BOLETO      DATE,
  CODIGO_RASTREAMENTO        VARCHAR2(30),
  RECONHECIMENTO_DIVIDA      VARCHAR2(2),
  CODIGO_MOTIVO_ALEGACAO     VARCHAR2(4),
  RAZAO_SOCIAL_PAGADOR       VARCHAR2(100),
  TIPO_PESSOA_PAGADOR        VARCHAR2(1),
  CNPJ_CPF_PAGADOR           VARCHAR2(18),
  RAZAO_SOCIAL_SACADOR       VARCHAR2(100),
  TIPO_PESSOA_SACADOR        VARCHAR2(1),
  CNPJ_CPF_SACADOR           VARCHAR2(18),
  TIPO_CONTRIBUINTE          NUMBER(2),
  ID_CONTRIBUINTE            VARCHAR2(20),
  NOME_CONTRIBUINTE          VARCHAR2(100),
  CODIGO_RECEITA_TRIBUTO     VARCHAR2(10),
  NUMERO_REFERENCIA_TRIBUTO  VARCHAR2(30),
  EXERCICIO                  VARCHAR2(20),
  NUMERO_PARCELA_NOTIFICACAO VARCHAR2(20),
  CODIGO_DIVIDA_ATIVA        VARCHAR2(20),
  INSCRICAO_ESTADUAL         VARCHAR2(20),
  VALOR_RECEITA_BRUTA_ACUMULADA NUMBER(15,2),
  VALOR_OUTRAS_ENTIDADES     NUMBER(15,2),
  VALOR_HONORARIO            NUMBER(15,2),
  ID_PARAMETRO_PAGAMENTO_INSS NUMBER(10),
  RENAVAM                    VARCHAR2(11),
  NOVO_RENAVAM               VARCHAR2(11),
  UNIDADE_FEDERATIVA         VARCHAR2(2),
  CODIGO_MUNICIPIO           VARCHAR2(10),
  PLACA                      VARCHAR2(8),
  PAGAMENTO_FGTS             NUMBER(1) DEFAULT 0,
  ID_FGTS                    VARCHAR2(20),
  NUMERO_LACRE_CONECT_SOCIAL VARCHAR2(10),
  DIGITO_LACRE_CONECT_SOCIAL VARCHAR2(2),
  TIPO_CHAVE                 VARCHAR2(2),
  CHAVE_PIX                  VARCHAR2(100),
  PIX_QRCODE                 VARCHAR2(1000),
  CONSTRAINT PK_TITULO_PAGAR_MODALIDADE PRIMARY KEY (ID_TITULO_PAGAR_MODALIDADE)
);
CREATE SEQUENCE KORVA_FIN.SQ_TITULO_PAGAR_MODALIDADE START WITH 1 INCREMENT BY 1;
CREATE INDEX KORVA_FIN.IX_TITULO_PAGAR_MODALIDADE ON KORVA_FIN.TITULO_PAGAR_MODALIDADE (SEQUENCIAL_TITULO_PAGAR);

-- One modality line sent in an electronic payment remittance; RETORNO is the bank's answer:
-- null while none came, 'O' paid, 'R' rejected.
CREATE TABLE KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO (
  ID_ITEM_PAGAMENTO_ELETRONICO NUMBER(10) NOT NULL,
  ID_TITULO_PAGAR_MODALIDADE   NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_PAGAR      NUMBER(10),
  RETORNO                      VARCHAR2(1),
  DATA_RETORNO                 DATE,
  CONSTRAINT PK_ITEM_PAGAMENTO_ELETRONICO PRIMARY KEY (ID_ITEM_PAGAMENTO_ELETRONICO)
);
CREATE INDEX KORVA_FIN.IX_ITEM_PAGAMENTO_ELETRONICO ON KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO (ID_TITULO_PAGAR_MODALIDADE);

-- A bank's named barcode types; CODIGO_BARRA_PADRAO 1 marks the bank's default one.
CREATE TABLE KORVA_FIN.TIPO_CODBAR (
  ID_TIPO_CODBAR      NUMBER(10) NOT NULL,
  CODIGO_BANCO        NUMBER(10),
  DESCRICAO           VARCHAR2(100),
  CODIGO_BARRA_PADRAO NUMBER(1),
  CONSTRAINT PK_TIPO_CODBAR PRIMARY KEY (ID_TIPO_CODBAR)
);
CREATE SEQUENCE KORVA_FIN.SQ_TIPO_CODBAR START WITH 1 INCREMENT BY 1;

-- The field layout of a barcode type: each row copies TAMANHO characters from POSICAO of the
-- barcode (TIPO 0) or of the typed line (TIPO 1) into the modality line's column NOME_CAMPO,
-- in ORDEM; rows naming the same column add their pieces one after the other.
CREATE TABLE KORVA_FIN.CONFIG_BOLETO (
  SEQUENCIAL_CONFIG_BOLETO NUMBER(10) NOT NULL,
  ID_TIPO_CODBAR           NUMBER(10),
  CODIGO_BANCO             NUMBER(10),
  ORDEM                    NUMBER(5),
  DESCRICAO                VARCHAR2(100),
  NOME_CAMPO               VARCHAR2(30),
  POSICAO                  NUMBER(5),
  TAMANHO                  NUMBER(5),
  TIPO                     NUMBER(1),
  CONSTRAINT PK_CONFIG_BOLETO PRIMARY KEY (SEQUENCIAL_CONFIG_BOLETO)
);
CREATE SEQUENCE KORVA_FIN.SQ_CONFIG_BOLETO START WITH 1 INCREMENT BY 1;
CREATE INDEX KORVA_FIN.IX_CONFIG_BOLETO_TIPO ON KORVA_FIN.CONFIG_BOLETO (ID_TIPO_CODBAR, TIPO);
CREATE VIEW KORVA_FIN.V_CONFIG_BOLETO AS
SELECT C.SEQUENCIAL_CONFIG_BOLETO, C.ID_TIPO_CODBAR, C.CODIGO_BANCO, C.ORDEM, C.DESCRICAO, C.NOME_CAMPO,
       C.POSICAO, C.TAMANHO, C.TIPO,
       CASE C.TIPO WHEN 0 THEN 'Código Barra' WHEN 1 THEN 'Linha Digitável' END DESCRICAO_TIPO
  FROM KORVA_FIN.CONFIG_BOLETO C;

-- The payment forms, DOC and TED purposes and service-type complements of the banks whose
-- modality tabs list them from the database (Banrisul 41, Safra 422, Sofisa 637, Sicoob 756):
-- one row a code of a list (LISTA 'M' form, 'D' DOC purpose, 'T' TED purpose, 'C' complement).
CREATE TABLE KORVA_FIN.DOMINIO_PAGAMENTO_BANCO (
  CODIGO_BANCO     NUMBER(10) NOT NULL,
  LISTA            VARCHAR2(1) NOT NULL,
  CODIGO           VARCHAR2(5) NOT NULL,
  DESCRICAO        VARCHAR2(100),
  TIPO             VARCHAR2(10),
  EVIAR_OBSERVACAO NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_DOMINIO_PAGAMENTO_BANCO PRIMARY KEY (CODIGO_BANCO, LISTA, CODIGO)
);
CREATE VIEW KORVA_FIN.V_DESCRICAO_MODALIDADE_PAGTO AS
  SELECT CODIGO MODALIDADE_PAGAMENTO, DESCRICAO DESCRICAO_MODALIDADE, CODIGO_BANCO, TIPO, EVIAR_OBSERVACAO
    FROM KORVA_FIN.DOMINIO_PAGAMENTO_BANCO WHERE LISTA = 'M';
CREATE VIEW KORVA_FIN.V_FINALIDADE_DOC_PAGTO AS
  SELECT CODIGO FINALIDADE_DOC, DESCRICAO DESCRICAO_FINALIDADE_DOC, CODIGO_BANCO
    FROM KORVA_FIN.DOMINIO_PAGAMENTO_BANCO WHERE LISTA = 'D';
CREATE VIEW KORVA_FIN.V_FINALIDADE_TED_PAGTO AS
  SELECT CODIGO FINALIDADE_TED, DESCRICAO DESCRICAO_FINALIDADE_TED, CODIGO_BANCO
    FROM KORVA_FIN.DOMINIO_PAGAMENTO_BANCO WHERE LISTA = 'T';
CREATE VIEW KORVA_FIN.V_COMP_TIPO_SERVICO_PAGTO AS
  SELECT CODIGO COMP_TIPO_SERVICO, DESCRICAO DESCRICAO_COMP_TIPO_SERVICO, CODIGO_BANCO
    FROM KORVA_FIN.DOMINIO_PAGAMENTO_BANCO WHERE LISTA = 'C';
-- Write-off types ("tipos de baixa"): TIPO is the procedure ('C' post-dated cheque, 'B' bank,
-- 'N' cancellation, 'F' payroll deduction, 'D' cash, 'V' conversion), RECEBER 1 for the
-- receivables' types; the bank account and bank history a settlement proposes and
-- whether the clerk may change them.
CREATE TABLE KORVA_FIN.TIPO_BAIXA (
  CODIGO_TIPO_BAIXA         NUMBER(3) NOT NULL,
  DESCRICAO                 VARCHAR2(60),
  TIPO                      VARCHAR2(1),
  RECEBER                   NUMBER(1) DEFAULT 0,
  PAGAR                     NUMBER(1) DEFAULT 0,
  SEQUENCIAL_CONTA_CORRENTE NUMBER(10),
  PERMITE_ALTERAR_CONTA     NUMBER(1) DEFAULT 1,
  CODIGO_HISTORICO_BANCARIO NUMBER(10),
  PERMITE_ALTERAR_HISTORICO NUMBER(1) DEFAULT 1,
  -- 2: a conversion of this type carries the origin title's agent commission over to the
  -- destination titles.
  GERAR_ESTORNO_COMISSAO    NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_TIPO_BAIXA PRIMARY KEY (CODIGO_TIPO_BAIXA)
);

-- Who may use a write-off type: a type with no row here is open to every user.
CREATE TABLE KORVA_FIN.TIPO_BAIXA_USUARIO (
  CODIGO_TIPO_BAIXA NUMBER(3) NOT NULL,
  USERNAME          VARCHAR2(30) NOT NULL,
  CONSTRAINT PK_TIPO_BAIXA_USUARIO PRIMARY KEY (CODIGO_TIPO_BAIXA, USERNAME)
);

-- The collection species a write-off type may NOT settle.
CREATE TABLE KORVA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA (
  CODIGO_TIPO_BAIXA   NUMBER(3) NOT NULL,
  ID_ESPECIE_COBRANCA NUMBER(10) NOT NULL,
  CONSTRAINT PK_TIPO_BAIXA_ESPECIE_COBRANCA PRIMARY KEY (CODIGO_TIPO_BAIXA, ID_ESPECIE_COBRANCA)
);

-- Receipts. Each carries the gross amount settled (VALOR_BRUTO), two additions (fine,
-- interest), two discounts (early payment, rebate), the net amount received, the day, the
-- write-off type and the accounting accounts of the additions and discounts. A title is
-- settled while its receipts cover it: the write steps run
-- KORVA_FIN.PKG_TITULO_RECEBER.ATUALIZA_BAIXA after writing or deleting any of them (the
-- engine has no triggers). Direct write-offs (cash, payroll, cancellation, and the origin
-- titles of a conversion):
CREATE TABLE KORVA_FIN.RECEBIMENTO_FATURA (
  SEQUENCIAL_RECEBIMENTO_FATURA NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_RECEBER     NUMBER(10) NOT NULL,
  CODIGO_TIPO_BAIXA             NUMBER(3),
  VALOR_BRUTO                   NUMBER(12,2),
  VALOR_LIQUIDO                 NUMBER(12,2),
  ACRESCIMO1                    NUMBER(8,2),
  ACRESCIMO2                    NUMBER(8,2),
  DESCONTO1                     NUMBER(8,2),
  DESCONTO2                     NUMBER(8,2),
  DATA                          DATE,
  CONTA_ACRESCIMO1              NUMBER(10),
  CONTA_ACRESCIMO2              NUMBER(10),
  CONTA_DESCONTO1               NUMBER(10),
  CONTA_DESCONTO2               NUMBER(10),
  OBSERVACAO                    VARCHAR2(512),
  CONSTRAINT PK_RECEBIMENTO_FATURA PRIMARY KEY (SEQUENCIAL_RECEBIMENTO_FATURA)
);
CREATE SEQUENCE KORVA_FIN.SQ_RECEBIMENTO_FATURA START WITH 1 INCREMENT BY 1;
CREATE INDEX KORVA_FIN.IX_RECEBIMENTO_FATURA_TITULO ON KORVA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER);

-- Bank movements: ORIGEM 'R' for the receipts of a settlement; VALOR is the sum of its
-- RECEBIMENTO_TITULO rows' net amounts.
CREATE TABLE KORVA_FIN.MOVIMENTO_BANCARIO (
  SEQUENCIAL_MOVIMENTO_BANCARIO NUMBER(10) NOT NULL,
  SEQUENCIAL_COBRANCA           NUMBER(10),
  CODIGO_OBJETO_CUSTO           NUMBER(10),
  SEQUENCIAL_CONTA_CORRENTE     NUMBER(10),
  DATA                          DATE,
  CODIGO_EMPENHO                NUMBER(10),
  CODIGO_HISTORICO              NUMBER(10),
  CODIGO_ESPECIE_MOVIMENTO      VARCHAR2(5),
  DOCUMENTO                     VARCHAR2(30),
  COMPLEMENTO                   VARCHAR2(200),
  NOMINAL                       VARCHAR2(100),
  VALOR                         NUMBER(15,2),
  DATA_CONCILIACAO              DATE,
  ORIGEM                        VARCHAR2(1),
  USUARIO_ESTORNO               VARCHAR2(30),
  JUSTIFICATIVA_ESTORNO         VARCHAR2(200),
  DATA_ESTORNO                  DATE,
  CODIGO_EMPRESA                NUMBER(10),
  CONSTRAINT PK_MOVIMENTO_BANCARIO PRIMARY KEY (SEQUENCIAL_MOVIMENTO_BANCARIO)
);
CREATE SEQUENCE KORVA_FIN.SQ_MOVIMENTO_BANCARIO START WITH 1 INCREMENT BY 1;
CREATE INDEX KORVA_FIN.IX_MOVIMENTO_BANCARIO_DOC ON KORVA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_CONTA_CORRENTE, DOCUMENTO);

-- Bank histories (the movement's standard text) and movement species (TIPO 'C' credit).
CREATE TABLE KORVA_FIN.HISTORICO_BANCARIO (
  CODIGO_HISTORICO_BANCARIO NUMBER(10) NOT NULL,
  DESCRICAO                 VARCHAR2(100),
  CODIGO_ESPECIE_MOVIMENTO  VARCHAR2(5),
  PERMITE_ALTERAR_ESPECIE   NUMBER(1) DEFAULT 1,
  CONSTRAINT PK_HISTORICO_BANCARIO PRIMARY KEY (CODIGO_HISTORICO_BANCARIO)
);
CREATE TABLE KORVA_FIN.ESPECIE_MOVIMENTO (
  CODIGO_ESPECIE_MOVIMENTO VARCHAR2(5) NOT NULL,
  DESCRICAO                VARCHAR2(100),
  TIPO                     VARCHAR2(1),
  CONSTRAINT PK_ESPECIE_MOVIMENTO PRIMARY KEY (CODIGO_ESPECIE_MOVIMENTO)
);

-- Bank settlement receipts, one per title of a movement.
CREATE TABLE KORVA_FIN.RECEBIMENTO_TITULO (
  ID_RECEBIMENTO_TITULO         NUMBER(10),
  SEQUENCIAL_MOVIMENTO_BANCARIO NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_RECEBER     NUMBER(10) NOT NULL,
  CODIGO_TIPO_BAIXA             NUMBER(3),
  VALOR_BRUTO                   NUMBER(12,2),
  VALOR_LIQUIDO                 NUMBER(12,2),
  ACRESCIMO1                    NUMBER(8,2),
  ACRESCIMO2                    NUMBER(8,2),
  DESCONTO1                     NUMBER(8,2),
  DESCONTO2                     NUMBER(8,2),
  DATA                          DATE,
  CONTA_ACRESCIMO1              NUMBER(10),
  CONTA_ACRESCIMO2              NUMBER(10),
  CONTA_DESCONTO1               NUMBER(10),
  CONTA_DESCONTO2               NUMBER(10),
  CONSTRAINT PK_RECEBIMENTO_TITULO PRIMARY KEY (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER)
);
CREATE SEQUENCE KORVA_FIN.SQ_RECEBIMENTO_TITULO START WITH 1 INCREMENT BY 1;
CREATE INDEX KORVA_FIN.IX_RECEBIMENTO_TITULO_TITULO ON KORVA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_TITULO_RECEBER);

-- Cheque settlement receipts, one per title, each linked to every cheque that paid it.
CREATE TABLE KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE (
  ID_RECEBIMENTO_TITULO_CHEQUE NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_RECEBER    NUMBER(10) NOT NULL,
  CODIGO_TIPO_BAIXA            NUMBER(3),
  VALOR_BRUTO                  NUMBER(12,2),
  VALOR_LIQUIDO                NUMBER(12,2),
  ACRESCIMO1                   NUMBER(8,2),
  ACRESCIMO2                   NUMBER(8,2),
  DESCONTO1                    NUMBER(8,2),
  DESCONTO2                    NUMBER(8,2),
  DATA                         DATE,
  CONTA_ACRESCIMO1             NUMBER(10),
  CONTA_ACRESCIMO2             NUMBER(10),
  CONTA_DESCONTO1              NUMBER(10),
  CONTA_DESCONTO2              NUMBER(10),
  CONSTRAINT PK_RECEBIMENTO_TITULO_CHEQUE PRIMARY KEY (ID_RECEBIMENTO_TITULO_CHEQUE)
);
CREATE SEQUENCE KORVA_FIN.SQ_RECEBIMENTO_TITULO_CHEQUE START WITH 1 INCREMENT BY 1;
CREATE INDEX KORVA_FIN.IX_RECEB_TITULO_CHEQUE_TITULO ON KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE (SEQUENCIAL_TITULO_RECEBER);
CREATE TABLE KORVA_FIN.LINK_RECEBIMENTO_CHEQUE (
  ID_LINK_RECEBIMENTO_CHEQUE   NUMBER(10) NOT NULL,
  ID_RECEBIMENTO_TITULO_CHEQUE NUMBER(10) NOT NULL,
  SEQUENCIAL_CHEQUE_PRE        NUMBER(10) NOT NULL,
  CONSTRAINT PK_LINK_RECEBIMENTO_CHEQUE PRIMARY KEY (ID_LINK_RECEBIMENTO_CHEQUE)
);
CREATE SEQUENCE KORVA_FIN.SQ_LINK_RECEBIMENTO_CHEQUE START WITH 1 INCREMENT BY 1;
CREATE INDEX KORVA_FIN.IX_LINK_RECEB_CHEQUE_CHEQUE ON KORVA_FIN.LINK_RECEBIMENTO_CHEQUE (SEQUENCIAL_CHEQUE_PRE);

-- The bank receipts a promissory note (its title) stands for.
CREATE TABLE KORVA_FIN.LINK_RECEBIMENTO_NOTA (
  ID_LINK_RECEBIMENTO_NOTA  NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_RECEBER NUMBER(10) NOT NULL,
  ID_RECEBIMENTO_TITULO     NUMBER(10) NOT NULL,
  CONSTRAINT PK_LINK_RECEBIMENTO_NOTA PRIMARY KEY (ID_LINK_RECEBIMENTO_NOTA)
);

-- The settlement window's titles being written off, one row per title: private to the
-- session and emptied by every write-off (never dropped, so a goods-return wizard's open
-- transaction is not committed by DDL).
CREATE GLOBAL TEMPORARY TABLE KORVA_FIN.WORK_RECEBIMENTO (
  SEQUENCIAL_MOVIMENTO_BANCARIO NUMBER,
  SEQUENCIAL_CHEQUE_PRE         NUMBER,
  SEQUENCIAL_TITULO_RECEBER     NUMBER,
  CONTA_ACRESCIMO1              NUMBER,
  CODIGO_TIPO_BAIXA             NUMBER(3),
  VALOR_BRUTO                   NUMBER(12,2),
  VALOR_LIQUIDO                 NUMBER(12,2),
  ACRESCIMO1                    NUMBER(8,2),
  ACRESCIMO2                    NUMBER(8,2),
  DESCONTO1                     NUMBER(8,2),
  DESCONTO2                     NUMBER(8,2),
  DATA                          DATE,
  CONTA_ACRESCIMO2              NUMBER,
  CONTA_DESCONTO1               NUMBER,
  CONTA_DESCONTO2               NUMBER,
  OBSERVACAO                    VARCHAR2(512)
) ON COMMIT PRESERVE ROWS;

-- The post-dated cheques with their species and bank names.
CREATE VIEW KORVA_FIN.V_CHEQUE_PRE AS
SELECT C.SEQUENCIAL_CHEQUE_PRE, C.SEQUENCIAL_COBRANCA, C.CODIGO_CLIENTE, C.CODIGO_EMPENHO, C.CODIGO_TIPO_BAIXA,
       C.CODIGO_BANCO, B.NOME BANCO, C.CODIGO_AGENCIA, C.NUMERO_CONTA, C.NUMERO_CHEQUE, C.TIPO_PESSOA, C.CPF,
       C.VALOR, C.DATA, C.VENCIMENTO_ORIGINAL, C.VENCIMENTO, C.DATA_DEVOLUCAO, C.NUMERO_COBRANCA, C.ACRESCIMO,
       C.DESCONTO, C.CODIGO_EMPRESA, C.SEQUENCIAL_AGENCIA, C.PORTADOR, C.CODIGO_REPRESENTANTE,
       C.CODIGO_EMPRESA_LOCAL, C.SEQUENCIAL_CONTA_CORRENTE, C.SEQUENCIAL_ESPECIE_TITULO, C.CODIGO_BARRA,
       E.CODIGO_ESPECIE, E.DESCRICAO DESCRICAO_ESPECIE, C.DATA_BAIXA,
       CASE WHEN C.DATA_BAIXA IS NULL THEN 0 ELSE C.VALOR END VALOR_BAIXADO
  FROM KORVA_FIN.CHEQUE_PRE C
  LEFT JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO
  LEFT JOIN KORVA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = C.SEQUENCIAL_ESPECIE_TITULO;

-- The open receivable titles: not settled (DATA_BAIXA null), with what is still open (the
-- rebate too: what earlier receipts gave as discounts is not granted again) and the days past
-- due today. The customer's name (DESCRICAO) lives in another schema: readers join it.
CREATE VIEW KORVA_FIN.V_TITULO_RECEBER_ABERTO AS
SELECT T.SEQUENCIAL_TITULO_RECEBER, T.CODIGO_EMPRESA, T.CODIGO_EMPRESA_LOCAL, E.CODIGO_ESPECIE, T.NUMERO_TITULO,
       T.DATA_VENCIMENTO, T.VALOR, NVL(T.VALOR_RECEBIDO, 0) VALOR_RECEBIDO,
       NVL(T.VALOR, 0) - NVL(T.VALOR_RECEBIDO, 0) VALOR_ABERTO, NVL(T.DESPESAS, 0) ACRESCIMO1,
       T.ABATIMENTO_ABERTO DESCONTO1,
       CASE WHEN TRUNC(SYSDATE) > TRUNC(T.DATA_VENCIMENTO) THEN TRUNC(SYSDATE) - TRUNC(T.DATA_VENCIMENTO) ELSE 0 END DIAS_ATRASO,
       T.DATA_DESCONTO, NVL(T.DESCONTO, 0) DESCONTO,
       T.ABATIMENTO_ABERTO ABATIMENTO, T.CODIGO_CLIENTE,
       T.CODIGO_REPRESENTANTE, T.ID_ESPECIE_COBRANCA, T.NUMERO_TITULO_BANCO, T.CODIGO_EMPENHO, T.CODIGO_INDICE
  FROM (SELECT T.*,
               GREATEST(NVL(T.ABATIMENTO, 0)
                        - (SELECT NVL(SUM(NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0)), 0) FROM KORVA_FIN.RECEBIMENTO_FATURA R
                            WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)
                        - (SELECT NVL(SUM(NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0)), 0) FROM KORVA_FIN.RECEBIMENTO_TITULO R
                            WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)
                        - (SELECT NVL(SUM(NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0)), 0)
                             FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE R
                            WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER), 0) ABATIMENTO_ABERTO
          FROM KORVA_FIN.TITULO_RECEBER T
         WHERE T.DATA_BAIXA IS NULL) T
  LEFT JOIN KORVA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO;
