// Every way of writing a row converts each value by its column's type, as Oracle
// does: NUMBER(p,s) rounds, DATE reads text by the session's format, VARCHAR2 takes
// a number's text by the session's decimal sign. The table below is the list of
// shapes the row-sources pass knows; a shape it cannot read is refused (the second
// table), so a new way of writing rows fails loudly instead of storing raw values.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/db/sql/SqliteEngine.h"
#include "platform/db/sql/tests/MemoryEngine.h"

namespace {

using namespace db;

struct StorePaths : ::testing::Test {
    RoutineRegistry routines;
    std::unique_ptr<Engine> e;
    Binds none;
    void SetUp() override {
        e = sqltest::OpenMemoryEngine(routines);
        Run("CREATE TABLE KORVA.T (ID NUMBER(5), V NUMBER(15,2), D DATE, S VARCHAR2(6))");
        Run("CREATE TABLE KORVA.ORIGEM (ID NUMBER(5), V VARCHAR2(10), D VARCHAR2(10), S NUMBER)");
        Run("INSERT INTO KORVA.ORIGEM VALUES (1, '7,919', '13/03/2024', 12.5)");
    }
    void Run(const std::string& sql, Binds& binds) { e->Execute(sql, binds); }
    void Run(const std::string& sql) { e->Execute(sql, none); }
    // What the row of ID 1 holds: V as stored, D + 1 as a day, S as stored.
    std::string Stored() {
        auto r =
            e->Execute("SELECT V, TO_CHAR(D + 1, 'DD/MM/YYYY'), S, COUNT(*) OVER () FROM KORVA.T WHERE ID = 1", none);
        if (!r.rows->Next()) return "no row";
        char v[32] = "?";
        if (r.rows->Get(0).IsFloat()) std::snprintf(v, sizeof v, "%.12g", r.rows->Get(0).Float());
        return std::string(v) + "|" + r.rows->Get(1).Text() + "|" + r.rows->Get(2).Text() + "|" +
               std::to_string(r.rows->Get(3).Integer());
    }
};

// Each shape writes 7.919, '13/03/2024' and 12.5 into ID 1's V, D and S.
TEST_F(StorePaths, EveryShapeOfWrittenRowsConvertsByTheColumnsType) {
    const char* shapes[][2] = {
        {"VALUES", "INSERT INTO KORVA.T (ID, V, D, S) VALUES (1, 7.919, '13/03/2024', 12.5)"},
        {"VALUES of several rows",
         "INSERT INTO KORVA.T (ID, V, D, S) VALUES (2, 1, NULL, 'x'), (1, 7.919, '13/03/2024', 12.5)"},
        {"SELECT", "INSERT INTO KORVA.T (ID, V, D, S) SELECT 1, 7.919, '13/03/2024', 12.5 FROM DUAL"},
        {"SELECT without a column list", "INSERT INTO KORVA.T SELECT 1, 7.919, '13/03/2024', 12.5 FROM DUAL"},
        {"query in parentheses", "INSERT INTO KORVA.T (SELECT 1, 7.919, '13/03/2024', 12.5 FROM DUAL)"},
        {"WITH",
         "INSERT INTO KORVA.T (ID, V, D, S) WITH X AS (SELECT 1 A, 7.919 B, '13/03/2024' C, 12.5 E FROM DUAL) "
         "SELECT A, B, C, E FROM X"},
        {"WITH and a column list",
         "INSERT INTO KORVA.T (ID, V, D, S) WITH X (A, B, C, E) AS "
         "(SELECT 1, 7.919, '13/03/2024', 12.5 FROM DUAL) SELECT * FROM X"},
        {"UNION ALL",
         "INSERT INTO KORVA.T (ID, V, D, S) SELECT 1, 7.919, '13/03/2024', 12.5 FROM DUAL "
         "UNION ALL SELECT 2, 1, NULL, NULL FROM DUAL"},
        {"UNION",
         "INSERT INTO KORVA.T (ID, V, D, S) SELECT 2, 1, NULL, NULL FROM DUAL "
         "UNION SELECT 1, 7.919, '13/03/2024', 12.5 FROM DUAL"},
        {"MINUS",
         "INSERT INTO KORVA.T (ID, V, D, S) SELECT 1, 7.919, '13/03/2024', 12.5 FROM DUAL "
         "MINUS SELECT 2, 1, NULL, NULL FROM DUAL"},
        {"WITH and UNION ALL",
         "INSERT INTO KORVA.T (ID, V, D, S) WITH X AS (SELECT 7.919 B FROM DUAL) "
         "SELECT 1, B, '13/03/2024', 12.5 FROM X UNION ALL SELECT 2, B, NULL, NULL FROM X"},
        {"SELECT * of text columns", "INSERT INTO KORVA.T SELECT * FROM KORVA.ORIGEM"},
        {"binds", "INSERT INTO KORVA.T (ID, V, D, S) VALUES (:ID, :V, :D, :S)"},
        {"binds in a UNION",
         "INSERT INTO KORVA.T (ID, V, D, S) SELECT :ID, :V, :D, :S FROM DUAL "
         "UNION ALL SELECT 2, 1, NULL, NULL FROM DUAL"},
        {"a block with locals",
         "DECLARE V NUMBER := 7.919; BEGIN INSERT INTO KORVA.T (ID, V, D, S) "
         "WITH X AS (SELECT '13/03/2024' C FROM DUAL) SELECT 1, V, C, 12.5 FROM X "
         "UNION ALL SELECT 2, 1, NULL, NULL FROM DUAL; END;"},
        {"UPDATE SET", "UPDATE KORVA.T SET V = 7.919, D = '13/03/2024', S = 12.5 WHERE ID = 1"},
        {"UPDATE SET = (query)",
         "UPDATE KORVA.T SET V = (SELECT 7.919 FROM DUAL), D = (SELECT '13/03/2024' FROM DUAL), "
         "S = (SELECT 12.5 FROM DUAL) WHERE ID = 1"},
        {"UPDATE SET (columns) = (query)",
         "UPDATE KORVA.T SET (V, D, S) = (SELECT 7.919, '13/03/2024', 12.5 FROM DUAL) "
         "WHERE ID = 1"},
        {"UPDATE SET (columns) = (UNION)",
         "UPDATE KORVA.T SET (V, D, S) = (SELECT 7.919, '13/03/2024', 12.5 FROM DUAL "
         "UNION SELECT 7.919, '13/03/2024', 12.5 FROM DUAL) WHERE ID = 1"},
        {"UPDATE SET (columns) = (SELECT *)",
         "UPDATE KORVA.T SET (ID, V, D, S) = (SELECT * FROM KORVA.ORIGEM) WHERE ID = 1"},
    };
    for (auto& [name, sql] : shapes) {
        SCOPED_TRACE(name);
        Run("DELETE FROM KORVA.T");
        if (std::string(sql).rfind("UPDATE", 0) == 0) Run("INSERT INTO KORVA.T (ID) VALUES (1)");
        Binds binds{{"ID", FieldType::Integer, ParamDir::In, Value(1)},
                    {"V", FieldType::Float, ParamDir::In, Value(7.919)},
                    {"D", FieldType::String, ParamDir::In, Value("13/03/2024")},
                    {"S", FieldType::Float, ParamDir::In, Value(12.5)}};
        Run(sql, binds);
        EXPECT_EQ(Stored(), "7.92|14/03/2024|12,5|1");
    }
}

// The values of a UNION are compared as the query made them; the column's rounding
// comes after (two rows of 1.00, not one).
TEST_F(StorePaths, SetOperatorsWorkOnTheQuerysOwnValues) {
    Run("INSERT INTO KORVA.T (ID, V) SELECT 5, 1.001 FROM DUAL UNION SELECT 5, 1.002 FROM DUAL");
    auto r = e->Execute("SELECT COUNT(*), SUM(V) FROM KORVA.T WHERE ID = 5", none);
    ASSERT_TRUE(r.rows->Next());
    EXPECT_EQ(r.rows->Get(0).Integer(), 2);
    EXPECT_EQ(r.rows->Get(1).Integer(), 2);
}

// Checks hold on every shape too: the precision, the text length.
TEST_F(StorePaths, ColumnChecksHoldOnEveryShape) {
    const char* refused[][2] = {
        {"ORA-01438", "INSERT INTO KORVA.T (ID, V) SELECT 1, 1 FROM DUAL UNION ALL SELECT 2, 1e14 FROM DUAL"},
        {"ORA-01438", "INSERT INTO KORVA.T (ID, V) WITH X AS (SELECT 1e14 B FROM DUAL) SELECT 1, B FROM X"},
        {"ORA-12899", "INSERT INTO KORVA.T (ID, S) SELECT 1, 'abcdefg' FROM DUAL UNION ALL SELECT 2, 'a' FROM DUAL"},
        {"ORA-12899", "INSERT INTO KORVA.T (ID, S) SELECT 1, 1234567.5 FROM DUAL UNION ALL SELECT 2, 1 FROM DUAL"},
    };
    for (auto& [code, sql] : refused) {
        SCOPED_TRACE(sql);
        try {
            Run(sql);
            ADD_FAILURE() << "accepted";
        } catch (const EngineError& error) {
            EXPECT_EQ(std::string(error.what()).substr(0, 9), code);
        }
    }
}

// The precision check itself, on values it may see unrounded: one that reaches the
// limit once rounded to s decimals is refused however close below the limit it is
// written; one that stays below passes, negative ones alike.
TEST_F(StorePaths, PrecisionCheckRefusesWhatRoundsUpToTheLimit) {
    struct Case {
        const char* value;
        int precision, scale;
        bool fits;
    } cases[] = {
        {"999.994", 5, 2, true},   {"999.995", 5, 2, false},          {"999.999", 5, 2, false},
        {"-999.995", 5, 2, false}, {"-999.99", 5, 2, true},           {"998.999", 5, 2, true},
        {"99999.4", 5, 0, true},   {"99999.5", 5, 0, false},          {"0.994", 2, 2, true},
        {"0.995", 2, 2, false},    {"9999999999999.99", 15, 2, true}, {"999999999999.995", 14, 2, false},
        {"99999", 5, 0, true},     {"100000", 5, 0, false},
    };
    for (const Case& c : cases) {
        const std::string sql = std::string("SELECT ORA_CHECK_PRECISION(") + c.value + ", " +
                                std::to_string(c.precision) + ", " + std::to_string(c.scale) + ") FROM DUAL";
        SCOPED_TRACE(sql);
        try {
            auto r = e->Execute(sql, none);
            ASSERT_TRUE(r.rows->Next());
            EXPECT_TRUE(c.fits) << "accepted";
        } catch (const EngineError& error) {
            EXPECT_FALSE(c.fits) << error.what();
            EXPECT_EQ(std::string(error.what()).substr(0, 9), "ORA-01438");
        }
    }
}

// One INSERT run again and again (a bulk load) stores each row as its own values ask,
// whatever the rows before it held: whole numbers, then a fraction into a whole column,
// text, NULL and a fractional key, each converted, rounded or refused as on its own.
TEST_F(StorePaths, ARepeatedInsertStoresEachRowByItsOwnValues) {
    Run("CREATE TABLE KORVA.CARGA (ID NUMBER(5) PRIMARY KEY, N NUMBER(5), V NUMBER(15,2))");
    struct Row {
        Value id, n, v;
        FieldType textAs;  // how a text value is bound
        const char* stored;  // N|V of the row, or the error's code
    } rows[] = {
        {Value(1), Value(7), Value(2.675), FieldType::String, "7|2.68"},
        {Value(2), Value(7.6), Value(1.0), FieldType::String, "8|1"},
        {Value(3), Value("12"), Value("3,335"), FieldType::String, "12|3.34"},
        {Value(4.4), Value(1), Value(1), FieldType::String, "1|1"},
        {Value(5), Value(), Value(), FieldType::String, "NULL|NULL"},
        {Value("6"), Value("9"), Value("0,125"), FieldType::Integer, "9|0.13"},
        {Value(), Value(1), Value(1.0), FieldType::String, "ORA-01400"},
        {Value(100000), Value(1), Value(1.0), FieldType::String, "ORA-01438"},
        {Value(7), Value(100000), Value(1.0), FieldType::String, "ORA-01438"},
        {Value(8), Value(3), Value(0.5), FieldType::String, "3|0.5"},
        // The session's decimal sign is the comma: a point is no number's.
        {Value(9), Value(1), Value("1.5"), FieldType::String, "ORA-01722"},
    };
    auto type = [](const Value& v, FieldType textAs) {
        return v.IsText() ? textAs : v.IsInteger() ? FieldType::Integer : FieldType::Float;
    };
    auto show = [](const Value& v) {
        if (v.IsNull()) return std::string("NULL");
        if (v.IsInteger()) return std::to_string(v.Integer());
        char b[32];
        std::snprintf(b, sizeof b, "%.12g", v.Float());
        return std::string(b);
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored);
        Binds b{{"I", type(row.id, row.textAs), ParamDir::In, row.id},
                {"N", type(row.n, row.textAs), ParamDir::In, row.n},
                {"V", type(row.v, row.textAs), ParamDir::In, row.v}};
        std::string got;
        try {
            Run("INSERT INTO KORVA.CARGA (ID, N, V) VALUES (:I, :N, :V)", b);
            auto r = e->Execute("SELECT N, V FROM KORVA.CARGA WHERE ID = (SELECT MAX(ID) FROM KORVA.CARGA)", none);
            ASSERT_TRUE(r.rows->Next());
            got = show(r.rows->Get(0)) + "|" + show(r.rows->Get(1));
        } catch (const EngineError& error) {
            got = std::string(error.what()).substr(0, 9);
        }
        EXPECT_EQ(got, row.stored);
    }
    auto r = e->Execute("SELECT COUNT(*), SUM(ID) FROM KORVA.CARGA", none);
    ASSERT_TRUE(r.rows->Next());
    EXPECT_EQ(r.rows->Get(0).Integer(), 7);
    EXPECT_EQ(r.rows->Get(1).Integer(), 1 + 2 + 3 + 4 + 5 + 6 + 8);
}

// What the pass cannot read fails with the construct named, never stores raw values;
// a count that does not match the columns is Oracle's own error.
TEST_F(StorePaths, ShapesThatCannotBeReadAreRefused) {
    const char* refused[][2] = {
        {"ORA-06550", "INSERT ALL INTO KORVA.T (ID) VALUES (1) SELECT * FROM DUAL"},
        {"ORA-06550", "INSERT FIRST WHEN 1 = 1 THEN INTO KORVA.T (ID) VALUES (1) SELECT * FROM DUAL"},
        {"ORA-06550", "MERGE INTO KORVA.T USING DUAL ON (1 = 1) WHEN NOT MATCHED THEN INSERT (ID) VALUES (1)"},
        {"ORA-00913", "INSERT INTO KORVA.T (ID) VALUES (1, 2)"},
        {"ORA-00947", "INSERT INTO KORVA.T (ID, V) VALUES (1)"},
        {"ORA-00947", "INSERT INTO KORVA.T (ID, V) VALUES (1, 2), (3)"},
        {"ORA-00913", "INSERT INTO KORVA.T (ID) SELECT 1, 2 FROM DUAL"},
        {"ORA-00947", "INSERT INTO KORVA.T (ID, V) SELECT 1 FROM DUAL UNION ALL SELECT 2 FROM DUAL"},
        {"ORA-00947", "INSERT INTO KORVA.T SELECT 1 FROM DUAL"},
        {"ORA-00913", "INSERT INTO KORVA.T (ID) SELECT * FROM KORVA.ORIGEM"},
        {"ORA-00913", "UPDATE KORVA.T SET (ID) = (SELECT * FROM KORVA.ORIGEM)"},
        {"ORA-06550", "UPDATE KORVA.T SET V + 1 = 2"},
    };
    for (auto& [code, sql] : refused) {
        SCOPED_TRACE(sql);
        try {
            Run(sql);
            ADD_FAILURE() << "accepted";
        } catch (const EngineError& error) {
            EXPECT_EQ(std::string(error.what()).substr(0, 9), code);
        }
    }
}

}  // namespace
