#pragma once
// Closing and reopening an order without the form: what refuses them and what they write.
// The form saves the header, asks and shows the refusals; these read the database and
// write in one transaction, so a test can run them alone. And the colour of the order's
// situation.
#include <cstdint>
#include <optional>
#include <string>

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

// The background of the situation label for the situation shown; none leaves it as it is.
std::optional<ui::TColor> CorSituacao(const std::string& situacao);

}  // namespace pedidos
