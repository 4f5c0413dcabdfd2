// The PostgreSQL engine's texts, without a server: session-private table names, what a
// CREATE makes, column types and the server's errors in Oracle's words, dates and numbers
// as the server writes them.
#include <gtest/gtest.h>

#include "platform/core/DateTime.h"
#include "platform/db/pg/PgText.h"

namespace {

// Only the full qualified name is swapped: its schema becomes pg_temp while the table keeps the
// letter case it was typed in. KORVA.CLAUSULA_INX and XKORVA.CLAUSULA_IN contain the name as a
// part and must stay. So must the name inside a string, a quoted identifier, a comment, a
// dollar-quoted text or an E'' string with an escaped quote, since a plain text replace would
// change the statement's data there.
TEST(PgText, ASessionPrivateTableNamedWithItsSchemaIsTheSessionsOwn) {
    // The set holds upper-case names, yet korva.clausula_in in the first case has to match, so the
    // lookup cannot depend on how the SQL was typed.
    std::set<std::string> priv{"KORVA.CLAUSULA_IN"};
    const struct {
        const char* sql;
        const char* text;
    } cases[] = {
        {"SELECT CHAVE FROM korva.clausula_in, KORVA.CLAUSULA_INX WHERE X = $1",
         "SELECT CHAVE FROM pg_temp.clausula_in, KORVA.CLAUSULA_INX WHERE X = $1"},
        {"SELECT 'KORVA.CLAUSULA_IN', \"KORVA.CLAUSULA_IN\" -- KORVA.CLAUSULA_IN\nFROM DUAL",
         "SELECT 'KORVA.CLAUSULA_IN', \"KORVA.CLAUSULA_IN\" -- KORVA.CLAUSULA_IN\nFROM DUAL"},
        {"SELECT $q$ KORVA.CLAUSULA_IN $q$, E'\\' KORVA.CLAUSULA_IN' /* KORVA.CLAUSULA_IN */ FROM XKORVA.CLAUSULA_IN",
         "SELECT $q$ KORVA.CLAUSULA_IN $q$, E'\\' KORVA.CLAUSULA_IN' /* KORVA.CLAUSULA_IN */ FROM XKORVA.CLAUSULA_IN"},
        {"CREATE TEMPORARY TABLE KORVA.CLAUSULA_IN (CHAVE VARCHAR(100))",
         "CREATE TEMPORARY TABLE pg_temp.CLAUSULA_IN (CHAVE VARCHAR(100))"},
    };
    for (const auto& c : cases) {
        // Names the statement in a failure's output; the EXPECT below does not stop the loop, so
        // one run reports each failing case.
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(db::pg::LocalTables(c.sql, priv), c.text);
    }
}

// Names come back in upper case whatever was typed, and the object keeps its schema in front. A
// name without a schema leaves the schema empty, an index gives its own name and not that of the
// table after ON, and a statement that creates nothing gives two empty texts.
TEST(PgText, WhatACreateMakes) {
    const struct {
        const char* sql;
        const char* schema;
        const char* object;
        // True just for the GLOBAL TEMPORARY case, whose object then reads KORVA.CLAUSULA_IN, the
        // same form the private table set of the test above holds.
        bool privateTable;
    } cases[] = {
        {"CREATE TABLE KORVA_VEN.T (A NUMBER)", "KORVA_VEN", "KORVA_VEN.T", false},
        {"create global temporary table korva.clausula_in (c varchar2(10))", "KORVA", "KORVA.CLAUSULA_IN", true},
        {"CREATE UNIQUE INDEX KORVA.UX ON KORVA.U (A)", "KORVA", "KORVA.UX", false},
        {"CREATE OR REPLACE VIEW V AS SELECT 1 X FROM DUAL", "", "V", false},
        {"CREATE SEQUENCE KORVA.SQ_NOTA START WITH 1", "KORVA", "KORVA.SQ_NOTA", false},
        {"DROP TABLE KORVA.T", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        auto d = db::pg::ObjectOf(c.sql);
        EXPECT_EQ(d.schema, c.schema);
        EXPECT_EQ(d.object, c.object);
        EXPECT_EQ(d.privateTable, c.privateTable);
    }
}

// A zero scale is dropped, so numeric(10,0) is NUMBER(10) while numeric(15,2) keeps both numbers.
// A type without a length or precision stays without one. timestamp(0) answers to DATE because
// Oracle's DATE also stops at whole seconds.
TEST(PgText, ServerColumnTypesInTheSchemaFilesWords) {
    const struct {
        const char* server;
        const char* oracle;
    } cases[] = {
        {"character varying(40)", "VARCHAR2(40)"},
        {"character varying", "VARCHAR2"},
        {"character(1)", "CHAR(1)"},
        {"numeric(15,2)", "NUMBER(15,2)"},
        {"numeric(10,0)", "NUMBER(10)"},
        {"numeric", "NUMBER"},
        {"timestamp(0) without time zone", "DATE"},
        {"text", "CLOB"},
        {"bytea", "BLOB"},
        {"bigint", "INTEGER"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.server);
        EXPECT_EQ(db::pg::OracleType(c.server), c.oracle);
    }
}

// The SQLSTATE alone does not settle the Oracle code. For 23503 the server's wording separates a
// missing parent (2291) from a remaining child (2292), and for 42P01 a NEXTVAL in the statement
// makes it a missing sequence (2289) instead of a table (942). A raised text that already starts
// with an ORA code keeps that code and text, the $nulos ending of a constraint is left out of the
// message, and an unmapped state ends as ORA-00600 with the state and message as arguments.
TEST(PgText, ServerErrorsReadAsOracles) {
    const struct {
        // Filled by position: SQLSTATE, message, a field left empty in these cases, schema, table,
        // column, constraint. The server's lower-case names must appear in upper case in the
        // expected text.
        db::pg::ServerError e;
        // Part of the input, not just a label: the same 23502 error is ORA-01400 for an INSERT and
        // ORA-01407 for an UPDATE.
        const char* sql;
        int code;
        // The code is padded to five digits in the text, so 54 reads ORA-00054.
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
        {{"23505", "duplicate key value violates unique constraint \"uk_t$nulos\"", "", "korva", "t", "", "uk_t$nulos"},
         "INSERT INTO T VALUES (1, NULL)",
         1,
         "ORA-00001: unique constraint (KORVA.UK_T) violated"},
        {{"42P01", "relation \"korva.sq_t\" does not exist", "", "", "", "", ""},
         "SELECT KORVA.SQ_T.NEXTVAL FROM DUAL",
         2289,
         "ORA-02289: sequence does not exist"},
        {{"42P01", "relation \"korva.sq_t\" does not exist", "", "", "", "", ""},
         "SELECT * FROM KORVA.SQ_T",
         942,
         "ORA-00942: table or view does not exist (relation \"korva.sq_t\" does not exist)"},
        {{"42P01", "missing FROM-clause entry for table \"korva_pdv\"", "", "", "", "", ""},
         "SELECT KORVA_PDV.SQ_LOTE FROM DUAL",
         904,
         "ORA-00904: \"KORVA_PDV\": invalid identifier"},
        {{"2200H", "nextval: reached maximum value of sequence \"sq_t\" (10)", "", "", "", "", ""},
         "SELECT KORVA.SQ_T.NEXTVAL FROM DUAL",
         8004,
         "ORA-08004: sequence SQ_T.NEXTVAL exceeds MAXVALUE and cannot be instantiated"},
        {{"XX000", "something odd", "", "", "", "", ""},
         "SELECT",
         600,
         "ORA-00600: internal error code, arguments: [XX000], [something odd]"},
    };
    for (const auto& c : cases) {
        // Both parts are needed to tell cases apart, since some share a SQLSTATE and others share
        // the same SQL.
        SCOPED_TRACE(c.e.sqlstate + " " + c.sql);
        auto e = db::pg::OraFromServer(c.e, c.sql);
        EXPECT_EQ(e.Code(), c.code);
        EXPECT_EQ(e.Message(), c.text);
        // The error must also carry the statement as it was given, for whoever reports it.
        EXPECT_EQ(e.Sql(), c.sql);
    }
}

TEST(PgText, DatesTravelAsWholeSeconds) {
    // The 600 milliseconds round 59.6 seconds up to 60, and the carry has to run through minute,
    // hour and day: the text is midnight of the 18th, not second 60 of the 17th.
    double d = core::EncodeDateTime(2026, 12, 17, 23, 59, 59, 600);
    EXPECT_EQ(db::pg::TimestampText(d), "2026-12-18 00:00:00");
    EXPECT_EQ(db::pg::TimestampText(core::EncodeDate(1899, 12, 30)), "1899-12-30 00:00:00");
    auto back = db::pg::ParseTimestamp("2026-02-28 07:08:09");
    // ASSERT and not EXPECT: the test must stop here on an empty result, because the next check
    // dereferences it.
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, core::EncodeDateTime(2026, 2, 28, 7, 8, 9));
    // A text without a time is midnight of that day. Comparing the optional itself needs no check
    // first, as an empty one equals no number.
    EXPECT_EQ(db::pg::ParseTimestamp("2026-02-28"), core::EncodeDate(2026, 2, 28));
    // An impossible day gives an empty result instead of rolling over into March.
    EXPECT_FALSE(db::pg::ParseTimestamp("2026-02-30 00:00:00"));
    // PostgreSQL accepts infinity as a timestamp, but no calendar day stands for it, so it parses
    // to nothing.
    EXPECT_FALSE(db::pg::ParseTimestamp("infinity"));
}

TEST(PgText, NumbersTravelAsTheirDecimalDigits) {
    // As a double this sum is 0.30000000000000004; the text must not show that binary noise.
    EXPECT_EQ(db::pg::NumberText(0.1 + 0.2), "0.3");
    EXPECT_EQ(db::pg::NumberText(48.9 * 147.95), "7234.755");
    // The zero before the point stays, unlike Oracle's own text for the number, which is -.05.
    EXPECT_EQ(db::pg::NumberText(-0.05), "-0.05");
}

}  // namespace
