#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/db/MemoryTable.h"
#include "platform/print/PrintError.h"
#include "platform/print/report/Listing.h"
#include "platform/print/report/Report.h"
#include "platform/print/tests/GoldenFile.h"
#include "platform/print/tests/PdfInspect.h"
#include "testing/files/TempDir.h"

namespace print::report {
namespace {

// Orders of two customers: three rows for 10, two for 20.
struct Orders {
    db::MemoryTable t;
    Orders(int rows = 5) {
        t.AddFieldDef("CLIENTE", db::FieldType::Integer);
        t.AddFieldDef("PEDIDO", db::FieldType::Integer);
        t.AddFieldDef("VALOR", db::FieldType::Float);
        t.Open();
        for (int i = 0; i < rows; ++i) t.AppendRecord({i < 3 ? 10 : 20, 100 + i, 10.5 * (i + 1)});
    }
};

DBText& AddField(Band& band, db::DataSet& ds, const std::string& field, double left) {
    DBText& text = band.Add<DBText>();
    text.SetDataSet(&ds);
    text.SetDataField(field);
    text.SetBounds(left, 0, 30, 5);
    return text;
}

Label& AddLabel(Band& band, const std::string& caption) {
    Label& label = band.Add<Label>();
    label.SetCaption(caption);
    return label;
}

std::vector<std::string> AllTexts(Report& report) {
    std::vector<std::string> out;
    for (const LaidOutPage& page : report.Prepare())
        for (const std::string& t : page.Texts()) out.push_back(t);
    return out;
}

TEST(Report, GroupsWithHeadersFootersAndTotals) {
    Orders orders;
    Report report;
    report.SetDataSet(&orders.t);
    Group& g = report.AddGroup("CLIENTE");
    DBText& key = AddField(g.header, orders.t, "CLIENTE", 0);
    key.SetDisplayFormat("'Cliente '0");
    g.header.SetHeight(5);
    report.Detail().SetHeight(5);
    AddField(report.Detail(), orders.t, "PEDIDO", 0);
    DBText& value = AddField(report.Detail(), orders.t, "VALOR", 40);
    value.SetDisplayFormat("#,##0.00");
    g.footer.SetHeight(5);
    DBText& footerKey = AddField(g.footer, orders.t, "CLIENTE", 0);
    footerKey.SetDisplayFormat("'Total '0");
    DBCalc& sum = g.footer.Add<DBCalc>();
    sum.SetDataSet(&orders.t);
    sum.SetDataField("VALOR");
    DBCalc& grand = report.Summary().Add<DBCalc>();
    grand.SetDataSet(&orders.t);
    grand.SetDataField("VALOR");

    // The footer shows the group it closes, not the row after it.
    EXPECT_EQ(AllTexts(report), (std::vector<std::string>{"Cliente 10", "100", "10,50", "101", "21,00", "102", "31,50",
                                                          "Total 10", "63,00", "Cliente 20", "103", "42,00", "104",
                                                          "52,50", "Total 20", "94,50", "157,50"}));
    EXPECT_EQ(report.DetailCount(), 5);
    // Laid out twice, the same: sums start again.
    EXPECT_EQ(AllTexts(report).back(), "157,50");
}

TEST(Report, DetailsFlowOverPagesWithHeadersAndPageNumbers) {
    Orders orders(40);
    Report report;
    report.SetDataSet(&orders.t);
    report.PageHeader().SetHeight(10);
    AddLabel(report.PageHeader(), "CABECALHO");
    report.Detail().SetHeight(10);  // 277 mm of body minus header and footer: 25 rows a page
    AddField(report.Detail(), orders.t, "PEDIDO", 0);
    report.PageFooter().SetHeight(10);
    SystemData& page = report.PageFooter().Add<SystemData>();
    page.SetDataKind(SystemData::Kind::PageOfPages);
    page.SetPrefix("Página ");
    const std::vector<LaidOutPage>& pages = report.Prepare();
    ASSERT_EQ(pages.size(), 2u);
    std::vector<std::string> first = pages[0].Texts();
    EXPECT_EQ(first.front(), "CABECALHO");
    EXPECT_EQ(first.back(), "Página 1/2");
    EXPECT_EQ(first.size(), 1u + 25u + 1u);
    EXPECT_EQ(pages[1].Texts().front(), "CABECALHO");
    EXPECT_EQ(pages[1].Texts().back(), "Página 2/2");
}

TEST(Report, GroupOnANewPageAndHiddenBands) {
    Orders orders;
    Report report;
    report.SetDataSet(&orders.t);
    Group& g = report.AddGroup("CLIENTE");
    g.newPage = true;
    g.header.SetHeight(5);
    AddField(g.header, orders.t, "CLIENTE", 0);
    report.Detail().SetHeight(5);
    AddField(report.Detail(), orders.t, "PEDIDO", 0);
    // The window's before-print hook hides odd orders.
    report.Detail().BeforePrint = [&](Band& band) {
        band.SetVisible(orders.t.FieldByName("PEDIDO")->AsInteger() % 2 == 0);
    };
    const std::vector<LaidOutPage>& pages = report.Prepare();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].Texts(), (std::vector<std::string>{"10", "100", "102"}));
    EXPECT_EQ(pages[1].Texts(), (std::vector<std::string>{"20", "104"}));
}

// A page header shows the row the page starts with, the first page's too, however often
// the report is laid out (a preview lays it out again).
TEST(Report, PageHeadersShowTheirPagesFirstRowEachTime) {
    Orders orders;
    Report report;
    report.SetDataSet(&orders.t);
    report.PageHeader().SetHeight(5);
    AddField(report.PageHeader(), orders.t, "CLIENTE", 0);
    Group& g = report.AddGroup("CLIENTE");
    g.newPage = true;
    report.Detail().SetHeight(5);
    AddField(report.Detail(), orders.t, "PEDIDO", 0);
    orders.t.Last();
    for (int vez = 0; vez < 2; ++vez) {
        const std::vector<LaidOutPage>& pages = report.Prepare();
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_EQ(pages[0].Texts(), (std::vector<std::string>{"10", "100", "101", "102"})) << vez;
        EXPECT_EQ(pages[1].Texts(), (std::vector<std::string>{"20", "103", "104"})) << vez;
    }
}

TEST(Report, GroupHeaderKeptWithItsFirstRowOrRepeated) {
    // 25 rows of customer 10 fill page 1 to 270 mm of its 287; customer 20's
    // header (10 mm) fits there, its first row does not.
    db::MemoryTable t;
    t.AddFieldDef("CLIENTE", db::FieldType::Integer);
    t.AddFieldDef("PEDIDO", db::FieldType::Integer);
    t.Open();
    for (int i = 0; i < 27; ++i) t.AppendRecord({i < 25 ? 10 : 20, 100 + i});
    struct Case {
        bool keepTogether, reprintHeader;
        std::vector<std::string> page2;
    } cases[] = {
        {false, false, {"125", "126"}},
        {true, false, {"H20", "125", "126"}},
        {false, true, {"H20", "125", "126"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.keepTogether) + std::to_string(c.reprintHeader));
        Report report;
        report.SetDataSet(&t);
        Group& g = report.AddGroup("CLIENTE");
        g.keepTogether = c.keepTogether;
        g.reprintHeader = c.reprintHeader;
        g.header.SetHeight(10);
        AddField(g.header, t, "CLIENTE", 0).SetDisplayFormat("'H'0");
        report.Detail().SetHeight(10);
        AddField(report.Detail(), t, "PEDIDO", 0);
        const std::vector<LaidOutPage>& pages = report.Prepare();
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_EQ(pages[1].Texts(), c.page2);
        bool headerOnPage1 = pages[0].Texts().back() == "H20";
        EXPECT_EQ(headerOnPage1, !c.keepTogether);
    }
}

TEST(Report, SubDetailPrintsUnderEachMasterRow) {
    Orders orders(2);
    db::MemoryTable items;
    items.AddFieldDef("PEDIDO", db::FieldType::Integer);
    items.AddFieldDef("PRODUTO", db::FieldType::String);
    items.Open();
    items.AppendRecord({100, "Picanha"});
    items.AppendRecord({100, "Alcatra"});
    items.AppendRecord({101, "Fraldinha"});
    Report report;
    report.SetDataSet(&orders.t);
    report.Detail().SetHeight(5);
    AddField(report.Detail(), orders.t, "PEDIDO", 0);
    SubDetail& sub = report.AddSubDetail(&items);
    sub.detail.SetHeight(5);
    AddField(sub.detail, items, "PRODUTO", 10);
    sub.BeforeOpen = [&](SubDetail&) {
        items.SetFilter("PEDIDO = " + orders.t.FieldByName("PEDIDO")->AsString());
        items.SetFiltered(true);
    };
    // Sums count the rows of their own dataset: orders once each, however many items.
    DBCalc& orderTotal = report.Summary().Add<DBCalc>();
    orderTotal.SetDataSet(&orders.t);
    orderTotal.SetDataField("VALOR");
    DBCalc& itemCount = report.Summary().Add<DBCalc>();
    itemCount.SetDataSet(&items);
    itemCount.SetCalcKind(DBCalc::Kind::Count);
    itemCount.SetDisplayFormat("0");
    report.Summary().SetHeight(5);
    EXPECT_EQ(AllTexts(report),
              (std::vector<std::string>{"100", "Picanha", "Alcatra", "101", "Fraldinha", "31,50", "3"}));
}

TEST(Report, MemoWrapsAndStretchesItsBand) {
    Report report;
    report.Summary().SetHeight(5);
    Memo& memo = report.Summary().Add<Memo>();
    memo.SetBounds(0, 0, 40, 5);
    memo.SetLines("A nota possui mais itens que o permitido e segue em outra folha");
    Label& after = report.PageFooter().Add<Label>();
    after.SetCaption("fim");
    std::vector<std::string> lines = WrapText(memo.Lines(), memo.Font(), 40);
    ASSERT_GT(lines.size(), 1u);
    for (const std::string& line : lines) EXPECT_LE(TextWidthMm(line, memo.Font()), 40.0);
    std::vector<std::string> texts = AllTexts(report);
    texts.pop_back();  // the footer label
    EXPECT_EQ(texts, lines);
    // A word wider than the box is cut, not lost.
    std::vector<std::string> cut = WrapText("ABCDEFGHIJKLMNOPQRSTUVWXYZ", PdfFont{}, 20);
    std::string joined;
    for (const std::string& piece : cut) joined += piece;
    EXPECT_EQ(joined, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_GT(cut.size(), 1u);
}

TEST(Report, PdfHasThePagesAndTexts) {
    Orders orders;
    Report report;
    report.SetTitle("Pedidos");
    report.SetDataSet(&orders.t);
    report.Watermark().text = "Sem Valor";
    report.Detail().SetHeight(5);
    AddField(report.Detail(), orders.t, "PEDIDO", 0);
    BarcodeElement& barcode = report.Summary().Add<BarcodeElement>();
    barcode.SetData("35240112345678000199550010000012341000012345");
    barcode.SetBounds(0, 0, 80, 12);
    report.Summary().SetHeight(12);
    auto pages = print::testing::InspectPdf(report.ToPdf());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].width, 595.28, 0.1);
    EXPECT_NEAR(pages[0].height, 841.89, 0.1);
    EXPECT_EQ(pages[0].texts, (std::vector<std::string>{"Sem Valor", "100", "101", "102", "103", "104"}));
}

// A small picture as JPEG, grey or colour.
std::string Jpeg(int components) {
    jpeg_compress_struct c{};
    jpeg_error_mgr errors{};
    c.err = jpeg_std_error(&errors);
    jpeg_create_compress(&c);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &buffer, &size);
    c.image_width = 8;
    c.image_height = 4;
    c.input_components = components;
    c.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_start_compress(&c, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(8 * components), 0x80);
    while (c.next_scanline < c.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&c, rows, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::string out(reinterpret_cast<char*>(buffer), size);
    std::free(buffer);
    return out;
}

TEST(Report, ImagesFromBlobsAndUnreadablePictures) {
    const unsigned char png[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
                                 0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
                                 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x0A, 0x49, 0x44, 0x41, 0x54, 0x78,
                                 0x9C, 0x63, 0x00, 0x01, 0x00, 0x00, 0x05, 0x00, 0x01, 0x0D, 0x0A, 0x2D, 0xB4, 0x00,
                                 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    db::MemoryTable logos;
    logos.AddFieldDef("LOGO", db::FieldType::Blob);
    logos.Open();
    logos.AppendRecord({db::Blob(std::begin(png), std::end(png))});
    logos.AppendRecord({db::Blob{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}});
    logos.AppendRecord({nullptr});
    for (int components : {1, 3}) {
        std::string jpeg = Jpeg(components);
        logos.AppendRecord({db::Blob(jpeg.begin(), jpeg.end())});
    }
    logos.AppendRecord({db::Blob(std::begin(png), std::end(png) - 20)});  // cut short
    Report report;
    report.SetDataSet(&logos);
    report.Detail().SetHeight(20);
    Image& image = report.Detail().Add<Image>();
    image.SetDataSet(&logos);
    image.SetDataField("LOGO");
    image.SetBounds(0, 0, 30, 15);
    std::string pdf = report.ToPdf();
    EXPECT_EQ(print::testing::PdfProblems(pdf), std::vector<std::string>{});
    auto pages = print::testing::InspectPdf(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].images, 3);  // the PNG and both JPEGs
}

// Pages are written out as the report goes; the page count, known only at the end,
// still reaches every page, a logo on every page is stored once, and the file is
// sound whether it was made in memory or streamed to its path.
TEST(Report, StreamedPagesKeepPageOfPagesAndOneCopyOfTheLogo) {
    const unsigned char png[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
                                 0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
                                 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x0A, 0x49, 0x44, 0x41, 0x54, 0x78,
                                 0x9C, 0x63, 0x00, 0x01, 0x00, 0x00, 0x05, 0x00, 0x01, 0x0D, 0x0A, 0x2D, 0xB4, 0x00,
                                 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    Orders orders(60);
    Report report;
    report.SetDataSet(&orders.t);
    Image& logo = report.PageHeader().Add<Image>();
    logo.SetPicture(std::string(std::begin(png), std::end(png)));
    logo.SetBounds(0, 0, 30, 10);
    report.PageHeader().SetHeight(10);
    report.Detail().SetHeight(10);
    AddField(report.Detail(), orders.t, "PEDIDO", 0);
    report.PageFooter().SetHeight(10);
    SystemData& page = report.PageFooter().Add<SystemData>();
    page.SetDataKind(SystemData::Kind::PageOfPages);
    page.SetPrefix("Página ");
    page.SetAlignment(Align::Right);
    page.SetBounds(150, 0, 40, 5);

    testing_files::TempDir tmp{"korva_report"};
    report.SaveToPdf(tmp / "r.pdf");
    std::string streamed = testing_files::ReadAll(tmp / "r.pdf");
    for (const std::string& pdf : {report.ToPdf(), streamed}) {
        EXPECT_EQ(print::testing::PdfProblems(pdf), std::vector<std::string>{});
        auto pages = print::testing::InspectPdf(pdf);
        ASSERT_EQ(pages.size(), 3u);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(pages[i].images, 1);
            EXPECT_EQ(pages[i].texts.back(), "Página " + std::to_string(i + 1) + "/3");
        }
        std::size_t images = 0;
        for (std::size_t at = pdf.find("/Subtype /Image"); at != std::string::npos;
             at = pdf.find("/Subtype /Image", at + 1))
            ++images;
        EXPECT_EQ(images, 2u);  // the picture and its transparency
    }
    // The page count's placement is the one laid out for the page.
    const std::vector<LaidOutPage>& laidOut = report.Prepare();
    EXPECT_EQ(laidOut[2].Texts().back(), "Página 3/3");
}

// A report saved to a path appears whole or not at all: a layout that fails half way
// or a folder that does not exist leaves what was there, and says why.
TEST(Report, SavedPdfAppearsWholeOrNotAtAll) {
    testing_files::TempDir tmp{"korva_report"};
    const std::string path = tmp / "r.pdf";
    { std::ofstream(path) << "old"; }
    Orders orders(60);
    Report report;
    report.SetDataSet(&orders.t);
    report.Detail().SetHeight(10);
    AddField(report.Detail(), orders.t, "PEDIDO", 0);
    int printed = 0;
    report.Detail().BeforePrint = [&printed](Band&) {
        if (++printed == 40) throw PrintError("Falhou no meio.", "test");
    };
    EXPECT_THROW(report.SaveToPdf(path), PrintError);
    EXPECT_EQ(testing_files::ReadAll(path), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.path), {}), 1);  // no temporary left

    try {
        report.SaveToPdf(tmp / "missing/r.pdf");
        ADD_FAILURE() << "saved into a missing folder";
    } catch (const PrintError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Não foi possível gravar o arquivo " + tmp / "missing/r.pdf", 0), 0u)
            << e.what();
    }

    report.Detail().BeforePrint = nullptr;
    report.SaveToPdf(path);
    EXPECT_EQ(print::testing::InspectPdf(testing_files::ReadAll(path)).size(), 3u);
}

// Widths come from the base fonts' tables, accents included (Helvetica: A 667,
// ç 500, ã 556, o 556; Courier: 600 each).
TEST(Report, TextWidthsFollowTheFontTables) {
    PdfFont helvetica;
    helvetica.size = 10;
    PdfFont courier = helvetica;
    courier.family = PdfFont::Family::Courier;
    EXPECT_NEAR(TextWidthPt("Ação", helvetica), 22.79, 1e-9);
    EXPECT_NEAR(TextWidthPt("Ação", courier), 24.0, 1e-9);
    EXPECT_NEAR(TextWidthMm("Ação", helvetica), 22.79 * 25.4 / 72, 1e-9);
}

TEST(Report, PreviewAndPrintGoThroughThePolicyAndSink) {
    ScopedHeadlessPrinting env;
    Report report;
    AddLabel(report.TitleBand(), "X");
    report.TitleBand().SetHeight(5);
    EXPECT_FALSE(report.Preview());
    EXPECT_EQ(env.Policy().PreviewedPdfs().size(), 1u);
    EXPECT_TRUE(env.Sink().Pdfs().empty());
    env.Policy().SetPressPrintInPreview(true);
    EXPECT_TRUE(report.Preview());
    report.Print();
    EXPECT_EQ(env.Sink().Pdfs().size(), 2u);
}

TEST(Listing, TurnsToLandscapeAndDropsWhatStillDoesNotFit) {
    Orders orders;
    struct Case {
        std::vector<int> widths;
        bool landscape;
        std::vector<std::string> dropped;
    } cases[] = {
        {{200, 200, 200}, false, {}},
        {{300, 300, 300}, true, {}},            // 921 px: wider than 718, within 1047
        {{600, 600, 300}, true, {"PEDIDO"}},    // the second would end at 1211 px; the third then fits
        {{1100, 100, 100}, true, {"CLIENTE"}},  // too wide even in landscape; the rest fit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widths[0]);
        Listing listing;
        std::vector<ListingColumn> columns = ColumnsOf(orders.t);
        ASSERT_EQ(columns.size(), 3u);
        for (std::size_t i = 0; i < columns.size(); ++i) columns[i].widthPx = c.widths[i];
        listing.CriaRelatorio(&orders.t, columns);
        EXPECT_EQ(listing.Report().Page().Landscape(), c.landscape);
        EXPECT_EQ(listing.DroppedColumns(), c.dropped);
        // The footer's page number keeps to the right edge.
        Element* page = listing.Report().PageFooter().Find("QRSysData2");
        ASSERT_NE(page, nullptr);
        EXPECT_NEAR(page->Left() + page->Width(), listing.Report().Page().PrintableWidth(), 0.01);
    }
}

TEST(Listing, PrintsCaptionsAndRowsWithTheFrame) {
    core::ScopedClock clock(core::EncodeDateTime(2024, 3, 5, 14, 30, 0, 0));
    Orders orders(2);
    orders.t.FieldByName("CLIENTE")->SetVisible(false);
    orders.t.FieldByName("VALOR")->SetDisplayLabel("Valor");
    orders.t.FieldByName("VALOR")->SetDisplayFormat("#,##0.00");
    Listing listing;
    listing.TitleLabel().SetCaption("Pedidos do Dia");
    listing.CriaRelatorio(&orders.t, ColumnsOf(orders.t));
    EXPECT_EQ(
        AllTexts(listing.Report()),
        (std::vector<std::string>{"Pedidos do Dia", "PEDIDO", "Valor", "100", "10,50", "101", "21,00",
                                  "KORVA - Sistemas Corporativos", "Emissão:", "05/03/2024 14:30:00", "Página:", "1"}));
}

// The laid-out page as text: one line per drawn text with its box in mm.
std::string PageDump(const LaidOutPage& page) {
    std::string out;
    char buf[96];
    for (const PageItem& item : page.items) {
        if (item.kind != PageItem::Kind::Text) continue;
        std::snprintf(buf, sizeof buf, "%7.2f %7.2f %7.2f  ", item.x, item.y, item.w);
        out += buf + item.text + "\n";
    }
    return out;
}

TEST(Listing, DataTextKeepsToItsColumn) {
    core::ScopedClock clock(core::EncodeDateTime(2024, 3, 5, 14, 30, 0, 0));
    db::MemoryTable t;
    t.AddFieldDef("CODIGO", db::FieldType::Integer);
    t.AddFieldDef("DESCRICAO", db::FieldType::String, 60);
    t.AddFieldDef("PESO", db::FieldType::Float);
    t.Open();
    t.FieldByName("DESCRICAO")->SetDisplayLabel("Descrição");
    t.FieldByName("PESO")->SetDisplayFormat("#,##0.000");
    t.AppendRecord({1, "PICANHA", 12.5});
    t.AppendRecord({2, "CONTRAFILÉ BOVINO RESFRIADO EMBALADO A VÁCUO PEÇA INTEIRA COM OSSO", 1234.567});
    std::vector<ListingColumn> columns = ColumnsOf(t);
    columns[1].widthPx = 120;  // narrower than the long description
    Listing listing;
    listing.TitleLabel().SetCaption("Produtos");
    listing.CriaRelatorio(&t, columns);
    const std::vector<LaidOutPage>& pages = listing.Report().Prepare();
    ASSERT_EQ(pages.size(), 1u);
    Element* description = listing.Report().Detail().Find("Text_DESCRICAO");
    Element* weight = listing.Report().Detail().Find("Text_PESO");
    ASSERT_TRUE(description && weight);
    double margin = 0;  // elements are placed in the band, items on the page
    for (const PageItem& item : pages[0].items)
        if (item.text == "PICANHA") margin = item.x - description->Left();
    int clipped = 0;
    for (const PageItem& item : pages[0].items)
        if (item.kind == PageItem::Kind::Text && item.text.rfind("CONTRAFIL", 0) == 0) {
            ++clipped;
            EXPECT_LE(item.x + item.w, margin + description->Left() + description->Width() + 1e-6);
            EXPECT_LT(item.x + item.w, margin + weight->Left());
            EXPECT_NE(item.text.back() & 0xC0, 0x80);  // no half of an accented letter
        }
    EXPECT_EQ(clipped, 1);
    EXPECT_EQ(print::testing::CompareWithGolden("clipped_listing.txt", PageDump(pages[0])), "");
}

}  // namespace
}  // namespace print::report
