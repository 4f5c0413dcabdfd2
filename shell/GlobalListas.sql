-- The lists, audit log and preferences of the global library.

-- @LimpaClausulaIn
DELETE KORVA.CLAUSULA_IN WHERE CHAVE = :Chave

-- @RegistraLogAuditoria
begin
 begin
  insert into KORVA.LOG_KORVA (USUARIO, DATA, FORM, ACTION, OBSERVACAO)
    values (USER, sysdate, :form, :action, :log );
  commit;
 EXCEPTION WHEN others THEN
   null;
 end;
end;

-- @GravaPreferenciaUsuario
BEGIN
  UPDATE KORVA.PREFERENCIA_USUARIO SET PREFERENCIA = :PREFERENCIA
   WHERE USERNAME = USER AND FORM = :FORM;
  IF SQL%NOTFOUND THEN
    INSERT INTO KORVA.PREFERENCIA_USUARIO (ID_PREFERENCIA_USUARIO, USERNAME, FORM, PREFERENCIA)
    VALUES (KORVA.SQ_PREFERENCIA_USUARIO.NEXTVAL, USER, :FORM, :PREFERENCIA);
  END IF;
END;

-- @CarregaPreferenciaUsuario
SELECT P.PREFERENCIA
FROM KORVA.PREFERENCIA_USUARIO P
WHERE P.USERNAME = USER
AND P.FORM = :FORM

-- @RecursoIntegracaoHabilitado
SELECT 1 FROM KORVA_MAT.INTEGRACAO_RECURSO IR, KORVA_MAT.INTEGRACAO_API IA
 WHERE IR.ID_INTEGRACAO_API = IA.ID_INTEGRACAO_API
   AND upper(ir.nome_recurso) = upper(:NomeRecurso)
   AND upper(ia.nome) like ('%'||upper(:nomeApi)||'%')
   AND IA.URL IS NOT NULL

-- The column takes the value's type (NUMERO, DATA or CARACTER), between the two.
-- @InsereClausulaIn fragment
INSERT INTO KORVA.CLAUSULA_IN ( CHAVE ,

-- @InsereClausulaInValores fragment
) VALUES ( :CHAVE , :DADOS )
