-- The invoice run of a load list (FaturaRomaneio): the checks before the confirmation
-- (exported against weighed quantities, freight, marchant distribution, weighing, pending
-- orders) and the write step (the invoicing package by line of business, the typed lines,
-- the title renumbering, the marchant notes, the MDF-e, the reclassification notice).

-- FRIG and SOAP: the master and the load lists grouped under it, on the billing date.
-- @FaturamentoComData
BEGIN 
  FOR REG IN ( SELECT R.SEQUENCIAL_ROMANEIO 
                 FROM KORVA_VEN.ROMANEIO R 
                WHERE R.SEQUENCIAL_ROMANEIO = :seq_romaneio 
                   OR R.SEQUENCIAL_ROMANEIO_MESTRE = :seq_romaneio ) LOOP 
       KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(REG.SEQUENCIAL_ROMANEIO, :data); 
  END LOOP;
END;

-- Any other line of business: the load list alone, on the server's day.
-- @FaturamentoSimples
BEGIN /*PRG# 4405*/ 
 KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(:seq_romaneio); 
END;

-- The current accounts of the orders' collection kinds that remit typed lines themselves.
-- @Q_ContaTipoParametroCR
SELECT /*PRG# 4405*/ COUNT(DISTINCT CC.SEQUENCIAL_CONTA_CORRENTE) QUANTIDADE_CONTAS
  FROM KORVA_FIN.CONTA_CORRENTE CC, KORVA_FIN.CONTA_CORRENTE_ESPECIE CE, KORVA_VEN.PEDIDO P,
       KORVA_VEN.ROMANEIO RO
 WHERE CE.SEQUENCIAL_CONTA_CORRENTE = CC.SEQUENCIAL_CONTA_CORRENTE
   AND CE.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA
   AND CE.CODIGO_EMPRESA = P.CODIGO_EMPRESA
   AND CC.TIPO_REMESSA IN ('PM','PA')
   AND RO.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO
   AND NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE,RO.SEQUENCIAL_ROMANEIO) = :SEQUENCIAL_ROMANEIO

-- The typed lines of the boletos onto the invoices; the package commits.
-- @LinhaDigitavel
 begin 
   korva_nfe.pkg_nota_fiscal.atualiza_linha_digitavel(:p_sequencial_romaneio, 
                                                      :p_codigo_empresa);     
   commit; 
 end;  

-- The invoices of the load list and of those grouped under it that are still to
-- be sent: their receivable titles take the invoice's number.
-- @Q_Atualiza_Nr_Titulo
BEGIN /*PRG#8110*/
  FOR REG IN (SELECT NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, NS.SEQUENCIAL_PEDIDO
                FROM KORVA_MAT.NOTA_SAIDA NS, KORVA_VEN.PEDIDO P, KORVA_VEN.ROMANEIO RO,
                     KORVA_FIS.EMPRESA E, KORVA_VEN.CATEGORIA_PEDIDO CP
               WHERE P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
                 AND RO.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO
                 AND NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE,RO.SEQUENCIAL_ROMANEIO) = :ROMANEIO
                 AND NVL(NS.SITUACAO,'G') <> 'I'
                 AND E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA
                 AND E.IDENTIFICACAO_AMBIENTE_NFE = 1
                 AND CP.SEQUENCIAL_CATEGORIA_PEDIDO(+) = P.SEQUENCIAL_CATEGORIA_PEDIDO
                 AND NVL(CP.GERA_DOC_SEM_VALIDADE_FISCAL,0) = 0
                 AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.ARQUIVO_TEXTO_NFE A
                                  WHERE A.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)) LOOP
    UPDATE KORVA_FIN.TITULO_RECEBER T
       SET T.NUMERO_TITULO = DECODE(T.VALOR, T.VALOR_ICMSST_ANTECIPADO, 'ICMS Antecipado / ', '') || TO_CHAR(REG.NOTA_SAIDA)||SUBSTR(T.NUMERO_TITULO,KORVA.POS(T.NUMERO_TITULO,'-'),LENGTH(T.NUMERO_TITULO))
     WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT RT.SEQUENCIAL_TITULO_RECEBER
                                             FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT
                                            WHERE RT.SEQUENCIAL_PEDIDO = REG.SEQUENCIAL_PEDIDO
                                              AND RT.SEQUENCIAL_NOTA_SAIDA = REG.SEQUENCIAL_NOTA_SAIDA)
       AND NVL(T.NUMERO_TITULO,' ') <> NVL(DECODE(T.VALOR, T.VALOR_ICMSST_ANTECIPADO, 'ICMS Antecipado / ', '') || TO_CHAR(REG.NOTA_SAIDA)||SUBSTR(T.NUMERO_TITULO,KORVA.POS(T.NUMERO_TITULO,'-'),LENGTH(T.NUMERO_TITULO)),' ');
  END LOOP;
END;

-- Each marchant note's own titles take its number. Taking only the first invoice of
-- the load list and renumbering every title of its order after it would give the
-- order's invoice, and each marchant note, the same title numbers.
-- @Q_Atualiza_Nr_Titulo_Marchant
BEGIN /*PRG#8110*/
  FOR REG IN (SELECT NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, NS.SEQUENCIAL_PEDIDO, ROWNUM POSICAO
                FROM KORVA_MAT.NOTA_SAIDA NS, KORVA_VEN.PEDIDO P, KORVA_FIS.EMPRESA E,
                     KORVA_VEN.CATEGORIA_PEDIDO CP
               WHERE P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
                 AND P.SEQUENCIAL_ROMANEIO = :ROMANEIO
                 AND NS.ORIGEM = 'M'
                 AND NVL(NS.SITUACAO,'G') <> 'I'
                 AND E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA
                 AND E.IDENTIFICACAO_AMBIENTE_NFE = 1
                 AND CP.SEQUENCIAL_CATEGORIA_PEDIDO(+) = P.SEQUENCIAL_CATEGORIA_PEDIDO
                 AND NVL(CP.GERA_DOC_SEM_VALIDADE_FISCAL,0) = 0
                 AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.ARQUIVO_TEXTO_NFE A
                                  WHERE A.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)) LOOP
    UPDATE KORVA_FIN.TITULO_RECEBER T
       SET T.NUMERO_TITULO = DECODE(T.VALOR, T.VALOR_ICMSST_ANTECIPADO, 'ICMS Antecipado / ', '') || TO_CHAR(REG.NOTA_SAIDA)||SUBSTR(T.NUMERO_TITULO,KORVA.POS(T.NUMERO_TITULO,'-'),LENGTH(T.NUMERO_TITULO))
     WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT RT.SEQUENCIAL_TITULO_RECEBER
                                             FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT
                                            WHERE RT.SEQUENCIAL_NOTA_SAIDA = REG.SEQUENCIAL_NOTA_SAIDA)
       AND NVL(T.NUMERO_TITULO,' ') <> NVL(DECODE(T.VALOR, T.VALOR_ICMSST_ANTECIPADO, 'ICMS Antecipado / ', '') || TO_CHAR(REG.NOTA_SAIDA)||SUBSTR(T.NUMERO_TITULO,KORVA.POS(T.NUMERO_TITULO,'-'),LENGTH(T.NUMERO_TITULO)),' ');
    UPDATE KORVA_FIN.TITULO_PAGAR T
       SET T.NUMERO_TITULO = TRIM(REPLACE(KORVA.SO_CARACTER(T.NUMERO_TITULO),'-','')) || TO_CHAR(REG.NOTA_SAIDA) || NVL(SUBSTR(T.NUMERO_TITULO,KORVA.POS(T.NUMERO_TITULO,'-'),LENGTH(T.NUMERO_TITULO)), '-'||REG.POSICAO)
     WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT RP.SEQUENCIAL_TITULO_PAGAR
                                           FROM KORVA_FIN.RELACIONAMENTO_TITULO_PAGAR RP
                                          WHERE RP.SEQUENCIAL_NOTA_SAIDA = REG.SEQUENCIAL_NOTA_SAIDA);
  END LOOP;
END;

-- The load list's order-export sends not made yet (and those of the load lists grouped
-- under it) are dropped once it is invoiced.
-- @LimpaEnviosArquivoFaturamento
DELETE KORVA_VEN.ENVIO_ARQUIVO_FATURAMENTO AF
 WHERE AF.SEQUENCIAL_PEDIDO IN (SELECT P.SEQUENCIAL_PEDIDO
                                  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ROMANEIO RO
                                 WHERE RO.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO
                                   AND NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE,RO.SEQUENCIAL_ROMANEIO) = :SEQUENCIAL_ROMANEIO)
   AND AF.SITUACAO_ENVIO = 0

-- The distribution as recorded on the load list after the invoicing package ran.
-- @Q_ValidaRomaneio
SELECT /*PRG# 4405*/ R.DISTRIBUIR FROM KORVA_VEN.ROMANEIO R
 WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO

-- The marchant notes of a distribution by piece.
-- @NotaMarchant
 BEGIN /*PRG# 4405*/ 
 KORVA_VEN.PKG_NOTA_SAIDA.GERA_NOTA_MARCHANT(:sequencial_romaneio, :data); 
 END;  

-- The company's own carrier makes the MDF-e of its load lists.
-- @EmpresaGeraMDFe
 select nvl(t.gera_mdfe_automatico,0) gera_mdfe_automatico  
   from korva_ven.transportadora t, korva_fis.empresa e 
  where t.cgc = e.cgc 
    and e.codigo_empresa = :codigo_empresa 

-- @MDFeComData
BEGIN 
  FOR REG IN ( SELECT R.SEQUENCIAL_ROMANEIO 
                 FROM KORVA_VEN.ROMANEIO R 
                WHERE R.SEQUENCIAL_ROMANEIO = :seq_romaneio 
                   OR R.SEQUENCIAL_ROMANEIO_MESTRE = :seq_romaneio ) LOOP 
       KORVA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(REG.SEQUENCIAL_ROMANEIO, 1); 
  END LOOP;
END;

-- @MDFeSimples
BEGIN  
 KORVA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(:seq_romaneio, 1); 
END;

-- Orders of the load list whose lots were reclassified: the web hook hears of them.
-- @RomaneioComReclassificacao
SELECT 1 FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO ip,
       KORVA_VEN.CONTA_CORRENTE_PRODUTO CCP, KORVA_MAT.MATERIAL M, KORVA_FIS.TIPO_ITEM_EFD TE
 WHERE ip.sequencial_pedido = P.SEQUENCIAL_PEDIDO
   AND ip.seq_conta_corrente_entrada = CCP.SEQUENCIAL_CONTA_CORRENTE
   AND M.SEQUENCIAL_PRODUTO = CCP.SEQUENCIAL_PRODUTO
   AND TE.ID_TIPO_ITEM_EFD = M.ID_TIPO_ITEM_EFD
   AND EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_PEDIDO_LOTE L
                WHERE L.SEQUENCIAL_ITEM_PEDIDO = ip.SEQUENCIAL_ITEM_PEDIDO
                  AND L.SEQUENCIAL_PRODUTO IS NOT NULL)
   AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO

-- The checks before the confirmation. The quantities exported per product of each order...
-- @Q_ItemPedidoExportacao
SELECT /*PRG# 4405*/ PR.CODIGO_PRODUTO, PR.DESCRICAO DESCRICAO_PRODUTO,
       SUM(E.QUANTIDADE_EXPORTADA) QUANTIDADE_EXPORTADA, IP.SEQUENCIAL_PEDIDO, IP.SEQUENCIAL_PRODUTO
  FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO E, KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PEDIDO P, KORVA_MAT.PRODUTO PR
 WHERE IP.SEQUENCIAL_ITEM_PEDIDO = E.SEQUENCIAL_ITEM_PEDIDO
   AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO
   AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO
   AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
 GROUP BY PR.CODIGO_PRODUTO, PR.DESCRICAO, IP.SEQUENCIAL_PEDIDO, IP.SEQUENCIAL_PRODUTO
 ORDER BY IP.SEQUENCIAL_PEDIDO, PR.CODIGO_PRODUTO, PR.DESCRICAO, IP.SEQUENCIAL_PRODUTO

-- ... against what was weighed without a reader.
-- @Q_ValidaPedidoSemLeitor
SELECT /*PRG# 4405*/ ip.sequencial_produto, SUM(NVL(ip.quantidade_peso,0)) QUANTIDADE_PESO
  FROM korva_ven.item_pedido ip, korva_ven.pedido p
 WHERE p.sequencial_pedido             = ip.sequencial_pedido
   AND ip.sequencial_pedido            = :SEQUENCIAL_PEDIDO
   AND ip.sequencial_produto           = :SEQUENCIAL_PRODUTO
   AND ip.modo_embarque              = 'B'
   AND p.situacao                    = 'A'
 GROUP BY ip.sequencial_produto

-- Freight by the company without a value.
-- @FreteSemValor
SELECT CODIGO_MODALIDADE_FRETE, data_fechamento_frete 
  FROM KORVA_VEN.ROMANEIO R
 WHERE R.FRETE = 'E' 
   AND NVL(R.VALOR_FRETE,0) = 0
   AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO

-- The marchant distributions with items.
-- @Q_Distribuicao
SELECT /*PRG# 4405*/ D.ID_DISTRIBUICAO_MARCHANT, D.SEQUENCIAL_PEDIDO, D.CODIGO_CLIENTE
  FROM KORVA_VEN.DISTRIBUICAO_MARCHANT D, KORVA_VEN.PEDIDO P
 WHERE P.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO
   AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND EXISTS (SELECT 1 FROM KORVA_VEN.DISTRIBUICAO_MARCHANT_ITEM DI
                WHERE DI.ID_DISTRIBUICAO_MARCHANT = D.ID_DISTRIBUICAO_MARCHANT)

-- A weighing without its gross weight.
-- @PesagemSemPesoBruto
SELECT P.ID_PESAGEM, 
       TO_CHAR(P.DATA_CRIACAO, 'DD/MM/YYYY') DATA
  FROM KORVA_PEC.PESAGEM P
 WHERE NVL(P.PESO_BRUTO, 0) = 0
   AND P.ID_PESAGEM = :ID_PESAGEM

-- The orders of the load list and of those grouped under it, and how many are pending.
-- @PedidosPendentes
SELECT /*PRG# 4405*/SUM(T.COUNT_TOTAL_PEDIDOS) COUNT_TOTAL_PEDIDOS,
       SUM(T.COUNT_PEDIDOS_PENDENTES) COUNT_PEDIDOS_PENDENTES
  FROM (
SELECT 1 COUNT_TOTAL_PEDIDOS, CASE WHEN P.SITUACAO = 'E' THEN 1 ELSE 0 END COUNT_PEDIDOS_PENDENTES
  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ROMANEIO RO
 WHERE RO.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO
   AND NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE,RO.SEQUENCIAL_ROMANEIO) = :SEQUENCIAL_ROMANEIO
       ) T
