-- Whether the invoice's client exists. The customer register is KORVA_VEN.CLIENTE.
-- @Q_Cliente
SELECT 1 FROM KORVA_VEN.CLIENTE
 WHERE CODIGO_CLIENTE = :codigo

-- A client with the supplier's CNPJ, when the invoice has none.
-- @Q_CgcCliente
SELECT CGC FROM KORVA_VEN.CLIENTE
 WHERE (CGC = :cgc)

-- The clients the invoice's client is searched among.
-- @PesquisaCliente
SELECT RAZAO_SOCIAL "Razão Social", CODIGO_CLIENTE "Código", CGC "CGC", NOME_FANTASIA "Fantasia"
  FROM KORVA_VEN.CLIENTE

-- The cooperative's properties, every one.
-- @PesquisaPropriedadeCooperativa
SELECT P.ENDERECO "Endereço", P.ID_PROPRIEDADE_RURAL "Código" FROM KORVA_COOP.PROPRIEDADE_RURAL P

-- The cooperative's properties of the invoice's client: those of his entity.
-- @PesquisaPropriedadeCooperativaCliente
SELECT P.ENDERECO "Endereço", P.ID_PROPRIEDADE_RURAL "Código"
  FROM KORVA_COOP.PROPRIEDADE_RURAL P, KORVA_VEN.CLIENTE C
 WHERE C.ID_ENTIDADE = P.ID_ENTIDADE AND C.CODIGO_CLIENTE = :codigo_cliente

-- The livestock register's properties.
-- @PesquisaPropriedadePecuaria
SELECT P.DESCRICAO "Descrição", P.ID_PROPRIEDADE_RURAL "Código" FROM KORVA_PEC.PROPRIEDADE_RURAL P

-- The carriers.
-- @PesquisaTransportadora
SELECT RAZAO_SOCIAL "Razão Social", SEQUENCIAL_TRANSPORTADORA "Código" FROM KORVA_VEN.TRANSPORTADORA
