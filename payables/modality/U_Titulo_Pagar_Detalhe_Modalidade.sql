-- The payment-modality window TF_Titulo_Pagar_Detalhe_Modalidade: the paying company, the
-- database lists of the banks that keep their payment forms there, and the bank register.
-- @Q_EmpresaLocal
SELECT /*PRG #6018 */ e.cgc, e.razao_social, e.tipo_pessoa
  FROM korva_fis.empresa e
 WHERE e.codigo_empresa = :codigo_empresa

-- @Q_ModalidadePagFor
SELECT /*PRG #6018 */ d.modalidade_pagamento, d.descricao_modalidade, d.codigo_banco, d.tipo, d.eviar_observacao
  FROM korva_fin.v_descricao_modalidade_pagto d
 WHERE d.codigo_banco = :codigo_banco
 ORDER BY d.descricao_modalidade

-- @Q_FinalidadeDocPagto
SELECT /*PRG #6018 */ finalidade_doc, descricao_finalidade_doc, codigo_banco
  FROM korva_fin.v_finalidade_doc_pagto
 WHERE codigo_banco = :codigo_banco

-- @Q_CompTipoServicoPagto
SELECT /*PRG #6018 */ comp_tipo_servico, descricao_comp_tipo_servico, codigo_banco
  FROM korva_fin.v_comp_tipo_servico_pagto
 WHERE codigo_banco = :codigo_banco

-- @Q_FinalidadeTedPagto
SELECT /*PRG #6018 */ finalidade_ted, descricao_finalidade_ted, codigo_banco
  FROM korva_fin.v_finalidade_ted_pagto
 WHERE codigo_banco = :codigo_banco

-- The paying bank typed in the header: its name and remittance layout, when the register
-- sends its payments electronically.
-- @BancoModalidade
SELECT /*PRG #6018 */ nome, leiaute_pagfor FROM korva_fin.banco
 WHERE codigo_banco = :codigo_banco AND remessa_pagamento_eletronico IS NOT NULL

-- The supplier's registered account, for a new line's empty account columns.
-- @ContaFornecedor
SELECT /*PRG #6018 */ codigo_banco, conta_corrente, digito_conta_corrente, codigo_agencia, digito_agencia
  FROM korva_mat.fornecedor
 WHERE codigo_fornecedor = :codigo_fornecedor

-- @PesquisaBanco
SELECT /*PRG #6018 */ codigo_banco "Código", nome "Nome" FROM korva_fin.banco ORDER BY codigo_banco

-- One row of the boleto field grid: the field's caption, its value and the line's column it
-- goes into, each put in for its placeholder; the grid's statement joins one per field.
-- @SQL_Boleto
SELECT /*PRG #6018 */ '/*DESCRICAO_CAMPO*/' DESCRICAO_CAMPO,
        '/*VALOR_CAMPO*/' VALOR_CAMPO,
        '/*NOME_CAMPO*/' NOME_CAMPO
  FROM DUAL

-- The fields of a barcode type's layout of one kind (0 barcode, 1 typed line), each
-- caption and column once, in the layout's order.
-- @CamposBoleto
SELECT /*PRG #6018 */ C.DESCRICAO, C.NOME_CAMPO
  FROM KORVA_FIN.V_CONFIG_BOLETO C
 WHERE NVL(C.ID_TIPO_CODBAR, 0) = :ID_TIPO_CODBAR
   AND C.TIPO = :TIPO
 GROUP BY C.DESCRICAO, C.NOME_CAMPO
 ORDER BY MIN(C.ORDEM), C.NOME_CAMPO

-- A barcode type's layout of one kind, as the cut applies it.
-- @LeiauteBoleto
SELECT /*PRG #6018 */ C.NOME_CAMPO, C.POSICAO, C.TAMANHO
  FROM KORVA_FIN.V_CONFIG_BOLETO C
 WHERE C.ID_TIPO_CODBAR = :ID_TIPO_CODBAR
   AND C.TIPO = :TIPO
 ORDER BY C.ORDEM, C.SEQUENCIAL_CONFIG_BOLETO

-- The description of the line's barcode type, when it is one of the supplier bank's.
-- @DescricaoTipoCodBar
SELECT /*PRG #6018 */ DESCRICAO FROM KORVA_FIN.TIPO_CODBAR
 WHERE ID_TIPO_CODBAR = :ID_TIPO_CODBAR
   AND CODIGO_BANCO = :CODIGO_BANCO

-- The supplier bank's barcode types, by description.
-- @PesquisaTipoCodBar
SELECT /*PRG #6018 */ descricao "Descrição", id_tipo_codbar "Código"
  FROM Korva_Fin.tipo_codbar
 WHERE Codigo_Banco = :CODIGO_BANCO
   AND descricao    like :wordsearch

-- The barcode reader's port settings of the company and workstation.
-- @Q_ParametroPerifericos
SELECT /*PRG #6018 */ * FROM korva_pcp.parametro_balanca
 WHERE codigo_empresa = :codigo_empresa
   AND estacao        = :estacao
