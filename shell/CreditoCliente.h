#pragma once
// The customer's credit history refresh that order entry, the load-list closing and
// receivables run before they read the replicated credit figures.
#include <functional>

#include "platform/db/Value.h"

namespace db {
class Database;
class StoredProc;
}  // namespace db

namespace credito {

// Runs the refresh routine (P_CODIGO_CLIENTE, P_EMPRESA_LOCAL in, P_ATUALIZOU out) up to
// three times: a failed try is rolled back and retried after a second's pause, and the first
// try that answers P_ATUALIZOU = 1 ends it. Each try commits only a transaction it started
// itself: inside a caller's transaction the commit stays the caller's.
void AtualizaHistoricoCredito(db::StoredProc& rotina, db::Database& base, const db::Value& cliente,
                              const db::Value& empresa, const std::function<void(int ms)>& pausa);

}  // namespace credito
