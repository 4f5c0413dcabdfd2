-- The one-key lookup of BuscaValor and BuscaRegistro, put together in this order around the
-- caller's column list, table and key column: SELECT <columns> FROM <table> WHERE <key> = :1,
-- and with a condition AND (<condition>). Only the key value is bound.
-- @Seleciona fragment
SELECT

-- @BuscaTabela fragment
FROM

-- @BuscaChave fragment
WHERE

-- @BuscaValorChave fragment
= :1

-- @BuscaCondicao fragment
AND (

-- @BuscaFimCondicao fragment
)

-- The next value of a sequence, after its (checked) name.
-- @ProximoValorSequencia fragment
.NEXTVAL SEQUENCIAL FROM DUAL

-- @LogotipoEmpresa
SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA
 WHERE CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA

-- A setting's (checked) column, after the select.
-- @DaConfiguracao fragment
FROM KORVA.CONFIG_KORVA

-- @UsuarioAtual
select user "USER" from dual

-- @CodigoUsuarioAtual
select uid "CODIGO_USER" from dual

-- @EmpresaAtual
select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual

-- @RazaoSocialEmpresa
select RAZAO_SOCIAL NOME from KORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa

-- @RamoAtividadeEmpresa
SELECT RAMO_ATIVIDADE FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA

-- @NomeClienteInstalacao
select UPPER(min(name)) NAME from KORVA.parameters

-- @DataHoraServidor
SELECT SYSDATE "Data" FROM DUAL

-- @MensagemErroPacote
select korva.pkg_erro.MENSAGEM_PKG(:mensagem) mensagem from dual
