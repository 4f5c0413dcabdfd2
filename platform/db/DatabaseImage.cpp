/*
 * Keeps one database as a byte string and hands out in-memory connections holding exactly those
 * bytes. Open reuses a connection from the free list or makes one and fills it from the bytes.
 * GiveBack resets a connection and files it under the free or the held list. The mutex guards
 * those two lists, while the bytes stay fixed once construction ends.
 */
#include "platform/db/DatabaseImage.h"

#include <fstream>
#include <utility>

#include "platform/db/sql/MemoryImage.h"
#include "platform/db/sql/SqliteEngine.h"

namespace db {

DatabaseImage::DatabaseImage(const std::function<void(Engine&)>& build) {
    sqlite3* handle = OpenImageHandle();
    try {
        // The engine lives only inside this block, so it is gone before the handle is closed,
        // imaged or given back.
        auto engine = OpenSqliteEngine(handle, false);
        build(*engine);
    } catch (...) {
        CloseSqliteHandle(handle);
        throw;
    }
    bytes_ = TakeImage(handle);
    // The connection that wrote the database has read its schema: the first copy's.
    GiveBack(handle);
}

DatabaseImage::DatabaseImage(std::string bytes) : bytes_(std::move(bytes)) {
    static const char kHeader[] = "SQLite format 3";  // with its NUL, the file's first 16 bytes
    // 512 bytes is the smallest SQLite page, so anything shorter cannot be a database; the 16
    // compared bytes include the NUL.
    if (bytes_.size() < 512 || bytes_.compare(0, sizeof kHeader, kHeader, sizeof kHeader) != 0)
        throw Ora(12154, "TNS:could not resolve the connect identifier specified (not a database image)");
}

// The connections given back are closed; those something still holds stay open for it.
DatabaseImage::~DatabaseImage() {
    for (void* c : free_) CloseSqliteHandle(static_cast<sqlite3*>(c));
}

DatabaseImage::Copy DatabaseImage::Open() {
    sqlite3* handle = nullptr;
    {
        std::lock_guard lock(mutex_);
        if (!free_.empty()) {
            handle = static_cast<sqlite3*>(free_.back());
            free_.pop_back();
        }
    }
    if (!handle) {
        handle = OpenImageHandle();
        if (!PutBackImage(handle, bytes_)) {
            CloseSqliteHandle(handle);
            throw Ora(12154, "TNS:could not resolve the connect identifier specified (a database image)");
        }
    }
    Copy copy;
    try {
        copy.engine = OpenSqliteEngine(handle, false);
    } catch (...) {
        CloseSqliteHandle(handle);
        throw;
    }
    copy.connection = handle;
    return copy;
}

void DatabaseImage::GiveBack(void* connection) {
    if (!connection) return;
    // Reset outside the lock, so a long copy does not hold up other threads' Open.
    const bool back = PutBackImage(static_cast<sqlite3*>(connection), bytes_);
    std::lock_guard lock(mutex_);
    (back ? free_ : held_).push_back(connection);
}

void DatabaseImage::WriteFile(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
    // A failed open or write leaves the stream in error, so this one test catches those too.
    if (!out.flush()) throw Ora(12154, "TNS:could not resolve the connect identifier specified (" + path + ")");
}

}  // namespace db
