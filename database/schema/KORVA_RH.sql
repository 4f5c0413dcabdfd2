-- KORVA_RH: employees, who are also the system's users and hold their rights.

CREATE TABLE KORVA_RH.FUNCIONARIO (
  CODIGO_FUNCIONARIO           NUMBER(10) NOT NULL,
  NOME                         VARCHAR2(100),
  USUARIO                      VARCHAR2(30),
  CODIGO_EMPRESA               NUMBER(10),
  -- The rights an employee may hold to consent to an operation.
  PERMITE_CLIENTE_DEV_ROMANEIO NUMBER,
  ENCERRAR_ITEM_EXPEDICAO      NUMBER,
  LIBERAR_EXPEDICAO            NUMBER,
  -- The entity that holds an employee's e-mail addresses (the notification senders).
  ID_ENTIDADE                  NUMBER(10),
  -- The employee's database user, and whether they may issue CT-e.
  USERNAME                     VARCHAR2,
  CTE_PERMITIR_FATURAR         NUMBER,
  -- 1: may release a load list whose customers the tax authority could not consult.
  LIBERA_PEDIDO_SEM_SINTEGRA   NUMBER,
  -- Whether the employee may release a load whose truck weighing diverges.
  LIBERA_CARREGAMENTO_DIVERGENTE NUMBER(1),
  -- Order rights read by load-list building.
  VISUALIZAR_PEDIDOS           NUMBER(1),
  -- 0: the user sees only the receivable titles they created.
  VISUALIZAR_TITULO_RECEBER    NUMBER(1),
  -- '1': may change the dates, amounts and codes of titles of any origin.
  ALTERAR_TITULO               VARCHAR2(1),
  -- 1: may delete a title's collection instructions in its editor.
  PERMITE_EXCLUIR_INSTRUCOES   NUMBER(1) DEFAULT 0,
  VISUALIZA_PEDIDOS_USUARIO    NUMBER(1),
  ALTERAR_PEDIDOS              NUMBER(1),
  ALTERA_PEDIDO_APROVADO       NUMBER(1),
  CANCELAR_PEDIDO              NUMBER(1),
  -- May change, add and delete the outgoing notes of a load list (1).
  ALTERAR_NOTA_SAIDA           NUMBER(1),
  VISUALIZAR_REGIOES           NUMBER(1),
  -- May close a load list's freight, and type its hooks and pallets.
  PERMITE_FECHAMENTO_FRETE_VENDA NUMBER(1),
  PERMITE_INF_QTDE_GANCHOS_ROMAN NUMBER(1),
  PERMITE_INF_QTDE_PALLET_ROMAN  NUMBER(1),
  -- Order entry: may release prices below the table, and hand orders to load lists
  -- from the order list.
  PERMITE_LIBERAR_PRECO_VENDA    NUMBER(1),
  PERMITE_GERAR_ROM_TELA_PEDIDO  NUMBER(1),
  -- May release a price outside their release bands (or without any).
  PERMITE_PREC_FORA_FX_LIBERACAO NUMBER(1),
  -- May change the orders of a load list already sent to the routing service.
  PERMITE_ALTERAR_ROM_INTEGRADO  NUMBER(1),
  -- Order items: may see the commission (and in which direction change it: 0 raise only,
  -- 1 lower only), may switch the sales-order check off, sees the expedition criteria.
  PERMITE_VISUALIZAR_COMISSAO   NUMBER(1),
  MODO_ALTERACAO_COMISSAO       NUMBER(1),
  PERMITE_DESATIVAR_VALIDACAO   NUMBER(1),
  VISUALIZA_CRITERIO_EXPEDICAO  NUMBER(1),
  -- Sees the freight value and charge of an order.
  VISUALIZA_FRETE_PEDIDO         NUMBER(1),
  -- May reopen a closed order.
  PERMITE_REABRIR_PEDIDO         NUMBER(1),
  -- The employee's job; the drivers are those of the installation's driver job.
  CODIGO_FUNCAO                  NUMBER(10),
  -- The driver's (or assistant's) code at the trip-monitoring provider.
  ID_MOTORISTA_TRAFEGUS          NUMBER(10),
  -- Payables: 0 sees only the titles they created; may change the cost allocation of a
  -- title in approval.
  VISUALIZAR_TITULO_PAGAR        NUMBER(1),
  ALTERAR_DISTRIBUICAO           NUMBER(1),
  -- Payables: may add, change and delete cost allocation lines; may delete occurrences.
  PERMITE_EXCLUIR_DISTRIB_FIN    NUMBER(1),
  PERMITE_EXCLUIR_OCORRENCIA     NUMBER(1),
  -- Receivables: may cancel settlements (the settlement window's history).
  CANCELAR_LIQUIDACAO            NUMBER(1),
  -- 'V': the user's electronic documents and boletos are shown instead of printed.
  MODO_EMISSAO_DOCUMENTO_EDOC  VARCHAR2(1),
  -- A driver's licence, its expiry and the employee's PIS (the freight letter prints them).
  NUMERO_CNH                   VARCHAR2(20),
  VALIDADE_CNH                 DATE,
  NUMERO_PIS                   VARCHAR2(14),
  CONSTRAINT PK_FUNCIONARIO PRIMARY KEY (CODIGO_FUNCIONARIO)
);

-- Who answers to whom: a superior employee and one subordinate per row.
CREATE TABLE KORVA_RH.FUNCIONARIO_SUBORDINADO (
  CODIGO_FUNCIONARIO             NUMBER(10) NOT NULL,
  CODIGO_FUNCIONARIO_SUBORDINADO NUMBER(10) NOT NULL,
  CONSTRAINT PK_FUNCIONARIO_SUBORDINADO PRIMARY KEY (CODIGO_FUNCIONARIO, CODIGO_FUNCIONARIO_SUBORDINADO)
);

-- The INSS payment codes a tribute line of a payable title may carry.
CREATE TABLE KORVA_RH.PARAMETRO_PAGAMENTO_INSS (
  ID_PARAMETRO_PAGAMENTO_INSS NUMBER(10) NOT NULL,
  CODIGO                      NUMBER(10),
  DESCRICAO                   VARCHAR2(1000),
  CONSTRAINT PK_PARAMETRO_PAGAMENTO_INSS PRIMARY KEY (ID_PARAMETRO_PAGAMENTO_INSS)
);
