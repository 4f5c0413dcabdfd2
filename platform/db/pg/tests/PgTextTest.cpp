// The PostgreSQL engine's texts, without a server: bind marks, the schema files' DDL,
// the server's errors in Oracle's words, dates as the server writes them.
#include <gtest/gtest.h>

#include "platform/core/DateTime.h"
#include "platform/db/pg/PgText.h"

namespace {

using db::pg::Kind;

TEST(PgText, BindsBecomeNumberedParametersOnlyOutsideQuotedText) {
    const struct {
        const char* sql;
        const char* text;
        std::vector<std::string> params;
    } cases[] = {
        {"SELECT * FROM T WHERE A = :A AND B = :b AND C = :A",
         "SELECT * FROM T WHERE A = $1 AND B = $2 AND C = $1",
         {"A", "B"}},
        {"SELECT ':X', \":Y\" FROM T -- :Z\nWHERE D = :1", "SELECT ':X', \":Y\" FROM T -- :Z\nWHERE D = $1", {"1"}},
        {"SELECT 'it''s :A' || :B /* :C */", "SELECT 'it''s :A' || $1 /* :C */", {"B"}},
        {"SELECT A::numeric, $$ :D $$ FROM T WHERE E = :E", "SELECT A::numeric, $$ :D $$ FROM T WHERE E = $1", {"E"}},
        {"SELECT E'\\' :F' FROM T WHERE G=:G", "SELECT E'\\' :F' FROM T WHERE G=$1", {"G"}},
        {"SELECT :NR_ROMANEIO FROM DUAL", "SELECT $1 FROM DUAL", {"NR_ROMANEIO"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        auto m = db::pg::MarkBinds(c.sql);
        EXPECT_EQ(m.text, c.text);
        EXPECT_EQ(m.params, c.params);
    }
}

TEST(PgText, ASessionPrivateTableNamedWithItsSchemaIsTheSessionsOwn) {
    std::set<std::string> priv{"KORVA.CLAUSULA_IN"};
    auto m = db::pg::MarkBinds("SELECT CHAVE FROM korva.clausula_in, KORVA.CLAUSULA_INX WHERE 'KORVA.CLAUSULA_IN' = :A",
                               priv);
    EXPECT_EQ(m.text, "SELECT CHAVE FROM pg_temp.clausula_in, KORVA.CLAUSULA_INX WHERE 'KORVA.CLAUSULA_IN' = $1");
}

TEST(PgText, SchemaFileStatementsInPostgreSqlWords) {
    const struct {
        const char* oracle;
        const char* pg;
    } cases[] = {
        {"CREATE TABLE KORVA_VEN.T (\n  A NUMBER(10) NOT NULL,\n  B VARCHAR2(40 BYTE),\n  C DATE DEFAULT SYSDATE,\n"
         "  D NUMBER, E NUMBER(15,2) DEFAULT 0, F CLOB, G BLOB, H CHAR(1),\n  CONSTRAINT PK_T PRIMARY KEY (A)\n);",
         "CREATE TABLE KORVA_VEN.T (\n  A numeric(10) NOT NULL,\n  B varchar(40) COLLATE \"C\",\n  C timestamp(0) "
         "DEFAULT "
         "korva_engine.sysdate(),\n  D numeric, E numeric(15,2) DEFAULT 0, F text, G bytea, H char(1) COLLATE \"C\",\n"
         "  CONSTRAINT PK_T PRIMARY KEY (A)\n)"},
        {"CREATE INDEX KORVA_VEN.IX_T_B ON KORVA_VEN.T (B, C)", "CREATE INDEX IX_T_B ON KORVA_VEN.T (B, C)"},
        {"CREATE UNIQUE INDEX KORVA.UX ON KORVA.U (A)", "CREATE UNIQUE INDEX UX ON KORVA.U (A)"},
        {"CREATE SEQUENCE KORVA.SQ START WITH 5 INCREMENT BY 1 MAXVALUE 9999999999999999999999999999 NOCYCLE NOCACHE",
         "CREATE SEQUENCE KORVA.SQ START WITH 5 INCREMENT BY 1 NO MAXVALUE NO CYCLE"},
        {"CREATE TABLE KORVA.K (A NUMBER(1), CONSTRAINT CK_A CHECK (A IN (0, 1)))",
         "CREATE TABLE KORVA.K (A numeric(1), CONSTRAINT CK_A CHECK (A IN (0, 1)))"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oracle);
        auto d = db::pg::MapDdl(c.oracle);
        EXPECT_EQ(d.text, c.pg);
        EXPECT_FALSE(d.privateTable);
    }
    auto t = db::pg::MapDdl(
        "CREATE GLOBAL TEMPORARY TABLE KORVA.CLAUSULA_IN (\n  CHAVE VARCHAR2(100)\n) ON COMMIT PRESERVE ROWS;");
    EXPECT_TRUE(t.privateTable);
    EXPECT_EQ(t.object, "KORVA.CLAUSULA_IN");
    EXPECT_EQ(t.schema, "KORVA");
    EXPECT_EQ(
        t.sessionText,
        "CREATE TEMP TABLE IF NOT EXISTS CLAUSULA_IN (\n  CHAVE varchar(100) COLLATE \"C\"\n) ON COMMIT PRESERVE ROWS");
}

TEST(PgText, ServerErrorsReadAsOracles) {
    const struct {
        db::pg::ServerError e;
        const char* sql;
        int code;
        const char* text;
    } cases[] = {
        {{"23505", "duplicate key value violates unique constraint \"pk_t\"", "", "korva", "t", "", "pk_t"},
         "INSERT INTO T VALUES (1)",
         1,
         "ORA-00001: unique constraint (KORVA.PK_T) violated"},
        {{"23502", "null value in column", "", "korva_ven", "t", "nome", ""},
         "INSERT INTO T VALUES (NULL)",
         1400,
         "ORA-01400: cannot insert NULL into (\"KORVA_VEN\".\"T\".\"NOME\")"},
        {{"23502", "null value in column", "", "korva_ven", "t", "nome", ""},
         "UPDATE T SET NOME = NULL",
         1407,
         "ORA-01407: cannot update (\"KORVA_VEN\".\"T\".\"NOME\") to NULL"},
        {{"22001", "value too long for type character varying(3)", "", "", "", "", ""},
         "INSERT",
         12899,
         "ORA-12899: value too large for column (maximum: 3)"},
        {{"23503", "insert or update on table \"f\" violates foreign key constraint \"fk_f\"", "", "korva", "f", "",
          "fk_f"},
         "INSERT",
         2291,
         "ORA-02291: integrity constraint (KORVA.FK_F) violated - parent key not found"},
        {{"23503", "update or delete on table \"p\" violates foreign key constraint \"fk_f\" on table \"f\"", "",
          "korva", "f", "", "fk_f"},
         "DELETE FROM P",
         2292,
         "ORA-02292: integrity constraint (KORVA.FK_F) violated - child record found"},
        {{"55P03", "canceling statement due to lock timeout", "", "", "", "", ""},
         "LOCK TABLE T",
         54,
         "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired"},
        {{"22012", "division by zero", "", "", "", "", ""}, "SELECT 1/0", 1476, "ORA-01476: divisor is equal to zero"},
        {{"40P01", "deadlock detected", "", "", "", "", ""},
         "UPDATE",
         60,
         "ORA-00060: deadlock detected while waiting for resource"},
        {{"P0001", "ORA-20101: Romaneio já faturado", "", "", "", "", ""},
         "SELECT",
         20101,
         "ORA-20101: Romaneio já faturado"},
        {{"XX000", "something odd", "", "", "", "", ""},
         "SELECT",
         600,
         "ORA-00600: internal error code, arguments: [XX000], [something odd]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.e.sqlstate + " " + c.sql);
        auto e = db::pg::OraFromServer(c.e, c.sql, db::pg::KindOf(c.sql));
        EXPECT_EQ(e.Code(), c.code);
        EXPECT_EQ(e.Message(), c.text);
        EXPECT_EQ(e.Sql(), c.sql);
    }
}

TEST(PgText, DatesTravelAsWholeSeconds) {
    double d = core::EncodeDateTime(2026, 12, 17, 23, 59, 59, 600);
    EXPECT_EQ(db::pg::TimestampText(d), "2026-12-18 00:00:00");
    EXPECT_EQ(db::pg::TimestampText(core::EncodeDate(1899, 12, 30)), "1899-12-30 00:00:00");
    auto back = db::pg::ParseTimestamp("2026-02-28 07:08:09");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, core::EncodeDateTime(2026, 2, 28, 7, 8, 9));
    EXPECT_EQ(db::pg::ParseTimestamp("2026-02-28"), core::EncodeDate(2026, 2, 28));
    EXPECT_FALSE(db::pg::ParseTimestamp("2026-02-30 00:00:00"));
    EXPECT_FALSE(db::pg::ParseTimestamp("infinity"));
}

TEST(PgText, NumbersTravelAsTheirDecimalDigits) {
    EXPECT_EQ(db::pg::NumberText(0.1 + 0.2), "0.3");
    EXPECT_EQ(db::pg::NumberText(48.9 * 147.95), "7234.755");
    EXPECT_EQ(db::pg::NumberText(-0.05), "-0.05");
}

TEST(PgText, WhatAStatementDoesIsToldByItsFirstWords) {
    const struct {
        const char* sql;
        Kind kind;
    } cases[] = {
        {"  select 1 from dual", Kind::Query},
        {"(SELECT 1 FROM DUAL)", Kind::Query},
        {"/* x */ WITH A AS (SELECT 1 FROM DUAL) SELECT * FROM A", Kind::Query},
        {"update t set a = 1", Kind::Dml},
        {"BEGIN NULL; END;", Kind::Block},
        {"LOCK TABLE T IN EXCLUSIVE MODE", Kind::LockTable},
        {"commit", Kind::Commit},
        {"ROLLBACK", Kind::Rollback},
        {"ROLLBACK TO SAVEPOINT A", Kind::Other},
        {"ALTER SESSION SET NLS_DATE_FORMAT = 'DD/MM/YYYY'", Kind::Session},
        {"ALTER TABLE T ADD X NUMBER", Kind::Ddl},
        {"SET ROLE R IDENTIFIED BY S", Kind::NoOp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(db::pg::KindOf(c.sql), c.kind);
    }
}

}  // namespace
