// Importing an export warehouse's reception return file: the lines of a 10,000-line file
// checked one by one by the load-list package, written to the work table, and the
// product-and-order totals checked, on a load list of 50 orders with 20 products each.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "database/routines/Routines.h"
#include "invoicing/warehouse/U_ExpedicaoArmazem.h"
#include "platform/db/Database.h"
#include "testing/db/DatabaseFixture.h"

namespace {

// kLinhas must be a multiple of kPedidos * kProdutos: 10,000 lines over 1,000 order and product
// pairs give exactly 10 lines per pair.
constexpr int kPedidos = 50, kProdutos = 20, kLinhas = 10000;

struct Base {
    testing_db::TestDatabase t;
    TLayoutRetorno layout;
    std::string arquivo;
    Base() {
        t.Insert("KORVA_VEN.ARMAZEM_EXPORTACAO", {{"ID_ARMAZEM_EXPORTACAO", 1}, {"ID_LAYOUT_INTEGRACAO_RET_FAT", 1}});
        t.Insert("KORVA_VEN.LAYOUT_IMP_REGISTRO", {{"ID_LAYOUT_IMP_REGISTRO", 1}, {"ID_LAYOUT_IMP", 1}});
        const struct {
            const char* nome;
            int posicao, tamanho;
        } campos[] = {{"SEQUENCIAL_PEDIDO", 1, 8}, {"CODIGO_PRODUTO", 9, 6}, {"QUANTIDADE", 15, 4}, {"PESO", 19, 9},
                      {"CODIGO_BARRA", 28, 20},    {"UNIDADE", 48, 3}};
        int id = 0;
        for (auto& c : campos)
            t.Insert("KORVA_VEN.LAYOUT_IMP_CAMPO", {{"ID_LAYOUT_IMP_CAMPO", ++id},
                                                    {"ID_LAYOUT_IMP_REGISTRO", 1},
                                                    {"NOME", c.nome},
                                                    {"POSICAO_INICIAL", c.posicao},
                                                    {"TAMANHO", c.tamanho}});
        t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 1}, {"ID_ARMAZEM_EXPORTACAO", 1}});
        for (int p = 1; p <= kProdutos; ++p)
            t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", p}, {"CODIGO_PRODUTO", std::to_string(100 + p)}});
        int item = 0;
        for (int o = 1; o <= kPedidos; ++o) {
            t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", o}, {"SEQUENCIAL_ROMANEIO", 1}});
            for (int p = 1; p <= kProdutos; ++p)
                t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", ++item},
                                                   {"SEQUENCIAL_PEDIDO", o},
                                                   {"SEQUENCIAL_PRODUTO", p},
                                                   {"QUANTIDADE_EXPEDIDO", kLinhas / (kPedidos * kProdutos)}});
        }
        // Comes after the inserts, since the layout is reached from load list 1 through its
        // warehouse to the field rows.
        layout = TLayoutRetorno::DoRomaneio(1);
        char linha[80];
        for (int i = 0; i < kLinhas; ++i) {
            // The order changes on every line and the product every 50 lines. Line i=1234 gets
            // order 35, product 105, weight 27.000 and bar code 790234, which no other line
            // repeats. A line takes 50 characters plus the line end, within the 80 of the buffer.
            std::snprintf(linha, sizeof linha, "%08d%06d%04d%9.3f%020d%-3s\r\n", 1 + i % kPedidos,
                          101 + (i / kPedidos) % kProdutos, 1, 20 + (i % 97) / 10.0, 789000 + i, "CX");
            arquivo += linha;
        }
    }
};

void BM_ImportaRetornoArmazem(benchmark::State& state) {
    // Built once, so neither the rows nor the file text count in the timing.
    static Base base;
    db::Database& banco = base.t.Database();
    for (auto _ : state) {
        banco.StartTransaction();
        ProcessaArquivoRetorno(1, base.arquivo, base.layout);
        // Undoes the import, so each of the three iterations starts from the same tables; the
        // rollback itself is timed.
        banco.Rollback();
    }
    state.SetItemsProcessed(state.iterations() * kLinhas);
}
BENCHMARK(BM_ImportaRetornoArmazem)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
