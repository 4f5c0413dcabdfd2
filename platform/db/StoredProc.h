#pragma once
// The stored-procedure component: a routine name ("KORVA_FIN.PKG_X.PRC_Y"), its in and
// in-out parameters, and ExecProc through the engine's call interface.
#include <string>
#include <string_view>

#include "platform/db/Params.h"

namespace db {

class Database;

class StoredProc {
public:
    StoredProc() = default;
    explicit StoredProc(db::Database* db) : database_(db) {}

    const std::string& Name() const { return name_; }
    void SetName(std::string v) { name_ = std::move(v); }
    const std::string& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(std::string v) { databaseName_ = std::move(v); }
    db::Database* Database() const;
    void SetDatabase(db::Database* db) { database_ = db; }
    const std::string& StoredProcName() const { return procName_; }
    void SetStoredProcName(std::string v);

    db::Params& Params() { return params_; }
    Param* ParamByName(std::string_view name) { return params_.ParamByName(name); }
    void Prepare();
    bool Prepared() const { return prepared_; }
    void UnPrepare() { prepared_ = false; }
    // Calls the routine; in-out and out parameters take the values it returned.
    void ExecProc();

private:
    std::string name_, databaseName_, procName_;
    db::Database* database_ = nullptr;
    db::Params params_;
    bool prepared_ = false;
};

}  // namespace db
