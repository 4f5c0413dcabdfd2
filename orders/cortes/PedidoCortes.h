#pragma once
// Product cuts: the checks of a cut and the write steps that cut an item, recover cuts into
// an order and discard them. The windows (cut and cuts list) call these; tests call them
// directly. Every step runs in one db::Transaction.
#include <cstdint>
#include <string>
#include <vector>

namespace pedidos {

// What the cut window checks, in its order; Nenhuma lets the cut go on.
enum class RecusaCorte { Nenhuma, QuantidadeNaoPositiva, SemJustificativa, AcimaDoOriginal };
RecusaCorte ChecaCorte(double corte, const std::string& justificativa, double original, double jaCortado);
const char* MensagemRecusaCorte(RecusaCorte r);

// Cuts `corte` (in the item's unit) from the stored item: its quantity goes down (never below
// 0, when it reaches 0 the item counts as shipped) and the cut is added to what was cut
// before, with the date, user and justification. Refusals of ChecaCorte raise ERecusaCorte.
struct ERecusaCorte {
    RecusaCorte motivo;
};
void CortaItem(std::int64_t item, double corte, const std::string& justificativa);

// Marks the items as discarded cuts (through key 19 of the key list).
void DescartaCortes(const std::vector<std::int64_t>& itens);

// Brings open cuts back into the order `pedido`. Each cut gives back what the stock allows,
// up to what is open of it, in its own unit (units by boxes, kilos by weight); the order's
// item of the product grows by that (converted when its unit differs) or a new item is made
// with it. A product without stock in boxes or in kilos gives nothing back. Returns the
// amount recovered per item, in the order of `itens`.
std::vector<double> RecuperaCortes(std::int64_t pedido, const std::vector<std::int64_t>& itens);

// The stock's answer for one cut: how much of what is open comes back, in the cut's unit.
double QuantidadeResgatavel(char tipoUnidade, double aberto, double disponivelCaixa, double disponivelPeso);

}  // namespace pedidos

namespace pedidos {

// An item with picked lots is in expedition and cannot be cut: the refusal text, or empty.
std::string RecusaItemEmExpedicao(std::int64_t item);

}  // namespace pedidos
