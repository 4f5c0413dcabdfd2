#pragma once
// A query's cached rows written and committed in one transaction (a transaction already
// open keeps them), then taken as stored: the pages whose rows are written through at once.
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace compras {

inline void GravaCache(db::Query& q) {
    db::Database* conexao = q.Database();
    if (!conexao) throw core::Exception("Database not assigned: " + q.DatabaseName());
    {
        db::Transaction t(*conexao);
        q.ApplyUpdates();
        t.Commit();
    }
    q.CommitUpdates();
}

}  // namespace compras
