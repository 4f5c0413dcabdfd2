// The heap a long run of outgoing invoices holds: 2,000 notes of 18 weighed items, three
// instalments and a remark each, through the quarvio window's run (each note's reads, its
// number drawn under the lock, the job delivered, the note recorded). The delivered jobs are
// counted and dropped (a printer keeps no page), so what stays is the run's own. Counters:
// the heap in use at its highest during the run above what was in use before it (every
// operator new of the process; SQLite's own pages are its malloc's and not in it), and the
// run's CPU. One fixture database in memory, company 1. A program of its own: it counts every
// allocation, which the other layouts benchmarks must not pay for.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <new>
#include <string>

#include "bench/layouts/notas_bench.h"
#include "layouts/nota_saida/Quarvio.h"
#include "platform/db/Routines.h"
#include "platform/print/PrintPolicy.h"
#include "platform/print/PrintSession.h"
#include "testing/db/DatabaseFixture.h"

namespace {

std::size_t gEmUso = 0, gPico = 0;

void* Reserva(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    gEmUso += malloc_usable_size(p);
    gPico = std::max(gPico, gEmUso);
    return p;
}

void Libera(void* p) {
    if (!p) return;
    gEmUso -= malloc_usable_size(p);
    std::free(p);
}

}  // namespace

void* operator new(std::size_t n) { return Reserva(n); }
void* operator new[](std::size_t n) { return Reserva(n); }
void operator delete(void* p) noexcept { Libera(p); }
void operator delete[](void* p) noexcept { Libera(p); }
void operator delete(void* p, std::size_t) noexcept { Libera(p); }
void operator delete[](void* p, std::size_t) noexcept { Libera(p); }

namespace {

constexpr int kNotas = 2000;

// Counts what is delivered and keeps nothing.
class TContaPaginas : public print::PrintSink {
public:
    void Deliver(const print::PrintDocument& document, const Target&) override {
        ++documentos;
        paginas += document.pages.size();
    }
    void DeliverPdf(const std::string&, const std::string&, const Target&) override { ++documentos; }
    std::size_t documentos = 0, paginas = 0;
};

double CpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

void BM_Rodada2000NotasQuarvioMemoria(benchmark::State& state) {
    testing_db::TestDatabase t;
    bench_layouts::NotasDeQuarvio(t, kNotas, 10000);
    print::ScopedHeadlessPrinting impressao;
    auto paginas = std::make_shared<TContaPaginas>();
    auto anterior = print::Session().SetSink(paginas);
    print::TRDprint job;
    const layouts::TLayoutNota layout = layouts::quarvio::Layout(layouts::quarvio::Forma::Quarvio);
    double pico = 0, cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G'");
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 10000");
        paginas->documentos = 0;
        state.ResumeTiming();
        const std::size_t antes = gEmUso;
        gPico = gEmUso;
        const double inicio = CpuMs();
        layouts::TJanelaNotas janela;
        janela.notaAtual = 1;
        janela.empresaLista = 1;
        janela.sif = "1234";
        janela.job = &job;
        layouts::TResultadoRodada r;
        layouts::ImprimeNotas(janela, layout, r);
        cpu = std::max(cpu, CpuMs() - inicio);
        pico = std::max(pico, double(gPico - antes));
        if (paginas->documentos != std::size_t(kNotas)) state.SkipWithError("nem toda nota foi impressa");
    }
    print::Session().SetSink(anterior);
    state.counters["MB_pico_heap_da_rodada"] = pico / (1024.0 * 1024.0);
    state.counters["ms_cpu_da_rodada"] = cpu;
    state.counters["kB_pico_por_nota"] = pico / 1024.0 / kNotas;
}
BENCHMARK(BM_Rodada2000NotasQuarvioMemoria)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
