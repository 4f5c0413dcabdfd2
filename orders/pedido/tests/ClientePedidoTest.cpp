// The customer rules of the order form, over values: the representative's customer by
// region and by team, the region the order takes, and the category, table, condition and
// species a customer brings.
#include <gtest/gtest.h>

#include <string>

#include "orders/pedido/ClientePedido.h"

namespace {

using pedidos::TRecusaCliente;

// The refusal texts are compared character by character with what AvaliaCliente returns, so a
// change of wording there must be repeated here.
const char* const kForaDaRegiao =
    "Este Cliente não é deste Representante ou o Cliente não pertence a Região de Venda informada!";
const char* const kNaoEDoRepresentante = "Este Cliente não é deste Representante!";

TEST(ClientePedido, TheRepresentativesCustomerByRegionAndByTeam) {
    // Customer 40 of region 7; the order is of region 7 unless said.
    const pedidos::TClienteDoRepresentante ligado{true, true, 40, 7, true};
    // Each row pairs an order and a customer with the decision expected from AvaliaCliente. A new
    // rule needs only a new row.
    struct Caso {
        const char* nome;
        // As the rows use it: whether the check goes by region or by team, the order's region (0
        // for none), the order's customer and the customer last taken.
        pedidos::TPedidoDoCliente pedido;
        // In order: found, linked to the representative, the customer, its region (nullopt for
        // none) and whether that region is one of the representative's. An empty {} stands for a
        // customer not found.
        pedidos::TClienteDoRepresentante cliente;
        TRecusaCliente recusa;
        // Refused rows leave these three at their defaults, since the loop does not compare them
        // after a refusal.
        bool outro = false, tomaRegiao = false, semRegiao = false;
    } casos[] = {
        {"by team, linked", {false, 7, 0, 0}, ligado, TRecusaCliente::Nenhuma, true, true, false},
        {"by team, not linked", {false, 7, 0, 0}, {true, false, 40, 7, true}, TRecusaCliente::NaoEDoRepresentante},
        {"by team, not found", {false, 7, 0, 0}, {}, TRecusaCliente::NaoEDoRepresentante},
        // By team the regions are not looked at.
        {"by team, out of every region", {false, 3, 40, 40}, {true, true, 40, 7, false}, TRecusaCliente::Nenhuma, false,
         false, false},
        {"by region, not found", {true, 7, 0, 0}, {}, TRecusaCliente::ForaDaRegiao},
        {"by region, not linked", {true, 7, 0, 0}, {true, false, 40, 7, true}, TRecusaCliente::ForaDaRegiao},
        // Another customer: any region of the representative will do, and the order takes the customer's.
        {"another customer in a region of the agent", {true, 3, 12, 12}, ligado, TRecusaCliente::Nenhuma, true, true,
         false},
        {"another customer outside them", {true, 3, 12, 12}, {true, true, 40, 7, false}, TRecusaCliente::ForaDaRegiao},
        // The same customer again: the order's own region must be the customer's.
        {"the same customer, the order's region", {true, 7, 40, 40}, {true, true, 40, 7, false},
         TRecusaCliente::Nenhuma, false, false, false},
        {"the same customer, another region", {true, 3, 40, 40}, ligado, TRecusaCliente::ForaDaRegiao},
        {"the order's customer, last taken another", {true, 7, 40, 12}, {true, true, 40, 7, false},
         TRecusaCliente::Nenhuma, true, true, false},
        // An order without a region goes by the agent's regions and takes the customer's.
        {"no region on the order", {true, 0, 40, 40}, ligado, TRecusaCliente::Nenhuma, false, true, false},
        {"no region on the order, none on the customer", {true, 0, 40, 40}, {true, true, 40, std::nullopt, true},
         TRecusaCliente::Nenhuma, false, true, true},
        {"the same customer keeps the order's region", {false, 5, 40, 40}, {true, true, 40, std::nullopt, true},
         TRecusaCliente::Nenhuma, false, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const pedidos::TDecisaoCliente d = pedidos::AvaliaCliente(c.pedido, c.cliente);
        EXPECT_EQ(d.recusa, c.recusa);
        // An accepted customer must come with an empty text, so a message without a refusal fails
        // too.
        EXPECT_EQ(d.texto, c.recusa == TRecusaCliente::ForaDaRegiao       ? kForaDaRegiao
                           : c.recusa == TRecusaCliente::NaoEDoRepresentante ? kNaoEDoRepresentante
                                                                             : "");
        if (c.recusa != TRecusaCliente::Nenhuma) continue;
        // This follows the customer last taken, not the one on the order. With 40 on the order, 12
        // last taken and 40 arriving, it is true, yet the region rule still treats 40 as the
        // order's own customer: region 7 matches 7 and the representative's regions do not matter.
        EXPECT_EQ(d.outroCliente, c.outro);
        // The region is taken for another customer or when the order has none. Customer 40 again
        // on an order of region 5 keeps 5; on an order of region 0 it takes the customer's.
        EXPECT_EQ(d.tomaRegiao, c.tomaRegiao);
        // Only the presence of the notice is checked here. It is expected when a region should be
        // taken and the customer has none, so an order that keeps its region 5 gets no notice.
        EXPECT_EQ(d.semRegiao.empty(), !c.semRegiao);
    }
    // Checks the full wording once, with its leading space and its \r breaks, which the loop above
    // leaves out.
    EXPECT_EQ(pedidos::AvaliaCliente({true, 0, 40, 40}, {true, true, 40, std::nullopt, true}).semRegiao,
              " Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o cliente ou informe "
              "uma região \r na tela de seleção de pedidos.");
}

TEST(ClientePedido, WhatTheCustomerBringsWithIt) {
    struct Categoria {
        const char* nome;
        // The second number is how many candidates there are, and the last value tells whether the
        // first of them is a default.
        pedidos::TCandidatosCategoria c;
        bool inserindo;
        std::int64_t atual;
        bool toma;
    } categorias[] = {
        {"none", {0, 0, false}, true, 0, false},
        {"the only one, new order", {2, 1, false}, true, 5, true},
        {"two, the first a default", {2, 2, true}, false, 0, true},
        {"two, no default", {2, 2, false}, true, 0, false},
        {"the only one, a change with a category", {1, 1, false}, false, 5, false},
        {"the only one, a change without", {1, 1, false}, false, 0, true},
    };
    for (const Categoria& c : categorias) {
        SCOPED_TRACE(c.nome);
        // A sole candidate replaces even category 5 on a new order, but on a change it is taken
        // only when the current category is 0. Of two, the first is taken only if it is a default.
        EXPECT_EQ(pedidos::TomaCategoria(c.c, c.inserindo, c.atual), c.toma);
    }
    struct Tabela {
        int n;
        bool doCliente, toma, escolhe;
    } tabelas[] = {
        {0, false, false, true}, {1, false, true, false}, {1, true, true, false},
        {3, true, true, true},   {3, false, false, true},
    };
    for (const Tabela& t : tabelas) {
        SCOPED_TRACE(std::to_string(t.n) + (t.doCliente ? " of the customer" : " of the agent"));
        // Taking and choosing are not opposites: three tables of the customer give both, three of
        // the representative only the choice. A single table is taken without asking, and none at
        // all still leads to the choice.
        const pedidos::TDecisaoTabela d = pedidos::DecideTabela(t.n, t.doCliente);
        EXPECT_EQ(d.toma, t.toma);
        EXPECT_EQ(d.escolhe, t.escolhe);
    }
    struct Condicao {
        int n;
        // escreve is the value expected in d.principal, while principal is an input that says
        // whether a main condition exists.
        bool principal, unica, escreve;
    } condicoes[] = {{1, false, true, false}, {1, true, true, false}, {0, true, false, true},
                     {2, true, false, true},  {2, false, false, false}};
    for (const Condicao& c : condicoes) {
        SCOPED_TRACE(std::to_string(c.n) + (c.principal ? " with a main one" : ""));
        // A sole condition comes before the main one: 1 with a main one sets unica and not
        // principal. With 0 or 2 the main one is used if there is one; 2 without it decides
        // nothing.
        const pedidos::TDecisaoCondicao d = pedidos::DecideCondicao(c.n, c.principal);
        EXPECT_EQ(d.unica, c.unica);
        EXPECT_EQ(d.principal, c.escreve);
    }
    using pedidos::TOrigemEspecie;
    struct Especie {
        int doCliente;
        bool doSistema;
        TOrigemEspecie origem;
    } especies[] = {{1, false, TOrigemEspecie::DoCliente}, {1, true, TOrigemEspecie::DoCliente},
                    {2, true, TOrigemEspecie::Nenhuma},    {0, true, TOrigemEspecie::DoSistema},
                    {0, false, TOrigemEspecie::DoRepresentante}};
    for (const Especie& e : especies) {
        SCOPED_TRACE(std::to_string(e.doCliente) + (e.doSistema ? " system" : ""));
        // The customer's single species wins over the system's. Two of them give Nenhuma even when
        // the system has one, and only with none does the system's apply, then the
        // representative's.
        EXPECT_EQ(pedidos::DecideEspecie(e.doCliente, e.doSistema), e.origem);
    }
}

}  // namespace
