// The guides of a band of item lines and a closing block (zentara, zentara ulvessa,
// meroka, parvela, cormeta, ordane, tavessa, kelvara) printed through the host's part,
// cell by cell on the delivered job (the fixture: GuiasFixture.h). Order 101 alone
// prints picanha (3 units, 61,25 kg) and tallow (1, 150,5 kg) in the default report,
// picanha of each plant and tallow in the report by plant; Cortes(n) puts n cuts of 2
// units and 10,125 kg before them.
#include "korvamod/tests/GuiasFixture.h"
#include "loadlayouts/U_CertificadoInspecao.sql.h"
#include "loadlayouts/guias/Guias.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"

namespace {

using namespace guias_testes;
using Compactas = GuiasFixture;

constexpr char kZentara[] = "ex_ImpressaoGuiaTransitoZentara";
constexpr char kUlvessa[] = "ex_impressao_guia_transito_zentara_ulvessa";
constexpr char kMeroka[] = "ex_impressao_guia_transito_meroka";
constexpr char kParvela[] = "ex_impressao_guia_transito_parvela";
constexpr char kCormeta[] = "ex_impressao_guia_transito_cormeta";
constexpr char kOrdane[] = "ex_impressao_guia_transito_ordane";
constexpr char kTavessa[] = "ex_impressao_guia_transito_tavessa";
constexpr char kKelvara[] = "ex_ImpressaoGuiaTransitoKelvara";

// Whether any text op of the page at that row and column is the text given (a later one
// may print over it).
bool Impresso(const print::PrintDocument& d, int pagina, int linha, int coluna, const std::string& texto) {
    for (const print::PrintOp& op : d.pages[static_cast<std::size_t>(pagina - 1)].ops)
        if (op.kind == print::PrintOp::Kind::Text && op.row == linha && op.col == coluna && op.text == texto)
            return true;
    return false;
}

// The lots of order 101 made under the company's SIF get the printed guide, the others
// nothing: the other plant's box (113), the other company's (118), order 102's (115).
TEST_F(Compactas, EveryGuideStampsTheSelectionsOwnLotsWithTheGuidesLetterAndNumber) {
    for (const char* ponto : {kZentara, kUlvessa, kMeroka, kParvela, kCormeta, kOrdane, kTavessa, kKelvara}) {
        SCOPED_TRACE(ponto);
        t.Exec("UPDATE KORVA_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL, NUMERO_DOCUMENTO = NULL");
        Guia(ponto);
        EXPECT_EQ(Carimbos(), "111=G/4410 112=G/4410 114=G/4410");
    }
}

// The letter is the radio group's: the guide for item 0, a certificate for any other (the
// layouts called as the host calls them, on a report of the selection).
TEST_F(Compactas, TheStampsLetterFollowsTheDocumentKind) {
    using Procedimento = void (*)(TF_CertificadoInspecao*&);
    const Procedimento guias[] = {ImprimeGuiaTransitoZentara, ImprimeGuiaTransitoZentaraUlvessa,
                                  ImprimeGuiaTransitoMeroka,  ImprimeGuiaTransitoParvela,
                                  ImprimeGuiaTransitoCormeta, ImprimeGuiaTransitoOrdane,
                                  ImprimeGuiaTransitoTavessa, ImprimeGuiaTransitoKelvara};
    Seleciona({101});
    for (const Procedimento guia : guias)
        for (const auto& [item, letra] : {std::pair{0, "G"}, {1, "C"}, {2, "C"}}) {
            SCOPED_TRACE(item);
            auto j = Janela(U_CertificadoInspecao_sql::Q_RelatorioZentara);
            j->TervanRadioGroup1->SetItemIndex(item);
            j->NumeroDocumento = 500 + item;
            j->RDprint1.Abrir();
            TF_CertificadoInspecao* p = j.get();
            guia(p);
            j->RDprint1.Descarta();
            EXPECT_EQ(Carimbo(111), std::string(letra) + "/" + std::to_string(500 + item));
            EXPECT_EQ(Carimbo(113), "/");
        }
}

// Without invoiced items the report is empty: nothing is stamped, no item line and no
// asterisk row, the memo and one closing block; cormeta, ordane, tavessa and kelvara fill
// the band with asterisks.
TEST_F(Compactas, AnEmptyReportStampsNothingAndPrintsOneClosingBlock) {
    t.Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO_LOTE");
    t.Exec("DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE");
    t.Exec("DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 501");
    w->Memo1->SetText("MEMO UM");
    const print::PrintDocument& z = Guia(kZentara);
    ASSERT_EQ(z.pages.size(), 1u);
    EXPECT_EQ(Celula(z, 1, 11, 6), "OBS : ");
    EXPECT_EQ(Celula(z, 1, 11, 12), "MEMO UM");
    EXPECT_EQ(Celula(z, 1, 12, 8), "");
    EXPECT_EQ(Aparado(z, 1, 23, 71), "0,000");
    EXPECT_EQ(Carimbos(), "");
    struct Caso {
        const char* ponto;
        int de, ate, coluna, largura;
    } casos[] = {{kCormeta, 15, 36, 7, 150}, {kTavessa, 12, 23, 13, 125}, {kOrdane, 16, 27, 8, 128}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ponto);
        const print::PrintDocument& d = Guia(c.ponto);
        ASSERT_EQ(d.pages.size(), 1u);
        // The memo is the observation's: the first piece, then asterisks.
        EXPECT_EQ(Celula(d, 1, c.de, c.coluna).substr(0, 12), "OBS: MEMO UM");
        for (int l = c.de + 1; l <= c.ate; ++l) EXPECT_EQ(Celula(d, 1, l, c.coluna), std::string(c.largura, '*')) << l;
        EXPECT_EQ(Celula(d, 1, c.ate + 1, c.coluna), "");
    }
    EXPECT_EQ(Carimbos(), "");
}

// Kelvara's products are there but none of them shipped a weighed lot: the body is ten rows
// of asterisks, the block zero totals, nothing stamped.
TEST_F(Compactas, KelvaraEmptyReportFillsItsBodyWithAsterisks) {
    t.Exec("DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE");
    const print::PrintDocument& d = Guia(kKelvara);
    ASSERT_EQ(d.pages.size(), 1u);
    for (int l = 15; l <= 24; ++l) EXPECT_EQ(Celula(d, 1, l, 5), std::string(132, '*')) << l;
    EXPECT_EQ(Aparado(d, 1, 26, 77), "0,000");
    EXPECT_EQ(Celula(d, 1, 26, 125), "");
    EXPECT_EQ(Carimbos(), "");
}

// Twelve items fill zentara's page: with an empty memo the closing block follows at once;
// with one memo line the page is closed first and the memo opens the next one.
TEST_F(Compactas, ZentaraTwelveItemsFillThePage) {
    CortesEmCaixas(9);
    const print::PrintDocument& d = Guia(kZentara);
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(Celula(d, 1, 11, 10), "AA CORTE 01");
    EXPECT_EQ(Celula(d, 1, 11, 68), "         10,125");
    EXPECT_EQ(Celula(d, 1, 11, 92), "     2,00");
    EXPECT_EQ(Celula(d, 1, 11, 108), "CAIXA");
    EXPECT_EQ(Celula(d, 1, 22, 10), "SEBO BOVINO INDUSTRIAL");
    EXPECT_EQ(Celula(d, 1, 23, 8), "");  // no asterisk row
    EXPECT_EQ(Celula(d, 1, 23, 25), "9001");

    w->Memo1->SetText("LINHA DO MEMO");
    const print::PrintDocument& m = Guia(kZentara);
    ASSERT_EQ(m.pages.size(), 2u);
    EXPECT_EQ(Celula(m, 1, 23, 25), "9001");
    EXPECT_EQ(Celula(m, 2, 11, 6), "OBS : ");
    EXPECT_EQ(Celula(m, 2, 11, 12), "LINHA DO MEMO");
    EXPECT_EQ(Celula(m, 2, 23, 25), "9001");
}

// Thirteen items: the asterisk row under the thirteenth, the memo's lines below it, "OBS
// : " under the first only.
TEST_F(Compactas, ZentaraMemoLinesUnderTheAsteriskRow) {
    w->Memo1->SetText("PRIMEIRA\nSEGUNDA");
    const print::PrintDocument& d = Guia(kZentara);
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(Celula(d, 1, 13, 10), "SEBO BOVINO INDUSTRIAL");
    EXPECT_EQ(Celula(d, 1, 14, 8), std::string(73, '*'));
    EXPECT_EQ(Fonte(d, 1, 14, 8), print::normal);
    EXPECT_EQ(Celula(d, 1, 15, 6), "OBS : ");
    EXPECT_EQ(Celula(d, 1, 15, 12), "PRIMEIRA");
    EXPECT_EQ(Celula(d, 1, 16, 6), "");
    EXPECT_EQ(Celula(d, 1, 16, 12), "SEGUNDA");
    // The label stays on the page beside its line.
    EXPECT_EQ(print::PageRows(d.pages[0])[14].substr(5), "OBS : PRIMEIRA");
}

// The company that prints its own data and adds no freight closes zentara's and meroka's
// pages with meroka's footer ("MEROKA" as the brand); any other with the guide's totals.
TEST_F(Compactas, ZentaraAndMerokaCloseWithMerokasFooterOnlyForDataWithoutFreight) {
    struct Caso {
        int dados, frete;
        bool meroka;
    } casos[] = {{0, 0, false}, {1, 1, false}, {1, 0, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dados * 10 + c.frete);
        t.Exec("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = " + std::to_string(c.dados) +
               ", SOMA_FRETE_NOTA = " + std::to_string(c.frete));
        for (const char* ponto : {kZentara, kMeroka}) {
            const print::PrintDocument& d = Guia(ponto);
            EXPECT_EQ(Impresso(d, 1, 26, 31, "MEROKA"), c.meroka) << ponto;
            EXPECT_EQ(Celula(d, 1, c.meroka ? 22 : 23, 25), "9001") << ponto;
        }
    }
}

// Under "METODO_C" the window's footers print each page's own totals, as the guide hands
// them over after every row; under another method the host's.
TEST_F(Compactas, ZentaraFootersPrintThePagesTotalsUnderMetodoC) {
    CortesEmCaixas(11);  // 14 items: the cuts and the first picanha on page 1
    MetodoC(true);
    const print::PrintDocument& d = Guia(kZentara);
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(Aparado(d, 1, 23, 71), "152,125");
    EXPECT_EQ(Aparado(d, 1, 23, 92), "24,00");
    EXPECT_EQ(Aparado(d, 2, 23, 71), "171,000");
    EXPECT_EQ(Aparado(d, 2, 23, 92), "2,00");
    EXPECT_EQ(Celula(d, 2, 30, 15), kObsPedido);
    MetodoC(false);
    const print::PrintDocument& o = Guia(kZentara);
    EXPECT_EQ(Aparado(o, 1, 23, 71), "0,000");
    EXPECT_EQ(Celula(o, 2, 30, 15), "");
}

// Ulvessa's own block: the page's totals, "YY" under "METODO_C" and "YYYY" otherwise, each
// at its place, the inspection numbers listed 5 columns apart.
TEST_F(Compactas, UlvessaClosingBlockByBillingMethod) {
    w->edSerie->SetText("A1");
    w->edit_data_emissao->SetDate(core::EncodeDate(2024, 11, 5));
    w->Memo1->SetText("");
    struct Caso {
        bool metodoC;
        int anoL, anoC;
        const char* ano;
        int diaL, diaC, sifC;
        const char* sif1;
    } casos[] = {{true, 34, 115, "24", 34, 70, 47, ",1234"}, {false, 36, 120, "2024", 35, 81, 33, " 1234"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.metodoC);
        MetodoC(c.metodoC);
        const print::PrintDocument& d = Guia(kUlvessa);
        EXPECT_EQ(Celula(d, 1, 11, 2), "PICANHA BOVINA");
        EXPECT_EQ(Celula(d, 1, 14, 2), std::string(76, '*'));
        EXPECT_EQ(Celula(d, 1, 24, 20), "9001");
        EXPECT_EQ(Celula(d, 1, 24, 50), "A1");
        EXPECT_EQ(Aparado(d, 1, 24, 68), "211,750");
        EXPECT_EQ(Aparado(d, 1, 24, 91), "4,00");
        EXPECT_EQ(Celula(d, 1, 27, 85), "MERCADO BOM PRECO LTDA");
        EXPECT_EQ(Celula(d, 1, 28, c.sifC), c.sif1);
        EXPECT_EQ(Celula(d, 1, 28, c.sifC + 5), std::string(c.sif1).substr(0, 1) + "5678");
        EXPECT_EQ(Celula(d, 1, 28, 28), c.metodoC ? "" : "S.I.F.");
        EXPECT_EQ(Celula(d, 1, 28, 22), c.metodoC ? "FRIGORIFICO SUL" : "");
        EXPECT_EQ(Celula(d, 1, 32, 10), c.metodoC ? kObsPedido : "");
        EXPECT_EQ(Celula(d, 1, c.diaL, c.diaC), "05");
        EXPECT_EQ(Celula(d, 1, c.diaL, c.diaC + (c.metodoC ? 20 : 10)), "Novembro");
        EXPECT_EQ(Celula(d, 1, c.anoL, c.anoC), c.ano);
        EXPECT_EQ(Fonte(d, 1, c.anoL, c.anoC), print::normal);
    }
}

// Parvela prints every item on its one page; the order's observation follows the memo.
TEST_F(Compactas, ParvelaThirtyItemsOnOnePage) {
    Cortes(28);
    w->Memo1->SetText("MEMO\nDA GUIA");
    const print::PrintDocument& d = Guia(kParvela);
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(Celula(d, 1, 15, 7), "AA CORTE 01");
    EXPECT_EQ(Celula(d, 1, 15, 80), "         10,125");
    EXPECT_EQ(Celula(d, 1, 15, 101), "     1,00");  // one lot
    EXPECT_EQ(Celula(d, 1, 15, 117), "CAIXA");
    EXPECT_EQ(Celula(d, 1, 44, 7), "SEBO BOVINO INDUSTRIAL");
    EXPECT_EQ(Celula(d, 1, 45, 6), std::string(73, '*'));
    EXPECT_EQ(Celula(d, 1, 46, 6), "OBS : ");
    EXPECT_EQ(Celula(d, 1, 46, 12), "MEMO");
    EXPECT_EQ(Celula(d, 1, 47, 6), "");
    EXPECT_EQ(Celula(d, 1, 47, 12), "DA GUIA " + kObsPedido);
    EXPECT_EQ(Celula(d, 1, 27, 26), "9001");
    // The memo is left one line.
    EXPECT_EQ(w->Memo1->Text(), "MEMO DA GUIA");
}

// Cormeta's item with its validity line takes two rows; one that starts on the band's last
// line still closes the page, the next item opening the second.
TEST_F(Compactas, CormetaValidityLinesOverAPageBreak) {
    CortesEmCaixas(20);
    const print::PrintDocument& d = Guia(kCormeta);
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(Celula(d, 1, 34, 7), "AA CORTE 20");
    EXPECT_EQ(Celula(d, 1, 35, 7), "PICANHA BOVINA");
    EXPECT_EQ(Celula(d, 1, 35, 93), "         40,750");
    EXPECT_EQ(Celula(d, 1, 36, 7).substr(0, 10), "PRODUCAO: ");
    EXPECT_EQ(core::Length(Celula(d, 1, 36, 7)), 150);
    EXPECT_EQ(Celula(d, 1, 37, 135), "CONTINUA...");
    EXPECT_EQ(Aparado(d, 1, 38, 93), "243,250");
    EXPECT_EQ(Celula(d, 2, 15, 7), "PICANHA BOVINA");
    EXPECT_EQ(Celula(d, 2, 15, 93), "         20,500");
    EXPECT_EQ(Celula(d, 2, 17, 7), "SEBO BOVINO INDUSTRIAL");
    EXPECT_EQ(Aparado(d, 2, 38, 93), "171,000");
    EXPECT_EQ(Celula(d, 2, 51, 152), "2024");

    // Without the validity lines asked for, 21 items fill the band.
    w->CheckBox1->SetChecked(false);
    const print::PrintDocument& s = Guia(kCormeta);
    ASSERT_EQ(s.pages.size(), 2u);
    EXPECT_EQ(Celula(s, 1, 35, 7), "PICANHA BOVINA");
    EXPECT_EQ(Celula(s, 1, 36, 135), "CONTINUA...");
    EXPECT_EQ(Celula(s, 2, 15, 7), "PICANHA BOVINA");
}

// The observation in pieces of the form's width, asterisks after the last, and asterisk
// rows down to the band's end: 305 characters with "OBS: " are 128, 128 and 49 + 79.
TEST_F(Compactas, OrdaneObservationInPiecesOfItsWidth) {
    Inedivel();
    std::string texto;
    for (int i = 0; i < 30; ++i) texto += std::string(10, static_cast<char>('A' + i % 26));
    w->Memo1->SetText(texto);
    const print::PrintDocument& d = Guia(kOrdane);
    ASSERT_EQ(d.pages.size(), 1u);
    const std::string obs = "OBS: " + texto;
    EXPECT_EQ(Celula(d, 1, 17, 8), obs.substr(0, 128));
    EXPECT_EQ(Celula(d, 1, 18, 8), obs.substr(128, 128));
    EXPECT_EQ(Celula(d, 1, 19, 8), obs.substr(256) + std::string(79, '*'));
    for (int l = 20; l <= 23; ++l) EXPECT_EQ(Celula(d, 1, l, 8), std::string(128, '*')) << l;
    EXPECT_EQ(Celula(d, 1, 24, 8), "");
    EXPECT_EQ(Celula(d, 1, 25, 25), "9001");
    EXPECT_EQ(Celula(d, 1, 30, 30), "RODOVIARIO");
    EXPECT_EQ(Celula(d, 1, 30, 55), "FRIGORIFICO SUL LTDA");
    EXPECT_EQ(Celula(d, 1, 35, 50), "           Campo Grande,");
    EXPECT_EQ(Celula(d, 1, 35, 134), "24");

    // The general observation, the memo and the order's, without a blank between.
    w->edObsGeral->SetText(" ABC ");
    w->Memo1->SetText("DEF");
    EXPECT_EQ(Celula(Guia(kOrdane), 1, 17, 8), "OBS: ABCDEF" + std::string(117, '*'));
}

// Ordane's pages (9 and 12 lines), tavessa's (12): "CONTINUA..." under a closing block that
// moved the counter two rows (ordane) or none (tavessa); each block its page's totals.
TEST_F(Compactas, OrdaneAndTavessaPageBreaks) {
    struct Caso {
        const char* ponto;
        bool inedivel;
        int cortes, primeira, continua, totais, pesoCol;
    } casos[] = {{kOrdane, true, 8, 15, 26, 25, 70},
                 {kOrdane, false, 11, 16, 30, 29, 70},
                 {kTavessa, false, 11, 12, 24, 24, 75}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ponto) + (c.inedivel ? " inedible" : ""));
        SemCortes();
        Cortes(c.cortes);
        t.Exec(std::string("UPDATE KORVA_MAT.PRODUTO SET COMESTIVEL = ") + (c.inedivel ? "0" : "1"));
        const print::PrintDocument& d = Guia(c.ponto);
        ASSERT_EQ(d.pages.size(), 2u);
        EXPECT_EQ(Celula(d, 1, c.continua, 125), "CONTINUA...");
        // The page holds the cuts and picanha (10,125 kg each, 61,25 of picanha); tallow opens the next.
        EXPECT_EQ(Aparado(d, 1, c.totais, c.pesoCol), core::FormatFloat(",0.000", c.cortes * 10.125 + 61.25));
        EXPECT_EQ(Celula(d, 2, c.primeira, std::string(c.ponto) == kTavessa ? 13 : 8), "SEBO BOVINO INDUSTRIAL");
        EXPECT_EQ(Aparado(d, 2, c.totais, c.pesoCol), "150,500");
        EXPECT_EQ(Celula(d, 2, c.continua, 125), "");
    }
}

// A typed consignee of 40 characters prints whole on ordane and cut to 34 on tavessa; one
// of blanks prints its blanks while the document's consignee falls back to the report's.
TEST_F(Compactas, TypedConsigneeOnOrdaneAndTavessa) {
    const std::string quarenta = "CONSIGNATARIO DIGITADO COM QUARENTA LETR";
    ASSERT_EQ(quarenta.size(), 40u);
    w->edit_consignatario->SetText(quarenta);
    EXPECT_EQ(Celula(Guia(kOrdane), 1, 33, 103), quarenta);
    EXPECT_EQ(Celula(Guia(kTavessa), 1, 26, 104), quarenta.substr(0, 34));
    w->edit_consignatario->SetText("   ");
    EXPECT_EQ(Celula(Guia(kTavessa), 1, 26, 104), "   ");
    EXPECT_EQ(w->Consignatario_Documento, "MERCADO BOM PRECO LTDA");

    // Two customers in two towns, order 102's shank (weighed now, "AB MOCOTO") right after
    // order 101's first cut: DIVERSOS for both, unless typed.
    w->edit_consignatario->SetText("");
    Pedidos({101, 102});
    t.Exec("UPDATE KORVA_MAT.PRODUTO SET DESCRICAO_FATURAMENTO = 'AB MOCOTO' WHERE SEQUENCIAL_PRODUTO = 3");
    t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE",
             {{"ID_ITEM_SAIDA_PRODUTO_LOTE", 10}, {"ID_ITEM_SAIDA_PRODUTO", 5022}, {"PESO", 80}});
    Cortes(1);
    const print::PrintDocument& o = Guia(kOrdane);
    EXPECT_EQ(Celula(o, 1, 33, 103), "DIVERSOS");
    EXPECT_EQ(Celula(o, 1, 37, 97), "DIVERSOS");
    const print::PrintDocument& k = Guia(kKelvara);
    EXPECT_EQ(Celula(k, 1, 29, 90), "DIVERSOS");
    EXPECT_EQ(Celula(k, 1, 31, 90), "DIVERSOS");
    w->edit_destino->SetText("Ponta Pora - MS");
    EXPECT_EQ(Celula(Guia(kKelvara), 1, 31, 90), "Ponta Pora - MS");
}

// Kelvara: ten lines a page, the observation in slices of 132, its block from row 26 with
// three-decimal quantities, today's date.
TEST_F(Compactas, KelvaraPagesAndObservationSlices) {
    Cortes(23);  // 25 items: three pages
    const print::PrintDocument& d = Guia(kKelvara);
    ASSERT_EQ(d.pages.size(), 3u);
    EXPECT_EQ(Celula(d, 1, 15, 5), "AA CORTE 01");
    EXPECT_EQ(Celula(d, 1, 15, 77), "         10,125");
    EXPECT_EQ(Celula(d, 1, 15, 97), "     1,00");  // one lot
    EXPECT_EQ(Celula(d, 1, 15, 114), "CAIXA");
    EXPECT_EQ(Celula(d, 1, 26, 125), "CONTINUA...");
    EXPECT_EQ(Aparado(d, 2, 26, 77), "101,250");  // items 11 to 20
    EXPECT_EQ(Aparado(d, 2, 26, 97), "10,000");
    EXPECT_EQ(Celula(d, 3, 15, 5), "AA CORTE 21");
    EXPECT_EQ(Celula(d, 3, 19, 5), "SEBO BOVINO INDUSTRIAL");
    for (int l = 20; l <= 24; ++l) EXPECT_EQ(Celula(d, 3, l, 5), std::string(132, '*')) << l;
    EXPECT_EQ(Celula(d, 3, 26, 125), "");
    EXPECT_EQ(Celula(d, 3, 31, 34), "RODOVIARIO - ABC1D23");
    EXPECT_EQ(Celula(d, 3, 34, 70), "00");
    EXPECT_EQ(Celula(d, 3, 36, 95), "13");
    EXPECT_EQ(Celula(d, 3, 36, 108), "Março");
    EXPECT_EQ(Celula(d, 3, 36, 131), "24");

    // 133 characters with "OBS: ": 132, then 1 and 131 asterisks; ten items leave the
    // observation to a second page whose block shows zero totals.
    SemCortes();
    Cortes(8);
    w->Memo1->SetText(std::string(128, 'K'));
    const print::PrintDocument& o = Guia(kKelvara);
    ASSERT_EQ(o.pages.size(), 2u);
    EXPECT_EQ(Celula(o, 1, 24, 5), "SEBO BOVINO INDUSTRIAL");
    EXPECT_EQ(Celula(o, 1, 26, 125), "CONTINUA...");
    EXPECT_EQ(Celula(o, 2, 15, 5), "OBS: " + std::string(127, 'K'));
    EXPECT_EQ(Celula(o, 2, 16, 5), "K" + std::string(131, '*'));
    EXPECT_EQ(Aparado(o, 2, 26, 77), "0,000");
    EXPECT_EQ(Aparado(o, 2, 26, 97), "0,000");
}

// Kelvara checks first that the selection has invoiced products: without them the message,
// the silent abort, nothing stamped and nothing printed.
TEST_F(Compactas, KelvaraWithoutProductsStopsBeforeStamping) {
    t.Exec("DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA IN (501, 504)");
    t.Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_GUIA_TRANSITO = '") + kKelvara + "'");
    robot.ExpectMessage(ui::mtError, "Não há produtos para imprimir!");
    EXPECT_THROW(korvamod::ImprimeCertificadoCarga(*w, false), core::EAbort);
    EXPECT_EQ(Carimbos(), "");
    EXPECT_TRUE(impressao.Sink().Documents().empty());
}

}  // namespace
