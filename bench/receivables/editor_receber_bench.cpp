// The receivable-title editor shown on a title of the large demo, as the outgoing-note
// editor's titles tab opens it: the holder made, opened on the title's key, the row put into
// edit and the editor's show with its pages, then the pages that read when they are chosen
// ("Serasa/PEFIN", "Comissão") (KORVA_BENCH_DB=FILE takes a demo made beforehand).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BancoDemoBench.h"
#include "platform/core/DateTime.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "receivables/titles/U_Titulo_Receber_Novo.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Abas.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Boleto.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Detalhe.h"
#include "shell/GlobalSessao.h"

namespace {

const core::TDateTime kHoje = 45364;  // 13/03/2024

db::Database& Banco() {
    static db::Database& banco = []() -> db::Database& {
        db::Database& d = bench::BancoDemo("receber", kHoje, 1);
        d.Session().SetUser("KORVA");
        return d;
    }();
    return banco;
}

void BM_EditorNoTituloReceber(benchmark::State& state) {
    Banco();
    core::ScopedClock relogio(kHoje + 10.0 / 24);
    auto q = NovaQuery({"SELECT MAX(SEQUENCIAL_TITULO_RECEBER) FROM KORVA_FIN.TITULO_RECEBER WHERE ORIGEM = 'F' "
                        "AND CODIGO_EMPRESA = 1"});
    q->Open();
    const std::int64_t chave = q->Fields(0)->AsInteger();
    for (auto _ : state) {
        TContextoTituloReceber c;
        c.editorNotaAberto = true;
        TF_Titulo_Receber_Novo lista(ui::Application, std::move(c));
        lista.Abre(1, chave);
        if (lista.Q_Titulo_Receber->IsEmpty()) {
            state.SkipWithError("o título não está na lista");
            break;
        }
        TF_Titulo_Receber_Novo_Detalhe& d = *lista.Detalhe();
        d.MainTable = lista.Q_Titulo_Receber;
        lista.Q_Titulo_Receber->Edit();
        d.Show();
        d.abaBoleto->ts_SerasaPefinShow(d.abaBoleto->ts_SerasaPefin);
        d.abas->ts_ComissaoShow(d.abas->ts_Comissao);
        benchmark::DoNotOptimize(lista.Q_Titulo_Receber->FieldByName("VALOR")->AsFloat());
        d.Hide();
        lista.Q_Titulo_Receber->Cancel();
    }
}
BENCHMARK(BM_EditorNoTituloReceber)->Unit(benchmark::kMillisecond);

}  // namespace
