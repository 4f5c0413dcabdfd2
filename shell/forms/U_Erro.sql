-- The user's text for a database error.
-- @MENSAGEM_ERRO
select korva.pkg_erro.mensagem_erro(:1) mensagem from dual
-- A failed online accounting posting: its inconsistencies are written to be listed,
-- and cleared once the list was shown (or could not be).
-- @GRAVA_INCONSISTENCIA
BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;
-- @ZERA_INCONSISTENCIA
BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;
