#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <functional>
#include <set>

#include "platform/core/DateTime.h"
#include "platform/db/MemoryTable.h"
#include "platform/print/Barcode.h"
#include "platform/print/DataSetExport.h"
#include "platform/print/PdfCanvas.h"
#include "platform/print/PdfMerge.h"
#include "platform/print/PrintError.h"
#include "platform/print/Spreadsheet.h"
#include "platform/print/tests/PdfInspect.h"
#include "platform/print/tests/ZipRead.h"
#include "testing/files/TempDir.h"

namespace print {
namespace {

namespace fs = std::filesystem;

using testing_files::TempDir;

TEST(Barcode, Interleaved2of5OfABankSlipCode) {
    // 44 digits: 22 pairs of 18 modules, a start of 4 and a stop of 5;
    // each pair draws 5 bars, start and stop 2 each.
    std::string code = "00193373700000001000500940144816060680935031";
    Barcode bc = EncodeBarcode(Symbology::Interleaved2of5, code);
    EXPECT_DOUBLE_EQ(bc.width, 22 * 18 + 4 + 5);
    EXPECT_EQ(bc.bars.size(), 22u * 5 + 4);
}

TEST(Barcode, RefusesWhatTheSymbologyCannotHold) {
    struct Case {
        Symbology symbology;
        const char* data;
    } cases[] = {{Symbology::Interleaved2of5, "123"}, {Symbology::Interleaved2of5, "12AB"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        EXPECT_THROW(EncodeBarcode(c.symbology, c.data), PrintError);
    }
    EXPECT_FALSE(EncodeBarcode(Symbology::Code128, "35240112345678000199550010000012341000012345").bars.empty());
    Barcode qr = EncodeBarcode(Symbology::QrCode, "https://example.com/nfce?p=1");
    EXPECT_DOUBLE_EQ(qr.width, qr.height);
}

void WritePdf(const std::string& path, const std::vector<std::string>& pageTexts, double width) {
    PdfCanvas pdf;
    for (const std::string& text : pageTexts) {
        pdf.AddPage(width, 400);
        pdf.Text(10, 10, text, PdfFont{});
    }
    pdf.SaveTo(path);
}

// Texts keep their accents and the characters PDF strings escape; the file is
// sound, and the same check sees a file whose offsets or streams were damaged.
TEST(PdfCanvas, WritesASoundFileThatTheCheckTrusts) {
    PdfCanvas pdf;
    pdf.AddPage(300, 200);
    pdf.Text(10, 10, "Ação (1) \\ R$ 5", PdfFont{});
    pdf.Line(0, 0, 100, 100);
    pdf.AddPage(300, 200);
    pdf.Text(10, 10, "fim", PdfFont{});
    std::string good = pdf.Bytes();
    EXPECT_EQ(print::testing::PdfProblems(good), std::vector<std::string>{});
    auto pages = print::testing::InspectPdf(good);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].texts, std::vector<std::string>{"Ação (1) \\ R$ 5"});

    std::string shifted = good;
    shifted.insert(shifted.find("endobj"), "  ");
    std::string broken = good;
    broken[broken.find("stream\n") + 10] ^= 0x55;
    for (const std::string& damaged : {shifted, broken}) EXPECT_FALSE(print::testing::PdfProblems(damaged).empty());
}

TEST(PdfMerge, PagesFollowTheOrderOfTheInputs) {
    TempDir tmp{"korva_docs"};
    WritePdf(tmp / "a.pdf", {"A1", "A2"}, 300);
    WritePdf(tmp / "b.pdf", {"B1"}, 500);
    MergePdfs({tmp / "b.pdf", tmp / "a.pdf"}, tmp / "Merge.pdf");
    auto pages = print::testing::InspectPdfFile(tmp / "Merge.pdf");
    ASSERT_EQ(pages.size(), 3u);
    std::vector<std::string> order;
    for (auto& p : pages) order.push_back(p.texts.at(0));
    EXPECT_EQ(order, (std::vector<std::string>{"B1", "A1", "A2"}));
    EXPECT_DOUBLE_EQ(pages[0].width, 500);
    // A single input still makes a merged file; the output may be an input.
    MergePdfs({tmp / "a.pdf"}, tmp / "a.pdf");
    EXPECT_EQ(print::testing::InspectPdfFile(tmp / "a.pdf").size(), 2u);
}

// A download of random bytes or XML was stored as a boleto.
TEST(PdfMerge, APdfIsTheOneThatReadsAsOneNotTheOneThatSaysSo) {
    PdfCanvas pdf;
    pdf.AddPage(300, 200);
    pdf.Text(10, 10, "boleto", PdfFont{});
    const std::string good = pdf.Bytes();
    EXPECT_TRUE(IsReadablePdf(good));
    std::string ruido = "%PDF-1.4\n";
    for (int i = 0; i < 4000; ++i) ruido += static_cast<char>((i * 7919) % 251);
    const struct {
        const char* nome;
        std::string bytes;
    } falsos[] = {
        {"empty", ""},
        {"XML", "<?xml version=\"1.0\"?><erro>indisponível</erro>"},
        {"random bytes", std::string("\x89\x00\xFF" "abc", 6)},
        {"random bytes after the header", ruido},
        {"cut in half", good.substr(0, good.size() / 2)},
        {"no header", good.substr(1)},
    };
    for (const auto& f : falsos) {
        SCOPED_TRACE(f.nome);
        EXPECT_FALSE(IsReadablePdf(f.bytes));
    }
}

TEST(PdfMerge, UnreadableInputFailsAndLeavesNoOutput) {
    TempDir tmp{"korva_docs"};
    WritePdf(tmp / "a.pdf", {"A1"}, 300);
    EXPECT_THROW(MergePdfs({tmp / "a.pdf", tmp / "missing.pdf"}, tmp / "out.pdf"), PrintError);
    EXPECT_FALSE(fs::exists(tmp / "out.pdf"));
    EXPECT_FALSE(fs::exists(tmp / "out.pdf.part"));
}

TEST(Spreadsheet, TypedCellsUnderAHeader) {
    TempDir tmp{"korva_docs"};
    SpreadsheetWriter sheet(tmp / "lista.xls");
    EXPECT_EQ(sheet.Path(), tmp / "lista.xlsx");
    sheet.AddHeader({"Código", "Descrição", "Peso", "Emissão"});
    sheet.AddRow({SheetCell::Integer(10), SheetCell::Text("Picanha <maturada> & cia"), SheetCell::Number(12.5),
                  SheetCell::DateTime(45292)});
    sheet.Close();
    auto workbook = print::testing::ReadZipMember(sheet.Path(), "xl/workbook.xml");
    ASSERT_TRUE(workbook);
    EXPECT_NE(workbook->find("name=\"Relatório\""), std::string::npos);
    auto rows = print::testing::ReadZipMember(sheet.Path(), "xl/worksheets/sheet1.xml");
    ASSERT_TRUE(rows);
    EXPECT_NE(rows->find("<c r=\"A2\""), std::string::npos);
    EXPECT_NE(rows->find("<v>10</v>"), std::string::npos);
    EXPECT_NE(rows->find("<v>12.5</v>"), std::string::npos);
    EXPECT_NE(rows->find("<v>45292</v>"), std::string::npos);
    auto strings = print::testing::ReadZipMember(sheet.Path(), "xl/sharedStrings.xml");
    ASSERT_TRUE(strings);
    EXPECT_NE(strings->find("Picanha &lt;maturada&gt; &amp; cia"), std::string::npos);
}

TEST(Spreadsheet, DataSetRowsWithTypedCells) {
    TempDir tmp{"korva_docs"};
    db::MemoryTable t;
    t.AddFieldDef("CODIGO", db::FieldType::Integer);
    t.AddFieldDef("NOME", db::FieldType::String, 40);
    t.AddFieldDef("PESO", db::FieldType::Float);
    t.AddFieldDef("EMISSAO", db::FieldType::Date);
    t.Open();
    t.FieldByName("NOME")->SetDisplayLabel("Nome");
    t.AppendRecord({7, "Costela", 1.25, core::EncodeDate(2024, 1, 2)});
    t.AppendRecord({8, nullptr, nullptr, nullptr});
    t.First();
    t.Next();
    std::string written = ExportDataSet(t, tmp / "export.xls");
    EXPECT_EQ(written, tmp / "export.xlsx");
    EXPECT_EQ(t.FieldByName("CODIGO")->AsInteger(), 8);  // left where it was
    auto rows = print::testing::ReadZipMember(written, "xl/worksheets/sheet1.xml");
    ASSERT_TRUE(rows);
    EXPECT_NE(rows->find("<v>1.25</v>"), std::string::npos);
    EXPECT_NE(rows->find("<v>45293</v>"), std::string::npos);  // 02/01/2024 as a day number
    EXPECT_EQ(rows->find("<c r=\"B3\""), std::string::npos);   // null stays empty
    auto strings = print::testing::ReadZipMember(written, "xl/sharedStrings.xml");
    ASSERT_TRUE(strings);
    EXPECT_NE(strings->find("Nome"), std::string::npos);
    EXPECT_NE(strings->find("Costela"), std::string::npos);
}

bool ValidUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

TEST(Spreadsheet, LegacyLatin1RowsReadBackAsTheirLetters) {
    TempDir tmp{"korva_docs"};
    db::MemoryTable t;
    t.AddFieldDef("NOME", db::FieldType::String, 40);
    t.Open();
    t.FieldByName("NOME")->SetDisplayLabel("Descri\xE7\xE3o");  // a label stored in Latin-1
    t.AppendRecord(
        {"A\xC7\xDA"
         "CAR CRISTAL S\xC3O JO\xC3O"});  // "AÇÚCAR CRISTAL SÃO JOÃO" in Latin-1
    t.AppendRecord(
        {"Lingui\xC3\xA7"
         "a"});  // already UTF-8: kept as it is
    std::string written = ExportDataSet(t, tmp / "latin1.xlsx");
    auto strings = print::testing::ReadZipMember(written, "xl/sharedStrings.xml");
    ASSERT_TRUE(strings);
    EXPECT_TRUE(ValidUtf8(*strings));
    EXPECT_NE(strings->find("Descrição"), std::string::npos);
    EXPECT_NE(strings->find("AÇÚCAR CRISTAL SÃO JOÃO"), std::string::npos);
    EXPECT_NE(strings->find("Linguiça"), std::string::npos);
}

TEST(Spreadsheet, ACellThatCannotBeWrittenFailsTheExport) {
    TempDir tmp{"korva_docs"};
    SpreadsheetWriter sheet(tmp / "longo.xlsx");
    sheet.AddHeader({"Observação"});
    sheet.AddRow({SheetCell::Text(std::string(40000, 'x'))});  // past a cell's 32,767 characters
    EXPECT_THROW(sheet.Close(), PrintError);
    EXPECT_FALSE(fs::exists(tmp / "longo.xlsx"));  // no half-written file left behind
}

// What the process may write into one file, while it lives (a disk that fills up
// mid-write); the kernel says EFBIG instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit small = old_;
        small.rlim_cur = bytes;
        oldSignal_ = signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldSignal_);
    }

private:
    rlimit old_{};
    sighandler_t oldSignal_;
};

// An export that cannot be written whole leaves nothing under its name, and says why.
TEST(Documents, AnExportThatCannotBeWrittenWholeLeavesNoFile) {
    struct Case {
        const char* name;
        std::function<void(const TempDir&)> write;
    } cases[] = {
        {"spreadsheet",
         [](const TempDir& tmp) {
             SpreadsheetWriter sheet(tmp / "saida.xlsx");
             for (int r = 0; r < 2000; ++r) sheet.AddRow({SheetCell::Text("linha " + std::to_string(r * 7919))});
             sheet.Close();
         }},
        {"merged PDF",
         [](const TempDir& tmp) {
             MergePdfs({tmp / "a.pdf", tmp / "a.pdf"}, tmp / "saida.pdf");
         }},
        {"PDF", [](const TempDir& tmp) { WritePdf(tmp / "saida.pdf", std::vector<std::string>(200, "PAGINA"), 300); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tmp{"korva_docs"};
        WritePdf(tmp / "a.pdf", std::vector<std::string>(100, "PAGINA"), 300);
        std::string message;
        {
            FileSizeLimit limit(2048);
            try {
                c.write(tmp);
                ADD_FAILURE() << "written";
            } catch (const PrintError& e) {
                message = e.what();
            }
        }
        EXPECT_EQ(message.rfind("Não foi possível gravar ", 0), 0u) << message;
        EXPECT_NE(message.find(": arquivo maior do que o limite permitido."), std::string::npos) << message;
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(tmp.path)) names.insert(e.path().filename().string());
        EXPECT_EQ(names, std::set<std::string>{"a.pdf"});
    }
}

TEST(Spreadsheet, UnwritableFileIsReported) {
    // Said before any row is put together, with the reason in the user's words.
    try {
        SpreadsheetWriter sheet("/nonexistent-dir/x.xlsx");
        sheet.AddRow({SheetCell::Integer(1)});
        sheet.Close();
        ADD_FAILURE() << "written";
    } catch (const PrintError& e) {
        EXPECT_STREQ(e.what(), "Não foi possível gravar o arquivo /nonexistent-dir/x.xlsx: a pasta não existe.");
    }
}

}  // namespace
}  // namespace print
