/*
 * Checks how a db::Database and the connection returned by its OpenSecondConnection share one
 * SQLite file. The fixture makes a new file for each of its tests, creates the tables through the
 * first connection and only then takes the second. The tests write through either connection, end
 * transactions in different orders, and mostly judge the result through a third connection that
 * sees nothing but committed rows. The rule under test is that the second's rows follow the
 * second's own outcome, even while the first holds a transaction on the same file.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace {

// Two connections need a file: SQLite gives each in-memory database to one handle.
class SecondConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int n = 0;
        // The process id keeps parallel runs apart and the counter keeps tests within one process
        // apart: the second fixture of process 4711 gets korva_second_4711_2.db.
        path_ = (std::filesystem::temp_directory_path() /
                 ("korva_second_" + std::to_string(getpid()) + "_" + std::to_string(++n) + ".db"))
                    .string();
        db_.SetName("Database1");
        db_.Params().Add("DATABASE NAME=" + path_);
        db_.Open();
        Run(db_, "CREATE TABLE KORVA.LOG_WEBHOOK (ID NUMBER(10), TEXTO VARCHAR2(100))");
        Run(db_, "CREATE TABLE KORVA_VEN.PEDIDO (PEDIDO NUMBER(10) PRIMARY KEY, SITUACAO VARCHAR2(1))");
        // PRESERVE ROWS keeps the rows past a commit, so SessionPrivateTablesStayPrivate can still
        // count them after a statement that ran outside a transaction.
        Run(db_, "CREATE GLOBAL TEMPORARY TABLE KORVA.CHAVES (CHAVE NUMBER(10)) ON COMMIT PRESERVE ROWS");
        second_ = db_.OpenSecondConnection();
    }
    void TearDown() override {
        // The second goes before the first is closed and before the files are removed. After the
        // test that closes db_ itself, Close runs here a second time.
        second_.reset();
        db_.Close();
        // SQLite may leave its write-ahead log and shared-memory files beside the database. remove
        // only returns false for a file that does not exist, so absent ones do no harm.
        for (const char* ext : {"", "-wal", "-shm"}) std::filesystem::remove(path_ + ext);
    }
    static void Run(db::Database& d, const std::string& sql) {
        db::Binds none;
        d.Execute(sql, none);
    }
    static std::int64_t Count(db::Database& d, const std::string& sql) {
        db::Binds none;
        auto r = d.Execute(sql, none);
        // COUNT(*) gives exactly one row, so a single Next is enough to stand on it.
        r.rows->Next();
        return r.rows->Get(0).Integer();
    }
    // What a third connection, opened after the fact, finds committed in the file.
    std::int64_t Committed(const std::string& sql) {
        db::Database other;
        other.Params().Add("DATABASE NAME=" + path_);
        other.Open();
        return Count(other, sql);
    }
    // Both tables emptied, then the first connection's transaction open with order 1 in it.
    void StartWithOneOrder() {
        // The deletes run before StartTransaction and so stay whatever the case does later.
        // Without them the second case of a loop would also count the rows left by the first, for
        // example 4 log rows instead of 2.
        Run(db_, "DELETE FROM KORVA.LOG_WEBHOOK");
        Run(db_, "DELETE FROM KORVA_VEN.PEDIDO");
        db_.StartTransaction();
        Run(db_, "INSERT INTO KORVA_VEN.PEDIDO VALUES (1, 'A')");
    }
    void Log(db::Database& d, int id) {
        db::Query q(&d);
        q.SQL().Add("INSERT INTO KORVA.LOG_WEBHOOK (ID, TEXTO) VALUES (:ID, :TEXTO)");
        q.ParamByName("ID")->SetAsInteger(id);
        q.ParamByName("TEXTO")->SetAsString("retorno " + std::to_string(id));
        q.ExecSQL();
    }

    std::string path_;
    db::Database db_;
    std::unique_ptr<db::Database> second_;
};

// The second connection writes rows 10 and 11 while order 1 is still uncommitted on the first.
// Both rows must be in the file after either outcome, while the order stays only with a commit.
TEST_F(SecondConnectionTest, LogRowsSurviveTheFirstConnectionsRollback) {
    struct Case {
        const char* what;
        bool commit;
        std::int64_t pedidos;
    } cases[] = {{"rollback", false, 0}, {"commit", true, 1}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartWithOneOrder();
        Log(*second_, 10);  // would wait for the file's lock on a connection of its own
        // Writing during the first's transaction must not make the second look as if it had one
        // open itself.
        EXPECT_FALSE(second_->InTransaction());
        EXPECT_EQ(Count(*second_, "SELECT COUNT(*) FROM KORVA.LOG_WEBHOOK"), 1);
        Log(*second_, 11);
        if (c.commit) db_.Commit();
        else db_.Rollback();
        EXPECT_EQ(Committed("SELECT COUNT(*) FROM KORVA.LOG_WEBHOOK WHERE ID IN (10, 11)"), 2);
        EXPECT_EQ(Committed("SELECT COUNT(*) FROM KORVA.LOG_WEBHOOK"), 2);  // never twice
        EXPECT_EQ(Committed("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO"), c.pedidos);
    }
}

TEST_F(SecondConnectionTest, WithoutAnOpenTransactionEachRunsOnItsOwn) {
    // Both sides are traced to show which connection a statement is booked under, whichever handle
    // ran it.
    second_->SetTracing(true);
    db_.SetTracing(true);
    Log(*second_, 1);
    EXPECT_EQ(Committed("SELECT COUNT(*) FROM KORVA.LOG_WEBHOOK"), 1);
    db_.StartTransaction();
    // This insert runs inside the first's transaction, so the rollback below undoes it and it has
    // to be written again.
    Log(*second_, 2);
    db_.Rollback();
    // The statement run on the first connection's handle is traced as the second's.
    ASSERT_EQ(second_->Trace().size(), 3u);  // two inserts and the one written again
    EXPECT_TRUE(db_.Trace().empty());
    // Index 1 is the insert of row 2 as first run; the size assertion above guarantees that the
    // entry exists.
    EXPECT_EQ(second_->Trace()[1].rows, 1);
    EXPECT_EQ(Committed("SELECT COUNT(*) FROM KORVA.LOG_WEBHOOK"), 2);
}

// Runs the four combinations of outcomes. The second's decides the log row and the first's decides
// both orders: when the second commits and the first rolls back, 1 log row and 0 orders remain.
TEST_F(SecondConnectionTest, OwnTransactionInsideTheFirstOnes) {
    struct Case {
        const char* what;
        bool secondCommits;
        bool firstCommits;
        std::int64_t logs;     // rows of the second connection left
        std::int64_t pedidos;  // rows of the first connection left
    } cases[] = {
        {"second rolls back, first commits", false, true, 0, 2},
        {"second rolls back, first rolls back", false, false, 0, 0},
        {"second commits, first rolls back", true, false, 1, 0},
        {"second commits, first commits", true, true, 1, 2},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartWithOneOrder();
        second_->StartTransaction();
        EXPECT_TRUE(second_->InTransaction());
        Log(*second_, 5);
        Run(db_, "INSERT INTO KORVA_VEN.PEDIDO VALUES (2, 'A')");  // between the second's start and end
        if (c.secondCommits) second_->Commit();
        else second_->Rollback();
        EXPECT_FALSE(second_->InTransaction());
        // Order 2 was written while the second's transaction was open, yet it belongs to the
        // first, so the second's rollback must not take it away.
        EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM KORVA_VEN.PEDIDO"), 2);
        if (c.firstCommits) db_.Commit();
        else db_.Rollback();
        EXPECT_EQ(Committed("SELECT COUNT(*) FROM KORVA.LOG_WEBHOOK"), c.logs);
        EXPECT_EQ(Committed("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO"), c.pedidos);
    }
}

// Here the second holds the transaction, and the first's autocommitted order 7 must outlive the
// second's rollback.
TEST_F(SecondConnectionTest, SecondHoldingTheTransactionWorksTheOtherWayRound) {
    second_->StartTransaction();
    Log(*second_, 1);
    Run(db_, "INSERT INTO KORVA_VEN.PEDIDO VALUES (7, 'F')");  // autocommit on the first
    second_->Rollback();
    EXPECT_EQ(Committed("SELECT COUNT(*) FROM KORVA.LOG_WEBHOOK"), 0);
    EXPECT_EQ(Committed("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE PEDIDO = 7"), 1);
}

TEST_F(SecondConnectionTest, CommitInsideABlockOfTheFirstMakesTheJournalDurable) {
    db_.StartTransaction();
    Log(*second_, 1);
    // The COMMIT inside the block makes order 1 and the log row permanent, but the first stays in
    // a transaction. Order 2 therefore falls in the part that Rollback undoes.
    Run(db_, "BEGIN INSERT INTO KORVA_VEN.PEDIDO VALUES (1, 'A'); COMMIT; END;");
    Run(db_, "INSERT INTO KORVA_VEN.PEDIDO VALUES (2, 'A')");
    EXPECT_TRUE(db_.InTransaction());
    db_.Rollback();
    EXPECT_EQ(Committed("SELECT COUNT(*) FROM KORVA.LOG_WEBHOOK"), 1);  // not written a second time
    EXPECT_EQ(Committed("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO"), 1);   // only what followed the COMMIT went
}

TEST_F(SecondConnectionTest, BlockThatCommitsIsRefusedWhileTheFirstHoldsItsTransaction) {
    db_.StartTransaction();
    Run(db_, "INSERT INTO KORVA_VEN.PEDIDO VALUES (1, 'A')");
    EXPECT_THROW(Run(*second_, "BEGIN INSERT INTO KORVA.LOG_WEBHOOK (ID) VALUES (1); COMMIT; END;"),
                 db::EDatabaseError);
    db_.Rollback();
    EXPECT_EQ(Committed("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO"), 0);  // nobody committed the first's row
    // The same block passes once the first's transaction is over, so the refusal depends on that
    // transaction and not on the block.
    Run(*second_, "BEGIN INSERT INTO KORVA.LOG_WEBHOOK (ID) VALUES (1); COMMIT; END;");
    EXPECT_EQ(Committed("SELECT COUNT(*) FROM KORVA.LOG_WEBHOOK"), 1);
}

TEST_F(SecondConnectionTest, SessionPrivateTablesStayPrivate) {
    Run(db_, "INSERT INTO KORVA.CHAVES VALUES (1)");
    Run(*second_, "INSERT INTO KORVA.CHAVES VALUES (2)");
    Run(*second_, "INSERT INTO KORVA.CHAVES VALUES (3)");
    db_.StartTransaction();  // the second's statements on them still use its own table
    Run(db_, "INSERT INTO KORVA.CHAVES VALUES (4)");
    // The second counts its rows 2 and 3, the first its rows 1 and 4. The rollback then takes only
    // row 4, leaving 1 for the first and still 2 for the second.
    EXPECT_EQ(Count(*second_, "SELECT COUNT(*) FROM KORVA.CHAVES"), 2);
    EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM KORVA.CHAVES"), 2);
    db_.Rollback();
    EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM KORVA.CHAVES"), 1);
    EXPECT_EQ(Count(*second_, "SELECT COUNT(*) FROM KORVA.CHAVES"), 2);
}

TEST_F(SecondConnectionTest, ClosingTheFirstWithATransactionOpenKeepsTheSecondsRows) {
    db_.StartTransaction();
    Run(db_, "INSERT INTO KORVA_VEN.PEDIDO VALUES (1, 'A')");
    Log(*second_, 1);
    db_.Close();
    EXPECT_EQ(Committed("SELECT COUNT(*) FROM KORVA.LOG_WEBHOOK"), 1);
    EXPECT_EQ(Committed("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO"), 0);
    // The second connection must stay usable after the first has closed.
    Log(*second_, 2);
    EXPECT_EQ(Committed("SELECT COUNT(*) FROM KORVA.LOG_WEBHOOK"), 2);
}

TEST(SecondConnection, InMemoryDatabaseHasNone) {
    db::Database d;
    d.Params().Add("DATABASE NAME=:memory:");
    d.Open();
    EXPECT_THROW(d.OpenSecondConnection(), db::EDatabaseError);
}

}  // namespace
