// Sixty instalments of a title of the large demo generated and written with their allocation
// copies (the late title allocated in three lines), inside a transaction that is rolled back
// after each pass so every pass starts from the same database (KORVA_BENCH_DB=FILE takes a
// demo made beforehand).
#include <benchmark/benchmark.h>

#include "bench/BancoDemoBench.h"
#include "payables/instalments/GerarParcelas.h"
#include "platform/core/DateTime.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "shell/GlobalSessao.h"

namespace {

const core::TDateTime kHoje = 45364;  // 13/03/2024

db::Database& Banco() {
    static db::Database& banco = []() -> db::Database& {
        db::Database& d = bench::BancoDemo("pagar", kHoje, 1);
        d.Session().SetUser("KORVA");
        return d;
    }();
    return banco;
}

void BM_SessentaParcelas(benchmark::State& state) {
    db::Database& banco = Banco();
    core::ScopedClock relogio(kHoje + 10.0 / 24);
    auto q = NovaQuery({"SELECT SEQUENCIAL_TITULO_PAGAR FROM KORVA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'AL-0001'"});
    q->Open();
    const std::int64_t chave = q->Fields(0)->AsInteger();
    parcelas::TPedidoParcelas pedido;
    pedido.quantidade = 60;
    pedido.prazo = parcelas::TPrazo::DiaFixo;
    pedido.inicio = kHoje;
    for (auto _ : state) {
        db::Transaction t(banco);
        const parcelas::TResultadoParcelas r = parcelas::GeraParcelas(chave, pedido);
        if (r.geradas != 60) {
            state.SkipWithError("a série não foi escrita inteira");
            break;
        }
        benchmark::DoNotOptimize(r.ultimaChave);
        t.Rollback();
    }
}
BENCHMARK(BM_SessentaParcelas)->Unit(benchmark::kMillisecond);

}  // namespace
