-- The statement of tomazela's service invoice (its datasets are the host window's): the
-- electronic fiscal document of a printed invoice made available.

-- @LiberaNotaFiscal
 UPDATE korva_nfe.nota_fiscal t /*PRG#4492*/
    SET situacao = 'A'
  WHERE t.id_nota_fiscal in (  SELECT s.id_nota_fiscal
                                 FROM korva_mat.nota_saida s
                                WHERE s.sequencial_nota_saida = :sequencial_nota_saida )
