-- The occurrence dialog's type search: the types the connected user may use.
-- @PesquisaOcorrencia
SELECT /*PRG #4044*/ descricao "Descrição", id_ocorrencia_pagar "Código"
  FROM KORVA_FIN.OCORRENCIA_PAGAR
 WHERE descricao like :wordsearch
   AND KORVA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(id_ocorrencia_pagar) = 1
