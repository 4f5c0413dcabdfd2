// 100 outgoing invoices on the quarvio form, on vastrel's and on lotavia's in one job, then on belmira's
// with a carry-over form each: the run composes each note (its header,
// three instalments, 18 weighed items and a remark, 19 of the form's 20 body lines, the
// totals and additional data from the note's queries), draws its number under the sequence's lock, hands the job to the printer (a
// memory sink here) and records the note printed; each delivered job is then rendered to
// ESC/P and to PDF. One fixture database in memory, company 1.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "bench/layouts/notas_bench.h"
#include "layouts/nota_saida/Belmira.h"
#include "layouts/nota_saida/Lotavia.h"
#include "layouts/nota_saida/Quarvio.h"
#include "layouts/nota_saida/Vastrel.h"
#include "platform/db/Routines.h"
#include "platform/print/EscPRenderer.h"
#include "platform/print/PdfRenderer.h"
#include "platform/print/PrintPolicy.h"
#include "testing/db/DatabaseFixture.h"

namespace {

// The 100 notes of key 0 (and of the comma list `clausula`).
void CemNotas(testing_db::TestDatabase& t, std::string& clausula) { bench_layouts::NotasDeQuarvio(t, 100, 1000, &clausula); }

// Every note generated again and the sequence back, outside the measure; the documents
// delivered so far.
std::size_t Reinicia(benchmark::State& state, testing_db::TestDatabase& t, print::ScopedHeadlessPrinting& impressao) {
    state.PauseTiming();
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G'");
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1000");
    const std::size_t antes = impressao.Sink().Documents().size();
    state.ResumeTiming();
    return antes;
}

void BM_Imprime100NotasQuarvio(benchmark::State& state) {
    testing_db::TestDatabase t;
    std::string clausula;
    CemNotas(t, clausula);
    print::ScopedHeadlessPrinting impressao;
    print::TRDprint job;
    const layouts::TLayoutNota layout = layouts::quarvio::Layout(layouts::quarvio::Forma::Quarvio);
    std::size_t escp = 0, pdf = 0, notas = 0;
    for (auto _ : state) {
        const std::size_t antes = Reinicia(state, t, impressao);
        layouts::TJanelaNotas janela;
        janela.notaAtual = 1;
        janela.empresaLista = 1;
        janela.sif = "1234";
        janela.job = &job;
        layouts::TResultadoRodada r;
        layouts::ImprimeNotas(janela, layout, r);
        const auto& docs = impressao.Sink().Documents();
        for (std::size_t d = antes; d < docs.size(); ++d) {
            escp += print::RenderEscP(docs[d]).size();
            pdf += print::RenderPdf(docs[d]).size();
            ++notas;
        }
    }
    if (notas != 100 * static_cast<std::size_t>(state.iterations())) state.SkipWithError("nem toda nota foi impressa");
    state.counters["kB_escp_por_nota"] = double(escp) / 1024.0 / double(notas);
    state.counters["kB_pdf_por_nota"] = double(pdf) / 1024.0 / double(notas);
}
BENCHMARK(BM_Imprime100NotasQuarvio)->Unit(benchmark::kMillisecond);

// The same 100 notes on vastrel's form: the window's comma list, every note in one job
// (18 items over its 15 item rows a form, so each note takes two), each number drawn under
// the sequence's lock and the notes recorded once the job printed; the job then rendered
// to ESC/P and to PDF.
void BM_Imprime100NotasVastrel(benchmark::State& state) {
    testing_db::TestDatabase t;
    std::string clausula;
    CemNotas(t, clausula);
    print::ScopedHeadlessPrinting impressao;
    print::TRDprint job;
    std::size_t escp = 0, pdf = 0, paginas = 0, jobs = 0;
    for (auto _ : state) {
        const std::size_t antes = Reinicia(state, t, impressao);
        layouts::vastrel::TRodada r;
        r.clausulaIn = clausula;
        r.job = &job;
        layouts::vastrel::Imprime(r);
        const auto& docs = impressao.Sink().Documents();
        for (std::size_t d = antes; d < docs.size(); ++d) {
            escp += print::RenderEscP(docs[d]).size();
            pdf += print::RenderPdf(docs[d]).size();
            paginas += docs[d].pages.size();
            ++jobs;
        }
    }
    if (jobs != static_cast<std::size_t>(state.iterations())) state.SkipWithError("as notas não saíram num só trabalho");
    if (paginas != 200 * jobs) state.SkipWithError("uma nota não saiu em dois formulários");
    if (t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SITUACAO = 'I' AND NOTA_SAIDA BETWEEN 1001 AND 1100")
            .Integer() != 100)
        state.SkipWithError("nem toda nota foi gravada com o seu número");
    state.counters["kB_escp_por_nota"] = double(escp) / 1024.0 / double(100 * jobs);
    state.counters["kB_pdf_por_nota"] = double(pdf) / 1024.0 / double(100 * jobs);
    state.counters["paginas_por_nota"] = double(paginas) / double(100 * jobs);
}
BENCHMARK(BM_Imprime100NotasVastrel)->Unit(benchmark::kMillisecond);

// The page with its database work against the page alone, side by side in one run: one side
// the quarvio run of the 100 notes as above up to the memory sink (each note's queries, its
// number drawn under the lock, the job delivered, the note recorded), the other the same
// fields, as that run placed them, placed on a job and the job delivered, a job a note. The
// rendering, the same bytes on both sides, is in neither. The sides alternate, `kRodadas`
// pairs; CPU time of the thread, the median of each side with its range, and of the pairs'
// ratios.
double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct TMediana {
    double mediana, minimo, maximo;
};
TMediana Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return {n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2, v.front(), v.back()};
}

// The page's fields placed again as the run placed them: each op at its row and column, in its
// fonts and pitch.
void ColocaCampos(print::TRDprint& job, const print::PrintDocument& doc) {
    job.Abrir();
    bool primeira = true;
    for (const print::PrintPage& pagina : doc.pages) {
        if (!primeira) job.Novapagina();
        primeira = false;
        for (const print::PrintOp& op : pagina.ops) {
            if (op.kind != print::PrintOp::Kind::Text) continue;
            job.SetFonteTamanhoPadrao(op.pitch);
            if (op.withFonts) job.ImpF(op.row, op.col, op.text, op.fonts);
            else job.Imp(op.row, op.col, op.text);
        }
    }
    job.Fechar();
}

constexpr int kRodadas = 9;

void BM_PaginaQuarvioLadoALado(benchmark::State& state) {
    testing_db::TestDatabase t;
    std::string clausula;
    CemNotas(t, clausula);
    print::ScopedHeadlessPrinting impressao;
    print::TRDprint job;
    const layouts::TLayoutNota layout = layouts::quarvio::Layout(layouts::quarvio::Forma::Quarvio);
    auto rodada = [&] {
        layouts::TJanelaNotas janela;
        janela.notaAtual = 1;
        janela.empresaLista = 1;
        janela.sif = "1234";
        janela.job = &job;
        layouts::TResultadoRodada r;
        layouts::ImprimeNotas(janela, layout, r);
    };
    auto reinicia = [&] {
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G'");
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1000");
    };
    // The documents one run delivers, placed again by the other side.
    reinicia();
    const std::size_t antes = impressao.Sink().Documents().size();
    rodada();
    const std::vector<print::PrintDocument> documentos(impressao.Sink().Documents().begin() + long(antes),
                                                       impressao.Sink().Documents().end());
    if (documentos.size() != 100) {
        state.SkipWithError("nem toda nota foi impressa");
        return;
    }
    std::size_t campos = 0;
    for (const auto& d : documentos)
        for (const auto& p : d.pages) campos += p.ops.size();
    print::TRDprint soCampos;
    layouts::AplicaGeometria(soCampos, layout.geometria);
    std::vector<double> comBanco, soPagina, razoes;
    for (auto _ : state) {
        for (int r = 0; r < kRodadas; ++r) {
            state.PauseTiming();
            reinicia();
            state.ResumeTiming();
            double inicio = CpuMs();
            rodada();
            const double banco = CpuMs() - inicio;
            inicio = CpuMs();
            for (const auto& d : documentos) ColocaCampos(soCampos, d);
            const double pagina = CpuMs() - inicio;
            comBanco.push_back(banco / 100);
            soPagina.push_back(pagina / 100);
            razoes.push_back(banco / pagina);
        }
    }
    if (t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SITUACAO = 'I' AND NOTA_SAIDA BETWEEN 1001 AND 1100")
            .Integer() != 100)
        state.SkipWithError("nem toda nota foi gravada com o seu número");
    const TMediana b = Mediana(comBanco), p = Mediana(soPagina), q = Mediana(razoes);
    state.counters["ms_pagina_com_banco"] = b.mediana;
    state.counters["ms_pagina_so_campos"] = p.mediana;
    state.counters["razao"] = q.mediana;
    state.counters["campos_por_pagina"] = double(campos) / 100;
    std::printf("quarvio, CPU a page (median of %zu alternating pairs, range): with its database work %.4f ms "
                "(%.4f-%.4f); placing the same %.0f fields and delivering the page %.4f ms (%.4f-%.4f); "
                "ratio %.1f (%.1f-%.1f)\n",
                comBanco.size(), b.mediana, b.minimo, b.maximo, double(campos) / 100, p.mediana, p.minimo, p.maximo,
                q.mediana, q.minimo, q.maximo);
}
BENCHMARK(BM_PaginaQuarvioLadoALado)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same 100 notes on lotavia's form: the window's comma list, every note in one job,
// each number drawn under the sequence's lock and the notes recorded once the job printed;
// the job then rendered to ESC/P and to PDF.
void BM_Imprime100NotasLotavia(benchmark::State& state) {
    testing_db::TestDatabase t;
    std::string clausula;
    CemNotas(t, clausula);
    print::ScopedHeadlessPrinting impressao;
    print::TRDprint job;
    std::size_t escp = 0, pdf = 0, paginas = 0, jobs = 0;
    for (auto _ : state) {
        const std::size_t antes = Reinicia(state, t, impressao);
        layouts::lotavia::TRodada r;
        r.clausulaIn = clausula;
        r.job = &job;
        layouts::lotavia::Imprime(r, false);
        const auto& docs = impressao.Sink().Documents();
        for (std::size_t d = antes; d < docs.size(); ++d) {
            escp += print::RenderEscP(docs[d]).size();
            pdf += print::RenderPdf(docs[d]).size();
            paginas += docs[d].pages.size();
            ++jobs;
        }
    }
    if (jobs != static_cast<std::size_t>(state.iterations()) || paginas < 100 * jobs)
        state.SkipWithError("as notas não saíram num só trabalho");
    if (t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SITUACAO = 'I' AND NOTA_SAIDA BETWEEN 1001 AND 1100")
            .Integer() != 100)
        state.SkipWithError("nem toda nota foi gravada com o seu número");
    state.counters["kB_escp_por_nota"] = double(escp) / 1024.0 / double(100 * jobs);
    state.counters["kB_pdf_por_nota"] = double(pdf) / 1024.0 / double(100 * jobs);
}
BENCHMARK(BM_Imprime100NotasLotavia)->Unit(benchmark::kMillisecond);

// The same 100 notes on belmira's continuous form, each in its own job under its stored
// number on its billing type's port: 18 items and the remark overflow the form's 14 item
// rows, so every note carries over to a second form (the amount carried, the header again).
// One case per output so the two renderers are compared on the same run; the run itself is
// in both.
enum class Saida { EscP, Pdf };

void BM_Imprime100NotasBelmira(benchmark::State& state, Saida saida) {
    testing_db::TestDatabase t;
    std::string clausula;
    CemNotas(t, clausula);
    t.Insert("KORVA_VEN.TIPO_FATURAMENTO", {{"ID_TIPO_FATURAMENTO", 3}, {"DESCRICAO", "VENDA"}, {"PORTA_IMPRESSORA", "LPT2"}});
    // Belmira refuses a run whose company has no series.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET SERIE = '2'");
    print::ScopedHeadlessPrinting impressao;
    print::TRDprint job;
    std::size_t bytes = 0, paginas = 0, notas = 0;
    bool carrega = true;
    for (auto _ : state) {
        const std::size_t antes = Reinicia(state, t, impressao);
        layouts::TJanelaNotas janela;
        janela.notaAtual = 1;
        janela.empresaLista = 1;
        janela.sif = "1234";
        janela.razaoSocialEmpresa = "FRIGORIFICO UM S/A";
        janela.job = &job;
        layouts::belmira::Imprime(layouts::belmira::Forma::Belmira, janela);
        const auto& docs = impressao.Sink().Documents();
        for (std::size_t d = antes; d < docs.size(); ++d) {
            bytes += saida == Saida::EscP ? print::RenderEscP(docs[d]).size() : print::RenderPdf(docs[d]).size();
            paginas += docs[d].pages.size();
            carrega = carrega && docs[d].pages.size() >= 2;
            ++notas;
        }
    }
    if (notas != 100 * static_cast<std::size_t>(state.iterations())) state.SkipWithError("nem toda nota foi impressa");
    if (!carrega) state.SkipWithError("uma nota coube num só formulário");
    if (t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SITUACAO = 'I'").Integer() != 100)
        state.SkipWithError("nem toda nota foi gravada");
    const double porRodada = double(paginas) / double(state.iterations());
    state.counters["paginas_por_nota"] = double(paginas) / double(notas);
    state.counters["kB_por_pagina"] = double(bytes) / 1024.0 / double(paginas);
    // Seconds a note and a page of the measured time.
    state.counters["s_por_nota"] =
        benchmark::Counter(100, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["s_por_pagina"] =
        benchmark::Counter(porRodada, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(BM_Imprime100NotasBelmira, EscP, Saida::EscP)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Imprime100NotasBelmira, Pdf, Saida::Pdf)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
