// korvahost --script on the real libkorvamod2.so and the small demo database: a step
// that does not hold stops the run with its line, what was found and the window;
// a script with errors is refused before the entry point's windows are driven.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "host/tests/Process.h"

namespace {

namespace fs = std::filesystem;
using hosttest::Lines;
using hosttest::Result;
using hosttest::RunProcess;

class KorvahostScript : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = fs::temp_directory_path() / ("korvahost_script_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const Result made = hosttest::MakeDemoDatabase(dir / "demo.db", dir);
        ASSERT_EQ(made.code, 0) << made.err;
    }
    static void TearDownTestSuite() { fs::remove_all(dir); }

    Result Play(const std::string& name, const std::string& text, std::vector<std::string> extra = {},
                const std::string& modal = {}) {
        const fs::path file = dir / name;
        std::ofstream(file) << text;
        std::vector<std::string> args{KORVAHOST_PATH, "--db",       (dir / "demo.db").string(), "--company", "1",
                                      "--script",     file.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back(KORVAMOD2_SO);
        args.push_back("executa_faturamento");
        if (!modal.empty()) args.push_back(modal);
        return RunProcess(args, dir);
    }
    static std::vector<std::string> Starting(const std::string& text, const std::string& prefix) {
        std::vector<std::string> out;
        for (const std::string& line : Lines(text))
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }

    static fs::path dir;
};
fs::path KorvahostScript::dir;

TEST_F(KorvahostScript, EveryStepHoldsExitsZero) {
    const Result r = Play("ok.korva",
                          "clock 13/03/2024 10:00\n"
                          "print-to pdf:impressos\n"
                          "expect ComboPeriodo Hoje\n"
                          "expect-rows cxGrid1DBTableView1 2\n"
                          "print-to queue:\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(Starting(r.err, "korvahost:").empty()) << r.err;
}

TEST_F(KorvahostScript, AFailingStepPrintsItsLineWhatWasFoundAndTheWindow) {
    const Result r = Play("falha.korva",
                          "clock 13/03/2024 10:00\n"
                          "# the period the workbench opens with\n"
                          "expect ComboPeriodo Ontem\n"
                          "click cbFaturados\n");
    EXPECT_EQ(r.code, 1);
    const std::string file = (dir / "falha.korva").string();
    EXPECT_EQ(Starting(r.err, "korvahost:"),
              std::vector<std::string>{"korvahost: " + file + ": linha 3: expect ComboPeriodo Ontem: mostra \"Hoje\""});
    // The dump of the window the failure left, with the rows its grid held.
    EXPECT_EQ(Starting(r.err, "form\t"), std::vector<std::string>{"form\tF_Faturamento\tFaturamento de Saída"});
    EXPECT_EQ(Starting(r.err, "grid\tcxGrid1DBTableView1\t"), std::vector<std::string>{"grid\tcxGrid1DBTableView1\t2"});
    // The step after the failure never ran.
    EXPECT_EQ(Starting(r.err, "control\tcbFaturados\t"),
              std::vector<std::string>{"control\tcbFaturados\tQCheckBox\t[ ] Faturados"});
}

TEST_F(KorvahostScript, ErrorsFoundBeforeRunningAreEachReportedWithTheirLine) {
    const Result r = Play("erros.korva",
                          "clock 13/03/2024 10:00\n"
                          "click cbFaturados\n"
                          "clique b_faturar\n"
                          "expect-rows grdInexistente 3\n"
                          "answer \"Confirma?\n");
    EXPECT_EQ(r.code, 2);
    const std::string file = (dir / "erros.korva").string();
    EXPECT_EQ(Starting(r.err, "korvahost:"), (std::vector<std::string>{
                                                 "korvahost: " + file + ": linha 3: verbo desconhecido: clique",
                                                 "korvahost: " + file + ": linha 5: aspas sem fechar",
                                             }));
    EXPECT_TRUE(Starting(r.err, "form\t").empty());
    // With the text sound, the control names are checked before the first step.
    const Result names = Play("nomes.korva", "click cbFaturados\nexpect-rows grdInexistente 3\n");
    EXPECT_EQ(names.code, 2);
    EXPECT_EQ(Starting(names.err, "korvahost:"),
              std::vector<std::string>{"korvahost: " + (dir / "nomes.korva").string() +
                                       ": linha 2: o controle grdInexistente não existe em nenhuma janela aberta"});
}

// Called modal, the workbench runs under the head's modal block; without one it fails.
TEST_F(KorvahostScript, AModalEntryPointRunsUnderTheHeadsModalBlock) {
    const std::string steps =
        "  expect ComboPeriodo Hoje\n"
        "  expect-rows cxGrid1DBTableView1 2\n"
        "  click B_Sair\n"
        "end\n";
    const Result r = Play("modal.korva", "clock 13/03/2024 10:00\nmodal TF_Faturamento\n" + steps, {}, "modal");
    EXPECT_EQ(r.code, 0) << r.err;
    const Result unscripted = Play("sem-modal.korva", "clock 13/03/2024 10:00\n", {}, "modal");
    EXPECT_EQ(unscripted.code, 1);
    const auto lines = Starting(unscripted.err, "korvahost:");
    ASSERT_EQ(lines.size(), 1u) << unscripted.err;
    EXPECT_NE(lines[0].find("(ponto de entrada): Unscripted modal form TF_Faturamento"), std::string::npos) << lines[0];
}

TEST_F(KorvahostScript, TheCommandLineRefusesWhatCannotRun) {
    const Result both = Play("ok3.korva", "", {"--screenshot", (dir / "shots").string()});
    EXPECT_EQ(both.code, 2);
    EXPECT_NE(both.err.find("--script não combina com --screenshot"), std::string::npos) << both.err;
    const Result unread = RunProcess({KORVAHOST_PATH, "--db", (dir / "demo.db").string(), "--script",
                                      (dir / "nada.korva").string(), KORVAMOD2_SO, "executa_faturamento"},
                                     dir);
    EXPECT_EQ(unread.code, 1);
    EXPECT_NE(unread.err.find("não foi possível ler o roteiro"), std::string::npos) << unread.err;
}

// A script that would pass without its steps having run is refused before the entry
// point: a folder, a NUL byte (the text after it would be lost), no step at all.
TEST_F(KorvahostScript, AScriptThatCouldPassWithoutRunningIsRefused) {
    using namespace std::string_literals;
    fs::create_directories(dir / "pasta.korva");
    const std::string d = dir.string() + "/";
    const struct {
        const char* nome;
        std::optional<std::string> texto;  // none: the name is a folder
        std::string erro;
    } casos[] = {
        {"pasta.korva", std::nullopt, "korvahost: o roteiro " + d + "pasta.korva é uma pasta"},
        {"nulo.korva", "clock 13/03/2024 10:00\nexpect ComboPeriodo Hoje\0\nexpect ComboPeriodo Ontem\n"s,
         "korvahost: o roteiro " + d + "nulo.korva tem um byte nulo na linha 2"},
        {"comentarios.korva", "# nada a fazer\n\n", "korvahost: " + d + "comentarios.korva: o roteiro não tem passos"},
        {"vazio.korva", "", "korvahost: " + d + "vazio.korva: o roteiro não tem passos"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const Result r = c.texto ? Play(c.nome, *c.texto)
                                 : RunProcess({KORVAHOST_PATH, "--db", (dir / "demo.db").string(), "--company", "1",
                                               "--script", d + c.nome, KORVAMOD2_SO, "executa_faturamento"},
                                              dir);
        EXPECT_EQ(r.code, 2) << r.err;
        EXPECT_EQ(Starting(r.err, "korvahost:"), std::vector<std::string>{c.erro}) << r.err;
        EXPECT_TRUE(Starting(r.err, "form\t").empty()) << r.err;
    }
}

}  // namespace
