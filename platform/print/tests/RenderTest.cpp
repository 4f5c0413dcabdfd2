#include <gtest/gtest.h>

#include <string>

#include "platform/print/Charset.h"
#include "platform/print/EscPRenderer.h"
#include "platform/print/RDprint.h"
#include "platform/print/TextRenderer.h"
#include "platform/print/tests/GoldenFile.h"

namespace print {
namespace {

// A small form that touches every rule: fonts, overprint, text past the right
// edge, a row past the page length, a second page and a mid-page spacing change.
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
    job.Imp(10, 1, "seis lpp");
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
    std::vector<print::testing::PdfPageInfo> pages = print::testing::InspectPdf(RenderPdf(doc));
    ASSERT_EQ(pages.size(), 2u);
    // 40 columns at 12 cpi = 240 pt; page 1 holds 13 rows (one past its 12),
    // two of them at 8 lpi: 11 x 12 pt + 2 x 9 pt.
    EXPECT_NEAR(pages[0].width, 240.0, 0.01);
    EXPECT_NEAR(pages[0].height, 11 * 12.0 + 2 * 9.0, 0.01);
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
