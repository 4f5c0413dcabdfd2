-- The session the host hands over in KORVA.KORVA_SESSION (DBSync): its "*BDE*" rows are
-- read in their order and deleted once read.

-- @Q_ParametrosSessao
select * from korva.korva_session where name like '*BDE*%' order by n_value

-- @Q_ApagaParametrosSessao
delete korva.korva_session where name like '*BDE*%'
