#pragma once
// What the item window hands its reservation window (pallets or boxes, one window in two
// modes), and the pieces the modes share: the search over the text kept from creation, the
// marks of the rows the grid shows, the remaining quantity a walk of pallets may still
// reserve.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace db {
class Query;
}
namespace ui {
class DBGrid;
}

struct TContextoReservaItem {
    std::int64_t sequencialItemPedido = 0;
    std::int64_t sequencialProduto = 0;
    std::function<double()> quantidadeItem;  // the item's QUANTIDADE
    std::function<double()> totalReserva;    // the item window's TOTAL_RESERVA
    std::function<void()> atualiza;          // the item window's reservation figures
};

// What the window reserves: whole pallets, each for its quantity until the item's quantity
// is covered, or single boxes, every marked one.
enum class TModoReserva { Pallet, Caixa };

namespace pedidos {

// The selection text as made, with the bound pattern's condition before its ORDER BY when
// the trimmed search text is not empty; the product bound again, then opened.
void PesquisaReserva(db::Query& q, const std::vector<std::string>& texto, const std::vector<std::string>& condicao,
                     const std::string& pesquisa, std::int64_t sequencialProduto);
// Marks (1) or clears (0) SELECIONADO of every row the grid shows, matched by `chave`.
void MarcaReserva(ui::DBGrid& grade, db::Query& q, const char* chave, int marca);
// Whole units: the item's quantity less what it has reserved, each rounded half to even.
double RestanteReserva(double quantidadeItem, double totalReserva);

}  // namespace pedidos
