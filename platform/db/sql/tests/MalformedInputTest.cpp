// Text that is not a statement the engine can run - malformed, nested past the
// limits, or building texts past Oracle's lengths - ends in an Oracle error with
// the position of what is wrong: never a hang, a crash or a run out of memory.
#include <gtest/gtest.h>

#include <string>

#include "platform/db/sql/SqliteEngine.h"

namespace {

using namespace db;

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

struct MalformedInputTest : ::testing::Test {
    RoutineRegistry routines;
    std::unique_ptr<Engine> e;
    void SetUp() override {
        EngineOptions o;
        o.routines = &routines;
        e = OpenSqliteEngine(":memory:", o);
        Binds none;
        e->Execute("CREATE TABLE KORVA.T (ID NUMBER(10), SITUACAO VARCHAR2(1), NOME VARCHAR2(40))", none);
    }
};

TEST_F(MalformedInputTest, AreOracleErrorsAtTheOffendingPosition) {
    const std::string deepParens = "SELECT " + Repeat("(", 30000) + "1" + Repeat(")", 30000) + " FROM DUAL";
    const std::string deepCase =
        "SELECT " + Repeat("CASE WHEN 1 = 1 THEN ", 300) + "1" + Repeat(" END", 300) + " FROM DUAL";
    const std::string deepBlocks = Repeat("BEGIN ", 5000) + "NULL;" + Repeat(" END;", 5000);
    struct Case {
        std::string sql;
        int code;
        int position;  // -1: any
    } cases[] = {
        // Concatenation with an operand missing once hung the translator.
        {"SELECT * FROM KORVA.T WHERE SITUACAO = - || 'x'", 936, 41},
        {"SELECT * FROM KORVA.T WHERE (|| 'x')", 936, 29},
        {"SELECT 'a' || FROM DUAL", 936, 11},
        {"SELECT 'a' || FROM KORVA.T", 936, 11},
        // Unmatched parentheses, in statements and blocks.
        {"INSERT INTO KORVA.T VALUES (1", 907, 27},
        {"SELECT * FROM KORVA.T WHERE ID IN (1, 2", 907, 34},
        {"SELECT * FROM KORVA.T WHERE (ID = 1))", 933, 36},
        // A WHERE with an outer join before the FROM it belongs to.
        {"SELECT A.ID, B WHERE A.ID(+) = 1 FROM KORVA.T A", 933, 15},
        {"UPDATE KORVA.T SET NOME = UPPER(NOME WHERE ID = 1", 907, 31},
        {"BEGIN FOR R IN (SELECT 1 FROM DUAL LOOP NULL; END LOOP; END;", 907, 15},
        {"BEGIN NULL; END; )", 933, 17},
        // Names and DDL cut short.
        {"UPDATE T.", 1747, 8},
        {"SELECT T. FROM KORVA.T T", 1747, 8},
        {"CREATE SEQUENCE S INCREMENT BY X", 1722, 31},
        {"CREATE SEQUENCE S START WITH 99999999999999999999", 1722, 29},
        {"CREATE UNIQUE INDEX I ON KORVA.T", 906, 32},
        {"CREATE INDEX I ON", 903, 17},
        {"CREATE TABLE", 903, 12},
        {"DROP SEQUENCE", 903, 13},
        {"LOCK TABLE", 903, 10},
        // Clauses missing or out of order where a pass cuts the statement at them.
        {"UPDATE KORVA.T S = 'x' WHERE ROWNUM = 1", 971, 23},
        {"ALTER TABLE KORVA.T ADD", 904, 23},
        {"SELECT ID FROM KORVA.T ORDER BY ID WHERE ROWNUM = 1", 933, 23},
        {"SELECT ID WHERE ROWNUM = 1 FROM KORVA.T", 933, 10},
        // Shapes Oracle refuses when it parses: a range between names, (+) in an IN,
        // an IN list without an expression.
        {"SELECT A..B FROM DUAL", 1747, 8},
        {"SELECT ID FROM KORVA.T WHERE ID.. = 1", 1747, 31},
        {"SELECT 1 FROM KORVA.T A, KORVA.T B WHERE A.ID(+) IN (1, 2)", 1719, 45},
        {"SELECT 1 FROM KORVA.T A, KORVA.T B WHERE A.ID(+) NOT IN (1, 2)", 1719, 45},
        {"SELECT 1 FROM KORVA.T A, KORVA.T B WHERE 1 IN (B.ID, A.ID(+))", 1719, 57},
        {"SELECT ID FROM KORVA.T WHERE ID IN ()", 936, 36},
        // Two queries run together: the second SELECT ends nothing.
        {"SELECT ID FROM KORVA.T WHERE ROWNUM < 4 AND ID > 1 SELECT GROUP BY ID", 933, 51},
        {"DELETE FROM KORVA.T WHERE ID NOT IN ( )", 936, 38},
        // Nesting past the limits: ours, or the deeper of SQLite's parser, whose stack
        // a CASE fills faster than a parenthesis.
        {deepParens, 6550, 107},
        {deepCase, 6550, -1},
        {"SELECT " + Repeat("CASE WHEN 1 = 1 THEN ", 99) + "1" + Repeat(" END", 99) + " FROM DUAL", 6550, -1},
        {"SELECT " + Repeat("(", 99) + "1" + Repeat(")", 99) + " FROM DUAL", 6550, -1},
        // More branches than SQLite's compound SELECT takes.
        {Repeat("SELECT 1 FROM DUAL UNION ALL ", 600) + "SELECT 1 FROM DUAL", 6550, -1},
        {deepBlocks, 6550, 606},
        // Dates past the calendar.
        {"SELECT ADD_MONTHS(SYSDATE, 1e12) FROM DUAL", 1841, -1},
        {"SELECT TO_CHAR(SYSDATE + 1e12, 'DD/MM/YYYY') FROM DUAL", 1841, -1},
        // A date mask's quoted literal left open, read as TO_CHAR reads it; the text's
        // blanks before it once sent the reading back to the mask's start for ever.
        {"SELECT TO_DATE('  x', '\"x') FROM DUAL", 1861, -1},
        {"SELECT TO_DATE('12 x', 'DD\"x') FROM DUAL", 1861, -1},
        {"SELECT TO_CHAR(SYSDATE, 'DD\"x') FROM DUAL", 1861, -1},
        // A block's loop bound that is no number: PL/SQL's VALUE_ERROR.
        {"BEGIN FOR I IN 'a' .. 2 LOOP NULL; END LOOP; END;", 6502, -1},
        // LISTAGG cut short at each of its words, or given too much or too little.
        {"SELECT LISTAGG(NOME) FROM KORVA.T", 2000, 21},
        {"SELECT LISTAGG(NOME)", 2000, 20},
        {"SELECT LISTAGG(NOME) WITHIN", 2000, 27},
        {"SELECT LISTAGG(NOME) WITHIN GROUP", 906, 33},
        {"SELECT LISTAGG(NOME) WITHIN GROUP ()", 30491, 35},
        {"SELECT LISTAGG(NOME) WITHIN GROUP (ORDER BY) FROM KORVA.T", 936, 43},
        {"SELECT LISTAGG(NOME) WITHIN GROUP (ORDER BY DESC) FROM KORVA.T", 936, 44},
        {"SELECT LISTAGG() WITHIN GROUP (ORDER BY ID) FROM KORVA.T", 909, 7},
        {"SELECT LISTAGG(NOME, ',', 1) WITHIN GROUP (ORDER BY ID) FROM KORVA.T", 909, 7},
        {"SELECT LISTAGG(NOME, ',') WITHIN GROUP (ORDER BY ID) OVER () FROM KORVA.T", 6550, 53},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.sql.substr(0, 80));
        Binds none;
        try {
            e->Execute(c.sql, none);
            ADD_FAILURE() << "no error";
        } catch (const EngineError& err) {
            EXPECT_EQ(err.Code(), c.code) << err.what();
            if (c.position >= 0) {
                EXPECT_EQ(err.Position(), c.position) << err.what();
            }
        }
    }
    // The engine is still fine afterwards.
    Binds none;
    auto r = e->Execute("SELECT COUNT(*) FROM KORVA.T", none);
    ASSERT_TRUE(r.rows->Next());
    EXPECT_EQ(r.rows->Get(0).Integer(), 0);
}

// Nesting within the limit still runs.
TEST_F(MalformedInputTest, NestingWithinTheLimitRuns) {
    Binds none;
    auto r = e->Execute("SELECT " + Repeat("(", 40) + "1" + Repeat(")", 40) + " FROM DUAL", none);
    ASSERT_TRUE(r.rows->Next());
    EXPECT_EQ(r.rows->Get(0).Integer(), 1);
    e->Execute(Repeat("BEGIN ", 90) + "NULL;" + Repeat(" END;", 90), none);
}

// Long chains of each construct translate (each pass reads them in one sweep, not
// once per element) and give their result.
TEST_F(MalformedInputTest, LongChainsRun) {
    Binds none;
    e->Execute("INSERT INTO KORVA.T VALUES (7, 'A', 'x')", none);
    std::string unions = "SELECT 1 N FROM DUAL";
    for (int n = 2; n <= 200; ++n) unions += " UNION ALL SELECT " + std::to_string(n) + " FROM DUAL";
    std::string inList = "1";
    for (int n = 2; n <= 2000; ++n) inList += ", " + std::to_string(n);
    std::string joins = "SELECT COUNT(*) FROM KORVA.T T0";
    for (int n = 1; n < 60; ++n) joins += ", KORVA.T T" + std::to_string(n);
    joins += " WHERE T0.ID = 7";
    for (int n = 1; n < 60; ++n) joins += " AND T" + std::to_string(n) + ".ID(+) = T" + std::to_string(n - 1) + ".ID";
    // ROWNUM on grouped blocks nested in each other's WHERE.
    std::string grouped = "SELECT ID FROM KORVA.T WHERE ROWNUM < 4 AND NOME = 'x' GROUP BY ID";
    for (int n = 0; n < 30; ++n)
        grouped = "SELECT ID" + std::string(n == 29 ? ", COUNT(*)" : "") +
                  " FROM KORVA.T WHERE ROWNUM < 4 AND ID IN (" + grouped + ") AND NOME = 'x' GROUP BY ID";
    std::string whens = "SELECT CASE ID";
    for (int n = 1; n <= 1000; ++n) whens += " WHEN " + std::to_string(n) + " THEN 'w" + std::to_string(n) + "'";
    whens += " END FROM KORVA.T";
    struct Case {
        std::string sql;
        std::string value;
    } cases[] = {
        {"SELECT COUNT(*), SUM(N) FROM (" + unions + ")", "200|20100"},
        {"SELECT COUNT(*) FROM (" + unions + ") WHERE N IN (SELECT ID FROM KORVA.T)", "1|"},
        {"SELECT " + Repeat("(SELECT ", 10) + "ID FROM KORVA.T" + Repeat(")", 10) + " FROM DUAL", "7|"},
        {"SELECT COUNT(*) FROM KORVA.T WHERE ID IN (" + inList + ")", "1|"},
        {joins, "1|"},
        {whens, "w7|"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.sql.substr(0, 80));
        auto r = e->Execute(c.sql, none);
        ASSERT_TRUE(r.rows->Next());
        std::string got;
        for (int n = 0; n < static_cast<int>(r.rows->Columns().size()); ++n) {
            const Value& v = r.rows->Get(n);
            got += (v.IsInteger() ? std::to_string(v.Integer()) : v.IsText() ? v.Text() : "?") + "|";
        }
        EXPECT_EQ(got, c.value + (c.value.back() == '|' ? "" : "|"));
    }
    // Nested past what SQLite's parser takes, but translated: each block's conditions
    // once, not copied into every block that holds it (2^30 copies).
    EXPECT_LT(e->Translate(grouped).size(), 20 * grouped.size());
}

// A VARCHAR2 holds 4000 characters in SQL and 32767 in PL/SQL; building a longer
// text is refused instead of taking seconds and hundreds of megabytes.
TEST_F(MalformedInputTest, TextsStopAtVarcharLimits) {
    struct Case {
        std::string sql;
        int code;  // 0: runs
        size_t length;
    } cases[] = {
        {"SELECT LPAD('x', 4000) FROM DUAL", 0, 4000},
        {"SELECT RPAD('x', 4000, 'ab') FROM DUAL", 0, 4000},
        {"SELECT LPAD('x', 10000000) FROM DUAL", 1489, 0},
        {"SELECT RPAD('x', 1e300) FROM DUAL", 1489, 0},
        {"SELECT RPAD('x', 4000, 'y') || 'z' FROM DUAL", 1489, 0},
        {"SELECT REPLACE(RPAD('x', 4000, 'x'), 'x', 'xx') FROM DUAL", 1489, 0},
        {"SELECT SUBSTR('abc', 1e300) FROM DUAL", 0, 0},
        {"SELECT SUBSTR('abc', 2, 1e300) FROM DUAL", 0, 2},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.sql);
        Binds none;
        try {
            auto r = e->Execute(c.sql, none);
            ASSERT_TRUE(r.rows->Next());
            EXPECT_EQ(c.code, 0);
            Value v = r.rows->Get(0);
            EXPECT_EQ(v.IsNull() ? 0 : v.Text().size(), c.length);
        } catch (const EngineError& err) {
            EXPECT_EQ(err.Code(), c.code) << err.what();
        }
    }
    // In a block the limit is PL/SQL's.
    Binds binds{Bind{"R", FieldType::String, ParamDir::Out, Value()}};
    e->Execute("BEGIN :R := LPAD('x', 5000); END;", binds);
    EXPECT_EQ(binds[0].value.Text().size(), 5000u);
    try {
        e->Execute("BEGIN :R := LPAD('x', 40000); END;", binds);
        ADD_FAILURE() << "no error";
    } catch (const EngineError& err) {
        EXPECT_EQ(err.Code(), 6502) << err.what();
    }
}

// A block's loop of PL/SQL alone never reaches SQLite, whose progress handler stops the
// statements: the engine's cancel is asked before each of the block's statements, a
// handler's too, and the block ends as a cancelled call with its writes undone.
TEST(BlockCancelTest, StopsLoopsThatNeverReachSqlite) {
    RoutineRegistry routines;
    int asked = 0;
    EngineOptions o;
    o.routines = &routines;
    o.cancelled = [&] { return ++asked > 1000; };
    auto e = OpenSqliteEngine(":memory:", o);
    Binds none;
    e->Execute("CREATE TABLE KORVA.T (ID NUMBER(10))", none);
    e->Execute("BEGIN FOR I IN 1 .. 10 LOOP NULL; END LOOP; END;", none);
    EXPECT_EQ(asked, 11);  // the loop, then each of its ten runs
    for (std::string block : {
             "BEGIN INSERT INTO KORVA.T VALUES (1); FOR I IN 1 .. 2053599449 LOOP NULL; END LOOP; END;",
             "BEGIN INSERT INTO KORVA.T VALUES (1); LOOP BEGIN NULL; EXCEPTION WHEN OTHERS THEN NULL; END; "
             "END LOOP; END;",
             "DECLARE X NUMBER := 0; BEGIN INSERT INTO KORVA.T VALUES (1); WHILE 1 = 1 LOOP X := X + 1; END LOOP; "
             "END;",
         }) {
        SCOPED_TRACE(block);
        asked = 0;
        try {
            e->Execute(block, none);
            ADD_FAILURE() << "ran to its end";
        } catch (const EngineError& x) {
            EXPECT_EQ(x.Code(), 1013);
        }
        auto r = e->Execute("SELECT COUNT(*) FROM KORVA.T", none);
        ASSERT_TRUE(r.rows->Next());
        EXPECT_EQ(r.rows->Get(0).Integer(), 0);
    }
}

}  // namespace
