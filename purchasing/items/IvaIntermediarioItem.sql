-- The item form's IVA situation search and the import intermediary.
-- Every tax situation, for the IVA "Rubro".
-- @PesquisaRubro
SELECT S.DESCRICAO "Descrição", S.CODIGO_SITUACAO_TRIBUTARIA "Código"
  FROM KORVA_FIS.SITUACAO_TRIBUTARIA S
 ORDER BY S.DESCRICAO

-- Every entity, for the intermediary.
-- @PesquisaIntermediador
SELECT E.ID_ENTIDADE "Código", E.NOME "Nome"
  FROM KORVA_VEN.ENTIDADE E
 ORDER BY E.NOME

-- @Q_Intermediador
SELECT /*PRG #1757*/ E.ID_ENTIDADE, E.NOME
  FROM KORVA_VEN.ENTIDADE E
 WHERE E.ID_ENTIDADE = :id_entidade

-- The states goods are cleared in ('EX', abroad, never).
-- @PesquisaUFDesembaraco
SELECT E.UF "UF", E.NOME "Descrição"
  FROM KORVA_MAT.ESTADO E
 WHERE E.UF <> 'EX'
 ORDER BY E.UF

-- @Q_UFDesembaraco
SELECT /*PRG #1754*/ E.NOME
  FROM KORVA_MAT.ESTADO E
 WHERE E.UF = :uf
   AND E.UF <> 'EX'

-- The active suppliers, for the exporter.
-- @PesquisaExportador
SELECT /*PRG #1754*/ F.CODIGO_FORNECEDOR "Código", F.RAZAO_SOCIAL "Razão Social", F.CGC "CGC", F.NOME_FANTASIA "Fantasia"
  FROM KORVA_MAT.FORNECEDOR F
 WHERE F.SITUACAO = 'A'
 ORDER BY F.RAZAO_SOCIAL

-- @Q_Exportador
SELECT /*PRG #1754*/ F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, F.ID_ENTIDADE
  FROM KORVA_MAT.FORNECEDOR F
 WHERE F.CODIGO_FORNECEDOR = :codigo_fornecedor
   AND F.SITUACAO = 'A'

-- The stored exporter's name, whatever the supplier's situation now.
-- @Q_NomeExportador
SELECT /*PRG #1754*/ F.RAZAO_SOCIAL
  FROM KORVA_MAT.FORNECEDOR F
 WHERE F.ID_ENTIDADE = :id_entidade
 ORDER BY F.CODIGO_FORNECEDOR

-- The description of the ICMS situation the fiscal books' remark prints.
-- @Q_DescricaoCstObs
SELECT /*PRG #1757*/ S.DESCRICAO
  FROM KORVA_FIS.SITUACAO_TRIBUTARIA S
 WHERE S.CODIGO_SITUACAO_TRIBUTARIA = :codigo
