/*
 * Runs queries against an in-memory SQLite engine and checks what they read, cache and write. A
 * query takes its text through SQL(), its values through ParamByName, and then either opens to a
 * set of rows or runs with ExecSQL. Edits go to the database at Post, or wait in the cache until
 * ApplyUpdates when cached updates are on; CommitUpdates then clears what is pending. The tests
 * share a fixture whose rows they count again through a second query, to tell what was written
 * from what the dataset merely shows.
 */
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/sql/SqliteEngine.h"

namespace {

// GoogleTest builds a new fixture for each test, so each starts from the same three ROMANEIO and
// three ITEM rows whatever another test changed.
class QueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The name a query can find this database by; the lookup ignores case, as a query asking
        // for data_base gets it.
        db_.SetDatabaseName("Data_Base");
        db_.AttachEngine(db::OpenSqliteEngine(":memory:"));
        Run("CREATE TABLE ROMANEIO (CODIGO NUMBER(10) PRIMARY KEY, SITUACAO VARCHAR2(1) NOT NULL, "
            "DATA DATE, PESO NUMBER(12,3), OBS VARCHAR2(10))");
        Run("CREATE TABLE ITEM (ROMANEIO NUMBER(10), PRODUTO NUMBER(10), QTD NUMBER(12,3))");
        // Row 1 carries a half day in DATA, and row 3 has neither DATA nor PESO, which the date
        // and calculated field tests build on.
        Run("INSERT INTO ROMANEIO VALUES (1, 'P', 45000.5, 10.5, 'um'), (2, 'A', 45001, 20, NULL), "
            "(3, 'F', NULL, NULL, 'tres')");
        Run("INSERT INTO ITEM VALUES (1, 100, 1), (1, 101, 2), (2, 200, 3)");
    }
    void Run(const std::string& sql) {
        db::Binds b;
        db_.Execute(sql, b);
    }
    // Goes through the same connection, so it sees what has been written there but not edits still
    // waiting in another query's cache.
    std::int64_t Count(const std::string& sql) {
        db::Query q(&db_);
        q.SQL().Add(sql);
        q.Open();
        return q.Fields(0)->AsInteger();
    }
    db::Database db_;
};

TEST_F(QueryTest, OpensByAliasWithTypedFields) {
    // No database is passed here: the query reaches it by name alone when it opens.
    db::Query q;
    q.SetDatabaseName("data_base");
    q.SQL().Add("SELECT codigo, situacao, data, peso FROM romaneio");
    q.SQL().Add("ORDER BY codigo");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(q.FieldByName("SITUACAO")->AsString(), "P");
    EXPECT_EQ(q.FieldByName("codigo")->DataType(), db::FieldType::Integer);
    EXPECT_EQ(q.FieldByName("DATA")->DataType(), db::FieldType::DateTime);
    // The whole part counts days from 30/12/1899 and the fraction is the time: 45000 is 15/03/2023
    // and .5 is noon.
    EXPECT_EQ(q.FieldByName("DATA")->AsString(), "15/03/2023 12:00:00");
    EXPECT_EQ(q.FieldByName("PESO")->AsString(), "10,5");
    // The format is written with a comma for thousands and a point for decimals, yet the output
    // uses a decimal comma: 10.5 shows as 10,500.
    q.FieldByName("PESO")->SetDisplayFormat("#,0.000");
    EXPECT_EQ(q.FieldByName("PESO")->DisplayText(), "10,500");
    EXPECT_EQ(q.FieldByName("SITUACAO")->Size(), 1);
    EXPECT_EQ(q.FieldByName("SITUACAO")->OriginTable(), "ROMANEIO");
    try {
        // The query's name leads its error messages, so it is set before the failing lookup.
        q.SetName("Q_Romaneio");
        q.FieldByName("NADA");
        FAIL();
    } catch (const db::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Q_Romaneio: Field 'NADA' not found");
    }
}

// Re-opened queries keep the engine's statement for their text: it must still run
// the text as it stands now - fresh rows, a table made again with other columns, a new
// connection, a new text - never what it found the first time.
TEST_F(QueryTest, AReopenedQueryFollowsItsTextRowsSchemaAndConnection) {
    db::Query codes(&db_), items(&db_);
    codes.SQL().Add("SELECT CODIGO FROM ROMANEIO ORDER BY CODIGO");
    items.SQL().Add("SELECT * FROM ITEM");
    auto reopen = [](db::Query& q) {
        q.Close();
        q.Open();
    };
    // The insert follows the count, so the rounds see 3, 4 and 5 rows, and six are there
    // afterwards: 1, 2, 3, 10, 11 and 12.
    for (int round = 0; round < 3; ++round) {  // the two alternate, as windows do
        reopen(codes);
        reopen(items);
        EXPECT_EQ(codes.RecordCount(), 3 + round);
        Run("INSERT INTO ROMANEIO (CODIGO, SITUACAO) VALUES (" + std::to_string(10 + round) + ", 'P')");
    }
    EXPECT_EQ(items.FieldCount(), 3);
    // The items query is still open from the last round, and the statement kept for it must not
    // block the drop. Its SELECT * then has to show the new table's two columns, not the three it
    // found before.
    Run("DROP TABLE ITEM");
    Run("CREATE TABLE ITEM (ROMANEIO NUMBER(10), LOTE VARCHAR2(5))");
    Run("INSERT INTO ITEM VALUES (7, 'L1')");
    reopen(items);
    ASSERT_EQ(items.FieldCount(), 2);
    EXPECT_EQ(items.FieldByName("LOTE")->AsString(), "L1");
    // The same text set again keeps working; another text runs the other text.
    codes.SQL().Clear();
    codes.SQL().Add("SELECT CODIGO FROM ROMANEIO ORDER BY CODIGO");
    codes.Open();
    EXPECT_EQ(codes.RecordCount(), 6);
    // Changing the text closes the query, so Open needs no Close before it. Codes 11 and 12 are
    // above 10, hence two rows.
    codes.SQL().SetText("SELECT CODIGO FROM ROMANEIO WHERE CODIGO > 10 ORDER BY CODIGO");
    codes.Open();
    EXPECT_EQ(codes.RecordCount(), 2);
    // A new connection: what the old engine found is gone with it.
    codes.Close();
    // A :memory: database belongs to its connection, so the new engine starts without tables.
    db_.AttachEngine(db::OpenSqliteEngine(":memory:"));
    Run("CREATE TABLE ROMANEIO (CODIGO NUMBER(10))");
    Run("INSERT INTO ROMANEIO VALUES (11), (12), (13)");
    // The text still asks for codes above 10. Three rows prove it ran on the new connection, as
    // the old one would have given two.
    codes.Open();
    EXPECT_EQ(codes.RecordCount(), 3);
}

TEST_F(QueryTest, TextChangeClosesAndUnboundParameterIsAnError) {
    db::Query q(&db_);
    q.SQL().Add("SELECT * FROM romaneio WHERE codigo = :CODIGO");
    q.ParamByName("CODIGO")->SetAsInteger(2);
    q.Open();
    EXPECT_EQ(q.FieldByName("SITUACAO")->AsString(), "A");
    // The added line closes the query and brings in a parameter without a value. CODIGO keeps its
    // 2 through the new parse, which is why the error names SIT and setting SIT is enough to open
    // again.
    q.SQL().Add("AND situacao = :SIT");
    EXPECT_FALSE(q.Active());
    try {
        q.Open();
        FAIL();
    } catch (const db::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "No value for parameter 'SIT'");
    }
    q.ParamByName("SIT")->SetAsString("A");
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
}

TEST_F(QueryTest, EngineErrorsKeepTheOracleText) {
    db::Query q(&db_);
    // Code 1 is already taken in the fixture, so the primary key refuses the row. The engine's
    // failure must surface as ORA-00001 with the number 1 in Code().
    q.SQL().Add("INSERT INTO romaneio (codigo, situacao) VALUES (1, 'X')");
    try {
        q.ExecSQL();
        FAIL();
    } catch (const db::EDatabaseError& e) {
        EXPECT_EQ(e.Code(), 1);
        EXPECT_EQ(e.Message().rfind("ORA-00001", 0), 0u);
    }
}

TEST_F(QueryTest, AFailureWhileReadingLeavesTheQueryClosed) {
    db::Query q(&db_);
    // Code 1 converts while 2 and 3 fail with ORA-01722, so the error can come after a row was
    // already read. The query must then be closed with no rows left over, and the same object must
    // open another text.
    q.SQL().Add("SELECT codigo, TO_NUMBER(CASE WHEN codigo > 1 THEN 'x' ELSE '1' END) n FROM romaneio");
    try {
        q.Open();
        FAIL() << "no error";
    } catch (const db::EDatabaseError& e) {
        EXPECT_EQ(e.Code(), 1722);
    }
    EXPECT_FALSE(q.Active());
    q.SQL().Clear();
    q.SQL().Add("SELECT codigo FROM romaneio ORDER BY codigo");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(q.Fields(0)->AsInteger(), 1);
}

TEST_F(QueryTest, CalculatedFieldsFollowTheColumnsOfEveryRow) {
    db::Query q(&db_);
    // Defined before Open, the calculated field comes after the two columns of the SELECT, which
    // makes three fields. Row 3 has a null PESO that reads as 0, so its double is 0.
    q.FieldDefs().AddCalculated("DOBRO", db::FieldType::Float);
    q.OnCalcFields = [](db::DataSet* ds) {
        ds->FieldByName("DOBRO")->SetAsFloat(ds->FieldByName("PESO")->AsFloat() * 2);
    };
    q.SQL().Add("SELECT codigo, peso FROM romaneio ORDER BY codigo");
    q.Open();
    ASSERT_EQ(q.FieldCount(), 3);
    std::vector<double> doubled;
    for (q.First(); !q.Eof(); q.Next()) doubled.push_back(q.FieldByName("DOBRO")->AsFloat());
    EXPECT_EQ(doubled, (std::vector<double>{21, 40, 0}));
}

TEST_F(QueryTest, CachedUpdatesThroughUpdateObject) {
    db::Query q(&db_);
    db::UpdateSQL upd;
    q.SetCachedUpdates(true);
    q.SetUpdateObject(&upd);
    // The OLD_ prefix binds the value as it was read, so the WHERE finds the row even when the
    // edit changes the key.
    upd.ModifySQL().Add("UPDATE romaneio SET situacao = :SITUACAO, obs = :OBS WHERE codigo = :OLD_CODIGO");
    upd.InsertSQL().Add("INSERT INTO romaneio (codigo, situacao) VALUES (:CODIGO, :SITUACAO)");
    upd.DeleteSQL().Add("DELETE FROM romaneio WHERE codigo = :OLD_CODIGO");
    q.SQL().Add("SELECT codigo, situacao, obs FROM romaneio ORDER BY codigo");
    q.Open();

    q.Edit();
    q.FieldByName("SITUACAO")->SetAsString("F");
    EXPECT_EQ(q.FieldByName("SITUACAO")->OldValue(), db::Value("P"));
    q.Post();
    // Post leaves the cursor on row 1, so this moves to row 2, which is then deleted. The cache
    // now holds one change of each kind: a modified row 1, a deleted row 2 and an inserted row 9.
    q.Next();
    q.Delete();
    q.Append();
    q.FieldByName("CODIGO")->SetAsInteger(9);
    q.FieldByName("SITUACAO")->SetAsString("P");
    q.Post();
    EXPECT_TRUE(q.UpdatesPending());
    // The one row counted is row 3, which the fixture created with F.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM romaneio WHERE situacao = 'F'"), 1);  // nothing written yet

    // ApplyUpdates sends the statements inside the transaction. CommitUpdates comes after the
    // commit because it drops the pending changes, which a retry would need if the transaction
    // failed.
    db_.StartTransaction();
    q.ApplyUpdates();
    db_.Commit();
    q.CommitUpdates();
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM romaneio WHERE situacao = 'F'"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM romaneio WHERE codigo = 2"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM romaneio WHERE codigo = 9"), 1);
}

TEST_F(QueryTest, FailedApplyKeepsTheCacheForARetry) {
    db::Query q(&db_);
    db::UpdateSQL upd;
    q.SetCachedUpdates(true);
    q.SetUpdateObject(&upd);
    upd.ModifySQL().Add("UPDATE romaneio SET codigo = :CODIGO, situacao = :SITUACAO WHERE codigo = :OLD_CODIGO");
    q.SQL().Add("SELECT codigo, situacao FROM romaneio ORDER BY codigo");
    q.Open();
    q.Edit();
    q.FieldByName("CODIGO")->SetAsInteger(2);  // taken: ORA-00001 on apply
    q.Post();
    db_.StartTransaction();
    EXPECT_THROW(q.ApplyUpdates(), db::EDatabaseError);
    db_.Rollback();
    EXPECT_TRUE(q.UpdatesPending());
    // The cached row still holds the refused code 2. Setting it back to 1 works because OLD_CODIGO
    // is still 1, the value read, and not the one that failed.
    q.Edit();
    q.FieldByName("CODIGO")->SetAsInteger(1);
    q.FieldByName("SITUACAO")->SetAsString("C");
    q.Post();
    q.ApplyUpdates();
    q.CommitUpdates();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM romaneio WHERE situacao = 'C'"), 1);
}

// A statement that is nothing but a comment lets the apply succeed without writing: row 50 stays
// in the dataset while the table never receives it. This differs from a real UPDATE that matches
// no row, which is an error.
TEST_F(QueryTest, CommentOnlyStatementsKeepRowsInTheCache) {
    db::Query q(&db_);
    db::UpdateSQL upd;
    upd.ModifySQL().Add("/* inserido para permitir alterar */");
    upd.InsertSQL().Add("/* inserido para permitir inserir */");
    upd.DeleteSQL().Add("/* inserido para permitir excluir */");
    q.SetCachedUpdates(true);
    q.SetUpdateObject(&upd);
    q.SQL().Add("SELECT codigo, situacao FROM romaneio WHERE 1 = 0");
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
    q.Append();
    q.FieldByName("CODIGO")->SetAsInteger(50);
    q.FieldByName("SITUACAO")->SetAsString("P");
    q.Post();
    q.ApplyUpdates();
    q.CommitUpdates();
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM romaneio WHERE codigo = 50"), 0);
}

TEST_F(QueryTest, ModifyThatFindsNoRowFails) {
    db::Query q(&db_);
    db::UpdateSQL upd;
    upd.ModifySQL().Add("UPDATE romaneio SET situacao = :SITUACAO WHERE codigo = :OLD_CODIGO");
    q.SetCachedUpdates(true);
    q.SetUpdateObject(&upd);
    q.SQL().Add("SELECT codigo, situacao FROM romaneio WHERE codigo = 1");
    q.Open();
    // The row goes away behind the open query, so the later UPDATE matches nothing. ApplyUpdates
    // must report that rather than drop the edit silently.
    Run("DELETE FROM romaneio WHERE codigo = 1");
    q.Edit();
    q.FieldByName("SITUACAO")->SetAsString("F");
    q.Post();
    EXPECT_THROW(q.ApplyUpdates(), db::EDatabaseError);
}

TEST_F(QueryTest, WithoutUpdateObjectStatementsAreGenerated) {
    db::Query q(&db_);
    q.SQL().Add("SELECT codigo, situacao, obs FROM romaneio ORDER BY codigo");
    q.Open();
    // Marks CODIGO as the key, so the generated WHERE names that column alone. SET lists just the
    // changed column, which gives OBS as :P0 and the key as :P1.
    q.FieldByName("CODIGO")->SetProviderFlags(db::pfInUpdate | db::pfInWhere | db::pfInKey);
    // Tracing starts after Open, so the first entry is the generated UPDATE and not the SELECT.
    db_.SetTracing(true);
    q.Edit();
    q.FieldByName("OBS")->SetAsString("mudou");
    q.Post();  // not cached: written at once
    EXPECT_EQ(Count("SELECT COUNT(*) FROM romaneio WHERE obs = 'mudou' AND codigo = 1"), 1);
    ASSERT_FALSE(db_.Trace().empty());
    EXPECT_EQ(db_.Trace()[0].oracleText, "UPDATE ROMANEIO SET OBS = :P0 WHERE CODIGO = :P1");
    q.Last();
    q.Delete();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM romaneio"), 2);
}

TEST_F(QueryTest, FailedPostLeavesTheRowInEdit) {
    db::Query q(&db_);
    q.SQL().Add("SELECT codigo, situacao FROM romaneio ORDER BY codigo");
    q.Open();
    // The handler runs before anything is written, and its abort leaves Post by way of EAbort. The
    // row stays in Edit with the typed X until Cancel restores the P that was read.
    q.BeforePost = [](db::DataSet* ds) {
        if (ds->FieldByName("SITUACAO")->AsString() == "X") core::Abort();
    };
    q.Edit();
    q.FieldByName("SITUACAO")->SetAsString("X");
    EXPECT_THROW(q.Post(), core::EAbort);
    EXPECT_EQ(q.State(), db::DataSetState::Edit);
    EXPECT_EQ(q.FieldByName("SITUACAO")->AsString(), "X");
    q.Cancel();
    EXPECT_EQ(q.FieldByName("SITUACAO")->AsString(), "P");
}

// A write the database refuses leaves the row as it was read, in edit with what was
// typed; the next post writes from the values read, not from the refused ones.
TEST_F(QueryTest, RefusedWriteKeepsTheRowAsRead) {
    db::UpdateSQL upd;
    upd.ModifySQL().Add("UPDATE ROMANEIO SET CODIGO = :CODIGO WHERE CODIGO = :OLD_CODIGO");
    db::Query q(&db_);
    q.SetUpdateObject(&upd);
    q.SQL().Add("SELECT codigo, situacao FROM romaneio ORDER BY codigo");
    q.Open();
    db::Field* codigo = q.FieldByName("CODIGO");
    q.Edit();
    codigo->SetAsInteger(2);
    // Code 2 belongs to another row, so the key refuses the write. The field keeps the typed 2
    // while OldValue stays 1; were it to become 2, the next UPDATE would look for the wrong row.
    EXPECT_THROW(q.Post(), db::EDatabaseError);
    EXPECT_EQ(q.State(), db::DataSetState::Edit);
    EXPECT_EQ(codigo->AsInteger(), 2);
    EXPECT_EQ(codigo->OldValue(), db::Value(1));
    q.Cancel();
    EXPECT_EQ(codigo->AsInteger(), 1);
    EXPECT_EQ(q.UpdateStatus(), db::UpdateStatus::Unmodified);
    q.Edit();
    codigo->SetAsInteger(7);
    q.Post();
    // Once a post is accepted, the written value becomes the old one, so a further edit would look
    // for code 7.
    EXPECT_EQ(codigo->OldValue(), db::Value(7));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM romaneio WHERE codigo = 7"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM romaneio WHERE codigo = 1"), 0);
}

TEST_F(QueryTest, DetailFollowsMaster) {
    db::Query master(&db_);
    // The alias matters: the detail's :ROMANEIO is never set by hand and takes its value from the
    // master field of the same name.
    master.SQL().Add("SELECT codigo AS ROMANEIO FROM romaneio ORDER BY codigo");
    db::DataSource ds(&master);
    db::Query detail(&db_);
    detail.SQL().Add("SELECT produto FROM item WHERE romaneio = :ROMANEIO ORDER BY produto");
    detail.SetDataSource(&ds);
    master.Open();
    detail.Open();
    EXPECT_EQ(detail.RecordCount(), 2);
    // Moving the master runs the detail again without a call on it. Code 1 has products 100 and
    // 101, code 2 has 200, and code 3 has none, so the detail is then open but empty.
    master.Next();
    EXPECT_EQ(detail.RecordCount(), 1);
    EXPECT_EQ(detail.FieldByName("PRODUTO")->AsInteger(), 200);
    master.Next();
    EXPECT_TRUE(detail.IsEmpty());
    master.First();
    EXPECT_EQ(detail.RecordCount(), 2);
}

TEST_F(QueryTest, TransactionsRollBackOnlyWhatIsPending) {
    // Runs before StartTransaction and is committed at once, so the later rollback undoes the tx
    // update and leaves this one.
    Run("UPDATE romaneio SET obs = 'auto' WHERE codigo = 3");  // commits by itself
    db_.StartTransaction();
    EXPECT_TRUE(db_.InTransaction());
    Run("UPDATE romaneio SET obs = 'tx' WHERE codigo = 1");
    db_.Rollback();
    EXPECT_FALSE(db_.InTransaction());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM romaneio WHERE obs = 'tx'"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM romaneio WHERE obs = 'auto'"), 1);
}

TEST_F(QueryTest, ExecSQLWritesOutBindsBack) {
    db::Query q(&db_);
    q.SQL().Add("UPDATE romaneio SET obs = :OBS WHERE codigo >= :C");
    q.ParamByName("OBS")->SetAsString("x");
    q.ParamByName("C")->SetAsInteger(2);
    q.ExecSQL();
    // Codes 2 and 3 satisfy the condition, so two rows are reported.
    EXPECT_EQ(q.RowsAffected(), 2);
}

}  // namespace
