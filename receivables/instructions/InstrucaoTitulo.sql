-- The collection instructions without their window: the type's checks and the confirmation.

-- The instruction type a code names, and whether the session's user may give it.
-- @Q_TipoInstrucao
SELECT I.GERA_REMESSA, I.DESCRICAO, I.TIPO_COMPLEMENTO, I.COMPLEMENTO TEM_COMPLEMENTO, I.CAMPO_MODIFICACAO,
       KORVA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(I.CODIGO_INSTRUCAO_COBRANCA) PERMISSAO_USUARIO
  FROM KORVA_FIN.INSTRUCAO_COBRANCA I
 WHERE I.CODIGO_INSTRUCAO_COBRANCA = :CODIGO

-- @Q_ProximaInstrucao
SELECT KORVA_FIN.SQ_INSTRUCAO_TITULO.NEXTVAL SEQUENCIAL FROM DUAL

-- @InsereInstrucao
INSERT INTO KORVA_FIN.Instrucao_Titulo(sequencial_instrucao_receber, codigo_instrucao_cobranca, sequencial_titulo_receber,
data, usuario, complemento, observacao, seq_conta_corrente)
VALUES ( :sequencial_instrucao_receber, :codigo_instrucao, :sequencial_titulo_receber,
:data, uid, :complemento, :observacao, :seq_conta_corrente )

-- What a title-changing type does to its title, run where the database's trigger would.
-- @AtualizaTitulo
BEGIN
  KORVA_FIN.PKG_INSTRUCAO_COBRANCA.ATUALIZA_TITULO(:SEQUENCIAL_INSTRUCAO);
END;

-- @DesfazAtualizacaoTitulo
BEGIN
  KORVA_FIN.PKG_INSTRUCAO_COBRANCA.DESFAZ_ATUALIZACAO_TITULO(:SEQUENCIAL_INSTRUCAO);
END;

-- @RelacionaInstrucao
begin
korva_ven.pkg_devolucao_pedido.relaciona_instrucao(:id_devolucao_pedido, :sequencial_instrucao_receber);
end;

-- @Q_EspecieCobranca
SELECT E.TIPO, E.CODIGO_BANCO, E.PERCENTUAL_MORA_DIARIA, E.MULTA
  FROM KORVA_FIN.ESPECIE_COBRANCA E
 WHERE E.ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA

-- @Q_Titulo_Altera
SELECT T.ORIGEM, T.CODIGO_BANCO, T.VALOR
  FROM KORVA_FIN.TITULO_RECEBER T
 WHERE T.DATA_BAIXA IS NULL
   AND T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER

-- @Q_Atualiza_Titulo
update korva_fin.titulo_receber
set multa           =:multa,
mora_diaria =:mora_diaria
where sequencial_titulo_receber =:sequencial_titulo_receber

-- The complements of the return's instruction on the order's titles (added up by the code,
-- which reads them in the session's notation, thousands separators included).
-- @Q_VerificaInstrucao
select i.complemento
from korva_fin.instrucao_titulo i,
korva_fin.relacionamento_titulo_receber r
where i.sequencial_titulo_receber = r.sequencial_titulo_receber
and i.codigo_instrucao_cobranca = :codigo_instrucao_cobranca
and r.sequencial_pedido = :sequencial_pedido

-- @Q_InstrucoesPedido
SELECT I.SEQUENCIAL_INSTRUCAO_RECEBER
  FROM KORVA_FIN.INSTRUCAO_TITULO I
 WHERE I.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER
                                         FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R
                                        WHERE R.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)
 ORDER BY I.SEQUENCIAL_INSTRUCAO_RECEBER DESC

-- @ExcluiInstrucoesPedido
delete from korva_fin.instrucao_titulo
where sequencial_titulo_receber IN (SELECT sequencial_titulo_receber
FROM korva_fin.relacionamento_titulo_receber
WHERE sequencial_pedido = :sequencial_pedido)

-- @ExcluiInstrucao
DELETE FROM KORVA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :SEQUENCIAL_INSTRUCAO
