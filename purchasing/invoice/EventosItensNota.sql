-- What the item events of the invoice form read and write: the category's item rules, the
-- bulletin reason of an item, the invoice's automatic tax lines, the header values taken
-- from the items, the recalculation's item writes, the rounding rest and the item's
-- dependants removed with it.

-- The entry category of the header, as the item check reads it.
-- @Q_CategoriaItem
select /*PRG #1754*/ nvl(objeto_custo_item_nota_entrada, 0) objeto_custo_item_nota_entrada,
       nvl(importacao, 0) importacao
  from korva_mat.categoria_nota_entrada
 where numero_categoria = :sequencial_categoria_entrada

-- The weight-loss flag of the reason of the invoice's bulletins whose order items hold the
-- material (a bulletin's reason is its own; its items are order items of products).
-- @Q_QuebraPesoBoletim
SELECT /*PRG #1754*/ M.QUEBRA_PESO
  FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM I, KORVA_VEN.BOLETIM_OCORRENCIA_DEV B, KORVA_VEN.ITEM_PEDIDO IP,
       KORVA_MAT.PRODUTO P, KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA M
 WHERE M.ID_MOTIVO_DEVOLUCAO_VENDA = B.ID_MOTIVO_DEVOLUCAO_VENDA
   AND IP.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO
   AND P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO
   AND B.ID_BOLETIM_OCORRENCIA_DEV = I.ID_BOLETIM_OCORRENCIA_DEV
   AND P.CODIGO_MATERIAL = :CODIGO_MATERIAL
   AND B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA

-- An ICMS situation's reduction kind; no row for a code that does not exist.
-- @Q_SituacaoReducao
SELECT NVL(CODIGO_TIPO_REDUCAO, 0) CODIGO_TIPO_REDUCAO
  FROM KORVA_FIS.Situacao_Tributaria
 WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO_SITUACAO_TRIBUTARIA

-- The invoice's automatic tax lines go; the typed ones stay.
-- @Q_ExcluiTributacaoAutomatica
delete /*PRG# 4488*/ from korva_mat.tributacao_entrada where SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
   and nvl(origem,'A') = 'A'

-- @Q_GeraTributacaoItem
BEGIN
  korva_mat.pkg_tributacao_entrada.gera_tributacao_item(:sequencial_nota);
  COMMIT;
END;

-- Whether the invoice has any tax line at all.
-- @Q_ExisteTributacao
SELECT 1 FROM KORVA_MAT.TRIBUTACAO_ENTRADA
 WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA

-- @Q_GeraItemEntrada
BEGIN
  korva_mat.pkg_item_entrada.gera_item_entrada(:sequencial_nota);
  COMMIT;
END;

-- The freight invoice's cost distribution, made by the database from what it carries.
-- @Q_GeraCustoNotaFrete
BEGIN
  korva_mat.pkg_nota_entrada_custo.Gera_Custo_Nota_Frete(:sequencial_nota);
  COMMIT;
END;

-- What the header takes from its items: ICMS ST, freight and import tax.
-- @Q_ValoresItens
SELECT /*PRG #1754*/ nvl(SUM(t.valor_icms_st),0) valor_total_icms_st, nvl(SUM(t.valor_frete),0) valor_frete,
       nvl(SUM(t.valor_imposto_importacao),0) valor_imposto_importacao
  FROM korva_mat.item_entrada t
 WHERE t.sequencial_nota_entrada = :sequencial_nota_entrada

-- The invoice's net and gross weight: a kilo item weighs its quantity, another its boxes (or
-- its quantity) at the product's net weight unless the product counts what it ships; the tare
-- once per item.
-- @Q_PesoNota
SELECT /*PRG #1754*/ NVL(SUM(CASE WHEN NVL(IE.CODIGO_UNIDADE_MEDIDA, IE.UNIDADE_ENTRADA) = 'KG' THEN IE.QUANTIDADE
                          WHEN NVL(P.APURACAO_QUANTIDADE_EXPEDIDA, 0) = 0
                          THEN NVL(IE.QUANTIDADE_CAIXA, IE.QUANTIDADE) * NVL(P.PESO_LIQUIDO, 0)
                          ELSE IE.QUANTIDADE END), 0) PESO_LIQUIDO_NOTA,
       NVL(SUM(CASE WHEN NVL(IE.CODIGO_UNIDADE_MEDIDA, IE.UNIDADE_ENTRADA) = 'KG' THEN IE.QUANTIDADE
                    WHEN NVL(P.APURACAO_QUANTIDADE_EXPEDIDA, 0) = 0
                    THEN NVL(IE.QUANTIDADE_CAIXA, IE.QUANTIDADE) * NVL(P.PESO_LIQUIDO, 0)
                    ELSE IE.QUANTIDADE END
               + NVL(P.QUANTIDADE_EMBALAGEM, 1) * NVL(P.EMBALAGEM_INDIVIDUAL, 0) + NVL(EM.PESO, 0)
               + NVL(P.EMBALAGEM_COLETIVA, 0)), 0) PESO_BRUTO_NOTA
  FROM KORVA_MAT.ITEM_ENTRADA IE
  JOIN KORVA_MAT.PRODUTO P ON P.CODIGO_MATERIAL = IE.CODIGO_MATERIAL
  LEFT JOIN KORVA_VEN.EMBALAGEM EM ON EM.ID_EMBALAGEM = P.ID_EMBALAGEM
 WHERE IE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA

-- Whether any item's taxes were changed by hand (items without the flag are not counted).
-- @Q_TributacaoManual
SELECT /*PRG #1754*/ MAX(nvl(tributacao_alterada_manual,0)) tributacao_alterada_manual,
       COUNT(tributacao_alterada_manual) qtd_itens
  FROM korva_mat.item_entrada
 WHERE sequencial_nota_entrada = :sequencial_nota_entrada

-- The items' own discounts: an invoice with them shares no header discount.
-- @Q_DescontoItens
select nvl(sum(valor_desconto_item),0) desc_item from korva_mat.item_entrada
 where sequencial_nota_entrada = :sequencial_nota_entrada

-- One item's shares and ICMS written back, its releases dropped.
-- @Q_Atualiza_Item
BEGIN
  UPDATE korva_mat.item_entrada
     SET despesas_acessorias = :despesas_acessorias, acrescimo_nota = :despesas_acessorias, icms = :icms,
         reducao_icms = :reducao_icms, base_calculo_icms = :base_calculo_icms, valor_icms_nfe = :valor_icms_nfe,
         tributacao_alterada_manual = :tributacao_alterada_manual, desconto_nota = :desconto_nota,
         liberado_valor_icms_nfe1 = 0, liberado_valor_ipi_nfe1 = 0, liberado_valor_pis_nfe1 = 0,
         liberado_valor_cofins_nfe1 = 0, liberado_valor_iss1 = 0
   WHERE sequencial_item_entrada = :sequencial_item_entrada;
  COMMIT;
END;

-- @Q_AtualizaDistribuicao
BEGIN KORVA_MAT.PKG_ITEM_ENTRADA.atualizar_distribuicao_financ(:SEQUENCIAL_ITEM_ENTRADA, :OLD_DESCONTO_NOTA,
  :OLD_DESPESAS_ACESSORIAS, :NEW_DESCONTO_NOTA, :NEW_DESPESAS_ACESSORIAS); COMMIT; END;

-- The items with the invoice's sums, the largest first (among equals the first by key, as
-- the per-item adjustment picks it).
-- @Q_RateioArredondamento
SELECT (SELECT SUM(NVL(s.acrescimo_nota, 0)) FROM korva_mat.item_entrada s
         WHERE s.sequencial_nota_entrada = i.sequencial_nota_entrada) soma_acrescimo,
       (SELECT SUM(NVL(s.desconto_nota, 0)) FROM korva_mat.item_entrada s
         WHERE s.sequencial_nota_entrada = i.sequencial_nota_entrada) soma_desconto,
       (SELECT SUM(NVL(s.valor_total, 0)) FROM korva_mat.item_entrada s
         WHERE s.sequencial_nota_entrada = i.sequencial_nota_entrada) soma_valor_total,
       i.valor_total, i.sequencial_item_entrada, i.codigo_material,
       NVL(n.total_produtos, 0) + NVL(n.valor_servico, 0) total_produtos
  FROM korva_mat.item_entrada i, korva_mat.nota_entrada n
 WHERE n.sequencial_nota_entrada = i.sequencial_nota_entrada
   AND i.sequencial_nota_entrada = :sequencial_nota_entrada
 ORDER BY i.valor_total DESC, i.sequencial_item_entrada

-- @Q_AjustaRateio
BEGIN
  UPDATE korva_mat.item_entrada
     SET desconto_nota = NVL(desconto_nota, 0) + :diferenca_desconto,
         acrescimo_nota = NVL(acrescimo_nota, 0) + :diferenca_despesas_acessorias,
         despesas_acessorias = NVL(despesas_acessorias, 0) + :diferenca_despesas_acessorias
   WHERE sequencial_item_entrada = :sequencial_item_entrada
     AND sequencial_nota_entrada = :sequencial_nota_entrada;
  COMMIT;
END;

-- How far the adjusted item's cost distribution is from its value (the retained ICMS counts
-- in the difference, not in the comparison); no row when they agree.
-- @Q_DiferencaObjetoCusto
SELECT (I.VALOR_TOTAL + NVL(I.DESPESAS_ACESSORIAS, 0) - NVL(I.DESCONTO_NOTA, 0) + NVL(I.VALOR_ICMS_ST_RETIDO, 0))
       - SUM(O.VALOR) DIFERENCA, MAX(O.ID_OBJETO_CUSTO_ITEM_ENTRADA) ID_OBJETO_CUSTO_ITEM_ENTRADA
  FROM KORVA_MAT.ITEM_ENTRADA I, KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O
 WHERE O.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA
   AND O.CODIGO_MATERIAL = I.CODIGO_MATERIAL
   AND O.CODIGO_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO
   AND I.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA
 GROUP BY I.VALOR_TOTAL, I.DESPESAS_ACESSORIAS, I.DESCONTO_NOTA, I.VALOR_ICMS_ST_RETIDO
HAVING I.VALOR_TOTAL + NVL(I.DESPESAS_ACESSORIAS, 0) - NVL(I.DESCONTO_NOTA, 0) <> SUM(O.VALOR)

-- @Q_AjustaObjetoCusto
BEGIN
  UPDATE KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET valor = valor + :DIFERENCA
   WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = :ID_OBJETO_CUSTO_ITEM_ENTRADA;
  COMMIT;
END;

-- Each item's unit value with the invoice's discount.
-- @Q_ItemNota
SELECT SEQUENCIAL_ITEM_ENTRADA,
       KORVA_MAT.CALCULA_VALOR_UNITARIO(SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CAST(:DESCONTO_NOTA AS NUMBER),
                                        CAST(:TOTAL_PRODUTOS AS NUMBER))
       / CASE WHEN NVL(QUANTIDADE_UND, 0) = 0 THEN 1 ELSE QUANTIDADE_UND END VALOR_UNITARIO_CORRIGIDO
  FROM KORVA_MAT.ITEM_ENTRADA
 WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
 ORDER BY SEQUENCIAL_ITEM_ENTRADA

-- @Q_AtualizaValorUnitario
UPDATE KORVA_MAT.ITEM_ENTRADA
   SET VALOR_UNITARIO = :VALOR_UNITARIO
 WHERE SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA

-- Validity batches of the item whose labels were already printed.
-- @Q_VerificaLoteValidade
SELECT /*PRG #1754*/ * FROM KORVA_MAT.LOTE_VALIDADE
 WHERE SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA AND ETIQUETA_IMPRESSA = 1

-- A stock adjustment of the physical reception of the item's material on the invoice.
-- @Q_AjusteRecepcao
select 1 from korva_mat.conta_corrente_estoque_ajuste
 where codigo_material = :codigo_material and sequencial_nota_entrada = :sequencial_nota_entrada

-- @Q_ExcluiAdicao
BEGIN DELETE FROM KORVA_MAT.ITEM_ENTRADA_ADICAO WHERE SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA; COMMIT; END;

-- @Q_ExcluiBem
BEGIN DELETE FROM KORVA_MAT.ITEM_ENTRADA_BEM WHERE SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA; COMMIT; END;

-- @Q_ExcluiLocalizacaoBem
BEGIN DELETE FROM KORVA_FIS.LOCALIZACAO_BEM WHERE SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA; COMMIT; END;

-- How many payable titles the invoice has (with the items they lock the header's identity).
-- @Q_QuantidadeTitulos
SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA

-- The asset an item is aggregated to, by its code in the invoice's company.
-- @Q_BemAgregado
SELECT /*PRG #1754*/ ID_BEM, DESCRICAO
  FROM KORVA_FIS.BEM
 WHERE CODIGO_BEM = :CODIGO_BEM
   AND CODIGO_EMPRESA = :CODIGO_EMPRESA

-- The current item's material in a purchase order linked to the invoice.
-- @Q_MaterialOrdemCompra
select /*PRG #1754*/ ic.codigo_material
  from korva_mat.ordem_compra_entregue oc, korva_mat.item_compra ic
 where oc.numero_ordem_compra = ic.numero_ordem_compra
   and oc.ano_ordem_compra = ic.ano_ordem_compra
   and ic.codigo_material     = :codigo_material
   and oc.sequencial_nota_entrada = :sequencial_nota_entrada
