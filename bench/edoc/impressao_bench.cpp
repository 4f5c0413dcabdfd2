// "Imprime" of the largest selection the window sends: 50 authorised NF-e in PDF mode
// against the loopback fake of the document-manager server. Each run asks the server for
// the 50 addresses, downloads the 50 PDFs into a new private folder, merges them in
// selection order and hands the merged file to the print session (a memory sink here).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "edoc/print/ImpressaoEdoc.h"
#include "platform/print/PdfMerge.h"
#include "platform/print/PrintPolicy.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/fake_edoc/FakeEdoc.h"

namespace {

constexpr int kNotas = 50;

std::string Chave(int n) {
    std::string c = "5026121234567800019555001" + std::to_string(100000000 + n) + "1";
    c.resize(44, '0');
    return c;
}

void BM_ImprimePdf50Notas(benchmark::State& state) {
    testing_db::TestDatabase t;
    fake_edoc::FakeEdoc fake;
    print::ScopedHeadlessPrinting impressao;
    edoc::TManagerEdoc manager;
    edoc::ParametrosManager p;
    p.edoc_host = fake.Host();
    p.edoc_porta = std::to_string(fake.Porta());
    p.edoc_grupo = "G";
    p.edoc_usuario = "u";
    p.edoc_senha = "s";
    p.edoc_delimitador = "|";
    p.cnpj = "12345678000195";
    manager.configurarConexaoManager(p);
    std::vector<edoc::impressao::Documento> notas;
    for (int n = 1; n <= kNotas; ++n) {
        fake_edoc::Documento d;
        d.chave = Chave(n);
        fake.DefineDocumento(d);
        notas.push_back({n, std::to_string(5000 + n), "1", "A", Chave(n)});
    }
    std::size_t paginas = 0;
    for (auto _ : state) {
        edoc::impressao::TImpressaoNFe i(manager);
        auto r = i.imprimir(notas, 1);
        if (r.arquivos.size() != kNotas || !r.impresso) state.SkipWithError("download incompleto");
        paginas = r.arquivos.size();
        fake.LimpaRequisicoes();
    }
    state.counters["pdfs"] = double(paginas);
}
BENCHMARK(BM_ImprimePdf50Notas)->Unit(benchmark::kMillisecond);

// The merge alone: the 50 files of one run joined in order.
void BM_Une50Pdfs(benchmark::State& state) {
    testing_db::TestDatabase t;
    fake_edoc::FakeEdoc fake;
    print::ScopedHeadlessPrinting impressao;
    edoc::TManagerEdoc manager;
    edoc::ParametrosManager p;
    p.edoc_host = fake.Host();
    p.edoc_porta = std::to_string(fake.Porta());
    p.edoc_grupo = "G";
    p.edoc_usuario = "u";
    p.edoc_senha = "s";
    p.edoc_delimitador = "|";
    p.cnpj = "12345678000195";
    manager.configurarConexaoManager(p);
    std::vector<edoc::impressao::Documento> notas;
    for (int n = 1; n <= kNotas; ++n) {
        fake_edoc::Documento d;
        d.chave = Chave(n);
        fake.DefineDocumento(d);
        notas.push_back({n, std::to_string(5000 + n), "1", "A", Chave(n)});
    }
    edoc::impressao::TImpressaoNFe i(manager);
    const auto r = i.imprimir(notas, 1);
    const std::string saida = i.pasta + "/unido.pdf";
    for (auto _ : state) print::MergePdfs(r.arquivos, saida);
}
BENCHMARK(BM_Une50Pdfs)->Unit(benchmark::kMillisecond);

}  // namespace
