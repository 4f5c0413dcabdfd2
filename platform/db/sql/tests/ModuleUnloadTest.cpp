// The real module on a host's handle: korvamod2 loaded twice and unloaded before
// the host closes its connection, and korvahost running it to the end.
// korvahost once died closing the handle after dlclose (functions of the
// unloaded engine were still registered on it).
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <filesystem>

#include "testing/db/DatabaseFixture.h"

namespace {

namespace fs = std::filesystem;

// korvahost holds the toolkit for its whole life. A bare test host would unload it
// with the module, and the start-up allocation of one of its libraries (libgomp)
// would then read as a leak.
[[maybe_unused]] void* const kToolkitKeptLoaded = dlopen("libQt6Core.so.6", RTLD_NOW | RTLD_NODELETE);

struct Library {
    explicit Library(const std::string& file) {
        so = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!so) throw std::runtime_error(dlerror());
        dbsync = reinterpret_cast<void (*)(void*, const db::Connection*, void*)>(dlsym(so, "DBSync"));
        libexit = reinterpret_cast<void (*)()>(dlsym(so, "LibExit"));
    }
    ~Library() { dlclose(so); }
    void* so;
    void (*dbsync)(void*, const db::Connection*, void*);
    void (*libexit)();
};

TEST(ModuleUnload, TwoCopiesUnloadedThenTheHostWorksOnAndCloses) {
    const std::string copy = ::testing::TempDir() + "libkorvamod2_unload_" + std::to_string(getpid()) + ".so";
    fs::copy_file(KORVAMOD2_SO, copy, fs::copy_options::overwrite_existing);
    {
        testing_db::TestDatabase host;
        {
            Library a(KORVAMOD2_SO), b(copy);
            for (Library* lib : {&a, &b}) {
                host.InsertRows("KORVA.KORVA_SESSION", {{{"NAME", "*BDE*LANGUAGE"}, {"C_VALUE", "1"}, {"N_VALUE", 1}}});
                {
                    const db::Connection c = host.Database().HandOver();
                    lib->dbsync(nullptr, &c, nullptr);
                };
            }
            a.libexit();
            b.libexit();
        }
        // The host's own engine still has its functions, and closing runs nothing unloaded.
        EXPECT_EQ(host.Scalar("SELECT NVL(NULL, 'ok') FROM DUAL"), db::Value("ok"));
        host.Database().Close();
    }
    fs::remove(copy);
}

// While the module is loaded its copy of the engine holds the handle's functions;
// amounts are exact decimals with either copy: titles stored to the cent, their SUM
// compared with the decimal total, ROUND and masks on the decimal digits.
TEST(ModuleUnload, AmountsAreExactDecimalsWithTheModulesEngineAndAfterItLeaves) {
    testing_db::TestDatabase host;
    auto check = [&](const char* who) {
        SCOPED_TRACE(who);
        host.Exec("DELETE FROM KORVA_FIN.TITULO_RECEBER");
        int id = 0;
        for (const char* valor : {"0.1", "0.2", "0.3", "2.675"})
            host.Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR) VALUES (" +
                      std::to_string(++id) + ", " + valor + ")");
        EXPECT_EQ(host.Scalar("SELECT TO_CHAR(SUM(VALOR), 'FM990D00') FROM KORVA_FIN.TITULO_RECEBER"),
                  db::Value("3,28"));
        EXPECT_EQ(host.Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER HAVING SUM(VALOR) = 3.28"),
                  db::Value(std::int64_t{4}));
        EXPECT_EQ(host.Scalar("SELECT TO_CHAR(ROUND(48.9 * 147.95, 2), 'FM99990D00') || ' ' || "
                              "TO_CHAR(8.325, 'FM990D00') FROM DUAL"),
                  db::Value("7234,76 8,33"));
    };
    {
        Library module(KORVAMOD2_SO);
        host.InsertRows("KORVA.KORVA_SESSION", {{{"NAME", "*BDE*LANGUAGE"}, {"C_VALUE", "1"}, {"N_VALUE", 1}}});
        {
            const db::Connection c = host.Database().HandOver();
            module.dbsync(nullptr, &c, nullptr);
        };
        check("module loaded");
        module.libexit();
    }
    check("module unloaded");
}

// Typed or malformed text is an Oracle error with the module loaded too (its copy of
// the functions builds the texts): the condition that once froze the filter dialog, an
// unmatched parenthesis, a text past VARCHAR2's length.
TEST(ModuleUnload, MalformedTextIsAnErrorWithTheModuleLoaded) {
    testing_db::TestDatabase host;
    Library module(KORVAMOD2_SO);
    host.InsertRows("KORVA.KORVA_SESSION", {{{"NAME", "*BDE*LANGUAGE"}, {"C_VALUE", "1"}, {"N_VALUE", 1}}});
    {
        const db::Connection c = host.Database().HandOver();
        module.dbsync(nullptr, &c, nullptr);
    };
    const struct {
        const char* sql;
        const char* error;
    } cases[] = {
        {"SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO R WHERE (R.SITUACAO = - || 'x')", "ORA-00936"},
        {"SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO R WHERE R.SITUACAO IN ('A', 'C'", "ORA-00907"},
        {"SELECT LPAD('x', 10000000) FROM DUAL", "ORA-01489"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            host.Scalar(c.sql);
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(host.Scalar("SELECT LENGTH(LPAD('x', 4000)) FROM DUAL"), db::Value(std::int64_t{4000}));
    module.libexit();
}

TEST(ModuleUnload, KorvahostRunsTheInvoicingWindowAndExitsCleanly) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("korva_unload_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "run");
    fs::permissions(dir / "run", fs::perms::owner_all, fs::perm_options::replace);
    pid_t pid = fork();
    if (pid == 0) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("XDG_RUNTIME_DIR", (dir / "run").c_str(), 1);
        const std::string db = (dir / "demo.db").string(), shots = (dir / "shots").string();
        freopen((dir / "out").c_str(), "w", stdout);
        freopen((dir / "err").c_str(), "w", stderr);
        execl(KORVAHOST_PATH, KORVAHOST_PATH, "--db", db.c_str(), "--create-schema", "--screenshot", shots.c_str(),
              KORVAMOD2_SO, "executa_faturamento", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(fs::exists(dir / "shots" / "01-F_Faturamento.png"));
    fs::remove_all(dir);
}

}  // namespace
