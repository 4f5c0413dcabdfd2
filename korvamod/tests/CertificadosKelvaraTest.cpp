// Kelvara's, ordane's and tavessa's load certificates printed from the certificate window
// through the host's part, cell by cell (row, column, text) on the delivered job. The
// fixture's order 101 prints AA CORTE nn (2 units, 10,125 kg each) before PICANHA BOVINA
// (3, 61,25 kg) and SEBO BOVINO INDUSTRIAL (1, 150,5 kg); printed on 13/03/2024.
#include "loadlayouts/U_CertificadoInspecao.sql.h"
#include "loadlayouts/certificates/Kelvara.h"
#include "korvamod/tests/CertificadosAsteriscosFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/print/PrintPolicy.h"

namespace {

using namespace certificados_testes;
using Kelvara = AsteriscosFixture;

constexpr char kKelvara[] = "ex_impressao_certificado_sanitario_kelvara";
constexpr char kOrdane[] = "ex_impressao_certificado_sanitario_ordane";
constexpr char kTavessa[] = "ex_impressao_certificado_sanitario_tavessa";

// Ten products fill the edible page (rows 15 to 24): no observation or "*" line, the
// lower block right under them with the totals worked by hand (8 x 10,125 + 61,25 +
// 150,5 kg; 16 + 3 + 1 units, in three decimals).
TEST_F(Kelvara, EdiblePageOfTenProductsAndEverySlotOfItsLowerBlock) {
    Cortes(8);
    const print::PrintDocument& d = Imprime(kKelvara);
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(Linhas(d, 1, 4, 10, 40), Intervalo(15, 24));
    struct Caso {
        int linha, coluna;
        std::string texto;
    } casos[] = {
        {15, 4, "AA CORTE 01"}, {15, 72, "         10,125"}, {15, 92, "     2,00"}, {15, 109, "CAIXA"},
        {23, 4, "PICANHA BOVINA"}, {23, 72, "         61,250"}, {23, 92, "     3,00"},
        {24, 4, "SEBO BOVINO INDUSTRIAL"}, {24, 72, "        150,500"}, {24, 109, "TAMBOR"},
        {25, 22, "9001"}, {25, 55, "A1"}, {25, 72, "        292,750"}, {25, 92, "   20,000"}, {25, 109, "-12 GRAUS"},
        {27, 33, "Campo Grande - MS"}, {27, 89, "FRIGORIFICO SUL LTDA"},
        {28, 33, "SUL"}, {28, 89, "MERCADO BOM PRECO LTDA"},
        {29, 33, "FRIGORIFICO SUL"}, {29, 89, "FRIGORIFICO SUL LTDA"},
        {30, 33, "RODOVIARIO - ABC1D23"}, {30, 89, "Dourados - MS"},
        {31, 33, "07:45:00"}, {31, 89, "LAC-77"},
        {33, 71, "03"},
        {35, 62, "            Campo Grande - MS,"}, {35, 94, "13"}, {35, 107, "Março"}, {35, 130, "24"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Celula(d, 1, c.linha, c.coluna), c.texto) << c.linha << "," << c.coluna;
    EXPECT_EQ(Celula(d, 1, 25, 124), "");
    EXPECT_EQ(Fonte(d, 1, 35, 94), print::normal);
    EXPECT_EQ(Fonte(d, 1, 35, 62), print::comp17);
    EXPECT_EQ(Fonte(d, 1, 27, 89), print::comp17);
}

// Eleven products: page 1 closes with the totals of the first ten and "CONTINUA...";
// page 2 holds the eleventh, "*" lines to row 24 and its own totals.
TEST_F(Kelvara, EdibleEleventhProductGoesOnAFreshPage) {
    Cortes(9);
    const print::PrintDocument& d = Imprime(kKelvara);
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(Celula(d, 1, 24, 4), "PICANHA BOVINA");
    EXPECT_EQ(Celula(d, 1, 25, 72), "        152,375");
    EXPECT_EQ(Celula(d, 1, 25, 92), "   21,000");
    EXPECT_EQ(Celula(d, 1, 25, 124), "CONTINUA...");
    EXPECT_EQ(Celula(d, 1, 35, 94), "13");
    EXPECT_EQ(Celula(d, 2, 15, 4), "SEBO BOVINO INDUSTRIAL");
    for (int l = 16; l <= 24; ++l) EXPECT_EQ(Celula(d, 2, l, 4), Asteriscos(132)) << l;
    EXPECT_EQ(Celula(d, 2, 25, 72), "        150,500");
    EXPECT_EQ(Celula(d, 2, 25, 92), "    1,000");
    EXPECT_EQ(Celula(d, 2, 25, 124), "");
}

// The inedible page: twelve products from row 12, row 24 empty, a lower block without
// loading point, brand, origin, transport, copies and place, the day at column 75.
TEST_F(Kelvara, InediblePageHoldsTwelveAndLeavesItsMissingSlotsOut) {
    Cortes(10);
    Inedivel();
    const print::PrintDocument& d = Imprime(kKelvara);
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(Linhas(d, 1, 4, 10, 40), Intervalo(12, 23));
    EXPECT_EQ(Celula(d, 1, 12, 76), "         10,125");
    EXPECT_EQ(Celula(d, 1, 12, 96), "     2,00");
    EXPECT_EQ(Celula(d, 1, 23, 113), "TAMBOR");
    EXPECT_EQ(Celula(d, 1, 25, 76), "        313,000");
    EXPECT_EQ(Celula(d, 1, 25, 96), "   24,000");
    EXPECT_EQ(Celula(d, 1, 25, 113), "-12 GRAUS");
    EXPECT_EQ(Celula(d, 1, 27, 89), "FRIGORIFICO SUL LTDA");
    EXPECT_EQ(Celula(d, 1, 28, 89), "MERCADO BOM PRECO LTDA");
    EXPECT_EQ(Celula(d, 1, 30, 89), "Dourados - MS");
    EXPECT_EQ(Celula(d, 1, 31, 33), "07:45:00");
    for (int l = 27; l <= 30; ++l) EXPECT_EQ(Celula(d, 1, l, 33), "") << l;
    EXPECT_EQ(Celula(d, 1, 33, 71), "");
    EXPECT_EQ(Celula(d, 1, 35, 62), "");
    EXPECT_EQ(Celula(d, 1, 35, 75), "13");
    EXPECT_EQ(Celula(d, 1, 35, 103), "Março");
    EXPECT_EQ(Celula(d, 1, 35, 121), "24");
}

// Ordane and tavessa print both kinds on their one page: the edible and the inedible
// certificate lay out alike.
TEST_F(Kelvara, OrdaneAndTavessaHaveOnePageForBothKinds) {
    struct Caso {
        const char* ponto;
        int r0, n, peso, dia;
    } casos[] = {{kOrdane, 14, 10, 78, 95}, {kTavessa, 12, 11, 75, 87}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ponto);
        for (bool inedivel : {false, true}) {
            if (inedivel) Inedivel();
            const print::PrintDocument& d = Imprime(c.ponto);
            ASSERT_EQ(d.pages.size(), 1u);
            const int coluna = c.ponto == kOrdane ? 5 : 7;
            EXPECT_EQ(Celula(d, 1, c.r0, coluna), "PICANHA BOVINA");
            EXPECT_EQ(Celula(d, 1, c.r0 + 1, c.peso), "        150,500");
            for (int l = c.r0 + 2; l < c.r0 + c.n; ++l)
                EXPECT_EQ(Celula(d, 1, l, coluna), Asteriscos(c.ponto == kOrdane ? 132 : 130)) << l;
            EXPECT_EQ(Celula(d, 1, 24, c.peso), "        211,750");
        }
        t.Exec("UPDATE KORVA_MAT.PRODUTO SET COMESTIVEL = 1 WHERE SEQUENCIAL_PRODUTO = 1");
    }
}

// The observation: "OBS: " and the window's three texts (kelvara without a blank between
// them, the others with one), made one line, cut to the form's width with "*" after its
// last piece; none: "*" lines only.
TEST_F(Kelvara, ObservationLinesAndTheirAsteriskFill) {
    struct Caso {
        const char* ponto;
        std::string geral, memo;
        std::int64_t foco;
        std::vector<std::string> linhas;  // from the row after the two products
    } casos[] = {
        {kKelvara, "", "", 102, {}},
        {kKelvara, "", std::string(128, 'M'), 102,
         {"OBS: " + std::string(127, 'M'), "M" + Asteriscos(131)}},
        {kKelvara, "", std::string(135, 'M'), 102,
         {"OBS: " + std::string(127, 'M'), std::string(8, 'M') + Asteriscos(124)}},
        {kOrdane, "", std::string(135, 'M'), 102,
         {"OBS: " + std::string(127, 'M'), std::string(8, 'M') + Asteriscos(124)}},
        {kTavessa, "", std::string(135, 'M'), 102,
         {"OBS: " + std::string(125, 'M'), std::string(10, 'M') + Asteriscos(120)}},
        {kKelvara, " GERAL ", "CORPO\r\nLINHA2", 101,
         {std::string("OBS: GERALCORPO LINHA2") + kObsPedido + Asteriscos(132 - 22 - 36)}},
        {kOrdane, " GERAL ", "CORPO\r\nLINHA2", 101,
         {std::string("OBS: GERAL CORPO LINHA2 ") + kObsPedido + Asteriscos(132 - 24 - 36)}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ponto) + " " + c.memo.substr(0, 10));
        w->edObsGeral->SetText(c.geral);
        w->Memo1->SetText(c.memo);
        Foco(c.foco);
        const print::PrintDocument& d = Imprime(c.ponto);
        ASSERT_EQ(d.pages.size(), 1u);
        const int r0 = c.ponto == kKelvara ? 15 : c.ponto == kOrdane ? 14 : 12;
        const int n = c.ponto == kTavessa ? 11 : 10;
        const int coluna = c.ponto == kKelvara ? 4 : c.ponto == kOrdane ? 5 : 7;
        const int largura = c.ponto == kTavessa ? 130 : 132;
        for (int l = r0 + 2; l < r0 + n; ++l) {
            const std::size_t i = static_cast<std::size_t>(l - r0 - 2);
            EXPECT_EQ(Celula(d, 1, l, coluna), i < c.linhas.size() ? c.linhas[i] : Asteriscos(largura)) << l;
        }
    }
}

// An observation longer than the rows left closes the page with "CONTINUA..." and goes on
// from the first product row of the next, which ends with "*" lines and zero totals.
TEST_F(Kelvara, AnObservationThatDoesNotFitGoesOnOverTheNextPage) {
    Cortes(6);  // 8 products: rows 15 to 22, two rows left
    std::string memo;
    for (char letra : {'A', 'B', 'C', 'D'}) memo += std::string(132, letra);
    w->Memo1->SetText(memo.substr(5));  // with "OBS: ", four whole lines
    const print::PrintDocument& d = Imprime(kKelvara);
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(Celula(d, 1, 23, 4), "OBS: " + std::string(127, 'A'));
    EXPECT_EQ(Celula(d, 1, 24, 4), std::string(132, 'B'));
    EXPECT_EQ(Celula(d, 1, 25, 124), "CONTINUA...");
    EXPECT_EQ(Celula(d, 1, 25, 72), "        272,500");
    EXPECT_EQ(Celula(d, 2, 15, 4), std::string(132, 'C'));
    EXPECT_EQ(Celula(d, 2, 16, 4), std::string(132, 'D'));
    for (int l = 17; l <= 24; ++l) EXPECT_EQ(Celula(d, 2, l, 4), Asteriscos(132)) << l;
    EXPECT_EQ(Celula(d, 2, 25, 72), "          0,000");
    EXPECT_EQ(Celula(d, 2, 25, 124), "");
}

// The consignee, copies and issue date of each firm: a typed consignee beats "DIVERSOS"
// (tavessa cut to 34 characters), copies 0 only on kelvara's edible page, a typed issue
// date only on ordane and tavessa.
TEST_F(Kelvara, ConsigneeCopiesAndIssueDateByFirm) {
    DoisClientes();
    struct Celulas {
        const char* ponto;
        int consignatario[2], destino[2], vias[2], dia[2], mes[2], ano[2];
    } formas[] = {
        {kKelvara, {28, 89}, {30, 89}, {33, 71}, {35, 94}, {35, 107}, {35, 130}},
        {kOrdane, {27, 94}, {29, 92}, {31, 61}, {33, 95}, {33, 105}, {33, 134}},
        {kTavessa, {27, 89}, {29, 84}, {31, 64}, {34, 87}, {34, 95}, {34, 132}},
    };
    const std::string quarenta = "CONSIGNATARIO DIGITADO COM QUARENTA LET";
    for (const Celulas& f : formas) {
        SCOPED_TRACE(f.ponto);
        const bool kelvara = f.ponto == kKelvara;
        // Several customers, nothing typed: DIVERSOS in both slots; copies 0.
        w->edit_consignatario->SetText("");
        w->edVias->SetValue(0);
        w->edit_data_emissao->SetDate(0);
        const print::PrintDocument& d = Imprime(f.ponto);
        EXPECT_EQ(Celula(d, 1, f.consignatario[0], f.consignatario[1]), "DIVERSOS");
        EXPECT_EQ(Celula(d, 1, f.destino[0], f.destino[1]), "DIVERSOS");
        EXPECT_EQ(Celula(d, 1, f.vias[0], f.vias[1]), kelvara ? "00" : "");
        EXPECT_EQ(Celula(d, 1, f.dia[0], f.dia[1]), "13");
        // A typed consignee of 40 characters, 3 copies and an issue date in May 2025.
        w->edit_consignatario->SetText(quarenta + "X");
        w->edVias->SetValue(3);
        w->edit_data_emissao->SetDate(core::EncodeDate(2025, 5, 2));
        const print::PrintDocument& e = Imprime(f.ponto);
        EXPECT_EQ(Celula(e, 1, f.consignatario[0], f.consignatario[1]),
                  f.ponto == kTavessa ? quarenta.substr(0, 34) : quarenta + "X");
        EXPECT_EQ(Celula(e, 1, f.destino[0], f.destino[1]), "DIVERSOS");
        EXPECT_EQ(Celula(e, 1, f.vias[0], f.vias[1]), "03");
        EXPECT_EQ(Celula(e, 1, f.dia[0], f.dia[1]), kelvara ? "13" : "02");
        EXPECT_EQ(Celula(e, 1, f.mes[0], f.mes[1]), kelvara ? "Março" : "Maio");
        EXPECT_EQ(Celula(e, 1, f.ano[0], f.ano[1]), kelvara ? "24" : "25");
    }
}

// Ordane's and tavessa's sender and shipper are typed once for the certificate; kelvara's
// come from the row. The transfer split replaces them all, even when its edits are empty.
TEST_F(Kelvara, TypedSenderAndShipperAndTheTransferSplit) {
    w->edit_remetente->SetText("REMETENTE DIGITADO");
    w->edit_embarcador->SetText("EMBARCADOR DIGITADO");
    const print::PrintDocument& k = Imprime(kKelvara);
    EXPECT_EQ(Celula(k, 1, 27, 89), "FRIGORIFICO SUL LTDA");
    EXPECT_EQ(Celula(k, 1, 29, 89), "FRIGORIFICO SUL LTDA");
    const print::PrintDocument& o = Imprime(kOrdane);
    EXPECT_EQ(Celula(o, 1, 26, 93), "REMETENTE DIGITADO");
    EXPECT_EQ(Celula(o, 1, 28, 93), "EMBARCADOR DIGITADO");

    w->CheckBox2->SetChecked(true);
    w->edtPontoEmbarque->SetText("PONTO T");
    w->edtMarca->SetText("");
    w->edtEstabelecimentoOrigem->SetText("ORIGEM T");
    w->edtRemetente->SetText("REMETENTE T");
    w->edtEmbarcador->SetText("EMBARCADOR T");
    const print::PrintDocument& t1 = Imprime(kTavessa);
    EXPECT_EQ(Celula(t1, 1, 26, 25), "PONTO T");
    EXPECT_EQ(Celula(t1, 1, 26, 87), "REMETENTE T");
    EXPECT_EQ(Celula(t1, 1, 27, 23), "");
    EXPECT_EQ(Celula(t1, 1, 28, 32), "ORIGEM T");
    EXPECT_EQ(Celula(t1, 1, 28, 88), "EMBARCADOR T");
    // Without the split and without the company's origin: brand, " - S.I.F " and SIF.
    w->CheckBox2->SetChecked(false);
    t.Exec("UPDATE KORVA_FIS.EMPRESA SET ESTABELECIMENTO_ORIGEM = NULL");
    const print::PrintDocument& t2 = Imprime(kTavessa);
    EXPECT_EQ(Celula(t2, 1, 28, 32), "SUL - S.I.F 1234");
    EXPECT_EQ(Celula(t2, 1, 29, 25), "RODOVIARIO - ABC1D23");
}

// A report without rows (its invoices cancelled, their products still there): no stamp,
// no product line, each form's observation, "*" or temperature lines from its first
// product row and one lower block with zero totals.
TEST_F(Kelvara, EveryFormPrintsAReportWithoutRows) {
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'C'");
    struct Caso {
        const char* ponto;
        int linha, coluna;
        std::string primeira;  // the first product row's text
        int linhaTotal, colunaTotal;
    } casos[] = {
        {kKelvara, 15, 4, Asteriscos(132), 25, 72},
        {kOrdane, 14, 5, Asteriscos(132), 24, 78},
        {kTavessa, 12, 7, Asteriscos(130), 24, 75},
        {"ex_impressao_certificado_sanitario_cormeta", 15, 7, Asteriscos(150), 38, 93},
        {"ex_impressao_certificado_sanitario_belmira", 15, 6, "Temp.: -12 GRAUS", 25, 68},
        {"ex_impressao_certificado_sanitario_belmira_para", 15, 4, "Temp.: -12 GRAUS", 30, 66},
        {"ex_impressao_certificado_sanitario_meroka", 12, 15, "", 23, 77},
        {"ex_impressao_certificado_sanitario_halvero", 12, 3, "", 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ponto);
        const print::PrintDocument& d = Imprime(c.ponto);
        ASSERT_EQ(d.pages.size(), 1u);
        EXPECT_EQ(Celula(d, 1, c.linha, c.coluna), c.primeira);
        if (c.linhaTotal) {
            EXPECT_EQ(Aparado(d, 1, c.linhaTotal, c.colunaTotal), "0,000");
        }
    }
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA WHERE TIPO_DOCUMENTO IS NOT NULL").Integer(), 0);
}

// The lots of every selected order under the company's SIF are stamped once for the
// certificate; without invoiced products the message, no stamp and no job.
TEST_F(Kelvara, StampsTheSelectionsLotsOrNothingWithoutProducts) {
    Pedidos({101, 102});
    Imprime(kOrdane);
    for (int lote : {111, 112, 114, 115}) EXPECT_EQ(Carimbo(lote), "C/4410") << lote;
    EXPECT_EQ(Carimbo(113), "/");  // the other plant's
    EXPECT_EQ(Carimbo(117), "/");  // another load list's order

    t.Exec("UPDATE KORVA_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL, NUMERO_DOCUMENTO = NULL");
    t.Exec("DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO");
    const std::size_t antes = impressao.Sink().Documents().size();
    for (const char* ponto : {kKelvara, kOrdane, kTavessa}) {
        SCOPED_TRACE(ponto);
        t.Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_CERTIFICADO_INSPECAO = '") + ponto + "'");
        robot.ExpectMessage(ui::mtError, "Não há produtos para imprimir!");
        EXPECT_THROW(korvamod::ImprimeCertificadoCarga(*w, false), core::EAbort);
    }
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA WHERE TIPO_DOCUMENTO IS NOT NULL").Integer(), 0);
    EXPECT_EQ(impressao.Sink().Documents().size(), antes);
}

// Printed as the transit guide's companion (item 0 of the document kind), the lots get "G".
TEST_F(Kelvara, TheGuidesLetterOnTheLots) {
    Seleciona({101});
    w->TervanRadioGroup1->SetItemIndex(0);
    w->NumeroDocumento = 4410;
    w->Q_Relatorio->SQL().Clear();
    for (const std::string& l : U_CertificadoInspecao_sql::Q_RelatorioFrig) w->Q_Relatorio->SQL().Add(l);
    w->Q_Relatorio->Open();
    w->RDprint1.Abrir();
    TF_CertificadoInspecao* janela = w.get();
    ImprimeCertificadoSanitarioKelvara(janela);
    w->RDprint1.Descarta();
    EXPECT_EQ(Carimbo(111), "G/4410");
    EXPECT_EQ(Carimbo(113), "/");
}

}  // namespace
