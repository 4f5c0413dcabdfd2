#include "platform/db/sql/MemoryImage.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include "platform/db/Engine.h"

namespace db {

namespace {

constexpr const char* kVfsName = "korva-image";
constexpr const char* kPrefix = "korva-image-";

bool Ours(const char* name) { return name && std::strncmp(name, kPrefix, std::strlen(kPrefix)) == 0; }

// The main database's file: its bytes, and the lock its one connection holds.
struct ImageFile {
    sqlite3_file base;
    std::string* bytes;
    int lock;
};

ImageFile* Of(sqlite3_file* f) { return reinterpret_cast<ImageFile*>(f); }

int Close(sqlite3_file* f) {
    delete Of(f)->bytes;
    Of(f)->bytes = nullptr;
    return SQLITE_OK;
}

int Read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
    const std::string& b = *Of(f)->bytes;
    const auto size = static_cast<sqlite3_int64>(b.size());
    const sqlite3_int64 have = at >= size ? 0 : std::min<sqlite3_int64>(n, size - at);
    if (have > 0) std::memcpy(out, b.data() + at, static_cast<size_t>(have));
    if (have == n) return SQLITE_OK;
    // SQLite expects the part past the end zeroed.
    std::memset(static_cast<char*>(out) + have, 0, static_cast<size_t>(n - have));
    return SQLITE_IOERR_SHORT_READ;
}

int Write(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
    std::string& b = *Of(f)->bytes;
    try {
        if (static_cast<size_t>(at) + static_cast<size_t>(n) > b.size())
            b.resize(static_cast<size_t>(at) + static_cast<size_t>(n));
    } catch (const std::bad_alloc&) {
        return SQLITE_FULL;
    }
    std::memcpy(b.data() + at, in, static_cast<size_t>(n));
    return SQLITE_OK;
}

int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    std::string& b = *Of(f)->bytes;
    if (static_cast<size_t>(size) < b.size()) b.resize(static_cast<size_t>(size));
    return SQLITE_OK;
}

int Sync(sqlite3_file*, int) { return SQLITE_OK; }

int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    *size = static_cast<sqlite3_int64>(Of(f)->bytes->size());
    return SQLITE_OK;
}

// One connection only: a lock is always had.
int Lock(sqlite3_file* f, int level) {
    Of(f)->lock = level;
    return SQLITE_OK;
}

int Unlock(sqlite3_file* f, int level) {
    Of(f)->lock = level;
    return SQLITE_OK;
}

int CheckReservedLock(sqlite3_file*, int* held) {
    *held = 0;
    return SQLITE_OK;
}

int FileControl(sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; }

int SectorSize(sqlite3_file*) { return 4096; }

int DeviceCharacteristics(sqlite3_file*) { return SQLITE_IOCAP_POWERSAFE_OVERWRITE; }

// Version 1: no shared memory (so no WAL) and no mapping of the bytes.
const sqlite3_io_methods kMethods = {
    1,       Close,   Read,   Write,  Truncate, Sync,    FileSize, Lock,    Unlock, CheckReservedLock, FileControl,
    SectorSize, DeviceCharacteristics, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

sqlite3_vfs* Base(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }

// The main database in memory; anything else (temporary files, the sorter's) goes to
// the system's file layer, as for any other database.
int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    if ((flags & SQLITE_OPEN_MAIN_DB) && Ours(name)) {
        auto* file = Of(f);
        file->bytes = new (std::nothrow) std::string;
        if (!file->bytes) return SQLITE_NOMEM;
        file->lock = SQLITE_LOCK_NONE;
        f->pMethods = &kMethods;
        if (outFlags) *outFlags = flags;
        return SQLITE_OK;
    }
    // The journal is kept in memory: no file of it is ever made.
    if (Ours(name)) return SQLITE_CANTOPEN;
    return Base(vfs)->xOpen(Base(vfs), name, f, flags, outFlags);
}

int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    return Ours(name) ? SQLITE_OK : Base(vfs)->xDelete(Base(vfs), name, syncDir);
}

int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    if (!Ours(name)) return Base(vfs)->xAccess(Base(vfs), name, flags, out);
    *out = 0;  // no journal left behind
    return SQLITE_OK;
}

int FullPathname(sqlite3_vfs* vfs, const char* name, int n, char* out) {
    if (!Ours(name)) return Base(vfs)->xFullPathname(Base(vfs), name, n, out);
    sqlite3_snprintf(n, out, "%s", name);
    return SQLITE_OK;
}

void* DlOpen(sqlite3_vfs* vfs, const char* name) { return Base(vfs)->xDlOpen(Base(vfs), name); }
void DlError(sqlite3_vfs* vfs, int n, char* out) { Base(vfs)->xDlError(Base(vfs), n, out); }
void (*DlSym(sqlite3_vfs* vfs, void* lib, const char* name))(void) { return Base(vfs)->xDlSym(Base(vfs), lib, name); }
void DlClose(sqlite3_vfs* vfs, void* lib) { Base(vfs)->xDlClose(Base(vfs), lib); }
int Randomness(sqlite3_vfs* vfs, int n, char* out) { return Base(vfs)->xRandomness(Base(vfs), n, out); }
int Sleep(sqlite3_vfs* vfs, int us) { return Base(vfs)->xSleep(Base(vfs), us); }
int CurrentTime(sqlite3_vfs* vfs, double* out) { return Base(vfs)->xCurrentTime(Base(vfs), out); }
int GetLastError(sqlite3_vfs* vfs, int n, char* out) {
    return Base(vfs)->xGetLastError ? Base(vfs)->xGetLastError(Base(vfs), n, out) : 0;
}
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    sqlite3_vfs* base = Base(vfs);
    if (base->iVersion >= 2 && base->xCurrentTimeInt64) return base->xCurrentTimeInt64(base, out);
    double days = 0;
    int rc = base->xCurrentTime(base, &days);
    *out = static_cast<sqlite3_int64>(days * 86400000.0);
    return rc;
}

// Registered once, beside the system's (never the default). A second copy of this code
// in the process (a module's) finds the first one's by name.
void Register() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (sqlite3_vfs_find(kVfsName)) return;
        sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
        static sqlite3_vfs vfs{};
        vfs.iVersion = 2;
        vfs.szOsFile = std::max<int>(static_cast<int>(sizeof(ImageFile)), base->szOsFile);
        vfs.mxPathname = base->mxPathname;
        vfs.zName = kVfsName;
        vfs.pAppData = base;
        vfs.xOpen = Open;
        vfs.xDelete = Delete;
        vfs.xAccess = Access;
        vfs.xFullPathname = FullPathname;
        vfs.xDlOpen = DlOpen;
        vfs.xDlError = DlError;
        vfs.xDlSym = DlSym;
        vfs.xDlClose = DlClose;
        vfs.xRandomness = Randomness;
        vfs.xSleep = Sleep;
        vfs.xCurrentTime = CurrentTime;
        vfs.xGetLastError = GetLastError;
        vfs.xCurrentTimeInt64 = CurrentTimeInt64;
        sqlite3_vfs_register(&vfs, 0);
    });
}

// The handle's main file, when it is one of ours.
ImageFile* MainFile(sqlite3* handle) {
    sqlite3_file* f = nullptr;
    if (!OnImage(handle) || sqlite3_file_control(handle, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f ||
        f->pMethods != &kMethods)
        return nullptr;
    return Of(f);
}

bool Run(sqlite3* handle, const std::string& sql) {
    return sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Drops what the temporary database holds: the engine makes its session-private tables
// again when it opens, and a test's own triggers or views there must not reach the next.
bool EmptyTemporary(sqlite3* handle) {
    std::vector<std::string> drops;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(handle,
                           "SELECT TYPE, NAME FROM temp.sqlite_schema WHERE TYPE IN ('trigger', 'view', 'table') "
                           "ORDER BY CASE TYPE WHEN 'trigger' THEN 0 WHEN 'view' THEN 1 ELSE 2 END",
                           -1, &st, nullptr) != SQLITE_OK)
        return false;
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::string type = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        std::string name = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        std::string quoted;
        for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        drops.push_back("DROP " + type + " IF EXISTS temp.\"" + quoted + "\"");
    }
    if (sqlite3_finalize(st) != SQLITE_OK) return false;
    if (drops.empty()) return true;
    // One temporary table may refer to another; the engine turns the keys on again.
    if (!Run(handle, "PRAGMA foreign_keys=OFF")) return false;
    for (auto& d : drops)
        if (!Run(handle, d)) return false;
    return true;
}

}  // namespace

sqlite3* OpenImageHandle() {
    Register();
    static std::atomic<std::uint64_t> serial{0};
    const std::string name = kPrefix + std::to_string(++serial);
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             kVfsName);
    if (rc == SQLITE_OK && !Run(handle, "PRAGMA journal_mode=MEMORY")) rc = sqlite3_errcode(handle);
    if (rc != SQLITE_OK) {
        std::string why = handle ? sqlite3_errmsg(handle) : "out of memory";
        sqlite3_close(handle);
        throw Ora(12154, "TNS:could not resolve the connect identifier specified (" + name + ": " + why + ")");
    }
    return handle;
}

bool OnImage(sqlite3* handle) {
    sqlite3_vfs* vfs = nullptr;
    return sqlite3_file_control(handle, "main", SQLITE_FCNTL_VFS_POINTER, &vfs) == SQLITE_OK && vfs &&
           std::strcmp(vfs->zName, kVfsName) == 0;
}

std::string TakeImage(sqlite3* handle) {
    ImageFile* file = MainFile(handle);
    return file ? *file->bytes : std::string();
}

bool PutBackImage(sqlite3* handle, const std::string& image) {
    ImageFile* file = MainFile(handle);
    if (!file || !sqlite3_get_autocommit(handle) || sqlite3_next_stmt(handle, nullptr)) return false;
    // An engine still on the handle keeps its connection's state there.
    sqlite3_stmt* st = nullptr;
    const bool engine = sqlite3_prepare_v2(handle, "SELECT \"ORA$CONNECTION\"()", -1, &st, nullptr) == SQLITE_OK;
    sqlite3_finalize(st);
    if (engine || !EmptyTemporary(handle)) return false;
    if (!sqlite3_get_autocommit(handle) || file->lock != SQLITE_LOCK_NONE) return false;
    try {
        *file->bytes = image;
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The pages read before go now rather than by the change counter at the next read.
    sqlite3_db_release_memory(handle);
    return true;
}

}  // namespace db
