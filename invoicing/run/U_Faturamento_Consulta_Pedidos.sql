-- @Q_Pedidos
SELECT /*PRG# 4405*/ 1 sel, p.sequencial_pedido, p.sequencial_categoria_pedido, p.data_emissao,
       p.codigo_cliente, c.razao_social,
       decode(p.situacao,'P','Pendente','A','Aprovado','F','Faturado','C','Cancelado','R','Reprovado') situacao,
       rp.nome agente
  FROM korva_ven.pedido p, korva_ven.romaneio r, korva_ven.cliente c, korva_fin.representante rp
 WHERE r.sequencial_romaneio = p.sequencial_romaneio
   AND nvl(r.sequencial_romaneio_mestre, r.sequencial_romaneio) = :sequencial_romaneio
   AND c.codigo_cliente(+) = p.codigo_cliente
   AND rp.codigo_representante(+) = p.codigo_representante
 ORDER BY p.sequencial_pedido
