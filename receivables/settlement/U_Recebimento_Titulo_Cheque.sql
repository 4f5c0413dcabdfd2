-- The cheque settlement dialog's statements.

-- The cheques entered in this settlement: those of the base day with keys past the
-- sequence's value when it opened.
-- @Q_Cheque_Pre
SELECT * FROM KORVA_FIN.V_CHEQUE_PRE
WHERE TRUNC(DATA) = :DATA
AND SEQUENCIAL_CHEQUE_PRE > :ultima_sequence
ORDER BY SEQUENCIAL_CHEQUE_PRE

-- @Q_Sequencia
select korva_fin.sq_cheque_pre.nextval sequence from dual

-- The company's cheque species.
-- @Q_EspecieCheque
SELECT E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE, E.DESCRICAO
  FROM KORVA_FIN.PARAMETROS P
  JOIN KORVA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = P.SEQUENCIAL_ESPECIE_CHEQUE
 WHERE P.CODIGO_EMPRESA = :EMPRESA

-- The workstation's cheque reader settings.
-- @Q_Leitor
SELECT /*PRG #6018 */ TIPO_LEITOR, porta_leitor, bits_segundos_leitor, bits_dados_leitor, Bits_Parada_leitor,
       Paridade_leitor, Controle_Fluxo_leitor
  FROM KORVA_PCP.PARAMETRO_BALANCA
 WHERE CODIGO_EMPRESA = :EMPRESA AND ESTACAO = :ESTACAO

-- @Q_NomeBanco
SELECT NOME FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :CODIGO

-- The cheque editor's searches.
-- @PesquisaBanco fragment
SELECT NOME "Banco", CODIGO_BANCO "Código"
  FROM KORVA_FIN.Banco
 WHERE nome like :wordsearch
-- @PesquisaEspecie fragment
SELECT descricao "Descrição", codigo_especie "Código"
  FROM korva_fin.especie_titulo
 ORDER BY descricao
