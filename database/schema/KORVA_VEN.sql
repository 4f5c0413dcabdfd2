-- KORVA_VEN: sales: parameters per company, load lists, order categories, entities and
-- their e-mail addresses, customers, carriers, delivery sectors, export warehouses,
-- orders and their items, re-deliveries and Multi CT-e items.

CREATE TABLE KORVA_VEN.PARAMETROS (
  CODIGO_EMPRESA                 NUMBER(10) NOT NULL,
  -- Who may delete a title's collection comment: its author (BO_PERMITE_USUARIO_EXCLUIR 1),
  -- or the company's collection users (BO_PERMITE_OUTROS_EXCLUIR 1, PARAMETROS_USUARIO_COBRANCA).
  BO_PERMITE_USUARIO_EXCLUIR     NUMBER(1) DEFAULT 0,
  BO_PERMITE_OUTROS_EXCLUIR      NUMBER(1) DEFAULT 0,
  -- The cold chamber where the expedition separates loads (its pallets are not for sale).
  ID_CAMARA_SEPARACAO            NUMBER(10),
  -- A cancelled note's goods must come back through a closed physical reception (1), or are
  -- received automatically (1).
  EXIGE_RECEPCAO_CANCELAMENTO    NUMBER(1) DEFAULT 0,
  REALIZA_RECEPCAO_AUTO          NUMBER(1) DEFAULT 0,
  -- The series of the company's service notes (NFS-e).
  SERIE_NFSE                     VARCHAR2(3),
  -- Standalone sanitary certificates and transit guides: 1 prints the company's data in
  -- their footer; the series, degrees and copies the print window starts with; 1 asks for
  -- the federal inspection number (SIF).
  IMPRIME_DADOS_CERTIFICADO      NUMBER(1),
  SERIE_CERTIFICADO              VARCHAR2(5),
  GRAUS_CERTIFICADO              VARCHAR2(10),
  VIAS_CERTIFICADO               NUMBER(2),
  INFORMAR_NUMERO_SIF            NUMBER(1),
  -- 1 when the company adds the freight to the note (the load certificates read it).
  SOMA_FRETE_NOTA                NUMBER(1),
  -- The document manager's "Documentos" lists the customers' notes whose signed stub has not
  -- come back after this many days (1: list them).
  IMPRIME_CANHOTO_PENDENTE_FAT   NUMBER(1) DEFAULT 0,
  CANHOTO_PENDENTE_DIAS          NUMBER(4),
  DESABILITAR_PESAGEM_BALANCAO   NUMBER(1) DEFAULT 0,
  PERMITE_PESAGEM_MULT_ROMANEIO  NUMBER(1) DEFAULT 0,
  DISTRIBUICAO_MARCHANT          VARCHAR2(1),
  CONFERIR_PESAGEM               NUMBER(1),
  FECHAMENTO_EXPEDICAO           NUMBER(1),
  DESCONTO_ABATIMENTO_BOLETO     NUMBER(1),
  -- The collection instruction that withdraws a title from the bank.
  CODIGO_INSTRUCAO_CANCELAMENTO  NUMBER(10),
  -- A slip below the minimum prints the additional fee.
  VALOR_MINIMO_BOLETO            NUMBER(15,2),
  TAXA_ADICIONAL                 NUMBER(15,2),
  FECHAMENTO_FRETE_FATURAMENTO   NUMBER(1),
  CALCULA_FRETE_AUTOMATICO       NUMBER(1),
  PESO_MAXIMO_BALANCAO           NUMBER(15,3),
  PESO_MINIMO_BALANCAO           NUMBER(15,3),
  -- Average weight of a hook and of a pallet, added to the loaded weight per unit.
  PESO_MEDIO_GANCHO              NUMBER(15,3),
  PESO_MEDIO_PALLET              NUMBER(15,3),
  SOLICITA_PLACA_EXPEDICAO       NUMBER(1),
  PESQUISA_AUTOMATICA_ROMANEIO   NUMBER(1),
  INCLUIR_LINHA_DIGITAVEL_DANFE  NUMBER(1),
  ATIVAR_CONTROLE_DT_FATURAMENTO NUMBER(1),
  DATA_INICIO_CONTROLE_FAT       DATE,
  EXPEDICAO_MANUAL_SIMPLIFICADA  NUMBER(1),
  TIPO_NOME_CLIENTE              VARCHAR2(1),
  VERSAO_XML_NFE                 VARCHAR2(10),
  VALIDAR_TIPO_FRETE_ROMANEIO    NUMBER(1),
  HORA_SAIDA_FATURAMENTO         NUMBER(1),
  TIPO_CARGA                     VARCHAR2(2),
  SEQ_PRODUTO_PREDOMINANTE       NUMBER(10),
  PREENCHER_CEP_AUTOMATICAMENTE  NUMBER(1),
  ATIVAR_INTEGRACAO_MULTI_CTE    NUMBER(1),
  -- The transport-management service: its integration-API row, the branch code it knows
  -- the company by, and the entry category, account and cost object of its CT-e's import.
  ID_INTEGRACAO_API_MULTI_CTE    NUMBER(10),
  CODIGO_FILIAL_INTEG_MULTI_CTE  NUMBER(10),
  MULTICTE_CATEGORIA             NUMBER(10),
  MULTICTE_COMP_CATEGORIA        NUMBER(10),
  MULTICTE_CONTA_CONTABIL        NUMBER(10),
  MULTICTE_OBJETO_CUSTO          NUMBER(10),
  -- The company's purchase flow ('EN': goods are received before entry); its own NF-e is
  -- UTILIZA_NFE below.
  FLUXO_ENTRADA                  VARCHAR2(2),
  CONSISTE_EXPED_PESO_LIQUIDO    NUMBER(1),
  UTILIZA_MONITORAMENTO_VIAGEM   NUMBER(1),
  LAYOUT_INTEGRACAO              VARCHAR2(1),
  -- The SOAP trip-monitoring provider (layout 'R'): its address, login and password, the
  -- anomaly code of a cancellation and what every trip carries; the host and export
  -- folder are kept and not read.
  WEB_SERVICE_URL                VARCHAR2(300),
  WEB_SERVICE_HOST               VARCHAR2(300),
  WEB_SERVICE_USUARIO            VARCHAR2(100),
  WEB_SERVICE_SENHA              VARCHAR2(100),
  CAMINHO_EXPORTACAO_XML         VARCHAR2(300),
  CODIGO_CANCELAMENTO            VARCHAR2(30),
  TEMPERATURA_MINIMA             NUMBER(5),
  TEMPERATURA_MAXIMA             NUMBER(5),
  TIPO_MONITORAMENTO             VARCHAR2(30),
  -- The traceability service (INTEGRA_SAFE_TRACE below): its address, credentials, the
  -- e-mail of failure notices and their auto text; the host is kept and not read.
  URL_SAFE_TRACE                 VARCHAR2(300),
  HOST_SAFE_TRACE                VARCHAR2(300),
  USUARIO_SAFE_TRACE             VARCHAR2(100),
  SENHA_SAFE_TRACE               VARCHAR2(100),
  DESTINATARIO_SAFE_TRACE        VARCHAR2(300),
  ID_AUTO_TEXTO_SAFE_TRACE       NUMBER(10),
  ID_API_CARGA_PATHFIND          NUMBER(10),
  ID_API_CARGA_TRAFEGUS          NUMBER(10),
  ID_API_RAVEX                   NUMBER(10),
  ID_EMPRESA_RAVEX               VARCHAR2(30),
  ID_EMBARCADOR_RAVEX            VARCHAR2(30),
  -- The risk-management plan (PGR) the trip-monitoring provider applies to the company's trips.
  CODIGO_PGR_PADRAO              NUMBER(10),
  -- Load-list building: the stored loading order is the screen's reversed, the freight of
  -- a new load list when its first order has none, and the overdue-debt check.
  UTILIZA_ORDEM_ENTREGA          NUMBER(1),
  -- The routing service orders are exported to (1, 2 or 3), named by load assignment.
  LAYOUT_EXPORTACAO_DADOS        NUMBER(1),
  FRETE_PADRAO                   NUMBER(1),
  VALIDA_CLIENTE_DEV_ROMANEIO    NUMBER(1),
  -- The load-list closing window: weights from the orders, sanitary certificates,
  -- fiscal seals, lot numbers, the credit history and freight ICMS retention.
  IMPORTA_PESOS_PEDIDO           NUMBER(1),
  UTILIZA_CONTROLE_CSN           NUMBER(1),
  UTILIZA_SELO_FISCAL            NUMBER(1),
  INF_NUMERO_LOTE_PRODUTO        NUMBER(1),
  UTILIZA_LIMITE_CREDITO_RPL     NUMBER(1),
  RETENCAO_ICMS_FRETE            NUMBER(1),
  RETENCAO_ICMS_FRETE_ALIQUOTA   NUMBER(7,4),
  RETENCAO_ICMS_FRETE_CFOP       NUMBER(10),
  -- Hand-made outgoing invoices: the Sintegra consultation a marchant's client needs, the
  -- species and series of electronic invoices, and the order switches the note reads.
  UTILIZA_ORDEM_CARREGAMENTO     NUMBER(1),
  CONSULTA_SINTEGRA              NUMBER(1),
  CONSULTA_SINTEGRA_MARCHANT     NUMBER(1),
  UTILIZA_FRETE_PEDIDO           NUMBER(1),
  SERIE                          VARCHAR2(3),
  ESPECIE                        VARCHAR2(5),
  -- The invoiced-note list and the paper layouts: electronic invoices used (1), a value
  -- divergence between an order and its titles lets the clerk only leave (1), and what
  -- the layouts print.
  UTILIZA_NFE                    NUMBER(1) DEFAULT 0,
  TRAVAR_FAT_VALOR_DIVERGENTE    NUMBER(1) DEFAULT 0,
  IMPRIME_FRETE_NOTA             NUMBER(1),
  PERCENTUAL_BASE                NUMBER(7,4),
  IMPRIME_TIPO_NOTA              NUMBER(1),
  IMPRIME_IPI_NOTA               NUMBER(1),
  DESCONTO_FRETE_ITEM            NUMBER(1),
  CFOP_FRETE_DE                  NUMBER(10),
  CFOP_FRETE_FE                  NUMBER(10),
  FORNECEDOR_FRETE               NUMBER(10),
  -- Freight bills (CTRC): the standard remark, CT-e use (1), its environment (1 production,
  -- 2 homologation) and series, numbering per company (1), the ICMS added to the total by the
  -- payer (not 0), the order category of freight exits (its series outside CT-e production),
  -- the supplier of the freight's purchase note and titles with its species and series, the
  -- receivable title of an outside payer (1), and the title dialog's start values.
  OBSERVACAO_CTRC                VARCHAR2(200),
  UTILIZA_CTE                    NUMBER(1),
  IDENTIFICACAO_AMBIENTE_CTE     NUMBER(1),
  SERIE_CTE                      VARCHAR2(3),
  CONTROLA_CTRC_EMPRESA          NUMBER(1),
  ICMS_PAGO_TOMADOR              NUMBER(1),
  CATEGORIA_FRETE_SAIDA          NUMBER(10),
  FORNECEDOR_TITULO_FRETE        NUMBER(10),
  ESPECIE_NOTA_FRETE             VARCHAR2(5),
  SERIE_NOTA_FRETE               VARCHAR2(3),
  GERAR_RECEBER_FRETE_TERCEIRO   NUMBER(1),
  OBJETO_CUSTO_RECEBER_FRETE     NUMBER(10),
  ESPECIE_COBRANCA_FRETE         NUMBER(10),
  EMPENHO_FRETE                  NUMBER(10),
  EMPENHO_RECEBER_DE_FRETE       NUMBER(10),
  EMPENHO_RECEBER_FE_FRETE       NUMBER(10),
  -- Order entry: the order list's filter mode ('R' region, 'E' sales team), automatic
  -- cut, the order sequence's name; the order form's invoice-body and invoicing remarks.
  FILTRO_DIGITACAO_PEDIDO        VARCHAR2(1),
  CORTE_AUTOMATICO_PEDIDO        NUMBER(1),
  SQ_PEDIDO                      VARCHAR2(60),
  PED_EXIBIR_OBS_CORPO           NUMBER(1) DEFAULT 0,
  PED_EXIBIR_OBS_FATURAMENTO     NUMBER(1) DEFAULT 0,
  -- Order printing: 'B' prints every order with the B model.
  MODELO_IMPRESSAO_PEDIDO        VARCHAR2(1),
  -- The NF-e import text: target folder, environment (1 production, 2 homologation), web emitter address, emitter (1 web, 2 text file), conference report, and what the text shows.
  PASTA_DESTINO_NFE            VARCHAR2(200),
  IDENTIFICACAO_AMBIENTE_NFE   NUMBER(1),
  IP_NFE                       VARCHAR2(100),
  PORTA_NFE                    NUMBER(5),
  TIPO_EMISSOR                 NUMBER(1),
  IMPRIME_DANFE_CONFERENCIA    NUMBER(1),
  FORMATO_IMPRESSAO_DANFE      NUMBER(1),
  VERSAO_PROCESSO_EMISSAO_NFE  VARCHAR2(20),
  EXIBE_VALOR_FRETE_NFE        NUMBER(1),
  CASA_DECIMAL_PESO_NFE        NUMBER(1),
  EXIBE_PESO_NFE_SAIDA         NUMBER(1),
  EXIBE_PESO_NFE_ENTRADA       NUMBER(1),
  IMPRIME_ICMS_FRETE_NOTA      NUMBER(1),
  ALIQUOTA_FRETE               NUMBER(7,2),
  -- What the document manager reads: FS-DA contingency allowed (null counts as allowed),
  -- the traceability integration, the delivery receipt, the carrier's e-mail of
  -- intermunicipal notes, the commitment term, the cancelled stripe and PDF documents.
  PERMITE_CONTIGENCIA_FSDA       NUMBER(1),
  INTEGRA_SAFE_TRACE             NUMBER(1) DEFAULT 0,
  IMPRIME_RECIBO_PGTO_ENTREGA    NUMBER(1) DEFAULT 0,
  -- The delivery receipt: composite products shown by their components, and the
  -- slaughter records behind the boxes delivered.
  EXIBE_PROD_PAI_COMPOSICAO      NUMBER(1) DEFAULT 0,
  IMP_RASTREAB_COMPROV_ENTREGA   NUMBER(1) DEFAULT 0,
  NAO_ENVIAR_TRANSP_OP_INTERMUN  NUMBER(1) DEFAULT 0,
  ID_DOCUMENTO_TERMO_COMPROMISSO NUMBER(10),
  NFE_TARJA_CANCELADA            NUMBER(1) DEFAULT 0,
  IMPRIME_DOCUMENTO_PDF          NUMBER(1) DEFAULT 0,
  -- The auto text of the e-mail that carries a customer's expedition file.
  ID_AUTO_TEXTO_EXPED_FAT_EMAIL  NUMBER(10),
  -- Which categories an order may take (0 representative's, 1 customer's, 2 and 3 both),
  -- price tables kept per company, and the species taken from the condition and category.
  FILTRO_CATEGORIA_PEDIDO        NUMBER(1) DEFAULT 0,
  TABELA_PRECO_DESCENTRALIZADA   NUMBER(1) DEFAULT 0,
  BUSCA_ESPECIE_COBRANCA_VENDA   NUMBER(1) DEFAULT 0,
  ID_ESPECIE_COBRANCA_PADRAO     NUMBER(10),
  -- Delivery-date limit of an order: days after its issue, business ("U") or calendar days.
  DIAS_MAXIMO_ENTREGA            NUMBER(4),
  TIPO_DIAS_MAXIMO_ENTREGA       VARCHAR2(1),
  -- Reminders of a clerk's old orders when a new one is started, and the automatic cancellation.
  EMITIR_ALERTA_PEDIDO_PENDENTE  NUMBER(1) DEFAULT 0,
  EMITIR_ALERT_PEDIDO_DT_FUTURA  NUMBER(1) DEFAULT 0,
  CANCELAR_AUT_PEDIDOS           NUMBER(1) DEFAULT 0,
  DIAS_CANCELAMENTO_PEDIDO       NUMBER(4),
  -- Order items: prices below the table allowed, item commissions changeable, averages
  -- from the reserved stock, the default warehouse, the billing criterion, and the
  -- shipping mode kept to the users listed for it.
  ITEM_PEDIDO_ABAIXO_TABELA      NUMBER(1) DEFAULT 0,
  ALTERA_COMISSAO_ITEM_PEDIDO    NUMBER(1) DEFAULT 0,
  UTILIZA_ESTOQUE_RESERVADO      NUMBER(1) DEFAULT 0,
  ALMOXARIFADO_PADRAO            NUMBER(10),
  HABILITA_CRITERIO_FATURAMENTO  NUMBER(1) DEFAULT 0,
  BLOQUEIA_FORMA_EXPEDICAO       NUMBER(1) DEFAULT 0,
  -- The service contract model of subcontracted CT-e, and 1 to leave the issuer's
  -- heading off freight letters without CIOT.
  ID_MODELO_DOCUMENTO_CONTRATO   NUMBER(10),
  RETIRAR_CABECALHO_CARTA_FRETE  NUMBER(1),
  -- 1: the order form offers the customer's credit request.
  ATIVAR_CONTROLE_ANALI_CREDITO  NUMBER(1),
  -- Purchase-invoice entry: the species and series of the company's own entry notes (raw
  -- material), of its return notes and of a rural producer's NF-e, and whether it numbers its
  -- own entries by species and series (1).
  SERIE_MATERIA_PRIMA            VARCHAR2(3),
  ESPECIE_MATERIA_PRIMA          VARCHAR2(5),
  CONTROLA_NUMERACAO_NOTA        NUMBER(1) DEFAULT 0,
  SERIE_DEVOLUCAO_SAIDA          VARCHAR2(3),
  ESPECIE_DEVOLUCAO_SAIDA        VARCHAR2(5),
  SERIE_NFE_ENT_PRODUTOR_RURAL   VARCHAR2(3),
  ESPECIE_NFE_ENT_PRODUTOR_RURAL VARCHAR2(5),
  -- The carrier a note added by hand in the invoiced-note list starts with.
  SEQUENCIAL_TRANSPORTADORA      NUMBER(10),
  -- 1: the payable title of a customer's return takes the contract discount of the returned
  -- orders' items (ITEM_PEDIDO.DESCONTO_CONTRATUAL).
  GERA_DESC_TIT_ACORDO_COMERCIAL NUMBER(1) DEFAULT 0,
  -- The weight a return may lose (kg): above 0, a return of a weight-loss reason without a
  -- physical reception is not closed while a counted item differs by a unit or more.
  LIMITE_QUEBRA_PESO             NUMBER(15,4),
  -- The remark a printed note's body opens its order's delivery place with.
  OBSERVACAO_LOCAL_ENTREGA       VARCHAR2(255),
  CONSTRAINT PK_PARAMETROS PRIMARY KEY (CODIGO_EMPRESA)
);

-- The collection users of a company (who may delete other users' collection comments).
CREATE TABLE KORVA_VEN.PARAMETROS_USUARIO_COBRANCA (
  CODIGO_EMPRESA NUMBER(10) NOT NULL,
  USUARIO        VARCHAR2(30) NOT NULL,
  CONSTRAINT PK_PARAMETROS_USUARIO_COBRANCA PRIMARY KEY (CODIGO_EMPRESA, USUARIO)
);

-- The instructions a goods return gave to the returned sale's titles.
CREATE TABLE KORVA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO (
  ID_DEVOLUCAO_PEDIDO          NUMBER(10) NOT NULL,
  SEQUENCIAL_INSTRUCAO_RECEBER NUMBER(10) NOT NULL,
  CONSTRAINT PK_DEVOLUCAO_PEDIDO_INSTRUCAO PRIMARY KEY (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_INSTRUCAO_RECEBER)
);

-- Who may ask, per company, for a change of a customer's credit limit.
CREATE TABLE KORVA_VEN.PERMISSAO_ANALISE_CREDITO (
  CODIGO_EMPRESA     NUMBER(10) NOT NULL,
  USUARIO            VARCHAR2(30) NOT NULL,
  SOLICITAR_CREDITO  NUMBER(1),
  CONSTRAINT PK_PERMISSAO_ANALISE_CREDITO PRIMARY KEY (CODIGO_EMPRESA, USUARIO)
);

-- The declaration models of a company's carrier documents, by the entity that pays the
-- CT-e.
CREATE TABLE KORVA_VEN.DOCUMENTOS_TRANSPORTADORA (
  CODIGO_EMPRESA      NUMBER(10) NOT NULL,
  ID_ENTIDADE         NUMBER(10) NOT NULL,
  ID_MODELO_DOCUMENTO NUMBER(10) NOT NULL,
  CONSTRAINT PK_DOCUMENTOS_TRANSPORTADORA PRIMARY KEY (CODIGO_EMPRESA, ID_ENTIDADE, ID_MODELO_DOCUMENTO)
);

CREATE TABLE KORVA_VEN.ROMANEIO (
  SEQUENCIAL_ROMANEIO           NUMBER(10) NOT NULL,
  CODIGO_EMPRESA                NUMBER(10),
  DATA                          DATE,
  -- 'C' cancelled; a load list is made active.
  SITUACAO                      VARCHAR2(1) DEFAULT 'A',
  -- When the load list's folder was closed (its deliveries settled).
  DATA_BAIXA                    DATE,
  ID_PESAGEM                    NUMBER(10),
  SEQUENCIAL_ROMANEIO_MESTRE    NUMBER(10),
  -- Transport, seals, freight and monitoring.
  PLACA_VEICULO                 VARCHAR2(8),
  UF_PLACA                      VARCHAR2(2),
  NUMERO_LACRE                  VARCHAR2(100),
  NUMERO_CERTIFICADO            VARCHAR2(30),
  SEQUENCIAL_TRANSPORTADORA     NUMBER(10),
  QUANTIDADE_GANCHO             NUMBER(10),
  QUANTIDADE_GANCHEIRA          NUMBER(10),
  CODIGO_VEICULO                NUMBER(10),
  CODIGO_MOTORISTA              NUMBER(10),
  CODIGO_ENTREGADOR             NUMBER(10),
  CODIGO_ENTREGADOR2            NUMBER(10),
  -- The load list's freight code ("E" and the others), a letter.
  FRETE                         VARCHAR2(1),
  VALOR_FRETE                   NUMBER(15,4),
  VALOR_FRETE_TABELA            NUMBER(15,4),
  HORARIO_LACRE                 DATE,
  NUMERO_CONTAINER              VARCHAR2(30),
  NUMERO_LACRE_AGENCIA          VARCHAR2(100),
  PLACA_CARRETA                 VARCHAR2(8),
  PLACA_CARRETA2                VARCHAR2(8),
  CARREGAMENTO                  VARCHAR2(1),
  ID_SETOR_ENTREGA              NUMBER(10),
  PAGAR_DESCARGA                NUMBER(1),
  PAGAR_ENTREGA                 NUMBER(1),
  DESPESA_ADICIONAL_FRETE       NUMBER(15,2),
  JUSTIFICATIVA_ALTERACAO_FRETE VARCHAR2(500),
  USUARIO_FECHAMENTO_FRETE      VARCHAR2(30),
  DATA_FECHAMENTO_FRETE         DATE,
  QUANTIDADE_PALLET             NUMBER(10),
  ID_CTE_PEDIDO                 NUMBER(10),
  SELO_FISCAL_NUMERO            VARCHAR2(20),
  SELO_FISCAL_DIGITO            VARCHAR2(2),
  SELO_FISCAL_SERIE             VARCHAR2(5),
  SEQUENCIAL_NOTA_ENTRADA       NUMBER(10),
  LACRE_NAVIO                   VARCHAR2(100),
  LACRE_INSPECAO                VARCHAR2(100),
  CODIGO_MODALIDADE_FRETE       NUMBER(1),
  VALOR_DESCARGA                NUMBER(15,2),
  VALOR_PEDAGIO                 NUMBER(15,2),
  VALOR_SEGURO                  NUMBER(15,2),
  SQ_PRODUTO_PREDOMINANTE       NUMBER(10),
  TIPO_CARGA                    VARCHAR2(2),
  CEP_INICIAL                   VARCHAR2(9),
  CEP_FINAL                     VARCHAR2(9),
  DATA_LIBERACAO_FATURAMENTO    DATE,
  USUARIO_LIBERACAO_FATURAMENTO VARCHAR2(30),
  ID_TIPO_OPERACAO_TRANSP       NUMBER(10),
  OBSERVACOES                   VARCHAR2(4000),
  CODIGO_REGIAO_VENDA           NUMBER(10),
  TRANSBORDO_CARGA              NUMBER(1),
  POSSUI_ROMANEIO_TRANSBORDO    NUMBER(1),
  LOCAL_EXPEDICAO               VARCHAR2(1),
  ID_ARMAZEM_EXPORTACAO         NUMBER(10),
  STATUS_MONITORAMENTO          VARCHAR2(1),
  -- The monitoring provider's protocol of the trip sent, which its cancellation names.
  PROTOCOLO_ENVIO_MONI          VARCHAR2(60),
  -- The SOAP provider's trip: the copies of what was sent (without the password) and
  -- answered, who sent it and when, and who cancelled it and when.
  XML_ENVIO_MONITORAMENTO       CLOB,
  XML_RETORNO_MONITORAMENTO     CLOB,
  DATA_ENVIO_MONITORAMENTO      DATE,
  USUARIO_ENVIO_MONITORAMENTO   VARCHAR2(30),
  DATA_CANCELAMENTO_MONI        DATE,
  USUARIO_CANCELAMENTO_MONI     VARCHAR2(30),
  -- The trip's route as the routing service drew it; a routed trip is monitored.
  POLYLINE_ROTEIRIZADOR         VARCHAR2(4000),
  ID_INTEGRACAO_RAVEX           NUMBER(10),
  ID_VIAGEM_MONITORAMENTO       NUMBER(10),
  -- A load list made from a planned route: the route planner's return it came from, its
  -- transport kind ("PR") and the route's distance in km.
  ID_RETORNO_ROTEIRIZADOR       NUMBER(10),
  TIPO_TRANSPORTE               VARCHAR2(2),
  KM_INICIAL                    NUMBER(15,3),
  KM_FINAL                      NUMBER(15,3),
  -- Flags and counters a new load list starts at 0.
  VALE                          NUMBER(15,2),
  SOBRA                         NUMBER(15,3),
  EM_EXPEDICAO                  NUMBER(1),
  IMPRESSO_FATURAMENTO          NUMBER(1),
  IMPRESSO_ESTOQUE              NUMBER(1),
  NAO_POSSUI_BO                 NUMBER(1),
  NAO_POSSUI_CHEQUE             NUMBER(1),
  EXPEDICAO_PALM                NUMBER(1),
  -- The trip's code at the monitoring provider (Trafegus) once it took the trip.
  ID_VIAGEM_TRAFEGUS            NUMBER(10),
  LIBERADO                      NUMBER(1),
  DISTRIBUIR                    VARCHAR2(1),
  USUARIO_INCLUSAO              VARCHAR2(30),
  DATA_INCLUSAO                 DATE,
  -- Departure times typed on the load list ("HH:MM") and the export flag.
  HORARIO_SAIDA                 VARCHAR2(5),
  HORARIO_SAIDA_REMESSA         VARCHAR2(5),
  EXPORTACAO                    NUMBER(1) DEFAULT 0,
  -- Truck scale against loaded weight, and who released a divergence, when and why.
  DIFERENCA_PESO                NUMBER(15,3),
  DATA_LIBERACAO_PESO           DATE,
  USUARIO_LIBERACAO_PESO        VARCHAR2(30),
  JUSTIFICATIVA_LIBERACAO_PESO  VARCHAR2(1020),
  -- Departure, and the driver's name when there is no driver record.
  DATA_SAIDA                    DATE,
  NOME_MOTORISTA                VARCHAR2(100),
  -- Released by the expedition office, with its departure, region, who saw it and the
  -- cost object of its first order's category.
  EXPEDIDO                      NUMBER(1) DEFAULT 0,
  SEQUENCIAL_REGIAO_VENDA       NUMBER(10),
  USUARIO_VISTO                 VARCHAR2(30),
  CODIGO_OBJETO_CUSTO           NUMBER(10),
  -- The export warehouse's return file as imported (the whole file); null until then.
  ARQUIVO_IMPORTADO             BLOB,
  CONSTRAINT PK_ROMANEIO PRIMARY KEY (SEQUENCIAL_ROMANEIO)
);
CREATE SEQUENCE KORVA_VEN.SQ_ROMANEIO START WITH 1 INCREMENT BY 1;
-- The workbench's grouped orders go through every load list of the period for its key
-- and master, and its list through their vehicles: the date index carries all three, so
-- those load-list rows are not read.
CREATE INDEX KORVA_VEN.IX_ROMANEIO_DATA ON KORVA_VEN.ROMANEIO (DATA, SEQUENCIAL_ROMANEIO_MESTRE, SEQUENCIAL_ROMANEIO, CODIGO_VEICULO);
CREATE INDEX KORVA_VEN.IX_ROMANEIO_MESTRE ON KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO_MESTRE);
CREATE INDEX KORVA_VEN.IX_ROMANEIO_PESAGEM ON KORVA_VEN.ROMANEIO (ID_PESAGEM);

CREATE TABLE KORVA_VEN.CATEGORIA_PEDIDO (
  SEQUENCIAL_CATEGORIA_PEDIDO  NUMBER(10) NOT NULL,
  DESCRICAO                    VARCHAR2(100),
  -- 1: its notes send goods to storage (a purchase item coming back names the note).
  REMESSA_ARMAZENAGEM          NUMBER(1) DEFAULT 0,
  -- 1: a FRIG or SOAP note of the category adds its freight to its total.
  FRETE_VALOR_FIXO             NUMBER(1),
  -- The intermediary (marketplace) the category's sales go through: its CNPJ and the
  -- seller's profile there, named on the NF-e.
  CNPJ_INTERMEDIADOR           VARCHAR2(14),
  IDENTIFICACAO_PERFIL         VARCHAR2(60),
  ATIVA                        NUMBER(1) DEFAULT 1,
  GERA_DOC_SEM_VALIDADE_FISCAL NUMBER(1),
  OBRIGA_CONFERENCIA_PESAGEM   NUMBER(1),
  -- Whether the customers of its orders are consulted at the tax authority before
  -- invoicing (null counts as yes).
  CONSULTA_SIT_CLIENTE_SEFAZ   NUMBER(1),
  CODIGO_OBJETO_CUSTO          NUMBER(10),
  -- Credit: tolerance over the limit (percent) and whether the limit blocks; exports.
  TOLERANCIA                   NUMBER(7,4),
  BLOQUEIO_POR_LIMITE          NUMBER(1),
  NECESSITA_APROVACAO          NUMBER(1),
  SUB_OPERACAO                 VARCHAR2(10),
  -- 1: the order's invoice goes with a remittance note for a third party's account.
  GERAR_NOTA_REMESSA           NUMBER(1),
  VENDA_EXPORTACAO_INDIRETA    NUMBER(1),
  VENDA_EXPORTACAO_LOTE        NUMBER(1),
  -- Species and series of a document without fiscal validity.
  SERIE_CATEGORIA              VARCHAR2(3),
  ESPECIE_CATEGORIA            VARCHAR2(5),
  -- The category's operation ('B' a bonus: its titles are not checked against the note).
  OPERACAO                     VARCHAR2(1),
  UTILIZA_COTA_ESTOQUE         NUMBER(1),
  INFORMAR_QTDE_AUX_MOV_ESTOQUE NUMBER(1),
  -- What the invoice remarks of the category's notes say.
  VALIDA_SUFRAMA            NUMBER(1),
  VENDA_ORGAO_PUBLICO       NUMBER(1),
  CALCULA_ICMS_SOBRE_FRETE  NUMBER(1),
  CATEGORIA_SEROSA          NUMBER(1),
  -- 1: open only to the companies of CATEGORIA_PEDIDO_EMPRESA; the default category
  -- sorts first among equals; 1 lets missing products be invoiced (a return note needed).
  PERMISSAO_EMPRESA            NUMBER(1) DEFAULT 0,
  CATEGORIA_DEFAULT            NUMBER(1) DEFAULT 0,
  FATURAMENTO_PRODUTO_FALTA    NUMBER(1) DEFAULT 0,
  -- An order in expedition keeps its category's entry-consistency flag; 1: the goods
  -- return from a third party's stock (the customer needs such a warehouse).
  GERA_CONSISTENCIA_ENTRADA    NUMBER(1) DEFAULT 0,
  RETORNO_BENEF_TERCEIRO       NUMBER(1) DEFAULT 0,
  -- 1: where the installation's country numbers invoices per order (5860), its orders
  -- carry a reserved invoice number.
  UTILIZA_NUMERACAO_NF_RESERVADA NUMBER(1) DEFAULT 0,
  -- The paper layout (KORVA_FIS.LAYOUT_NOTA_FISCAL) of the category's notes where the
  -- company prints them without NF-e.
  ID_LAYOUT_NOTA_FISCAL          NUMBER(10),
  -- 1: the category's freight bills feed Sintegra's record 70 (the carried invoice's data).
  REGISTRO_70                    NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_CATEGORIA_PEDIDO PRIMARY KEY (SEQUENCIAL_CATEGORIA_PEDIDO)
);

-- The categories a representative or a customer may use (PADRAO: the link's default) and
-- the companies a restricted category is open to.
CREATE TABLE KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (
  SEQUENCIAL_CATEGORIA_PEDIDO NUMBER(10) NOT NULL,
  CODIGO_REPRESENTANTE        NUMBER(10) NOT NULL,
  PADRAO                      NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_CATEGORIA_PEDIDO_REPRES PRIMARY KEY (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_REPRESENTANTE)
);

CREATE TABLE KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE (
  SEQUENCIAL_CATEGORIA_PEDIDO NUMBER(10) NOT NULL,
  CODIGO_CLIENTE              NUMBER(10) NOT NULL,
  PADRAO                      NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_CATEGORIA_PEDIDO_CLIENTE PRIMARY KEY (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE)
);

CREATE TABLE KORVA_VEN.CATEGORIA_PEDIDO_EMPRESA (
  SEQUENCIAL_CATEGORIA_PEDIDO NUMBER(10) NOT NULL,
  CODIGO_EMPRESA              NUMBER(10) NOT NULL,
  CONSTRAINT PK_CATEGORIA_PEDIDO_EMPRESA PRIMARY KEY (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_EMPRESA)
);

-- The instalments of a payment condition, the conditions of a 'CA' price table, and the
-- species a condition allows (a condition without rows allows every species).
CREATE TABLE KORVA_VEN.PARCELA_CONDICAO (
  SEQUENCIAL_CONDICAO_PAGAMENTO NUMBER(10) NOT NULL,
  PARCELA                       NUMBER(3) NOT NULL,
  DIAS                          NUMBER(5),
  CONSTRAINT PK_PARCELA_CONDICAO PRIMARY KEY (SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA)
);

CREATE TABLE KORVA_VEN.TABELA_PRECO_CONDICAO (
  SEQUENCIAL_TABELA_PRECO       NUMBER(10) NOT NULL,
  SEQUENCIAL_CONDICAO_PAGAMENTO NUMBER(10) NOT NULL,
  -- What the condition adds to and takes from the table's prices, in per cent, rounded to
  -- PRECISAO decimals.
  ACRESCIMO                     NUMBER(7,4),
  LIMITE_DESCONTO               NUMBER(7,4),
  PRECISAO                      NUMBER(2),
  CONSTRAINT PK_TABELA_PRECO_CONDICAO PRIMARY KEY (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO)
);

CREATE TABLE KORVA_VEN.CONDICAO_PAGAMENTO_ESPECIE (
  SEQUENCIAL_CONDICAO_PAGAMENTO NUMBER(10) NOT NULL,
  ID_ESPECIE_COBRANCA           NUMBER(10) NOT NULL,
  CONSTRAINT PK_CONDICAO_PAGAMENTO_ESPECIE PRIMARY KEY (SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA)
);

-- The price tables of a representative, and the dated occurrences of a table ('B' blocked).
CREATE TABLE KORVA_VEN.TABELA_PRECO_REPRESENTANTE (
  CODIGO_REPRESENTANTE    NUMBER(10) NOT NULL,
  SEQUENCIAL_TABELA_PRECO NUMBER(10) NOT NULL,
  CONSTRAINT PK_TABELA_PRECO_REPRESENTANTE PRIMARY KEY (CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO)
);

CREATE TABLE KORVA_VEN.OCORRENCIA_TABELA_PRECO (
  SEQUENCIAL_TABELA_PRECO NUMBER(10) NOT NULL,
  DATA                    DATE NOT NULL,
  SITUACAO                VARCHAR2(1),
  CONSTRAINT PK_OCORRENCIA_TABELA_PRECO PRIMARY KEY (SEQUENCIAL_TABELA_PRECO, DATA)
);

CREATE TABLE KORVA_VEN.ENTIDADE (
  ID_ENTIDADE     NUMBER(10) NOT NULL,
  NOME            VARCHAR2(100),
  ATIVA           NUMBER(1) DEFAULT 1,
  CODIGO_ENTIDADE NUMBER(10),
  FANTASIA        VARCHAR2(100),
  CPF_CNPJ        VARCHAR2(18),
  -- 'E': a foreign entity (export).
  TIPO_ENTIDADE   VARCHAR2(1),
  -- The entity's country.
  CODIGO_PAIS    NUMBER(4),
  -- The entity's registration, address and phone.
  RG_INSCRICAO   VARCHAR2(20),
  ENDERECO       VARCHAR2(100),
  NUMERO         VARCHAR2(10),
  BAIRRO         VARCHAR2(60),
  CEP            VARCHAR2(9),
  CIDADE         VARCHAR2(60),
  UF             VARCHAR2(2),
  FONE           VARCHAR2(20),
  INSCRICAO_MUNICIPAL VARCHAR2(20),
  -- 1: the entity is taxed under the Simples Nacional.
  SIMPLES_NACIONAL    NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_ENTIDADE PRIMARY KEY (ID_ENTIDADE)
);

-- The relation types an entity has with the group (customer, supplier, carrier...), and the
-- types each database user's entity searches offer.
CREATE TABLE KORVA_VEN.RELACIONAMENTO_ENTIDADE (
  ID_ENTIDADE            NUMBER(10) NOT NULL,
  ID_TIPO_RELACIONAMENTO NUMBER(10) NOT NULL,
  CONSTRAINT PK_RELACIONAMENTO_ENTIDADE PRIMARY KEY (ID_ENTIDADE, ID_TIPO_RELACIONAMENTO)
);
CREATE TABLE KORVA_VEN.SETUP_ENTIDADE (
  ID_SETUP_ENTIDADE NUMBER(10) NOT NULL,
  USERNAME          VARCHAR2(30),
  CONSTRAINT PK_SETUP_ENTIDADE PRIMARY KEY (ID_SETUP_ENTIDADE)
);
CREATE TABLE KORVA_VEN.ITEM_SETUP_ENTIDADE (
  ID_SETUP_ENTIDADE      NUMBER(10) NOT NULL,
  ID_TIPO_RELACIONAMENTO NUMBER(10) NOT NULL,
  CONSTRAINT PK_ITEM_SETUP_ENTIDADE PRIMARY KEY (ID_SETUP_ENTIDADE, ID_TIPO_RELACIONAMENTO)
);

-- An entity's account entries (commissions, freight and other closings). DOCUMENTO is the
-- invoice number an outgoing note's entries carry once the note is printed; a purchase
-- closing ('CG' commission, 'FG' freight) is tied to one purchase invoice at most.
CREATE TABLE KORVA_VEN.CONTA_CORRENTE_ENTIDADE (
  ID_CONTA_CORRENTE_ENTIDADE     NUMBER(10) NOT NULL,
  ID_ENTIDADE                    NUMBER(10),
  TIPO                           VARCHAR2(2),
  ORIGEM                         VARCHAR2(1),
  DATA_CRIACAO                   DATE,
  VALOR                          NUMBER(15,2),
  DOCUMENTO                      VARCHAR2(20),
  SEQUENCIAL_NOTA_SAIDA          NUMBER(10),
  SEQUENCIAL_ESPECIE_COMISSAO    NUMBER(10),
  SEQUENCIAL_TITULO_PAGAR        NUMBER(10),
  ID_HISTORICO_COMISSAO_ENTIDADE NUMBER(10),
  CONSTRAINT PK_CONTA_CORRENTE_ENTIDADE PRIMARY KEY (ID_CONTA_CORRENTE_ENTIDADE)
);
CREATE INDEX KORVA_VEN.IX_CC_ENTIDADE_NOTA_SAIDA ON KORVA_VEN.CONTA_CORRENTE_ENTIDADE (SEQUENCIAL_NOTA_SAIDA);

CREATE TABLE KORVA_VEN.CLIENTE (
  CODIGO_CLIENTE NUMBER(10) NOT NULL,
  ID_ENTIDADE    NUMBER(10),
  -- The credit situation, which decides the payment conditions allowed.
  SEQUENCIAL_SITUACAO_CLIENTE NUMBER(10),
  RAZAO_SOCIAL   VARCHAR2(100),
  NOME_FANTASIA  VARCHAR2(100),
  CGC            VARCHAR2(18),
  CIDADE         VARCHAR2(60),
  UF             VARCHAR2(2),
  -- The delivery sector the customer lies in (KORVA_VEN.SETOR_ENTREGA).
  ID_SETOR_ENTREGA NUMBER(10),
  -- The customer's order-export definition (KORVA_VEN.ARQUIVO_FATURAMENTO).
  ID_ARQUIVO_FATURAMENTO NUMBER(10),
  FONE               VARCHAR2(20),
  INSCRICAO_ESTADUAL VARCHAR2(20),
  ENDERECO           VARCHAR2(100),
  NUMERO             VARCHAR2(10),
  CEP                VARCHAR2(9),
  BAIRRO         VARCHAR2(60),
  -- Where the customer is, for the trip-monitoring provider's map.
  LATITUDE       VARCHAR2(20),
  LONGITUDE      VARCHAR2(20),
  -- Credit limits: per order or per day ('P'/'D'), blocked by the limit, the head
  -- office (whose limit the network shares unless ignored), registration, postal code.
  LIMITE_CREDITO                NUMBER(15,2),
  LIMITE_PEDIDO                 NUMBER(15,2),
  TIPO_LIMITE_PEDIDO            VARCHAR2(1),
  BLOQUEIO_LIMITE               NUMBER(1),
  CGC_MATRIZ                    VARCHAR2(18),
  IGNORAR_LIMITE_CREDITO_MATRIZ NUMBER(1),
  TIPO_PESSOA                   VARCHAR2(1),
  -- The customer's SUFRAMA registration and its validity.
  SUFRAMA                  VARCHAR2(20),
  -- 1: the customer is under the special ICMS regime of decree 49.113.
  REGIME_RICMS_DECRETO_49113 NUMBER(1) DEFAULT 0,
  DATA_VALIDADE_SUFRAMA    DATE,
  -- The customer's own freight terms (an NF-e modality and whether it pays the freight).
  CODIGO_MODALIDADE_FRETE       NUMBER(1),
  COBRAR_FRETE_VENDA            NUMBER(1),
  -- The sales region a new order of the customer takes when none was chosen.
  SEQUENCIAL_REGIAO_VENDA       NUMBER(10),
  -- 1: the customer wants its own order number in the invoice XML.
  EXIGE_INF_PEDIDO_COMPRA_XML NUMBER(1),
  -- 1: the customer may get the special discount (when its agent may grant it).
  PERMITIR_DESCONTO_ESPECIAL  NUMBER(1),
  -- The customer's own price table: a new order of the customer takes it and keeps it.
  SEQUENCIAL_TABELA_PRECO     NUMBER(10),
  -- The billing address (slips print it when there is one) and the customer's own daily
  -- interest percentage, used instead of the species' when USA_MORA_PROPRIA is 1.
  ENDERECO_COBRANCA         VARCHAR2(100),
  NUMERO_COBRANCA           VARCHAR2(10),
  BAIRRO_COBRANCA           VARCHAR2(60),
  CEP_COBRANCA              VARCHAR2(9),
  CIDADE_COBRANCA           VARCHAR2(60),
  UF_COBRANCA               VARCHAR2(2),
  USA_MORA_PROPRIA          NUMBER(1),
  PERCENTUAL_MORA_DIARIA    NUMBER(9,4),
  CONSTRAINT PK_CLIENTE PRIMARY KEY (CODIGO_CLIENTE)
);

CREATE TABLE KORVA_VEN.TRANSPORTADORA (
  SEQUENCIAL_TRANSPORTADORA     NUMBER(10) NOT NULL,
  ID_ENTIDADE                   NUMBER(10),
  RAZAO_SOCIAL                  VARCHAR2(100),
  CGC                           VARCHAR2(18),
  GERAR_CONHECIMENTO_TRANSPORTE NUMBER(1) DEFAULT 0,
  GERA_MDFE_AUTOMATICO          NUMBER(1),
  ENDERECO                      VARCHAR2(100),
  CIDADE                        VARCHAR2(60),
  UF                            VARCHAR2(2),
  -- Issues MDF-e (the transport page of the closing window).
  MDFE_GERAR                    NUMBER(1),
  -- Address number and state registration of the carrier.
  NUMERO             VARCHAR2(10),
  INSCRICAO_ESTADUAL VARCHAR2(20),
  -- The carrier's own vehicle.
  PLACA_VEICULO      VARCHAR2(10),
  UF_PLACA           VARCHAR2(2),
  -- Its national road-carrier registration, and 1 when the transport-management service may
  -- release its payments by itself.
  RNTRC              VARCHAR2(20),
  LIBERACAO_PAGAMENTO NUMBER(1) DEFAULT 0,
  -- 1: the freight generation may name it in a subcontracted-transport remark.
  ACEITA_OBS_SUBCONTRATO NUMBER(1) DEFAULT 0,
  -- Gets an e-mail listing the authorised notes of its load lists, from its auto text.
  ENVIAR_EMAIL_TRANSPORTADORA   NUMBER(1) DEFAULT 0,
  -- The carrier's trips go to the trip-monitoring provider.
  UTILIZA_SISTEMA_MONITORAMENTO NUMBER(1) DEFAULT 0,
  ID_AUTO_TEXTO                 NUMBER(10),
  -- The instalment plan of its freight invoices (TRANSP_PARAMETROS_PARCELAS) and 'S' when
  -- only the first of several instalments is approved at once ('T' or null: none).
  ID_TRANSP_PARAMETROS_REGRAS   NUMBER(10),
  CRITERIO_APROVACAO_PARCELAS   VARCHAR2(1),
  CONSTRAINT PK_TRANSPORTADORA PRIMARY KEY (SEQUENCIAL_TRANSPORTADORA)
);
-- The instalments of a carrier's plan: the share of the rest in percent and the days after
-- the entry each falls due.
CREATE TABLE KORVA_VEN.TRANSP_PARAMETROS_PARCELAS (
  ID_TRANSP_PARAMETROS_REGRAS NUMBER(10) NOT NULL,
  NUMERO                      NUMBER(3) NOT NULL,
  PERCENTUAL                  NUMBER(7,4),
  DIAS_VENCIMENTO             NUMBER(5),
  CONSTRAINT PK_TRANSP_PARAMETROS_PARCELAS PRIMARY KEY (ID_TRANSP_PARAMETROS_REGRAS, NUMERO)
);

CREATE TABLE KORVA_VEN.SETOR_ENTREGA (
  ID_SETOR_ENTREGA     NUMBER(10) NOT NULL,
  CODIGO_SETOR_ENTREGA NUMBER(10),
  DESCRICAO            VARCHAR2(100),
  DISTANCIA_KM         NUMBER(10,2),
  CONSTRAINT PK_SETOR_ENTREGA PRIMARY KEY (ID_SETOR_ENTREGA)
);

-- A carrier's trip of a company: the day, the vehicle's plate and the driver.
CREATE TABLE KORVA_VEN.VIAGEM_TRANSPORTADORA (
  ID_VIAGEM_TRANSPORTADORA NUMBER(10) NOT NULL,
  CODIGO_EMPRESA           NUMBER(10),
  SEQUENCIAL_TRANSPORTADORA NUMBER(10),
  DATA_VIAGEM              DATE,
  PLACA                    VARCHAR2(10),
  CODIGO_MOTORISTA         NUMBER(10),
  CONSTRAINT PK_VIAGEM_TRANSPORTADORA PRIMARY KEY (ID_VIAGEM_TRANSPORTADORA)
);

-- A carrier's freight calculation for a company's sales.
CREATE TABLE KORVA_VEN.TRANSPORTADORA_FRETE_VENDA (
  CODIGO_EMPRESA            NUMBER(10) NOT NULL,
  SEQUENCIAL_TRANSPORTADORA NUMBER(10) NOT NULL,
  ID_CALCULO_FRETE          NUMBER(10),
  -- The calculation of a transshipping load list or of one with transshipment lists.
  ID_CALCULO_TRANSBORDO     NUMBER(10),
  CONSTRAINT PK_TRANSPORTADORA_FRETE_VENDA PRIMARY KEY (CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA)
);

-- How a carrier's freight is made: which expenses it carries and their values (unloading
-- per ton, the per-delivery fee above a number of deliveries), which of them the freight
-- dialog may change, and the destination price table.
CREATE TABLE KORVA_VEN.CALCULO_FRETE (
  ID_CALCULO_FRETE            NUMBER(10) NOT NULL,
  DESCRICAO                   VARCHAR2(100),
  UTILIZA_DESPESAS_PEDAGIO    NUMBER(1) DEFAULT 0,
  UTILIZA_DESPESAS_SEGURO     NUMBER(1) DEFAULT 0,
  UTILIZA_DESPESAS_DESCARGA   NUMBER(1) DEFAULT 0,
  UTILIZA_DESPESAS_ADICIONAIS NUMBER(1) DEFAULT 0,
  VALOR_PEDAGIO               NUMBER(15,2),
  VALOR_SEGURO                NUMBER(15,2),
  VALOR_DESPESAS_ADICIONAIS   NUMBER(15,2),
  VALOR_DESCARGA_TONELADA     NUMBER(15,4),
  VALOR_ENTREGA               NUMBER(15,2),
  QUANTIDADE_ENTREGA          NUMBER(10),
  PERMITE_ALTERAR_PEDAGIO     NUMBER(1) DEFAULT 0,
  PERMITE_ALTERAR_SEGURO      NUMBER(1) DEFAULT 0,
  PERMITE_ALTERAR_DESCARGA    NUMBER(1) DEFAULT 0,
  PERMITE_ALTERAR_DESP_ADICIO NUMBER(1) DEFAULT 0,
  DESCONSIDERAR_CAPACIDADE    NUMBER(1) DEFAULT 0,
  ID_PRECO_FRETE_DESTINO      NUMBER(10),
  CONSTRAINT PK_CALCULO_FRETE PRIMARY KEY (ID_CALCULO_FRETE)
);

-- A destination freight price table; its items price each delivery sector.
CREATE TABLE KORVA_VEN.PRECO_FRETE_DESTINO (
  ID_PRECO_FRETE_DESTINO NUMBER(10) NOT NULL,
  DESCRICAO              VARCHAR2(100),
  CONSTRAINT PK_PRECO_FRETE_DESTINO PRIMARY KEY (ID_PRECO_FRETE_DESTINO)
);

-- A destination price table's item per delivery sector. TIPO_VALOR: 'F' fixed, 'P' (or
-- null) per kg, 'C' combined, 'K' weight bands, 'M' kilometre bands, 'FB' fixed with
-- bonuses.
CREATE TABLE KORVA_VEN.PRECO_FRETE_DESTINO_ITEM (
  ID_PRECO_FRETE_DESTINO_ITEM NUMBER(10) NOT NULL,
  ID_PRECO_FRETE_DESTINO      NUMBER(10),
  ID_SETOR_ENTREGA            NUMBER(10),
  TIPO_VALOR                  VARCHAR2(2),
  CONSTRAINT PK_PRECO_FRETE_DESTINO_ITEM PRIMARY KEY (ID_PRECO_FRETE_DESTINO_ITEM)
);
CREATE INDEX KORVA_VEN.IX_PRECO_FRETE_DESTINO_ITEM ON KORVA_VEN.PRECO_FRETE_DESTINO_ITEM (ID_PRECO_FRETE_DESTINO);

-- The item's value per fleet type (KORVA_FRO.EQUIPAMENTO.CODIGO_TIPO).
CREATE TABLE KORVA_VEN.PRECO_FRETE_DESTINO_FROTA (
  ID_PRECO_FRETE_DESTINO_ITEM NUMBER(10) NOT NULL,
  TIPO_FROTA                  NUMBER(10) NOT NULL,
  VALOR                       NUMBER(15,4),
  -- The weight the fixed value covers (type 'FB'); above it the weight bonus applies.
  PESO_MAXIMO                 NUMBER(15,3),
  CONSTRAINT PK_PRECO_FRETE_DESTINO_FROTA PRIMARY KEY (ID_PRECO_FRETE_DESTINO_ITEM, TIPO_FROTA)
);

-- A fleet row's kilometre bands: the factor and its basis (TIPO 'R' the real gross weight
-- above the capacity, 'C' the fleet's capacity) and the bonuses per km beyond the band's start.
CREATE TABLE KORVA_VEN.PRECO_FRETE_FAIXA_KM (
  ID_PRECO_FRETE_DESTINO_ITEM NUMBER(10) NOT NULL,
  TIPO_FROTA                  NUMBER(10) NOT NULL,
  FAIXA_KM_INICIAL            NUMBER(10,2) NOT NULL,
  FAIXA_KM_FINAL              NUMBER(10,2),
  FATOR                       NUMBER(15,4),
  TIPO                        VARCHAR2(1),
  VALOR_BONUS_KM              NUMBER(15,4),
  VALOR_BONUS_KM_PESO         NUMBER(15,4),
  CONSTRAINT PK_PRECO_FRETE_FAIXA_KM PRIMARY KEY (ID_PRECO_FRETE_DESTINO_ITEM, TIPO_FROTA, FAIXA_KM_INICIAL)
);

-- A fleet row's weight bands (type 'K'): the value for a net weight within the band.
CREATE TABLE KORVA_VEN.PRECO_FRETE_FAIXA_KG (
  ID_PRECO_FRETE_DESTINO_ITEM NUMBER(10) NOT NULL,
  TIPO_FROTA                  NUMBER(10) NOT NULL,
  FAIXA_KG_INICIAL            NUMBER(15,3) NOT NULL,
  FAIXA_KG_FINAL              NUMBER(15,3),
  VALOR                       NUMBER(15,4),
  CONSTRAINT PK_PRECO_FRETE_FAIXA_KG PRIMARY KEY (ID_PRECO_FRETE_DESTINO_ITEM, TIPO_FROTA, FAIXA_KG_INICIAL)
);

CREATE TABLE KORVA_VEN.ARMAZEM_EXPORTACAO (
  ID_ARMAZEM_EXPORTACAO NUMBER(10) NOT NULL,
  NOME                  VARCHAR2(100),
  ID_ENTIDADE           NUMBER(10),
  -- The layout of its reception return file (KORVA_VEN.LAYOUT_IMP_REGISTRO.ID_LAYOUT_IMP).
  ID_LAYOUT_INTEGRACAO_RET_FAT NUMBER(10),
  CONSTRAINT PK_ARMAZEM_EXPORTACAO PRIMARY KEY (ID_ARMAZEM_EXPORTACAO)
);

-- Price tables; an index other than 1 values the prices at a base date.
CREATE TABLE KORVA_VEN.TABELA_PRECO (
  SEQUENCIAL_TABELA_PRECO NUMBER(10) NOT NULL,
  DESCRICAO               VARCHAR2(100),
  CODIGO_INDICE           NUMBER(10),
  -- Negotiated quantity: 1 with 'P' makes its orders mix orders.
  VARIACAO_UNIDADE_VENDIDA NUMBER(1),
  TIPO_QTDE_NEGOCIADA      VARCHAR2(1),
  -- The company of a table kept per company; 'CA', 'CO' or 'UN' (how conditions apply).
  CODIGO_EMPRESA           NUMBER(10),
  CANCELADO                NUMBER(1) DEFAULT 0,
  TIPO_PRECO               VARCHAR2(2),
  -- The table whose prices this one may not go below, and the table's kind.
  SEQUENCIAL_TABELA_BASE   NUMBER(10),
  ID_TIPO_TABELA           NUMBER(10),
  CONSTRAINT PK_TABELA_PRECO PRIMARY KEY (SEQUENCIAL_TABELA_PRECO)
);

CREATE TABLE KORVA_VEN.PEDIDO (
  SEQUENCIAL_PEDIDO           NUMBER(10) NOT NULL,
  NUMERO_PEDIDO               NUMBER(10),
  CODIGO_EMPRESA              NUMBER(10),
  CODIGO_CLIENTE              NUMBER(10),
  CODIGO_REPRESENTANTE        NUMBER(10),
  ID_ESPECIE_COBRANCA         NUMBER(10),
  SEQUENCIAL_CONDICAO_PAGAMENTO NUMBER(10),
  SEQUENCIAL_CATEGORIA_PEDIDO NUMBER(10),
  SEQUENCIAL_ROMANEIO         NUMBER(10),
  DATA_PEDIDO                 DATE,
  SITUACAO                    VARCHAR2(1),
  REENTREGA                   NUMBER(1),
  EXPEDIDO                    NUMBER(1) DEFAULT 0,
  DESPESA_ADICIONAL           NUMBER(15,2),
  VALOR_TOTAL                 NUMBER(15,2),
  -- The order's market: 'I' internal, 'E' export (none counts as internal).
  TIPO_MERCADO                VARCHAR2(1),
  OBSERVACAO_NOTA             VARCHAR2(4000),
  ID_INTEGRACAO_RAVEX         NUMBER(10),
  ID_ENTREGA_MONITORAMENTO    NUMBER(10),
  -- The route of the order at the route provider.
  ROTA_MONITORAMENTO_ID       VARCHAR2(60),
  -- The order's point of interest on that route.
  ROTA_MONITORAMENTO_POI      VARCHAR2(60),
  COBRAR_FRETE_VENDA          NUMBER(1),
  -- How the invoice's receivable is split: instalments every INTERVALO_PARCELAS days.
  QUANTIDADE_PARCELAS         NUMBER(2) DEFAULT 1,
  INTERVALO_PARCELAS          NUMBER(3) DEFAULT 30,
  -- Loading: the order's place on its load list, its dates, and the load list it
  -- came from when load lists were grouped.
  ORDEM_CARREGAMENTO          NUMBER(10),
  DATA_EMISSAO                DATE,
  DATA_CHEGADA                DATE,
  SEQUENCIAL_ROMANEIO_ANTERIOR NUMBER(10),
  SEQUENCIAL_TABELA_PRECO     NUMBER(10),
  DATA_ENTREGA                DATE,
  CODIGO_MODALIDADE_FRETE     NUMBER(1),
  SEQUENCIAL_REGIAO_VENDA     NUMBER(10),
  CODIGO_EQUIPE_VENDA         NUMBER(10),
  -- Who put the order into its load list, when, and its place in the loading.
  USUARIO_INCLUSAO_ROMANEIO   VARCHAR2(30),
  DATA_INCLUSAO_ROMANEIO      DATE,
  -- The order's billing date, and 'A' when it leaves from a warehouse.
  DATA_FATURAMENTO            DATE,
  LOCAL_EXPEDICAO             VARCHAR2(1),
  -- 1: the order was cancelled with its note to be generated again for reprinting.
  REIMPRIMIR_NOTA             NUMBER(1),
  -- Freight: to receive from the customer, to pay the carrier, whether it is charged on
  -- the sale and shared out, and the ICMS retained on the freight service.
  VALOR_FRETE                  NUMBER(15,4),
  VALOR_FRETE_PAGAR            NUMBER(15,4),
  RATEIO_FRETE                 NUMBER(1),
  FRETE_BASE_ICMS_RETENCAO     NUMBER(15,2),
  FRETE_ALIQUOTA_ICMS_RETENCAO NUMBER(7,4),
  FRETE_VALOR_ICMS_RETENCAO    NUMBER(15,2),
  FRETE_CFOP_RETENCAO          NUMBER(10),
  FRETE_VALOR_SERVICO_RETENCAO NUMBER(15,2),
  -- Order entry: open (0) or closed (1), who typed it, discounts, the customer's own
  -- reference, market, freight kind, section, store-network platform and sales team.
  FECHADO                     NUMBER(1) DEFAULT 0,
  -- 1: reopened after closing; the order must pass its validation again.
  REVALIDAR_PEDIDO            NUMBER(1) DEFAULT 0,
  USUARIO_DIGITACAO           VARCHAR2(30),
  DESCONTO_PROMOCIONAL        NUMBER(15,6),
  DESCONTO_CONCEDIDO          NUMBER(15,2),
  DESCONTO_DUPLICATA          NUMBER(15,2),
  DESCONTO_ESPECIAL           NUMBER(15,2),
  PEDIDO_CLIENTE              VARCHAR2(30),
  FORMA_PEDIDO                VARCHAR2(1),
  MERCADO                     VARCHAR2(1),
  DATA_CANCELAMENTO           DATE,
  TIPO_FRETE                  VARCHAR2(1),
  SEQUENCIAL_LOCAL_ENTREGA    NUMBER(10),
  ID_SECAO_COMERCIAL          NUMBER(10),
  PEDIDO_PLATAFORMA           NUMBER(1) DEFAULT 0,
  ID_EQUIPE_VENDA             NUMBER(10),
  -- Taxpayer lookup: 'N' failed, 'H' enabled, 'B' blocked, 'F' enabled by a user.
  SITUACAO_SINTEGRA           VARCHAR2(1),
  SEQUENCIAL_PORTO            NUMBER(10),
  CODIGO_CLIENTE_REMESSA      NUMBER(10),
  -- 'R': came from the re-invoicing of a returns bulletin.
  ORIGEM                      VARCHAR2(1),
  CONDICAO_DESCONTO_VALOR     NUMBER(15,2),
  CONDICAO_DESCONTO_ACRESCER  NUMBER(15,2),
  DATA_EMBARQUE               DATE,
  NUMERO_RESERVADO_NOTA       NUMBER(10),
  SERIE_RESERVADO_NOTA        VARCHAR2(3),
  NOTA_DEVOLUCAO              NUMBER(10),
  OBS_CONT                    VARCHAR2(4000),
  QUANTIDADE_PREVISTA         NUMBER(15,3),
  DISTRIBUICAO_REDE           NUMBER(1),
  COMISSAO                    NUMBER(7,4),
  SEQUENCIAL_COTA             NUMBER(10),
  SEQUENCIAL_REDESPACHO       NUMBER(10),
  PREFERENCIA_FATURAMENTO     VARCHAR2(1),
  CODIGO_NATUREZA_OPERACAO    NUMBER(10),
  CODIGO_NATUREZA_REMESSA     NUMBER(10),
  -- The six other observation texts (OBSERVACAO_NOTA is above).
  OBSERVACAO                  VARCHAR2(4000),
  OBSERVACAO_CORPO_NOTA       VARCHAR2(4000),
  OBSERVACAO_CERTIFICADO      VARCHAR2(4000),
  OBSERVACAO_FRETE            VARCHAR2(4000),
  OBSERVACAO_PEDIDO           VARCHAR2(4000),
  OBSERVACAO_NOTA_REMESSA     VARCHAR2(4000),
  -- Who approved, cancelled (and why), created and last changed it, and when.
  DATA_APROVACAO              DATE,
  USUARIO_APROVACAO           VARCHAR2(30),
  USUARIO_CANCELAMENTO        VARCHAR2(30),
  SEQUENCIAL_MOTIVO_CANCELAMENTO NUMBER(10),
  DATA_CRIACAO                DATE,
  USUARIO_CRIACAO             VARCHAR2(30),
  DATA_ALTERACAO              DATE,
  USUARIO_ALTERACAO           VARCHAR2(30),
  -- An order generated from a contract; card payment link; the network order it came
  -- from; the taxpayer state at expedition and at invoicing.
  ID_CONTRATO                 NUMBER(10),
  CARTAO_SITUACAO             VARCHAR2(1),
  ID_LINK                     VARCHAR2(60),
  URL_LINK                    VARCHAR2(200),
  ORDER_NUMBER_LINK           VARCHAR2(60),
  SEQUENCIAL_PEDIDO_ORIGEM    NUMBER(10),
  SITUACAO_SEFAZ_EXPEDICAO    VARCHAR2(1),
  SITUACAO_SEFAZ_FATURAMENTO  VARCHAR2(1),
  -- The Supplier Pay transaction that finances the order.
  SUPPLIER_CODIGO_TRANSACAO   VARCHAR2(60),
  -- The region's sales sector, copied on every save.
  SEQUENCIAL_SETOR_VENDA      NUMBER(10),
  -- 1 once the order went out in a print run.
  IMPRESSO                    NUMBER(1) DEFAULT 0,
  -- When the order's note was printed on its pre-printed form.
  DATA_IMPRESSAO_NOTA         DATE,
  CONSTRAINT PK_PEDIDO PRIMARY KEY (SEQUENCIAL_PEDIDO)
);
-- The workbench counts the orders of every load list of the period, tests a listed load
-- list's orders for returns and counts their marchants: the load-list index carries what
-- those reads take of an order, so the order rows are not read.
CREATE INDEX KORVA_VEN.IX_PEDIDO_ROMANEIO ON KORVA_VEN.PEDIDO (SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SITUACAO, REENTREGA, DESPESA_ADICIONAL, ID_ESPECIE_COBRANCA, SEQUENCIAL_CATEGORIA_PEDIDO);
CREATE INDEX KORVA_VEN.IX_PEDIDO_EMPRESA_EMISSAO ON KORVA_VEN.PEDIDO (CODIGO_EMPRESA, DATA_EMISSAO);
CREATE SEQUENCE KORVA_VEN.SQ_PEDIDO START WITH 1 INCREMENT BY 1;

CREATE TABLE KORVA_VEN.ITEM_PEDIDO (
  SEQUENCIAL_ITEM_PEDIDO NUMBER(10) NOT NULL,
  SEQUENCIAL_PEDIDO      NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO     NUMBER(10),
  QUANTIDADE             NUMBER(15,3),
  QUANTIDADE_FATURAR     NUMBER(15,3),
  -- The item's id at the route planner (Ravex).
  ID_INTEGRACAO_RAVEX    NUMBER(10),
  QUANTIDADE_EXPEDIDO    NUMBER(15,3),
  -- Shipped net and gross weight.
  QUANTIDADE_PESO        NUMBER(15,3),
  QUANTIDADE_PESO_BRUTO  NUMBER(15,3),
  PESO                   NUMBER(15,3),
  VALOR_UNITARIO         NUMBER(15,4),
  EXPEDIDO               NUMBER(1) DEFAULT 0,
  -- 'L' loaded by reader, 'B' without one.
  MODO_EMBARQUE          VARCHAR2(1),
  SEQ_CONTA_CORRENTE_ENTRADA NUMBER(10),
  -- 'A' active; 'B' shipped in bulk (checked by the expedition); 'U' sold in units,
  -- anything else by weight; the product lot shipped.
  SITUACAO               VARCHAR2(1) DEFAULT 'A',
  TIPO_QUANTIDADE        VARCHAR2(1),
  NUMERO_LOTE_PRODUTO    VARCHAR2(30),
  -- Closing the load list: the first ordered quantity, shipping without reader ('B'),
  -- missing items (CANCELADO 1, label "CANCELADO") and the lot number.
  QUANTIDADE_ORIGINAL    NUMBER(15,3),
  CANCELADO              NUMBER(1) DEFAULT 0,
  ROTULO                 VARCHAR2(30),
  -- 'U' units, 'P' weight, 'L' litres.
  TIPO_UNIDADE_MEDIDA    VARCHAR2(1),
  -- Discount percent on the unit price.
  DESCONTO               NUMBER(7,3),
  -- The average stock weight of a piece, when the stock knows one.
  PESO_MEDIO_ESTOQUE     NUMBER(15,3),
  -- Order entry: the table's reference and minimum prices and negotiated weight at save
  -- time, the surcharge, cost, minimum weight to ship, the product's weight per unit,
  -- the commission percent and the credit limit recorded with the item.
  VALOR_UNITARIO_TABELA  NUMBER(15,4),
  VALOR_UNITARIO_MINIMO  NUMBER(15,4),
  ACRESCIMO_FINANCEIRO   NUMBER(15,4),
  DATA_VALIDADE          DATE,
  PRECO_CUSTO            NUMBER(15,4),
  PESO_MINIMO_EXPEDICAO  NUMBER(15,3),
  PESO_MINIMO_NEGOCIADO  NUMBER(15,3),
  PESO_BRUTO             NUMBER(15,3),
  COMISSAO               NUMBER(7,3),
  LIMITE_CREDITO_CLIENTE NUMBER(15,2),
  -- Cuts: the quantity cut, given back, when, by whom and why; a discarded cut.
  QUANTIDADE_CORTE       NUMBER(15,3),
  QUANTIDADE_RESGATADA   NUMBER(15,3),
  DATA_CORTE             DATE,
  USUARIO_CORTE          VARCHAR2(30),
  JUSTIFICATIVA_CORTE    VARCHAR2(400),
  DATA_DESCARTE          DATE,
  USUARIO_DESCARTE       VARCHAR2(30),
  -- Invoiced as another product, unit, quantity and price.
  SEQUENCIAL_PRODUTO_FATURAMENTO NUMBER(10),
  UNIDADE_MEDIDA_FATURAMENTO     VARCHAR2(3),
  QUANTIDADE_FATURAMENTO         NUMBER(15,3),
  VALOR_UNITARIO_FATURAMENTO     NUMBER(15,4),
  -- Expedition criteria: day's production, contract check off, sales order, market.
  PERMITE_CARREGAR_PRODUCAO_DIA  NUMBER(1) DEFAULT 0,
  DESATIVAR_CONTRATO     NUMBER(1) DEFAULT 0,
  ID_ORDEM_VENDA         NUMBER(10),
  ID_DESTINO_ABATE       NUMBER(10),
  -- The customer's purchase-order line and product code; stock movement's auxiliary quantity.
  CODIGO_ITEM_PEDIDO_CLIENTE NUMBER(10),
  CODIGO_PRODUTO_CLIENTE VARCHAR2(60),
  QUANTIDADE_AUXILIAR    NUMBER(15,3),
  OBSERVACAO             VARCHAR2(4000),
  NUMERO_DRAWNBACK       VARCHAR2(30),
  -- The FIFO campaign the item sells under; its own price table (empty: the order's).
  ID_CAMPANHA_FIFO       NUMBER(10),
  SEQUENCIAL_TABELA_PRECO NUMBER(10),
  -- A goods return: the quantity given back, its reason and its return type.
  QUANTIDADE_DEVOLVIDA    NUMBER(15,3),
  CODIGO_MOTIVO_DEVOLUCAO NUMBER(10),
  TIPO_DEVOLUCAO          VARCHAR2(1),
  -- Agricultural inputs: the crop the item is bought for (KORVA_AGR.CULTURA), which
  -- chooses its prescriptions.
  ID_CULTURA              NUMBER(10),
  -- The discount of the customer's commercial agreement on the item, in percent.
  DESCONTO_CONTRATUAL     NUMBER(7,2),
  CONSTRAINT PK_ITEM_PEDIDO PRIMARY KEY (SEQUENCIAL_ITEM_PEDIDO)
);
-- With the quantity, "does the order have something to invoice" is read from the index.
CREATE INDEX KORVA_VEN.IX_ITEM_PEDIDO_PEDIDO ON KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_PEDIDO, QUANTIDADE_FATURAR);
CREATE SEQUENCE KORVA_VEN.SQ_ITEM_PEDIDO START WITH 1 INCREMENT BY 1;

CREATE TABLE KORVA_VEN.ITEM_PEDIDO_LOTE (
  ID_ITEM_PEDIDO_LOTE    NUMBER(10) NOT NULL,
  SEQUENCIAL_ITEM_PEDIDO NUMBER(10) NOT NULL,
  PESO                   NUMBER(15,3),
  DISTRIBUIDO            NUMBER(1) DEFAULT 0,
  SEQUENCIAL_PRODUTO     NUMBER(10),
  -- One box read from the scales' weight file.
  ID_LOTE                VARCHAR2(60),
  NUMERO_CAIXA           VARCHAR2(30),
  DATA_PRODUCAO          DATE,
  QUANTIDADE             NUMBER(15,3),
  DATA_MOVIMENTACAO      DATE,
  PESO_EMBALAGEM         NUMBER(15,3),
  ID_ITEM_SAIDA_PRODUTO  NUMBER(10),
  -- Stock keys of the box (validity lot, shelf, warehouse), the current account that
  -- took it, its return, the reception item it came back through, a cancelled current
  -- account; released for loading (1) and who created the row.
  ID_LOTE_VALIDADE          NUMBER(10),
  ID_ITEM_PRATELEIRA        NUMBER(10),
  CODIGO_ALMOXARIFADO       NUMBER(10),
  SEQUENCIAL_CONTA_CORRENTE NUMBER(10),
  DATA_DEVOLUCAO            DATE,
  ID_ITEM_RECEPCAO_PRODUTO  NUMBER(10),
  CONTA_CORRENTE_CANCELADA  NUMBER(10),
  LIBERADO                  NUMBER(1),
  USUARIO_CRIACAO           VARCHAR2(30),
  CONSTRAINT PK_ITEM_PEDIDO_LOTE PRIMARY KEY (ID_ITEM_PEDIDO_LOTE)
);
CREATE INDEX KORVA_VEN.IX_ITEM_PEDIDO_LOTE_ITEM ON KORVA_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO);
-- Freeing the boxes an invoice item took (removing the item, cancelling or undoing the invoicing).
CREATE INDEX KORVA_VEN.IX_ITEM_PEDIDO_LOTE_SAIDA ON KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_SAIDA_PRODUTO);

-- The scales' weight files whose boxes went into an order's lots: the file is written
-- with the lots, so importing it again (twice, or after an import cut short) adds nothing.
CREATE TABLE KORVA_VEN.ARQUIVO_PESO_IMPORTADO (
  SEQUENCIAL_PEDIDO      NUMBER(10) NOT NULL,
  NOME_ARQUIVO           VARCHAR2(60) NOT NULL,
  DATA_IMPORTACAO        DATE,
  CONSTRAINT PK_ARQUIVO_PESO_IMPORTADO PRIMARY KEY (SEQUENCIAL_PEDIDO, NOME_ARQUIVO)
);

-- The products of an outgoing invoice, hand-made or made by the invoice run: QUANTIDADE is
-- the count (pieces, boxes), PESO the kilos; TIPO_UNIDADE_MEDIDA 'U' values the item by the
-- count, 'P' by the kilos: ROUND(DECODE(TIPO_UNIDADE_MEDIDA,'U',QUANTIDADE,PESO) *
-- VALOR_UNITARIO * (1 - NVL(DESCONTO,0) / 100), 2), what every reader adds up.
CREATE TABLE KORVA_VEN.ITEM_SAIDA_PRODUTO (
  ID_ITEM_SAIDA_PRODUTO         NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_SAIDA         NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO            NUMBER(10),
  QUANTIDADE                    NUMBER(15,3),
  VALOR_UNITARIO                NUMBER(15,4),
  VALOR_UNITARIO_PAUTA          NUMBER(15,4),
  TIPO_UNIDADE_MEDIDA           VARCHAR2(1),
  DESCONTO                      NUMBER(7,3),
  PESO                          NUMBER(15,3),
  CODIGO_SITUACAO_TRIBUTARIA    VARCHAR2(3),
  CODIGO_NATUREZA_OPERACAO      NUMBER(10),
  SEQUENCIAL_CONTA_CORRENTE     NUMBER(10),
  -- The item's own unit and its taxes as the NF-e states them (situations with the origin digit first).
  CODIGO_UNIDADE_MEDIDA         VARCHAR2(6),
  MODALIDADE_ICMS               NUMBER(1),
  BASE_CALCULO_ICMS             NUMBER(15,2),
  ALIQUOTA_ICMS_NFE             NUMBER(7,2),
  VALOR_ICMS_NFE                NUMBER(15,2),
  ALIQUOTA_REDUCAO              NUMBER(7,2),
  MODALIDADE_ICMS_ST            NUMBER(1),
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
  -- The item's share of the note's freight and its discount in money (its own percentage
  -- and its share of the note's discounts), which its NF-e item states.
  VALOR_FRETE                   NUMBER(15,2),
  VALOR_DESCONTO                NUMBER(15,2),
  CONSTRAINT PK_ITEM_SAIDA_PRODUTO PRIMARY KEY (ID_ITEM_SAIDA_PRODUTO)
);

-- The lots an invoiced item was shipped in, each with its weight.
CREATE TABLE KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE (
  ID_ITEM_SAIDA_PRODUTO_LOTE NUMBER(10) NOT NULL,
  ID_ITEM_SAIDA_PRODUTO      NUMBER(10) NOT NULL,
  PESO                       NUMBER(15,3),
  -- The weighed box: its batch, number and production day, as the note's item form keeps them.
  ID_LOTE                    NUMBER(10),
  NUMERO_CAIXA               NUMBER(10),
  DATA_PRODUCAO              DATE,
  CONSTRAINT PK_ITEM_SAIDA_PRODUTO_LOTE PRIMARY KEY (ID_ITEM_SAIDA_PRODUTO_LOTE)
);
CREATE INDEX KORVA_VEN.IX_ITEM_SAIDA_PRODUTO_LOTE ON KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO);
CREATE INDEX KORVA_VEN.IX_ITEM_SAIDA_PRODUTO_NOTA ON KORVA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_NOTA_SAIDA);
-- A note's items in the order they were entered (as the index above gives them) with the
-- values its tax totals sum: every printed note sums them five times (KORVA_FIS.BASE_ICMS ...
-- KORVA_FIS.VALOR_IPI), from this index alone.
CREATE INDEX KORVA_VEN.IX_ITEM_SAIDA_PRODUTO_IMPOSTOS ON KORVA_VEN.ITEM_SAIDA_PRODUTO
  (SEQUENCIAL_NOTA_SAIDA, ID_ITEM_SAIDA_PRODUTO, BASE_CALCULO_ICMS, VALOR_ICMS_NFE, BASE_CALCULO_ICMS_ST, VALOR_ICMS_ST,
   VALOR_IPI_NFE);

-- One row per delivery attempt of a re-delivered order.
CREATE TABLE KORVA_VEN.CONTROLE_PEDIDO_ENTREGAS (
  ID_CONTROLE_PEDIDO_ENTREGAS   NUMBER(10) NOT NULL,
  SEQUENCIAL_PEDIDO             NUMBER(10) NOT NULL,
  SEQUENCIAL_ROMANEIO_REENTREGA NUMBER(10),
  SITUACAO                      VARCHAR2(1),
  -- The return bulletin that sent the order out again.
  ID_BOLETIM_OCORRENCIA_DEV     NUMBER(10),
  CONSTRAINT PK_CONTROLE_PEDIDO_ENTREGAS PRIMARY KEY (ID_CONTROLE_PEDIDO_ENTREGAS)
);
CREATE INDEX KORVA_VEN.IX_CONTROLE_PEDIDO_ENTREGAS ON KORVA_VEN.CONTROLE_PEDIDO_ENTREGAS (SEQUENCIAL_PEDIDO);

-- One row per load list and order at the transport-management service: the order's and
-- the load's protocols there (a row whose load protocol is a cancelled load's is history),
-- the NF-e XML's token, INTEGRADO 1 once the NF-e is tied to the load, the CT-e the service
-- issued with its XML and PDF, and the last error of that CT-e's import.
CREATE TABLE KORVA_VEN.ITEM_MULTICTE (
  ID_ITEM_MULTICTE    NUMBER(10) NOT NULL,
  SEQUENCIAL_ROMANEIO NUMBER(10) NOT NULL,
  SEQUENCIAL_PEDIDO   NUMBER(10),
  INTEGRADO           NUMBER(1) DEFAULT 0,
  PROTOCOLO_INTEGRACAO       NUMBER(10),
  PROTOCOLO_INTEGRACAO_CARGA NUMBER(10),
  TOKEN_NF            VARCHAR2(100),
  CTE_NUMERO          NUMBER(10),
  CTE_SERIE           NUMBER(5),
  CTE_CHAVE_ACESSO    VARCHAR2(44),
  CTE_DATA_EMISSAO    DATE,
  CTE_SITUACAO        VARCHAR2(1),
  CTE_XML             CLOB,
  CTE_PDF             BLOB,
  CTE_LOG_ERROS       VARCHAR2(4000),
  CTE_FINALIZADO      NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_ITEM_MULTICTE PRIMARY KEY (ID_ITEM_MULTICTE)
);
CREATE INDEX KORVA_VEN.IX_ITEM_MULTICTE_ROMANEIO ON KORVA_VEN.ITEM_MULTICTE (SEQUENCIAL_ROMANEIO);
CREATE INDEX KORVA_VEN.IX_ITEM_MULTICTE_PROTOCOLO ON KORVA_VEN.ITEM_MULTICTE (PROTOCOLO_INTEGRACAO);
CREATE SEQUENCE KORVA_VEN.SQ_ITEM_MULTICTE START WITH 1 INCREMENT BY 1;

-- A complementary freight CT-e the transport-management service issued: its protocol there,
-- the CT-e with its XML and PDF, and the last error of its import.
CREATE TABLE KORVA_VEN.MULTICTE_COMPLEMENTAR (
  ID_MULTICTE_COMPLEMENTAR NUMBER(10) NOT NULL,
  PROTOCOLO_INTEGRACAO     NUMBER(10),
  CTE_NUMERO               NUMBER(10),
  CTE_SERIE                NUMBER(5),
  CTE_CHAVE_ACESSO         VARCHAR2(44),
  CTE_DATA_EMISSAO         DATE,
  CTE_SITUACAO             VARCHAR2(1),
  CTE_XML                  CLOB,
  CTE_PDF                  BLOB,
  CTE_LOG_ERROS            VARCHAR2(4000),
  CTE_FINALIZADO           NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_MULTICTE_COMPLEMENTAR PRIMARY KEY (ID_MULTICTE_COMPLEMENTAR)
);
CREATE INDEX KORVA_VEN.IX_MULTICTE_COMP_PROTOCOLO ON KORVA_VEN.MULTICTE_COMPLEMENTAR (PROTOCOLO_INTEGRACAO);
CREATE SEQUENCE KORVA_VEN.SQ_MULTICTE_COMPLEMENTAR START WITH 1 INCREMENT BY 1;

-- A load list as a load at the transport-management service: its protocol and situation
-- there (a SituacaoCarga name), its MDF-e with the PDF, and its cancellation (E in
-- progress, C cancelled: the row is history and the next send starts a new one, R refused).
CREATE TABLE KORVA_VEN.ROMANEIO_MULTICTE (
  ID_ROMANEIO_MULTICTE         NUMBER(10) NOT NULL,
  SEQUENCIAL_ROMANEIO          NUMBER(10) NOT NULL,
  PROTOCOLO_INTEGRACAO         NUMBER(10),
  SITUACAO_CARGA_MULTICTE      VARCHAR2(40),
  MDFE_NUMERO                  NUMBER(10),
  MDFE_SERIE                   NUMBER(5),
  MDFE_CHAVE_ACESSO            VARCHAR2(44),
  MDFE_DATA_EMISSAO            DATE,
  MDFE_SITUACAO                VARCHAR2(1),
  MDFE_PDF                     BLOB,
  DATA_CANCELAMENTO            DATE,
  MOTIVO_CANCELAMENTO          VARCHAR2(4000),
  MOTIVO_REJEICAO_CANCELAMENTO VARCHAR2(4000),
  SITUACAO_CANCELAMENTO        VARCHAR2(1),
  USUARIO_CANCELAMENTO         VARCHAR2(100),
  CONSTRAINT PK_ROMANEIO_MULTICTE PRIMARY KEY (ID_ROMANEIO_MULTICTE)
);
CREATE INDEX KORVA_VEN.IX_ROMANEIO_MULTICTE_ROMANEIO ON KORVA_VEN.ROMANEIO_MULTICTE (SEQUENCIAL_ROMANEIO);
CREATE SEQUENCE KORVA_VEN.SQ_ROMANEIO_MULTICTE START WITH 1 INCREMENT BY 1;

-- The transport operation types a load list can have, with the code the
-- transport-management service knows each by.
CREATE TABLE KORVA_VEN.TIPO_OPERACAO_TRANSP (
  ID_TIPO_OPERACAO_TRANSP    NUMBER(10) NOT NULL,
  DESCRICAO                  VARCHAR2(100),
  CODIGO_INTEGRACAO_MULTICTE VARCHAR2(50),
  CONSTRAINT PK_TIPO_OPERACAO_TRANSP PRIMARY KEY (ID_TIPO_OPERACAO_TRANSP)
);

-- How a sales product is kept cold ("RESFRIADO", "CONGELADO"), which gives a load's cargo type.
-- The CFOP of a freight between two states, as the freight-bill editor proposes it.
CREATE TABLE KORVA_VEN.NATUREZA_OPERACAO_FRETE (
  ID_NATUREZA_OPERACAO_FRETE NUMBER(10) NOT NULL,
  UF_REMETENTE               VARCHAR2(2),
  UF_DESTINATARIO            VARCHAR2(2),
  CODIGO_NATUREZA_OPERACAO   NUMBER(10),
  CONSTRAINT PK_NATUREZA_OPERACAO_FRETE PRIMARY KEY (ID_NATUREZA_OPERACAO_FRETE)
);

CREATE TABLE KORVA_VEN.TIPO_CONSERVACAO (
  ID_TIPO_CONSERVACAO NUMBER(10) NOT NULL,
  DESCRICAO           VARCHAR2(60),
  CONSTRAINT PK_TIPO_CONSERVACAO PRIMARY KEY (ID_TIPO_CONSERVACAO)
);

-- An entity's e-mail addresses by kind ('FI' financial, 'FA' invoicing, 'CO' commercial,
-- 'EX' export, 'PE' personal, also an address without a kind, 'CP' purchasing).
CREATE TABLE KORVA_VEN.ENTIDADE_EMAIL (
  ID_ENTIDADE_EMAIL NUMBER(10) NOT NULL,
  ID_ENTIDADE       NUMBER(10) NOT NULL,
  TIPO_MAIL         VARCHAR2(2),
  EMAIL             VARCHAR2(200),
  ID_CLIENTE_MAIL   NUMBER(10),
  CONSTRAINT PK_ENTIDADE_EMAIL PRIMARY KEY (ID_ENTIDADE_EMAIL),
  CONSTRAINT FK_ENTIDADE_EMAIL FOREIGN KEY (ID_ENTIDADE)
    REFERENCES KORVA_VEN.ENTIDADE (ID_ENTIDADE)
);
CREATE SEQUENCE KORVA_VEN.SQ_ENTIDADE_EMAIL START WITH 1 INCREMENT BY 1;

-- What an order item exported, per export-warehouse lot.
CREATE TABLE KORVA_VEN.ITEM_PEDIDO_EXPORTACAO (
  ID_ITEM_PEDIDO_EXPORTACAO NUMBER(10) NOT NULL,
  SEQUENCIAL_ITEM_PEDIDO    NUMBER(10) NOT NULL,
  QUANTIDADE_EXPORTADA      NUMBER(15,3),
  CODIGO_MATERIAL           NUMBER(10),
  NUMERO_RE                 VARCHAR2(30),
  SEQUENCIAL_NOTA_SAIDA     NUMBER(10),
  -- The incoming note (indirect export) whose goods the item exports.
  SEQUENCIAL_NOTA_ENTRADA   NUMBER(10),
  CONSTRAINT PK_ITEM_PEDIDO_EXPORTACAO PRIMARY KEY (ID_ITEM_PEDIDO_EXPORTACAO)
);
CREATE INDEX KORVA_VEN.IX_ITEM_PEDIDO_EXPORTACAO ON KORVA_VEN.ITEM_PEDIDO_EXPORTACAO (SEQUENCIAL_ITEM_PEDIDO);
CREATE SEQUENCE KORVA_VEN.SQ_ITEM_PEDIDO_EXPORTACAO START WITH 1 INCREMENT BY 1;

-- Containers of an export order; FATURAMENTO_ANTECIPADO 1: invoiced in advance.
CREATE TABLE KORVA_VEN.CONTAINER (
  ID_CONTAINER                NUMBER(10) NOT NULL,
  SEQUENCIAL_PEDIDO           NUMBER(10),
  NUMERO_CONTAINER            VARCHAR2(30),
  FATURAMENTO_ANTECIPADO      NUMBER(1) DEFAULT 0,
  -- The freight typed for the container.
  VALOR_FRETE                 NUMBER(15,4),
  -- The value the container's cover (insurance) takes, told on its invoice.
  VALOR_COBERTURA             NUMBER(15,2),
  -- The commercial invoice the container ships under, and the exchange rate of its currency
  -- the export block of the forms prints.
  ID_INVOICE                  NUMBER(10),
  VALOR_TAXA_CAMBIO           NUMBER(15,6),
  CONSTRAINT PK_CONTAINER PRIMARY KEY (ID_CONTAINER)
);
CREATE INDEX KORVA_VEN.IX_CONTAINER_PEDIDO ON KORVA_VEN.CONTAINER (SEQUENCIAL_PEDIDO);

-- The products a container carries.
CREATE TABLE KORVA_VEN.CONTAINER_PRODUTO (
  ID_CONTAINER_PRODUTO NUMBER(10) NOT NULL,
  ID_CONTAINER         NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO   NUMBER(10),
  QUANTIDADE           NUMBER(15,3),
  PESO                 NUMBER(15,3),
  CONSTRAINT PK_CONTAINER_PRODUTO PRIMARY KEY (ID_CONTAINER_PRODUTO)
);
CREATE INDEX KORVA_VEN.IX_CONTAINER_PRODUTO ON KORVA_VEN.CONTAINER_PRODUTO (ID_CONTAINER);

-- The billing types of the invoices and the printer port each prints on (a port name of the
-- workstation's print settings, never a path).
CREATE TABLE KORVA_VEN.TIPO_FATURAMENTO (
  ID_TIPO_FATURAMENTO NUMBER(10) NOT NULL,
  DESCRICAO           VARCHAR2(60),
  PORTA_IMPRESSORA    VARCHAR2(30),
  CONSTRAINT PK_TIPO_FATURAMENTO PRIMARY KEY (ID_TIPO_FATURAMENTO)
);

-- The notes received for indirect export whose goods a container carries: their key and
-- the situation of their entry ('F' finished), and the export register.
CREATE TABLE KORVA_VEN.CONTAINER_NOTA_RECEBIDA (
  ID_CONTAINER_NOTA_RECEBIDA NUMBER(10) NOT NULL,
  ID_CONTAINER               NUMBER(10) NOT NULL,
  CHAVE_ACESSO               VARCHAR2(44) NOT NULL,
  SITUACAO                   VARCHAR2(1),
  NUMERO_RE                  VARCHAR2(20),
  CONSTRAINT PK_CONTAINER_NOTA_RECEBIDA PRIMARY KEY (ID_CONTAINER_NOTA_RECEBIDA),
  CONSTRAINT FK_CONTAINER_NOTA_RECEBIDA FOREIGN KEY (ID_CONTAINER) REFERENCES KORVA_VEN.CONTAINER (ID_CONTAINER)
);
CREATE INDEX KORVA_VEN.IX_CONTAINER_NOTA_RECEBIDA ON KORVA_VEN.CONTAINER_NOTA_RECEBIDA (ID_CONTAINER);

-- Payment conditions; the code is what users type.
CREATE TABLE KORVA_VEN.CONDICAO_PAGAMENTO (
  SEQUENCIAL_CONDICAO_PAGAMENTO NUMBER(10) NOT NULL,
  CODIGO_CONDICAO_PAGAMENTO     VARCHAR2(10),
  DESCRICAO                     VARCHAR2(100),
  -- 0 cash, 1 instalments, 2 other.
  TIPO_CONDICAO NUMBER(1),
  CONSTRAINT PK_CONDICAO_PAGAMENTO PRIMARY KEY (SEQUENCIAL_CONDICAO_PAGAMENTO)
);
CREATE INDEX KORVA_VEN.IX_CONDICAO_PAGAMENTO_CODIGO ON KORVA_VEN.CONDICAO_PAGAMENTO (CODIGO_CONDICAO_PAGAMENTO);

-- Composed products: each child counts QUANTIDADE per piece of the parent.
CREATE TABLE KORVA_VEN.COMPOSICAO (
  SEQUENCIAL_PRODUTO       NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO_FILHO NUMBER(10) NOT NULL,
  QUANTIDADE               NUMBER(15,3),
  ROMANEIO_COMPOSICAO      NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_COMPOSICAO PRIMARY KEY (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO)
);

-- A marchant order's goods shared among the marchant's clients: one header per client
-- and order, with the condition (and species) of that client's note, and its items.
CREATE TABLE KORVA_VEN.DISTRIBUICAO_MARCHANT (
  ID_DISTRIBUICAO_MARCHANT      NUMBER(10) NOT NULL,
  CODIGO_CLIENTE                NUMBER(10),
  SEQUENCIAL_PEDIDO             NUMBER(10) NOT NULL,
  SEQUENCIAL_CONDICAO_PAGAMENTO NUMBER(10),
  ID_ESPECIE_COBRANCA           NUMBER(10),
  CONSTRAINT PK_DISTRIBUICAO_MARCHANT PRIMARY KEY (ID_DISTRIBUICAO_MARCHANT)
);
CREATE INDEX KORVA_VEN.IX_DISTRIBUICAO_MARCHANT_PED ON KORVA_VEN.DISTRIBUICAO_MARCHANT (SEQUENCIAL_PEDIDO);
CREATE SEQUENCE KORVA_VEN.SQ_DISTRIBUICAO_MARCHANT START WITH 1 INCREMENT BY 1;

CREATE TABLE KORVA_VEN.DISTRIBUICAO_MARCHANT_ITEM (
  ID_DISTRIBUICAO_MARCHANT_ITEM NUMBER(10) NOT NULL,
  ID_DISTRIBUICAO_MARCHANT      NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO            NUMBER(10),
  QUANTIDADE                    NUMBER(15,3),
  VALOR_UNITARIO                NUMBER(15,4),
  -- The weight that goes to the client (distribution by weight only).
  PESO_MARCHANT                 NUMBER(15,3),
  CONSTRAINT PK_DISTRIBUICAO_MARCHANT_ITEM PRIMARY KEY (ID_DISTRIBUICAO_MARCHANT_ITEM)
);
CREATE INDEX KORVA_VEN.IX_DISTRIBUICAO_MARCHANT_ITEM ON KORVA_VEN.DISTRIBUICAO_MARCHANT_ITEM (ID_DISTRIBUICAO_MARCHANT);
CREATE SEQUENCE KORVA_VEN.SQ_DISTRIBUICAO_MARCHANT_ITEM START WITH 1 INCREMENT BY 1;

-- Per-customer order-export definitions: COMANDO names the exported procedure.
CREATE TABLE KORVA_VEN.ARQUIVO_FATURAMENTO (
  ID_ARQUIVO_FATURAMENTO NUMBER(10) NOT NULL,
  DESCRICAO              VARCHAR2(100),
  COMANDO                VARCHAR2(100),
  CONSTRAINT PK_ARQUIVO_FATURAMENTO PRIMARY KEY (ID_ARQUIVO_FATURAMENTO)
);

-- The export files made per order, and whether they were sent (SITUACAO_ENVIO 1).
CREATE TABLE KORVA_VEN.ENVIO_ARQUIVO_FATURAMENTO (
  ID_ENVIO_ARQUIVO_FATURAMENTO NUMBER(10) NOT NULL,
  SEQUENCIAL_PEDIDO            NUMBER(10) NOT NULL,
  NOME_ARQUIVO                 VARCHAR2(260),
  SITUACAO_ENVIO               NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_ENVIO_ARQUIVO_FATURAMENTO PRIMARY KEY (ID_ENVIO_ARQUIVO_FATURAMENTO)
);
CREATE INDEX KORVA_VEN.IX_ENVIO_ARQUIVO_FAT_PEDIDO ON KORVA_VEN.ENVIO_ARQUIVO_FATURAMENTO (SEQUENCIAL_PEDIDO);

-- The product stock account's movements (an order item's entry among them).
CREATE TABLE KORVA_VEN.CONTA_CORRENTE_PRODUTO (
  SEQUENCIAL_CONTA_CORRENTE NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO        NUMBER(10),
  -- The movement's kind ('R' a reclassification), 'E' entry or 'S' exit, its quantity and
  -- weight, the warehouse, and the boning weighing and production table it came from.
  TIPO_CLASSIFICACAO        VARCHAR2(1),
  OPERACAO                  VARCHAR2(1),
  QUANTIDADE                NUMBER(15,3),
  PESO                      NUMBER(15,3),
  CODIGO_ALMOXARIFADO       NUMBER(10),
  ID_PESAGEM_DESOSSA        NUMBER(10),
  ID_TABELA_PCP             NUMBER(10),
  -- The number of the outgoing note that took the stock out, once it printed.
  DOCUMENTO                 VARCHAR2(20),
  CONSTRAINT PK_CONTA_CORRENTE_PRODUTO PRIMARY KEY (SEQUENCIAL_CONTA_CORRENTE)
);

-- The ICMS group items of products: by group, order category and destination region.
CREATE TABLE KORVA_VEN.ITEM_GRUPO_ICMS (
  ID_ITEM_GRUPO_ICMS          NUMBER(10) NOT NULL,
  SEQUENCIAL_GRUPO_ICMS       NUMBER(10) NOT NULL,
  SEQUENCIAL_CATEGORIA_PEDIDO NUMBER(10),
  DESTINO                     NUMBER(10),
  CODIGO_SITUACAO_TRIBUTARIA  VARCHAR2(3),
  CALCULA_ICMSST_RETIDO_ANT   NUMBER(1) DEFAULT 0,
  CODIGO_NATUREZA_OPERACAO    NUMBER(10),
  -- The remark the invoices of the group, category and region carry.
  OBSERVACAO                  VARCHAR2(500),
  -- The discount (percent) a customer with a valid SUFRAMA registration gets.
  DESCONTO_SUFRAMA            NUMBER(7,4),
  -- The ICMS rate (%) of the group for the category and destination.
  ALIQUOTA                    NUMBER(7,4),
  -- The reduction (%) of the ICMS base.
  REDUCAO                     NUMBER(7,4),
  -- 1: the remark holds only for customers under the special ICMS regime of decree 49.113.
  REGIME_RICMS_DECRETO_49113  NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_ITEM_GRUPO_ICMS PRIMARY KEY (ID_ITEM_GRUPO_ICMS)
);

-- A vehicle's usual crew, offered when the vehicle is typed on a load list.
CREATE TABLE KORVA_VEN.PARAMETRO_EQUIPAMENTO (
  CODIGO_EQUIPAMENTO NUMBER(10) NOT NULL,
  CODIGO_MOTORISTA   NUMBER(10),
  CODIGO_ENTREGADOR  NUMBER(10),
  CONSTRAINT PK_PARAMETRO_EQUIPAMENTO PRIMARY KEY (CODIGO_EQUIPAMENTO)
);

-- The entities as the searches list them.
CREATE VIEW KORVA_VEN.V_ENTIDADE AS
SELECT E.ID_ENTIDADE, E.NOME, E.FANTASIA, E.ATIVA, E.CODIGO_ENTIDADE, E.TIPO_ENTIDADE FROM KORVA_VEN.ENTIDADE E;

-- The rural properties as the sales and purchase screens look them up: their owner's
-- entity, the customer they were registered for, the state registration and the postal code.
CREATE VIEW KORVA_VEN.V_PROPRIEDADE_RURAL AS
SELECT R.ID_PROPRIEDADE_RURAL, R.ID_ENTIDADE, R.CODIGO_CLIENTE, R.INSCRICAO_ESTADUAL, R.NOME, R.NOME DESCRICAO,
       R.ENDERECO, R.NUMERO, R.CEP, R.CIDADE, R.UF
  FROM KORVA_AGR.PROPRIEDADE_RURAL R;

-- The order's expedition derived from its items: how many it has, how many are
-- expedited, and EXPEDIDO 1 when it has items and all of them are.
CREATE VIEW KORVA_VEN.V_PEDIDO_EXPEDICAO AS
SELECT X.SEQUENCIAL_PEDIDO, X.QUANTIA_ITENS, X.COUNT_EXPEDIDO,
       CASE WHEN X.QUANTIA_ITENS > 0 AND X.QUANTIA_ITENS = X.COUNT_EXPEDIDO THEN 1 ELSE 0 END EXPEDIDO
  FROM (SELECT P.SEQUENCIAL_PEDIDO,
               (SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO I
                 WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) QUANTIA_ITENS,
               (SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO I
                 WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND I.EXPEDIDO = 1) COUNT_EXPEDIDO
          FROM KORVA_VEN.PEDIDO P) X;

CREATE SEQUENCE KORVA_VEN.SQ_ITEM_PEDIDO_LOTE START WITH 1 INCREMENT BY 1;

-- National sanitary certificates (CSN) of a load list.
CREATE TABLE KORVA_VEN.ROMANEIO_CERTIFICADO (
  ID_ROMANEIO_CERTIFICADO        NUMBER(10) NOT NULL,
  SEQUENCIAL_ROMANEIO            NUMBER(10),
  CERTIFICADO_SANITARIO_NACIONAL VARCHAR2(30),
  CONSTRAINT PK_ROMANEIO_CERTIFICADO PRIMARY KEY (ID_ROMANEIO_CERTIFICADO)
);
CREATE INDEX KORVA_VEN.IX_ROMANEIO_CERTIFICADO ON KORVA_VEN.ROMANEIO_CERTIFICADO (SEQUENCIAL_ROMANEIO);
CREATE SEQUENCE KORVA_VEN.SQ_ROMANEIO_CERTIFICADO START WITH 1 INCREMENT BY 1;

-- A customer's credit as last refreshed by KORVA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE.
CREATE TABLE KORVA_VEN.HISTORICO_LIMITE_CREDITO_RPL (
  ID_HISTORICO_LIMITE_CREDITO NUMBER(10) NOT NULL,
  CODIGO_CLIENTE              NUMBER(10),
  DATA_ATUALIZACAO            DATE,
  VALOR_CREDITO_TOTAL         NUMBER(15,2),
  VALOR_DEBITO_FINANCEIRO     NUMBER(15,2),
  VALOR_DEBITO_PEDIDOS        NUMBER(15,2),
  VALOR_DEBITO_TOTAL          NUMBER(15,2),
  VALOR_DISPONIVEL            NUMBER(15,2),
  OBSERVACAO_ATUALIZACAO      VARCHAR2(200),
  SITUACAO_ATUALIZACAO        NUMBER(1),
  CONSTRAINT PK_HISTORICO_LIMITE_CREDITO PRIMARY KEY (ID_HISTORICO_LIMITE_CREDITO)
);
CREATE INDEX KORVA_VEN.IX_HIST_LIMITE_CLIENTE ON KORVA_VEN.HISTORICO_LIMITE_CREDITO_RPL (CODIGO_CLIENTE);
CREATE SEQUENCE KORVA_VEN.SQ_HISTORICO_LIMITE_CREDITO START WITH 1 INCREMENT BY 1;

-- The card payments of an order at the acquirer's checkout, as its client records them:
-- OPERACAO 'F' the pre-authorisation read back; STATUS 1 pending, 2 paid, 3 denied,
-- 4 expired, 5 cancelled, 6 not finished, 7 authorised, other chargeback.
CREATE TABLE KORVA_VEN.HISTORICO_TRANSACAO_CARTAO (
  ID_HISTORICO_TRANSACAO_CARTAO NUMBER(10) NOT NULL,
  SEQUENCIAL_PEDIDO             NUMBER(10) NOT NULL,
  OPERACAO                      VARCHAR2(1),
  DATA                          DATE,
  STATUS                        NUMBER(2),
  VALOR                         NUMBER(15,2),
  VIGENCIA_AUTORIZACAO          DATE,
  -- The card's brand and the acquirer's authorisation code, as the checkout answered them.
  BANDEIRA                      VARCHAR2(30),
  CODIGO_AUTORIZACAO            VARCHAR2(30),
  -- When the step happened at the acquirer, the link's address, the acquirer's reason code.
  DATA_EVENTO                   DATE,
  LINK_PREAUTORIZACAO           VARCHAR2(500),
  MOTIVO                        VARCHAR2(10),
  CONSTRAINT PK_HISTORICO_TRANSACAO_CARTAO PRIMARY KEY (ID_HISTORICO_TRANSACAO_CARTAO)
);
CREATE INDEX KORVA_VEN.IX_HIST_TRANSACAO_CARTAO_PED ON KORVA_VEN.HISTORICO_TRANSACAO_CARTAO (SEQUENCIAL_PEDIDO);
CREATE SEQUENCE KORVA_VEN.SQ_HISTORICO_TRANSACAO_CARTAO START WITH 1 INCREMENT BY 1;

-- The acquirer's reason codes of a card authorisation and what they mean.
CREATE TABLE KORVA_VEN.MOTIVO_AUTORIZACAO_PAGAMENTO (
  CODIGO_RESPOSTA VARCHAR2(10) NOT NULL,
  SIGNIFICADO     VARCHAR2(500),
  CONSTRAINT PK_MOTIVO_AUTORIZACAO_PGTO PRIMARY KEY (CODIGO_RESPOSTA)
);

-- Masks of the export documents per company.
CREATE TABLE KORVA_VEN.PARAMETRO_EXPORTACAO (
  CODIGO_EMPRESA                NUMBER(10) NOT NULL,
  MASCARA_CERTIFICADO_SANITARIO VARCHAR2(30),
  MASCARA_NUMERO_CONTAINER      VARCHAR2(30),
  CONSTRAINT PK_PARAMETRO_EXPORTACAO PRIMARY KEY (CODIGO_EMPRESA)
);

-- Packaging of the products: the weight one unit adds to the gross weight.
CREATE TABLE KORVA_VEN.EMBALAGEM (
  ID_EMBALAGEM NUMBER(10) NOT NULL,
  DESCRICAO    VARCHAR2(100),
  PESO         NUMBER(15,3),
  -- How many units one package holds (the load certificates count the packages).
  QUANTIDADE   NUMBER(10),
  CONSTRAINT PK_EMBALAGEM PRIMARY KEY (ID_EMBALAGEM)
);

-- A product's EAN codes per company; pattern 'UI' marks an internal code, not a GTIN.
CREATE TABLE KORVA_VEN.PRODUTO_EAN (
  ID_PRODUTO_EAN      NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO  NUMBER(10) NOT NULL,
  CODIGO_EMPRESA      NUMBER(10) NOT NULL,
  CODIGO_EAN          VARCHAR2(20) NOT NULL,
  PADRAO_CODIGO_BARRA VARCHAR2(2),
  CONSTRAINT PK_PRODUTO_EAN PRIMARY KEY (ID_PRODUTO_EAN)
);
CREATE INDEX KORVA_VEN.IX_PRODUTO_EAN_PRODUTO ON KORVA_VEN.PRODUTO_EAN (SEQUENCIAL_PRODUTO);
CREATE INDEX KORVA_VEN.IX_ITEM_PEDIDO_EXPORTACAO_ITEM ON KORVA_VEN.ITEM_PEDIDO_EXPORTACAO (SEQUENCIAL_ITEM_PEDIDO);
CREATE SEQUENCE KORVA_VEN.SQ_ITEM_PEDIDO_EXPEDIR START WITH 1 INCREMENT BY 1;

-- Fixed-width import layouts: records, and their fields (1-based start and size).
CREATE TABLE KORVA_VEN.LAYOUT_IMP_REGISTRO (
  ID_LAYOUT_IMP_REGISTRO NUMBER(10) NOT NULL,
  ID_LAYOUT_IMP          NUMBER(10),
  DESCRICAO              VARCHAR2(100),
  CONSTRAINT PK_LAYOUT_IMP_REGISTRO PRIMARY KEY (ID_LAYOUT_IMP_REGISTRO)
);
CREATE TABLE KORVA_VEN.LAYOUT_IMP_CAMPO (
  ID_LAYOUT_IMP_CAMPO    NUMBER(10) NOT NULL,
  ID_LAYOUT_IMP_REGISTRO NUMBER(10),
  NOME                   VARCHAR2(60),
  POSICAO_INICIAL        NUMBER(5),
  TAMANHO                NUMBER(5),
  CONSTRAINT PK_LAYOUT_IMP_CAMPO PRIMARY KEY (ID_LAYOUT_IMP_CAMPO)
);
CREATE INDEX KORVA_VEN.IX_LAYOUT_IMP_CAMPO_REGISTRO ON KORVA_VEN.LAYOUT_IMP_CAMPO (ID_LAYOUT_IMP_REGISTRO);

-- How a product is named and counted on the load certificates: a description of its
-- own, a quantity multiplier and the percentage of its weight (each optional).
CREATE TABLE KORVA_VEN.COMPOSICAO_CERTIFICADO (
  ID_COMPOSICAO_CERTIFICADO NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO        NUMBER(10) NOT NULL,
  DESCRICAO                 VARCHAR2(120),
  QUANTIDADE                NUMBER(15,3),
  PERCENTUAL                NUMBER(7,3),
  CONSTRAINT PK_COMPOSICAO_CERTIFICADO PRIMARY KEY (ID_COMPOSICAO_CERTIFICADO)
);
CREATE INDEX KORVA_VEN.IX_COMPOSICAO_CERTIFICADO_PROD ON KORVA_VEN.COMPOSICAO_CERTIFICADO (SEQUENCIAL_PRODUTO);

-- The items typed into the standalone certificate window, per connection.
CREATE GLOBAL TEMPORARY TABLE KORVA_VEN.TEMP_CERTIFICADO_AVULSA (
  SEQUENCIAL_PRODUTO        NUMBER(10),
  CODIGO_PRODUTO            VARCHAR2(20),
  ID_COMPOSICAO_CERTIFICADO NUMBER(10),
  PESO                      NUMBER(15,3),
  VOLUME                    NUMBER(15,3),
  NATUREZA                  VARCHAR2(30)
) ON COMMIT PRESERVE ROWS;

-- The lines of the return file being imported, per connection; the import empties it
-- first, and the commit empties it again.
CREATE GLOBAL TEMPORARY TABLE KORVA_VEN.TEMP_REMESSA_ARMAZENAGEM (
  CODIGO_PRODUTO    VARCHAR2(20),
  QUANTIDADE        NUMBER(15,3),
  UNIDADE           VARCHAR2(10),
  PESO              NUMBER(15,3),
  CODIGO_BARRAS     VARCHAR2(60),
  CARGA             VARCHAR2(30),
  SEQUENCIAL_PEDIDO VARCHAR2(20),
  LINHA_ENTREGA     VARCHAR2(30)
) ON COMMIT DELETE ROWS;

-- What the return file's check found for a load list; TIPO 'O' blocks the import.
CREATE TABLE KORVA_VEN.ROMANEIO_DIVERGENCIA (
  ID_ROMANEIO_DIVERGENCIA NUMBER(10) NOT NULL,
  SEQUENCIAL_ROMANEIO     NUMBER(10),
  TIPO                    VARCHAR2(1),
  DESCRICAO               VARCHAR2(500),
  LINHA                   NUMBER(10),
  CONSTRAINT PK_ROMANEIO_DIVERGENCIA PRIMARY KEY (ID_ROMANEIO_DIVERGENCIA)
);
CREATE INDEX KORVA_VEN.IX_ROMANEIO_DIVERGENCIA ON KORVA_VEN.ROMANEIO_DIVERGENCIA (SEQUENCIAL_ROMANEIO);
CREATE SEQUENCE KORVA_VEN.SQ_ROMANEIO_DIVERGENCIA START WITH 1 INCREMENT BY 1;

-- The boxes a warehouse confirmed for a load list's order items by its return file.
CREATE TABLE KORVA_VEN.ROMANEIO_REMESSA_ARMAZEM (
  SEQUENCIAL_ROMANEIO NUMBER(10) NOT NULL,
  SEQUENCIAL_PEDIDO   NUMBER(10),
  CODIGO_PRODUTO      VARCHAR2(20),
  QUANTIDADE          NUMBER(15,3),
  PESO                NUMBER(15,3)
);
CREATE INDEX KORVA_VEN.IX_ROMANEIO_REMESSA_ARMAZEM ON KORVA_VEN.ROMANEIO_REMESSA_ARMAZEM (SEQUENCIAL_ROMANEIO);

-- Return bulletins of orders: exports of such an order no longer use their lot.
CREATE TABLE KORVA_VEN.BOLETIM_OCORRENCIA_DEV (
  ID_BOLETIM_OCORRENCIA_DEV NUMBER(10) NOT NULL,
  SEQUENCIAL_PEDIDO         NUMBER(10),
  -- What the customer gets for the goods: 'C' a credit voucher.
  OPCAO_DEVOLUCAO           VARCHAR2(1),
  -- The return note that took the goods back.
  SEQUENCIAL_NOTA_ENTRADA   NUMBER(10),
  -- 'R': the goods go out again (re-delivery); the reason, remark, user and date.
  OPERACAO                  VARCHAR2(1),
  ID_MOTIVO_DEVOLUCAO_VENDA NUMBER(10),
  OBSERVACAO                VARCHAR2(500),
  USUARIO                   VARCHAR2(30),
  DATA                      DATE,
  -- 'I' once the purchase invoice of the return is closed.
  SITUACAO                  VARCHAR2(1),
  -- The company and customer of the return, the outgoing invoice it names, whether the
  -- goods come back physically, and 1 while a purchase invoice takes the bulletin in.
  CODIGO_EMPRESA            NUMBER(10),
  CODIGO_CLIENTE            NUMBER(10),
  SEQUENCIAL_NOTA_SAIDA     NUMBER(10),
  GERA_RECEPCAO_FISICA      NUMBER(1) DEFAULT 0,
  NOTA_ENTRADA              NUMBER(1) DEFAULT 0,
  -- 1: the goods were invoiced again to another order (BOLETIM_PEDIDO_REFATURADO).
  REFATURAMENTO             NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_BOLETIM_OCORRENCIA_DEV PRIMARY KEY (ID_BOLETIM_OCORRENCIA_DEV)
);

-- The return batches of a bulletin; their end marks follow the return invoice's closing.
CREATE TABLE KORVA_VEN.LOTE_DEVOLUCAO (
  ID_LOTE_DEVOLUCAO         NUMBER(10) NOT NULL,
  ID_BOLETIM_OCORRENCIA_DEV NUMBER(10) NOT NULL,
  DATA_FIM_PROCESSO         DATE,
  USUARIO_FIM_PROCESSO      VARCHAR2(30),
  CONSTRAINT PK_LOTE_DEVOLUCAO PRIMARY KEY (ID_LOTE_DEVOLUCAO)
);

-- What a return batch brought back physically, product by product.
CREATE TABLE KORVA_VEN.ITEM_LOTE_DEVOLUCAO (
  ID_ITEM_LOTE_DEVOLUCAO NUMBER(10) NOT NULL,
  ID_LOTE_DEVOLUCAO      NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO     NUMBER(10),
  QUANTIDADE             NUMBER(15,3),
  PESO                   NUMBER(15,3),
  CONSTRAINT PK_ITEM_LOTE_DEVOLUCAO PRIMARY KEY (ID_ITEM_LOTE_DEVOLUCAO)
);

-- Why goods of a sale came back: whether it is a weight loss, whether the reason is
-- confirmed when the goods are received, the sector answering for it, active or not, and
-- what a return for it does (stock entry, abatement, write-off code, quota, commission,
-- collection instructions).
CREATE TABLE KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA (
  ID_MOTIVO_DEVOLUCAO_VENDA     NUMBER(10) NOT NULL,
  CODIGO                        VARCHAR2(10),
  DESCRICAO                     VARCHAR2(100),
  QUEBRA_PESO                   NUMBER(1) DEFAULT 0,
  CONFIRMAR_MOTIVO              NUMBER(1) DEFAULT 1,
  ID_SETOR_OCORRENCIA_DEVOLUCAO NUMBER(10),
  ATIVO                         NUMBER(1) DEFAULT 1,
  GERA_ENTRADA_ESTOQUE          NUMBER(1) DEFAULT 0,
  EFETUA_ABATIMENTO_TITULO      NUMBER(1) DEFAULT 0,
  CODIGO_BAIXA_DEVOLUCAO        NUMBER(10),
  DEDUZIR_COTA_VENDA            NUMBER(1) DEFAULT 0,
  GERA_DEBITO_COMISSAO_AGENTE   NUMBER(1) DEFAULT 0,
  INSTRUCAO_COBRANCA_COM_ENVIO  NUMBER(10),
  INSTRUCAO_COBRANCA_SEM_ENVIO  NUMBER(10),
  CONSTRAINT PK_MOTIVO_DEVOLUCAO_VENDA PRIMARY KEY (ID_MOTIVO_DEVOLUCAO_VENDA)
);
CREATE SEQUENCE KORVA_VEN.SQ_MOTIVO_DEVOLUCAO_VENDA START WITH 1 INCREMENT BY 1;

-- The sectors a return's occurrence is charged to.
CREATE TABLE KORVA_VEN.SETOR_OCORRENCIA_DEVOLUCAO (
  ID_SETOR_OCORRENCIA_DEVOLUCAO NUMBER(10) NOT NULL,
  DESCRICAO                     VARCHAR2(100),
  CONSTRAINT PK_SETOR_OCORRENCIA_DEVOLUCAO PRIMARY KEY (ID_SETOR_OCORRENCIA_DEVOLUCAO)
);
CREATE INDEX KORVA_VEN.IX_BOLETIM_OCORRENCIA_DEV ON KORVA_VEN.BOLETIM_OCORRENCIA_DEV (SEQUENCIAL_PEDIDO);

-- The items a return bulletin names, with their order: a note whose order has one may not
-- be cancelled as if nothing had come back.
CREATE TABLE KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (
  ID_BOLETIM_OCORRENCIA_DEV_ITEM NUMBER(10) NOT NULL,
  ID_BOLETIM_OCORRENCIA_DEV      NUMBER(10) NOT NULL,
  SEQUENCIAL_PEDIDO              NUMBER(10),
  SEQUENCIAL_ITEM_PEDIDO         NUMBER(10),
  -- What comes back: the product, its unit ('KG' when null: the weight counts), the
  -- quantity, the weight and the price it was sold at.
  SEQUENCIAL_PRODUTO             NUMBER(10),
  CODIGO_UNIDADE_MEDIDA          VARCHAR2(3),
  QUANTIDADE                     NUMBER(15,3),
  PESO                           NUMBER(15,3),
  VALOR_UNITARIO                 NUMBER(15,4),
  CONSTRAINT PK_BOLETIM_OCORRENCIA_DEV_ITEM PRIMARY KEY (ID_BOLETIM_OCORRENCIA_DEV_ITEM),
  CONSTRAINT FK_BOLETIM_OCORRENCIA_DEV_ITEM FOREIGN KEY (ID_BOLETIM_OCORRENCIA_DEV)
    REFERENCES KORVA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV)
);
CREATE SEQUENCE KORVA_VEN.SQ_ITEM_SAIDA_PRODUTO START WITH 1 INCREMENT BY 1;
CREATE SEQUENCE KORVA_VEN.SQ_ITEM_SAIDA_PRODUTO_LOTE START WITH 1 INCREMENT BY 1;

CREATE TABLE KORVA_VEN.GRUPO_PRODUTO (
  SEQUENCIAL_PRODUTO  NUMBER(10) NOT NULL,
  PRODUTO_SUBSTITUIDO NUMBER(10) NOT NULL,
  CONSTRAINT PK_GRUPO_PRODUTO PRIMARY KEY (SEQUENCIAL_PRODUTO, PRODUTO_SUBSTITUIDO)
);

-- The prices of a price table.
CREATE TABLE KORVA_VEN.ITEM_PRECO (
  SEQUENCIAL_TABELA_PRECO NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO      NUMBER(10) NOT NULL,
  VALOR                   NUMBER(15,4),
  -- Selling units per piece: a quantity counts QUANTIDADE / FATOR_UNIDADE units.
  FATOR_UNIDADE           NUMBER(15,6),
  -- The condition a price of a 'CO' table is given for.
  SEQUENCIAL_CONDICAO_PAGAMENTO NUMBER(10),
  -- The price band: floor, minimum of the table, ceiling, promotion, whether the
  -- product sells on the table at all, and the minimum weight negotiated.
  PRECO_MINIMO            NUMBER(15,4),
  PRECO_MINIMO_TABELA     NUMBER(15,4),
  PRECO_MAXIMO            NUMBER(15,4),
  PRECO_PROMOCAO          NUMBER(15,4),
  VENDA_LIBERADA          NUMBER(1) DEFAULT 1,
  PESO_MINIMO_NEGOCIADO   NUMBER(15,3),
  -- Cost price; a discount in per cent the price carries when PERMITE_DESCONTO is 1; for a
  -- table whose price varies by the quantity sold, the upper limits of six quantity bands
  -- (an empty limit leaves the band before it open) and the amount each band adds.
  PRECO_CUSTO             NUMBER(15,4),
  DESCONTO                NUMBER(7,4),
  PERMITE_DESCONTO        NUMBER(1) DEFAULT 0,
  FAIXA1                  NUMBER(15,3),
  FAIXA2                  NUMBER(15,3),
  FAIXA3                  NUMBER(15,3),
  FAIXA4                  NUMBER(15,3),
  FAIXA5                  NUMBER(15,3),
  FAIXA6                  NUMBER(15,3),
  VLR_DESCONTO_FAIXA      NUMBER(15,4),
  VLR_DESCONTO_FAIXA2     NUMBER(15,4),
  VLR_DESCONTO_FAIXA3     NUMBER(15,4),
  VLR_DESCONTO_FAIXA4     NUMBER(15,4),
  VLR_DESCONTO_FAIXA5     NUMBER(15,4),
  VLR_DESCONTO_FAIXA6     NUMBER(15,4),
  CONSTRAINT PK_ITEM_PRECO PRIMARY KEY (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO)
);

-- A table's price of a product as releases read it: the price with its discount, cost,
-- whether it sells, and the table's quantity bands.
CREATE VIEW KORVA_VEN.V_TABELA_PRECO_VARIACAO AS
SELECT I.SEQUENCIAL_TABELA_PRECO, I.SEQUENCIAL_PRODUTO, I.VALOR PRECO, I.DESCONTO, I.PERMITE_DESCONTO,
       I.PRECO_CUSTO, NVL(I.VENDA_LIBERADA, 1) VENDA_LIBERADA, T.VARIACAO_UNIDADE_VENDIDA,
       I.FAIXA1, I.FAIXA2, I.FAIXA3, I.FAIXA4, I.FAIXA5, I.FAIXA6,
       I.VLR_DESCONTO_FAIXA, I.VLR_DESCONTO_FAIXA2, I.VLR_DESCONTO_FAIXA3, I.VLR_DESCONTO_FAIXA4,
       I.VLR_DESCONTO_FAIXA5, I.VLR_DESCONTO_FAIXA6
  FROM KORVA_VEN.ITEM_PRECO I
  JOIN KORVA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = I.SEQUENCIAL_TABELA_PRECO;

-- The orders as the invoicing windows list them: client and representative with their
-- names, the category, the loading order and the order's freight.
CREATE VIEW KORVA_VEN.V_PEDIDO AS
SELECT P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.CODIGO_EMPRESA, P.SEQUENCIAL_ROMANEIO, P.SITUACAO,
       P.CODIGO_CLIENTE, C.RAZAO_SOCIAL NOME_CLIENTE, P.CODIGO_REPRESENTANTE, R.NOME NOME_REPRESENTANTE,
       P.SEQUENCIAL_CATEGORIA_PEDIDO, P.ORDEM_CARREGAMENTO, P.VALOR_FRETE, P.DATA_EMISSAO
  FROM KORVA_VEN.PEDIDO P
  LEFT JOIN KORVA_VEN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE
  LEFT JOIN KORVA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE;

-- Sales teams, their members and whether a member sees the whole team's orders.
-- Orders sent to a routing service ('E' sent, 'R' routed), and the products a load list
-- carries by itself; load assignment keeps such load lists.
CREATE TABLE KORVA_VEN.PEDIDO_INTEGRACAO (
  ID_PEDIDO_INTEGRACAO NUMBER(10) NOT NULL,
  SEQUENCIAL_PEDIDO    NUMBER(10),
  SITUACAO_INTEGRACAO  VARCHAR2(1),
  -- The order's state when it went ('F') and the file it went in ("API": by the web service).
  SITUACAO_PEDIDO      VARCHAR2(1),
  NOME_ARQUIVO         VARCHAR2(100),
  CONSTRAINT PK_PEDIDO_INTEGRACAO PRIMARY KEY (ID_PEDIDO_INTEGRACAO)
);
CREATE INDEX KORVA_VEN.IX_PEDIDO_INTEGRACAO_PEDIDO ON KORVA_VEN.PEDIDO_INTEGRACAO (SEQUENCIAL_PEDIDO);
CREATE SEQUENCE KORVA_VEN.SQ_PEDIDO_INTEGRACAO START WITH 1 INCREMENT BY 1;
CREATE TABLE KORVA_VEN.ITEM_ROMANEIO (
  ID_ITEM_ROMANEIO    NUMBER(10) NOT NULL,
  SEQUENCIAL_ROMANEIO NUMBER(10),
  SEQUENCIAL_PRODUTO  NUMBER(10),
  QUANTIDADE          NUMBER(15,3),
  -- The invoice the row was loaded for; deleting that invoice removes it.
  SEQUENCIAL_NOTA_SAIDA NUMBER(10),
  CONSTRAINT PK_ITEM_ROMANEIO PRIMARY KEY (ID_ITEM_ROMANEIO)
);
CREATE INDEX KORVA_VEN.IX_ITEM_ROMANEIO_ROMANEIO ON KORVA_VEN.ITEM_ROMANEIO (SEQUENCIAL_ROMANEIO);

CREATE TABLE KORVA_VEN.EQUIPE_VENDA (
  ID_EQUIPE_VENDA     NUMBER(10) NOT NULL,
  CODIGO_EQUIPE_VENDA NUMBER(10),
  DESCRICAO           VARCHAR2(100),
  CONSTRAINT PK_EQUIPE_VENDA PRIMARY KEY (ID_EQUIPE_VENDA)
);

CREATE TABLE KORVA_VEN.EQUIPE_VENDA_USUARIO (
  ID_EQUIPE_VENDA         NUMBER(10) NOT NULL,
  USERNAME                VARCHAR2(30) NOT NULL,
  VISUALIZA_PEDIDO_EQUIPE NUMBER(1),
  CONSTRAINT PK_EQUIPE_VENDA_USUARIO PRIMARY KEY (ID_EQUIPE_VENDA, USERNAME)
);

-- The representatives a sales team is made of.
CREATE TABLE KORVA_VEN.EQUIPE_VENDA_MEMBRO (
  ID_EQUIPE_VENDA      NUMBER(10) NOT NULL,
  CODIGO_REPRESENTANTE NUMBER(10) NOT NULL,
  CONSTRAINT PK_EQUIPE_VENDA_MEMBRO PRIMARY KEY (ID_EQUIPE_VENDA, CODIGO_REPRESENTANTE)
);

-- Why an order was cancelled (code 1 is the system's own).
CREATE TABLE KORVA_VEN.MOTIVO_CANCELAMENTO (
  SEQUENCIAL_MOTIVO_CANCELAMENTO NUMBER(10) NOT NULL,
  DESCRICAO                      VARCHAR2(100),
  CONSTRAINT PK_MOTIVO_CANCELAMENTO PRIMARY KEY (SEQUENCIAL_MOTIVO_CANCELAMENTO)
);

-- The orders made by re-invoicing a returns bulletin.
CREATE TABLE KORVA_VEN.BOLETIM_PEDIDO_REFATURADO (
  ID_BOLETIM_OCORRENCIA_DEV NUMBER(10) NOT NULL,
  SEQUENCIAL_PEDIDO         NUMBER(10) NOT NULL,
  CONSTRAINT PK_BOLETIM_PEDIDO_REFATURADO PRIMARY KEY (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO)
);

-- What a route return could not take (a plate no vehicle carries), kept for the clerk.
CREATE TABLE KORVA_VEN.RETORNO_ROTEIRIZADOR_INCONSIS (
  ID_INCONSISTENCIA        NUMBER(10) NOT NULL,
  SEQUENCIAL_ROMANEIO      NUMBER(10),
  DESCRICAO_INCONSISTENCIA VARCHAR2(200),
  CODIGO_EMPRESA           NUMBER(10),
  DATA_IMPORTACAO          DATE,
  SEQUENCIAL_PEDIDO        NUMBER(10),
  PLACA                    VARCHAR2(10),
  CONSTRAINT PK_RETORNO_ROTEIRIZADOR_INCONS PRIMARY KEY (ID_INCONSISTENCIA)
);
CREATE SEQUENCE KORVA_VEN.SQ_RETORNO_ROTEIRIZADOR_INCON START WITH 1 INCREMENT BY 1;

-- One import of planned routes: when, by which company, from where, and its situation
-- ("F" finished).
CREATE TABLE KORVA_VEN.RETORNO_ROTEIRIZADOR (
  ID_RETORNO_ROTEIRIZADOR NUMBER(10) NOT NULL,
  CODIGO_EMPRESA          NUMBER(10),
  DATA_IMPORTACAO         DATE,
  NOME_ARQUIVO            VARCHAR2(100),
  SITUACAO                VARCHAR2(1),
  CONSTRAINT PK_RETORNO_ROTEIRIZADOR PRIMARY KEY (ID_RETORNO_ROTEIRIZADOR)
);
CREATE SEQUENCE KORVA_VEN.SQ_RETORNO_ROTEIRIZADOR START WITH 1 INCREMENT BY 1;

-- The routing service's answer per order: the route's plate and the order's loading order.
CREATE TABLE KORVA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO (
  ID_RETORNO_ROTEIRIZADOR_PEDIDO NUMBER(10) NOT NULL,
  ID_RETORNO_ROTEIRIZADOR        NUMBER(10),
  CODIGO_EMPRESA                 NUMBER(10),
  SEQUENCIAL_PEDIDO              NUMBER(10),
  PLACA                          VARCHAR2(10),
  ORDEM_CARREGAMENTO             NUMBER(10),
  CONSTRAINT PK_RETORNO_ROTEIRIZADOR_PEDIDO PRIMARY KEY (ID_RETORNO_ROTEIRIZADOR_PEDIDO)
);
CREATE SEQUENCE KORVA_VEN.SQ_RETORNO_ROTEIRIZADOR_PEDIDO START WITH 1 INCREMENT BY 1;

-- The store-network quantities of a platform order.
CREATE TABLE KORVA_VEN.ITEM_DISTRIBUICAO_PEDIDO (
  ID_ITEM_DISTRIBUICAO_PEDIDO NUMBER(10) NOT NULL,
  SEQUENCIAL_PEDIDO           NUMBER(10),
  -- The grouping (KORVA_VEN.DISTRIBUICAO_PEDIDO) the platform order went into.
  ID_DISTRIBUICAO_PEDIDO      NUMBER(10),
  CODIGO_CLIENTE              NUMBER(10),
  QUANTIDADE                  NUMBER(15,3),
  CONSTRAINT PK_ITEM_DISTRIBUICAO_PEDIDO PRIMARY KEY (ID_ITEM_DISTRIBUICAO_PEDIDO)
);
-- One row per use of an incoming note's material, with retained ICMS-ST, by an outgoing
-- note: the units it took and those left.
CREATE TABLE KORVA_VEN.CONTROLE_ICMSST_RETIDO (
  ID_CONTROLE_ICMSST_RETIDO NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA   NUMBER(10),
  CODIGO_MATERIAL           NUMBER(10),
  SEQUENCIAL_NOTA_SAIDA     NUMBER(10),
  UNIDADES_UTILIZADAS       NUMBER(15,3),
  UNIDADES_DISPONIVEIS      NUMBER(15,3),
  CONSTRAINT PK_CONTROLE_ICMSST_RETIDO PRIMARY KEY (ID_CONTROLE_ICMSST_RETIDO)
);
CREATE INDEX KORVA_VEN.IX_CONTROLE_ICMSST_SAIDA ON KORVA_VEN.CONTROLE_ICMSST_RETIDO (SEQUENCIAL_NOTA_SAIDA);

-- Layouts of the expedition and reception files a customer's own system reads: FORMATO
-- is the file kind (T ",", P ";", F fixed width, J JSON, E CSV with header, I "|").
CREATE TABLE KORVA_VEN.LAYOUT_ARQUIVO_EXP_REC (
  ID_LAYOUT_ARQUIVO_EXP_REC NUMBER(10) NOT NULL,
  DESCRICAO                 VARCHAR2(100),
  FORMATO                   VARCHAR2(1),
  ATIVO                     NUMBER(1) DEFAULT 1,
  EXPEDICAO                 NUMBER(1) DEFAULT 1,
  CONSTRAINT PK_LAYOUT_ARQUIVO_EXP_REC PRIMARY KEY (ID_LAYOUT_ARQUIVO_EXP_REC)
);

-- A layout's columns in ORDEM: CAMPO a column of V_DADOS_LAYOUT_ARQUIVO_EXP_REC, FORMATO
-- its mask (or the text itself of a fixed-text column).
CREATE TABLE KORVA_VEN.LAYOUT_EXP_REC_CAMPOS (
  ID_LAYOUT_EXP_REC_CAMPOS  NUMBER(10) NOT NULL,
  ID_LAYOUT_ARQUIVO_EXP_REC NUMBER(10) NOT NULL,
  CAMPO                     VARCHAR2(30),
  FORMATO                   VARCHAR2(100),
  ORDEM                     NUMBER(5),
  CONSTRAINT PK_LAYOUT_EXP_REC_CAMPOS PRIMARY KEY (ID_LAYOUT_EXP_REC_CAMPOS),
  CONSTRAINT FK_LAYOUT_EXP_REC_CAMPOS FOREIGN KEY (ID_LAYOUT_ARQUIVO_EXP_REC)
    REFERENCES KORVA_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC)
);
CREATE INDEX KORVA_VEN.IX_LAYOUT_EXP_REC_CAMPOS ON KORVA_VEN.LAYOUT_EXP_REC_CAMPOS (ID_LAYOUT_ARQUIVO_EXP_REC);

CREATE VIEW KORVA_VEN.V_ARQUIVO_EXPEDICAO AS
SELECT ID_LAYOUT_ARQUIVO_EXP_REC, CAMPO, FORMATO, ORDEM FROM KORVA_VEN.LAYOUT_EXP_REC_CAMPOS;

-- The expedition data a layout may take, one row per box the readers shipped on an
-- outgoing note: dates of production as text, the moment of loading as a date.
CREATE VIEW KORVA_VEN.V_DADOS_LAYOUT_ARQUIVO_EXP_REC AS
SELECT N.ID_NOTA_FISCAL, N.NUMERO_DOCUMENTO NUMERO_NOTA, L.SEQUENCIAL_PRODUTO CODIGO_PRODUTO,
       L.ID_LOTE LOTE, L.NUMERO_CAIXA CAIXA, L.QUANTIDADE, L.PESO PESO_LIQUIDO,
       L.PESO_EMBALAGEM, TO_CHAR(L.DATA_PRODUCAO, 'DD/MM/YYYY') DATA_PRODUCAO,
       L.DATA_MOVIMENTACAO HORA_MOVIMENTACAO, CAST(NULL AS VARCHAR2(1)) TEXTO_FIXO_1,
       CAST(NULL AS VARCHAR2(1)) TEXTO_FIXO_2, CAST(NULL AS VARCHAR2(1)) ZEROS
  FROM KORVA_NFE.NOTA_FISCAL N
  JOIN KORVA_VEN.ITEM_SAIDA_PRODUTO I ON I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA
  JOIN KORVA_VEN.ITEM_PEDIDO_LOTE L ON L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO
 WHERE N.TIPO_DOCUMENTO = 1;

-- The catalogue of those columns: DESCRICAO names the column in the files.
CREATE VIEW KORVA_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP AS
SELECT 'NUMERO_NOTA' CAMPO, 'Número Nota' DESCRICAO, 0 PERMITE_EDICAO FROM DUAL
UNION ALL SELECT 'CODIGO_PRODUTO', 'Código Produto', 0 FROM DUAL
UNION ALL SELECT 'LOTE', 'Lote', 0 FROM DUAL
UNION ALL SELECT 'CAIXA', 'Caixa', 0 FROM DUAL
UNION ALL SELECT 'QUANTIDADE', 'Quantidade', 0 FROM DUAL
UNION ALL SELECT 'PESO_LIQUIDO', 'Peso Líquido', 0 FROM DUAL
UNION ALL SELECT 'PESO_EMBALAGEM', 'Peso Embalagem', 0 FROM DUAL
UNION ALL SELECT 'DATA_PRODUCAO', 'Data Produção', 0 FROM DUAL
UNION ALL SELECT 'HORA_MOVIMENTACAO', 'Hora Movimentação', 0 FROM DUAL
UNION ALL SELECT 'TEXTO_FIXO_1', 'Texto Fixo 1', 1 FROM DUAL
UNION ALL SELECT 'TEXTO_FIXO_2', 'Texto Fixo 2', 1 FROM DUAL
UNION ALL SELECT 'ZEROS', 'Zeros', 1 FROM DUAL;

-- Physical receptions of goods that came back; 'N' receptions of a cancelled note's goods
-- are closed (DATA_ENCERRAMENTO) once counted.
CREATE TABLE KORVA_VEN.RECEPCAO_PRODUTO (
  ID_RECEPCAO_PRODUTO   NUMBER(10) NOT NULL,
  TIPO_RECEPCAO         VARCHAR2(1),
  DATA_RECEPCAO         DATE,
  DATA_ENCERRAMENTO     DATE,
  SEQUENCIAL_NOTA_SAIDA NUMBER(10),
  CODIGO_EMPRESA        NUMBER(5),
  -- The supplier's invoice received ('N' an invoice), by number, series and entity.
  NUMERO_NOTA_ENTRADA   NUMBER(10),
  SERIE                 VARCHAR2(3),
  ID_ENTIDADE           NUMBER(10),
  TIPO_DOCUMENTO        VARCHAR2(1),
  -- Set when the invoice received is closed, emptied when it is reopened.
  DATA_FIM_PROCESSO     DATE,
  USUARIO_FIM_PROCESSO  VARCHAR2(30),
  CONSTRAINT PK_RECEPCAO_PRODUTO PRIMARY KEY (ID_RECEPCAO_PRODUTO)
);

CREATE TABLE KORVA_VEN.ITEM_RECEPCAO_PRODUTO (
  ID_ITEM_RECEPCAO_PRODUTO NUMBER(10) NOT NULL,
  ID_RECEPCAO_PRODUTO      NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO       NUMBER(10),
  QUANTIDADE               NUMBER(15,3),
  PESO                     NUMBER(15,3),
  -- The raw material's slaughter date and plant, for the traceability of what it makes.
  DATA_ABATE               DATE,
  SIF                      VARCHAR2(10),
  -- The warehouse the received goods went into.
  CODIGO_ALMOXARIFADO      NUMBER(10),
  CONSTRAINT PK_ITEM_RECEPCAO_PRODUTO PRIMARY KEY (ID_ITEM_RECEPCAO_PRODUTO)
);

-- What a reception counted of materials that are no products (by material code).
CREATE TABLE KORVA_VEN.ITEM_RECEPCAO_MATERIAL (
  ID_ITEM_RECEPCAO_MATERIAL NUMBER(10) NOT NULL,
  ID_RECEPCAO_PRODUTO       NUMBER(10) NOT NULL,
  CODIGO_MATERIAL           NUMBER(10),
  QUANTIDADE                NUMBER(15,3),
  PESO                      NUMBER(15,3),
  CONSTRAINT PK_ITEM_RECEPCAO_MATERIAL PRIMARY KEY (ID_ITEM_RECEPCAO_MATERIAL)
);

-- A grouping of platform orders into one order that is invoiced (SEQUENCIAL_PEDIDO).
CREATE TABLE KORVA_VEN.DISTRIBUICAO_PEDIDO (
  ID_DISTRIBUICAO_PEDIDO NUMBER(10) NOT NULL,
  SEQUENCIAL_PEDIDO      NUMBER(10),
  CONSTRAINT PK_DISTRIBUICAO_PEDIDO PRIMARY KEY (ID_DISTRIBUICAO_PEDIDO)
);

-- How an order's item is split among the stores of a customer network.
CREATE TABLE KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE (
  ID_PEDIDO_DISTRIBUICAO_REDE NUMBER(10) NOT NULL,
  SEQUENCIAL_ITEM_PEDIDO      NUMBER(10) NOT NULL,
  CODIGO_CLIENTE              NUMBER(10),
  QUANTIDADE                  NUMBER(15,3),
  -- The stores of the order's distribution, the same on every item of the order.
  CODIGO_CLIENTE_1 NUMBER(10),
  CODIGO_CLIENTE_2 NUMBER(10),
  CODIGO_CLIENTE_3 NUMBER(10),
  CODIGO_CLIENTE_4 NUMBER(10),
  CODIGO_CLIENTE_5 NUMBER(10),
  CODIGO_CLIENTE_6 NUMBER(10),
  CODIGO_CLIENTE_7 NUMBER(10),
  CODIGO_CLIENTE_8 NUMBER(10),
  CODIGO_CLIENTE_9 NUMBER(10),
  CODIGO_CLIENTE_10 NUMBER(10),
  CODIGO_CLIENTE_11 NUMBER(10),
  CODIGO_CLIENTE_12 NUMBER(10),
  CODIGO_CLIENTE_13 NUMBER(10),
  CODIGO_CLIENTE_14 NUMBER(10),
  CODIGO_CLIENTE_15 NUMBER(10),
  CODIGO_CLIENTE_16 NUMBER(10),
  CODIGO_CLIENTE_17 NUMBER(10),
  CODIGO_CLIENTE_18 NUMBER(10),
  CODIGO_CLIENTE_19 NUMBER(10),
  CODIGO_CLIENTE_20 NUMBER(10),
  CODIGO_CLIENTE_21 NUMBER(10),
  CODIGO_CLIENTE_22 NUMBER(10),
  CODIGO_CLIENTE_23 NUMBER(10),
  CODIGO_CLIENTE_24 NUMBER(10),
  CODIGO_CLIENTE_25 NUMBER(10),
  CODIGO_CLIENTE_26 NUMBER(10),
  CODIGO_CLIENTE_27 NUMBER(10),
  CODIGO_CLIENTE_28 NUMBER(10),
  CODIGO_CLIENTE_29 NUMBER(10),
  CODIGO_CLIENTE_30 NUMBER(10),
  CODIGO_CLIENTE_31 NUMBER(10),
  CODIGO_CLIENTE_32 NUMBER(10),
  CODIGO_CLIENTE_33 NUMBER(10),
  CODIGO_CLIENTE_34 NUMBER(10),
  CODIGO_CLIENTE_35 NUMBER(10),
  CODIGO_CLIENTE_36 NUMBER(10),
  CODIGO_CLIENTE_37 NUMBER(10),
  CODIGO_CLIENTE_38 NUMBER(10),
  CODIGO_CLIENTE_39 NUMBER(10),
  CODIGO_CLIENTE_40 NUMBER(10),
  CODIGO_CLIENTE_41 NUMBER(10),
  CODIGO_CLIENTE_42 NUMBER(10),
  CODIGO_CLIENTE_43 NUMBER(10),
  CODIGO_CLIENTE_44 NUMBER(10),
  CODIGO_CLIENTE_45 NUMBER(10),
  CODIGO_CLIENTE_46 NUMBER(10),
  CODIGO_CLIENTE_47 NUMBER(10),
  CODIGO_CLIENTE_48 NUMBER(10),
  CODIGO_CLIENTE_49 NUMBER(10),
  CODIGO_CLIENTE_50 NUMBER(10),
  -- What each store of the row's columns receives of the item, in the item's unit.
  QUANTIDADE_1 NUMBER(15,3),
  QUANTIDADE_2 NUMBER(15,3),
  QUANTIDADE_3 NUMBER(15,3),
  QUANTIDADE_4 NUMBER(15,3),
  QUANTIDADE_5 NUMBER(15,3),
  QUANTIDADE_6 NUMBER(15,3),
  QUANTIDADE_7 NUMBER(15,3),
  QUANTIDADE_8 NUMBER(15,3),
  QUANTIDADE_9 NUMBER(15,3),
  QUANTIDADE_10 NUMBER(15,3),
  QUANTIDADE_11 NUMBER(15,3),
  QUANTIDADE_12 NUMBER(15,3),
  QUANTIDADE_13 NUMBER(15,3),
  QUANTIDADE_14 NUMBER(15,3),
  QUANTIDADE_15 NUMBER(15,3),
  QUANTIDADE_16 NUMBER(15,3),
  QUANTIDADE_17 NUMBER(15,3),
  QUANTIDADE_18 NUMBER(15,3),
  QUANTIDADE_19 NUMBER(15,3),
  QUANTIDADE_20 NUMBER(15,3),
  QUANTIDADE_21 NUMBER(15,3),
  QUANTIDADE_22 NUMBER(15,3),
  QUANTIDADE_23 NUMBER(15,3),
  QUANTIDADE_24 NUMBER(15,3),
  QUANTIDADE_25 NUMBER(15,3),
  QUANTIDADE_26 NUMBER(15,3),
  QUANTIDADE_27 NUMBER(15,3),
  QUANTIDADE_28 NUMBER(15,3),
  QUANTIDADE_29 NUMBER(15,3),
  QUANTIDADE_30 NUMBER(15,3),
  QUANTIDADE_31 NUMBER(15,3),
  QUANTIDADE_32 NUMBER(15,3),
  QUANTIDADE_33 NUMBER(15,3),
  QUANTIDADE_34 NUMBER(15,3),
  QUANTIDADE_35 NUMBER(15,3),
  QUANTIDADE_36 NUMBER(15,3),
  QUANTIDADE_37 NUMBER(15,3),
  QUANTIDADE_38 NUMBER(15,3),
  QUANTIDADE_39 NUMBER(15,3),
  QUANTIDADE_40 NUMBER(15,3),
  QUANTIDADE_41 NUMBER(15,3),
  QUANTIDADE_42 NUMBER(15,3),
  QUANTIDADE_43 NUMBER(15,3),
  QUANTIDADE_44 NUMBER(15,3),
  QUANTIDADE_45 NUMBER(15,3),
  QUANTIDADE_46 NUMBER(15,3),
  QUANTIDADE_47 NUMBER(15,3),
  QUANTIDADE_48 NUMBER(15,3),
  QUANTIDADE_49 NUMBER(15,3),
  QUANTIDADE_50 NUMBER(15,3),
  CONSTRAINT PK_PEDIDO_DISTRIBUICAO_REDE PRIMARY KEY (ID_PEDIDO_DISTRIBUICAO_REDE)
);
CREATE INDEX KORVA_VEN.IX_PEDIDO_DISTRIBUICAO_REDE_IT ON KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE (SEQUENCIAL_ITEM_PEDIDO);
CREATE SEQUENCE KORVA_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE START WITH 1 INCREMENT BY 1;

-- The product lines an agent may sell, with the line's discount.
CREATE TABLE KORVA_VEN.LINHA_REPRESENTANTE (
  CODIGO_REPRESENTANTE NUMBER(10) NOT NULL,
  SEQUENCIAL_LINHA     NUMBER(10) NOT NULL,
  DESCONTO             NUMBER(7,3),
  CONSTRAINT PK_LINHA_REPRESENTANTE PRIMARY KEY (CODIGO_REPRESENTANTE, SEQUENCIAL_LINHA)
);

-- Kinds of price table: whether the clerk may type another price.
CREATE TABLE KORVA_VEN.TIPO_TABELA (
  ID_TIPO_TABELA          NUMBER(10) NOT NULL,
  DESCRICAO               VARCHAR2(60),
  PERMITIR_ALTERAR_PRECO  NUMBER(1) DEFAULT 1,
  CONSTRAINT PK_TIPO_TABELA PRIMARY KEY (ID_TIPO_TABELA)
);

-- FIFO sales campaigns: a company's campaign valid for a period, the products it sells
-- (their floor price and the quantity it offers), the agents (by their entity) and the
-- price tables it runs with.
CREATE TABLE KORVA_VEN.CAMPANHA_FIFO (
  ID_CAMPANHA_FIFO      NUMBER(10) NOT NULL,
  DESCRICAO             VARCHAR2(100),
  CODIGO_EMPRESA        NUMBER(10),
  DATA_VIGENCIA_INICIAL DATE,
  DATA_VIGENCIA_FINAL   DATE,
  CONSTRAINT PK_CAMPANHA_FIFO PRIMARY KEY (ID_CAMPANHA_FIFO)
);
CREATE TABLE KORVA_VEN.CAMPANHA_FIFO_ITEM (
  ID_CAMPANHA_FIFO   NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO NUMBER(10) NOT NULL,
  PRECO_FIFO         NUMBER(15,4),
  QUANTIDADE         NUMBER(15,3),
  CONSTRAINT PK_CAMPANHA_FIFO_ITEM PRIMARY KEY (ID_CAMPANHA_FIFO, SEQUENCIAL_PRODUTO)
);
CREATE TABLE KORVA_VEN.CAMPANHA_FIFO_REPRESENTANTE (
  ID_CAMPANHA_FIFO NUMBER(10) NOT NULL,
  ID_ENTIDADE      NUMBER(10) NOT NULL,
  CONSTRAINT PK_CAMPANHA_FIFO_REPRESENTANTE PRIMARY KEY (ID_CAMPANHA_FIFO, ID_ENTIDADE)
);
CREATE TABLE KORVA_VEN.CAMPANHA_FIFO_TABELA_PRECO (
  ID_CAMPANHA_FIFO        NUMBER(10) NOT NULL,
  SEQUENCIAL_TABELA_PRECO NUMBER(10) NOT NULL,
  CONSTRAINT PK_CAMPANHA_FIFO_TABELA_PRECO PRIMARY KEY (ID_CAMPANHA_FIFO, SEQUENCIAL_TABELA_PRECO)
);

-- A price released for a company, representative, customer, price table, condition and
-- product from DATA_VENCIMENTO on (to DATA_VENCIMENTO_FINAL, else that day only): for one
-- order item (SEQUENCIAL_ITEM_PEDIDO) or for every order (empty). The previous prices are the
-- table's when it was released; the flags say whether commission and cost apply, whether the
-- product sells where the table blocks it, and whether it went beyond the user's bands.
CREATE TABLE KORVA_VEN.LIBERACAO_PRECO (
  ID_LIBERACAO_PRECO            NUMBER(10) NOT NULL,
  CODIGO_EMPRESA                NUMBER(10),
  CODIGO_REPRESENTANTE          NUMBER(10),
  CODIGO_CLIENTE                NUMBER(10),
  SEQUENCIAL_TABELA_PRECO       NUMBER(10),
  SEQUENCIAL_CONDICAO_PAGAMENTO NUMBER(10),
  SEQUENCIAL_PRODUTO            NUMBER(10),
  PRECO_ANTERIOR                NUMBER(15,4),
  PRECO_LIBERADO                NUMBER(15,4),
  DATA_VENCIMENTO               DATE,
  DATA_VENCIMENTO_FINAL         DATE,
  COMISSAO                      NUMBER(7,2),
  ALTERA_COMISSAO               NUMBER(1) DEFAULT 0,
  PRECO_CUSTO_ANTERIOR          NUMBER(15,4),
  PRECO_CUSTO_LIBERADO          NUMBER(15,4),
  ALTERA_PRECO_CUSTO            NUMBER(1) DEFAULT 0,
  VENDA_LIBERADA                NUMBER(1),
  LIBERADO_PRECO_FORA_ALCADA    NUMBER(1) DEFAULT 0,
  PESO_MINIMO_LIBERACAO         NUMBER(15,3),
  REDE                          NUMBER(1) DEFAULT 0,
  SEQUENCIAL_ITEM_PEDIDO        NUMBER(10),
  USUARIO                       VARCHAR2(30),
  CONSTRAINT PK_LIBERACAO_PRECO PRIMARY KEY (ID_LIBERACAO_PRECO)
);
CREATE SEQUENCE KORVA_VEN.SQ_LIBERACAO_PRECO START WITH 100 INCREMENT BY 1;

-- The release bands (how far below the table a price may go: percentages of the table
-- price, or amounts of money with TIPO_FAIXA 'V') and the users who hold them.
CREATE TABLE KORVA_VEN.FAIXA_LIBERACAO_PRECO (
  ID_FAIXA_LIBERACAO_PRECO NUMBER(10) NOT NULL,
  PERCENTUAL_MINIMO        NUMBER(15,2),
  PERCENTUAL_MAXIMO        NUMBER(15,2),
  TIPO_FAIXA               VARCHAR2(1),
  CONSTRAINT PK_FAIXA_LIBERACAO_PRECO PRIMARY KEY (ID_FAIXA_LIBERACAO_PRECO)
);
CREATE TABLE KORVA_VEN.FAIXA_LIBERACAO_PRECO_USER (
  ID_FAIXA_LIBERACAO_PRECO NUMBER(10) NOT NULL,
  USUARIO                  VARCHAR2(30) NOT NULL,
  CONSTRAINT PK_FAIXA_LIBERACAO_PRECO_USER PRIMARY KEY (ID_FAIXA_LIBERACAO_PRECO, USUARIO)
);

-- Returns of an order and the orders invoiced again from them; the users who may choose
-- an item's shipping mode when the company keeps it to them.
CREATE TABLE KORVA_VEN.DEVOLUCAO_PEDIDO (
  ID_DEVOLUCAO_PEDIDO NUMBER(10) NOT NULL,
  SEQUENCIAL_PEDIDO   NUMBER(10),
  DATA_DEVOLUCAO      DATE,
  -- What the goods-return wizard records: the returned invoice, the reason, the return type
  -- ('D', 'R', 'B', 'Q', 'O'), the order whose titles take the abatement and who recorded it.
  SEQUENCIAL_NOTA_SAIDA        NUMBER(10),
  CODIGO_MOTIVO_DEVOLUCAO      NUMBER(10),
  TIPO_DEVOLUCAO               VARCHAR2(1),
  SEQUENCIAL_PEDIDO_ABATIMENTO NUMBER(10),
  USUARIO                      VARCHAR2(30),
  CONSTRAINT PK_DEVOLUCAO_PEDIDO PRIMARY KEY (ID_DEVOLUCAO_PEDIDO)
);
CREATE SEQUENCE KORVA_VEN.SQ_DEVOLUCAO_PEDIDO START WITH 1 INCREMENT BY 1;
-- The payable titles made for a return.
CREATE TABLE KORVA_VEN.DEVOLUCAO_PEDIDO_PAGAR (
  ID_DEVOLUCAO_PEDIDO_PAGAR NUMBER(10) NOT NULL,
  ID_DEVOLUCAO_PEDIDO       NUMBER(10) NOT NULL,
  SEQUENCIAL_TITULO_PAGAR   NUMBER(10) NOT NULL,
  CONSTRAINT PK_DEVOLUCAO_PEDIDO_PAGAR PRIMARY KEY (ID_DEVOLUCAO_PEDIDO_PAGAR)
);
CREATE SEQUENCE KORVA_VEN.SQ_DEVOLUCAO_PEDIDO_PAGAR START WITH 1 INCREMENT BY 1;
-- Each shipped box moved from one order to another, with when and by whom.
CREATE TABLE KORVA_VEN.CONTROLE_ETIQUETA (
  ID_CONTROLE_ETIQUETA      NUMBER(10) NOT NULL,
  NUMERO_CAIXA              VARCHAR2(30),
  SEQUENCIAL_PEDIDO_ORIGEM  NUMBER(10),
  SEQUENCIAL_PEDIDO_DESTINO NUMBER(10),
  DATA_TRANSFERENCIA        DATE,
  USUARIO_TRANSFERENCIA     VARCHAR2(30),
  CONSTRAINT PK_CONTROLE_ETIQUETA PRIMARY KEY (ID_CONTROLE_ETIQUETA)
);
CREATE INDEX KORVA_VEN.IX_CONTROLE_ETIQUETA_CAIXA ON KORVA_VEN.CONTROLE_ETIQUETA (NUMERO_CAIXA);
CREATE SEQUENCE KORVA_VEN.SQ_CONTROLE_ETIQUETA START WITH 1 INCREMENT BY 1;
-- The entry-consistency rows of a box received back for an order (categories that
-- generate entry consistency), and of a batch received from another company of the group,
-- with the company it came from.
CREATE TABLE KORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO (
  ID_CONSISTENCIA_ITEM_RECEPCAO NUMBER(10) NOT NULL,
  NUMERO_CAIXA                  VARCHAR2(30),
  SEQUENCIAL_PEDIDO             NUMBER(10),
  ID_ITEM_PEDIDO_LOTE           NUMBER(10),
  ID_LOTE_ENTRADA               NUMBER(10),
  CODIGO_EMPRESA_ORIGEM         NUMBER(10),
  CONSTRAINT PK_CONSISTENCIA_ITEM_RECEPCAO PRIMARY KEY (ID_CONSISTENCIA_ITEM_RECEPCAO)
);
CREATE TABLE KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO (
  ID_DEVOLUCAO_PEDIDO            NUMBER(10) NOT NULL,
  SEQUENCIAL_PEDIDO              NUMBER(10) NOT NULL,
  ID_DEVOLUCAO_PEDIDO_REFATURADO NUMBER(10),
  CONSTRAINT PK_DEVOLUCAO_PEDIDO_REFATURADO PRIMARY KEY (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO)
);
CREATE SEQUENCE KORVA_VEN.SQ_DEVOLUCAO_PEDIDO_REFATURADO START WITH 1 INCREMENT BY 1;
CREATE TABLE KORVA_VEN.USUARIO_FORMA_EXPEDICAO (
  CODIGO_EMPRESA NUMBER(10) NOT NULL,
  USUARIO        VARCHAR2(30) NOT NULL,
  CONSTRAINT PK_USUARIO_FORMA_EXPEDICAO PRIMARY KEY (CODIGO_EMPRESA, USUARIO)
);

-- A customer's agreed price of a product (a commercial agreement over the table).
CREATE TABLE KORVA_VEN.ACORDO_PRECO_CLIENTE (
  CODIGO_CLIENTE     NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO NUMBER(10) NOT NULL,
  PRECO_ACORDO       NUMBER(15,4),
  CONSTRAINT PK_ACORDO_PRECO_CLIENTE PRIMARY KEY (CODIGO_CLIENTE, SEQUENCIAL_PRODUTO)
);

-- Ports an export order leaves from.
CREATE TABLE KORVA_VEN.PORTO (
  SEQUENCIAL_PORTO NUMBER(10) NOT NULL,
  DESCRICAO        VARCHAR2(100),
  UF               VARCHAR2(2),
  CONSTRAINT PK_PORTO PRIMARY KEY (SEQUENCIAL_PORTO)
);

-- The commercial sections customers buy through.
CREATE TABLE KORVA_VEN.SECAO_COMERCIAL (
  ID_SECAO_COMERCIAL NUMBER(10) NOT NULL,
  DESCRICAO          VARCHAR2(100),
  CONSTRAINT PK_SECAO_COMERCIAL PRIMARY KEY (ID_SECAO_COMERCIAL)
);

-- The commercial sections a customer buys through; a section may fix the price table
-- of the customer's orders.
CREATE TABLE KORVA_VEN.SECAO_COMERCIAL_CLIENTE (
  CODIGO_CLIENTE          NUMBER(10) NOT NULL,
  ID_SECAO_COMERCIAL      NUMBER(10) NOT NULL,
  SEQUENCIAL_TABELA_PRECO NUMBER(10),
  CONSTRAINT PK_SECAO_COMERCIAL_CLIENTE PRIMARY KEY (CODIGO_CLIENTE, ID_SECAO_COMERCIAL)
);

-- Commercial agreements: a discount for the orders whose filled key columns match (an
-- empty one matches any); INCLUIR_REDE extends a customer's agreement to its network.
CREATE TABLE KORVA_VEN.CONDICAO_DESCONTO (
  ID_CONDICAO_DESCONTO          NUMBER(10) NOT NULL,
  CODIGO_EMPRESA                NUMBER(10),
  CODIGO_CLIENTE                NUMBER(10),
  CODIGO_REPRESENTANTE          NUMBER(10),
  ID_ESPECIE_COBRANCA           NUMBER(10),
  SEQUENCIAL_CONDICAO_PAGAMENTO NUMBER(10),
  ID_SECAO_COMERCIAL            NUMBER(10),
  DESCONTO_FINANCEIRO           NUMBER(7,4),
  DESCONTO_INSTRUCAO            NUMBER(7,4),
  DESCONTO_FINANCEIRO_ACRESCIDO NUMBER(7,4),
  DESCONTO_INSTRUCAO_ACRESCIDO  NUMBER(7,4),
  INCLUIR_REDE                  NUMBER(1) DEFAULT 0,
  -- What the order form shows on its discount page: discounts fixed by the agreement and
  -- the highest ones the agent may grant (percent).
  DESCONTO_PROMOCIONAL          NUMBER(7,4),
  DESCONTO_PROMOCIONAL_ATE      NUMBER(7,4),
  DESCONTO_ESPECIAL             NUMBER(7,4),
  DESCONTO_ESPECIAL_ATE         NUMBER(7,4),
  DESCONTO_FINANCEIRO_ATE       NUMBER(7,4),
  CONSTRAINT PK_CONDICAO_DESCONTO PRIMARY KEY (ID_CONDICAO_DESCONTO)
);

-- Who changed an order and when (written for a new order when order numbers are controlled).
CREATE TABLE KORVA_VEN.OCORRENCIA_PEDIDO (
  ID_OCORRENCIA_PEDIDO   NUMBER(10) NOT NULL,
  SEQUENCIAL_PEDIDO      NUMBER(10),
  CODIGO_EMPRESA         NUMBER(10),
  DATA_ULT_ALTERACAO     DATE,
  STATUS_PEDIDO          NUMBER(2),
  USUARIO_ULT_ALT_PEDIDO VARCHAR2(30),
  STATUS_FATURAMENTO     NUMBER(2),
  DATA_PEDIDO            DATE,
  CONSTRAINT PK_OCORRENCIA_PEDIDO PRIMARY KEY (ID_OCORRENCIA_PEDIDO)
);
CREATE SEQUENCE KORVA_VEN.SQ_OCORRENCIA_PEDIDO START WITH 1 INCREMENT BY 1;

-- An agent's own number of days before its open orders are cancelled automatically.
CREATE TABLE KORVA_VEN.PARAMETROS_EXCECAO_AGENTE_CAN (
  CODIGO_REPRESENTANTE NUMBER(10) NOT NULL,
  CODIGO_EMPRESA       NUMBER(10) NOT NULL,
  DIAS_CANCELAMENTO    NUMBER(4),
  CONSTRAINT PK_PARAMETROS_EXCECAO_AGENTE_C PRIMARY KEY (CODIGO_REPRESENTANTE, CODIGO_EMPRESA)
);

-- A customer's return of goods, the incoming notes it came under and the items it gave
-- back (product, units, kilos, value).
CREATE TABLE KORVA_VEN.DEVOLUCAO_CLIENTE (
  ID_DEVOLUCAO_CLIENTE NUMBER(10) NOT NULL,
  CODIGO_CLIENTE       NUMBER(10),
  CODIGO_EMPRESA       NUMBER(10),
  DATA                 DATE,
  -- The return invoice printed on a paper form: 'I' printed (with the number it printed
  -- under), 'C' cancelled, anything else not yet; the company's own entry note it is
  -- printed as, the kind of note and the return's remark.
  SITUACAO                VARCHAR2(1),
  NUMERO_NOTA_ENTRADA     NUMBER(10),
  SEQUENCIAL_NOTA_ENTRADA NUMBER(10),
  TIPO_NOTA               VARCHAR2(1),
  OBSERVACAO              VARCHAR2(2000),
  CONSTRAINT PK_DEVOLUCAO_CLIENTE PRIMARY KEY (ID_DEVOLUCAO_CLIENTE)
);

CREATE TABLE KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA (
  ID_DEVOLUCAO_CLIENTE_NOTA NUMBER(10) NOT NULL,
  ID_DEVOLUCAO_CLIENTE      NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA   NUMBER(10) NOT NULL,
  -- The outgoing invoice whose goods come back.
  SEQUENCIAL_NOTA_SAIDA     NUMBER(10),
  CONSTRAINT PK_DEVOLUCAO_CLIENTE_NOTA PRIMARY KEY (ID_DEVOLUCAO_CLIENTE_NOTA),
  CONSTRAINT FK_DEVOLUCAO_CLIENTE_NOTA FOREIGN KEY (ID_DEVOLUCAO_CLIENTE)
    REFERENCES KORVA_VEN.DEVOLUCAO_CLIENTE (ID_DEVOLUCAO_CLIENTE)
);
CREATE INDEX KORVA_VEN.IX_DEVOLUCAO_CLIENTE_NOTA ON KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA (SEQUENCIAL_NOTA_ENTRADA);

-- The batches a return item brought back: the batch's number and the stock movement that
-- took it in (its document becomes the return invoice's number once that printed).
CREATE TABLE KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE (
  ID_DEVOLUCAO_CLIENTE_ITEM_LOTE NUMBER(10) NOT NULL,
  ID_DEVOLUCAO_CLIENTE_ITEM      NUMBER(10) NOT NULL,
  NUMERO_LOTE                    VARCHAR2(30),
  SEQUENCIAL_CONTA_CORRENTE      NUMBER(10),
  CONSTRAINT PK_DEVOLUCAO_CLIENTE_ITEM_LOTE PRIMARY KEY (ID_DEVOLUCAO_CLIENTE_ITEM_LOTE)
);
CREATE INDEX KORVA_VEN.IX_DEV_CLIENTE_ITEM_LOTE ON KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE (ID_DEVOLUCAO_CLIENTE_ITEM);

-- The product lines (PRODUTO.SEQUENCIAL_LINHA) by name.
CREATE TABLE KORVA_VEN.LINHA (
  SEQUENCIAL_LINHA NUMBER(10) NOT NULL,
  DESCRICAO        VARCHAR2(60),
  CONSTRAINT PK_LINHA PRIMARY KEY (SEQUENCIAL_LINHA)
);

CREATE TABLE KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM (
  ID_DEVOLUCAO_CLIENTE_ITEM NUMBER(10) NOT NULL,
  ID_DEVOLUCAO_CLIENTE      NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO        NUMBER(10),
  QUANTIDADE                NUMBER(15,3),
  PESO                      NUMBER(15,3),
  VALOR_TOTAL               NUMBER(15,2),
  -- The returned invoice the item came under and its unit price.
  ID_DEVOLUCAO_CLIENTE_NOTA NUMBER(10),
  VALOR_UNITARIO            NUMBER(15,4),
  CONSTRAINT PK_DEVOLUCAO_CLIENTE_ITEM PRIMARY KEY (ID_DEVOLUCAO_CLIENTE_ITEM),
  CONSTRAINT FK_DEVOLUCAO_CLIENTE_ITEM FOREIGN KEY (ID_DEVOLUCAO_CLIENTE)
    REFERENCES KORVA_VEN.DEVOLUCAO_CLIENTE (ID_DEVOLUCAO_CLIENTE)
);
CREATE INDEX KORVA_VEN.IX_DEVOLUCAO_CLIENTE_ITEM ON KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE);

-- Which stock the expedition may load for an order item: a range of production ('P') or
-- validity ('V') dates, or a lot ('L'), each for a quantity. AUTOMATICO 1: made by the
-- expedition itself (FIFO campaign items), never by the item window.
CREATE TABLE KORVA_VEN.CRITERIO_EXPEDICAO (
  ID_CRITERIO_EXPEDICAO  NUMBER(10) NOT NULL,
  SEQUENCIAL_ITEM_PEDIDO NUMBER(10) NOT NULL,
  DATA_INICIAL           DATE,
  DATA_FINAL             DATE,
  QUANTIDADE             NUMBER(15,3),
  USUARIO_CRIACAO        VARCHAR2(30),
  AUTOMATICO             NUMBER(1) DEFAULT 0,
  NUMERO_LOTE            VARCHAR2(30),
  CRITERIO               VARCHAR2(1),
  CONSTRAINT PK_CRITERIO_EXPEDICAO PRIMARY KEY (ID_CRITERIO_EXPEDICAO)
);
CREATE INDEX KORVA_VEN.IX_CRITERIO_EXPEDICAO_ITEM ON KORVA_VEN.CRITERIO_EXPEDICAO (SEQUENCIAL_ITEM_PEDIDO);
CREATE SEQUENCE KORVA_VEN.SQ_CRITERIO_EXPEDICAO START WITH 1 INCREMENT BY 1;

-- Stock reserved for an order item before expedition: whole pallets with a quantity each,
-- or single boxes (entry lots). The keys come from their sequences; the separation fills
-- the reading lot and a cancellation its date and user.
CREATE SEQUENCE KORVA_VEN.SQ_ITEM_RESERVA_PALLET START WITH 1 INCREMENT BY 1;
CREATE TABLE KORVA_VEN.ITEM_RESERVA_PALLET (
  ID_ITEM_RESERVA_PALLET    NUMBER(10) DEFAULT KORVA_VEN.SQ_ITEM_RESERVA_PALLET.NEXTVAL NOT NULL,
  SEQUENCIAL_ITEM_PEDIDO    NUMBER(10) NOT NULL,
  ID_PALLET                 NUMBER(10) NOT NULL,
  DATA_RESERVA              DATE,
  USUARIO_RESERVA           VARCHAR2(30),
  QUANTIDADE_RESERVADA      NUMBER(15,3),
  ID_LOTE_SEPARACAO_LEITURA NUMBER(10),
  DATA_CANCELAMENTO         DATE,
  USUARIO_CANCELAMENTO      VARCHAR2(30),
  CONSTRAINT PK_ITEM_RESERVA_PALLET PRIMARY KEY (ID_ITEM_RESERVA_PALLET)
);
CREATE INDEX KORVA_VEN.IX_ITEM_RESERVA_PALLET_ITEM ON KORVA_VEN.ITEM_RESERVA_PALLET (SEQUENCIAL_ITEM_PEDIDO);
CREATE SEQUENCE KORVA_VEN.SQ_ITEM_RESERVA_CAIXA START WITH 1 INCREMENT BY 1;
CREATE TABLE KORVA_VEN.ITEM_RESERVA_CAIXA (
  ID_ITEM_RESERVA_CAIXA     NUMBER(10) DEFAULT KORVA_VEN.SQ_ITEM_RESERVA_CAIXA.NEXTVAL NOT NULL,
  SEQUENCIAL_ITEM_PEDIDO    NUMBER(10) NOT NULL,
  ID_LOTE_ENTRADA           NUMBER(10) NOT NULL,
  DATA_RESERVA              DATE,
  USUARIO_RESERVA           VARCHAR2(30),
  ID_LOTE_SEPARACAO_LEITURA NUMBER(10),
  DATA_CANCELAMENTO         DATE,
  USUARIO_CANCELAMENTO      VARCHAR2(30),
  CONSTRAINT PK_ITEM_RESERVA_CAIXA PRIMARY KEY (ID_ITEM_RESERVA_CAIXA)
);
CREATE INDEX KORVA_VEN.IX_ITEM_RESERVA_CAIXA_ITEM ON KORVA_VEN.ITEM_RESERVA_CAIXA (SEQUENCIAL_ITEM_PEDIDO);

-- A pallet the expedition is separating (open while DATA_ESTORNO is null).
CREATE TABLE KORVA_VEN.LOTE_SEPARACAO_OCORRENCIA (
  ID_LOTE_SEPARACAO_OCORRENCIA NUMBER(10) NOT NULL,
  ID_PALLET                    NUMBER(10) NOT NULL,
  DATA_OCORRENCIA              DATE,
  DATA_ESTORNO                 DATE,
  CONSTRAINT PK_LOTE_SEPARACAO_OCORRENCIA PRIMARY KEY (ID_LOTE_SEPARACAO_OCORRENCIA)
);

-- The stock a company allocates for sale on a date, per product, to sales regions and
-- to sales teams (filled elsewhere; the order list's stock balance reads it).
CREATE TABLE KORVA_VEN.DISPONIBILIDADE_VENDA (
  ID_DISPONIBILIDADE_VENDA NUMBER(10) NOT NULL,
  CODIGO_EMPRESA           NUMBER(10),
  DATA                     DATE,
  CONSTRAINT PK_DISPONIBILIDADE_VENDA PRIMARY KEY (ID_DISPONIBILIDADE_VENDA)
);

CREATE TABLE KORVA_VEN.DISPONIBILIDADE_PRODUTO (
  ID_DISPONIBILIDADE_PRODUTO NUMBER(10) NOT NULL,
  ID_DISPONIBILIDADE_VENDA   NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO         NUMBER(10),
  CONSTRAINT PK_DISPONIBILIDADE_PRODUTO PRIMARY KEY (ID_DISPONIBILIDADE_PRODUTO)
);
CREATE INDEX KORVA_VEN.IX_DISPONIBILIDADE_PRODUTO ON KORVA_VEN.DISPONIBILIDADE_PRODUTO (ID_DISPONIBILIDADE_VENDA);

CREATE TABLE KORVA_VEN.DISPONIBILIDADE_REGIAO (
  ID_DISPONIBILIDADE_PRODUTO NUMBER(10) NOT NULL,
  SEQUENCIAL_REGIAO_VENDA    NUMBER(10) NOT NULL,
  QUANTIDADE_INICIAL         NUMBER(15,3),
  QUANTIDADE_REALOCADA       NUMBER(15,3),
  VENDIDO                    NUMBER(15,3),
  CONSTRAINT PK_DISPONIBILIDADE_REGIAO PRIMARY KEY (ID_DISPONIBILIDADE_PRODUTO, SEQUENCIAL_REGIAO_VENDA)
);

CREATE TABLE KORVA_VEN.DISPONIBILIDADE_EQUIPE_VENDA (
  ID_DISPONIBILIDADE_PRODUTO NUMBER(10) NOT NULL,
  ID_EQUIPE_VENDA            NUMBER(10) NOT NULL,
  QUANTIDADE_INICIAL         NUMBER(15,3),
  QUANTIDADE_REALOCADA       NUMBER(15,3),
  VENDIDO                    NUMBER(15,3),
  CONSTRAINT PK_DISPONIBILIDADE_EQUIPE_VENDA PRIMARY KEY (ID_DISPONIBILIDADE_PRODUTO, ID_EQUIPE_VENDA)
);

-- Sales orders (contracts) an order item may be shipped against, with the products each
-- covers.
CREATE TABLE KORVA_VEN.ORDEM_VENDA (
  ID_ORDEM_VENDA NUMBER(10) NOT NULL,
  DESCRICAO      VARCHAR2(100),
  -- The currency of the order (an index of KORVA_FIN.INDICE).
  CODIGO_INDICE  NUMBER(10),
  CONSTRAINT PK_ORDEM_VENDA PRIMARY KEY (ID_ORDEM_VENDA)
);

CREATE TABLE KORVA_VEN.ORDEM_VENDA_ITEM (
  ID_ORDEM_VENDA     NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO NUMBER(10) NOT NULL,
  CONSTRAINT PK_ORDEM_VENDA_ITEM PRIMARY KEY (ID_ORDEM_VENDA, SEQUENCIAL_PRODUTO)
);

-- Commercial invoices of the export sales, each under one sales order; purchase invoices
-- split their value over them as expenses.
CREATE TABLE KORVA_VEN.INVOICE (
  ID_INVOICE     NUMBER(10) NOT NULL,
  NUMERO_INVOICE VARCHAR2(30),
  ID_ORDEM_VENDA NUMBER(10),
  CONSTRAINT PK_INVOICE PRIMARY KEY (ID_INVOICE)
);

-- The lines of a delivery receipt: an invoice line as it stands, or, where the company shows
-- composite products by their components, one line per component the line's boxes hold
-- (their pieces and kilos, the line's unit price). A line sold by the kilo shows the pieces
-- of its invoice item (1 when the item does not say) and weighs the item's quantity; any
-- other shows the item's quantity and the invoice item's weight. The value carries the
-- line's ICMS-ST, on the first component only, so the lines still add up to the note.
CREATE VIEW KORVA_VEN.V_LINHA_COMPROVANTE_ENTREGA AS
SELECT I.ID_NOTA_FISCAL, NVL(I.NUMERO_ITEM, 0) NUMERO_ITEM, I.ID_ITEM_NOTA, 0 ORDEM_COMPONENTE,
       I.CODIGO_PRODUTO, I.DESCRICAO, I.UNIDADE_MEDIDA,
       CASE WHEN I.UNIDADE_MEDIDA = 'KG' THEN NVL(ISP.QUANTIDADE, 1) ELSE I.QUANTIDADE END QUANTIDADE_VOLUMES,
       CASE WHEN I.UNIDADE_MEDIDA = 'KG' THEN I.QUANTIDADE ELSE ISP.PESO END PESO,
       I.VALOR_UNITARIO, NVL(I.VALOR_ICMS_ST, 0) VALOR_ICMS_ST,
       ROUND(NVL(I.QUANTIDADE, 0) * NVL(I.VALOR_UNITARIO, 0) + NVL(I.VALOR_ICMS_ST, 0), 2) VALOR_TOTAL,
       I.CODIGO_PRODUTO CODIGO_PRODUTO_PEDIDO
  FROM KORVA_NFE.ITEM_NOTA I
  JOIN KORVA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL
  LEFT JOIN KORVA_VEN.ITEM_SAIDA_PRODUTO ISP ON ISP.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_ORIGEM AND N.ORIGEM = 'F'
 WHERE NOT EXISTS (SELECT 1
                     FROM KORVA_VEN.PARAMETROS PAR, KORVA_VEN.ITEM_PEDIDO_LOTE L, KORVA_VEN.COMPOSICAO C,
                          KORVA_MAT.PRODUTO PC
                    WHERE PAR.CODIGO_EMPRESA = N.CODIGO_EMPRESA
                      AND PAR.EXIBE_PROD_PAI_COMPOSICAO = 1
                      AND L.ID_ITEM_SAIDA_PRODUTO = ISP.ID_ITEM_SAIDA_PRODUTO
                      AND C.SEQUENCIAL_PRODUTO = ISP.SEQUENCIAL_PRODUTO
                      AND C.SEQUENCIAL_PRODUTO_FILHO = L.SEQUENCIAL_PRODUTO
                      AND PC.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO)
UNION ALL
SELECT I.ID_NOTA_FISCAL, NVL(I.NUMERO_ITEM, 0) NUMERO_ITEM, I.ID_ITEM_NOTA, PC.SEQUENCIAL_PRODUTO ORDEM_COMPONENTE,
       PC.CODIGO_PRODUTO, PC.DESCRICAO, PC.UNIDADE UNIDADE_MEDIDA,
       SUM(NVL(L.QUANTIDADE, 0)) QUANTIDADE_VOLUMES, SUM(NVL(L.PESO, 0)) PESO,
       I.VALOR_UNITARIO,
       CASE WHEN PC.SEQUENCIAL_PRODUTO = (SELECT MIN(L2.SEQUENCIAL_PRODUTO)
                                            FROM KORVA_VEN.ITEM_PEDIDO_LOTE L2, KORVA_VEN.COMPOSICAO C2,
                                                 KORVA_MAT.PRODUTO P2
                                           WHERE L2.ID_ITEM_SAIDA_PRODUTO = ISP.ID_ITEM_SAIDA_PRODUTO
                                             AND C2.SEQUENCIAL_PRODUTO = ISP.SEQUENCIAL_PRODUTO
                                             AND C2.SEQUENCIAL_PRODUTO_FILHO = L2.SEQUENCIAL_PRODUTO
                                             AND P2.SEQUENCIAL_PRODUTO = L2.SEQUENCIAL_PRODUTO)
            THEN NVL(I.VALOR_ICMS_ST, 0) ELSE 0 END VALOR_ICMS_ST,
       ROUND(CASE WHEN PC.UNIDADE = 'KG' THEN SUM(NVL(L.PESO, 0)) ELSE SUM(NVL(L.QUANTIDADE, 0)) END
             * NVL(I.VALOR_UNITARIO, 0)
             + CASE WHEN PC.SEQUENCIAL_PRODUTO = (SELECT MIN(L2.SEQUENCIAL_PRODUTO)
                                                    FROM KORVA_VEN.ITEM_PEDIDO_LOTE L2, KORVA_VEN.COMPOSICAO C2,
                                                         KORVA_MAT.PRODUTO P2
                                                   WHERE L2.ID_ITEM_SAIDA_PRODUTO = ISP.ID_ITEM_SAIDA_PRODUTO
                                                     AND C2.SEQUENCIAL_PRODUTO = ISP.SEQUENCIAL_PRODUTO
                                                     AND C2.SEQUENCIAL_PRODUTO_FILHO = L2.SEQUENCIAL_PRODUTO
                                                     AND P2.SEQUENCIAL_PRODUTO = L2.SEQUENCIAL_PRODUTO)
                    THEN NVL(I.VALOR_ICMS_ST, 0) ELSE 0 END, 2) VALOR_TOTAL,
       I.CODIGO_PRODUTO CODIGO_PRODUTO_PEDIDO
  FROM KORVA_NFE.ITEM_NOTA I
  JOIN KORVA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL
  JOIN KORVA_VEN.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = N.CODIGO_EMPRESA AND PAR.EXIBE_PROD_PAI_COMPOSICAO = 1
  JOIN KORVA_VEN.ITEM_SAIDA_PRODUTO ISP ON ISP.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_ORIGEM AND N.ORIGEM = 'F'
  JOIN KORVA_VEN.ITEM_PEDIDO_LOTE L ON L.ID_ITEM_SAIDA_PRODUTO = ISP.ID_ITEM_SAIDA_PRODUTO
  JOIN KORVA_VEN.COMPOSICAO C ON C.SEQUENCIAL_PRODUTO = ISP.SEQUENCIAL_PRODUTO
                             AND C.SEQUENCIAL_PRODUTO_FILHO = L.SEQUENCIAL_PRODUTO
  JOIN KORVA_MAT.PRODUTO PC ON PC.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
 GROUP BY I.ID_NOTA_FISCAL, I.NUMERO_ITEM, I.ID_ITEM_NOTA, PC.SEQUENCIAL_PRODUTO, PC.CODIGO_PRODUTO, PC.DESCRICAO,
          PC.UNIDADE, I.VALOR_UNITARIO, I.VALOR_ICMS_ST, I.CODIGO_PRODUTO, ISP.ID_ITEM_SAIDA_PRODUTO,
          ISP.SEQUENCIAL_PRODUTO;

-- The traceability documents of a load list (one row per load list) and of each of its
-- orders: the XML stored at the last export, who built it and when, and the load list's
-- situation ('E' sent, 'P' pending) with its last sending.
CREATE TABLE KORVA_VEN.SAFETRACE (
  ID_SAFETRACE        NUMBER(10) NOT NULL,
  SEQUENCIAL_ROMANEIO NUMBER(10) NOT NULL,
  XML_REMESSA         CLOB,
  DATA_GERACAO        DATE,
  USUARIO_GERACAO     VARCHAR2(30),
  SITUACAO            VARCHAR2(1),
  ENVIADO_MANUAL      NUMBER(1) DEFAULT 0,
  DATA_ENVIO          DATE,
  USUARIO_ENVIO       VARCHAR2(30),
  CONSTRAINT PK_SAFETRACE PRIMARY KEY (ID_SAFETRACE)
);
CREATE INDEX KORVA_VEN.IX_SAFETRACE_ROMANEIO ON KORVA_VEN.SAFETRACE (SEQUENCIAL_ROMANEIO);
CREATE SEQUENCE KORVA_VEN.SQ_SAFETRACE START WITH 1 INCREMENT BY 1;

CREATE TABLE KORVA_VEN.SAFETRACE_PEDIDO (
  ID_SAFETRACE_PEDIDO NUMBER(10) NOT NULL,
  SEQUENCIAL_PEDIDO   NUMBER(10) NOT NULL,
  XML_REMESSA         CLOB,
  DATA_GERACAO        DATE,
  USUARIO_GERACAO     VARCHAR2(30),
  SITUACAO            VARCHAR2(1),
  ENVIADO_MANUAL      NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_SAFETRACE_PEDIDO PRIMARY KEY (ID_SAFETRACE_PEDIDO)
);
CREATE INDEX KORVA_VEN.IX_SAFETRACE_PEDIDO_PEDIDO ON KORVA_VEN.SAFETRACE_PEDIDO (SEQUENCIAL_PEDIDO);
CREATE SEQUENCE KORVA_VEN.SQ_SAFETRACE_PEDIDO START WITH 1 INCREMENT BY 1;

CREATE INDEX KORVA_VEN.IX_CONSIST_ITEM_RECEPCAO_LOTE ON KORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO (ID_LOTE_ENTRADA);

-- A trip's advance to its driver, paid as a supplier advance (such advances are not
-- compensated through purchase invoices).
CREATE TABLE KORVA_VEN.ADIANTAMENTO_VIAGEM (
  ID_ADIANTAMENTO_VIAGEM     NUMBER(10) NOT NULL,
  ID_ADIANTAMENTO_FORNECEDOR NUMBER(10),
  CONSTRAINT PK_ADIANTAMENTO_VIAGEM PRIMARY KEY (ID_ADIANTAMENTO_VIAGEM)
);
