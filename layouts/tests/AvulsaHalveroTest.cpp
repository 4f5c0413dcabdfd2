// Halvero's standalone form on the fixture's invoices: its cells and goldens, the goods and
// services carried over further forms, the held product line, the tax note, and the
// recording only once the job printed, from the preview or straight.
#include <memory>

#include "layouts/nota_avulsa/AvulsaHalvero.h"
#include "layouts/tests/AvulsaFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/print/TextRenderer.h"

namespace layouts_testes {
namespace {

// Prints invoices on Halvero's form and checks the cells of the pages, the amounts carried from
// form to form, and the state, number and titles stored afterwards. Imprime tells the print policy
// whether the preview is printed from, then lets Roda run the entry point. Sinks and set-up
// answers therefore have to be in place before Imprime, and the database is read after it. Company
// 3's counter, 300 at the start, is the common witness: it moves when an invoice is recorded.
// Changes to the database last through a test, so loops restore the rows they share or build new
// invoices.
class AvulsaHalvero : public FormaAvulsa {
protected:
    // The job opens in the preview; the clerk prints from it unless told otherwise.
    const print::PrintDocument& Imprime(const std::vector<int>& notas, bool daPrevia = true) {
        // Set at each call, so that a case which closes the preview does not decide for the next
        // one.
        impressao.Policy().SetPressPrintInPreview(daPrevia);
        return Roda(&ImprimeNotaAvulsaHalvero, notas);
    }
    static int Vezes(const print::PrintDocument& d, const std::string& texto) { return VezesAvulsa(d, texto); }
};

TEST_F(AvulsaHalvero, TheFixtureInvoiceMatchesItsCellsAndGoldens) {
    const print::PrintDocument& d = Imprime({kAvulsaDravo});
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(impressao.Policy().PreviewsShown().size(), 1u) << "the job opens in the preview";
    // Rows times a thousand plus columns: 72 rows by 83 columns.
    EXPECT_EQ(job.TamanhoQteLinhas() * 1000 + job.TamanhoQteColunas(), 72083);
    EXPECT_TRUE(job.TamanhoQteLPP() == print::TTamanhoQteLPP::Seis);
    EXPECT_TRUE(job.FonteTamanhoPadrao() == print::TFonteTamanhoPadrao::S10cpp);
    EXPECT_TRUE(job.UsaGerenciadorImpr()) << "through the print manager";
    Goldens("avulsa_halvero", d);
    // The page already shows 000301 while the counter still stands at 300: the form prints the
    // number the invoice is about to get, and the rows are written after the job printed.
    EXPECT_EQ(Em(d, 6, 52, 2) + Em(d, 6, 70, 6) + Em(d, 14, 53, 18) + Em(d, 14, 73, 10),
              "XX00030111.222.333/0001-8113/03/2024");
    // Three instalments to a row: due date at 8, 34, 60, the value right-aligned in 10.
    EXPECT_EQ(Em(d, 21, 8, 10) + "|" + Em(d, 21, 19, 10) + "|" + Em(d, 21, 34, 10) + "|" + Em(d, 21, 45, 10),
              "12/04/2024|    282,77|13/05/2024|    282,76");
    // 4,125 kg at 19,90 is 82,09; the code in five, the kilos in three decimals.
    EXPECT_EQ(Em(d, 25, 2, 5) + "|" + Em(d, 25, 40, 3) + "|" + Em(d, 25, 44, 2) + "|" + Em(d, 25, 46, 7) + "|" +
                  Em(d, 25, 55, 9) + "|" + Em(d, 25, 65, 10) + "|" + Em(d, 25, 76, 2),
              "  101|000|KG|004,125|    19,90|     82,09|12");
    // A description past 27 characters goes on under its first piece.
    EXPECT_EQ(Em(d, 26, 8, 27) + "|" + core::Trim(Linha(d, 27)), "ALCATRA BOVINA EMBALADA A V|ACUO");
    // A service of 28 characters: 27 in one pass, the last one in the next; the withheld total runs.
    EXPECT_EQ(Em(d, 39, 8, 27) + "|" + core::Trim(Linha(d, 40)) + "|" + core::Trim(Linha(d, 41)),
              "FRETE INTERNO E CARREGAMENT|O|Imposto de Renda Retido na Fonte 10,00");
    // The cut goes by count, not by words, so the second piece keeps its leading blank. The
    // withheld amount is a running sum: 10,00 after the first service, 30,00 after the second,
    // which adds 20,00.
    EXPECT_EQ(Em(d, 42, 8, 27) + "|" + Em(d, 43, 8, 8) + "|" + Em(d, 44, 8, 38),
              "ARMAZENAGEM REFRIGERADA POR| 10 DIAS|Imposto de Renda Retido na Fonte 30,00");
    // ISS and services, goods and the invoice's total, the stub.
    EXPECT_EQ(Em(d, 42, 70, 10) + Em(d, 44, 70, 10) + Em(d, 47, 70, 10) + Em(d, 49, 70, 10),
              "      8,00    300,00    265,53    565,53");
    EXPECT_EQ(Em(d, 52, 2, 9) + Em(d, 52, 50, 1), "O PROPRIO2");
    // The stub repeats the invoice's total and number, so it has to agree with rows 49 and 6:
    // 265,53 of goods and 300,00 of services make 565,53.
    EXPECT_EQ(Em(d, 69, 24, 28) + Em(d, 69, 57, 10) + Em(d, 69, 71, 6), "510 - ACOUGUE BOA CARNE LTDA    565,53000301");
    EXPECT_EQ(core::Trim(Linha(d, 65)), "") << "one sheet: no sheet count";
    // Goods of a registered product and no reduced base: no additional remarks, the ICMS remark.
    EXPECT_EQ(core::Trim(Linha(d, 59)), "BASE DE CALCULO REDUZIDA CONFORME DECRETO 9.999/2024");
    // Recording does three things together: the state goes from G to I, the counter from 300 to
    // 301, and the titles 207-1 and 207-2 are renamed after the new number.
    EXPECT_EQ(Estado(kAvulsaDravo) + " " + Sequencia(3) + " " + TitulosDe(kAvulsaDravo), "I 301 301-1,301-2");
}

TEST_F(AvulsaHalvero, AnInvoiceIsRecordedOnlyWhenItsJobPrintedFromThePreviewOrStraight) {
    struct Caso {
        const char* nome;
        const char* situacao;
        // The ways a job can end: printed from the preview, preview closed without printing,
        // preview switched off in the set-up, a printer that refuses, and a set-up that is
        // cancelled.
        enum { DaPrevia, PreviaFechada, Direto, Falha, SetupCancelado } como;
        std::size_t entregues;
        const char* estado;
    } casos[] = {
        {"impressa da prévia", "G", Caso::DaPrevia, 1, "I 301 301-1,301-2"},
        {"prévia fechada", "G", Caso::PreviaFechada, 0, "G 300 207-1,207-2"},
        {"prévia desligada no setup", "G", Caso::Direto, 1, "I 301 301-1,301-2"},
        {"impressora recusa", "G", Caso::Falha, 0, "G 300 207-1,207-2"},
        {"setup cancelado", "G", Caso::SetupCancelado, 0, "G 300 207-1,207-2"},
        {"já impressa", "I", Caso::Direto, 1, "I 300 207-1,207-2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Exec(std::string("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = '") + c.situacao +
               "' WHERE SEQUENCIAL_NOTA_SAIDA = 207");
        // The names are rebuilt from the keys: 2071 - 2070 gives 207-1, and 2072 gives 207-2.
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '207-' || (SEQUENCIAL_TITULO_RECEBER - 2070) "
               "WHERE SEQUENCIAL_TITULO_RECEBER IN (2071, 2072)");
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 300 WHERE CODIGO_EMPRESA = 3");
        // The recording keeps the documents of the earlier cases, so a case is judged by how many
        // were added.
        const std::size_t antes = impressao.Sink().Documents().size();
        // With a null sink the job delivers to the fixture's own recording again, which is where
        // the documents are counted.
        job.SetSink(c.como == Caso::Falha ? std::make_shared<Desligada>() : nullptr);
        // Both answers are for the next set-up only, so they have to be given before the job
        // starts.
        if (c.como == Caso::Direto) impressao.Policy().AnswerNextSetup(false);
        if (c.como == Caso::SetupCancelado) impressao.Policy().CancelNextSetup();
        // A refusing printer and a cancelled set-up end in different exceptions. A closed preview
        // and a straight print both pass false to Imprime; the set-up answer given above is what
        // tells them apart, since without a preview there is nothing to press.
        if (c.como == Caso::Falha) EXPECT_THROW(Imprime({kAvulsaDravo}), core::Exception);
        else if (c.como == Caso::SetupCancelado) EXPECT_THROW(Imprime({kAvulsaDravo}), core::EAbort);
        else Imprime({kAvulsaDravo}, c.como == Caso::DaPrevia);
        job.SetSink(nullptr);
        EXPECT_EQ(impressao.Sink().Documents().size() - antes, c.entregues);
        EXPECT_EQ(Estado(kAvulsaDravo) + " " + Sequencia(3) + " " + TitulosDe(kAvulsaDravo), c.estado);
    }
}

TEST_F(AvulsaHalvero, ElevenGoodsGoOverASecondFormWithTheirCarriedTotal) {
    struct Caso {
        int itens;
        std::size_t paginas;
    } casos[] = {{10, 1}, {11, 2}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.itens);
        // Keys 270 and 271 with numbers 3010 and 3011, their lines worth 10,00 each.
        const int seq = 260 + c.itens;
        Avulsa(seq, 3, 3000 + c.itens, c.itens);
        const print::PrintDocument& d = Imprime({seq});
        ASSERT_EQ(d.pages.size(), c.paginas);
        EXPECT_EQ(Vezes(d, "PICANHA"), c.itens) << "every line once";
        EXPECT_EQ(Estado(seq), "I");
        if (c.paginas == 1) {
            // Ten lines fill rows 25 to 34 exactly, and 10 x 10,00 is the goods total. The row
            // below stays blank because nothing is carried.
            EXPECT_EQ(Em(d, 34, 8, 7) + Em(d, 47, 70, 10), "PICANHA    100,00");
            EXPECT_EQ(core::Trim(Linha(d, 35)), "");
            continue;
        }
        Goldens("avulsa_halvero_transporte", d);
        // With an eleventh line the first form still takes ten, and row 35, blank before, carries
        // their 100,00.
        EXPECT_EQ(Em(d, 34, 8, 7, 0) + "|" + Em(d, 35, 28, 27, 0), "PICANHA|A TRANSPORTAR....    100,00");
        // Four boxes of 10, 10, 20 and 10 cells, which make the fifty asterisks expected.
        EXPECT_EQ(Em(d, 47, 2, 10, 0) + Em(d, 49, 67, 10, 0) + Em(d, 52, 2, 20, 0) + Em(d, 56, 71, 10, 0),
                  std::string(50, '*'))
            << "its totals and carrier boxes filled";
        EXPECT_EQ(core::Trim(Em(d, 42, 70, 10, 0)), "") << "no ISS boxes without services";
        EXPECT_EQ(Em(d, 69, 71, 6, 0), "003011");
        EXPECT_EQ(Em(d, 6, 70, 6, 1) + " " + Em(d, 18, 74, 8, 1), "003011 10:00:00") << "the header again, with the time";
        // The amount brought takes row 25, the first row for goods, so the eleventh line moves
        // down to row 26.
        EXPECT_EQ(Em(d, 25, 8, 26, 1) + "|" + Em(d, 26, 8, 7, 1), "DE TRANSPORTE ..... 100,00|PICANHA");
        // The 100,00 brought and the last line's 10,00.
        EXPECT_EQ(Em(d, 47, 70, 10, 1) + Em(d, 49, 70, 10, 1), "    110,00    110,00") << "totals on the last form";
        EXPECT_EQ(core::Trim(Em(d, 18, 74, 8, 0)), "") << "no time on the first";
        EXPECT_EQ(Em(d, 65, 13, 13, 1), "Folha 02 / 02");
    }
}

TEST_F(AvulsaHalvero, ServicesGoOnFiveLinesAFormAndTheHeldProductLinePrintsOnce) {
    // Services only: from row 39, five description lines a form.
    Avulsa(290, 3, 3290, 0);
    // Numbering from 100 keeps the names equally long, so that no name is part of another: a
    // search for SERVICO 1 would also find SERVICO 10.
    for (int k = 0; k < 7; ++k)
        t.Insert("KORVA_MAT.ITEM_NOTA_SERVICO", {{"SEQUENCIAL_ITEM_NOTA_SERVICO", 29000 + k}, {"SEQUENCIAL_NOTA_SAIDA", 290},
                                                 {"TIPO", "S"}, {"DESCRICAO", "SERVICO " + std::to_string(100 + k)},
                                                 {"QUANTIDADE", 1}, {"VALOR_UNITARIO", 1}, {"VALOR_TOTAL", 1}});
    const print::PrintDocument& s = Imprime({290});
    ASSERT_EQ(s.pages.size(), 2u);
    // Five services of 1,00 fill rows 39 to 43, and row 44, which holds the services' total on a
    // last form, carries their 5,00.
    EXPECT_EQ(Em(s, 39, 8, 11, 0) + Em(s, 43, 8, 11, 0) + "|" + Em(s, 44, 28, 25, 0), "SERVICO 100SERVICO 104|A TRANSPORTAR....    5,00");
    // Six cells each of the ISS and services totals, filled because the form goes on.
    EXPECT_EQ(Em(s, 42, 70, 6, 0) + Em(s, 44, 70, 6, 0), "************");
    EXPECT_EQ(Em(s, 39, 2, 25, 1) + "|" + Em(s, 40, 8, 11, 1) + Em(s, 41, 8, 11, 1), "DE TRANSPORTE ..... 5,00|SERVICO 105SERVICO 106");
    // Goods and services are carried separately: with no goods on the invoice, row 25 brings
    // nothing although row 39 does.
    EXPECT_EQ(core::Trim(Em(s, 25, 1, 80, 1)), "") << "no goods brought";
    EXPECT_EQ(Em(s, 44, 70, 10, 1), "      7,00");
    // One product and thirteen services: the product waits (13 > 12) until nothing else
    // moves, then prints; every line once, the totals on the last form.
    Avulsa(280, 3, 3280, 1);
    for (int k = 0; k < 13; ++k)
        t.Insert("KORVA_MAT.ITEM_NOTA_SERVICO", {{"SEQUENCIAL_ITEM_NOTA_SERVICO", 28100 + k}, {"SEQUENCIAL_NOTA_SAIDA", 280},
                                                 {"TIPO", "S"}, {"DESCRICAO", "SERVICO " + std::to_string(100 + k)},
                                                 {"QUANTIDADE", 1}, {"VALOR_UNITARIO", 1}, {"VALOR_TOTAL", 1}});
    const print::PrintDocument& d = Imprime({280});
    // Counting over all pages catches a held line that is lost as well as one printed again on
    // each form it waited through.
    EXPECT_EQ(Vezes(d, "PICANHA"), 1);
    for (int k = 0; k < 13; ++k) EXPECT_EQ(Vezes(d, "SERVICO " + std::to_string(100 + k)), 1) << k;
    // The number of forms is not fixed by this case, so the last one is taken from the document
    // itself.
    const int ultima = static_cast<int>(d.pages.size()) - 1;
    EXPECT_EQ(Em(d, 44, 70, 10, ultima), "     13,00") << "the services' total";
    for (int pg = 0; pg < ultima; ++pg) EXPECT_EQ(Em(d, 44, 70, 6, pg), "******");
    EXPECT_EQ(Estado(280), "I");
    // Eleven goods and twenty services: the first form's ten goods and five services, then the
    // eleventh waits on the second under the goods brought (fifteen services to come) until
    // nothing else moves; the services go on over two more forms.
    Avulsa(285, 3, 3285, 11);
    for (int k = 0; k < 20; ++k)
        t.Insert("KORVA_MAT.ITEM_NOTA_SERVICO", {{"SEQUENCIAL_ITEM_NOTA_SERVICO", 28550 + k},
                                                 {"SEQUENCIAL_NOTA_SAIDA", 285},
                                                 {"TIPO", "S"},
                                                 {"DESCRICAO", "SERVICO " + std::to_string(200 + k)},
                                                 {"QUANTIDADE", 1},
                                                 {"VALOR_UNITARIO", 1},
                                                 {"VALOR_TOTAL", 1}});
    const print::PrintDocument& h = Imprime({285});
    // Twenty services at five a form need four forms; the eleven goods alone would need two.
    ASSERT_EQ(h.pages.size(), 4u);
    EXPECT_EQ(Vezes(h, "PICANHA"), 11);
    for (int k = 0; k < 20; ++k) EXPECT_EQ(Vezes(h, "SERVICO " + std::to_string(200 + k)), 1) << k;
    // The second form brings both amounts, goods in row 25 and services in row 39, and goes on
    // below them with the eleventh product and the sixth service.
    EXPECT_EQ(Em(h, 25, 8, 26, 1) + "|" + Em(h, 26, 8, 7, 1) + "|" + Em(h, 39, 2, 24, 1) + "|" + Em(h, 40, 8, 11, 1),
              "DE TRANSPORTE ..... 100,00|PICANHA|DE TRANSPORTE ..... 5,00|SERVICO 205");
    // Both totals wait for the last form, though the goods ended earlier: 20 x 1,00 and 11 x
    // 10,00.
    EXPECT_EQ(Em(h, 44, 70, 10, 3) + Em(h, 47, 70, 10, 3) + "|" + Em(h, 65, 13, 13, 3),
              "     20,00    110,00|Folha 04 / 04");
    EXPECT_EQ(Estado(285), "I");
}

TEST_F(AvulsaHalvero, InstalmentsGoThreeToARowWithoutBound) {
    // Seven titles due from 12/04 to 12/10, with different values so that a title in the wrong
    // place shows. Two full rows take six; the seventh begins a third.
    TrocaTitulos(kAvulsaDravo, {{"207-1", 101},
                                {"207-2", 102},
                                {"207-3", 103},
                                {"207-4", 104},
                                {"207-5", 105},
                                {"207-6", 106},
                                {"207-7", 107}});
    const print::PrintDocument& d = Imprime({kAvulsaDravo});
    EXPECT_EQ(Em(d, 22, 8, 10) + "|" + Em(d, 22, 19, 10) + "|" + Em(d, 22, 34, 10) + "|" + Em(d, 22, 45, 10) + "|" +
                  Em(d, 22, 60, 10) + "|" + Em(d, 22, 71, 10),
              "12/07/2024|    104,00|12/08/2024|    105,00|12/09/2024|    106,00");
    // The rest of the row is blank, so nothing of the row above is left in the unused places.
    EXPECT_EQ(Em(d, 23, 8, 10) + "|" + Em(d, 23, 19, 10) + "|" + core::Trim(Em(d, 23, 30, 53)),
              "12/10/2024|    107,00|");
    // Renaming follows the number of titles too: all seven get the new number and keep their
    // order.
    EXPECT_EQ(TitulosDe(kAvulsaDravo), "301-1,301-2,301-3,301-4,301-5,301-6,301-7");
}

TEST_F(AvulsaHalvero, AProductDescriptionTakesTwentySevenThenPiecesOfThirtyTwoUpToSeven) {
    // The limits come from 27 + 6 x 32 = 219 characters in seven lines. 28 leaves one letter for a
    // second line, and 260 loses its last 41.
    struct Caso {
        int tamanho, linhas;
    } casos[] = {{27, 1}, {28, 2}, {219, 7}, {260, 7}};
    int seq = 300;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tamanho);
        ++seq;
        Avulsa(seq, 3, seq, 1);
        std::string texto;
        // The alphabet repeats every 26 letters and the pieces are 32 long, so the six pieces
        // begin at different letters, and one printed twice or out of order would fail.
        for (int i = 0; i < c.tamanho; ++i) texto += static_cast<char>('A' + i % 26);
        t.Exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = '" + texto + "' WHERE SEQUENCIAL_NOTA_SAIDA = " +
               std::to_string(seq));
        const print::PrintDocument& d = Imprime({seq});
        EXPECT_EQ(Em(d, 25, 8, 27), texto.substr(0, 27));
        // Piece 1 starts at character 27, piece 2 at 59, piece 6 at 187. substr stops at the end
        // of the text, so a short last piece needs no case of its own.
        for (int l = 1; l < c.linhas; ++l)
            EXPECT_EQ(core::Trim(Linha(d, 25 + l)), texto.substr(static_cast<std::size_t>(27 + 32 * (l - 1)), 32)) << l;
        EXPECT_EQ(core::Trim(Linha(d, 25 + c.linhas)), "") << "the rest is not printed";
    }
}

TEST_F(AvulsaHalvero, TheTaxNoteIsAPublicBodysIcmsOrTheReducedBases) {
    // The remarks hold a line break, which the form has to print as a single blank.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES_ADICIONAIS = 'ENTREGA NA DOCA 2\r\nCONFERIR LACRES' "
           "WHERE SEQUENCIAL_NOTA_SAIDA = 207");
    t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA", {{"CODIGO_SITUACAO_TRIBUTARIA", "000"}, {"DESCRICAO", "TRIBUTADA"},
                                               {"REDUCAO_BASE_ICMS", 20}});
    // This situation reduces the base as well. When a case below moves the group's row to it, the
    // reduced base can vanish only because the situations differ, not because the new one has no
    // reduction.
    t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA", {{"CODIGO_SITUACAO_TRIBUTARIA", "041"}, {"DESCRICAO", "NAO TRIBUTADA"},
                                               {"REDUCAO_BASE_ICMS", 50}});
    // Public body, 20 % of the base spared and 10 % off the invoice: 82,09 - 16,418 - 8,209 =
    // 57,463 x 12 = 689,556 -> 690 -> 6,90; 183,44 - 36,688 - 18,344 = 128,408 x 12 = 1540,896
    // -> 1541 -> 15,41; the services have no situation: 22,31.
    t.Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET VENDA_ORGAO_PUBLICO = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 3");
    // The ten percent is taken from a line's full value, not from what the base reduction leaves:
    // 8,209 for 82,09, where the reduced base would give 6,567.
    t.Insert("KORVA_MAT.NOTA_SAIDA_DESCONTO", {{"ID_NOTA_SAIDA_DESCONTO", 9207}, {"SEQUENCIAL_NOTA_SAIDA", 207},
                                               {"TIPO", "CO"}, {"PERCENTUAL", 10}, {"VALOR", 26.55}});
    const print::PrintDocument& d = Imprime({kAvulsaDravo});
    EXPECT_EQ(core::Trim(Linha(d, 59)), "Valor do ICMS descontado R$ 22,31");
    EXPECT_EQ(core::Trim(Linha(d, 60)), "ENTREGA NA DOCA 2 CONFERIR LACRES");
    EXPECT_EQ(core::Trim(Linha(d, 62)), "BASE DE CALCULO REDUZIDA CONFORME DECRETO 9.999/2024") << "a row after the remarks";
    // The ISS of a service with a situation, on the base the ICMS has: 2 % of 100,00 less 20 %
    // and 10 % = 1,40, 3 % of 200,00 likewise 4,20; the IPI where the installation recovers it,
    // on the base less the discount alone: 10 % of 165,096 = 16,51. In all 44,42.
    t.Exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET CODIGO_SITUACAO_TRIBUTARIA = '000' WHERE SEQUENCIAL_NOTA_SAIDA = 207");
    // Only the second product gets the rate: 183,44 less 18,344 is 165,096, and ten percent of
    // that is the 16,51 in the sum.
    t.Exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET ALIQUOTA_IPI = 10 WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 20702");
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET RECUPERA_IPI = 1");
    // Other invoices' lines, and a line of no value, count for nothing.
    t.Exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET CODIGO_SITUACAO_TRIBUTARIA = '000', ALIQUOTA_IPI = 10 "
           "WHERE SEQUENCIAL_NOTA_SAIDA <> 207");
    // Were this line counted, its IPI would take 0,90 off the sum: -10 less ten percent is -9, at
    // 10 %. The 44,42 below shows that it is left out.
    t.Insert("KORVA_MAT.ITEM_NOTA_SERVICO", {{"SEQUENCIAL_ITEM_NOTA_SERVICO", 20709}, {"SEQUENCIAL_NOTA_SAIDA", 207},
                                             {"TIPO", "P"}, {"DESCRICAO", "DEVOLVIDO"}, {"VALOR_TOTAL", -10},
                                             {"ALIQUOTA_IPI", 10}, {"CODIGO_SITUACAO_TRIBUTARIA", "000"}});
    EXPECT_EQ(core::Trim(Linha(Imprime({kAvulsaDravo}), 59)), "Valor do ICMS descontado R$ 44,42");
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET RECUPERA_IPI = 0");
    // Without the IPI, 44,42 - 16,51 = 27,91 remains: the 22,31 of ICMS and the 5,60 of ISS.
    EXPECT_EQ(core::Trim(Linha(Imprime({kAvulsaDravo}), 59)), "Valor do ICMS descontado R$ 27,91") << "no IPI";
    t.Exec("DELETE FROM KORVA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 20709");
    // No ICMS: no line, the remarks from row 59.
    t.Exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET ALIQUOTA_ICMS = 0, ALIQUOTA_IPI = 0, ALIQUOTA_ISSQN_NFE = 0 "
           "WHERE SEQUENCIAL_NOTA_SAIDA = 207");
    EXPECT_EQ(core::Trim(Linha(Imprime({kAvulsaDravo}), 59)), "ENTREGA NA DOCA 2 CONFERIR LACRES");
    // Any other sale: the reduced bases of a product whose group reduces the base for the
    // category, region and situation, in place of the remarks.
    t.Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET VENDA_ORGAO_PUBLICO = 0 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 3");
    t.Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET REDUCAO = 10 WHERE ID_ITEM_GRUPO_ICMS = 1");
    const print::PrintDocument& r = Imprime({kAvulsaDravo});
    // The amount is the full value of the goods at 12 %, 82,09 + 183,44 = 265,53; the reductions
    // decide whether the line appears but do not lower it.
    EXPECT_EQ(Em(r, 59, 2, 24) + "|" + Em(r, 59, 29, 10), "Base Calc.Reduzida12%.R$|    265,53");
    // The ICMS remark follows directly here, without the blank row it has after the additional
    // remarks.
    EXPECT_EQ(core::Trim(Linha(r, 60)), "BASE DE CALCULO REDUZIDA CONFORME DECRETO 9.999/2024");
    // A base only where the line's situation and its product's group reduce it for the
    // invoice's category, the customer's region and that situation, on this invoice.
    struct Caso {
        const char* nome;
        // One statement that breaks a single condition, run on rows where all the others still
        // hold.
        const char* muda;
    } casos[] = {
        {"grupo sem redução", "UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET REDUCAO = 0 WHERE ID_ITEM_GRUPO_ICMS = 1"},
        {"situação sem redução", "UPDATE KORVA_FIS.SITUACAO_TRIBUTARIA SET REDUCAO_BASE_ICMS = 0 "
                                 "WHERE CODIGO_SITUACAO_TRIBUTARIA = '000'"},
        {"outra categoria", "UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET SEQUENCIAL_CATEGORIA_PEDIDO = 8 WHERE ID_ITEM_GRUPO_ICMS = 1"},
        {"outra região", "UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET DESTINO = 4 WHERE ID_ITEM_GRUPO_ICMS = 1"},
        {"região de outro cliente", "UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET DESTINO = 9 WHERE ID_ITEM_GRUPO_ICMS = 1"},
        {"nota de outra categoria", "UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 8 WHERE SEQUENCIAL_NOTA_SAIDA = 207"},
        {"outra situação", "UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET CODIGO_SITUACAO_TRIBUTARIA = '041' "
                           "WHERE ID_ITEM_GRUPO_ICMS = 1"},
        {"outro grupo", "UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET SEQUENCIAL_GRUPO_ICMS = 2 WHERE ID_ITEM_GRUPO_ICMS = 1"},
        {"produto de outro grupo", "UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET CODIGO_PRODUTO = '0303' "
                                   "WHERE SEQUENCIAL_NOTA_SAIDA = 207 AND CODIGO_PRODUTO IS NOT NULL"},
        {"só em outra nota", "UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET CODIGO_SITUACAO_TRIBUTARIA = '090' "
                             "WHERE SEQUENCIAL_NOTA_SAIDA = 207"},
    };
    // This situation has no reduction. The last case moves invoice 207's lines to it while the
    // other invoices' lines stay at 000, so a search not limited to this invoice would still find
    // a base.
    t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA", {{"CODIGO_SITUACAO_TRIBUTARIA", "090"}, {"DESCRICAO", "OUTRAS"}});
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 8}, {"DESCRICAO", "BONIFICACAO"}});
    // Product 0303 goes into group 2, so the case that puts it on the invoice's lines leaves group
    // 1, which has the reduction.
    t.Exec("UPDATE KORVA_MAT.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 2 WHERE CODIGO_PRODUTO = '0303'");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Everything a case may have changed is restored, not just what the last one did, so the
        // cases do not depend on their order.
        t.Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET REDUCAO = 10, SEQUENCIAL_CATEGORIA_PEDIDO = 3, DESTINO = 3, "
               "CODIGO_SITUACAO_TRIBUTARIA = '000', SEQUENCIAL_GRUPO_ICMS = 1 WHERE ID_ITEM_GRUPO_ICMS = 1");
        t.Exec("UPDATE KORVA_FIS.SITUACAO_TRIBUTARIA SET REDUCAO_BASE_ICMS = 20 WHERE CODIGO_SITUACAO_TRIBUTARIA = '000'");
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 3 WHERE SEQUENCIAL_NOTA_SAIDA = 207");
        t.Exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET CODIGO_SITUACAO_TRIBUTARIA = '000' WHERE SEQUENCIAL_NOTA_SAIDA = 207");
        t.Exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET CODIGO_PRODUTO = '0101' WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 20701");
        t.Exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET CODIGO_PRODUTO = '0202' WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 20702");
        // The control: with the rows restored the text has to be there. Otherwise its absence
        // after the change would prove nothing about that change.
        EXPECT_EQ(Em(Imprime({kAvulsaDravo}), 59, 2, 18), "Base Calc.Reduzida") << "as it stands";
        t.Exec(c.muda);
        const print::PrintDocument& m = Imprime({kAvulsaDravo});
        // A page without the text would also pass the next check if it were empty, so the number
        // shows that the invoice was laid out. It is still 000301 after many runs, since a
        // recorded invoice takes no new number.
        EXPECT_EQ(Em(m, 6, 70, 6), "000301") << "printed";
        EXPECT_NE(Em(m, 59, 2, 18), "Base Calc.Reduzida");
    }
    // No line of a registered product: the remarks.
    t.Exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET CODIGO_PRODUTO = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 207");
    const print::PrintDocument& o = Imprime({kAvulsaDravo});
    EXPECT_EQ(core::Trim(Linha(o, 59)), "ENTREGA NA DOCA 2 CONFERIR LACRES");
    EXPECT_EQ(core::Trim(Linha(o, 60)), "");
}

TEST_F(AvulsaHalvero, AForeignCustomerAndACarrierWithoutDocument) {
    t.Exec("UPDATE KORVA_VEN.TRANSPORTADORA SET CGC = '.' WHERE SEQUENCIAL_TRANSPORTADORA = 1");
    const print::PrintDocument& d = Imprime({kAvulsaEstrangeira});
    // The foreign customer gets a number of zeros and ISENTO in place of a registration.
    EXPECT_EQ(Em(d, 14, 53, 18) + " " + Em(d, 18, 53, 6), "00.000.000/0000-00 ISENTO");
    EXPECT_EQ(core::Trim(Em(d, 52, 65, 18)), ".") << "as stored";
    t.Exec("UPDATE KORVA_VEN.TRANSPORTADORA SET CGC = '12345678000190' WHERE SEQUENCIAL_TRANSPORTADORA = 1");
    // Fourteen digits are punctuated, while the lone dot above, which is no such number, went out
    // unchanged.
    EXPECT_EQ(Em(Imprime({kAvulsaEstrangeira}), 52, 65, 18), "12.345.678/0001-90");
}

TEST_F(AvulsaHalvero, TheInvoicesOfOneJobEachStartAfreshAndAreRecordedOnlyAfterItPrinted) {
    Avulsa(271, 3, 3011, 11);
    std::string naEntrega;
    // The sink reads the database at the moment of delivery. The lambda holds naEntrega by
    // reference, so the sink is taken off the job before that variable goes out of scope.
    job.SetSink(
        std::make_shared<EspiaAvulsa>([&] { naEntrega = Estado(271) + Estado(kAvulsaDravo) + " " + Sequencia(3); }));
    // Without the preview the job goes straight to the sink, so the spy runs within Imprime.
    impressao.Policy().AnswerNextSetup(false);
    const print::PrintDocument& d = Imprime({271, kAvulsaDravo});
    job.SetSink(nullptr);
    EXPECT_EQ(naEntrega, "GG 300") << "nothing written while the printer takes the job";
    EXPECT_EQ(Estado(271) + Estado(kAvulsaDravo), "II");
    // The keys were passed as 271 then 207, but 207 is printed first: page 0 is its form, and
    // pages 1 and 2 belong to 271.
    ASSERT_EQ(d.pages.size(), 3u) << "one form, then two, in key order";
    EXPECT_EQ(Em(d, 6, 70, 6, 0) + "|" + core::Trim(Linha(d, 65, 0)) + "|" + Em(d, 6, 70, 6, 1), "000301||003011")
        << "no sheet count on a one-form invoice";
    // The second invoice's carried amounts are its own goods' only.
    EXPECT_EQ(Em(d, 35, 28, 27, 1) + "|" + Em(d, 25, 8, 26, 2), "A TRANSPORTAR....    100,00|DE TRANSPORTE ..... 100,00");
    // Nothing of the first invoice reaches the second: its services leave row 39 blank, and the
    // goods total is 11 x 10,00 without the first one's 265,53.
    EXPECT_EQ(core::Trim(Linha(d, 39, 1)) + "|" + Em(d, 47, 70, 10, 2) + "|" + Em(d, 65, 13, 13, 2), "|    110,00|Folha 02 / 02");
}

TEST_F(AvulsaHalvero, AnErrorInAnInvoiceDropsTheJobAndRecordsNothing) {
    // The first invoice lays out; the second, a public body's, cannot read its discounts.
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 8}, {"DESCRICAO", "BONIFICACAO"}});
    // Invoice 207 leaves category 3 before that becomes the public bodies', so it lays out without
    // reading discounts and only 271 needs them.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 8 WHERE SEQUENCIAL_NOTA_SAIDA = 207");
    t.Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET VENDA_ORGAO_PUBLICO = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 3");
    Avulsa(271, 3, 3011, 1);
    // The missing table makes the failure come in the middle of the job: 207, first by key, is
    // already laid out when 271 asks for its discounts.
    t.Exec("DROP TABLE KORVA_MAT.NOTA_SAIDA_DESCONTO");
    const std::size_t antes = impressao.Sink().Documents().size();
    EXPECT_THROW(Imprime({kAvulsaDravo, 271}), core::Exception);
    EXPECT_EQ(impressao.Sink().Documents().size(), antes) << "nothing delivered";
    // The invoice that laid out without error is left alone as well: recording waits for the whole
    // job, so no number is used up and no title is renamed.
    EXPECT_EQ(Estado(kAvulsaDravo) + Estado(271) + " " + Sequencia(3) + " " + TitulosDe(kAvulsaDravo),
              "GG 300 207-1,207-2");
}

}  // namespace
}  // namespace layouts_testes
