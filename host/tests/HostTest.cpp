// korvahost run as a process against the tiny test module: the session rows it
// hands over, the calls in order, the screenshots, and one clear line on every
// error path.
#include <unistd.h>
#include <QImage>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "database/Schema.h"
#include "host/tests/Process.h"
#include "platform/db/Connect.h"

namespace {

namespace fs = std::filesystem;
using hosttest::Lines;
using hosttest::Result;
using hosttest::Slurp;

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("korvahost_test_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        log = dir / "calls.log";
    }
    void TearDown() override { fs::remove_all(dir); }

    Result Run(std::vector<std::string> args, std::vector<std::pair<std::string, std::string>> env = {}) {
        args.insert(args.begin(), KORVAHOST_PATH);
        env.push_back({"KORVA_TEST_LOG", log.string()});
        return hosttest::RunProcess(std::move(args), dir, env);
    }

    static void Sql(const fs::path& db, const std::string& sql, const db::EngineOptions& options = {}) {
        auto engine = db::OpenEngine(db.string(), options);
        db::Binds none;
        engine->Execute(sql, none);
    }

    // Makes the file with the schema when it is new, and companies 1 and 2.
    static void AddCompanies(const fs::path& db) {
        auto engine = db::OpenEngine(db.string());
        if (database::SchemaVersionOf(*engine) == 0) database::LoadSchema(*engine);
        db::Binds none;
        for (const char* c : {"1", "2"})
            engine->Execute(std::string("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (") + c +
                                ", 'EMPRESA " + c + "')",
                            none);
    }

    fs::path dir, log;
    const std::string module = KORVA_TESTMODULE_PATH;
};

TEST_F(HostTest, HandsTheSessionOverAndCallsInOrder) {
    const fs::path db = dir / "demo.db", shots = dir / "shots";
    const Result r = Run({"--db", db.string(), "--create-schema", "--user", "ana", "--language", "2", "--company", "2",
                          "--screenshot", shots.string(), module, "abre_janela", "modal"});
    ASSERT_EQ(r.code, 0) << r.err;
    // A new file gets the reference schema, of this program's version, and no rows: no
    // company to check --company against yet.
    EXPECT_EQ(database::SchemaVersionOf(*db::OpenEngine(db.string())), database::kSchemaVersion);
    const std::vector<std::string> expected = {
        "DBSync handle qt",
        "param DATABASE NAME=" + fs::absolute(db).string(),
        "param USER NAME=ana",
        "param LANGUAGE=2",
        "param DEFAULT COMPANY=2",
        "abre_janela modal=1",
        "resultado 2",  // closed by the host after its picture, as Cancel
        "LibExit",
    };
    EXPECT_EQ(Lines(Slurp(log)), expected);

    const fs::path png = shots / "01-F_Teste.png";
    EXPECT_EQ(Lines(r.out), std::vector<std::string>{png.string()});
    QImage img(QString::fromStdString(png.string()));
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(320, 200));
    int dark = 0;
    for (int y = 16; y < 36; ++y)
        for (int x = 16; x < 216; ++x)
            if (img.pixelColor(x, y).lightness() < 100) ++dark;
    EXPECT_GT(dark, 20);  // the label's text is there

    // A second run on the same file: the schema is not created twice and the
    // window, now modeless, is photographed and closed all the same.
    fs::remove(log);
    const Result again = Run({"--db", db.string(), "--screenshot", shots.string(), module, "abre_janela"});
    ASSERT_EQ(again.code, 0) << again.err;
    const std::vector<std::string> calls = Lines(Slurp(log));
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[calls.size() - 2], "abre_janela modal=0");
    EXPECT_EQ(calls.back(), "LibExit");
    EXPECT_TRUE(fs::exists(shots / "01-F_Teste.png"));
}

TEST_F(HostTest, ErrorsAreOneLineAndANonZeroExit) {
    const fs::path db = dir / "ok.db";
    AddCompanies(db);
    ASSERT_EQ(Run({"--db", db.string(), "--screenshot", (dir / "s").string(), module, "abre_janela"}).code, 0);
    const fs::path text = dir / "texto.db";
    std::ofstream(text) << "isto não é um banco de dados, apenas texto comprido o bastante para o cabeçalho\n";
    // Copies of the good database with another schema version: one made before
    // databases carried it, one of a later program.
    const fs::path older = dir / "antigo.db", newer = dir / "novo.db";
    const std::string version = std::to_string(database::kSchemaVersion);
    const std::string later = std::to_string(database::kSchemaVersion + 1);
    fs::copy_file(db, older);
    fs::copy_file(db, newer);
    Sql(older, "DELETE FROM KORVA.VERSAO_ESQUEMA");
    Sql(newer, "UPDATE KORVA.VERSAO_ESQUEMA SET VERSAO = " + later);
    // A user listed in USUARIO_EMPRESA works only in the companies listed for it.
    Sql(db, "INSERT INTO KORVA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('bia', 2)");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int code;
        std::string message;
        bool libExit;  // the module was loaded and synchronised, so it is shut down
        std::vector<std::pair<std::string, std::string>> env = {};
    };
    const std::string shots = (dir / "s").string();
    fs::create_directories(dir / "pdf");
    const fs::path script = dir / "passos.korva";
    std::ofstream(script) << "key F9\n";
    const Case cases[] = {
        {"unknown option", {"--bogus"}, 2, "korvahost: opção desconhecida: --bogus", false},
        {"the old name of --create-schema",
         {"--db", db.string(), "--create-demo", module, "abre_janela"},
         2,
         "korvahost: --create-demo agora é --create-schema",
         false},
        {"missing database",
         {"--db", (dir / "nada.db").string(), module, "abre_janela"},
         1,
         "korvahost: banco de dados não encontrado: " + (dir / "nada.db").string(),
         false},
        {"not a database",
         {"--db", text.string(), module, "abre_janela"},
         1,
         "korvahost: não é um banco de dados legível: " + text.string(),
         false},
        {"module not loadable",
         {"--db", db.string(), "--screenshot", shots, (dir / "x.so").string(), "abre_janela"},
         1,
         "korvahost: não foi possível carregar o módulo " + (dir / "x.so").string(),
         false},
        {"missing entry",
         {"--db", db.string(), "--screenshot", shots, module, "nao_existe"},
         1,
         "korvahost: o módulo " + module + " não exporta nao_existe",
         false},
        {"entry raises",
         {"--db", db.string(), "--screenshot", shots, module, "falha"},
         1,
         "korvahost: falha falhou: falha de teste",
         true},
        {"module that plays no scripts",
         {"--db", db.string(), "--script", script.string(), KORVA_TESTMODULE_SEM_ROTEIRO_PATH, "abre_janela"},
         1,
         std::string("korvahost: o módulo ") + KORVA_TESTMODULE_SEM_ROTEIRO_PATH + " não exporta executa_roteiro",
         true},
        {"bad modal flag",
         {"--db", db.string(), module, "abre_janela", "talvez"},
         2,
         "korvahost: indicador modal inválido: talvez",
         false},
        {"missing value", {"--db"}, 2, "korvahost: a opção --db precisa de um valor", false},
        {"older schema",
         {"--db", older.string(), "--screenshot", shots, module, "abre_janela"},
         1,
         "korvahost: " + older.string() +
             ": o banco de dados está na versão 0 do esquema e este programa usa a versão " + version +
             ": o banco é mais antigo",
         false},
        {"newer schema",
         {"--db", newer.string(), "--screenshot", shots, module, "abre_janela"},
         1,
         "korvahost: " + newer.string() + ": o banco de dados está na versão " + later +
             " do esquema e este programa usa a versão " + version + ": o banco é mais novo",
         false},
        {"company not in the database",
         {"--db", db.string(), "--company", "9", "--screenshot", shots, module, "abre_janela"},
         1,
         "korvahost: a empresa 9 não existe no banco " + db.string(),
         false},
        {"company the user may not see",
         {"--db", db.string(), "--user", "bia", "--company", "1", "--screenshot", shots, module, "abre_janela"},
         1,
         "korvahost: o usuário bia não tem acesso à empresa 1",
         false},
        {"company the user may see",
         {"--db", db.string(), "--user", "BIA", "--company", "2", "--screenshot", shots, module, "abre_janela"},
         0,
         "",
         true},
        // The toolkit would warn on every start without a runtime folder.
        {"no runtime folder",
         {"--db", db.string(), "--screenshot", shots, module, "abre_janela"},
         0,
         "",
         true,
         {{"XDG_RUNTIME_DIR", ""}}},
        // Nothing listens there: the toolkit would abort with a hint about reinstalling.
        {"unreachable display",
         {"--db", db.string(), module, "abre_janela"},
         4,
         "korvahost: não foi possível conectar ao display :9871; use --screenshot PASTA para rodar sem tela",
         false,
         {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":9871"}}},
        // The database and the company are named before the display is.
        {"missing database, no display",
         {"--db", (dir / "nao-ha.db").string(), module, "abre_janela"},
         1,
         "korvahost: banco de dados não encontrado: " + (dir / "nao-ha.db").string(),
         false,
         {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":9871"}}},
        {"unknown company, no display",
         {"--db", db.string(), "--company", "9", module, "abre_janela"},
         1,
         "korvahost: a empresa 9 não existe no banco " + db.string(),
         false,
         {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":9871"}}},
        // A run of pictures that took none says so instead of passing for one that did.
        {"pictures of a modal entry that shows nothing",
         {"--db", db.string(), "--print-to", "pdf:" + (dir / "pdf").string(), "--screenshot", shots, module, "imprime",
          "modal"},
         1,
         "korvahost: nenhuma janela foi gravada em " + shots,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(log);
        const Result r = Run(c.args, c.env);
        EXPECT_EQ(r.code, c.code);
        const std::vector<std::string> err = Lines(r.err);
        if (c.code == 0) {
            EXPECT_TRUE(err.empty()) << r.err;
        } else {
            // One line, never an abort; a command-line error points to --help.
            ASSERT_EQ(err.size(), 1u) << r.err;
            EXPECT_EQ(err.front().substr(0, c.message.size()), c.message);
            if (c.code == 2) {
                EXPECT_NE(err.front().find("korvahost --help"), std::string::npos) << err.front();
            }
        }
        const std::vector<std::string> calls = Lines(Slurp(log));
        EXPECT_EQ(!calls.empty() && calls.back() == "LibExit", c.libExit);
    }
}

// A full disk is told as one, whether it stops the first read (no room for the shared-
// memory file beside the database) or the session's rows. The disk is a tmpfs of a
// private mount namespace, so the test runs where namespaces may be made (root, or
// unprivileged user namespaces) and is skipped elsewhere.
TEST_F(HostTest, AFullDiskIsToldAsAFullDisk) {
    const fs::path db = dir / "cheio.db", disco = dir / "disco";
    AddCompanies(db);
    fs::create_directories(disco);
    std::string programa;
    for (const char* p : {"/usr/bin/unshare", "/bin/unshare"})
        if (fs::exists(p) && programa.empty()) programa = p;
    if (programa.empty()) {
        GTEST_SKIP() << "no unshare";
    }
    const std::vector<std::string> unshare{programa, geteuid() == 0 ? "-m" : "-rm"};
    auto comNamespace = [&](const std::string& script) {
        std::vector<std::string> args = unshare;
        args.insert(args.end(), {"sh", "-c", script});
        return hosttest::RunProcess(args, dir, {{"KORVA_TEST_LOG", log.string()}});
    };
    const std::string monta =
        "mount -t tmpfs -o size=" + std::to_string(fs::file_size(db) / 1024 + 512) + "k tmpfs '" + disco.string() + "'";
    if (comNamespace(monta).code != 0) {
        GTEST_SKIP() << "no mount namespace with a tmpfs here";
    }
    const std::string banco = (disco / "cheio.db").string();
    for (const char* livre : {"0", "40"}) {
        SCOPED_TRACE(std::string(livre) + " KiB left after the database");
        const Result r = comNamespace(monta + " && cp '" + db.string() + "' '" + banco + "' && (cat /dev/zero > '" +
                                      disco.string() + "/enche' 2>/dev/null; truncate -s -" + livre + "k '" +
                                      disco.string() + "/enche') && exec '" + KORVAHOST_PATH + "' --db '" + banco +
                                      "' --screenshot '" + (dir / "s").string() + "' '" + module + "' abre_janela");
        EXPECT_EQ(r.code, 1);
        const std::vector<std::string> err = Lines(r.err);
        ASSERT_EQ(err.size(), 1u) << r.err;
        const std::string esperado =
            "korvahost: disco cheio: a pasta " + disco.string() + " do banco " + banco + " tem ";
        EXPECT_EQ(err.front().substr(0, esperado.size()), esperado) << err.front();
        EXPECT_NE(err.front().find("KiB livres; libere espaço e tente de novo ("), std::string::npos) << err.front();
    }
}

// A run without a display leaves nothing in the temporary folder (the offscreen screen's
// settings live in memory), also when a signal stops it in the middle.
TEST_F(HostTest, AHeadlessRunLeavesNothingInTheTemporaryFolder) {
    const fs::path db = dir / "demo.db", tmp = dir / "tmp";
    AddCompanies(db);
    fs::create_directories(tmp);
    for (const char* entry : {"abre_janela", "morre"}) {
        SCOPED_TRACE(entry);
        const Result r = Run({"--db", db.string(), "--screenshot", (dir / "shots").string(), module, entry},
                             {{"QT_QPA_PLATFORM", ""}, {"TMPDIR", tmp.string()}});
        EXPECT_EQ(r.code, std::string(entry) == "morre" ? 128 + SIGKILL : 0) << r.err;
        EXPECT_TRUE(fs::is_empty(tmp));
    }
    EXPECT_TRUE(fs::exists(dir / "shots" / "01-F_Teste.png"));
}

// A PostgreSQL database that cannot be reached is told in one line, with the name and
// libpq's reason, before anything is loaded (not "file not found").
TEST_F(HostTest, APostgreSqlDatabaseThatCannotBeReachedIsOneLine) {
    for (const std::string name :
         {"postgresql:///korva?host=/nonexistent/korva-socket", "pg:host=/nonexistent/korva-socket dbname=korva"}) {
        SCOPED_TRACE(name);
        const Result r = Run({"--db", name, "--screenshot", (dir / "s").string(), module, "abre_janela"});
        EXPECT_EQ(r.code, 1);
        const std::vector<std::string> err = Lines(r.err);
        ASSERT_EQ(err.size(), 1u) << r.err;
        const std::string start = "korvahost: não foi possível abrir o banco " + name +
                                  ": ORA-12154: TNS:could not resolve the connect identifier specified (" + name + ": ";
        EXPECT_EQ(err.front().substr(0, start.size()), start);
        EXPECT_FALSE(fs::exists(log)) << "the module was called";
    }
}

// On a PostgreSQL database the host does what it does on a file: it makes the schema
// in an empty database, sets the session up and hands it to the module, which works in it.
TEST_F(HostTest, HandsAPostgreSqlSessionOver) {
    const fs::path cluster = dir / "pg";
    const Result started = hosttest::RunProcess({"/bin/bash", KORVA_PG_SCRIPT, "start", cluster.string()}, dir, {});
    if (started.code == 77) GTEST_SKIP() << started.err;
    ASSERT_EQ(started.code, 0) << started.err;
    struct Stop {
        fs::path dir, cluster;
        ~Stop() { hosttest::RunProcess({"/bin/bash", KORVA_PG_SCRIPT, "stop", cluster.string()}, dir, {}); }
    } stop{dir, cluster};
    const std::vector<std::string> out = Lines(started.out);
    ASSERT_FALSE(out.empty());
    const std::string name = out.back();
    const Result r = Run({"--db", name, "--create-schema", "--user", "ana", "--company", "2", "--screenshot",
                          (dir / "shots").string(), module, "abre_janela", "modal"});
    if (r.err.find("PostgreSQL is not available in this build") != std::string::npos) GTEST_SKIP() << r.err;
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(database::SchemaVersionOf(*db::OpenEngine(name)), database::kSchemaVersion);
    const std::vector<std::string> expected = {
        "DBSync handle qt",        "param DATABASE NAME=" + name, "param USER NAME=ana", "param LANGUAGE=1",
        "param DEFAULT COMPANY=2", "abre_janela modal=1",         "resultado 2",         "LibExit",
    };
    EXPECT_EQ(Lines(Slurp(log)), expected);
    // A second run finds the schema there and does not make it again.
    fs::remove(log);
    const Result again = Run({"--db", name, "--screenshot", (dir / "shots").string(), module, "abre_janela"});
    ASSERT_EQ(again.code, 0) << again.err;
}

// Failures of the database under the session set-up end in one line and exit 1,
// never an abort; a file that is not one of our databases is left byte for byte.
TEST_F(HostTest, DatabaseFailuresAreOneLineAndForeignFilesStayUntouched) {
    const fs::path db = dir / "ok.db";
    AddCompanies(db);
    const std::string shots = (dir / "s").string();
    auto expectOneLine = [&](const Result& r, const std::string& message) {
        EXPECT_EQ(r.code, 1);
        const std::vector<std::string> err = Lines(r.err);
        ASSERT_EQ(err.size(), 1u) << r.err;
        EXPECT_EQ(err.front().substr(0, message.size()), message) << err.front();
    };

    // Another connection holds the write lock past the busy time-out.
    {
        auto other = db::OpenEngine(db.string());
        other->StartTransaction();  // takes the write lock at once
        const Result r = Run({"--db", db.string(), "--screenshot", shots, module, "abre_janela"});
        other->Rollback();
        other.reset();
        SCOPED_TRACE("busy");
        // The engine's "ORA-00054: resource busy ..." reached the user.
        expectOneLine(r, "korvahost: o banco " + db.string() + " está ocupado: outra estação está gravando nele e não o "
                         "liberou em 5 segundos; tente de novo em instantes");
        EXPECT_EQ(r.err.find("ORA-"), std::string::npos) << r.err;
    }

    // Rows of the engine's own tables that it cannot use.
    for (const char* row : {"INSERT INTO \"ORA$TEMP_TABLES\" VALUES ('T', 'CREATE TEMP TABLE \"T\" (', 0)",
                            "INSERT INTO \"ORA$TEMP_TABLES\" VALUES (NULL, 'CREATE TEMP TABLE \"U\" (N)', 0)"}) {
        SCOPED_TRACE(row);
        const fs::path bad = dir / "linha.db";
        fs::copy_file(db, bad, fs::copy_options::overwrite_existing);
        db::EngineOptions look;  // an engine that only looks does not read its own tables at opening
        look.lookOnly = true;
        Sql(bad, row, look);
        expectOneLine(Run({"--db", bad.string(), "--screenshot", shots, module, "abre_janela"}),
                      "korvahost: não foi possível abrir o banco " + bad.string());
    }

    // Files that are not ours: another program's database and an empty file.
    struct Foreign {
        const char* name;
        std::string message;
    } foreign[] = {
        {"outro.db", "não é um banco do korva"},
        {"vazio.db", "está vazio; use --create-schema"},
    };
    {
        // A database of other tables: no KORVA.VERSAO_ESQUEMA.
        auto other = db::OpenEngine((dir / "outro.db").string());
        db::Binds none;
        other->Execute("CREATE TABLE CLIENTES (ID NUMBER)", none);
        other->Execute("INSERT INTO CLIENTES VALUES (1)", none);
        std::ofstream(dir / "vazio.db");
    }
    for (const Foreign& f : foreign) {
        SCOPED_TRACE(f.name);
        const fs::path file = dir / f.name;
        const std::string before = Slurp(file);
        const auto mtime = fs::last_write_time(file);
        const Result r = Run({"--db", file.string(), "--screenshot", shots, module, "abre_janela"});
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
        EXPECT_NE(r.err.find(f.message), std::string::npos) << r.err;
        EXPECT_TRUE(Slurp(file) == before) << "the file was written";
        EXPECT_EQ(fs::last_write_time(file), mtime);
        EXPECT_FALSE(fs::exists(file.string() + "-wal"));
    }

    // A file the user may only read is refused with the reason, before anything is written.
    fs::permissions(db, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                    fs::perm_options::replace);
    if (::geteuid() == 0) {
        // The superuser writes anyway; the same run as an ordinary user shows the refusal.
        fs::permissions(dir,
                        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                            fs::perms::others_exec,
                        fs::perm_options::replace);
        const Result r =
            Run({"--db", db.string(), "--screenshot", shots, module, "abre_janela"}, {{"KORVA_TEST_AS_UID", "65534"}});
        SCOPED_TRACE("read-only as another user");
        expectOneLine(r, "korvahost: o banco " + db.string() + " só pode ser lido");
    } else {
        const Result r = Run({"--db", db.string(), "--screenshot", shots, module, "abre_janela"});
        SCOPED_TRACE("read-only");
        expectOneLine(r, "korvahost: o banco " + db.string() + " só pode ser lido");
    }
}

TEST_F(HostTest, HelpAndVersion) {
    const Result help = Run({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out.rfind("uso: korvahost --db ARQUIVO", 0), 0u);
    const Result version = Run({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out.rfind("korvahost ", 0), 0u);
}

}  // namespace
