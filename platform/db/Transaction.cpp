#include "platform/db/Transaction.h"

#include "platform/db/Database.h"

namespace db {

Transaction::Transaction(Database& database) : database_(database), joined_(database.InTransaction()) {
    if (!joined_) database_.StartTransaction();
}

Transaction::~Transaction() {
    if (done_ || joined_) return;
    // Unwinding already carries the error that matters; a failed rollback ends the
    // connection's transaction anyway.
    try {
        database_.Rollback();
    } catch (...) {
    }
}

void Transaction::Commit() {
    if (done_) return;
    done_ = true;
    if (!joined_) database_.Commit();
}

void Transaction::Rollback() {
    if (done_) return;
    done_ = true;
    if (!joined_) database_.Rollback();
}

}  // namespace db
