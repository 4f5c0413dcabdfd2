-- Whether an order of the range is priced from a table bound to an index.

-- @PRECO_INDEXADO
SELECT 1 FROM korva_ven.tabela_preco t, korva_ven.pedido p 
 WHERE t.sequencial_Tabela_preco = p.sequencial_tabela_preco 
   AND t.codigo_indice <> 1 
   AND p.sequencial_romaneio between :romaneio_inicial and :romaneio_final 
