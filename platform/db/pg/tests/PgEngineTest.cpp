// The PostgreSQL engine on a throwaway cluster of its own (scripts/pg): opening, values
// both ways, errors, a failed statement inside a transaction, the session's values after
// a rollback, session-private tables, and two sessions meeting on one row or table.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/core/DateTime.h"
#include "platform/db/Routines.h"
#include "platform/db/pg/PgEngine.h"
#include "platform/db/pg/tests/PgCluster.h"

namespace {

// One cluster for the whole test program; each test gets a database of its own.
class Cluster : public ::testing::Environment {
public:
    static inline std::unique_ptr<pgtest::Cluster> cluster;
    static inline std::string name, skip;
    void SetUp() override {
        cluster = std::make_unique<pgtest::Cluster>(KORVA_PG_SCRIPT);
        name = cluster->Name();
        skip = cluster->Skip();
        if (!cluster->Failure().empty()) skip.clear(), name.clear();
    }
    void TearDown() override { cluster.reset(); }
};
const auto* const kCluster = ::testing::AddGlobalTestEnvironment(new Cluster);

// A new database for one test: its name on the cluster.
std::string NewDatabase() {
    static int serial = 0;
    std::string db = "t" + std::to_string(++serial);
    std::string admin = Cluster::name;
    admin.replace(admin.find("dbname=korva"), 12, "dbname=postgres");
    db::EngineOptions look;
    look.lookOnly = true;
    auto e = db::pg::OpenPgEngine(admin, look);
    db::Binds none;
    e->Execute("DROP DATABASE IF EXISTS " + db, none);
    e->Execute("CREATE DATABASE " + db, none);
    std::string name = Cluster::name;
    name.replace(name.find("dbname=korva"), 12, "dbname=" + db);
    return name;
}

#define NEED_CLUSTER()                                                      \
    do {                                                                    \
        if (!Cluster::skip.empty()) GTEST_SKIP() << Cluster::skip;          \
        ASSERT_FALSE(Cluster::name.empty()) << Cluster::cluster->Failure(); \
    } while (0)

void Exec(db::Engine& e, const std::string& sql, db::Binds binds = {}) { e.Execute(sql, binds); }

db::Value One(db::Engine& e, const std::string& sql, db::Binds binds = {}) {
    auto r = e.Execute(sql, binds);
    EXPECT_TRUE(r.rows && r.rows->Next()) << sql;
    return r.rows ? r.rows->Get(0) : db::Value();
}

int OraCode(const std::function<void()>& f) {
    try {
        f();
    } catch (const db::EngineError& e) {
        return e.Code();
    }
    return 0;
}

TEST(PgEngine, ANameCarryingAPasswordIsRefusedWithoutShowingIt) {
    for (const char* name :
         {"postgresql://korva:segredo@localhost/korva", "pg:host=/tmp dbname=korva password=segredo"}) {
        SCOPED_TRACE(name);
        try {
            db::pg::OpenPgEngine(name);
            ADD_FAILURE() << "opened";
        } catch (const db::EngineError& e) {
            EXPECT_EQ(e.Code(), 12154);
            EXPECT_EQ(std::string(e.what()).find("segredo"), std::string::npos) << e.what();
        }
    }
}

TEST(PgEngine, OpensANewDatabaseAndTellsItEmptyUntilItHoldsATable) {
    NEED_CLUSTER();
    auto e = db::pg::OpenPgEngine(NewDatabase());
    EXPECT_TRUE(e->Empty());
    EXPECT_FALSE(e->ReadOnly());
    Exec(*e, "CREATE TABLE KORVA.NOTA (NUMERO NUMBER(10) NOT NULL, CONSTRAINT PK_NOTA PRIMARY KEY (NUMERO))");
    EXPECT_FALSE(e->Empty());
    EXPECT_STREQ(e->HandOver().engine, db::kPostgresEngine);
}

// Oracle orders text by its bytes: a database that sorts by a language's rules is refused
// saying what it needs.
TEST(PgEngine, ADatabaseThatDoesNotSortByBytesIsRefused) {
    NEED_CLUSTER();
    std::string name = NewDatabase();
    std::string admin = name.substr(0, name.find("dbname=")) + "dbname=postgres user=korva";
    db::EngineOptions look;
    look.lookOnly = true;
    db::Binds none;
    db::pg::OpenPgEngine(admin, look)
        ->Execute("CREATE DATABASE brasil TEMPLATE template0 LOCALE_PROVIDER icu ICU_LOCALE 'pt-BR'", none);
    std::string brasil = name.substr(0, name.find("dbname=")) + "dbname=brasil user=korva";
    try {
        db::pg::OpenPgEngine(brasil);
        ADD_FAILURE() << "opened";
    } catch (const db::EngineError& e) {
        EXPECT_EQ(e.Code(), 12154);
        EXPECT_NE(std::string(e.what()).find("collation is ICU pt-BR; the system needs C"), std::string::npos)
            << e.what();
    }
}

TEST(PgEngine, ValuesKeepTheirTypesBothWays) {
    NEED_CLUSTER();
    auto e = db::pg::OpenPgEngine(NewDatabase());
    Exec(*e,
         "CREATE TABLE KORVA.ITEM (ID NUMBER(10) NOT NULL, NOME VARCHAR2(20), VALOR NUMBER(15,2), PESO NUMBER, "
         "EMISSAO DATE, TEXTO CLOB, FOTO BLOB)");
    double emissao = core::EncodeDateTime(2026, 12, 17, 14, 30, 5);
    for (int i = 1; i <= 10; ++i) {
        db::Binds b{{"ID", db::FieldType::Integer, db::ParamDir::In, db::Value(i)},
                    {"NOME", db::FieldType::String, db::ParamDir::In, db::Value(i == 1 ? "" : "Picanha")},
                    {"VALOR", db::FieldType::Float, db::ParamDir::In, db::Value(0.1)},
                    {"PESO", db::FieldType::Float, db::ParamDir::In, db::Value(0.1 + 0.2)},
                    {"EMISSAO", db::FieldType::DateTime, db::ParamDir::In, db::Value(emissao)},
                    {"TEXTO", db::FieldType::Memo, db::ParamDir::In, db::Value("longo")},
                    {"FOTO", db::FieldType::Blob, db::ParamDir::In, db::Value(db::Blob{0, 1, 255})}};
        Exec(*e, "INSERT INTO KORVA.ITEM VALUES (:ID, :NOME, :VALOR, :PESO, :EMISSAO, :TEXTO, :FOTO)", b);
    }
    // Ten times 0.1 is exactly one; a computed 0.30000000000000004 went as 0.3.
    EXPECT_EQ(One(*e, "SELECT SUM(VALOR) FROM KORVA.ITEM"), db::Value(1.0));
    EXPECT_EQ(One(*e, "SELECT COUNT(*) FROM KORVA.ITEM WHERE PESO = 0.3"), db::Value(10));
    // '' is NULL, as Oracle keeps it.
    EXPECT_EQ(One(*e, "SELECT COUNT(*) FROM KORVA.ITEM WHERE NOME IS NULL"), db::Value(1));

    db::Binds none;
    auto r = e->Execute(
        "SELECT ID, NOME, VALOR, PESO, EMISSAO, TEXTO, FOTO, ID * 2 AS DOBRO FROM KORVA.ITEM WHERE ID = 2", none);
    ASSERT_TRUE(r.rows);
    const auto& c = r.rows->Columns();
    ASSERT_EQ(c.size(), 8u);
    const struct {
        const char* name;
        db::FieldType type;
        int size, precision, scale;
        const char* table;
        bool required;
    } expected[] = {
        {"ID", db::FieldType::Integer, 0, 10, 0, "KORVA.ITEM", true},
        {"NOME", db::FieldType::String, 20, 0, 0, "KORVA.ITEM", false},
        {"VALOR", db::FieldType::Float, 0, 15, 2, "KORVA.ITEM", false},
        {"PESO", db::FieldType::Float, 0, 0, 0, "KORVA.ITEM", false},
        {"EMISSAO", db::FieldType::DateTime, 0, 0, 0, "KORVA.ITEM", false},
        {"TEXTO", db::FieldType::Memo, 0, 0, 0, "KORVA.ITEM", false},
        {"FOTO", db::FieldType::Blob, 0, 0, 0, "KORVA.ITEM", false},
        {"DOBRO", db::FieldType::Float, 0, 0, 0, "", false},
    };
    for (size_t i = 0; i < c.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(c[i].name, expected[i].name);
        EXPECT_EQ(c[i].type, expected[i].type);
        EXPECT_EQ(c[i].size, expected[i].size);
        EXPECT_EQ(c[i].precision, expected[i].precision);
        EXPECT_EQ(c[i].scale, expected[i].scale);
        EXPECT_EQ(c[i].table, expected[i].table);
        EXPECT_EQ(c[i].required, expected[i].required);
    }
    ASSERT_TRUE(r.rows->Next());
    EXPECT_EQ(r.rows->Get(0), db::Value(2));
    EXPECT_EQ(r.rows->Get(1), db::Value("Picanha"));
    EXPECT_EQ(r.rows->Get(2), db::Value(0.1));
    EXPECT_EQ(r.rows->Get(3), db::Value(0.3));
    EXPECT_EQ(r.rows->Get(4), db::Value(emissao));
    EXPECT_EQ(r.rows->Get(5), db::Value("longo"));
    EXPECT_EQ(r.rows->Get(6), db::Value(db::Blob{0, 1, 255}));
    EXPECT_EQ(r.rows->Get(7), db::Value(4));
    EXPECT_FALSE(r.rows->Next());
    EXPECT_EQ(e->Execute("UPDATE KORVA.ITEM SET PESO = PESO * 3 WHERE ID > 5", none).rowsAffected, 5);
    EXPECT_EQ(One(*e, "SELECT PESO FROM KORVA.ITEM WHERE ID = 6"), db::Value(0.9));
    EXPECT_EQ(OraCode([&] { One(*e, "SELECT :FALTA FROM KORVA.ITEM"); }), 1008);
}

TEST(PgEngine, ErrorsCarryOraclesCodes) {
    NEED_CLUSTER();
    auto e = db::pg::OpenPgEngine(NewDatabase());
    Exec(*e, "CREATE TABLE KORVA.PAI (ID NUMBER(10) NOT NULL, CONSTRAINT PK_PAI PRIMARY KEY (ID))");
    Exec(*e,
         "CREATE TABLE KORVA.FILHO (ID NUMBER(10) NOT NULL, PAI NUMBER(10), SIGLA VARCHAR2(2), "
         "CONSTRAINT FK_FILHO_PAI FOREIGN KEY (PAI) REFERENCES KORVA.PAI (ID), CONSTRAINT CK_SIGLA CHECK (SIGLA <> "
         "'X'))");
    Exec(*e, "INSERT INTO KORVA.PAI VALUES (1)");
    Exec(*e, "INSERT INTO KORVA.FILHO VALUES (1, 1, 'SP')");
    const struct {
        const char* sql;
        int code;
        const char* words;
    } cases[] = {
        {"INSERT INTO KORVA.PAI VALUES (1)", 1, "(KORVA.PK_PAI)"},
        {"INSERT INTO KORVA.FILHO VALUES (NULL, 1, 'SP')", 1400, "(\"KORVA\".\"FILHO\".\"ID\")"},
        {"UPDATE KORVA.FILHO SET ID = NULL", 1407, "(\"KORVA\".\"FILHO\".\"ID\")"},
        {"INSERT INTO KORVA.FILHO VALUES (2, 1, 'SPX')", 12899, "(maximum: 2)"},
        {"INSERT INTO KORVA.FILHO VALUES (2, 9, 'SP')", 2291, "(KORVA.FK_FILHO_PAI) violated - parent key not found"},
        {"DELETE FROM KORVA.PAI", 2292, "(KORVA.FK_FILHO_PAI) violated - child record found"},
        {"INSERT INTO KORVA.FILHO VALUES (2, 1, 'X')", 2290, "(KORVA.CK_SIGLA)"},
        {"SELECT 1 / (ID - 1) FROM KORVA.PAI", 1476, "divisor is equal to zero"},
        {"SELECT * FROM KORVA.NENHUMA", 942, "table or view does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            db::Binds none;
            auto r = e->Execute(c.sql, none);
            ADD_FAILURE() << "ran";
        } catch (const db::EngineError& err) {
            EXPECT_EQ(err.Code(), c.code) << err.what();
            EXPECT_NE(std::string(err.what()).find(c.words), std::string::npos) << err.what();
            EXPECT_EQ(err.Sql(), c.sql);
        }
    }
}

// Oracle keeps the transaction when one statement fails: what ran before it and what
// runs after it are committed together.
TEST(PgEngine, AFailedStatementLeavesTheTransactionGoing) {
    NEED_CLUSTER();
    auto e = db::pg::OpenPgEngine(NewDatabase());
    Exec(*e, "CREATE TABLE KORVA.NOTA (NUMERO NUMBER(10) NOT NULL, CONSTRAINT PK_NOTA PRIMARY KEY (NUMERO))");
    e->StartTransaction();
    EXPECT_TRUE(e->InTransaction());
    Exec(*e, "INSERT INTO KORVA.NOTA VALUES (1)");
    EXPECT_EQ(OraCode([&] { Exec(*e, "INSERT INTO KORVA.NOTA VALUES (1)"); }), 1);
    Exec(*e, "INSERT INTO KORVA.NOTA VALUES (2)");
    e->Commit();
    EXPECT_FALSE(e->InTransaction());
    EXPECT_EQ(One(*e, "SELECT COUNT(*) FROM KORVA.NOTA"), db::Value(2));

    // A rollback takes back the whole transaction, the statements before a failure too.
    e->StartTransaction();
    Exec(*e, "INSERT INTO KORVA.NOTA VALUES (3)");
    EXPECT_EQ(OraCode([&] { Exec(*e, "INSERT INTO KORVA.NOTA VALUES (NULL)"); }), 1400);
    e->Rollback();
    EXPECT_EQ(One(*e, "SELECT COUNT(*) FROM KORVA.NOTA"), db::Value(2));

    // A COMMIT statement inside the started transaction commits, and the transaction goes on.
    e->StartTransaction();
    Exec(*e, "INSERT INTO KORVA.NOTA VALUES (4)");
    Exec(*e, "COMMIT");
    EXPECT_TRUE(e->InTransaction());
    Exec(*e, "INSERT INTO KORVA.NOTA VALUES (5)");
    e->Rollback();
    EXPECT_EQ(One(*e, "SELECT COUNT(*) FROM KORVA.NOTA"), db::Value(3));

    // A text checked and refused inside the transaction leaves it going too.
    e->StartTransaction();
    Exec(*e, "INSERT INTO KORVA.NOTA VALUES (8)");
    EXPECT_EQ(OraCode([&] { e->Check("SELECT NADA FROM KORVA.NOTA"); }), 904);
    e->Check("SELECT NUMERO FROM KORVA.NOTA");
    Exec(*e, "INSERT INTO KORVA.NOTA VALUES (9)");
    e->Commit();
    EXPECT_EQ(One(*e, "SELECT COUNT(*) FROM KORVA.NOTA WHERE NUMERO IN (8, 9)"), db::Value(2));

    // Savepoints for a caller's nested work.
    e->StartTransaction();
    Exec(*e, "INSERT INTO KORVA.NOTA VALUES (6)");
    e->Savepoint("OUTRA");
    Exec(*e, "INSERT INTO KORVA.NOTA VALUES (7)");
    EXPECT_TRUE(e->RollbackToSavepoint("OUTRA"));
    e->ReleaseSavepoint("OUTRA");
    e->Commit();
    EXPECT_FALSE(e->RollbackToSavepoint("OUTRA"));
    EXPECT_EQ(One(*e, "SELECT COUNT(*) FROM KORVA.NOTA WHERE NUMERO IN (6, 7)"), db::Value(1));
}

// The session's company, user and pinned clock reach the server's functions, also
// after a rollback took back what the transaction had set.
TEST(PgEngine, TheSessionsValuesSurviveARollback) {
    NEED_CLUSTER();
    auto e = db::pg::OpenPgEngine(NewDatabase());
    e->Session().SetCompany(db::Value(7));
    e->Session().SetUser("FATURISTA");
    const char* company = "SELECT current_setting('korva.company') || '/' || current_setting('korva.user') FROM DUAL";
    EXPECT_EQ(One(*e, company), db::Value("7/FATURISTA"));
    e->StartTransaction();
    e->Session().SetCompany(db::Value(8));
    EXPECT_EQ(One(*e, company), db::Value("8/FATURISTA"));
    e->Rollback();
    EXPECT_EQ(One(*e, company), db::Value("8/FATURISTA"));

    double fixed = core::EncodeDateTime(2026, 3, 2, 8, 15, 0);
    {
        core::ScopedClock clock(fixed);
        EXPECT_EQ(One(*e, "SELECT SYSDATE FROM DUAL"), db::Value(fixed));
    }
    // The server's own clock again (the test's and the server's are one machine's).
    auto now = One(*e, "SELECT SYSDATE FROM DUAL");
    ASSERT_TRUE(now.IsFloat());
    EXPECT_LT(std::abs(now.Float() - core::SystemNow()), 1.0 / 24);
}

// Each session has its own rows of a session-private table, named with its schema or
// without, and the table's definition outlives the session that made it.
TEST(PgEngine, SessionPrivateTablesAreEachSessionsOwn) {
    NEED_CLUSTER();
    std::string name = NewDatabase();
    auto a = db::pg::OpenPgEngine(name);
    Exec(*a, "CREATE GLOBAL TEMPORARY TABLE KORVA.CLAUSULA_IN (CHAVE VARCHAR2(100)) ON COMMIT PRESERVE ROWS");
    EXPECT_EQ(a->PrivateTables(), std::vector<std::string>{"CLAUSULA_IN"});
    auto b = db::pg::OpenPgEngine(name);
    EXPECT_EQ(b->PrivateTables(), std::vector<std::string>{"CLAUSULA_IN"});
    Exec(*a, "INSERT INTO KORVA.CLAUSULA_IN VALUES ('A1')");
    Exec(*b, "INSERT INTO CLAUSULA_IN VALUES ('B1')");
    Exec(*b, "INSERT INTO KORVA.CLAUSULA_IN VALUES ('B2')");
    EXPECT_EQ(One(*a, "SELECT COUNT(*) FROM KORVA.CLAUSULA_IN"), db::Value(1));
    EXPECT_EQ(One(*b, "SELECT COUNT(*) FROM KORVA.CLAUSULA_IN"), db::Value(2));
    db::Binds none;
    auto r = a->Execute("SELECT CHAVE FROM KORVA.CLAUSULA_IN", none);
    EXPECT_EQ(r.rows->Columns()[0].table, "KORVA.CLAUSULA_IN");
}

// Engines of two libraries on one session (the host's and a module's) share its
// transaction and its values.
TEST(PgEngine, AnAdoptedSessionIsTheSameSession) {
    NEED_CLUSTER();
    std::string name = NewDatabase();
    auto host = db::pg::OpenPgEngine(name);
    Exec(*host, "CREATE TABLE KORVA.NOTA (NUMERO NUMBER(10))");
    auto module = db::pg::AdoptPgSession(static_cast<db::pg::PgSession*>(host->HandOver().session));
    host->Session().SetCompany(db::Value(3));
    EXPECT_EQ(module->Session().Company(), db::Value(3));
    host->StartTransaction();
    Exec(*module, "INSERT INTO KORVA.NOTA VALUES (1)");
    EXPECT_TRUE(module->InTransaction());
    host->Rollback();
    EXPECT_EQ(One(*module, "SELECT COUNT(*) FROM KORVA.NOTA"), db::Value(0));
    module.reset();
    EXPECT_EQ(One(*host, "SELECT COUNT(*) FROM KORVA.NOTA"), db::Value(0));
}

// A row another session changed and has not committed: the update waits for the commit
// and then works on the committed row.
TEST(PgEngine, ARowUpdateWaitsForTheOtherSessionsCommit) {
    NEED_CLUSTER();
    std::string name = NewDatabase();
    auto a = db::pg::OpenPgEngine(name);
    auto b = db::pg::OpenPgEngine(name);
    Exec(*a, "CREATE TABLE KORVA.SALDO (ID NUMBER(10), VALOR NUMBER(15,2))");
    Exec(*a, "INSERT INTO KORVA.SALDO VALUES (1, 10)");
    a->StartTransaction();
    Exec(*a, "UPDATE KORVA.SALDO SET VALOR = VALOR + 5 WHERE ID = 1");
    std::atomic<bool> done{false};
    std::string failure;
    std::thread other([&] {
        try {
            b->StartTransaction();
            Exec(*b, "UPDATE KORVA.SALDO SET VALOR = VALOR * 2 WHERE ID = 1");
            b->Commit();
        } catch (const std::exception& e) {
            failure = e.what();
        }
        done = true;
    });
    // Until the other session stands waiting for the row's lock.
    db::Binds none;
    for (;;) {
        auto waiting = One(*a,
                           "SELECT COUNT(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' AND datname = "
                           "current_database()");
        if (waiting == db::Value(1) || done) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(done) << "the update did not wait: " << failure;
    a->Commit();
    other.join();
    EXPECT_EQ(failure, "");
    EXPECT_EQ(One(*a, "SELECT VALOR FROM KORVA.SALDO WHERE ID = 1"), db::Value(30.0));
}

// LOCK TABLE held by another session: after the lock time-out, ORA-00054, and the
// waiting session's own transaction goes on.
TEST(PgEngine, ATableLockedElsewhereIsBusyAfterTheLockTimeOut) {
    NEED_CLUSTER();
    std::string name = NewDatabase();
    auto a = db::pg::OpenPgEngine(name);
    db::EngineOptions quick;
    quick.busyTimeoutMs = 100;
    auto b = db::pg::OpenPgEngine(name, quick);
    Exec(*a, "CREATE TABLE KORVA.ROMANEIO (ID NUMBER(10))");
    Exec(*b, "CREATE TABLE KORVA.OUTRA (ID NUMBER(10))");
    a->StartTransaction();
    Exec(*a, "LOCK TABLE KORVA.ROMANEIO IN EXCLUSIVE MODE");
    b->StartTransaction();
    Exec(*b, "INSERT INTO KORVA.OUTRA VALUES (1)");
    EXPECT_EQ(OraCode([&] { Exec(*b, "LOCK TABLE KORVA.ROMANEIO IN EXCLUSIVE MODE"); }), 54);
    EXPECT_EQ(OraCode([&] { Exec(*b, "INSERT INTO KORVA.ROMANEIO VALUES (1)"); }), 54);
    b->Commit();
    EXPECT_EQ(One(*b, "SELECT COUNT(*) FROM KORVA.OUTRA"), db::Value(1));
    a->Commit();
    Exec(*b, "LOCK TABLE KORVA.ROMANEIO IN EXCLUSIVE MODE");
}

// A stored-routine stand-in runs its statements through the engine, all or nothing.
TEST(PgEngine, AProcedureRunsThroughTheEngineAsOneUnit) {
    NEED_CLUSTER();
    auto e = db::pg::OpenPgEngine(NewDatabase());
    Exec(*e, "CREATE TABLE KORVA.NOTA (NUMERO NUMBER(10) NOT NULL, CONSTRAINT PK_NOTA PRIMARY KEY (NUMERO))");
    db::RoutineRegistry registry;
    registry.Register({"KORVA.PKG_TESTE.GRAVA",
                       db::RoutineKind::Procedure,
                       {{"NUMERO", db::FieldType::Integer, db::ParamDir::In, {}}},
                       {},
                       {},
                       [](db::RoutineCall& call) {
                           db::Binds b{{"N", db::FieldType::Integer, db::ParamDir::In, call.Arg(0)}};
                           call.engine.Execute("INSERT INTO KORVA.NOTA VALUES (:N + 100)", b);
                           call.engine.Execute("INSERT INTO KORVA.NOTA VALUES (:N)", b);
                       }});
    db::EngineOptions options;
    options.routines = &registry;
    auto p = db::pg::AdoptPgSession(static_cast<db::pg::PgSession*>(e->HandOver().session), options);
    Exec(*e, "INSERT INTO KORVA.NOTA VALUES (1)");
    db::Binds args{{"NUMERO", db::FieldType::Integer, db::ParamDir::In, db::Value(1)}};
    EXPECT_EQ(OraCode([&] { p->CallProcedure("korva.pkg_teste.grava", args); }), 1);
    EXPECT_EQ(One(*e, "SELECT COUNT(*) FROM KORVA.NOTA"), db::Value(1));
    args[0].value = db::Value(2);
    p->CallProcedure("KORVA.PKG_TESTE.GRAVA", args);
    EXPECT_EQ(One(*e, "SELECT COUNT(*) FROM KORVA.NOTA"), db::Value(3));
}

// A block that only hands work to routine stand-ins runs call by call; OUT arguments
// come back in their binds; a wrong call fails before any call ran.
TEST(PgEngine, ABlockOfRoutineCallsRunsThem) {
    NEED_CLUSTER();
    auto e = db::pg::OpenPgEngine(NewDatabase());
    Exec(*e, "CREATE TABLE KORVA.NOTA (NUMERO NUMBER(10))");
    db::RoutineRegistry registry;
    registry.Register({"KORVA.PKG_TESTE.GRAVA",
                       db::RoutineKind::Procedure,
                       {{"NUMERO", db::FieldType::Integer, db::ParamDir::In, {}},
                        {"DOBRO", db::FieldType::Integer, db::ParamDir::Out, {}},
                        {"ACRESCIMO", db::FieldType::Integer, db::ParamDir::In, db::Value(0)}},
                       {},
                       {},
                       [](db::RoutineCall& call) {
                           db::Binds b{{"N", db::FieldType::Integer, db::ParamDir::In, call.Arg(0)}};
                           call.engine.Execute("INSERT INTO KORVA.NOTA VALUES (:N)", b);
                           call.args[1] = db::Value(call.Arg(0).Integer() * 2 + call.Arg(2).Integer());
                       }});
    db::EngineOptions options;
    options.routines = &registry;
    auto p = db::pg::AdoptPgSession(static_cast<db::pg::PgSession*>(e->HandOver().session), options);
    db::Binds b{{"N", db::FieldType::Integer, db::ParamDir::In, db::Value(4)},
                {"D", db::FieldType::Integer, db::ParamDir::Out, db::Value()},
                {"X", db::FieldType::Integer, db::ParamDir::Out, db::Value()}};
    p->StartTransaction();
    p->Execute(
        "BEGIN korva.pkg_teste.grava(:N, :D); NULL; KORVA.PKG_TESTE.GRAVA(acrescimo => 1, numero => 7, dobro => :X); "
        "COMMIT; END;",
        b);
    EXPECT_EQ(b[1].value, db::Value(8));
    EXPECT_EQ(b[2].value, db::Value(15));
    EXPECT_TRUE(p->InTransaction());
    p->Rollback();
    EXPECT_EQ(One(*e, "SELECT COUNT(*) FROM KORVA.NOTA"), db::Value(2));
    for (const char* block : {"BEGIN KORVA.PKG_TESTE.NENHUMA(5); END;",
                              "BEGIN KORVA.PKG_TESTE.GRAVA(6, :D); KORVA.PKG_TESTE.GRAVA(:D); END;"}) {
        SCOPED_TRACE(block);
        EXPECT_EQ(OraCode([&] { p->Execute(block, b); }), 6550);
    }
    EXPECT_EQ(One(*e, "SELECT COUNT(*) FROM KORVA.NOTA"), db::Value(2));
}

// Any other block runs in the block executor, its statements on the server with the
// block's locals for parameters: a loop over a query's rows, dates kept dates, SELECT
// INTO, a handler; a failure undoes the whole block, and a COMMIT inside keeps what
// came before it.
TEST(PgEngine, ABlockWithLocalsLoopsAndHandlersRunsOnTheServer) {
    NEED_CLUSTER();
    db::RoutineRegistry registry;
    registry.Register({"KORVA.PKG_TESTE.DOBRO",
                       db::RoutineKind::Function,
                       {{"N", db::FieldType::Integer, db::ParamDir::In, {}}},
                       db::FieldType::Integer,
                       {},
                       [](db::RoutineCall& c) { c.result = db::Value(c.Arg(0).Integer() * 2); }});
    db::EngineOptions options;
    options.routines = &registry;
    auto e = db::pg::OpenPgEngine(NewDatabase(), options);
    Exec(*e, "CREATE TABLE KORVA.ROMANEIO (NUMERO NUMBER(10), DATA DATE, FATURADO VARCHAR2(1))");
    Exec(*e, "CREATE TABLE KORVA.NOTA (NUMERO NUMBER(10), ROMANEIO NUMBER(10), EMISSAO DATE)");
    Exec(*e,
         "INSERT INTO KORVA.ROMANEIO SELECT 1, TO_DATE('10/03/2024','DD/MM/YYYY'), 'N' FROM DUAL UNION ALL "
         "SELECT 2, TO_DATE('11/03/2024','DD/MM/YYYY'), 'N' FROM DUAL UNION ALL "
         "SELECT 3, TO_DATE('12/03/2024','DD/MM/YYYY'), 'S' FROM DUAL");
    db::Binds b{{"INICIO", db::FieldType::Integer, db::ParamDir::In, db::Value(std::int64_t{100})},
                {"TOTAL", db::FieldType::Integer, db::ParamDir::Out, db::Value()}};
    e->Execute(
        "DECLARE\n"
        "  V_NUMERO NUMBER := :INICIO;\n"
        "  V_DATA DATE;\n"
        "BEGIN\n"
        "  FOR REG IN (SELECT NUMERO, DATA FROM KORVA.ROMANEIO WHERE FATURADO = 'N' ORDER BY NUMERO) LOOP\n"
        "    V_NUMERO := V_NUMERO + 1;\n"
        "    INSERT INTO KORVA.NOTA (NUMERO, ROMANEIO, EMISSAO) VALUES (V_NUMERO, REG.NUMERO, REG.DATA + 1);\n"
        "    UPDATE KORVA.ROMANEIO SET FATURADO = 'S' WHERE NUMERO = REG.NUMERO;\n"
        "  END LOOP;\n"
        "  SELECT MAX(EMISSAO) INTO V_DATA FROM KORVA.NOTA;\n"
        "  IF V_DATA > TO_DATE('11/03/2024','DD/MM/YYYY') THEN\n"
        "    UPDATE KORVA.NOTA SET EMISSAO = V_DATA WHERE ROMANEIO = 1;\n"
        "  END IF;\n"
        "  BEGIN\n"
        "    SELECT NUMERO INTO V_NUMERO FROM KORVA.NOTA WHERE ROMANEIO = 9;\n"
        "  EXCEPTION WHEN NO_DATA_FOUND THEN V_NUMERO := KORVA.PKG_TESTE.DOBRO(V_NUMERO);\n"
        "  END;\n"
        "  :TOTAL := V_NUMERO;\n"
        "END;",
        b);
    EXPECT_EQ(b[1].value, db::Value(std::int64_t{204}));
    EXPECT_EQ(One(*e, "SELECT COUNT(*) FROM KORVA.NOTA WHERE EMISSAO = TO_DATE('12/03/2024','DD/MM/YYYY')"),
              db::Value(std::int64_t{2}));
    EXPECT_EQ(One(*e, "SELECT COUNT(*) FROM KORVA.ROMANEIO WHERE FATURADO = 'N'"), db::Value(std::int64_t{0}));
    // A failure undoes the whole block; what a COMMIT inside it made durable stays.
    for (bool commit : {false, true}) {
        SCOPED_TRACE(commit);
        std::string block = std::string("BEGIN INSERT INTO KORVA.NOTA (NUMERO) VALUES (500); ") +
                            (commit ? "COMMIT; " : "") +
                            "INSERT INTO KORVA.NOTA (NUMERO) VALUES (501); "
                            "INSERT INTO KORVA.NOTA (NUMERO) VALUES ('x'); END;";
        db::Binds none;
        EXPECT_NE(OraCode([&] { e->Execute(block, none); }), 0);
        EXPECT_EQ(One(*e, "SELECT COUNT(*) FROM KORVA.NOTA WHERE NUMERO >= 500"),
                  db::Value(std::int64_t{commit ? 1 : 0}));
    }
}

// The engine's cancel is asked between a block's statements, as on the embedded engine:
// a loop of PL/SQL alone, which sends the server nothing, ends as a cancelled call, undone.
TEST(PgEngine, ACancelledBlockStopsBetweenItsStatementsAndIsUndone) {
    NEED_CLUSTER();
    int asked = 0;
    db::EngineOptions o;
    o.cancelled = [&] { return ++asked > 1000; };
    auto e = db::pg::OpenPgEngine(NewDatabase(), o);
    Exec(*e, "CREATE TABLE KORVA.T (ID NUMBER(10))");
    db::Binds none;
    EXPECT_EQ(OraCode([&] {
                  e->Execute("BEGIN INSERT INTO KORVA.T VALUES (1); FOR I IN 1 .. 2053599449 LOOP NULL; END LOOP; END;",
                             none);
              }),
              1013);
    EXPECT_EQ(One(*e, "SELECT COUNT(*) FROM KORVA.T"), db::Value(std::int64_t{0}));
}

// The order validation's shape: VARCHAR2 locals tested for NULL, empty or not, and a
// number and a date kept in text columns as the session's text, read back as Oracle reads them.
TEST(PgEngine, ABlocksTextLocalsAndTextColumnsAnswerAsOracle) {
    NEED_CLUSTER();
    auto e = db::pg::OpenPgEngine(NewDatabase());
    Exec(*e, "CREATE TABLE KORVA.PEDIDO_OBS (PEDIDO NUMBER(10), TEXTO VARCHAR2(40), QUANDO VARCHAR2(20))");
    db::Binds b{{"OBS", db::FieldType::String, db::ParamDir::In, db::Value("")},
                {"QTDE", db::FieldType::Float, db::ParamDir::In, db::Value(1234.5)},
                {"MSG", db::FieldType::String, db::ParamDir::Out, db::Value()}};
    const char* block =
        "DECLARE\n"
        "  V_OBS VARCHAR2(40) := :OBS;\n"
        "  V_VAZIO VARCHAR2(10);\n"
        "  V_MSG VARCHAR2(100);\n"
        "BEGIN\n"
        "  IF V_VAZIO IS NULL THEN V_MSG := 'vazio'; END IF;\n"
        "  IF V_OBS IS NOT NULL THEN V_MSG := V_MSG || ' com obs'; ELSE V_MSG := V_MSG || ' sem obs'; END IF;\n"
        "  INSERT INTO KORVA.PEDIDO_OBS (PEDIDO, TEXTO, QUANDO) VALUES (1, :QTDE, TO_DATE('05/03/2024', 'DD/MM/YYYY'));\n"
        "  :MSG := V_MSG;\n"
        "END;";
    e->Execute(block, b);
    EXPECT_EQ(b[2].value, db::Value("vazio sem obs"));
    b[0].value = db::Value("frágil");
    e->Execute(block, b);
    EXPECT_EQ(b[2].value, db::Value("vazio com obs"));
    EXPECT_EQ(One(*e, "SELECT MAX(TEXTO) || '|' || MAX(QUANDO) FROM KORVA.PEDIDO_OBS"), db::Value("1234,5|05/03/2024"));
    EXPECT_EQ(One(*e, "SELECT SUM(TO_NUMBER(TEXTO)) FROM KORVA.PEDIDO_OBS"), db::Value(2469.0));
    EXPECT_EQ(One(*e, "SELECT TO_CHAR(MIN(TO_DATE(QUANDO)) + 1, 'DD/MM/YYYY') FROM KORVA.PEDIDO_OBS"),
              db::Value("06/03/2024"));
}

// A routine written as one query is a function of the server, made before the table it
// reads exists and made again when the routine changes.
TEST(PgEngine, ARoutineWrittenAsAQueryRunsOnTheServer) {
    NEED_CLUSTER();
    db::RoutineRegistry registry;
    db::Routine conta{"KORVA.CONTA_NOTAS",
                      db::RoutineKind::Function,
                      {{"P_MINIMO", db::FieldType::Integer, db::ParamDir::In, {}}},
                      db::FieldType::Integer,
                      {},
                      {}};
    conta.query = "SELECT COUNT(*) FROM KORVA.NOTA WHERE NUMERO > :P_MINIMO";
    registry.Register(conta);
    db::EngineOptions options;
    options.routines = &registry;
    std::string name = NewDatabase();
    auto e = db::pg::OpenPgEngine(name, options);
    Exec(*e, "CREATE TABLE KORVA.NOTA (NUMERO NUMBER(10))");
    Exec(*e, "INSERT INTO KORVA.NOTA SELECT 1 FROM DUAL UNION ALL SELECT 2 FROM DUAL UNION ALL SELECT 3 FROM DUAL");
    EXPECT_EQ(One(*e, "SELECT KORVA.CONTA_NOTAS(1) FROM DUAL"), db::Value(2));
    conta.query = "SELECT COUNT(*) FROM KORVA.NOTA WHERE NUMERO >= :P_MINIMO";
    registry.Register(conta);
    EXPECT_EQ(One(*e, "SELECT KORVA.CONTA_NOTAS(1) FROM DUAL"), db::Value(3));
    // Another session finds them made.
    auto other = db::pg::OpenPgEngine(name, options);
    EXPECT_EQ(One(*other, "SELECT KORVA.CONTA_NOTAS(3) FROM DUAL"), db::Value(1));
}

// A routine with only a C++ body, called in a statement with constant arguments (binds,
// literals, none), is worked out before the statement and its value sent with it: the
// session's company, a number, a text; the body's writes are one unit with the statement.
TEST(PgEngine, ARoutineInCppCalledWithConstantsRunsBeforeTheStatement) {
    NEED_CLUSTER();
    db::RoutineRegistry registry;
    registry.Register({"KORVA.PKG_KORVA.GET_EMPRESA",
                       db::RoutineKind::Function,
                       {},
                       db::FieldType::Integer,
                       {},
                       [](db::RoutineCall& c) { c.result = c.session.Company(); }});
    registry.Register({"KORVA.PKG_TESTE.SOMA",
                       db::RoutineKind::Function,
                       {{"A", db::FieldType::Float, db::ParamDir::In, {}},
                        {"B", db::FieldType::Float, db::ParamDir::In, db::Value(std::int64_t{10})}},
                       db::FieldType::Float,
                       {},
                       [](db::RoutineCall& c) {
                           auto number = [](const db::Value& v) {
                               return v.IsInteger() ? static_cast<double>(v.Integer()) : v.Float();
                           };
                           if (c.Arg(0).IsNull()) return;
                           c.result = db::Value(number(c.Arg(0)) + number(c.Arg(1)));
                       }});
    registry.Register({"KORVA.PKG_TESTE.PROXIMO",
                       db::RoutineKind::Function,
                       {{"SERIE", db::FieldType::String, db::ParamDir::In, {}}},
                       db::FieldType::Integer,
                       {},
                       [](db::RoutineCall& c) {
                           db::Binds b{{"S", db::FieldType::String, db::ParamDir::In, c.Arg(0)}};
                           c.engine.Execute("UPDATE KORVA.SERIE SET ULTIMO = ULTIMO + 1 WHERE SERIE = :S", b);
                           auto r = c.engine.Execute("SELECT ULTIMO FROM KORVA.SERIE WHERE SERIE = :S", b);
                           if (r.rows && r.rows->Next()) c.result = r.rows->Get(0);
                       }});
    db::EngineOptions options;
    options.routines = &registry;
    auto e = db::pg::OpenPgEngine(NewDatabase(), options);
    Exec(*e, "CREATE TABLE KORVA.SERIE (SERIE VARCHAR2(3), ULTIMO NUMBER(10))");
    Exec(*e, "INSERT INTO KORVA.SERIE VALUES ('NS', 41)");
    Exec(*e, "CREATE TABLE KORVA.EMPRESA (CODIGO_EMPRESA NUMBER(4), NOME VARCHAR2(20))");
    Exec(*e, "INSERT INTO KORVA.EMPRESA SELECT 1, 'Um' FROM DUAL UNION ALL SELECT 2, 'Dois' FROM DUAL");
    e->Session().SetCompany(db::Value(std::int64_t{2}));
    db::Binds x{{"X", db::FieldType::Float, db::ParamDir::In, db::Value(1.25)},
                {"VAZIO", db::FieldType::Float, db::ParamDir::In, db::Value()}};
    struct Case {
        const char* sql;
        db::Value want;
    } cases[] = {
        {"SELECT NOME FROM KORVA.EMPRESA WHERE CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA", db::Value("Dois")},
        {"SELECT korva.pkg_korva.get_empresa() FROM DUAL", db::Value(std::int64_t{2})},
        {"SELECT KORVA.PKG_TESTE.SOMA(:X, -2.5) FROM DUAL", db::Value(-1.25)},
        {"SELECT KORVA.PKG_TESTE.SOMA(:X) + KORVA.PKG_TESTE.SOMA(1, 1) FROM DUAL", db::Value(13.25)},
        {"SELECT NVL(KORVA.PKG_TESTE.SOMA(:VAZIO), -1) FROM DUAL", db::Value(std::int64_t{-1})},
        {"SELECT COUNT(*) FROM KORVA.EMPRESA WHERE KORVA.PKG_TESTE.SOMA(NULL) IS NULL", db::Value(std::int64_t{2})},
        {"SELECT KORVA.PKG_TESTE.PROXIMO('NS') FROM DUAL", db::Value(std::int64_t{42})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(One(*e, c.sql, x), c.want);
    }
    // A column for an argument needs the routine on the server, which has none.
    EXPECT_NE(OraCode([&] { One(*e, "SELECT KORVA.PKG_TESTE.SOMA(CODIGO_EMPRESA) FROM KORVA.EMPRESA"); }), 0);
    // The body's write goes with the statement's transaction.
    e->StartTransaction();
    EXPECT_EQ(One(*e, "SELECT KORVA.PKG_TESTE.PROXIMO('NS') FROM DUAL"), db::Value(std::int64_t{43}));
    e->Rollback();
    EXPECT_EQ(One(*e, "SELECT ULTIMO FROM KORVA.SERIE"), db::Value(std::int64_t{42}));
}

// A copy holds what was committed, goes its own way, and replaces what its name held;
// the session copied from carries on.
TEST(PgEngine, ACopyHoldsTheCommittedRowsAndGoesItsOwnWay) {
    NEED_CLUSTER();
    std::string name = NewDatabase();
    auto source = db::pg::OpenPgEngine(name);
    Exec(*source, "CREATE TABLE KORVA.NOTA (NUMERO NUMBER(10))");
    Exec(*source, "INSERT INTO KORVA.NOTA VALUES (1)");
    Exec(*source, "CREATE GLOBAL TEMPORARY TABLE KORVA.CHAVES (CHAVE NUMBER(10)) ON COMMIT PRESERVE ROWS");
    std::string copyName = name.substr(0, name.find("dbname=")) + "dbname=copia user=korva";
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto copy = source->CopyDatabase(copyName);
        EXPECT_EQ(One(*copy, "SELECT COUNT(*) FROM KORVA.NOTA"), db::Value(1));
        Exec(*copy, "INSERT INTO KORVA.NOTA VALUES (2)");
        Exec(*copy, "INSERT INTO KORVA.CHAVES VALUES (5)");
        EXPECT_EQ(One(*copy, "SELECT COUNT(*) FROM KORVA.CHAVES"), db::Value(1));
        EXPECT_EQ(One(*source, "SELECT COUNT(*) FROM KORVA.NOTA"), db::Value(1));
        EXPECT_EQ(One(*source, "SELECT COUNT(*) FROM KORVA.CHAVES"), db::Value(0));
    }
    source->StartTransaction();
    EXPECT_EQ(OraCode([&] { source->CopyDatabase(copyName); }), 3001);
    source->Rollback();
}

// The routines' function texts a new session writes for its database are kept for the
// next session on the default registry, and taken there only where each table they read
// has the same columns: a text column where the first database had a number is written
// for again, and the function answers as that database's column is.
TEST(PgEngine, RoutineTextsWrittenForOneDatabaseServeAnotherOnlyWithItsColumns) {
    NEED_CLUSTER();
    db::Routine maior{"KORVA.MAIOR_VALOR_LIDO", db::RoutineKind::Function, {}, db::FieldType::String, {}, {}};
    maior.query = "SELECT NVL(MAX(VALOR), 0) || '!' FROM KORVA.VALOR_LIDO";
    db::RoutineRegistry::Default().Register(maior);
    // The table comes first, by a session that knows no routines, so the texts read it.
    db::RoutineRegistry none;
    db::EngineOptions bare;
    bare.routines = &none;
    auto database = [&](const std::string& column, const std::string& value) {
        std::string name = NewDatabase();
        auto e = db::pg::OpenPgEngine(name, bare);
        Exec(*e, "CREATE TABLE KORVA.VALOR_LIDO (VALOR " + column + ")");
        if (!value.empty()) Exec(*e, "INSERT INTO KORVA.VALOR_LIDO VALUES (" + value + ")");
        return name;
    };
    struct Case {
        std::string column, value, answer;
    } cases[] = {
        {"NUMBER(10)", "7", "7!"},
        {"NUMBER(10)", "", "0!"},  // the same columns: the texts kept
        {"VARCHAR2(10)", "'abc'", "abc!"},
        {"NUMBER(10)", "8", "8!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column + " " + c.value);
        auto e = db::pg::OpenPgEngine(database(c.column, c.value));
        EXPECT_EQ(One(*e, "SELECT KORVA.MAIOR_VALOR_LIDO() FROM DUAL"), db::Value(c.answer));
    }
}

// The statements' translations a session makes with the default registry are kept for the
// process's other sessions, and taken there only where each table a text reads has the
// same columns in that session's database; a session on its own registry translates for
// itself, which shows what the text is for that database.
TEST(PgEngine, TranslationsMadeForOneDatabaseServeAnotherOnlyWithItsColumns) {
    NEED_CLUSTER();
    db::RoutineRegistry none;
    db::EngineOptions bare;
    bare.routines = &none;
    // A database of one table KORVA.PT<n> with these columns.
    auto database = [&](int n, const std::string& columns) {
        std::string name = NewDatabase();
        Exec(*db::pg::OpenPgEngine(name, bare), "CREATE TABLE KORVA.PT" + std::to_string(n) + " (" + columns + ")");
        return name;
    };
    const struct {
        int table;
        std::string first, second;  // the columns of the first database's table, and the second's
        std::string sql;
        bool sameColumns;
    } cases[] = {
        {1, "ID NUMBER(10), C VARCHAR2(10)", "ID NUMBER(10), C NUMBER(10)", "INSERT INTO KORVA.PT1 (ID, C) VALUES (:ID, :C)",
         false},
        {2, "A NUMBER(10), B VARCHAR2(10)", "B VARCHAR2(10), A NUMBER(10)", "INSERT INTO KORVA.PT2 VALUES (:P1, :P2)", false},
        {3, "ID NUMBER(10), C VARCHAR2(10)", "ID NUMBER(10), C VARCHAR2(10)", "INSERT INTO KORVA.PT3 (ID, C) VALUES (:ID, :C)",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first + " / " + c.second);
        const std::string first = database(c.table, c.first), second = database(c.table, c.second);
        const std::string kept = db::pg::OpenPgEngine(first)->Translate(c.sql);
        const std::string own = db::pg::OpenPgEngine(second, bare)->Translate(c.sql);
        EXPECT_EQ(kept == own, c.sameColumns) << kept << "\n" << own;
        EXPECT_EQ(db::pg::OpenPgEngine(second)->Translate(c.sql), own);
        EXPECT_EQ(db::pg::OpenPgEngine(first)->Translate(c.sql), kept);
    }
}

// A default routine registered again with another result type is translated again.
TEST(PgEngine, TranslationsOfARoutineRegisteredAgainAreMadeAgain) {
    NEED_CLUSTER();
    const std::string sql = "SELECT KORVA.PT_VALOR() FROM DUAL";
    auto routine = [](db::FieldType result) {
        db::Routine r{"KORVA.PT_VALOR", db::RoutineKind::Function, {}, result, {}, {}};
        r.body = [result](db::RoutineCall& c) { c.result = result == db::FieldType::String ? db::Value("1") : db::Value(1); };
        return r;
    };
    const std::string name = NewDatabase();
    db::RoutineRegistry::Default().Register(routine(db::FieldType::String));
    const std::string kept = db::pg::OpenPgEngine(name)->Translate(sql);
    db::RoutineRegistry::Default().Register(routine(db::FieldType::Integer));
    db::RoutineRegistry own;
    own.Register(routine(db::FieldType::Integer));
    db::EngineOptions options;
    options.routines = &own;
    const std::string fresh = db::pg::OpenPgEngine(name, options)->Translate(sql);
    EXPECT_NE(kept, fresh);
    EXPECT_EQ(db::pg::OpenPgEngine(name)->Translate(sql), fresh);
}

}  // namespace
