#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/print/Delivery.h"
#include "platform/print/EscPRenderer.h"
#include "platform/print/PrintError.h"
#include "platform/print/RDprint.h"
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

// A stand-in for lp: records its arguments and its input beside itself.
fs::path FakeLp(const fs::path& dir, int exitCode) {
    fs::path script = dir / "fake-lp";
    std::ofstream out(script);
    out << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << (dir / "args").string() << "'\ncat > '" << (dir / "input").string()
        << "'\nexit " << exitCode << "\n";
    out.close();
    fs::permissions(script, fs::perms::owner_all);
    return script;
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
    SettingsSink sink(settings);
    PrintDocument doc = OneLine("X");
    sink.Deliver(doc, {false, "LPT2", ""});
    EXPECT_EQ(ReadAll(tmp.path / "lp1"), RenderEscP(doc));
    EXPECT_THROW(sink.Deliver(doc, {false, "LPT1", ""}), PrintError);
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
