-- The statements of TF_FaturamentoConsultaClienteSefaz.

-- An order without a category, or whose category leaves the switch empty, asks for it.
-- @PedidosAConsultar
SELECT COUNT(*) PEDIDOS
  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.CATEGORIA_PEDIDO C
 WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO(+) = P.SEQUENCIAL_CATEGORIA_PEDIDO
   AND P.SEQUENCIAL_ROMANEIO = :ROMANEIO
   AND NVL(C.CONSULTA_SIT_CLIENTE_SEFAZ, 1) > 0
