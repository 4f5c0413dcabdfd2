#pragma once
// A database's bytes kept in memory, and fresh databases in memory made from them: the
// test fixture's, one a test.
//
// The embedded engine reads a database's schema once per connection, and again after
// any copy into it; for a schema of hundreds of tables that is most of what a fresh copy
// costs. A database given here is an earlier one put back to the bytes under its
// connection, which keeps what that connection read: the schema is read once per
// connection, not once per database. Each database is still its own: nothing written,
// made or handed out on one (rows, tables, temporary tables and triggers, sequence
// numbers) reaches the next. No second connection can open one, as with ":memory:".
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/db/Engine.h"

namespace db {

class DatabaseImage {
public:
    // The bytes of the database `build` makes on an engine over a new database in memory.
    explicit DatabaseImage(const std::function<void(Engine&)>& build);
    // Bytes kept from before (Bytes(), or a file WriteFile wrote): EngineError (ORA-12154)
    // when they are not a database of the embedded engine.
    explicit DatabaseImage(std::string bytes);
    ~DatabaseImage();
    DatabaseImage(const DatabaseImage&) = delete;
    DatabaseImage& operator=(const DatabaseImage&) = delete;

    // A fresh database holding the bytes, with an engine of its own over the connection.
    struct Copy {
        std::unique_ptr<Engine> engine;
        void* connection = nullptr;  // for GiveBack
    };
    Copy Open();
    // Takes the connection back once the copy's engine, and every engine opened on its
    // connection, is gone: put back to the bytes for the next Open. One something still
    // holds (an engine, a statement, a transaction) is never given out again, nor closed
    // under what holds it.
    void GiveBack(void* connection);

    // The bytes as a database file, which an engine then opens as any file.
    void WriteFile(const std::string& path) const;
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
    std::mutex mutex_;
    std::vector<void*> free_;
    std::vector<void*> held_;
};

}  // namespace db
