// Fresh databases made from a database's bytes on connections given back: each starts
// from the bytes, whatever the one before did on the same connection.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

#include <filesystem>

#include "platform/db/Connect.h"
#include "platform/db/DatabaseImage.h"

namespace {

db::Value Scalar(db::Engine& e, const std::string& sql) {
    db::Binds none;
    auto r = e.Execute(sql, none);
    if (!r.rows || !r.rows->Next()) return {};
    return r.rows->Get(0);
}

void Exec(db::Engine& e, const std::string& sql) {
    db::Binds none;
    e.Execute(sql, none);
}

db::DatabaseImage& Image() {
    static db::DatabaseImage image([](db::Engine& e) {
        Exec(e, "CREATE TABLE KORVA.CLIENTE (CODIGO NUMBER(9) PRIMARY KEY, NOME VARCHAR2(40) NOT NULL)");
        Exec(e, "CREATE SEQUENCE KORVA.SQ_CLIENTE START WITH 1 INCREMENT BY 1");
        Exec(e, "CREATE GLOBAL TEMPORARY TABLE KORVA.CHAVES (N NUMBER(9)) ON COMMIT PRESERVE ROWS");
        Exec(e, "INSERT INTO KORVA.CLIENTE (CODIGO, NOME) VALUES (1, 'Frigorifico')");
    });
    return image;
}

// Each kind of trace one database can leave on its connection: rows written, a
// session-private table's rows, a temporary trigger, a table of its own, a sequence's
// numbers committed and numbers handed out in a transaction rolled back.
TEST(DatabaseImage, TheNextDatabaseOnAConnectionGivenBackStartsFromTheBytes) {
    void* first = nullptr;
    {
        db::DatabaseImage::Copy c = Image().Open();
        first = c.connection;
        db::Engine& e = *c.engine;
        EXPECT_EQ(Scalar(e, "SELECT COUNT(*) FROM KORVA.CLIENTE"), db::Value(1));
        Exec(e, "INSERT INTO KORVA.CLIENTE (CODIGO, NOME) VALUES (2, 'Outro')");
        Exec(e, "UPDATE KORVA.CLIENTE SET NOME = 'Mudado' WHERE CODIGO = 1");
        Exec(e, "INSERT INTO KORVA.CHAVES (N) VALUES (7)");
        Exec(e, "CREATE TABLE KORVA.DO_TESTE (N NUMBER(5))");
        ASSERT_EQ(sqlite3_exec(static_cast<sqlite3*>(e.HandOver().session),
                               "CREATE TEMP TRIGGER recusa BEFORE INSERT ON \"KORVA.CLIENTE\" BEGIN "
                               "SELECT RAISE(ABORT, 'recusado'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        EXPECT_EQ(Scalar(e, "SELECT KORVA.SQ_CLIENTE.NEXTVAL FROM DUAL"), db::Value(1));
        e.StartTransaction();
        EXPECT_EQ(Scalar(e, "SELECT KORVA.SQ_CLIENTE.NEXTVAL FROM DUAL"), db::Value(2));
        e.Rollback();
        c.engine.reset();
        Image().GiveBack(c.connection);
    }
    db::DatabaseImage::Copy c = Image().Open();
    ASSERT_EQ(c.connection, first) << "the connection was not given back";
    db::Engine& e = *c.engine;
    EXPECT_EQ(Scalar(e, "SELECT COUNT(*) FROM KORVA.CLIENTE"), db::Value(1));
    EXPECT_EQ(Scalar(e, "SELECT NOME FROM KORVA.CLIENTE"), db::Value("Frigorifico"));
    EXPECT_EQ(Scalar(e, "SELECT COUNT(*) FROM KORVA.CHAVES"), db::Value(0));
    EXPECT_THROW(Scalar(e, "SELECT COUNT(*) FROM KORVA.DO_TESTE"), db::EngineError);
    EXPECT_NO_THROW(Exec(e, "INSERT INTO KORVA.CLIENTE (CODIGO, NOME) VALUES (3, 'Sem gatilho')"));
    // Neither the committed number nor the one rolled back is remembered for this database.
    EXPECT_EQ(Scalar(e, "SELECT KORVA.SQ_CLIENTE.NEXTVAL FROM DUAL"), db::Value(1));
    // In memory: no file, so no second connection and no write-ahead log.
    EXPECT_EQ(e.FileName(), "");
    EXPECT_THROW(e.OpenSibling(), db::EngineError);
    c.engine.reset();
    Image().GiveBack(c.connection);
}

// Two databases open at once are two connections, each with its own rows.
TEST(DatabaseImage, DatabasesOpenAtOnceAreApart) {
    db::DatabaseImage::Copy a = Image().Open(), b = Image().Open();
    ASSERT_NE(a.connection, b.connection);
    Exec(*a.engine, "INSERT INTO KORVA.CLIENTE (CODIGO, NOME) VALUES (2, 'So em A')");
    EXPECT_EQ(Scalar(*b.engine, "SELECT COUNT(*) FROM KORVA.CLIENTE"), db::Value(1));
    a.engine.reset();
    b.engine.reset();
    Image().GiveBack(a.connection);
    Image().GiveBack(b.connection);
}

// A connection left in a transaction is never given out again, nor closed under it.
TEST(DatabaseImage, AConnectionLeftInATransactionIsNotGivenOutAgain) {
    db::DatabaseImage::Copy c = Image().Open();
    auto* handle = static_cast<sqlite3*>(c.connection);
    c.engine.reset();
    ASSERT_EQ(sqlite3_exec(handle, "BEGIN; CREATE TEMP TABLE PENDENTE (N); INSERT INTO PENDENTE VALUES (9)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    Image().GiveBack(c.connection);
    db::DatabaseImage::Copy next = Image().Open();
    EXPECT_NE(next.connection, c.connection);
    EXPECT_EQ(Scalar(*next.engine, "SELECT COUNT(*) FROM KORVA.CLIENTE"), db::Value(1));
    // Still open, its transaction as it was.
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(handle, "SELECT COUNT(*) FROM PENDENTE", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 1);
    EXPECT_EQ(sqlite3_get_autocommit(handle), 0);
    sqlite3_finalize(st);
    sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
    // The image never closes a connection it kept back: its holder does.
    sqlite3_close_v2(handle);
    next.engine.reset();
    Image().GiveBack(next.connection);
}

// The bytes as a file open as any database file: the rows the image holds, a second
// connection.
TEST(DatabaseImage, TheBytesWrittenToAFileOpenAsThatDatabase) {
    const std::string file =
        (std::filesystem::temp_directory_path() / ("korva_image_" + std::to_string(getpid()) + ".db")).string();
    Image().WriteFile(file);
    {
        auto e = db::OpenEngine(file);
        EXPECT_EQ(Scalar(*e, "SELECT NOME FROM KORVA.CLIENTE"), db::Value("Frigorifico"));
        EXPECT_EQ(e->FileName(), file);
        auto second = e->OpenSibling();
        EXPECT_EQ(Scalar(*second, "SELECT COUNT(*) FROM KORVA.CLIENTE"), db::Value(1));
    }
    for (const char* ext : {"", "-wal", "-shm"}) std::filesystem::remove(file + ext);
}

}  // namespace
