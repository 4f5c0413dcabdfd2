-- The documents suppliers issued to the company that are not a purchase invoice yet, with the
-- issuer as the registers know it and the key's latest manifestation event. The issuer's code
-- and name come from one row each (the lowest code) so two registers of one CNPJ never list a
-- document twice.
-- @Q_ImportaXML
SELECT /*PRG#1753*/ 0 CHECK_DOC, MDE.ID_MDE_CONSULTARETORNO, MDE.CHAVE,
       DECODE(NVL(MDE.SITUACAO, MDE.SITUACAO_NFE), '1', 'AUTORIZADA', 'A', 'AUTORIZADA', '2', 'DENEGADA',
              'D', 'DENEGADA', '3', 'CANCELADA', 'C', 'CANCELADA', NVL(MDE.SITUACAO, MDE.SITUACAO_NFE)) SITUACAO,
       MDE.SERIE, MDE.NNF, MDE.CNPJ_EMITENTE CNPJ,
       COALESCE(MDE.NOME_EMITENTE,
                (SELECT MIN(F.RAZAO_SOCIAL) FROM KORVA_MAT.FORNECEDOR F
                  WHERE F.CGC = REPLACE(MDE.CNPJ_EMITENTE, CHR(13), '')), '<NÃO IDENTIFICADO>') NOMEEMITENTE,
       NVL(MDE.VALOR_TOTAL, MDE.VALOR) VALORTOTAL,
       NVL(MDE.DHEMI, MDE.DATA_EMISSAO) DTEMISSAO,
       NVL(MDE.TIPO_CONSULTA, MDE.ESPECIE) ESPECIE,
       DECODE(MDE.XML_DOWNLOAD, 'S', 'Sim', 'Não') XML,
       HM.EVENTO,
       DECODE(HM.EVENTO, '1', 'Confirmação da Operação', 'CO', 'Confirmação da Operação',
                         '2', 'Ciência da Operação', 'CC', 'Ciência da Operação',
                         '3', 'Desconhecimento', 'DO', 'Desconhecimento',
                         '4', 'Operação não Realizada', 'OR', 'Operação não Realizada',
                         'X', 'Desacordo') MDEDESCRICAO,
       CASE WHEN HM.ID_HISTORICO_MANIFESTO IS NULL THEN 'Não' WHEN HM.EVENTO = '1' THEN 'Sim/Confirmado' ELSE 'Sim' END MDE,
       DECODE(NVL(MDE.ARQUIVO_XML_INVALIDO, 0), 1, 'S', 'N') ARQUIVO_XML_INVALIDO,
       NVL(MDE.CIENCIAOPERACAO_CONFIRMADA, 'N') CIENCIAOPERACAO_CONFIRMADA,
       COALESCE((SELECT MIN(F.CODIGO_FORNECEDOR) FROM KORVA_MAT.FORNECEDOR F
                  WHERE F.CGC = REPLACE(MDE.CNPJ_EMITENTE, CHR(13), '')),
                (SELECT MIN(C.CODIGO_CLIENTE) FROM KORVA_VEN.CLIENTE C
                  WHERE C.CGC = REPLACE(MDE.CNPJ_EMITENTE, CHR(13), '')),
                (SELECT MIN(E.ID_ENTIDADE) FROM KORVA_VEN.ENTIDADE E
                  WHERE E.CPF_CNPJ = REPLACE(MDE.CNPJ_EMITENTE, CHR(13), ''))) CODIGO_CLIENTE_FORNECEDOR,
       DECODE((SELECT COUNT(*) FROM KORVA_VEN.ITEM_MULTICTE IM WHERE IM.CTE_CHAVE_ACESSO = MDE.CHAVE), 0, 'Não', 'Sim') MULTICTE
  FROM KORVA_FIS.MDE_CONSULTARETORNO MDE
  LEFT JOIN KORVA_NFE.HISTORICO_MANIFESTO HM ON HM.ID_HISTORICO_MANIFESTO =
            (SELECT MAX(H2.ID_HISTORICO_MANIFESTO) FROM KORVA_NFE.HISTORICO_MANIFESTO H2
              WHERE H2.CHAVE_ACESSO = MDE.CHAVE)
 WHERE MDE.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND ((TRUNC(NVL(MDE.DHEMI, MDE.DATA_EMISSAO)) BETWEEN CAST(:DATA_INICIAL AS DATE) AND CAST(:DATA_FINAL AS DATE))
        OR (:ELIMINAR_FILTRO_DATA = 1))
   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_ENTRADA N WHERE N.CHAVE_ACESSO_NFE = MDE.CHAVE)
/*FILTRO*/
 ORDER BY MDE.ID_MDE_CONSULTARETORNO DESC

-- A CT-e's stored XML, for its total when the distribution gave none.
-- @Q_XmlDocumento
SELECT X.ARQUIVO_XML FROM KORVA_FIS.MDE_XMLNFE X
 WHERE X.CHAVE = :CHAVE
 ORDER BY X.ID_MDE_XMLNFE

-- What the download left for a key, with the authority's answer to its latest event (else the
-- distribution's own).
-- @Q_ResultadoDownload
SELECT MDE.XML_DOWNLOAD, MDE.XML_EXPORTADO, DECODE(NVL(MDE.ARQUIVO_XML_INVALIDO, 0), 1, 'S', 'N') ARQUIVO_XML_INVALIDO,
       MDE.CNPJ_EMITENTE,
       NVL((SELECT H.WEBSERVICE_RETORNO FROM KORVA_NFE.HISTORICO_MANIFESTO H
             WHERE H.ID_HISTORICO_MANIFESTO = (SELECT MAX(H2.ID_HISTORICO_MANIFESTO)
                                                 FROM KORVA_NFE.HISTORICO_MANIFESTO H2
                                                WHERE H2.CHAVE_ACESSO = MDE.CHAVE)), MDE.WEBSERVICE_RETORNO) WEBSERVICE_RETORNO
  FROM KORVA_FIS.MDE_CONSULTARETORNO MDE
 WHERE MDE.CHAVE = :CHAVE
   AND MDE.CODIGO_EMPRESA = :CODIGO_EMPRESA

-- @Q_ExecutaMde
Begin
   Korva_fis.pkg_mde.pr_executar_mde(:pn_cod_empresa, :pv_tipo_consulta, :pv_chave, :pv_manifesto, :pv_justificativa, :pv_manifesto_terc, :pv_xml_invalido_resolve);
COMMIT;
END;

-- @Q_Manifesto
Begin
   Korva_fis.pkg_mde.manifesto_mde_individual(:pv_manifesto_tipo, :pv_tipo_consulta, :pv_chave, :pv_codigo_empresa, :pv_justificativa);
COMMIT;
END;

-- The authority's answer to the key's latest event.
-- @Q_ResultadoCiencia
SELECT H.WEBSERVICE_RETORNO FROM KORVA_NFE.HISTORICO_MANIFESTO H
 WHERE H.ID_HISTORICO_MANIFESTO = (SELECT MAX(H2.ID_HISTORICO_MANIFESTO) FROM KORVA_NFE.HISTORICO_MANIFESTO H2
                                    WHERE H2.CHAVE_ACESSO = :CHAVE)

-- The company's document-manager parameters.
-- @Q_ParametrosEDoc
SELECT P.XML_USUARIO, LOWER(P.XML_HOST) XML_HOST, P.XML_PORTA, P.XML_GRUPO, P.XML_SENHA, P.EDOC_SERIE_SCAN,
       P.EDOC_MOTIVOS_CONTINGENCIA, P.EDOC_DELIMITADOR, KORVA.SO_NUMERO(E.CGC) CNPJ, E.UF
  FROM KORVA_NFE.PARAMETROS P
  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA

-- A document's stored XML, by its key.
-- @Q_ArquivoXml
SELECT n.arquivo_xml
  FROM korva_fis.mde_xmlnfe n
 WHERE n.chave = :chave
 ORDER BY n.id_mde_xmlnfe

-- The supplier of an NF-e by the issuer's CNPJ.
-- @Q_Fornecedor
SELECT F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, E.UF
  FROM KORVA_MAT.FORNECEDOR F
  JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE
 WHERE E.CPF_CNPJ = :CNPJ
 ORDER BY F.CODIGO_FORNECEDOR
