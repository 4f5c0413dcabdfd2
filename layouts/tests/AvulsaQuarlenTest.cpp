// Quarlen's standalone form on the fixture's invoices: its cells and goldens after the
// owner's print dialog, the goods and services areas carried over further forms, the
// discounts, the additional data, and the recording only once the job printed.
#include <memory>

#include "layouts/nota_avulsa/AvulsaQuarlen.h"
#include "layouts/tests/AvulsaFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/print/TextRenderer.h"
#include "shell/EntryPoints.h"

namespace layouts_testes {
namespace {

// Prints invoices through the layout's registered entry point and checks the resulting document
// cell by cell, then checks what the run wrote to the database. Each test shapes the rows first
// (invoices, lines, discounts, titles, remarks), calls Imprime, and reads pages back by row,
// column and width, with the page index last. The tables, the print job and its sink are shared by
// every run within one test, so a test that prints more than once must put rows and sink back
// itself, or use an invoice of its own. The helpers here add only what this layout needs on top of
// FormaAvulsa.
class AvulsaQuarlen : public FormaAvulsa {
protected:
    // The base set-up has to run first, because the last statement updates invoice 201, which must
    // already be there. That invoice gets condition 7, the text expected in row 21. Condition 8 is
    // given to no invoice, so a lookup that ignored the key could show "A VISTA" instead.
    void SetUp() override {
        FormaAvulsa::SetUp();
        t.Insert("KORVA_VEN.CONDICAO_PAGAMENTO",
                 {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 7}, {"DESCRICAO", "30/60/90 DIAS"}});
        t.Insert("KORVA_VEN.CONDICAO_PAGAMENTO", {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 8}, {"DESCRICAO", "A VISTA"}});
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_CONDICAO_PAGAMENTO = 7 WHERE SEQUENCIAL_NOTA_SAIDA = 201");
    }
    // The print dialog confirms; the job opens in the preview, printed from it unless told
    // otherwise. The layout as the host reaches it, by its name.
    const print::PrintDocument& Imprime(const std::vector<int>& notas, bool daPrevia = true) {
        // The answer to the dialog is queued before the run, since the dialog opens inside it. The
        // preview policy is set on every call, so a false passed by one call does not linger into
        // the next.
        robot.ExpectPrintSetup(true);
        impressao.Policy().SetPressPrintInPreview(daPrevia);
        return Roda(entrypoints::DaFamilia<entrypoints::Familia::nota_avulsa>("ex_impressao_nota_avulsa_quarlen"),
                    notas);
    }
    // How often `texto` stands on the document's pages.
    static int Vezes(const print::PrintDocument& d, const std::string& texto) { return VezesAvulsa(d, texto); }
    // The fonts of the text placed at (linha, coluna); -1 where nothing was placed.
    static int Fonte(const print::PrintDocument& d, int linha, int coluna, int pagina = 0) {
        // The first text placed at exactly this cell decides. A text without fonts of its own
        // gives 0, meaning it follows the job's pitch, which keeps it apart from the -1 for an
        // empty cell: a remark of 48 characters gives 0, one of 49 gives comp12.
        for (const print::PrintOp& op : d.pages[static_cast<std::size_t>(pagina)].ops)
            if (op.kind == print::PrintOp::Kind::Text && op.row == linha && op.col == coluna)
                return op.withFonts ? static_cast<int>(op.fonts) : 0;
        return -1;
    }
    // Lines of kind `tipo` on invoice `seq`, one per description, each of `valor`.
    void Linhas(int seq, const char* tipo, const std::vector<std::string>& descricoes, double valor = 10) {
        // Keys are built from the invoice and a running count: the first line added to invoice 270
        // in a test gets 270500, the next 270501. The layout sorts lines by the text of their
        // keys, so keys of equal length keep the order of the descriptions. Past 500 lines in one
        // test the keys would enter the next invoice's thousand. Quantity is fixed at 1, so price
        // and total are the same value.
        for (const std::string& d : descricoes)
            t.Insert("KORVA_MAT.ITEM_NOTA_SERVICO", {{"SEQUENCIAL_ITEM_NOTA_SERVICO", seq * 1000 + 500 + linhas_++},
                                                     {"SEQUENCIAL_NOTA_SAIDA", seq},
                                                     {"TIPO", tipo},
                                                     {"DESCRICAO", d},
                                                     {"QUANTIDADE", 1},
                                                     {"VALOR_UNITARIO", valor},
                                                     {"VALOR_TOTAL", valor},
                                                     {"UNIDADE", "UN"}});
    }
    // Percentage and value are stored as given and need not agree with each other or with the
    // lines, so a test can tell which of the two a cell shows. The id must be new within the test.
    void Desconto(int id, int nota, const char* tipo, double percentual, double valor) {
        t.Insert("KORVA_MAT.NOTA_SAIDA_DESCONTO", {{"ID_NOTA_SAIDA_DESCONTO", id},
                                                   {"SEQUENCIAL_NOTA_SAIDA", nota},
                                                   {"TIPO", tipo},
                                                   {"PERCENTUAL", percentual},
                                                   {"VALOR", valor}});
    }
    // Letters run from A to Z and start again, so the character at position i is known: position
    // 45 is 'T', as 45 mod 26 is 19. A piece cut at the wrong place therefore shows, and having no
    // blanks the text loses nothing to Trim. This overload hides the base's Texto, which takes a
    // query; the using declaration below brings that one back.
    static std::string Texto(int tamanho) {
        std::string s;
        for (int i = 0; i < tamanho; ++i) s += static_cast<char>('A' + i % 26);
        return s;
    }
    using FormaAvulsa::Texto;

private:
    // Runs on across invoices and calls within a test, so two calls for the same invoice do not
    // collide. GoogleTest builds a new fixture object for each test, which starts it at 0 again.
    int linhas_ = 0;
};

TEST_F(AvulsaQuarlen, TheFixtureInvoiceMatchesItsCellsAndGoldens) {
    // The nature and tax type match a tax of invoice 201, which is what makes the remark print;
    // its 100 characters need three rows.
    t.Insert("KORVA_MAT.OBSERVACAO_IMPOSTO", {{"ID_OBSERVACAO_IMPOSTO", 1},
                                              {"SEQUENCIAL_NATUREZA_OPERACAO", 5101},
                                              {"CODIGO_TIPO_IMPOSTO", 1},
                                              {"OBSERVACAO", Texto(100)}});
    const print::PrintDocument& d = Imprime({kAvulsaColvera});
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(impressao.Policy().PreviewsShown().size(), 1u) << "the job opens in the preview";
    // Packs both sizes in one comparison: 88 lines times 1000 plus 166 columns.
    EXPECT_EQ(d.pages[0].lines * 1000 + d.pages[0].columns, 88166);
    EXPECT_EQ(d.pages[0].pitch, print::TFonteTamanhoPadrao::S12cpp);
    Goldens("avulsa_quarlen", d);
    // The header: number, exit mark, "code-description" in 30, the customer by name alone.
    EXPECT_EQ(Em(d, 3, 86, 6) + "|" + Em(d, 4, 63, 2) + "|" + Em(d, 11, 1, 31) + "|" + Em(d, 11, 33, 4),
              "004101|XX|5101-VENDA DE PRODUÇÃO DO ESTA |5101");
    // The name is read from one column before it to one after, so the blanks at both ends prove
    // that it starts in column 2 and that nothing follows it.
    EXPECT_EQ(Em(d, 14, 1, 24) + "|" + Em(d, 14, 63, 18) + "|" + Em(d, 14, 86, 10),
              " ACOUGUE BOA CARNE LTDA |11.222.333/0001-81|13/03/2024");
    EXPECT_EQ(Em(d, 16, 2, 21) + "|" + Em(d, 16, 49, 6) + "|" + Em(d, 16, 73, 9) + "|" + Em(d, 16, 86, 10),
              "RUA DAS PALMEIRAS 120|CENTRO|79000-000|13/03/2024");
    EXPECT_EQ(Em(d, 18, 2, 12) + "|" + Em(d, 18, 45, 14) + "|" + Em(d, 18, 59, 2) + "|" + Em(d, 18, 63, 12),
              "CAMPO GRANDE|(67) 3321-0000|SP|110042490114");
    // The payment condition and three titles: due date, then the value right-aligned in 13,
    // the date kept whole.
    EXPECT_EQ(Em(d, 21, 1, 23) + "|" + Em(d, 21, 28, 21) + "|" + Em(d, 22, 28, 21) + "|" + Em(d, 21, 51, 21),
              "Condicao.:30/60/90 DIAS|12/04/2024     223,95|13/05/2024     223,95|12/06/2024     223,94");
    // 12,345 kg at 19,90 is 245,67; the code in six, the description left in 38.
    EXPECT_EQ(Em(d, 26, 1, 6) + "|" + Em(d, 26, 8, 38) + "|" + Em(d, 26, 57, 3) + "|" + Em(d, 26, 62, 2) + "|" +
                  Em(d, 26, 65, 7) + "|" + Em(d, 26, 74, 10) + "|" + Em(d, 26, 84, 10) + "|" + Em(d, 26, 95, 2),
              "   101|PICANHA BOVINA RESFRIADA              |000|KG|012,345|   19,9000|    245,67|12");
    // The quantity has at least three whole digits and only the decimals it holds, right-aligned
    // in seven: 8,5 becomes "  008,5", while 12,345 fills the field as "012,345".
    EXPECT_EQ(Em(d, 27, 8, 31) + "|" + Em(d, 27, 65, 7), "ALCATRA BOVINA EMBALADA A VACUO|  008,5");
    // The body remark one row below the goods, its lines joined.
    EXPECT_EQ(core::Trim(Linha(d, 28)) + "|" + Em(d, 29, 7, 39), "|ENTREGAR PELA MANHÃ PORTARIA 2 - DOCA 4");
    // The service of 170 characters: two pieces of 45 in a pass, the rest in the next. The
    // amount begins where the price ends: the price keeps its last digit.
    EXPECT_EQ(Em(d, 42, 5, 45) + "|" + Em(d, 42, 50, 7) + "|" + Em(d, 42, 65, 19),
              "SERVICO DE DESOSSA, TOALETE E PORCIONAMENTO D|    001|  150,0000   150,00");
    EXPECT_EQ(
        Em(d, 43, 5, 45) + "|" + Em(d, 44, 5, 45) + "|" + core::Trim(Linha(d, 45)) + "|" + core::Trim(Linha(d, 46)),
        "E CORTES BOVINOS RESFRIADOS, COM EMBALAGEM A|VACUO, ETIQUETAGEM INDIVIDUAL E ACONDICIONAME|"
        "NTO EM CAIXAS DE PAPELAO ONDULADO|");
    // ISS and services; the totals, the freight whatever its type; carrier, volumes.
    EXPECT_EQ(Em(d, 48, 84, 10) + "|" + Em(d, 53, 84, 10), "      0,00|    150,00");
    EXPECT_EQ(Em(d, 58, 8, 4) + Em(d, 58, 24, 4) + Em(d, 58, 50, 4) + Em(d, 58, 70, 4) + "|" + Em(d, 58, 82, 6),
              "0,000,000,000,00|521,84");
    // The last box is goods plus services: 521,84 + 150,00 = 671,84, also the sum of the three
    // titles (223,95 + 223,95 + 223,94). The freight of 35,00 is shown but not added.
    EXPECT_EQ(Em(d, 60, 8, 5) + "|" + Em(d, 60, 24, 4) + Em(d, 60, 50, 4) + Em(d, 60, 70, 4) + "|" + Em(d, 60, 82, 6),
              "35,00|0,000,000,00|671,84");
    EXPECT_EQ(Em(d, 63, 4, 9) + "|" + Em(d, 63, 56, 1), "O PROPRIO|1");
    // The last figure, 20,845, equals the two goods quantities together, 12,345 + 8,5.
    EXPECT_EQ(Em(d, 67, 10, 2) + "|" + Em(d, 67, 20, 6) + "|" + Em(d, 67, 72, 6) + "|" + Em(d, 67, 85, 6),
              "18|CAIXAS|22,845|20,845");
    // The ICMS remark (52 characters) in 12 cpi, pieces of 45; the tax remark from the row
    // below in pieces of 46.
    EXPECT_EQ(Em(d, 70, 7, 45) + "|" + core::Trim(Linha(d, 71)),
              "BASE DE CALCULO REDUZIDA CONFORME DECRETO 9.9|99/2024");
    EXPECT_EQ(Fonte(d, 70, 7), static_cast<int>(print::comp12));
    const std::string tributo = Texto(100);
    // 100 characters make pieces of 46, 46 and 8.
    EXPECT_EQ(core::Trim(Linha(d, 72)) + "|" + core::Trim(Linha(d, 73)) + "|" + core::Trim(Linha(d, 74)),
              tributo.substr(0, 46) + "|" + tributo.substr(46, 46) + "|" + tributo.substr(92));
    // Trim discards the position, so the starting column is pinned by a check of its own.
    EXPECT_EQ(Em(d, 72, 7, 1), "A");
    EXPECT_EQ(Em(d, 84, 87, 6), "004101");
    // Recorded: 'I', the titles under the number; the company's series stays.
    EXPECT_EQ(
        Estado(kAvulsaColvera) + " " + Numero(kAvulsaColvera) + " " + Sequencia(4) + " " + TitulosDe(kAvulsaColvera),
        "I 4101 500 4101-1,4101-2,4101-3");
}

TEST_F(AvulsaQuarlen, AnInvoiceIsRecordedOnlyWhenItsJobPrintedFromThePreview) {
    // One way a run can end per case: como picks the path, entregues is how many documents reach
    // the sink, and estado joins status, number, the company's series and the title numbers. Only
    // the first case renames the titles. The last one prints an invoice already at 'I': it is
    // delivered again, but its titles keep their numbers.
    struct Caso {
        const char* nome;
        const char* situacao;
        enum { DaPrevia, PreviaFechada, Falha, DialogoCancelado } como;
        std::size_t entregues;
        const char* estado;
    } casos[] = {
        {"impressa da prévia", "G", Caso::DaPrevia, 1, "I 4101 500 4101-1,4101-2,4101-3"},
        {"prévia fechada", "G", Caso::PreviaFechada, 0, "G 4101 500 201-1,201-2,201-3"},
        {"impressora recusa", "G", Caso::Falha, 0, "G 4101 500 201-1,201-2,201-3"},
        {"diálogo cancelado", "G", Caso::DialogoCancelado, 0, "G 4101 500 201-1,201-2,201-3"},
        {"já impressa", "I", Caso::DaPrevia, 1, "I 4101 500 201-1,201-2,201-3"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // All cases share invoice 201, and the first leaves it at 'I', so the status is set again
        // before each one.
        t.Exec(std::string("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = '") + c.situacao +
               "' WHERE SEQUENCIAL_NOTA_SAIDA = 201");
        // Undoes the renaming of a recorded case from the title's key: 2011 - 2010 gives '201-1'.
        // Without it the later cases would start from 4101-1 and their expectations would fail.
        t.Exec(
            "UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '201-' || (SEQUENCIAL_TITULO_RECEBER - 2010) "
            "WHERE SEQUENCIAL_TITULO_RECEBER IN (2011, 2012, 2013)");
        // The sink and the preview list keep growing from case to case, so both are counted
        // beforehand and only the difference is judged.
        const std::size_t antes = impressao.Sink().Documents().size();
        const std::size_t previas = impressao.Policy().PreviewsShown().size();
        // Desligada stands for a printer that refuses the job; a null sink sends the documents
        // back to the one counted here.
        job.SetSink(c.como == Caso::Falha ? std::make_shared<Desligada>() : nullptr);
        if (c.como == Caso::Falha) EXPECT_THROW(Imprime({kAvulsaColvera}), core::Exception);
        else if (c.como == Caso::DialogoCancelado) {
            // Imprime queues a confirming answer, so the cancelled dialog goes round it: the key
            // is set by hand, the refusal queued, and the layout's function called directly.
            // Nothing may be previewed, which the unchanged count shows.
            Chave0({kAvulsaColvera});
            robot.ExpectPrintSetup(false);
            ImprimeNotaAvulsaQuarlen(&dono, &job);
            EXPECT_EQ(impressao.Policy().PreviewsShown().size(), previas) << "no job opened";
        } else Imprime({kAvulsaColvera}, c.como == Caso::DaPrevia);
        job.SetSink(nullptr);
        EXPECT_EQ(impressao.Sink().Documents().size() - antes, c.entregues);
        EXPECT_EQ(Estado(kAvulsaColvera) + " " + Numero(kAvulsaColvera) + " " + Sequencia(4) + " " +
                      TitulosDe(kAvulsaColvera),
                  c.estado);
    }
}

TEST_F(AvulsaQuarlen, AnErrorInAnInvoiceDropsTheJobAndRecordsNothing) {
    // The discounts are read while an invoice is being laid out, so without their table the run
    // fails before the job is finished. Contrast the tax remarks, whose missing table only leaves
    // them out.
    t.Exec("DROP TABLE KORVA_MAT.NOTA_SAIDA_DESCONTO");
    const std::size_t antes = impressao.Sink().Documents().size();
    EXPECT_THROW(Imprime({kAvulsaColvera, kAvulsaDravo}), core::Exception);
    EXPECT_EQ(impressao.Sink().Documents().size(), antes) << "nothing delivered";
    // Both invoices are asked for, since one failure must leave the whole run unrecorded: 'G'
    // twice and the titles as they were.
    EXPECT_EQ(Estado(kAvulsaColvera) + Estado(kAvulsaDravo) + " " + TitulosDe(kAvulsaColvera), "GG 201-1,201-2,201-3");
}

TEST_F(AvulsaQuarlen, TheInvoicesOfARunEachTakeTheirPagesAndAreRecordedOnlyAfterTheJobPrinted) {
    std::string naEntrega;
    // The spy runs its function when the job is handed over, which is the moment to see whether
    // anything was written too early. It holds naEntrega by reference while the job belongs to the
    // fixture and outlives that local, so the sink is taken off again right after the run.
    job.SetSink(std::make_shared<EspiaAvulsa>(
        [&] { naEntrega = Estado(kAvulsaColvera) + Estado(kAvulsaDravo) + " " + TitulosDe(kAvulsaDravo); }));
    // Any value but 0 would do: the check below then shows that the run itself puts the tag back
    // to 0.
    job.SetTag(5);
    // The keys are passed in the reverse of their order, so finding 004101 on the first page
    // proves the sorting.
    const print::PrintDocument& d = Imprime({kAvulsaDravo, kAvulsaColvera});
    job.SetSink(nullptr);
    EXPECT_EQ(naEntrega, "GG 207-1,207-2") << "nothing written while the printer takes the job";
    // The titles take the invoice's number, 301, while the series of company 3 stays at 300:
    // recording uses the number the invoice already has and draws no new one.
    EXPECT_EQ(Estado(kAvulsaColvera) + Estado(kAvulsaDravo) + " " + TitulosDe(kAvulsaDravo) + " " + Sequencia(3),
              "II 301-1,301-2 300");
    EXPECT_EQ(job.Tag(), 0);
    ASSERT_EQ(d.pages.size(), 2u) << "a page each, in key order";
    EXPECT_EQ(Em(d, 3, 86, 6, 0) + " " + Em(d, 3, 86, 6, 1), "004101 000301");
    // The second starts afresh: its own goods, services and totals only.
    EXPECT_EQ(Em(d, 26, 8, 7, 1) + Em(d, 42, 5, 5, 1) + "|" + Em(d, 53, 84, 10, 1) + Em(d, 58, 82, 6, 1),
              "PICANHAFRETE|    300,00265,53");
    EXPECT_EQ(Em(d, 48, 84, 10, 1), "      8,00") << "the ISS its taxes hold";
    // This invoice has two titles. They fill rows 21 and 22 of the first column before moving
    // right, so the second column stays empty in row 21.
    EXPECT_EQ(core::Trim(Em(d, 21, 1, 27, 1)) + "|" + Em(d, 21, 28, 21, 1) + "|" + core::Trim(Em(d, 21, 51, 21, 1)),
              "Condicao.:|12/04/2024     282,77|")
        << "no payment condition of its own";
}

TEST_F(AvulsaQuarlen, ThirteenGoodsGoOverASecondPageWithTheirCarriedTotal) {
    // Twelve lines just fit and thirteen just do not. The seven-digit number tries the width: it
    // prints whole on the last page but keeps only its last six digits on a page that goes on.
    struct Caso {
        int itens, numero;
        std::size_t paginas;
        const char* numeroQueSegue;
        const char* numeroFinal;
    } casos[] = {{12, 3012, 1, "", "003012"}, {13, 3013, 2, "3013", "003013"}, {13, 1234567, 2, "234567", "1234567"}};
    int seq = 260;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        // Each invoice gets a key of its own (261, 262, 263), so a case finds no status or lines
        // left by the one before. Its goods lines are worth 10,00 each.
        Avulsa(++seq, 4, c.numero, c.itens);
        t.Exec(
            "UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET CODIGO_NATUREZA_OPERACAO = '5101' WHERE SEQUENCIAL_NOTA_SAIDA = " +
            std::to_string(seq));
        const print::PrintDocument& d = Imprime({seq});
        ASSERT_EQ(d.pages.size(), c.paginas);
        EXPECT_EQ(Vezes(d, "PICANHA"), c.itens) << "every line once";
        EXPECT_EQ(Estado(seq), "I");
        // Page indexes start at 0, so a single page has index 0 and serves as both first and last.
        const int ultima = static_cast<int>(c.paginas) - 1;
        EXPECT_EQ(Em(d, 84, 87, 7, ultima), c.numeroFinal);
        EXPECT_EQ(Em(d, 3, 86, 7, ultima), c.numeroFinal);
        if (c.paginas == 1) {
            EXPECT_EQ(Em(d, 37, 8, 7) + "|" + core::Trim(Linha(d, 38)) + "|" + Em(d, 58, 82, 6), "PICANHA||120,00");
            continue;
        }
        // The golden belongs to number 3013; the case with the other number has the same break but
        // different cells.
        if (c.numero == 3013) Goldens("avulsa_quarlen_transporte", d);
        // Rows 26 to 37 take the twelve lines and row 38 the amount so far, 12 x 10,00 = 120,00.
        EXPECT_EQ(Em(d, 37, 8, 7, 0) + "|" + Em(d, 38, 28, 27, 0), "PICANHA|A TRANSPORTAR....    120,00");
        // The widths read add up to 77: 6 + 6 + 6 + 16 + 1 + 16 + 2 + 9 + 3 + 5 + 7. Changing one
        // of them means changing the count below.
        EXPECT_EQ(Em(d, 58, 8, 6, 0) + Em(d, 58, 82, 6, 0) + Em(d, 60, 70, 6, 0) + Em(d, 63, 4, 16, 0) +
                      Em(d, 63, 56, 1, 0) + Em(d, 65, 48, 16, 0) + Em(d, 65, 70, 2, 0) + Em(d, 65, 75, 9, 0) +
                      Em(d, 67, 10, 3, 0) + Em(d, 67, 20, 5, 0) + Em(d, 67, 85, 7, 0),
                  std::string(77, '*'))
            << "its totals and carrier boxes filled";
        EXPECT_EQ(core::Trim(Em(d, 48, 84, 10, 0)) + core::Trim(Em(d, 53, 84, 10, 0)), "")
            << "no ISS boxes without services";
        EXPECT_EQ(core::Trim(Em(d, 84, 87, 7, 0)), c.numeroQueSegue) << "the plain number on the page that goes on";
        // The header again, the nature cut to 25; the amount brought, then the 13th.
        EXPECT_EQ(Em(d, 11, 1, 31, 1) + "|" + Em(d, 14, 2, 22, 1),
                  "5101-VENDA DE PRODUÇÃO DO      |ACOUGUE BOA CARNE LTDA");
        // The amount brought takes row 26, which pushes the first line of the page down to row 27.
        EXPECT_EQ(Em(d, 26, 2, 26, 1) + "|" + Em(d, 27, 8, 7, 1) + "|" + core::Trim(Linha(d, 28, 1)),
                  "DE TRANSPORTE ..... 120,00|PICANHA|");
        EXPECT_EQ(core::Trim(Linha(d, 21, 1)), "") << "the instalments only on the first page";
        // 13 x 10,00 = 130,00: the totals cover the whole invoice, not just the lines of the last
        // page.
        EXPECT_EQ(Em(d, 58, 82, 6, 1) + Em(d, 60, 82, 6, 1), "130,00130,00") << "the totals on the last";
    }
}

TEST_F(AvulsaQuarlen, GoodsWithoutValueBreakOnTheirLineCount) {
    Avulsa(270, 4, 2700, 0);
    // 25 lines make pages of 12, 12 and 1. A break that relied on the amount carried being above
    // zero would miss these, as they are worth nothing.
    Linhas(270, "P", std::vector<std::string>(25, "BRINDE"), 0);
    const print::PrintDocument& d = Imprime({270});
    ASSERT_EQ(d.pages.size(), 3u) << "twelve a page";
    EXPECT_EQ(Vezes(d, "BRINDE"), 25);
    // The shortened word catches both texts, "A TRANSPORTAR" and "DE TRANSPORTE".
    EXPECT_EQ(Vezes(d, "TRANSPORT"), 0) << "no amount to carry";
    for (int pg = 0; pg < 3; ++pg) EXPECT_EQ(Em(d, 26, 8, 6, pg), "BRINDE") << pg;
    // With no row spent on an amount brought, the second page holds twelve lines from 26 to 37
    // again and the third only one.
    EXPECT_EQ(Em(d, 37, 8, 6, 1) + "|" + core::Trim(Linha(d, 27, 2)), "BRINDE|");
    // The asterisks depend on the form going on, not on there being an amount: the middle page has
    // them, and the last shows a total of 0,00.
    EXPECT_EQ(Em(d, 58, 8, 6, 1) + Em(d, 58, 82, 4, 2), "******0,00");
}

TEST_F(AvulsaQuarlen, ServicesTakeThirteenPassesAPageWithTheirRemarkOnEachPage) {
    // Services alone: 45 characters in one row, 46 in a row and the last in a pass of its own.
    Avulsa(280, 4, 2800, 0);
    t.Exec(
        "UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'RETIRAR NA PORTARIA' WHERE SEQUENCIAL_NOTA_SAIDA = 280");
    Linhas(280, "S", {Texto(45), Texto(46), "DEPOIS"});
    const print::PrintDocument& s = Imprime({280});
    ASSERT_EQ(s.pages.size(), 1u);
    // The text of 46 fills row 43 and leaves its last letter, 'T', in row 44. That row counts as a
    // full pass, so the next service starts in row 45.
    EXPECT_EQ(Em(s, 42, 5, 45) + "|" + Em(s, 42, 50, 7) + "|" + Em(s, 43, 5, 45) + "|" + core::Trim(Linha(s, 44)) +
                  "|" + Em(s, 45, 5, 6),
              Texto(45) + "|    001|" + Texto(45) + "|T|DEPOIS");
    EXPECT_EQ(core::Trim(Linha(s, 44)), "T") << "no amounts on the rest's row";
    EXPECT_EQ(Em(s, 47, 7, 19), "RETIRAR NA PORTARIA") << "the remark in the services' area, a row below";
    EXPECT_EQ(core::Trim(Em(s, 26, 1, 96)), "") << "no goods";
    // Fourteen: thirteen passes from row 42, the remark, then the amount carried below it.
    Avulsa(281, 4, 2810, 0);
    t.Exec(
        "UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'RETIRAR NA PORTARIA' WHERE SEQUENCIAL_NOTA_SAIDA = 281");
    std::vector<std::string> servicos;
    // Numbers of three digits keep one name from being part of another, as "SERVICO 1" would be of
    // "SERVICO 10"; Vezes searches for the text anywhere on the pages.
    for (int k = 0; k < 14; ++k) servicos.push_back("SERVICO " + std::to_string(100 + k));
    Linhas(281, "S", servicos);
    const print::PrintDocument& d = Imprime({281});
    ASSERT_EQ(d.pages.size(), 2u);
    for (int k = 0; k < 14; ++k) EXPECT_EQ(Vezes(d, servicos[static_cast<std::size_t>(k)]), 1) << k;
    // Thirteen passes run from row 42 to row 54; row 55 stays empty ahead of the remark.
    EXPECT_EQ(Em(d, 42, 5, 11, 0) + Em(d, 54, 5, 11, 0) + "|" + core::Trim(Linha(d, 55, 0)), "SERVICO 100SERVICO 112|");
    EXPECT_EQ(core::Trim(Linha(d, 56, 0)) + "|" + Em(d, 57, 28, 27, 0),
              "RETIRAR NA PORTARIA|A TRANSPORTAR....    130,00");
    // The same boxes stay blank on a continued page of an invoice without services; they are
    // filled only when there are services to total.
    EXPECT_EQ(Em(d, 48, 86, 6, 0) + Em(d, 53, 86, 6, 0), "************") << "the ISS boxes filled";
    // The second page starts with the amount brought in row 42, so the last service is in row 43
    // and the remark, after an empty row, in 45.
    EXPECT_EQ(Em(d, 42, 2, 26, 1) + "|" + Em(d, 43, 5, 11, 1) + "|" + Em(d, 45, 7, 19, 1),
              "DE TRANSPORTE ..... 130,00|SERVICO 113|RETIRAR NA PORTARIA");
    EXPECT_EQ(Em(d, 53, 84, 10, 1) + "|" + core::Trim(Em(d, 26, 1, 96, 1)), "    140,00|") << "no goods brought";
}

TEST_F(AvulsaQuarlen, TheHeldGoodsLinePrintsOnceAndTheServicesGoOn) {
    // One goods line of one row and fourteen services: the line waits (14 > 12) while the
    // services wait for a full goods area; it prints, every line once, totals at the end.
    Avulsa(290, 4, 2900, 1);
    std::vector<std::string> servicos;
    for (int k = 0; k < 14; ++k) servicos.push_back("SERVICO " + std::to_string(100 + k));
    Linhas(290, "S", servicos);
    const print::PrintDocument& d = Imprime({290});
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(Vezes(d, "PICANHA"), 1);
    for (const std::string& s : servicos) EXPECT_EQ(Vezes(d, s), 1) << s;
    // Both areas carry their own amount as long as the form goes on, even the goods, which have
    // nothing left to print: 1 x 10,00 in row 27 and 13 x 10,00 in row 55.
    EXPECT_EQ(Em(d, 26, 8, 7, 0) + "|" + Em(d, 27, 28, 26, 0) + "|" + Em(d, 55, 28, 27, 0),
              "PICANHA|A TRANSPORTAR....    10,00|A TRANSPORTAR....    130,00");
    EXPECT_EQ(Em(d, 26, 2, 25, 1) + "|" + Em(d, 42, 2, 26, 1) + "|" + Em(d, 43, 5, 11, 1),
              "DE TRANSPORTE ..... 10,00|DE TRANSPORTE ..... 130,00|SERVICO 113");
    // The services total 14 x 10,00; the goods stay at 10,00, so the line held back is neither
    // lost nor counted twice.
    EXPECT_EQ(Em(d, 53, 84, 10, 1) + Em(d, 58, 82, 5, 1), "    140,0010,00");
    EXPECT_EQ(Estado(290), "I");
    // Thirteen goods lines and thirty services: twelve goods and thirteen services on the
    // first page; the thirteenth line waits on the second, under the goods brought, while
    // seventeen services are to come, then prints; the services go on to a third.
    Avulsa(291, 4, 2910, 13);
    std::vector<std::string> muitos;
    for (int k = 0; k < 30; ++k) muitos.push_back("SERVICO " + std::to_string(200 + k));
    Linhas(291, "S", muitos);
    const print::PrintDocument& h = Imprime({291});
    ASSERT_EQ(h.pages.size(), 3u);
    EXPECT_EQ(Vezes(h, "PICANHA"), 13);
    for (const std::string& s : muitos) EXPECT_EQ(Vezes(h, s), 1) << s;
    // The goods brought are twelve lines, 120,00, without the thirteenth that prints under them.
    // The services resume at 213, right after the thirteen of the first page (200 to 212).
    EXPECT_EQ(Em(h, 26, 2, 26, 1) + "|" + Em(h, 27, 8, 7, 1) + "|" + Em(h, 42, 2, 26, 1) + "|" + Em(h, 43, 5, 11, 1),
              "DE TRANSPORTE ..... 120,00|PICANHA|DE TRANSPORTE ..... 130,00|SERVICO 213");
    // 30 x 10,00 for the services and 13 x 10,00 for the goods.
    EXPECT_EQ(Em(h, 53, 84, 10, 2) + "|" + core::Trim(Em(h, 58, 80, 8, 2)), "    300,00|130,00")
        << "the totals on the last page";
    EXPECT_EQ(Estado(291), "I");
}

TEST_F(AvulsaQuarlen, ALineOfUnitZeroIsBilledByValueAndAServiceKeepsItsPrice) {
    // Two of 12,50 for 25,00 under unit '0': the goods line shows neither quantity nor
    // price, the service its price as typed and no quantity.
    Avulsa(295, 4, 2950, 1);
    // Every line of the invoice is changed, whatever its kind, so this runs before the service is
    // inserted. The service is written out by hand because Linhas always gives unit "UN" and
    // quantity 1.
    t.Exec(
        "UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET UNIDADE = '0', QUANTIDADE = 2, VALOR_UNITARIO = 12.5, VALOR_TOTAL = 25 "
        "WHERE SEQUENCIAL_NOTA_SAIDA = 295");
    t.Insert("KORVA_MAT.ITEM_NOTA_SERVICO", {{"SEQUENCIAL_ITEM_NOTA_SERVICO", 29590},
                                             {"SEQUENCIAL_NOTA_SAIDA", 295},
                                             {"TIPO", "S"},
                                             {"DESCRICAO", "FRETE POR VIAGEM"},
                                             {"QUANTIDADE", 2},
                                             {"VALOR_UNITARIO", 12.5},
                                             {"VALOR_TOTAL", 25},
                                             {"UNIDADE", "0"}});
    const print::PrintDocument& d = Imprime({295});
    // Quantity and price are printed as zeros, not left blank, while the amount stays 25,00.
    EXPECT_EQ(Em(d, 26, 65, 7) + "|" + Em(d, 26, 74, 10) + "|" + Em(d, 26, 84, 10), "    000|    0,0000|     25,00");
    // Only the quantity becomes zero here; the price of 12,50 still prints with its four decimals.
    EXPECT_EQ(Em(d, 42, 5, 16) + "|" + Em(d, 42, 50, 7) + "|" + Em(d, 42, 65, 10) + "|" + core::Trim(Em(d, 42, 75, 9)),
              "FRETE POR VIAGEM|    000|   12,5000|25,00");
}

TEST_F(AvulsaQuarlen, AGoodsDescriptionTakesPiecesOf45UpToFive) {
    // Each length sits on an edge: 45 fills one row, 46 puts a single letter in a second, 181 is 4
    // x 45 + 1 and opens the fifth, and 230 is 5 x 45 + 5, whose last five letters have no row.
    struct Caso {
        int tamanho, linhas;
    } casos[] = {{45, 1}, {46, 2}, {181, 5}, {230, 5}};
    int seq = 300;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tamanho);
        ++seq;
        Avulsa(seq, 4, seq, 1);
        const std::string texto = Texto(c.tamanho);
        // Two blanks lead the stored text; if they were kept, each piece would be shifted by two
        // letters.
        t.Exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = '  " + texto +
               "' WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(seq));
        const print::PrintDocument& d = Imprime({seq});
        EXPECT_EQ(Em(d, 26, 8, 45), texto.substr(0, 45)) << "its leading blanks dropped";
        // The piece expected for row l starts at 45 x l, and substr stops at the end of the text:
        // for 181 letters, l = 4 gives one letter.
        for (int l = 1; l < c.linhas; ++l)
            EXPECT_EQ(core::Trim(Linha(d, 26 + l)), texto.substr(static_cast<std::size_t>(45 * l), 45)) << l;
        EXPECT_EQ(core::Trim(Linha(d, 26 + c.linhas)), "") << "the rest is not printed";
    }
}

TEST_F(AvulsaQuarlen, TheDiscountsFollowTheGoodsOrTheServicesAndAreNotCarried) {
    // Goods alone: each kind of discount once, in the goods area after the lines.
    Avulsa(330, 4, 3300, 2);
    // The two "PR" rows are alike and must give one printed row. The "TR" row belongs to invoice
    // 201 and must not appear on 330.
    Desconto(9301, 330, "PR", 5, 1);
    Desconto(9302, 330, "PR", 5, 1);
    Desconto(9303, 330, "CO", 2, 0.4);
    Desconto(9304, 330, "SF", 3, 0.6);
    Desconto(9305, 201, "TR", 9, 9);
    const print::PrintDocument& p = Imprime({330});
    EXPECT_EQ(Em(p, 28, 8, 20) + "|" + Em(p, 28, 74, 10) + "|" + Em(p, 28, 84, 10),
              "DESCONTO PROMOCIONAL|     5,00%|      1,00");
    EXPECT_EQ(Em(p, 29, 8, 18) + "|" + Em(p, 29, 74, 20), "DESCONTO CONCEDIDO|     2,00%      0,40");
    // A kind the layout has no wording for still shows its percentage and value.
    EXPECT_EQ(core::Trim(Em(p, 30, 1, 73)) + "|" + Em(p, 30, 74, 20), "|     3,00%      0,60") << "a kind without text";
    EXPECT_EQ(core::Trim(Linha(p, 31)) + "|" + core::Trim(Em(p, 42, 1, 96)) + core::Trim(Em(p, 48, 80, 20)), "|")
        << "another invoice's discount is not listed; no services";
    // Two lines of 10,00: the discounts are listed but not taken off the goods total.
    EXPECT_EQ(Em(p, 58, 82, 5), "20,00");
    // Goods and services: the goods' rows of the discounts stay empty, the discounts print
    // in the services' area one row below the current one.
    Avulsa(331, 4, 3310, 2);
    Linhas(331, "S", {"SERVICO A"}, 50);
    Desconto(9311, 331, "PR", 5, 1);
    Desconto(9312, 331, "ES", 10, 2);
    const print::PrintDocument& s = Imprime({331});
    // Rows 28 and 29 are the ones the two discounts would have taken after the goods.
    EXPECT_EQ(Em(s, 27, 8, 7) + "|" + core::Trim(Linha(s, 28)) + core::Trim(Linha(s, 29)), "PICANHA|");
    EXPECT_EQ(Em(s, 42, 5, 9) + "|" + core::Trim(Linha(s, 43)) + "|" + Em(s, 44, 8, 38) + "|" + Em(s, 44, 65, 19),
              "SERVICO A||DESCONTO PROMOCIONAL                  |     5,00%     1,00");
    EXPECT_EQ(Em(s, 45, 8, 21) + "|" + Em(s, 45, 65, 19), "(#) DESCONTO ESPECIAL|    10,00%     2,00");
    EXPECT_EQ(Em(s, 53, 84, 10), "     50,00") << "the discounts are not services";
    // Carried over: the goods' amount is the goods' alone.
    Avulsa(332, 4, 3320, 2);
    std::vector<std::string> servicos;
    for (int k = 0; k < 14; ++k) servicos.push_back("SERVICO " + std::to_string(100 + k));
    Linhas(332, "S", servicos);
    Desconto(9321, 332, "CO", 2, 5);
    const print::PrintDocument& c = Imprime({332});
    ASSERT_EQ(c.pages.size(), 2u);
    // The amount carried is in row 29, not 28, because the one discount still uses up an empty row
    // after the two lines. It reads 20,00, so the discount of 5,00 is neither added nor taken off.
    EXPECT_EQ(Em(c, 29, 28, 26, 0) + "|" + Em(c, 26, 2, 25, 1), "A TRANSPORTAR....    20,00|DE TRANSPORTE ..... 20,00");
    // The discounts wait for the page where the services end, and again leave one empty row after
    // the last service.
    EXPECT_EQ(Em(c, 43, 5, 11, 1) + "|" + Em(c, 45, 8, 18, 1), "SERVICO 113|DESCONTO CONCEDIDO");
}

TEST_F(AvulsaQuarlen, SixTitlesOfAnySpeciesPrintAndAllAreRenamed) {
    TrocaTitulos(
        kAvulsaColvera,
        {{"201-1", 10}, {"201-2", 20}, {"201-3", 30}, {"201-4", 40}, {"201-5", 50}, {"201-6", 60}, {"201-7", 70}});
    // A title without a species must still be printed and renamed; a query joining the species
    // strictly would drop it.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_ESPECIE_TITULO = NULL WHERE NUMERO_TITULO = '201-2'");
    const print::PrintDocument& d = Imprime({kAvulsaColvera});
    // The titles go down before going right: first and second in column 28, third and fourth in
    // 51, fifth and sixth in 74.
    EXPECT_EQ(Em(d, 21, 28, 21) + "|" + Em(d, 22, 28, 21) + "|" + Em(d, 21, 51, 21) + "|" + Em(d, 22, 51, 21) + "|" +
                  Em(d, 21, 74, 21) + "|" + Em(d, 22, 74, 21),
              "12/04/2024      10,00|12/05/2024      20,00|12/06/2024      30,00|12/07/2024      40,00|"
              "12/08/2024      50,00|12/09/2024      60,00");
    EXPECT_EQ(Vezes(d, "12/10/2024"), 0) << "the seventh is not printed";
    EXPECT_EQ(TitulosDe(kAvulsaColvera), "4101-1,4101-2,4101-3,4101-4,4101-5,4101-6,4101-7");
    // Without titles: no payment condition.
    t.Exec("DELETE FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 201");
    // The titles themselves remain; only their links to the invoice are gone. That empties the
    // whole row, condition included, although the invoice still has condition 7.
    EXPECT_EQ(core::Trim(Linha(Imprime({kAvulsaColvera}), 21)), "");
}

TEST_F(AvulsaQuarlen, TheCustomersTaxNumberIsItsMaskWhateverItHolds) {
    // A foreign customer: only the person's mask's punctuation; the registration as the
    // database gives it. A person: the CPF mask.
    const print::PrintDocument& e = Imprime({kAvulsaEstrangeira});
    // The mask's dots and dash are printed even with no digits to put between them, hence "..-".
    EXPECT_EQ(Em(e, 14, 2, 19) + "|" + core::Trim(Em(e, 14, 63, 18)) + "|" + core::Trim(Em(e, 18, 63, 20)),
              "IMPORTADORA DEL SUR|..-|");
    // The carrier's name is read from the database by the base's Texto and compared in its first
    // 20 characters, so the expectation follows the fixture's data.
    EXPECT_EQ(Em(e, 63, 4, 20) + "|" + Em(e, 63, 56, 1), Texto("SELECT RAZAO_SOCIAL FROM KORVA_VEN.TRANSPORTADORA "
                                                               "WHERE SEQUENCIAL_TRANSPORTADORA = 1")
                                                                 .substr(0, 20) +
                                                             "|2");
    // Eleven digits call for the person's mask: 12345678901 prints as 123.456.789-01.
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET CGC = '12345678901' WHERE CODIGO_CLIENTE = 11");
    EXPECT_EQ(Em(Imprime({kAvulsaSenvara}), 14, 63, 14), "123.456.789-01");
}

TEST_F(AvulsaQuarlen, TheAdditionalDataAreTheCategorysRemarksThenTheTaxRemarks) {
    // Three cases in the category's remarks: a second one to be joined, one of blanks and line
    // breaks only that must not leave a stray "/", and one of another category that must stay out.
    t.Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = 'SEGUNDA' WHERE ID_ITEM_GRUPO_ICMS = 4");
    t.Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = '  \r\n ' WHERE ID_ITEM_GRUPO_ICMS = 2");
    t.Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = 'OUTRA CATEGORIA' WHERE ID_ITEM_GRUPO_ICMS = 3");
    // The first two share a text and must print once. The third is for a tax type the invoice does
    // not have, and the fourth for a nature found only in the taxes of the other invoice, added
    // just below.
    struct {
        int id, natureza, tipo;
        const char* texto;
    } tributos[] = {{1, 5101, 1, "ICMS DA 5101"},
                    {2, 5101, 1, "ICMS DA 5101"},
                    {3, 5101, 11, "ISS DA 5101"},
                    {4, 6101, 1, "ICMS DA 6101"}};
    // Another invoice's taxes carry another nature.
    t.Insert("KORVA_FIS.TRIBUTACAO_SAIDA", {{"ID_TRIBUTACAO_SAIDA", 209},
                                            {"SEQUENCIAL_NOTA_SAIDA", kAvulsaDravo},
                                            {"TIPO_IMPOSTO", 1},
                                            {"CODIGO_NATUREZA_OPERACAO", 6101}});
    for (const auto& o : tributos)
        t.Insert("KORVA_MAT.OBSERVACAO_IMPOSTO", {{"ID_OBSERVACAO_IMPOSTO", o.id},
                                                  {"SEQUENCIAL_NATUREZA_OPERACAO", o.natureza},
                                                  {"CODIGO_TIPO_IMPOSTO", o.tipo},
                                                  {"OBSERVACAO", o.texto}});
    // Every remark of the category, whatever its product, in the order its lines were
    // registered, joined by "/" (the blank one adds none); each tax remark of the invoice's
    // natures and tax types once.
    const print::PrintDocument& d = Imprime({kAvulsaColvera});
    EXPECT_EQ(Em(d, 70, 7, 45) + "|" + core::Trim(Linha(d, 71)) + "|" + core::Trim(Linha(d, 72)) + "|" +
                  core::Trim(Linha(d, 73)),
              "BASE DE CALCULO REDUZIDA CONFORME DECRETO 9.9|99/2024/SEGUNDA|ICMS DA 5101|");
    // No remark: the additional remarks, their lines joined.
    t.Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = NULL");
    const print::PrintDocument& a = Imprime({kAvulsaColvera});
    EXPECT_EQ(Em(a, 70, 7, 45) + "|" + core::Trim(Linha(a, 71)) + "|" + core::Trim(Linha(a, 72)),
              "PEDIDO 7201 DO CLIENTE - CONFERIR OS LACRES N|A ENTREGA. MERCADORIA INSPECIONADA.|ICMS DA 5101");
    // Up to 48 characters whole in the job's pitch; longer in 12 cpi, pieces of 45 up to 177.
    struct Caso {
        // 49 splits into 45 + 4. For 200, three pieces of 45 and one of 42 make 177, and the last
        // 23 characters are not printed.
        int tamanho;
        std::vector<int> pecas;
        int fonte;
    } casos[] = {{48, {48}, 0},
                 {49, {45, 4}, static_cast<int>(print::comp12)},
                 {200, {45, 45, 45, 42}, static_cast<int>(print::comp12)}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tamanho);
        t.Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = '" + Texto(c.tamanho) +
               "' WHERE ID_ITEM_GRUPO_ICMS = 1");
        const print::PrintDocument& r = Imprime({kAvulsaColvera});
        std::size_t inicio = 0;
        int linha = 70;
        // The start moves on by each piece's length, and after the loop linha is the row just
        // below the remark, where the tax remark is expected.
        for (int n : c.pecas) {
            EXPECT_EQ(core::Trim(Linha(r, linha)), Texto(c.tamanho).substr(inicio, static_cast<std::size_t>(n)))
                << linha;
            inicio += static_cast<std::size_t>(n);
            linha++;
        }
        EXPECT_EQ(Fonte(r, 70, 7), c.fonte);
        EXPECT_EQ(core::Trim(Linha(r, linha)), "ICMS DA 5101") << "the tax remarks from the row below";
    }
    // An invoice without lines takes no remark of its category.
    Avulsa(340, 4, 3400, 0);
    // The category's first remark still holds the 200 letters of the last case, so the plain "SEM
    // ITENS" shows that the remark is reached through the invoice's lines.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES_ADICIONAIS = 'SEM ITENS' WHERE SEQUENCIAL_NOTA_SAIDA = 340");
    EXPECT_EQ(core::Trim(Linha(Imprime({340}), 70)), "SEM ITENS");
}

TEST_F(AvulsaQuarlen, ATaxRemarkThatCannotBeReadIsPassedOver) {
    // Here the failed read is swallowed: the row of the tax remark stays empty, the rest of the
    // form prints and the invoice is recorded.
    t.Exec("DROP TABLE KORVA_MAT.OBSERVACAO_IMPOSTO");
    const print::PrintDocument& d = Imprime({kAvulsaColvera});
    EXPECT_EQ(core::Trim(Linha(d, 71)) + "|" + core::Trim(Linha(d, 72)) + "|" + Em(d, 84, 87, 6), "99/2024||004101");
    EXPECT_EQ(Estado(kAvulsaColvera), "I");
}

TEST_F(AvulsaQuarlen, TheLinesFollowTheTextOrderOfTheirKeys) {
    Avulsa(350, 4, 3500, 0);
    // As text "10" comes before "9", so DEZ is expected first. Both the order of insertion and the
    // numeric order would give NOVE first, so neither can pass by chance. Linhas is not used
    // because it makes its own keys.
    for (auto [chave, descricao] : {std::pair{9, "NOVE"}, std::pair{10, "DEZ"}})
        t.Insert("KORVA_MAT.ITEM_NOTA_SERVICO", {{"SEQUENCIAL_ITEM_NOTA_SERVICO", chave},
                                                 {"SEQUENCIAL_NOTA_SAIDA", 350},
                                                 {"TIPO", "P"},
                                                 {"DESCRICAO", descricao},
                                                 {"VALOR_TOTAL", 1}});
    const print::PrintDocument& d = Imprime({350});
    EXPECT_EQ(Em(d, 26, 8, 4) + "|" + Em(d, 27, 8, 4), "DEZ |NOVE");
}

}  // namespace
}  // namespace layouts_testes
