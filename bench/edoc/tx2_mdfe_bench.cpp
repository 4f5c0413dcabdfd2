// Time to write the TX2 of one MDF-e that carries 500 NF-e unloaded in 10 towns: the
// key and hash setting, the header (about 50 fields through KORVA_FIS.V_MDFE), the
// loading town and route, the 10 unloading towns each with its four document statements,
// the road modal, driver, trailer, toll voucher, insurance, payment, and the text stored
// on the manifest.
#include <benchmark/benchmark.h>

#include <string>

#include "edoc/tx2/TX2MDFe.h"
#include "testing/db/DatabaseFixture.h"

namespace {

// Times the building of one MDF-e's TX2 text, with the manifest and everything hanging from it
// inserted once before the loop. Each iteration hands gerarTX2MDFe a new TMDFe that carries just
// the id, so the rest is looked up from row 1 of KORVA_FIS.MDFE and the tables that share its
// ID_MDFE. The text is left in m.MDFe, and its line count is kept for the check and the counter
// after the loop.
void BM_TX2MDFe500Documentos(benchmark::State& state) {
    testing_db::TestDatabase t;
    t.Insert("KORVA_NFE.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"CNPJ_RESP_TECNICO", "99888777000166"}});
    // The totals are plain stored values, not sums made here: TOTAL_QUANTIDADE_NFE has to be kept
    // equal to the number of documents inserted below if that number changes. Both vehicles sit in
    // columns of this row, while the driver has a table of its own.
    t.Insert("KORVA_FIS.MDFE", {{"ID_MDFE", 1},
                                {"CODIGO_EMPRESA", 1},
                                {"SITUACAO", "P"},
                                {"SITUACAO_FECHAMENTO", "F"},
                                {"CHAVE_ACESSO", "50261211222333000144580010000000011000000013"},
                                {"NUMERO_MDFE", 1},
                                {"SERIE", "1"},
                                {"MODELO_CODIGO_DOCUMENTO", "58"},
                                {"FORMA_EMISSAO", 1},
                                {"TIPO_AMBIENTE", 2},
                                {"TIPO_EMITENTE", 2},
                                {"DATA_EMISSAO", "17/12/2026 10:15:30"},
                                {"EMITENTE_CNPJ", "11222333000144"},
                                {"EMITENTE_RAZAO_SOCIAL", "FRIGORIFICO BOA CARNE LTDA"},
                                {"EMITENTE_UF_CODIGO_IBGE", 50},
                                {"EMITENTE_MUNICIPIO_CODIGO", 5002704},
                                {"TOTAL_QUANTIDADE_NFE", 500},
                                {"TOTAL_VALOR_MERCADORIA_TRANSP", 4127305.55},
                                {"TOTAL_PESO_BRUTO_CARGA", 24310.25},
                                {"VEICULO1_CODIGO", "CAV01"},
                                {"VEICULO1_PLACA", "HRB7A90"},
                                {"VEICULO2_CODIGO", "REB01"},
                                {"VEICULO2_PLACA", "NRT4E21"}});
    // Codes 1 to 10 are what the documents use as their unloading town. The IBGE code is spread by
    // 101, from 3500101 for town 1 to 3501010 for town 10, so every town has a different one.
    for (int c = 1; c <= 10; ++c)
        t.Insert("KORVA_FIN.CIDADE",
                 {{"CODIGO_CIDADE", c}, {"NOME", "CIDADE " + std::to_string(c)}, {"UF", "SP"},
                  {"CODIGO_MUNICIPIO_IBGE", 3500000 + c * 101}});
    // 1 + n % 10 deals the documents out in turn: n = 1 goes to town 2, n = 9 to town 10 and n =
    // 10 to town 1. Each town gets exactly 50, and neighbouring rows belong to different towns, so
    // the documents are not stored already grouped.
    for (int n = 1; n <= 500; ++n) {
        const std::string numero = std::to_string(10000 + n);
        t.Insert("KORVA_FIS.MDFE_DOCUMENTO",
                 {{"ID_MDFE_DOCUMENTO", n},
                  {"ID_MDFE", 1},
                  {"MODELO_TIPO", 3},
                  {"MUNICIPIO_DESCARREGAMENTO_ID", 1 + n % 10},
                  {"CHAVE_ACESSO", "502612123456780001955500100" + numero + "10000" + numero + "8"}});
    }
    t.Insert("KORVA_FIS.MDFE_LOCAL_CARREGAMENTO",
             {{"ID_MDFE_LOCAL_CARREGAMENTO", 1}, {"ID_MDFE", 1}, {"MUNICIPIO_CODIGO", 5002704}, {"MUNICIPIO_NOME", "CAMPO GRANDE"}});
    t.Insert("KORVA_FIS.MDFE_UF_PERCURSO", {{"ID_MDFE_UF_PERCURSO", 1}, {"ID_MDFE", 1}, {"UF", "MS"}});
    t.Insert("KORVA_FIS.MDFE_MOTORISTA", {{"ID_MDFE_MOTORISTA", 1}, {"ID_MDFE", 1}, {"NOME", "JOAO CARLOS DA SILVA"}, {"CPF", "01234567890"}});
    t.Insert("KORVA_FIS.MDFE_VALE_PEDAGIO", {{"ID_MDFE_VALE_PEDAGIO", 1}, {"ID_MDFE", 1}, {"VALOR", 184.3}});
    t.Insert("KORVA_FIS.MDFE_SEGURO", {{"ID_MDFE_SEGURO", 1}, {"ID_MDFE", 1}, {"RESPONSAVEL_SEGURO", 1}});
    t.Insert("KORVA_FIS.MDFE_PAGAMENTO_FRETE",
             {{"ID_MDFE_PAGAMENTO_FRETE", 1}, {"ID_MDFE", 1}, {"VALOR_CONTRATO", 4870.5}, {"TIPO_PAGAMENTO", 0}});
    int linhas = 0;
    for (auto _ : state) {
        TMDFe m;
        m.id_mdfe = 1;
        edoc::tx2::gerarTX2MDFe(m, 1);
        linhas = m.MDFe->Count();
    }
    // 1500 is three lines for each of the 500 documents, so a text holding little more than the
    // header and the towns fails the benchmark instead of reporting a flattering time.
    if (linhas < 1500) state.SkipWithError("o texto não trouxe os 500 documentos");
    state.counters["linhas"] = linhas;
}
BENCHMARK(BM_TX2MDFe500Documentos)->Unit(benchmark::kMillisecond);

}  // namespace
