// Rendering 1,000 two-page invoices (66 x 160 at 20 cpi, about 90 placements a
// page) to text pages, ESC/P and PDF; the figure is pages per second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/print/EscPRenderer.h"
#include "platform/print/PdfRenderer.h"
#include "platform/print/RDprint.h"
#include "platform/print/TextRenderer.h"

namespace {

constexpr int kInvoices = 1000;

std::vector<print::PrintDocument> Invoices() {
    print::ScopedHeadlessPrinting env;
    std::vector<print::PrintDocument> docs;
    for (int n = 0; n < kInvoices; ++n) {
        print::TRDprint job;
        job.SetTamanhoQteLinhas(66);
        job.SetTamanhoQteColunas(160);
        job.SetTamanhoQteLPP(print::TTamanhoQteLPP::Seis);
        job.SetFonteTamanhoPadrao(print::TFonteTamanhoPadrao::S20cpp);
        job.Abrir();
        for (int page = 0; page < 2; ++page) {
            if (page) job.Novapagina();
            job.ImpF(3, 140, std::to_string(100000 + n), print::expandido);
            job.ImpF(8, 5, "VENDA DE PRODUÇÃO DO ESTABELECIMENTO", print::comp17);
            job.Imp(11, 5, "FRIGORÍFICO EXEMPLO LTDA - CLIENTE " + std::to_string(n));
            job.Imp(11, 120, "12.345.678/0001-90");
            for (int item = 0; item < 20; ++item) {
                int row = 24 + item;
                job.Imp(row, 3, std::to_string(1000 + item));
                job.ImpF(row, 12, "PICANHA BOVINA RESFRIADA EMBALADA A VACUO", print::comp17);
                job.Imp(row, 90, "  12.345");
                job.Imp(row, 110, "   1.234,56");
                job.Imp(row, 130, "  15.234,56");
            }
            job.Imp(48, 10, "A TRANSPORTAR");
            job.Imp(60, 130, "123.456,78");
        }
        docs.push_back(job.Documento());
    }
    return docs;
}

const std::vector<print::PrintDocument>& Docs() {
    static const std::vector<print::PrintDocument> docs = Invoices();
    return docs;
}

template <std::string (*Render)(const print::PrintDocument&)>
void RenderAll(benchmark::State& state) {
    const auto& docs = Docs();
    std::size_t bytes = 0;
    for (auto _ : state)
        for (const auto& doc : docs) {
            std::string out = Render(doc);
            bytes += out.size();
            benchmark::DoNotOptimize(out.data());
        }
    state.counters["pages/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kInvoices * 2, benchmark::Counter::kIsRate);
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

BENCHMARK(RenderAll<print::RenderTextPages>)->Name("text_pages")->Unit(benchmark::kMillisecond);
BENCHMARK(RenderAll<print::RenderEscP>)->Name("escp")->Unit(benchmark::kMillisecond);
BENCHMARK(RenderAll<print::RenderPdf>)->Name("pdf")->Unit(benchmark::kMillisecond);

}  // namespace
