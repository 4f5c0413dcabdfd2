/*
 * Holds the schema loader to its rules: how a script is cut into statements, which file comes
 * first, which statements are taken or refused, and which schema version the program accepts. The
 * tests that load anything do so into in-memory engines of their own, so no test depends on
 * another's tables. Scalar reads single values back to show what reached the database. Refusals
 * are checked through the text of the exception, so rewording a message in the loader means
 * changing the parts expected here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/Schema.h"
#include "platform/db/sql/SqliteEngine.h"

namespace {

// Four semicolons go in and only two end a statement: the one in the comment and the one in quotes
// do not. The comment, the blank line and the ending semicolons are gone from the results.
TEST(SchemaSplit, StatementsEndAtSemicolonsOutsideQuotesAndComments) {
    auto s = database::SplitStatements(
        "-- a; comment\nCREATE TABLE A (X VARCHAR2(1) DEFAULT ';');\n\nCREATE VIEW V AS SELECT 1 X FROM DUAL;\n");
    // Stops here if the count is wrong, since the lines below index both elements.
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0], "CREATE TABLE A (X VARCHAR2(1) DEFAULT ';')");
    EXPECT_EQ(s[1], "CREATE VIEW V AS SELECT 1 X FROM DUAL");
}

TEST(SchemaFiles, KorvaLoadsFirst) {
    auto files = database::SchemaFiles();
    ASSERT_FALSE(files.empty());
    // Looks for the name inside the entry, so a directory in front of it does no harm.
    // KORVA_VEN.sql would not match, as its name goes on after KORVA.
    EXPECT_NE(files[0].find("KORVA.sql"), std::string::npos);
}

// The reference schema keeps its own rules: one file per schema, each object made once.
TEST(SchemaLoad, ReferenceSchemaLoadsUnderTheRules) {
    auto e = db::OpenSqliteEngine(":memory:");
    EXPECT_NO_THROW(database::LoadSchema(*e));
}

// For queries only: the row set is used without a test, so the statement must be one that returns
// rows. No row gives a default Value.
db::Value Scalar(db::Engine& e, const std::string& sql) {
    db::Binds none;
    auto r = e.Execute(sql, none);
    return r.rows->Next() ? r.rows->Get(0) : db::Value();
}

// The loader writes the version once; a database without it, or of another one, is
// refused with both versions named.
TEST(SchemaVersion, TheLoaderWritesItAndTheCheckRefusesAnyOther) {
    auto e = db::OpenSqliteEngine(":memory:");
    database::LoadSchema(*e);
    EXPECT_EQ(Scalar(*e, "SELECT COUNT(*) FROM KORVA.VERSAO_ESQUEMA"), db::Value(1));
    EXPECT_EQ(database::SchemaVersionOf(*e), database::kSchemaVersion);
    EXPECT_NO_THROW(database::CheckSchemaVersion(*e));

    const std::string mine = std::to_string(database::kSchemaVersion);
    struct Case {
        std::string sql;
        int version;
        std::string message;
    } cases[] = {
        {"UPDATE KORVA.VERSAO_ESQUEMA SET VERSAO = " + std::to_string(database::kSchemaVersion + 1),
         database::kSchemaVersion + 1, "é mais novo que o programa"},
        {"DELETE FROM KORVA.VERSAO_ESQUEMA", 0, "é mais antigo que o programa"},
    };
    // The cases share one database and their order matters. The UPDATE needs the row that the
    // loader wrote; after the DELETE there is none left, the version reads as 0, and an UPDATE
    // would change nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        db::Binds none;
        e->Execute(c.sql, none);
        EXPECT_EQ(database::SchemaVersionOf(*e), c.version);
        try {
            database::CheckSchemaVersion(*e);
            // Reached only when the check accepts the wrong version. An EXPECT_THROW would notice
            // that too, but would not give the message to examine.
            ADD_FAILURE() << "accepted";
        } catch (const database::ESchemaVersion& x) {
            const std::string m = x.what();
            EXPECT_NE(m.find("versão " + std::to_string(c.version) + " do esquema"), std::string::npos) << m;
            EXPECT_NE(m.find("usa a versão " + mine), std::string::npos) << m;
            EXPECT_NE(m.find(c.message), std::string::npos) << m;
        }
    }

    // A database made before the version table existed.
    auto bare = db::OpenSqliteEngine(":memory:");
    // No table at all reads as version 0, the same as the emptied table above.
    EXPECT_EQ(database::SchemaVersionOf(*bare), 0);
    EXPECT_THROW(database::CheckSchemaVersion(*bare), database::ESchemaVersion);
}

// The base file of the load tests. It has no column Y, and must not gain one: the refusal test
// counts columns of that name to show that nothing refused was run.
const char* const kKorva =
    "CREATE TABLE KORVA.A (\n"
    "  ID NUMBER(10) NOT NULL,\n"
    "  X  VARCHAR2(10),\n"
    "  CONSTRAINT PK_A PRIMARY KEY (ID)\n"
    ");\n";

// What the rules allow: keys to a table of an earlier file or of its own, an index and a
// sequence beside their table, a view, a session-private table.
TEST(SchemaLoad, ObjectsBesideTheirTableAndKeysToEarlierFilesLoad) {
    // The list is loaded in this order, so KORVA.A exists when KORVA_VEN.B refers to it. B also
    // refers to itself, in a constraint inside its own CREATE TABLE.
    std::vector<database::SchemaFile> files = {
        {"KORVA.sql", kKorva},
        {"KORVA_VEN.sql",
         "CREATE TABLE KORVA_VEN.B (\n"
         "  ID   NUMBER(10) NOT NULL,\n"
         "  A_ID NUMBER(10) REFERENCES KORVA.A (ID),\n"
         "  PAI  NUMBER(10),\n"
         "  CONSTRAINT PK_B PRIMARY KEY (ID),\n"
         "  CONSTRAINT FK_B_PAI FOREIGN KEY (PAI) REFERENCES KORVA_VEN.B (ID)\n"
         ");\n"
         "CREATE INDEX KORVA_VEN.IX_B_A ON KORVA_VEN.B (A_ID);\n"
         "CREATE SEQUENCE KORVA_VEN.SQ_B START WITH 1 INCREMENT BY 1;\n"
         "CREATE VIEW KORVA_VEN.V_B AS SELECT B.ID, A.X FROM KORVA_VEN.B B, KORVA.A A WHERE A.ID = B.A_ID;\n"
         "CREATE GLOBAL TEMPORARY TABLE KORVA_VEN.T (N NUMBER) ON COMMIT PRESERVE ROWS;\n"},
    };
    auto e = db::OpenSqliteEngine(":memory:");
    ASSERT_NO_THROW(database::LoadSchema(*e, files));
    // The first number drawn is the START WITH value, and the view answers 0 because no rows were
    // inserted; both queries would fail if their object had not been made.
    EXPECT_EQ(Scalar(*e, "SELECT KORVA_VEN.SQ_B.NEXTVAL FROM DUAL"), db::Value(1));
    EXPECT_EQ(Scalar(*e, "SELECT COUNT(*) FROM KORVA_VEN.V_B"), db::Value(0));
}

// Every refusal names the file, what the statement does to which object, and the
// statement; the statement never reaches the database.
TEST(SchemaLoad, RefusesWhatWouldDefineATableInTwoPlaces) {
    struct Case {
        const char* what;
        std::vector<database::SchemaFile> files;
        std::vector<std::string> expected;  // parts of the message
    };
    // Each expected part begins with the file and the object as the loader reports them. The
    // lower-case ALTER with a comment in its middle must still be reported as ALTER TABLE KORVA.A.
    const std::vector<Case> cases = {
        {"a column added from another schema's file",
         {{"KORVA.sql", kKorva}, {"KORVA_VEN.sql", "ALTER TABLE KORVA.A ADD Y NUMBER(10);\n"}},
         {"KORVA_VEN.sql: ALTER TABLE KORVA.A: KORVA.A is created in KORVA.sql", "into that CREATE TABLE",
          "\nALTER TABLE KORVA.A ADD Y NUMBER(10)"}},
        {"a column added in the table's own file",
         {{"KORVA.sql", std::string(kKorva) + "ALTER TABLE KORVA.A ADD Y NUMBER(10);\n"}},
         {"KORVA.sql: ALTER TABLE KORVA.A: its columns and constraints go into its CREATE TABLE above"}},
        {"a constraint added, written in lower case around a comment",
         {{"KORVA.sql", std::string(kKorva) + "alter /* later */ table korva.a add constraint uk_a unique (x);\n"}},
         {"KORVA.sql: ALTER TABLE KORVA.A: its columns"}},
        {"a table no file created",
         {{"KORVA.sql", "ALTER TABLE KORVA.NADA ADD Y NUMBER;\n"}},
         {"KORVA.sql: ALTER TABLE KORVA.NADA: no schema file before it creates KORVA.NADA"}},
        {"a table dropped to be created again in another shape",
         {{"KORVA.sql", kKorva},
          {"KORVA_FIN.sql", "DROP TABLE KORVA.A;\nCREATE TABLE KORVA.A (ID NUMBER(10), Y DATE);\n"}},
         {"KORVA_FIN.sql: DROP TABLE KORVA.A: the schema files never drop", "\nDROP TABLE KORVA.A"}},
        {"a table created twice",
         {{"KORVA.sql", std::string(kKorva) + kKorva}},
         {"KORVA.sql: CREATE TABLE KORVA.A: already created in KORVA.sql"}},
        {"a table in a file of another name than its schema",
         {{"KORVA.sql", kKorva}, {"KORVA_VEN_faturamento.sql", "CREATE TABLE KORVA_VEN.C (N NUMBER);\n"}},
         {"KORVA_VEN_faturamento.sql: CREATE TABLE KORVA_VEN.C: it belongs in KORVA_VEN.sql"}},
        {"a sequence in another schema's file",
         {{"KORVA.sql", "CREATE SEQUENCE KORVA_FIN.SQ_X START WITH 1 INCREMENT BY 1;\n"}},
         {"KORVA.sql: CREATE SEQUENCE KORVA_FIN.SQ_X: it belongs in KORVA_FIN.sql"}},
        {"a table without its schema",
         {{"KORVA.sql", "CREATE TABLE SOLTA (N NUMBER);\n"}},
         {"KORVA.sql: CREATE TABLE SOLTA: name its schema"}},
        {"an index away from its table",
         {{"KORVA.sql", kKorva}, {"KORVA_VEN.sql", "CREATE INDEX KORVA_VEN.IX_A_X ON KORVA.A (X);\n"}},
         {"KORVA_VEN.sql: CREATE INDEX KORVA_VEN.IX_A_X: an index goes beside its table, in KORVA.sql"}},
        {"a foreign key to a table of a later file",
         {{"KORVA.sql",
           "CREATE TABLE KORVA.D (ID NUMBER(10), B_ID NUMBER(10),\n"
           "  CONSTRAINT FK_D_B FOREIGN KEY (B_ID) REFERENCES KORVA_VEN.B (ID));\n"},
          {"KORVA_VEN.sql", "CREATE TABLE KORVA_VEN.B (ID NUMBER(10) PRIMARY KEY);\n"}},
         {"KORVA.sql: CREATE TABLE KORVA.D: its foreign key names KORVA_VEN.B, which is not created before it"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine for each case, because the statements before the refused one do run:
        // KORVA.A would otherwise already be there for the next case.
        auto e = db::OpenSqliteEngine(":memory:");
        try {
            database::LoadSchema(*e, c.files);
            ADD_FAILURE() << "loaded";
        } catch (const database::ESchemaError& x) {
            // Each part only has to occur somewhere in the message; their order is not checked.
            for (auto& part : c.expected) EXPECT_NE(x.Message().find(part), std::string::npos) << x.Message();
        }
        // A refused ALTER never ran: the table keeps the columns of its CREATE.
        EXPECT_EQ(Scalar(*e, "SELECT COUNT(*) FROM ALL_TAB_COLUMNS WHERE COLUMN_NAME = 'Y'"), db::Value(0));
    }
}

// The stray comma breaks none of the loader's own rules, so the error comes from the engine and
// must still arrive as ESchemaError.
TEST(SchemaLoad, AnEngineErrorNamesTheFileAndStatement) {
    auto e = db::OpenSqliteEngine(":memory:");
    try {
        database::LoadSchema(*e,
                             {{"KORVA.sql", kKorva}, {"KORVA_FIS.sql", "CREATE TABLE KORVA_FIS.E (N NUMBER(10),);\n"}});
        ADD_FAILURE() << "loaded";
    } catch (const database::ESchemaError& x) {
        // Searching backwards from position 0 can match only at the start, so the message must
        // begin with the file's name.
        EXPECT_EQ(x.Message().rfind("KORVA_FIS.sql: ", 0), 0u) << x.Message();
        EXPECT_NE(x.Message().find("\nCREATE TABLE KORVA_FIS.E (N NUMBER(10),)"), std::string::npos) << x.Message();
    }
}

}  // namespace
