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
  ORIGEM                      VARCHAR2(3),
  SEQUENCIAL_NOTA             NUMBER(10),
  ID_ENTIDADE_DEST            NUMBER(10),
  NOME_DEST                   VARCHAR2(100),
  ID_MODELO_DOCUMENTO_EFD     NUMBER(10),
  DATA_CRIACAO                DATE,
  DATA_EMISSAO                DATE,
  DATA_SAIDA_ENTRADA          DATE,
  USUARIO_CRIACAO             VARCHAR2(30),
  -- What the tax authority answered through the document manager (an NFS-e's is the town's
  -- key with its date and codes, longer than an NF-e protocol).
  NUMERO_PROTOCOLO            VARCHAR2(100),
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
  -- When Supplier Pay took back the invoicing of the cancelled note.
  SUPPLIER_PAY_DATA_CANCELADA DATE,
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
  -- The document manager's XML service the supplier-document tab talks to.
  XML_HOST                    VARCHAR2(200),
  XML_PORTA                   NUMBER(6),
  XML_GRUPO                   VARCHAR2(60),
  XML_USUARIO                 VARCHAR2(60),
  XML_SENHA                   VARCHAR2(60),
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
  -- The source item the row was written from, in the table the note's ORIGEM names
  -- (origin 'F': KORVA_VEN.ITEM_SAIDA_PRODUTO), so a regeneration finds it again.
  ID_ITEM_ORIGEM              NUMBER(10),
  ID_INTEGRACAO_MONITORAMENTO NUMBER(10),
  -- The boxes the item went in, as the trip-monitoring provider counts them.
  QUANTIDADE_VOLUMES          NUMBER(10),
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
  -- The ST base reduction; of a deferral (code '051') the ICMS of the operation, the
  -- deferred rate and ICMS; of a Simples Nacional issuer the credit rate and value.
  REDUCAO_BASE_ICMS_ST        NUMBER(7,4),
  -- The poverty fund inside the ST (its base, rate and value; the ST rate and value hold it).
  BASE_FCP_ST                 NUMBER(15,2),
  ALIQUOTA_FCP_ST             NUMBER(7,4),
  VALOR_FCP_ST                NUMBER(15,2),
  -- Of goods whose ST was retained before (CST 60): the retained base and ICMS, the final
  -- consumer's rate, the substitute's own ICMS, the retained poverty fund (base, rate,
  -- value) and the ST base and ICMS of the destination state.
  BASE_ICMS_ST_RETIDO         NUMBER(15,2),
  VALOR_ICMS_ST_RETIDO        NUMBER(15,2),
  ALIQUOTA_ST_CONSUMIDOR      NUMBER(7,4),
  VALOR_ICMS_SUBSTITUTO       NUMBER(15,2),
  BASE_FCP_ST_RETIDO          NUMBER(15,2),
  ALIQUOTA_FCP_ST_RETIDO      NUMBER(7,4),
  VALOR_FCP_ST_RETIDO         NUMBER(15,2),
  BASE_ICMS_ST_DESTINO        NUMBER(15,2),
  VALOR_ICMS_ST_DESTINO       NUMBER(15,2),
  VALOR_ICMS_OPERACAO         NUMBER(15,2),
  PERCENTUAL_DIFERIMENTO      NUMBER(7,4),
  VALOR_ICMS_DIFERIDO         NUMBER(15,2),
  ALIQUOTA_CREDITO_SN         NUMBER(7,4),
  VALOR_CREDITO_SN            NUMBER(15,2),
  -- The ICMS shared with the destination state of a sale to a final consumer elsewhere:
  -- base, poverty-fund base and rate, the destination's internal rate, the interstate
  -- rate, the share of the destination, and the fund's, destination's and sender's ICMS.
  BASE_ICMS_UF_DEST           NUMBER(15,2),
  BASE_FCP_UF_DEST            NUMBER(15,2),
  ALIQUOTA_FCP_UF_DEST        NUMBER(7,4),
  ALIQUOTA_INTERNA_UF_DEST    NUMBER(7,4),
  ALIQUOTA_INTERESTADUAL      NUMBER(7,4),
  PERCENTUAL_PARTILHA         NUMBER(7,4),
  VALOR_FCP_UF_DEST           NUMBER(15,2),
  VALOR_ICMS_UF_DEST          NUMBER(15,2),
  VALOR_ICMS_UF_REMET         NUMBER(15,2),
  -- The import tax of an imported item: its base, the customs expenses, the tax and the IOF.
  BASE_II                     NUMBER(15,2),
  DESPESAS_ADUANEIRAS         NUMBER(15,2),
  VALOR_II                    NUMBER(15,2),
  VALOR_IOF                   NUMBER(15,2),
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
  -- The box's DUN-14 beside the unit's EAN; the product's bar codes as the layout's own
  -- fields (commercial and taxable unit), which go only once the technical note is in force.
  DUN14                       VARCHAR2(14),
  CODIGO_BARRA                VARCHAR2(30),
  CODIGO_BARRA_TRIBUTAVEL     VARCHAR2(30),
  -- The product (KORVA_MAT.PRODUTO) and how many units its box holds; 1 when the
  -- expedition measured the shipped quantity in boxes.
  SEQUENCIAL_PRODUTO          NUMBER(10),
  UNIDADES_EMBALAGEM          NUMBER(15,3),
  APURACAO_QUANTIDADE_EXPEDIDA NUMBER(1) DEFAULT 0,
  -- Fuels: the ANP product code (0 or null: not a fuel), its description and the state
  -- where it is consumed (the recipient's when none).
  CODIGO_ANP                  NUMBER(9),
  DESCRICAO_ANP               VARCHAR2(95),
  UF_CONSUMO                  VARCHAR2(2),
  -- The RECOPI number of paper sold with tax immunity.
  NUMERO_RECOPI               VARCHAR2(20),
  CONSTRAINT PK_ITEM_NOTA PRIMARY KEY (ID_ITEM_NOTA)
);
CREATE INDEX KORVA_NFE.IX_ITEM_NOTA_NOTA ON KORVA_NFE.ITEM_NOTA (ID_NOTA_FISCAL);

-- What the document manager shows of a note, what its TX2 is written from and what the
-- conference reports print: the note, its issuer (the company and its NF-e parameters) and
-- whether the note is one to be shown at all (those of the Brazilian installations always
-- are; the others only when VISUALIZAR is 1). DATA_EMISSAO and DATA_SAIDA_ENTRADA are texts
-- "YYYY-MM-DD" (DATA_EMISSAO_SEM_FORMATACAO keeps the date), the ...H columns as the layout
-- writes them; UF is the issuer's state code. The conference reports' names (XNOME_EMIT,
-- CNPJ_CPF_DEST, XNOME_TRANS, ...) are the note's own columns under the names they print;
-- of a load list's invoice they also show the order's payment form (FORMA_PAGAMENTO: 0 cash,
-- 1 instalments, 2 other), the remarks for the tax office and the load list's departure time.
CREATE VIEW KORVA_NFE.VW_NFE2 AS
SELECT N.ID_NOTA_FISCAL ID_NOTA,
       N.ID_NOTA_FISCAL, N.CHAVE_ACESSO, N.SITUACAO, N.FORMA_EMISSAO, N.MODELO, N.ID_INTEGRACAO_MONITORAMENTO,
       N.CODIGO_EMPRESA, N.NUMERO_DOCUMENTO, N.SERIE, N.ESPECIE, N.VALOR_TOTAL, N.TIPO_DOCUMENTO, N.ORIGEM,
       N.SEQUENCIAL_NOTA, N.ID_ENTIDADE_DEST, N.NOME_DEST, N.ID_MODELO_DOCUMENTO_EFD, N.DATA_CRIACAO,
       N.USUARIO_CRIACAO, N.NUMERO_PROTOCOLO, N.DATA_AUTORIZACAO, N.NUMERO_PROTOCOLO_CANCELAMENTO,
       N.DATA_CANCELAMENTO, N.NATUREZA_OPERACAO, N.SENHA_CHAVE_ACESSO, N.DV_CHAVE_ACESSO,
       N.FINALIDADE_EMISSAO, N.TIPO_DEVOLUCAO, N.DATA_CONTINGENCIA, N.JUSTIFICATIVA_CONTINGENCIA,
       N.NUMERO_CATEGORIA_ENTRADA, N.CPF_CNPJ_DEST, N.IE_DEST, N.INDICADOR_IE_DEST, N.CONSUMIDOR_FINAL,
       N.SUFRAMA_DEST, N.ENDERECO_DEST, N.NUMERO_DEST, N.BAIRRO_DEST, N.CODIGO_MUNICIPIO_DEST, N.CIDADE_DEST,
       N.UF_DEST, N.CEP_DEST, N.CODIGO_PAIS_DEST, N.PAIS_DEST, N.FONE_DEST, N.EMAIL_DEST, N.VALOR_BASE_ICMS,
       N.VALOR_ICMS, N.VALOR_FCP, N.VALOR_ICMS_DESONERADO, N.VALOR_BASE_ICMS_ST, N.VALOR_ICMS_ST,
       N.VALOR_FCPST, N.VALOR_FCPSTRET, N.VALOR_ICMS_INTER_UF_DESTINO, N.VALOR_PRODUTOS, N.VALOR_FRETE,
       N.VALOR_SEGURO, N.VALOR_DESCONTO, N.VALOR_II, N.VALOR_IPI, N.VALOR_PIS, N.VALOR_COFINS,
       N.VALOR_OUTRAS_DESPESAS, N.VALOR_TOTAL_TRIBUTOS, N.MODALIDADE_FRETE, N.CPF_CNPJ_TRANSP, N.NOME_TRANSP,
       N.IE_TRANSP, N.ENDERECO_TRANSP, N.CIDADE_TRANSP, N.UF_TRANSP, N.PLACA_VEICULO, N.UF_VEICULO, N.RNTC,
       N.PLACA_REBOQUE, N.QUANTIDADE_VOLUMES, N.ESPECIE_VOLUMES, N.MARCA_VOLUMES, N.PESO_LIQUIDO,
       N.PESO_BRUTO, N.NUMERO_LACRE, N.INFORMACOES_COMPLEMENTARES, N.UF_EMBARQUE, N.LOCAL_EMBARQUE,
       N.FORMA_PGTO_SEFAZ, N.DESC_MEIO_PAGAMENTO_SEFAZ, N.UTILIZA_INTERMEDIADOR, N.ARQUIVO_TX2, N.ARQUIVO_NFE,
       N.XML_CANCELAMENTO, N.USUARIO_TRANSMISSAO, N.JUSTIFICATIVA_CANCELAMENTO, N.MOTIVO_CONTINGENCIA,
       TO_CHAR(N.DATA_EMISSAO, 'YYYY-MM-DD') DATA_EMISSAO, N.DATA_EMISSAO DATA_EMISSAO_SEM_FORMATACAO,
       TO_CHAR(N.DATA_SAIDA_ENTRADA, 'YYYY-MM-DD') DATA_SAIDA_ENTRADA,
       KORVA.SO_NUMERO(E.CGC) CNPJ_EMIT, 1 VISUALIZAR, KORVA.CODIGO_UF_IBGE(E.UF) UF,
       NVL(N.MODELO, '55') MODELO_DOCUMENTO,
       TO_CHAR(N.DATA_EMISSAO, 'YYYY-MM-DD') || 'T' || TO_CHAR(N.DATA_EMISSAO, 'HH24:MI:SS') || '-03:00' DATA_EMISSAOH,
       TO_CHAR(N.DATA_SAIDA_ENTRADA, 'YYYY-MM-DD') || 'T' || TO_CHAR(N.DATA_SAIDA_ENTRADA, 'HH24:MI:SS') || '-03:00'
         DATA_SAIDA_ENTRADAH,
       E.RAZAO_SOCIAL NOME_EMIT, E.RAZAO_SOCIAL XNOME_EMIT, P.NOME_FANTASIA FANTASIA_EMIT,
       E.ENDERECO ENDERECO_EMIT, E.ENDERECO LOGRADOURO_EMIT, E.NUMERO NUMERO_EMIT,
       P.BAIRRO BAIRRO_EMIT, P.CODIGO_MUNICIPIO CODIGO_MUNICIPIO_EMIT, E.CIDADE CIDADE_EMIT, E.CIDADE MUNICIPIO_EMIT,
       E.UF UF_EMIT, KORVA.SO_NUMERO(E.CEP) CEP_EMIT, E.FONE FONE_EMIT, KORVA.SO_NUMERO(E.INSCRICAO_ESTADUAL) IE_EMIT,
       E.TIPO_PESSOA TIPO_PESSOA_EMIT, P.CODIGO_REGIME_TRIBUTARIO CRT,
       P.CNPJ_RESP_TECNICO, P.CONTATO_RESP_TECNICO, P.EMAIL_RESP_TECNICO, P.FONE_RESP_TECNICO,
       N.CPF_CNPJ_DEST CNPJ_CPF_DEST, N.ENDERECO_DEST LOGRADOURO_DEST, N.CIDADE_DEST MUNICIPIO_DEST,
       N.FONE_DEST TELEFONE_DEST, N.IE_DEST INSCRICAO_ESTADUAL_DEST, CAST(NULL AS VARCHAR2(20)) IEST,
       N.VALOR_BASE_ICMS BASE_CALCULO_ICMS, N.VALOR_BASE_ICMS_ST BASE_CALCULO_ICMS_ST,
       N.VALOR_PRODUTOS TOTAL_PRODUTOS, N.VALOR_OUTRAS_DESPESAS DESPESAS_ACESSORIAS,
       N.NOME_TRANSP XNOME_TRANS, N.CPF_CNPJ_TRANSP CPF_CNPJ_TRANS, N.ENDERECO_TRANSP XENDER_TRANS,
       N.CIDADE_TRANSP XMUN_TRANS, N.IE_TRANSP IE_TRANS, N.PLACA_VEICULO PLACA, N.UF_VEICULO UF_PLACA,
       N.MARCA_VOLUMES MARCA,
       (SELECT MAX(C.TIPO_CONDICAO) FROM KORVA_MAT.NOTA_SAIDA S, KORVA_VEN.PEDIDO O, KORVA_VEN.CONDICAO_PAGAMENTO C
         WHERE S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND O.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO
           AND C.SEQUENCIAL_CONDICAO_PAGAMENTO = O.SEQUENCIAL_CONDICAO_PAGAMENTO) FORMA_PAGAMENTO,
       (SELECT MAX(S.OBSERVACOES) FROM KORVA_MAT.NOTA_SAIDA S
         WHERE S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL) INFORMACOES_ADICIONAIS_FISCO,
       (SELECT MAX(R.HORARIO_SAIDA) FROM KORVA_MAT.NOTA_SAIDA S, KORVA_VEN.ROMANEIO R
         WHERE S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND R.SEQUENCIAL_ROMANEIO = S.SEQUENCIAL_ROMANEIO) HORARIO_SAIDA_ROMANEIO
  FROM KORVA_NFE.NOTA_FISCAL N, KORVA_FIS.EMPRESA E, KORVA_NFE.PARAMETROS P
 WHERE E.CODIGO_EMPRESA = N.CODIGO_EMPRESA
   AND P.CODIGO_EMPRESA(+) = N.CODIGO_EMPRESA;

-- What the items' TX2 is written from and what the conference reports print: the item and
-- its note. VALOR_UNITARIO is the commercial unit value as text ("0.0000000000");
-- VALOR_UNITARIO_COMERCIAL keeps it as a number.
CREATE VIEW KORVA_NFE.VW_ITEM_NFE2 AS
SELECT I.ID_ITEM_NOTA, I.ID_NOTA_FISCAL, I.ID_INTEGRACAO_MONITORAMENTO, I.CFOP, I.CODIGO_MATERIAL,
       I.QUANTIDADE, I.UNIDADE_MEDIDA, I.UNIDADE_TRIBUTAVEL, I.NUMERO_ITEM, I.CODIGO_PRODUTO, I.DESCRICAO,
       I.REFERENCIA_CLIENTE, I.EAN, I.NCM, I.CEST, I.CODIGO_BENEFICIO, I.UNIDADE_COMERCIAL,
       I.QUANTIDADE_COMERCIAL, I.VALOR_TOTAL, I.QUANTIDADE_TRIBUTAVEL, I.VALOR_UNITARIO_TRIBUTAVEL,
       I.VALOR_FRETE, I.VALOR_SEGURO, I.VALOR_DESCONTO, I.VALOR_OUTRAS_DESPESAS, I.INFORMACOES_ADICIONAIS,
       I.TAG_ICMS, I.MODALIDADE_BASE_ICMS, I.BASE_ICMS, I.ALIQUOTA_ICMS, I.VALOR_ICMS, I.ALIQUOTA_FCP,
       I.VALOR_FCP, I.REDUCAO_BASE_ICMS, I.MODALIDADE_BASE_ICMS_ST, I.MARGEM_ST, I.BASE_ICMS_ST,
       I.ALIQUOTA_ICMS_ST, I.VALOR_ICMS_ST, I.VALOR_ICMS_DESONERADO, I.MOTIVO_DESONERACAO, I.CST_IPI,
       I.REDUCAO_BASE_ICMS_ST, I.BASE_FCP_ST, I.ALIQUOTA_FCP_ST, I.VALOR_FCP_ST,
       I.BASE_ICMS_ST_RETIDO, I.VALOR_ICMS_ST_RETIDO, I.ALIQUOTA_ST_CONSUMIDOR, I.VALOR_ICMS_SUBSTITUTO,
       I.BASE_FCP_ST_RETIDO, I.ALIQUOTA_FCP_ST_RETIDO, I.VALOR_FCP_ST_RETIDO, I.BASE_ICMS_ST_DESTINO,
       I.VALOR_ICMS_ST_DESTINO, I.VALOR_ICMS_OPERACAO, I.PERCENTUAL_DIFERIMENTO, I.VALOR_ICMS_DIFERIDO,
       I.ALIQUOTA_CREDITO_SN, I.VALOR_CREDITO_SN, I.BASE_ICMS_UF_DEST, I.BASE_FCP_UF_DEST, I.ALIQUOTA_FCP_UF_DEST,
       I.ALIQUOTA_INTERNA_UF_DEST, I.ALIQUOTA_INTERESTADUAL, I.PERCENTUAL_PARTILHA, I.VALOR_FCP_UF_DEST,
       I.VALOR_ICMS_UF_DEST, I.VALOR_ICMS_UF_REMET, I.BASE_II, I.DESPESAS_ADUANEIRAS, I.VALOR_II, I.VALOR_IOF,
       I.ENQUADRAMENTO_IPI, I.BASE_IPI, I.ALIQUOTA_IPI, I.VALOR_IPI, I.CST_PIS, I.BASE_PIS, I.ALIQUOTA_PIS,
       I.VALOR_PIS, I.CST_COFINS, I.BASE_COFINS, I.ALIQUOTA_COFINS, I.VALOR_COFINS, I.VALOR_TOTAL_TRIBUTOS,
       I.PEDIDO_CLIENTE, I.ITEM_PEDIDO_CLIENTE, I.NUMERO_DRAWBACK, I.NUMERO_RE, I.DUN14, I.CODIGO_BARRA,
       I.CODIGO_BARRA_TRIBUTAVEL, I.SEQUENCIAL_PRODUTO, I.UNIDADES_EMBALAGEM, I.APURACAO_QUANTIDADE_EXPEDIDA,
       I.CODIGO_ANP, I.DESCRICAO_ANP, I.UF_CONSUMO, I.NUMERO_RECOPI,
       TO_CHAR(I.VALOR_UNITARIO, 'FM99999999990.0000000000') VALOR_UNITARIO, I.VALOR_UNITARIO VALOR_UNITARIO_COMERCIAL,
       I.TAG_ICMS CST_ICMS, I.VALOR_TOTAL TOTAL_ITEM, I.BASE_ICMS BASE_CALCULO_ICMS,
       N.CODIGO_EMPRESA, N.TIPO_DEVOLUCAO, N.ORIGEM, N.UF_DEST, N.INDICADOR_IE_DEST,
       (SELECT E.UF FROM KORVA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = N.CODIGO_EMPRESA) UF_EMIT,
       (SELECT UPPER(MIN(K.NAME)) FROM KORVA.PARAMETERS K) NAME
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
-- discount and net values, and the instalment's own; NDUP, DVENC ("YYYY-MM-DD") and VDUP
-- are the instalment as the conference reports print it (its title is "note/instalment").
CREATE VIEW KORVA_NFE.VW_FATURA2 AS
SELECT P.ID_NOTA_FISCAL, N.NUMERO_DOCUMENTO NUMERO_FATURA, P.NUMERO_PARCELA, P.DATA_VENCIMENTO, P.VALOR_PARCELA,
       N.NUMERO_DOCUMENTO || '/' || P.NUMERO_PARCELA NDUP, TO_CHAR(P.DATA_VENCIMENTO, 'YYYY-MM-DD') DVENC,
       P.VALOR_PARCELA VDUP,
       (SELECT SUM(X.VALOR_PARCELA) FROM KORVA_NFE.NOTA_FISCAL_PARCELA X
         WHERE X.ID_NOTA_FISCAL = P.ID_NOTA_FISCAL AND X.VALOR_PARCELA > 0) VALOR_ORIGINAL,
       (SELECT SUM(X.VALOR_DESCONTO) FROM KORVA_NFE.NOTA_FISCAL_PARCELA X
         WHERE X.ID_NOTA_FISCAL = P.ID_NOTA_FISCAL AND X.VALOR_PARCELA > 0) VALOR_DESCONTO,
       (SELECT SUM(X.VALOR_PARCELA - NVL(X.VALOR_DESCONTO, 0)) FROM KORVA_NFE.NOTA_FISCAL_PARCELA X
         WHERE X.ID_NOTA_FISCAL = P.ID_NOTA_FISCAL AND X.VALOR_PARCELA > 0) VALOR_LIQUIDO
  FROM KORVA_NFE.NOTA_FISCAL_PARCELA P, KORVA_NFE.NOTA_FISCAL N
 WHERE N.ID_NOTA_FISCAL = P.ID_NOTA_FISCAL;

-- The notes a return note gives back: one of ours (ID_NOTA_REFERENCIADA) or a paper note
-- of model 01 or a producer's (04) by its parts, or a coupon, or another's NF-e (55) by its
-- key: a note received for indirect export going back to its sender.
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
  -- The key of a returned electronic coupon (CF-e SAT 59, NFC-e 65) or of another's NF-e
  -- (55) given back; a fiscal-printer
  -- coupon (2D, 2B) is its printer's series (SERIE) and counter (NUMERO).
  CHAVE_ACESSO             VARCHAR2(44),
  CONSTRAINT PK_NOTA_FISCAL_DEVOLUCAO PRIMARY KEY (ID_NOTA_FISCAL_DEVOLUCAO)
);

-- The entry note an entry note complements (ID_NOTA_COMPLEMENTADA, of the same supplier):
-- its key, model and parts are its own row's.
CREATE TABLE KORVA_NFE.NOTA_FISCAL_COMPLEMENTO (
  ID_NOTA_FISCAL_COMPLEMENTO NUMBER(10) NOT NULL,
  ID_NOTA_FISCAL             NUMBER(10) NOT NULL,
  ID_NOTA_COMPLEMENTADA      NUMBER(10) NOT NULL,
  CONSTRAINT PK_NOTA_FISCAL_COMPLEMENTO PRIMARY KEY (ID_NOTA_FISCAL_COMPLEMENTO)
);
CREATE INDEX KORVA_NFE.IX_NOTA_FISCAL_COMPLEMENTO ON KORVA_NFE.NOTA_FISCAL_COMPLEMENTO (ID_NOTA_FISCAL);

-- The documents a note is related to: one of ours (ID_NOTA_RELACIONADA) or another's NF-e
-- by its key.
CREATE TABLE KORVA_NFE.NOTA_FISCAL_DOCUMENTO (
  ID_NOTA_FISCAL_DOCUMENTO NUMBER(10) NOT NULL,
  ID_NOTA_FISCAL           NUMBER(10) NOT NULL,
  ID_NOTA_RELACIONADA      NUMBER(10),
  CHAVE_ACESSO             VARCHAR2(44),
  CONSTRAINT PK_NOTA_FISCAL_DOCUMENTO PRIMARY KEY (ID_NOTA_FISCAL_DOCUMENTO)
);
CREATE INDEX KORVA_NFE.IX_NOTA_FISCAL_DOCUMENTO ON KORVA_NFE.NOTA_FISCAL_DOCUMENTO (ID_NOTA_FISCAL);

-- The producers' notes a note refers to (a cattle purchase's): the producer's paper note
-- (model 04, or 06 as some states print it) by its parts, or its electronic one by its key.
CREATE TABLE KORVA_NFE.NOTA_FISCAL_PRODUTOR (
  ID_NOTA_FISCAL_PRODUTOR NUMBER(10) NOT NULL,
  ID_NOTA_FISCAL          NUMBER(10) NOT NULL,
  MODELO                  VARCHAR2(2),
  UF                      VARCHAR2(2),
  DATA_EMISSAO            DATE,
  CPF_CNPJ                VARCHAR2(18),
  INSCRICAO_ESTADUAL      VARCHAR2(20),
  SERIE                   VARCHAR2(3),
  NUMERO                  NUMBER(10),
  CHAVE_ACESSO            VARCHAR2(44),
  CONSTRAINT PK_NOTA_FISCAL_PRODUTOR PRIMARY KEY (ID_NOTA_FISCAL_PRODUTOR)
);
CREATE INDEX KORVA_NFE.IX_NOTA_FISCAL_PRODUTOR ON KORVA_NFE.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL);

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

-- The caption and colour (a colour name) the windows give each situation of a document.
CREATE TABLE KORVA_NFE.SITUACAO_TELA (
  SITUACAO  VARCHAR2(1) NOT NULL,
  DESCRICAO VARCHAR2(60),
  COR_LABEL VARCHAR2(30),
  CONSTRAINT PK_SITUACAO_TELA PRIMARY KEY (SITUACAO)
);

-- The recipient's manifestation events sent for an access key ('1'/'CO' confirmation,
-- '2'/'CC' awareness, '3'/'DO' unknown, '4'/'OR' not done, 'X' disagreement).
CREATE TABLE KORVA_NFE.HISTORICO_MANIFESTO (
  ID_HISTORICO_MANIFESTO NUMBER(10) NOT NULL,
  CHAVE_ACESSO           VARCHAR2(44),
  EVENTO                 VARCHAR2(2),
  DATA_EVENTO            DATE,
  USUARIO                VARCHAR2(30),
  JUSTIFICATIVA          VARCHAR2(255),
  -- The tax authority's answer to the event, as the distribution service stored it.
  WEBSERVICE_RETORNO     VARCHAR2(512),
  CONSTRAINT PK_HISTORICO_MANIFESTO PRIMARY KEY (ID_HISTORICO_MANIFESTO)
);
CREATE INDEX KORVA_NFE.IX_HISTORICO_MANIFESTO_CHAVE ON KORVA_NFE.HISTORICO_MANIFESTO (CHAVE_ACESSO);
