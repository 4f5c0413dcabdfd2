// The demo's purchase invoice 30300 of company 2 (300 beef cuts from FRIGOSUL, a shared
// discount and expenses) on a demo (the large one made for 13/03/2024, or KORVA_BENCH_DB):
// - `RecalculaImpostoItens` as the invoice form runs it: every item's taxes worked out again and
//   each item written in its own commit, the header's values after them;
// - the closing evaluation and close of the invoice (`compras::FechaNota`: the database's
//   validation, the divergences, the situation written), reopened between runs;
// - a carrier's plan of 12 due dates turned into titles (`compras::GeraParcelasFrete`: each
//   title, its cost lines from the invoice's items, the due-date rows), undone between runs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/BancoDemoBench.h"
#include "platform/core/DateTime.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/StdCtrls.h"
#include "platform/db/Transaction.h"
#include "purchasing/invoice/FechamentoNota.h"
#include "purchasing/invoice/TitulosNota.h"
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

// Twelve monthly due dates of 8,33 % and the last of what the others left, as a carrier's
// plan is typed. The instalments are checked against shares worked out here, in cents, so
// a cent lost in the split or in a title's writing stops the run.
void BM_ParcelasFrete12Datas300(benchmark::State& state) {
    core::ScopedClock relogio(kHoje + 10.0 / 24);
    const std::int64_t chave = Nota300();
    if (chave == 0) {
        state.SkipWithError("a demonstração não tem a nota 30300 da empresa 2");
        return;
    }
    auto n = NovaQuery({"SELECT CODIGO_EMPRESA, CODIGO_FORNECEDOR, DATA_ENTRADA, VALOR_TOTAL FROM KORVA_MAT.NOTA_ENTRADA "
                        "WHERE SEQUENCIAL_NOTA_ENTRADA = :N"});
    n->ParamByName("N")->SetAsInteger(chave);
    n->Open();
    compras::TNotaTitulos nota;
    nota.nota = chave;
    nota.empresa = n->FieldByName("CODIGO_EMPRESA")->AsInteger();
    nota.credor = n->FieldByName("CODIGO_FORNECEDOR")->AsInteger();
    nota.empresaLocal = nota.empresa;
    nota.entrada = core::DateOf(n->FieldByName("DATA_ENTRADA")->AsDateTime());
    compras::TPlanoFrete plano;
    plano.automatico = true;
    for (int i = 1; i <= 12; ++i) plano.parcelas.push_back({i, i < 12 ? 8.33 : 8.37, 30 * i});
    const long long totalCentavos = std::llround(n->FieldByName("VALOR_TOTAL")->AsFloat() * 100);
    const long long aPagarCentavos =
        totalCentavos - std::llround(compras::ValorVinculadoNota(chave) * 100) - std::llround(compras::ValorRetidoNota(chave) * 100);
    if (aPagarCentavos <= 0) {
        state.SkipWithError("a nota 30300 não tem valor a pagar");
        return;
    }
    // 8,33 % of the rest, half up to the cent, for the first eleven; the last the remainder.
    std::vector<long long> esperado;
    long long soma = 0;
    for (int i = 1; i < 12; ++i) {
        esperado.push_back((aPagarCentavos * 833 + 5000) / 10000);
        soma += esperado.back();
    }
    esperado.push_back(aPagarCentavos - soma);
    std::size_t titulos = 0;
    for (auto _ : state) {
        db::Transaction desfaz(bench::BancoDemo("nota-300-itens", kHoje, 1));
        const std::vector<std::int64_t> chaves =
            compras::GeraParcelasFrete(nota, plano, static_cast<double>(aPagarCentavos) / 100);
        state.PauseTiming();
        titulos = chaves.size();
        bool certo = chaves.size() == esperado.size();
        for (std::size_t i = 0; certo && i < chaves.size(); ++i) {
            auto t = NovaQuery({"SELECT T.VALOR, (SELECT COUNT(*) FROM KORVA_MAT.VENCIMENTOS_NOTA V WHERE "
                                "V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) VENCIMENTOS "
                                "FROM KORVA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :T"});
            t->ParamByName("T")->SetAsInteger(chaves[i]);
            t->Open();
            certo = !t->IsEmpty() && std::llround(t->FieldByName("VALOR")->AsFloat() * 100) == esperado[i] &&
                    t->FieldByName("VENCIMENTOS")->AsInteger() == 1;
        }
        desfaz.Rollback();
        if (!certo) {
            state.SkipWithError("uma parcela não tem o valor ou o vencimento esperado");
            return;
        }
        state.ResumeTiming();
    }
    state.counters["itens"] = static_cast<double>(Itens(chave));
    state.counters["titulos"] = static_cast<double>(titulos);
}
BENCHMARK(BM_ParcelasFrete12Datas300)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
