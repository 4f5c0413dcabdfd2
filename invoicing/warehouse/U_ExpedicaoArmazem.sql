-- The warehouse's return file: its layout, storing and checking it line by line and by
-- product and order, the import state, the package's import and its undo.
-- @Layout
SELECT /*PRG#4407*/ C.NOME, C.POSICAO_INICIAL, C.TAMANHO
  FROM KORVA_VEN.ROMANEIO R, KORVA_VEN.ARMAZEM_EXPORTACAO A,
       KORVA_VEN.LAYOUT_IMP_REGISTRO LR, KORVA_VEN.LAYOUT_IMP_CAMPO C
 WHERE A.ID_ARMAZEM_EXPORTACAO = R.ID_ARMAZEM_EXPORTACAO
   AND LR.ID_LAYOUT_IMP = A.ID_LAYOUT_INTEGRACAO_RET_FAT
   AND C.ID_LAYOUT_IMP_REGISTRO = LR.ID_LAYOUT_IMP_REGISTRO
   AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
 ORDER BY C.POSICAO_INICIAL

-- @GuardaArquivo
UPDATE /*PRG#4407*/ korva_ven.romaneio SET arquivo_importado = :arquivo
 WHERE sequencial_romaneio = :sequencial_romaneio

-- @LimpaTemporaria
DELETE FROM KORVA_VEN.TEMP_REMESSA_ARMAZENAGEM

-- @ValidaArquivo
BEGIN /*PRG#4407*/
 KORVA_VEN.PKG_ROMANEIO.VALIDA_ARQUIVO_REMESSA(:p_sequencial_romaneio,
   :p_sequencial_pedido, :p_quantidade_caracteres, :p_codigo_produto, :p_quantidade, :p_peso,
   :p_codigo_barras, :p_linha, :p_quantidade_expedido, :p_quantidade_peso, :p_quantidade_nota,
   :p_peso_nota, :p_valida_totais, :p_valida_total_geral);
END;

-- @InsereTemporaria
INSERT /*PRG#4407*/ INTO KORVA_VEN.TEMP_REMESSA_ARMAZENAGEM (codigo_produto, quantidade, unidade, peso,
       codigo_barras, carga, sequencial_pedido, linha_entrega)
VALUES (:codigo_produto, :quantidade, :unidade, :peso, :codigo_barras, :carga, :sequencial_pedido,
        :linha_entrega)

-- @Grupos
SELECT /*PRG#4407*/ T.CODIGO_PRODUTO, T.SEQUENCIAL_PEDIDO, SUM(T.QUANTIDADE) QUANTIDADE,
       SUM(T.PESO) PESO,
       (SELECT SUM(T2.QUANTIDADE) FROM KORVA_VEN.TEMP_REMESSA_ARMAZENAGEM T2
         WHERE T2.CODIGO_PRODUTO = T.CODIGO_PRODUTO) QUANTIDADE_TOTAL,
       (SELECT SUM(T2.PESO) FROM KORVA_VEN.TEMP_REMESSA_ARMAZENAGEM T2
         WHERE T2.CODIGO_PRODUTO = T.CODIGO_PRODUTO) PESO_TOTAL
  FROM KORVA_VEN.TEMP_REMESSA_ARMAZENAGEM T
 GROUP BY T.CODIGO_PRODUTO, T.SEQUENCIAL_PEDIDO
 ORDER BY T.CODIGO_PRODUTO, T.SEQUENCIAL_PEDIDO

-- @Estado
SELECT /*PRG#4407*/ CASE WHEN R.arquivo_importado IS NULL THEN 0 ELSE 1 END IMPORTADO,
       (SELECT COUNT(*) FROM KORVA_VEN.romaneio_divergencia D
         WHERE D.sequencial_romaneio = R.sequencial_romaneio) INCONSISTENCIAS,
       (SELECT COUNT(*) FROM KORVA_VEN.romaneio_divergencia D
         WHERE D.sequencial_romaneio = R.sequencial_romaneio AND D.TIPO = 'O') OBRIGATORIAS
  FROM korva_ven.romaneio R
 WHERE R.sequencial_romaneio = :sequencial_romaneio

-- @Importa
BEGIN /*PRG#4407*/
 KORVA_VEN.PKG_ROMANEIO.IMPORTACAO_REMESSA(:p_sequencial_romaneio);
END;

-- @Desfaz
BEGIN /*PRG#4407*/
 KORVA_VEN.PKG_ROMANEIO.DESFAZER_IMPORTACAO_REMESSA(:p_sequencial_romaneio);
 COMMIT;
END;
