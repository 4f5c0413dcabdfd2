-- The trade bills' own statements. The customers' register here is KORVA_VEN.CLIENTE, its
-- city and state its own texts.

-- What the printer-file bills append to the list's bill statement.
-- @SelecaoChave0 fragment
and nf.sequencial_nota_saida in ( SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0) 
order by nf.nota_saida

-- Quintarel's bills: the 'CA' titles of the notes of key 0 and, for a note without any title,
-- one bill per instalment of its order's payment condition worth the note's total.
-- @Quintarel
select * 
  from(  
select tit.sequencial_titulo_receber,
tit.data_emissao,
tit.numero_titulo,
decode(c.impressao_vencimento_fat, 'O', tit.data_vencimento_original, tit.data_vencimento) data_vencimento,
tit.desconto,
tit.valor,
to_char(tit.data_desconto) data_desconto,
nf.sequencial_nota_saida,
nf.nota_saida,
cli.razao_social,
cli.endereco ||' '|| CLI.NUMERO ENDERECO,
cli.cep,
cli.cgc,
cli.inscricao_estadual,
cli.cidade descricao,
cli.bairro,
cli.uf,
'titulo' tipo
from korva_fin.relacionamento_titulo_receber r,
korva_fin.titulo_receber tit,
korva_mat.nota_saida nf,
korva_ven.cliente cli,
korva_fin.especie_cobranca e,
korva.config_korva c
where tit.sequencial_titulo_receber                          = r.sequencial_titulo_receber
and nvl(r.sequencial_nota_saida, nf.sequencial_nota_saida) = nf.sequencial_nota_saida
and nvl(r.sequencial_pedido,0)                             = nvl(nf.sequencial_pedido,0)
and tit.id_especie_cobranca                                = e.id_especie_cobranca
and cli.codigo_cliente                                     = nf.codigo_cliente
and e.tipo                                                 = 'CA'
UNION ALL
select 0 sequencial_titulo_receber,
nf.data_emissao,
to_char(nf.nota_saida) numero_titulo,
nf.data_emissao + pc.dias data_vencimento,
nf.desconto_valor desconto,
nf.valor_total valor,
'' data_desconto,
nf.sequencial_nota_saida,
nf.nota_saida,
cli.razao_social,
cli.endereco ||' '|| CLI.NUMERO ENDERECO,
cli.cep,
cli.cgc,
cli.inscricao_estadual,
cli.cidade descricao,
cli.bairro,
cli.uf,
'nota_fiscal' tipo
from korva_mat.nota_saida nf,
korva_ven.cliente cli,
korva_ven.pedido p,
korva_ven.condicao_pagamento c,
korva_ven.parcela_condicao pc
where cli.codigo_cliente                   = nf.codigo_cliente
and nf.sequencial_pedido                 = p.sequencial_pedido
and p.sequencial_condicao_pagamento      = c.sequencial_condicao_pagamento
and c.sequencial_condicao_pagamento      = pc.sequencial_condicao_pagamento
AND NOT Exists(SELECT 1
FROM korva_fin.relacionamento_titulo_receber re
WHERE nvl(re.sequencial_nota_saida, nf.sequencial_nota_saida) = nf.sequencial_nota_saida 
AND re.sequencial_pedido                                    = p.sequencial_pedido)
)
where sequencial_nota_saida in ( SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0) 
order by nota_saida

-- A bill printed: its title from generated to printed, never from another state.
-- @MarcaImpressa
UPDATE korva_fin.titulo_receber tr
SET tr.situacao_duplicata = 'I'
WHERE tr.sequencial_titulo_receber = :p_sequencial_titulo_receber
AND tr.situacao_duplicata = 'G'

-- Lotavia's titles: the open ones under key 2, one row per note they relate to.
-- @Lotavia
select titulo.sequencial_titulo_receber, titulo.numero_titulo,
titulo.data_emissao,
decode(c.impressao_vencimento_fat, 'O', titulo.data_vencimento_original, titulo.data_vencimento) data_vencimento,
titulo.valor, titulo.desconto, titulo.data_desconto, ec.descricao descricao_especie_cobranca,
cli.razao_social, cli.endereco ||' '|| CLI.NUMERO ENDERECO, cli.cep, cli.cgc, cli.tipo_pessoa, cli.inscricao_estadual,
cli.endereco_cobranca ||' '|| CLI.NUMERO_COBRANCA ||DECODE(cli.cep_cobranca, null, '', ' - CEP.'||cli.cep_cobranca)
||DECODE(cli.cidade_cobranca, null, '', ' - '|| cli.cidade_cobranca)||DECODE(cli.uf_cobranca, null, '', '-'||cli.uf_cobranca) praca_pagamento,
decode(cli.bairro_cobranca, NULL, DECODE(cli.bairro, NULL, ' - ', cli.bairro), cli.bairro_cobranca) bairro_cobranca,
cli.cidade descricao, cli.uf,
decode(rep.codigo_representante, null, '', rep.codigo_representante||' - '||rep.nome) representante,
decode(banco.codigo_banco, null, '', banco.codigo_banco||' - '||banco.nome) banco ,
titulo.abatimento,
to_char(ns.data_saida, 'DD') nota_dia_saida
from korva_fin.titulo_receber titulo,
korva_ven.cliente cli,
korva_fin.representante rep,
korva_fin.banco,
korva_fin.especie_cobranca ec,
korva.config_korva c,
korva_mat.nota_saida ns,
korva_fin.relacionamento_titulo_receber rt
where cli.codigo_cliente               = titulo.codigo_cliente
and titulo.codigo_representante      = rep.codigo_representante(+)
and titulo.codigo_banco              = banco.codigo_banco(+)
and titulo.id_especie_cobranca       = ec.id_especie_cobranca
and titulo.sequencial_titulo_receber = rt.sequencial_titulo_receber(+)
and rt.sequencial_nota_saida         = ns.sequencial_nota_saida(+)
and titulo.data_baixa is null
and titulo.sequencial_titulo_receber in ( select numero from korva.clausula_in where chave = 2 )
order by titulo.sequencial_titulo_receber

-- Where no caller put titles under key 2: the open titles of the notes of key 1.
-- @TitulosDasNotas
SELECT DISTINCT R.SEQUENCIAL_TITULO_RECEBER
  FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R, KORVA_MAT.NOTA_SAIDA NF, KORVA_FIN.TITULO_RECEBER T
 WHERE (R.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA
        OR (R.SEQUENCIAL_NOTA_SAIDA IS NULL AND R.SEQUENCIAL_PEDIDO = NF.SEQUENCIAL_PEDIDO))
   AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
   AND T.DATA_BAIXA IS NULL
   AND NF.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)

-- @TitulosNaChave2
SELECT COUNT(*) QUANTIDADE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 2

-- @TituloObservacao
select t.id_titulo_receber_observacao, t.sequencial_titulo_receber, t.observacao1,
t.observacao2, t.observacao3, t.observacao4
 From Korva_fin.titulo_receber_observacao t
 Where t.sequencial_titulo_receber =:sequencial_titulo_receber

-- The rural property of the point-of-sale sale a title came from.
-- @Produtor
SELECT p.inscricao_produtor,
p.endereco,p.cidade, p.cep, p.uf,
tr.sequencial_titulo_receber
FROM  korva_fin.titulo_receber tr
,korva_fin.relacionamento_titulo_receber r
,korva_fin.venda_pdv v
,korva_coop.propriedade_rural p
WHERE tr.sequencial_titulo_receber = r.sequencial_titulo_receber
AND r.Id_Venda_Pdv               = v.Id_Venda_Pdv
AND v.Id_Propriedade_Rural       = p.Id_Propriedade_Rural
AND tr.sequencial_titulo_receber = :p_sequencial_titulo_receber

-- A title of an order with a contractual discount under a trade-agreement instruction.
-- @AcordoComercial
 SELECT 1 
FROM korva_fin.instrucao_titulo i 
,korva_fin.instrucao_cobranca ic 
WHERE i.codigo_instrucao_cobranca = ic.codigo_instrucao_cobranca 
AND ic.campo_modificacao = 'A' 
AND EXISTS (SELECT 1 
FROM korva_fin.relacionamento_titulo_receber r 
,korva_ven.pedido p 
,korva_ven.item_pedido ip 
WHERE p.sequencial_pedido = r.sequencial_pedido 
AND p.sequencial_pedido = ip.sequencial_pedido 
AND ip.desconto_contratual > 0 
AND r.sequencial_titulo_receber = i.sequencial_titulo_receber) 
AND i.sequencial_titulo_receber = :sequencial_titulo_receber 

-- Vastrel's index of a title on its note's issue date.
-- @IndiceVastrel
SELECT korva_fin.valor_indice( t.codigo_indice, n.data_emissao) valor_indice,
i.mascara, i.descricao 
FROM korva_fin.titulo_receber t,
korva_mat.nota_saida n,
korva_ven.pedido p,
korva_fin.relacionamento_titulo_receber r,
korva_fin.indice i
WHERE t.sequencial_titulo_receber = r.sequencial_titulo_receber
AND r.sequencial_pedido         = p.sequencial_pedido
AND p.sequencial_pedido         = n.sequencial_pedido
AND t.codigo_indice             = i.codigo_indice
AND t.sequencial_titulo_receber = :p_sequencial_titulo_receber
