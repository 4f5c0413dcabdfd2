-- The items page's lookups: the stock quantity of an item, its ICMS situation's ST, the
-- category's credits, the item created last, an item's distribution, the category's order
-- check, the tax remark of a nature of operation and a warehouse of the company and material.
-- The item's quantity in the material's stock unit.
-- @Q_QuantidadeConvertida
SELECT /*PRG #1754*/ KORVA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA(:MATERIAL,:QUANTIDADE,:UNIDADE) QTDE FROM DUAL 

-- Whether an ICMS situation carries ICMS ST.
-- @Q_SituacaoSubstituicao
 select st.substituicao_tributaria    from korva_fis.situacao_tributaria st  where st.codigo_situacao_tributaria = :situacao_icms 

-- What a new item of the category credits, and whether the category refunds ICMS ST.
-- @Q_CreditosCategoria
Select /*PRG #1754*/ credita_ipi, credita_icms, credita_diferencial_aliquota, nvl(ressarcimento_st,0) ressarcimento_st from korva_mat.categoria_nota_entrada  where numero_categoria = :sequencial

-- The nature of operation and ICMS situation of the invoice's item created last.
-- @Q_UltimoItem
SELECT /*PRG #1754*/ CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA FROM KORVA_MAT.ITEM_ENTRADA 
 WHERE SEQUENCIAL_ITEM_ENTRADA = (SELECT MAX(U.SEQUENCIAL_ITEM_ENTRADA) FROM KORVA_MAT.ITEM_ENTRADA U
                                   WHERE U.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada)

-- An item's cost distribution: its total and its maintenance-order quantity.
-- @Q_TotalRateioItem
SELECT /*PRG #1754*/ NVL(SUM(VALOR),0) TOTAL, SUM(nvl(QUANTIDADE_OS_MANUTENCAO,0)) QUANTIDADE_OS, COUNT(*) LINHAS FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA 
 WHERE SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada
  and  codigo_material = :codigo_material
  and  codigo_almoxarifado = :codigo_almoxarifado

-- @Q_ValidarEmissaoCompra
select /*PRG #1754*/ c.validar_emissao_ordem_compra   from korva_mat.categoria_nota_entrada c  where c.numero_categoria = :sequencial_categoria 

-- The remark a nature of operation prints for a tax and taxation kind (no company: all).
-- @Q_ObservacaoImposto
SELECT /*PRG #1754*/ OBSERVACAO FROM KORVA_MAT.OBSERVACAO_IMPOSTO
WHERE SEQUENCIAL_NATUREZA_OPERACAO = :SEQUENCIAL_NATUREZA_OPERACAO
AND CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO
AND CODIGO_TIPO_TRIBUTACAO = :CODIGO_TIPO_TRIBUTACAO
AND NVL(CODIGO_EMPRESA,:CODIGO_EMPRESA) = :CODIGO_EMPRESA
ORDER BY ID_OBSERVACAO_IMPOSTO

-- A warehouse of the company with the material's stock row in it.
-- @Q_ValidaAlmoxarifado
SELECT /*PRG# 1707*/ A.Nome, A.Codigo_Almoxarifado, E.ativo
  FROM KORVA_MAT.v_Almoxarifado A, KORVA_MAT.estoque E
 WHERE A.codigo_empresa = :codigo_empresa
   AND A.Codigo_Almoxarifado = E.Codigo_Almoxarifado
   AND E.Codigo_Material = :codigo_material
   AND A.Codigo_Almoxarifado = :codigo_almoxarifado

-- Whether the company's DIFAL taxes make payable titles.
-- @Q_GeraTituloDifal
select /*PRG #1754*/ nvl(pm.gerar_titulo_pagar_difal,0)gerar_titulo_pagar_difal  from korva_mat.parametro_materiais pm  where pm.codigo_empresa = :codigo_empresa 

-- The invoice's DIFAL titles: those of its ICMS rows of taxation kind 4 with a rate difference.
-- Their cost rows go first, so no cost is left without its title.
-- @Q_ExcluiCustoTitulosDifal
DELETE FROM KORVA_FIN.CUSTO_TITULO_PAGAR
 WHERE SEQUENCIAL_TITULO_PAGAR IN (
       SELECT TP.SEQUENCIAL_TITULO_PAGAR FROM KORVA_FIN.TITULO_PAGAR TP
        WHERE TP.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada
          AND TP.SEQUENCIAL_TRIBUTACAO_ENTRADA IN (
              SELECT T.ID_TRIBUTACAO_ENTRADA FROM KORVA_MAT.TRIBUTACAO_ENTRADA T
               WHERE T.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada
                 AND T.CODIGO_TIPO_TRIBUTACAO = 4
                 AND T.DIFERENCIAL_ALIQUOTA IS NOT NULL
                 AND T.TIPO_IMPOSTO = 1))

-- @Q_ExcluiTitulosDifal
DELETE FROM KORVA_FIN.TITULO_PAGAR
 WHERE SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada
   AND SEQUENCIAL_TRIBUTACAO_ENTRADA IN (
       SELECT T.ID_TRIBUTACAO_ENTRADA FROM KORVA_MAT.TRIBUTACAO_ENTRADA T
        WHERE T.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada
          AND T.CODIGO_TIPO_TRIBUTACAO = 4
          AND T.DIFERENCIAL_ALIQUOTA IS NOT NULL
          AND T.TIPO_IMPOSTO = 1)

-- The first item's IPI situation: its taxation kind.
-- @Q_TributacaoIPI
SELECT CODIGO_TIPO_TRIBUTACAO FROM KORVA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE CODIGO_SITUACAO_IPI = :CODIGO_SITUACAO_IPI

-- The first item's ICMS situation: taxation kind, ST and reduction kind.
-- @Q_TributacaoICMS
SELECT CODIGO_TIPO_TRIBUTACAO, SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO FROM KORVA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO_SITUACAO_TRIBUTARIA

-- The first item's PIS/COFINS situation: taxation kind and zero rate.
-- @Q_TributacaoPisCofins
SELECT CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO_PIS_COFINS = :CODIGO_SITUACAO_PIS_COFINS
