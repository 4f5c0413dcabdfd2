-- What the header save reads, step by step. Another invoice that differs from the row only in
-- the letter case of its species: same company, kind of party, party, number, series, origin.
-- @Q_QuaseDuplicada
SELECT /*PRG #1753*/ COUNT(*) QTDE
  FROM KORVA_MAT.NOTA_ENTRADA
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND DECODE(TO_CHAR(CODIGO_FORNECEDOR), NULL, 'c', 'f') = :TIPO_PARTE
   AND NVL(CODIGO_FORNECEDOR, CODIGO_CLIENTE) = :PARTE
   AND NOTA_ENTRADA = :NOTA_ENTRADA
   AND SERIE = :SERIE
   AND UPPER(ESPECIE) = :ESPECIE
   AND ORIGEM = :ORIGEM
   AND SEQUENCIAL_NOTA_ENTRADA <> :SEQUENCIAL_NOTA_ENTRADA
   AND (:ID_PROPRIEDADE_RURAL IS NULL OR ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL)

-- The party's, carrier's and requester's entities, asked whether they are active.
-- @Q_EntidadeFornecedor
SELECT ID_ENTIDADE FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO
-- @Q_EntidadeCliente
SELECT ID_ENTIDADE FROM KORVA_VEN.CLIENTE WHERE CODIGO_CLIENTE = :CODIGO
-- @Q_EntidadeTransportadora
SELECT ID_ENTIDADE FROM KORVA_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = :CODIGO
-- @Q_EntidadeFuncionario
SELECT ID_ENTIDADE FROM KORVA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :CODIGO

-- The entry category's switches the save takes.
-- @Q_Categoria
SELECT /*PRG #1753*/ C.DEVOLUCAO, C.EXIGE_ORDEM_COMPRA_ANIMAIS, C.ATIVA, C.IMPRIME_NOTA_DEVOLUCAO,
       C.ATUALIZA_ESTOQUE_ENTRADA, C.NOTA_COMPLEMENTO, C.SOLICITA_NUMERO_RECEPCAO, C.UTILIZA_PERMISSAO_USUARIO,
       C.POSSUI_RECEPCAO_FISICA, C.VALIDAR_EMISSAO_ORDEM_COMPRA, SUBSTR(C.DESCRICAO, 1, 40) NOME_CATEGORIA
  FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA C
 WHERE C.NUMERO_CATEGORIA = :SEQUENCIAL_CATEGORIA_ENTRADA

-- @Q_FornecedorAtivo
SELECT /*PRG #1753*/ FORMA_CALCULO_DIFAL FROM KORVA_MAT.Fornecedor WHERE (CODIGO_FORNECEDOR = :cgc) AND SITUACAO = 'A' 

-- The company document of the key check.
-- @Q_DocumentoEmpresa
SELECT /*PRG #1753*/ korva.so_numero(e.cgc) CGC FROM korva_fis.empresa e WHERE e.codigo_empresa = :codigo_empresa

-- Whether the row's model is electronic.
-- @Q_ModeloEletronico
SELECT ELETRONICO FROM KORVA_FIS.MODELO_DOCUMENTO_EFD WHERE ID_MODELO_DOCUMENTO_EFD = :ID_MODELO_DOCUMENTO_EFD

-- The party's state at the tax authority.
-- @Q_Estado
SELECT /*PRG #1753*/ codigo_orgao_sefaz FROM korva_mat.estado WHERE UF = :uf 

-- Purchase orders of the invoice issued after it.
-- @Q_OrdemEmitidaDepois
select 1 existe from korva_mat.ordem_compra_entregue o
where o.sequencial_nota_entrada = :sequencial_nota
and o.data_emissao > :emissao_nota

-- The invoice one complements (one step of the chain back to the first).
-- @Q_BuscaNFOrigem
SELECT /*PRG #1753*/ ne.sequencial_nota_entrada, ne.codigo_empresa, ne.nota_entrada, ne.serie, ne.nota_complemento,
       ne.serie_complemento, DECODE(c.devolucao, 0, ne.codigo_fornecedor, ne.codigo_cliente) cod_cli_for, c.devolucao
  FROM korva_mat.nota_entrada ne
  JOIN korva_mat.categoria_nota_entrada c ON c.numero_categoria = ne.sequencial_categoria_entrada
 WHERE ne.codigo_empresa = :codigo_empresa
   AND ne.nota_entrada = :nota_complemento
   AND ne.serie = :serie_complemento
   AND :cli_for = DECODE(:devolucao, 0, ne.codigo_fornecedor, ne.codigo_cliente)
 ORDER BY ne.sequencial_nota_entrada

-- A goods reception of the invoice (by number, series and the supplier's entity).
-- @Q_Recepcao
SELECT r.id_recepcao_produto
FROM korva_ven.recepcao_produto r 
WHERE r.numero_nota_entrada = :nota_entrada
  AND r.serie = :serie
  AND r.id_entidade = (SELECT f.id_entidade FROM korva_mat.fornecedor f WHERE f.codigo_fornecedor = :cod_cli_for)

-- The origin invoice of a complementary return.
-- @Q_OrigemDevolucao
SELECT /*PRG #1753*/ SEQUENCIAL_NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA
 WHERE NOTA_ENTRADA = :NOTA_COMPLEMENTO AND SERIE = :SERIE_COMPLEMENTO
   AND NVL(CODIGO_CLIENTE, CODIGO_FORNECEDOR) = :CODIGO_CLIENTE

-- @Q_TravaTabelas
begin
  lock table /*PRG #1753*/ korva_mat.nota_saida, korva_mat.nota_entrada in exclusive mode;
end;

-- The situation of the invoice's own NF-e ("D" when it has none).
-- @Q_SituacaoNfe
SELECT /*PRG #1754*/ NVL(MAX(NF.SITUACAO), 'D') SITUACAO
  FROM KORVA_MAT.NOTA_ENTRADA N JOIN KORVA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL
 WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA

-- @Q_NumeroNFe
SELECT /*PRG #1754*/ KORVA_MAT.GERAR_NUMERO_NFE(:CODIGO_EMPRESA, :TIPO_NOTA) NUMERO_NOTA FROM DUAL

-- The category is active and given to the database user when it uses user permission.
-- @Q_PermissaoCategoria
SELECT /*PRG #1753*/ C.POSSUI_RECEPCAO_FISICA
  FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA C
 WHERE C.NUMERO_CATEGORIA = :SEQUENCIAL_CATEGORIA_ENTRADA
   AND C.ATIVA = 1
   AND (NVL(C.UTILIZA_PERMISSAO_USUARIO, 0) = 0
        OR EXISTS (SELECT 1 FROM KORVA_MAT.CATEGORIA_ENTRADA_USUARIO U
                    WHERE U.SEQUENCIAL_CATEGORIA_ENTRADA = C.NUMERO_CATEGORIA AND UPPER(U.USUARIO) = UPPER(USER)))

-- The physical reception of the invoice, whose date the entry date should be.
-- @Q_RecepcaoFisica
SELECT /*PRG #1753*/ R.ID_RECEPCAO_PRODUTO, R.DATA_RECEPCAO
  FROM KORVA_VEN.RECEPCAO_PRODUTO R
  JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE
 WHERE R.NUMERO_NOTA_ENTRADA = :NOTA_ENTRADA
   AND R.SERIE = :SERIE
   AND R.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND E.CODIGO_ENTIDADE = :CODIGO_FORNECEDOR
   AND R.TIPO_DOCUMENTO = 'N'
 ORDER BY R.ID_RECEPCAO_PRODUTO
