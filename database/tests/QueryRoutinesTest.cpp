// The routines written as one query answer the same on both engines: the embedded
// engine runs their text, a PostgreSQL database holds the SQL function made from it.
// Each call's answer is also the one worked out by hand from the rows below.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstdio>
#include <string>
#include <vector>

#include "database/routines/Routines.h"
#include "platform/core/DateTime.h"
#include "platform/core/Text.h"
#include "platform/db/sql/SqliteEngine.h"
#include "platform/db/sql/Translator.h"
#include "platform/db/sql/tests/PostgresCluster.h"

namespace {

// The tables the routines read, with only the columns they use.
const char* kSetup[] = {
    "CREATE TABLE KORVA.USUARIO_EMPRESA (USERNAME VARCHAR2(30), CODIGO_EMPRESA NUMBER(4))",
    "CREATE TABLE KORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO NUMBER(10), DESCRICAO VARCHAR2(60), PLACA VARCHAR2(10))",
    "CREATE TABLE KORVA_FIS.CTE_PEDIDO (ID_CTE_PEDIDO NUMBER(10), VALOR NUMBER(15,2))",
    "CREATE TABLE KORVA_FIS.CTE (ID_CTE_PEDIDO NUMBER(10), VALOR NUMBER(15,2), SITUACAO VARCHAR2(1))",
    "INSERT INTO KORVA.USUARIO_EMPRESA VALUES ('ana', 1)",
    "INSERT INTO KORVA.USUARIO_EMPRESA VALUES ('ANA', 2)",
    "INSERT INTO KORVA_FRO.EQUIPAMENTO VALUES (1, 'Carreta', 'ABC-1234')",
    "INSERT INTO KORVA_FRO.EQUIPAMENTO VALUES (2, 'Truck', NULL)",
    "INSERT INTO KORVA_FRO.EQUIPAMENTO VALUES (3, NULL, 'XYZ-9')",
    "INSERT INTO KORVA_FIS.CTE_PEDIDO VALUES (10, 1000.5)",
    "INSERT INTO KORVA_FIS.CTE_PEDIDO VALUES (11, 200)",
    "INSERT INTO KORVA_FIS.CTE VALUES (10, 300.25, 'A')",
    "INSERT INTO KORVA_FIS.CTE VALUES (10, 100, 'C')",
    "INSERT INTO KORVA_FIS.CTE VALUES (10, 50, 'A')",
    "INSERT INTO KORVA_FIS.CTE VALUES (11, 200, 'A')",
    "CREATE TABLE KORVA_FIN.RECEBIMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER NUMBER(10), VALOR NUMBER(15,2))",
    "INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO_RECEBER VALUES (20, 120.35)",
    "INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO_RECEBER VALUES (20, 79.65)",
    "INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO_RECEBER VALUES (21, 0.01)",
};

struct Call {
    const char* user;
    const char* sql;       // one value, written as text ("NULL" for none)
    const char* expected;
};

// Users listed work only in their companies (names match in any case), others in all;
// the balance is the order's value less its authorised documents (1000.50 - 300.25 - 50).
const Call kCalls[] = {
    {"ANA", "SELECT KORVA.PERMISSAO_EMPRESA(1) FROM DUAL", "1"},
    {"ANA", "SELECT KORVA.PERMISSAO_EMPRESA(2) FROM DUAL", "1"},
    {"ANA", "SELECT KORVA.PERMISSAO_EMPRESA(3) FROM DUAL", "0"},
    {"BETO", "SELECT KORVA.PERMISSAO_EMPRESA(3) FROM DUAL", "1"},
    {"ANA", "SELECT KORVA.SO_NUMERO('12.345.678/0001-90') FROM DUAL", "12345678000190"},
    {"ANA", "SELECT KORVA.SO_NUMERO('sem numero') FROM DUAL", "NULL"},
    {"ANA", "SELECT KORVA.SO_NUMERO(NULL) FROM DUAL", "NULL"},
    {"ANA", "SELECT KORVA_FRO.DESCRICAO_EQUIPAMENTO(1) FROM DUAL", "Carreta - ABC-1234"},
    {"ANA", "SELECT KORVA_FRO.DESCRICAO_EQUIPAMENTO(2) FROM DUAL", "Truck"},
    {"ANA", "SELECT KORVA_FRO.DESCRICAO_EQUIPAMENTO(3) FROM DUAL", " - XYZ-9"},
    {"ANA", "SELECT KORVA_FRO.DESCRICAO_EQUIPAMENTO(99) FROM DUAL", "NULL"},
    {"ANA", "SELECT KORVA_FRO.DESCRICAO_EQUIPAMENTO(NULL) FROM DUAL", "NULL"},
    {"ANA", "SELECT KORVA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE(10) FROM DUAL", "650.25"},
    {"ANA", "SELECT KORVA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE(11) FROM DUAL", "0"},
    {"ANA", "SELECT KORVA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE(99) FROM DUAL", "0"},
    // A title's receipts summed (120.35 + 79.65); a title never received gives 0.
    {"ANA", "SELECT KORVA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(20) FROM DUAL", "200"},
    {"ANA", "SELECT KORVA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(21) FROM DUAL", "0.01"},
    {"ANA", "SELECT KORVA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(99) FROM DUAL", "0"},
    // The server's day (the clock is pinned), whole.
    {"ANA", "SELECT TO_CHAR(KORVA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO(1), 'DD/MM/YYYY HH24:MI') FROM DUAL",
     "15/03/2024 00:00"},
    // Per row, in a query's WHERE: the companies ANA may work in.
    {"ANA",
     "SELECT COUNT(*) FROM KORVA.USUARIO_EMPRESA U WHERE KORVA.PERMISSAO_EMPRESA(U.CODIGO_EMPRESA + 1) = 1", "1"},
};

std::string Number(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.12g", v);
    return buf;
}

std::string Show(const db::Value& v) {
    if (v.IsNull()) return "NULL";
    if (v.IsInteger()) return std::to_string(v.Integer());
    if (v.IsFloat()) return Number(v.Float());
    return v.IsText() ? v.Text() : "?";
}

// Which names are routines, for the translation of the calls.
struct RegistryCatalog : db::sql::Catalog {
    explicit RegistryCatalog(const db::RoutineRegistry& r) : registry(r) {}
    bool IsRoutine(std::string_view n) const override { return registry.Find(n) != nullptr; }
    bool IsTableFunction(std::string_view) const override { return false; }
    db::FieldType RoutineResult(std::string_view) const override { return db::FieldType::Unknown; }
    std::string ColumnType(std::string_view, std::string_view) const override { return {}; }
    const db::RoutineRegistry& registry;
};

// One statement on the server; its one value as text (numbers as the embedded engine's
// test writes them), or the server's error.
std::string Server(PGconn* c, const std::string& sql) {
    PGresult* r = PQexec(c, sql.c_str());
    std::string out;
    auto st = PQresultStatus(r);
    if (st == PGRES_TUPLES_OK && PQntuples(r) > 0) {
        std::string v = PQgetvalue(r, 0, 0);
        Oid type = PQftype(r, 0);
        if (PQgetisnull(r, 0, 0)) out = "NULL";
        else if (type == 1700 || type == 701 || type == 20 || type == 23) out = Number(std::strtod(v.c_str(), nullptr));
        else out = v;
    } else if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        out = "error: " + std::string(PQresultErrorMessage(r)) + "  in: " + sql;
    }
    PQclear(r);
    return out;
}

TEST(QueryRoutines, AnswerTheSameOnBothEngines) {
    db::RoutineRegistry registry;
    database::RegisterRoutines(registry);
    db::EngineOptions options;
    options.routines = &registry;
    auto embedded = db::OpenSqliteEngine(":memory:", options);
    embedded->Session().SetClock([] { return core::EncodeDateTime(2024, 3, 15, 10, 30, 0); });
    db::Binds none;
    for (const char* s : kSetup) embedded->Execute(s, none);
    for (const Call& call : kCalls) {
        SCOPED_TRACE(call.sql);
        embedded->Session().SetUser(call.user);
        auto r = embedded->Execute(call.sql, none);
        ASSERT_TRUE(r.rows && r.rows->Next());
        EXPECT_EQ(Show(r.rows->Get(0)), call.expected);
    }

    sqltest::PostgresCluster cluster(KORVA_PG_WORK_DIR, "routines");
    std::string why;
    if (!cluster.Start(why)) GTEST_SKIP() << "the routines on PostgreSQL skipped: " << why;
    PGconn* c = PQconnectdb(cluster.Conninfo("postgres").c_str());
    ASSERT_EQ(PQstatus(c), CONNECTION_OK) << PQerrorMessage(c);
    RegistryCatalog catalog(registry);
    for (auto& s : db::sql::PostgresSupportSql()) ASSERT_EQ(Server(c, s), "") << s;
    ASSERT_EQ(Server(c, std::string("SET search_path = ") + db::sql::kPostgresSearchPath), "");
    Server(c, "SELECT set_config('korva.clock', '2024-03-15 10:30:00', false)");
    for (const char* s : kSetup) ASSERT_EQ(Server(c, db::sql::TranslateForPostgres(s, catalog).text), "") << s;
    int made = 0;
    for (auto& routine : registry.All()) {
        std::string sql = db::sql::PostgresFunctionSql(*routine, catalog);
        if (sql.empty()) continue;
        ++made;
        EXPECT_EQ(Server(c, sql), "") << routine->name;
    }
    EXPECT_GT(made, 0);
    for (const Call& call : kCalls) {
        SCOPED_TRACE(call.sql);
        Server(c, std::string("SELECT set_config('korva.user', '") + call.user + "', false)");
        EXPECT_EQ(Server(c, db::sql::TranslateForPostgres(call.sql, catalog).text), call.expected);
    }
    PQfinish(c);
}

}  // namespace
