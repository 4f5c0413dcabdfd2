-- The database's own rounding of one value.
-- @Q_Redonda
select /*PRG #1757*/ round(:valor,:casas_decimais) valor from dual 
