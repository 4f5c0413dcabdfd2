// korvahost run as a process against the tiny test module: the session rows it
// hands over, the calls in order, the screenshots, and one clear line on every
// error path.
#include <QImage>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/tests/Process.h"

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

    Result Run(std::vector<std::string> args) {
        args.insert(args.begin(), KORVAHOST_PATH);
        return hosttest::RunProcess(std::move(args), dir, {{"KORVA_TEST_LOG", log.string()}});
    }

    fs::path dir, log;
    const std::string module = KORVA_TESTMODULE_PATH;
};

TEST_F(HostTest, HandsTheSessionOverAndCallsInOrder) {
    const fs::path db = dir / "demo.db", shots = dir / "shots";
    const Result r = Run({"--db", db.string(), "--create-demo", "--user", "ana", "--language", "2", "--company", "7",
                          "--screenshot", shots.string(), module, "abre_janela", "modal"});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> expected = {
        "DBSync handle qt",
        "param DATABASE NAME=" + fs::absolute(db).string(),
        "param USER NAME=ana",
        "param LANGUAGE=2",
        "param DEFAULT COMPANY=7",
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
    ASSERT_EQ(
        Run({"--db", db.string(), "--create-demo", "--screenshot", (dir / "s").string(), module, "abre_janela"}).code,
        0);
    const fs::path text = dir / "texto.db";
    std::ofstream(text) << "isto não é um banco de dados, apenas texto comprido o bastante para o cabeçalho\n";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int code;
        std::string message;
        bool libExit;  // the module was loaded and synchronised, so it is shut down
    };
    const std::string shots = (dir / "s").string();
    const fs::path script = dir / "passos.korva";
    std::ofstream(script) << "key F9\n";
    const Case cases[] = {
        {"unknown option", {"--bogus"}, 2, "korvahost: opção desconhecida: --bogus", false},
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
         {"--db", db.string(), "--script", script.string(), module, "abre_janela"},
         1,
         "korvahost: o módulo " + module + " não exporta executa_roteiro",
         true},
        {"bad modal flag",
         {"--db", db.string(), module, "abre_janela", "talvez"},
         2,
         "korvahost: indicador modal inválido: talvez",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(log);
        const Result r = Run(c.args);
        EXPECT_EQ(r.code, c.code);
        const std::vector<std::string> err = Lines(r.err);
        ASSERT_FALSE(err.empty());
        EXPECT_EQ(err.front().substr(0, c.message.size()), c.message);
        if (c.code == 1) {
            EXPECT_EQ(err.size(), 1u) << r.err;  // usage only follows a command-line error
        }
        const std::vector<std::string> calls = Lines(Slurp(log));
        EXPECT_EQ(!calls.empty() && calls.back() == "LibExit", c.libExit);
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
