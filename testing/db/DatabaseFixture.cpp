#include "testing/db/DatabaseFixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <cstdlib>
#include <stdexcept>

#include "database/Schema.h"
#include "database/routines/Routines.h"
#include "platform/core/Format.h"
#include "platform/db/Connect.h"
#include "platform/db/sql/MemoryImage.h"
#include "platform/db/sql/SqliteEngine.h"

namespace testing_db {

namespace {

// KORVA_TEST_DB, when set, names a server database that holds the schema (a PostgreSQL
// keyword name, "pg:host=... dbname=... user=..."): each test executable copies it once
// to a template of its own, and each test gets a copy of that, dropped after the test.
// Unset, everything is the embedded engine's, in memory or in temporary files.
const char* ServerName() {
    const char* name = std::getenv("KORVA_TEST_DB");
    return name && *name ? name : nullptr;
}

// The server name with another database in place of the one named.
std::string WithDatabase(const std::string& name, const std::string& database) {
    std::string out;
    bool replaced = false;
    std::istringstream words(name);
    for (std::string w; words >> w;) {
        if (w.rfind("dbname=", 0) == 0) w = "dbname=" + database, replaced = true;
        out += (out.empty() ? "" : " ") + w;
    }
    if (!replaced) out += " dbname=" + database;
    return out;
}

std::string DatabaseOf(const std::string& name) {
    std::istringstream words(name);
    for (std::string w; words >> w;)
        if (w.rfind("dbname=", 0) == 0) return w.substr(7);
    return "korva";
}

// A connection to the server's maintenance database, which creates and drops the copies.
db::Engine& Server() {
    static db::Engine* admin = [] {
        db::EngineOptions options;
        options.lookOnly = true;
        return db::OpenEngine(WithDatabase(ServerName(), "postgres"), options).release();
    }();
    return *admin;
}

// This executable's copy of the server's schema database, the template of its tests'
// copies: set up once by an engine (the support script, the routines registered by then)
// and left with no connection, as the server copies only a database nobody is connected
// to. Its name.
const std::string& ServerTemplate() {
    static const std::string own = [] {
        database::RegisterRoutines();
        const char* server = ServerName();
        std::string name = DatabaseOf(server) + "_" + std::to_string(getpid());
        db::Binds none;
        Server().Execute("DROP DATABASE IF EXISTS " + name, none);
        Server().Execute("CREATE DATABASE " + name + " TEMPLATE " + DatabaseOf(server), none);
        auto engine = db::OpenEngine(WithDatabase(server, name));
        engine->Execute("SELECT 1 FROM DUAL", none);  // the routines made here, not in each copy
        return name;
    }();
    return own;
}

// The schema run once through the engine into a database in memory, its bytes kept as
// every test's start, and the handles of tests that ended, each put back to those bytes.
// A test takes one of those handles: SQLite keeps the schema it read on a handle while
// the schema's version stays the one it read (a copy into a handle is read again, about
// nine tenths of what a copy cost), and the engine opened on it is the test's own.
struct Schema {
    std::string image;
    std::mutex mutex;
    std::vector<sqlite3*> free;
    std::vector<sqlite3*> held;  // not given back: left open for whoever still holds them

    sqlite3* Take() {
        {
            std::lock_guard lock(mutex);
            if (!free.empty()) {
                sqlite3* handle = free.back();
                free.pop_back();
                return handle;
            }
        }
        sqlite3* handle = db::OpenImageHandle();
        if (!db::PutBackImage(handle, image)) {
            db::CloseSqliteHandle(handle);
            throw std::runtime_error("testing_db: the schema's image could not be loaded");
        }
        return handle;
    }

    // A handle something still holds (an engine, a statement, a transaction) is never
    // handed to the next test, nor closed under what holds it.
    void Give(sqlite3* handle) {
        const bool back = db::PutBackImage(handle, image);
        std::lock_guard lock(mutex);
        (back ? free : held).push_back(handle);
    }
};

Schema& TheSchema() {
    static Schema* schema = [] {
        database::RegisterRoutines();
        auto* s = new Schema;
        sqlite3* handle = db::OpenImageHandle();
        {
            auto engine = db::OpenSqliteEngine(handle, false);
            database::LoadSchema(*engine);
        }
        s->image = db::TakeImage(handle);
        // The handle that wrote the schema has read it: the first test's.
        s->Give(handle);
        return s;
    }();
    return *schema;
}

}  // namespace

TestDatabase::TestDatabase(Storage storage) : db_(std::make_unique<db::Database>()) {
    static int n = 0;
    if (const char* server = ServerName()) {
        // Every server database takes a second connection: the storage makes no difference.
        server_ = WithDatabase(server, DatabaseOf(server) + "_" + std::to_string(getpid()) + "_" + std::to_string(++n));
        // Made by the one maintenance connection: the template keeps no session to let go
        // of and start again for each copy. The files copied whole: a schema of a few
        // thousand empty relations is copied block by block and logged otherwise.
        const std::string& source = ServerTemplate();
        std::string copyName = DatabaseOf(server_);
        db::Binds none;
        Server().Execute("DROP DATABASE IF EXISTS " + copyName + " WITH (FORCE)", none);
        Server().Execute("CREATE DATABASE " + copyName + " TEMPLATE " + source + " STRATEGY FILE_COPY", none);
        auto copy = db::OpenEngine(server_);
        db_->SetDatabaseName("Data_Base");
        db_->Params().Add("DATABASE NAME=" + server_);
        db_->AttachEngine(std::move(copy));
        return;
    }
    if (storage == Storage::File) {
        file_ = (std::filesystem::temp_directory_path() /
                 ("korva_test_" + std::to_string(getpid()) + "_" + std::to_string(++n) + ".db"))
                    .string();
        std::filesystem::remove(file_);
    }
    Schema& schema = TheSchema();
    db_->SetDatabaseName("Data_Base");
    if (!file_.empty()) {
        // The file holds the image's bytes as a copy of the database would.
        {
            std::ofstream out(file_, std::ios::binary);
            out.write(schema.image.data(), static_cast<std::streamsize>(schema.image.size()));
            if (!out.flush()) throw std::runtime_error("testing_db: cannot write " + file_);
        }
        db_->Params().Add("DATABASE NAME=" + file_);
        db_->AttachEngine(db::OpenSqliteEngine(file_));
        return;
    }
    handle_ = schema.Take();
    try {
        db_->AttachEngine(db::OpenSqliteEngine(handle_, false));
    } catch (...) {
        db::CloseSqliteHandle(handle_);
        throw;
    }
}

TestDatabase::~TestDatabase() {
    db_.reset();
    if (handle_) TheSchema().Give(handle_);
    if (!server_.empty()) {
        db::Binds none;
        try {
            Server().Execute("DROP DATABASE IF EXISTS " + DatabaseOf(server_) + " WITH (FORCE)", none);
        } catch (const db::EngineError&) {
            // Left for the throwaway cluster to take with it.
        }
    }
    if (!file_.empty())
        for (const char* ext : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(file_ + ext);
}

void TestDatabase::Exec(const std::string& sql) {
    db::Binds none;
    db_->Execute(sql, none);
}

db::Value TestDatabase::Scalar(const std::string& sql) {
    db::Binds none;
    db::ExecResult r = db_->Execute(sql, none);
    if (!r.rows || !r.rows->Next()) return {};
    return r.rows->Get(0);
}

void TestDatabase::Insert(const std::string& table, const Row& row) {
    // Column types tell which texts are dates.
    db::Binds none;
    db::ExecResult shape = db_->Execute("SELECT * FROM " + table + " WHERE 1 = 0", none);
    std::map<std::string, db::FieldType> types;
    for (auto& c : shape.rows->Columns()) types[c.name] = c.type;

    std::string names, values;
    db::Binds binds;
    for (auto& [column, value] : row) {
        std::string upper = column;
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        db::FieldType t = types.count(upper) ? types[upper] : db::FieldType::Unknown;
        db::Value v = value;
        if (v.IsText() && (t == db::FieldType::Date || t == db::FieldType::DateTime))
            v = db::Value(core::StrToDateTime(v.Text()));
        std::string bind = "C" + std::to_string(binds.size());
        names += (names.empty() ? "" : ", ") + upper;
        values += (values.empty() ? ":" : ", :") + bind;
        binds.push_back(db::Bind{bind, t, db::ParamDir::In, v});
    }
    db_->Execute("INSERT INTO " + table + " (" + names + ") VALUES (" + values + ")", binds);
}

void TestDatabase::InsertRows(const std::string& table, const std::vector<Row>& rows) {
    for (auto& r : rows) Insert(table, r);
}

}  // namespace testing_db
