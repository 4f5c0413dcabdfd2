-- The freight bills' statements that no window component holds: the package calls, the
-- list's updates, the number and series of a new bill and the conditions of its titles.

-- @GerarFrete
BEGIN
 korva_pec.pkg_frete_ctrc.gerar_frete(:sequencial_romaneio, :id_entidade_remetente, :id_preco_frete,
   :id_natureza_carga, :quem_paga, :observacao, :sequencial_transportadora, :considerar_peso, :valor_frete,
   :peso_nota, :tipo_frete);
END;

-- @GeraNota
BEGIN
 korva_pec.pkg_frete_ctrc.gera_nota(:id_frete_ctrc, :objeto_custo_pagar, :observacao, :vencimento_pagar, :objeto_custo_receber, :especie_cobranca_receber,:vencimento_receber,:observacao_receber, :empenho_receber, :empenho_pagar);
END;

-- @CancelaFrete
BEGIN
 korva_pec.pkg_frete_ctrc.cancela_frete(:id_frete_ctrc);
END;

-- @DesfazerNota
BEGIN
 korva_pec.pkg_frete_ctrc.desfazer_nota(:id_frete_ctrc);
END;

-- The list's deletion of one bill (the one the clerk chose while pending).
-- @ExcluiFrete
DELETE /*PRG# 14960*/ FROM KORVA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :ID_FRETE_CTRC

-- @Q_LiberaCTRC
UPDATE /*PRG# 14960*/ KORVA_PEC.FRETE_CTRC SET SITUACAO = 'P', ALTERADO = 1
 WHERE ID_FRETE_CTRC = :ID_FRETE_CTRC

-- @LiberaAlteracao
UPDATE /*PRG# 14960*/ KORVA_PEC.FRETE_CTRC SET SITUACAO = 'P', ALTERADO = 1, LIBERADO = 0
 WHERE ID_FRETE_CTRC = :ID_FRETE_CTRC

-- @LiberaEmissao
UPDATE /*PRG# 14960*/ KORVA_PEC.FRETE_CTRC SET LIBERADO = 1, SITUACAO_CTE = 'D'
 WHERE ID_FRETE_CTRC = :ID_FRETE_CTRC

-- @MarcaImpresso
UPDATE /*PRG# 14960*/ KORVA_PEC.FRETE_CTRC SET SITUACAO = 'I'
 WHERE ID_FRETE_CTRC = :ID_FRETE_CTRC

-- @SituacaoCTe
SELECT /*PRG# 14960*/ SITUACAO_CTE FROM KORVA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :ID_FRETE_CTRC

-- @NotasTransportadas
SELECT /*PRG# 14960*/ COUNT(*) QUANTIDADE FROM KORVA_PEC.FRETE_CTRC_NOTA WHERE ID_FRETE_CTRC = :ID_FRETE_CTRC

-- @Q_Imprime
UPDATE /*PRG# 14960*/ KORVA_PEC.MANIFESTO_CARGA SET SITUACAO = 'I' WHERE ID_FRETE_CTRC = :ID_FRETE_CTRC

-- The payer (the sender of a paid freight, else the recipient) and the supplier of the
-- company's freight titles are both companies of the group.
-- @Q_Verifica_Coligada
SELECT /*PRG# 14960*/ F.ID_FRETE_CTRC
  FROM KORVA_PEC.FRETE_CTRC F
  JOIN KORVA_VEN.ENTIDADE PAGADOR
    ON PAGADOR.ID_ENTIDADE = CASE WHEN F.QUEMPAGA = 0 THEN F.ID_ENTIDADE_REMETENTE ELSE F.ID_ENTIDADE_DESTINATARIO END
  JOIN KORVA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = F.CODIGO_EMPRESA
  JOIN KORVA_MAT.FORNECEDOR FO ON FO.CODIGO_FORNECEDOR = P.FORNECEDOR_TITULO_FRETE
  JOIN KORVA_VEN.ENTIDADE EF ON EF.ID_ENTIDADE = FO.ID_ENTIDADE
 WHERE F.ID_FRETE_CTRC = :ID_FRETE_CTRC
   AND EXISTS (SELECT 1 FROM KORVA_FIS.EMPRESA E
                WHERE TRANSLATE(E.CGC, 'x./-', 'x') = TRANSLATE(PAGADOR.CPF_CNPJ, 'x./-', 'x'))
   AND EXISTS (SELECT 1 FROM KORVA_FIS.EMPRESA E
                WHERE TRANSLATE(E.CGC, 'x./-', 'x') = TRANSLATE(EF.CPF_CNPJ, 'x./-', 'x'))

-- The company makes receivable titles of outside payers and the payer is not of the group.
-- @Q_Terceiros
SELECT /*PRG# 14960*/ F.ID_FRETE_CTRC
  FROM KORVA_PEC.FRETE_CTRC F
  JOIN KORVA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = F.CODIGO_EMPRESA
  JOIN KORVA_VEN.ENTIDADE PAGADOR
    ON PAGADOR.ID_ENTIDADE = CASE WHEN F.QUEMPAGA = 0 THEN F.ID_ENTIDADE_REMETENTE ELSE F.ID_ENTIDADE_DESTINATARIO END
 WHERE F.ID_FRETE_CTRC = :ID_FRETE_CTRC
   AND NVL(P.GERAR_RECEBER_FRETE_TERCEIRO, 0) = 1
   AND NOT EXISTS (SELECT 1 FROM KORVA_FIS.EMPRESA E
                    WHERE TRANSLATE(E.CGC, 'x./-', 'x') = TRANSLATE(PAGADOR.CPF_CNPJ, 'x./-', 'x'))

-- The next number of a new bill: the CT-e function in production with CT-e; in homologation
-- the highest plus one, over the company's bills or over those of every company that counts
-- with the others.
-- @ProximoNumero
SELECT /*PRG# 5129*/ NVL(MAX(F.NUMERO_CTRC), 0) + 1 NUMERO
  FROM KORVA_PEC.FRETE_CTRC F
 WHERE (CAST(:CONTROLA AS NUMBER) = 1 AND F.CODIGO_EMPRESA = :EMPRESA)
    OR (CAST(:CONTROLA AS NUMBER) <> 1
        AND F.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM KORVA_VEN.PARAMETROS P
                                  WHERE NVL(P.CONTROLA_CTRC_EMPRESA, 0) = 0))
HAVING CAST(:AMBIENTE AS NUMBER) = 2
UNION ALL
SELECT KORVA_MAT.GERAR_NUMERO_CTE(:EMPRESA) NUMERO FROM DUAL
 WHERE CAST(:UTILIZA AS NUMBER) = 1 AND CAST(:AMBIENTE AS NUMBER) = 1

-- @Serie
SELECT /*PRG# 5129*/ CASE WHEN NVL(P.UTILIZA_CTE, 0) = 1 AND NVL(P.IDENTIFICACAO_AMBIENTE_CTE, 0) = 1
            THEN P.SERIE_CTE ELSE C.SERIE_CATEGORIA END SERIE
  FROM KORVA_VEN.PARAMETROS P
  LEFT JOIN KORVA_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.CATEGORIA_FRETE_SAIDA
 WHERE P.CODIGO_EMPRESA = :EMPRESA

-- The manifest lines of one bill: each invoice of its manifests with the bill, the plate,
-- the customer and the invoice's company.
-- @Q_Relatorio
SELECT /*PRG# 14960*/ F.NUMERO_CTRC, 'U' SERIE_CONHECIMENTO, N.NOTA_SAIDA, N.SERIE SERIE_NOTA,
       N.VALOR_TOTAL, F.PLACA, M.NUMERO_MANIFESTO, M.ID_MANIFESTO_CARGA, CL.RAZAO_SOCIAL RAZAO_CLIENTE,
       E.RAZAO_SOCIAL RAZAO_EMPRESA, M.OBSERVACAO, E.CIDADE CIDADE_EMPRESA
  FROM KORVA_PEC.MANIFESTO_CARGA M
  JOIN KORVA_PEC.FRETE_CTRC F ON F.ID_FRETE_CTRC = M.ID_FRETE_CTRC
  JOIN KORVA_PEC.ITEM_MANIFESTO_CARGA I ON I.ID_MANIFESTO_CARGA = M.ID_MANIFESTO_CARGA
  JOIN KORVA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA
  LEFT JOIN KORVA_VEN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE
  LEFT JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA
 WHERE M.ID_FRETE_CTRC = :ID_FRETE_CTRC
 ORDER BY M.NUMERO_MANIFESTO, N.NOTA_SAIDA

-- A rural property as the form prints it: its CNPJ, else its owner's document.
-- @Q_PropriedadeRural
SELECT /*PRG# 14960*/ R.NOME PROPRIEDADE, R.CIDADE, R.UF, R.ENDERECO ENDERECO,
       R.INSCRICAO_PRODUTOR INSCRICAO, NVL(R.CNPJ, EN.CPF_CNPJ) CPF
  FROM KORVA_AGR.PROPRIEDADE_RURAL R
  LEFT JOIN KORVA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = R.ID_ENTIDADE
 WHERE R.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL

-- The freight bills of the invoices of a load list, with the closing of its freight (this
-- installation keeps the carriers' trips on the load list).
-- @Q_FreteCTRC
SELECT /*PRG# 5130*/ F.ID_FRETE_CTRC, F.SITUACAO, F.NUMERO_CTRC, F.CODIGO_EMPRESA, F.DATA_EMISSAO,
       R.DATA_FECHAMENTO_FRETE
  FROM KORVA_PEC.FRETE_CTRC F
  JOIN KORVA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = F.SEQUENCIAL_NOTA_SAIDA
  LEFT JOIN KORVA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO
 WHERE N.SEQUENCIAL_ROMANEIO = :sequencial_romaneio
 ORDER BY F.DATA_EMISSAO, F.NUMERO_CTRC
