-- The statements of the release of orders without the customer consultation.

-- @DireitoLiberar
SELECT NVL(MAX(F.LIBERA_PEDIDO_SEM_SINTEGRA), 0) LIBERA
  FROM KORVA_RH.FUNCIONARIO F
 WHERE UPPER(F.USERNAME) = UPPER(:USUARIO)
