#pragma once
// Closing and reopening an order without the form: what refuses them and what they write.
// The form saves the header, asks and shows the refusals; these read the database and
// write in one transaction, so a test can run them alone. And the colour of the order's
// situation.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Types.h"

namespace db {
class Database;
}

namespace pedidos {

// Why the order is not closed or reopened, as the user is told.
struct RecusaPedido {
    enum class Tipo { Aviso, Erro };  // warning box, error box
    Tipo tipo = Tipo::Aviso;
    std::string mensagem;
};

// What the close checks of an order whose header was just saved.
struct EstadoFechamento {
    bool remessaVisivel = false;      // the category sends a remittance "por conta e ordem"
    std::int64_t clienteRemessa = 0;  // its customer (0: none)
    bool temItens = false;
};

// A remittance needs its customer; an order needs items.
std::optional<RecusaPedido> RecusaFechamento(const EstadoFechamento& pedido);
// A product-mix order closes once its items reach the quantity foreseen.
std::optional<RecusaPedido> RecusaQuantidadePrevista(double prevista, double totalItens);

// The close's writes, in one transaction: the database validates the order (ORA-20001
// with its reason, and nothing written), closes it, and a store-network order gets its
// stores' orders.
void GravaFechamento(db::Database& banco, std::int64_t pedido);

// What refuses reopening: the user's right, a card request already sent (`recusaCartao`,
// empty when none), the transfer order the order came from, a load list already sealed.
std::optional<RecusaPedido> RecusaReabertura(std::int64_t pedido, std::int64_t especie, const std::string& numero,
                                             const std::string& recusaCartao);

// The reopen's writes, in one transaction: a store-network parent with derived orders goes
// back to approved with its stores' orders undone; any other order is opened and marked
// to be validated again.
void GravaReabertura(db::Database& banco, std::int64_t pedido, bool redeComFilhos);

// What "&Calcular" prices an order's items with: the header's terms, as the order holds them.
struct TermosPreco {
    std::int64_t tabelaPreco = 0, empresa = 0, cliente = 0, condicaoPagamento = 0, regiaoVenda = 0,
                 representante = 0, especieCobranca = 0, secaoComercial = 0;
    double emissao = 0;  // the order's issue date (core::TDateTime)
};
// One item of the order as "&Calcular" reads it.
struct ItemPreco {
    std::int64_t item = 0, produto = 0, linha = 0, campanhaFifo = 0;
    double quantidade = 0;  // the item's total quantity, the band's predicted quantity
};

// "&Calcular"'s writes, in one transaction: each item to the minimum of its price band (its
// price, table price, minimum and negotiated minimum weight); an item whose band has no
// minimum keeps its prices. A failure leaves every price as it was. Returns the items priced.
int GravaPrecoMinimo(db::Database& banco, const TermosPreco& termos, const std::vector<ItemPreco>& itens);

// The background of the situation label for the situation shown; none leaves it as it is.
std::optional<ui::TColor> CorSituacao(const std::string& situacao);

}  // namespace pedidos
