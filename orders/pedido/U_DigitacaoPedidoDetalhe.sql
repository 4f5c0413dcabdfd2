-- The stored items of an order.
-- @Q_QtdeItens
select /*PRG#4189*/ count(1) QTD_ITENS
  from KORVA_VEN.ITEM_PEDIDO
 where SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO

-- The customer's credit situation read live from the customer and its credit routines.
-- @Q_Credito_Cliente
SELECT /*PRG#4189*/ UPPER(TRIM(REPLACE(REPLACE(REPLACE(c.inscricao_estadual,'.',''),'-',''),'/',''))) inscricao_estadual,
       c.codigo_cliente, c.uf, c.tipo_pessoa, ' ' descricao_situacao, NVL(c.bloqueio_limite,0) bloqueio_limite_cliente,
       NVL(c.limite_pedido,0) valor_limite_pedido,
       NVL((SELECT MAX(m.limite_pedido) FROM korva_ven.cliente m WHERE m.cgc = c.cgc_matriz),0) valor_limite_pedido_rede,
       x.credito valor_credito_total,
       ROUND(x.credito * NVL((SELECT tolerancia FROM korva_ven.categoria_pedido WHERE sequencial_categoria_pedido = :sequencial_categoria_pedido),0) / 100, 2) valor_tolerancia_ctg,
       x.debito valor_debito_financeiro, x.pendentes valor_debito_pedidos_pendentes, x.pendentes valor_debito_ped_exibicao,
       x.debito + x.pendentes valor_debito_total,
       x.credito + ROUND(x.credito * NVL((SELECT tolerancia FROM korva_ven.categoria_pedido WHERE sequencial_categoria_pedido = :sequencial_categoria_pedido),0) / 100, 2) - x.debito - x.pendentes valor_disponivel,
       x.credito + ROUND(x.credito * NVL((SELECT tolerancia FROM korva_ven.categoria_pedido WHERE sequencial_categoria_pedido = :sequencial_categoria_pedido),0) / 100, 2) - x.debito - x.pendentes valor_disponivel_exibicao,
       ' ' observacao_atualizacao, 1 situacao_atualizacao
  FROM korva_ven.cliente c,
       (SELECT KORVA_FIN.PKG_CLIENTE.LIMITE_CREDITO(:codigo_cliente) credito,
               KORVA_FIN.PKG_CLIENTE.VALOR_DEBITO(:codigo_cliente) debito,
               KORVA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(:codigo_cliente, 0, 0) pendentes FROM DUAL) x
 WHERE c.codigo_cliente = :codigo_cliente

-- The same from the customer's latest replicated history: the order on screen leaves the
-- debt (its expedited items at the expedited weight or quantity), the tolerance joins
-- what is available.
-- @Q_CreditoClienteRPL
SELECT /*PRG#4189*/ UPPER(TRIM(REPLACE(REPLACE(REPLACE(c.inscricao_estadual,'.',''),'-',''),'/',''))) inscricao_estadual,
       c.codigo_cliente, c.uf, c.tipo_pessoa, ' ' descricao_situacao, NVL(c.bloqueio_limite,0) bloqueio_limite_cliente,
       NVL(c.limite_pedido,0) valor_limite_pedido,
       NVL((SELECT MAX(m.limite_pedido) FROM korva_ven.cliente m WHERE m.cgc = c.cgc_matriz),0) valor_limite_pedido_rede,
       NVL(h.valor_credito_total,0) valor_credito_total,
       ROUND(NVL(h.valor_credito_total,0) * NVL((SELECT tolerancia FROM korva_ven.categoria_pedido WHERE sequencial_categoria_pedido = :sequencial_categoria_pedido),0) / 100, 2) valor_tolerancia_ctg,
       NVL(h.valor_debito_financeiro,0) valor_debito_financeiro,
       NVL(h.valor_debito_pedidos,0) valor_debito_pedidos_pendentes, NVL(h.valor_debito_pedidos,0) valor_debito_ped_exibicao,
       NVL(h.valor_debito_total,0) - NVL((SELECT SUM(ROUND(CASE WHEN i.expedido = 1 THEN CASE WHEN NVL(i.quantidade_peso,0) <> 0 THEN i.quantidade_peso ELSE NVL(i.quantidade_expedido,0) END ELSE NVL(i.quantidade,0) END * NVL(i.valor_unitario,0),2)) FROM korva_ven.item_pedido i WHERE i.sequencial_pedido = :sequencial_pedido),0) valor_debito_total,
       NVL(h.valor_disponivel,0) + ROUND(NVL(h.valor_credito_total,0) * NVL((SELECT tolerancia FROM korva_ven.categoria_pedido WHERE sequencial_categoria_pedido = :sequencial_categoria_pedido),0) / 100, 2) valor_disponivel,
       NVL(h.valor_disponivel,0) + ROUND(NVL(h.valor_credito_total,0) * NVL((SELECT tolerancia FROM korva_ven.categoria_pedido WHERE sequencial_categoria_pedido = :sequencial_categoria_pedido),0) / 100, 2) valor_disponivel_exibicao,
       NVL(h.observacao_atualizacao, 'LIMITE DESATUALIZADO!!!') observacao_atualizacao,
       NVL(h.situacao_atualizacao, 0) situacao_atualizacao
  FROM korva_ven.cliente c,
       (SELECT * FROM (SELECT * FROM korva_ven.historico_limite_credito_rpl WHERE codigo_cliente = :codigo_cliente
                        ORDER BY data_atualizacao DESC, id_historico_limite_credito DESC) WHERE ROWNUM = 1) h
 WHERE c.codigo_cliente = :codigo_cliente
   AND h.codigo_cliente(+) = c.codigo_cliente

-- The freight modalities of a new order, the default first: every NF-e modality (the
-- company's default marked), and the customer's own with its charge flag; an NF-e layout
-- before 4 offers neither 3 nor 4.
-- @Q_ModalidadePadrao
SELECT /*PRG#4189*/ X.*
  FROM (SELECT M.CODIGO_MODALIDADE_FRETE, SUBSTR(M.CODIGO_MODALIDADE_FRETE || ' - ' || M.DESCRICAO, 1, 120) DESC_MODALIDADE,
               CASE WHEN M.CODIGO_MODALIDADE_FRETE = P.FRETE_PADRAO THEN 1 ELSE 0 END PADRAO, 0 COBRAR_FRETE_VENDA
          FROM KORVA_FIS.MODALIDADE_FRETE_NFE M, KORVA_VEN.PARAMETROS P, KORVA_VEN.CLIENTE C
         WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA
           AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE
           AND M.CODIGO_MODALIDADE_FRETE <> NVL(C.CODIGO_MODALIDADE_FRETE, -1)
           AND (TO_NUMBER(NVL(SUBSTR(P.VERSAO_XML_NFE, 1, 1), '0')) >= 4 OR M.CODIGO_MODALIDADE_FRETE NOT IN (3, 4))
        UNION ALL
        SELECT M.CODIGO_MODALIDADE_FRETE, SUBSTR(M.CODIGO_MODALIDADE_FRETE || ' - ' || M.DESCRICAO, 1, 120) DESC_MODALIDADE,
               1 PADRAO, NVL(C.COBRAR_FRETE_VENDA, 0) COBRAR_FRETE_VENDA
          FROM KORVA_FIS.MODALIDADE_FRETE_NFE M, KORVA_VEN.PARAMETROS P, KORVA_VEN.CLIENTE C
         WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA
           AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE
           AND M.CODIGO_MODALIDADE_FRETE = C.CODIGO_MODALIDADE_FRETE
           AND (TO_NUMBER(NVL(SUBSTR(P.VERSAO_XML_NFE, 1, 1), '0')) >= 4 OR M.CODIGO_MODALIDADE_FRETE NOT IN (3, 4))) X
 ORDER BY X.PADRAO DESC, X.CODIGO_MODALIDADE_FRETE

-- The customer's main address and its delivery places (SEQUENCIAL_LOCAL_ENTREGA 0: every
-- place; LOCAL_ENTREGA 0: the place columns come back empty).
-- @Q_LocalEntrega
SELECT /*PRG#270*/ CASE WHEN CL.ENDERECO IS NULL THEN '' ELSE 'Endereço: ' || CL.ENDERECO || ' ' || CL.NUMERO END ENDERECO_CLIENTE,
       CASE WHEN CL.BAIRRO IS NULL THEN '' ELSE 'Bairro: ' || CL.BAIRRO END BAIRRO_CLIENTE,
       CASE WHEN CL.CIDADE IS NULL THEN '' ELSE 'Cidade: ' || CL.CIDADE END CIDADE_CLIENTE,
       CASE WHEN CL.CEP IS NULL THEN '' ELSE 'Cep: ' || CL.CEP END CEP_CLIENTE,
       CASE WHEN CL.UF IS NULL THEN '' ELSE 'UF: ' || CL.UF END UF_CLIENTE,
       L.SEQUENCIAL_LOCAL_ENTREGA,
       CASE WHEN L.ENDERECO IS NULL THEN '' ELSE 'Endereço: ' || L.ENDERECO || ' ' || L.NUMERO END ENDERECO_LOCAL_ENTREGA,
       CASE WHEN L.BAIRRO IS NULL THEN '' ELSE 'Bairro: ' || L.BAIRRO END BAIRRO_LOCAL_ENTREGA,
       CASE WHEN L.CIDADE IS NULL THEN '' ELSE 'Cidade: ' || L.CIDADE END CIDADE_LOCAL_ENTREGA,
       CASE WHEN L.CEP IS NULL THEN '' ELSE 'Cep: ' || L.CEP END CEP_LOCAL_ENTREGA,
       CASE WHEN L.UF IS NULL THEN '' ELSE 'UF: ' || L.UF END UF_LOCAL_ENTREGA,
       KORVA_FIN.PKG_CLIENTE.RETORNA_LOCAL_ENTREGA(CL.CODIGO_CLIENTE, L.SEQUENCIAL_LOCAL_ENTREGA) DESCRICAO_LOCAL_ENTREGA
  FROM KORVA_VEN.CLIENTE CL
  LEFT JOIN KORVA_FIN.LOCAL_ENTREGA L
    ON L.CODIGO_CLIENTE = CL.CODIGO_CLIENTE
   AND :LOCAL_ENTREGA = 1
   AND (:SEQUENCIAL_LOCAL_ENTREGA = 0 OR L.SEQUENCIAL_LOCAL_ENTREGA = :SEQUENCIAL_LOCAL_ENTREGA)
 WHERE CL.CODIGO_CLIENTE = :CODIGO_CLIENTE
 ORDER BY L.SEQUENCIAL_LOCAL_ENTREGA

-- The discounts of the order: the agent's rights, the customer's special-discount right, the
-- six values of the commercial agreements, the customer's SUFRAMA registration and the
-- highest SUFRAMA rate of the ICMS groups for the order's category and the customer's state.
-- @Q_Descontos
SELECT /*PRG#270*/ NVL(r.desconto_promocional, 0) desconto_promocional,
       NVL(r.desconto_concedido, 0) desconto_concedido,
       NVL(r.desconto_especial, 0) desconto_especial,
       NVL(c.permitir_desconto_especial, 0) cliente_permite_especial,
       KORVA_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_PROMOCIONAL(:codigo_empresa, :codigo_representante, :codigo_cliente, :especie_cobranca, :condicao_pagamento) valor_desconto_promocional,
       KORVA_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_PROMOCIONAL_ATE(:codigo_empresa, :codigo_representante, :codigo_cliente, :especie_cobranca, :condicao_pagamento) desconto_promocional_ate,
       KORVA_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_ESPECIAL(:codigo_empresa, :codigo_representante, :codigo_cliente, :especie_cobranca, :condicao_pagamento) valor_desconto_especial,
       KORVA_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_ESPECIAL_ATE(:codigo_empresa, :codigo_representante, :codigo_cliente, :especie_cobranca, :condicao_pagamento) desconto_especial_ate,
       KORVA_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_FINANCEIRO(:codigo_empresa, :codigo_representante, :codigo_cliente, :especie_cobranca, :condicao_pagamento) desconto_financeiro,
       KORVA_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_FINANCEIRO_ATE(:codigo_empresa, :codigo_representante, :codigo_cliente, :especie_cobranca, :condicao_pagamento) desconto_financeiro_ate,
       c.suframa, c.data_validade_suframa,
       (SELECT MAX(i.desconto_suframa)
          FROM KORVA_VEN.ITEM_GRUPO_ICMS i
         WHERE i.sequencial_categoria_pedido = :sequencial_categoria_pedido
           AND i.destino = e.codigo_regiao_uf) aliquota_suframa
  FROM KORVA_FIN.REPRESENTANTE r
  JOIN KORVA_VEN.CLIENTE c ON c.codigo_cliente = :codigo_cliente
  LEFT JOIN KORVA_MAT.ESTADO e ON e.uf = c.uf
 WHERE r.codigo_representante = :codigo_representante

-- The order's return bulletins that sent it out again, newest first.
-- @Q_HistoricoReentrega
SELECT /*PRG#270*/ cpe.sequencial_romaneio_reentrega ROMANEIO,
       b.id_boletim_ocorrencia_dev BOLETIM,
       m.codigo || ' - ' || m.descricao MOTIVO,
       b.observacao OBSERVACAO,
       b.usuario USUARIO,
       b.data DATA
  FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV b
  JOIN KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA m ON m.id_motivo_devolucao_venda = b.id_motivo_devolucao_venda
  JOIN KORVA_VEN.CONTROLE_PEDIDO_ENTREGAS cpe ON cpe.sequencial_pedido = b.sequencial_pedido
                                              AND cpe.id_boletim_ocorrencia_dev = b.id_boletim_ocorrencia_dev
 WHERE b.sequencial_pedido = :sequencial_pedido
   AND b.operacao = 'R'
 ORDER BY b.data DESC, b.id_boletim_ocorrencia_dev

-- The agent's commission entries of the order, with their net total (credits less debits) on
-- every row.
-- @Q_ItemComissao
SELECT /*PRG#270*/ cca.data_criacao, cca.data_liberacao, ec.descricao especie_comissao, cca.operacao,
       cca.documento, cca.titulo_liberacao, cca.valor_base, cca.aliquota_comissao, cca.valor_comissao,
       SUM(CASE WHEN cca.operacao = 'C' THEN NVL(cca.valor_comissao, 0) ELSE -NVL(cca.valor_comissao, 0) END) OVER () total_comissao
  FROM KORVA_FIN.CONTA_CORRENTE_AGENTE cca
  LEFT JOIN KORVA_FIN.ESPECIE_COMISSAO ec ON ec.id_especie_comissao = cca.id_especie_comissao
 WHERE cca.sequencial_pedido = :sequencial_pedido
 ORDER BY cca.data_criacao, cca.id_conta_corrente_agente

-- The category flags the item window and the item save read.
-- @Q_Categoria
SELECT /*PRG#270*/ BLOQUEIO_POR_LIMITE, NECESSITA_APROVACAO, SUB_OPERACAO, GERAR_NOTA_REMESSA,
       INFORMAR_QTDE_AUX_MOV_ESTOQUE, UTILIZA_COTA_ESTOQUE
  FROM KORVA_VEN.CATEGORIA_PEDIDO
 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO
