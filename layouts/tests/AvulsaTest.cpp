// The standalone invoices on the fixture's invoices: each form against its goldens, the
// body at the guard's limits, dravo's pages over further forms, the recording only once
// the job printed, the router and what the owner must offer.
#include <memory>

#include "layouts/nota_avulsa/Dravo.h"
#include "layouts/nota_avulsa/Quarvio.h"
#include "layouts/tests/NotasFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/print/TextRenderer.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/Variant.h"

namespace layouts_testes {
namespace {

namespace av = layouts::avulsa;
using av::quarvio::Planta;

// The host's standalone-invoice list as the layouts see it: its print dialog.
class Dono : public ui::Component {
public:
    // Dravo's form looks for the dialog in its owner by the name PrintDialog1 and quotes the
    // owner's name when it finds none, so both names are part of what the tests rely on.
    Dono() {
        SetName("F_Nota_Avulsa");
        auto* d = new ui::PrintDialog(this);
        d->SetName("PrintDialog1");
    }
};

// Runs a layout straight through ImprimeAvulsas, without the router, and reads back from the
// database what the recording wrote. Comparing the paper with situation, titles and sequence is
// how the tests tell a job that was only drawn from one that was recorded.
class NotaAvulsa : public NotasFixture {
protected:
    void SetUp() override {
        NotasFixture::SetUp();
        Avulsas();
    }
    // The selection goes into the list under key 0 first, since the layouts take their invoices
    // from there and not from an argument. The document comes from the job and not from the
    // printer, so a test can also read pages that were never delivered.
    const print::PrintDocument& Imprime(const av::TLayoutAvulsa& layout, const std::vector<int>& notas) {
        Chave0(notas);
        av::ImprimeAvulsas(av::LeJanela(&dono, &job, layout.confirma), layout);
        return job.Documento();
    }
    const print::PrintDocument& Imprime(Planta planta, const std::vector<int>& notas) {
        return Imprime(av::quarvio::Layout(planta), notas);
    }
    // Dravo's job opens in the preview; the clerk prints from it.
    const print::PrintDocument& ImprimeDravo(const std::vector<int>& notas) {
        // Without the press on print the job would end in the preview and record nothing. The
        // dialog's answer is needed too, as dravo asks it before opening the job.
        impressao.Policy().SetPressPrintInPreview(true);
        robot.ExpectPrintSetup(true);
        return Imprime(av::dravo::Layout(), notas);
    }
    std::string Estado(int nota) {
        return Texto("SELECT NVL(SITUACAO, '-') FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                     std::to_string(nota));
    }
    // The invoice's titles, by key, comma separated.
    std::string TitulosDe(int nota) {
        // Ordered by key and not by name, so that the list keeps its order when the titles are
        // renamed. The join goes through the relationship table, so titles without a species are
        // listed here too.
        return Texto("SELECT LISTAGG(T.NUMERO_TITULO, ',') WITHIN GROUP (ORDER BY T.SEQUENCIAL_TITULO_RECEBER) "
                     "FROM KORVA_FIN.TITULO_RECEBER T JOIN KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                     "ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER WHERE R.SEQUENCIAL_NOTA_SAIDA = " +
                     std::to_string(nota));
    }
    std::string Sequencia(int empresa) {
        return Texto("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = " +
                     std::to_string(empresa));
    }
    Dono dono;
};

// A printer that reads the invoice's situation while it takes the job.
class Espia : public print::PrintSink {
public:
    // Both ways of delivery run the function, so it fires in the middle of the delivery whether
    // the job goes out as pages or as PDF.
    explicit Espia(std::function<void()> f) : f_(std::move(f)) {}
    void Deliver(const print::PrintDocument&, const Target&) override { f_(); }
    void DeliverPdf(const std::string&, const std::string&, const Target&) override { f_(); }

private:
    std::function<void()> f_;
};

// Page 0 is a CIF invoice and page 1 a FOB one to a foreign customer, so the two treatments of the
// freight are read from one job. The last checks cover the recording, including an invoice outside
// the selection that has to stay as it was.
TEST_F(NotaAvulsa, TheColveraFormMatchesItsGoldensAndRecordsItsInvoicesOnceTheyPrinted) {
    const print::PrintDocument& d = Imprime(Planta::Colvera, {kAvulsaColvera, kAvulsaEstrangeira});
    ASSERT_EQ(impressao.Sink().Documents().size(), 1u) << "one job for the run";
    // Must hold before page 1 is read below.
    ASSERT_EQ(d.pages.size(), 2u);
    Goldens("avulsa_colvera", d);
    EXPECT_EQ(Em(d, 3, 87, 2), "XX");
    EXPECT_EQ(Em(d, 3, 120, 6), "004101");
    EXPECT_EQ(Em(d, 8, 5, 41), "VENDA DE PRODUÇÃO DO ESTABELECIMENTO FRI ") << "the first 40 characters";
    EXPECT_EQ(Em(d, 8, 48, 5), "5.101") << "the invoice's first line's nature";
    EXPECT_EQ(Em(d, 11, 5, 28), "510 - ACOUGUE BOA CARNE LTDA");
    EXPECT_EQ(Em(d, 11, 92, 18), "11.222.333/0001-81");
    EXPECT_EQ(Em(d, 15, 92, 12), "110042490114");
    // The instalments under the names the recording gives them.
    EXPECT_EQ(Em(d, 17, 12, 6) + Em(d, 17, 38, 10) + Em(d, 17, 57, 10), "4101-112/04/2024    223,95");
    // The instalments run two to a row, left then right: the third is on the left of row 18. Their
    // values 223,95 + 223,95 + 223,94 add up to 671,84, the last one taking the rounding.
    EXPECT_EQ(Em(d, 17, 79, 6) + Em(d, 18, 12, 6) + Em(d, 18, 57, 10), "4101-24101-3    223,94");
    // By hand: 12,345 kg x 19,90 = 245,67; 8,500 kg x 32,49 = 276,17.
    EXPECT_EQ(Em(d, 22, 6, 7) + Em(d, 22, 68, 7) + Em(d, 22, 91, 6), "   0101012,345 12,35");
    EXPECT_EQ(Em(d, 22, 104, 12) + Em(d, 22, 122, 10) + Em(d, 22, 134, 4), "     19,9000    245,6712,0");
    EXPECT_EQ(Em(d, 23, 122, 10), "    276,17");
    // The service of 170 characters over four rows of 50.
    EXPECT_EQ(Em(d, 24, 16, 50), "SERVICO DE DESOSSA, TOALETE E PORCIONAMENTO DE COR");
    // The cut is by length and not by word, so the service fills rows 24 to 27 and the next free
    // row is 28.
    EXPECT_EQ(core::Trim(Linha(d, 27)), "E PAPELAO ONDULADO");
    EXPECT_EQ(core::Trim(Linha(d, 28)), "ENTREGAR PELA MANHÃ PORTARIA 2 - DOCA 4") << "the first free row, lines joined";
    EXPECT_EQ(core::Trim(Linha(d, 29)), "BASE DE CALCULO REDUZIDA CONFORME DECRETO 9.999/2024");
    // The body uses eight rows, 22 to 29: two goods, four of the service, the body remark and the
    // tax remark. Below 19 lines a blank row comes before the freight line, which therefore lands
    // on row 31.
    EXPECT_EQ(core::Trim(Linha(d, 30)), "") << "a blank row: fewer than 19 body lines";
    EXPECT_EQ(core::Trim(Linha(d, 31)),
              "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 35,00");
    // 521,84 of goods + 150,00 of service = 671,84: the 35,00 of freight is named in the body
    // only.
    EXPECT_EQ(Em(d, 43, 126, 6) + " " + Em(d, 45, 21, 4) + " " + Em(d, 45, 126, 6), "521,84 0,00 671,84")
        << "CIF: no freight in the totals";
    EXPECT_EQ(Em(d, 48, 5, 9) + Em(d, 48, 89, 1), "O PROPRIO1");
    // The weight of 22,845 is rounded to two decimals on this form.
    EXPECT_EQ(Em(d, 52, 11, 2) + Em(d, 52, 100, 5), "1822,85");
    // No SIF: the additional data from the box's first row.
    EXPECT_EQ(core::Trim(Em(d, 55, 5, 48)), "PEDIDO 7201 DO CLIENTE - CONFERIR OS LACRES NA E");
    // The box is 48 cells wide and the text breaks inside a word.
    EXPECT_EQ(core::Trim(Em(d, 56, 5, 48)), "NTREGA. MERCADORIA INSPECIONADA.");
    EXPECT_EQ(core::Trim(Em(d, 55, 54, 70)), "5101        521,84 ICMS NORMAL               62,62    12,00");
    EXPECT_EQ(Em(d, 62, 54, 10), "A-02013000");
    EXPECT_EQ(core::Trim(Linha(d, 66)),
              "13/03/2024      Cliente: 510 - ACOUGUE BOA CARNE LTDA                 Valor Total: 671,84         004101");
    EXPECT_EQ(Em(d, 72, 9, 7) + Em(d, 74, 108, 12), "   0101    150,0000") << "the items again below";
    // The foreign customer's invoice: FOB freight in the totals, a line billed by value.
    EXPECT_EQ(Em(d, 11, 92, 18, 1) + " " + Em(d, 15, 92, 6, 1), "00.000.000/0000-00 ISENTO");
    // Billed by value: the quantity and the unit price print as zeros while the line's total is
    // still 5,00, so the total is not quantity times price here.
    EXPECT_EQ(Em(d, 23, 68, 7, 1) + Em(d, 23, 104, 12, 1) + Em(d, 23, 122, 10, 1), "    000      0,0000      5,00");
    EXPECT_EQ(Em(d, 45, 21, 5, 1) + " " + Em(d, 48, 92, 7, 1), "20,00 HTR4B56");
    // Row 25 stays blank, where a freight line would show if the FOB invoice were treated as CIF.
    EXPECT_EQ(core::Trim(Linha(d, 25, 1)), "") << "FOB: no freight line";
    // Both recorded: printed, titles renamed, the series at the last number.
    EXPECT_EQ(Estado(kAvulsaColvera) + Estado(kAvulsaEstrangeira), "II");
    // The number replaces what stands before the '-', so each title keeps its instalment.
    EXPECT_EQ(TitulosDe(kAvulsaColvera), "4101-1,4101-2,4101-3");
    // Both invoices belong to company 4, and the sequence stays at the later number, 4102.
    EXPECT_EQ(Sequencia(4), "4102");
    // Nothing outside the selection moved: company 5's invoice, its sequence and its renamed title
    // are as the fixture left them.
    EXPECT_EQ(Estado(kAvulsaSenvara) + " " + Sequencia(5) + " " + TitulosDe(kAvulsaImpressa), "G 700 7050-1");
}

// The senvara form has its own rows and columns, so the positions of the colvera test do not
// apply: the exit mark is at row 2, column 85 instead of row 3, column 87. The router test uses
// that difference to tell which form printed.
TEST_F(NotaAvulsa, TheSenvaraFormMatchesItsGoldens) {
    const print::PrintDocument& d = Imprime(Planta::Senvara, {kAvulsaSenvara});
    ASSERT_EQ(d.pages.size(), 1u);
    Goldens("avulsa_senvara", d);
    EXPECT_EQ(Em(d, 2, 85, 2) + Em(d, 2, 120, 6), "XX007101");
    EXPECT_EQ(Em(d, 7, 47, 5) + Em(d, 10, 5, 19), "5.101511 - JOAO DA SILVA");
    EXPECT_EQ(Em(d, 11, 88, 14), "123.456.789-09") << "a person's document";
    EXPECT_EQ(Em(d, 21, 72, 7) + Em(d, 21, 83, 3) + Em(d, 21, 87, 2), "    002000KG");
    // Two units at 19,90 make 39,80, the same value the totals show below.
    EXPECT_EQ(Em(d, 21, 100, 12) + Em(d, 21, 118, 10) + Em(d, 21, 133, 4), "     19,9000     39,8012,0");
    EXPECT_EQ(Em(d, 39, 126, 5) + Em(d, 41, 126, 5), "39,8039,80");
    EXPECT_EQ(Em(d, 44, 5, 9) + Em(d, 45, 89, 1), "O PROPRIO1");
    EXPECT_EQ(Em(d, 59, 54, 10), "A-02013000");
    EXPECT_EQ(Em(d, 64, 36, 28), "Cliente: 511 - JOAO DA SILVA");
    // The items are repeated below the totals; this invoice has one, so the row after it has to be
    // empty.
    EXPECT_EQ(core::Trim(Linha(d, 70)), "") << "no second lower line";
    // The sequence of company 5 goes from 700 to the number printed.
    EXPECT_EQ(Estado(kAvulsaSenvara) + " " + Sequencia(5), "I 7101");
}

// On this form the amount in words and the instalments share rows 25 and on: the words to the
// left, one instalment a row to the right.
TEST_F(NotaAvulsa, TheQuarvioFormMatchesItsGoldens) {
    const print::PrintDocument& d = Imprime(av::quarvio::LayoutQuarvio(), {kAvulsaColvera});
    ASSERT_EQ(d.pages.size(), 1u);
    Goldens("avulsa_quarvio", d);
    EXPECT_EQ(Em(d, 4, 98, 6) + Em(d, 6, 98, 2), "004101XX");
    EXPECT_EQ(Em(d, 12, 52, 5) + Em(d, 16, 96, 18), "5.10111.222.333/0001-81");
    // The whole amount fits one row here, so the first instalment is on row 25 as well.
    EXPECT_EQ(core::Trim(Em(d, 25, 14, 80)), "SEISCENTOS E SETENTA E UM REAIS E OITENTA E QUATRO CENTAVOS");
    EXPECT_EQ(Em(d, 25, 101, 6) + Em(d, 26, 101, 6) + Em(d, 27, 145, 10), "4101-14101-2    223,94");
    EXPECT_EQ(Em(d, 33, 1, 7) + Em(d, 33, 70, 1) + Em(d, 33, 113, 10) + Em(d, 33, 135, 10), "   0101A   19,9000    245,67");
    EXPECT_EQ(Em(d, 33, 149, 4) + Em(d, 33, 155, 3), "12,00,0");
    // Cell 60 belongs to the quantity column, so only 49 of the piece's 50 characters are
    // compared.
    EXPECT_EQ(Em(d, 35, 11, 49), "SERVICO DE DESOSSA, TOALETE E PORCIONAMENTO DE CO") << "its 50th under the quantity";
    EXPECT_EQ(core::Trim(Linha(d, 39)), "ENTREGAR PELA MANHÃ PORTARIA 2 - DOCA 4");
    EXPECT_EQ(Em(d, 56, 145, 6) + Em(d, 59, 145, 6), "521,84671,84");
    EXPECT_EQ(Em(d, 72, 81, 7), "   5101");
    // The tax summary begins at row 72 and has one row for this invoice; the additional remarks
    // follow directly and would move down with more rows.
    EXPECT_EQ(core::Trim(Linha(d, 73)), "PEDIDO 7201 DO CLIENTE - CONFERIR OS LACRES NA ENTREGA. MERCADORIA INS")
        << "the row after the one summary row";
    EXPECT_EQ(Em(d, 77, 84, 10), "A-02013000");
    EXPECT_EQ(Em(d, 86, 36, 37), "Cliente: 510 - ACOUGUE BOA CARNE LTDA");
    EXPECT_EQ(Em(d, 86, 104, 19), "Valor Total: 671,84");
    EXPECT_EQ(Estado(kAvulsaColvera) + " " + Sequencia(4), "I 4101");
}

// A longer amount takes more rows of words and pushes the instalments down, so that the first one
// stands beside the last row of words. The three values go from hundreds to hundreds of billions
// to vary the number of rows.
TEST_F(NotaAvulsa, TheAmountInWordsTakesARowAPieceAndTheFirstInstalmentTheLastOfThem) {
    for (double valor : {671.84, 1234567.89, 777777777777.77}) {
        SCOPED_TRACE(valor);
        char texto[32];
        // Two decimals with a point and no exponent, so that even 777777777777.77 goes into the
        // SQL as a plain number. Its 15 characters fit the buffer.
        std::snprintf(texto, sizeof texto, "%.2f", valor);
        // Back to G as well, since the run before recorded the invoice.
        t.Exec(std::string("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G', VALOR_TOTAL = ") + texto +
               " WHERE SEQUENCIAL_NOTA_SAIDA = 201");
        std::string extenso;
        // The expected rows come from the layouts' own splitting, so what is checked here is where
        // they stand and not their wording.
        const std::vector<std::string> pedacos = layouts::PedacosExtenso(valor, extenso);
        const print::PrintDocument& d = Imprime(av::quarvio::LayoutQuarvio(), {kAvulsaColvera});
        for (std::size_t k = 0; k < pedacos.size(); ++k)
            EXPECT_EQ(core::TrimRight(Em(d, 25 + static_cast<int>(k), 14, 80)), core::TrimRight(pedacos[k]));
        // With one piece this is row 25, with three it is row 27.
        EXPECT_EQ(Em(d, 24 + static_cast<int>(pedacos.size()), 101, 6), "4101-1");
    }
}

// The colvera layout drops three of the four selected invoices by its query, without a message and
// without ending the job. Dropped invoices must not be recorded either.
TEST_F(NotaAvulsa, OnlyStandaloneInvoicesWithACategoryAndARegisteredCompanyPrint) {
    // Company 9 is not registered: the plants leave it out, dravo (no company join) prints it.
    Avulsa(250, 9, 9001, 1);
    // Senvara's invoice belongs to company 5 and still prints on colvera's form: the company only
    // has to be registered.
    const print::PrintDocument& d =
        Imprime(Planta::Colvera, {kAvulsaSenvara, kAvulsaAutomatica, kAvulsaSemCategoria, 250});
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(Em(d, 3, 120, 6), "007101");
    EXPECT_EQ(Estado(kAvulsaAutomatica) + Estado(kAvulsaSemCategoria) + Estado(250), "GGG");
    // Senvara's invoice is left out of this run, so the single page has to be invoice 250.
    const print::PrintDocument& v = ImprimeDravo({kAvulsaAutomatica, kAvulsaSemCategoria, 250});
    ASSERT_EQ(v.pages.size(), 1u);
    EXPECT_EQ(Em(v, 5, 100, 6), "009001");
    EXPECT_EQ(Estado(250) + Estado(kAvulsaAutomatica), "IG");
}

// The body holds 20 lines and the CIF freight line counts as one. With 18 items, rows 22 to 39 are
// goods, row 40 is blank and the freight is on row 41; with 19 the blank row gives way and the
// freight stays on row 41; with 20 the freight would be the 21st line and the job is refused.
TEST_F(NotaAvulsa, TwentyBodyLinesPassAndTheTwentyFirstDropsTheWholeJob) {
    struct Caso {
        int itens;
        bool cif;
        bool passa;
        int linhaFrete;  // the freight line's row when it passes
    } casos[] = {{20, false, true, 0}, {21, false, false, 0}, {18, true, true, 41}, {19, true, true, 41},
                 {20, true, false, 0}};
    int seq = 260;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.itens) + (c.cif ? " + CIF" : ""));
        ++seq;
        // A new invoice for each case, as the ones that pass are recorded.
        Avulsa(seq, 4, 4200 + seq, c.itens);
        if (c.cif) t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET TIPO_FRETE = 'C', FRETE = 12.5 WHERE SEQUENCIAL_NOTA_SAIDA = " +
                          std::to_string(seq));
        // A case that passed has also recorded invoice 201, printed in the same job. Its
        // situation, and its titles in the next statement, go back to the start so that the
        // refusal can show they were not touched.
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 201");
        // Keeps what follows the '-': 4101-2 becomes 201-2 again, and a title already at 201-2
        // stays so.
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '201' || SUBSTR(NUMERO_TITULO, INSTR(NUMERO_TITULO, '-')) "
               "WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 2011 AND 2013");
        const std::size_t antes = impressao.Sink().Documents().size();
        if (c.passa) {
            // Colvera's invoice goes first, so the case's invoice is page 1.
            const print::PrintDocument& d = Imprime(Planta::Colvera, {kAvulsaColvera, seq});
            EXPECT_EQ(impressao.Sink().Documents().size(), antes + 1);
            EXPECT_EQ(Estado(seq), "I");
            if (c.linhaFrete) {
                EXPECT_EQ(Em(d, c.linhaFrete, 16, 24, 1), "VENDA SOB. CLAUSULA CIF.");
            }
            if (c.itens == 18) {
                EXPECT_EQ(core::Trim(Linha(d, 40, 1)), "") << "the blank row before it";
            }
        } else {
            // The message has to be announced before the run that shows it.
            robot.ExpectMessage(ui::mtInformation, "A nota possui mais itens que o permitido!");
            // The invoice at fault is the second one, so its refusal has to take back a page
            // already drawn.
            EXPECT_THROW(Imprime(Planta::Colvera, {kAvulsaColvera, seq}), core::EAbort);
            EXPECT_EQ(impressao.Sink().Documents().size(), antes) << "the job never reaches paper";
            // Recording waits for the whole job, and that is why the good invoice in front is
            // still G.
            EXPECT_EQ(Estado(seq) + Estado(kAvulsaColvera), "GG") << "nor the invoice before it in the job";
            EXPECT_EQ(TitulosDe(kAvulsaColvera), "201-1,201-2,201-3");
        }
    }
}

// Six titles with a species and one without meet forms that hold five and four. What does not fit
// is left off the paper without an error.
TEST_F(NotaAvulsa, TheInstalmentsEachFormHoldsAndALongDescription) {
    // Due in July, after the three of the fixture, so these become the fourth to the sixth
    // instalments.
    for (int k = 4; k <= 6; ++k) {
        t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 2010 + k}, {"NUMERO_TITULO", "201-" + std::to_string(k)},
                                              {"VALOR", 1}, {"DATA_VENCIMENTO", std::to_string(10 + k) + "/07/2024"},
                                              {"SEQUENCIAL_ESPECIE_TITULO", 1}});
        t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 2010 + k},
                                                             {"SEQUENCIAL_NOTA_SAIDA", kAvulsaColvera}});
    }
    // A title without species is not listed (and is still renamed).
    t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 2020}, {"NUMERO_TITULO", "201-9"}, {"VALOR", 1},
                                          {"DATA_VENCIMENTO", "01/04/2024"}});
    // Due on 01/04, before the others: were it listed, it would take the first place, which the
    // check on row 17 shows it does not.
    t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 2020}, {"SEQUENCIAL_NOTA_SAIDA", kAvulsaColvera}});
    t.Exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = RPAD('PICANHA ', 120, 'X') WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 20101");
    // Marked as printed, so both runs below read the same titles and neither renames them.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 201");
    // The instalments still print under the invoice's number, 4101-5, though the stored title
    // remains 201-5.
    const print::PrintDocument& c = Imprime(Planta::Colvera, {kAvulsaColvera});
    EXPECT_EQ(Em(c, 19, 79, 6) + "|" + core::Trim(Em(c, 19, 1, 70)), "4101-5|") << "the fifth on the right of row 19";
    EXPECT_EQ(core::Trim(Em(c, 20, 1, 149)), "") << "no sixth";
    EXPECT_EQ(Em(c, 17, 12, 6), "4101-1") << "the one without species is not listed";
    // 50 + 50 + 20 characters on rows 22 to 24. The second product then takes row 25 and pushes
    // the service to row 26.
    EXPECT_EQ(Em(c, 22, 16, 8) + Em(c, 23, 16, 50).substr(0, 3) + core::Trim(Em(c, 24, 16, 50)),
              "PICANHA XXX" + std::string(20, 'X')) << "120 characters: three rows";
    EXPECT_EQ(Em(c, 26, 16, 7), "SERVICO");
    const print::PrintDocument& s = Imprime(Planta::Senvara, {kAvulsaColvera});
    EXPECT_EQ(Em(s, 18, 79, 6), "4101-4");
    // The fourth is on the right of row 18, and the fifth would open row 19.
    EXPECT_EQ(core::Trim(Em(s, 19, 1, 149)), "") << "senvara prints four";
    EXPECT_EQ(TitulosDe(kAvulsaColvera), "201-1,201-2,201-3,201-4,201-5,201-6,201-9") << "printed already: nothing renamed";
}

// The recording needs two things: an invoice not yet printed and a job that reached the printer.
// The cases vary one at a time: a first print, a reprint, a printer that fails, a preview that is
// closed. In all four the page itself is the same.
TEST_F(NotaAvulsa, AnInvoiceIsRecordedOnlyWhenItsJobPrintedAndOnlyOnce) {
    struct Caso {
        // The situation the invoice starts with, how the job ends, and then what the database must
        // hold afterwards.
        const char* situacao;
        enum { Imprime, Falha, Previa } entrega;
        const char* estado, *titulos, *sequencia;
    } casos[] = {
        {"G", Caso::Imprime, "I", "4101-1,4101-2,4101-3,8888", "4101"},
        {"I", Caso::Imprime, "I", "201-1,201-2,201-3,8888", "5000"},
        {"G", Caso::Falha, "G", "201-1,201-2,201-3,8888", "5000"},
        {"G", Caso::Previa, "G", "201-1,201-2,201-3,8888", "5000"},
    };
    // A title without '-' keeps its name.
    t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 2019}, {"NUMERO_TITULO", "8888"}, {"VALOR", 1},
                                          {"DATA_VENCIMENTO", "01/08/2024"}, {"SEQUENCIAL_ESPECIE_TITULO", 1}});
    t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 2019}, {"SEQUENCIAL_NOTA_SAIDA", kAvulsaColvera}});
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.situacao) + " " + std::to_string(c.entrega));
        t.Exec(std::string("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = '") + c.situacao + "' WHERE SEQUENCIAL_NOTA_SAIDA = 201");
        // Undoes the renaming of the case before. Title 2019 needs no reset, because a name
        // without '-' is never changed.
        for (int k = 1; k <= 3; ++k)
            t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '201-" + std::to_string(k) +
                   "' WHERE SEQUENCIAL_TITULO_RECEBER = " + std::to_string(2010 + k));
        // Above the number: the series goes back to it.
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 5000 WHERE CODIGO_EMPRESA = 4");
        // The null sink brings back the printer used by the other tests, so a failing case does
        // not leak into the next.
        job.SetSink(c.entrega == Caso::Falha ? std::make_shared<Desligada>() : nullptr);
        // Nothing presses print in this test, so a job that opens in the preview never reaches the
        // printer.
        job.OpcoesPreview().SetPreview(c.entrega == Caso::Previa);
        // Only the printer's failure comes out as an exception; a preview left without printing
        // ends normally, so there the unchanged database is the only sign.
        if (c.entrega == Caso::Falha) EXPECT_THROW(Imprime(Planta::Colvera, {kAvulsaColvera}), core::Exception);
        else Imprime(Planta::Colvera, {kAvulsaColvera});
        // Read from the job, as the failed case and the preview delivered nothing. The new names
        // are worked out for the page even when they are not stored.
        EXPECT_EQ(Em(job.Documento(), 17, 12, 6), "4101-1") << "the instalments print the new names";
        EXPECT_EQ(Em(job.Documento(), 18, 79, 4), "8888");
        EXPECT_EQ(Estado(kAvulsaColvera), c.estado);
        EXPECT_EQ(TitulosDe(kAvulsaColvera), c.titulos);
        EXPECT_EQ(Sequencia(4), c.sequencia);
    }
    job.SetSink(nullptr);
    job.OpcoesPreview().SetPreview(false);
    // While the printer takes the job nothing is written yet.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 201");
    std::string naEntrega;
    // The function reads the database from inside the delivery. It holds naEntrega by reference,
    // so the sink is removed again two statements on, while the variable still exists.
    job.SetSink(std::make_shared<Espia>([&] { naEntrega = Estado(kAvulsaColvera) + " " + Sequencia(4); }));
    Imprime(Planta::Colvera, {kAvulsaColvera});
    job.SetSink(nullptr);
    // 5000 is what the last case left in the sequence; had the recording come first, this would
    // read I 4101.
    EXPECT_EQ(naEntrega, "G 5000");
    EXPECT_EQ(Estado(kAvulsaColvera) + " " + Sequencia(4), "I 4101");
    // A cancelled set-up ends the run before anything is read.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 201");
    impressao.Policy().CancelNextSetup();
    // The colvera layout answers a cancelled set-up with EAbort, unlike dravo's dialog, whose
    // refusal just returns.
    EXPECT_THROW(Imprime(Planta::Colvera, {kAvulsaColvera}), core::EAbort);
    EXPECT_EQ(Estado(kAvulsaColvera), "G");
}

// The highest company among the selected invoices decides the form: 5 goes to senvara, 4 to
// colvera, and the others here to the firm's own. A branch prints the whole selection on its form,
// whatever the company of each invoice, and then ends with EAbort so that the firm's own form does
// not print it a second time.
TEST_F(NotaAvulsa, TheQuarvioLayoutRoutesByTheHighestCompanyOfTheSelection) {
    struct Caso {
        std::vector<int> notas;
        // The three forms put the mark in different places, which is enough to identify them: row
        // 2 for senvara, 3 for colvera, 6 for quarvio.
        int xxLinha, xxColuna;  // where the exit mark of the form that printed stands
        bool aborta;
    } casos[] = {
        {{kAvulsaSenvara, kAvulsaColvera}, 2, 85, true},  // 5 is the highest: senvara prints both
        {{kAvulsaColvera, kAvulsaEstrangeira}, 3, 87, true},
        {{kAvulsaDravo, kAvulsaColvera, kAvulsaAutomatica}, 3, 87, true},  // 4, though not every one prints
        {{kAvulsaDravo}, 6, 98, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.notas.size());
        // The invoices appear in several cases, so what a case recorded is undone before the next
        // one.
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SITUACAO = 'I' AND SEQUENCIAL_NOTA_SAIDA <> 204");
        // The selection is set by hand because the router is called directly and not through
        // Imprime.
        Chave0(c.notas);
        const std::size_t antes = impressao.Sink().Documents().size();
        if (c.aborta) EXPECT_THROW(ImprimeNotaAvulsaQuarvio(&dono, &job), core::EAbort) << "silent after the branch";
        else ImprimeNotaAvulsaQuarvio(&dono, &job);
        // A second document here would mean that the firm's own form ran after the branch.
        ASSERT_EQ(impressao.Sink().Documents().size(), antes + 1) << "the branch's job only";
        const print::PrintDocument& d = job.Documento();
        EXPECT_EQ(Em(d, c.xxLinha, c.xxColuna, 2), "XX");
        for (int n : c.notas) {
            // This one counts for the route but is not standalone, so it neither prints nor is
            // recorded.
            if (n != kAvulsaAutomatica) {
                EXPECT_EQ(Estado(n), "I") << n;
            }
        }
    }
    // An empty selection reads as company 0: the firm's own form, an empty job.
    Chave0({});
    // No EAbort is expected, since no branch was taken.
    ImprimeNotaAvulsaQuarvio(&dono, &job);
    EXPECT_FALSE(job.Aberto());
}

// Dravo's form has separate blocks for products, from row 30, and services, from row 52, and asks
// the print dialog instead of the set-up. The job opens in the preview and is recorded once the
// clerk prints from there.
TEST_F(NotaAvulsa, TheDravoFormMatchesItsGoldensAfterThePrintDialog) {
    const print::PrintDocument& d = ImprimeDravo({kAvulsaDravo});
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(impressao.Policy().PreviewsShown().size(), 1u) << "the job opens in the preview";
    EXPECT_TRUE(impressao.Policy().SetupsAsked().empty()) << "no set-up";
    Goldens("avulsa_dravo", d);
    EXPECT_EQ(Em(d, 5, 100, 6) + Em(d, 7, 102, 2), "000301XX");
    // The two instalments share 565,53, the first with 282,76.
    EXPECT_EQ(Em(d, 26, 59, 20) + Em(d, 29, 85, 20), "               301-1              282,76");
    EXPECT_EQ(Em(d, 30, 7, 7) + Em(d, 30, 64, 7) + Em(d, 30, 125, 10) + Em(d, 30, 139, 2), "    101004,125     82,0912");
    EXPECT_EQ(Em(d, 52, 8, 7) + Em(d, 52, 20, 28) + Em(d, 52, 125, 10), "    001FRETE INTERNO E CARREGAMENTO    100,00");
    // The withheld total runs: 10 % of 100,00, then of 100,00 + 200,00.
    EXPECT_EQ(core::Trim(Linha(d, 53)), "Imposto de Renda Retido na Fonte 10% : 10,00");
    // The tax line of a service is worked on the services so far, so the second shows 30,00 and
    // not the 20,00 of its own 200,00.
    EXPECT_EQ(core::Trim(Linha(d, 55)), "Imposto de Renda Retido na Fonte 10% : 30,00");
    EXPECT_EQ(core::Trim(Em(d, 56, 144, 10)) + " " + core::Trim(Em(d, 59, 144, 10)) + " " + core::Trim(Em(d, 62, 144, 10)),
              "3,0 8,00 300,00");
    // 265,53 of products + 300,00 of services = 565,53.
    EXPECT_EQ(Em(d, 66, 141, 6) + Em(d, 68, 141, 6), "265,53565,53");
    EXPECT_EQ(Em(d, 79, 111, 11) + Em(d, 80, 92, 8), "ICMS NORMALNat. Op.") << "the first breakdown line above its heading";
    EXPECT_EQ(Estado(kAvulsaDravo) + " " + Sequencia(3) + " " + TitulosDe(kAvulsaDravo), "I 301 301-1,301-2");
}

// A refused dialog and a missing one end differently: the first returns quietly, the second is an
// exception that names the window. In neither case is a job opened.
TEST_F(NotaAvulsa, TheDravoFormAsksTheOwnersPrintDialogAndRefusesAnOwnerWithoutOne) {
    Chave0({kAvulsaDravo});
    robot.ExpectPrintSetup(false);
    ImprimeNotaAvulsaDravo(&dono, &job);
    EXPECT_TRUE(impressao.Policy().PreviewsShown().empty()) << "no job opened";
    EXPECT_EQ(Estado(kAvulsaDravo), "G");
    ui::Component semDialogo;
    semDialogo.SetName("F_Outra");
    try {
        // No answer is registered for the robot, since the run has to stop before a dialog could
        // be shown.
        ImprimeNotaAvulsaDravo(&semDialogo, &job);
        ADD_FAILURE() << "not refused";
    } catch (const core::Exception& e) {
        EXPECT_EQ(std::string(e.what()), "A janela F_Outra não tem o diálogo de impressão PrintDialog1.");
    }
    EXPECT_FALSE(job.Aberto());
    // The plants ask nothing of their owner.
    ImprimeNotaAvulsaQuarvioSenvara(&semDialogo, &job);
    EXPECT_EQ(Estado(kAvulsaDravo), "I") << "whatever its company";
}

// With products alone a first form takes ten lines, rows 30 to 39. The second gives row 26 to the
// amount brought forward and prints the other two on rows 27 and 28.
TEST_F(NotaAvulsa, DravoCarriesTwelveProductsOverASecondForm) {
    Avulsa(270, 3, 3270, 12);
    const print::PrintDocument& d = ImprimeDravo({270});
    ASSERT_EQ(d.pages.size(), 2u);
    Goldens("avulsa_dravo_transporte", d);
    EXPECT_EQ(Em(d, 39, 16, 7, 0), "PICANHA") << "ten lines on the first form";
    // Ten lines of 10,00; the invoice's 120,00 appears only on the last form.
    EXPECT_EQ(Em(d, 40, 28, 27, 0), "A TRANSPORTAR....    100,00");
    EXPECT_EQ(Em(d, 66, 141, 10, 0) + Em(d, 68, 23, 10, 0) + Em(d, 69, 71, 6, 0), std::string(20, '*') + "003270")
        << "its totals boxes filled, the number on it";
    EXPECT_EQ(Em(d, 66, 141, 6, 1) + "|" + core::Trim(Em(d, 75, 1, 165, 0)), "120,00|") << "totals on the last form only";
    EXPECT_EQ(core::Trim(Em(d, 26, 59, 20, 1)), "") << "the titles on the first only";
    EXPECT_EQ(Em(d, 19, 114, 8, 1), "10:00:00") << "the server's time on the continued form";
    EXPECT_EQ(Em(d, 26, 8, 26, 1), "DE TRANSPORTE ..... 100,00");
    // The empty row 29 shows that no line was printed twice after the carry-over.
    EXPECT_EQ(Em(d, 27, 16, 7, 1) + Em(d, 28, 16, 7, 1) + core::Trim(Linha(d, 29, 1)), "PICANHAPICANHA");
    EXPECT_EQ(Em(d, 66, 141, 6, 1) + Em(d, 68, 141, 6, 1), "120,00120,00");
}

// Products and services compete for the room of a form, so a product can be held back while
// services remain. The risk is a product that waits for ever or a line printed on two forms, and
// so the test counts lines over all pages instead of fixing their places.
TEST_F(NotaAvulsa, DravosLastProductWaitingForManyServicesStillPrintsEveryLineOnce) {
    // One product and thirteen services: the product waits (13 > 12) until nothing else
    // moves, then prints; every service once, the totals on the last form.
    Avulsa(280, 3, 3280, 1);
    // Three-digit names, 100 to 112, so that none is contained in another and each service is
    // counted for itself.
    for (int k = 0; k < 13; ++k)
        t.Insert("KORVA_MAT.ITEM_NOTA_SERVICO", {{"SEQUENCIAL_ITEM_NOTA_SERVICO", 28100 + k}, {"SEQUENCIAL_NOTA_SAIDA", 280},
                                                 {"TIPO", "S"}, {"DESCRICAO", "SERVICO " + std::to_string(100 + k)},
                                                 {"QUANTIDADE", 1}, {"VALOR_UNITARIO", 1}, {"VALOR_TOTAL", 1}});
    const print::PrintDocument& d = ImprimeDravo({280});
    int produtos = 0, servicos = 0;
    for (std::size_t pg = 0; pg < d.pages.size(); ++pg)
        for (const std::string& l : print::PageRows(d.pages[pg])) {
            // Counts rows and not pages, so a repetition on the same form would show too.
            if (l.find("PICANHA") != std::string::npos) produtos++;
            for (int k = 0; k < 13; ++k)
                if (l.find("SERVICO " + std::to_string(100 + k)) != std::string::npos) servicos++;
        }
    EXPECT_EQ(produtos, 1);
    EXPECT_EQ(servicos, 13);
    const int ultima = static_cast<int>(d.pages.size()) - 1;
    EXPECT_EQ(core::Trim(Em(d, 62, 144, 10, ultima)), "13,00") << "the services' total";
    // Every form before the last has asterisks in the box, so a partial total cannot be taken for
    // the final one.
    for (int pg = 0; pg < ultima; ++pg) EXPECT_EQ(Em(d, 62, 144, 10, pg), std::string(10, '*'));
    EXPECT_EQ(Estado(280), "I");
}

// The guard counts printed pieces and not remarks: 2 for the body remark and 3 for each tax
// remark. Six of those give 20, which passes; one more line of a single character makes 21 and the
// job is dropped.
TEST_F(NotaAvulsa, DravosGuardCountsItsRemarkLines) {
    // The body remark in two pieces, then ICMS remarks of three pieces each.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = RPAD('OBS ', 200, 'O') WHERE SEQUENCIAL_NOTA_SAIDA = 207");
    // Each has 308 characters and a text of its own, which makes it three pieces.
    for (int k = 0; k < 7; ++k)
        t.Insert("KORVA_VEN.ITEM_GRUPO_ICMS", {{"ID_ITEM_GRUPO_ICMS", 50 + k}, {"SEQUENCIAL_GRUPO_ICMS", 1},
                                               {"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"DESTINO", 3},
                                               {"CODIGO_SITUACAO_TRIBUTARIA", "000"},
                                               {"OBSERVACAO", "REMARK " + std::to_string(k) + std::string(300, 'R')}});
    // Removes the fixture's own remark and the seventh of the loop, leaving the six with keys 50
    // to 55.
    t.Exec("DELETE FROM KORVA_VEN.ITEM_GRUPO_ICMS WHERE ID_ITEM_GRUPO_ICMS IN (1, 56)");
    // 2 + 6 x 3 = 20 lines print.
    const print::PrintDocument& d = ImprimeDravo({kAvulsaDravo});
    EXPECT_EQ(Estado(kAvulsaDravo), "I");
    EXPECT_EQ(Em(d, 33, 16, 4), "OBS ");
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 207");
    // The key freed above is used again for the shortest possible remark, the 21st line.
    t.Insert("KORVA_VEN.ITEM_GRUPO_ICMS", {{"ID_ITEM_GRUPO_ICMS", 56}, {"SEQUENCIAL_GRUPO_ICMS", 1}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 3},
                                           {"DESTINO", 3}, {"CODIGO_SITUACAO_TRIBUTARIA", "000"}, {"OBSERVACAO", "A"}});
    const std::size_t antes = impressao.Sink().Documents().size();
    // The dialog is confirmed before the guard sees the lines, so both answers have to be waiting.
    robot.ExpectPrintSetup(true);
    robot.ExpectMessage(ui::mtInformation, "A nota possui mais itens que o permitido!");
    EXPECT_THROW(Imprime(av::dravo::Layout(), {kAvulsaDravo}), core::EAbort);
    EXPECT_EQ(impressao.Sink().Documents().size(), antes);
    EXPECT_EQ(Estado(kAvulsaDravo), "G");
}

// The remark that prints is that of group 1, category 3, destination 3 and situation 000. The rows
// added each miss it in one of the four, or in two, so a join that loses a condition prints an
// extra remark.
TEST_F(NotaAvulsa, TheIcmsRemarksAreThoseOfTheProductsGroupForTheCategoryRegionAndSituation) {
    // Remarks that must not print: another group's (linguiça's), another category's, the
    // region abroad's, another situation's; an invoice of category 8 to a customer abroad
    // in the database besides.
    t.Exec("UPDATE KORVA_MAT.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 2 WHERE SEQUENCIAL_PRODUTO = 3");
    // Against the right key, 61 differs in the group, 62 in the category, 63 in the destination,
    // 64 in category and destination, 65 in the situation.
    struct G {
        int id, grupo, categoria, destino;
        const char* situacao;
        const char* observacao;
    } linhas[] = {{61, 2, 3, 3, "000", "GRUPO 2"}, {62, 1, 8, 3, "000", "CATEGORIA 8"}, {63, 1, 3, 9, "000", "EXPORTACAO"},
                  {64, 1, 8, 9, "000", "CATEGORIA 8 EXPORTACAO"}, {65, 1, 3, 3, "090", "OUTRA SITUACAO"}};
    for (const G& g : linhas)
        t.Insert("KORVA_VEN.ITEM_GRUPO_ICMS", {{"ID_ITEM_GRUPO_ICMS", g.id}, {"SEQUENCIAL_GRUPO_ICMS", g.grupo},
                                               {"SEQUENCIAL_CATEGORIA_PEDIDO", g.categoria}, {"DESTINO", g.destino},
                                               {"CODIGO_SITUACAO_TRIBUTARIA", g.situacao}, {"OBSERVACAO", g.observacao}});
    // Not selected. It gives the category 8 and foreign destination rows an invoice they would
    // fit, in case the query reached beyond the one being printed.
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 290}, {"NOTA_SAIDA", 4190}, {"CODIGO_EMPRESA", 4},
                                      {"CODIGO_CLIENTE", 12}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 8}, {"ORIGEM", "A"}});
    const print::PrintDocument& d = Imprime(Planta::Colvera, {kAvulsaColvera});
    EXPECT_EQ(core::Trim(Linha(d, 29)), "BASE DE CALCULO REDUZIDA CONFORME DECRETO 9.999/2024");
    EXPECT_EQ(core::Trim(Linha(d, 30)), "") << "no other remark";
}

// The list can hold selections under several keys at once. Both the route and the query have to
// keep to key 0.
TEST_F(NotaAvulsa, OnlyKeyZeroIsPrintedAndRoutes) {
    // Key 1 holds a senvara invoice: not printed, and company 5 does not route the run.
    InsereClausulaIn(1, Variant(std::int64_t(kAvulsaSenvara)));
    Chave0({kAvulsaColvera});
    // The company 5 invoice under key 1 would give 5 and send the run to senvara.
    EXPECT_EQ(av::EmpresaDaSelecao(), 4);
    const print::PrintDocument& d = Imprime(Planta::Colvera, {kAvulsaColvera});
    EXPECT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(Estado(kAvulsaSenvara), "G");
}

// The entity gets a document different from the customer's, so the one printed tells its source.
TEST_F(NotaAvulsa, TheDocumentIsTheEntitysUnderMetodoCAndTheCustomersOtherwise) {
    t.Exec("UPDATE KORVA_VEN.ENTIDADE SET CPF_CNPJ = '98.765.432/0001-10' WHERE ID_ENTIDADE = 910");
    // The second pass reprints an invoice already recorded, which does not affect the document
    // shown.
    for (auto [metodo, documento] : {std::pair{"METODO_C", "98.765.432/0001-10"}, std::pair{"METODO_A", "11.222.333/0001-81"}}) {
        SCOPED_TRACE(metodo);
        t.Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = '") + metodo + "'");
        const print::PrintDocument& d = Imprime(Planta::Colvera, {kAvulsaColvera});
        EXPECT_EQ(Em(d, 11, 92, 18), documento);
    }
}

// With a rural property on the invoice, street, postal code, town, state and registration come
// from the property, and the customer's own must not show through.
TEST_F(NotaAvulsa, TheInvoicesRuralPropertyStandsForTheCustomersAddressWithItsTownByPostalCode) {
    // Two postal codes and two towns, so that a join without its condition shows.
    t.Insert("KORVA_FIN.CIDADE", {{"CODIGO_CIDADE", 7}, {"NOME", "TERENOS"}, {"UF", "MS"}});
    t.Insert("KORVA_FIN.CIDADE", {{"CODIGO_CIDADE", 8}, {"NOME", "SIDROLANDIA"}, {"UF", "MS"}});
    t.Insert("KORVA_FIN.CEP", {{"CEP", "79190-000"}, {"CODIGO_CIDADE", 7}});
    t.Insert("KORVA_FIN.CEP", {{"CEP", "79170-000"}, {"CODIGO_CIDADE", 8}});
    t.Exec("UPDATE KORVA_AGR.PROPRIEDADE_RURAL SET ENDERECO = 'ESTRADA DO LAGEADO', NUMERO = 'KM 12' WHERE ID_PROPRIEDADE_RURAL = 1");
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 201");
    const print::PrintDocument& d = Imprime(Planta::Colvera, {kAvulsaColvera});
    ASSERT_EQ(d.pages.size(), 1u);
    // Address and number are joined with a blank. The district stays empty instead of falling back
    // to the customer's.
    EXPECT_EQ(Em(d, 13, 5, 27) + "|" + core::Trim(Em(d, 13, 81, 20)) + "|" + Em(d, 13, 104, 9), "ESTRADA DO LAGEADO KM 12   ||79190-000");
    EXPECT_EQ(Em(d, 15, 5, 8) + Em(d, 15, 83, 2) + Em(d, 15, 92, 9), "TERENOS MS283012345");
}

// Only the setting 'O' prints the original due date; a null one prints the current date.
TEST_F(NotaAvulsa, TheInstalmentsShowTheirFirstDueDateWhereTheInstallationSaysSo) {
    // The first title's due date was put off from 05/04; the others kept theirs.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO_ORIGINAL = DATA_VENCIMENTO");
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO_ORIGINAL = TO_DATE('05/04/2024', 'DD/MM/YYYY') "
           "WHERE SEQUENCIAL_TITULO_RECEBER = 2011");
    // The values go into the SQL as they stand, so the 'O' carries its own quotes and NULL has
    // none.
    for (auto [opcao, data] : {std::pair{"'O'", "05/04/2024"}, std::pair{"NULL", "12/04/2024"}}) {
        SCOPED_TRACE(opcao);
        t.Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET IMPRESSAO_VENCIMENTO_FAT = ") + opcao);
        const print::PrintDocument& d = Imprime(Planta::Colvera, {kAvulsaColvera});
        EXPECT_EQ(Em(d, 17, 38, 10), data);
        // The second title's two dates are equal, so it has to read the same under both settings.
        EXPECT_EQ(Em(d, 17, 104, 10), "13/05/2024");
    }
}

}  // namespace
}  // namespace layouts_testes
