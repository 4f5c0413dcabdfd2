/*
 * Runs small print jobs through SettingsSink and checks the bytes, arguments or error message that
 * come out at the other end. A test fills PrintSettings by hand, through ApplyDestination or
 * through ResolvePrintSettings, then calls Deliver with a PrintDocument or DeliverPdf with
 * finished bytes. Printers are played by files in a temporary folder, and lp by shell scripts that
 * record what they were given or fail in a chosen way. Expected ESC/P output is mostly taken from
 * RenderEscP on the same document, so those tests check the routing and not the rendering. The
 * paper forms, the application's desktop and the process's file size limit outlive a test, so the
 * tests that change them put them back.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/print/Delivery.h"
#include "platform/print/EscPRenderer.h"
#include "platform/print/PaperForms.h"
#include "platform/print/PrintError.h"
#include "platform/print/RDprint.h"
#include "platform/ui/Application.h"
#include "platform/ui/Services.h"
#include "testing/files/TempDir.h"

namespace print {
namespace {

namespace fs = std::filesystem;

using testing_files::ReadAll;
using testing_files::TempDir;

// One page with one text at row 1, column 1. The title matters too: it comes back as lp's -t
// argument and would name a file in a PDF folder. Model and code page keep their defaults, and a
// test that needs others sets them on the returned document.
PrintDocument OneLine(const std::string& text) {
    PrintDocument doc;
    doc.title = "Teste";
    doc.pages.emplace_back();
    PrintOp op;
    op.row = 1;
    op.col = 1;
    op.text = text;
    doc.pages[0].ops.push_back(op);
    return doc;
}

// A shell script at `file`, runnable by its owner only.
fs::path Script(const fs::path& file, const std::string& body) {
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before anything runs it.
    std::ofstream(file) << "#!/bin/sh\n" << body;
    fs::permissions(file, fs::perms::owner_all);
    return file;
}

// A stand-in for lp: records its arguments and its input beside itself.
fs::path FakeLp(const fs::path& dir, int exitCode) {
    // Arguments are written one per line, so "-d matricial" reads back as "-d\nmatricial\n" and a
    // name with blanks stays on one line. The input is read to its end before the script exits
    // with exitCode. Both files are overwritten at each run: after several deliveries they hold
    // the last one only. The folder's path stands between single quotes in the script and must not
    // contain one.
    return Script(dir / "fake-lp", "printf '%s\\n' \"$@\" > '" + (dir / "args").string() + "'\ncat > '" +
                                       (dir / "input").string() + "'\nexit " + std::to_string(exitCode) + "\n");
}

TEST(Delivery, ToFileInEachFormat) {
    TempDir tmp{"korva_print"};
    struct Case {
        OutputFormat format;
        // How the output must begin. Text has no header at all, so the document's own words come
        // first.
        std::string prefix;
    } cases[] = {{OutputFormat::EscP, "\x1B@"}, {OutputFormat::Pdf, "%PDF-"}, {OutputFormat::Text, "NOTA\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        PrintSettings settings;
        settings.destination = PrintSettings::Destination::File;
        settings.format = c.format;
        // Each round writes the same path, so a right prefix in the second and third rounds also
        // shows that the earlier output was replaced and not appended to.
        settings.file = (tmp.path / "out.bin").string();
        SettingsSink(settings).Deliver(OneLine("NOTA"), {});
        EXPECT_EQ(ReadAll(settings.file).substr(0, c.prefix.size()), c.prefix);
    }
}

TEST(Delivery, JobWithoutPrintManagerGoesRawToItsPort) {
    TempDir tmp{"korva_print"};
    PrintSettings settings;
    // The job names a port of the old kind, and this map turns it into a path.
    settings.ports["LPT2"] = (tmp.path / "lp1").string();
    std::ofstream((tmp.path / "lp1").string()).close();  // the device stands there
    SettingsSink sink(settings);
    PrintDocument doc = OneLine("X");
    // The braces hold whether the job goes through the spooler, its port, and the printer picked
    // by the user. With false, the port decides where the bytes go.
    sink.Deliver(doc, {false, "LPT2", ""});
    EXPECT_EQ(ReadAll(tmp.path / "lp1"), RenderEscP(doc));
    // LPT1 has no entry in the map: the job fails and does not fall back on another port or on a
    // queue.
    EXPECT_THROW(sink.Deliver(doc, {false, "LPT1", ""}), PrintError);
}

TEST(Delivery, TheInstallationsCodePageIsTheJobsTableUnlessTheLayoutChoseOne) {
    TempDir tmp{"korva_print"};
    PrintSettings settings;
    settings.destination = PrintSettings::Destination::File;
    settings.format = OutputFormat::EscP;
    settings.file = (tmp.path / "out.bin").string();
    settings.codePage = "CP1252";
    PrintDocument latin1 = OneLine("X");
    latin1.codePage = 1252;
    PrintDocument fromSettings = OneLine("X");  // 850 by default, not chosen by the layout
    SettingsSink(settings).Deliver(fromSettings, {});
    // Comparing with a document whose codePage is 1252 shows that the setting took the place of
    // the document's default before rendering.
    EXPECT_EQ(ReadAll(settings.file), RenderEscP(latin1));

    PrintDocument chosen = OneLine("X");
    // Only the flag differs from the document before; the code page number is the same default.
    // The flag is what lets the sink tell a chosen 850 from an untouched one.
    chosen.codePageChosen = true;  // the layout asked for PC850
    SettingsSink(settings).Deliver(chosen, {});
    EXPECT_EQ(ReadAll(settings.file), RenderEscP(chosen));
    // Guards the two comparisons above: if both tables rendered alike, they would pass whichever
    // one the sink had used.
    EXPECT_NE(RenderEscP(chosen), RenderEscP(latin1));
}

// The installation's code page reaches an ESC/P job as its table, and the text's
// bytes are that table's; ASCII sends plain ASCII.
TEST(Delivery, TheInstallationsCodePageReachesAnEscPJob) {
    TempDir tmp{"korva_print"};
    struct Case {
        const char* codePage;
        // Some of these pairs end in a zero byte, so they are built with an explicit length; a
        // plain literal would stop at the zero and lose it.
        std::string table;  // ESC ( t's table and variant
        // A character the job's table cannot give is replaced, not dropped: the dash becomes "-"
        // in every row and the euro "?", except under CP858, where it has its own byte. ASCII also
        // turns "ã" into "a".
        std::string bytes;  // of "ã – €"
    } cases[] = {
        {"CP850", std::string("\x03\x00", 2), "\xC6 - ?"},
        {"CP858", std::string("\x2C\x00", 2), "\xC6 - \xD5"},
        {"CP1252", "\x1D\x10", "\xE3 - ?"},
        {"ASCII", std::string("\x03\x00", 2), "a - ?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        PrintSettings settings;
        settings.destination = PrintSettings::Destination::File;
        settings.format = OutputFormat::EscP;
        settings.file = (tmp.path / "out.bin").string();
        settings.codePage = c.codePage;
        SettingsSink(settings).Deliver(OneLine("ã – €"), {});
        const std::string escp = ReadAll(settings.file);
        // Eight fixed bytes, the reset and the start of the table command, followed by the two
        // bytes of the table: ten in all. Their place at the very start means the table is set
        // before any text is sent.
        EXPECT_EQ(escp.substr(0, 10), std::string("\x1B@\x1B(t\x03\x00\x01", 8) + c.table);
        // The text must follow the positioning command directly and end with the line break, so a
        // stray or doubled byte, such as UTF-8 left unconverted, makes the search fail.
        EXPECT_NE(escp.find(std::string("\x1B$\x00\x00", 4) + c.bytes + "\r\n"), std::string::npos);
    }
}

TEST(Delivery, AMissingDeviceIsAnErrorAndNoFileAppears) {
    TempDir tmp{"korva_print"};
    // Neither the folder nor the device in it exists.
    const fs::path device = tmp.path / "usb" / "lp0";
    PrintSettings settings;
    settings.destination = PrintSettings::Destination::Device;
    settings.device = device.string();
    settings.ports["LPT1"] = device.string();
    // With true the job takes the settings' device, with false the path of its port. Both are the
    // same missing path, so both ways must give the same message.
    for (bool spooler : {true, false}) {
        SCOPED_TRACE(spooler);
        try {
            SettingsSink(settings).Deliver(OneLine("X"), {spooler, "LPT1", ""});
            ADD_FAILURE() << "delivered";
        } catch (const PrintError& e) {
            EXPECT_EQ(std::string(e.what()), "A impressora não foi encontrada: " + device.string() + " não existe.");
        }
        EXPECT_FALSE(fs::exists(device));
    }
}

TEST(Delivery, TheSpoolersOwnMessageReachesTheUser) {
    TempDir tmp{"korva_print"};
    // The script reads its whole input before failing, so the failure comes from its exit code and
    // not from a pipe closed while the job was still being written.
    const fs::path lp =
        Script(tmp.path / "lp", "cat > /dev/null\necho 'lp: The printer or class does not exist.' >&2\nexit 1\n");
    PrintSettings settings;
    settings.queue = "matricial";
    settings.lpCommand = lp.string();
    try {
        SettingsSink(settings).Deliver(OneLine("X"), {});
        ADD_FAILURE() << "delivered";
    } catch (const PrintError& e) {
        // The message is a general sentence, then the command's path and what the command wrote to
        // its error output, without the final line break.
        EXPECT_EQ(std::string(e.what()),
                  "Erro ao enviar para a impressora.\n" + lp.string() + ": lp: The printer or class does not exist.");
    }
}

TEST(Delivery, ASilentSpoolerTimesOut) {
    TempDir tmp{"korva_print"};
    // With exec the sleep takes the shell's place, so there is a single process, which neither
    // reads the job nor says anything. Its 30 seconds are well past the limit of one second, so it
    // cannot finish first.
    const fs::path lp = Script(tmp.path / "lp", "exec sleep 30\n");
    PrintSettings settings;
    settings.lpCommand = lp.string();
    settings.spoolTimeoutSeconds = 1;
    try {
        SettingsSink(settings).Deliver(OneLine("X"), {});
        ADD_FAILURE() << "delivered";
    } catch (const PrintError& e) {
        EXPECT_EQ(std::string(e.what()), "A impressora não respondeu em 1 segundos; a impressão foi cancelada.");
    }
}

// Whether the process still runs (a zombie has ended; only its parent has not looked).
bool Running(const std::string& pid) {
    // Linux keeps a process's state here. Once the process is gone and has been reaped the file
    // cannot be read, which counts as ended.
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    // The line looks like "123 (sleep) S 1 ...". The name in brackets may itself hold blanks or
    // brackets, so the search is for the last one; the state letter stands two characters after
    // it.
    const auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

// A killed process is gone once the kernel has run it to its end: allowed a moment.
bool Ends(const std::string& pid) {
    // At most 100 waits of 20 ms, about two seconds; the look after the loop gives the answer.
    for (int i = 0; i < 100 && Running(pid); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return !Running(pid);
}

// A spooler that hangs ends with everything it started when the time is up, and
// the windows keep painting while it goes: whether it sleeps or shrugs off TERM.
TEST(Delivery, TheSpoolersTimeOutEndsEveryProcessItStarted) {
    struct Case {
        const char* name;
        // Goes in front of the script. A signal ignored by the shell stays ignored in the
        // processes it starts, so in the second case the sleeping child does not end on TERM
        // either.
        std::string prologue;
        bool lingers;  // outlives the TERM: the windows paint until it is killed
    } cases[] = {{"sleeps", "", false}, {"ignores TERM", "trap '' TERM\n", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tmp{"korva_print"};
        const fs::path pids = tmp.path / "pids";
        // As the wrapper scripts of real installations do: read the job, then wait on a child.
        const fs::path lp = Script(tmp.path / "lp", c.prologue + "cat > /dev/null\necho $$ > '" + pids.string() +
                                                        "'\nsleep 60 &\necho $! >> '" + pids.string() + "'\nwait\n");
        PrintSettings settings;
        settings.lpCommand = lp.string();
        settings.spoolTimeoutSeconds = 1;
        ui::HeadlessDesktop desktop;
        const auto start = std::chrono::steady_clock::now();
        int paintedAfterTheTimeOut = 0;
        desktop.onProcessMessages = [&] {
            // The limit is one second; counting begins 200 ms after it, so only calls made while
            // the sink is still getting rid of the spooler are counted.
            if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(1200)) ++paintedAfterTheTimeOut;
        };
        ui::Application->SetDesktop(&desktop);
        try {
            SettingsSink(settings).Deliver(OneLine("X"), {});
            ADD_FAILURE() << "delivered";
        } catch (const PrintError& e) {
            EXPECT_EQ(std::string(e.what()), "A impressora não respondeu em 1 segundos; a impressão foi cancelada.");
        }
        // The desktop is a local of this round, so the application must let go of it before the
        // round ends.
        ui::Application->SetDesktop(nullptr);
        // Far sooner than the child's 60 seconds: the wait ended with the time-out.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
        // A script that obeys TERM may be gone before the 1.2 seconds are up, so a count of zero
        // is no error for it.
        if (c.lingers) {
            EXPECT_GT(paintedAfterTheTimeOut, 0);
        }
        std::ifstream in(pids);
        std::string pid;
        int seen = 0;
        while (in >> pid) {
            ++seen;
            EXPECT_TRUE(Ends(pid)) << "process " << pid << " outlived the job";
        }
        // Without this, an empty or missing list of processes would skip the loop and the test
        // would pass having checked nothing.
        EXPECT_EQ(seen, 2);
    }
}

// A spooler wrapper that shrugs off TERM outlived the host that was ended while it
// printed (its group is not the host's).
TEST(Delivery, TheSignalThatEndsTheProgramEndsItsSpoolers) {
    TempDir tmp{"korva_print"};
    const fs::path pids = tmp.path / "pids";
    const fs::path lp = Script(tmp.path / "lp", "trap '' TERM\ncat > /dev/null\necho $$ > '" + pids.string() +
                                                    "'\nsleep 60 &\necho $! >> '" + pids.string() + "'\nwait\n");
    // The child plays the program that is printing when the signal comes, while the test itself
    // stays alive to look at what is left.
    const pid_t programa = ::fork();
    ASSERT_GE(programa, 0);
    if (programa == 0) {
        try {
            SendToQueue("X", "", "", true, lp.string(), 600);
        } catch (...) {
        }
        // Leaves the child at once. Returning would run the rest of the tests a second time in the
        // copy, and a plain exit would run the clean-up inherited from the parent.
        _exit(0);
    }
    std::vector<std::string> vistos;
    // Waits up to 500 times 20 ms, ten seconds, for both process numbers to be written, so that
    // the signal comes when the spooler and its child are running.
    for (int i = 0; i < 500 && vistos.size() < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ifstream in(pids);
        // The file is read from its start each time. Without clearing, the first number read twice
        // would pass for two processes.
        vistos.clear();
        for (std::string pid; in >> pid;) vistos.push_back(pid);
    }
    ASSERT_EQ(vistos.size(), 2u);
    kill(programa, SIGTERM);
    int status = 0;
    // Reaps the child and gets how it ended. The check below wants death by SIGTERM: an exit code
    // would mean the clean-up of the spoolers had swallowed the signal, and whoever started the
    // program would see a normal end.
    waitpid(programa, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "ended by the signal, as it would have been";
    for (const std::string& pid : vistos) EXPECT_TRUE(Ends(pid)) << "process " << pid << " outlived the program";
}

// A file that cannot be written whole (here the process may not write more than
// 4 KiB into a file) leaves nothing under its final name, and the user reads why.
TEST(Delivery, APdfThatCannotBeWrittenWholeLeavesNoFile) {
    TempDir tmp{"korva_print"};
    const fs::path folder = tmp.path / "impressos";
    fs::create_directories(folder);
    PrintSettings settings;
    ApplyDestination(settings, "pdf:" + folder.string());
    // 64 KiB against a limit of 4 KiB: the write starts well and fails part of the way.
    std::string big = "%PDF-1.4\n" + std::string(64 * 1024, 'x');
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit is lowered. The hard one stays as it was, so the old value can be set
    // again without special rights.
    small.rlim_cur = 4096;
    // Writing past the limit raises this signal, which by default ends the process. Ignored, it
    // lets the write fail with an error the code can report.
    auto oldSignal = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    std::string message;
    try {
        SettingsSink(settings).DeliverPdf(big, "Relatorio", {});
    } catch (const PrintError& e) {
        message = e.what();
    }
    // The limit holds for the whole test process, so it is lifted before the checks, which may
    // write output of their own.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldSignal);
    EXPECT_NE(message.find("Não foi possível gravar o arquivo " + folder.string() + "/Relatorio-"), std::string::npos)
        << message;
    EXPECT_NE(message.find(": arquivo maior do que o limite permitido."), std::string::npos) << message;
    // Nothing may stay under any other name either, such as a partly written temporary file.
    EXPECT_TRUE(fs::is_empty(folder));
}

// A folder the settings or a script name that is not there is not made: the job
// fails with the reason, so no document is marked printed into a folder nobody reads.
TEST(Delivery, AMissingPdfFolderFailsTheJob) {
    TempDir tmp{"korva_print"};
    const fs::path folder = tmp.path / "nao-existe";
    PrintSettings settings;
    ApplyDestination(settings, "pdf:" + folder.string());
    // Stays empty if nothing is thrown, so a job that wrongly succeeds fails the comparison below.
    std::string message;
    try {
        SettingsSink(settings).DeliverPdf("%PDF-1.4\n", "Relatorio", {});
    } catch (const PrintError& e) {
        message = e.what();
    }
    EXPECT_EQ(message, "A pasta de impressão não existe: " + folder.string());
    EXPECT_FALSE(fs::exists(folder));
}

// A device that is a plain file (a test's stand-in, a mistyped path) is written
// afresh, never appended to.
TEST(Delivery, ADeviceThatIsAFileIsReplaced) {
    TempDir tmp{"korva_print"};
    const fs::path device = tmp.path / "lp0";
    // Long old content in a character of its own: appending, or writing over the start without
    // cutting the rest, would leave some of it in the file.
    std::ofstream(device) << std::string(5000, '#');
    PrintSettings settings;
    ApplyDestination(settings, "device:" + device.string());
    PrintDocument doc = OneLine("X");
    SettingsSink(settings).Deliver(doc, {});
    EXPECT_EQ(ReadAll(device), RenderEscP(doc));
}

// A run that names its destination (korvahost --print-to, a script's print-to)
// takes every job there, those meant for a port too: no test reaches a real printer.
TEST(Delivery, TheRunsDestinationTakesThePortsJobsToo) {
    TempDir tmp{"korva_print"};
    const fs::path port = tmp.path / "lpt1", run = tmp.path / "run";
    // Both files must exist beforehand, since a missing device is an error. The port's file is
    // there so that a job sent to it by mistake would show.
    std::ofstream(port).close();
    std::ofstream(run).close();
    PrintSettingsText text;
    // Without the run's destination, a job that skips the spooler would go to the path given for
    // LPT1. The third argument of ResolvePrintSettings must win over that as well as over the
    // queue.
    text.values = {{"Destino", "queue:matricial"}, {"Porta.LPT1", port.string()}};
    PrintDocument doc = OneLine("X");
    SettingsSink(ResolvePrintSettings(text, Family::Forms, "device:" + run.string())).Deliver(doc, {false, "LPT1", ""});
    EXPECT_EQ(ReadAll(run), RenderEscP(doc));
    EXPECT_EQ(ReadAll(port), "");
}

TEST(Delivery, TextReachesAPrinterInItsCodePage) {
    TempDir tmp{"korva_print"};
    PrintSettings settings;
    settings.format = OutputFormat::Text;
    settings.queue = "texto";
    settings.lpCommand = FakeLp(tmp.path, 0).string();
    struct Case {
        const char* codePage;
        std::string bytes;
    } cases[] = {{"CP850", "A\xC6\x80"}, {"CP1252", "A\xE3\xC7"}, {"ASCII", "AaC"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        settings.codePage = c.codePage;
        SettingsSink(settings).Deliver(OneLine("AãÇ"), {});
        // Three characters must give three bytes, one each. Left in UTF-8, "ã" and "Ç" would take
        // two bytes apiece.
        EXPECT_EQ(ReadAll(tmp.path / "input").substr(0, 3), c.bytes);
    }
    // The field is set directly, past the check made by ResolvePrintSettings, so the sink has to
    // refuse an unknown code page itself.
    settings.codePage = "EBCDIC";
    EXPECT_THROW(SettingsSink(settings).Deliver(OneLine("A"), {}), PrintError);
}

// A form registered on a queue is its jobs' media; registering the same name again
// replaces it, and other queues and raw jobs are left as they were.
TEST(Delivery, AChosenPaperFormIsTheQueuesMedia) {
    // The forms are kept for the whole process and not in the settings, so they are cleared before
    // and after: others left here would change the media of later jobs.
    ClearPaperForms();
    TempDir tmp{"korva_print"};
    PrintSettings settings;
    settings.format = OutputFormat::Text;
    settings.lpCommand = FakeLp(tmp.path, 0).string();
    SetPaperForm("notas", {"Custom", 20, 20});
    SetPaperForm("notas", {"Custom", 18, 18});
    ASSERT_EQ(PaperForms("notas").size(), 1u);
    // The option is made from the form's name and its two sizes in millimetres: "Custom", 18 and
    // 18 give "Custom.18x18mm". It is the second registration that counts, not the 20 by 20 one.
    EXPECT_EQ(ChosenPaperForm("notas")->MediaOption(), "Custom.18x18mm");
    SetPaperForm("notas", {"Custom", 180, 180});
    struct Case {
        const char* queue;
        bool pdf;  // a page description; anything else goes raw
        bool media;
    } cases[] = {{"notas", true, true}, {"outra", true, false}, {"notas", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.queue);
        settings.queue = c.queue;
        if (c.pdf) SettingsSink(settings).DeliverPdf("%PDF-1.4 nota", "Nota", {});
        else SettingsSink(settings).Deliver(OneLine("NOTA"), {});
        const std::string args = ReadAll(tmp.path / "args");
        // The line break closes the argument, so a longer option that merely begins this way does
        // not match.
        EXPECT_EQ(args.find("media=Custom.180x180mm\n") != std::string::npos, c.media) << args;
    }
    // A form without width is refused when it is registered, before any job can use it.
    EXPECT_THROW(SetPaperForm("notas", {"Zero", 0, 18}), PrintError);
    ClearPaperForms();
}

TEST(Delivery, APdfFolderGetsOneFilePerJob) {
    TempDir tmp{"korva_print"};
    fs::create_directories(tmp.path / "impressos");
    PrintSettings settings;
    ApplyDestination(settings, "pdf:" + (tmp.path / "impressos").string());
    SettingsSink sink(settings);
    sink.Deliver(OneLine("NOTA"), {});
    // Kept as a copy, because the next job changes what LastFile gives.
    const std::string first = sink.LastFile();
    sink.DeliverPdf("%PDF-1.4 relatorio", "Listagem de Romaneios", {});
    EXPECT_NE(sink.LastFile(), first);
    EXPECT_EQ(ReadAll(first).substr(0, 5), "%PDF-");
    EXPECT_EQ(fs::path(first).parent_path(), tmp.path / "impressos");
    // The title becomes the start of the name, with blanks turned into underscores: 21 characters
    // and a dash make 22. What follows the dash is left unchecked.
    EXPECT_EQ(fs::path(sink.LastFile()).filename().string().substr(0, 22), "Listagem_de_Romaneios-");
    EXPECT_EQ(ReadAll(sink.LastFile()), "%PDF-1.4 relatorio");
}

TEST(Delivery, DestinationTexts) {
    struct Case {
        std::string text;
        // When false, the text must be refused and the two fields after it are not looked at.
        // "queue:" with no name is accepted, while "pdf:" and "device:" need a path.
        bool ok;
        PrintSettings::Destination destination;
        std::string where;
    } cases[] = {
        {"pdf:/tmp/x", true, PrintSettings::Destination::Folder, "/tmp/x"},
        {"queue:matricial", true, PrintSettings::Destination::Queue, "matricial"},
        {"queue:", true, PrintSettings::Destination::Queue, ""},
        {"device:/dev/usb/lp0", true, PrintSettings::Destination::Device, "/dev/usb/lp0"},
        {"pdf:", false, {}, ""},
        {"device:", false, {}, ""},
        {"lpt1", false, {}, ""},
        {"fax:123", false, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PrintSettings s;
        if (!c.ok) {
            EXPECT_THROW(ApplyDestination(s, c.text), PrintError);
            continue;
        }
        ApplyDestination(s, c.text);
        EXPECT_EQ(s.destination, c.destination);
        // Each kind of destination keeps its text in a field of its own, so the kind decides which
        // one to compare.
        EXPECT_EQ(c.destination == PrintSettings::Destination::Folder  ? s.folder
                  : c.destination == PrintSettings::Destination::Queue ? s.queue
                                                                       : s.device,
                  c.where);
    }
}

TEST(Delivery, SettingsFileChoosesEachFamilysDestination) {
    TempDir tmp{"korva_print"};
    ui::FileSettings file((tmp.path / "settings.ini").string());
    file.WriteString("Impressao", "Destino", "pdf:/srv/pdf");
    file.WriteString("Impressao", "DestinoFormularios", "queue:matricial");
    file.WriteString("Impressao", "TempoLimite", "15");
    file.WriteString("Impressao", "PaginaDeCodigo", "CP858");
    file.WriteString("Impressao", "Porta.LPT1", "/dev/usb/lp0");
    // The values are still plain text here. The file's path goes along with them, so that a later
    // message can name it.
    const PrintSettingsText text = ReadPrintSettings(file);
    EXPECT_EQ(text.file, (tmp.path / "settings.ini").string());
    // "DestinoFormularios" wins over the common "Destino" for this family.
    const PrintSettings forms = ResolvePrintSettings(text, Family::Forms, "");
    EXPECT_EQ(forms.destination, PrintSettings::Destination::Queue);
    EXPECT_EQ(forms.queue, "matricial");
    EXPECT_EQ(forms.spoolTimeoutSeconds, 15);
    EXPECT_EQ(forms.codePage, "CP858");
    EXPECT_EQ(forms.ports.at("LPT1"), "/dev/usb/lp0");
    EXPECT_FALSE(forms.runsDestination);
    // No destination is set for reports alone, so this family takes the common one, the PDF
    // folder.
    const PrintSettings reports = ResolvePrintSettings(text, Family::Reports, "");
    EXPECT_EQ(reports.destination, PrintSettings::Destination::Folder);
    EXPECT_EQ(reports.folder, "/srv/pdf");
    // The run's destination (korvahost --print-to) wins for both families.
    for (Family family : {Family::Forms, Family::Reports}) {
        const PrintSettings run = ResolvePrintSettings(text, family, "device:/dev/null");
        EXPECT_EQ(run.device, "/dev/null");
        EXPECT_TRUE(run.runsDestination);
        // The run's destination replaces only where jobs go; the other settings, such as the 15
        // seconds, still come from the file.
        EXPECT_EQ(run.spoolTimeoutSeconds, 15);
    }
}

// Settings are checked when a job prints, one message naming the setting and the
// file; a family with no destination of its own or in common has none.
TEST(Delivery, AWrongSettingIsNamedWithItsFile) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> values;
        Family family;
        // Empty when the family has no destination at all, which gives a different message without
        // any file in it. A wrong destination of the family's own is an error even if the common
        // one is good: "DestinoFormularios=pdf:" does not fall back on "pdf:/srv".
        std::string message;  // after "... inválida em FILE: "
    } cases[] = {
        {{{"Destino", "pdf:/srv"}, {"TempoLimite", "abc"}},
         Family::Forms,
         "TempoLimite=abc (use um número inteiro de segundos maior que zero)."},
        {{{"Destino", "pdf:/srv"}, {"TempoLimite", "-3"}},
         Family::Reports,
         "TempoLimite=-3 (use um número inteiro de segundos maior que zero)."},
        {{{"Destino", "pdf:/srv"}, {"Formato", "xyz"}}, Family::Forms, "Formato=xyz (use escp, pdf ou texto)."},
        {{{"Destino", "pdf:/srv"}, {"PaginaDeCodigo", "CP437"}},
         Family::Forms,
         "PaginaDeCodigo=CP437 (use CP850, CP858, CP1252 ou ASCII)."},
        {{{"Destino", "lpt1"}}, Family::Reports, "Destino=lpt1 (use pdf:PASTA, queue:FILA ou device:DISPOSITIVO)."},
        {{{"Destino", "pdf:/srv"}, {"DestinoFormularios", "pdf:"}},
         Family::Forms,
         "DestinoFormularios=pdf: (use pdf:PASTA, queue:FILA ou device:DISPOSITIVO)."},
        {{{"DestinoRelatorios", "pdf:/srv"}}, Family::Forms, ""},
        {{{"DestinoFormularios", "pdf:/srv"}}, Family::Reports, ""},
        {{}, Family::Forms, ""},
    };
    for (const Case& c : cases) {
        PrintSettingsText text;
        text.file = "/etc/korva/settings.ini";
        for (const auto& [name, value] : c.values) text.values[name] = value;
        SCOPED_TRACE(c.message);
        try {
            ResolvePrintSettings(text, c.family, "");
            ADD_FAILURE() << "accepted";
        } catch (const PrintError& e) {
            EXPECT_EQ(std::string(e.what()), c.message.empty() ? "Nenhuma impressora configurada."
                                                               : "Configuração de impressão inválida em "
                                                                 "/etc/korva/settings.ini: " +
                                                                     c.message);
        }
    }
    // The family that has a destination prints; the other's missing one is no matter.
    PrintSettingsText reportsOnly;
    reportsOnly.values["DestinoRelatorios"] = "pdf:/srv";
    EXPECT_EQ(ResolvePrintSettings(reportsOnly, Family::Reports, "").folder, "/srv");
}

TEST(Delivery, QueueRunsLpWithTheBytesOnItsInput) {
    TempDir tmp{"korva_print"};
    PrintSettings settings;
    settings.queue = "matricial";
    settings.lpCommand = FakeLp(tmp.path, 0).string();
    PrintDocument doc = OneLine("X");
    SettingsSink(settings).Deliver(doc, {true, "LPT1", ""});
    // Queue, title, then raw, so that the print system passes the ESC/P bytes through untouched;
    // the final dash makes lp read its standard input. LPT1 plays no part, because this job goes
    // through the spooler.
    EXPECT_EQ(ReadAll(tmp.path / "args"), "-d\nmatricial\n-t\nTeste\n-o\nraw\n-\n");
    EXPECT_EQ(ReadAll(tmp.path / "input"), RenderEscP(doc));
    // The printer chosen in the set-up dialog wins over the settings' queue.
    SettingsSink(settings).Deliver(doc, {true, "LPT1", "outra"});
    EXPECT_EQ(ReadAll(tmp.path / "args").substr(0, 9), "-d\noutra\n");
    // A name with blanks and accents reaches lp whole, as one argument.
    SettingsSink(settings).Deliver(doc, {true, "LPT1", "Sala de Expedição 2"});
    // The count is in bytes: "ç" and "ã" take two each, so the name has 21, and with "-d", its
    // line break and the last one the sum is 25.
    EXPECT_EQ(ReadAll(tmp.path / "args").substr(0, 25), "-d\nSala de Expedição 2\n");
    // Not over the run's own destination: a test's set-up dialog never picks a printer.
    settings.runsDestination = true;
    SettingsSink(settings).Deliver(doc, {true, "LPT1", "outra"});
    EXPECT_EQ(ReadAll(tmp.path / "args").substr(0, 13), "-d\nmatricial\n");
}

TEST(Delivery, HpFamilyJobsReachTheQueueAsPdf) {
    TempDir tmp{"korva_print"};
    PrintSettings settings;
    settings.lpCommand = FakeLp(tmp.path, 0).string();
    PrintDocument doc = OneLine("X");
    // The model alone turns the job into a PDF; the format in the settings is not touched. The
    // arguments then lack the raw option, since the print system has to convert a PDF, and lack
    // -d, since no queue is set.
    doc.model = TModeloImpressora::HP;
    SettingsSink(settings).Deliver(doc, {});
    EXPECT_EQ(ReadAll(tmp.path / "args"), "-t\nTeste\n-\n");
    EXPECT_EQ(ReadAll(tmp.path / "input").substr(0, 5), "%PDF-");
}

TEST(Delivery, QueueFailuresAreReported) {
    TempDir tmp{"korva_print"};
    PrintSettings settings;
    // A failing exit code is enough for an error, even when the command says nothing.
    settings.lpCommand = FakeLp(tmp.path, 1).string();
    EXPECT_THROW(SettingsSink(settings).Deliver(OneLine("X"), {}), PrintError);
    settings.lpCommand = (tmp.path / "no-such-lp").string();
    EXPECT_THROW(SettingsSink(settings).Deliver(OneLine("X"), {}), PrintError);
    // Back to a command that succeeds, so that only the queue's name can make the last job fail. A
    // name beginning with a dash looks like an option on lp's command line.
    settings.lpCommand = FakeLp(tmp.path, 0).string();
    settings.queue = "-oops";
    EXPECT_THROW(SettingsSink(settings).Deliver(OneLine("X"), {}), PrintError);
}

}  // namespace
}  // namespace print
