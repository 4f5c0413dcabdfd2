// Tables whose single-column integer key is SQLite's row key: what SQLite is given,
// what the engine reports about the key, and a file whose dictionary view predates
// row keys.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include "platform/db/sql/SqliteEngine.h"
#include "platform/db/sql/Translator.h"

namespace {

using namespace db;

void Exec(Engine& e, const std::string& sql) {
    Binds none;
    e.Execute(sql, none);
}

std::string Raw(sqlite3* h, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
        return std::string("error: ") + sqlite3_errmsg(h);
    std::string out;
    while (sqlite3_step(st) == SQLITE_ROW)
        out += (out.empty() ? "" : "\n") +
               std::string(sqlite3_column_text(st, 0) ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "");
    sqlite3_finalize(st);
    return out;
}

struct RowKeys : ::testing::Test {
    sqlite3* handle = nullptr;
    std::unique_ptr<Engine> e;
    void SetUp() override {
        ASSERT_EQ(sqlite3_open(":memory:", &handle), SQLITE_OK);
        e = OpenSqliteEngine(handle, false);
    }
    void TearDown() override {
        e.reset();
        EXPECT_EQ(sqlite3_close(handle), SQLITE_OK);
    }
};

// Which keys SQLite keeps as the row key: the ones every value of which is a 64-bit
// integer (and INTEGER, which SQLite makes one as declared), in one column, ascending,
// without a DEFAULT.
TEST_F(RowKeys, OnlySingleIntegerKeysBecomeTheRowKey) {
    struct Case {
        const char* ddl;
        bool rowKey;
    } cases[] = {
        {"CREATE TABLE KORVA.T (ID NUMBER(10) PRIMARY KEY, X VARCHAR2(5))", true},
        {"CREATE TABLE KORVA.T (ID NUMBER(18,0) NOT NULL, X NUMBER, CONSTRAINT PK_T PRIMARY KEY (ID))", true},
        {"CREATE TABLE KORVA.T (ID NUMBER ( 6 ) CONSTRAINT PK_T PRIMARY KEY, X DATE)", true},
        {"CREATE TABLE KORVA.T (ID NUMBER(19) PRIMARY KEY)", false},
        {"CREATE TABLE KORVA.T (ID INTEGER PRIMARY KEY)", true},
        {"CREATE TABLE KORVA.T (ID NUMBER PRIMARY KEY)", false},
        {"CREATE TABLE KORVA.T (ID NUMBER(10,2) PRIMARY KEY)", false},
        {"CREATE TABLE KORVA.T (ID VARCHAR2(10) PRIMARY KEY)", false},
        {"CREATE TABLE KORVA.T (ID NUMBER(10) DEFAULT 1 PRIMARY KEY)", false},
        {"CREATE TABLE KORVA.T (A NUMBER(10), B NUMBER(10), CONSTRAINT PK_T PRIMARY KEY (A, B))", false},
        {"CREATE TABLE KORVA.T (ID NUMBER(10), CONSTRAINT PK_T PRIMARY KEY (ID DESC))", false},
        {"CREATE TABLE KORVA.T (ID NUMBER(10) UNIQUE, X NUMBER(10))", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ddl);
        Exec(*e, c.ddl);
        std::string sql = Raw(handle, "SELECT SQL FROM sqlite_schema WHERE NAME = 'KORVA.T'");
        EXPECT_EQ(sql.find("\"ID\" INTEGER") != std::string::npos, c.rowKey) << sql;
        EXPECT_EQ(Raw(handle, "SELECT COUNT(*) FROM \"ORA$ROW_KEYS\" WHERE TABLE_NAME = 'KORVA.T'"),
                  c.rowKey ? "1" : "0");
        Exec(*e, "DROP TABLE KORVA.T");
        EXPECT_EQ(Raw(handle, "SELECT COUNT(*) FROM \"ORA$ROW_KEYS\""), "0");
    }
}

// The key's column is described as the same declared type beside it is.
TEST_F(RowKeys, TheKeyIsDescribedByItsDeclaredType) {
    Exec(*e, "CREATE TABLE KORVA.T (ID NUMBER(10) NOT NULL, N NUMBER(10) NOT NULL, CONSTRAINT PK_T PRIMARY KEY (ID))");
    Exec(*e, "INSERT INTO KORVA.T VALUES (1, 1)");
    Binds none;
    auto r = e->Execute("SELECT ID, N FROM KORVA.T", none);
    const auto& cols = r.rows->Columns();
    ASSERT_EQ(cols.size(), 2u);
    EXPECT_EQ(cols[0].type, cols[1].type);
    EXPECT_EQ(cols[0].type, FieldType::Integer);
    EXPECT_EQ(cols[0].precision, 10);
    EXPECT_EQ(cols[0].precision, cols[1].precision);
    EXPECT_EQ(cols[0].scale, cols[1].scale);
    EXPECT_EQ(cols[0].required, cols[1].required);
    EXPECT_EQ(cols[0].table, "KORVA.T");
    auto* catalog = dynamic_cast<const sql::Catalog*>(e.get());
    ASSERT_NE(catalog, nullptr);
    EXPECT_EQ(catalog->ColumnType("KORVA.T", "ID"), catalog->ColumnType("KORVA.T", "N"));
    EXPECT_EQ(catalog->RowKey("KORVA.T"), "ID");
}

// A file made before row keys has the dictionary view that reads SQLite's types
// alone; opening it puts the view that reads the row keys' declared types in its
// place, and the rows stay.
TEST_F(RowKeys, AnOlderDictionaryViewIsReplacedOnOpen) {
    Exec(*e, "CREATE TABLE KORVA.T (ID NUMBER(10) PRIMARY KEY, X VARCHAR2(5))");
    Exec(*e, "INSERT INTO KORVA.T VALUES (3, 'tres')");
    e.reset();
    ASSERT_EQ(sqlite3_exec(handle,
                           "DROP VIEW ALL_TAB_COLUMNS; CREATE VIEW ALL_TAB_COLUMNS AS SELECT SUBSTR(M.NAME, 1, "
                           "INSTR(M.NAME, '.') - 1) OWNER, SUBSTR(M.NAME, INSTR(M.NAME, '.') + 1) TABLE_NAME, P.NAME "
                           "COLUMN_NAME, P.TYPE DATA_TYPE, 'Y' NULLABLE, P.CID + 1 COLUMN_ID FROM sqlite_schema M, "
                           "pragma_table_info(M.NAME) P WHERE M.TYPE = 'table' AND INSTR(M.NAME, '.') > 0",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    e = OpenSqliteEngine(handle, false);
    Binds none;
    auto r = e->Execute("SELECT DATA_TYPE FROM ALL_TAB_COLUMNS WHERE TABLE_NAME = 'T' AND COLUMN_NAME = 'ID'", none);
    ASSERT_TRUE(r.rows->Next());
    EXPECT_EQ(r.rows->Get(0), Value("NUMBER"));
    auto rows = e->Execute("SELECT X FROM KORVA.T WHERE ID = 3", none);
    ASSERT_TRUE(rows.rows->Next());
    EXPECT_EQ(rows.rows->Get(0), Value("tres"));
}

}  // namespace
