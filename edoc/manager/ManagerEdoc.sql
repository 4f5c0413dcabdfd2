-- The frame's own statements: the database's wording of a situation code and the days
-- left on a certificate, by the server's clock.

-- @DescricaoSituacao
SELECT SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(:situacao), 1, 100) DESCRICAO FROM DUAL

-- @DiasParaVencimento
SELECT TRUNC(TO_DATE(:data_validade, 'DD/MM/YYYY HH24:MI:SS')) - TRUNC(SYSDATE) "Dias"
  FROM DUAL
