/*
 * Builds the data that the return-order tests share. Cadastros writes the base rows, Devolucao
 * makes the matching return context in memory without touching the database, and PedidoGravado
 * writes a bare order header. The three agree only through literal keys (company 1, client 10,
 * agent 5, table 2, products 101 to 103, return 900), so a key changed in one has to change in the
 * others and in the expected values of the tests. Cadastros goes first, because the other two name
 * its rows.
 */
#include "returns/orders/tests/Devolucao.h"

#include "platform/core/DateTime.h"

namespace devolucao_teste {

// Expects a database without these rows, as the keys are fixed. The user name goes in unchanged as
// employee and as region user, so the caller has to pass it in the spelling the database reports.
void Cadastros(testing_db::TestDatabase& t, const std::string& usuario) {
    t.Insert("KORVA.CONFIG_KORVA", {{"MOEDA_NACIONAL", 1}, {"UTILIZA_TABELA_PRECO", 1}, {"CONTROLA_NUMERACAO_PEDIDO", 0}});
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO SERRANO LTDA"}});
    t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"FILTRO_DIGITACAO_PEDIDO", "R"},
                                      {"FILTRO_CATEGORIA_PEDIDO", 0}, {"HABILITA_CRITERIO_FATURAMENTO", 1}});
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 1}, {"USERNAME", usuario}, {"VISUALIZAR_PEDIDOS", 1}});
    t.Insert("KORVA_FIN.REGIAO_VENDA", {{"CODIGO_REGIAO_VENDA", 4}, {"DESCRICAO", "SERRA GAUCHA"}});
    t.Insert("KORVA_FIN.REGIAO_VENDA", {{"CODIGO_REGIAO_VENDA", 6}, {"DESCRICAO", "LITORAL"}});
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 510}, {"CODIGO_ENTIDADE", 510}, {"NOME", "ACOUGUE BOM CORTE LTDA"},
                                    {"FANTASIA", "BOM CORTE"}, {"CPF_CNPJ", "11.222.333/0001-81"}, {"ATIVA", 1}});
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 511}, {"CODIGO_ENTIDADE", 511}, {"NOME", "MERCADO PAMPA LTDA"},
                                    {"FANTASIA", "PAMPA"}, {"CPF_CNPJ", "45.997.418/0001-53"}, {"ATIVA", 1}});
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 505}, {"CODIGO_ENTIDADE", 505}, {"NOME", "JOAO REPRESENTACOES"},
                                    {"ATIVA", 1}});
    t.Insert("KORVA_FIN.SITUACAO_CLIENTE", {{"SEQUENCIAL_SITUACAO_CLIENTE", 1}, {"DESCRICAO", "NORMAL"}});
    t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 10}, {"ID_ENTIDADE", 510}, {"RAZAO_SOCIAL", "ACOUGUE BOM CORTE LTDA"},
                                   {"NOME_FANTASIA", "BOM CORTE"}, {"CGC", "11.222.333/0001-81"},
                                   {"SEQUENCIAL_SITUACAO_CLIENTE", 1}, {"SEQUENCIAL_REGIAO_VENDA", 4}, {"UF", "RS"}});
    // Unlike client 10, this client has no sales region, which leaves one client with an empty
    // region to test against.
    t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 11}, {"ID_ENTIDADE", 511}, {"RAZAO_SOCIAL", "MERCADO PAMPA LTDA"},
                                   {"NOME_FANTASIA", "PAMPA"}, {"CGC", "45.997.418/0001-53"},
                                   {"SEQUENCIAL_SITUACAO_CLIENTE", 1}, {"UF", "RS"}});
    t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 5}, {"ID_ENTIDADE", 505}, {"NOME", "JOAO REPRESENTACOES"},
                                         {"NOME_FANTASIA", "JOAO"}, {"VENDA_PADRAO", "N"}});
    t.Insert("KORVA_FIN.TIPO_COMISSAO", {{"ID_TIPO_COMISSAO", 1}, {"DESCRICAO", "SOBRE VENDA"}, {"COMPOSICAO", "P"}});
    t.Insert("KORVA_FIN.TIPO_COMISSAO", {{"ID_TIPO_COMISSAO", 2}, {"DESCRICAO", "SOBRE TABELA"}, {"COMPOSICAO", "O"}});
    // The agent went in without a commission type, since the types are written after it; this ties
    // agent 5 to type 1, while agent 6 below gets type 2 in its own insert.
    t.Exec("UPDATE KORVA_FIN.REPRESENTANTE SET ID_TIPO_COMISSAO = 1 WHERE CODIGO_REPRESENTANTE = 5");
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 506}, {"CODIGO_ENTIDADE", 506}, {"NOME", "MARIA VENDAS"}, {"ATIVA", 1}});
    // Agent 6 has no client, category, price table or region in these rows, so a search limited to
    // an agent's own links finds nothing for it.
    t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 6}, {"ID_ENTIDADE", 506}, {"NOME", "MARIA VENDAS"},
                                         {"NOME_FANTASIA", "MARIA"}, {"VENDA_PADRAO", "S"}, {"ID_TIPO_COMISSAO", 2}});
    t.Insert("KORVA_FIN.CLIENTE_REPRESENTANTE", {{"CODIGO_CLIENTE", 10}, {"CODIGO_REPRESENTANTE", 5}});
    t.Insert("KORVA_FIN.CLIENTE_REPRESENTANTE", {{"CODIGO_CLIENTE", 11}, {"CODIGO_REPRESENTANTE", 5}});
    t.Insert("KORVA_VEN.CONDICAO_PAGAMENTO", {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 3}, {"CODIGO_CONDICAO_PAGAMENTO", 28},
                                              {"DESCRICAO", "28 DIAS"}});
    t.Insert("KORVA_VEN.CONDICAO_PAGAMENTO", {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 4}, {"CODIGO_CONDICAO_PAGAMENTO", 60},
                                              {"DESCRICAO", "60 DIAS"}});
    t.Insert("KORVA_FIN.SITUACAO_CLIENTE", {{"SEQUENCIAL_SITUACAO_CLIENTE", 2}, {"DESCRICAO", "ESPECIAL"}});
    t.Insert("KORVA_FIN.CONDICAO_SITUACAO", {{"SEQUENCIAL_SITUACAO_CLIENTE", 1}, {"SEQUENCIAL_CONDICAO_PAGAMENTO", 3}});
    // Condition 4 belongs to situation 2 alone, and both clients are in situation 1: a list
    // filtered by the client's situation shows condition 3 and leaves this one out.
    t.Insert("KORVA_FIN.CONDICAO_SITUACAO", {{"SEQUENCIAL_SITUACAO_CLIENTE", 2}, {"SEQUENCIAL_CONDICAO_PAGAMENTO", 4}});
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 7}, {"DESCRICAO", "BOLETO"}, {"TIPO", "CO"}});
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA_REPRES", {{"CODIGO_REPRESENTANTE", 5}, {"ID_ESPECIE_COBRANCA", 7}});
    t.Insert("KORVA_VEN.TABELA_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 2}, {"DESCRICAO", "TABELA SERRA"}, {"CODIGO_EMPRESA", 1}});
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 101}, {"CODIGO_PRODUTO", "1010"}, {"DESCRICAO", "PICANHA BOVINA KG"},
                                   {"PESO_LIQUIDO", 1.2}, {"PESO_BRUTO", 1.25}});
    // The net weight of 5 turns boxes into kilos in the totals: 3 boxes count as 15 kg. This is
    // also the one product here with the day-production flag.
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 102}, {"CODIGO_PRODUTO", "2020"},
                                   {"DESCRICAO", "LINGUICA TOSCANA CX 5KG"}, {"PESO_LIQUIDO", 5}, {"PESO_BRUTO", 5.25},
                                   {"PERMITE_CARREGAR_PRODUCAO_DIA", 1}});
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 103}, {"CODIGO_PRODUTO", "3030"}, {"DESCRICAO", "COSTELA KG"},
                                   {"PESO_LIQUIDO", 1}, {"PESO_BRUTO", 1}});
    t.Insert("KORVA_VEN.ITEM_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 2}, {"SEQUENCIAL_PRODUTO", 101}, {"VALOR", 21.50},
                                      {"PRECO_MINIMO", 18.90}});
    // Prices are per kilo, so a 5 kg box costs 45.00, or 44.00 on promotion. The promotion lies
    // below the minimum of 9.00, which shows which of the two a check lets win.
    t.Insert("KORVA_VEN.ITEM_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 2}, {"SEQUENCIAL_PRODUTO", 102}, {"VALOR", 9.00},
                                      {"PRECO_MINIMO", 9.00}, {"PRECO_PROMOCAO", 8.80}});
    t.Insert("KORVA_VEN.ITEM_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 2}, {"SEQUENCIAL_PRODUTO", 103}, {"VALOR", 16.00},
                                      {"PRECO_MINIMO", 14.00}});
    // The release of 13.00 lies under the minimum of 14.00 and names client 10, so the same price
    // for client 11 has no release behind it.
    t.Insert("KORVA_VEN.LIBERACAO_PRECO", {{"ID_LIBERACAO_PRECO", 1}, {"CODIGO_CLIENTE", 10}, {"SEQUENCIAL_PRODUTO", 103},
                                           {"PRECO_LIBERADO", 13.00}});
    // Agent 5 sells under "VENDA" (1), from table 2, in the region of the clerk (4); "BONIFICACAO"
    // (2) is open only to company 3.
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"DESCRICAO", "VENDA"}});
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO",
             {{"SEQUENCIAL_CATEGORIA_PEDIDO", 2}, {"DESCRICAO", "BONIFICACAO"}, {"PERMISSAO_EMPRESA", 1}});
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO_EMPRESA", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 2}, {"CODIGO_EMPRESA", 3}});
    // Agent 5 gets both categories, so that only the company rule can keep category 2 away from
    // company 1.
    for (int categoria : {1, 2})
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE",
                 {{"SEQUENCIAL_CATEGORIA_PEDIDO", categoria}, {"CODIGO_REPRESENTANTE", 5}});
    t.Insert("KORVA_VEN.TABELA_PRECO_REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 5}, {"SEQUENCIAL_TABELA_PRECO", 2}});
    t.Insert("KORVA_FIN.REGIAO_REPRESENTANTE", {{"CODIGO_REGIAO_VENDA", 4}, {"CODIGO_REPRESENTANTE", 5}});
    t.Insert("KORVA_FIN.REGIAO_USUARIO", {{"CODIGO_REGIAO_VENDA", 4}, {"USUARIO", usuario}});
    // Two returns, so that a test can tie one order to both and see that work on 900 leaves 901
    // alone. The returned orders 50 and 51 are just numbers here; no order rows are written for
    // them.
    t.Insert("KORVA_VEN.DEVOLUCAO_PEDIDO", {{"ID_DEVOLUCAO_PEDIDO", 900}, {"SEQUENCIAL_PEDIDO", 50}});
    t.Insert("KORVA_VEN.DEVOLUCAO_PEDIDO", {{"ID_DEVOLUCAO_PEDIDO", 901}, {"SEQUENCIAL_PEDIDO", 51}});
}

// Only the kind and the third item vary; the plate and the seal are fixed because the load list
// test looks for them.
devolucao::TContextoDevolucao Devolucao(const std::string& tipo, bool semFaturamento) {
    devolucao::TContextoDevolucao c;
    c.empresa = 1;
    c.idDevolucao = 900;
    c.tipo = tipo;
    c.pedidoDevolvido = 50;
    c.notaDevolvida = 7001;
    c.cliente = 10;
    c.transportadora = 0;
    c.placa = "IAB1C23";
    c.lacre = "778899";
    // The values go by position: product, quantity, boxes, unit kind, unit price, billing unit,
    // billing quantity, billing price, table price. Unit price 18.90 and table price 21.50 differ
    // on purpose, so a test can tell which one was copied.
    c.itens.push_back({101, 12.5, 1, "P", 18.90, "KG", 12.5, 18.90, 21.50});
    // The 15.3 kg weighed differ from the nominal 15 kg of 3 boxes, so using the wrong quantity
    // shows up in a total.
    c.itens.push_back({102, 15.3, 3, "U", 9.00, "CX", 3, 9.00, 9.00});
    // Has a unit price of 16.00 but an empty billing unit and a billing price of 0, the case where
    // the new item comes in without a value.
    if (semFaturamento) c.itens.push_back({103, 8.0, 1, "P", 16.00, "", 0, 0, 16.00});
    return c;
}

// Writes the header only: no items and no link to a return. The caller picks a number not yet
// used, which also becomes the order number as text.
void PedidoGravado(testing_db::TestDatabase& t, std::int64_t pedido) {
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", db::Value(pedido)}, {"NUMERO_PEDIDO", std::to_string(pedido)},
                                  {"CODIGO_EMPRESA", 1}, {"CODIGO_CLIENTE", 10}, {"CODIGO_REPRESENTANTE", 5},
                                  {"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"SEQUENCIAL_TABELA_PRECO", 2}, {"SEQUENCIAL_CONDICAO_PAGAMENTO", 3},
                                  {"ID_ESPECIE_COBRANCA", 7}, {"SITUACAO", "A"}, {"MERCADO", "I"},
                                  {"DATA_EMISSAO", "13/03/2024"}, {"SEQUENCIAL_REGIAO_VENDA", 4}});
}

}  // namespace devolucao_teste
