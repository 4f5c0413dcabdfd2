-- The payable-title editor TF_Titulo_Pagar_Detalhe: its updated value, its lookups by key
-- and the searches of its code fields (each search's captions are its column aliases).
-- @Q_ValorAtualizado
select /* PRG #4044 */ KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE) )  valor_atualizado
  from korva_fin.titulo_pagar t
where t.sequencial_titulo_pagar = :sequencial_titulo_pagar

-- @PedidoCheque
SELECT /*PRG #4044*/ pedido_cheque FROM KORVA_FIN.TITULO_PAGAR
 WHERE SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo

-- @ValorIndiceHoje
SELECT KORVA_FIN.VALOR_INDICE(:INDICE, :DATA) VALOR FROM DUAL

-- @CotacaoDia
SELECT /*PRG #4044*/ trunc(sysdate) || ' - ' || TO_CHAR(korva_fin.valor_indice(:codigo_indice,TRUNC(SYSDATE)),'FM9990D000') Cotacao_Dia From dual

-- @MoedaNacional
SELECT /*PRG #4044*/ moeda_nacional FROM korva.config_korva

-- @DistribuicaoDoUsuario
SELECT /*PRG #4044*/ ALTERAR_DISTRIBUICAO FROM KORVA_RH.FUNCIONARIO
WHERE USERNAME = USER

-- @EmpresaPermitida
select * from korva.empresas_permitidas where codigo_empresa = :codigo_empresa

-- @LocalCobranca
SELECT /*PRG #4044*/ p.codigo_empresa_local, e.razao_social
  FROM korva_fin.parametro_local_cobranca p,
       korva_fis.empresa e
 WHERE p.codigo_empresa_local = e.codigo_empresa
   AND p.codigo_empresa = :codigo_empresa
   AND upper(p.usuario) = upper(USER)

-- @DescricaoEspecie
SELECT /*PRG #4044*/ E.Descricao
  FROM KORVA_FIN.ESPECIE_TITULO E
 WHERE E.Codigo_Especie = :codigo_especie
   AND EXISTS (SELECT 1 FROM korva_fin.especie_titulo_usuario eu
                WHERE eu.id_especie_titulo = e.sequencial_especie_titulo AND eu.usuario = :usuario)

-- @Fornecedor
SELECT /*PRG #4044*/ codigo_fornecedor, razao_social, cgc, 
       KORVA_MAT.SITUACAO_FORNECEDOR(codigo_fornecedor) situacao, tipo_pessoa, id_entidade 
  FROM korva_mat.fornecedor 
 WHERE codigo_fornecedor = :codigo_fornecedor and situacao = 'A' 

-- @Favorecido
SELECT /*PRG #4044*/ F.ID_ENTIDADE, F.RAZAO_SOCIAL, F.CGC, F.TIPO_PESSOA, CCE.CODIGO_BANCO, CCE.AGENCIA,
       CCE.DIGITO_AGENCIA, CCE.CONTA, CCE.DIGITO_CONTA, B.NOME NOME_BANCO, CCE.TIPO_PESSOA_FAVORECIDO
  FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE CCE, KORVA_MAT.FORNECEDOR F, KORVA_MAT.FORNECEDOR F2, KORVA_FIN.BANCO B
 WHERE F.CODIGO_FORNECEDOR = :CODIGO_FAVORECIDO
   AND CCE.CODIGO_BANCO = B.CODIGO_BANCO AND CCE.ID_ENTIDADE_FAVORECIDO = F.ID_ENTIDADE AND CCE.ID_ENTIDADE =  F2.ID_ENTIDADE AND F2.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR
 ORDER BY CCE.ID_CONTA_CORRENTE_ENTIDADE

-- @Mascara
SELECT DECODE(:TIPO_ENTIDADE, 'J', C.MASCARA_CNPJ, 'F', C.MASCARA_CPF) MASCARA
FROM KORVA.CONFIG_KORVA C

-- @Contrato
 select /*PRG #4044*/ id_contrato                 
 from   korva_fin.contrato      C,                
        korva_fin.tipo_contrato T                 
 where  C.id_tipo_contrato  = T.id_tipo_contrato  
 and    T.tipo              IN ('FO','DP','CG')    
 and    C.id_contrato       = :p_id_contrato      
 and    NVL(C.codigo_fornecedor,:p_fornecedor) = :p_fornecedor       

-- @DescricaoIndice
SELECT Descricao FROM KORVA_FIN.indice WHERE Codigo_indice = :codigo_indice

-- @PesquisaEmpresa
SELECT /*PRG #4044*/ codigo_empresa "Código Empresa", razao_social "Razão Social"
  FROM korva_fis.empresa
 WHERE codigo_empresa IN (SELECT codigo_empresa FROM korva.empresas_permitidas)

-- @PesquisaEspecie
SELECT /*PRG #4044*/ E.descricao "Descrição", E.Codigo_especie "Código"
  FROM KORVA_FIN.ESPECIE_TITULO E
 WHERE EXISTS (SELECT 1 FROM korva_fin.especie_titulo_usuario eu
                WHERE eu.id_especie_titulo = e.sequencial_especie_titulo AND eu.usuario = :usuario)
  ORDER BY descricao

-- @PesquisaFornecedor
SELECT /*PRG #4044*/ F.razao_social "Nome", F.codigo_fornecedor "Código", F.cgc "CNPJ", F.nome_fantasia "Nome Fantasia"
  FROM KORVA_MAT.Fornecedor F, korva_ven.v_entidade e
 WHERE F.situacao = 'A' and F.id_entidade = e.id_entidade

-- @PesquisaBanco
SELECT /*PRG #4044*/ Nome "Banco", Codigo_Banco "Código"
  FROM KORVA_FIN.Banco 
 WHERE nome like :wordsearch 

-- @PesquisaIndice
SELECT /*PRG #4044*/ descricao "Descricao", codigo_indice "Código"
  FROM KORVA_FIN.Indice

-- The supplier's code is written in where the marker stands, as a number.
-- @PesquisaFavorecido fragment
SELECT /*PRG #4044*/ F.CODIGO_FORNECEDOR "Código", F.RAZAO_SOCIAL "Razão Social",
       CCE.CONTA || '-' || CCE.DIGITO_CONTA "Conta", CCE.AGENCIA || '-' || CCE.DIGITO_AGENCIA "Agência", F.CGC "CNPJ"
  FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE CCE, KORVA_MAT.FORNECEDOR F, KORVA_MAT.FORNECEDOR F2
 WHERE F.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO
   AND CCE.ID_ENTIDADE = F2.ID_ENTIDADE
   AND F2.CODIGO_FORNECEDOR = /*FORNECEDOR*/

-- The enrolments of the title's company (its number written in by the program), students by
-- name and year.
-- @PesquisaMatricula fragment
SELECT /*PRG #4044*/ M.Id_Matricula "Matricula", M.ano "Ano", M.id_pessoa_matriculada "Código", P.Nome "Aluno",
       M.Situacao "Situação"
  FROM korva_acad.matricula M, korva_acad.pessoa P, korva_acad.serie S, korva_acad.curso C
 WHERE P.id_pessoa = M.id_pessoa_matriculada
   AND S.id_serie = M.id_serie
   AND C.id_curso = S.id_curso
   AND C.Codigo_Empresa = /*EMPRESA*/
 ORDER BY P.nome,M.ano 

-- @PesquisaContrato fragment
SELECT /*PRG #4044*/ C.codigo_empresa EMPRESA, C.id_contrato "Contrato", F.razao_social FORNECEDOR,
       C.data EMISSAO, C.data_vencimento VENCIMENTO, C.valor VALOR
  FROM korva_fin.contrato C, korva_fin.tipo_contrato T, korva_mat.fornecedor F
 where  C.id_tipo_contrato  = T.id_tipo_contrato    
 and    NVL(C.codigo_fornecedor,T.CODIGO_FORNECEDOR_TIT) = F.codigo_fornecedor   
 and    T.tipo              IN ('FO','DP','CG')
 and    NVL(C.codigo_fornecedor, /*FORNECEDOR*/) = /*FORNECEDOR*/
 order  by id_contrato

-- The cost allocation lines of the title (tab "Distribuição Financeira"); a line whose
-- commitment is not registered is not shown.
-- @Q_Custo_Titulo_Pagar
SELECT /*PRG #4044*/ C.ID_CUSTO_TITULO_PAGAR, C.SEQUENCIAL_TITULO_PAGAR, C.CODIGO_EMPENHO, C.CODIGO_OBJETO_CUSTO,
       C.VALOR, C.ORIGEM, C.OBSERVACAO, C.ID_HISTORICO,
       DECODE(C.CODIGO_OBJETO_CUSTO, NULL, NULL, '(' || TO_CHAR(O.CODIGO_OBJETO_CUSTO) || ') ' || TRIM(O.DESCRICAO)) DESCRICAO_OBJETO_CUSTO,
       '(' || TO_CHAR(E.CODIGO_EMPENHO) || ') ' || TRIM(E.DESCRICAO) DESCRICAO_EMPENHO,
       H.CODIGO_HISTORICO, H.DESCRICAO DESCRICAO_HISTORICO
  FROM KORVA_FIN.CUSTO_TITULO_PAGAR C, KORVA_GER.OBJETO_CUSTO O, KORVA_GER.EMPENHO E, KORVA_FIS.HISTORICO H
 WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR
   AND C.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO(+)
   AND C.CODIGO_EMPENHO = E.CODIGO_EMPENHO
   AND C.ID_HISTORICO = H.ID_HISTORICO(+)
 ORDER BY C.CODIGO_OBJETO_CUSTO

-- @UPD_Custo_Titulo_Pagar.InsertSQL
INSERT INTO KORVA_FIN.CUSTO_TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR,
       ID_CUSTO_TITULO_PAGAR, OBSERVACAO, ID_HISTORICO)
VALUES (:SEQUENCIAL_TITULO_PAGAR, :CODIGO_OBJETO_CUSTO, :CODIGO_EMPENHO, NVL(:VALOR, 0),
       :ID_CUSTO_TITULO_PAGAR, :OBSERVACAO, :ID_HISTORICO)

-- @UPD_Custo_Titulo_Pagar.ModifySQL
UPDATE KORVA_FIN.CUSTO_TITULO_PAGAR
   SET SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO,
       CODIGO_EMPENHO = :CODIGO_EMPENHO, VALOR = NVL(:VALOR, 0), OBSERVACAO = :OBSERVACAO, ID_HISTORICO = :ID_HISTORICO
 WHERE ID_CUSTO_TITULO_PAGAR = :OLD_ID_CUSTO_TITULO_PAGAR

-- @UPD_Custo_Titulo_Pagar.DeleteSQL
DELETE FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE ID_CUSTO_TITULO_PAGAR = :OLD_ID_CUSTO_TITULO_PAGAR

-- @PesquisaTabelaRateio
SELECT /*PRG #4044*/ t.id_tabela_rateio "Tabela", t.descricao "Descrição"
  FROM korva_ger.tabela_rateio t

-- The occurrences registered against the title (tab "Ocorrências"), with their type, the
-- first 250 characters of the note and the logistics occurrence they belong to.
-- @Q_HistoricoOcorrencia
SELECT /*PRG #4044*/ H.*, O.DESCRICAO DESCRICAO_OCORRENCIA, O.CAMPO_MODIFICACAO,
       SUBSTR(H.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR, L.ID_OCORRENCIA_LOGISTICA
  FROM KORVA_FIN.HISTORICO_OCORRENCIA H, KORVA_FIN.OCORRENCIA_PAGAR O, KORVA_FIN.OCORRENCIA_LOGISTICA L
 WHERE H.ID_OCORRENCIA_PAGAR = O.ID_OCORRENCIA_PAGAR
   AND H.ID_HISTORICO_OCORRENCIA = L.ID_HISTORICO_OCORRENCIA(+)
   AND H.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR
 ORDER BY H.DATA_CRIACAO, H.SEQUENCIAL_TITULO_PAGAR

-- The files attached to the title (tab "Anexos"), without their bytes.
-- @Q_TituloPagarAnexos
SELECT /*PRG #4044*/ A.ID_TITULO_PAGAR_ANEXOS, A.SEQUENCIAL_TITULO_PAGAR, A.DESCRICAO, A.NOME_ARQUIVO
  FROM KORVA_FIN.TITULO_PAGAR_ANEXOS A
 WHERE A.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR
 ORDER BY A.ID_TITULO_PAGAR_ANEXOS

-- What is stored of the title when the sales are counted by movement (METODO_C): whether it
-- came from an integration, its approval and how many days its first due date is away.
-- @TituloGravadoMetodoC
SELECT /*PRG #4044*/ sequencial_titulo_pagar,
       (trunc(CAST(:data_vencimento_original AS DATE)) - trunc(sysdate)) dias,
       numero_registro_integracao, data_integracao, situacao_aprovacao
   From korva_fin.titulo_pagar
 Where sequencial_titulo_pagar = :sequencial_titulo_pagar

-- The conversion the title takes part in, as origin or as destination.
-- @ConversaoDoTitulo
SELECT /*PRG #4044*/ SEQUENCIAL_CONVERSAO
  FROM KORVA_FIN.ITEM_CONVERSAO_PAGAR
 WHERE SEQUENCIAL_TITULO_ORIGEM = :SEQUENCIAL_TITULO
    OR SEQUENCIAL_TITULO_DESTINO = :SEQUENCIAL_TITULO

-- The conversions that made the title (it is their destination).
-- @Q_Conversao
SELECT /*PRG #4044*/ I.SEQUENCIAL_CONVERSAO
  FROM KORVA_FIN.ITEM_CONVERSAO_PAGAR I
 WHERE I.SEQUENCIAL_TITULO_DESTINO = :SEQUENCIAL_TITULO

-- The origin titles of a conversion, one row per item with the part of it converted; only
-- titles of the conversion's company.
-- @Q_ConversaoOrigem
SELECT /*PRG #4044*/ T.SEQUENCIAL_TITULO_PAGAR AS CHAVE, F.RAZAO_SOCIAL AS FORNECEDOR, T.DATA_EMISSAO AS EMISSAO,
       T.DATA_VENCIMENTO AS VENCIMENTO, I.VALOR AS VALOR, T.CODIGO_EMPRESA_LOCAL AS EMPRESA_LOCAL, T.CODIGO_EMPRESA AS EMPRESA,
       T.NUMERO_TITULO AS NUMERO_TITULO, C.SEQUENCIAL_CONVERSAO AS CONVERSAO, C.DATA AS DATA_CONVERSAO, E.CODIGO_ESPECIE AS ESP
  FROM KORVA_FIN.CONVERSAO_TITULO_PAGAR C, KORVA_FIN.ITEM_CONVERSAO_PAGAR I, KORVA_FIN.TITULO_PAGAR T,
       KORVA_MAT.FORNECEDOR F, KORVA_FIN.ESPECIE_TITULO E
 WHERE C.SEQUENCIAL_CONVERSAO = :SEQUENCIAL_CONVERSAO
   AND I.SEQUENCIAL_CONVERSAO = C.SEQUENCIAL_CONVERSAO
   AND T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_ORIGEM
   AND T.CODIGO_EMPRESA = C.CODIGO_EMPRESA
   AND F.CODIGO_FORNECEDOR(+) = T.CODIGO_FORNECEDOR
   AND E.SEQUENCIAL_ESPECIE_TITULO(+) = T.SEQUENCIAL_ESPECIE_TITULO
 ORDER BY T.SEQUENCIAL_TITULO_PAGAR

-- The destination titles of a conversion, once each, with their own value.
-- @Q_ConversaoDestino
SELECT /*PRG #4044*/ T.SEQUENCIAL_TITULO_PAGAR AS CHAVE, F.RAZAO_SOCIAL AS FORNECEDOR, T.DATA_EMISSAO AS EMISSAO,
       T.DATA_VENCIMENTO AS VENCIMENTO, T.VALOR AS VALOR, T.CODIGO_EMPRESA_LOCAL AS EMPRESA_LOCAL, T.CODIGO_EMPRESA AS EMPRESA,
       T.NUMERO_TITULO AS NUMERO_TITULO, C.SEQUENCIAL_CONVERSAO AS CONVERSAO, C.DATA AS DATA_CONVERSAO, E.CODIGO_ESPECIE AS ESP
  FROM KORVA_FIN.CONVERSAO_TITULO_PAGAR C, KORVA_FIN.ITEM_CONVERSAO_PAGAR I, KORVA_FIN.TITULO_PAGAR T,
       KORVA_MAT.FORNECEDOR F, KORVA_FIN.ESPECIE_TITULO E
 WHERE C.SEQUENCIAL_CONVERSAO = :SEQUENCIAL_CONVERSAO
   AND I.SEQUENCIAL_CONVERSAO = C.SEQUENCIAL_CONVERSAO
   AND T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_DESTINO
   AND T.CODIGO_EMPRESA = C.CODIGO_EMPRESA
   AND F.CODIGO_FORNECEDOR(+) = T.CODIGO_FORNECEDOR
   AND E.SEQUENCIAL_ESPECIE_TITULO(+) = T.SEQUENCIAL_ESPECIE_TITULO
 GROUP BY T.SEQUENCIAL_TITULO_PAGAR, F.RAZAO_SOCIAL, T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.VALOR,
          T.CODIGO_EMPRESA_LOCAL, T.CODIGO_EMPRESA, T.NUMERO_TITULO, C.SEQUENCIAL_CONVERSAO, C.DATA, E.CODIGO_ESPECIE
 ORDER BY T.SEQUENCIAL_TITULO_PAGAR

-- The term the company asks between emission and due date, and the title's.
-- @PrazoMinimo
select /*PRG #4044*/ dias_vencimento_futuro_pagar,
       dias_minimo_vencimento,
       (trunc(CAST(:data_vencimento AS DATE)) - trunc(CAST(:data_emissao AS DATE))) dias
 from korva_fin.parametros
 where codigo_empresa = :empresa

-- The shortest term the commitments of the title's allocation ask (-1 when none asks one).
-- @PrazoMinimoEmpenho
select /*PRG #4044*/ nvl(min(e.dias_minimo_vencimento),-1) dias_minimo_vencimento
  from korva_fin.custo_titulo_pagar c, korva_fin.parametros_empenho e, korva_fin.parametros p, korva_fin.titulo_pagar t
 where t.sequencial_titulo_pagar = :sequencial
   and t.sequencial_titulo_pagar = c.sequencial_titulo_pagar
   and p.codigo_empresa = t.codigo_empresa
   and p.id_parametro = e.id_parametro
   and c.codigo_empenho = e.codigo_empenho
