#pragma once
// What the two marchant distribution windows (by piece and by weight) build alike: the
// header and item queries kept in cached updates until the window saves.
#include <functional>
#include <string>

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Component.h"

namespace distribuicao {
// The update object `nome` of `dono` with its three statements, set on `q`, which from
// then on keeps its changes until ApplyUpdates.
db::UpdateSQL* AtualizacaoEmCache(ui::Component* dono, db::Query* q, const char* nome, const char* insere,
                                  const char* modifica, const char* exclui);
// The statement that removes a header of a distribution, the same in both windows.
extern const char* const kExcluiDistribuicao;
// The statement that removes an item of a distribution.
extern const char* const kExcluiItemDistribuicao;
// The header query on one distribution of the client in the order.
void AbreDistribuicao(db::Query* q, double numero, double cliente, double pedido);
// The item query on the items of one distribution.
void AbreItensDistribuicao(db::Query* q, double numero);
// Drops the header's pending changes and reads it again.
void CancelaDistribuicao(db::Query* q);
// The pending-header rule: a header left in editing is saved when its condition
// changed and discarded otherwise; one left inserting is discarded. `resolvendo`
// keeps the saving and discarding, which move the query, from coming back here.
void ResolvePendente(db::Query* q, bool& resolvendo, double condicao, const std::function<void()>& grava,
                     const std::function<void()>& cancela);
// The item dialogs' availability of one product code in the order, and what it leaves
// (0 when the code has nothing left).
void LeDisponivel(db::Query* q, double pedido, const std::string& codigo);
double Disponivel(const db::Query* q);
}  // namespace distribuicao
