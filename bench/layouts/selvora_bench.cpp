// 100 standalone invoices as selvora's printer file: for each, the run reads the first
// invoice of key 0 and its body (12 goods lines, two discounts, three titles), composes the
// printer's bytes (two pages of 36 lines: the body carried over), reads them back into
// pages, hands both to the printer (a memory sink here) and records the invoice; the pages
// are then rendered to PDF, as a PDF folder gets them. One fixture database in memory.
#include <benchmark/benchmark.h>

#include <string>

#include "layouts/nota_avulsa/Selvora.h"
#include "platform/db/Routines.h"
#include "platform/print/PdfRenderer.h"
#include "platform/print/PrintPolicy.h"
#include "shell/GlobalListas.h"
#include "shell/Variant.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/db/Linhas.h"

namespace {

void BM_Selvora100NotasArquivoEPdf(benchmark::State& state) {
    testing_db::TestDatabase t;
    t.Database().Session().SetCompany(db::Value(4));
    t.Insert("KORVA.CONFIG_KORVA", {{"CONTROLA_FORMULARIO", 0}});
    testing_db::Cliente(t, 10, "SP", {{"TIPO_PESSOA", "J"}, {"RAZAO_SOCIAL", "AÇOUGUE BOA CARNE LTDA"},
                                      {"CGC", "11222333000181"}, {"ENDERECO", "RUA DAS PALMEIRAS"}, {"NUMERO", "120"},
                                      {"CIDADE", "CAMPO GRANDE"}, {"CEP", "79000-000"}, {"INSCRICAO_ESTADUAL", "110042490114"}});
    for (int n = 1; n <= 100; ++n) {
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", n}, {"NOTA_SAIDA", 1000 + n}, {"CODIGO_EMPRESA", 4},
                                          {"CODIGO_CLIENTE", 10}, {"SITUACAO", "G"}, {"ORIGEM", "M"},
                                          {"DATA_EMISSAO", "13/03/2024"}, {"VALOR_TOTAL", 2970},
                                          {"OBSERVACOES_CORPO", "ENTREGAR PELA MANHÃ\r\nPORTARIA 2"}});
        for (int i = 1; i <= 12; ++i)
            t.Insert("KORVA_MAT.ITEM_NOTA_SERVICO", {{"SEQUENCIAL_ITEM_NOTA_SERVICO", n * 100 + i}, {"SEQUENCIAL_NOTA_SAIDA", n},
                                                     {"TIPO", "P"}, {"DESCRICAO", "CORTE BOVINO RESFRIADO " + std::to_string(i)},
                                                     {"QUANTIDADE", 10.5 * i + 0.125}, {"VALOR_UNITARIO", 19.9},
                                                     {"VALOR_TOTAL", 250}, {"UNIDADE", "KG"}});
        for (int k = 1; k <= 2; ++k)
            t.Insert("KORVA_MAT.NOTA_SAIDA_DESCONTO", {{"ID_NOTA_SAIDA_DESCONTO", n * 10 + k}, {"SEQUENCIAL_NOTA_SAIDA", n},
                                                       {"TIPO", k == 1 ? "PR" : "CO"}, {"PERCENTUAL", 1}, {"VALOR", 15}});
        for (int k = 1; k <= 3; ++k)
            t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", n * 10 + k},
                                                  {"NUMERO_TITULO", std::to_string(n) + "-" + std::to_string(k)},
                                                  {"VALOR", 990}, {"DATA_VENCIMENTO", "1" + std::to_string(k) + "/04/2024"},
                                                  {"SEQUENCIAL_NOTA_SAIDA", n}});
    }
    print::ScopedHeadlessPrinting impressao;
    std::size_t bytes = 0, pdf = 0, paginas = 0;
    for (auto _ : state) {
        for (int n = 1; n <= 100; ++n) {
            state.PauseTiming();
            LimpaClausulaIn(0);
            InsereClausulaIn(0, Variant(std::int64_t(n)));
            state.ResumeTiming();
            ImprimeNotaAvulsaSelvora(nullptr, nullptr);
            const print::PrintDocument& d = impressao.Sink().Documents().back();
            bytes += impressao.Sink().PrinterFiles().back().size();
            pdf += print::RenderPdf(d).size();
            paginas += d.pages.size();
        }
    }
    if (paginas != 200 * static_cast<std::size_t>(state.iterations()))
        state.SkipWithError("nem toda nota avulsa deu suas duas páginas");
    state.counters["kB_arquivo_por_nota"] = double(bytes) / 1024.0 / double(paginas / 2);
    state.counters["kB_pdf_por_pagina"] = double(pdf) / 1024.0 / double(paginas);
}
BENCHMARK(BM_Selvora100NotasArquivoEPdf)->Unit(benchmark::kMillisecond);

}  // namespace
