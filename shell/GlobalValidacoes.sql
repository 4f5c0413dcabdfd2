-- The checks of the global library: weighings, active records, rights, titles, entry items.

-- @PesagemCadastrada
SELECT 1 FROM KORVA_PEC.PESAGEM P WHERE P.ID_PESAGEM = :PESAGEM

-- The creation holds the time of day: a weighing made this morning is today's.
-- @Pesagem
SELECT P.ID_PESAGEM, P.TARA, P.CANCELADO, P.PESO_BRUTO,
       NVL(C.CONFERE_FATURAMENTO, 0) CONFERE_FATURAMENTO,
       NVL(PA.DESABILITAR_PESAGEM_BALANCAO, 0) DESABILITAR_PESAGEM_BALANCAO,
       NVL(PA.PERMITE_PESAGEM_MULT_ROMANEIO, 0) PERMITE_PESAGEM_MULT_ROMANEIO
  FROM KORVA_PEC.PESAGEM P, KORVA_PEC.CATEGORIA_PESAGEM C, KORVA_VEN.PARAMETROS PA
 WHERE P.ID_PESAGEM = :PESAGEM
   AND C.ID_CATEGORIA_PESAGEM (+) = P.ID_CATEGORIA_PESAGEM
   AND PA.CODIGO_EMPRESA (+) = P.CODIGO_EMPRESA
   AND TRUNC(P.DATA_CRIACAO) BETWEEN trunc(SYSDATE) - 3 AND trunc(SYSDATE)

-- @PesagemEmOutroRomaneio
SELECT R.SEQUENCIAL_ROMANEIO FROM KORVA_VEN.ROMANEIO R
 WHERE R.ID_PESAGEM = :PESAGEM AND R.SEQUENCIAL_ROMANEIO <> :ROMANEIO
   AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.ROMANEIO F
                    WHERE F.SEQUENCIAL_ROMANEIO_MESTRE = :ROMANEIO AND F.ID_PESAGEM = :PESAGEM)
   AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.ROMANEIO C, KORVA_VEN.ROMANEIO M
                    WHERE C.SEQUENCIAL_ROMANEIO = :ROMANEIO
                      AND M.SEQUENCIAL_ROMANEIO = C.SEQUENCIAL_ROMANEIO_MESTRE
                      AND M.ID_PESAGEM = :PESAGEM)
 ORDER BY R.SEQUENCIAL_ROMANEIO

-- @CategoriaPedidoAtiva
SELECT Ativa FROM KORVA_VEN.CATEGORIA_PEDIDO WHERE sequencial_categoria_pedido = :CATEGORIA

-- @EntidadeAtiva
SELECT ativa FROM KORVA_VEN.ENTIDADE WHERE id_entidade = :ENTIDADE

-- @CNPJValido
/*PRG#4370*/ SELECT korva_mat.cnpj(:cnpj) VALIDO FROM DUAL

-- @VerificaPermissaoCTe
Select nvl(cte_permitir_faturar,1) cte_permitir_faturar
  from KORVA_RH.FUNCIONARIO
 where username = :usuario

-- @VerificaLiberacaoVencimento
SELECT korva_fin.pkg_titulo_pagar.LiberacaoVencimentoPagar(:codigo_empresa, :codigo_fornecedor,
       :numero_titulo, :usuario_liberado, :data_vencimento) liberacao
  FROM KORVA.DUAL

-- @FormataNumeroTituloReceber
SELECT korva_fin.pkg_titulo_receber.formatanumerotituloreceber(:p_codigo_empresa, :p_numero_titulo,
       :p_parcela, :p_separador, :p_formato) retorno
  FROM KORVA.CONFIG_KORVA

-- @OutrosItensEntrada
SELECT COUNT(1) ITENS, NVL(SUM(desconto_nota), 0) DESCONTO, NVL(SUM(despesas_acessorias), 0) DESPESAS
  FROM korva_mat.item_entrada
 WHERE sequencial_nota_entrada = :nota AND sequencial_item_entrada <> :item

-- @MaiorItemEntrada
SELECT sequencial_item_entrada FROM korva_mat.item_entrada
 WHERE sequencial_nota_entrada = :nota
 ORDER BY valor_total DESC, sequencial_item_entrada

-- The natures' types are the caller's list of quoted literals, between the two.
-- @OperacaoSTDief fragment
 SELECT decode(:p_valorImposto, 0, o.operacao_st_dief_sem, o.operacao_st_dief) operacao_st_dief FROM korva_mat.natureza_operacao o WHERE o.tipo_natureza in (

-- @OperacaoSTDiefNatureza fragment
) AND o.codigo_natureza_operacao = :p_codigo_natureza
