// Time to the first rows of the order list on the large demo database (~4,000 orders a
// month in the frigorífico): "Este Mês" with every situation, the key-2 refill and the
// items of the listed orders included, and "Hoje" for comparison. Load assignment: the
// orders on offer for the month, and ">>" of 300 of them into a new load list.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/BancoDemoBench.h"
#include "database/demo/DemoDatabase.h"
#include "database/routines/Routines.h"
#include "orders/lista/U_DigitacaoPedido.h"
#include "orders/carga/U_Adiciona_Pedido_Romaneio.h"
#include "shell/GlobalSessao.h"
#include "platform/core/DateTime.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"

namespace {

const core::TDateTime kHoje = 45364;  // 13/03/2024

db::Database& Banco() { return bench::BancoDemo("pedidos", kHoje, 1); }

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

// The month's orders on offer to a load list, by any region.
TF_AdicionaPedidoRomaneio* AbreCarga() {
    TContextoAtribuicaoCarga c;
    c.empresa = demo::kEmpresaFrigorifico;
    c.data = kHoje - 12;  // 01/03/2024
    c.dataFinal = kHoje;
    auto* f = new TF_AdicionaPedidoRomaneio(ui::Application, c);
    f->vFiltro_digitacao_pedido = "R";
    f->Show();
    return f;
}

// Orders of the month back on offer: the newest n approved and closed ones leave their load lists.
void Libera(int n) {
    NovaQuery({"UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL, ORDEM_CARREGAMENTO = 0 "
               "WHERE SEQUENCIAL_PEDIDO IN (SELECT SEQUENCIAL_PEDIDO FROM (SELECT SEQUENCIAL_PEDIDO FROM KORVA_VEN.PEDIDO "
               "WHERE CODIGO_EMPRESA = " + std::to_string(demo::kEmpresaFrigorifico) + " AND SITUACAO = 'A' "
               "AND FECHADO = 1 AND DATA_EMISSAO >= TO_DATE('01/03/2024', 'DD/MM/YYYY') "
               "ORDER BY SEQUENCIAL_PEDIDO DESC) WHERE ROWNUM <= " + std::to_string(n) + ")"})
        ->ExecSQL();
}

void BM_PedidosDisponiveis(benchmark::State& state) {
    Banco();
    core::ScopedClock relogio(kHoje + 10.0 / 24);
    Libera(300);
    std::unique_ptr<TF_AdicionaPedidoRomaneio> f(AbreCarga());
    int linhas = 0;
    for (auto _ : state) {
        f->RecarregaPedidos();
        linhas = f->DBGrid1->RowCount();
    }
    state.counters["linhas"] = linhas;
}
BENCHMARK(BM_PedidosDisponiveis)->Unit(benchmark::kMillisecond);

void BM_AdicionaTodos(benchmark::State& state) {
    Banco();
    core::ScopedClock relogio(kHoje + 10.0 / 24);
    int linhas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Libera(300);
        std::unique_ptr<TF_AdicionaPedidoRomaneio> f(AbreCarga());
        state.ResumeTiming();
        f->AdicionaTodos();
        linhas = f->DBGrid2->RowCount();
        state.PauseTiming();
        f->sequencial_romaneio.clear();  // leaves without the closing question
        f.reset();
        state.ResumeTiming();
    }
    state.counters["no_romaneio"] = linhas;
}
BENCHMARK(BM_AdicionaTodos)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
