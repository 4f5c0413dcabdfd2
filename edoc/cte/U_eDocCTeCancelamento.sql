-- The statements of a CT-e's cancellation, XML export and e-mail.

-- One CT-e as its cancellation reads it: the issuer's CNPJ, the date the package gets (the
-- stored one, else now), the company state's offset and whether the CT-e was issued
-- outside the system (then nothing goes to the server).
-- @Q_CancelamentoCTe
SELECT T.ID_CTE, T.JUSTIFICATIVA_CANCELAMENTO, T.DATA_CANCELAMENTO, T.SITUACAO, T.CHAVE_ACESSO,
       KORVA.SO_NUMERO(T.EMITENTE_CNPJ) CNPJ,
       TO_CHAR(NVL(T.DATA_CANCELAMENTO, SYSDATE), 'DD/MM/YYYY HH24:MI:SS') DATA_CANCELAMENTO_CTE,
       ES.FUSO_HORARIO FUSO, NVL(CC.DOCUMENTO_EMITIDO_FORA_SISTEMA, 0) DOCUMENTO_EMITIDO_FORA_SISTEMA,
       P.EDOC_GRUPO
  FROM KORVA_FIS.CTE T
  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA
  LEFT JOIN KORVA_MAT.ESTADO ES ON ES.UF = E.UF
  LEFT JOIN KORVA_FIS.CATEGORIA_CTE CC ON CC.ID_CATEGORIA_CTE = T.ID_CATEGORIA_CTE
  LEFT JOIN KORVA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA
 WHERE T.ID_CTE = :ID_CTE

-- A freight title of the CT-e with something received.
-- @Q_CTeTituloRecebido
SELECT 1 FROM KORVA_FIS.CTE_TITULO_RECEBER C
 WHERE C.ID_CTE = :ID_CTE
   AND KORVA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(C.SEQUENCIAL_TITULO_RECEBER) > 0

-- @CancelarCTeBanco
BEGIN
  KORVA.PKG_KORVA.SET_USUARIO(USER);
  KORVA_FIS.PKG_CTE.CANCELAR_CTE(:ID_CTE, TO_DATE(:DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS'), 'C');
END;

-- @RetornoCancelamentoCTe
UPDATE KORVA_FIS.CTE
   SET NUMERO_PROTOCOLO_CANCELAMENTO = :PROTOCOLO, JUSTIFICATIVA_CANCELAMENTO = :JUSTIFICATIVA,
       USUARIO_CANCELAMENTO = TRIM(USER), SITUACAO = 'C'
 WHERE ID_CTE = :ID_CTE

-- The cancellation's date and event under replication, committed by itself.
-- @SetarCTeCancelado
BEGIN
  BEGIN
    KORVA.PKG_RPL.ENABLE_REPLICATION_MODE;
    UPDATE KORVA_FIS.CTE
       SET SITUACAO = 'C', XML_CANCELAMENTO = :XML_CANCELAMENTO,
           DATA_CANCELAMENTO = TO_DATE(:DATA_CANCELAMENTO, 'dd/MM/YYYY HH24:MI:ss')
     WHERE ID_CTE = :ID_CTE;
    COMMIT;
    KORVA.PKG_RPL.DISABLE_REPLICATION_MODE;
  EXCEPTION
    WHEN OTHERS THEN
      KORVA.PKG_RPL.DISABLE_REPLICATION_MODE;
      RAISE;
  END;
END;

-- A CT-e a consult found cancelled: what it consumed is given back as well.
-- @CancelarCTeConsultado
BEGIN
  KORVA_FIS.PKG_CTE.CANCELAR_CTE(:ID_CTE, SYSDATE, 'C');
  COMMIT;
END;

-- The undo of a CT-e's invoicing, each call committing by itself: a CT-e of the load list's
-- invoices goes back without its trip.
-- @DesfaturarCTeRomaneio
 begin
   korva_fis.pkg_cte.DESFATURAR_CTE_ROMANEIO(0, :p_id_cte);
   commit;
 end;

-- @DesfaturarCTe
 begin
   korva_fis.pkg_cte.DESFATURAR_CTE(:p_id_viagem, :p_id_cte);
   commit;
 end;
