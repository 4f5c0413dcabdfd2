// The PostgreSQL target's text for each construct it rewrites; the server's own
// answers to it are in PostgresCaseTest (the case files).
#include <gtest/gtest.h>

#include "platform/db/sql/Translator.h"

namespace {

using namespace db;

struct TwoRoutines : sql::Catalog {
    bool IsRoutine(std::string_view n) const override {
        return n == "KORVA.SO_NUMERO" || n == "KORVA.PKG_KORVA.GET_EMPRESA";
    }
    bool IsTableFunction(std::string_view n) const override { return n == "KORVA.PKG_T.LINHAS"; }
    FieldType RoutineResult(std::string_view) const override { return FieldType::Unknown; }
    std::string ColumnType(std::string_view, std::string_view) const override { return {}; }
};

struct Case {
    const char* oracle;
    const char* postgres;  // "error ..." when refused
    std::vector<std::string> params;
};

const Case kCases[] = {
    {"SELECT CAST(NULL AS NUMBER(10)) A, CAST(B AS NUMBER) C FROM KORVA.T",
     "SELECT CAST(NULL AS NUMERIC(10)) A, CAST(B AS NUMERIC) C FROM KORVA.T",
     {}},  // the server's name of the number type
    {"SELECT DECODE(A, 1, 'um', NULL, 'nada', 'outro') X FROM KORVA.T",
     "SELECT CASE WHEN (A) IS NOT DISTINCT FROM (1) THEN ('um') WHEN (A) IS NOT DISTINCT FROM (NULL) THEN ('nada') ELSE ('outro') END X FROM KORVA.T",
     {}},  // DECODE finds NULL equal to NULL
    {"SELECT NVL(A, 0) X, NVL2(B, 'sim', 'nao') Y FROM KORVA.T WHERE C = :COD AND D = :COD AND E <> :OUTRO",
     "SELECT COALESCE(A, 0) X, CASE WHEN (B) IS NOT NULL THEN ('sim') ELSE ('nao') END Y FROM KORVA.T WHERE C = $1 AND D = $1 AND E <> $2",
     {"COD", "OUTRO"}},  // NVL, NVL2; a bind named twice is one parameter
    {"INSERT INTO KORVA_VEN.PEDIDO (ID, NOME) VALUES (KORVA_VEN.SQ_PEDIDO.NEXTVAL, '')",
     "INSERT INTO KORVA_VEN.PEDIDO (ID, NOME) VALUES (NEXTVAL('KORVA_VEN.SQ_PEDIDO'), NULL)",
     {}},  // sequences are the server's; '' is NULL
    {"SELECT KORVA_VEN.SQ_PEDIDO.NEXTVAL A, KORVA_VEN.SQ_PEDIDO.NEXTVAL B, KORVA_VEN.SQ_PEDIDO.CURRVAL C FROM DUAL",
     "SELECT NEXTVAL('KORVA_VEN.SQ_PEDIDO') A, CURRVAL('KORVA_VEN.SQ_PEDIDO') B, CURRVAL('KORVA_VEN.SQ_PEDIDO') C FROM DUAL",
     {}},  // a row takes one number however often it names NEXTVAL
    {"SELECT ID FROM KORVA.T WHERE ROWNUM <= 5",
     "SELECT ID FROM KORVA.T LIMIT GREATEST((5), 0)",
     {}},  // a ROWNUM limit of a plain block is a LIMIT
    {"SELECT ID FROM KORVA.T P WHERE LOTE = 2 AND ROWNUM < :N ORDER BY ID",
     "SELECT ID FROM (SELECT * FROM KORVA.T P WHERE LOTE = 2 LIMIT GREATEST(($1) - 1, 0)) P ORDER BY ID",
     {"N"}},  // a sorted block is limited before it sorts
    {"SELECT ID FROM KORVA.T WHERE ROWNUM <= :A * :B",
     "SELECT ID FROM KORVA.T LIMIT GREATEST((CAST($1 AS NUMERIC) * CAST($2 AS NUMERIC)), 0)",
     {"A", "B"}},  // binds in a count's arithmetic are given a type the server can use
    {"SELECT COUNT(*) N FROM KORVA.T WHERE ROWNUM <= 2",
     "SELECT COUNT(*) N FROM (SELECT * FROM KORVA.T LIMIT GREATEST((2), 0)) T",
     {}},  // an aggregate counts the rows found first
    {"DELETE KORVA.T F WHERE ROWNUM = 1",
     "DELETE FROM KORVA.T F WHERE CTID IN (SELECT CTID FROM KORVA.T F LIMIT GREATEST(1, 0))",
     {}},  // a DELETE limited to the first rows found
    {"UPDATE KORVA.T F SET F.S = 'x' WHERE F.PESO < 30 AND ROWNUM <= :N",
     "UPDATE KORVA.T F SET S = 'x' WHERE CTID IN (SELECT CTID FROM KORVA.T F WHERE F.PESO < 30 LIMIT GREATEST(($1), 0))",
     {"N"}},  // an UPDATE limited to the first rows the rest of its WHERE finds
    {"SELECT ROWNUM N, ID FROM KORVA.T",
     "SELECT ROW_NUMBER() OVER() N, ID FROM KORVA.T",
     {}},  // ROWNUM as a value numbers the rows
    {"SELECT X FROM (SELECT ID X FROM KORVA.T) WHERE X > 1",
     "SELECT X FROM (SELECT ID X FROM KORVA.T) \"korva$v1\" WHERE X > 1",
     {}},  // a FROM subquery gets a name
    {"SELECT SYSDATE D, USER U FROM SYS.DUAL",
     "SELECT KORVA_ORA.SYSDATE() D, KORVA_ORA.ORA_USER() U FROM SYS.DUAL",
     {}},  // pseudo-columns read the session
    {"UPDATE KORVA.T T SET T.A = 1, KORVA.T.B = 2 WHERE T.ID = 3",
     "UPDATE KORVA.T T SET A = 1, B = 2 WHERE T.ID = 3",
     {}},  // SET columns without their table
    {"DELETE KORVA.T WHERE ID = 1",
     "DELETE FROM KORVA.T WHERE ID = 1",
     {}},  // DELETE without FROM
    {"SELECT A FROM KORVA.T MINUS SELECT A FROM KORVA.U",
     "SELECT A FROM KORVA.T EXCEPT SELECT A FROM KORVA.U",
     {}},  // MINUS
    {"SELECT KORVA.SO_NUMERO(CGC) S, KORVA.PKG_KORVA.GET_EMPRESA E FROM KORVA.EMPRESA",
     "SELECT KORVA.\"SO_NUMERO\"(CGC) S, KORVA.\"PKG_KORVA.GET_EMPRESA\"() E FROM KORVA.EMPRESA",
     {}},  // routine stand-ins under their server names, called with parentheses
    {"CREATE TABLE KORVA.T (ID NUMBER(10) NOT NULL, NOME VARCHAR2(5 CHAR), VALOR NUMBER(15,2), QTD NUMBER, DATA DATE DEFAULT SYSDATE, OBS CLOB, FOTO BLOB, CONSTRAINT PK_T PRIMARY KEY (ID) USING INDEX TABLESPACE KORVA_IDX) TABLESPACE KORVA_DATA",
     "CREATE TABLE KORVA.T (ID NUMERIC(10) NOT NULL, NOME VARCHAR(5), VALOR NUMERIC(15,2), QTD NUMERIC, DATA TIMESTAMP(0) DEFAULT KORVA_ORA.SYSDATE(), OBS TEXT, FOTO BYTEA, CONSTRAINT PK_T PRIMARY KEY (ID))",
     {}},  // column types, physical attributes dropped
    {"CREATE INDEX KORVA.IX_T ON KORVA.T (NOME) TABLESPACE KORVA_IDX",
     "CREATE INDEX IX_T ON KORVA.T (NOME)",
     {}},  // an index takes no schema
    {"CREATE SEQUENCE KORVA.SQ_T START WITH 1 INCREMENT BY 1 NOCACHE NOCYCLE MAXVALUE 9999999999999999999999999999",
     "CREATE SEQUENCE KORVA.SQ_T START WITH 1 INCREMENT BY 1 NO CYCLE",
     {}},  // sequence options the server lacks
    {"ALTER TABLE KORVA.T ADD (OBS2 VARCHAR2(3), TAXA NUMBER(3,1))",
     "ALTER TABLE KORVA.T ADD OBS2 VARCHAR(3), ADD TAXA NUMERIC(3,1)",
     {}},  // ALTER TABLE ADD of several columns
    {"SELECT A FROM KORVA.T WHERE A ^= 1 AND B != 2",
     "SELECT A FROM KORVA.T WHERE A <> 1 AND B <> 2",
     {}},  // Oracle's not-equal spellings
    {"MERGE INTO KORVA.T G USING DUAL ON (G.ID = 1) WHEN NOT MATCHED THEN INSERT (ID) VALUES (1)",
     "MERGE INTO KORVA.T G USING DUAL ON (G.ID = 1) WHEN NOT MATCHED THEN INSERT (ID) VALUES (1)",
     {}},  // the server runs MERGE itself
    {"SELECT ID FROM KORVA.T CONNECT BY PRIOR ID = PAI",
     "error ORA-06550: construct not supported by the embedded engine: CONNECT BY (at offset 23)",
     {}},  // constructs neither engine runs
    {"LOCK TABLE KORVA.T IN EXCLUSIVE MODE NOWAIT",
     "LOCK TABLE KORVA.T IN EXCLUSIVE MODE NOWAIT",
     {}},  // LOCK TABLE for the server
    {"SELECT A.ID, B.ID FROM KORVA.A A, KORVA.B B WHERE B.ID(+) = A.ID",
     "SELECT A.ID, B.ID FROM KORVA.A A LEFT JOIN KORVA.B B ON ( B.ID = A.ID)",
     {}},  // (+) joins
    {"SELECT N, LISTAGG(C, '/') WITHIN GROUP (ORDER BY C DESC NULLS LAST, D) L, "
     "LISTAGG(D) WITHIN GROUP (ORDER BY D) M FROM KORVA.T GROUP BY N",
     "SELECT N, KORVA_ORA.LISTAGG_TEXT(STRING_AGG(KORVA_ORA.ORA_TEXT(C), ('/') ORDER BY C DESC NULLS LAST, D)) L, "
     "KORVA_ORA.LISTAGG_TEXT(STRING_AGG(KORVA_ORA.ORA_TEXT(D), (NULL) ORDER BY D)) M FROM KORVA.T GROUP BY N",
     {}},  // the server's ordered aggregate, the joined text held to 4000 characters
    {"SELECT TRIM(NOME) N FROM KORVA.T WHERE LTRIM(RTRIM(A)) IS NOT NULL",
     "SELECT NULLIF(TRIM(NOME), '') N FROM KORVA.T WHERE NULLIF(LTRIM(NULLIF(RTRIM(A), '')), '') IS NOT NULL",
     {}},  // a trim that leaves nothing is NULL
    {"SELECT LISTAGG(DISTINCT C, '/') WITHIN GROUP (ORDER BY C) FROM KORVA.T",
     "error ORA-06550: construct not supported by the embedded engine: LISTAGG DISTINCT (at offset 15)",
     {}},  // distinct values come from a subquery
};

// Quoted names as Oracle reads them, limited set branches, ROWID, and a table function's rows
// from the server's function.
const Case kNameCases[] = {
    {"SELECT \"NOME\", \"Código\" FROM KORVA.T WHERE \"NOME\" LIKE :P ORDER BY \"DATA\"",
     "SELECT \"nome\", \"Código\" FROM KORVA.T WHERE \"nome\" LIKE $1 ORDER BY \"data\"",
     {"P"}},
    {"SELECT A FROM KORVA.T WHERE B = 2 AND ROWNUM = 1 UNION ALL SELECT NULL FROM DUAL",
     "(SELECT A FROM KORVA.T WHERE B = 2 LIMIT GREATEST(1, 0)) UNION ALL SELECT NULL FROM DUAL",
     {}},  // a limited branch of a set operation goes in parentheses
    {"SELECT NS.ROWID, NS.NOTA FROM KORVA.T NS WHERE ROWID = :R",
     "SELECT NS.CTID AS ROWID, NS.NOTA FROM KORVA.T NS WHERE CTID = $1",
     {"R"}},  // the row's address
    {"SELECT L.A FROM TABLE(KORVA.PKG_T.LINHAS(:X, NVL(:Y, 2))) L",
     "SELECT L.A FROM KORVA.\"PKG_T.LINHAS\"($1, COALESCE($2, 2)) L",
     {"X", "Y"}},
};

TEST(PostgresTranslation, QuotedNamesAndTableFunctions) {
    TwoRoutines catalog;
    for (const Case& c : kNameCases) {
        SCOPED_TRACE(c.oracle);
        auto t = sql::TranslateForPostgres(c.oracle, catalog);
        EXPECT_EQ(t.text, c.postgres);
        EXPECT_EQ(t.params, c.params);
    }
}

TEST(PostgresTranslation, RewritesEachConstruct) {
    TwoRoutines catalog;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.oracle);
        std::string text;
        std::vector<std::string> params;
        try {
            auto t = sql::TranslateForPostgres(c.oracle, catalog);
            text = t.text;
            params = t.params;
        } catch (const EngineError& e) {
            text = std::string("error ") + e.what();
        }
        EXPECT_EQ(text, c.postgres);
        EXPECT_EQ(params, c.params);
    }
}

// A routine written as one query: its binds are the function's parameters in their
// declared order, whatever order the text names them in.
TEST(PostgresTranslation, QueryRoutineBecomesSqlFunction) {
    TwoRoutines catalog;
    Routine r;
    r.name = "korva_fis.pkg_cte.saldo";
    r.result = FieldType::Float;
    r.params = {{"P_PEDIDO", FieldType::Float}, {"P_SITUACAO", FieldType::String}};
    r.query = "SELECT NVL(SUM(VALOR), 0) FROM KORVA_FIS.CTE WHERE SITUACAO = :P_SITUACAO AND ID = :P_PEDIDO";
    EXPECT_EQ(sql::PostgresFunctionSql(r, catalog),
              "CREATE OR REPLACE FUNCTION KORVA_FIS.\"PKG_CTE.SALDO\"(numeric, text) RETURNS numeric LANGUAGE sql "
              "STABLE AS $korva$ SELECT COALESCE(SUM(VALOR), 0) AS \"nvl(sum(valor),0)\" FROM KORVA_FIS.CTE WHERE "
              "SITUACAO = $2 AND ID = $1 $korva$");
    r.result = FieldType::String;
    r.query = "SELECT MAX(NOME) FROM KORVA.T WHERE ID = :P_PEDIDO";
    EXPECT_NE(sql::PostgresFunctionSql(r, catalog).find("SELECT NULLIF((SELECT MAX(NOME)"), std::string::npos);
    r.query = "SELECT NOME FROM KORVA.T WHERE ID = :OUTRO";
    EXPECT_THROW(sql::PostgresFunctionSql(r, catalog), EngineError);
    r.query.clear();
    EXPECT_EQ(sql::PostgresFunctionSql(r, catalog), "");
}

// A table function written as one query returns its rows under the declared columns.
TEST(PostgresTranslation, QueryTableFunctionBecomesSetReturningFunction) {
    TwoRoutines catalog;
    Routine r;
    r.name = "KORVA.PKG_T.LINHAS";
    r.kind = RoutineKind::TableFunction;
    r.params = {{"P_ID", FieldType::Float}, {"P_DATA", FieldType::DateTime}};
    r.columns = {ColumnInfo{"QTDE", FieldType::Float}, ColumnInfo{"NOME", FieldType::String}};
    r.query = "SELECT NVL(SUM(Q), 0), MAX(N) FROM KORVA.T WHERE ID = :P_ID AND DT <= :P_DATA";
    EXPECT_EQ(sql::PostgresFunctionSql(r, catalog),
              "CREATE OR REPLACE FUNCTION KORVA.\"PKG_T.LINHAS\"(numeric, timestamp) RETURNS TABLE (QTDE numeric, "
              "NOME text) LANGUAGE sql STABLE AS $korva$ SELECT COALESCE(SUM(Q), 0) AS \"nvl(sum(q),0)\", MAX(N) AS "
              "\"max(n)\" FROM KORVA.T WHERE ID = $1 AND DT <= $2 $korva$");
}

}  // namespace
