// Time to the first rows of the order list on the large demo database (~4,000 orders a
// month in the frigorífico): "Este Mês" with every situation, the key-2 refill and the
// items of the listed orders included, and "Hoje" for comparison.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "database/demo/DemoDatabase.h"
#include "database/routines/Routines.h"
#include "orders/U_DigitacaoPedido.h"
#include "platform/core/DateTime.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"

namespace {

const core::TDateTime kHoje = 45364;  // 13/03/2024

db::Database& Banco() {
    static std::unique_ptr<db::Database> banco = [] {
        database::RegisterRoutines();
        static const std::filesystem::path pasta =
            std::filesystem::temp_directory_path() / ("korva-pedidos-bench-" + std::to_string(getpid()));
        static const std::string arquivo = (pasta / "demo.db").string();
        std::filesystem::remove_all(pasta);
        std::filesystem::create_directories(pasta);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(pasta, ec);
        });
        if (const char* pronto = std::getenv("KORVA_BENCH_DB"))
            std::filesystem::copy_file(pronto, arquivo, std::filesystem::copy_options::overwrite_existing);
        else demo::CreateDemoDatabase(arquivo, {demo::Size::Large, 1, kHoje});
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

// Periods: 0 "Hoje", 4 "Este Mês"; every situation box ticked (no situation filter).
void BM_Pesquisa(benchmark::State& state) {
    Banco();
    core::ScopedClock relogio(kHoje + 10.0 / 24);
    auto* f = ui::CreateForm<TF_DigitacaoPedido>(ui::Application, F_DigitacaoPedido);
    f->Show();
    f->ComboPeriodo->SetItemIndex(int(state.range(0)));
    int linhas = 0;
    for (auto _ : state) {
        f->B_Localiza->Click();
        linhas = f->view_Pedido->RowCount();
    }
    state.counters["linhas"] = linhas;
    ui::FreeAndNil(F_DigitacaoPedido);
}
BENCHMARK(BM_Pesquisa)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
