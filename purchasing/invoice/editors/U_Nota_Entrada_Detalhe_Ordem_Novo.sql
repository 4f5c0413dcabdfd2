-- The purchase-order link editor: the block that makes an order's items on the invoice.

-- @GeraItemEntrada
BEGIN
  korva_mat.pkg_item_entrada.gera_item_entrada(:sequencial_nota, :ano, :ordem);
  COMMIT;
END;
