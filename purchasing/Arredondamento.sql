-- The database's own rounding of one value (the binds typed, so PostgreSQL can choose its ROUND).
-- @Q_Redonda
select /*PRG #1757*/ round(CAST(:valor AS NUMBER),CAST(:casas_decimais AS NUMBER)) valor from dual 
