// Opening a database by its name, handing a connection over and copying a database:
// what the host, the modules and the test fixture do without knowing the engine.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/db/Connect.h"
#include "platform/db/Database.h"

namespace {

std::int64_t Count(db::Engine& e, const std::string& sql) {
    db::Binds none;
    auto r = e.Execute(sql, none);
    r.rows->Next();
    return r.rows->Get(0).Integer();
}

void Exec(db::Engine& e, const std::string& sql) {
    db::Binds none;
    e.Execute(sql, none);
}

TEST(Connect, TheNamePicksTheEngine) {
    const struct {
        const char* name;
        db::EngineKind kind;
    } cases[] = {
        {"/srv/korva/korva.db", db::EngineKind::Embedded},
        {"korva.db", db::EngineKind::Embedded},
        {":memory:", db::EngineKind::Embedded},
        {"pgdata/korva.db", db::EngineKind::Embedded},
        {"postgresql://faturamento@servidor/korva", db::EngineKind::PostgreSQL},
        {"POSTGRES://servidor/korva", db::EngineKind::PostgreSQL},
        {"pg:host=/run/korva dbname=korva", db::EngineKind::PostgreSQL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(db::EngineFor(c.name), c.kind);
    }
}

// A PostgreSQL database that cannot be reached (or a build without PostgreSQL) is
// refused with the name and the reason, and nothing is made in its place.
TEST(Connect, APostgreSqlNameThatCannotBeOpenedIsRefusedSayingWhy) {
    for (const char* name :
         {"postgresql:///korva?host=/nonexistent/korva-socket", "pg:host=/nonexistent/korva-socket dbname=korva"}) {
        SCOPED_TRACE(name);
        for (auto open : {+[](const std::string& n) { db::OpenEngine(n); },
                          +[](const std::string& n) { db::OpenConnection(n, true); }}) {
            try {
                open(name);
                ADD_FAILURE() << "opened";
            } catch (const db::EngineError& e) {
                EXPECT_EQ(e.Code(), 12154);
                EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
            }
        }
        EXPECT_FALSE(std::filesystem::exists(name));
        // A connection of its own from the parameters says the same.
        db::Database d;
        d.Params().Add(std::string("DATABASE NAME=") + name);
        try {
            d.Open();
            ADD_FAILURE() << "opened";
        } catch (const db::EDatabaseError& e) {
            EXPECT_NE(std::string(e.what()).find("ORA-12154"), std::string::npos) << e.what();
        }
        EXPECT_FALSE(d.Connected());
    }
}

TEST(Connect, AConnectionOfNoEngineOrNoSessionIsRefused) {
    int dummy = 0;
    const db::Connection cases[] = {{nullptr, nullptr}, {db::kEmbeddedEngine, nullptr}, {"informix", &dummy}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.engine ? c.engine : "null");
        EXPECT_THROW(db::AdoptConnection(c), db::EngineError);
        db::Database d;
        EXPECT_THROW(d.Adopt(&c), db::EDatabaseError);
        EXPECT_FALSE(d.Connected());
    }
}

// The host's connection adopted by another Database works in the same session: it sees
// the host's uncommitted rows, and a rollback of the host takes its own away too.
TEST(Connect, AnAdoptedConnectionWorksInTheHostsSession) {
    const std::string file =
        (std::filesystem::temp_directory_path() / ("korva_connect_" + std::to_string(getpid()) + ".db")).string();
    std::filesystem::remove(file);
    {
        auto owned = db::OpenConnection(file, true);
        db::Database host, module;
        host.Adopt(&owned->Get());
        Exec(host.Engine(), "CREATE TABLE KORVA.NOTA (NUMERO NUMBER(10))");
        const db::Connection handed = host.HandOver();
        EXPECT_STREQ(handed.engine, db::kEmbeddedEngine);
        EXPECT_EQ(handed.session, owned->Get().session);
        module.Adopt(&handed);
        EXPECT_EQ(module.HandOver().session, handed.session);

        host.StartTransaction();
        Exec(host.Engine(), "INSERT INTO KORVA.NOTA VALUES (1)");
        EXPECT_EQ(Count(module.Engine(), "SELECT COUNT(*) FROM KORVA.NOTA"), 1);
        Exec(module.Engine(), "INSERT INTO KORVA.NOTA VALUES (2)");
        host.Rollback();
        EXPECT_EQ(Count(module.Engine(), "SELECT COUNT(*) FROM KORVA.NOTA"), 0);

        // Letting the adopted connection go leaves the host's open.
        module.Adopt(nullptr);
        EXPECT_FALSE(module.Connected());
        EXPECT_EQ(module.HandOver().session, nullptr);
        EXPECT_EQ(Count(host.Engine(), "SELECT COUNT(*) FROM KORVA.NOTA"), 0);
        host.Adopt(nullptr);
    }
    for (const char* ext : {"", "-wal", "-shm"}) std::filesystem::remove(file + ext);
}

TEST(Connect, ACopyHoldsTheCommittedRowsAndGoesItsOwnWay) {
    auto source = db::OpenEngine(":memory:");
    Exec(*source, "CREATE TABLE KORVA.NOTA (NUMERO NUMBER(10))");
    Exec(*source, "INSERT INTO KORVA.NOTA VALUES (1)");
    Exec(*source, "CREATE GLOBAL TEMPORARY TABLE KORVA.CHAVES (CHAVE NUMBER(10)) ON COMMIT PRESERVE ROWS");
    const std::string file =
        (std::filesystem::temp_directory_path() / ("korva_copy_" + std::to_string(getpid()) + ".db")).string();
    for (const std::string& name : {std::string(":memory:"), file}) {
        SCOPED_TRACE(name);
        auto copy = source->CopyDatabase(name);
        EXPECT_EQ(copy->FileName().empty(), name == ":memory:");
        EXPECT_EQ(Count(*copy, "SELECT COUNT(*) FROM KORVA.NOTA"), 1);
        // The copy's session-private tables are its own, made when it opened.
        Exec(*copy, "INSERT INTO KORVA.CHAVES VALUES (5)");
        Exec(*copy, "INSERT INTO KORVA.NOTA VALUES (2)");
        EXPECT_EQ(Count(*copy, "SELECT COUNT(*) FROM KORVA.NOTA"), 2);
        EXPECT_EQ(Count(*source, "SELECT COUNT(*) FROM KORVA.NOTA"), 1);
        EXPECT_EQ(Count(*source, "SELECT COUNT(*) FROM KORVA.CHAVES"), 0);
    }
    // A copy onto an existing file replaces what it held.
    auto again = source->CopyDatabase(file);
    EXPECT_EQ(Count(*again, "SELECT COUNT(*) FROM KORVA.NOTA"), 1);
    again.reset();
    for (const char* ext : {"", "-wal", "-shm"}) std::filesystem::remove(file + ext);
}

TEST(Connect, EmptyTellsANewDatabaseFromOneWithObjects) {
    const std::string file =
        (std::filesystem::temp_directory_path() / ("korva_empty_" + std::to_string(getpid()) + ".db")).string();
    std::filesystem::remove(file);
    db::EngineOptions look;
    look.lookOnly = true;
    EXPECT_TRUE(db::OpenEngine(file, look)->Empty());
    Exec(*db::OpenEngine(file), "CREATE TABLE KORVA.NOTA (NUMERO NUMBER(10))");
    EXPECT_FALSE(db::OpenEngine(file, look)->Empty());
    for (const char* ext : {"", "-wal", "-shm"}) std::filesystem::remove(file + ext);
}

}  // namespace
