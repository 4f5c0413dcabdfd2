#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/print/Delivery.h"
#include "platform/print/EscPRenderer.h"
#include "platform/print/PrintError.h"
#include "platform/print/RDprint.h"
#include "platform/ui/Services.h"
#include "testing/files/TempDir.h"

namespace print {
namespace {

namespace fs = std::filesystem;

using testing_files::ReadAll;
using testing_files::TempDir;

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
    std::ofstream(file) << "#!/bin/sh\n" << body;
    fs::permissions(file, fs::perms::owner_all);
    return file;
}

// A stand-in for lp: records its arguments and its input beside itself.
fs::path FakeLp(const fs::path& dir, int exitCode) {
    return Script(dir / "fake-lp", "printf '%s\\n' \"$@\" > '" + (dir / "args").string() + "'\ncat > '" +
                                       (dir / "input").string() + "'\nexit " + std::to_string(exitCode) + "\n");
}

TEST(Delivery, ToFileInEachFormat) {
    TempDir tmp{"korva_print"};
    struct Case {
        OutputFormat format;
        std::string prefix;
    } cases[] = {{OutputFormat::EscP, "\x1B@"}, {OutputFormat::Pdf, "%PDF-"}, {OutputFormat::Text, "NOTA\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        PrintSettings settings;
        settings.destination = PrintSettings::Destination::File;
        settings.format = c.format;
        settings.file = (tmp.path / "out.bin").string();
        SettingsSink(settings).Deliver(OneLine("NOTA"), {});
        EXPECT_EQ(ReadAll(settings.file).substr(0, c.prefix.size()), c.prefix);
    }
}

TEST(Delivery, JobWithoutPrintManagerGoesRawToItsPort) {
    TempDir tmp{"korva_print"};
    PrintSettings settings;
    settings.ports["LPT2"] = (tmp.path / "lp1").string();
    std::ofstream((tmp.path / "lp1").string()).close();  // the device stands there
    SettingsSink sink(settings);
    PrintDocument doc = OneLine("X");
    sink.Deliver(doc, {false, "LPT2", ""});
    EXPECT_EQ(ReadAll(tmp.path / "lp1"), RenderEscP(doc));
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
    EXPECT_EQ(ReadAll(settings.file), RenderEscP(latin1));

    PrintDocument chosen = OneLine("X");
    chosen.codePageChosen = true;  // the layout asked for PC850
    SettingsSink(settings).Deliver(chosen, {});
    EXPECT_EQ(ReadAll(settings.file), RenderEscP(chosen));
    EXPECT_NE(RenderEscP(chosen), RenderEscP(latin1));
}

TEST(Delivery, AMissingDeviceIsAnErrorAndNoFileAppears) {
    TempDir tmp{"korva_print"};
    const fs::path device = tmp.path / "usb" / "lp0";
    PrintSettings settings;
    settings.destination = PrintSettings::Destination::Device;
    settings.device = device.string();
    settings.ports["LPT1"] = device.string();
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
    const fs::path lp =
        Script(tmp.path / "lp", "cat > /dev/null\necho 'lp: The printer or class does not exist.' >&2\nexit 1\n");
    PrintSettings settings;
    settings.queue = "matricial";
    settings.lpCommand = lp.string();
    try {
        SettingsSink(settings).Deliver(OneLine("X"), {});
        ADD_FAILURE() << "delivered";
    } catch (const PrintError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Erro ao enviar para a impressora.\n" + lp.string() + ": lp: The printer or class does not exist.");
    }
}

TEST(Delivery, ASilentSpoolerTimesOut) {
    TempDir tmp{"korva_print"};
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
        EXPECT_EQ(ReadAll(tmp.path / "input").substr(0, 3), c.bytes);
    }
    settings.codePage = "EBCDIC";
    EXPECT_THROW(SettingsSink(settings).Deliver(OneLine("A"), {}), PrintError);
}

TEST(Delivery, APdfFolderGetsOneFilePerJob) {
    TempDir tmp{"korva_print"};
    PrintSettings settings;
    ApplyDestination(settings, "pdf:" + (tmp.path / "impressos").string());
    SettingsSink sink(settings);
    sink.Deliver(OneLine("NOTA"), {});
    const std::string first = sink.LastFile();
    sink.DeliverPdf("%PDF-1.4 relatorio", "Listagem de Romaneios", {});
    EXPECT_NE(sink.LastFile(), first);
    EXPECT_EQ(ReadAll(first).substr(0, 5), "%PDF-");
    EXPECT_EQ(fs::path(first).parent_path(), tmp.path / "impressos");
    EXPECT_EQ(fs::path(sink.LastFile()).filename().string().substr(0, 22), "Listagem_de_Romaneios-");
    EXPECT_EQ(ReadAll(sink.LastFile()), "%PDF-1.4 relatorio");
}

TEST(Delivery, DestinationTexts) {
    struct Case {
        std::string text;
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
        EXPECT_EQ(c.destination == PrintSettings::Destination::Folder  ? s.folder
                  : c.destination == PrintSettings::Destination::Queue ? s.queue
                                                                       : s.device,
                  c.where);
    }
}

TEST(Delivery, SettingsFileChoosesEachFamilysDestination) {
    TempDir tmp{"korva_print"};
    ui::FileSettings file((tmp.path / "settings.ini").string());
    EXPECT_EQ(SinkFromSettings(file, ""), nullptr);  // nothing configured: nothing installed
    file.WriteString("Impressao", "Destino", "pdf:/srv/pdf");
    file.WriteString("Impressao", "DestinoFormularios", "queue:matricial");
    file.WriteString("Impressao", "TempoLimite", "15");
    file.WriteString("Impressao", "Porta.LPT1", "/dev/usb/lp0");
    auto sink = SinkFromSettings(file, "");
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(sink->Forms().Settings().destination, PrintSettings::Destination::Queue);
    EXPECT_EQ(sink->Forms().Settings().queue, "matricial");
    EXPECT_EQ(sink->Forms().Settings().spoolTimeoutSeconds, 15);
    EXPECT_EQ(sink->Forms().Settings().ports.at("LPT1"), "/dev/usb/lp0");
    EXPECT_EQ(sink->Reports().Settings().destination, PrintSettings::Destination::Folder);
    EXPECT_EQ(sink->Reports().Settings().folder, "/srv/pdf");
    // The run's destination (korvahost --print-to) wins for both families.
    sink = SinkFromSettings(file, "device:/dev/null");
    EXPECT_EQ(sink->Forms().Settings().device, "/dev/null");
    EXPECT_EQ(sink->Reports().Settings().device, "/dev/null");
    file.WriteString("Impressao", "TempoLimite", "nunca");
    EXPECT_THROW(SinkFromSettings(file, ""), PrintError);
}

TEST(Delivery, QueueRunsLpWithTheBytesOnItsInput) {
    TempDir tmp{"korva_print"};
    PrintSettings settings;
    settings.queue = "matricial";
    settings.lpCommand = FakeLp(tmp.path, 0).string();
    PrintDocument doc = OneLine("X");
    SettingsSink(settings).Deliver(doc, {true, "LPT1", ""});
    EXPECT_EQ(ReadAll(tmp.path / "args"), "-d\nmatricial\n-t\nTeste\n-o\nraw\n-\n");
    EXPECT_EQ(ReadAll(tmp.path / "input"), RenderEscP(doc));
    // The printer chosen in the set-up dialog wins over the settings' queue.
    SettingsSink(settings).Deliver(doc, {true, "LPT1", "outra"});
    EXPECT_EQ(ReadAll(tmp.path / "args").substr(0, 9), "-d\noutra\n");
}

TEST(Delivery, HpFamilyJobsReachTheQueueAsPdf) {
    TempDir tmp{"korva_print"};
    PrintSettings settings;
    settings.lpCommand = FakeLp(tmp.path, 0).string();
    PrintDocument doc = OneLine("X");
    doc.model = TModeloImpressora::HP;
    SettingsSink(settings).Deliver(doc, {});
    EXPECT_EQ(ReadAll(tmp.path / "args"), "-t\nTeste\n-\n");
    EXPECT_EQ(ReadAll(tmp.path / "input").substr(0, 5), "%PDF-");
}

TEST(Delivery, QueueFailuresAreReported) {
    TempDir tmp{"korva_print"};
    PrintSettings settings;
    settings.lpCommand = FakeLp(tmp.path, 1).string();
    EXPECT_THROW(SettingsSink(settings).Deliver(OneLine("X"), {}), PrintError);
    settings.lpCommand = (tmp.path / "no-such-lp").string();
    EXPECT_THROW(SettingsSink(settings).Deliver(OneLine("X"), {}), PrintError);
    settings.lpCommand = FakeLp(tmp.path, 0).string();
    settings.queue = "-oops";
    EXPECT_THROW(SettingsSink(settings).Deliver(OneLine("X"), {}), PrintError);
}

}  // namespace
}  // namespace print
