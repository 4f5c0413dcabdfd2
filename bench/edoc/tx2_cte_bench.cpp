// Time to write the TX2 of one CT-e that carries 50 NF-e: the header (about 200 fields
// through KORVA_FIS.V_CTE), the 50 document blocks, components, cargo, vehicles, driver,
// the paying party's e-mails, and the text stored on the CT-e.
#include <benchmark/benchmark.h>

#include <string>

#include "edoc/tx2/TX2CTe.h"
#include "testing/db/DatabaseFixture.h"

namespace {

// Times the building of one CT-e's TX2 text against rows that are inserted once, before the loop.
// Each iteration makes a new TCTe with just its id and access key set, so gerarTX2CTe has to find
// the remaining data in the database, and the text comes back as lines in c.CTe. The line count
// outlives the loop in linhas, where it serves both as the check that the documents were written
// and as a reported counter.
void BM_TX2CTe50Documentos(benchmark::State& state) {
    testing_db::TestDatabase t;
    const std::string chave = "50261211222333000144570010000008121000008125";
    t.Insert("KORVA_NFE.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"VERSAO_CTE_MODAL", "4.00"}});
    t.Insert("KORVA_FIS.CTE", {{"ID_CTE", 1},
                               {"CODIGO_EMPRESA", 1},
                               {"VERSAO_MODAL", "4.00"},
                               {"CHAVE_ACESSO", chave},
                               {"NUMERO_DOCUMENTO", 812},
                               {"TIPO_AMBIENTE", 2},
                               {"TOMADOR_PAPEL", 0},
                               {"REMETENTE_RAZAO_SOCIAL", "FRIGORIFICO BOA CARNE LTDA"},
                               {"VALOR_PRESTACAO_SERVICO_TOTAL", 18434.6},
                               {"ICMS_CST", "00"},
                               {"ICMS_BASE_CALCULO", 18434.6},
                               {"ICMS_ALIQUOTA", 12},
                               {"ICMS_VALOR", 2212.15}});
    for (int n = 1; n <= 50; ++n) {
        std::string numero = std::to_string(4400 + n);
        // The number is used twice in the key: n = 1 gives 4401, padded to 000004401 and then
        // repeated in 100004401. With the 25 leading digits and the final 8 that makes 25 + 9 + 9
        // + 1 = 44 digits, and no two documents share a key.
        t.Insert("KORVA_FIS.CTE_DOCUMENTO",
                 {{"ID_CTE_DOCUMENTO", n},
                  {"ID_CTE", 1},
                  {"MODELO_DOCUMENTO", 55},
                  {"NFE_CHAVE_ACESSO", "5026121234567800019555001" + std::string(9 - numero.size(), '0') + numero +
                                           "10000" + numero + "8"}});
    }
    // The component's description is reached through two links: the CT-e's component row names
    // transport component 1, and that row names material 9001.
    t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", 9001}, {"DESCRICAO", "FRETE PESO"}});
    t.Insert("KORVA_FIS.CTE_COMPONENTE_TRANSPORTE", {{"ID_COMPONENTE_TRANSPORTE", 1}, {"CODIGO_MATERIAL", 9001}});
    t.Insert("KORVA_FIS.CTE_SERVICO_COMPONENTE",
             {{"ID_CTE_SERVICO_COMPONENTE", 1}, {"ID_CTE", 1}, {"ID_COMPONENTE_TRANSPORTE", 1}, {"VALOR", 18434.6}});
    t.Insert("KORVA_FIS.CTE_CARGA",
             {{"ID_CTE_CARGA", 1}, {"ID_CTE", 1}, {"CODIGO_UNIDADE_MEDIDA", "01"}, {"QUANTIDADE", 24310.25}});
    t.Insert("KORVA_FIS.CTE_VEICULO", {{"ID_CTE_VEICULO", 1}, {"ID_CTE", 1}, {"PLACA_VEICULO", "HRB7A90"}});
    t.Insert("KORVA_FIS.CTE_MOTORISTA", {{"ID_CTE_MOTORISTA", 1}, {"ID_CTE", 1}, {"NOME", "JOAO CARLOS DA SILVA"}});
    int linhas = 0;
    for (auto _ : state) {
        TCTe c;
        c.id_cte = 1;
        c.chave_acesso = chave;
        edoc::tx2::gerarTX2CTe(c);
        linhas = c.CTe->Count();
    }
    // 150 is three lines for each of the 50 documents, a lower bound and not the exact size of the
    // text. The count tested is the one from the last iteration.
    if (linhas < 150) state.SkipWithError("o texto não trouxe os 50 documentos");
    state.counters["linhas"] = linhas;
}
BENCHMARK(BM_TX2CTe50Documentos)->Unit(benchmark::kMillisecond);

}  // namespace
