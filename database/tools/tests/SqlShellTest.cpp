// The SQL shell: how a script is cut into statements, and the korva-sql and
// sql-translate programs run as an administrator runs them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "database/tools/SqlShell.h"
#include "platform/db/sql/SqliteEngine.h"
#include "testing/files/TempDir.h"

namespace {

using database::tools::ScriptReader;
using database::tools::ScriptStatement;

std::vector<ScriptStatement> Cut(const std::string& script) {
    std::vector<ScriptStatement> out;
    ScriptReader reader([&](const ScriptStatement& s) { out.push_back(s); });
    size_t at = 0;
    while (at <= script.size()) {
        size_t e = script.find('\n', at);
        if (e == std::string::npos) e = script.size();
        if (at < script.size() || e > at) reader.AddLine(std::string_view(script).substr(at, e - at));
        at = e + 1;
    }
    reader.Finish();
    return out;
}

TEST(ScriptReader, CutsStatementsAndBlocksAsSqlPlusDoes) {
    struct Case {
        const char* why;
        std::string script;
        std::vector<ScriptStatement> want;
    };
    const std::vector<Case> cases = {
        {"two on one line, one over two lines",
         "SELECT 1 FROM DUAL; SELECT 2 FROM DUAL;\nSELECT 3\nFROM DUAL;",
         {{"SELECT 1 FROM DUAL", 1}, {"SELECT 2 FROM DUAL", 1}, {"SELECT 3\nFROM DUAL", 2}}},
        {"';' inside literals, quoted names and comments does not end",
         "SELECT 'a;b', 'it''s;' \"X;\" FROM DUAL -- not; here\n/* nor; here */ WHERE 1 = 1;",
         {{"SELECT 'a;b', 'it''s;' \"X;\" FROM DUAL -- not; here\n/* nor; here */ WHERE 1 = 1", 1}}},
        {"a block runs to the line with '/'",
         "BEGIN\n  UPDATE T SET A = 1;\n  COMMIT;\nEND;\n/\nSELECT 1 FROM DUAL;",
         {{"BEGIN\n  UPDATE T SET A = 1;\n  COMMIT;\nEND;", 1}, {"SELECT 1 FROM DUAL", 6}}},
        {"DECLARE and CREATE PROCEDURE are blocks too",
         "DECLARE X NUMBER; BEGIN X := 1; END;\n/\nCREATE OR REPLACE PROCEDURE P IS BEGIN NULL; END;\n/",
         {{"DECLARE X NUMBER; BEGIN X := 1; END;", 1}, {"CREATE OR REPLACE PROCEDURE P IS BEGIN NULL; END;", 3}}},
        {"'/' ends a statement without ';'; blank lines and lone comments are no statement",
         "\n-- a note\n\nUPDATE T SET A = 2\n/\n\n-- the end\n",
         {{"-- a note\n\nUPDATE T SET A = 2", 2}}},
        {"what is pending at the end runs", "SELECT 4 FROM DUAL", {{"SELECT 4 FROM DUAL", 1}}},
        {"a '/' inside a literal spanning lines is text",
         "SELECT '\n/\n' FROM DUAL;",
         {{"SELECT '\n/\n' FROM DUAL", 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto got = Cut(c.script);
        ASSERT_EQ(got.size(), c.want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].text, c.want[i].text);
            EXPECT_EQ(got[i].line, c.want[i].line);
        }
    }
}

struct Ran {
    int exit = -1;
    std::string out, err;
};

// Runs a program with `input` on its standard input, as a shell would.
Ran RunProgram(const std::string& command, const std::string& input) {
    testing_files::TempDir dir("korva_sql_shell");
    { std::ofstream(dir / "in.sql") << input; }
    std::string line =
        command + " < '" + (dir / "in.sql") + "' > '" + (dir / "out.txt") + "' 2> '" + (dir / "err.txt") + "'";
    int status = std::system(line.c_str());
    Ran r;
    r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = testing_files::ReadAll(dir / "out.txt");
    r.err = testing_files::ReadAll(dir / "err.txt");
    return r;
}

const std::string kShell = KORVA_SQL_PATH;

// The reference schema in memory, a table of our own, rows with their header of names
// and types, a failing statement reported with its line while the script goes on, a
// block ended by '/', and a routine stand-in called from SQL.
TEST(KorvaSql, RunsAScriptGoingOnPastAnError) {
    Ran r = RunProgram(
        kShell + " --schema",
        "CREATE TABLE KORVA.NOTA (ID NUMBER(10), NOME VARCHAR2(20), VALOR NUMBER(15,2), EMISSAO DATE);\n"
        "INSERT INTO KORVA.NOTA VALUES (1, 'a' || CHR(9) || 'b', 8.5, TO_DATE('17/12/2026', 'DD/MM/YYYY'));\n"
        "SELECT * FROM KORVA.NAO_EXISTE;\n"
        "BEGIN\n"
        "  INSERT INTO KORVA.NOTA (ID) VALUES (2);\n"
        "END;\n"
        "/\n"
        "SELECT ID, NOME, VALOR, EMISSAO, TRUNC(EMISSAO) DIA FROM KORVA.NOTA ORDER BY ID;\n"
        "SELECT KORVA.PKG_KORVA.GET_EMPRESA EMPRESA FROM DUAL;\n");
    EXPECT_EQ(r.exit, 1);  // one statement failed
    EXPECT_EQ(r.err, "linha 3: ORA-00942: table or view does not exist (KORVA.NAO_EXISTE)\n");
    EXPECT_EQ(r.out,
              "1 linha\n"
              "ID\tNOME\tVALOR\tEMISSAO\tDIA\n"
              "Integer(10)\tString(20)\tFloat(15,2)\tDateTime\tDate\n"
              "1\ta\\tb\t8,5\t17/12/2026 00:00:00\t17/12/2026\n"
              "2\t\t\t\t\n"
              "EMPRESA\n"
              "Integer\n"
              "\n");
}

// A block's typed locals and the errors a clerk reads, as an administrator's script
// meets them: the running total rounds at each step, what does not fit, a missing
// parent, and a construct the engine does not run, each with Oracle's words.
TEST(KorvaSql, TypedLocalsAndReadableErrors) {
    Ran r = RunProgram(kShell,
                       "CREATE TABLE KORVA.GRUPO (ID NUMBER(5) PRIMARY KEY);\n"
                       "CREATE TABLE KORVA.ITEM (ID NUMBER(5), GRUPO NUMBER(5) CONSTRAINT FK_ITEM_GRUPO\n"
                       "  REFERENCES KORVA.GRUPO (ID), VALOR NUMBER(15,2));\n"
                       "INSERT INTO KORVA.GRUPO VALUES (1);\n"
                       "DECLARE\n"
                       "  total NUMBER(15,2) := 0;\n"
                       "BEGIN\n"
                       "  FOR i IN REVERSE 1 .. 3 LOOP total := total + 3 * 0.335; END LOOP;\n"
                       "  INSERT INTO KORVA.ITEM VALUES (1, 1, total);\n"
                       "END;\n"
                       "/\n"
                       "DECLARE s VARCHAR2(3); BEGIN s := 'ABCD'; END;\n"
                       "/\n"
                       "INSERT INTO KORVA.ITEM VALUES (2, 9, 1);\n"
                       "INSERT INTO KORVA.ITEM VALUES (2, 1);\n"
                       "SELECT TO_DATE('31/04/2024', 'DD/MM/YYYY') FROM DUAL;\n"
                       "SELECT LEVEL FROM DUAL CONNECT BY LEVEL <= 2;\n"
                       "SELECT ID, VALOR FROM KORVA.ITEM;\n");
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.err,
              "linha 12: ORA-06502: PL/SQL: numeric or value error: character string buffer too small\n"
              "linha 14: ORA-02291: integrity constraint (KORVA.FK_ITEM_GRUPO) violated - parent key not found\n"
              "linha 15: ORA-00947: not enough values\n"
              "linha 16: ORA-01839: date not valid for month specified\n"
              "linha 17: ORA-06550: construct not supported by the embedded engine: CONNECT BY (at offset 23)\n");
    EXPECT_EQ(r.out,
              "1 linha\n"
              "ID\tVALOR\n"
              "Integer(5)\tFloat(15,2)\n"
              "1\t3,03\n");
}

TEST(KorvaSql, RefusesBadArgumentsAndAMissingFile) {
    testing_files::TempDir dir("korva_sql_args");
    struct Case {
        std::string args, message;
    };
    for (const auto& c : std::vector<Case>{
             {"--db '" + (dir / "nao.db") + "'", "arquivo não encontrado"},
             {"--schema --db x.db", "não se usa com --db"},
             {"--banco x.db", "argumento inválido: --banco"},
         }) {
        SCOPED_TRACE(c.args);
        Ran r = RunProgram(kShell + " " + c.args, "SELECT 1 FROM DUAL;\n");
        EXPECT_EQ(r.exit, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "nao.db"));  // never created by a typo
}

// Each tool: --help is the usage and exit 0; an unknown option or a missing file is
// refused with exit 2, and nothing is created where the tool was run.
TEST(Tools, HelpAndRefusalsTouchNoFile) {
    testing_files::TempDir dir("korva_tools_args");
    struct Case {
        std::string program, args;
        int exit;
        std::string said;  // the start of the usage on standard output, or part of the refusal
    };
    const std::string translate = SQL_TRANSLATE_PATH, demo = KORVA_DEMO_DB_PATH;
    for (const auto& c : std::vector<Case>{
             {kShell, "--help", 0, "uso: korva-sql"},
             {translate, "--help", 0, "uso: sql-translate"},
             {translate, "-h", 0, "uso: sql-translate"},
             {demo, "--help", 0, "uso: korva-demo-db"},
             {kShell, "--bogus", 2, "argumento inválido: --bogus"},
             {translate, "--bogus", 2, "argumento inválido: --bogus"},
             {translate, "--version", 2, "argumento inválido: --version"},
             {translate, "nao-ha.db", 2, "arquivo não encontrado: nao-ha.db"},
             {translate, "a.db b.db", 2, "argumento inválido: b.db"},
             {demo, "--bogus --out x.db", 2, "opção desconhecida: --bogus"},
         }) {
        SCOPED_TRACE(c.program + " " + c.args);
        Ran r = RunProgram("cd '" + dir.path.string() + "' && " + c.program + " " + c.args, "SELECT 1 FROM DUAL");
        EXPECT_EQ(r.exit, c.exit) << r.err;
        if (c.exit == 0) {
            EXPECT_EQ(r.out.rfind(c.said, 0), 0u) << r.out;
        } else {
            EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
            EXPECT_EQ(r.out, "");
        }
        EXPECT_TRUE(std::filesystem::is_empty(dir.path));
    }
}

// On the demo database, as an administrator would query a company's file.
TEST(KorvaSql, QueriesTheDemoDatabase) {
    testing_files::TempDir dir("korva_sql_demo");
    std::string file = dir / "demo.db";
    ASSERT_EQ(
        std::system((std::string(KORVA_DEMO_DB_PATH) + " --out '" + file + "' --today 17/12/2026 > /dev/null").c_str()),
        0);
    Ran r = RunProgram(kShell + " --db '" + file + "'",
                       "SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO WHERE DATA <= SYSDATE;\n"
                       "SELECT MAX(DATA) ULTIMO FROM KORVA_VEN.ROMANEIO;\n"
                       "UPDATE KORVA_VEN.ROMANEIO SET SITUACAO = SITUACAO\n"
                       " WHERE SEQUENCIAL_ROMANEIO = (SELECT MIN(SEQUENCIAL_ROMANEIO) FROM KORVA_VEN.ROMANEIO);\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exit, 0);
    auto lines = std::vector<std::string>();
    for (size_t at = 0; at < r.out.size();) {
        size_t e = r.out.find('\n', at);
        lines.push_back(r.out.substr(at, e - at));
        at = e + 1;
    }
    ASSERT_EQ(lines.size(), 7u) << r.out;
    EXPECT_EQ(lines[0], "COUNT(*)");
    EXPECT_EQ(lines[1], "Integer");
    EXPECT_GT(std::atoi(lines[2].c_str()), 0);
    EXPECT_EQ(lines[3], "ULTIMO");
    EXPECT_EQ(lines[4], "DateTime");
    EXPECT_EQ(lines[5].size(), 19u) << lines[5];  // dd/mm/yyyy hh:nn:ss
    EXPECT_EQ(lines[6], "1 linha");
}

// An administrator's shell writes while the system's connection has a transaction that
// has read: the shell waits for it, and the transaction's own write does not fail.
TEST(KorvaSql, WaitsForATransactionOfAnotherProgramThatHasRead) {
    testing_files::TempDir dir("korva_sql_lock");
    std::string file = dir / "base.db";
    auto system = db::OpenSqliteEngine(file);
    db::Binds none;
    system->Execute("CREATE TABLE KORVA.T (ID NUMBER PRIMARY KEY)", none);
    system->StartTransaction();
    auto read = system->Execute("SELECT COUNT(*) FROM KORVA.T", none);  // the transaction has read
    { std::ofstream(dir / "in.sql") << "INSERT INTO KORVA.T VALUES (2);\n"; }
    FILE* shell = ::popen((kShell + " --db '" + file + "' < '" + (dir / "in.sql") + "' 2>&1").c_str(), "r");
    ASSERT_NE(shell, nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the shell reaches the lock
    EXPECT_NO_THROW(system->Execute("INSERT INTO KORVA.T VALUES (1)", none));
    system->Commit();
    std::string said;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, shell)) said += buffer;
    int status = ::pclose(shell);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << said;
    EXPECT_EQ(said, "1 linha\n");
    auto count = system->Execute("SELECT COUNT(*) FROM KORVA.T", none);
    ASSERT_TRUE(count.rows->Next());
    EXPECT_EQ(count.rows->Get(0).Integer(), 2);
}

// sql-translate sees the routine stand-ins the engine sees: a package function
// written without parentheses becomes a call.
TEST(SqlTranslate, KnowsTheRoutineStandIns) {
    Ran r = RunProgram(SQL_TRANSLATE_PATH, "SELECT KORVA.PKG_KORVA.GET_EMPRESA FROM DUAL");
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_NE(r.out.find("\"KORVA.PKG_KORVA.GET_EMPRESA\"()"), std::string::npos) << r.out;
}

}  // namespace
