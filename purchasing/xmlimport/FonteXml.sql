-- The source of a supplier document: the company's connection to the document manager for
-- the supplier XML, and the issuer's supplier.
-- @Q_ParametrosEDoc
SELECT P.XML_USUARIO, P.XML_HOST, P.XML_PORTA, P.XML_GRUPO, P.XML_SENHA, P.EDOC_SERIE_SCAN,
       P.EDOC_MOTIVOS_CONTINGENCIA, P.EDOC_DELIMITADOR, KORVA.SO_NUMERO(E.CGC) CNPJ, E.UF,
       E.IDENTIFICACAO_AMBIENTE_NFE
  FROM KORVA_NFE.PARAMETROS P
  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA

-- The supplier whose entity carries the issuer's document; the lowest code when several do.
-- @Q_FornecedorEmitente
SELECT F.CODIGO_FORNECEDOR
  FROM KORVA_MAT.FORNECEDOR F
  JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE
 WHERE E.CPF_CNPJ = :CPF_CNPJ
 ORDER BY F.CODIGO_FORNECEDOR
