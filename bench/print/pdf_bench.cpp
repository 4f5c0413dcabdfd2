// The print library's PDFs side by side with plain libhpdf drawing the same
// content, and the heap a long report holds.
//
// `*_vs_libharu`: each iteration renders the same content both ways, in turns
// (which one goes first alternates), and times each with the thread's CPU clock,
// so a loaded machine slows both alike. The counters are medians over the
// iterations: `ours_ms`, `libharu_ms` and `speed` = libharu's time / ours (1.0 is
// as fast as plain libhpdf; the goal is at least 0.8). Plain libhpdf gets its
// content ready-made (positions in points, WinAnsi bytes, the logo loaded once per
// document): only its drawing and saving is timed, while ours lays out too.
//
// `long_report_*`: a listing of N pages (10 rows a page, page x/y in the footer)
// to memory or to a file; `heap_per_page_B` is the heap in use at its highest
// (sampled at every page) above what was in use before, per page.
#include <benchmark/benchmark.h>
#include <hpdf.h>
#include <malloc.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <string>
#include <vector>

#include "bench/print/Invoices.h"
#include "platform/db/MemoryTable.h"
#include "platform/print/Charset.h"
#include "platform/print/PdfRenderer.h"
#include "platform/print/RDprint.h"
#include "platform/print/report/Report.h"

namespace {

namespace rep = print::report;

double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

template <class Ours, class Plain>
void Paired(benchmark::State& state, Ours ours, Plain plain) {
    std::vector<double> oursMs, plainMs, speed;
    bool oursFirst = true;
    for (auto _ : state) {
        double a = 0, b = 0;
        for (int turn = 0; turn < 2; ++turn) {
            double t0 = ThreadCpuMs();
            if ((turn == 0) == oursFirst) {
                ours();
                a = ThreadCpuMs() - t0;
            } else {
                plain();
                b = ThreadCpuMs() - t0;
            }
        }
        oursFirst = !oursFirst;
        oursMs.push_back(a);
        plainMs.push_back(b);
        speed.push_back(b / a);
    }
    state.counters["ours_ms"] = Median(oursMs);
    state.counters["libharu_ms"] = Median(plainMs);
    state.counters["speed"] = Median(speed);
}

// ---- plain libhpdf over ready-made content ----

struct PlainItem {
    enum class Kind { Text, Line, Rect, Fill, Image } kind = Kind::Text;
    double x = 0, y = 0, w = 0, h = 0;  // points, PDF's own origin (bottom left)
    int font = 0;
    double size = 10, hscale = 100, gray = 0, pen = 0.5;
    std::string bytes;  // WinAnsi text, or the picture
};

struct PlainPage {
    double width = 0, height = 0;
    std::vector<PlainItem> items;
};

const char* kFontNames[12] = {"Courier",     "Courier-Bold",   "Courier-Oblique",   "Courier-BoldOblique",
                              "Helvetica",   "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
                              "Times-Roman", "Times-Bold",     "Times-Italic",      "Times-BoldItalic"};

int FontIndex(const print::PdfFont& f) {
    return static_cast<int>(f.family) * 4 + (f.bold ? 1 : 0) + (f.italic ? 2 : 0);
}

std::string PlainLibharu(const std::vector<PlainPage>& pages) {
    HPDF_Doc doc = HPDF_New(nullptr, nullptr);
    HPDF_SetCompressionMode(doc, HPDF_COMP_ALL);
    std::array<HPDF_Font, 12> fonts{};
    HPDF_Image logo = nullptr;
    for (const PlainPage& p : pages) {
        HPDF_Page page = HPDF_AddPage(doc);
        HPDF_Page_SetWidth(page, static_cast<HPDF_REAL>(p.width));
        HPDF_Page_SetHeight(page, static_cast<HPDF_REAL>(p.height));
        HPDF_Font font = nullptr;
        double size = -1, hscale = -1, gray = -1;
        for (const PlainItem& it : p.items) {
            switch (it.kind) {
                case PlainItem::Kind::Text: {
                    HPDF_Font& f = fonts[static_cast<std::size_t>(it.font)];
                    if (!f) f = HPDF_GetFont(doc, kFontNames[it.font], "WinAnsiEncoding");
                    HPDF_Page_BeginText(page);
                    if (f != font || it.size != size) {
                        HPDF_Page_SetFontAndSize(page, f, static_cast<HPDF_REAL>(it.size));
                        font = f;
                        size = it.size;
                    }
                    if (it.hscale != hscale) {
                        HPDF_Page_SetHorizontalScalling(page, static_cast<HPDF_REAL>(it.hscale));
                        hscale = it.hscale;
                    }
                    if (it.gray != gray) {
                        HPDF_Page_SetGrayFill(page, static_cast<HPDF_REAL>(it.gray));
                        gray = it.gray;
                    }
                    HPDF_Page_TextOut(page, static_cast<HPDF_REAL>(it.x), static_cast<HPDF_REAL>(it.y),
                                      it.bytes.c_str());
                    HPDF_Page_EndText(page);
                    break;
                }
                case PlainItem::Kind::Line:
                    HPDF_Page_SetLineWidth(page, static_cast<HPDF_REAL>(it.pen));
                    HPDF_Page_MoveTo(page, static_cast<HPDF_REAL>(it.x), static_cast<HPDF_REAL>(it.y));
                    HPDF_Page_LineTo(page, static_cast<HPDF_REAL>(it.w), static_cast<HPDF_REAL>(it.h));
                    HPDF_Page_Stroke(page);
                    break;
                case PlainItem::Kind::Rect:
                    HPDF_Page_SetLineWidth(page, static_cast<HPDF_REAL>(it.pen));
                    HPDF_Page_Rectangle(page, static_cast<HPDF_REAL>(it.x), static_cast<HPDF_REAL>(it.y),
                                        static_cast<HPDF_REAL>(it.w), static_cast<HPDF_REAL>(it.h));
                    HPDF_Page_Stroke(page);
                    break;
                case PlainItem::Kind::Fill:
                    HPDF_Page_SetGrayFill(page, static_cast<HPDF_REAL>(it.gray));
                    HPDF_Page_Rectangle(page, static_cast<HPDF_REAL>(it.x), static_cast<HPDF_REAL>(it.y),
                                        static_cast<HPDF_REAL>(it.w), static_cast<HPDF_REAL>(it.h));
                    HPDF_Page_Fill(page);
                    gray = it.gray;
                    break;
                case PlainItem::Kind::Image:
                    if (!logo)
                        logo = HPDF_LoadPngImageFromMem(doc, reinterpret_cast<const HPDF_BYTE*>(it.bytes.data()),
                                                        static_cast<HPDF_UINT>(it.bytes.size()));
                    HPDF_Page_DrawImage(page, logo, static_cast<HPDF_REAL>(it.x), static_cast<HPDF_REAL>(it.y),
                                        static_cast<HPDF_REAL>(it.w), static_cast<HPDF_REAL>(it.h));
                    break;
            }
        }
    }
    HPDF_SaveToStream(doc);
    HPDF_UINT32 n = HPDF_GetStreamSize(doc);
    std::string out(n, '\0');
    HPDF_ReadFromStream(doc, reinterpret_cast<HPDF_BYTE*>(out.data()), &n);
    out.resize(n);
    HPDF_Free(doc);
    return out;
}

std::string WinAnsi(const std::string& utf8) { return print::ToCp1252(print::DecodeUtf8(utf8)); }

// A laid-out report as plain libhpdf takes it.
std::vector<PlainPage> PlainPages(rep::Report& report) {
    const std::vector<rep::LaidOutPage>& laidOut = report.Prepare();
    double w = print::MmToPt(report.Page().width), h = print::MmToPt(report.Page().height);
    auto pt = [](double mm) { return print::MmToPt(mm); };
    std::vector<PlainPage> pages;
    for (const rep::LaidOutPage& lp : laidOut) {
        PlainPage page{w, h, {}};
        for (const rep::PageItem& i : lp.items) {
            PlainItem it;
            it.pen = i.pen;
            it.gray = i.gray;
            switch (i.kind) {
                case rep::PageItem::Kind::Text:
                    it.font = FontIndex(i.font);
                    it.size = i.font.size;
                    it.x = pt(i.x);
                    it.y = h - pt(i.y) - i.font.size * 0.8;
                    it.bytes = WinAnsi(i.text);
                    break;
                case rep::PageItem::Kind::Line:
                    it.kind = PlainItem::Kind::Line;
                    it.x = pt(i.x), it.y = h - pt(i.y), it.w = pt(i.x + i.w), it.h = h - pt(i.y + i.h);
                    break;
                case rep::PageItem::Kind::Rect:
                case rep::PageItem::Kind::Fill:
                    it.kind = i.kind == rep::PageItem::Kind::Rect ? PlainItem::Kind::Rect : PlainItem::Kind::Fill;
                    it.x = pt(i.x), it.y = h - pt(i.y) - pt(i.h), it.w = pt(i.w), it.h = pt(i.h);
                    break;
                case rep::PageItem::Kind::Image:
                    it.kind = PlainItem::Kind::Image;
                    it.x = pt(i.x), it.y = h - pt(i.y) - pt(i.h), it.w = pt(i.w), it.h = pt(i.h);
                    it.bytes = i.text;
                    break;
                case rep::PageItem::Kind::Barcode: continue;
            }
            page.items.push_back(std::move(it));
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

// ---- the dot-matrix invoices of print_bench, 100 two-page invoices ----

using bench_print::Invoices;

// The same glyph runs RenderPdf draws: Courier stretched to the pitch's cell, rows
// at the form's spacing (these forms keep 6 lpi throughout).
std::vector<PlainPage> PlainDotMatrix(const print::PrintDocument& doc) {
    std::vector<PlainPage> pages;
    for (const print::PrintPage& p : doc.pages) {
        double line = 72.0 / print::LinesPerInch(p.lpp);
        PlainPage page{std::max(p.columns, 1) * 72.0 / print::CharsPerInch(p.pitch), p.FormHeight() * 72.0, {}};
        for (const print::PrintOp& op : p.ops) {
            if (op.kind != print::PrintOp::Kind::Text || op.text.empty()) continue;
            PlainItem it;
            double cell = 72.0 / print::PitchOf(op.fonts, op.pitch);
            it.font = (op.fonts & print::negrito) ? 1 : 0;
            it.size = line * 0.9;
            it.hscale = 100.0 * cell / (0.6 * it.size);
            it.x = (op.col - 1) * 72.0 / print::CharsPerInch(op.pitch);
            it.y = page.height - ((op.row - 1) * line + line * 0.05) - it.size * 0.8;
            it.bytes = WinAnsi(op.text);
            page.items.push_back(std::move(it));
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

void dot_matrix_vs_libharu(benchmark::State& state) {
    static const std::vector<print::PrintDocument> docs = Invoices(100);
    static const std::vector<std::vector<PlainPage>> plain = [] {
        std::vector<std::vector<PlainPage>> out;
        for (const auto& d : docs) out.push_back(PlainDotMatrix(d));
        return out;
    }();
    Paired(
        state,
        [] {
            for (const auto& d : docs) benchmark::DoNotOptimize(print::RenderPdf(d).size());
        },
        [] {
            for (const auto& p : plain) benchmark::DoNotOptimize(PlainLibharu(p).size());
        });
}
BENCHMARK(dot_matrix_vs_libharu)->Unit(benchmark::kMillisecond)->Iterations(15);

// ---- a delivery order: the shape of the invoicing's "Ordem de Entrega" ----

std::string Logo() {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 240;
    image.height = 144;
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> pixels(240 * 144 * 3);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>((i * 7 + i / 720) & 0xFF);
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::string out(size, '\0');
    png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr);
    out.resize(size);
    return out;
}

struct DeliveryOrders {
    db::MemoryTable t;
    rep::Report report;

    explicit DeliveryOrders(int loadLists) {
        const char* fields[] = {"SEQUENCIAL_ROMANEIO",
                                "RAZAO_SOCIAL_EMPRESA",
                                "CNPJ_EMPRESA",
                                "ENDERECO_EMPRESA",
                                "RAZAO_SOCIAL_CLIENTE",
                                "CNPJ_CLIENTE",
                                "ENDERECO_CLIENTE",
                                "CIDADE_CLIENTE",
                                "TRANSPORTADORA",
                                "MOTORISTA",
                                "PLACA",
                                "NOTA_SAIDA",
                                "DESCRICAO_PRODUTO",
                                "UNIDADE",
                                "VOLUMES"};
        for (const char* f : fields) t.AddFieldDef(f, db::FieldType::String, 80);
        t.AddFieldDef("QUANTIDADE", db::FieldType::Float);
        t.Open();
        const char* products[] = {"PICANHA BOVINA RESFRIADA", "ALCATRA COMPLETA CONGELADA", "COSTELA JANELA BOVINA",
                                  "CONTRA FILÉ RESFRIADO EMBALADO A VÁCUO", "MÚSCULO DIANTEIRO"};
        for (int l = 0; l < loadLists; ++l) {
            int items = 6 + (l * 7) % 40;  // some lists run over a page
            for (int i = 0; i < items; ++i)
                t.AppendRecord({std::to_string(5000 + l), "FRIGORÍFICO EXEMPLO LTDA", "12.345.678/0001-90",
                                "ROD BR 153 KM 12, ZONA RURAL", "AGROPECUÁRIA SÃO JOÃO " + std::to_string(l),
                                "98.765.432/0001-10", "FAZENDA BOA VISTA, ESTRADA VICINAL 4", "ARAGUAÍNA",
                                "TRANSPORTES RÁPIDO LTDA", "JOSÉ DA SILVA", "ABC-1D23",
                                std::to_string(70000 + l * 3 + i / 10), products[(l + i) % 5], i % 3 ? "KG" : "CX",
                                std::to_string(1 + i % 9) + " CX", 123.0 + (l * 31 + i * 17) % 900 + 0.25 * (i % 4)});
        }
        BuildReport();
    }

    void BuildReport() {
        auto font = [](double size, bool bold = false) {
            print::PdfFont f;
            f.size = size;
            f.bold = bold;
            return f;
        };
        auto label = [](rep::Band& b, const std::string& text, double x, double y, double w, print::PdfFont f) {
            auto& l = b.Add<rep::Label>();
            l.SetCaption(text);
            l.SetBounds(x, y, w, f.size * 0.45);
            l.SetFont(f);
            return &l;
        };
        auto field = [this](rep::Band& b, const char* name, double x, double y, double w, print::PdfFont f) {
            auto& d = b.Add<rep::DBText>();
            d.SetDataSet(&t);
            d.SetDataField(name);
            d.SetBounds(x, y, w, f.size * 0.45);
            d.SetFont(f);
            d.SetClipped(true);
            return &d;
        };
        auto line = [](rep::Band& b, double x, double y, double w) {
            auto& s = b.Add<rep::Shape>();
            s.SetShapeKind(rep::Shape::Kind::HorizontalLine);
            s.SetBounds(x, y, w, 0.5);
        };
        report.SetDataSet(&t);
        rep::Band& cab = report.PageHeader();
        cab.SetHeight(40);
        auto& logo = cab.Add<rep::Image>();
        logo.SetBounds(0, 0, 30, 18);
        logo.SetPicture(Logo());
        label(cab, "Ordem de Entrega", 70, 2, 60, font(13, true));
        label(cab, "Nº", 145, 2, 8, font(12, true));
        field(cab, "SEQUENCIAL_ROMANEIO", 153, 2, 37, font(12, true));
        field(cab, "RAZAO_SOCIAL_EMPRESA", 35, 14, 155, font(10, true));
        label(cab, "CNPJ:", 35, 20, 12, font(8));
        field(cab, "CNPJ_EMPRESA", 47, 20, 40, font(8));
        label(cab, "End.:", 35, 25, 10, font(8));
        field(cab, "ENDERECO_EMPRESA", 45, 25, 80, font(8));
        line(cab, 0, 37, 190);

        rep::Group& g = report.AddGroup("SEQUENCIAL_ROMANEIO");
        g.newPage = true;
        rep::Band& gh = g.header;
        gh.SetHeight(48);
        const char* captions[] = {
            "Cliente:", "CNPJ:", "Endereço:", "Cidade:", "Transportador:", "Motorista:", "Placa:"};
        const char* values[] = {"RAZAO_SOCIAL_CLIENTE",
                                "CNPJ_CLIENTE",
                                "ENDERECO_CLIENTE",
                                "CIDADE_CLIENTE",
                                "TRANSPORTADORA",
                                "MOTORISTA",
                                "PLACA"};
        for (int i = 0; i < 7; ++i) {
            label(gh, captions[i], 0, 1 + 5.0 * i, 26, font(9, true));
            field(gh, values[i], 26, 1 + 5.0 * i, 110, font(9));
        }
        label(gh, "Nota", 0, 43, 20, font(9, true));
        label(gh, "Produto", 22, 43, 90, font(9, true));
        label(gh, "Unidade", 114, 43, 25, font(9, true));
        label(gh, "Quantidade", 140, 43, 22, font(9, true))->SetAlignment(rep::Align::Right);
        label(gh, "Volumes", 167, 43, 23, font(9, true));

        rep::Band& d = report.Detail();
        d.SetHeight(5);
        field(d, "NOTA_SAIDA", 0, 0.5, 20, font(9));
        field(d, "DESCRICAO_PRODUTO", 22, 0.5, 90, font(9));
        field(d, "UNIDADE", 114, 0.5, 25, font(9));
        auto* qtd = field(d, "QUANTIDADE", 140, 0.5, 22, font(9));
        qtd->SetDisplayFormat("#,0.00");
        qtd->SetAlignment(rep::Align::Right);
        field(d, "VOLUMES", 167, 0.5, 23, font(9));

        rep::Band& gf = g.footer;
        gf.SetHeight(60);
        auto& decl = gf.Add<rep::Memo>();
        decl.SetLines(
            "Declaro para os devidos fins, que retirei os produtos acima discriminados em perfeito estado e "
            "condições de uso.");
        decl.SetBounds(0, 6, 190, 10);
        decl.SetFont(font(9));
        line(gf, 0, 26, 80);
        label(gf, "Responsável pela Entrega", 0, 27, 80, font(9))->SetAlignment(rep::Align::Center);
        line(gf, 0, 44, 85);
        field(gf, "RAZAO_SOCIAL_EMPRESA", 0, 45, 85, font(9))->SetAlignment(rep::Align::Center);
        line(gf, 105, 44, 85);
        field(gf, "RAZAO_SOCIAL_CLIENTE", 105, 45, 85, font(9))->SetAlignment(rep::Align::Center);
    }
};

void delivery_order_vs_libharu(benchmark::State& state) {
    static DeliveryOrders orders(200);
    static const std::vector<PlainPage> plain = PlainPages(orders.report);
    Paired(
        state, [] { benchmark::DoNotOptimize(orders.report.ToPdf().size()); },
        [] { benchmark::DoNotOptimize(PlainLibharu(plain).size()); });
    state.counters["pages"] = static_cast<double>(plain.size());
}
BENCHMARK(delivery_order_vs_libharu)->Unit(benchmark::kMillisecond)->Iterations(15);

// Heap in use: the arena's chunks and the blocks glibc maps on their own.
std::size_t Heap() {
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// ---- a long listing: pages per second and the heap it holds ----

struct LongListing {
    db::MemoryTable t;
    rep::Report report;
    std::size_t peak = 0;

    explicit LongListing(int pages) {
        t.AddFieldDef("PEDIDO", db::FieldType::Integer);
        t.AddFieldDef("CLIENTE", db::FieldType::String, 60);
        t.AddFieldDef("PRODUTO", db::FieldType::String, 60);
        t.AddFieldDef("PESO", db::FieldType::Float);
        t.AddFieldDef("VALOR", db::FieldType::Float);
        t.Open();
        for (int r = 0; r < pages * 10; ++r)
            t.AppendRecord({100000 + r, "AGROPECUÁRIA SÃO JOÃO " + std::to_string(r % 977),
                            r % 2 ? "PICANHA BOVINA RESFRIADA" : "COSTELA JANELA BOVINA", 10.0 + (r * 37) % 1000 / 10.0,
                            100.0 + (r * 53) % 10000 / 100.0});
        report.SetDataSet(&t);
        report.PageHeader().SetHeight(12);
        auto& title = report.PageHeader().Add<rep::Label>();
        title.SetCaption("Pedidos do período");
        title.SetBounds(0, 0, 190, 8);
        report.Detail().SetHeight(25);
        const char* fields[] = {"PEDIDO", "CLIENTE", "PRODUTO", "PESO", "VALOR"};
        double left[] = {0, 20, 80, 140, 165};
        for (int i = 0; i < 5; ++i) {
            auto& f = report.Detail().Add<rep::DBText>();
            f.SetDataSet(&t);
            f.SetDataField(fields[i]);
            f.SetBounds(left[i], 0, i == 1 || i == 2 ? 58 : 22, 5);
            if (i >= 3) f.SetAlignment(rep::Align::Right);
        }
        report.PageFooter().SetHeight(8);
        auto& page = report.PageFooter().Add<rep::SystemData>();
        page.SetDataKind(rep::SystemData::Kind::PageOfPages);
        page.SetPrefix("Página ");
        page.SetBounds(150, 0, 40, 5);
        page.SetAlignment(rep::Align::Right);
        report.PageFooter().BeforePrint = [this](rep::Band&) { peak = std::max(peak, Heap()); };
    }
};

template <bool ToFile>
void long_report(benchmark::State& state) {
    LongListing listing(static_cast<int>(state.range(0)));
    std::string path = "/tmp/korva_pdf_bench_" + std::to_string(::getpid()) + ".pdf";
    double heapPerPage = 0;
    for (auto _ : state) {
        malloc_trim(0);
        std::size_t before = Heap();
        listing.peak = before;
        std::size_t bytes = 0;
        if (ToFile) listing.report.SaveToPdf(path);
        else bytes = listing.report.ToPdf().size();
        benchmark::DoNotOptimize(bytes);
        heapPerPage = static_cast<double>(listing.peak - before) / static_cast<double>(state.range(0));
    }
    ::unlink(path.c_str());
    state.counters["heap_per_page_B"] = heapPerPage;
    state.counters["pages/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)), benchmark::Counter::kIsRate);
}
BENCHMARK(long_report<false>)
    ->Name("long_report_to_memory")
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(long_report<true>)
    ->Name("long_report_to_file")
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
