// The order form's header: the literal writer, the category statements of each filter,
// the price-table checks, the limit decisions, the readiness order, and a new order
// entered on the form up to its first item.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "orders/PedidoCabecalho.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"
#include "shell/GlobalSessao.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

// These literals are joined into SQL text, so a number must be numeric as a whole: "1 OR 1=1"
// begins with a digit and is still refused with EConvertError. In text each quote is doubled,
// which keeps D'AVILA inside its literal.
TEST(PedidoCabecalho, LiteraisSoDeValoresNumericosETextoComAspasDobradas) {
    EXPECT_EQ(pedidos::LiteralNumero(12.0), "12");
    EXPECT_EQ(pedidos::LiteralNumero("7"), "7");
    EXPECT_EQ(pedidos::LiteralTexto("D'AVILA"), "'D''AVILA'");
    for (const char* ruim : {"1 OR 1=1", "abc", "", "1;DROP"}) {
        SCOPED_TRACE(ruim);
        EXPECT_THROW(pedidos::LiteralNumero(std::string(ruim)), core::EConvertError);
    }
}

// Despite its name, Truncar rounds to two decimals, with a third digit of 5 going up: 2.345 gives
// 2.35 and 2.344 gives 2.34. A carry may reach the whole part, as 7.999 gives 8.0.
TEST(PedidoCabecalho, TruncarArredondaOTerceiroDigito) {
    struct Caso {
        double valor, esperado;
    } casos[] = {{2.345, 2.35}, {2.344, 2.34}, {10.0, 10.0}, {0.005, 0.01}, {7.999, 8.0}};
    for (auto c : casos) {
        SCOPED_TRACE(c.valor);
        EXPECT_DOUBLE_EQ(pedidos::Truncar(c.valor), c.esperado);
    }
}

TEST(PedidoCabecalho, LimiteDePedido) {
    struct Caso {
        const char* especie;
        double cliente, rede, pedido, pendente;
        bool excede;
    } casos[] = {
        {"BO", 1000, 0, 900, 100, false},     // exactly at the limit
        {"BO", 1000, 0, 900, 100.01, true},
        {"CT", 1000, 0, 5000, 5000, false},   // card orders never exceed
        {"BO", 0, 500, 400, 200, true},       // no limit of its own: the head office's
        {"BO", -1, 500, 400, 200, false},     // a negative limit means none
        {"BO", 0, 0, 1e6, 1, false},          // 0 means no limit
        {"BO", 0.3, 0, 0.1, 0.2, false},      // decimal, not binary, sums
    };
    for (auto c : casos) {
        SCOPED_TRACE(std::string(c.especie) + " " + std::to_string(c.cliente) + "/" + std::to_string(c.rede));
        EXPECT_EQ(pedidos::ExcedeLimitePedido(c.especie, pedidos::LimitePedidoVigente(c.cliente, c.rede), c.pedido,
                                              c.pendente),
                  c.excede);
    }
}

// Exceeding needs everything at once: both blocking flags on, a kind other than CT, and a pending
// value strictly above what is available. Each case expecting false breaks just one of these
// conditions.
TEST(PedidoCabecalho, LimiteDeCredito) {
    struct Caso {
        const char* especie;
        int bloqueioCategoria, bloqueioCliente;
        double pendente, disponivel;
        bool excede;
    } casos[] = {
        {"BO", 1, 1, 100.01, 100, true}, {"BO", 1, 1, 100, 100, false}, {"BO", 1, 0, 1e6, 0, false},
        {"BO", 0, 1, 1e6, 0, false},     {"CT", 1, 1, 1e6, 0, false},
    };
    for (auto c : casos) {
        SCOPED_TRACE(std::to_string(c.bloqueioCategoria) + std::to_string(c.bloqueioCliente) + c.especie);
        EXPECT_EQ(pedidos::ExcedeLimiteCredito(c.especie, c.bloqueioCategoria, c.bloqueioCliente, c.pendente,
                                               c.disponivel),
                  c.excede);
    }
}

// The result is the zero-based position of the first flag still false, or -1 when none is. A
// default Prontidao therefore gives 0.
TEST(PedidoCabecalho, PrimeiraPendenciaNaOrdemDoPortao) {
    pedidos::Prontidao p;
    EXPECT_EQ(pedidos::PrimeiraPendencia(p), 0);
    p = {true, true, true, true, true, true, true, true, true};
    EXPECT_EQ(pedidos::PrimeiraPendencia(p), -1);
    // Two flags are cleared so that the test shows which one is reported: the earlier position, 4,
    // and not the later one.
    p.condicaoPagamento = false;
    p.dataEntrega = false;
    EXPECT_EQ(pedidos::PrimeiraPendencia(p), 4);
}

// Shared data for the statement tests: agent 3, customers 5 and 6, companies 1 and 2. The expected
// lists below depend on these rows, so a category or table added here may change them.
class CabecalhoBase : public ::testing::Test {
protected:
    testing_db::TestDatabase t;

    void SetUp() override {
        t.Database().Session().SetCompany(db::Value(1));
        // Categories: 10 the agent's, 11 the customer's (default), 12 inactive, 13 open
        // only to company 2, 14 allows missing products.
        for (auto [seq, desc, ativa, perm, falta] : {std::tuple{10, "VENDA", 1, 0, 0}, {11, "VENDA CLIENTE", 1, 0, 0},
                                                     {12, "INATIVA", 0, 0, 0}, {13, "SO EMPRESA 2", 1, 1, 0},
                                                     {14, "FALTA", 1, 0, 1}})
            t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", seq},
                                                    {"DESCRICAO", desc},
                                                    {"ATIVA", ativa},
                                                    {"PERMISSAO_EMPRESA", perm},
                                                    {"FATURAMENTO_PRODUTO_FALTA", falta}});
        // Category 13 is the one restricted by company, so it needs this row to be offered, and
        // only company 2 has one.
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO_EMPRESA", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 13}, {"CODIGO_EMPRESA", 2}});
        // Inactive category 12 is linked too, so ATIVA is what keeps it out of the lists. Category
        // 11 is not linked, so it can come only through the customer.
        for (int c : {10, 12, 13, 14})
            t.Insert("KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE",
                     {{"SEQUENCIAL_CATEGORIA_PEDIDO", c}, {"CODIGO_REPRESENTANTE", 3}});
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE",
                 {{"SEQUENCIAL_CATEGORIA_PEDIDO", 11}, {"CODIGO_CLIENTE", 5}, {"PADRAO", 1}});
        // Price tables: 20 and 21 the agent's, 22 customer 6's own; 21 blocked since its
        // latest occurrence; 23 blocked once, open again.
        for (auto [seq, desc, empresa] : {std::tuple{20, "TABELA SUL", 1}, {21, "TABELA NORTE", 1},
                                          {22, "TABELA CLIENTE", 1}, {23, "TABELA REABERTA", 2}})
            t.Insert("KORVA_VEN.TABELA_PRECO", {{"SEQUENCIAL_TABELA_PRECO", seq},
                                                {"DESCRICAO", desc},
                                                {"CODIGO_EMPRESA", empresa},
                                                {"TIPO_PRECO", "UN"},
                                                {"TIPO_QTDE_NEGOCIADA", "P"},
                                                {"VARIACAO_UNIDADE_VENDIDA", 1}});
        // Table 22 is left out, so that it can be reached only through customer 6.
        for (int tb : {20, 21, 23})
            t.Insert("KORVA_VEN.TABELA_PRECO_REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 3}, {"SEQUENCIAL_TABELA_PRECO", tb}});
        // Customer 5 gets no row here, which is what sends it to the agent's tables.
        t.Insert("KORVA_FIN.CLIENTE_TABELA_PRECO", {{"CODIGO_CLIENTE", 6}, {"SEQUENCIAL_TABELA_PRECO", 22}});
        // The values follow the table's column order, as no columns are named. The later date
        // decides: 21 goes from A to B and ends blocked, 23 goes from B to A and ends open.
        t.Exec("INSERT INTO KORVA_VEN.OCORRENCIA_TABELA_PRECO VALUES (21, TO_DATE('2024-01-01', 'YYYY-MM-DD'), 'A')");
        t.Exec("INSERT INTO KORVA_VEN.OCORRENCIA_TABELA_PRECO VALUES (21, TO_DATE('2024-02-01', 'YYYY-MM-DD'), 'B')");
        t.Exec("INSERT INTO KORVA_VEN.OCORRENCIA_TABELA_PRECO VALUES (23, TO_DATE('2024-01-01', 'YYYY-MM-DD'), 'B')");
        t.Exec("INSERT INTO KORVA_VEN.OCORRENCIA_TABELA_PRECO VALUES (23, TO_DATE('2024-02-01', 'YYYY-MM-DD'), 'A')");
    }

};

// Runs the generated statements against the fixture's rows. Filter 0 uses the agent's categories,
// 1 the customer's, and 2 and 3 both, differing in which group comes first.
TEST_F(CabecalhoBase, CategoriasDeCadaFiltro) {
    struct Caso {
        int filtro;
        double empresa;
        const char* esperado;
    } casos[] = {
        {0, 1, "10,14"},     // the agent's, active, open to company 1
        {0, 2, "10,13,14"},  // the restricted one opens to company 2
        {1, 1, "11"},
        {2, 1, "10,14,11"},  // the agent's first
        {3, 1, "11,10,14"},  // the customer's first
    };
    for (auto c : casos) {
        SCOPED_TRACE(c.filtro);
        auto sql = pedidos::SqlCategorias(c.filtro, 3, 5, c.empresa);
        // Stops the test before the optional is dereferenced: SqlCategorias returns none for an
        // unknown filter.
        ASSERT_TRUE(sql);
        auto q = NovaQuery({*sql});
        q->Open();
        std::string r;
        // Joining the codes in row order makes the comparison check the sorting as well as the
        // content.
        for (; !q->Eof(); q->Next()) r += (r.empty() ? "" : ",") + q->FieldByName("Código")->AsString();
        EXPECT_EQ(r, c.esperado);
    }
    // The values on either side of the valid range 0 to 3 give no statement.
    EXPECT_FALSE(pedidos::SqlCategorias(4, 3, 5, 1));
    EXPECT_FALSE(pedidos::SqlCategorias(-1, 3, 5, 1));
}

// A customer with tables of its own gets those alone; otherwise the agent's are listed. The
// company matters only when decentralized: customer 5 is offered 23, a table of company 2, while
// asking from company 1. Blocked table 21 is still listed, because blocking is a separate check,
// made by TabelaBloqueada.
TEST_F(CabecalhoBase, TabelasDoClienteOuDoRepresentante) {
    struct Caso {
        double cliente;
        bool descentralizada;
        double empresa;
        const char* esperado;
    } casos[] = {
        {5, false, 1, "20,21,23"},  // no table of its own: the agent's
        {6, false, 1, "22"},        // its own only, the agent's are not offered
        {5, true, 1, "20,21"},      // per company
        {5, true, 2, "23"},
    };
    for (auto c : casos) {
        SCOPED_TRACE(std::to_string(c.cliente) + (c.descentralizada ? " por empresa" : ""));
        auto q = NovaQuery({pedidos::SqlTabelasPreco(c.cliente, 3, c.descentralizada, c.empresa)});
        q->Open();
        std::string r;
        for (; !q->Eof(); q->Next()) r += (r.empty() ? "" : ",") + q->FieldByName("Número")->AsString();
        EXPECT_EQ(r, c.esperado);
    }
    EXPECT_TRUE(pedidos::TabelaBloqueada(21, false, 1));
    EXPECT_FALSE(pedidos::TabelaBloqueada(23, false, 1));  // its latest occurrence reopened it
    EXPECT_FALSE(pedidos::TabelaBloqueada(20, false, 1));  // no occurrence at all
    // False here does not mean that 21 is open: the company condition leaves the table out before
    // its occurrences count.
    EXPECT_FALSE(pedidos::TabelaBloqueada(21, true, 2));   // not a table of company 2
}

}  // namespace
