// Meroka's standalone invoice: its cells on the fixture's invoices with and without the IPI
// columns, the caller's geometry, the preview, the number drawn under the sequence's lock
// with form control off, the carry-over of 14 rows and the recording once the job printed.
#include "layouts/nota_avulsa/Meroka.h"
#include "layouts/tests/AvulsaFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"

namespace layouts_testes {
namespace {

// Unlike the other forms' fixtures, this one sets the page's geometry itself and answers the print
// dialog before a run.
class AvulsaMeroka : public FormaAvulsa {
protected:
    // The base set-up comes first, since the lines after it already use the fixture's job and
    // database.
    void SetUp() override {
        FormaAvulsa::SetUp();
        // The caller's form, as the host's list lays its job out.
        job.SetTamanhoQteLinhas(72);
        // Wide enough for the cells furthest right: the rate that starts in column 159 on the item
        // rows ends in 163.
        job.SetTamanhoQteColunas(170);
        job.SetFonteTamanhoPadrao(print::TFonteTamanhoPadrao::S20cpp);
        t.Exec("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_TIPO_NOTA = 1 WHERE CODIGO_EMPRESA = 4");
    }
    // The job opens in the preview; the clerk prints from it unless `fecha`.
    const print::PrintDocument& Imprime(const std::vector<int>& notas, bool imprimeDaPrevia = true) {
        // The answer to the dialog is queued before the form runs, because the form asks for it
        // during the run. Each call queues one confirmation.
        robot.ExpectPrintSetup(true);
        impressao.Policy().SetPressPrintInPreview(imprimeDaPrevia);
        return Roda(&ImprimeNotaAvulsaMeroka, notas);
    }
    // The setting has no company key: it holds for the whole installation and stays as set until a
    // later call in the same test.
    void ControlaFormulario(int v) { t.Exec("UPDATE KORVA.CONFIG_KORVA SET CONTROLA_FORMULARIO = " + std::to_string(v)); }
};

// The plain case, with form control off as the fixture leaves it: two invoices in one job,
// numbered 501 and 502 from a sequence at 500, then recorded with their titles.
TEST_F(AvulsaMeroka, TheFormPrintsItsCellsUnderTheNextNumberAndRecordsIt) {
    const print::PrintDocument& d = Imprime({kAvulsaColvera, kAvulsaEstrangeira});
    ASSERT_EQ(impressao.Sink().Documents().size(), 1u);
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_TRUE(impressao.Policy().SetupsAsked().empty()) << "no set-up";
    // Two checks in one figure: 72 rows x 1000 + 170 columns = 72170.
    EXPECT_EQ(job.TamanhoQteLinhas() * 1000 + job.TamanhoQteColunas(), 72170) << "the caller's geometry kept";
    Goldens("avulsa_meroka", d);
    // Form control off: company 4's next numbers, 501 and 502.
    EXPECT_EQ(Em(d, 7, 148, 6) + "|" + Em(d, 8, 105, 2) + "|" + Em(d, 14, 48, 4), "000501|XX|5101");
    // The operation's name is cut at 40 characters; the 41st column, a blank, shows that nothing
    // runs on towards the code in column 48.
    EXPECT_EQ(Em(d, 14, 5, 41), "VENDA DE PRODUÇÃO DO ESTABELECIMENTO FRI ");
    EXPECT_EQ(Em(d, 17, 5, 28) + "|" + Em(d, 17, 115, 18) + "|" + Em(d, 17, 150, 10),
              "510 - ACOUGUE BOA CARNE LTDA|11.222.333/0001-81|13/03/2024");
    EXPECT_EQ(Em(d, 19, 5, 21) + "|" + Em(d, 19, 85, 6) + "|" + Em(d, 19, 128, 9) + "|" + Em(d, 19, 150, 10) + "|" +
                  Em(d, 21, 98, 2) + "|" + Em(d, 21, 120, 12),
              "RUA DAS PALMEIRAS 120|CENTRO|79000-000|13/03/2024|SP|110042490114");
    // By hand: 12,345 kg x 19,90 = 245,67; the code in the item query's eight places.
    EXPECT_EQ(Em(d, 28, 5, 8) + "|" + Em(d, 28, 15, 24) + "|" + Em(d, 28, 77, 12) + "|" + Em(d, 28, 92, 3) + "|" +
                  Em(d, 28, 97, 2) + "|" + Em(d, 28, 105, 7) + "|" + Em(d, 28, 121, 10) + "|" + Em(d, 28, 147, 10) +
                  "|" + Em(d, 28, 159, 5),
              "     101|PICANHA BOVINA RESFRIADA|      12,345|000|KG|012,345|     19,90|    245,67|12,00");
    // The service in pieces of 53, a row each.
    EXPECT_EQ(Em(d, 30, 15, 53) + "|" + core::Trim(Em(d, 33, 15, 53)),
              "SERVICO DE DESOSSA, TOALETE E PORCIONAMENTO DE CORTES|ONDULADO");
    EXPECT_EQ(Em(d, 35, 10, 67), "FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO.")
        << "the row after the items' counter";
    EXPECT_EQ(Em(d, 41, 9, 39), "ENTREGAR PELA MANHÃ PORTARIA 2 - DOCA 4");
    // Products 521,84 plus the service of 150,00 make 671,84; the freight of 35,00 is shown but
    // not added.
    EXPECT_EQ(Em(d, 45, 85, 4) + "|" + Em(d, 45, 120, 4) + "|" + Em(d, 45, 148, 6) + "|" + Em(d, 47, 26, 5) + "|" +
                  Em(d, 47, 60, 4) + "|" + Em(d, 47, 148, 6),
              "0,00|0,00|521,84|35,00|0,00|671,84");
    EXPECT_EQ(Em(d, 50, 9, 9) + "|" + Em(d, 50, 94, 1) + "|" + Em(d, 54, 20, 2) + "|" + Em(d, 54, 34, 6) + "|" +
                  Em(d, 54, 130, 6) + "|" + Em(d, 54, 152, 6),
              "O PROPRIO|1|18|CAIXAS|22,845|20,845");
    EXPECT_EQ(Em(d, 57, 10, 69), "Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota");
    // The base is the products alone, without the service: 12 % of 521,84 is 62,6208, printed as
    // 62,62.
    EXPECT_EQ(core::TrimRight(Em(d, 58, 10, 70)), "   5101        521,84 ICMS NORMAL                     62,62     12,00");
    // The text is exactly 80 characters long, so it fills row 61 and leaves row 62 empty.
    EXPECT_EQ(Em(d, 61, 1, 80) + "|" + core::Trim(Em(d, 62, 1, 80)),
              "PEDIDO 7201 DO CLIENTE - CONFERIR OS LACRES NA ENTREGA. MERCADORIA INSPECIONADA.|");
    EXPECT_EQ(Em(d, 68, 107, 6), "000501");
    // The foreign customer's document by the person mask, its registration as stored.
    EXPECT_EQ(Em(d, 7, 148, 6, 1) + "|" + core::Trim(Em(d, 17, 115, 18, 1)) + "|" + core::Trim(Em(d, 21, 120, 12, 1)),
              "000502|..-|");
    EXPECT_EQ(Estado(kAvulsaColvera) + Estado(kAvulsaEstrangeira) + " " + Numero(kAvulsaColvera) + " " +
                  Numero(kAvulsaEstrangeira) + " " + Sequencia(4),
              "II 501 502 502");
    EXPECT_EQ(TitulosDe(kAvulsaColvera), "501-1,501-2,501-3");
}

// With the IPI columns on, the item's total moves from column 147 to 127 to make room for the
// rates and the IPI value on its right. Kinds 1 and 3 print the exit mark and 2 leaves it out. A
// base percentage above zero puts the transport service where the tax summary would stand.
TEST_F(AvulsaMeroka, TheIpiColumnsTheExitMarkAndTheTransportServiceByTheCompanysSettings) {
    struct Caso {
        int ipi, tipo;
        double percentual;
        int colunaTotal, colunaIpiTotal;
        const char* xx;
    } casos[] = {{0, 1, 0, 147, 120, "XX"}, {1, 3, 0, 127, 116, "XX"}, {1, 2, 20, 127, 116, ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ipi * 10 + c.tipo);
        // The case before printed this invoice. It goes back to G so that every case starts from
        // an unprinted one.
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 201");
        t.Exec("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_IPI_NOTA = " + std::to_string(c.ipi) + ", IMPRIME_TIPO_NOTA = " +
               std::to_string(c.tipo) + ", PERCENTUAL_BASE = " + core::FormatFloat("0", c.percentual) +
               " WHERE CODIGO_EMPRESA = 4");
        // Without additional data, which share row 61 with the transport service's last line.
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ALIQUOTA_FRETE = 12, OBSERVACOES_ADICIONAIS = NULL "
               "WHERE SEQUENCIAL_NOTA_SAIDA = 201");
        const print::PrintDocument& d = Imprime({kAvulsaColvera});
        // Trimmed because kind 2 leaves blanks in the mark's place, with other cells after it on
        // the row.
        EXPECT_EQ(core::Trim(Em(d, 8, 105, 2)), c.xx);
        EXPECT_EQ(Em(d, 28, c.colunaTotal, 10), "    245,67");
        EXPECT_EQ(Em(d, 47, c.colunaIpiTotal, 4), "0,00");
        if (c.ipi) {
            EXPECT_EQ(Em(d, 28, 70, 12) + "|" + Em(d, 28, 142, 5) + "|" + Em(d, 28, 148, 4) + "|" + Em(d, 28, 154, 8),
                      "      12,345|12,00|0,00|    0,00");
        }
        if (c.percentual > 0) {
            // By hand: freight 35,00, 20 % of it the base (7,00), 12 % of the base the ICMS (0,84).
            EXPECT_EQ(Em(d, 57, 10, 53) + "|" + Em(d, 58, 39, 12) + "|" + Em(d, 59, 39, 12) + "|" + Em(d, 60, 39, 12),
                      "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)|       35,00|        7,00|        0,84");
            EXPECT_EQ(Em(d, 61, 10, 20), "RESPONSAVEL PELO ICM");
        } else {
            EXPECT_EQ(Em(d, 57, 10, 8), "Nat. Op.");
        }
    }
}

// Items worth 10,00 each on rows 28 to 41. With 28 of them the pages hold 14, 13 and 1: a page
// that begins with a carried amount takes one item fewer when it has to go on.
TEST_F(AvulsaMeroka, FourteenRowsAPageAndTheRestCarriedOver) {
    struct Caso {
        int itens, paginas;
    } casos[] = {{14, 1}, {15, 2}, {28, 3}};
    int seq = 660;
    for (const Caso& c : casos) {
        ++seq;
        SCOPED_TRACE(c.itens);
        // A new invoice per case, as the one before is recorded as printed by then.
        Avulsa(seq, 4, 4000 + seq, c.itens);
        const print::PrintDocument& d = Imprime({seq});
        ASSERT_EQ(static_cast<int>(d.pages.size()), c.paginas);
        EXPECT_EQ(Em(d, 41, 15, 7), "PICANHA") << "the first page's last row";
        const std::string total = core::FormatFloat("0", 10.0 * c.itens) + ",00";
        if (c.paginas == 1) {
            EXPECT_EQ(core::Trim(Em(d, 42, 20, 40)), "");
            continue;
        }
        EXPECT_EQ(Em(d, 42, 28, 27), "A TRANSPORTAR....    140,00");
        // Six asterisks in the ICMS base box and seven in the net weight's, joined: the totals
        // wait for the last page.
        EXPECT_EQ(Em(d, 45, 26, 6) + Em(d, 54, 152, 7), "*************");
        // Compared with the header and not with a fixed figure, because the sequence moves on from
        // case to case here.
        EXPECT_EQ(Em(d, 68, 107, 6), Em(d, 7, 148, 6)) << "the number on a page that goes on";
        EXPECT_EQ(Em(d, 27, 10, 27, 1) + "|" + Em(d, 28, 15, 7, 1), "DE TRANSPORTE .....  140,00|PICANHA");
        EXPECT_EQ(Em(d, 7, 148, 6, 1), Em(d, 7, 148, 6)) << "the header again";
        // The last page holds the total of all items, not just of its own: 28 items give 280,00.
        EXPECT_EQ(Em(d, 47, 148, static_cast<int>(total.size()), c.paginas - 1), total);
        if (c.paginas == 3) {
            // 28 rows: two page changes by the count, the second after 13 rows more.
            EXPECT_EQ(Em(d, 41, 28, 27, 1) + "|" + Em(d, 27, 10, 27, 2), "A TRANSPORTAR....    270,00|DE TRANSPORTE .....  270,00");
        }
    }
}

// The 140 case lies between the two limits: it is past 120, so it goes by pieces, but a single
// piece of 150 holds it and row 42 stays empty. With 151 the last character moves down.
TEST_F(AvulsaMeroka, TheRemarkWholeUpTo120CharactersAndPiecesOf150Beyond) {
    struct Caso {
        int n;
        std::string linha41, linha42;
    } casos[] = {{120, std::string(120, 'R'), ""}, {140, std::string(140, 'R'), ""}, {151, std::string(150, 'R'), "R"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.n);
        // RPAD fills the remark to exactly n letters, so the expected rows are plain repeats of R.
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G', OBSERVACOES_CORPO = RPAD('R', " + std::to_string(c.n) +
               ", 'R') WHERE SEQUENCIAL_NOTA_SAIDA = 203");
        const print::PrintDocument& d = Imprime({kAvulsaSenvara});
        // Reads 155 columns, more than a piece's 150, so that a piece cut too late would show.
        EXPECT_EQ(core::Trim(Em(d, 41, 9, 155)), c.linha41);
        EXPECT_EQ(core::Trim(Em(d, 42, 9, 155)), c.linha42);
    }
}

// Company 6 prints its ICMS base after the items, but only when the breakdown has ICMS debited.
// Company 60 prints the order number on row 69, under the foot's invoice number. Company 5 has
// neither line.
TEST_F(AvulsaMeroka, CompanySixsIcmsBaseAndCompanySixtysOrderBelowTheForm) {
    struct Caso {
        int empresa;
        double icms;  // of the invoice's ICMS breakdown
        bool base, pedido;
    } casos[] = {{6, 12, true, false}, {6, 0, false, false}, {5, 12, false, false}, {60, 12, false, true}};
    int seq = 720;
    for (const Caso& c : casos) {
        ++seq;
        SCOPED_TRACE(std::to_string(c.empresa) + (c.icms > 0 ? " with ICMS" : ""));
        // Company 6 comes up twice, so its row from the first case goes before the new one is
        // inserted. Company 5 uses what the fixture already holds.
        if (c.empresa != 5) t.Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = " + std::to_string(c.empresa));
        if (c.empresa != 5)
            t.Insert("KORVA_MAT.NOTA_SAIDA_SEQUENCIA", {{"CODIGO_EMPRESA", c.empresa}, {"SEQUENCIA_NOTA", 100}});
        Avulsa(seq, c.empresa, 9000 + seq, 1);
        // Every case gets the order, so the company alone decides whether row 69 shows it.
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 7201 WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(seq));
        // The base is 1.234,50 in each case and just the debited tax changes, which shows that the
        // tax, not the base, brings the line out.
        t.Insert("KORVA_FIS.TRIBUTACAO_SAIDA", {{"ID_TRIBUTACAO_SAIDA", seq}, {"SEQUENCIAL_NOTA_SAIDA", seq}, {"TIPO_IMPOSTO", 1},
                                                {"TIPO_TRIBUTACAO", 1}, {"CODIGO_NATUREZA_OPERACAO", 5101},
                                                {"BASE_CALCULO", 1234.5}, {"ALIQUOTA", 12}, {"IMPOSTO_DEBITADO", c.icms}});
        const print::PrintDocument& d = Imprime({seq});
        // One item on row 28: the base on row 30, the closing line after it.
        EXPECT_EQ(core::Trim(Em(d, 30, 10, 70)), c.base ? "BASE ICMS(R$ 1.234,50)"
                                                        : "FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO.");
        // The base line pushes the closing line from row 30 to row 31; without it row 31 is empty.
        EXPECT_EQ(Em(d, 31, 10, 6), c.base ? "FAVOR " : "");
        EXPECT_EQ(core::Trim(Em(d, 69, 115, 20)), c.pedido ? "Pedido No. - 7201" : "");
    }
}

// The steps build on one another and their order matters: the first three must leave the invoice
// unprinted for the fourth to record it, and the last needs it recorded.
TEST_F(AvulsaMeroka, NumberingByFormControlAndNothingRecordedUnlessTheJobPrinted) {
    // A preview closed without printing: nothing recorded, the number drawn given back.
    Imprime({kAvulsaColvera}, false);
    EXPECT_EQ(Estado(kAvulsaColvera) + " " + Numero(kAvulsaColvera) + " " + TitulosDe(kAvulsaColvera) + " " + Sequencia(4),
              "G 4101 201-1,201-2,201-3 500");
    // A failed delivery likewise.
    job.SetSink(std::make_shared<Desligada>());
    // The clerk prints from the preview here, so the error comes from the refusing sink.
    EXPECT_THROW(Imprime({kAvulsaColvera}), core::Exception);
    job.SetSink(nullptr);
    EXPECT_EQ(Estado(kAvulsaColvera) + " " + Numero(kAvulsaColvera) + " " + Sequencia(4), "G 4101 500");
    // An unconfirmed dialog opens nothing.
    robot.ExpectPrintSetup(false);
    // Calls Roda directly, since Imprime would queue a confirmed dialog.
    Roda(&ImprimeNotaAvulsaMeroka, {kAvulsaColvera});
    EXPECT_FALSE(job.Aberto());
    // Form control on: the stored number, recorded as it is.
    ControlaFormulario(1);
    EXPECT_EQ(Em(Imprime({kAvulsaColvera}), 7, 148, 6), "004101");
    // Recording under the stored number also moves the company's sequence, from 500 to 4101.
    EXPECT_EQ(Estado(kAvulsaColvera) + " " + Numero(kAvulsaColvera) + " " + TitulosDe(kAvulsaColvera) + " " + Sequencia(4),
              "I 4101 4101-1,4101-2,4101-3 4101");
    // Printed already: its number again, nothing written, form control off or not.
    ControlaFormulario(0);
    EXPECT_EQ(Em(Imprime({kAvulsaColvera}), 7, 148, 6), "004101");
    // A number drawn here would have moved the sequence to 4102.
    EXPECT_EQ(Sequencia(4) + " " + TitulosDe(kAvulsaColvera), "4101 4101-1,4101-2,4101-3");
}

}  // namespace
}  // namespace layouts_testes
