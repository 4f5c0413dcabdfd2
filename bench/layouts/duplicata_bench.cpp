// 1,000 trade bills of a load list as fendrix's printer file: the invoiced-notes list opened
// on a load list of 500 notes (each of two titles by wallet collection, still to print), then
// its "&Duplicata" on every note: the list's bill statement over the notes of key 0, 36 lines
// of the printer's bytes a bill (CP1252, CR LF, ESC/P codes) composed in memory as one file,
// read back into pages, both handed to the printer (a memory sink here) and the 1,000 titles
// marked printed in one transaction; the pages then rendered to PDF, as a PDF folder gets
// them. One fixture database in memory.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "invoicing/invoiced_notes/ImpressaoNotas.h"
#include "invoicing/invoiced_notes/U_Nota_Faturada.h"
#include "layouts/duplicata/Duplicata.h"
#include "platform/print/PdfRenderer.h"
#include "platform/print/PrintPolicy.h"
#include "platform/ui/Application.h"
#include "shell/GlobalSessao.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/db/Linhas.h"

namespace {

// The seeded notes, the selection and the expected bill count are all derived from this one value.
// The benchmark's name states 1000 bills on its own, so a different value here, at two titles a
// note, would leave the name wrong.
constexpr int kNotas = 500;

// Fills the database with one load list. Everything hangs on company 1, load list 1, category 3
// and collection kind 1, and the order, the note and their links share the same n, so a key
// changed in one insert has to change in the others.
void Romaneio(testing_db::TestDatabase& t) {
    testing_db::Empresa(t, 1, "FRIG", {{"RAZAO_SOCIAL", "FRIGORIFICO UM S/A"}});
    t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}});
    t.Insert("KORVA.CONFIG_KORVA", {{"CONTROLA_FORMULARIO", 0}});
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 1}, {"USERNAME", UsuarioAtual()}});
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"DESCRICAO", "VENDA"}, {"SERIE_CATEGORIA", "1"}});
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 1}, {"DESCRICAO", "CARTEIRA"}, {"TIPO", "CA"}});
    // Clients 3, 6 and so on up to 60 go to SP and the other 40 to MS, so the bills carry both
    // states.
    for (int c = 1; c <= 60; ++c)
        testing_db::Cliente(t, c, c % 3 ? "MS" : "SP",
                            {{"TIPO_PESSOA", "J"}, {"RAZAO_SOCIAL", "AÇOUGUE BOA CARNE " + std::to_string(c) + " LTDA"},
                             {"CGC", "11222333000181"}, {"ENDERECO", "RUA DAS PALMEIRAS"}, {"NUMERO", std::to_string(c)},
                             {"CIDADE", "CAMPO GRANDE"}, {"CEP", "79000-000"}, {"INSCRICAO_ESTADUAL", "283334445"}});
    t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 1}, {"CODIGO_EMPRESA", 1}, {"SITUACAO", "F"}});
    for (int n = 1; n <= kNotas; ++n) {
        // Stays within the 60 clients seeded above: note 59 gets client 60, note 60 wraps to
        // client 1 and note 500 gets client 21.
        const int cliente = 1 + n % 60;
        testing_db::Pedido(t, n, {{"NUMERO_PEDIDO", 10000 + n}, {"CODIGO_EMPRESA", 1}, {"SEQUENCIAL_ROMANEIO", 1},
                                  {"CODIGO_CLIENTE", cliente}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 3},
                                  {"ID_ESPECIE_COBRANCA", 1}, {"SITUACAO", "F"}});
        // The total is the sum of the note's two titles of 1234.56 inserted below.
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", n}, {"NOTA_SAIDA", 1000 + n}, {"CODIGO_EMPRESA", 1},
                                          {"SEQUENCIAL_ROMANEIO", 1}, {"SEQUENCIAL_PEDIDO", n}, {"CODIGO_CLIENTE", cliente},
                                          {"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"SITUACAO", "I"}, {"ORIGEM", "A"},
                                          {"SERIE", "1"}, {"DATA_EMISSAO", "13/03/2024"}, {"VALOR_TOTAL", 2 * 1234.56}});
        for (int k = 1; k <= 2; ++k) {
            // Unique while a note has fewer than ten titles: note 1 gives 11 and 12, note 500
            // gives 5001 and 5002.
            const int titulo = n * 10 + k;
            // Numbers the titles after the note, 1001-1 and 1001-2 for the first, the second due a
            // month later. 'G' is the same state that the benchmark puts back before each
            // iteration.
            t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", titulo},
                                                  {"NUMERO_TITULO", std::to_string(1000 + n) + "-" + std::to_string(k)},
                                                  {"CODIGO_CLIENTE", cliente}, {"ID_ESPECIE_COBRANCA", 1},
                                                  {"VALOR", 1234.56}, {"DATA_EMISSAO", "13/03/2024"},
                                                  {"DATA_VENCIMENTO", k == 1 ? "12/04/2024" : "13/05/2024"},
                                                  {"SITUACAO_DUPLICATA", "G"}});
            // Ties the title to its note and to its order; both take n because the two rows were
            // seeded with the same key.
            t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
                     {{"SEQUENCIAL_TITULO_RECEBER", titulo}, {"SEQUENCIAL_NOTA_SAIDA", n}, {"SEQUENCIAL_PEDIDO", n}});
        }
    }
}

// Gives the window the load list and company that Romaneio seeded. The function itself goes into
// the window's context, so its signature has to keep fitting there.
TBancadaNotas Bancada() {
    TBancadaNotas b;
    b.romaneio = 1;
    b.empresa = 1;
    return b;
}

void BM_Duplicatas1000ArquivoEPdf(benchmark::State& state) {
    testing_db::TestDatabase t;
    Romaneio(t);
    print::ScopedHeadlessPrinting impressao;
    // The window is reached through both lista and the global F_Nota_Faturada: the selection is
    // set through the first, the print call and the release use the second.
    auto* lista = ui::CreateForm<TF_Nota_Faturada>(ui::Application, F_Nota_Faturada, TContextoNotaFaturada{Bancada});
    lista->Show();
    std::vector<notas_faturadas::TLinhaNota> linhas;
    for (int n = 1; n <= kNotas; ++n) {
        notas_faturadas::TLinhaNota l;
        l.sequencial = n;
        l.frigSoap = true;
        linhas.push_back(l);
    }
    // Stored once, ahead of the loop, so that each iteration prints the same 500 notes and the
    // cost of saving the selection stays out of the measured time.
    lista->clausula_in = notas_faturadas::GravaSelecaoDuplicatas(linhas);
    std::size_t bytes = 0, pdf = 0, paginas = 0, marcadas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Printing leaves the titles at 'I'. Without this reset the count below could be met by
        // marks from an earlier iteration. It needs no WHERE, as the table holds just the seeded
        // titles.
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SITUACAO_DUPLICATA = 'G'");
        state.ResumeTiming();
        ImprimeDuplicataFendrix(F_Nota_Faturada);
        // The last document is the job this iteration has just handed over; the printer file on
        // the next line is taken the same way.
        const print::PrintDocument& d = impressao.Sink().Documents().back();
        bytes += impressao.Sink().PrinterFiles().back().size();
        pdf += print::RenderPdf(d).size();
        paginas += d.pages.size();
        state.PauseTiming();
        // Counts the marks in the table itself, outside the measured time, and adds them up over
        // the iterations.
        marcadas += static_cast<std::size_t>(
            t.Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SITUACAO_DUPLICATA = 'I'").Integer());
        state.ResumeTiming();
    }
    // Releases the window while the database, a local of this function, still exists; lista must
    // not be used after this.
    ui::FreeAndNil(F_Nota_Faturada);
    // Two bills a note and one page a bill, so 1,000 an iteration: three iterations must give
    // 3,000 pages and 3,000 marks.
    const std::size_t contas = 2 * kNotas * static_cast<std::size_t>(state.iterations());
    if (paginas != contas) state.SkipWithError("nem toda duplicata saiu no arquivo");
    if (marcadas != contas) state.SkipWithError("nem todo título foi marcado impresso");
    state.counters["paginas"] = double(paginas) / double(state.iterations());
    state.counters["kB_arquivo_por_duplicata"] = double(bytes) / 1024.0 / double(contas);
    state.counters["kB_pdf_por_duplicata"] = double(pdf) / 1024.0 / double(contas);
    // Seconds a bill of the measured time.
    state.counters["s_por_duplicata"] =
        benchmark::Counter(2 * kNotas, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// Leaves the number of iterations to the library, which is why the totals above are compared with
// state.iterations() and not with a constant.
BENCHMARK(BM_Duplicatas1000ArquivoEPdf)->Unit(benchmark::kMillisecond);

}  // namespace
