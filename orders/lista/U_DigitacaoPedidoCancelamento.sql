-- The statements of TF_DigitacaoPedidoCancelamento.

-- The reasons a user may give (code 1 is the system's own), after a blank one.
-- @Q_Motivo
SELECT /*PRG# 0263*/ 0 SEQUENCIAL_MOTIVO_CANCELAMENTO, ' ' DESCRICAO FROM DUAL
UNION ALL
SELECT M.SEQUENCIAL_MOTIVO_CANCELAMENTO, M.DESCRICAO
  FROM KORVA_VEN.MOTIVO_CANCELAMENTO M
 WHERE M.SEQUENCIAL_MOTIVO_CANCELAMENTO <> 1
 ORDER BY 1

-- The order's card payment link and its payment species.
-- @Q_Pedido
SELECT /*PRG# 0263*/ P.ID_LINK, P.ORDER_NUMBER_LINK, E.TIPO, E.TIPO_INTEGRACAO_API, P.NUMERO_PEDIDO
  FROM KORVA_VEN.PEDIDO P
  LEFT JOIN KORVA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA
 WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO

-- @Cancelar
 BEGIN /*PRG# 0263*/
   korva_ven.pkg_pedido.cancelar(:sequencial_pedido, :data, :sequencial_motivo );
   COMMIT;
 END;
