-- The statements of the load-list closing window, as the window runs them.

-- @Q_Parametros
SELECT /*PRG#4407*/ p.importa_pesos_pedido, p.fechamento_frete_faturamento, p.calcula_frete_automatico,
       p.validar_tipo_frete_romaneio, p.utiliza_controle_csn, pa.codigo_pais, p.utiliza_selo_fiscal,
       p.desabilitar_pesagem_balancao, p.retencao_icms_frete, p.retencao_icms_frete_aliquota,
       p.retencao_icms_frete_cfop, p.inf_numero_lote_produto, NVL(p.versao_xml_nfe,'3.10') versao_xml_nfe,
       NVL(p.ativar_integracao_multi_cte,0) ativar_integracao_multi_cte, p.layout_integracao
  FROM korva_ven.parametros p, korva_fis.empresa e, korva_fis.pais pa
 WHERE e.codigo_empresa(+) = p.codigo_empresa
   AND pa.codigo_pais(+) = e.codigo_pais
   AND p.codigo_empresa = :codigo_empresa

-- @Q_ParametrosExportacao
SELECT mascara_certificado_sanitario, mascara_numero_container
  FROM korva_ven.parametro_exportacao WHERE codigo_empresa = :codigo_empresa

-- @Q_Funcionario
SELECT permite_fechamento_frete_venda FROM korva_rh.funcionario WHERE username = user

-- @Q_PermissaoFuncionario
SELECT NVL(PERMITE_INF_QTDE_GANCHOS_ROMAN,0) PERMITE_INF_QTDE_GANCHOS_ROMAN,
       NVL(PERMITE_INF_QTDE_PALLET_ROMAN,0) PERMITE_INF_QTDE_PALLET_ROMAN
  FROM KORVA_RH.FUNCIONARIO WHERE TRIM(USERNAME) = TRIM(:usuario)

-- @Q_Cliente
SELECT e.tipo_entidade, c.tipo_limite_pedido
  FROM korva_ven.pedido p, korva_ven.cliente c, korva_ven.entidade e
 WHERE p.sequencial_romaneio = :sequencial_romaneio
   AND c.codigo_cliente = p.codigo_cliente
   AND e.id_entidade(+) = c.id_entidade

-- @Q_Container
SELECT c.SEQUENCIAL_PEDIDO, c.NUMERO_CONTAINER
  FROM KORVA_VEN.CONTAINER c, KORVA_VEN.PEDIDO p
 WHERE p.SEQUENCIAL_PEDIDO = c.SEQUENCIAL_PEDIDO
   AND p.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO

-- @Q_PesoBruto
SELECT SUM(NVL(i.QUANTIDADE_PESO_BRUTO, NVL(i.QUANTIDADE_FATURAR,0) +
           CASE WHEN NVL(pr.TIPO_CLASSIFICACAO,' ') = 'CCO' THEN 0
                ELSE NVL(pr.TARA_PRODUCAO,0) * NVL(i.QUANTIDADE_FATURAR,0) END)) PESO_BRUTO,
       SUM(i.QUANTIDADE_PESO) PESO_LIQUIDO
  FROM KORVA_VEN.PEDIDO p, KORVA_VEN.ITEM_PEDIDO i, KORVA_MAT.PRODUTO pr
 WHERE p.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND i.SEQUENCIAL_PEDIDO = p.SEQUENCIAL_PEDIDO
   AND pr.SEQUENCIAL_PRODUTO(+) = i.SEQUENCIAL_PRODUTO

-- The truck's newest weighing of the day before leaving or of the day itself, by its
-- plate written without separators.
-- @Q_Pesagem
SELECT PE.PESO_LIQUIDO FROM KORVA_PEC.PESAGEM PE
 WHERE PE.ID_PESAGEM = (SELECT MAX(P.ID_PESAGEM) FROM KORVA_PEC.PESAGEM P
   WHERE TRIM(REPLACE(REPLACE(P.PLACA,'-',''),' ','')) = TRIM(REPLACE(REPLACE(:PLACA,'-',''),' ',''))
     AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND P.PESO_BRUTO > 0
     AND TRUNC(P.DATA_PESO_BRUTO) BETWEEN :DATA_INICIAL AND :DATA_FINAL)

-- @Q_Romaneio
SELECT arquivo_importado FROM korva_ven.romaneio WHERE sequencial_romaneio = :sequencial_romaneio

-- @Q_UF
SELECT NULL UF FROM DUAL UNION ALL
SELECT * FROM (SELECT DISTINCT UF FROM KORVA_VEN.CLIENTE
 WHERE UF IS NOT NULL AND UF <> '.' ORDER BY UF)

-- @Q_ModalidadePadrao
SELECT M.CODIGO_MODALIDADE_FRETE,
       SUBSTR(M.CODIGO_MODALIDADE_FRETE||' - '||M.DESCRICAO,1,120) DESC_MODALIDADE
  FROM KORVA_FIS.MODALIDADE_FRETE_NFE M
 WHERE (TO_NUMBER(SUBSTR(:VERSAO_XML_NFE,1,1)) > 3 OR M.CODIGO_MODALIDADE_FRETE IN (0,1,2,3,4,9))

-- The value of an item: by weight, by units, or the ordered quantity when nothing is
-- shipped yet.
-- @Q_Item_Pedido
SELECT /*PRG#4407*/ v.*,
       SUM(v.valor_item_pedido_fechamento) OVER (PARTITION BY v.sequencial_pedido) valor_total_pedido_fechamento,
       SUM(v.valor_item_pedido_fechamento) OVER () valor_total,
       SUM(v.quantidade_peso) OVER () quantidade_quilos,
       SUM(v.quantidade_peso_bruto) OVER () quantidade_quilos_bruto
  FROM (SELECT p.sequencial_pedido, p.numero_pedido, p.data_emissao, p.codigo_cliente, p.codigo_empresa,
               p.sequencial_categoria_pedido, cp.venda_exportacao_indireta, cp.tolerancia, cp.bloqueio_por_limite,
               i.sequencial_item_pedido, i.sequencial_produto, pr.codigo_produto, pr.descricao, pr.peso_liquido,
               NVL(pr.inf_peso_bruto_fecha_romaneio,0) inf_peso_bruto_fecha_romaneio,
               NVL(pr.codigo_unidade_peso, pr.unidade) codigo_unidade_medida, i.tipo_unidade_medida,
               i.quantidade, i.quantidade_original, NVL(i.quantidade_expedido,0) quantidade_expedido,
               i.quantidade_peso, i.quantidade_peso_bruto, i.quantidade_faturar, i.expedido, i.valor_unitario,
               i.numero_lote_produto, NVL(i.cancelado,0) cancelado, i.rotulo, i.modo_embarque,
               c.cgc_matriz, NVL(c.ignorar_limite_credito_matriz,0) ignorar_limite_credito_matriz,
               p.numero_pedido || ' - ' || c.razao_social descricao_pedido,
               ROUND(CASE WHEN i.tipo_unidade_medida = 'U' AND NVL(pr.codigo_unidade_peso, pr.unidade) = 'KG' THEN DECODE(NVL(i.quantidade_peso,0), 0, NVL(i.quantidade,0) * NVL(pr.peso_liquido,0), i.quantidade_peso) WHEN i.tipo_unidade_medida = 'U' THEN DECODE(NVL(i.quantidade_expedido,0), 0, NVL(i.quantidade,0), i.quantidade_expedido) ELSE DECODE(NVL(i.quantidade_peso,0), 0, NVL(i.quantidade,0), i.quantidade_peso) END * NVL(i.valor_unitario,0), 2) valor_item_pedido_fechamento
          FROM korva_ven.item_pedido i, korva_ven.pedido p, korva_mat.produto pr, korva_ven.categoria_pedido cp,
               korva_ven.cliente c, korva_ven.romaneio r
         WHERE p.sequencial_romaneio = :sequencial_romaneio
           AND p.situacao = 'A'
           AND i.sequencial_pedido = p.sequencial_pedido
           AND r.sequencial_romaneio = p.sequencial_romaneio
           AND pr.sequencial_produto(+) = i.sequencial_produto
           AND cp.sequencial_categoria_pedido(+) = p.sequencial_categoria_pedido
           AND c.codigo_cliente(+) = p.codigo_cliente
           AND (NVL(i.modo_embarque,' ') = 'B'
                OR NVL(p.local_expedicao,' ') = 'A' OR NVL(r.local_expedicao,' ') IN ('M','A'))) v
 ORDER BY v.sequencial_pedido, v.codigo_produto

-- @Upd_Item_Pedido.ModifySQL
UPDATE /*PRG#4407*/ KORVA_VEN.ITEM_PEDIDO
   SET QUANTIDADE_EXPEDIDO = :QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO = :QUANTIDADE_PESO,
       QUANTIDADE_FATURAR = :QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO_BRUTO = :QUANTIDADE_PESO_BRUTO,
       EXPEDIDO = NVL(:EXPEDIDO,1), NUMERO_LOTE_PRODUTO = :NUMERO_LOTE_PRODUTO,
       CANCELADO = :CANCELADO, ROTULO = :ROTULO, QUANTIDADE = :QUANTIDADE
 WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO

-- @Q_TotalItem
SELECT /*PRG#4407*/ SUM(ROUND(CASE WHEN NVL(pr.codigo_unidade_peso, pr.unidade) = 'KG'
                    THEN NVL(i.quantidade_peso,0) ELSE NVL(i.quantidade_expedido,0) END
                    * NVL(i.valor_unitario,0), 2)) valor_total,
       SUM(i.quantidade_peso) quantidade_quilos, SUM(i.quantidade_peso_bruto) quantidade_quilos_bruto
  FROM korva_ven.item_pedido i, korva_ven.pedido p, korva_mat.produto pr
 WHERE p.sequencial_romaneio = :sequencial_romaneio AND p.situacao = 'A'
   AND i.sequencial_pedido = p.sequencial_pedido AND i.modo_embarque = 'B'
   AND pr.sequencial_produto(+) = i.sequencial_produto

-- The credit box: the customer's figures now, or (with the RPL limit) its newest stored
-- history row.
-- @Q_CreditoCliente
SELECT UPPER(TRIM(REPLACE(REPLACE(REPLACE(c.inscricao_estadual,'.',''),'-',''),'/',''))) inscricao_estadual,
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

-- @Q_CreditoClienteRPL
SELECT UPPER(TRIM(REPLACE(REPLACE(REPLACE(c.inscricao_estadual,'.',''),'-',''),'/',''))) inscricao_estadual,
       c.codigo_cliente, c.uf, c.tipo_pessoa, ' ' descricao_situacao, NVL(c.bloqueio_limite,0) bloqueio_limite_cliente,
       NVL(c.limite_pedido,0) valor_limite_pedido,
       NVL((SELECT MAX(m.limite_pedido) FROM korva_ven.cliente m WHERE m.cgc = c.cgc_matriz),0) valor_limite_pedido_rede,
       NVL(h.valor_credito_total,0) valor_credito_total,
       ROUND(NVL(h.valor_credito_total,0) * NVL((SELECT tolerancia FROM korva_ven.categoria_pedido WHERE sequencial_categoria_pedido = :sequencial_categoria_pedido),0) / 100, 2) valor_tolerancia_ctg,
       NVL(h.valor_debito_financeiro,0) valor_debito_financeiro,
       NVL(h.valor_debito_pedidos,0) valor_debito_pedidos_pendentes, NVL(h.valor_debito_pedidos,0) valor_debito_ped_exibicao,
       NVL(h.valor_debito_total,0) - NVL((SELECT SUM(ROUND(NVL(i.quantidade_peso, i.quantidade) * NVL(i.valor_unitario,0),2)) FROM korva_ven.item_pedido i WHERE i.sequencial_pedido = :sequencial_pedido),0) valor_debito_total,
       NVL(h.valor_disponivel,0) + ROUND(NVL(h.valor_credito_total,0) * NVL((SELECT tolerancia FROM korva_ven.categoria_pedido WHERE sequencial_categoria_pedido = :sequencial_categoria_pedido),0) / 100, 2) valor_disponivel,
       NVL(h.valor_disponivel,0) + ROUND(NVL(h.valor_credito_total,0) * NVL((SELECT tolerancia FROM korva_ven.categoria_pedido WHERE sequencial_categoria_pedido = :sequencial_categoria_pedido),0) / 100, 2) valor_disponivel_exibicao,
       NVL(h.observacao_atualizacao, 'LIMITE DESATUALIZADO!!!') observacao_atualizacao,
       NVL(h.situacao_atualizacao, 0) situacao_atualizacao
  FROM korva_ven.cliente c,
       (SELECT * FROM (SELECT * FROM korva_ven.historico_limite_credito_rpl WHERE codigo_cliente = :codigo_cliente
                        ORDER BY data_atualizacao DESC, id_historico_limite_credito DESC) WHERE ROWNUM = 1) h
 WHERE c.codigo_cliente = :codigo_cliente
   AND h.codigo_cliente(+) = c.codigo_cliente

-- @Q_Pedidos_Dia
SELECT NVL(SUM(ROUND(CASE WHEN i.expedido = 1 THEN
         CASE WHEN i.tipo_unidade_medida = 'U' AND NVL(pr.codigo_unidade_peso, pr.unidade) <> 'KG'
              THEN NVL(i.quantidade_expedido,0) ELSE NVL(i.quantidade_peso,0) END
       ELSE NVL(i.quantidade,0) END * NVL(i.valor_unitario,0), 2)),0) VALOR_TOTAL
  FROM korva_ven.pedido p, korva_ven.item_pedido i, korva_mat.produto pr
 WHERE p.codigo_cliente = :P_CODIGO_CLIENTE
   AND p.sequencial_pedido <> :P_SEQUENCIAL_PEDIDO
   AND TRUNC(p.data_emissao) = :P_DATA_EMISSAO
   AND NVL(p.situacao,' ') <> 'C'
   AND i.sequencial_pedido = p.sequencial_pedido
   AND pr.sequencial_produto(+) = i.sequencial_produto

-- @Q_Categoria
SELECT /*PRG#270*/ BLOQUEIO_POR_LIMITE, NECESSITA_APROVACAO, SUB_OPERACAO
  FROM KORVA_VEN.CATEGORIA_PEDIDO
 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO

-- @Q_Certificado
SELECT /*PRG#4407*/ * FROM KORVA_VEN.ROMANEIO_CERTIFICADO
 WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO

-- @UpdateSQLCertificado.InsertSQL
INSERT INTO KORVA_VEN.ROMANEIO_CERTIFICADO (ID_ROMANEIO_CERTIFICADO, SEQUENCIAL_ROMANEIO, CERTIFICADO_SANITARIO_NACIONAL) VALUES (:ID_ROMANEIO_CERTIFICADO, :SEQUENCIAL_ROMANEIO, :CERTIFICADO_SANITARIO_NACIONAL)

-- @UpdateSQLCertificado.ModifySQL
UPDATE KORVA_VEN.ROMANEIO_CERTIFICADO SET ID_ROMANEIO_CERTIFICADO = :ID_ROMANEIO_CERTIFICADO, SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO, CERTIFICADO_SANITARIO_NACIONAL = :CERTIFICADO_SANITARIO_NACIONAL WHERE ID_ROMANEIO_CERTIFICADO = :OLD_ID_ROMANEIO_CERTIFICADO

-- @UpdateSQLCertificado.DeleteSQL
DELETE FROM KORVA_VEN.ROMANEIO_CERTIFICADO WHERE ID_ROMANEIO_CERTIFICADO = :OLD_ID_ROMANEIO_CERTIFICADO AND SEQUENCIAL_ROMANEIO = :OLD_SEQUENCIAL_ROMANEIO

-- @QuantidadeItensSemLeitor
SELECT COUNT(*) QTD FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO I
 WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND I.MODO_EMBARQUE = 'B'

-- @ItemExportacao
SELECT COUNT(*) QTD FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO
 WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO

-- @PesoBrutoItem
SELECT /*PRG#4407*/ KORVA_VEN.PESO_BRUTO_PRODUTO(:sequencial_produto, :peso, 0, :quantidade_caixa) PESO_BRUTO FROM DUAL

-- @TotalPedido
SELECT SUM(ROUND(CASE WHEN i.tipo_unidade_medida = 'U' AND NVL(pr.codigo_unidade_peso, pr.unidade) = 'KG'
   THEN DECODE(NVL(i.quantidade_peso,0), 0, NVL(i.quantidade,0) * NVL(pr.peso_liquido,0), i.quantidade_peso)
   WHEN i.tipo_unidade_medida = 'U'
   THEN DECODE(NVL(i.quantidade_expedido,0), 0, NVL(i.quantidade,0), i.quantidade_expedido)
   ELSE DECODE(NVL(i.quantidade_peso,0), 0, NVL(i.quantidade,0), i.quantidade_peso) END
   * NVL(i.valor_unitario,0), 2)) TOTAL
  FROM korva_ven.item_pedido i, korva_mat.produto pr
 WHERE i.sequencial_pedido = :sequencial_pedido
   AND pr.sequencial_produto(+) = i.sequencial_produto

-- @PesoPesagem
SELECT PESO_LIQUIDO FROM KORVA_PEC.PESAGEM WHERE ID_PESAGEM = :ID_PESAGEM

-- @CobrarFrete
SELECT COUNT(*) QTD FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :R
   AND NVL(COBRAR_FRETE_VENDA,0) > 0

-- @PedidosFaturados
SELECT COUNT(*) QTD FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :R
   AND DATA_FATURAMENTO IS NOT NULL

-- @Q_ItensSemLeitorLotavia
SELECT i.sequencial_pedido, i.sequencial_item_pedido, pr.codigo_produto, pr.descricao descricao_produto,
       i.tipo_unidade_medida,
       DECODE(i.tipo_unidade_medida, 'P', 'KG', 'U', 'PC', 'L', 'LT', '-') descricao_tipo_unidade_medida,
       i.quantidade quantidade_pedido, i.expedido, i.quantidade_expedido quantidade_expedida,
       i.quantidade_peso peso_expedido,
       NVL(i.quantidade_expedido,0) * NVL(e.peso,0) peso_embalagem,
       NVL(i.quantidade_peso,0) + NVL(i.quantidade_expedido,0) * NVL(e.peso,0) peso_bruto
  FROM korva_ven.pedido p, korva_ven.item_pedido i, korva_mat.produto pr, korva_ven.embalagem e
 WHERE p.sequencial_romaneio = :sequencial_romaneio
   AND i.sequencial_pedido = p.sequencial_pedido AND i.modo_embarque = 'B'
   AND pr.sequencial_produto(+) = i.sequencial_produto
   AND e.id_embalagem(+) = pr.id_embalagem
 ORDER BY i.sequencial_item_pedido

-- @Q_TotalItensLotavia
SELECT NVL(SUM(CASE WHEN i.tipo_unidade_medida = 'P' THEN i.quantidade END),0) QUANTIDADE_PEDIDO_PESO,
       NVL(SUM(CASE WHEN NVL(i.tipo_unidade_medida,' ') <> 'P' THEN i.quantidade END),0) QUANTIDADE_PEDIDO_UND,
       NVL((SELECT SUM(l.peso) FROM korva_ven.item_pedido_lote l, korva_ven.item_pedido il, korva_ven.pedido pl
             WHERE l.sequencial_item_pedido = il.sequencial_item_pedido
               AND il.sequencial_pedido = pl.sequencial_pedido
               AND pl.sequencial_romaneio = :SEQUENCIAL_ROMANEIO),0) QUANTIDADE_EXPEDIDO_PESO,
       NVL((SELECT SUM(l.quantidade) FROM korva_ven.item_pedido_lote l, korva_ven.item_pedido il, korva_ven.pedido pl
             WHERE l.sequencial_item_pedido = il.sequencial_item_pedido
               AND il.sequencial_pedido = pl.sequencial_pedido
               AND pl.sequencial_romaneio = :SEQUENCIAL_ROMANEIO),0) QUANTIDADE_EXPEDIDO_UND
  FROM korva_ven.pedido p, korva_ven.item_pedido i
 WHERE p.sequencial_romaneio = :SEQUENCIAL_ROMANEIO AND i.sequencial_pedido = p.sequencial_pedido

-- One order's items without reader, and how many of them are shipped.
-- @Q_VerificaItensSemLeitorLotavia
SELECT count(1) total, 
 sum(decode(v.expedido, 1, 1, 0)) total_expedido 
  FROM (SELECT i.sequencial_pedido, i.sequencial_item_pedido, pr.codigo_produto, pr.descricao descricao_produto,        i.tipo_unidade_medida,        DECODE(i.tipo_unidade_medida, 'P', 'KG', 'U', 'PC', 'L', 'LT', '-') descricao_tipo_unidade_medida,        i.quantidade quantidade_pedido, i.expedido, i.quantidade_expedido quantidade_expedida,        i.quantidade_peso peso_expedido,        NVL(i.quantidade_expedido,0) * NVL(e.peso,0) peso_embalagem,        NVL(i.quantidade_peso,0) + NVL(i.quantidade_expedido,0) * NVL(e.peso,0) peso_bruto   FROM korva_ven.pedido p, korva_ven.item_pedido i, korva_mat.produto pr, korva_ven.embalagem e  WHERE p.sequencial_romaneio = :sequencial_romaneio    AND i.sequencial_pedido = p.sequencial_pedido AND i.modo_embarque = 'B'    AND pr.sequencial_produto(+) = i.sequencial_produto    AND e.id_embalagem(+) = pr.id_embalagem  ORDER BY i.sequencial_item_pedido ) v  
 WHERE v.sequencial_pedido = :sequencial_pedido 

-- @Q_Pedido
SELECT /*PRG #285*/ p.sequencial_pedido, p.numero_pedido, p.ordem_carregamento, p.observacao_nota observacao, p.expedido
  FROM korva_ven.pedido p WHERE p.sequencial_pedido = :SEQUENCIAL_PEDIDO

-- @Upd_Pedido.ModifySQL
UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO, NUMERO_PEDIDO = :NUMERO_PEDIDO, ORDEM_CARREGAMENTO = :ORDEM_CARREGAMENTO, OBSERVACAO_NOTA = :OBSERVACAO, EXPEDIDO = :EXPEDIDO WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO

-- @PesoEmbalagem
SELECT NVL(MAX(e.peso),0) PESO FROM korva_ven.item_pedido i, korva_mat.produto pr,
       korva_ven.embalagem e
 WHERE i.sequencial_item_pedido = :item AND pr.sequencial_produto = i.sequencial_produto
   AND e.id_embalagem = pr.id_embalagem

-- @GravaItemSemLeitor
UPDATE korva_ven.item_pedido
   SET quantidade_peso = :peso_liquido, quantidade_expedido = :quantidade,
       quantidade_faturar = :quantidade, quantidade_peso_bruto = :peso_bruto
 WHERE sequencial_item_pedido = :item

-- @PesosPedido
SELECT /*PRG#4407*/ i.sequencial_item_pedido, i.sequencial_pedido, i.sequencial_produto,
       CASE WHEN i.tipo_unidade_medida = 'U' THEN NVL(pr.peso_liquido,0) * NVL(i.quantidade,0)
            ELSE NVL(i.quantidade,0) END quantidade_peso,
       CASE WHEN i.tipo_unidade_medida = 'U' THEN i.quantidade
            WHEN i.quantidade_expedido = 0 THEN 1 ELSE NULL END quantidade_expedido
  FROM korva_ven.pedido p, korva_ven.item_pedido i, korva_mat.produto pr
 WHERE p.sequencial_romaneio = :sequencial_romaneio
   AND i.sequencial_pedido = p.sequencial_pedido
   AND pr.sequencial_produto(+) = i.sequencial_produto
 ORDER BY pr.codigo_produto

-- @GravaPesoPedido
BEGIN
  UPDATE /*PRG#4407*/ korva_ven.item_pedido
     SET quantidade_peso = :quantidade_peso,
         quantidade_peso_bruto = KORVA_VEN.PESO_BRUTO_PRODUTO(:sequencial_produto, :quantidade_peso, 0, :quantidade_expedido),
         quantidade_expedido = :quantidade_expedido, expedido = 1
   WHERE sequencial_item_pedido = :sequencial_item_pedido
     AND NVL(quantidade_peso,0) = 0 AND NVL(quantidade_expedido,0) = 0
     AND modo_embarque = 'B';
  UPDATE korva_ven.pedido p SET expedido = 1
   WHERE p.sequencial_pedido = :sequencial_pedido
     AND NOT EXISTS (SELECT 1 FROM korva_ven.item_pedido i
                      WHERE i.sequencial_pedido = p.sequencial_pedido AND i.expedido = 0);
END;

-- @PedidosArquivoPeso
SELECT /*PRG#4407*/ p.sequencial_pedido, p.sequencial_romaneio, p.data_emissao, p.codigo_cliente
  FROM korva_ven.pedido p
 WHERE p.sequencial_romaneio = :sequencial_romaneio AND p.situacao = 'A'
 ORDER BY p.sequencial_pedido

-- @ProdutoArquivoPeso
SELECT SEQUENCIAL_PRODUTO FROM KORVA_MAT.PRODUTO
 WHERE LTRIM(CODIGO_PRODUTO,'0') = LTRIM(:CODIGO,'0')

-- An order may hold the product in several items: the boxes fill them in turn, each up to
-- its ordered quantity.
-- @ItemArquivoPeso
SELECT I.SEQUENCIAL_ITEM_PEDIDO FROM KORVA_VEN.ITEM_PEDIDO I
 WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO AND I.SEQUENCIAL_PRODUTO = :PRODUTO
 ORDER BY CASE WHEN (SELECT ROUND(NVL(SUM(L.PESO),0), 3) FROM KORVA_VEN.ITEM_PEDIDO_LOTE L
                     WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO)
                    < NVL(I.QUANTIDADE,0) THEN 0 ELSE 1 END,
          I.SEQUENCIAL_ITEM_PEDIDO

-- @InsereLoteArquivoPeso
INSERT /*PRG#4407*/ INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO,
  ID_LOTE, PESO, NUMERO_CAIXA, DATA_PRODUCAO, SEQUENCIAL_PRODUTO, QUANTIDADE, DATA_MOVIMENTACAO,
  PESO_EMBALAGEM)
VALUES (KORVA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL, :SEQUENCIAL_ITEM_PEDIDO, :ID_LOTE, :PESO,
  :NUMERO_CAIXA, :DATA_PRODUCAO, :SEQUENCIAL_PRODUTO, :QUANTIDADE, :DATA_MOVIMENTACAO, :PESO_EMBALAGEM)

-- @AtualizaItensArquivoPeso
BEGIN
  FOR I IN (SELECT SEQUENCIAL_ITEM_PEDIDO FROM KORVA_VEN.ITEM_PEDIDO
             WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO) LOOP
    UPDATE KORVA_VEN.ITEM_PEDIDO SET EXPEDIDO = 1
     WHERE SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO;
    KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(I.SEQUENCIAL_ITEM_PEDIDO);
  END LOOP;
END;

-- When an order's weight file was imported, if it was.
-- @ArquivoPesoImportado
SELECT DATA_IMPORTACAO FROM KORVA_VEN.ARQUIVO_PESO_IMPORTADO
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND NOME_ARQUIVO = :NOME_ARQUIVO

-- @RegistraArquivoPeso
INSERT INTO KORVA_VEN.ARQUIVO_PESO_IMPORTADO (SEQUENCIAL_PEDIDO, NOME_ARQUIVO, DATA_IMPORTACAO)
VALUES (:SEQUENCIAL_PEDIDO, :NOME_ARQUIVO, :DATA_IMPORTACAO)

-- @PesquisaPesagem
SELECT /*PRG #7918*/ p.placa "Placa", p.uf_placa "UF", p.id_pesagem "Pesagem", p.data_tara "Data Pesagem Tara", p.observacao "Observação" FROM korva_pec.pesagem p, korva_pec.categoria_pesagem c WHERE c.id_categoria_pesagem(+) = p.id_categoria_pesagem AND p.codigo_empresa = :empresa_pesagem and nvl(p.tara,0) > 0 and nvl(p.cancelado,0)  = 0  and P.DATA_CRIACAO BETWEEN trunc(SYSDATE) - 3 AND trunc(SYSDATE) + 1  order by p.id_pesagem desc 

-- @PlacaPesagem
SELECT placa, uf_placa FROM korva_pec.pesagem
 WHERE id_pesagem = :id_pesagem AND NVL(cancelado,0) = 0

-- @Q_TipoCarga
SELECT CODIGO "Código", DESCRICAO "Descrição" FROM KORVA_FIS.V_TIPO_CARGA

-- @MDFeTransportadora
SELECT NVL(MDFE_GERAR,0) MDFE_GERAR, NVL(GERA_MDFE_AUTOMATICO,0) GERA_MDFE_AUTOMATICO
  FROM KORVA_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = :T

-- @MDFeEmpresa
SELECT NVL(T.MDFE_GERAR,0) MDFE_GERAR, NVL(T.GERA_MDFE_AUTOMATICO,0) GERA_MDFE_AUTOMATICO
  FROM KORVA_VEN.TRANSPORTADORA T, KORVA_FIS.EMPRESA E
 WHERE E.CODIGO_EMPRESA = :E AND T.CGC = E.CGC ORDER BY T.SEQUENCIAL_TRANSPORTADORA

-- @PesquisaTransportadora
SELECT /*PRG#4407*/ t.razao_social "Razão Social", t.sequencial_transportadora "Código"
  FROM korva_ven.transportadora t, korva_ven.v_entidade e
 WHERE t.id_entidade = e.id_entidade and t.razao_social like :wordsearch 

-- @Transportadora
SELECT razao_social, NVL(gerar_conhecimento_transporte,0) gerar_conhecimento_transporte, id_entidade
  FROM korva_ven.transportadora WHERE sequencial_transportadora = :t

-- @PesquisaPedidoCTe
SELECT c.id_cte_pedido "Pedido", c.data_emissao "Data Emissao", e.nome "Emitente", KORVA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE(c.id_cte_pedido) "Saldo Pedido" FROM korva_fis.cte_pedido c, korva_ven.entidade e WHERE e.id_entidade(+) = c.id_remetente AND KORVA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE(c.id_cte_pedido) > 0 AND c.situacao IN ('P','A') AND c.codigo_empresa = :empresa_cte AND c.id_emitente = :emitente_cte ORDER BY c.id_cte_pedido

-- @PedidoCTe
SELECT c.situacao, t.sequencial_transportadora,
       KORVA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE(c.id_cte_pedido) saldo
  FROM korva_fis.cte_pedido c, korva_ven.transportadora t
 WHERE c.id_cte_pedido = :id AND t.id_entidade(+) = c.id_emitente

-- @PesquisaVeiculo
SELECT DISTINCT SUBSTR(KORVA_FRO.DESCRICAO_EQUIPAMENTO(e.codigo_equipamento),1,30) "Descrição", e.codigo_equipamento "Código", REPLACE(e.placa,'-',' ') "Placa", f.nome "Motorista" FROM korva_fro.equipamento e, korva_ven.parametro_equipamento p, korva_rh.funcionario f WHERE p.codigo_equipamento(+) = e.codigo_equipamento AND f.codigo_funcionario(+) = p.codigo_motorista AND e.ativo_inativo = 'A'

-- @Veiculo
SELECT SUBSTR(KORVA_FRO.DESCRICAO_EQUIPAMENTO(codigo_equipamento),1,30) descricao,
       capacidade_carga, ativo_inativo
  FROM korva_fro.equipamento WHERE codigo_equipamento = :c

-- @ParametroVeiculo
SELECT p.codigo_motorista, p.codigo_entregador, e.placa
  FROM korva_fro.equipamento e, korva_ven.parametro_equipamento p
 WHERE e.codigo_equipamento = :c AND p.codigo_equipamento(+) = e.codigo_equipamento

-- @Funcionario
SELECT nome, id_entidade FROM korva_rh.funcionario WHERE codigo_funcionario = :c

-- @PesquisaPessoa
SELECT /*PRG#4407*/ f.nome "Nome", f.codigo_funcionario "Código"
  FROM korva_rh.funcionario f, korva_ven.v_entidade e
 WHERE e.id_entidade(+) = f.id_entidade and f.nome like :wordsearch 

-- @PesquisaSetorEntrega
SELECT /*PRG #4407*/ descricao "Descrição", codigo_setor_entrega "Código"
  FROM korva_ven.setor_entrega
 WHERE descricao like :wordsearch 

-- @SetorEntrega
SELECT id_setor_entrega, descricao FROM korva_ven.setor_entrega
 WHERE codigo_setor_entrega = :c

-- @NCMProduto
SELECT c.codigo_ncm FROM korva_mat.produto p, korva_fis.classificacao_fiscal c
 WHERE p.codigo_produto = :c AND NVL(p.id_classificacao_fiscal,0) > 0
   AND c.id_classificacao_fiscal = p.id_classificacao_fiscal

-- @GTINProduto
SELECT /*DB# 9944*/ COALESCE(
  (SELECT MIN(TRIM(m.codigo_barra)) FROM korva_mat.produto p, korva_mat.material m
    WHERE p.codigo_produto = :codigo_produto AND m.codigo_material = p.codigo_material
      AND m.tipo_material = 'M' AND NVL(m.padrao_codigo_barra,' ') <> 'UI'
      AND TRIM(m.codigo_barra) IS NOT NULL),
  (SELECT MIN(TRIM(e.codigo_ean))
     FROM korva_mat.produto p, korva_ven.produto_ean e, korva_mat.ean_homologado h
    WHERE p.codigo_produto = KORVA.SO_NUMERO(:codigo_produto) AND p.natureza = 'P'
      AND e.sequencial_produto = p.sequencial_produto AND e.codigo_empresa = :codigo_empresa
      AND NVL(e.padrao_codigo_barra,' ') <> 'UI'
      AND h.padrao - LENGTH(h.contrato) BETWEEN 1 AND 6
      AND LENGTH(TRIM(e.codigo_ean)) = h.padrao
      AND TRIM(e.codigo_ean) BETWEEN h.contrato || LPAD(h.produto_inicial, h.padrao - LENGTH(h.contrato), '0')
                                 AND h.contrato || LPAD(h.produto_final, h.padrao - LENGTH(h.contrato), '0')),
  (SELECT MIN(TRIM(e.codigo_ean)) FROM korva_mat.produto p, korva_ven.produto_ean e
    WHERE p.codigo_produto = KORVA.SO_NUMERO(:codigo_produto) AND p.natureza = 'M'
      AND e.sequencial_produto = p.sequencial_produto AND e.codigo_empresa = :codigo_empresa
      AND NVL(e.padrao_codigo_barra,' ') <> 'UI')) GTIN
  FROM DUAL

-- @PesquisaProduto
SELECT codigo_produto "Código", descricao "Descrição" FROM korva_mat.produto

-- @ProdutoPredominante
SELECT sequencial_produto, descricao FROM korva_mat.produto WHERE codigo_produto = :c

-- @Cep
SELECT COUNT(*) QTD FROM korva_fin.cep WHERE cep = :c

-- @PesquisaCep
SELECT cep "CEP", logradouro "Logradouro" FROM korva_fin.cep

-- @CepCliente
SELECT c.cep FROM korva_ven.pedido p, korva_ven.cliente c
 WHERE p.sequencial_romaneio = :r AND c.codigo_cliente = p.codigo_cliente
 ORDER BY p.ordem_carregamento

-- @Q_Inconsistencias
SELECT /*PRG#4407*/ DISTINCT ID_ROMANEIO_DIVERGENCIA, TIPO, DESCRICAO FROM KORVA_VEN.ROMANEIO_DIVERGENCIA WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
 ORDER BY ID_ROMANEIO_DIVERGENCIA

-- @Q_InconsistenciasObrigatorias
SELECT /*PRG#4407*/ DISTINCT ID_ROMANEIO_DIVERGENCIA, TIPO, DESCRICAO FROM KORVA_VEN.ROMANEIO_DIVERGENCIA WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
 AND TIPO = 'O' ORDER BY ID_ROMANEIO_DIVERGENCIA

-- @Q_ItemPedidoExportacao
SELECT /*PRG#4407*/ E.ID_ITEM_PEDIDO_EXPORTACAO, P.SEQUENCIAL_PEDIDO,
       NVL(P.NUMERO_PEDIDO, P.SEQUENCIAL_PEDIDO) || ' - ' || C.RAZAO_SOCIAL QUEBRA_1_PEDIDO,
       'Formação Lote ' || ' - ' || NS.NOTA_SAIDA || ' - Série: ' || NS.SERIE || ' - Emissão: ' ||
       TO_CHAR(NS.DATA_SAIDA, 'DD/MM/YYYY') || ' -  Cliente:' || CN.RAZAO_SOCIAL GRUPO_2_NOTA,
       PR.CODIGO_PRODUTO, PR.DESCRICAO, E.QUANTIDADE_EXPORTADA,
       NVL((SELECT SUM(INF.QUANTIDADE) FROM KORVA_NFE.ITEM_NOTA INF
             WHERE INF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL AND INF.CODIGO_MATERIAL = E.CODIGO_MATERIAL),0)
       - NVL((SELECT SUM(E2.QUANTIDADE_EXPORTADA) FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO E2
               WHERE E2.SEQUENCIAL_NOTA_SAIDA = E.SEQUENCIAL_NOTA_SAIDA
                 AND E2.CODIGO_MATERIAL = E.CODIGO_MATERIAL
                 AND E2.SEQUENCIAL_ITEM_PEDIDO <> E.SEQUENCIAL_ITEM_PEDIDO),0) QUANTIDADE_ENVIADA
  FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO E, KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PEDIDO P,
       KORVA_VEN.CLIENTE C, KORVA_MAT.PRODUTO PR, KORVA_MAT.NOTA_SAIDA NS, KORVA_VEN.CLIENTE CN
 WHERE IP.SEQUENCIAL_ITEM_PEDIDO = E.SEQUENCIAL_ITEM_PEDIDO
   AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO
   AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND C.CODIGO_CLIENTE(+) = P.CODIGO_CLIENTE
   AND PR.SEQUENCIAL_PRODUTO(+) = IP.SEQUENCIAL_PRODUTO
   AND NS.SEQUENCIAL_NOTA_SAIDA(+) = E.SEQUENCIAL_NOTA_SAIDA
   AND CN.CODIGO_CLIENTE(+) = NS.CODIGO_CLIENTE
 ORDER BY P.SEQUENCIAL_PEDIDO, NS.NOTA_SAIDA, PR.CODIGO_PRODUTO

-- @UPD_ItemPedidoExportacao.DeleteSQL
DELETE FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE ID_ITEM_PEDIDO_EXPORTACAO = :OLD_ID_ITEM_PEDIDO_EXPORTACAO

-- The incoming notes of the warehouse's supplier that no other load list holds.
-- @PesquisaNotaRetorno
SELECT /*PRG#4407*/ NE.NOTA_ENTRADA "Numero Nota", NE.SEQUENCIAL_NOTA_ENTRADA "Chave         ", NE.DATA_EMISSAO "Data Emissão" FROM KORVA_MAT.NOTA_ENTRADA NE, KORVA_MAT.FORNECEDOR F, KORVA_VEN.ENTIDADE EN, KORVA_VEN.ARMAZEM_EXPORTACAO A, KORVA_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = :romaneio_nota AND A.ID_ARMAZEM_EXPORTACAO = R.ID_ARMAZEM_EXPORTACAO AND EN.ID_ENTIDADE = A.ID_ENTIDADE AND F.ID_ENTIDADE = EN.ID_ENTIDADE AND NE.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.ROMANEIO RO WHERE RO.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA AND RO.SEQUENCIAL_ROMANEIO <> :romaneio_nota) ORDER BY NE.DATA_EMISSAO DESC

-- @RemessaFormacaoLote
SELECT /*PRG#4407*/ MAX(NVL(CP.VENDA_EXPORTACAO_LOTE,0)) LOTE
  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.CATEGORIA_PEDIDO CP
 WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO(+) = P.SEQUENCIAL_CATEGORIA_PEDIDO

-- @CalculaFreteManual
BEGIN 
  KORVA_VEN.PKG_ROMANEIO.CALCULAR_FRETE_MANUAL(:SEQUENCIAL_ROMANEIO); 
END; 

-- @CalculaFreteAutomatico
BEGIN 
  KORVA_VEN.PKG_ROMANEIO.CALCULAR_FRETE_AUTOMATICO(:SEQUENCIAL_ROMANEIO); 
END; 

-- @Q_ValoresTelaAutomatico
SELECT CASE WHEN NVL(c.UTILIZA_DESPESAS_DESCARGA,0) = 1
            THEN ROUND(NVL(c.VALOR_DESCARGA_TONELADA,0) / 1000, 2) ELSE 0 END VALOR_DESCARGA,
       CASE WHEN :QUANTIDADE_PEDIDO > NVL(c.QUANTIDADE_ENTREGA,0) AND :PAGAR_ENTREGA = 1
            THEN ROUND(NVL(c.VALOR_ENTREGA,0) / 1000, 2) ELSE 0 END VALOR_ENTREGA,
       CASE WHEN i.ID_PRECO_FRETE_DESTINO_ITEM IS NULL OR NVL(i.TIPO_VALOR,'P') = 'P' THEN 'Valor Frete (Kg)'
            WHEN i.TIPO_VALOR = 'F' THEN 'Valor Frete' WHEN i.TIPO_VALOR = 'C' THEN 'Frete Combinado'
            WHEN i.TIPO_VALOR = 'M' THEN 'Valor Frete (Km)' ELSE NULL END LABEL_FRETE,
       NVL((SELECT f.VALOR FROM KORVA_VEN.PRECO_FRETE_DESTINO_FROTA f, KORVA_FRO.EQUIPAMENTO e
             WHERE f.ID_PRECO_FRETE_DESTINO_ITEM = i.ID_PRECO_FRETE_DESTINO_ITEM
               AND e.CODIGO_EQUIPAMENTO = :CODIGO_VEICULO AND f.TIPO_FROTA = e.CODIGO_TIPO), 0) VALOR_FRETE,
       c.UTILIZA_DESPESAS_PEDAGIO, c.UTILIZA_DESPESAS_SEGURO, c.UTILIZA_DESPESAS_DESCARGA,
       c.UTILIZA_DESPESAS_ADICIONAIS, c.VALOR_PEDAGIO, c.VALOR_SEGURO, c.VALOR_DESPESAS_ADICIONAIS,
       c.VALOR_DESCARGA_TONELADA, c.QUANTIDADE_ENTREGA, c.PERMITE_ALTERAR_PEDAGIO, c.PERMITE_ALTERAR_SEGURO,
       c.PERMITE_ALTERAR_DESCARGA, c.PERMITE_ALTERAR_DESP_ADICIO, c.DESCONSIDERAR_CAPACIDADE,
       c.ID_PRECO_FRETE_DESTINO
  FROM KORVA_VEN.TRANSPORTADORA_FRETE_VENDA t
  JOIN KORVA_VEN.CALCULO_FRETE c ON c.ID_CALCULO_FRETE = t.ID_CALCULO_FRETE
  LEFT JOIN KORVA_VEN.PRECO_FRETE_DESTINO_ITEM i ON i.ID_PRECO_FRETE_DESTINO = c.ID_PRECO_FRETE_DESTINO
                                               AND i.ID_SETOR_ENTREGA = :ID_SETOR_ENTREGA
 WHERE t.CODIGO_EMPRESA = :CODIGO_EMPRESA AND t.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA

-- @Q_VerificaTipoTabelaFrete
SELECT i.TIPO_VALOR
  FROM KORVA_VEN.ROMANEIO r, KORVA_VEN.TRANSPORTADORA_FRETE_VENDA t, KORVA_VEN.CALCULO_FRETE c,
       KORVA_VEN.PRECO_FRETE_DESTINO_ITEM i
 WHERE r.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND t.CODIGO_EMPRESA = r.CODIGO_EMPRESA
   AND t.SEQUENCIAL_TRANSPORTADORA = r.SEQUENCIAL_TRANSPORTADORA
   AND c.ID_CALCULO_FRETE = t.ID_CALCULO_FRETE
   AND i.ID_PRECO_FRETE_DESTINO = c.ID_PRECO_FRETE_DESTINO
   AND i.ID_SETOR_ENTREGA = r.ID_SETOR_ENTREGA

-- The automatic per-order freight: the freight's orders (their statement comes with the
-- freight work) and their totals.
-- @Q_FretePedidoAutomatico.colunas fragment
SELECT /*PRG#4407*/ B.SEQUENCIAL_PEDIDO, B.NUMERO_PEDIDO, B.CLIENTE, B.CIDADE_CLIENTE,
       B.UF_CLIENTE, B.FRETE_BASE_ICMS_RETENCAO, B.FRETE_ALIQUOTA_ICMS_RETENCAO,
       B.FRETE_VALOR_ICMS_RETENCAO, B.VALOR_FRETE_PAGAR, B.VALOR_FRETE, B.DESCRICAO_CATEGORIA,
       B.RATEIO_FRETE, B.DESPESA_ADICIONAL, NVL(B.HABILITA_FRETE_CLIENTE,0) HABILITA_FRETE_CLIENTE,
       B.PESO_BRUTO, T.COBRAR_FRETE_VENDA, T.POSSUI_FORA_ESTADO, T.QUANTIDADE_PEDIDO,
       T.PESO_BRUTO_TOTAL, T.VALOR_FRETE_TOTAL, T.VALOR_FRETE_PAGAR_TOTAL

-- @Q_FretePedidoAutomatico.totais fragment
       (SELECT MAX(NVL(HABILITA_FRETE_CLIENTE,0)) COBRAR_FRETE_VENDA,
               MAX(PEDIDO_INTERESTADUAL) POSSUI_FORA_ESTADO, COUNT(*) QUANTIDADE_PEDIDO,
               SUM(PESO_BRUTO) PESO_BRUTO_TOTAL, NVL(SUM(VALOR_FRETE),0) VALOR_FRETE_TOTAL,
               NVL(SUM(VALOR_FRETE_PAGAR),0) VALOR_FRETE_PAGAR_TOTAL

-- @Q_FretePedidoAutomatico.ordem fragment
 ORDER BY B.NUMERO_PEDIDO

-- @UPD_FretePedidoAutomatico.ModifySQL
UPDATE KORVA_VEN.PEDIDO
   SET VALOR_FRETE = :VALOR_FRETE,
       RATEIO_FRETE = :RATEIO_FRETE
 WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO

-- @ValorFreteRomaneio
SELECT VALOR_FRETE FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO

-- @QuantidadePedidos
SELECT COUNT(*) QTD FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :R

-- @FreteContainer
SELECT NVL(MAX(c.VALOR_FRETE),0) VALOR_FRETE, COUNT(DISTINCT c.NUMERO_CONTAINER) QTD_CONTAINER
  FROM KORVA_VEN.CONTAINER c, KORVA_VEN.PEDIDO p
 WHERE p.SEQUENCIAL_PEDIDO = c.SEQUENCIAL_PEDIDO AND p.SEQUENCIAL_ROMANEIO = :R

-- @PermissaoAlterarFrete
SELECT /*PRG#4407*/ f.permite_fechamento_frete_venda FROM korva_rh.funcionario f WHERE username = :usuario

-- @Q_Distancia_km
SELECT /*PRG#4407*/ DISTANCIA_KM FROM KORVA_VEN.SETOR_ENTREGA
 WHERE CODIGO_SETOR_ENTREGA = :CODIGO_SETOR_ENTREGA

-- The destination table that prices the load list: the carrier's calculation (its
-- transshipment one for a transshipping load list or one with transshipment lists), the
-- item of a sector its customers lie in (of its own sector when it has transshipment
-- lists), the vehicle's fleet row and the km band of the sector's distance. The load
-- list's own sector comes first.
-- @Q_TabelaPreco
SELECT Y.*, NVL(Y.VALOR,0) + Y.BONUS_KM + Y.BONUS_PESO VALOR_TOTAL_FRETE
  FROM (SELECT X.*,
               CASE WHEN X.FAIXA_KM_INICIAL < :DISTANCIA_KM
                    THEN NVL(X.VALOR_BONUS_KM,0) * (:DISTANCIA_KM - X.FAIXA_KM_INICIAL) ELSE 0 END BONUS_KM,
               CASE WHEN NVL(X.PESO_MAXIMO,0) > 0 AND X.PESO_MAXIMO < X.PESO_BRUTO_ROMANEIO
                    THEN NVL(X.VALOR_BONUS_KM_PESO,0) * (:DISTANCIA_KM - X.FAIXA_KM_INICIAL) ELSE 0 END BONUS_PESO
          FROM (SELECT /*PRG#4407*/ PD.ID_PRECO_FRETE_DESTINO || ' - ' || PD.DESCRICAO DESCRICAO_TABELA,
                       TF.DESCRICAO DESCRICAO_FROTA, I.TIPO_VALOR,
                       CASE I.TIPO_VALOR WHEN 'F' THEN 'Valor Fechado' WHEN 'P' THEN 'Peso'
                                         WHEN 'C' THEN 'Combinado' WHEN 'K' THEN 'Faixa Kg'
                                         WHEN 'M' THEN 'Faixa Km' END DESCRICAO_TIPO_VALOR,
                       E.CAPACIDADE_CARGA, TF.CAPACIDADE_KG,
                       CASE WHEN I.TIPO_VALOR = 'K' THEN
                         (SELECT MAX(KG.VALOR) FROM KORVA_VEN.PRECO_FRETE_FAIXA_KG KG
                           WHERE KG.ID_PRECO_FRETE_DESTINO_ITEM = F.ID_PRECO_FRETE_DESTINO_ITEM
                             AND KG.TIPO_FROTA = F.TIPO_FROTA
                             AND (SELECT NVL(SUM(IP.QUANTIDADE_PESO),0)
                                    FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO IP
                                   WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                                     AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)
                                 BETWEEN KG.FAIXA_KG_INICIAL AND KG.FAIXA_KG_FINAL)
                       ELSE F.VALOR END VALOR,
                       FK.FATOR, FK.TIPO, FK.VALOR_BONUS_KM, FK.VALOR_BONUS_KM_PESO, FK.FAIXA_KM_INICIAL,
                       F.PESO_MAXIMO, :PESO_BRUTO_ROMANEIO PESO_BRUTO_ROMANEIO,
                       CASE WHEN I.ID_SETOR_ENTREGA = R.ID_SETOR_ENTREGA THEN 0 ELSE 1 END ORDEM_SETOR,
                       '(Acima Peso Combinado ' || TRIM(REPLACE(REPLACE(REPLACE(
                         TO_CHAR(NVL(F.PESO_MAXIMO,0), '999,999,999,990.000'), ',', '#'), '.', ','), '#', '.'))
                         || ' Kg)' LABEL_PESO_ACIMA
                  FROM KORVA_VEN.ROMANEIO R
                  LEFT JOIN KORVA_VEN.TRANSPORTADORA_FRETE_VENDA T
                         ON T.CODIGO_EMPRESA = R.CODIGO_EMPRESA
                        AND T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA
                  JOIN KORVA_VEN.CALCULO_FRETE C
                    ON C.ID_CALCULO_FRETE = CASE WHEN NVL(R.TRANSBORDO_CARGA,0) = 0
                                                  AND NVL(R.POSSUI_ROMANEIO_TRANSBORDO,0) = 0
                                                 THEN T.ID_CALCULO_FRETE ELSE T.ID_CALCULO_TRANSBORDO END
                  JOIN KORVA_VEN.PRECO_FRETE_DESTINO PD ON PD.ID_PRECO_FRETE_DESTINO = C.ID_PRECO_FRETE_DESTINO
                  JOIN KORVA_VEN.PRECO_FRETE_DESTINO_ITEM I ON I.ID_PRECO_FRETE_DESTINO = PD.ID_PRECO_FRETE_DESTINO
                  JOIN KORVA_VEN.SETOR_ENTREGA S ON S.ID_SETOR_ENTREGA = I.ID_SETOR_ENTREGA
                  JOIN KORVA_FRO.EQUIPAMENTO E ON E.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO
                  JOIN KORVA_FRO.TIPO_FROTA TF ON TF.CODIGO_TIPO = E.CODIGO_TIPO
                  JOIN KORVA_VEN.PRECO_FRETE_DESTINO_FROTA F
                    ON F.ID_PRECO_FRETE_DESTINO_ITEM = I.ID_PRECO_FRETE_DESTINO_ITEM AND F.TIPO_FROTA = TF.CODIGO_TIPO
                  JOIN KORVA_VEN.PRECO_FRETE_FAIXA_KM FK
                    ON FK.ID_PRECO_FRETE_DESTINO_ITEM = F.ID_PRECO_FRETE_DESTINO_ITEM AND FK.TIPO_FROTA = F.TIPO_FROTA
                   AND :DISTANCIA_KM BETWEEN FK.FAIXA_KM_INICIAL AND FK.FAIXA_KM_FINAL
                 WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
                   AND ((NVL(R.TRANSBORDO_CARGA,0) = 0 AND NVL(R.POSSUI_ROMANEIO_TRANSBORDO,0) = 1
                         AND I.ID_SETOR_ENTREGA = R.ID_SETOR_ENTREGA)
                     OR (NOT (NVL(R.TRANSBORDO_CARGA,0) = 0 AND NVL(R.POSSUI_ROMANEIO_TRANSBORDO,0) = 1)
                         AND EXISTS (SELECT 1 FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ROMANEIO RP, KORVA_VEN.CLIENTE CL
                                      WHERE RP.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO
                                        AND (RP.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                                             OR RP.SEQUENCIAL_ROMANEIO_MESTRE = R.SEQUENCIAL_ROMANEIO)
                                        AND CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE
                                        AND NVL(RP.ID_SETOR_ENTREGA, CL.ID_SETOR_ENTREGA) = I.ID_SETOR_ENTREGA)))
               ) X) Y
 ORDER BY Y.ORDEM_SETOR, Y.DESCRICAO_TABELA

-- @Q_ValorFrete
SELECT /*PRG#4407*/ VALOR_FRETE FROM KORVA_VEN.ROMANEIO
 WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO

-- @PesquisaCFOP
SELECT /*PRG# 4489*/ CODIGO_NATUREZA_OPERACAO "Código", UPPER(NOME) "Descrição"   FROM KORVA_MAT.NATUREZA_OPERACAO  WHERE OPERACAO = 'S' and NOME like :wordsearch ORDER BY NOME 
