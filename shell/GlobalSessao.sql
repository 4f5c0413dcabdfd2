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
