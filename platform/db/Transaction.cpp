#include "platform/db/Transaction.h"

#include "platform/db/Database.h"

namespace db {

Transaction::Transaction(Database& database) : database_(database), joined_(database.InTransaction()) {
    if (!joined_) database_.StartTransaction();
}

Transaction::~Transaction() {
    // A transaction the work itself ended (a block's COMMIT) is not ended twice.
    if (done_ || joined_ || !database_.InTransaction()) return;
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
    if (!joined_ && database_.InTransaction()) database_.Commit();
}

void Transaction::Rollback() {
    if (done_) return;
    done_ = true;
    if (!joined_ && database_.InTransaction()) database_.Rollback();
}

}  // namespace db
