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

#include "layouts/nota_saida/Quarvio.h"
#include "platform/db/Routines.h"
#include "platform/print/PrintPolicy.h"
#include "platform/print/PrintSession.h"
#include "shell/GlobalListas.h"
#include "shell/Variant.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/db/Linhas.h"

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

constexpr int kNotas = 2000, kItens = 18;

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

void Notas(testing_db::TestDatabase& t) {
    t.Database().Session().SetCompany(db::Value(1));
    testing_db::Empresa(t, 1, "FRIG", {{"RAZAO_SOCIAL", "FRIGORIFICO UM S/A"}, {"SIF", "1234"}});
    t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"IMPRIME_FRETE_NOTA", 1}, {"PERCENTUAL_BASE", 0}});
    t.Insert("KORVA_MAT.NOTA_SAIDA_SEQUENCIA", {{"CODIGO_EMPRESA", 1}, {"SEQUENCIA_NOTA", 10000}});
    t.Insert("KORVA.CONFIG_KORVA", {{"CONTROLA_FORMULARIO", 0}, {"TABELA_PAUTA", 9}});
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"SERIE_CATEGORIA", "1"}, {"ESPECIE_CATEGORIA", "NF"}});
    t.Insert("KORVA_FIS.CLASSIFICACAO_FISCAL", {{"ID_CLASSIFICACAO_FISCAL", 1}, {"CODIGO_NCM", "02013000"}, {"CODIGO_CLASSIFICACAO", "A"}});
    for (int p = 1; p <= kItens; ++p)
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", p}, {"CODIGO_PRODUTO", std::to_string(100 + p)},
                                       {"DESCRICAO", "CORTE BOVINO RESFRIADO " + std::to_string(p)}, {"UNIDADE", "KG"},
                                       {"ID_CLASSIFICACAO_FISCAL", 1}});
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 50}, {"NOME", "CARLOS MOTORISTA"}});
    t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 1}, {"CODIGO_EMPRESA", 1}, {"PLACA_VEICULO", "ABC1D23"}, {"CODIGO_MOTORISTA", 50}});
    testing_db::Cliente(t, 10, "SP", {{"TIPO_PESSOA", "J"}, {"RAZAO_SOCIAL", "ACOUGUE BOA CARNE LTDA"}, {"CGC", "11222333000181"}});
    for (int n = 1; n <= kNotas; ++n) {
        testing_db::Pedido(t, n, {{"CODIGO_CLIENTE", 10}, {"SEQUENCIAL_ROMANEIO", 1}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 3}});
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", n}, {"NOTA_SAIDA", n}, {"CODIGO_EMPRESA", 1},
                                          {"SEQUENCIAL_ROMANEIO", 1}, {"SEQUENCIAL_PEDIDO", n}, {"CODIGO_CLIENTE", 10},
                                          {"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"SITUACAO", "G"}, {"DATA_EMISSAO", "13/03/2024"},
                                          {"OBSERVACOES", "PEDIDO SUJEITO A CONFERENCIA NA ENTREGA"},
                                          {"TOTAL_PRODUTOS", 4179}, {"VALOR_TOTAL", 4179}});
        for (int i = 1; i <= kItens; ++i)
            t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", n * 100 + i}, {"SEQUENCIAL_NOTA_SAIDA", n},
                                                      {"SEQUENCIAL_PRODUTO", i}, {"QUANTIDADE", 2}, {"PESO", 10.5 * i + 0.125},
                                                      {"VALOR_UNITARIO", 19.9}, {"CODIGO_SITUACAO_TRIBUTARIA", "000"},
                                                      {"CODIGO_UNIDADE_MEDIDA", "KG"}, {"ALIQUOTA_ICMS_NFE", 12}});
        for (int parcela = 1; parcela <= 3; ++parcela) {
            const int titulo = n * 10 + parcela;
            t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", titulo}, {"NUMERO_TITULO", std::to_string(n) + "-" + std::to_string(parcela)},
                                                  {"VALOR", 1393}, {"DATA_VENCIMENTO", "12/04/2024"}});
            t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", titulo}, {"SEQUENCIAL_PEDIDO", n}, {"SEQUENCIAL_NOTA_SAIDA", n}});
        }
        InsereClausulaIn(0, Variant(std::int64_t(n)));
    }
}

double CpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

void BM_Rodada2000NotasQuarvioMemoria(benchmark::State& state) {
    testing_db::TestDatabase t;
    Notas(t);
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
