/*
 * Runs Oracle-style SQL through db::Database and db::Query on an in-memory SQLite engine and
 * checks what callers get back: field types and names, what survives a rollback, trace entries and
 * error messages. The fixture fills the same two rows before each test, so the expected counts and
 * texts follow from them. The transaction tests change rows, roll back and then read the table
 * again with Count, which shows what had been committed by then.
 */
#include <gtest/gtest.h>

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/sql/SqliteEngine.h"

namespace {

// Behaviour the windows rely on from the connection, on the dialect engine itself.
class EngineBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override {
        db_.AttachEngine(db::OpenSqliteEngine(":memory:"));
        Run("CREATE TABLE KORVA_VEN.ROMANEIO (ROMANEIO NUMBER(10) PRIMARY KEY, DATA DATE, "
            "DATA_TARA DATE, PESO NUMBER(12,3), SITUACAO VARCHAR2(1))");
        // DATA_TARA stays NULL in this row, so NVL(DATA_TARA, DATA) has to fall back to 14:30
        // here.
        Run("INSERT INTO KORVA_VEN.ROMANEIO VALUES (1, TO_DATE('10/03/2024 14:30', 'DD/MM/YYYY HH24:MI'), NULL, 10, "
            "'A')");
        Run("INSERT INTO KORVA_VEN.ROMANEIO VALUES (2, TO_DATE('11/03/2024 08:00', 'DD/MM/YYYY HH24:MI'), "
            "TO_DATE('11/03/2024 09:15', 'DD/MM/YYYY HH24:MI'), 20, 'A')");
    }
    void Run(const std::string& sql) {
        db::Binds none;
        db_.Execute(sql, none);
    }
    // The condition is pasted into the text and no parameter is ever set, so it must be complete
    // SQL with its values written in.
    std::int64_t Count(const std::string& where) {
        db::Query q(&db_);
        q.SQL().Add("SELECT COUNT(*) N FROM KORVA_VEN.ROMANEIO WHERE " + where);
        q.Open();
        return q.FieldByName("N")->AsInteger();
    }
    db::Database db_;
};

// SQLite reports a declared type only for a plain column, so DIA, ULTIMA and TARA can't take
// theirs from the table as DATA can; it has to come from the expression. The WHERE leaves one row
// and so one group, which makes the aggregates that row's own values: COUNT 1, SUM 10.
TEST_F(EngineBehaviourTest, DatesHiddenByExpressionsAreStillDateFields) {
    db::Query q(&db_);
    q.SQL().Add("SELECT TRUNC(DATA) DIA, MAX(DATA) ULTIMA, NVL(DATA_TARA, DATA) TARA, DATA,");
    q.SQL().Add("       COUNT(*) QTD, SUM(PESO) PESO, MIN(SITUACAO) SITUACAO");
    q.SQL().Add("  FROM KORVA_VEN.ROMANEIO WHERE ROMANEIO = 1 GROUP BY TRUNC(DATA), NVL(DATA_TARA, DATA), DATA");
    q.Open();
    struct Case {
        const char* field;
        bool date;
        const char* text;
    } cases[] = {
        {"DIA", true, "10/03/2024"},  // a whole day shows no time
        {"ULTIMA", true, "10/03/2024 14:30:00"},
        {"TARA", true, "10/03/2024 14:30:00"},
        {"DATA", true, "10/03/2024 14:30:00"},
        {"QTD", false, "1"},
        {"PESO", false, "10"},
        {"SITUACAO", false, "A"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.field);
        db::Field* f = q.FieldByName(c.field);
        EXPECT_EQ(f->IsDateTime(), c.date);
        EXPECT_EQ(f->AsString(), c.text);
    }
}

// Oracle folds unquoted names to upper case and leaves quoted ones alone. The query is in lower
// case so that a name passed through as written fails the test, while "Peso" must keep its mixed
// case.
TEST_F(EngineBehaviourTest, UnquotedResultColumnsComeUpperCase) {
    db::Query q(&db_);
    q.SQL().Add("select romaneio, situacao as sit, peso \"Peso\" from korva_ven.romaneio where romaneio = 1");
    q.Open();
    EXPECT_EQ(q.Fields(0)->FieldName(), "ROMANEIO");
    EXPECT_EQ(q.Fields(1)->FieldName(), "SIT");
    EXPECT_EQ(q.Fields(2)->FieldName(), "Peso");
}

// The invoice run: a COMMIT inside a block commits what is pending and the started
// transaction goes on; a later rollback undoes only what followed.
TEST_F(EngineBehaviourTest, CommitInsideABlockKeepsTheTransactionGoing) {
    db_.StartTransaction();
    Run("UPDATE KORVA_VEN.ROMANEIO SET SITUACAO = 'F' WHERE ROMANEIO = 1");
    Run("BEGIN UPDATE KORVA_VEN.ROMANEIO SET PESO = 11 WHERE ROMANEIO = 1; COMMIT; END;");
    EXPECT_TRUE(db_.InTransaction());
    // Written after the block's COMMIT, so this is all the rollback can undo: row 2 returns to
    // 'A', while row 1 keeps both the 'F' set before the block and the 11 set inside it.
    Run("UPDATE KORVA_VEN.ROMANEIO SET SITUACAO = 'F' WHERE ROMANEIO = 2");
    db_.Rollback();
    EXPECT_FALSE(db_.InTransaction());
    EXPECT_EQ(Count("ROMANEIO = 1 AND SITUACAO = 'F' AND PESO = 11"), 1);
    EXPECT_EQ(Count("ROMANEIO = 2 AND SITUACAO = 'A'"), 1);
}

// The error leaves the transaction open, so the caller still has to end it. After the rollback row
// 1 has PESO 1, committed inside the block, and row 2 has its first value, 20.
TEST_F(EngineBehaviourTest, FailingBlockUndoesOnlyWhatFollowedItsCommit) {
    db_.StartTransaction();
    EXPECT_THROW(Run("BEGIN UPDATE KORVA_VEN.ROMANEIO SET PESO = 1 WHERE ROMANEIO = 1; COMMIT; "
                     "UPDATE KORVA_VEN.ROMANEIO SET PESO = 2 WHERE ROMANEIO = 2; "
                     "RAISE_APPLICATION_ERROR(-20001, 'Falhou'); END;"),
                 db::EDatabaseError);
    EXPECT_TRUE(db_.InTransaction());
    db_.Rollback();
    EXPECT_EQ(Count("ROMANEIO = 1 AND PESO = 1"), 1);
    EXPECT_EQ(Count("ROMANEIO = 2 AND PESO = 20"), 1);
}

// 'X' is committed at once because no transaction is open. 'Y' is written inside one but committed
// by the CREATE TABLE. 'Z' comes later and is undone, which puts row 1 back to 'X'; if the DDL
// ended the transaction for good, 'Z' would stay and the first count would be 0.
TEST_F(EngineBehaviourTest, AutocommitOutsideATransactionAndDdlCommitsFirst) {
    Run("UPDATE KORVA_VEN.ROMANEIO SET SITUACAO = 'X' WHERE ROMANEIO = 1");
    db_.StartTransaction();
    Run("UPDATE KORVA_VEN.ROMANEIO SET SITUACAO = 'Y' WHERE ROMANEIO = 2");
    Run("CREATE TABLE KORVA.WORK_X (N NUMBER)");  // Oracle commits before DDL
    Run("UPDATE KORVA_VEN.ROMANEIO SET SITUACAO = 'Z' WHERE ROMANEIO = 1");
    db_.Rollback();
    EXPECT_EQ(Count("ROMANEIO = 1 AND SITUACAO = 'X'"), 1);
    EXPECT_EQ(Count("ROMANEIO = 2 AND SITUACAO = 'Y'"), 1);
}

TEST_F(EngineBehaviourTest, TraceRecordsTextBindsRowsAndErrors) {
    db_.SetTracing(true);
    db::Query q(&db_);
    q.SQL().Add("UPDATE KORVA_VEN.ROMANEIO SET SITUACAO = :SIT WHERE ROMANEIO >= :DE");
    q.ParamByName("SIT")->SetAsString("C");
    q.ParamByName("DE")->SetAsInteger(1);
    q.ExecSQL();
    db::Query bad(&db_);
    bad.SQL().Add("SELECT NADA FROM KORVA_VEN.ROMANEIO");
    EXPECT_THROW(bad.Open(), db::EDatabaseError);

    // A failed statement is recorded too, so the UPDATE and the bad SELECT make two entries. The
    // fixture's own statements ran before tracing was switched on.
    ASSERT_EQ(db_.Trace().size(), 2u);
    const db::TraceEntry& t = db_.Trace()[0];
    // The query's text ends its line with CR LF and the trace keeps it. Run hands its string
    // straight to Execute, so the DELETE further down is seen without a line end.
    EXPECT_EQ(t.oracleText, "UPDATE KORVA_VEN.ROMANEIO SET SITUACAO = :SIT WHERE ROMANEIO >= :DE\r\n");
    EXPECT_NE(t.engineText.find("KORVA_VEN.ROMANEIO"), std::string::npos);
    ASSERT_EQ(t.binds.size(), 2u);
    EXPECT_EQ(t.binds[0].name, "SIT");
    EXPECT_EQ(t.binds[0].value, db::Value("C"));
    EXPECT_EQ(t.rows, 2);
    EXPECT_TRUE(t.error.empty());
    // A prefix test: the code is fixed, the wording after it is free.
    EXPECT_EQ(db_.Trace()[1].error.rfind("ORA-00904", 0), 0u);

    std::vector<std::string> seen;
    // The callback doesn't depend on SetTracing: with recording off it still gets the DELETE,
    // while Trace() stays empty. It holds seen by reference, so seen must outlive the statements
    // run from here on.
    db_.SetOnTrace([&](const db::TraceEntry& e) { seen.push_back(e.oracleText); });
    db_.SetTracing(false);
    db_.ClearTrace();
    Run("DELETE FROM KORVA_VEN.ROMANEIO WHERE 1 = 0");
    EXPECT_EQ(seen, std::vector<std::string>{"DELETE FROM KORVA_VEN.ROMANEIO WHERE 1 = 0"});
    EXPECT_TRUE(db_.Trace().empty());
}

TEST_F(EngineBehaviourTest, BadUseRaisesClearErrors) {
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* message;
    } cases[] = {
        {"no connection",
         [] {
             db::Query q;
             q.SQL().Add("SELECT 1 FROM DUAL");
             q.Open();
         },
         "Missing DatabaseName property"},
        {"unknown alias",
         [] {
             db::Query q;
             q.SetDatabaseName("Nenhum");
             q.SQL().Add("SELECT 1 FROM DUAL");
             q.Open();
         },
         "Unknown database: Nenhum"},
        {"unbound parameter",
         [this] {
             db::Query q(&db_);
             q.SQL().Add("SELECT 1 FROM DUAL WHERE 1 = :X");
             q.Open();
         },
         "No value for parameter 'X'"},
        {"closed connection",
         [] {
             db::Database d;
             db::Binds b;
             d.Execute("SELECT 1 FROM DUAL", b);
         },
         "Database1: database not connected"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.act();
            // Reached only when act returns without throwing. ADD_FAILURE records the failure and
            // carries on, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const db::EDatabaseError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

}  // namespace
