// Re-reading the marchant's to-distribute list (it runs after every item action) for an
// order of 200 items over 150 products, 20 of them composed of three children each, with
// 40 clients' distributions of half the products already made.
#include <benchmark/benchmark.h>

#include <string>

#include "invoicing/distribution/U_DistribuicaoMarchant.h"
#include "invoicing/distribution/U_DistribuicaoMarchantPeso.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"
#include "testing/db/DatabaseFixture.h"

namespace {

// Seeds one order in a test database, opens a distribution window on it and times its product
// query being closed, bound and opened again. Relista holds the whole run and is instantiated once
// per window class, so both benchmarks read identical data. The order's key 1 ties the parts
// together: the seeded rows, the window's context and the query parameter must agree on it.
void Pedido(testing_db::TestDatabase& t) {
    for (int p = 1; p <= 150; ++p)
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", p},
                                       {"CODIGO_PRODUTO", std::to_string(1000 + p)},
                                       {"DESCRICAO", "PRODUTO " + std::to_string(p)},
                                       {"UNIDADE", "PC"},
                                       {"PESO_BRUTO", 10 + p % 7}});
    // Children are 1 + (p * 3 + f) % 130, so they stay within 1 to 130 and are never composed
    // themselves. Product 131 gets 4, 5 and 6, in quantities 1, 2 and 3.
    for (int p = 131; p <= 150; ++p)
        for (int f = 0; f < 3; ++f)
            t.Insert("KORVA_VEN.COMPOSICAO", {{"SEQUENCIAL_PRODUTO", p},
                                              {"SEQUENCIAL_PRODUTO_FILHO", 1 + (p * 3 + f) % 130},
                                              {"QUANTIDADE", 1 + f}});
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 1}, {"SEQUENCIAL_ROMANEIO", 1}, {"SITUACAO", "A"}});
    // Product numbers wrap after 150: items 1 and 151 both ask for product 2, so products 2 to 51
    // stand on two items each and the other hundred on one.
    for (int i = 1; i <= 200; ++i) {
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", i},
                                           {"SEQUENCIAL_PEDIDO", 1},
                                           {"SEQUENCIAL_PRODUTO", 1 + i % 150},
                                           {"QUANTIDADE", 100},
                                           {"QUANTIDADE_FATURAR", 100},
                                           {"VALOR_UNITARIO", 10 + i % 9}});
        t.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE", {{"ID_ITEM_PEDIDO_LOTE", i},
                                                {"SEQUENCIAL_ITEM_PEDIDO", i},
                                                {"SEQUENCIAL_PRODUTO", 1 + i % 150},
                                                {"PESO", 900 + i}});
    }
    // Runs on across the clients, so no item key repeats. Each client gets the same 19 products
    // (1, 5, 9 up to 73), 760 rows in all.
    int item = 0;
    for (int d = 1; d <= 40; ++d) {
        t.Insert("KORVA_VEN.DISTRIBUICAO_MARCHANT",
                 {{"ID_DISTRIBUICAO_MARCHANT", d}, {"CODIGO_CLIENTE", d}, {"SEQUENCIAL_PEDIDO", 1}});
        for (int p = 1; p <= 75; p += 4)
            t.Insert("KORVA_VEN.DISTRIBUICAO_MARCHANT_ITEM", {{"ID_DISTRIBUICAO_MARCHANT_ITEM", ++item},
                                                              {"ID_DISTRIBUICAO_MARCHANT", d},
                                                              {"SEQUENCIAL_PRODUTO", p},
                                                              {"QUANTIDADE", 1},
                                                              {"PESO_MARCHANT", 9.5}});
    }
}

// Janela must accept a TContextoDistribuicao and offer a Q_Produto that takes SEQUENCIAL_PEDIDO.
template <class Janela>
void Relista(benchmark::State& state) {
    testing_db::TestDatabase t;
    Pedido(t);
    auto* f = ui::CreateForm<Janela>(ui::Application, TContextoDistribuicao{1});
    int linhas = 0;
    // Only this loop is timed; seeding and the window's creation come before it.
    for (auto _ : state) {
        f->Q_Produto->Close();
        f->Q_Produto->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(1);
        f->Q_Produto->Open();
        linhas = f->Q_Produto->RecordCount();
    }
    state.counters["linhas"] = linhas;
    // Freed before t goes out of scope, so the window never outlives its database.
    ui::Free(f);
}

void BM_ListaPorPeca(benchmark::State& state) { Relista<TF_DistribuicaoMarchant>(state); }
void BM_ListaPorPeso(benchmark::State& state) { Relista<TF_DistribuicaoMarchantPeso>(state); }
BENCHMARK(BM_ListaPorPeca)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListaPorPeso)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
