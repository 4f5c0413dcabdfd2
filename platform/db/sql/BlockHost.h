#pragma once
// What the PL/SQL block executor (Plsql.cpp) needs of the engine it runs on: the
// catalogue its statements are translated against, the target they are translated
// for, running a translated statement with the block's locals, and the block's unit
// of work. The embedded engine and the PostgreSQL engine both run blocks through it.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Engine.h"
#include "platform/db/Routines.h"
#include "platform/db/sql/Translator.h"

namespace db::sql {

// Values of block locals ("$NAME", "$REG.COL") for the statements a block runs.
using Locals = std::map<std::string, Value>;

class BlockHost : public Catalog {
public:
    // The engine routine bodies called from the block run on.
    virtual Engine& BlockEngine() = 0;
    virtual Target BlockTarget() const { return Target::Sqlite; }
    // Runs an already translated statement with binds and locals; `expression`: a
    // PL/SQL expression, whose failed number conversion is VALUE_ERROR.
    virtual ExecResult Run(const Translation& tr, std::string_view oracle, Binds& binds, const Locals* locals,
                           bool expression = false) = 0;
    virtual void LockTables(const std::vector<std::string>& tables, std::string_view oracle) = 0;
    virtual std::shared_ptr<const Routine> FindRoutine(std::string_view name) const = 0;
    virtual void Trace(const TraceEntry& e) const = 0;
    // Asked before each statement of the block: true stops it with ORA-01013.
    virtual bool BlockCancelled() { return false; }
    // The block's unit: an unhandled error undoes the whole block, as Oracle's call does;
    // what a COMMIT inside it made durable stays.
    virtual void BlockBegin() = 0;
    virtual void BlockEnd(bool failed) = 0;
    // A block that found the write lock taken after it had only read may be run again
    // from its start holding the lock from the outset (the engine says when that is
    // safe: nothing of the block was written or committed yet).
    virtual bool BlockRunsAgainWithLock(const EngineError&) { return false; }
    virtual void BlockBeginWriting() { BlockBegin(); }
    // COMMIT / ROLLBACK inside the block: a started transaction carries on, and what
    // follows a COMMIT is again one unit.
    virtual void BlockCommit() = 0;
    virtual void BlockRollback() = 0;
};

ExecResult RunBlock(BlockHost& host, std::string_view oracle, Binds& binds);

}  // namespace db::sql
