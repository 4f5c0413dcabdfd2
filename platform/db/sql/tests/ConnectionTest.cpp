// Engines sharing one connection: the host's and each module's, every one with its
// own copy of this code. They share one Oracle session, work side by side, and
// each takes what it put on the handle with it when it goes.
#include <dlfcn.h>
#include <sqlite3.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <filesystem>

#include "platform/db/sql/SqliteEngine.h"

namespace {

using namespace db;

Value Scalar(Engine& e, const std::string& sql) {
    Binds none;
    auto r = e.Execute(sql, none);
    return r.rows && r.rows->Next() ? r.rows->Get(0) : Value();
}

void Exec(Engine& e, const std::string& sql) {
    Binds none;
    e.Execute(sql, none);
}

// What a raw statement on the handle gives: the first value as text, or the error.
std::string Raw(sqlite3* h, const char* sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK) return std::string("error: ") + sqlite3_errmsg(h);
    std::string out;
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
        out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return out;
}

int RefusedCode(Engine& e, const std::string& sql) {
    try {
        Scalar(e, sql);
    } catch (const EngineError& error) {
        return error.Code();
    }
    return 0;
}

void AddCompanyRoutines(RoutineRegistry& r) {
    Routine set;
    set.name = "KORVA.PKG_KORVA.SET_EMPRESA";
    set.kind = RoutineKind::Procedure;
    set.params = {{"P_EMPRESA", FieldType::Integer, ParamDir::In, std::nullopt}};
    set.body = [](RoutineCall& c) { c.session.SetCompany(c.Arg(0)); };
    r.Register(set);
    Routine get;
    get.name = "KORVA.PKG_KORVA.GET_EMPRESA";
    get.result = FieldType::Integer;
    get.body = [](RoutineCall& c) { c.result = c.session.Company(); };
    r.Register(get);
}

struct SharedHandle : ::testing::Test {
    sqlite3* handle = nullptr;
    RoutineRegistry hostRoutines, moduleRoutines;  // each copy of the code has its own
    void SetUp() override {
        ASSERT_EQ(sqlite3_open(":memory:", &handle), SQLITE_OK);
        AddCompanyRoutines(hostRoutines);
        AddCompanyRoutines(moduleRoutines);
    }
    void TearDown() override { EXPECT_EQ(sqlite3_close(handle), SQLITE_OK); }
    std::unique_ptr<Engine> Open(RoutineRegistry& r) {
        EngineOptions o;
        o.routines = &r;
        return OpenSqliteEngine(handle, false, o);
    }
};

// A file's page cache holds 16 MB of pages; a database in memory keeps every page anyway,
// so it keeps SQLite's own 2 MB, which there only sizes the sorter's sorted runs.
TEST(PageCache, SixteenMegabytesForAFileSqlitesOwnInMemory) {
    auto file = std::filesystem::temp_directory_path() / ("korva_sql_cache_" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(file);
    for (const auto& [path, want] : {std::pair<std::string, const char*>{":memory:", "-2000"},
                                     {file.string(), "-16384"}}) {
        SCOPED_TRACE(path);
        sqlite3* handle = OpenSqliteHandle(path, true);
        {
            auto e = OpenSqliteEngine(handle, false);
            EXPECT_EQ(Raw(handle, "PRAGMA main.cache_size"), want);
        }
        CloseSqliteHandle(handle);
    }
    for (const char* ext : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + ext);
}

// A row's texts are UTF-8 whatever the database keeps: a UTF-16 one's are converted.
TEST(TextEncoding, RowsOfAnyDatabaseComeBackAsUtf8) {
    for (const char* encoding : {"UTF-8", "UTF-16le", "UTF-16be"}) {
        SCOPED_TRACE(encoding);
        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open(":memory:", &handle), SQLITE_OK);
        Raw(handle, (std::string("PRAGMA encoding = '") + encoding + "'").c_str());
        {
            auto e = OpenSqliteEngine(handle, false);
            ASSERT_EQ(Raw(handle, "PRAGMA encoding"), encoding);
            Exec(*e, "CREATE TABLE KORVA.T (ID NUMBER(5), NOME VARCHAR2(20))");
            Exec(*e, "INSERT INTO KORVA.T VALUES (1, 'AÇÃO')");
            Binds none;
            auto r = e->Execute("SELECT NOME, 'ção' || NOME, TO_CHAR(1234.5, 'FM9G990D00') FROM KORVA.T", none);
            ASSERT_TRUE(r.rows->Next());
            EXPECT_EQ(r.rows->Get(0), Value("AÇÃO"));
            EXPECT_EQ(r.rows->Get(1), Value("çãoAÇÃO"));
            EXPECT_EQ(r.rows->Get(2), Value("1.234,50"));
        }
        EXPECT_EQ(sqlite3_close(handle), SQLITE_OK);
    }
}

// The company set by the module was once not the one the host's engine read.
TEST_F(SharedHandle, OneSessionForEveryEngineOnTheConnection) {
    auto host = Open(hostRoutines);
    auto module = Open(moduleRoutines);
    Exec(*module, "BEGIN KORVA.PKG_KORVA.SET_EMPRESA(3); END;");
    EXPECT_EQ(Scalar(*host, "SELECT KORVA.PKG_KORVA.GET_EMPRESA FROM DUAL"), Value(3));
    host->Session().SetUser("ANA");
    host->Session().SetReplication(true);
    host->Session().SetVar("PKG_KORVA.NO_INSERT", Value(1));
    EXPECT_EQ(module->Session().User(), "ANA");
    EXPECT_TRUE(module->Session().Replication());
    EXPECT_EQ(module->Session().Var("PKG_KORVA.NO_INSERT"), Value(1));
    EXPECT_EQ(Scalar(*module, "SELECT USER FROM DUAL"), Value("ANA"));
    Exec(*module, "ALTER SESSION SET NLS_DATE_FORMAT = 'YYYY-MM-DD'");
    EXPECT_EQ(Scalar(*host, "SELECT TO_CHAR(TO_DATE('2024-03-05')) FROM DUAL"), Value("2024-03-05"));

    // Session state is not transactional: a rollback keeps the company.
    host->StartTransaction();
    Exec(*host, "BEGIN KORVA.PKG_KORVA.SET_EMPRESA(9); END;");
    host->Rollback();
    EXPECT_EQ(module->Session().Company(), Value(9));

    // A copy of a session holds its values on its own; the connection's stay.
    SessionState copy = host->Session();
    copy.SetCompany(Value(1));
    EXPECT_EQ(module->Session().Company(), Value(9));
    module.reset();
    EXPECT_EQ(host->Session().Company(), Value(9));
}

TEST_F(SharedHandle, EnginesWorkSideBySideAndTheFirstOutlivesTheSecond) {
    auto host = Open(hostRoutines);
    Exec(*host, "CREATE TABLE KORVA.T (ID NUMBER(10))");
    Exec(*host, "INSERT INTO KORVA.T SELECT 1 FROM DUAL UNION ALL SELECT 2 FROM DUAL UNION ALL SELECT 3 FROM DUAL");
    Exec(*host, "CREATE SEQUENCE KORVA.SQ_T");
    auto module = Open(moduleRoutines);
    // The handle's functions are now the module's; they count rows and hand out
    // numbers for whichever engine runs the statement.
    const char* numbered = "SELECT MAX(N) FROM (SELECT ROWNUM N FROM KORVA.T)";
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(Scalar(*host, numbered), Value(3));
        EXPECT_EQ(Scalar(*module, numbered), Value(3));
    }
    EXPECT_EQ(Scalar(*host, "SELECT KORVA.SQ_T.NEXTVAL FROM DUAL"), Value(1));
    EXPECT_EQ(Scalar(*host, "SELECT KORVA.SQ_T.CURRVAL FROM DUAL"), Value(1));

    module.reset();
    EXPECT_EQ(Scalar(*host, numbered), Value(3));
    EXPECT_EQ(Scalar(*host, "SELECT NVL(NULL, 'x') || SUBSTR('abc', 0, 2) FROM DUAL"), Value("xab"));
    EXPECT_EQ(Scalar(*host, "SELECT KORVA.PKG_KORVA.GET_EMPRESA FROM DUAL"), Value());
    EXPECT_EQ(Raw(handle, "SELECT NVL(NULL, 'y')"), "y");

    // The last one leaves nothing of its own behind.
    host.reset();
    EXPECT_EQ(Raw(handle, "SELECT NVL(NULL, 'y')"), "error: no such function: NVL");
    EXPECT_EQ(Raw(handle, "SELECT \"KORVA.PKG_KORVA.GET_EMPRESA\"()"),
              "error: no such function: KORVA.PKG_KORVA.GET_EMPRESA");
}

// A module with its own copy of the engine code, loaded and unloaded for real.
struct Plugin {
    explicit Plugin(const std::string& file) {
        so = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!so) throw std::runtime_error(dlerror());
        open = reinterpret_cast<const char* (*)(sqlite3*)>(dlsym(so, "plugin_open"));
        scalar = reinterpret_cast<const char* (*)(const char*)>(dlsym(so, "plugin_scalar"));
        setCompany = reinterpret_cast<void (*)(long long)>(dlsym(so, "plugin_set_company"));
        close = reinterpret_cast<void (*)()>(dlsym(so, "plugin_close"));
    }
    ~Plugin() { Unload(); }
    void Unload() {
        if (so) dlclose(so);
        so = nullptr;
    }
    void* so = nullptr;
    const char* (*open)(sqlite3*) = nullptr;
    const char* (*scalar)(const char*) = nullptr;
    void (*setCompany)(long long) = nullptr;
    void (*close)() = nullptr;
};

struct LoadedModules : SharedHandle {
    std::string copy;
    void SetUp() override {
        SharedHandle::SetUp();
        copy = ::testing::TempDir() + "korva_sql_plugin_copy_" + std::to_string(getpid()) + ".so";
        std::filesystem::copy_file(KORVA_SQL_PLUGIN, copy, std::filesystem::copy_options::overwrite_existing);
    }
    void TearDown() override {
        SharedHandle::TearDown();
        std::filesystem::remove(copy);
    }
};

// korvahost once crashed closing its handle after unloading korvamod2, whose
// functions were still registered on it.
TEST_F(LoadedModules, UnloadedCodeLeavesNothingOnTheHostsHandle) {
    auto host = Open(hostRoutines);
    {
        Plugin a(KORVA_SQL_PLUGIN), b(copy);
        ASSERT_NE(a.open, b.open);
        ASSERT_EQ(a.open(handle), nullptr);
        ASSERT_EQ(b.open(handle), nullptr);
        a.setCompany(42);
        EXPECT_EQ(host->Session().Company(), Value(42));
        // Every engine refuses SQLite's own built-ins, whichever one's check is on the handle.
        EXPECT_EQ(std::string(b.scalar("SELECT HEX('b') FROM DUAL")).substr(0, 16), "error: ORA-00904");
        EXPECT_EQ(RefusedCode(*host, "SELECT HEX('h') FROM DUAL"), 904);
        EXPECT_STREQ(b.scalar("SELECT NVL(KORVA.PKG_PLUGIN.NOME, 'x') FROM DUAL"), "plugin");
        EXPECT_EQ(Scalar(*host, "SELECT KORVA.PKG_KORVA.GET_EMPRESA FROM DUAL"), Value(42));
        EXPECT_EQ(Scalar(*host, "SELECT MAX(ROWNUM) FROM DUAL"), Value(1));
        // The last loaded goes first, then the other: the host works on after each.
        b.close();
        b.Unload();
        EXPECT_STREQ(a.scalar("SELECT NVL(KORVA.PKG_PLUGIN.NOME, 'x') FROM DUAL"), "plugin");
        EXPECT_EQ(Scalar(*host, "SELECT NVL(NULL, 'h') FROM DUAL"), Value("h"));
        EXPECT_EQ(std::string(a.scalar("SELECT HEX('a') FROM DUAL")).substr(0, 16), "error: ORA-00904");
        a.close();
        a.Unload();
    }
    EXPECT_EQ(Scalar(*host, "SELECT NVL(NULL, 'h') || KORVA.PKG_KORVA.GET_EMPRESA FROM DUAL"), Value("h42"));
    EXPECT_EQ(RefusedCode(*host, "SELECT HEX('h') FROM DUAL"), 904);
    EXPECT_EQ(Raw(handle, "SELECT \"KORVA.PKG_PLUGIN.NOME\"()"), "error: no such function: KORVA.PKG_PLUGIN.NOME");
    host.reset();
    // TearDown closes the handle: a function left pointing into unloaded code would crash here.
}

TEST_F(LoadedModules, AModuleAloneOnTheHandleTakesEverythingWithIt) {
    {
        Plugin a(KORVA_SQL_PLUGIN);
        ASSERT_EQ(a.open(handle), nullptr);
        EXPECT_STREQ(a.scalar("SELECT COUNT(*) FROM TABLE_THAT_IS_NOT"),
                     "error: ORA-00942: table or view does not exist (TABLE_THAT_IS_NOT)");
        EXPECT_STREQ(a.scalar("SELECT TO_CHAR(1.5) FROM DUAL"), "1,5");
        a.close();
    }
    EXPECT_EQ(Raw(handle, "SELECT TO_CHAR(1.5)"), "error: no such function: TO_CHAR");
}

}  // namespace
