// Datasets on a PostgreSQL database (a throwaway cluster): a second connection is a
// session of its own, as an Oracle session is.
#include <gtest/gtest.h>

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/pg/tests/PgCluster.h"

namespace {

std::int64_t Count(db::Database& d, const std::string& sql) {
    db::Binds none;
    auto r = d.Execute(sql, none);
    r.rows->Next();
    return r.rows->Get(0).Integer();
}

void Exec(db::Database& d, const std::string& sql) {
    db::Binds none;
    d.Execute(sql, none);
}

// What a web-hook's log writes on the second connection is its own: it neither sees the
// first connection's open transaction nor goes with its rollback.
TEST(PgDatabase, ASecondConnectionIsASessionOfItsOwn) {
    pgtest::Cluster cluster(KORVA_PG_SCRIPT);
    if (!cluster.Skip().empty()) GTEST_SKIP() << cluster.Skip();
    ASSERT_TRUE(cluster.Failure().empty()) << cluster.Failure();
    db::Database first;
    first.Params().Add("DATABASE NAME=" + cluster.Name());
    first.Open();
    Exec(first, "CREATE TABLE KORVA.LOG_WEBHOOK (ID NUMBER(10), TEXTO VARCHAR2(100))");
    Exec(first, "CREATE TABLE KORVA_VEN.PEDIDO (PEDIDO NUMBER(10) PRIMARY KEY, SITUACAO VARCHAR2(1))");
    auto second = first.OpenSecondConnection();

    first.StartTransaction();
    Exec(first, "INSERT INTO KORVA_VEN.PEDIDO VALUES (1, 'A')");
    EXPECT_EQ(Count(*second, "SELECT COUNT(*) FROM KORVA_VEN.PEDIDO"), 0);
    db::Query log(second.get());
    log.SQL().Add("INSERT INTO KORVA.LOG_WEBHOOK (ID, TEXTO) VALUES (:ID, 'recebido')");
    log.ParamByName("ID")->SetAsInteger(7);
    log.ExecSQL();
    EXPECT_EQ(Count(first, "SELECT COUNT(*) FROM KORVA.LOG_WEBHOOK"), 1);
    first.Rollback();
    EXPECT_EQ(Count(first, "SELECT COUNT(*) FROM KORVA_VEN.PEDIDO"), 0);
    EXPECT_EQ(Count(first, "SELECT COUNT(*) FROM KORVA.LOG_WEBHOOK"), 1);
}

}  // namespace

// The server cannot tell whether anything changed since a read: a re-open reads again,
// here a row another session committed meanwhile.
TEST(PgDatabase, AReopenAlwaysReadsAgain) {
    pgtest::Cluster cluster(KORVA_PG_SCRIPT);
    if (!cluster.Skip().empty()) GTEST_SKIP() << cluster.Skip();
    ASSERT_TRUE(cluster.Failure().empty()) << cluster.Failure();
    db::Database first;
    first.Params().Add("DATABASE NAME=" + cluster.Name());
    first.Open();
    Exec(first, "CREATE TABLE KORVA_VEN.PEDIDO (PEDIDO NUMBER(10) PRIMARY KEY, SITUACAO VARCHAR2(1))");
    Exec(first, "INSERT INTO KORVA_VEN.PEDIDO VALUES (1, 'A')");
    EXPECT_FALSE(first.Stamp().known);
    db::Query q(&first);
    q.SQL().Add("SELECT PEDIDO, SITUACAO FROM KORVA_VEN.PEDIDO ORDER BY PEDIDO");
    q.SetCachedUpdates(true);
    q.SetReusableRows(true);
    q.Open();
    q.Reopen();
    EXPECT_FALSE(q.RowsReused());
    auto second = first.OpenSecondConnection();
    Exec(*second, "INSERT INTO KORVA_VEN.PEDIDO VALUES (2, 'A')");
    q.Reopen();
    EXPECT_FALSE(q.RowsReused());
    EXPECT_EQ(q.RecordCount(), 2);
}
