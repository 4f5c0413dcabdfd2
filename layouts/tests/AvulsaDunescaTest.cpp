// The dunesca, varenha and pelunda standalone invoices: each firm's cells on the fixture's
// invoices, the instalments side by side, the guard of 20 body lines, the additional data
// beside the tax summary, the route of company 3 to dravo's form and the recording once the
// job printed.
#include "layouts/nota_avulsa/Dunesca.h"
#include "layouts/tests/AvulsaFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"

namespace layouts_testes {
namespace {

using Entrada = void (*)(ui::Component*, print::TRDprint*);

// Leaves the fixture's companies as they are: the colvera invoice stays with company 4, so the
// recording shows in that company's sequence.
class AvulsaDunesca : public FormaAvulsa {
protected:
    const print::PrintDocument& Imprime(Entrada entrada, const std::vector<int>& notas) { return Roda(entrada, notas); }
};

TEST_F(AvulsaDunesca, DunescasFormPrintsItsCellsAndRecordsItsInvoicesOnceTheyPrinted) {
    const print::PrintDocument& d = Imprime(&ImprimeNotaAvulsaDunesca, {kAvulsaColvera, kAvulsaEstrangeira});
    ASSERT_EQ(impressao.Sink().Documents().size(), 1u);
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(impressao.Policy().SetupsAsked().size(), 1u) << "the set-up after Abrir";
    Goldens("avulsa_dunesca", d);
    EXPECT_EQ(Em(d, 4, 106, 6) + "|" + Em(d, 6, 108, 2) + "|" + Em(d, 14, 58, 5), "004101|XX|5.101");
    // The window is one wider than the field: the nature's description stops after 40 characters,
    // at FRI, and the blank in the 41st shows the cut.
    EXPECT_EQ(Em(d, 14, 12, 41), "VENDA DE PRODUÇÃO DO ESTABELECIMENTO FRI ");
    EXPECT_EQ(Em(d, 18, 12, 28) + "|" + Em(d, 18, 110, 18) + "|" + Em(d, 18, 149, 10) + "|" + Em(d, 20, 149, 10),
              "510 - ACOUGUE BOA CARNE LTDA|11.222.333/0001-81|13/03/2024|13/03/2024");
    EXPECT_EQ(Em(d, 21, 12, 21) + "|" + Em(d, 21, 86, 6) + "|" + Em(d, 21, 120, 9) + "|" + Em(d, 23, 97, 2) + "|" +
                  Em(d, 23, 104, 12),
              "RUA DAS PALMEIRAS 120|CENTRO|79000-000|SP|110042490114");
    // The instalments under the names the recording gives them, right-aligned in 20.
    EXPECT_EQ(Em(d, 26, 59, 20) + "|" + Em(d, 28, 85, 20) + "|" + Em(d, 29, 113, 20),
              "              4101-1|          13/05/2024|              223,94");
    // By hand: 12,345 kg x 19,90 = 245,67.
    EXPECT_EQ(Em(d, 35, 11, 7) + "|" + Em(d, 35, 20, 24) + "|" + Em(d, 35, 79, 7) + "|" + Em(d, 35, 91, 3) + "|" +
                  Em(d, 35, 99, 2) + "|" + Em(d, 35, 109, 6) + "|" + Em(d, 35, 124, 10) + "|" + Em(d, 35, 145, 10) +
                  "|" + Em(d, 35, 157, 4),
              "   0101|PICANHA BOVINA RESFRIADA|012,345|000|KG| 12,35|   19,9000|    245,67|12,0");
    // The service's description over rows of 45: 168 characters, four rows.
    EXPECT_EQ(Em(d, 37, 20, 45) + "|" + core::Trim(Em(d, 38, 20, 45)) + "|" + core::Trim(Em(d, 40, 20, 45)),
              "SERVICO DE DESOSSA, TOALETE E PORCIONAMENTO D|E CORTES BOVINOS RESFRIADOS, COM EMBALAGEM A|"
              "NTO EM CAIXAS DE PAPELAO ONDULADO");
    // The remarks from the row under the last item, at column 20.
    EXPECT_EQ(Em(d, 41, 20, 39) + "|" + Em(d, 42, 20, 52), "ENTREGAR PELA MANHÃ PORTARIA 2 - DOCA 4|"
                                                           "BASE DE CALCULO REDUZIDA CONFORME DECRETO 9.999/2024");
    EXPECT_EQ(Em(d, 61, 83, 4) + "|" + Em(d, 61, 111, 4) + "|" + Em(d, 61, 141, 6) + "|" + Em(d, 64, 23, 4) + "|" +
                  Em(d, 64, 141, 6),
              "0,00|0,00|521,84|0,00|671,84")
        << "CIF freight: 0,00 in the box";
    EXPECT_EQ(Em(d, 68, 12, 9) + "|" + Em(d, 68, 99, 1) + "|" + Em(d, 73, 15, 2) + "|" + Em(d, 73, 28, 6) + "|" +
                  Em(d, 73, 120, 6) + "|" + Em(d, 73, 141, 6),
              "O PROPRIO|1|18|CAIXAS|22,845|20,845");
    EXPECT_EQ(Em(d, 78, 97, 60), "Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota");
    // Each field ends where the next begins: printed without the blanks that would wipe it.
    EXPECT_EQ(core::TrimRight(Em(d, 79, 98, 60)),
              "   5101     521,84 ICMS NORMAL              62,62     12,00");
    // Additional data fill columns 12 to 81 and break at 70 characters even inside a word. That
    // keeps them clear of the tax summary, whose heading starts at column 97 on the row above.
    EXPECT_EQ(Em(d, 79, 12, 70) + "|" + core::Trim(Em(d, 80, 12, 70)),
              "PEDIDO 7201 DO CLIENTE - CONFERIR OS LACRES NA ENTREGA. MERCADORIA INS|PECIONADA.");
    EXPECT_EQ(Em(d, 85, 91, 10), "A-02013000");
    // The foreign customer's: the literal document, "ISENTO", FOB freight in the box, the carrier.
    EXPECT_EQ(Em(d, 18, 110, 18, 1) + "|" + Em(d, 23, 104, 6, 1) + "|" + Em(d, 64, 23, 5, 1) + "|" +
                  Em(d, 68, 12, 30, 1) + "|" + Em(d, 68, 104, 7, 1),
              "00.000.000/0000-00|ISENTO|20,00|TRANSPORTES RIO BRILHANTE LTDA|HTR4B56");
    EXPECT_EQ(Estado(kAvulsaColvera) + Estado(kAvulsaEstrangeira), "II");
    // Company 4's sequence goes from 500 to 4102, the higher invoice number, and the instalments'
    // prefix 201- gives way to 4101-.
    EXPECT_EQ(TitulosDe(kAvulsaColvera) + " " + Sequencia(4), "4101-1,4101-2,4101-3 4102");
}

TEST_F(AvulsaDunesca, VarenhaAndPelundaAreTheSameFormAtTheirOwnPlaces) {
    struct Caso {
        Entrada entrada;
        const char* nome;
        layouts::TPos numero;
        // These are rows, except especie, which is the column of the packages' kind on the volumes
        // row.
        int natureza, cliente, endereco, cidade, titulo, item, totais, transportadora, volumes, especie, adicionais;
        int resumo;  // 0: none
    } casos[] = {
        {&ImprimeNotaAvulsaVarenha, "avulsa_varenha", {1, 127}, 11, 15, 18, 20, 23, 32, 58, 65, 70, 28, 76, 75},
        {&ImprimeNotaAvulsaPelunda, "avulsa_pelunda", {7, 106}, 13, 17, 20, 22, 27, 34, 60, 67, 72, 45, 79, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Only the state is set back. The instalments may stay renamed after the first pass, since
        // both forms are expected to show 4101-1 anyway.
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 201");
        const print::PrintDocument& d = Imprime(c.entrada, {kAvulsaColvera});
        Goldens(c.nome, d);
        EXPECT_EQ(Em(d, c.numero.linha, c.numero.coluna, 6), "004101");
        // Columns 100 to 119 of row 6 cover the place where dunesca prints its XX.
        EXPECT_EQ(core::Trim(Em(d, 6, 100, 20)), "") << "no exit mark";
        EXPECT_EQ(Em(d, c.natureza, 58, 5) + "|" + Em(d, c.cliente, 12, 3) + "|" + Em(d, c.endereco, 12, 3) + "|" +
                      Em(d, c.cidade, 97, 2) + "|" + core::Trim(Em(d, c.titulo, 59, 20)),
                  "5.101|510|RUA|SP|4101-1");
        // On both forms the 671,84 stands three rows under the 521,84, so one field places two
        // cells.
        EXPECT_EQ(Em(d, c.item, 11, 7) + "|" + Em(d, c.totais, 141, 6) + "|" + Em(d, c.totais + 3, 141, 6),
                  "   0101|521,84|671,84");
        // resumo doubles as the mark of the form: it is 0 for Pelunda alone, which also leaves the
        // carrier's cell blank where Varenha prints O PROPRIO.
        EXPECT_EQ(Em(d, c.transportadora, 12, 9) + "|" + Em(d, c.volumes, c.especie, 6) + "|" +
                      Em(d, c.adicionais, 12, 6),
                  std::string(c.resumo ? "O PROPRIO" : "         ") + "|CAIXAS|PEDIDO")
            << "pelunda: a blank without carrier";
        if (c.resumo) {
            EXPECT_EQ(Em(d, c.resumo, 97, 8) + "|" + Em(d, c.resumo + 7, 91, 10), "Nat. Op.|A-02013000");
        } else {
            // Rows 78 and 85 are where dunesca has its summary heading and its classification.
            // Reading from column 90 keeps the additional data at column 12 out of the check.
            EXPECT_EQ(core::Trim(Em(d, 78, 90, 70)) + core::Trim(Em(d, 85, 90, 70)), "") << "no summary, no classifications";
        }
    }
    // Pelunda's ICMS base is 0 while the invoice has no ICMS; dunesca's is the base itself.
    t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", 2021}, {"SEQUENCIAL_NOTA_SAIDA", kAvulsaEstrangeira},
                                              {"BASE_CALCULO_ICMS", 65}, {"VALOR_ICMS_NFE", 0}});
    const print::PrintDocument& p = Imprime(&ImprimeNotaAvulsaPelunda, {kAvulsaEstrangeira});
    // The cell is copied to a string before dunesca prints, so the comparison below does not
    // depend on what the reference p shows after a second run.
    const std::string basePelunda = Em(p, 60, 23, 8);
    const print::PrintDocument& d = Imprime(&ImprimeNotaAvulsaDunesca, {kAvulsaEstrangeira});
    // One invoice with an ICMS base of 65 and an ICMS of 0: dunesca prints 65,00 as the base and
    // 0,00 as the tax, pelunda 0,00 as the base.
    EXPECT_EQ(Em(d, 61, 52, 4) + "|" + core::Trim(basePelunda) + "|" + Em(d, 61, 23, 5), "0,00|0,00|65,00");
}

TEST_F(AvulsaDunesca, TwentyBodyLinesPrintAndTheTwentyFirstStopsTheRun) {
    // The limit counts body lines, not items: 19 items with one description on two rows make 20
    // and pass, 20 items with it make 21 and stop. On dunesca's form the 20 lines are rows 35 to
    // 54.
    struct Caso {
        Entrada entrada;
        int itens;
        bool descricaoLonga;  // the first line's description of 46 characters: two body lines
        bool passa;
    } casos[] = {
        {&ImprimeNotaAvulsaDunesca, 20, false, true}, {&ImprimeNotaAvulsaDunesca, 21, false, false},
        {&ImprimeNotaAvulsaDunesca, 19, true, true},  {&ImprimeNotaAvulsaDunesca, 20, true, false},
        {&ImprimeNotaAvulsaVarenha, 20, false, true}, {&ImprimeNotaAvulsaPelunda, 21, false, false},
    };
    int seq = 640;
    for (const Caso& c : casos) {
        ++seq;
        SCOPED_TRACE(std::to_string(c.itens) + (c.descricaoLonga ? " with a long description" : ""));
        // A new invoice for each case, 641 to 646, so no state has to be reset between passes.
        Avulsa(seq, 4, 4000 + seq, c.itens);
        // The additional data never count.
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES_ADICIONAIS = RPAD('A', 421, 'B') WHERE SEQUENCIAL_NOTA_SAIDA = " +
               std::to_string(seq));
        // The long description belongs to the first item, id seq * 100, so its extra row pushes
        // the others down and the last item still has to land on row 54.
        if (c.descricaoLonga)
            t.Exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = RPAD('P', 45, 'Q') || 'R' "
                   "WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = " + std::to_string(seq * 100));
        const std::size_t antes = impressao.Sink().Documents().size();
        if (c.passa) {
            const print::PrintDocument& d = Imprime(c.entrada, {seq});
            EXPECT_EQ(impressao.Sink().Documents().size(), antes + 1);
            EXPECT_EQ(Estado(seq), "I");
            // The rows below are dunesca's own. Varenha starts its body on row 32, so its passing
            // case checks only the job and the state.
            if (c.entrada == &ImprimeNotaAvulsaDunesca) {
                EXPECT_EQ(Em(d, 54, 20, 7), "PICANHA") << "the body's last row";
                // The text is one A and 420 Bs. Rows 79 to 84 hold 6 x 70 = 420 characters, which
                // drops the last B and leaves this block blank on row 85.
                EXPECT_EQ(Em(d, 79, 12, 1) + "|" + Em(d, 84, 12, 70), "A|" + std::string(70, 'B'))
                    << "six rows of 70, the 421st character left out";
                EXPECT_EQ(core::Trim(Em(d, 85, 12, 70)), "");
                if (c.descricaoLonga) {
                    EXPECT_EQ(Em(d, 35, 20, 45) + "|" + core::Trim(Em(d, 36, 20, 2)), "P" + std::string(44, 'Q') + "|R");
                }
            }
        } else {
            // The message is announced to the robot before the run because it comes up during the
            // call, ahead of the EAbort.
            robot.ExpectMessage(ui::mtInformation, "A nota possui mais itens que o permitido!");
            // The colvera invoice comes first and fits, so the checks after this show that one
            // oversized invoice stops the whole job and that recording does not go invoice by
            // invoice as the pages are made.
            EXPECT_THROW(Imprime(c.entrada, {kAvulsaColvera, seq}), core::EAbort);
            EXPECT_EQ(impressao.Sink().Documents().size(), antes) << "the job never reaches paper";
            EXPECT_EQ(Estado(seq) + Estado(kAvulsaColvera), "GG") << "nor the invoice before it in the job";
            EXPECT_EQ(TitulosDe(kAvulsaColvera), "201-1,201-2,201-3");
        }
    }
}

TEST_F(AvulsaDunesca, FourInstalmentsSideBySideAndTheFifthRenamedUnprinted) {
    // The amounts add up to the invoice total: 4 x 100 + 271,84 = 671,84. Five is one more than
    // the places on the row, at columns 59, 85, 113 and 139.
    TrocaTitulos(kAvulsaColvera, {{"201-1", 100}, {"201-2", 100}, {"201-3", 100}, {"201-4", 100}, {"201-5", 271.84}});
    const print::PrintDocument& d = Imprime(&ImprimeNotaAvulsaDunesca, {kAvulsaColvera});
    EXPECT_EQ(core::Trim(Em(d, 26, 59, 20)) + " " + core::Trim(Em(d, 26, 85, 20)) + " " + core::Trim(Em(d, 26, 113, 20)) +
                  " " + core::Trim(Em(d, 26, 139, 20)) + "|" + core::Trim(Em(d, 28, 139, 20)),
              "4101-1 4101-2 4101-3 4101-4|12/07/2024");
    EXPECT_EQ(core::Trim(Linha(d, 26)).find("4101-5"), std::string::npos);
    // Recording goes by the invoice's instalments, not by those on paper, so 201-5 becomes 4101-5
    // too.
    EXPECT_EQ(TitulosDe(kAvulsaColvera), "4101-1,4101-2,4101-3,4101-4,4101-5");
}

TEST_F(AvulsaDunesca, ASelectionWhoseHighestCompanyIsThreeGoesWholeToDravosForm) {
    struct Caso {
        Entrada entrada;
        std::vector<int> notas;
        bool dravo;
    } casos[] = {
        {&ImprimeNotaAvulsaDunesca, {kAvulsaDravo}, true},
        {&ImprimeNotaAvulsaVarenha, {kAvulsaDravo}, true},
        {&ImprimeNotaAvulsaPelunda, {kAvulsaDravo}, true},
        {&ImprimeNotaAvulsaDunesca, {kAvulsaColvera, kAvulsaDravo}, false},  // 4 is the highest
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.notas.size());
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA IN (201, 207)");
        const std::size_t antes = impressao.Sink().Documents().size();
        Chave0(c.notas);
        if (c.dravo) {
            // Dravo's form confirms first and opens in the preview, where the clerk prints.
            robot.ExpectPrintSetup(true);
            impressao.Policy().SetPressPrintInPreview(true);
        }
        // Once dravo's form has printed, the EAbort ends the call before the form first asked for
        // can print the same invoices again. With companies 4 and 3 selected together nothing is
        // routed and the call returns normally.
        if (c.dravo) EXPECT_THROW(c.entrada(&dono, &job), core::EAbort) << "silent after the branch";
        else c.entrada(&dono, &job);
        ASSERT_EQ(impressao.Sink().Documents().size(), antes + 1) << "one job";
        const print::PrintDocument& d = job.Documento();
        EXPECT_EQ(c.dravo ? Em(d, 7, 102, 2) : Em(d, 6, 108, 2), "XX") << "dravo's exit mark, or dunesca's";
        // In the mixed case this shows company 3's invoice recorded from dunesca's form.
        EXPECT_EQ(Estado(kAvulsaDravo), "I");
    }
}

TEST_F(AvulsaDunesca, NothingIsRecordedUnlessTheJobPrinted) {
    for (Entrada e : {&ImprimeNotaAvulsaDunesca, &ImprimeNotaAvulsaVarenha, &ImprimeNotaAvulsaPelunda}) {
        // Each form fails on the same invoice without a reset between them: if one recorded
        // anything before the print threw, the check after it would no longer find G, the 201-
        // names and 500.
        job.SetSink(std::make_shared<Desligada>());
        EXPECT_THROW(Roda(e, {kAvulsaColvera}), core::Exception);
        job.SetSink(nullptr);
        EXPECT_EQ(Estado(kAvulsaColvera) + " " + TitulosDe(kAvulsaColvera) + " " + Sequencia(4),
                  "G 201-1,201-2,201-3 500");
    }
    // An invoice printed already prints again under its number and changes nothing.
    EXPECT_EQ(Em(Imprime(&ImprimeNotaAvulsaDunesca, {kAvulsaImpressa}), 4, 106, 6), "007050");
    // The reprint does not write 7050 into company 5's sequence, which keeps its 700.
    EXPECT_EQ(Estado(kAvulsaImpressa) + " " + TitulosDe(kAvulsaImpressa) + " " + Sequencia(5), "I 7050-1 700");
}

}  // namespace
}  // namespace layouts_testes
