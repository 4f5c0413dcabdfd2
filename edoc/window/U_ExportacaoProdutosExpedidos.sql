-- The statements of the shipped-label transfer.

-- The order's first product ships as a composition, or one of its products is, or replaces,
-- a similar product.
-- @OrigemComposta
SELECT CASE WHEN NVL((SELECT PR.ROMANEIO_COMPOSICAO FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_MAT.PRODUTO PR
                       WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
                         AND I.SEQUENCIAL_ITEM_PEDIDO = (SELECT MIN(X.SEQUENCIAL_ITEM_PEDIDO) FROM KORVA_VEN.ITEM_PEDIDO X
                                                          WHERE X.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)), 0) = 1
              OR EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.GRUPO_PRODUTO G
                          WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
                            AND (G.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO OR G.PRODUTO_SUBSTITUIDO = I.SEQUENCIAL_PRODUTO))
            THEN 1 ELSE 0 END COMPOSTA
  FROM DUAL

-- Each label of the origin order moves to the destination order's item of its product.
-- @Transfere
UPDATE KORVA_VEN.ITEM_PEDIDO_LOTE L
   SET SEQUENCIAL_ITEM_PEDIDO = (SELECT MIN(D.SEQUENCIAL_ITEM_PEDIDO) FROM KORVA_VEN.ITEM_PEDIDO D, KORVA_VEN.ITEM_PEDIDO O
                                  WHERE O.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO
                                    AND D.SEQUENCIAL_PEDIDO = :DESTINO
                                    AND D.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO)
 WHERE L.SEQUENCIAL_ITEM_PEDIDO IN (SELECT O.SEQUENCIAL_ITEM_PEDIDO FROM KORVA_VEN.ITEM_PEDIDO O
                                     WHERE O.SEQUENCIAL_PEDIDO = :ORIGEM
                                       AND EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_PEDIDO D
                                                    WHERE D.SEQUENCIAL_PEDIDO = :DESTINO
                                                      AND D.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO))

-- The labels still on an order's items.
-- @EtiquetasDoPedido
SELECT COUNT(*) QTD
  FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.ITEM_PEDIDO_LOTE L
 WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
   AND L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO
