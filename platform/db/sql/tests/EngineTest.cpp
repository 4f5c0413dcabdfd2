// Engine behaviour the case files cannot show: transactions across statements,
// sibling connections on one file, column typing, tracing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/db/sql/SqliteEngine.h"
#include "platform/db/sql/SqliteEngineImpl.h"
#include "platform/db/sql/tests/MemoryEngine.h"

namespace {

using namespace db;

std::int64_t Count(Engine& e, const std::string& table) {
    Binds none;
    auto r = e.Execute("SELECT COUNT(*) FROM " + table, none);
    r.rows->Next();
    return r.rows->Get(0).Integer();
}

void Exec(Engine& e, const std::string& sql) {
    Binds none;
    e.Execute(sql, none);
}

struct EngineTest : ::testing::Test {
    RoutineRegistry routines;
    std::unique_ptr<Engine> e;
    void SetUp() override {
        e = sqltest::OpenMemoryEngine(routines);
        Exec(*e, "CREATE TABLE KORVA.T (ID NUMBER(10) PRIMARY KEY, DATA DATE, VALOR NUMBER(15,2), NOME VARCHAR2(10))");
    }
};

TEST_F(EngineTest, CommitInsideABlockKeepsTheStartedTransaction) {
    e->StartTransaction();
    Exec(*e, "INSERT INTO KORVA.T (ID) VALUES (1)");
    Exec(*e, "BEGIN INSERT INTO KORVA.T (ID) VALUES (2); COMMIT; END;");
    EXPECT_TRUE(e->InTransaction());
    Exec(*e, "INSERT INTO KORVA.T (ID) VALUES (3)");
    e->Rollback();
    // 1 and 2 were committed by the block's COMMIT; 3 was not.
    EXPECT_EQ(Count(*e, "KORVA.T"), 2);
}

// What a caller keeps for a text lapses when the engine drops the translation, and a
// kept statement of another engine is never run on this one.
TEST_F(EngineTest, AKeptStatementLapsesWithItsTranslation) {
    std::shared_ptr<KeptStatement> kept;
    Binds none;
    auto columns = [&](Engine& on) {
        auto r = on.ExecuteKept("SELECT * FROM KORVA.T", none, kept);
        std::string names;
        for (auto& c : r.rows->Columns()) names += c.name + " ";
        return names;
    };
    EXPECT_EQ(columns(*e), "ID DATA VALOR NOME ");
    ASSERT_TRUE(kept);
    auto first = kept;
    EXPECT_EQ(columns(*e), "ID DATA VALOR NOME ");
    EXPECT_EQ(kept, first);
    Exec(*e, "DROP TABLE KORVA.T");
    Exec(*e, "CREATE TABLE KORVA.T (ID NUMBER(10), OUTRA VARCHAR2(5))");
    EXPECT_EQ(columns(*e), "ID OUTRA ");
    EXPECT_NE(kept, first);
    auto other = sqltest::OpenMemoryEngine(routines);
    Exec(*other, "CREATE TABLE KORVA.T (CODIGO NUMBER(10))");
    EXPECT_EQ(columns(*other), "CODIGO ");
    // A routine registered later changes how names resolve: the translation is found again.
    EXPECT_EQ(columns(*e), "ID OUTRA ");
    first = kept;
    Routine nada;
    nada.name = "KORVA.NADA";
    nada.result = FieldType::Integer;
    nada.body = [](RoutineCall& c) { c.result = Value(0); };
    routines.Register(nada);
    EXPECT_EQ(columns(*e), "ID OUTRA ");
    EXPECT_NE(kept, first);
}

TEST_F(EngineTest, DdlCommitsThePendingWork) {
    e->StartTransaction();
    Exec(*e, "INSERT INTO KORVA.T (ID) VALUES (1)");
    Exec(*e, "CREATE TABLE KORVA.OUTRA (X NUMBER)");
    e->Rollback();
    EXPECT_EQ(Count(*e, "KORVA.T"), 1);
}

TEST_F(EngineTest, ExpressionsThatHideADateStillReportOne) {
    Binds b{{"D", FieldType::DateTime, ParamDir::In, Value("10/03/2024")},
            {"N", FieldType::String, ParamDir::In, Value("2")}};
    auto r = e->Execute(
        "SELECT DATA, TRUNC(DATA) D1, (SELECT MAX(DATA) FROM KORVA.T) D2, NVL(DATA, SYSDATE) D3, DATA + 1 D4, "
        "SYSDATE D5, TO_DATE('01/01/2024') D6, DATA - DATA N1, VALOR, ID, NOME, NVL(:D, DATA) + :N D7, :N * VALOR N2 "
        "FROM KORVA.T",
        b);
    std::vector<FieldType> want{FieldType::DateTime, FieldType::Date,     FieldType::DateTime, FieldType::DateTime,
                                FieldType::DateTime, FieldType::DateTime, FieldType::DateTime, FieldType::Float,
                                FieldType::Float,    FieldType::Integer,  FieldType::String,   FieldType::DateTime,
                                FieldType::Float};
    const auto& cols = r.rows->Columns();
    ASSERT_EQ(cols.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(cols[i].name);
        EXPECT_EQ(cols[i].type, want[i]);
    }
    EXPECT_EQ(cols[10].size, 10);
    EXPECT_EQ(cols[0].table, "KORVA.T");
    EXPECT_EQ(cols[1].name, "D1");
}

// A result's rows wait packed for the reader: each kind of value comes back as it was,
// whether the rows are taken whole or read value by value.
TEST_F(EngineTest, ResultRowsComeBackValueForValue) {
    Exec(*e,
         "INSERT INTO KORVA.T (ID, DATA, VALOR, NOME) VALUES (1, TO_DATE('10/03/2024 08:30', 'DD/MM/YYYY HH24:MI'), "
         "2.5, 'AÇÃO')");
    Exec(*e, "INSERT INTO KORVA.T (ID, DATA, VALOR, NOME) VALUES (2, NULL, -0.13, NULL)");
    Exec(*e, "INSERT INTO KORVA.T (ID, DATA, VALOR, NOME) VALUES (-9000000000, NULL, NULL, 'B')");
    const std::vector<std::vector<Value>> want{
        {Value(std::int64_t{-9000000000}), Value(), Value(), Value("B")},
        {Value(1), Value(45361.0 + 8.5 / 24), Value(2.5), Value("AÇÃO")},
        {Value(2), Value(), Value(-0.13), Value()},
    };
    const char* sql = "SELECT ID, DATA, VALOR, NOME FROM KORVA.T ORDER BY ID";
    Binds none;
    auto taken = e->Execute(sql, none);
    std::vector<Value> row;
    for (const auto& w : want) {
        ASSERT_TRUE(taken.rows->TakeRow(row));
        EXPECT_EQ(row, w);
    }
    EXPECT_FALSE(taken.rows->TakeRow(row));
    auto read = e->Execute(sql, none);
    for (const auto& w : want) {
        ASSERT_TRUE(read.rows->Next());
        for (size_t c = 0; c < w.size(); ++c) {
            SCOPED_TRACE(c);
            EXPECT_EQ(read.rows->Get(int(c)), w[c]);
        }
    }
    EXPECT_FALSE(read.rows->Next());
}

// A function's text comes back with every byte, a NUL inside it too, row after row of
// other lengths, and through a sort.
TEST_F(EngineTest, TextsMadeByFunctionsComeBackByteForByte) {
    Exec(*e, "INSERT INTO KORVA.T (ID, DATA, VALOR, NOME) VALUES (1, TO_DATE('05/01/2024 13:04', 'DD/MM/YYYY HH24:MI'), "
             "-1234.5, 'AÇÃO')");
    Exec(*e, "INSERT INTO KORVA.T (ID, DATA, VALOR, NOME) VALUES (2, TO_DATE('31/12/1999 00:00', 'DD/MM/YYYY HH24:MI'), "
             "0.05, 'B')");
    Exec(*e, "INSERT INTO KORVA.T (ID, VALOR) VALUES (3, 987654321.99)");
    using namespace std::string_literals;
    const struct {
        const char* expr;
        std::vector<Value> rows;  // by ID
    } cases[] = {
        {"CHR(0) || NOME", {Value("\0AÇÃO"s), Value("\0B"s), Value("\0"s)}},
        {"NOME || CHR(0) || 'C'", {Value("AÇÃO\0C"s), Value("B\0C"s), Value("\0C"s)}},
        {"TO_CHAR(VALOR, 'FM999G999G990D00')", {Value("-1.234,50"), Value("0,05"), Value("987.654.321,99")}},
        {"TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI')", {Value("05/01/2024 13:04"), Value("31/12/1999 00:00"), Value()}},
        {"RPAD(NOME, 40 - ID * 10, '.')", {Value("AÇÃO" + std::string(26, '.')), Value("B" + std::string(19, '.')), Value()}},
    };
    Binds none;
    for (const auto& c : cases) {
        for (const char* order : {"ID", "1 DESC, ID"}) {
            SCOPED_TRACE(std::string(c.expr) + " ORDER BY " + order);
            auto r = e->Execute(std::string("SELECT ") + c.expr + ", ID FROM KORVA.T ORDER BY " + order, none);
            std::vector<Value> got(3);
            while (r.rows->Next()) got.at(static_cast<size_t>(r.rows->Get(1).Integer() - 1)) = r.rows->Get(0);
            EXPECT_EQ(got, c.rows);
        }
    }
}

// A long result is kept in blocks of rows: rows cross from block to block, a value longer
// than a block stands between short ones, and a reader handing the same row back gets every
// value whole, whatever the value before it in that column was.
TEST_F(EngineTest, LongResultsComeBackWholeAcrossBlocks) {
    Exec(*e, "CREATE TABLE KORVA.ARQUIVO (ID NUMBER(10), XML CLOB)");
    auto text = [](int id) -> Value {
        if (id == 1500) return Value(std::string(100000, 'x'));
        if (id % 7 == 0) return Value();
        return Value("linha " + std::to_string(id) + std::string(static_cast<size_t>(id % 50), '.'));
    };
    e->StartTransaction();
    for (int id = 1; id <= 3000; ++id) {
        Binds b{{"I", FieldType::Integer, ParamDir::In, Value(id)}, {"X", FieldType::Memo, ParamDir::In, text(id)}};
        e->Execute("INSERT INTO KORVA.ARQUIVO (ID, XML) VALUES (:I, :X)", b);
    }
    e->Commit();
    Binds none;
    auto r = e->Execute("SELECT ID, XML, CASE WHEN MOD(ID, 3) = 0 THEN ID ELSE NULL END FROM KORVA.ARQUIVO ORDER BY ID",
                        none);
    std::vector<Value> row;
    for (int id = 1; id <= 3000; ++id) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(r.rows->TakeRow(row));
        ASSERT_EQ(row.size(), 3u);
        EXPECT_EQ(row[0], Value(id));
        EXPECT_EQ(row[1], text(id));
        EXPECT_EQ(row[2], id % 3 == 0 ? Value(id) : Value());
    }
    EXPECT_FALSE(r.rows->TakeRow(row));
}

// Blobs and CLOBs are bound as they are and come back whole, a long text typed as a memo.
TEST_F(EngineTest, BlobAndClobBindsRoundTrip) {
    Exec(*e, "CREATE TABLE KORVA.ARQUIVO (ID NUMBER(10), CONTEUDO BLOB, XML CLOB)");
    Blob bytes{0, 1, 0xFF, 'x', 0};
    std::string xml(70000, 'a');
    Binds b{{"C", FieldType::Blob, ParamDir::In, Value(bytes)}, {"X", FieldType::Memo, ParamDir::In, Value(xml)}};
    e->Execute("INSERT INTO KORVA.ARQUIVO (ID, CONTEUDO, XML) VALUES (1, :C, :X)", b);
    Binds none;
    auto r = e->Execute("SELECT CONTEUDO, XML FROM KORVA.ARQUIVO", none);
    ASSERT_TRUE(r.rows->Next());
    EXPECT_EQ(r.rows->Get(0), Value(bytes));
    EXPECT_EQ(r.rows->Get(1), Value(xml));
    EXPECT_EQ(r.rows->Columns()[0].type, FieldType::Blob);
    EXPECT_EQ(r.rows->Columns()[1].type, FieldType::Memo);
}

// A bind is its parameter's whatever the case of either name, accented letters too; a
// name of the same length that differs in a letter is another bind.
TEST_F(EngineTest, BindsMatchTheirParametersWhateverTheCase) {
    Binds b{{"id", FieldType::Integer, ParamDir::In, Value(7)},
            {"Valor", FieldType::Float, ParamDir::In, Value(12.5)},
            {"ação", FieldType::String, ParamDir::In, Value(std::string("x"))}};
    e->Execute("INSERT INTO KORVA.T (ID, VALOR, NOME) VALUES (:ID, :vALOR, :AÇÃO)", b);
    Binds none;
    auto r = e->Execute("SELECT ID, VALOR, NOME FROM KORVA.T", none);
    ASSERT_TRUE(r.rows->Next());
    EXPECT_EQ(r.rows->Get(0).Integer(), 7);
    EXPECT_EQ(r.rows->Get(1).Float(), 12.5);
    EXPECT_EQ(r.rows->Get(2).Text(), "x");
    Binds other{{"IE", FieldType::Integer, ParamDir::In, Value(8)}};
    try {
        e->Execute("INSERT INTO KORVA.T (ID) VALUES (:ID)", other);
        ADD_FAILURE() << "accepted";
    } catch (const EngineError& error) {
        EXPECT_EQ(std::string(error.what()).substr(0, 9), "ORA-01008");
    }
}

// One statement run again and again, as a load does, with binds whose names, order and
// number change between runs: each run binds by its own binds' names (the last of a name
// wins), never by the order the run before had.
TEST_F(EngineTest, EachRunOfAStatementBindsByItsOwnBindsNames) {
    const std::string insert = "INSERT INTO KORVA.T (ID, VALOR, NOME) VALUES (:ID, :VALOR, :NOME)";
    auto bind = [](const char* name, Value v) { return Bind{name, FieldType::Unknown, ParamDir::In, std::move(v)}; };
    const std::vector<Binds> runs = {
        {bind("ID", Value(1)), bind("VALOR", Value(1.5)), bind("NOME", Value("a"))},
        {bind("ID", Value(2)), bind("VALOR", Value(2.5)), bind("NOME", Value("b"))},
        {bind("NOME", Value("c")), bind("ID", Value(3)), bind("VALOR", Value(3.5))},
        {bind("VALOR", Value(4.5)), bind("NOME", Value("d")), bind("ID", Value(4))},
        {bind("ID", Value(99)), bind("VALOR", Value(5.5)), bind("NOME", Value("e")), bind("ID", Value(5))},
        {bind("id", Value(6)), bind("valor", Value(6.5)), bind("nome", Value("f"))},
        {bind("ID", Value(7)), bind("VALOR", Value(7.5)), bind("NOME", Value("g"))},
    };
    for (auto run : runs) e->Execute(insert, run);
    Binds onlyTwo{bind("ID", Value(8)), bind("VALOR", Value(8.5))};
    try {
        e->Execute(insert, onlyTwo);
        ADD_FAILURE() << "accepted";
    } catch (const EngineError& error) {
        EXPECT_EQ(std::string(error.what()).substr(0, 9), "ORA-01008");
    }
    Binds none;
    auto r = e->Execute("SELECT ID, VALOR, NOME FROM KORVA.T ORDER BY ID", none);
    std::string rows;
    while (r.rows->Next())
        rows += std::to_string(r.rows->Get(0).Integer()) + "|" + std::to_string(r.rows->Get(1).Float()).substr(0, 3) +
                "|" + r.rows->Get(2).Text() + "\n";
    EXPECT_EQ(rows, "1|1.5|a\n2|2.5|b\n3|3.5|c\n4|4.5|d\n5|5.5|e\n6|6.5|f\n7|7.5|g\n");
}

TEST_F(EngineTest, TracesTextBindsRowsAndErrors) {
    std::vector<TraceEntry> seen;
    e->SetTracer([&](const TraceEntry& t) { seen.push_back(t); });
    Binds b{{"ID", FieldType::Integer, ParamDir::In, Value(5)}};
    e->Execute("INSERT INTO KORVA.T (ID) VALUES (:ID)", b);
    EXPECT_THROW(e->Execute("INSERT INTO KORVA.T (ID) VALUES (:ID)", b), EngineError);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].rows, 1);
    // A bind's type is known only at run time, so a NUMBER column converts text binds,
    // and stores what its precision and scale hold; a row key also refuses NULL.
    EXPECT_EQ(seen[0].engineText,
              "INSERT INTO \"KORVA.T\" (ID) VALUES (ORA_ROW_KEY(ORA_IMPLICIT_NUMBER(?1), 10, 0, 'KORVA.T.ID', 0))");
    EXPECT_EQ(seen[1].error.substr(0, 9), "ORA-00001");
}

TEST_F(EngineTest, SetRoleIsAcceptedAndItsPasswordNeverTraced) {
    std::vector<TraceEntry> seen;
    e->SetTracer([&](const TraceEntry& t) { seen.push_back(t); });
    Exec(*e, "SET ROLE KORVA_USER IDENTIFIED BY segredo123");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].oracleText.find("segredo123"), std::string::npos);
}

std::int64_t NextVal(Engine& e) {
    Binds none;
    auto r = e.Execute("SELECT KORVA_MAT.SQ_NOTA_SAIDA.NEXTVAL FROM DUAL", none);
    r.rows->Next();
    return r.rows->Get(0).Integer();
}

// A number handed out is never handed out again, whatever the transaction that
// took it did: rolled back, or its statement failed and the rest committed.
TEST_F(EngineTest, SequenceNumbersSurviveRollbacksAndFailedStatements) {
    Exec(*e, "CREATE SEQUENCE KORVA_MAT.SQ_NOTA_SAIDA START WITH 101");
    e->StartTransaction();
    EXPECT_EQ(NextVal(*e), 101);
    e->Rollback();
    EXPECT_EQ(NextVal(*e), 102);  // autocommit
    e->StartTransaction();
    Exec(*e, "INSERT INTO KORVA.T (ID) VALUES (1)");
    EXPECT_THROW(Exec(*e, "INSERT INTO KORVA.T (ID) VALUES (KORVA_MAT.SQ_NOTA_SAIDA.NEXTVAL - 102)"), EngineError);
    e->Commit();
    EXPECT_EQ(NextVal(*e), 104);
    Exec(*e, "BEGIN INSERT INTO KORVA.T (ID) VALUES (KORVA_MAT.SQ_NOTA_SAIDA.NEXTVAL); ROLLBACK; END;");
    EXPECT_EQ(NextVal(*e), 106);
    // A re-created sequence starts afresh.
    Exec(*e, "DROP SEQUENCE KORVA_MAT.SQ_NOTA_SAIDA");
    Exec(*e, "CREATE SEQUENCE KORVA_MAT.SQ_NOTA_SAIDA START WITH 1");
    EXPECT_EQ(NextVal(*e), 1);
}

// A small translation cache: statements that fall out of it while another runs, or
// come back after it, still run their own text with their own binds.
TEST(TranslationCache, EntriesLeftOutKeepWorking) {
    RoutineRegistry routines;
    EngineOptions o;
    o.translationCacheSize = 2;
    auto e = sqltest::OpenMemoryEngine(routines, o);
    Exec(*e, "CREATE TABLE KORVA.T (ID NUMBER(10), NOME VARCHAR2(10))");
    for (int n = 0; n < 30; ++n) Exec(*e, "INSERT INTO KORVA.T VALUES (" + std::to_string(n) + ", 'x')");
    for (int round = 0; round < 3; ++round)
        for (int n = 0; n < 30; n += 7) {
            Binds b{{"ID", FieldType::Integer, ParamDir::In, Value(n)}};
            auto r = e->Execute("SELECT ID + " + std::to_string(round) + " FROM KORVA.T WHERE ID = :ID", b);
            ASSERT_TRUE(r.rows->Next());
            EXPECT_EQ(r.rows->Get(0).Integer(), n + round);
        }
    // A block whose statements push each other out while the block runs.
    Binds none;
    e->Execute(
        "BEGIN FOR R IN (SELECT ID FROM KORVA.T WHERE ID < 3) LOOP UPDATE KORVA.T SET NOME = 'y' WHERE ID = R.ID; "
        "INSERT INTO KORVA.T VALUES (100 + R.ID, 'z'); END LOOP; END;",
        none);
    EXPECT_EQ(Count(*e, "KORVA.T WHERE NOME = 'y'"), 3);
    EXPECT_EQ(Count(*e, "KORVA.T WHERE ID >= 100"), 3);
}

// The process keeps the translations its engines make with the default routines: another
// database's engine takes one only where every table the text reads has the same columns
// there and the routines are the same, else translates the text for itself.
TEST(KeptTranslations, AnotherDatabaseTakesATranslationOnlyWithTheSameColumnsAndRoutines) {
    struct Case {
        const char* name;
        const char* first;   // the first database's table
        const char* second;  // the second's
        const char* sql;
        bool sameColumns;
    };
    const Case cases[] = {
        {"a number column where the first had text", "CREATE TABLE KORVA.KT1 (ID NUMBER(10), C VARCHAR2(10))",
         "CREATE TABLE KORVA.KT1 (ID NUMBER(10), C NUMBER(10))", "SELECT ID FROM KORVA.KT1 WHERE C = '01'", false},
        {"the key kept as the row key", "CREATE TABLE KORVA.KT2 (ID NUMBER(10), NOME VARCHAR2(10))",
         "CREATE TABLE KORVA.KT2 (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(10))",
         "INSERT INTO KORVA.KT2 (ID, NOME) VALUES (:ID, :NOME)", false},
        {"the columns in another order", "CREATE TABLE KORVA.KT3 (A NUMBER(10), B VARCHAR2(10))",
         "CREATE TABLE KORVA.KT3 (B VARCHAR2(10), A NUMBER(10))", "INSERT INTO KORVA.KT3 VALUES (:P1, :P2)", false},
        {"the same columns", "CREATE TABLE KORVA.KT4 (ID NUMBER(10), C VARCHAR2(10))",
         "CREATE TABLE KORVA.KT4 (ID NUMBER(10), C VARCHAR2(10))", "SELECT ID FROM KORVA.KT4 WHERE C = '01'", true},
    };
    auto sqlite = [](Engine& e) -> sql::SqliteEngine& { return static_cast<sql::SqliteEngine&>(e); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto first = OpenSqliteEngine(":memory:");
        Exec(*first, c.first);
        const std::string kept = first->Translate(c.sql);
        auto second = OpenSqliteEngine(":memory:");
        Exec(*second, c.second);
        const std::string own = sqlite(*second).TranslateWith(c.sql, {}).text;
        EXPECT_EQ(kept == own, c.sameColumns) << kept << "\n" << own;
        EXPECT_EQ(second->Translate(c.sql), own);
        // And back on the first database's columns, from an engine of its own.
        auto third = OpenSqliteEngine(":memory:");
        Exec(*third, c.first);
        EXPECT_EQ(third->Translate(c.sql), kept);
    }
}

// A default routine registered again with another result type is translated again.
TEST(KeptTranslations, ARoutineRegisteredAgainIsTranslatedAgain) {
    const std::string sql = "SELECT ID FROM KORVA.KT5 WHERE KORVA.KT5_VALOR() = ID";
    auto registered = [](FieldType result) {
        Routine r;
        r.name = "KORVA.KT5_VALOR";
        r.result = result;
        r.body = [result](RoutineCall& c) { c.result = result == FieldType::String ? Value("1") : Value(1); };
        RoutineRegistry::Default().Register(r);
    };
    auto opened = [] {
        auto e = OpenSqliteEngine(":memory:");
        Exec(*e, "CREATE TABLE KORVA.KT5 (ID NUMBER(10))");
        Exec(*e, "INSERT INTO KORVA.KT5 VALUES (1)");
        return e;
    };
    registered(FieldType::String);
    auto first = opened();
    const std::string kept = first->Translate(sql);
    registered(FieldType::Integer);
    auto second = opened();
    const std::string own = static_cast<sql::SqliteEngine&>(*second).TranslateWith(sql, {}).text;
    EXPECT_NE(kept, own);
    EXPECT_EQ(second->Translate(sql), own);
    EXPECT_EQ(Count(*second, "KORVA.KT5 WHERE KORVA.KT5_VALOR() = ID"), 1);
}

TEST(SiblingConnections, SequenceNumbersRolledBackOnOneAreNotReusedByAnother) {
    auto path = std::filesystem::temp_directory_path() / ("korva_sql_seq_" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(path);
    {
        auto a = OpenSqliteEngine(path.string());
        auto b = OpenSqliteEngine(path.string());
        Exec(*a, "CREATE SEQUENCE KORVA_MAT.SQ_NOTA_SAIDA START WITH 1");
        a->StartTransaction();
        EXPECT_EQ(NextVal(*a), 1);
        a->Rollback();
        EXPECT_EQ(NextVal(*b), 2);
        EXPECT_EQ(NextVal(*a), 3);
    }
    for (const char* ext : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + ext);
}

TEST(SiblingConnections, AWriterWaitsThenFailsWithResourceBusy) {
    auto path = std::filesystem::temp_directory_path() / ("korva_sql_sibling_" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(path);
    EngineOptions o;
    o.busyTimeoutMs = 50;
    auto a = OpenSqliteEngine(path.string(), o);
    auto b = OpenSqliteEngine(path.string(), o);
    Exec(*a, "CREATE TABLE KORVA.T (ID NUMBER)");
    Exec(*a, "CREATE GLOBAL TEMPORARY TABLE KORVA.TMP (ID NUMBER) ON COMMIT PRESERVE ROWS");
    // Temporary tables are per connection: each sees only its own rows.
    Exec(*a, "INSERT INTO KORVA.TMP VALUES (1)");
    auto c = OpenSqliteEngine(path.string(), o);
    EXPECT_EQ(Count(*c, "KORVA.TMP"), 0);
    a->StartTransaction();
    Exec(*a, "LOCK TABLE KORVA.T IN EXCLUSIVE MODE");
    // Readers are not blocked; writers are, until the lock holder ends.
    EXPECT_EQ(Count(*b, "KORVA.T"), 0);
    try {
        Exec(*b, "INSERT INTO KORVA.T VALUES (2)");
        ADD_FAILURE() << "the write should have waited and failed";
    } catch (const EngineError& err) {
        EXPECT_EQ(err.Code(), 54);
    }
    a->Commit();
    Exec(*b, "INSERT INTO KORVA.T VALUES (2)");
    EXPECT_EQ(Count(*a, "KORVA.T"), 1);
    a.reset();
    b.reset();
    c.reset();
    std::filesystem::remove(path);
}

TEST(SiblingConnections, ALockOfATableDroppedSinceItsLastLockFindsItMissing) {
    auto path = std::filesystem::temp_directory_path() / ("korva_sql_lockdrop_" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(path);
    {
        auto a = OpenSqliteEngine(path.string());
        auto b = OpenSqliteEngine(path.string());
        auto lock = [](Engine& e, const char* table) {
            e.StartTransaction();
            try {
                Exec(e, std::string("LOCK TABLE ") + table + " IN EXCLUSIVE MODE");
            } catch (const EngineError& err) {
                e.Rollback();
                return err.Code();
            }
            e.Commit();
            return 0;
        };
        Exec(*a, "CREATE TABLE KORVA.T1 (ID NUMBER)");
        Exec(*a, "CREATE TABLE KORVA.T2 (ID NUMBER)");
        EXPECT_EQ(lock(*a, "KORVA.T1"), 0);
        EXPECT_EQ(lock(*a, "KORVA.T2"), 0);
        EXPECT_EQ(lock(*a, "KORVA.NENHUMA"), 942);
        // Dropped by the other connection, then by this one.
        Exec(*b, "DROP TABLE KORVA.T1");
        EXPECT_EQ(lock(*a, "KORVA.T1"), 942);
        Exec(*a, "DROP TABLE KORVA.T2");
        EXPECT_EQ(lock(*a, "KORVA.T2"), 942);
        Exec(*b, "CREATE TABLE KORVA.T1 (ID NUMBER)");
        EXPECT_EQ(lock(*a, "KORVA.T1"), 0);
    }
    for (const char* ext : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + ext);
}

// A statement run again keeps its columns' description from the run before: it must be
// what a connection that never ran it reads, also once the other connection changed the
// table under it.
TEST(SiblingConnections, AQueryRunAgainDescribesItsColumnsAsAConnectionRunningItFirst) {
    auto path = std::filesystem::temp_directory_path() / ("korva_sql_describe_" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(path);
    {
        auto a = OpenSqliteEngine(path.string());
        auto b = OpenSqliteEngine(path.string());
        const std::string text = "SELECT ID, NOME, DECODE(:K, 1, 5) V FROM KORVA.T4";
        auto describe = [&](Engine& e, std::int64_t k) {
            Binds binds{{"K", FieldType::Integer, ParamDir::In, Value(k)}};
            auto r = e.Execute(text, binds);
            std::string d;
            for (const ColumnInfo& c : r.rows->Columns())
                d += c.name + ":" + std::to_string(static_cast<int>(c.type)) + (c.required ? "!" : "") + ":" + c.table +
                     "." + c.column + " ";
            return d;
        };
        auto fresh = [&](std::int64_t k) { return describe(*OpenSqliteEngine(path.string()), k); };
        Exec(*a, "CREATE TABLE KORVA.T4 (ID NUMBER(10) NOT NULL, NOME VARCHAR2(10))");
        Exec(*a, "INSERT INTO KORVA.T4 (ID, NOME) VALUES (1, 'A')");
        const std::string antes = fresh(1);
        EXPECT_EQ(describe(*a, 1), antes);
        EXPECT_EQ(describe(*a, 1), antes);
        EXPECT_EQ(describe(*a, 2), fresh(2));
        EXPECT_EQ(describe(*a, 1), antes);
        Exec(*b, "DROP TABLE KORVA.T4");
        Exec(*b, "CREATE TABLE KORVA.T4 (ID VARCHAR2(10), NOME NUMBER(5) NOT NULL)");
        Exec(*b, "INSERT INTO KORVA.T4 (ID, NOME) VALUES ('1', 7)");
        const std::string depois = fresh(1);
        EXPECT_NE(depois, antes);
        EXPECT_EQ(describe(*a, 1), depois);
        EXPECT_EQ(describe(*a, 2), fresh(2));
    }
    for (const char* ext : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + ext);
}

// Two connections on one file, each driven by its own thread as two programs would:
// a transaction that reads and then writes while the other connection writes and
// commits waits for the file's write lock, never fails at once with ORA-00054.
struct TwoConnections : ::testing::Test {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("korva_sql_two_" + std::to_string(::getpid()) + ".db");
    std::unique_ptr<Engine> a, b;
    void SetUp() override {
        std::filesystem::remove(path);
        a = OpenSqliteEngine(path.string());
        b = OpenSqliteEngine(path.string());
        Exec(*a, "CREATE TABLE KORVA.T (ID NUMBER PRIMARY KEY)");
    }
    void TearDown() override {
        a.reset();
        b.reset();
        for (const char* ext : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + ext);
    }
    // Runs `work` on another thread, gives it time to reach the lock, and returns
    // the error it ended with ("" when none) once `meanwhile` has run here.
    static std::string Alongside(const std::function<void()>& work, const std::function<void()>& meanwhile) {
        std::string error;
        std::thread other([&] {
            try {
                work();
            } catch (const std::exception& e) {
                error = e.what();
            }
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        std::string mine;
        try {
            meanwhile();
        } catch (const std::exception& e) {
            mine = e.what();
        }
        other.join();
        return error + mine;
    }
};

TEST_F(TwoConnections, AReadingTransactionWritesAfterTheOtherCommitted) {
    std::int64_t seen = -1;
    a->StartTransaction();
    seen = Count(*a, "KORVA.T");
    // The other connection writes on its own and commits while this one has read.
    std::string error = Alongside([&] { Exec(*b, "INSERT INTO KORVA.T VALUES (2)"); },
                                  [&] {
                                      Exec(*a, "INSERT INTO KORVA.T VALUES (1)");
                                      a->Commit();
                                  });
    EXPECT_EQ(error, "");
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(Count(*b, "KORVA.T"), 2);
}

// Two stations drawing numbers outside a transaction, as the numbering blocks and the
// stand-ins called on their own do: each reads the highest number and writes the next.
// A unit that had read when the other held the write lock was refused at once with
// ORA-00054, well inside the lock's time-out; now every unit waits its turn, and the
// numbers are neither lost nor drawn twice (the key refuses a repeat).
TEST(SiblingConnections, UnitsThatReadThenWriteWaitForTheLockInsteadOfFailing) {
    auto path = std::filesystem::temp_directory_path() / ("korva_sql_units_" + std::to_string(::getpid()) + ".db");
    for (const char* ext : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + ext);
    RoutineRegistry routines;
    Routine proxima;
    proxima.name = "KORVA.PROXIMO_NUMERO";
    proxima.kind = RoutineKind::Procedure;
    proxima.body = [](RoutineCall& c) {
        Binds none;
        auto r = c.engine.Execute("SELECT NVL(MAX(ID), 0) FROM KORVA.T", none);
        r.rows->Next();
        std::int64_t n = r.rows->Get(0).Integer();
        Binds b{{"N", FieldType::Integer, ParamDir::In, Value(n + 1)}};
        c.engine.Execute("INSERT INTO KORVA.T (ID) VALUES (:N)", b);
    };
    routines.Register(proxima);
    EngineOptions o;
    o.routines = &routines;
    o.busyTimeoutMs = 10000;
    auto setup = OpenSqliteEngine(path.string(), o);
    Exec(*setup, "CREATE TABLE KORVA.T (ID NUMBER PRIMARY KEY)");
    const struct {
        const char* how;
        std::function<void(Engine&)> draw;
    } cases[] = {
        {"a block", [](Engine& e) {
             Binds none;
             e.Execute("DECLARE N NUMBER; BEGIN SELECT NVL(MAX(ID), 0) INTO N FROM KORVA.T; "
                       "INSERT INTO KORVA.T (ID) VALUES (N + 1); END;", none);
         }},
        {"a stand-in called on its own", [](Engine& e) {
             Binds none;
             e.CallProcedure("KORVA.PROXIMO_NUMERO", none);
         }},
        {"a stand-in inside a block", [](Engine& e) {
             Binds none;
             e.Execute("BEGIN KORVA.PROXIMO_NUMERO; END;", none);
         }},
    };
    const int each = 60;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Exec(*setup, "DELETE FROM KORVA.T");
        std::vector<std::string> errors;
        std::mutex m;
        auto station = [&] {
            auto e = OpenSqliteEngine(path.string(), o);
            for (int i = 0; i < each; ++i) {
                try {
                    c.draw(*e);
                } catch (const std::exception& x) {
                    std::lock_guard l(m);
                    errors.push_back(x.what());
                }
            }
        };
        std::thread one(station), two(station);
        one.join();
        two.join();
        EXPECT_TRUE(errors.empty()) << errors.size() << " refused, first: " << errors.front();
        EXPECT_EQ(Count(*setup, "KORVA.T"), 2 * each);
    }
    setup.reset();
    for (const char* ext : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + ext);
}

TEST_F(TwoConnections, ATransactionStartedWhileTheOtherWritesWaitsForItsCommit) {
    b->StartTransaction();
    Exec(*b, "INSERT INTO KORVA.T VALUES (2)");
    std::int64_t seen = -1;
    std::string error = Alongside(
        [&] {
            a->StartTransaction();
            seen = Count(*a, "KORVA.T");
            Exec(*a, "INSERT INTO KORVA.T VALUES (1)");
            a->Commit();
        },
        [&] { b->Commit(); });
    EXPECT_EQ(error, "");
    EXPECT_EQ(seen, 1);  // what the other committed before this transaction wrote
    EXPECT_EQ(Count(*b, "KORVA.T"), 2);
}

}  // namespace
