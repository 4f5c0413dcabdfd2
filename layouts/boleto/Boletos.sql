-- The bank-slip layouts' statements (pre-printed forms).
-- A title printed on its slip: the slip's number and the printed state.
-- @MarcaTituloImpresso
update KORVA_FIN.TITULO_RECEBER
   set NUMERO_TITULO_BANCO = :numero_titulo_banco, SITUACAO = 'I'
 where SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber

-- The invoice notes a cooperative's slip prints, in the order they were typed.
-- @ObservacoesTitulo
Select Observacao2 from Korva_Fin.Titulo_Receber_Observacao
 where sequencial_titulo_receber = :seq
 order by id_titulo_receber_observacao
