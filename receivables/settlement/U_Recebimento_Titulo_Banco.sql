-- The bank settlement dialog's statements.

-- The write-off type's account and history, and whether the clerk may change them.
-- @Q_TipoBaixa
SELECT cc.numero_conta, t.permite_alterar_conta, t.codigo_historico_bancario, t.permite_alterar_historico
  FROM KORVA_FIN.TIPO_BAIXA t
  LEFT JOIN KORVA_FIN.CONTA_CORRENTE cc ON t.sequencial_conta_corrente = cc.sequencial_conta_corrente
 WHERE t.codigo_tipo_baixa = :tipo_baixa

-- An active account the type may move; with the local-company setting, only the company's
-- or its head companies'.
-- @Q_Conta
SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, C.NOME, B.CODIGO_BANCO, B.NOME NOME_BANCO, A.CODIGO_AGENCIA,
       A.NOME NOME_AGENCIA
  FROM KORVA_FIN.CONTA_CORRENTE C
  LEFT JOIN KORVA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA
  LEFT JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO
 where C.numero_conta = :conta
   and C.Ativa = 'S'
   AND (:SO_LOCAL = 0 OR C.CODIGO_EMPRESA = :EMPRESA
        OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))
   AND korva_fin.pkg_tipo_baixa.permissao_conta_corrente(:tipo_baixa, C.sequencial_conta_corrente) = 1
 ORDER BY C.SEQUENCIAL_CONTA_CORRENTE

-- @Q_Historico
select descricao, codigo_especie_movimento, permite_alterar_especie
  from KORVA_FIN.HISTORICO_BANCARIO where codigo_historico_bancario = :codigo

-- The company's receipt history and the description of its currency.
-- @Q_EmpresaRecebimento
SELECT E.CODIGO_HISTORICO_RECEBIMENTO, I.DESCRICAO
  FROM KORVA_FIS.EMPRESA E
  LEFT JOIN KORVA_FIN.INDICE I ON I.CODIGO_INDICE = E.CODIGO_INDICE
 WHERE E.CODIGO_EMPRESA = :EMPRESA

-- @PesquisaConta fragment
SELECT C.NUMERO_CONTA "Conta", C.NOME "Nome", A.CODIGO_AGENCIA "Agência"
  FROM KORVA_FIN.CONTA_CORRENTE C
  LEFT JOIN KORVA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA
 WHERE C.ATIVA = 'S'
   and c.nome like :WordSearch
   AND korva_fin.pkg_tipo_baixa.permissao_conta_corrente(:TIPO_BAIXA, C.sequencial_conta_corrente) = 1
-- @PesquisaHistorico fragment
SELECT DESCRICAO "Descrição", CODIGO_HISTORICO_BANCARIO "Código"
  FROM KORVA_FIN.Historico_Bancario
 WHERE descricao like :wordsearch
-- @PesquisaEspecie fragment
SELECT CODIGO_ESPECIE_MOVIMENTO "Espécie", TIPO "Tipo"
  FROM KORVA_FIN.Especie_Movimento
 WHERE tipo = 'C'
