// The order form's header: the literal writer, the category statements of each filter,
// the price-table checks, the limit decisions, the readiness order, and a new order
// entered on the form up to its first item.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "orders/pedido/PedidoCabecalho.h"
#include "orders/pedido/ContextoDaLista.h"
#include "orders/lista/U_DigitacaoPedido.h"
#include "orders/pedido/U_DigitacaoPedidoDetalhe.h"
#include "orders/itens/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"
#include "shell/GlobalSessao.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

#include "orders/tests/TelaQt.h"

namespace {

// LiteralNumero accepts a double or a text and gives back the number as statement text: 12.0 loses
// its fraction and "7" stays as it is. LiteralTexto wraps the text in quotes and doubles a quote
// inside it, so D'AVILA keeps its apostrophe within one literal.
TEST(PedidoCabecalho, LiteraisSoDeValoresNumericosETextoComAspasDobradas) {
    EXPECT_EQ(pedidos::LiteralNumero(12.0), "12");
    EXPECT_EQ(pedidos::LiteralNumero("7"), "7");
    EXPECT_EQ(pedidos::LiteralTexto("D'AVILA"), "'D''AVILA'");
    // Two of these begin with a valid digit, so a conversion that reads the leading number and
    // stops there would let "1 OR 1=1" through as 1. The whole text has to be a number; letters
    // and the empty text raise the same EConvertError.
    for (const char* ruim : {"1 OR 1=1", "abc", "", "1;DROP"}) {
        SCOPED_TRACE(ruim);
        EXPECT_THROW(pedidos::LiteralNumero(std::string(ruim)), core::EConvertError);
    }
}

// Despite its name, Truncar rounds to two decimals with the half going up: 2.345 gives 2.35, not
// 2.34, and 7.999 carries over to 8.0. A plain cut at the second decimal would break three of the
// five rows. The rows hold positive values only.
TEST(PedidoCabecalho, TruncarArredondaOTerceiroDigito) {
    struct Caso {
        double valor, esperado;
    } casos[] = {{2.345, 2.35}, {2.344, 2.34}, {10.0, 10.0}, {0.005, 0.01}, {7.999, 8.0}};
    for (auto c : casos) {
        SCOPED_TRACE(c.valor);
        // EXPECT_DOUBLE_EQ allows a few units in the last place, because results such as 2.35 have
        // no exact binary form and depend on how the rounding was computed.
        EXPECT_DOUBLE_EQ(pedidos::Truncar(c.valor), c.esperado);
    }
}

// Two functions are chained. LimitePedidoVigente picks the limit in force from the customer's and
// the head office's, then ExcedeLimitePedido adds the order to the pending value and compares. In
// the fourth row the customer's 0 gives way to 500, and 400 + 200 = 600 exceeds it; in the fifth,
// -1 does not give way, so the same 600 passes.
TEST(PedidoCabecalho, LimiteDePedido) {
    struct Caso {
        const char* especie;
        double limiteCliente, limiteRede, valorPedido, valorPendente;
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
    // The last row is the reason for decimal sums: as doubles 0.1 + 0.2 is 0.30000000000000004,
    // which is above 0.3, so a binary comparison would refuse an order that is exactly at its
    // limit.
    for (auto c : casos) {
        SCOPED_TRACE(std::string(c.especie) + " " + std::to_string(c.limiteCliente) + "/" + std::to_string(c.limiteRede));
        EXPECT_EQ(pedidos::ExcedeLimitePedido(c.especie, pedidos::LimitePedidoVigente(c.limiteCliente, c.limiteRede),
                                              c.valorPedido, c.valorPendente),
                  c.excede);
    }
}

// The credit limit is exceeded only if everything holds at once: the category blocks, the customer
// blocks, the species is not "CT" and the pending value is strictly above the available one. Rows
// three to five switch off one of these conditions each, with a pending million against 0
// available, so that condition alone decides.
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

// PrimeiraPendencia returns the position of the first flag that is still false, or -1 when none
// is. A default Prontidao has nothing ready, hence 0. With two flags cleared together, the lower
// position is the one reported, here 4, so the user is led to one field at a time.
TEST(PedidoCabecalho, PrimeiraPendenciaNaOrdemDoPortao) {
    pedidos::Prontidao p;
    EXPECT_EQ(pedidos::PrimeiraPendencia(p), 0);
    // The nine flags are given by position. A member added to Prontidao would not be set by this
    // list and would keep its default value, and a false default would turn the expected -1 into
    // that member's position.
    p = {true, true, true, true, true, true, true, true, true};
    EXPECT_EQ(pedidos::PrimeiraPendencia(p), -1);
    p.condicaoPagamento = false;
    p.dataEntrega = false;
    EXPECT_EQ(pedidos::PrimeiraPendencia(p), 4);
}

// Base data shared by the header tests. The keys carry over to the derived fixtures and their case
// tables: agent 3, customers 5 and 6, companies 1 and 2, categories 10 to 14 and price tables 20
// to 23. GoogleTest builds a new fixture object for each test, so a change one test makes does not
// reach the next through its members.
class CabecalhoBase : public ::testing::Test {
protected:
    testing_db::TestDatabase t;

    // GoogleTest calls only the most derived SetUp, so a fixture built on this one has to call it
    // explicitly before adding its own rows.
    void SetUp() override {
        // The session works for company 1. The tests about company 2 pass it as an argument, or
        // give the row that company, and leave the session as it is.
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
        // Category 13 was stored with PERMISSAO_EMPRESA 1, which restricts it to the companies
        // listed in this table. The flag is 0 for the other categories, and they need no row here.
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO_EMPRESA", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 13}, {"CODIGO_EMPRESA", 2}});
        // The inactive 12 and the restricted 13 are linked to the agent on purpose: when a query
        // leaves them out, the reason can only be the active flag or the company rule, not a link
        // that was not there.
        for (int c : {10, 12, 13, 14})
            t.Insert("KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE",
                     {{"SEQUENCIAL_CATEGORIA_PEDIDO", c}, {"CODIGO_REPRESENTANTE", 3}});
        // Category 11 belongs to customer 5 alone and is not linked to agent 3, so the results
        // show which of the two sides a filter reads.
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
        // Table 22 is left out of the agent's tables, so it can be offered only through customer
        // 6's own link below.
        for (int tb : {20, 21, 23})
            t.Insert("KORVA_VEN.TABELA_PRECO_REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 3}, {"SEQUENCIAL_TABELA_PRECO", tb}});
        t.Insert("KORVA_FIN.CLIENTE_TABELA_PRECO", {{"CODIGO_CLIENTE", 6}, {"SEQUENCIAL_TABELA_PRECO", 22}});
        // The values go in by position, as table, date and type, so these inserts depend on the
        // column order of the table. Each of the two tables gets an 'A' and a 'B': for 21 the 'B'
        // is the later one, for 23 the 'A', so looking for any 'B' at all would wrongly block 23.
        t.Exec("INSERT INTO KORVA_VEN.OCORRENCIA_TABELA_PRECO VALUES (21, TO_DATE('2024-01-01', 'YYYY-MM-DD'), 'A')");
        t.Exec("INSERT INTO KORVA_VEN.OCORRENCIA_TABELA_PRECO VALUES (21, TO_DATE('2024-02-01', 'YYYY-MM-DD'), 'B')");
        t.Exec("INSERT INTO KORVA_VEN.OCORRENCIA_TABELA_PRECO VALUES (23, TO_DATE('2024-01-01', 'YYYY-MM-DD'), 'B')");
        t.Exec("INSERT INTO KORVA_VEN.OCORRENCIA_TABELA_PRECO VALUES (23, TO_DATE('2024-02-01', 'YYYY-MM-DD'), 'A')");
    }

};

// The filter chooses whose categories are listed and in which order: 0 the agent's, 1 the
// customer's, 2 and 3 both, starting with the agent's or the customer's. Category 12 appears in no
// row because it is inactive, and 13 appears only when the company is 2.
TEST_F(CabecalhoBase, CategoriasDeCadaFiltro) {
    struct Caso {
        int filtro;
        std::int64_t empresa;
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
        // The result may hold no statement, so it is tested before it is dereferenced. ASSERT_TRUE
        // ends the test there instead of going on with an empty value.
        auto consulta = pedidos::ConsultaCategorias(c.filtro, 3, 5, c.empresa);
        ASSERT_TRUE(consulta);
        auto q = pedidos::AbreConsulta(*consulta);
        std::string r;
        // Joining the codes with commas checks the set and the order in one comparison. For filter
        // 2 the text grows as "10", "10,14", "10,14,11".
        for (; !q->Eof(); q->Next()) r += (r.empty() ? "" : ",") + q->FieldByName("Código")->AsString();
        EXPECT_EQ(r, c.esperado);
    }
    // A filter outside 0 to 3 yields no statement at all, on either side of the range, rather than
    // falling back to one of the four lists.
    EXPECT_FALSE(pedidos::ConsultaCategorias(4, 3, 5, 1));
    EXPECT_FALSE(pedidos::ConsultaCategorias(-1, 3, 5, 1));
}

// A customer with tables of its own is offered those alone; otherwise the agent's are listed. The
// company counts only when the third argument is true: without it table 23 of company 2 is listed
// for company 1, with it the list splits into 20 and 21 for company 1 and 23 for company 2.
TEST_F(CabecalhoBase, TabelasDoClienteOuDoRepresentante) {
    struct Caso {
        std::int64_t cliente;
        bool descentralizada;
        std::int64_t empresa;
        const char* esperado;
    } casos[] = {
        {5, false, 1, "20,21,23"},  // no table of its own: the agent's
        {6, false, 1, "22"},        // its own only, the agent's are not offered
        {5, true, 1, "20,21"},      // per company
        {5, true, 2, "23"},
    };
    // Table 21 is in these lists although it is blocked. The list does not filter by occurrence;
    // TabelaBloqueada answers that separately, so a caller has to ask both.
    for (auto c : casos) {
        SCOPED_TRACE(std::to_string(c.cliente) + (c.descentralizada ? " por empresa" : ""));
        auto q = pedidos::AbreConsulta(pedidos::ConsultaTabelasPreco(c.cliente, 3, c.descentralizada, c.empresa));
        std::string r;
        for (; !q->Eof(); q->Next()) r += (r.empty() ? "" : ",") + q->FieldByName("Número")->AsString();
        EXPECT_EQ(r, c.esperado);
    }
    EXPECT_TRUE(pedidos::TabelaBloqueada(21, false, 1));
    EXPECT_FALSE(pedidos::TabelaBloqueada(23, false, 1));  // its latest occurrence reopened it
    EXPECT_FALSE(pedidos::TabelaBloqueada(20, false, 1));  // no occurrence at all
    // Table 21 is blocked, but per company it is not found for company 2 and the answer is false.
    // A false here therefore does not mean that the table may be used; that it belongs to the
    // company has to be checked on its own.
    EXPECT_FALSE(pedidos::TabelaBloqueada(21, true, 2));   // not a table of company 2
}


// A company, its clerk, an agent (entity 300) and a customer (entity 500) linked to it,
// with one category, price table, condition and species each open to them.
class FormularioPedido : public CabecalhoBase {
protected:
    // Declared after the database of the base class, so it is built later and destroyed earlier:
    // the database is still there for as long as the robot exists.
    uitest::Robot robot;

    // An agent or a customer has three numbers here. The entity's code (300, 500) is what the
    // tests type, the entity's key (30, 50) joins the tables, and the agent's or customer's own
    // code (3, 5) is what the order stores.
    void SetUp() override {
        CabecalhoBase::SetUp();
        // The clock stands at 13/03/2024 10:00, so that dates in the tests can be placed before,
        // on or after the day of the order, such as a registration valid until that very day.
        robot.SetNow(core::EncodeDate(2024, 3, 13) + core::EncodeTime(10, 0, 0));
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO UM"}});
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"TIPO_NOME_CLIENTE", "R"}});
        // The employee row carries the name of the database user the test runs under, read from
        // the database itself, so it matches whatever account is in use.
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 1},
                                          {"USERNAME", t.Scalar("SELECT USER FROM DUAL").Text()},
                                          {"VISUALIZAR_PEDIDOS", 1}});
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 30}, {"CODIGO_ENTIDADE", 300}, {"NOME", "AGENTE TRES"}});
        // The customers live in region 1 (the agent's), at a postal code of a city the IBGE knows.
        t.Insert("KORVA_FIN.CIDADE", {{"CODIGO_CIDADE", 1}, {"NOME", "CHAPECO"}, {"UF", "SC"}, {"CODIGO_MUNICIPIO_IBGE", 4204202}});
        // The postal code leads to the city, and the city to its IBGE code. A customer is accepted
        // on the form only when this whole chain is filled in, so the customers and their entities
        // below all carry this code.
        t.Insert("KORVA_FIN.CEP", {{"CEP", "89800-000"}, {"CODIGO_CIDADE", 1}});
        t.Insert("KORVA_FIN.REGIAO_VENDA", {{"CODIGO_REGIAO_VENDA", 1}, {"DESCRICAO", "OESTE"}});
        t.Insert("KORVA_FIN.REGIAO_REPRESENTANTE", {{"CODIGO_REGIAO_VENDA", 1}, {"CODIGO_REPRESENTANTE", 3}});
        t.Insert("KORVA_FIN.REGIAO_USUARIO", {{"CODIGO_REGIAO_VENDA", 1}, {"USUARIO", "ANA"}});
        t.Insert("KORVA_VEN.ENTIDADE",
                 {{"ID_ENTIDADE", 50}, {"CODIGO_ENTIDADE", 500}, {"NOME", "MERCADO CINCO"}, {"CEP", "89800-000"}});
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 60}, {"CODIGO_ENTIDADE", 600}, {"NOME", "OUTRO"}, {"CEP", "89800-000"}});
        t.Insert("KORVA_FIN.REPRESENTANTE",
                 {{"CODIGO_REPRESENTANTE", 3}, {"ID_ENTIDADE", 30}, {"NOME_FANTASIA", "AGENTE TRES"}});
        // The customer's situation 1 is what opens payment conditions to it: the rows of
        // CONDICAO_SITUACAO below are keyed by this number.
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 5},
                                       {"ID_ENTIDADE", 50},
                                       {"RAZAO_SOCIAL", "MERCADO CINCO LTDA"},
                                       {"SEQUENCIAL_SITUACAO_CLIENTE", 1},
                                       {"SEQUENCIAL_REGIAO_VENDA", 1},
                                       {"CEP", "89800-000"}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 6},
                                       {"ID_ENTIDADE", 60},
                                       {"RAZAO_SOCIAL", "OUTRO LTDA"},
                                       {"SEQUENCIAL_REGIAO_VENDA", 1},
                                       {"CEP", "89800-000"}});
        t.Insert("KORVA_FIN.CLIENTE_REPRESENTANTE", {{"CODIGO_CLIENTE", 5}, {"CODIGO_REPRESENTANTE", 3}});
        // Customer 6's link to the agent was removed.
        t.Insert("KORVA_FIN.CLIENTE_REPRESENTANTE",
                 {{"CODIGO_CLIENTE", 6}, {"CODIGO_REPRESENTANTE", 3}, {"USUARIO_EXCLUSAO", "ANA"}});
        // Each condition is made to pass or fail for one reason. 7 has an instalment and is open
        // to situation 1; 8 has an instalment but is open only in company 2; 9 is open but has no
        // instalment. For customer 5 in company 1 that leaves 7 as the only usable one.
        for (auto [seq, codigo] : {std::tuple{7, "30D"}, {8, "AV"}, {9, "SEMPARC"}})
            t.Insert("KORVA_VEN.CONDICAO_PAGAMENTO",
                     {{"SEQUENCIAL_CONDICAO_PAGAMENTO", seq}, {"CODIGO_CONDICAO_PAGAMENTO", codigo}, {"DESCRICAO", codigo}});
        for (int c : {7, 8}) t.Insert("KORVA_VEN.PARCELA_CONDICAO", {{"SEQUENCIAL_CONDICAO_PAGAMENTO", c}, {"PARCELA", 1}});
        for (int c : {7, 9})
            t.Insert("KORVA_FIN.CONDICAO_SITUACAO", {{"SEQUENCIAL_SITUACAO_CLIENTE", 1}, {"SEQUENCIAL_CONDICAO_PAGAMENTO", c}});
        // Condition 8 belongs to the situation only in company 2.
        t.Insert("KORVA_FIN.CONDICAO_SITUACAO",
                 {{"SEQUENCIAL_SITUACAO_CLIENTE", 1}, {"SEQUENCIAL_CONDICAO_PAGAMENTO", 8}, {"CODIGO_EMPRESA", 2}});
        // The minimum of 150.0 is what the form later shows, formatted, beside the species.
        // Species 2 has no minimum.
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 1}, {"DESCRICAO", "BOLETO"}, {"TIPO", "CO"},
                                                {"VALIDA_MINIMO_PARCELAS", 1}, {"VALOR_MINIMO_PARCELA", 150.0}});
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 2}, {"DESCRICAO", "CARTEIRA"}, {"TIPO", "CA"}});
        // The agent may use species 1 and 2, while condition 7 below admits 1 alone. An order with
        // condition 7 therefore refuses species 2 because of the condition, not because of the
        // agent.
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA_REPRES", {{"CODIGO_REPRESENTANTE", 3}, {"ID_ESPECIE_COBRANCA", 1}});
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA_REPRES", {{"CODIGO_REPRESENTANTE", 3}, {"ID_ESPECIE_COBRANCA", 2}});
        // Condition 7 allows only the boleto.
        t.Insert("KORVA_VEN.CONDICAO_PAGAMENTO_ESPECIE", {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 7}, {"ID_ESPECIE_COBRANCA", 1}});
    }

    // The list form is a global pointer and would outlive the fixture's database and robot.
    // Freeing it here happens while both still exist. Tests that already freed it, or did not
    // create it, leave the pointer null at this point.
    void TearDown() override { ui::FreeAndNil(F_DigitacaoPedido); }

    // Reads a single number whichever way the database delivers it, as an integer or as a float.
    // The cast drops a fraction, so it suits counts and sequence values, not amounts.
    int Numero(const std::string& sql) {
        db::Value v = t.Scalar(sql);
        return v.IsInteger() ? static_cast<int>(v.Integer()) : static_cast<int>(v.Float());
    }

    // Types into a header code and leaves it for `proxima`; false when the exit kept the
    // focus (the readiness gate may send it to another missing field).
    bool Digita(TF_DigitacaoPedidoDetalhe& d, ui::Control& campo, const std::string& texto, ui::Control& proxima) {
        // The field's checks run when the focus leaves it, so typing alone proves nothing.
        // TryFocus is used because a refused exit is one of the expected outcomes.
        robot.Replace(campo, texto);
        robot.TryFocus(proxima);
        return d.ActiveControl() != &campo;
    }
};

// Follows the header in the order the form needs it: agent, customer, category, table, condition,
// species. Each exit fills the stored key and the description of its own field, and the last one
// completes the header, which stores the order and opens the first item. The counters and row
// counts along the way show that neither happens earlier.
TEST_F(FormularioPedido, NovoPedidoDigitadoAteOPrimeiroItem) {
    ui::CreateForm<TF_DigitacaoPedido>(ui::Application, F_DigitacaoPedido);
    F_DigitacaoPedido->Show();
    bool mostrada = false;
    // The script is registered before the click on B_Novo, because that click runs the modal
    // window and returns only after it closes. The lambda runs in between, so capturing the test's
    // locals by reference holds. `mostrada` shows at the end that the window did open.
    robot.OnModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& f) {
        auto& d = dynamic_cast<TF_DigitacaoPedidoDetalhe&>(f);
        mostrada = true;
        EXPECT_EQ(d.MainTable->State(), db::DataSetState::Insert);
        EXPECT_TRUE(d.DBEdit4->Enabled());
        EXPECT_TRUE(Digita(d, *d.DBEdit1, "300", *d.DBEdit4));
        // What was typed is the entity code 300; the order keeps the agent's own code 3.
        EXPECT_EQ(d.MainTable->FieldByName("CODIGO_REPRESENTANTE")->AsInteger(), 3);
        EXPECT_TRUE(Digita(d, *d.DBEdit4, "500", *d.DBEdit3));
        EXPECT_EQ(d.MainTable->FieldByName("CODIGO_CLIENTE")->AsInteger(), 5);
        EXPECT_EQ(d.DBTNomeCliente->Caption(), "MERCADO CINCO LTDA");
        EXPECT_TRUE(Digita(d, *d.DBEdit3, "10", *d.DBEdit5));
        EXPECT_EQ(d.MainTable->FieldByName("DESCRICAO_CATEGORIA")->AsString(), "VENDA");
        // A table negotiated per order of a product mix holds the first item back until
        // the predicted quantity is given.
        d.MainTable->FieldByName("QUANTIDADE_PREVISTA")->SetAsFloat(40);
        EXPECT_TRUE(Digita(d, *d.DBEdit5, "20", *d.DBEdit6));
        EXPECT_EQ(d.MainTable->FieldByName("DESCRICAO_TABELA_PRECO")->AsString(), "TABELA SUL");
        // The flag that makes the form ask for the predicted quantity lives on the list form, not
        // on the detail form, and is set once table 20 has been accepted.
        EXPECT_TRUE(F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto);
        // The condition is typed by its code "30D" and stored by its key, 7.
        EXPECT_TRUE(Digita(d, *d.DBEdit6, "30D", *d.DBEdit11));
        EXPECT_EQ(d.MainTable->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsInteger(), 7);
        // Everything but the species is filled in and still no item has opened, so the opening
        // further down is due to the species alone.
        EXPECT_EQ(d.itensAbertos, 0);
        // The species completes the header: it is stored and the first item opens by itself.
        bool item = false;
        // Registered inside the outer script and before the species is typed: the item window
        // opens from within that field's exit, while Digita is still running.
        robot.OnModal("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& janela) {
            item = true;
            EXPECT_EQ(dynamic_cast<TF_DigitacaoPedidoDetalheProduto&>(janela).MainTable->State(),
                      db::DataSetState::Insert);
            // The order is already in the database while the first item is being entered, since an
            // item needs a stored order to belong to.
            EXPECT_EQ(Numero("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO"), 1);
            robot.Click(robot.Get(janela, "B_Sair"));
        });
        EXPECT_TRUE(Digita(d, *d.DBEdit11, "1", *d.edtDataEntrega));
        EXPECT_TRUE(item);
        EXPECT_EQ(d.MainTable->FieldByName("DESCRICAO_ESPECIE_COBRANCA")->AsString(), "BOLETO");
        // 150.0 becomes the text "150,00", with a decimal comma and two places.
        EXPECT_EQ(d.MainTable->FieldByName("DESCR_VALOR_MIN_PARCELA")->AsString(), "150,00");
        // Exactly one opening is counted: leaving the item window does not make the complete
        // header open another.
        EXPECT_EQ(d.itensAbertos, 1);
        f.Close();
    });
    robot.Click(*F_DigitacaoPedido->B_Novo);
    EXPECT_TRUE(mostrada);
    // The header stored for its first item stays; the item left without one wrote none.
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO"), 1);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO"), 0);
}

// A blocked customer's header is refused when it is complete; the clerk then leaves without
// saving, and the window closes on the first "Sair".
TEST_F(FormularioPedido, SairSemGravarDepoisDaRecusaDoClienteBloqueadoFechaAJanela) {
    // The block dates from 1 March, before the clock's 13 March, so it is in force when the order
    // is entered. The customer is still accepted in its field; the refusal comes with the save.
    t.Exec("INSERT INTO KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) VALUES "
           "(1, 5, TO_DATE('2024-03-01', 'YYYY-MM-DD'), 'B')");
    ui::CreateForm<TF_DigitacaoPedido>(ui::Application, F_DigitacaoPedido);
    F_DigitacaoPedido->Show();
    bool mostrada = false;
    robot.OnModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& f) {
        auto& d = dynamic_cast<TF_DigitacaoPedidoDetalhe&>(f);
        mostrada = true;
        EXPECT_TRUE(Digita(d, *d.DBEdit1, "300", *d.DBEdit4));
        EXPECT_TRUE(Digita(d, *d.DBEdit4, "500", *d.DBEdit3));
        EXPECT_TRUE(Digita(d, *d.DBEdit3, "10", *d.DBEdit5));
        d.MainTable->FieldByName("QUANTIDADE_PREVISTA")->SetAsFloat(40);
        EXPECT_TRUE(Digita(d, *d.DBEdit5, "20", *d.DBEdit6));
        EXPECT_TRUE(Digita(d, *d.DBEdit6, "30D", *d.DBEdit11));
        // The species completes the header: its save, before the first item, is refused.
        robot.ExpectMessage(ui::mtError, "Não é possível realizar esta operação com um Cliente Bloqueado!");
        // The result of Digita is not checked, since this exit is refused by the save and where
        // the focus ends is not the point. What counts is that the message came up and no order
        // was written.
        Digita(d, *d.DBEdit11, "1", *d.edtDataEntrega);
        EXPECT_TRUE(robot.Unmet().empty());
        EXPECT_EQ(Numero("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO"), 0);
        // Set up before "Sair" is clicked, because the question is asked during that click.
        // Answering no drops the typed header instead of trying the refused save again.
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(*d.B_Sair);
        // What the modal loop does with the result "Sair" left: the close is asked and done.
        EXPECT_TRUE(f.CloseModal()) << "the first Sair closes the window";
        EXPECT_TRUE(robot.Unmet().empty());
    });
    robot.Click(*F_DigitacaoPedido->B_Novo);
    EXPECT_TRUE(mostrada);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO"), 0);
}

// Each refusal rests on the fixture's data: 600 is customer 6, whose link to the agent was
// removed; 12 is inactive; 13 is open to company 2 only; 21 is blocked; 22 is customer 6's own; XX
// does not exist; SEMPARC has no instalments; AV is open in company 2 only; and species 2 is not
// allowed with condition 7.
TEST_F(FormularioPedido, RecusasDoCabecalhoMantemOFocoENaoSeguem) {
    struct Caso {
        const char* nome;
        // Filled in this order before the refused field and expected to pass. The agent comes
        // first since the customer is checked against it, and the customer comes before what
        // depends on it.
        std::vector<std::pair<const char*, const char*>> antes;  // field name, value
        const char* campo;
        const char* valor;
        const char* mensagem;
    } casos[] = {
        {"cliente sem vínculo vivo", {{"DBEdit1", "300"}}, "DBEdit4", "600", "Este Cliente não é deste Representante!"},
        {"categoria inativa", {{"DBEdit1", "300"}, {"DBEdit4", "500"}}, "DBEdit3", "12",
         "Categoria não localizada! Verifique se a Categoria pertence a este Cliente ou Representante, ou se está ativa!"},
        {"categoria de outra empresa", {{"DBEdit1", "300"}, {"DBEdit4", "500"}}, "DBEdit3", "13",
         "Categoria não localizada! Verifique se a Categoria pertence a este Cliente ou Representante, ou se está ativa!"},
        {"tabela bloqueada", {{"DBEdit1", "300"}, {"DBEdit4", "500"}}, "DBEdit5", "21",
         "Não é possível realizar esta operação com uma Tabela Bloqueada!"},
        {"tabela de outro cliente", {{"DBEdit1", "300"}, {"DBEdit4", "500"}}, "DBEdit5", "22",
         "Essa Tabela de Preço não pertence ao Cliente ou ao Representante!"},
        {"condição inexistente", {{"DBEdit1", "300"}, {"DBEdit4", "500"}, {"DBEdit5", "20"}}, "DBEdit6", "XX",
         "Esta Condição de Pagamento não é autorizada para este Cliente!"},
        {"condição sem parcelas", {{"DBEdit1", "300"}, {"DBEdit4", "500"}, {"DBEdit5", "20"}}, "DBEdit6", "SEMPARC",
         "Esta Condição de Pagamento não é autorizada para este Cliente!"},
        {"condição de outra empresa", {{"DBEdit1", "300"}, {"DBEdit4", "500"}, {"DBEdit5", "20"}}, "DBEdit6", "AV",
         "Esta Condição de Pagamento não é autorizada para este Cliente!"},
        {"espécie não permitida na condição",
         {{"DBEdit1", "300"}, {"DBEdit4", "500"}, {"DBEdit5", "20"}, {"DBEdit6", "30D"}}, "DBEdit11", "2",
         "Essa Espécie Cobrança não localizada ou não permitida para a Condição de Pagamento!"},
    };
    ui::CreateForm<TF_DigitacaoPedido>(ui::Application, F_DigitacaoPedido);
    F_DigitacaoPedido->Show();
    // One list form serves all the cases, but each case opens a new order through B_Novo, so
    // nothing typed in one reaches the next.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        robot.OnModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& f) {
            auto& d = dynamic_cast<TF_DigitacaoPedidoDetalhe&>(f);
            // The assertion sits in a lambda, so a failure leaves only the lambda, not the test:
            // the rest of this window's script is skipped and the loop goes on.
            for (auto [campo, valor] : c.antes)
                ASSERT_TRUE(Digita(d, robot.Get<ui::Control>(f, campo), valor, *d.edtDataEntrega));
            robot.ExpectMessage(c.mensagem);
            auto& campo = robot.Get<ui::WinControl>(f, c.campo);
            // Refusal has three signs, checked together: the exit fails, the focus is still on the
            // same field, and no item was opened.
            EXPECT_FALSE(Digita(d, campo, c.valor, *d.edtDataEntrega));
            EXPECT_EQ(f.ActiveControl(), &campo);
            EXPECT_EQ(d.itensAbertos, 0);
            robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
            robot.ForgetExpectations();
            d.MainTable->Cancel();  // leave without the save question
            f.Close();
        });
        robot.Click(*F_DigitacaoPedido->B_Novo);
    }
}


// With its defaults set up, naming the customer fills the whole header at once. The category comes
// from the agent's default, the table and the species from the customer's single own ones, and the
// condition is 7 because it is the only one usable for this customer in company 1. That completes
// the header, so the first item opens from the customer's exit.
TEST_F(FormularioPedido, OClienteTrazCategoriaTabelaCondicaoEEspecieEAbreOPrimeiroItemUmaVez) {
    t.Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE SET PADRAO = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 10");
    t.Insert("KORVA_FIN.CLIENTE_TABELA_PRECO", {{"CODIGO_CLIENTE", 5}, {"SEQUENCIAL_TABELA_PRECO", 20}});
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA_CLIENTE", {{"CODIGO_CLIENTE", 5}, {"ID_ESPECIE_COBRANCA", 1}});
    // Customer 7 has everything an accepted customer needs, region, postal code and a live link to
    // the agent, except that its entity is inactive, so that is the one reason left to refuse it.
    t.Insert("KORVA_VEN.ENTIDADE",
             {{"ID_ENTIDADE", 70}, {"CODIGO_ENTIDADE", 700}, {"NOME", "INATIVO"}, {"ATIVA", 0}, {"CEP", "89800-000"}});
    t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 7},
                                   {"ID_ENTIDADE", 70},
                                   {"RAZAO_SOCIAL", "INATIVO LTDA"},
                                   {"SEQUENCIAL_REGIAO_VENDA", 1},
                                   {"CEP", "89800-000"}});
    t.Insert("KORVA_FIN.CLIENTE_REPRESENTANTE", {{"CODIGO_CLIENTE", 7}, {"CODIGO_REPRESENTANTE", 3}});
    ui::CreateForm<TF_DigitacaoPedido>(ui::Application, F_DigitacaoPedido);
    F_DigitacaoPedido->Show();
    robot.OnModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& f) {
        auto& d = dynamic_cast<TF_DigitacaoPedidoDetalhe&>(f);
        EXPECT_TRUE(Digita(d, *d.DBEdit1, "300", *d.DBEdit4));
        // The complete header opens the first item; the locks the defaults set are seen there
        // (an item window left without items gives the condition back).
        bool tabelaTravada = false, condicaoTravada = false;
        // The two locks are read while the item window is open, because by the time Digita returns
        // the condition has been released again and the check would see a different state.
        robot.OnModal("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& janela) {
            tabelaTravada = !d.DBEdit5->Enabled();
            condicaoTravada = !d.DBEdit6->Enabled();
            robot.Click(robot.Get(janela, "B_Sair"));
        });
        // The exit goes to the delivery date, past the fields that the customer fills and locks by
        // itself.
        EXPECT_TRUE(Digita(d, *d.DBEdit4, "500", *d.edtDataEntrega));
        EXPECT_EQ(d.MainTable->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->AsInteger(), 10);
        EXPECT_EQ(d.MainTable->FieldByName("SEQUENCIAL_TABELA_PRECO")->AsInteger(), 20);
        EXPECT_TRUE(tabelaTravada) << "its only table is fixed";
        EXPECT_EQ(d.MainTable->FieldByName("CODIGO_CONDICAO_PAGAMENTO")->AsString(), "30D");
        EXPECT_TRUE(condicaoTravada);
        EXPECT_EQ(d.MainTable->FieldByName("DESCRICAO_ESPECIE_COBRANCA")->AsString(), "BOLETO");
        EXPECT_EQ(d.itensAbertos, 1);
        // An inactive customer is refused last, its defaults already written.
        robot.ExpectMessage(ui::mtError,
                            "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
        // The refusal keeps the focus in the field but does not undo the change: the order already
        // holds customer 7. Whoever relies on a refused customer leaving the old one in place
        // would be wrong.
        EXPECT_FALSE(Digita(d, *d.DBEdit4, "700", *d.edtDataEntrega));
        EXPECT_EQ(d.MainTable->FieldByName("CODIGO_CLIENTE")->AsInteger(), 7);
        d.MainTable->Cancel();  // leave without the save question
        f.Close();
    });
    robot.Click(*F_DigitacaoPedido->B_Novo);
}

// With BUSCA_ESPECIE_COBRANCA_VENDA on, the species is not the user's choice: typing the category
// writes the company's default 2, and both the field and its search button are closed. The field
// becomes read-only rather than disabled.
TEST_F(FormularioPedido, ComEspecieDoSistemaACategoriaTrazAEspeciePadrao) {
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET BUSCA_ESPECIE_COBRANCA_VENDA = 1, ID_ESPECIE_COBRANCA_PADRAO = 2");
    ui::CreateForm<TF_DigitacaoPedido>(ui::Application, F_DigitacaoPedido);
    F_DigitacaoPedido->Show();
    robot.OnModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& f) {
        auto& d = dynamic_cast<TF_DigitacaoPedidoDetalhe&>(f);
        EXPECT_TRUE(Digita(d, *d.DBEdit1, "300", *d.DBEdit4));
        EXPECT_TRUE(Digita(d, *d.DBEdit4, "500", *d.DBEdit3));
        EXPECT_TRUE(Digita(d, *d.DBEdit3, "10", *d.DBEdit5));
        EXPECT_EQ(d.MainTable->FieldByName("ID_ESPECIE_COBRANCA")->AsInteger(), 2);
        EXPECT_EQ(d.MainTable->FieldByName("DESCRICAO_ESPECIE_COBRANCA")->AsString(), "CARTEIRA");
        EXPECT_TRUE(d.DBEdit11->ReadOnly());
        EXPECT_FALSE(d.B_EspeciePagamento->Enabled());
        d.MainTable->Cancel();  // leave without the save question
        f.Close();
    });
    robot.Click(*F_DigitacaoPedido->B_Novo);
}

// A changed order of customer 5 (category 10), its form made over the list's row.
class CreditoPedido : public FormularioPedido {
protected:
    // The waits the form asked for, in milliseconds. They are noted instead of spent, so the
    // retries can be checked without slowing the test down.
    std::vector<int> pausas;

    // Stores order 1, lists it and builds the detail form over that row without showing it. The
    // caller owns the result and must delete it. A second call within a test needs the stored
    // orders deleted and the list form freed first, because the same order key is inserted again
    // and exactly one listed row is expected.
    TF_DigitacaoPedidoDetalhe* Formulario(int especie = 1) {
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 1},
                                      {"NUMERO_PEDIDO", 1001},
                                      {"CODIGO_EMPRESA", 1},
                                      {"CODIGO_CLIENTE", 5},
                                      {"CODIGO_REPRESENTANTE", 3},
                                      {"ID_ESPECIE_COBRANCA", especie},
                                      {"SEQUENCIAL_CATEGORIA_PEDIDO", 10},
                                      {"SITUACAO", "E"},
                                      {"FECHADO", 0},
                                      {"DATA_EMISSAO", core::EncodeDate(2024, 3, 13)}});
        ui::CreateForm<TF_DigitacaoPedido>(ui::Application, F_DigitacaoPedido);
        F_DigitacaoPedido->Show();
        F_DigitacaoPedido->Pesquisa();
        EXPECT_EQ(F_DigitacaoPedido->MainTable->RecordCount(), 1);
        auto* d = new TF_DigitacaoPedidoDetalhe(F_DigitacaoPedido, pedidos::ContextoDaLista(*F_DigitacaoPedido, TF_DigitacaoPedidoDetalhe::ContextoDaEmpresa(1, false)));
        // The detail form works on the list's own dataset, not on a copy: editing or cancelling
        // through it acts on the list's row. Tests that search again assign it once more before
        // using the form.
        d->MainTable = F_DigitacaoPedido->MainTable;
        // The callback writes to a member of the fixture, so the form must not be used after the
        // fixture is gone.
        d->Pausa = [this](int ms) { pausas.push_back(ms); };
        return d;
    }
    int Historicos() { return Numero("SELECT COUNT(*) FROM KORVA_VEN.HISTORICO_LIMITE_CREDITO_RPL"); }
};

// AtualizaCreditoCliente is driven through three situations: normal, where a second call writes
// nothing more; every insert failing; and running inside a transaction it did not open. The
// history table is emptied between them so that each count stands for one situation.
TEST_F(CreditoPedido, HistoricoReplicadoUmaVezComTresTentativasEDentroDeOutraTransacaoNaoConfirma) {
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_LIMITE_CREDITO_RPL = 1");
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET LIMITE_CREDITO = 500");
    auto* d = Formulario();
    d->AtualizaCreditoCliente();
    EXPECT_EQ(d->Q_Credito_Cliente->FieldByName("VALOR_DISPONIVEL")->AsFloat(), 500);
    d->AtualizaCreditoCliente();
    EXPECT_EQ(Historicos(), 1) << "once per customer";
    EXPECT_TRUE(pausas.empty());

    // Every try fails (the history's next keys are taken): three tries a second apart,
    // then the window goes on without a history.
    t.Exec("DELETE FROM KORVA_VEN.HISTORICO_LIMITE_CREDITO_RPL");
    // Taking one value from the sequence tells which ones come next. If it gives 7, rows 8, 9 and
    // 10 are occupied beforehand, and the three tries, which draw those same values, all collide
    // with an existing key.
    const int ocupa = Numero("SELECT KORVA_VEN.SQ_HISTORICO_LIMITE_CREDITO.NEXTVAL FROM DUAL");
    for (int k = 1; k <= 3; ++k)
        t.Insert("KORVA_VEN.HISTORICO_LIMITE_CREDITO_RPL", {{"ID_HISTORICO_LIMITE_CREDITO", ocupa + k}, {"CODIGO_CLIENTE", 99}});
    // The flag marks that the refresh was already done for this customer. Without clearing it the
    // call below would return early and test nothing.
    d->vExecutouAtualizacaoLimiteCredCliente = false;
    d->AtualizaCreditoCliente();
    // There is a pause after each failed try, the last one included, which makes three and not
    // two.
    EXPECT_EQ(pausas, (std::vector<int>{1000, 1000, 1000}));
    // Giving up also counts as done: the flag is set, so later calls do not repeat three seconds
    // of waiting, and the remark in the credit query tells the user that the limit is out of date.
    EXPECT_TRUE(d->vExecutouAtualizacaoLimiteCredCliente);
    EXPECT_EQ(d->Q_Credito_Cliente->FieldByName("OBSERVACAO_ATUALIZACAO")->AsString(), "LIMITE DESATUALIZADO!!!");

    // Inside a transaction someone else opened the refresh writes but does not commit.
    t.Exec("DELETE FROM KORVA_VEN.HISTORICO_LIMITE_CREDITO_RPL");
    // The transaction is opened on the same database object the form uses, so the form finds it
    // already running. It must still be open after the refresh, and the rollback must take the
    // history row with it; had the refresh committed, the count would be 1.
    db::Database& base = *d->MainTable->Database();
    base.StartTransaction();
    d->vExecutouAtualizacaoLimiteCredCliente = false;
    d->AtualizaCreditoCliente();
    EXPECT_TRUE(base.InTransaction());
    base.Rollback();
    EXPECT_EQ(Historicos(), 0);
    delete d;
}

// Both checks are made on the stored customer, at the exact limit and one cent above it: 1000
// passes and 1000.01 does not, 500 passes and 500.01 does not. Blocking by credit needs the flag
// on the category and on the customer; clearing the customer's alone lets a million pass.
TEST_F(CreditoPedido, LimitesDoPedidoEDeCreditoSobreASituacaoDoCliente) {
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 3}, {"DESCRICAO", "CARTAO"}, {"TIPO", "CT"}});
    // No order limit of its own: the head office's 1000 applies; credit 500, blocking.
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET LIMITE_CREDITO = 500, LIMITE_PEDIDO = 0, BLOQUEIO_LIMITE = 1, "
           "CGC_MATRIZ = '11.111.111/0001-11' WHERE CODIGO_CLIENTE = 5");
    // Customer 6 acts as the head office because its CGC equals customer 5's CGC_MATRIZ. Its limit
    // is used since customer 5's own is 0.
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET CGC = '11.111.111/0001-11', LIMITE_PEDIDO = 1000 WHERE CODIGO_CLIENTE = 6");
    t.Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET BLOQUEIO_POR_LIMITE = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 10");
    auto* d = Formulario();
    EXPECT_FALSE(d->UltrapassouLimitePedido(1000));
    EXPECT_TRUE(d->UltrapassouLimitePedido(1000.01));
    EXPECT_FALSE(d->UltrapassouLimiteCredito(false, 500));
    EXPECT_TRUE(d->UltrapassouLimiteCredito(false, 500.01));
    // The customer does not block by limit: never exceeded.
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET BLOQUEIO_LIMITE = 0 WHERE CODIGO_CLIENTE = 5");
    // The form was built before this change and still answers by it, so the check reads the
    // customer again on each call instead of keeping what it saw at first.
    EXPECT_FALSE(d->UltrapassouLimiteCredito(false, 1e6));
    delete d;

    // A card order passes both whatever its value.
    t.Exec("DELETE FROM KORVA_VEN.PEDIDO");
    // Formulario creates the list form and inserts order 1 again, so the previous form and the
    // stored order have to go first.
    ui::FreeAndNil(F_DigitacaoPedido);
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET BLOQUEIO_LIMITE = 1 WHERE CODIGO_CLIENTE = 5");
    d = Formulario(3);
    EXPECT_FALSE(d->UltrapassouLimitePedido(1e6));
    EXPECT_FALSE(d->UltrapassouLimiteCredito(false, 1e6));
    delete d;
}


// Two parts: which freight modalities are offered and which comes first as the default, and then
// what choosing one does to the charge box and the freight value.
TEST_F(CreditoPedido, ModalidadeDeFreteECobrancaDoFrete) {
    for (auto [codigo, desc] : {std::pair{0, "EMITENTE"}, {1, "DESTINATARIO"}, {2, "TERCEIROS"}, {3, "PROPRIO EMITENTE"},
                                {4, "PROPRIO DESTINATARIO"}, {9, "SEM FRETE"}})
        t.Insert("KORVA_FIS.MODALIDADE_FRETE_NFE", {{"CODIGO_MODALIDADE_FRETE", codigo}, {"DESCRICAO", desc}});
    auto* d = Formulario();
    // Stores the three settings, reloads the list and writes it as one text, each code followed by
    // a space and marked '*' where the customer is charged. With company default 9 and customer
    // modality 1 the result is "1* 9 0 2 3 4 ": the two defaults lead, by code, and the rest
    // follow in ascending order.
    auto modalidades = [&](const char* versao, int padraoEmpresa, db::Value doCliente) {
        t.Exec(std::string("UPDATE KORVA_VEN.PARAMETROS SET VERSAO_XML_NFE = '") + versao +
               "', FRETE_PADRAO = " + std::to_string(padraoEmpresa));
        t.Exec("UPDATE KORVA_VEN.CLIENTE SET COBRAR_FRETE_VENDA = 1, CODIGO_MODALIDADE_FRETE = " +
               (doCliente.IsNull() ? std::string("NULL") : std::to_string(doCliente.Integer())) +
               " WHERE CODIGO_CLIENTE = 5");
        d->CarregaModalidadeFretePadrao();
        std::string r;
        for (d->Q_ModalidadePadrao->First(); !d->Q_ModalidadePadrao->Eof(); d->Q_ModalidadePadrao->Next())
            r += d->Q_ModalidadePadrao->FieldByName("CODIGO_MODALIDADE_FRETE")->AsString() +
                 (d->Q_ModalidadePadrao->FieldByName("COBRAR_FRETE_VENDA")->AsInteger() == 1 ? "*" : "") + " ";
        return r;
    };
    struct Caso {
        const char* versao;
        int padraoEmpresa;
        db::Value doCliente;
        const char* esperado;  // the first is the default; '*' charges the customer
    } casos[] = {
        {"4.00", 9, db::Value(), "9 0 1 2 3 4 "},
        {"4.00", 9, db::Value(1), "1* 9 0 2 3 4 "},  // both defaults: the lower code first
        {"3.10", 3, db::Value(), "0 1 2 9 "},        // before layout 4 neither 3 nor 4
        {"", 0, db::Value(4), "0 1 2 9 "},
    };
    // In the last two rows the default itself is 3 or 4, which the layout does not offer, so no
    // code moves to the front and the list keeps its plain order. An empty version is treated like
    // one before 4.
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.versao) + " " + std::to_string(c.padraoEmpresa));
        EXPECT_EQ(modalidades(c.versao, c.padraoEmpresa, c.doCliente), c.esperado);
    }

    // Only 0 and 3 may charge the customer; any other clears and locks the charge and the
    // value already typed goes back to 0.
    d->MainTable->Edit();
    d->MainTable->FieldByName("CODIGO_MODALIDADE_FRETE")->SetAsInteger(0);
    // The handlers are called directly, as the closing of the drop-down would do; setting the
    // field alone does not run them.
    d->dblkModalidadeFreteCloseUp(d->dblkModalidadeFrete);
    EXPECT_TRUE(d->chkCobrarFrete->Enabled());
    d->MainTable->FieldByName("COBRAR_FRETE_VENDA")->SetAsInteger(1);
    // The value field opens through the charge box: ticking it makes the value editable, and the
    // box itself is open only for a modality that may charge.
    d->cxDBCheckBox1PropertiesChange(d->chkCobrarFrete);
    EXPECT_FALSE(d->edtValorFrete->ReadOnly());
    d->MainTable->FieldByName("VALOR_FRETE")->SetAsFloat(120.5);
    d->MainTable->FieldByName("CODIGO_MODALIDADE_FRETE")->SetAsInteger(1);
    d->dblkModalidadeFreteCloseUp(d->dblkModalidadeFrete);
    EXPECT_FALSE(d->chkCobrarFrete->Enabled());
    EXPECT_EQ(d->MainTable->FieldByName("COBRAR_FRETE_VENDA")->AsInteger(), 0);
    EXPECT_TRUE(d->edtValorFrete->ReadOnly());
    EXPECT_EQ(d->MainTable->FieldByName("VALOR_FRETE")->AsFloat(), 0);
    // A closed order keeps the charge box locked whatever the modality.
    d->MainTable->FieldByName("FECHADO")->SetAsInteger(1);
    d->MainTable->FieldByName("CODIGO_MODALIDADE_FRETE")->SetAsInteger(3);
    d->dblkModalidadeFreteCloseUp(d->dblkModalidadeFrete);
    EXPECT_FALSE(d->chkCobrarFrete->Enabled());
    // The edits, the closed flag among them, are dropped and not stored.
    d->MainTable->Cancel();
    delete d;
}

// The search goes from the most specific source to the most general: the customer's own species,
// then its latest invoiced order of the same category, then the company's default. The arguments
// are condition, category, customer and company, in that order.
TEST_F(CreditoPedido, EspeciePadraoDoClienteDoUltimoPedidoFaturadoOuDaEmpresa) {
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET ID_ESPECIE_COBRANCA_PADRAO = 2");
    // The answer is 2 although condition 7 allows only species 1. The condition limits the
    // customer's own species, not this last fallback.
    EXPECT_EQ(pedidos::BuscaEspecieCobrancaPadrao(7, 10, 5, 1), 2) << "nothing of its own: the company's";
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 50}, {"CODIGO_EMPRESA", 1}, {"CODIGO_CLIENTE", 5},
                                  {"SEQUENCIAL_CATEGORIA_PEDIDO", 10}, {"SITUACAO", "F"}, {"ID_ESPECIE_COBRANCA", 9},
                                  {"DATA_CRIACAO", core::EncodeDate(2024, 1, 5)}});
    // Created a month after order 50, so its species 8 wins over 9. The creation date decides, and
    // 8 comes back although condition 7 does not list it.
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 51}, {"CODIGO_EMPRESA", 1}, {"CODIGO_CLIENTE", 5},
                                  {"SEQUENCIAL_CATEGORIA_PEDIDO", 10}, {"SITUACAO", "F"}, {"ID_ESPECIE_COBRANCA", 8},
                                  {"DATA_CRIACAO", core::EncodeDate(2024, 2, 5)}});
    // Another category's newer invoiced order does not count.
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 52}, {"CODIGO_EMPRESA", 1}, {"CODIGO_CLIENTE", 5},
                                  {"SEQUENCIAL_CATEGORIA_PEDIDO", 11}, {"SITUACAO", "F"}, {"ID_ESPECIE_COBRANCA", 6},
                                  {"DATA_CRIACAO", core::EncodeDate(2024, 3, 5)}});
    EXPECT_EQ(pedidos::BuscaEspecieCobrancaPadrao(7, 10, 5, 1), 8);
    // The customer's own permitted species win, its default first; condition 7 allows only 1.
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA_CLIENTE", {{"CODIGO_CLIENTE", 5}, {"ID_ESPECIE_COBRANCA", 2}, {"PADRAO", 1}});
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA_CLIENTE", {{"CODIGO_CLIENTE", 5}, {"ID_ESPECIE_COBRANCA", 1}});
    // The customer's default is 2, but condition 7 admits only 1, so the other own species is
    // taken. Condition 8 has no species listed against it and restricts nothing, so there the
    // default 2 stands.
    EXPECT_EQ(pedidos::BuscaEspecieCobrancaPadrao(7, 10, 5, 1), 1);
    EXPECT_EQ(pedidos::BuscaEspecieCobrancaPadrao(8, 10, 5, 1), 2);
}


// Two small lookups. AtivaConsultaSEFAZ reads a flag of the category; BuscaEquipeVendaPadrao finds
// the sales team to propose for an agent.
TEST_F(CabecalhoBase, ConsultaSefazDaCategoriaEEquipePadrao) {
    t.Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 0 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 11");
    t.Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 14");
    // Category 0, none chosen yet, leaves the consultation on, and so does 10, whose flag this
    // test does not set. An explicit 0 switches it off, and so does a category that does not
    // exist, 99.
    for (auto [categoria, consulta] : {std::pair{0.0, true}, {10.0, true}, {11.0, false}, {14.0, true}, {99.0, false}}) {
        SCOPED_TRACE(categoria);
        EXPECT_EQ(pedidos::AtivaConsultaSEFAZ(categoria), consulta);
    }
    const std::string usuario = t.Scalar("SELECT USER FROM DUAL").Text();
    for (auto [id, codigo] : {std::pair{1, 101}, {2, 102}, {3, 103}}) {
        t.Insert("KORVA_VEN.EQUIPE_VENDA", {{"ID_EQUIPE_VENDA", id}, {"CODIGO_EQUIPE_VENDA", codigo}});
        // The user belongs to teams 1 and 2. Team 3 is left without the user, so that agent 3's
        // membership in it must not count.
        if (id != 3) t.Insert("KORVA_VEN.EQUIPE_VENDA_USUARIO", {{"ID_EQUIPE_VENDA", id}, {"USERNAME", usuario}});
    }
    // Agent 3 is in the user's team 101 only (team 103 is not the user's); agent 4 in 101
    // and 102; agent 5 in none.
    for (auto [equipe, rep] : {std::pair{1, 3}, {3, 3}, {1, 4}, {2, 4}})
        t.Insert("KORVA_VEN.EQUIPE_VENDA_MEMBRO", {{"ID_EQUIPE_VENDA", equipe}, {"CODIGO_REPRESENTANTE", rep}});
    // A team is proposed only when it is the single one shared by agent and user. Agent 3 shares
    // one and gets its code, 101, not its key 1; agent 4 shares two, and the answer is empty
    // rather than one of them at random.
    for (auto [rep, equipe] : {std::pair{3.0, "101"}, {4.0, ""}, {5.0, ""}, {0.0, ""}}) {
        SCOPED_TRACE(rep);
        EXPECT_EQ(pedidos::BuscaEquipeVendaPadrao(rep), equipe);
    }
}

// alterarPedido answers for the list's current row. A closed, derived or cancelled order is
// locked; a cancelled one stays open if it is marked as distributed over a network.
TEST_F(CreditoPedido, QuandoOPedidoAindaPodeSerAlterado) {
    auto* d = Formulario();
    struct Caso {
        const char* nome;
        const char* alteracao;
        bool pode;
    } casos[] = {
        {"aberto", "", true},
        {"fechado", "FECHADO = 1", false},
        {"derivado", "SEQUENCIAL_PEDIDO_ORIGEM = 9", false},
        {"cancelado", "SITUACAO = 'C'", false},
        {"cancelado mas pai de rede", "SITUACAO = 'C', DISTRIBUICAO_REDE = 1", true},
    };
    // A second order that names order 1 as its origin. Order 1 remains changeable in the first
    // case, so having derived orders does not lock it; being one does.
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 2}, {"CODIGO_EMPRESA", 9}, {"SEQUENCIAL_PEDIDO_ORIGEM", 1}});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // All four columns go back to the open state first, so each case differs from it by its
        // own change only. An empty change is the open order itself.
        t.Exec("UPDATE KORVA_VEN.PEDIDO SET FECHADO = 0, SEQUENCIAL_PEDIDO_ORIGEM = NULL, SITUACAO = 'E', "
               "DISTRIBUICAO_REDE = 0 WHERE SEQUENCIAL_PEDIDO = 1");
        if (*c.alteracao) t.Exec(std::string("UPDATE KORVA_VEN.PEDIDO SET ") + c.alteracao + " WHERE SEQUENCIAL_PEDIDO = 1");
        F_DigitacaoPedido->Pesquisa();
        // The database was changed behind the dataset, so the list is searched again, and the row
        // is then found by key because order 2 is stored as well.
        ASSERT_TRUE(F_DigitacaoPedido->MainTable->Locate("SEQUENCIAL_PEDIDO", db::Value(1)));
        EXPECT_EQ(d->alterarPedido(), c.pode);
    }
    delete d;
}


// A customer with species of its own is held to those; only without any do the agent's species 1
// and 2 count. That is why species 1 passes in the first case and fails in the last, where the
// customer has only 2. Species 3 belongs to neither.
TEST_F(CreditoPedido, AEspecieDeUmPedidoAlteradoEVerificadaACadaAtivacao) {
    struct Caso {
        const char* nome;
        const char* especiesDoCliente;  // the customer's own species ("" none)
        int especieDoPedido;
        bool autorizada;
    } casos[] = {
        {"sem espécies próprias, do agente", "", 1, true},
        {"sem espécies próprias, não do agente", "", 3, false},
        {"do cliente", "2", 2, true},
        {"o cliente tem outras", "2", 1, false},  // the agent's does not count then
    };
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 3}, {"DESCRICAO", "CARTAO"}, {"TIPO", "CT"}});
    auto* d = Formulario();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Exec("DELETE FROM KORVA_FIN.ESPECIE_COBRANCA_CLIENTE");
        if (*c.especiesDoCliente)
            t.Exec(std::string("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA) "
                               "VALUES (5, ") + c.especiesDoCliente + ")");
        t.Exec("UPDATE KORVA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = " + std::to_string(c.especieDoPedido));
        F_DigitacaoPedido->Pesquisa();
        d->MainTable = F_DigitacaoPedido->MainTable;
        if (!c.autorizada) robot.ExpectMessage(ui::mtError, "Essa Espécie Cobrança não é autorizada para este Cliente!");
        bool abortou = false;
        // A refused species shows its message and then stops the activation with EAbort. It is
        // caught here because the handler is called directly, and the test needs to know whether
        // it was raised.
        try {
            d->FormActivate(d);
        } catch (const core::EAbort&) {
            abortou = true;
        }
        EXPECT_EQ(abortou, !c.autorizada);
    }
    delete d;
}

}  // namespace

namespace {

// Adds what the delivery and export pages need: category 15 with an export sub-operation and a
// remittance note, a port, and a second delivery place for customer 5. NovoPedido brings each test
// to the point where agent and customer are accepted.
class EntregaPedido : public FormularioPedido {
protected:
    void SetUp() override {
        FormularioPedido::SetUp();
        // Category 15 exports and sends a remittance note; 10 does neither.
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 15},
                                                {"DESCRICAO", "EXPORTA"},
                                                {"ATIVA", 1},
                                                {"SUB_OPERACAO", "EXP"},
                                                {"GERAR_NOTA_REMESSA", 1}});
        // Without this link the agent could not use category 15, and typing it would be refused
        // before any page changed.
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 15}, {"CODIGO_REPRESENTANTE", 3}});
        t.Insert("KORVA_VEN.PORTO", {{"SEQUENCIAL_PORTO", 4}, {"DESCRICAO", "PARANAGUA"}, {"UF", "PR"}});
        t.Insert("KORVA_FIN.LOCAL_ENTREGA", {{"SEQUENCIAL_LOCAL_ENTREGA", 70}, {"CODIGO_CLIENTE", 5}, {"ENDERECO", "RUA B"},
                                             {"NUMERO", "12"}, {"BAIRRO", "CENTRO"}, {"CIDADE", "CHAPECO"}, {"UF", "SC"}});
    }

    // Opens a new order, types agent and customer, runs `passo` on the form.
    void NovoPedido(const std::function<void(TF_DigitacaoPedidoDetalhe&)>& passo) {
        // The list form is kept between calls in the same test, so a loop over cases opens a new
        // order each time on the same list.
        if (!F_DigitacaoPedido) {
            ui::CreateForm<TF_DigitacaoPedido>(ui::Application, F_DigitacaoPedido);
            F_DigitacaoPedido->Show();
        }
        bool mostrada = false;
        robot.OnModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& f) {
            auto& d = dynamic_cast<TF_DigitacaoPedidoDetalhe&>(f);
            mostrada = true;
            // The checks are already done when `passo` starts: the order holds agent 3 and
            // customer 5, and the focus has left the customer field.
            EXPECT_TRUE(Digita(d, *d.DBEdit1, "300", *d.DBEdit4));
            EXPECT_TRUE(Digita(d, *d.DBEdit4, "500", *d.DBEdit3));
            passo(d);
            robot.ForgetExpectations();
            d.MainTable->Cancel();  // leave without the save question
            f.Close();
        });
        robot.Click(*F_DigitacaoPedido->B_Novo);
        EXPECT_TRUE(mostrada);
    }
};

// Category 15 shows both pages and keeps what they hold; category 10 hides them and clears it.
// Otherwise an order could be saved with a port or a remittance customer on a page nobody can see.
TEST_F(EntregaPedido, ACategoriaDecideAsPaginasDeExportacaoERemessa) {
    struct Caso {
        const char* categoria;
        bool exportacao, remessa;
    };
    const std::vector<Caso> casos = {{"15", true, true}, {"10", false, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.categoria);
        NovoPedido([&](TF_DigitacaoPedidoDetalhe& d) {
            // A new order hides the remittance page until its category asks for it.
            EXPECT_FALSE(d.tsRemessa->TabVisible());
            // Both fields are filled before the category is typed, because the test is about
            // whether the category's exit empties them.
            d.MainTable->FieldByName("SEQUENCIAL_PORTO")->SetAsInteger(4);
            d.MainTable->FieldByName("CODIGO_CLIENTE_REMESSA")->SetAsInteger(5);
            Digita(d, *d.DBEdit3, c.categoria, *d.DBEdit5);
            EXPECT_EQ(d.tsExportacao->TabVisible(), c.exportacao);
            EXPECT_EQ(d.tsRemessa->TabVisible(), c.remessa);
            // What the pages hold goes with them.
            EXPECT_EQ(d.MainTable->FieldByName("SEQUENCIAL_PORTO")->IsNull(), !c.exportacao);
            EXPECT_EQ(d.MainTable->FieldByName("CODIGO_CLIENTE_REMESSA")->IsNull(), !c.remessa);
            // The state handed to the save has to agree with what the screen shows, so a hidden
            // export page is reported as hidden there too.
            EXPECT_EQ(d.EstadoGravacao().exportacaoVisivel, c.exportacao);
        });
    }
}

// The two codes behave differently when not found. An unknown port just leaves its description
// empty, with no message; an unknown remittance customer, or one whose link to the agent was
// removed, gets a message and its code is erased. The description found for customer 5 is the
// entity's name, without the LTDA of the customer's own record.
TEST_F(EntregaPedido, PortoEClienteDaRemessa) {
    struct Caso {
        const char* nome;
        const char* campo;
        const char* valor;
        const char* mensagem;  // null: none
        const char* descricaoCampo;
        const char* descricao;
        bool limpa;
    };
    const std::vector<Caso> casos = {
        {"porto conhecido", "DBEdit14", "4", nullptr, "DESCRICAO_PORTO", "PARANAGUA", false},
        {"porto desconhecido", "DBEdit14", "99", nullptr, "DESCRICAO_PORTO", "", false},
        {"remessa do agente", "DBEdit15", "5", nullptr, "RAZAO_CLIENTE_REMESSA", "MERCADO CINCO", false},
        {"remessa sem vínculo vivo", "DBEdit15", "6", "Cliente não Encontrado", "RAZAO_CLIENTE_REMESSA", "", true},
        {"remessa desconhecida", "DBEdit15", "77", "Cliente não Encontrado", "RAZAO_CLIENTE_REMESSA", "", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        NovoPedido([&](TF_DigitacaoPedidoDetalhe& d) {
            Digita(d, *d.DBEdit3, "15", *d.DBEdit5);
            auto& campo = robot.Get<ui::WinControl>(d, c.campo);
            // The field can take the focus only while its page is the active one, and category 15
            // was typed first because it makes both pages visible.
            d.PageControl1->SetActivePage(std::string(c.campo) == "DBEdit14" ? d.tsExportacao : d.tsRemessa);
            if (c.mensagem) robot.ExpectMessage(ui::mtError, c.mensagem, ui::mrOk);
            robot.Replace(campo, c.valor);
            robot.TryFocus(*d.DBEdit3);
            EXPECT_EQ(d.MainTable->FieldByName(c.descricaoCampo)->AsString(), c.descricao);
            if (c.limpa) {
                EXPECT_TRUE(d.MainTable->FieldByName("CODIGO_CLIENTE_REMESSA")->IsNull());
            }
        });
    }
}

// The two check boxes exclude each other. "Outro" opens the list of places and locks the main
// address; clearing it ticks the main address again, empties the stored place and blanks the
// labels, so no forgotten place stays on the order.
TEST_F(EntregaPedido, EnderecoPrincipalOuOutroLocal) {
    NovoPedido([&](TF_DigitacaoPedidoDetalhe& d) {
        EXPECT_TRUE(d.check_enderecoprincipal->Checked());
        EXPECT_FALSE(d.DBLookupComboBox2->Enabled());
        robot.Click(*d.check_outro);
        EXPECT_TRUE(d.DBLookupComboBox2->Enabled());
        d.MainTable->FieldByName("SEQUENCIAL_LOCAL_ENTREGA")->SetAsInteger(70);
        // Setting the field stands for choosing a place in the list; the labels are filled by the
        // close-up handler, which therefore has to be called.
        d.DBLookupComboBox2CloseUp(d.DBLookupComboBox2);
        EXPECT_EQ(d.lb_bairro_local_entrega->Caption(), "Bairro: CENTRO");
        EXPECT_EQ(d.lb_uf_local_entrega->Caption(), "UF: SC");
        // The description is put together from the place's columns as street and number, district,
        // then city and state.
        EXPECT_EQ(d.Q_LocalEntrega->FieldByName("DESCRICAO_LOCAL_ENTREGA")->AsString(), "RUA B 12, CENTRO, CHAPECO - SC");
        // "Outro" locks the main address; clearing it goes back there, forgetting the place.
        EXPECT_FALSE(d.check_enderecoprincipal->Enabled());
        robot.Click(*d.check_outro);
        EXPECT_TRUE(d.check_enderecoprincipal->Checked());
        EXPECT_TRUE(d.MainTable->FieldByName("SEQUENCIAL_LOCAL_ENTREGA")->IsNull());
        EXPECT_EQ(d.lb_bairro_local_entrega->Caption(), "");
    });
}

// The entity and the customer each have a postal code of their own, and both are demanded, as are
// the city's IBGE code and the customer's sales region. Each gap has its own message, which tells
// the user which record to complete.
TEST_F(EntregaPedido, EnderecoDoClienteCompletoParaAceitarOCliente) {
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* mensagem;
    };
    const std::vector<Caso> casos = {
        {"entidade sem CEP", "UPDATE KORVA_VEN.ENTIDADE SET CEP = NULL WHERE ID_ENTIDADE = 50",
         "Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!"},
        {"cliente sem CEP", "UPDATE KORVA_VEN.CLIENTE SET CEP = NULL WHERE CODIGO_CLIENTE = 5",
         "Verifique o detalhe do cliente no cadastro de entidade!\rCEP do cliente não informado!"},
        {"cidade sem IBGE", "UPDATE KORVA_FIN.CIDADE SET CODIGO_MUNICIPIO_IBGE = NULL",
         "Verifique o cadastro de cidade!\rCódigo do município no IBGE não informado!\rCidade: 1 - CHAPECO"},
        {"cliente sem região", "UPDATE KORVA_VEN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = NULL WHERE CODIGO_CLIENTE = 5",
         " Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o cliente ou informe uma "
         "região \r na tela de seleção de pedidos."},
    };
    ui::CreateForm<TF_DigitacaoPedido>(ui::Application, F_DigitacaoPedido);
    F_DigitacaoPedido->Show();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The three updates repair everything the cases break, so each runs with a single gap.
        // Without them the entity's empty postal code from the first case would be reported in the
        // later ones too.
        t.Exec("UPDATE KORVA_VEN.ENTIDADE SET CEP = '89800-000'");
        t.Exec("UPDATE KORVA_VEN.CLIENTE SET CEP = '89800-000', SEQUENCIAL_REGIAO_VENDA = 1");
        t.Exec("UPDATE KORVA_FIN.CIDADE SET CODIGO_MUNICIPIO_IBGE = 4204202");
        t.Exec(c.preparo);
        robot.OnModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& f) {
            auto& d = dynamic_cast<TF_DigitacaoPedidoDetalhe&>(f);
            EXPECT_TRUE(Digita(d, *d.DBEdit1, "300", *d.DBEdit4));
            robot.ExpectMessage(c.mensagem);
            Digita(d, *d.DBEdit4, "500", *d.DBEdit3);
            EXPECT_EQ(d.itensAbertos, 0);
            robot.ForgetExpectations();
            d.MainTable->Cancel();  // leave without the save question
            f.Close();
        });
        robot.Click(*F_DigitacaoPedido->B_Novo);
    }
}

}  // namespace

namespace {

// The company's filter decides how an agent is accepted: "R" by sales region, "E" by sales team.
// Region 1 and team 11 belong to the user and agent 3; region 2 and team 12 to another user and
// agent 4. Typing 300 or 400 therefore tells one's own agent from somebody else's.
TEST_F(FormularioPedido, OAgenteDaRegiaoOuDaEquipeDoUsuario) {
    const std::string usuario = t.Scalar("SELECT USER FROM DUAL").Text();
    // Agent 4 works only in region 2, where only another user may work; team 11 is the
    // user's (agent 3), team 12 another user's (agent 4).
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 40}, {"CODIGO_ENTIDADE", 400}, {"NOME", "AGENTE QUATRO"}});
    t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 4}, {"ID_ENTIDADE", 40}, {"NOME_FANTASIA", "QUATRO"}});
    t.Insert("KORVA_FIN.REGIAO_VENDA", {{"CODIGO_REGIAO_VENDA", 2}, {"DESCRICAO", "NORTE"}});
    t.Insert("KORVA_FIN.REGIAO_REPRESENTANTE", {{"CODIGO_REGIAO_VENDA", 2}, {"CODIGO_REPRESENTANTE", 4}});
    t.Insert("KORVA_FIN.REGIAO_USUARIO", {{"CODIGO_REGIAO_VENDA", 2}, {"USUARIO", "OUTRO"}});
    t.Insert("KORVA_FIN.REGIAO_USUARIO", {{"CODIGO_REGIAO_VENDA", 1}, {"USUARIO", usuario}});
    t.Exec("UPDATE KORVA_FIN.REPRESENTANTE SET VENDA_PADRAO = 'V' WHERE CODIGO_REPRESENTANTE = 3");
    for (auto [id, codigo, membro, dono] : {std::tuple{1, 11, 3, usuario}, {2, 12, 4, std::string("OUTRO")}}) {
        t.Insert("KORVA_VEN.EQUIPE_VENDA", {{"ID_EQUIPE_VENDA", id}, {"CODIGO_EQUIPE_VENDA", codigo}, {"DESCRICAO", "EQUIPE"}});
        t.Insert("KORVA_VEN.EQUIPE_VENDA_MEMBRO", {{"ID_EQUIPE_VENDA", id}, {"CODIGO_REPRESENTANTE", membro}});
        t.Insert("KORVA_VEN.EQUIPE_VENDA_USUARIO", {{"ID_EQUIPE_VENDA", id}, {"USERNAME", dono}});
    }
    // The region check has three texts: `nenhuma` when the order has no region and none fits, and
    // the other two when the order's region is not the agent's, `foraTodas` for a user with the
    // right to see all orders and `foraMinhas` for one without it.
    const char* nenhuma = "Este representante não está relacionado com pelo menos uma região de venda ou \rnão há "
                          "permissões nas regiões de venda para o usuário ! ";
    const char* foraTodas = "Este representante não está relacionado com a região de venda ou \rnão há permissões na "
                            "região de venda para o usuário ! ";
    const char* foraMinhas = "Este representante não está relacionado com pelo a região de venda ou \rnão há "
                             "permissões nas região de venda para o usuário ! ";
    const char* equipe = "Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !";
    struct Caso {
        const char* nome;
        const char* modo;
        int visualizar;
        const char* agente;
        int regiao;              // the order's region before the agent (0: none)
        const char* equipeAntes;  // the order's team before the agent
        const char* mensagem;    // null: accepted
        const char* equipeDepois;
    };
    // In region mode the right widens the search: agent 400 is refused without it and accepted
    // with it, since region 2 has some user. It does not help once the order names region 1, where
    // agent 400 does not work. In team mode an agent of the user's team fills in the order's team,
    // while a different team already on the order refuses the agent and stays.
    const std::vector<Caso> casos = {
        {"região: agente numa região minha", "R", 0, "300", 0, "", nullptr, ""},
        {"região: agente só em região de outro usuário", "R", 0, "400", 0, "", nenhuma, ""},
        {"região: com o direito vale qualquer região com usuário", "R", 1, "400", 0, "", nullptr, ""},
        {"região do pedido, com o direito", "R", 1, "400", 1, "", foraTodas, ""},
        {"região do pedido, sem o direito", "R", 0, "400", 1, "", foraMinhas, ""},
        {"região do pedido que é do agente", "R", 0, "300", 1, "", nullptr, ""},
        {"equipe: agente de uma equipe minha traz a equipe", "E", 1, "300", 0, "", nullptr, "11"},
        {"equipe: agente só da equipe de outro", "E", 1, "400", 0, "", equipe, ""},
        {"equipe do pedido não é a do agente", "E", 1, "300", 0, "12", equipe, "12"},
        {"código 0 limpa o agente sem verificar", "E", 1, "0", 0, "", nullptr, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Exec(std::string("UPDATE KORVA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = '") + c.modo + "'");
        t.Exec("UPDATE KORVA_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = " + std::to_string(c.visualizar));
        // The list form is made anew after the two updates, so nothing it took from the previous
        // case's settings remains.
        ui::FreeAndNil(F_DigitacaoPedido);
        ui::CreateForm<TF_DigitacaoPedido>(ui::Application, F_DigitacaoPedido);
        F_DigitacaoPedido->Show();
        robot.OnModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& f) {
            auto& d = dynamic_cast<TF_DigitacaoPedidoDetalhe&>(f);
            // Region and team are put on the order before the agent is typed, because the agent's
            // exit checks against them.
            if (c.regiao) d.MainTable->FieldByName("SEQUENCIAL_REGIAO_VENDA")->SetAsInteger(c.regiao);
            if (*c.equipeAntes) d.MainTable->FieldByName("CODIGO_EQUIPE_VENDA")->SetAsString(c.equipeAntes);
            if (c.mensagem) robot.ExpectMessage(ui::mtWarning, c.mensagem, ui::mrOk);
            const bool saiu = Digita(d, *d.DBEdit1, c.agente, *d.DBEdit3);
            // The exit succeeds exactly when no message is expected, so one comparison covers
            // accepted and refused agents.
            EXPECT_EQ(saiu, c.mensagem == nullptr);
            EXPECT_EQ(d.MainTable->FieldByName("CODIGO_EQUIPE_VENDA")->AsString(), c.equipeDepois);
            if (!c.mensagem && std::string(c.agente) == "300") {
                // An accepted agent also brings its default form of sale, the 'V' stored on agent
                // 3 above.
                EXPECT_EQ(d.MainTable->FieldByName("FORMA_PEDIDO")->AsString(), "V");
            }
            if (!c.mensagem && std::string(c.agente) == "0") {
                // A typed 0 means no agent: the field ends up null, not 0, and no team check is
                // made even in team mode.
                EXPECT_TRUE(d.MainTable->FieldByName("CODIGO_REPRESENTANTE")->IsNull());
            }
            robot.ForgetExpectations();
            d.MainTable->Cancel();  // leave without the save question
            f.Close();
        });
        robot.Click(*F_DigitacaoPedido->B_Novo);
    }
}

}  // namespace

namespace {

// The sections are set up before the order is opened, since the customer's exit decides by them
// whether the section panel shows and whether the table can be typed.
TEST_F(EntregaPedido, SecaoNotaDeDevolucaoENumeroDoPedidoDoCliente) {
    // Customer 5 buys through section 1 (table 20) and section 2 (no table).
    t.Insert("KORVA_VEN.SECAO_COMERCIAL", {{"ID_SECAO_COMERCIAL", 1}, {"DESCRICAO", "ACOUGUE"}});
    t.Insert("KORVA_VEN.SECAO_COMERCIAL", {{"ID_SECAO_COMERCIAL", 2}, {"DESCRICAO", "FRIOS"}});
    t.Insert("KORVA_VEN.SECAO_COMERCIAL_CLIENTE", {{"CODIGO_CLIENTE", 5}, {"ID_SECAO_COMERCIAL", 1}, {"SEQUENCIAL_TABELA_PRECO", 20}});
    t.Insert("KORVA_VEN.SECAO_COMERCIAL_CLIENTE", {{"CODIGO_CLIENTE", 5}, {"ID_SECAO_COMERCIAL", 2}});
    // Return notes: 81 customer 5's, open; 82 closed; 83 another customer's; 84 of a
    // category that does not ask for it.
    t.Insert("KORVA_MAT.CATEGORIA_NOTA_ENTRADA", {{"NUMERO_CATEGORIA", 1}, {"SOLICITAR_BOLETIM_OCORRENCIA", 1}});
    t.Insert("KORVA_MAT.CATEGORIA_NOTA_ENTRADA", {{"NUMERO_CATEGORIA", 2}, {"SOLICITAR_BOLETIM_OCORRENCIA", 0}});
    for (auto [seq, numero, cliente, situacao, categoria] :
         {std::tuple{81, 1001, 5, "A", 1}, {82, 1002, 5, "F", 1}, {83, 1003, 6, "A", 1}, {84, 1004, 5, "A", 2}})
        t.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", seq}, {"NOTA_ENTRADA", numero}, {"SERIE", "1"},
                                            {"CODIGO_CLIENTE", cliente}, {"SITUACAO", situacao},
                                            {"SEQUENCIAL_CATEGORIA_ENTRADA", categoria}, {"CODIGO_EMPRESA", 1}});
    const char* recusa = "Atenção! Nota de Devolução não está aberta ou não pertence ao cliente informado neste pedido! "
                         "Por favor Verifique!";
    NovoPedido([&](TF_DigitacaoPedidoDetalhe& d) {
        // A customer with sections: the section brings the table, which the user cannot type.
        EXPECT_TRUE(d.Panel_Secao->Visible());
        EXPECT_FALSE(d.DBEdit5->Enabled());
        EXPECT_TRUE(d.MainTable->FieldByName("SEQUENCIAL_TABELA_PRECO")->IsNull());
        d.MainTable->FieldByName("ID_SECAO_COMERCIAL")->SetAsInteger(2);
        // The section's exit copies the section's table to the order. Section 2 has none and is
        // tried first, while the order's table is still empty, so the 20 that follows can come
        // only from section 1.
        d.DBEdit9Exit(d.DBEdit9);
        EXPECT_TRUE(d.MainTable->FieldByName("SEQUENCIAL_TABELA_PRECO")->IsNull()) << "a section without a table changes nothing";
        d.MainTable->FieldByName("ID_SECAO_COMERCIAL")->SetAsInteger(1);
        d.DBEdit9Exit(d.DBEdit9);
        EXPECT_EQ(d.MainTable->FieldByName("SEQUENCIAL_TABELA_PRECO")->AsInteger(), 20);
        EXPECT_EQ(d.MainTable->FieldByName("DESCRICAO_SECAO_COMERCIAL")->AsString(), "ACOUGUE");

        // The category that bills missing products asks for the customer's open return note.
        Digita(d, *d.DBEdit3, "14", *d.edtDataEntrega);
        ASSERT_TRUE(d.pnlNotaDevolucao->Visible());
        struct Caso {
            const char* nota;
            const char* mensagem;
            const char* descricao;
        };
        // Each refused note fails on one point: 82 is closed, 83 belongs to another customer, 84
        // is of a category that does not ask for the report. All three give the same message. 81
        // comes last and is accepted.
        const std::vector<Caso> casos = {{"82", recusa, ""}, {"83", recusa, ""}, {"84", recusa, ""},
                                         {"81", nullptr, "Nota: 1001 Série: 1"}};
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nota);
            if (c.mensagem) robot.ExpectMessage(ui::mtError, c.mensagem, ui::mrOk);
            // The note is typed by its key, 81, while the description shows its number and series,
            // 1001 and 1.
            robot.Replace(*d.edtNotaDevolucao, c.nota);
            robot.TryFocus(*d.edtDataEntrega);
            // After a refusal the focus stays in the note's field; an accepted note lets it go.
            // The description is empty in the refused cases, so a rejected note does not look
            // chosen.
            EXPECT_EQ(d.ActiveControl() == d.edtNotaDevolucao, c.mensagem != nullptr);
            EXPECT_EQ(d.MainTable->FieldByName("DESC_ENTRADA_DEV")->AsString(), c.descricao);
        }
    });
}

}  // namespace

namespace {

// An agreement applies when each key it fills in equals the order's; a key left empty fits any
// value. Among those that apply, the highest rate of the asked column wins, and with none the
// result is 0. For company 1, agent 3, customer 5 and condition 7, agreements 1 and 2 both apply,
// and 3.0 beats 2.5.
TEST_F(CabecalhoBase, DescontosDosAcordosComerciais) {
    // Agreement 1: any order of company 1 for customer 5; 2: agent 3 by condition 7, any
    // company; 3: company 2 only.
    t.Insert("KORVA_VEN.CONDICAO_DESCONTO", {{"ID_CONDICAO_DESCONTO", 1}, {"CODIGO_EMPRESA", 1}, {"CODIGO_CLIENTE", 5},
                                             {"DESCONTO_PROMOCIONAL", 2.5}, {"DESCONTO_ESPECIAL_ATE", 4.0},
                                             {"DESCONTO_FINANCEIRO", 1.25}});
    t.Insert("KORVA_VEN.CONDICAO_DESCONTO", {{"ID_CONDICAO_DESCONTO", 2}, {"CODIGO_REPRESENTANTE", 3},
                                             {"SEQUENCIAL_CONDICAO_PAGAMENTO", 7}, {"DESCONTO_PROMOCIONAL", 3.0},
                                             {"DESCONTO_PROMOCIONAL_ATE", 5.0}, {"DESCONTO_FINANCEIRO_ATE", 2.0}});
    t.Insert("KORVA_VEN.CONDICAO_DESCONTO", {{"ID_CONDICAO_DESCONTO", 3}, {"CODIGO_EMPRESA", 2}, {"DESCONTO_ESPECIAL", 9.0}});
    struct Caso {
        const char* funcao;
        const char* chaves;  // company, agent, customer, species, condition
        double esperado;
    };
    const std::vector<Caso> casos = {
        {"DESCONTO_PROMOCIONAL", "1, 3, 5, 1, 7", 3.0},     // both match: the highest
        {"DESCONTO_PROMOCIONAL", "1, 3, 5, 1, 8", 2.5},     // another condition: only the customer's
        {"DESCONTO_PROMOCIONAL", "2, 4, 6, 1, 8", 0},       // nothing matches
        {"DESCONTO_PROMOCIONAL_ATE", "1, 3, 5, 1, 7", 5.0},
        {"DESCONTO_ESPECIAL", "1, 3, 5, 1, 7", 0},          // company 2's agreement does not count
        {"DESCONTO_ESPECIAL", "2, 3, 5, 1, 7", 9.0},
        {"DESCONTO_ESPECIAL_ATE", "1, 9, 5, 1, 9", 4.0},
        {"DESCONTO_FINANCEIRO", "1, 3, 5, 1, 7", 1.25},
        {"DESCONTO_FINANCEIRO_ATE", "1, 3, 6, 1, 7", 2.0},
    };
    // In the row "1, 9, 5, 1, 9" the agent and the condition match no agreement by themselves, yet
    // the 4.0 of agreement 1 applies, because that one names only company and customer.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.funcao) + "(" + c.chaves + ")");
        const db::Value v = t.Scalar(std::string("SELECT KORVA_VEN.PKG_CONDICAO_DESCONTO.") + c.funcao + "(" + c.chaves +
                                     ") FROM DUAL");
        // A whole result may arrive as an integer and a fraction as a float, so both are brought
        // to double before comparing.
        EXPECT_DOUBLE_EQ(v.IsInteger() ? static_cast<double>(v.Integer()) : v.Float(), c.esperado);
    }
}

}  // namespace

namespace {

// Key 114 is F3 on the keyboard. It opens the search that belongs to the focused field, just as
// the button beside the field would, and so it follows that button's state.
TEST_F(EntregaPedido, F3AbreAPesquisaDoCampoQuandoOBotaoEstaHabilitado) {
    NovoPedido([&](TF_DigitacaoPedidoDetalhe& d) {
        Digita(d, *d.DBEdit3, "15", *d.edtDataEntrega);
        // The port's field is on the export page, which is visible because category 15 was typed,
        // and the page must be the active one for the field to receive the key.
        robot.SelectPage(*d.PageControl1, *d.tsExportacao);
        bool pesquisou = false;
        robot.OnModal("TF_PesquisaGlobal5", [&](ui::Form& f) {
            pesquisou = true;
            robot.Type(robot.Get<ui::Edit>(f, "Word_Search"), "PARANAGUA");
            robot.Click(robot.Get(f, "B_OK"));
        });
        robot.Press(*d.DBEdit14, 114);
        EXPECT_TRUE(pesquisou);
        // Choosing in the search window fills both the port's key and its description, as typing
        // the code does.
        EXPECT_EQ(d.MainTable->FieldByName("SEQUENCIAL_PORTO")->AsInteger(), 4);
        EXPECT_EQ(d.MainTable->FieldByName("DESCRICAO_PORTO")->AsString(), "PARANAGUA");
        // A lookup whose button is disabled does not open (an unscripted search would fail).
        d.B_Categoria->SetEnabled(false);
        robot.Press(*d.DBEdit3, 114);
    });
}

}  // namespace

namespace {

// The discount page of a new order for customer 5 of agent 3 (issued 13/03/2024): which
// discounts it shows, which the user may type and what the order gets.
TEST_F(EntregaPedido, PaginaDeDescontosDireitosAcordosESuframa) {
    // Customer 5 lives in AM (region 3); the ICMS groups of category 10 give 7% of SUFRAMA
    // there and 12% in another region; category 11's 9% does not count.
    t.Insert("KORVA_MAT.ESTADO", {{"UF", "AM"}, {"CODIGO_REGIAO_UF", 3}});
    // The state leads to region 3 through the ESTADO row above, and that region is matched with
    // the DESTINO of the ICMS groups to find the SUFRAMA rate.
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET UF = 'AM' WHERE CODIGO_CLIENTE = 5");
    for (auto [id, categoria, destino, taxa] : {std::tuple{1, 10, 3, 7.0}, {2, 10, 5, 12.0}, {3, 11, 3, 9.0}})
        t.Insert("KORVA_VEN.ITEM_GRUPO_ICMS", {{"ID_ITEM_GRUPO_ICMS", id}, {"SEQUENCIAL_GRUPO_ICMS", 1},
                                               {"SEQUENCIAL_CATEGORIA_PEDIDO", categoria}, {"DESTINO", destino},
                                               {"DESCONTO_SUFRAMA", taxa}});
    // The rights and agreements come first, then what the page must show: for the promotional and
    // the financial discount whether it is seen and editable, for the special one whether it is
    // seen, and whether the SUFRAMA note appears. The last three are the rates left on the order.
    struct Caso {
        const char* nome;
        int promocional, financeiro, especialAgente, especialCliente;  // rights
        const char* suframa;   // validity ("" no registration)
        double acordoPromocional, acordoFinanceiro;
        bool faturado;
        bool pagina, vePromocional, editaPromocional, veFinanceiro, editaFinanceiro, veEspecial, nota;
        double promocionalFinal, financeiroFinal, especialFinal;
    };
    // Before each case the order carries 1% of each discount.
    const std::vector<Caso> casos = {
        {"nada: página escondida, nada muda", 0, 0, 0, 1, "", 0, 0, false, false, false, true, false, true, false, false, 1, 1, 1},
        {"direito promocional", 1, 0, 0, 0, "", 0, 0, false, true, true, true, false, true, false, false, 1, 0, 0},
        {"direito financeiro", 0, 1, 0, 0, "", 0, 0, false, true, false, true, true, true, false, false, 0, 1, 0},
        {"especial do agente e do cliente", 0, 0, 1, 1, "", 0, 0, false, true, false, true, false, true, true, false, 0, 0, 1},
        {"suframa válido até a emissão", 0, 0, 0, 0, "2024-03-13", 0, 0, false, true, true, false, false, true, false, true, 7, 0, 0},
        {"suframa vencido na véspera", 0, 0, 0, 0, "2024-03-12", 0, 0, false, false, false, true, false, true, false, false, 1, 1, 1},
        {"o acordo vence o suframa", 1, 0, 0, 0, "2024-12-31", 2.5, 0, false, true, true, false, false, true, false, true, 2.5, 0, 0},
        {"valor financeiro do acordo sem direito", 0, 0, 0, 0, "", 0, 1.25, false, true, false, true, true, false, false, false, 0, 1.25, 0},
        {"pedido faturado: só mostra", 0, 0, 0, 0, "2024-03-13", 0, 0, true, true, true, false, false, true, false, true, 1, 1, 1},
    };
    // Starting from 1% each, a discount without a right goes to 0, but only when the page is
    // shown; with nothing to show, all three stay at 1. SUFRAMA valid until 13/03, the day of
    // issue, still counts and writes 7. An agreement's 2.5 replaces that 7 although it is lower.
    // The special discount needs the right of both agent and customer, and an invoiced order
    // changes nothing.
    NovoPedido([&](TF_DigitacaoPedidoDetalhe& d) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            t.Exec("UPDATE KORVA_FIN.REPRESENTANTE SET DESCONTO_PROMOCIONAL = " + std::to_string(c.promocional) +
                   ", DESCONTO_CONCEDIDO = " + std::to_string(c.financeiro) +
                   ", DESCONTO_ESPECIAL = " + std::to_string(c.especialAgente));
            t.Exec(std::string("UPDATE KORVA_VEN.CLIENTE SET PERMITIR_DESCONTO_ESPECIAL = ") +
                   std::to_string(c.especialCliente) + ", SUFRAMA = " + (*c.suframa ? "'200112233'" : "NULL") +
                   ", DATA_VALIDADE_SUFRAMA = " +
                   (*c.suframa ? std::string("TO_DATE('") + c.suframa + "', 'YYYY-MM-DD')" : std::string("NULL")) +
                   " WHERE CODIGO_CLIENTE = 5");
            t.Exec("DELETE FROM KORVA_VEN.CONDICAO_DESCONTO");
            // The agreement row is written only when the case has a rate, so the other cases run
            // without any agreement at all.
            if (c.acordoPromocional > 0 || c.acordoFinanceiro > 0)
                t.Insert("KORVA_VEN.CONDICAO_DESCONTO", {{"ID_CONDICAO_DESCONTO", 1}, {"CODIGO_CLIENTE", 5},
                                                         {"DESCONTO_PROMOCIONAL", c.acordoPromocional},
                                                         {"DESCONTO_FINANCEIRO", c.acordoFinanceiro}});
            d.MainTable->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(10);
            d.MainTable->FieldByName("SITUACAO")->SetAsString(c.faturado ? "F" : "E");
            for (const char* campo : {"DESCONTO_PROMOCIONAL", "DESCONTO_DUPLICATA", "DESCONTO_ESPECIAL"})
                d.MainTable->FieldByName(campo)->SetAsFloat(1);
            // One form serves all the cases, so the three fields are shown and enabled again and
            // the page is hidden before each. Otherwise a field hidden by one case could pass as
            // the result of the next.
            for (ui::Control* e : std::initializer_list<ui::Control*>{d.DBEdit2, d.DBEdit7, d.DBEdit8}) {
                e->SetEnabled(true);
                e->SetVisible(true);
            }
            d.tsDescontos->SetTabVisible(false);
            d.Visualiza_Descontos();
            EXPECT_EQ(d.tsDescontos->TabVisible(), c.pagina);
            // The controls are compared only when the page shows; on a hidden page their state
            // means nothing to the user.
            if (c.pagina) {
                EXPECT_EQ(d.DBEdit2->Visible(), c.vePromocional);
                EXPECT_EQ(d.lblDescontoPromocional->Visible(), c.vePromocional);
                EXPECT_EQ(d.DBEdit2->Enabled(), c.editaPromocional);
                EXPECT_EQ(d.DBEdit8->Visible(), c.veFinanceiro);
                EXPECT_EQ(d.DBEdit8->Enabled(), c.editaFinanceiro);
                EXPECT_EQ(d.DBEdit7->Visible(), c.veEspecial);
                EXPECT_EQ(d.lblSuframa->Visible(), c.nota);
            }
            EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("DESCONTO_PROMOCIONAL")->AsFloat(), c.promocionalFinal);
            EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("DESCONTO_DUPLICATA")->AsFloat(), c.financeiroFinal);
            EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("DESCONTO_ESPECIAL")->AsFloat(), c.especialFinal);
        }
    });
}

// The category's flags for the item window and the item save: the auxiliary quantity only
// under the billing method 'METODO_M'.
TEST_F(EntregaPedido, FlagsDaCategoriaAoAbriLa) {
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 16}, {"DESCRICAO", "COTA"}, {"ATIVA", 1},
                                            {"INFORMAR_QTDE_AUX_MOV_ESTOQUE", 1}, {"UTILIZA_COTA_ESTOQUE", 1}});
    struct Caso {
        const char* metodo;
        int categoria;
        int auxiliar;
        // The auxiliary quantity needs the category's flag and 'METODO_M' together: category 16
        // loses it under 'METODO_O' but keeps the stock quota, which depends on the category
        // alone. A category that is not found, 999, switches both off.
        bool cota;
    } casos[] = {{"METODO_M", 16, 1, true}, {"METODO_O", 16, 0, true}, {"METODO_M", 10, 0, false}, {"METODO_M", 999, 0, false}};
    NovoPedido([&](TF_DigitacaoPedidoDetalhe& d) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.metodo) + " " + std::to_string(c.categoria));
            F_DigitacaoPedido->vCalculoFaturamento = c.metodo;
            d.MainTable->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(c.categoria);
            // The 7 is a value the method does not produce in these cases, so a 0 afterwards
            // proves that it was written and not just left over.
            d.vExigeInfQtdeAuxiliar = 7;
            d.ConfiguraAbasCategoria();
            EXPECT_EQ(d.vExigeInfQtdeAuxiliar, c.auxiliar);
            EXPECT_EQ(d.vValidarCotaEstoqueComercial, c.cota);
        }
    });
}

// Adds re-delivery data to the changed order of the base fixture. Bulletins 12, 13 and 14 each
// lack one thing a re-delivery of order 1 needs, so only 10 and 11 may appear in its history.
class PaginasPedido : public CreditoPedido {
protected:
    void SetUp() override {
        CreditoPedido::SetUp();
        t.Insert("KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA", {{"ID_MOTIVO_DEVOLUCAO_VENDA", 1}, {"CODIGO", "01"}, {"DESCRICAO", "CLIENTE FECHADO"}});
        t.Insert("KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA", {{"ID_MOTIVO_DEVOLUCAO_VENDA", 2}, {"CODIGO", "02"}, {"DESCRICAO", "SEM DINHEIRO"}});
        // Order 1 went out again twice (bulletins 10 and 11, load lists 40 and 41); bulletin
        // 12 took goods back without re-delivery, 13 has no re-delivery row, 14 is another order's.
        for (auto [id, pedido, operacao, motivo, dia] : {std::tuple{10, 1, "R", 1, 10}, {11, 1, "R", 2, 12}, {12, 1, "D", 1, 11},
                                                          {13, 1, "R", 1, 11}, {14, 2, "R", 1, 11}})
            t.Insert("KORVA_VEN.BOLETIM_OCORRENCIA_DEV", {{"ID_BOLETIM_OCORRENCIA_DEV", id}, {"SEQUENCIAL_PEDIDO", pedido},
                                                          {"OPERACAO", operacao}, {"ID_MOTIVO_DEVOLUCAO_VENDA", motivo},
                                                          {"OBSERVACAO", "TENTATIVA " + std::to_string(id)},
                                                          {"USUARIO", "ANA"},
                                                          {"DATA", core::EncodeDate(2024, 3, dia)}});
        // Links a bulletin to the load list that took the goods out again. Bulletin 13 has no row
        // here, and 12 has one although its operation is not 'R', so neither the link nor the
        // operation is enough by itself.
        for (auto [id, pedido, boletim, romaneio] : {std::tuple{1, 1, 10, 40}, {2, 1, 11, 41}, {3, 1, 12, 42}, {4, 2, 14, 43}})
            t.Insert("KORVA_VEN.CONTROLE_PEDIDO_ENTREGAS", {{"ID_CONTROLE_PEDIDO_ENTREGAS", id}, {"SEQUENCIAL_PEDIDO", pedido},
                                                            {"ID_BOLETIM_OCORRENCIA_DEV", boletim},
                                                            {"SEQUENCIAL_ROMANEIO_REENTREGA", romaneio}});
    }
};

// The history page needs both the order's re-delivery flag and at least one bulletin that
// qualifies. The second case has the bulletins without the flag, the third the flag without the
// bulletins.
TEST_F(PaginasPedido, HistoricoDeReentregaSoDePedidoReentregueComBoletins) {
    struct Caso {
        const char* nome;
        int reentrega, pedido;
        bool aba;
    } casos[] = {{"reentregue", 1, 1, true}, {"não marcado", 0, 1, false}, {"sem boletins", 1, 3, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto* d = Formulario();
        // Formulario stores the order as number 1. For the third case its key is changed to 3, a
        // number none of the bulletins refers to.
        t.Exec("UPDATE KORVA_VEN.PEDIDO SET REENTREGA = " + std::to_string(c.reentrega) +
               ", SEQUENCIAL_PEDIDO = " + std::to_string(c.pedido));
        F_DigitacaoPedido->Pesquisa();
        d->MainTable = F_DigitacaoPedido->MainTable;
        // The history page is made active first so that the next call has something to undo: the
        // form must come back to the place page in every case, even when the history remains
        // visible.
        d->pcEntrega->SetActivePage(d->tsHistoricoReentrega);
        d->ConfiguraHistoricoReentrega();
        EXPECT_EQ(d->tsHistoricoReentrega->TabVisible(), c.aba);
        EXPECT_EQ(d->pcEntrega->ActivePage(), d->tsLocal);
        if (c.aba) {
            // Newest first; only the re-deliveries of this order that have their row.
            db::Query* h = d->Q_HistoricoReentrega;
            ASSERT_EQ(h->RecordCount(), 2);
            h->First();
            // Bulletin 11 is dated 12 March and 10 is dated 10 March, so the later one leads. Its
            // load list is 41, and the reason is shown as code and description joined.
            EXPECT_EQ(h->FieldByName("BOLETIM")->AsInteger(), 11);
            EXPECT_EQ(h->FieldByName("ROMANEIO")->AsInteger(), 41);
            EXPECT_EQ(h->FieldByName("MOTIVO")->AsString(), "02 - SEM DINHEIRO");
            h->Next();
            EXPECT_EQ(h->FieldByName("BOLETIM")->AsInteger(), 10);
            EXPECT_TRUE(d->grdHistoricoReentrega->Enabled());
        }
        delete d;
        ui::FreeAndNil(F_DigitacaoPedido);
        t.Exec("DELETE FROM KORVA_VEN.PEDIDO");
    }
}

}  // namespace

namespace {

// The commission page of a changed order lists the agent's entries of the order, with the
// credits less the debits as the footer.
TEST_F(PaginasPedido, ComissaoDoPedidoComTotalLiquido) {
    // The footer is 100.10 - 30.05 + 20.00 = 90.05: the 'D' entry is subtracted, and the 999 of
    // order 2 stays out of both the rows and the total.
    t.Insert("KORVA_FIN.ESPECIE_COMISSAO", {{"ID_ESPECIE_COMISSAO", 1}, {"DESCRICAO", "VENDA"}});
    for (auto [id, pedido, operacao, valor] : {std::tuple{1, 1, "C", 100.10}, {2, 1, "D", 30.05}, {3, 1, "C", 20.0},
                                               {4, 2, "C", 999.0}})
        t.Insert("KORVA_FIN.CONTA_CORRENTE_AGENTE", {{"ID_CONTA_CORRENTE_AGENTE", id}, {"CODIGO_REPRESENTANTE", 3},
                                                     {"SEQUENCIAL_PEDIDO", pedido}, {"ID_ESPECIE_COMISSAO", 1},
                                                     {"OPERACAO", operacao}, {"VALOR_BASE", 2000.0},
                                                     {"ALIQUOTA_COMISSAO", 5.0}, {"VALOR_COMISSAO", valor},
                                                     {"DATA_CRIACAO", core::EncodeDate(2024, 3, id)}});
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 1}, {"CODIGO_PRODUTO", "100"}, {"DESCRICAO", "COSTELA"}});
    t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 1}, {"SEQUENCIAL_PEDIDO", 1}, {"SEQUENCIAL_PRODUTO", 1},
                                       {"QUANTIDADE", 30.5}, {"VALOR_UNITARIO", 21.9}});
    // Called for what it leaves behind, the stored order and the list form positioned on it. The
    // detail form itself is not needed, because the click on B_Altera below opens its own.
    auto* d = Formulario();
    delete d;
    bool mostrada = false;
    robot.OnModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& f) {
        auto& p = dynamic_cast<TF_DigitacaoPedidoDetalhe&>(f);
        mostrada = true;
        robot.SelectPage(*p.PageControl1, *p.tsComissao);
        // Asserted after the page is selected and before anything is read, since the record count
        // and the footer have meaning only on an open query.
        ASSERT_TRUE(p.Q_ItemComissao->Active());
        EXPECT_EQ(p.Q_ItemComissao->RecordCount(), 3);
        EXPECT_EQ(p.grdComissao->FooterText(p.colValorComissao), "90,05");
        EXPECT_EQ(p.Q_ItemComissao->FieldByName("VALOR_BASE")->DisplayText(), "2.000,00");
        robot.ForgetExpectations();
        p.MainTable->Cancel();
        f.Close();
    });
    robot.Click(*F_DigitacaoPedido->B_Altera);
    EXPECT_TRUE(mostrada);
}

// On a derived order only the delivery date stays open, and a changed date is saved as it
// is left; an order of its own waits for the user's save.
TEST_F(PaginasPedido, DataDeEntregaSemACaixaMarcadaFicaFechadaEVazia) {
    // Without the box ticked an order has no delivery date. The field is made editable and given a
    // date first, so that entering it must both lock it again and erase the date.
    auto* d = Formulario();
    d->MainTable->Edit();
    d->MainTable->FieldByName("DATA_ENTREGA")->SetAsDateTime(core::EncodeDate(2024, 3, 20));
    d->CheckBox1->SetChecked(false);
    d->edtDataEntrega->SetReadOnly(false);
    d->edtDataEntregaEnter(d->edtDataEntrega);
    EXPECT_TRUE(d->edtDataEntrega->ReadOnly());
    EXPECT_TRUE(d->MainTable->FieldByName("DATA_ENTREGA")->IsNull());
    d->MainTable->Cancel();
    delete d;
}

TEST_F(PaginasPedido, DataDeEntregaDoPedidoDerivadoGravadaAoSair) {
    struct Caso {
        const char* nome;
        bool derivado;
        bool gravado;
    } casos[] = {{"derivado", true, true}, {"próprio", false, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto* d = Formulario();
        // The header's save rules have their own tests; here only the date's save counts.
        F_DigitacaoPedido->validarGravacaoPedido = false;
        if (c.derivado) {
            t.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_PEDIDO_ORIGEM = 77");
            F_DigitacaoPedido->Pesquisa();
            d->MainTable = F_DigitacaoPedido->MainTable;
            // As the show leaves a derived order: its close button disabled.
            d->B_FecharPedido->SetEnabled(false);
        }
        d->MainTable->Edit();
        d->CheckBox1->SetChecked(true);
        d->HabilitaDataEntrega();
        d->MainTable->FieldByName("DATA_ENTREGA")->SetAsDateTime(core::EncodeDate(2024, 3, 20));
        // Leaving the date field is what triggers the save on a derived order. The row count is
        // read from the database, not from the dataset, where the date is present in both cases.
        d->edtDataEntregaExit(d->edtDataEntrega);
        EXPECT_EQ(Numero("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE DATA_ENTREGA IS NOT NULL"), c.gravado ? 1 : 0);
        // The order is still being edited after the save, so the user can go on in the same
        // window; the own order was not posted at all.
        EXPECT_EQ(d->MainTable->State(), db::DataSetState::Edit);
        d->MainTable->Cancel();
        delete d;
        ui::FreeAndNil(F_DigitacaoPedido);
        t.Exec("DELETE FROM KORVA_VEN.PEDIDO");
    }
}

// On a derived order whose NF-e is not authorised the customer's order number is written as its
// field is left, on that order only; an own order's, or one whose NF-e is authorised, waits.
TEST_F(PaginasPedido, PedidoClienteDoPedidoDerivadoGravadoAoSair) {
    struct Caso {
        const char* nome;
        const char* origem;
        bool autorizada, gravado;
    } casos[] = {
        {"derivado", "77", false, true}, {"próprio", "NULL", false, false}, {"NF-e autorizada", "77", true, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto* d = Formulario();
        F_DigitacaoPedido->validarGravacaoPedido = false;
        t.Exec(std::string("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_PEDIDO_ORIGEM = ") + c.origem);
        // The key is read before the second order is inserted, while order 1 is the only one
        // there, so it surely names the order under test.
        const std::int64_t pedido = t.Scalar("SELECT MIN(SEQUENCIAL_PEDIDO) FROM KORVA_VEN.PEDIDO").Integer();
        // A sibling derived from the same origin 77. A write that picked its rows by origin
        // instead of by the order's key would change it too.
        t.Insert("KORVA_VEN.PEDIDO",
                 {{"SEQUENCIAL_PEDIDO", pedido + 100}, {"CODIGO_EMPRESA", 1}, {"SEQUENCIAL_PEDIDO_ORIGEM", 77}});
        // The authorisation is found through two links: the order's outgoing note 500, then the
        // NF-e that carries that note's number. Only its situation differs between the cases, 'A'
        // when authorised and 'E' otherwise.
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 500}, {"SEQUENCIAL_PEDIDO", pedido}});
        t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 1},
                                           {"ORIGEM", "F"},
                                           {"SEQUENCIAL_NOTA", 500},
                                           {"TIPO_DOCUMENTO", 1},
                                           {"SITUACAO", c.autorizada ? "A" : "E"}});
        F_DigitacaoPedido->Pesquisa();
        d->MainTable = F_DigitacaoPedido->MainTable;
        // The second order is stored before the search, so the list has to be placed on the right
        // row by key.
        ASSERT_TRUE(d->MainTable->Locate("SEQUENCIAL_PEDIDO", db::Value(pedido)));
        d->MainTable->Edit();
        d->MainTable->FieldByName("PEDIDO_CLIENTE")->SetAsString("OC-9");
        d->DBEdit12Exit(d->DBEdit12);
        // The first count covers all orders and the second only this one. Both being 1 means the
        // number reached this order and no other.
        EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE PEDIDO_CLIENTE = 'OC-9'").Integer(),
                  c.gravado ? 1 : 0);
        EXPECT_EQ(
            t.Scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE PEDIDO_CLIENTE = 'OC-9' AND SEQUENCIAL_PEDIDO = " +
                     std::to_string(pedido))
                .Integer(),
            c.gravado ? 1 : 0);
        d->MainTable->Cancel();
        delete d;
        ui::FreeAndNil(F_DigitacaoPedido);
        for (const char* tabela : {"KORVA_VEN.PEDIDO", "KORVA_MAT.NOTA_SAIDA", "KORVA_NFE.NOTA_FISCAL"})
            t.Exec(std::string("DELETE FROM ") + tabela);
    }
}

// The write step alone: the number on the given order, another order's kept.
TEST_F(PaginasPedido, PedidoClienteGravadoSoNoPedidoDado) {
    const std::int64_t pedido = 900;
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", pedido}, {"CODIGO_EMPRESA", 1}});
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", pedido + 100}, {"CODIGO_EMPRESA", 1}, {"PEDIDO_CLIENTE", "OC-1"}});
    // Called on the class, without a form: the write needs only the order's key and the text. The
    // second order already has a number, so an update that reached too far would show as a lost
    // "OC-1".
    TF_DigitacaoPedidoDetalhe::GravaPedidoCliente(pedido, "OC-9");
    EXPECT_EQ(t.Scalar("SELECT PEDIDO_CLIENTE FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                       std::to_string(pedido))
                  .Text(),
              "OC-9");
    EXPECT_EQ(t.Scalar("SELECT PEDIDO_CLIENTE FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                       std::to_string(pedido + 100))
                  .Text(),
              "OC-1");
}

}  // namespace

namespace {

// A walk through the real screens for two pages that depend on the category. The panel for the
// reserved number is hidden until category 15 is typed, and the promotional discount becomes 7,
// the rate of that category's ICMS group for region 3.
TEST_F(EntregaPedido, TelaDoNumeroReservadoNoPais5860EDosDescontos) {
    // The installation's country is 5860; category 15 reserves invoice numbers.
    t.Exec("INSERT INTO KORVA.CONFIG_KORVA (CODIGO_PAIS_EMPRESA) VALUES (5860)");
    t.Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET UTILIZA_NUMERACAO_NF_RESERVADA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 15");
    // Customer 5 has a valid SUFRAMA registration in AM; the agent may grant the financial discount.
    t.Insert("KORVA_MAT.ESTADO", {{"UF", "AM"}, {"CODIGO_REGIAO_UF", 3}});
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET UF = 'AM', SUFRAMA = '200112233', DATA_VALIDADE_SUFRAMA = "
           "TO_DATE('2024-12-31', 'YYYY-MM-DD') WHERE CODIGO_CLIENTE = 5");
    t.Insert("KORVA_VEN.ITEM_GRUPO_ICMS", {{"ID_ITEM_GRUPO_ICMS", 1}, {"SEQUENCIAL_GRUPO_ICMS", 1},
                                           {"SEQUENCIAL_CATEGORIA_PEDIDO", 15}, {"DESTINO", 3}, {"DESCONTO_SUFRAMA", 7.0}});
    t.Exec("UPDATE KORVA_FIN.REPRESENTANTE SET DESCONTO_CONCEDIDO = 1");
    // From here the window is driven by the robot that belongs to `qt`, not by the fixture's; the
    // scripts and the expected messages have to be registered on this one.
    pedidos_teste::TelaQt qt;
    robot::Driver& r = *qt.robo;
    ui::CreateForm<TF_DigitacaoPedido>(ui::Application, F_DigitacaoPedido);
    F_DigitacaoPedido->Show();
    bool mostrada = false;
    r.OnModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& f) {
        auto& d = dynamic_cast<TF_DigitacaoPedidoDetalhe&>(f);
        mostrada = true;
        EXPECT_FALSE(d.pnlNumeroReservado->Visible());
        r.Replace(*d.DBEdit1, "300");
        r.TryFocus(*d.DBEdit4);
        r.Replace(*d.DBEdit4, "500");
        r.TryFocus(*d.DBEdit3);
        r.Replace(*d.DBEdit3, "15");
        r.TryFocus(*d.DBEdit5);
        EXPECT_TRUE(d.pnlNumeroReservado->Visible());
        qt.Foto(f, "pedido-numero-reservado-5860.png");
        d.Visualiza_Descontos();
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("DESCONTO_PROMOCIONAL")->AsFloat(), 7);
        r.SelectPage(*d.PageControl1, *d.tsDescontos);
        qt.Foto(f, "pedido-descontos-suframa.png");
        r.ForgetExpectations();
        d.MainTable->Cancel();
        f.Close();
    });
    r.Click(*F_DigitacaoPedido->B_Novo);
    EXPECT_TRUE(mostrada);
    // The driver collects its failures instead of reporting them at once, so they are checked at
    // the end, with the first one as the message.
    EXPECT_TRUE(r.Failures().empty()) << (r.Failures().empty() ? "" : r.Failures().front());
    // TearDown would also free the form, but it runs after the test body, when `qt` is already
    // destroyed. The form has to go while its screen still exists.
    ui::FreeAndNil(F_DigitacaoPedido);
}

TEST_F(PaginasPedido, TelasDoHistoricoDeReentregaEDaComissao) {
    t.Insert("KORVA_FIN.ESPECIE_COMISSAO", {{"ID_ESPECIE_COMISSAO", 1}, {"DESCRICAO", "VENDA"}});
    t.Insert("KORVA_FIN.CONTA_CORRENTE_AGENTE", {{"ID_CONTA_CORRENTE_AGENTE", 1}, {"CODIGO_REPRESENTANTE", 3},
                                                 {"SEQUENCIAL_PEDIDO", 1}, {"ID_ESPECIE_COMISSAO", 1}, {"OPERACAO", "C"},
                                                 {"DOCUMENTO", "NF 1001"}, {"VALOR_BASE", 2000.0},
                                                 {"ALIQUOTA_COMISSAO", 5.0}, {"VALOR_COMISSAO", 100.0},
                                                 {"DATA_CRIACAO", core::EncodeDate(2024, 3, 13)}});
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 1}, {"CODIGO_PRODUTO", "100"}, {"DESCRICAO", "COSTELA"}});
    t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 1}, {"SEQUENCIAL_PEDIDO", 1}, {"SEQUENCIAL_PRODUTO", 1},
                                       {"QUANTIDADE", 30.5}, {"VALOR_UNITARIO", 21.9}});
    // Used only to store order 1 and create the list; the detail form is thrown away.
    delete Formulario();
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET REENTREGA = 1");
    F_DigitacaoPedido->Pesquisa();
    pedidos_teste::TelaQt qt;
    robot::Driver& r = *qt.robo;
    // This list form was made before `qt` existed. It is dropped and created again, so that the
    // one on screen belongs to the environment that `r` drives.
    ui::Free(F_DigitacaoPedido);
    F_DigitacaoPedido = nullptr;
    ui::CreateForm<TF_DigitacaoPedido>(ui::Application, F_DigitacaoPedido);
    F_DigitacaoPedido->Show();
    F_DigitacaoPedido->Pesquisa();
    bool mostrada = false;
    r.OnModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& f) {
        auto& d = dynamic_cast<TF_DigitacaoPedidoDetalhe&>(f);
        mostrada = true;
        // Order 1 has the re-delivery flag from the update above and bulletins 10 and 11 from the
        // fixture, which together make the history page visible.
        EXPECT_TRUE(d.tsHistoricoReentrega->TabVisible());
        r.SelectPage(*d.pcEntrega, *d.tsHistoricoReentrega);
        qt.Foto(f, "pedido-historico-reentrega.png");
        r.SelectPage(*d.PageControl1, *d.tsComissao);
        qt.Foto(f, "pedido-comissao.png");
        r.ForgetExpectations();
        d.MainTable->Cancel();
        f.Close();
    });
    r.Click(*F_DigitacaoPedido->B_Altera);
    EXPECT_TRUE(mostrada);
    EXPECT_TRUE(r.Failures().empty()) << (r.Failures().empty() ? "" : r.Failures().front());
    ui::FreeAndNil(F_DigitacaoPedido);
}

}  // namespace

namespace {

// The remarks at the foot: the order's and the expedition's always, the invoice body's and
// the invoicing one by the company's switches, the ones shown sharing the panel's width;
// what is typed goes to the order's own columns with the save.
TEST_F(CreditoPedido, QuatroObservacoesPelasChavesDaEmpresaGravadasNasSuasColunas) {
    struct Caso {
        int corpo, faturamento;
    } casos[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.corpo) + std::to_string(c.faturamento));
        t.Exec("UPDATE KORVA_VEN.PARAMETROS SET PED_EXIBIR_OBS_CORPO = " + std::to_string(c.corpo) +
               ", PED_EXIBIR_OBS_FATURAMENTO = " + std::to_string(c.faturamento));
        auto* d = Formulario();
        d->ConfiguraObservacoes();
        // The two fixed remarks plus the ones switched on divide the panel in whole pixels: a
        // width of 900 gives 450, 300 or 225 each.
        const int largura = d->pnlObservacoes->Width() / (c.corpo + c.faturamento + 2);
        EXPECT_TRUE(d->gbObservacoes->Visible());
        EXPECT_TRUE(d->gbObservacoesExpedicao->Visible());
        EXPECT_EQ(d->gbObservacoesCorpoNota->Visible(), c.corpo == 1);
        EXPECT_EQ(d->gbObservacoesFaturamento->Visible(), c.faturamento == 1);
        int esquerda = 0;
        for (ui::Control* g : {static_cast<ui::Control*>(d->gbObservacoes), static_cast<ui::Control*>(d->gbObservacoesExpedicao),
                               static_cast<ui::Control*>(d->gbObservacoesCorpoNota),
                               static_cast<ui::Control*>(d->gbObservacoesFaturamento)}) {
            // The width is set on hidden groups too, so it is compared before they are skipped.
            // Only the shown ones move the expected left edge on, so no gap is left where a remark
            // is switched off.
            EXPECT_EQ(g->Width(), largura);
            if (!g->Visible()) continue;
            EXPECT_EQ(g->Left(), esquerda) << "shown side by side";
            esquerda += largura;
        }
        delete d;
        ui::FreeAndNil(F_DigitacaoPedido);
        t.Exec("DELETE FROM KORVA_VEN.PEDIDO");
    }

    t.Exec("UPDATE KORVA_VEN.CLIENTE SET LIMITE_CREDITO = 2500, LIMITE_PEDIDO = 1200 WHERE CODIGO_CLIENTE = 5");
    t.Insert("KORVA_FIN.SITUACAO_CLIENTE", {{"SEQUENCIAL_SITUACAO_CLIENTE", 0}, {"DESCRICAO", "BLOQUEADO"}});
    t.Insert("KORVA_FIN.SITUACAO_CLIENTE", {{"SEQUENCIAL_SITUACAO_CLIENTE", 1}, {"DESCRICAO", "LIBERADO"}});
    // The loop ended with both switches on, so all four remarks can be typed in the window opened
    // further down.
    delete Formulario();
    // The order went by the issuer's freight, modality 0.
    for (auto [codigo, desc] : {std::pair{0, "EMITENTE"}, {1, "DESTINATARIO"}, {9, "SEM FRETE"}})
        t.Insert("KORVA_FIS.MODALIDADE_FRETE_NFE", {{"CODIGO_MODALIDADE_FRETE", codigo}, {"DESCRICAO", desc}});
    // The company's default modality, 9, differs from the order's 0. When the box shows "0 -
    // EMITENTE", it is displaying what the order holds and not the default.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET VERSAO_XML_NFE = '4.00', FRETE_PADRAO = 9");
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_TABELA_PRECO = 20, SEQUENCIAL_CONDICAO_PAGAMENTO = 7, "
           "CODIGO_MODALIDADE_FRETE = 0");
    pedidos_teste::TelaQt qt;
    robot::Driver& r = *qt.robo;
    ui::FreeAndNil(F_DigitacaoPedido);
    ui::CreateForm<TF_DigitacaoPedido>(ui::Application, F_DigitacaoPedido);
    F_DigitacaoPedido->Show();
    F_DigitacaoPedido->Pesquisa();
    bool mostrada = false;
    r.OnModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& f) {
        auto& d = dynamic_cast<TF_DigitacaoPedidoDetalhe&>(f);
        mostrada = true;
        EXPECT_EQ(d.pnlDescricaoSituacao->Caption(), "LIBERADO");
        EXPECT_EQ(d.dbLimitePedidoC->Field()->DisplayText(), "1.200,00");
        EXPECT_EQ(d.dbSaldoC->Field()->DisplayText(), "2.500,00");
        EXPECT_EQ(d.dbSaldoC->Font().Color, ui::clNavy);
        // Asserted because the index is used right after it to reach into the list, and -1,
        // nothing selected, would become a huge position in the cast.
        ASSERT_GE(d.dblkModalidadeFrete->ItemIndex(), 0) << "the stored modality shows";
        EXPECT_EQ(d.dblkModalidadeFrete->ListItems().at(static_cast<size_t>(d.dblkModalidadeFrete->ItemIndex())),
                  "0 - EMITENTE");
        EXPECT_EQ(d.dblkModalidadeFrete->Text(), "0 - EMITENTE") << "and the box shows it";
        r.Replace(*d.memObservacaoPedido, "ENTREGAR ATE AS 10H");
        r.Replace(*d.memObservacaoExpedicao, "CARREGAR PELA DOCA 2");
        r.Replace(*d.memObservacaoCorpoNota, "PEDIDO DE COMPRA 4471");
        r.Replace(*d.memObservacaoFaturamento, "FATURAR JUNTO COM O PEDIDO 1002");
        qt.Foto(f, "pedido-quatro-observacoes.png");
        r.ForgetExpectations();
        // Saving also asks whether to close the order. The no is registered before the click that
        // asks it, and the order is saved without being closed.
        r.ExpectMessage(ui::mtConfirmation, "Fechar o pedido?", ui::mrNo);
        r.Click(*d.B_Grava);
    });
    r.Click(*F_DigitacaoPedido->B_Altera);
    EXPECT_TRUE(mostrada);
    EXPECT_TRUE(r.Failures().empty()) << (r.Failures().empty() ? "" : r.Failures().front());
    // The column names do not follow the memo names: the expedition's remark goes to OBSERVACAO
    // and the invoicing one to OBSERVACAO_NOTA. The four different texts would reveal two columns
    // being swapped.
    EXPECT_EQ(t.Scalar("SELECT OBSERVACAO_PEDIDO FROM KORVA_VEN.PEDIDO").Text(), "ENTREGAR ATE AS 10H");
    EXPECT_EQ(t.Scalar("SELECT OBSERVACAO FROM KORVA_VEN.PEDIDO").Text(), "CARREGAR PELA DOCA 2");
    EXPECT_EQ(t.Scalar("SELECT OBSERVACAO_CORPO_NOTA FROM KORVA_VEN.PEDIDO").Text(), "PEDIDO DE COMPRA 4471");
    EXPECT_EQ(t.Scalar("SELECT OBSERVACAO_NOTA FROM KORVA_VEN.PEDIDO").Text(), "FATURAR JUNTO COM O PEDIDO 1002");
    ui::FreeAndNil(F_DigitacaoPedido);

    // From the replicated history the situation is the customer's own as well.
    t.Exec("DELETE FROM KORVA_VEN.PEDIDO");
    // With this switch the credit figures come from the replicated history instead. The
    // situation's description must come out the same, and the remark about the refresh becomes
    // visible.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_LIMITE_CREDITO_RPL = 1");
    auto* d = Formulario();
    d->AtualizaCreditoCliente();
    EXPECT_EQ(d->pnlDescricaoSituacao->Caption(), "LIBERADO");
    EXPECT_TRUE(d->dbObsAtualizacaoLimiteCredito->Visible());
    delete d;
    ui::FreeAndNil(F_DigitacaoPedido);
}

}  // namespace
