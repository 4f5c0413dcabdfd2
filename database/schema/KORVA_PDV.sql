-- KORVA_PDV: the point of sale's consumer documents, as far as the document manager
-- reads and writes them.

CREATE TABLE KORVA_PDV.MODELO_DOCUMENTO_EFD (
  ID_MODELO_DOCUMENTO_EFD NUMBER(10) NOT NULL,
  CODIGO                  VARCHAR2(2),
  CONSTRAINT PK_MODELO_DOCUMENTO_EFD_PDV PRIMARY KEY (ID_MODELO_DOCUMENTO_EFD)
);

CREATE TABLE KORVA_PDV.CUPOM (
  ID_CUPOM                NUMBER(10) NOT NULL,
  CODIGO_EMPRESA          NUMBER(10),
  SITUACAO                VARCHAR2(1),
  ID_MODELO_DOCUMENTO_EFD NUMBER(10),
  -- The authorised XML and the tax authority's whole reply.
  XML_SEFAZ               CLOB,
  RETORNO_SEFAZ           CLOB,
  CONSTRAINT PK_CUPOM PRIMARY KEY (ID_CUPOM)
);

-- From when a technical note of the tax authority applies, per document model, layout
-- version and environment ('P' production, 'H' homologation); a company's own row comes
-- before the general one (no company).
CREATE TABLE KORVA_PDV.NOTA_TECNICA (
  ID_NOTA_TECNICA  NUMBER(10) NOT NULL,
  CODIGO           VARCHAR2(20) NOT NULL,
  CODIGO_EMPRESA   NUMBER(10),
  MODELO_DOCUMENTO VARCHAR2(2) NOT NULL,
  VERSAO           NUMBER(6,2) NOT NULL,
  AMBIENTE         VARCHAR2(1) NOT NULL,
  DATA_VIGENCIA    DATE NOT NULL,
  CONSTRAINT PK_NOTA_TECNICA PRIMARY KEY (ID_NOTA_TECNICA)
);
