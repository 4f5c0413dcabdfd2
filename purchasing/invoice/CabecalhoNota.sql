-- The header's searches: the party and the company chosen in a list, the freight's towns, the
-- rural property of the party, the supplier's masks and a CT-e party's carrier.

-- The customers of a return, by name.
-- @PesquisaCliente fragment
SELECT /*PRG #1754*/ C.RAZAO_SOCIAL "Razão Social", C.CODIGO_CLIENTE "Código", C.CGC "CGC", C.NOME_FANTASIA "Fantasia"
  FROM KORVA_VEN.CLIENTE C, KORVA_VEN.V_ENTIDADE E
 WHERE C.ID_ENTIDADE = E.ID_ENTIDADE
 ORDER BY 1

-- The suppliers, by name.
-- @PesquisaFornecedorNome fragment
SELECT /*PRG #1754*/ F.RAZAO_SOCIAL "Razão Social", F.CODIGO_FORNECEDOR "Código", F.CGC "CGC", F.NOME_FANTASIA "Fantasia"
  FROM KORVA_MAT.FORNECEDOR F, KORVA_VEN.V_ENTIDADE E
 WHERE F.ID_ENTIDADE = E.ID_ENTIDADE
 ORDER BY 1

-- The companies the user may work in.
-- @PesquisaEmpresa fragment
SELECT /*PRG #1754*/ CODIGO_EMPRESA "Código Empresa", RAZAO_SOCIAL "Razão Social"
  FROM KORVA_FIS.EMPRESA EMPRESA
 WHERE KORVA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA) = 1

-- The towns a freight leaves from or goes to.
-- @PesquisaCidade fragment
SELECT /*PRG #1754*/ C.CODIGO_CIDADE "Código", C.NOME "Cidade", C.UF "UF"
  FROM KORVA_FIN.CIDADE C
 ORDER BY 2

-- A town's name by its code.
-- @Q_Cidade
SELECT /*PRG #1754*/ C.NOME FROM KORVA_FIN.CIDADE C WHERE C.CODIGO_CIDADE = :CODIGO_CIDADE

-- The supplier's country and kind of entity, and a rural property of its entity (the
-- highest; null when it has none).
-- @Q_PaisEntidade
SELECT /*PRG #1754*/ E.CODIGO_PAIS, E.TIPO_ENTIDADE, MAX(PR.ID_PROPRIEDADE_RURAL) PROPRIEDADE_RURAL
  FROM KORVA_MAT.FORNECEDOR F
  JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE
  LEFT JOIN KORVA_VEN.V_PROPRIEDADE_RURAL PR ON PR.ID_ENTIDADE = F.ID_ENTIDADE
 WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR
 GROUP BY E.CODIGO_PAIS, E.TIPO_ENTIDADE

-- The rural properties of the customer's entity.
-- @Q_PropriedadeCliente
SELECT /*PRG #6753*/ P.ID_PROPRIEDADE_RURAL
  FROM KORVA_VEN.V_PROPRIEDADE_RURAL P
  JOIN KORVA_VEN.CLIENTE C ON C.ID_ENTIDADE = P.ID_ENTIDADE
 WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE

-- A property with the state of its postal code's town.
-- @Q_PropriedadeRural
SELECT /*PRG #6753*/ P.ID_PROPRIEDADE_RURAL, P.DESCRICAO, C.UF
  FROM KORVA_VEN.V_PROPRIEDADE_RURAL P
  LEFT JOIN KORVA_FIN.CEP CP ON CP.CEP = P.CEP
  LEFT JOIN KORVA_FIN.CIDADE C ON C.CODIGO_CIDADE = CP.CODIGO_CIDADE
 WHERE P.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL

-- The properties of the party's entity, for the search.
-- @PesquisaPropriedade fragment
SELECT /*PRG #6753*/ P.ID_PROPRIEDADE_RURAL "Código", P.INSCRICAO_ESTADUAL "Inscrição", P.NOME "Nome", P.ENDERECO "Endereço"
  FROM KORVA_VEN.V_PROPRIEDADE_RURAL P
 WHERE P.ID_ENTIDADE = :ID_ENTIDADE

-- The company's mask of invoice numbers.
-- @Q_MascaraNumero
SELECT /*PRG #1753*/ P.MASCARA_NUMERO_DOCUMENTO FROM KORVA_MAT.NOTA_ENTRADA_PARAMETROS P
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA

-- The carrier registered for the entity of a CT-e's party.
-- @Q_TransportadoraEntidade
SELECT /*PRG #1754*/ T.SEQUENCIAL_TRANSPORTADORA, T.RAZAO_SOCIAL, T.ID_ENTIDADE
  FROM KORVA_VEN.TRANSPORTADORA T
  JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = T.ID_ENTIDADE
 WHERE E.ID_ENTIDADE = :CODIGO
