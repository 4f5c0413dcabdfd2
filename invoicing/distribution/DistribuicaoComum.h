#pragma once
// What the marchant distribution window and its item dialog share in both modes (by
// piece, by weight): the mode, what the workbench hands the window, and the helpers.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/StringList.h"
#include "platform/db/Query.h"

// The two ways a marchant's order is shared among its clients: by piece, or by piece and
// the weight that goes with it.
enum class TModoDistribuicao { Peca, Peso };

// What the workbench hands the distribution window.
struct TContextoDistribuicao {
    std::int64_t romaneio = 0;  // the load list the workbench stands on (0: none)
};

namespace distribuicao {
// A statement of a query file as the searches take it: one text.
std::string Texto(const std::vector<std::string>& linhas);
// The lines of an update object's statement.
void Define(core::StringList& sql, const std::vector<std::string>& linhas);
// The key of a payment condition code; a code that names none raises.
std::int64_t ChaveCondicao(const std::string& codigo);
// Numbers in messages: the locale's general form.
std::string Numero(double v);
// The item dialogs' availability of one product code in the order, and what it leaves
// (0 when the code has nothing left).
void LeDisponivel(db::Query* q, std::int64_t pedido, const std::string& codigo);
double Disponivel(const db::Query* q);

// ---- the writes, with nothing on screen: the window checks and asks before them ----
// By weight a collected species ('CO') needs its current account: the refusal, if any.
std::optional<std::string> RecusaEspecie(std::int64_t especie);
// Posts the header being edited in `cabecalho` (a query in cached updates over its update
// object) and applies it in one transaction. On a failure nothing is written, the pending
// change is dropped and the error goes on.
void GravaCabecalho(db::Query& cabecalho);
// Removes the headers of `pedido` left without items (the block commits on its own).
void ExcluiSemItens(TModoDistribuicao modo, std::int64_t pedido);
// Removes header `numero` and its items (the block commits on its own).
void Desfaz(TModoDistribuicao modo, std::int64_t numero);
}  // namespace distribuicao
