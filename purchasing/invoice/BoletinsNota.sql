-- The returns occurrence bulletins a customer's return invoice takes in: the linked ones, the
-- free ones of the customer, each one's goods value, and the link written at once.

-- The bulletins linked to the invoice, by their order's outgoing invoice or, for a credit or
-- no-option return, by the outgoing invoice they name.
-- @Q_BO
SELECT /*PRG #1754*/ B.ID_BOLETIM_OCORRENCIA_DEV, B.DATA, B.SEQUENCIAL_PEDIDO,
       DECODE(NVL(B.GERA_RECEPCAO_FISICA, 0), 1, 'Sim', 'Não') DESC_RECEPCAO_FISICA,
       NS.NOTA_SAIDA NF, DECODE(B.OPERACAO, 'I', 'Integral', 'P', 'Parcial') TIPO_DEVOLUCAO
  FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV B
  JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO
 WHERE B.OPERACAO <> 'R'
   AND B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
UNION
SELECT B.ID_BOLETIM_OCORRENCIA_DEV, B.DATA, B.SEQUENCIAL_PEDIDO,
       DECODE(NVL(B.GERA_RECEPCAO_FISICA, 0), 1, 'Sim', 'Não'),
       NS.NOTA_SAIDA, DECODE(B.OPERACAO, 'I', 'Integral', 'P', 'Parcial')
  FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV B
  JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = B.SEQUENCIAL_NOTA_SAIDA
 WHERE B.OPCAO_DEVOLUCAO IN ('C', 'N')
   AND B.OPERACAO <> 'R'
   AND B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
 ORDER BY 1

-- The company's free bulletins of the header's customer or of a branch of it.
-- @PesquisaBoletim
SELECT /*PRG #1754*/ o.id_boletim_ocorrencia_dev "Número", o.data "Data", o.sequencial_pedido "Pedido",
       DECODE(NVL(o.gera_recepcao_fisica, 0), 1, 'Sim', 'Não') "Efetuar Devolução Física",
       c.codigo_cliente "Código", c.razao_social "Cliente"
  FROM korva_ven.boletim_ocorrencia_dev o
  JOIN korva_ven.cliente c ON c.codigo_cliente = o.codigo_cliente
 WHERE o.nota_entrada = 0
   AND o.operacao     <> 'R'
   AND o.codigo_empresa = :CODIGO_EMPRESA
   AND (c.codigo_cliente = :CODIGO_CLIENTE
        OR c.cgc_matriz = (SELECT cm.cgc FROM korva_ven.cliente cm WHERE cm.codigo_cliente = :CODIGO_CLIENTE))

-- Whether the bulletin has items.
-- @ItensBoletim
SELECT /*PRG #1754*/ COUNT(*) ITENS
  FROM korva_ven.boletim_ocorrencia_dev b
  JOIN korva_ven.boletim_ocorrencia_dev_item i ON i.id_boletim_ocorrencia_dev = b.id_boletim_ocorrencia_dev
 WHERE b.id_boletim_ocorrencia_dev = :ID_BOLETIM_OCORRENCIA_DEV
   AND b.operacao     <> 'R'

-- A bulletin's goods value: per product and price the weight (by the kilo) or the quantity
-- times the price, rounded, then summed per outgoing invoice, order and customer.
-- @ValorBoletim
SELECT /*PRG #1754*/ SUM(V.VALOR) TOTAL_PRODUTOS, V.CODIGO_CLIENTE
  FROM (SELECT B.CODIGO_CLIENTE, B.SEQUENCIAL_PEDIDO, NS.SEQUENCIAL_NOTA_SAIDA, I.SEQUENCIAL_PRODUTO, I.VALOR_UNITARIO,
               ROUND(SUM(DECODE(NVL(I.CODIGO_UNIDADE_MEDIDA, 'KG'), 'KG', I.PESO, I.QUANTIDADE) * I.VALOR_UNITARIO), 2) VALOR
          FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV B
          JOIN KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM I ON I.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV
          JOIN KORVA_VEN.CLIENTE C ON C.CODIGO_CLIENTE = B.CODIGO_CLIENTE
          JOIN KORVA_MAT.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
          LEFT JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO
                                           AND NS.CODIGO_CLIENTE = B.CODIGO_CLIENTE
         WHERE B.ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV
         GROUP BY B.CODIGO_CLIENTE, B.SEQUENCIAL_PEDIDO, NS.SEQUENCIAL_NOTA_SAIDA, I.SEQUENCIAL_PRODUTO,
                  I.VALOR_UNITARIO) V
 GROUP BY V.SEQUENCIAL_NOTA_SAIDA, V.SEQUENCIAL_PEDIDO, V.CODIGO_CLIENTE
 ORDER BY V.SEQUENCIAL_NOTA_SAIDA

-- @LigaBoletim
UPDATE KORVA_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
/*ATUALIZA(R) ,NOTA_ENTRADA = 1 ATUALIZA(R)*/
WHERE ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV
AND BOLETIM_OCORRENCIA_DEV.OPERACAO  <> 'R' 

-- @DesligaBoletim
UPDATE KORVA_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = NULL
/*ATUALIZA(R) ,NOTA_ENTRADA = 0 ATUALIZA(R)*/
WHERE ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV

-- @DesligaBoletimAdicionado
UPDATE KORVA_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = NULL
/*ATUALIZA(R) ,NOTA_ENTRADA = 0 ATUALIZA(R)*/
WHERE ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV
AND BOLETIM_OCORRENCIA_DEV.OPERACAO  <> 'R' 

-- Some bulletin of the invoice belongs to an order paid by card.
-- @PossuiBOPedidoCartao
SELECT /*PRG #1754*/ COUNT(*) QTDE
  FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV B
  JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO
  JOIN KORVA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA
 WHERE B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
   AND EC.TIPO = 'CT'
