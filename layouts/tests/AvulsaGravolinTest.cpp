// Gravolin's standalone invoice: its cells on the fixture's invoices, the lines by product
// code with the ICMS remarks among them, 14 rows a page carried over, the invoices of any
// origin, the stored number and the marking once the job printed.
#include "layouts/nota_avulsa/Gravolin.h"
#include "layouts/tests/AvulsaFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"

namespace layouts_testes {
namespace {

// Prints standalone invoices through Gravolin's entry point and compares single cells of the
// recorded pages with texts worked out by hand, then reads the database for what the run left
// behind. The keys go through Imprime to Roda, which makes them key 0's list, runs the form and
// hands back the job's document. State and series are read after that call, since the marking
// comes once the job printed. Sinks and configuration have to be set before it. Updates last for
// the rest of a test, so loops either take fresh invoices or put the rows back first.
class AvulsaGravolin : public FormaAvulsa {
protected:
    const print::PrintDocument& Imprime(const std::vector<int>& notas) { return Roda(&ImprimeNotaAvulsaGravolin, notas); }
    std::string Serie(int nota) {
        // NVL turns a null series into a dash, so that it still shows when the result is joined to
        // other texts in one comparison.
        return Texto("SELECT NVL(SERIE, '-') FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota));
    }
};

TEST_F(AvulsaGravolin, TheFormPrintsItsCellsAndMarksItsInvoicesOnceTheyPrinted) {
    const print::PrintDocument& d = Imprime({kAvulsaColvera, kAvulsaEstrangeira});
    // Both invoices go out in one job: the sink holds a single document and the invoices share it,
    // a page for each.
    ASSERT_EQ(impressao.Sink().Documents().size(), 1u);
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_TRUE(impressao.Policy().SetupsAsked().empty()) << "no set-up";
    // Rows times a thousand plus columns puts both sizes in one number: 66 rows by 140 columns.
    EXPECT_EQ(job.TamanhoQteLinhas() * 1000 + job.TamanhoQteColunas(), 66140);
    Goldens("avulsa_gravolin", d);
    EXPECT_EQ(Em(d, 2, 90, 1) + "|" + Em(d, 3, 124, 4) + "|" + Em(d, 7, 2, 26) + "|" + Em(d, 7, 47, 4), "X|4101|VENDA DE PRODUÇÃO DO ESTA |5101");
    EXPECT_EQ(Em(d, 10, 2, 22) + "|" + Em(d, 10, 90, 18) + "|" + Em(d, 10, 125, 10) + "|" + Em(d, 12, 125, 10),
              "AÇOUGUE BOA CARNE LTDA|11.222.333/0001-81|13/03/2024|13/03/2024");
    EXPECT_EQ(Em(d, 12, 2, 21) + "|" + Em(d, 12, 65, 6) + "|" + Em(d, 12, 104, 9) + "|" + Em(d, 14, 84, 2) + "|" +
                  Em(d, 14, 90, 12),
              "RUA DAS PALMEIRAS 120|CENTRO|79000-000|SP|110042490114");
    // Two titles a row, by the text of their due date: 12/04, 12/06, then 13/05.
    EXPECT_EQ(Em(d, 17, 2, 5) + "|" + Em(d, 17, 24, 10) + "|" + Em(d, 17, 44, 21) + "|" + Em(d, 17, 70, 5) + "|" +
                  Em(d, 17, 89, 10) + "|" + Em(d, 18, 2, 5) + "|" + Em(d, 18, 24, 10),
              "201-1|12/04/2024|               223,95|201-3|12/06/2024|201-2|13/05/2024");
    // By product code, the service without a code after them; by hand 12,345 x 19,90 = 245,67.
    EXPECT_EQ(Em(d, 21, 1, 8) + "|" + Em(d, 21, 10, 24) + "|" + Em(d, 21, 62, 1) + "|" + Em(d, 21, 67, 3) + "|" +
                  Em(d, 21, 74, 2) + "|" + Em(d, 21, 84, 6) + "|" + Em(d, 21, 95, 12) + "|" + Em(d, 21, 115, 14) + "|" +
                  Em(d, 21, 132, 5),
              "    0101|PICANHA BOVINA RESFRIADA|A|000|KG| 12,35|       19,90|        245,67|  12%");
    // The service's code cells are blank. Its description is cut at fifty characters whatever the
    // word, so CORTES ends row 23 as COR and goes on in row 24 as TES.
    EXPECT_EQ(Em(d, 22, 1, 8) + "|" + Em(d, 23, 1, 8) + "|" + Em(d, 23, 10, 50) + "|" + Em(d, 24, 10, 10),
              "    0202|        |SERVICO DE DESOSSA, TOALETE E PORCIONAMENTO DE COR|TES BOVINO");
    EXPECT_EQ(Em(d, 23, 132, 5), "    %") << "a line with no rate";
    // The remark after an empty row, in 17 cpi.
    EXPECT_EQ(core::Trim(Linha(d, 27)) + "|" + Em(d, 28, 7, 52), "|BASE DE CALCULO REDUZIDA CONFORME DECRETO 9.999/2024");
    EXPECT_EQ(Em(d, 36, 7, 39), "ENTREGAR PELA MANHÃ PORTARIA 2 - DOCA 4");
    EXPECT_EQ(Em(d, 42, 72, 4) + "|" + Em(d, 42, 114, 21) + "|" + Em(d, 44, 10, 15) + "|" + Em(d, 44, 114, 21),
              "0,00|               521,84|          35,00|               671,84");
    EXPECT_EQ(Em(d, 47, 81, 1) + "|" + Em(d, 51, 4, 2) + "|" + Em(d, 51, 21, 6) + "|" + Em(d, 51, 103, 9) + "|" +
                  Em(d, 51, 126, 9) + "|" + Em(d, 63, 124, 4),
              "1|18|CAIXAS|   22,845|   20,845|4101");
    EXPECT_EQ(core::Trim(Em(d, 47, 2, 20)), "") << "no carrier: nothing";
    EXPECT_EQ(core::Trim(Linha(d, 61)), "") << "the additional data are not printed";
    // The second invoice has a carrier, where the first left those cells blank. Its customer's
    // document cell holds punctuation without digits.
    EXPECT_EQ(Em(d, 47, 2, 30, 1) + "|" + core::Trim(Em(d, 10, 90, 18, 1)), "TRANSPORTES RIO BRILHANTE LTDA|..-");
    EXPECT_EQ(Estado(kAvulsaColvera) + Estado(kAvulsaEstrangeira) + Serie(kAvulsaColvera), "II1");
    EXPECT_EQ(TitulosDe(kAvulsaColvera) + " " + Sequencia(4), "201-1,201-2,201-3 500") << "no titles, no series";
}

TEST_F(AvulsaGravolin, FourteenRowsAPageAndTheRestCarriedOver) {
    struct Caso {
        int itens, paginas;
    } casos[] = {{14, 1}, {15, 2}, {28, 3}};
    int seq = 700;
    // A line is worth 10,00, so fourteen carry 140,00. The second page carries 270,00, which is 27
    // lines: it takes thirteen, the amount brought using up one place. Hence 28 lines are 14 + 13
    // + 1 on three pages.
    for (const Caso& c : casos) {
        ++seq;
        SCOPED_TRACE(c.itens);
        // A new key and number for each case, 701 with 4701 up to 703 with 4703, so no case meets
        // an invoice already marked.
        Avulsa(seq, 4, 4000 + seq, c.itens);
        const print::PrintDocument& d = Imprime({seq});
        ASSERT_EQ(static_cast<int>(d.pages.size()), c.paginas);
        EXPECT_EQ(Em(d, 34, 10, 7), "PICANHA") << "the first page's last row";
        if (c.paginas == 1) {
            EXPECT_EQ(core::Trim(Em(d, 36, 20, 40)), "");
            continue;
        }
        EXPECT_EQ(Em(d, 36, 28, 27), "A TRANSPORTAR....    140,00");
        // Six and seven asterisks: boxes that have no final amount yet are filled on a page that
        // goes on.
        EXPECT_EQ(Em(d, 42, 14, 6) + Em(d, 51, 127, 7), "*************");
        EXPECT_EQ(Em(d, 63, 124, 4), std::to_string(4000 + seq)) << "the number on a page that goes on";
        EXPECT_EQ(Em(d, 20, 10, 27, 1) + "|" + Em(d, 21, 10, 7, 1), "DE TRANSPORTE .....  140,00|PICANHA");
        EXPECT_EQ(Em(d, 3, 124, 4, 1), std::to_string(4000 + seq)) << "the header again";
        if (c.paginas == 3) {
            // The carried row stands at 35 here, one higher than on the first page.
            EXPECT_EQ(Em(d, 35, 28, 27, 1) + "|" + Em(d, 20, 10, 27, 2), "A TRANSPORTAR....    270,00|DE TRANSPORTE .....  270,00");
        }
    }
}

TEST_F(AvulsaGravolin, AnyOriginPrintsUnderItsStoredNumberAndTheSeriesByFormControl) {
    struct Caso {
        int controla;
        const char* serie;
    } casos[] = {{0, "1"}, {1, "U"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.controla);
        t.Exec("UPDATE KORVA.CONFIG_KORVA SET CONTROLA_FORMULARIO = " + std::to_string(c.controla));
        // The round before left the invoice marked, perhaps with another series, so state, series
        // and number are put back before printing.
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G', SERIE = '1', NOTA_SAIDA = 1234567 WHERE SEQUENCIAL_NOTA_SAIDA = 205");
        const print::PrintDocument& d = Imprime({kAvulsaAutomatica});
        EXPECT_EQ(Em(d, 3, 124, 6) + Em(d, 63, 124, 6), "234567234567") << "the last six digits, under form control too";
        // Only the printed number is cut to six digits; the stored one keeps its seven. The series
        // stays 1 without form control and becomes U with it.
        EXPECT_EQ(Estado(kAvulsaAutomatica) + Serie(kAvulsaAutomatica) + Numero(kAvulsaAutomatica),
                  std::string("I") + c.serie + "1234567");
    }
}

TEST_F(AvulsaGravolin, NothingIsMarkedUnlessTheJobPrinted) {
    // This sink makes the run throw, so the state read below shows what a failed job leaves.
    job.SetSink(std::make_shared<Desligada>());
    EXPECT_THROW(Imprime({kAvulsaColvera}), core::Exception);
    job.SetSink(nullptr);
    EXPECT_EQ(Estado(kAvulsaColvera), "G");
    // Printed before, it is marked again once printed.
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET CONTROLA_FORMULARIO = 1");
    Imprime({kAvulsaImpressa});
    EXPECT_EQ(Estado(kAvulsaImpressa) + Serie(kAvulsaImpressa), "IU");
}

}  // namespace
}  // namespace layouts_testes
