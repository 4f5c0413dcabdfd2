// Laser bank slips to PDF: 1,000 titles through the boleto component, each its nosso-número
// digit, barcode, typed line and one-page PDF (the bars drawn), handed to a memory sink as
// the bank-slip window hands them to the print destination.
#include <benchmark/benchmark.h>

#include "platform/core/DateTime.h"
#include "platform/print/PrintPolicy.h"
#include "receivables/boleto/gbTitulo.h"

namespace {

void BM_BoletosLaser1000(benchmark::State& state) {
    print::ScopedHeadlessPrinting impressao;
    boleto::TgbTitulo t;
    t.Cedente.ContaBancaria.Banco.Codigo = "237";
    t.Cedente.ContaBancaria.CodigoAgencia = "1234";
    t.Cedente.ContaBancaria.NumeroConta = "67890";
    t.Cedente.Nome = "FRIGORIFICO DEMO S.A.";
    t.Carteira = "09";
    t.Sacado.Nome = "CEREALISTA BOM PRECO S.A.";
    t.Instrucoes = {"PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO", "C.N.P.J./CEDENTE - 11.222.333/0001-81"};
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (int i = 1; i <= 1000; ++i) {
            t.NossoNumero = std::to_string(i);
            t.NumeroDocumento = std::to_string(1000 + i) + "-1";
            t.ValorDocumento = core::Currency(std::int64_t{200 + i % 97});
            t.DataVencimento = core::EncodeDate(2025, 2, 1) + i % 60;
            t.Imprimir();
        }
        for (const std::string& p : impressao.Sink().Pdfs()) bytes += p.size();
    }
    state.counters["kB_por_boleto"] = static_cast<double>(bytes) / 1024.0 / (1000.0 * state.iterations());
}
BENCHMARK(BM_BoletosLaser1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
