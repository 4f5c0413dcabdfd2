// Printer files: read back into pages by the codes they hold, and delivered as bytes to a
// printer, as pages to a folder or a text destination.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/print/Delivery.h"
#include "platform/print/PrinterFile.h"
#include "platform/print/TextRenderer.h"
#include "testing/files/TempDir.h"

namespace print {
namespace {

namespace fs = std::filesystem;

using testing_files::ReadAll;
using testing_files::TempDir;

// Two pages of four lines: the spacing and bold codes on lines of their own, a condensed
// run closed by ESC DC2, a Windows-1252 C cedilla and euro sign.
const std::string kArquivo = std::string("\x1b" "0\r\n\x1b" "2\r\n\x1bG\r\n") + "AB\x0f" "cd\x1b\x12" "E\xC7\x80\r\n" +
                             "\x1bH  segunda\r\n\r\n\x1b" "E" "F" "\x1b" "F" "G\r\n";

TEST(PrinterFile, ItsLinesArePagesOfTheFormsLengthAndItsCodesTakeNoColumn) {
    const PrintDocument d = ReadPrinterFile(kArquivo, {.lines = 4, .columns = 40, .title = "Nota"});
    EXPECT_EQ(d.title, "Nota");
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(PageRows(d.pages[0])[3], "ABcdEÇ€") << "the codes take no column";
    EXPECT_EQ(PageRows(d.pages[1])[0], "  segunda");
    EXPECT_EQ(PageRows(d.pages[1])[2], "FG");
    EXPECT_EQ(d.pages[0].lpp, TTamanhoQteLPP::Seis) << "the form's spacing at its top";
    // The fonts of each run, and the spacing from its line on.
    struct Op {
        int row, col;
        std::string text;
        TTipoFonte fonts;
    };
    std::vector<Op> ops;
    for (const PrintOp& o : d.pages[0].ops)
        if (o.kind == PrintOp::Kind::Text) ops.push_back({o.row, o.col, o.text, o.fonts});
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[0].text + "|" + std::to_string(ops[0].col) + "|" + std::to_string(ops[0].fonts), "AB|1|1")
        << "bold from ESC G";
    EXPECT_EQ(ops[1].text + "|" + std::to_string(ops[1].col) + "|" + std::to_string(ops[1].fonts),
              "cd|3|" + std::to_string(negrito | comp17));
    EXPECT_EQ(ops[2].text + "|" + std::to_string(ops[2].col) + "|" + std::to_string(ops[2].fonts), "EÇ€|5|1");
    EXPECT_EQ(d.pages[0].SpacingAt(1), TTamanhoQteLPP::Oito);
    EXPECT_EQ(d.pages[0].SpacingAt(2), TTamanhoQteLPP::Seis);
    for (const PrintOp& o : d.pages[1].ops)
        if (o.kind == PrintOp::Kind::Text && o.text == "F") {
            EXPECT_EQ(o.fonts, negrito) << "ESC E on, ESC F off";
        }
}

TEST(PrinterFile, AFormFeedEndsAPageAndAFileEndingOnALastLineOpensNoOther) {
    EXPECT_EQ(ReadPrinterFile("A\r\nB\r\n", {.lines = 2}).pages.size(), 1u);
    EXPECT_EQ(ReadPrinterFile("A\r\nB\r\nC", {.lines = 2}).pages.size(), 2u);
    const PrintDocument d = ReadPrinterFile("A\x0c" "B\r\n", {.lines = 10});
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(PageRows(d.pages[1])[0], "B");
}

TEST(PrinterFile, APrinterGetsTheBytesUnchangedAndAFolderOrATextFileThePages) {
    TempDir tmp{"korva_print"};
    const PrintDocument paginas = ReadPrinterFile(kArquivo, {.lines = 4, .columns = 40, .title = "Nota"});
    // A device (a file standing for the port) and the spooler's raw input.
    const fs::path device = tmp.path / "lp0";
    std::ofstream(device) << "";
    PrintSettings porta;
    porta.destination = PrintSettings::Destination::Device;
    porta.device = device.string();
    SettingsSink(porta).DeliverPrinterFile(kArquivo, paginas, {});
    EXPECT_EQ(ReadAll(device), kArquivo);
    PrintSettings fila;
    fila.queue = "matricial";
    std::ofstream(tmp.path / "lp") << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << (tmp.path / "args").string() << "'\ncat > '"
                                   << (tmp.path / "input").string() << "'\n";
    fs::permissions(tmp.path / "lp", fs::perms::owner_all);
    fila.lpCommand = (tmp.path / "lp").string();
    SettingsSink(fila).DeliverPrinterFile(kArquivo, paginas, {});
    EXPECT_EQ(ReadAll(tmp.path / "input"), kArquivo);
    EXPECT_NE(ReadAll(tmp.path / "args").find("raw"), std::string::npos);
    // A folder keeps a PDF of the pages; a text file their rows.
    const fs::path pasta = tmp.path / "pdf";
    fs::create_directory(pasta);
    PrintSettings folder;
    folder.destination = PrintSettings::Destination::Folder;
    folder.folder = pasta.string();
    SettingsSink sink(folder);
    sink.DeliverPrinterFile(kArquivo, paginas, {});
    EXPECT_EQ(fs::path(sink.LastFile()).extension(), ".pdf");
    EXPECT_EQ(ReadAll(sink.LastFile()).substr(0, 5), "%PDF-");
    PrintSettings texto;
    texto.destination = PrintSettings::Destination::File;
    texto.format = OutputFormat::Text;
    texto.file = (tmp.path / "nota.txt").string();
    SettingsSink(texto).DeliverPrinterFile(kArquivo, paginas, {});
    EXPECT_EQ(ReadAll(tmp.path / "nota.txt"), Render(paginas, OutputFormat::Text));
    // A device that is not there is the delivery's error.
    porta.device = (tmp.path / "nada").string();
    EXPECT_ANY_THROW(SettingsSink(porta).DeliverPrinterFile(kArquivo, paginas, {}));
}

}  // namespace
}  // namespace print
