// Time to the first grid rows of the invoicing workbench on the large demo database
// (20,000 load lists, or 100,000 with KORVA_BENCH_DEMO=huge): opening the window (its first refresh included) and a refresh
// of one day and of one week with every state box ticked.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "database/demo/DemoDatabase.h"
#include "database/routines/Routines.h"
#include "invoicing/U_Faturamento.h"
#include "platform/core/DateTime.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"

namespace {

const core::TDateTime kHoje = 45364;  // 13/03/2024

// The demo database is made once per run, in a temporary file, for a fixed day.
db::Database& Banco() {
    static std::unique_ptr<db::Database> banco = [] {
        database::RegisterRoutines();
        // KORVA_BENCH_DEMO=huge measures on 100,000 load lists instead.
        demo::Size tamanho = demo::Size::Large;
        if (const char* t = std::getenv("KORVA_BENCH_DEMO")) demo::ParseSize(t, tamanho);
        // A file of this run's own: runs side by side would remove each other's.
        static const std::string arquivo =
            (std::filesystem::temp_directory_path() / ("korva-invoicing-bench-" + std::to_string(getpid()) + ".db"))
                .string();
        std::filesystem::remove(arquivo);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove(arquivo, ec);
        });
        demo::CreateDemoDatabase(arquivo, {tamanho, 1, kHoje});
        auto d = std::make_unique<db::Database>();
        d->SetName("Database1");
        d->SetDatabaseName("Data_Base");
        d->Params().Add("DATABASE NAME=" + arquivo);
        d->Open();
        d->Session().SetCompany(db::Value(demo::kEmpresaFrigorifico));
        return d;
    }();
    return *banco;
}

struct Relogio {
    core::ScopedClock clock{kHoje + 10.0 / 24};
};

void BM_AbreBancada(benchmark::State& state) {
    Banco();
    Relogio relogio;
    int linhas = 0;
    for (auto _ : state) {
        auto* f = ui::CreateForm<TF_Faturamento>(ui::Application, F_Faturamento);
        f->Show();
        linhas = f->cxGrid1DBTableView1->RowCount();
        ui::FreeAndNil(F_Faturamento);
    }
    state.counters["linhas"] = linhas;
}
BENCHMARK(BM_AbreBancada)->Unit(benchmark::kMillisecond);

// Refresh with all four states, for "Hoje" (0) and "Esta Semana" (2).
void BM_Atualiza(benchmark::State& state) {
    Banco();
    Relogio relogio;
    auto* f = ui::CreateForm<TF_Faturamento>(ui::Application, F_Faturamento);
    f->Show();
    for (ui::CheckBox* c : {f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados}) c->SetChecked(true);
    f->ComboPeriodo->SetItemIndex(int(state.range(0)));
    int linhas = 0;
    for (auto _ : state) {
        f->B_Localiza->Click();
        linhas = f->cxGrid1DBTableView1->RowCount();
    }
    state.counters["linhas"] = linhas;
    ui::FreeAndNil(F_Faturamento);
}
BENCHMARK(BM_Atualiza)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
