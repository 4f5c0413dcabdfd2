-- The header's account (commitment) and cost object on the invoice form's "Contábil" page:
-- their state when typed, and the searches of their buttons.

-- @BuscaEmpenho
 Select /*PRG #1754*/ ativo, tipo_empenho_financeiro from korva_ger.empenho 
  Where codigo_empenho = :codigo_empenho

-- @BuscaObjetoCusto
SELECT ativo from KORVA_ger.objeto_custo
where codigo_objeto_custo = :codigo_objeto_custo 

-- The active commitments enabled for finance.
-- @PesquisaEmpenho
SELECT * FROM (SELECT /*PRG #1754*/ E.DESCRICAO "Descrição", E.CODIGO_EMPENHO "Código"
                 FROM KORVA_GER.EMPENHO E
                WHERE E.ATIVO = 1
                  AND E.TIPO_EMPENHO_FINANCEIRO = 1) X

-- The same under the unified chart: leaf accounts of the company or of the company it is a
-- branch of (:CODIGO_EMPRESA enters the text as a number).
-- @PesquisaEmpenhoUnificado
SELECT /*PRG #1754*/ DISTINCT E.DESCRICAO "Descrição", E.CODIGO_EMPENHO "Código"
  FROM KORVA_GER.EMPENHO E, KORVA_FIS.CONTA_CONTABIL CC
 WHERE E.ATIVO = 1
   AND E.TIPO_EMPENHO_FINANCEIRO = 1
   AND CC.CONTA = E.CODIGO_EMPENHO
   AND (CC.CODIGO_EMPRESA = :CODIGO_EMPRESA
        OR CC.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL FI
                                  WHERE FI.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))
   AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0

-- The active cost objects.
-- @PesquisaObjetoCusto
SELECT /*PRG #1754*/ O.DESCRICAO "Descrição", O.CODIGO_OBJETO_CUSTO "Código"
  FROM KORVA_GER.OBJETO_CUSTO O
 WHERE O.ATIVO = 1

-- Those tied to the header's account (:codigo_conta_contabil enters the text as a number).
-- @PesquisaObjetoCustoConta
SELECT /*PRG #1754*/ O.DESCRICAO "Descrição", O.CODIGO_OBJETO_CUSTO "Código"
  FROM KORVA_GER.OBJETO_CUSTO O
 WHERE O.ATIVO = 1
   AND EXISTS (SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X
                WHERE X.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO
                  AND X.CODIGO_CONTA_CONTABIL = :codigo_conta_contabil)
