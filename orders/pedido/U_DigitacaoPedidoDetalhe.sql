-- The stored items of an order.
-- @Q_QtdeItens
select /*PRG#4189*/ count(1) QTD_ITENS
  from KORVA_VEN.ITEM_PEDIDO
 where SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO

-- The customer's credit situation read live from the customer and its credit routines.
-- @Q_Credito_Cliente
SELECT /*PRG#4189*/ UPPER(TRIM(REPLACE(REPLACE(REPLACE(c.inscricao_estadual,'.',''),'-',''),'/',''))) inscricao_estadual,
       c.codigo_cliente, c.uf, c.tipo_pessoa,
       (SELECT s.descricao FROM korva_fin.situacao_cliente s
         WHERE s.sequencial_situacao_cliente = c.sequencial_situacao_cliente) descricao_situacao, NVL(c.bloqueio_limite,0) bloqueio_limite_cliente,
       NVL(c.limite_pedido,0) valor_limite_pedido,
       NVL((SELECT MAX(m.limite_pedido) FROM korva_ven.cliente m WHERE m.cgc = c.cgc_matriz),0) valor_limite_pedido_rede,
       x.credito valor_credito_total,
       ROUND(x.credito * NVL((SELECT tolerancia FROM korva_ven.categoria_pedido WHERE sequencial_categoria_pedido = :sequencial_categoria_pedido),0) / 100, 2) valor_tolerancia_ctg,
       x.debito valor_debito_financeiro, x.pendentes valor_debito_pedidos_pendentes, x.pendentes valor_debito_ped_exibicao,
       x.debito + x.pendentes valor_debito_total,
       x.credito + ROUND(x.credito * NVL((SELECT tolerancia FROM korva_ven.categoria_pedido WHERE sequencial_categoria_pedido = :sequencial_categoria_pedido),0) / 100, 2) - x.debito - x.pendentes valor_disponivel,
       x.credito + ROUND(x.credito * NVL((SELECT tolerancia FROM korva_ven.categoria_pedido WHERE sequencial_categoria_pedido = :sequencial_categoria_pedido),0) / 100, 2) - x.debito - x.pendentes valor_disponivel_exibicao,
       ' ' observacao_atualizacao, 1 situacao_atualizacao,
       (SELECT t.forma_analise_credito FROM korva_fin.cliente fc, korva_fin.tipo_analise_credito t
         WHERE fc.id_entidade = c.id_entidade AND t.id_tipo_analise_credito = fc.id_tipo_analise_credito) forma_analise_credito,
       SUBSTR(KORVA_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS(CAST(:data_entrega AS DATE), CAST(:sequencial_condicao_pagamento AS NUMBER), CAST(:codigo_empresa AS NUMBER)), 1, 100) vencimentos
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
       c.codigo_cliente, c.uf, c.tipo_pessoa,
       (SELECT s.descricao FROM korva_fin.situacao_cliente s
         WHERE s.sequencial_situacao_cliente = c.sequencial_situacao_cliente) descricao_situacao, NVL(c.bloqueio_limite,0) bloqueio_limite_cliente,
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
       NVL(h.situacao_atualizacao, 0) situacao_atualizacao,
       (SELECT t.forma_analise_credito FROM korva_fin.cliente fc, korva_fin.tipo_analise_credito t
         WHERE fc.id_entidade = c.id_entidade AND t.id_tipo_analise_credito = fc.id_tipo_analise_credito) forma_analise_credito,
       SUBSTR(KORVA_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS(CAST(:data_entrega AS DATE), CAST(:sequencial_condicao_pagamento AS NUMBER), CAST(:codigo_empresa AS NUMBER)), 1, 100) vencimentos
  FROM korva_ven.cliente c,
       (SELECT * FROM (SELECT * FROM korva_ven.historico_limite_credito_rpl WHERE codigo_cliente = :codigo_cliente
                        ORDER BY data_atualizacao DESC, id_historico_limite_credito DESC) WHERE ROWNUM = 1) h
 WHERE c.codigo_cliente = :codigo_cliente
   AND h.codigo_cliente(+) = c.codigo_cliente

-- The logo of the customer's kind of credit analysis.
-- @Q_LogoAnaliseCredito
SELECT /*PRG#4189*/ t.logotipo
  FROM korva_ven.cliente c, korva_fin.cliente fc, korva_fin.tipo_analise_credito t
 WHERE c.codigo_cliente = :codigo_cliente
   AND fc.id_entidade = c.id_entidade
   AND t.id_tipo_analise_credito = fc.id_tipo_analise_credito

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

-- The form's own reads and writes, by the step that runs them.

-- @ParametrosEmpresa
SELECT /*PRG#4189*/ NVL(FILTRO_CATEGORIA_PEDIDO, 0) FILTRO_CATEGORIA_PEDIDO,
       NVL(TABELA_PRECO_DESCENTRALIZADA, 0) TABELA_PRECO_DESCENTRALIZADA,
       NVL(BUSCA_ESPECIE_COBRANCA_VENDA, 0) BUSCA_ESPECIE_COBRANCA_VENDA,
       NVL(UTILIZA_LIMITE_CREDITO_RPL, 0) UTILIZA_LIMITE_CREDITO_RPL
       FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA

-- @UfCliente
SELECT /*PRG#270*/ UF FROM KORVA_VEN.CLIENTE WHERE CODIGO_CLIENTE = :p_codigo_cliente

-- @ExigenciasCliente
SELECT /*PRG#270*/ NVL(C.EXIGE_INF_PEDIDO_COMPRA_XML, 0) EXIGE, C.TIPO_LIMITE_PEDIDO,
       (SELECT COUNT(1) FROM KORVA_VEN.SECAO_COMERCIAL_CLIENTE S WHERE S.CODIGO_CLIENTE =
       C.CODIGO_CLIENTE) TEM_SECAO FROM KORVA_VEN.CLIENTE C WHERE C.CODIGO_CLIENTE = :CLIENTE

-- @EspeciesPadraoCliente
SELECT /*PRG#270*/ COUNT(DISTINCT E.ID_ESPECIE_COBRANCA) N FROM
       KORVA_FIN.ESPECIE_COBRANCA_CLIENTE C JOIN KORVA_FIN.ESPECIE_COBRANCA E ON
       E.ID_ESPECIE_COBRANCA = C.ID_ESPECIE_COBRANCA WHERE C.CODIGO_CLIENTE = :CLIENTE
          AND KORVA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(E.ID_ESPECIE_COBRANCA,
       :SEQUENCIAL_CONDICAO_PAGAMENTO) = 1

-- @RepresentanteDoUsuario
SELECT /*PRG#270*/ E.CODIGO_ENTIDADE, R.CODIGO_REPRESENTANTE, R.TIPO_AGENTE, E.FANTASIA,
       R.VENDA_PADRAO FROM KORVA_FIN.REPRESENTANTE R JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE =
       R.ID_ENTIDADE JOIN KORVA_RH.FUNCIONARIO F ON F.ID_ENTIDADE = R.ID_ENTIDADE
       WHERE UPPER(F.USERNAME) = UPPER(USER)

-- @PedidoDeTransferencia
SELECT /*PRG#270*/ COUNT(1) N FROM KORVA_PCP.ORDEM_TRANSFERENCIA WHERE
       TRANSF_SEQUENCIAL_PEDIDO = :PEDIDO

-- @ItensParaMinimoEspecie
SELECT /*PRG#4189*/ (SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P
       AND EXPEDIDO = 1 AND QUANTIDADE_EXPEDIDO = 0) EXPEDIDOS, (SELECT COUNT(*) FROM
       KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P) ITENS, (SELECT COUNT(*) FROM KORVA_FIN.ESPECIE_COBRANCA_REPRES
       WHERE ID_ESPECIE_COBRANCA = :E AND CODIGO_REPRESENTANTE = :R) TEM_MINIMO, (SELECT
       NVL(MAX(PEDIDO_MINIMO), 0) FROM KORVA_FIN.ESPECIE_COBRANCA_REPRES WHERE ID_ESPECIE_COBRANCA =
       :E AND CODIGO_REPRESENTANTE = :R) MINIMO FROM DUAL

-- @ValidaBotaoSolicitaCredito
SELECT /*PRG#270*/ NVL(P.ATIVAR_CONTROLE_ANALI_CREDITO, 0) ATIVAR_CONTROLE_ANALI_CREDITO,
       NVL(AC.SOLICITAR_CREDITO, 0) SOLICITAR_CREDITO FROM KORVA_VEN.PARAMETROS P
       LEFT JOIN KORVA_VEN.PERMISSAO_ANALISE_CREDITO AC ON AC.CODIGO_EMPRESA = P.CODIGO_EMPRESA
       AND AC.USUARIO = USER WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA

-- @AgenteDaEntidade
SELECT /*PRG#270*/ R.CODIGO_REPRESENTANTE, E.FANTASIA, R.NOME_FANTASIA, R.VENDA_PADRAO,
       NVL(E.ATIVA, 1) ATIVA FROM KORVA_VEN.ENTIDADE E LEFT JOIN KORVA_FIN.REPRESENTANTE R ON
       R.ID_ENTIDADE = E.ID_ENTIDADE WHERE E.CODIGO_ENTIDADE = :ENTIDADE

-- @AgenteNaRegiao
SELECT /*PRG#270*/ COUNT(1) N FROM KORVA_FIN.REGIAO_REPRESENTANTE RR
       JOIN KORVA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = RR.CODIGO_REPRESENTANTE
       JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE
       WHERE E.CODIGO_ENTIDADE = :ENTIDADE AND (:REGIAO = 0 OR RR.CODIGO_REGIAO_VENDA = :REGIAO)
       AND EXISTS (SELECT 1 FROM KORVA_FIN.REGIAO_USUARIO RU WHERE RU.CODIGO_REGIAO_VENDA =
       RR.CODIGO_REGIAO_VENDA AND (:TODAS <> 0 OR UPPER(RU.USUARIO) = UPPER(USER)))

-- @AgenteNaEquipe
SELECT /*PRG#270*/ COUNT(1) N FROM KORVA_VEN.EQUIPE_VENDA_MEMBRO M
       JOIN KORVA_VEN.EQUIPE_VENDA EQP ON EQP.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA
       JOIN KORVA_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA
       JOIN KORVA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = M.CODIGO_REPRESENTANTE
       JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE
       WHERE E.CODIGO_ENTIDADE = :ENTIDADE AND UPPER(U.USERNAME) = UPPER(USER)
       AND (:COM_EQUIPE = 0 OR TO_CHAR(EQP.CODIGO_EQUIPE_VENDA) = :EQUIPE)

-- @EspeciesDoCliente
SELECT /*PRG#270*/ E.ID_ESPECIE_COBRANCA, E.DESCRICAO, E.TIPO, NVL(E.VALIDA_MINIMO_PARCELAS, 0)
       VALIDA_MINIMO_PARCELAS, NVL(E.VALOR_MINIMO_PARCELA, 0) VALOR_MINIMO_PARCELA, NVL(C.PADRAO, 0) PADRAO
       FROM KORVA_FIN.ESPECIE_COBRANCA_CLIENTE C JOIN KORVA_FIN.ESPECIE_COBRANCA E ON
       E.ID_ESPECIE_COBRANCA = C.ID_ESPECIE_COBRANCA WHERE C.CODIGO_CLIENTE = :CLIENTE
          AND KORVA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(E.ID_ESPECIE_COBRANCA,
       :SEQUENCIAL_CONDICAO_PAGAMENTO) = 1 ORDER BY NVL(C.PADRAO, 0) DESC, E.ID_ESPECIE_COBRANCA

-- @EspeciesDoRepresentante
SELECT /*PRG#270*/ E.ID_ESPECIE_COBRANCA, E.DESCRICAO, E.TIPO, NVL(E.VALIDA_MINIMO_PARCELAS, 0)
       VALIDA_MINIMO_PARCELAS, NVL(E.VALOR_MINIMO_PARCELA, 0) VALOR_MINIMO_PARCELA FROM
       KORVA_FIN.ESPECIE_COBRANCA_REPRES R JOIN KORVA_FIN.ESPECIE_COBRANCA E ON
       E.ID_ESPECIE_COBRANCA = R.ID_ESPECIE_COBRANCA WHERE R.CODIGO_REPRESENTANTE = :REPRESENTANTE

-- @ClienteDaEntidade
SELECT /*PRG#270*/ C.CODIGO_CLIENTE, C.UF, C.SEQUENCIAL_REGIAO_VENDA, RV.DESCRICAO REGIAO,
       KORVA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(C.CODIGO_CLIENTE, :EMPRESA) NOME
       FROM KORVA_VEN.ENTIDADE E JOIN KORVA_VEN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE
       LEFT JOIN KORVA_FIN.REGIAO_VENDA RV ON RV.CODIGO_REGIAO_VENDA = C.SEQUENCIAL_REGIAO_VENDA
       WHERE E.CODIGO_ENTIDADE = :ENTIDADE

-- @RepresentantesDoCliente
SELECT /*PRG#270*/ DISTINCT ER.CODIGO_ENTIDADE ENTIDADE_REPRESENTANTE
       FROM KORVA_FIN.CLIENTE_REPRESENTANTE CR
       JOIN KORVA_FIN.REGIAO_REPRESENTANTE RR ON RR.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE
       AND RR.CODIGO_REGIAO_VENDA = :REGIAO
       JOIN KORVA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE
       JOIN KORVA_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = R.ID_ENTIDADE
       WHERE CR.CODIGO_CLIENTE = :CLIENTE AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL
       AND EXISTS (SELECT 1 FROM KORVA_FIN.REGIAO_USUARIO RU WHERE RU.CODIGO_REGIAO_VENDA = :REGIAO)

-- @SecaoDoCliente
SELECT /*PRG#270*/ S.DESCRICAO, T.SEQUENCIAL_TABELA_PRECO, T.DESCRICAO DESCRICAO_TABELA
       FROM KORVA_VEN.SECAO_COMERCIAL S JOIN KORVA_VEN.SECAO_COMERCIAL_CLIENTE SC ON
       SC.ID_SECAO_COMERCIAL = S.ID_SECAO_COMERCIAL JOIN KORVA_VEN.TABELA_PRECO T ON
       T.SEQUENCIAL_TABELA_PRECO = SC.SEQUENCIAL_TABELA_PRECO
       WHERE S.ID_SECAO_COMERCIAL = :SECAO AND SC.CODIGO_CLIENTE = :CLIENTE

-- @IndiceDaTabela
SELECT /*PRG#270*/ NVL(T.CODIGO_INDICE, 0) CODIGO_INDICE FROM KORVA_VEN.TABELA_PRECO T
       WHERE T.SEQUENCIAL_TABELA_PRECO = :TABELA AND T.CODIGO_EMPRESA = :EMPRESA

-- @NotaDevolucao
SELECT /*PRG#270*/ T.NOTA_ENTRADA, 'Nota: ' || TO_CHAR(T.NOTA_ENTRADA) || ' Série: ' || T.SERIE
       DESC_ENTRADA_DEV FROM KORVA_MAT.NOTA_ENTRADA T JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA CT ON
       CT.NUMERO_CATEGORIA = T.SEQUENCIAL_CATEGORIA_ENTRADA WHERE T.SEQUENCIAL_NOTA_ENTRADA = :NOTA
       AND NVL(T.SITUACAO, ' ') NOT IN ('F', 'C') AND CT.SOLICITAR_BOLETIM_OCORRENCIA = 1
       AND T.CODIGO_CLIENTE = :CLIENTE

-- @ClienteRemessa
SELECT /*PRG#270*/ E.NOME FROM KORVA_VEN.CLIENTE C JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE =
       C.ID_ENTIDADE WHERE C.CODIGO_CLIENTE = :CLIENTE AND EXISTS (SELECT 1 FROM
       KORVA_FIN.CLIENTE_REPRESENTANTE CR WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND
       CR.CODIGO_REPRESENTANTE = :REPRESENTANTE AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL)

-- @NFeDoPedidoOrigem
SELECT /*PRG#270*/ COUNT(1) N FROM KORVA_MAT.NOTA_SAIDA NS JOIN KORVA_NFE.NOTA_FISCAL F ON
       F.ORIGEM = 'F' AND F.SEQUENCIAL_NOTA = NS.SEQUENCIAL_NOTA_SAIDA WHERE NS.SEQUENCIAL_PEDIDO =
       :PEDIDO AND F.TIPO_DOCUMENTO = 1 AND F.SITUACAO = 'A'

-- @GravaPedidoCliente
UPDATE KORVA_VEN.PEDIDO SET PEDIDO_CLIENTE = :PEDIDO_CLIENTE WHERE SEQUENCIAL_PEDIDO =
       :sequencial_pedido

-- Whether the order's species is still open to it: the customer's own species, the
-- customer's with that one, and the agent's with that one.
-- @EspecieAutorizada
SELECT /*PRG#4189*/ (SELECT COUNT(1) FROM KORVA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE) PROPRIAS,
       (SELECT COUNT(1) FROM KORVA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE
           AND ID_ESPECIE_COBRANCA = :ESPECIE) DO_CLIENTE,
       (SELECT COUNT(1) FROM KORVA_FIN.ESPECIE_COBRANCA_REPRES WHERE CODIGO_REPRESENTANTE = :REPRESENTANTE
           AND ID_ESPECIE_COBRANCA = :ESPECIE) DO_REPRESENTANTE
  FROM DUAL

-- The customer of a typed entity code with what its checks against the agent need.
-- @ClienteDoRepresentante
SELECT /*PRG#4189*/ C.CODIGO_CLIENTE, C.UF, C.SEQUENCIAL_REGIAO_VENDA,
       NVL(C.EXIGE_INF_PEDIDO_COMPRA_XML, 0) EXIGE_INF_PEDIDO_COMPRA_XML,
       (SELECT COUNT(1) FROM KORVA_VEN.SECAO_COMERCIAL_CLIENTE S WHERE S.CODIGO_CLIENTE = C.CODIGO_CLIENTE) TEM_SECAO,
       KORVA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(C.CODIGO_CLIENTE, :EMPRESA) NOME,
       (SELECT COUNT(1) FROM KORVA_FIN.CLIENTE_REPRESENTANTE CR WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE
           AND CR.CODIGO_REPRESENTANTE = :REPRESENTANTE AND CR.DATA_EXCLUSAO IS NULL
           AND CR.USUARIO_EXCLUSAO IS NULL) LIGADO,
       (SELECT COUNT(1) FROM KORVA_FIN.REGIAO_REPRESENTANTE RR WHERE RR.CODIGO_REPRESENTANTE = :REPRESENTANTE
           AND RR.CODIGO_REGIAO_VENDA = C.SEQUENCIAL_REGIAO_VENDA) NA_REGIAO
  FROM KORVA_VEN.CLIENTE C JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE
 WHERE E.CODIGO_ENTIDADE = :ENTIDADE

-- @EspeciesPropriasDoCliente
SELECT /*PRG#4189*/ ID_ESPECIE_COBRANCA FROM KORVA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE

-- @EspeciesPropriasDoRepresentante
SELECT /*PRG#4189*/ ID_ESPECIE_COBRANCA FROM KORVA_FIN.ESPECIE_COBRANCA_REPRES WHERE CODIGO_REPRESENTANTE = :REPRESENTANTE

-- A species the payment condition allows.
-- @EspeciePermitida
SELECT DESCRICAO, TIPO, VALIDA_MINIMO_PARCELAS, VALOR_MINIMO_PARCELA FROM KORVA_FIN.ESPECIE_COBRANCA
 WHERE ID_ESPECIE_COBRANCA = :ESPECIE
   AND (KORVA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(ID_ESPECIE_COBRANCA, :CONDICAO) = 1)

-- @EspecieDoCliente
SELECT /*PRG#4189*/ COUNT(1) N FROM KORVA_FIN.ESPECIE_COBRANCA_CLIENTE
 WHERE ID_ESPECIE_COBRANCA = :ESPECIE AND CODIGO_CLIENTE = :CLIENTE

-- @EspecieDoRepresentante
SELECT /*PRG#4189*/ COUNT(1) N FROM KORVA_FIN.ESPECIE_COBRANCA_REPRES
 WHERE ID_ESPECIE_COBRANCA = :ESPECIE AND CODIGO_REPRESENTANTE = :REPRESENTANTE

-- The species search: those the condition allows among the customer's own or, without
-- any, the agent's.
-- @PesquisaEspeciesCliente
SELECT /*PRG#4189*/ DISTINCT C.DESCRICAO "Descrição", C.ID_ESPECIE_COBRANCA "Código",
       DECODE(C.TIPO, 'CO', 'Cobrança', 'CA', 'Carteira', 'CH', 'Cheque-Pré', 'AV', 'À Vista', 'CT',
       'Cartão de Crédito', C.TIPO) "Tipo" FROM KORVA_FIN.ESPECIE_COBRANCA C
 WHERE KORVA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(C.ID_ESPECIE_COBRANCA, :CONDICAO) = 1
   AND C.ID_ESPECIE_COBRANCA IN (SELECT ID_ESPECIE_COBRANCA FROM KORVA_FIN.ESPECIE_COBRANCA_CLIENTE
                                  WHERE CODIGO_CLIENTE = :CLIENTE)

-- @PesquisaEspeciesRepresentante
SELECT /*PRG#4189*/ DISTINCT C.DESCRICAO "Descrição", C.ID_ESPECIE_COBRANCA "Código",
       DECODE(C.TIPO, 'CO', 'Cobrança', 'CA', 'Carteira', 'CH', 'Cheque-Pré', 'AV', 'À Vista', 'CT',
       'Cartão de Crédito', C.TIPO) "Tipo" FROM KORVA_FIN.ESPECIE_COBRANCA C
 WHERE KORVA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(C.ID_ESPECIE_COBRANCA, :CONDICAO) = 1
   AND C.ID_ESPECIE_COBRANCA IN (SELECT ID_ESPECIE_COBRANCA FROM KORVA_FIN.ESPECIE_COBRANCA_REPRES
                                  WHERE CODIGO_REPRESENTANTE = :REPRESENTANTE)

-- The user's own sales teams.
-- @PesquisaEquipes
SELECT /*PRG#4189*/ DISTINCT EQP.CODIGO_EQUIPE_VENDA "Código", EQP.DESCRICAO "Descrição"
  FROM KORVA_VEN.EQUIPE_VENDA EQP JOIN KORVA_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = EQP.ID_EQUIPE_VENDA
       AND UPPER(U.USERNAME) = UPPER(USER)
 ORDER BY EQP.DESCRICAO

-- @EquipeDoUsuario
SELECT /*PRG#4189*/ EQP.ID_EQUIPE_VENDA, EQP.DESCRICAO
  FROM KORVA_VEN.EQUIPE_VENDA EQP JOIN KORVA_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = EQP.ID_EQUIPE_VENDA
       AND UPPER(U.USERNAME) = UPPER(USER)
 WHERE EQP.CODIGO_EQUIPE_VENDA = :CODIGO

-- The customer search: every customer with an agent link; with an agent only its own, and
-- typed by region only those of the order's region or else of the agent's regions.
-- @PesquisaClientes fragment
SELECT /*PRG#270*/ DISTINCT E.CODIGO_ENTIDADE "Código", E.FANTASIA "Fantasia", E.NOME "Razão Social",
       E.CPF_CNPJ "CNPJ" FROM KORVA_VEN.V_ENTIDADE E JOIN KORVA_VEN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE
       JOIN KORVA_FIN.CLIENTE_REPRESENTANTE CR ON CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE WHERE 1 = 1

-- @PesquisaClientesDoRepresentante fragment
   AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL AND CR.CODIGO_REPRESENTANTE = :REPRESENTANTE

-- @PesquisaClientesDaRegiao fragment
   AND C.SEQUENCIAL_REGIAO_VENDA = :REGIAO

-- @PesquisaClientesDasRegioesDoRepresentante fragment
   AND C.SEQUENCIAL_REGIAO_VENDA IN (SELECT RR.CODIGO_REGIAO_VENDA FROM KORVA_FIN.REGIAO_REPRESENTANTE RR
                                      WHERE RR.CODIGO_REPRESENTANTE = :REPRESENTANTE)

-- @PesquisaClientesOrdem fragment
 ORDER BY E.FANTASIA

-- @PesquisaSecoes
SELECT /*PRG#270*/ S.DESCRICAO "Descrição", S.ID_SECAO_COMERCIAL "Código" FROM KORVA_VEN.SECAO_COMERCIAL S
  JOIN KORVA_VEN.SECAO_COMERCIAL_CLIENTE SC ON SC.ID_SECAO_COMERCIAL = S.ID_SECAO_COMERCIAL
 WHERE SC.CODIGO_CLIENTE = :CLIENTE ORDER BY S.DESCRICAO

-- The company's open entry notes whose category asks for an occurrence report.
-- @PesquisaNotasDevolucao
SELECT /*PRG#270*/ T.SEQUENCIAL_NOTA_ENTRADA "Chave", T.ESPECIE "Espécie", T.SERIE "Série",
       T.NOTA_ENTRADA "Documento", T.DATA_EMISSAO "Data Emissão", T.DATA_ENTRADA "Data Entrada",
       C.CODIGO_CLIENTE "Código Cliente", E.NOME "Razão Social", E.CPF_CNPJ "CNPJ"
  FROM KORVA_MAT.NOTA_ENTRADA T JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA CT ON CT.NUMERO_CATEGORIA = T.SEQUENCIAL_CATEGORIA_ENTRADA
       LEFT JOIN KORVA_VEN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE
       LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE
 WHERE NVL(T.SITUACAO, ' ') NOT IN ('F', 'C') AND CT.SOLICITAR_BOLETIM_OCORRENCIA = 1 AND T.CODIGO_EMPRESA = :EMPRESA
 ORDER BY T.DATA_ENTRADA DESC

-- @PesquisaLocaisEntrega
SELECT /*PRG#270*/ L.SEQUENCIAL_LOCAL_ENTREGA "Local", L.ENDERECO "Endereço", L.NUMERO "Número",
       L.BAIRRO "Bairro", L.CIDADE "Cidade" FROM KORVA_FIN.LOCAL_ENTREGA L WHERE L.CODIGO_CLIENTE = :CLIENTE

-- @PesquisaPortos
SELECT /*PRG#270*/ SEQUENCIAL_PORTO "Código", DESCRICAO "Descrição", UF "UF" FROM KORVA_VEN.PORTO ORDER BY DESCRICAO

-- The consignee search: the customers with an agent link, with an agent only its own.
-- @PesquisaClientesRemessa fragment
SELECT /*PRG#270*/ DISTINCT C.CODIGO_CLIENTE "Código", E.FANTASIA "Fantasia", E.NOME "Razão Social",
       E.CPF_CNPJ "CNPJ" FROM KORVA_VEN.CLIENTE C JOIN KORVA_FIN.CLIENTE_REPRESENTANTE CR ON
       CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE

-- @PesquisaClientesRemessaDoRepresentante fragment
 WHERE CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL AND CR.CODIGO_REPRESENTANTE = :REPRESENTANTE

-- The agent search typed by team: the agents of the user's teams, of the order's team when
-- it has one.
-- @PesquisaRepresentantesEquipe fragment
SELECT /*PRG#270*/ DISTINCT E.CODIGO_ENTIDADE "Código", R.NOME_FANTASIA "Nome Fantasia", R.NOME "Razão Social"
  FROM KORVA_VEN.V_ENTIDADE E JOIN KORVA_FIN.REPRESENTANTE R ON E.ID_ENTIDADE = R.ID_ENTIDADE
       JOIN KORVA_VEN.EQUIPE_VENDA_MEMBRO M ON M.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE
       JOIN KORVA_VEN.EQUIPE_VENDA EQP ON EQP.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA
       JOIN KORVA_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = EQP.ID_EQUIPE_VENDA
 WHERE UPPER(U.USERNAME) = UPPER(USER)

-- @PesquisaRepresentantesDaEquipe fragment
   AND EQP.CODIGO_EQUIPE_VENDA = :EQUIPE

-- The agent search typed by region: the agents of the user's regions (of every region when
-- the user sees every order), of the order's region when it has one, linked to the order's
-- customer when it has one.
-- @PesquisaRepresentantesRegiao fragment
SELECT /*PRG#270*/ DISTINCT E.CODIGO_ENTIDADE "Código", E.FANTASIA "Nome Fantasia"
  FROM KORVA_FIN.REPRESENTANTE R JOIN KORVA_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE
       JOIN KORVA_FIN.REGIAO_REPRESENTANTE RR ON RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE
       JOIN KORVA_FIN.REGIAO_USUARIO RU ON RU.CODIGO_REGIAO_VENDA = RR.CODIGO_REGIAO_VENDA
       JOIN KORVA_FIN.REGIAO_VENDA RV ON RV.CODIGO_REGIAO_VENDA = RR.CODIGO_REGIAO_VENDA
 WHERE 1 = 1

-- @PesquisaRepresentantesDoUsuario fragment
   AND UPPER(RU.USUARIO) = UPPER(USER)

-- @PesquisaRepresentantesDaRegiao fragment
   AND RR.CODIGO_REGIAO_VENDA = :REGIAO

-- @PesquisaRepresentantesDoCliente fragment
   AND EXISTS (SELECT 1 FROM KORVA_FIN.CLIENTE_REPRESENTANTE CR JOIN KORVA_VEN.CLIENTE C ON C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE
                 JOIN KORVA_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = C.ID_ENTIDADE
                WHERE CR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE AND CR.DATA_EXCLUSAO IS NULL
                  AND CR.USUARIO_EXCLUSAO IS NULL AND EC.CODIGO_ENTIDADE = :ENTIDADE)
