// The three entry-tax rule lookups an item's material exit makes (ICMS, IPI, PIS/COFINS), over
// tables of 10,000 rules each: 20 categories, 4 state pairs, 50 fiscal classifications, some
// rules naming the nature, framework or entity and some expired, as a tax department keeps
// them over years.
#include <benchmark/benchmark.h>

#include "platform/core/DateTime.h"
#include "purchasing/xmlimport/U_RegraImpostoEntrada.h"
#include "testing/db/DatabaseFixture.h"

namespace {

void BM_RegrasDoMaterial(benchmark::State& state) {
    testing_db::TestDatabase t;
    const char* origens[] = {"SP", "PR", "GO", "MS"};
    // The index works like mixed digits: category changes on each row, classification every 20
    // rows, origin state every 1,000. Row i = 326 gets category 1 + 6 = 7, classification 1 + 16 =
    // 17 and origin SP, the combination looked up below; it comes back with SP at 4326 and 8326.
    for (int i = 0; i < 10000; ++i) {
        const int categoria = 1 + i % 20, classificacao = 1 + (i / 20) % 50;
        // Each seventh rule ended on 31/12/2023, before the entry date used below; the others have
        // a null end date. Of the three rows above, 4326 is a multiple of 7 and so expired.
        const db::Value dataFinal = i % 7 == 0 ? db::Value(core::EncodeDate(2023, 12, 31)) : db::Value();
        t.Insert("KORVA_FIS.PARAMETRO_IMP_ENT_ICMS",
                 {{"ID_PARAMETRO_IMP_ENT_ICMS", i + 1}, {"SEQUENCIAL_CATEGORIA_ENTRADA", categoria},
                  {"UF_ORIGEM", origens[(i / 1000) % 4]}, {"UF_DESTINO", "MS"},
                  {"NATUREZA_ESTABELECIMENTO", i % 3}, {"ENQUADRAMENTO_ESTABELECIMENTO", i % 2},
                  {"ID_CLASSIFICACAO_FISCAL", i % 5 == 0 ? 0 : classificacao}, {"DATA_FINAL", dataFinal},
                  {"CODIGO_NATUREZA_OPERACAO", 2102}, {"CODIGO_SITUACAO_TRIBUTARIA", "000"}, {"ALIQUOTA", 12}});
        // Same category, classification and end date as the ICMS rule of this index. A zero
        // classification falls on multiples of 5, thus on categories 1, 6, 11 and 16; entities run
        // from 100 to 108 on multiples of 4.
        t.Insert("KORVA_FIS.PARAMETRO_IMP_ENT_IPI",
                 {{"ID_PARAMETRO_IMP_ENT_IPI", i + 1}, {"SEQUENCIAL_CATEGORIA_ENTRADA", categoria},
                  {"ID_CLASSIFICACAO_FISCAL", i % 5 == 0 ? 0 : classificacao}, {"ID_ENTIDADE", i % 4 == 0 ? 100 + i % 9 : 0},
                  {"DATA_FINAL", dataFinal}, {"CODIGO_SITUACAO_TRIBUTARIA", "49"}});
        t.Insert("KORVA_FIS.PARAMETRO_IMP_ENT_PISCOFINS",
                 {{"ID_PARAMETRO_IMP_ENT_PISCOFINS", i + 1}, {"SEQUENCIAL_CATEGORIA_ENTRADA", categoria},
                  {"ID_CLASSIFICACAO_FISCAL", i % 5 == 0 ? 0 : classificacao}, {"ENQUADRAMENTO_ESTABELECIMENTO", i % 3},
                  {"ID_ENTIDADE", i % 4 == 0 ? 100 + i % 9 : 0}, {"DATA_FINAL", dataFinal},
                  {"CODIGO_SITUACAO_TRIBUTARIA", "50"}});
    }
    const core::TDateTime entrada = core::EncodeDate(2024, 3, 13);
    int encontradas = 0;
    for (auto _ : state) {
        // Reset in each pass, so the counter shows the hits of one pass, from 0 to 3 if each
        // lookup adds at most one, whatever the iteration count.
        encontradas = 0;
        encontradas += RegraEncontrada(RetornaRegraICMS(7, "SP", "MS", 2, 1, 17, entrada));
        encontradas += RegraEncontrada(RetornaRegraIPI(7, 17, 104, entrada));
        encontradas += RegraEncontrada(RetornaRegraPisCofins(7, 17, 1, 104, entrada));
    }
    state.counters["regras"] = encontradas;
}
BENCHMARK(BM_RegrasDoMaterial)->Unit(benchmark::kMillisecond);

}  // namespace

