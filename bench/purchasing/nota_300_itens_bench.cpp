// The demo's purchase invoice 30300 of company 2 (300 beef cuts from FRIGOSUL, a shared
// discount and expenses) on a demo (the large one made for 13/03/2024, or KORVA_BENCH_DB):
// - `RecalculaImpostoItens` as the invoice form runs it: every item's taxes worked out again and
//   each item written in its own commit, the header's values after them;
// - the closing evaluation and close of the invoice (`compras::FechaNota`: the database's
//   validation, the divergences, the situation written), reopened between runs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "bench/BancoDemoBench.h"
#include "platform/core/DateTime.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/StdCtrls.h"
#include "purchasing/invoice/FechamentoNota.h"
#include "purchasing/invoice/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchasing/list/U_Nota_Entrada_Novo.h"
#include "shell/GlobalSessao.h"

namespace {

const core::TDateTime kHoje = 45364;  // 13/03/2024

// The invoice's key, 0 when the demo has none.
std::int64_t Nota300() {
    db::Database& d = bench::BancoDemo("nota-300-itens", kHoje, 1);
    d.Session().SetUser("KORVA");
    d.Session().SetCompany(db::Value(2));
    auto q = NovaQuery({"SELECT MIN(SEQUENCIAL_NOTA_ENTRADA) FROM KORVA_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = 2 "
                        "AND NOTA_ENTRADA = 30300"});
    q->Open();
    return q->Fields(0)->IsNull() ? 0 : q->Fields(0)->AsInteger();
}

std::int64_t Itens(std::int64_t nota) {
    auto q = NovaQuery({"SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N"});
    q->ParamByName("N")->SetAsInteger(nota);
    q->Open();
    return q->Fields(0)->AsInteger();
}

void BM_RecalculaImpostoItens300(benchmark::State& state) {
    core::ScopedClock relogio(kHoje + 10.0 / 24);
    const std::int64_t chave = Nota300();
    if (chave == 0) {
        state.SkipWithError("a demonstração não tem a nota 30300 da empresa 2");
        return;
    }
    auto* lista = ui::CreateForm<TF_Nota_Entrada_Novo>(ui::Application, F_Nota_Entrada_Novo);
    lista->FormShow(lista);
    for (int i = 0; i < lista->ComponentCount(); ++i)
        if (auto* c = dynamic_cast<ui::CheckBox*>(lista->Components(i)); c && c->Name().rfind("Ckb", 0) == 0)
            c->SetChecked(true);
    // Entered 75 days back: the list's period reaches it.
    lista->DataInicialEd->SetDate(kHoje - 120);
    lista->btnLocalizaClick(lista->btnLocaliza);
    db::Query* notas = lista->Q_Nota_Entrada;
    if (!notas->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(chave))) {
        state.SkipWithError("a lista não mostra a nota 30300");
        ui::FreeAndNil(F_Nota_Entrada_Novo);
        return;
    }
    notas->Edit();
    TF_Nota_Entrada_Detalhe_Novo* nota = lista->Detalhe();
    nota->HabilitaFornecedorOuCliente(0);
    nota->FormShow(nota);
    // As after the clerk typed another discount: the spread is worked out again.
    const double desconto = notas->FieldByName("DESCONTOS")->AsFloat();
    for (auto _ : state) {
        nota->old_descontos = desconto + 1;
        nota->RecalculaImpostoItens();
    }
    state.counters["itens"] = static_cast<double>(Itens(chave));
    // The discount spread over the items adds up to the header's, to the cent.
    auto soma = NovaQuery({"SELECT ROUND(SUM(DESCONTO_NOTA), 2) FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N"});
    soma->ParamByName("N")->SetAsInteger(chave);
    soma->Open();
    if (std::llround(soma->Fields(0)->AsFloat() * 100) != std::llround(desconto * 100))
        state.SkipWithError("os descontos dos itens não somam o desconto da nota");
    notas->Cancel();
    ui::FreeAndNil(F_Nota_Entrada_Novo);
}
BENCHMARK(BM_RecalculaImpostoItens300)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FechaNota300(benchmark::State& state) {
    core::ScopedClock relogio(kHoje + 10.0 / 24);
    const std::int64_t chave = Nota300();
    if (chave == 0) {
        state.SkipWithError("a demonstração não tem a nota 30300 da empresa 2");
        return;
    }
    std::string situacao;
    for (auto _ : state) {
        situacao = compras::FechaNota(chave).situacao;
        state.PauseTiming();
        compras::ReabreNota(chave);
        state.ResumeTiming();
    }
    state.SetLabel("situação " + situacao);
    state.counters["itens"] = static_cast<double>(Itens(chave));
}
BENCHMARK(BM_FechaNota300)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
