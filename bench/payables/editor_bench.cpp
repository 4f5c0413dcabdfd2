// The payable-title editor shown on a title of the large demo, as the purchase-invoice
// entry's change of a due date does it: the list made, opened on the title's key, the change
// action's edit and the editor's show (KORVA_BENCH_DB=FILE takes a demo made beforehand).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BancoDemoBench.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/DateTime.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "shell/GlobalSessao.h"

namespace {

const core::TDateTime kHoje = 45364;  // 13/03/2024

db::Database& Banco() {
    static db::Database& banco = [] () -> db::Database& {
        db::Database& d = bench::BancoDemo("pagar", kHoje, 1);
        d.Session().SetUser("KORVA");
        return d;
    }();
    return banco;
}

void BM_EditorNoTitulo(benchmark::State& state) {
    Banco();
    core::ScopedClock relogio(kHoje + 10.0 / 24);
    auto q = NovaQuery({"SELECT MAX(SEQUENCIAL_TITULO_PAGAR) FROM KORVA_FIN.TITULO_PAGAR WHERE ORIGEM = 'M'"});
    q->Open();
    const std::int64_t chave = q->Fields(0)->AsInteger();
    for (auto _ : state) {
        TF_Titulo_Pagar lista(ui::Application, {});
        lista.AbreTitulos(chave, 0);
        if (lista.Q_TituloPagar->IsEmpty()) {
            state.SkipWithError("o título não está na lista");
            break;
        }
        TF_Titulo_Pagar_Detalhe& d = *lista.F_Titulo_Pagar_Detalhe;
        d.AtivaOuDesativa = true;
        lista.Q_TituloPagar->Edit();
        d.Show();
        benchmark::DoNotOptimize(lista.Q_TituloPagar->FieldByName("VALOR_LIQUIDO")->AsFloat());
        d.Hide();
        lista.Q_TituloPagar->Cancel();
    }
}
BENCHMARK(BM_EditorNoTitulo)->Unit(benchmark::kMillisecond);

}  // namespace
