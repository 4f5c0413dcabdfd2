-- The statements of the dunesca, varenha and pelunda forms (the notes, items, remarks,
-- titles, summary, guideline prices and classifications are the kit's): pelunda's driver.

-- The load's driver and the document of the driver's entity.
-- @Motorista
 SELECT /*PRG#8163*/ R.SEQUENCIAL_ROMANEIO,
        R.CODIGO_MOTORISTA, F.NOME NOME_MOTORISTA, E.CPF_CNPJ, E.TIPO_ENTIDADE
   FROM KORVA_VEN.ROMANEIO R,
        KORVA_RH.FUNCIONARIO F,
        KORVA_VEN.ENTIDADE E
  WHERE R.CODIGO_MOTORISTA     = F.CODIGO_FUNCIONARIO
    AND F.ID_ENTIDADE          = E.ID_ENTIDADE
    AND R.SEQUENCIAL_ROMANEIO  = :SEQUENCIAL_ROMANEIO
