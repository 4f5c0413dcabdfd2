// 100 standalone invoices on the quarvio colvera form in one job: the run reads the
// invoices of key 0, composes each page (header, three instalments, 12 goods lines by the
// kilo and a service of 170 characters, the body remark, totals, carrier, additional data,
// the ICMS breakdown and classifications, the lower section listing the lines again),
// hands the job to the printer (a memory sink here) and records every invoice printed
// (situation, titles renamed, the company's series); the job is then rendered to ESC/P
// and to PDF. One fixture database in memory. Then the same for 100 invoices on vastrel's
// form, each carried over further forms.
#include <benchmark/benchmark.h>

#include <string>

#include "layouts/nota_avulsa/AvulsaVastrel.h"
#include "layouts/nota_avulsa/Quarvio.h"
#include "platform/db/Routines.h"
#include "platform/print/EscPRenderer.h"
#include "platform/print/PdfRenderer.h"
#include "platform/print/PrintPolicy.h"
#include "shell/GlobalListas.h"
#include "shell/Variant.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/db/Linhas.h"

namespace {

// Seeds the invoices once, then in each iteration prints the whole selection and renders the
// resulting job twice. The seeding stays outside the loop, and the reset and the count run with
// the clock paused, so the measured time is the print run plus the two renderers.
void BM_Imprime100NotasAvulsas(benchmark::State& state) {
    testing_db::TestDatabase t;
    // The session's company has to be the one the invoices, the sequence and the company row below
    // are seeded with, here 4.
    t.Database().Session().SetCompany(db::Value(4));
    testing_db::Empresa(t, 4, "FRIG", {{"RAZAO_SOCIAL", "QUARVIO COLVERA"}, {"SIF", "4321"}});
    // One below the number of the first invoice seeded, 1001.
    t.Insert("KORVA_MAT.NOTA_SAIDA_SEQUENCIA", {{"CODIGO_EMPRESA", 4}, {"SEQUENCIA_NOTA", 1000}});
    t.Insert("KORVA.CONFIG_KORVA", {{"CONTROLA_FORMULARIO", 0}, {"CALCULO_FATURAMENTO", "METODO_A"}});
    // Starts a chain of matching keys: the client's state SP is region 3, which is the DESTINO of
    // the ICMS group item below; that item also matches the invoices' category 3 and the products'
    // group 1. Changing one of these values alone breaks the match.
    t.Insert("KORVA_MAT.ESTADO", {{"UF", "SP"}, {"CODIGO_REGIAO_UF", 3}});
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"DESCRICAO", "VENDA"}});
    t.Insert("KORVA_FIN.ESPECIE_TITULO", {{"SEQUENCIAL_ESPECIE_TITULO", 1}, {"CODIGO_ESPECIE", "DUP"}});
    t.Insert("KORVA_FIS.CLASSIFICACAO_FISCAL", {{"ID_CLASSIFICACAO_FISCAL", 1}, {"CODIGO_NCM", "02013000"}, {"CODIGO_CLASSIFICACAO", "A"}});
    t.Insert("KORVA_VEN.ITEM_GRUPO_ICMS", {{"ID_ITEM_GRUPO_ICMS", 1}, {"SEQUENCIAL_GRUPO_ICMS", 1}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 3},
                                           {"DESTINO", 3}, {"CODIGO_SITUACAO_TRIBUTARIA", "000"}, {"ALIQUOTA", 12},
                                           {"OBSERVACAO", "BASE DE CALCULO REDUZIDA CONFORME DECRETO 9.999/2024"}});
    t.Insert("KORVA_MAT.NATUREZA_OPERACAO", {{"CODIGO_NATUREZA_OPERACAO", 5101}, {"DESCRICAO", "VENDA DE PRODUCAO"}});
    // Products 101 to 112, the codes which the 12 goods lines of each invoice refer to. All share
    // ICMS group 1 and fiscal classification 1.
    for (int p = 1; p <= 12; ++p)
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", p}, {"CODIGO_PRODUTO", std::to_string(100 + p)},
                                       {"DESCRICAO", "CORTE BOVINO RESFRIADO " + std::to_string(p)}, {"UNIDADE", "KG"},
                                       {"SEQUENCIAL_GRUPO_ICMS", 1}, {"ID_CLASSIFICACAO_FISCAL", 1}});
    // The client's registration is split over two rows: the client inserted next points here
    // through ID_ENTIDADE 1, and both carry the code 10.
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 1}, {"CODIGO_ENTIDADE", 10}, {"NOME", "ACOUGUE BOA CARNE LTDA"},
                                    {"ENDERECO", "RUA DAS PALMEIRAS"}, {"NUMERO", "120"}, {"CIDADE", "CAMPO GRANDE"},
                                    {"UF", "SP"}, {"CEP", "79000-000"}, {"RG_INSCRICAO", "110042490114"}});
    testing_db::Cliente(t, 10, "SP", {{"TIPO_PESSOA", "J"}, {"RAZAO_SOCIAL", "ACOUGUE BOA CARNE LTDA"}, {"CGC", "11222333000181"},
                                      {"ID_ENTIDADE", 1}});
    const std::string servico(170, 'S');
    for (int n = 1; n <= 100; ++n) {
        // The amounts agree with the rows below: 12 goods lines of 250 make 3000, the service of
        // 150 brings the total to 3150, and three instalments of 1050 add up to it. The freight of
        // 35 is not part of this total. 'G' is the state each iteration starts from.
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", n}, {"NOTA_SAIDA", 1000 + n}, {"CODIGO_EMPRESA", 4},
                                          {"CODIGO_CLIENTE", 10}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"SITUACAO", "G"},
                                          {"ORIGEM", "M"}, {"DATA_EMISSAO", "13/03/2024"}, {"DATA_SAIDA", "13/03/2024"},
                                          {"TIPO_FRETE", "C"}, {"FRETE", 35}, {"TOTAL_PRODUTOS", 3000}, {"VALOR_TOTAL", 3150},
                                          {"OBSERVACOES_CORPO", "ENTREGAR PELA MANHA\r\nPORTARIA 2"},
                                          {"OBSERVACOES_ADICIONAIS", "CONFERIR OS LACRES NA ENTREGA"}});
        // The key n * 100 + i leaves a hundred keys to each invoice: invoice 1 has 101 to 112,
        // invoice 2 starts at 201. The quantities run from 10.625 to 126.125, so three decimals
        // have to be printed; the line total is fixed at 250 and not derived from them.
        for (int i = 1; i <= 12; ++i)
            t.Insert("KORVA_MAT.ITEM_NOTA_SERVICO", {{"SEQUENCIAL_ITEM_NOTA_SERVICO", n * 100 + i}, {"SEQUENCIAL_NOTA_SAIDA", n},
                                                     {"TIPO", "P"}, {"CODIGO_PRODUTO", std::to_string(100 + i)},
                                                     {"DESCRICAO", "CORTE BOVINO RESFRIADO " + std::to_string(i)},
                                                     {"QUANTIDADE", 10.5 * i + 0.125}, {"PESO", 10.5 * i + 0.125},
                                                     {"VALOR_UNITARIO", 19.9}, {"VALOR_TOTAL", 250}, {"UNIDADE", "KG"},
                                                     {"ALIQUOTA_ICMS", 12}, {"CODIGO_SITUACAO_TRIBUTARIA", "000"},
                                                     {"CODIGO_NATUREZA_OPERACAO", "5101"}});
        // Key 50 of the invoice's hundred keeps clear of the goods lines. Type 'S' has no product
        // code, so its text can come only from the description given here.
        t.Insert("KORVA_MAT.ITEM_NOTA_SERVICO", {{"SEQUENCIAL_ITEM_NOTA_SERVICO", n * 100 + 50}, {"SEQUENCIAL_NOTA_SAIDA", n},
                                                 {"TIPO", "S"}, {"DESCRICAO", servico}, {"QUANTIDADE", 1},
                                                 {"VALOR_UNITARIO", 150}, {"VALOR_TOTAL", 150}});
        for (int k = 1; k <= 3; ++k) {
            // Room for nine titles an invoice: the first gets 11 to 13, the hundredth 1001 to
            // 1003. The due date is built from the same k, giving 11/04, 12/04 and 13/04, and also
            // relies on k being a single digit.
            const int titulo = n * 10 + k;
            t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", titulo},
                                                  {"NUMERO_TITULO", std::to_string(n) + "-" + std::to_string(k)},
                                                  {"VALOR", 1050}, {"DATA_VENCIMENTO", "1" + std::to_string(k) + "/04/2024"},
                                                  {"SEQUENCIAL_ESPECIE_TITULO", 1}});
            t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", titulo}, {"SEQUENCIAL_NOTA_SAIDA", n}});
        }
        // Consistent with the invoice: 12 per cent of the goods total of 3000 is 360.
        t.Insert("KORVA_FIS.TRIBUTACAO_SAIDA", {{"ID_TRIBUTACAO_SAIDA", n}, {"SEQUENCIAL_NOTA_SAIDA", n}, {"TIPO_IMPOSTO", 1},
                                                {"TIPO_TRIBUTACAO", 1}, {"CODIGO_NATUREZA_OPERACAO", 5101}, {"BASE_CALCULO", 3000},
                                                {"ALIQUOTA", 12}, {"IMPOSTO_DEBITADO", 360}, {"OBSERVACAO", "ICMS NORMAL"}});
        // Adds the invoice to the selection under key 0. This happens once, before the loop, and
        // each iteration reads the same selection again.
        InsereClausulaIn(0, Variant(std::int64_t(n)));
    }
    // Has to be in place before the first job is printed, and to live through the loop, since the
    // printed documents are read back from its sink.
    print::ScopedHeadlessPrinting impressao;
    print::TRDprint job;
    // Built once, so that the measured time covers using the layout but not building it.
    const layouts::avulsa::TLayoutAvulsa layout = layouts::avulsa::quarvio::Layout(layouts::avulsa::quarvio::Planta::Colvera);
    std::size_t escp = 0, pdf = 0, paginas = 0, gravadas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A run moves the invoices to 'I'; this puts them back so that each iteration has 100 to
        // print and the count afterwards reflects that iteration alone. Nothing else a run writes
        // is put back.
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G'");
        state.ResumeTiming();
        // A new window object for each iteration, while the print job it points to is shared by
        // all of them. The window holds just the address, so job must outlive it.
        layouts::avulsa::TJanelaAvulsa janela;
        janela.job = &job;
        layouts::avulsa::ImprimeAvulsas(janela, layout);
        // Picks the job just printed. It is a reference into the sink, so it is used up before the
        // next iteration prints again.
        const print::PrintDocument& d = impressao.Sink().Documents().back();
        escp += print::RenderEscP(d).size();
        pdf += print::RenderPdf(d).size();
        paginas += d.pages.size();
        state.PauseTiming();
        // Checks the recorded state in the database and not just the paper: an invoice could come
        // out as a page and still not be recorded.
        gravadas += static_cast<std::size_t>(
            t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SITUACAO = 'I'").Integer());
        state.ResumeTiming();
    }
    const std::size_t esperadas = 100 * static_cast<std::size_t>(state.iterations());
    // One page and one recorded invoice for each seeded one: two iterations must give 200 of both.
    // A page too many fails as well as one too few, so seeded text that spills onto a second page
    // is noticed here.
    if (paginas != esperadas || gravadas != esperadas) state.SkipWithError("nem toda nota avulsa foi impressa e gravada");
    // Dividing by pages gives a figure per invoice only because the check above holds the two
    // numbers equal.
    state.counters["kB_escp_por_nota"] = double(escp) / 1024.0 / double(paginas);
    state.counters["kB_pdf_por_nota"] = double(pdf) / 1024.0 / double(paginas);
}
BENCHMARK(BM_Imprime100NotasAvulsas)->Unit(benchmark::kMillisecond);

// 100 standalone invoices of company 4 on vastrel's form in one job, each of 20 goods lines
// by the kilo (half with a product remark under them) and a service of 170 characters: 35
// rows, so every invoice goes on over three forms with its carried and brought amounts: the router
// reads the selection's company, the run draws each invoice's number under the sequence's
// lock, composes its forms (header, four instalments, the lines, totals, carrier, the
// packaging declaration), hands the job to the printer (a memory sink) and records every
// invoice once it printed; the job is then rendered to ESC/P and to PDF.
void BM_Imprime100NotasAvulsasVastrel(benchmark::State& state) {
    testing_db::TestDatabase t;
    // Company 4 again, but with a fresh database: nothing seeded by the previous benchmark is
    // carried over.
    t.Database().Session().SetCompany(db::Value(4));
    testing_db::Empresa(t, 4, "FRIG", {{"RAZAO_SOCIAL", "VASTREL ALIMENTOS"}});
    t.Insert("KORVA_MAT.NOTA_SAIDA_SEQUENCIA", {{"CODIGO_EMPRESA", 4}, {"SEQUENCIA_NOTA", 1000}});
    t.Insert("KORVA.CONFIG_KORVA", {{"CONTROLA_FORMULARIO", 0}, {"CALCULO_FATURAMENTO", "METODO_A"}});
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"DESCRICAO", "VENDA"}});
    t.Insert("KORVA_MAT.NATUREZA_OPERACAO", {{"CODIGO_NATUREZA_OPERACAO", 5101}, {"DESCRICAO", "VENDA DE PRODUCAO"}});
    // The 20 products below all point to this material.
    t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", 1}, {"DESCRICAO", "CORTES"}, {"UTILIZA_LOTE_VALIDADE", "S"}});
    // Odd products get a remark and even ones an empty value, so 10 of the 20 goods lines take a
    // further row. With 20 lines and 10 remarks, the service text accounts for the remaining 5 of
    // the 35 rows.
    for (int p = 1; p <= 20; ++p)
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", p}, {"CODIGO_PRODUTO", std::to_string(100 + p)},
                                       {"DESCRICAO", "CORTE BOVINO RESFRIADO " + std::to_string(p)}, {"UNIDADE", "KG"},
                                       {"CODIGO_MATERIAL", 1},
                                       {"OBSERVACAO", p % 2 ? db::Value("LOTE E VALIDADE NA ETIQUETA") : db::Value()}});
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 1}, {"CODIGO_ENTIDADE", 10}, {"NOME", "ACOUGUE BOA CARNE LTDA"},
                                    {"ENDERECO", "RUA DAS PALMEIRAS"}, {"NUMERO", "120"}, {"CIDADE", "CAMPO GRANDE"},
                                    {"UF", "MS"}, {"CEP", "79000-000"}, {"RG_INSCRICAO", "283334445"}});
    testing_db::Cliente(t, 10, "MS", {{"TIPO_PESSOA", "J"}, {"RAZAO_SOCIAL", "ACOUGUE BOA CARNE LTDA"}, {"CGC", "11222333000181"},
                                      {"ID_ENTIDADE", 1}});
    const std::string servico(170, 'S');
    for (int n = 1; n <= 100; ++n) {
        // Here the total does include the freight: 20 lines of 250 make 5000, plus 150 of service
        // and 35 of freight is 5185, which four instalments of 1296.25 match exactly.
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", n}, {"NOTA_SAIDA", 1000 + n}, {"CODIGO_EMPRESA", 4},
                                          {"CODIGO_CLIENTE", 10}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"SITUACAO", "G"},
                                          {"ORIGEM", "M"}, {"DATA_EMISSAO", "13/03/2024"}, {"DATA_SAIDA", "13/03/2024"},
                                          {"TIPO_FRETE", "C"}, {"FRETE", 35}, {"TOTAL_PRODUTOS", 5000}, {"VALOR_TOTAL", 5185},
                                          {"OBSERVACOES_CORPO", "ENTREGAR PELA MANHA\r\nPORTARIA 2"}});
        // Up to 20 goods lines, still below key 50, which the service takes. More than 49 lines
        // would collide with it.
        for (int i = 1; i <= 20; ++i)
            t.Insert("KORVA_MAT.ITEM_NOTA_SERVICO", {{"SEQUENCIAL_ITEM_NOTA_SERVICO", n * 100 + i}, {"SEQUENCIAL_NOTA_SAIDA", n},
                                                     {"TIPO", "P"}, {"CODIGO_PRODUTO", std::to_string(100 + i)},
                                                     {"DESCRICAO", "CORTE BOVINO RESFRIADO " + std::to_string(i)},
                                                     {"QUANTIDADE", 10.5 * i + 0.125}, {"PESO", 10.5 * i + 0.125},
                                                     {"VALOR_UNITARIO", 19.9}, {"VALOR_TOTAL", 250}, {"UNIDADE", "KG"},
                                                     {"ALIQUOTA_ICMS", 12}, {"CODIGO_SITUACAO_TRIBUTARIA", "000"},
                                                     {"CODIGO_NATUREZA_OPERACAO", "5101"}});
        t.Insert("KORVA_MAT.ITEM_NOTA_SERVICO", {{"SEQUENCIAL_ITEM_NOTA_SERVICO", n * 100 + 50}, {"SEQUENCIAL_NOTA_SAIDA", n},
                                                 {"TIPO", "S"}, {"DESCRICAO", servico}, {"QUANTIDADE", 1},
                                                 {"VALOR_UNITARIO", 150}, {"VALOR_TOTAL", 150}, {"UNIDADE", "UN"}});
        for (int k = 1; k <= 4; ++k) {
            // Invoice 1 gets 11 to 14 and invoice 100 gets 1001 to 1004; the due dates follow k
            // from 11/04 to 14/04.
            const int titulo = n * 10 + k;
            t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", titulo},
                                                  {"NUMERO_TITULO", std::to_string(n) + "-" + std::to_string(k)},
                                                  {"VALOR", 1296.25}, {"DATA_VENCIMENTO", "1" + std::to_string(k) + "/04/2024"}});
            t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", titulo}, {"SEQUENCIAL_NOTA_SAIDA", n}});
        }
        // Builds the key 0 selection for this database; the print call below receives no list of
        // invoices.
        InsereClausulaIn(0, Variant(std::int64_t(n)));
    }
    print::ScopedHeadlessPrinting impressao;
    print::TRDprint job;
    std::size_t escp = 0, pdf = 0, paginas = 0, gravadas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Same reset as for the other form: without it, later iterations would start from invoices
        // already at 'I'.
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G'");
        state.ResumeTiming();
        // Takes no layout object, unlike the run above, and gets no window, just the job to print
        // with.
        ImprimeNotaAvulsaVastrel(nullptr, &job);
        const print::PrintDocument& d = impressao.Sink().Documents().back();
        escp += print::RenderEscP(d).size();
        pdf += print::RenderPdf(d).size();
        paginas += d.pages.size();
        state.PauseTiming();
        // Counts invoices, not forms, so it grows by 100 an iteration while paginas grows by 300.
        gravadas += static_cast<std::size_t>(
            t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SITUACAO = 'I'").Integer());
        state.ResumeTiming();
    }
    const std::size_t notas = 100 * static_cast<std::size_t>(state.iterations());
    // Ties the seed to the form count. Adding or removing lines or remarks can change the number
    // of forms an invoice needs, and then the factor of 3 has to change too.
    if (paginas != 3 * notas || gravadas != notas) state.SkipWithError("nem toda nota avulsa foi impressa em três folhas e gravada");
    // A figure per form, so an invoice costs three times as much; it cannot be compared directly
    // with the per-invoice counters above.
    state.counters["kB_escp_por_folha"] = double(escp) / 1024.0 / double(paginas);
    state.counters["kB_pdf_por_folha"] = double(pdf) / 1024.0 / double(paginas);
}
BENCHMARK(BM_Imprime100NotasAvulsasVastrel)->Unit(benchmark::kMillisecond);

}  // namespace
