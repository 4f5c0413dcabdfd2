// Time to open the document manager on one load list of 50 notes: the list, the
// company's parameters, the certificate, mode and status requests to the loopback fake of
// the document-manager server, the printer preference, and the window closed again.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "edoc/window/U_eDoc.h"
#include "platform/ui/Application.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/fake_edoc/FakeEdoc.h"
#include "testing/robot/Driver.h"

namespace {

void BM_AbreRomaneio50Notas(benchmark::State& state) {
    testing_db::TestDatabase t;
    fake_edoc::Opcoes opcoes;
    opcoes.pasta = std::filesystem::temp_directory_path();
    fake_edoc::FakeEdoc fake(opcoes);
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"CGC", "12.345.678/0001-95"}, {"UTILIZA_NFE", 1}});
    t.Insert("KORVA_NFE.PARAMETROS", {{"CODIGO_EMPRESA", 1},
                                      {"EDOC_HOST", fake.Host()},
                                      {"EDOC_PORTA", fake.Porta()},
                                      {"EDOC_GRUPO", "KORVA"},
                                      {"EDOC_USUARIO", "faturamento"},
                                      {"EDOC_SENHA", "demo"},
                                      {"EDOC_DELIMITADOR", "|"}});
    t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 10}, {"CODIGO_EMPRESA", 1}});
    // Notes 1 to 50 get the numbers 1001 to 1050. The outgoing-note row carries both the note's id
    // and load list 10, and so ties the two together.
    for (int n = 1; n <= 50; ++n) {
        t.Insert("KORVA_NFE.NOTA_FISCAL",
                 {{"ID_NOTA_FISCAL", n}, {"SITUACAO", "D"}, {"CODIGO_EMPRESA", 1}, {"NUMERO_DOCUMENTO", 1000 + n}});
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", n},
                                          {"NOTA_SAIDA", 1000 + n},
                                          {"SEQUENCIAL_ROMANEIO", 10},
                                          {"ID_NOTA_FISCAL", n}});
    }
    robot::Driver robo;
    int linhas = 0;
    for (auto _ : state) {
        // This row is written on every pass, inside the timed part; its NUMERO is the load list
        // inserted above.
        t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 14}, {"NUMERO", 10}});
        auto* f = ui::CreateForm<TF_eDoc>(nullptr, F_eDoc);
        // The handler has to be in place before gerenciarRomaneio shows the window. It reads the
        // row count while the form is still open, then closes it so the pass can go on. It is set
        // again on each pass because f points to that pass's form.
        robo.OnModal("TF_eDoc", [&](ui::Form& j) {
            linhas = f->cxGridRomaneio->RowCount();
            j.Close();
        });
        f->gerenciarRomaneio();
        // Frees the form and clears the global, so the next pass creates a new one; f must not be
        // used after this.
        ui::FreeAndNil(F_eDoc);
    }
    // linhas holds the last pass's count, or 0 if the handler did not run, so a window that opened
    // without its rows gives an error instead of a time.
    if (linhas != 50) state.SkipWithError("a janela não listou as 50 notas");
    // The fake's requests add up over the passes, hence the division to get those of one opening.
    state.counters["requisicoes"] = double(fake.Requisicoes().size()) / double(state.iterations());
}
BENCHMARK(BM_AbreRomaneio50Notas)->Unit(benchmark::kMillisecond);

}  // namespace
