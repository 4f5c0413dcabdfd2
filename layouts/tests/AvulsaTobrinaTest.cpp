// Tobrina's standalone form on the fixture's invoices: its cells and goldens after the
// owner's print dialog, the empty goods rows of its ICMS remarks, the goods and services
// carried over further forms, the held goods row, and the recording only once the job printed.
#include <memory>
#include <string>
#include <vector>

#include "layouts/nota_avulsa/AvulsaTobrina.h"
#include "layouts/tests/AvulsaFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/print/TextRenderer.h"

namespace layouts_testes {
namespace {

// Prepares the two answers a run depends on, the setup dialog and the preview, before the form is
// called, so a test only names the invoice keys it wants printed.
class AvulsaTobrina : public FormaAvulsa {
protected:
    // The print dialog confirms; the job opens in the preview, printed from it unless told otherwise.
    const print::PrintDocument& Imprime(const std::vector<int>& notas, bool daPrevia = true) {
        // Queued before Roda because the form asks for the print setup while it runs. Both
        // settings are made again on each call, so a false passed for one print does not carry
        // over to the next.
        robot.ExpectPrintSetup(true);
        impressao.Policy().SetPressPrintInPreview(daPrevia);
        return Roda(&ImprimeNotaAvulsaTobrina, notas);
    }
};

// Pins the layout cell by cell. Em takes row, column and width, and the neighbouring cells are
// joined into one string, so a field that moves by a single column breaks the comparison.
TEST_F(AvulsaTobrina, TheFixtureInvoiceMatchesItsCellsAndGoldens) {
    // Gives customer 10 the trade name that is looked for in the footer, at row 90.
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET NOME_FANTASIA = 'BOA CARNE' WHERE CODIGO_CLIENTE = 10");
    const print::PrintDocument& d = Imprime({kAvulsaDravo});
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(impressao.Policy().PreviewsShown().size(), 1u) << "the job opens in the preview";
    // Folds two sizes into one number: 96 rows times 1000 plus 175 columns gives 96175.
    EXPECT_EQ(job.TamanhoQteLinhas() * 1000 + job.TamanhoQteColunas(), 96175);
    EXPECT_TRUE(job.TamanhoQteLPP() == print::TTamanhoQteLPP::Oito);
    EXPECT_TRUE(job.FonteTamanhoPadrao() == print::TFonteTamanhoPadrao::S20cpp);
    EXPECT_TRUE(job.UsaGerenciadorImpr()) << "through the print manager";
    Goldens("avulsa_tobrina", d);
    // Reads as XX, 000301, 5.101, the customer's registration and the date. The number 000301 is
    // already the new one, one above the 300 that company 3 stands at before the job, although it
    // is stored only after printing.
    EXPECT_EQ(Em(d, 4, 110, 2) + Em(d, 4, 155, 6) + Em(d, 11, 62, 5) + Em(d, 15, 110, 18) + Em(d, 15, 151, 10),
              "XX0003015.10111.222.333/0001-8113/03/2024");
    EXPECT_EQ(Em(d, 20, 103, 2) + " " + Em(d, 20, 115, 12) + "|" + core::Trim(Em(d, 20, 152, 8)) + "|", "SP 110042490114||")
        << "no time on the first page";
    // Two instalments to a row: the value at 52 before its due date at 90, then at 120 and 149.
    EXPECT_EQ(Em(d, 25, 52, 10) + "|" + Em(d, 25, 90, 10) + "|" + Em(d, 25, 120, 10) + "|" + Em(d, 25, 149, 10),
              "    282,77|12/04/2024|    282,76|13/05/2024");
    // 4,125 kg at 19,90 is 82,09: the weight in three decimals, the code in five.
    EXPECT_EQ(Em(d, 31, 1, 5) + "|" + Em(d, 31, 11, 24) + "|" + Em(d, 31, 69, 12) + "|" + Em(d, 31, 93, 3) + "|" +
                  Em(d, 31, 100, 2) + "|" + Em(d, 31, 103, 7) + "|" + Em(d, 31, 122, 9) + "|" + Em(d, 31, 145, 10) + "|" +
                  Em(d, 31, 160, 2),
              "  101|PICANHA BOVINA RESFRIADA|       4,125|000|KG|004,125|    19,90|     82,09|12");
    // A description breaks after 27 characters, even inside a word: the V is the 27th, and ACUO
    // goes on at the same column of the next row.
    EXPECT_EQ(Em(d, 32, 11, 27) + "|" + Em(d, 33, 11, 4), "ALCATRA BOVINA EMBALADA A V|ACUO");
    // The ICMS remark's own row stays empty; the remark prints from the row the items ended at.
    EXPECT_EQ(core::Trim(Linha(d, 34)) + "|" + core::Trim(Linha(d, 35)), "|BASE DE CALCULO REDUZIDA CONFORME DECRETO 9.999/2024");
    // Service text breaks at 27 characters too, so the last O of the first service takes row 46
    // and its withheld tax line moves down to row 47.
    EXPECT_EQ(Em(d, 45, 8, 27) + "|" + core::Trim(Linha(d, 46)) + "|" + core::Trim(Linha(d, 47)),
              "FRETE INTERNO E CARREGAMENT|O|Imposto de Renda Retido na Fonte 10,00");
    EXPECT_EQ(core::Trim(Linha(d, 50)), "Imposto de Renda Retido na Fonte 30,00");
    // The second amount, 565,53, is the sum of the two instalments above, 282,77 and 282,76. The
    // closing 2 is a separate one-character cell at row 67.
    EXPECT_EQ(Em(d, 60, 145, 10) + Em(d, 63, 145, 10) + Em(d, 67, 89, 1), "    265,53    565,532");
    EXPECT_EQ(Em(d, 90, 80, 9) + Em(d, 90, 151, 6), "BOA CARNE000301");
    // Recording leaves three traces: the invoice goes to I, the company's sequence from 300 to
    // 301, and the instalments take the new number while keeping their suffixes.
    EXPECT_EQ(Estado(kAvulsaDravo) + " " + Sequencia(3) + " " + TitulosDe(kAvulsaDravo), "I 301 301-1,301-2");
}

// Runs one invoice through six endings of a job. The two that deliver a document must change the
// state, the sequence and the titles together; the other four must leave these three as they were.
TEST_F(AvulsaTobrina, AnInvoiceIsRecordedOnlyWhenItsJobPrintedFromThePreviewOrStraight) {
    struct Caso {
        const char* nome;
        enum { DaPrevia, PreviaFechada, Direto, Falha, DialogoCancelado, SetupCancelado } como;
        // Number of documents that reach the recording sink in this case, apart from what earlier
        // cases left there.
        std::size_t entregues;
        const char* estado;
    } casos[] = {
        {"impressa da prévia", Caso::DaPrevia, 1, "I 301 301-1,301-2"},
        {"prévia fechada", Caso::PreviaFechada, 0, "G 300 207-1,207-2"},
        {"prévia desligada no setup", Caso::Direto, 1, "I 301 301-1,301-2"},
        {"impressora recusa", Caso::Falha, 0, "G 300 207-1,207-2"},
        {"diálogo cancelado", Caso::DialogoCancelado, 0, "G 300 207-1,207-2"},
        {"setup cancelado", Caso::SetupCancelado, 0, "G 300 207-1,207-2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 207");
        // Rebuilds the original titles from their keys: 2071 less 2070 gives 207-1, and 2072 gives
        // 207-2.
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '207-' || (SEQUENCIAL_TITULO_RECEBER - 2070) "
               "WHERE SEQUENCIAL_TITULO_RECEBER IN (2071, 2072)");
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 300 WHERE CODIGO_EMPRESA = 3");
        // The sink keeps its documents from case to case, so only the growth since this point
        // counts.
        const std::size_t antes = impressao.Sink().Documents().size();
        // A refusing printer stands in for the sink in the failure case alone; the null pointer
        // leaves the job on the sink whose documents are counted below.
        job.SetSink(c.como == Caso::Falha ? std::make_shared<Desligada>() : nullptr);
        // With the preview switched off in the setup the job must go straight out. Imprime also
        // gets false for this case, so the delivery cannot come from pressing print in a preview.
        if (c.como == Caso::Direto) impressao.Policy().AnswerNextSetup(false);
        if (c.como == Caso::SetupCancelado) impressao.Policy().CancelNextSetup();
        if (c.como == Caso::Falha) EXPECT_THROW(Imprime({kAvulsaDravo}), core::Exception);
        else if (c.como == Caso::SetupCancelado) EXPECT_THROW(Imprime({kAvulsaDravo}), core::EAbort);
        else if (c.como == Caso::DialogoCancelado) {
            // Calls the form directly, because Imprime would confirm the dialog and hand back a
            // document. A cancelled dialog returns quietly, unlike a cancelled setup, which raises
            // EAbort.
            Chave0({kAvulsaDravo});
            robot.ExpectPrintSetup(false);
            const std::size_t previas = impressao.Policy().PreviewsShown().size();
            ImprimeNotaAvulsaTobrina(&dono, &job);
            EXPECT_EQ(impressao.Policy().PreviewsShown().size(), previas) << "no job opened";
        } else Imprime({kAvulsaDravo}, c.como == Caso::DaPrevia);
        job.SetSink(nullptr);
        EXPECT_EQ(impressao.Sink().Documents().size() - antes, c.entregues);
        EXPECT_EQ(Estado(kAvulsaDravo) + " " + Sequencia(3) + " " + TitulosDe(kAvulsaDravo), c.estado);
    }
    // Printed before: printed again, written by nobody.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 207");
    // The last case wrote nothing, so the sequence is still 300 and the titles still begin with
    // 207; a reprint must keep both.
    Imprime({kAvulsaDravo});
    EXPECT_EQ(Sequencia(3) + " " + TitulosDe(kAvulsaDravo), "300 207-1,207-2");
}

// The goods area holds ten rows, 31 to 40, and row 41 is kept for the amount carried. Ten lines at
// 10,00 fill it exactly, so the eleventh is the first to need a second form.
TEST_F(AvulsaTobrina, ElevenGoodsGoOverASecondFormAndEachRemarkTakesAnEmptyGoodsRow) {
    // Ten fit on one form: nothing carried, no sheet count.
    Avulsa(270, 3, 3010, 10);
    const print::PrintDocument& u = Imprime({270});
    ASSERT_EQ(u.pages.size(), 1u);
    EXPECT_EQ(
        Em(u, 40, 11, 7) + "|" + core::Trim(Linha(u, 41)) + "|" + Em(u, 60, 145, 10) + "|" + core::Trim(Linha(u, 89)),
        "PICANHA||    100,00|");
    Avulsa(271, 3, 3011, 11);
    const print::PrintDocument& d = Imprime({271});
    ASSERT_EQ(d.pages.size(), 2u);
    Goldens("avulsa_tobrina_transporte", d);
    // The last argument is the page, counted from zero. Row 41 carries the ten lines printed so
    // far, 100,00, and not the invoice's total.
    EXPECT_EQ(Em(d, 40, 11, 7, 0) + "|" + Em(d, 41, 28, 27, 0), "PICANHA|A TRANSPORTAR....    100,00");
    // The four cells are 10, 10, 20 and 10 wide, hence fifty asterisks.
    EXPECT_EQ(Em(d, 60, 3, 10, 0) + Em(d, 63, 145, 10, 0) + Em(d, 67, 3, 20, 0) + Em(d, 72, 150, 10, 0), std::string(50, '*'))
        << "its totals and carrier boxes filled";
    EXPECT_EQ(Em(d, 90, 151, 6, 0), "003011") << "the footer on the page left";
    EXPECT_EQ(Em(d, 4, 155, 6, 1) + " " + Em(d, 20, 152, 8, 1), "003011 10:00:00");
    // The amount brought forward takes row 31, which pushes the eleventh line down to row 32.
    EXPECT_EQ(Em(d, 31, 8, 26, 1) + "|" + Em(d, 32, 11, 7, 1), "DE TRANSPORTE ..... 100,00|PICANHA");
    // The real totals appear only here, on the last form: eleven lines at 10,00 make 110,00.
    EXPECT_EQ(Em(d, 60, 145, 10, 1) + Em(d, 63, 145, 10, 1), "    110,00    110,00");
    EXPECT_EQ(Em(d, 89, 153, 13, 1), "Folha 02 / 02");
    // Two remarks: two empty rows after the goods, the remarks printed from the row after them.
    t.Insert("KORVA_VEN.ITEM_GRUPO_ICMS", {{"ID_ITEM_GRUPO_ICMS", 60}, {"SEQUENCIAL_GRUPO_ICMS", 1},
                                           {"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"DESTINO", 3},
                                           {"CODIGO_SITUACAO_TRIBUTARIA", "000"}, {"OBSERVACAO", "SEGUNDA OBSERVACAO"}});
    Avulsa(272, 3, 3012, 3);
    t.Exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET CODIGO_SITUACAO_TRIBUTARIA = '000' WHERE SEQUENCIAL_NOTA_SAIDA = 272");
    const print::PrintDocument& r = Imprime({272});
    ASSERT_EQ(r.pages.size(), 1u);
    // Three goods lines stand at rows 31 to 33, the two remarks keep rows 34 and 35 empty, and
    // their texts follow at 36 and 37.
    EXPECT_EQ(Em(r, 33, 11, 7) + "|" + core::Trim(Linha(r, 34)) + core::Trim(Linha(r, 35)) + "|" + core::Trim(Linha(r, 36)) +
                  "|" + core::Trim(Linha(r, 37)),
              "PICANHA||BASE DE CALCULO REDUZIDA CONFORME DECRETO 9.999/2024|SEGUNDA OBSERVACAO");
}

// The text sizes sit on the edges of the split: 60 fills one row, 61 spills a single letter, and
// of 130 the two rows show 120, with the last ten letters in neither.
TEST_F(AvulsaTobrina, TheAdditionalDataTakeSixtyARowOnTwoRowsAndAForeignCustomerAndCarrier) {
    struct Caso {
        int tamanho;
        const char* linha82;
        const char* linha83;
    } casos[] = {{60, "60", ""}, {61, "60", "1"}, {130, "60", "60"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tamanho);
        std::string texto;
        for (int i = 0; i < c.tamanho; ++i) texto += static_cast<char>('A' + i % 26);
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES_ADICIONAIS = '" + texto + "' WHERE SEQUENCIAL_NOTA_SAIDA = 207");
        const print::PrintDocument& d = Imprime({kAvulsaDravo});
        // Reads 70 columns where 60 are expected, so a row that ran too long would fail.
        EXPECT_EQ(core::Trim(Em(d, 82, 26, 70)), texto.substr(0, static_cast<std::size_t>(std::stoi(c.linha82))));
        // An empty expectation has to be caught first, because std::stoi throws on an empty
        // string.
        const std::size_t resto = std::string(c.linha83).empty() ? 0 : static_cast<std::size_t>(std::stoi(c.linha83));
        EXPECT_EQ(core::Trim(Em(d, 83, 26, 70)), resto ? texto.substr(60, resto) : "");
    }
    // A carrier registration of a single point must come out as it is, with no mask applied.
    t.Exec("UPDATE KORVA_VEN.TRANSPORTADORA SET CGC = '.' WHERE SEQUENCIAL_TRANSPORTADORA = 1");
    const print::PrintDocument& e = Imprime({kAvulsaEstrangeira});
    EXPECT_EQ(Em(e, 15, 110, 18) + " " + Em(e, 20, 115, 6) + " " + core::Trim(Em(e, 67, 135, 18)), "00.000.000/0000-00 ISENTO .");
}

// The page counts fit five service lines a form: thirteen services need three forms (5, 5 and 3),
// and twenty need four.
TEST_F(AvulsaTobrina, AHeldGoodsRowPrintsOnceAndTheServicesGoOnToTheLastForm) {
    // Lines of one row; the last goods row (a line, or the empty row of an ICMS remark) waits
    // while more than twelve services are to come and the services wait for a full goods
    // area: it prints as soon as nothing else moves, every line once, the totals at the end.
    struct Caso {
        const char* nome;
        int produtos, servicos;
        bool observacao;
        std::size_t paginas;
        // Page from zero, then row. The eleventh line stands on page 1 at row 32, under the amount
        // brought at row 31.
        int pagina, linha;  // where the last goods line stands
    } casos[] = {
        {"one goods line and thirteen services", 1, 13, false, 3, 0, 31},
        {"the remark's row held after the line", 1, 13, true, 3, 0, 31},
        {"the eleventh line held after a full form", 11, 20, false, 4, 1, 32},
    };
    int seq = 280;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case gets an invoice of its own, 281 to 283, so none meets one already recorded.
        ++seq;
        Avulsa(seq, 3, 3000 + seq, c.produtos);
        if (c.observacao)
            t.Exec(
                "UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET CODIGO_SITUACAO_TRIBUTARIA = '000' WHERE SEQUENCIAL_NOTA_SAIDA "
                "= " +
                std::to_string(seq));
        std::vector<std::string> servicos;
        for (int k = 0; k < c.servicos; ++k) {
            // Counting from 100 keeps the names equally long. With 1 and 10, a search for the
            // shorter name would also find the longer one.
            servicos.push_back("SERVICO " + std::to_string(100 + k));
            t.Insert("KORVA_MAT.ITEM_NOTA_SERVICO", {{"SEQUENCIAL_ITEM_NOTA_SERVICO", seq * 100 + 50 + k},
                                                     {"SEQUENCIAL_NOTA_SAIDA", seq},
                                                     {"TIPO", "S"},
                                                     {"DESCRICAO", servicos.back()},
                                                     {"QUANTIDADE", 1},
                                                     {"VALOR_UNITARIO", 1},
                                                     {"VALOR_TOTAL", 1}});
        }
        const print::PrintDocument& d = Imprime({seq});
        ASSERT_EQ(d.pages.size(), c.paginas);
        EXPECT_EQ(VezesAvulsa(d, "PICANHA"), c.produtos);
        for (const std::string& s : servicos) EXPECT_EQ(VezesAvulsa(d, s), 1) << s;
        EXPECT_EQ(Em(d, c.linha, 11, 7, c.pagina), "PICANHA");
        const int ultima = static_cast<int>(c.paginas) - 1;
        for (int pg = 0; pg < ultima; ++pg) EXPECT_EQ(Em(d, 60, 3, 10, pg), std::string(10, '*')) << pg;
        // Only the goods enter the expected figure, 10,00 a line: eleven lines give 110,00 in both
        // cells, although the case also adds twenty services at 1.
        const std::string total = core::FormatFloat("0", 10.0 * c.produtos) + ",00";
        EXPECT_EQ(core::Trim(Em(d, 60, 145, 10, ultima)) + " " + core::Trim(Em(d, 63, 145, 10, ultima)),
                  total + " " + total)
            << "the totals on the last form";
        // The zero is written in front by hand, which works for page counts below ten.
        EXPECT_EQ(Em(d, 89, 153, 13, ultima),
                  "Folha 0" + std::to_string(c.paginas) + " / 0" + std::to_string(c.paginas));
        // The remark itself where the goods ended, on the last form (under the amount brought).
        EXPECT_EQ(VezesAvulsa(d, "BASE DE CALCULO REDUZIDA"), c.observacao ? 1 : 0);
        if (c.observacao) {
            // Row 31 of the last form holds the amount brought, so the remark starts one row
            // lower.
            EXPECT_EQ(Em(d, 32, 1, 24, ultima), "BASE DE CALCULO REDUZIDA");
        }
        EXPECT_EQ(Estado(seq), "I");
    }
}

// Seven services at 1 split into five and two. Rows 45 to 49 hold the first five and row 50
// carries 5,00; on the second form that amount takes row 45 and the remaining two follow at 46 and
// 47.
TEST_F(AvulsaTobrina, ServicesAloneGoFiveLinesAFormFromRow45) {
    Avulsa(290, 3, 3290, 0);
    for (int k = 0; k < 7; ++k)
        t.Insert("KORVA_MAT.ITEM_NOTA_SERVICO", {{"SEQUENCIAL_ITEM_NOTA_SERVICO", 29000 + k},
                                                 {"SEQUENCIAL_NOTA_SAIDA", 290},
                                                 {"TIPO", "S"},
                                                 {"DESCRICAO", "SERVICO " + std::to_string(100 + k)},
                                                 {"QUANTIDADE", 1},
                                                 {"VALOR_UNITARIO", 1},
                                                 {"VALOR_TOTAL", 1}});
    const print::PrintDocument& d = Imprime({290});
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(Em(d, 45, 8, 11, 0) + Em(d, 49, 8, 11, 0) + "|" + Em(d, 50, 28, 25, 0),
              "SERVICO 100SERVICO 104|A TRANSPORTAR....    5,00");
    // Services alone must not put a carried amount into the goods area, so its first row is blank
    // on both forms.
    EXPECT_EQ(core::Trim(Em(d, 31, 1, 170, 0)) + "|" + core::Trim(Em(d, 31, 1, 170, 1)), "|")
        << "no goods, none carried";
    EXPECT_EQ(Em(d, 45, 2, 25, 1) + "|" + Em(d, 46, 8, 11, 1) + Em(d, 47, 8, 11, 1),
              "DE TRANSPORTE ..... 5,00|SERVICO 105SERVICO 106");
}

// Five instalments fill rows 25 and 26 in pairs and leave the fifth alone on the left of row 27,
// with the right half blank.
TEST_F(AvulsaTobrina, InstalmentsGoTwoToARowWithoutBound) {
    TrocaTitulos(kAvulsaDravo, {{"207-1", 101}, {"207-2", 102}, {"207-3", 103}, {"207-4", 104}, {"207-5", 105}});
    const print::PrintDocument& d = Imprime({kAvulsaDravo});
    EXPECT_EQ(Em(d, 26, 52, 10) + "|" + Em(d, 26, 90, 10) + "|" + Em(d, 26, 120, 10) + "|" + Em(d, 26, 149, 10),
              "    103,00|12/06/2024|    104,00|12/07/2024");
    EXPECT_EQ(Em(d, 27, 52, 10) + "|" + Em(d, 27, 90, 10) + "|" + core::Trim(Em(d, 27, 100, 70)),
              "    105,00|12/08/2024|");
    // Renumbering reaches the fifth title as well, past the two the fixture starts with.
    EXPECT_EQ(TitulosDe(kAvulsaDravo), "301-1,301-2,301-3,301-4,301-5");
}

TEST_F(AvulsaTobrina, TheInvoicesOfOneJobEachStartAfreshAndAreRecordedOnlyAfterItPrinted) {
    Avulsa(271, 3, 3011, 11);
    std::string naEntrega;
    // The spy reads the database at the moment of delivery. Its lambda holds naEntrega by
    // reference, so the sink is taken off the job again before that string goes out of scope.
    job.SetSink(
        std::make_shared<EspiaAvulsa>([&] { naEntrega = Estado(271) + Estado(kAvulsaDravo) + " " + Sequencia(3); }));
    // The keys are passed with 271 first, yet 207 prints first: page 0 is its single form, and
    // pages 1 and 2 belong to 271.
    const print::PrintDocument& d = Imprime({271, kAvulsaDravo});
    job.SetSink(nullptr);
    EXPECT_EQ(naEntrega, "GG 300") << "nothing written while the printer takes the job printed from the preview";
    EXPECT_EQ(Estado(271) + Estado(kAvulsaDravo), "II");
    ASSERT_EQ(d.pages.size(), 3u) << "one form, then two, in key order";
    EXPECT_EQ(Em(d, 4, 155, 6, 0) + "|" + core::Trim(Linha(d, 89, 0)) + "|" + Em(d, 4, 155, 6, 1), "000301||003011");
    // The second invoice carries its own goods only, and no services.
    EXPECT_EQ(Em(d, 41, 28, 27, 1) + "|" + core::Trim(Linha(d, 45, 1)) + "|" + Em(d, 31, 8, 26, 2),
              "A TRANSPORTAR....    100,00||DE TRANSPORTE ..... 100,00");
    // Sheets are counted for each invoice and not for the job, so the job's third page is sheet 2
    // of 2.
    EXPECT_EQ(Em(d, 89, 153, 13, 2), "Folha 02 / 02");
}

}  // namespace
}  // namespace layouts_testes
