// The NF-e lot of the largest send the window allows: 50 notes of 20 items each. One
// benchmark writes the TX2 of the lot (the queries of every block, per note and item);
// the other sends it as "Envia" does: each note set to processing and written, the lot
// posted to the loopback fake of the document-manager server, consulted once and every
// note moved to authorised with its XML.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "edoc/nfe/EnvioNFe.h"
#include "edoc/tx2/TX2.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/fake_edoc/FakeEdoc.h"

namespace {

constexpr int kNotas = 50;
constexpr int kItens = 20;

// Fills the same company, parameters and notes for both benchmarks, so their figures refer to the
// same lot. The ids are fixed and start at 1 on every call, so each benchmark calls it once, on
// its own new database.
void Base(testing_db::TestDatabase& t) {
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1},
                                   {"RAZAO_SOCIAL", "FRIGORIFICO BOA CARNE LTDA"},
                                   {"CGC", "12.345.678/0001-95"},
                                   {"UF", "MS"},
                                   {"CIDADE", "CAMPO GRANDE"},
                                   {"IDENTIFICACAO_AMBIENTE_NFE", 2}});
    t.Insert("KORVA_NFE.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"VERSAO_XML", "4.00"}, {"CODIGO_MUNICIPIO", 5002704}});
    // Runs on across the notes, so item ids do not repeat: note 1 has 1 to 20 and note 50 has 981
    // to 1000.
    int item = 0;
    for (int n = 1; n <= kNotas; ++n) {
        t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", n},
                                           {"CODIGO_EMPRESA", 1},
                                           {"SITUACAO", "D"},
                                           {"NUMERO_DOCUMENTO", 5000 + n},
                                           {"SERIE", "1"},
                                           {"DATA_EMISSAO", "17/12/2026 08:00"},
                                           {"CPF_CNPJ_DEST", "98.765.432/0001-10"},
                                           {"NOME_DEST", "SUPERMERCADO " + std::to_string(n)},
                                           {"UF_DEST", "SP"},
                                           {"VALOR_TOTAL", 20 * 812.5}});
        // The amounts agree with each other: 32.5 * 25.0 = 812.5, and 12% of that is 97.5. The
        // header's total is 20 * 812.5 = 16250, with the number of items written out, so a change
        // to kItens must be made there too.
        for (int i = 1; i <= kItens; ++i)
            t.Insert("KORVA_NFE.ITEM_NOTA", {{"ID_ITEM_NOTA", ++item},
                                             {"ID_NOTA_FISCAL", n},
                                             {"NUMERO_ITEM", i},
                                             {"CODIGO_PRODUTO", std::to_string(1000 + i)},
                                             {"DESCRICAO", "CORTE BOVINO " + std::to_string(i)},
                                             {"CFOP", 6101},
                                             {"UNIDADE_MEDIDA", "KG"},
                                             {"QUANTIDADE", 32.5},
                                             {"VALOR_UNITARIO", 25.0},
                                             {"VALOR_TOTAL", 812.5},
                                             {"TAG_ICMS", "000"},
                                             {"BASE_ICMS", 812.5},
                                             {"ALIQUOTA_ICMS", 12},
                                             {"VALOR_ICMS", 97.5},
                                             {"CST_PIS", "01"},
                                             {"CST_COFINS", "01"}});
    }
}

void BM_TX2Lote50Notas20Itens(benchmark::State& state) {
    testing_db::TestDatabase t;
    Base(t);
    int linhas = 0;
    for (auto _ : state) {
        // Starts again on each pass, so the counter gives the lines of one lot and not of the
        // whole run.
        linhas = 0;
        for (int n = 1; n <= kNotas; ++n) {
            // A new object for each note keeps Count() to that note's own lines. Only the id is
            // set here; the rest of the note's data comes from the rows Base wrote.
            TNFe nfe;
            nfe.id_nota = n;
            edoc::tx2::gerarTX2NFe(nfe, {});
            linhas += nfe.NFe->Count();
        }
    }
    state.counters["linhas"] = linhas;
}
BENCHMARK(BM_TX2Lote50Notas20Itens)->Unit(benchmark::kMillisecond);

void BM_EnvioLote50Notas20Itens(benchmark::State& state) {
    testing_db::TestDatabase t;
    Base(t);
    fake_edoc::Opcoes opcoes;
    opcoes.pasta = std::filesystem::temp_directory_path();
    fake_edoc::FakeEdoc fake(opcoes);
    edoc::TManagerEdoc manager;
    edoc::ParametrosManager p;
    p.edoc_host = fake.Host();
    p.edoc_porta = std::to_string(fake.Porta());
    p.edoc_grupo = "KORVA";
    p.edoc_usuario = "faturamento";
    p.edoc_senha = "demo";
    // The arguments are a count and a character: a string of one bar.
    p.edoc_delimitador.emplace(1, '|');
    p.cnpj = "12345678000195";
    // The fake must already be up at this point, since its host and port go into p, and the
    // connection must be configured before the first send.
    manager.configurarConexaoManager(p);
    // Returns the situation code itself as its description, so no table of texts is needed here.
    manager.descricaoSituacao = [](const std::string& c) { return c; };
    edoc::nfe::TEnvioNFe envio(manager);
    for (auto _ : state) {
        // The previous pass left the notes authorised, so they go back to 'D' and a new selection
        // is built, both outside the timing. Index n holds note n + 1: 0 to 49 stand for ids 1 to
        // 50.
        state.PauseTiming();
        t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D'");
        std::vector<edoc::nfe::NotaSelecionada> selecao(kNotas);
        for (int n = 0; n < kNotas; ++n) selecao[n].id_nota = n + 1;
        state.ResumeTiming();
        envio.enviarLoteNFe(selecao);
    }
    // Read from the database after the loop. Since each pass starts by setting every note to 'D',
    // the count shows what the last pass did, and all 50 notes must have reached 'A'.
    if (t.Scalar("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE SITUACAO = 'A'") != db::Value(kNotas))
        state.SkipWithError("o lote não voltou autorizado");
}
BENCHMARK(BM_EnvioLote50Notas20Itens)->Unit(benchmark::kMillisecond);

}  // namespace
