// The pradalva return invoice on the fixture's returns: its cells, goldens and recording,
// the 13-line body guard, the set-up.
#include "layouts/nota_devolucao/Pradalva.h"
#include "layouts/tests/DevolucaoFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"

namespace layouts_testes {
namespace {

using DevolucaoPradalva = DevolucoesFixture;

TEST_F(DevolucaoPradalva, TheFormPrintsTheReturnAtItsCellsAndRecordsItOnceItPrinted) {
    const print::PrintDocument& d = Imprime(ImprimeNotaDevolucaoPradalva, {kDevolucaoColvera});
    ASSERT_EQ(impressao.Sink().Documents().size(), 1u);
    ASSERT_EQ(d.pages.size(), 1u);
    Goldens("devolucao_pradalva", d);
    // This form asks the printer policy for a set-up instead of raising the print dialog, so no
    // dialog answer is registered before the run, and a cancel is simulated through the policy
    // too.
    EXPECT_EQ(impressao.Policy().SetupsAsked().size(), 1u);
    EXPECT_EQ(Em(d, 4, 96, 2), "XX");
    EXPECT_EQ(Em(d, 4, 128, 6), "003301") << "the entry note's number";
    // The 41st character is read as well: it is blank, which shows that the text stops after 40.
    EXPECT_EQ(Em(d, 9, 1, 41), "DEVOLUÇÃO DE VENDA DE PRODUÇÃO DO ESTABE ");
    EXPECT_EQ(Em(d, 9, 52, 4), "1202");
    EXPECT_EQ(Em(d, 12, 1, 28), "510 - ACOUGUE BOA CARNE LTDA");
    EXPECT_EQ(Em(d, 12, 96, 18), "11.222.333/0001-81");
    EXPECT_EQ(Em(d, 12, 138, 10), "12/03/2024");
    EXPECT_EQ(Em(d, 14, 1, 21), "RUA DAS PALMEIRAS 120");
    EXPECT_EQ(Em(d, 14, 138, 10), "13/03/2024");
    EXPECT_EQ(Em(d, 16, 89, 2), "SP");
    EXPECT_EQ(Em(d, 16, 96, 12), "110042490114");
    // By hand: 5,125 kg x 19,90 = 101,9875 -> 101,99; 3,250 kg x 32,49 = 105,5925 -> 105,59.
    EXPECT_EQ(Em(d, 22, 1, 5), "  101");
    EXPECT_EQ(Em(d, 22, 76, 1), "A") << "the fiscal classification";
    EXPECT_EQ(Em(d, 22, 84, 3), "041");
    EXPECT_EQ(Em(d, 22, 93, 2), "KG");
    EXPECT_EQ(Em(d, 22, 97, 7), "  5,125");
    EXPECT_EQ(Em(d, 22, 108, 10), "     19,90");
    EXPECT_EQ(Em(d, 22, 127, 10), "    101,99");
    EXPECT_EQ(Em(d, 22, 145, 3), "0,0");
    EXPECT_EQ(Em(d, 23, 127, 10), "    105,59");
    EXPECT_EQ(Em(d, 23, 145, 4), "12,0");
    EXPECT_EQ(Em(d, 24, 11, 34), "DESCONTO PROMOCIONAL.....:  10.00%");
    // The discount sits at column 135, eight columns to the right of the item amounts at 127.
    EXPECT_EQ(Em(d, 24, 135, 10), "      5,00");
    EXPECT_EQ(Em(d, 25, 8, 19), "ENTREGAR PELA MANHA") << "the invoice's body remark from column 8";
    EXPECT_EQ(Em(d, 26, 8, 19), "PORTARIA 2 - DOCA 4");
    EXPECT_EQ(core::Trim(Linha(d, 27)), "");
    EXPECT_EQ(Em(d, 28, 11, 37), "DEVOLUÇÃO POR AVARIA CAIXAS AMASSADAS") << "the entry note's remark as one line";
    // Totals from their columns; ICMS 12,24 + 12,67 = 24,91.
    EXPECT_EQ(Em(d, 41, 19, 6), "207,58");
    EXPECT_EQ(Em(d, 41, 50, 5), "24,91");
    EXPECT_EQ(Em(d, 41, 85, 4) + Em(d, 41, 115, 4), "0,000,00");
    EXPECT_EQ(Em(d, 41, 140, 6), "207,58");
    EXPECT_EQ(Em(d, 43, 19, 4) + Em(d, 43, 50, 4), "0,000,00");
    EXPECT_EQ(Em(d, 43, 85, 4), "1,50");
    EXPECT_EQ(Em(d, 43, 115, 4), "1,25");
    // 207,58 less the 5,00 discount gives 202,58; the 1,50 and 1,25 on this row are not part of
    // it.
    EXPECT_EQ(Em(d, 43, 140, 6), "202,58");
    EXPECT_EQ(Em(d, 46, 2, 30), "TRANSPORTES RIO BRILHANTE LTDA");
    EXPECT_EQ(Em(d, 46, 73, 1), "1");
    EXPECT_EQ(Em(d, 46, 105, 18), "33.444.555/0001-66");
    EXPECT_EQ(Em(d, 48, 2, 18), "AV. DAS NACOES 900");
    EXPECT_EQ(Em(d, 48, 70, 8), "DOURADOS");
    EXPECT_EQ(Em(d, 48, 97, 2), "MS");
    EXPECT_EQ(Em(d, 48, 105, 9), "283334445");
    EXPECT_EQ(Em(d, 50, 11, 1), "3") << "2 + 1 returned units";
    EXPECT_EQ(Em(d, 50, 20, 6), "CAIXAS");
    EXPECT_EQ(Em(d, 50, 105, 9), "    9,875");
    // The two item weights added: 5,125 + 3,250 = 8,375.
    EXPECT_EQ(Em(d, 50, 138, 9), "    8,375");
    EXPECT_EQ(Estado(kDevolucaoColvera), "I 3301");
    EXPECT_EQ(Sequencia(4), "3301");
}

TEST_F(DevolucaoPradalva, ThirteenBodyLinesPassAndTheFourteenthDropsTheJob) {
    // Item rows and pieces of the entry note's remark share one limit of 13: 12 + 1 passes, 13 + 1
    // is dropped. The empty row printed between items and remark is not counted, or 12 + 1 would
    // fail.
    struct Caso {
        int itens;
        bool observacao;  // one piece of the entry note's remarks
        bool passa;
    } casos[] = {{13, false, true}, {12, true, true}, {14, false, false}, {13, true, false}};
    int id = 600;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.itens) + (c.observacao ? " + obs" : ""));
        // Each case gets a return of its own, so what one pass recorded cannot decide the next;
        // its number follows as 4000 + id, 4601 for the first.
        ++id;
        DevolucaoDeItens(id, 4, 4000 + id, c.itens);
        Observacao(id, c.observacao ? "UMA LINHA" : "");
        // The sink keeps the documents of earlier passes, so the checks compare with this count
        // and not with a fixed number.
        const std::size_t antes = impressao.Sink().Documents().size();
        if (c.passa) {
            const print::PrintDocument& d = Imprime(ImprimeNotaDevolucaoPradalva, {id});
            EXPECT_EQ(impressao.Sink().Documents().size(), antes + 1);
            EXPECT_EQ(Em(d, 21 + c.itens, 127, 10), "     10,00") << "the last item";
            if (c.observacao) {
                // 12 items end on row 33, row 34 stays empty and the remark begins on 35, which is
                // 23 + 12.
                EXPECT_EQ(Em(d, 23 + c.itens, 11, 9), "UMA LINHA");
            }
            EXPECT_EQ(Estado(id), "I " + std::to_string(4000 + id));
        } else {
            robot.ExpectMessage(ui::mtInformation, "A nota possui mais itens que o permitido!");
            EXPECT_THROW(Imprime(ImprimeNotaDevolucaoPradalva, {id}), core::EAbort);
            EXPECT_EQ(impressao.Sink().Documents().size(), antes) << "the job never reaches paper";
            EXPECT_EQ(Estado(id), "G -");
        }
    }
    // A remark of two lines takes two rows but counts once.
    ++id;
    // The 12 items end on row 33 and the two lines follow at once on 34 and 35, without the empty
    // row the entry note's remark gets. Counted per line they would make 14 and drop the job;
    // counted once they make 13.
    DevolucaoDeItens(id, 4, 4000 + id, 12);
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'LINHA 1' || CHR(13) || CHR(10) || 'LINHA 2' "
           "WHERE SEQUENCIAL_NOTA_SAIDA = 3");
    const print::PrintDocument& d = Imprime(ImprimeNotaDevolucaoPradalva, {id});
    EXPECT_EQ(Em(d, 34, 8, 7) + Em(d, 35, 8, 7), "LINHA 1LINHA 2");
    EXPECT_EQ(Estado(id), "I " + std::to_string(4000 + id));
}

TEST_F(DevolucaoPradalva, TheRemarksPrintInPiecesOf141AndACancelledSetUpPrintsNothing) {
    Observacao(kDevolucaoSenvara, std::string(141, 'A') + std::string(19, 'B'));
    const print::PrintDocument& d = Imprime(ImprimeNotaDevolucaoPradalva, {kDevolucaoSenvara});
    // One item on row 22, row 23 empty, the pieces on 24 and 25.
    EXPECT_EQ(core::Trim(Linha(d, 23)), "");
    // 150 columns are read for a piece of 141, so a piece cut too late would show up as a longer
    // text.
    EXPECT_EQ(core::Trim(Em(d, 24, 11, 150)), std::string(141, 'A'));
    EXPECT_EQ(core::Trim(Em(d, 25, 11, 150)), std::string(19, 'B'));
    EXPECT_EQ(Em(d, 12, 96, 5), "../- ") << "a customer abroad has no document: the mask alone";
    t.Exec("UPDATE KORVA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'G' WHERE ID_DEVOLUCAO_CLIENTE = 102");
    impressao.Policy().CancelNextSetup();
    const std::size_t antes = impressao.Sink().Documents().size();
    EXPECT_THROW(Imprime(ImprimeNotaDevolucaoPradalva, {kDevolucaoSenvara}), core::EAbort);
    EXPECT_EQ(impressao.Sink().Documents().size(), antes);
    // 7701 remains because the update above touched the situation alone; the G shows that the
    // cancelled run recorded nothing.
    EXPECT_EQ(Estado(kDevolucaoSenvara), "G 7701");
}

}  // namespace
}  // namespace layouts_testes
