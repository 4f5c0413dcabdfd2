// Cormeta's load certificate printed from the certificate window through the host's part,
// cell by cell (row, column, text). It reads the plants' report, which counts an order's
// boxes, and prints the production and validity dates under a product only with
// CheckBox1 ticked (unticked here unless a case ticks it): the cuts here are boxed (2 units, 10,125 kg each, SIF 1234), with a production
// lot of 01/03/2024 (validity 01/04/2024) unless a case says otherwise. Order 101's
// picanha prints as two rows, one per plant (2 units, 40,75 kg under 1234; 1, 20,5 kg
// under 5678), then its tallow (1, 150,5 kg); printed on 13/03/2024.
#include "korvamod/tests/CertificadosAsteriscosFixture.h"

namespace {

using namespace certificados_testes;

const std::string kValidadeCorte = "PRODUCAO: 01/03/2024 A 01/03/2024 VALIDADE: 01/04/2024 A 01/04/2024";
const std::string kValidadeSebo = "PRODUCAO: 12/03/2024 A 12/03/2024 VALIDADE: 12/04/2024 A 12/04/2024";

class Cormeta : public AsteriscosFixture {
protected:
    void SetUp() override {
        AsteriscosFixture::SetUp();
        w->CheckBox1->SetChecked(false);
    }
    const print::PrintDocument& ImprimeCormeta() { return Imprime("ex_impressao_certificado_sanitario_cormeta"); }
};

// 22 products fill the page: rows 15 to 36, no "*" line, the lower block on rows 38 to 51
// with every slot.
TEST_F(Cormeta, TwentyTwoProductsAndEverySlotOfTheLowerBlock) {
    CortesComCaixas(19);
    const print::PrintDocument& d = ImprimeCormeta();
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(Linhas(d, 1, 7, 14, 37), Intervalo(15, 36));
    struct Caso {
        int linha, coluna;
        std::string texto;
    } casos[] = {
        {15, 7, "AA CORTE 01"}, {15, 93, "         10,125"}, {15, 113, "        2,00"}, {15, 130, "CAIXA"},
        {36, 7, "SEBO BOVINO INDUSTRIAL"}, {36, 93, "        150,500"},
        {38, 20, "9001"}, {38, 78, "A1"}, {38, 93, "        404,125"}, {38, 130, "-12 GRAUS"},
        {41, 29, "Campo Grande - MS"}, {41, 96, "FRIGORIFICO SUL LTDA"},
        {42, 28, "SUL"}, {42, 98, "MERCADO BOM PRECO LTDA"},
        {43, 35, "FRIGORIFICO SUL"}, {43, 95, "FRIGORIFICO SUL LTDA"},
        {44, 28, "TRUCK BAU - ABC1D23 PLACA: ABC1D23"}, {44, 93, "Dourados - MS"},
        {45, 43, "07:45:00"}, {46, 25, "LAC-77"}, {47, 94, "03"},
        {51, 67, "            Campo Grande"}, {51, 115, "13"}, {51, 124, "Março"}, {51, 152, "2024"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Celula(d, 1, c.linha, c.coluna), c.texto) << c.linha << "," << c.coluna;
    EXPECT_EQ(Fonte(d, 1, 51, 67), print::normal);
    EXPECT_EQ(Fonte(d, 1, 43, 35), print::comp17);
    // No page quantity in the block.
    EXPECT_EQ(Celula(d, 1, 38, 113), "");
}

// 23 products: the 23rd on page 2 row 15, "*" lines to row 36, each page its own weight.
TEST_F(Cormeta, TheTwentyThirdProductOpensPageTwo) {
    CortesComCaixas(20);
    const print::PrintDocument& d = ImprimeCormeta();
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(Celula(d, 1, 36, 135), "CONTINUA...");
    EXPECT_EQ(Celula(d, 1, 38, 93), "        263,750");
    EXPECT_EQ(Celula(d, 2, 15, 7), "SEBO BOVINO INDUSTRIAL");
    for (int l = 16; l <= 36; ++l) EXPECT_EQ(Celula(d, 2, l, 7), Asteriscos(150)) << l;
    EXPECT_EQ(Celula(d, 2, 38, 93), "        150,500");
    EXPECT_EQ(Celula(d, 2, 36, 135), "");
}

// With CheckBox1 each product with dates takes a second row (its dates and "*" to 150):
// 11 products fill a page; a product on row 36 puts its dates on row 37. Unticked, no
// dates line.
TEST_F(Cormeta, ValidityLinesUnderTheProducts) {
    w->CheckBox1->SetChecked(true);
    CortesComCaixas(9);
    const print::PrintDocument& d = ImprimeCormeta();
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(Celula(d, 1, 15, 7), "AA CORTE 01");
    EXPECT_EQ(Celula(d, 1, 16, 7), kValidadeCorte + Asteriscos(83));
    EXPECT_EQ(Celula(d, 1, 31, 7), "AA CORTE 09");
    EXPECT_EQ(Celula(d, 1, 35, 7), "PICANHA BOVINA");
    EXPECT_EQ(Celula(d, 1, 36, 135), "CONTINUA...");
    EXPECT_EQ(Celula(d, 2, 15, 7), "SEBO BOVINO INDUSTRIAL");
    EXPECT_EQ(Celula(d, 2, 16, 7), kValidadeSebo + Asteriscos(83));
    EXPECT_EQ(Celula(d, 2, 17, 7), Asteriscos(150));

    // The first cut without dates: the tallow lands on row 36 and its dates on row 37.
    SemCortesComCaixas();
    CortesComCaixas(9, {1});
    const print::PrintDocument& e = ImprimeCormeta();
    ASSERT_EQ(e.pages.size(), 1u);
    EXPECT_EQ(Celula(e, 1, 16, 7), "AA CORTE 02");
    EXPECT_EQ(Celula(e, 1, 36, 7), "SEBO BOVINO INDUSTRIAL");
    EXPECT_EQ(Celula(e, 1, 37, 7), kValidadeSebo + Asteriscos(83));
    EXPECT_EQ(Celula(e, 1, 38, 93), "        302,875");

    w->CheckBox1->SetChecked(false);
    const print::PrintDocument& f = ImprimeCormeta();
    EXPECT_EQ(Celula(f, 1, 16, 7), "AA CORTE 02");
    EXPECT_EQ(Linhas(f, 1, 7, 14, 37), Intervalo(15, 36));
}

// The observation: "OBS: " and the memo made one line, 150 characters a line with "*"
// after its last piece; a text that does not fit closes the page with "CONTINUA..." on
// row 37 and goes on from row 15.
TEST_F(Cormeta, ObservationLinesAndTheirPageBreak) {
    w->Memo1->SetText(std::string(100, 'A') + "\r\n" + std::string(54, 'B'));  // 160 with "OBS: " and the blank
    const print::PrintDocument& d = ImprimeCormeta();
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(Celula(d, 1, 18, 7), "OBS: " + std::string(100, 'A') + " " + std::string(44, 'B'));
    EXPECT_EQ(Celula(d, 1, 19, 7), std::string(10, 'B') + Asteriscos(140));
    EXPECT_EQ(Celula(d, 1, 20, 7), Asteriscos(150));

    CortesComCaixas(18);  // 21 products: rows 15 to 35
    w->Memo1->SetText(std::string(445, 'C'));  // three whole lines with "OBS: "
    const print::PrintDocument& e = ImprimeCormeta();
    ASSERT_EQ(e.pages.size(), 2u);
    EXPECT_EQ(Celula(e, 1, 36, 7), "OBS: " + std::string(145, 'C'));
    EXPECT_EQ(Celula(e, 1, 37, 135), "CONTINUA...");
    EXPECT_EQ(Celula(e, 2, 15, 7), std::string(150, 'C'));
    EXPECT_EQ(Celula(e, 2, 16, 7), std::string(150, 'C'));
    EXPECT_EQ(Celula(e, 2, 17, 7), Asteriscos(150));
    EXPECT_EQ(Celula(e, 2, 38, 93), "          0,000");
}

// Under "METODO_C" the origin slot is the transfer's only; a typed consignee beats
// "DIVERSOS", the typed issue date and copies 0.
TEST_F(Cormeta, OriginConsigneeCopiesAndDate) {
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_C'");
    const print::PrintDocument& c = ImprimeCormeta();
    EXPECT_EQ(Celula(c, 1, 43, 35), "");
    w->CheckBox2->SetChecked(true);
    w->edtEstabelecimentoOrigem->SetText("ENTREPOSTO SUL");
    const print::PrintDocument& c2 = ImprimeCormeta();
    EXPECT_EQ(Celula(c2, 1, 43, 35), "ENTREPOSTO SUL");
    EXPECT_EQ(Celula(c2, 1, 41, 96), "");  // the transfer's empty sender
    w->CheckBox2->SetChecked(false);
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_A'");
    t.Exec("UPDATE KORVA_FIS.EMPRESA SET ESTABELECIMENTO_ORIGEM = NULL");
    const print::PrintDocument& a = ImprimeCormeta();
    EXPECT_EQ(Celula(a, 1, 43, 35), "SUL - S.I.F 1234");

    DoisClientes();
    w->edVias->SetValue(0);
    const print::PrintDocument& d = ImprimeCormeta();
    EXPECT_EQ(Celula(d, 1, 42, 98), "DIVERSOS");
    EXPECT_EQ(Celula(d, 1, 44, 93), "DIVERSOS");
    EXPECT_EQ(Celula(d, 1, 47, 94), "");
    w->edit_consignatario->SetText("CONSIGNATARIO DIGITADO");
    w->edit_data_emissao->SetDate(core::EncodeDate(2025, 5, 2));
    const print::PrintDocument& e = ImprimeCormeta();
    EXPECT_EQ(Celula(e, 1, 42, 98), "CONSIGNATARIO DIGITADO");
    EXPECT_EQ(Celula(e, 1, 51, 115), "02");
    EXPECT_EQ(Celula(e, 1, 51, 124), "Maio");
    EXPECT_EQ(Celula(e, 1, 51, 152), "2025");
}

TEST_F(Cormeta, StampsTheSelectionsLots) {
    Pedidos({101, 102});
    ImprimeCormeta();
    for (int lote : {111, 112, 114, 115}) EXPECT_EQ(Carimbo(lote), "C/4410") << lote;
    EXPECT_EQ(Carimbo(113), "/");
}

}  // namespace
