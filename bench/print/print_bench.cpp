// Rendering 1,000 two-page invoices (66 x 160 at 20 cpi, about 90 placements a
// page) to text pages, ESC/P and PDF; the figure is pages per second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/print/EscPRenderer.h"
#include "platform/print/PdfRenderer.h"
#include "bench/print/Invoices.h"
#include "platform/print/RDprint.h"
#include "platform/print/TextRenderer.h"

namespace {

constexpr int kInvoices = 1000;

std::vector<print::PrintDocument> Invoices() { return bench_print::Invoices(kInvoices); }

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
