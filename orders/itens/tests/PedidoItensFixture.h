/*
 * Fills a test database with one small sales world and opens the order form on it, so that an item
 * test starts from known figures. SetUp writes the rows with plain inserts, and nothing is open
 * yet when it returns, which leaves a test free to change rows first. Formulario then builds the
 * order form and the detail form over the same header query, loads the order and gives the detail
 * form back. Tests drive the windows through the robot and read the stored result with Valor.
 * TearDown releases both forms while the database is still there.
 */
#pragma once
// The order and master data the item tests share (PedidoItensTest.cpp, ItemAbasTest.cpp).
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "orders/pedido/ContextoDaLista.h"
#include "orders/lista/U_DigitacaoPedido.h"
#include "orders/pedido/U_DigitacaoPedidoDetalhe.h"
#include "platform/core/DateTime.h"
#include "platform/db/Query.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace pedidos_teste {

// Company 1; agent 3 (entity 300) and customer 5 (entity 500); category 10, price table 20,
// condition 7, species 1; an open order 1 of 13/03/2024. Products: 1010 "PICANHA" sold by
// weight (kilos, 1.2 kg a piece), 2020 "CAIXA LINGUICA" sold by the box (a "CX" product of
// 5 kg), 3030 "COSTELA" sold by the piece priced per kilo (2.5 kg a piece), all of line 1,
// which the agent sells; 4040 of line 2, which it does not.
class PedidoItensFixture : public ::testing::Test {
protected:
    // Declared before the robot, so destroyed after it; TearDown has run by then, and the forms
    // are gone before the database they query.
    testing_db::TestDatabase t;
    uitest::Robot robot;
    // Null until Formulario runs, then owned by the fixture. A test that never opens the form is
    // fine too, since deleting a null pointer does nothing.
    TF_DigitacaoPedidoDetalhe* d = nullptr;

    void SetUp() override {
        // Company 1 is the key the parameter, price table and order rows below carry.
        t.Database().Session().SetCompany(db::Value(1));
        // The clock stands on the order's own issue date, so nothing here depends on the day the
        // tests run.
        robot.SetNow(core::EncodeDate(2024, 3, 13) + core::EncodeTime(10, 0, 0));
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO UM"}});
        // Tests turn options on with an UPDATE of this row, such as UTILIZA_LIMITE_CREDITO_RPL.
        // The row has to exist: an UPDATE that finds no row changes nothing and raises no error.
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1},
                                          {"TIPO_NOME_CLIENTE", "R"},
                                          {"FILTRO_DIGITACAO_PEDIDO", "R"},
                                          {"FILTRO_CATEGORIA_PEDIDO", 0},
                                          {"FRETE_PADRAO", 0}});
        // The same holds here: LIMITE_ITENS_PEDIDO, UTILIZA_TABELA_PRECO and the other settings
        // are switched by updating this one row.
        t.Insert("KORVA.CONFIG_KORVA", {{"CODIGO_PAIS_EMPRESA", 1058}});
        // USERNAME is asked from the database, so the employee matches whatever account the tests
        // connect with, and that account may see orders and regions.
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 1},
                                          {"USERNAME", t.Scalar("SELECT USER FROM DUAL").Text()},
                                          {"VISUALIZAR_PEDIDOS", 1},
                                          {"VISUALIZAR_REGIOES", 1}});
        t.Insert("KORVA_FIN.CIDADE", {{"CODIGO_CIDADE", 1}, {"NOME", "SAO PAULO"}, {"UF", "SP"},
                                      {"CODIGO_MUNICIPIO_IBGE", 3550308}});
        t.Insert("KORVA_FIN.CEP", {{"CEP", "01001-000"}, {"CODIGO_CIDADE", 1}});
        t.Insert("KORVA_MAT.ESTADO", {{"UF", "SP"}, {"NOME", "SAO PAULO"}, {"CODIGO_REGIAO_UF", 3}});
        // ID_ENTIDADE and CODIGO_ENTIDADE differ on purpose of use: the agent and customer rows
        // below join by the id (30 and 50), not by the code (300 and 500).
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 30}, {"CODIGO_ENTIDADE", 300}, {"NOME", "AGENTE TRES"},
                                        {"CEP", "01001-000"}});
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 50}, {"CODIGO_ENTIDADE", 500}, {"NOME", "MERCADO CINCO"},
                                        {"CEP", "01001-000"}});
        t.Insert("KORVA_FIN.REPRESENTANTE",
                 {{"CODIGO_REPRESENTANTE", 3}, {"ID_ENTIDADE", 30}, {"NOME_FANTASIA", "AGENTE TRES"}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 5},
                                       {"ID_ENTIDADE", 50},
                                       {"RAZAO_SOCIAL", "MERCADO CINCO LTDA"},
                                       {"CGC", "11222333000181"},
                                       {"UF", "SP"},
                                       {"CEP", "01001-000"},
                                       {"TIPO_PESSOA", "J"},
                                       {"SEQUENCIAL_SITUACAO_CLIENTE", 1},
                                       {"SEQUENCIAL_REGIAO_VENDA", 1}});
        // This row and the other link rows below tie customer, region, category, price table,
        // condition and species to agent 3. A new agent or price table in a test needs its own
        // links as well.
        t.Insert("KORVA_FIN.CLIENTE_REPRESENTANTE", {{"CODIGO_CLIENTE", 5}, {"CODIGO_REPRESENTANTE", 3}});
        t.Insert("KORVA_FIN.REGIAO_VENDA", {{"CODIGO_REGIAO_VENDA", 1}, {"DESCRICAO", "CAPITAL"},
                                            {"SEQUENCIAL_SETOR_VENDA", 4}});
        t.Insert("KORVA_FIN.REGIAO_REPRESENTANTE", {{"CODIGO_REGIAO_VENDA", 1}, {"CODIGO_REPRESENTANTE", 3}});
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 10}, {"DESCRICAO", "VENDA"}, {"ATIVA", 1}});
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE",
                 {{"SEQUENCIAL_CATEGORIA_PEDIDO", 10}, {"CODIGO_REPRESENTANTE", 3}});
        // The table's prices are not typed: the band gives them.
        t.Insert("KORVA_VEN.TIPO_TABELA", {{"ID_TIPO_TABELA", 1}, {"DESCRICAO", "FIXA"}, {"PERMITIR_ALTERAR_PRECO", 0}});
        t.Insert("KORVA_VEN.TABELA_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 20}, {"DESCRICAO", "TABELA SUL"},
                                            {"CODIGO_EMPRESA", 1}, {"TIPO_PRECO", "UN"}, {"ID_TIPO_TABELA", 1}});
        t.Insert("KORVA_VEN.TABELA_PRECO_REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 3}, {"SEQUENCIAL_TABELA_PRECO", 20}});
        t.Insert("KORVA_VEN.CONDICAO_PAGAMENTO",
                 {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 7}, {"CODIGO_CONDICAO_PAGAMENTO", "30D"}, {"DESCRICAO", "30 DIAS"}});
        t.Insert("KORVA_VEN.PARCELA_CONDICAO", {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 7}, {"PARCELA", 1}});
        // The condition is tied to customer situation 1, the one customer 5 has, and not to the
        // customer itself.
        t.Insert("KORVA_FIN.CONDICAO_SITUACAO", {{"SEQUENCIAL_SITUACAO_CLIENTE", 1}, {"SEQUENCIAL_CONDICAO_PAGAMENTO", 7}});
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 1}, {"DESCRICAO", "BOLETO"}, {"TIPO", "BO"}});
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA_REPRES", {{"CODIGO_REPRESENTANTE", 3}, {"ID_ESPECIE_COBRANCA", 1}});
        t.Insert("KORVA_MAT.UNIDADE_MEDIDA", {{"UNIDADE", "KG"}, {"DESCRICAO", "QUILOGRAMA"}});
        t.Insert("KORVA_MAT.UNIDADE_MEDIDA", {{"UNIDADE", "CX"}, {"DESCRICAO", "CAIXA"}});
        // code, key, line, sold by, weight unit, net weight, pieces a box
        for (auto [codigo, seq, linha, tipo, unidade, peso, caixa] :
             {std::tuple{"1010", 101, 1, "P", "KG", 1.2, 1.0}, {"2020", 202, 1, "U", "CX", 5.0, 1.0},
              {"3030", 303, 1, "U", "KG", 2.5, 1.0}, {"4040", 404, 2, "U", "KG", 1.0, 1.0}}) {
            // Material and product share one key here, so 101 names both the material and the
            // product 1010.
            t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", seq}, {"SEQUENCIAL_PRODUTO", seq}, {"TIPO_MATERIAL", "M"}});
            // The stored description is "PRODUTO 1010" and so on. The std::string is needed
            // because two character pointers cannot be added.
            t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", seq},
                                           {"CODIGO_PRODUTO", codigo},
                                           {"DESCRICAO", std::string("PRODUTO ") + codigo},
                                           {"CODIGO_MATERIAL", seq},
                                           {"SEQUENCIAL_LINHA", linha},
                                           {"TIPO_UNIDADE_EXPEDICAO", tipo},
                                           {"FORMA_EXPEDICAO_PADRAO", "B"},
                                           {"UNIDADE", unidade},
                                           {"PESO_LIQUIDO", peso},
                                           {"QUANTIDADE_CAIXA", caixa}});
        }
        t.Insert("KORVA_VEN.LINHA_REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 3}, {"SEQUENCIAL_LINHA", 1}});
        // Table prices: the kilo of 1010 at 39.9 (minimum 38), the box of 2020 at 87.5, the
        // kilo of 3030 at 21.3333 (a promotion of 19.99); 4040 is on the table too.
        for (auto [seq, valor, minimo, promocao] : {std::tuple{101, 39.9, 38.0, 0.0}, {202, 87.5, 0.0, 0.0},
                                                    {303, 21.3333, 0.0, 19.99}, {404, 10.0, 0.0, 0.0}})
            t.Insert("KORVA_VEN.ITEM_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 20},
                                              {"SEQUENCIAL_PRODUTO", seq},
                                              {"VALOR", valor},
                                              {"PRECO_MINIMO", minimo},
                                              {"PRECO_PROMOCAO", promocao}});
        // The order starts without items and with a total of 0, so a header total read in a test
        // is the value of the items typed there. Key 1 is the one tests pass to Abre.
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 1},
                                      {"NUMERO_PEDIDO", 1001},
                                      {"CODIGO_EMPRESA", 1},
                                      {"CODIGO_CLIENTE", 5},
                                      {"CODIGO_REPRESENTANTE", 3},
                                      {"ID_ESPECIE_COBRANCA", 1},
                                      {"SEQUENCIAL_CATEGORIA_PEDIDO", 10},
                                      {"SEQUENCIAL_TABELA_PRECO", 20},
                                      {"SEQUENCIAL_CONDICAO_PAGAMENTO", 7},
                                      {"SEQUENCIAL_REGIAO_VENDA", 1},
                                      {"SITUACAO", "E"},
                                      {"FECHADO", 0},
                                      {"VALOR_TOTAL", 0},
                                      {"DATA_EMISSAO", core::EncodeDate(2024, 3, 13)}});
    }

    void TearDown() override {
        // The detail form goes first: it was built on the order form and uses that form's
        // MainTable.
        delete d;
        // The form pointer is a global, so it is also set to null; the next test creates its own
        // form into it.
        ui::FreeAndNil(F_DigitacaoPedido);
    }

    // The order form on order 1, its items open.
    TF_DigitacaoPedidoDetalhe& Formulario() {
        // Call it once in a test: d holds a single form, and a second call would lose the first
        // one.
        ui::CreateForm<TF_DigitacaoPedido>(ui::Application, F_DigitacaoPedido);
        F_DigitacaoPedido->Show();
        // Loads the order into MainTable, which the detail form takes over below.
        F_DigitacaoPedido->Pesquisa();
        // The tax authority's lookup of the header save: enabled.
        F_DigitacaoPedido->consultaCadastro = [](const std::string&, const std::string&, double) {
            // A fixed answer takes the place of the real lookup, so a header save in a test
            // depends on no outside service.
            return pedidos::RespostaCadastro{0, "<retCons><cStat>111</cStat></retCons>"};
        };
        d = new TF_DigitacaoPedidoDetalhe(F_DigitacaoPedido, pedidos::ContextoDaLista(*F_DigitacaoPedido, TF_DigitacaoPedidoDetalhe::ContextoDaEmpresa(1, false)));
        // Both forms now work on one header query. This is why the value of an item shows in
        // d->MainTable while the header is still being edited. It is set before PreparaItens,
        // which opens the items for that header.
        d->MainTable = F_DigitacaoPedido->MainTable;
        d->PreparaItens();
        return *d;
    }

    // Gives the single figure of a query as a double, whether the database returned it as an
    // integer (a COUNT) or as a fraction (a price).
    double Valor(const std::string& sql) {
        db::Value v = t.Scalar(sql);
        // Null reads as 0, so a check against 0 cannot tell an empty column from a stored zero.
        // Where that matters a test counts the column instead.
        if (v.IsNull()) return 0;
        return v.IsInteger() ? static_cast<double>(v.Integer()) : v.Float();
    }
};

}  // namespace pedidos_teste
