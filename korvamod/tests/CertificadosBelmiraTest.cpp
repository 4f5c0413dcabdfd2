// Belmira's two load certificates printed from the certificate window through the host's
// part, cell by cell (row, column, text): the first plant's form on RDprint1 (ten product
// rows from row 15), the second plant's on RDprint2 (fourteen), both at 17 cpi
// (fixture: CertificadosAsteriscosFixture.h; the order grid on order 102, whose
// observation is empty, unless a case moves it to 101's).
#include "korvamod/tests/CertificadosAsteriscosFixture.h"

namespace {

using namespace certificados_testes;

constexpr char kPrimeira[] = "ex_impressao_certificado_sanitario_belmira";
constexpr char kSegunda[] = "ex_impressao_certificado_sanitario_belmira_para";

using Belmira = AsteriscosFixture;

const std::string kLinha73(73, '*');

// Two products on the first plant's form: the "*" line, no observation, the temperature,
// every slot of the lower block.
TEST_F(Belmira, FirstPlantEverySlot) {
    const print::PrintDocument& d = Imprime(kPrimeira);
    ASSERT_EQ(d.pages.size(), 1u);
    struct Caso {
        int linha, coluna;
        std::string texto;
    } casos[] = {
        {15, 6, "PICANHA BOVINA"}, {15, 68, "         61,250"}, {15, 92, "      3,00"}, {15, 110, "CAIXA"},
        {16, 6, "SEBO BOVINO INDUSTRIAL"}, {17, 6, kLinha73}, {18, 6, "Temp.: -12 GRAUS"},
        {25, 22, "9001"}, {25, 52, "A1"}, {25, 68, "        211,750"}, {25, 92, "      4,00"},
        {27, 90, "1234 - FRIGORIFICO SUL LTDA"}, {28, 90, "MERCADO BOM PRECO LTDA"}, {28, 28, "SUL - S.I.F.: 1234"},
        {29, 35, "FRIGORIFICO SUL"}, {29, 90, "1234 - FRIGORIFICO SUL LTDA"},
        {30, 52, "ABC1D23"}, {30, 90, "Dourados - MS"}, {31, 35, "07:45:00"}, {31, 90, "LAC-77"},
        {33, 71, "03"}, {35, 54, "Campo Grande - MS"}, {35, 92, "13"}, {35, 102, "Março"}, {35, 132, "24"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Celula(d, 1, c.linha, c.coluna), c.texto) << c.linha << "," << c.coluna;
    EXPECT_EQ(Fonte(d, 1, 17, 6), print::normal);
    EXPECT_EQ(Fonte(d, 1, 35, 54), print::normal);
    EXPECT_EQ(Fonte(d, 1, 33, 71), 0);  // at the job's pitch
    for (const print::PrintOp& op : d.pages[0].ops) {
        if (op.kind == print::PrintOp::Kind::Text) {
            EXPECT_EQ(op.pitch, print::TFonteTamanhoPadrao::S17cpp) << op.row << "," << op.col;
        }
    }
}

// The first plant's pages: ten products and no observation put the temperature on row
// 25; an order observation then opens a page of its own; an eleventh product takes the
// "*" line under it. Only the last lower block prints totals.
TEST_F(Belmira, FirstPlantPages) {
    Cortes(8);
    const print::PrintDocument& dez = Imprime(kPrimeira);
    ASSERT_EQ(dez.pages.size(), 1u);
    EXPECT_EQ(Celula(dez, 1, 24, 6), "SEBO BOVINO INDUSTRIAL");
    EXPECT_EQ(Celula(dez, 1, 25, 6), "Temp.: -12 GRAUS");
    EXPECT_EQ(Celula(dez, 1, 25, 68), "        292,750");
    EXPECT_EQ(Celula(dez, 1, 25, 92), "     20,00");

    Foco(101);
    const print::PrintDocument& obs = Imprime(kPrimeira);
    ASSERT_EQ(obs.pages.size(), 2u);
    EXPECT_EQ(Celula(obs, 1, 24, 124), "CONTINUA...");
    EXPECT_EQ(Celula(obs, 1, 25, 68), "");
    EXPECT_EQ(Celula(obs, 1, 25, 92), "");
    EXPECT_EQ(Celula(obs, 1, 25, 22), "9001");
    EXPECT_EQ(Celula(obs, 2, 15, 6), kObsPedido);
    EXPECT_EQ(Celula(obs, 2, 16, 6), "Temp.: -12 GRAUS");
    EXPECT_EQ(Celula(obs, 2, 25, 68), "          0,000");
    EXPECT_EQ(Celula(obs, 2, 25, 92), "      0,00");

    SemCortes();
    Cortes(9);
    const print::PrintDocument& onze = Imprime(kPrimeira);
    ASSERT_EQ(onze.pages.size(), 2u);
    EXPECT_EQ(Celula(onze, 1, 24, 124), "CONTINUA...");
    EXPECT_EQ(Celula(onze, 2, 15, 6), "SEBO BOVINO INDUSTRIAL");
    EXPECT_EQ(Celula(onze, 2, 16, 6), kLinha73);
    EXPECT_EQ(Celula(onze, 2, 17, 6), kObsPedido);
    EXPECT_EQ(Celula(onze, 2, 18, 6), "Temp.: -12 GRAUS");
    EXPECT_EQ(Celula(onze, 2, 25, 68), "        150,500");
    EXPECT_EQ(Celula(onze, 2, 25, 92), "      1,00");
}

// The observation in lines of 126: the first plant prints it all, each piece trimmed; the
// second three lines at most.
TEST_F(Belmira, ObservationLinesOfEachPlant) {
    std::string abc;
    for (char letra : {'A', 'B', 'C', 'D'}) abc += std::string(126, letra);
    w->Memo1->SetText(abc.substr(0, 300));
    const print::PrintDocument& p = Imprime(kPrimeira);
    EXPECT_EQ(Celula(p, 1, 18, 6), std::string(126, 'A'));
    EXPECT_EQ(Celula(p, 1, 19, 6), std::string(126, 'B'));
    EXPECT_EQ(Celula(p, 1, 20, 6), std::string(48, 'C'));
    EXPECT_EQ(Celula(p, 1, 21, 6), "Temp.: -12 GRAUS");
    w->Memo1->SetText(abc.substr(0, 130));
    const print::PrintDocument& p2 = Imprime(kPrimeira);
    EXPECT_EQ(Celula(p2, 1, 18, 6), std::string(126, 'A'));
    EXPECT_EQ(Celula(p2, 1, 19, 6), std::string(4, 'B'));

    w->Memo1->SetText(abc.substr(0, 400) + "UM\r\nDOIS");
    const print::PrintDocument& s = Imprime(kSegunda);
    ASSERT_EQ(s.pages.size(), 1u);
    EXPECT_EQ(Celula(s, 1, 17, 4), kLinha73);
    EXPECT_EQ(Celula(s, 1, 18, 4), std::string(126, 'A'));
    EXPECT_EQ(Celula(s, 1, 19, 4), std::string(126, 'B'));
    EXPECT_EQ(Celula(s, 1, 20, 4), std::string(126, 'C'));
    EXPECT_EQ(Celula(s, 1, 21, 4), "Temp.: -12 GRAUS");
    w->Memo1->SetText("UM\r\nDOIS");
    const print::PrintDocument& s2 = Imprime(kSegunda);
    EXPECT_EQ(Celula(s2, 1, 18, 4), "UM  DOIS");
}

// The second plant: 14 products and no observation on one page (temperature on row 29,
// the lower block on rows 30 to 40 with the products' totals); with an observation the
// page closes with its totals and "CONTINUA...", the next carries the observation.
TEST_F(Belmira, SecondPlantPagesAndSlots) {
    Cortes(12);
    const print::PrintDocument& d = Imprime(kSegunda);
    ASSERT_EQ(d.pages.size(), 1u);
    struct Caso {
        int linha, coluna;
        std::string texto;
    } casos[] = {
        {15, 4, "AA CORTE 01"}, {15, 66, "         10,125"}, {15, 85, "      2,00"}, {15, 108, "CAIXA"},
        {28, 4, "SEBO BOVINO INDUSTRIAL"}, {29, 4, "Temp.: -12 GRAUS"},
        {30, 23, "9001"}, {30, 53, "A1"}, {30, 66, "        333,250"}, {30, 85, "     28,00"},
        {32, 88, "1234 - FRIGORIFICO SUL LTDA"}, {33, 88, "MERCADO BOM PRECO LTDA"}, {34, 36, "FRIGORIFICO SUL"},
        {34, 88, "1234 - FRIGORIFICO SUL LTDA"}, {35, 50, "ABC1D23"}, {35, 88, "Dourados - MS"},
        {36, 35, "07:45:00"}, {36, 88, "LAC-77"}, {40, 75, "13"}, {40, 98, "Março"}, {40, 125, "2024"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Celula(d, 1, c.linha, c.coluna), c.texto) << c.linha << "," << c.coluna;
    // No brand, copies or loading point on this form.
    EXPECT_EQ(Celula(d, 1, 33, 71), "");
    EXPECT_EQ(Linhas(d, 1, 54, 30, 40), std::vector<int>{});
    EXPECT_EQ(w->RDprint2.Documento().pages.size(), 1u);

    Foco(101);
    const print::PrintDocument& e = Imprime(kSegunda);
    ASSERT_EQ(e.pages.size(), 2u);
    EXPECT_EQ(Celula(e, 1, 28, 122), "CONTINUA...");
    EXPECT_EQ(Celula(e, 1, 30, 66), "        333,250");
    EXPECT_EQ(Celula(e, 2, 15, 4), kObsPedido);
    EXPECT_EQ(Celula(e, 2, 16, 4), "Temp.: -12 GRAUS");
    EXPECT_EQ(Celula(e, 2, 30, 66), "          0,000");
}

// The second plant's lower block printed at the break before the third observation line
// names the company as shipper instead of the typed one.
TEST_F(Belmira, SecondPlantsShipperBeforeTheThirdLine) {
    Cortes(9);  // 11 products: rows 15 to 25, the "*" line on 26, two lines on 27 and 28
    w->edit_embarcador->SetText("EMBARCADOR DIGITADO");
    w->Memo1->SetText(std::string(300, 'S'));
    const print::PrintDocument& d = Imprime(kSegunda);
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(Celula(d, 1, 28, 4), std::string(126, 'S'));
    EXPECT_EQ(Celula(d, 1, 34, 88), "1234 - FRIGORIFICO SUL LTDA");
    EXPECT_EQ(Celula(d, 2, 15, 4), std::string(48, 'S'));
    EXPECT_EQ(Celula(d, 2, 34, 88), "1234 - EMBARCADOR DIGITADO");
}

// The transfer split replaces sender, origin, shipper and the first plant's brand, even
// when empty; its loading point only in a block closed among the products.
TEST_F(Belmira, TransferSplitAndTheLoadingPoint) {
    Cortes(9);
    w->CheckBox2->SetChecked(true);
    w->edtRemetente->SetText("REMETENTE T");
    w->edtMarca->SetText("");
    w->edtEstabelecimentoOrigem->SetText("ORIGEM T");
    w->edtEmbarcador->SetText("EMBARCADOR T");
    w->edtPontoEmbarque->SetText("PONTO DE EMBARQUE DIGITADO");
    const print::PrintDocument& d = Imprime(kPrimeira);
    ASSERT_EQ(d.pages.size(), 2u);
    for (int p : {1, 2}) {
        EXPECT_EQ(Celula(d, p, 27, 90), "REMETENTE T") << p;
        EXPECT_EQ(Celula(d, p, 28, 28), "") << p;
        EXPECT_EQ(Celula(d, p, 29, 35), "ORIGEM T") << p;
        EXPECT_EQ(Celula(d, p, 29, 90), "EMBARCADOR T") << p;
    }
    EXPECT_EQ(Celula(d, 1, 35, 54), "PONTO DE EMBARQUE DIG");
    EXPECT_EQ(Celula(d, 2, 35, 54), "Campo Grande - MS");
}

// Several parties, copies and the issue date of each plant.
TEST_F(Belmira, SeveralPartiesCopiesAndTheDate) {
    DoisClientes();
    w->edVias->SetValue(0);
    w->edit_consignatario->SetText("  ");
    w->edit_data_emissao->SetDate(core::EncodeDate(2025, 5, 2));
    const print::PrintDocument& p = Imprime(kPrimeira);
    EXPECT_EQ(Celula(p, 1, 28, 90), "DIVERSOS");
    EXPECT_EQ(Celula(p, 1, 30, 90), "DIVERSOS");
    EXPECT_EQ(Celula(p, 1, 33, 71), "");
    EXPECT_EQ(Celula(p, 1, 35, 92), "02");
    EXPECT_EQ(Celula(p, 1, 35, 102), "Maio");
    EXPECT_EQ(Celula(p, 1, 35, 132), "25");
    const print::PrintDocument& s = Imprime(kSegunda);
    EXPECT_EQ(Celula(s, 1, 33, 88), "DIVERSOS");
    EXPECT_EQ(Celula(s, 1, 35, 88), "DIVERSOS");
    EXPECT_EQ(Celula(s, 1, 40, 125), "2025");

    // One customer and a typed consignee (trimmed): printed as typed.
    Pedidos({101});
    w->edit_consignatario->SetText(" CONSIGNATARIO DIGITADO ");
    const print::PrintDocument& c = Imprime(kPrimeira);
    EXPECT_EQ(Celula(c, 1, 28, 90), "CONSIGNATARIO DIGITADO");
}

}  // namespace
