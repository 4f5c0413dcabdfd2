-- The stored items of an order.
-- @Q_QtdeItens
select /*PRG#4189*/ count(1) QTD_ITENS
  from KORVA_VEN.ITEM_PEDIDO
 where SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
