-- The collection instruction window's statements.

-- The open titles, of a company and a local company (0: any).
-- @Q_Titulo
SELECT T.SEQUENCIAL_TITULO_RECEBER CHAVE, T.NUMERO_TITULO NUMERO, T.CODIGO_EMPRESA, E.CODIGO_ESPECIE ESPECIE,
       SUBSTR(C.RAZAO_SOCIAL, 1, 40) FAVORECIDO, T.DATA_VENCIMENTO VENCIMENTO, T.VALOR, T.CODIGO_CLIENTE,
       T.DATA_EMISSAO, T.ORIGEM, T.CODIGO_BANCO, T.ABATIMENTO, T.NUMERO_TITULO_BANCO, T.SEQUENCIAL_BORDERO BORDERO,
       GREATEST(NVL(T.VALOR, 0) - NVL(T.ABATIMENTO, 0) -
                KORVA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(T.SEQUENCIAL_TITULO_RECEBER), 0) VALOR_ABERTO
  FROM KORVA_FIN.TITULO_RECEBER T
  LEFT JOIN KORVA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO
  LEFT JOIN KORVA_VEN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE
 WHERE T.DATA_BAIXA IS NULL
   AND T.codigo_empresa = decode(:empresa,0,T.codigo_empresa,:empresa)
   AND NVL(T.codigo_empresa_local, 0) = decode(:codigo_empresa_local,0,NVL(T.codigo_empresa_local, 0),:codigo_empresa_local)

-- The same within a due-date period, or an issue-date period.
-- @PeriodoVencimento fragment
   AND T.data_vencimento between :data_inicial and :data_final
-- @PeriodoEmissao fragment
   AND T.data_emissao between :data_inicial and :data_final

-- Closed folders: the open titles of orders on a closed load list, of a species the bank
-- receives in a remittance and collected by the bank, not yet given an instruction that goes
-- in one.
-- @PastasFechadas fragment
SELECT DISTINCT T.SEQUENCIAL_TITULO_RECEBER CHAVE, T.NUMERO_TITULO NUMERO, T.CODIGO_EMPRESA, E.CODIGO_ESPECIE ESPECIE,
       SUBSTR(C.RAZAO_SOCIAL, 1, 40) FAVORECIDO, T.DATA_VENCIMENTO VENCIMENTO, T.VALOR, T.CODIGO_CLIENTE,
       T.DATA_EMISSAO, T.ORIGEM, T.CODIGO_BANCO, T.ABATIMENTO, T.NUMERO_TITULO_BANCO, T.SEQUENCIAL_BORDERO BORDERO,
       GREATEST(NVL(T.VALOR, 0) - NVL(T.ABATIMENTO, 0) -
                KORVA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(T.SEQUENCIAL_TITULO_RECEBER), 0) VALOR_ABERTO
  FROM KORVA_FIN.TITULO_RECEBER T
  JOIN KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER
  JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = RT.SEQUENCIAL_PEDIDO
  JOIN KORVA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO
  JOIN KORVA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO
  JOIN KORVA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA
  LEFT JOIN KORVA_VEN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE
 WHERE T.DATA_BAIXA IS NULL
   AND R.DATA_BAIXA IS NOT NULL
   AND E.REMESSA_BANCARIA = 1
   AND EC.TIPO = 'CO'
   AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.INSTRUCAO_TITULO I
                     JOIN KORVA_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA
                    WHERE I.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER
                      AND IC.GERA_REMESSA = 1)
   AND T.codigo_empresa = decode(:empresa,0,T.codigo_empresa,:empresa)
   AND NVL(T.codigo_empresa_local, 0) = decode(:codigo_empresa_local,0,NVL(T.codigo_empresa_local, 0),:codigo_empresa_local)
-- @PastasFechadasEspecie fragment
   AND E.CODIGO_ESPECIE = :CODIGO_ESPECIE
-- @PesquisaEspecieTitulo fragment
SELECT descricao "Descrição", Codigo_especie "Código" FROM korva_fin.especie_titulo

-- The companies the user may see, and "<Todas>".
-- @Q_Empresa
SELECT X.CODIGO_EMPRESA, X.DESCRICAO
  FROM (SELECT E.CODIGO_EMPRESA, '(' || LPAD(E.CODIGO_EMPRESA, 2, '0') || ') ' || E.RAZAO_SOCIAL DESCRICAO
          FROM KORVA_FIS.EMPRESA E
         WHERE KORVA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1
        UNION ALL
        SELECT 0, '<Todas>' FROM DUAL) X
 ORDER BY X.DESCRICAO

-- @Q_Parametros
SELECT P.CODIGO_INSTRUCAO_COBRANCA, P.CODIGO_INSTRUCAO_PARCIAL, P.CODIGO_INSTRUCAO_INTEGRAL,
       P.INSTRUCAO_PARCIAL_DEPOSITO, P.INSTRUCAO_INTEGRAL_DEPOSITO, P.CLASSIFICACAO_COM_ENVIO,
       P.CLASSIFICACAO_SEM_ENVIO, P.DEVOLUCAO_OUTRA_VENDA_C_ENVIO, P.DEVOLUCAO_OUTRA_VENDA_S_ENVIO
  FROM KORVA_FIN.PARAMETROS P
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA

-- @Q_Especie
SELECT E.DESCRICAO, E.TIPO, E.CODIGO_BANCO, NVL(E.COBRANCA_ELETRONICA, 0) COBRANCA_ELETRONICA
  FROM KORVA_FIN.ESPECIE_COBRANCA E
 WHERE E.ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA

-- The accounts of the species' bank held by the local company or a company it is a branch of.
-- @Q_ContaCorrente
SELECT C.NUMERO_CONTA "Número", C.NOME "Descrição", B.CODIGO_BANCO "Banco", B.NOME "Nome Banco",
       A.CODIGO_AGENCIA "Agência", A.NOME "Nome Agência", C.SEQUENCIAL_CONTA_CORRENTE "Chave"
  FROM KORVA_FIN.CONTA_CORRENTE C
  JOIN KORVA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA
  JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO
 WHERE B.CODIGO_BANCO = :CODIGO_BANCO
   AND (C.CODIGO_EMPRESA = :CODIGO_EMPRESA
        OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F
                                 WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))
 ORDER BY B.CODIGO_BANCO, C.NUMERO_CONTA

-- The same list narrowed to a typed number and a chosen key (0: any).
-- @FiltroConta fragment
SELECT * FROM (
-- @FiltroContaCondicao fragment
) X WHERE X."Número" = decode(:Numero_conta, '0', X."Número", :Numero_conta)
  AND X."Chave" = decode(:sequencial_conta_corrente, 0, X."Chave", :sequencial_conta_corrente)

-- The account a species change chose.
-- @Q_CarregaConta
select cc.numero_conta, cc.nome, a.codigo_banco, b.nome nomeBanco, a.codigo_agencia, a.nome nomeAgencia,
       cc.sequencial_conta_corrente
  from korva_fin.conta_corrente cc, korva_fin.agencia a, korva_fin.banco b
 where cc.sequencial_agencia = a.sequencial_agencia
   and a.codigo_banco = b.codigo_banco
   and cc.sequencial_conta_corrente = :sequencial_conta_corrente

-- @PesquisaInstrucao fragment
SELECT UPPER(descricao) "Descrição", codigo_instrucao_cobranca "Código" FROM KORVA_FIN.Instrucao_Cobranca WHERE korva_fin.pkg_instrucao_cobranca.permissao_usuario(codigo_instrucao_cobranca) = 1
-- @PesquisaInstrucaoLimite fragment
 AND codigo_instrucao_cobranca <= 
-- @PesquisaEspecie fragment
SELECT id_especie_cobranca "Código", descricao "Descrição" FROM KORVA_FIN.ESPECIE_COBRANCA
-- @PesquisaEmpresa fragment
SELECT codigo_empresa "Código", razao_social "Razão Social" FROM korva_fis.empresa ORDER BY codigo_empresa

-- @Q_EmpresaLocal
SELECT E.RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA

-- The titles "Pesquisar e Incluir" gathered.
-- @SomenteIncluidos fragment
 WHERE CHAVE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)
-- Return mode, after a confirmation: the titles already instructed leave the list.
-- @ForaDosInstruidos fragment
AND T.SEQUENCIAL_TITULO_RECEBER NOT IN(SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 5)
