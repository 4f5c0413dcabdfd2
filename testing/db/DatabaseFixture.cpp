#include "testing/db/DatabaseFixture.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <cstdlib>

#include "database/Schema.h"
#include "database/routines/Routines.h"
#include "platform/core/Format.h"
#include "platform/db/Connect.h"
#include "platform/db/DatabaseImage.h"
#include "testing/db/SchemaCache.h"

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
        // Its files copied whole, as each test's copy below: 0.13 s against 0.17-0.21 through the log.
        Server().Execute("CREATE DATABASE " + name + " TEMPLATE " + DatabaseOf(server) + " STRATEGY FILE_COPY", none);
        auto engine = db::OpenEngine(WithDatabase(server, name));
        engine->Execute("SELECT 1 FROM DUAL", none);  // the routines made here, not in each copy
        return name;
    }();
    return own;
}

// The schema's bytes made by this program from these schema files, kept in the temporary
// folder for its other processes (SchemaCache.h): running the schema's DDL through the
// engine is most of a process's start. A program writing its bytes again removes the ones
// an earlier build of it left. Written whole under a lock, then renamed into place, so
// the other shards of a program wait for the first one's rather than make their own.
std::unique_ptr<db::DatabaseImage> SchemaImage() {
    std::vector<database::SchemaFile> files;
    for (auto& path : database::SchemaFiles()) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        files.push_back({std::filesystem::path(path).filename().string(), text.str()});
    }
    auto build = [&] {
        return std::make_unique<db::DatabaseImage>([&](db::Engine& engine) { database::LoadSchema(engine, files); });
    };
    std::error_code ec;
    const std::string program = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    struct stat st {};
    if (ec || program.empty() || ::stat(program.c_str(), &st) != 0) return build();
    const ProgramFile file{std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), std::uint64_t(st.st_size),
                           std::uint64_t(st.st_mtim.tv_sec), std::uint64_t(st.st_mtim.tv_nsec)};
    const std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
    if (ec) return build();
    const std::string prefix = SchemaCachePrefix(program);
    const std::filesystem::path kept = folder / SchemaCacheName(program, file, files);
    const int lock = ::open((kept.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0) return build();
    ::flock(lock, LOCK_EX);
    std::unique_ptr<db::DatabaseImage> image;
    {
        std::ifstream in(kept, std::ios::binary | std::ios::ate);
        std::string bytes;
        if (in) {
            bytes.resize(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)));
            in.seekg(0);
            if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) bytes.clear();
        }
        try {
            if (!bytes.empty()) image = std::make_unique<db::DatabaseImage>(std::move(bytes));
        } catch (const db::EngineError&) {
            // Not a database: made again below, in its place.
        }
    }
    if (!image) {
        image = build();
        const std::string& bytes = image->Bytes();
        const std::string part = kept.string() + "." + std::to_string(getpid());
        bool written = false;
        {
            std::ofstream out(part, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            written = static_cast<bool>(out.flush());
        }
        if (written) std::filesystem::rename(part, kept, ec);
        if (!written || ec) std::filesystem::remove(part, ec);
        try {
            for (auto& e : std::filesystem::directory_iterator(folder, ec)) {
                const std::string name = e.path().filename().string();
                if (name.rfind(prefix, 0) == 0 && e.path() != kept && e.path().string() != kept.string() + ".lock")
                    std::filesystem::remove(e.path(), ec);
            }
        } catch (const std::filesystem::filesystem_error&) {
            // What is left is only space.
        }
    }
    ::flock(lock, LOCK_UN);
    ::close(lock);
    return image;
}

// The schema run once through the engine into a database in memory, whose bytes every
// test's database starts from (each its own; the connections under them kept between
// tests, as they keep the schema they read).
db::DatabaseImage& Schema() {
    static db::DatabaseImage* schema = [] {
        database::RegisterRoutines();
        return SchemaImage().release();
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
    db_->SetDatabaseName("Data_Base");
    if (!file_.empty()) {
        Schema().WriteFile(file_);
        db_->Params().Add("DATABASE NAME=" + file_);
        db_->AttachEngine(db::OpenEngine(file_));
        return;
    }
    db::DatabaseImage::Copy copy = Schema().Open();
    connection_ = copy.connection;
    try {
        db_->AttachEngine(std::move(copy.engine));
    } catch (...) {
        Schema().GiveBack(connection_);
        connection_ = nullptr;
        throw;
    }
}

TestDatabase::~TestDatabase() {
    db_.reset();
    if (connection_) Schema().GiveBack(connection_);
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
