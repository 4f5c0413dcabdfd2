-- The promissory-note report's statements.

-- One note per title of key list 0.
-- @Q_Relatorio
SELECT t.sequencial_titulo_receber, to_char(t.data_vencimento, 'DD') DIA_VENCIMENTO,
       RTRIM(TO_CHAR(t.data_vencimento,'Month','NLS_DATE_LANGUAGE=PORTUGUESE')) MES_VENCIMENTO,
       to_char(t.data_vencimento, 'YYYY') ANO_VENCIMENTO, t.numero_titulo, t.valor,
       e.razao_social RAZAO_SOCIAL_EMPRESA, e.cgc CGC_EMPRESA, e.cidade || '/' || e.uf CIDADE_UF,
       c.razao_social RAZAO_SOCIAL_CLIENTE, c.cgc CGC_CLIENTE, 'RG: ' || c.inscricao_estadual RG_CLIENTE,
       c.endereco || ' ' || c.numero || ' - ' || c.bairro || ' - ' || c.cidade || '/' || c.uf ENDERECO_CLIENTE,
       e.cidade || '/' || e.uf || ', ' || to_char(t.data_emissao, 'DD/MM/YYYY') DATA_EMISSAO
  FROM KORVA_FIN.TITULO_RECEBER t
  JOIN KORVA_VEN.CLIENTE c ON c.codigo_cliente = t.codigo_cliente
  JOIN KORVA_FIS.EMPRESA e ON e.codigo_empresa = t.codigo_empresa
 WHERE t.sequencial_titulo_receber IN (SELECT numero FROM korva.clausula_in WHERE chave = 0)

-- The settled titles a note refers to.
-- @Q_Titulos
SELECT T.NUMERO_TITULO, T.VALOR, R.VALOR_LIQUIDO
  FROM KORVA_FIN.LINK_RECEBIMENTO_NOTA L
  JOIN KORVA_FIN.RECEBIMENTO_TITULO R ON R.ID_RECEBIMENTO_TITULO = L.ID_RECEBIMENTO_TITULO
  JOIN KORVA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
 WHERE L.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber
 ORDER BY T.NUMERO_TITULO

-- The closing line's one row.
-- @Q_Fecho
SELECT 1 LINHA FROM DUAL

-- A conversion's destination titles.
-- @Q_Destinos
select i.sequencial_titulo_destino sequencial from korva_fin.item_conversao_receber i
 where i.sequencial_conversao = :sequencial_conversao
   and i.sequencial_titulo_destino is not null
