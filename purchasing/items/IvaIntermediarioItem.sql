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
