#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/print/Charset.h"
#include "platform/print/EscPRenderer.h"
#include "platform/print/PrintError.h"
#include "platform/print/RDprint.h"
#include "platform/print/TextRenderer.h"
#include "platform/print/tests/GoldenFile.h"

namespace print {
namespace {

// A small form that touches every rule: fonts, overprint, text past the right
// edge, a second page and a mid-page spacing change (rows 8-11 at 8 lpi leave
// room for a 13th row on the 12-line form).
PrintDocument SampleForm(TAcentuacao accents = TAcentuacao::Transliterate) {
    ScopedHeadlessPrinting env;
    TRDprint job;
    job.SetTamanhoQteLinhas(12);
    job.SetTamanhoQteColunas(40);
    job.SetTamanhoQteLPP(TTamanhoQteLPP::Seis);
    job.SetFonteTamanhoPadrao(TFonteTamanhoPadrao::S12cpp);
    job.SetAcentuacao(accents);
    job.Abrir();
    job.ImpF(1, 30, "000123", expandido);
    job.Imp(2, 1, "NATUREZA: VENDA DE PRODUÇÃO");
    job.ImpF(3, 1, "DESCRIÇÃO LONGA DO PRODUTO", comp17);
    job.ImpF(4, 5, "B12", negrito | comp12);
    job.Imp(5, 1, "**********");
    job.Imp(5, 4, "ABC");  // over the asterisks
    job.Imp(6, 35, "PASSA DA BORDA");
    job.SetTamanhoQteLPP(TTamanhoQteLPP::Oito);
    job.Imp(8, 1, "oito lpp");
    job.SetTamanhoQteLPP(TTamanhoQteLPP::Seis);
    job.Imp(12, 1, "seis lpp");
    job.Imp(13, 1, "LINHA 13");
    job.Novapagina();
    job.ImpF(1, 1, "Folha 02 / 02", normal);
    job.Fechar();
    return env.Sink().Documents().at(0);
}

TEST(Renderers, TextPagesGolden) {
    EXPECT_EQ(print::testing::CompareWithGolden("sample_form.txt", RenderTextPages(SampleForm())), "");
}

TEST(Renderers, OpLogGolden) {
    EXPECT_EQ(print::testing::CompareWithGolden("sample_form.oplog", RenderOpLog(SampleForm())), "");
}

TEST(Renderers, EscPGolden) {
    EXPECT_EQ(print::testing::CompareWithGolden("sample_form.escp", RenderEscP(SampleForm())), "");
}

TEST(Renderers, EscPAccentModes) {
    struct Case {
        TAcentuacao mode;
        std::string bytes;  // how "ÇÃO" reaches the printer
    } cases[] = {
        {TAcentuacao::Transliterate, "\x80\xC7O"}, {TAcentuacao::SemAcento, "CAO"}, {TAcentuacao::Normal, "\xC7\xC3O"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        std::string escp = RenderEscP(SampleForm(c.mode));
        EXPECT_NE(escp.find("PRODU" + c.bytes), std::string::npos);
    }
}

TEST(Renderers, EscPOverprintKeepsOnlyTheLastText) {
    std::string escp = RenderEscP(SampleForm());
    EXPECT_NE(escp.find("***"), std::string::npos);
    EXPECT_NE(escp.find("ABC"), std::string::npos);
    EXPECT_EQ(escp.find("**********"), std::string::npos);
}

TEST(Renderers, EscPRepeatsForCopies) {
    PrintDocument doc = SampleForm();
    std::string one = RenderEscP(doc);
    doc.copies = 2;
    EXPECT_EQ(RenderEscP(doc), one + one);
}

// Bytes each page starts with, up to its pitch codes (ESC M/P/g).
std::vector<std::string> PageStarts(const std::string& escp) {
    std::vector<std::string> starts;
    std::size_t from = escp.find(
        "\x1B"
        "C");
    while (from != std::string::npos) {
        std::size_t begin = escp.rfind('\x1B', from - 1);
        starts.push_back(escp.substr(begin, escp.find("\x1BM", from) - begin));
        std::size_t ff = escp.find('\f', from);
        from = ff == std::string::npos ? ff
                                       : escp.find(
                                             "\x1B"
                                             "C",
                                             ff);
    }
    return starts;
}

TEST(Renderers, EscPEveryFormKeepsItsLength) {
    // 66 lines at 6 lpi (11 inches); the layout switches to 8 lpi on page 1
    // and stays there: every later form must still be 11 inches.
    ScopedHeadlessPrinting env;
    TRDprint job;
    job.SetTamanhoQteLinhas(66);
    job.SetTamanhoQteColunas(80);
    job.SetFonteTamanhoPadrao(TFonteTamanhoPadrao::S12cpp);
    job.Abrir();
    job.Imp(1, 1, "PAGINA 1");
    job.SetTamanhoQteLPP(TTamanhoQteLPP::Oito);
    job.Imp(40, 1, "ITENS A 8 LPP");
    job.Novapagina();
    job.Imp(80, 1, "PAGINA 2, LINHA 80 A 8 LPP");  // 80/8 = 10 inches: on the form
    job.Imp(89, 1, "ALEM DO FORMULARIO");          // 89/8 > 11 inches: on the next form, row 1
    job.Novapagina();
    job.SetTamanhoQteLPP(TTamanhoQteLPP::Seis);
    job.Imp(66, 1, "PAGINA 3");
    job.Fechar();
    std::string escp = RenderEscP(env.Sink().Documents().at(0));
    const std::string form66 =
        "\x1B"
        "2\x1B"
        "C\x42";  // 6 lpi, then 66 lines: 11 inches
    EXPECT_EQ(PageStarts(escp), (std::vector<std::string>{form66,
                                                          form66 + "\x1B"
                                                                   "0",
                                                          form66 + "\x1B"
                                                                   "0",
                                                          form66 + "\x1B"
                                                                   "0"}));
    // Page 1 changes to 8 lpi before row 40; the row past page 2 opens the third form;
    // the layout's third page, the fourth form, returns to 6 lpi at row 66.
    const std::vector<std::string> rows = PageRows(env.Sink().Documents().at(0).pages.at(2));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], "ALEM DO FORMULARIO");
    std::size_t page3 = escp.rfind(
        "\x1B"
        "C");
    EXPECT_NE(escp.find("\x1B"
                        "2",
                        page3 + 3),
              std::string::npos);
}

TEST(Renderers, EscPSelectsTheCharacterTable) {
    struct Case {
        TAcentuacao accents;
        int codePage;
        std::string table;  // ESC ( t for table 1, then ESC t 1
        std::string a;      // how "ã" reaches the printer
    } cases[] = {
        {TAcentuacao::Transliterate, 850, std::string("\x1B(t\x03\x00\x01\x03\x00\x1Bt\x01", 10), "\xC6"},
        {TAcentuacao::Transliterate, 858, std::string("\x1B(t\x03\x00\x01\x2C\x00\x1Bt\x01", 10), "\xC6"},
        {TAcentuacao::Transliterate, 1252, std::string("\x1B(t\x03\x00\x01\x1D\x10\x1Bt\x01", 10), "\xE3"},
        {TAcentuacao::Normal, 850, std::string("\x1B(t\x03\x00\x01\x1D\x10\x1Bt\x01", 10), "\xE3"},
        {TAcentuacao::SemAcento, 850, std::string("\x1B(t\x03\x00\x01\x03\x00\x1Bt\x01", 10), "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        ScopedHeadlessPrinting env;
        TRDprint job;
        job.SetAcentuacao(c.accents);
        job.SetCodePage(c.codePage);
        job.Abrir();
        job.Imp(1, 1, "ã");
        job.Fechar();
        std::string escp = RenderEscP(env.Sink().Documents().at(0));
        // Selected once per copy, right after the reset and before any text.
        EXPECT_EQ(escp.substr(0, 2 + c.table.size()), "\x1B@" + c.table);
        EXPECT_NE(escp.find(std::string("\x1B$\x00\x00", 4) + c.a + "\r\n"), std::string::npos);
    }
    // A fresh component selects PC850.
    EXPECT_EQ(TRDprint().CodePage(), 850);
}

// The bytes of a text are those of the table the job selected: what the table
// lacks is replaced, never sent as a code that means something else there (0x80
// to 0x9F are control codes in ISO Latin-1).
TEST(Renderers, EscPSendsOnlyWhatTheSelectedTableHolds) {
    struct Case {
        TAcentuacao accents;
        int codePage;
        std::string bytes;  // of "ã – € ’"
    } cases[] = {
        {TAcentuacao::Transliterate, 850, "\xC6 - ? '"},  {TAcentuacao::Transliterate, 858, "\xC6 - \xD5 '"},
        {TAcentuacao::Transliterate, 1252, "\xE3 - ? '"}, {TAcentuacao::Normal, 850, "\xE3 - ? '"},
        {TAcentuacao::SemAcento, 1252, "a - ? '"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.accents)) + "/" + std::to_string(c.codePage));
        PrintDocument doc;
        doc.accents = c.accents;
        doc.codePage = c.codePage;
        doc.pages.emplace_back();
        PrintOp op;
        op.row = 1;
        op.col = 1;
        op.text = "ã – € ’";
        doc.pages[0].ops.push_back(op);
        const std::string escp = RenderEscP(doc);
        EXPECT_NE(escp.find(std::string("\x1B$\x00\x00", 4) + c.bytes + "\r\n"), std::string::npos);
    }
}

// ESC C takes at most 127 lines: a longer form is given in inches when it is a
// whole number of them (at most 22), and refused otherwise, never cut to 127.
TEST(Renderers, EscPFormsLongerThan127Lines) {
    struct Case {
        int lines;
        TTamanhoQteLPP lpp;
        std::string length;  // the ESC C command, empty when refused
    } cases[] = {
        {127, TTamanhoQteLPP::Seis, {'\x1B', 'C', '\x7F'}},
        {132, TTamanhoQteLPP::Seis, {'\x1B', 'C', '\x00', '\x16'}},  // 22 inches
        {136, TTamanhoQteLPP::Oito, {'\x1B', 'C', '\x00', '\x11'}},  // 17 inches
        {130, TTamanhoQteLPP::Seis, ""},                             // 21 2/3 inches
        {144, TTamanhoQteLPP::Seis, ""},                             // 24 inches
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        PrintDocument doc;
        doc.pages.emplace_back();
        doc.pages[0].lines = c.lines;
        doc.pages[0].lpp = doc.pages[0].formLpp = c.lpp;
        PrintOp op;
        op.row = 1;
        op.col = 1;
        op.text = "X";
        doc.pages[0].ops.push_back(op);
        if (c.length.empty()) {
            try {
                RenderEscP(doc);
                ADD_FAILURE() << "rendered";
            } catch (const PrintError& e) {
                EXPECT_NE(std::string(e.what()).find(std::to_string(c.lines) + " linhas"), std::string::npos)
                    << e.what();
            }
            continue;
        }
        const std::string escp = RenderEscP(doc);
        const std::string spacing{'\x1B', c.lpp == TTamanhoQteLPP::Oito ? '0' : '2'};
        EXPECT_NE(escp.find(spacing + c.length), std::string::npos);
    }
}

TEST(Charset, Conversions) {
    struct Case {
        const char* utf8;
        std::string ascii, cp850, cp1252;
    } cases[] = {
        {"ação", "acao", "a\x87\xC6o", "a\xE7\xE3o"},
        {"Nº 1ª", "No 1a", "N\xA7 1\xA6", "N\xBA 1\xAA"},
        {"€", "?", "?", "\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        std::u32string text = DecodeUtf8(c.utf8);
        EXPECT_EQ(ToAscii(text), c.ascii);
        EXPECT_EQ(ToCp850(text), c.cp850);
        EXPECT_EQ(ToCp1252(text), c.cp1252);
    }
    // Latin-1 bytes from old rows are read as Latin-1 letters.
    EXPECT_EQ(DecodeUtf8("a\xE7\xE3o"), U"ação");
}

}  // namespace
}  // namespace print

#include "platform/print/PdfRenderer.h"
#include "platform/print/tests/PdfInspect.h"

namespace print {
namespace {

TEST(Renderers, PdfKeepsTheFormGeometry) {
    PrintDocument doc = SampleForm();
    std::string pdf = RenderPdf(doc);
    EXPECT_EQ(print::testing::PdfProblems(pdf), std::vector<std::string>{});
    std::vector<print::testing::PdfPageInfo> pages = print::testing::InspectPdf(pdf);
    ASSERT_EQ(pages.size(), 2u);
    // 40 columns at 12 cpi = 240 pt; the form is 12 lines at 6 lpi (144 pt)
    // whatever spacing its rows used: 9 x 12 pt + 4 x 9 pt fill it.
    EXPECT_NEAR(pages[0].width, 240.0, 0.01);
    EXPECT_NEAR(pages[0].height, 12 * 12.0, 0.01);
    EXPECT_NEAR(pages[1].height, 12 * 12.0, 0.01);
    std::vector<std::string> expected = {"000123",
                                         "NATUREZA: VENDA DE PRODUÇÃO",
                                         "DESCRIÇÃO LONGA DO PRODUTO",
                                         "B12",
                                         "**********",
                                         "ABC",
                                         "PASSA DA BORDA",
                                         "oito lpp",
                                         "seis lpp",
                                         "LINHA 13"};
    EXPECT_EQ(pages[0].texts, expected);
    EXPECT_EQ(pages[1].texts, std::vector<std::string>{"Folha 02 / 02"});
}

}  // namespace
}  // namespace print
