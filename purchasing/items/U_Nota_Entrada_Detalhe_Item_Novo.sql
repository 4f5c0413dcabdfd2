-- The item form's statements: the material's units, the category's switches, the complement
-- chain of the unit cost, the material's data, warehouse and rules' inputs.
-- The units the material can be bought in.
-- @Q_Unidade
SELECT /*PRG #1757*/ U.UNIDADE CODIGO_UNIDADE_MEDIDA, U.DESCRICAO
  FROM KORVA_MAT.UNIDADE_MEDIDA U, KORVA_MAT.CONVERSAO_UNIDADE C
 WHERE U.UNIDADE = C.UNIDADE_MEDIDA_CONVERSAO
   AND C.CODIGO_MATERIAL = :material
 ORDER BY U.UNIDADE

-- The invoice category's switches, read on show.
-- @Q_Categoria
select /*PRG #1757*/ c.controle_patrimonial, c.operacao_controle_patrimonial, c.solicitar_boletim_ocorrencia,
       c.nota_complemento, c.importacao, c.NOTA_TRANSFERENCIA_ICMS, NVL(c.POSSUI_REGIME_ESPECIAL,0) POSSUI_REGIME_ESPECIAL,
       c.utiliza_quantidade_caixa, nvl(c.objeto_custo_item_nota_entrada,0) objeto_custo_item_nota_entrada
  from korva_mat.categoria_nota_entrada c
 where c.numero_categoria = :sequencial_categoria_entrada

-- The invoices that complement the given one: same supplier (or client of a return) and the
-- given invoice's number and series as their complement.
-- @Q_NF_Complementar
SELECT /*PRG #1757*/ C.SEQUENCIAL_NOTA_ENTRADA, C.CODIGO_EMPRESA, C.NOTA_ENTRADA, C.SERIE, C.CODIGO_FORNECEDOR,
       C.CODIGO_CLIENTE, DECODE(NVL(T.DEVOLUCAO,0), 0, C.CODIGO_FORNECEDOR, C.CODIGO_CLIENTE) COD_CLI_FOR,
       NVL(T.DEVOLUCAO,0) DEVOLUCAO
  FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_MAT.NOTA_ENTRADA C, KORVA_MAT.CATEGORIA_NOTA_ENTRADA T
 WHERE N.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada
   AND N.CODIGO_EMPRESA = :empresa
   AND C.CODIGO_EMPRESA = N.CODIGO_EMPRESA
   AND C.NOTA_COMPLEMENTO = N.NOTA_ENTRADA
   AND C.SERIE_COMPLEMENTO = N.SERIE
   AND T.NUMERO_CATEGORIA = C.SEQUENCIAL_CATEGORIA_ENTRADA
   AND DECODE(NVL(:devolucao,0), 0, C.CODIGO_FORNECEDOR, C.CODIGO_CLIENTE) = :cli_for
 ORDER BY C.SEQUENCIAL_NOTA_ENTRADA

-- The invoice the given one complements.
-- @Q_NF_Origem
SELECT /*PRG #1757*/ O.SEQUENCIAL_NOTA_ENTRADA, O.CODIGO_EMPRESA, O.NOTA_ENTRADA, O.SERIE, O.CODIGO_FORNECEDOR,
       O.CODIGO_CLIENTE, DECODE(NVL(T.DEVOLUCAO,0), 0, O.CODIGO_FORNECEDOR, O.CODIGO_CLIENTE) COD_CLI_FOR,
       NVL(T.DEVOLUCAO,0) DEVOLUCAO
  FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_MAT.NOTA_ENTRADA O, KORVA_MAT.CATEGORIA_NOTA_ENTRADA T
 WHERE N.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada
   AND N.CODIGO_EMPRESA = :empresa
   AND O.CODIGO_EMPRESA = N.CODIGO_EMPRESA
   AND O.NOTA_ENTRADA = N.NOTA_COMPLEMENTO
   AND O.SERIE = N.SERIE_COMPLEMENTO
   AND T.NUMERO_CATEGORIA = O.SEQUENCIAL_CATEGORIA_ENTRADA
   AND DECODE(NVL(:devolucao,0), 0, O.CODIGO_FORNECEDOR, O.CODIGO_CLIENTE) = :cli_for
 ORDER BY O.SEQUENCIAL_NOTA_ENTRADA

-- An invoice's item rows of one material, with the invoice's totals.
-- @Q_NF_Item
SELECT /*PRG #1757*/ N.CODIGO_INDICE, N.DATA_EMISSAO, N.CODIGO_EMPRESA, N.TOTAL_PRODUTOS TOTAL_PRODUTOS_NOTA,
       N.DESCONTOS DESCONTOS_NOTA, N.DESPESAS_ACESSORIAS DESPESAS_ACESSORIAS_NOTA, N.FRETE FRETE_NOTA,
       I.SEQUENCIAL_ITEM_ENTRADA, I.QUANTIDADE_UND, I.VALOR_MERCADORIA, I.VALOR_IPI, I.VALOR_FRETE, I.IPI, I.ICMS,
       I.REDUCAO_ICMS, I.CREDITA_IPI, I.CREDITA_ICMS, I.CREDITA_PIS, I.CREDITA_COFINS, I.CREDITA_ICMS_ST,
       I.VALOR_PIS_NFE, I.VALOR_COFINS_NFE, I.VALOR_ICMS_ST, I.VALOR_ICMS_ST_RETIDO, I.VALOR_DIFERENCIAL_ALIQUOTA
  FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_MAT.ITEM_ENTRADA I
 WHERE N.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada
   AND I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA
   AND I.CODIGO_MATERIAL = :codigo_material
 ORDER BY I.SEQUENCIAL_ITEM_ENTRADA

-- A blank choice, then the formats of an ICMS ST without credit.
-- @Q_FormatoICMSSTRetido
SELECT /*PRG #1757*/ CAST(NULL AS NUMBER) CODIGO, CAST(NULL AS VARCHAR2(100)) DESCRICAO FROM DUAL
UNION ALL
SELECT CODIGO, DESCRICAO FROM KORVA_FIS.VW_FORMATO_ICMS_ST_RETIDO

-- The category's return flag (the unit cost's counterpart is the client of a return).
-- @Q_Devolucao
Select /*PRG #1757*/ nvl(Devolucao,0) Devolucao From Korva_Mat.Categoria_Nota_Entrada Where Numero_Categoria = :Sequencial_Categoria_Entrada

-- The material's situation ('B' blocked); no row for a code that does not exist.
-- @Q_SituacaoMaterial
SELECT /*PRG #1757*/ M.SITUACAO FROM KORVA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL

-- Whether the code typed is a material.
-- @Q_ExisteMaterial
SELECT 1 FROM KORVA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :P_CODIGO_MATERIAL

-- The material's name, unit, NCM and fiscal classification.
-- @Q_DadosMaterial
SELECT /*PRG #1757*/ M.NOME, M.CODIGO_UNIDADE_MEDIDA, M.DESTACA_IPI_BASE_CALCULO_ICMS, M.ID_CLASSIFICACAO_FISCAL,
       KORVA.SO_NUMERO(CF.CODIGO_NCM) NCM, CF.CODIGO_NCM
  FROM KORVA_MAT.MATERIAL M
  LEFT JOIN KORVA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = M.ID_CLASSIFICACAO_FISCAL
 WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL

-- The purchase unit of the material on the invoice.
-- @Q_UnidadeCompra
SELECT /*PRG #1757*/ KORVA_MAT.F_UNIDADE_COMPRA(:SEQUENCIAL_NOTA_ENTRADA, :CODIGO_MATERIAL) UNIDADE FROM DUAL

-- How many stock units one purchase unit holds.
-- @Q_FatorConversao
SELECT /*PRG #1757*/ KORVA_MAT.F_FATOR_CONVERSAO_COMPRA(:CODIGO_MATERIAL, :UNIDADE) FATOR FROM DUAL

-- The material's default warehouse when it belongs to the header's company.
-- @Q_AlmoxarifadoMaterial
SELECT /*PRG #1757*/ nvl(M.CODIGO_ALMOXARIFADO,-1) CODIGO_ALMOXARIFADO
  FROM KORVA_MAT.MATERIAL M, korva_mat.v_almoxarifado A
 WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL
   AND A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO
   AND A.Codigo_Empresa = :codigo_empresa

-- Else the first active warehouse of the material in the company, else its own.
-- @Q_AlmoxarifadoEstoque
SELECT /*PRG #1757*/ nvl((SELECT min(e.codigo_almoxarifado)
                            FROM korva_mat.estoque e, korva_mat.v_almoxarifado a
                           WHERE e.ativo = '1'
                             AND e.codigo_almoxarifado = a.codigo_almoxarifado
                             AND e.Codigo_Material = m.Codigo_Material
                             AND nvl(a.codigo_empresa,:codigo_empresa) = :codigo_empresa), m.Codigo_Almoxarifado) CODIGO_ALMOXARIFADO
  FROM KORVA_MAT.MATERIAL M
 WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL

-- The automatic cost discount of the header's company (none for a product under PIS/COFINS substitution).
-- @Q_DescontoCusto
select /*PRG #1757*/ nvl(p.substituicao_pis_cofins,0) substituicao_pis_cofins, c.desconto_automatico_custo,
       c.percentual_desconto_custo
  from korva_mat.material m
  left join korva_mat.produto p on p.sequencial_produto = m.sequencial_produto
  join korva_mat.parametro_materiais c on c.codigo_empresa = :codigo_empresa
 where m.codigo_material = :codigo_material

-- The material's batches, kind and direct application.
-- @Q_LoteAplicacao
SELECT /*PRG #1757*/ M.UTILIZA_LOTE_VALIDADE, M.TIPO_MATERIAL, nvl(M.APLICACAO_DIRETA,0) APLICACAO_DIRETA
  FROM KORVA_MAT.MATERIAL M
 WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL

-- The invoice's entity: the supplier's, or the client's when there is no supplier.
-- @Q_EntidadeNota
SELECT /*PRG #1757*/ E.ID_ENTIDADE
  FROM KORVA_VEN.ENTIDADE E
  LEFT JOIN KORVA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = E.ID_ENTIDADE
  LEFT JOIN KORVA_VEN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE
 WHERE (NVL(CAST(:codigo_fornecedor AS NUMBER),0) <> 0 AND F.CODIGO_FORNECEDOR = :codigo_fornecedor)
    OR (NVL(CAST(:codigo_fornecedor AS NUMBER),0) = 0 AND C.CODIGO_CLIENTE = :codigo_cliente)

-- A supplier's own code of a material.
-- @Q_MaterialFornecedor
SELECT /*PRG #1757*/ M.NOME, M.CODIGO_MATERIAL
  FROM KORVA_MAT.MATERIAL M, KORVA_MAT.MATERIAL_FORNECEDOR MF
 WHERE MF.CODIGO_MATERIAL = M.CODIGO_MATERIAL
   AND MF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR
   AND MF.CODIGO_MATERIAL_FORNECEDOR = :CODIGO_MATERIAL_FORNECEDOR

-- The material's default warehouse (supplier's-code path).
-- @Q_AlmoxarifadoPadrao
SELECT /*PRG #1757*/ Codigo_Almoxarifado FROM KORVA_MAT.Material WHERE Codigo_Material = :CODIGO_MATERIAL

-- The unit's description.
-- @Q_DescricaoUnidade
SELECT /*PRG #1757*/ DESCRICAO FROM KORVA_MAT.UNIDADE_MEDIDA WHERE UNIDADE = :UNIDADE

-- The stored number of CIAP instalments of the item (0 for an item not stored yet).
-- @Q_NumeroParcelaCiap
select /*PRG #1757*/ numero_parcela_ciap_bem from korva_mat.item_entrada where sequencial_item_entrada = :item_entrada

-- The presumed PIS/COFINS credit of the material's product, else of the material.
-- @Q_CreditoPresumido
SELECT /*PRG #1757*/ NVL(cp.credito_presumido_pis_cofins,cm.credito_presumido_pis_cofins) credito_presumido
  FROM korva_mat.material m
  LEFT JOIN korva_mat.produto p ON p.sequencial_produto = m.sequencial_produto
  LEFT JOIN korva_fis.classificacao_fiscal cp ON cp.id_classificacao_fiscal = p.id_classificacao_fiscal
  LEFT JOIN korva_fis.classificacao_fiscal cm ON cm.id_classificacao_fiscal = m.id_classificacao_fiscal
 WHERE m.codigo_material = :codigo_material

-- The rate a nature of operation gives a tax type (no company: every company).
-- @Q_AliquotaObservacaoImposto
SELECT /*PRG #1757*/ obs.Aliquota
  FROM korva_mat.observacao_imposto obs
 WHERE obs.sequencial_natureza_operacao = :natureza_operacao
   AND obs.codigo_tipo_imposto = :codigo_tipo_imposto
   AND nvl(obs.codigo_empresa, :codigo_empresa) = :codigo_empresa
 ORDER BY obs.id_observacao_imposto

-- The material search (result column 2, "Código"); with the supplier's codes, the column
-- "Código Fornecedor" after it. The supplier is bound by the code.
-- @PesquisaMaterial fragment
SELECT /*PRG #1757*/ M.NOME "Nome", M.CODIGO_MATERIAL "Código", P.SEQUENCIAL_PRODUTO "Código Produto",
       DECODE(M.SITUACAO, 'D', 'Desbloqueado', 'B', 'Bloqueado') "Situação"
  FROM KORVA_MAT.MATERIAL M
  LEFT JOIN KORVA_MAT.PRODUTO P ON P.SEQUENCIAL_PRODUTO = M.SEQUENCIAL_PRODUTO

-- The warehouses of the header's company where the material is active (result column 2).
-- @PesquisaAlmoxarifado fragment
SELECT /*PRG #1757*/ A.nome "Nome", A.Codigo_Almoxarifado "Código"
  FROM KORVA_MAT.v_Almoxarifado A, korva_mat.estoque E
 WHERE A.Codigo_Almoxarifado = E.Codigo_Almoxarifado
   AND E.ativo = 1

-- The IVA parameters of a material, all five set.
-- @Q_ParametroIVA
SELECT /*PRG #1757*/ M.IVA_CODIGO_CFOP, M.IVA_RUBRO, M.IVA_INCISO, M.IVA_CAIXA, M.IVA_ALIQUOTA
  FROM KORVA_MAT.MATERIAL M
 WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL
   AND M.IVA_CODIGO_CFOP IS NOT NULL
   AND M.IVA_RUBRO IS NOT NULL
   AND M.IVA_INCISO IS NOT NULL
   AND M.IVA_CAIXA IS NOT NULL
   AND M.IVA_ALIQUOTA IS NOT NULL

-- @Q_DescricaoSituacao
SELECT /*PRG #1757*/ DESCRICAO FROM KORVA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO_SITUACAO_TRIBUTARIA

-- 0 for an import or complement invoice (whose ICMS base is typed), 1 otherwise.
-- @Q_BuscaBaseICMS
SELECT /*PRG #1757*/ CASE WHEN NVL(C.IMPORTACAO,0) = 1 OR NVL(C.NOTA_COMPLEMENTO,0) = 1 THEN 0 ELSE 1 END CALCULA
  FROM KORVA_MAT.NOTA_ENTRADA N
  JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.NUMERO_CATEGORIA = N.SEQUENCIAL_CATEGORIA_ENTRADA
 WHERE N.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada

-- The supplier's injunction taking the ICMS out of the PIS/COFINS bases.
-- @Q_LiminarFornecedor
SELECT /*PRG #1757*/ NVL(F.LIMINAR_EXCLUIR_ICMS_BASE_PIS,0) LIMINAR
  FROM KORVA_MAT.FORNECEDOR F
 WHERE F.CODIGO_FORNECEDOR = :fornecedor

-- The company's PIS/COFINS base deductions.
-- @Q_DeducaoEmpresa
SELECT /*PRG #1757*/ NVL(E.DEDUZ_ICMS_PIS,0) DEDUZ_ICMS_BASE_PIS, NVL(E.DEDUZ_ICMS_COFINS,0) DEDUZ_ICMS_BASE_COFINS,
       NVL(E.DEDUZ_FECP_BASE_PIS,0) DEDUZ_FECP_BASE_PIS, NVL(E.DEDUZ_FECP_BASE_COFINS,0) DEDUZ_FECP_BASE_COFINS
  FROM KORVA_FIS.EMPRESA E
 WHERE E.CODIGO_EMPRESA = :empresa

-- The searches: the entry natures (the invoice's states add their kind), the ICMS and the
-- entry IPI situations.
-- @PesquisaCFOP
SELECT /*PRG #1757*/ N.DESCRICAO "Descrição", N.CODIGO_NATUREZA_OPERACAO "Código"
  FROM KORVA_MAT.NATUREZA_OPERACAO N
 WHERE N.OPERACAO = 'E'

-- @PesquisaSituacaoICMS
SELECT /*PRG #1757*/ S.DESCRICAO "Descrição", S.CODIGO_SITUACAO_TRIBUTARIA "Código"
  FROM KORVA_FIS.SITUACAO_TRIBUTARIA S
 ORDER BY S.DESCRICAO

-- @PesquisaSituacaoIPI
SELECT /*PRG #1757*/ S.DESCRICAO "Descrição", S.CODIGO_SITUACAO_IPI "Código"
  FROM KORVA_FIS.SITUACAO_TRIBUTARIA_IPI S
 WHERE S.OPERACAO = 'E'
 ORDER BY S.DESCRICAO

-- The CFOP's kind and name.
-- @Q_NaturezaOperacaoTipo
SELECT /*PRG #1757*/ N.TIPO_NATUREZA, N.DESCRICAO FROM KORVA_MAT.NATUREZA_OPERACAO N WHERE N.CODIGO_NATUREZA_OPERACAO = :CODIGO

-- The PIS/COFINS credit base and type a CFOP proposes: the smallest of each it allows; a row
-- only when it allows one of them.
-- @Q_BaseCreditoCFOP
SELECT /*PRG# 6775*/ X.CODIGO_BASE_CREDITO, B.DESCRICAO DESCRICAO_BASE_CREDITO, X.CODIGO_TIPO_CREDITO,
       T.DESCRICAO DESCRICAO_TIPO_CREDITO
  FROM (SELECT (SELECT MIN(BC.CODIGO_BASE_CREDITO) FROM KORVA_FIS.BASE_CREDITO_CFOP BC
                 WHERE BC.CODIGO_NATUREZA_OPERACAO = :cfop) CODIGO_BASE_CREDITO,
               (SELECT MIN(TC.CODIGO_TIPO_CREDITO) FROM KORVA_FIS.TIPO_CREDITO_CFOP TC
                 WHERE TC.CODIGO_NATUREZA_OPERACAO = :cfop) CODIGO_TIPO_CREDITO
          FROM DUAL) X
  LEFT JOIN KORVA_FIS.BASE_CREDITO_PIS_COFINS B ON B.CODIGO_CREDITO = X.CODIGO_BASE_CREDITO
  LEFT JOIN KORVA_FIS.TIPO_CREDITO_PIS_COFINS T ON T.CODIGO_CREDITO = X.CODIGO_TIPO_CREDITO
 WHERE X.CODIGO_BASE_CREDITO IS NOT NULL OR X.CODIGO_TIPO_CREDITO IS NOT NULL

-- The PIS/COFINS page's searches: the credit bases and types the item's CFOP allows, and the
-- entry situations (two-digit codes, as the item keeps them).
-- @PesquisaBaseCredito
SELECT /*PRG #1757*/ B.CODIGO_CREDITO "Código", B.DESCRICAO "Descrição"
  FROM KORVA_FIS.BASE_CREDITO_PIS_COFINS B
  JOIN KORVA_FIS.BASE_CREDITO_CFOP C ON B.CODIGO_CREDITO = C.CODIGO_BASE_CREDITO
 WHERE C.CODIGO_NATUREZA_OPERACAO = :cfop
 ORDER BY B.CODIGO_CREDITO

-- @PesquisaTipoCredito
SELECT /*PRG #1757*/ T.CODIGO_CREDITO "Código", T.DESCRICAO "Descrição"
  FROM KORVA_FIS.TIPO_CREDITO_PIS_COFINS T
  JOIN KORVA_FIS.TIPO_CREDITO_CFOP C ON T.CODIGO_CREDITO = C.CODIGO_TIPO_CREDITO
 WHERE C.CODIGO_NATUREZA_OPERACAO = :cfop
 ORDER BY T.CODIGO_CREDITO

-- @PesquisaSituacaoPisCofins
SELECT /*PRG #4489*/ LPAD(CAST(S.CODIGO_SITUACAO_PIS_COFINS AS VARCHAR2(3)), 2, '0') "Código", S.DESCRICAO "Descrição"
  FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S
 WHERE S.OPERACAO = 'E'
 ORDER BY S.CODIGO_SITUACAO_PIS_COFINS

-- An entry PIS/COFINS situation's description.
-- @Q_DescricaoSituacaoPisCofins
SELECT /*PRG #1757*/ S.DESCRICAO
  FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S
 WHERE S.CODIGO_SITUACAO_PIS_COFINS = :codigo
   AND S.OPERACAO = 'E'

-- What a PIS/COFINS situation brings to the item: its stock-cost credit, its deductions from
-- the bases and its rates by the company's incidence (non-cumulative when 1 or not set).
-- @Q_SituacaoPisCofinsEmpresa
SELECT /*PRG #1757*/ NVL(S.CODIGO_TIPO_TRIBUTACAO,0) CODIGO_TIPO_TRIBUTACAO, NVL(S.INCIDE_CUSTO_MEDIO,0) INCIDE_CUSTO_MEDIO,
       CASE WHEN NVL(E.INCIDENCIA_TRIB_PIS_COFINS,1) = 1 THEN S.ALIQ_PIS_NAO_CUMULATIVO ELSE S.ALIQ_PIS_CUMULATIVO END ALIQ_PIS_DEFAULT,
       CASE WHEN NVL(E.INCIDENCIA_TRIB_PIS_COFINS,1) = 1 THEN S.ALIQ_COFINS_NAO_CUMULATIVO ELSE S.ALIQ_COFINS_CUMULATIVO END ALIQ_COFINS_DEFAULT,
       NVL(S.POSSUI_EXCECAO_BASE_PIS_COFINS,0) POSSUI_EXCECAO_BASE_PIS_COFINS,
       NVL(S.DEDUZ_ICMS_BASE_PIS,0) DEDUZ_ICMS_BASE_PIS, NVL(S.DEDUZ_ICMS_BASE_COFINS,0) DEDUZ_ICMS_BASE_COFINS,
       NVL(S.DEDUZ_FECP_BASE_PIS,0) DEDUZ_FECP_BASE_PIS, NVL(S.DEDUZ_FECP_BASE_COFINS,0) DEDUZ_FECP_BASE_COFINS
  FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S, KORVA_FIS.EMPRESA E
 WHERE S.CODIGO_SITUACAO_PIS_COFINS = :codigo
   AND E.CODIGO_EMPRESA = :empresa

-- The item's cost distribution rows (by invoice, material and warehouse), and their removal
-- when the item stops being a direct application.
-- @Q_DistribuicaoItem
SELECT /*PRG #1757*/ COUNT(*) QTDE
  FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O
 WHERE O.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota
   AND O.CODIGO_MATERIAL = :codigo_material
   AND O.CODIGO_ALMOXARIFADO = :codigo_almoxarifado

-- @Del_DistribuicaoItem
DELETE /*PRG #1757*/ FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA
 WHERE SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota
   AND CODIGO_MATERIAL = :codigo_material
   AND CODIGO_ALMOXARIFADO = :codigo_almoxarifado
