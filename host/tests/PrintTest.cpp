// korvahost and the test module printing a two-page note: where the pages go (the
// settings file or --print-to), what the user reads when they do not get there, and
// that a note is marked printed only when they did.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/tests/Process.h"

namespace {

namespace fs = std::filesystem;
using hosttest::Result;
using hosttest::Slurp;

class PrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("korvahost_print_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        log = dir / "calls.log";
        settings = dir / "settings.ini";
        db = dir / "korva.db";
    }
    void TearDown() override { fs::remove_all(dir); }

    Result Run(std::vector<std::string> options, const std::string& entry,
               std::vector<std::pair<std::string, std::string>> env = {}) {
        std::vector<std::string> args = {KORVAHOST_PATH, "--db", db.string(), "--create-schema"};
        args.insert(args.end(), options.begin(), options.end());
        args.insert(args.end(), {KORVA_TESTMODULE_PATH, entry});
        env.push_back({"KORVA_TEST_LOG", log.string()});
        env.push_back({"KORVA_SETTINGS", settings.string()});
        return hosttest::RunProcess(std::move(args), dir, env);
    }
    bool Marked() { return Slurp(log).find("marcada impressa") != std::string::npos; }
    static std::vector<fs::path> Files(const fs::path& folder) {
        std::vector<fs::path> out;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(folder, ec)) out.push_back(e.path());
        return out;
    }
    // Screenshots worth a look are kept where KORVA_KEEP_SCREENSHOTS says.
    static void Keep(const fs::path& png) {
        if (const char* keep = std::getenv("KORVA_KEEP_SCREENSHOTS"))
            fs::copy_file(png, fs::path(keep) / png.filename(), fs::copy_options::overwrite_existing);
    }

    fs::path dir, log, settings, db;
};

TEST_F(PrintTest, TheSettingsFilesFolderGetsAPdfAndTheNoteIsMarked) {
    const fs::path pdfs = dir / "impressos";
    fs::create_directories(pdfs);
    std::ofstream(settings) << "[Impressao]\nDestino=pdf:" << pdfs.string() << "\n";
    const Result r = Run({"--screenshot", (dir / "shots").string()}, "imprime");
    EXPECT_EQ(r.code, 0) << r.err;
    const auto files = Files(pdfs);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".pdf");
    EXPECT_EQ(Slurp(files[0]).substr(0, 5), "%PDF-");
    EXPECT_TRUE(Marked());
}

TEST_F(PrintTest, PrintToOverridesTheSettingsForTheRun) {
    std::ofstream(settings) << "[Impressao]\nDestino=pdf:" << (dir / "configurada").string() << "\n";
    fs::create_directories(dir / "desta_vez");
    const Result r =
        Run({"--print-to", "pdf:" + (dir / "desta_vez").string(), "--screenshot", (dir / "shots").string()}, "imprime");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Files(dir / "desta_vez").size(), 1u);
    EXPECT_TRUE(Files(dir / "configurada").empty());
}

TEST_F(PrintTest, FailuresReachTheUserAndNothingIsMarked) {
    // A stand-in lp first on the PATH, that says why it refuses, as lp does.
    const fs::path bin = dir / "bin";
    fs::create_directories(bin);
    std::ofstream(bin / "lp") << "#!/bin/sh\ncat > /dev/null\necho 'lp: Error - The printer or class does not "
                                 "exist.' >&2\nexit 1\n";
    fs::permissions(bin / "lp", fs::perms::owner_all);
    const std::string path = bin.string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
    const fs::path device = dir / "usb" / "lp0";
    struct Case {
        std::string printTo;
        std::string message;
    } cases[] = {
        {"device:" + device.string(), "A impressora não foi encontrada: " + device.string() + " não existe."},
        {"queue:matricial", "Erro ao enviar para a impressora.\nlp: lp: Error - The printer or class does not exist."},
        {"", "Nenhuma impressora configurada."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printTo);
        fs::remove(log);
        std::vector<std::string> options = {"--screenshot", (dir / "shots").string()};
        if (!c.printTo.empty()) options.insert(options.end(), {"--print-to", c.printTo});
        const Result r = Run(options, "imprime", {{"PATH", path}});
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find("korvahost: imprime falhou: " + c.message), std::string::npos) << r.err;
        EXPECT_FALSE(Marked());
    }
    EXPECT_FALSE(fs::exists(device));
    EXPECT_FALSE(fs::exists(dir / "usb"));
}

TEST_F(PrintTest, ACancelledSetUpPrintsAndMarksNothing) {
    // Headless, the host shoots the set-up dialog and closes it: nobody confirmed it.
    const fs::path pdfs = dir / "impressos", shots = dir / "shots";
    fs::create_directories(pdfs);
    const Result r =
        Run({"--print-to", "pdf:" + pdfs.string(), "--screenshot", shots.string()}, "imprime_configurando");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(Slurp(log).find("cancelado"), std::string::npos);
    EXPECT_FALSE(Marked());
    EXPECT_TRUE(Files(pdfs).empty());
    ASSERT_TRUE(fs::exists(shots / "01-TF_ConfiguraImpressao.png")) << r.out;
    Keep(shots / "01-TF_ConfiguraImpressao.png");
}

TEST_F(PrintTest, ThePreviewShowsThePagesAndAClosedPreviewPrintsNothing) {
    const fs::path pdfs = dir / "impressos", shots = dir / "shots";
    fs::create_directories(pdfs);
    const Result r =
        Run({"--print-to", "pdf:" + pdfs.string(), "--screenshot", shots.string()}, "imprime_visualizando");
    EXPECT_EQ(r.code, 0) << r.err;
    ASSERT_TRUE(fs::exists(shots / "01-TF_VisualizaImpressao.png")) << r.out;
    Keep(shots / "01-TF_VisualizaImpressao.png");
    EXPECT_TRUE(Files(pdfs).empty());
    // Nothing reached the destination, so the note is not marked printed.
    EXPECT_FALSE(Marked());
}

TEST_F(PrintTest, ABadDestinationIsACommandLineError) {
    const Result r = Run({"--print-to", "fax:123"}, "imprime");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("destino de impressão inválido: fax:123"), std::string::npos) << r.err;
    // A mistyped folder is refused, not made: the prints would land where nobody looks.
    const fs::path errada = dir / "impresos";
    const Result pasta = Run({"--print-to", "pdf:" + errada.string()}, "imprime");
    EXPECT_EQ(pasta.code, 2);
    EXPECT_NE(pasta.err.find("a pasta de impressão não existe: " + errada.string()), std::string::npos) << pasta.err;
    EXPECT_FALSE(fs::exists(errada));
    EXPECT_FALSE(Marked());
}

// A script's print-to: at its head it is in force for the entry point, further down
// from its line on; before it the run's destination (here the settings file's) holds.
TEST_F(PrintTest, AScriptSendsItsPrintsWhereItsPrintToSays) {
    for (const char* pasta : {"configurada", "na_entrada", "do_roteiro"}) fs::create_directories(dir / pasta);
    std::ofstream(settings) << "[Impressao]\nDestino=pdf:" << (dir / "configurada").string() << "\n";
    const fs::path script = dir / "imprime.korva";
    std::ofstream(script) << "print-to pdf:" << (dir / "na_entrada").string() << "\n";
    Result r = Run({"--script", script.string()}, "imprime");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Files(dir / "na_entrada").size(), 1u);
    EXPECT_TRUE(Marked());

    std::ofstream(script) << "click B_Imprime\n"
                             "print-to pdf:"
                          << (dir / "do_roteiro").string()
                          << "\n"
                             "click B_Imprime\n";
    r = Run({"--script", script.string()}, "abre_janela");
    EXPECT_EQ(r.code, 0) << r.err;
    const auto configured = Files(dir / "configurada"), scripted = Files(dir / "do_roteiro");
    ASSERT_EQ(configured.size(), 1u);
    ASSERT_EQ(scripted.size(), 1u);
    EXPECT_EQ(Slurp(scripted[0]).substr(0, 5), "%PDF-");
    EXPECT_EQ(Files(dir / "na_entrada").size(), 1u);
}

// A script's print-to changes where the pages go and nothing else: the spooler
// program, the format and the code page of the installation still apply.
TEST_F(PrintTest, AScriptsPrintToKeepsTheOtherPrintSettings) {
    const fs::path lp = dir / "lp-da-instalacao";
    std::ofstream(lp) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << (dir / "args").string() << "'\ncat > '"
                      << (dir / "input").string() << "'\n";
    fs::permissions(lp, fs::perms::owner_all);
    std::ofstream(settings) << "[Impressao]\nDestino=pdf:" << (dir / "configurada").string()
                            << "\nComando=" << lp.string() << "\nFormato=texto\nPaginaDeCodigo=ASCII\nTempoLimite=20\n";
    const fs::path script = dir / "imprime.korva";
    std::ofstream(script) << "print-to queue:matricial\n";
    const Result r = Run({"--script", script.string()}, "imprime");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Slurp(dir / "args"), "-d\nmatricial\n-o\nraw\n-\n");
    EXPECT_NE(Slurp(dir / "input").find("Acougue Sao Joao"), std::string::npos) << Slurp(dir / "input");
    EXPECT_TRUE(Files(dir / "configurada").empty());
    EXPECT_TRUE(Marked());
}

// A wrong or partial print setting never keeps the module from starting: the
// window opens, and printing says which setting of which file is wrong.
TEST_F(PrintTest, AWrongPrintSettingIsToldWhenPrinting) {
    const fs::path pdfs = dir / "impressos";
    fs::create_directories(pdfs);
    const std::string file = settings.string();
    struct Case {
        std::string lines;
        std::string message;  // empty: the note prints
    } cases[] = {
        {"Destino=pdf:" + pdfs.string() + "\nTempoLimite=abc\n",
         "Configuração de impressão inválida em " + file +
             ": TempoLimite=abc (use um número inteiro de segundos maior que zero)."},
        {"Destino=pdf:" + pdfs.string() + "\nTempoLimite=0\n",
         "Configuração de impressão inválida em " + file +
             ": TempoLimite=0 (use um número inteiro de segundos maior que zero)."},
        {"Destino=pdf:" + pdfs.string() + "\nFormato=xyz\n",
         "Configuração de impressão inválida em " + file + ": Formato=xyz (use escp, pdf ou texto)."},
        {"Destino=pdf:" + pdfs.string() + "\nPaginaDeCodigo=EBCDIC\n",
         "Configuração de impressão inválida em " + file +
             ": PaginaDeCodigo=EBCDIC (use CP850, CP858, CP1252 ou ASCII)."},
        {"DestinoFormularios=fax:123\n",
         "Configuração de impressão inválida em " + file +
             ": DestinoFormularios=fax:123 (use pdf:PASTA, queue:FILA ou device:DISPOSITIVO)."},
        {"DestinoRelatorios=pdf:" + pdfs.string() + "\n", "Nenhuma impressora configurada."},
        // A mistyped folder is not made: the prints would go where nobody looks.
        {"Destino=pdf:" + (dir / "impresos").string() + "\n",
         "A pasta de impressão não existe: " + (dir / "impresos").string()},
        {"Destino=pdf:" + pdfs.string() + "\nPaginaDeCodigo=CP858\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        std::ofstream(settings) << "[Impressao]\n" << c.lines;
        fs::remove(log);
        Result r = Run({"--screenshot", (dir / "shots").string()}, "abre_janela");
        EXPECT_EQ(r.code, 0) << r.err;
        r = Run({"--screenshot", (dir / "shots").string()}, "imprime");
        if (c.message.empty()) {
            EXPECT_EQ(r.code, 0) << r.err;
            EXPECT_TRUE(Marked());
            continue;
        }
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find("korvahost: imprime falhou: " + c.message + "\n"), std::string::npos) << r.err;
        EXPECT_FALSE(Marked());
    }
}

// A job that skips the print manager goes raw to its port's device; a run that
// names its destination takes it there instead, so a test never reaches a printer.
TEST_F(PrintTest, TheRunsDestinationTakesAPortsJobToo) {
    const fs::path port = dir / "lpt1", pdfs = dir / "desta_vez";
    std::ofstream(port).close();
    fs::create_directories(pdfs);
    std::ofstream(settings) << "[Impressao]\nDestino=queue:matricial\nPorta.LPT1=" << port.string() << "\n";
    Result r =
        Run({"--print-to", "pdf:" + pdfs.string(), "--screenshot", (dir / "shots").string()}, "imprime_na_porta");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Files(pdfs).size(), 1u);
    EXPECT_EQ(fs::file_size(port), 0u);
    EXPECT_TRUE(Marked());

    const fs::path script = dir / "imprime.korva";
    fs::create_directories(dir / "do_roteiro");
    std::ofstream(script) << "print-to pdf:" << (dir / "do_roteiro").string() << "\n";
    fs::remove(log);
    r = Run({"--script", script.string()}, "imprime_na_porta");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Files(dir / "do_roteiro").size(), 1u);
    EXPECT_EQ(fs::file_size(port), 0u);
}

// A script's print-to that names a folder that is not there fails the print and
// leaves the note unmarked, as the settings file's and the command line's do.
TEST_F(PrintTest, AScriptsMissingFolderFailsThePrint) {
    const fs::path script = dir / "imprime.korva";
    std::ofstream(script) << "print-to pdf:" << (dir / "nao_existe").string() << "\n";
    const Result r = Run({"--script", script.string()}, "imprime");
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.err.find("A pasta de impressão não existe: " + (dir / "nao_existe").string()), std::string::npos)
        << r.err;
    EXPECT_FALSE(fs::exists(dir / "nao_existe"));
    EXPECT_FALSE(Marked());
}

}  // namespace
