// Time to the first grid rows of the invoicing workbench on the large demo database
// (20,000 load lists, or 100,000 with KORVA_BENCH_DEMO=huge): opening the window (its first
// refresh included), the load-list closing window on 30 orders of 300 items, a refresh of one
// day and of one week with every state box ticked, the whole history with the heap each listed
// row holds, the selection buttons over the whole history, and on the load-list tab the orders
// on offer and the load lists to choose from.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "database/demo/DemoDatabase.h"
#include "database/routines/Routines.h"
#include "invoicing/closing/ContextoFechamento.h"
#include "invoicing/closing/U_Faturamento_Detalhe_Romaneio.h"
#include "invoicing/workbench/U_Faturamento.h"
#include "invoicing/workbench/U_FaturamentoMontagemRomaneio.h"
#include "platform/core/DateTime.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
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
        // A folder of this run's own (runs side by side would remove each other's), taken
        // away whole at exit with the database's journal and the demo's sample files.
        static const std::filesystem::path pasta =
            std::filesystem::temp_directory_path() / ("korva-invoicing-bench-" + std::to_string(getpid()));
        static const std::string arquivo = (pasta / "demo.db").string();
        std::filesystem::remove_all(pasta);
        std::filesystem::create_directories(pasta);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(pasta, ec);
        });
        // KORVA_BENCH_DB=FILE takes a copy of a demo made beforehand (korva-demo-db --size
        // large|huge --today 13/03/2024), so that runs side by side need not make it each.
        // KORVA_BENCH_PG=NAME measures on a PostgreSQL database that holds such a demo
        // (korva-demo-db --out NAME ...), as it is: the runs that write must be given a fresh one.
        const char* servidor = std::getenv("KORVA_BENCH_PG");
        if (servidor && *servidor) {
        } else if (const char* pronto = std::getenv("KORVA_BENCH_DB"))
            std::filesystem::copy_file(pronto, arquivo, std::filesystem::copy_options::overwrite_existing);
        else demo::CreateDemoDatabase(arquivo, {tamanho, 1, kHoje});
        auto d = std::make_unique<db::Database>();
        d->SetName("Database1");
        d->SetDatabaseName("Data_Base");
        d->Params().Add("DATABASE NAME=" + (servidor && *servidor ? std::string(servidor) : arquivo));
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

// Refresh with all four states, for "Hoje" (0), "Esta Semana" (2) and "Este Mês" (4).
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
BENCHMARK(BM_Atualiza)->Arg(0)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// Heap in use, in bytes.
double HeapEmUso() {
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd);
}

// "Periodo Personalizado" over every date, all four states: the whole history.
TF_Faturamento* AbreHistorico() {
    auto* f = ui::CreateForm<TF_Faturamento>(ui::Application, F_Faturamento);
    f->Show();
    for (ui::CheckBox* c : {f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados}) c->SetChecked(true);
    f->ComboPeriodo->SetItemIndex(6);
    f->DataInicial->SetDate(core::EncodeDate(2000, 1, 1));
    f->DataFinal->SetDate(kHoje + 1);
    return f;
}

// The refresh of the whole history up to the grid's rows in display order; "bytes_por_linha"
// is the heap the open list holds per row (measured once, from a closed list).
void BM_HistoricoCompleto(benchmark::State& state) {
    Banco();
    Relogio relogio;
    auto* f = AbreHistorico();
    f->Q_Romaneio->Close();
    malloc_trim(0);
    const double antes = HeapEmUso();
    f->B_Localiza->Click();
    const int linhas = f->cxGrid1DBTableView1->RowCount();
    const double depois = HeapEmUso();
    for (auto _ : state) {
        f->B_Localiza->Click();
        benchmark::DoNotOptimize(f->cxGrid1DBTableView1->RowCount());
    }
    state.counters["linhas"] = linhas;
    state.counters["bytes_por_linha"] = linhas ? (depois - antes) / linhas : 0;
    state.counters["por_linha"] = benchmark::Counter(double(linhas) * double(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    ui::FreeAndNil(F_Faturamento);
}
BENCHMARK(BM_HistoricoCompleto)->Unit(benchmark::kMillisecond);

// The selection buttons over the whole history, "por_linha" the time per listed row:
// 0 "Selecionar Todos" (re-opens the list, then marks every row); 1 "Inverter Seleção" from
// the marks as read (a tick posts without the checks); 2 the invert back to the marks as
// read, whose posts are full ones (the post checks and their queries, row by row).
void BM_Selecao(benchmark::State& state) {
    Banco();
    Relogio relogio;
    auto* f = AbreHistorico();
    f->B_Localiza->Click();
    const int caso = int(state.range(0));
    ui::SpeedButton* botao = caso == 0 ? f->b_SelecionarTodos : f->b_InverterSelecao;
    for (auto _ : state) {
        if (caso > 0) {
            state.PauseTiming();
            f->B_Localiza->Click();
            // The grid's order, which the host's grid takes as it shows the refreshed rows.
            f->cxGrid1DBTableView1->RowCount();
            if (caso == 2) botao->Click();
            state.ResumeTiming();
        }
        botao->Click();
    }
    const int linhas = f->cxGrid1DBTableView1->RowCount();
    state.counters["linhas"] = linhas;
    state.counters["por_linha"] = benchmark::Counter(double(linhas) * double(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    ui::FreeAndNil(F_Faturamento);
}
BENCHMARK(BM_Selecao)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Showing the load-list closing window on a load list of 30 orders with 10 items each
// (made for the run from the demo's orders of the day), its page "Transporte" included.
void BM_FechamentoRomaneio(benchmark::State& state) {
    db::Database& d = Banco();
    Relogio relogio;
    static bool feito = false;
    if (!feito) {
        feito = true;
        const char* sql[] = {
            // A carrier, so the page "Transporte" shows (the company's own carrier makes the
            // MDF-e) with its predominant product's NCM and GTIN.
            "INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO, PLACA_VEICULO, "
            "UF_PLACA, CODIGO_MODALIDADE_FRETE, SEQUENCIAL_TRANSPORTADORA, SQ_PRODUTO_PREDOMINANTE) VALUES (999001, 1, "
            "TO_DATE('13/03/2024 08:00','DD/MM/YYYY HH24:MI'), 'A', 'ABC1D23', 'MS', 1, 1, 1)",
            "INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
            "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_ROMANEIO, SITUACAO, REENTREGA, EXPEDIDO, ID_ESPECIE_COBRANCA, "
            "DATA_EMISSAO) SELECT 9990000 + SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, 1, CODIGO_CLIENTE, 1, 999001, 'A', 0, "
            "1, 1, DATA_PEDIDO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO <= 30",
            "INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
            "QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_FATURAR, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, "
            "VALOR_UNITARIO, EXPEDIDO, MODO_EMBARQUE, TIPO_UNIDADE_MEDIDA) "
            "SELECT 99900000 + P.SEQUENCIAL_PEDIDO * 10 + N.N, P.SEQUENCIAL_PEDIDO, 1, 20, 20, 20, 10, 20, 21.5, 0, "
            "'B', 'P' FROM KORVA_VEN.PEDIDO P, (SELECT ROWNUM - 1 N FROM KORVA_VEN.PEDIDO WHERE ROWNUM <= 10) N "
            "WHERE P.SEQUENCIAL_ROMANEIO = 999001"};
        for (const char* s : sql) {
            db::Query q(&d);
            q.SQL().Add(s);
            q.ExecSQL();
        }
    }
    auto* f = AbreHistorico();
    f->B_Localiza->Click();
    if (!f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", db::Value(999001))) {
        state.SkipWithError("no load list");
        ui::FreeAndNil(F_Faturamento);
        return;
    }
    int itens = 0;
    bool transporte = false;
    for (auto _ : state) {
        auto* j = ui::CreateForm<TF_Faturamento_Detalhe_Romaneio>(ui::Application, F_Faturamento_Detalhe_Romaneio,
                                                                  ContextoFechamentoRomaneio(*f));
        j->MainTable = f->Q_Romaneio;
        f->Q_Romaneio->Edit();
        j->Show();
        itens = j->Q_Item_Pedido->RecordCount();
        transporte = j->tbsTransporte->TabVisible() && !j->LBL_GTIN->Caption().empty();
        f->Q_Romaneio->Cancel();
        delete j;
    }
    state.counters["itens"] = itens;
    state.counters["transporte"] = transporte;
    ui::FreeAndNil(F_Faturamento);
}
BENCHMARK(BM_FechamentoRomaneio)->Unit(benchmark::kMillisecond);

}  // namespace

// The load-list tab: the expedited orders on offer (every company's, newest first) and the
// choice of a pending or apt load list of the meat plant (its 12,000 load lists looked at).
void BM_OfertaPedidosExpedidos(benchmark::State& state) {
    Banco();
    Relogio relogio;
    auto* f = ui::CreateForm<TF_Faturamento>(ui::Application, F_Faturamento);
    f->Show();
    int linhas = 0;
    for (auto _ : state) {
        f->AbaMontagemRomaneio->AtualizaPedidosExpedidos();
        linhas = f->AbaMontagemRomaneio->viewPedidosExpedidos->RowCount();
    }
    state.counters["linhas"] = linhas;
    ui::FreeAndNil(F_Faturamento);
}
BENCHMARK(BM_OfertaPedidosExpedidos)->Unit(benchmark::kMillisecond);

void BM_EscolhaRomaneio(benchmark::State& state) {
    Banco();
    Relogio relogio;
    auto* f = ui::CreateForm<TF_Faturamento>(ui::Application, F_Faturamento);
    f->Show();
    int linhas = 0;
    for (auto _ : state) {
        f->AbaMontagemRomaneio->Q_RomaneiosNaoFaturados->Close();
        f->AbaMontagemRomaneio->Q_RomaneiosNaoFaturados->Open();
        linhas = int(f->AbaMontagemRomaneio->Q_RomaneiosNaoFaturados->RecordCount());
    }
    state.counters["linhas"] = linhas;
    ui::FreeAndNil(F_Faturamento);
}
BENCHMARK(BM_EscolhaRomaneio)->Unit(benchmark::kMillisecond);
