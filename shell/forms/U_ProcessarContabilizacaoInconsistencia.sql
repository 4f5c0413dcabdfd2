-- @Q_Inconsistencia
SELECT I.*, substr(i.descricao_erro, 1, 250) descricao
  FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO I
 ORDER BY I.DATA, I.ESPECIE
