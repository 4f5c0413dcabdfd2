// Time to the first rows of the purchase-invoice list on the large demo database (50,000
// invoices over 400 days, a third of them the frigorífico's): the window made and shown (its
// parameters, the situations' captions, the connection's mark and the 60 days' list), and a
// search by the supplier's name over the same period; and an existing invoice shown in the
// invoice form.
#include <benchmark/benchmark.h>

#include "bench/BancoDemoBench.h"
#include "platform/core/DateTime.h"
#include "platform/ui/Application.h"
#include "purchasing/invoice/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchasing/list/U_Nota_Entrada_Novo.h"

namespace {

const core::TDateTime kHoje = 45364;  // 13/03/2024

db::Database& Banco() { return bench::BancoDemo("nota-entrada", kHoje, 7); }

// The list made and shown as the host's entry point shows it, to its first rows.
void BM_MostraLista(benchmark::State& state) {
    Banco();
    core::ScopedClock relogio(kHoje + 10.0 / 24);
    int linhas = 0;
    for (auto _ : state) {
        auto* f = ui::CreateForm<TF_Nota_Entrada_Novo>(ui::Application, F_Nota_Entrada_Novo);
        f->Show();
        linhas = f->Q_Nota_Entrada->RecordCount();
        ui::FreeAndNil(F_Nota_Entrada_Novo);
    }
    state.counters["linhas"] = linhas;
}
BENCHMARK(BM_MostraLista)->Unit(benchmark::kMillisecond);

// "Nome Emitente" "Contendo" a supplier's name, the period and situations as shown.
void BM_PesquisaNome(benchmark::State& state) {
    Banco();
    core::ScopedClock relogio(kHoje + 10.0 / 24);
    auto* f = ui::CreateForm<TF_Nota_Entrada_Novo>(ui::Application, F_Nota_Entrada_Novo);
    f->Show();
    f->ComboCampo->SetItemIndex(4);
    f->ComboOperador->SetItemIndex(0);
    f->Word_Search->SetText("FRIGOSUL");
    int linhas = 0;
    for (auto _ : state) {
        f->btnLocaliza->Click();
        linhas = f->Q_Nota_Entrada->RecordCount();
    }
    state.counters["linhas"] = linhas;
    ui::FreeAndNil(F_Nota_Entrada_Novo);
}
BENCHMARK(BM_PesquisaNome)->Unit(benchmark::kMillisecond);

// An existing invoice opened by "&Altera" as the list opens it: its row in edit, the party by
// its category, the form's show (parameters, category exit, screen state) and the cancel.
void BM_MostraNota(benchmark::State& state) {
    Banco();
    core::ScopedClock relogio(kHoje + 10.0 / 24);
    auto* f = ui::CreateForm<TF_Nota_Entrada_Novo>(ui::Application, F_Nota_Entrada_Novo);
    f->Show();
    db::Query* q = f->Q_Nota_Entrada;
    TF_Nota_Entrada_Detalhe_Novo* d = f->Detalhe();
    for (auto _ : state) {
        q->Edit();
        d->HabilitaFornecedorOuCliente(static_cast<int>(q->FieldByName("DEVOLUCAO")->AsInteger()));
        d->FormShow(d);
        q->Cancel();
    }
    state.counters["linhas"] = q->RecordCount();
    ui::FreeAndNil(F_Nota_Entrada_Novo);
}
BENCHMARK(BM_MostraNota)->Unit(benchmark::kMillisecond);

}  // namespace
