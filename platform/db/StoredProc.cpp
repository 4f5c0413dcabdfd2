/*
 * Runs a named routine through a database connection: parameters come from the caller or the
 * registered declaration, travel as binds, and take back what the routine returned. Setting the
 * name clears them, so it must come before any values are given.
 */
#include "platform/db/StoredProc.h"

#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Routines.h"

namespace db {

db::Database* StoredProc::Database() const { return database_ ? database_ : Database::Find(databaseName_); }

void StoredProc::SetStoredProcName(std::string v) {
    procName_ = std::move(v);
    prepared_ = false;
    params_.Clear();
}

// Takes the parameter list from the routine's declaration when the caller made none.
void StoredProc::Prepare() {
    if (procName_.empty()) DatabaseError("Missing StoredProcName property", name_);
    // A list the caller already started is kept as it is, not merged with the declaration.
    if (params_.Count() == 0)
        if (auto r = RoutineRegistry::Default().Find(procName_))
            for (auto& p : r->params) params_.CreateParam(p.name, p.type, p.dir);
    prepared_ = true;
}

void StoredProc::ExecProc() {
    db::Database* d = Database();
    if (!d)
        DatabaseError(databaseName_.empty() ? "Missing DatabaseName property" : "Unknown database: " + databaseName_,
                      name_);
    if (!prepared_) Prepare();
    if (!d->Connected()) d->Open();
    for (int i = 0; i < params_.Count(); ++i) {
        Param* p = params_.Items(i);
        if (p->ParamType() != ParamDir::Out && !p->Bound())
            DatabaseError("No value for parameter '" + p->Name() + "'", name_);
    }
    Binds binds = params_.ToBinds();
    d->CallProcedure(procName_, binds);
    // Reached only when the call returns normally; after an exception the parameters keep the
    // values they had.
    params_.FromBinds(binds);
}

}  // namespace db
