// Time to make one note's expedition file: 1,000 boxes by 20 masked columns (numbers,
// dates, times, padded texts), kind P, every mask through the database as the run does.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "edoc/integrations/Integracoes.h"
#include "testing/db/DatabaseFixture.h"

namespace {

void BM_ArquivoExpedicao1000x20(benchmark::State& state) {
    testing_db::TestDatabase t;
    // The rows form a chain: the note's SEQUENCIAL_NOTA 7 matches the item's
    // SEQUENCIAL_NOTA_SAIDA, and every box below points to that item through ID_ITEM_SAIDA_PRODUTO
    // 1.
    t.Insert("KORVA_NFE.NOTA_FISCAL",
             {{"ID_NOTA_FISCAL", 1}, {"NUMERO_DOCUMENTO", 123}, {"SEQUENCIAL_NOTA", 7}, {"TIPO_DOCUMENTO", 1}});
    t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", 1}, {"SEQUENCIAL_NOTA_SAIDA", 7}});
    // The values vary by remainder so the columns are not constant. Box 1000 gets product 46, lot
    // L25, quantity 2 and weight 18 + 30 / 8 = 21.75. Weights stay between 18 and 30 in steps of
    // 0.125, which a double holds exactly. The integer division puts 40 boxes in a lot, except L0
    // with 39 and L25 with one.
    for (int n = 1; n <= 1000; ++n)
        t.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE", {{"ID_ITEM_PEDIDO_LOTE", n},
                                                {"SEQUENCIAL_ITEM_PEDIDO", 1},
                                                {"ID_ITEM_SAIDA_PRODUTO", 1},
                                                {"SEQUENCIAL_PRODUTO", 40 + n % 7},
                                                {"ID_LOTE", "L" + std::to_string(n / 40)},
                                                {"NUMERO_CAIXA", std::to_string(90000 + n)},
                                                {"PESO", 18.0 + (n % 97) / 8.0},
                                                {"PESO_EMBALAGEM", 0.45},
                                                {"QUANTIDADE", 1 + n % 3},
                                                {"DATA_PRODUCAO", "05/03/2026"},
                                                {"DATA_MOVIMENTACAO", "06/03/2026 14:07:09"}});
    t.Insert("KORVA_VEN.LAYOUT_ARQUIVO_EXP_REC", {{"ID_LAYOUT_ARQUIVO_EXP_REC", 1}, {"FORMATO", "P"}});
    // A vector of pairs and not a map, because names repeat with different masks (LOTE at ten and
    // at six characters, PESO_LIQUIDO with three decimals and with one) and because the position
    // in the list becomes the column's order.
    const std::vector<std::pair<std::string, std::string>> colunas = {
        {"NUMERO_NOTA", "000000000"}, {"CODIGO_PRODUTO", "000000"},  {"LOTE", "XXXXXXXXXX"},
        {"CAIXA", "XXXXXXXX"},        {"QUANTIDADE", "0000"},        {"PESO_LIQUIDO", "00000,000"},
        {"PESO_EMBALAGEM", "990,99"}, {"DATA_PRODUCAO", "dd/mm/yyyy"}, {"HORA_MOVIMENTACAO", "HH24:MI:SS"},
        {"TEXTO_FIXO_1", "FRIGORIFICO"}, {"ZEROS", "0000"},           {"PESO_LIQUIDO", "999990,9"},
        {"LOTE", "XXXXXX"},           {"DATA_PRODUCAO", "yyyymmdd"}, {"CAIXA", "XXXXXXXXXXXX"},
        {"QUANTIDADE", "99990"},      {"TEXTO_FIXO_2", "BR"},        {"PESO_EMBALAGEM", "0,000"},
        {"HORA_MOVIMENTACAO", "HH24MI"}, {"CODIGO_PRODUTO", "99999"}};
    int ordem = 0;
    for (const auto& [campo, formato] : colunas) {
        // Raised before the insert, so ordem runs from 1 to 20 and serves both as the row's id and
        // as its place in the line.
        ++ordem;
        t.Insert("KORVA_VEN.LAYOUT_EXP_REC_CAMPOS", {{"ID_LAYOUT_EXP_REC_CAMPOS", ordem},
                                                     {"ID_LAYOUT_ARQUIVO_EXP_REC", 1},
                                                     {"CAMPO", campo},
                                                     {"FORMATO", formato},
                                                     {"ORDEM", ordem}});
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto arquivo = edoc::integracoes::GerarArquivoExpedicao(t.Database(), 1, 1);
        // Assigned, not added: the counter after the loop is the size of one file, however many
        // passes ran.
        bytes = arquivo.bytes.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ArquivoExpedicao1000x20)->Unit(benchmark::kMillisecond);

}  // namespace
