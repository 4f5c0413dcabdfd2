#pragma once
// The order form's customer rules over values: whether the customer typed may go on the
// order for its representative (and whether the order then takes the customer's region),
// and what the customer brings with it: category, price table, payment condition and the
// place its payment species comes from. The form reads the lookups and applies these.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace pedidos {

// What the customer lookup of the order's representative found.
struct TClienteDoRepresentante {
    bool encontrado = false;
    bool ligado = false;                  // the customer is the representative's, not excluded
    std::int64_t codigoCliente = 0;
    std::optional<std::int64_t> regiao;   // the customer's sales region
    bool naRegiao = false;                // that region is one of the representative's
};

// The order's side of it.
struct TPedidoDoCliente {
    bool porRegiao = true;                // typed by region ("R"), else by team
    std::int64_t regiaoPedido = 0;        // the order's region, 0 none
    std::int64_t clienteDoPedido = 0;     // the customer on the order's row
    std::int64_t clienteAnterior = 0;     // the customer the form took last
};

enum class TRecusaCliente {
    Nenhuma,
    NaoEDoRepresentante,  // by team: the box, the focus back on the customer
    ForaDaRegiao,         // by region: the box, the customer cleared, the focus back on it
};

struct TDecisaoCliente {
    TRecusaCliente recusa = TRecusaCliente::Nenhuma;
    std::string texto;                   // the refusal's box
    bool outroCliente = false;           // not the customer the form took last
    bool tomaRegiao = false;             // the order takes the customer's region
    std::string semRegiao;               // the box when it should and the customer has none
};

TDecisaoCliente AvaliaCliente(const TPedidoDoCliente& pedido, const TClienteDoRepresentante& cliente);

// The category candidates of the customer and its agent, in the lookup's order.
struct TCandidatosCategoria {
    std::size_t linhas = 0;
    std::size_t distintas = 0;
    bool primeiraPadrao = false;
};
// The first candidate goes on the order when it is the only one or a default, and the order
// is new or has none.
bool TomaCategoria(const TCandidatosCategoria& c, bool inserindo, std::int64_t categoriaDoPedido);

struct TDecisaoTabela {
    bool toma = false;     // the first table goes on the order
    bool escolhe = true;   // the clerk may still change it
};
// The customer's first (default) table, or the agent's when it is the only one; a single
// table is fixed.
TDecisaoTabela DecideTabela(int tabelas, bool primeiraDoCliente);

struct TDecisaoCondicao {
    bool unica = false;      // the only condition, written and fixed
    bool principal = false;  // else the situation's main one, written and left to confirm
};
TDecisaoCondicao DecideCondicao(int condicoes, bool temPrincipal);

// Where the order's payment species comes from: the customer's only own one; without any,
// the system's default when the company looks it up, else the agent's (when it has one only).
enum class TOrigemEspecie { Nenhuma, DoCliente, DoSistema, DoRepresentante };
TOrigemEspecie DecideEspecie(int especiesDoCliente, bool especieDoSistema);

}  // namespace pedidos
