/*
 * Checks db::Transaction as a scope guard on an in-memory SQLite database: work stays only if
 * Commit ran before the scope ended, and a guard opened inside another joins it. Each test starts
 * with an empty table. Rows counts through the same connection that writes, so it also sees rows
 * not yet committed.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/sql/SqliteEngine.h"

namespace {

class TransactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        db_.AttachEngine(db::OpenSqliteEngine(":memory:"));
        Run("CREATE TABLE KORVA.T (ID NUMBER(10))");
    }
    void Run(const std::string& sql) {
        db::Binds none;
        db_.Execute(sql, none);
    }
    std::int64_t Rows() {
        db::Binds none;
        auto r = db_.Execute("SELECT COUNT(*) FROM KORVA.T", none);
        r.rows->Next();
        return r.rows->Get(0).Integer();
    }
    db::Database db_;
};

// Each way out of a transaction's scope, with what must remain in the table.
TEST_F(TransactionTest, RollsBackOnEveryPathButCommit) {
    {
        db::Transaction t(db_);
        Run("INSERT INTO KORVA.T VALUES (1)");
        t.Commit();
    }
    EXPECT_EQ(Rows(), 1);
    {
        db::Transaction t(db_);
        Run("INSERT INTO KORVA.T VALUES (2)");
    }
    EXPECT_EQ(Rows(), 1) << "left without commit";
    EXPECT_THROW(
        {
            db::Transaction t(db_);
            Run("INSERT INTO KORVA.T VALUES (3)");
            throw std::runtime_error("falhou");
        },
        std::runtime_error);
    EXPECT_EQ(Rows(), 1) << "left by an exception";
    EXPECT_FALSE(db_.InTransaction());
}

// A write step called inside a larger run neither commits nor rolls back the run's work.
TEST_F(TransactionTest, NestedJoinsTheOuter) {
    {
        db::Transaction outer(db_);
        Run("INSERT INTO KORVA.T VALUES (1)");
        {
            db::Transaction inner(db_);
            EXPECT_TRUE(inner.Joined());
            Run("INSERT INTO KORVA.T VALUES (2)");
            inner.Commit();
        }
        EXPECT_TRUE(db_.InTransaction());
        try {
            db::Transaction inner(db_);
            throw std::runtime_error("falhou");
        } catch (const std::runtime_error&) {
        }
        EXPECT_TRUE(db_.InTransaction()) << "a joined step that failed leaves the decision to the outer";
        // Both rows are still there: the exception that left the second inner scope undid nothing.
        EXPECT_EQ(Rows(), 2);
    }
    // The outer scope ended without Commit, so row 2 went as well, although its inner guard had
    // called Commit. Only the outermost guard decides.
    EXPECT_EQ(Rows(), 0);
}

}  // namespace
