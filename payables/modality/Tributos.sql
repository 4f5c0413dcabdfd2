-- The GPS payment codes of the Unibanco tribute page, by the document type that identifies
-- the taxpayer (1 DEBCAD, 2 reference, 3 CNPJ, 6 CEI, 7 NIT/PIS/PASEP, 8 NB, 9 collection title).
-- @SQL_TipoDocUnb
SELECT /*PRG #6018 */ 1201 "Código", 'Contribuinte Individual - Débito Previdenciário - DEBCAD' "Descrição", '1' "Tipo documento" FROM DUAL
UNION ALL
SELECT 3204 "Código", 'Parcelamento de Débito - DEBCAD' "Descrição", '1' "Tipo documento" FROM DUAL
UNION ALL
SELECT 4006 "Código", 'Pagamento de Débito DEBCAD (Preenchimento exclusivo pelo INSS)' "Descrição", '1' "Tipo documento" FROM DUAL
UNION ALL
SELECT 6440 "Código", 'Parcelamento de Dívida Ativa - DEBCAD' "Descrição", '1' "Tipo documento" FROM DUAL
UNION ALL
SELECT 6009 "Código", 'Pagamento de Dívida Ativa Débito - Referência (Preenchimento exclusivo pelo INSS)' "Descrição", '2' "Tipo documento" FROM DUAL
UNION ALL
SELECT 6106 "Código", 'Pagamento de Dívida Ativa Parcelamento - Referência (Preenchimento exclusivo pelo INSS)' "Descrição", '2' "Tipo documento" FROM DUAL
UNION ALL
SELECT 6203 "Código", 'Pagamento de Dívida Ativa Acordo Judicial - Referência (Preenchimento exclusivo pelo INSS)' "Descrição", '2' "Tipo documento" FROM DUAL
UNION ALL
SELECT 6300 "Código", 'Pagamento de Dívida Ativa Débito Administrativo - Referência (Preenchimento exclusivo pelo INSS)' "Descrição", '2' "Tipo documento" FROM DUAL
UNION ALL
SELECT 8001 "Código", 'Pagamento de Parcelamento Administrativo - Referência' "Descrição", '2' "Tipo documento" FROM DUAL
UNION ALL
SELECT 8109 "Código", 'Pagamento de Parcelamento Administrativo Simplificado - Referência' "Descrição", '2' "Tipo documento" FROM DUAL
UNION ALL
SELECT 8133 "Código", 'Pagamento de Parcelamento de Órgão Público - Referência' "Descrição", '2' "Tipo documento" FROM DUAL
UNION ALL
SELECT 8141 "Código", 'Pagamento de Parcelamento de Clube de Futebol - Referência' "Descrição", '2' "Tipo documento" FROM DUAL
UNION ALL
SELECT 8150 "Código", 'Pagamento de Parcelamento de Empresa em Recuperação - Referência' "Descrição", '2' "Tipo documento" FROM DUAL
UNION ALL
SELECT 8168 "Código", 'Pagamento de Parcelamento Especial - Referência' "Descrição", '2' "Tipo documento" FROM DUAL
UNION ALL
SELECT 8176 "Código", 'Pagamento de Reparcelamento Administrativo - Referência' "Descrição", '2' "Tipo documento" FROM DUAL
UNION ALL
SELECT 8206 "Código", 'Pagamento de Parcelamento de Contribuição Retida - Referência' "Descrição", '2' "Tipo documento" FROM DUAL
UNION ALL
SELECT 8257 "Código", 'Pagamento de Parcelamento Excepcional - Referência' "Descrição", '2' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2003 "Código", 'Empresas Optantes pelo SIMPLES CNPJ' "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2011 "Código", 'Empresas Optantes pelo SIMPLES - Reclamatória Trabalhista CNPJ' "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2020 "Código", 'Empresas Optantes pelo SIMPLES - Órgão do Poder Público - Cessão de Mão de Obra CNPJ' "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2100 "Código", 'Empresas em Geral CNPJ' "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2119 "Código", 'Empresas em Geral - Recolhimento exclusivo para Outras Entidades CNPJ' "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2305 "Código", 'Entidades Filantrópicas com Isenção Total ou Parcial CNPJ' "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2402 "Código", 'Órgãos do Poder Público CNPJ' "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2437 "Código", 'Órgãos do Poder Público - Aquisição de Produto Rural de Pessoa Física CNPJ' "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2445 "Código", 'Órgãos do Poder Público - Contratação de Transportador Autônomo CNPJ' "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2500 "Código", 'Receita Bruta de Espetáculos Desportivos e Patrocínio CNPJ' "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2607 "Código", 'Comercialização da Produção Rural - Pessoa Jurídica CNPJ' "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2615 "Código", 'Comercialização da Produção Rural - Recolhimento exclusivo para o SENAR CNPJ' "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2631 "Código", 'Contribuição retida sobre a NF/Fatura da Empresa Prestadora de Serviço CNPJ' "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2640 "Código", 'Contribuição retida sobre a NF/Fatura da Prestadora de Serviço - Órgão do Poder Público CNPJ' "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2909 "Código", 'Reclamatória Trabalhista CNPJ' "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2917 "Código", 'Reclamatória Trabalhista - Recolhimento exclusivo para Outras Entidades CNPJ' "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 3000 "Código", 'Aviso de Regularização de Obra (ARO) CNPJ' "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 4103 "Código", 'Pagamento de Débito - Recolhimento exclusivo para Outras Entidades CNPJ' "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 4316 "Código", 'Pagamento de Débito - Contribuição Retida CNPJ' "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 5037 "Código", 'Parcelamento de Débito Previdenciário - Empresas em Geral CNPJ' "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 5045 "Código", 'Parcelamento de Débito Previdenciário - Outras Entidades CNPJ' "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 5053 "Código", 'Parcelamento de Débito Previdenciário - Órgãos do Poder Público CNPJ' "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 5061 "Código", 'Parcelamento de Débito Previdenciário - Optantes pelo SIMPLES CNPJ' "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 5088 "Código", 'Parcelamento de Débito Previdenciário - Contribuição Retida CNPJ' "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 5096 "Código", 'Parcelamento de Débito Previdenciário - Produção Rural CNPJ' "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 5100 "Código", 'Reparcelamento de Débito Previdenciário - Empresas em Geral CNPJ' "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 5118 "Código", 'Reparcelamento de Débito Previdenciário - Outras Entidades CNPJ' "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 5126 "Código", 'Reparcelamento de Débito Previdenciário - Órgãos do Poder Público CNPJ' "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 5134 "Código", 'Reparcelamento de Débito Previdenciário - Contribuição Retida CNPJ' "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 6408 "Código", 'Pagamento de Dívida Ativa Débito - Empresas CNPJ' "Descrição", '3' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2208 "Código", 'Empresas em Geral CEI' "Descrição", '6' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2216 "Código", 'Empresas em Geral - Recolhimento exclusivo para Outras Entidades CEI' "Descrição", '6' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2321 "Código", 'Entidades Filantrópicas com Isenção Total ou Parcial CEI' "Descrição", '6' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2429 "Código", 'Órgãos do Poder Público CEI' "Descrição", '6' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2658 "Código", 'Contribuição retida sobre a NF/Fatura da Empresa Prestadora de Serviço CEI' "Descrição", '6' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2682 "Código", 'Contribuição retida sobre a NF/Fatura da Prestadora de Serviço - Órgão do Poder Público CEI' "Descrição", '6' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2704 "Código", 'Comercialização da Produção Rural - Pessoa Física CEI' "Descrição", '6' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2712 "Código", 'Comercialização da Produção Rural - Recolhimento exclusivo para o SENAR CEI' "Descrição", '6' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2801 "Código", 'Reclamatória Trabalhista CEI' "Descrição", '6' "Tipo documento" FROM DUAL
UNION ALL
SELECT 2810 "Código", 'Reclamatória Trabalhista - Recolhimento exclusivo para Outras Entidades CEI' "Descrição", '6' "Tipo documento" FROM DUAL
UNION ALL
SELECT 3107 "Código", 'Aviso de Regularização de Obra (ARO) CEI' "Descrição", '6' "Tipo documento" FROM DUAL
UNION ALL
SELECT 6432 "Código", 'Pagamento de Dívida Ativa Débito - Obra de Construção Civil CEI' "Descrição", '6' "Tipo documento" FROM DUAL
UNION ALL
SELECT 1007 "Código", 'Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP' "Descrição", '7' "Tipo documento" FROM DUAL
UNION ALL
SELECT 1104 "Código", 'Contribuinte Individual - Recolhimento Trimestral - NIT/PIS/PASEP' "Descrição", '7' "Tipo documento" FROM DUAL
UNION ALL
SELECT 1120 "Código", 'Contribuinte Individual - Recolhimento Mensal com dedução de 45% - NIT/PIS/PASEP' "Descrição", '7' "Tipo documento" FROM DUAL
UNION ALL
SELECT 1147 "Código", 'Contribuinte Individual - Recolhimento Trimestral com dedução de 45% - NIT/PIS/PASEP' "Descrição", '7' "Tipo documento" FROM DUAL
UNION ALL
SELECT 1406 "Código", 'Segurado Facultativo - Recolhimento Mensal - NIT/PIS/PASEP' "Descrição", '7' "Tipo documento" FROM DUAL
UNION ALL
SELECT 1457 "Código", 'Segurado Facultativo - Recolhimento Trimestral - NIT/PIS/PASEP' "Descrição", '7' "Tipo documento" FROM DUAL
UNION ALL
SELECT 1503 "Código", 'Segurado Especial - Recolhimento Mensal - NIT/PIS/PASEP' "Descrição", '7' "Tipo documento" FROM DUAL
UNION ALL
SELECT 1554 "Código", 'Segurado Especial - Recolhimento Trimestral - NIT/PIS/PASEP' "Descrição", '7' "Tipo documento" FROM DUAL
UNION ALL
SELECT 1600 "Código", 'Empregado Doméstico - Recolhimento Mensal - NIT/PIS/PASEP' "Descrição", '7' "Tipo documento" FROM DUAL
UNION ALL
SELECT 1651 "Código", 'Empregado Doméstico - Recolhimento Trimestral - NIT/PIS/PASEP' "Descrição", '7' "Tipo documento" FROM DUAL
UNION ALL
SELECT 1708 "Código", 'Reclamatória Trabalhista - NIT/PIS/PASEP' "Descrição", '7' "Tipo documento" FROM DUAL
UNION ALL
SELECT 6467 "Código", 'Pagamento de Dívida Ativa Débito - Contribuinte Individual NIT/PIS/PASEP' "Descrição", '7' "Tipo documento" FROM DUAL
UNION ALL
SELECT 6459 "Código", 'Pagamento de Dívida Ativa Débito - Benefício NB' "Descrição", '8' "Tipo documento" FROM DUAL
UNION ALL
SELECT 9008 "Código", 'Devolução de Benefício NB (Preenchimento exclusivo pelo INSS)' "Descrição", '8' "Tipo documento" FROM DUAL
UNION ALL
SELECT 9016 "Código", 'Devolução de Benefício - Parcelamento NB (Preenchimento exclusivo pelo INSS)' "Descrição", '8' "Tipo documento" FROM DUAL
UNION ALL
SELECT 4200 "Código", 'Pagamento de Débito Administrativo Número do Título de Cobrança (Preenchimento exclusivo pelo INSS)' "Descrição", '9' "Tipo documento" FROM DUAL
UNION ALL
SELECT 4308 "Código", 'Pagamento de Débito Administrativo - Outras Entidades Número do Título de Cobrança (Preenchimento exclusivo pelo INSS)' "Descrição", '9' "Tipo documento" FROM DUAL
 ORDER BY 3, 1

-- The Citibank branches that issue an administrative cheque.
-- @SQL_FilialCitiBank
SELECT /*PRG #6018 */ '001' "Código", 'SÃO PAULO' "Filial" FROM DUAL
UNION ALL
SELECT '003' "Código", 'RIO DE JANEIRO' "Filial" FROM DUAL
UNION ALL
SELECT '004' "Código", 'CAMPINAS' "Filial" FROM DUAL
UNION ALL
SELECT '006' "Código", 'RECIFE' "Filial" FROM DUAL
UNION ALL
SELECT '007' "Código", 'SALVADOR' "Filial" FROM DUAL
UNION ALL
SELECT '008' "Código", 'BRASILIA' "Filial" FROM DUAL
UNION ALL
SELECT '009' "Código", 'BELO HORIZONTE' "Filial" FROM DUAL
UNION ALL
SELECT '010' "Código", 'CURITUBA' "Filial" FROM DUAL
UNION ALL
SELECT '011' "Código", 'PORTO ALEGRE' "Filial" FROM DUAL
UNION ALL
SELECT '016' "Código", 'RIBEIRÃO PRETO' "Filial" FROM DUAL
UNION ALL
SELECT '021' "Código", 'CAMPO GRANDE' "Filial" FROM DUAL

-- The INSS payment code typed on a tribute page.
-- @ParametroInss
SELECT /*PRG #6018 */ ID_PARAMETRO_PAGAMENTO_INSS, DESCRICAO FROM KORVA_RH.PARAMETRO_PAGAMENTO_INSS
 WHERE CODIGO = :CODIGO_PARAMETRO_PAG_INSS

-- @PesquisaParametroInss
SELECT /*PRG #6018 */ CODIGO "Código", SUBSTR(DESCRICAO, 1, 250) "Descrição" FROM KORVA_RH.PARAMETRO_PAGAMENTO_INSS
 WHERE DESCRICAO LIKE :WordSearch
 ORDER BY CODIGO
