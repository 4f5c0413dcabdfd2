// Order printing: the text layout against golden pages (two orders a page, an order that
// continues on the next page), the page reports read back from their PDF with pdftotext,
// and which orders a run marks printed.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "orders/impressao/U_DigitacaoPedidoParametroRelatorio.h"
#include "orders/lista/U_Janelas.h"
#include "orders/tests/TextoPdf.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "platform/db/Routines.h"
#include "platform/print/PrintPolicy.h"
#include "platform/print/TextRenderer.h"
#include "shell/GlobalSessao.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/files/TempDir.h"
#include "testing/ui/Robot.h"

namespace {

// Returns an empty string when the text equals the stored page, or else a message that EXPECT_EQ
// against "" shows in full. With UPDATE_GOLDEN=1 it writes the file and reports a match, so such a
// run checks nothing. Binary mode on both sides keeps line ends and control characters exactly as
// rendered.
std::string Golden(const std::string& nome, const std::string& atual) {
    const std::string caminho = std::string(KORVA_ORDERS_GOLDEN_DIR) + "/" + nome;
    if (const char* u = std::getenv("UPDATE_GOLDEN"); u && std::string(u) == "1") {
        std::ofstream(caminho, std::ios::binary) << atual;
        return {};
    }
    std::ifstream in(caminho, std::ios::binary);
    if (!in) return "missing " + caminho + " (UPDATE_GOLDEN=1 writes it)";
    std::stringstream b;
    b << in.rdbuf();
    return b.str() == atual ? std::string() : nome + " differs:\n" + atual;
}

using pedidos_teste::TextoDoPdf;

// The search resumes one character after each hit, so overlapping hits count too: "AA" is found
// twice in "AAA".
int Conta(const std::string& texto, const std::string& trecho) {
    int n = 0;
    for (auto i = texto.find(trecho); i != std::string::npos; i = texto.find(trecho, i + 1)) ++n;
    return n;
}

// Company 1 (model as each test says); customer 5 in SP; agent 3. Products: 1010 PICANHA
// sold by weight, 2020 CAIXA LINGUICA by the box (5 kg net, 5.4 kg gross), both of ICMS
// group 1 (12% for category 10 into region 3), and 3030 COSTELA of no group.
class ImpressaoPedidos : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the database outlives the robot and the headless
    // printing declared after it.
    testing_db::TestDatabase t;
    uitest::Robot robot;
    print::ScopedHeadlessPrinting impressao;

    void SetUp() override {
        t.Database().Session().SetCompany(db::Value(1));
        // A fixed clock keeps anything that prints the current time equal from run to run, which
        // the golden pages need.
        robot.SetNow(core::EncodeDate(2024, 3, 13) + core::EncodeTime(10, 0, 0));
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO UM LTDA"},
                                       {"CGC", "11222333000181"}});
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"FILTRO_DIGITACAO_PEDIDO", "R"}});
        t.Insert("KORVA_FIN.REPRESENTANTE",
                 {{"CODIGO_REPRESENTANTE", 3}, {"NOME", "AGENTE TRES LTDA"}, {"NOME_FANTASIA", "TRES"}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 5}, {"RAZAO_SOCIAL", "MERCADO CINCO LTDA"},
                                       {"CGC", "44555666000199"}, {"ENDERECO", "RUA DAS FLORES"}, {"NUMERO", "100"},
                                       {"BAIRRO", "CENTRO"}, {"CIDADE", "SAO PAULO"}, {"UF", "SP"},
                                       {"CEP", "01001-000"}, {"FONE", "1133334444"}});
        // The region given here must match DESTINO in ITEM_GRUPO_ICMS below: customer 5 is in SP,
        // SP is region 3, and the 12% row is for category 10 into region 3. Changing either side
        // makes the items lose their rate.
        t.Insert("KORVA_MAT.ESTADO", {{"UF", "SP"}, {"NOME", "SAO PAULO"}, {"CODIGO_REGIAO_UF", 3}});
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 10}, {"DESCRICAO", "VENDA"}});
        t.Insert("KORVA_VEN.CONDICAO_PAGAMENTO", {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 7}, {"DESCRICAO", "30 DIAS"}});
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 1}, {"DESCRICAO", "BOLETO"}});
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 1}, {"CODIGO_PRODUTO", "1010"}, {"DESCRICAO", "PICANHA"},
                                       {"CODIGO_UNIDADE_PESO", "KG"}, {"SEQUENCIAL_GRUPO_ICMS", 1}});
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 2}, {"CODIGO_PRODUTO", "2020"},
                                       {"DESCRICAO", "CAIXA LINGUICA"}, {"UNIDADE", "CX"}, {"PESO_LIQUIDO", 5},
                                       {"PESO_BRUTO", 5.4}, {"SEQUENCIAL_GRUPO_ICMS", 1}});
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 3}, {"CODIGO_PRODUTO", "3030"}, {"DESCRICAO", "COSTELA"},
                                       {"UNIDADE", "CX"}, {"PESO_LIQUIDO", 10}, {"PESO_BRUTO", 10.5}});
        t.Insert("KORVA_VEN.ITEM_GRUPO_ICMS", {{"ID_ITEM_GRUPO_ICMS", 1}, {"SEQUENCIAL_GRUPO_ICMS", 1},
                                               {"SEQUENCIAL_CATEGORIA_PEDIDO", 10}, {"DESTINO", 3}, {"ALIQUOTA", 12}});
    }
    // Order p gets the number 500 + p, so order 1 appears on paper as 501 while Impressos reports
    // it as 1. The CLAUSULA_IN row under key 2 is what puts it in the run; with naChave false the
    // order exists but was not chosen.
    void Pedido(int p, const std::string& observacao = {}, bool naChave = true) {
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", p}, {"NUMERO_PEDIDO", 500 + p}, {"CODIGO_EMPRESA", 1},
                                      {"CODIGO_CLIENTE", 5}, {"CODIGO_REPRESENTANTE", 3}, {"SITUACAO", "A"},
                                      {"SEQUENCIAL_CATEGORIA_PEDIDO", 10}, {"SEQUENCIAL_CONDICAO_PAGAMENTO", 7},
                                      {"ID_ESPECIE_COBRANCA", 1}, {"DATA_EMISSAO", core::EncodeDate(2024, 3, 13)},
                                      {"DATA_ENTREGA", core::EncodeDate(2024, 3, 15)}, {"IMPRESSO", 0},
                                      {"OBSERVACAO_PEDIDO", observacao}});
        if (naChave) t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 2}, {"NUMERO", p}});
    }
    int item_ = 0;
    // The type is "P" for a quantity in kilos and "U" for one in boxes. The counter runs on across
    // orders, and across the cases of one test that deletes its rows, so item keys do not repeat.
    void Item(int p, int produto, const char* tipo, double quantidade, double preco) {
        ++item_;
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", item_}, {"SEQUENCIAL_PEDIDO", p},
                                           {"SEQUENCIAL_PRODUTO", produto}, {"TIPO_UNIDADE_MEDIDA", tipo},
                                           {"QUANTIDADE", quantidade}, {"VALOR_UNITARIO", preco}, {"EXPEDIDO", 0}});
    }
    // Builds the window without showing it, so FormShow runs only in the tests that call Show. The
    // placeholder in the order query has to be replaced before Imprime opens it, as that is what
    // limits the query to the orders under key 2.
    std::unique_ptr<TF_DigitacaoPedidoParametroRelatorio> Janela(const std::string& modelo = {}) {
        TContextoImpressaoPedidos c;
        c.empresa = 1;
        c.razaoSocial = "FRIGORIFICO UM LTDA";
        c.modelo = modelo;
        auto j = std::make_unique<TF_DigitacaoPedidoParametroRelatorio>(nullptr, c);
        SubstituiNoSQL(j->Q_Pedidos, "/*FILTRO*/", pedidos::kExisteNaChave2);
        return j;
    }
    // Sorted by key, so the result can be compared with a literal list whatever order the rows
    // were marked in.
    std::vector<int> Impressos() {
        std::vector<int> v;
        auto q = NovaQuery({"SELECT SEQUENCIAL_PEDIDO FROM KORVA_VEN.PEDIDO WHERE IMPRESSO = 1 ORDER BY 1"});
        q->Open();
        for (; !q->Eof(); q->Next()) v.push_back(q->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger());
        return v;
    }
    // The three orders of the text layout: 501 short, 502 with 20 items (it continues),
    // 503 with a price of three decimals.
    void TresPedidos() {
        Pedido(1);
        Item(1, 1, "P", 12.5, 39.9);
        Item(1, 2, "U", 4, 120);
        Pedido(2);
        // Quantities run from 1 to 20 and prices from 100 to 119, so no two lines look alike and a
        // lost or repeated one shows in the golden page.
        for (int i = 0; i < 20; ++i) Item(2, 2, "U", i + 1, 100 + i);
        Pedido(3);
        Item(3, 1, "P", 1.234, 12.345);
    }
};

TEST_F(ImpressaoPedidos, TextLayoutPrintsTwoOrdersAPageAndMarksThemPrinted) {
    TresPedidos();
    auto j = Janela();
    // Setting the index from code runs the click handler too, which is how the page format changes
    // without being touched here.
    j->RadioGroup1->SetItemIndex(1);  // "Venda (Matricial)" forces two a page
    EXPECT_EQ(j->RadioGroup2->ItemIndex(), 2);
    // Calling Imprime directly passes by the print dialog, which only B_ImprimeClick opens.
    j->Imprime(false);
    ASSERT_EQ(impressao.Sink().Documents().size(), 1u);
    const print::PrintDocument& doc = impressao.Sink().Documents()[0];
    EXPECT_EQ(doc.pages.size(), 3u);  // 501 and 502, 502 continued with 503 below it
    const std::string paginas = print::RenderTextPages(doc);
    EXPECT_EQ(Conta(paginas, "**Continua**"), 1);
    EXPECT_EQ(Golden("pedidos-matricial-dois.txt", paginas), "");
    EXPECT_EQ(Impressos(), (std::vector<int>{1, 2, 3}));
}

TEST_F(ImpressaoPedidos, TextLayoutOnePerPageAndAPreviewClosedMarksNothing) {
    Pedido(1);
    Item(1, 1, "P", 12.5, 39.9);
    Pedido(3);
    Item(3, 1, "P", 1.234, 12.345);
    auto j = Janela();
    j->RadioGroup1->SetItemIndex(1);
    // One per page is accepted for the text layout; the handler refuses index 0 alone.
    j->RadioGroup2->SetItemIndex(1);
    j->Imprime(true);  // the preview is closed without printing
    // A previewed document is kept by the policy and not by the sink, so an empty sink proves that
    // nothing went to the printer.
    EXPECT_TRUE(impressao.Sink().Documents().empty());
    EXPECT_TRUE(Impressos().empty());
    ASSERT_EQ(impressao.Policy().Previewed().size(), 1u);
    const print::PrintDocument& doc = impressao.Policy().Previewed()[0];
    // Two short orders at one per page give two pages.
    EXPECT_EQ(doc.pages.size(), 2u);
    EXPECT_EQ(Golden("pedidos-matricial-um.txt", print::RenderTextPages(doc)), "");
}

// The mark alone: the run's orders become printed, an order outside the run stays unprinted.
TEST_F(ImpressaoPedidos, TheMarkTakesTheOrdersOfTheRunOnly) {
    Pedido(1);
    Pedido(2);
    // Without its key row this order is outside the run, though its IMPRESSO is 0 like the
    // others'.
    Pedido(3, {}, false);
    TF_DigitacaoPedidoParametroRelatorio::MarcaImpressos();
    EXPECT_EQ(Impressos(), (std::vector<int>{1, 2}));
}

TEST_F(ImpressaoPedidos, TheContinuousFormatIsRefusedForTheTextLayout) {
    auto j = Janela();
    j->RadioGroup1->SetItemIndex(1);
    // The expected message is registered first because the dialog opens inside SetItemIndex,
    // before that call returns.
    robot.ExpectMessage(ui::mtInformation, "Opção não permitida para \"Venda (Matricial)\"", ui::mrOk);
    j->RadioGroup2->SetItemIndex(0);
    EXPECT_EQ(j->RadioGroup2->ItemIndex(), 2);
    // "Somente Pedidos não Impressos" belongs to "Distribuição" alone.
    EXPECT_FALSE(j->CheckBox2->Enabled());
    // Moving to index 2 runs RadioGroup1Click again, which enables the check it had kept disabled
    // for index 1.
    j->RadioGroup1->SetItemIndex(2);
    EXPECT_TRUE(j->CheckBox2->Enabled());
}

TEST_F(ImpressaoPedidos, VendaReportShowsValuesTotalsAndFourDecimalPrices) {
    Pedido(1, "ENTREGAR PELA MANHA");
    Item(1, 1, "P", 12.5, 39.9);   // 12.5 kg x 39.90 = 498.75
    Item(1, 2, "U", 4, 120);       // 4 boxes x 120.00 = 480.00
    Pedido(2);
    Item(2, 1, "P", 1.234, 12.345);  // 1.234 kg x 12.35 = 15.24 (the price to 2 decimals)
    Pedido(3, {}, false);              // not chosen in the list
    Item(3, 2, "U", 1, 10);
    auto j = Janela();
    // One order per page makes the counts below follow the orders: two chosen orders, two pages,
    // two headings.
    j->RadioGroup2->SetItemIndex(1);
    j->Imprime(false);
    ASSERT_EQ(impressao.Sink().Pdfs().size(), 1u);
    const std::string texto = TextoDoPdf(impressao.Sink().Pdfs()[0]);
    SCOPED_TRACE(texto);
    EXPECT_EQ(j->UltimoRelatorio()->PageCount(), 2);
    EXPECT_EQ(Conta(texto, "Pedidos de Venda"), 2);
    EXPECT_NE(texto.find("501"), std::string::npos);
    EXPECT_NE(texto.find("11.222.333/0001-81"), std::string::npos);
    EXPECT_NE(texto.find("498,75"), std::string::npos);
    // 498.75 + 480.00 = 978.75.
    EXPECT_NE(texto.find("978,75"), std::string::npos);   // the first order's total
    // The boxes enter the weight by their net 5 kg, not the gross 5.4: 12.5 + 4 x 5 = 32.5.
    EXPECT_NE(texto.find("32,500"), std::string::npos);   // 12.5 kg + 4 boxes of 5 kg
    EXPECT_NE(texto.find("PEDIDO: ENTREGAR PELA MANHA"), std::string::npos);
    EXPECT_NE(texto.find("12,3450"), std::string::npos);  // three decimals print as four
    EXPECT_NE(texto.find("39,90"), std::string::npos);
    // The decimals are chosen per order, so the 12.345 of the second order does not widen the
    // 39.90 of the first.
    EXPECT_EQ(texto.find("39,9000"), std::string::npos);
    EXPECT_EQ(texto.find("Divergência"), std::string::npos);
    EXPECT_EQ(texto.find("503"), std::string::npos);
    EXPECT_EQ(Impressos(), (std::vector<int>{1, 2}));
}

TEST_F(ImpressaoPedidos, APreviewMarksTheOrdersOnlyWhenPrintedFromIt) {
    Pedido(1);
    Item(1, 2, "U", 4, 120);
    auto j = Janela();
    // The handler is set before Imprime because the preview is modal: Imprime returns only after
    // the window has closed.
    robot.OnModal("TF_Preview", [&](ui::Form& w) { w.Close(); });
    j->Imprime(true);
    EXPECT_TRUE(impressao.Sink().Pdfs().empty());
    EXPECT_TRUE(Impressos().empty());
    // This time the print button is pressed before closing, so Imprimiu answers true and the order
    // is marked.
    robot.OnModal("TF_Preview", [&](ui::Form& w) {
        robot.Click(robot.Get(w, "B_Imprime"));
        w.Close();
    });
    j->Imprime(true);
    EXPECT_EQ(impressao.Sink().Pdfs().size(), 1u);
    EXPECT_EQ(Impressos(), (std::vector<int>{1}));
}

TEST_F(ImpressaoPedidos, TheRegistrationWarningFollowsTheFirstOrder) {
    struct Caso {
        const char* nome;
        int produtoPrimeiro, produtoSegundo;
        int avisos;
    } casos[] = {{"first order without ICMS group", 3, 1, 2}, {"only a later one", 1, 3, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both cases insert orders 1 and 2, so the rows of the case before are removed, items
        // ahead of their orders.
        t.Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO");
        t.Exec("DELETE FROM KORVA_VEN.PEDIDO");
        t.Exec("DELETE FROM KORVA.CLAUSULA_IN");
        Pedido(1);
        Item(1, c.produtoPrimeiro, "U", 1, 10);
        Pedido(2);
        Item(2, c.produtoSegundo, "U", 1, 10);
        auto j = Janela();
        j->Imprime(false);
        // The sink gathers the PDFs of both cases, so the last one belongs to the case being
        // checked.
        const std::string texto = TextoDoPdf(impressao.Sink().Pdfs().back());
        EXPECT_EQ(Conta(texto, "Divergência"), c.avisos);
    }
}

TEST_F(ImpressaoPedidos, TwoOrdersSharePageAndModelBIsOnePerPage) {
    for (int p = 1; p <= 3; ++p) {
        Pedido(p);
        // A price of three decimals tells the layouts apart: 10,13 where two are kept, 10,1250
        // where four are printed.
        Item(p, 2, "U", 2, 10.125);
    }
    auto j = Janela();
    j->RadioGroup2->SetItemIndex(2);
    j->Imprime(false);
    // Three orders at two a page fill one page and half of the next.
    EXPECT_EQ(j->UltimoRelatorio()->PageCount(), 2);

    t.Exec("UPDATE KORVA_VEN.PEDIDO SET IMPRESSO = 0");
    auto b = Janela("B");
    // Show is needed here because the choices are fixed in FormShow.
    b->Show();  // model B fixes the choices
    EXPECT_FALSE(b->RadioGroup1->Enabled());
    EXPECT_EQ(b->RadioGroup2->ItemIndex(), 1);
    // A disabled group can still be changed from code. The three pages below show that model B
    // stays at one order per page even when the format says two.
    b->RadioGroup2->SetItemIndex(2);
    b->Imprime(false);
    EXPECT_EQ(b->UltimoRelatorio()->PageCount(), 3);
    const std::string texto = TextoDoPdf(impressao.Sink().Pdfs().back());
    SCOPED_TRACE(texto);
    EXPECT_NE(texto.find("Total Produto"), std::string::npos);
    EXPECT_NE(texto.find("10,13"), std::string::npos);  // model B keeps two decimals
    EXPECT_EQ(texto.find("10,1250"), std::string::npos);
    EXPECT_NE(texto.find("01"), std::string::npos);
    EXPECT_NE(texto.find("12,00"), std::string::npos);  // the ICMS rate
    b->Close();
}

TEST_F(ImpressaoPedidos, DistributionCanLeaveOutOrdersPrintedBefore) {
    Pedido(1);
    Item(1, 2, "U", 7, 10);
    Pedido(2);
    Item(2, 2, "U", 9, 10);
    // Order 501 was printed before the run, and the different quantities, 7 and 9, tell which
    // order reached the page.
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET IMPRESSO = 1 WHERE SEQUENCIAL_PEDIDO = 1");
    auto j = Janela();
    j->RadioGroup1->SetItemIndex(2);
    // The check comes after the layout, since choosing any other layout clears it.
    j->CheckBox2->SetChecked(true);
    j->Imprime(false);
    const std::string texto = TextoDoPdf(impressao.Sink().Pdfs().back());
    SCOPED_TRACE(texto);
    EXPECT_NE(texto.find("Qtde. Solicitada"), std::string::npos);
    EXPECT_NE(texto.find("502"), std::string::npos);
    EXPECT_EQ(texto.find("501"), std::string::npos);
    EXPECT_NE(texto.find("9,000"), std::string::npos);
    // This layout carries quantities without the unit price column.
    EXPECT_EQ(texto.find("Val.Unitário"), std::string::npos);
    // Order 1 owes its mark to the UPDATE above and order 2 to this run.
    EXPECT_EQ(Impressos(), (std::vector<int>{1, 2}));
}

}  // namespace

namespace {

// The IPI of an item: the NCM's rate where the company pays IPI in an installation that
// recovers it and the item's ICMS group is found, charged on the item's value and, rounded
// apart, on its freight share. Worked by hand for a CIF order with 30,00 of freight:
// 12,5 kg x 39,90 = 498,75 and 4 boxes x 120,00 = 480,00 (978,75 in all); the picanha's
// share is 498,75 / 978,75 x 30 = 15,2874 (15,29), its IPI at 5 % 24,9375 + 0,76 = 25,6975
// and its total 498,75 + 25,6975 + 15,29 = 539,7375; the boxes have no NCM: no IPI, total
// 480,00 + 14,71.
TEST_F(ImpressaoPedidos, IpiOfTheNcmWhereTheCompanyPaysItAndTheInstallationRecoversIt) {
    t.Insert("KORVA_FIS.CLASSIFICACAO_FISCAL", {{"ID_CLASSIFICACAO_FISCAL", 1}, {"CODIGO_NCM", "02013000"},
                                                {"ALIQUOTA_IPI", 5}});
    t.Exec("UPDATE KORVA_MAT.PRODUTO SET ID_CLASSIFICACAO_FISCAL = 1 WHERE SEQUENCIAL_PRODUTO = 1");
    // The row has to exist beforehand, as the cases change it by UPDATE.
    t.Insert("KORVA.CONFIG_KORVA", {{"RECUPERA_IPI", 0}});
    Pedido(1);
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET TIPO_FRETE = 'C', VALOR_FRETE = 30");
    Item(1, 1, "P", 12.5, 39.9);
    Item(1, 2, "U", 4, 120);
    struct Caso {
        int recupera, incide;
        bool grupo;  // the picanha's ICMS group for the order is found
        double aliquota, ipi, total;
    };
    // The first case meets the three conditions and each of the others drops one, so a condition
    // the query ignored would show up. Without IPI the total keeps the freight share: 498.75 +
    // 15.29 = 514.04.
    const Caso casos[] = {
        {1, 1, true, 5, 25.6975, 539.7375},
        {0, 1, true, 0, 0, 514.04},
        {1, 0, true, 0, 0, 514.04},
        {1, 1, false, 0, 0, 514.04},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.recupera) + "/" + std::to_string(c.incide) + "/" + std::to_string(c.grupo));
        t.Exec("UPDATE KORVA.CONFIG_KORVA SET RECUPERA_IPI = " + std::to_string(c.recupera));
        t.Exec("UPDATE KORVA_FIS.EMPRESA SET INCIDE_IPI = " + std::to_string(c.incide));
        // The customer's region is 3, so moving the rate to region 4 leaves the item's group with
        // no row for this order.
        t.Exec(std::string("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET DESTINO = ") + (c.grupo ? "3" : "4"));
        auto j = Janela();
        db::Query& q = *j->Q_ItemPedido;
        // The items are opened by hand because Q_Pedidos is closed here, and AbreItens would then
        // ask for order 0.
        q.Close();
        q.ParamByName("sequencial_pedido")->SetAsInteger(1);
        q.Open();
        ASSERT_EQ(q.RecordCount(), 2);
        EXPECT_DOUBLE_EQ(q.FieldByName("ALIQ_IPI")->AsFloat(), c.aliquota);
        // The freight share is the same in the four cases, as it depends on the item values and
        // not on the tax.
        EXPECT_DOUBLE_EQ(q.FieldByName("RATEIO_FRETE")->AsFloat(), 15.29);
        // The IPI on the goods keeps its four decimals (24.9375), while that on the freight, about
        // 0.764, is rounded to 0.76 before it is added.
        EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_IPI")->AsFloat(), c.ipi);
        EXPECT_DOUBLE_EQ(q.FieldByName("TOTAL_ITEM")->AsFloat(), c.total);
        q.Next();
        EXPECT_DOUBLE_EQ(q.FieldByName("ALIQ_IPI")->AsFloat(), 0);
        EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_IPI")->AsFloat(), 0);
        // The boxes' share is 480 / 978.75 x 30 = 14.7126, rounded to 14.71; with the picanha's
        // 15.29 it makes up the 30.00 of the order.
        EXPECT_DOUBLE_EQ(q.FieldByName("TOTAL_ITEM")->AsFloat(), 494.71);
    }
    // Model B prints the rate and the value.
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET RECUPERA_IPI = 1");
    t.Exec("UPDATE KORVA_FIS.EMPRESA SET INCIDE_IPI = 1");
    // The last case left the rate in region 4; back in region 3 the group is found again and the
    // IPI applies.
    t.Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET DESTINO = 3");
    auto b = Janela("B");
    b->Show();
    b->Imprime(false);
    const std::string texto = TextoDoPdf(impressao.Sink().Pdfs().back());
    SCOPED_TRACE(texto);
    EXPECT_NE(texto.find("5,00"), std::string::npos);
    // Rounding to two decimals happens on paper: 25.6975 prints as 25,70 and 539.7375 as 539,74.
    EXPECT_NE(texto.find("25,70"), std::string::npos);
    EXPECT_NE(texto.find("539,74"), std::string::npos);
    b->Close();
}

}  // namespace
