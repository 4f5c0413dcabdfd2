-- The orders of the load list and those grouped under it; sending an order back to the
-- expedition.

-- @Q_Pedido
SELECT /*PRG #7843*/ p.sequencial_romaneio, p.numero_pedido, p.sequencial_pedido,
       p.ordem_carregamento, p.data_emissao, p.data_chegada,
       p.codigo_cliente, c.razao_social,
       p.codigo_representante, rp.nome razao_social_representante,
       p.situacao, p.expedido,
       DECODE( p.situacao, 'A', 'ABERTO', 'E', 'EXPEDIDO', 'F', 'FATURADO' , 'CA', 'CANCELADO') SITUACAO_PEDIDO
  FROM korva_ven.pedido p, korva_ven.romaneio r, korva_ven.cliente c, korva_fin.representante rp
 WHERE r.sequencial_romaneio = p.sequencial_romaneio
   AND nvl(r.sequencial_romaneio_mestre, r.sequencial_romaneio) = :sequencial_romaneio
   AND c.codigo_cliente(+) = p.codigo_cliente
   AND rp.codigo_representante(+) = p.codigo_representante
 ORDER BY p.ordem_carregamento, p.sequencial_romaneio, p.sequencial_pedido

-- @Q_ContinuarExpedicao
BEGIN
  UPDATE /*PRG #7843*/ korva_ven.pedido
     SET expedido = 0
   WHERE sequencial_pedido = :sequencial_pedido;
  COMMIT;
END;
