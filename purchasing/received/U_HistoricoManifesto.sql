-- Every manifestation event of a key, newest first.
-- @Q_Historico
SELECT H.ID_HISTORICO_MANIFESTO, H.CHAVE_ACESSO, H.EVENTO,
       DECODE(H.EVENTO, '1', 'Confirmação da Operação', 'CO', 'Confirmação da Operação',
                        '2', 'Ciência da Operação', 'CC', 'Ciência da Operação',
                        '3', 'Desconhecimento', 'DO', 'Desconhecimento',
                        '4', 'Operação não Realizada', 'OR', 'Operação não Realizada',
                        'X', 'Desacordo') DESCR_EVENTO,
       H.DATA_EVENTO, H.USUARIO, H.JUSTIFICATIVA, H.WEBSERVICE_RETORNO
  FROM KORVA_NFE.HISTORICO_MANIFESTO H
 WHERE H.CHAVE_ACESSO = :CHAVE
 ORDER BY H.DATA_EVENTO DESC, H.ID_HISTORICO_MANIFESTO DESC
