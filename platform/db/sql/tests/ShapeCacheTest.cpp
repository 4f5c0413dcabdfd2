// Texts that differ only in their literals share one translation: a literal of
// another class must never get another class's translation, and a script of literal
// statements stores what each text says.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/db/sql/ShapeCache.h"
#include "platform/db/sql/SqliteEngine.h"
#include "platform/db/sql/SqliteEngineImpl.h"
#include "platform/db/sql/tests/MemoryEngine.h"

namespace {

using namespace db;

constexpr const char* kTable =
    "CREATE TABLE KORVA.T (ID NUMBER(10) PRIMARY KEY, VALOR NUMBER(15,2), QTDE NUMBER, NOME VARCHAR2(10))";

void Exec(Engine& e, const std::string& sql) {
    Binds none;
    e.Execute(sql, none);
}

// What a statement does on an engine: its SQLite text (or error), and for a query its
// columns and rows, for a write the table afterwards.
std::string Outcome(Engine& e, const std::string& sql) {
    std::string out;
    try {
        out = e.Translate(sql) + "\n";
        Binds none;
        auto r = e.Execute(sql, none);
        if (!r.rows) r = e.Execute("SELECT ID, VALOR, QTDE, NOME FROM KORVA.T ORDER BY ID", none);
        for (auto& c : r.rows->Columns()) out += c.name + ":" + std::to_string(static_cast<int>(c.type)) + " ";
        while (r.rows->Next())
            for (size_t c = 0; c < r.rows->Columns().size(); ++c) {
                const Value& v = r.rows->Get(static_cast<int>(c));
                char number[64];
                std::snprintf(number, sizeof number, "%.17g", v.IsFloat() ? v.Float() : 0.0);
                out += v.IsNull() ? "NULL" : v.IsText() ? v.Text() : v.IsInteger() ? std::to_string(v.Integer()) : number;
                out += c + 1 < r.rows->Columns().size() ? "|" : "\n";
            }
    } catch (const EngineError& e) {
        out += std::string("error ") + e.what();
    }
    return out;
}

// Each case: two texts the engine learns a shape from, then a text whose literal is of
// another class; it must do what it does on an engine that never saw the other two.
TEST(Shapes, ALiteralOfAnotherClassIsTranslatedForItself) {
    struct Case {
        const char* why;
        const char* learn1;
        const char* learn2;
        const char* text;
    } cases[] = {
        {"'' is NULL", "SELECT COUNT(*) FROM KORVA.T WHERE NOME = 'ab'", "SELECT COUNT(*) FROM KORVA.T WHERE NOME = 'cd'",
         "SELECT COUNT(*) FROM KORVA.T WHERE NOME = ''"},
        {"'' written is NULL", "INSERT INTO KORVA.T (ID, NOME) VALUES (10, 'ab')",
         "INSERT INTO KORVA.T (ID, NOME) VALUES (11, 'cd')", "INSERT INTO KORVA.T (ID, NOME) VALUES (12, '')"},
        {"a trim set is one character", "SELECT TRIM(LEADING 'x' FROM NOME) AS N FROM KORVA.T",
         "SELECT TRIM(LEADING 'y' FROM NOME) AS N FROM KORVA.T", "SELECT TRIM(LEADING 'xy' FROM NOME) AS N FROM KORVA.T"},
        {"a third decimal rounds into NUMBER(15,2)", "INSERT INTO KORVA.T (ID, VALOR) VALUES (10, 1.25)",
         "INSERT INTO KORVA.T (ID, VALOR) VALUES (11, 2.50)", "INSERT INTO KORVA.T (ID, VALOR) VALUES (12, 1.255)"},
        {"an integer is no decimal", "SELECT 12 AS N FROM DUAL", "SELECT 34 AS N FROM DUAL",
         "SELECT 1.5 AS N FROM DUAL"},
        {"ROWNUM = 1 finds the first row", "SELECT ID FROM KORVA.T WHERE ROWNUM = 2",
         "SELECT ID FROM KORVA.T WHERE ROWNUM = 3", "SELECT ID FROM KORVA.T WHERE ROWNUM = 1"},
        {"an unaliased literal is its own heading", "SELECT 'ab' FROM DUAL", "SELECT 'cd' FROM DUAL",
         "SELECT 'it''s' FROM DUAL"},
        {"a decimal is read as SQLite reads a literal", "INSERT INTO KORVA.T (ID, QTDE) VALUES (10, 0.1)",
         "INSERT INTO KORVA.T (ID, QTDE) VALUES (11, 0.2)", "INSERT INTO KORVA.T (ID, QTDE) VALUES (12, 0.3)"},
        {"a long decimal too", "INSERT INTO KORVA.T (ID, QTDE) VALUES (10, 1234.56789012345678)",
         "INSERT INTO KORVA.T (ID, QTDE) VALUES (11, 2234.56789012345678)",
         "INSERT INTO KORVA.T (ID, QTDE) VALUES (12, 9876.54321098765432)"},
        {"an integer past 64 bits is a real", "INSERT INTO KORVA.T (ID, QTDE) VALUES (10, 10000000000000000000)",
         "INSERT INTO KORVA.T (ID, QTDE) VALUES (11, 10000000000000000001)",
         "INSERT INTO KORVA.T (ID, QTDE) VALUES (12, 99999999999999999999)"},
        {"a number written into a text column", "INSERT INTO KORVA.T (ID, NOME) VALUES (10, 12.50)",
         "INSERT INTO KORVA.T (ID, NOME) VALUES (11, 13.50)", "INSERT INTO KORVA.T (ID, NOME) VALUES (12, 14.00)"},
        {"the same class, other values", "INSERT INTO KORVA.T (ID, VALOR, QTDE, NOME) VALUES (10, 1.25, 12.5, 'ab')",
         "INSERT INTO KORVA.T (ID, VALOR, QTDE, NOME) VALUES (11, 2.50, 20.5, 'cd')",
         "INSERT INTO KORVA.T (ID, VALOR, QTDE, NOME) VALUES (12, 9.99, 99.1, 'i''m')"},
    };
    RoutineRegistry routines;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto learnt = sqltest::OpenMemoryEngine(routines), fresh = sqltest::OpenMemoryEngine(routines);
        for (Engine* e : {learnt.get(), fresh.get()}) {
            Exec(*e, kTable);
            Exec(*e, "INSERT INTO KORVA.T (ID, VALOR, NOME) VALUES (1, 5, 'um')");
        }
        learnt->Translate(c.learn1);
        learnt->Translate(c.learn2);
        EXPECT_EQ(Outcome(*learnt, c.text), Outcome(*fresh, c.text));
    }
}

// A script's line read as the line before's shape: each line, the shape's own or another's,
// stores what it stores on an engine that sees only it.
TEST(Shapes, EachLineAfterALineOfAShapeStoresWhatItSays) {
    const char* lines[] = {
        "INSERT INTO KORVA.T (ID, VALOR, QTDE, NOME) VALUES (10, 1.25, 12.5, 'ab')",
        "INSERT INTO KORVA.T (ID, VALOR, QTDE, NOME) VALUES (11, 2.50, 20.5, 'cd')",
        "INSERT INTO KORVA.T (ID, VALOR, QTDE, NOME) VALUES (12, 3.75, 30.5, 'ef')",
        "INSERT INTO KORVA.T (ID, VALOR, QTDE, NOME) VALUES (13, 1.255, 12.5, 'ab')",   // another layout
        "INSERT INTO KORVA.T (ID, VALOR, QTDE, NOME) VALUES (14, 4.75, 40.5, '')",      // '' is NULL
        "INSERT INTO KORVA.T (ID, VALOR, QTDE, NOME) VALUES (15, 5.75, 50.5, 'g')",     // one character
        "INSERT INTO KORVA.T (ID, VALOR, QTDE, NOME) VALUES (16, 6.75, 60.5, 'i''m')",  // a doubled quote
        "INSERT INTO KORVA.T (ID, VALOR, QTDE, NOME) VALUES (17, 7.75, 70.5, 'kl') -- 1",
        "INSERT INTO KORVA.T (ID, VALOR, QTDE, NOME) VALUES (18, 8.75, 80.5, 'mn')",
        "INSERT INTO KORVA.T (ID, VALOR, QTDE, NOME) VALUES (19, 9.75, 90.5, 'o\x01p')",  // no shape
        "INSERT INTO KORVA.T (ID, VALOR, QTDE, NOME) VALUES (20, 1.75, 10.5, 'qr')",
        "INSERT INTO KORVA.T (ID, VALOR, QTDE, NOME) VALUES (21,1.75, 10.5, 'st')",      // no blank
        "INSERT INTO KORVA.T (ID, VALOR, QTDE, NOME) VALUES (22, .75, 10.5, 'uv')",
        "INSERT INTO KORVA.T (ID, VALOR, QTDE, NOME) VALUES (23, 1.75, 1e3, 'wx')",
        "INSERT INTO KORVA.T (ID, VALOR, QTDE, NOME) VALUES (24, 2.75, 20.5, 'yz')",
        "INSERT INTO KORVA.T (ID, VALOR, QTDE, NOME) VALUES (25, 2.75, 20.5, 'yz'), (26, 3.75, 30.5, 'ab')",
        "INSERT INTO KORVA.T (ID, VALOR, QTDE, NOME) VALUES (27, 2.75, 20.5, 'ab'",  // unterminated
        "INSERT INTO KORVA.T (ID, VALOR, QTDE, NOME) VALUES (28, 2.75, 20.5, 'ab')",
        "INSERT INTO KORVA.T (ID, VALOR, QTDE, NOME) VALUES (29, 12.50, 20.5, 'ab')",
        "INSERT INTO KORVA.T (ID, VALOR, QTDE, NOME) VALUES (30, 13.50, 20.5, 'ab')",
        "INSERT INTO KORVA.T (ID, VALOR, QTDE, NOME) VALUES (31, 1.255, 20.5, 'ab')",  // same length, rounds
        "INSERT INTO KORVA.T (ID, VALOR, QTDE, NOME) VALUES (32, 14.50, 20.5, 'ab')",
        "INSERT INTO KORVA.T (ID, VALOR, QTDE, NOME) VALUES (33, 15.50, 20.5, '')",
        "INSERT INTO KORVA.T (ID, VALOR, QTDE, NOME) VALUES (34, 16.50, 20.5, 'ab')",
        "INSERT INTO KORVA.T (ID, VALOR, QTDE, NOME) VALUES (35, 17.50, 20.5, 'ab') garbage",
    };
    RoutineRegistry routines;
    auto script = sqltest::OpenMemoryEngine(routines);
    Exec(*script, kTable);
    auto row = [](Engine& e, int id) {
        Binds none;
        std::string out;
        auto r = e.Execute("SELECT ID, VALOR, QTDE, NOME FROM KORVA.T WHERE ID >= " + std::to_string(id) +
                               " ORDER BY ID",
                           none);
        while (r.rows->Next())
            for (int c = 0; c < 4; ++c) {
                const Value& v = r.rows->Get(c);
                char number[64];
                std::snprintf(number, sizeof number, "%.17g", v.IsFloat() ? v.Float() : 0.0);
                out += v.IsNull() ? "NULL" : v.IsText() ? v.Text() : v.IsInteger() ? std::to_string(v.Integer()) : number;
                out += c < 3 ? "|" : "\n";
            }
        return out;
    };
    // The script's lines one after the other (nothing in between: a query would be the
    // last shape), then the table against what each line stored alone.
    std::string alone;
    for (const char* line : lines) {
        auto e = sqltest::OpenMemoryEngine(routines);
        Exec(*e, kTable);
        std::string a, b;
        try {
            Exec(*script, line);
        } catch (const EngineError& error) {
            a = error.what();
        }
        try {
            Exec(*e, line);
            alone += row(*e, 0);
        } catch (const EngineError& error) {
            b = error.what();
        }
        EXPECT_EQ(a, b) << line;
    }
    EXPECT_EQ(row(*script, 0), alone);
}

// A line's literals are bound from the line's own copy: the same line twice in a row, a
// line with doubled quotes between lines without, a query between two lines of a shape, a
// line whose entry the next line reuses, a key past 64 bits, the query again after them: each row is what its line says,
// as each line run alone stores it, and the engine's text of a line is its own.
TEST(Shapes, EachLineBindsItsOwnLiteralsWhereverItRuns) {
    constexpr const char* kLog = "CREATE TABLE KORVA.L (ID NUMBER(20), NOME VARCHAR2(20), VALOR NUMBER(15,2))";
    const std::string head = "INSERT INTO KORVA.L (ID, NOME, VALOR) VALUES (";
    const std::vector<std::string> lines = {
        head + "11, 'a''b', 1.25)",   head + "12, 'cd', 2.50)", head + "13, 'e''f''', 3.75)",
        head + "13, 'e''f''', 3.75)", head + "14, 'gh', 4.75)", "SELECT COUNT(*) FROM KORVA.L",
        head + "15, 'ij', 5.75)",     head + "15, 'ij', 5.75)", head + "16, '''''', 6.75)",
        head + "17, 'kl', 7.75)",     head + "12, 'cd', 2.50)", head + "18, 'mn''', 8.75)",
        "SELECT COUNT(*) FROM KORVA.L",  // the text of the query before, again
        head + "9999999999999999999, 'op', 9.75)",             head + "19, 'qr', 9.75)",
    };
    RoutineRegistry routines;
    auto script = sqltest::OpenMemoryEngine(routines);
    Exec(*script, kLog);
    auto table = [](Engine& e) {
        Binds none;
        std::string out;
        auto r = e.Execute("SELECT TO_CHAR(ID), NOME, TO_CHAR(VALOR, 'FM990D00') FROM KORVA.L", none);
        while (r.rows->Next())
            out += r.rows->Get(0).Text() + "|" + r.rows->Get(1).Text() + "|" + r.rows->Get(2).Text() + "\n";
        return out;
    };
    std::string alone;
    for (const std::string& line : lines) {
        Exec(*script, line);
        auto e = sqltest::OpenMemoryEngine(routines);
        Exec(*e, kLog);
        EXPECT_EQ(script->Translate(line), e->Translate(line)) << line;
        Exec(*e, line);
        if (line.rfind("INSERT", 0) == 0) alone += table(*e);
    }
    EXPECT_EQ(table(*script), alone);
    // The rows as the lines spell them, not only as another engine stored them.
    for (const char* row : {"11|a'b|1,25\n", "13|e'f'|3,75\n", "16|''|6,75\n", "18|mn'|8,75\n",
                            "19|qr|9,75\n"})
        EXPECT_NE(alone.find(row), std::string::npos) << row << alone;
}

// The template is used (the shape of a script's INSERT), and refused where a literal
// comes out as something else than itself (a heading).
TEST(Shapes, TemplatesAreMadeOnlyWhereTheLiteralsComeOutAsWritten) {
    RoutineRegistry routines;
    auto engine = sqltest::OpenMemoryEngine(routines);
    Exec(*engine, kTable);
    sql::Catalog& catalog = dynamic_cast<sql::SqliteEngine&>(*engine);
    auto translate = [](void* c, std::string_view s) { return sql::Translate(s, *static_cast<sql::Catalog*>(c)); };
    // `bound`: the shape's one statement with the literals as parameters, if any.
    struct Case {
        const char* learn1;
        const char* learn2;
        const char* text;
        bool templated;
        const char* bound;
    } cases[] = {
        {"INSERT INTO KORVA.T (ID, VALOR, NOME) VALUES (10, 1.25, 'ab')",
         "INSERT INTO KORVA.T (ID, VALOR, NOME) VALUES (11, 2.50, 'cd')",
         "INSERT INTO KORVA.T (ID, VALOR, NOME) VALUES (12, 3.75, 'e''f')", true,
         "INSERT INTO \"KORVA.T\" (ID, VALOR, NOME) VALUES (ORA_ROW_KEY(?1, 10, 0, 'KORVA.T.ID', 0), CAST(?2 AS REAL), ?3)"},
        {"INSERT INTO KORVA.T (ID, NOME) VALUES (:ID, 'ab')", "INSERT INTO KORVA.T (ID, NOME) VALUES (:ID, 'cd')",
         "INSERT INTO KORVA.T (ID, NOME) VALUES (:ID, 'ef')", true,
         "INSERT INTO \"KORVA.T\" (ID, NOME) VALUES (ORA_ROW_KEY(ORA_IMPLICIT_NUMBER(?1), 10, 0, 'KORVA.T.ID', 0), ?2)"},
        {"INSERT INTO KORVA.T (ID, NOME) SELECT 10, 'ab' FROM DUAL", "INSERT INTO KORVA.T (ID, NOME) SELECT 11, 'cd' FROM DUAL",
         "INSERT INTO KORVA.T (ID, NOME) SELECT 12, 'ef' FROM DUAL", true, ""},
        {"INSERT INTO KORVA.T (ID, NOME) VALUES (10, (SELECT MAX(NOME) FROM KORVA.T WHERE NOME > 'ab'))",
         "INSERT INTO KORVA.T (ID, NOME) VALUES (11, (SELECT MAX(NOME) FROM KORVA.T WHERE NOME > 'cd'))",
         "INSERT INTO KORVA.T (ID, NOME) VALUES (12, (SELECT MAX(NOME) FROM KORVA.T WHERE NOME > 'ef'))", true, ""},
        {"SELECT NOME FROM KORVA.T WHERE ID = 10 AND NOME LIKE 'ab%'",
         "SELECT NOME FROM KORVA.T WHERE ID = 11 AND NOME LIKE 'cd%'",
         "SELECT NOME FROM KORVA.T WHERE ID = 12 AND NOME LIKE 'ef%'", true, ""},
        {"SELECT 'ab' FROM DUAL", "SELECT 'cd' FROM DUAL", "SELECT 'ef' FROM DUAL", false, ""},
        {"SELECT ID + 10 FROM KORVA.T", "SELECT ID + 11 FROM KORVA.T", "SELECT ID + 12 FROM KORVA.T", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        sql::ShapeCache shapes;
        shapes.Translate(c.learn1, translate, &catalog);
        shapes.Translate(c.learn2, translate, &catalog);
        EXPECT_EQ(shapes.Templated(c.text), c.templated);
        sql::ShapeCache::Shaped shaped;
        EXPECT_EQ(shapes.Translate(c.text, translate, &catalog, &shaped).text, sql::Translate(c.text, catalog).text);
        EXPECT_EQ(shaped.bound ? shaped.bound->text : "", c.bound);
    }
}

// A script of literal INSERTs, most of them through one template: every row holds
// its own text's values, rounded to the column's scale, '' as NULL.
TEST(Shapes, AScriptOfLiteralsStoresWhatEachTextSays) {
    RoutineRegistry routines;
    auto e = sqltest::OpenMemoryEngine(routines);
    Exec(*e, kTable);
    std::int64_t cents = 0;  // the rows' amounts worked out apart, in cents
    int nulls = 0;
    for (int i = 1; i <= 300; ++i) {
        std::int64_t thousandths = 1000 + i * 37 % 9000;
        // Some amounts carry a third decimal: rounded half away from zero into NUMBER(15,2).
        bool third = i % 7 == 0;
        std::string amount = third ? std::to_string(thousandths / 1000) + "." + std::to_string(1000 + thousandths % 1000).substr(1)
                                   : std::to_string(thousandths / 1000) + "." + std::to_string(100 + thousandths % 1000 / 10).substr(1);
        cents += third ? (thousandths + 5) / 10 : thousandths / 10;
        std::string name = i % 11 == 0 ? "''" : "'n" + std::to_string(i) + "'";
        nulls += i % 11 == 0;
        Exec(*e, "INSERT INTO KORVA.T (ID, VALOR, NOME) VALUES (" + std::to_string(100 + i) + ", " + amount + ", " + name + ")");
    }
    Binds none;
    auto r = e->Execute("SELECT COUNT(*), TO_CHAR(SUM(VALOR) * 100), COUNT(NOME), MAX(NOME) FROM KORVA.T", none);
    ASSERT_TRUE(r.rows->Next());
    EXPECT_EQ(r.rows->Get(0), Value(300));
    EXPECT_EQ(r.rows->Get(1), Value(std::to_string(cents)));
    EXPECT_EQ(r.rows->Get(2), Value(300 - nulls));
    EXPECT_EQ(r.rows->Get(3), Value("n98"));
}

// A line's amount is bound as the double SQLite reads its text as, bit for bit: each
// stored amount is the one the same line stores alone (SQLite reading the literal in the
// statement's text). Most of these amounts' correctly rounded doubles are one unit off
// SQLite's reading ("0.002877"), so a parse of our own would store other bits.
TEST(Shapes, AScriptsDecimalsAreStoredBitForBitAsEachLineAlone) {
    constexpr const char* kLog = "CREATE TABLE KORVA.L (ID NUMBER(10) PRIMARY KEY, QTDE NUMBER)";
    const std::vector<std::string> amounts = {"0.002877", "0.005754", "0.011227", "0.023859", "0.044908",
                                              "0.046032", "0.032093", "0.100000", "1.000001", "0.000001"};
    RoutineRegistry routines;
    auto script = sqltest::OpenMemoryEngine(routines);
    Exec(*script, kLog);
    auto bits = [](Engine& e, const std::string& where) {
        Binds none;
        auto r = e.Execute("SELECT QTDE FROM KORVA.L WHERE " + where, none);
        std::uint64_t b = 0;
        if (!r.rows->Next() || !r.rows->Get(0).IsFloat()) return b;
        const double d = r.rows->Get(0).Float();
        std::memcpy(&b, &d, sizeof b);
        return b;
    };
    for (size_t i = 0; i < amounts.size(); ++i) {
        const std::string line =
            "INSERT INTO KORVA.L (ID, QTDE) VALUES (" + std::to_string(10 + i) + ", " + amounts[i] + ")";
        Exec(*script, line);
        auto e = sqltest::OpenMemoryEngine(routines);
        Exec(*e, kLog);
        Exec(*e, line);
        const std::string id = "ID = " + std::to_string(10 + i);
        EXPECT_EQ(bits(*script, id), bits(*e, id)) << amounts[i];
        EXPECT_NE(bits(*e, id), 0u) << amounts[i];
    }
}

// The reading in place against SQLite's own CAST of the same text, over amounts of every
// layout up to 17 digits, and the texts it leaves to SQLite (an exponent, a sign, too many
// digits, two points).
TEST(Shapes, ADecimalReadInPlaceIsTheDoubleSQLiteReads) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &h), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(h, "SELECT CAST(?1 AS REAL)", -1, &st, nullptr), SQLITE_OK);
    auto theirs = [&](const std::string& text) {
        sqlite3_bind_text(st, 1, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        EXPECT_EQ(sqlite3_step(st), SQLITE_ROW);
        double d = sqlite3_column_double(st, 0);
        sqlite3_reset(st);
        return d;
    };
    std::mt19937_64 random(68);
    int read = 0, differ = 0;
    for (int i = 0; i < 100000; ++i) {
        const int whole = static_cast<int>(random() % 10), decimals = static_cast<int>(random() % 9);
        if (whole + decimals == 0 || whole + decimals > 17) continue;
        std::string text;
        for (int d = 0; d < whole; ++d) text += static_cast<char>('0' + random() % 10);
        if (decimals > 0 || random() % 2) text += '.';
        for (int d = 0; d < decimals; ++d) text += static_cast<char>('0' + random() % 10);
        double ours = 0;
        if (!sql::ReadDecimalAsSqlite(text, ours)) continue;
        ++read;
        const double sqlite = theirs(text);
        if (std::memcmp(&ours, &sqlite, sizeof ours) != 0) {
            ++differ;
            ADD_FAILURE() << text;
            if (differ > 5) break;
        }
    }
    // The linked SQLite (3.40) reads so: the reading is used, not only declined.
    if (sqlite3_libversion_number() < 3043000) {
        EXPECT_GT(read, 90000);
    }
    EXPECT_EQ(differ, 0);
    double v = 0;
    for (const char* other : {"1e5", "1.5E-3", "-1.5", "+2", "1.2.3", "123456789012345678", "1234567890.12345678", ".",
                              "", "12a"})
        EXPECT_FALSE(sql::ReadDecimalAsSqlite(other, v)) << other;
    sqlite3_finalize(st);
    sqlite3_close(h);
}

}  // namespace
