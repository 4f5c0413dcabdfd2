// 100 paper notes through their category's layout: for each note its data (note, items,
// retention receipt), the template read and bound, the report laid out to a PDF and handed
// to the printer (a memory sink here), the note marked printed. Notes of 12 items.
#include <benchmark/benchmark.h>

#include <string>

#include "edoc/reports/ImpressaoLayout.h"
#include "edoc/reports/NotaLayout.h"
#include "platform/print/PrintPolicy.h"
#include "testing/db/DatabaseFixture.h"

namespace {

// Counts the jobs and bytes it receives and keeps no document. The totals run over all the passes,
// as nothing resets them.
struct Impressora : print::PrintSink {
    std::size_t bytes = 0;
    int trabalhos = 0;
    // Only PDF jobs count. A note delivered this way would leave trabalhos short and fail the
    // check after the loop.
    void Deliver(const print::PrintDocument&, const Target&) override {}
    void DeliverPdf(const std::string& pdf, const std::string&, const Target&) override {
        bytes += pdf.size();
        ++trabalhos;
    }
};

// With margins of 5 the 180 page leaves 170 each way, and the rightmost fields end exactly there
// (135 + 35). The detail band has no height because the lines come from the sub-detail, which has
// its own pipeline. Twelve items take 60, and with the title's 24 and the summary's 8 the bands
// add up to 92, well within one page.
const char* kModelo = R"(KORVA-MODELO 1
relatorio nome="FACTURA PY" pipeline=RBpp_NotaFiscal
pagina largura=180 altura=180 margens=5,5,5,5
banda titulo altura=24
  rotulo x=0 y=0 largura=60 altura=6 texto=FACTURA tamanho=14 negrito=1
  campo x=120 y=0 largura=40 altura=6 campo=NUMERO_DOCUMENTO formato=000000 alinhamento=direita
  campo x=0 y=10 largura=120 altura=5 campo=NOME_DEST
  campo x=0 y=16 largura=120 altura=5 campo=RODAPE
banda detalhe altura=0
subdetalhe pipeline=RBpp_ItemNota
banda sub_detalhe altura=5
  campo x=0 y=0 largura=90 altura=5 pipeline=RBpp_ItemNota campo=DESCRICAO
  campo x=100 y=0 largura=30 altura=5 pipeline=RBpp_ItemNota campo=QUANTIDADE alinhamento=direita
  campo x=135 y=0 largura=35 altura=5 pipeline=RBpp_ItemNota campo=TOTAL_ITEM alinhamento=direita
banda sumario altura=8
  campo x=135 y=0 largura=35 altura=5 campo=VALOR_TOTAL_TEXTO alinhamento=direita negrito=1
)";

void BM_Imprime100NotasPorLayout(benchmark::State& state) {
    testing_db::TestDatabase t;
    t.Insert("KORVA_FIS.LAYOUT_NOTA_FISCAL", {{"ID_LAYOUT_NOTA_FISCAL", 1}, {"DESCRICAO", "FACTURA PY"}});
    // Stored under id 1, the layout the category below refers to.
    GravaLayout(1, kModelo);
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO",
             {{"SEQUENCIAL_CATEGORIA_PEDIDO", 10}, {"DESCRICAO", "VENDA"}, {"ID_LAYOUT_NOTA_FISCAL", 1}});
    // Each note reaches the template through a chain of rows: outgoing note n joins note n to
    // order n, whose category 10 names layout 1. Without one of these links the note has no path
    // to its layout. Item ids are n * 100 + i, so note 1 has 101 to 112 and note 2 has 201 to 212,
    // with no overlap.
    for (int n = 1; n <= 100; ++n) {
        t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", n},
                                           {"NUMERO_DOCUMENTO", 1000 + n},
                                           {"SITUACAO", "D"},
                                           {"NOME_DEST", "SUPERMERCADO " + std::to_string(n)},
                                           {"VALOR_TOTAL", 1234.56 + n}});
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", n}, {"NUMERO_PEDIDO", 5000 + n}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 10}});
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", n}, {"ID_NOTA_FISCAL", n}, {"SEQUENCIAL_PEDIDO", n}});
        for (int i = 1; i <= 12; ++i)
            t.Insert("KORVA_NFE.ITEM_NOTA", {{"ID_ITEM_NOTA", n * 100 + i},
                                             {"ID_NOTA_FISCAL", n},
                                             {"NUMERO_ITEM", i},
                                             {"DESCRICAO", "CORTE BOVINO " + std::to_string(i)},
                                             {"UNIDADE_MEDIDA", "KG"},
                                             {"QUANTIDADE", 10.5 * i + 0.125},
                                             {"VALOR_UNITARIO", 21.9},
                                             {"VALOR_TOTAL", 22.0 * i}});
    }
    Impressora impressora;
    for (auto _ : state) {
        // Printing changes the notes' situation, so each pass first puts them all back to 'D',
        // with the clock stopped to keep this update out of the figure.
        state.PauseTiming();
        t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D'");
        state.ResumeTiming();
        // One call per note, so the lookup of data and template is paid 100 times a pass.
        for (int n = 1; n <= 100; ++n) ImprimeNotaLayout(n, {}, &impressora);
    }
    // The sink's count covers all the passes: three of them must give 300 jobs. A note that
    // produced no PDF turns the run into an error.
    if (impressora.trabalhos != int(100 * state.iterations())) state.SkipWithError("nem toda nota foi impressa");
    // The average size of one note's PDF, over all the jobs of the run.
    state.counters["kB_por_nota"] = double(impressora.bytes) / 1024.0 / double(impressora.trabalhos);
}
BENCHMARK(BM_Imprime100NotasPorLayout)->Unit(benchmark::kMillisecond);

}  // namespace
