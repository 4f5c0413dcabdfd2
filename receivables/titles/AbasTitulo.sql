-- The title editor's instruction, remark and comment tabs without their windows.

-- The type of an instruction being posted, and the user's permission on it.
-- @Q_TipoInstrucaoTitulo
SELECT campo_modificacao, descricao, korva_fin.pkg_instrucao_cobranca.permissao_usuario(codigo_instrucao_cobranca) permissao_usuario
  FROM korva_fin.instrucao_cobranca
 WHERE codigo_instrucao_cobranca = :codigo

-- The editor's own offer: only the types shown on receivable titles.
-- @Q_InstrucaoVisivel
SELECT tipo_complemento, descricao, complemento tem_complemento, KORVA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CODIGO_INSTRUCAO_COBRANCA) PERMISSAO_USUARIO
FROM Korva_Fin.Instrucao_Cobranca
WHERE codigo_instrucao_cobranca = :codigo
AND visivel_titulo_receber    = 1

-- The latest creation among the title's instructions that change the title.
-- @Q_UltimaAtualizacao
SELECT MAX(I.DATA_CRIACAO) DATA_CRIACAO
  FROM KORVA_FIN.INSTRUCAO_TITULO I, KORVA_FIN.INSTRUCAO_COBRANCA C
 WHERE C.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA
   AND NVL(C.ATUALIZA_TITULO, 0) = 1
   AND I.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER

-- Whether the user may delete instructions, and give this one.
-- @Q_PermiteExcluir
SELECT  PERMITE_EXCLUIR_INSTRUCOES,
       KORVA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(:CODIGO_INSTRUCAO_COBRANCA) PERMISSAO
  FROM KORVA_RH.FUNCIONARIO
 WHERE USERNAME = TRIM(USER)

-- Who may delete a comment of the title's company.
-- @Q_PermiteExcluirComentario
SELECT P.BO_PERMITE_USUARIO_EXCLUIR, P.BO_PERMITE_OUTROS_EXCLUIR, U.USUARIO USUARIO_COBRANCA
  FROM KORVA_VEN.PARAMETROS P
  LEFT JOIN KORVA_VEN.PARAMETROS_USUARIO_COBRANCA U ON U.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND U.USUARIO = USER
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA

-- A comment whole (the tab's list carries its first 200 characters).
-- @Q_ComentarioInteiro
SELECT C.COMENTARIO FROM KORVA_FIN.COMENTARIO_TITULO_RECEBER C WHERE C.ID_COMENTARIO_TITULO_RECEBER = :ID
