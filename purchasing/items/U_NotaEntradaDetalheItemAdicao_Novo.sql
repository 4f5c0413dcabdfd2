-- The maker of an import addition: an active supplier, typed by its supplier code and kept
-- as its entity.
-- @PesquisaFabricante
SELECT /*PRG #1754*/ F.CODIGO_FORNECEDOR "Código", F.RAZAO_SOCIAL "Razão Social", F.CGC "CGC", F.NOME_FANTASIA "Fantasia"
  FROM KORVA_MAT.FORNECEDOR F
 WHERE F.SITUACAO = 'A'
 ORDER BY F.RAZAO_SOCIAL

-- @Q_Fabricante
SELECT /*PRG #1754*/ F.RAZAO_SOCIAL, F.ID_ENTIDADE
  FROM KORVA_MAT.FORNECEDOR F
 WHERE F.CODIGO_FORNECEDOR = :codigo_fornecedor
   AND F.SITUACAO = 'A'
