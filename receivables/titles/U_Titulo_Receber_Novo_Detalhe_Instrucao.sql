-- The title editor's instruction editor.

-- The types the user may give on a receivable title.
-- @PesquisaInstrucao fragment
SELECT descricao "Descrição", codigo_instrucao_cobranca "Código" FROM KORVA_FIN.Instrucao_Cobranca WHERE visivel_titulo_receber = 1 AND korva_fin.pkg_instrucao_cobranca.permissao_usuario(codigo_instrucao_cobranca) = 1
