// 100 return invoices on the quarvio senvara form in one job: the run reads the returns of
// key 0, composes each page (header, 18 weighed items of the returned invoice, the entry
// note's remark, totals, carrier, the referenced invoice), hands the job to the printer (a
// memory sink here) and records every return printed with the company's series; the job
// is then rendered to ESC/P and to PDF. One fixture database in memory.
#include <benchmark/benchmark.h>

#include <string>

#include "layouts/nota_devolucao/Quarvio.h"
#include "platform/db/Routines.h"
#include "platform/print/EscPRenderer.h"
#include "platform/print/PdfRenderer.h"
#include "platform/print/PrintPolicy.h"
#include "shell/GlobalListas.h"
#include "shell/Variant.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/db/Linhas.h"

namespace {

// Prints one selection of 100 returns in each iteration and renders the job in both formats. Each
// return is a chain of rows with the same n: outgoing invoice, entry note, return and the link
// between them.
void BM_Imprime100Devolucoes(benchmark::State& state) {
    testing_db::TestDatabase t;
    // Matches the company given to the sequence, invoices, entry notes and returns below.
    t.Database().Session().SetCompany(db::Value(1));
    testing_db::Empresa(t, 1, "FRIG", {{"RAZAO_SOCIAL", "FRIGORIFICO UM S/A"}});
    t.Insert("KORVA_MAT.NOTA_SAIDA_SEQUENCIA", {{"CODIGO_EMPRESA", 1}, {"SEQUENCIA_NOTA", 1000}});
    t.Insert("KORVA.CONFIG_KORVA", {{"CONTROLA_FORMULARIO", 0}, {"CALCULO_FATURAMENTO", "METODO_A"}});
    // SP maps to region 3, the DESTINO of the ICMS group item inserted next; that item also needs
    // the invoices' category 3 and the products' group 1 to match.
    t.Insert("KORVA_MAT.ESTADO", {{"UF", "SP"}, {"CODIGO_REGIAO_UF", 3}});
    t.Insert("KORVA_VEN.ITEM_GRUPO_ICMS", {{"ID_ITEM_GRUPO_ICMS", 1}, {"SEQUENCIAL_GRUPO_ICMS", 1}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 3},
                                           {"DESTINO", 3}, {"CODIGO_SITUACAO_TRIBUTARIA", "000"}, {"ALIQUOTA", 12}});
    t.Insert("KORVA_MAT.NATUREZA_OPERACAO", {{"CODIGO_NATUREZA_OPERACAO", 1202}, {"NOME", "DEVOLUCAO DE VENDA"}});
    // Items refer to these products by their sequential number, 1 to 18, and not by the codes 101
    // to 118.
    for (int p = 1; p <= 18; ++p)
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", p}, {"CODIGO_PRODUTO", std::to_string(100 + p)},
                                       {"DESCRICAO", "CORTE BOVINO RESFRIADO " + std::to_string(p)}, {"UNIDADE", "KG"},
                                       {"SEQUENCIAL_GRUPO_ICMS", 1}});
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 1}, {"CODIGO_ENTIDADE", 10}, {"NOME", "ACOUGUE BOA CARNE LTDA"}});
    testing_db::Cliente(t, 10, "SP", {{"TIPO_PESSOA", "J"}, {"RAZAO_SOCIAL", "ACOUGUE BOA CARNE LTDA"}, {"CGC", "11222333000181"},
                                      {"ID_ENTIDADE", 1}});
    for (int n = 1; n <= 100; ++n) {
        // The invoice being returned is already at 'I' and dated a day before its entry note.
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", n}, {"NOTA_SAIDA", n}, {"CODIGO_EMPRESA", 1},
                                          {"CODIGO_CLIENTE", 10}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"SITUACAO", "I"},
                                          {"DATA_EMISSAO", "12/03/2024"}});
        // Entry notes are numbered 2001 to 2100, apart from the returned invoices' 1 to 100, so
        // the two numbers on a page can be told apart.
        t.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", n}, {"NOTA_ENTRADA", 2000 + n}, {"CODIGO_EMPRESA", 1},
                                            {"CODIGO_CLIENTE", 10}, {"DATA_EMISSAO", "13/03/2024"}, {"DATA_ENTRADA", "13/03/2024"},
                                            {"OBSERVACOES", "DEVOLUCAO POR AVARIA NA ENTREGA"}, {"TOTAL_PRODUTOS", 3761.1},
                                            {"VALOR_TOTAL", 3761.1}});
        t.Insert("KORVA_VEN.DEVOLUCAO_CLIENTE", {{"ID_DEVOLUCAO_CLIENTE", n}, {"CODIGO_CLIENTE", 10}, {"CODIGO_EMPRESA", 1},
                                                 {"SEQUENCIAL_NOTA_ENTRADA", n}, {"SITUACAO", "G"}});
        // The row that joins the three documents: it names the return, its entry note and the
        // original outgoing invoice.
        t.Insert("KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA", {{"ID_DEVOLUCAO_CLIENTE_NOTA", n}, {"ID_DEVOLUCAO_CLIENTE", n},
                                                      {"SEQUENCIAL_NOTA_ENTRADA", n}, {"SEQUENCIAL_NOTA_SAIDA", n}});
        for (int i = 1; i <= 18; ++i) {
            // Sold and returned items are written with the same quantity, weight and price, so
            // each return covers its invoice in full. Both keys are n * 100 + i, 101 to 118 for
            // the first return, unique while there are fewer than 100 items.
            t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", n * 100 + i}, {"SEQUENCIAL_NOTA_SAIDA", n},
                                                      {"SEQUENCIAL_PRODUTO", i}, {"QUANTIDADE", 2}, {"PESO", 10.5 * i + 0.125},
                                                      {"VALOR_UNITARIO", 19.9}});
            t.Insert("KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM", {{"ID_DEVOLUCAO_CLIENTE_ITEM", n * 100 + i}, {"ID_DEVOLUCAO_CLIENTE", n},
                                                          {"ID_DEVOLUCAO_CLIENTE_NOTA", n}, {"SEQUENCIAL_PRODUTO", i},
                                                          {"QUANTIDADE", 2}, {"PESO", 10.5 * i + 0.125}, {"VALOR_UNITARIO", 19.9}});
        }
        // One selected return for each n, under key 0, reused by all iterations.
        InsereClausulaIn(0, Variant(std::int64_t(n)));
    }
    print::ScopedHeadlessPrinting impressao;
    print::TRDprint job;
    // The layout is fixed for the whole benchmark, so it is built outside the loop.
    const layouts::devolucao::TLayoutDevolucao layout =
        layouts::devolucao::quarvio::Layout(layouts::devolucao::quarvio::Forma::Senvara);
    std::size_t escp = 0, pdf = 0, paginas = 0, gravadas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Puts back two columns: the state, and the entry note number, which the seeded rows leave
        // unset. Each iteration thus starts from returns that look as they did after seeding.
        t.Exec("UPDATE KORVA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'G', NUMERO_NOTA_ENTRADA = NULL");
        state.ResumeTiming();
        // Lives for one iteration and borrows the job declared outside the loop.
        layouts::devolucao::TJanelaDevolucao janela;
        janela.job = &job;
        layouts::devolucao::ImprimeDevolucoes(janela, layout);
        // The latest job in the sink, both rendered and counted before another one is printed.
        const print::PrintDocument& d = impressao.Sink().Documents().back();
        escp += print::RenderEscP(d).size();
        pdf += print::RenderPdf(d).size();
        paginas += d.pages.size();
        state.PauseTiming();
        // Reads the result from the returns table, since it is the return's own state that the run
        // changes and the reset restores.
        gravadas += static_cast<std::size_t>(
            t.Scalar("SELECT COUNT(*) FROM KORVA_VEN.DEVOLUCAO_CLIENTE WHERE SITUACAO = 'I'").Integer());
        state.ResumeTiming();
    }
    const std::size_t esperadas = 100 * static_cast<std::size_t>(state.iterations());
    // With 18 items a return has to fit one page, so each iteration must add 100 pages and 100
    // recorded returns. Seeding more items may need a different page count here.
    if (paginas != esperadas || gravadas != esperadas) state.SkipWithError("nem toda devolução foi impressa e gravada");
    // Pages stand for returns in both averages, which the check above makes valid.
    state.counters["kB_escp_por_devolucao"] = double(escp) / 1024.0 / double(paginas);
    state.counters["kB_pdf_por_devolucao"] = double(pdf) / 1024.0 / double(paginas);
}
// The iteration count is chosen by the library, so the totals are scaled by it before they are
// checked.
BENCHMARK(BM_Imprime100Devolucoes)->Unit(benchmark::kMillisecond);

}  // namespace
