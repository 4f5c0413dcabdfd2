// The standalone forms carried over further forms under a number drawn when they print:
// nelpora, its north plant and fendrix. Their cells on the fixture's invoices, the item
// areas at their limits, the numbering by the installation's setting and by what the job
// did, and the owner's print dialog.
#include "layouts/nota_avulsa/Fendrix.h"
#include "layouts/nota_avulsa/Nelpora.h"
#include "layouts/tests/AvulsaFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Routines.h"

namespace layouts_testes {
namespace {

using TEntrada = void (*)(ui::Component*, print::TRDprint*);

class AvulsaTransportada : public FormaAvulsa {
protected:
    // The clerk confirms the owner's print dialog.
    const print::PrintDocument& Imprime(TEntrada entrada, const std::vector<int>& notas) {
        // The answer has to be queued before the run, because the entry asks the owner's dialog
        // while it runs.
        robot.ExpectPrintSetup(true);
        return Roda(entrada, notas);
    }
    // The value goes into the statement as it stands, so "NULL" sets a database null and not a
    // word.
    void Controla(const char* valor) { t.Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET CONTROLA_FORMULARIO = ") + valor); }
};

TEST_F(AvulsaTransportada, NelporasFormPrintsItsCellsUnderTheNextNumbersOfTheCompany) {
    const print::PrintDocument& d = Imprime(&ImprimeNotaAvulsaNelpora, {kAvulsaColvera, kAvulsaEstrangeira});
    ASSERT_EQ(impressao.Sink().Documents().size(), 1u);
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_TRUE(impressao.Policy().SetupsAsked().empty()) << "no set-up";
    Goldens("avulsa_nelpora", d);
    // The series stood at 500, so this invoice draws 501 in place of its stored 4101, and the next
    // one 502; both boxes show the number in six digits.
    EXPECT_EQ(Em(d, 3, 60, 2) + "|" + Em(d, 3, 86, 6) + "|" + Em(d, 61, 86, 6), "XX|000501|000501");
    EXPECT_EQ(Em(d, 8, 2, 26) + "|" + Em(d, 8, 30, 4), "5101-VENDA DE PRODUÇÃO DO |5101") << "code and description in 25";
    EXPECT_EQ(Em(d, 11, 2, 23) + "|" + Em(d, 11, 62, 18) + "|" + Em(d, 11, 85, 10),
              "ACOUGUE BOA CARNE LTDA |11.222.333/0001-81|13/03/2024")
        << "the entity's name alone";
    EXPECT_EQ(Em(d, 14, 86, 5) + "|" + Em(d, 15, 62, 12), "10:00|110042490114") << "the server's time to the minute";
    // By hand: 12,345 kg x 19,90 = 245,67; the code without its leading zero.
    EXPECT_EQ(Em(d, 19, 1, 5) + "|" + Em(d, 19, 7, 24) + "|" + Em(d, 19, 51, 3) + "|" + Em(d, 19, 55, 2),
              "  101|PICANHA BOVINA RESFRIADA|000|KG");
    // The quantity is printed with three decimals, the weight and the price with two, so 12,345
    // becomes 12,35 in the weight column.
    EXPECT_EQ(Em(d, 19, 57, 7) + "|" + Em(d, 19, 65, 6) + "|" + Em(d, 19, 72, 8) + "|" + Em(d, 19, 83, 10) + "|" +
                  Em(d, 19, 94, 2),
              "012,345| 12,35|   19,90|    245,67|12");
    EXPECT_EQ(Em(d, 20, 7, 31), "ALCATRA BOVINA EMBALADA A VACUO") << "accents removed";
    // The service of 168 characters: five lines of 40, no code.
    EXPECT_EQ(Em(d, 21, 1, 6) + Em(d, 21, 7, 40), "      SERVICO DE DESOSSA, TOALETE E PORCIONAME");
    EXPECT_EQ(Em(d, 21, 57, 7) + "|" + Em(d, 21, 72, 8) + "|" + Em(d, 21, 83, 10), "    001|  150,00|    150,00");
    // Four full lines take 160 of the 168 characters, which leaves the 8 of ONDULADO for row 25
    // and keeps row 26 blank.
    EXPECT_EQ(Em(d, 22, 7, 40) + "|" + Em(d, 25, 7, 8), "NTO DE CORTES BOVINOS RESFRIADOS, COM EM|ONDULADO");
    EXPECT_EQ(core::Trim(Linha(d, 26)), "");
    EXPECT_EQ(Em(d, 34, 7, 39), "ENTREGAR PELA MANHÃ PORTARIA 2 - DOCA 4");
    // The box shows 35,00, yet the total stays 671,84, made of 521,84 and the service's 150,00:
    // the freight is printed and not added.
    EXPECT_EQ(Em(d, 41, 82, 6) + "|" + Em(d, 43, 8, 5) + "|" + Em(d, 43, 82, 6), "521,84|35,00|671,84")
        << "the freight whatever its payer";
    EXPECT_EQ(Em(d, 46, 2, 9) + "|" + Em(d, 46, 56, 1) + "|" + Em(d, 50, 10, 2) + "|" + Em(d, 50, 67, 6) + "|" +
                  Em(d, 50, 84, 6),
              "O PROPRIO|1|18|22,845|20,845");
    EXPECT_EQ(Em(d, 53, 1, 42) + "|" + core::Trim(Linha(d, 54)),
              "PEDIDO 7201 DO CLIENTE - CONFERIR OS LACRE|S NA ENTREGA. MERCADORIA INSPECIONADA.");
    // The foreign customer's: the person's form of its empty document, the carrier's town in 18.
    EXPECT_EQ(Em(d, 3, 86, 6, 1) + "|" + Em(d, 11, 62, 4, 1), "000502|..- ");
    EXPECT_EQ(Em(d, 20, 57, 7, 1) + "|" + Em(d, 20, 72, 8, 1), "    000|    0,00") << "unit '0': by value alone";
    // The drawn numbers replace the stored ones in the record. The instalments follow: they are
    // renamed from 501, the number printed, and the series rests at the last one drawn.
    EXPECT_EQ(Estado(kAvulsaColvera) + Numero(kAvulsaColvera) + " " + Estado(kAvulsaEstrangeira) + Numero(kAvulsaEstrangeira),
              "I501 I502");
    EXPECT_EQ(TitulosDe(kAvulsaColvera) + " " + Sequencia(4), "501-1,501-2,501-3 502");
}

TEST_F(AvulsaTransportada, TheNorthPlantsAndFendrixsFormsPrintTheirCells) {
    // The next number is then 1000000, the first with seven digits, which shows that this form
    // neither cuts it nor passes it over as nelpora's does.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 999999 WHERE CODIGO_EMPRESA = 4");
    const print::PrintDocument& n = Imprime(&ImprimeNotaAvulsaNelporaNorte, {kAvulsaColvera});
    ASSERT_EQ(n.pages.size(), 1u);
    Goldens("avulsa_nelpora_norte", n);
    EXPECT_EQ(Em(n, 2, 61, 2) + "|" + Em(n, 2, 88, 7) + "|" + Em(n, 61, 86, 7), "XX|1000000|1000000")
        << "taken as drawn, every digit";
    EXPECT_EQ(Em(n, 7, 2, 29) + "|" + Em(n, 7, 31, 4), "VENDA DE PRODUÇÃO DO ESTABEL |5101");
    EXPECT_EQ(Em(n, 10, 2, 22) + "|" + Em(n, 10, 86, 10) + "|" + Em(n, 14, 86, 5) + "|" + Em(n, 14, 62, 12),
              "ACOUGUE BOA CARNE LTDA|13/03/2024|10:00|110042490114");
    EXPECT_EQ(Em(n, 22, 1, 5) + "|" + Em(n, 22, 83, 10) + "|" + Em(n, 23, 7, 7), "  101|    245,67|ALCATRA");
    EXPECT_EQ(Em(n, 40, 82, 6) + "|" + Em(n, 42, 14, 5) + "|" + Em(n, 45, 4, 9) + "|" + Em(n, 49, 67, 6),
              "521,84|35,00|O PROPRIO|22,845");
    EXPECT_EQ(Em(n, 53, 2, 42), "PEDIDO 7201 DO CLIENTE - CONFERIR OS LACRE");
    EXPECT_EQ(Numero(kAvulsaColvera) + " " + Sequencia(4), "1000000 1000000");

    // Fendrix: the rural property's description and district as the address.
    t.Exec("UPDATE KORVA_AGR.PROPRIEDADE_RURAL SET NOME = 'SITIO BOA VISTA', BAIRRO = 'ZONA RURAL' "
           "WHERE ID_PROPRIEDADE_RURAL = 1");
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 202");
    // The north plant's print left the series at 1000000; it goes back so that the fendrix form
    // draws 501.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 500 WHERE CODIGO_EMPRESA = 4");
    // The order asked for is not the order printed: the invoice of company 5 is named first and
    // comes out second. Both draw from their own company's series, 501 for company 4 and 701 for
    // company 5.
    const print::PrintDocument& f = Imprime(&ImprimeNotaAvulsaFendrix, {kAvulsaSenvara, kAvulsaEstrangeira});
    ASSERT_EQ(f.pages.size(), 2u);
    Goldens("avulsa_fendrix", f);
    // The invoice of company 4 first, with the rural property's description and district.
    EXPECT_EQ(Em(f, 4, 86, 6) + "|" + Em(f, 14, 2, 15) + "|" + Em(f, 14, 52, 10), "000501|SITIO BOA VISTA|ZONA RURAL");
    EXPECT_EQ(Em(f, 20, 1, 5) + "|" + Em(f, 20, 50, 3) + "|" + Em(f, 20, 54, 2) + "|" + Em(f, 20, 56, 7) + "|" +
                  Em(f, 20, 64, 6) + "|" + Em(f, 20, 83, 10),
              "  303|041|CX|    004|  20,0|     60,00")
        << "the item's own unit, the weight to one decimal";
    // The last box holds 2 for this FOB invoice, where the CIF invoice printed 1 on nelpora's
    // form.
    EXPECT_EQ(Em(f, 44, 8, 5) + "|" + Em(f, 47, 4, 9) + "|" + Em(f, 47, 55, 1), "20,00|TRANSPORT|2");
    EXPECT_EQ(Em(f, 4, 60, 2, 1) + "|" + Em(f, 4, 86, 6, 1) + "|" + Em(f, 63, 86, 6, 1), "XX|000701|000701");
    EXPECT_EQ(Em(f, 9, 2, 28, 1) + "|" + Em(f, 9, 30, 4, 1), "VENDA DE PRODUÇÃO DO ESTABEL|5101");
    EXPECT_EQ(Em(f, 12, 2, 13, 1) + "|" + Em(f, 12, 62, 14, 1) + "|" + Em(f, 14, 2, 15, 1),
              "JOAO DA SILVA|123.456.789-09|RUA DAS PALMEIR")
        << "without a property the entity's address";
    EXPECT_EQ(Em(f, 42, 82, 5, 1) + "|" + Em(f, 47, 4, 9, 1) + "|" + Em(f, 47, 55, 1, 1), "39,80|O PROPRIO|1");
    EXPECT_EQ(Estado(kAvulsaSenvara) + Numero(kAvulsaSenvara) + " " + Sequencia(5), "I701 701");
}

TEST_F(AvulsaTransportada, AFullItemAreaOfALongerInvoiceGoesOnOverFurtherForms) {
    // The rows of a form depend on one another: the carry line stands right under the last item,
    // so atLinha is primeira + porPagina, 19 + 14 = 33 on nelpora and 22 + 11 = 33 on the north
    // plant's. A changed item area moves both values.
    struct Forma {
        const char* nome;
        TEntrada entrada;
        int porPagina, primeira;  // item lines a form holds, the first item's row
        int atLinha;              // "A TRANSPORTAR" under the last item
        int marca, rodape;        // a box the asterisks fill, the footer number's row
        int linhaTotal, colunaTotal;
    } formas[] = {
        {"nelpora", &ImprimeNotaAvulsaNelpora, 14, 19, 33, 41, 61, 43, 82},
        {"norte", &ImprimeNotaAvulsaNelporaNorte, 11, 22, 33, 40, 61, 42, 82},
        {"fendrix", &ImprimeNotaAvulsaFendrix, 14, 20, 34, 42, 63, 44, 82},
    };
    int seq = 400;
    for (const Forma& f : formas) {
        // Three lengths at the limits. On nelpora 14 items fill one form, 15 go on to a second,
        // and 27 fill two, since the amount brought takes a row of the second form and leaves 13
        // for items: 14 + 13 = 27.
        for (int itens : {f.porPagina, f.porPagina + 1, 2 * f.porPagina - 1}) {
            SCOPED_TRACE(std::string(f.nome) + " " + std::to_string(itens));
            t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 500 WHERE CODIGO_EMPRESA = 4");
            ++seq;
            Avulsa(seq, 4, 4000 + seq, itens);
            const print::PrintDocument& d = Imprime(f.entrada, {seq});
            const std::string total = core::FormatFloat("0", 10.0 * itens) + ",00";
            if (itens == f.porPagina) {
                ASSERT_EQ(d.pages.size(), 1u) << "a full area of an invoice that fits does not go on";
                EXPECT_EQ(Em(d, f.primeira + itens - 1, 7, 7), "PICANHA");
                EXPECT_EQ(core::Trim(Em(d, f.atLinha, 28, 13)), "");
                EXPECT_EQ(core::Trim(Em(d, f.linhaTotal, f.colunaTotal, 10)), total);
                continue;
            }
            // The first form: its items, the amount to carry, asterisks and the number.
            const int paginas = itens == f.porPagina + 1 ? 2 : 3;
            ASSERT_EQ(d.pages.size(), static_cast<std::size_t>(paginas));
            const std::string carregado = core::FormatFloat("0", 10.0 * f.porPagina) + ",00";
            EXPECT_EQ(Em(d, f.primeira + f.porPagina - 1, 7, 7, 0), "PICANHA");
            EXPECT_EQ(Em(d, f.atLinha, 28, 21 + static_cast<int>(carregado.size()), 0), "A TRANSPORTAR....    " + carregado);
            // Row 40 occurs in the north plant's entry alone and picks its column 14; the other
            // two forms have this box at column 8.
            EXPECT_EQ(Em(d, f.marca, 8 + (f.marca == 40 ? 6 : 0), 6, 0), "******");
            EXPECT_EQ(Em(d, f.rodape, 86, 6, 0), "000501");
            // The next: the header again, the amount brought on the first item row, one item line less.
            EXPECT_EQ(Em(d, f.primeira, 10, 21 + static_cast<int>(carregado.size()), 1), "DE TRANSPORTE .....  " + carregado);
            EXPECT_EQ(Em(d, f.primeira + 1, 7, 7, 1), "PICANHA");
            EXPECT_EQ(Em(d, f.rodape, 86, 6, 1), "000501");
            if (paginas == 3) {
                // Two forms full: the third holds the amount brought and the closing blocks.
                EXPECT_EQ(Em(d, f.primeira + f.porPagina - 1, 7, 7, 1), "PICANHA");
                // The second form carries the sum so far, not its own share: with 27 items of
                // 10,00 the third brings 270,00, the whole total.
                EXPECT_EQ(Em(d, f.primeira, 10, 27, 2), "DE TRANSPORTE .....  " + total);
                EXPECT_EQ(core::Trim(Em(d, f.primeira + 1, 1, 90, 2)), "");
            }
            EXPECT_EQ(core::Trim(Em(d, f.linhaTotal, f.colunaTotal, 10, paginas - 1)), total);
            EXPECT_EQ(Em(d, f.marca, 8 + (f.marca == 40 ? 6 : 0), 6, paginas - 1), "0,00  ");
            // All forms of an invoice share one draw: three forms move the number from 500 to 501
            // and not to 503.
            EXPECT_EQ(Estado(seq) + Numero(seq), "I501");
        }
    }
}

TEST_F(AvulsaTransportada, ADescriptionsLinesCountAndAnAreaOfZerosBringsNothing) {
    // Fourteen items, the 13th described in 85 characters (three lines), on nelpora: its
    // second line is the form's 14th, counted before it prints, so the form goes on under
    // the item and both further lines follow the amount brought.
    Avulsa(450, 4, 4450, 14);
    // The first 80 characters make two lines of 40, and FINAL is the third. The item's key is 450
    // x 100 + 13 - 1 = 45012.
    t.Exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = RPAD('PICANHA ', 80, 'X') || 'FINAL' "
           "WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 45012");
    const print::PrintDocument& d = Imprime(&ImprimeNotaAvulsaNelpora, {450});
    ASSERT_EQ(d.pages.size(), 2u);
    // Item 13 stands on row 19 + 12 = 31. The carry line moves up to row 32, straight under it,
    // and the 130,00 counts the whole item although two of its lines are still to print.
    EXPECT_EQ(Em(d, 31, 7, 8, 0) + "|" + Em(d, 32, 28, 27, 0), "PICANHA |A TRANSPORTAR....    130,00");
    EXPECT_EQ(Em(d, 19, 10, 27, 1) + "|" + Em(d, 20, 7, 40, 1) + "|" + Em(d, 21, 7, 5, 1) + "|" + Em(d, 22, 7, 7, 1),
              "DE TRANSPORTE .....  130,00|" + std::string(40, 'X') + "|FINAL|PICANHA");
    // Items of value 0: carried, but no amount brought; the next form's items from its first row.
    Avulsa(451, 4, 4451, 15);
    // The invoice has one item more than a form holds, so it has to go on, but with a carried sum
    // of zero.
    t.Exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET VALOR_TOTAL = 0 WHERE SEQUENCIAL_NOTA_SAIDA = 451");
    const print::PrintDocument& z = Imprime(&ImprimeNotaAvulsaFendrix, {451});
    ASSERT_EQ(z.pages.size(), 2u);
    EXPECT_EQ(Em(z, 34, 28, 25, 0), "A TRANSPORTAR....    0,00");
    EXPECT_EQ(Em(z, 20, 7, 7, 1), "PICANHA");
    EXPECT_EQ(Linha(z, 20, 1).find("DE TRANSPORTE"), std::string::npos);
}

TEST_F(AvulsaTransportada, TheNumberIsDrawnOnlyWhenTheJobPrintsAndTheSettingAsksIt) {
    struct Caso {
        const char* controla;
        const char* situacao;
        enum { Imprime, Falha, Previa } entrega;
        const char* numeroImpresso;
        const char* gravado;  // situation, number and the series afterwards
    } casos[] = {
        {"0", "G", Caso::Imprime, "000501", "I 501 501"},
        {"0", "G", Caso::Falha, "000501", "G 4101 500"},
        {"0", "G", Caso::Previa, "000501", "G 4101 500"},
        {"0", "I", Caso::Imprime, "004101", "I 4101 500"},
        {"1", "G", Caso::Imprime, "004101", "I 4101 4101"},
        {"NULL", "G", Caso::Imprime, "004101", "I 4101 4101"},
        {"1", "G", Caso::Falha, "004101", "G 4101 500"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.controla) + " " + c.situacao + " " + std::to_string(c.entrega));
        Controla(c.controla);
        t.Exec(std::string("UPDATE KORVA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 4101, SITUACAO = '") + c.situacao +
               "' WHERE SEQUENCIAL_NOTA_SAIDA = 201");
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 500 WHERE CODIGO_EMPRESA = 4");
        job.SetSink(c.entrega == Caso::Falha ? std::make_shared<Desligada>() : nullptr);
        job.OpcoesPreview().SetPreview(c.entrega == Caso::Previa);
        if (c.entrega == Caso::Falha) {
            // The dialog is confirmed here too: the failure comes at delivery, after the number
            // was drawn and the form composed.
            robot.ExpectPrintSetup(true);
            EXPECT_THROW(Roda(&ImprimeNotaAvulsaNelporaNorte, {kAvulsaColvera}), core::Exception);
        } else {
            Imprime(&ImprimeNotaAvulsaNelporaNorte, {kAvulsaColvera});
        }
        job.SetSink(nullptr);
        job.OpcoesPreview().SetPreview(false);
        // The document can still be read from the job after a failed delivery, which shows the
        // number it had drawn.
        EXPECT_EQ(Em(job.Documento(), 2, 88, 6), c.numeroImpresso);
        EXPECT_EQ(Estado(kAvulsaColvera) + " " + Numero(kAvulsaColvera) + " " + Sequencia(4), c.gravado);
    }
}

TEST_F(AvulsaTransportada, NelporasBoxPrintsTheLastSixDigitsAndNeverSixZeros) {
    struct Caso {
        int sequencia;
        const char* caixa, *numero;
    } casos[] = {{1234566, "234567", "1234567"}, {999999, "000001", "1000001"}, {99, "000100", "100"}};
    // After 1234566 comes 1234567, of which the box shows 234567. After 999999 comes 1000000,
    // whose last six digits are zeros, so it is passed over for 1000001. After 99 comes 100,
    // filled up to 000100. The record keeps the full number.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sequencia);
        // A recorded invoice would print again under its old number; back at G it draws a new one.
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 201");
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = " + std::to_string(c.sequencia) +
               " WHERE CODIGO_EMPRESA = 4");
        const print::PrintDocument& d = Imprime(&ImprimeNotaAvulsaNelpora, {kAvulsaColvera});
        EXPECT_EQ(Em(d, 3, 86, 6) + "|" + Em(d, 61, 86, 6), std::string(c.caixa) + "|" + c.caixa);
        EXPECT_EQ(Numero(kAvulsaColvera), c.numero);
    }
}

TEST_F(AvulsaTransportada, AnUnconfirmedPrintDialogOpensNothingAndWritesNothing) {
    for (TEntrada e : {&ImprimeNotaAvulsaNelpora, &ImprimeNotaAvulsaNelporaNorte, &ImprimeNotaAvulsaFendrix}) {
        // A dialog left unconfirmed ends the entry with no job open, so the series stays at 500
        // and the invoice at G.
        robot.ExpectPrintSetup(false);
        Roda(e, {kAvulsaColvera});
        EXPECT_FALSE(job.Aberto());
        EXPECT_TRUE(impressao.Sink().Documents().empty());
        EXPECT_EQ(Estado(kAvulsaColvera) + " " + Sequencia(4), "G 500");
    }
    // An owner without the dialog is refused before anything opens.
    ui::Component semDialogo;
    semDialogo.SetName("F_Outra");
    Chave0({kAvulsaColvera});
    // Roda takes no owner, so the entry is called directly with this one, which has no print
    // dialog on it.
    EXPECT_THROW(ImprimeNotaAvulsaFendrix(&semDialogo, &job), core::Exception);
    EXPECT_EQ(Sequencia(4), "500");
}

}  // namespace
}  // namespace layouts_testes

namespace layouts_testes {
namespace {

// A printer that runs something while it takes the job: the other station's turn.
class Pausa : public print::PrintSink {
public:
    explicit Pausa(std::function<void()> f) : f_(std::move(f)) {}
    // The callback runs inside the delivery, when the number is drawn and the invoice not yet
    // recorded.
    void Deliver(const print::PrintDocument&, const Target&) override { f_(); }
    void DeliverPdf(const std::string&, const std::string&, const Target&) override { f_(); }

private:
    std::function<void()> f_;
};

class DuasEstacoesAvulsa : public NotasFixture {
protected:
    // The database is kept in a file so that a second engine can open the same data beside the
    // first.
    DuasEstacoesAvulsa() : NotasFixture(testing_db::Storage::File) {}
    void SetUp() override {
        NotasFixture::SetUp();
        Avulsas();
    }
    DonoAvulsa dono;
};

TEST_F(DuasEstacoesAvulsa, AStationHeldBetweenDrawingAndRecordingNeverSharesItsNumber) {
    db::Database outra;
    // A sibling engine gives the other station its own way to the same data; company 4 is set on
    // its session separately.
    outra.AttachEngine(t.Database().Engine().OpenSibling());
    outra.Session().SetCompany(db::Value(4));
    // This station's job has drawn 501 and is held at the printer while the other draws,
    // prints and records 502; then this one records.
    std::int64_t daOutra = 0;
    // The lambda holds the locals by reference: it runs while the entry below is still working,
    // and the sink is taken off before they go.
    job.SetSink(std::make_shared<Pausa>([&] {
        // This station's draw already counts here though it is unrecorded, so the other gets 502
        // and not a second 501.
        daOutra = layouts::ReservaNumero(outra, 4);
        layouts::ExecutaNoBanco(outra, {"UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'I', NOTA_SAIDA = 502 WHERE SEQUENCIAL_NOTA_SAIDA = 202"}, {});
    }));
    Chave0({kAvulsaColvera});
    robot.ExpectPrintSetup(true);
    ImprimeNotaAvulsaFendrix(&dono, &job);
    job.SetSink(nullptr);
    EXPECT_EQ(daOutra, 502);
    EXPECT_EQ(Texto("SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 201"), "501");
    EXPECT_EQ(Texto("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 4"), "502")
        << "the late recording does not move the series back under the other station's number";
    // The next invoice takes 503, not a number already printed.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 203");
    // Invoice 203 belongs to company 5; moved to company 4, it draws from the series both stations
    // used.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 4 WHERE SEQUENCIAL_NOTA_SAIDA = 203");
    Chave0({kAvulsaSenvara});
    robot.ExpectPrintSetup(true);
    ImprimeNotaAvulsaNelporaNorte(&dono, &job);
    EXPECT_EQ(Texto("SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 203"), "503");
}

}  // namespace
}  // namespace layouts_testes
