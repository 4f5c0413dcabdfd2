// The shipped-label transfer of 2,000 boxes between two orders of the large demo: one order's
// item takes the boxes, another order of the same product receives them through ">>" in
// return mode (every box its move, the consistency check and its control row). Each pass runs
// inside a transaction rolled back afterwards, so every pass starts from the same database
// (KORVA_BENCH_DB=FILE takes a demo made beforehand).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BancoDemoBench.h"
#include "platform/core/DateTime.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "returns/labels/U_ExportacaoProdutosExpedidos.h"
#include "shell/GlobalSessao.h"

namespace {

const core::TDateTime kHoje = 45364;  // 13/03/2024

db::Database& Banco() {
    static db::Database& banco = []() -> db::Database& {
        db::Database& d = bench::BancoDemo("etiquetas", kHoje, 1);
        d.Session().SetUser("KORVA");
        return d;
    }();
    return banco;
}

void Exec(const std::string& sql) {
    auto q = NovaQuery({sql});
    q->ExecSQL();
}

void BM_TransfereDuasMilCaixas(benchmark::State& state) {
    db::Database& banco = Banco();
    for (auto _ : state) {
        state.PauseTiming();
        db::Transaction t(banco);
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SITUACAO) "
             "VALUES (9990001, '9990001', 1, 'A')");
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SITUACAO) "
             "VALUES (9990002, '9990002', 1, 'A')");
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) "
             "VALUES (99900011, 9990001, 1)");
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) "
             "VALUES (99900021, 9990002, 1)");
        // 2,000 boxes: the demo's first 2,000 orders give the row numbers.
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, "
             "NUMERO_CAIXA, PESO, QUANTIDADE) SELECT 90000000 + X.SEQUENCIAL_PEDIDO, 99900011, 1, "
             "'BENCH' || TO_CHAR(X.SEQUENCIAL_PEDIDO), 10.5, 1 FROM KORVA_VEN.PEDIDO X WHERE X.SEQUENCIAL_PEDIDO <= 2000");
        TF_ExportacaoProdutosExpedidos w(ui::Application);
        w.executandoDevolucao = true;
        w.nedtPedOrigem->SetValue(9990001);
        w.nedtPedDestino->SetValue(9990002);
        w.Show();
        w.Edt_ItemOrigemExit(w.Edt_ItemOrigem);
        w.Edt_ItemDestinoExit(w.Edt_ItemDestino);
        if (w.Q_Origem->RecordCount() != 2000) {
            state.SkipWithError("as 2.000 caixas não estão no pedido de origem");
            break;
        }
        state.ResumeTiming();
        w.TransferirEtiquetas(w.grdOrigem, w.grdDestino, 9990001, 9990002, 0, "LOCAL", "LOCAL", true);
        state.PauseTiming();
        if (w.Q_Destino->RecordCount() != 2000) state.SkipWithError("as caixas não chegaram ao destino");
        w.Hide();
        t.Rollback();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TransfereDuasMilCaixas)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
